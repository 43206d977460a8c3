/*
 * Adds up the open-period sales of the tills and turns them into one listing, sent as text lines
 * to the receipt port or drawn on a page. Both routes first take the figures from
 * CalculaVentasCajas and then pass them, with a timestamp, to their own layout function; the
 * title, till line and sum come from shared helpers, so the two forms show the same amounts. Two
 * further queries walk the tills for open sessions, and a last function reshapes one till's cash
 * count for the closing screen. No results are kept here between calls, so each call works out its
 * figures again.
 */
#include "closing/ventas_cajas.h"
#include "closing/columnas_recibo.h"
#include "closing/pagina_cierre.h"

#include "core/app.h"
#include "core/base_principal.h"
#include "core/estado_sesion.h"
#include "core/formato.h"
#include "core/venta_contada.h"
#include "platform/recordset.h"
#include "platform/statement_registry.h"
#include "printing/lineas_impresora.h"
#include "printing/superficie_pagina.h"
#include "printing/esc_pos.h"
#include "printing/texto_impresora.h"
#include "state/ajustes_impresion.h"
#include "state/ajustes_impresoras.h"
#include "state/parametros_cierre.h"
#include "state/parametros_documentos.h"

namespace tpv {

namespace {

QString tituloVentasCajas(const QDateTime &cuando)
{
    return QStringLiteral("Ventas por Cajas ") + cuando.toString(QStringLiteral("HH:mm dd/MM/yy"));
}

QString lineaCaja(const VentasDeCaja &c)
{
    // The dash takes one of the 15 name columns; with the 10 for the amount, the line is laid out
    // for 25 columns, the width to which the receipt's sum is aligned.
    return AlineaIzquierda(u'-' + c.Descripcion, 15) + AlineaDerecha(FormateaCentimos(c.Total), 10);
}

Centimos sumaCajas(const QList<VentasDeCaja> &cajas)
{
    // Adding whole cents keeps the sum exactly equal to the printed lines; an empty list gives 0.
    Centimos suma = 0;
    for (const VentasDeCaja &c : cajas)
        suma += c.Total;
    return suma;
}

} // namespace

Centimos TotalVentasCaja(App &app, const QString &caja)
{
    // SUM without GROUP BY answers one row even when no sale matches, its Total then being null,
    // so isEmpty() does not tell a till without sales. TPV_CUENTA_COMO_VENTA is joined to the
    // statement at compile time and must therefore be a string literal.
    const db::Recordset t = BasePrincipal(app).execute(
        TPV_SQL("SELECT SUM(Importe) AS Total FROM VentasSinZeta WHERE Z = 0 AND Caja = ? AND " TPV_CUENTA_COMO_VENTA), {caja});
    return t.isEmpty() ? 0 : ACentimos(t.number(QStringLiteral("Total")));
}

QList<VentasDeCaja> CalculaVentasCajas(App &app)
{
    QList<VentasDeCaja> l;
    db::Recordset cajas = BasePrincipal(app).execute(TPV_SQL("SELECT ncaja, DescripcionCaja FROM Cajas ORDER BY ncaja"));
    // One query lists the tills and another runs for each of them, so a till without sales still
    // gets its entry. The totals are read one after another, not in a single statement.
    for (cajas.moveFirst(); !cajas.eof(); cajas.moveNext()) {
        VentasDeCaja v;
        v.Caja = cajas.text(QStringLiteral("ncaja"));
        v.Descripcion = cajas.text(QStringLiteral("DescripcionCaja"));
        v.Total = TotalVentasCaja(app, v.Caja);
        l.append(v);
    }
    return l;
}

QStringList LineasVentasCajasPuerto(App &app, const QList<VentasDeCaja> &cajas, const QDateTime &cuando)
{
    const QString normal = escpos::printModeText(0);
    QStringList l = CabeceraEmpresaRecibo(app);
    QString inicio = normal;
    if (app.state<AjustesImpresion>().ImprimeLogo)
        inicio += escpos::storedLogoText(1);
    // The mode reset and the optional logo travel in front of the first company line instead of
    // taking a line of their own. first() needs a list that is not empty, so the heading must hold
    // at least one line.
    l.first().prepend(inicio);
    const QString regla = RepiteCadena(QStringLiteral("_"), 32);
    l << regla << tituloVentasCajas(cuando) << regla;
    for (const VentasDeCaja &c : cajas)
        l << ConvierteAcentos(lineaCaja(c));
    // Bold is switched on and off within the same line, so the blank lines and whatever is printed
    // next do not inherit it. The width of 25 puts the sum under the till amounts (15 + 10).
    l << QStringLiteral("Acumulado de todas las Cajas")
      << escpos::printModeText(8) + AlineaDerecha(FormateaCentimos(sumaCajas(cajas)), 25) + normal << QString();
    for (int i = 0; i < int(app.state<AjustesImpresion>().LineasFinTicket); ++i)
        l << QString();
    return l;
}

void DibujaVentasCajas(App &app, SuperficiePagina &p, const QList<VentasDeCaja> &cajas, const QDateTime &cuando)
{
    constexpr double kLinea = 240;  // twips between lines
    double y = 567;
    // Each call writes at the current height and then moves down, so the order of the calls is the
    // layout: the first line lands at 567, the second at 807, the third at 1047.
    const auto escribe = [&](double x, const QString &t) {
        p.escribe(x, y, t);
        y += kLinea;
    };
    p.ponFuente(QStringLiteral("Courier New"), 9, false);
    // The page takes the company's and the till names' own letters; only
    // the receipt port needs its code page.
    const QStringList cabecera = CabeceraEmpresaRecibo(app, false);
    for (qsizetype i = 0; i < cabecera.size(); ++i)
        escribe(i == 0 ? 1134 : 0, cabecera[i]);
    escribe(0, tituloVentasCajas(cuando));
    for (const VentasDeCaja &c : cajas)
        escribe(0, lineaCaja(c));
    escribe(0, QStringLiteral("Acumulado de todas las Cajas"));
    escribe(0, QString(20, u' ') + AlineaDerecha(FormateaCentimos(sumaCajas(cajas)), 10));
}

bool ImprimeVentasCajasPuerto(App &app, QString &error)
{
    const QList<VentasDeCaja> cajas = CalculaVentasCajas(app);
    return ImprimeLineasPuerto(app, LineasVentasCajasPuerto(app, cajas, QDateTime(app.clock().today(), app.clock().time())),
                               error);
}

bool ImprimeVentasCajasImpresora(App &app, QString &error)
{
    const QList<VentasDeCaja> cajas = CalculaVentasCajas(app);
    // The sales are worked out before the page is begun, and the callback just draws them. It
    // captures by reference, so it has to run before this function returns.
    return ImprimePaginaCierre(
        app, app.state<AjustesImpresoras>().ImpresoraFactura, QStringLiteral("VentasCajas"),
        [&](SuperficiePagina &pagina) {
            DibujaVentasCajas(app, pagina, cajas, QDateTime(app.clock().today(), app.clock().time()));
        },
        error);
}

namespace {

// The tills of Cajas whose session is open, in till order; with primera the
// walk stops at the first one found. A till without a session row, or with a
// null state, counts as closed.
QStringList sesionesAbiertas(App &app, bool primera)
{
    QStringList abiertas;
    db::Recordset cajas = BasePrincipal(app).execute(TPV_SQL("SELECT ncaja, DescripcionCaja FROM Cajas ORDER BY ncaja"));
    for (cajas.moveFirst(); !cajas.eof(); cajas.moveNext()) {
        const FilaEstadoSesion s = LeeEstadoSesion(app, cajas.text(QStringLiteral("ncaja")));
        if (s.Existe && s.Estado) {
            // The list carries descriptions, not till numbers. A till with a blank description
            // still adds an element, so testing the list for emptiness stays correct.
            abiertas << cajas.text(QStringLiteral("DescripcionCaja"));
            if (primera)
                break;
        }
    }
    return abiertas;
}

} // namespace

bool CompruebaSesionesCerradas(App &app)
{
    // One open till is enough to answer, so the walk is asked to stop at the first.
    return sesionesAbiertas(app, true).isEmpty();
}

QStringList CajasConSesionAbierta(App &app)
{
    return sesionesAbiertas(app, false);
}

TotalesCajaCierre CalculaTotalesCajaCierre(App &app, const QString &caja)
{
    // The commission setting goes into the count itself, so these figures follow it. With 10000
    // cents put in, 25000 of cash sales and 3000 taken out, Teorico() on the result gives 32000;
    // VentasTotales plays no part in it.
    const CuadreCajaZ c = CalculaCuadreCaja(app, caja, app.state<ParametrosCierre>().ComisionesACaja);
    TotalesCajaCierre t;
    t.VentasTotales = c.TotalVentasCaja;
    t.VentasContado = c.TotalVentasContadoCaja;
    t.EntradasCaja = c.TotalEntradasCaja;
    t.SalidasCaja = c.TotalSalidasCaja;
    return t;
}

} // namespace tpv
