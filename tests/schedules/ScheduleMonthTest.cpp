/*
 * Drives one worker's month through IndividualSchedules and ShiftAssignment. setUp lays out the
 * slots of a month, pick and reset change single days, and commit writes one dtr_final row per
 * day. carryOver holds the tail of a night shift that runs past the last day of the month. The
 * tests follow that order and check the rows left behind, including refusals thrown as
 * ScheduleRefused, a carry-over that reaches the next month only after the commit, repeatable time
 * draws for a given seed, and two connections racing on one worker.
 */
#include "ScheduleFixture.h"
#include "schedules/ScheduleRefused.h"

#include <thread>

namespace {

using Mode = ShiftAssignment::Mode;

class ScheduleMonthTest : public ScheduleFixture
{
protected:
    // The 22:00 to 06:00 shift, created on first use.
    qint64 night() { return shift(22, 0, 6, 0); }
};

TEST_F(ScheduleMonthTest, ANightOnTheLastDayCarriesIntoTheNextMonthOnceCommitted)
{
    const qint64 worker = addWorker();
    schedules.setUp(worker, {2026, 3, 1});
    picker.pick(worker, {2026, 3, 31}, night(), Mode::Main);
    // The night on 31 March ends on 1 April, so an April carry-over exists at once: pending
    // (temp_status 1) but not final.
    auto carry = schedules.carryOver(worker, {2026, 4, 1});
    ASSERT_TRUE(carry);
    EXPECT_EQ(carry->temp_status, 1);
    EXPECT_EQ(carry->final_stat, 0);
    EXPECT_EQ(carry->final_workdays, 1);

    // Not final yet: April starts plain.
    EXPECT_FALSE(schedules.setUp(worker, {2026, 4, 1}).carriedIn);
    // Setting up April moved the slots off March, so March is set up and the night picked again
    // before it can be committed.
    schedules.setUp(worker, {2026, 3, 1});
    picker.pick(worker, {2026, 3, 31}, night(), Mode::Main);
    // commit returns the number of day rows it wrote: 31 for March.
    EXPECT_EQ(schedules.commit(worker, {2026, 3, 1}), 31);
    EXPECT_EQ(schedules.carryOver(worker, {2026, 4, 1})->final_stat, 1);

    const MonthPlan april = schedules.setUp(worker, {2026, 4, 1});
    EXPECT_TRUE(april.carriedIn);
    const DaySlot first = slot(worker, {2026, 4, 1});
    // The carried-in slot shows only the end time of the tail, counts as one grouped and credited
    // day, and ends at 06:00 on 1 April.
    EXPECT_EQ(first.display_sch, QLatin1String("06:00 AM"));
    EXPECT_EQ(first.group_days, 1);
    EXPECT_EQ(first.final_workdays, 1);
    EXPECT_EQ(first.date_end, QDateTime(QDate(2026, 4, 1), QTime(6, 0)));
    EXPECT_EQ(april.days.first().display_sch, QLatin1String("06:00 AM"));
    // The scheduled count is two digits with a leading space.
    EXPECT_EQ(april.counts.scheduled, QLatin1String(" 01"));
    // Day 1's tail belongs to March: it cannot be reset from April.
    EXPECT_THROW(picker.reset(worker, {2026, 4, 1}), ScheduleRefused);
}

TEST_F(ScheduleMonthTest, ACarryOverWhoseNightWasResetIsCancelledByTheCommit)
{
    const qint64 worker = addWorker();
    schedules.setUp(worker, {2026, 3, 1});
    picker.pick(worker, {2026, 3, 31}, night(), Mode::Main);
    // reset clears the night, but the pending carry-over stays until the commit settles it.
    picker.reset(worker, {2026, 3, 31});
    schedules.commit(worker, {2026, 3, 1});
    const auto carry = schedules.carryOver(worker, {2026, 4, 1});
    ASSERT_TRUE(carry);
    EXPECT_EQ(carry->temp_status, 0);
    EXPECT_EQ(carry->final_stat, 0);
    EXPECT_FALSE(schedules.setUp(worker, {2026, 4, 1}).carriedIn);
    // Without a carry-in, day 1 keeps the blank time text.
    EXPECT_EQ(slot(worker, {2026, 4, 1}).display_sch, QLatin1String("- - : - -"));

    // A day shift on the last day cancels at once.
    schedules.setUp(worker, {2026, 5, 1});
    picker.pick(worker, {2026, 5, 31}, night(), Mode::Main);
    // Replacing the night on the last day with a day shift.
    picker.pick(worker, {2026, 5, 31}, shift(7, 0, 15, 0), Mode::Main);
    EXPECT_EQ(schedules.carryOver(worker, {2026, 6, 1})->temp_status, 0);
}

TEST_F(ScheduleMonthTest, CommitWritesEveryDayWithTimesDrawnInsideTheirWindows)
{
    const qint64 worker = addWorker();
    schedules.setUp(worker, {2026, 3, 1});
    // Day shifts on 2 to 6 March, a night on 9 March and a second shift on 10 March give the
    // commit main, overnight and second slots to draw times for.
    for (int day = 2; day <= 6; ++day)
        picker.pick(worker, QDate(2026, 3, day), shift(7, 0, 15, 0), Mode::Main);
    picker.pick(worker, {2026, 3, 9}, night(), Mode::Main);
    picker.pick(worker, {2026, 3, 10}, shift(13, 0, 17, 0), Mode::Second);
    // 42 seeds the random draw of the clock times.
    EXPECT_EQ(schedules.commit(worker, {2026, 3, 1}, 42), 31);

    const QList<CommittedDay> days = schedules.committedDays(worker, {2026, 3, 1});
    ASSERT_EQ(days.size(), 31);
    for (int i = 0; i < days.size(); ++i) {
        const CommittedDay &d = days.at(i);
        EXPECT_EQ(d.slot.date, QDate(2026, 3, i + 1));
        // A drawn time must be null when its planned time is null. Otherwise it must lie between
        // `before` minutes early and `after` minutes late; for example, a 07:00 start with 25 and
        // 0 allows 06:35 through 07:00.
        const auto inside = [](const QDateTime &drawn, const QDateTime &planned, int before,
                               int after) {
            if (planned.isNull())
                return drawn.isNull();
            const qint64 secs = planned.secsTo(drawn);
            return secs >= -before * 60 && secs <= after * 60;
        };
        // Starts are drawn up to 25 minutes early and never late, and ends up to 10 minutes late
        // and never early, for both the main and the second shift.
        EXPECT_TRUE(inside(d.date_startsfinal, d.slot.date_starts, 25, 0)) << i + 1;
        EXPECT_TRUE(inside(d.date_endfinal, d.slot.date_end, 0, 10)) << i + 1;
        EXPECT_TRUE(inside(d.date_start1final, d.slot.date_start1, 25, 0)) << i + 1;
        EXPECT_TRUE(inside(d.date_end1final, d.slot.date_end1, 0, 10)) << i + 1;
    }
    // 1 March 2026 is a Sunday, and a day without a shift is expected to show the padded weekday
    // name.
    EXPECT_EQ(days.at(0).slot.display_sch, QLatin1String("Sunday   "));
    EXPECT_EQ(days.at(9).slot.display_sch1, QLatin1String("01:00 PM - 05:00 PM"));

    // The same seed on the same plan draws the same times.
    const QString first = scalar("SELECT string_agg(concat_ws('|', date_startsfinal, "
                                 "date_endfinal, date_start1final, date_end1final), ',' ORDER BY "
                                 "date_start) FROM dtr_final")
                              .toString();
    // The rows must be deleted before committing again, since a month that has day rows is
    // refused.
    tdb.exec("DELETE FROM dtr_final");
    schedules.commit(worker, {2026, 3, 1}, 42);
    EXPECT_EQ(scalar("SELECT string_agg(concat_ws('|', date_startsfinal, date_endfinal, "
                     "date_start1final, date_end1final), ',' ORDER BY date_start) FROM dtr_final")
                  .toString(),
              first);
}

TEST_F(ScheduleMonthTest, RefusesASecondCommitAndAMonthWithDayRows)
{
    const qint64 worker = addWorker();
    schedules.setUp(worker, {2026, 3, 1});
    schedules.commit(worker, {2026, 3, 1});
    try {
        schedules.commit(worker, {2026, 3, 1});
        ADD_FAILURE() << "second commit not refused";
    } catch (const ScheduleRefused &e) {
        // The message constant tells the caller the reason: day rows already exist.
        EXPECT_EQ(e.message(), QLatin1String(ScheduleRefused::kDtrExists));
    }
    // setUp of a committed month is refused as well, and no day row is added.
    EXPECT_THROW(schedules.setUp(worker, {2026, 3, 1}), ScheduleRefused);
    EXPECT_EQ(scalar("SELECT count(*) FROM dtr_final").toInt(), 31);

    // The slots moved on to another month meanwhile.
    schedules.setUp(worker, {2026, 4, 1});
    try {
        // The slots now hold April, so committing May is refused as changed elsewhere.
        schedules.commit(worker, {2026, 5, 1});
        ADD_FAILURE() << "commit of a month the slots do not hold";
    } catch (const ScheduleRefused &e) {
        EXPECT_EQ(e.message(), QLatin1String(ScheduleRefused::kChangedElsewhere));
    }
    // A day row written by the DTR generator first: the whole commit is given up.
    addDayRow(worker, {2026, 4, 30});
    // A single row on 30 April makes the whole April commit fail. The count below finds only that
    // row, so none of the commit's rows stayed.
    EXPECT_THROW(schedules.commit(worker, {2026, 4, 1}), ScheduleRefused);
    EXPECT_EQ(scalar("SELECT count(*) FROM dtr_final WHERE date_start >= '2026-04-01'").toInt(), 1);
}

// Two workstations on one worker at once: the lock lets one finish before the other starts.
TEST_F(ScheduleMonthTest, TwoConnectionsAtOnceGiveOneSetOfSlotsAndOneCommit)
{
    const qint64 worker = addWorker();
    // Runs the action on two threads at once and returns how many threw ScheduleRefused; the
    // counter is atomic because both threads may increment it.
    const auto both = [&](auto action) {
        std::atomic<int> refused = 0;
        const auto run = [&](int n) {
            // Each thread opens its own connection under its own name, since a Qt SQL connection
            // is used only from the thread that created it.
            TDataCon other(nullptr, QStringLiteral("thread-%1").arg(n));
            other.open(tdb.config());
            try {
                action(other);
            } catch (const ScheduleRefused &) {
                ++refused;
            }
        };
        std::thread a(run, 1), b(run, 2);
        a.join();
        b.join();
        return refused.load();
    };
    // Both setUps succeed yet leave 31 slots, not 62.
    EXPECT_EQ(both([&](TDataCon &c) { IndividualSchedules(c).setUp(worker, {2026, 3, 1}); }), 0);
    EXPECT_EQ(scalar("SELECT count(*) FROM indevidual_schedule").toInt(), 31);
    // One of the two commits is refused, leaving a single set of 31 day rows.
    EXPECT_EQ(both([&](TDataCon &c) { IndividualSchedules(c).commit(worker, {2026, 3, 1}); }), 1);
    EXPECT_EQ(scalar("SELECT count(*) FROM dtr_final").toInt(), 31);
}

// Slots are judged by the table: a worker with some slots gets only the missing ones.
TEST_F(ScheduleMonthTest, SlotsAreCreatedOnlyWhereMissing)
{
    const qint64 worker = addWorker();
    tdb.exec("INSERT INTO indevidual_schedule(jo_employeeid, dayss) SELECT :w, n FROM "
             "generate_series(1, 5) AS n",
             {{"w", worker}});
    // Five slots already exist, so the first call adds the 26 missing days and the second adds
    // none, giving 31 distinct days in 31 rows.
    schedules.insert_sch(worker);
    schedules.insert_sch(worker);
    EXPECT_EQ(scalar("SELECT count(DISTINCT dayss) || '/' || count(*) FROM indevidual_schedule")
                  .toString(),
              QLatin1String("31/31"));
    schedules.setUp(worker, {2026, 3, 1});
    picker.pick(worker, {2026, 3, 10}, night(), Mode::Main);
    // clean_sch returns every slot, including the night, to the blank state counted below.
    schedules.clean_sch(worker);
    EXPECT_EQ(scalar("SELECT count(*) FROM indevidual_schedule WHERE date_start IS NULL AND "
                     "display_sch IS NULL AND display_sch1 = '- - : - -' AND final_workdays = 0 "
                     "AND group_days = 0 AND work_days = 0 AND date_end IS NULL")
                  .toInt(),
              31);
}

TEST_F(ScheduleMonthTest, SchedulableMonthsFollowTheContractsOfThisYear)
{
    const qint64 worker = addWorker();
    const int y = year();
    addContract(worker, {y, 1, 16}, {y, 6, 15});
    addContract(worker, {y, 1, 1}, {y, 1, 15});
    addContract(worker, {y - 1, 12, 1}, {y, 7, 31});
    addContract(worker, {y, 11, 1}, {y + 1, 4, 30});
    // February lies inside the contracts but has a day row, and is expected to be left out. June
    // and July are not expected either, although the first and third contracts reach into them.
    addDayRow(worker, {y, 2, 10});
    EXPECT_EQ(schedules.schedulableMonths(worker),
              (QStringList{"January", "March", "April", "May", "November", "December"}));
}

TEST_F(ScheduleMonthTest, StatusGivesTheMonthInProgressAndTheCommittedOnes)
{
    const qint64 worker = addWorker();
    const int y = year();
    // A worker without slots has no month in progress and none committed.
    MonthStatus status = schedules.update_status(worker);
    EXPECT_FALSE(status.inProgress);
    EXPECT_TRUE(status.committed.isEmpty());
    schedules.setUp(worker, {y, 2, 1});
    schedules.commit(worker, {y, 2, 1});
    schedules.setUp(worker, {y, 3, 1});
    status = schedules.update_status(worker);
    // inProgress holds the month number of the slots, 3 for March, and committed holds the months
    // that have day rows.
    EXPECT_EQ(status.inProgress, 3);
    EXPECT_EQ(status.committed, (QList<int>{2}));
    // db_tmpedit reloads the month in progress, here all 31 days of March.
    const MonthPlan edit = schedules.db_tmpedit(worker);
    EXPECT_EQ(edit.month, QDate(y, 3, 1));
    EXPECT_EQ(edit.days.size(), 31);
}

} // namespace
