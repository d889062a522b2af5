#pragma once

#include "db/SqlConfig.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>

// A fresh database for one test, cloned from the migrated and seeded template that
// ./talvoro test prepares, and dropped again at the end of the test.
//
// The server comes from TALVORO_TEST_PGHOST, TALVORO_TEST_PGPORT, TALVORO_TEST_PGUSER and
// TALVORO_TEST_TEMPLATE; run the tests through ./talvoro test.
class TestDatabase
{
public:
    // fromTemplate false gives an empty database (no schema).
    explicit TestDatabase(bool fromTemplate = true);
    ~TestDatabase();
    TestDatabase(const TestDatabase &) = delete;
    TestDatabase &operator=(const TestDatabase &) = delete;

    const QString &name() const { return m_name; }
    // Settings that reach this database.
    SqlConfig config() const;
    // A connection of the test's own, separate from any connection under test.
    QSqlDatabase db() const;

    // Runs a statement on the test's connection and returns the first column of the first row.
    QVariant scalar(const QString &sql, const QVariantMap &values = {}) const;
    void exec(const QString &sql, const QVariantMap &values = {}) const;

    // Runs a statement on the server's maintenance database as the superuser.
    static void serverExec(const QString &sql);
    static SqlConfig serverConfig(const QString &database);

private:
    QString m_name;
    QString m_connection;
};
