/*
 * Checks the centavo arithmetic of Money and the pay figures DtrPay::compute derives from a
 * month's rate, day counts, tardiness and contributions. Amounts go in through the pesos helper
 * and are compared back as formatted text, so each case reads like the hand-worked figures.
 */
#include "dtr/DtrPay.h"
#include "core/Money.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// Parses a peso text into centavos. A refused text records a test failure but still returns the
// value.
qint64 pesos(const char *text)
{
    bool ok = false;
    const qint64 c = Money::fromText(QLatin1String(text), &ok);
    EXPECT_TRUE(ok) << text;
    return c;
}

TEST(Money, RoundsHalfAwayFromZeroOnExactDigits)
{
    const struct
    {
        const char *text;
        qint64 centavos;
    } cases[] = {
        {"1,025.005", 102501},
        {"1025.004", 102500},
        {"-1,025.005", -102501},
        {"0.995", 100},
        {"10,501.79", 1050179},
        {"7", 700},
        {".5", 50},
        {"12.", 1200},
    };
    for (const auto &c : cases)
        EXPECT_EQ(pesos(c.text), c.centavos) << c.text;
    // Each refused text returns 0 and clears ok: empty, a bare sign, two points, letters, a space
    // inside the number, and a non-ASCII character.
    for (const char *bad : {"", "-", "1.2.3", "12a", "1 000", "٣"}) {
        bool ok = true;
        EXPECT_EQ(Money::fromText(QString::fromUtf8(bad), &ok), 0) << bad;
        EXPECT_FALSE(ok) << bad;
    }
    EXPECT_EQ(Money::format(1050179), QLatin1String("10,501.79"));
    EXPECT_EQ(Money::format(-50000), QLatin1String("-500.00"));
    EXPECT_EQ(Money::format(5), QLatin1String("0.05"));
    EXPECT_EQ(Money::format(100000000), QLatin1String("1,000,000.00"));
    // 1,025,000.5 centavos of tax on 10,250,005 centavos: exact halves go away from zero.
    EXPECT_EQ(Money::mulDiv(1025005, 1, 10), 102501);
    EXPECT_EQ(Money::mulDiv(-1025005, 1, 10), -102501);
    // 18,000.00 / 22 is 81,818.18 centavos, rounded down to 81818.
    EXPECT_EQ(Money::mulDiv(1800000, 1, 22), 81818);
    // The product 2.7e18 still fits in 64 bits. The quotient 385714285714285714.28 rounds down.
    EXPECT_EQ(Money::mulDiv(Q_INT64_C(900000000000000000), 3, 7), Q_INT64_C(385714285714285714));
}

// The pay formulas on the figures the payroll office checks by hand.
TEST(DtrPay, FiguresOfTheCheckedCases)
{
    // f and w are the full-attendance days and the days worked. d, tardy and pmOrPh are the
    // expected day rate, tardiness deduction, and the monthly or half-month amount.
    struct Case
    {
        const char *name;
        const char *rate;
        int basis;
        bool half, lngwork;
        int f, w, absents, monthAbsents, minutes;
        bool exempt;
        const char *d, *tardy, *pmOrPh, *gross, *tax, *net;
    };
    // In these figures the day rate is the rate over the basis (10,000 / 20 = 500.00). Tardiness
    // is day rate × minutes / 480 (500 × 30 / 480 = 31.25). Tax is 10% of gross unless exempt
    // (9,968.75 gives 996.88), and net is gross less tax. Full attendance keeps the whole rate as
    // gross: 18,000.00 beside a pm of 16,363.60. With the override, 21 days less 3 absent gives
    // 857.14 × 18 = 15,428.52.
    const Case cases[] = {
        {"full month, 30 min", "10,000", 20, false, false, 20, 20, 0, 0, 30, false, "500.00",
         "31.25", "10,000.00", "9,968.75", "996.88", "8,971.87"},
        {"22-day basis, 17 of 20", "18,000", 22, false, false, 20, 17, 3, 3, 0, true, "818.18",
         "0.00", "13,909.06", "13,909.06", "0.00", "13,909.06"},
        {"override 21", "18,000", 21, false, true, 21, 17, 3, 3, 0, true, "857.14", "0.00",
         "15,428.52", "15,428.52", "0.00", "15,428.52"},
        {"22-day basis, full attendance", "18,000", 22, false, false, 20, 20, 0, 0, 0, true,
         "818.18", "0.00", "16,363.60", "18,000.00", "0.00", "18,000.00"},
        {"half-centavo tax", "10,250.05", 22, false, false, 22, 22, 0, 0, 0, false, "465.91",
         "0.00", "10,250.02", "10,250.05", "1,025.01", "9,225.04"},
        {"weekend work", "10,000", 20, false, false, 20, 22, 0, 0, 0, false, "500.00", "0.00",
         "11,000.00", "11,000.00", "1,100.00", "9,900.00"},
        {"first half, 1 absent", "10,000", 20, true, false, 9, 8, 1, 1, 0, false, "500.00", "0.00",
         "4,500.00", "4,500.00", "450.00", "4,050.00"},
        {"second half all absent", "10,000", 20, true, false, 11, 0, 11, 11, 0, false, "500.00",
         "0.00", "-500.00", "0.00", "0.00", "0.00"},
        {"first half, 2 absent, 88 min", "12,000", 22, true, false, 11, 9, 2, 2, 88, false,
         "545.45", "100.00", "4,909.10", "4,809.10", "480.91", "4,328.19"},
    };
    // The half-month cases expect half the rate less absences × day rate, then tardiness. For
    // example, 6,000 − 2 × 545.45 = 4,909.10, and less 100.00 gives 4,809.10. With all 11 days
    // absent, 5,000 − 5,500 = −500.00, and the gross is held at 0.00.
    for (const Case &c : cases) {
        DtrPay::Inputs in;
        in.rateMonth = pesos(c.rate);
        in.basis = c.basis;
        in.halfMonth = c.half;
        in.lngwork = c.lngwork;
        in.fullAttendance = c.f;
        in.daysWorked = c.w;
        in.absents = c.absents;
        in.monthAbsents = c.monthAbsents;
        in.tardyMinutes = c.minutes;
        in.taxExempt = c.exempt;
        const DtrPay::Figures f = DtrPay::compute(in);
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Money::format(f.rateDay), QLatin1String(c.d));
        EXPECT_EQ(Money::format(f.tardyDeduc), QLatin1String(c.tardy));
        // Half-month cases compare ph, monthly ones pm.
        EXPECT_EQ(Money::format(c.half ? f.ph : f.pm), QLatin1String(c.pmOrPh));
        EXPECT_EQ(Money::format(f.gross), QLatin1String(c.gross));
        EXPECT_EQ(Money::format(f.tax), QLatin1String(c.tax));
        EXPECT_EQ(Money::format(f.net), QLatin1String(c.net));
    }
}

TEST(DtrPay, ContributionsAndTaxMakeTheTotalDeduction)
{
    DtrPay::Inputs in;
    in.rateMonth = pesos("10,000");
    in.basis = 20;
    in.fullAttendance = in.daysWorked = 20;
    in.tardyMinutes = 48; // 50.00, already inside the gross, never in the total deduction
    in.pagIbig = pesos("100");
    in.sss = pesos("450.50");
    in.medicare = pesos("250");
    const DtrPay::Figures f = DtrPay::compute(in);
    EXPECT_EQ(Money::format(f.gross), QLatin1String("9,950.00"));
    // The total deduction is 100 + 450.50 + 250 + tax of 995.00 (10% of 9,950) = 1,795.50. Net is
    // 9,950 − 1,795.50 = 8,154.50.
    EXPECT_EQ(Money::format(f.totalDeduc), QLatin1String("1,795.50"));
    EXPECT_EQ(Money::format(f.net), QLatin1String("8,154.50"));
    in.basis = 0;
    // A basis of 0 is refused with an exception instead of a division by zero.
    EXPECT_THROW(DtrPay::compute(in), std::invalid_argument);
}

} // namespace
