#pragma once

#include <QDate>
#include <QString>
#include <optional>

class TDataCon;

// The holiday calendar (holidays_list). The calendar is kept by month and day: opening the
// holiday window moves every holiday into the current year, so a second holiday on a month and
// day already taken is refused whatever year was typed.
class HolidayCalendar
{
public:
    static constexpr int kDescriptionsWidth = 50;

    struct Holiday
    {
        qint64 holidayid = 0;
        QString descriptions;
        QDate holiday_date;
        int holiday_status = 0; // 1 regular, else special
    };

    explicit HolidayCalendar(TDataCon &con) : m_con(con) {}

    // Moves every holiday into the current year (29 February lands on 28 February in a common
    // year).
    void rollYear();
    std::optional<Holiday> holiday(qint64 holidayid);
    // Whether another holiday (not `except`) falls on the month and day of `date`.
    bool isTaken(const QDate &date, std::optional<qint64> except = std::nullopt);

    // Adds the holiday and counts the open day rows of its date; nothing when the month and day
    // were taken meanwhile (checked again under a lock).
    std::optional<int> add(const QString &descriptions, const QDate &date, int holiday_status);
    // False (nothing written) when another holiday holds the month and day.
    bool update(qint64 holidayid, const QString &descriptions, const QDate &date,
                int holiday_status);
    void remove(qint64 holidayid);

    // Open day rows (dtr_data 0 or -1) of the date, which "Apply" turns into holiday rows.
    int affected(const QDate &date);
    // Turns the open day rows of the date into holiday rows in one statement: no times, no
    // credit, no absence and no tardiness. Returns the number of rows.
    int apply(const QDate &date);

private:
    TDataCon &m_con;
};
