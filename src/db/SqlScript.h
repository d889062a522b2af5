#pragma once

#include <QByteArray>
#include <QSqlDatabase>

namespace SqlScript {

// Runs a text of several statements the way psql -f does, stopping at the first that fails.
// Qt's driver reports only the first statement's result of such a text, so a failure further
// down would pass unnoticed; this goes to the connection's libpq handle instead. On failure
// any open transaction is rolled back and DbError carries the server's message.
void run(const QSqlDatabase &db, const QByteArray &sql);

} // namespace SqlScript
