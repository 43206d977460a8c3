/*
 * Prints the office copy of what a send brings to the kitchen, or a short call for the next
 * courses, as raw text to a port, as a raw spooler job or as a drawn page. The printing entry
 * points decide first whether there is anything to print, then hand a body to a helper that opens
 * the output, runs the body, closes it and logs a failure. The full ticket works on
 * EstadoEnvioCocina::LineasCocina, a shared copy of the sale's lines that has to be filled before
 * the check and the listing read it. Line lists are walked from index 1, so element 0 is not
 * printed.
 */
#include "kitchen/ticket_office.h"

#include "core/app.h"
#include "core/descripcion_calificador.h"
#include "core/errores.h"
#include "core/estado_mesas.h"
#include "core/nombre_foto_operador.h"
#include "core/numeracion.h"
#include "core/registro_diario.h"
#include "core/sistema.h"
#include "state/estado_curso_actual.h"
#include "platform/print_output.h"
#include "platform/device_ports.h"
#include "platform/vb_format.h"
#include "printing/comandos_impresora.h"
#include "printing/esc_pos.h"
#include "state/formato_factura.h"
#include "printing/puerto_impresora.h"
#include "printing/ruta_impresion.h"
#include "printing/spool_impresora.h"
#include "printing/superficie_pagina.h"
#include "printing/texto_impresora.h"
#include "kitchen/envio_cocina.h"
#include "orders/mesa_abierta.h"
#include "kitchen/lugares_office.h"
#include "kitchen/salida_ticket_cocina.h"
#include "printing/impresoras_sistema.h"
#include "state/estado_pantalla_ventas.h"
#include "core/venta_abierta.h"
#include "state/ajustes_cocina.h"
#include "state/ajustes_impresion.h"
#include "state/ajustes_pantalla_ventas.h"
#include "state/parametros_cocina.h"

namespace tpv {

namespace {

// Header texts of the raw forms, gathered before the printer is opened so that a lookup that
// throws leaves no half-printed slip. The drawn forms build their own header.
struct CabeceraOffice {
    QString mesa;      // converted "table de place"
    QString operador;  // converted name of OperadorVenta
    QString horaFecha;
    QString pedido;
    // The port form passes this to EtiquetaLlevarTicketCocina; the spooler form also asks
    // EstePedidoParaLlevar before it prints the label.
    bool llevarAplica = false;
};

CabeceraOffice cabeceraTicketOffice(App &app)
{
    CabeceraOffice c;
    c.mesa = ConvierteAcentos(app.state<EstadoPantallaVentas>().DefinicionMesaActual) + QStringLiteral(" de ")
             + ConvierteAcentos(app.state<EstadoMesaAbierta>().LugarServicio);
    c.operador = ConvierteAcentos(DameNombreFotoOperador(app, app.state<EstadoVenta>().OperadorVenta).Nombre);
    // One reading of the clock serves both parts, so the hour and the day cannot fall on different
    // sides of midnight. 5 March 2024 at 21:07 gives "21:07   05/03/24".
    const QDateTime ahora = app.clock().now();
    c.horaFecha = ahora.toString(QStringLiteral("HH:mm")) + QStringLiteral("   ") + ahora.toString(QStringLiteral("dd/MM/yy"));
    c.pedido = TextoImprimible(DamePedidoMesa(app, app.state<EstadoVenta>().MesaActual));
    c.llevarAplica = PreguntaParaLlevar(app) && app.state<AjustesPantallaVentas>().ActivarParaLlevar;
    return c;
}

// Picks the mode for the part of the port form that follows its header rows. OfficeGrande 0 to 3
// have modes of their own and a value outside that range falls to 32, so 2 gives 20 and 7 gives
// 32.
QString modoOffice(App &app)
{
    switch (app.state<AjustesCocina>().OfficeGrande) {
    case 0: return ModoTicketCocina(14);
    case 1: return ModoTicketCocina(17);
    case 2: return ModoTicketCocina(20);
    case 3: return ModoTicketCocina(33);
    default: return ModoTicketCocina(32);
    }
}

QString filaPedido(const CabeceraOffice &c)
{
    // The row brings its own mode, so it does not depend on what was in force before it, and it
    // leaves mode 0 behind.
    return ModoTicketCocina(32) + u'N' + QChar(248) + QStringLiteral(" pedido ") + c.pedido + ModoTicketCocina(0);
}

// The port form's header (rows to the order number).
void cabeceraPuertoTicketOffice(App &app, SalidaTicketCocina &s, const CabeceraOffice &c)
{
    const auto &venta = app.state<EstadoVenta>();
    for (int i = 0; i < app.state<AjustesImpresion>().LineasFinTicket; ++i)
        s.linea();
    // This form sends a mode as a separate code and its lines carry none, so the mode holds for
    // the rows that follow until the next code. cabeceraSpool wraps the mode around the line
    // instead.
    s.codigo(ModoTicketCocina(21));
    // No label means no rows here. With one, mode 32 is meant for the label alone, so 21 has to be
    // set again or the table and operator rows would come out in the label's mode.
    if (const auto etiqueta = EtiquetaLlevarTicketCocina(app, c.llevarAplica)) {
        s.linea();
        s.codigo(ModoTicketCocina(32));
        s.linea(u' ' + TextoImprimible(*etiqueta));
        s.codigo(ModoTicketCocina(21));
    }
    s.linea(c.mesa);
    s.linea(c.operador);
    s.linea(c.horaFecha);
    // Compared as text: a count of exactly "1" drops the row, and any other text prints it.
    if (venta.ComensalesActual != u"1")
        s.linea(QStringLiteral("Comensales ") + TextoImprimible(venta.ComensalesActual));
    // Set after the table, operator and time rows, which stay in mode 21, so OfficeGrande does not
    // change them.
    s.codigo(modoOffice(app));
    if (app.state<ParametrosCocina>().ModoPedidos)
        s.linea(filaPedido(c));
}

void finPuertoTicketOffice(App &app, SalidaTicketCocina &s, PuertoImpresora &puerto)
{
    // With OfficeGrande at 0 the mode in force is left alone; another value takes the printer back
    // to mode 1 on short tickets and to 0 otherwise.
    if (app.state<AjustesCocina>().OfficeGrande != 0)
        s.codigo(ModoTicketCocina(app.state<AjustesImpresion>().TicketCorto ? 1 : 0));
    s.linea();
    s.linea();
    // Together with the two rows above, a LineasFinTicket of 4 gives six blank rows before the
    // cut.
    for (int i = 0; i < app.state<AjustesImpresion>().LineasFinTicket; ++i)
        s.linea();
    // No cut is tried after a failed write; imprimePuertoOffice asks the same s.ok() and logs the
    // failure.
    if (s.ok())
        CortaPapelPuerto(app, puerto);
}

// The spooler form's header.
void cabeceraSpool(App &app, SalidaTicketCocina &s, const CabeceraOffice &c, bool siguientes)
{
    const auto &venta = app.state<EstadoVenta>();
    for (int i = 0; i < app.state<AjustesImpresion>().LineasFinTicket; ++i)
        s.linea();
    // Both the take-away setting and the mark on this order are needed. The full ticket puts a
    // blank row before the label, the next-courses slip does not.
    if (c.llevarAplica && app.state<EstadoPantallaVentas>().EstePedidoParaLlevar) {
        if (!siguientes)
            s.linea();
        // Ending the row with mode 0 keeps the label's mode from spilling over into the plain rows
        // below.
        s.linea(ModoTicketCocina(32) + TextoImprimible(app.state<ParametrosCocina>().CocinaLlevar) + ModoTicketCocina(0));
    }
    s.linea(siguientes ? c.mesa : ModoTicketCocina(32) + c.mesa + ModoTicketCocina(0));
    s.linea(c.operador);
    s.linea(siguientes ? c.horaFecha : c.horaFecha + ModoTicketCocina(0));
    if (venta.ComensalesActual != u"1")
        s.linea(QStringLiteral("Comensales ") + TextoImprimible(venta.ComensalesActual));
    if (app.state<ParametrosCocina>().ModoPedidos)
        s.linea(filaPedido(c));
}

// The listing of both forms: courses in order, the separator, the lines
// without course (a course that is not among the course types included).
void listado(App &app, SalidaTicketCocina &s, const FlagsCocina &flags, bool puerto)
{
    const auto &lineas = app.state<EstadoEnvioCocina>().LineasCocina;
    const auto &tipos = app.state<CursoActual>().ListaTiposPlatos;
    // The course types drive the order, so courses print as ListaTiposPlatos has them and the
    // lines of one course keep their table order. With types 1 and 2 and lines of Grupo 2, 1 and
    // 7, the second line prints first, then the first, and the third waits until after the
    // separator.
    for (qsizetype t = 1; t < tipos.size(); ++t) {
        bool cabeceraTicketOffice = false;
        for (qsizetype k = 1; k < lineas.size(); ++k) {
            const LineaTicket &l = lineas.at(k);
            if (l.Grupo != tipos.at(t).Codigo || LineaExcluidaOffice(app, flags, l.Nlinea))
                continue;
            // The heading waits for the first line that is to print, so a course whose lines are
            // all excluded leaves no empty heading.
            if (!cabeceraTicketOffice) {
                s.linea(puerto ? ConvierteAcentos(tipos.at(t).Descripcion) : ModoTicketCocina(33) + ConvierteAcentos(tipos.at(t).Descripcion) + ModoTicketCocina(0));
                cabeceraTicketOffice = true;
            }
            s.linea(CantidadTicketCocina(l.Cantidad) + u' ' + ConvierteAcentos(TextoCocinaLinea(app, l)));
            for (const QString &q : CalificadoresTicketCocina(app, l))
                s.linea(QStringLiteral("   - ") + q);
        }
    }
    // Printed even when one of the two parts is empty.
    s.linea(QString(32, u'-'));
    for (qsizetype k = 1; k < lineas.size(); ++k) {
        const LineaTicket &l = lineas.at(k);
        // VaSinCurso keeps the two passes apart: a line listed under its course above must not
        // come out again here.
        if (!VaSinCurso(app, l.Grupo) || LineaExcluidaOffice(app, flags, l.Nlinea))
            continue;
        s.linea(CantidadTicketCocina(l.Cantidad) + u' ' + ConvierteAcentos(l.Descripcion));
        for (const QString &q : CalificadoresTicketCocina(app, l))
            s.linea(QStringLiteral("   - ") + q);
    }
}

bool hayAlgoParaOffice(App &app, const FlagsCocina &flags)
{
    const auto &lineas = app.state<EstadoEnvioCocina>().LineasCocina;
    // The place is tested on the line itself as well, because LineaExcluidaOffice goes by the
    // flags alone for a line number it does not find in the sale.
    for (qsizetype k = 1; k < lineas.size(); ++k)
        if (lineas.at(k).Lugarpreparacion != u"0" && !LineaExcluidaOffice(app, flags, lineas.at(k).Nlinea))
            return true;
    return false;
}

// Opens the office port, runs the body, closes the port; true when all of
// it got through.
template<class F>
bool imprimePuertoOffice(App &app, const QString &nombre, F &&cuerpo)
{
    PuertoImpresora puerto;
    if (!puerto.abre(app, nombre)) {
        EscribeLog(app, QStringLiteral("Error Imprime Office:") + puerto.error());
        return false;
    }
    SalidaTicketCocina s(app, &puerto);
    cuerpo(s, puerto);
    // The port is closed even after a failed write, and before the result is judged, because a
    // failing close also counts as a ticket that did not get through.
    const bool cerrado = puerto.cierra();
    if (!s.ok() || !cerrado) {
        EscribeLog(app, QStringLiteral("Error Imprime Office:") + puerto.error());
        return false;
    }
    return true;
}

// One raw spooler job on the installed printer: the body, the cut, the end.
// A printer that cannot be opened is told to the operator and logged.
template<class F>
bool imprimeSpoolOffice(App &app, const QString &nombre, F &&cuerpo)
{
    // Starts false, so a job whose body does not run counts as not sent.
    bool enviado = false;
    const ResultadoSpool r = ImprimeTrabajoSpool(
        app, nombre,
        [&] {
            SalidaTicketCocina s(app, nullptr);
            cuerpo(s);
            if (s.ok())
                CortaPapelSpool(app);
            // Taken after the cut, so a cut that fails counts too: the spool state must still show
            // the printer as open at this point.
            enviado = s.ok() && app.state<EstadoSpool>().ImpresoraAbierta;
        },
        AvisoImpresora::LogYAviso);
    // Nothing is logged here, since the job was asked for with LogYAviso and a failed opening has
    // been told already.
    if (!r.abierta)
        return false;
    if (!enviado || !r.ok) {
        EscribeLog(app, QStringLiteral("Error Imprime Office:") + app.state<EstadoSpool>().ErrorImpresora);
        return false;
    }
    return true;
}

// A printing of an office slip: a failure is logged and answers false.
template<class F>
bool officeProtegido(App &app, F &&imprime)
{
    return IntentaPaso(app, QStringLiteral("Error Imprime Office:"), std::forward<F>(imprime)).valorO(false);
}

// One drawn document on the current printer object.
template<class F>
bool dibujaOffice(App &app, F &&cuerpo)
{
    auto &sistema = app.state<ImpresorasSistema>();
    platform::PageOutput salida;
    if (auto r = sistema.Comienza(salida, sistema.DestinoPagina(QString(), ImpresorasSistema::SiFalta::Actual)); !r) {
        EscribeLog(app, QStringLiteral("Error Imprime Office:") + r.error);
        return false;
    }
    // An exception from the body must not leave the document begun. It is ended here and thrown
    // on, and officeProtegido turns it into a logged false.
    try {
        SuperficiePagina pagina(salida.painter());
        cuerpo(pagina);
    } catch (...) {
        salida.end();
        throw;
    }
    if (auto fin = salida.end(); !fin) {
        EscribeLog(app, QStringLiteral("Error Imprime Office:") + fin.error);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- drawn forms

constexpr double kCmOffice = 567;  // twips

// The header of both drawn forms; answers the row counter (cm) after it.
double cabeceraDibujadaOffice(App &app, SuperficiePagina &p)
{
    const auto &venta = app.state<EstadoVenta>();
    const auto &cocina = app.state<ParametrosCocina>();
    const int grande = app.state<AjustesCocina>().OfficeGrande;
    // x comes in twips and r in centimetres. 567 twips make one centimetre, so row 1.5 is written
    // at 850.5.
    const auto fila = [&](double x, double r, const QString &texto) { p.escribe(x, r * kCmOffice, texto); };

    p.ponFuente(QStringLiteral("ARIAL"), 12, true);
    p.ponColor(Qt::black);
    p.linea(0, 0.5 * kCmOffice, 5670, 0.5 * kCmOffice);
    // The counter holds the last row used, and a row adds its step before it writes. With no
    // label, one diner and no order number, the table falls on 1.0 and the operator on 1.5; with
    // four diners and an order number the rows are 1.0, 1.5, 2.0 and 2.5.
    double r = 0.5;
    if (const auto etiqueta = EtiquetaLlevarTicketCocina(
            app, PreguntaParaLlevar(app) && app.state<AjustesPantallaVentas>().ActivarParaLlevar)) {
        r += 0.5;
        fila(0, r, u' ' + TextoImprimible(*etiqueta));
    }
    r += 0.5;
    p.ponFuente({}, 12 + grande, true);
    fila(0, r, TextoImprimible(app.state<EstadoPantallaVentas>().DefinicionMesaActual) + QStringLiteral(" de ")
                   + TextoImprimible(app.state<EstadoMesaAbierta>().LugarServicio));
    p.ponFuente({}, 11, false);
    if (venta.ComensalesActual != u"1") {
        r += 0.5;
        fila(0, r, QStringLiteral("Comensales ") + TextoImprimible(venta.ComensalesActual));
    }
    const QDateTime ahora = app.clock().now();
    r += 0.5;
    fila(0, r, TextoImprimible(DameNombreFotoOperador(app, venta.OperadorVenta).Nombre) + u' '
                   + ahora.toString(QStringLiteral("HH:mm")) + QStringLiteral("   ")
                   + ahora.toString(QStringLiteral("dd/MM/yy")));
    if (cocina.ModoPedidos) {
        r += 0.5;
        p.ponFuente({}, 12, true);
        fila(0, r, QStringLiteral("      Nº pedido ") + TextoImprimible(DamePedidoMesa(app, venta.MesaActual)));
    }
    // This is the row just written, not the next free one, so the callers advance it before they
    // draw.
    return r;
}

// An item row of the drawn ticket; a text wider than the page goes on in
// rows below, indented past the quantity, until all of it is printed.
void filaArticuloDibujada(SuperficiePagina &p, double &r, const QString &cantidad, const QString &texto)
{
    // For the quantity "12" the text starts after four characters and goes on after five spaces in
    // the rows below.
    const QStringList filas = FilasTextoAncho(cantidad + QStringLiteral("  ") + texto, QString(cantidad.size() + 3, u' '),
                                              p.anchoPagina(), [&p](const QString &t) { return p.anchoTexto(t); });
    for (qsizetype i = 0; i < filas.size(); ++i) {
        // A continuation row moves down by the height of the row above it: a height of 230 gives
        // 0.35 cm. The counter belongs to the caller, so the next item starts below the last
        // wrapped row.
        if (i > 0)
            r += 0.35 * p.altoTexto(filas.at(i - 1)) / 230;
        p.escribe(0, r * kCmOffice, filas.at(i));
    }
}

} // namespace

bool LineaExcluidaOffice(App &app, const FlagsCocina &flags, const QString &nlinea)
{
    // The place is looked up in the open sale, not in LineasCocina, and the first line with this
    // number decides.
    const auto &lineas = app.state<EstadoVenta>().LineasTicket;
    for (qsizetype i = 1; i < lineas.size(); ++i) {
        const LineaTicket &l = lineas.at(i);
        if (l.Nlinea != nlinea)
            continue;
        return l.Lugarpreparacion == u"0" || flags.enCocina(nlinea) || EstaEnListaLugares(app, l.Lugarpreparacion);
    }
    // A merged or unknown line: asked by its stored flags.
    return flags.enCocina(nlinea);
}

bool HayLineasFueraListaLugares(App &app)
{
    // The kitchen flags are not asked, so lines already sent count too; the next-courses slip is
    // printed when nothing new goes out.
    const auto &lineas = app.state<EstadoVenta>().LineasTicket;
    for (qsizetype i = 1; i < lineas.size(); ++i)
        if (lineas.at(i).Lugarpreparacion != u"0" && !EstaEnListaLugares(app, lineas.at(i).Lugarpreparacion))
            return true;
    return false;
}

bool ImprimeTicketOffice(App &app, bool EnWindows, const QString &NombreImpresora)
{
    return officeProtegido(app, [&] {
        // hayAlgoParaOffice and listado read this copy, so it is refreshed from the sale before
        // either of them runs.
        app.state<EstadoEnvioCocina>().LineasCocina = app.state<EstadoVenta>().LineasTicket;
        const FlagsCocina flags(app);
        // Nothing for the office counts as success: the printer is not touched and the caller sees
        // no failure.
        if (!hayAlgoParaOffice(app, flags))
            return true;
        if (EnWindows)
            return dibujaOffice(app, [&](SuperficiePagina &p) { DibujaTicketOffice(app, p, flags); });
        const CabeceraOffice c = cabeceraTicketOffice(app);
        return imprimePuertoOffice(app, NombreImpresora, [&](SalidaTicketCocina &s, PuertoImpresora &puerto) {
            cabeceraPuertoTicketOffice(app, s, c);
            listado(app, s, flags, true);
            finPuertoTicketOffice(app, s, puerto);
        });
    });
}

bool ImprimeTicketOfficeSpool(App &app, const QString &nombre)
{
    return officeProtegido(app, [&] {
        app.state<EstadoEnvioCocina>().LineasCocina = app.state<EstadoVenta>().LineasTicket;
        const FlagsCocina flags(app);
        if (!hayAlgoParaOffice(app, flags))
            return true;
        const CabeceraOffice c = cabeceraTicketOffice(app);
        // The cut is left to imprimeSpoolOffice, so this body ends with its feed rows. The port
        // body cuts by itself through finPuertoTicketOffice.
        return imprimeSpoolOffice(app, nombre, [&](SalidaTicketCocina &s) {
            cabeceraSpool(app, s, c, false);
            listado(app, s, flags, false);
            s.linea();
            if (app.state<AjustesCocina>().CocinaCodBarras) {
                s.linea();
                s.linea();
                QString numero = app.state<ParametrosCocina>().ModoPedidos ? c.pedido : QString();
                const QString ean = DameCodigoBarrasDocumento(app, QStringLiteral("T"), QStringLiteral("A"), numero);
                // An empty answer prints no bar code, while the two blank rows before it stay.
                if (!ean.isEmpty())
                    s.linea(escpos::ean13Text(ean));
            }
            s.linea();
            for (int i = 0; i < app.state<AjustesImpresion>().LineasFinTicket; ++i)
                s.linea();
        });
    });
}

bool ImprimeSiguientesPlatosOffice(App &app, bool EnWindows, const QString &NombreImpresora)
{
    return officeProtegido(app, [&] {
        // This slip needs neither LineasCocina nor the flags, so the shared copy stays as the last
        // full ticket left it.
        if (!HayLineasFueraListaLugares(app))
            return true;
        if (EnWindows)
            return dibujaOffice(app, [&](SuperficiePagina &p) { DibujaSiguientesPlatosOffice(app, p); });
        const CabeceraOffice c = cabeceraTicketOffice(app);
        return imprimePuertoOffice(app, NombreImpresora, [&](SalidaTicketCocina &s, PuertoImpresora &puerto) {
            cabeceraPuertoTicketOffice(app, s, c);
            s.linea();
            s.linea(QStringLiteral("    SIGUIENTES PLATOS"));
            finPuertoTicketOffice(app, s, puerto);
        });
    });
}

bool ImprimeSiguientesPlatosOfficeSpool(App &app, const QString &nombre)
{
    return officeProtegido(app, [&] {
        if (!HayLineasFueraListaLugares(app))
            return true;
        const CabeceraOffice c = cabeceraTicketOffice(app);
        return imprimeSpoolOffice(app, nombre, [&](SalidaTicketCocina &s) {
            cabeceraSpool(app, s, c, true);
            const QString asteriscos = u' ' + QString(26, u'*');
            s.linea(asteriscos);
            s.linea(QStringLiteral(" "));
            s.linea(ModoTicketCocina(8) + QStringLiteral("MARCHANDO SIGUIENTES PLATOS") + ModoTicketCocina(0));
            s.linea(asteriscos);
            // The count includes both ends: a PieAltoFactura of 3 gives four rows, 2.5 gives three
            // and a negative value none. Five more rows follow in any case.
            for (double i = 0; i <= app.state<FormatoFactura>().PieAltoFactura; i += 1)
                s.linea();
            for (int i = 0; i < 5; ++i)
                s.linea();
        });
    });
}

void DibujaTicketOffice(App &app, SuperficiePagina &p, const FlagsCocina &flags)
{
    auto &lineas = app.state<EstadoEnvioCocina>().LineasCocina;
    // Filled here too, so the page does not depend on the caller having prepared the copy.
    lineas = app.state<EstadoVenta>().LineasTicket;
    const auto &tipos = app.state<CursoActual>().ListaTiposPlatos;
    const int grande = app.state<AjustesCocina>().OfficeGrande;
    double r = cabeceraDibujadaOffice(app, p);
    r += 0.5;
    p.ponFuente({}, p.fuente().pointSizeF(), false);
    // Prints one item and its qualifiers. The counter moves before each write, and wrapped text
    // can push it further, so the order of the calls sets the layout. The font is set again
    // because a course heading may have changed it.
    const auto articulo = [&](const LineaTicket &l) {
        r += 0.5;
        p.ponFuente({}, 9 + grande, false);
        filaArticuloDibujada(p, r, CantidadTicketCocina(l.Cantidad), TextoImprimible(TextoCocinaLinea(app, l)));
        for (const QString &q : CalificadoresTicketCocina(app, l, TextoImprimible)) {
            r += 0.5;
            p.ponFuente({}, 9 + grande, false);
            p.escribe(kCmOffice, r * kCmOffice, QStringLiteral("- ") + q);
        }
    };
    for (qsizetype t = 1; t < tipos.size(); ++t) {
        bool cabecera = false;
        for (qsizetype k = 1; k < lineas.size(); ++k) {
            const LineaTicket &l = lineas.at(k);
            if (l.Grupo != tipos.at(t).Codigo || LineaExcluidaOffice(app, flags, l.Nlinea))
                continue;
            if (!cabecera) {
                r += 0.5;
                p.ponFuente(QStringLiteral("ARIAL"), 11 + grande, true);
                p.escribe(283.5, r * kCmOffice, TextoImprimible(tipos.at(t).Descripcion));
                cabecera = true;
            }
            articulo(l);
        }
    }
    // The rule goes half a centimetre under the last row and the counter moves onto it. After a
    // last row at 4.0 the rule is at 4.5 and the next item at 5.0.
    p.linea(0, (r + 0.5) * kCmOffice, 5670, (r + 0.5) * kCmOffice);
    r += 0.5;
    for (qsizetype k = 1; k < lineas.size(); ++k) {
        const LineaTicket &l = lineas.at(k);
        if (VaSinCurso(app, l.Grupo) && !LineaExcluidaOffice(app, flags, l.Nlinea))
            articulo(l);
    }
}

void DibujaSiguientesPlatosOffice(App &app, SuperficiePagina &p)
{
    double r = cabeceraDibujadaOffice(app, p);
    // Leaves a whole centimetre after the header, twice the usual step, for the larger type.
    r += 1;
    p.ponFuente({}, 14, true);
    p.escribe(0, r * kCmOffice, QStringLiteral("  SIGUIENTES PLATOS"));
}

} // namespace tpv
