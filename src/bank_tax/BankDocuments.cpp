// The bank payroll report and the treasury list as registered documents, for
// `talvoro-admin pdf dbp-report` and `talvoro-admin pdf treasury`.

#include "bank_tax/BankBatches.h"
#include "bank_tax/BankReports.h"
#include "report/DocumentRegistry.h"

namespace {

using namespace report;

// The first word is the batch number. A batchId of 0 throws DocumentNotFound, so both documents
// fail with the same message before any report is read.
QString existingBatch(TDataCon &con, const QStringList &words)
{
    const QString &batch = words.first();
    if (BankBatches(con).batchId(batch) == 0)
        throw DocumentNotFound{QStringLiteral("no batch numbered \"%1\"").arg(batch)};
    return batch;
}

// The batch is checked first, then its report document is read and laid out.
ReportLayout dbpReport(TDataCon &con, const QStringList &words)
{
    return BankReports::dbpLayout(BankReports::dbpDocument(con, existingBatch(con, words)));
}

ReportLayout treasury(TDataCon &con, const QStringList &words)
{
    return BankReports::treasuryLayout(
        BankReports::treasuryDocument(con, existingBatch(con, words)));
}

// Runs while this file's static objects are initialized and adds both documents. Each takes
// exactly one word, the batch number, through minWords and maxWords of 1.
const DocumentRegistrar registrar([] {
    DocumentRegistry::add({
        .name = QStringLiteral("dbp-report"),
        .description = QStringLiteral("the bank's payroll report of a bank payroll batch"),
        .usage = QStringLiteral("talvoro-admin pdf dbp-report BATCH FILE.pdf"),
        .minWords = 1,
        .maxWords = 1,
        .check = {},
        .layout = dbpReport,
        .samples = {},
    });
    DocumentRegistry::add({
        .name = QStringLiteral("treasury"),
        .description = QStringLiteral("the treasury's list of a batch's workers paid without DBP"),
        .usage = QStringLiteral("talvoro-admin pdf treasury BATCH FILE.pdf"),
        .minWords = 1,
        .maxWords = 1,
        .check = {},
        .layout = treasury,
        .samples = {},
    });
});

} // namespace
