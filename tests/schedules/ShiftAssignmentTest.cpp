/*
 * Drives ShiftAssignment's pick and reset against a March 2026 month generated for one worker. The
 * tests check which day each shift credits and how a night's tail on the following day interacts
 * with later picks. They also check that refused picks leave the schedule rows untouched. Each
 * check reads slots and credited days back from the database after the pick has written them.
 */
#include "ScheduleFixture.h"
#include "db/QueryCatalogue.h"
#include "schedules/ScheduleRefused.h"

namespace {

using Mode = ShiftAssignment::Mode;

class ShiftAssignmentTest : public ScheduleFixture
{
protected:
    // Generates the worker's March 2026 slots once per test; tests that add holidays afterwards
    // generate the month again so the new rows are marked.
    void SetUp() override
    {
        ScheduleFixture::SetUp();
        worker = addWorker();
        schedules.setUp(worker, {2026, 3, 1});
    }
    // Builds a shift from the four start and end times through shift(), whose returned id is what
    // pick receives, and places it on the given March 2026 day.
    ShiftAssignment::Result pick(int day, int sh, int sm, int eh, int em, Mode mode = Mode::Main)
    {
        return picker.pick(worker, QDate(2026, 3, day), shift(sh, sm, eh, em), mode);
    }
    qint64 worker = 0;
};

// Which day a shift credits: day shifts their own day; night shifts (end not after start) the
// day with the larger whole-hour part, a tie the next day.
TEST_F(ShiftAssignmentTest, CreditsTheDayWithTheLargerPartOfTheShift)
{
    // Worked splits: 22:00-06:00 has 2 hours before midnight and 6 after, so it credits 11 March;
    // 20:00-04:00 ties at 4 and 4, so it also goes to the next day; 21:30-05:30 compares 2 with 5;
    // 08:00-08:00 ends not after its start, so it is a night of 16 hours against 8 and credits 10
    // March.
    const struct
    {
        int sh, sm, eh, em;
        bool night;
        int creditDay, creditNext;
        const char *dayText, *nextText;
    } cases[] = {
        {16, 0, 0, 0, true, 1, 0, "04:00 PM", "12:00 AM"},
        {22, 0, 6, 0, true, 0, 1, "10:00 PM", "06:00 AM"},
        {20, 0, 4, 0, true, 0, 1, "08:00 PM", "04:00 AM"},
        {21, 30, 5, 30, true, 0, 1, "09:30 PM", "05:30 AM"},
        {14, 0, 1, 0, true, 1, 0, "02:00 PM", "01:00 AM"},
        {8, 0, 8, 0, true, 1, 0, "08:00 AM", "08:00 AM"},
        {16, 0, 23, 0, false, 1, 0, "04:00 PM - 11:00 PM", "- - : - -"},
    };
    for (const auto &c : cases) {
        // Regenerates the month each round so the previous case's slots and credit do not carry
        // into this one.
        schedules.setUp(worker, {2026, 3, 1});
        const auto result = pick(10, c.sh, c.sm, c.eh, c.em);
        const QString label = QStringLiteral("%1:%2-%3:%4").arg(c.sh).arg(c.sm).arg(c.eh).arg(c.em);
        const DaySlot day = slot(worker, {2026, 3, 10});
        const DaySlot next = slot(worker, {2026, 3, 11});
        EXPECT_EQ(day.display_sch, QLatin1String(c.dayText)) << label.toStdString();
        EXPECT_EQ(next.display_sch, QLatin1String(c.nextText)) << label.toStdString();
        EXPECT_EQ(day.final_workdays, c.creditDay) << label.toStdString();
        EXPECT_EQ(next.final_workdays, c.creditNext) << label.toStdString();
        EXPECT_EQ(next.group_days, c.night ? 1 : 0) << label.toStdString();
        // A night leaves its start day without an end, because the end time is held by the tail
        // slot on the next day.
        EXPECT_EQ(day.date_end.isNull(), c.night) << label.toStdString();
        if (c.night) { // the tail ends on the next day, never before its start
            EXPECT_EQ(next.date_end, QDateTime(QDate(2026, 3, 11), QTime(c.eh, c.em)));
        }
        // Each case credits exactly one day, shown as a two-digit count after a leading space.
        EXPECT_EQ(result.scheduled, QLatin1String(" 01")) << label.toStdString();
    }
}

TEST_F(ShiftAssignmentTest, ASecondNightAfterATailKeepsTheTailsCredit)
{
    // The first night credits 3 March through its tail; the second, picked onto that tail, credits
    // 4 March and puts its start in display_sch1 beside the tail's end.
    pick(2, 22, 0, 6, 0);
    const auto second = pick(3, 22, 0, 6, 0, Mode::Second);
    EXPECT_EQ(credited(worker), (QList<int>{3, 4}));
    EXPECT_EQ(second.scheduled, QLatin1String(" 02"));
    const DaySlot three = slot(worker, {2026, 3, 3});
    EXPECT_EQ(three.display_sch, QLatin1String("06:00 AM"));
    EXPECT_EQ(three.display_sch1, QLatin1String("10:00 PM"));
    EXPECT_EQ(three.group_days, 1);

    // A day shift on 2 March takes back the tail it left on 3 March.
    pick(2, 7, 0, 15, 0);
    EXPECT_EQ(credited(worker), (QList<int>{2, 4}));
    EXPECT_EQ(slot(worker, {2026, 3, 3}).group_days, 0);
}

TEST_F(ShiftAssignmentTest, ANightOfItsOwnKeepsTheCreditWhenTheTailIsTakenBack)
{
    pick(2, 22, 0, 6, 0);
    pick(3, 16, 0, 0, 0, Mode::Second); // 8 hours before midnight: 3 March's own credit
    // The tail from 2 March and the 3 March night both credit 3 March, yet the day is listed once.
    EXPECT_EQ(credited(worker), (QList<int>{3}));
    pick(2, 7, 0, 15, 0);
    // Replacing the 2 March night with a day shift removes the tail, but 3 March stays credited by
    // its own night, whose midnight tail shows on 4 March.
    EXPECT_EQ(credited(worker), (QList<int>{2, 3}));
    EXPECT_EQ(slot(worker, {2026, 3, 4}).display_sch, QLatin1String("12:00 AM"));
}

TEST_F(ShiftAssignmentTest, SevenNightsInARowCreditSevenDays)
{
    pick(2, 22, 0, 6, 0);
    for (int day = 3; day <= 8; ++day)
        pick(day, 22, 0, 6, 0, Mode::Second);
    // Each night credits the following day, so nights of 2 to 8 March credit 3 to 9 March.
    EXPECT_EQ(credited(worker), (QList<int>{3, 4, 5, 6, 7, 8, 9}));
}

TEST_F(ShiftAssignmentTest, ADaysOwnShiftKeepsItsCreditWhenTheDayBeforeChanges)
{
    pick(16, 7, 0, 15, 0);
    pick(17, 7, 0, 15, 0);
    // Picking 16 March again does not clear the day-shift credit that 17 March holds on its own.
    pick(16, 7, 0, 15, 0);
    EXPECT_EQ(credited(worker), (QList<int>{16, 17}));
    // A same-day second shift leaves the tail in place.
    pick(19, 22, 0, 6, 0);
    pick(20, 13, 0, 17, 0, Mode::Second);
    EXPECT_EQ(slot(worker, {2026, 3, 20}).group_days, 1);
    EXPECT_EQ(slot(worker, {2026, 3, 20}).display_sch1, QLatin1String("01:00 PM - 05:00 PM"));
    // 20 March holds both the 19 March tail and a second shift, yet it is credited once.
    EXPECT_EQ(credited(worker), (QList<int>{16, 17, 20}));
}

TEST_F(ShiftAssignmentTest, ResetRestoresTheGeneratedDay)
{
    addHoliday({2025, 3, 9});  // a Monday this year: matched by month and day
    addHoliday({2026, 3, 14}); // a Saturday
    // Generated again so that the holidays added after SetUp are marked.
    schedules.setUp(worker, {2026, 3, 1});
    const struct
    {
        int day;
        const char *text;
    } cases[] = {{9, "Holiday"}, {14, "Saturday/Holiday"}, {15, "Sunday   "}, {10, "- - : - -"}};
    for (const auto &c : cases) {
        pick(c.day, 7, 0, 15, 0);
        const auto result = picker.reset(worker, QDate(2026, 3, c.day));
        ASSERT_EQ(result.days.size(), 1);
        EXPECT_EQ(result.days.first().display_sch, QLatin1String(c.text)) << c.day;
        EXPECT_EQ(slot(worker, QDate(2026, 3, c.day)).display_sch, QLatin1String(c.text));
        EXPECT_EQ(slot(worker, QDate(2026, 3, c.day)).final_workdays, 0);
        EXPECT_EQ(result.scheduled, QLatin1String(" 00"));
    }
}

TEST_F(ShiftAssignmentTest, RefusesWithoutWriting)
{
    // The duty_schedule row with status_sche 1 is refused in the same way as an id that does not
    // exist.
    const qint64 defaultShift = scalar("SELECT duty_schid FROM duty_schedule WHERE status_sche "
                                       "= 1")
                                    .toLongLong();
    pick(5, 22, 0, 7, 0); // 6 March holds a tail ending at 07:00 AM
    const qint64 early = shift(6, 0, 14, 0);
    const qint64 at7 = shift(7, 0, 15, 0);
    const qint64 day = shift(8, 0, 12, 0);
    // On 6 March the tail ends at 07:00, so a Main pick there is refused, and a Second shift must
    // start strictly later: both 06:00 and 07:00 are refused.
    const struct
    {
        int day;
        qint64 shift;
        Mode mode;
        const char *message;
    } cases[] = {
        {10, defaultShift, Mode::Main, ShiftAssignment::kUnknownShift},
        {10, 999999, Mode::Main, ShiftAssignment::kUnknownShift},
        {10, day, Mode::Second, ShiftAssignment::kNoTail},
        {6, day, Mode::Main, ShiftAssignment::kHasTail},
        {6, early, Mode::Second, ShiftAssignment::kNotAfterTail},
        {6, at7, Mode::Second, ShiftAssignment::kNotAfterTail},
    };
    // One string holding every slot's texts, credit and group flag; comparing it after the
    // refusals shows that none of them wrote anything.
    const QString before = scalar("SELECT string_agg(concat_ws('|', display_sch, display_sch1, "
                                  "final_workdays, group_days), ',' ORDER BY dayss) FROM "
                                  "indevidual_schedule")
                               .toString();
    for (const auto &c : cases) {
        try {
            picker.pick(worker, QDate(2026, 3, c.day), c.shift, c.mode);
            ADD_FAILURE() << "not refused: day " << c.day;
        } catch (const ScheduleRefused &e) {
            EXPECT_EQ(e.message(), QLatin1String(c.message)) << c.day;
        }
    }
    EXPECT_EQ(scalar("SELECT string_agg(concat_ws('|', display_sch, display_sch1, "
                     "final_workdays, group_days), ',' ORDER BY dayss) FROM indevidual_schedule")
                  .toString(),
              before);
    // Slots holding another month, and a month with day rows.
    EXPECT_THROW(picker.pick(worker, {2026, 4, 6}, day, Mode::Main), ScheduleRefused);
    // A day row on 31 March blocks reset and pick on 10 March as well, so it locks the whole
    // month.
    addDayRow(worker, {2026, 3, 31});
    try {
        picker.reset(worker, {2026, 3, 10});
        ADD_FAILURE() << "reset not refused";
    } catch (const ScheduleRefused &e) {
        EXPECT_EQ(e.message(), QLatin1String(ScheduleRefused::kDtrExists));
    }
    EXPECT_THROW(picker.pick(worker, {2026, 3, 10}, day, Mode::Main), ScheduleRefused);
}

TEST_F(ShiftAssignmentTest, TheSecondShiftListStartsAfterTheTail)
{
    shift(7, 0, 15, 0);
    shift(7, 30, 15, 30);
    shift(6, 0, 14, 0);
    NamedQuery &list = con.catalogue().query(QStringLiteral("Schedule_ex8"));
    // Only shifts starting strictly after 07:00 are listed: the 07:00 and 06:00 shifts drop out
    // and 07:30 stays.
    list.setParam(QStringLiteral("after"), QStringLiteral("07:00"));
    list.refresh(con);
    QStringList starts;
    for (int row = 0; row < list.model()->rowCount(); ++row)
        starts.append(list.model()->index(row, 0).data().toString());
    EXPECT_EQ(starts, (QStringList{"07:30 AM"}));
    // A null parameter lifts the time limit.
    list.setParam(QStringLiteral("after"), QVariant());
    list.refresh(con);
    EXPECT_EQ(list.model()->rowCount(), 3); // never the default time
}

} // namespace
