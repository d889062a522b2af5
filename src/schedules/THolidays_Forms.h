#pragma once

#include "db/NamedQuery.h"
#include "db/QueryCatalogue.h"
#include "schedules/HolidayCalendar.h"

#include <QDate>
#include <QDialog>

class DateBox;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableView;
class TDataCon;

// The holiday calendar window ("DTR" / "Holidays"). Opening it moves every holiday into the
// current year. A holiday added here can be applied to the open day rows of its date ("Apply").
class THolidays_Forms : public QDialog
{
    Q_OBJECT

public:
    explicit THolidays_Forms(TDataCon &con, QWidget *parent = nullptr);

    const QString &status_all() const { return m_status_all; }
    // "1" while "Regular Holidays" is ticked, else "0": the value written to holiday_status.
    QString holiday_stat() const;
    const QDate &datess() const { return m_datess; }

    QLabel *yearLabel() const { return m_year; }
    QComboBox *viewSelection() const { return m_view; }
    QLineEdit *holidayBox() const { return m_name; }
    DateBox *dateBox() const { return m_date; }
    QCheckBox *regularBox() const { return m_regular; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *deleteButton() const { return m_delete; }
    QPushButton *applyButton() const { return m_apply; }
    QLabel *affectedLabel() const { return m_affected; }
    QProgressBar *progress() const { return m_progress; }
    QTableView *grid() const { return m_grid; }

    void viewChanged(int index);
    void loadRow();
    void save();
    void deleteHoliday();
    void applyHoliday();

private:
    void buildForm();
    void insert(const QString &name, const QDate &date);
    void updateLoaded(const QString &name, const QDate &date);
    void clearInputs();

    TDataCon &m_con;
    HolidayCalendar m_calendar;
    NamedQuery m_list;
    QString m_status_all = QStringLiteral("save");
    qint64 m_holidayid = 0;
    QDate m_datess;
    QLabel *m_year = nullptr;
    QComboBox *m_view = nullptr;
    QLineEdit *m_name = nullptr;
    DateBox *m_date = nullptr;
    QCheckBox *m_regular = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_delete = nullptr;
    QPushButton *m_apply = nullptr;
    QLabel *m_affected = nullptr;
    QProgressBar *m_progress = nullptr;
    QTableView *m_grid = nullptr;
};
