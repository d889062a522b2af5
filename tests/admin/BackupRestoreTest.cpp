/*
 * Backs up a test database through the admin tool, restores it under a new name and compares the
 * two. The BackupRestore fixture loads demo data into a fresh database and writes a settings file
 * for it. It drops the restored database after each test. fingerprint sums up every public table
 * and sequence, so equal maps mean equal contents. The tests also cover a cut dump, a restore over
 * an existing database, bad arguments and a restore that fails halfway, and check that no database
 * is left behind.
 */
#include "AdminProcess.h"
#include "TestDatabase.h"
#include "db/Migrator.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Every table's row count and the md5 of its rows in order, and every sequence's position:
// two databases with the same fingerprint hold the same data and hand out the same numbers.
QMap<QString, QString> fingerprint(const QSqlDatabase &db)
{
    QMap<QString, QString> result;
    QSqlQuery tables(db);
    // Only ordinary tables of the public schema are compared; views and other schemas are left
    // out.
    EXPECT_TRUE(tables.exec("SELECT table_name FROM information_schema.tables WHERE "
                            "table_schema = 'public' AND table_type = 'BASE TABLE'"));
    while (tables.next()) {
        const QString table = tables.value(0).toString();
        QSqlQuery q(db);
        // Rows are sorted by their text form before hashing, so their physical order does not
        // change the result; coalesce gives an empty table a hash too.
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT count(*), md5(coalesce(string_agg(t::text, "
                                          "E'\\n' ORDER BY t::text), '')) FROM %1 t")
                               .arg(table)))
            << q.lastError().text().toStdString();
        q.next();
        // A table of 40 rows gives "40 " followed by its hash.
        result.insert(table, q.value(0).toString() + ' ' + q.value(1).toString());
    }
    QSqlQuery seqs(db);
    // last_value is null for a sequence never used; coalesce makes it 0, so both sides compare
    // equal.
    EXPECT_TRUE(seqs.exec("SELECT sequencename, coalesce(last_value, 0) FROM pg_sequences"));
    while (seqs.next())
        result.insert("sequence " + seqs.value(0).toString(), seqs.value(1).toString());
    return result;
}

QSqlDatabase connectTo(const QString &database)
{
    const SqlConfig c = TestDatabase::serverConfig(database);
    // The connection name is tied to the database, so TearDown can remove it by the same name.
    QSqlDatabase db = QSqlDatabase::addDatabase("QPSQL", "restored-" + database);
    db.setHostName(c.server);
    db.setPort(c.port);
    db.setUserName(c.username);
    db.setDatabaseName(c.database);
    EXPECT_TRUE(db.open()) << db.lastError().text().toStdString();
    return db;
}

bool databaseExists(const TestDatabase &tdb, const QString &name)
{
    // Queried through the original database's connection, since the restored one may not exist.
    return tdb.scalar("SELECT count(*) FROM pg_database WHERE datname = :n", {{"n", name}})
               .toInt() > 0;
}

// The tool on a fresh database with demo data, through a settings file of its own.
struct BackupRestore : testing::Test
{
    TestDatabase tdb;
    QTemporaryDir dir;
    QString ini;
    // Declared after tdb, so tdb.name() is ready when this is initialised.
    QString restored = tdb.name() + "_restored";

    void SetUp() override
    {
        // The 40 is the row count that the backup and restore summaries must show for jo_emplyee.
        Migrator(tdb.db()).loadDemoData(40);
        QString error;
        // An empty path means the settings file could not be written, and error says why.
        ini = writeAdminConfig(dir.path(), tdb.config(), &error);
        ASSERT_FALSE(ini.isEmpty()) << error.toStdString();
    }

    void TearDown() override
    {
        // The connection is removed before the drop; FORCE ends any sessions still open on the
        // database.
        QSqlDatabase::removeDatabase("restored-" + restored);
        TestDatabase::serverExec("DROP DATABASE IF EXISTS " + restored + " WITH (FORCE)");
    }

    AdminResult admin(const QStringList &args)
    {
        return runAdmin(QStringList{"--config", ini} + args);
    }
    QString path(const QString &name) const { return dir.filePath(name); }
};

TEST_F(BackupRestore, RestoresAnEqualDatabase)
{
    const AdminResult backup = admin({"backup", path("nightly.dump")});
    ASSERT_EQ(backup.status, 0) << backup.err.toStdString();
    EXPECT_TRUE(backup.out.contains("schema version " + QString::number(Migrator::latestVersion())))
        << backup.out.toStdString();
    // The summary lists each table with its row count.
    EXPECT_TRUE(backup.out.contains(QRegularExpression("jo_emplyee +40\n")))
        << backup.out.toStdString();
    EXPECT_EQ(QFile::permissions(path("nightly.dump")) & 0x0077, 0)
        << "the file holds password hashes: its owner's only";
    // No ".part" file is left once the backup completes.
    EXPECT_EQ(QDir(dir.path()).entryList({"*.part"}, QDir::Files).size(), 0);

    const AdminResult restore = admin({"restore", path("nightly.dump"), "--database", restored});
    ASSERT_EQ(restore.status, 0) << restore.err.toStdString();
    EXPECT_TRUE(restore.out.contains(QRegularExpression("jo_emplyee +40\n")))
        << restore.out.toStdString();

    const QMap<QString, QString> before = fingerprint(tdb.db());
    const QMap<QString, QString> after = fingerprint(connectTo(restored));
    // Guards against passing by comparing two nearly empty maps.
    ASSERT_GT(before.size(), 20);
    EXPECT_EQ(after, before);
}

TEST_F(BackupRestore, RefusesWhatItCannotRestoreAndCreatesNothing)
{
    ASSERT_EQ(admin({"backup", path("full.dump")}).status, 0);
    QFile full(path("full.dump"));
    ASSERT_TRUE(full.open(QIODevice::ReadOnly));
    const QByteArray bytes = full.readAll();
    QFile cut(path("cut.dump"));
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    // Keeps two thirds of the bytes, so the dump ends partway through.
    cut.write(bytes.left(bytes.size() * 2 / 3));
    cut.close();

    AdminResult r = admin({"restore", path("cut.dump"), "--database", restored});
    // Both refusals here exit with 3 and create no database.
    EXPECT_EQ(r.status, 3) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("is not a complete backup")) << r.err.toStdString();
    EXPECT_FALSE(databaseExists(tdb, restored));

    // A restore onto the source database's own name must be refused.
    r = admin({"restore", path("full.dump"), "--database", tdb.name()});
    EXPECT_EQ(r.status, 3) << "an existing database is never restored over";
    EXPECT_TRUE(r.err.contains("exists")) << r.err.toStdString();

    // A missing --database, a name that is not a plain identifier, and a backup without a file are
    // usage errors with status 2.
    const QList<QStringList> usageErrors = {
        {"restore", path("full.dump")},
        {"restore", path("full.dump"), "--database", "Bad-Name; DROP"},
        {"backup"},
    };
    for (const QStringList &args : usageErrors)
        EXPECT_EQ(admin(args).status, 2) << args.join(' ').toStdString();
    EXPECT_FALSE(databaseExists(tdb, restored));
}

TEST_F(BackupRestore, ARestoreThatFailsHalfWayLeavesNoDatabase)
{
    // Rows that only this database accepts: their restore into another one fails after the
    // schema is in place.
    tdb.exec("CREATE TABLE bound_here (x int CHECK (current_database() = '" + tdb.name() + "'))");
    // One row that passes the check here and fails it in any other database.
    tdb.exec("INSERT INTO bound_here VALUES (1)");
    ASSERT_EQ(admin({"backup", path("bound.dump")}).status, 0);
    const AdminResult r = admin({"restore", path("bound.dump"), "--database", restored});
    // Status 1 for a failure during the restore itself, unlike the refusals with status 3.
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains("pg_restore failed")) << r.err.toStdString();
    // The partly built database must have been dropped.
    EXPECT_FALSE(databaseExists(tdb, restored));
}

} // namespace
