/*
 * Dispatches the payroll subcommands to the payroll services and turns their outcomes into exit
 * statuses. payroll opens one Connection and run picks the action by its first word. Each action
 * either prints one result line and returns 0, or throws. UsageError prints the usage (2), Refusal
 * prints its message on standard output (3), and Failure, SettingsError and DbError print a
 * one-line error (1). Options are taken out of the word list before the positional words are
 * counted, so they may stand anywhere after the action.
 */
#include "admin/PayrollCommands.h"
#include "db/QueryCatalogue.h"

#include "admin/PayrollCommandSupport.h"
#include "payroll/PayRecordCorrection.h"
#include "payroll/PayrollApproval.h"
#include "payroll/PayrollByContract.h"
#include "payroll/PayrollRows.h"
#include "payroll/PayrollTimeBook.h"

#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>

namespace PayrollCommands {

using namespace PayrollCommandSupport;

namespace {

const char kUsage[] =
    "usage: talvoro-admin payroll show NUMBER [--json]\n"
    "       talvoro-admin payroll create CHARGE YYYY-MM dbp|nodbp\n"
    "       talvoro-admin payroll add NUMBER CNTRL --charge ID --month YYYY-MM --type dbp|nodbp\n"
    "       talvoro-admin payroll remove NUMBER REC\n"
    "       talvoro-admin payroll release CNTRL YYYY-MM dbp|nodbp\n"
    "       talvoro-admin payroll approve NUMBER\n"
    "       talvoro-admin payroll correct REC [--pag-ibig A] [--sss A] [--philhealth A] "
    "[--withholding A] [--update]\n"
    "       talvoro-admin payroll unlock REC\n"
    "REC is a dtr_payrollid\n";

// The refusal each action throws where the screen would do nothing; it prints on standard output
// with status 3.
const QString kNothing = QStringLiteral("nothing to do");

// a holds the words after create and must be exactly CHARGE, month and type. book.findCharge is
// tried first. When it fails and the word is an integer, the word is tried directly as a
// fundingid, so both forms can name a charge.
int create(TDataCon &con, const QStringList &a, QTextStream &out)
{
    if (a.size() != 3)
        throw UsageError{};
    PayrollTimeBook book(con);
    bool isKey = false;
    const qint64 asKey = a.at(0).toLongLong(&isKey);
    PayrollTimeBook::Charge charge = book.findCharge(a.at(0));
    // Example: for "17", a failed findCharge falls back to funding_charges row 17 and takes its
    // officeid. For a word that is not a number nothing more is tried, and the Failure below
    // follows.
    if (!charge.found && isKey) {
        QSqlQuery q = con.exec(QStringLiteral("SELECT officeid FROM funding_charges WHERE "
                                              "fundingid = :id"),
                               {{QStringLiteral("id"), asKey}});
        if (q.next())
            charge = {true, asKey, q.value(0)};
    }
    if (!charge.found)
        throw Failure{QStringLiteral("no funding charge \"%1\"").arg(a.at(0))};
    const QDate m = month(a.at(1));
    const int type = dbp(a.at(2)) ? 1 : 0;
    // "Create" is enabled only when the month has records of the charge.
    NamedQuery &records = con.catalogue().query(QStringLiteral("ExistingDtrslist"));
    records.setParam(QStringLiteral("dates"), m);
    records.setParam(QStringLiteral("fundingid"), charge.fundingid);
    records.setParam(QStringLiteral("dbp"), type);
    records.refresh(con);
    // Refuses only when both are empty: the month's existing records of the charge and the count
    // of released rows. Either one is enough to create.
    if (records.model()->rowCount() == 0 &&
        book.readyCount(charge.fundingid, m, PayrollTimeBook::releaseStatus(type)) == 0)
        throw Refusal{kNothing};
    // Prints only the new payroll's number.
    out << book.create(charge.fundingid, charge.officeid, m, type).number << '\n';
    return 0;
}

// a is taken by value because takeOption removes the three options from it, which must leave
// exactly NUMBER and CNTRL.
int add(TDataCon &con, QStringList a, QTextStream &out)
{
    const QString charge = takeOption(a, QStringLiteral("--charge"));
    const QString monthText = takeOption(a, QStringLiteral("--month"));
    const QString typeText = takeOption(a, QStringLiteral("--type"));
    if (a.size() != 2 || charge.isEmpty() || monthText.isEmpty() || typeText.isEmpty())
        throw UsageError{};
    PayrollTimeBook::AddRequest r;
    r.number = a.at(0);
    r.fundingid = key(charge);
    r.month = month(monthText);
    r.payroll_type = dbp(typeText) ? 1 : 0;
    // The returned id is discarded; the number is looked up before the contract and the picker are
    // consulted.
    payrollByNumber(con, r.number);
    r.contract_ids = contractByNumber(con, a.at(1));
    PayrollTimeBook book(con);
    const int status = PayrollTimeBook::releaseStatus(r.payroll_type);
    // The picker check runs before add, with the count of released rows for the charge, month and
    // type. Nothing and UnableToMerge end here, and add is never called.
    const auto check =
        book.checkPicker(r.number, r.payroll_type, book.readyCount(r.fundingid, r.month, status));
    if (check == PayrollTimeBook::PickerCheck::Nothing)
        throw Refusal{kNothing};
    if (check == PayrollTimeBook::PickerCheck::UnableToMerge)
        throw Refusal{QStringLiteral("Unable to merge!")};
    // Each outcome other than Added becomes the screen's message with status 3; only Added prints
    // the count of rows added.
    const auto result = book.add(r);
    switch (result.outcome) {
    case PayrollTimeBook::AddOutcome::Nothing:
        throw Refusal{kNothing};
    case PayrollTimeBook::AddOutcome::UnableToMerge:
        throw Refusal{QStringLiteral("Unable to merge!")};
    case PayrollTimeBook::AddOutcome::DifferentMonth:
        throw Refusal{QStringLiteral("Different month please check!")};
    case PayrollTimeBook::AddOutcome::Moved:
        throw Refusal{QStringLiteral("Please click again!")};
    case PayrollTimeBook::AddOutcome::Added:
        break;
    }
    out << "added " << result.added << '\n';
    return 0;
}

// Collects the payroll row ids of the contract for that month and type and releases them in one
// call. The printed number is whatever PayrollByContract::release returns.
int release(TDataCon &con, const QStringList &a, QTextStream &out)
{
    if (a.size() != 3)
        throw UsageError{};
    const QDate m = month(a.at(1));
    const bool isDbp = dbp(a.at(2));
    const qint64 contract = contractByNumber(con, a.at(0));
    QList<qint64> ids;
    for (const PayrollRow &row : PayrollRows::ofContract(con, contract, m, isDbp))
        ids.append(row.dtr_payrollid);
    if (ids.isEmpty())
        throw Refusal{kNothing};
    out << "released " << PayrollByContract(con).release(ids, isDbp) << '\n';
    return 0;
}

// Each given amount replaces the stored deduction and recomputes total and net. Only --update
// writes them; without it the output is a preview of the new figures.
int correct(TDataCon &con, QStringList a, QTextStream &out)
{
    // All four options and the flag are taken before a is counted, so the one word left must be
    // the REC key.
    const QString options[] = {takeOption(a, QStringLiteral("--pag-ibig")),
                               takeOption(a, QStringLiteral("--sss")),
                               takeOption(a, QStringLiteral("--philhealth")),
                               takeOption(a, QStringLiteral("--withholding"))};
    const bool update = takeFlag(a, QStringLiteral("--update"));
    if (a.size() != 1)
        throw UsageError{};
    PayRecordCorrection correction(con);
    const auto view = correction.open(key(a.at(0)));
    if (!view.found)
        throw Refusal{kNothing};
    PayAmounts::Deductions d = view.stored;
    // boxes lines up with options by index, so options[i] writes into the matching field of d;
    // index 3 is withholding.
    qint64 *boxes[] = {&d.pag_ibig, &d.sss, &d.philhealth, &d.withholding};
    // Until an option is given, total and net stay as stored. With no options and no --update, the
    // stored figures print unchanged.
    qint64 total = view.total_deduc, net = view.net_pay;
    for (int i = 0; i < 4; ++i) {
        if (options[i].isEmpty())
            continue;
        bool ok = false;
        *boxes[i] = Money::fromText(options[i], &ok);
        // An amount that Money::fromText rejects, or one below zero, is a usage error. Example:
        // with --sss 150 --withholding -1, sss is set in d only, then the loop stops with status 2
        // before recordWithholding is reached.
        if (!ok || *boxes[i] < 0)
            throw UsageError{};
        // Each option presses its "Deduct"; the withholding's records the BIR registration.
        if (i == 3)
            correction.recordWithholding(view.jo_employeeid, d.withholding);
        // Recomputed after each option, so after the last pass total and net reflect every given
        // amount. Net is derived from the opening gross.
        total = d.total();
        net = PayAmounts::net(view.opening.gross, d);
    }
    if (update) {
        PayRecordCorrection::Written written;
        if (!correction.update(view.dtr_payrollid, view.opening.gross, d, &written))
            throw Refusal{kNothing};
        // After a write, the printed total and net are the ones update reports as written.
        total = written.total;
        net = written.net;
    }
    using PayAmounts::plain;
    // Amounts print through plain; absents is a count and prints as is.
    out << "gross=" << plain(view.opening.gross) << "\nabsent=" << view.record.absents
        << "\ntardy=" << plain(view.tardy) << "\npag_ibig=" << plain(d.pag_ibig)
        << "\nsss=" << plain(d.sss) << "\nphilhealth=" << plain(d.philhealth)
        << "\nwithholding=" << plain(d.withholding) << "\ntotal_deduct=" << plain(total)
        << "\nnet_pay=" << plain(net) << '\n';
    return 0;
}

// show, create, add, release and correct check their own word counts. remove, approve and unlock
// match only with their exact count, so a wrong count or an unknown action falls through to the
// usage error at the end.
int run(TDataCon &con, const QString &action, const QStringList &a, QTextStream &out)
{
    if (action == QLatin1String("show")) {
        QStringList rest = a;
        const bool json = takeFlag(rest, QStringLiteral("--json"));
        if (rest.size() != 1)
            throw UsageError{};
        return show(con, rest.at(0), json, out);
    }
    if (action == QLatin1String("create"))
        return create(con, a, out);
    if (action == QLatin1String("add"))
        return add(con, a, out);
    if (action == QLatin1String("release"))
        return release(con, a, out);
    if (action == QLatin1String("correct"))
        return correct(con, a, out);
    if (a.size() == 2 && action == QLatin1String("remove")) {
        // The payroll number is resolved before removeRecord is asked to drop REC from it.
        payrollByNumber(con, a.at(0));
        if (PayrollTimeBook(con).removeRecord(a.at(0), key(a.at(1))) ==
            PayrollTimeBook::RemoveOutcome::Nothing)
            throw Refusal{kNothing};
        out << "removed\n";
        return 0;
    }
    if (a.size() == 1 && action == QLatin1String("approve")) {
        // approve receives the id that payrollByNumber returns; false means nothing was approved
        // and becomes a refusal.
        if (!PayrollApproval(con).approve(payrollByNumber(con, a.at(0))))
            throw Refusal{kNothing};
        out << "approved\n";
        return 0;
    }
    if (a.size() == 1 && action == QLatin1String("unlock")) {
        // Refused and Nothing print different messages; any other outcome prints the count of
        // released day rows.
        const auto result = PayRecordCorrection(con).unlock(key(a.at(0)));
        if (result.outcome == PayRecordCorrection::UnlockOutcome::Refused)
            throw Refusal{QStringLiteral("Unable to unlock!")};
        if (result.outcome == PayRecordCorrection::UnlockOutcome::Nothing)
            throw Refusal{kNothing};
        out << "released " << result.releasedDays << " day rows\n";
        return 0;
    }
    throw UsageError{};
}

} // namespace

// --help goes to standard output with status 0, while no words at all is a usage error on standard
// error. The Connection is opened inside the try, so settings and database errors raised while
// opening are reported like any others.
int payroll(const QStringList &args, QTextStream &out, QTextStream &err, const QString &configPath)
{
    if (args.value(0) == QLatin1String("--help")) {
        out << kUsage;
        return 0;
    }
    if (args.isEmpty()) {
        err << kUsage;
        return 2;
    }
    try {
        Connection c(configPath);
        // args.mid(1) drops the action word.
        return run(c.con, args.first(), args.mid(1), out);
    } catch (const UsageError &) {
        err << kUsage;
        return 2;
    } catch (const Refusal &r) {
        out << r.message << Qt::endl;
        return 3;
    } catch (const Failure &f) {
        err << "talvoro-admin payroll: " << f.message << Qt::endl;
        return 1;
    } catch (const SettingsError &e) {
        err << "talvoro-admin payroll: " << e.message() << Qt::endl;
        return 1;
    } catch (const DbError &e) {
        // simplified folds a multi-line database message onto one line.
        err << "talvoro-admin payroll: " << e.message().simplified() << Qt::endl;
        return 1;
    }
}

} // namespace PayrollCommands
