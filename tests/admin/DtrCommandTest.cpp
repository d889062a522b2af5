/*
 * Runs the talvoro-admin dtr command as a separate process against a test database and checks its
 * generate, compute and done actions and their exit codes. SetUp writes a settings file for that
 * database, then adds one worker and one contract running from January to June 2026 at a rate of
 * 10000. Every run goes through dtr(), which puts the config path and the command word in front of
 * the given arguments. Within a test the steps depend on order: generate must create the month's
 * day rows before compute or done have a period to work on.
 */
#include "AdminProcess.h"
#include "TestDatabase.h"

#include "QtPrinters.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class DtrCommand : public ::testing::Test
{
protected:
    void SetUp() override
    {
        config = writeAdminConfig(dir.path(), tdb.config());
        // An empty path means the settings file was not written, and every later run would then
        // reach the tool with no usable config.
        ASSERT_FALSE(config.isEmpty());
        tdb.exec(QStringLiteral("INSERT INTO jo_emplyee(employee_lname, employee_fname, reg_bir) "
                                "VALUES ('Dela Cruz', 'Juan', 0)"));
        // Kept as text because it is passed on the command line; max gives the highest id, which
        // is the row just inserted.
        worker = tdb.scalar(QStringLiteral("SELECT max(jo_employeeid) FROM jo_emplyee")).toString();
        tdb.exec(QStringLiteral("INSERT INTO contract_servids(contract_cntrl) VALUES ('2026-1')"));
        // The contract row takes the id of the control row inserted just above through
        // max(contract_ids), and the worker id is bound as a number.
        tdb.exec(
            QStringLiteral("INSERT INTO contract_services(jo_employeeid, cdate_from, cdate_to, "
                           "jo_rate, contract_ids) SELECT :w, '2026-01-01', '2026-06-30', "
                           "10000, max(contract_ids) FROM contract_servids"),
            {{"w", worker.toLongLong()}});
    }
    // Each call starts a new talvoro-admin process, so nothing is kept in memory between runs;
    // only the database carries state from one step to the next.
    AdminResult dtr(const QStringList &args) const
    {
        return runAdmin(QStringList{"--config", config, "dtr"} + args);
    }

    TestDatabase tdb;
    QTemporaryDir dir;
    QString config, worker;
};

TEST_F(DtrCommand, GenerateComputeAndDone)
{
    // April 2026 yields its first and last day, 22 working days, one worker generated and 30 day
    // rows, one for each day of the month.
    AdminResult r = dtr({"generate", "--month", "2026-04"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.out.trimmed(), QLatin1String("{\"fulldate\": \"2026-04-01\", \"mydate1\": "
                                             "\"2026-04-30\", \"work_setdays1\": 22, "
                                             "\"totalgen\": 1, \"rows\": 30}"));

    // The sss amount is given with a grouping comma, "1,000.5", and must come back as the plain
    // value 1000.50.
    r = dtr(
        {"compute", "--worker", worker, "--month", "2026-04", "--period", "1", "--sss", "1,000.5"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    // A prefix comparison on the raw text checks the order of the leading keys, which the parsed
    // object below cannot show.
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("{\"jo_employeeid\": %1, \"date_pay\": "
                                                "\"2026-04-01\", \"modes\": 1, ")
                                     .arg(worker)))
        << r.out.toStdString();
    const QJsonObject o = QJsonDocument::fromJson(r.out.toUtf8()).object();
    // Gross 5000.00 is half the 10000 rate for the first period; total deductions 1500.50 are the
    // 1000.50 sss plus 500.00 more; net 3499.50 is 5000.00 minus 1500.50.
    EXPECT_EQ(o.value("gross_pay").toString(), QLatin1String("5000.00"));
    EXPECT_EQ(o.value("sss").toString(), QLatin1String("1000.50"));
    EXPECT_EQ(o.value("total_deduc").toString(), QLatin1String("1500.50"));
    EXPECT_EQ(o.value("net_pay").toString(), QLatin1String("3499.50"));
    EXPECT_EQ(o.value("lngwork").toString(), QLatin1String("0"));
    EXPECT_EQ(o.value("work_setdays").toInt(), 22);
    EXPECT_EQ(o.value("done_allowed").toBool(), true);
    EXPECT_TRUE(r.out.trimmed().endsWith(QLatin1String("\"done_allowed\": true}")));

    // With --override 20 the finished record stores 20 days worked in place of the computed count.
    r = dtr(
        {"done", "--worker", worker, "--month", "2026-04", "--period", "1", "--override", "20"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QJsonObject d = QJsonDocument::fromJson(r.out.toUtf8()).object();
    EXPECT_EQ(d.value("num_worked").toInt(), 20);
    EXPECT_EQ(d.value("sss").toString(), QLatin1String("1000.50")); // the pending record's
    EXPECT_EQ(d.value("as_1").toString(), QLatin1String("X"));
    EXPECT_EQ(d.value("as_4").toString(), QLatin1String(""));
    EXPECT_TRUE(d.value("as_16").isNull());
    // A freshly finished record points to itself as its duplicate.
    EXPECT_EQ(d.value("duplicate_id").toInteger(), d.value("dtr_payrollid").toInteger());

    // The second half waits until the first is on a payroll.
    r = dtr({"done", "--worker", worker, "--month", "2026-04"});
    EXPECT_EQ(r.status, 3);
    EXPECT_TRUE(r.err.contains(QLatin1String("This period cannot be finished yet!")))
        << r.err.toStdString();
}

TEST_F(DtrCommand, RefusalsAndUsage)
{
    // Before generate there are no day rows, so compute still prints the worker and pay date but
    // modes is null and the status is 3, a refusal.
    AdminResult r = dtr({"compute", "--worker", worker, "--month", "2026-04"});
    EXPECT_EQ(r.status, 3); // no day rows: no period
    EXPECT_EQ(r.out.trimmed(),
              QStringLiteral("{\"jo_employeeid\": %1, \"date_pay\": \"2026-04-01\", \"modes\": "
                             "null}")
                  .arg(worker));
    ASSERT_EQ(dtr({"generate", "--month", "2026-04"}).status, 0);
    // A contract whose rate is zero is treated as no contract for the month, and done refuses.
    tdb.exec(QStringLiteral("UPDATE contract_services SET jo_rate = 0"));
    r = dtr({"done", "--worker", worker, "--month", "2026-04"});
    EXPECT_EQ(r.status, 3);
    EXPECT_TRUE(r.err.contains(QLatin1String("No contract covers this month!")))
        << r.err.toStdString();
    // This combination of arguments is a usage error, status 2, as is the month 13 below; an
    // unknown worker gives status 1.
    r = dtr(
        {"compute", "--worker", worker, "--month", "2026-08", "--basis", "20", "--override", "20"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(dtr({"compute", "--worker", worker, "--month", "2026-13"}).status, 2);
    EXPECT_EQ(dtr({"compute", "--worker", "999999", "--month", "2026-04"}).status, 1);
}

} // namespace
