/*
 * Run on a thread of its own, this opens a connection named after that thread and prepares each
 * statement in turn, reporting its index and name first. It then emits finished, or emits failed
 * at the first DbError.
 */
#include "shell/WarmUp.h"

#include "db/DataCon.h"

#include <QThread>

WarmUp::WarmUp(SqlConfig config, QStringList names, QStringList statements)
    : m_config(std::move(config)), m_names(std::move(names)), m_statements(std::move(statements))
{
}

void WarmUp::run()
{
    try {
        TDataCon con(nullptr, QStringLiteral("WarmUp-%1").arg(quintptr(QThread::currentThreadId())));
        con.open(m_config);
        for (int i = 0; i < m_statements.size(); ++i) {
            emit progress(i, m_names.at(i));
            con.prepareOnly(m_statements.at(i));
        }
        con.close();
        emit finished();
    } catch (const DbError &e) {
        emit failed(e.message());
    }
}
