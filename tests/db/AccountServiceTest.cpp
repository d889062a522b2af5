/*
 * Tests account sign-up, log-on, password change and listing against a test PostgreSQL database.
 * Each test gets its own TestDatabase, a connection opened in SetUp and an account service on that
 * connection. Log-on and password change match the user name exactly, while the sign-up duplicate
 * check and userNameTaken ignore case. In every lookup '%' matches only itself.
 */
#include "db/AccountService.h"
#include "TestDatabase.h"
#include "db/DataCon.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {

struct Accounts : testing::Test
{
    // Members are built in declaration order, so the database exists before the connection, and
    // the service is built last from that connection.
    TestDatabase tdb;
    TDataCon con{nullptr, QStringLiteral("under-test")};
    AccountService accounts{con};

    void SetUp() override { con.open(tdb.config()); }
};

TEST_F(Accounts, LogInNeedsTheExactNameAndPassword)
{
    const qint64 id = accounts.signUp("Maria", "Santos", "msantos", "Pa55word", false);
    struct Case
    {
        const char *user;
        const char *password;
        bool ok;
    };
    // The quote and comment attempts must neither log in nor run, and the final count shows that
    // the one row is still there and no table was dropped.
    const Case cases[] = {
        {"msantos", "Pa55word", true},
        {"msantos", "pa55word", false},
        {"MSANTOS", "Pa55word", false},
        {"msantos", "", false},
        {"msantos' OR '1'='1", "x' OR '1'='1", false},
        {"msantos'; DROP TABLE end_users; --", "Pa55word", false},
        {"%", "Pa55word", false},
    };
    for (const Case &c : cases) {
        const auto account =
            accounts.log_on(QString::fromUtf8(c.user), QString::fromUtf8(c.password));
        EXPECT_EQ(account.has_value(), c.ok) << c.user << " / " << c.password;
        if (account) {
            EXPECT_EQ(account->end_userid, id);
            EXPECT_EQ(account->userfname, QStringLiteral("Maria"));
            // An account with no role row logs in with no roles at all, which means it is not
            // restricted.
            EXPECT_FALSE(account->roles.has_value()) << "no role row: no restriction";
        }
    }
    EXPECT_EQ(tdb.scalar("SELECT count(*) FROM end_users").toInt(), 1);
}

TEST_F(Accounts, SharedUserNameLogsIntoTheFirstMatchingAccount)
{
    // Two accounts share a name but have different passwords. The password decides which account
    // log_on returns, and the restricted one carries the restricted role values.
    const qint64 first = accounts.signUp("Ana", "Reyes", "clerk", "one", false);
    const qint64 second = accounts.signUp("Ben", "Cruz", "clerk", "two", true);
    EXPECT_EQ(accounts.log_on("clerk", "one")->end_userid, first);
    const auto restricted = accounts.log_on("clerk", "two");
    ASSERT_TRUE(restricted.has_value());
    EXPECT_EQ(restricted->end_userid, second);
    ASSERT_TRUE(restricted->roles.has_value());
    EXPECT_EQ(restricted->roles->values, Roles::restrictedAccount().values);
}

TEST_F(Accounts, SignUpStoresOnlyAHashAndTheRestrictedRoleRow)
{
    // The last argument marks a restricted account. Only that account gets a role row, holding
    // 0,0,0,-4,-6,0, and both stored passwords are argon2id hashes with no trace of the plain
    // text.
    accounts.signUp("Ana", "Reyes", "areyes", "Secret123", true);
    accounts.signUp("Ben", "Cruz", "bcruz", "Secret456", false);
    EXPECT_EQ(
        tdb.scalar("SELECT count(*) FROM end_users WHERE end_password LIKE '%Secret%'").toInt(), 0);
    EXPECT_EQ(
        tdb.scalar("SELECT count(*) FROM end_users WHERE end_password LIKE '$argon2id$%'").toInt(),
        2);
    EXPECT_EQ(
        tdb.scalar(
               "SELECT concat_ws(',', roles_1, roles_2, roles_3, roles_4, roles_5, roles_6) "
               "FROM user_roless JOIN end_users USING (end_userid) WHERE end_username = 'areyes'")
            .toString(),
        QStringLiteral("0,0,0,-4,-6,0"));
    EXPECT_EQ(tdb.scalar("SELECT count(*) FROM user_roless JOIN end_users USING (end_userid) "
                         "WHERE end_username = 'bcruz'")
                  .toInt(),
              0);
}

TEST_F(Accounts, SignUpRefusals)
{
    accounts.signUp("Ana", "Reyes", "areyes", "Secret123", false);
    using R = AccountService::SignUpResult;
    struct Case
    {
        const char *first, *last, *user, *password;
        R result;
    };
    // An empty user name or password is refused, but empty first and last names are not. A
    // duplicate needs first, last and user names all equal ignoring case, so changing any one of
    // them creates a new account.
    const Case cases[] = {
        {"Ana", "Reyes", "", "x", R::MissingFields},
        {"Ana", "Reyes", "someone", "", R::MissingFields},
        {"", "", "nobody", "x", R::Created},
        {"ANA", "reyes", "AREYES", "other", R::Duplicate},
        {"Ana", "Reyes", "areyes2", "x", R::Created},
        {"Ana", "Reye", "areyes", "x", R::Created},
        {"A%", "R%", "a%", "x", R::Created},
    };
    for (const Case &c : cases)
        EXPECT_EQ(accounts.checkSignUp(c.first, c.last, c.user, c.password), c.result) << c.user;
}

TEST_F(Accounts, NewPasswordOnlyForAnAccountOfItsOwnName)
{
    accounts.signUp("Ana", "Reyes", "areyes", "old", false);
    accounts.signUp("Ben", "Cruz", "clerk", "one", false);
    accounts.signUp("Cara", "Diaz", "clerk", "two", false);
    // The stored hashes are captured first so the refused changes below can be shown to write
    // nothing.
    const QString before = tdb.scalar("SELECT string_agg(end_password, ',' ORDER BY end_userid) "
                                      "FROM end_users")
                               .toString();
    using R = AccountService::PasswordResult;
    // A name shared by two accounts is refused rather than changing either of them.
    EXPECT_EQ(accounts.setPassword("clerk", "new"), R::SharedName);
    EXPECT_EQ(accounts.setPassword("AREYES", "new"), R::NoSuchAccount) << "names match exactly";
    EXPECT_EQ(accounts.setPassword("nobody", "new"), R::NoSuchAccount);
    EXPECT_EQ(tdb.scalar("SELECT string_agg(end_password, ',' ORDER BY end_userid) FROM end_users")
                  .toString(),
              before)
        << "a refusal writes nothing";

    EXPECT_EQ(accounts.setPassword("areyes", "n3w pass"), R::Changed);
    EXPECT_FALSE(accounts.log_on("areyes", "old").has_value());
    EXPECT_TRUE(accounts.log_on("areyes", "n3w pass").has_value());
    EXPECT_TRUE(accounts.log_on("clerk", "one").has_value()) << "other accounts keep theirs";
}

TEST_F(Accounts, ListShowsRolesButNoHashes)
{
    accounts.signUp("Ana", "Reyes", "areyes", "Secret123", true);
    accounts.signUp("Ben", "Cruz", "bcruz", "Secret456", false);
    // A role row is added by hand with roles_2 NULL. The listing still reports a role row and
    // gives that column as 1, like the others.
    tdb.exec("INSERT INTO user_roless(roles_1, roles_2, roles_3, roles_4, roles_5, roles_6, "
             "end_userid) SELECT 1, NULL, 1, 1, 1, 1, end_userid FROM end_users WHERE "
             "end_username = 'bcruz'");
    accounts.signUp("Cara", "Diaz", "cdiaz", "Secret789", false);
    const QList<AccountService::ListedAccount> list = accounts.accounts();
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list[0].end_username, QStringLiteral("areyes"));
    EXPECT_EQ(list[0].userlname, QStringLiteral("Reyes"));
    ASSERT_TRUE(list[0].roles.has_value());
    EXPECT_EQ(list[0].roles->values, Roles::restrictedAccount().values);
    ASSERT_TRUE(list[1].roles.has_value()) << "a row of empty values is still a row";
    EXPECT_EQ(list[1].roles->values, (std::array<int, 6>{1, 1, 1, 1, 1, 1}));
    EXPECT_FALSE(list[2].roles.has_value());

    EXPECT_TRUE(accounts.userNameTaken("CDIAZ")) << "letter case ignored";
    // '%' is not a wildcard here, so it does not match the taken name.
    EXPECT_FALSE(accounts.userNameTaken("c%"));
}

} // namespace
