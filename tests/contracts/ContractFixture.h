/*
 * Inserts test rows straight into the database through tdb, one helper per table, and each helper
 * returns what lastKey gives for the key column so later helpers and assertions can refer to the
 * row. Optional keys passed as 0 become NULL through NULLIF in the SQL, so callers never bind a
 * null themselves. The helpers only insert and check nothing, so a test builds rows in order:
 * office first, then workers and charges, then orders, deployments, batches and lines.
 */
#pragma once

// A fresh database with the program's connection and every named query, message boxes
// answered by the test, and short ways to put offices, workers, charges, orders and batches in
// place.

#include "NamedQueryRows.h"
#include "ScreenFixture.h"

#include <QDate>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <gtest/gtest.h>

class ContractFixture : public ScreenFixture
{
protected:
    // Builds a date in the fixture's year(), so the screen tests' expected texts such as
    // "Jan-<year>-1" match the dates they store.
    static QDate day(int month, int d) { return QDate(year(), month, d); }

    // Runs one statement through tdb and returns its single value; the tests use it to read back
    // what a screen or review call wrote.
    QVariant scalar(const QString &sql, const QVariantMap &values = {}) const
    {
        return tdb.scalar(sql, values);
    }
    qint64 addOffice(const QString &name, const QString &shortname)
    {
        tdb.exec(QStringLiteral("INSERT INTO office(officename, shortname) VALUES (:n, :s)"),
                 {{"n", name}, {"s", shortname}});
        return lastKey("office", "officeid");
    }
    // Middle name and extension are stored as empty strings, not NULL; an actualOffice of 0 is
    // stored as NULL.
    qint64 addWorker(const QString &last, const QString &first, qint64 office,
                     qint64 actualOffice = 0, const QString &account = QString())
    {
        tdb.exec(QStringLiteral("INSERT INTO jo_emplyee(employee_lname, employee_fname, "
                                "employee_mname, employee_ext, officeid, actual_officeid, "
                                "account_number) VALUES (:l, :f, '', '', :o, NULLIF(:a, 0), :acc)"),
                 {{"l", last}, {"f", first}, {"o", office}, {"a", actualOffice}, {"acc", account}});
        return lastKey("jo_emplyee", "jo_employeeid");
    }
    // An office_of of 0 leaves the charge tied to no office (NULL).
    qint64 addCharge(const QString &description, int office_of = 0)
    {
        tdb.exec(QStringLiteral("INSERT INTO funding_charges(description, office_of) VALUES (:d, "
                                "NULLIF(:o, 0))"),
                 {{"d", description}, {"o", office_of}});
        return lastKey("funding_charges", "fundingid");
    }
    qint64 addOrder(const QString &number, qint64 office)
    {
        tdb.exec(QStringLiteral("INSERT INTO deployment_orderids(deployment_order, officeid) "
                                "VALUES (:n, :o)"),
                 {{"n", number}, {"o", office}});
        return lastKey("deployment_orderids", "deploymentid");
    }
    // A charge of 0 stores the deployment with no fundingid, which the hint test relies on for its
    // not-found text.
    qint64 addDeployment(qint64 order, qint64 worker, const QDate &from, const QDate &to,
                         qint64 charge = 0)
    {
        tdb.exec(QStringLiteral("INSERT INTO deployment_orders(deploymentid, jo_employeeid, "
                                "date_from, date_to, fundingid) VALUES (:h, :w, :f, :t, "
                                "NULLIF(:g, 0))"),
                 {{"h", order}, {"w", worker}, {"f", from}, {"t", to}, {"g", charge}});
        return lastKey("deployment_orders", "deployment_ordersid");
    }
    // A batch created at `created` (an SQL expression of the test's own).
    qint64 addBatch(const QString &number, qint64 office, const QString &created = "now()")
    {
        // `created` is pasted into the SQL text rather than bound, so it must be a valid SQL
        // expression such as now().
        tdb.exec(QStringLiteral("INSERT INTO contract_servids(contract_cntrl, officeid, "
                                "contract_datess) VALUES (:n, :o, %1)")
                     .arg(created),
                 {{"n", number}, {"o", office}});
        return lastKey("contract_servids", "contract_ids");
    }
    // A charge or deployment of 0 becomes NULL, so a line can exist without a deployment.
    qint64 addLine(qint64 batch, qint64 worker, qint64 office, const QDate &from, const QDate &to,
                   double rate, qint64 charge = 0, qint64 deployment = 0)
    {
        tdb.exec(QStringLiteral("INSERT INTO contract_services(contract_ids, jo_employeeid, "
                                "officeid, cdate_from, cdate_to, jo_rate, fundingid, "
                                "deployment_ordersid) VALUES (:b, :w, :o, :f, :t, :r, "
                                "NULLIF(:g, 0), NULLIF(:d, 0))"),
                 {{"b", batch},
                  {"w", worker},
                  {"o", office},
                  {"f", from},
                  {"t", to},
                  {"r", rate},
                  {"g", charge},
                  {"d", deployment}});
        return lastKey("contract_services", "contract_servid");
    }

    // Values of one column of a named query after refreshing it with these parameters.
    QStringList listed(const QString &query, const QVariantMap &params, const char *column)
    {
        return namedQueryColumn(con, query, params, column);
    }
};
