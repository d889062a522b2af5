// Screens and documents of bank batches, the tax register and account matching, registered
// when the program loads.

#include "bank_tax/BankReports.h"
#include "bank_tax/TBIR_ListForms.h"
#include "bank_tax/TBIR_UpdateForms.h"
#include "bank_tax/TDBP_BatchlistForms.h"
#include "bank_tax/TDBP_BatchopForms.h"
#include "bank_tax/TDBP_EmployerForms.h"
#include "bank_tax/TDBP_ExportForms.h"
#include "bank_tax/TDBP_PayrollFrames.h"
#include "bank_tax/TDBP_TempAccountForms.h"
#include "bank_tax/TJO_BirlistFrames.h"
#include "db/DataCon.h"
#include "report/DocumentRegistry.h"
#include "report/ReportOutput.h"
#include "ui/ScreenRegistry.h"

#include <QSqlQuery>

namespace {

// The demo's first batch of the year, if any.
QString sampleBatch()
{
    // Takes the first batch by id that has at least one payroll, or an empty string when none
    // does. The two documents below are previewed for it.
    QSqlQuery q = DataCon->exec(QStringLiteral(
        "SELECT dbp_bathcont FROM dbp_bath INNER JOIN dbp_bathlist ON dbp_bath.dbp_bathid = "
        "dbp_bathlist.dbp_bathid ORDER BY dbp_bath.dbp_bathid LIMIT 1"));
    return q.next() ? q.value(0).toString() : QString();
}

// Each factory builds a new widget bound to the global DataCon every time its screen is opened,
// and the name it is stored under is the one the screen is looked up by. Dialog arguments are read
// only where shown.
void registerBankScreens()
{
    ScreenRegistry::addFrame(QStringLiteral("TDBP_PayrollFrames"),
                             [] { return new TDBP_PayrollFrames(*DataCon); });
    ScreenRegistry::addFrame(QStringLiteral("TJO_BirlistFrames"),
                             [] { return new TJO_BirlistFrames(*DataCon); });
    ScreenRegistry::addDialog(QStringLiteral("TBIR_ListForms"),
                              [](const QVariantMap &) { return new TBIR_ListForms(*DataCon); });
    // The whole argument map is handed over; BirListPanel::openRecord supplies fullname, ids and
    // tin_no.
    ScreenRegistry::addDialog(QStringLiteral("TBIR_UpdateForms"), [](const QVariantMap &args) {
        return new TBIR_UpdateForms(*DataCon, args);
    });
    ScreenRegistry::addDialog(QStringLiteral("TDBP_TempAccountForms"), [](const QVariantMap &) {
        return new TDBP_TempAccountForms(*DataCon);
    });
    ScreenRegistry::addDialog(QStringLiteral("TDBP_EmployerForms"),
                              [](const QVariantMap &) { return new TDBP_EmployerForms(*DataCon); });
    // This dialog is the only one here built without the connection.
    ScreenRegistry::addDialog(QStringLiteral("TDBP_BatchopForms"),
                              [](const QVariantMap &) { return new TDBP_BatchopForms; });
    // value: the month (first day) whose batches are offered.
    ScreenRegistry::addDialog(QStringLiteral("TDBP_BatchlistForms"), [](const QVariantMap &args) {
        return new TDBP_BatchlistForms(*DataCon, args.value(QStringLiteral("value")).toDate());
    });
    // files: the output path; dbp_cont: the batch number.
    ScreenRegistry::addDialog(QStringLiteral("TDBP_ExportForms"), [](const QVariantMap &args) {
        // files and dbp_cont are read as strings, and the last constructor argument is passed
        // empty.
        return new TDBP_ExportForms(*DataCon, args.value(QStringLiteral("files")).toString(),
                                    args.value(QStringLiteral("dbp_cont")).toString(), {});
    });
    ScreenRegistry::addDocument(QStringLiteral("DBP_PayrollReport"), [] {
        // Both documents are previewed with the sample batch, limited to their first page.
        return report::DocumentRegistry::firstPages(
            BankReports::dbpLayout(BankReports::dbpDocument(*DataCon, sampleBatch())), 1);
    });
    ScreenRegistry::addDocument(QStringLiteral("NoDBP_PayrollReport"), [] {
        return report::DocumentRegistry::firstPages(
            BankReports::treasuryLayout(BankReports::treasuryDocument(*DataCon, sampleBatch())), 1);
    });
}

// A static registrar, so the screens are registered when the program loads.
const ScreenRegistrar registrar(registerBankScreens);

} // namespace
