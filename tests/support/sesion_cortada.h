#pragma once

#include "core/data_environment.h"
#include "platform/connection.h"
#include "platform/recordset.h"
#include "support/sesion_envuelta.h"

#include <QStringList>
#include <functional>
#include <memory>

namespace tpv::test {

// A session whose server session can be ended in the middle of a
// transaction, as a dropped network or a restarted server does.
//
// It runs everything on the session it wraps and numbers the statements of
// each transaction from 1 (COMMIT included). When the statement numbered
// `corteEn` comes, the server session is ended first, so that statement and
// everything after it fail as on a lost connection: on PostgreSQL the
// backend is terminated from a second connection (pg_terminate_backend); the
// desktop engine has no server to lose, so its file session is closed under
// the transaction, which is what a vanished database file or failed disk
// gives the program. With `commitPerdido` the COMMIT reaches the database
// and only its answer is lost.
class SesionCortada : public SesionEnvuelta
{
public:
    // Wraps a new session on the data connection's string in place of its
    // open one.
    static SesionCortada &envuelve(DataConnection &c)
    {
        auto propia = std::make_unique<SesionCortada>(c.connectionString());
        SesionCortada &s = *propia;
        c.adopt(std::move(propia));
        return s;
    }

    explicit SesionCortada(const QString &cadena) : SesionEnvuelta(db::openConnection(cadena)), m_cadena(cadena)
    {
        if (m_real->engine() == db::Engine::PostgreSQL)
            m_pid = m_real->query(QStringLiteral("SELECT pg_backend_pid() AS pid")).row(0).at(0).toLongLong();
    }

    int corteEn = 0;           // 0: never
    bool commitPerdido = false;
    // Run once the COMMIT whose answer is lost has reached the database
    // (the server going away right then).
    std::function<void()> trasCommitPerdido;
    // A statement (in or outside a transaction) this returns true for runs,
    // and then the session is ended before its answer comes back.
    std::function<bool(const QString &)> respuestaPerdida;
    // Run before each statement of a transaction with its number (another
    // till acting in the middle of it).
    std::function<void(int)> antesDePaso;
    QStringList enTransaccion;  // the statements of the last transaction
    bool cortada = false;
    // Also set on the cut: the session itself goes once the till reconnects.
    bool *avisaCorte = nullptr;

    bool isOpen() const override { return !cortada && m_real->isOpen(); }
    int execute(const QString &sql, const QVariantList &params = {}) override
    {
        paso(sql);
        const int n = m_real->execute(sql, params);
        pierdeRespuesta(sql);
        return n;
    }
    db::Recordset query(const QString &sql, const QVariantList &params = {}) override
    {
        paso(sql);
        db::Recordset rs = m_real->query(sql, params);
        pierdeRespuesta(sql);
        return rs;
    }
    void executeScript(const QString &sql) override
    {
        paso(sql);
        m_real->executeScript(sql);
    }

protected:
    void beginNative() override
    {
        enTransaccion.clear();
        m_enCurso = true;
        m_real->begin();
    }
    void commitNative() override
    {
        paso(QStringLiteral("COMMIT"));
        m_enCurso = false;
        m_real->commit();
        if (commitPerdido) {
            corta();
            if (trasCommitPerdido)
                trasCommitPerdido();
            throw db::DbError(db::ErrorKind::ConnectionLost, QStringLiteral("server closed the connection unexpectedly"));
        }
    }
    void rollbackNative() override
    {
        m_enCurso = false;
        m_real->rollback();
    }

private:
    void pierdeRespuesta(const QString &sql)
    {
        if (cortada || !respuestaPerdida || !respuestaPerdida(sql))
            return;
        corta();
        throw db::DbError(db::ErrorKind::ConnectionLost, QStringLiteral("server closed the connection unexpectedly"));
    }

    void paso(const QString &sql)
    {
        if (!m_enCurso)
            return;
        enTransaccion << sql;
        if (antesDePaso)
            antesDePaso(int(enTransaccion.size()));
        if (corteEn > 0 && enTransaccion.size() == corteEn)
            corta();
    }

    // Ends the server session.
    void corta()
    {
        if (cortada)
            return;
        cortada = true;
        if (avisaCorte)
            *avisaCorte = true;
        if (m_real->engine() == db::Engine::PostgreSQL) {
            auto otra = db::openConnection(m_cadena);
            otra->query(QStringLiteral("SELECT pg_terminate_backend(%1, 5000)").arg(m_pid));
        } else {
            m_real->close();
        }
    }

    QString m_cadena;
    qlonglong m_pid = 0;
    bool m_enCurso = false;
};

} // namespace tpv::test
