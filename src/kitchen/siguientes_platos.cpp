/*
 * Calls the next dishes of the open table, or claims dishes again, at the kitchen printers and,
 * for a call, the kitchen screens. CargaLineasPlatos offers the lines, MarcaLinea and MarcaTodo
 * set the chosen quantities, ActualizaContadorEnviados stores the called counts inside the
 * descriptions, and EnviaSiguientesPlatos or EnviaReclamacion walks the printer entries. They
 * share one list of LineaPlato, and CantidadElegida is what links choosing to sending. Some slips
 * overwrite Lugarpreparacion in that list, so it is changed after a send and should be loaded
 * again for the next one.
 */
#include "kitchen/siguientes_platos.h"
#include "kitchen/salida_ticket_cocina.h"

#include "core/app.h"
#include "core/avisos.h"
#include "core/base_principal.h"
#include "core/descripcion_caja.h"
#include "core/descripcion_calificador.h"
#include "core/error_programa.h"
#include "core/errores.h"
#include "core/estado_mesas.h"
#include "core/fechas.h"
#include "core/lineas_mesa.h"
#include "core/modifica_linea_mesa.h"
#include "core/nombre_foto_operador.h"
#include "core/registro_diario.h"
#include "core/sistema.h"
#include "core/sub_transaction.h"
#include "platform/db_error.h"
#include "platform/statement_registry.h"
#include "platform/vb_format.h"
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
#include "state/ajustes_pantalla_ventas.h"
#include "state/despacho_cocina.h"
#include "state/estado_envio_cocina.h"
#include "state/estado_mesa_abierta.h"
#include "state/estado_pantalla_ventas.h"
#include "core/venta_abierta.h"
#include "state/parametros_cocina.h"
#include "core/servicios.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace tpv {

namespace {

const QString kErrorEnvio = QStringLiteral("Error al mandar reenvio a cocina");
const QString kErrorEnvioLog = QStringLiteral("Error al mandar productos a cocina");
const QString kReconecta =
    QStringLiteral("Fallo en la impresion, Vaya a opciones , reconecte impresoras y intente imprimir otra vez");
const QString kAsteriscos = QString(39, u'*');


// Text that holds no number counts as 0, so an empty or unreadable quantity is not chosen for
// elegida.
double numero(const QString &texto) { return fmt::parseNumber(texto).value_or(0); }

QString texto(double valor) { return fmt::formatNumber(valor, QString()); }

// In the ESC ! byte, bit 0x20 is double width. Sizes 0 to 2 leave it out and print at normal
// width; 3 and all other sizes set it. The drawn slips read the same TamanoCocina as a point size,
// so 12 means 12 points there and 0x20 here.
int codigoTamano(short tamano)
{
    switch (tamano) {
    case 0: return 0x0E;
    case 1: return 0x11;
    case 2: return 0x14;
    case 3: return 0x21;
    default: return 0x20;
    }
}

QString rayaTamano(short tamano)
{
    // The sizes that codigoTamano prints double wide get the shorter rule, as fewer characters fit
    // in a row. The ranges of both functions must stay in step.
    return u' ' + QString(tamano >= 0 && tamano <= 2 ? 27 : 20, u'-');
}

// Covers are printed when the text sorts after "1" (2 to 9, 10 and up).
bool hayComensales(App &app)
{
    // The comparison is by text, not by value: "12" sorts after "1", while "0", "1" and an empty
    // text do not.
    return app.state<AjustesImpresion>().ImprimirComensales
        && QString::compare(app.state<EstadoVenta>().ComensalesActual, QStringLiteral("1")) > 0;
}

// A null column reads as 0, which the slips take as no qualifier.
short calificador(const db::Recordset &rs, int i)
{
    const QString campo = QStringLiteral("Calificador") + QString::number(i);
    return rs.isNull(campo) ? short(0) : short(rs.integer(campo));
}

// Copies the five fields into the caller's array so that they can be walked in order. The pointer
// returned is that same array and lives no longer than it.
const short *calificadores(const LineaPlato &l, short (&c)[5])
{
    c[0] = l.Calificador1;
    c[1] = l.Calificador2;
    c[2] = l.Calificador3;
    c[3] = l.Calificador4;
    c[4] = l.Calificador5;
    return c;
}

// The brace count of a description whose braces hold no number is taken as
// none, so such a line stays usable.
double cuentaLlaves(const QString &descripcion)
{
    try {
        return DameNumeroEntreLlaves(descripcion);
    } catch (const ErrorPrograma &) {
        return 0;
    }
}

// The quantity a line offers: to call, its quantity less the count already
// called; to claim, the count called (its whole quantity when none was). A
// brace entry that holds no number counts as none called.
double cantidadPlato(const QString &descripcion, double cantidad, bool reclamacion)
{
    try {
        // For a line of 5 with 2 in its braces, a call offers 3 and a claim offers 2. With no
        // count in the description, both offer 5.
        return reclamacion ? DameNumeroEntreLlavesODefecto(descripcion, texto(cantidad))
                           : RestaNumeroEntreLlaves(descripcion, texto(cantidad));
    } catch (const ErrorPrograma &) {
        return reclamacion ? 0 : cantidad;
    }
}

bool elegida(const LineaPlato &l) { return numero(l.CantidadElegida) > 0; }

QString operadorHoraFecha(App &app, const QString &separador)
{
    const QDateTime ahora = app.clock().now();
    return DameNombreFotoOperador(app, app.state<EstadoVenta>().CodigoOperadorActual).Nombre + u' '
        + ahora.toString(QStringLiteral("HH:mm")) + separador + ahora.toString(QStringLiteral("dd/MM/yy"));
}

void espera(App &app)
{
    // A PausaImpresion of 500 waits 1500 ms; the extra second is there even when the setting is 0.
    const int ms = app.state<AjustesImpresion>().PausaImpresion + 1000;
    Servicio<EsperaEnvioCocina>(app).Espera(ms);
}

// Every failed slip is told, not only a port already held: a device file
// can be opened twice here, and a slip that never reached the kitchen must
// not pass unseen by the waiter.
void informaFalloSlip(App &app, const QString &error)
{
    EscribeLog(app, QStringLiteral("Error enviando cocina.") + error);
    Aviso(app, kReconecta);
}

// The qualifier lines printed under a dish on a text slip.
template <class Linea>
void lineasCalificadores(App &app, const LineaPlato &l, Linea &&linea)
{
    short c[5];
    calificadores(l, c);
    for (short cal : c)
        if (cal != 0)
            linea(QStringLiteral("   > ") + ConvierteAcentos(DameDescripcionCalificador(app, cal)));
}

// The blank lines that end a text slip before the cut: the entry's own,
// then the till's closing feed and three more. A negative entry value gives
// none of its own and takes nothing from the rest.
template <class Linea>
void pieCocina(const ImpresoraRemota &e, const AjustesImpresion &impresion, Linea &&linea)
{
    // With espaciopie -2 and LineasFinTicket 4 this gives 0 + 4 + 3 = 7 blank lines.
    const int lineas = std::max(0, e.espaciopie) + impresion.LineasFinTicket + 3;
    for (int i = 0; i < lineas; ++i)
        linea({});
}

// The raw port slip of both dialogs.
bool imprimePuerto(App &app, QList<LineaPlato> &lineas, const ImpresoraRemota &e, bool reclamacion)
{
    auto &pg = app.state<ParametrosCocina>();
    const auto &venta = app.state<EstadoVenta>();
    const auto &pv = app.state<EstadoPantallaVentas>();
    const auto &impresion = app.state<AjustesImpresion>();
    PuertoImpresora p;
    try {
        // A port that does not open is told here and ends the slip without an exception. After
        // this point a failed write is thrown instead.
        if (!p.abre(app, PuertoImpresoraRemota(e.impresora, e.PuertoVirtual))) {
            informaFalloSlip(app, p.error());
            return false;
        }
        // Turns a failed write into an exception, so the first one leaves the slip at once and the
        // single catch below closes the port and tells the waiter. A write made past these two
        // helpers has to check its own result.
        auto linea = [&](const QString &t) {
            if (!p.escribeLinea(t))
                throw std::runtime_error(p.error().toStdString());
        };
        auto codigo = [&](int n) {
            if (!p.escribe(ModoTicketCocina(n)))
                throw std::runtime_error(p.error().toStdString());
        };
        for (int i = 0; i < e.espaciocab; ++i)
            linea({});
        if (pg.CocinaSonido)
            AbreCajonPuerto(app, p);
        codigo(0x15);
        linea(reclamacion ? QStringLiteral("R E C L A M A C I O N ") : QStringLiteral("SIGUIENTES PLATOS PARA"));
        linea(TextoImprimible(e.Codigo));
        linea(kAsteriscos);
        if (pg.CocinaResponsable)
            linea(ConvierteAcentos(operadorHoraFecha(app, QStringLiteral("   "))));
        const int n = codigoTamano(pg.TamanoCocina);
        // The size is set here and again before the dishes, because the header rows in between
        // change the print mode. A new header row that sets a mode is harmless to the dishes only
        // while it stays above that second call.
        codigo(n);
        if (pg.CocinaLugar) {
            codigo(0x20);
            const QString mesa = reclamacion ? pv.DefinicionMesaActual.toUpper() : pv.DefinicionMesaActual;
            linea(ConvierteAcentos(mesa + QStringLiteral(" de ") + app.state<EstadoMesaAbierta>().LugarServicio));
            codigo(0x00);
        }
        if (hayComensales(app))
            linea(QStringLiteral("Comensales ") + TextoImprimible(venta.ComensalesActual));
        codigo(0x00);
        if (pg.CocinaDesde) {
            codigo(0x00);
            linea(QStringLiteral("Enviado desde ")
                  + ConvierteAcentos(DameDescripcionCaja(app, app.state<AjustesCaja>().CajaDefecto)));
            codigo(0x15);
        }
        if (pg.ModoPedidos) {
            codigo(0x20);
            linea(ConvierteAcentos(QStringLiteral("Nº pedido ") + DamePedidoMesa(app, venta.MesaActual)));
        }
        codigo(n);
        linea(rayaTamano(pg.TamanoCocina));
        for (LineaPlato &l : lineas) {
            if (!elegida(l) || l.Lugarpreparacion != e.Codigo)
                continue;
            // The place is overwritten in the shared list, so a later entry with the same code
            // does not print the dish again. A claim leaves the place as it is on this route.
            if (!reclamacion)
                l.Lugarpreparacion = QStringLiteral("ENVIADO");
            linea(TextoImprimible(l.CantidadElegida) + QStringLiteral("  ")
                  + ConvierteAcentos(DameTextoTrasLlave(l.Descripcion)));
            lineasCalificadores(app, l, linea);
        }
        pieCocina(e, impresion, linea);
        if (impresion.TicketCorto)
            CortaPapelPuerto(app, p);
        else
            CortaParcialPuerto(app, p);
    } catch (const std::exception &ex) {
        // The port is closed before the failure is told, so it is not held while the notice is
        // shown.
        if (p.abierto())
            p.cierra();
        informaFalloSlip(app, TextoError(ex));
        return false;
    }
    // A close that fails makes the whole slip count as failed, even though every write before it
    // was accepted.
    if (!p.cierra()) {
        informaFalloSlip(app, p.error());
        return false;
    }
    return true;
}

struct Fuente {
    QString nombre;
    double puntos;
};

// Only 8 to 16 are taken as point sizes. The value -1 selects Courier New, and everything else,
// such as the 0 to 3 that the port slips use, falls back to Arial 9.
Fuente fuenteCocina(short tamano)
{
    if (tamano == -1)
        return {QStringLiteral("Courier New"), 9};
    if (tamano >= 8 && tamano <= 16)
        return {QStringLiteral("ARIAL"), double(tamano)};
    return {QStringLiteral("ARIAL"), 9};
}

// A drawn slip that fails is told and logged as a port slip is, and the
// send goes on with the next entry: the called counts are already stored
// when the slips go out, so ending the run would leave later places never
// told of dishes counted as called.
bool imprimeDibujo(App &app, QList<LineaPlato> &lineas, const ImpresoraRemota &e, bool reclamacion)
{
    // Checked before the page is begun, so an office entry starts no print job. It returns true
    // because there was nothing to print, not because something was.
    if (e.Codigo.toUpper().contains(QStringLiteral("OFFICE")))
        return true;
    auto &sistema = app.state<ImpresorasSistema>();
    platform::PageOutput salida;
    try {
        if (auto r = sistema.Comienza(salida, sistema.DestinoPagina(QString(), ImpresorasSistema::SiFalta::Actual)); !r) {
            informaFalloSlip(app, r.error);
            return false;
        }
        SuperficiePagina pagina(salida.painter());
        DibujaSiguientesPlatos(app, pagina, lineas, e, reclamacion);
    } catch (const std::exception &ex) {
        // An exception while drawing can leave the page active; it is ended here so that the
        // output is not left open behind the failure.
        if (salida.isActive())
            salida.end();
        informaFalloSlip(app, TextoError(ex));
        return false;
    }
    // Ending the page can fail as well, so the slip counts as printed only after this result.
    if (auto r = salida.end(); !r) {
        informaFalloSlip(app, r.error);
        return false;
    }
    return true;
}

} // namespace

LineasPlatos CargaLineasPlatos(App &app, bool reclamacion)
{
    const QString mesa = app.state<EstadoVenta>().MesaActual;
    db::Recordset rs = reclamacion ? DameLineasEnCocina(app, mesa) : DameLineasEnCocinaSinOrdenes(app, mesa);
    LineasPlatos r;
    // Taken from the whole result, before lines are filtered out. A table whose dishes have all
    // been called gives hayEnviados true with an empty list, which differs from a table with
    // nothing sent.
    r.hayEnviados = !rs.isEmpty();
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        LineaPlato l;
        l.Descripcion = rs.text(QStringLiteral("Descripcion"));
        l.Cantidad = cantidadPlato(l.Descripcion, rs.number(QStringLiteral("Cantidad")), reclamacion);
        // A call leaves out lines with nothing left: quantity 2 with 2 already called gives 0. A
        // claim keeps every line it reads.
        if (!reclamacion && l.Cantidad <= 0)
            continue;
        l.Nlinea = rs.text(QStringLiteral("Nlinea"));
        l.Precio = rs.number(QStringLiteral("Precio"));
        l.Punitario = rs.number(QStringLiteral("Punitario"));
        l.Codigo = rs.text(QStringLiteral("Codigo"));
        l.Lugarpreparacion = rs.text(QStringLiteral("Lugarpreparacion"));
        l.CodigoFamilia = rs.text(QStringLiteral("CodigoFamilia"));
        l.Operador = rs.text(QStringLiteral("Operador"));
        l.FechaLinea = rs.value(QStringLiteral("Fecha")).toDateTime();
        l.FechaHora = rs.text(QStringLiteral("hora"));
        l.Calificador1 = calificador(rs, 1);
        l.Calificador2 = calificador(rs, 2);
        l.Calificador3 = calificador(rs, 3);
        l.Calificador4 = calificador(rs, 4);
        l.Calificador5 = calificador(rs, 5);
        // A null group becomes the text "0", so the later code does not have to tell null from
        // empty.
        l.Grupo = rs.isNull(QStringLiteral("Grupo")) ? QStringLiteral("0") : rs.text(QStringLiteral("Grupo"));
        l.IvaArticulo = rs.number(QStringLiteral("IvaArticulo"));
        l.TipoArticulo = rs.text(QStringLiteral("TipoArticulo"));
        l.Cocina = rs.yes(QStringLiteral("cocina"));
        r.lineas << l;
    }
    return r;
}

// Toggles one row and returns the row where the cursor should end; an index out of range comes
// back unchanged. An F line leads the W rows right behind it, and an M line leads its P rows. The
// senders and the counter look at CantidadElegida, not at Marcada, so both must be kept together
// here.
int MarcaLinea(App &app, QList<LineaPlato> &lineas, int fila, const PideCantidad &pideCantidad)
{
    if (fila < 0 || fila >= lineas.size())
        return fila;
    LineaPlato &l = lineas[fila];
    const QString tipo = l.TipoArticulo;
    // Needed for unmarking only. Marking an M line does not mark its P rows; those are marked one
    // at a time or by MarcaTodo.
    const QString siguen = tipo == u"F" ? QStringLiteral("W") : tipo == u"M" ? QStringLiteral("P") : QString();
    int cursor = fila;
    if (l.Marcada) {
        // A marked W or P row cannot be taken out on its own; it is cleared together with the line
        // that leads it.
        if (tipo == u"W" || tipo == u"P")
            return fila;
        l.Marcada = false;
        l.CantidadTexto = QStringLiteral("0");
        l.CantidadElegida = QStringLiteral("0");
        // With F at row 2 and W at rows 3 and 4, unmarking row 2 clears all three and returns 4.
        // The first row of another type ends the run, so the rows must stay in the order in which
        // they were loaded.
        for (int j = fila + 1; !siguen.isEmpty() && j < lineas.size() && lineas[j].TipoArticulo == siguen; ++j) {
            lineas[j].CantidadElegida = QStringLiteral("0");
            lineas[j].Marcada = false;
            cursor = j;
        }
        return cursor;
    }
    // An unmarked W row ignores the key: it is chosen through its F line or by MarcaTodo.
    if (tipo == u"W")
        return fila;
    l.Marcada = true;
    // A quantity of exactly 1 leaves nothing to ask. An F line is taken whole without asking, in
    // step with its W rows, which are taken whole below. Everything else, a quantity of 0.5
    // included, goes through pideCantidad, and a missing callback is treated like a cancelled
    // question.
    if (l.Cantidad == 1) {
        l.CantidadElegida = l.CantidadTexto = QStringLiteral("1");
    } else if (tipo == u"F") {
        l.CantidadElegida = l.CantidadTexto = texto(l.Cantidad);
    } else {
        const std::optional<QString> valor = pideCantidad ? pideCantidad(l) : std::nullopt;
        if (!valor)
            return fila;
        // With 3 left, an answer of 4 is refused and CantidadElegida keeps its earlier value; an
        // answer of 3 is accepted.
        if (numero(*valor) > l.Cantidad) {
            Aviso(app, kCantidadMayor);
            l.CantidadTexto.clear();
            return fila;
        }
        l.CantidadElegida = l.CantidadTexto = *valor;
        return fila;
    }
    if (tipo == u"F") {
        // Each extra takes its own quantity, not that of the F line, and the cursor ends on the
        // last one.
        for (int j = fila + 1; j < lineas.size() && lineas[j].TipoArticulo == u"W"; ++j) {
            lineas[j].CantidadElegida = texto(lineas[j].Cantidad);
            lineas[j].Marcada = true;
            cursor = j;
        }
    }
    return cursor;
}

// Chooses the whole quantity of every row, W and P rows included, without asking; for a call that
// is the part not yet called, as CargaLineasPlatos left it.
void MarcaTodo(QList<LineaPlato> &lineas)
{
    for (LineaPlato &l : lineas) {
        l.Marcada = true;
        l.CantidadElegida = l.CantidadTexto = texto(l.Cantidad);
    }
}

// Decides whether an entry gets a slip at all. The code may stand anywhere in the place, and
// unchosen means exactly the text "0", so unmarking has to write that text and not an empty one.
bool HayLineasParaLugar(const QList<LineaPlato> &lineas, const QString &codigo)
{
    for (const LineaPlato &l : lineas)
        if (l.Lugarpreparacion.contains(codigo) && l.CantidadElegida != u"0")
            return true;
    return false;
}

// Adds the chosen quantity to the count in each description: 2 in the braces and 1 chosen becomes
// 3, and the text behind the brace is kept. All the new texts are built before anything is stored.
// When a line cannot be stored this throws, and the list still holds the old descriptions.
void ActualizaContadorEnviados(App &app, QList<LineaPlato> &lineas)
{
    const QString mesa = app.state<EstadoVenta>().MesaActual;
    QList<QString> nuevas;
    for (const LineaPlato &l : lineas) {
        const double elegidaValor = numero(l.CantidadElegida);
        if (elegidaValor == 0) {
            // An unchosen line keeps its text but still gets an entry, so that nuevas.at(i) and
            // lineas.at(i) stay the same line in both loops below.
            nuevas << l.Descripcion;
            continue;
        }
        const double cuenta = cuentaLlaves(l.Descripcion) + elegidaValor;
        nuevas << ComponeTextoConNumero(DameTextoTrasLlave(l.Descripcion), texto(cuenta));
    }
    // The counts of one acceptance are stored together or not at all.
    SubTransaction sub(SesionPrincipal(app));
    for (qsizetype i = 0; i < lineas.size(); ++i) {
        if (numero(lineas.at(i).CantidadElegida) == 0)
            continue;
        CambiosLineaMesa cambios;
        cambios.Descripcion = nuevas.at(i);
        // Another till calling the same line meanwhile changed its count:
        // nothing of this acceptance is stored over it.
        cambios.DescripcionLeida = lineas.at(i).Descripcion;
        // Exactly one stored line must change. Any other result leaves before the commit, so the
        // counts written earlier in this loop are given up too, and the caller has to show the
        // message.
        if (ModificaLineaMesa(app, mesa, lineas.at(i).Nlinea, cambios) != 1)
            throw std::runtime_error(
                (QStringLiteral("La línea ") + DameTextoTrasLlave(lineas.at(i).Descripcion)
                 + QStringLiteral(" ha cambiado en otra caja. Vuelva a abrir la pantalla."))
                    .toStdString());
    }
    sub.commit();
    // Done only after the commit: DescripcionLeida above needs the text as it was loaded, and
    // after a failure the list must still match what is stored.
    for (qsizetype i = 0; i < lineas.size(); ++i)
        lineas[i].Descripcion = nuevas.at(i);
}

QString TachaLugar(const QString &texto, const QString &codigo)
{
    // Replacing an empty text would put the marks around every character, so an empty code leaves
    // the place alone. Otherwise code "C1" turns "C1 C2" into "#### C2".
    if (codigo.isEmpty())
        return texto;
    QString r = texto;
    return r.replace(codigo, QStringLiteral("####"), Qt::CaseSensitive);
}

bool ImprimeSiguientesPlatosPuerto(App &app, QList<LineaPlato> &lineas, const ImpresoraRemota &entrada)
{
    return imprimePuerto(app, lineas, entrada, false);
}

bool ImprimeReclamacionPuerto(App &app, QList<LineaPlato> &lineas, const ImpresoraRemota &entrada)
{
    return imprimePuerto(app, lineas, entrada, true);
}

// The claim as a raw spooler job, for installed printers that do not take the drawn page. The rows
// are written inside the closure that ImprimeTrabajoSpool runs, and failures come back in its
// result, so linea does not check each write.
bool ImprimeReclamacionTicket(App &app, QList<LineaPlato> &lineas, const ImpresoraRemota &e)
{
    const auto &pg = app.state<ParametrosCocina>();
    const auto &venta = app.state<EstadoVenta>();
    const auto &impresion = app.state<AjustesImpresion>();
    try {
        const ResultadoSpool r = ImprimeTrabajoSpool(
            app, e.impresora,
            [&] {
                auto linea = [&](const QString &t) { EscribeLineaSpool(app, t); };
                for (int i = 0; i < e.espaciocab; ++i)
                    linea({});
                if (pg.CocinaSonido)
                    AbreCajonSpool(app);
                linea(ModoTicketCocina(0x20) + QStringLiteral("RECLAMACION ") + ModoTicketCocina(0x00));
                linea(TextoImprimible(e.Codigo));
                linea(kAsteriscos);
                if (pg.CocinaResponsable)
                    linea(ConvierteAcentos(operadorHoraFecha(app, QStringLiteral("   "))));
                if (pg.CocinaLugar) {
                    // A mode sent through linea carries a line end, so it takes a row of its own.
                    // The port slip sends its modes without one, so the two layouts differ in
                    // their blank rows.
                    linea(ModoTicketCocina(0x20));
                    linea(ConvierteAcentos(app.state<EstadoPantallaVentas>().DefinicionMesaActual.toUpper()
                                           + QStringLiteral(" de ") + app.state<EstadoMesaAbierta>().LugarServicio));
                }
                linea(ModoTicketCocina(0x00));
                if (hayComensales(app))
                    linea(QStringLiteral("Comensales ") + TextoImprimible(venta.ComensalesActual));
                if (pg.CocinaDesde) {
                    linea(ModoTicketCocina(0x00));
                    linea(QStringLiteral("Enviado desde ")
                          + ConvierteAcentos(DameDescripcionCaja(app, app.state<AjustesCaja>().CajaDefecto)));
                    linea(ModoTicketCocina(0x15));
                }
                if (pg.ModoPedidos) {
                    linea(ModoTicketCocina(0x20));
                    linea(ConvierteAcentos(QStringLiteral("Nº pedido ") + DamePedidoMesa(app, venta.MesaActual)));
                }
                linea({});
                for (const LineaPlato &l : lineas) {
                    if (!elegida(l) || l.Lugarpreparacion != e.Codigo)
                        continue;
                    linea(ModoTicketCocina(0x15) + TextoImprimible(l.CantidadElegida) + QStringLiteral("  ")
                          + ConvierteAcentos(DameTextoTrasLlave(l.Descripcion)));
                    lineasCalificadores(app, l, linea);
                }
                pieCocina(e, impresion, linea);
                CortaPapelSpool(app);
            },
            AvisoImpresora::Ninguno);
        // The job was started with AvisoImpresora::Ninguno, so the operator has to be told here. A
        // printer that did not open gets its own text; a job that opened and then failed is logged
        // and told like the other slips.
        if (!r.abierta) {
            Aviso(app, TextoImpresoraNoDisponible(e.Codigo));
            return false;
        }
        if (!r.ok) {
            informaFalloSlip(app, r.error);
            return false;
        }
    } catch (const std::exception &ex) {
        informaFalloSlip(app, TextoError(ex));
        return false;
    }
    return true;
}

void DibujaSiguientesPlatos(App &app, SuperficiePagina &p, QList<LineaPlato> &lineas, const ImpresoraRemota &e,
                            bool reclamacion)
{
    if (e.Codigo.toUpper().contains(QStringLiteral("OFFICE")))
        return;
    auto &pg = app.state<ParametrosCocina>();
    const auto &venta = app.state<EstadoVenta>();
    const auto &pv = app.state<EstadoPantallaVentas>();
    // Heights are kept in centimetres and multiplied on drawing, 567 units to each: a row step of
    // 0.5 moves 283.5 units, and the 1701 of the rule is 3 cm.
    constexpr double cm = 567;
    // The entry's header space counts as centimetres here, whereas the raw slips print it as blank
    // lines. Zero or a negative value starts at the top.
    double y = e.espaciocab >= 1 ? e.espaciocab : 0;
    const Fuente f = fuenteCocina(pg.TamanoCocina);
    if (!reclamacion && (pg.TamanoCocina < 8 || pg.TamanoCocina > 16))
        pg.TamanoCocina = 9;
    // The header size; a size outside 8 to 16 draws in 9 points.
    const double tam = (pg.TamanoCocina >= 8 && pg.TamanoCocina <= 16) ? pg.TamanoCocina : 9;
    bool negrita = true;
    double puntos = f.puntos;
    // Remembers the last size set, and the dishes depend on it: a call slip sets 10 before the
    // asterisks, so its dishes and qualifiers draw in 10 points, while a claim uses tam. Another
    // size set between those two places would change the dishes as well.
    auto fuente = [&](double pt, bool n) {
        puntos = pt;
        negrita = n;
        p.ponFuente(f.nombre, puntos, negrita);
    };
    fuente(f.puntos, true);
    p.escribe(0, y * cm, reclamacion ? QStringLiteral("R E C L A M A C I O N \"") : QStringLiteral("SIGUIENTES PLATOS PARA"));
    y += 0.5;
    p.escribe(0, y * cm, e.Codigo);
    if (reclamacion)
        fuente(puntos, false);
    p.ponColor(Qt::black);
    // y has already moved on to the code, so 0.5 is taken off again: the rule lies at the height
    // of the title.
    p.linea(0, (y - 0.5) * cm, 1701, (y - 0.5) * cm);
    if (PreguntaParaLlevar(app) && app.state<AjustesPantallaVentas>().ActivarParaLlevar) {
        y += 0.5;
        p.escribe(1, y * cm, QStringLiteral("   ") + (pv.EstePedidoParaLlevar ? pg.CocinaLlevar : pg.CocinaSala));
        y += 0.2;
    }
    if (pg.CocinaLugar) {
        y += 0.5;
        fuente(tam, true);
        p.escribe(0, y * cm, pv.DefinicionMesaActual.toUpper() + QStringLiteral(" de ")
                                 + app.state<EstadoMesaAbierta>().LugarServicio);
        fuente(tam, false);
    }
    if (hayComensales(app)) {
        y += 0.5;
        p.escribe(0, y * cm, QStringLiteral("Comensales ") + venta.ComensalesActual);
    }
    if (pg.CocinaResponsable) {
        y += 0.5;
        p.escribe(0, y * cm, operadorHoraFecha(app, QStringLiteral(" ")));
    }
    if (pg.CocinaDesde) {
        y += 0.5;
        fuente(reclamacion ? 10 : tam, false);
        p.escribe(0, y * cm, QStringLiteral("Enviado desde ") + DameDescripcionCaja(app, app.state<AjustesCaja>().CajaDefecto));
    }
    if (pg.ModoPedidos) {
        y += 0.5;
        fuente(tam, true);
        p.escribe(0, y * cm, QStringLiteral("         Nº pedido ") + DamePedidoMesa(app, venta.MesaActual));
    }
    y += 0.5;
    fuente(reclamacion ? tam : 10, false);
    p.escribe(0, y * cm, kAsteriscos);
    for (LineaPlato &l : lineas) {
        if (elegida(l) && l.Lugarpreparacion.contains(e.Codigo)) {
            y += 0.5;
            // Bold marks each quantity other than 1, so that a cook does not take "2" for a single
            // dish.
            fuente(reclamacion ? tam : puntos, numero(l.CantidadElegida) != 1);
            const QString t = DameTextoTrasLlave(l.Descripcion);
            if (l.TipoArticulo == u"W") {
                // Extras are set in by one centimetre and show their quantity only when it is not
                // 1. The sign is ignored, so -1 is drawn without a number too.
                p.escribe(567, y * cm, std::abs(l.Cantidad) != 1 ? l.CantidadElegida + u' ' + t : t);
            } else if (t.size() <= 29) {
                p.escribe(0, y * cm, l.CantidadElegida + QStringLiteral("  ") + t);
            } else {
                // A text of 29 characters still fits in one row. One of 30 is split into 28 and 2,
                // and the extra 0.5 keeps the next row from drawing over the second part.
                p.escribe(0, y * cm, l.CantidadElegida + QStringLiteral("  ") + t.left(28));
                y += 0.5;
                p.escribe(56.7, y * cm, t.mid(28));
            }
            short c[5];
            calificadores(l, c);
            for (short cal : c) {
                if (cal == 0)
                    continue;
                y += 0.5;
                fuente(reclamacion ? tam : puntos, false);
                p.escribe(567, y * cm, QStringLiteral("> ") + DameDescripcionCalificador(app, cal));
            }
        }
        // A drawn claim strikes out this entry's code on every line, chosen or not, so a second
        // entry with the same code finds nothing to print. Codes of other places in the same text
        // stay and are still served.
        if (reclamacion)
            l.Lugarpreparacion = TachaLugar(l.Lugarpreparacion, e.Codigo);
    }
    // With espaciopie 2 the closing dash stands 2.5 cm below the last row; a negative value adds
    // nothing to the 0.5.
    y += 0.5 + (e.espaciopie > 0 ? e.espaciopie : 0);
    p.escribe(0, y * cm, QStringLiteral("-"));
}

bool ImprimeSiguientesPlatosWindows(App &app, QList<LineaPlato> &lineas, const ImpresoraRemota &entrada)
{
    return imprimeDibujo(app, lineas, entrada, false);
}

bool ImprimeReclamacionWindows(App &app, QList<LineaPlato> &lineas, const ImpresoraRemota &entrada)
{
    return imprimeDibujo(app, lineas, entrada, true);
}

// Writes one row for each chosen dish of the place. A row that fails is logged and the next one is
// tried, so the result is true when at least one was written, not when all were.
bool EnviaSiguientesPlatosPantalla(App &app, const QList<LineaPlato> &lineas, const QString &codigo)
{
    const auto &venta = app.state<EstadoVenta>();
    const auto &pv = app.state<EstadoPantallaVentas>();
    int escritas = 0;
    for (const LineaPlato &l : lineas) {
        if (!elegida(l) || !l.Lugarpreparacion.contains(codigo))
            continue;
        try {
            const QString pedido = DamePedidoMesa(app, venta.MesaActual);
            const QDateTime ahora = app.clock().now();
            QVariantList v;
            // The chosen quantity leads the description and the Cantidad column gets 0, so the
            // number to prepare is found in the text alone. The values follow the column order of
            // the insert below.
            v << qint64(numero(l.Nlinea)) << venta.MesaActual
              << l.CantidadElegida + u' ' + DameTextoTrasLlave(l.Descripcion) << 0.0 << l.Grupo
              << l.Lugarpreparacion << QString() << ahora;
            for (short cal : {l.Calificador1, l.Calificador2, l.Calificador3, l.Calificador4, l.Calificador5})
                v << QString::number(cal);
            v << l.TipoArticulo << codigo << pv.DefinicionMesaActual << app.state<EstadoMesaAbierta>().LugarServicio
              << (l.TipoArticulo == u"I" ? 5 : 0) << qint64(numero(pedido)) << ahora << l.Codigo;
            BasePrincipal(app).execute(
                TPV_SQL("INSERT INTO avisococina (Nlinea, NMesa, Descripcion, Cantidad, Grupo, Lugarpreparacion, "
                        "Operador, fechahora, Calificador1, Calificador2, Calificador3, Calificador4, Calificador5, "
                        "TipoArticulo, EnviadoDesde, DescripcionMesa, DescripcionLugar, TipoOrden, NLineaActualizar, "
                        "CantidadOriginal, NumeroPedido, Estado, Ultimamodificacion, Comensales, ParaLlevar, "
                        "articulosponerextras, codigo, impreso) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                        "?, ?, ?, 0, 0, ?, 0, ?, 0, 0, '', ?, 0)"),
                v);
            ++escritas;
        } catch (const std::exception &ex) {
            EscribeLog(app, QStringLiteral("imprimirCocina pantalla") + TextoErrorRegistro(ex));
        }
    }
    return escritas > 0;
}

void EnviaSiguientesPlatos(App &app, QList<LineaPlato> &lineas)
{
    auto &sistema = app.state<ImpresorasSistema>();
    try {
        // Comes before the slips: if it throws, the catch below reports it and no entry is served.
        IncrementaEnvioCocina(app, app.state<EstadoVenta>().MesaActual);
        bool puerto = false;
        bool dibujo = false;
        // A copy, so the walk keeps its entries even if the shared list is replaced during a pause
        // or a notice.
        const QList<ImpresoraRemota> lista = app.state<EstadoDespachoCocina>().ListaImpresorasRemotas;
        for (const ImpresoraRemota &e : lista) {
            // An entry set up as a port is not drawn as well, even when a system printer of that
            // name is installed.
            const bool esPuerto = EstaConfiguradaImpresora(e.impresora, e.OrdenadorRemoto, e.PuertoVirtual);
            if (esPuerto && HayLineasParaLugar(lineas, e.Codigo)) {
                // Port slips and drawn slips are kept apart by a pause. The flags are not reset
                // during the walk, so once both kinds have gone out each further printed slip
                // waits.
                if (dibujo)
                    espera(app);
                SalidasImpresion s;
                // The closure holds references to this round's entry and to the list, so it must
                // run before the round ends. Its result is not needed here, because a slip that
                // fails has already told the waiter.
                s.puerto = [&] { return ImprimeSiguientesPlatosPuerto(app, lineas, e); };
                ImprimeEnRutaCocina(app, RutaImpresion::Puerto, e.impresora, s);
                puerto = true;
            }
            if (e.impresora.toUpper() == u"PANTALLA") {
                if (HayLineasParaLugar(lineas, e.Codigo))
                    EnviaSiguientesPlatosPantalla(app, lineas, e.Codigo);
            } else if (!esPuerto && sistema.EstaInstalada(e.impresora) && HayLineasParaLugar(lineas, e.Codigo)) {
                SalidasImpresion s;
                s.pagina = [&] {
                    // The pause is inside the closure, so it is spent only when the page route is
                    // really taken.
                    if (puerto)
                        espera(app);
                    const bool ok = ImprimeSiguientesPlatosWindows(app, lineas, e);
                    dibujo = true;
                    // The cut and the sound go to the same printer as a separate raw output, so
                    // they have to follow a page that was finished without failure.
                    if (ok && app.state<ParametrosCocina>().CocinaSonido)
                        CortaYAbreCajonSpool(app, e.impresora.toUpper());
                    return ok;
                };
                ImprimeEnRutaCocina(app, RutaImpresion::Pagina, e.impresora, s);
            }
        }
    } catch (const std::exception &ex) {
        Aviso(app, kErrorEnvio + u'\r' + TextoError(ex));
        EscribeLog(app, kErrorEnvioLog + TextoErrorRegistro(ex));
    }
    // Cleared after a failure as well, since the exception ends in the catch above.
    app.state<EstadoPantallaVentas>().ReenvioCocina = false;
}

void EnviaReclamacion(App &app, QList<LineaPlato> &lineas)
{
    auto &sistema = app.state<ImpresorasSistema>();
    try {
        bool puerto = false;
        bool dibujo = false;
        const QList<ImpresoraRemota> lista = app.state<EstadoDespachoCocina>().ListaImpresorasRemotas;
        for (const ImpresoraRemota &e : lista) {
            if (HayLineasParaLugar(lineas, e.Codigo) && EstaConfiguradaImpresora(e.impresora, e.OrdenadorRemoto, e.PuertoVirtual)) {
                if (dibujo)
                    espera(app);
                SalidasImpresion s;
                s.puerto = [&] { return ImprimeReclamacionPuerto(app, lineas, e); };
                ImprimeEnRutaCocina(app, RutaImpresion::Puerto, e.impresora, s);
                puerto = true;
            }
            // Kitchen screens get no row for a claim; only installed printers go on from here.
            if (e.impresora.toUpper() == u"PANTALLA" || !HayLineasParaLugar(lineas, e.Codigo)
                || !sistema.EstaInstalada(e.impresora))
                continue;
            SalidasImpresion s;
            s.pagina = [&] {
                // Set only when the page route runs. A claim that goes out as a raw job leaves the
                // flag alone, so it causes no pause for a later port slip.
                dibujo = true;
                if (puerto)
                    espera(app);
                return ImprimeReclamacionWindows(app, lineas, e);
            };
            s.trabajo = [&] { return ImprimeReclamacionTicket(app, lineas, e); };
            // The printer's own route picks one of the two outputs, the drawn page or the raw job,
            // so both must be filled in before this call.
            ImprimeEnRutaCocina(app, RutaImpresoraInstaladaCocina(app, e.impresora), e.impresora, s);
        }
    } catch (const std::exception &ex) {
        // An exception that gets this far ends the walk, and the entries after it are not served.
        // The slips catch their own errors, so a failed slip alone does not lead here.
        Aviso(app, kErrorEnvio + u'\r' + TextoError(ex));
        EscribeLog(app, kErrorEnvioLog + TextoErrorRegistro(ex));
    }
    app.state<EstadoPantallaVentas>().ReenvioCocina = false;
}

} // namespace tpv
