/*
 * Renders one X report, its model plus the count from the screen, in two forms: a list of text
 * lines and drawing on a page. Each form is a set of blocks derived from BloquesX, and
 * ImprimeBloquesRecibo drives the blocks, so the entry functions at the end only build the object
 * and run it. The text blocks append to a shared list. The page blocks share a height that moves
 * down as they write, so there the order of the blocks decides where text lands. The printing
 * entry hands the page drawing to ImprimePaginaCierre as a callback and returns its result.
 */
#include "closing/impresion_x_otros.h"
#include "closing/pagina_cierre.h"

#include "core/app.h"
#include "core/formato.h"
#include "core/registro_diario.h"
#include "platform/vb_format.h"
#include "printing/bloques_recibo.h"
#include "printing/superficie_pagina.h"
#include "printing/texto_impresora.h"
#include "state/ajustes_impresoras.h"
#include "state/parametros_documentos.h"

#include <QLocale>
#include <QPainter>

namespace tpv {

namespace {

// Columns are built by joining fields of fixed width. The widths of a full row add up to 40
// characters, for example 15 + 10 + 15 for sales and four times 10 for tips, so a change to one
// field has to be balanced in its heading and totals rows too.
QString LOtros(const QString &t, int n) { return AlineaIzquierda(t, n); }
QString ROtros(const QString &t, int n) { return AlineaDerecha(t, n); }
QString MOtros(Centimos x) { return FormateaCentimos(x); }

} // namespace

namespace {

// The summary the outbox sends: the port report's texts, an empty line for
// each separator.
struct XEmail final : BloquesX {
    // Grows in the order in which the blocks run; LineasXEmail returns it once they have all
    // finished.
    QStringList l;

    using BloquesX::BloquesX;

    // The date is the one stored in the model, but the time is read from the clock while the lines
    // are built, so building the same X again later gives another time.
    void cabecera() override
    {
        l << QStringLiteral("X nº ") + QString::number(m.NumeroX) << m.NombreCaja
          << m.Fecha.toString(QStringLiteral("dd/MM/yy")) + QStringLiteral("       ")
                 + app.clock().time().toString(QStringLiteral("HH:mm:ss"))
          << QStringLiteral("X numero ") + QString::number(m.NumeroX) + QStringLiteral(" de la caja ") + m.NombreCaja
          << QString();
    }
    void lineas() override;
    void totales() override;
    void pagos() override;
    void pie() override;
    // This slot writes the closing stars instead of a code, so they end the summary only while it
    // runs after the other blocks.
    void qr() override { l << QStringLiteral("*********") << QStringLiteral("****************") << QStringLiteral("*********"); }
};

// Sales by operator.
void XEmail::lineas()
{
    l << LOtros(QStringLiteral("Operador"), 15) + ROtros(QStringLiteral("Contado"), 10) + ROtros(QStringLiteral("Total"), 15)
      << QString();
    // Operators with a total of zero or less get no row. The totals row below takes its figures
    // from the model and does not add up the printed rows.
    for (const VentasOperador &o : m.Operadores)
        if (o.Total > 0)
            l << LOtros(ConvierteAcentos(o.Nombre), 15) + ROtros(MOtros(o.Contado), 10) + ROtros(MOtros(o.Total), 15);
    l << QString()
      << LOtros(QStringLiteral("Totales"), 15) + ROtros(MOtros(m.TotalContado), 10) + ROtros(MOtros(m.TotalVentas), 15)
      << QString();
}

// Cash totals and the count.
void XEmail::totales()
{
    l << QStringLiteral("Totales Efectivo") << QString() << QStringLiteral("Entradas ") + ROtros(T(m.Entradas), 9)
      << QStringLiteral("Salidas  ") + ROtros(T(m.Salidas), 9) << QStringLiteral("Ventas   ") + ROtros(T(m.VentasContado), 9)
      << QStringLiteral("TOTAL    ") + T(m.TotalesContado);

    // A count by denomination lists the denominations with at least one piece, while a count typed
    // as one amount prints the heading alone. One left unconfirmed has Introducido false and takes
    // neither branch.
    if (c.Introducido && c.PorMonedas) {
        l << QString() << CabeceraCuadreX(m);
        for (const MonedaConteo &mc : c.Conteo)
            if (mc.Cantidad >= 1)
                l << LOtros(mc.Texto, 7) + ROtros(QString::number(mc.Cantidad), 4);
    } else if (c.Introducido) {
        l << CabeceraCuadreX(m);
    }
    // Does not ask whether a count was taken: until then the cash cell holds the expected cash,
    // the difference is 0 and nothing is printed. With 15000 cents in the cell and 15250 expected
    // it is -250, and both lines appear.
    const Centimos descuadre = c.DineroEnCaja - m.TotalesContado;
    if (descuadre != 0)
        l << QStringLiteral("Contado en Caja ") + ROtros(MOtros(c.DineroEnCaja), 9)
          << QStringLiteral("Descuadre        ") + ROtros(MOtros(descuadre), 9);
}

// Tips and pending balances.
void XEmail::pagos()
{
    if (!m.BotesOperador.isEmpty()) {
        l << QString() << QStringLiteral("Propinas")
          << LOtros(QStringLiteral("Operador"), 10) + ROtros(QStringLiteral("Contado"), 10)
                 + ROtros(QStringLiteral("Tarjetas"), 10) + ROtros(QStringLiteral("TOTAL"), 10)
          << QString();
        // Unlike the sales totals, these are summed here from the printed rows.
        Centimos contado = 0, tarjeta = 0, total = 0;
        for (const BoteOperador &b : m.BotesOperador) {
            // Tips without an operator name are skipped before the additions, so they are missing
            // from the totals row as well as from the list.
            if (b.Nombre.isEmpty())
                continue;
            l << LOtros(ConvierteAcentos(b.Nombre), 10) + ROtros(MOtros(b.Contado), 10) + ROtros(MOtros(b.Tarjeta), 10)
                     + ROtros(MOtros(b.Total), 10);
            contado += b.Contado;
            tarjeta += b.Tarjeta;
            total += b.Total;
        }
        l << QString()
          << LOtros(QStringLiteral("Totales"), 10) + ROtros(MOtros(contado), 10) + ROtros(MOtros(tarjeta), 10)
                 + ROtros(MOtros(total), 10);
    }

    if (m.HaySaldosPendientes) {
        l << QString() << QStringLiteral("Saldos Pendientes") << QStringLiteral("            Hora     Operador    Importe")
          << QString();
        Centimos mesas = 0;
        // The last entry is the amount of the parked tickets and no table, so the loop stops one
        // short of it. With a single entry the loop does not run at all.
        for (qsizetype i = 0; i + 1 < m.SaldosPendientes.size(); ++i) {
            const SaldoPendiente &s = m.SaldosPendientes[i];
            l << LOtros(s.Descripcion.left(11), 11) + u' ' + s.Hora + u' '
                     + ROtros(ConvierteAcentos(s.NombreOperador).left(11), 11) + u' '
                     + ROtros(FormateaTextoDosDecimales(app, s.Importe), 10);
            mesas += ACentimos(s.Importe);
        }
        // last() needs a list that is not empty, so HaySaldosPendientes may be true only when at
        // least the parked entry exists. Example in cents: tables of 1000 and 2500 and 500 parked
        // give 4000 pending, and with 10000 of expected cash the last line shows 14000.
        const Centimos aparcado = ACentimos(m.SaldosPendientes.last().Importe);
        l << QStringLiteral("Aparcado") + ROtros(FormateaTextoDosDecimales(app, m.SaldosPendientes.last().Importe), 32)
          << QString() << QStringLiteral("Total Saldo pendiente") + ROtros(MOtros(aparcado + mesas), 19) << QString()
          << QStringLiteral("Total Real + Pendiente") + ROtros(MOtros(aparcado + mesas + m.TotalesContado), 18);
    }
}

// Sales and pending balances by place, and commissions.
void XEmail::pie()
{
    // Shared by the sales and the pending balances. The sum of a place comes back as text and is
    // converted to cents only for the test, so places without a positive amount are left out.
    // Amounts filed under the code "NoEncontrado" belong to no listed place and go on the "Lugar
    // Borrado" line.
    const auto lugares = [&](const QList<ImporteMesa> &importes) {
        for (const ImporteMesa &lugar : m.ListaLugares) {
            const QString s = SumaImportesLugar(importes, lugar.CodigoLugar);
            if (ACentimos(s) > 0)
                l << LOtros(QStringLiteral("    - ") + lugar.NombreLugar, 20) + ROtros(s, 10);
        }
        const QString s = SumaImportesLugar(importes, QStringLiteral("NoEncontrado"));
        if (ACentimos(s) > 0)
            l << LOtros(QStringLiteral("    - Lugar Borrado"), 20) + QStringLiteral("    ") + ROtros(s, 10);
    };
    l << QString() << QStringLiteral("Ventas por Lugares ");
    lugares(m.VentasPorMesa);
    if (m.HaySaldosPendientes) {
        l << QStringLiteral("Saldos pendientes por Zonas");
        // The parked amount does not enter these rows, so they can add up to less than "Total
        // Saldo pendiente".
        lugares(PendientesPorLugar(app, m));
    }

    if (app.state<ParametrosDocumentos>().ImprimeComisiones) {
        l << QString() << QStringLiteral("Comisiones");
        // Adds the same cent amounts that are printed, so the total matches the rows above it.
        Centimos suma = 0;
        for (const VentasOperador &o : m.Operadores) {
            if (o.BaseComision <= 0)
                continue;
            const Centimos comision = o.ImporteComision();
            l << LOtros(o.Nombre, 15) + ROtros(MOtros(comision), 10);
            suma += comision;
        }
        l << QString() << LOtros(QStringLiteral("Totales"), 15) + ROtros(MOtros(suma), 10);
    }
}

// The page: every line at the left edge at its height in centimetres; the
// blind page leaves the figures out.
struct XPagina final : BloquesX {
    // Borrowed from the caller: the surface has to outlive this object.
    SuperficiePagina &p;
    const bool ciega;
    // Height in centimetres of the current line, shared by all blocks. It starts at 3 so that the
    // first line falls below the title, which stands at 2.
    double y = 3;

    XPagina(App &a, SuperficiePagina &pagina, const ModeloX &modelo, const ConteoPantallaX &conteo, bool esCiega)
        : BloquesX(a, modelo, conteo)
        , p(pagina)
        , ciega(esCiega)
    {
    }
    // Moves down by avance centimetres and writes the text there.
    void linea(double avance, const QString &texto)
    {
        // Surface units per centimetre. The advance is added before writing, so it is the gap
        // above the text: from a height of 3, an advance of 0 writes at 1701 and a following 0.5
        // writes at 1984.5.
        constexpr double cm = 567;
        y += avance;
        p.escribe(0, y * cm, texto);
    }

    // Has to run before the other blocks, because the 12 point font set here stays in force for
    // them and none sets its own. The fixed pitch of the font keeps the padded columns aligned.
    // The title is placed at 1134 units, 2 cm, without moving the shared height.
    void cabecera() override
    {
        p.ponFuente(QStringLiteral("Courier New"), 18, true);
        p.escribe(1134, 1134, QStringLiteral("X nº ") + QString::number(m.NumeroX));
        p.ponFuente(QStringLiteral("Courier New"), 12, true);
        // The locale is fixed to Spanish, so the day and month names do not depend on the system's
        // language.
        linea(0, QLocale(QLocale::Spanish, QLocale::Spain).toString(m.Fecha, QStringLiteral("dddd, d MMM yyyy"))
                     + QStringLiteral(" a las ") + app.clock().time().toString(QStringLiteral("HH:mm:ss")));
        linea(0.5, QStringLiteral("X numero ") + QString::number(m.NumeroX) + QStringLiteral(" de la caja ") + m.NombreCaja);
    }
    void lineas() override;
    void totales() override;
    void pagos() override;
    void pie() override;
    void qr() override {}
};

// Sales by operator; the blind page keeps their room empty.
void XPagina::lineas()
{
    // After a heading that ends at 3.5 cm this leaves the height at 5, and the count heading then
    // falls at 5.5.
    if (ciega) {
        y += 1.5;
        return;
    }
    linea(1, LOtros(QStringLiteral("Operador"), 15) + ROtros(QStringLiteral("Contado"), 10) + ROtros(QStringLiteral("Total"), 15));
    y += 0.5;
    for (const VentasOperador &o : m.Operadores)
        if (o.Total > 0) {
            // Rows are written at the current height and the gap is added afterwards, the reverse
            // of the other lines. With the column heading at 4.5 cm, two operators stand at 5.0
            // and 5.4 and the totals at 6.3.
            linea(0, LOtros(o.Nombre, 15) + ROtros(MOtros(o.Contado), 10) + ROtros(MOtros(o.Total), 15));
            y += 0.4;
        }
    linea(0.5, LOtros(QStringLiteral("Totales"), 15) + ROtros(MOtros(m.TotalContado), 10) + ROtros(MOtros(m.TotalVentas), 15));
}

// Cash totals and the count: by denomination only; a count typed as one
// amount draws nothing on the page, one left unconfirmed its heading alone.
void XPagina::totales()
{
    // Only the cash figures are hidden on the blind page; the count below is drawn on both.
    if (!ciega) {
        linea(0.5, QStringLiteral("Totales Efectivo"));
        linea(0.5, QStringLiteral("Entradas ") + ROtros(T(m.Entradas), 9));
        linea(0.5, QStringLiteral("Salidas  ") + ROtros(T(m.Salidas), 9));
        linea(0.5, QStringLiteral("Ventas Contado") + ROtros(T(m.VentasContado), 9));
        linea(0.5, QStringLiteral("TOTAL    ") + ROtros(T(m.TotalesContado), 9));
    }
    // Tested first because an unconfirmed count has Introducido false and would otherwise draw no
    // heading. The page shows no difference from the expected cash, while the text summary does.
    if (c.SinConfirmar) {
        linea(0.5, CabeceraCuadreX(m));
    } else if (c.Introducido && c.PorMonedas) {
        linea(0.5, CabeceraCuadreX(m));
        for (const MonedaConteo &mc : c.Conteo)
            if (mc.Cantidad >= 1)
                linea(0.3, LOtros(mc.Texto, 7) + ROtros(QString::number(mc.Cantidad), 4));
    }
}

// Tips and pending balances.
void XPagina::pagos()
{
    if (ciega)
        return;
    if (!m.BotesOperador.isEmpty()) {
        linea(0.5, QStringLiteral("Propinas"));
        linea(0.5, LOtros(QStringLiteral("Operador"), 10) + ROtros(QStringLiteral("Contado"), 10)
                       + ROtros(QStringLiteral("Tarjetas"), 10) + ROtros(QStringLiteral("TOTAL"), 10));
        y += 0.5;
        Centimos contado = 0, tarjeta = 0, total = 0;
        for (const BoteOperador &b : m.BotesOperador) {
            // As in the text summary, tips without a name count neither as a row nor in the
            // totals.
            if (b.Nombre.isEmpty())
                continue;
            linea(0.5, LOtros(b.Nombre, 10) + ROtros(MOtros(b.Contado), 10) + ROtros(MOtros(b.Tarjeta), 10)
                           + ROtros(MOtros(b.Total), 10));
            contado += b.Contado;
            tarjeta += b.Tarjeta;
            total += b.Total;
        }
        linea(0.5, LOtros(QStringLiteral("Totales"), 10) + ROtros(MOtros(contado), 10) + ROtros(MOtros(tarjeta), 10)
                       + ROtros(MOtros(total), 10));
    }

    if (m.HaySaldosPendientes) {
        linea(1.5, QStringLiteral("Saldos Pendientes"));
        linea(0.5, QStringLiteral(" N Mesa     Hora     Operador    Importe"));
        y += 0.5;
        Centimos mesas = 0;
        // Stops before the last entry, the parked tickets, which are drawn on their own line and
        // added to the totals below.
        for (qsizetype i = 0; i + 1 < m.SaldosPendientes.size(); ++i) {
            const SaldoPendiente &s = m.SaldosPendientes[i];
            linea(0.5, LOtros(s.Descripcion.left(11), 11) + u' ' + s.Hora + u' ' + ROtros(s.NombreOperador.left(11), 11)
                           + u' ' + ROtros(FormateaTextoDosDecimales(app, s.Importe), 10));
            mesas += ACentimos(s.Importe);
        }
        const Centimos aparcado = ACentimos(m.SaldosPendientes.last().Importe);
        linea(0.5, QStringLiteral("Aparcado") + ROtros(FormateaTextoDosDecimales(app, m.SaldosPendientes.last().Importe), 32));
        linea(0.5, QStringLiteral("Total Saldo pendiente") + ROtros(MOtros(aparcado + mesas), 19));
        linea(0.5, QStringLiteral("Total Real + Pendiente") + ROtros(MOtros(aparcado + mesas + m.TotalesContado), 18));
    }
}

// Sales and pending balances by place (every place, also without sales)
// and commissions.
void XPagina::pie()
{
    if (ciega)
        return;
    const auto lugares = [&](const QList<ImporteMesa> &importes) {
        for (const ImporteMesa &lugar : m.ListaLugares)
            linea(0.5, LOtros(QStringLiteral("    - ") + lugar.NombreLugar, 20)
                           + ROtros(SumaImportesLugar(importes, lugar.CodigoLugar), 10));
        // Places in the list are drawn even with a zero sum, but the line for deleted places
        // appears only when it has a positive amount.
        const QString s = SumaImportesLugar(importes, QStringLiteral("NoEncontrado"));
        if (ACentimos(s) > 0)
            linea(0.5, LOtros(QStringLiteral("    - Lugar Borrado"), 20) + QStringLiteral("    ") + ROtros(s, 10));
    };
    linea(0.5, QStringLiteral("Ventas por Lugares "));
    lugares(m.VentasPorMesa);
    if (m.HaySaldosPendientes) {
        linea(0.5, QStringLiteral("Saldos pendientes por Zonas"));
        lugares(PendientesPorLugar(app, m));
    }

    if (app.state<ParametrosDocumentos>().ImprimeComisiones) {
        linea(0.5, QStringLiteral("Comisiones"));
        y += 0.5;
        Centimos suma = 0;
        for (const VentasOperador &o : m.Operadores) {
            if (o.BaseComision <= 0)
                continue;
            const Centimos comision = o.ImporteComision();
            linea(0.5, LOtros(o.Nombre, 15) + ROtros(MOtros(comision), 10));
            suma += comision;
        }
        linea(0.5, LOtros(QStringLiteral("Totales"), 15) + ROtros(MOtros(suma), 10));
    }
}

} // namespace

// The blocks keep references to the model and the count, which is enough because the object lives
// only during this call.
QStringList LineasXEmail(App &app, const ModeloX &m, const ConteoPantallaX &c)
{
    XEmail x(app, m, c);
    ImprimeBloquesRecibo(x);
    return x.l;
}

// Only draws: starting and ending the document is left to whoever supplies the surface.
void DibujaXPagina(App &app, SuperficiePagina &p, const ModeloX &m, const ConteoPantallaX &c, bool ciega)
{
    XPagina x(app, p, m, c, ciega);
    ImprimeBloquesRecibo(x);
}

bool ImprimeXPagina(App &app, const ModeloX &m, const ConteoPantallaX &c, bool ciega, QString &error)
{
    // The callback captures everything by reference, the local arguments included, so it is valid
    // only while this call is running.
    return ImprimePaginaCierre(
        app, app.state<AjustesImpresoras>().ImpresoraFactura, QStringLiteral("X"),
        [&](SuperficiePagina &pagina) { DibujaXPagina(app, pagina, m, c, ciega); }, error);
}

} // namespace tpv
