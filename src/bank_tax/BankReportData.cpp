// Reading what the two bank reports print.

#include "bank_tax/BankReports.h"

#include "bank_tax/BankBatches.h"
#include "db/DataCon.h"
#include "db/QueryCatalogue.h"
#include "db/SqlText.h"

#include <QLocale>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cmath>

namespace {

// Copies each column of each row into a map keyed by field name, and adds each row's net_pay to
// totalCentavos. The total is only ever added to, so the caller must start it at zero. For
// example, 1234.56 read as a double becomes llround(123455.99…) = 123456 centavos.
std::vector<QVariantMap> rowsOf(QSqlQuery &q, qint64 &totalCentavos)
{
    std::vector<QVariantMap> rows;
    while (q.next()) {
        QVariantMap row;
        const QSqlRecord rec = q.record();
        for (int i = 0; i < rec.count(); ++i)
            row.insert(rec.fieldName(i), q.value(i));
        // Each amount is already whole centavos; summing centavos keeps the total exact.
        totalCentavos += std::llround(q.value(QStringLiteral("net_pay")).toDouble() * 100);
        rows.push_back(row);
    }
    return rows;
}

} // namespace

namespace BankReports {

DbpReportDocument dbpDocument(TDataCon &con, const QString &batch)
{
    DbpReportDocument d;
    d.batch = batch;
    QSqlQuery rows = con.exec(con.catalogue().query(QStringLiteral("QueryDBP_PayrollReport")).sql(),
                              {{QStringLiteral("value"), SqlText::likeLiteral(batch)}});
    d.rows = rowsOf(rows, d.totalCentavos);
    // The office charge is taken from the last row only. When rows span several offices, the
    // charge head and showMayor follow the last worker in name order. With no rows, -1 is bound in
    // place of null.
    const QVariant officeOf =
        d.rows.empty() ? QVariant() : d.rows.back().value(QStringLiteral("office_of"));
    // Employer, the three signatories and the charge's head in one round trip.
    QSqlQuery q = con.exec(
        QStringLiteral(
            "SELECT (SELECT upper(employer_name) FROM dbp_account ORDER BY dbp_accountid LIMIT "
            "1), (SELECT employer_num FROM dbp_account ORDER BY dbp_accountid LIMIT 1), "
            "s7.fullname, "
            "s7.positions, s5.fullname, s5.positions, s9.fullname, oc.fullname, oc.designation "
            "FROM (SELECT 1) one LEFT JOIN (SELECT UPPER(fullname) as fullname,positions FROM "
            "signatories WHERE signatoriesid = 7) s7 ON true LEFT JOIN (SELECT UPPER(fullname) as "
            "fullname,positions FROM signatories WHERE signatoriesid = 5) s5 ON true LEFT JOIN "
            "(SELECT UPPER(fullname) as fullname FROM signatories WHERE signatoriesid = 9) s9 ON "
            "true LEFT JOIN (Select fullname,designation from office_charge where office_of = "
            ":office_of) oc ON true"),
        {{QStringLiteral("office_of"), officeOf.isNull() ? QVariant(-1) : officeOf}});
    // Joining every subquery to (SELECT 1) with ON true always yields exactly one row. A missing
    // signatory, account or office comes back as null and becomes an empty string.
    if (q.next()) {
        d.employerName = q.value(0).toString();
        d.employerNum = q.value(1).toString();
        d.treasurer = {q.value(2).toString(), q.value(3).toString(), QString()};
        d.accountant = {q.value(4).toString(), q.value(5).toString(), QString()};
        d.mayor = q.value(6).toString();
        d.chargeHead = {q.value(7).toString(), q.value(8).toString(), QString()};
    }
    // With no rows officeOf is null, toInt gives 0, and the mayor's block is shown.
    d.showMayor = officeOf.toInt() != 1;
    return d;
}

TreasuryDocument treasuryDocument(TDataCon &con, const QString &batch)
{
    TreasuryDocument d;
    d.batch = batch;
    QSqlQuery rows =
        con.exec(con.catalogue().query(QStringLiteral("QueryNoDBP_PayrollReport")).sql(),
                 {{QStringLiteral("value"), SqlText::likeLiteral(batch)}});
    d.rows = rowsOf(rows, d.totalCentavos);
    // The month name comes from an English locale, so it does not depend on the station's
    // language. When batchMonth returns an invalid date, the title ends with "FOR " and nothing
    // after it.
    const QDate month = BankBatches(con).batchMonth(batch);
    d.title =
        QStringLiteral("PAYROLL REPORT FOR ") +
        (month.isValid() ? QLocale(QLocale::English).standaloneMonthName(month.month()).toUpper()
                         : QString());
    return d;
}

} // namespace BankReports
