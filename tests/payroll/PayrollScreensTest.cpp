/*
 * Opens the payroll screens on the health contract, with a database underneath, and drives them as
 * a user would. It reads labels, grids and the messages collected in shown, and the test sets the
 * replies through answer. SetUp gives Ana and Ben one status-1, whole-month January record each.
 * The tests cover the screen registry, the named queries, the time book, the contract list,
 * approval, the correction window and release on print.
 */
#include "PayrollFixture.h"
#include "QtPrinters.h"
#include "db/QueryCatalogue.h"

#include "payroll/TApproved_payrollFrames.h"
#include "payroll/TApprovedpay_Forms.h"
#include "payroll/TJO_PayrollContractFrames.h"
#include "payroll/TJO_payrolltimebooks.h"
#include "payroll/TMore_ContractForms.h"
#include "payroll/Tpayroll_updateForms.h"
#include "report/ReportPreview.h"
#include "ui/ScreenRegistry.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QTableView>

namespace {

class PayrollScreens : public HealthContractFixture
{
protected:
    void SetUp() override
    {
        HealthContractFixture::SetUp();
        anaJan = addRecord({ana, contract, month(1), 0, 1});
        benJan = addRecord({ben, contract, month(1), 0, 1});
    }
    static int rows(QTableView *grid)
    {
        // QSqlQueryModel loads rows in batches, so fetching to the end makes rowCount the full
        // count.
        auto *model = qobject_cast<QSqlQueryModel *>(grid->model());
        while (model->canFetchMore())
            model->fetchMore();
        return model->rowCount();
    }
    QStringList texts() const
    {
        // Texts of every message shown so far, in order.
        QStringList out;
        for (const auto &s : shown)
            out.append(s.text);
        return out;
    }

    qint64 anaJan = 0, benJan = 0;
};

TEST_F(PayrollScreens, SixRibbonCommandsHaveTheirScreens)
{
    for (const char *frame : {"TJO_payrolltimebooks", "TJO_PayrollContractFrames",
                              "TApproved_payrollFrames", "Tpayroll_updateFrames"})
        EXPECT_TRUE(ScreenRegistry::hasFrame(QLatin1String(frame))) << frame;
    for (const char *dialog : {"TPayment_EmployeeForms", "TFinalEditPay_Forms"})
        EXPECT_TRUE(ScreenRegistry::hasDialog(QLatin1String(dialog))) << dialog;
}

TEST_F(PayrollScreens, NamedQueriesFitTheSchemaAndShowAmountsAsMoney)
{
    // Every catalogued query must prepare against the schema.
    EXPECT_NO_THROW(con.catalogue().prepareAll(con));
    tdb.exec("UPDATE dtr_payroll SET net_pay = 480.905, payroll_status = 0");
    // Both rows store 480.905, which is shown as 480.91.
    EXPECT_EQ(listed("Payroll_uplist", {{"value", "%"}}, "net_pay"),
              (QStringList{"480.91", "480.91"}));
    // Only Ana's row matches "Santos%", and date_pay shows as the month abbreviation and the year.
    EXPECT_EQ(listed("Payroll_uplist", {{"value", "Santos%"}}, "date_pay"),
              QStringList{QStringLiteral("Jan %1").arg(year())});
}

// A released contract reaches a payroll through the time book, which then shows its members
// and opens on its document.
TEST_F(PayrollScreens, TimeBookCreatesAPayrollAndAddsTheReleasedContract)
{
    TJO_payrolltimebooks frame(con);
    frame.chooseCharge(QStringLiteral("General Fund"));
    // Only January has released records under this charge.
    EXPECT_EQ(frame.monthList()->count(), 1);
    frame.chooseMonth(QStringLiteral("January"));
    // One released contract waits in January.
    EXPECT_EQ(frame.countLabel()->text(), QStringLiteral("1"));
    EXPECT_TRUE(frame.createButton()->isEnabled());
    frame.create();
    EXPECT_EQ(frame.numberLabel()->text(), number(1));
    frame.addContract(contract);
    EXPECT_TRUE(shown.isEmpty()) << texts().join(", ").toStdString();
    // Adding brings in both members and leaves no released contract, and the payroll list holds
    // the one new payroll.
    EXPECT_EQ(rows(frame.memberGrid()), 2);
    EXPECT_EQ(frame.countLabel()->text(), QStringLiteral("0"));
    EXPECT_EQ(rows(frame.payrollGrid()), 1);

    // Another month on the same payroll: refused, nothing written.
    addRecord({ana, contract, month(2), 0, 1});
    frame.chooseMonth(QStringLiteral("February"));
    tdb.exec("UPDATE dtr_payroll SET payroll_status = 1 WHERE date_pay = :d", {{"d", month(2)}});
    frame.chooseType();
    const qint64 id = scalar("SELECT payroll_listids FROM payroll_listid").toLongLong();
    // The reopened payroll is January's while February is chosen, so the add below is refused.
    frame.openPayroll(id, number(1));
    frame.addContract(contract);
    EXPECT_EQ(texts(), QStringList{"Different month please check!"});
    EXPECT_EQ(shown.value(0).icon, QMessageBox::Warning);
    EXPECT_TRUE(shown.value(0).caption.isEmpty());

    addRecord({ben, contract, month(2), 0, 2}); // released for cash
    frame.typeList()->setCurrentText(QStringLiteral("No DBP"));
    shown.clear();
    frame.chooseType();
    frame.openPicker();
    EXPECT_EQ(texts(), QStringList{"Unable to merge!"}) << "a DBP payroll takes no cash records";
}

// A payroll of two contracts opens on "MORE CONTRACTS"; each contract prints from the list.
TEST_F(PayrollScreens, APayrollOfTwoContractsOpensOnTheContractList)
{
    const qint64 other = addContract(QStringLiteral("%1-2").arg(year()), health);
    const qint64 carl = addWorker("Abad", "Carl", health);
    addLine(other, carl, health, charge);
    const qint64 carlJan = addRecord({carl, other, month(1), 0, 1});
    // Three records across two contracts on one payroll make opening it show the contract list.
    const qint64 payroll = addPayroll(number(1), charge, month(1), 1, 0, {anaJan, benJan, carlJan});
    TJO_payrolltimebooks frame(con);
    frame.openPayroll(payroll, number(1));
    auto *list = frame.findChild<TMore_ContractForms *>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(rows(list->grid()), 2);
    // The first row of the list is the first contract, labeled by Ben.
    EXPECT_EQ(list->grid()->model()->index(0, 1).data().toString(),
              QStringLiteral("REYES, BEN D. ET AL."));
    EXPECT_EQ(frame.numberLabel()->text(), number(1));
    EXPECT_EQ(rows(frame.memberGrid()), 3);
    frame.showContract(other); // the viewer takes Carl's contract alone
    list->close();
    // Each companion document previews on one page.
    for (const char *document : {"Summary of Payroll", "Obligation Request", "DBP Account list"}) {
        frame.chooseDocument(QLatin1String(document));
        ASSERT_NE(frame.preview()->report(), nullptr) << document;
        EXPECT_EQ(frame.preview()->report()->pageCount(), 1) << document;
    }
}

TEST_F(PayrollScreens, ApprovalAsksWithACapitalAAndLeavesTheList)
{
    const qint64 payroll = addPayroll(number(1), charge, month(1), 1, 0, {anaJan, benJan});
    TApproved_payrollFrames frame(con);
    frame.chooseMonth(QStringLiteral("January"));
    ASSERT_EQ(rows(frame.grid()), 1);
    // A No reply leaves status_pay at 0. A Yes reply sets it to 1, and both approvals ask first,
    // so two messages are recorded.
    answer = QMessageBox::No;
    TApprovedpay_Forms form(con, {{"payroll_listids", payroll}});
    form.approve();
    EXPECT_EQ(scalar("SELECT status_pay FROM payroll_listid").toInt(), 0);
    answer = QMessageBox::Yes;
    form.approve();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown.at(1).text, QStringLiteral("Are you sure you want to Approve?"));
    EXPECT_EQ(shown.at(1).icon, QMessageBox::Question);
    EXPECT_EQ(scalar("SELECT status_pay FROM payroll_listid").toInt(), 1);
    // An approved payroll drops out of the approval list.
    frame.chooseMonth(QStringLiteral("January"));
    EXPECT_EQ(rows(frame.grid()), 0);
}

TEST_F(PayrollScreens, CorrectionWindowDeductsUpdatesAndUnlocks)
{
    // These are the same figures as the command-line correction. Gross 4809.10 gives a default
    // withholding of 480.91, and Pag-IBIG 100 makes the total 580.91 and the net 4228.19.
    tdb.exec("UPDATE dtr_payroll SET modes = 1, absents = 2, tardy_deduc = 100, gross_pay = "
             "4809.10, net_pay = 4809.10, total_deduc = 0 WHERE dtr_payrollid = :r",
             {{"r", anaJan}});
    Tpayroll_updateForms form(con, anaJan);
    ASSERT_TRUE(form.isLoaded());
    EXPECT_EQ(form.grossBox()->text(), QStringLiteral("4809.10"));
    EXPECT_EQ(form.box(Tpayroll_updateForms::Withholding)->text(), QStringLiteral("480.91"));
    form.box(Tpayroll_updateForms::PagIbig)->setText(QStringLiteral("100"));
    form.deduct(Tpayroll_updateForms::PagIbig);
    EXPECT_EQ(form.totalBox()->text(), QStringLiteral("580.91"));
    EXPECT_EQ(form.netBox()->text(), QStringLiteral("4228.19"));
    form.update();
    EXPECT_EQ(texts(), QStringList{"Are you sure you want to update?"});
    EXPECT_DOUBLE_EQ(
        scalar("SELECT net_pay FROM dtr_payroll WHERE dtr_payrollid = :r", {{"r", anaJan}})
            .toDouble(),
        4228.19);
    // Unlocking sets duplicate_id back to -1, the pending mark.
    form.unlock();
    EXPECT_EQ(shown.last().text, QStringLiteral("Are you sure you want to unlock?"));
    EXPECT_EQ(
        scalar("SELECT duplicate_id FROM dtr_payroll WHERE dtr_payrollid = :r", {{"r", anaJan}})
            .toLongLong(),
        -1);
}

// Only a completed print (or a saved PDF) releases the rows of the document shown.
TEST_F(PayrollScreens, PayrollByContractReleasesOnlyAfterAPrint)
{
    // All rows start at 0, so any release shows as a change.
    tdb.exec("UPDATE dtr_payroll SET payroll_status = 0");
    TJO_PayrollContractFrames frame(con);
    frame.setContract(contract, QStringLiteral("%1-1").arg(year()), month(1));
    frame.chooseType(QStringLiteral("DBP Account"));
    EXPECT_EQ(statusOf(anaJan), 0) << "showing releases nothing";
    // Ben has an account here, so the DBP document lists him too. Moved to 4 after showing, he
    // stays at 4 when the print releases.
    tdb.exec("UPDATE dtr_payroll SET payroll_status = 4 WHERE dtr_payrollid = :r", {{"r", benJan}});
    emit frame.preview()->printed();
    EXPECT_EQ(statusOf(anaJan), 1);
    EXPECT_EQ(statusOf(benJan), 4) << "a row that reached a payroll meanwhile";
    frame.chooseType(QStringLiteral("No DBP Account"));
    // Both workers have accounts, so the No DBP document lists neither and saving it changes
    // nothing.
    emit frame.preview()->saved(QStringLiteral("x.pdf"));
    EXPECT_EQ(statusOf(anaJan), 1) << "Ana has an account: not on the No DBP document";
}

} // namespace
