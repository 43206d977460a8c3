/*
 * Prints the listing shown in the preview on the receipt printer. ImprimeListadoImprimir looks at
 * the name in PuertoTicket and picks one route: a print-job file, text written straight to a port,
 * a raw spooler job, or drawn sheets. Each route reads the same stored list from index 1; the text
 * routes pass every entry through ConvierteAcentos, while the drawn sheets take it as it stands.
 * The drawn route also depends on shared printer state: it may change the current printer, and it
 * names the next PDF file before each sheet.
 */
#include "printing/imprime_listado.h"

#include "printing/lineas_estilo.h"

#include "core/app.h"
#include "core/avisos.h"
#include "core/errores.h"
#include "core/fechas.h"
#include "core/formato.h"
#include "core/registro_diario.h"
#include "platform/print_output.h"
#include "platform/vb_format.h"
#include "printing/comandos_impresora.h"
#include "printing/impresora_pdf.h"
#include "printing/impresoras_sistema.h"
#include "printing/puerto_impresora.h"
#include "printing/ruta_impresion.h"
#include "printing/spool_impresora.h"
#include "printing/superficie_pagina.h"
#include "printing/texto_impresora.h"
#include "printing/trabajo_opos.h"
#include "state/ajustes_impresion.h"
#include "state/ajustes_impresoras.h"
#include "state/estado_mesa_abierta.h"
#include "state/lineas_impresion.h"
#include "state/peticion_imprimir.h"

#include <exception>

namespace tpv {

namespace {

// The small print of a listing, the plain print, and a line in small
// print that leaves the plain one in force, as the routes write them.
QString modoListado(int modo) { return LineaConModos(CambioModo(modo)); }
QString enPequena(const QString &linea) { return LineaConModos(LineaEnModo(1, linea, 0)); }
// Page units in one centimetre: a first entry placed 3 cm down is drawn at 3 * 567 = 1701.
constexpr double kCmListado = 567.0;

// Returns a reference into the application state, not a copy, so nothing called while a route
// walks the list may change it.
const QStringList &lineasListado(App &app) { return app.state<PeticionImprimir>().LineasListado; }

// The pause of the short layout after every 12 entries.
void pausaListado(App &app, int escritas)
{
    const auto &imp = app.state<AjustesImpresion>();
    // The callers pass the entry's index, which starts at 1, so the pauses fall after entries 12,
    // 24, 36 and so on.
    if (imp.TicketCorto && escritas % 12 == 0)
        Espera(imp.PausaImpresion);
}

} // namespace

bool ImprimeListadoOpos(App &app)
{
    TrabajoOpos job(app);
    job.linea(1, 3, 1, modoListado(1));
    const QStringList &l = lineasListado(app);
    // A list with three items prints entries 1 and 2. An empty list skips the loop, and the job
    // still carries its modes, blank elements and cut.
    for (int i = 1; i < l.size(); ++i)
        job.linea(1, 1, 1, ConvierteAcentos(l.at(i)));
    job.linea(1, 3, 1, QString());
    job.linea(1, 3, 1, QString());
    for (int i = 0; i < app.state<AjustesImpresion>().LineasFinTicket; ++i)
        job.linea(1, 1, 1, QString());
    job.linea(1, 3, 1, modoListado(1));
    job.linea(99, 1, 1, QString());
    return job.envia();
}

// Gives its own notice for a port that does not open and for a print that fails, so
// ImprimeListadoImprimir has no need to look at the result.
bool ImprimeListadoPuerto(App &app, const QString &puerto)
{
    PuertoImpresora p;
    if (!p.abre(app, puerto.toUpper())) {
        Aviso(app, TextoImpresoraNoDisponible(puerto.toUpper()));
        return false;
    }
    p.escribe(modoListado(1));
    const QStringList &l = lineasListado(app);
    for (int i = 1; i < l.size(); ++i) {
        p.escribeLinea(ConvierteAcentos(l.at(i)));
        pausaListado(app, i);
    }
    for (int i = 0; i < 2 + app.state<AjustesImpresion>().LineasFinTicket; ++i)
        p.escribeLinea();
    p.escribe(modoListado(1));
    CortaPapelPuerto(app, p);
    // The writes above are not checked one by one; whether the listing was printed is decided
    // here, when the port is closed.
    if (!p.cierra()) {
        const QString texto = TextoFalloImpresion(p.error());
        EscribeLog(app, texto);
        Aviso(app, texto);
        return false;
    }
    return true;
}

// Needs a spooler job already open: ImprimeListadoImpresora calls it from inside
// ImprimeTrabajoSpool.
void ImprimeListadoSpool(App &app)
{
    const auto &imp = app.state<AjustesImpresion>();
    const auto &p = app.state<PeticionImprimir>();
    EscribeLineaSpool(app, modoListado(imp.TicketCorto ? 1 : 0));
    if (!p.listadomesa || p.Detallado) {
        const QStringList &l = lineasListado(app);
        for (int i = 1; i < l.size(); ++i) {
            const QString linea = ConvierteAcentos(l.at(i));
            // The length is measured after the accents are converted: 40 characters stay in plain
            // print, 41 go small. With TicketCorto the whole job is already in small print, so no
            // line needs its own change.
            EscribeLineaSpool(app, !imp.TicketCorto && linea.size() > 40 ? enPequena(linea) : linea);
            pausaListado(app, i);
        }
    } else {
        const auto &pantalla = app.state<EstadoMesaAbierta>().Pantalla;
        EscribeLineaSpool(app, ConvierteAcentos(pantalla.lblMesaActual + QLatin1Char(' ') + pantalla.LblZona));
        EscribeLineaSpool(app, QStringLiteral(" "));
        const auto &lineas = app.state<EstadoLineasImpresion>().LineasImprimir;
        Centimos total = 0;
        for (qsizetype i = 1; i < lineas.size(); ++i) {
            const LineaTicket &t = lineas.at(i);
            // Fixed columns of 3, 30 and 7 characters with a space between them, 42 in all. The
            // description is cut as well as padded, since a longer one would push the price out of
            // its column.
            EscribeLineaSpool(app, AlineaDerecha(TextoNumero(t.Cantidad), 3) + QLatin1Char(' ')
                                       + AlineaIzquierda(ConvierteAcentos(t.Descripcion).left(30), 30) + QLatin1Char(' ')
                                       + AlineaDerecha(FormateaDosDecimales(t.Precio), 7));
            // Adds the price as printed, without multiplying by Cantidad, and in whole cents so
            // that no rounding builds up: 2.50 and 1.20 give 250 + 120 = 370.
            total += ACentimos(t.Precio);
            pausaListado(app, int(i));
        }
        EscribeLineaSpool(app, QString());
        EscribeLineaSpool(app, QStringLiteral("Total ") + FormateaCentimos(total));
    }
    for (int i = 0; i < 2 + imp.LineasFinTicket; ++i)
        EscribeLineaSpool(app, QString());
    EscribeLineaSpool(app, modoListado(1));
    CortaPapelSpool(app);
}

void DibujaHojaListado(App &app, SuperficiePagina &pagina, const QStringList &lineas, int desde, int hasta,
                       bool conFecha)
{
    const bool izquierda = app.state<AjustesImpresoras>().TicketDefWindows;
    const double x = izquierda ? 0 : kCmListado;
    if (conFecha) {
        pagina.ponFuente(QStringLiteral("Courier New"), 9, true);
        pagina.escribe(x, 0, fmt::formatDateTime(app.clock().now(), QStringLiteral("dddd,dd mmmm yyyy")));
    }
    pagina.ponFuente(QStringLiteral("Courier New"), izquierda ? 8 : 10, true);
    // Rows count from the sheet's own first entry, so every sheet starts at 3 cm; the 48th row
    // falls at 3 + 47 * 0.5 = 26.5 cm.
    for (int i = desde; i <= hasta && i < lineas.size(); ++i)
        pagina.escribe(x, (3 + (i - desde) * 0.5) * kCmListado, lineas.at(i));
}

bool ImprimeListadoImpresora(App &app, const QString &nombre)
{
    if (EsImpresoraTicket(nombre))
        return bool(ImprimeTrabajoSpool(app, nombre, [&app] { ImprimeListadoSpool(app); }, AvisoImpresora::Aviso, true));
    auto &sistema = app.state<ImpresorasSistema>();
    const QString buscada = nombre.isEmpty() ? app.state<AjustesImpresoras>().ImpresoraFactura : nombre;
    // The installed printer whose name in capitals is the name given: a name
    // with small letters matches none, and the current printer stays.
    if (!buscada.isEmpty() && buscada == buscada.toUpper() && sistema.EstaInstalada && sistema.EstaInstalada(buscada))
        sistema.ImpresoraActual = buscada;
    const QStringList &l = lineasListado(app);
    const int ultima = int(l.size()) - 1;
    // Each sheet is its own document; without page breaks, one document.
    const int porHoja = app.state<AjustesImpresoras>().TicketDefWindows ? std::max(ultima, 1) : kLineasHojaListado;
    int desde = 1;
    // The test comes last so that an empty listing still gives one sheet with the date. With 100
    // entries the sheets hold 1 to 48, 49 to 96 and 97 to 100.
    do {
        const int hasta = std::min(ultima, desde + porHoja - 1);
        // Set again for every sheet because the PDF printer empties it at each start; without it
        // the later files would be named "Documento".
        app.state<NombreImpresionPdf>().Nombre = QStringLiteral("Listado");
        if (!DibujaEnImpresoraActual(
                app, [&](SuperficiePagina &pagina) { DibujaHojaListado(app, pagina, l, desde, hasta, desde == 1); }))
            return false;
        desde = hasta + 1;
    } while (desde <= ultima);
    return true;
}

void ImprimeListadoImprimir(App &app)
{
    const QString puerto = app.state<AjustesImpresoras>().PuertoTicket;
    const QString inicio = puerto.left(3);
    // The OPOS test goes first, so a name holding that word takes the job file even if it begins
    // with "COM".
    if (EsImpresoraOpos(puerto)) {
        if (!ImprimeListadoOpos(app))
            Aviso(app, TextoFalloImpresion(QStringLiteral("no se ha podido entregar el trabajo de impresión")));
    } else if (inicio == QLatin1String("LPT") || inicio == QLatin1String("COM")) {
        ImprimeListadoPuerto(app, puerto);
    } else {
        ImprimeListadoImpresora(app, puerto);
    }
}

} // namespace tpv
