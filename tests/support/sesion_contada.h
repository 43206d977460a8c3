#pragma once

#include "core/data_environment.h"
#include "platform/connection.h"
#include "platform/recordset.h"

#include <QStringList>
#include <memory>

namespace tpv::test {

// A session that runs everything on the session it wraps and keeps the text
// of every statement it was given, transaction control included ("BEGIN",
// "COMMIT", "ROLLBACK"), so that a test can count what one call costs.
class SesionContada : public db::Connection
{
public:
    explicit SesionContada(std::unique_ptr<db::Connection> real) : m_real(std::move(real)) {}

    // Wraps the open session of the data connection in place.
    static SesionContada &envuelve(DataConnection &c)
    {
        auto propia = std::make_unique<SesionContada>(db::openConnection(c.connectionString()));
        SesionContada &s = *propia;
        c.adopt(std::move(propia));
        return s;
    }

    QStringList sentencias;

    db::Engine engine() const override { return m_real->engine(); }
    bool isOpen() const override { return m_real && m_real->isOpen(); }
    void close() override { m_real->close(); }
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
    void prepare(const QString &sql) override { m_real->prepare(sql); }
    bool tableExists(const QString &table) override { return m_real->tableExists(table); }
    QStringList columnNames(const QString &table) override { return m_real->columnNames(table); }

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

private:
    std::unique_ptr<db::Connection> m_real;
};

} // namespace tpv::test
