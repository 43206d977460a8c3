/*
 * Prints the kitchen slip that announces a change of table. ImprimeCambioMesa builds the
 * description once, matches each place with the remote printers and hands over three ways to
 * print: port, drawn page or spooler job. The port and spooler ways share escribeCambioMesa
 * through a SalidaCambioMesa, so both send the same rows; the drawn page has its own layout.
 * Failures inside a printing way are logged, shown and answered as false, so the remaining
 * printers still get their turn.
 */
#include "orders/cambio_mesa_cocina.h"

#include "printing/esc_pos.h"

#include "core/app.h"
#include "core/avisos.h"
#include "core/datos_operador_mesa.h"
#include "core/descripcion_caja.h"
#include "core/errores.h"
#include "core/estado_mesas.h"
#include "core/registro_diario.h"
#include "printing/cajon_impresora.h"
#include "printing/comandos_impresora.h"
#include "printing/impresoras_sistema.h"
#include "printing/puerto_impresora.h"
#include "printing/ruta_impresion.h"
#include "printing/spool_impresora.h"
#include "printing/superficie_pagina.h"
#include "printing/texto_impresora.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_cocina.h"
#include "state/ajustes_impresion.h"
#include "state/despacho_cocina.h"
#include "core/venta_abierta.h"
#include "state/parametros_cocina.h"
#include "state/parametros_documentos.h"

namespace tpv {

namespace {

const QString kLogCambioMesa = QStringLiteral("err imprimircodinaAnulacion puerto");

QString escCambioMesa(int n) { return escpos::printModeText(n); }

// Where the rows of the slip go: a port or the spooler job.
struct SalidaCambioMesa {
    // The four calls must all be set before escribeCambioMesa runs, as an empty std::function
    // throws when called. They capture the port or the application by reference and so must not
    // outlive the function that fills them.
    std::function<void(const QString &)> linea;   // text and line end
    std::function<void(const QString &)> control; // a print-mode sequence
    std::function<void()> cajon;
    std::function<void()> corte;
};

// Writes the whole slip in printing order, knowing nothing of the device behind `s`. An exception
// from any row leaves through here to the port or spooler function, which reports it.
void escribeCambioMesa(App &app, const SalidaCambioMesa &s, const QString &lugar, const QString &descripcion, const QString &destino)
{
    const auto &pg = app.state<ParametrosCocina>();
    if (pg.CocinaSonido) {
        s.cajon();
        s.cajon();
    }
    s.control(escCambioMesa(21));
    s.control(escCambioMesa(32));
    // The place name is optional, but the mode is set back to 21 after it either way, so the title
    // looks the same with and without it.
    if (pg.CocinaNombre)
        s.linea(TextoImprimible(lugar.toUpper()));
    s.control(escCambioMesa(21));
    s.linea(QStringLiteral("Cambio de mesa"));
    s.linea(QString(32, u'-'));
    // The order number is looked up for the destination table, not for the one the lines left.
    if (pg.ModoPedidos)
        s.linea(ConvierteAcentos(QStringLiteral("      Nº pedido ") + DamePedidoMesa(app, destino)));
    s.linea(ConvierteAcentos(app.state<EstadoVenta>().NombreOperadorActual));
    const QDateTime ahora = app.clock().now();
    s.linea(ahora.toString(QStringLiteral("HH:mm")) + QStringLiteral("   ") + ahora.toString(QStringLiteral("dd/MM/yy")));
    s.linea(QString());
    if (pg.CocinaDesde)
        s.linea(ConvierteAcentos(QStringLiteral("Enviado desde ")
                                 + DameDescripcionCaja(app, app.state<AjustesCaja>().CajaDefecto)));
    s.control(pg.TamanoCocina == 1 ? escCambioMesa(8) : escCambioMesa(21));
    s.linea(QString());
    s.linea(QStringLiteral("   ") + ConvierteAcentos(descripcion));
    // The setting counts blank rows beyond the first: 4 feeds five rows and 0 still feeds one
    // before the cut.
    for (int i = 0; i < app.state<AjustesImpresion>().LineasFinTicket + 1; ++i)
        s.linea(QString());
    s.corte();
}

// The log entry carries the fixed suffix after the error, while the user sees the error alone.
void informaCambioMesa(App &app, const QString &error)
{
    EscribeLog(app, error + kLogCambioMesa);
    Aviso(app, error);
}

} // namespace

QString DescripcionCambioMesa(App &app, const QString &origen, const QString &destino)
{
    // ImprimeLugar is shared by the whole program, so it is turned on just for these two lookups
    // and put back both on success and on an exception. Otherwise documents printed later would
    // inherit the changed setting. The exception itself goes on to the caller.
    auto &docs = app.state<ParametrosDocumentos>();
    const bool antes = docs.ImprimeLugar;
    docs.ImprimeLugar = true;
    QString texto;
    try {
        texto = DameDescripcionMesa(app, origen) + QStringLiteral(" -> ") + DameDescripcionMesa(app, destino);
    } catch (...) {
        docs.ImprimeLugar = antes;
        throw;
    }
    docs.ImprimeLugar = antes;
    return texto;
}

bool ImprimeCambioMesaPuerto(App &app, const QString &lugar, const QString &descripcion, const ImpresoraRemota &e,
                             const QString &destino)
{
    const QString puerto = PuertoImpresoraRemota(e.impresora, e.PuertoVirtual);
    PuertoImpresora p;
    try {
        if (!p.abre(app, puerto)) {
            informaCambioMesa(app, p.error());
            return false;
        }
        SalidaCambioMesa s;
        s.linea = [&](const QString &t) { p.escribeLinea(t); };
        s.control = [&](const QString &t) { p.escribe(t); };
        s.cajon = [&] { AbreCajonPuerto(app, p); };
        s.corte = [&] { CortaParcialPuerto(app, p); };
        escribeCambioMesa(app, s, lugar, descripcion, destino);
    } catch (const std::exception &ex) {
        // The exception may come before the port is open or in the middle of the slip, so it is
        // closed only if open. The result of this close is ignored: the first error is the one
        // told.
        if (p.abierto())
            p.cierra();
        informaCambioMesa(app, TextoError(ex));
        return false;
    }
    // Closing can fail too, and then the slip counts as not printed although every row was
    // written.
    if (!p.cierra()) {
        informaCambioMesa(app, p.error());
        return false;
    }
    return true;
}

bool ImprimeCambioMesaSpool(App &app, const QString &lugar, const QString &descripcion, const ImpresoraRemota &e,
                            const QString &destino)
{
    try {
        const ResultadoSpool r = ImprimeTrabajoSpool(
            app, e.impresora,
            [&] {
                SalidaCambioMesa s;
                s.linea = [&](const QString &t) { EscribeLineaSpool(app, t); };
                // On the spooler a mode sequence goes out by the same call as a text row; on a
                // port it is written without the line end.
                s.control = s.linea;
                s.cajon = [&] { AbreCajonSpool(app); };
                s.corte = [&] { CortaPapelSpool(app); };
                escribeCambioMesa(app, s, lugar, descripcion, destino);
            },
            AvisoImpresora::Aviso);
        // A job that never opened gets no message from here; the caller still receives false
        // through r.ok.
        if (r.abierta && !r.ok)
            informaCambioMesa(app, TextoFalloImpresion(r.error));
        return r.ok;
    } catch (const std::exception &ex) {
        informaCambioMesa(app, TextoError(ex));
        return false;
    }
}

// Rows lie 283.5 units apart down the page. Unlike the text slip, this one draws the place and the
// till without consulting CocinaNombre or CocinaDesde.
void DibujaCambioMesa(App &app, SuperficiePagina &pagina, const QString &lugar, const QString &descripcion,
                      const QString &destino)
{
    pagina.ponFuente(QStringLiteral("ARIAL"), 12, true);
    pagina.escribe(567, 0, TextoImprimible(lugar.toUpper()));
    pagina.ponFuente(QStringLiteral("ARIAL"), 11, true);
    pagina.escribe(0, 283.5, QStringLiteral("Cambio de mesa "));
    pagina.linea(0, 567, 5670, 567);
    pagina.escribe(0, 567, TextoImprimible(app.state<EstadoVenta>().NombreOperadorActual));
    const QDateTime ahora = app.clock().now();
    pagina.escribe(0, 850.5,
                   ahora.toString(QStringLiteral("HH:mm")) + QStringLiteral("   ") + ahora.toString(QStringLiteral("dd/MM/yy")));
    pagina.ponFuente(QString(), 10, false);
    pagina.escribe(0, 1134,
                   QStringLiteral("Enviado desde ")
                       + TextoImprimible(DameDescripcionCaja(app, app.state<AjustesCaja>().CajaDefecto)));
    // The order number, when used, takes the row at 1417.5 and pushes the tables one row down, to
    // 1701.
    double y = 1417.5;
    if (app.state<ParametrosCocina>().ModoPedidos) {
        pagina.escribe(0, y, QStringLiteral("      Nº pedido ") + DamePedidoMesa(app, destino));
        y = 1701;
    }
    pagina.ponFuente(QStringLiteral("ARIAL"), 11, true);
    // For "Mesa 4 -> Mesa 9" the arrow is found at 6: the first 6 characters are the origin and
    // the text from 10 on is the destination. The 4 added below is the arrow's length with its
    // spaces, so it must change together with the separator in DescripcionCambioMesa.
    const int corte = descripcion.indexOf(QStringLiteral(" -> "));
    // Without the arrow the whole text is the origin's line.
    if (corte < 0) {
        pagina.escribe(283.5, y, QStringLiteral("Origen:  ") + TextoImprimible(descripcion));
        return;
    }
    pagina.escribe(283.5, y, QStringLiteral("Origen:  ") + TextoImprimible(descripcion.left(corte)));
    // The second row is placed by the measured height of the current font, so the font must be set
    // before this point.
    pagina.escribe(283.5, y + pagina.altoTexto(QStringLiteral("Origen")),
                   QStringLiteral("Destino: ") + TextoImprimible(descripcion.mid(corte + 4)));
}

bool ImprimeCambioMesaWindows(App &app, const QString &lugar, const QString &descripcion, const QString &destino)
{
    auto &sistema = app.state<ImpresorasSistema>();
    platform::PageOutput salida;
    try {
        if (auto r = sistema.Comienza(salida, sistema.DestinoPagina(QString(), ImpresorasSistema::SiFalta::Actual)); !r) {
            informaCambioMesa(app, r.error);
            return false;
        }
        // The surface draws with the painter of `salida` and goes out of scope before the page is
        // ended below, on the normal path and on an exception alike.
        SuperficiePagina pagina(salida.painter());
        DibujaCambioMesa(app, pagina, lugar, descripcion, destino);
    } catch (const std::exception &ex) {
        if (salida.isActive())
            salida.end();
        informaCambioMesa(app, TextoError(ex));
        return false;
    }
    // Errors can also appear when the page is finished, so success is answered only after end().
    if (auto r = salida.end(); !r) {
        informaCambioMesa(app, r.error);
        return false;
    }
    return true;
}

void ImprimeCambioMesa(App &app, const QString &lugares, const QString &destino, const QString &origen)
{
    const QString descripcion = DescripcionCambioMesa(app, origen, destino);
    // A copy is walked, so a change to the shared list while slips are printing cannot invalidate
    // `e`.
    const QList<ImpresoraRemota> lista = app.state<EstadoDespachoCocina>().ListaImpresorasRemotas;
    // "#1#2" splits into an empty piece, "1" and "2", which is why the loop starts at 1. A text
    // without "#" prints nothing.
    const QStringList piezas = lugares.split(u'#');
    for (int i = 1; i < piezas.size(); ++i) {
        const QString &p = piezas.at(i);
        for (const ImpresoraRemota &e : lista) {
            if (e.Codigo.compare(p, Qt::CaseInsensitive) != 0)
                continue;
            SalidasImpresion s;
            s.puerto = [&] { return ImprimeCambioMesaPuerto(app, p, descripcion, e, destino); };
            s.pagina = [&] { return ImprimeCambioMesaWindows(app, p, descripcion, destino); };
            s.trabajo = [&] { return ImprimeCambioMesaSpool(app, p, descripcion, e, destino); };
            // The route is worked out once, so the same answer chooses the way to print and
            // decides whether to stop. The result of printing is not looked at: a port entry ends
            // the search even when its slip failed.
            const auto ruta = RutaImpresoraRemota(app, e);
            ImprimeEnRutaCocina(app, ruta, e.impresora, s);
            // A port printer ends the walk for its place.
            if (ruta == RutaImpresion::Puerto)
                break;
        }
    }
}

} // namespace tpv
