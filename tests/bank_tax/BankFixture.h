/*
 * Each helper inserts rows through tdb and returns the new key through lastKey, so tests chain
 * them: addWorker and addPayroll feed addPay, and addBatch feeds putInBatch. The payroll status
 * codes follow the tests: 0 not approved, 1 approved, 2 in a batch. listed runs a named query on
 * the program's connection con, the same one the classes under test use.
 */
#pragma once

// A fresh database with the program's connection, the named queries and short ways to put
// workers, approved payrolls with their pay records and bank batches in place. The payroll
// rows are written directly, as the payroll screens would leave them.

#include "NamedQueryRows.h"
#include "ScreenFixture.h"

#include <QDate>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <gtest/gtest.h>

class BankFixture : public ScreenFixture
{
protected:
    // The registrar is added before ScreenFixture::SetUp runs, so it is already in place for
    // whatever that setup builds.
    void SetUp() override
    {
        registerApprovedList();
        ScreenFixture::SetUp();
    }

    // The payroll subsystem owns this list; its statement is registered here so that the
    // bank's tests do not need it.
    static void registerApprovedList()
    {
        // The static flag adds the registrar once per process, however many tests run.
        static bool done = false;
        if (done)
            return;
        done = true;
        QueryCatalogue::addRegistrar([](QueryCatalogue &c) {
            // If the name is already in the catalogue, it is left as it is and this statement is
            // not added.
            if (c.contains(QStringLiteral("Payroll_listApprove")))
                return;
            // DISTINCT ON gives one row per payroll, taking the first worker by last and first
            // name. amounts sums net_pay over the whole payroll. Rows are filtered by status
            // :value1, by the current year, by the month of :value and by a first or last name
            // matching :value2 case-insensitively.
            c.add(QStringLiteral("Payroll_listApprove"),
                  QStringLiteral(
                      "SELECT DISTINCT ON (payroll_listid.payroll_listids) "
                      "payroll_listid.payroll_listids,payroll_contrl,UPPER(concat(trim("
                      "employee_lname),', ',trim(employee_fname),' ',case when employee_ext <> "
                      "'' then concat(trim(replace(employee_ext,'.','')),' ') else '' "
                      "end,trim(employee_mname))) as fullname,jo_emplyee.jo_employeeid,"
                      "status_pay,(SELECT sum(d.net_pay) FROM payroll_listemp e INNER JOIN "
                      "dtr_payroll d ON e.dtr_payrollid = d.dtr_payrollid WHERE "
                      "e.payroll_listids = payroll_listid.payroll_listids) as amounts FROM "
                      "payroll_listid INNER JOIN payroll_listemp ON payroll_listid."
                      "payroll_listids = payroll_listemp.payroll_listids INNER JOIN "
                      "dtr_payroll ON payroll_listemp.dtr_payrollid = dtr_payroll.dtr_payrollid "
                      "INNER JOIN jo_emplyee ON dtr_payroll.jo_employeeid = "
                      "jo_emplyee.jo_employeeid WHERE status_pay = :value1 and EXTRACT(year from "
                      "payroll_condate) = EXTRACT(year from now()) and EXTRACT(month from "
                      "payroll_condate) = EXTRACT(month from :value::date) and (employee_fname "
                      "ilike :value2 or employee_lname ilike :value2) ORDER BY "
                      "payroll_listids,employee_lname,employee_fname"));
        });
    }

    static QDate month(int m) { return QDate(year(), m, 1); }
    // For example, number(3) gives "DBP-PAYROLL-<year()>-3", and a different y puts that year into
    // the number.
    static QString number(int n, int y = year())
    {
        return QStringLiteral("DBP-PAYROLL-%1-%2").arg(y).arg(n);
    }

    QVariant scalar(const QString &sql, const QVariantMap &values = {}) const
    {
        return tdb.scalar(sql, values);
    }
    qint64 addWorker(const QString &last, const QString &first, const QString &account,
                     const QString &middle = QString(), const QString &ext = QString())
    {
        tdb.exec(QStringLiteral("INSERT INTO jo_emplyee(employee_lname, employee_fname, "
                                "employee_mname, employee_ext, account_number) VALUES (:l, :f, "
                                ":m, :e, :a)"),
                 {{"l", last}, {"f", first}, {"m", middle}, {"e", ext}, {"a", account}});
        return lastKey("jo_emplyee", "jo_employeeid");
    }
    qint64 addCharge(int office_of)
    {
        tdb.exec(QStringLiteral("INSERT INTO funding_charges(description, office_of) VALUES "
                                "('General Fund', :o)"),
                 {{"o", office_of}});
        return lastKey("funding_charges", "fundingid");
    }
    // An approved payroll (status_pay 1) of the month of this year.
    qint64 addPayroll(const QString &control, int monthOfYear, qint64 charge = 0, int status = 1)
    {
        // NULLIF turns a charge of 0 into a NULL fundingid, so payrolls without a charge are
        // written unlinked.
        tdb.exec(QStringLiteral("INSERT INTO payroll_listid(payroll_contrl, payroll_condate, "
                                "fundingid, payroll_type, status_pay) VALUES (:c, :d, "
                                "NULLIF(:g, 0), 1, :s)"),
                 {{"c", control}, {"d", month(monthOfYear)}, {"g", charge}, {"s", status}});
        return lastKey("payroll_listid", "payroll_listids");
    }
    // The first statement creates the pay record and the second links it to the payroll.
    void addPay(qint64 payroll, qint64 worker, double netPay)
    {
        tdb.exec(QStringLiteral("INSERT INTO dtr_payroll(jo_employeeid, net_pay, duplicate_id, "
                                "payroll_status) VALUES (:w, :n, 0, 4)"),
                 {{"w", worker}, {"n", netPay}});
        // lastKey is read after the pay insert, so it is that new pay record's key.
        tdb.exec(QStringLiteral("INSERT INTO payroll_listemp(payroll_listids, dtr_payrollid, "
                                "jo_employeeid) VALUES (:p, :d, :w)"),
                 {{"p", payroll}, {"d", lastKey("dtr_payroll", "dtr_payrollid")}, {"w", worker}});
    }
    qint64 addBatch(const QString &batch, const QDate &created)
    {
        // The date is stored as its start of day, and tests read it back with ::date.
        tdb.exec(QStringLiteral("INSERT INTO dbp_bath(dbp_bathcont, created_dates) VALUES (:n, "
                                ":d)"),
                 {{"n", batch}, {"d", created.startOfDay()}});
        return lastKey("dbp_bath", "dbp_bathid");
    }
    // The list row is inserted first, so a unique-index failure throws before the status is
    // changed.
    void putInBatch(qint64 batch, qint64 payroll)
    {
        tdb.exec(QStringLiteral("INSERT INTO dbp_bathlist(dbp_bathid, payroll_listids) VALUES "
                                "(:b, :p)"),
                 {{"b", batch}, {"p", payroll}});
        tdb.exec(QStringLiteral("UPDATE payroll_listid SET status_pay = 2 WHERE payroll_listids "
                                "= :p"),
                 {{"p", payroll}});
    }
    void setEmployer(const QString &num, const QString &name)
    {
        // Nothing is replaced, so a test that calls this twice must first clear dbp_account.
        tdb.exec(QStringLiteral("INSERT INTO dbp_account(employer_name, employer_num) VALUES "
                                "(:n, :a)"),
                 {{"n", name}, {"a", num}});
    }

    // Values of one column of a named query after refreshing it with these parameters.
    QStringList listed(const QString &query, const QVariantMap &params, const char *column)
    {
        return namedQueryColumn(con, query, params, column);
    }
};
