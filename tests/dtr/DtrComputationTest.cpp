/*
 * Exercises DtrComputation on the DtrFixture database through the order a screen uses. monthSetUp
 * fixes the month's working days, and select picks a period, claims its days and saves a pending
 * payroll record. choosePeriod, deduct and setOverride then recompute that record. finish closes
 * it and hands the days to it. Days held by the pending record read -1 in daysIn; days of a closed
 * record carry its key.
 */
#include "DtrFixture.h"
#include "core/Money.h"
#include "dtr/DtrRefused.h"

namespace {

// The first of the month; every test passes this to monthSetUp.
const QDate kApril(2026, 4, 1);

class DtrComputationTest : public DtrFixture
{
protected:
    // April 2026 with holidays on Thursday 2 and Friday 3 (not worked): 20 working days,
    // 9 in the first half, 11 in the second.
    qint64 aprilWorker(double rate, int regBir = 0)
    {
        // Thursday 2 and Friday 3 count as holidays when the month is set up. setDays then clears
        // their times and marks them 'Holiday', so the days list shows them that way.
        addHoliday({2026, 4, 2});
        addHoliday({2026, 4, 3});
        const qint64 w = addWorker("Santos", "Ana", regBir);
        m_batch = addContract(w, {2026, 1, 1}, {2026, 6, 30}, rate);
        addMonth(w, kApril);
        setDays(w, kApril, 2, 3,
                "final_workdays = 0, work_days = 0, display_sch = 'Holiday', date_starts = NULL, "
                "date_end = NULL, date_start1 = NULL, date_end1 = NULL, date_startsfinal = NULL, "
                "date_endfinal = NULL, date_start1final = NULL, date_end1final = NULL");
        return w;
    }
    // Formats centavos as text with thousands separators, as in "9,968.75".
    QString money(qint64 centavos) { return Money::format(centavos); }

    // One computation per test; its state carries from one call to the next.
    DtrComputation dtr{con};
    // The contract key from aprilWorker; finish must store it as contract_ids.
    qint64 m_batch = 0;
};

// April 2026 has 22 weekdays, 11 in each half. Holidays on Thursday 2 and Friday 3 take it to 20,
// 9 and 11, and Saturday 4 removes nothing. February 2024 has 21 weekdays: 11 in days 1 to 15 and
// 10 in days 16 to 29.
TEST_F(DtrComputationTest, WorkingDaysOfTheMonthAndItsHalves)
{
    const struct
    {
        QDate month;
        QList<QDate> holidays;
        int month_, first, second;
    } cases[] = {
        {kApril, {{2026, 4, 2}, {2026, 4, 3}, {2026, 4, 4}}, 20, 9, 11},
        {kApril, {{2026, 4, 9}, {2026, 4, 9}}, 20, 9, 11}, // two rows on one Thursday
        {{2024, 2, 1}, {}, 21, 11, 10},
        {{2026, 3, 1}, {{2026, 3, 16}}, 21, 10, 11}, // a 31-day month's second half
    };
    for (const auto &c : cases) {
        exec("DELETE FROM holidays_list");
        for (const QDate &h : c.holidays)
            addHoliday(h);
        dtr.monthSetUp(c.month);
        SCOPED_TRACE(c.month.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(dtr.state().work_setdays1, c.month_);
        EXPECT_EQ(dtr.state().number_workmonthly, c.month_);
        EXPECT_EQ(dtr.state().semi1_work, c.first);
        EXPECT_EQ(dtr.state().semi2_work, c.second);
        // mydate1 is the month's last day and seconddate its 16th.
        EXPECT_EQ(dtr.state().mydate1, c.month.addMonths(1).addDays(-1));
        EXPECT_EQ(dtr.state().seconddate, c.month.addDays(15));
    }
}

TEST_F(DtrComputationTest, SelectionComputesOnceAndSavesTheRecordComplete)
{
    // With setModess(1), the basis is the month's working days: work_setdays is 20 here, against
    // 22 under setModess(0) in the basis test below.
    setModess(1);
    const qint64 w = aprilWorker(10000);
    setDays(w, kApril, 7, 7, "tardy_data1 = 30, tardy_data = 30");
    dtr.monthSetUp(kApril);
    // Counts round trips on the connection so that one selection stays at five or fewer.
    const int before = con.roundTrips();
    const DtrView v = dtr.select(w, QString());
    EXPECT_LE(con.roundTrips() - before, 5);

    EXPECT_EQ(v.mode, DtrMode::Monthly);
    EXPECT_EQ(dtr.state().mode_all, QLatin1String("0"));
    EXPECT_EQ(dtr.state().work_setdays, 20);
    EXPECT_EQ(v.fullAttendance, 20);
    EXPECT_EQ(v.daysWorked, 20);
    EXPECT_EQ(v.result1, 30);
    // The day rate is 10,000 / 20 = 500.00. Thirty minutes late at 500 / 480 per minute costs
    // 31.25, so gross is 9,968.75. Tax is 10% of gross rounded, 996.88, leaving 8,971.87 net.
    EXPECT_EQ(money(v.figures.rateDay), QLatin1String("500.00"));
    EXPECT_EQ(money(v.figures.tardyDeduc), QLatin1String("31.25"));
    EXPECT_EQ(money(v.figures.gross), QLatin1String("9,968.75"));
    EXPECT_EQ(money(v.figures.tax), QLatin1String("996.88"));
    EXPECT_EQ(money(v.figures.net), QLatin1String("8,971.87"));
    EXPECT_TRUE(v.doneAllowed);
    ASSERT_EQ(v.days.size(), 30);
    // Index 1 is April 2, a holiday; index 0 is April 1 with its 07:55 AM arrival.
    EXPECT_EQ(v.days.at(1).in, QLatin1String("Holiday"));
    EXPECT_EQ(v.days.at(0).in, QLatin1String("07:55 AM"));
    // After selection all 30 days are held by the pending record (-1).
    EXPECT_EQ(daysIn(w, -1), dayRange(1, 30));

    // The first save already holds the totals, at two decimals.
    ASSERT_GT(v.dtr_payrollid, 0);
    // duplicate_id is -1 while the record is pending; finish sets it to the record's own key.
    EXPECT_EQ(record(v.dtr_payrollid, "duplicate_id").toInt(), -1);
    EXPECT_DOUBLE_EQ(record(v.dtr_payrollid, "gross_pay").toDouble(), 9968.75);
    EXPECT_DOUBLE_EQ(record(v.dtr_payrollid, "bir_deduct").toDouble(), 996.88);
    EXPECT_DOUBLE_EQ(record(v.dtr_payrollid, "total_deduc").toDouble(), 996.88);
    EXPECT_DOUBLE_EQ(record(v.dtr_payrollid, "net_pay").toDouble(), 8971.87);
    // modes stores the period: 0 for the month here, 1 for the first half below.
    EXPECT_EQ(record(v.dtr_payrollid, "modes").toInt(), 0);

    // A second selection updates the one pending record.
    const DtrView again = dtr.select(w, QString());
    EXPECT_EQ(again.dtr_payrollid, v.dtr_payrollid);
    // Selecting again reuses the pending record instead of adding one.
    EXPECT_EQ(scalar("SELECT count(*) FROM dtr_payroll").toInt(), 1);
}

// Each case starts from empty dtr_final and dtr_payroll with a new worker.
TEST_F(DtrComputationTest, PeriodChoiceFollowsTheFirstOpenDay)
{
    const struct
    {
        const char *name;
        const char *prepare; // on the worker's April days
        int from, to;
        DtrMode mode;
        QList<int> claimed;
    } cases[] = {
        {"all open", nullptr, 0, 0, DtrMode::Monthly, dayRange(1, 30)},
        {"first half finished", "dtr_data = 999", 1, 15, DtrMode::Second, dayRange(16, 30)},
        {"days 1 to 3 missing", "dtr_data = -7", 1, 3, DtrMode::None, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        exec("DELETE FROM dtr_final");
        exec("DELETE FROM dtr_payroll");
        const qint64 w = addWorker();
        addContract(w, {2026, 4, 1}, {2026, 4, 30}, 10000);
        addMonth(w, kApril);
        if (c.prepare)
            setDays(w, kApril, c.from, c.to, c.prepare);
        if (c.mode == DtrMode::None)
            exec("DELETE FROM dtr_final WHERE dtr_data = -7");
        dtr.monthSetUp(kApril);
        const DtrView v = dtr.select(w, QString());
        EXPECT_EQ(v.mode, c.mode);
        EXPECT_EQ(daysIn(w, -1), c.claimed);
        EXPECT_EQ(scalar("SELECT count(*) FROM dtr_payroll").toInt(),
                  c.mode == DtrMode::None ? 0 : 1);
    }
}

// Switching periods returns the old days to 0 and claims the new ones, all on the same pending
// record.
TEST_F(DtrComputationTest, SwitchingThePeriodMovesTheClaim)
{
    const qint64 w = aprilWorker(10000);
    dtr.monthSetUp(kApril);
    dtr.select(w, QString());
    const DtrView first = dtr.choosePeriod(DtrMode::First);
    EXPECT_EQ(daysIn(w, -1), dayRange(1, 15));
    EXPECT_EQ(daysIn(w, 0), dayRange(16, 30));
    EXPECT_EQ(first.fullAttendance, 9);
    EXPECT_EQ(first.days.size(), 15);
    EXPECT_EQ(record(first.dtr_payrollid, "modes").toInt(), 1);
    // Half of the 10,000 monthly rate for the first half.
    EXPECT_EQ(money(first.figures.gross), QLatin1String("5,000.00"));

    // "Deduct" keeps the period on show.
    EXPECT_EQ(dtr.deduct(10000, 0, 0).mode, DtrMode::First);
    EXPECT_EQ(daysIn(w, -1), dayRange(1, 15));
    const DtrView second = dtr.choosePeriod(DtrMode::Second);
    EXPECT_EQ(daysIn(w, -1), dayRange(16, 30));
    EXPECT_EQ(second.fullAttendance, 11);
    // The second half's day list starts at day 16.
    EXPECT_EQ(second.days.first().dayss, 16);
    EXPECT_EQ(second.dtr_payrollid, first.dtr_payrollid);

    // Finished days are never claimed, and a period holding them is not offered.
    setDays(w, kApril, 1, 15, "dtr_data = 999");
    const DtrView monthly = [&] {
        try {
            return dtr.choosePeriod(DtrMode::Monthly);
        } catch (const DtrRefused &e) {
            EXPECT_EQ(e.message(), QLatin1String(DtrRefused::kPeriodFinished));
            return DtrView{};
        }
    }();
    EXPECT_EQ(monthly.mode, DtrMode::None);
    EXPECT_EQ(daysIn(w, 999), dayRange(1, 15));
    EXPECT_EQ(daysIn(w, -1), dayRange(16, 30));
}

// setModess(0) makes the basis 22, the weekdays with holidays not taken out, while full attendance
// is still 20. The setting of 2026 for regBir gives a tax of 0.00 here.
TEST_F(DtrComputationTest, BasisFromTheSettingTheBoxAndTheOverride)
{
    setModess(0);
    const qint64 w = aprilWorker(18000, 2026);
    // Days 6 to 8 are absences, so days worked are 20 - 3 = 17.
    setDays(w, kApril, 6, 8,
            "final_workdays = 0, absent_data = 1, display_sch = 'Absent', "
            "date_startsfinal = NULL");
    dtr.monthSetUp(kApril);
    DtrView v = dtr.select(w, QString()); // empty box: 22
    EXPECT_EQ(dtr.state().work_setdays, 22);
    EXPECT_EQ(v.fullAttendance, 20);
    EXPECT_EQ(v.daysWorked, 17);
    // 18,000 / 22 rounds to 818.18 a day, and 818.18 × 17 = 13,909.06.
    EXPECT_EQ(money(v.figures.rateDay), QLatin1String("818.18"));
    EXPECT_EQ(money(v.figures.gross), QLatin1String("13,909.06"));
    EXPECT_EQ(money(v.figures.tax), QLatin1String("0.00"));

    // An override of 0 days is refused, and lngwork stays "0".
    EXPECT_THROW(dtr.setOverride(true, QStringLiteral("0")), DtrRefused);
    EXPECT_EQ(dtr.state().lngwork, QLatin1String("0"));

    v = dtr.setOverride(true, QStringLiteral("21"));
    EXPECT_EQ(dtr.state().lngwork, QLatin1String("1"));
    EXPECT_EQ(dtr.state().number_workmonthly, 21);
    // 18,000 / 21 rounds to 857.14. With the override's 21 days less the three absences, 857.14 ×
    // 18 = 15,428.52.
    EXPECT_EQ(money(v.figures.rateDay), QLatin1String("857.14"));
    EXPECT_EQ(money(v.figures.pm), QLatin1String("15,428.52"));
    EXPECT_EQ(money(v.figures.gross), QLatin1String("15,428.52"));

    // A half keeps its own full attendance under the override.
    v = dtr.choosePeriod(DtrMode::First);
    EXPECT_EQ(v.fullAttendance, 9);

    // Clearing the override brings back the 22-day basis and the 20 working days.
    v = dtr.setOverride(false, QString());
    EXPECT_EQ(dtr.state().work_setdays, 22);
    EXPECT_EQ(dtr.state().number_workmonthly, 20);

    // A number typed in the box at selection sets the basis: 18,000 / 20 = 900.00.
    v = dtr.select(w, QStringLiteral("20")); // the box read at selection
    EXPECT_EQ(dtr.state().work_setdays, 20);
    EXPECT_EQ(money(v.figures.rateDay), QLatin1String("900.00"));
}

// The first half holds 9 working days, with day 8 absent.
TEST_F(DtrComputationTest, DoneConsumesThePeriodAndClosesTheRecord)
{
    const qint64 w = aprilWorker(10000);
    setDays(w, kApril, 8, 8, "final_workdays = 0, absent_data = 1, display_sch = 'Absent'");
    dtr.monthSetUp(kApril);
    dtr.select(w, QString());
    const DtrView shown = dtr.choosePeriod(DtrMode::First);
    const int before = con.roundTrips();
    const DtrFinish done = dtr.finish();
    EXPECT_LE(con.roundTrips() - before, 5);
    const qint64 p = shown.dtr_payrollid;
    EXPECT_EQ(done.dtr_payrollid, p);
    // Once finished, duplicate_id holds the record's own key.
    EXPECT_EQ(record(p, "duplicate_id").toLongLong(), p);
    EXPECT_EQ(record(p, "num_worked").toInt(), 22);
    EXPECT_EQ(record(p, "contract_ids").toLongLong(), m_batch);
    EXPECT_EQ(record(p, "payroll_status").toInt(), 0);
    // Worked days get "X". The holiday on day 2 and the absence on day 8 get an empty, non-null
    // mark. Days after the period stay NULL.
    EXPECT_EQ(record(p, "as_1").toString(), QLatin1String("X"));
    EXPECT_EQ(record(p, "as_2").toString(), QLatin1String(""));
    EXPECT_FALSE(record(p, "as_2").isNull());
    EXPECT_EQ(record(p, "as_8").toString(), QLatin1String(""));
    EXPECT_TRUE(record(p, "as_16").isNull());
    EXPECT_TRUE(record(p, "as_31").isNull());
    // marks is indexed from 0, so index 0 is day 1 and index 15 is day 16.
    EXPECT_EQ(done.marks.value(0), QLatin1String("X"));
    EXPECT_TRUE(done.marks.value(15).isNull());
    // The first half's days now carry the closed record's key.
    EXPECT_EQ(daysIn(w, p), dayRange(1, 15));
    EXPECT_THROW(dtr.deduct(0, 0, 0), DtrRefused); // read-only after "Done"

    // The month opens as its second half with a new pending record; "Done" waits until the
    // first half is on a payroll.
    DtrView second = dtr.select(w, QString());
    EXPECT_EQ(second.mode, DtrMode::Second);
    EXPECT_NE(second.dtr_payrollid, p);
    EXPECT_FALSE(second.doneAllowed);
    EXPECT_THROW(dtr.finish(), DtrRefused);
    exec("UPDATE dtr_payroll SET payroll_status = 4 WHERE dtr_payrollid = :p", {{"p", p}});
    second = dtr.select(w, QString());
    EXPECT_TRUE(second.doneAllowed);
    dtr.finish();
    // The second finish hands days 16 to 30 to the new record and marks from as_16 on.
    EXPECT_EQ(daysIn(w, second.dtr_payrollid), dayRange(16, 30));
    EXPECT_EQ(record(second.dtr_payrollid, "as_16").toString(), QLatin1String("X"));
    EXPECT_TRUE(record(second.dtr_payrollid, "as_15").isNull());
}

// Each refusal must leave all 30 days pending (-1) and no closed record.
TEST_F(DtrComputationTest, DoneRefusalsWriteNothing)
{
    const struct
    {
        const char *name;
        const char *prepare;
        const char *message;
    } cases[] = {
        {"no contract", "UPDATE contract_services SET cdate_from = '2026-05-01'",
         DtrRefused::kNoContract},
        {"contract of last year", "UPDATE contract_services SET cdate_from = '2025-12-15'",
         DtrRefused::kNoContract},
        {"net below zero", nullptr, DtrRefused::kNegativeNet},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        exec("DELETE FROM dtr_final");
        exec("DELETE FROM dtr_payroll");
        // Contracts and holidays are cleared because aprilWorker adds them again in each case.
        exec("DELETE FROM contract_services");
        exec("DELETE FROM holidays_list");
        const qint64 w = aprilWorker(10000);
        if (c.prepare)
            exec(c.prepare);
        dtr.monthSetUp(kApril);
        dtr.select(w, QString());
        if (!c.prepare)
            dtr.deduct(Money::fromText(QStringLiteral("9500")), 0, 0);
        try {
            dtr.finish();
            ADD_FAILURE() << "finished";
        } catch (const DtrRefused &e) {
            EXPECT_EQ(e.message(), QLatin1String(c.message));
        }
        EXPECT_EQ(daysIn(w, -1), dayRange(1, 30));
        EXPECT_EQ(scalar("SELECT count(*) FROM dtr_payroll WHERE duplicate_id <> -1").toInt(), 0);
    }
}

// Two connections share the database. The other one finishes first, so this screen's pending
// record is out of date and its finish must be refused.
TEST_F(DtrComputationTest, DoneOnAStaleScreenWritesNothing)
{
    const qint64 w = aprilWorker(10000);
    TDataCon other{nullptr, QStringLiteral("other-workstation")};
    other.open(tdb.config());
    DtrComputation elsewhere(other);
    dtr.monthSetUp(kApril);
    elsewhere.monthSetUp(kApril);
    dtr.select(w, QString());
    const DtrView theirs = elsewhere.select(w, QString());
    elsewhere.finish();
    try {
        dtr.finish();
        ADD_FAILURE() << "finished twice";
    } catch (const DtrRefused &e) {
        EXPECT_EQ(e.message(), QLatin1String(DtrRefused::kChangedElsewhere));
    }
    EXPECT_EQ(scalar("SELECT count(*) FROM dtr_payroll").toInt(), 1);
    // All days stay with the other station's closed record.
    EXPECT_EQ(daysIn(w, theirs.dtr_payrollid), dayRange(1, 30));
}

} // namespace
