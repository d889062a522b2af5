/*
 * Runs the talvoro-admin program as a child process against the test database, then checks its CSV
 * text, its PDF output and its exit statuses. SetUp seeds one office, two charges, an order and a
 * batch of four worker lines, two of them under the same name. It then writes the connection
 * settings into an ini file in a temporary directory, and every run receives that file through
 * --config. The tests are skipped when TALVORO_BIN_DIR does not say where the program is.
 */
#include "ContractFixture.h"
#include "QtPrinters.h"

#include "core/IniFile.h"
#include "db/SqlConfig.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

namespace {

// talvoro-admin pdf/csv of contracts and listings, on the listing example plus a namesake.
class ContractAdmin : public ContractFixture
{
protected:
    void SetUp() override
    {
        ContractFixture::SetUp();
        // The check comes after the base setup, and GTEST_SKIP returns from SetUp, so none of the
        // seeding below runs without the program.
        if (qEnvironmentVariableIsEmpty("TALVORO_BIN_DIR"))
            GTEST_SKIP() << "run through ./talvoro test, which says where talvoro-admin is";
        const qint64 health = addOffice("City Health Office", "CHO");
        const qint64 general = addCharge("General Fund, Regular");
        const qint64 special = addCharge("Special Fund");
        const qint64 order = addOrder("Jan-2025-1", health);
        const qint64 batch = addBatch("2025-1", health);
        // Each line gets its own worker, first name Ana, plus a deployment with the same dates and
        // charge as the line.
        const auto line = [&](const char *last, QDate from, QDate to, double rate, qint64 c) {
            const qint64 w = addWorker(QLatin1String(last), "Ana", health);
            addLine(batch, w, health, from, to, rate, c, addDeployment(order, w, from, to, c));
        };
        line("Alba", QDate(2025, 1, 15), QDate(2025, 2, 10), 12000, general);
        line("Bravo", QDate(2025, 1, 1), QDate(2025, 6, 30), 15500.50, general);
        line("Cruz", QDate(2025, 1, 31), QDate(2025, 4, 30), 10000, special);
        line("Cruz", QDate(2025, 1, 31), QDate(2025, 4, 30), 10000, special); // a namesake
        IniFile settings;
        // Writes the fixture's connection settings using the global random generator. The ASSERT
        // stops the test if the ini cannot be saved.
        SqlConfigFile::write(settings, tdb.config(), *QRandomGenerator::global());
        ini = dir.filePath("System_Control.ini");
        ASSERT_TRUE(settings.save(ini, true, nullptr));
    }

    struct Run
    {
        int status;
        QString out, err;
    };
    // Puts the ini first, waits up to two minutes, and returns the exit code and both output
    // streams decoded as UTF-8.
    Run admin(const QStringList &args)
    {
        QProcess p;
        p.start(qEnvironmentVariable("TALVORO_BIN_DIR") + "/talvoro-admin",
                QStringList{"--config", ini} + args);
        p.waitForFinished(120000);
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromUtf8(p.readAllStandardError())};
    }

    // Holds the ini and the PDFs; QTemporaryDir removes it together with the fixture.
    QTemporaryDir dir;
    QString ini;
};

TEST_F(ContractAdmin, CsvListsTheRowsThatPrint)
{
    // One row per line in name order, rates with two decimals and fields containing a comma in
    // quotes; the namesakes stay separate as rows 3 and 4.
    EXPECT_EQ(admin({"csv", "contract", "2025-1"}).out,
              "no,fullname,rate,date_from,date_to,charge,office,tin_no,group\n"
              "1,\"ALBA, ANA\",12000.00,2025-01-15,2025-02-10,\"General Fund, Regular\",CHO,,1\n"
              "2,\"BRAVO, ANA\",15500.50,2025-01-01,2025-06-30,\"General Fund, Regular\",CHO,,1\n"
              "3,\"CRUZ, ANA\",10000.00,2025-01-31,2025-04-30,Special Fund,CHO,,1\n"
              "4,\"CRUZ, ANA\",10000.00,2025-01-31,2025-04-30,Special Fund,CHO,,1\n");
    // Charges are numbered, and the row number restarts within each charge.
    EXPECT_EQ(admin({"csv", "listing", "charging", "2025-01-01", "2025-03-31"}).out,
              "charge_no,description,no,fullname,rate\n"
              "1,\"General Fund, Regular\",1,\"ALBA, ANA\",12000.00\n"
              "1,\"General Fund, Regular\",2,\"BRAVO, ANA\",15500.50\n"
              "2,Special Fund,1,\"CRUZ, ANA\",10000.00\n"
              "2,Special Fund,2,\"CRUZ, ANA\",10000.00\n");
    // 58501.50 is 12000 once plus 15500.50 three times, and 60000 is 10000 three times for each
    // Cruz line; the grand total is their sum over the four workers.
    EXPECT_EQ(admin({"csv", "listing", "charging-totals", "2025-01-01", "2025-03-31"}).out,
              "description,total\n"
              "\"General Fund, Regular\",58501.50\n"
              "Special Fund,60000.00\n"
              "GRAND TOTAL :,118501.50\n"
              "TOTAL JOB ORDER WORKERS :,4\n");
    // Alba, whose line ends on February 10, is not listed for February, while the three lines
    // running past the month are.
    EXPECT_EQ(admin({"csv", "listing", "active", "2025-02-01", "2025-02-28"}).out,
              "no,fullname,office,status\n"
              "1,\"BRAVO, ANA\",CHO,Feb - Feb 2025\n"
              "2,\"CRUZ, ANA\",CHO,Feb - Feb 2025\n"
              "3,\"CRUZ, ANA\",CHO,Feb - Feb 2025\n");
    // The as-of report only prints the period as text.
    EXPECT_EQ(admin({"csv", "listing", "as-of", "2024-01-01", "2025-01-31"}).out,
              "as_of\n\"As of January 01, 2024 to January 31, 2025\"\n");
}

TEST_F(ContractAdmin, PdfAndExitStatuses)
{
    const QString pdf = dir.filePath("contract.pdf");
    const Run written = admin({"pdf", "contract", "2025-1", pdf});
    // The PDF run must succeed before its text is looked at.
    ASSERT_EQ(written.status, 0) << written.err.toStdString();
    QProcess text;
    // pdftotext is optional: if it cannot start or does not finish within 30 seconds, the content
    // check is skipped rather than failed.
    text.start("pdftotext", {"-layout", pdf, "-"});
    if (text.waitForFinished(30000)) {
        EXPECT_TRUE(QString::fromUtf8(text.readAllStandardOutput()).contains("BRAVO, ANA"));
    }
    const Run listing =
        admin({"pdf", "listing", "office", "2025-01-01", "2025-01-31", dir.filePath("o.pdf")});
    EXPECT_EQ(listing.status, 0) << listing.err.toStdString();

    // By these checks, status 1 means an unknown batch in either format. Status 2 means bad
    // arguments: no batch, an unknown listing, an invalid date or a missing end date.
    EXPECT_EQ(admin({"pdf", "contract", "2025-99", pdf}).status, 1);
    EXPECT_EQ(admin({"csv", "contract", "2025-99"}).status, 1);
    EXPECT_EQ(admin({"csv", "contract"}).status, 2);
    EXPECT_EQ(admin({"csv", "listing", "weekly", "2025-01-01", "2025-01-31"}).status, 2);
    EXPECT_EQ(admin({"csv", "listing", "office", "2025-13-01", "2025-01-31"}).status, 2);
    EXPECT_EQ(admin({"pdf", "listing", "office", "2025-01-01", pdf}).status, 2);
}

} // namespace
