/*
 * Composes the text listings of a till's open period: its cash movements, and its sales by family
 * in three layouts. The sales listings share one path: `familias` has `lineasPeriodo` read the
 * period once into lists keyed by family code, picks each family's lines from there with
 * `lineasFamilia`, and writes them as one sum or grouped by article. The public functions choose
 * widths and switches through `FormaListado` and add titles and the grand total. The movements
 * listing queries the database itself, once for entries and once for exits. Amounts are added as
 * `Centimos`, and the database is only read.
 */
#include "closing/listados_cierre.h"
#include "core/sistema.h"

#include "core/familias_filtro.h"

#include "core/base_principal.h"
#include "backoffice/listados.h"
#include "core/app.h"
#include "core/data_environment.h"
#include "core/descripcion_caja.h"
#include "core/formato.h"
#include "core/totales_documento.h"
#include "platform/filas_consulta.h"
#include "platform/recordset.h"
#include "platform/statement_registry.h"
#include "platform/vb_format.h"
#include "state/parametros_documentos.h"
#include "state/parametros_moneda.h"

#include <QHash>
#include <QLocale>

#include <algorithm>
#include <optional>

namespace tpv {

namespace {

// One sold line of the period. `familias` also uses it as the running group of an article, with
// `Cantidad` and `Importe` as the sums so far.
struct LineaVendida {
    double Cantidad = 0;
    QString Descripcion;
    QString CodigoArticulo;
    Centimos Importe = 0;  // with its VAT when the document carries VAT, rounded once
};

// The open period's lines of one till or of every till ("T") by family
// code (letter case aside), each family's in description order: the period
// read once for the whole listing, each row taken in place into its line as
// the statement steps (a month holds hundreds of thousands of lines).
QHash<QString, QList<LineaVendida>> lineasPeriodo(App &app, const QString &caja)
{
    // "T" picks the statement without a till condition, and the same flag leaves the bound values
    // empty below. The two choices must stay in step, since only the other statement has a
    // placeholder.
    const bool todas = caja == QLatin1String("T");
    const QString &sql =
        todas ? TPV_SQL("SELECT LineasVentasSinZeta.Cantidad, LineasVentasSinZeta.Descripcion, "
                        "LineasVentasSinZeta.IvaArticulo, LineasVentasSinZeta.Numerico, "
                        "LineasVentasSinZeta.CodigoArticulo, LineasVentasSinZeta.CodigoFamilia, VentasSinZeta.IVA "
                        "FROM LineasVentasSinZeta, VentasSinZeta "
                        "WHERE LineasVentasSinZeta.Documento = VentasSinZeta.Documento "
                        "ORDER BY LineasVentasSinZeta.CodigoFamilia, LineasVentasSinZeta.Descripcion")
              : TPV_SQL("SELECT LineasVentasSinZeta.Cantidad, LineasVentasSinZeta.Descripcion, "
                        "LineasVentasSinZeta.IvaArticulo, LineasVentasSinZeta.Numerico, "
                        "LineasVentasSinZeta.CodigoArticulo, LineasVentasSinZeta.CodigoFamilia, VentasSinZeta.IVA "
                        "FROM LineasVentasSinZeta, VentasSinZeta "
                        "WHERE LineasVentasSinZeta.Documento = VentasSinZeta.Documento AND LineasVentasSinZeta.Caja = ? "
                        "ORDER BY LineasVentasSinZeta.CodigoFamilia, LineasVentasSinZeta.Descripcion");
    // Column positions, looked up by name on the first row so that the rest are read by index.
    // Both statements must therefore return all of these names.
    struct Columnas {
        int cantidad, descripcion, ivaArticulo, numerico, codigoArticulo, codigoFamilia, iva;
    };
    // Stays empty when the period has no rows; the callback then never runs and the result is an
    // empty hash.
    std::optional<Columnas> c;
    QHash<QString, QList<LineaVendida>> porFamilia;
    // The rows come family by family: the list of the family being read is
    // looked up again only when the code changes.
    QString familia;
    // Points into a value of `porFamilia`. An insertion into the hash could move that value, but
    // the only insertion is the one that sets this pointer again, so it is valid whenever a line
    // is appended.
    QList<LineaVendida> *lista = nullptr;
    db::forEachTypedRow(SesionPrincipal(app), sql, todas ? QVariantList{} : QVariantList{caja},
                        [&](const QStringList &nombres, const db::RowReader &fila) {
        if (!c) {
            const db::ColumnsByName columna(nombres);
            c = Columnas{columna(QStringLiteral("Cantidad")),       columna(QStringLiteral("Descripcion")),
                         columna(QStringLiteral("IvaArticulo")),    columna(QStringLiteral("Numerico")),
                         columna(QStringLiteral("CodigoArticulo")), columna(QStringLiteral("CodigoFamilia")),
                         columna(QStringLiteral("IVA"))};
        }
        const QString codigo = fila.text(c->codigoFamilia);
        // The comparison minds letter case while the key does not, so rows under "ab" and "AB" end
        // in the same list, one run after the other. Such a list may not be in description order
        // as a whole, which `lineasFamilia` checks for.
        if (!lista || codigo != familia) {
            familia = codigo;
            lista = &porFamilia[codigo.toLower()];
        }
        LineaVendida &l = lista->emplace_back();
        l.Cantidad = fila.number(c->cantidad);
        l.Descripcion = fila.text(c->descripcion);
        l.CodigoArticulo = fila.text(c->codigoArticulo);
        // The stored amount, with the line's own VAT added where the sale's
        // prices exclude it.
        const Centimos numerico = ACentimos(fila.number(c->numerico));
        // The sale's `IVA` only decides whether VAT is added; the rate is the line's own. A stored
        // 10.00 with `IvaArticulo` 21 becomes 10.00 + 2.10 = 12.10, and stays 10.00 when the
        // sale's `IVA` is 0.
        l.Importe = fila.number(c->iva) > 0
                        ? numerico + ACentimos(DeCentimos(numerico) * fila.number(c->ivaArticulo) / 100)
                        : numerico;
    });
    return porFamilia;
}

// Joins the lines of several family codes into one list in description order. The order matters
// because `familias` only merges neighbouring lines into an article. A code that sold nothing adds
// no lines, and a code given twice would add its lines twice.
QList<LineaVendida> lineasFamilia(const QHash<QString, QList<LineaVendida>> &periodo, const QStringList &codigos)
{
    QList<LineaVendida> lineas;
    for (const QString &codigo : codigos)
        lineas << periodo.value(codigo.toLower());
    // Compares by character code, with letter case counting, which need not be the database's
    // collation. Where the two differ, the check below fails and the list is sorted here; the
    // stable sort keeps lines of equal description in the order they were joined.
    const auto antes = [](const LineaVendida &a, const LineaVendida &b) { return a.Descripcion < b.Descripcion; };
    // The lines of one code come from the engine already in this order,
    // most often: they are then kept as read, shared with the period's.
    if (!std::is_sorted(lineas.cbegin(), lineas.cend(), antes))
        std::stable_sort(lineas.begin(), lineas.end(), antes);
    return lineas;
}

// A quantity as plain number text: ".5" for a half, no grouping.
QString cantidadListado(double c)
{
    // Fifteen significant digits hide the residue of adding fractions: 0.1 + 0.2 gives "0.3", and
    // then ".3". A negative half goes from "-0.5" to "-.5", keeping its sign.
    QString t = QString::number(c, 'g', 15);
    if (t.startsWith(QLatin1String("0.")))
        t.remove(0, 1);
    else if (t.startsWith(QLatin1String("-0.")))
        t.remove(1, 1);
    return t;
}

// The family codes the sales listing's family condition selects
// (DameFiltroSqlFamilias): a family stands for its sub-families, level by
// level. The period's lines are read once and taken by these codes.
QStringList codigosFiltroFamilia(App &app, const QString &familia)
{
    // The filter call works on a copy because it takes the text by reference. What it leaves in
    // `lista` is not used; the values it hands back for binding are the codes wanted here.
    QString lista = familia;
    QVariantList valores;
    DameFiltroSqlFamilias(app, lista, true, valores);
    QStringList codigos;
    for (const QVariant &v : valores)
        codigos << v.toString();
    return codigos;
}

// Widths and switches of one sales listing. Callers fill it by position, so moving a field changes
// what their braces mean. An article line takes 4 for the quantity, a space, `Descripcion`, a
// space and 7 for the amount: 27 gives 40 columns, 34 gives 47.
struct FormaListado {
    int Descripcion;   // article description width
    int Cabecera;      // family heading width
    int Resumen;       // family summary label width
    bool Totales;      // family total lines
    bool Ciega;
    bool Subfamilias = true;  // a family stands for its sub-families
};

// The family lines; the grand total of the amounts goes to `total`.
QStringList familias(App &app, const QString &caja, const FormaListado &f, Centimos &total)
{
    QStringList l;
    total = 0;
    // The dash and its blanks take 7 of the `n` places and the text is cut to fit, so a width of
    // 28 leaves 21 characters of the family's name.
    const auto etiqueta = [](const QString &d, int n) { return AlineaIzquierda((QStringLiteral("     - ") + d).left(n), n); };
    const auto importe = [](Centimos x) { return AlineaDerecha(FormateaCentimos(x), 7); };
    db::Recordset fams = BasePrincipal(app).execute(TPV_SQL(
        "SELECT DesgloseZeta, MostrarEnZeta, Codigo, Descripcion FROM MaestroFamilia WHERE MostrarEnZeta <> 0 "
        "ORDER BY Descripcion"));
    // Read before the loop, so that the families share one pass over the sales instead of querying
    // one by one.
    const QHash<QString, QList<LineaVendida>> periodo = lineasPeriodo(app, caja);
    for (fams.moveFirst(); !fams.eof(); fams.moveNext()) {
        const QString descripcion = fams.text(QStringLiteral("Descripcion"));
        const QString codigo = fams.text(QStringLiteral("Codigo"));
        const QList<LineaVendida> lineas = lineasFamilia(periodo, f.Subfamilias ? codigosFiltroFamilia(app, codigo) : QStringList{codigo});
        // A family without lines gets no heading. Past this point the list has at least one
        // element, which `lineas.first()` and the closing of the last group rely on.
        if (lineas.isEmpty())
            continue;
        // Without a breakdown the family is a single line. A blind listing leaves the amount out
        // of the text, yet the sum still goes to `total`.
        if (!fams.yes(QStringLiteral("DesgloseZeta"))) {
            Centimos suma = 0;
            for (const LineaVendida &v : lineas)
                suma += v.Importe;
            l << (f.Ciega ? etiqueta(descripcion, f.Resumen) : etiqueta(descripcion, f.Resumen) + importe(suma));
            total += suma;
            continue;
        }
        l << etiqueta(descripcion, f.Cabecera);
        double cantidadFamilia = 0;
        Centimos importeFamilia = 0;
        // The group takes its description and article from the first line but starts at zero,
        // because the loop adds that line's figures like any other's.
        LineaVendida grupo = lineas.first();
        grupo.Cantidad = 0;
        grupo.Importe = 0;
        // Writes the group as one line and passes its sums on to the family. It neither resets
        // `grupo` nor starts the next one; the loop does that.
        const auto cierraGrupo = [&] {
            QString linea = AlineaDerecha(cantidadListado(grupo.Cantidad), 4) + u' '
                            + AlineaIzquierda(grupo.Descripcion.left(f.Descripcion), f.Descripcion);
            if (!f.Ciega)
                linea += u' ' + importe(grupo.Importe);
            l << linea;
            cantidadFamilia += grupo.Cantidad;
            importeFamilia += grupo.Importe;
        };
        bool primero = true;
        for (const LineaVendida &v : lineas) {
            // A change of description or article ends the group. Lines of 1 Cafe at 1.20, 2 Cafe
            // at 2.40 and 1 Te at 1.10 give "3 Cafe 3.60" and "1 Te 1.10", with 4 and 4.70 for the
            // family.
            if (!primero && (v.Descripcion != grupo.Descripcion || v.CodigoArticulo != grupo.CodigoArticulo)) {
                cierraGrupo();
                // The new group starts with this line's quantity and amount already in it, so the
                // `continue` keeps them from being added a second time.
                grupo = v;
                continue;
            }
            primero = false;
            grupo.Cantidad += v.Cantidad;
            grupo.Importe += v.Importe;
        }
        // The loop closes a group only on meeting the next one, so the last is still open here.
        cierraGrupo();
        // The total line and the share of the grand total both depend on a net quantity above
        // zero; the article lines are already written by then. A blind listing with totals puts an
        // empty line where the total would go.
        if (cantidadFamilia > 0) {
            if (f.Totales)
                l << (f.Ciega ? QString()
                              : AlineaDerecha(cantidadListado(cantidadFamilia), 4) + u' ' + QString(f.Descripcion, u' ')
                                    + u' ' + importe(importeFamilia));
            total += importeFamilia;
        }
    }
    return l;
}

} // namespace

// Entries come first, then exits, each as a block that is left out when it has no movements. An
// `ancho` of 0 chooses the plain text form, and any other value the receipt columns.
QStringList ListadoMovimientosCaja(App &app, const QString &caja, int ancho)
{
    const int margen = MargenTicketEntero(app.state<ParametrosDocumentos>().MargenTicket);
    const bool plano = ancho == 0;
    const QString moneda = app.state<ParametrosMoneda>().SimboloMoneda;
    // Cells, alignments and sizes each hold one entry per cell, separated by "#": "1#1#2" and
    // "0#0#0" go with date, hour and amount. A negative margin counts as none.
    const auto linea = [&](const QString &celdas, const char *alineaciones, const char *tamanos) {
        return ComponeLineaColumnas(celdas, QLatin1String(alineaciones), ancho, QLatin1String(tamanos), qMax(0, margen));
    };
    QStringList l{plano ? QStringLiteral("Listado movimientos de Caja ")
                        : linea(QStringLiteral("Listado movimientos de Caja"), "1", "1"),
                  QString()};
    // Writes one block and tells whether it had movements. The caller must leave a spare empty
    // line at the end of `l`, because the heading replaces it; with no rows the list is left
    // untouched.
    const auto bloque = [&](bool entradas) {
        // `Z = 0` limits both statements to movements not yet in a closing. A movement whose
        // `ENTRADA` is null counts as an exit, so each movement falls into one of the two blocks.
        db::Recordset rs = BasePrincipal(app).execute(
            entradas ? TPV_SQL("SELECT MovCaja.Fecha, MovCaja.Hora, MovCaja.Importe, MovCaja.Responsable, "
                               "TiposMovCaja.Descripcion FROM TiposMovCaja, MovCaja WHERE TiposMovCaja.Codigo = MovCaja.TMOVIMI "
                               "AND MovCaja.Z = 0 AND MovCaja.NCaja = ? AND MovCaja.ENTRADA <> 0 "
                               "ORDER BY MovCaja.Fecha, MovCaja.Hora")
                     : TPV_SQL("SELECT MovCaja.Fecha, MovCaja.Hora, MovCaja.Importe, MovCaja.Responsable, "
                               "TiposMovCaja.Descripcion FROM TiposMovCaja, MovCaja WHERE TiposMovCaja.Codigo = MovCaja.TMOVIMI "
                               "AND MovCaja.Z = 0 AND MovCaja.NCaja = ? AND (MovCaja.ENTRADA = 0 OR MovCaja.ENTRADA IS NULL) "
                               "ORDER BY MovCaja.Fecha, MovCaja.Hora"),
            {caja});
        if (rs.isEmpty())
            return false;
        const QString titulo = entradas ? QStringLiteral("Entradas") : QStringLiteral("Salidas");
        if (plano) {
            l.last() = entradas ? QStringLiteral(" Entradas ") : QStringLiteral(" SALIDAS ");
            l << QStringLiteral("---------");
        } else {
            l.last() = linea(titulo, "1", "1");
            l << linea(QString(titulo.size(), u'-'), "1", "0");
        }
        // The plain form aligns the exits' date and hour one place narrower
        // and writes their amount as it is, without the currency.
        const int anchoFecha = entradas ? 10 : 9;
        Centimos total = 0;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            // Converted before adding, so the total is the sum of the amounts as printed.
            const Centimos importe = ACentimos(rs.number(QStringLiteral("Importe")));
            const QString descripcion = DameTextoAntesAlmohadilla(rs.text(QStringLiteral("Descripcion")));
            l << (plano ? descripcion : linea(descripcion, "0", "0"));
            const QVariant hora = rs.value(QStringLiteral("Hora"));
            const QString fecha = rs.value(QStringLiteral("Fecha")).toDate().toString(QStringLiteral("dd/MM/yyyy"));
            // The hour may arrive as a time value or as something else, depending on the column;
            // anything but a time is printed as the text it converts to.
            const QString horaTexto =
                hora.userType() == QMetaType::QTime ? hora.toTime().toString(QStringLiteral("HH:mm:ss")) : hora.toString();
            if (plano)
                l << u' ' + AlineaDerecha(fecha, anchoFecha) + u' ' + AlineaDerecha(horaTexto, anchoFecha) + u' '
                         + (entradas ? AlineaDerecha(FormateaCentimos(importe), 9) + moneda : FormateaCentimos(importe));
            else
                l << linea(fecha + u'#' + horaTexto + u'#' + FormateaCentimos(importe), "1#1#2", "0#0#0");
            // The observation after the operator's name ("Sin Observaciones"
            // prints nothing), or a closing's own text whole.
            const QString responsable = rs.text(QStringLiteral("Responsable"));
            // Takes only the piece between the first and second hyphen: "1-Cambio-Banco" gives
            // "Cambio". Without a hyphen the whole text is the note, and the test for
            // "OBSERVACIONES" does not apply to it.
            const QString nota = responsable.contains(u'-') ? responsable.section(u'-', 1, 1) : responsable;
            if (!responsable.contains(u'-') || !nota.contains(QStringLiteral("OBSERVACIONES"), Qt::CaseInsensitive))
                l << (plano ? u' ' + nota : linea(nota, "0", "0"));
            total += importe;
        }
        l << QString();
        // The plain form puts the currency after both totals, the columns only after that of the
        // entries.
        if (plano)
            l << (entradas ? QStringLiteral(" Total Entradas ") : QStringLiteral(" Total Salidas "))
                     + AlineaDerecha(FormateaCentimos(total), 9) + moneda;
        else
            l << linea(QStringLiteral("Total ") + FormateaCentimos(total) + (entradas ? moneda : QString()), "2", "1");
        return true;
    };
    bloque(true);
    l << QString();  // the exits heading takes this line
    // Takes back the spare line when there are no exits. With no movements at all, the title and
    // one empty line remain.
    if (!bloque(false))
        l.removeLast();
    return l;
}

QStringList ListadoVentasFamilias(App &app, const QString &caja, bool ciega)
{
    // The moment in the general date form: the date alone at midnight.
    const QString ahora =
        fmt::formatDateTime(QDateTime(app.clock().today(), app.clock().time()), QStringLiteral("General Date"));
    // The last, empty string separates the title from the families.
    QStringList l{QStringLiteral("Listado Ventas por familias "),
                  caja == QLatin1String("T") ? QStringLiteral("todas las cajas ") + ahora
                                             : QStringLiteral("caja ") + DameDescripcionCaja(app, caja) + u' ' + ahora,
                  QString()};
    Centimos total = 0;
    // `familias` sets `total` while building its lines, so the total line has to be composed in a
    // later statement.
    l << familias(app, caja, {28, 30, 28, true, ciega}, total);
    l << QString();
    // A blind listing keeps an empty line in the total's place.
    l << (ciega ? QString() : QStringLiteral(" Total   ") + AlineaDerecha(FormateaCentimos(total), 7));
    return l;
}

QStringList ListadoVentasFamiliasSeleccionadas(App &app, const QString &caja)
{
    // A fixed Spanish locale, so the names of day and month do not follow the system's language.
    const QLocale es(QLocale::Spanish, QLocale::Spain);
    const QString cuando = es.toString(app.clock().today(), QStringLiteral("dddd, d MMMM yyyy")) + QStringLiteral(" a las ")
                           + app.clock().time().toString(QStringLiteral("HH:mm"));
    const bool todas = caja == QLatin1String("T");
    QStringList l{todas ? QStringLiteral("Listado Ventas sin cierre de las familias seleccionadas")
                        : QStringLiteral("Listado Ventas sin cierre de las familias seleccionadas "),
                  todas ? QStringLiteral("y de todas las cajas ") + cuando
                        : QStringLiteral("y de la caja ") + DameDescripcionCaja(app, caja) + u' ' + cuando,
                  QString()};
    Centimos total = 0;
    // The last `false` turns sub-families off: each family lists only the lines recorded under its
    // own code. The width of 27 makes the 40 columns.
    l << familias(app, caja, {27, 30, 27, true, false, false}, total);
    l << QString() << QStringLiteral(" Total   ") + AlineaDerecha(FormateaCentimos(total), 7);
    return l;
}

QStringList VentasFamiliasZeta(App &app, const QString &caja)
{
    // `familias` needs somewhere to leave the grand total, but this block does not print it. Label
    // width 40 plus 7 for the amount matches the 47 columns of the article lines.
    Centimos total = 0;
    return familias(app, caja, {34, 40, 40, false, false, false}, total);
}

} // namespace tpv
