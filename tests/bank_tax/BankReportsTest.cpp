/*
 * Tests the report documents that BankReports builds for a batch and the chooser form
 * TDBP_BatchlistForms. The fixture names signatory 9 and each office head, then makes one March
 * batch that batchOn fills with a payroll on a given office's charge.
 */
#include "BankFixture.h"
#include "QtPrinters.h"

#include "bank_tax/BankReports.h"
#include "bank_tax/TDBP_BatchlistForms.h"

#include <QLineEdit>
#include <QTableView>

namespace {

class BankReportsTest : public BankFixture
{
protected:
    void SetUp() override
    {
        BankFixture::SetUp();
        setEmployer("1234567890", "City Government of Brelos");
        tdb.exec("UPDATE signatories SET fullname = 'Maria Cruz' WHERE signatoriesid = 9");
        // Each office head's name is made from its office number, so a test can tell which charge
        // the document picked.
        tdb.exec("UPDATE office_charge SET fullname = 'Head ' || office_of");
        batch = addBatch(number(1), month(3));
    }
    // The new payroll is approved, dated March, charged to a new charge of that office, and placed
    // in the fixture's batch.
    qint64 batchOn(int office_of)
    {
        const qint64 p =
            addPayroll(QStringLiteral("payroll-%1").arg(office_of), 3, addCharge(office_of), 1);
        putInBatch(batch, p);
        return p;
    }

    qint64 batch = 0;
};

TEST_F(BankReportsTest, MayorsBlockUnlessTheLastRowIsChargedToTheMayorsOffice)
{
    struct Case
    {
        int office_of;
        bool showMayor;
    };
    for (const Case c : {Case{1, false}, Case{2, true}}) {
        // The list is emptied each round, so the batch holds only this round's payroll.
        tdb.exec("DELETE FROM dbp_bathlist");
        const qint64 p = batchOn(c.office_of);
        // Each 0.125 prints as 0.13. The document total is 13 + 13 = 26 centavos, the sum of the
        // printed amounts, not 25.
        addPay(p, addWorker("Santos", "Ana", "1111111111"), 0.125); // 0.13 once rounded
        addPay(p, addWorker("Zamora", "Zed", "2222222222"), 0.125);
        const auto d = BankReports::dbpDocument(con, number(1));
        EXPECT_EQ(d.showMayor, c.showMayor) << c.office_of;
        EXPECT_EQ(d.chargeHead.fullname, QStringLiteral("Head %1").arg(c.office_of));
        EXPECT_EQ(d.mayor, "MARIA CRUZ");
        EXPECT_EQ(d.employerName, "CITY GOVERNMENT OF BRELOS");
        EXPECT_EQ(d.totalCentavos, 26); // the sum of the amounts printed
        // Two lines fit on a single page.
        EXPECT_EQ(BankReports::dbpLayout(d).pageCount(), 1);
    }
}

TEST_F(BankReportsTest, TreasuryListIsTitledWithTheBatchMonth)
{
    const qint64 p = batchOn(2);
    // Ben has no account, so he is the only treasury row, at 70000 centavos.
    addPay(p, addWorker("Cruz", "Ben", ""), 700);
    addPay(p, addWorker("Santos", "Ana", "1111111111"), 5);
    const auto d = BankReports::treasuryDocument(con, number(1));
    EXPECT_EQ(d.title,
              "PAYROLL REPORT FOR " + QLocale(QLocale::English).standaloneMonthName(3).toUpper());
    ASSERT_EQ(d.rows.size(), 1u);
    EXPECT_EQ(d.totalCentavos, 70000);
}

TEST_F(BankReportsTest, BatchChooserSwitchesToTheMemberSearchOnEnterAndBack)
{
    const qint64 p = batchOn(2);
    addPay(p, addWorker("Santos", "Ana", "1111111111"), 5);
    TDBP_BatchlistForms chooser(con, month(3));
    ASSERT_EQ(chooser.grid()->model()->rowCount(), 1);
    // Searching switches the grid to member rows, where column 2 holds the name.
    chooser.searchBox()->setText("san");
    chooser.search();
    EXPECT_EQ(chooser.grid()->model()->index(0, 2).data().toString(), "SANTOS, ANA ");
    // An empty search switches back to the batch list, where column 2 is empty.
    chooser.searchBox()->clear();
    chooser.search();
    EXPECT_EQ(chooser.grid()->model()->index(0, 2).data().toString(), "");
    // choose takes the current row, so row 0 must be selected first.
    chooser.grid()->setCurrentIndex(chooser.grid()->model()->index(0, 0));
    chooser.choose();
    EXPECT_EQ(chooser.dbp_bathcont(), number(1));
}

} // namespace
