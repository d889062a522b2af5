/*
 * Lays out the time book and payroll as a report: a title block and a two-level column head in the
 * page header, one detail band per worker record, page totals per group, a grand total, and the
 * shared certificate footer. Every cell takes its left edge and width from the single kX table
 * indexed by Column, so heads and detail cells line up. layout turns PayrollRows into field maps
 * with rowMaps; the field names detail and totals use must match the keys rowMaps writes.
 */
#include "payroll/PayrollReport.h"

#include "core/Money.h"
#include "payroll/PayrollFooter.h"

#include <cmath>

using namespace report;

namespace PayrollReport {

namespace {

constexpr qreal kRow = 24;   // two lines of day marks
constexpr qreal kDay = 14;   // one day's cell
constexpr qreal kHeadY = 46; // top of the column heads
constexpr qreal kHeadH = 74; // their height

// Columns in page order. End is a sentinel, so width(Witness) can read kX[End], the table's right
// edge.
enum Column {
    No,
    Name,
    Roll,
    Days,
    Rate,
    Gross,
    Absent,
    Tardy,
    Sss,
    Phil,
    Pag,
    With,
    TotalDeduc,
    Net,
    Sign,
    CtcNo,
    CtcDate,
    CtcPlace,
    Witness,
    End
};
// Twenty edges for nineteen columns plus End. Roll spans 350 - 126 = 224, which is exactly sixteen
// day cells of kDay 14.
constexpr qreal kX[] = {0,   16,  126, 350, 372, 414, 456, 476, 508, 540,
                        572, 604, 640, 680, 724, 766, 800, 836, 866, 900};

qreal width(Column c)
{
    return kX[c + 1] - kX[c];
}

// Paired by index with the amounts array in rowMaps, so a new money field goes into both at the
// same place.
const char *const kMoneyFields[] = {"rate_month", "gross_pay",  "tardy_deduc", "sss",    "medicare",
                                    "pag_ibig",   "bir_deduct", "total_deduc", "net_pay"};

// Sums arrive as a double of centavos. llround brings, for example, 123455.9999 back to 123456
// before it is formatted as 1,234.56.
Format sumOfCentavos()
{
    return [](const QVariant &v) { return Money::format(std::llround(v.toDouble())); };
}

void head(Band &h, Column c, qreal y, qreal height, const QString &text)
{
    h.text(kX[c], kHeadY + y, width(c), height, text).center().middle().size(6.5).frame();
}

void timeRollHeads(Band &h)
{
    h.text(kX[Roll], kHeadY, width(Roll), 12, "TIME ROLL").center().middle().bold().size(7).frame();
    h.text(kX[Roll], kHeadY + 12, width(Roll), 18,
           "(Mark time each day under proper date using fraction when necessary)")
        .center()
        .middle()
        .size(5.5)
        .wrap(false)
        .frame();
    // Days 1 to 15 fill the upper row at y 30, and days 16 to 31 the lower row at y 52, starting
    // again at column 0. Day 31 therefore lands in column 15, the sixteenth cell.
    for (int day = 1; day <= 31; ++day) {
        const int column = day <= 15 ? day - 1 : day - 16;
        const qreal y = kHeadY + (day <= 15 ? 30 : 52);
        h.text(kX[Roll] + column * kDay, y, kDay, 22, QString::number(day))
            .center()
            .middle()
            .size(6)
            .frame();
    }
    // The upper row holds only fifteen dates, so its sixteenth cell is framed empty to close the
    // grid.
    h.text(kX[Roll] + 15 * kDay, kHeadY + 30, kDay, 22, QString()).frame();
}

void columnHeads(Band &h, bool plain)
{
    head(h, No, 0, kHeadH, "No");
    head(h, Name, 0, kHeadH, "Name");
    timeRollHeads(h);
    head(h, Days, 0, kHeadH, "No. of\nDays\nWorked");
    // The blank middle line keeps "Month" on the third line, as in the numbered form.
    head(h, Rate, 0, kHeadH, plain ? "Rate Per\n\nMonth" : "Rate Per\nDay or\nMonth");
    head(h, Gross, 0, kHeadH, "Gross Pay");
    head(h, Absent, 0, kHeadH, "Absent");
    head(h, Tardy, 0, kHeadH, "Tardy");
    // Spans Sss through With (640 - 508 = 132), above their four sub-heads, which start 30 lower.
    h.text(kX[Sss], kHeadY, kX[TotalDeduc] - kX[Sss], 30, "DEDUCTIONS")
        .center()
        .middle()
        .bold()
        .size(7)
        .frame();
    head(h, Sss, 30, kHeadH - 30, "SSS");
    head(h, Phil, 30, kHeadH - 30, "Philhealth");
    head(h, Pag, 30, kHeadH - 30, "Pag-ibig");
    head(h, With, 30, kHeadH - 30, "Withhold");
    head(h, TotalDeduc, 0, kHeadH, "Total Deduc");
    head(h, Net, 0, kHeadH, "Net Pay");
    head(h, Sign, 0, kHeadH, "Signature\nor\nTHUMBMARK");
    // Spans CtcNo through CtcPlace (866 - 766 = 100), above their three sub-heads.
    h.text(kX[CtcNo], kHeadY, kX[Witness] - kX[CtcNo], 30, "RESIDENCE CERTIFICATE")
        .center()
        .middle()
        .size(6)
        .wrap(false)
        .frame();
    head(h, CtcNo, 30, kHeadH - 30, "Number");
    head(h, CtcDate, 30, kHeadH - 30, "Date");
    head(h, CtcPlace, 30, kHeadH - 30, "Place of\nIssue");
    head(h, Witness, 0, kHeadH, "Signature\nof\nWitness");
}

void pageHeader(Band &h, const PayrollDocument &d, qreal w)
{
    // 46 + 74 = 120: the title block above kHeadY, then the column heads.
    h.setHeight(kHeadY + kHeadH);
    h.text(0, 0, w, 14, "Time Book And Payroll For Job Order Workers").center().bold().size(11);
    if (!d.plain)
        h.text(w - 220, 0, 220, 12, QStringLiteral("Payroll No. ") + d.number).right().bold();
    h.text(w - 220, 12, 220, 10, pageXofY(QStringLiteral("page %1 of %2"))).right().size(7);
    h.text(0, 22, 58, 12, "For Labor on").size(8);
    h.text(58, 22, 270, 12, d.officeSlot).center().bold().size(8).elide().frame(BottomBorder);
    h.text(58, 34, 270, 9, "(State job or project on which labor was performed)").center().size(6);
    h.text(332, 22, 14, 12, "at").size(8);
    h.text(348, 22, 122, 12, "City Government of Brelos").size(8);
    h.text(472, 22, 118, 12, "Philippines for the period").size(8);
    h.text(592, 22, 200, 12, d.period).bold().size(8).frame(BottomBorder);
    columnHeads(h, d.plain);
}

void cell(Band &b, Column c, const QString &fieldName, Format format = {})
{
    b.text(kX[c], 0, width(c), kRow, field(fieldName, std::move(format)))
        .right()
        .middle()
        .size(6.5)
        .pad(2)
        .frame();
}

void detail(Band &b)
{
    b.setHeight(kRow);
    // rowNumber() numbers the records as the report lays them out.
    b.text(kX[No], 0, width(No), kRow, rowNumber()).center().middle().size(6.5).frame();
    b.text(kX[Name], 0, width(Name), kRow, field(QStringLiteral("fullname")))
        .middle()
        .size(6.5)
        .pad(2)
        .elide()
        .frame();
    // Same split as the heads: the upper half-row holds days 1 to 15 and the lower one days 16 to
    // 31. The fields "as_1" to "as_31" are the keys rowMaps writes.
    for (int day = 1; day <= 31; ++day) {
        const int column = day <= 15 ? day - 1 : day - 16;
        const qreal y = day <= 15 ? 0 : kRow / 2;
        b.text(kX[Roll] + column * kDay, y, kDay, kRow / 2, field(QStringLiteral("as_%1").arg(day)))
            .center()
            .middle()
            .size(6)
            .frame();
    }
    b.text(kX[Roll] + 15 * kDay, 0, kDay, kRow / 2, QString()).frame();
    cell(b, Days, QStringLiteral("num_worked"));
    cell(b, Rate, QStringLiteral("rate_month"), money());
    cell(b, Gross, QStringLiteral("gross_pay"), money());
    cell(b, Absent, QStringLiteral("absents"));
    cell(b, Tardy, QStringLiteral("tardy_deduc"), money());
    cell(b, Sss, QStringLiteral("sss"), money());
    cell(b, Phil, QStringLiteral("medicare"), money());
    cell(b, Pag, QStringLiteral("pag_ibig"), money());
    cell(b, With, QStringLiteral("bir_deduct"), money());
    cell(b, TotalDeduc, QStringLiteral("total_deduc"), money());
    cell(b, Net, QStringLiteral("net_pay"), money());
    b.text(kX[Sign], 0, width(Sign), kRow, QString()).frame();
    for (const auto &[column, name] :
         {std::pair{CtcNo, "ctc_no"}, {CtcDate, "ctc_date"}, {CtcPlace, "ctc_place"}})
        b.text(kX[column], 0, width(column), kRow, field(QLatin1String(name)))
            .center()
            .middle()
            .size(5.5)
            .wrap(false)
            .frame();
    b.text(kX[Witness], 0, width(Witness), kRow, QString()).frame();
}

// The label spans both the Name and Roll columns. withGross adds the gross sum, so a page total
// shows gross and net while the grand total shows net only.
void totals(Band &f, const char *label, Scope scope, bool withGross)
{
    f.setHeight(18);
    f.line(0, 2, kX[End], 2).withPen(0.5, Qt::DashLine);
    f.text(kX[Name], 4, width(Name) + width(Roll), 12, label).bold().size(7);
    if (withGross)
        f.text(kX[Gross], 4, width(Gross), 12,
               sum(QStringLiteral("gross_pay"), scope, sumOfCentavos()))
            .right()
            .bold()
            .size(6.5)
            .pad(2);
    f.text(kX[Net], 4, width(Net), 12, sum(QStringLiteral("net_pay"), scope, sumOfCentavos()))
        .right()
        .bold()
        .size(6.5)
        .pad(2);
}

} // namespace

Format money()
{
    // NULL stays blank; any other value is read as whole centavos.
    return [](const QVariant &v) { return v.isNull() ? QString() : Money::format(v.toLongLong()); };
}

// Money goes in as qint64 centavos, which money() and sumOfCentavos read back.
std::vector<QVariantMap> rowMaps(const QList<PayrollRow> &rows)
{
    std::vector<QVariantMap> maps;
    maps.reserve(rows.size());
    for (const PayrollRow &r : rows) {
        QVariantMap m;
        m.insert(QStringLiteral("fullname"), r.fullname);
        m.insert(QStringLiteral("num_worked"), r.num_worked);
        const qint64 amounts[] = {r.rate_month, r.gross_pay,  r.tardy_deduc, r.sss,    r.medicare,
                                  r.pag_ibig,   r.bir_deduct, r.total_deduc, r.net_pay};
        for (int i = 0; i < 9; ++i)
            m.insert(QLatin1String(kMoneyFields[i]), amounts[i]);
        m.insert(QStringLiteral("absents"), r.absents);
        for (int day = 1; day <= 31; ++day)
            m.insert(QStringLiteral("as_%1").arg(day), r.marks.value(day - 1));
        m.insert(QStringLiteral("ctc_no"), r.ctc_no);
        m.insert(QStringLiteral("ctc_date"), r.ctc_date);
        m.insert(QStringLiteral("ctc_place"), r.ctc_place);
        maps.push_back(std::move(m));
    }
    return maps;
}

// groupEvery with keepTogether and a new page at each group start puts each group of kGroupSize
// rows on its own page, closed by its PAGE TOTAL.
Report build(const PayrollDocument &d)
{
    Report r;
    r.page = PageSetup(Paper::LongBond, Orientation::Landscape).margins(mm(6.35));
    // The plain payroll has no number, so its title has none either.
    r.title = d.plain ? QStringLiteral("Time Book and Payroll")
                      : QStringLiteral("Time Book and Payroll ") + d.number;
    r.font = Font::sans(7);
    const qreal w = r.bandWidth();
    pageHeader(r.pageHeader, d, w);
    detail(r.detail);
    r.groupEvery(kGroupSize);
    r.grouping.keepTogether = true;
    r.grouping.start = Grouping::Start::NewPage;
    totals(r.groupFooter, "PAGE TOTAL", Scope::Group, true);
    totals(r.summary, "GRAND TOTAL", Scope::Report, false);
    payrollFooter(r.pageFooter, d, w);
    return r;
}

ReportLayout layout(const PayrollDocument &d)
{
    return build(d).layout(MapRows(rowMaps(d.rows)));
}

} // namespace PayrollReport
