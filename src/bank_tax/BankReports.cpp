/*
 * Lays out the two letter-size bank reports from documents that are already read. Each builder
 * fills a Report's title band, column header and detail band, where the detail fields are bound by
 * name to the row maps' keys. It then adds a summary and a footer with the batch and the page
 * count. The printed total comes from the document's totalCentavos through Money::format rather
 * than from the report engine, so it equals the sum read with the rows. The layout functions pass
 * the same document's rows to the report through MapRows.
 */
#include "bank_tax/BankReports.h"

#include "core/Money.h"
#include "report/DocumentParts.h"

using namespace report;

namespace BankReports {
namespace {

// Height of one detail row. The DBP report's detail band uses it as its whole height; the treasury
// report uses it for text inside a taller band.
constexpr qreal kRow = 15;

// The bank's blocks: a name and a position, closer under their caption than on the orders.
void signature(Band &summary, qreal x, qreal y, qreal width, const QString &caption,
               const Signatory &who)
{
    parts::signatureBlock(summary, x, y, width, caption, who,
                          {.nameOffset = 30, .indent = 18, .lineHeight = 14, .designation = false});
}

void heading(Band &title, qreal width, const QString &text)
{
    parts::governmentHeading(title, width,
                             {.lineHeight = 14, .cityHeight = 16, .size = 10, .citySize = 12});
    // The caption sits at y 38, below the government heading drawn above it.
    title.text(0, 38, width, 20, text).center().size(14).bold();
}

void batchFooter(Report &r, const QString &batch, qreal width)
{
    // The batch number fills the left half of the footer and "page X of Y" the right half, both in
    // size 9.
    r.pageFooter.setHeight(18);
    r.pageFooter.text(0, 4, width / 2, 12, batch).size(9);
    r.pageFooter.text(width / 2, 4, width / 2, 12, pageXofY()).right().size(9);
}

} // namespace

Report dbpReport(const DbpReportDocument &d)
{
    Report r;
    r.page = PageSetup(Paper::Letter).margins(inch(0.6));
    r.title = QStringLiteral("DBP Payroll Report ") + d.batch;
    r.font = Font::sans(10);
    const qreal width = r.bandWidth();

    heading(r.titleBand, width, QStringLiteral("PAYROLL REPORT"));
    r.titleBand.text(0, 68, width, 14, "Employer Information").bold();
    r.titleBand.text(0, 84, 150, 14, "Employer Name");
    r.titleBand.text(150, 84, width - 150, 14, d.employerName).bold();
    r.titleBand.text(0, 100, 150, 14, "Employer Account Number");
    r.titleBand.text(150, 100, width - 150, 14, d.employerNum).bold();
    r.titleBand.setHeight(124);

    // The amount column is the last 110 units. The name column runs from 150 to it: with a band
    // width of 540 it spans 150 to 430, 280 wide, and longer names are elided.
    const qreal amountX = width - 110;
    r.columnHeader.setHeight(18);
    r.columnHeader.text(40, 2, 110, 14, "Account No.").bold();
    r.columnHeader.text(150, 2, amountX - 150, 14, "Account Name").bold();
    r.columnHeader.text(amountX, 2, 110, 14, "Amount").right().bold();
    r.columnHeader.line(0, 17, width, 17);

    r.detail.setHeight(kRow);
    r.detail.text(0, 0, 34, kRow, rowNumber(QStringLiteral("%1"))).right();
    r.detail.field(40, 0, 110, kRow, QStringLiteral("account_number"));
    r.detail.field(150, 0, amountX - 150, kRow, QStringLiteral("fullpay_report")).elide();
    r.detail.field(amountX, 0, 110, kRow, QStringLiteral("net_pay"), formats::number(2)).right();

    Band &s = r.summary;
    // 250 leaves room for the mayor's block in the second row of signatures at y 110. Without it,
    // 180 ends the band sooner.
    s.setHeight(d.showMayor ? 250 : 180);
    s.line(amountX, 2, width, 2);
    s.text(150, 6, amountX - 150, 14, "Total Amount").bold();
    s.text(amountX, 6, 110, 14, Money::format(d.totalCentavos)).right().bold();
    // Two signature columns with a gap of 24 between them. For a width of 540, half is 258: the
    // left block spans 0 to 258 and the right one 282 to 540.
    const qreal half = width / 2 - 12;
    signature(s, 0, 40, half, QStringLiteral("Certified correct:"), d.treasurer);
    signature(s, width / 2 + 12, 40, half, QStringLiteral("Certified funds available:"),
              d.accountant);
    signature(s, 0, 110, half, QStringLiteral("Approved by:"), d.chargeHead);
    if (d.showMayor)
        signature(s, width / 2 + 12, 110, half, QStringLiteral("Approved by:"),
                  {d.mayor, QStringLiteral("City Mayor"), QString()});
    batchFooter(r, d.batch, width);
    return r;
}

Report treasuryReport(const TreasuryDocument &d)
{
    Report r;
    r.page = PageSetup(Paper::Letter).margins(inch(0.6));
    r.title = d.title + QStringLiteral(" ") + d.batch;
    r.font = Font::sans(10);
    const qreal width = r.bandWidth();

    heading(r.titleBand, width, d.title);
    r.titleBand.text(0, 62, width, 14, "List of Employee's with no DBP Accounts").center();
    r.titleBand.setHeight(86);

    // The last 200 units hold the 90-wide amount, a gap of 10 and the 100-wide signature column.
    const qreal amountX = width - 200;
    r.columnHeader.setHeight(18);
    r.columnHeader.text(0, 2, 34, 14, "No.").right().bold();
    r.columnHeader.text(44, 2, amountX - 44, 14, "Employee name").bold();
    r.columnHeader.text(amountX, 2, 90, 14, "Amount").right().bold();
    r.columnHeader.text(amountX + 100, 2, 100, 14, "Signature").center().bold();
    r.columnHeader.line(0, 17, width, 17);

    // The row is 22 high rather than kRow so that the signature line at y 18 sits below the
    // 15-high text drawn from y 4.
    r.detail.setHeight(22);
    r.detail.text(0, 4, 34, kRow, rowNumber(QStringLiteral("%1."))).right();
    r.detail.field(44, 4, amountX - 44, kRow, QStringLiteral("fullpay_report")).elide();
    r.detail.field(amountX, 4, 90, kRow, QStringLiteral("net_pay"), formats::number(2)).right();
    r.detail.line(amountX + 104, 18, width - 4, 18);

    r.summary.setHeight(30);
    r.summary.line(amountX, 2, amountX + 90, 2);
    r.summary.text(44, 6, amountX - 44, 14, "Total Amount").bold();
    r.summary.text(amountX, 6, 90, 14, Money::format(d.totalCentavos)).right().bold();
    batchFooter(r, d.batch, width);
    return r;
}

ReportLayout dbpLayout(const DbpReportDocument &d)
{
    return dbpReport(d).layout(MapRows(d.rows));
}

ReportLayout treasuryLayout(const TreasuryDocument &d)
{
    return treasuryReport(d).layout(MapRows(d.rows));
}

} // namespace BankReports
