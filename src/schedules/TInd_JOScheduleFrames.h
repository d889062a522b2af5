/*
 * Declares the individual schedule screen: a TFrameBaseMenu holding its IndividualSchedules
 * service, the worker list query and the widgets it paints. Accessors expose every widget and the
 * working state (worker id, m_antidup, the month on screen) to outside code. The public slots
 * follow the user's path of Set, month, day and DONE. The painting helpers reset or fill the
 * calendar and the status column, whose widgets come from the private build functions. m_days,
 * m_checks and m_edits are indexed from zero, while dayBox, monthCheck and editButton take 1-based
 * numbers.
 */
#pragma once

#include "db/NamedQuery.h"
#include "db/QueryCatalogue.h"
#include "schedules/IndividualSchedules.h"
#include "schedules/ShiftAssignment.h"
#include "ui/TFrameBaseMenu.h"

#include <QDate>
#include <QList>

class DayBox;
class QCheckBox;
class OfficePicker;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class TDataCon;
class TPopupSch_Forms;

// The individual schedule ("DTR" / "Custom Individual Schedule"): a worker is picked with "Set",
// one of the months of the worker's contracts chosen, its days planned with the shift picker and
// the month committed with "DONE" (once per opening of the screen).
class TInd_JOScheduleFrames : public TFrameBaseMenu
{
    Q_OBJECT

public:
    // The caption heads the screen, kSelect is the month box's placeholder and kAllEmployees is
    // the office picker's all-offices entry.
    static constexpr char kCaption[] =
        "CUSTOM SCHEDULE  EXCEPT 8:00 AM TO 12:00 PM AND 1:00 PM TO 5:00 PM";
    static constexpr char kSelect[] = "- - - S e l e c t - - -";
    static constexpr char kAllEmployees[] = "ALL EMPLOYEE'S";

    explicit TInd_JOScheduleFrames(TDataCon &con, QWidget *parent = nullptr);
    ~TInd_JOScheduleFrames() override;

    void AfterCreation() override;

    qint64 indschempid() const { return m_indschempid; }
    const QString &antidup() const { return m_antidup; }
    const QDate &fulldate() const { return m_fulldate; }

    OfficePicker *viewBox() const { return m_view; }
    QLineEdit *searchBox() const { return m_search; }
    QPushButton *setButton() const { return m_set; }
    QTableView *grid() const { return m_grid; }
    QLabel *nameLabel() const { return m_name; }
    QComboBox *monthBox() const { return m_month; }
    QLabel *monthLabel() const { return m_monthName; }
    QLabel *scheduledLabel() const { return m_scheduled; }
    QLabel *workingDaysLabel() const { return m_workingDays; }
    // Valid only for days 1 to 31, since QList::at needs an index within range.
    DayBox *dayBox(int day) const { return m_days.at(day - 1); }
    QPushButton *doneButton() const { return m_done; }
    // Months run 1 to 12; the same range applies to editButton.
    QCheckBox *monthCheck(int month) const { return m_checks.at(month - 1); }
    QPushButton *editButton(int month) const { return m_edits.at(month - 1); }
    TPopupSch_Forms *picker() const { return m_picker; }
    // Row and column of "DONE" in the calendar grid.
    std::pair<int, int> doneCell() const;

    void viewChanged(qint64 officeid);
    void searchChanged(const QString &text);
    void set();
    void monthChosen(const QString &name);
    void editMonth(int month);
    void dayClicked(int day);
    void addClicked(int day);
    void done();

    // The operations that paint the screen.
    void hideallmonths();
    void allblack();
    void clear_status();
    void view_all(const MonthPlan &plan);
    void db_tmpedit();
    // firstTimes is passed only by addClicked, with mode "1".
    void popupsch(int day, const QString &mode, const QString &firstTimes = {});

private:
    void buildLayout();
    QWidget *buildWorkerColumn();
    QWidget *buildCalendar();
    QWidget *buildStatusPanel();
    void showMonth(const MonthPlan &plan);
    void markMonth(int month, bool committed);
    void choose(const QDate &month);
    void written(const ShiftAssignment::Result &result);

    TDataCon &m_con;
    IndividualSchedules m_schedules;
    NamedQuery m_list;
    // The year of every month built, taken from the date at construction.
    int m_wYear;
    qint64 m_indschempid = 0;
    QString m_antidup;
    QDate m_fulldate;
    // While this is true, showMonth keeps DONE disabled.
    bool m_committedHere = false; // "DONE" confirmed once since the screen opened
    OfficePicker *m_view = nullptr;
    QLineEdit *m_search = nullptr;
    QPushButton *m_set = nullptr;
    QTableView *m_grid = nullptr;
    QLabel *m_name = nullptr;
    QComboBox *m_month = nullptr;
    QLabel *m_monthName = nullptr;
    QLabel *m_scheduled = nullptr;
    QLabel *m_workingDays = nullptr;
    // Kept so that showMonth and doneCell can move and locate DONE within the grid.
    QGridLayout *m_calendar = nullptr;
    QList<DayBox *> m_days;
    QPushButton *m_done = nullptr;
    QList<QCheckBox *> m_checks;
    QList<QPushButton *> m_edits;
    // Null until AfterCreation, which popupsch checks before use.
    TPopupSch_Forms *m_picker = nullptr;
};
