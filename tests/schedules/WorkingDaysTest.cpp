/*
 * Checks WorkingDays::count, which takes a span inside one month and returns its weekdays less the
 * weekday holidays matched by exact date. It also checks the month generation, which marks
 * holidays by month and day and sets each slot's texts and work_days. The fixture's addHoliday,
 * addWorker and schedules give each test its own rows.
 */
#include "schedules/WorkingDays.h"
#include "ScheduleFixture.h"

namespace {

class WorkingDaysTest : public ScheduleFixture
{
};

TEST_F(WorkingDaysTest, CountsWeekdaysLessWeekdayHolidaysByExactDate)
{
    // 4 April 2026 is a Saturday; 2025-04-21 is last year's row, which the count does not match.
    for (const QDate &d : {QDate(2026, 4, 2), QDate(2026, 4, 3), QDate(2026, 4, 4),
                           QDate(2026, 4, 9), QDate(2025, 4, 21)})
        addHoliday(d);
    // March 2026 opens on a Sunday: four full weeks give 20 weekdays, and the extra Sunday, Monday
    // and Tuesday add 2, so 22. April 2026 has 22 weekdays less the holidays on 2, 3 and 9 April,
    // so 19.
    const struct
    {
        QDate from, to;
        int expected;
    } cases[] = {
        {{2026, 3, 1}, {2026, 3, 31}, 22},
        {{2026, 2, 1}, {2026, 2, 28}, 20},
        {{2028, 2, 1}, {2028, 2, 29}, 21},
        {{2026, 4, 1}, {2026, 4, 30}, 19},
        {{2026, 3, 16}, {2026, 3, 31}, 12}, // the DTR's second half
        {{2026, 3, 1}, {2026, 3, 15}, 10},
        {{2026, 4, 4}, {2026, 4, 5}, 0}, // a weekend holiday is not taken off twice
    };
    for (const auto &c : cases)
        EXPECT_EQ(WorkingDays::count(con, c.from, c.to), c.expected)
            << c.from.toString(Qt::ISODate).toStdString();
}

TEST_F(WorkingDaysTest, TwoRowsOnOneDateTakeOneDayOff)
{
    addHoliday({2026, 3, 10}, "one");
    addHoliday({2026, 3, 10}, "two");
    // 22 weekdays in March less one date, however many holiday rows hold it.
    EXPECT_EQ(WorkingDays::count(con, {2026, 3, 1}, {2026, 3, 31}), 21);
}

TEST_F(WorkingDaysTest, RefusesSpansAcrossMonthsOrBackwards)
{
    EXPECT_THROW(WorkingDays::count(con, {2026, 3, 20}, {2026, 4, 2}), std::invalid_argument);
    EXPECT_THROW(WorkingDays::count(con, {2026, 3, 20}, {2026, 3, 2}), std::invalid_argument);
}

// The generation marks holidays by month and day whatever their year, each day once.
TEST_F(WorkingDaysTest, GenerationMarksRestDaysAndHolidays)
{
    for (const QDate &d : {QDate(2026, 4, 2), QDate(2026, 4, 3), QDate(2026, 4, 4),
                           QDate(2026, 4, 9), QDate(2025, 4, 21), QDate(2024, 4, 9)})
        addHoliday(d);
    const qint64 worker = addWorker();
    const MonthPlan plan = schedules.setUp(worker, {2026, 4, 1});
    ASSERT_EQ(plan.days.size(), 30);
    const struct
    {
        int day;
        const char *text;
        int work_days;
    } cases[] = {
        {2, "Holiday", 0},          {3, "Holiday", 0},   {9, "Holiday", 0},    {21, "Holiday", 0},
        {4, "Saturday/Holiday", 0}, {5, "Sunday   ", 0}, {18, "Saturday ", 0}, {20, "- - : - -", 1},
    };
    for (const auto &c : cases) {
        const DaySlot s = slot(worker, QDate(2026, 4, c.day));
        EXPECT_EQ(s.display_sch, QLatin1String(c.text)) << c.day;
        EXPECT_EQ(s.work_days, c.work_days) << c.day;
        EXPECT_EQ(s.display_sch1, QLatin1String("- - : - -")) << c.day;
        EXPECT_EQ(plan.days.at(c.day - 1).display_sch, QLatin1String(c.text)) << c.day;
    }
    // The thirty-first slot of a 30-day month stays without a date or text.
    EXPECT_TRUE(scalar("SELECT date_start IS NULL AND display_sch IS NULL FROM "
                       "indevidual_schedule WHERE jo_employeeid = :w AND dayss = 31",
                       {{"w", worker}})
                    .toBool());
    EXPECT_EQ(plan.counts.scheduledLabel(), QLatin1String(" 00/"));
    // The label says 19 although 21 April shows Holiday, because the count matches that holiday's
    // 2025 row only by exact date, leaving 22 weekdays less 2, 3 and 9 April.
    EXPECT_EQ(plan.counts.workingDaysLabel(), QLatin1String("19 Working Days"));
}

TEST_F(WorkingDaysTest, FebruaryLeavesTheSlotsBeyondItsLastDayWithoutDate)
{
    const qint64 worker = addWorker();
    // February 2026 fills 28 slots and leaves the 29th to the 31st without a date.
    EXPECT_EQ(schedules.setUp(worker, {2026, 2, 1}).days.size(), 28);
    EXPECT_EQ(scalar("SELECT count(*) FROM indevidual_schedule WHERE jo_employeeid = :w AND "
                     "date_start IS NULL",
                     {{"w", worker}})
                  .toInt(),
              3);
    // Regenerating for the same worker reuses its 31 slots rather than adding new rows.
    EXPECT_EQ(schedules.setUp(worker, {2028, 2, 1}).days.size(), 29);
    EXPECT_EQ(
        scalar("SELECT count(*) FROM indevidual_schedule WHERE jo_employeeid = :w", {{"w", worker}})
            .toInt(),
        31);
}

} // namespace
