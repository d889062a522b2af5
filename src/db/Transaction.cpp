#include "db/DataCon.h"

Transaction::Transaction(TDataCon &con)
    : m_con(con), m_generation(con.m_generation), m_outer(con.m_transactionDepth == 0)
{
    if (m_outer)
        m_con.exec(QStringLiteral("BEGIN"));
    ++m_con.m_transactionDepth;
}

Transaction::~Transaction()
{
    --m_con.m_transactionDepth;
    // After a reconnect the transaction died with the old connection: nothing to roll back.
    if (m_outer && !m_done && m_generation == m_con.m_generation && m_con.isOpen()) {
        QSqlQuery rollback(m_con.database());
        rollback.exec(QStringLiteral("ROLLBACK"));
    }
}

void Transaction::commit()
{
    if (m_outer)
        m_con.exec(QStringLiteral("COMMIT"));
    m_done = true;
}
