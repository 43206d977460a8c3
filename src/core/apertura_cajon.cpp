/*
 * Records a drawer opening as two rows, one in AperturaCajon and one audit event, written on the
 * main session inside one SubTransaction. The answer is true once the commit has gone through; a
 * DbError is logged, shown to the operator and answered with false.
 */
#include "core/errores.h"
#include "core/apertura_cajon.h"

#include "core/app.h"
#include "core/avisos.h"
#include "core/base_principal.h"
#include "core/eventos_anulaciones.h"
#include "core/sub_transaction.h"
#include "platform/connection.h"
#include "core/registro_diario.h"
#include "platform/db_error.h"
#include "platform/statement_registry.h"
#include "state/ajustes_caja.h"
#include "core/venta_abierta.h"

namespace tpv {

bool GrabaAperturaCajon(App &app)
{
    try {
        // Both rows take this one reading, so they carry the same moment and can be matched.
        const QDateTime ahora = app.clock().now();
        // The count of the closing and the audit trail get the opening
        // together, or neither does.
        db::Connection &c = SesionPrincipal(app);
        SubTransaction t(c);
        c.execute(TPV_SQL("INSERT INTO AperturaCajon (Caja, Z, Fecha, Hora, Operador) VALUES (?, 0, ?, ?, ?)"),
                  {app.state<AjustesCaja>().CajaDefecto, ahora.date(), ahora.time(),
                   app.state<EstadoVenta>().CodigoOperadorActual.left(10)});
        GrabaEventoAperturaCajon(app, c, ahora);
        // A failed insert jumps past this commit to the handler.
        t.commit();
        return true;
    } catch (const db::DbError &e) {
        EscribeLog(app, QStringLiteral("GrabaAperturaCajon ") + e.message());
        Aviso(app, QStringLiteral("Fallo al guardar apertura cajon") + QChar(13) + TextoError(e));
    }
    return false;
}

} // namespace tpv
