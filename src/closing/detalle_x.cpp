/*
 * Builds the fixed-width lines of the X detail panel from the rows still open, those with Z = 0.
 * LineasVentasFormasPago fills a fresh ModeloX for a till and hands it to LineasVentasCaja, while
 * LineasVentasOperador takes a model the caller has already filled and swaps in one operator's
 * sales. Both end in lineasFormasDetalleX, so the two listings share the same columns and total
 * line. Movements and commissions have row layouts of their own.
 */
#include "closing/detalle_x.h"

#include "core/venta_contada.h"
#include "printing/texto_impresora.h"

#include "core/base_principal.h"
#include "core/app.h"
#include "core/data_environment.h"
#include "core/formato.h"
#include "platform/recordset.h"
#include "platform/statement_registry.h"
#include "platform/vb_format.h"
#include "state/parametros_documentos.h"

#include <QHash>

namespace tpv {

namespace {

const QString kTitulosDetalleX = QStringLiteral("                      Ventas      Propinas ");

// A row takes 20 + 1 + 8 + 1 + 8 = 38 characters while each text fits its column.
QString lineaFormaDetalleX(const QString &texto, Centimos ventas, Centimos propinas)
{
    return AlineaIzquierda(texto, 20) + u' ' + AlineaDerecha(FormateaCentimos(ventas), 8) + u' '
           + AlineaDerecha(FormateaCentimos(propinas), 8);
}

// Each method gets a row, also with zero amounts. The total adds the same cents the rows show, so
// it agrees with them, and an empty list still gives a TOTAL row of zeros.
QStringList lineasFormasDetalleX(const QList<VentasFormaPago> &formas)
{
    QStringList l;
    Centimos ventas = 0, propinas = 0;
    for (const VentasFormaPago &f : formas) {
        l << lineaFormaDetalleX(f.Descripcion, f.Ventas, f.Propinas);
        ventas += f.Ventas;
        propinas += f.Propinas;
    }
    l << lineaFormaDetalleX(QStringLiteral("TOTAL"), ventas, propinas);
    return l;
}

} // namespace

QStringList LineasDetalleMovimientos(App &app, const QString &caja, bool entradas, bool efectivo)
{
    QStringList l;
    const bool todas = caja == QLatin1String("T");
    // In the order the movements were entered, on either engine.
    db::Recordset rs =
        todas ? BasePrincipal(app).execute(
                    TPV_SQL("SELECT MovCaja.ENTRADA, MovCaja.Fecha, MovCaja.Hora, MovCaja.Importe, MovCaja.TMOVIMI, "
                            "MovCaja.Responsable, TiposMovCaja.Descripcion FROM MovCaja, TiposMovCaja "
                            "WHERE MovCaja.TMOVIMI = TiposMovCaja.Codigo AND (MovCaja.Z = 0) ORDER BY MovCaja.Codigo"))
              : BasePrincipal(app).execute(
                    TPV_SQL("SELECT MovCaja.ENTRADA, MovCaja.Fecha, MovCaja.Hora, MovCaja.Importe, MovCaja.TMOVIMI, "
                            "MovCaja.Responsable, TiposMovCaja.Descripcion FROM MovCaja, TiposMovCaja "
                            "WHERE MovCaja.TMOVIMI = TiposMovCaja.Codigo AND (MovCaja.NCaja = ?) AND (MovCaja.Z = 0) "
                            "ORDER BY MovCaja.Codigo"),
                    {caja});
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        // The statements fetch both directions, and this test keeps the one asked for.
        if (rs.yes(QStringLiteral("ENTRADA")) != entradas)
            continue;
        // The column can arrive as a time or as another type; only a real time is formatted here,
        // the rest is shown as its own text.
        const QVariant hora = rs.value(QStringLiteral("Hora"));
        const QString textoHora =
            hora.userType() == QMetaType::QTime ? hora.toTime().toString(QStringLiteral("HH:mm:ss")) : hora.toString();
        // The remark is typed by people: no control byte of it reaches a printer.
        l << AlineaIzquierda(TextoImprimible(rs.text(QStringLiteral("Descripcion"))), 10) + u' '
                 + AlineaDerecha(FormateaDosDecimales(rs.number(QStringLiteral("Importe"))), 8) + u' '
                 + TextoImprimible(rs.text(QStringLiteral("Responsable"))) + u' ' + textoHora;
    }
    if (entradas && !todas) {
        db::Recordset cobros = BasePrincipal(app).execute(
            TPV_SQL("SELECT SUM(importecobrado) AS ImporteCobrado, COUNT(ndocumento) AS Ndocumentos FROM Cobros "
                    "WHERE z = ? AND formacobro = ? AND ncaja=?"),
            {0, QStringLiteral("CON"), caja});
        // A SUM without GROUP BY gives one row even when nothing matches, so it is the count that
        // tells whether there were collections.
        if (!cobros.isEmpty() && cobros.integer(QStringLiteral("Ndocumentos")) > 0) {
            const auto &pd = app.state<ParametrosDocumentos>();
            const QString etiqueta = pd.AlbaranPagoContado
                                         ? QStringLiteral(" -") + pd.TextoDocA
                                               + (efectivo ? QStringLiteral(" efectivo y cobros pendientes")
                                                           : QStringLiteral(" contado y cobros pendientes"))
                                         : QStringLiteral(" -Cobros pendientes");
            l << AlineaIzquierda(etiqueta, 20)
                     + AlineaDerecha(FormateaDosDecimales(cobros.number(QStringLiteral("ImporteCobrado"))), 10);
        }
    }
    return l;
}

QStringList LineasVentasFormasPago(App &app, const QString &caja, const QString &nombre)
{
    // For "T" the function calls itself once per row of Cajas and ignores nombre. The recursion
    // stops at that level because a till's own code is expected to differ from "T".
    if (caja != QLatin1String("T")) {
        ModeloX m;
        m.CajaElegida = caja;
        m.NombreCaja = nombre;
        CalculaVentasFormasPago(app, m, true);
        return LineasVentasCaja(m);
    }
    QStringList l;
    db::Recordset cajas = BasePrincipal(app).execute(TPV_SQL("SELECT ncaja, DescripcionCaja FROM Cajas ORDER BY ncaja"));
    for (cajas.moveFirst(); !cajas.eof(); cajas.moveNext())
        l << LineasVentasFormasPago(app, cajas.text(QStringLiteral("ncaja")), cajas.text(QStringLiteral("DescripcionCaja")));
    return l;
}

// Operators with a commission of zero or less get no line.
QStringList LineasComisiones(const QList<ComisionOperador> &comisiones)
{
    QStringList l;
    for (const ComisionOperador &k : comisiones)
        if (k.ImporteComision > 0)
            l << AlineaIzquierda(k.Nombre.trimmed(), 15) + u' ' + AlineaDerecha(FormateaCentimos(k.ImporteComision), 10);
    return l;
}

QStringList LineasVentasCaja(const ModeloX &m)
{
    QStringList l{QStringLiteral("          ") + m.NombreCaja, kTitulosDetalleX};
    return l + lineasFormasDetalleX(m.FormasPago);
}

QStringList LineasVentasOperador(App &app, const ModeloX &m, const QString &operador, const QString &nombre)
{
    // Cents by method code, gathered over the operator's documents.
    QHash<QString, Centimos> ventas;
    db::Recordset rs = BasePrincipal(app).execute(
        TPV_SQL("SELECT FormaPago, FormaPago1, FormaPago2, Importe, Importe1, Importe2 FROM VentasSinZeta "
                "WHERE Z = 0 AND Caja = ? AND Operador = ? AND " TPV_CUENTA_COMO_VENTA),
        {m.CajaElegida, operador});
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        // Each of the three amounts goes to the method beside it. A document under "XXX" with
        // parts of 6.00 and 4.00 adds 600 and 400 to its two methods; its whole amount lands under
        // "XXX", which shows only if the model lists that code.
        ventas[rs.text(QStringLiteral("FormaPago"))] += ACentimos(rs.number(QStringLiteral("Importe")));
        ventas[rs.text(QStringLiteral("FormaPago1"))] += ACentimos(rs.number(QStringLiteral("Importe1")));
        ventas[rs.text(QStringLiteral("FormaPago2"))] += ACentimos(rs.number(QStringLiteral("Importe2")));
    }
    // Works on a copy, as the model belongs to the caller. The copy keeps the till's methods,
    // order and tips; value() gives 0 for a method the operator did not use, so no sales of the
    // whole till remain. Codes absent from the model reach neither the rows nor the total.
    QList<VentasFormaPago> formas = m.FormasPago;
    for (VentasFormaPago &f : formas)
        f.Ventas = ventas.value(f.Codigo);
    QStringList l{QStringLiteral("          ") + m.NombreCaja + QStringLiteral(" por operador ") + nombre,
                  kTitulosDetalleX};
    return l + lineasFormasDetalleX(formas);
}

} // namespace tpv
