#pragma once

// What every screen test starts from: a fresh database, the program's connection on it with
// every named query (also as DataCon, which the screen registry hands to the screens it opens),
// and message boxes answered by the test: each one is recorded in `shown` and answered with
// `answer`. A test's own rows go in its own SetUp, after ScreenFixture::SetUp().

#include "TestDatabase.h"
#include "db/DataCon.h"
#include "db/QueryCatalogue.h"
#include "ui/Messages.h"

#include <QDate>
#include <QList>
#include <QMessageBox>
#include <QString>
#include <gtest/gtest.h>

class ScreenFixture : public ::testing::Test
{
protected:
    explicit ScreenFixture(const QString &connectionName = QStringLiteral("under-test"))
        : con(nullptr, connectionName)
    {
    }

    void SetUp() override
    {
        con.open(tdb.config());
        con.catalogue().addStandardQueries();
        DataCon = &con;
        Messages::setResponder([this](const Messages::Shown &s) {
            shown.append(s);
            return answer;
        });
    }
    void TearDown() override
    {
        Messages::setResponder({});
        DataCon = nullptr;
    }

    static int year() { return QDate::currentDate().year(); }
    // The highest key of a table: the row a test has just added.
    qint64 lastKey(const char *table, const char *key) const
    {
        return tdb
            .scalar(QStringLiteral("SELECT max(%1) FROM %2")
                        .arg(QLatin1String(key), QLatin1String(table)))
            .toLongLong();
    }

    TestDatabase tdb;
    TDataCon con;
    QList<Messages::Shown> shown;
    QMessageBox::StandardButton answer = QMessageBox::Yes;
};
