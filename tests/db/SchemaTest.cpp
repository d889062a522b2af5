/*
 * Verifies the migrated schema and its fixed data: every expected column and type, the columns
 * shared by naturally joined tables, the getdatelist function, repeatable migration, the seed rows
 * and column defaults. Most tests use a TestDatabase that arrives migrated and seeded. The
 * migration test asks for an empty one and runs Migrator on it directly.
 */
#include "TestDatabase.h"
#include "db/DataCon.h"
#include "db/Migrator.h"

#include "QtPrinters.h"
#include <QSet>
#include <QSqlQuery>

#include <gtest/gtest.h>

namespace {

// One expected column: its table, its name, its information_schema data type, and its character
// length, which is 0 when the type has none.
struct Column
{
    const char *table;
    const char *column;
    const char *type;
    int length;
};

const Column kExpected[] = {
#include "expected_schema.inc"
};

// Builds a key that can be compared as a set member; for example, table office, column officeid,
// type integer and length 0 give 'office.officeid integer(0)'.
QString columnKey(const QString &table, const QString &column, const QString &type, int length)
{
    return QStringLiteral("%1.%2 %3(%4)").arg(table, column, type).arg(length);
}

TEST(Schema, EveryTableAndColumnExistsWithItsType)
{
    TestDatabase tdb;
    QSet<QString> expected;
    QSet<QString> tables;
    for (const Column &c : kExpected) {
        expected.insert(columnKey(QLatin1String(c.table), QLatin1String(c.column),
                                  QLatin1String(c.type), c.length));
        tables.insert(QLatin1String(c.table));
    }
    // The expected list spans 32 distinct tables.
    EXPECT_EQ(tables.size(), 32);

    QSet<QString> actual;
    QSqlQuery q(tdb.db());
    // schema_version is excluded from the comparison. coalesce maps a missing character length to
    // 0, so columns that are not text match their expected entries.
    ASSERT_TRUE(q.exec(QStringLiteral(
        "SELECT table_name, column_name, data_type, coalesce(character_maximum_length, 0) "
        "FROM information_schema.columns WHERE table_schema = 'public' "
        "AND table_name <> 'schema_version'")));
    while (q.next())
        actual.insert(columnKey(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                q.value(3).toInt()));
    // Both set differences are reported, so one run lists every missing column and every
    // unexpected one.
    for (const QString &missing : expected - actual)
        ADD_FAILURE() << "missing or of another type: " << missing.toStdString();
    for (const QString &extra : actual - expected)
        ADD_FAILURE() << "not in the data model: " << extra.toStdString();
}

TEST(Schema, NaturalJoinOfWorkersPayRecordsAndContractsSharesOnlyTheKeys)
{
    // Payroll lists join these three tables with NATURAL JOIN: a new column with a shared
    // name would silently change which rows match.
    TestDatabase tdb;
    QSqlQuery q(tdb.db());
    // Lists each column name that occurs in more than one of the three tables.
    ASSERT_TRUE(q.exec(QStringLiteral(
        "SELECT column_name FROM information_schema.columns WHERE table_schema = 'public' AND "
        "table_name IN ('jo_emplyee', 'dtr_payroll', 'contract_services') "
        "GROUP BY column_name HAVING count(*) > 1 ORDER BY column_name")));
    QStringList shared;
    while (q.next())
        shared.append(q.value(0).toString());
    EXPECT_EQ(shared, (QStringList{"contract_ids", "jo_employeeid", "officeid"}));
}

TEST(Schema, GetDateListExpandsAPeriodIntoDays)
{
    TestDatabase tdb;
    struct Case
    {
        const char *from;
        const char *to;
        int days;
        const char *first;
        const char *last;
    };
    // The cases cover a month boundary, a single day, a reversed range that gives no rows, and the
    // end of February in a leap year.
    const Case cases[] = {
        {"2026-01-30", "2026-02-02", 4, "2026-01-30", "2026-02-02"},
        {"2026-03-05", "2026-03-05", 1, "2026-03-05", "2026-03-05"},
        {"2026-03-06", "2026-03-05", 0, nullptr, nullptr},
        {"2028-02-28", "2028-03-01", 3, "2028-02-28", "2028-03-01"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.from);
        QSqlQuery q(tdb.db());
        // getdatelist yields a set of values. Wrapping the call in a subquery lets count, min and
        // max summarise that set, and lets pg_typeof confirm its elements are dates.
        q.prepare(QStringLiteral("SELECT count(*), min(results)::text, max(results)::text, "
                                 "min(pg_typeof(results)::text) FROM (SELECT "
                                 "getdatelist(:a::date, :b::date) AS results) t"));
        q.bindValue(QStringLiteral(":a"), QLatin1String(c.from));
        q.bindValue(QStringLiteral(":b"), QLatin1String(c.to));
        ASSERT_TRUE(q.exec() && q.next());
        EXPECT_EQ(q.value(0).toInt(), c.days);
        // With no rows, min and max are null, so only the count is checked.
        if (c.days > 0) {
            EXPECT_EQ(q.value(1).toString(), QLatin1String(c.first));
            EXPECT_EQ(q.value(2).toString(), QLatin1String(c.last));
            EXPECT_EQ(q.value(3).toString(), QStringLiteral("date"));
        }
    }
}

TEST(Schema, MigratingTwiceChangesNothingAndControlNumbersAreUnique)
{
    TestDatabase empty(false);
    Migrator migrator(empty.db());
    // A fresh database gets at least one migration and ends on the latest version. A second run
    // applies none and leaves the table count unchanged.
    EXPECT_FALSE(migrator.migrate().isEmpty());
    EXPECT_EQ(migrator.appliedVersions().last(), Migrator::latestVersion());
    const int tables =
        empty
            .scalar(QStringLiteral(
                "SELECT count(*) FROM information_schema.tables WHERE table_schema = 'public'"))
            .toInt();
    EXPECT_TRUE(migrator.migrate().isEmpty());
    EXPECT_EQ(
        empty
            .scalar(QStringLiteral(
                "SELECT count(*) FROM information_schema.tables WHERE table_schema = 'public'"))
            .toInt(),
        tables);

    // Repeating an existing contract control number must fail.
    empty.exec(QStringLiteral("INSERT INTO contract_servids(contract_cntrl) VALUES ('2026-1')"));
    QSqlQuery q(empty.db());
    EXPECT_FALSE(
        q.exec(QStringLiteral("INSERT INTO contract_servids(contract_cntrl) VALUES ('2026-1')")));
}

TEST(Schema, SeedGivesTheRowsEveryDatabaseNeedsAndIsSafeToRepeat)
{
    TestDatabase tdb; // the template is already seeded once
    // Counts the rows of six seeded tables as one comma-separated string, with end_users last.
    auto counts = [&] {
        return tdb
            .scalar(QStringLiteral("SELECT concat_ws(',', (SELECT count(*) FROM payroll_settings), "
                                   "(SELECT count(*) FROM duty_schedule), (SELECT count(*) FROM "
                                   "signatories), (SELECT count(*) FROM office_charge), (SELECT "
                                   "count(*) FROM jo_update), (SELECT count(*) FROM end_users))"))
            .toString();
    };
    const QString before = counts();
    // Running the seed again must leave every count as it was.
    Migrator(tdb.db()).seed();
    EXPECT_EQ(counts(), before);

    // Checks fixed seed values one by one: payroll setting 1, the schedule with status_sche 1
    // running 8 AM to 5 PM, signatories 4, 5 and 7, one signatory per signature type, office
    // charges 1 and 2, and update version 1.0.
    EXPECT_EQ(
        tdb.scalar(QStringLiteral("SELECT modess FROM payroll_settings WHERE payroll_setid = 1")),
        0);
    EXPECT_EQ(tdb.scalar(QStringLiteral("SELECT to_char(start_at, 'HH12:MI AM') || ' - ' || "
                                        "to_char(end_at, 'HH12:MI AM') FROM duty_schedule "
                                        "WHERE status_sche = 1")),
              QStringLiteral("08:00 AM - 05:00 PM"));
    EXPECT_EQ(tdb.scalar(QStringLiteral("SELECT count(*) FROM signatories WHERE signatoriesid "
                                        "IN (4, 5, 7)"))
                  .toInt(),
              3);
    for (const char *type :
         {"deployment - prepared by", "deployment - noted by", "Contract - Prepared by",
          "Contract - Budget", "Contract - Accounting", "Contract - Approved"}) {
        // ilike lets each signature type match regardless of case.
        EXPECT_EQ(tdb.scalar(QStringLiteral("SELECT count(*) FROM signatories WHERE sig_type "
                                            "ilike :t"),
                             {{"t", QLatin1String(type)}})
                      .toInt(),
                  1)
            << type;
    }
    EXPECT_EQ(tdb.scalar(QStringLiteral("SELECT string_agg(office_of::text, ',' ORDER BY "
                                        "office_of) FROM office_charge"))
                  .toString(),
              QStringLiteral("1,2"));
    EXPECT_EQ(tdb.scalar(QStringLiteral("SELECT update_ver FROM jo_update")).toString(),
              QStringLiteral("1.0"));
    EXPECT_EQ(counts().split(QLatin1Char(',')).last(), QStringLiteral("0")) << "no accounts";

    // New rows get keys past the fixed ones.
    EXPECT_GT(tdb.scalar(QStringLiteral("INSERT INTO signatories(sig_type) VALUES ('x') "
                                        "RETURNING signatoriesid"))
                  .toInt(),
              7);
}

TEST(Schema, DefaultsThatNewRowsRelyOn)
{
    TestDatabase tdb;
    // Inserting only jo_employeeid exposes the defaults of the other columns.
    tdb.exec(QStringLiteral("INSERT INTO dtr_payroll(jo_employeeid) VALUES (1)"));
    EXPECT_EQ(tdb.scalar(QStringLiteral("SELECT concat_ws(',', payroll_status, ffinaledit) FROM "
                                        "dtr_payroll"))
                  .toString(),
              QStringLiteral("0,0"));
    tdb.exec(
        QStringLiteral("INSERT INTO payroll_listid(payroll_contrl) VALUES ('payroll-2026-1')"));
    EXPECT_EQ(tdb.scalar(QStringLiteral("SELECT status_pay FROM payroll_listid")).toInt(), 0);
    tdb.exec(QStringLiteral(
        "INSERT INTO dtr_final(jo_employeeid, date_start) VALUES (1, '2026-01-05')"));
    // The counters in dtr_final default to 0, and display_sch1 defaults to a placeholder text.
    EXPECT_EQ(
        tdb.scalar(QStringLiteral(
                       "SELECT concat_ws(',', dtr_data, tardy_data, tardy_data1, tardy_data4, "
                       "absent_data, display_sch1) FROM dtr_final"))
            .toString(),
        QStringLiteral("0,0,0,0,0,- - : - -"));
    tdb.exec(
        QStringLiteral("INSERT INTO duty_schedule(start_at, end_at) VALUES ('2000-01-01 07:00', "
                       "'2000-01-01 16:00')"));
    // A newly added schedule gets status_sche 0, while the seeded one has 1.
    EXPECT_EQ(tdb.scalar(QStringLiteral("SELECT status_sche FROM duty_schedule WHERE "
                                        "start_at::time = '07:00'"))
                  .toInt(),
              0);
}

} // namespace
