/*
 * Builds event rows for the annulments table and writes them by one of two routes. Both start in
 * filaEvento, which takes the till's standard row and sets its moment, table tag, amount and till.
 * Functions that receive no connection go through grabaEvento, which uses the app's clock and the
 * default till, and turns a failure into a notice. Those given a connection write on it at the
 * caller's moment and let a failure out, so that the caller can undo its whole transaction.
 */
#include "core/eventos_anulaciones.h"

#include "core/anulaciones.h"
#include "core/app.h"
#include "core/avisos.h"
#include "core/errores.h"
#include "core/formato.h"
#include "core/puntero_raton.h"
#include "state/ajustes_caja.h"
#include "core/venta_abierta.h"

#include "platform/connection.h"

#include <QDateTime>

namespace tpv {

namespace {

// The event row: the till's own row (FilaAnulacionCaja) with its table
// tag, amount, till and time.
FilaAnulacion filaEvento(App &app, const QString &descripcion, const QString &mesa, qint64 centimos,
                         const QString &caja, const QDateTime &ahora)
{
    FilaAnulacion f = FilaAnulacionCaja(app, descripcion, true, true);
    // Date and time are taken from one QDateTime, so a row written around midnight cannot join one
    // day's date to the other day's time.
    f.Fecha = ahora.date();
    f.Hora = ahora.time();
    f.nMesa = mesa;
    f.Pvp = FormateaDosDecimales(Centimos(centimos));
    f.Caja = caja;
    return f;
}

void grabaEvento(App &app, const QString &descripcion, const QString &mesa, qint64 centimos, const QString &fallo)
{
    const QDateTime ahora = app.clock().now();
    // The row is built inside the guarded step too, so a failure while preparing it ends in the
    // same notice as a failure while writing it.
    const auto r = AtrapaPaso([&] {
        GrabaAnulacion(app, filaEvento(app, descripcion, mesa, centimos, app.state<AjustesCaja>().CajaDefecto, ahora));
    });
    if (!r) {
        // The pointer is restored first, as the caller may have left it busy and the notice comes
        // next.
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
    // The 75-character cut and the two tags repeat those of GrabaAnulacionLinea and
    // GrabaAnulacionDocumento; change them together, or the same annulment will look different
    // depending on the route.
    GrabaAnulacion(app, c,
                   filaEvento(app, texto.left(75),
                              documentoEntero ? QStringLiteral("*** ANULA DOC") : QStringLiteral("*** ANULA LINEA DOC"),
                              centimos, caja, cuando));
}

void GrabaIntentoAnulacion(App &app, const QString &texto)
{
    // These rows concern no table and no amount, hence the blank tag and the 0. The text is added
    // uncut after a prefix of 40 characters, so the 75-character limit of the annulment rows does
    // not hold here.
    grabaEvento(app, QStringLiteral("*** Intento anulacion sin validar cajon ") + texto, QStringLiteral(" "), 0,
                kFalloApertura);
}

void GrabaRegistroAnulaciones(App &app, const QString &texto, const QString &prefijo)
{
    grabaEvento(app, prefijo + texto, QStringLiteral(" "), 0, kFalloApertura);
}

void GrabaEventoAperturaCajon(App &app, db::Connection &c, const QDateTime &cuando)
{
    // The till is the default one from the settings, whereas GrabaAnulacionEnTransaccion takes it
    // from its caller.
    GrabaAnulacion(app, c,
                   filaEvento(app, QStringLiteral("*** Apertura cajon"), QStringLiteral(" "), 0,
                              app.state<AjustesCaja>().CajaDefecto, cuando));
}

void GrabaCierreCajon(App &app)
{
    grabaEvento(app, QStringLiteral("*** Cerrado cajon"), QStringLiteral(" "), 0,
                QStringLiteral("Fallo al guardar cerrar cajon"));
}

} // namespace tpv
