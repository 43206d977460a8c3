/*
 * Gathers budget lines and the lines of documents paid "PED" into one list, folds the equal ones
 * and lays the result out as text entries for the print preview. The folding sits between the
 * reading and the layout, so both sources add up in the same product entry. Both the raw and the
 * folded list carry an empty element at index 0, and the loops over them start past it. The dates
 * narrow only the budgets and fill the heading; the query for the orders does not use them.
 */
#include "printing/listado_preparacion.h"

#include "backoffice/presupuestos.h"
#include "state/linea_ticket.h"

#include "core/app.h"
#include "core/base_principal.h"
#include "core/formato.h"
#include "core/numero_coma.h"
#include "platform/recordset.h"
#include "platform/vb_format.h"
#include "platform/statement_registry.h"
#include "printing/frm_imprimir.h"
#include "state/peticion_imprimir.h"

namespace tpv {

namespace {

// The fields of a line the folding keeps.
LineaTicket camposPreparacion(const LineaTicket &l)
{
    // Copied field by field, so whatever is not named here stays at its default. A new field of
    // LineaTicket is lost in the folding until it is added to this list.
    LineaTicket r;
    r.Grupo = l.Grupo;
    r.Nlinea = l.Nlinea;
    r.Lugarpreparacion = l.Lugarpreparacion;
    r.CodigoFamilia = l.CodigoFamilia;
    r.Codigo = l.Codigo;
    r.Descripcion = l.Descripcion;
    r.Cantidad = l.Cantidad;
    r.Punitario = l.Punitario;
    r.Precio = l.Precio;
    CopiaCalificadores(r, l);
    r.TipoArticulo = l.TipoArticulo;
    r.IvaArticulo = l.IvaArticulo;
    r.Cocina = l.Cocina;
    return r;
}

} // namespace

QList<LineaTicket> AgrupaLineasPreparacion(const QList<LineaTicket> &lineas)
{
    QList<LineaTicket> r{LineaTicket{}};
    QList<bool> tomada(lineas.size(), false);
    for (qsizetype j = 1; j < lineas.size(); ++j) {
        if (tomada[j])
            continue;
        // Later lines are compared with this first line and not with k, because k takes over the
        // fields of each line that joins.
        const LineaTicket &base = lineas[j];
        LineaTicket k = camposPreparacion(base);
        if (k.Grupo.isEmpty())
            k.Grupo = QStringLiteral("0");
        const QString &tipo = base.TipoArticulo;
        if (tipo != u"M" && tipo != u"P" && tipo != u"F" && tipo != u"W") {
            for (qsizetype l = j + 1; l < lineas.size(); ++l) {
                const LineaTicket &o = lineas[l];
                if (tomada[l] || !MismaLineaCocina(o, base))
                    continue;
                tomada[l] = true;
                // The sums and the joined numbers are worked out before k is overwritten with the
                // fields of o. Lines "3" and "7" with quantities 2 and 1 give quantity 3 and
                // number "3#7"; a "0" put in for an empty Grupo is replaced by the Grupo of o as
                // well.
                const double cantidad = k.Cantidad + o.Cantidad;
                const double precio = k.Precio + o.Precio;
                const QString numeros = k.Nlinea.isEmpty() ? o.Nlinea : k.Nlinea + u'#' + o.Nlinea;
                k = camposPreparacion(o);
                k.Cantidad = cantidad;
                k.Precio = precio;
                k.Nlinea = numeros;
            }
        }
        r.append(k);
    }
    return r;
}

QStringList ListadoPreparacion(App &app, const QDate &desde, const QDate &hasta, const QDateTime &ahora,
                               bool conPresupuestos)
{
    QList<LineaTicket> lineas{LineaTicket{}};
    if (conPresupuestos) {
        for (const Presupuesto &p : PresupuestosDelDia(app, desde, hasta))
            for (const LineaPresupuesto &b : p.lineas) {
                LineaTicket t;
                // A remark of "-" counts as none. Any other becomes part of the description, which
                // the folding compares, so the same product with two different remarks keeps two
                // entries.
                t.Descripcion = b.Observacion.isEmpty() || b.Observacion == u"-"
                                    ? b.Producto
                                    : b.Producto + QStringLiteral(" [") + b.Observacion + u']';
                t.Cantidad = b.cantidad;
                t.Punitario = DeCentimos(b.Punitario);
                t.Codigo = b.Codigo;
                t.IvaArticulo = b.IvaProducto;
                t.TipoArticulo = b.TipoArticulo;
                // The size before the append is the index the line is about to take, 1 for the
                // first; the orders below go on with the same numbering.
                t.Nlinea = QString::number(lineas.size());
                lineas.append(t);
            }
    }
    db::Recordset rs = BasePrincipal(app).execute(
        TPV_SQL("SELECT l.Descripcion, l.Cantidad, l.PUnitario, l.CodigoArticulo, l.IvaArticulo, l.TipoArticulo "
                "FROM VentasSinZeta v, LineasVentasSinZeta l WHERE v.FormaPago = 'PED' AND v.Documento = l.Documento "
                "ORDER BY v.Documento, l.Linea"));
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        LineaTicket t;
        t.Descripcion = rs.text(QStringLiteral("Descripcion"));
        t.Cantidad = rs.number(QStringLiteral("Cantidad"));
        t.Punitario = rs.number(QStringLiteral("PUnitario"));
        t.Codigo = rs.text(QStringLiteral("CodigoArticulo"));
        t.IvaArticulo = rs.number(QStringLiteral("IvaArticulo"));
        t.TipoArticulo = rs.text(QStringLiteral("TipoArticulo"));
        t.Nlinea = QString::number(lineas.size());
        lineas.append(t);
    }
    const QList<LineaTicket> agrupadas = AgrupaLineasPreparacion(lineas);
    const qsizetype n = agrupadas.size() - 1;
    // Products fill indexes 10 to 9 + n, and the entries after them stay empty. With n = 3 the
    // list has 34 elements and the products are at 10, 11 and 12; with n = 0 it has 19, enough for
    // the heading.
    QStringList l(5 * n + 19);
    const QString guiones(26, u'-');
    const QString d1 = desde.toString(QStringLiteral("dd/MM/yyyy"));
    const QString d2 = hasta.toString(QStringLiteral("dd/MM/yyyy"));
    l[2] = QStringLiteral("    P R E P A R A C I O N ");
    l[3] = guiones;
    // The moment in the general date form: the date alone at midnight.
    l[4] = QStringLiteral("    ") + fmt::formatDateTime(ahora, QStringLiteral("General Date"));
    l[6] = guiones;
    l[7] = d1 == d2 ? QStringLiteral("    Para el dia ") + d1 : QStringLiteral("    Entre fechas ") + d1 + u' ' + d2;
    l[8] = guiones;
    for (qsizetype k = 1; k <= n; ++k)
        l[9 + k] = QStringLiteral("    ") + AlineaDerecha(TextoNumeroComa(agrupadas[k].Cantidad), 5) + u' '
                   + agrupadas[k].Descripcion;
    return l;
}

void GeneraListadoPreparacion(App &app, const QDate &desde, const QDate &hasta, QWidget *parent, bool conPresupuestos)
{
    const QStringList l =
        ListadoPreparacion(app, desde, hasta, QDateTime(app.clock().today(), app.clock().time()), conPresupuestos);
    MuestraListadoPreparado(app, l.mid(1), parent);
}

} // namespace tpv
