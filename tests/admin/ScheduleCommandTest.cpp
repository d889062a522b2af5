/*
 * Runs talvoro-admin schedule as a process and checks setup, pick, show, commit, months and
 * status, with their exit codes. Unlike the other admin tests it has its own runner, AdminRun and
 * admin(), and SetUp writes the settings file through the tool's own write-config action, with the
 * password given on standard input. SetUp also adds one worker and a night shift from 22:00 to
 * 06:00, so a shift picked on a month's last day reaches into the next month. Steps depend on
 * order: setup fills a month's slots before pick can use them, and commit writes rows that a
 * second commit refuses.
 */
#include "TestDatabase.h"
#include "db/SqlConfig.h"

#include "QtPrinters.h"
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// status stays -1 when the process did not end normally, so a crash never passes as an exit code.
struct AdminRun
{
    int status = -1;
    QString out;
    QString err;
};

class ScheduleCommand : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const SqlConfig c = tdb.config();
        config = dir.filePath(QStringLiteral("System_Control.ini"));
        // config is still empty during this call, so admin() adds no --config and write-config
        // creates the file named here.
        ASSERT_EQ(admin({"write-config", "--file", config, "--server", c.server, "--port",
                         QString::number(c.port), "--database", c.database, "--username",
                         c.username, "--password-stdin"},
                        c.password.toUtf8() + "\n")
                      .status,
                  0);
        tdb.exec(QStringLiteral("INSERT INTO jo_emplyee(employee_lname, employee_fname) VALUES "
                                "('Dela Cruz', 'Juan')"));
        worker = tdb.scalar(QStringLiteral("SELECT max(jo_employeeid) FROM jo_emplyee")).toString();
        // The end time is earlier than the start on the same date; the carry_over checks below
        // show this shift ending at 06:00 on the next day.
        tdb.exec(QStringLiteral("INSERT INTO duty_schedule(start_at, end_at) VALUES ('2000-01-01 "
                                "22:00', '2000-01-01 06:00')"));
        night = tdb.scalar(QStringLiteral("SELECT max(duty_schid) FROM duty_schedule")).toString();
    }
    AdminRun admin(const QStringList &args, const QByteArray &input = {}) const
    {
        QProcess p;
        // TALVORO_BIN_DIR names the directory holding the built talvoro-admin.
        p.start(qEnvironmentVariable("TALVORO_BIN_DIR") + QStringLiteral("/talvoro-admin"),
                config.isEmpty() ? args : QStringList{"--config", config} + args);
        // Closing the write channel after the input lets the tool see the end of standard input,
        // which is where the password is read from.
        p.write(input);
        p.closeWriteChannel();
        p.waitForFinished(120000);
        // Output is read only after the process has finished, so both streams are complete.
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromUtf8(p.readAllStandardError())};
    }
    AdminRun schedule(const QStringList &args) const
    {
        return admin(QStringList{"schedule"} + args);
    }

    TestDatabase tdb;
    QTemporaryDir dir;
    QString config;
    QString worker;
    QString night;
};

TEST_F(ScheduleCommand, PlansCommitsAndShowsAMonth)
{
    EXPECT_EQ(schedule({"setup", "--worker", worker, "--month", "2026-03"}).status, 0);
    EXPECT_EQ(
        schedule({"pick", "--worker", worker, "--date", "2026-03-31", "--shift", night}).status, 0);
    const AdminRun shown = schedule({"show", "--worker", worker, "--month", "2026-03"});
    ASSERT_EQ(shown.status, 0) << shown.err.toStdString();
    EXPECT_EQ(shown.out.count(QLatin1Char('\n')), 33); // the head, 31 days, the close
    const QJsonObject plan = QJsonDocument::fromJson(shown.out.toUtf8()).object();
    // Six top-level keys, so show adds nothing beyond what is checked here.
    EXPECT_EQ(plan.keys().size(), 6);
    EXPECT_EQ(plan.value("worker").toInteger(), worker.toLongLong());
    EXPECT_EQ(plan.value("month").toString(), QLatin1String("2026-03"));
    // March 2026 starts on a Sunday: its 31 days hold five Sundays (1, 8, 15, 22, 29) and four
    // Saturdays (7, 14, 21, 28), leaving 31 - 9 = 22 working days.
    EXPECT_EQ(plan.value("working_days").toInt(), 22);
    EXPECT_EQ(plan.value("scheduled").toInt(), 0);
    const QJsonObject carry = plan.value("carry_over").toObject();
    // The night shift picked on 31 March ends at 06:00 on 1 April, so that piece is carried over
    // into April.
    EXPECT_EQ(carry.value("date_start").toString(), QLatin1String("2026-04-01"));
    EXPECT_EQ(carry.value("date_end").toString(), QLatin1String("2026-04-01 06:00"));
    EXPECT_EQ(carry.value("display_sch").toString(), QLatin1String("06:00 AM"));
    EXPECT_EQ(carry.value("temp_status").toInt(), 1);
    const QJsonArray days = plan.value("days").toArray();
    ASSERT_EQ(days.size(), 31);
    const QJsonObject last = days.at(30).toObject();
    EXPECT_EQ(last.value("day").toInt(), 31);
    EXPECT_EQ(last.value("date").toString(), QLatin1String("2026-03-31"));
    EXPECT_EQ(last.value("display_sch").toString(), QLatin1String("10:00 PM"));
    EXPECT_EQ(last.value("date_starts").toString(), QLatin1String("2026-03-31 22:00"));
    // The last day keeps only its start; its end lies in the carry-over.
    EXPECT_TRUE(last.value("date_end").isNull());
    // Day 1 has no pick, so it shows the padded weekday name in place of a time.
    EXPECT_EQ(days.at(0).toObject().value("display_sch").toString(), QLatin1String("Sunday   "));

    // The same seed on the same plan gives the same times.
    ASSERT_EQ(schedule({"commit", "--worker", worker, "--month", "2026-03", "--seed", "7"}).status,
              0);
    const AdminRun first =
        schedule({"show", "--worker", worker, "--month", "2026-03", "--committed"});
    ASSERT_EQ(first.status, 0);
    const QJsonObject monday = QJsonDocument::fromJson(first.out.toUtf8())
                                   .object()
                                   .value("days")
                                   .toArray()
                                   .at(30)
                                   .toObject();
    // The committed start is not exactly the picked 22:00 but falls somewhere in the 21 or 22
    // hour, down to microseconds.
    EXPECT_TRUE(monday.value("date_startsfinal")
                    .toString()
                    .contains(QRegularExpression("^2026-03-31 2[12]:\\d\\d:\\d\\d\\.\\d{6}$")));
    // Clearing dtr_final and the final_stat flags undoes the commit, so the same plan can be
    // committed again and its output compared.
    tdb.exec(QStringLiteral("DELETE FROM dtr_final"));
    tdb.exec(QStringLiteral("UPDATE temp_sch SET final_stat = 0"));
    ASSERT_EQ(schedule({"commit", "--worker", worker, "--month", "2026-03", "--seed", "7"}).status,
              0);
    EXPECT_EQ(schedule({"show", "--worker", worker, "--month", "2026-03", "--committed"}).out,
              first.out);

    // Without that undo, a second commit of the month is refused with status 3.
    const AdminRun refused = schedule({"commit", "--worker", worker, "--month", "2026-03"});
    EXPECT_EQ(refused.status, 3);
    EXPECT_TRUE(refused.err.contains("The DTR of this month already exists!"));
}

TEST_F(ScheduleCommand, RefusesAndRejectsWithTheirExitCodes)
{
    // The shift marked with status_sche 1; picking it below is refused.
    const QString defaultShift =
        tdb.scalar(QStringLiteral("SELECT duty_schid FROM duty_schedule WHERE status_sche = 1"))
            .toString();
    // A missing month, month 13 and an unknown action are usage errors, status 2; an unknown
    // worker is status 1.
    EXPECT_EQ(schedule({"setup", "--worker", worker}).status, 2);
    EXPECT_EQ(schedule({"setup", "--worker", worker, "--month", "2026-13"}).status, 2);
    EXPECT_EQ(schedule({"frobnicate"}).status, 2);
    EXPECT_EQ(schedule({"status", "--worker", "999999"}).status, 1);
    // The slots hold no month yet.
    EXPECT_EQ(
        schedule({"pick", "--worker", worker, "--date", "2026-03-10", "--shift", night}).status, 3);
    schedule({"setup", "--worker", worker, "--month", "2026-03"});
    const AdminRun r =
        schedule({"pick", "--worker", worker, "--date", "2026-03-10", "--shift", defaultShift});
    EXPECT_EQ(r.status, 3);
    EXPECT_FALSE(r.err.isEmpty());
    // A second pick on the same day with --second is refused too.
    EXPECT_EQ(
        schedule({"pick", "--worker", worker, "--date", "2026-03-10", "--shift", night, "--second"})
            .status,
        3);
    // None of the refused picks may have marked a workday or set a start time.
    EXPECT_EQ(tdb.scalar(QStringLiteral("SELECT count(*) FROM indevidual_schedule WHERE "
                                        "final_workdays = 1 OR date_starts IS NOT NULL"))
                  .toInt(),
              0);
}

TEST_F(ScheduleCommand, MonthsAndStatusOfThisYear)
{
    // The months and status actions work on the current year, so the contract is placed in it,
    // from 16 January to 15 April.
    const int y = QDate::currentDate().year();
    tdb.exec(QStringLiteral("INSERT INTO contract_services(jo_employeeid, cdate_from, cdate_to) "
                            "VALUES (:w, :f, :t)"),
             {{"w", worker}, {"f", QDate(y, 1, 16)}, {"t", QDate(y, 4, 15)}});
    EXPECT_EQ(schedule({"months", "--worker", worker}).out,
              QStringLiteral("[\"January\", \"February\", \"March\"]\n"));
    EXPECT_EQ(schedule({"status", "--worker", worker}).out,
              QStringLiteral("{\"in_progress\": null, \"committed\": []}\n"));
    const QString march = QDate(y, 3, 1).toString("yyyy-MM");
    const QString feb = QDate(y, 2, 1).toString("yyyy-MM");
    schedule({"setup", "--worker", worker, "--month", feb});
    // Committing February drops it from the listed months and lists it as committed, while the
    // set-up March becomes the month in progress.
    schedule({"commit", "--worker", worker, "--month", feb});
    schedule({"setup", "--worker", worker, "--month", march});
    EXPECT_EQ(schedule({"status", "--worker", worker}).out,
              QStringLiteral("{\"in_progress\": 3, \"committed\": [2]}\n"));
    EXPECT_EQ(schedule({"months", "--worker", worker}).out,
              QStringLiteral("[\"January\", \"March\"]\n"));
}

} // namespace
