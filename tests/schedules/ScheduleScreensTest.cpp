/*
 * Drives the holiday, shift list, shift form and individual schedule screens much as a user would,
 * through accessors for their widgets and by calling their slot methods directly. The fixture
 * answers the message boxes the screens raise and collects them in shown, so the tests check the
 * exact prompts and icons as well as labels, enabled states and the rows left in the database. The
 * individual schedule test runs on the current month, so it follows the real calendar. The last
 * test feeds view_all hand-built plans to check where the calendar grid places days and the Done
 * button.
 */
#include "ScheduleFixture.h"
#include "schedules/DayBox.h"
#include "schedules/THolidays_Forms.h"
#include "schedules/TInd_JOScheduleFrames.h"
#include "schedules/TJO_SchedulingFrames.h"
#include "schedules/TPopupSch_Forms.h"
#include "schedules/Temp_scheduleForms.h"
#include "schedules/WorkingDays.h"
#include "ui/DateBox.h"

#include <QSqlRecord>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTimeEdit>

namespace {

class ScheduleScreensTest : public ScheduleFixture
{
protected:
    // Makes the grid's row whose column holds value current.
    static bool select(QTableView *grid, const char *column, const QVariant &value)
    {
        // A column matches by its header text or by the field name in the query model's record,
        // and the last match wins. The first row whose cell equals value becomes current; the
        // method returns false when no row does.
        QAbstractItemModel *model = grid->model();
        int c = -1;
        for (int i = 0; i < model->columnCount(); ++i) {
            if (model->headerData(i, Qt::Horizontal).toString() == QLatin1String(column) ||
                qobject_cast<QSqlQueryModel *>(model)->record().fieldName(i) ==
                    QLatin1String(column))
                c = i;
        }
        for (int row = 0; row < model->rowCount(); ++row) {
            if (model->index(row, c).data() == value) {
                grid->setCurrentIndex(model->index(row, c));
                return true;
            }
        }
        return false;
    }
    // The texts of the recorded message boxes, in the order they were shown.
    QStringList texts() const
    {
        QStringList t;
        for (const Messages::Shown &s : shown)
            t.append(s.text);
        return t;
    }
};

TEST_F(ScheduleScreensTest, HolidayWindowAddsUpdatesAndApplies)
{
    addHoliday({year() - 1, 12, 25}, "Christmas Day");
    const qint64 worker = addWorker();
    addDayRow(worker, {year(), 8, 21});
    THolidays_Forms form(con);
    EXPECT_EQ(form.yearLabel()->text(), QStringLiteral("YEAR : %1").arg(year()));
    EXPECT_EQ(form.viewSelection()->currentIndex(), -1);
    EXPECT_EQ(form.grid()->model()->rowCount(), 1); // rolled into this year
    EXPECT_EQ(form.saveButton()->text(), QLatin1String("Add"));
    EXPECT_FALSE(form.applyButton()->isEnabled());
    EXPECT_EQ(form.affectedLabel()->text(), QLatin1String("0 employee"));

    form.holidayBox()->setText("Ninoy Aquino Day");
    form.dateBox()->setValue({year(), 8, 21});
    // Saving asks for confirmation, reports the one worker with a day row on that date, enables
    // Apply and clears both inputs.
    form.save();
    EXPECT_EQ(texts(), QStringList{"Are you sure you want to add?"});
    EXPECT_EQ(form.affectedLabel()->text(), QLatin1String("1 employees were affected"));
    EXPECT_TRUE(form.applyButton()->isEnabled());
    EXPECT_TRUE(form.holidayBox()->text().isEmpty());
    EXPECT_TRUE(form.dateBox()->isEmpty());
    // Apply runs the progress bar to its maximum and turns the day row into a Holiday row.
    form.applyButton()->click();
    EXPECT_EQ(form.progress()->value(), form.progress()->maximum());
    EXPECT_EQ(scalar("SELECT display_sch FROM dtr_final").toString(), QLatin1String("Holiday"));

    // The same month and day of another year is taken.
    shown.clear();
    form.holidayBox()->setText("Again");
    // 21 August of next year clashes by month and day with the holiday just added.
    form.dateBox()->setValue({year() + 1, 8, 21});
    form.save();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.first().text, QLatin1String("Holiday is already encoded!"));
    EXPECT_EQ(shown.first().icon, QMessageBox::Warning);

    // Edit Christmas onto 21 August: refused with the question icon; then onto the 24th.
    ASSERT_TRUE(select(form.grid(), "descriptions", "Christmas Day"));
    // Loading a row switches the form into edit mode: the button reads Update and status_all is
    // edit.
    form.loadRow();
    EXPECT_EQ(form.saveButton()->text(), QLatin1String("Update"));
    EXPECT_EQ(form.status_all(), QLatin1String("edit"));
    shown.clear();
    form.dateBox()->setValue({year(), 8, 21});
    form.save();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.first().text, QLatin1String("Unable to save!"));
    EXPECT_EQ(shown.first().icon, QMessageBox::Question);
    form.dateBox()->setValue({year(), 12, 24});
    // The 24th is free, so the update goes through and the form falls back to save mode.
    form.save();
    EXPECT_EQ(form.saveButton()->text(), QLatin1String("Save"));
    EXPECT_EQ(form.status_all(), QLatin1String("save"));
    EXPECT_EQ(scalar("SELECT to_char(holiday_date, 'MM-DD') FROM holidays_list WHERE "
                     "descriptions = 'Christmas Day'")
                  .toString(),
              QLatin1String("12-24"));

    shown.clear();
    ASSERT_TRUE(select(form.grid(), "descriptions", "Christmas Day"));
    // After the confirmation, only Ninoy Aquino Day is left.
    form.deleteHoliday();
    EXPECT_EQ(texts(), QStringList{"Are you sure you want to Delete?"});
    EXPECT_EQ(scalar("SELECT count(*) FROM holidays_list").toInt(), 1);
}

TEST_F(ScheduleScreensTest, ShiftListProtectsTheDefaultTime)
{
    // The database already holds the default shift, so the night makes two rows; row 1 shows its
    // start as 10:00 PM.
    shift(22, 0, 6, 0);
    TJO_SchedulingFrames frame(con);
    ASSERT_EQ(frame.grid()->model()->rowCount(), 2);
    EXPECT_EQ(frame.grid()->model()->index(1, 2).data().toString(), QLatin1String("10:00 PM"));
    // The default row is the one with status_sche 1, and both edit and delete refuse it with
    // warnings.
    ASSERT_TRUE(select(frame.grid(), "status_sche", 1));
    frame.editSchedule();
    frame.deleteSchedule();
    EXPECT_EQ(texts(), (QStringList{"Unable to change the default time!",
                                    "Unable to delete the default time!"}));
    EXPECT_EQ(shown.at(0).icon, QMessageBox::Warning);

    shown.clear();
    // The form opened in save mode refuses a pair of times already stored, then saves 22:00 to
    // 07:00 as a third row.
    Temp_scheduleForms form(con, "save");
    form.startBox()->setTime({22, 0});
    form.endBox()->setTime({6, 0});
    form.save();
    EXPECT_EQ(texts(), QStringList{"Schedule is already encoded!"});
    form.endBox()->setTime({7, 0});
    form.save();
    EXPECT_EQ(texts().last(), QLatin1String("Are you sure you want to save?"));
    EXPECT_EQ(scalar("SELECT count(*) FROM duty_schedule").toInt(), 3);
}

TEST_F(ScheduleScreensTest, IndividualScheduleSetsUpPlansAndCommitsAMonth)
{
    // The contract covers the whole of this year, so the current month is offered and the test
    // follows it.
    const QDate today = QDate::currentDate();
    const qint64 worker = addWorker();
    const qint64 office = addOffice("City Health Office");
    addContract(worker, {year(), 1, 1}, {year(), 12, 31}, office);
    const qint64 night = shift(22, 0, 6, 0);
    TInd_JOScheduleFrames frame(con);
    frame.AfterCreation();
    // No worker is chosen yet, so the month box is empty and disabled.
    EXPECT_FALSE(frame.monthBox()->isEnabled());
    EXPECT_EQ(frame.monthBox()->currentText(), QString());
    ASSERT_TRUE(select(frame.grid(), "jo_employeeid", worker));
    frame.set();
    // set loads the chosen worker: the last and first names in upper case, then the middle
    // initial.
    EXPECT_EQ(frame.nameLabel()->text(), QLatin1String("Name : DELA CRUZ, JUAN P. "));
    EXPECT_EQ(frame.monthBox()->count(), 12);
    EXPECT_EQ(frame.scheduledLabel()->text(), QLatin1String("00/"));
    EXPECT_EQ(frame.workingDaysLabel()->text(), QLatin1String("# Working Days"));

    const QString name = QLocale(QLocale::English).monthName(today.month());
    frame.monthChosen(name);
    const int days = today.daysInMonth();
    EXPECT_EQ(frame.monthLabel()->text(), name);
    // doneCell gives the row and column of the Done button: row 4, column days minus 28, such as
    // (4, 3) for a 31-day month, right after the last day.
    EXPECT_EQ(frame.doneCell(), std::make_pair(4, days - 28));
    EXPECT_FALSE(frame.dayBox(days)->isHidden());
    EXPECT_EQ(frame.dayBox(31)->isHidden(), days < 31);
    EXPECT_EQ(frame.scheduledLabel()->text(), QLatin1String(" 00/"));
    EXPECT_EQ(frame.workingDaysLabel()->text(),
              QStringLiteral("%1 Working Days")
                  .arg(WorkingDays::count(con, {year(), today.month(), 1},
                                          {year(), today.month(), days})));
    // The month in progress shows struck out in the month list, with its edit button enabled.
    EXPECT_TRUE(frame.monthCheck(today.month())->font().strikeOut());
    EXPECT_TRUE(frame.editButton(today.month())->isEnabled());

    // A night shift on day 10 through the picker: day 11 shows the tail and its "Add".
    frame.popupsch(10, "0");
    // The frame keeps the picker that popupsch opened; for day 10 in mode 0 the picker's reset
    // button is shown.
    TPopupSch_Forms *picker = frame.picker();
    EXPECT_FALSE(picker->resetButton()->isHidden());
    ASSERT_TRUE(select(picker->grid(), "duty_schid", night));
    picker->pickCurrent();
    // Picking the night fills day 10 with its start and day 11 with its 06:00 AM tail, and counts
    // one scheduled day.
    EXPECT_EQ(frame.dayBox(10)->firstLine()->text(), QLatin1String("10:00 PM"));
    EXPECT_EQ(frame.dayBox(11)->firstLine()->text(), QLatin1String("06:00 AM"));
    EXPECT_FALSE(frame.dayBox(11)->addButton()->isHidden());
    EXPECT_EQ(frame.scheduledLabel()->text(), QLatin1String(" 01/"));
    // This matches the refusal to reset a carried-in day 1 that the month tests check.
    frame.popupsch(1, "1", "06:00 AM");
    EXPECT_TRUE(picker->resetButton()->isHidden()); // day 1 in mode "1"

    shown.clear();
    // done asks once and commits the month. It then disables Done and the month's edit button and
    // marks the month's check as checked and underlined; one day row is written per day of the
    // month.
    frame.done();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.first().text,
              QLatin1String("Are you sure each schedule exact for this month?"));
    EXPECT_EQ(shown.first().caption, QLatin1String("Information"));
    EXPECT_EQ(shown.first().icon, QMessageBox::Information);
    EXPECT_FALSE(frame.doneButton()->isEnabled());
    EXPECT_TRUE(frame.monthCheck(today.month())->isChecked());
    EXPECT_TRUE(frame.monthCheck(today.month())->font().underline());
    EXPECT_FALSE(frame.editButton(today.month())->isEnabled());
    EXPECT_EQ(scalar("SELECT count(*) FROM dtr_final").toInt(), days);

    // The committed month is no longer offered; choosing it anyway is refused.
    ASSERT_TRUE(select(frame.grid(), "jo_employeeid", worker));
    frame.set();
    // The committed month drops out of the list, leaving 11.
    EXPECT_EQ(frame.monthBox()->count(), 11);
    shown.clear();
    frame.monthChosen(name);
    EXPECT_EQ(texts(), QStringList{"The DTR of this month already exists!"});
}

TEST_F(ScheduleScreensTest, DoneSitsInTheFifthRowAfterTheLastDay)
{
    TInd_JOScheduleFrames frame(con);
    for (int days = 28; days <= 31; ++days) {
        // Each pass builds a blank plan with one slot per day for view_all.
        MonthPlan plan;
        plan.month = QDate(2026, 2, 1);
        for (int day = 1; day <= days; ++day) {
            DaySlot slot;
            slot.dayss = day;
            slot.display_sch = QStringLiteral("- - : - -");
            slot.work_days = 1;
            plan.days.append(slot);
        }
        frame.hideallmonths();
        frame.view_all(plan);
        // For 30 days, day 30 sits at row 4, column 1, so Done takes (4, 2); for 28 days, Done
        // opens row 4 at (4, 0).
        EXPECT_EQ(frame.doneCell(), std::make_pair(4, days - 28)) << days;
        EXPECT_EQ(frame.dayBox(31)->isHidden(), days < 31) << days;
        // Day N in row (N - 1) div 7, column (N - 1) mod 7.
        auto *grid = qobject_cast<QGridLayout *>(frame.dayBox(days)->parentWidget()->layout());
        ASSERT_TRUE(grid);
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(grid->indexOf(frame.dayBox(days)), &row, &column, &rowSpan,
                              &columnSpan);
        EXPECT_EQ(std::make_pair(row, column), std::make_pair((days - 1) / 7, (days - 1) % 7));
    }
}

} // namespace
