/*
 * Test base for the DTR tests, built on a fresh database with the program's connection. Each
 * helper writes or reads rows through the test database handle tdb. A test first builds its
 * workers, contract lines, holidays, settings and month of day rows, then reads single cells back
 * by worker and date or by record id. New ids are read back as the largest id after each insert.
 * Column names and SET clauses given to day, record and setDays are pasted into the SQL text,
 * while every value goes in as a bound parameter.
 */
#pragma once

// A fresh database with the program's connection, message boxes answered by the test, and
// short ways to put workers, contracts, holidays and a month of day rows in place.

#include "ScreenFixture.h"
#include "dtr/DtrComputation.h"

#include "QtPrinters.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

class DtrFixture : public ScreenFixture
{
protected:
    QVariant scalar(const char *sql, const QVariantMap &values = {}) const
    {
        return tdb.scalar(QLatin1String(sql), values);
    }
    void exec(const char *sql, const QVariantMap &values = {}) const
    {
        tdb.exec(QLatin1String(sql), values);
    }
    // Every worker gets the middle name 'Perez' and an empty extension, and regBir is stored in
    // reg_bir. The new id is read back as the largest jo_employeeid, which is right only while ids
    // grow and this test is the only writer.
    qint64 addWorker(const char *last = "Dela Cruz", const char *first = "Juan", int regBir = 0)
    {
        exec("INSERT INTO jo_emplyee(employee_lname, employee_fname, employee_mname, "
             "employee_ext, reg_bir) VALUES (:l, :f, 'Perez', '', :r)",
             {{"l", last}, {"f", first}, {"r", regBir}});
        return scalar("SELECT max(jo_employeeid) FROM jo_emplyee").toLongLong();
    }
    // A contract line in a batch of its own; returns the batch (contract_ids).
    qint64 addContract(qint64 worker, const QDate &from, const QDate &to, double rate)
    {
        // Each call opens a new batch named 'c' plus one more than the number of batches already
        // present, e.g. 'c1' and then 'c2'. So two contract lines of one worker always land in
        // different batches.
        exec("INSERT INTO contract_servids(contract_cntrl) SELECT 'c' || (count(*) + 1) FROM "
             "contract_servids");
        const qint64 batch = scalar("SELECT max(contract_ids) FROM contract_servids").toLongLong();
        exec("INSERT INTO contract_services(jo_employeeid, cdate_from, cdate_to, jo_rate, "
             "contract_ids) VALUES (:w, :f, :t, :r, :b)",
             {{"w", worker}, {"f", from}, {"t", to}, {"r", rate}, {"b", batch}});
        return batch;
    }
    void addHoliday(const QDate &date)
    {
        exec("INSERT INTO holidays_list(descriptions, holiday_date, holiday_status) VALUES "
             "('Holiday', :d, 1)",
             {{"d", date}});
    }
    void setModess(int modess)
    {
        exec("UPDATE payroll_settings SET modess = :m WHERE payroll_setid = 1", {{"m", modess}});
    }
    // The month's day rows as the generator writes them: Monday to Friday worked 8-12, 1-5,
    // recorded on the minute.
    void addMonth(qint64 worker, const QDate &first)
    {
        // Weekend days (PostgreSQL dow 0 for Sunday, 6 for Saturday) get no times, zero work days,
        // the weekday name and '- - : - -'. Each weekday gets the scheduled 8:00-12:00 and
        // 13:00-17:00, with final times five minutes early in and five minutes late out. The
        // series runs from the first day to first + 1 month - 1 day, e.g. 1 to 30 April.
        exec("INSERT INTO dtr_final(jo_employeeid, date_start, dayss, date_starts, date_end, "
             "date_start1, date_end1, date_startsfinal, date_endfinal, date_start1final, "
             "date_end1final, work_days, final_workdays, display_sch, display_sch1) SELECT :w, "
             "d::date, EXTRACT(day FROM d), CASE WHEN o THEN NULL ELSE d + time '08:00' END, "
             "CASE WHEN o THEN NULL ELSE d + time '12:00' END, CASE WHEN o THEN NULL ELSE d + "
             "time '13:00' END, CASE WHEN o THEN NULL ELSE d + time '17:00' END, CASE WHEN o "
             "THEN NULL ELSE d + time '07:55' END, CASE WHEN o THEN NULL ELSE d + time '12:05' "
             "END, CASE WHEN o THEN NULL ELSE d + time '12:55' END, CASE WHEN o THEN NULL ELSE "
             "d + time '17:05' END, CASE WHEN o THEN 0 ELSE 1 END, CASE WHEN o THEN 0 ELSE 1 "
             "END, CASE WHEN o THEN to_char(d, 'Day') ELSE '08:00 AM - 12:00 PM' END, CASE WHEN "
             "o THEN '- - : - -' ELSE '01:00 PM - 05:00 PM' END FROM (SELECT d, EXTRACT(dow "
             "FROM d) IN (0,6) AS o FROM generate_series(CAST(:f AS date)::timestamp, (CAST(:f "
             "AS date) + interval '1 month' - interval '1 day'), interval '1 day') AS g(d)) AS t",
             {{"w", worker}, {"f", first}});
    }
    // Sets fields of the worker's days from..to (day numbers) of the month.
    void setDays(qint64 worker, const QDate &first, int from, int to, const char *assignments)
    {
        // Day numbers become dates as first + n - 1, so from = 1 and to = 15 cover the 1st through
        // the 15th. The assignments text is raw SQL for the SET list and is not bound.
        tdb.exec(QStringLiteral("UPDATE dtr_final SET %1 WHERE jo_employeeid = :w AND "
                                "date_start BETWEEN CAST(:f AS date) + CAST(:a AS integer) - 1 "
                                "AND CAST(:f AS date) + CAST(:b AS integer) - 1")
                     .arg(QLatin1String(assignments)),
                 {{"w", worker}, {"f", first}, {"a", from}, {"b", to}});
    }
    QVariant day(qint64 worker, const QDate &date, const char *column) const
    {
        return tdb.scalar(QStringLiteral("SELECT %1 FROM dtr_final WHERE jo_employeeid = :w AND "
                                         "date_start = :d")
                              .arg(QLatin1String(column)),
                          {{"w", worker}, {"d", date}});
    }
    QVariant record(qint64 id, const char *column) const
    {
        return tdb.scalar(
            QStringLiteral("SELECT %1 FROM dtr_payroll WHERE dtr_payrollid = :p").arg(column),
            {{"p", id}});
    }
    // The days of the month whose dtr_data is the given state, as day numbers.
    QList<int> daysIn(qint64 worker, qint64 state) const
    {
        // Reads every matching row in ascending day order, so an empty list means no day of the
        // worker is in that state.
        QSqlQuery q(tdb.db());
        q.prepare(QStringLiteral("SELECT dayss FROM dtr_final WHERE jo_employeeid = :w AND "
                                 "dtr_data = :s ORDER BY dayss"));
        q.bindValue(":w", worker);
        q.bindValue(":s", state);
        q.exec();
        QList<int> days;
        while (q.next())
            days.append(q.value(0).toInt());
        return days;
    }
};

// Inclusive on both ends, e.g. dayRange(3, 5) gives 3, 4, 5; a from greater than to gives an empty
// list.
inline QList<int> dayRange(int from, int to)
{
    QList<int> days;
    for (int d = from; d <= to; ++d)
        days.append(d);
    return days;
}
