/*
 * Tests AccountMatching, which pairs rows of the bank's temporary account table with workers and
 * writes the bank account number onto the matched worker, using the connection and helpers of
 * BankFixture. addBankRow inserts a bank row, open when its status is null, and accountOf reads a
 * worker's stored number. The tests cover which bank rows are offered, each assignment outcome,
 * name correction and CSV import.
 */
#include "BankFixture.h"
#include "QtPrinters.h"

#include "bank_tax/AccountMatching.h"

namespace {

class AccountMatchingTest : public BankFixture
{
protected:
    void addBankRow(const QString &name, const QString &account, const QVariant &status = {})
    {
        tdb.exec("INSERT INTO dbp_tempaccount(emp_name, account_num, status) VALUES (:n, :a, :s)",
                 {{"n", name}, {"a", account}, {"s", status}});
    }
    QString accountOf(qint64 worker) const
    {
        return scalar("SELECT account_number FROM jo_emplyee WHERE jo_employeeid = :w",
                      {{"w", worker}})
            .toString();
    }

    // Built on the fixture's connection, which already exists when this member is initialised.
    AccountMatching matching{con};
};

TEST_F(AccountMatchingTest, BankRowsLoseTheirPeriodsAndOnlyOpenRowsAreOffered)
{
    // The periods are dropped from the offered name: "JR." becomes "JR" and "P." becomes "P".
    addBankRow("DELA CRUZ, JUAN JR. P.", "1111111111");
    // Status "1" marks a row as done, so only the first row is offered.
    addBankRow("DONE, ALREADY", "2222222222", "1");
    const auto rows = matching.bankRows();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].emp_name, "DELA CRUZ, JUAN JR P");
    const qint64 juan = addWorker("Dela Cruz", "Juan", "", "Perez", "Jr.");
    EXPECT_EQ(listed("DBP_TempAccountlist", {{"value", rows[0].emp_name + "%"}}, "fullname"),
              QStringList{"DELA CRUZ, JUAN JR PEREZ"});
    // The offered name with "%" appended works as a pattern, so the middle name "PEREZ" after "P"
    // still matches.
    const auto r = matching.assign(rows[0].account_num, rows[0].emp_name + "%");
    EXPECT_EQ(r.outcome, AccountMatching::AssignOutcome::Assigned);
    EXPECT_EQ(accountOf(juan), "1111111111");
    // Matching is idempotent: the same row again rewrites the same number.
    EXPECT_EQ(matching.assign(rows[0].account_num, rows[0].emp_name + "%").outcome,
              AccountMatching::AssignOutcome::Assigned);
}

TEST_F(AccountMatchingTest, AssignmentIsRefusedUnlessExactlyOneWorkerMatchesAndTheNumberIsFree)
{
    const qint64 a = addWorker("Santos", "Ana", "", "Cruz");
    const qint64 b = addWorker("Santos", "Ana", "", "Diaz");
    const qint64 holder = addWorker("Reyes", "Ben", "3333333333");
    EXPECT_EQ(matching.assign("1111111111", "NOBODY%").outcome,
              AccountMatching::AssignOutcome::NoData);
    // "SANTOS, ANA %" fits both workers, so nothing is written to either.
    EXPECT_EQ(matching.assign("1111111111", "SANTOS, ANA %").outcome,
              AccountMatching::AssignOutcome::Ambiguous);
    EXPECT_EQ(accountOf(a), "");
    EXPECT_EQ(accountOf(b), "");
    // The middle initial C narrows the pattern to one worker.
    EXPECT_EQ(matching.assign("1111111111", "SANTOS, ANA C%").outcome,
              AccountMatching::AssignOutcome::Assigned);
    // The number already belongs to Reyes, so the assignment is refused and the holder's name is
    // reported.
    const auto held = matching.assign("3333333333", "SANTOS, ANA D%");
    EXPECT_EQ(held.outcome, AccountMatching::AssignOutcome::HeldByOther);
    EXPECT_EQ(held.holder, "REYES, BEN");
    EXPECT_EQ(accountOf(b), "");
    EXPECT_EQ(accountOf(holder), "3333333333");
}

TEST_F(AccountMatchingTest, NameCorrectionStoresTrimmedPartsWithinTheirColumns)
{
    const qint64 a = addWorker("Santos", "Ana", "");
    // Each part is trimmed before it is stored.
    EXPECT_TRUE(matching.correctName(a, {" Anna ", " Cruz ", " Santos ", " Jr. "}));
    const auto parts = matching.nameParts(a);
    EXPECT_EQ(parts.employee_fname, "Anna");
    EXPECT_EQ(parts.employee_mname, "Cruz");
    EXPECT_EQ(parts.employee_ext, "Jr.");
    // An extension too long for its column refuses the whole correction and leaves the stored
    // parts as they were.
    EXPECT_FALSE(matching.correctName(a, {"Anna", "", "Santos", "Extension too long"}));
    EXPECT_EQ(matching.nameParts(a).employee_ext, "Jr.");
}

TEST_F(AccountMatchingTest, ImportSkipsRowsAlreadyPresentAndRefusesAMalformedFileWhole)
{
    addBankRow("SANTOS, ANA", "1111111111");
    // The header is skipped, CRLF and LF endings are both read, quoted commas stay in the name and
    // doubled quotes become one; the SANTOS row already exists and is skipped.
    auto r = matching.importCsv("name,account\r\n\"SANTOS, ANA\",1111111111\r\n"
                                "\"NI\u00d1O, \"\"BOY\"\"\",2222222222\n");
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.imported, 1);
    EXPECT_EQ(r.skipped, 1);
    EXPECT_EQ(
        scalar("SELECT emp_name FROM dbp_tempaccount WHERE account_num = '2222222222'").toString(),
        QStringLiteral("NI\u00d1O, \"BOY\""));
    // The second line has no comma, so the whole file is refused with an error naming that line
    // and no row is added, leaving the count at 2.
    r = matching.importCsv("\"REYES, BEN\",4444444444\nREYES BEN 5555555555\n");
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.startsWith("line 2:")) << r.error.toStdString();
    EXPECT_EQ(scalar("SELECT count(*) FROM dbp_tempaccount").toInt(), 2);
}

} // namespace
