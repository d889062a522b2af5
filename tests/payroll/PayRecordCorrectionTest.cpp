/*
 * Runs PayRecordCorrection and PayrollApproval against a test database with one office and one
 * worker. A correction opens a record only while it is not on a payroll, recomputing its gross and
 * withholding. It writes back edited deductions with a net that foots, and records whether the
 * worker is registered for withholding. It also unlocks a record by releasing the days the record
 * consumed. The tests check each step, including when it is refused.
 */
#include "PayrollFixture.h"
#include "QtPrinters.h"

#include "payroll/PayRecordCorrection.h"
#include "payroll/PayrollApproval.h"

namespace {

class PayRecordCorrectionTest : public PayrollFixture
{
protected:
    // Every test starts with the City Health Office and Ana in it, and keeps their ids for the
    // helpers.
    void SetUp() override
    {
        PayrollFixture::SetUp();
        health = addOffice("City Health Office", "CHO");
        ana = addWorker("Santos", "Ana", health);
    }
    // Ana's half-month record of the example: 12,000, 2 absences at 545.45, tardiness 100.
    qint64 example(int modes = 1)
    {
        // modes is the record's period. The unlock cases below show 1 as days 1-15, 2 as days
        // 16-31, and 0 as the whole month.
        const qint64 id = addRecord({ana, 0, month(1), modes, 0, 4809.10, 4809.10});
        tdb.exec("UPDATE dtr_payroll SET absents = 2, tardy_deduc = 100 WHERE dtr_payrollid = :r",
                 {{"r", id}});
        return id;
    }
    // Days of January for Ana, consumed by `record`.
    void addDays(qint64 record)
    {
        // Marks all 31 January days of Ana as consumed by the record, with dtr_data holding the
        // record's id.
        tdb.exec("INSERT INTO dtr_final(jo_employeeid, date_start, dayss, dtr_data) SELECT :w, "
                 "d::date, EXTRACT(day FROM d)::int, :r FROM generate_series(make_date(:y,1,1), "
                 "make_date(:y,1,31), interval '1 day') d",
                 {{"w", ana}, {"r", record}, {"y", year()}});
    }
    int daysWith(qint64 dtr_data) const
    {
        return scalar("SELECT count(*) FROM dtr_final WHERE dtr_data = :d", {{"d", dtr_data}})
            .toInt();
    }

    PayRecordCorrection correction{con};
    qint64 health = 0, ana = 0;
};

TEST_F(PayRecordCorrectionTest, OpensWithTheRecomputedGrossAndWithholding)
{
    const qint64 id = example();
    const auto view = correction.open(id);
    ASSERT_TRUE(view.found);
    // 6,000 − 2 × 545.45 − 100 = 4,809.10, with 10% withholding of 480.91.
    EXPECT_EQ(Money::format(view.opening.gross), QStringLiteral("4,809.10"));
    EXPECT_EQ(Money::format(view.opening.withholding), QStringLiteral("480.91"));
    EXPECT_EQ(view.fullname, QStringLiteral("SANTOS, ANA D."));

    // A reg_bir equal to the record's year removes the withholding.
    tdb.exec("UPDATE jo_emplyee SET reg_bir = :y", {{"y", year()}});
    EXPECT_EQ(correction.open(id).opening.withholding, 0) << "registered for the record's year";

    tdb.exec("UPDATE dtr_payroll SET payroll_status = 4");
    EXPECT_FALSE(correction.open(id).found) << "a record on a payroll is not corrected here";
}

TEST_F(PayRecordCorrectionTest, UpdateStoresTheBoxesWithANetThatFoots)
{
    const qint64 id = example();
    const auto view = correction.open(id);
    PayAmounts::Deductions d;
    d.pag_ibig = 10000;
    d.withholding = view.opening.withholding;
    PayRecordCorrection::Written written;
    // update reports success and fills written with the total and the net it stored.
    ASSERT_TRUE(correction.update(id, view.opening.gross, d, &written));
    EXPECT_EQ(Money::format(written.total), QStringLiteral("580.91"));
    EXPECT_EQ(Money::format(written.net), QStringLiteral("4,228.19"));
    const auto stored = correction.open(id);
    // Stored amounts come back in centavos: 580.91 and 4,228.19.
    EXPECT_EQ(stored.total_deduc, 58091);
    EXPECT_EQ(stored.net_pay, 422819);
    EXPECT_EQ(stored.stored.pag_ibig, 10000);
    EXPECT_EQ(PayAmounts::centavos(scalar("SELECT gross_pay FROM dtr_payroll")), 480910);

    tdb.exec("UPDATE dtr_payroll SET payroll_status = 4");
    // Once the record is on a payroll, update is refused.
    EXPECT_FALSE(correction.update(id, view.opening.gross, d));
}

TEST_F(PayRecordCorrectionTest, WithholdingDeductRegistersOrUnregistersTheWorker)
{
    // A zero withholding registers the worker for the current year, and a nonzero one clears
    // reg_bir to 0.
    correction.recordWithholding(ana, 0);
    EXPECT_EQ(scalar("SELECT reg_bir FROM jo_emplyee").toInt(), year());
    correction.recordWithholding(ana, 48091);
    EXPECT_EQ(scalar("SELECT reg_bir FROM jo_emplyee").toInt(), 0);
}

TEST_F(PayRecordCorrectionTest, UnlockReleasesTheDaysOfTheRecordsOwnPeriod)
{
    struct Case
    {
        int modes;
        int released;
        int firstDay, lastDay;
    };
    // January has 31 days, so the first half releases 15, the second 16, and the whole month all
    // 31.
    const Case cases[] = {{1, 15, 1, 15}, {2, 16, 16, 31}, {0, 31, 1, 31}};
    for (const Case &c : cases) {
        tdb.exec("DELETE FROM dtr_final");
        tdb.exec("DELETE FROM dtr_payroll");
        const qint64 id = example(c.modes);
        addDays(id);
        // Released days go back to dtr_data -1, and the record is reset to duplicate_id -1, a null
        // contract_ids and status 0.
        const auto result = correction.unlock(id);
        EXPECT_EQ(result.outcome, PayRecordCorrection::UnlockOutcome::Unlocked) << c.modes;
        EXPECT_EQ(result.releasedDays, c.released) << c.modes;
        EXPECT_EQ(scalar("SELECT min(dayss) FROM dtr_final WHERE dtr_data = -1").toInt(),
                  c.firstDay);
        EXPECT_EQ(scalar("SELECT max(dayss) FROM dtr_final WHERE dtr_data = -1").toInt(),
                  c.lastDay);
        EXPECT_EQ(daysWith(id), 31 - c.released) << "the other half keeps its record";
        EXPECT_EQ(scalar("SELECT duplicate_id FROM dtr_payroll").toLongLong(), -1);
        EXPECT_TRUE(scalar("SELECT contract_ids FROM dtr_payroll").isNull());
        EXPECT_EQ(scalar("SELECT payroll_status FROM dtr_payroll").toInt(), 0);
    }
}

TEST_F(PayRecordCorrectionTest, UnlockIsRefusedOnAPayrollOrBesideAPendingRecord)
{
    const qint64 first = example(1);
    addDays(first);
    // This pending second-half record is the row later removed by deleting duplicate_id -1. While
    // it exists, unlocking the first half is refused.
    addRecord({ana, 0, month(1), 2, 0, 6000, 6000, false}); // second half being computed
    EXPECT_EQ(correction.unlock(first).outcome, PayRecordCorrection::UnlockOutcome::Refused);
    tdb.exec("DELETE FROM dtr_payroll WHERE duplicate_id = -1");
    addPayroll(number(1), 0, month(1), 1, 0, {first});
    // A record on a payroll is refused too, and none of its 31 days is released.
    EXPECT_EQ(correction.unlock(first).outcome, PayRecordCorrection::UnlockOutcome::Refused);
    EXPECT_EQ(daysWith(first), 31) << "nothing released";
}

TEST_F(PayRecordCorrectionTest, ApprovalOnlyOfAnOpenPayrollWithMembers)
{
    const qint64 record = example();
    const qint64 open = addPayroll(number(1), 0, month(1), 1, 0, {record});
    const qint64 empty = addPayroll(number(2), 0, month(1), 1, 0);
    PayrollApproval approval(con);
    // An open payroll with one record approves once. A second call and an empty payroll are both
    // refused, and the empty one keeps status_pay 0.
    EXPECT_TRUE(approval.approve(open));
    EXPECT_FALSE(approval.approve(open)) << "already approved";
    EXPECT_FALSE(approval.approve(empty));
    EXPECT_EQ(
        scalar("SELECT status_pay FROM payroll_listid WHERE payroll_listids = :p", {{"p", empty}})
            .toInt(),
        0);
}

} // namespace
