/*
 * Pins the centavo rules shared by the payroll code. Money parses, formats and scales amounts,
 * rounding halves away from zero. PayAmounts turns stored peso doubles into centavos and opens a
 * correction with a recomputed gross and withholding. PayrollPeriod turns a record's period flags
 * into its period and day texts. Each test is a case table checked in a loop.
 */
#include "QtPrinters.h"

#include "core/Money.h"
#include "payroll/PayAmounts.h"
#include "payroll/PayrollPeriod.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

TEST(Money, TextRoundsHalfAwayFromZeroAndFormatsOneWay)
{
    struct Case
    {
        const char *text;
        bool ok;
        qint64 centavos;
        const char *shown;
    };
    // Surrounding spaces are allowed, and -0.004 rounds to 0 and shows with no sign. Each refused
    // text returns 0 and formats as 0.00.
    const Case cases[] = {
        {"12,000.00", true, 1200000, "12,000.00"},
        {"480.905", true, 48091, "480.91"},
        {"-480.905", true, -48091, "-480.91"},
        {"0.004", true, 0, "0.00"},
        {"-0.004", true, 0, "0.00"},
        {" 4809.1 ", true, 480910, "4,809.10"},
        {"1234567.891", true, 123456789, "1,234,567.89"},
        {"", false, 0, "0.00"},
        {".5", true, 50, "0.50"},
        {"abc", false, 0, "0.00"},
        {"1.2.3", false, 0, "0.00"},
        {"-", false, 0, "0.00"},
    };
    for (const Case &c : cases) {
        // ok starts opposite to the expected value, so the check proves fromText sets it either
        // way.
        bool ok = !c.ok;
        const qint64 value = Money::fromText(QString::fromLatin1(c.text), &ok);
        EXPECT_EQ(ok, c.ok) << c.text;
        EXPECT_EQ(value, c.centavos) << c.text;
        EXPECT_EQ(Money::format(value), QString::fromLatin1(c.shown)) << c.text;
    }
}

TEST(Money, MulDivRoundsHalfAwayFromZero)
{
    struct Case
    {
        qint64 centavos, num, den, expected;
    };
    // 480910 / 10 is exactly 48091. 480909 / 10 = 48090.9 rounds up, and 480904 / 10 = 48090.4
    // rounds down. 5 / 2 = 2.5 gives 3 and −2.5 gives −3. 1,200,000 / 22 = 54545.45 gives 54545.
    const Case cases[] = {{480910, 1, 10, 48091}, {480909, 1, 10, 48091}, {480904, 1, 10, 48090},
                          {5, 1, 2, 3},           {-5, 1, 2, -3},         {1200000, 1, 2, 600000},
                          {1200000, 1, 22, 54545}};
    for (const Case &c : cases)
        EXPECT_EQ(Money::mulDiv(c.centavos, c.num, c.den), c.expected)
            << c.centavos << "*" << c.num << "/" << c.den;
    EXPECT_THROW(Money::mulDiv(100, 3, 0), std::invalid_argument) << "never a silent zero";
}

TEST(PayAmounts, StoredPesosLoseTheirBinaryNoiseBeforeRounding)
{
    EXPECT_EQ(PayAmounts::centavos(480.905), 48091); // stored as 480.90499999...
    EXPECT_EQ(PayAmounts::centavos(-480.905), -48091);
    // As a double, 0.1 + 0.2 is slightly off 0.3 and still gives 30 centavos. A null QVariant
    // gives 0.
    EXPECT_EQ(PayAmounts::centavos(0.1 + 0.2), 30);
    EXPECT_EQ(PayAmounts::centavos(QVariant()), 0);
    // plain has no thousands separators.
    EXPECT_EQ(PayAmounts::plain(123456789), QStringLiteral("1234567.89"));
}

TEST(PayAmounts, CorrectionWindowOpensWithTheseAmounts)
{
    using PayAmounts::FirstQuincena;
    using PayAmounts::Monthly;
    struct Case
    {
        const char *what;
        PayAmounts::Record record;
        const char *gross;
        const char *withholding;
    };
    // Half-month gross is half the rate less absences × day rate and tardiness: 6,000 − 2 × 545.45
    // − 100 = 4,809.10. The unrounded 12000 / 22 gives 4,809.09 instead. Withholding is 10% of
    // gross, 480.91, except when the worker's registered year matches the record's. With no
    // deductions, 6,000 gives 600.00. Fifteen absences would go negative, so gross and withholding
    // stay at 0.
    const Case cases[] = {
        {"half month, day rate stored as 545.45",
         {FirstQuincena, 12000, 545.45, 0, 2, 100, 0, 2025},
         "4,809.10",
         "480.91"},
        {"half month, day rate 12000/22",
         {FirstQuincena, 12000, 12000.0 / 22, 0, 2, 100, 0, 2025},
         "4,809.09",
         "480.91"},
        {"monthly keeps the DTR's gross; registered for the year",
         {Monthly, 15000, 15000.0 / 22, 14292.61, 1, 25.57, 2025, 2025},
         "14,292.61",
         "0.00"},
        {"registered for another year is withheld",
         {FirstQuincena, 12000, 545.45, 0, 0, 0, 2024, 2025},
         "6,000.00",
         "600.00"},
        {"never below zero", {FirstQuincena, 12000, 545.45, 0, 15, 0, 0, 2025}, "0.00", "0.00"},
    };
    for (const Case &c : cases) {
        const PayAmounts::Opening o = PayAmounts::open(c.record);
        EXPECT_EQ(Money::format(o.gross), QString::fromLatin1(c.gross)) << c.what;
        EXPECT_EQ(Money::format(o.withholding), QString::fromLatin1(c.withholding)) << c.what;
    }
}

TEST(PayAmounts, DeductFootsTheNetFromTheBoxes)
{
    const PayAmounts::Opening o =
        PayAmounts::open({PayAmounts::FirstQuincena, 12000, 545.45, 0, 2, 100, 0, 2025});
    PayAmounts::Deductions d;
    d.pag_ibig = 10000;
    d.withholding = o.withholding;
    // 100.00 in pag_ibig plus 480.91 withholding gives 580.91, and the net is 4,809.10 − 580.91 =
    // 4,228.19.
    EXPECT_EQ(Money::format(d.total()), QStringLiteral("580.91"));
    EXPECT_EQ(Money::format(PayAmounts::net(o.gross, d)), QStringLiteral("4,228.19"));
}

TEST(PayrollPeriod, TextsByTheModesOfTheRecords)
{
    struct Case
    {
        int whole, first, second;
        QDate month;
        const char *text;
        const char *day;
    };
    const QDate jan(2024, 1, 1), apr(2024, 4, 1), feb(2024, 2, 1);
    // A whole month, or both halves together, covers the full month. One half alone gives 1-15, or
    // 16 to the month's end. No flag gives empty texts. February 2024 is a leap month, so it ends
    // on the 29th.
    const Case cases[] = {
        {1, 0, 0, jan, "January 01 - 31, 2024", "31st day of January 2024"},
        {1, 0, 0, apr, "April 01 - 30, 2024", "30th day of April 2024"},
        {1, 0, 0, feb, "February 01 - 29, 2024", "29th day of February 2024"},
        {0, 1, 1, jan, "January 01 - 31, 2024", "31st day of January 2024"},
        {0, 1, 1, apr, "April 01 - 30, 2024", "30th day of April 2024"},
        {0, 1, 1, feb, "February 01 - 29, 2024", "29th day of February 2024"},
        {0, 1, 0, jan, "January 01 - 15, 2024", "15th day of January 2024"},
        {0, 1, 0, apr, "April 01 - 15, 2024", "15th day of April 2024"},
        {0, 1, 0, feb, "February 01 - 15, 2024", "15th day of February 2024"},
        {0, 0, 1, jan, "January 16 - 31, 2024", "31st day of January 2024"},
        {0, 0, 1, apr, "April 16 - 30, 2024", "30th day of April 2024"},
        {0, 0, 1, feb, "February 16 - 29, 2024", "29th day of February 2024"},
        {0, 0, 0, jan, "", ""},
    };
    for (const Case &c : cases) {
        // The three flags become one code character, which both texts read.
        const QChar code = PayrollPeriod::code(c.whole, c.first, c.second);
        EXPECT_EQ(PayrollPeriod::text(code, c.month), QString::fromLatin1(c.text)) << c.text;
        EXPECT_EQ(PayrollPeriod::dayText(code, c.month), QString::fromLatin1(c.day)) << c.day;
    }
}

TEST(PayrollPeriod, OrdinalSuffixes)
{
    // 11, 12 and 13 take 'th' even though they end in 1, 2 and 3.
    const std::pair<int, const char *> cases[] = {{1, "st"},  {2, "nd"},  {3, "rd"},  {4, "th"},
                                                  {11, "th"}, {12, "th"}, {13, "th"}, {21, "st"},
                                                  {22, "nd"}, {23, "rd"}, {30, "th"}, {31, "st"}};
    for (const auto &[day, suffix] : cases)
        EXPECT_EQ(PayrollPeriod::ordinalSuffix(day), QString::fromLatin1(suffix)) << day;
}

} // namespace
