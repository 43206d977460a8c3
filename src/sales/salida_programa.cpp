/*
 * Decides whether the till is inside its nightly shutdown window, and closes its connections for
 * an exit or a restart. On both paths the camera link closes last, after a notice and a wait.
 */
#include "sales/salida_programa.h"

#include "core/app.h"
#include "core/fechas.h"
#include "core/mensajes.h"
#include "core/registro_diario.h"
#include "services/cierre_conexiones.h"
#include "services/enlace_camaras.h"
#include "services/eventos_camaras.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_pantalla_ventas.h"
#include "state/estado_camaras.h"
#include "core/venta_abierta.h"

#include <QCoreApplication>

namespace tpv {

bool DentroHorarioApagado(const QString &inicio, const QString &caja, const QTime &ahora)
{
    const QString texto = inicio.trimmed();
    if (texto.isEmpty())
        return false;
    QTime base = QTime::fromString(texto, QStringLiteral("H:mm"));
    // Seconds are accepted but play no part: "23:00:45" counts as 23:00.
    if (!base.isValid())
        base = QTime::fromString(texto, QStringLiteral("H:mm:ss"));
    bool esNumero = false;
    const int numeroCaja = caja.trimmed().toInt(&esNumero);
    if (!base.isValid() || !esNumero || !ahora.isValid())
        return false;
    // Compared as times of day in whole minutes.
    const auto minutos = [](const QTime &t) { return t.hour() * 60 + t.minute(); };
    const int dia = 24 * 60;
    // The window opens ten minutes after the start, less the till number, so tills are staggered.
    // Start "23:00" on till 3 gives 1387, or 23:07. The second modulo keeps the result positive:
    // "00:05" on till 20 gives -5, which becomes 1435, or 23:55.
    const int desde = ((minutos(base) + 10 - numeroCaja) % dia + dia) % dia;
    const int hasta = (minutos(base) + 120) % dia;
    const int momento = minutos(ahora);
    // Here the window lies within one day. Otherwise it crosses midnight, as 23:07 to 01:00 does,
    // and a time matches on either side of it.
    if (hasta >= desde)
        return desde < momento && momento < hasta;
    return momento >= desde || momento <= hasta;
}

bool DentroHorarioApagado(App &app)
{
    return DentroHorarioApagado(app.state<AjustesPantallaVentas>().ZIniciaApagado,
                                app.state<AjustesCaja>().CajaDefecto, app.clock().time());
}

namespace {

// The notice "Cerrando aplicacion ..." painted, then the camera program
// given three seconds to take what it was sent before its link closes.
void cierraEnlaceTrasAviso(App &app)
{
    QCoreApplication::processEvents();
    auto &d = app.state<EstadoDialogos>();
    d.TextoMensaje = QStringLiteral("Cerrando aplicacion ...");
    frmmensajetiemposhow(app);
    // Lets the notice paint before the wait starts.
    QCoreApplication::processEvents();
    Espera(kEsperaCierreCamaras);
    CierraEnlaceCamaras(app);
}

} // namespace

void CierraConexionesSalida(App &app)
{
    const bool camaras = app.state<EstadoCamaras>().ConCamaras;
    if (camaras) {
        const auto &venta = app.state<EstadoVenta>();
        const QString cero = QStringLiteral("0");
        // The exit event goes out before anything is closed, while the camera link is still open;
        // a restart sends none.
        EnviaEventoCamaras(app, 11,
                           {cero, cero, cero, cero, QStringLiteral("APAGADO"), venta.CodigoOperadorActual, cero, cero,
                            app.state<AjustesCaja>().CajaDefecto, QStringLiteral("SalidaSistema")});
    }
    CierraConexionesAbiertas(app, 4);
    if (camaras)
        cierraEnlaceTrasAviso(app);
}

void CierraConexionesReinicio(App &app)
{
    CierraConexionesAbiertas(app, 4);
    if (app.state<EstadoCamaras>().ConCamaras)
        cierraEnlaceTrasAviso(app);
}

} // namespace tpv
