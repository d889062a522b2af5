/*
 * Checks PayrollByContract and PayrollRows on the health contract. It covers which finished
 * records the DBP and cash documents list, how release moves their status, a document's period
 * letter, and the office slot and contract lookups. SetUp clears Ben's account number, so Ana
 * falls on the DBP side and Ben on the cash side.
 */
#include "PayrollFixture.h"
#include "QtPrinters.h"

#include "payroll/PayrollByContract.h"

namespace {

class PayrollByContractTest : public HealthContractFixture
{
protected:
    void SetUp() override
    {
        HealthContractFixture::SetUp();
        // Ben has no bank account: he is paid in cash.
        tdb.exec("UPDATE jo_emplyee SET account_number = NULL WHERE jo_employeeid = :w",
                 {{"w", ben}});
    }
    // Keeps the rows' order, so list comparisons also check ordering.
    QList<qint64> ids(const QList<PayrollRow> &rows) const
    {
        QList<qint64> out;
        for (const PayrollRow &r : rows)
            out.append(r.dtr_payrollid);
        return out;
    }

    PayrollByContract byContract{con};
};

TEST_F(PayrollByContractTest, DbpAndNoDbpListTheirOwnWorkersAndReleaseWhatWasShown)
{
    const qint64 anaJan = addRecord({ana, contract, month(1), 1, 0});
    const qint64 benJan = addRecord({ben, contract, month(1), 1, 0});
    const qint64 anaSecond = addRecord({ana, contract, month(1), 2, 4}); // already on a payroll
    addRecord({ana, contract, month(1), 2, 0, 6000, 6000, false});       // pending: never shown

    // Ana's second record is at status 4 and the last one is pending, so each side lists exactly
    // one row.
    const auto dbp = PayrollRows::ofContract(con, contract, month(1), true);
    EXPECT_EQ(ids(dbp), QList<qint64>{anaJan});
    const auto cash = PayrollRows::ofContract(con, contract, month(1), false);
    EXPECT_EQ(ids(cash), QList<qint64>{benJan});

    // The row reached a payroll between showing and printing.
    tdb.exec("UPDATE dtr_payroll SET payroll_status = 4 WHERE dtr_payrollid = :r", {{"r", anaJan}});
    // Both anaJan and anaSecond are at 4 and stay there. Release skips rows already on a payroll,
    // so the count of changed rows is 0.
    EXPECT_EQ(byContract.release(ids(dbp) << anaSecond, true), 0);
    EXPECT_EQ(statusOf(anaJan), 4);
    // A cash release sets status 2 and a DBP release sets status 1. The return value is the number
    // of rows changed.
    EXPECT_EQ(byContract.release(ids(cash), false), 1);
    EXPECT_EQ(statusOf(benJan), 2);
    EXPECT_EQ(byContract.release(ids(cash), true), 1) << "the last print decides";
    EXPECT_EQ(statusOf(benJan), 1);
    // An empty list changes nothing.
    EXPECT_EQ(byContract.release({}, true), 0);
}

TEST_F(PayrollByContractTest, PeriodCountsWhatTheDocumentListsAndNothingElse)
{
    EXPECT_TRUE(byContract.periodCode(contract, month(1), true).isNull()) << "no rows";
    addRecord({ana, contract, month(1), 1, 1}); // released already: still listed
    EXPECT_EQ(byContract.periodCode(contract, month(1), true), QLatin1Char('F'));
    // This modes-2 row is at status 4 and is not listed, so the letter stays 'F' from the modes-1
    // row.
    addRecord({ana, contract, month(1), 2, 4});
    EXPECT_EQ(byContract.periodCode(contract, month(1), true), QLatin1Char('F'));
    addRecord({ben, contract, month(1), 2, 2});
    // Ben's listed modes-2 cash row gives 'S'.
    EXPECT_EQ(byContract.periodCode(contract, month(1), false), QLatin1Char('S'));
    EXPECT_TRUE(byContract.periodCode(contract, month(2), false).isNull());
}

TEST_F(PayrollByContractTest, OfficeSlotTakesTheShortNamePastThirtyThreeCharacters)
{
    const QString name33 = QStringLiteral("City Environment and Natural Res.");
    const QString name34 = name33 + QLatin1Char('X');
    ASSERT_EQ(name33.size(), 33);
    EXPECT_EQ(officeSlot(name33, "CENRO"), name33);
    // The 33-character limit is measured on the trimmed name. The padded name is kept whole,
    // spaces included, while 34 characters switch to the short name.
    EXPECT_EQ(officeSlot(QStringLiteral("  ") + name33 + QStringLiteral("  "), "CENRO"),
              QStringLiteral("  ") + name33 + QStringLiteral("  "));
    EXPECT_EQ(officeSlot(name34, "CENRO"), QStringLiteral("CENRO"));
    EXPECT_EQ(byContract.office(contract).slot, QStringLiteral("City Health Office"));
    EXPECT_EQ(byContract.contractId(QStringLiteral("%1-1").arg(year())), contract);
    // A "%" control number finds no contract and gives 0.
    EXPECT_EQ(byContract.contractId(QStringLiteral("%")), 0);
}

} // namespace
