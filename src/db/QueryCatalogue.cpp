/*
 * Keeps each named query in a map by name, with m_order keeping registration order for names() and
 * prepareAll(). Registrars collected at program load fill the catalogue through
 * addStandardQueries().
 */
#include "db/QueryCatalogue.h"

#include "db/CoreQueries.h"
#include "db/DataCon.h"

#include <stdexcept>

NamedQuery &QueryCatalogue::add(const QString &name, const QString &sql,
                                const QVariantMap &startupValues)
{
    // The name is checked before anything is stored, so a rejected name leaves the catalogue
    // unchanged.
    if (contains(name))
        throw std::logic_error("named query registered twice: " + name.toStdString());
    auto query = std::make_unique<NamedQuery>(name, sql, startupValues);
    NamedQuery &ref = *query;
    m_queries.emplace(name, std::move(query));
    m_order.append(name);
    return ref;
}

NamedQuery &QueryCatalogue::query(const QString &name)
{
    const auto it = m_queries.find(name);
    if (it == m_queries.end())
        throw std::out_of_range("no named query " + name.toStdString());
    return *it->second;
}

QStringList QueryCatalogue::names() const
{
    return m_order;
}

void QueryCatalogue::prepareAll(TDataCon &con,
                                const std::function<void(int, const QString &)> &progress)
{
    QStringList statements;
    for (int i = 0; i < m_order.size(); ++i) {
        if (progress)
            progress(i, m_order.at(i));
        statements.append(query(m_order.at(i)).sql());
    }
    con.checkStatements(statements);
}

std::vector<std::function<void(QueryCatalogue &)>> &QueryCatalogue::registrars()
{
    // A function-local static is built on first use, so registrars constructed during the static
    // initialization of other files find it ready.
    static std::vector<std::function<void(QueryCatalogue &)>> list;
    return list;
}

void QueryCatalogue::addRegistrar(std::function<void(QueryCatalogue &)> registrar)
{
    registrars().push_back(std::move(registrar));
}

void QueryCatalogue::addStandardQueries()
{
    registerCoreQueries(*this);
    // Registrars run after the core queries, in the order they were added.
    for (const auto &registrar : registrars())
        registrar(*this);
}
