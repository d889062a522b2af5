#include "db/DataCon.h"

Transaction::Transaction(TDataCon &con)
    : m_con(con), m_generation(con.m_generation), m_outer(con.m_transactionDepth == 0)
{
    if (m_outer)
        m_con.beginTracked();
    ++m_con.m_transactionDepth;
}

Transaction::~Transaction()
{
    --m_con.m_transactionDepth;
    if (m_outer)
        m_con.m_transactionId.clear();
    // After a reconnect the transaction died with the old connection: nothing to roll back.
    if (m_outer && !m_done && m_generation == m_con.m_generation && m_con.isOpen()) {
        QSqlQuery rollback(m_con.database());
        rollback.exec(QStringLiteral("ROLLBACK"));
    }
}

void Transaction::commit()
{
    if (m_outer) {
        try {
            m_con.exec(QStringLiteral("COMMIT"));
        } catch (const DbError &e) {
            // The server committed and only its answer was lost: the work is done.
            if (e.kind() != DbError::Kind::ConnectionReset ||
                m_con.m_lostOutcome != TDataCon::Outcome::Committed)
                throw;
        }
        m_con.m_transactionId.clear();
    }
    m_done = true;
}
