#pragma once

#include "platform/connection.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace tpv::test {

// A session that stands in front of the session it wraps: what it does not
// override (the engine, closing, preparing and the catalogue questions)
// goes straight to the wrapped one.
class SesionEnvuelta : public db::Connection
{
public:
    explicit SesionEnvuelta(std::unique_ptr<db::Connection> real) : m_real(std::move(real)) {}

    db::Engine engine() const override { return m_real->engine(); }
    void close() override { m_real->close(); }
    void prepare(const QString &sql) override { m_real->prepare(sql); }
    bool tableExists(const QString &table) override { return m_real->tableExists(table); }
    QStringList columnNames(const QString &table) override { return m_real->columnNames(table); }

protected:
    std::unique_ptr<db::Connection> m_real;
};

} // namespace tpv::test
