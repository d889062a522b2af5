/*
 * Tests DtrComputation::correct on one day at a time and the reading of that day. SetUp gives each
 * test a worker with an April contract, month rows and a month already selected, so a pending
 * record holds every day. The change helper builds a DayChange from its kind, day number, event
 * and "HH:mm" time, then returns the recomputed view.
 */
#include "DtrFixture.h"
#include "dtr/CorrectionDay.h"
#include "dtr/DtrRefused.h"

namespace {

const QDate kApril(2026, 4, 1);

class DtrCorrectionTest : public DtrFixture
{
protected:
    // No holidays are added here, so April has 22 working days.
    void SetUp() override
    {
        DtrFixture::SetUp();
        worker = addWorker();
        addContract(worker, {2026, 4, 1}, {2026, 4, 30}, 10000);
        addMonth(worker, kApril);
        dtr.monthSetUp(kApril);
        dtr.select(worker, QString());
    }
    DtrView change(DayChange::Kind kind, int day, DayChange::Event event = {}, const char *hm = "")
    {
        DayChange c;
        c.kind = kind;
        c.event = event;
        c.dayss = day;
        c.time = QLatin1String(hm);
        return dtr.correct(c);
    }

    DtrComputation dtr{con};
    qint64 worker = 0;
};

// Minutes are counted against the schedule on the day: late after 08:00 and 13:00, early before
// 12:00 and 17:00. For example, 13:20 gives 20 and 11:45 gives 15, while times on the right side
// give 0.
TEST_F(DtrCorrectionTest, LateArrivalsAndEarlyDeparturesToTheMinute)
{
    using E = DayChange::Event;
    const struct
    {
        E event;
        const char *picked;
        const char *column, *minutesColumn;
        int minutes;
    } cases[] = {
        {E::MorningIn, "08:00", "date_startsfinal", "tardy_data1", 0},
        {E::MorningIn, "08:01", "date_startsfinal", "tardy_data1", 1},
        {E::AfternoonIn, "12:50", "date_start1final", "tardy_data3", 0},
        {E::AfternoonIn, "13:20", "date_start1final", "tardy_data3", 20},
        {E::MorningOut, "11:45", "date_endfinal", "tardy_data2", 15},
        {E::MorningOut, "12:30", "date_endfinal", "tardy_data2", 0},
        {E::AfternoonOut, "16:59", "date_end1final", "tardy_data4", 1},
        {E::AfternoonOut, "17:30", "date_end1final", "tardy_data4", 0},
    };
    const QDate date(2026, 4, 6);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.picked);
        // All minute columns are reset first, so tardy_data must equal the one column the event
        // changes.
        setDays(worker, kApril, 6, 6,
                "tardy_data = 0, tardy_data1 = 0, tardy_data2 = 0, tardy_data3 = 0, "
                "tardy_data4 = 0");
        // Seconds of the schedule never count: only hours and minutes are compared.
        setDays(worker, kApril, 6, 6, "date_starts = date_starts + interval '40 seconds'");
        const int before = con.roundTrips();
        const DtrView v = change(DayChange::Kind::Time, 6, c.event, c.picked);
        EXPECT_LE(con.roundTrips() - before, 5);
        // Takes the 40 seconds off again so the next case starts from a whole-minute schedule.
        setDays(worker, kApril, 6, 6, "date_starts = date_trunc('minute', date_starts)");
        EXPECT_EQ(day(worker, date, c.minutesColumn).toInt(), c.minutes);
        EXPECT_EQ(day(worker, date, "tardy_data").toInt(), c.minutes);
        EXPECT_EQ(day(worker, date, c.column).toDateTime(),
                  QDateTime(date, QTime::fromString(QLatin1String(c.picked), "HH:mm")));
        EXPECT_EQ(v.tardy_data, c.minutes);
        EXPECT_EQ(v.result1, c.minutes);
    }
}

TEST_F(DtrCorrectionTest, AbsentPresentAndOff)
{
    const QDate date(2026, 4, 7);
    // Of 22 working days, one absence leaves 21 worked.
    DtrView v = change(DayChange::Kind::Absent, 7);
    EXPECT_EQ(v.absents, 1);
    EXPECT_EQ(v.daysWorked, 21);
    EXPECT_EQ(v.days.at(6).in, QLatin1String("Absent"));
    EXPECT_TRUE(v.days.at(6).out.isEmpty());
    EXPECT_EQ(day(worker, date, "temp_sch").toString(), QLatin1String("08:00 AM - 12:00 PM"));
    // A second "Absent" (another workstation) keeps the text saved first.
    change(DayChange::Kind::Absent, 7);
    EXPECT_EQ(day(worker, date, "temp_sch").toString(), QLatin1String("08:00 AM - 12:00 PM"));

    // Present puts times inside the windows checked below, with no late minutes, and restores the
    // schedule text.
    v = change(DayChange::Kind::Present, 7);
    EXPECT_EQ(v.absents, 0);
    EXPECT_EQ(v.daysWorked, 22);
    EXPECT_EQ(day(worker, date, "display_sch").toString(), QLatin1String("08:00 AM - 12:00 PM"));
    EXPECT_TRUE(scalar("SELECT date_startsfinal > date_starts - interval '30 minutes' AND "
                       "date_startsfinal <= date_starts AND date_endfinal >= date_end AND "
                       "date_endfinal < date_end + interval '10 minutes' AND date_start1final > "
                       "date_start1 - interval '35 minutes' AND date_end1final < date_end1 + "
                       "interval '15 minutes' AND tardy_data = 0 FROM dtr_final WHERE "
                       "jo_employeeid = :w AND date_start = :d",
                       {{"w", worker}, {"d", date}})
                    .toBool());

    // Off takes the day from days worked without counting an absence.
    v = change(DayChange::Kind::Off, 7);
    EXPECT_EQ(v.absents, 0);
    EXPECT_EQ(v.daysWorked, 21);
    EXPECT_EQ(v.fullAttendance, 22); // the divisor and full attendance do not move
    EXPECT_EQ(v.days.at(6).in, QLatin1String("- - : - -"));
}

// After the first half is finished, its days reject changes.
TEST_F(DtrCorrectionTest, FinishedDaysAreReadOnly)
{
    dtr.choosePeriod(DtrMode::First);
    dtr.finish();
    EXPECT_TRUE(CorrectionDay::read(con, worker, {2026, 4, 6}).finished);
    EXPECT_THROW(change(DayChange::Kind::Absent, 6), DtrRefused);
    DtrView second = dtr.select(worker, QString());
    ASSERT_EQ(second.mode, DtrMode::Second);
    // A day outside the period on show is not changed either.
    EXPECT_THROW(change(DayChange::Kind::Absent, 6), DtrRefused);
    EXPECT_EQ(day(worker, {2026, 4, 6}, "absent_data").toInt(), 0);
    second = change(DayChange::Kind::Absent, 20);
    EXPECT_EQ(second.absents, 1);
}

// The suffix follows the last digit except for 11 to 13: 11 gives "th", while 22 and 31 give "nd"
// and "st".
TEST(CorrectionTitle, OrdinalDays)
{
    EXPECT_EQ(ordinalTitle(1), QLatin1String("1st day of the month"));
    EXPECT_EQ(ordinalTitle(2), QLatin1String("2nd day of the month"));
    EXPECT_EQ(ordinalTitle(3), QLatin1String("3rd day of the month"));
    EXPECT_EQ(ordinalTitle(11), QLatin1String("11th day of the month"));
    EXPECT_EQ(ordinalTitle(22), QLatin1String("22nd day of the month"));
    EXPECT_EQ(ordinalTitle(31), QLatin1String("31st day of the month"));
}

} // namespace
