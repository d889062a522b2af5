/*
 * Tests that BankBatches numbers bank batches, reuses empty ones, adds and removes payrolls, and
 * lists months and batches. Most tests drive one BankBatches on the fixture connection against
 * rows that BankFixture writes directly. They then check the results through SQL counts, payroll
 * status codes and the named queries. Two tests run a second BankBatches on its own connection in
 * each of two threads, to show that simultaneous presses end on one batch or one list row.
 */
#include "BankFixture.h"
#include "QtPrinters.h"

#include "bank_tax/BankBatches.h"

#include <QThread>
#include <atomic>
#include <functional>

namespace {

class BankBatchesTest : public BankFixture
{
protected:
    // Ana has an account number, and her 5000 pay sits in an approved payroll of March. That
    // payroll is the month's approved payroll that create(month(3)) needs, and the one most tests
    // add to a batch.
    void SetUp() override
    {
        BankFixture::SetUp();
        ana = addWorker("Santos", "Ana", "1234567890");
        payroll = addPayroll("payroll-x-1", 3);
        addPay(payroll, ana, 5000);
    }

    // The tests below rely on these codes: 0 means not approved, 1 approved, and 2 in a batch.
    int status(qint64 id) const
    {
        return scalar("SELECT status_pay FROM payroll_listid WHERE payroll_listids = :p",
                      {{"p", id}})
            .toInt();
    }

    // Runs press(i, batches) on two stations of their own, released together.
    void twoStationsAtOnce(const std::function<void(int, BankBatches &)> &press)
    {
        // Each station counts itself ready only after its connection is open and its BankBatches
        // is built. It then spins until both are ready, so the two press calls start as close
        // together as the threads allow.
        std::atomic<int> ready{0};
        auto station = [&](int i) {
            // Each station gets a connection with its own name, so the two threads are separate
            // database sessions and never share con.
            TDataCon other(nullptr, QStringLiteral("station-%1").arg(i));
            other.open(tdb.config());
            BankBatches b(other);
            ++ready;
            while (ready < 2)
                QThread::yieldCurrentThread();
            press(i, b);
        };
        std::unique_ptr<QThread> t0(QThread::create(station, 0));
        std::unique_ptr<QThread> t1(QThread::create(station, 1));
        t0->start();
        t1->start();
        // Both threads are joined before returning, which keeps the lambda's references to ready
        // and press valid for as long as the threads run.
        t0->wait();
        t1->wait();
    }

    BankBatches batches{con};
    qint64 ana = 0, payroll = 0;
};

TEST_F(BankBatchesTest, NumberIsTheCountOfThisYearsBatchesPlusOneAndNeverRepeats)
{
    struct Case
    {
        const char *what;
        QList<QPair<QString, QDate>> existing; // number, month made for
        QString expected;
    };
    const QDate lastYear(year() - 1, 12, 1);
    // In the first case, last year's batch was made for last December, so it does not count toward
    // this year and the new number is 1.
    const Case cases[] = {
        {"first batch of a year", {{number(7, year() - 1), lastYear}}, number(1)},
        {"third of the year", {{number(1), month(1)}, {number(2), month(2)}}, number(3)},
        // Last year's batch reused for this year: the count says 2, which exists.
        {"count would repeat",
         {{number(5, year() - 1), month(1)}, {number(2), month(2)}},
         number(3)},
        // A number typed with a gap below the count: counted from the highest.
        {"highest above the count", {{number(9), month(1)}}, number(10)},
    };
    for (const Case &c : cases) {
        // Batches and the helper payrolls are cleared between cases. The LIKE matches only
        // controls built from batch numbers, so SetUp's "payroll-x-1" stays as March's approved
        // payroll.
        tdb.exec("DELETE FROM dbp_bathlist");
        tdb.exec("DELETE FROM dbp_bath");
        tdb.exec("DELETE FROM payroll_listid WHERE payroll_contrl LIKE 'DBP-%'");
        for (const auto &[n, m] : c.existing) {
            // Every existing batch holds a payroll, so none is reused.
            const qint64 p = addPayroll(n + "-p", 1, 0, 2);
            putInBatch(addBatch(n, m), p);
        }
        // Each new batch is made for March, whichever months the existing batches were made for.
        const auto r = batches.create(month(3));
        EXPECT_EQ(r.outcome, BankBatches::CreateOutcome::Created) << c.what;
        EXPECT_EQ(r.number, c.expected) << c.what;
    }
}

TEST_F(BankBatchesTest, EmptyBatchOfAnyYearIsReusedAndMovedToTheMonth)
{
    // This year's batch holds a payroll, so it is not empty and cannot be reused.
    const qint64 thisYears = addBatch(number(1), month(1));
    putInBatch(thisYears, addPayroll("p-full", 1, 0, 2));
    // Last year's batch has no payroll. The test expects it to be taken, to keep its old number
    // with last year in it, and to be dated to March.
    const qint64 old = addBatch(number(4, year() - 1), QDate(year() - 1, 11, 1));
    const auto r = batches.create(month(3));
    EXPECT_EQ(r.outcome, BankBatches::CreateOutcome::Reused);
    EXPECT_EQ(r.number, number(4, year() - 1));
    EXPECT_EQ(scalar("SELECT created_dates::date FROM dbp_bath WHERE dbp_bathid = :b", {{"b", old}})
                  .toDate(),
              month(3));
    // The count is still two, so reusing the batch inserted no row.
    EXPECT_EQ(scalar("SELECT count(*) FROM dbp_bath").toInt(), 2);
}

TEST_F(BankBatchesTest, NothingIsCreatedWithoutAnApprovedPayrollOfTheMonth)
{
    // April has no payroll at all, so nothing may be inserted.
    const auto r = batches.create(month(4));
    EXPECT_EQ(r.outcome, BankBatches::CreateOutcome::NoApprovedPayroll);
    EXPECT_EQ(scalar("SELECT count(*) FROM dbp_bath").toInt(), 0);
}

TEST_F(BankBatchesTest, TwoStationsPressingCreateAtOnceEndOnOneBatch)
{
    QString numbers[2];
    // Both stations must report number(1), and the table must hold one row. The station that loses
    // the race gets the batch the other made, not a second one.
    twoStationsAtOnce([&](int i, BankBatches &b) { numbers[i] = b.create(month(3)).number; });
    EXPECT_EQ(numbers[0], number(1));
    EXPECT_EQ(numbers[1], number(1));
    EXPECT_EQ(scalar("SELECT count(*) FROM dbp_bath").toInt(), 1);
}

TEST_F(BankBatchesTest, AddingAndTakingOutMovesTheStatusWithTheRow)
{
    // This new batch is empty, so adding payroll moves its status from 1 to 2.
    const QString batch = batches.create(month(3)).number;
    EXPECT_EQ(batches.addPayroll(batch, payroll), BankBatches::AddOutcome::Added);
    EXPECT_EQ(status(payroll), 2);
    EXPECT_EQ(listed("DBP_Bathlist", {{"value", batch}}, "payroll_contrl"),
              QStringList{"payroll-x-1"});
    // Already in: a second add (another station's stale list) writes nothing.
    EXPECT_EQ(batches.addPayroll(batch, payroll), BankBatches::AddOutcome::AlreadyInBatch);
    EXPECT_EQ(scalar("SELECT count(*) FROM dbp_bathlist").toInt(), 1);

    // Taking the payroll out sets it back to approved. A second removal returns false and leaves
    // status 1.
    EXPECT_TRUE(batches.removePayroll(payroll));
    EXPECT_EQ(status(payroll), 1);
    EXPECT_FALSE(batches.removePayroll(payroll));
    EXPECT_EQ(status(payroll), 1);
    // Emptied, the batch is the one the next "Create" (of any month) takes.
    EXPECT_EQ(batches.create(month(3)).number, batch);
}

TEST_F(BankBatchesTest, TwoStationsAddingOnePayrollAtOnceWriteItOnce)
{
    // Exactly one of the two simultaneous adds must report Added, and the other AlreadyInBatch.
    const QString batch = batches.create(month(3)).number;
    BankBatches::AddOutcome outcomes[2];
    twoStationsAtOnce([&](int i, BankBatches &b) { outcomes[i] = b.addPayroll(batch, payroll); });
    const QList<BankBatches::AddOutcome> got{outcomes[0], outcomes[1]};
    EXPECT_EQ(got.count(BankBatches::AddOutcome::Added), 1);
    EXPECT_EQ(got.count(BankBatches::AddOutcome::AlreadyInBatch), 1);
    EXPECT_EQ(scalar("SELECT count(*) FROM dbp_bathlist").toInt(), 1);
    EXPECT_EQ(status(payroll), 2);
}

TEST_F(BankBatchesTest, AddIsRefusedWithoutABatchOrForAPayrollNotApproved)
{
    // An empty number and a number that was never created are both reported as NoBatch.
    EXPECT_EQ(batches.addPayroll(QString(), payroll), BankBatches::AddOutcome::NoBatch);
    EXPECT_EQ(batches.addPayroll(number(8), payroll), BankBatches::AddOutcome::NoBatch);
    const QString batch = batches.create(month(3)).number;
    // Status 0 is not approved, so the add is refused and neither the status nor the list changes.
    const qint64 open = addPayroll("payroll-open", 3, 0, 0);
    EXPECT_EQ(batches.addPayroll(batch, open), BankBatches::AddOutcome::NotApproved);
    EXPECT_EQ(status(open), 0);
    EXPECT_EQ(scalar("SELECT count(*) FROM dbp_bathlist").toInt(), 0);
}

TEST_F(BankBatchesTest, TheUniqueIndexKeepsAPayrollInOneBatch)
{
    const qint64 b1 = addBatch(number(1), month(3));
    const qint64 b2 = addBatch(number(2), month(3));
    // putInBatch writes the rows directly, without BankBatches. The second insert for the same
    // payroll must make tdb.exec throw.
    putInBatch(b1, payroll);
    EXPECT_ANY_THROW(putInBatch(b2, payroll));
}

TEST_F(BankBatchesTest, MonthsAreThisYearsPayrollMonthsInCalendarOrder)
{
    addPayroll("p-jan", 1);
    addPayroll("p-nov", 11);
    // This row is dated a year back, so the year filter drops it even though it has a month.
    tdb.exec("INSERT INTO payroll_listid(payroll_contrl, payroll_condate) VALUES ('old', "
             "now() - interval '1 year')");
    const QLocale en(QLocale::English);
    // SetUp's payroll supplies March, and the two added payrolls supply January and November.
    // Months come back as English standalone names in calendar order.
    QStringList expected{en.standaloneMonthName(1), en.standaloneMonthName(3),
                         en.standaloneMonthName(11)};
    EXPECT_EQ(batches.payrollMonths(), expected);
    // monthDate turns a month name and a year into the first day of that month. A name it does not
    // know gives an invalid QDate.
    EXPECT_EQ(BankBatches::monthDate("March", 2026), QDate(2026, 3, 1));
    EXPECT_FALSE(BankBatches::monthDate("Marchy", 2026).isValid());
}

TEST_F(BankBatchesTest, BatchChooserListsTheMonthsBatchesAndSearchesMembersWithAccounts)
{
    const QString batch = batches.create(month(3)).number;
    batches.addPayroll(batch, payroll);
    // Ben Sanchez also matches "san%", but his account number is empty, so the member search
    // leaves him out. The trailing space in "SANTOS, ANA " comes from Ana's empty middle name.
    const qint64 cash = addWorker("Sanchez", "Ben", "");
    addPay(payroll, cash, 100);
    EXPECT_EQ(listed("DBP_BathforUp", {{"value", month(3)}}, "dbp_bathcont"), QStringList{batch});
    EXPECT_TRUE(listed("DBP_BathforUp", {{"value", month(4)}}, "dbp_bathcont").isEmpty());
    EXPECT_EQ(listed("DBP_BathSearch", {{"value", month(3)}, {"value1", "san%"}}, "fullpay_report"),
              QStringList{"SANTOS, ANA "});
}

} // namespace
