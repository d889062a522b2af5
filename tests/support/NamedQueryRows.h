#pragma once

#include "db/DataCon.h"
#include "db/NamedQuery.h"
#include "db/QueryCatalogue.h"

#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QStringList>

// Values of one column of a named query, every row, after refreshing it with these parameters.
inline QStringList namedQueryColumn(TDataCon &con, const QString &query, const QVariantMap &params,
                                    const char *column)
{
    NamedQuery &q = con.catalogue().query(query);
    for (auto it = params.begin(); it != params.end(); ++it)
        q.setParam(it.key(), it.value());
    q.refresh(con);
    QSqlQueryModel *m = q.model();
    while (m->canFetchMore())
        m->fetchMore();
    QStringList out;
    const int c = m->record().indexOf(QLatin1String(column));
    for (int row = 0; row < m->rowCount(); ++row)
        out.append(m->index(row, c).data().toString());
    return out;
}
