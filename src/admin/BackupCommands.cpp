/*
 * Backs up the configured database to a file and restores such a file into a new database. A
 * backup opens a read-only repeatable-read transaction, exports its snapshot, reads the schema
 * version and main-table counts inside it, and runs pg_dump on that same snapshot into a temporary
 * file beside the target. The file is then read back whole with pg_restore and only then renamed
 * over the target. A restore refuses an existing database name or a file that does not read back
 * whole, creates the database, and lets CreatedDatabase drop it on any exit unless reportRestored
 * confirms Talvoro tables and sets keep. PgClient is built for the server's major version before
 * either tool is run.
 */
#include "admin/BackupCommands.h"

#include "admin/PgClient.h"
#include "admin/UserCommands.h"

#include "db/DataCon.h"
#include "db/Migrator.h"
#include "db/SqlConfig.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryFile>
#include <cstdio>
#include <stdexcept>

namespace AdminCommands {
namespace {

// The tables whose counts tell an administrator at a glance that a backup holds the office's
// data: accounts, offices, workers, their orders and contracts, schedules, time and pay.
const char *const kMainTables[] = {
    "end_users",           "office",    "jo_emplyee",  "deployment_orders", "contract_services",
    "indevidual_schedule", "dtr_final", "dtr_payroll", "payroll_listemp",   "dbp_bathlist",
};

struct TableCount
{
    QString table;
    qint64 rows = 0;
};

// Returns the status it is given so callers can write return say(...).
int say(Context &c, const char *command, const QString &message, int status)
{
    c.err << "talvoro-admin " << command << ": " << message << Qt::endl;
    return status;
}

// A failed statement throws with the driver's message on one line; the command's runGuarded turns
// it into status 1.
QSqlQuery run(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        throw std::runtime_error(q.lastError().text().simplified().toStdString());
    return q;
}

// The row counts of the main tables in one statement.
QList<TableCount> mainTableCounts(const QSqlDatabase &db)
{
    // Builds one SELECT of ten scalar subqueries, e.g. "SELECT (SELECT count(*) FROM end_users),
    // (SELECT count(*) FROM office), ...", so column i holds the count of kMainTables[i].
    QStringList parts;
    for (const char *table : kMainTables)
        parts << QStringLiteral("(SELECT count(*) FROM %1)").arg(QLatin1String(table));
    QSqlQuery q = run(db, QStringLiteral("SELECT ") + parts.join(QStringLiteral(", ")));
    QList<TableCount> counts;
    // No result row gives an empty list, and the summary then shows only the schema version.
    if (!q.next())
        return counts;
    for (int i = 0; i < int(std::size(kMainTables)); ++i)
        counts.append({QLatin1String(kMainTables[i]), q.value(i).toLongLong()});
    return counts;
}

void printSummary(Context &c, int schemaVersion, const QList<TableCount> &counts)
{
    c.out << "schema version " << schemaVersion << Qt::endl;
    for (const TableCount &t : counts)
        c.out << "  " << t.table.leftJustified(22) << t.rows << Qt::endl;
}

int serverMajor(TDataCon &con)
{
    QSqlQuery q = run(con.database(), QStringLiteral("SHOW server_version_num"));
    // 0 when the server returns no row.
    return q.next() ? PgClient::majorOf(q.value(0).toInt()) : 0;
}

QString sizeText(qint64 bytes)
{
    // For example 3145728 bytes gives "3145728 bytes, 3.0 MB".
    return QStringLiteral("%1 bytes, %2 MB").arg(bytes).arg(double(bytes) / 1048576.0, 0, 'f', 1);
}

// Reads a backup whole (every table's data, not only its table of contents): a truncated or
// damaged file fails here.
PgClient::Result readWhole(const PgClient &client, const QString &file)
{
    // Only the exit status and messages matter: what pg_restore would run is written to /dev/null.
    return client.run(QStringLiteral("pg_restore"),
                      {QStringLiteral("-f"), QStringLiteral("/dev/null")}, {}, file);
}

int backup(const QString &target, Context &c)
{
    const SqlConfig config = SqlConfigFile::readFile(c.configPath);
    TDataCon con(nullptr, QStringLiteral("admin-backup"));
    con.open(config);
    con.requireSchema();
    const PgClient client(config, serverMajor(con));
    const QFileInfo info(target);
    // QTemporaryFile replaces XXXXXX with unique characters; keeping the file in the target's
    // directory keeps the final rename within one file system.
    QTemporaryFile part(
        info.absoluteDir().filePath(info.fileName() + QStringLiteral(".XXXXXX.part")));
    if (!part.open())
        return say(c, "backup", QStringLiteral("cannot write in %1").arg(info.absolutePath()), 1);
    // Closed so pg_dump can write it by name; the object still removes the file when it goes out
    // of scope, so any early return or throw leaves no partial backup behind.
    part.close();

    // The counts are read in the snapshot pg_dump then uses, so they are the backup's own even
    // while clerks go on working.
    const QSqlDatabase db = con.database();
    // The exported snapshot stays usable only while this transaction is open, so COMMIT has to
    // wait until pg_dump has finished.
    run(db, QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ, READ ONLY"));
    QSqlQuery snapshot = run(db, QStringLiteral("SELECT pg_export_snapshot()"));
    snapshot.next();
    const int version = con.schemaVersion();
    const QList<TableCount> counts = mainTableCounts(db);
    const PgClient::Result dump =
        client.run(QStringLiteral("pg_dump"),
                   {QStringLiteral("--format=custom"),
                    QStringLiteral("--snapshot=") + snapshot.value(0).toString()},
                   config.database, {}, part.fileName());
    // Committed whether or not pg_dump succeeded, before its result is checked.
    run(db, QStringLiteral("COMMIT"));
    if (!dump.ok)
        return say(c, "backup", QStringLiteral("pg_dump failed: ") + dump.messages, 1);

    const PgClient::Result check = readWhole(client, part.fileName());
    if (!check.ok)
        return say(c, "backup", QStringLiteral("the backup does not read back: ") + check.messages,
                   1);
    // Replaces an earlier file of that name in one step: the name always holds a whole backup.
    if (std::rename(QFile::encodeName(part.fileName()).constData(),
                    QFile::encodeName(info.absoluteFilePath()).constData()) != 0)
        return say(c, "backup", QStringLiteral("cannot rename the backup to %1").arg(target), 1);
    // The finished backup now sits under the target name, so it is kept from automatic removal.
    part.setAutoRemove(false);
    c.out << "wrote " << info.absoluteFilePath() << " (" << sizeText(QFileInfo(target).size())
          << ")" << Qt::endl;
    printSummary(c, version, counts);
    return 0;
}

// The new database's name: a plain identifier, so that it needs no quoting anywhere (psql,
// connection strings, the settings file).
bool plainDatabaseName(const QString &name)
{
    // A first letter or underscore plus up to 62 more, 63 in all: "talvoro_2" matches, "Talvoro"
    // and "2db" do not.
    static const QRegularExpression pattern(QStringLiteral("^[a-z_][a-z0-9_]{0,62}$"));
    return pattern.match(name).hasMatch();
}

// Drops the database being restored unless the restore completed.
struct CreatedDatabase
{
    TDataCon &maintenance;
    QString name;
    bool keep = false;

    ~CreatedDatabase()
    {
        if (keep)
            return;
        QSqlQuery q(maintenance.database());
        // WITH (FORCE) ends other sessions on the database; a failed drop is ignored, since a
        // destructor has nowhere to report it.
        q.exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name));
    }
};

// Reads the schema version and the counts of a restored database and reports them; a
// database without Talvoro tables is not kept.
int reportRestored(SqlConfig target, const QString &file, CreatedDatabase &created, Context &c)
{
    int version = 0;
    QList<TableCount> counts;
    {
        TDataCon restored(nullptr, QStringLiteral("admin-restored"));
        restored.open(target);
        version = restored.schemaVersion();
        counts = mainTableCounts(restored.database());
    }
    const QString name = target.database;
    // keep stays false here, so the destructor drops the database the restore filled.
    if (version == 0)
        return say(
            c, "restore",
            QStringLiteral("%1 holds no Talvoro tables; \"%2\" was removed again").arg(file, name),
            1);
    created.keep = true;
    c.out << "restored " << file << " into \"" << name << "\"" << Qt::endl;
    printSummary(c, version, counts);
    const int latest = Migrator::latestVersion();
    // A version that differs from latest is only a warning on stderr; the restore still returns 0.
    if (version < latest)
        c.err << "talvoro-admin restore: schema version " << version << " is older than this "
              << "program's " << latest << "; update it with talvoro-admin migrate before use"
              << Qt::endl;
    else if (version > latest)
        c.err << "talvoro-admin restore: schema version " << version << " is newer than this "
              << "program's " << latest << "; use the program that made it" << Qt::endl;
    return 0;
}

int restoreInto(const QString &file, const QString &name, Context &c)
{
    const SqlConfig config = SqlConfigFile::readFile(c.configPath);
    TDataCon con(nullptr, QStringLiteral("admin-restore"));
    con.open(config);
    QSqlQuery exists = con.exec(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = :name"),
                                {{QStringLiteral("name"), name}});
    if (exists.next())
        return say(c, "restore",
                   QStringLiteral("the database \"%1\" exists; restore into a new name").arg(name),
                   kRefused);
    const PgClient client(config, serverMajor(con));
    const PgClient::Result check = readWhole(client, file);
    if (!check.ok)
        return say(c, "restore",
                   QStringLiteral("%1 is not a complete backup: %2").arg(file, check.messages),
                   kRefused);

    // The name already matched plainDatabaseName; the quoted form is used both in CREATE and in
    // the drop by CreatedDatabase.
    const QString quoted = con.database().driver()->escapeIdentifier(name, QSqlDriver::TableName);
    run(con.database(),
        QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8'").arg(quoted));
    // Set up right after CREATE DATABASE, so every later return or exception drops the new
    // database unless keep is set.
    CreatedDatabase created{con, quoted};
    // --single-transaction with --exit-on-error rolls back the whole restore at the first error.
    const PgClient::Result restored =
        client.run(QStringLiteral("pg_restore"),
                   {QStringLiteral("--no-owner"), QStringLiteral("--single-transaction"),
                    QStringLiteral("--exit-on-error"), QStringLiteral("--dbname=") + name},
                   name, file);
    if (!restored.ok)
        return say(c, "restore",
                   QStringLiteral("pg_restore failed; \"%1\" was removed again: %2")
                       .arg(name, restored.messages),
                   1);
    SqlConfig target = config;
    target.database = name;
    return reportRestored(target, file, created, c);
}

bool wantsHelp(const QStringList &words)
{
    // Either help word anywhere among the words wins over everything else.
    return words.contains(QStringLiteral("--help")) || words.contains(QStringLiteral("-h"));
}

} // namespace

int backupCommand(const QStringList &words, Context &c)
{
    static const char usage[] = "usage: talvoro-admin backup FILE\n";
    if (wantsHelp(words)) {
        c.out << usage;
        return 0;
    }
    // Exactly one word, the file, which may not look like an option.
    if (words.size() != 1 || words.first().isEmpty() ||
        words.first().startsWith(QLatin1Char('-'))) {
        c.err << usage;
        return 2;
    }
    return backup(words.first(), c);
}

int restoreCommand(const QStringList &words, Context &c)
{
    static const char usage[] = "usage: talvoro-admin restore FILE --database NAME\n"
                                "NAME: a new database (lower-case letters, digits and _)\n";
    if (wantsHelp(words)) {
        c.out << usage;
        return 0;
    }
    QStringList rest = words;
    QString name;
    // --database may appear anywhere; it and its value are removed, leaving only the file. A
    // trailing "--database" with no value stays in rest and leads to the usage error.
    const qsizetype at = rest.indexOf(QStringLiteral("--database"));
    if (at >= 0 && at + 1 < rest.size()) {
        name = rest.at(at + 1);
        rest.remove(at, 2);
    }
    if (name.isEmpty() || rest.size() != 1 || rest.first().startsWith(QLatin1Char('-'))) {
        c.err << usage;
        return 2;
    }
    if (!plainDatabaseName(name))
        return say(c, "restore",
                   QStringLiteral("\"%1\" is not a plain database name (lower-case "
                                  "letters, digits and _, at most 63)")
                       .arg(name),
                   2);
    // Readability is checked before any connection is opened; the completeness check follows in
    // restoreInto.
    if (!QFileInfo(rest.first()).isReadable())
        return say(c, "restore", QStringLiteral("cannot read %1").arg(rest.first()), 1);
    return restoreInto(rest.first(), name, c);
}

} // namespace AdminCommands
