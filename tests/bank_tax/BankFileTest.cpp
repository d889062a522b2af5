/*
 * Tests the fixed-width line format, Windows-1252 conversion and file-name rules of BankFile, and
 * the parsing, rounding, formatting and scaling of Money.
 */
#include "QtPrinters.h"

#include "bank_tax/BankFile.h"
#include "core/Money.h"

#include <gtest/gtest.h>

namespace {

TEST(BankFile, LinesAreTheTextFieldThenTheAmountInTenColumnsThenCrLf)
{
    struct Case
    {
        int textLength;
        qint64 centavos;
        QString expectedAmount; // as it appears after the text field
        int expectedFieldWidth;
    };
    // The text is padded to 61 columns, or followed by one space once it reaches 61. A
    // 10-character text gets 51 spaces, while a 61-character text gets one and its amount starts
    // at column 62.
    const Case cases[] = {
        {10, 0, "      0.00", 61},
        {60, 50, "      0.50", 61},
        {61, 123456750, "1234567.50", 62},   // 61 characters: one space, not padding
        {70, 1234567890, "12345678.90", 71}, // longer amount written in full
    };
    for (const Case &c : cases) {
        const QString text(c.textLength, QLatin1Char('A'));
        const QString line = BankFile::line(text, c.centavos);
        ASSERT_TRUE(line.endsWith("\r\n")) << c.textLength;
        EXPECT_EQ(line.left(c.textLength), text);
        EXPECT_EQ(line.mid(c.textLength, c.expectedFieldWidth - c.textLength),
                  QString(c.expectedFieldWidth - c.textLength, QLatin1Char(' ')))
            << c.textLength;
        EXPECT_EQ(line.mid(c.expectedFieldWidth).chopped(2), c.expectedAmount) << c.textLength;
    }
}

TEST(BankFile, WindowsCodePageIsOneByteALetterAndRefusesWhatItCannotHold)
{
    bool ok = false;
    // One byte is written per character, with the euro sign included. The ok flag turns false for
    // a character that Windows-1252 cannot hold.
    EXPECT_EQ(BankFile::toWindows1252(QStringLiteral("NI\u00d1A \u20ac"), &ok),
              QByteArray("NI\xd1"
                         "A \x80"));
    EXPECT_TRUE(ok);
    BankFile::toWindows1252(QStringLiteral("\u4e2d"), &ok);
    EXPECT_FALSE(ok);
    // isWritable also refuses a line break, so any line it accepts stays on one line of the file.
    EXPECT_TRUE(BankFile::isWritable(QStringLiteral("1234567890DELA CRUZ, NI\u00d1A ")));
    EXPECT_FALSE(BankFile::isWritable(QStringLiteral("SANTOS\nANA")));
    EXPECT_FALSE(BankFile::isWritable(QStringLiteral("\u0141UKASZ")));
    // decodeText reads both Windows-1252 bytes and UTF-8 as the same text.
    EXPECT_EQ(BankFile::decodeText(QByteArray("NI\xd1"
                                              "A")),
              QStringLiteral("NI\u00d1A"));
    EXPECT_EQ(BankFile::decodeText(QStringLiteral("NI\u00d1A").toUtf8()),
              QStringLiteral("NI\u00d1A"));
}

TEST(BankFile, ExtensionIsAppendedOnlyWhenMissing)
{
    // The ".dbp" check ignores case, so ".DBP" is kept as is.
    EXPECT_EQ(BankFile::withExtension("/tmp/march"), "/tmp/march.dbp");
    EXPECT_EQ(BankFile::withExtension("/tmp/march.dbp"), "/tmp/march.dbp");
    EXPECT_EQ(BankFile::withExtension("/tmp/march.DBP"), "/tmp/march.DBP");
    // Only exactly ten characters, all digits, count as an account number.
    EXPECT_TRUE(BankFile::isAccountNumber("0123456789"));
    EXPECT_FALSE(BankFile::isAccountNumber("012345678"));
    EXPECT_FALSE(BankFile::isAccountNumber("01234567a9"));
}

TEST(Money, ParsesRoundsHalfAwayFromZeroFormatsAndScales)
{
    struct Case
    {
        const char *text;
        bool ok;
        qint64 centavos;
    };
    // Thousand separators are accepted only in groups of three, so "12,34" fails. Fractions of a
    // centavo are rounded half away from zero, so -0.005 gives -1 and 0.004 gives 0.
    const Case cases[] = {{"1234.5", true, 123450},
                          {"-0.005", true, -1},
                          {"0.004", true, 0},
                          {"1,234,567.891", true, 123456789},
                          {"12,34", false, 0},
                          {"abc", false, 0},
                          {"", false, 0}};
    for (const Case &c : cases) {
        // ok starts at the opposite of the expected value, which proves that fromText writes it in
        // both cases.
        bool ok = !c.ok;
        EXPECT_EQ(Money::fromText(c.text, &ok), c.centavos) << c.text;
        EXPECT_EQ(ok, c.ok) << c.text;
    }
    EXPECT_EQ(Money::format(123456789), "1,234,567.89");
    EXPECT_EQ(Money::format(-5), "-0.05");
    EXPECT_EQ(Money::format(0), "0.00");
    // mulDiv(a, b, c) is a·b/c rounded half away from zero. 100/3 gives 33, -50/100 gives -1, and
    // 785455/2 = 392727.5 gives 392728.
    EXPECT_EQ(Money::mulDiv(100, 1, 3), 33);
    EXPECT_EQ(Money::mulDiv(-50, 1, 100), -1); // -0.5 centavo: away from zero
    EXPECT_EQ(Money::mulDiv(785455, 1, 2), 392728);
}

} // namespace
