#include "deployment/DeploymentOrderReport.h"

#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

using namespace report;

namespace DeploymentOrderReport {
namespace {

constexpr qreal kLineHeight = 15;
constexpr qreal kNumberWidth = 40;
constexpr qreal kIndent = 36;

QString englishDate(const QDate &date, const QString &pattern)
{
    return QLocale(QLocale::English).toString(date, pattern);
}

// The city's seal on the letterhead: two rings, the city's name and the province's star.
QImage cityLogo()
{
    QImage image(480, 480, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor navy(0x1f, 0x3a, 0x6e);
    p.setPen(QPen(navy, 14));
    p.setBrush(QColor(0xf6, 0xf1, 0xdc));
    p.drawEllipse(QRectF(10, 10, 460, 460));
    p.setPen(QPen(navy, 6));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(70, 70, 340, 340));
    QPainterPath star;
    for (int i = 0; i < 10; ++i) {
        const qreal radius = i % 2 == 0 ? 80 : 32;
        const qreal angle = -M_PI / 2 + i * M_PI / 5;
        const QPointF point(240 + radius * std::cos(angle), 200 + radius * std::sin(angle));
        i == 0 ? star.moveTo(point) : star.lineTo(point);
    }
    star.closeSubpath();
    p.fillPath(star, QColor(0xc8, 0x9b, 0x1c));
    QFont font(Font::sansFamily());
    font.setPixelSize(52);
    font.setBold(true);
    p.setFont(font);
    p.setPen(navy);
    p.drawText(QRectF(70, 280, 340, 70), Qt::AlignCenter, QStringLiteral("BRELOS"));
    font.setPixelSize(30);
    p.setFont(font);
    p.drawText(QRectF(70, 340, 340, 40), Qt::AlignCenter, QStringLiteral("VANDELOR"));
    return image;
}

void letterhead(Band &title, qreal width)
{
    title.image(0, 0, 64, 64, cityLogo());
    title.text(0, 2, width, 14, "Republic of the Philippines").center().size(11);
    title.text(0, 16, width, 14, "Province of Vandelor").center().size(11);
    title.text(0, 30, width, 16, "CITY OF BRELOS").center().size(13).bold();
    title.text(0, 48, width, 14, "HUMAN RESOURCE MANAGEMENT AND DEVELOPMENT DEPARTMENT")
        .center()
        .size(10.5)
        .bold();
    title.line(0, 72, width, 72, 1.0);
}

void signatureBlock(Band &summary, qreal x, qreal width, const QString &caption,
                    const Signatory &who)
{
    summary.text(x, 42, width, 14, caption);
    summary.text(x + 24, 76, width - 24, 14, who.fullname).bold().elide();
    summary.text(x + 24, 90, width - 24, 14, who.positions).wrap();
    summary.text(x + 24, 104, width - 24, 14, who.designations).wrap().floating();
}

} // namespace

QString officeLine(const DeploymentOrderDocument &d)
{
    const QString office =
        d.mainOffice.isEmpty() ? d.shortname : d.mainOffice + QStringLiteral("/") + d.shortname;
    return office.toUpper();
}

QString paragraph(const DeploymentOrderDocument &d)
{
    const bool one = d.lines.size() == 1;
    const QString period =
        englishDate(d.dateFrom, QStringLiteral("MMMM dd, yyyy")) + QStringLiteral(" - ") +
        englishDate(d.dateTo, QStringLiteral("MMMM dd, yyyy")) + QStringLiteral(".");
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
    letterhead(title, width);
    title.text(0, 88, width, 15, d.number).bold();
    title.text(0, 103, width, 15, englishDate(printDate, QStringLiteral("MMMM d, yyyy")));
    title.text(0, 133, width, 15, d.officeType + QStringLiteral(" Head")).bold();
    title.text(0, 148, width, 15, officeLine(d)).wrap();
    title.text(0, 180, width, 20, "DEPLOYMENT ORDER").center().size(14).bold().floating();
    title.richText(0, 212, width, 30, paragraph(d)).floating();
    title.setHeight(254);

    // One group per charge; lines not charged yet come last, without a heading.
    r.groupBy(QStringLiteral("description"));
    r.grouping.keepTogether = false;
    r.groupHeader.setHeight(24);
    r.groupHeader
        .text(0, 6, width, 15, computed([](const Context &c) {
                  return QStringLiteral("(Charges: ") +
                         c.value(QStringLiteral("description")).toString() + QStringLiteral(")");
              }))
        .bold()
        .wrap()
        .visibleWhen(
            [](const Context &c) { return !c.value(QStringLiteral("description")).isNull(); });

    r.detail.setHeight(kLineHeight);
    r.detail.text(kIndent, 0, kNumberWidth, kLineHeight, rowNumber(QStringLiteral("%1."))).right();
    r.detail
        .text(kIndent + kNumberWidth + 8, 0, width - kIndent - kNumberWidth - 8, kLineHeight,
              computed([](const Context &c) {
                  const QString name =
                      c.value(QStringLiteral("fullname")).toString().toUpper().trimmed();
                  const QString actual = c.value(QStringLiteral("actual_shortname")).toString();
                  return actual.isEmpty() ? name : name + QStringLiteral(" - ") + actual;
              }))
        .wrap();

    Band &summary = r.summary;
    summary.setHeight(130);
    summary.text(0, 14, width, 15, "Thank you.");
    signatureBlock(summary, 0, width / 2 - 12, QStringLiteral("Prepared by:"), d.preparedBy);
    signatureBlock(summary, width / 2 + 12, width / 2 - 12, QStringLiteral("Noted by:"), d.notedBy);

    r.pageFooter.setHeight(18);
    r.pageFooter.text(0, 4, width, 12, pageXofY()).right().size(9);
    return r;
}

ReportLayout layout(const DeploymentOrderDocument &d, const QDate &printDate)
{
    return build(d, printDate).layout(MapRows(d.lines));
}

} // namespace DeploymentOrderReport
