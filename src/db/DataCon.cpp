#include "db/DataCon.h"

#include "db/Migrator.h"

#include "db/PgHandle.h"

#include <QSqlError>

TDataCon *DataCon = nullptr;

namespace {

// The server waits this long for a connection to open before it counts as refused; without a
// limit an unreachable server would leave the program hanging at start-up.
constexpr int kConnectTimeoutSeconds = 15;

QString driverText(const QSqlError &error)
{
    QString text = error.databaseText().trimmed();
    const QString driver = error.driverText().trimmed();
    if (text.isEmpty())
        return driver;
    return text;
}

} // namespace

TDataCon::TDataCon(QObject *parent, const QString &connectionName)
    : QObject(parent), m_connectionName(connectionName)
{
}

TDataCon::~TDataCon()
{
    close();
    if (QSqlDatabase::contains(m_connectionName))
        QSqlDatabase::removeDatabase(m_connectionName);
}

void TDataCon::open(const SqlConfig &config)
{
    m_config = config;
    QSqlDatabase db = QSqlDatabase::contains(m_connectionName)
                          ? QSqlDatabase::database(m_connectionName, false)
                          : QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_connectionName);
    if (!db.isValid())
        throw DbError(DbError::Kind::Connect,
                      QStringLiteral("UniError. Message - The PostgreSQL driver of Qt (QPSQL) is "
                                     "not installed."));
    db.setHostName(config.server);
    db.setDatabaseName(config.database);
    db.setUserName(config.username);
    db.setPassword(config.password);
    db.setPort(config.port);
    db.setConnectOptions(QStringLiteral("application_name=%1;connect_timeout=%2")
                             .arg(QLatin1String(kApplicationName))
                             .arg(kConnectTimeoutSeconds));
    if (!db.open()) {
        const QString text = driverText(db.lastError());
        throw DbError(DbError::Kind::Connect, QStringLiteral("UniError. Message - ") + text);
    }
}

void TDataCon::close()
{
    if (QSqlDatabase::contains(m_connectionName))
        QSqlDatabase::database(m_connectionName, false).close();
}

bool TDataCon::isOpen() const
{
    return QSqlDatabase::contains(m_connectionName) &&
           QSqlDatabase::database(m_connectionName, false).isOpen();
}

QSqlDatabase TDataCon::database() const
{
    return QSqlDatabase::database(m_connectionName, false);
}

bool TDataCon::connectionLost() const
{
    const QSqlDatabase db = database();
    if (!db.isOpen())
        return true;
    PGconn *conn = pgConnection(db);
    return conn == nullptr || PQstatus(conn) == CONNECTION_BAD;
}

bool TDataCon::tryRun(QSqlQuery &query, const QString &sql, const QVariantMap &values,
                      bool execute)
{
    // A statement without values goes as it is (it may be several statements, or BEGIN);
    // one with values is prepared and every value bound.
    if (values.isEmpty() && execute)
        return query.exec(sql);
    if (!query.prepare(sql))
        return false;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        query.bindValue(QLatin1Char(':') + it.key(), it.value());
    return !execute || query.exec();
}

QSqlQuery TDataCon::exec(const QString &sql, const QVariantMap &values)
{
    for (;;) {
        QSqlQuery query(database());
        if (tryRun(query, sql, values, true))
            return query;
        handleFailure(query);
    }
}

void TDataCon::prepareOnly(const QString &sql)
{
    for (;;) {
        QSqlQuery query(database());
        if (tryRun(query, sql, {}, false))
            return;
        handleFailure(query);
    }
}

void TDataCon::handleFailure(const QSqlQuery &query)
{
    if (!connectionLost())
        fail(DbError::Kind::Statement, driverText(query.lastError()));
    if (m_lossCount >= 1) {
        m_lossCount = 0;
        fail(DbError::Kind::ConnectionLost, driverText(query.lastError()));
    }
    ++m_lossCount;
    reconnect();
    if (inTransaction())
        throw DbError(DbError::Kind::ConnectionReset,
                      QStringLiteral("The connection was reset during a transaction."));
}

void TDataCon::reconnect()
{
    QSqlDatabase db = database();
    db.close();
    ++m_generation;
    if (!db.open())
        fail(DbError::Kind::ConnectionLost, driverText(db.lastError()));
}

void TDataCon::fail(DbError::Kind kind, const QString &detail)
{
    const DbError error(kind, detail);
    if (m_errorHandler)
        m_errorHandler(error);
    throw error;
}

int TDataCon::schemaVersion()
{
    QSqlQuery q = exec(QStringLiteral(
        "SELECT CASE WHEN to_regclass('schema_version') IS NULL THEN 0 ELSE 1 END"));
    if (!q.next() || q.value(0).toInt() == 0)
        return 0;
    q = exec(QStringLiteral("SELECT coalesce(max(version), 0) FROM schema_version"));
    return q.next() ? q.value(0).toInt() : 0;
}

void TDataCon::requireSchema()
{
    const int have = schemaVersion();
    const int need = Migrator::latestVersion();
    if (have == 0)
        throw DbError(DbError::Kind::Schema,
                      QStringLiteral("The database \"%1\" on %2 has no Talvoro tables. An "
                                     "administrator creates them with: talvoro-admin migrate")
                          .arg(m_config.database, m_config.server));
    if (have < need)
        throw DbError(DbError::Kind::Schema,
                      QStringLiteral("The database \"%1\" on %2 is at schema version %3; this "
                                     "program needs version %4. An administrator updates it with: "
                                     "talvoro-admin migrate")
                          .arg(m_config.database, m_config.server)
                          .arg(have)
                          .arg(need));
}

void TDataCon::lockNumbering(const QString &sequenceName)
{
    exec(QStringLiteral("SELECT pg_advisory_xact_lock(hashtext(:name))"),
         {{QStringLiteral("name"), QStringLiteral("talvoro.numbering.") + sequenceName}});
}
