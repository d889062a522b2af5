/*
 * Checks that loading demo data gives the same workers for the same count, fills the supporting
 * tables believably, and refuses a database that already has workers. Each test builds its own
 * TestDatabase, calls Migrator::loadDemoData and reads the results back through scalar SQL.
 */
#include "TestDatabase.h"
#include "db/DbError.h"
#include "db/Migrator.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// Hashes each worker's identity, name, office and account fields into a single md5, ordered by
// key. Two databases with the same generated workers give equal strings, and any change in content
// or order gives a different one.
QString fingerprint(const TestDatabase &tdb)
{
    return tdb
        .scalar(
            QStringLiteral("SELECT md5(string_agg(concat_ws('|', jo_employee_id, employee_lname, "
                           "employee_fname, employee_mname, employee_ext, officeid, "
                           "account_number), ';' ORDER BY jo_employeeid)) FROM jo_emplyee"))
        .toString();
}

TEST(DemoData, SameCountGivesTheSameBelievableOffice)
{
    TestDatabase a;
    TestDatabase b;
    Migrator(a.db()).loadDemoData(120);
    Migrator(b.db()).loadDemoData(120);
    EXPECT_EQ(fingerprint(a), fingerprint(b));

    EXPECT_EQ(a.scalar(QStringLiteral("SELECT count(*) FROM jo_emplyee")).toInt(), 120);
    const double withAccount =
        a.scalar(QStringLiteral("SELECT avg(CASE WHEN account_number <> '' THEN 1.0 ELSE 0 END) "
                                "FROM jo_emplyee"))
            .toDouble();
    // About two workers in three get an account number; the tolerance of 0.15 accepts any share
    // from about 0.52 to 0.82.
    EXPECT_NEAR(withAccount, 2.0 / 3.0, 0.15);
    for (const char *table :
         {"office", "funding_charges", "holidays_list", "deployment_orderids", "deployment_orders",
          "contract_servids", "contract_services", "emp_recommendation"}) {
        EXPECT_GT(a.scalar(QStringLiteral("SELECT count(*) FROM ") + QLatin1String(table)).toInt(),
                  0)
            << table;
    }
    // Every generated holiday falls in the current year.
    EXPECT_EQ(
        a.scalar(QStringLiteral("SELECT count(*) FROM holidays_list WHERE "
                                "extract(year FROM holiday_date) <> extract(year FROM now())"))
            .toInt(),
        0);
    // No deployment order appears twice among the control ids.
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT count(*) - count(DISTINCT deployment_order) FROM "
                                      "deployment_orderids"))
                  .toInt(),
              0);
    // Demo data creates no login accounts.
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT count(*) FROM end_users")).toInt(), 0);
}

TEST(DemoData, RefusesADatabaseThatAlreadyHasWorkers)
{
    TestDatabase tdb;
    Migrator migrator(tdb.db());
    migrator.loadDemoData(10);
    // The second load throws, and exactly the first ten workers remain, so the refused call leaves
    // no rows behind.
    EXPECT_THROW(migrator.loadDemoData(10), DbError);
    EXPECT_EQ(tdb.scalar(QStringLiteral("SELECT count(*) FROM jo_emplyee")).toInt(), 10);
}

} // namespace
