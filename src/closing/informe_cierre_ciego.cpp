#include "closing/informe_cierre_ciego.h"

#include "closing/cierre_z.h"
#include "closing/detalle_zeta.h"
#include "closing/informe_x.h"
#include "closing/listados_cierre.h"
#include "core/app.h"
#include "core/base_principal.h"
#include "core/documentos_venta.h"
#include "core/fechas.h"
#include "core/formato.h"
#include "core/nombre_foto_operador.h"
#include "core/totales_documento.h"
#include "core/venta_contada.h"
#include "platform/recordset.h"
#include "platform/statement_registry.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_impresion.h"
#include "state/parametros_cierre.h"
#include "state/parametros_documentos.h"
#include "state/parametros_filas_creadas.h"

#include <QHash>
#include <QLocale>

#include <algorithm>
#include <type_traits>

namespace tpv {

namespace {

QString MCiego(Centimos c) { return FormateaCentimos(c); }
QString LCiego(const QString &t, int n) { return AlineaIzquierda(t, n); }
QString RCiego(const QString &t, int n) { return AlineaDerecha(t, n); }

// A rate as the report prints it: "10", "5,5".
QString tasaCiega(double r) { return QString::number(r).replace(u'.', u','); }

// The sums of a grouped query by its key column(s) joined with "|": counts
// as numbers, amounts (Centimos) each row's in cents.
template <typename Valor = double>
QHash<QString, Valor> sumasCiego(App &app, const QString &sql, const QVariantList &params, const QStringList &claves,
                                 const QString &valor)
{
    QHash<QString, Valor> h;
    db::Recordset rs = BasePrincipal(app).execute(sql, params);
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        QStringList k;
        for (const QString &c : claves)
            k << rs.text(c);
        if (rs.isNull(valor))
            continue;
        if constexpr (std::is_same_v<Valor, Centimos>)
            h[k.join(u'|')] += ACentimos(rs.number(valor));
        else
            h[k.join(u'|')] += rs.number(valor);
    }
    return h;
}

struct FormaPagoCiega {
    QString Codigo;
    QString Descripcion;
    QString TipoImpresion;
};

QList<FormaPagoCiega> formasPagoCiego(App &app)
{
    QList<FormaPagoCiega> l;
    db::Recordset rs = BasePrincipal(app).execute(
        TPV_SQL("SELECT descripcion, Codigo, TipoImpresion, Orden FROM FormasPago ORDER BY orden,descripcion"));
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        l.append({rs.text(QStringLiteral("Codigo")), rs.text(QStringLiteral("descripcion")),
                  rs.text(QStringLiteral("TipoImpresion"))});
    return l;
}

QList<std::pair<QString, QString>> operadoresCiego(App &app)
{
    QList<std::pair<QString, QString>> l;
    db::Recordset rs = BasePrincipal(app).execute(TPV_SQL("SELECT Codigo, Nombre FROM Operadores ORDER BY Nombre"));
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        l.append({rs.text(QStringLiteral("Codigo")), rs.text(QStringLiteral("Nombre"))});
    return l;
}

// The sum and count of the till's cash collections of pending documents
// paid with that method.
std::pair<Centimos, qlonglong> cobrosSegunTipoCiego(App &app, const QString &forma, const QString &caja)
{
    db::Recordset rs = BasePrincipal(app).execute(
        TPV_SQL("SELECT SUM(ImporteCobrado) AS ImporteCobrado, COUNT(NDocumento) AS Ndocumentos FROM Cobros "
                "WHERE Z = 0 AND FormaCobro = ? AND Ncaja = ?"),
        {forma, caja});
    if (rs.isEmpty())
        return {0, 0};
    return {ACentimos(rs.number(QStringLiteral("ImporteCobrado"))), rs.integer(QStringLiteral("Ndocumentos"))};
}

void cabeceraCiego(App &app, const PeticionCierreCiego &p, QStringList &l)
{
    const auto &pg = app.state<ParametrosDocumentos>();
    l << RCiego(pg.EmpresaNombre, 20) << RCiego(pg.EmpresaNif, 20) << RCiego(QStringLiteral("Cp: ") + pg.EmpresaCodigoPostal, 20)
      << RCiego(pg.EmpresaPoblacion, 20) << RCiego(pg.EmpresaProvincia, 20) << p.TituloCierre;
    l << QStringLiteral("Sesion Abierta el ") + p.FechaInicioSesion.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"))
             + QStringLiteral(" Fecha y hora del cierre de caja ") + p.Fecha + u' '
             + app.clock().time().toString(QStringLiteral("HH:mm:ss"));
}

void impuestosCiego(App &app, const PeticionCierreCiego &p, QStringList &l)
{
    const QString impuesto = app.state<ParametrosDocumentos>().TextoNombImpuesto;
    l << QStringLiteral("Total ventas caja ") + p.NombreCaja << RCiego(MCiego(p.TotalVentasCaja), 10)
      << QStringLiteral("Tasa  Total ") + impuesto + QStringLiteral("  Total Sin ") + impuesto;
    for (const DesgloseIva &d : CalculaDesgloseIvaCaja(app, p.CajaCierre))
        if (d.BaseImponible > 0)
            l << RCiego(tasaCiega(d.PorcentajeIva) + QStringLiteral(" %"), 4) + RCiego(MCiego(d.CuotaIva), 10)
                     + RCiego(MCiego(d.BaseImponible), 16);
}

void lugaresCiego(App &app, const QString &caja, QStringList &l)
{
    ModeloX m;
    CargaLugaresServicios(app, m);
    QList<ImporteMesa> ventas;
    db::Recordset rs = BasePrincipal(app).execute(
        TPV_SQL("SELECT Importe, Mesa FROM VentasSinZeta WHERE Caja = ? AND " TPV_CUENTA_COMO_VENTA " AND Z = 0 ORDER BY Mesa"), {caja});
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        ImporteMesa v;
        v.Mesa = rs.text(QStringLiteral("Mesa"));
        v.Importe = ACentimos(rs.number(QStringLiteral("Importe")));
        v.NombreLugar = QStringLiteral("NoEncontrado");
        v.Caja = caja;
        ventas.append(v);
    }
    AsignaLugaresMesas(app, m.ListaLugares, ventas);
    l << QStringLiteral("Ventas por Lugares");
    for (const ImporteMesa &lugar : m.ListaLugares)
        l << LCiego(QStringLiteral(" -") + lugar.NombreLugar, 20) + RCiego(SumaImportesLugar(ventas, lugar.CodigoLugar), 10);
    const QString borrado = SumaImportesLugar(ventas, QStringLiteral("NoEncontrado"));
    if (ACentimos(borrado) > 0)
        l << LCiego(QStringLiteral(" -Lugar Borrado"), 20) + QStringLiteral("    ") + RCiego(borrado, 10);
}

// Sales by operator (of the tables whose place is known).
void operadoresVentasCiego(App &app, const QString &caja, const QList<FormaPagoCiega> &formas, QStringList &l)
{
    // The documents of a table whose place is known, by operator and method:
    // whole payments, then each part of a two-method one.
    const QStringList claves{QStringLiteral("Operador"), QStringLiteral("Forma")};
    QHash<QString, Centimos> s;
    const QString consultas[] = {
        TPV_SQL("SELECT v.Operador, v.FormaPago AS Forma, SUM(v.Importe) AS total FROM VentasSinZeta v, DefMesas d, "
                "LugaresServicios s WHERE v.Mesa = d.nMesa AND d.Lugar = s.Codigo AND s.IvaIncluido IS NOT NULL "
                "AND " TPV_CUENTA_COMO_VENTA_DE(v) " AND v.Z = 0 AND v.Caja = ? AND v.FormaPago <> 'XXX' GROUP BY v.Operador, v.FormaPago"),
        TPV_SQL("SELECT v.Operador, v.FormaPago1 AS Forma, SUM(v.Importe1) AS total FROM VentasSinZeta v, DefMesas d, "
                "LugaresServicios s WHERE v.Mesa = d.nMesa AND d.Lugar = s.Codigo AND s.IvaIncluido IS NOT NULL "
                "AND " TPV_CUENTA_COMO_VENTA_DE(v) " AND v.Z = 0 AND v.Caja = ? AND v.FormaPago = 'XXX' GROUP BY v.Operador, v.FormaPago1"),
        TPV_SQL("SELECT v.Operador, v.FormaPago2 AS Forma, SUM(v.Importe2) AS total FROM VentasSinZeta v, DefMesas d, "
                "LugaresServicios s WHERE v.Mesa = d.nMesa AND d.Lugar = s.Codigo AND s.IvaIncluido IS NOT NULL "
                "AND " TPV_CUENTA_COMO_VENTA_DE(v) " AND v.Z = 0 AND v.Caja = ? AND v.FormaPago = 'XXX' GROUP BY v.Operador, v.FormaPago2")};
    for (const QString &sql : consultas) {
        const QHash<QString, Centimos> p = sumasCiego<Centimos>(app, sql, {caja}, claves, QStringLiteral("total"));
        for (auto it = p.begin(); it != p.end(); ++it)
            s[it.key()] += it.value();
    }
    l << QStringLiteral("Ventas por Operador") << RCiego(QStringLiteral("Contado"), 18) + QStringLiteral("    ") + RCiego(QStringLiteral("Total"), 10);
    Centimos contadoTotal = 0, total = 0;
    for (const auto &[codigo, nombre] : operadoresCiego(app)) {
        Centimos contado = 0, suma = 0;
        for (const FormaPagoCiega &f : formas) {
            const Centimos v = s.value(codigo + u'|' + f.Codigo);
            if (f.TipoImpresion != QLatin1String("N"))
                suma += v;
            if (f.Codigo == QLatin1String("CON"))
                contado += v;
        }
        if (suma > 0)
            l << QStringLiteral("- ") + nombre << RCiego(MCiego(contado), 17) + QStringLiteral("  ") + RCiego(MCiego(suma), 13);
        contadoTotal += contado;
        total += suma;
    }
    l << QStringLiteral("---------------") << RCiego(MCiego(contadoTotal), 17) + QStringLiteral("  ") + RCiego(MCiego(total), 13)
      << QStringLiteral("----------------");
}

void formasVentasCiego(App &app, const QString &caja, const QList<FormaPagoCiega> &formas, QStringList &l)
{
    const QStringList clave{QStringLiteral("Forma")};
    QHash<QString, Centimos> s;
    const QString consultas[] = {
        TPV_SQL("SELECT FormaPago AS Forma, SUM(Importe) AS total FROM VentasSinZeta WHERE FormaPago <> 'XXX' "
                "AND " TPV_CUENTA_COMO_VENTA " AND Z = 0 AND Caja = ? GROUP BY FormaPago"),
        TPV_SQL("SELECT FormaPago1 AS Forma, SUM(Importe1) AS total FROM VentasSinZeta WHERE FormaPago = 'XXX' "
                "AND " TPV_CUENTA_COMO_VENTA " AND Z = 0 AND Caja = ? GROUP BY FormaPago1"),
        TPV_SQL("SELECT FormaPago2 AS Forma, SUM(Importe2) AS total FROM VentasSinZeta WHERE FormaPago = 'XXX' "
                "AND " TPV_CUENTA_COMO_VENTA " AND Z = 0 AND Caja = ? GROUP BY FormaPago2")};
    for (const QString &sql : consultas) {
        const QHash<QString, Centimos> p = sumasCiego<Centimos>(app, sql, {caja}, clave, QStringLiteral("total"));
        for (auto it = p.begin(); it != p.end(); ++it)
            s[it.key()] += it.value();
    }
    // A method that closes sales as delivery notes counts them too.
    const QHash<QString, Centimos> consumo = sumasCiego<Centimos>(
        app,
        TPV_SQL("SELECT FormaPago AS Forma, SUM(Importe) AS total FROM VentasSinZeta WHERE Z = 0 AND Caja = ? "
                "AND " TPV_NO_SUSTITUYE_TICKETS " GROUP BY FormaPago"),
        {caja}, clave, QStringLiteral("total"));
    l << QStringLiteral("Ventas segun Forma Pago");
    for (const FormaPagoCiega &f : formas) {
        const Centimos v = f.TipoImpresion == QLatin1String("N") ? consumo.value(f.Codigo) : s.value(f.Codigo);
        l << LCiego(QStringLiteral(" -") + f.Descripcion, 20) + RCiego(MCiego(v), 10);
    }
}

// Cash movements and the expected cash. The cash sales are the till's, as
// the screen counts them, also those of a table that no longer exists.
void movimientosCiego(App &app, const QString &caja, Centimos contado, FigurasCierreCiego &fig, QStringList &l)
{
    l << QStringLiteral("-------------------") << QStringLiteral("Movimientos de Caja") << QStringLiteral(" Entradas dinero");
    Centimos inicio = 0;
    fig.ImporteEntradas = 0;
    for (const SumaMovimiento &m : MovimientosSegunTipo(app, caja, true)) {
        if (m.Codigo == QLatin1String("INICIACAJA"))
            inicio = m.Importe;
        fig.ImporteEntradas += m.Importe;
        l << LCiego(QStringLiteral("  -") + m.Descripcion, 20) + RCiego(MCiego(m.Importe), 10);
    }
    const auto [cobrado, cobros] = cobrosSegunTipoCiego(app, QStringLiteral("CON"), caja);
    const Centimos pendientes = cobros > 0 ? cobrado : 0;
    if (cobros > 0)
        l << LCiego(QStringLiteral(" -Cobros pendientes"), 20) + RCiego(MCiego(pendientes), 10);
    l << QStringLiteral(" Salidas de dinero");
    fig.ImporteSalidas = 0;
    for (const SumaMovimiento &m : MovimientosSegunTipo(app, caja, false)) {
        fig.ImporteSalidas += m.Importe;
        l << LCiego(QStringLiteral("  -") + m.Descripcion, 20) + RCiego(MCiego(m.Importe), 10);
    }
    l << QStringLiteral("----------------------") << QStringLiteral("Total Ingresos Contado");
    const std::pair<const char *, Centimos> filas[] = {
        {" -Dinero Inicio Dia", inicio},
        {" -Ingreso Contado", contado},
        {" -Entradas de Fondos", fig.ImporteEntradas - inicio + pendientes},
        {" -Salida de fondos", -fig.ImporteSalidas},  // taken from the cash: the rows add up to the total
        {"     TOTAL Teorico ", contado + fig.ImporteEntradas - fig.ImporteSalidas + pendientes}};
    for (const auto &[etiqueta, valor] : filas)
        l << LCiego(QString::fromLatin1(etiqueta), 20) + RCiego(MCiego(valor), 10);
}

void documentosPorTipoCiego(App &app, const QString &caja, FigurasCierreCiego &fig, QStringList &l)
{
    const auto &pg = app.state<ParametrosDocumentos>();
    const QString serie = app.state<AjustesCaja>().SerieTerminal;
    const struct {
        const char *tipo;
        QString texto;
        QString *cuenta;
    } tipos[] = {{"T", pg.TextoDocT + QStringLiteral("     : "), &fig.NumeroTickets},
                 {"F", pg.TextoDocF + QStringLiteral("    : "), &fig.NumeroFacturas},
                 {"A", pg.TextoDocA + QStringLiteral("   : "), &fig.NumeroAlbaranes},
                 // Counter-entries of documents cancelled as issued by
                 // mistake: negative sales, so the types add up to the total.
                 {"N", QStringLiteral("Anul. error : "), &fig.NumeroAnulacionesError}};
    for (const auto &t : tipos) {
        const QString tipo = QLatin1String(t.tipo);
        db::Recordset rs = BasePrincipal(app).execute(
            TPV_SQL("SELECT COUNT(Documento) AS MINIMO FROM VentasSinZeta WHERE Tipo = ? AND Caja = ? AND Serie = ? "
                    "AND Z = 0"),
            {tipo, caja, serie});
        const qlonglong n = rs.isEmpty() ? 0 : rs.integer(QStringLiteral("MINIMO"));
        *t.cuenta = QString::number(n);
        if (n == 0)
            continue;
        l << t.texto + RCiego(FormateaCentimos(ACentimos(DameImporteVentasTipo(app, tipo, caja))), 10);
    }
}

void documentosPorFormaCiego(App &app, const QString &caja, const QList<FormaPagoCiega> &formas, QStringList &l)
{
    const QStringList clave{QStringLiteral("Forma")};
    QHash<QString, double> n;
    const QString consultas[] = {
        TPV_SQL("SELECT FormaPago AS Forma, COUNT(Documento) AS Contador FROM VentasSinZeta WHERE Z = 0 AND Caja = ? "
                "AND FormaPago <> 'XXX' GROUP BY FormaPago"),
        TPV_SQL("SELECT FormaPago1 AS Forma, COUNT(Documento) AS Contador FROM VentasSinZeta WHERE Z = 0 AND Caja = ? "
                "AND FormaPago = 'XXX' GROUP BY FormaPago1"),
        TPV_SQL("SELECT FormaPago2 AS Forma, COUNT(Documento) AS Contador FROM VentasSinZeta WHERE Z = 0 AND Caja = ? "
                "AND FormaPago = 'XXX' GROUP BY FormaPago2")};
    for (const QString &sql : consultas) {
        const QHash<QString, double> p = sumasCiego(app, sql, {caja}, clave, QStringLiteral("Contador"));
        for (auto it = p.begin(); it != p.end(); ++it)
            n[it.key()] += it.value();
    }
    l << QStringLiteral("N documentos segun forma pago");
    for (const FormaPagoCiega &f : formas)
        l << LCiego(f.Descripcion, 20) + QStringLiteral(" : ") + QString::number(qlonglong(n.value(f.Codigo)));
}

void comensalesCiego(App &app, const PeticionCierreCiego &p, QStringList &l)
{
    db::Recordset rs = p.CajaCierre == QLatin1String("T")
                           ? BasePrincipal(app).execute(TPV_SQL(
                                 "SELECT SUM(nComensales) AS TotalComensales FROM VentasSinZeta WHERE Z = 0"))
                           : BasePrincipal(app).execute(
                                 TPV_SQL("SELECT SUM(nComensales) AS TotalComensales FROM VentasSinZeta "
                                         "WHERE Caja = ? AND Z = 0"),
                                 {p.CajaCierre});
    if (rs.isEmpty() || rs.isNull(QStringLiteral("TotalComensales")))
        return;
    l << QStringLiteral("Comensales ") + p.NombreCaja
      << QStringLiteral(" -Total Comensales ") + QString::number(rs.integer(QStringLiteral("TotalComensales")));
}

void cobrosPendientesCiego(App &app, const QString &caja, const QList<FormaPagoCiega> &formas, QStringList &l)
{
    bool titulo = false;
    for (const FormaPagoCiega &f : formas) {
        const auto [importe, n] = cobrosSegunTipoCiego(app, f.Codigo, caja);
        if (n <= 0)
            continue;
        if (!titulo)
            l << RepiteCadena(QStringLiteral("-"), 36) << QStringLiteral("Cobros de Documentos pendientes");
        titulo = true;
        l << LCiego(QStringLiteral(" -") + f.Descripcion, 20) + RCiego(MCiego(importe), 10);
    }
}

void aperturasCajonCiego(App &app, const QString &caja, QStringList &l)
{
    db::Recordset rs = BasePrincipal(app).execute(
        TPV_SQL("SELECT Operador, COUNT(*) AS Veces FROM AperturaCajon WHERE Z = 0 AND Caja = ? GROUP BY Operador"),
        {caja});
    QList<std::pair<QString, qlonglong>> filas;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        filas.append({DameNombreFotoOperador(app, rs.text(QStringLiteral("Operador"))).Nombre,
                      rs.integer(QStringLiteral("Veces"))});
    if (filas.isEmpty())
        return;
    std::stable_sort(filas.begin(), filas.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    l << RepiteCadena(QStringLiteral("-"), 45) << QStringLiteral("Aperturas de cajón sin cobrar ");
    for (const auto &[nombre, veces] : filas)
        l << QStringLiteral(" -") + LCiego(nombre, 20) + RCiego(QString::number(veces), 5);
}

void anulacionesCiego(App &app, const QString &caja, QStringList &l)
{
    db::Recordset p = BasePrincipal(app).execute(
        TPV_SQL("SELECT SUM(Pvp) AS Total, COUNT(Z) AS nAnulados FROM Anulaciones WHERE Familia <> '00' AND Z = 0 "
                "AND Caja = ?"),
        {caja});
    const qlonglong productos = p.isEmpty() ? 0 : p.integer(QStringLiteral("nAnulados"));
    if (productos != 0)
        l << RepiteCadena(QStringLiteral("-"), 26) << QStringLiteral("N articulos cancelados")
          << QStringLiteral("Se han cancelado ") + QString::number(productos) + QStringLiteral(" Productos")
          << QStringLiteral("Por un importe de ") + MCiego(ACentimos(p.number(QStringLiteral("Total"))));
    db::Recordset d = BasePrincipal(app).execute(
        TPV_SQL("SELECT SUM(Importe) AS TOTALDINERO, COUNT(Documento) AS NDOCUMENTOS FROM VentasSinZeta "
                "WHERE NOT DocumentoAnula = '0' AND Z = 0 AND Caja = ?"),
        {caja});
    const qlonglong documentos = d.isEmpty() ? 0 : d.integer(QStringLiteral("NDOCUMENTOS"));
    if (documentos != 0)
        l << RepiteCadena(QStringLiteral("-"), 27) << QStringLiteral("N Documentos Anulados")
          << QStringLiteral("Se han anulado ") + QString::number(documentos) + QStringLiteral(" documentos ")
          << QStringLiteral("Por un importe de ") + MCiego(ACentimos(d.number(QStringLiteral("TOTALDINERO"))));
}

void invitacionesCiego(App &app, const QString &caja, QStringList &l)
{
    const QHash<QString, double> n = sumasCiego(
        app,
        TPV_SQL("SELECT Operador, COUNT(CodigoArticulo) AS nveces FROM LineasVentasSinZeta WHERE "
                "(TipoArticulo IS NULL OR TipoArticulo <> 'P') AND Descripcion LIKE 'Invita.%' AND Z = 0 AND Caja = ? "
                "GROUP BY Operador"),
        {caja}, {QStringLiteral("Operador")}, QStringLiteral("nveces"));
    bool titulo = false;
    for (const auto &[codigo, nombre] : operadoresCiego(app)) {
        const qlonglong veces = qlonglong(n.value(codigo));
        if (veces == 0)
            continue;
        if (!titulo)
            l << RepiteCadena(QStringLiteral("-"), 27) << QStringLiteral("N Invitaciones por Operador");
        titulo = true;
        l << QStringLiteral(" -") + LCiego(nombre, 20) + u' ' + QString::number(veces);
    }
}

void documentosEmitidosCiego(App &app, const QString &caja, QStringList &l)
{
    l << RepiteCadena(QStringLiteral("-"), 27) << QStringLiteral("Documentos emitidos")
      << QStringLiteral("#                 Total     Cliente");
    db::Recordset rs = BasePrincipal(app).execute(
        TPV_SQL("SELECT Documento, Fecha, Tipo, Serie, Numero, Cliente FROM VentasSinZeta WHERE Caja = ? AND Z = 0 "
                "ORDER BY Documento"),
        {caja});
    const QLocale es(QLocale::Spanish, QLocale::Spain);
    QDate ultima;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const QDate fecha = rs.value(QStringLiteral("Fecha")).toDate();
        if (fecha != ultima || !ultima.isValid()) {
            l << QStringLiteral("     ") + es.toString(fecha, QStringLiteral("dddd, dd MMMM yyyy"));
            ultima = fecha;
        }
        const QString documento = rs.text(QStringLiteral("Documento"));
        bool ok = false;
        const qlonglong numero = documento.mid(2).toLongLong(&ok);
        const QString codigo = (documento.left(2) + (ok ? QString::number(numero) : QString()) + QString(19, u' ')).left(8);
        l << codigo
                 + DameResumenDocumento(app, rs.text(QStringLiteral("Tipo")), rs.text(QStringLiteral("Serie")),
                                        rs.text(QStringLiteral("Numero")), rs.text(QStringLiteral("Cliente")));
    }
}

} // namespace

QStringList GeneraCierreCajaCiego(App &app, const PeticionCierreCiego &p, FigurasCierreCiego &figuras)
{
    const QString &caja = p.CajaCierre;
    figuras = FigurasCierreCiego{};
    QStringList l;
    cabeceraCiego(app, p, l);
    impuestosCiego(app, p, l);
    lugaresCiego(app, caja, l);
    const auto avanza = [&p](int valor) {
        if (p.Progreso)
            p.Progreso(valor);
    };
    const QList<FormaPagoCiega> formas = formasPagoCiego(app);
    operadoresVentasCiego(app, caja, formas, l);
    avanza(20);
    if (const auto &ai = app.state<AjustesImpresion>(); ai.TicketCorto)
        Espera(ai.PausaImpresion);
    formasVentasCiego(app, caja, formas, l);
    avanza(30);
    movimientosCiego(app, caja, p.TotalEfectivo, figuras, l);
    avanza(40);
    documentosPorTipoCiego(app, caja, figuras, l);
    documentosPorFormaCiego(app, caja, formas, l);
    comensalesCiego(app, p, l);
    avanza(50);
    cobrosPendientesCiego(app, caja, formas, l);
    aperturasCajonCiego(app, caja, l);
    if (app.state<ParametrosCierre>().MostrarAnulaZeta)
        anulacionesCiego(app, caja, l);
    invitacionesCiego(app, caja, l);
    const auto &pf = app.state<ParametrosFilasCreadas>();
    if (pf.ZImpDocum)
        documentosEmitidosCiego(app, caja, l);
    if (pf.MailDetalleMov)
        l << ListadoMovimientosCaja(app, caja, 0);
    l << QStringLiteral("*********") << QStringLiteral("****************") << QStringLiteral("*********");
    if (app.state<ParametrosCierre>().MailVentas)
        l << VentasFamiliasZeta(app, caja);
    return l;
}

QString ReduceDocumentoAnulado(const QString &documentoAnula)
{
    if (documentoAnula.isEmpty())
        return QStringLiteral("0");
    if (documentoAnula.front().isDigit())
        return documentoAnula;
    // The digits after the type letter and series, as a plain number.
    QString digitos;
    for (QChar c : documentoAnula.mid(2)) {
        if (!c.isDigit())
            break;
        digitos += c;
    }
    bool ok = false;
    const qlonglong n = digitos.toLongLong(&ok);
    return ok ? QString::number(n) : QStringLiteral("0");
}

std::optional<DocumentoSinZeta> CargaDocumentoSinZeta(App &app, const QString &tipo, const QString &serie,
                                                      const QString &numero)
{
    const QString codigo = tipo + serie + numero.rightJustified(13, u'0');
    db::Connection &c = BasePrincipal(app).session();
    const db::Recordset cab = c.query(TPV_SQL("SELECT * FROM VentasSinZeta WHERE Documento = ?"), {codigo});
    if (cab.isEmpty())
        return std::nullopt;
    const CabeceraVenta v = CabeceraVenta::desdeRegistro(cab);
    const bool apertura = app.state<ParametrosDocumentos>().ImprimeHoraApertura;
    DocumentoSinZeta d;
    d.OperadorDocumento = v.Operador;
    d.NombreOperadorDocumento = DameNombreFotoOperador(app, v.Operador).Nombre;
    d.ComensalesDocumento = QString::number(v.nComensales);
    d.FechaDocumento = (apertura ? v.DiaInicio : v.Fecha).toString(QStringLiteral("dd/MM/yy"));
    d.MesaDocumento = v.Mesa;
    d.NumeroDocumentoImpreso = numero;
    d.CodigoDocumentoOrigen = codigo;
    d.TipoDocumentoImpreso = tipo;
    d.BaseDocumento = v.Base;
    d.IvaDocumento = v.IVA;
    d.ClienteDocumento = v.Cliente.isEmpty() ? QStringLiteral("0") : v.Cliente;
    d.PendienteDocumento = v.Devido;
    d.ImporteDocumento = v.Importe;
    d.ImporteDescuentoDocumento = v.ImporteDescuento;
    d.DescuentoDocumento = v.Descuento;
    d.CajaDocumento = v.Caja;
    d.DocumentoAnulado = ReduceDocumentoAnulado(v.DocumentoAnula);
    d.SerieDocumento = serie;
    d.HoraDocumento = apertura ? v.HoraInicio : v.Hora;
    d.FormaPagoDocumento = v.FormaPago;
    if (v.FormaPago == QLatin1String("XXX")) {
        d.FormaPago1Documento = v.FormaPago1;
        d.FormaPago2Documento = v.FormaPago2;
        d.Importe1Documento = v.Importe1;
        d.Importe2Documento = v.Importe2;
        d.DosFormasPago = true;
    }

    // The stored amounts carry the document's discount; the lines are given
    // back without it. A discount of 100 % leaves nothing to give back.
    const double factor = (100 - d.DescuentoDocumento) / 100;
    const bool sinDescuento = d.DescuentoDocumento != 0 && factor != 0;
    db::Recordset rs = c.query(TPV_SQL("SELECT * FROM LineasVentasSinZeta WHERE Documento = ? ORDER BY Linea"), {codigo});
    d.Lineas = {LineaTicket{}};
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const LineaVenta lv = LineaVenta::desdeRegistro(rs);
        LineaTicket t;
        t.Nlinea = QString::number(lv.Linea);
        t.Codigo = lv.CodigoArticulo;
        t.Cantidad = lv.Cantidad;
        t.Descripcion = lv.Descripcion;
        t.DescripcionTactil = lv.Descripcion;
        t.CodigoFamilia = lv.CodigoFamilia;
        t.Punitario = sinDescuento ? RedondeaDosDecimales(lv.PUnitario / factor) : lv.PUnitario;
        t.Precio = sinDescuento ? RedondeaDosDecimales(DeCentimos(lv.Numerico) / factor) : DeCentimos(lv.Numerico);
        t.Operador = lv.Operador;
        t.TipoArticulo = lv.TipoArticulo;
        t.IvaArticulo = lv.IvaArticulo;
        t.RecargoImporte = lv.RecargoImporte;
        d.Lineas.append(t);
    }
    return d;
}

QString DameResumenDocumento(App &app, const QString &tipo, const QString &serie, const QString &numero,
                             const QString &cliente)
{
    // The document's own stored totals, so that the list adds up to what
    // was sold.
    const std::optional<DocumentoEmitidoZeta> d =
        LeeResumenDocumento(app, tipo + serie + numero.rightJustified(13, u'0'));
    if (!d)
        return QString();
    QString texto = RCiego(FormateaCentimos(d->Base), 6) + u' ' + RCiego(FormateaCentimos(d->Cuota), 6) + u' '
                    + RCiego(FormateaCentimos(d->Total), 8);
    if (cliente != QLatin1String("0"))
        texto += QStringLiteral(" (") + d->Nif + u')';
    if (d->Recargo != 0)
        texto += QStringLiteral(" Recargo ") + FormateaCentimos(d->Recargo);
    return texto;
}

QString DameImporteVentasTipo(App &app, const QString &tipo, const QString &caja)
{
    db::Recordset rs = BasePrincipal(app).execute(
        TPV_SQL("SELECT SUM(Importe) AS importe FROM VentasSinZeta WHERE Tipo = ? AND Caja = ? AND Z = 0 AND " TPV_NO_SUSTITUYE_TICKETS),
        {tipo, caja});
    if (rs.isEmpty() || rs.isNull(QStringLiteral("importe")))
        return QStringLiteral("0");
    return QString::number(rs.number(QStringLiteral("importe")));
}

} // namespace tpv
