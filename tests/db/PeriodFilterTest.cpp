/*
 * Checks that the SQL condition SqlText::kDeployedInPeriod selects exactly the workers that the
 * reference condition kDayByDay selects, over a set of awkward deployment lines and periods.
 * deployedIn runs either condition as the WHERE clause of the same worker query with the same
 * :date1 and :date2 bindings. The test then compares the two id lists for each period.
 */
#include "DayByDayPeriod.h"
#include "TestDatabase.h"
#include "db/SqlText.h"

#include "QtPrinters.h"

#include <QDate>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

// Returns the ids of the workers that match condition in ascending order, so results from two
// conditions can be compared as plain lists. A failed exec is recorded as a test failure and
// yields an empty list.
QList<qint64> deployedIn(const TestDatabase &tdb, const char *condition, const QVariant &from,
                         const QVariant &to)
{
    QSqlQuery q(tdb.db());
    q.prepare(QStringLiteral("SELECT jo_employeeid FROM jo_emplyee WHERE ") +
              QLatin1String(condition) + QStringLiteral(" ORDER BY jo_employeeid"));
    q.bindValue(QStringLiteral(":date1"), from);
    q.bindValue(QStringLiteral(":date2"), to);
    EXPECT_TRUE(q.exec());
    QList<qint64> ids;
    while (q.next())
        ids.append(q.value(0).toLongLong());
    return ids;
}

TEST(PeriodFilter, OverlapOfRangesFindsExactlyTheWorkersTheDayByDayFormFinds)
{
    TestDatabase tdb;
    struct Line
    {
        const char *from, *to, *custom;
    };
    // Each inner list holds one worker's deployment lines as date_from, date_to and date_custom,
    // where a null pointer stores SQL NULL. The last worker has two lines, the first of them with
    // times of day.
    const QList<QList<Line>> workers = {
        {{"2025-01-10", "2025-01-20", nullptr}},
        {{"2024-12-20", "2025-01-10", nullptr}},      // crosses a year
        {{"2025-03-01", "2025-03-31", "2025-03-15"}}, // ended early
        {{"2025-06-05", "2025-06-05", nullptr}},      // one day
        {{"2025-02-01", "2025-02-28", "2025-03-10"}}, // custom end after date_to
        {},                                           // never deployed
        {{"2025-05-10", "2025-05-01", nullptr}},      // ends before it starts
        {{"2025-07-01", nullptr, nullptr}},           // no end
        {{"2025-08-01 09:30", "2025-08-03 17:00", nullptr}, {"2025-09-01", "2025-09-30", nullptr}},
    };
    for (const QList<Line> &lines : workers) {
        const qint64 id = tdb.scalar(QStringLiteral("INSERT INTO jo_emplyee(employee_fname) "
                                                    "VALUES ('w') RETURNING jo_employeeid"))
                              .toLongLong();
        for (const Line &l : lines)
            tdb.exec(QStringLiteral("INSERT INTO deployment_orders(jo_employeeid, date_from, "
                                    "date_to, date_custom) VALUES (:w, :f, :t, :c)"),
                     {{"w", id},
                      {"f", l.from},
                      {"t", l.to ? QVariant(l.to) : QVariant()},
                      {"c", l.custom ? QVariant(l.custom) : QVariant()}});
    }
    // The periods include single days, a reversed period, year crossings, a later year, and ranges
    // that touch only a custom end date or only the second of two lines.
    const QList<std::pair<const char *, const char *>> periods = {
        {"2025-01-01", "2025-01-09"}, {"2025-01-11", "2025-01-11"}, {"2024-12-25", "2024-12-31"},
        {"2024-12-25", "2025-01-05"}, {"2025-01-01", "2025-01-05"}, {"2024-12-31", "2025-01-01"},
        {"2025-03-16", "2025-03-31"}, {"2025-03-15", "2025-03-15"}, {"2025-06-05", "2025-06-05"},
        {"2025-06-06", "2025-06-04"}, {"2025-03-01", "2025-03-10"}, {"2025-01-01", "2025-12-31"},
        {"2026-01-01", "2026-12-31"}, {"2025-05-01", "2025-05-31"}, {"2025-08-03", "2025-08-03"},
        {"2025-07-15", "2025-07-20"}, {"2025-02-20", "2026-01-10"}, {"2025-10-01", "2025-10-31"},
    };
    for (const auto &[from, to] : periods) {
        SCOPED_TRACE(std::string(from) + " .. " + to);
        EXPECT_EQ(deployedIn(tdb, SqlText::kDeployedInPeriod, from, to),
                  deployedIn(tdb, kDayByDay, from, to));
    }
    // A null start date must also be treated identically by both conditions.
    EXPECT_EQ(deployedIn(tdb, SqlText::kDeployedInPeriod, QVariant(), "2025-01-31"),
              deployedIn(tdb, kDayByDay, QVariant(), "2025-01-31"));
    // Guards against the two conditions agreeing only because each finds nobody.
    EXPECT_FALSE(deployedIn(tdb, SqlText::kDeployedInPeriod, "2025-01-01", "2025-12-31").isEmpty())
        << "the table finds someone";
}

} // namespace
