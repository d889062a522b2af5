/*
 * Builds the printed job order contract as a report and lays it out over a batch's lines. The page
 * header carries the heading, the contract number and a two-row column head. Each line gets one
 * detail row, and a row of crosses closes every kGroupSize lines. The page footer repeats the
 * clause on each page, shows the signature blocks only on the last page, and adds the page count.
 * The summary lists the job descriptions. The column edges in kX are shared by the heads and the
 * detail row, so the two line up; build assembles the report and layout runs it over d.lines.
 */
#include "contracts/ContractServiceReport.h"

#include "db/DataCon.h"
#include "report/DocumentParts.h"

using namespace report;

namespace ContractServiceReport {

const char kClause[] =
    "The said job order shall automatically cease upon its expiration as stipulated above, "
    "unless renewed, however, and upon advise of the authorized representative of the LGU, "
    "services of any or all of the above-named can be terminated prior to the expiration of this "
    "contract for lack of funds, loss of trust by the immediate supervisor or "
    "appointing/recommending authority, when their services are no longer needed, or for any "
    "valid reason involving the J.O. worker/s. This is a \"no employer-employee\" contract and "
    "the worker/s must subject himself/herself for a mandatory and random drug test examination "
    "by the LGU or accredited drug test center. The service rendered is not considered and will "
    "never be credited as government service. A written monthly accomplishment report must be "
    "submitted to the Human Resource Management office as one of the requirements of claiming "
    "salary/honorarium and as attachment in processing the payroll/voucher to the Accounting "
    "Department as required by law.";

namespace {

constexpr qreal kRow = 16;

// Left edges of the columns across the 900-point band, and the band's right edge last.
enum Column { No, Name, Rate, From, To, Charge, Office, Tin, Agreed, End };
// There are ten edges for the ten Column values, End included, so width(c) can read kX[c + 1]. For
// example, width(Name) is 230 - 30 = 200. End itself has no width.
constexpr qreal kX[] = {0, 30, 230, 305, 380, 455, 605, 680, 760, 900};

qreal width(Column c)
{
    return kX[c + 1] - kX[c];
}

void columnHeads(Band &h, qreal top)
{
    // Most heads are 30 points tall and span both rows of the column head.
    const auto head = [&](Column c, qreal y, qreal height, const char *text) {
        h.text(kX[c], top + y, width(c), height, text).center().middle().bold().size(8).frame();
    };
    head(No, 0, 30, "NO");
    head(Name, 0, 30, "NAME");
    head(Rate, 0, 30, "RATE/MONTH");
    // PERIOD OF EMPLOYMENT spans From and To (455 - 305 = 150 wide) in the upper 15 points, with
    // FROM and TO filling the lower 15.
    h.text(kX[From], top, kX[Charge] - kX[From], 15, "PERIOD\nOF EMPLOYMENT")
        .center()
        .bold()
        .size(6.5)
        .frame();
    head(From, 15, 15, "FROM");
    head(To, 15, 15, "TO");
    head(Charge, 0, 30, "FUNDING/\nCHARGES");
    head(Office, 0, 30, "OFFICE\nASSIGNMENT");
    head(Tin, 0, 30, "TIN NUMBER");
    head(Agreed, 0, 30, "ACKNOWLEDGED/\nAGREED");
}

void pageHeader(Band &h, const ContractDocument &d, qreal w)
{
    h.setHeight(106);
    parts::governmentHeading(h, w, {.withProvince = true});
    h.text(0, 40, w, 15, "CONTRACT OF SERVICES").center().bold().size(12);
    h.text(0, 55, w, 12, "(JOB ORDER)").center();
    h.text(w - 200, 55, 200, 12, d.number).right().bold();
    // The heads start at 74 and end at 104, inside the 106-point band.
    columnHeads(h, 74);
}

void detail(Report &r)
{
    Band &b = r.detail;
    b.setHeight(kRow);
    // This is true only for the first line of each group of kGroupSize.
    const Predicate firstOfGroup = [](const Context &c) { return c.rowInGroup() == 1; };
    // The number stops 4 points short of the Name column, and the name starts 4 points into it.
    b.text(kX[No], 0, width(No) - 4, kRow, field(QStringLiteral("row_number"))).right().middle();
    b.text(kX[Name] + 4, 0, width(Name) - 4, kRow, field(QStringLiteral("fullname")))
        .elide()
        .middle();
    b.text(kX[Rate], 0, width(Rate) - 4, kRow, field(QStringLiteral("jo_rate"), formats::number(2)))
        .right()
        .middle();
    b.text(kX[From], 0, width(From), kRow,
           field(QStringLiteral("cdate_from"), formats::date(QStringLiteral("MMM dd, yyyy"))))
        .center()
        .middle();
    b.text(kX[To], 0, width(To), kRow,
           field(QStringLiteral("cdate_to"), formats::date(QStringLiteral("MMM dd, yyyy"))))
        .center()
        .middle();
    // The charge and the office once per group: every line of a batch shares them. Two small
    // lines in the row's height: the band must not grow for it.
    b.text(kX[Charge] + 4, 0, width(Charge) - 8, kRow, field(QStringLiteral("description")))
        .size(6.5)
        .wrap(false)
        .visibleWhen(firstOfGroup);
    b.text(kX[Office], 0, width(Office), kRow, field(QStringLiteral("shortname")))
        .center()
        .middle()
        .visibleWhen(firstOfGroup);
    b.text(kX[Tin], 0, width(Tin), kRow, field(QStringLiteral("tin_no"))).center().middle();
    // The acknowledgement column repeats the row number with a period (3 gives "3.") and draws a
    // signing line from 790 to 890, 2 points above the row's bottom.
    b.text(kX[Agreed] + 4, 0, 24, kRow,
           field(QStringLiteral("row_number"),
                 [](const QVariant &v) { return v.toString() + QStringLiteral("."); }))
        .middle();
    b.line(kX[Agreed] + 30, kRow - 2, kX[End] - 10, kRow - 2);
}

// Six blocks share the 900-point band; a caption may reach over the next block's room.
void signature(Band &f, qreal x, qreal w, const QString &caption, const QString &name,
               const QString &position, bool shown, qreal captionWidth = 0)
{
    // A block prints only when its caller shows it and the page is the last one.
    const Predicate when = [shown](const Context &c) { return shown && c.isLastPage(); };
    // With captionWidth left at 0 the caption takes the block's width. The budget block passes
    // 275, so its caption runs from 365 to 640, across the captionless accounting block at 510.
    f.text(x, 56, captionWidth > 0 ? captionWidth : w, 11, caption).size(8.5).visibleWhen(when);
    f.text(x, 84, w, 12, name).bold().size(8).elide().visibleWhen(when);
    f.text(x, 96, w, 20, position).size(7.5).wrap(false).visibleWhen(when);
}

void pageFooter(Band &f, const ContractDocument &d, qreal w)
{
    f.setHeight(132);
    f.text(0, 2, w, 50, kClause).size(8).justify().wrap(false);
    // The Prepared by: block moves further left when the recommender's block at 220 is shown.
    const bool recommended = d.recommender.has_value();
    signature(f, preparedByX(recommended), 140, QStringLiteral("Prepared by:"),
              d.preparedBy.fullname, d.preparedBy.positions, true);
    // An empty signatory stands in for an absent optional, so the names still bind; its block is
    // hidden through the shown flag.
    const Signatory none;
    const Signatory &rec = recommended ? *d.recommender : none;
    signature(f, 220, 140, QStringLiteral("Recommending Approval:"), rec.fullname, rec.positions,
              recommended);
    signature(f, 365, 140, QStringLiteral("Certified as to existence of Appropriation/Obligation:"),
              d.budget.fullname, d.budget.positions, true, 275);
    signature(f, 510, 130, QString(), d.accounting.fullname, d.accounting.positions, true);
    const Signatory &noted = d.notedBy ? *d.notedBy : none;
    signature(f, 645, 120, QStringLiteral("Noted by:"), noted.fullname, noted.positions,
              d.notedBy.has_value());
    signature(f, 770, 130, QStringLiteral("Approved by:"), d.approvedBy,
              QStringLiteral("City Mayor"), true);
    f.text(w - 150, 118, 150, 12, pageXofY()).right().size(8);
}

} // namespace

qreal preparedByX(bool hasRecommender)
{
    return inch(hasRecommender ? 0.2917 : 1.0324);
}

Report build(const ContractDocument &d)
{
    Report r;
    // Long bond paper in landscape, with equal margins all round.
    r.page = PageSetup(Paper::LongBond, Orientation::Landscape).margins(mm(6.35));
    r.title = QStringLiteral("Contract of Services ") + d.number;
    r.font = Font::sans(9);
    const qreal w = r.bandWidth();
    pageHeader(r.pageHeader, d, w);
    detail(r);
    // Together, groupEvery and keepTogether keep each group of 14 lines on one page, each group
    // followed by its row of crosses.
    r.groupEvery(kGroupSize);
    r.grouping.keepTogether = true;
    r.groupFooter.setHeight(14);
    r.groupFooter.text(0, 1, w, 12, kCrosses).center();
    pageFooter(r.pageFooter, d, w);

    r.summary.setHeight(40);
    r.summary.text(0, 8, w, 14, "JOB DESCRIPTION").bold();
    QString memo;
    // Each description is HTML-escaped, so text with < or & prints as typed, and each is followed
    // by a line break. No descriptions leave the memo empty.
    for (const QString &text : d.jobDescriptions)
        memo += text.toHtmlEscaped() + QStringLiteral("<br>");
    r.summary.richText(0, 24, w, 14, memo).size(9).floating();
    return r;
}

ReportLayout layout(const ContractDocument &d)
{
    // Every map in d.lines must carry the field names that the detail row reads.
    return build(d).layout(MapRows(d.lines));
}

} // namespace ContractServiceReport
