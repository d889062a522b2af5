/*
 * Lays out PayrollDocument values built in memory, with no database, through
 * PayrollReport::layout. It checks page breaks, totals, certificate names, the plain variant and
 * the empty case by counting exact texts on each page. documentWith gives row i 6000.00 gross and
 * 5400.00 net plus i centavos, a 12000 monthly rate and 31 day marks, with X on the first 15.
 */
#include "QtPrinters.h"

#include "core/Money.h"
#include "payroll/PayrollReport.h"

#include <gtest/gtest.h>

namespace {

using report::ReportLayout;

PayrollDocument documentWith(int rows, bool plain = false)
{
    PayrollDocument d;
    d.plain = plain;
    d.number = QStringLiteral("payroll-2025-7");
    d.officeSlot = QStringLiteral("City Health Office");
    d.period = QStringLiteral("January 01 - 31, 2025");
    d.head = {"MARIA L. CRUZ", "City Health Officer", "Department Head"};
    d.approver = {"JUAN DELA CRUZ", "City Mayor", {}};
    for (int i = 1; i <= rows; ++i) {
        PayrollRow r;
        // Numbers are zero-padded to four digits, e.g. "WORKER 0007, ANA".
        r.fullname = QStringLiteral("WORKER %1, ANA").arg(i, 4, 10, QChar('0'));
        r.gross_pay = 600000 + i; // odd centavos, so that a lost centavo shows
        r.net_pay = 540000 + i;
        r.rate_month = 1200000;
        for (int day = 0; day < 31; ++day)
            r.marks.append(day < 15 ? QStringLiteral("X") : QString());
        d.rows.append(r);
    }
    return d;
}

int countOn(const ReportLayout &layout, int page, const QString &text)
{
    // Counts only texts equal to the whole string, not texts that merely contain it.
    return int(layout.texts(page).count(text));
}

TEST(PayrollReport, TwelveRowsAPageWithPageTotalsThatAddUpToTheGrandTotal)
{
    // Pages are rows / 12 rounded up: 13 rows give 2 pages, 25 give 3, and 1000 give 84 (83 full
    // pages plus 4 rows).
    for (const auto &[rows, pages] : {std::pair{1, 1}, {12, 1}, {13, 2}, {25, 3}, {1000, 84}}) {
        const PayrollDocument d = documentWith(rows);
        const ReportLayout layout = PayrollReport::layout(d);
        ASSERT_EQ(layout.pageCount(), pages) << rows;
        qint64 netOfPages = 0, grand = 0;
        for (const PayrollRow &r : d.rows)
            grand += r.net_pay;
        for (int page = 0; page < pages; ++page) {
            EXPECT_EQ(countOn(layout, page, "PAGE TOTAL"), 1) << rows << " page " << page;
            // Page p holds rows 12p to 12p + 11, and the last page may hold fewer.
            const int first = page * 12, last = qMin(rows, first + 12) - 1;
            qint64 gross = 0, net = 0;
            for (int row = first; row <= last; ++row) {
                gross += d.rows.at(row).gross_pay;
                net += d.rows.at(row).net_pay;
            }
            // A page total equals its one row's amount when the page holds a single row, and
            // the grand total when the document has a single page.
            const int single = first == last ? 1 : 0;
            // Each page shows its gross once as the page total, and the grand-total line carries
            // only net. A single row on a single page therefore shows its net three times: on the
            // row, the page total and the grand total.
            EXPECT_EQ(countOn(layout, page, Money::format(gross)), 1 + single)
                << rows << " page " << page;
            EXPECT_EQ(countOn(layout, page, Money::format(net)), 1 + single + (pages == 1))
                << rows << " page " << page;
            netOfPages += net;
        }
        // The page nets must add up to the grand net, so a centavo lost on any page shows here.
        EXPECT_EQ(netOfPages, grand);
        EXPECT_EQ(countOn(layout, pages - 1, "GRAND TOTAL"), 1);
        if (pages > 1) {
            // With several pages the grand total matches no page total, so it appears exactly
            // once.
            EXPECT_EQ(countOn(layout, pages - 1, Money::format(grand)), 1) << rows;
        }
    }
}

TEST(PayrollReport, CertificateNamesOnTheFirstAndLastPageOnly)
{
    const ReportLayout layout = PayrollReport::layout(documentWith(25));
    ASSERT_EQ(layout.pageCount(), 3);
    // The three pages of 25 rows show head and approver on the first and last page only, while
    // every page has its page number and period text.
    for (const auto &[page, shown] : {std::pair{0, 1}, {1, 0}, {2, 1}}) {
        EXPECT_EQ(countOn(layout, page, "MARIA L. CRUZ"), shown) << page;
        EXPECT_EQ(countOn(layout, page, "JUAN DELA CRUZ"), shown) << page;
        EXPECT_EQ(countOn(layout, page, QStringLiteral("page %1 of 3").arg(page + 1)), 1);
        EXPECT_EQ(countOn(layout, page, "Philippines for the period"), 1);
    }
}

TEST(PayrollReport, ThePlainPayrollHasNoNumberAndNoDayRate)
{
    const ReportLayout payroll = PayrollReport::layout(documentWith(2));
    const ReportLayout plain = PayrollReport::layout(documentWith(2, true));
    // The plain layout drops the payroll number line and the rate column heading.
    EXPECT_EQ(countOn(payroll, 0, "Payroll No. payroll-2025-7"), 1);
    EXPECT_EQ(countOn(plain, 0, "Payroll No. payroll-2025-7"), 0);
    EXPECT_EQ(countOn(payroll, 0, "Rate Per\nDay or\nMonth"), 1);
    EXPECT_EQ(countOn(plain, 0, "Rate Per\nDay or\nMonth"), 0);
}

TEST(PayrollReport, AnEmptyPayrollPrintsItsFixedTexts)
{
    const ReportLayout layout = PayrollReport::layout(documentWith(0));
    // No rows still give one page with the title and GRAND TOTAL.
    ASSERT_EQ(layout.pageCount(), 1);
    EXPECT_EQ(countOn(layout, 0, "Time Book And Payroll For Job Order Workers"), 1);
    EXPECT_EQ(countOn(layout, 0, "GRAND TOTAL"), 1);
}

} // namespace
