/*
 * Drives the contract screens the way a user would: choosing from combo boxes, selecting grid
 * rows, clicking buttons and emitting the signals a pick would send. Each test then checks labels,
 * grid row counts, recorded message boxes and the tables. SetUp creates one office with two
 * workers deployed on one order for year(), both charged to "General Fund"; only `ana` has an
 * account number. The helpers find rows by a key column, so the tests do not depend on how the
 * grids sort. The last test uses no database and checks that link buttons follow the application
 * palette.
 */
#include "ContractFixture.h"
#include "QtPrinters.h"
#include "db/QueryCatalogue.h"

#include "contracts/ContractWidgets.h"
#include "contracts/TContract_ServicesFrames.h"
#include "contracts/TViewContract_ServicesFrames.h"
#include "contracts/Tcontact_hintFrames.h"
#include "ui/OfficePicker.h"
#include "ui/ScreenRegistry.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

namespace {

class ContractScreens : public ContractFixture
{
protected:
    void SetUp() override
    {
        ContractFixture::SetUp();
        health = addOffice("City Health Office", "CHO");
        charge = addCharge("General Fund");
        ana = addWorker("Santos", "Ana", health, 0, "0011-2233");
        ben = addWorker("Reyes", "Ben", health);
        order = addOrder(QStringLiteral("Jan-%1-1").arg(year()), health);
        // anaLine and benLine hold deployment_orders keys, the rows that contract lines are made
        // from.
        anaLine = addDeployment(order, ana, day(1, 1), day(6, 30), charge);
        benLine = addDeployment(order, ben, day(1, 1), day(6, 30), charge);
    }

    // Returns the first row whose named column holds the key, or -1 if none does; the grid's model
    // must be a QSqlQueryModel for the column lookup to work.
    static int rowOf(QTableView *grid, const char *column, qint64 value)
    {
        auto *model = qobject_cast<QSqlQueryModel *>(grid->model());
        const int c = model->record().indexOf(QLatin1String(column));
        for (int row = 0; row < model->rowCount(); ++row) {
            if (model->index(row, c).data().toLongLong() == value)
                return row;
        }
        return -1;
    }
    static bool select(QTableView *grid, const char *column, qint64 value)
    {
        const int row = rowOf(grid, column, value);
        if (row < 0)
            return false;
        // Making column 0 of the row current is enough; the buttons the tests click next act on
        // the current row.
        grid->setCurrentIndex(grid->model()->index(row, 0));
        return true;
    }
    // A failed ASSERT inside this helper returns only from the helper, so the calling test carries
    // on. The charge is picked by emitting textActivated, as a user's choice in the list would.
    void openOrder(TContract_ServicesFrames &frame)
    {
        frame.officeList()->setCurrentText("City Health Office");
        ASSERT_TRUE(select(frame.orderGrid(), "deploymentid", order));
        frame.chooseOrder(frame.orderGrid()->currentIndex());
        emit frame.fundingList()->textActivated("General Fund");
    }
    // Batch numbers are the year, a dash and a running count; for example, number(1) gives
    // "<year>-1".
    QString number(int n) const { return QStringLiteral("%1-%2").arg(year()).arg(n); }

    qint64 health = 0, charge = 0, ana = 0, ben = 0, order = 0, anaLine = 0, benLine = 0;
};

TEST_F(ContractScreens, NewContractsNumbersTheBatchLocksTheChoosersAndKeepsItsLastLine)
{
    // A search another screen left behind would hide candidates.
    con.catalogue().query("Contract_depEmplist").setParam("value", "Zzz%");
    TContract_ServicesFrames frame(con);
    openOrder(frame);
    EXPECT_EQ(frame.deploymentLabel()->text(), QStringLiteral("Jan-%1-1").arg(year()));
    // The frame must clear that leftover search, so both workers show.
    ASSERT_EQ(frame.candidateGrid()->model()->rowCount(), 2);

    ASSERT_TRUE(select(frame.candidateGrid(), "jo_employeeid", ana));
    // The first added line creates batch number(1) and locks the office and charge lists, and the
    // added worker leaves the candidate grid.
    frame.addButton()->click();
    EXPECT_EQ(frame.numberLabel()->text(), number(1));
    EXPECT_FALSE(frame.officeList()->isEnabled());
    EXPECT_FALSE(frame.fundingList()->isEnabled());
    EXPECT_EQ(frame.candidateGrid()->model()->rowCount(), 1);
    EXPECT_EQ(frame.lineGrid()->model()->rowCount(), 1);

    ASSERT_TRUE(select(frame.lineGrid(), "jo_employeeid", ana));
    // Removing a batch's only line is refused with a warning box, which the fixture records in
    // `shown`, and the line stays.
    frame.removeButton()->click();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.first().text, QStringLiteral("Unable to Delete!"));
    EXPECT_EQ(shown.first().icon, QMessageBox::Warning);

    ASSERT_TRUE(select(frame.candidateGrid(), "jo_employeeid", ben));
    frame.addButton()->click();
    EXPECT_EQ(frame.lineGrid()->model()->rowCount(), 2);
    // The second worker goes into the same batch; no new contract_servids row is created.
    EXPECT_EQ(scalar("SELECT count(*) FROM contract_servids").toInt(), 1);
    ASSERT_TRUE(select(frame.lineGrid(), "jo_employeeid", ana));
    frame.removeButton()->click();
    EXPECT_EQ(frame.lineGrid()->model()->rowCount(), 1);
    EXPECT_EQ(frame.candidateGrid()->model()->rowCount(), 1) << "Ana is a candidate again";
}

TEST_F(ContractScreens, ChargeListResetsItsFlagsAndRowsWithAnAccountAreMoneyGreen)
{
    addCharge("Special Fund");
    TContract_ServicesFrames frame(con);
    openOrder(frame);
    frame.changeButton()->click();
    // Change sets onchange_event to 1. The next reload lists every charge and clears the flag, and
    // the reload after that lists only the order's own charge.
    EXPECT_EQ(frame.fundingFlags().onchange_event, 1);
    frame.reloadCharges();
    EXPECT_EQ(frame.fundingList()->count(), 2);
    EXPECT_EQ(frame.fundingFlags().onchange_event, 0);
    frame.reloadCharges();
    EXPECT_EQ(frame.fundingList()->count(), 1) << "only the order's own charge";

    QTableView *grid = frame.candidateGrid();
    // hasAccount reads the row's account number: `ana` was given one in SetUp, `ben` was not.
    EXPECT_TRUE(ContractRowDelegate::hasAccount(
        grid->model()->index(rowOf(grid, "jo_employeeid", ana), 0)));
    EXPECT_FALSE(ContractRowDelegate::hasAccount(
        grid->model()->index(rowOf(grid, "jo_employeeid", ben), 0)));
}

TEST_F(ContractScreens, NamesAndChargesAreMatchedLiterally)
{
    const qint64 twenty = addCharge("20% Development Fund");
    addCharge("2025 Development Fund");
    TContract_ServicesFrames frame(con);
    openOrder(frame);
    // Choosing by name compares the exact text. As a LIKE pattern, "20_5" would match "2025
    // Development Fund", but the test expects fundId 0.
    emit frame.fundingList()->textActivated("20% Development Fund");
    EXPECT_EQ(frame.fundId(), twenty);
    emit frame.fundingList()->textActivated("20_5 Development Fund");
    EXPECT_EQ(frame.fundId(), 0) << "no charge has that name";

    // "Search Employee": last or first name starting with the text; "%" is a letter.
    frame.searchBox()->setText("re");
    EXPECT_EQ(frame.candidateGrid()->model()->rowCount(), 1);
    frame.searchBox()->setText("%");
    EXPECT_EQ(frame.candidateGrid()->model()->rowCount(), 0);
    frame.searchBox()->clear();
    EXPECT_EQ(frame.candidateGrid()->model()->rowCount(), 2);
}

TEST_F(ContractScreens, HintShowsNameAndChargeBesideTheMouse)
{
    // With no charge on the deployment, the hint shows its quoted not-found text.
    tdb.exec("UPDATE deployment_orders SET fundingid = NULL WHERE deployment_ordersid = :l",
             {{"l", benLine}});
    TContract_ServicesFrames frame(con);
    openOrder(frame);
    QTableView *grid = frame.candidateGrid();
    const QPoint mouse(300, 200);
    frame.hoverCandidate(grid->model()->index(rowOf(grid, "jo_employeeid", ben), 0), mouse);
    // Candidates give a middle initial for any middle name that is not NULL, empty ones too.
    EXPECT_EQ(frame.hint()->nameLabel()->text(), QStringLiteral("REYES, BEN . "));
    EXPECT_EQ(frame.hint()->chargeLabel()->text(), QStringLiteral("\"Funding Source not Found\""));
    // The hint is placed 16 right and 4 down from the mouse position passed in.
    EXPECT_EQ(frame.hint()->pos(), mouse + QPoint(16, 4));
    EXPECT_TRUE(frame.hint()->isVisible());
}

TEST_F(ContractScreens, ViewContractsMayEmptyABatchWhichThenLeavesTheList)
{
    const qint64 batch = addBatch(number(1), health);
    addLine(batch, ana, health, day(1, 1), day(6, 30), 9000, charge, anaLine);
    TViewContract_ServicesFrames frame(con);
    frame.officeList()->setCurrentText("City Health Office");
    ASSERT_EQ(frame.batchGrid()->model()->rowCount(), 1);
    frame.batchGrid()->setCurrentIndex(frame.batchGrid()->model()->index(0, 0));
    // Loading a batch fills in its number, its charge and the recommender link text.
    frame.loadBatch(frame.batchGrid()->currentIndex());
    EXPECT_EQ(frame.numberLabel()->text(), number(1));
    EXPECT_EQ(frame.fundingList()->currentText(), QStringLiteral("General Fund"));
    EXPECT_EQ(frame.recommendButton()->text(), QStringLiteral("Recommending Approval"));
    ASSERT_EQ(frame.lineGrid()->model()->rowCount(), 1);
    frame.lineGrid()->setCurrentIndex(frame.lineGrid()->model()->index(0, 0));
    // Unlike the new-contracts screen, this one removes the only line without a message, and the
    // emptied batch then drops out of the batch list.
    frame.removeButton()->click();
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_EQ(frame.lineGrid()->model()->rowCount(), 0);
    EXPECT_EQ(frame.batchGrid()->model()->rowCount(), 0);
}

// What the stand-in order picker below was opened with.
QVariantMap g_pickerArgs;

// The order picker gets the frame's office and hands back the order chosen; the frame then
// shows that order's number and loads its workers into its own list.
TEST_F(ContractScreens, ViewContractsLoadTheWorkersOfTheOrderThePickerHandsBack)
{
    // Registers a dialog under the picker's name. It records its args, then on the next pass of
    // the event loop stores the order key as its choice and accepts, so no user input is needed.
    ScreenRegistry::addDialog(QStringLiteral("TSearch_DeployForms"),
                              [chosen = order](const QVariantMap &args) {
                                  g_pickerArgs = args;
                                  auto *dialog = new QDialog;
                                  QTimer::singleShot(0, dialog, [dialog, chosen] {
                                      ScreenRegistry::setChosen(dialog, {{"deploymentid", chosen}});
                                      dialog->accept();
                                  });
                                  return dialog;
                              });
    TViewContract_ServicesFrames frame(con);
    frame.officeList()->setCurrentText("City Health Office");
    // The search button opens the registered dialog, passing officeid from the office list.
    frame.searchButton()->click();
    EXPECT_EQ(g_pickerArgs.value("officeid").toLongLong(), health);
    EXPECT_EQ(frame.deploymentLabel()->text(), QStringLiteral("Jan-%1-1").arg(year()));
    EXPECT_NE(rowOf(frame.candidateGrid(), "jo_employeeid", ana), -1);
    EXPECT_NE(rowOf(frame.candidateGrid(), "jo_employeeid", ben), -1);
}

TEST_F(ContractScreens, ViewContractsChangeTogglesThenRewritesTheBatchsCharge)
{
    const qint64 special = addCharge("Special Fund");
    const qint64 batch = addBatch(number(1), health);
    addLine(batch, ana, health, day(1, 1), day(6, 30), 9000, charge, anaLine);
    TViewContract_ServicesFrames frame(con);
    frame.officeList()->setCurrentText("City Health Office");
    frame.batchGrid()->setCurrentIndex(frame.batchGrid()->model()->index(0, 0));
    frame.loadBatch(frame.batchGrid()->currentIndex());
    EXPECT_FALSE(frame.fundingList()->isEnabled());
    // The first press only unlocks the charge list; the second writes the chosen charge to every
    // line of the batch and locks the list again.
    frame.changeButton()->click();
    EXPECT_TRUE(frame.fundingList()->isEnabled());
    EXPECT_EQ(scalar("SELECT fundingid FROM contract_services").toLongLong(), charge)
        << "nothing written on the first press";
    emit frame.fundingList()->textActivated("Special Fund");
    frame.changeButton()->click();
    EXPECT_FALSE(frame.fundingList()->isEnabled());
    EXPECT_EQ(scalar("SELECT fundingid FROM contract_services").toLongLong(), special);
}

TEST_F(ContractScreens, ContractScreensAreRegisteredForTheRibbonAndTheHistory)
{
    // Each name must be registered in ScreenRegistry, so the ribbon and the history can open it.
    for (const char *frame : {"TContract_ServicesFrames", "TViewContract_ServicesFrames",
                              "TJO_DescriptionFrames", "TJO_withChargingFrames"})
        EXPECT_TRUE(ScreenRegistry::hasFrame(QLatin1String(frame))) << frame;
    for (const char *dialog : {"TContract_byEmpForms", "Trate_contForms", "TContract_descripForms",
                               "TJO_DescriptionForms", "TRecomm_approvedForms"})
        EXPECT_TRUE(ScreenRegistry::hasDialog(QLatin1String(dialog))) << dialog;
}

} // namespace

TEST(ContractLink, FollowsTheLinkColourOfEachNewSkin)
{
    // The palette is saved here and restored at the end, so later tests see the original; a failed
    // EXPECT does not stop the loop before the restore.
    const QPalette before = QApplication::palette();
    QWidget host;
    QPushButton *link = ContractWidgets::linkButton(QStringLiteral("Recommending Approval"), &host);
    host.show();
    for (const QColor colour : {QColor(Qt::red), QColor(Qt::darkGreen)}) {
        QPalette skin = before;
        skin.setColor(QPalette::Link, colour);
        QApplication::setPalette(skin);
        // processEvents delivers the palette change to the button before ensurePolished and the
        // colour read.
        QCoreApplication::processEvents();
        link->ensurePolished();
        // The link's button text is expected to take on each new Link colour.
        EXPECT_EQ(link->palette().color(QPalette::ButtonText), colour)
            << colour.name().toStdString();
    }
    QApplication::setPalette(before);
}
