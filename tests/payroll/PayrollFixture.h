/*
 * Each helper writes through tdb with one or two statements and returns the new key through
 * lastKey, so tests chain them. Offices come before charges and contracts, workers before contract
 * lines, and records before payrolls. HealthContractFixture builds the shared start on these
 * helpers, and subclasses call its SetUp before adding their own rows. In the tests, a record at
 * status 4 sits on a payroll, and duplicate_id -1 marks a pending record.
 */
#pragma once

// A fresh database with the program's connection and every named query, message boxes
// answered by the test, and short ways to put offices, workers, charges, contracts, pay records
// and payrolls in place. Pay records are written directly, as the DTR leaves them.

#include "NamedQueryRows.h"
#include "ScreenFixture.h"

#include <QDate>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <gtest/gtest.h>

class PayrollFixture : public ScreenFixture
{
protected:
    // First day of month m in the fixture year.
    static QDate month(int m) { return QDate(year(), m, 1); }
    // Control number of the nth payroll of the year, in the form payroll-<year>-<n>.
    static QString number(int n) { return QStringLiteral("payroll-%1-%2").arg(year()).arg(n); }

    QVariant scalar(const QString &sql, const QVariantMap &values = {}) const
    {
        return tdb.scalar(sql, values);
    }
    qint64 addOffice(const QString &name, const QString &shortname)
    {
        tdb.exec(QStringLiteral("INSERT INTO office(officename, shortname, head_fname, "
                                "head_mname, head_lname, head_ext, head_postion, "
                                "head_designation) VALUES (:n, :s, 'Maria', 'Luna', 'Cruz', '', "
                                "'City Health Officer', 'Department Head')"),
                 {{"n", name}, {"s", shortname}});
        return lastKey("office", "officeid");
    }
    qint64 addWorker(const QString &last, const QString &first, qint64 office,
                     const QString &account = QStringLiteral("0011-2233"), int reg_bir = 0)
    {
        // Every worker gets the middle name Dela, which printed names shorten to "D.", as in
        // "REYES, BEN D.". The default account puts a worker on the DBP side, and a null account
        // puts them on cash.
        tdb.exec(QStringLiteral("INSERT INTO jo_emplyee(employee_lname, employee_fname, "
                                "employee_mname, employee_ext, officeid, account_number, reg_bir) "
                                "VALUES (:l, :f, 'Dela', '', :o, :acc, :bir)"),
                 {{"l", last}, {"f", first}, {"o", office}, {"acc", account}, {"bir", reg_bir}});
        return lastKey("jo_emplyee", "jo_employeeid");
    }
    qint64 addCharge(const QString &description, qint64 office)
    {
        // Every charge gets the same charge_code.
        tdb.exec(QStringLiteral("INSERT INTO funding_charges(description, officeid, "
                                "charge_code) VALUES (:d, :o, '5-02-99')"),
                 {{"d", description}, {"o", office}});
        return lastKey("funding_charges", "fundingid");
    }
    qint64 addContract(const QString &cntrl, qint64 office)
    {
        tdb.exec(QStringLiteral("INSERT INTO contract_servids(contract_cntrl, officeid) VALUES "
                                "(:n, :o)"),
                 {{"n", cntrl}, {"o", office}});
        return lastKey("contract_servids", "contract_ids");
    }
    // A contract line for the whole year.
    void addLine(qint64 contract, qint64 worker, qint64 office, qint64 charge, double rate = 12000)
    {
        // The rate is monthly. The line runs from January 1 to December 31 of year(), so it covers
        // any month a test uses.
        tdb.exec(QStringLiteral("INSERT INTO contract_services(contract_ids, jo_employeeid, "
                                "officeid, cdate_from, cdate_to, jo_rate, fundingid) VALUES (:b, "
                                ":w, :o, make_date(:y, 1, 1), make_date(:y, 12, 31), :r, :g)"),
                 {{"b", contract},
                  {"w", worker},
                  {"o", office},
                  {"y", year()},
                  {"r", rate},
                  {"g", charge}});
    }
    // Field order matches the brace lists in the tests: worker, contract, month, modes,
    // payroll_status, gross, net, finished. The defaults give a status-1, whole-month (modes 0)
    // record of 6000 with no deductions.
    struct Record
    {
        qint64 worker = 0;
        qint64 contract = 0;
        QDate month;
        int modes = 0;
        int payroll_status = 1;
        double gross = 6000, net = 6000;
        bool finished = true;
    };
    // A finished (own key in duplicate_id) or pending (-1) pay record.
    qint64 addRecord(const Record &r)
    {
        // Deduction columns start at zero and total_deduc is gross − net, so 6000 and 5400 give
        // 600. rate_month 12000, rate_day 545.45 and 22 days worked are the same for every record.
        tdb.exec(QStringLiteral(
                     "INSERT INTO dtr_payroll(jo_employeeid, contract_ids, date_pay, modes, "
                     "rate_month, rate_day, gross_pay, absents, tardy_deduc, pag_ibig, sss, "
                     "medicare, bir_deduct, total_deduc, net_pay, num_worked, payroll_status, "
                     "duplicate_id) VALUES (:w, :c, :d, :m, 12000, 545.45, :g, 0, 0, 0, 0, 0, 0, "
                     ":t, :n, 22, :s, -1)"),
                 {{"w", r.worker},
                  {"c", r.contract},
                  {"d", r.month},
                  {"m", r.modes},
                  {"g", r.gross},
                  {"t", r.gross - r.net},
                  {"n", r.net},
                  {"s", r.payroll_status}});
        const qint64 id = lastKey("dtr_payroll", "dtr_payrollid");
        // The key is known only after the insert, so marking a record finished takes a second
        // statement that copies the key into duplicate_id.
        if (r.finished)
            tdb.exec(QStringLiteral("UPDATE dtr_payroll SET duplicate_id = dtr_payrollid WHERE "
                                    "dtr_payrollid = :id"),
                     {{"id", id}});
        return id;
    }
    // A payroll row with the given members (their records put at status 4).
    qint64 addPayroll(const QString &number, qint64 charge, const QDate &monthDate,
                      int payroll_type = 1, int status_pay = 0, const QList<qint64> &records = {})
    {
        tdb.exec(QStringLiteral("INSERT INTO payroll_listid(payroll_contrl, payroll_condate, "
                                "fundingid, payroll_type, status_pay) VALUES (:n, :d, :f, :t, "
                                ":s)"),
                 {{"n", number},
                  {"d", monthDate},
                  {"f", charge},
                  {"t", payroll_type},
                  {"s", status_pay}});
        const qint64 id = lastKey("payroll_listid", "payroll_listids");
        // Each member is linked with its own record's worker. An id with no dtr_payroll row links
        // nothing and updates nothing.
        for (qint64 record : records) {
            tdb.exec(QStringLiteral("INSERT INTO payroll_listemp(payroll_listids, dtr_payrollid, "
                                    "jo_employeeid) SELECT :p, dtr_payrollid, jo_employeeid FROM "
                                    "dtr_payroll WHERE dtr_payrollid = :r"),
                     {{"p", id}, {"r", record}});
            // Membership puts the record at status 4, which the code under test treats as already
            // on a payroll.
            tdb.exec(QStringLiteral("UPDATE dtr_payroll SET payroll_status = 4 WHERE "
                                    "dtr_payrollid = :r"),
                     {{"r", record}});
        }
        return id;
    }
    int statusOf(qint64 record) const
    {
        // A missing record reads as 0, since toInt of a null value is 0.
        return scalar(QStringLiteral("SELECT payroll_status FROM dtr_payroll WHERE dtr_payrollid "
                                     "= :r"),
                      {{"r", record}})
            .toInt();
    }

    // Values of one column of a named query after refreshing it with these parameters.
    QStringList listed(const QString &query, const QVariantMap &params, const char *column)
    {
        return namedQueryColumn(con, query, params, column);
    }
};

// The common start: the City Health Office's first contract of this year, with Ana and Ben on it
// for the whole year under the General Fund.
class HealthContractFixture : public PayrollFixture
{
protected:
    void SetUp() override
    {
        // Keys are created first because the contract lines need the contract, the workers, the
        // office and the charge.
        PayrollFixture::SetUp();
        health = addOffice("City Health Office", "CHO");
        charge = addCharge("General Fund", health);
        contract = addContract(QStringLiteral("%1-1").arg(year()), health);
        ana = addWorker("Santos", "Ana", health);
        ben = addWorker("Reyes", "Ben", health);
        addLine(contract, ana, health, charge);
        addLine(contract, ben, health, charge);
    }

    qint64 health = 0, charge = 0, contract = 0, ana = 0, ben = 0;
};
