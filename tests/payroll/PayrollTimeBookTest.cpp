/*
 * Tests PayrollTimeBook against the database that HealthContractFixture builds. The areas covered
 * are picking payroll numbers, adding ready time records to a payroll, the picker check, removing
 * members, and the number of round trips. SetUp adds a second charge and January records for ana
 * and ben on the fixture's contract. Each test then drives book, which runs on the fixture
 * connection con, and checks the result by reading payroll_listid rows and record statuses back
 * with SQL. A payroll is used in two steps: create returns a number, and add with request(number)
 * fills that payroll.
 */
#include "PayrollFixture.h"
#include "QtPrinters.h"

#include "payroll/PayrollTimeBook.h"

#include <QThread>
#include <atomic>

namespace {

using Outcome = PayrollTimeBook::AddOutcome;

// Each test gets a fresh fixture, so the ids below are valid only within one test.
class PayrollTimeBookTest : public HealthContractFixture
{
protected:
    void SetUp() override
    {
        // The base SetUp runs first because it provides health, charge, contract, ana and ben,
        // which the lines below use.
        HealthContractFixture::SetUp();
        // A second charge of the health office, used where a payroll must belong to a different
        // charge than the one chosen on the screen.
        otherCharge = addCharge("Special Fund", health);
        // anaJan and benJan are the two January records that the add cases expect to take (added
        // == 2).
        anaJan = addRecord({ana, contract, month(1)});
        benJan = addRecord({ben, contract, month(1)});
    }

    // Builds an add request for the fixture's contract and charge, defaulting to January and type
    // 1.
    PayrollTimeBook::AddRequest request(const QString &payroll, int m = 1, int type = 1) const
    {
        PayrollTimeBook::AddRequest r;
        r.number = payroll;
        r.contract_ids = contract;
        r.fundingid = charge;
        r.month = month(m);
        r.payroll_type = type;
        return r;
    }
    // The column name is spliced into the SQL text while the payroll number is bound as a
    // parameter, so only literal column names are passed.
    QVariant payrollField(const QString &payroll, const char *column) const
    {
        return scalar(QStringLiteral("SELECT %1 FROM payroll_listid WHERE payroll_contrl = :n")
                          .arg(QLatin1String(column)),
                      {{"n", payroll}});
    }

    // Base-class members are constructed before this field, so con is already built when book
    // takes it.
    PayrollTimeBook book{con};
    qint64 otherCharge = 0, anaJan = 0, benJan = 0;
};

// Payrolls 1-10 of this year, 2 and 10 without members, and one emptied last year.
TEST_F(PayrollTimeBookTest, CreateReusesTheLowestEmptiedNumberThenCountsOn)
{
    // The payroll is numbered for last year and has type and status -1. Its number is outside this
    // year's sequence, so it must not be reused.
    addPayroll(QStringLiteral("payroll-%1-1").arg(year() - 1), charge, QDate(year() - 1, 3, 1), -1,
               -1);
    // Ten February payrolls. Numbers 2 and 10 have no members and get status -1; the others hold
    // one February record each, with status 0.
    for (int n = 1; n <= 10; ++n) {
        QList<qint64> members;
        if (n != 2 && n != 10) {
            const qint64 worker = addWorker(QStringLiteral("Member%1").arg(n), "X", health);
            members.append(addRecord({worker, 0, month(2)}));
        }
        addPayroll(number(n), charge, month(2), 1, members.isEmpty() ? -1 : 0, members);
    }
    // The lowest emptied number, 2, is reused, so created is false.
    const auto first = book.create(charge, health, month(1), 1);
    EXPECT_EQ(first.number, number(2));
    EXPECT_FALSE(first.created);
    // The reused row is dated February while January is chosen, so the first add only moves the
    // payroll. The second add then takes anaJan and benJan.
    ASSERT_EQ(book.add(request(first.number)).outcome, Outcome::Moved); // -2 was of February
    ASSERT_EQ(book.add(request(first.number)).added, 2);

    // Asking for type 0 reuses the next emptied number, 10, and rewrites its type.
    const auto second = book.create(charge, health, month(1), 0);
    EXPECT_EQ(second.number, number(10));
    EXPECT_EQ(payrollField(second.number, "payroll_type").toInt(), 0) << "type rewritten";
    const qint64 carl = addWorker("Cruz", "Carl", health);
    addLine(contract, carl, health, charge);
    addRecord({carl, contract, month(1), 0, 2});
    // anaJan and benJan already sit in payroll 2, so after the move only Carl's record is added.
    ASSERT_EQ(book.add(request(second.number, 1, 0)).outcome, Outcome::Moved);
    ASSERT_EQ(book.add(request(second.number, 1, 0)).added, 1);

    // No emptied payroll is left, so the count goes on to 11. That row is newly inserted with
    // status 0 and the health office.
    const auto third = book.create(charge, health, month(1), 1);
    EXPECT_EQ(third.number, number(11));
    EXPECT_TRUE(third.created);
    EXPECT_EQ(payrollField(third.number, "status_pay").toInt(), 0);
    EXPECT_EQ(payrollField(third.number, "officeid").toLongLong(), health);
}

TEST_F(PayrollTimeBookTest, ANumberAlreadyTakenGivesTheNextFreeOne)
{
    addPayroll(number(1), charge, month(1), 1, 0, {anaJan});
    addPayroll(number(2), charge, month(1), 1, 0, {benJan});
    // Misdated: counted for last year, but holding this year's next number.
    const qint64 carl = addWorker("Cruz", "Carl", health);
    // This payroll is dated December of last year but carries this year's number 3. create must
    // step past a taken number whatever its date, which gives 4.
    addPayroll(number(3), charge, QDate(year() - 1, 12, 1), 1, 0,
               {addRecord({carl, contract, month(1)})});
    EXPECT_EQ(book.create(charge, health, month(1), 1).number, number(4));
}

TEST_F(PayrollTimeBookTest, TwoStationsCreatingAtOnceShareOneNewPayroll)
{
    // The transaction stays open on con, so anything create holds is kept until commit.
    Transaction held(con);
    const auto mine = book.create(charge, health, month(1), 1);
    std::atomic_bool finished = false;
    QString theirs, failure;
    const SqlConfig config = tdb.config();
    // The second station needs its own connection. A failure on that thread is caught as text,
    // because it cannot be reported from there.
    QThread *thread = QThread::create([&] {
        try {
            TDataCon otherCon(nullptr, QStringLiteral("second-station"));
            otherCon.open(config);
            theirs = PayrollTimeBook(otherCon).create(charge, health, month(1), 1).number;
        } catch (const std::exception &e) {
            failure = QString::fromUtf8(e.what());
        }
        // The flag is atomic because it is written on the worker thread and read here.
        finished = true;
    });
    thread->start();
    // After half a second the second create must still be blocked behind the open transaction.
    QThread::msleep(500);
    EXPECT_FALSE(finished) << "the second station waits for the first";
    // Committing releases the second station. Its create then finds payroll 1 and shares it, so
    // one row exists and both sides hold number 1.
    held.commit();
    ASSERT_TRUE(thread->wait(30000));
    delete thread;
    EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
    EXPECT_EQ(mine.number, number(1));
    EXPECT_EQ(theirs, number(1));
    EXPECT_EQ(scalar("SELECT count(*) FROM payroll_listid").toInt(), 1);
}

TEST_F(PayrollTimeBookTest, AddByStateOfThePayroll)
{
    // Each case fixes the state of payroll 1 before one add of a January, type-1 request.
    struct Case
    {
        const char *what;
        bool members;     // the payroll already holds Carl's January record
        int payrollMonth; // month of the payroll row
        int chosenMonth;  // month chosen on the screen
        int payrollType;  // type of the payroll row; the screen adds DBP (1)
        int status_pay;
        qint64 payrollCharge; // 0: the charge chosen
        Outcome outcome;
        int added;
        int monthAfter;
    };
    // Example: "members, other month" holds Carl's March record in a March payroll. A January add
    // then gives DifferentMonth, adds nothing and leaves the month at 3. "approved" (status 1)
    // adds 2 and reopens the payroll to status 0.
    const Case cases[] = {
        {"empty, same month", false, 1, 1, 1, -1, 0, Outcome::Added, 2, 1},
        {"empty, other month: moved", false, 3, 1, 1, -1, 0, Outcome::Moved, 0, 1},
        {"members, other month", true, 3, 1, 1, 0, 0, Outcome::DifferentMonth, 0, 3},
        {"members, other type", true, 1, 1, 0, 0, 0, Outcome::UnableToMerge, 0, 1},
        {"members, other charge", true, 1, 1, 1, 0, -1, Outcome::UnableToMerge, 0, 1},
        {"in a bank batch", true, 1, 1, 1, 2, 0, Outcome::UnableToMerge, 0, 1},
        {"approved: added and open again", true, 1, 1, 1, 1, 0, Outcome::Added, 2, 1},
    };
    const qint64 carl = addWorker("Cruz", "Carl", health);
    for (const Case &c : cases) {
        // Each case starts from no payrolls and every record at status 1, so anaJan and benJan are
        // ready again.
        tdb.exec("DELETE FROM payroll_listemp");
        tdb.exec("DELETE FROM payroll_listid");
        tdb.exec("UPDATE dtr_payroll SET payroll_status = 1");
        QList<qint64> members;
        if (c.members)
            members.append(addRecord({carl, 0, month(c.payrollMonth)}));
        // A payrollCharge of -1 puts the payroll under otherCharge, to test the other-charge
        // refusal.
        const qint64 payrollCharge = c.payrollCharge == -1 ? otherCharge : charge;
        addPayroll(number(1), payrollCharge, month(c.payrollMonth), c.payrollType, c.status_pay,
                   members);
        const auto result = book.add(request(number(1), c.chosenMonth));
        EXPECT_EQ(result.outcome, c.outcome) << c.what;
        EXPECT_EQ(result.added, c.added) << c.what;
        EXPECT_EQ(
            scalar("SELECT EXTRACT(month FROM payroll_condate)::int FROM payroll_listid").toInt(),
            c.monthAfter)
            << c.what;
        // Only Added and Moved write the payroll row, setting status_pay to 0 and the office to
        // health. Every other outcome leaves status_pay as the case set it.
        const bool wrote = c.outcome == Outcome::Added || c.outcome == Outcome::Moved;
        EXPECT_EQ(payrollField(number(1), "status_pay").toInt(), wrote ? 0 : c.status_pay)
            << c.what;
        if (wrote) {
            EXPECT_EQ(payrollField(number(1), "officeid").toLongLong(), health) << c.what;
        }
        // anaJan moves from status 1 to 4 only when the add took records.
        EXPECT_EQ(statusOf(anaJan), c.added ? 4 : 1) << c.what;
    }
    // An aggregate-built request with 0 in its second field yields Nothing.
    EXPECT_EQ(book.add({number(1), 0, charge, month(1), 1}).outcome, Outcome::Nothing);
}

TEST_F(PayrollTimeBookTest, RecordsReleasedForTheOtherTypeAreNotTaken)
{
    // benJan is set to status 2, so readyCount counts it for type 2 but not type 1; each type sees
    // one record.
    tdb.exec("UPDATE dtr_payroll SET payroll_status = 2 WHERE dtr_payrollid = :r", {{"r", benJan}});
    EXPECT_EQ(book.readyCount(charge, month(1), 1), 1);
    EXPECT_EQ(book.readyCount(charge, month(1), 2), 1);
    const auto current = book.create(charge, health, month(1), 1);
    // Only anaJan is taken; benJan keeps status 2.
    EXPECT_EQ(book.add(request(current.number)).added, 1);
    EXPECT_EQ(statusOf(anaJan), 4);
    EXPECT_EQ(statusOf(benJan), 2);
    // checkPicker gives UnableToMerge, Nothing or Open depending on its two integer arguments and
    // the payroll number. kNoNumber always gives Nothing.
    EXPECT_EQ(book.checkPicker(current.number, 0, 1), PayrollTimeBook::PickerCheck::UnableToMerge);
    EXPECT_EQ(book.checkPicker(current.number, 1, 0), PayrollTimeBook::PickerCheck::Nothing);
    EXPECT_EQ(book.checkPicker(PayrollTimeBook::kNoNumber, 1, 1),
              PayrollTimeBook::PickerCheck::Nothing);
    EXPECT_EQ(book.checkPicker(current.number, 1, 1), PayrollTimeBook::PickerCheck::Open);
}

// Ana moved to another office after she was contracted: her contract line's office is no
// longer her registered office, so the picker cannot offer her record; the time book lists it.
TEST_F(PayrollTimeBookTest, AWorkerWhoseOfficeChangedIsListedButNotOffered)
{
    const qint64 engineering = addOffice("City Engineering Office", "CEO");
    // Ana's registered office no longer matches her contract line's office.
    tdb.exec("UPDATE jo_emplyee SET officeid = :o WHERE jo_employeeid = :w",
             {{"o", engineering}, {"w", ana}});
    // The print list shows only Ben's record.
    EXPECT_EQ(listed("payroll_printlist",
                     {{"dates", month(1)}, {"fundid", charge}, {"pay_status", 1}}, "fullname"),
              QStringList{"REYES, BEN D. ET AL."});
    const auto current = book.create(charge, health, month(1), 1);
    // The add takes only Ben's record, and Ana's stays at status 1.
    EXPECT_EQ(book.add(request(current.number)).added, 1);
    EXPECT_EQ(statusOf(anaJan), 1);
    // The unoffered list shows Ana, together with her registered office and her line's office.
    EXPECT_EQ(listed("Payroll_unofferedlist",
                     {{"dates", month(1)}, {"fundingid", charge}, {"status", 1}}, "fullname"),
              QStringList{"SANTOS, ANA D."});
    EXPECT_EQ(listed("Payroll_unofferedlist", {}, "worker_office"),
              QStringList{"City Engineering Office"});
    EXPECT_EQ(listed("Payroll_unofferedlist", {}, "line_office"),
              QStringList{"City Health Office"});
}

TEST_F(PayrollTimeBookTest, RemovingMembers)
{
    // The payroll starts approved (status 1) with both records.
    const qint64 payroll = addPayroll(number(1), charge, month(1), 1, 1, {anaJan, benJan});
    // Finds the member row id of a record, which removeMember takes instead of the record id.
    auto memberOf = [&](qint64 record) {
        return scalar("SELECT payroll_listempid FROM payroll_listemp WHERE dtr_payrollid = :r",
                      {{"r", record}})
            .toLongLong();
    };
    // Removing one of two members reopens the approved payroll to status 0 and keeps its type,
    // because Ben remains.
    EXPECT_EQ(book.removeMember(number(1), memberOf(anaJan)),
              PayrollTimeBook::RemoveOutcome::Removed);
    EXPECT_EQ(statusOf(anaJan), 0);
    EXPECT_EQ(payrollField(number(1), "status_pay").toInt(), 0) << "approved payroll reopened";
    EXPECT_EQ(payrollField(number(1), "payroll_type").toInt(), 1);

    // Status 2 blocks removal: removeRecord gives Nothing and Ben stays at 4.
    tdb.exec("UPDATE payroll_listid SET status_pay = 2 WHERE payroll_listids = :p",
             {{"p", payroll}});
    EXPECT_EQ(book.removeRecord(number(1), benJan), PayrollTimeBook::RemoveOutcome::Nothing)
        << "a batched payroll keeps its members";
    EXPECT_EQ(statusOf(benJan), 4);

    tdb.exec("UPDATE payroll_listid SET status_pay = 0 WHERE payroll_listids = :p",
             {{"p", payroll}});
    // Removing the last member empties the payroll: status_pay and payroll_type become -1 and the
    // record returns to 0.
    EXPECT_EQ(book.removeRecord(number(1), benJan), PayrollTimeBook::RemoveOutcome::Emptied);
    EXPECT_EQ(statusOf(benJan), 0);
    EXPECT_EQ(payrollField(number(1), "status_pay").toInt(), -1);
    EXPECT_EQ(payrollField(number(1), "payroll_type").toInt(), -1);
    // Ben is no longer a member, so a second removal gives Nothing.
    EXPECT_EQ(book.removeRecord(number(1), benJan), PayrollTimeBook::RemoveOutcome::Nothing);
}

TEST_F(PayrollTimeBookTest, RoundTripsOfCreateAndOfAddingALargeContract)
{
    // Two hundred extra workers, each with a full-year contract line and a ready January record.
    // Adding these to anaJan and benJan gives the 202 expected below.
    tdb.exec("INSERT INTO jo_emplyee(employee_lname, employee_fname, officeid, account_number) "
             "SELECT 'Worker' || g, 'W', :o, 'A' || g FROM generate_series(1, 200) g",
             {{"o", health}});
    tdb.exec("INSERT INTO contract_services(contract_ids, jo_employeeid, officeid, cdate_from, "
             "cdate_to, jo_rate, fundingid) SELECT :c, jo_employeeid, :o, make_date(:y,1,1), "
             "make_date(:y,12,31), 12000, :g FROM jo_emplyee WHERE employee_lname LIKE 'Worker%'",
             {{"c", contract}, {"o", health}, {"y", year()}, {"g", charge}});
    tdb.exec("INSERT INTO dtr_payroll(jo_employeeid, contract_ids, date_pay, modes, net_pay, "
             "payroll_status, duplicate_id) SELECT jo_employeeid, :c, :d, 0, 6000, 1, 0 FROM "
             "jo_emplyee WHERE employee_lname LIKE 'Worker%'",
             {{"c", contract}, {"d", month(1)}});
    // Each new record gets its own id as duplicate_id.
    tdb.exec("UPDATE dtr_payroll SET duplicate_id = dtr_payrollid WHERE duplicate_id = 0");
    // Warm: every statement is prepared once per connection.
    const auto warm = book.create(charge, health, month(1), 1);
    // The warm-up payroll and its members are then wiped, and records reset to status 1, so the
    // measured run starts from the same state.
    book.add(request(warm.number));
    tdb.exec("DELETE FROM payroll_listemp");
    tdb.exec("DELETE FROM payroll_listid");
    tdb.exec("UPDATE dtr_payroll SET payroll_status = 1");

    int before = con.roundTrips();
    const auto current = book.create(charge, health, month(1), 1);
    // create and add are each held to at most five round trips, however many records are added.
    EXPECT_LE(con.roundTrips() - before, 5) << "BEGIN, lock, read, insert, COMMIT";
    before = con.roundTrips();
    EXPECT_EQ(book.add(request(current.number)).added, 202);
    EXPECT_LE(con.roundTrips() - before, 5) << "leaves three for the lists the screen refreshes";
}

} // namespace
