/*
 * Finds numbered SQL scripts among the compiled resources and runs them on the database given at
 * construction. migrate() compares the migration versions against those recorded in schema_version
 * and runs only the missing ones. seed() runs every seed script, and loadDemoData() runs the demo
 * scripts up to a chosen number. Every script is read whole and handed to SqlScript, with the file
 * name added to any error.
 */
#include "db/Migrator.h"

#include "db/DbError.h"
#include "db/SqlScript.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

namespace {

QList<Migrator::Script> scriptsIn(const QString &folder)
{
    // Only names like "0003_add_staff.sql" match, and the four digits become version 3; any other
    // .sql file is skipped silently.
    static const QRegularExpression pattern(QStringLiteral("^(\\d{4})_.*\\.sql$"));
    QList<Migrator::Script> scripts;
    const QDir dir(folder);
    // Sorting by name puts the zero-padded prefixes in ascending order, which latestVersion() and
    // migrate() rely on.
    for (const QString &file : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
        const auto match = pattern.match(file);
        if (!match.hasMatch())
            continue;
        scripts.append({match.captured(1).toInt(), file, dir.filePath(file)});
    }
    return scripts;
}

} // namespace

Migrator::Migrator(QSqlDatabase db) : m_db(std::move(db)) {}

QList<Migrator::Script> Migrator::migrations()
{
    return scriptsIn(QStringLiteral(":/db/migrations"));
}

QList<Migrator::Script> Migrator::seeds()
{
    return scriptsIn(QStringLiteral(":/db/seed"));
}

int Migrator::latestVersion()
{
    const auto all = migrations();
    return all.isEmpty() ? 0 : all.last().version;
}

QList<int> Migrator::appliedVersions()
{
    QSqlQuery q(m_db);
    QList<int> versions;
    // to_regclass yields NULL for a missing table instead of failing, so a database without
    // schema_version gives an empty list, not an error.
    if (!q.exec(QStringLiteral("SELECT to_regclass('schema_version') IS NOT NULL")) || !q.next())
        throw DbError(DbError::Kind::Statement, q.lastError().text());
    if (!q.value(0).toBool())
        return versions;
    if (!q.exec(QStringLiteral("SELECT version FROM schema_version ORDER BY version")))
        throw DbError(DbError::Kind::Statement, q.lastError().text());
    while (q.next())
        versions.append(q.value(0).toInt());
    return versions;
}

QStringList Migrator::migrate()
{
    const QList<int> applied = appliedVersions();
    QStringList done;
    for (const Script &m : migrations()) {
        // A script is skipped by its version alone, so renaming an applied file does not make it
        // run again.
        if (applied.contains(m.version))
            continue;
        // A failing script throws here, so later migrations stay unapplied and the names already
        // applied are not returned.
        runScript(m.resource);
        done.append(m.name);
    }
    return done;
}

void Migrator::seed()
{
    for (const Script &s : seeds())
        runScript(s.resource);
}

void Migrator::loadDemoData(int workers, int upToScript)
{
    QSqlQuery q(m_db);
    // With false the setting lasts for the whole session, so the demo scripts run after it can
    // read the worker count as text.
    q.prepare(QStringLiteral("SELECT set_config('talvoro.demo_workers', :n, false)"));
    q.bindValue(QStringLiteral(":n"), QString::number(workers));
    if (!q.exec())
        throw DbError(DbError::Kind::Statement, q.lastError().text());
    // The workers first, then what each subsystem adds on top of them, in name order.
    for (const Script &s : scriptsIn(QStringLiteral(":/db/demo"))) {
        // The version comes from the file prefix; the default of 9999 runs every demo script.
        if (s.version <= upToScript)
            runScript(s.resource);
    }
}

void Migrator::runScript(const QString &resource)
{
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly))
        throw DbError(DbError::Kind::Schema, QStringLiteral("missing script %1").arg(resource));
    // Each script is one transaction of its own (BEGIN ... COMMIT inside the file), sent as one
    // text so that the server runs it exactly as psql -f would.
    try {
        SqlScript::run(m_db, file.readAll());
    } catch (const DbError &e) {
        // The kind is kept, so callers still tell Schema from Statement, and the message gains the
        // file name.
        throw DbError(e.kind(),
                      QStringLiteral("%1: %2").arg(QFileInfo(resource).fileName(), e.message()));
    }
}
