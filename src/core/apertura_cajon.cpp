#include "core/errores.h"
#include "core/apertura_cajon.h"

#include "core/app.h"
#include "core/avisos.h"
#include "core/base_principal.h"
#include "core/registro_diario.h"
#include "platform/db_error.h"
#include "platform/statement_registry.h"
#include "state/ajustes_caja.h"
#include "core/venta_abierta.h"

namespace tpv {

bool GrabaAperturaCajon(App &app)
{
    try {
        const QDateTime ahora = app.clock().now();
        BasePrincipal(app).execute(
            TPV_SQL("INSERT INTO AperturaCajon (Caja, Z, Fecha, Hora, Operador) VALUES (?, 0, ?, ?, ?)"),
            {app.state<AjustesCaja>().CajaDefecto, ahora.date(), ahora.time(),
             app.state<EstadoVenta>().CodigoOperadorActual.left(10)});
        return true;
    } catch (const db::DbError &e) {
        EscribeLog(app, QStringLiteral("GrabaAperturaCajon ") + e.message());
        Aviso(app, QStringLiteral("Fallo al guardar apertura cajon ") + TextoError(e));
    }
    return false;
}

} // namespace tpv
