/*
 * Runs a text of several statements straight through libpq, rolling back and throwing on the first
 * failure.
 */
#include "db/SqlScript.h"

#include "db/DbError.h"

#include "db/PgHandle.h"

namespace SqlScript {

void run(const QSqlDatabase &db, const QByteArray &sql)
{
    PGconn *conn = db.isOpen() ? pgConnection(db) : nullptr;
    if (!conn)
        throw DbError(DbError::Kind::Statement, QStringLiteral("no open PostgreSQL connection"));

    PGresult *result = PQexec(conn, sql.constData());
    const ExecStatusType status = PQresultStatus(result);
    // PGRES_EMPTY_QUERY counts as success, so a text holding only whitespace or comments passes.
    const bool ok =
        status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK || status == PGRES_EMPTY_QUERY;
    const QString message = ok ? QString() : QString::fromUtf8(PQerrorMessage(conn)).trimmed();
    PQclear(result);
    if (ok)
        return;
    // A failed statement inside a transaction leaves it open; the ROLLBACK frees the connection
    // for later work.
    if (PQtransactionStatus(conn) != PQTRANS_IDLE)
        PQclear(PQexec(conn, "ROLLBACK"));
    throw DbError(DbError::Kind::Statement, message);
}

} // namespace SqlScript
