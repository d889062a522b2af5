#pragma once

#include "db/SqlConfig.h"

#include <QObject>
#include <QStringList>

// The splash's warm-up: on a thread of its own, with a connection of its own (a connection
// belongs to the thread that opened it), prepares every named statement on the server, which
// checks each against the schema.
class WarmUp : public QObject
{
    Q_OBJECT

public:
    WarmUp(SqlConfig config, QStringList names, QStringList statements);

public slots:
    void run();

signals:
    void progress(int index, const QString &name);
    void finished();
    void failed(const QString &message);

private:
    SqlConfig m_config;
    QStringList m_names;
    QStringList m_statements;
};
