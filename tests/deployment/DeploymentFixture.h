/*
 * Test base for the deployment-order tests, built on ScreenFixture, whose database handle tdb and
 * connection the helpers use. Each add helper inserts one row through tdb and returns its key
 * through lastKey, so tests must build rows in foreign-key order: office before worker, header
 * before line, charge before the line that uses it. The read helpers turn a grid's model into keys
 * or strings by column name. select combines them to move a grid's current row, which is how the
 * tests drive the screens.
 */
#pragma once

// A fresh database with the program's connection and every named query on it, message boxes
// answered by the test, and short ways to put offices, workers, charges and orders in place and
// to read grids.

#include "ScreenFixture.h"
#include "deployment/DeploymentOrders.h"

#include "QtPrinters.h"

#include <QAbstractItemModel>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>
#include <gtest/gtest.h>

class DeploymentFixture : public ScreenFixture
{
protected:
    // Dates are built in year(), so they fall in the same year as numberPrefix and as period's
    // yyyy output; day(3, 1) is 1 March of that year.
    static QDate day(int month, int d) { return QDate(year(), month, d); }
    // "Mon-yyyy" of today as the server sees it: the start of a new order's number.
    QString numberPrefix() const
    {
        // Month abbreviation and year joined by a hyphen: a server date in March 2000 gives
        // "Mar-2000", and tests append "-N" for the number within the year.
        return scalar("SELECT to_char(now()::date,'Mon') || '-' || to_char(now()::date,'yyyy')")
            .toString();
    }

    // Returns the value tdb.scalar gives for the statement with its named values bound. The text
    // is read as Latin-1, so statements passed here stay ASCII.
    QVariant scalar(const char *sql, const QVariantMap &values = {}) const
    {
        return tdb.scalar(QLatin1String(sql), values);
    }

    qint64 addOffice(const char *name, const char *shortname, const char *type = "Department",
                     const char *mainOffice = "")
    {
        // mainOffice defaults to an empty string, which is stored as '' rather than NULL.
        tdb.exec(QStringLiteral("INSERT INTO office(officename, shortname, office_type, "
                                "main_office) VALUES (:n, :s, :t, :m)"),
                 {{"n", name}, {"s", shortname}, {"t", type}, {"m", mainOffice}});
        return lastKey("office", "officeid");
    }
    qint64 addWorker(const char *last, const char *first, const char *middle, qint64 office,
                     const char *ext = "", qint64 actualOffice = 0)
    {
        // NULLIF(:a, 0) turns the default actualOffice of 0 into NULL, so a worker with no actual
        // office has no actual_officeid instead of a key of 0.
        tdb.exec(QStringLiteral("INSERT INTO jo_emplyee(employee_lname, employee_fname, "
                                "employee_mname, employee_ext, officeid, actual_officeid) VALUES "
                                "(:l, :f, :m, :e, :o, NULLIF(:a, 0))"),
                 {{"l", last},
                  {"f", first},
                  {"m", middle},
                  {"e", ext},
                  {"o", office},
                  {"a", actualOffice}});
        return lastKey("jo_emplyee", "jo_employeeid");
    }
    qint64 addCharge(const QString &description)
    {
        tdb.exec(QStringLiteral("INSERT INTO funding_charges(description) VALUES (:d)"),
                 {{"d", description}});
        return lastKey("funding_charges", "fundingid");
    }
    // A header created at `created` (an SQL expression of the test's own).
    qint64 addHeader(const QString &number, qint64 office, const QString &created = "now()")
    {
        // created is spliced into the statement text with arg rather than bound, so it can be an
        // SQL expression the server evaluates, such as "now() - interval '1 year'".
        tdb.exec(QStringLiteral("INSERT INTO deployment_orderids(deployment_order, officeid, "
                                "exclusive_date) VALUES (:n, :o, %1)")
                     .arg(created),
                 {{"n", number}, {"o", office}});
        return lastKey("deployment_orderids", "deploymentid");
    }
    qint64 addLine(qint64 header, qint64 worker, const QDate &from, const QDate &to,
                   const QDate &custom = {}, qint64 charge = 0)
    {
        // An invalid custom date binds as a null QVariant, and CAST(:c AS date) gives that
        // parameter a type; a charge of 0 becomes NULL through NULLIF, which is a line not charged
        // yet.
        tdb.exec(QStringLiteral("INSERT INTO deployment_orders(deploymentid, jo_employeeid, "
                                "date_from, date_to, date_custom, fundingid) VALUES (:h, :w, :f, "
                                ":t, CAST(:c AS date), NULLIF(:g, 0))"),
                 {{"h", header},
                  {"w", worker},
                  {"f", from},
                  {"t", to},
                  {"c", custom.isValid() ? QVariant(custom) : QVariant()},
                  {"g", charge}});
        return lastKey("deployment_orders", "deployment_ordersid");
    }
    // "from|to|custom" of the worker's line, dates as yyyy-mm-dd, custom empty when NULL.
    QString period(qint64 worker) const
    {
        // Because of coalesce, the result always has three fields, for example
        // "2000-03-01|2000-03-31|" when date_custom is NULL. The worker is expected to have a
        // single line.
        return scalar("SELECT concat_ws('|', to_char(date_from, 'YYYY-MM-DD'), to_char(date_to, "
                      "'YYYY-MM-DD'), coalesce(to_char(date_custom, 'YYYY-MM-DD'), '')) FROM "
                      "deployment_orders WHERE jo_employeeid = :w",
                      {{"w", worker}})
            .toString();
    }

    static int columnOf(const QAbstractItemModel *model, const char *name)
    {
        // Column lookup works only on QSqlQueryModel-based models. Any other model gives -1, and
        // index(row, -1) is invalid, so its data is empty and reads as 0 or "".
        const auto *sql = qobject_cast<const QSqlQueryModel *>(model);
        return sql ? sql->record().indexOf(QLatin1String(name)) : -1;
    }
    static QList<qint64> ids(QAbstractItemModel *model, const char *name)
    {
        QList<qint64> values;
        // Query models hand out rows in batches, so this loop pulls all of them before counting.
        // Otherwise a long list would be cut short.
        while (model->canFetchMore(QModelIndex()))
            model->fetchMore(QModelIndex());
        const int c = columnOf(model, name);
        for (int row = 0; row < model->rowCount(); ++row)
            values.append(model->index(row, c).data().toLongLong());
        return values;
    }
    static QList<qint64> listed(QTableView *grid, const char *name = "jo_employeeid")
    {
        return grid->model() ? ids(grid->model(), name) : QList<qint64>();
    }
    // Unlike ids, this reads only the rows already fetched and does not check for a missing model.
    static QStringList column(QTableView *grid, const char *name)
    {
        QStringList values;
        const int c = columnOf(grid->model(), name);
        for (int row = 0; row < grid->model()->rowCount(); ++row)
            values.append(grid->model()->index(row, c).data().toString());
        return values;
    }
    // Makes the row whose column holds value the grid's current row.
    static bool select(QTableView *grid, const char *name, qint64 value)
    {
        // listed has fetched every row, so the position found is the model row. If the value is
        // absent the result is false, which lets ASSERT_TRUE(select(...)) stop the test.
        const int row = int(listed(grid, name).indexOf(value));
        if (row < 0)
            return false;
        grid->setCurrentIndex(grid->model()->index(row, columnOf(grid->model(), name)));
        return true;
    }
};
