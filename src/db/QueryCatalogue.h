#pragma once

#include "db/NamedQuery.h"

#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class TDataCon;

// The named list queries of the program, each registered once by the subsystem that owns it.
class QueryCatalogue
{
public:
    // Registers a query; registering a name twice is a programming error and throws.
    NamedQuery &add(const QString &name, const QString &sql, const QVariantMap &startupValues = {});
    // The query of that name; throws std::out_of_range for an unknown name.
    NamedQuery &query(const QString &name);
    bool contains(const QString &name) const { return m_queries.count(name) > 0; }
    QStringList names() const;

    // Every subsystem registers its queries once, at program load, with a QueryRegistrar;
    // addStandardQueries() puts all of them (and the data module's own) into this catalogue.
    void addStandardQueries();
    static void addRegistrar(std::function<void(QueryCatalogue &)> registrar);

    // Has the server check every statement against the schema, all in one round trip. progress
    // is called for each one with its index and name first. Throws DbError when one does not
    // fit.
    void prepareAll(TDataCon &con,
                    const std::function<void(int index, const QString &name)> &progress = {});

private:
    static std::vector<std::function<void(QueryCatalogue &)>> &registrars();

    std::map<QString, std::unique_ptr<NamedQuery>> m_queries;
    QStringList m_order;
};

// Registers a subsystem's named queries when the program loads:
//   static const QueryRegistrar registrar([](QueryCatalogue &c) { c.add(...); });
struct QueryRegistrar
{
    explicit QueryRegistrar(std::function<void(QueryCatalogue &)> registrar)
    {
        QueryCatalogue::addRegistrar(std::move(registrar));
    }
};
