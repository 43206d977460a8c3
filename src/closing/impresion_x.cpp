/*
 * Composes the X report as printable output for three kinds of receipt printer: text lines with
 * print modes for a port, lines laid out in columns for a printer known by name, and job elements
 * for OPOS. Each layout is a struct over BloquesX whose overridden blocks add to one list; an
 * entry function builds it, passes it to ImprimeBloquesRecibo and returns that list, so nothing is
 * sent to a printer here. The blocks take their figures from the same model and count, while the
 * settings and the clock are read from the App as the text is composed. CuadreDeConteo stands
 * apart from the layouts: it turns that model and count into the count's result and the decision
 * whether to record it.
 */
#include "closing/impresion_x.h"
#include "closing/columnas_recibo.h"

#include "printing/esc_pos.h"

#include "core/app.h"
#include "core/fechas.h"
#include "core/formato.h"
#include "printing/bloques_recibo.h"
#include "backoffice/listados.h"
#include "platform/vb_format.h"
#include "printing/texto_impresora.h"
#include "state/ajustes_impresion.h"
#include "state/parametros_documentos.h"

#include <QLocale>

namespace tpv {

namespace {

QString modo(int n) { return escpos::printModeText(n); }
// Sets the mode for this text alone and goes back to mode 0 at its end, so that the next line
// starts plain. LineasXPuertoCorto looks for that closing mode and replaces it, so a new style
// should close in the same way.
QString enGrande(const QString &t) { return modo(32) + t + modo(0); }
QString resaltado(const QString &t) { return modo(8) + t + modo(0); }
QString separador(int n = 40) { return RepiteCadena(QStringLiteral("_"), n); }
QString L(const QString &t, int n) { return AlineaIzquierda(t, n); }
QString R(const QString &t, int n) { return AlineaDerecha(t, n); }
QString MImpresionX(Centimos x) { return FormateaCentimos(x); }
// Every name the till stores (operators, payment methods, tables, places)
// goes into the printer's code page, so that its accented letters print.
QString A(const QString &t) { return ConvierteAcentos(t); }

// The date is the report's own, from the model, but the time is that of the clock while the text
// is composed, so a second composition of the same model can differ in its time.
void encabezado(App &app, const ModeloX &m, QStringList &l)
{
    l << separador() << enGrande(QStringLiteral("X nº ") + QString::number(m.NumeroX)) << enGrande(m.NombreCaja)
      << m.Fecha.toString(QStringLiteral("dd/MM/yy")) + QStringLiteral("       ")
             + app.clock().time().toString(QStringLiteral("HH:mm:ss"))
      << QStringLiteral("X numero ") + QString::number(m.NumeroX) + QStringLiteral(" de la caja ") + m.NombreCaja
      << separador();
}

// The count block and the counted-cash lines, shared by both layouts.
// The short layout (`pausa`) also heads a count left unconfirmed.
void cuadre(const ModeloX &m, const ConteoPantallaX &c, bool conDescuadre, QStringList &l, bool cabeceraUnImporte = true,
            bool pausa = false)
{
    // An unconfirmed count has its heading here only in the short layout, and this case goes
    // before the others, so its denominations are not listed. With pausa off, SinConfirmar plays
    // no part and the two flags below decide.
    if (c.SinConfirmar && pausa) {
        l << PausaImpresionX() << CabeceraCuadreX(m);
    } else if (c.Introducido && c.PorMonedas) {
        l << QString() << CabeceraCuadreX(m);
        if (pausa)
            l << PausaImpresionX();
        // Denominations with no pieces are left out, so the list shows just what was counted and
        // can be empty under its heading.
        for (const MonedaConteo &mc : c.Conteo)
            if (mc.Cantidad >= 1)
                l << L(mc.Texto, 7) + R(QString::number(mc.Cantidad), 4);
    } else if (c.Introducido && cabeceraUnImporte) {
        // A total typed as one amount has no pieces to list, so it gets the heading alone, and
        // only where the caller asks for it: the short layout passes false.
        l << CabeceraCuadreX(m);
    }
    // Tested apart from the count flags: the lines below depend only on the two amounts being
    // different. Counted minus expected, so a shortage is negative: 150.00 counted against 152.50
    // expected gives -2.50. Equal amounts print neither line.
    const Centimos descuadre = c.DineroEnCaja - m.TotalesContado;
    if (descuadre != 0) {
        // The counted amount is printed for any difference; conDescuadre governs only the
        // difference itself.
        l << QStringLiteral("Contado en Caja ") + R(MImpresionX(c.DineroEnCaja), 9);
        if (conDescuadre)
            l << QStringLiteral("Descuadre        ") + R(MImpresionX(descuadre), 9);
    }
}

void comensales(App &app, const ModeloX &m, QStringList &l)
{
    // The covers are an option of the printing settings; with it off, not even the separator is
    // written. For all tills a missing total counts as 0 here and is still printed, whereas
    // XSpool::pie leaves the section out in that case.
    if (!app.state<AjustesImpresion>().ImprimirComensales)
        return;
    // The all-tills entry adds the covers of every till.
    const int total = m.CajaElegida == QLatin1String("T") ? m.ComensalesTodasCajas.value_or(0) : m.Comensales;
    l << separador(32) << QStringLiteral("Comensales ") + m.NombreCaja
      << QStringLiteral(" -Total Comensales ") + QString::number(total);
}

void lugares(const ModeloX &m, const QList<ImporteMesa> &importes, QStringList &l, bool pausa = false)
{
    // The sum for a place comes back as text, so it is turned into cents for the test and printed
    // as it came. A place whose sum is zero or negative gets no line.
    for (const ImporteMesa &lugar : m.ListaLugares) {
        const QString s = SumaImportesLugar(importes, lugar.CodigoLugar);
        if (ACentimos(s) > 0)
            l << L(QStringLiteral("    - ") + A(lugar.NombreLugar), 20) + R(s, 10);
    }
    // In the short layout the pause falls between the places and the deleted place, whether or not
    // either of them has printed a line.
    if (pausa)
        l << PausaImpresionX();
    // "NoEncontrado" is the code under which the amounts of tables without a known place are
    // summed. It is not in ListaLugares, so without this line such amounts would be missing from
    // the section.
    const QString s = SumaImportesLugar(importes, QStringLiteral("NoEncontrado"));
    if (ACentimos(s) > 0)
        l << L(QStringLiteral("    - Lugar Borrado"), 20) + QStringLiteral("    ") + R(s, 10);
}

} // namespace

QString CabeceraCuadreX(const ModeloX &m)
{
    return m.CajaElegida == QLatin1String("T") ? L(QStringLiteral("Cuadre del Dinero de Todas las Cajas"), 29)
                                                 : L(QStringLiteral("Cuadre de Caja ") + m.NombreCaja, 29);
}

// What the open tables owe, each under its place. The parked tickets are
// no table: they stand on their own line, not under a deleted place.
QList<ImporteMesa> PendientesPorLugar(App &app, const ModeloX &m)
{
    // Each table starts with the place "NoEncontrado", and AsignaLugaresMesas then works on the
    // list. A table left with that code is summed by the layouts under the deleted place and so is
    // not lost. The empty NMesa is what tells the parked tickets from a table.
    QList<ImporteMesa> pendientes;
    for (const SaldoPendiente &s : m.SaldosPendientes)
        if (!s.NMesa.isEmpty())
            pendientes.append({s.NMesa, ACentimos(s.Importe), QStringLiteral("NoEncontrado"), {}, {}});
    AsignaLugaresMesas(app, m.ListaLugares, pendientes);
    return pendientes;
}

CuadreX CuadreDeConteo(const ModeloX &m, const ConteoPantallaX &c, bool grabaSinConfirmar)
{
    CuadreX q;
    q.TotalCaja = m.TotalesContado;
    const bool contado = c.Introducido || (c.SinConfirmar && grabaSinConfirmar);
    // Without a count that is valid, the expected cash stands in for the counted cash, so whoever
    // subtracts the two gets no difference instead of the whole till as a shortage.
    q.TotalContado = contado ? c.DineroEnCaja : m.TotalesContado;
    q.PorMonedas = c.Introducido && c.PorMonedas;
    q.Graba = !c.SinConfirmar || grabaSinConfirmar;
    // The denominations go along only for a count that was entered by denomination; an unconfirmed
    // count recorded by grabaSinConfirmar carries its total alone unless Introducido is also on.
    if (q.PorMonedas)
        q.Conteo = c.Conteo;
    return q;
}

// Used for the cash totals of the port, spool and OPOS layouts. The table columns call MImpresionX
// directly, without this second step of formatting.
QString BloquesX::T(Centimos x) const
{
    return FormateaTextoDosDecimales(app, MImpresionX(x));
}

namespace {

// The port report, block by block; the short layout has texts of its own,
// no covers and one empty line less before the cut.
struct XPuerto final : BloquesX {
    // Fixed on construction and read by the blocks, so one struct serves both layouts and a change
    // to a section has to be checked in each of them.
    const bool corto;
    QStringList l;

    XPuerto(App &a, const ModeloX &modelo, const ConteoPantallaX &conteo, bool esCorto)
        : BloquesX(a, modelo, conteo)
        , corto(esCorto)
    {
    }

    void cabecera() override { encabezado(app, m, l); }
    void lineas() override;
    void totales() override;
    void pagos() override;
    void pie() override;
    // Nothing is left for this block: the paper feed of this layout is written at the end of pie.
    // XCiegaPuerto does the opposite and feeds here.
    void qr() override {}
};

// Sales by operator.
void XPuerto::lineas()
{
    // The three columns take 15, 10 and 15 characters, which makes the 40 of the separator. A new
    // column or another width has to keep that sum.
    l << L(QStringLiteral("Operador"), 15) + R(QStringLiteral("Contado"), 10) + R(QStringLiteral("Total"), 15)
      << separador();
    // Operators whose total is zero or negative have no line. The totals row below is taken from
    // the model and not added up here, so it need not equal the sum of the printed lines.
    for (const VentasOperador &o : m.Operadores)
        if (o.Total > 0)
            l << L(A(o.Nombre), 15) + R(MImpresionX(o.Contado), 10) + R(MImpresionX(o.Total), 15);
    if (corto)
        l << PausaImpresionX();
    l << separador() << L(QStringLiteral("Totales"), 15) + R(MImpresionX(m.TotalContado), 10) + R(MImpresionX(m.TotalVentas), 15)
      << separador();
}

// Cash totals, the count and the sales by payment method.
void XPuerto::totales()
{
    // The labels are padded by hand to one length, 13 characters in the short layout and 9 in the
    // full one, so that the amounts end in the same column. The large TOTAL line is not
    // right-aligned like the others.
    l << QStringLiteral("Totales Efectivo") << QString()
      << (corto ? QStringLiteral("Entradas     ") : QStringLiteral("Entradas ")) + R(T(m.Entradas), 9)
      << (corto ? QStringLiteral("Salidas      ") : QStringLiteral("Salidas  ")) + R(T(m.Salidas), 9)
      << (corto ? QStringLiteral("Ventas       ") : QStringLiteral("Ventas   ")) + R(T(m.VentasContado), 9)
      << enGrande((corto ? QStringLiteral("TOTAL ") : QStringLiteral("TOTAL    ")) + T(m.TotalesContado));

    // The full layout writes a heading for a count typed as one amount and no pauses; the short
    // one does the reverse. Both show the difference.
    cuadre(m, c, true, l, !corto, corto);

    // Sales by payment method of the chosen till.
    l << separador() << resaltado(QStringLiteral("Ventas por formas de pago"))
      << QStringLiteral("          ") + m.NombreCaja << QStringLiteral("                      Ventas      Propinas ");
    // These totals are added up from the lines as they are printed, without a filter, so payment
    // methods with no sales also appear. They cover sales and tips only.
    Centimos ventas = 0, propinas = 0;
    for (const VentasFormaPago &f : m.FormasPago) {
        l << L(A(f.Descripcion), 20) + u' ' + R(MImpresionX(f.Ventas), 8) + u' ' + R(MImpresionX(f.Propinas), 8);
        ventas += f.Ventas;
        propinas += f.Propinas;
    }
    l << L(QStringLiteral("TOTAL"), 20) + u' ' + R(MImpresionX(ventas), 8) + u' ' + R(MImpresionX(propinas), 8);
    // Prepayments are listed apart and have no total row; their amounts enter neither the sales
    // nor the tips added up above.
    if (!m.Prepagos.isEmpty()) {
        l << separador() << resaltado(QStringLiteral("Prepagos de reservas"))
          << QStringLiteral("                     Cobrado     Devuelto");
        for (const PrepagosFormaPago &p : m.Prepagos)
            l << L(A(p.Descripcion), 20) + u' ' + R(MImpresionX(p.Cobrado), 8) + u' ' + R(MImpresionX(p.Devuelto), 8);
    }
}

// Tips and pending balances.
void XPuerto::pagos()
{
    if (!m.BotesOperador.isEmpty()) {
        if (corto)
            l << PausaImpresionX();
        l << separador() << resaltado(QStringLiteral("Propinas"))
          << L(QStringLiteral("Operador"), 10) + R(QStringLiteral("Contado"), 10) + R(QStringLiteral("Tarjetas"), 10)
                 + R(QStringLiteral("TOTAL"), 10)
          << separador();
        Centimos contado = 0, tarjeta = 0, total = 0;
        for (const BoteOperador &b : m.BotesOperador) {
            // An entry without a name is skipped before the sums, so the totals row always agrees
            // with the lines above it.
            if (b.Nombre.isEmpty())
                continue;
            l << L(A(b.Nombre), 10) + R(MImpresionX(b.Contado), 10) + R(MImpresionX(b.Tarjeta), 10) + R(MImpresionX(b.Total), 10);
            contado += b.Contado;
            tarjeta += b.Tarjeta;
            total += b.Total;
        }
        l << separador()
          << L(QStringLiteral("Totales"), 10) + R(MImpresionX(contado), 10) + R(MImpresionX(tarjeta), 10) + R(MImpresionX(total), 10);
    }

    // Pending balances.
    if (m.HaySaldosPendientes) {
        if (corto)
            l << PausaImpresionX();
        l << separador() << resaltado(QStringLiteral("Saldos Pendientes"))
          << QStringLiteral("            Hora     Operador    Importe") << separador();
        // The last element of SaldosPendientes is the parked amount and not a table, hence the
        // loop stops one short of the end. HaySaldosPendientes has to mean that this element
        // exists, because last() needs a list that is not empty; with it alone, no table line is
        // printed and mesas stays 0.
        Centimos mesas = 0;
        for (qsizetype i = 0; i + 1 < m.SaldosPendientes.size(); ++i) {
            const SaldoPendiente &s = m.SaldosPendientes[i];
            // The description and the operator's name are cut to 11 characters so that a long one
            // cannot push the amount to the right. The amount of a pending balance is already
            // text, so it is formatted without MImpresionX.
            l << L(A(s.Descripcion).left(11), 11) + u' ' + s.Hora + u' ' + R(A(s.NombreOperador).left(11), 11) + u' '
                     + R(FormateaTextoDosDecimales(app, s.Importe), 10);
            mesas += ACentimos(s.Importe);
        }
        const Centimos aparcado = ACentimos(m.SaldosPendientes.last().Importe);
        // The width of each amount fills what its label leaves of 40 characters: 8 + 32, 21 + 19,
        // 22 + 18, and 32 + 8 for the longer label of the short layout. With tables owing 20.00,
        // 5.00 parked and 200.00 of expected cash, the rows read 5.00, 25.00 and 225.00.
        l << QStringLiteral("Aparcado") + R(FormateaTextoDosDecimales(app, m.SaldosPendientes.last().Importe), 32)
          << separador() << resaltado(QStringLiteral("Total Saldo pendiente") + R(MImpresionX(aparcado + mesas), 19))
          << separador()
          << resaltado(corto ? QStringLiteral("Total Real (Contado) + Pendiente")
                                   + R(MImpresionX(aparcado + mesas + m.TotalesContado), 8)
                             : QStringLiteral("Total Real + Pendiente")
                                   + R(MImpresionX(aparcado + mesas + m.TotalesContado), 18));
    }
}

// Sales and pending balances by place, covers, commissions and the feed.
void XPuerto::pie()
{
    if (corto)
        l << PausaImpresionX();
    l << separador() << resaltado(QStringLiteral("Ventas por Lugares "));
    // The sales use the pause inside lugares in the short layout; the pending balances further
    // down have theirs before the call instead, so they do not ask for a second one.
    lugares(m, m.VentasPorMesa, l, corto);

    // Pending balances by place.
    if (m.HaySaldosPendientes) {
        l << resaltado(QStringLiteral("Saldos pendientes por Zonas"));
        const QList<ImporteMesa> pendientes = PendientesPorLugar(app, m);
        if (corto)
            l << PausaImpresionX();
        lugares(m, pendientes, l);
    }

    if (!corto)
        comensales(app, m, l);

    if (app.state<ParametrosDocumentos>().ImprimeComisiones) {
        l << QString() << resaltado(QStringLiteral("Comisiones"));
        Centimos suma = 0;
        for (const VentasOperador &o : m.Operadores) {
            // Operators without a positive commission base are skipped. The total adds the same
            // amounts that are printed, so the column adds up on paper.
            if (o.BaseComision <= 0)
                continue;
            const Centimos comision = o.ImporteComision();
            l << L(A(o.Nombre), 15) + R(MImpresionX(comision), 10);
            suma += comision;
        }
        l << separador() << L(QStringLiteral("Totales"), 15) + R(MImpresionX(suma), 10);
    }

    l << QString();
    if (!corto)
        l << QString();
    // The empty lines set in LineasFinTicket come on top of the ones just written; zero or a
    // negative value adds none.
    for (int i = 0; i < app.state<AjustesImpresion>().LineasFinTicket; ++i)
        l << QString();
}

QStringList lineasXPuertoImpresion(App &app, const ModeloX &m, const ConteoPantallaX &c, bool corto)
{
    XPuerto x(app, m, c, corto);
    ImprimeBloquesRecibo(x);
    return x.l;
}

} // namespace

QStringList LineasXPuerto(App &app, const ModeloX &m, const ConteoPantallaX &c)
{
    return lineasXPuertoImpresion(app, m, c, false);
}

QStringList LineasXPuertoCorto(App &app, const ModeloX &m, const ConteoPantallaX &c)
{
    // The short layout is first composed with the ordinary modes and changed afterwards as a
    // whole, so the blocks need no second set of styles. Mode 0 becomes 1 and mode 8 becomes 9;
    // large text still opens with 32 but now closes with 1.
    QStringList l = lineasXPuertoImpresion(app, m, c, true);
    for (QString &linea : l)
        linea.replace(modo(0), modo(1)).replace(modo(8), modo(9));
    // The replacement only reaches modes already written in the text. Without this one, the lines
    // before the first mode change would print in whatever mode the printer was in.
    if (!l.isEmpty())
        l.first().prepend(modo(1));
    return l;
}

namespace {

// The blind port report, block by block: the heading, the count (the
// difference itself only where ZCIEGA_DESCUADRE allows it), the covers and
// the feed; no sales.
struct XCiegaPuerto final : BloquesX {
    QStringList l;

    using BloquesX::BloquesX;

    void cabecera() override { encabezado(app, m, l); }
    void lineas() override {}
    // No pause is asked for, so the count is headed as in the full layout. With the setting off, a
    // count that differs still prints the counted amount, but not the difference.
    void totales() override { cuadre(m, c, app.state<AjustesImpresion>().ZCiegaDescuadre, l); }
    void pagos() override {}
    void pie() override { comensales(app, m, l); }
    void qr() override
    {
        for (int i = 0; i < app.state<AjustesImpresion>().LineasFinTicket; ++i)
            l << QString();
    }
};

} // namespace

QStringList LineasXCiegaPuerto(App &app, const ModeloX &m, const ConteoPantallaX &c)
{
    XCiegaPuerto x(app, m, c);
    ImprimeBloquesRecibo(x);
    return x.l;
}

namespace {

// A raw printer known by name: the heading, the sales by operator and the
// cash totals in columns over the receipt width, the other sections as on
// a port.
struct XSpool final : BloquesX {
    QStringList l;
    int m0 = 0;
    // This default is replaced in the constructor by the width read from the settings, together
    // with the margin.
    int ancho = 40;
    QString sep;

    XSpool(App &a, const ModeloX &modelo, const ConteoPantallaX &conteo)
        : BloquesX(a, modelo, conteo)
    {
        // Inside the constructor this name hides the count inherited from BloquesX; the blocks see
        // the count again. The separator spans margin and width, so a margin of 2 and a width of
        // 40 give 42 underscores.
        const ColumnasRecibo c = LeeColumnasRecibo(app);
        m0 = c.margen;
        ancho = c.ancho;
        sep = RepiteCadena(QStringLiteral("_"), m0 + ancho);
    }
    // Lays out one line. The '#' parts the columns in the text and likewise the values in both
    // code strings, while width and margin are the same for every line of the report.
    QString col(const QString &t, const char *a, const char *z) const
    {
        return ComponeLineaColumnas(t, QLatin1String(a), ancho, QLatin1String(z), m0);
    }

    void cabecera() override
    {
        l << col(QStringLiteral("X numero ") + QString::number(m.NumeroX) + QStringLiteral(" caja ") + m.NombreCaja, "1", "2")
          << col(m.Fecha.toString(QStringLiteral("dd/MM/yy")) + u'#' + app.clock().time().toString(QStringLiteral("HH:mm:ss")),
                 "1#1", "1#1")
          << sep;
    }
    void lineas() override;
    void totales() override;
    void pagos() override;
    void pie() override;
    void qr() override
    {
        // The two fixed empty lines that the full port layout writes in pie are written here,
        // before the ones from the settings.
        l << QString() << QString();
        for (int i = 0; i < app.state<AjustesImpresion>().LineasFinTicket; ++i)
            l << QString();
    }
    void lugares(const QList<ImporteMesa> &importes, const QString &fin, const QString &borrado);
};

// Sales by operator.
void XSpool::lineas()
{
    l << col(QStringLiteral("Ventas por Operador"), "1", "2") << col(QStringLiteral("Contado#Total"), "2#2", "1#1");
    // The same filter as on a port: no line for a total of zero or less, with the totals row taken
    // from the model.
    for (const VentasOperador &o : m.Operadores)
        if (o.Total > 0)
            l << col(A(o.Nombre) + u'#' + MImpresionX(o.Contado) + u'#' + MImpresionX(o.Total), "1#2#2", "1");
    l << sep << col(QStringLiteral("Totales#") + MImpresionX(m.TotalContado) + u'#' + MImpresionX(m.TotalVentas), "1#2#2", "1")
      << sep;
}

// Cash totals, the count and the sales by payment method of the chosen till.
void XSpool::totales()
{
    l << col(QStringLiteral("Totales Efectivo"), "1", "1") << QString()
      << col(QStringLiteral("Entradas#") + T(m.Entradas), "1#2", "1")
      << col(QStringLiteral("Salidas#") + T(m.Salidas), "1#2", "1")
      << col(QStringLiteral("Ventas#") + T(m.VentasContado), "1#2", "1")
      << col(QStringLiteral("Total#") + T(m.TotalesContado), "1#2", "1#2");

    // SinConfirmar is not looked at in this layout, so a count that is only unconfirmed gets no
    // heading. The difference below is tested on the amounts alone, as in cuadre.
    if (c.Introducido && c.PorMonedas) {
        l << QString() << col(CabeceraCuadreX(m), "1", "1");
        for (const MonedaConteo &mc : c.Conteo)
            if (mc.Cantidad > 0)
                l << col(mc.Texto + u'#' + QString::number(mc.Cantidad), "2#2", "1#1");
    } else if (c.Introducido) {
        l << col(CabeceraCuadreX(m), "1", "1");
    }
    const Centimos descuadre = c.DineroEnCaja - m.TotalesContado;
    if (descuadre != 0)
        l << col(QStringLiteral("Contado en Caja #") + MImpresionX(c.DineroEnCaja), "2#2", "1#1")
          << col(QStringLiteral("Descuadre#") + MImpresionX(descuadre), "2#2", "1#1");

    l << sep << col(QStringLiteral("Ventas por formas de pago ") + m.NombreCaja, "1", "1")
      << col(QStringLiteral("Ventas#Propinas"), "2#2", "1#1");
    Centimos ventas = 0, propinas = 0;
    for (const VentasFormaPago &f : m.FormasPago) {
        l << col(A(f.Descripcion) + u'#' + MImpresionX(f.Ventas) + u'#' + MImpresionX(f.Propinas), "0#2#2", "1#0#0");
        ventas += f.Ventas;
        propinas += f.Propinas;
    }
    l << col(QStringLiteral("Total#") + MImpresionX(ventas) + u'#' + MImpresionX(propinas), "1#2#2", "2#2#2");
    if (!m.Prepagos.isEmpty()) {
        l << sep << col(QStringLiteral("Prepagos de reservas"), "1", "1") << col(QStringLiteral("Cobrado#Devuelto"), "2#2", "1#1");
        for (const PrepagosFormaPago &p : m.Prepagos)
            l << col(A(p.Descripcion) + u'#' + MImpresionX(p.Cobrado) + u'#' + MImpresionX(p.Devuelto), "0#2#2", "1#0#0");
    }
}

// Tips and pending balances.
void XSpool::pagos()
{
    if (!m.BotesOperador.isEmpty()) {
        l << sep << col(QStringLiteral("Propinas"), "1", "1")
          << col(QStringLiteral("Operador#Contado#Tarjetas#Total"), "1#1#1#1", "1#1#1#1") << sep;
        Centimos contado = 0, tarjeta = 0, total = 0;
        for (const BoteOperador &b : m.BotesOperador) {
            // Skipped before adding, as in XPuerto::pagos, to keep the totals row equal to the sum
            // of the lines.
            if (b.Nombre.isEmpty())
                continue;
            l << col(A(b.Nombre) + u'#' + MImpresionX(b.Contado) + u'#' + MImpresionX(b.Tarjeta) + u'#' + MImpresionX(b.Total),
                     "1#2#2#2", "0#0#0#1");
            contado += b.Contado;
            tarjeta += b.Tarjeta;
            total += b.Total;
        }
        l << sep
          << col(QStringLiteral("Totales#") + MImpresionX(contado) + u'#' + MImpresionX(tarjeta) + u'#' + MImpresionX(total),
                 "1#2#2#2", "0#0#0#1");
    }

    if (m.HaySaldosPendientes) {
        l << sep << col(QStringLiteral("Saldos pendientes"), "1", "1")
          << col(QStringLiteral("Hora#Operador#Importe#"), "1#2#2", "0#0#0") << sep;
        Centimos mesas = 0;
        // As on a port, the last element is the parked amount and is kept out of the table lines;
        // it is added to them only in the two totals below.
        for (qsizetype i = 0; i + 1 < m.SaldosPendientes.size(); ++i) {
            const SaldoPendiente &sp = m.SaldosPendientes[i];
            l << col(A(sp.Descripcion) + u'#' + sp.Hora + u'#' + A(sp.NombreOperador) + u'#'
                         + FormateaTextoDosDecimales(app, sp.Importe),
                     "1#0#0#2", "0#0#0#0");
            mesas += ACentimos(sp.Importe);
        }
        const Centimos aparcado = ACentimos(m.SaldosPendientes.last().Importe);
        l << col(QStringLiteral("Aparcado#") + FormateaTextoDosDecimales(app, m.SaldosPendientes.last().Importe), "1#2", "1#1")
          << sep << col(QStringLiteral("Total Saldo pendiente#") + MImpresionX(aparcado + mesas), "1#2", "1#1") << sep
          << col(QStringLiteral("Total Real + Pendiente#") + MImpresionX(aparcado + mesas + m.TotalesContado), "1#2", "1#1");
    }
}

// The places with an amount, each line ended by fin, then the deleted
// place under its own text.
void XSpool::lugares(const QList<ImporteMesa> &importes, const QString &fin, const QString &borrado)
{
    // This member hides the free function of the same name used by the port layouts, but keeps its
    // rule of leaving out sums that are not positive. The pending balances pass "#" as fin, which
    // adds an empty last column to each line; the sales pass nothing.
    for (const ImporteMesa &lugar : m.ListaLugares) {
        const QString s = SumaImportesLugar(importes, lugar.CodigoLugar);
        if (ACentimos(s) > 0)
            l << col(A(lugar.NombreLugar) + u'#' + s + fin, "0#2", "1#1");
    }
    const QString s = SumaImportesLugar(importes, QStringLiteral("NoEncontrado"));
    if (ACentimos(s) > 0)
        l << col(borrado + u'#' + s + u'#', "0#2", "1#1");
}

// Sales and pending balances by place, covers and commissions.
void XSpool::pie()
{
    l << sep << col(QStringLiteral("Ventas por Lugares"), "1", "1");
    lugares(m.VentasPorMesa, QString(), QStringLiteral("Lugar Borrado"));
    if (m.HaySaldosPendientes) {
        l << col(QStringLiteral("Saldos pendientes por zonas"), "1", "1");
        lugares(PendientesPorLugar(app, m), QStringLiteral("#"), QStringLiteral("Lugar borrado"));
    }

    if (app.state<AjustesImpresion>().ImprimirComensales) {
        l << sep;
        // For all tills the section needs a total to be present, and for one till it needs
        // HayComensales. Otherwise only the separator above is printed, not a zero as on a port.
        if (m.CajaElegida == QLatin1String("T")) {
            if (m.ComensalesTodasCajas)
                l << col(QStringLiteral("Comensales ") + m.NombreCaja, "1", "1")
                  << col(QStringLiteral("Total comensales#") + QString::number(*m.ComensalesTodasCajas) + u'#', "0#2",
                         "1#1");
        } else if (m.HayComensales) {
            l << col(QStringLiteral("Comensales"), "1", "1")
              << col(QStringLiteral("Total comensales#") + QString::number(m.Comensales) + u'#', "0#2", "0#0");
        }
    }

    if (app.state<ParametrosDocumentos>().ImprimeComisiones) {
        l << QString() << col(QStringLiteral("Comisiones#"), "1", "1");
        Centimos suma = 0;
        for (const VentasOperador &o : m.Operadores) {
            if (o.BaseComision <= 0)
                continue;
            const Centimos comision = o.ImporteComision();
            l << col(A(o.Nombre) + u'#' + MImpresionX(comision) + u'#', "0#2", "1#1");
            suma += comision;
        }
        l << sep << col(QStringLiteral("Totales#") + MImpresionX(suma) + u'#', "0#2", "1#1");
    }
}

// The print-job elements of an OPOS receipt printer: the sections of the
// port layout without separators, empty lines or print modes, or, blind,
// the heading and the count centred.
struct XOpos final : BloquesX {
    // Besides leaving out blocks, this flag sets the alignment that linea gives to every text, so
    // both variants can share cabecera and the count.
    const bool ciega;
    QList<ElementoOpos> e;

    XOpos(App &a, const ModeloX &modelo, const ConteoPantallaX &conteo, bool esCiega)
        : BloquesX(a, modelo, conteo)
        , ciega(esCiega)
    {
    }
    // Ordinary text goes through here so that the alignment is chosen in one place. The title and
    // the closing element are added directly, because their other fields differ.
    void linea(const QString &texto) { e.append({1, 1, ciega ? 1 : 2, texto}); }

    void cabecera() override
    {
        e.append({1, 3, 1, A(QStringLiteral("X nº ") + QString::number(m.NumeroX))});
        // The locale is named outright so that the day and the month are printed in Spanish
        // whatever the language of the system.
        const QString fecha = QLocale(QLocale::Spanish, QLocale::Spain).toString(m.Fecha, QStringLiteral("dddd, d MMM yyyy"))
                              + QStringLiteral(" a las ") + app.clock().time().toString(QStringLiteral("HH:mm:ss"));
        linea(ciega ? fecha : A(fecha));
        linea(QStringLiteral("X numero ") + QString::number(m.NumeroX) + QStringLiteral(" de la caja ") + m.NombreCaja);
    }
    void lineas() override;
    void totales() override;
    void pagos() override;
    void pie() override;
    void qr() override { e.append({99, 4, 1, QString()}); }
};

// Sales by operator.
void XOpos::lineas()
{
    // The blind report must not reveal sales, so this block, pagos and pie return at once. Any new
    // block showing figures needs the same check.
    if (ciega)
        return;
    linea(L(QStringLiteral("Operador"), 15) + R(QStringLiteral("Contado"), 10) + R(QStringLiteral("Total"), 15));
    for (const VentasOperador &o : m.Operadores)
        if (o.Total > 0)
            linea(L(A(o.Nombre), 15) + R(MImpresionX(o.Contado), 10) + R(MImpresionX(o.Total), 15));
    linea(L(QStringLiteral("Totales"), 15) + R(MImpresionX(m.TotalContado), 10) + R(MImpresionX(m.TotalVentas), 15));
}

// Cash totals and the count.
void XOpos::totales()
{
    // The expected cash is withheld from the blind report. In neither variant does this printer
    // get the counted amount or the difference, nor the sales by payment method and the
    // prepayments that the port layout adds here.
    if (!ciega) {
        linea(QStringLiteral("Totales Efectivo"));
        linea(QStringLiteral("Entradas ") + R(T(m.Entradas), 9));
        linea(QStringLiteral("Salidas  ") + R(T(m.Salidas), 9));
        linea(QStringLiteral("Ventas   ") + R(T(m.VentasContado), 9));
        linea(QStringLiteral("TOTAL    ") + R(T(m.TotalesContado), 9));
    }
    // A count typed as one amount writes no count heading on this printer;
    // one left unconfirmed writes the heading alone.
    if (c.SinConfirmar) {
        linea(CabeceraCuadreX(m));
    } else if (c.Introducido && c.PorMonedas) {
        linea(CabeceraCuadreX(m));
        for (const MonedaConteo &mc : c.Conteo)
            if (mc.Cantidad >= 1)
                linea(L(mc.Texto, 7) + R(QString::number(mc.Cantidad), 4));
    }
}

// Tips and pending balances.
void XOpos::pagos()
{
    // Tips and pending balances would give away part of what the till should hold, so they stay
    // out of the blind report.
    if (ciega)
        return;
    if (!m.BotesOperador.isEmpty()) {
        linea(QStringLiteral("Propinas"));
        linea(L(QStringLiteral("Operador"), 10) + R(QStringLiteral("Contado"), 10) + R(QStringLiteral("Tarjetas"), 10)
              + R(QStringLiteral("TOTAL"), 10));
        Centimos contado = 0, tarjeta = 0, total = 0;
        for (const BoteOperador &b : m.BotesOperador) {
            if (b.Nombre.isEmpty())
                continue;
            linea(L(A(b.Nombre), 10) + R(MImpresionX(b.Contado), 10) + R(MImpresionX(b.Tarjeta), 10) + R(MImpresionX(b.Total), 10));
            contado += b.Contado;
            tarjeta += b.Tarjeta;
            total += b.Total;
        }
        linea(L(QStringLiteral("Totales"), 10) + R(MImpresionX(contado), 10) + R(MImpresionX(tarjeta), 10) + R(MImpresionX(total), 10));
    }
    if (m.HaySaldosPendientes) {
        linea(QStringLiteral("Saldos Pendientes"));
        linea(QStringLiteral(" N Mesa     Hora     Operador    Importe"));
        Centimos mesas = 0;
        // The last element is again the parked amount, so it is left out of the lines and needs to
        // exist whenever HaySaldosPendientes is on.
        for (qsizetype i = 0; i + 1 < m.SaldosPendientes.size(); ++i) {
            const SaldoPendiente &s = m.SaldosPendientes[i];
            linea(L(s.Descripcion.left(11), 11) + u' ' + s.Hora + u' ' + R(A(s.NombreOperador).left(11), 11) + u' '
                  + R(FormateaTextoDosDecimales(app, s.Importe), 10));
            mesas += ACentimos(s.Importe);
        }
        const Centimos aparcado = ACentimos(m.SaldosPendientes.last().Importe);
        linea(QStringLiteral("Aparcado") + R(FormateaTextoDosDecimales(app, m.SaldosPendientes.last().Importe), 32));
        linea(QStringLiteral("Total Saldo pendiente") + R(MImpresionX(aparcado + mesas), 19));
        linea(QStringLiteral("Total Real + Pendiente") + R(MImpresionX(aparcado + mesas + m.TotalesContado), 18));
    }
}

// Sales and pending balances by place (every place, also without sales)
// and commissions.
void XOpos::pie()
{
    if (ciega)
        return;
    // A local version of the place list, which hides the free function because the rule differs:
    // only the deleted place is tested for an amount here. With three places and sales in one, all
    // three lines are printed.
    const auto lugares = [&](const QList<ImporteMesa> &importes) {
        for (const ImporteMesa &lugar : m.ListaLugares)
            linea(L(QStringLiteral("    - ") + A(lugar.NombreLugar), 20) + R(SumaImportesLugar(importes, lugar.CodigoLugar), 10));
        const QString s = SumaImportesLugar(importes, QStringLiteral("NoEncontrado"));
        if (ACentimos(s) > 0)
            linea(L(QStringLiteral("    - Lugar Borrado"), 20) + QStringLiteral("    ") + R(s, 10));
    };
    linea(QStringLiteral("Ventas por Lugares "));
    lugares(m.VentasPorMesa);
    if (m.HaySaldosPendientes) {
        linea(QStringLiteral("Saldos pendientes por Zonas"));
        lugares(PendientesPorLugar(app, m));
    }
    // The covers have no section on this printer, so the commissions follow the places directly.
    // Their total again adds only the operators printed.
    if (app.state<ParametrosDocumentos>().ImprimeComisiones) {
        linea(QStringLiteral("Comisiones"));
        Centimos suma = 0;
        for (const VentasOperador &o : m.Operadores) {
            if (o.BaseComision <= 0)
                continue;
            const Centimos comision = o.ImporteComision();
            linea(L(o.Nombre, 15) + R(MImpresionX(comision), 10));
            suma += comision;
        }
        linea(L(QStringLiteral("Totales"), 15) + R(MImpresionX(suma), 10));
    }
}

} // namespace

QStringList LineasXSpool(App &app, const ModeloX &m, const ConteoPantallaX &c)
{
    XSpool x(app, m, c);
    ImprimeBloquesRecibo(x);
    return x.l;
}

// Serves both the ordinary and the blind report; the caller chooses with ciega. The elements are
// returned in the order in which the blocks added them.
QList<ElementoOpos> ElementosXOpos(App &app, const ModeloX &m, const ConteoPantallaX &c, bool ciega)
{
    XOpos x(app, m, c, ciega);
    ImprimeBloquesRecibo(x);
    return x.e;
}

} // namespace tpv
