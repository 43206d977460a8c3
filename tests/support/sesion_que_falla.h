#pragma once

#include "core/data_environment.h"
#include "platform/connection.h"
#include "platform/db_error.h"
#include "platform/recordset.h"
#include "support/sesion_envuelta.h"

#include <functional>
#include <memory>

namespace tpv::test {

// A session that runs everything on the session it wraps except the
// statements `falla` picks: those are refused as the database refuses a
// statement it cannot run (db::ErrorKind::Other, not a lost connection),
// without reaching it. Transactions go through untouched.
class SesionQueFalla : public SesionEnvuelta
{
public:
    explicit SesionQueFalla(std::unique_ptr<db::Connection> real) : SesionEnvuelta(std::move(real)) {}

    // Wraps a new session on the data connection's string in place of its
    // open one.
    static SesionQueFalla &envuelve(DataConnection &c)
    {
        auto propia = std::make_unique<SesionQueFalla>(db::openConnection(c.connectionString()));
        SesionQueFalla &s = *propia;
        c.adopt(std::move(propia));
        return s;
    }

    std::function<bool(const QString &sql)> falla;
    int fallos = 0;  // statements refused so far

    bool isOpen() const override { return m_real && m_real->isOpen(); }
    int execute(const QString &sql, const QVariantList &params = {}) override
    {
        rechaza(sql);
        return m_real->execute(sql, params);
    }
    db::Recordset query(const QString &sql, const QVariantList &params = {}) override
    {
        rechaza(sql);
        return m_real->query(sql, params);
    }
    void executeScript(const QString &sql) override
    {
        rechaza(sql);
        m_real->executeScript(sql);
    }

protected:
    void beginNative() override { m_real->begin(); }
    void commitNative() override { m_real->commit(); }
    void rollbackNative() override { m_real->rollback(); }

private:
    void rechaza(const QString &sql)
    {
        if (falla && falla(sql)) {
            ++fallos;
            throw db::DbError(db::ErrorKind::Other, QStringLiteral("sentencia rechazada en la prueba"), {}, sql);
        }
    }
};

} // namespace tpv::test
