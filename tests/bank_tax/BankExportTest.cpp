/*
 * Tests that BankExport writes a batch's bank file byte for byte, and that it refuses, cancels or
 * stops on change without touching the target. Every written export must be recorded in its
 * history with the user, line count, total and SHA-256 of the bytes. The fixture prepares one
 * March batch holding two approved payrolls charged to office 1. Each test adds workers and pays,
 * then calls exportBatch or snapshot and checks the file in a temporary directory.
 */
#include "BankFixture.h"
#include "QtPrinters.h"

#include "bank_tax/BankExport.h"
#include "bank_tax/BankFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <stdexcept>

namespace {

class BankExportTest : public BankFixture
{
protected:
    // Both payrolls share the office-1 charge and sit in batch number(1), so putInBatch sets their
    // status to 2.
    void SetUp() override
    {
        BankFixture::SetUp();
        setEmployer("1234567890", "City Government of Brelos");
        executive = addCharge(1);
        batchId = addBatch(number(1), month(3));
        first = addPayroll("payroll-a", 3, executive, 1);
        second = addPayroll("payroll-b", 3, executive, 1);
        putInBatch(batchId, first);
        putInBatch(batchId, second);
    }

    QByteArray read(const QString &path) const
    {
        QFile f(path);
        // A file that cannot be opened reads as "<missing>", so any comparison with expected bytes
        // fails visibly.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    QString target() const { return dir.filePath("march.dbp"); }
    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files); }

    BankExport exporter{con};
    QTemporaryDir dir;
    qint64 executive = 0, batchId = 0, first = 0, second = 0;
};

TEST_F(BankExportTest, FileIsByteForByteTheHeaderThenOneLinePerWorkerByName)
{
    // Two half-month pays at full precision, as older data may hold them: one line, rounded
    // once.
    const qint64 nina = addWorker("Dela Cruz", "NI\u00d1A", "2222222222", "Bautista", "Jr.");
    // Summed before rounding, 3927.272727… twice is 7854.5454…, which gives 7854.55. Rounding each
    // pay first would give 7854.54.
    addPay(first, nina, 3927.272727272727);
    addPay(second, nina, 3927.272727272727);
    const qint64 abel = addWorker("Abad", "Abel", "1111111111");
    addPay(first, abel, 0.5);
    // Carlo has no account number, so he gets no line in the file.
    const qint64 cash = addWorker("Cruz", "Carlo", "");
    addPay(first, cash, 900);

    const auto r = exporter.exportBatch(number(1), target(), "clerk");
    ASSERT_EQ(r.outcome, BankExport::Outcome::Written) << r.message.toStdString();
    // The header is the 10-digit employer number plus the 25-character name, which makes 35
    // characters. Twenty-six spaces bring it to 61 columns, and the total follows in 10. That
    // total is 785455 + 50 = 785505 centavos, printed as 7855.05.
    const QByteArray expected = QByteArray("1234567890City Government of Brelos") +
                                QByteArray(26, ' ') + "   7855.05\r\n" + "1111111111ABAD, ABEL " +
                                QByteArray(40, ' ') + "      0.50\r\n" +
                                "2222222222DELA CRUZ, NI\xd1"
                                "A JR BAUTISTA" +
                                QByteArray(24, ' ') + "   7854.55\r\n";
    EXPECT_EQ(read(target()), expected);
    EXPECT_EQ(r.lines, 3);
    EXPECT_EQ(r.total, 785505);
    // Only the target is left in the directory, with no temporary file beside it.
    EXPECT_EQ(files(), QStringList{"march.dbp"}); // no temporary file left beside it

    const auto history = exporter.history(number(1));
    ASSERT_EQ(history.size(), 1);
    EXPECT_EQ(history[0].user, "clerk");
    EXPECT_EQ(history[0].lines, 3);
    EXPECT_EQ(history[0].total, 785505);
    // The history's hash is the hex SHA-256 of exactly the bytes written.
    EXPECT_EQ(history[0].sha256,
              QCryptographicHash::hash(expected, QCryptographicHash::Sha256).toHex());
}

TEST_F(BankExportTest, ReportsListAWorkerOncePerChargeAndCashWorkersOnlyOnTheTreasuryList)
{
    const qint64 legislative = addCharge(2);
    const qint64 third = addPayroll("payroll-c", 3, legislative, 1);
    putInBatch(batchId, third);
    const qint64 ana = addWorker("Santos", "Ana", "1111111111");
    addPay(first, ana, 100);
    addPay(second, ana, 200);
    // Ana earns 100 and 200 under the office-1 charge and 50 under office 2. The report therefore
    // lists her once per charge, as 300 and 50.
    addPay(third, ana, 50);
    const qint64 cash = addWorker("Cruz", "Carlo", "");
    addPay(first, cash, 900.125);

    const QVariantMap batch{{"value", number(1)}};
    EXPECT_EQ(listed("QueryDBP_PayrollReport", batch, "net_pay"), (QStringList{"300", "50"}));
    EXPECT_EQ(listed("QueryDBP_PayrollReport", batch, "office_of"), (QStringList{"1", "2"}));
    EXPECT_EQ(listed("QueryNoDBP_PayrollReport", batch, "fullpay_report"),
              QStringList{"CRUZ, CARLO "});
    // 900.125 is rounded half away from zero to 900.13.
    EXPECT_EQ(listed("QueryNoDBP_PayrollReport", batch, "net_pay"), QStringList{"900.13"});

    const auto s = exporter.snapshot(number(1));
    // The snapshot gives Ana one line of 35000 centavos, summed across both charges.
    ASSERT_EQ(s.lines.size(), 1); // one line with the sum, whatever the charges
    EXPECT_EQ(s.lines[0].centavos, 35000);
    EXPECT_EQ(s.total, 35000);
}

TEST_F(BankExportTest, EveryProblemIsListedAndNothingIsWrittenOrReplaced)
{
    struct Case
    {
        const char *what;
        const char *arrange; // SQL that spoils the batch
        const char *inMessage;
    };
    const Case cases[] = {
        {"no employer", "DELETE FROM dbp_account", "employer account number is missing"},
        {"short employer number", "UPDATE dbp_account SET employer_num = '12345'",
         "12345 is not 10 digits"},
        {"short account",
         "UPDATE jo_emplyee SET account_number = '99' WHERE employee_lname = 'Reyes'",
         "REYES, BEN: the account number 99 is not 10 digits"},
        {"one account on two workers", "UPDATE jo_emplyee SET account_number = '3333333333'",
         "The account number 3333333333 is on"},
        {"negative amount", "UPDATE dtr_payroll SET net_pay = -5", "is negative"},
        {"a character the code page lacks",
         "UPDATE jo_emplyee SET employee_fname = '\u0141ukasz' WHERE employee_lname = 'Reyes'",
         "REYES, \u0141UKASZ: the name has a character"},
    };
    // Each case rebuilds the same two workers and the employer from scratch, then spoils one thing
    // with its SQL.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        tdb.exec("DELETE FROM payroll_listemp");
        tdb.exec("DELETE FROM dtr_payroll");
        tdb.exec("DELETE FROM jo_emplyee");
        tdb.exec("DELETE FROM dbp_account");
        setEmployer("1234567890", "City");
        addPay(first, addWorker("Reyes", "Ben", "1111111111"), 10);
        addPay(first, addWorker("Santos", "Ana", "2222222222"), 20);
        tdb.exec(QString::fromUtf8(c.arrange));
        // A file from an earlier export is put at the target, to show that a refusal neither
        // replaces nor truncates it.
        QFile old(target());
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("sent last week\r\n");
        old.close();

        const auto r = exporter.exportBatch(number(1), target(), "clerk");
        EXPECT_EQ(r.outcome, BankExport::Outcome::Refused);
        EXPECT_TRUE(r.message.contains(QString::fromUtf8(c.inMessage))) << r.message.toStdString();
        EXPECT_EQ(read(target()), QByteArray("sent last week\r\n"));
        EXPECT_EQ(files(), QStringList{"march.dbp"});
    }
    // Refusals never add a history entry.
    EXPECT_TRUE(exporter.history().isEmpty());
}

TEST_F(BankExportTest, AFailureOrCancelHalfWayLeavesNoFileAndNoHistory)
{
    // With 300 workers, the progress callback is reached a second time, where it throws.
    for (int i = 0; i < 300; ++i)
        addPay(first,
               addWorker(QStringLiteral("W%1").arg(i, 3, 10, QLatin1Char('0')), "X",
                         QStringLiteral("%1").arg(1000000000 + i)),
               10);
    int calls = 0;
    // The callback gets the lines done and the maximum, and returns whether to go on. Throwing on
    // its second call stands for a write failure part way through.
    EXPECT_THROW(exporter.exportBatch(number(1), target(), "clerk", {},
                                      [&](int done, int) {
                                          if (++calls == 2)
                                              throw std::runtime_error("disk full");
                                          return done > 0;
                                      }),
                 std::runtime_error);
    const auto cancelled = exporter.exportBatch(number(1), target(), "clerk", {},
                                                [](int done, int max) { return done < max / 2; });
    EXPECT_EQ(cancelled.outcome, BankExport::Outcome::Cancelled);
    // After the exception and after the cancel, the directory holds no target and no temporary
    // file.
    EXPECT_TRUE(files().isEmpty());
    EXPECT_TRUE(exporter.history().isEmpty());
}

TEST_F(BankExportTest, ABatchChangedSinceTheReportWasShownIsNotExported)
{
    const qint64 ana = addWorker("Santos", "Ana", "1111111111");
    addPay(first, ana, 100);
    // Two snapshots of an unchanged batch must give the same fingerprint.
    const QByteArray shownAs = exporter.snapshot(number(1)).fingerprint;
    EXPECT_EQ(exporter.snapshot(number(1)).fingerprint, shownAs);
    addPay(second, addWorker("Reyes", "Ben", "2222222222"), 5);
    // The fingerprint shown before the new pay no longer matches, so the export stops with
    // kChanged and writes nothing.
    const auto r = exporter.exportBatch(number(1), target(), "clerk", shownAs);
    EXPECT_EQ(r.outcome, BankExport::Outcome::Changed);
    EXPECT_EQ(r.message, BankExport::kChanged);
    EXPECT_TRUE(files().isEmpty());
}

TEST_F(BankExportTest, ZeroAmountKeepsItsLineAndIsNamed)
{
    addPay(first, addWorker("Santos", "Ana", "1111111111"), 0);
    const auto r = exporter.exportBatch(number(1), target(), "clerk");
    ASSERT_EQ(r.outcome, BankExport::Outcome::Written);
    // The zero pay still gets its line, printed as 0.00, and the worker's name comes back in
    // zeroAmount.
    EXPECT_EQ(r.zeroAmount, QStringList{"SANTOS, ANA"});
    EXPECT_TRUE(read(target()).endsWith("      0.00\r\n"));
}

TEST_F(BankExportTest, ExportReadsTheBatchInOneStatementWhateverItsSize)
{
    for (int i = 0; i < 50; ++i)
        addPay(
            i % 2 ? first : second,
            addWorker(QStringLiteral("W%1").arg(i), "X", QStringLiteral("%1").arg(1000000000 + i)),
            10);
    // The first export's result is ignored, since it only prepares the statements. The second
    // export is the one measured.
    exporter.exportBatch(number(1), target(), "clerk"); // prepares the statements
    const int before = con.roundTrips();
    ASSERT_EQ(exporter.exportBatch(number(1), target(), "clerk").outcome,
              BankExport::Outcome::Written);
    // However many workers the batch has, the second export must need at most five round trips.
    EXPECT_LE(con.roundTrips() - before, 5);
}

} // namespace
