/*
 * Reads the workforce listings for a period. choosePeriod sets date1 and date2 on every query that
 * ListingSql::queryNames lists and refreshes them inside one transaction. data() then copies the
 * current rows of the six named queries into maps, so it must follow choosePeriod to see that
 * period.
 */
#include "contracts/WorkforceListings.h"

#include "contracts/ListingSql.h"
#include "db/DataCon.h"
#include "db/QueryCatalogue.h"

#include <QSqlQuery>
#include <QSqlRecord>

QString WorkforceListings::choosePeriod(const QDate &from, const QDate &to)
{
    // An invalid date becomes a NULL parameter.
    const QVariant date1 = from.isValid() ? QVariant(from) : QVariant();
    const QVariant date2 = to.isValid() ? QVariant(to) : QVariant();
    m_con.transact([&] {
        for (const QString &name : ListingSql::queryNames()) {
            NamedQuery &q = m_con.catalogue().query(name);
            q.setParam(QStringLiteral("date1"), date1);
            q.setParam(QStringLiteral("date2"), date2);
            q.refresh(m_con);
        }
    });
    // The "As of" text needs both dates. Otherwise it is empty, and data() then leaves its asOf
    // empty too.
    return from.isValid() && to.isValid() ? asOf(from, to) : QString();
}

QString WorkforceListings::asOf(const QDate &from, const QDate &to)
{
    QSqlQuery q = m_con.exec(ListingSql::asOfStatement(),
                             {{QStringLiteral("date1"), from}, {QStringLiteral("date2"), to}});
    // First column of the first row, or empty when the statement returns no row.
    return q.next() ? q.value(0).toString() : QString();
}

std::vector<QVariantMap> WorkforceListings::rows(TDataCon &con, const QString &queryName)
{
    QSqlQueryModel *model = con.catalogue().query(queryName).model();
    // The model fetches lazily, so without this loop rowCount would count only the rows fetched so
    // far.
    while (model->canFetchMore())
        model->fetchMore();
    // Field names of the model's record become the map keys of every row.
    const QSqlRecord columns = model->record();
    std::vector<QVariantMap> out;
    out.reserve(model->rowCount());
    for (int row = 0; row < model->rowCount(); ++row) {
        const QSqlRecord record = model->record(row);
        QVariantMap map;
        for (int c = 0; c < columns.count(); ++c)
            map.insert(columns.fieldName(c), record.value(c));
        out.push_back(std::move(map));
    }
    return out;
}

WorkforceListings::Data WorkforceListings::data(const QString &asOfText)
{
    Data d;
    d.asOf = asOfText.isEmpty() ? QString() : QStringLiteral("As of ") + asOfText;
    d.charges = rows(m_con, QStringLiteral("JOwithCharging1"));
    d.workers = rows(m_con, QStringLiteral("JOwithCharging"));
    d.totals = rows(m_con, QStringLiteral("Detailed_charging"));
    d.offices = rows(m_con, QStringLiteral("JObyOffice"));
    d.officeRows = rows(m_con, QStringLiteral("JObyOffice1"));
    d.active = rows(m_con, QStringLiteral("JO_ActiveonMonth"));
    // Read from the "employees" column of the first charges row. It is 0 when that listing is
    // empty.
    d.employees =
        d.charges.empty() ? 0 : d.charges.front().value(QStringLiteral("employees")).toInt();
    return d;
}
