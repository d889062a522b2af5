/*
 * Drives the order-entry frame TJODeployment_Frames and the DeploymentOrders service against a
 * real database. DeploymentFrame seeds two offices and four workers. Tests then choose an office
 * and a period, which fills the candidate grid from a named query, and adding a selected candidate
 * creates or reuses an order header and writes a line. Other tests call DeploymentOrders::add
 * directly to check number allocation: taken numbers are skipped, a second connection waits for
 * the first one's open transaction, and the header and first line commit together. The rest cover
 * the date filter, reopening, extending, changing and removing lines, the dialogs opened through
 * ScreenRegistry, the order picker and a lost commit reply.
 */
#include "DeploymentFixture.h"
#include "FaultHooks.h"
#include "db/QueryCatalogue.h"

#include "deployment/TJODeployment_Frames.h"
#include "deployment/TSearch_DeployForms.h"
#include "ui/AppState.h"
#include "ui/DateBox.h"
#include "ui/OfficePicker.h"
#include "ui/ScreenRegistry.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QTableView>
#include <QThread>
#include <QTimer>
#include <atomic>

namespace {

class DeploymentFrame : public DeploymentFixture
{
protected:
    // Health has three workers and Engineering one, so a Health candidate list with nothing
    // excluded has three entries.
    void SetUp() override
    {
        DeploymentFixture::SetUp();
        health = addOffice("City Health Office", "CHO");
        engineering = addOffice("City Engineering Office", "CEO");
        ana = addWorker("Santos", "Ana", "Bautista", health);
        ben = addWorker("Reyes", "Ben", "", health);
        cora = addWorker("Cruz", "Cora", "Lim", health);
        dan = addWorker("Dizon", "Dan", "Mercado", engineering);
    }

    // The frame on an office with a period.
    void setUpFrame(TJODeployment_Frames &frame, const char *office, const QDate &from,
                    const QDate &to)
    {
        // The office is chosen by its visible text. The tests read the candidate grid right after
        // both dates are set, so they rely on the frame reloading when these values change.
        frame.officeList()->setCurrentText(QLatin1String(office));
        frame.dateFrom()->setValue(from);
        frame.dateTo()->setValue(to);
    }
    // Selects a candidate and presses the add button.
    void add(TJODeployment_Frames &frame, qint64 worker)
    {
        // ASSERT_TRUE inside a void helper returns only from the helper: the click is skipped but
        // the calling test carries on.
        ASSERT_TRUE(select(frame.candidateGrid(), "jo_employeeid", worker));
        frame.addButton()->click();
    }

    qint64 health = 0, engineering = 0;
    qint64 ana = 0, ben = 0, cora = 0, dan = 0;
};

TEST_F(DeploymentFrame, FirstAddCreatesTheHeaderWithTheNextNumberAndTheSecondReusesIt)
{
    // One order of this year elsewhere and one of last year: this year's next is 2.
    addLine(addHeader(QStringLiteral("Jan-2000-1"), engineering), dan, day(1, 2), day(6, 30));
    // Headers are counted by the year they were created, not by the text of their number.
    // Jan-2000-1 was created now and counts; Dec-1999-7 was created a year ago and does not. With
    // one header this year, the next number is -2.
    addHeader(QStringLiteral("Dec-1999-7"), engineering,
              QStringLiteral("now() - interval '1 year'"));
    const QString expected = numberPrefix() + QStringLiteral("-2");

    TJODeployment_Frames frame(con);
    // No order is open yet, so the print layout has zero pages.
    EXPECT_EQ(frame.printLayout().pageCount(), 0) << "no order to print yet";
    setUpFrame(frame, "City Health Office", day(3, 1), day(3, 31));
    // With search_mode "null", all three Health workers are offered with no date filter.
    EXPECT_EQ(frame.search_mode(), QStringLiteral("null")) << "the office never had an order";
    EXPECT_EQ(listed(frame.candidateGrid()).size(), 3);

    add(frame, ana);
    EXPECT_EQ(frame.numberLabel()->text(), expected);
    // Three headers: the two seeded ones plus the one this add created.
    EXPECT_EQ(scalar("SELECT count(*) FROM deployment_orderids").toInt(), 3);
    EXPECT_EQ(scalar("SELECT officeid FROM deployment_orderids WHERE deployment_order = :n",
                     {{"n", expected}})
                  .toLongLong(),
              health);
    // The line takes the frame's period, and its custom end is empty.
    EXPECT_EQ(period(ana), QStringLiteral("%1-03-01|%1-03-31|").arg(year()));
    EXPECT_TRUE(frame.doneButton()->isEnabled());
    EXPECT_FALSE(frame.officeList()->isEnabled());
    EXPECT_TRUE(frame.dateFrom()->isReadOnly());
    EXPECT_EQ(frame.search_mode(), QStringLiteral("not"));
    // Once the office has an order, the frame switches to the date-filtered list, so Ana, now
    // deployed for March, drops out.
    EXPECT_EQ(frame.candidateList().name(), QStringLiteral("OrderEmployeelistDate"));
    EXPECT_FALSE(listed(frame.candidateGrid()).contains(ana)) << "a deployed worker leaves";
    EXPECT_EQ(listed(frame.orderGrid()), QList<qint64>{ana});

    add(frame, ben);
    EXPECT_EQ(frame.numberLabel()->text(), expected);
    EXPECT_EQ(frame.check_dup(), QStringLiteral("yes"));
    EXPECT_EQ(scalar("SELECT count(*) FROM deployment_orderids").toInt(), 3) << "header reused";
    EXPECT_EQ(scalar("SELECT count(*) FROM deployment_orders o JOIN deployment_orderids h USING "
                     "(deploymentid) WHERE h.deployment_order = :n",
                     {{"n", expected}})
                  .toInt(),
              2);
    // The order grid is sorted by last name: Reyes comes before Santos.
    EXPECT_EQ(listed(frame.orderGrid()), (QList<qint64>{ben, ana})) << "by last name";

    // Done closes the order and returns the frame to a blank new order; the office is selectable
    // again and both dates are empty.
    frame.doneButton()->click();
    EXPECT_EQ(frame.numberLabel()->text(), QStringLiteral("#"));
    EXPECT_FALSE(frame.doneButton()->isEnabled());
    EXPECT_FALSE(frame.changeButton()->isEnabled());
    EXPECT_TRUE(frame.officeList()->isEnabled());
    EXPECT_TRUE(frame.dateFrom()->isEmpty());
    EXPECT_TRUE(frame.dateTo()->isEmpty());
    EXPECT_EQ(frame.status_all(), QStringLiteral("save"));
    EXPECT_EQ(frame.check_dup(), QStringLiteral("no"));
    EXPECT_EQ(listed(frame.orderGrid(), "deployment_ordersid").size(), 0);
    // The order just closed now appears in the office's list of previous orders.
    EXPECT_EQ(column(frame.previousGrid(), "deployment_order"), QStringList{expected});

    // The next order of the office gets the next number.
    frame.dateFrom()->setValue(day(4, 1));
    frame.dateTo()->setValue(day(4, 30));
    // This year now has two headers, Jan-2000-1 and the one just made, so Cora's new order takes
    // -3.
    add(frame, cora);
    EXPECT_EQ(frame.numberLabel()->text(), numberPrefix() + QStringLiteral("-3"));
}

TEST_F(DeploymentFrame, NewNumberPassesOverTakenNumbersAndNeverTakesOverAnotherOfficesOrder)
{
    // Number 2 of the year was deleted: the count gives 3, which is taken by another office.
    const qint64 first = addHeader(numberPrefix() + QStringLiteral("-1"), engineering);
    // -1 and -3 exist this year; counting gives 2 + 1 = 3, which is taken, so the allocation moves
    // on to -4.
    const qint64 third = addHeader(numberPrefix() + QStringLiteral("-3"), engineering);
    addLine(first, dan, day(1, 2), day(6, 30));

    DeploymentOrders orders(con);
    DeploymentOrders::AddRequest request;
    request.officeid = health;
    request.workerId = ana;
    request.dateFrom = day(3, 1);
    request.dateTo = day(3, 31);
    const DeploymentOrders::AddResult added = orders.add(request);
    EXPECT_EQ(added.number, numberPrefix() + QStringLiteral("-4"));
    EXPECT_TRUE(added.numberAllocated);
    // The header that holds -3 still belongs to Engineering and has gained no line.
    EXPECT_EQ(
        scalar("SELECT officeid FROM deployment_orderids WHERE deploymentid = :id", {{"id", third}})
            .toLongLong(),
        engineering);
    EXPECT_EQ(
        scalar("SELECT count(*) FROM deployment_orders WHERE deploymentid = :id", {{"id", third}})
            .toInt(),
        0);
}

TEST_F(DeploymentFrame, TwoWorkstationsAddingTheFirstWorkerOfNewOrdersGetTwoNumbers)
{
    DeploymentOrders::AddRequest first;
    first.officeid = health;
    first.workerId = ana;
    first.dateFrom = day(3, 1);
    first.dateTo = day(3, 31);
    DeploymentOrders::AddRequest second = first;
    second.officeid = engineering;
    second.workerId = dan;

    // This workstation allocates its number and keeps its transaction open ...
    Transaction held(con);
    const QString mine = DeploymentOrders(con).add(first).number;

    // ... while the other one adds the first worker of its own order.
    std::atomic_bool finished = false;
    QString theirs;
    QString failure;
    const SqlConfig config = tdb.config();
    // The other workstation opens its own connection inside the thread, because a Qt SQL
    // connection may only be used from the thread that created it. Any exception is kept in
    // failure instead of escaping the thread.
    QThread *other = QThread::create([&] {
        try {
            TDataCon otherCon(nullptr, QStringLiteral("second-workstation"));
            otherCon.open(config);
            theirs = DeploymentOrders(otherCon).add(second).number;
        } catch (const std::exception &e) {
            failure = QString::fromUtf8(e.what());
        }
        finished = true;
    });
    other->start();
    // After 700 ms the thread should still be blocked behind the held transaction; committing
    // releases it, and it then sees -1 taken and gets -2.
    QThread::msleep(700);
    EXPECT_FALSE(finished) << "the second allocation waits for the first transaction";
    held.commit();
    // Joins the thread, waiting at most 30 seconds, before deleting it.
    ASSERT_TRUE(other->wait(30000));
    delete other;

    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    EXPECT_EQ(mine, numberPrefix() + QStringLiteral("-1"));
    EXPECT_EQ(theirs, numberPrefix() + QStringLiteral("-2"));
    EXPECT_EQ(scalar("SELECT count(DISTINCT officeid) FROM deployment_orderids").toInt(), 2);
}

TEST_F(DeploymentFrame, HeaderAndFirstLineLandTogetherOrNotAtAll)
{
    DeploymentOrders::AddRequest request;
    request.officeid = health;
    request.workerId = ana;
    request.dateFrom = day(3, 1);
    request.dateTo = day(3, 31);
    // The line cannot be written: the header must not stay behind with a used number.
    tdb.exec(QStringLiteral("ALTER TABLE deployment_orders ADD CONSTRAINT no_ana CHECK "
                            "(jo_employeeid <> %1)")
                 .arg(ana));
    // The CHECK constraint makes the line insert fail. add throws DbError, and no header remains,
    // so the header insert was rolled back together with the line.
    EXPECT_THROW(DeploymentOrders(con).add(request), DbError);
    EXPECT_EQ(scalar("SELECT count(*) FROM deployment_orderids").toInt(), 0);
}

// Who is offered for 15 to 20 March: each worker has one line; a line's period ends on its
// custom end when there is one.
TEST_F(DeploymentFrame, DateFilterLeavesOutWorkersDeployedOnAnyDayOfThePeriod)
{
    struct Case
    {
        const char *name;
        QDate from, to, custom;
        bool offered;
    };
    const int y = year();
    const QDate none;
    // The period is 15 to 20 March and both ends count. Customlate ends on 16 March and Touching
    // starts on 20 March, so both overlap and are left out. Custom ends on 10 March and After
    // starts on 21 March, so both are offered.
    const std::vector<Case> cases = {
        {"Whole", day(3, 1), day(3, 31), none, false},
        {"Custom", day(3, 1), day(3, 31), day(3, 10), true},
        {"Customlate", day(3, 1), day(3, 31), day(3, 16), false},
        {"Before", day(3, 1), day(3, 14), none, true},
        {"Touching", day(3, 20), day(4, 30), none, false},
        {"After", day(3, 21), day(4, 30), none, true},
        {"Lastyear", QDate(y - 1, 3, 1), QDate(y - 1, 3, 31), none, true},
        {"Undeployed", none, none, none, true},
    };
    // All lines sit under one Health header while the workers are in Engineering: the list is
    // filtered by the worker's office, not by the order's office.
    const qint64 header = addHeader(QStringLiteral("Jan-2000-1"), health);
    std::map<qint64, const Case *> workers;
    for (const Case &c : cases) {
        const qint64 worker = addWorker(c.name, "Test", "", engineering);
        workers[worker] = &c;
        if (c.from.isValid())
            addLine(header, worker, c.from, c.to, c.custom);
    }

    NamedQuery &list = con.catalogue().query(QStringLiteral("OrderEmployeelistDate"));
    list.setParam(QStringLiteral("officeid"), engineering);
    // "%" matches any name; the dates are passed as ISO strings.
    list.setParam(QStringLiteral("value"), QStringLiteral("%"));
    list.setParam(QStringLiteral("date1"), day(3, 15).toString(Qt::ISODate));
    list.setParam(QStringLiteral("date2"), day(3, 20).toString(Qt::ISODate));
    list.refresh(con);
    const QList<qint64> offered = ids(list.model(), "jo_employeeid");
    for (const auto &[worker, c] : workers)
        EXPECT_EQ(offered.contains(worker), c->offered) << c->name;
}

TEST_F(DeploymentFrame, CustomEndFreesTheWorkerForTheRestOfThePeriod)
{
    const qint64 line =
        addLine(addHeader(QStringLiteral("Jan-2000-1"), health), ana, day(3, 1), day(3, 31));
    addLine(addHeader(QStringLiteral("Jan-2000-2"), health), cora, day(1, 2), day(1, 31));

    TJODeployment_Frames frame(con);
    setUpFrame(frame, "City Health Office", day(3, 15), day(3, 20));
    EXPECT_EQ(frame.search_mode(), QStringLiteral("not"));
    // Ana's line covers the whole period, so only Cruz and Reyes are offered, in last-name order.
    EXPECT_EQ(listed(frame.candidateGrid()), (QList<qint64>{cora, ben}));

    tdb.exec(QStringLiteral("UPDATE deployment_orders SET date_custom = :d WHERE "
                            "deployment_ordersid = :l"),
             {{"d", day(3, 10)}, {"l", line}});
    // Clearing the search text and changing the end date reload the list. Ana's line now ends on
    // 10 March, so she is free for 15 to 21 March.
    frame.searchBox()->setText(QString());
    frame.dateTo()->setValue(day(3, 21));
    EXPECT_EQ(listed(frame.candidateGrid()), (QList<qint64>{cora, ben, ana}));

    // "San" matches Santos only; the search matches the start of the name.
    frame.searchBox()->setText(QStringLiteral("San"));
    EXPECT_EQ(listed(frame.candidateGrid()), QList<qint64>{ana}) << "names beginning with";
}

TEST_F(DeploymentFrame, AnOfficeThatNeverHadAnOrderListsAllItsWorkers)
{
    // Ana is deployed by another office's order all year; Health itself never had an order.
    addLine(addHeader(QStringLiteral("Jan-2000-1"), engineering), ana, day(1, 1), day(12, 31));
    TJODeployment_Frames frame(con);
    frame.officeList()->choose(health);
    frame.dateFrom()->setValue(day(3, 1));
    frame.dateTo()->setValue(day(3, 31));
    // Health has no order of its own, so the unfiltered list is used and it offers Ana even though
    // another office's order deploys her all year.
    EXPECT_EQ(frame.search_mode(), QStringLiteral("null"));
    EXPECT_EQ(frame.candidateList().name(), QStringLiteral("OrderEmployeelist"));
    EXPECT_EQ(listed(frame.candidateGrid()), (QList<qint64>{cora, ben, ana}));
}

TEST_F(DeploymentFrame, DateToNotLaterThanDateFromIsEmptied)
{
    TJODeployment_Frames frame(con);
    frame.officeList()->setCurrentText(QStringLiteral("City Health Office"));
    frame.dateFrom()->setValue(day(3, 15));
    // Both an end date equal to the start and one before it are cleared.
    for (const QDate &to : {day(3, 15), day(3, 10)}) {
        frame.dateTo()->setValue(to);
        EXPECT_TRUE(frame.dateTo()->isEmpty()) << to.toString().toStdString();
    }
    frame.dateTo()->setValue(day(3, 16));
    EXPECT_EQ(frame.dateTo()->value(), day(3, 16));

    // Without both dates nothing is added.
    frame.dateTo()->clear();
    ASSERT_TRUE(select(frame.candidateGrid(), "jo_employeeid", ana));
    frame.addButton()->click();
    EXPECT_EQ(scalar("SELECT count(*) FROM deployment_orders").toInt(), 0);
    // With one date missing, the click writes nothing and no number is allocated.
    EXPECT_EQ(frame.numberLabel()->text(), QStringLiteral("#"));
}

TEST_F(DeploymentFrame, OpeningAnEarlierOrderExtendsItUnderItsNumber)
{
    const qint64 header = addHeader(QStringLiteral("Feb-2000-4"), health);
    addLine(header, ana, day(2, 1), day(7, 31));
    TJODeployment_Frames frame(con);
    frame.officeList()->setCurrentText(QStringLiteral("City Health Office"));
    ASSERT_TRUE(select(frame.previousGrid(), "deploymentid", header));
    // A double-click opens the order in edit mode and takes its number, key and period from the
    // order's lines.
    frame.previousGrid()->doubleClicked(frame.previousGrid()->currentIndex());

    EXPECT_EQ(frame.status_all(), QStringLiteral("edit"));
    EXPECT_EQ(frame.numberLabel()->text(), QStringLiteral("Feb-2000-4"));
    EXPECT_EQ(frame.deploymentid(), QString::number(header));
    EXPECT_EQ(frame.dateFrom()->value(), day(2, 1));
    EXPECT_EQ(frame.dateTo()->value(), day(7, 31));
    EXPECT_TRUE(frame.changeButton()->isEnabled());
    EXPECT_TRUE(frame.doneButton()->isEnabled());
    EXPECT_FALSE(frame.officeList()->isEnabled());
    EXPECT_EQ(listed(frame.orderGrid()), QList<qint64>{ana});

    // Ben joins the opened order with its period of 1 February to 31 July; no new header is made.
    add(frame, ben);
    EXPECT_EQ(frame.numberLabel()->text(), QStringLiteral("Feb-2000-4"));
    EXPECT_EQ(scalar("SELECT count(*) FROM deployment_orderids").toInt(), 1);
    // "Print Preview" prints the order opened, with both workers.
    const report::ReportLayout printed = frame.printLayout();
    ASSERT_EQ(printed.pageCount(), 1);
    const QString text = printed.texts(0).join(QLatin1Char(' '));
    EXPECT_TRUE(text.contains(QLatin1String("Feb-2000-4")));
    EXPECT_TRUE(text.contains(QLatin1String("REYES, BEN")));
    EXPECT_TRUE(text.contains(QLatin1String("SANTOS, ANA B.")));
    EXPECT_EQ(period(ben), QStringLiteral("%1-02-01|%1-07-31|").arg(year()));
}

// Ana's line is referenced by a contract, so removing it must fail with a warning; Ben's line has
// no contract and goes.
TEST_F(DeploymentFrame, RemovingLinesKeepsContractedOnesAndTheHeader)
{
    const qint64 header = addHeader(QStringLiteral("Feb-2000-4"), health);
    const qint64 contracted = addLine(header, ana, day(2, 1), day(7, 31));
    addLine(header, ben, day(2, 1), day(7, 31));
    tdb.exec(QStringLiteral("INSERT INTO contract_services(jo_employeeid, deployment_ordersid) "
                            "VALUES (:w, :l)"),
             {{"w", ana}, {"l", contracted}});
    TJODeployment_Frames frame(con);
    frame.officeList()->setCurrentText(QStringLiteral("City Health Office"));
    ASSERT_TRUE(select(frame.previousGrid(), "deploymentid", header));
    frame.openPrevious(frame.previousGrid()->currentIndex());

    ASSERT_TRUE(select(frame.orderGrid(), "jo_employeeid", ana));
    frame.removeButton()->click();
    // shown records the message boxes answered by the fixture; exactly one warning is expected.
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].icon, QMessageBox::Warning);
    EXPECT_EQ(shown[0].caption, QString());
    EXPECT_EQ(shown[0].text, QStringLiteral("Unable to Delete this employee!"));
    EXPECT_EQ(listed(frame.orderGrid()), (QList<qint64>{ben, ana}));

    ASSERT_TRUE(select(frame.orderGrid(), "jo_employeeid", ben));
    frame.removeButton()->click();
    EXPECT_EQ(listed(frame.orderGrid()), QList<qint64>{ana});
    EXPECT_TRUE(frame.doneButton()->isEnabled());
    // Once his line is removed, Ben is offered again for the order's period.
    EXPECT_TRUE(listed(frame.candidateGrid()).contains(ben)) << "free again for the period";

    // The last line goes; the header and its number stay.
    tdb.exec(QStringLiteral("DELETE FROM contract_services"));
    ASSERT_TRUE(select(frame.orderGrid(), "jo_employeeid", ana));
    // Removing the last line leaves the header and its number. The previous-orders grid is then
    // empty, so it lists only orders that still have lines.
    frame.removeButton()->click();
    EXPECT_EQ(scalar("SELECT count(*) FROM deployment_orders").toInt(), 0);
    EXPECT_EQ(scalar("SELECT deployment_order FROM deployment_orderids").toString(),
              QStringLiteral("Feb-2000-4"));
    EXPECT_FALSE(frame.doneButton()->isEnabled());
    EXPECT_TRUE(column(frame.previousGrid(), "deployment_order").isEmpty());
    // Still one message: the last removal raised no warning.
    EXPECT_EQ(shown.size(), 1);
}

TEST_F(DeploymentFrame, ChangeMovesEveryLineOfTheOrderAndNothingElse)
{
    const qint64 header = addHeader(QStringLiteral("Feb-2000-4"), health);
    for (qint64 worker : {ana, ben})
        addLine(header, worker, day(2, 1), day(7, 31));
    addLine(header, cora, day(2, 1), day(7, 31), day(5, 15));
    addLine(addHeader(QStringLiteral("Feb-2000-5"), engineering), dan, day(2, 1), day(7, 31));

    TJODeployment_Frames frame(con);
    frame.officeList()->setCurrentText(QStringLiteral("City Health Office"));
    ASSERT_TRUE(select(frame.previousGrid(), "deploymentid", header));
    frame.openPrevious(frame.previousGrid()->currentIndex());
    // An opened order's dates are read-only until Change is pressed.
    EXPECT_TRUE(frame.dateFrom()->isReadOnly());

    frame.changeButton()->click();
    EXPECT_EQ(frame.changeButton()->text(), QStringLiteral("Done"));
    EXPECT_FALSE(frame.dateFrom()->isReadOnly());

    // An emptied "Date to" would wipe every line's end: the click does nothing.
    frame.dateFrom()->setValue(day(3, 1));
    // 15 February is before the new start, so the end date is emptied. The click then leaves every
    // line as it was and the button stays on Done.
    frame.dateTo()->setValue(day(2, 15));
    ASSERT_TRUE(frame.dateTo()->isEmpty());
    frame.changeButton()->click();
    EXPECT_EQ(period(ana), QStringLiteral("%1-02-01|%1-07-31|").arg(year()));
    EXPECT_EQ(frame.changeButton()->text(), QStringLiteral("Done"));

    frame.dateTo()->setValue(day(8, 31));
    frame.changeButton()->click();
    EXPECT_EQ(frame.changeButton()->text(), QStringLiteral("Change"));
    EXPECT_TRUE(frame.dateTo()->isReadOnly());
    for (qint64 worker : {ana, ben})
        EXPECT_EQ(period(worker), QStringLiteral("%1-03-01|%1-08-31|").arg(year()));
    // Cora keeps her custom end while her start and end move with the rest of the order.
    EXPECT_EQ(period(cora), QStringLiteral("%1-03-01|%1-08-31|%1-05-15").arg(year()));
    // Lines of other orders are untouched.
    EXPECT_EQ(period(dan), QStringLiteral("%1-02-01|%1-07-31|").arg(year())) << "other order";
}

// A stand-in dialog that records what it was opened with and closes at once.
QVariantMap g_opened;
// The dialog factory records the arguments it gets plus the dialog's name. singleShot(0) rejects
// the dialog as soon as its event loop runs, so the frame's call returns at once.
void registerRecordingDialog(const QString &name)
{
    ScreenRegistry::addDialog(name, [name](const QVariantMap &args) {
        g_opened = args;
        g_opened.insert(QStringLiteral("dialog"), name);
        auto *dialog = new QDialog;
        QTimer::singleShot(0, dialog, &QDialog::reject);
        return dialog;
    });
}

TEST_F(DeploymentFrame, DialogsOpenedFromTheFrameGetItsWorkerOfficeAndPeriod)
{
    // The office dialogs belong to the records screens, which this test program lacks.
    registerRecordingDialog(QStringLiteral("TActual_AssignForms"));
    registerRecordingDialog(QStringLiteral("Tchangeemp_officesForm"));
    const qint64 header = addHeader(QStringLiteral("Feb-2000-4"), health);
    addLine(header, ana, day(2, 1), day(7, 31));
    TJODeployment_Frames frame(con);
    frame.officeList()->setCurrentText(QStringLiteral("City Health Office"));
    ASSERT_TRUE(select(frame.previousGrid(), "deploymentid", header));
    frame.openPrevious(frame.previousGrid()->currentIndex());

    ASSERT_TRUE(select(frame.orderGrid(), "jo_employeeid", ana));
    // Double-clicking a line opens the actual-office dialog with the worker and the office.
    frame.orderGrid()->doubleClicked(frame.orderGrid()->currentIndex());
    EXPECT_EQ(g_opened.value("dialog").toString(), QStringLiteral("TActual_AssignForms"));
    EXPECT_EQ(g_opened.value("joid").toLongLong(), ana);
    EXPECT_EQ(g_opened.value("officeid").toLongLong(), health);

    // The other-employee button passes the office and the order's period as ISO date strings.
    frame.otherEmployeeButton()->click();
    EXPECT_EQ(g_opened.value("dialog").toString(), QStringLiteral("Tchangeemp_officesForm"));
    EXPECT_EQ(g_opened.value("officeid").toLongLong(), health);
    EXPECT_EQ(g_opened.value("date1").toString(), day(2, 1).toString(Qt::ISODate));
    EXPECT_EQ(g_opened.value("date2").toString(), day(7, 31).toString(Qt::ISODate));
}

// The office-change dialog hands back the worker it moved; the frame refreshes its own
// candidates, so the worker can be deployed at once. A dialog closed without a move leaves
// the list as it was.
TEST_F(DeploymentFrame, WorkerMovedInByTheOfficeChangeDialogBecomesACandidate)
{
    const qint64 eva = addWorker("Zamora", "Eva", "", engineering);
    ScreenRegistry::addDialog(
        QStringLiteral("Tchangeemp_officesForm"), [this, eva](const QVariantMap &args) {
            auto *dialog = new QDialog;
            // The fake dialog moves Eva only when it is opened for Health. Opened for Engineering,
            // where Eva already works, it just rejects.
            const bool move = args.value("officeid").toLongLong() == health;
            QTimer::singleShot(0, dialog, [this, dialog, eva, move] {
                if (!move) {
                    dialog->reject();
                    return;
                }
                tdb.exec(
                    QStringLiteral("UPDATE jo_emplyee SET officeid = :o WHERE jo_employeeid = :w"),
                    {{"o", health}, {"w", eva}});
                // The moved worker is handed back as the dialog's chosen value before it accepts;
                // the frame reloads its candidates from that.
                ScreenRegistry::setChosen(dialog, {{"jo_employeeid", eva}});
                dialog->accept();
            });
            return dialog;
        });
    TJODeployment_Frames frame(con);
    frame.officeList()->choose(engineering);
    frame.dateFrom()->setValue(day(3, 1));
    frame.dateTo()->setValue(day(3, 31));
    frame.otherEmployeeButton()->click();
    // Eva belongs to Engineering already, so she stays a candidate after the rejected dialog.
    EXPECT_TRUE(listed(frame.candidateGrid()).contains(eva)) << "not moved: still a candidate";

    frame.officeList()->choose(health);
    frame.dateFrom()->setValue(day(3, 1));
    frame.dateTo()->setValue(day(3, 31));
    // Before the move, Eva is not in Health's list.
    EXPECT_FALSE(listed(frame.candidateGrid()).contains(eva));
    frame.otherEmployeeButton()->click();
    EXPECT_TRUE(listed(frame.candidateGrid()).contains(eva)) << "moved in: offered at once";
}

TEST_F(DeploymentFrame, OrderPickerLoadsTheChosenOrdersWorkersAndCloses)
{
    // The contract screens' lists, as far as the picker uses them.
    con.catalogue().add(QStringLiteral("Contract_depcontlist"),
                        QStringLiteral("SELECT DISTINCT deployment_order, deploymentid FROM "
                                       "deployment_orderids WHERE officeid = :officeid ORDER BY "
                                       "deploymentid"));
    // The picker's rows come from the office query, and the second statement only has to exist in
    // the catalogue.
    con.catalogue().add(QStringLiteral("Contract_depEmplist"),
                        QStringLiteral("SELECT jo_employeeid FROM deployment_orders o JOIN "
                                       "deployment_orderids h USING (deploymentid) WHERE "
                                       "deploymentid = :deployid AND h.officeid = :officeid"));
    addHeader(QStringLiteral("Feb-2000-4"), health);
    const qint64 wanted = addHeader(QStringLiteral("Feb-2000-5"), health);
    addLine(wanted, ben, day(2, 1), day(7, 31));
    addHeader(QStringLiteral("Feb-2000-6"), engineering);
    TSearch_DeployForms picker(con, health);
    // Only Health's headers are listed, ordered by key, and this includes Feb-2000-4, which has no
    // lines.
    EXPECT_EQ(column(picker.grid(), "deployment_order"), (QStringList{"Feb-2000-4", "Feb-2000-5"}));
    ASSERT_TRUE(select(picker.grid(), "deploymentid", wanted));
    // The double-click accepts the picker and records the chosen order as its result.
    picker.grid()->doubleClicked(picker.grid()->currentIndex());
    EXPECT_EQ(picker.result(), QDialog::Accepted);
    EXPECT_EQ(picker.deploymentid(), wanted);
    EXPECT_EQ(ScreenRegistry::chosen(&picker).value(QStringLiteral("deploymentid")).toLongLong(),
              wanted)
        << "the contract screen learns the order from the picker's result";
}

TEST_F(DeploymentFrame, AnOrderWhoseCommitAnswerWasLostIsMadeOnce)
{
    // The hook from FaultHooks is set on con before the add. The test then expects exactly one
    // header and one line numbered -1, so a retried add must neither make a second order nor skip
    // a number.
    dropAfterFirstCommit(con);
    DeploymentOrders::AddRequest request;
    request.officeid = health;
    request.workerId = ana;
    request.dateFrom = day(3, 1);
    request.dateTo = day(3, 31);
    const DeploymentOrders::AddResult added = DeploymentOrders(con).add(request);
    EXPECT_EQ(added.number, numberPrefix() + QStringLiteral("-1")) << "not the next number";
    EXPECT_EQ(scalar("SELECT count(*) FROM deployment_orderids").toInt(), 1);
    EXPECT_EQ(scalar("SELECT count(*) FROM deployment_orders").toInt(), 1);
}

} // namespace
