/*
 * Drives the talvoro-admin command line against a fresh database. It takes one contract's January
 * records through release, payroll creation, listing, approval and PDF output, then checks the
 * figures of the correction command. SetUp writes two finished records and an admin config file
 * into a temporary directory, and admin() puts that config before every call. The checks show exit
 * status 0 for done, 3 for nothing changed and 2 for a bad command or argument.
 */
#include "AdminProcess.h"
#include "PayrollFixture.h"
#include "QtPrinters.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

namespace {

// A finished month of a contract reaches an approved payroll through talvoro-admin.
class PayrollAdmin : public HealthContractFixture
{
protected:
    void SetUp() override
    {
        HealthContractFixture::SetUp();
        if (qEnvironmentVariableIsEmpty("TALVORO_BIN_DIR"))
            GTEST_SKIP() << "run through ./talvoro test, which says where talvoro-admin is";
        cntrl = QStringLiteral("%1-1").arg(year());
        anaJan = addRecord({ana, contract, month(1), 1, 0, 4809.10, 4809.10});
        // This update runs before Ben's record exists, so only Ana's row gets the absents and
        // tardiness. Ben keeps zeros, and the TOTAL line below depends on that.
        tdb.exec("UPDATE dtr_payroll SET absents = 2, tardy_deduc = 100");
        // Gross 6000 and net 5400 make total_deduc 600 through addRecord.
        benJan = addRecord({ben, contract, month(1), 1, 0, 6000, 5400});
        ini = writeAdminConfig(dir.path(), tdb.config());
        ASSERT_FALSE(ini.isEmpty());
    }
    AdminResult admin(const QStringList &args)
    {
        return runAdmin(QStringList{"--config", ini} + args);
    }
    QString monthText() const { return QStringLiteral("%1-01").arg(year()); }

    QTemporaryDir dir;
    QString ini, cntrl;
    qint64 anaJan = 0, benJan = 0;
};

TEST_F(PayrollAdmin, FromReleaseToApproval)
{
    // Releasing the contract's January records as DBP reports both Ana's and Ben's.
    auto r = admin({"payroll", "release", cntrl, monthText(), "dbp"});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("released 2\n"));
    r = admin({"payroll", "create", "General Fund", monthText(), "dbp"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, number(1) + "\n");
    // The contract was released as DBP, so a cash (nodbp) add finds no rows and exits 3.
    r = admin({"payroll", "add", number(1), cntrl, "--charge", QString::number(charge), "--month",
               monthText(), "--type", "nodbp"});
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.out, QStringLiteral("nothing to do\n")) << "no contract released for cash";
    r = admin({"payroll", "add", number(1), cntrl, "--charge", QString::number(charge), "--month",
               monthText(), "--type", "dbp"});
    EXPECT_EQ(r.out, QStringLiteral("added 2\n")) << r.err.toStdString();

    r = admin({"payroll", "show", number(1)});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    // Expects the header, Ben's row, Ana's row and TOTAL. Ben's row comes first and is the only
    // one checked field by field.
    const QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines.at(0), "no,dtr_payrollid,contract_cntrl,fullname,modes,num_worked,rate_month,"
                           "gross_pay,absents,tardy_deduc,sss,medicare,pag_ibig,bir_deduct,"
                           "total_deduc,net_pay");
    EXPECT_EQ(lines.at(1), QStringLiteral("1,%1,%2,\"REYES, BEN D.\",1,22,12000.00,6000.00,0,0.00,"
                                          "0.00,0.00,0.00,0.00,600.00,5400.00")
                               .arg(benJan)
                               .arg(cntrl));
    // Gross 4809.10 + 6000 = 10809.10, and absents and tardiness come from Ana alone. total_deduc
    // is 0 + 600 = 600 and net is 4809.10 + 5400 = 10209.10.
    EXPECT_EQ(lines.at(3), "TOTAL,,,,,,,10809.10,2,100.00,0.00,0.00,0.00,0.00,600.00,10209.10");

    r = admin({"payroll", "show", number(1), "--json"});
    const QJsonObject json = QJsonDocument::fromJson(r.out.toUtf8()).object();
    // Records with modes 1 give the first half of the month as the period.
    EXPECT_EQ(json.value("period").toString(), QStringLiteral("January 01 - 15, %1").arg(year()));
    EXPECT_EQ(json.value("day_text").toString(),
              QStringLiteral("15th day of January %1").arg(year()));
    EXPECT_EQ(json.value("contracts").toArray(), QJsonArray{cntrl});
    EXPECT_EQ(json.value("totals").toObject().value("net_pay").toString(), "10209.10");

    r = admin({"payroll", "approve", number(1)});
    EXPECT_EQ(r.out, QStringLiteral("approved\n"));
    // Approving an approved payroll changes nothing and exits 3.
    EXPECT_EQ(admin({"payroll", "approve", number(1)}).status, 3);
    r = admin({"pdf", "payroll", number(1), dir.filePath("p.pdf")});
    EXPECT_EQ(r.out, QStringLiteral("wrote %1 (1 page)\n").arg(dir.filePath("p.pdf")))
        << r.err.toStdString();
    for (const char *kind : {"dtr", "summary", "account-list", "obligation-request"}) {
        r = admin({"pdf", kind, number(1), dir.filePath("d.pdf")});
        EXPECT_EQ(r.status, 0) << kind << r.err.toStdString();
    }
    // Ana's record now sits on an approved payroll, so unlocking it is refused.
    EXPECT_EQ(admin({"payroll", "unlock", QString::number(anaJan)}).out,
              QStringLiteral("Unable to unlock!\n"));
}

TEST_F(PayrollAdmin, CorrectPrintsTheWindowsFigures)
{
    // Withholding 480.91 is 10% of the 4809.10 gross. total_deduct is Pag-IBIG 100 + 480.91 =
    // 580.91, and tardy 100 is printed but not added. Net is 4809.10 − 580.91 = 4228.19.
    auto r =
        admin({"payroll", "correct", QString::number(anaJan), "--pag-ibig", "100", "--update"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("gross=4809.10\nabsent=2\ntardy=100.00\npag_ibig=100.00\n"
                                    "sss=0.00\nphilhealth=0.00\nwithholding=480.91\n"
                                    "total_deduct=580.91\nnet_pay=4228.19\n"));
    // Setting withholding to 0 also stores the current year in the worker's reg_bir.
    r = admin({"payroll", "correct", QString::number(anaJan), "--withholding", "0"});
    EXPECT_TRUE(r.out.contains("withholding=0.00\n"));
    EXPECT_EQ(
        scalar("SELECT reg_bir FROM jo_emplyee WHERE jo_employeeid = :w", {{"w", ana}}).toInt(),
        year());
    // A record id that is not a number and an unknown subcommand both exit 2.
    EXPECT_EQ(admin({"payroll", "correct", "x"}).status, 2);
    EXPECT_EQ(admin({"payroll", "frobnicate"}).status, 2);
}

} // namespace
