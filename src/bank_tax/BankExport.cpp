/*
 * Turns one bank batch into the bank's upload file. snapshot reads the employer row and every
 * worker's account, pay name and net amount in one query, then fingerprints the exact lines.
 * problems lists every reason to refuse, and fileBytes and writeLines produce the text and write
 * it through QSaveFile. exportBatch runs these in order: compare the fingerprint, refuse on
 * problems, write, then insert the dbp_export row and commit the file in one transaction. history
 * reads those rows back, and stationUser names who exported.
 */
#include "bank_tax/BankExport.h"

#include "bank_tax/BankFile.h"
#include "bank_tax/BankSql.h"
#include "core/Money.h"
#include "db/DataCon.h"
#include "db/SqlText.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <QSqlQuery>
#include <QSysInfo>
#include <stdexcept>

namespace {

// The employer row (kind 0) and one row per worker with an account (kind 1), in file order.
QString snapshotSql()
{
    // The kind column puts the employer first. ORDER BY 1, 6, 7, 5 sorts by kind, then last name,
    // first name and worker id. LIMIT 1 takes the employer row with the lowest dbp_accountid, and
    // workers with an empty account_number are left out.
    return QStringLiteral(
               "SELECT 0 AS kind, employer_num, employer_name, NULL::bigint AS centavos, "
               "NULL::bigint AS jo_employeeid, NULL AS lname, NULL AS fname FROM (SELECT "
               "employer_num, employer_name FROM dbp_account ORDER BY dbp_accountid LIMIT 1) a "
               "UNION ALL SELECT 1, jo_emplyee.account_number, %1, %2, jo_emplyee.jo_employeeid, "
               "jo_emplyee.employee_lname, jo_emplyee.employee_fname %3 WHERE dbp_bathcont ilike "
               ":value and account_number <> '' GROUP BY jo_emplyee.jo_employeeid ORDER BY 1, 6, "
               "7, 5")
        .arg(QLatin1String(BankSql::kPayName), QLatin1String(BankSql::kNetCentavos),
             QLatin1String(BankSql::kBatchMembers));
}

} // namespace

BankExport::Snapshot BankExport::snapshot(const QString &batchNumber)
{
    Snapshot s;
    s.batch = batchNumber;
    QSqlQuery q =
        m_con.exec(snapshotSql(), {{QStringLiteral("value"), SqlText::likeLiteral(batchNumber)}});
    // The hash covers the same formatted lines the file will hold, in UTF-8. Any change to an
    // account, name, amount, the order or the total therefore changes the fingerprint.
    QCryptographicHash hash(QCryptographicHash::Sha256);
    while (q.next()) {
        // Kind 0 is the employer row; the query yields at most one.
        if (q.value(0).toInt() == 0) {
            s.hasEmployer = true;
            s.employerNum = q.value(1).toString();
            s.employerName = q.value(2).toString();
            continue;
        }
        Line line;
        line.account = q.value(1).toString();
        line.name = q.value(2).toString();
        line.centavos = q.value(3).toLongLong();
        line.workerId = q.value(4).toLongLong();
        // The total is summed from the very amounts written, so the header always equals the sum
        // of the lines.
        s.total += line.centavos;
        s.lines.append(line);
    }
    // The header is hashed only after the loop because its line carries the total.
    hash.addData(BankFile::line(s.headerText(), s.total).toUtf8());
    for (const Line &line : std::as_const(s.lines))
        hash.addData(BankFile::line(line.text(), line.centavos).toUtf8());
    s.fingerprint = hash.result().toHex();
    return s;
}

QStringList BankExport::problems(const Snapshot &s)
{
    QStringList out;
    if (!s.hasEmployer || s.employerNum.isEmpty())
        out.append(QStringLiteral("The employer account number is missing."));
    else if (!BankFile::isAccountNumber(s.employerNum))
        out.append(
            QStringLiteral("The employer account number %1 is not 10 digits.").arg(s.employerNum));
    if (!BankFile::isWritable(s.headerText()))
        out.append(QStringLiteral("The employer name cannot be written to the bank file."));
    if (s.lines.isEmpty())
        out.append(QStringLiteral("No worker of the batch has a bank account."));
    // holders maps each account to the latest name seen, and reported keeps each duplicate to one
    // message. Accounts shared by A, B and C give only "on A and B": C finds B as the holder, but
    // the account is already reported.
    QHash<QString, QString> holders;
    QSet<QString> reported;
    for (const Line &line : s.lines) {
        if (!BankFile::isAccountNumber(line.account))
            out.append(QStringLiteral("%1: the account number %2 is not 10 digits.")
                           .arg(line.name.trimmed(), line.account));
        const auto held = holders.constFind(line.account);
        if (held != holders.cend() && !reported.contains(line.account)) {
            reported.insert(line.account);
            out.append(QStringLiteral("The account number %1 is on %2 and %3.")
                           .arg(line.account, held.value(), line.name.trimmed()));
        }
        holders.insert(line.account, line.name.trimmed());
        // Negative amounts refuse the file; zero amounts do not and are listed by
        // zeroAmountWorkers.
        if (line.centavos < 0)
            out.append(QStringLiteral("%1: the amount %2 is negative.")
                           .arg(line.name.trimmed(), Money::format(line.centavos)));
        if (!BankFile::isWritable(line.text()))
            out.append(QStringLiteral("%1: the name has a character the bank file cannot hold.")
                           .arg(line.name.trimmed()));
    }
    return out;
}

QByteArray BankExport::fileBytes(const Snapshot &s)
{
    // The header line carries the batch total as its amount.
    QString text = BankFile::line(s.headerText(), s.total);
    for (const Line &line : s.lines)
        text += BankFile::line(line.text(), line.centavos);
    // No ok flag is needed here: exportBatch calls this only after problems found nothing, and
    // problems includes isWritable on the header and every line. Any character that could not be
    // encoded would become '?'.
    return BankFile::toWindows1252(text, nullptr);
}

QStringList BankExport::zeroAmountWorkers(const Snapshot &s)
{
    QStringList out;
    for (const Line &line : s.lines) {
        if (line.centavos == 0)
            out.append(line.name.trimmed());
    }
    return out;
}

// Line by line in pieces, so the window's bar moves; nothing reaches the target name before
// the file is committed. False when progress cancelled.
bool BankExport::writeLines(QSaveFile &file, const QByteArray &bytes, int lineCount,
                            const Progress &progress)
{
    qsizetype at = 0;
    int done = 0;
    // Each write takes about a hundredth of the lines, at least one. For 250 lines the step is 2,
    // giving about 125 writes and progress calls; for 50 lines the step is 1.
    const int step = qMax(1, lineCount / 100);
    while (at < bytes.size()) {
        qsizetype end = at;
        for (int n = 0; n < step && end < bytes.size(); ++n) {
            // Finds the next CR LF from the current end. Without one, the rest of the bytes form
            // the last piece.
            end = bytes.indexOf("\r\n", end);
            end = end < 0 ? bytes.size() : end + 2;
            ++done;
        }
        // A short write throws, leaving the uncommitted save file to be discarded.
        if (file.write(bytes.constData() + at, end - at) != end - at)
            throw std::runtime_error(file.errorString().toStdString());
        at = end;
        // done counts the lines in the pieces written so far, out of lineCount.
        if (progress && !progress(done, lineCount))
            return false;
    }
    return true;
}

BankExport::Result BankExport::exportBatch(const QString &batchNumber, const QString &path,
                                           const QString &user,
                                           const QByteArray &expectedFingerprint,
                                           const Progress &progress)
{
    Result result;
    result.path = path;
    const Snapshot s = snapshot(batchNumber);
    // An empty expectedFingerprint skips the check. A mismatch returns Changed before anything is
    // validated or written.
    if (!expectedFingerprint.isEmpty() && expectedFingerprint != s.fingerprint) {
        result.outcome = Outcome::Changed;
        result.message = QLatin1String(kChanged);
        return result;
    }
    const QStringList found = problems(s);
    // The outcome stays the default, Refused, and message lists every problem.
    if (!found.isEmpty()) {
        result.message = QStringLiteral("The bank file was not written:\n") + found.join('\n');
        return result;
    }
    const QByteArray bytes = fileBytes(s);
    // Plus one for the header line.
    result.lines = int(s.lines.size()) + 1;
    result.total = s.total;
    // This digest covers the Windows-1252 bytes actually written, unlike the fingerprint, which
    // covers the UTF-8 text.
    result.sha256 = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
    result.zeroAmount = zeroAmountWorkers(s);

    QSaveFile file(path);
    // Without the fallback, QSaveFile never writes straight into the target when it cannot make a
    // temporary file beside it; open fails instead.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error(file.errorString().toStdString());
    if (!writeLines(file, bytes, result.lines, progress)) {
        // Discards the temporary file and leaves any existing file at path as it was.
        file.cancelWriting();
        result.outcome = Outcome::Cancelled;
        return result;
    }
    // The history row is inserted before the commit, so a failed insert throws before the file
    // takes its name.
    m_con.transact([&] {
        m_con.exec(QStringLiteral("INSERT INTO dbp_export(dbp_bathcont, exported_by, file_name, "
                                  "line_count, total_centavos, sha256) VALUES (:batch, :user, "
                                  ":file, :lines, :total, :sha)"),
                   {{QStringLiteral("batch"), batchNumber},
                    {QStringLiteral("user"), user},
                    {QStringLiteral("file"), QFileInfo(path).absoluteFilePath()},
                    {QStringLiteral("lines"), result.lines},
                    {QStringLiteral("total"), result.total},
                    {QStringLiteral("sha"), QString::fromLatin1(result.sha256)}});
        // The file takes its name only with the history row; a failed rename rolls it back.
        if (!file.commit())
            throw std::runtime_error(file.errorString().toStdString());
    });
    result.outcome = Outcome::Written;
    return result;
}

QList<BankExport::HistoryRow> BankExport::history(const QString &batchNumber)
{
    // An empty batch makes ":batch = ''" true and lists every export. Ties on exported_at are
    // ordered by the newest id.
    QSqlQuery q = m_con.exec(
        QStringLiteral("SELECT dbp_bathcont, to_char(exported_at, 'YYYY-MM-DD HH24:MI:SS'), "
                       "exported_by, file_name, line_count, total_centavos, sha256 FROM "
                       "dbp_export WHERE :batch = '' OR dbp_bathcont = :batch ORDER BY "
                       "exported_at DESC, dbp_exportid DESC"),
        {{QStringLiteral("batch"), batchNumber.isNull() ? QString("") : batchNumber}});
    QList<HistoryRow> rows;
    while (q.next()) {
        rows.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                     q.value(3).toString(), q.value(4).toInt(), q.value(5).toLongLong(),
                     q.value(6).toString()});
    }
    return rows;
}

QString BankExport::stationUser()
{
    // USER is tried first, then USERNAME. If both are empty, the result starts with '@'.
    QString login = qEnvironmentVariable("USER");
    if (login.isEmpty())
        login = qEnvironmentVariable("USERNAME");
    return login + QLatin1Char('@') + QSysInfo::machineHostName();
}
