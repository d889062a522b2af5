/*
 * Checks HolidayCalendar and ShiftTemplates against a fresh database. Holidays are rolled into the
 * current year, clash by month and day whatever the year, and are applied to the day rows in
 * dtr_final. Shift templates clash by start and end time, and the default one can be neither
 * edited nor removed. Each test seeds rows through the fixture helpers, then reads the tables back
 * with scalar queries.
 */
#include "schedules/HolidayCalendar.h"
#include "ScheduleFixture.h"
#include "schedules/ShiftTemplates.h"

namespace {

class HolidayCalendarTest : public ScheduleFixture
{
protected:
    // Built on the fixture's connection, so it sees the rows the helpers insert.
    HolidayCalendar calendar{con};
};

TEST_F(HolidayCalendarTest, TheYearRollMovesEveryHolidayIntoThisYear)
{
    // A 29 February from a leap year is expected to land on 28 February when the current year is
    // not a leap year, as the leap date below works out. A holiday already in this year stays put,
    // and one in next year is pulled back.
    addHoliday({2024, 2, 29}, "Leap day");
    addHoliday({year() + 1, 6, 12}, "Independence Day");
    addHoliday({year(), 12, 25}, "Christmas Day");
    calendar.rollYear();
    const QDate leap(year(), 2, QDate::isLeapYear(year()) ? 29 : 28);
    EXPECT_EQ(scalar("SELECT string_agg(to_char(holiday_date, 'YYYY-MM-DD'), ',' ORDER BY "
                     "holiday_date) FROM holidays_list")
                  .toString(),
              QStringLiteral("%1,%2-06-12,%2-12-25").arg(leap.toString(Qt::ISODate)).arg(year()));
}

TEST_F(HolidayCalendarTest, AMonthAndDayIsTakenWhateverTheYear)
{
    addHoliday({year(), 1, 1}, "New Year's Day");
    const qint64 newYear = scalar("SELECT max(holidayid) FROM holidays_list").toLongLong();
    EXPECT_TRUE(calendar.isTaken({year() + 1, 1, 1}));
    // add refuses the same clash and returns an empty result.
    EXPECT_FALSE(calendar.add("Again", {year() + 1, 1, 1}, 1));
    EXPECT_FALSE(calendar.isTaken({year() + 1, 1, 1}, newYear)); // its own row
    ASSERT_TRUE(calendar.add("Rizal Day", {year(), 12, 30}, 1));
    const qint64 rizal = scalar("SELECT max(holidayid) FROM holidays_list").toLongLong();
    // Moving Rizal Day onto 1 January of last year clashes with New Year's Day by month and day,
    // so update refuses.
    EXPECT_FALSE(calendar.update(rizal, "Rizal Day", {year() - 1, 1, 1}, 1));
    EXPECT_TRUE(calendar.update(rizal, "Rizal Day", {year(), 12, 29}, 0));
    const auto h = calendar.holiday(rizal);
    ASSERT_TRUE(h);
    EXPECT_EQ(h->holiday_date, QDate(year(), 12, 29));
    EXPECT_EQ(h->holiday_status, 0);
}

TEST_F(HolidayCalendarTest, ApplyTurnsOnlyOpenDayRowsIntoHolidayRows)
{
    const QDate date(year(), 8, 21);
    const qint64 open = addWorker("A", "A", "");
    const qint64 claimed = addWorker("B", "B", "");
    const qint64 consumed = addWorker("C", "C", "");
    addDayRow(open, date, 0);
    addDayRow(claimed, date, -1);
    addDayRow(consumed, date, 77);
    addDayRow(open, date.addDays(1), 0);
    // add reports how many day rows the new holiday touches. That is 2 here: the open and the
    // claimed rows on the date, but not the consumed row or the next day's row.
    const auto affected = calendar.add("Ninoy Aquino Day", date, 0);
    ASSERT_TRUE(affected);
    EXPECT_EQ(*affected, 2);
    EXPECT_EQ(calendar.apply(date), 2);
    EXPECT_EQ(calendar.apply(date), 2); // again, the same result
    // Rows on the date with dtr_data 0 and -1 become Holiday rows with their counters zeroed. The
    // row with 77 and the next day's row keep the fixture's shift text and counters.
    EXPECT_EQ(scalar("SELECT string_agg(concat_ws('|', jo_employeeid, display_sch, work_days, "
                     "absent_data, tardy_data1, tardy_data), ',' ORDER BY jo_employeeid, "
                     "date_start) FROM dtr_final")
                  .toString(),
              QStringLiteral("%1|Holiday|0|0|0|0,%1|07:00 AM - 03:00 PM|0|1|5|5,"
                             "%2|Holiday|0|0|0|0,%3|07:00 AM - 03:00 PM|0|1|5|5")
                  .arg(open)
                  .arg(claimed)
                  .arg(consumed));
}

TEST_F(HolidayCalendarTest, ShiftsAreUniqueByTimesAndTheDefaultIsProtected)
{
    ShiftTemplates shifts(con);
    const qint64 defaultShift =
        scalar("SELECT duty_schid FROM duty_schedule WHERE status_sche = 1").toLongLong();
    // A pair of start and end times may be saved only once.
    EXPECT_TRUE(shifts.save({22, 0}, {6, 0}));
    EXPECT_FALSE(shifts.save({22, 0}, {6, 0}));
    EXPECT_TRUE(shifts.save({22, 0}, {7, 0})); // same start, another end
    const qint64 night = scalar("SELECT max(duty_schid) FROM duty_schedule").toLongLong();
    EXPECT_TRUE(shifts.update(night, {22, 0}, {7, 0})); // unchanged passes its own check
    EXPECT_FALSE(shifts.update(night, {22, 0}, {6, 0}));
    EXPECT_TRUE(shifts.isDefault(defaultShift));
    EXPECT_FALSE(shifts.update(defaultShift, {9, 0}, {18, 0}));
    EXPECT_FALSE(shifts.remove(defaultShift));
    // After the removal, only the 22:00 to 06:00 row is left with status 0, while the default
    // keeps status 1.
    EXPECT_TRUE(shifts.remove(night));
    // New rows take status 0, so the picker offers them.
    EXPECT_EQ(scalar("SELECT count(*) FROM duty_schedule WHERE status_sche = 0").toInt(), 1);
}

} // namespace
