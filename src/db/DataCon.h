#pragma once

#include "db/DbError.h"
#include "db/SqlConfig.h"

#include <QObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <type_traits>

class QueryCatalogue;
struct PreparedStatement;
class Transaction;

// The program's one database connection ("MainCon") and its catalogue of named list queries.
//
// Every statement goes through exec(), which binds every value and applies the failure policy:
// - a statement the server refuses throws DbError (Kind::Statement, with its SQLSTATE); the
//   connection is fine, the action's transaction rolls back and the program goes on;
// - the first lost connection of a run is survived: the connection is reopened and a read runs
//   again. A write never simply runs again: every write runs in a transaction whose id is taken
//   at BEGIN, and after the loss the server is asked what became of it (see transact());
// - a second lost connection calls the error handler (the program shows "System Connection
//   Failed, ..." and ends) and then throws DbError.
class TDataCon : public QObject
{
    Q_OBJECT

public:
    static constexpr char kConnectionName[] = "MainCon";
    static constexpr char kApplicationName[] = "TALVOR";
    static constexpr char kErrorCaption[] = "Connection error";
    static constexpr char kErrorMessage[] =
        "System Connection Failed, Please contact your System Administrator!";

    using ErrorHandler = std::function<void(const DbError &error)>;

    explicit TDataCon(QObject *parent = nullptr, const QString &connectionName = kConnectionName);
    ~TDataCon() override;

    // Opens the connection. Throws DbError (Kind::Connect) with "UniError. Message - " and the
    // driver's text when the server cannot be reached or refuses the account.
    void open(const SqlConfig &config);
    void close();
    bool isOpen() const;
    QSqlDatabase database() const;
    const SqlConfig &config() const { return m_config; }

    // Called before a fatal DbError is thrown. The program's handler tells the user and ends
    // the program; without one the error is only thrown.
    void setErrorHandler(ErrorHandler handler) { m_errorHandler = std::move(handler); }

    // Runs one statement with its named values (":name" in the text, "name" in the map) bound.
    // A statement that writes (INSERT, UPDATE, DELETE) outside a transaction runs in one of its
    // own, so that a lost answer is never taken for a failure and run twice.
    // A statement with values stays prepared on the connection (one round trip per run after
    // the first); the query returned is valid until the same text runs again.
    QSqlQuery exec(const QString &sql, const QVariantMap &values = {});
    // Runs a statement the caller keeps prepared (a grid's model keeps its own rows).
    QSqlQuery run(PreparedStatement &statement, const QVariantMap &values);
    // Has the server check every statement against the schema in one round trip, without
    // running any. Throws DbError (Kind::Statement) naming the server's reason when one does
    // not fit.
    void checkStatements(const QStringList &statements);

    // Round trips to the server so far (a statement's first PREPARE on the connection is
    // counted apart): what an action costs a clerk 20 ms from the server.
    int roundTrips() const { return m_roundTrips; }
    int prepares() const { return m_prepares; }

    // The schema version recorded in the database, 0 when it has no schema.
    int schemaVersion();
    // Throws DbError (Kind::Schema) with a message that says what to do when the database lacks
    // the schema this program was built for.
    void requireSchema();

    // Runs work in one transaction: it lands whole or not at all. When the first lost
    // connection of the run interrupts it, the server is asked what became of the transaction:
    // committed (the COMMIT landed, only its answer was lost) returns the work's result as it
    // is; aborted runs the work once more on the new connection (so work must only touch the
    // database and its own locals); unknown throws DbError (Kind::OutcomeUnknown) and runs
    // nothing again.
    template <typename Work> auto transact(Work &&work) -> std::invoke_result_t<Work>;
    // transact() holding the numbering lock of sequenceName (see lockNumbering()) from the
    // start: the lock travels with BEGIN, so it costs no round trip of its own.
    template <typename Work>
    auto transactLocked(const QString &sequenceName, Work &&work) -> std::invoke_result_t<Work>;

    // What became of a transaction after its connection was lost. One still in progress (the
    // old session lives on, holding its locks) is ended first.
    enum class Outcome { Committed, Aborted, Unknown };
    Outcome settleTransaction(const QString &transactionId, int backendPid);

    // Tests only: called after each statement the server ran; returning true drops the
    // connection at that moment, as a network failure would after the server did the work.
    using FaultHook = std::function<bool(const QString &sql)>;
    void setFaultHook(FaultHook hook) { m_faultHook = std::move(hook); }

    // Serialises allocation of a numbering sequence (control numbers) until the transaction
    // ends, across every workstation.
    void lockNumbering(const QString &sequenceName);

    bool inTransaction() const { return m_transactionDepth > 0; }

    QueryCatalogue &catalogue() { return *m_catalogue; }

private:
    friend class Transaction;

    bool connectionLost() const;
    // Tests only: applies the fault hook after a statement ran; true when it dropped the
    // connection and the statement must be tried again (or the failure policy threw).
    bool injectedFault(const QString &sql);
    void reconnect();
    [[noreturn]] void fail(DbError::Kind kind, const QString &detail);
    // Applies the failure policy to a failed statement: throws, or returns after reconnecting
    // when the statement should run again.
    void handleFailure(const QString &text, const QString &sqlState);
    void handleFailure(const QSqlQuery &query);
    // BEGIN and the transaction's id and session in one round trip.
    void beginTracked();
    void dropConnectionForTest();
    [[noreturn]] void throwLostTransaction();

    QString m_connectionName;
    SqlConfig m_config;
    ErrorHandler m_errorHandler;
    std::unique_ptr<QueryCatalogue> m_catalogue;
    int m_lossCount = 0;
    int m_transactionDepth = 0;
    int m_generation = 0; // incremented on each reconnect
    struct StatementCache;
    std::unique_ptr<StatementCache> m_prepared; // exec()'s statements, by text
    int m_roundTrips = 0;
    int m_prepares = 0;
    QString m_beginLock;     // numbering lock the next BEGIN takes (transactLocked)
    QString m_transactionId; // of the open outer transaction
    int m_backendPid = 0;
    Outcome m_lostOutcome = Outcome::Aborted; // of the last transaction lost with its connection
    FaultHook m_faultHook;
};

// The program's connection, created at start-up (nullptr in tools and tests that make their own).
extern TDataCon *DataCon;

// One transaction on a TDataCon: commit() ends it, leaving the scope without commit() rolls
// it back. A Transaction inside another joins the outer one.
class Transaction
{
public:
    explicit Transaction(TDataCon &con);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    void commit();

private:
    TDataCon &m_con;
    int m_generation;
    bool m_outer;
    bool m_done = false;
};

template <typename Work>
auto TDataCon::transactLocked(const QString &sequenceName, Work &&work)
    -> std::invoke_result_t<Work>
{
    // Inside an open transaction there is no BEGIN to carry the lock: it is a statement of its
    // own (never skipped).
    if (inTransaction()) {
        return transact([&] {
            lockNumbering(sequenceName);
            return work();
        });
    }
    struct Reset
    {
        QString &lock;
        ~Reset() { lock.clear(); }
    } reset{m_beginLock};
    m_beginLock = sequenceName;
    return transact(std::forward<Work>(work));
}

template <typename Work> auto TDataCon::transact(Work &&work) -> std::invoke_result_t<Work>
{
    for (int attempt = 0;; ++attempt) {
        try {
            Transaction tx(*this);
            if constexpr (std::is_void_v<std::invoke_result_t<Work>>) {
                work();
                tx.commit();
                return;
            } else {
                auto result = work();
                tx.commit();
                return result;
            }
        } catch (const DbError &e) {
            if (e.kind() != DbError::Kind::ConnectionReset || inTransaction())
                throw;
            if (m_lostOutcome == Outcome::Unknown || attempt > 0)
                throwLostTransaction();
        }
    }
}
