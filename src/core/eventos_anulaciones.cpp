#include "core/eventos_anulaciones.h"

#include "core/app.h"
#include "core/avisos.h"
#include "core/base_principal.h"
#include "core/errores.h"
#include "core/puntero_raton.h"
#include "platform/statement_registry.h"
#include "state/ajustes_caja.h"
#include "core/venta_abierta.h"

#include "platform/connection.h"

#include <QDateTime>

namespace tpv {

namespace {

template <typename Conexion>
void insertaEvento(App &app, Conexion &c, const QString &descripcion, const QString &mesa, qint64 centimos,
                   const QString &caja, const QDateTime &ahora)
{
    c.execute(TPV_SQL("INSERT INTO Anulaciones (Camarero, Cantidad, Descripcion, Fecha, Hora, Impreso, ImpresoLugar, "
                      "LugarServicio, nMesa, Pvp, Z, Familia, Caja) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              {app.state<EstadoVenta>().NombreOperadorActual, 1, descripcion, ahora.date(), ahora.time(), true, true,
               QStringLiteral("000"), mesa, double(centimos) / 100.0, 0, QStringLiteral("00"), caja});
}

void grabaEvento(App &app, const QString &descripcion, const QString &mesa, qint64 centimos, const QString &fallo)
{
    const QDateTime ahora = app.clock().now();
    const auto r = AtrapaPaso([&] {
        insertaEvento(app, BasePrincipal(app), descripcion, mesa, centimos, app.state<AjustesCaja>().CajaDefecto, ahora);
    });
    if (!r) {
        PonPunteroNormal();
        Aviso(app, fallo + QChar(13) + r.error());
    }
}

const QString kFalloAnulaciones = QStringLiteral("Fallo al guardar Anulaciones");
const QString kFalloApertura = QStringLiteral("Fallo al guardar apertura cajon");

} // namespace

void GrabaAnulacionLinea(App &app, const QString &texto, qint64 centimos)
{
    grabaEvento(app, texto.left(75), QStringLiteral("*** ANULA LINEA DOC"), centimos, kFalloAnulaciones);
}

void GrabaAnulacionDocumento(App &app, const QString &texto, qint64 centimos)
{
    grabaEvento(app, texto.left(75), QStringLiteral("*** ANULA DOC"), centimos, kFalloAnulaciones);
}

void GrabaAnulacionEnTransaccion(App &app, db::Connection &c, const QString &texto, qint64 centimos, bool documentoEntero,
                                 const QString &caja, const QDateTime &cuando)
{
    insertaEvento(app, c, texto.left(75),
                  documentoEntero ? QStringLiteral("*** ANULA DOC") : QStringLiteral("*** ANULA LINEA DOC"), centimos, caja,
                  cuando);
}

void GrabaIntentoAnulacion(App &app, const QString &texto)
{
    grabaEvento(app, QStringLiteral("*** Intento anulacion sin validar cajon ") + texto, QStringLiteral(" "), 0,
                kFalloApertura);
}

void GrabaRegistroAnulaciones(App &app, const QString &texto, const QString &prefijo)
{
    grabaEvento(app, prefijo + texto, QStringLiteral(" "), 0, kFalloApertura);
}

void GrabaEventoAperturaCajon(App &app, db::Connection &c, const QDateTime &cuando)
{
    insertaEvento(app, c, QStringLiteral("*** Apertura cajon"), QStringLiteral(" "), 0,
                  app.state<AjustesCaja>().CajaDefecto, cuando);
}

void GrabaCierreCajon(App &app)
{
    grabaEvento(app, QStringLiteral("*** Cerrado cajon"), QStringLiteral(" "), 0,
                QStringLiteral("Fallo al guardar cerrar cajon"));
}

} // namespace tpv
