// The payroll documents as registered documents, for `talvoro-admin pdf payroll`,
// `plain-payroll`, `dtr`, `summary`, `account-list`, `obligation-request` and `more-contracts`.

#include "payroll/PayrollArguments.h"
#include "payroll/PayrollByContract.h"
#include "payroll/PayrollCompanionDocuments.h"
#include "payroll/PayrollDocuments.h"
#include "payroll/PayrollTimeBook.h"
#include "report/DocumentRegistry.h"

namespace {

using namespace report;
using Companion = PayrollCompanionDocuments::Kind;
using namespace PayrollArguments;

// The payroll's number, with "--contract CNTRL" (payroll) or "--honorarium" (obligation
// request) taken out of the words wherever they stand.
struct PayrollWords
{
    QString number;
    QString contract;
    bool honorarium = false;
};

// Takes out the first --contract and the word after it, then every --honorarium, and then requires
// exactly one word to be left. Each of these throws DocumentUsageError: --contract where
// contractOption is false, --contract as the last word, a leftover count other than one, or
// --honorarium where honorariumFlag is false. A second --contract stays among the words and so
// fails the count. For example, ["--contract", "C-7", "P-12"] gives number "P-12" and contract
// "C-7".
PayrollWords payrollWords(QStringList words, bool contractOption, bool honorariumFlag)
{
    PayrollWords w;
    const int at = int(words.indexOf(QStringLiteral("--contract")));
    if (at >= 0) {
        if (!contractOption || at + 1 >= words.size())
            throw DocumentUsageError{};
        w.contract = words.at(at + 1);
        words.remove(at, 2);
    }
    // Repeated --honorarium words are all removed and count as one.
    w.honorarium = words.removeAll(QStringLiteral("--honorarium")) > 0;
    if (words.size() != 1 || (w.honorarium && !honorariumFlag))
        throw DocumentUsageError{};
    w.number = words.first();
    return w;
}

ReportLayout payroll(TDataCon &con, const QStringList &words)
{
    const PayrollWords w = payrollWords(words, true, false);
    const qint64 id = payrollByNumber(con, w.number);
    const qint64 contractId = w.contract.isEmpty() ? 0 : contractByNumber(con, w.contract);
    // Found a moment ago, but it may have been removed since: never print an empty optional.
    const auto document = PayrollDocuments::payroll(con, id, contractId);
    if (!document)
        throw DocumentNotFound{QStringLiteral("no payroll numbered \"%1\"").arg(w.number)};
    return PayrollReport::layout(*document);
}

ReportLayout plainPayroll(TDataCon &con, const QStringList &words)
{
    // Reads words 0 to 2 directly and relies on the three-word count that this document's
    // registered check requires.
    const QDate m = month(words.at(1));
    const bool isDbp = dbp(words.at(2));
    return PayrollReport::layout(
        PayrollDocuments::plain(con, contractByNumber(con, words.at(0)), m, isDbp));
}

// Builds one layout function per companion kind. The captured kind decides which document is
// drawn, and --honorarium is accepted only for the obligation request.
std::function<ReportLayout(TDataCon &, const QStringList &)> companion(Companion kind)
{
    return [kind](TDataCon &con, const QStringList &words) {
        const PayrollWords w = payrollWords(words, false, kind == Companion::ObligationRequest);
        return PayrollCompanionDocuments::layout(con, kind, payrollByNumber(con, w.number),
                                                 {w.honorarium});
    };
}

// minWords is 1 for any document that takes words and 0 for one that takes none. maxWords matches
// the words each usage line shows between the document name and FILE.pdf: payroll has NUMBER,
// --contract and CNTRL, so 3.
void addPayrollDocument(const char *name, const char *description, const char *usage, int maxWords,
                        std::function<ReportLayout(TDataCon &, const QStringList &)> layout,
                        std::function<void(const QStringList &)> check = {})
{
    DocumentRegistry::add({
        .name = QString::fromLatin1(name),
        .description = QString::fromLatin1(description),
        .usage = QString::fromLatin1(usage),
        .minWords = maxWords == 0 ? 0 : 1,
        .maxWords = maxWords,
        .check = std::move(check),
        .layout = std::move(layout),
        .samples = {},
    });
}

// Each check lambda runs the same word parsing as its layout and throws away the result, so bad
// words are rejected with DocumentUsageError without touching the database.
const DocumentRegistrar registrar([] {
    addPayrollDocument("payroll", "a time book payroll by its number, or one contract's part of it",
                       "talvoro-admin pdf payroll NUMBER [--contract CNTRL] FILE.pdf", 3, payroll,
                       [](const QStringList &words) { payrollWords(words, true, false); });
    addPayrollDocument("plain-payroll",
                       "the plain payroll of a contract for a month, with or without DBP",
                       "talvoro-admin pdf plain-payroll CNTRL YYYY-MM dbp|nodbp FILE.pdf", 3,
                       plainPayroll, [](const QStringList &words) {
                           if (words.size() != 3)
                               throw DocumentUsageError{};
                           month(words.at(1));
                           dbp(words.at(2));
                       });
    // Shared by dtr, summary and account-list: one number and no options.
    const auto oneNumber = [](const QStringList &words) { payrollWords(words, false, false); };
    addPayrollDocument("dtr", "the daily time records of a payroll's members",
                       "talvoro-admin pdf dtr NUMBER FILE.pdf", 1, companion(Companion::Dtr),
                       oneNumber);
    addPayrollDocument("summary", "the summary of a payroll",
                       "talvoro-admin pdf summary NUMBER FILE.pdf", 1,
                       companion(Companion::Summary), oneNumber);
    addPayrollDocument("account-list", "the bank account numbers of a payroll's members",
                       "talvoro-admin pdf account-list NUMBER FILE.pdf", 1,
                       companion(Companion::AccountList), oneNumber);
    addPayrollDocument("obligation-request",
                       "the obligation request of a payroll (salaries or honorarium)",
                       "talvoro-admin pdf obligation-request NUMBER [--honorarium] FILE.pdf", 2,
                       companion(Companion::ObligationRequest),
                       [](const QStringList &words) { payrollWords(words, false, true); });
    // Takes no words, and the connection is ignored.
    addPayrollDocument(
        "more-contracts", "the one-page \"MORE CONTRACTS\" sheet",
        "talvoro-admin pdf more-contracts FILE.pdf", 0,
        [](TDataCon &, const QStringList &) { return PayrollCompanionDocuments::moreContracts(); });
});

} // namespace
