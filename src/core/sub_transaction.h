#pragma once

#include "platform/connection.h"

namespace tpv {

// A step whose failure is trapped by its own procedure must not spoil the
// caller's transaction (on PostgreSQL one failed statement aborts it). Inside
// an open transaction the step runs under a savepoint that is rolled back
// alone; outside one it runs in a transaction of its own. Rolls back unless
// commit() was called.
//
//   SubTransaction sub(conn);
//   conn.execute(...); conn.execute(...);
//   sub.commit();
class SubTransaction
{
public:
    explicit SubTransaction(db::Connection &conn) : m_conn(conn), m_savepoint(conn.inTransaction())
    {
        if (m_savepoint)
            m_conn.execute(QStringLiteral("SAVEPOINT tpv_sub"));
        else
            m_conn.begin();
    }

    ~SubTransaction()
    {
        if (m_done)
            return;
        try {
            if (m_savepoint) {
                m_conn.execute(QStringLiteral("ROLLBACK TO SAVEPOINT tpv_sub"));
                m_conn.execute(QStringLiteral("RELEASE SAVEPOINT tpv_sub"));
            } else {
                m_conn.rollback();
            }
        } catch (...) {
        }
    }

    void commit()
    {
        if (m_savepoint)
            m_conn.execute(QStringLiteral("RELEASE SAVEPOINT tpv_sub"));
        else
            m_conn.commit();
        m_done = true;
    }

    SubTransaction(const SubTransaction &) = delete;
    SubTransaction &operator=(const SubTransaction &) = delete;

private:
    db::Connection &m_conn;
    bool m_savepoint;
    bool m_done = false;
};

} // namespace tpv
