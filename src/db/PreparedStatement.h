#pragma once

#include <QSqlQuery>
#include <QString>
#include <QStringList>

// A statement kept prepared on the connection: the server parses it once (PREPARE), then each
// run is one round trip. Qt's driver would otherwise PREPARE, EXECUTE and DEALLOCATE every time.
// TDataCon::run() prepares it again after a reconnect.
struct PreparedStatement
{
    explicit PreparedStatement(QString text = {});

    QString sql;
    QStringList placeholders; // every one is bound on each run, unset ones as NULL
    QSqlQuery query;
    int generation = -1; // the connection it was prepared on
};
