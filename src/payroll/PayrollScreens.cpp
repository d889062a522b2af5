// Screens and documents of payroll, registered when the program loads.

#include "db/DataCon.h"
#include "payroll/PayrollCompanionDocuments.h"
#include "payroll/PayrollDocuments.h"
#include "payroll/TApproved_payrollFrames.h"
#include "payroll/TApprovedpay_Forms.h"
#include "payroll/TFinalEditPay_Forms.h"
#include "payroll/TJO_PayrollContractFrames.h"
#include "payroll/TJO_payrolltimebooks.h"
#include "payroll/TPayment_EmployeeForms.h"
#include "payroll/Tpayroll_updateForms.h"
#include "payroll/Tpayroll_updateFrames.h"
#include "report/DocumentRegistry.h"
#include "report/ReportOutput.h"
#include "ui/ScreenRegistry.h"

#include <QSqlQuery>

namespace {

using report::DocumentRegistry::firstPages;

// The payroll with the most members, for the document samples.
qint64 largestPayroll()
{
    // Groups member rows by payroll and keeps the one with the most members. Ties go to the lowest
    // payroll_listids, so the same payroll is sampled every time.
    QSqlQuery q = DataCon->exec(QStringLiteral(
        "SELECT payroll_listids FROM payroll_listemp GROUP BY payroll_listids ORDER BY count(*) "
        "DESC, payroll_listids LIMIT 1"));
    // When no payroll has members there is no row, and 0 stands for "nothing to sample".
    return q.next() ? q.value(0).toLongLong() : 0;
}

// Gives the first two pages of one companion document for the largest payroll. It returns an empty
// list when no payroll has members, so the layout is never built for id 0.
QList<QImage> companion(PayrollCompanionDocuments::Kind kind)
{
    const qint64 id = largestPayroll();
    if (id == 0)
        return {};
    return firstPages(PayrollCompanionDocuments::layout(*DataCon, kind, id), 2);
}

// Each registration pairs a screen name with a factory lambda. DataCon is dereferenced only when a
// screen is created, not when it is registered.
void registerPayrollScreens()
{
    ScreenRegistry::addFrame(QStringLiteral("TJO_payrolltimebooks"),
                             [] { return new TJO_payrolltimebooks(*DataCon); });
    ScreenRegistry::addFrame(QStringLiteral("TJO_PayrollContractFrames"),
                             [] { return new TJO_PayrollContractFrames(*DataCon); });
    ScreenRegistry::addFrame(QStringLiteral("TApproved_payrollFrames"),
                             [] { return new TApproved_payrollFrames(*DataCon); });
    ScreenRegistry::addFrame(QStringLiteral("Tpayroll_updateFrames"),
                             [] { return new Tpayroll_updateFrames(*DataCon); });
    // payroll_listids, payroll_contrl, payee, amounts: from the approval list.
    ScreenRegistry::addDialog(QStringLiteral("TApprovedpay_Forms"), [](const QVariantMap &args) {
        // The whole argument map is passed through, and the dialog reads its own keys from it.
        return new TApprovedpay_Forms(*DataCon, args);
    });
    // dtr_payrollid: from the correction list.
    ScreenRegistry::addDialog(QStringLiteral("Tpayroll_updateForms"), [](const QVariantMap &args) {
        // A missing dtr_payrollid key converts to 0.
        return new Tpayroll_updateForms(*DataCon,
                                        args.value(QStringLiteral("dtr_payrollid")).toLongLong());
    });
    ScreenRegistry::addDialog(QStringLiteral("TPayment_EmployeeForms"), [](const QVariantMap &) {
        return new TPayment_EmployeeForms(*DataCon);
    });
    ScreenRegistry::addDialog(QStringLiteral("TFinalEditPay_Forms"),
                              [](const QVariantMap &) { return new TFinalEditPay_Forms; });

    using Kind = PayrollCompanionDocuments::Kind;
    // Unlike companion(), this does not test for id 0. It relies on payroll() yielding nothing for
    // it, and then gives an empty list.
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
    // This sample needs no payroll, and only its first page is kept.
    ScreenRegistry::addDocument(QStringLiteral("MoreContReport"), [] {
        return firstPages(PayrollCompanionDocuments::moreContracts(), 1);
    });
}

// This is a namespace-scope object, so registerPayrollScreens is handed to ScreenRegistrar during
// static initialisation.
const ScreenRegistrar screens(registerPayrollScreens);

} // namespace
