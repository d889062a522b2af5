#pragma once

#include <QString>
#include <QVariantMap>
#include <initializer_list>
#include <utility>

namespace SqlText {

// Text as an ILIKE pattern that matches only itself (letter case aside): "%", "_" and "\" in
// a typed name or number are letters, not wildcards. Bind the result with ESCAPE '\' (the
// default escape character of PostgreSQL). A null text gives the empty pattern.
QString likeLiteral(const QString &text);

// A condition true when the worker of the outer query (jo_emplyee.jo_employeeid) has a
// deployed day (custom end included) between :date1 and :date2 within the year of :date1.
// An overlap test of date ranges on the worker's lines, so it uses the index on
// deployment_orders.jo_employeeid; it gives the same rows as expanding every line into its days
// (getdatelist) and testing each day, a thousand times slower on a city's data. date1 after
// date2, or either NULL, finds no day.
extern const char kDeployedInPeriod[];

// A statement written as several string literals, in one text.
inline QString join(std::initializer_list<const char *> parts)
{
    QString text;
    for (const char *part : parts)
        text += QLatin1String(part);
    return text;
}

// Named values to bind, written as {{"name", value}, ...} with plain names.
inline QVariantMap values(std::initializer_list<std::pair<const char *, QVariant>> list)
{
    QVariantMap map;
    for (const auto &[name, value] : list)
        map.insert(QLatin1String(name), value);
    return map;
}

} // namespace SqlText
