/*
 * Owns the program's PostgreSQL connection through Qt's QPSQL driver and libpq, and runs every
 * statement through exec or run under one retry and failure policy. Statements with values are
 * prepared once and cached by their text, and a generation counter raised on each reconnect tells
 * run to prepare them again. A failure on a live connection throws a Statement error. A lost
 * connection is reopened once and the statement retried; inside a transaction, the server is first
 * asked what became of the lost transaction, and then an error is thrown. beginTracked records the
 * transaction id and backend pid that settleTransaction needs for this.
 */
#include "db/DataCon.h"

#include "db/Migrator.h"
#include "db/NamedQuery.h"
#include "db/PreparedStatement.h"
#include "db/QueryCatalogue.h"

#include <QHash>

#include "db/PgHandle.h"

#include <QRegularExpression>
#include <QSqlError>
#include <utility>

TDataCon *DataCon = nullptr;

namespace {

// The server waits this long for a connection to open before it counts as refused; without a
// limit an unreachable server would leave the program hanging at start-up.
constexpr int kConnectTimeoutSeconds = 15;

QString driverText(const QSqlError &error)
{
    // The server's message is preferred; the driver's own text is used only when the server gave
    // none.
    QString text = error.databaseText().trimmed();
    const QString driver = error.driverText().trimmed();
    if (text.isEmpty())
        return driver;
    return text;
}

// INSERT, UPDATE or DELETE, also inside a WITH: statements that must not simply run again after
// their answer was lost.
bool writes(const QString &sql)
{
    // A WITH counts only when a write keyword follows it anywhere, and DotMatchesEverything lets
    // that match cross line breaks. "WITH x AS (...) UPDATE t ..." matches, while a plain SELECT
    // does not.
    static const QRegularExpression pattern(
        QStringLiteral(
            "^\\s*(INSERT|UPDATE|DELETE|MERGE)\\b|^\\s*WITH\\b.*\\b(INSERT|UPDATE|DELETE)\\b"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    return pattern.match(sql).hasMatch();
}

QString resultError(PGconn *conn, PGresult *result)
{
    // With no result at all, the connection's last error stands in for the result's message.
    const char *text = result ? PQresultErrorMessage(result) : PQerrorMessage(conn);
    return QString::fromUtf8(text).trimmed();
}

QString resultState(PGresult *result)
{
    // SQLSTATE comes only from a result, so a null result gives an empty state.
    const char *state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    return state ? QString::fromLatin1(state) : QString();
}

} // namespace

struct TDataCon::StatementCache
{
    // Entries are keyed by the exact SQL text, so two spellings of one statement are prepared and
    // kept separately.
    QHash<QString, PreparedStatement> byText;
};

TDataCon::TDataCon(QObject *parent, const QString &connectionName)
    : QObject(parent), m_connectionName(connectionName),
      m_catalogue(std::make_unique<QueryCatalogue>()),
      m_prepared(std::make_unique<StatementCache>())
{
}

TDataCon::~TDataCon()
{
    // Statements and grids let go of the connection before it goes.
    m_prepared.reset();
    m_catalogue.reset();
    close();
    // removeDatabase comes last, after the statements and the close, because Qt warns when a
    // connection is removed while still in use.
    if (QSqlDatabase::contains(m_connectionName))
        QSqlDatabase::removeDatabase(m_connectionName);
}

void TDataCon::open(const SqlConfig &config)
{
    m_config = config;
    // A connection already registered under this name is reused without being opened, so a second
    // open changes the settings instead of adding another connection.
    QSqlDatabase db = QSqlDatabase::contains(m_connectionName)
                          ? QSqlDatabase::database(m_connectionName, false)
                          : QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_connectionName);
    // addDatabase returns an invalid handle when the QPSQL plugin cannot be loaded.
    if (!db.isValid())
        throw DbError(DbError::Kind::Connect,
                      QStringLiteral("UniError. Message - The PostgreSQL driver of Qt (QPSQL) is "
                                     "not installed."));
    db.setHostName(config.server);
    db.setDatabaseName(config.database);
    db.setUserName(config.username);
    db.setPassword(config.password);
    db.setPort(config.port);
    // No JIT: it adds a few hundred milliseconds to the period filters and saves nothing on
    // this workload. Custom plans: a kept statement would otherwise switch after five runs to a
    // generic plan that cannot use the search text.
    db.setConnectOptions(
        QStringLiteral("application_name=%1;connect_timeout=%2;options='-c jit=off -c "
                       "plan_cache_mode=force_custom_plan'")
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
    // A missing libpq handle or CONNECTION_BAD means the session is gone, which handleFailure
    // treats differently from a statement the server refused.
    return conn == nullptr || PQstatus(conn) == CONNECTION_BAD;
}

QSqlQuery TDataCon::exec(const QString &sql, const QVariantMap &values)
{
    // Any bound value sends the statement through the prepared cache; a statement without values
    // runs as plain text.
    if (!values.isEmpty()) {
        auto it = m_prepared->byText.find(sql);
        if (it == m_prepared->byText.end())
            it = m_prepared->byText.insert(sql, PreparedStatement(sql));
        return run(*it, values);
    }
    // A write outside a transaction is wrapped in one. A loss during it then goes through the
    // transaction path and is settled, not simply sent again.
    if (!inTransaction() && writes(sql))
        return transact([&] { return exec(sql, values); });
    // The loop ends only by returning or by an exception. handleFailure either throws or
    // reconnects, and after a reconnect the same statement goes out again.
    for (;;) {
        QSqlQuery query(database());
        ++m_roundTrips;
        if (query.exec(sql)) {
            // When the hook chooses this statement, a success is treated as a lost connection and
            // the loop retries as after a real loss.
            if (!injectedFault(sql))
                return query;
            continue;
        }
        handleFailure(query);
    }
}

QSqlQuery TDataCon::run(PreparedStatement &st, const QVariantMap &values)
{
    if (!inTransaction() && writes(st.sql))
        return transact([&] { return run(st, values); });
    for (;;) {
        // The statement keeps the generation it was prepared in. A mismatch means a reconnect has
        // happened since, and its server-side plan is gone.
        if (st.generation != m_generation) {
            st.query = QSqlQuery(database());
            ++m_prepares;
            if (!st.query.prepare(st.sql)) {
                // If the connection was lost, handleFailure has already raised m_generation, so
                // continue prepares the statement again on the new connection.
                handleFailure(st.query);
                continue;
            }
            st.generation = m_generation;
        }
        // Every placeholder is bound on every run: one left unset is NULL, never the value
        // of the previous run.
        for (const QString &name : std::as_const(st.placeholders))
            st.query.bindValue(QLatin1Char(':') + name, values.value(name));
        ++m_roundTrips;
        if (st.query.exec()) {
            if (!injectedFault(st.sql))
                return st.query;
            continue;
        }
        handleFailure(st.query);
    }
}

bool TDataCon::injectedFault(const QString &sql)
{
    if (!m_faultHook || !m_faultHook(sql))
        return false;
    // The backend is really ended, so the handleFailure below finds a lost connection and takes
    // the same path as a real loss.
    dropConnectionForTest();
    handleFailure(QStringLiteral("connection dropped by the test"), {});
    return true;
}

void TDataCon::checkStatements(const QStringList &statements)
{
    // PREPARE and DEALLOCATE of each, sent as one text: the server checks them all against the
    // schema in one round trip and keeps none.
    QString batch;
    for (int i = 0; i < statements.size(); ++i) {
        const QString name = QStringLiteral("talvoro_check_%1").arg(i);
        // Two statements give "PREPARE talvoro_check_0 AS ...; DEALLOCATE talvoro_check_0; PREPARE
        // talvoro_check_1 AS ...", with each text passed through NamedQuery::positional first.
        batch += QStringLiteral("PREPARE %1 AS %2;\nDEALLOCATE %1;\n")
                     .arg(name, NamedQuery::positional(statements.at(i)));
    }
    if (batch.isEmpty())
        return;
    for (;;) {
        PGconn *conn = pgConnection(database());
        ++m_roundTrips;
        PGresult *result = conn ? PQexec(conn, batch.toUtf8().constData()) : nullptr;
        // PQexec returns the last result, or the first error, so one status covers the whole
        // batch. PQresultStatus of a null result is PGRES_FATAL_ERROR, so a missing connection
        // takes the failure path.
        const ExecStatusType status = PQresultStatus(result);
        if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) {
            PQclear(result);
            return;
        }
        const QString text = conn ? resultError(conn, result) : QStringLiteral("no connection");
        const QString state = resultState(result);
        PQclear(result);
        handleFailure(text, state);
    }
}

void TDataCon::beginTracked()
{
    for (;;) {
        PGconn *conn = pgConnection(database());
        // BEGIN, the optional numbering lock and the id query all go in one round trip.
        QByteArray batch = "BEGIN; ";
        if (conn && !m_beginLock.isEmpty()) {
            // The name is the program's own, quoted by libpq all the same.
            const QByteArray key = ("talvoro.numbering." + m_beginLock).toUtf8();
            char *literal = PQescapeLiteral(conn, key.constData(), size_t(key.size()));
            if (literal) {
                // The key uses hashtext and the "talvoro.numbering." prefix, as lockNumbering
                // does, so both take the same lock for one sequence name.
                batch += "SELECT pg_advisory_xact_lock(hashtext(" + QByteArray(literal) + ")); ";
                PQfreemem(literal);
            }
        }
        // pg_current_xact_id assigns a transaction id at once, so settleTransaction has an id to
        // look up even if the transaction never writes.
        batch += "SELECT pg_current_xact_id()::text, pg_backend_pid()";
        ++m_roundTrips;
        PGresult *result = conn ? PQexec(conn, batch.constData()) : nullptr;
        // Only the last statement's result comes back, and that is the one-row id query.
        if (PQresultStatus(result) == PGRES_TUPLES_OK && PQntuples(result) == 1) {
            m_transactionId = QString::fromLatin1(PQgetvalue(result, 0, 0));
            m_backendPid = QByteArray(PQgetvalue(result, 0, 1)).toInt();
            PQclear(result);
            return;
        }
        const QString text = conn ? resultError(conn, result) : QStringLiteral("no connection");
        const QString state = resultState(result);
        PQclear(result);
        // On a live connection the half-begun transaction is rolled back before handleFailure, so
        // the next pass of the loop starts from a clean BEGIN.
        if (conn && !connectionLost())
            PQclear(PQexec(conn, "ROLLBACK"));
        handleFailure(text, state);
    }
}

TDataCon::Outcome TDataCon::settleTransaction(const QString &transactionId, int backendPid)
{
    const QVariantMap id{{QStringLiteral("xid"), transactionId}};
    // Each of the three passes that finds the transaction still in progress ends the old backend
    // and asks again; after the third, the outcome is Unknown.
    for (int attempt = 0; attempt < 3; ++attempt) {
        QSqlQuery q = exec(QStringLiteral("SELECT pg_xact_status(CAST(:xid AS xid8))"), id);
        // The server gives a NULL status for a transaction id it no longer knows.
        if (!q.next() || q.isNull(0))
            return Outcome::Unknown;
        const QString status = q.value(0).toString();
        if (status == QLatin1String("committed"))
            return Outcome::Committed;
        if (status == QLatin1String("aborted"))
            return Outcome::Aborted;
        // Still in progress: the old session never heard of the loss and holds its locks. The
        // pid is checked against the transaction, so a reused pid is never ended.
        exec(QStringLiteral("SELECT pg_terminate_backend(pid, 5000) FROM pg_stat_activity "
                            "WHERE pid = :pid AND backend_xid::text = "
                            "(CAST(:xid AS numeric) % 4294967296)::text"),
             {{QStringLiteral("pid"), backendPid}, {QStringLiteral("xid"), transactionId}});
    }
    return Outcome::Unknown;
}

void TDataCon::throwLostTransaction()
{
    throw DbError(DbError::Kind::OutcomeUnknown,
                  QStringLiteral("The connection to the database was lost while saving, and "
                                 "whether the change was saved cannot be known. Please check it "
                                 "before doing it again."));
}

void TDataCon::dropConnectionForTest()
{
    if (PGconn *conn = pgConnection(database()))
        PQclear(PQexec(conn, "SELECT pg_terminate_backend(pg_backend_pid())"));
}

void TDataCon::handleFailure(const QSqlQuery &query)
{
    handleFailure(driverText(query.lastError()), query.lastError().nativeErrorCode());
}

void TDataCon::handleFailure(const QString &text, const QString &sqlState)
{
    // The server said no and the connection is fine: the caller's action fails, not the program.
    if (!connectionLost())
        throw DbError(DbError::Kind::Statement, text, sqlState);
    // A loss found with m_lossCount already at 1 resets the count, and fail throws ConnectionLost.
    // Otherwise the count rises and the connection is reopened.
    if (m_lossCount >= 1) {
        m_lossCount = 0;
        fail(DbError::Kind::ConnectionLost, text);
    }
    ++m_lossCount;
    reconnect();
    // Outside a transaction this returns normally, and the caller's loop sends its statement again
    // on the new connection.
    if (inTransaction()) {
        const QString id = m_transactionId;
        const int pid = m_backendPid;
        // Asked outside the dead transaction, on the new connection.
        const int depth = std::exchange(m_transactionDepth, 0);
        try {
            // An empty id is taken as aborted without asking the server.
            m_lostOutcome = id.isEmpty() ? Outcome::Aborted : settleTransaction(id, pid);
        } catch (...) {
            m_transactionDepth = depth;
            throw;
        }
        m_transactionDepth = depth;
        // The settled outcome stays in m_lostOutcome when this error is thrown.
        throw DbError(DbError::Kind::ConnectionReset,
                      QStringLiteral("The connection was reset during a transaction."));
    }
}

void TDataCon::reconnect()
{
    // Statements prepared on the old connection died with it; each is prepared again on its
    // next run (the generation tells), and stays where callers may hold it meanwhile.
    QSqlDatabase db = database();
    // Closing first drops the dead handle, so open builds a new libpq connection with the settings
    // given to open.
    db.close();
    ++m_generation;
    if (!db.open())
        fail(DbError::Kind::ConnectionLost, driverText(db.lastError()));
}

void TDataCon::fail(DbError::Kind kind, const QString &detail)
{
    const DbError error(kind, detail);
    // When a handler is set, it sees the error before the error is thrown.
    if (m_errorHandler)
        m_errorHandler(error);
    throw error;
}

int TDataCon::schemaVersion()
{
    // to_regclass gives NULL for a missing table instead of an error, so an empty database reads
    // as version 0 without a failed statement.
    QSqlQuery q = exec(
        QStringLiteral("SELECT CASE WHEN to_regclass('schema_version') IS NULL THEN 0 ELSE 1 END"));
    if (!q.next() || q.value(0).toInt() == 0)
        return 0;
    // An empty schema_version table also gives 0, through coalesce.
    q = exec(QStringLiteral("SELECT coalesce(max(version), 0) FROM schema_version"));
    return q.next() ? q.value(0).toInt() : 0;
}

void TDataCon::requireSchema()
{
    const int have = schemaVersion();
    const int need = Migrator::latestVersion();
    // A database with no schema and one at an older version get separate messages. A version at or
    // above the needed one passes.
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
    // The key is the same one beginTracked builds for m_beginLock, so this call and a tracked
    // BEGIN for one sequence wait on each other.
    exec(QStringLiteral("SELECT pg_advisory_xact_lock(hashtext(:name))"),
         {{QStringLiteral("name"), QStringLiteral("talvoro.numbering.") + sequenceName}});
}
