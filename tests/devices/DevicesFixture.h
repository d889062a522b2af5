/*
 * Test base for the device tests, built on ScreenFixture under its own name. It writes rows with
 * plain SQL through tdb. Each adder returns the new row's key from lastKey, so one call's result
 * can feed the next: an office key goes to addWorker, a worker key to deploy. Message boxes
 * recorded in shown can be read back as plain texts.
 */
#pragma once

// A fresh database with the program's connection and named queries, message boxes answered
// (Yes) and recorded, and short ways to put offices, workers, deployments and clocks in place.

#include "ScreenFixture.h"
#include "devices/clock/ClockSession.h"

#include <QDate>
#include <gtest/gtest.h>

class DevicesFixture : public ScreenFixture
{
protected:
    DevicesFixture() : ScreenFixture(QStringLiteral("devices-test")) {}

    void SetUp() override
    {
        ScreenFixture::SetUp();
        // Runs after the base SetUp, so every test starts with ClockSession's transports
        // forgotten, whatever earlier tests left behind.
        ClockSession::forgetTransports();
    }

    // Runs a one-value query; the char pointer becomes a Latin-1 string.
    QVariant scalar(const char *sql, const QVariantMap &values = {}) const
    {
        return tdb.scalar(QLatin1String(sql), values);
    }
    qint64 addOffice(const char *name)
    {
        tdb.exec(QStringLiteral("INSERT INTO office(officename) VALUES (:n)"), {{"n", name}});
        return lastKey("office", "officeid");
    }
    qint64 addWorker(const char *last, const char *first, qint64 bio = 0, qint64 actualOffice = 0)
    {
        // The middle name is always 'Santos', which is why listed names read "S.". NULLIF turns
        // the default actualOffice of 0 into NULL, so a worker with no office gets no
        // actual_officeid.
        tdb.exec(QStringLiteral("INSERT INTO jo_emplyee(employee_lname, employee_fname, "
                                "employee_mname, employee_ext, jo_employee_bio, actual_officeid) "
                                "VALUES (:l, :f, 'Santos', '', :b, NULLIF(:a, 0))"),
                 {{"l", last}, {"f", first}, {"b", bio}, {"a", actualOffice}});
        return lastKey("jo_emplyee", "jo_employeeid");
    }
    // Deploys the worker to the office from `from` to `to`.
    void deploy(qint64 worker, qint64 office, const QDate &from, const QDate &to)
    {
        // Names the order 'T-' plus one more than the rows already there: 'T-1' on an empty table,
        // then 'T-2'.
        tdb.exec(QStringLiteral("INSERT INTO deployment_orderids(deployment_order, officeid) "
                                "VALUES ('T-' || (SELECT count(*) + 1 FROM deployment_orderids), "
                                ":o)"),
                 {{"o", office}});
        // The order's key comes from lastKey on the row just inserted, so the two inserts must
        // stay in this order. Both dates are stored as midnight of their day.
        tdb.exec(QStringLiteral("INSERT INTO deployment_orders(deploymentid, jo_employeeid, "
                                "date_from, date_to) VALUES (:h, :w, :f, :t)"),
                 {{"h", lastKey("deployment_orderids", "deploymentid")},
                  {"w", worker},
                  {"f", from.startOfDay()},
                  {"t", to.startOfDay()}});
    }
    qint64 addDevice(const char *ip, int port, int number, quint32 key = 0)
    {
        // The unsigned key is passed as qint64, so the whole quint32 range fits in the bound
        // value.
        tdb.exec(QStringLiteral("INSERT INTO zkteco_devices(zkteco_ipadd, zkteco_port, "
                                "zkteco_devicenum, zkteco_commkey) VALUES (:ip, :p, :n, :k)"),
                 {{"ip", ip}, {"p", port}, {"n", number}, {"k", qint64(key)}});
        return lastKey("zkteco_devices", "zkteco_deviceid");
    }
    QStringList shownTexts() const
    {
        // Keeps only the text of each recorded message box, in the order the boxes were shown.
        QStringList texts;
        for (const Messages::Shown &s : shown)
            texts.append(s.text);
        return texts;
    }
};
