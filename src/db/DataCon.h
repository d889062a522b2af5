#pragma once

#include "db/DbError.h"
#include "db/QueryCatalogue.h"
#include "db/SqlConfig.h"

#include <QObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariantMap>
#include <functional>
#include <type_traits>

class Transaction;

// The program's one database connection ("MainCon") and its catalogue of named list queries.
//
// Every statement goes through exec(), which binds every value and applies the failure policy:
// - the first lost connection of a run is survived: the connection is reopened and the
//   statement runs again (inside a transaction the whole action runs again, see transact());
// - any other failure, and a second lost connection, call the error handler (the program shows
//   "System Connection Failed, ..." and ends) and then throw DbError.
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
    QSqlQuery exec(const QString &sql, const QVariantMap &values = {});
    // Prepares a statement on the server without running it: the server checks it against the
    // schema. Throws DbError when it does not fit.
    void prepareOnly(const QString &sql);

    // The schema version recorded in the database, 0 when it has no schema.
    int schemaVersion();
    // Throws DbError (Kind::Schema) with a message that says what to do when the database lacks
    // the schema this program was built for.
    void requireSchema();

    // Runs work in one transaction: it lands whole or not at all. When the first lost
    // connection of the run interrupts it, the work runs once more on the new connection, so
    // work must only touch the database and its own locals.
    template <typename Work>
    auto transact(Work &&work) -> std::invoke_result_t<Work>;

    // Serialises allocation of a numbering sequence (control numbers) until the transaction
    // ends, across every workstation.
    void lockNumbering(const QString &sequenceName);

    bool inTransaction() const { return m_transactionDepth > 0; }

    QueryCatalogue &catalogue() { return m_catalogue; }

private:
    friend class Transaction;

    bool connectionLost() const;
    bool tryRun(QSqlQuery &query, const QString &sql, const QVariantMap &values, bool execute);
    void reconnect();
    [[noreturn]] void fail(DbError::Kind kind, const QString &detail);
    // Applies the failure policy to a failed statement: throws, or returns after reconnecting
    // when the statement should run again.
    void handleFailure(const QSqlQuery &query);

    QString m_connectionName;
    SqlConfig m_config;
    ErrorHandler m_errorHandler;
    QueryCatalogue m_catalogue;
    int m_lossCount = 0;
    int m_transactionDepth = 0;
    int m_generation = 0; // incremented on each reconnect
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
auto TDataCon::transact(Work &&work) -> std::invoke_result_t<Work>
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
            if (e.kind() != DbError::Kind::ConnectionReset || attempt > 0 || inTransaction())
                throw;
        }
    }
}
