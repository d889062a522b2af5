#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class QSqlQuery;
class TDataCon;

// One day slot of a worker's planned month (indevidual_schedule).
struct DaySlot
{
    int dayss = 0;
    QDate date; // null beyond the month's last day
    QString display_sch;
    QString display_sch1;
    int work_days = 0;
    int group_days = 0; // 1: the day holds the tail of the previous night's shift
    int final_workdays = 0;
    QDateTime date_starts, date_end, date_start1, date_end1; // null when not set

    // The columns read into a slot, in this order, by fromQuery().
    static const char kColumns[];
    // The same columns, each prefixed with "alias.".
    static QString columns(const QString &alias);
    static DaySlot fromQuery(const QSqlQuery &query, int first = 0);
};

// The two counts shown while a month is planned.
struct ScheduleCounts
{
    int workingDays = 0;
    QString scheduled; // to_char(count, '00'): " 00", " 21"

    QString scheduledLabel() const { return scheduled + QLatin1Char('/'); }
    QString workingDaysLabel() const
    {
        return QString::number(workingDays) + QStringLiteral(" Working Days");
    }
};

// A worker's month as the screen shows it.
struct MonthPlan
{
    QDate month;         // its first day
    QList<DaySlot> days; // the month's days, in date order
    ScheduleCounts counts;
    bool carriedIn = false; // day 1 received the tail of last month's final night
};

// The month statuses of the current year.
struct MonthStatus
{
    std::optional<int> inProgress; // month number the slots hold and not yet committed
    QList<int> committed;          // month numbers with day rows, in order
};

// A carry-over row (temp_sch).
struct CarryOver
{
    QDate date_start;
    QDateTime date_end;
    QString display_sch;
    int temp_status = 0;
    int final_stat = 0;
    int final_workdays = 0;
};

// A committed day (dtr_final): the slot's columns and the four drawn times.
struct CommittedDay
{
    DaySlot slot;
    QDateTime date_startsfinal, date_endfinal, date_start1final, date_end1final;
    // The four drawn times to the microsecond, "yyyy-mm-dd hh:mm:ss.ffffff" (empty when null).
    QStringList finalTexts;
};

// A worker's individual schedule month by month: 31 day slots that hold the month being planned,
// its generation from the calendar, the carry-over of a night shift into the next month, the
// counts, the statuses, the months that may be planned, and the commit into day rows.
//
// The operations that the screen combines (set-up, commit) each run in one transaction under the
// worker's advisory lock and refuse with ScheduleRefused before writing anything. The single
// operations run as they are; callers that combine them provide the transaction.
class IndividualSchedules
{
public:
    explicit IndividualSchedules(TDataCon &con) : m_con(con) {}

    // Creates the worker's missing slots (never more than one per day number).
    void insert_sch(qint64 worker);
    // Blanks all the worker's slots.
    void clean_sch(qint64 worker);
    // Generates the month whose first day is `month` in the slots, creating missing slots and
    // blanking the others, in one statement; returns the month's days.
    QList<DaySlot> update_newsch(qint64 worker, const QDate &month);
    // Applies a carry-over of last month's final night to day 1; day 1 as it then is.
    std::optional<DaySlot> carryIn(qint64 worker, const QDate &month);
    ScheduleCounts update_days(qint64 worker, const QDate &month);
    MonthStatus update_status(qint64 worker);
    // The names ("January" ...) of the current year's months the worker may be planned for.
    QStringList schedulableMonths(qint64 worker);

    // A month chosen on the screen: slots, generation, carry-in, counts. Refused when the month
    // already has day rows.
    MonthPlan setUp(qint64 worker, const QDate &month);
    // The month the slots hold (the screen's EDIT), with its counts; no days when none.
    MonthPlan db_tmpedit(qint64 worker);
    // "DONE": every day of the month into day rows, with start times drawn up to 25 minutes early
    // and end times up to 10 minutes late (from `seed` when given: the same seed and data give
    // the same times); the next month's carry-over is made final while the last day still starts
    // a night shift, otherwise cancelled. Returns the number of day rows written.
    int commit(qint64 worker, const QDate &month, std::optional<qint64> seed = std::nullopt);

    // The carry-over row for the first day `nextMonth`, if any.
    std::optional<CarryOver> carryOver(qint64 worker, const QDate &nextMonth);
    // The day rows of a month.
    QList<CommittedDay> committedDays(qint64 worker, const QDate &month);

    static QDate monthOf(const QDate &day) { return QDate(day.year(), day.month(), 1); }
    static QDate lastDayOf(const QDate &day) { return monthOf(day).addMonths(1).addDays(-1); }

private:
    TDataCon &m_con;
};
