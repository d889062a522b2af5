/*
 * Gives each test its own PostgreSQL database and removes it afterwards. The constructor sends
 * CREATE DATABASE through a shared maintenance connection to the server's "postgres" database,
 * cloning either the template named in the environment or template0. It then opens a named Qt
 * connection to the new database, which db(), scalar() and exec() reuse. The destructor closes and
 * removes that connection before dropping the database. Server settings come only from environment
 * variables, and every failed connection or statement throws std::runtime_error.
 */
#include "TestDatabase.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <atomic>
#include <stdexcept>

namespace {

// An empty variable counts as unset, so a misconfigured run stops at the first database instead of
// connecting somewhere unintended.
QString env(const char *name)
{
    const QString value = qEnvironmentVariable(name);
    if (value.isEmpty())
        throw std::runtime_error(std::string(name) +
                                 " is not set: run the tests through ./talvoro test");
    return value;
}

QSqlDatabase openConnection(const QString &connection, const SqlConfig &c)
{
    // The connection name is reused if it already exists. database(name, false) fetches it without
    // opening it, and the settings are applied again either way.
    QSqlDatabase db = QSqlDatabase::contains(connection)
                          ? QSqlDatabase::database(connection, false)
                          : QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connection);
    db.setHostName(c.server);
    db.setPort(c.port);
    db.setUserName(c.username);
    db.setPassword(c.password);
    db.setDatabaseName(c.database);
    // The connection is opened only if it is not already open, so repeated serverExec calls share
    // one maintenance connection.
    if (!db.isOpen() && !db.open())
        throw std::runtime_error("cannot connect to the test server: " +
                                 db.lastError().text().toStdString());
    return db;
}

void run(QSqlQuery &q, const QString &sql, const QVariantMap &values)
{
    bool ok;
    // With no values the statement runs directly. Otherwise it is prepared and each key is bound
    // with a leading colon, so the key "id" fills ":id". If prepare fails, no value is bound.
    if (values.isEmpty()) {
        ok = q.exec(sql);
    } else {
        ok = q.prepare(sql);
        for (auto it = values.cbegin(); ok && it != values.cend(); ++it)
            q.bindValue(QLatin1Char(':') + it.key(), it.value());
        ok = ok && q.exec();
    }
    if (!ok)
        throw std::runtime_error("test statement failed: " + sql.toStdString() + ": " +
                                 q.lastError().text().toStdString());
}

} // namespace

SqlConfig TestDatabase::serverConfig(const QString &database)
{
    // Only host, port, user and database are filled in here; the password is left as SqlConfig
    // holds it.
    SqlConfig c;
    c.server = env("TALVORO_TEST_PGHOST");
    c.port = env("TALVORO_TEST_PGPORT").toInt();
    c.username = env("TALVORO_TEST_PGUSER");
    c.database = database;
    return c;
}

void TestDatabase::serverExec(const QString &sql)
{
    // Runs on "postgres" rather than the test database, because PostgreSQL cannot create or drop
    // the database a session is connected to.
    QSqlDatabase db = openConnection(QStringLiteral("test-maintenance"),
                                     serverConfig(QStringLiteral("postgres")));
    QSqlQuery q(db);
    run(q, sql, {});
}

TestDatabase::TestDatabase(bool fromTemplate)
{
    // The process id and a per-process counter keep names apart between parallel test processes
    // and within one. In process 4242, the second database is t_4242_2 with connection
    // "test-t_4242_2".
    static std::atomic<int> counter{0};
    m_name = QStringLiteral("t_%1_%2").arg(QCoreApplication::applicationPid()).arg(++counter);
    m_connection = QStringLiteral("test-") + m_name;
    const QString source =
        fromTemplate ? env("TALVORO_TEST_TEMPLATE") : QStringLiteral("template0");
    serverExec(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(m_name, source));
    openConnection(m_connection, config());
}

TestDatabase::~TestDatabase()
{
    {
        // The scope ends this handle before removeDatabase; Qt warns about removing a connection
        // that is still in use.
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_connection);
    try {
        // WITH (FORCE) ends any other session still on the database. Errors are swallowed because
        // a destructor must not throw.
        serverExec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_name));
    } catch (const std::exception &) {
        // A leftover database disappears with the throwaway server.
    }
}

SqlConfig TestDatabase::config() const
{
    return serverConfig(m_name);
}

QSqlDatabase TestDatabase::db() const
{
    return QSqlDatabase::database(m_connection, false);
}

QVariant TestDatabase::scalar(const QString &sql, const QVariantMap &values) const
{
    QSqlQuery q(db());
    run(q, sql, values);
    // A statement that returns no row gives an invalid QVariant rather than throwing.
    return q.next() ? q.value(0) : QVariant();
}

void TestDatabase::exec(const QString &sql, const QVariantMap &values) const
{
    QSqlQuery q(db());
    run(q, sql, values);
}
