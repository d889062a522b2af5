// pdf payroll|plain-payroll|dtr|summary|account-list|obligation-request|more-contracts.

#include "admin/PayrollCommandSupport.h"
#include "admin/PayrollCommands.h"
#include "payroll/PayrollCompanionDocuments.h"
#include "payroll/PayrollDocuments.h"
#include "report/ReportOutput.h"

#include <QGuiApplication>
#include <QSaveFile>

namespace PayrollCommands {

using namespace PayrollCommandSupport;

namespace {

// The usage of these documents only; a usage error in any of them prints all five lines.
const char kUsage[] = "usage: talvoro-admin pdf payroll NUMBER [--contract CNTRL] FILE.pdf\n"
                      "       talvoro-admin pdf plain-payroll CNTRL YYYY-MM dbp|nodbp FILE.pdf\n"
                      "       talvoro-admin pdf dtr|summary|account-list NUMBER FILE.pdf\n"
                      "       talvoro-admin pdf obligation-request NUMBER [--honorarium] FILE.pdf\n"
                      "       talvoro-admin pdf more-contracts FILE.pdf\n";

// isPdf accepts exactly these first words, and the same word picks the branch in document.
const QStringList kDocuments = {"payroll",      "plain-payroll",      "dtr",           "summary",
                                "account-list", "obligation-request", "more-contracts"};

// a holds the words between the kind and the file name. more-contracts and plain-payroll take only
// positional words. The other kinds take one payroll NUMBER and allow --contract (payroll only)
// and --honorarium (obligation-request only). Each branch returns the layout that pdf writes.
report::ReportLayout document(TDataCon &con, const QString &kind, QStringList a)
{
    using Companion = PayrollCompanionDocuments::Kind;
    if (kind == QLatin1String("more-contracts")) {
        if (!a.isEmpty())
            throw UsageError{};
        return PayrollCompanionDocuments::moreContracts();
    }
    if (kind == QLatin1String("plain-payroll")) {
        if (a.size() != 3)
            throw UsageError{};
        const QDate m = month(a.at(1));
        const bool isDbp = dbp(a.at(2));
        return PayrollReport::layout(
            PayrollDocuments::plain(con, contractByNumber(con, a.at(0)), m, isDbp));
    }
    // Both options are taken out before the count, so they may stand anywhere. An option given to
    // the wrong kind is a usage error.
    const QString contract = takeOption(a, QStringLiteral("--contract"));
    const bool honorarium = takeFlag(a, QStringLiteral("--honorarium"));
    if (a.size() != 1 || (!contract.isEmpty() && kind != QLatin1String("payroll")) ||
        (honorarium && kind != QLatin1String("obligation-request")))
        throw UsageError{};
    const qint64 id = payrollByNumber(con, a.at(0));
    if (kind == QLatin1String("payroll")) {
        // Without --contract, 0 is passed as the contract id.
        const qint64 contractId = contract.isEmpty() ? 0 : contractByNumber(con, contract);
        return PayrollReport::layout(*PayrollDocuments::payroll(con, id, contractId));
    }
    // Any kind other than dtr, summary and account-list that reaches this point is laid out as
    // obligation-request.
    const Companion which = kind == QLatin1String("dtr")            ? Companion::Dtr
                            : kind == QLatin1String("summary")      ? Companion::Summary
                            : kind == QLatin1String("account-list") ? Companion::AccountList
                                                                    : Companion::ObligationRequest;
    // The honorarium flag can be true here only for obligation-request, because the check above
    // rejects it for the other kinds.
    return PayrollCompanionDocuments::layout(con, which, id, {honorarium});
}

} // namespace

// True only when the first word is one of kDocuments.
bool isPdf(const QStringList &args)
{
    return !args.isEmpty() && kDocuments.contains(args.first());
}

// The kind is the first word and the file name always the last; everything between goes to
// document. The QGuiApplication check comes before the database is opened. QSaveFile replaces path
// only on commit, so a failed write leaves an existing file as it was.
int pdf(const QStringList &args, QTextStream &out, QTextStream &err, const QString &configPath)
{
    // A kind and a file name are the least needed. Example: "more-contracts out.pdf" passes
    // document an empty list.
    if (args.size() < 2) {
        err << kUsage;
        return 2;
    }
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        err << "talvoro-admin pdf: documents need a QGuiApplication (fonts)" << Qt::endl;
        return 1;
    }
    const QString path = args.last();
    try {
        Connection c(configPath);
        const report::ReportLayout layout =
            document(c.con, args.first(), args.mid(1, args.size() - 2));
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || !report::writePdf(layout, &file) || !file.commit())
            throw Failure{QStringLiteral("cannot write %1").arg(path)};
        out << "wrote " << path << " (" << layout.pageCount()
            << (layout.pageCount() == 1 ? " page)" : " pages)") << Qt::endl;
        return 0;
    } catch (const UsageError &) {
        err << kUsage;
        return 2;
    } catch (const Failure &f) {
        err << "talvoro-admin pdf: " << f.message << Qt::endl;
        return 1;
    } catch (const Refusal &r) {
        out << r.message << Qt::endl;
        return 3;
    } catch (const SettingsError &e) {
        err << "talvoro-admin pdf: " << e.message() << Qt::endl;
        return 1;
    } catch (const DbError &e) {
        err << "talvoro-admin pdf: " << e.message().simplified() << Qt::endl;
        return 1;
    }
}

} // namespace PayrollCommands
