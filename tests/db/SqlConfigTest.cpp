/*
 * Tests reading and writing the Sql_config settings section. Server, database and password are
 * stored scrambled, each paired with a numeric key under 1, 2 or 3, while the user name and port
 * are stored plain. Every missing or malformed entry must produce an error. validSection builds a
 * complete section in memory, and each test edits it by byte replacement before parsing it with
 * IniFile::fromBytes.
 */
#include "db/SqlConfig.h"
#include "core/IniFile.h"
#include "core/Scrambler.h"
#include "db/DbError.h"

#include "QtPrinters.h"
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A complete section with the password "secret", server "db.brelos.gov.ph", database "talvoro".
QByteArray validSection(const QByteArray &port = "5433")
{
    // Each scrambled value is followed by the number it was scrambled with: key 2 holds 100 for
    // Server, key 3 holds 200 for Database and key 1 holds 300 for Password.
    return "[Sql_config]\nServer=" + Scrambler::scramble("db.brelos.gov.ph", 100) +
           "\n2=100\nDatabase=" + Scrambler::scramble("talvoro", 200) +
           "\n3=200\nUsername=hr_user\nPassword=" + Scrambler::scramble("secret", 300) +
           "\n1=300\nPort=" + port + "\n";
}

TEST(SqlConfig, ReadsAndUnscramblesTheSection)
{
    const SqlConfig c = SqlConfigFile::read(IniFile::fromBytes(validSection()));
    EXPECT_EQ(c.server, QStringLiteral("db.brelos.gov.ph"));
    EXPECT_EQ(c.database, QStringLiteral("talvoro"));
    EXPECT_EQ(c.username, QStringLiteral("hr_user"));
    EXPECT_EQ(c.password, QStringLiteral("secret"));
    EXPECT_EQ(c.port, 5433) << "Port replaces the default 5432";
}

TEST(SqlConfig, EmptyPasswordWithAnyKeyIsEmpty)
{
    QByteArray bytes = validSection();
    // An empty Password stays empty even though key 1 no longer matches the number it was
    // scrambled with.
    bytes.replace("Password=" + Scrambler::scramble("secret", 300), "Password=");
    bytes.replace("1=300", "1=4711");
    EXPECT_EQ(SqlConfigFile::read(IniFile::fromBytes(bytes)).password, QString());
}

TEST(SqlConfig, RefusesIncompleteSettingsWithAMessageThatNamesTheProblem)
{
    struct Case
    {
        const char *what;
        QByteArray from;
        QByteArray to;
        const char *message;
    };
    // Each case makes one edit to validSection, and its message fragment must appear in the thrown
    // SettingsError. This means missing keys, non-numeric values and a port outside 1 to 65535 are
    // each named in the message.
    const Case cases[] = {
        {"missing section", "[Sql_config]", "[Other]", "no [Sql_config] section"},
        {"missing password key", "\n1=300", "\n", "no key \"1\""},
        {"missing server key", "\n2=100", "\n", "no key \"2\""},
        {"missing database key", "\n3=200", "\n", "no key \"3\""},
        {"missing port", "\nPort=5433", "\n", "no key \"Port\""},
        {"missing user name", "\nUsername=hr_user", "\n", "no key \"Username\""},
        {"non-numeric key", "\n1=300", "\n1=abc",
         "\"1\" in [Sql_config] of the settings file must be a whole number"},
        {"non-numeric port", "Port=5433", "Port=54x", "\"Port\""},
        {"empty port", "Port=5433", "Port=", "\"Port\""},
        {"negative port", "Port=5433", "Port=-1", "1 to 65535"},
        {"port zero", "Port=5433", "Port=0", "1 to 65535"},
        {"port too big", "Port=5433", "Port=65536", "1 to 65535"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray bytes = validSection();
        bytes.replace(c.from, c.to);
        try {
            SqlConfigFile::read(IniFile::fromBytes(bytes));
            // Reached only when read returns instead of throwing.
            ADD_FAILURE() << "accepted";
        } catch (const SettingsError &e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.message))) << e.what();
        }
    }
}

TEST(SqlConfig, MissingFileIsReported)
{
    EXPECT_THROW(SqlConfigFile::readFile(QStringLiteral("/nonexistent/System_Control.ini")),
                 SettingsError);
}

TEST(SqlConfig, WrittenValuesReadBackExactlyForManyPasswords)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("System_Control.ini"));
    // A fixed seed makes the 300 random passwords the same on every run.
    QRandomGenerator random(2026);
    for (int round = 0; round < 300; ++round) {
        SqlConfig c;
        c.server = QStringLiteral("10.1.2.%1").arg(round % 255);
        c.database = QStringLiteral("talvoro_%1").arg(round);
        c.username = QStringLiteral("hr");
        c.port = 5432 + round;
        QString password;
        const int length = int(random.bounded(0, 40));
        for (int i = 0; i < length; ++i)
            password.append(QChar(char16_t(random.bounded(32, 0x250)))); // ASCII, Latin-1, beyond
        c.password = password;

        IniFile ini;
        // write draws on the generator, and the stored Server, Database and Password values must
        // each pass Scrambler::isIniSafe.
        SqlConfigFile::write(ini, c, random);
        for (const char *key : {"Server", "Database", "Password"})
            ASSERT_TRUE(Scrambler::isIniSafe(*ini.value("Sql_config", key)));
        QString error;
        // Saving to disk and reading the file back covers the full round trip, not just the
        // in-memory section.
        ASSERT_TRUE(ini.save(path, true, &error));
        const SqlConfig back = SqlConfigFile::readFile(path);
        ASSERT_EQ(back.password, c.password) << "round " << round;
        ASSERT_EQ(back.server, c.server);
        ASSERT_EQ(back.database, c.database);
        ASSERT_EQ(back.port, c.port);
    }
}

} // namespace
