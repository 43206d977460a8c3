#pragma once

#include "core/data_environment.h"
#include "platform/connection.h"
#include "platform/recordset.h"
#include "support/sesion_envuelta.h"

#include <QStringList>
#include <memory>

namespace tpv::test {

// A session that runs everything on the session it wraps and keeps the text
// of every statement it was given, transaction control included ("BEGIN",
// "COMMIT", "ROLLBACK"), so that a test can count what one call costs.
class SesionContada : public SesionEnvuelta
{
public:
    explicit SesionContada(std::unique_ptr<db::Connection> real) : SesionEnvuelta(std::move(real)) {}

    // Wraps the open session of the data connection in place.
    static SesionContada &envuelve(DataConnection &c)
    {
        auto propia = std::make_unique<SesionContada>(db::openConnection(c.connectionString()));
        SesionContada &s = *propia;
        c.adopt(std::move(propia));
        return s;
    }

    QStringList sentencias;

    bool isOpen() const override { return m_real && m_real->isOpen(); }
    int execute(const QString &sql, const QVariantList &params = {}) override
    {
        sentencias << sql;
        return m_real->execute(sql, params);
    }
    db::Recordset query(const QString &sql, const QVariantList &params = {}) override
    {
        sentencias << sql;
        return m_real->query(sql, params);
    }
    void executeScript(const QString &sql) override
    {
        sentencias << sql;
        m_real->executeScript(sql);
    }

protected:
    void beginNative() override
    {
        sentencias << QStringLiteral("BEGIN");
        m_real->begin();
    }
    void commitNative() override
    {
        sentencias << QStringLiteral("COMMIT");
        m_real->commit();
    }
    void rollbackNative() override
    {
        sentencias << QStringLiteral("ROLLBACK");
        m_real->rollback();
    }
};

} // namespace tpv::test
