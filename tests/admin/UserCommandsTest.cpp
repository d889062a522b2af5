/*
 * Runs talvoro-admin user add, password and list against a fresh database and checks the results
 * the way the program's own log-in reads them. Passwords come on standard input, and only the
 * first line counts. logsIn opens a separate connection and asks AccountService whether a name and
 * password log on. accountsAsStored folds every account row and the count of role rows into one
 * string, so a test can show that a run changed nothing.
 */
#include "AdminProcess.h"
#include "TestDatabase.h"
#include "db/AccountService.h"
#include "db/DataCon.h"

#include "QtPrinters.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The tool on a fresh database through a settings file of its own.
struct UserCommands : testing::Test
{
    TestDatabase tdb;
    QTemporaryDir dir;
    QString ini;

    void SetUp() override
    {
        QString error;
        ini = writeAdminConfig(dir.path(), tdb.config(), &error);
        ASSERT_FALSE(ini.isEmpty()) << error.toStdString();
    }

    AdminResult user(const QStringList &args, const QByteArray &input = {})
    {
        return runAdmin(QStringList{"--config", ini, "user"} + args, input);
    }

    // What a log-in through the program would find.
    bool logsIn(const QString &name, const QString &password)
    {
        // A connection of its own, named "check", kept apart from the fixture's.
        TDataCon con(nullptr, QStringLiteral("check"));
        con.open(tdb.config());
        // log_on yields a value only when the name and password are accepted.
        return AccountService(con).log_on(name, password).has_value();
    }

    QString accountsAsStored()
    {
        // Accounts are ordered by id, fields joined by '|', rows by ';', then '#' and the number
        // of role rows.
        return tdb
            .scalar("SELECT concat((SELECT string_agg(concat_ws('|', end_userid, userfname, "
                    "userlname, end_username, end_password), ';' ORDER BY end_userid) FROM "
                    "end_users), '#', (SELECT count(*) FROM user_roless))")
            .toString();
    }
};

TEST_F(UserCommands, AddSetPasswordAndListAsTheProgramReadsThem)
{
    // Two lines on standard input; only the first, with its inner blanks, becomes the password.
    AdminResult r = user({"add", "demo", "--first", "Demo", "--last", "Account"},
                         "Pass word 1\nnot part of it\n");
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    // --restricted stores a role row of 0,0,0,-4,-6,0; an account added without it gets no role
    // row, which list shows as "every tab".
    r = user({"add", "clerk", "--first", "Ana", "--last", "Reyes", "--restricted"}, "Clerk2026");
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(logsIn("demo", "Pass word 1")) << "the first line, blanks kept";
    EXPECT_FALSE(logsIn("demo", "Pass word 1\nnot part of it"));
    EXPECT_TRUE(logsIn("clerk", "Clerk2026")) << "no line break at the end is fine";
    EXPECT_EQ(tdb.scalar("SELECT concat_ws(',', roles_1, roles_2, roles_3, roles_4, roles_5, "
                         "roles_6) FROM user_roless JOIN end_users USING (end_userid) WHERE "
                         "end_username = 'clerk'")
                  .toString(),
              QStringLiteral("0,0,0,-4,-6,0"));
    EXPECT_EQ(tdb.scalar("SELECT count(*) FROM user_roless JOIN end_users USING (end_userid) "
                         "WHERE end_username = 'demo'")
                  .toInt(),
              0)
        << "every tab open";

    r = user({"password", "demo"}, "n3w-secret\n");
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_FALSE(logsIn("demo", "Pass word 1"));
    EXPECT_TRUE(logsIn("demo", "n3w-secret"));

    r = user({"list"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QStringList lines = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // A header line and one line for each of the two accounts.
    ASSERT_EQ(lines.size(), 3) << r.out.toStdString();
    EXPECT_TRUE(lines[1].contains(QStringLiteral("demo")) && lines[1].contains("Account") &&
                lines[1].contains("every tab"))
        << lines[1].toStdString();
    EXPECT_TRUE(lines[2].contains(QStringLiteral("clerk")) && lines[2].contains("0,0,0,-4,-6,0"))
        << lines[2].toStdString();
    // Neither the stored hash text nor the password may appear in the listing.
    EXPECT_FALSE(r.out.contains(QStringLiteral("argon2")));
    EXPECT_FALSE(r.out.contains(QStringLiteral("n3w-secret")));
}

TEST_F(UserCommands, UsageErrorsAndRefusalsWriteNothing)
{
    ASSERT_EQ(user({"add", "demo", "--first", "Demo", "--last", "Account"}, "secret").status, 0);
    // Two accounts made through the sign-up form may share a user name.
    tdb.exec("INSERT INTO end_users(userfname, userlname, end_username, end_password) VALUES "
             "('Ben', 'Cruz', 'clerk', 'x'), ('Cara', 'Diaz', 'clerk', 'y')");
    const QString before = accountsAsStored();
    struct Case
    {
        QStringList args;
        QByteArray input;
        int status;
    };
    const QStringList names{"--first", "A", "--last", "B"};
    // Status 2 marks usage errors; status 3 marks refusals: a name already taken in another case,
    // an empty password or an empty first line, names with a leading blank, empty or holding a
    // tab, an ambiguous or unknown account, and "Demo", which does not find "demo".
    const Case cases[] = {
        {{}, {}, 2},
        {{"remove", "demo"}, {}, 2},
        {{"add", "x", "--first", "A"}, "pw", 2},
        {QStringList{"add"} + names, "pw", 2},
        {QStringList{"add", "x", "y"} + names, "pw", 2},
        {QStringList{"add", "x", "--bogus"} + names, "pw", 2},
        {{"password"}, "pw", 2},
        {{"list", "all"}, {}, 2},
        {QStringList{"add", "DEMO"} + names, "pw", 3},
        {QStringList{"add", "x"} + names, "", 3},
        {QStringList{"add", "x"} + names, "\nsecond line", 3},
        {QStringList{"add", " x"} + names, "pw", 3},
        {QStringList{"add", ""} + names, "pw", 3},
        {QStringList{"add", "x\ty"} + names, "pw", 3},
        {{"password", "clerk"}, "pw", 3},
        {{"password", "Demo"}, "pw", 3},
        {{"password", "nobody"}, "pw", 3},
        {{"password", "demo"}, "", 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const AdminResult r = user(c.args, c.input);
        EXPECT_EQ(r.status, c.status) << r.err.toStdString();
        EXPECT_FALSE(r.err.trimmed().isEmpty());
        if (c.status == 3) {
            // A refusal is reported on a single line.
            EXPECT_EQ(r.err.trimmed().count(QLatin1Char('\n')), 0) << "one line";
        }
        EXPECT_TRUE(r.out.isEmpty());
    }
    // No case may have added, changed or removed an account or role row.
    EXPECT_EQ(accountsAsStored(), before);

    // A missing settings file fails with status 1 and a one-line message.
    const AdminResult broken = runAdmin({"--config", dir.filePath("missing.ini"), "user", "list"});
    EXPECT_EQ(broken.status, 1);
    EXPECT_EQ(broken.err.trimmed().count(QLatin1Char('\n')), 0) << "one line";
    for (const char *action : {"add", "password", "list"})
        EXPECT_EQ(user({action, "--help"}).status, 0) << action;
}

} // namespace
