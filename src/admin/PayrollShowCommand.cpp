// payroll show NUMBER [--json]: the rows of a payroll as its document prints them.

#include "admin/PayrollCommandSupport.h"
#include "core/CsvWriter.h"
#include "payroll/PayAmounts.h"
#include "payroll/PayrollDocuments.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

namespace PayrollCommandSupport {

namespace {

// The CSV header's column names and the JSON keys. rowFields and totalFields both produce their
// sixteen values in this order.
const char *const kKeys[] = {
    "no",         "dtr_payrollid", "contract_cntrl", "fullname",    "modes", "num_worked",
    "rate_month", "gross_pay",     "absents",        "tardy_deduc", "sss",   "medicare",
    "pag_ibig",   "bir_deduct",    "total_deduc",    "net_pay"};

// no is the 1-based line number the caller counts. Text fields are trimmed, amounts go through
// plain and counts through QString::number.
QStringList rowFields(int no, const PayrollRow &r)
{
    using PayAmounts::plain;
    return {QString::number(no),
            QString::number(r.dtr_payrollid),
            r.contract_cntrl.trimmed(),
            r.fullname.trimmed(),
            QString::number(r.modes),
            QString::number(r.num_worked),
            plain(r.rate_month),
            plain(r.gross_pay),
            QString::number(r.absents),
            plain(r.tardy_deduc),
            plain(r.sss),
            plain(r.medicare),
            plain(r.pag_ibig),
            plain(r.bir_deduct),
            plain(r.total_deduc),
            plain(r.net_pay)};
}

// Sums the eight amount columns and absents over rows. TOTAL fills the first column and the six
// after it stay empty. An empty rows gives TOTAL with zero sums.
QStringList totalFields(const QList<PayrollRow> &rows)
{
    qint64 sums[8] = {};
    qint64 absents = 0;
    for (const PayrollRow &r : rows) {
        const qint64 amounts[] = {r.gross_pay, r.tardy_deduc, r.sss,         r.medicare,
                                  r.pag_ibig,  r.bir_deduct,  r.total_deduc, r.net_pay};
        // sums follows the order of amounts, so sums[0] is gross_pay and sums[7] is net_pay.
        for (int i = 0; i < 8; ++i)
            sums[i] += amounts[i];
        absents += r.absents;
    }
    using PayAmounts::plain;
    return {QStringLiteral("TOTAL"),
            {},
            {},
            {},
            {},
            {},
            {},
            plain(sums[0]),
            QString::number(absents),
            plain(sums[1]),
            plain(sums[2]),
            plain(sums[3]),
            plain(sums[4]),
            plain(sums[5]),
            plain(sums[6]),
            plain(sums[7])};
}

// Pairs each field with the key at the same index in kKeys, so fields may hold at most sixteen
// entries.
QJsonObject object(const QStringList &fields)
{
    QJsonObject o;
    for (int i = 0; i < fields.size(); ++i)
        o.insert(QLatin1String(kKeys[i]), fields.at(i));
    return o;
}

} // namespace

// The CSV output writes the header, then each row quoted through CsvWriter, then the totals line.
// The JSON output adds the payroll header, the sorted distinct contract numbers, the lines and the
// totals.
int show(TDataCon &con, const QString &number, bool json, QTextStream &out)
{
    const qint64 id = payrollByNumber(con, number);
    const auto header = PayrollDocuments::payrollHeader(con, id);
    const QList<PayrollRow> rows = PayrollRows::ofPayroll(con, id);
    if (!json) {
        QStringList keys;
        for (const char *k : kKeys)
            keys.append(QLatin1String(k));
        out << keys.join(QLatin1Char(',')) << '\n';
        int no = 0;
        for (const PayrollRow &r : rows) {
            QStringList fields = rowFields(++no, r);
            for (QString &f : fields)
                f = CsvWriter::quoted(f);
            out << fields.join(QLatin1Char(',')) << '\n';
        }
        // The totals line is joined without passing through CsvWriter::quoted.
        out << totalFields(rows).join(QLatin1Char(',')) << '\n';
        return 0;
    }
    QJsonArray lines, contracts;
    int no = 0;
    QStringList seen;
    for (const PayrollRow &r : rows) {
        lines.append(object(rowFields(++no, r)));
        // seen collects each non-empty contract number once, as stored and untrimmed; it is sorted
        // afterwards for the contracts array.
        if (!r.contract_cntrl.isEmpty() && !seen.contains(r.contract_cntrl))
            seen.append(r.contract_cntrl);
    }
    seen.sort();
    for (const QString &c : seen)
        contracts.append(c);
    QJsonObject totals = object(totalFields(rows));
    // Drops the TOTAL label and the empty columns, so the JSON totals hold only the summed fields.
    for (const char *empty :
         {"no", "dtr_payrollid", "contract_cntrl", "fullname", "modes", "num_worked", "rate_month"})
        totals.remove(QLatin1String(empty));
    QJsonObject o;
    o.insert(QStringLiteral("payroll_contrl"), header->number);
    o.insert(QStringLiteral("payroll_condate"), header->month.toString(Qt::ISODate));
    // fromVariant makes the JSON type follow the type of the variant read from the header.
    o.insert(QStringLiteral("fundingid"), QJsonValue::fromVariant(header->fundingid));
    o.insert(QStringLiteral("officeid"), QJsonValue::fromVariant(header->officeid));
    o.insert(QStringLiteral("payroll_type"), header->payroll_type);
    o.insert(QStringLiteral("status_pay"), header->status_pay);
    o.insert(QStringLiteral("period"), header->period);
    o.insert(QStringLiteral("day_text"), header->dayText);
    o.insert(QStringLiteral("contracts"), contracts);
    o.insert(QStringLiteral("lines"), lines);
    o.insert(QStringLiteral("totals"), totals);
    out << QJsonDocument(o).toJson(QJsonDocument::Indented);
    return 0;
}

} // namespace PayrollCommandSupport
