#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>

// Brings a database to the schema of this program and loads its required and demo rows.
//
// The SQL lives in db/migrations (NNNN_name.sql, each one transaction that records itself in
// schema_version), db/seed and db/demo, compiled into the programs as resources.
class Migrator
{
public:
    struct Script
    {
        int version = 0; // from the NNNN prefix
        QString name;    // file name
        QString resource;
    };

    explicit Migrator(QSqlDatabase db);

    static QList<Script> migrations();
    static QList<Script> seeds();
    static int latestVersion();

    // Versions already applied (empty when the database has no schema_version table).
    QList<int> appliedVersions();
    // Applies the migrations not yet applied, in order; returns their file names. Running it
    // again applies nothing. Throws DbError when a script fails (that script changes nothing).
    QStringList migrate();
    // Inserts the rows every database needs; safe to run again.
    void seed();
    // Fills an empty database with a believable city office and `workers` workers. The same
    // count gives the same data on every run. upToScript stops after the demo script of that
    // number (benchmarks of the records and orders skip the months of time records).
    void loadDemoData(int workers, int upToScript = 9999);

private:
    void runScript(const QString &resource);

    QSqlDatabase m_db;
};
