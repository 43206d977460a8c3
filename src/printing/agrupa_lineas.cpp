/*
 * Folds equal lines into one before printing and totals the lines of each print group. Both
 * ordenarparaimprimir1, for the shared LineasImprimir, and AgrupaLineasDocumento, for a Documento,
 * check the settings and lines first, then hand agrupa their own rules for equality and summing.
 * One line that forbids grouping leaves the whole set as it is. GruposImpresionDocumento leaves
 * the document alone and adds up quantities and amounts by family.
 */
#include "printing/agrupa_lineas.h"
#include "printing/ticket_estrecho.h"

#include "core/app.h"
#include "core/familias_filtro.h"
#include "core/sistema.h"
#include "state/ajustes_impresion.h"
#include "state/grupos_impresion.h"
#include "state/lineas_impresion.h"
#include "state/parametros_documentos.h"
#include "state/parametros_pantalla_ventas.h"

#include <functional>

namespace tpv {

namespace {

// Lines of these two types do not gather later ones, but an earlier line of another type can still
// take them, since only the gathering line is tested.
bool TomaLineasPosteriores(const QString &tipo) { return tipo != u"W" && tipo != u"F"; }

// The grouping over any list of lines: `clave` tells whether two lines
// are equal, `suma` folds the second into the first.
template<class Linea>
QList<Linea> agrupa(const QList<Linea> &lineas, const std::function<bool(const Linea &, const Linea &)> &iguales,
                    const std::function<const QString &(const Linea &)> &tipo,
                    const std::function<void(Linea &, const Linea &)> &suma)
{
    QList<Linea> out;
    // Marks lines already folded into an earlier one. For A, B, A the result is A, B: the third
    // line joins the first, and the order of first appearance is kept.
    QList<bool> tomada(lineas.size(), false);
    for (qsizetype i = 0; i < lineas.size(); ++i) {
        if (tomada.at(i))
            continue;
        // Sums go into this copy while comparisons keep using the original line, so a field that
        // suma overwrites cannot change which later lines match.
        Linea n = lineas.at(i);
        if (TomaLineasPosteriores(tipo(n)))
            for (qsizetype j = i + 1; j < lineas.size(); ++j)
                if (!tomada.at(j) && iguales(lineas.at(i), lineas.at(j))) {
                    tomada[j] = true;
                    suma(n, lineas.at(j));
                }
        out << n;
    }
    return out;
}

} // namespace

void ordenarparaimprimir1(App &app)
{
    if (!app.state<AjustesImpresion>().ImprimirAgrupar)
        return;
    auto &estado = app.state<EstadoLineasImpresion>();
    auto &lineas = estado.LineasImprimir;
    // Several steps of one print pass over the same set: it is grouped once.
    if (lineas.size() > 1 && lineas == estado.LineasAgrupadas)
        return;
    const bool tienda = app.state<ParametrosPantallaVentas>().EsTienda;
    // These checks come before any change, so a set that may not be grouped also keeps its
    // descriptions as they were.
    for (qsizetype i = 1; i < lineas.size(); ++i) {
        const LineaTicket &l = lineas.at(i);
        if (l.Codigo == u"0098" || (tienda && !l.Observaciones.isEmpty()))
            return;
    }
    if (app.state<AjustesImpresion>().ImprimeEntradas)
        for (qsizetype i = 1; i < lineas.size(); ++i)
            if (lineas.at(i).TipoArticulo == u"G")
                return;
    const bool porOperador = app.state<ParametrosDocumentos>().TickVerOpera;
    // A folded line stays the first line whole: the article code and the
    // remarks its lines share print as on a copy that is not grouped.
    QList<LineaTicket> cuerpo = lineas.mid(1);
    // This must precede the grouping, which compares the resulting descriptions.
    for (LineaTicket &l : cuerpo)
        l.Descripcion = DameTextoTrasLlave(l.Descripcion);
    cuerpo = agrupa<LineaTicket>(
        cuerpo,
        [porOperador](const LineaTicket &a, const LineaTicket &b) {
            return a.Codigo == b.Codigo && a.Descripcion == b.Descripcion && a.Punitario == b.Punitario
                   && a.Observaciones == b.Observaciones && (!porOperador || a.Operador == b.Operador);
        },
        [](const LineaTicket &l) -> const QString & { return l.TipoArticulo; },
        [](LineaTicket &n, const LineaTicket &o) {
            // Quantities 1 and 2 at 1.50 become 3 with an amount of 4.50. The unit price is part
            // of the equality test, so it needs no update.
            n.Cantidad += o.Cantidad;
            n.Precio += o.Precio;
            n.RecargoImporte += o.RecargoImporte;
            n.Puntos += o.Puntos;
            n.Descripcion = o.Descripcion;
            // Type, VAT and touch description are not compared, so they may differ between folded
            // lines; the last line folded in decides them.
            n.TipoArticulo = o.TipoArticulo;
            n.IvaArticulo = o.IvaArticulo;
            n.DescripcionTactil = o.DescripcionTactil;
        });
    // Puts an empty entry back at index 0, which the loops over this list skip. An empty list ends
    // up with just that entry.
    lineas = QList<LineaTicket>{LineaTicket{}} + cuerpo;
    // The result is kept for the comparison at the top; without it, a repeated call would process
    // descriptions that are already cut.
    estado.LineasAgrupadas = lineas;
}

void AgrupaLineasDocumento(App &app, Documento &d)
{
    if (!app.state<AjustesImpresion>().ImprimirAgrupar || d.lineasAgrupadas)
        return;
    const bool tienda = app.state<ParametrosPantallaVentas>().EsTienda;
    const bool entradas = app.state<AjustesImpresion>().ImprimeEntradas;
    // The same conditions as in ordenarparaimprimir1, but from the first element, as a document's
    // list has no empty entry in front.
    for (const LineaDocumento &l : d.lineas)
        if (l.codigo == u"0098" || (tienda && !l.observaciones.isEmpty()) || (entradas && l.tipoArticulo == u"G"))
            return;
    const bool porOperador = app.state<ParametrosDocumentos>().TickVerOpera;
    for (LineaDocumento &l : d.lineas)
        l.descripcion = DameTextoTrasLlave(l.descripcion);
    d.lineas = agrupa<LineaDocumento>(
        d.lineas,
        [porOperador](const LineaDocumento &a, const LineaDocumento &b) {
            return a.codigo == b.codigo && a.descripcion == b.descripcion && a.PrecioUnidad() == b.PrecioUnidad()
                   && a.observaciones == b.observaciones && (!porOperador || a.operador == b.operador);
        },
        [](const LineaDocumento &l) -> const QString & { return l.tipoArticulo; },
        [](LineaDocumento &n, const LineaDocumento &o) {
            // Only these three fields are added up; the rest, the type included, stay those of the
            // first line.
            n.cantidad += o.cantidad;
            n.importe += o.importe;
            n.recargo += o.recargo;
        });
}

QList<GrupoImpresionDocumento> GruposImpresionDocumento(App &app, const Documento &d)
{
    const auto &hechos = app.state<EstadoGruposImpresion>().GruposImpresion;
    QList<GrupoImpresionDocumento> grupos;
    // Group g lands at position g - 1, as index 0 of GruposImpresion is not used. A list of three
    // entries gives two groups.
    for (qsizetype g = 1; g <= 5 && g < hechos.size(); ++g)
        grupos << GrupoImpresionDocumento{hechos.at(g)};
    if (grupos.isEmpty())
        return grupos;
    // The groups add up the lines as they print.
    for (const LineaDocumento &l : LineasAntesDescuento(d)) {
        const int g = GrupoImpresionFamilia(app, l.familia);
        // A family whose group number is outside the list adds to no total: with two groups,
        // number 3 is skipped.
        if (g < 1 || g > grupos.size())
            continue;
        grupos[g - 1].cantidad += l.cantidad;
        grupos[g - 1].importe += l.importe;
    }
    return grupos;
}

} // namespace tpv
