#include "core/sesion_libre.h"

#include "core/app.h"
#include "core/base_principal.h"
#include "core/registro_diario.h"
#include "core/errores.h"
#include "platform/connection.h"
#include "platform/statement_registry.h"

namespace tpv {

namespace {

// The session of its own, kept open between uses with the connection
// string it was opened on. Reached through app.state<SesionLibreAbierta>().
struct SesionLibreAbierta {
    std::unique_ptr<db::Connection> sesion;
    QString cadena;
};

std::unique_ptr<db::Connection> tomaSesionLibre(App &app, const QString &cadena)
{
    auto &guardada = app.state<SesionLibreAbierta>();
    if (guardada.sesion && (guardada.cadena != cadena || !guardada.sesion->isOpen() || guardada.sesion->inTransaction()))
        guardada.sesion.reset();
    if (guardada.sesion)
        return std::move(guardada.sesion);
    auto sesion = db::openConnection(cadena);
    // A row the main session holds locked is not waited for without end.
    sesion->query(TPV_SQL_SERVIDOR("SELECT set_config('lock_timeout', '3000', false) AS espera"));
    guardada.cadena = cadena;
    return sesion;
}

} // namespace

SesionPrincipalLibre::SesionPrincipalLibre(App &app) : m_app(app)
{
    DataConnection &base = BasePrincipal(app);
    if (!base.inTransaction())
        return;
    if (base.engine() != db::Engine::PostgreSQL) {
        m_libre = false;
        return;
    }
    try {
        m_principal = base.exchangeSession(tomaSesionLibre(app, base.connectionString()));
    } catch (const std::exception &e) {
        EscribeLog(app, QStringLiteral("Error al abrir una sesión aparte ") + TextoErrorRegistro(e));
        m_libre = false;
    }
}

SesionPrincipalLibre::~SesionPrincipalLibre()
{
    if (!m_principal)
        return;
    std::unique_ptr<db::Connection> propia = BasePrincipal(m_app).exchangeSession(std::move(m_principal));
    // Kept for the next time only as it was taken: open and idle.
    if (propia && propia->isOpen() && !propia->inTransaction())
        m_app.state<SesionLibreAbierta>().sesion = std::move(propia);
}

} // namespace tpv
