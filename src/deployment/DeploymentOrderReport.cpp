/*
 * Lays out the deployment order as a Report. build() fixes the page, title band, charge groups,
 * numbered detail lines, signature summary and page footer; layout() fills it with the document's
 * lines. officeLine() and paragraph() supply the addressee line and the hiring paragraph of the
 * title band.
 */
#include "deployment/DeploymentOrderReport.h"

#include "report/DocumentParts.h"

using namespace report;
using report::parts::englishDate;

namespace DeploymentOrderReport {
namespace {

// On a detail line the number is right-aligned in a column 40 wide, indented 36; the name runs
// from 84 (36 + 40 + 8) to the band's right edge.
constexpr qreal kLineHeight = 15;
constexpr qreal kNumberWidth = 40;
constexpr qreal kIndent = 36;

} // namespace

QString officeLine(const DeploymentOrderDocument &d)
{
    // A main office "Main" with short name "ops" gives "MAIN/OPS"; with no main office the result
    // is just "OPS".
    const QString office =
        d.mainOffice.isEmpty() ? d.shortname : d.mainOffice + QStringLiteral("/") + d.shortname;
    return office.toUpper();
}

QString paragraph(const DeploymentOrderDocument &d)
{
    // Only exactly one line reads "is ... worker"; none or several read "are ... workers".
    const bool one = d.lines.size() == 1;
    const QString period =
        englishDate(d.dateFrom, QStringLiteral("MMMM dd, yyyy")) + QStringLiteral(" - ") +
        englishDate(d.dateTo, QStringLiteral("MMMM dd, yyyy")) + QStringLiteral(".");
    // The office type and the period are HTML-escaped because the paragraph goes out as rich text.
    return QStringLiteral("<p align=\"justify\">The following ") +
           (one ? QStringLiteral("is") : QStringLiteral("are")) +
           QStringLiteral(" hereby hired as Job Order ") +
           (one ? QStringLiteral("worker") : QStringLiteral("workers")) +
           QStringLiteral(" and shall be deployed in your respective ") +
           d.officeType.toHtmlEscaped() + QStringLiteral(" effective on <b>") +
           period.toHtmlEscaped() +
           QStringLiteral("</b> Please cause the delegation of duties and responsibilities of "
                          "the herein list:</p>");
}

Report build(const DeploymentOrderDocument &d, const QDate &printDate)
{
    Report r;
    r.page = PageSetup(Paper::Letter).margins(inch(0.75), inch(0.6), inch(0.75), inch(0.6));
    r.title = QStringLiteral("Deployment Order ") + d.number;
    r.font = Font::sans(11);
    const qreal width = r.bandWidth();

    Band &title = r.titleBand;
    parts::letterhead(title, width);
    title.text(0, 88, width, 15, d.number).bold();
    title.text(0, 103, width, 15, englishDate(printDate, QStringLiteral("MMMM d, yyyy")));
    title.text(0, 133, width, 15, d.officeType + QStringLiteral(" Head")).bold();
    title.text(0, 148, width, 15, officeLine(d)).wrap();
    title.text(0, 180, width, 20, "DEPLOYMENT ORDER").center().size(14).bold().floating();
    title.richText(0, 212, width, 30, paragraph(d)).floating();
    // A height of 254 leaves 12 below the paragraph, which starts at 212 and is 30 high.
    title.setHeight(254);

    // One group per charge. Lines not charged yet come last (the statement sorts a missing
    // charge after every description): an order must name every worker it deploys, and at the
    // end they neither split a charge's list nor pass for part of the group above them. They
    // print under no heading, and the whole heading band goes with it, so no gap opens before
    // them.
    r.groupBy(QStringLiteral("description"));
    // A charge's list may run across a page break.
    r.grouping.keepTogether = false;
    r.groupHeader.setHeight(24);
    // The test is for NULL, not empty text, so an empty description still prints "(Charges: )".
    r.groupHeader.visibleWhen(
        [](const Context &c) { return !c.value(QStringLiteral("description")).isNull(); });
    r.groupHeader
        .text(0, 6, width, 15, computed([](const Context &c) {
                  return QStringLiteral("(Charges: ") +
                         c.value(QStringLiteral("description")).toString() + QStringLiteral(")");
              }))
        .bold()
        .wrap();

    r.detail.setHeight(kLineHeight);
    r.detail.text(kIndent, 0, kNumberWidth, kLineHeight, rowNumber(QStringLiteral("%1."))).right();
    r.detail
        .text(kIndent + kNumberWidth + 8, 0, width - kIndent - kNumberWidth - 8, kLineHeight,
              computed([](const Context &c) {
                  const QString name =
                      c.value(QStringLiteral("fullname")).toString().toUpper().trimmed();
                  // A NULL actual_shortname converts to empty text, so it prints the name alone,
                  // the same as an empty one.
                  const QString actual = c.value(QStringLiteral("actual_shortname")).toString();
                  return actual.isEmpty() ? name : name + QStringLiteral(" - ") + actual;
              }))
        .wrap();

    Band &summary = r.summary;
    summary.setHeight(130);
    summary.text(0, 14, width, 15, "Thank you.");
    // Each block is half the width less 12, which leaves a gap 24 wide between them at the centre.
    parts::signatureBlock(summary, 0, 42, width / 2 - 12, QStringLiteral("Prepared by:"),
                          d.preparedBy);
    parts::signatureBlock(summary, width / 2 + 12, 42, width / 2 - 12, QStringLiteral("Noted by:"),
                          d.notedBy);

    r.pageFooter.setHeight(18);
    r.pageFooter.text(0, 4, width, 12, pageXofY()).right().size(9);
    return r;
}

ReportLayout layout(const DeploymentOrderDocument &d, const QDate &printDate)
{
    // Rows go in as given, so the grouping relies on the lines already being sorted by
    // description.
    return build(d, printDate).layout(MapRows(d.lines));
}

} // namespace DeploymentOrderReport
