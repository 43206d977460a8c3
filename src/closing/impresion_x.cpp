#include "closing/impresion_x.h"

#include "core/app.h"
#include "core/formato.h"
#include "printing/comandos_impresora.h"
#include "printing/puerto_impresora.h"
#include "printing/texto_impresora.h"
#include "state/ajustes_terminal.h"
#include "state/parametros_globales.h"

namespace tpv {

namespace {

QString modo(int n) { return QString(QChar(27)) + QChar(33) + QChar(n); }
QString titulo(const QString &t) { return modo(32) + t + modo(0); }
QString resaltado(const QString &t) { return modo(8) + t + modo(0); }
QString separador(int n = 40) { return RepiteCadena(QStringLiteral("_"), n); }
QString L(const QString &t, int n) { return AlineaIzquierda(t, n); }
QString R(const QString &t, int n) { return AlineaDerecha(t, n); }
QString M(double x) { return FormateaDosDecimales(x); }
QString A(const QString &t) { return ConvierteAcentos(t); }

void cabecera(App &app, const ModeloX &m, QStringList &l)
{
    l << separador() << titulo(QStringLiteral("X nº ") + QString::number(m.NumeroX)) << titulo(m.NombreCaja)
      << m.Fecha.toString(QStringLiteral("dd/MM/yy")) + QStringLiteral("       ")
             + app.clock().time().toString(QStringLiteral("HH:mm:ss"))
      << QStringLiteral("X numero ") + QString::number(m.NumeroX) + QStringLiteral(" de la caja ") + m.NombreCaja
      << separador();
}

QString cabeceraCuadre(const ModeloX &m)
{
    return m.CajaElegida == QLatin1String("T") ? L(QStringLiteral("Cuadre del Dinero de Todas las Cajas"), 29)
                                                 : L(QStringLiteral("Cuadre de Caja ") + m.NombreCaja, 29);
}

// The count block and the counted-cash lines, shared by both layouts.
void cuadre(const ModeloX &m, const ConteoPantallaX &c, bool conDescuadre, QStringList &l)
{
    if (c.Introducido && c.PorMonedas) {
        l << QString() << cabeceraCuadre(m);
        for (const MonedaConteo &mc : c.Conteo)
            if (mc.Cantidad >= 1)
                l << L(mc.Texto, 7) + R(QString::number(mc.Cantidad), 4);
    } else if (c.Introducido) {
        l << cabeceraCuadre(m);
    }
    const double descuadre = RedondeaDosDecimales(c.DineroEnCaja - m.TotalesContado);
    if (descuadre != 0) {
        l << QStringLiteral("Contado en Caja ") + R(M(c.DineroEnCaja), 9);
        if (conDescuadre)
            l << QStringLiteral("Descuadre        ") + R(M(descuadre), 9);
    }
}

void comensales(App &app, const ModeloX &m, QStringList &l)
{
    if (!app.state<AjustesTerminal>().ImprimirComensales)
        return;
    l << separador(32) << QStringLiteral("Comensales ") + m.NombreCaja
      << QStringLiteral(" -Total Comensales ") + QString::number(m.Comensales);
}

void lugares(const ModeloX &m, const QList<ImporteMesa> &importes, QStringList &l)
{
    for (const ImporteMesa &lugar : m.ListaLugares) {
        const QString s = SumaImportesLugar(importes, lugar.CodigoLugar);
        if (LeeImporte(s) > 0)
            l << L(QStringLiteral("    - ") + lugar.NombreLugar, 20) + R(s, 10);
    }
    const QString s = SumaImportesLugar(importes, QStringLiteral("NoEncontrado"));
    if (LeeImporte(s) > 0)
        l << L(QStringLiteral("    - Lugar Borrado"), 20) + QStringLiteral("    ") + R(s, 10);
}

} // namespace

bool EsPuertoTicket(const QString &puerto)
{
    const QString prefijo = puerto.left(3);
    return prefijo == QLatin1String("LPT") || prefijo == QLatin1String("COM");
}

CuadreX CuadreDeConteo(const ModeloX &m, const ConteoPantallaX &c)
{
    CuadreX q;
    q.TotalCaja = m.TotalesContado;
    q.TotalContado = c.Introducido ? c.DineroEnCaja : m.TotalesContado;
    q.PorMonedas = c.Introducido && c.PorMonedas;
    if (q.PorMonedas)
        q.Conteo = c.Conteo;
    return q;
}

QStringList LineasXPuerto(App &app, const ModeloX &m, const ConteoPantallaX &c)
{
    const auto T = [&app](double x) { return FormateaTextoDosDecimales(app, M(x)); };
    const auto &pg = app.state<ParametrosGlobales>();
    QStringList l;
    cabecera(app, m, l);

    // Sales by operator.
    l << L(QStringLiteral("Operador"), 15) + R(QStringLiteral("Contado"), 10) + R(QStringLiteral("Total"), 15)
      << separador();
    for (const VentasOperador &o : m.Operadores)
        if (o.Total > 0)
            l << L(A(o.Nombre), 15) + R(M(o.Contado), 10) + R(M(o.Total), 15);
    l << separador() << L(QStringLiteral("Totales"), 15) + R(M(m.TotalContado), 10) + R(M(m.TotalVentas), 15)
      << separador();

    // Cash totals.
    l << QStringLiteral("Totales Efectivo") << QString() << QStringLiteral("Entradas ") + R(T(m.Entradas), 9)
      << QStringLiteral("Salidas  ") + R(T(m.Salidas), 9) << QStringLiteral("Ventas   ") + R(T(m.VentasContado), 9)
      << titulo(QStringLiteral("TOTAL    ") + T(m.TotalesContado));

    cuadre(m, c, true, l);

    // Sales by payment method of the chosen till.
    l << separador() << resaltado(QStringLiteral("Ventas por formas de pago"))
      << QStringLiteral("          ") + m.NombreCaja << QStringLiteral("                      Ventas      Propinas ");
    double ventas = 0, propinas = 0;
    for (const VentasFormaPago &f : m.FormasPago) {
        l << L(f.Descripcion, 20) + u' ' + R(M(f.Ventas), 8) + u' ' + R(M(f.Propinas), 8);
        ventas += f.Ventas;
        propinas += f.Propinas;
    }
    l << L(QStringLiteral("TOTAL"), 20) + u' ' + R(M(ventas), 8) + u' ' + R(M(propinas), 8);

    // Tips.
    if (!m.BotesOperador.isEmpty()) {
        l << separador() << resaltado(QStringLiteral("Propinas"))
          << L(QStringLiteral("Operador"), 10) + R(QStringLiteral("Contado"), 10) + R(QStringLiteral("Tarjetas"), 10)
                 + R(QStringLiteral("TOTAL"), 10)
          << separador();
        double contado = 0, tarjeta = 0, total = 0;
        for (const BoteOperador &b : m.BotesOperador) {
            if (b.Nombre.isEmpty())
                continue;
            l << L(A(b.Nombre), 10) + R(M(b.Contado), 10) + R(M(b.Tarjeta), 10) + R(M(b.Total), 10);
            contado += b.Contado;
            tarjeta += b.Tarjeta;
            total += b.Total;
        }
        l << separador()
          << L(QStringLiteral("Totales"), 10) + R(M(contado), 10) + R(M(tarjeta), 10) + R(M(total), 10);
    }

    // Pending balances.
    if (m.HaySaldosPendientes) {
        l << separador() << resaltado(QStringLiteral("Saldos Pendientes"))
          << QStringLiteral("            Hora     Operador    Importe") << separador();
        double mesas = 0;
        for (qsizetype i = 0; i + 1 < m.SaldosPendientes.size(); ++i) {
            const SaldoPendiente &s = m.SaldosPendientes[i];
            l << L(s.Descripcion.left(11), 11) + u' ' + s.Hora + u' ' + R(A(s.NombreOperador).left(11), 11) + u' '
                     + R(FormateaTextoDosDecimales(app, s.Importe), 10);
            mesas += LeeImporte(s.Importe);
        }
        const double aparcado = LeeImporte(m.SaldosPendientes.last().Importe);
        l << QStringLiteral("Aparcado") + R(FormateaTextoDosDecimales(app, m.SaldosPendientes.last().Importe), 32)
          << separador() << resaltado(QStringLiteral("Total Saldo pendiente") + R(M(aparcado + mesas), 19))
          << separador()
          << resaltado(QStringLiteral("Total Real + Pendiente") + R(M(aparcado + mesas + m.TotalesContado), 18));
    }

    // Sales by place.
    l << separador() << resaltado(QStringLiteral("Ventas por Lugares "));
    lugares(m, m.VentasPorMesa, l);

    // Pending balances by place.
    if (m.HaySaldosPendientes) {
        l << resaltado(QStringLiteral("Saldos pendientes por Zonas"));
        QList<ImporteMesa> pendientes;
        // The parked tickets are no table: they stand on their own line above,
        // not under a deleted place.
        for (const SaldoPendiente &s : m.SaldosPendientes)
            if (!s.NMesa.isEmpty())
                pendientes.append({s.NMesa, LeeImporte(s.Importe), QStringLiteral("NoEncontrado"), {}, {}});
        AsignaLugaresMesas(app, m.ListaLugares, pendientes);
        lugares(m, pendientes, l);
    }

    comensales(app, m, l);

    if (pg.ImprimeComisiones) {
        l << QString() << resaltado(QStringLiteral("Comisiones"));
        double suma = 0;
        for (const VentasOperador &o : m.Operadores) {
            if (o.BaseComision <= 0)
                continue;
            const double comision = o.BaseComision * (o.Comision / 100);
            l << L(A(o.Nombre), 15) + R(M(comision), 10);
            suma += comision;
        }
        l << separador() << L(QStringLiteral("Totales"), 15) + R(M(suma), 10);
    }

    l << QString() << QString();
    for (int i = 0; i < app.state<AjustesTerminal>().LineasFinTicket; ++i)
        l << QString();
    return l;
}

QStringList LineasXCiegaPuerto(App &app, const ModeloX &m, const ConteoPantallaX &c)
{
    QStringList l;
    cabecera(app, m, l);
    // The difference is printed only where ZCIEGA_DESCUADRE allows it, which
    // this till does not read: off, as the setting comes.
    cuadre(m, c, false, l);
    comensales(app, m, l);
    for (int i = 0; i < app.state<AjustesTerminal>().LineasFinTicket; ++i)
        l << QString();
    return l;
}

bool ImprimeLineasPuerto(App &app, const QStringList &lineas, QString &error)
{
    PuertoImpresora puerto;
    if (!puerto.abre(app, app.state<AjustesTerminal>().PuertoTicket)) {
        error = puerto.error();
        return false;
    }
    for (const QString &linea : lineas)
        if (!puerto.escribeLinea(linea))
            break;
    CortaPapelPuerto(app, puerto);
    const bool ok = puerto.cierra();
    error = puerto.error();
    return ok;
}

} // namespace tpv
