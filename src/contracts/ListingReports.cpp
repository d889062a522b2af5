/*
 * Builds three Letter-size listings of job order workers from one WorkforceListings::Data: workers
 * by charge with group sums and a summary of totals, workers by office, and active workers with
 * their office and months. heading gives each listing its title band and page count; nameAndRate
 * and columnHeads give the charge and office listings the same row and heads. layout picks the
 * report by Kind and runs it over the matching row set.
 */
#include "contracts/WorkforceListings.h"

#include "report/DocumentParts.h"
#include "report/Report.h"

using namespace report;

namespace ListingReports {
namespace {

constexpr qreal kRow = 15;

void heading(Report &r, const char *title, const QString &asOf)
{
    const qreal w = r.bandWidth();
    r.titleBand.setHeight(64);
    parts::governmentHeading(r.titleBand, w, {});
    r.titleBand.text(0, 30, w, 15, title).center().bold().size(12);
    r.titleBand.text(0, 46, w, 13, asOf).center().italic();
    r.pageFooter.setHeight(16);
    r.pageFooter.text(0, 3, w, 12, pageXofY()).right().size(8);
}

void nameAndRate(Report &r, TextSource number)
{
    const qreal w = r.bandWidth();
    r.detail.setHeight(kRow);
    // The number source is passed in, so each listing can choose whether its numbering restarts
    // per group.
    r.detail.text(20, 0, 40, kRow, std::move(number)).right();
    r.detail.text(70, 0, w - 200, kRow, field(QStringLiteral("fullname"))).elide();
    r.detail.text(w - 120, 0, 100, kRow, field(QStringLiteral("jo_rate"), formats::number(2)))
        .right();
}

void columnHeads(Band &b, qreal y, qreal w,
                 std::initializer_list<std::pair<qreal, const char *>> heads)
{
    // Each head is 160 points wide at its own x, with a rule 14 points below the heads.
    for (const auto &[x, text] : heads)
        b.text(x, y, 160, 13, text).bold();
    b.line(0, y + 14, w, y + 14);
}

Report charging(const WorkforceListings::Data &d)
{
    Report r;
    r.page = PageSetup(Paper::Letter).margins(inch(0.5));
    r.title = QStringLiteral("LIST OF JOB ORDER WITH CHARGING");
    heading(r, "LIST OF JOB ORDER WITH CHARGING", d.asOf);
    const qreal w = r.bandWidth();
    r.groupBy(QStringLiteral("description"));
    // Groups may split across pages here, unlike the contract report.
    r.grouping.keepTogether = false;
    // The header holds the group number and the charge in framed boxes at 6, then the column heads
    // at 26.
    r.groupHeader.setHeight(42);
    r.groupHeader.text(0, 6, 30, 16, groupNumber()).center().middle().bold().frame();
    r.groupHeader.text(30, 6, w - 30, 16, field(QStringLiteral("description")))
        .middle()
        .bold()
        .elide()
        .pad(4)
        .frame();
    columnHeads(r.groupHeader, 26, w, {{20, "No."}, {70, "Fullname"}, {w - 60, "Rate"}});
    // "No." restarts under each charge.
    nameAndRate(r, rowInGroup());
    r.groupFooter.setHeight(20);
    r.groupFooter.line(w - 120, 2, w - 20, 2);
    // This is the sum of jo_rate over the group's rows, under a short rule.
    r.groupFooter.text(w - 120, 4, 100, 14, sum(QStringLiteral("jo_rate"), Scope::Group))
        .right()
        .bold();

    // The totals of every anniversary in the period, charge by charge, then the grand total.
    const qreal top = 16;
    // The height is 16 for the top, one 14-point row for the head, one per total, two more for the
    // gap and the worker count, plus 10. With 4 totals: 16 + 14 × 7 + 10 = 124.
    r.summary.setHeight(top + 14 * (d.totals.size() + 3) + 10);
    r.summary.text(0, top, w - 140, 14, "CHARGING").bold().frame(AllBorders).pad(2);
    r.summary.text(w - 140, top, 140, 14, "TOTAL").bold().center().frame(AllBorders);
    qreal y = top + 14;
    for (const QVariantMap &row : d.totals) {
        r.summary.text(0, y, w - 140, 14, row.value(QStringLiteral("description")).toString())
            .elide()
            .pad(2)
            .frame(AllBorders);
        // The formatter is applied to the value directly, because these rows come from d.totals,
        // not from the listed rows.
        r.summary.text(w - 140, y, 140, 14, formats::number(2)(row.value(QStringLiteral("totals"))))
            .right()
            .pad(2)
            .frame(AllBorders);
        y += 14;
    }
    r.summary
        .text(0, y + 10, w, 14,
              QStringLiteral("TOTAL JOB ORDER WORKERS : ") + formats::integer()(d.employees))
        .bold();
    return r;
}

Report office(const WorkforceListings::Data &d)
{
    Report r;
    r.page = PageSetup(Paper::Letter).margins(inch(0.5));
    r.title = QStringLiteral("LIST OF JOB ORDER WORKERS BY OFFICE ASSIGNMENT");
    heading(r, "LIST OF JOB ORDER WORKERS BY OFFICE ASSIGNMENT", d.asOf);
    const qreal w = r.bandWidth();
    r.groupBy(QStringLiteral("officenames"));
    r.grouping.keepTogether = false;
    r.groupHeader.setHeight(40);
    r.groupHeader.text(0, 6, w, 16, field(QStringLiteral("officenames"))).bold().elide();
    columnHeads(r.groupHeader, 24, w, {{20, "No."}, {70, "Fullname"}, {w - 60, "Rate"}});
    nameAndRate(r, rowInGroup());
    // The footer prints nothing; it only leaves a gap between offices.
    r.groupFooter.setHeight(8);
    return r;
}

Report active(const WorkforceListings::Data &d)
{
    Report r;
    r.page = PageSetup(Paper::Letter).margins(inch(0.5));
    r.title = QStringLiteral("LIST OF ACTIVE JOB ORDER WORKERS");
    heading(r, "LIST OF ACTIVE JOB ORDER WORKERS", d.asOf);
    const qreal w = r.bandWidth();
    r.pageHeader.setHeight(20);
    columnHeads(r.pageHeader, 2, w,
                {{0, "No."}, {40, "Fullname"}, {300, "Office"}, {400, "Status of Appointment"}});
    r.detail.setHeight(kRow);
    // "No." runs on through the whole list.
    r.detail.text(0, 0, 30, kRow, rowNumber()).right();
    r.detail.text(40, 0, 250, kRow, field(QStringLiteral("fullname"))).elide();
    r.detail.text(300, 0, 95, kRow, field(QStringLiteral("shortname"))).elide();
    r.detail.text(400, 0, w - 400, kRow, field(QStringLiteral("status_appointment")));
    return r;
}

} // namespace

ReportLayout layout(Kind kind, const WorkforceListings::Data &d)
{
    // Active, and any value not listed, falls through to the final return, so a report is always
    // laid out.
    switch (kind) {
    case Kind::Charging:
        return charging(d).layout(MapRows(d.workers));
    case Kind::Office:
        return office(d).layout(MapRows(d.officeRows));
    case Kind::Active:
        break;
    }
    return active(d).layout(MapRows(d.active));
}

} // namespace ListingReports
