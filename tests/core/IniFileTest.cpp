/*
 * Tests an INI reader and writer that works on raw bytes. Section and key lookups ignore letter
 * case, and values survive every byte except line breaks. Updates leave the rest of the file in
 * place. Anything that would read back as a different line is refused before it is written, and
 * loading rejects a missing or oversized file. Written lines end in CRLF whatever the input used.
 */
#include "core/IniFile.h"

#include "QtPrinters.h"
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(IniFile, ReadsSectionsAndKeysWithoutRegardToCase)
{
    // The input has a comment line and CRLF ends, and the lookups below use other letter cases
    // than the file. A key that is absent gives no value at all, not an empty one, and text falls
    // back to the default it is given.
    const IniFile ini = IniFile::fromBytes("; settings\r\n[Control]\r\nLeft = 10\r\n"
                                           "[sql_CONFIG]\r\nServer=abc\r\nPort=5433\r\n");
    EXPECT_TRUE(ini.hasSection("Sql_config"));
    EXPECT_FALSE(ini.hasSection("upControl"));
    EXPECT_EQ(ini.value("control", "LEFT"), QByteArray("10"));
    EXPECT_EQ(ini.value("Sql_config", "port"), QByteArray("5433"));
    EXPECT_FALSE(ini.value("Control", "Port").has_value());
    EXPECT_EQ(ini.text("Control", "Width", QStringLiteral("-1")), QStringLiteral("-1"));
}

TEST(IniFile, KeepsEightBitValuesByteForByteThroughAFile)
{
    // Bytes 1 to 255 go into one value except LF, CR and '='; NUL is left out too, since setValue
    // refuses it.
    QByteArray every;
    for (int i = 1; i < 256; ++i) {
        if (i != '\n' && i != '\r' && i != '=')
            every.append(char(i));
    }
    every = "x" + every + "x"; // no blank at either end

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("System_Control.ini"));
    IniFile ini;
    ini.setValue("Sql_config", "Password", every);
    // A non-ASCII text goes through setText and text and must come back as the same QString.
    ini.setText("Control", "SkinName", QStringLiteral("Niño"));
    QString error;
    ASSERT_TRUE(ini.save(path, true, &error)) << error.toStdString();
    // 0x0077 masks the group and other permission bits, so the saved file must carry none of them.
    EXPECT_EQ(QFile::permissions(path) & 0x0077, 0) << "readable by others";

    IniFile back;
    ASSERT_TRUE(back.load(path, &error));
    EXPECT_EQ(back.value("Sql_config", "Password"), every);
    EXPECT_EQ(back.text("Control", "SkinName"), QStringLiteral("Niño"));
}

TEST(IniFile, UpdatesInPlaceAndKeepsOtherLines)
{
    IniFile ini =
        IniFile::fromBytes("; kept comment\n[Control]\nLeft=1\n\n[upControl]\nversion=1.0\n");
    // Changed keys are rewritten where they stand, and a new key joins the end of its section
    // before the blank line. A removed key drops only its own line, and a new section is appended
    // at the end after a blank line.
    ini.setValue("Control", "Left", "5");
    ini.setValue("Control", "Top", "7");
    ini.setValue("Sql_config", "Port", "5432");
    ini.removeKey("upControl", "version");
    EXPECT_EQ(ini.toBytes(), QByteArray("; kept comment\r\n[Control]\r\nLeft=5\r\nTop=7\r\n\r\n"
                                        "[upControl]\r\n\r\n[Sql_config]\r\nPort=5432\r\n"));
}

TEST(IniFile, MissingFileIsAnError)
{
    IniFile ini;
    QString error;
    EXPECT_FALSE(ini.load(QStringLiteral("/nonexistent/System_Control.ini"), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("System_Control.ini")));
}

TEST(IniFile, RefusesNamesAndValuesThatWouldReadBackAsOtherLines)
{
    struct Case
    {
        const char *what;
        QByteArray section, key, value;
    };
    const Case cases[] = {
        {"LF in value", "upControl", "versionup", "1\nUpdaterSha256=00"},
        {"CR in value", "upControl", "versionup", "1\rUpname=x"},
        {"NUL in value", "upControl", "versionup", QByteArray("1\0x", 3)},
        {"LF in key", "upControl", "a\nb", "1"},
        {"= in key", "upControl", "a=b", "1"},
        {"[ leading key", "upControl", "[Sql_config]", "1"},
        {"; leading key", "upControl", ";x", "1"},
        {"empty key", "upControl", "", "1"},
        {"LF in section", "up\nControl", "versionup", "1"},
        {"] in section", "up]Control", "versionup", "1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a fresh file and compares its bytes after the throw, so validation
        // must happen before anything is changed.
        IniFile ini = IniFile::fromBytes("[upControl]\nversion=1.0\n");
        const QByteArray before = ini.toBytes();
        EXPECT_THROW(ini.setValue(c.section, c.key, c.value), std::invalid_argument);
        EXPECT_EQ(ini.toBytes(), before) << "nothing written";
    }
}

TEST(IniFile, SkipsAByteOrderMarkAndRefusesHugeFiles)
{
    // The three leading bytes are the UTF-8 byte order mark; they must be skipped so the first
    // section header still counts.
    const IniFile bom = IniFile::fromBytes("\xEF\xBB\xBF[Sql_config]\r\nPort=5433\r\n");
    EXPECT_TRUE(bom.hasSection("Sql_config"));
    EXPECT_EQ(bom.value("Sql_config", "Port"), QByteArray("5433"));

    QTemporaryDir dir;
    const QString big = dir.filePath(QStringLiteral("big.ini"));
    QFile file(big);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file is one megabyte of comment plus a header, just over the limit. The same error is
    // expected for /dev/zero, which has no end.
    file.write("[Control]\n" + QByteArray(1024 * 1024, ';'));
    file.close();
    for (const QString &path : {big, QStringLiteral("/dev/zero")}) {
        SCOPED_TRACE(path.toStdString());
        IniFile ini;
        QString error;
        EXPECT_FALSE(ini.load(path, &error));
        EXPECT_TRUE(error.contains(QStringLiteral("larger than 1 MB"))) << error.toStdString();
    }
}

} // namespace
