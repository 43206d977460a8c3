/*
 * Tells the kitchen printers which sent dishes of a set menu were cancelled or changed.
 * AvisaCambiosMenu works in two passes: first the changes handed to it, one slip per change and
 * matching printer, then the differences found by pairing the dishes before with those now,
 * gathered per printer. The second pass skips line numbers already told in the first, so their
 * order matters. Every slip exists as text lines and as a drawing function, and the printer's
 * route decides which is used. Table, operator and till are read from the App state while
 * printing, so that state must still describe the changed table.
 */
#include "kitchen/avisos_menu.h"

#include "catalogue/frm_muestra_menus.h"
#include "core/app.h"
#include "core/avisos.h"
#include "core/descripcion_caja.h"
#include "core/descripcion_calificador.h"
#include "core/errores.h"
#include "core/estado_mesas.h"
#include "core/matriz_lineas.h"
#include "core/registro_diario.h"
#include "platform/vb_format.h"
#include "printing/cajon_impresora.h"
#include "printing/comandos_impresora.h"
#include "printing/esc_pos.h"
#include "printing/impresoras_sistema.h"
#include "printing/puerto_impresora.h"
#include "printing/ruta_impresion.h"
#include "printing/spool_impresora.h"
#include "printing/superficie_pagina.h"
#include "printing/texto_impresora.h"
#include "kitchen/anulacion_cocina.h"
#include "orders/mesa_abierta.h"
#include "kitchen/impresoras_cocina.h"
#include "kitchen/modificacion_cocina.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_impresion.h"
#include "state/ajustes_pantalla_ventas.h"
#include "state/despacho_cocina.h"
#include "state/estado_pantalla_ventas.h"
#include "core/venta_abierta.h"
#include "state/formato_factura.h"
#include "state/parametros_cocina.h"

#include <array>
#include <cmath>
#include <functional>
#include <optional>

namespace tpv {

namespace {

// Drawing units per centimetre. Slip rows are kept in centimetres and multiplied by this when
// drawn, so row 1.5 lands at 850.5.
constexpr double kCmAviso = 567;

QString escAviso(int n) { return escpos::printModeText(n); }

std::array<short, 5> calificadoresAviso(const LineaTicket &l)
{
    return {l.Calificador1, l.Calificador2, l.Calificador3, l.Calificador4, l.Calificador5};
}

QString lineaPlatoAviso(const LineaTicket &l)
{
    return fmt::formatNumber(l.Cantidad, QString()) + u' ' + l.Descripcion;
}

// Notes one line for the dish and one for each qualifier that is not 0, six at most. All carry the
// same places, so a printer gets the dish with its qualifiers or none of it.
void anotaPlatoAviso(App &app, LineasAvisoMenu &lineas, const LineaTicket &l, const QString &lugar)
{
    lineas.AnotaLineaCocina(lineaPlatoAviso(l), lugar);
    for (const short c : calificadoresAviso(l))
        if (c != 0)
            lineas.AnotaLineaCocina(QStringLiteral("   >") + DameDescripcionCalificador(app, c), lugar);
}

bool hayCursoAviso(const QString &grupo)
{
    // An empty or non-numeric course counts as none, the same as "0".
    return fmt::parseNumber(grupo).value_or(0) != 0;
}

// The printer entry serves the places (upper case, the code anywhere in them).
bool sirveAviso(const ImpresoraRemota &e, const QString &lugares)
{
    const QString codigo = e.Codigo.trimmed().toUpper();
    // The empty check is needed because contains() finds an empty text in any string, and an entry
    // without a code would then serve every dish.
    return !codigo.isEmpty() && lugares.toUpper().contains(codigo);
}

QString horaFechaAviso(App &app)
{
    // The clock is read once, so the time and the date cannot fall on different sides of midnight.
    const QDateTime ahora = app.clock().now();
    return ahora.toString(QStringLiteral("HH:mm")) + QStringLiteral("   ") + ahora.toString(QStringLiteral("dd/MM/yy"));
}

QString mesaYLugarAviso(App &app)
{
    return app.state<EstadoPantallaVentas>().DefinicionMesaActual + QStringLiteral(" de ")
           + app.state<EstadoMesaAbierta>().LugarServicio;
}

QString cajaActualAviso(App &app)
{
    return DameDescripcionCaja(app, app.state<AjustesCaja>().CajaDefecto);
}

int lineasPieAviso(App &app)
{
    // Rounded to a whole number of rows, halves going to the even one in the default rounding
    // mode: 2.5 gives 2 and 3.5 gives 4. Negative values give 0.
    const double pie = std::nearbyint(app.state<FormatoFactura>().PieAltoFactura);
    return pie > 0 ? int(pie) : 0;
}

// Where the text lines of a notice go: a port or the raw job.
class EmisorAviso
{
public:
    virtual ~EmisorAviso() = default;
    // The default text belongs to this declaration and the overrides do not repeat it, so linea()
    // without an argument compiles only through an EmisorAviso reference.
    virtual void linea(const QString &texto = {}) = 0;
    virtual void sinFin(const QString &texto) = 0;
    virtual void cajon() = 0;
    virtual void corte() = 0;
};

// Holds a reference to a port that its creator has opened and must close; the port has to outlive
// this object.
class EmisorPuertoAviso : public EmisorAviso
{
public:
    EmisorPuertoAviso(App &app, PuertoImpresora &p) : m_app(app), m_p(p) {}
    void linea(const QString &texto) override { m_p.escribeLinea(texto); }
    void sinFin(const QString &texto) override { m_p.escribe(texto); }
    void cajon() override { AbreCajonPuerto(m_app, m_p); }
    void corte() override { CortaParcialPuerto(m_app, m_p); }

private:
    App &m_app;
    PuertoImpresora &m_p;
};

// Writes to the raw print job under way. It neither starts nor ends a job itself.
class EmisorSpoolAviso : public EmisorAviso
{
public:
    explicit EmisorSpoolAviso(App &app) : m_app(app) {}
    void linea(const QString &texto) override { EscribeLineaSpool(m_app, texto); }
    void sinFin(const QString &texto) override { WritePrinter(m_app, escpos::ansi(texto)); }
    void cajon() override { AbreCajonSpool(m_app); }
    void corte() override { CortaPapelSpool(m_app); }

private:
    App &m_app;
};

// The text slip of a printer's notice lines.
void escribeAvisoAviso(App &app, EmisorAviso &e, const QString &lugar, const QStringList &lineas)
{
    const auto &pg = app.state<ParametrosCocina>();
    // The sound setting is carried out with two drawer commands, sent before any text.
    if (pg.CocinaSonido) {
        e.cajon();
        e.cajon();
    }
    e.sinFin(escAviso(21));
    e.sinFin(escAviso(32));
    if (pg.CocinaNombre)
        e.linea(TextoImprimible(lugar));
    // Set again after the place name, so that the rule and the sender rows do not keep the mode
    // chosen for the name.
    e.sinFin(escAviso(21));
    e.linea(QString(32, u'-'));
    if (pg.ModoPedidos)
        e.linea(ConvierteAcentos(QStringLiteral("      Nº pedido ")
                                 + DamePedidoMesa(app, app.state<EstadoVenta>().MesaActual)));
    if (!app.state<AjustesPantallaVentas>().ActivarParaLlevar)
        e.linea(ConvierteAcentos(mesaYLugarAviso(app)));
    e.linea(ConvierteAcentos(app.state<EstadoVenta>().CodigoOperadorActual));
    e.linea(horaFechaAviso(app));
    e.linea();
    // Only the text slip obeys CocinaDesde; the drawn slips print the till in every case.
    if (pg.CocinaDesde)
        e.linea(QStringLiteral("Enviado desde ") + ConvierteAcentos(cajaActualAviso(app)));
    // This mode stays on for the dish lines below; size 1 takes mode 8 and any other size takes
    // 21.
    e.sinFin(pg.TamanoCocina == 1 ? escAviso(8) : escAviso(21));
    e.linea();
    for (const QString &l : lineas)
        e.linea(TextoImprimible(l));
    e.linea();
    for (int i = 0; i < lineasPieAviso(app); ++i)
        e.linea();
    // At least one blank row is fed when LineasFinTicket is 0 or more. With 3 footer rows and
    // LineasFinTicket 4, the slip ends in 1 + 3 + 5 = 9 blank rows before the cut.
    for (int i = 0; i < app.state<AjustesImpresion>().LineasFinTicket + 1; ++i)
        e.linea();
    e.corte();
}

void informaFalloAviso(App &app, const QString &error)
{
    EscribeLog(app, QStringLiteral("Avisos cocina menu ") + error);
    Aviso(app, error);
}

// Prints the text slip on the entry's port and answers whether it went out. Each failure is logged
// and shown here, so callers only need the answer.
bool imprimePuertoAviso(App &app, const ImpresoraRemota &entrada, const QString &lugar, const QStringList &lineas)
{
    PuertoImpresora puerto;
    try {
        if (!puerto.abre(app, PuertoImpresoraRemota(entrada.impresora, entrada.PuertoVirtual))) {
            informaFalloAviso(app, puerto.error());
            return false;
        }
        EmisorPuertoAviso e(app, puerto);
        escribeAvisoAviso(app, e, lugar, lineas);
    } catch (const std::exception &ex) {
        // The port may have failed at any stage, so it is closed only if open. The result of this
        // close is ignored because the first error is the one reported.
        if (puerto.abierto())
            puerto.cierra();
        informaFalloAviso(app, TextoError(ex));
        return false;
    }
    // The slip counts as printed only when the port also closes without error.
    if (!puerto.cierra()) {
        informaFalloAviso(app, puerto.error());
        return false;
    }
    return true;
}

// A drawn slip on the current printer object.
bool dibujaEnActualAviso(App &app, const std::function<void(SuperficiePagina &)> &dibuja)
{
    auto &sistema = app.state<ImpresorasSistema>();
    platform::PageOutput salida;
    try {
        if (auto r = sistema.Comienza(salida, sistema.DestinoPagina(QString(), ImpresorasSistema::SiFalta::Actual)); !r) {
            informaFalloAviso(app, r.error);
            return false;
        }
        // Declared inside the try block so that it is destroyed before salida.end() finishes the
        // painter it draws with, also when drawing throws.
        SuperficiePagina pagina(salida.painter());
        dibuja(pagina);
    } catch (const std::exception &ex) {
        // A page left half drawn is ended before the error is shown.
        if (salida.isActive())
            salida.end();
        informaFalloAviso(app, TextoError(ex));
        return false;
    }
    // Ending the page can fail too, so drawing without an exception is not yet success.
    if (auto r = salida.end(); !r) {
        informaFalloAviso(app, r.error);
        return false;
    }
    return true;
}

// One slip on the printer entry by its kitchen route: drawn, on its port,
// or as a raw job. A printer that is not there gets nothing (empty answer).
std::optional<bool> imprimeEnEntradaAviso(App &app, const ImpresoraRemota &e, const QString &lugar, const QStringList &lineas,
                      const std::function<void(SuperficiePagina &)> &dibuja)
{
    // The callbacks capture the arguments by reference and are meant to run within this call; they
    // must not be stored for later.
    SalidasImpresion s;
    s.puerto = [&] { return imprimePuertoAviso(app, e, lugar, lineas); };
    s.pagina = [&] { return dibujaEnActualAviso(app, dibuja); };
    s.spool = [&] {
        EmisorSpoolAviso emisor(app);
        escribeAvisoAviso(app, emisor, lugar, lineas);
    };
    s.aviso = AvisoImpresora::LogYAviso;
    s.avisaFallo = true;
    // Without a route the answer is empty, which AvisaCambiosMenu treats differently from false:
    // nothing was tried, so nothing failed.
    const std::optional<RutaImpresion> ruta = RutaImpresoraRemota(app, e);
    if (!ruta)
        return std::nullopt;
    // A route was found at this point, so a missing answer from the print step counts as a failed
    // slip.
    return ImprimeSlipCocina(app, QStringLiteral("Avisos cocina menu "),
                             [&] { return ImprimeEnRutaCocina(app, ruta, e.impresora, s).value_or(false); });
}

// Leaves the bold font of the given size selected. The callers rely on this and read the size back
// from p.fuente().
void dibujaCabeceraAviso(SuperficiePagina &p, const QString &lugar, const QString &titulo, double tamano)
{
    p.ponFuente(QStringLiteral("ARIAL"), tamano, true);
    p.ponColor(Qt::black);
    p.escribe(kCmAviso, 0, TextoImprimible(lugar));
    p.escribe(0, 0.5 * kCmAviso, titulo);
    p.linea(0, kCmAviso, 5632, kCmAviso);
}

// The sender rows of a drawn slip below row y (cm): the order number in
// orders mode (in bold of size `fuentePedido` when given), the table and
// place unless take-away, the operator, the time, then "Enviado desde" and
// the till in the plain font of size `tamanoDesde`. Answers the next row.
double dibujaEnvioAviso(App &app, SuperficiePagina &p, double y, const QString &operador,
                        std::optional<double> fuentePedido, double tamanoDesde)
{
    if (app.state<ParametrosCocina>().ModoPedidos) {
        y += 0.6;
        if (fuentePedido)
            p.ponFuente({}, *fuentePedido, true);
        p.escribe(1, y * kCmAviso,
                  QStringLiteral("      Nº pedido ")
                      + TextoImprimible(DamePedidoMesa(app, app.state<EstadoVenta>().MesaActual)));
    }
    if (!app.state<AjustesPantallaVentas>().ActivarParaLlevar) {
        y += 0.5;
        p.escribe(0, y * kCmAviso, TextoImprimible(mesaYLugarAviso(app)));
    }
    y += 0.5;
    p.escribe(0, y * kCmAviso, TextoImprimible(operador));
    y += 0.5;
    p.escribe(0, y * kCmAviso, horaFechaAviso(app));
    y += 0.5;
    // This plain font stays selected on return, so the caller's next rows use it unless it sets
    // another.
    p.ponFuente({}, tamanoDesde, false);
    p.escribe(0, y * kCmAviso, QStringLiteral("Enviado desde ") + TextoImprimible(cajaActualAviso(app)));
    return y + 0.5;
}

double tamanoCocinaAviso(App &app)
{
    const short t = app.state<ParametrosCocina>().TamanoCocina;
    // A size of 0 or less is not usable as a font size, so 10 replaces it.
    return t > 0 ? t : 10;
}

} // namespace

// Textos and Lugares are parallel lists: index i in one belongs to index i in the other. Add lines
// only through this method so that they stay the same length.
void LineasAvisoMenu::AnotaLineaCocina(const QString &texto, const QString &lugar)
{
    // The limit counts lines, not notices. A changed dish takes between 10 and 20 lines, so a
    // notice can be cut in the middle when the buffer fills up.
    if (Textos.size() >= kMaximo)
        return;
    Textos << texto;
    Lugares << lugar;
}

bool LineasAvisoMenu::HayLineasParaImpresora(const QString &codigo) const
{
    // Asks LineasDe, so both always use the same matching rule.
    return !LineasDe(codigo).isEmpty();
}

QStringList LineasAvisoMenu::LineasDe(const QString &codigo) const
{
    QStringList out;
    const QString c = codigo.trimmed().toUpper();
    // An empty code would be found in every place and return all the lines, so it gets none.
    if (c.isEmpty())
        return out;
    for (qsizetype i = 0; i < Textos.size(); ++i)
        if (Lugares.at(i).toUpper().contains(c))
            out << Textos.at(i);
    return out;
}

bool MismaLineaMenu(const LineaTicket &a, const LineaTicket &b)
{
    // Qualifiers are compared position by position: 3, 5, 0, 0, 0 and 5, 3, 0, 0, 0 count as
    // different.
    return a.Grupo == b.Grupo && a.Codigo == b.Codigo && calificadoresAviso(a) == calificadoresAviso(b);
}

void AnotaAnulacionPlato(App &app, LineasAvisoMenu &lineas, const LineaTicket &plato)
{
    const QString &lugar = plato.Lugarpreparacion;
    // The blank line separates this notice from the one before it when several share a slip.
    lineas.AnotaLineaCocina(QString(), lugar);
    lineas.AnotaLineaCocina(QStringLiteral("Se ha ANULADO el siguiente articulo"), lugar);
    anotaPlatoAviso(app, lineas, plato, lugar);
}

void AnotaModificacionPlato(App &app, LineasAvisoMenu &lineas, const LineaTicket &antes, const LineaTicket &ahora)
{
    // Both halves go to the places of the dish before the change, because those kitchens hold the
    // order being corrected, even if the new dish is prepared elsewhere.
    const QString &lugar = antes.Lugarpreparacion;
    lineas.AnotaLineaCocina(QString(), lugar);
    lineas.AnotaLineaCocina(QStringLiteral("Se ha MODIFICADO el siguiente articulo"), lugar);
    lineas.AnotaLineaCocina(QString(), lugar);
    lineas.AnotaLineaCocina(QStringLiteral("Articulo original"), lugar);
    lineas.AnotaLineaCocina(DameDescripcionTipoPlato(app, antes.Grupo), lugar);
    anotaPlatoAviso(app, lineas, antes, lugar);
    lineas.AnotaLineaCocina(QString(), lugar);
    lineas.AnotaLineaCocina(QStringLiteral("Articulo modificado"), lugar);
    lineas.AnotaLineaCocina(DameDescripcionTipoPlato(app, ahora.Grupo), lugar);
    anotaPlatoAviso(app, lineas, ahora, lugar);
}

QList<LineaTicket> EmparejaPlatos(const QList<LineaTicket> &originales, const MatrizLineas &actuales)
{
    struct Actual {
        LineaTicket linea;
        bool tomado = false;
    };
    QList<Actual> ahora;
    for (int i = 1; i <= MatrizLineas::kLimite; ++i)
        for (int j = 1; j <= MatrizLineas::kLimite; ++j) {
            const LineaTicket l = actuales.entrada(i, j);
            // A row is filled from its first column, so the first empty article ends that row and
            // the search goes on with the next one.
            if (l.Codigo.isEmpty())
                break;
            ahora << Actual{l};
        }
    // Starts full of empty records. An original that finds no partner keeps one, and its empty
    // article is what marks the dish as gone.
    QList<LineaTicket> pares(originales.size());
    QList<bool> hallado(originales.size(), false);
    // By line number first: a dish keeps its stored line through a move.
    for (qsizetype k = 0; k < originales.size(); ++k) {
        // Without this check, an original that has no line number would match any record that also
        // lacks one, whatever its article.
        if (originales.at(k).Nlinea.isEmpty())
            continue;
        for (Actual &a : ahora)
            if (!a.tomado && a.linea.Nlinea == originales.at(k).Nlinea) {
                a.tomado = true;
                pares[k] = a.linea;
                hallado[k] = true;
                break;
            }
    }
    for (qsizetype k = 0; k < originales.size(); ++k) {
        if (hallado.at(k))
            continue;
        // Only records without a line number are candidates here. A numbered record that matched
        // no original stays unpaired, even when its article is the same.
        for (Actual &a : ahora)
            if (!a.tomado && a.linea.Nlinea.isEmpty() && a.linea.Codigo == originales.at(k).Codigo) {
                a.tomado = true;
                pares[k] = a.linea;
                break;
            }
    }
    return pares;
}

void CompruebaCambiosPlatos(App &app, const QList<LineaTicket> &originales, const MatrizLineas &actuales,
                            const QSet<QString> &avisados, LineasAvisoMenu &lineas)
{
    // All originals are paired, including those skipped below, so a dish already told still takes
    // its own record and does not leave it for another dish.
    const QList<LineaTicket> pares = EmparejaPlatos(originales, actuales);
    for (qsizetype k = 0; k < originales.size(); ++k) {
        const LineaTicket &antes = originales.at(k);
        // Dishes the kitchen never received, or that had no quantity, need no correction.
        if (!antes.Cocina || antes.Codigo.isEmpty() || antes.Cantidad <= 0)
            continue;
        if (!antes.Nlinea.isEmpty() && avisados.contains(antes.Nlinea))
            continue;
        const LineaTicket &ahora = pares.at(k);
        // The empty article has to be tested first: comparing a gone dish with its empty record
        // would report it as modified.
        if (ahora.Codigo.isEmpty() || ahora.Cantidad == 0)
            AnotaAnulacionPlato(app, lineas, antes);
        else if (!MismaLineaMenu(antes, ahora))
            AnotaModificacionPlato(app, lineas, antes, ahora);
    }
}

void DibujaAvisoMenu(App &app, SuperficiePagina &p, const QString &lugar, const QStringList &lineas)
{
    p.ponFuente(QStringLiteral("ARIAL"), 12, true);
    p.ponColor(Qt::black);
    p.escribe(kCmAviso, 0, TextoImprimible(lugar));
    double y = 0.5;
    p.ponFuente({}, 11, true);
    // The rule lies at 1 cm, above the first sender row at 1 cm or lower.
    p.linea(0, (y + 0.5) * kCmAviso, 5670, (y + 0.5) * kCmAviso);
    y = dibujaEnvioAviso(app, p, y, app.state<EstadoVenta>().CodigoOperadorActual, 12, 10);
    for (const QString &l : lineas) {
        p.escribe(0, y * kCmAviso, TextoImprimible(l));
        // Blank lines move down as well, which keeps the gaps between notices.
        y += 0.5;
    }
}

void DibujaAnulacionPlato(App &app, SuperficiePagina &p, const QString &lugar, const LineaTicket &plato)
{
    dibujaCabeceraAviso(p, lugar, QStringLiteral("Anulación del siguiente Producto"), tamanoCocinaAviso(app));
    // Passing the current size keeps it for the rows that follow, so the sender rows only switch
    // the bold off. With a table and no order number, the next row is 3: a course goes at 3, the
    // dish at 4 and its first qualifier at 4.5.
    double y = dibujaEnvioAviso(app, p, 0.5, app.state<EstadoVenta>().NombreOperadorActual, std::nullopt,
                                p.fuente().pointSizeF());
    if (hayCursoAviso(plato.Grupo)) {
        p.ponFuente({}, p.fuente().pointSizeF(), true);
        p.escribe(0.5 * kCmAviso, y * kCmAviso, TextoImprimible(DameDescripcionTipoPlato(app, plato.Grupo)));
        y += 1;
        p.ponFuente({}, p.fuente().pointSizeF(), false);
    }
    p.escribe(0, y * kCmAviso, QStringLiteral("1 ") + TextoImprimible(plato.Descripcion));
    for (const short c : calificadoresAviso(plato)) {
        if (c == 0)
            continue;
        // The row advances only for qualifiers in use, so empty ones leave no gaps.
        y += 0.5;
        p.escribe(kCmAviso, y * kCmAviso, QStringLiteral("- ") + TextoImprimible(DameDescripcionCalificador(app, c)));
    }
}

void DibujaModificacionPlato(App &app, SuperficiePagina &p, const QString &lugar, const LineaTicket &original,
                             const LineaTicket &modificado)
{
    dibujaCabeceraAviso(p, lugar, QStringLiteral("Modificación del siguiente Producto"), tamanoCocinaAviso(app));
    // Kept because the font is switched between bold and plain several times below, always at this
    // size.
    const double tamano = p.fuente().pointSizeF();
    // The sender rows have fixed positions here instead of coming from dibujaEnvioAviso, so there
    // is no order number and the table is always shown. The first dish block counts on its heading
    // being at row 3.
    p.escribe(0, 1 * kCmAviso, TextoImprimible(mesaYLugarAviso(app)));
    p.escribe(0, 1.5 * kCmAviso, TextoImprimible(app.state<EstadoVenta>().NombreOperadorActual));
    p.escribe(0, 2 * kCmAviso, horaFechaAviso(app));
    p.ponFuente({}, tamano, false);
    p.escribe(0, 2.5 * kCmAviso, QStringLiteral("Enviado desde ") + TextoImprimible(cajaActualAviso(app)));
    p.escribe(0, 3 * kCmAviso, QStringLiteral("Articulo modificado"));
    // Draws one dish below its heading and answers the last row used. Under heading 3 with a
    // course and two qualifiers, the course is at 3.5, the dish at 4.2 and the qualifiers at 4.7
    // and 5.2, so the answer is 5.2. Without a course the dish moves up to 3.5.
    const auto bloque = [&](const LineaTicket &l, double cabecera) {
        double v = cabecera + 0.5;
        if (hayCursoAviso(l.Grupo)) {
            p.ponFuente({}, tamano, true);
            p.escribe(0.5 * kCmAviso, (cabecera + 0.5) * kCmAviso, TextoImprimible(DameDescripcionTipoPlato(app, l.Grupo)));
            v = cabecera + 1.2;
        }
        p.ponFuente({}, tamano, false);
        p.escribe(0, v * kCmAviso, TextoImprimible(lineaPlatoAviso(l)));
        for (const short c : calificadoresAviso(l)) {
            if (c == 0)
                continue;
            v += 0.5;
            p.escribe(kCmAviso, v * kCmAviso, QStringLiteral("- ") + TextoImprimible(DameDescripcionCalificador(app, c)));
        }
        return v;
    };
    double v = bloque(modificado, 3);
    // Depends on the length of the first block: after an answer of 5.2 this heading goes at 5.7.
    const double cabeceraOriginal = v + 0.5;
    p.ponFuente({}, tamano, true);
    p.escribe(0, cabeceraOriginal * kCmAviso, QStringLiteral("Articulo Original"));
    v = bloque(original, cabeceraOriginal);
    // The closing mark goes half a centimetre lower per footer row, so 4 rows put it 2 cm below
    // the last text.
    v += 0.5 * lineasPieAviso(app);
    p.escribe(kCmAviso, v * kCmAviso, QStringLiteral("- "));
}

bool AvisaCambiosMenu(App &app, const QList<LineaTicket> &originales, const MatrizLineas &actuales,
                      const QList<CambioPlatoEnviado> &cambios)
{
    // A copy, so both loops run over the same entries even if the state's list changes while
    // printing.
    const QList<ImpresoraRemota> lista = app.state<EstadoDespachoCocina>().ListaImpresorasRemotas;
    bool todos = true;
    bool enviado = false;
    QSet<QString> avisados;
    for (const CambioPlatoEnviado &c : cambios) {
        // Recorded before printing and whatever the result, so a slip that fails is not repeated
        // by the second pass.
        if (!c.Original.Nlinea.isEmpty())
            avisados << c.Original.Nlinea;
        // A new buffer for each change, so a slip holds that change alone. Its lines are passed on
        // unfiltered because sirveAviso has already matched the printer.
        LineasAvisoMenu texto;
        if (c.Anulado)
            AnotaAnulacionPlato(app, texto, c.Original);
        else
            AnotaModificacionPlato(app, texto, c.Original, c.Modificado);
        for (const ImpresoraRemota &e : lista) {
            if (!sirveAviso(e, c.Original.Lugarpreparacion))
                continue;
            const QString lugar = e.Codigo.toUpper();
            const std::optional<bool> ok = imprimeEnEntradaAviso(app, e, lugar, texto.Textos, [&](SuperficiePagina &p) {
                if (c.Anulado)
                    DibujaAnulacionPlato(app, p, lugar, c.Original);
                else
                    DibujaModificacionPlato(app, p, lugar, c.Original, c.Modificado);
            });
            enviado |= ok.has_value();
            todos &= ok.value_or(true);
        }
    }
    // This buffer is shared by all remaining changes; LineasDe then picks each printer's part, so
    // its dishes come together on one slip.
    LineasAvisoMenu buffer;
    CompruebaCambiosPlatos(app, originales, actuales, avisados, buffer);
    for (const ImpresoraRemota &e : lista) {
        const QStringList lineas = buffer.LineasDe(e.Codigo);
        if (lineas.isEmpty())
            continue;
        const QString lugar = e.Codigo.toUpper();
        const std::optional<bool> ok = imprimeEnEntradaAviso(
            app, e, lugar, lineas, [&](SuperficiePagina &p) { DibujaAvisoMenu(app, p, lugar, lineas); });
        enviado |= ok.has_value();
        todos &= ok.value_or(true);
    }
    // No printer had a route or no change concerned one, so there is nothing to announce and the
    // result is not a failure.
    if (!enviado)
        return true;
    if (todos) {
        AvisoTemporal(app, kModificacionImpresa);
    } else {
        EscribeLog(app, kModificacionNoImpresa);
        Aviso(app, kModificacionNoImpresa);
    }
    return todos;
}

} // namespace tpv
