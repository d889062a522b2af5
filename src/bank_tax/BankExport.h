#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QSaveFile;
class TDataCon;

// Writes a bank batch as the bank's upload file and records each export.
//
// Everything the file holds is read in one statement (one snapshot of the batch); the file is
// written beside its target under a temporary name and renamed into place only when whole, so
// a refused, cancelled or failed export leaves no file that could be uploaded and an existing
// file untouched.
class BankExport
{
public:
    explicit BankExport(TDataCon &con) : m_con(con) {}

    struct Line
    {
        qint64 workerId = 0;
        QString account;
        QString name; // the pay-name form
        qint64 centavos = 0;
        QString text() const { return account + name; }
    };
    struct Snapshot
    {
        QString batch;
        bool hasEmployer = false;
        QString employerNum;
        QString employerName;
        QList<Line> lines;      // by last and first name
        qint64 total = 0;       // of the amounts written, so the file always adds up
        QByteArray fingerprint; // changes whenever the file would change
        QString headerText() const { return employerNum + employerName; }
    };
    Snapshot snapshot(const QString &batchNumber);

    // Every reason the bank would get a wrong file, one text each; empty when the file may go.
    static QStringList problems(const Snapshot &s);
    // The file's bytes: header line, then one line per worker, CR LF after each.
    static QByteArray fileBytes(const Snapshot &s);
    // Workers whose amount is 0.00 (they keep their line; the closing summary names them).
    static QStringList zeroAmountWorkers(const Snapshot &s);

    enum class Outcome { Written, Changed, Refused, Cancelled };
    struct Result
    {
        Outcome outcome = Outcome::Refused;
        QString message; // the refusal, listing every problem
        QString path;    // the file written
        int lines = 0;   // lines in the file, header included
        qint64 total = 0;
        QByteArray sha256; // hex
        QStringList zeroAmount;
    };
    // progress(done, max) is called as the lines are written; returning false cancels.
    using Progress = std::function<bool(int done, int max)>;
    // expectedFingerprint: the batch as the DBP report showed it (empty: no such check).
    Result exportBatch(const QString &batchNumber, const QString &path, const QString &user,
                       const QByteArray &expectedFingerprint = {}, const Progress &progress = {});

    struct HistoryRow
    {
        QString batch;
        QString exportedAt; // yyyy-MM-dd hh:mm:ss
        QString user;
        QString file;
        int lines = 0;
        qint64 total = 0;
        QString sha256;
    };
    // Every export, newest first; of one batch when batchNumber is not empty.
    QList<HistoryRow> history(const QString &batchNumber = {});

    // Who exports from this station: the operating system's login and the station's name.
    static QString stationUser();

    static constexpr char kChanged[] = "The batch changed. Please show the DBP report again.";

private:
    static bool writeLines(QSaveFile &file, const QByteArray &bytes, int lineCount,
                           const Progress &progress);

    TDataCon &m_con;
};
