/*
 * Walks the open-table lines of type "J" and raises each one's minutes and price when the charge
 * computed up to now calls for it. One query supplies the rows, CargoCronometroMayor decides on
 * each, and ModificaLineaMesa writes the change together with the values read, so that a line
 * changed in between can be told apart. A failed query ends the run, while a failure on one line
 * is logged and kept to that line.
 */
#include "orders/cronometro_mesas.h"

#include "core/app.h"
#include "core/base_principal.h"
#include "core/errores.h"
#include "core/formato.h"
#include "core/modifica_linea_mesa.h"
#include "core/registro_diario.h"
#include "core/totales_documento.h"
#include "platform/statement_registry.h"
#include "orders/tiempo_mesas.h"
#include "state/ajustes_conexion.h"

#include <stdexcept>

namespace tpv {

namespace {

constexpr int kIntentos = 3;

} // namespace

void RecalculaArticulosCronometro(App &app)
{
    if (!app.state<AjustesConexion>().EsSqlServer)
        return;
    db::Recordset rs;
    try {
        rs = BasePrincipal(app).execute(
            TPV_SQL_SERVIDOR("SELECT nmesa, nlinea, hora, Cantidad, Punitario, Precio FROM mesas WHERE TipoArticulo = 'J'"));
    } catch (const std::exception &e) {
        EscribeLog(app, QStringLiteral("error recalcula mesa ") + TextoErrorRegistro(e));
        return;
    }
    // The clock is read once and cut to whole minutes, so every line of a run is charged up to the
    // same minute.
    const QTime reloj = app.clock().time();
    const QTime ahora(reloj.hour(), reloj.minute());
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        // The break below ends the attempts after a write and also when there is nothing to
        // charge; an exception skips it and leads to the next attempt.
        for (int intento = 1; intento <= kIntentos; ++intento) {
            try {
                const QString texto = rs.text(QStringLiteral("hora"));
                const auto inicio = HoraMinutos(texto);
                if (!inicio)
                    throw std::runtime_error(QStringLiteral("«%1» no es una hora").arg(texto).toStdString());
                const auto cargo = CargoCronometroMayor(*inicio, ahora, rs.number(QStringLiteral("Punitario")),
                                                        ACentimos(rs.number(QStringLiteral("Precio"))));
                if (cargo) {
                    CambiosLineaMesa cambios;
                    // For a timed line the quantity is the number of minutes charged.
                    cambios.Cantidad = cargo->minutos;
                    cambios.Precio = DeCentimos(cargo->importe);
                    // Only over the line as read: one another till charged
                    // (part of it) or changed since is left to the next run.
                    cambios.CantidadLeida = rs.number(QStringLiteral("Cantidad"));
                    cambios.PrecioLeido = rs.number(QStringLiteral("Precio"));
                    ModificaLineaMesa(app, rs.text(QStringLiteral("nmesa")), rs.text(QStringLiteral("nlinea")), cambios);
                }
                break;
            } catch (const std::exception &e) {
                EscribeLog(app, QStringLiteral("error recalcula mesa ") + TextoErrorRegistro(e));
            }
        }
    }
}

} // namespace tpv
