/*
 * Runs the bank group of talvoro-admin: export writes a batch's bank file, exports lists the
 * recorded exports as CSV, and import-accounts loads bank accounts from a CSV file. bank picks the
 * action by the first word and runs it through guarded, which turns a thrown error into status 1.
 * Each action checks its words before connecting, then builds a Connection that opens the database
 * from the settings file, requires the schema and registers the standard queries before
 * BankBatches, BankExport or AccountMatching use it.
 */
#include "admin/BankCommands.h"

#include "bank_tax/AccountMatching.h"
#include "bank_tax/BankBatches.h"
#include "bank_tax/BankExport.h"
#include "bank_tax/BankFile.h"
#include "core/CsvWriter.h"
#include "core/Money.h"
#include "db/DataCon.h"
#include "db/QueryCatalogue.h"
#include "db/SqlConfig.h"

#include <QFile>
#include <exception>

namespace BankCommands {
namespace {

// The two pdf lines are served by the pdf command, not by bank().
const char kUsage[] = "usage: talvoro-admin bank export --batch NUMBER FILE\n"
                      "       talvoro-admin bank exports [--batch NUMBER]\n"
                      "       talvoro-admin bank import-accounts FILE.csv\n"
                      "       talvoro-admin pdf dbp-report BATCH FILE.pdf\n"
                      "       talvoro-admin pdf treasury BATCH FILE.pdf\n";

struct Connection
{
    // The order is fixed: open, then require the schema, then register the queries the bank
    // classes look up.
    explicit Connection(const QString &configPath) : con(nullptr, QStringLiteral("admin-bank"))
    {
        con.open(SqlConfigFile::readFile(configPath));
        con.requireSchema();
        con.catalogue().addStandardQueries();
    }
    TDataCon con;
};

// "--batch NUMBER" taken out of args; empty when absent. false on a dangling option.
bool takeBatch(QStringList &args, QString &batch)
{
    const int at = int(args.indexOf(QStringLiteral("--batch")));
    if (at < 0)
        return true;
    if (at + 1 >= args.size())
        return false;
    batch = args.at(at + 1);
    args.remove(at, 2);
    return !batch.isEmpty();
}

int exportFile(QStringList args, QTextStream &out, QTextStream &err, const QString &configPath)
{
    QString batch;
    if (!takeBatch(args, batch) || batch.isEmpty() || args.size() != 1) {
        err << kUsage;
        return 2;
    }
    Connection c(configPath);
    // A batch id of 0 means no batch has that number; the export is refused with status 3 and
    // nothing written.
    if (BankBatches(c.con).batchId(batch) == 0) {
        err << "talvoro-admin bank export: no batch numbered \"" << batch << "\"" << Qt::endl;
        return 3;
    }
    const QString path = BankFile::withExtension(args.first());
    const auto r = BankExport(c.con).exportBatch(batch, path, BankExport::stationUser());
    // Any outcome other than Written prints the exporter's message and returns 3.
    if (r.outcome != BankExport::Outcome::Written) {
        err << r.message << Qt::endl;
        return 3;
    }
    out << "wrote " << r.path << ": " << r.lines << " lines, total " << BankFile::amount(r.total)
        << Qt::endl;
    if (!r.zeroAmount.isEmpty())
        out << "with an amount of 0.00: " << r.zeroAmount.join(QStringLiteral(", ")) << Qt::endl;
    return 0;
}

int listExports(QStringList args, QTextStream &out, QTextStream &err, const QString &configPath)
{
    QString batch;
    if (!takeBatch(args, batch) || !args.isEmpty()) {
        err << kUsage;
        return 2;
    }
    Connection c(configPath);
    // Text fields are quoted through CsvWriter; time, counts, total and hash are written as they
    // are.
    out << "batch,exported_at,user,file,lines,total,sha256\n";
    for (const auto &h : BankExport(c.con).history(batch))
        out << CsvWriter::quoted(h.batch) << ',' << h.exportedAt << ',' << CsvWriter::quoted(h.user)
            << ',' << CsvWriter::quoted(h.file) << ',' << h.lines << ','
            << BankFile::amount(h.total) << ',' << h.sha256 << '\n';
    return 0;
}

int importAccounts(const QStringList &args, QTextStream &out, QTextStream &err,
                   const QString &configPath)
{
    if (args.size() != 1) {
        err << kUsage;
        return 2;
    }
    QFile file(args.first());
    if (!file.open(QIODevice::ReadOnly)) {
        err << "talvoro-admin bank import-accounts: cannot read " << args.first() << Qt::endl;
        return 1;
    }
    Connection c(configPath);
    // The whole file is read and decoded first; on !r.ok the message states that nothing was
    // imported and the status is 3.
    const auto r = AccountMatching(c.con).importCsv(BankFile::decodeText(file.readAll()));
    if (!r.ok) {
        err << "talvoro-admin bank import-accounts: " << r.error << "; nothing imported"
            << Qt::endl;
        return 3;
    }
    out << "imported " << r.imported << ", skipped " << r.skipped << Qt::endl;
    return 0;
}

// Unlike runGuarded, the DbError message is printed as is, not simplified to one line.
int guarded(QTextStream &err, const std::function<int()> &work)
{
    try {
        return work();
    } catch (const DbError &e) {
        err << "talvoro-admin: " << e.message() << Qt::endl;
    } catch (const std::exception &e) {
        err << "talvoro-admin: " << e.what() << Qt::endl;
    }
    return 1;
}

} // namespace

int bank(const QStringList &args, QTextStream &out, QTextStream &err, const QString &configPath)
{
    // value(0) gives an empty string when no action is given, which falls through to the usage
    // error.
    const QString action = args.value(0);
    const QStringList rest = args.mid(1);
    if (action == QLatin1String("--help")) {
        out << kUsage;
        return 0;
    }
    if (action == QLatin1String("export"))
        return guarded(err, [&] { return exportFile(rest, out, err, configPath); });
    if (action == QLatin1String("exports"))
        return guarded(err, [&] { return listExports(rest, out, err, configPath); });
    if (action == QLatin1String("import-accounts"))
        return guarded(err, [&] { return importAccounts(rest, out, err, configPath); });
    err << kUsage;
    return 2;
}

} // namespace BankCommands
