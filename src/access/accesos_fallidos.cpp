/*
 * Joins the caller's texts into one day-log line: "tarjeta" and "Caja" with no detail give "Acceso
 * fallido (tarjeta) en Caja".
 */
#include "access/accesos_fallidos.h"

#include "core/registro_diario.h"

namespace tpv {

void RegistraAccesoFallido(App &app, const QString &metodo, const QString &pantalla, const QString &detalle)
{
    QString linea = QStringLiteral("Acceso fallido (") + metodo + QStringLiteral(") en ") + pantalla;
    if (!detalle.isEmpty())
        linea += QStringLiteral(", ") + detalle;
    EscribeLog(app, linea);
}

} // namespace tpv
