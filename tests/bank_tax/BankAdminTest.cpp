/*
 * Runs talvoro-admin bank and pdf dbp-report and treasury as a process against the database of
 * BankFixture. SetUp sets the employer, builds one payroll in batch 1 for March with two pays, one
 * to a worker with an account number and one to a worker without, and writes a settings file for
 * the tool. The export test covers the written file, the export log and the refusals; the import
 * test covers decoding, skipping repeated rows and the two PDF documents.
 */
#include "AdminProcess.h"
#include "BankFixture.h"
#include "QtPrinters.h"

#include "core/IniFile.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

namespace {

// talvoro-admin bank and pdf dbp-report/treasury, run as the program it is.
class BankAdminTest : public BankFixture
{
protected:
    void SetUp() override
    {
        BankFixture::SetUp();
        // Skipped unless TALVORO_BIN_DIR says where talvoro-admin is.
        if (qEnvironmentVariableIsEmpty("TALVORO_BIN_DIR"))
            GTEST_SKIP() << "run through ./talvoro test, which says where talvoro-admin is";
        setEmployer("1234567890", "City");
        const qint64 payroll = addPayroll("payroll-a", 3, addCharge(2), 1);
        putInBatch(addBatch(number(1), month(3)), payroll);
        addPay(payroll, addWorker("Santos", "Ana", "1111111111"), 1000.5);
        // The export total of 1000.50 is Ana's pay alone, so Ben's 700 is not counted in it.
        addPay(payroll, addWorker("Cruz", "Ben", ""), 700);
        IniFile settings;
        SqlConfigFile::write(settings, tdb.config(), *QRandomGenerator::global());
        ini = dir.filePath("System_Control.ini");
        // Writing the settings file must succeed, or every run below would fail for want of a
        // config.
        ASSERT_TRUE(settings.save(ini, true, nullptr));
    }
    AdminResult admin(const QStringList &args)
    {
        return runAdmin(QStringList{"--config", ini} + args);
    }

    QTemporaryDir dir;
    QString ini;
};

TEST_F(BankAdminTest, ExportWritesTheFileRecordsItAndRefusesWithExitThree)
{
    const QString file = dir.filePath("march");
    auto r = admin({"bank", "export", "--batch", number(1), file});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    // The tool appends ".dbp" to the given file name.
    EXPECT_EQ(r.out.trimmed(), QStringLiteral("wrote %1.dbp: 2 lines, total 1000.50").arg(file));
    EXPECT_TRUE(QFile::exists(file + ".dbp"));

    r = admin({"bank", "exports", "--batch", number(1)});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    // exports prints the log as CSV with this header and one row for each export.
    EXPECT_EQ(lines[0], "batch,exported_at,user,file,lines,total,sha256");
    EXPECT_TRUE(lines[1].startsWith(number(1) + ",")) << lines[1].toStdString();
    EXPECT_TRUE(lines[1].contains(",2,1000.50,")) << lines[1].toStdString();

    // A three-digit employer number makes the next export a refusal, status 3, that writes no
    // file.
    tdb.exec("UPDATE dbp_account SET employer_num = '123'");
    r = admin({"bank", "export", "--batch", number(1), dir.filePath("again.dbp")});
    EXPECT_EQ(r.status, 3);
    EXPECT_TRUE(r.err.contains("not 10 digits")) << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(dir.filePath("again.dbp")));
    // Without --batch it is a usage error, status 2; an unknown batch is a refusal, status 3.
    EXPECT_EQ(admin({"bank", "export", file}).status, 2);
    EXPECT_EQ(admin({"bank", "export", "--batch", "DBP-NONE", file}).status, 3);
}

TEST_F(BankAdminTest, ImportAccountsAndThePdfDocuments)
{
    QFile csv(dir.filePath("accounts.csv"));
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    csv.write("name,account\n\"NI\xd1O, BOY\",2222222222\n"); // Windows-1252
    csv.close();
    auto r = admin({"bank", "import-accounts", csv.fileName()});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.out.trimmed(), "imported 1, skipped 0");
    EXPECT_EQ(scalar("SELECT emp_name FROM dbp_tempaccount").toString(),
              QStringLiteral("NI\u00d1O, BOY"));
    // Importing the same file again skips its only row.
    r = admin({"bank", "import-accounts", csv.fileName()});
    EXPECT_EQ(r.out.trimmed(), "imported 0, skipped 1");

    for (const char *kind : {"dbp-report", "treasury"}) {
        const QString pdf = dir.filePath(QStringLiteral("%1.pdf").arg(kind));
        r = admin({"pdf", kind, number(1), pdf});
        EXPECT_EQ(r.status, 0) << kind << r.err.toStdString();
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << kind;
        // Each document must start with the "%PDF-" signature.
        EXPECT_TRUE(f.read(5) == "%PDF-") << kind;
    }
}

} // namespace
