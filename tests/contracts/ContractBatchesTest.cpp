/*
 * Tests ContractBatches: how a batch number is allocated and how later adds join a batch. It also
 * covers the rate and dates a new line receives, which workers the queries offer, when adds and
 * removals are refused, and which funding names are offered. SetUp creates two offices, one
 * charge, two workers in the health office, and an order with a deployment for each of them
 * running from January 1 to June 30 of the current year. request builds an add for one deployment;
 * tests then set numberLabel, check_dup, ContractStatus or fundid to steer the outcome. One test
 * runs a second connection on a thread to show that number allocation waits on an open
 * transaction.
 */
#include "ContractFixture.h"
#include "QtPrinters.h"

#include "contracts/ContractBatches.h"

#include <QThread>
#include <atomic>

namespace {

class ContractBatchesTest : public ContractFixture
{
protected:
    void SetUp() override
    {
        ContractFixture::SetUp();
        health = addOffice("City Health Office", "CHO");
        engineering = addOffice("City Engineering Office", "CEO");
        charge = addCharge("General Fund");
        ana = addWorker("Santos", "Ana", health);
        ben = addWorker("Reyes", "Ben", health);
        order = addOrder(QStringLiteral("Jan-%1-1").arg(year()), health);
        anaLine = addDeployment(order, ana, day(1, 1), day(6, 30), charge);
        benLine = addDeployment(order, ben, day(1, 1), day(6, 30), charge);
    }

    // numberLabel is left at its default, and the first test shows that such an add allocates a
    // fresh number.
    ContractBatches::AddRequest request(qint64 worker, qint64 line, qint64 office) const
    {
        ContractBatches::AddRequest r;
        r.officeid = office;
        r.fundid = charge;
        r.workerId = worker;
        r.deployment_ordersid = line;
        r.dateFrom = day(1, 1);
        r.dateTo = day(6, 30);
        return r;
    }
    // A batch number is the current year, a dash, then n.
    QString number(int n) const { return QStringLiteral("%1-%2").arg(year()).arg(n); }

    ContractBatches batches{con};
    qint64 health = 0, engineering = 0, charge = 0, ana = 0, ben = 0, order = 0;
    qint64 anaLine = 0, benLine = 0;
};

TEST_F(ContractBatchesTest, NumberCountsThisYearsBatchesAndSkipsANumberAlreadyTaken)
{
    struct Case
    {
        int lastYear;
        int thisYear;
        bool oddNextTaken; // the would-be number is already on a batch of last year
        int expected;
    };
    // Three batches dated last year give 1, so only this year's batches count. Four this year in
    // another office give 5, so the count spans offices. When number(1) already sits on a batch
    // dated last year, 2 is given instead.
    const Case cases[] = {{3, 0, false, 1}, {0, 4, false, 5}, {2, 0, true, 2}};
    for (const Case &c : cases) {
        // Both tables are cleared for each case, so a case counts only the batches it adds.
        tdb.exec("DELETE FROM contract_services");
        tdb.exec("DELETE FROM contract_servids");
        for (int i = 0; i < c.lastYear; ++i)
            addBatch(QStringLiteral("%1-%2").arg(year() - 1).arg(i + 1), health,
                     "now() - interval '1 year'");
        for (int i = 0; i < c.thisYear; ++i)
            addBatch(number(i + 1), engineering);
        if (c.oddNextTaken)
            addBatch(number(c.thisYear + 1), engineering, "now() - interval '1 year'");
        // Each case adds the same deployment, which the clearing above makes free again.
        const auto result = batches.add(request(ana, anaLine, health));
        ASSERT_EQ(result.outcome, ContractBatches::AddOutcome::Added);
        EXPECT_EQ(result.number, number(c.expected)) << c.lastYear << "/" << c.thisYear;
        EXPECT_TRUE(result.numberAllocated);
    }
}

TEST_F(ContractBatchesTest, LaterAddsOfAVisitGoToTheBatchOfTheShownNumber)
{
    auto first = batches.add(request(ana, anaLine, health));
    ASSERT_EQ(first.outcome, ContractBatches::AddOutcome::Added);
    auto next = request(ben, benLine, health);
    // Passing the first add's number and check_dup joins the existing batch. No new batch row or
    // number appears, the batch ends up with two lines, and check_dup comes back as yes.
    next.numberLabel = first.number;
    next.check_dup = first.check_dup;
    const auto second = batches.add(next);
    EXPECT_EQ(second.outcome, ContractBatches::AddOutcome::Added);
    EXPECT_EQ(second.number, first.number);
    EXPECT_EQ(second.check_dup, QStringLiteral("yes"));
    EXPECT_FALSE(second.numberAllocated);
    EXPECT_EQ(scalar("SELECT count(*) FROM contract_servids").toInt(), 1);
    EXPECT_EQ(scalar("SELECT count(*) FROM contract_services WHERE contract_ids = :b",
                     {{"b", first.contract_ids}})
                  .toInt(),
              2);
}

TEST_F(ContractBatchesTest, TwoStationsAddingAtOnceGetTwoNumbers)
{
    // Numbers 1 to 4 are taken, so the two stations should end up with 5 and 6.
    for (int i = 1; i <= 4; ++i)
        addBatch(number(i), engineering);
    // This station allocates its number and keeps its transaction open ...
    Transaction held(con);
    const auto mine = batches.add(request(ana, anaLine, health));
    std::atomic_bool finished = false;
    QString theirs, failure;
    const SqlConfig config = tdb.config();
    const auto other = request(ben, benLine, engineering);
    // The other station opens its own named connection inside the thread. Exceptions are caught
    // into failure, so they are reported on the test thread.
    QThread *thread = QThread::create([&] {
        try {
            TDataCon otherCon(nullptr, QStringLiteral("second-station"));
            otherCon.open(config);
            theirs = ContractBatches(otherCon).add(other).number;
        } catch (const std::exception &e) {
            failure = QString::fromUtf8(e.what());
        }
        finished = true;
    });
    thread->start();
    // After 700 ms the thread is expected to be still blocked on the transaction held above.
    QThread::msleep(700);
    EXPECT_FALSE(finished) << "the second allocation waits for the first transaction";
    // Committing releases the wait; the thread then counts the committed number 5 and gets 6.
    held.commit();
    ASSERT_TRUE(thread->wait(30000));
    // wait returned true, so the thread has finished and can be deleted.
    delete thread;
    EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
    EXPECT_EQ(mine.number, number(5));
    EXPECT_EQ(theirs, number(6));
}

TEST_F(ContractBatchesTest, NewLineTakesTheRateOfTheWorkersNewestLine)
{
    // The batch is dated three years back and holds three lines of this worker, with keys given by
    // hand.
    const qint64 old =
        addBatch(QStringLiteral("2000-1"), engineering, "now() - interval '3 years'");
    // Keys given by hand: the newest line is the one with the highest key, whatever its rate.
    for (const auto &[key, rate] : {std::pair{101, 9000.0}, {205, 9500.0}, {150, 12000.0}})
        tdb.exec("INSERT INTO contract_services(contract_servid, contract_ids, jo_employeeid, "
                 "officeid, jo_rate) VALUES (:k, :b, :w, :o, :r)",
                 {{"k", key}, {"b", old}, {"w", ana}, {"o", engineering}, {"r", rate}});
    // The new line takes 9500 from key 205, the highest key, rather than from the row inserted
    // last or the largest rate. A worker with no lines gets 0.
    const auto withHistory = batches.add(request(ana, anaLine, health));
    EXPECT_DOUBLE_EQ(withHistory.rate, 9500.0);
    auto next = request(ben, benLine, health);
    next.numberLabel = withHistory.number;
    const auto without = batches.add(next);
    EXPECT_DOUBLE_EQ(without.rate, 0.0);
    // The chosen rate is stored on the new line as well.
    EXPECT_EQ(scalar("SELECT jo_rate FROM contract_services WHERE deployment_ordersid = :l",
                     {{"l", anaLine}})
                  .toDouble(),
              9500.0);
    // The line takes the request's dates, January 1 to June 30.
    EXPECT_EQ(scalar("SELECT to_char(cdate_from, 'MM-DD') || '|' || to_char(cdate_to, 'MM-DD') "
                     "FROM contract_services WHERE deployment_ordersid = :l",
                     {{"l", benLine}})
                  .toString(),
              QStringLiteral("01-01|06-30"));
}

TEST_F(ContractBatchesTest, CandidatesAreTheOrdersOfficeAndTheWorkersActualOffice)
{
    const qint64 x = addOffice("Office X", "X");
    const qint64 y = addOffice("Office Y", "Y");
    const qint64 w1 = addWorker("Uno", "Wen", x);
    // w2 is added with y as its fourth argument, which the checks below treat as its actual
    // office.
    const qint64 w2 = addWorker("Dos", "Wil", x, y);
    const qint64 xOrder = addOrder(QStringLiteral("Feb-%1-9").arg(year()), x);
    const qint64 l1 = addDeployment(xOrder, w1, day(2, 1), day(6, 30), charge);
    addDeployment(xOrder, w2, day(2, 1), day(6, 30), charge);
    const auto offered = [&](qint64 office) {
        return listed("Contract_depEmplist",
                      {{"deployid", xOrder}, {"officeid", office}, {"value", "%"}},
                      "jo_employeeid");
    };
    const QString s1 = QString::number(w1), s2 = QString::number(w2);
    EXPECT_EQ(offered(x), (QStringList{s2, s1})); // by last name: Dos, Uno
    EXPECT_EQ(offered(y), QStringList{s2});
    // The order itself is offered to office y through the order list.
    EXPECT_TRUE(listed("Contract_depcontlist", {{"officeid", y}}, "deploymentid")
                    .contains(QString::number(xOrder)));

    const auto added = batches.add(request(w1, l1, x));
    ASSERT_EQ(added.outcome, ContractBatches::AddOutcome::Added);
    // Once w1 has a line in a batch, the order's office no longer offers it.
    EXPECT_EQ(offered(x), QStringList{s2});
    // lastKey reads the newest contract_services key, which is the line just added.
    const qint64 line = lastKey("contract_services", "contract_servid");
    // Another line keeps the batch from becoming empty.
    addLine(added.contract_ids, w2, x, day(2, 1), day(6, 30), 1, charge);
    // After the removal w1 is offered again.
    ASSERT_EQ(batches.remove(line, true), ContractBatches::RemoveOutcome::Removed);
    EXPECT_TRUE(offered(x).contains(s1));
}

TEST_F(ContractBatchesTest, AStaleCandidateOrAMissingBatchWritesNothing)
{
    const auto first = batches.add(request(ana, anaLine, health));
    ASSERT_EQ(first.outcome, ContractBatches::AddOutcome::Added);
    // Another station's list still offered Ana's line.
    auto again = request(ana, anaLine, health);
    again.numberLabel = first.number;
    // The deployment already has a line, so a second add of it is Stale and writes nothing.
    EXPECT_EQ(batches.add(again).outcome, ContractBatches::AddOutcome::Stale);
    // "View Contracts" adds only to a batch of the shown number and office.
    auto view = request(ben, benLine, engineering);
    view.ContractStatus = QStringLiteral("edit");
    view.numberLabel = first.number;
    // The shown number belongs to a health batch, not an engineering one, and # is no number, so
    // both adds give NoBatch.
    EXPECT_EQ(batches.add(view).outcome, ContractBatches::AddOutcome::NoBatch);
    view.numberLabel = QStringLiteral("#");
    EXPECT_EQ(batches.add(view).outcome, ContractBatches::AddOutcome::NoBatch);
    auto missing = request(ben, benLine, health);
    // A fund of 0 makes the add Ignored.
    missing.fundid = 0;
    EXPECT_EQ(batches.add(missing).outcome, ContractBatches::AddOutcome::Ignored);
    // The counts confirm that only the first add wrote anything.
    EXPECT_EQ(scalar("SELECT count(*) FROM contract_services").toInt(), 1);
    EXPECT_EQ(scalar("SELECT count(*) FROM contract_servids").toInt(), 1);
}

TEST_F(ContractBatchesTest, RemoveRefusesTheOnlyLineInNewContractsAndAPaidLineAnywhere)
{
    using R = ContractBatches::RemoveOutcome;
    struct Case
    {
        const char *what;
        int lines;
        bool paid;
        bool fromNew;
        R expected;
    };
    // In new contracts the only line of a batch cannot be removed. A line whose worker has any pay
    // record under the batch is refused as Paid in both modes.
    const Case cases[] = {
        {"new, one line", 1, false, true, R::OnlyLine},
        {"new, two lines", 2, false, true, R::Removed},
        {"new, two lines, paid", 2, true, true, R::Paid},
        {"view, one line, paid", 1, true, false, R::Paid},
        {"view, one line", 1, false, false, R::Removed},
    };
    for (const Case &c : cases) {
        // Pay records are cleared as well, so a paid case does not carry over into the next one.
        for (const char *table : {"contract_services", "contract_servids", "dtr_payroll"})
            tdb.exec(QStringLiteral("DELETE FROM ") + QLatin1String(table));
        const qint64 batch = addBatch(number(1), health);
        const qint64 line =
            addLine(batch, ana, health, day(1, 1), day(6, 30), 9000, charge, anaLine);
        if (c.lines == 2)
            addLine(batch, ben, health, day(1, 1), day(6, 30), 9000, charge, benLine);
        // Any pay record of the worker under this batch, whatever its state.
        if (c.paid)
            tdb.exec("INSERT INTO dtr_payroll(jo_employeeid, contract_ids, payroll_status, "
                     "duplicate_id) VALUES (:w, :b, 4, 7)",
                     {{"w", ana}, {"b", batch}});
        EXPECT_EQ(batches.remove(line, c.fromNew), c.expected) << c.what;
        const bool kept =
            scalar("SELECT count(*) FROM contract_services WHERE contract_servid = :l",
                   {{"l", line}})
                .toInt() == 1;
        // A refused removal leaves the line in place, and only Removed deletes it.
        EXPECT_EQ(kept, c.expected != R::Removed) << c.what;
    }
    // The last case emptied its batch: it leaves the review list.
    EXPECT_TRUE(listed("Custom_updatecon", {{"officeid", health}}, "contract_cntrl").isEmpty());
}

TEST_F(ContractBatchesTest, FundingChoicesFollowTheFlagsThenTheOrdersCharges)
{
    addCharge("Alpha Fund");
    addCharge("Beta Fund");
    const QStringList all{"Alpha Fund", "Beta Fund", "General Fund"};
    const QString shown = QStringLiteral("Jan-%1-1").arg(year());
    struct Case
    {
        int general_statusup;
        int onchange_event;
        bool uncharged;
        QStringList expected;
        ContractBatches::FundingFlags after;
    };
    // With general_statusup set, every charge is offered and only that flag is cleared. With only
    // onchange_event set, every charge is offered and it is cleared. With neither set, every
    // charge is offered when a deployment of the shown order has no charge; otherwise only the
    // order's own charges are.
    const Case cases[] = {
        {1, 1, false, all, {0, 1}},
        {0, 1, false, all, {0, 0}},
        {0, 0, true, all, {0, 0}},
        {0, 0, false, {"General Fund"}, {0, 0}},
    };
    for (const Case &c : cases) {
        // Gives every deployment the fixture charge, except the second worker's, which is set to
        // NULL in the uncharged case.
        tdb.exec("UPDATE deployment_orders SET fundingid = CASE WHEN CAST(:u AS boolean) AND "
                 "deployment_ordersid = :l THEN NULL ELSE CAST(:g AS bigint) END",
                 {{"u", c.uncharged}, {"l", benLine}, {"g", charge}});
        ContractBatches::FundingFlags flags{c.general_statusup, c.onchange_event};
        EXPECT_EQ(batches.fundingChoices(flags, shown), c.expected);
        EXPECT_EQ(flags.general_statusup, c.after.general_statusup);
        EXPECT_EQ(flags.onchange_event, c.after.onchange_event);
    }
}

} // namespace
