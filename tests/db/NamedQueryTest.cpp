/*
 * Exercises named queries in three ways: finding placeholders in SQL text, binding parameters and
 * refreshing against a live connection, and preparing the whole catalogue to check each statement.
 * Tests open a TDataCon on a TestDatabase, register queries in its QueryCatalogue and read the
 * results through each query's model.
 */
#include "TestDatabase.h"
#include "db/DataCon.h"
#include "db/QueryCatalogue.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {

TEST(NamedQuery, FindsPlaceholdersButNotCastsOrQuotedText)
{
    struct Case
    {
        const char *sql;
        QStringList names;
    };
    // A placeholder is a name after a single colon outside quotes. The cases show that '::' casts,
    // text inside single or double quotes and the ':MI' inside a quoted format are skipped, and
    // that a name used twice is listed once.
    const Case cases[] = {
        {"SELECT 1", {}},
        {"WHERE a ilike :value or b ilike :value", {"value"}},
        {"WHERE d::date BETWEEN :date1 and :date2", {"date1", "date2"}},
        {"WHERE x = ':notme' and y = \":nor_me\" and z = :officeid", {"officeid"}},
        {"to_char(now(), 'HH12:MI AM') = :t", {"t"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(NamedQuery::placeholders(QString::fromUtf8(c.sql)), c.names) << c.sql;
}

TEST(NamedQuery, StartupValuesFetchEverythingAndUnsetKeysNothing)
{
    TestDatabase tdb;
    TDataCon con(nullptr, QStringLiteral("under-test"));
    con.open(tdb.config());
    tdb.exec(QStringLiteral("INSERT INTO office(officename) VALUES ('City Health Office'), "
                            "('City Treasurer''s Office'), ('City Budget Office')"));
    QueryCatalogue &catalogue = con.catalogue();
    // The default value '%' makes ilike match every office until setParam narrows it.
    NamedQuery &byName = catalogue.add(
        QStringLiteral("Office_list"),
        QStringLiteral("SELECT officeid, officename FROM office WHERE officename ilike :value "
                       "ORDER BY officename"),
        {{QStringLiteral("value"), QStringLiteral("%")}});
    NamedQuery &byKey = catalogue.add(QStringLiteral("Office_byid"),
                                      QStringLiteral("SELECT officename FROM office WHERE "
                                                     "officeid = :officeid"));

    byName.refresh(con);
    EXPECT_EQ(byName.model()->rowCount(), 3);
    byName.setParam(QStringLiteral("value"), QStringLiteral("%treasurer%"));
    byName.refresh(con);
    ASSERT_EQ(byName.model()->rowCount(), 1);
    // The doubled quote in the insert is stored as one apostrophe.
    EXPECT_EQ(byName.model()->index(0, 1).data().toString(),
              QStringLiteral("City Treasurer's Office"));

    // Neither a default nor setParam supplied officeid, yet the refresh still runs and simply
    // returns no rows.
    byKey.refresh(con);
    EXPECT_EQ(byKey.model()->rowCount(), 0) << "an unset key matches nothing";
}

TEST(NamedQuery, PreparingTheCatalogueChecksEveryStatementAgainstTheSchema)
{
    TestDatabase tdb;
    TDataCon con(nullptr, QStringLiteral("under-test"));
    con.open(tdb.config());
    con.catalogue().add(
        QStringLiteral("Good"),
        QStringLiteral("SELECT officename FROM office WHERE officename ilike :value"));
    QStringList seen;
    // The callback receives the name of each query as it is prepared; its index argument is
    // ignored here.
    con.catalogue().prepareAll(con, [&](int, const QString &name) { seen.append(name); });
    EXPECT_EQ(seen, QStringList{QStringLiteral("Good")});

    con.catalogue().add(QStringLiteral("Stale"),
                        QStringLiteral("SELECT no_such_column FROM office WHERE officeid = :id"));
    // Preparation checks each statement against the schema, so the unknown column throws DbError.
    // Adding a second query under an existing name throws std::logic_error instead of replacing
    // the first.
    EXPECT_THROW(con.catalogue().prepareAll(con), DbError);
    EXPECT_THROW(con.catalogue().add(QStringLiteral("Good"), QStringLiteral("SELECT 1")),
                 std::logic_error);
}

} // namespace
