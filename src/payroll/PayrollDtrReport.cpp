// The daily time records of a payroll's members, two to a sheet; the list of bank account
// numbers; the "MORE CONTRACTS" placeholder; and the choice among the companion documents.

#include "db/DataCon.h"
#include "payroll/PayrollCompanionDocuments.h"
#include "payroll/PayrollSql.h"

#include <QSqlQuery>
#include <QSqlRecord>

using namespace report;
using PayrollSql::join;
using PayrollSql::values;

namespace PayrollCompanionDocuments {

namespace {

// A row of crosses printed under each record's days; it is clipped to the band width.
constexpr char kCrosses[] = "x - x - x - x - x - x - x - x - x - x - x - x - x - x - x - x - x - "
                            "x - x - x - x - x - x - x";

// Copies every result row into a map keyed by column name, so the report's field() lookups see the
// SQL aliases.
std::vector<QVariantMap> readRows(QSqlQuery &q)
{
    std::vector<QVariantMap> rows;
    const QSqlRecord record = q.record();
    while (q.next()) {
        QVariantMap row;
        for (int i = 0; i < record.count(); ++i)
            row.insert(record.fieldName(i), q.value(i));
        rows.push_back(std::move(row));
    }
    return rows;
}

// One row per day of each member's period, the member's own data repeated on each.
std::vector<QVariantMap> dtrRows(TDataCon &con, qint64 id)
{
    // Ordering by name, then record id, then day keeps each record's days together, which the
    // grouping on dtr_payrollid needs. The head is taken from actual_officeid when it is set, else
    // from the worker's office. On non-working days (final_workdays 0), display_sch goes into
    // date_startsfinal, the column that the detail band spreads across four cells. A record
    // without dtr_final rows still gives one row, with a null day and final_workdays 0.
    QSqlQuery q = con.exec(
        QStringLiteral(
            "SELECT dtr_payroll.dtr_payrollid, upper(concat(employee_fname,' ',case when "
            "employee_mname <> '' then concat(left(employee_mname,1),'. ') else '' "
            "end,employee_lname,' ',employee_ext)) AS fullname, num_worked, to_char(date_pay, "
            "'fmMonth') AS months, upper(concat(head.head_fname,' ',case when head.head_mname <> "
            "'' then concat(left(head.head_mname,1),'. ') else '' end,head.head_lname,' ',"
            "head.head_ext)) AS sig_name, head.head_postion AS sig_pos, head.head_designation AS "
            "sig_des, dayss, case when final_workdays::int = 0 then display_sch else "
            "to_char(date_startsfinal, 'hh:mi AM') end as date_startsfinal, "
            "to_char(date_endfinal, 'hh:mi AM') AS date_endfinal, to_char(date_start1final, "
            "'hh:mi AM') AS date_start1final, to_char(date_end1final, 'hh:mi AM') AS "
            "date_end1final, coalesce(final_workdays::int, 0) AS final_workdays FROM "
            "payroll_listemp INNER JOIN dtr_payroll ON payroll_listemp.dtr_payrollid = "
            "dtr_payroll.dtr_payrollid INNER JOIN jo_emplyee ON dtr_payroll.jo_employeeid = "
            "jo_emplyee.jo_employeeid LEFT JOIN office AS head ON head.officeid = "
            "coalesce(jo_emplyee.actual_officeid, jo_emplyee.officeid) LEFT JOIN dtr_final ON "
            "dtr_final.dtr_data = dtr_payroll.dtr_payrollid AND dtr_final.jo_employeeid = "
            "dtr_payroll.jo_employeeid WHERE payroll_listemp.payroll_listids = :value ORDER BY "
            "employee_lname, employee_fname, dtr_payroll.dtr_payrollid, dayss"),
        values({{"value", id}}));
    return readRows(q);
}

void dtrHeader(Band &h, qreal w)
{
    // The header stacks the title, the name, the month, the office-hours lines and the two-row
    // column heads, which start at 100 and fill the band's 150.
    h.setHeight(150);
    h.text(0, 0, w, 14, "DAILY TIME RECORD").center().bold().size(11);
    h.text(0, 14, w, 10, "---o0o---").center();
    // The name, month and num_worked are read from the group's rows, each of which repeats the
    // member's data.
    h.text(0, 30, w, 12, field(QStringLiteral("fullname"))).center().bold().frame(BottomBorder);
    h.text(0, 42, w, 10, "(Name)").center().size(7);
    h.text(0, 56, w, 12, computed([](const Context &c) {
               return QStringLiteral("For the month of ") +
                      c.value(QStringLiteral("months")).toString();
           }))
        .center();
    h.text(0, 74, w - 60, 10, "Official hours for arrival    Regular days").size(7.5);
    // num_worked is printed at the right of the "Regular days" line; the Saturdays line has no
    // value.
    h.text(w - 60, 74, 60, 10, field(QStringLiteral("num_worked"))).size(7.5);
    h.text(0, 84, w - 60, 10, "and departure               Saturdays").size(7.5);
    // Day and SHIFT take the first 70 units and the rest splits into four equal time columns: a w
    // of 270 gives col 50.
    const qreal col = (w - 70) / 4;
    h.text(0, 100, 30, 50, "Day").center().middle().size(7).frame();
    h.text(30, 100, 40, 50, "SHIFT").center().middle().size(7).frame();
    h.text(70, 100, 2 * col, 20, "First time zone").center().middle().size(7).frame();
    h.text(70 + 2 * col, 100, 2 * col, 20, "Second time zone").center().middle().size(7).frame();
    const char *heads[] = {"Arrival", "Departure", "Arrival", "Departure"};
    for (int i = 0; i < 4; ++i)
        h.text(70 + i * col, 120, col, 30, heads[i]).center().middle().size(7).frame();
}

void dtrDetail(Band &d, qreal w)
{
    d.setHeight(12);
    // working and resting are exact opposites, so each day shows either the four times or the
    // single merged cell, never both.
    const Predicate working = [](const Context &c) {
        return c.value(QStringLiteral("final_workdays")).toInt() != 0;
    };
    const Predicate resting = [working](const Context &c) { return !working(c); };
    d.text(0, 0, 30, 12, field(QStringLiteral("dayss"))).center().size(7).frame();
    // The SHIFT cell is drawn as an empty framed box.
    d.text(30, 0, 40, 12, QString()).frame();
    const qreal col = (w - 70) / 4;
    const char *fields[] = {"date_startsfinal", "date_endfinal", "date_start1final",
                            "date_end1final"};
    for (int i = 0; i < 4; ++i)
        d.text(70 + i * col, 0, col, 12, field(QLatin1String(fields[i])))
            .center()
            .size(7)
            .frame()
            .visibleWhen(working);
    // A day off or a holiday: the schedule's text across the four cells, without inner rulings.
    d.text(70, 0, 4 * col, 12, field(QStringLiteral("date_startsfinal")))
        .center()
        .size(7)
        .frame()
        .visibleWhen(resting);
}

void dtrFooter(Band &f, qreal w)
{
    f.setHeight(120);
    // clip keeps the long crosses string from running past the band width.
    f.text(0, 2, w, 10, kCrosses).center().size(6).clip();
    f.text(0, 18, w, 30,
           "I certify on my honor that the above is a true and correct report of the\nhours of "
           "work performed record of which was made daily at the time\nof arrival and departure "
           "from office.")
        .size(7);
    f.text(0, 56, w, 10, "VERIFIED as to the prescribed office hours:").size(7);
    // The signature lines read the group's rows, so each record shows the head of its own worker's
    // office.
    f.text(0, 78, w, 12, field(QStringLiteral("sig_name"))).center().bold().size(8);
    f.text(0, 90, w, 10, field(QStringLiteral("sig_pos"))).center().size(7);
    f.text(0, 100, w, 10, field(QStringLiteral("sig_des"))).center().size(7);
}

} // namespace

ReportLayout dtr(TDataCon &con, qint64 payroll_listids)
{
    Report r;
    r.page = PageSetup(Paper::Letter, Orientation::Portrait).margins(mm(10));
    r.title = QStringLiteral("Daily Time Records");
    r.font = Font::sans(8);
    // Two columns, with each group starting a new column, put two records on a sheet.
    r.columns = {2, 24};
    const qreal w = r.bandWidth();
    r.groupBy(QStringLiteral("dtr_payrollid"));
    r.grouping.start = Grouping::Start::NewColumn;
    dtrHeader(r.groupHeader, w);
    // The group header and footer frame each record, and the detail draws one line per day between
    // them.
    dtrDetail(r.detail, w);
    dtrFooter(r.groupFooter, w);
    // "SYSTEM COPY" over each of the two records of a sheet.
    const qreal shift = r.page.pageSize().width() / 4;
    // Each mark moves a quarter of the page width, so on a page 600 wide one goes 150 left and the
    // other 150 right.
    r.watermark(QStringLiteral("SYSTEM COPY"), -45, 0.15, 40).rect.translate(-shift, 0);
    r.watermark(QStringLiteral("SYSTEM COPY"), -45, 0.15, 40).rect.translate(shift, 0);
    return r.layout(MapRows(dtrRows(con, payroll_listids)));
}

ReportLayout accountList(TDataCon &con, qint64 payroll_listids)
{
    // Members are read through payroll_listemp's own jo_employeeid and ordered by name, with the
    // list row id breaking ties; kRowName gives the printed name.
    QSqlQuery q = con.exec(
        join({"SELECT ", PayrollSql::kRowName,
              " AS fullname, account_number FROM payroll_listemp INNER JOIN jo_emplyee ON "
              "payroll_listemp.jo_employeeid = jo_emplyee.jo_employeeid WHERE "
              "payroll_listemp.payroll_listids = :value ORDER BY employee_lname, employee_fname, "
              "payroll_listemp.payroll_listempid"}),
        values({{"value", payroll_listids}}));
    // Columns are the number at 40 wide and the name at 300 (elided when too long), with the
    // account number taking the rest of w.
    Report r;
    r.page = PageSetup(Paper::Letter, Orientation::Portrait).margins(mm(12));
    r.title = QStringLiteral("List of DBP Account Number");
    r.font = Font::sans(9);
    const qreal w = r.bandWidth();
    r.pageHeader.setHeight(40);
    r.pageHeader.text(0, 0, w, 16, "List of DBP Account Number").center().bold().size(12);
    r.pageHeader.text(0, 24, 40, 14, "No.").center().bold().frame();
    r.pageHeader.text(40, 24, 300, 14, "Fullname").center().bold().frame();
    r.pageHeader.text(340, 24, w - 340, 14, "Account Number").center().bold().frame();
    r.detail.setHeight(14);
    r.detail.text(0, 0, 40, 14, rowNumber()).center().frame();
    r.detail.text(40, 0, 300, 14, field(QStringLiteral("fullname"))).pad(3).elide().frame();
    r.detail.text(340, 0, w - 340, 14, field(QStringLiteral("account_number"))).pad(3).frame();
    return r.layout(MapRows(readRows(q)));
}

ReportLayout moreContracts()
{
    Report r;
    r.page = PageSetup(Paper::A4, Orientation::Portrait).margins(mm(12));
    r.title = QStringLiteral("More Contracts");
    r.titleBand.setHeight(260);
    r.titleBand.text(0, 200, r.bandWidth(), 40, "MORE CONTRACTS").center().bold().size(28);
    // Laid out over no rows, the layout consists of the title band, with MORE CONTRACTS placed 200
    // down.
    return r.layout(MapRows(std::vector<QVariantMap>{}));
}

ReportLayout layout(TDataCon &con, Kind kind, qint64 payroll_listids, const Options &options)
{
    // The summary and the obligation request both read support first; support runs its own queries
    // for the payroll.
    switch (kind) {
    case Kind::Dtr:
        return dtr(con, payroll_listids);
    case Kind::Summary:
        return summary(support(con, payroll_listids));
    case Kind::ObligationRequest:
        return obligationRequest(support(con, payroll_listids), options.honorarium);
    case Kind::AccountList:
        // AccountList leaves the switch, so the account list is also what any other Kind value
        // gets.
        break;
    }
    return accountList(con, payroll_listids);
}

} // namespace PayrollCompanionDocuments
