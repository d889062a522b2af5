/*
 * Each helper writes through tdb. Where a helper returns an id, it reads back the largest id in
 * that table, so it relies on ids growing and on no other insert coming in between. The schedules
 * and picker members work on the same connection, so whatever they write is at once visible to
 * slot, credited and scalar.
 */
#pragma once

// A fresh database with the program's connection and every named query on it, message boxes
// answered by the test, and short ways to put workers, contracts, holidays, shifts and day rows
// in place and to read a worker's slots.

#include "ScreenFixture.h"
#include "schedules/IndividualSchedules.h"
#include "schedules/ShiftAssignment.h"

#include "QtPrinters.h"

#include <QSqlQuery>
#include <QTime>
#include <gtest/gtest.h>

class ScheduleFixture : public ScreenFixture
{
protected:
    // Wraps tdb.scalar so tests can pass plain string literals; values fill the named
    // placeholders.
    QVariant scalar(const char *sql, const QVariantMap &values = {}) const
    {
        return tdb.scalar(QLatin1String(sql), values);
    }
    qint64 addOffice(const char *name)
    {
        tdb.exec(QStringLiteral("INSERT INTO office(officename) VALUES (:n)"), {{"n", name}});
        return scalar("SELECT max(officeid) FROM office").toLongLong();
    }
    qint64 addWorker(const char *last = "Dela Cruz", const char *first = "Juan",
                     const char *middle = "Perez")
    {
        tdb.exec(QStringLiteral("INSERT INTO jo_emplyee(employee_lname, employee_fname, "
                                "employee_mname, employee_ext) VALUES (:l, :f, :m, '')"),
                 {{"l", last}, {"f", first}, {"m", middle}});
        return scalar("SELECT max(jo_employeeid) FROM jo_emplyee").toLongLong();
    }
    // An office of 0 is stored as NULL through NULLIF, so a contract without an office needs no
    // separate statement. The rate is fixed at 15000.
    void addContract(qint64 worker, const QDate &from, const QDate &to, qint64 office = 0)
    {
        tdb.exec(QStringLiteral("INSERT INTO contract_services(jo_employeeid, officeid, "
                                "cdate_from, cdate_to, jo_rate) VALUES (:w, NULLIF(:o, 0), :f, "
                                ":t, 15000)"),
                 {{"w", worker}, {"o", office}, {"f", from}, {"t", to}});
    }
    // The status defaults to 1.
    void addHoliday(const QDate &date, const char *name = "Holiday", int status = 1)
    {
        tdb.exec(QStringLiteral("INSERT INTO holidays_list(descriptions, holiday_date, "
                                "holiday_status) VALUES (:n, :d, :s)"),
                 {{"n", name}, {"d", date}, {"s", status}});
    }
    qint64 addShift(const QTime &start, const QTime &end)
    {
        // The columns hold timestamps, so the times are put on a fixed date, 1 January 2000;
        // lookups compare only the time part.
        tdb.exec(
            QStringLiteral("INSERT INTO duty_schedule(start_at, end_at) VALUES (:s, :e)"),
            {{"s", QDateTime(QDate(2000, 1, 1), start)}, {"e", QDateTime(QDate(2000, 1, 1), end)}});
        return scalar("SELECT max(duty_schid) FROM duty_schedule").toLongLong();
    }
    qint64 shift(int startHour, int startMinute, int endHour, int endMinute)
    {
        const QTime s(startHour, startMinute), e(endHour, endMinute);
        // Both sides are cast to time so the stored date plays no part. For example, shift(22, 0,
        // 6, 0) matches any row that starts at 22:00 and ends at 06:00.
        const QVariant id = scalar("SELECT duty_schid FROM duty_schedule WHERE start_at::time = "
                                   "CAST(:s AS time) AND end_at::time = CAST(:e AS time)",
                                   {{"s", s.toString("HH:mm")}, {"e", e.toString("HH:mm")}});
        // Creates the shift only when it is missing, so repeated calls with the same times return
        // one id.
        return id.isNull() ? addShift(s, e) : id.toLongLong();
    }
    void addDayRow(qint64 worker, const QDate &date, int dtrData = 0)
    {
        // dayss takes the day of the month, such as 21 for 21 August. Every row gets the same
        // shift text, an absence of 1 and tardiness of 5 and 5, so tests can tell untouched rows
        // from changed ones.
        tdb.exec(QStringLiteral("INSERT INTO dtr_final(jo_employeeid, date_start, dayss, "
                                "display_sch, dtr_data, absent_data, tardy_data1, tardy_data) "
                                "VALUES (:w, :d, :n, '07:00 AM - 03:00 PM', :x, 1, 5, 5)"),
                 {{"w", worker}, {"d", date}, {"n", date.day()}, {"x", dtrData}});
    }

    // The worker's slot of a date.
    DaySlot slot(qint64 worker, const QDate &date) const
    {
        QSqlQuery q(tdb.db());
        q.prepare(QStringLiteral("SELECT ") + QLatin1String(DaySlot::kColumns) +
                  QStringLiteral(" FROM indevidual_schedule WHERE jo_employeeid = :w AND "
                                 "date_start = :d"));
        q.bindValue(":w", worker);
        q.bindValue(":d", date);
        q.exec();
        // Only the first matching row is read; when none matches, a default-constructed DaySlot is
        // returned.
        return q.next() ? DaySlot::fromQuery(q) : DaySlot{};
    }
    // The days of the month whose slots are credited, in date order.
    QList<int> credited(qint64 worker) const
    {
        QList<int> days;
        QSqlQuery q(tdb.db());
        q.prepare(QStringLiteral("SELECT dayss FROM indevidual_schedule WHERE jo_employeeid = :w "
                                 "AND final_workdays = 1 ORDER BY date_start"));
        q.bindValue(":w", worker);
        q.exec();
        while (q.next())
            days.append(q.value(0).toInt());
        // Empty when the worker has no credited slot.
        return days;
    }

    // Both members use the fixture's connection con.
    IndividualSchedules schedules{con};
    ShiftAssignment picker{con};
};
