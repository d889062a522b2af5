/*
 * Reads one signatory row by kind; only the first matching row is used.
 */
#include "db/SignatoryLookup.h"

#include "db/DataCon.h"

#include <QSqlQuery>

namespace SignatoryLookup {

Signatory byType(TDataCon &con, const QString &sigType)
{
    QSqlQuery q = con.exec(
        QStringLiteral("SELECT sig_type,upper(fullname) as fullname,positions,designations FROM "
                       "signatories where sig_type ilike :sig_type"),
        {{QStringLiteral("sig_type"), sigType}});
    if (!q.next())
        return {};
    // Column 0, sig_type, is skipped; fullname, positions and designations fill the Signatory in
    // that order.
    return Signatory{q.value(1).toString(), q.value(2).toString(), q.value(3).toString()};
}

} // namespace SignatoryLookup
