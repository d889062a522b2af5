/*
 * Tests the database connection wrapper against a live PostgreSQL test server. It covers
 * connecting, binding values and reporting refused connections and statements. It also covers
 * surviving one lost connection, re-running or settling interrupted transactions, advisory
 * numbering locks and the schema check. Recorder keeps the kind of each error passed to the
 * connection's handler, which the tests treat as the path that ends the program, so an empty
 * record means the program goes on.
 */
#include "db/DataCon.h"
#include "TestDatabase.h"

#include "QtPrinters.h"
#include <QSqlQuery>

#include <gtest/gtest.h>
#include <utility>

namespace {

// Ends the backend of the connection under test from the test's own connection, as a server
// restart or a dropped network would.
void terminateBackend(TestDatabase &tdb, TDataCon &con)
{
    // The pid is read through the connection under test, since that is the session to end.
    QSqlQuery q = con.exec(QStringLiteral("SELECT pg_backend_pid()"));
    ASSERT_TRUE(q.next());
    const int pid = q.value(0).toInt();
    // The second argument makes pg_terminate_backend wait up to 5000 ms for the session to end, so
    // the next statement does not race the termination.
    tdb.exec(QStringLiteral("SELECT pg_terminate_backend(:pid, 5000)"), {{"pid", pid}});
}

struct Recorder
{
    QList<DbError::Kind> kinds;
    TDataCon::ErrorHandler handler()
    {
        return [this](const DbError &e) { kinds.append(e.kind()); };
    }
};

TEST(DataCon, ConnectsAsTheProgramAndBindsValuesAsTheyAre)
{
    TestDatabase tdb;
    TDataCon con(nullptr, QStringLiteral("under-test"));
    con.open(tdb.config());
    QSqlQuery q = con.exec(QStringLiteral("SELECT current_setting('application_name')"));
    ASSERT_TRUE(q.next());
    // The session must carry the program's name as its application_name.
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("TALVOR"));

    // The value holds quotes, a SQL comment, a backslash, a ñ and a :value that looks like a
    // placeholder. Storing it exactly shows it was passed as a value, not as part of the SQL.
    const QString hostile = QStringLiteral("O'Brien'); DROP TABLE office; --:value \\ ñ");
    con.exec(QStringLiteral("INSERT INTO office(officename) VALUES (:name)"), {{"name", hostile}});
    EXPECT_EQ(tdb.scalar(QStringLiteral("SELECT officename FROM office")).toString(), hostile);
}

TEST(DataCon, RefusedConnectionIsReportedWithTheDriversText)
{
    // The database named here does not exist, so the server refuses the connection, and the
    // message must carry the driver's text with that name.
    SqlConfig c = TestDatabase::serverConfig(QStringLiteral("no_such_database_here"));
    TDataCon con(nullptr, QStringLiteral("under-test"));
    try {
        con.open(c);
        FAIL() << "connected";
    } catch (const DbError &e) {
        EXPECT_EQ(e.kind(), DbError::Kind::Connect);
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("UniError. Message - ")));
        EXPECT_TRUE(e.message().contains(QStringLiteral("no_such_database_here"))) << e.what();
    }
    EXPECT_FALSE(con.isOpen());

    c.port = 1; // nothing listens there
    EXPECT_THROW(con.open(c), DbError);
}

TEST(DataCon, FirstLostConnectionIsSurvivedAndTheSecondEndsTheProgram)
{
    TestDatabase tdb;
    TDataCon con(nullptr, QStringLiteral("under-test"));
    Recorder errors;
    con.setErrorHandler(errors.handler());
    con.open(tdb.config());

    // The first loss is absorbed: the insert runs again on a new session, the handler hears
    // nothing, and the row lands exactly once.
    terminateBackend(tdb, con);
    con.exec(QStringLiteral("INSERT INTO office(officename) VALUES (:n)"), {{"n", "After drop"}});
    EXPECT_TRUE(errors.kinds.isEmpty());
    EXPECT_EQ(
        tdb.scalar(QStringLiteral("SELECT count(*) FROM office WHERE officename = 'After drop'"))
            .toInt(),
        1)
        << "the interrupted statement ran again, once";

    // A second loss on the same connection is not retried: exec throws ConnectionLost and the
    // handler runs.
    terminateBackend(tdb, con);
    try {
        con.exec(QStringLiteral("SELECT 1"));
        FAIL() << "second loss survived";
    } catch (const DbError &e) {
        EXPECT_EQ(e.kind(), DbError::Kind::ConnectionLost);
    }
    EXPECT_EQ(errors.kinds, QList<DbError::Kind>{DbError::Kind::ConnectionLost})
        << "the handler that ends the program ran once";
}

TEST(DataCon, ActionInterruptedByTheFirstLossRunsAgainWhole)
{
    TestDatabase tdb;
    TDataCon con(nullptr, QStringLiteral("under-test"));
    con.open(tdb.config());
    int runs = 0;
    // The action ends its own session only on the first run, and the whole lambda then runs again.
    // The rows of the first run must be gone, so the count of 2 is the two halves of the second
    // run.
    con.transact([&] {
        ++runs;
        con.exec(QStringLiteral("INSERT INTO office(officename) VALUES ('first half')"));
        if (runs == 1)
            terminateBackend(tdb, con);
        con.exec(QStringLiteral("INSERT INTO office(officename) VALUES ('second half')"));
    });
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(tdb.scalar(QStringLiteral("SELECT count(*) FROM office")).toInt(), 2)
        << "the action landed once, whole";
}

TEST(DataCon, FailedActionLeavesNothingBehind)
{
    TestDatabase tdb;
    TDataCon con(nullptr, QStringLiteral("under-test"));
    Recorder errors;
    con.setErrorHandler(errors.handler());
    con.open(tdb.config());
    try {
        // The second statement names a missing table, so the server refuses it with state 42P01.
        // The whole transaction must roll back, taking the first insert with it.
        con.transact([&] {
            con.exec(QStringLiteral("INSERT INTO office(officename) VALUES ('kept?')"));
            con.exec(QStringLiteral("INSERT INTO no_such_table VALUES (1)"));
        });
        ADD_FAILURE() << "no error";
    } catch (const DbError &e) {
        EXPECT_EQ(e.kind(), DbError::Kind::Statement);
        EXPECT_EQ(e.sqlState(), QStringLiteral("42P01"));
    }
    EXPECT_TRUE(errors.kinds.isEmpty()) << "a refused statement does not end the program";
    EXPECT_EQ(tdb.scalar(QStringLiteral("SELECT count(*) FROM office")).toInt(), 0);
    EXPECT_FALSE(con.inTransaction());

    // An exception of the action's own, not from the database, must also roll back and leave
    // transact unchanged.
    EXPECT_THROW(con.transact([&] {
        con.exec(QStringLiteral("INSERT INTO office(officename) VALUES ('kept?')"));
        throw std::runtime_error("a rule of the action said no");
    }),
                 std::runtime_error);
    EXPECT_EQ(tdb.scalar(QStringLiteral("SELECT count(*) FROM office")).toInt(), 0);
}

TEST(DataCon, NumberingLockSerialisesTwoWorkstations)
{
    TestDatabase tdb;
    TDataCon first(nullptr, QStringLiteral("first"));
    TDataCon second(nullptr, QStringLiteral("second"));
    first.open(tdb.config());
    second.open(tdb.config());
    // The numbering lock is taken inside a transaction. The second connection probes the same
    // hashtext key with the try form, which returns false rather than waiting.
    Transaction tx(first);
    first.lockNumbering(QStringLiteral("deployment"));
    // The second workstation cannot take the same lock while the first holds it.
    QSqlQuery q = second.exec(QStringLiteral(
        "SELECT pg_try_advisory_xact_lock(hashtext('talvoro.numbering.deployment'))"));
    ASSERT_TRUE(q.next());
    EXPECT_FALSE(q.value(0).toBool());
    // Committing ends the transaction and frees the lock, so the same probe now succeeds.
    tx.commit();
    q = second.exec(QStringLiteral(
        "SELECT pg_try_advisory_xact_lock(hashtext('talvoro.numbering.deployment'))"));
    ASSERT_TRUE(q.next());
    EXPECT_TRUE(q.value(0).toBool());
}

TEST(DataCon, DatabaseWithoutTheSchemaIsNamedInTheMessage)
{
    // With false the database has no schema tables, and schemaVersion reads 0; the refusal must
    // name the database and the migrate command.
    TestDatabase empty(false);
    TDataCon con(nullptr, QStringLiteral("under-test"));
    con.open(empty.config());
    EXPECT_EQ(con.schemaVersion(), 0);
    try {
        con.requireSchema();
        FAIL() << "accepted a database without tables";
    } catch (const DbError &e) {
        EXPECT_EQ(e.kind(), DbError::Kind::Schema);
        EXPECT_TRUE(e.message().contains(empty.name()));
        EXPECT_TRUE(e.message().contains(QStringLiteral("talvoro-admin migrate")));
    }

    TestDatabase ready;
    TDataCon ok(nullptr, QStringLiteral("ready"));
    ok.open(ready.config());
    EXPECT_NO_THROW(ok.requireSchema());
}

TEST(DataCon, ARefusedStatementFailsTheActionNotTheProgram)
{
    TestDatabase tdb;
    TDataCon con(nullptr, QStringLiteral("under-test"));
    Recorder errors;
    con.setErrorHandler(errors.handler());
    con.open(tdb.config());
    struct Case
    {
        const char *what;
        QString sql;
        QVariantMap values;
        const char *sqlState; // nullptr: any
    };
    // The server refuses each case for its value, not its SQL: a text longer than the column, a
    // NUL inside the text, and a cast of non-digits to integer. Such errors are recoverable, leave
    // no transaction open and never reach the handler.
    const Case cases[] = {
        {"value too long",
         QStringLiteral("INSERT INTO office(officename) VALUES (:n)"),
         {{"n", QString(300, QLatin1Char('x'))}},
         "22001"},
        {"NUL in a pasted text",
         QStringLiteral("INSERT INTO office(officename) VALUES (:n)"),
         {{"n", QStringLiteral("a") + QChar(0) + QStringLiteral("b")}},
         nullptr},
        {"not a number", QStringLiteral("SELECT CAST(:n AS integer)"), {{"n", "abc"}}, "22P02"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        try {
            con.exec(c.sql, c.values);
            ADD_FAILURE() << "accepted";
        } catch (const DbError &e) {
            EXPECT_TRUE(e.isRecoverable());
            if (c.sqlState) {
                EXPECT_EQ(e.sqlState(), QLatin1String(c.sqlState)) << e.what();
            }
            EXPECT_TRUE(e.userMessage().contains(QStringLiteral("Nothing was changed")));
        }
        EXPECT_FALSE(con.inTransaction());
    }
    EXPECT_TRUE(errors.kinds.isEmpty());
    EXPECT_EQ(con.exec(QStringLiteral("SELECT count(*) FROM office")).next(), true)
        << "the connection goes on";
}

// The connection drops right after the server ran COMMIT: the program never heard the answer.
TEST(DataCon, ACommitWhoseAnswerWasLostIsNotRunTwice)
{
    TestDatabase tdb;
    TDataCon con(nullptr, QStringLiteral("under-test"));
    Recorder errors;
    con.setErrorHandler(errors.handler());
    con.open(tdb.config());
    bool drop = true;
    // The hook sees each SQL text before it is sent, and a true result makes the call act as a
    // dropped connection. std::exchange returns true once and then clears drop, so only the first
    // COMMIT is hit.
    con.setFaultHook([&](const QString &sql) {
        return sql == QLatin1String("COMMIT") && std::exchange(drop, false);
    });

    int runs = 0;
    // transact must not run the action again when the commit did land, and its result is the id of
    // the committed row.
    const int id = con.transact([&] {
        ++runs;
        QSqlQuery q = con.exec(
            QStringLiteral("INSERT INTO office(officename) VALUES ('once') RETURNING officeid"));
        return q.next() ? q.value(0).toInt() : -1;
    });
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(tdb.scalar(QStringLiteral("SELECT count(*) FROM office")).toInt(), 1);
    EXPECT_EQ(tdb.scalar(QStringLiteral("SELECT officeid FROM office")).toInt(), id)
        << "the action's result is the committed one";

    // A single INSERT outside a transaction is just as safe.
    TDataCon other(nullptr, QStringLiteral("under-test-2"));
    other.setErrorHandler(errors.handler());
    other.open(tdb.config());
    // drop is armed again for the second connection's hook; the single insert must still land
    // exactly once.
    drop = true;
    other.setFaultHook([&](const QString &sql) {
        return sql == QLatin1String("COMMIT") && std::exchange(drop, false);
    });
    other.exec(QStringLiteral("INSERT INTO office(officename) VALUES (:n)"), {{"n", "single"}});
    EXPECT_EQ(tdb.scalar(QStringLiteral("SELECT count(*) FROM office WHERE officename = 'single'"))
                  .toInt(),
              1);
    EXPECT_TRUE(errors.kinds.isEmpty());
}

TEST(DataCon, SettlingALostTransactionEndsTheOldSessionFirst)
{
    TestDatabase tdb;
    TDataCon con(nullptr, QStringLiteral("under-test"));
    TDataCon old(nullptr, QStringLiteral("old-session"));
    con.open(tdb.config());
    old.open(tdb.config());

    // A session that never heard of its loss: still in progress, holding its row.
    Transaction open(old);
    // The old session stays inside its transaction, so its row is not committed. The insert
    // returns the transaction id as text and the session's pid, which settleTransaction needs.
    QSqlQuery q =
        old.exec(QStringLiteral("INSERT INTO office(officename) VALUES ('pending') "
                                "RETURNING pg_current_xact_id()::text, pg_backend_pid()"));
    ASSERT_TRUE(q.next());
    const int oldPid = q.value(1).toInt();
    // Settling a transaction still in progress ends its session first, so that session can never
    // commit afterwards, and then reports Aborted.
    EXPECT_EQ(con.settleTransaction(q.value(0).toString(), oldPid), TDataCon::Outcome::Aborted);
    EXPECT_EQ(tdb.scalar(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE pid = :p"),
                         {{"p", oldPid}})
                  .toInt(),
              0)
        << "the old session was ended";

    // con is outside any transaction, so this insert commits on its own, and settling its id
    // reports Committed.
    q = con.exec(QStringLiteral("INSERT INTO office(officename) VALUES ('done') "
                                "RETURNING pg_current_xact_id()::text, pg_backend_pid()"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(con.settleTransaction(q.value(0).toString(), q.value(1).toInt()),
              TDataCon::Outcome::Committed);
}

} // namespace
