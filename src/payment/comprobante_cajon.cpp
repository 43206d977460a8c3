/*
 * Builds the text of a cash receipt and sends it to the ticket printer or to the buffer of report
 * lines. textos gathers the till, date, operator and amount in one place, and the public functions
 * add the kind-of-movement line where the receipt has one. Printing hands ImprimeEnRuta one
 * callback for each way out (port, spooler, drawn page), so the route is chosen there and not
 * here. Failures travel as exceptions: ImprimeComprobanteMovimiento logs them, the other public
 * functions let them through.
 */
#include "payment/comprobante_cajon.h"

#include "core/app.h"
#include "core/descripcion_caja.h"
#include "core/errores.h"
#include "core/formato.h"
#include "core/mensajes.h"
#include "core/registro_diario.h"
#include "core/sistema.h"
#include "platform/vb_format.h"
#include "printing/comandos_impresora.h"
#include "printing/comprobante_caja.h"
#include "printing/puerto_impresora.h"
#include "printing/ruta_impresion.h"
#include "printing/spool_impresora.h"
#include "printing/texto_impresora.h"
#include "printing/pagina_recibo.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_impresoras.h"
#include "core/venta_abierta.h"


#include <stdexcept>

namespace tpv {

namespace {

// The texts of this till's receipt; the caller adds the movement's own.
TextosComprobanteCaja textos(App &app, const QString &importe, const QString &concepto, const QString &observaciones)
{
    // The clock is read once so that date and time belong to the same instant, even around
    // midnight.
    const QDateTime ahora = app.clock().now();
    TextosComprobanteCaja t;
    t.caja = DameDescripcionCaja(app, app.state<AjustesCaja>().CajaDefecto);
    t.fecha = fmt::formatDateTime(ahora, QStringLiteral("dddd dd mmmm yyyy"));
    t.hora = QStringLiteral(" a las ") + fmt::formatDateTime(ahora, QStringLiteral("hh:mm"));
    t.importe = FormateaTextoDosDecimales(app, importe);
    t.concepto = concepto;
    t.operador = QStringLiteral("Operador actual ") + app.state<EstadoVenta>().NombreOperadorActual;
    t.observaciones = observaciones;
    return t;
}

// Shared by the port and the spooler routes, so both print the same lines.
QStringList lineasRaw(App &app, const TextosComprobanteCaja &t)
{
    return LineasRawComprobanteCaja(app, t, TextoImprimible(t.caja));
}

// Opens, writes, cuts and closes in that order. A port that fails to open or to close raises its
// own error text, which is how the failure gets past the route callback.
void imprimePuertoComprobanteCajon(App &app, const QString &nombre, const QStringList &lineas)
{
    PuertoImpresora puerto;
    if (!puerto.abre(app, nombre))
        throw std::runtime_error(puerto.error().toStdString());
    for (const QString &l : lineas)
        puerto.escribeLinea(l);
    CortaPapelPuerto(app, puerto);
    if (!puerto.cierra())
        throw std::runtime_error(puerto.error().toStdString());
}

// Texts at twip positions from the page's top-left corner.
void imprimeDibujadoComprobanteCajon(App &app, const QList<QPair<double, QString>> &lineas)
{
    DibujaPaginaRecibo(app, app.state<AjustesImpresoras>().PuertoTicket, [&](const EscribeEnTwips &en, double) {
        // 567 twips are about one centimetre (1440 to the inch). Only the first line is indented;
        // x then drops to 1, so the title must stay first in the list.
        double x = 567;
        for (const auto &[y, texto] : lineas) {
            en(x, y, texto);
            x = 1;
        }
    });
}

QList<QPair<double, QString>> lineasDibujadas(const TextosComprobanteCaja &t, bool cuadre)
{
    const QString movimiento = t.movimiento.value_or(QString());
    // The lines step down by about 283.5 twips, half a centimetre: 567, 850.5, 1134, 1417.5.
    QList<QPair<double, QString>> l{{567, kTituloComprobanteCaja}, {850.5, t.caja}, {1134, t.fecha + t.hora}};
    // The balancing receipt has an extra concept line at 1700.5, which moves the operator from
    // 1701 to 1984.5 and the observations from 1984.5 to 2268.
    if (cuadre) {
        l += {{1417.5, movimiento + t.importe}, {1700.5, t.concepto}, {1984.5, t.operador},
              {2268, QStringLiteral("Observaciones : ") + t.observaciones}};
    } else {
        l += {{1417.5, movimiento + t.importe}, {1701, t.operador},
              {1984.5, QStringLiteral("Observaciones : ") + t.observaciones}};
    }
    return l;
}

void imprimeComprobanteCajon(App &app, const TextosComprobanteCaja &t, bool cuadre)
{
    const QString nombre = app.state<AjustesImpresoras>().PuertoTicket;
    SalidasImpresion s;
    // The callbacks hold the locals and parameters by reference, so they must run before this
    // function returns.
    s.puerto = [&] {
        imprimePuertoComprobanteCajon(app, nombre, lineasRaw(app, t));
        return true;
    };
    s.spool = [&] {
        for (const QString &l : lineasRaw(app, t))
            EscribeLineaSpool(app, l);
        CortaPapelSpool(app);
    };
    s.pagina = [&] {
        imprimeDibujadoComprobanteCajon(app, lineasDibujadas(t, cuadre));
        return true;
    };
    ImprimeEnRuta(app, nombre, s);
}

void agrega(App &app, const TextosComprobanteCaja &t)
{
    for (const QString &l : LineasCorreoComprobanteCaja(app, t))
        AgregaLineaInforme(app, l);
}

} // namespace

void ImprimeComprobanteMovimiento(App &app, const QString &observaciones, const QString &concepto,
                                  const QString &importe)
{
    try {
        TextosComprobanteCaja t = textos(app, importe, concepto, observaciones);
        // The kind-of-movement line of this receipt is its observations.
        t.movimiento = observaciones;
        imprimeComprobanteCajon(app, t, false);
    } catch (const std::exception &e) {
        EscribeLog(app, QStringLiteral("ImprimeComprobanteMovimiento ") + TextoErrorRegistro(e));
    }
}

void ImprimeComprobanteCuadre(App &app, const QString &importe, const QString &tipo, const QString &concepto,
                              const QString &observaciones)
{
    TextosComprobanteCaja t = textos(app, importe, concepto, observaciones);
    // The amount follows directly on the drawn page: the kind "Entrada" with 10,00 reads "Entrada
    // de 10,00".
    t.movimiento = tipo + QStringLiteral(" de ");
    imprimeComprobanteCajon(app, t, true);
}

void AgregaComprobanteInforme(App &app, const QString &importe, const QString &concepto,
                              const QString &observaciones)
{
    // The movement text stays unset here, unlike in the balancing variant below.
    agrega(app, textos(app, importe, concepto, observaciones));
}

void AgregaComprobanteCuadreInforme(App &app, const QString &importe, const QString &tipo,
                                    const QString &concepto, const QString &observaciones)
{
    TextosComprobanteCaja t = textos(app, importe, concepto, observaciones);
    t.movimiento = tipo + QStringLiteral(" de ");
    agrega(app, t);
}

} // namespace tpv
