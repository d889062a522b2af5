/*
 * Checks SettingsFile::layered, which reads keys from a user file over a system file and writes
 * only to the user file, creating its folders. Also checks that forProgram keeps a given path as
 * it is. The system file is written in a temporary directory, and its bytes are compared before
 * and after.
 */
#include "ui/SettingsFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Returns empty bytes when the file cannot be opened, which also covers a user file that was never
// written.
QByteArray contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// An installed program reads the office's settings from /etc/talvoro and keeps what it writes
// itself (placement, skin) in the user's own file, which it cannot share with other users.
TEST(SettingsFile, UserKeysOverTheSystemFileWhichStaysUntouched)
{
    QTemporaryDir dir;
    const QString system = dir.filePath("etc/System_Control.ini");
    const QString user = dir.filePath("home/.config/talvoro/System_Control.ini");
    // Only the system folder is made; the user's folder is left for setText to create.
    QDir().mkpath(dir.filePath("etc"));
    QFile f(system);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Control]\nSkinName=Office\nLeft=10\n[Sql_config]\nUsername=hr\n");
    f.close();
    const QByteArray systemBefore = contents(system);

    SettingsFile settings = SettingsFile::layered(user, system);
    EXPECT_EQ(settings.text("Control", "SkinName"), "Office") << "read from the system file";
    EXPECT_TRUE(settings.hasKey("Sql_config", "Username"));
    ASSERT_TRUE(settings.setText("Control", "Left", "250")) << "the user's folder is made";
    EXPECT_EQ(settings.number("Control", "Left", -1), 250) << "the user's value wins";
    EXPECT_EQ(settings.text("Control", "SkinName"), "Office");
    EXPECT_EQ(contents(system), systemBefore);
    // The user file holds just the key that was written, with CRLF line ends, while SkinName stays
    // only in the system file.
    EXPECT_EQ(contents(user), "[Control]\r\nLeft=250\r\n");

    EXPECT_EQ(SettingsFile::forProgram(dir.filePath("beside/System_Control.ini")).path(),
              dir.filePath("beside/System_Control.ini"))
        << "a file beside the program is read and written as it is";
}

} // namespace
