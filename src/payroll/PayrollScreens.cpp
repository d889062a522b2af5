// Screens and documents of payroll, registered when the program loads.

#include "db/DataCon.h"
#include "payroll/PayrollCompanionDocuments.h"
#include "payroll/PayrollDocuments.h"
#include "payroll/TJO_payrolltimebooks.h"
#include "report/ReportOutput.h"
#include "ui/ScreenRegistry.h"

#include <QSqlQuery>

namespace {

QList<QImage> firstPages(const report::ReportLayout &layout, int count)
{
    QList<QImage> pages;
    for (int page = 0; page < qMin(count, layout.pageCount()); ++page)
        pages.append(report::pageImage(layout, page, 80));
    return pages;
}

// The payroll with the most members, for the document samples.
qint64 largestPayroll()
{
    QSqlQuery q = DataCon->exec(QStringLiteral(
        "SELECT payroll_listids FROM payroll_listemp GROUP BY payroll_listids ORDER BY count(*) "
        "DESC, payroll_listids LIMIT 1"));
    return q.next() ? q.value(0).toLongLong() : 0;
}

QList<QImage> companion(PayrollCompanionDocuments::Kind kind)
{
    const qint64 id = largestPayroll();
    if (id == 0)
        return {};
    return firstPages(PayrollCompanionDocuments::layout(*DataCon, kind, id), 2);
}

void registerPayrollScreens()
{
    ScreenRegistry::addFrame(QStringLiteral("TJO_payrolltimebooks"),
                             [] { return new TJO_payrolltimebooks(*DataCon); });

    using Kind = PayrollCompanionDocuments::Kind;
    ScreenRegistry::addDocument(QStringLiteral("PayrollReport"), [] {
        const auto document = PayrollDocuments::payroll(*DataCon, largestPayroll());
        return document ? firstPages(PayrollReport::layout(*document), 2) : QList<QImage>();
    });
    ScreenRegistry::addDocument(QStringLiteral("DTR_Reports"), [] { return companion(Kind::Dtr); });
    ScreenRegistry::addDocument(QStringLiteral("Summary_PayrollReport"),
                                [] { return companion(Kind::Summary); });
    ScreenRegistry::addDocument(QStringLiteral("ObligationRequest"),
                                [] { return companion(Kind::ObligationRequest); });
    ScreenRegistry::addDocument(QStringLiteral("Payroll_accountlistReport"),
                                [] { return companion(Kind::AccountList); });
    ScreenRegistry::addDocument(QStringLiteral("MoreContReport"), [] {
        return firstPages(PayrollCompanionDocuments::moreContracts(), 1);
    });
}

const ScreenRegistrar screens(registerPayrollScreens);

} // namespace
