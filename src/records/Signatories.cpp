/*
 * Reads one signature row by its key and rewrites its fullname, positions and designations. The
 * key and sig_type are read but never written here.
 */
#include "records/Signatories.h"

#include "db/DataCon.h"

#include <QSqlQuery>

std::optional<Signatories::Signatory> Signatories::read(qint64 signatoriesid)
{
    QSqlQuery q = m_con.exec(QStringLiteral("SELECT fullname,positions,designations,sig_type FROM "
                                            "signatories where signatoriesid = :id"),
                             {{QStringLiteral("id"), signatoriesid}});
    if (!q.next())
        return std::nullopt;
    // The key comes from the argument, not the query. sig_type is column 3 of the select, although
    // it is the second field of the struct.
    return Signatory{signatoriesid, q.value(3).toString(), q.value(0).toString(),
                     q.value(1).toString(), q.value(2).toString()};
}

bool Signatories::change(qint64 signatoriesid, const QString &fullname, const QString &positions,
                         const QString &designations)
{
    QSqlQuery q = m_con.exec(QStringLiteral("Update signatories set fullname = :fullname,"
                                            "positions = :positions,designations = :designations "
                                            "where signatoriesid = :id"),
                             {{QStringLiteral("fullname"), fullname},
                              {QStringLiteral("positions"), positions},
                              {QStringLiteral("designations"), designations},
                              {QStringLiteral("id"), signatoriesid}});
    // A key with no row affects nothing and gives false.
    return q.numRowsAffected() > 0;
}
