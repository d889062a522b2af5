/*
 * Runs the admin tool as a separate process and checks what it prints, its exit status and the
 * files it leaves. One test writes a settings file through write-config and reads it back. One
 * migrates an empty test database twice and runs check before and after. One feeds a table of bad
 * arguments and checks each exit status and its one-line error. The cases expect 2 for bad
 * arguments and 1 for a missing config file or an unmigrated database.
 */
#include "AdminProcess.h"
#include "TestDatabase.h"
#include "db/Migrator.h"
#include "db/SqlConfig.h"

#include "QtPrinters.h"
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using Result = AdminResult;

// Thin alias so that the tests read as admin(args, stdin).
Result admin(const QStringList &args, const QByteArray &input = {})
{
    return runAdmin(args, input);
}

// Writes a settings file for the database through the tool itself.
QString writeConfig(const QTemporaryDir &dir, const SqlConfig &c)
{
    const QString path = dir.filePath(QStringLiteral("System_Control.ini"));
    // The password goes on standard input, followed by a newline, never as an argument.
    const Result r = admin({"write-config", "--file", path, "--server", c.server, "--port",
                            QString::number(c.port), "--database", c.database, "--username",
                            c.username, "--password-stdin"},
                           c.password.toUtf8() + "\n");
    // EXPECT rather than ASSERT: a helper that returns a value cannot use ASSERT, so a failure is
    // recorded and the path is still returned.
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    return path;
}

TEST(AdminTool, WriteConfigKeepsThePasswordSecretAndReadsBack)
{
    QTemporaryDir dir;
    // The password mixes characters that are special in INI and connection-string syntax with a
    // non-ASCII letter, so the round trip is tested on them.
    SqlConfig c{QStringLiteral("db.brelos.gov.ph"), QStringLiteral("talvoro"), QStringLiteral("hr"),
                QStringLiteral("s3cr=t;[ñ] pass"), 5433};
    const QString path = dir.filePath(QStringLiteral("System_Control.ini"));
    const Result r = admin({"write-config", "--file", path, "--server", c.server, "--port", "5433",
                            "--database", c.database, "--username", c.username, "--password-stdin"},
                           c.password.toUtf8() + "\n");
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    // Neither output stream may echo the password.
    EXPECT_FALSE((r.out + r.err).contains(c.password));
    // Masks the group and other permission bits: the file must be its owner's only.
    EXPECT_EQ(QFile::permissions(path) & 0x0077, 0);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // A fragment of the password must not appear in the raw bytes, so it is stored transformed,
    // not as plain text.
    EXPECT_FALSE(file.readAll().contains("s3cr")) << "password stored in the clear";

    // readFile must undo the tool's transformation exactly.
    const SqlConfig back = SqlConfigFile::readFile(path);
    EXPECT_EQ(back.password, c.password);
    EXPECT_EQ(back.server, c.server);
    EXPECT_EQ(back.port, 5433);

    // Lacking the other fields and a password source, the tool must fail with a single-line
    // message.
    const Result missing = admin({"write-config", "--file", path, "--server", "x"});
    EXPECT_NE(missing.status, 0);
    EXPECT_EQ(missing.err.trimmed().count(QLatin1Char('\n')), 0) << "one line";
}

TEST(AdminTool, MigrateIsIdempotentAndCheckReportsTheVersion)
{
    TestDatabase empty(false);
    QTemporaryDir dir;
    const QString ini = writeConfig(dir, empty.config());

    // Before migration, check fails with status 1 and points to the migrate command.
    Result check = admin({"--config", ini, "check"});
    EXPECT_EQ(check.status, 1);
    EXPECT_TRUE(check.err.contains(QStringLiteral("talvoro-admin migrate")))
        << check.err.toStdString();

    Result first = admin({"--config", ini, "migrate"});
    EXPECT_EQ(first.status, 0) << first.err.toStdString();
    // The first run applies migrations from the first one on; the second finds nothing to do.
    EXPECT_TRUE(first.out.contains(QStringLiteral("applied 0001_")));
    Result second = admin({"--config", ini, "migrate"});
    EXPECT_EQ(second.status, 0);
    EXPECT_TRUE(second.out.contains(QStringLiteral("up to date")));
    EXPECT_EQ(admin({"--config", ini, "seed"}).status, 0);

    check = admin({"--config", ini, "check"});
    EXPECT_EQ(check.status, 0) << check.err.toStdString();
    // check must name the latest version Migrator knows, so the test keeps up with new migrations.
    EXPECT_TRUE(
        check.out.contains(QStringLiteral("schema version %1").arg(Migrator::latestVersion())))
        << check.out.toStdString();
}

TEST(AdminTool, FailuresAreOneLineAndNonZero)
{
    QTemporaryDir dir;
    struct Case
    {
        QStringList args;
        int status;
    };
    const QString missingIni = dir.filePath(QStringLiteral("none.ini"));
    const QString ini = dir.filePath(QStringLiteral("written.ini"));
    // Each case pairs arguments with an exit status: 1 for a missing config file, 2 for an unknown
    // command, a bad option value, or a write-config lacking a server, a valid port or a password
    // source.
    const Case cases[] = {
        {{"--config", missingIni, "check"}, 1},
        {{"frobnicate"}, 2},
        {{"demo-data", "--workers", "many"}, 2},
        {{"demo-data", "--workers", "abc"}, 2},
        {{"migrate", "--bogus"}, 2},
        {{"write-config", "--file", ini, "--port", "5432", "--database", "d", "--username", "u",
          "--password-stdin"},
         2},
        {{"write-config", "--file", ini, "--server", "db", "--port", "x", "--database", "d",
          "--username", "u", "--password-stdin"},
         2},
        {{"write-config", "--file", ini, "--server", "db", "--port", "70000", "--database", "d",
          "--username", "u", "--password-stdin"},
         2},
        {{"write-config", "--file", ini, "--server", "", "--port", "5432", "--database", "d",
          "--username", "u", "--password-stdin"},
         2},
        {{"write-config", "--file", ini, "--server", "db", "--port", "5432", "--database", "d",
          "--username", "u"},
         2},
    };
    for (const Case &c : cases) {
        // Every case gets a password on stdin, so the last write-config fails only for lacking
        // --password-stdin, not for lacking input.
        const Result r = admin(c.args, "secret\n");
        EXPECT_EQ(r.status, c.status) << c.args.join(' ').toStdString();
        if (c.args.first() != QLatin1String("frobnicate")) { // that one adds the usage text
            EXPECT_EQ(r.err.trimmed().count(QLatin1Char('\n')), 0) << r.err.toStdString();
        }
        EXPECT_FALSE(r.err.isEmpty());
    }
    // All the refused write-configs target the same path, and none may create it.
    EXPECT_FALSE(QFile::exists(ini)) << "no settings file written by a refused write-config";
    // Each command's --help must exit 0.
    for (const char *command : {"write-config", "migrate", "seed", "demo-data", "check"})
        EXPECT_EQ(admin({command, "--help"}).status, 0) << command;
}

} // namespace
