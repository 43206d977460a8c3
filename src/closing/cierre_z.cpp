#include "closing/cierre_z.h"
#include "closing/columnas_recibo.h"
#include "closing/detalle_zeta.h"
#include "core/venta_contada.h"
#include "fiscal/facturacion_peru.h"

#include <QFile>
#include <QMap>

#include "core/comandos_parametros_locales.h"
#include "core/base_principal.h"
#include "backoffice/listados.h"
#include "core/app.h"
#include "core/bloqueo_cierre.h"
#include "core/avisos.h"
#include "core/data_environment.h"
#include "core/documento.h"
#include "core/estado_mesas.h"
#include "core/estado_sesion.h"
#include "core/errores.h"
#include "core/formato.h"
#include "core/lineas_mesa.h"
#include "core/numeracion.h"
#include "core/numero_coma.h"
#include "core/registro_diario.h"
#include "core/totales_documento.h"
#include "platform/db_error.h"
#include "platform/recordset.h"
#include "platform/statement_registry.h"
#include "platform/vb_format.h"
#include "printing/texto_impresora.h"
#include "state/ajustes_caja.h"
#include "state/parametros_cocina.h"
#include "state/ajustes_impresion.h"
#include "state/parametros_documentos.h"
#include "state/parametros_pantalla_ventas.h"
#include "state/estado_cajon.h"
#include "state/parametros_cierre.h"
#include "state/parametros_filas_creadas.h"
#include "closing/listados_cierre.h"
#include "closing/stock_cierre.h"
#include "core/nombre_foto_operador.h"

#include <QHash>

#include <algorithm>

#include <optional>
#include <stdexcept>

namespace tpv {

namespace {

QString M(Centimos c) { return FormateaCentimos(c); }

// A rate as the report prints it: "10", "5,5".
QString tasa(double r) { return QString::number(r).replace(u'.', u','); }

// Appends report lines of the three kinds: columns, separators, empty.
class Informe
{
public:
    explicit Informe(App &app)
    {
        const ColumnasRecibo c = LeeColumnasRecibo(app);
        m_margen = c.margen;
        m_ancho = c.ancho;
    }
    void columnas(const QString &textos, const QString &alineaciones, const QString &tamanos)
    {
        m_lineas << ComponeLineaColumnas(textos, alineaciones, m_ancho, tamanos, m_margen);
    }
    void separador() { m_lineas << RepiteCadena(QStringLiteral("_"), m_margen + m_ancho); }
    // A rule, then one line in columns: a section's heading or its total.
    void seccion(const QString &titulo, const QString &alineaciones, const QString &tamanos)
    {
        separador();
        columnas(titulo, alineaciones, tamanos);
    }
    void vacia() { m_lineas << QString(); }
    QStringList &lineas() { return m_lineas; }
    int ancho() const { return m_ancho; }

private:
    QStringList m_lineas;
    int m_margen = 0;
    int m_ancho = 40;
};

} // namespace

namespace {

// The tax breakdown of the till's open period: the sum, rate by rate, of
// each document's own breakdown, worked out from its stored lines (in
// document order; with `soloMarcadas`, those whose CuentaIva is not 0) by
// the one totals calculation (the lines already carry the document's
// discount), so that it adds up to the documents' totals to the cent.
QList<DesgloseIva> desgloseIva(App &app, const QString &caja, db::Recordset &lineas, bool soloMarcadas)
{
    QList<DesgloseIva> lista;
    EntradaTotales base;
    db::Recordset tipos =
        BasePrincipal(app).execute(TPV_SQL("SELECT CodigoIva, CodigoRecargo FROM TiposIva ORDER BY CodigoIva"));
    for (tipos.moveFirst(); !tipos.eof(); tipos.moveNext()) {
        DesgloseIva d;
        d.PorcentajeIva = tipos.number(QStringLiteral("CodigoIva"));
        d.PorcentajeRecargo = tipos.number(QStringLiteral("CodigoRecargo"));
        base.tipos << d.PorcentajeIva;
        lista.append(d);
    }
    // A document's header IVA is the VAT added to lines without it; 0 when
    // the lines include it (their surcharge then comes off them).
    QList<Centimos> bases(lista.size(), 0), cuotas(lista.size(), 0);
    const auto suma = [&](const EntradaTotales &e) {
        for (const GrupoTotales &g : CalculaTotales(e).grupos) {
            qsizetype k = 0;
            while (k < lista.size() && lista[k].PorcentajeIva != g.tipoIva)
                ++k;
            if (k == lista.size()) {
                // A rate missing from TiposIva still counts, in a row of its own.
                DesgloseIva d;
                d.PorcentajeIva = g.tipoIva;
                lista.append(d);
                bases << 0;
                cuotas << 0;
            }
            bases[k] += g.base;
            cuotas[k] += g.cuota;
        }
    };
    EntradaTotales documento = base;
    QString actual;
    for (lineas.moveFirst(); !lineas.eof(); lineas.moveNext()) {
        if (soloMarcadas && lineas.integer(QStringLiteral("CuentaIva")) == 0)
            continue;
        const QString codigo = lineas.text(QStringLiteral("Documento"));
        if (codigo != actual) {
            if (!actual.isEmpty())
                suma(documento);
            actual = codigo;
            documento = base;
            documento.ivaIncluido = lineas.number(QStringLiteral("IVA")) == 0;
        }
        // With VAT in the prices the stored amount holds the line's surcharge
        // share, which the breakdown's rate groups leave out.
        const Centimos numerico = ACentimos(lineas.number(QStringLiteral("Numerico")));
        const Centimos importe = documento.ivaIncluido
                                     ? numerico - ACentimos(lineas.number(QStringLiteral("RecargoImporte")))
                                     : numerico;
        documento.lineas << LineaTotales{importe, lineas.number(QStringLiteral("IvaArticulo"))};
    }
    if (!actual.isEmpty())
        suma(documento);
    for (qsizetype k = 0; k < lista.size(); ++k) {
        lista[k].BaseImponible = bases[k];
        lista[k].CuotaIva = cuotas[k];
        lista[k].TotalIva = bases[k] + cuotas[k];
    }
    db::Recordset recargos = BasePrincipal(app).execute(
        TPV_SQL("SELECT LineasVentasSinZeta.Recargo, SUM(LineasVentasSinZeta.RecargoImporte) AS Importe "
                "FROM LineasVentasSinZeta, VentasSinZeta WHERE LineasVentasSinZeta.Documento = VentasSinZeta.Documento "
                "AND VentasSinZeta.Caja = ? AND " TPV_CUENTA_COMO_VENTA_DE(VentasSinZeta) " AND VentasSinZeta.Z = 0 "
                "AND LineasVentasSinZeta.RecargoImporte <> 0 GROUP BY LineasVentasSinZeta.Recargo"),
        {caja});
    for (recargos.moveFirst(); !recargos.eof(); recargos.moveNext())
        for (DesgloseIva &d : lista)
            if (d.PorcentajeRecargo == recargos.number(QStringLiteral("Recargo"))) {
                d.CuotaRecargo += ACentimos(recargos.number(QStringLiteral("Importe")));
                break;
            }
    return lista;
}

} // namespace

QList<DesgloseIva> CalculaDesgloseIvaCaja(App &app, const QString &caja)
{
    db::Recordset lineas = BasePrincipal(app).execute(
        TPV_SQL("SELECT LineasVentasSinZeta.Documento, VentasSinZeta.IVA, LineasVentasSinZeta.IvaArticulo, "
                "LineasVentasSinZeta.Numerico, LineasVentasSinZeta.RecargoImporte "
                "FROM LineasVentasSinZeta, VentasSinZeta WHERE LineasVentasSinZeta.Documento = VentasSinZeta.Documento "
                "AND VentasSinZeta.Caja = ? AND " TPV_CUENTA_COMO_VENTA_DE(VentasSinZeta) " AND VentasSinZeta.Z = 0 "
                "ORDER BY LineasVentasSinZeta.Documento, LineasVentasSinZeta.Linea"),
        {caja});
    return desgloseIva(app, caja, lineas, false);
}

QList<DesgloseIva> CalculaDesgloseIvaCaja(App &app, const QString &caja, db::Recordset &lineas)
{
    return desgloseIva(app, caja, lineas, true);
}

QList<SumaMovimiento> MovimientosSegunTipo(App &app, const QString &caja, bool entrada)
{
    QList<SumaMovimiento> lista;
    // A movement whose type has no row still counts, under its code.
    db::Recordset rs = BasePrincipal(app).execute(
        entrada ? TPV_SQL("SELECT MovCaja.TMOVIMI, TiposMovCaja.Descripcion, SUM(MovCaja.Importe) AS IMPORTE "
                          "FROM MovCaja LEFT JOIN TiposMovCaja ON MovCaja.TMOVIMI = TiposMovCaja.Codigo "
                          "WHERE MovCaja.Z = 0 AND MovCaja.NCaja = ? AND MovCaja.ENTRADA <> 0 "
                          "GROUP BY MovCaja.TMOVIMI, TiposMovCaja.Descripcion ORDER BY MovCaja.TMOVIMI")
                : TPV_SQL("SELECT MovCaja.TMOVIMI, TiposMovCaja.Descripcion, SUM(MovCaja.Importe) AS IMPORTE "
                          "FROM MovCaja LEFT JOIN TiposMovCaja ON MovCaja.TMOVIMI = TiposMovCaja.Codigo "
                          "WHERE MovCaja.Z = 0 AND MovCaja.NCaja = ? AND (MovCaja.ENTRADA = 0 OR MovCaja.ENTRADA IS NULL) "
                          "GROUP BY MovCaja.TMOVIMI, TiposMovCaja.Descripcion ORDER BY MovCaja.TMOVIMI"),
        {caja});
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const QString codigo = rs.text(QStringLiteral("TMOVIMI"));
        QString descripcion = rs.text(QStringLiteral("Descripcion"));
        descripcion = descripcion.isEmpty() ? codigo : descripcion.section(u'#', 0, 0);
        lista.append({codigo, descripcion, ACentimos(rs.number(QStringLiteral("IMPORTE")))});
    }
    return lista;
}

QList<SumaMovimiento> MovimientosPeriodoZeta(App &app, const DatosCierreZ &d, bool entrada)
{
    QList<SumaMovimiento> lista = MovimientosSegunTipo(app, d.CajaZeta, entrada);
    // The closing's own movements: the cash it withdrew (none with a cash
    // machine) and the cash it carried to the next period.
    const QString codigo = entrada ? QStringLiteral("INICIACAJA") : QStringLiteral("ZETA_MOV");
    const Centimos propio = entrada ? std::max<Centimos>(d.DineroDejarCaja, 0)
                            : app.state<EstadoCajon>().ConCajonAuto ? 0
                                                                    : d.DineroRetirar;
    for (qsizetype i = 0; propio != 0 && i < lista.size(); ++i)
        if (lista[i].Codigo == codigo) {
            lista[i].Importe -= propio;
            if (lista[i].Importe == 0)
                lista.removeAt(i);
            break;
        }
    return lista;
}

RangoTipo RangoDocumentos(App &app, const QString &tipo, const QString &caja)
{
    RangoTipo r;
    db::Recordset rs = BasePrincipal(app).execute(
        TPV_SQL("SELECT COUNT(Documento) AS Cuantos, SUM(CASE WHEN " TPV_NO_SUSTITUYE_TICKETS " THEN Importe ELSE 0 END) "
                "AS Importe, SUM(CASE WHEN COALESCE(Rectificacion, '') = 'S' THEN 1 ELSE 0 END) AS Sustituyen, "
                "SUM(CASE WHEN COALESCE(Rectificacion, '') = 'R' THEN 1 ELSE 0 END) AS Deshacen, "
                "MIN(Documento) AS Primero, MAX(Documento) AS Ultimo FROM VentasSinZeta WHERE Tipo = ? AND Z = 0 AND Caja = ?"),
        {tipo, caja});
    if (!rs.isEmpty() && rs.integer(QStringLiteral("Cuantos")) > 0) {
        r.Cuantos = int(rs.integer(QStringLiteral("Cuantos")));
        r.Importe = ACentimos(rs.number(QStringLiteral("Importe")));
        r.Sustituyen = int(rs.integer(QStringLiteral("Sustituyen")));
        r.Deshacen = int(rs.integer(QStringLiteral("Deshacen")));
        r.Primero = rs.text(QStringLiteral("Primero"));
        r.Ultimo = rs.text(QStringLiteral("Ultimo"));
    }
    return r;
}

QList<RangoTipo> RangosZeta(App &app, const QString &caja)
{
    QList<RangoTipo> r;
    for (const QString &tipo : {QStringLiteral("T"), QStringLiteral("F"), QStringLiteral("A"),
                                LetraClaseDocumento(ClaseDocumento::AnulacionPorError)})
        r.append(RangoDocumentos(app, tipo, caja));
    return r;
}

QString TextoSustituyenTickets(int cuantas)
{
    return QStringLiteral("  ") + QString::number(cuantas)
           + (cuantas == 1 ? QStringLiteral(" sustituye tickets (sin importe)") : QStringLiteral(" sustituyen tickets (sin importe)"));
}

QString TextoDeshacenSustitucion(int cuantas)
{
    return QStringLiteral("  ") + QString::number(cuantas)
           + (cuantas == 1 ? QStringLiteral(" deshace sustitución (sin importe)")
                           : QStringLiteral(" deshacen sustituciones (sin importe)"));
}

QString DameRangoDocumentos(App &app, const QString &tipo, const QString &caja, const QString &serie)
{
    db::Recordset rs = BasePrincipal(app).execute(
        TPV_SQL("SELECT MIN(Documento) AS minimo, MAX(Documento) AS maximo FROM VentasSinZeta "
                "WHERE Caja = ? AND Tipo = ? AND Serie = ?"),
        {caja, tipo, serie});
    if (rs.isEmpty())
        return QString();
    return rs.text(QStringLiteral("minimo")) + QStringLiteral(" - ") + rs.text(QStringLiteral("maximo"));
}

namespace {

// A payment method's description; "Multi." for two methods; the code
// itself when the method is unknown.
QString DescripcionFormaPagoZeta(App &app, const QString &codigo)
{
    if (codigo.compare(QLatin1String("XXX"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Multi.");
    db::Recordset rs = BasePrincipal(app).execute(TPV_SQL("SELECT Descripcion FROM FormasPago WHERE Codigo = ?"), {codigo});
    return rs.isEmpty() ? codigo : rs.text(QStringLiteral("Descripcion"));
}

// A customer's name; "Cliente Varios" for "0", "Cliente Borrado" when the
// customer is gone.
QString NombreClienteZeta(App &app, const QString &codigo)
{
    if (codigo == QLatin1String("0"))
        return QStringLiteral("Cliente Varios");
    db::Recordset rs = BasePrincipal(app).execute(TPV_SQL("SELECT Nombre FROM Clientes WHERE CodInterno = ?"), {codigo});
    return rs.isEmpty() ? QStringLiteral("Cliente Borrado") : rs.text(QStringLiteral("Nombre"));
}

// Collections, drawer openings, cancellations, invitations and documents of
// no amount of the till's open period.
void SeccionesPendientesZeta(App &app, const DatosCierreZ &d, Informe &inf)
{
    const QString &caja = d.CajaZeta;
    const auto &pc = app.state<ParametrosCierre>();
    const QString T0 = QStringLiteral("0"), T1 = QStringLiteral("1");

    // Collections of pending documents by method.
    bool titulo = false;
    db::Recordset formas = BasePrincipal(app).execute(TPV_SQL(
        "SELECT descripcion, Codigo, TipoImpresion, Orden FROM FormasPago ORDER BY orden,descripcion"));
    for (formas.moveFirst(); !formas.eof(); formas.moveNext()) {
        db::Recordset cobro = BasePrincipal(app).execute(
            TPV_SQL("SELECT SUM(importecobrado) AS ImporteCobrado, COUNT(ndocumento) AS Ndocumentos FROM Cobros "
                    "WHERE z = ? AND formacobro = ? AND ncaja=?"),
            {0, formas.text(QStringLiteral("Codigo")), caja});
        if (cobro.isEmpty() || cobro.integer(QStringLiteral("Ndocumentos")) <= 0)
            continue;
        if (!titulo) {
            inf.seccion(QStringLiteral("Cobros de Documentos pendientes"), T1, T1);
            titulo = true;
        }
        inf.columnas(QStringLiteral(" -") + formas.text(QStringLiteral("descripcion")) + u'#'
                         + M(ACentimos(cobro.number(QStringLiteral("ImporteCobrado")))),
                     QStringLiteral("0#2"), QStringLiteral("1#1"));
    }

    // Drawer openings without a sale, of the till being closed.
    if (pc.ZImpCajon) {
        db::Recordset ap = BasePrincipal(app).execute(
            TPV_SQL("SELECT Operador, COUNT(*) AS Veces FROM AperturaCajon WHERE Z = 0 AND Caja = ? GROUP BY Operador "
                    "ORDER BY Operador"),
            {caja});
        if (!ap.isEmpty()) {
            inf.seccion(QStringLiteral("Aperturas de cajón sin cobrar "), T0, T1);
            for (ap.moveFirst(); !ap.eof(); ap.moveNext())
                inf.columnas(QStringLiteral(" -") + DameNombreFotoOperador(app, ap.text(QStringLiteral("Operador"))).Nombre
                                 + u'#' + QString::number(ap.integer(QStringLiteral("Veces"))),
                             QStringLiteral("0#2"), QStringLiteral("1#1"));
        }
    }

    // Cancelled articles and cancelling documents.
    if (pc.MostrarAnulaZeta) {
        // One pass over the period's cancellations: the count by how far
        // each got printed, and the amount of them all.
        const db::Recordset rs = BasePrincipal(app).execute(
            TPV_SQL("SELECT SUM(Pvp) AS Total, COUNT(Z) AS nAnulados, "
                    "SUM(CASE WHEN Impreso <> 0 THEN 1 ELSE 0 END) AS nImpresos, "
                    "SUM(CASE WHEN ImpresoLugar <> 0 THEN 1 ELSE 0 END) AS nCocina, "
                    "SUM(CASE WHEN Impreso = 0 AND ImpresoLugar = 0 THEN 1 ELSE 0 END) AS nSinImprimir "
                    "FROM Anulaciones WHERE Familia <> '00' AND Z = 0 AND Caja = ?"),
            {caja});
        const auto cuenta = [&rs](const char *columna) {
            return rs.isEmpty() ? 0 : rs.integer(QString::fromLatin1(columna));
        };
        const qlonglong impresos = cuenta("nImpresos");
        const qlonglong cocina = cuenta("nCocina");
        const qlonglong sinImprimir = cuenta("nSinImprimir");
        const qlonglong todos = cuenta("nAnulados");
        const Centimos totalAnulado = rs.isEmpty() ? 0 : ACentimos(rs.number(QStringLiteral("Total")));
        if (todos != 0) {
            inf.seccion(QStringLiteral("N articulos cancelados"), T0, T1);
            inf.columnas(QString::number(impresos) + QStringLiteral(" productos Impresos"), T0, T1);
            if (cocina != 0)
                inf.columnas(QString::number(cocina) + QStringLiteral(" productos Impresos Cocina"), T0, T1);
            inf.columnas(QString::number(sinImprimir) + QStringLiteral(" productos No Impresos"), T0, T1);
            inf.columnas(QStringLiteral("Por un importe de ") + FormateaTextoDosDecimales(app, M(totalAnulado)), T0, T1);
        }
        db::Recordset docs = BasePrincipal(app).execute(
            TPV_SQL("SELECT SUM(Importe) AS TOTALDINERO, COUNT(DOCUMENTO) AS NDOCUMENTOS FROM VentasSinZeta "
                    "WHERE NOT DocumentoAnula = '0' AND Z = 0 AND Caja = ?"),
            {caja});
        const qlonglong n = docs.isEmpty() ? 0 : docs.integer(QStringLiteral("NDOCUMENTOS"));
        if (n != 0) {
            inf.seccion(QStringLiteral("N Documentos Anulados"), T0, T1);
            inf.columnas(QString::number(n) + QStringLiteral(" documentos "), T0, T1);
            inf.columnas(QStringLiteral("Por un importe de ")
                             + FormateaTextoDosDecimales(app, M(ACentimos(docs.number(QStringLiteral("TOTALDINERO"))))),
                         T0, T1);
        }
    }

    // Invitations by operator, counted for every operator in one pass over
    // the lines.
    titulo = false;
    QHash<QString, qlonglong> invitaciones;
    db::Recordset inv = BasePrincipal(app).execute(
        TPV_SQL("SELECT Operadores.Codigo, COUNT(LineasVentasSinZeta.CodigoArticulo) AS nveces "
                "FROM LineasVentasSinZeta, Operadores WHERE LineasVentasSinZeta.Operador = Operadores.Codigo "
                "AND (LineasVentasSinZeta.TipoArticulo IS NULL OR LineasVentasSinZeta.TipoArticulo <> 'P') "
                "AND LineasVentasSinZeta.Descripcion LIKE 'Invita.%' AND LineasVentasSinZeta.Z = 0 "
                "AND LineasVentasSinZeta.Caja = ? GROUP BY Operadores.Codigo"),
        {caja});
    for (inv.moveFirst(); !inv.eof(); inv.moveNext())
        invitaciones.insert(inv.text(QStringLiteral("Codigo")), inv.integer(QStringLiteral("nveces")));
    db::Recordset ops = BasePrincipal(app).execute(TPV_SQL("SELECT Codigo, Nombre FROM Operadores ORDER BY Nombre"));
    for (ops.moveFirst(); !ops.eof(); ops.moveNext()) {
        const qlonglong veces = invitaciones.value(ops.text(QStringLiteral("Codigo")));
        if (veces == 0)
            continue;
        if (!titulo) {
            inf.seccion(QStringLiteral("N Invitaciones por Operador"), T0, T1);
            titulo = true;
        }
        inf.columnas(QStringLiteral(" -") + ops.text(QStringLiteral("Nombre")) + u'#' + QString::number(veces),
                     QStringLiteral("0#2"), T1);
    }

    // Documents of no amount, of the till being closed.
    db::Recordset ceros = BasePrincipal(app).execute(
        TPV_SQL("SELECT Documento, Fecha, Hora, Importe, Numero, Serie, Tipo FROM VentasSinZeta "
                "WHERE DocumentoAnula = '0' AND Importe <= 0 AND Z = 0 AND Caja = ? ORDER BY Documento"),
        {caja});
    if (!ceros.isEmpty()) {
        inf.seccion(QStringLiteral("N documentos importe 0 o menor"), T0, T1);
        inf.columnas(QStringLiteral(" Se han encontrado ") + QString::number(ceros.recordCount())
                         + QStringLiteral(" documentos"),
                     T0, T1);
        for (ceros.moveFirst(); !ceros.eof(); ceros.moveNext()) {
            const QVariant hora = ceros.value(QStringLiteral("Hora"));
            inf.columnas(u' ' + ceros.text(QStringLiteral("Tipo")) + ceros.text(QStringLiteral("Serie"))
                             + ceros.text(QStringLiteral("Numero")) + u' '
                             + ceros.value(QStringLiteral("Fecha")).toDate().toString(QStringLiteral("dd/MM/yy")) + u' '
                             + (hora.userType() == QMetaType::QTime ? hora.toTime().toString(QStringLiteral("HH:mm"))
                                                                    : hora.toString().left(5))
                             + u' ' + FormateaTextoDosDecimales(app, M(ACentimos(ceros.number(QStringLiteral("Importe"))))),
                         T0, T1);
        }
    }
}

// The documents list, the counted cash, the commissions and the listings.
void SeccionesFinalesZeta(App &app, const DatosCierreZ &d, const CuadreCajaZ &c, Centimos teorico, Informe &inf)
{
    const QString T0 = QStringLiteral("0"), T1 = QStringLiteral("1");
    const auto &fc = app.state<ParametrosFilasCreadas>();
    if (fc.ZImpDocum) {
        inf.seccion(QStringLiteral("Documentos emitidos"), T1, T1);
        inf.columnas(QStringLiteral("Doc#Total#Cliente"), QStringLiteral("1#1#1"), QStringLiteral("1#1#1"));
        db::Recordset docs = BasePrincipal(app).execute(
            TPV_SQL("SELECT Documento, Importe, FormaPago, FormaPago1, FormaPago2, Cliente FROM VentasSinZeta "
                    "WHERE Caja = ? AND Z = 0 ORDER BY Documento"),
            {d.CajaZeta});
        // Each method and customer is looked up once, however many
        // documents name it.
        QHash<QString, QString> formas, clientes;
        const auto forma = [&](const QString &codigo) -> const QString & {
            auto it = formas.find(codigo);
            if (it == formas.end())
                it = formas.insert(codigo, DescripcionFormaPagoZeta(app, codigo));
            return *it;
        };
        for (docs.moveFirst(); !docs.eof(); docs.moveNext()) {
            const QString documento = docs.text(QStringLiteral("Documento"));
            const QString corto = documento.left(2) + QString::number(documento.mid(2).toLongLong());
            const QString importe = FormateaTextoDosDecimales(app, M(ACentimos(docs.number(QStringLiteral("Importe")))));
            const QString codigoForma = docs.text(QStringLiteral("FormaPago"));
            QString texto;
            if (codigoForma == QLatin1String("XXX"))
                texto = (corto + QString(20, u' ')).left(8) + u' ' + AlineaDerecha(importe, 6) + u' '
                        + forma(docs.text(QStringLiteral("FormaPago1"))) + u'/'
                        + forma(docs.text(QStringLiteral("FormaPago2")));
            else
                texto = corto.left(8) + u'#' + importe + QStringLiteral(" #") + forma(codigoForma) + u' ';
            const QVariant cliente = docs.value(QStringLiteral("Cliente"));
            if (!cliente.isNull() && cliente.toString() != QLatin1String("0")) {
                inf.columnas(texto + QStringLiteral(" (*)"), QStringLiteral("0#0#0"), QStringLiteral("1#1#1"));
                auto nombre = clientes.find(cliente.toString());
                if (nombre == clientes.end())
                    nombre = clientes.insert(cliente.toString(), NombreClienteZeta(app, cliente.toString()));
                inf.columnas(QStringLiteral("(*)") + *nombre, T0, T1);
            } else {
                inf.columnas(texto, QStringLiteral("0#0#0"), QStringLiteral("1#1#1"));
            }
        }
    }
    inf.vacia();

    // The counted cash.
    const QString contado = M(d.DineroContado);
    const Centimos descuadre = d.DineroContado - teorico;
    if (!d.ModoContarDinero) {
        inf.separador();
        if (d.TodasCajas) {
            inf.columnas(QStringLiteral("Cuadre del Dinero de Todas las Cajas"), T1, T1);
            inf.vacia();
            inf.columnas(contado, T0, T1);
        } else {
            inf.columnas(QStringLiteral("Cuadre de Caja ") + d.NombreCajaZeta, T1, T1);
            inf.vacia();
            inf.columnas(QStringLiteral("Total Teorico#") + M(teorico), QStringLiteral("0#2"), QStringLiteral("1#1"));
            inf.columnas(QStringLiteral("Total Dinero en caja #") + contado, QStringLiteral("0#2"), QStringLiteral("1#1"));
            if (descuadre != 0)
                inf.columnas(QStringLiteral("Descuadre#") + M(descuadre), QStringLiteral("0#2"), QStringLiteral("1#1"));
        }
    } else if (!d.DesgloseContado[0].Texto.isEmpty()) {
        inf.vacia();
        inf.columnas(d.TodasCajas ? QStringLiteral("Cuadre de Todas las Cajas")
                                  : QStringLiteral("Cuadre de Caja") + d.NombreCajaZeta,
                     T0, T1);
        for (const MonedaConteo &m : d.DesgloseContado)
            if (m.Cantidad > 0)
                inf.columnas(m.Texto + u'#' + QString::number(m.Cantidad), QStringLiteral("0#2"), T1);
        inf.columnas(QStringLiteral("TOTAL#") + TextoNumeroComa(DeCentimos(d.DineroContado)),
                     QStringLiteral("0#2"), T1);
        if (descuadre != 0)
            inf.columnas(QStringLiteral("Descuadre#") + M(descuadre), QStringLiteral("0#2"), T1);
        inf.vacia();
        inf.vacia();
    }

    // Commissions.
    if (app.state<ParametrosDocumentos>().ImprimeComisiones) {
        inf.vacia();
        inf.seccion(QStringLiteral("Comisiones"), T1, T1);
        Centimos total = 0;
        for (const ComisionOperador &k : c.Comisiones)
            if (k.BaseComision > 0) {
                inf.columnas(k.Nombre + u'#' + M(k.ImporteComision), QStringLiteral("0#2"), T1);
                total += k.ImporteComision;
            }
        inf.columnas(QStringLiteral("Totales#") + M(total), QStringLiteral("0#2"), T1);
    }

    // Listings.
    if (fc.ZImpDetalleMov) {
        inf.separador();
        inf.lineas() << ListadoMovimientosCaja(app, d.CajaZeta, inf.ancho());
    }
    if (app.state<ParametrosCierre>().ZImpVentas)
        for (const QString &l : ListadoVentasFamiliasSeleccionadas(app, d.CajaZeta))
            inf.columnas(l, T0, T1);
}

} // namespace

namespace {

// A stored code as the document browser shows it: "TA1" for
// "TA0000000000001".
QString CodigoVisible(const QString &codigo)
{
    const QString c = codigo.trimmed();
    bool numero = false;
    const qlonglong n = c.mid(2).toLongLong(&numero);
    return c.size() > 2 && numero ? c.left(2) + QString::number(n) : c;
}

// "first - last" of stored codes, each as the browser shows it.
QString RangoVisible(const QString &rango)
{
    const qsizetype i = rango.indexOf(QStringLiteral(" - "));
    return i < 0 ? rango : CodigoVisible(rango.left(i)) + QStringLiteral(" - ") + CodigoVisible(rango.mid(i + 3));
}

// The heading: the company, the closing's number and total, the session.
void cabeceraZeta(App &app, const DatosCierreZ &d, int numero, const CuadreCajaZ &c, Informe &inf)
{
    // The issuer as the till's receipts head, else the company's lines
    // that are given.
    QStringList emisor = LineasCabeceraTicket(app);
    if (emisor.isEmpty()) {
        const auto &pg = app.state<ParametrosDocumentos>();
        emisor = {pg.EmpresaNombre, pg.EmpresaNif,
                  pg.EmpresaCodigoPostal.trimmed().isEmpty() ? QString() : QStringLiteral("Cp: ") + pg.EmpresaCodigoPostal,
                  pg.EmpresaPoblacion, pg.EmpresaProvincia};
        emisor.removeIf([](const QString &t) { return t.trimmed().isEmpty(); });
    }
    for (const QString &t : emisor)
        inf.columnas(t, QStringLiteral("1"), QStringLiteral("1"));
    inf.seccion(QStringLiteral("Cierre Caja Numero ") + QString::number(numero), QStringLiteral("1"), QStringLiteral("1"));
    inf.vacia();
    inf.columnas(QStringLiteral("Total ventas caja ") + d.NombreCajaZeta + u' ' + M(c.TotalVentasCaja),
                 QStringLiteral("1"), QStringLiteral("2"));
    inf.vacia();
    inf.columnas(QStringLiteral("Sesión Abierta el ")
                     + d.FechaInicioSesion.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")),
                 QStringLiteral("1"), QStringLiteral("1"));
    inf.columnas(QStringLiteral("Cerrada el ") + app.clock().today().toString(QStringLiteral("dd/MM/yyyy")) + u' '
                     + app.clock().time().toString(QStringLiteral("HH:mm:ss")),
                 QStringLiteral("1"), QStringLiteral("1"));
    if (d.Test)
        inf.columnas(QStringLiteral("CIERRE DE CAJA TEST"), QStringLiteral("1"), QStringLiteral("1"));
}

// The tax breakdown of the till's sales, and the equivalence surcharge.
void impuestosZeta(App &app, const DatosCierreZ &d, const QList<DesgloseIva> *desglose, Informe &inf)
{
    const auto &pg = app.state<ParametrosDocumentos>();
    const QString impuesto = pg.TextoNombImpuesto;
    inf.columnas(QStringLiteral("Tasa#Total ") + impuesto + QStringLiteral(" #Total Sin ") + impuesto,
                 QStringLiteral("1#1#1"), QStringLiteral("1#1#1"));
    const QList<DesgloseIva> iva = desglose ? *desglose : CalculaDesgloseIvaCaja(app, d.CajaZeta);
    bool hayRecargo = false;
    for (const DesgloseIva &t : iva) {
        if (t.BaseImponible > 0)
            inf.columnas(tasa(t.PorcentajeIva) + QStringLiteral("%#") + M(t.CuotaIva) + u'#' + M(t.BaseImponible),
                         QStringLiteral("1#1#1"), QStringLiteral("1#1#1"));
        hayRecargo = hayRecargo || t.CuotaRecargo > 0;
    }
    if (hayRecargo) {
        inf.columnas(QStringLiteral("Recargo Equivalencia "), QStringLiteral("0"), QStringLiteral("1"));
        for (const DesgloseIva &t : iva)
            if (t.CuotaRecargo > 0)
                inf.columnas(tasa(t.PorcentajeRecargo) + QStringLiteral("%#") + M(t.CuotaRecargo),
                             QStringLiteral("1#1"), QStringLiteral("1#1"));
    }
}

// Sales by place and by operator, when the closing prints them.
void ventasZeta(App &app, const ModeloX &x, Informe &inf)
{
    const auto &pc = app.state<ParametrosCierre>();
    // Sales by place.
    if (pc.ZImpLug) {
        inf.seccion(QStringLiteral("Ventas por Lugares"), QStringLiteral("1"), QStringLiteral("1"));
        for (const ImporteMesa &l : x.ListaLugares)
            inf.columnas(u'-' + l.NombreLugar + u'#' + SumaImportesLugar(x.VentasPorMesa, l.CodigoLugar),
                         QStringLiteral("0#2"), QStringLiteral("1#1"));
        const QString borrado = SumaImportesLugar(x.VentasPorMesa, QStringLiteral("NoEncontrado"));
        if (ACentimos(borrado) > 0)
            inf.columnas(QStringLiteral(" -Lugar Borrado#") + borrado, QStringLiteral("0"), QStringLiteral("1"));
    }

    // Sales by operator.
    if (pc.ZImpOper) {
        inf.seccion(QStringLiteral("Ventas por Operador"), QStringLiteral("1"), QStringLiteral("1"));
        inf.columnas(QStringLiteral("Contado#Total"), QStringLiteral("1#2"), QStringLiteral("1#1"));
        for (const VentasOperador &o : x.Operadores) {
            if (o.Total <= 0)
                continue;
            inf.columnas(QStringLiteral("- ") + o.Nombre, QStringLiteral("0"), QStringLiteral("1"));
            inf.columnas(M(o.Contado) + u'#' + M(o.Total), QStringLiteral("1#2"), QStringLiteral("1#1"));
        }
        inf.seccion(M(x.TotalContado) + u'#' + M(x.TotalVentas), QStringLiteral("1#2"), QStringLiteral("1#1"));
    }
}

// The documents issued and the sales by payment method; the document
// ranges are recorded either way.
void formasPagoZeta(App &app, const DatosCierreZ &d, const ModeloX &x, QList<RangoTipo> &rangos, Informe &inf)
{
    const auto &pg = app.state<ParametrosDocumentos>();
    const auto &pc = app.state<ParametrosCierre>();
    rangos = RangosZeta(app, d.CajaZeta);
    if (pc.ZImpForm) {
        inf.seccion(QStringLiteral("Ventas segun las Formas de cobro"), QStringLiteral("1"), QStringLiteral("1"));
        const struct {
            const char *tipo;
            QString texto;
            const char *alineacion;
        } tipos[] = {{"T", pg.TextoDocT + QStringLiteral(" emitidos#"), "2#2#2"},
                     {"F", pg.TextoDocF + QStringLiteral(" emitidas#"), "0#2#2"},
                     {"A", pg.TextoDocA + QStringLiteral(" emitidos#"), "0#2#2"}};
        for (std::size_t i = 0; i < std::size(tipos); ++i) {
            const auto &t = tipos[i];
            const RangoTipo &r = rangos.at(qsizetype(i));
            if (r.Cuantos == 0)
                continue;
            inf.columnas(t.texto + QString::number(r.Cuantos) + QStringLiteral(": #") + M(r.Importe),
                         QLatin1String(t.alineacion), QStringLiteral("1#1#1"));
            inf.columnas(RangoVisible(DameRangoDocumentos(app, QLatin1String(t.tipo), d.CajaZeta,
                                                          app.state<AjustesCaja>().SerieTerminal)),
                         QStringLiteral("0"), QStringLiteral("1"));
            if (r.Sustituyen > 0)
                inf.columnas(TextoSustituyenTickets(r.Sustituyen), QStringLiteral("0"), QStringLiteral("1"));
            if (r.Deshacen > 0)
                inf.columnas(TextoDeshacenSustitucion(r.Deshacen), QStringLiteral("0"), QStringLiteral("1"));
        }
        // The counter-entries of documents cancelled as issued by mistake:
        // numbered apart, their amounts balance the documents they cancel.
        if (const RangoTipo &n = rangos.at(3); n.Cuantos > 0)
            inf.columnas(QStringLiteral("Anul. error#") + QString::number(n.Cuantos) + QStringLiteral(": #") + M(n.Importe),
                         QStringLiteral("0#2#2"), QStringLiteral("1#1#1"));
        db::Recordset formas = BasePrincipal(app).execute(TPV_SQL(
            "SELECT descripcion, Codigo, TipoImpresion, Orden FROM FormasPago ORDER BY orden,descripcion"));
        for (formas.moveFirst(); !formas.eof(); formas.moveNext()) {
            const QString codigo = formas.text(QStringLiteral("Codigo"));
            db::Recordset cuenta = BasePrincipal(app).execute(
                TPV_SQL("SELECT COUNT(Documento) AS Contador FROM VentasSinZeta WHERE Z = 0 AND Caja = ? AND "
                        TPV_NO_SUSTITUYE_TICKETS " AND (FormaPago = ? OR (FormaPago = 'XXX' AND FormaPago1 = ?) OR (FormaPago = 'XXX' AND FormaPago2 = ?))"),
                {d.CajaZeta, codigo, codigo, codigo});
            const qlonglong n = cuenta.isEmpty() ? 0 : cuenta.integer(QStringLiteral("Contador"));
            Centimos importe = 0;
            if (formas.text(QStringLiteral("TipoImpresion")) == QLatin1String("N")) {
                db::Recordset consumo = BasePrincipal(app).execute(
                    TPV_SQL("SELECT SUM(Importe) AS importe FROM VentasSinZeta WHERE FormaPago = ? AND Caja = ? AND Z = 0 "
                            "AND " TPV_NO_SUSTITUYE_TICKETS),
                    {codigo, d.CajaZeta});
                if (consumo.isEmpty() || consumo.isNull(QStringLiteral("importe")))
                    continue;
                importe = ACentimos(consumo.number(QStringLiteral("importe")));
            } else {
                for (const VentasFormaPago &f : x.FormasPago)
                    if (f.Codigo == codigo)
                        importe = f.Ventas;
                if (importe == 0)
                    continue;
            }
            inf.columnas(formas.text(QStringLiteral("descripcion")) + u'#' + QString::number(n) + QStringLiteral(": #")
                             + M(importe),
                         QStringLiteral("0#2#2"), QStringLiteral("1#1#1"));
        }
        // Prepayments count on the day they are taken, by their method.
        if (!x.Prepagos.isEmpty()) {
            inf.seccion(QStringLiteral("Prepagos de reservas"), QStringLiteral("1"), QStringLiteral("1"));
            inf.columnas(QStringLiteral("Cobrado#Devuelto"), QStringLiteral("2#2"), QStringLiteral("1#1"));
            for (const PrepagosFormaPago &p : x.Prepagos)
                inf.columnas(p.Descripcion + u'#' + M(p.Cobrado) + u'#' + M(p.Devuelto), QStringLiteral("0#2#2"),
                             QStringLiteral("1#1#1"));
        }
    }
}

// Cash movements, and the cash total when the closing prints it.
void movimientosZeta(App &app, const DatosCierreZ &d, const ModeloX &x, const CuadreCajaZ &c, Centimos teorico,
                     Informe &inf)
{
    // Cash movements.
    inf.seccion(QStringLiteral("Movimientos de caja"), QStringLiteral("1"), QStringLiteral("1"));
    inf.columnas(QStringLiteral(" Entradas dinero"), QStringLiteral("0"), QStringLiteral("1"));
    Centimos entradas = 0, salidas = 0, inicio = 0;
    for (const SumaMovimiento &s : MovimientosPeriodoZeta(app, d, true)) {
        if (s.Codigo == QLatin1String("INICIACAJA"))
            inicio = s.Importe;
        entradas += s.Importe;
        inf.columnas(QStringLiteral("  -") + s.Descripcion + u'#' + M(s.Importe), QStringLiteral("0#2"),
                     QStringLiteral("1#1"));
    }
    db::Recordset cobros = BasePrincipal(app).execute(
        TPV_SQL("SELECT SUM(importecobrado) AS ImporteCobrado, COUNT(ndocumento) AS Ndocumentos FROM Cobros "
                "WHERE z = 0 AND formacobro = 'CON' AND ncaja = ?"),
        {d.CajaZeta});
    Centimos cobrado = 0;
    if (!cobros.isEmpty() && cobros.integer(QStringLiteral("Ndocumentos")) > 0) {
        cobrado = ACentimos(cobros.number(QStringLiteral("ImporteCobrado")));
        inf.columnas(QStringLiteral(" -Cobros pendientes#") + M(cobrado), QStringLiteral("0#2"), QStringLiteral("1#1"));
    }
    inf.columnas(QStringLiteral(" Salidas de dinero"), QStringLiteral("0"), QStringLiteral("1"));
    for (const SumaMovimiento &s : MovimientosPeriodoZeta(app, d, false)) {
        salidas += s.Importe;
        inf.columnas(QStringLiteral("  -") + s.Descripcion + u'#' + M(s.Importe), QStringLiteral("0#2"),
                     QStringLiteral("1#1"));
    }
    if (c.TotalComisionesCaja > 0) {
        inf.columnas(QStringLiteral("  -Comisiones#") + M(c.TotalComisionesCaja), QStringLiteral("0#2"),
                     QStringLiteral("1#1"));
        salidas += c.TotalComisionesCaja;
    }

    // Cash total.
    const Centimos ingreso = x.TotalContado;
    const Centimos descuadre = d.DineroContado - teorico;
    if (app.state<ParametrosFilasCreadas>().ZImpDescuadre) {
        inf.seccion(QStringLiteral("Total Ingresos Contado"), QStringLiteral("1"), QStringLiteral("1"));
        inf.columnas(QStringLiteral(" -Dinero inicio día #") + M(inicio),
                     QStringLiteral("0#2"), QStringLiteral("1#1"));
        inf.columnas(QStringLiteral(" -Ingreso contado#") + M(ingreso), QStringLiteral("0#2"), QStringLiteral("1#1"));
        inf.columnas(QStringLiteral(" -Entradas de fondos#") + M(entradas - inicio + cobrado), QStringLiteral("0#2"),
                     QStringLiteral("1#1"));
        inf.columnas(QStringLiteral(" -Salida de fondos#") + M(-salidas), QStringLiteral("0#2"), QStringLiteral("1#1"));
        // The rows above add up to the expected cash; with the discrepancy
        // to the count; less the closing's withdrawal to what stays.
        inf.columnas(QStringLiteral("TOTAL Teorico #") + M(teorico), QStringLiteral("0#2"), QStringLiteral("1#1"));
        inf.columnas(QStringLiteral(" -Descuadre#") + M(descuadre), QStringLiteral("0#2"), QStringLiteral("1#1"));
        inf.columnas(QStringLiteral("TOTAL Contado #") + M(d.DineroContado), QStringLiteral("0#2"), QStringLiteral("1#1"));
        inf.vacia();
        inf.columnas(QStringLiteral("TOTAL RETIRADO #") + M(-d.DineroRetirar), QStringLiteral("0#2"), QStringLiteral("1#1"));
        inf.columnas(QStringLiteral("TOTAL EN CAJA  #") + M(d.DineroContado - d.DineroRetirar),
                     QStringLiteral("0#2"), QStringLiteral("1#1"));
    }
}

// Tips by operator.
void propinasZeta(const ModeloX &x, Informe &inf)
{
    if (!x.BotesOperador.isEmpty()) {
        inf.seccion(QStringLiteral("Propinas"), QStringLiteral("1"), QStringLiteral("1"));
        inf.columnas(QStringLiteral("Operador#Contado#Tarjetas#TOTAL"), QStringLiteral("0#2#2#2"),
                     QStringLiteral("1#1#1#1"));
        Centimos contado = 0, tarjeta = 0, total = 0;
        for (const BoteOperador &b : x.BotesOperador)
            if (!b.Nombre.isEmpty()) {
                inf.columnas(b.Nombre + u'#' + M(b.Contado) + u'#' + M(b.Tarjeta) + u'#' + M(b.Total),
                             QStringLiteral("0#2#2#2"), QStringLiteral("1#1#1#1"));
                contado += b.Contado;
                tarjeta += b.Tarjeta;
                total += b.Total;
            }
        inf.seccion(QStringLiteral("Totales#") + M(contado) + u'#' + M(tarjeta) + u'#' + M(total),
                    QStringLiteral("0#2#2#2"), QStringLiteral("1"));
    }
}

} // namespace

QStringList GeneraInformeZeta(App &app, const DatosCierreZ &d, int numero, const ModeloX &x, const CuadreCajaZ &c,
                              Centimos teorico, QList<RangoTipo> &rangos, const QList<DesgloseIva> *iva)
{
    Informe inf(app);
    cabeceraZeta(app, d, numero, c, inf);
    impuestosZeta(app, d, iva, inf);
    ventasZeta(app, x, inf);
    formasPagoZeta(app, d, x, rangos, inf);
    movimientosZeta(app, d, x, c, teorico, inf);
    // Covers.
    if (app.state<AjustesImpresion>().ImprimirComensales) {
        inf.seccion(QStringLiteral("Comensales ") + d.NombreCajaZeta, QStringLiteral("1"), QStringLiteral("1"));
        inf.columnas(QStringLiteral(" -Total Comensales ") + QString::number(x.Comensales), QStringLiteral("0"),
                     QStringLiteral("1"));
    }

    SeccionesPendientesZeta(app, d, inf);
    propinasZeta(x, inf);
    SeccionesFinalesZeta(app, d, c, teorico, inf);
    inf.separador();
    return inf.lineas();
}

void GrabaMovimientoCierre(App &app, const QString &caja, const QString &tipo, Centimos importe, bool entrada,
                           const QString &responsable)
{
    BasePrincipal(app).session().execute(
        TPV_SQL("INSERT INTO MovCaja (Z, TMOVIMI, NCaja, Importe, ENTRADA, Fecha, Hora, Responsable) "
                "VALUES (0, ?, ?, ?, ?, ?, ?, ?)"),
        {tipo, caja, DeCentimos(importe), entrada, app.clock().today(), app.clock().time(), responsable});
}

qlonglong TomaNumeroZeta(App &app, const QString &caja)
{
    db::Connection &c = BasePrincipal(app).session();
    // The Z number is taken from the shared counter in the transaction: two
    // tills closing at once never share one; it never falls behind the
    // summaries already stored.
    qlonglong numero = AvanzaContadorDocumentos(app, QStringLiteral("Z") + caja);
    db::Recordset zmax = c.query(TPV_SQL("SELECT MAX(Z) AS ZMax FROM Zetas WHERE nCaja = ?"), {caja});
    if (!zmax.isEmpty() && !zmax.isNull(QStringLiteral("ZMax")) && zmax.integer(QStringLiteral("ZMax")) >= numero) {
        numero = zmax.integer(QStringLiteral("ZMax")) + 1;
        c.execute(TPV_SQL("UPDATE ContadorDocumentos SET Numero = ? WHERE Codigo = ?"), {numero, QStringLiteral("Z") + caja});
    }
    return numero;
}

void GrabaCuadreCajaZeta(App &app, const ConteoDinero &conteo, const QString &caja, Centimos teorico, Centimos contado,
                         qlonglong numero)
{
    QVariantList valores;
    for (const MonedaConteo &m : conteo)
        valores << m.Cantidad;
    valores << true << caja << DeCentimos(teorico) << DeCentimos(contado) << numero << app.clock().today()
            << QTime(app.clock().time().hour(), app.clock().time().minute());
    BasePrincipal(app).session().execute(
        TPV_SQL("INSERT INTO CuadresCaja (C500, C200, C100, C50, C20, C10, C5, C2, C1, C50cent, C20Cent, "
                "C10Cent, C5Cent, C2Cent, C1Cent, EsZeta, NCaja, TotalCaja, TotalContado, Z, Fecha, Hora) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        valores);
}

FilaZeta FilaZetaDeCuadre(App &app, const QString &caja, qlonglong numero, const QList<RangoTipo> &rangos,
                          const CuadreCajaZ &cuadre, Centimos retirado, const QDateTime &inicioSesion)
{
    FilaZeta z;
    z.Caja = caja;
    z.Numero = numero;
    z.Rangos = rangos;
    z.TotalRetirado = retirado;
    z.TotalVentas = cuadre.TotalVentasCaja;
    z.TotalVentasContado = cuadre.TotalVentasContadoCaja;
    z.TotalEntradas = cuadre.TotalEntradasCaja;
    z.TotalSalidas = cuadre.TotalSalidasCaja;
    z.InicioSesion = inicioSesion;
    z.AperturasCajon = AperturasCajonPeriodo(app, caja);
    return z;
}

void GrabaFilaZeta(App &app, const FilaZeta &fila)
{
    FilaZeta z = fila;
    GrabaZeta(app, z);
}

void GrabaZeta(App &app, FilaZeta &z)
{
    // Tickets, invoices and delivery notes, each always present; a period
    // without a kind stores 0 as its first number.
    while (z.Rangos.size() < 3)
        z.Rangos.append(RangoTipo{});
    for (RangoTipo &r : z.Rangos)
        if (r.Primero.isEmpty())
            r.Primero = QStringLiteral("0");
    BasePrincipal(app).session().execute(
        TPV_SQL("INSERT INTO Zetas (FechaZ, HoraZ, nCaja, PrimerAlbaran, PrimerFactura, PrimerTicket, "
                "TotalRetirado, TotalVentas, UltimaFactura, UltimoAlbaran, UltimoTicket, Z, ZetaCiegaContado, "
                "ZetaCiegaRetirado, TotalVentasContado, TotalEntradas, TotalSalidas, InicioSesion, AperturasCajon) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {app.clock().today(), app.clock().time(), z.Caja, z.Rangos[2].Primero, z.Rangos[1].Primero,
         z.Rangos[0].Primero, DeCentimos(z.TotalRetirado), DeCentimos(z.TotalVentas), z.Rangos[1].Ultimo,
         z.Rangos[2].Ultimo, z.Rangos[0].Ultimo, z.Numero, DeCentimos(z.ZetaCiegaContado),
         DeCentimos(z.ZetaCiegaRetirado), DeCentimos(z.TotalVentasContado), DeCentimos(z.TotalEntradas),
         DeCentimos(z.TotalSalidas), z.InicioSesion, z.AperturasCajon});
}

qlonglong AperturasCajonPeriodo(App &app, const QString &caja)
{
    db::Recordset aperturas = BasePrincipal(app).session().query(
        TPV_SQL("SELECT COUNT(Caja) AS n FROM AperturaCajon WHERE Caja = ? AND Z = 0"), {caja});
    return aperturas.isEmpty() ? 0 : aperturas.integer(QStringLiteral("n"));
}

void SellaDocumentosZeta(App &app, const QString &caja, qlonglong numero)
{
    db::Connection &c = BasePrincipal(app).session();
    c.execute(TPV_SQL("UPDATE VentasSinZeta SET Z = ? WHERE Z = 0 AND Caja = ?"), {numero, caja});
    c.execute(TPV_SQL("UPDATE MovCaja SET Z = ? WHERE Z = 0 AND NCaja = ?"), {numero, caja});
    c.execute(TPV_SQL("UPDATE bote SET Z = ? WHERE Z = 0 AND NCaja = ?"), {numero, caja});
    c.execute(TPV_SQL("UPDATE PrepagosReserva SET Z = ? WHERE Z = 0 AND Caja = ?"), {numero, caja});
}

void TraspasaDocumentosZeta(App &app, const QString &caja, qlonglong numero, int &documentos, int &lineas)
{
    db::Connection &c = BasePrincipal(app).session();
    documentos = c.execute(
        TPV_SQL("INSERT INTO Ventas (Anio, Base, Caja, Cliente, CodImpresion, Descuento, Devido, DiaInicio, Documento, "
                "DocumentoAnula, Fecha, FormaPago, FormaPago1, FormaPago2, Hora, HoraInicio, Importe, Importe1, Importe2, "
                "ImporteDescuento, IVA, Marcado, Mesa, nComensales, Numero, NumImpresion, Operador, Procesado, Serie, "
                "Tipo, Z, EstoyAnulado, Rectificacion) SELECT Anio, Base, Caja, Cliente, CodImpresion, Descuento, Devido, "
                "DiaInicio, "
                "Documento, DocumentoAnula, Fecha, FormaPago, FormaPago1, FormaPago2, Hora, HoraInicio, Importe, "
                "Importe1, Importe2, ImporteDescuento, IVA, Marcado, Mesa, nComensales, Numero, NumImpresion, Operador, "
                "Procesado, Serie, Tipo, Z, EstoyAnulado, Rectificacion FROM VentasSinZeta WHERE Caja = ? AND Z = ?"),
        {caja, numero});
    // The open lines of the stamped documents take the number as they are
    // copied: stamping them first would rewrite every line only to remove it.
    lineas = c.execute(
        TPV_SQL("INSERT INTO LineasVentas (Caja, Cantidad, CodigoArticulo, CodigoFamilia, Descripcion, Documento, "
                "IvaArticulo, Linea, Numerico, Operador, PUnitario, TipoArticulo, Z, Recargo, RecargoImporte, "
                "Observaciones) SELECT Caja, Cantidad, CodigoArticulo, CodigoFamilia, Descripcion, Documento, "
                "IvaArticulo, Linea, Numerico, Operador, PUnitario, TipoArticulo, CAST(? AS INTEGER), Recargo, "
                "RecargoImporte, COALESCE(Observaciones, '') FROM LineasVentasSinZeta WHERE Z = 0 AND Documento IN "
                "(SELECT Documento FROM VentasSinZeta WHERE Caja = ? AND Z = ?)"),
        {numero, caja, numero});
    const int lineasBorradas =
        c.execute(TPV_SQL("DELETE FROM LineasVentasSinZeta WHERE Z = 0 AND Documento IN "
                          "(SELECT Documento FROM VentasSinZeta WHERE Caja = ? AND Z = ?)"),
                  {caja, numero});
    const int documentosBorrados =
        c.execute(TPV_SQL("DELETE FROM VentasSinZeta WHERE Caja = ? AND Z = ?"), {caja, numero});
    if (lineasBorradas != lineas || documentosBorrados != documentos)
        throw db::DbError(db::ErrorKind::Other,
                          QStringLiteral("Los documentos copiados al cierre no coinciden con los del periodo"));
}

void SellaRegistrosZeta(App &app, const QString &caja, qlonglong numero)
{
    db::Connection &c = BasePrincipal(app).session();
    c.execute(TPV_SQL("UPDATE Anulaciones SET Z = ? WHERE Z = 0 AND Caja = ?"), {numero, caja});
    c.execute(TPV_SQL("UPDATE Cobros SET Z = ? WHERE Z = 0 AND Ncaja = ?"), {numero, caja});
    c.execute(TPV_SQL("UPDATE AperturaCajon SET Z = ? WHERE Z = 0 AND Caja = ?"), {numero, caja});
    // The till's QR-payment results.
    c.execute(TPV_SQL("UPDATE Zapper SET Z = ? WHERE Z = 0 AND Caja = ?"), {numero, caja});
}

namespace {

// The balance from the sales by operator already read; the rest is read now.
CuadreCajaZ cuadreCaja(App &app, const QString &caja, bool comisionesACaja, const LecturaVentasOperadores &lectura)
{
    CuadreCajaZ c;
    ModeloX x;
    x.CajaElegida = caja;
    CalculaVentasFormasPago(app, x);
    const VentasCajaPeriodo ventas = VentasCaja(x);
    c.TotalVentasCaja = ventas.Total;
    c.TotalVentasContadoCaja = ventas.Contado;
    db::Recordset docs =
        BasePrincipal(app).execute(TPV_SQL("SELECT COUNT(Documento) AS n FROM VentasSinZeta WHERE Caja = ? AND Z = 0"), {caja});
    c.HayDocumentos = !docs.isEmpty() && docs.integer(QStringLiteral("n")) > 0;

    x.VentasContado = 0;
    CalculaTotalesCaja(app, x);  // movements and cash collections, without sales
    c.TotalEntradasCaja = x.Entradas;
    c.TotalSalidasCaja = x.Salidas;

    CalculaVentasOperadores(app, x, lectura);
    for (const VentasOperador &o : x.Operadores) {
        ComisionOperador k{o.Nombre, o.Comision, o.BaseComision, o.Codigo, o.ImporteComision()};
        c.Comisiones.append(k);
        if (comisionesACaja && k.ImporteComision > 0)
            c.TotalComisionesCaja += k.ImporteComision;
    }
    c.TotalSalidasCaja += c.TotalComisionesCaja;
    return c;
}

} // namespace

CuadreCajaZ CalculaCuadreCaja(App &app, const QString &caja, bool comisionesACaja)
{
    return cuadreCaja(app, caja, comisionesACaja, LeeVentasOperadores(app, caja));
}

void CompruebaDocumentosCierre(App &app, const QString &caja)
{
    db::Recordset rs = BasePrincipal(app).session().query(
        TPV_SQL("SELECT VentasSinZeta.Documento, VentasSinZeta.Importe, VentasSinZeta.Descuento, VentasSinZeta.IVA, "
                "LineasVentasSinZeta.Numerico, LineasVentasSinZeta.IvaArticulo FROM VentasSinZeta "
                "LEFT JOIN LineasVentasSinZeta ON LineasVentasSinZeta.Documento = VentasSinZeta.Documento "
                "WHERE VentasSinZeta.Caja = ? ORDER BY VentasSinZeta.Documento"),
        {caja});
    QString documento;
    Centimos importe = 0;
    // The lines' amounts by VAT rate, in cents; a document whose lines are
    // without VAT adds each rate's VAT once, as its totals do.
    QMap<double, Centimos> lineas;
    bool compara = false;
    bool conIva = false;
    const auto cierra = [&] {
        if (!compara)
            return;
        Centimos suma = 0;
        for (auto it = lineas.cbegin(); it != lineas.cend(); ++it)
            suma += it.value() + (conIva ? ACentimos(DeCentimos(it.value()) * it.key() / 100) : 0);
        const Centimos diferencia = importe - suma;
        if (diferencia != 0)
            EscribeLog(app, QStringLiteral("Linea faltante ") + documento + QStringLiteral(" diferencia ")
                                + QString::number(DeCentimos(diferencia), 'g', 15).replace(u'.', u','));
    };
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const QString codigo = rs.text(QStringLiteral("Documento"));
        if (codigo != documento || documento.isEmpty()) {
            cierra();
            documento = codigo;
            importe = ACentimos(rs.number(QStringLiteral("Importe")));
            lineas.clear();
            // A discounted document's lines are not its amount; it is left alone.
            compara = !rs.isNull(QStringLiteral("Descuento")) && rs.number(QStringLiteral("Descuento")) == 0;
            conIva = !rs.isNull(QStringLiteral("IVA")) && rs.number(QStringLiteral("IVA")) > 0;
        }
        if (rs.isNull(QStringLiteral("Numerico")))
            continue;
        lineas[conIva ? rs.number(QStringLiteral("IvaArticulo")) : 0.0] += ACentimos(rs.number(QStringLiteral("Numerico")));
    }
    cierra();
}

bool CompruebaPendientesCierre(App &app)
{
    const bool permitido = app.state<ParametrosPantallaVentas>().CierreMesasAbierta;
    const QString seguir = QStringLiteral("\r¿Desea continuar con el cierre?");
    const QString elimine = QStringLiteral("\rElimine esto documentos para poder hacer el cierre del día.");
    bool ok = true;
    auto consulta = [&](const QString &texto) {
        if (permitido)
            ok = Pregunta(app, texto + seguir) && ok;
        else {
            Aviso(app, texto + elimine);
            ok = false;
        }
    };

    db::Recordset pedidos = BasePrincipal(app).execute(TPV_SQL("SELECT Aparcado FROM AparcadosPedidos"));
    if (!pedidos.isEmpty())
        consulta(QStringLiteral("Existen documentos aparcados en el Parking de pedidos"));

    const bool tienda = app.state<ParametrosPantallaVentas>().EsTienda;
    QString lista;
    db::Recordset mesas = BuscaMesasAbiertas(app);
    for (mesas.moveFirst(); !mesas.eof(); mesas.moveNext()) {
        const QString mesa = mesas.text(QStringLiteral("nMesa"));
        if (DameLineasMesa(app, mesa).isEmpty())
            CierraMesaSinLineas(app, mesa);
        else
            lista += u' ' + mesas.text(QStringLiteral("Descripcion")) + QStringLiteral(" DE ")
                     + mesas.text(QStringLiteral("Nombre"));
    }
    if (!lista.isEmpty()) {
        if (permitido) {
            ok = Pregunta(app, (tienda ? QStringLiteral("Existen zonas abiertas") : QStringLiteral("Existen mesas abiertas"))
                                   + seguir)
                 && ok;
        } else {
            Aviso(app, (tienda ? QStringLiteral("Los siguientes zonas estan Abiertas , ")
                               : QStringLiteral("Las siguientes mesas estan Abiertas , "))
                           + u'\r' + lista + QStringLiteral("\rCierrelas para podes hacer el cierre del día"));
            ok = false;
        }
        return ok;
    }

    // Parked tickets kept per till stop only their own till's closing.
    db::Recordset aparcados =
        app.state<ParametrosCocina>().ParkingPorCaja
            ? BasePrincipal(app).execute(TPV_SQL("SELECT Aparcado FROM Aparcados WHERE Caja = ?"),
                                         {app.state<AjustesCaja>().CajaDefecto})
            : BasePrincipal(app).execute(TPV_SQL("SELECT Aparcado FROM Aparcados"));
    if (!aparcados.isEmpty())
        consulta(QStringLiteral("Existen documentos aparcados en el Parking"));
    return ok;
}

QStringList GeneraResumenTodasCajas(App &app, bool test)
{
    const auto &pg = app.state<ParametrosDocumentos>();
    Informe inf(app);
    const auto una = [&](const QString &t) { inf.columnas(t, QStringLiteral("1"), QStringLiteral("1")); };
    una(QStringLiteral("Agupacion de todas las cajas"));
    if (test)
        una(QStringLiteral("CIERRE DE CAJA TEST"));
    una(pg.EmpresaNombre);
    una(pg.EmpresaNif);
    una(QStringLiteral("Cp: ") + pg.EmpresaCodigoPostal);
    una(pg.EmpresaPoblacion);
    una(pg.EmpresaProvincia);
    const QString guiones = RepiteCadena(QStringLiteral("-"), inf.ancho());
    inf.lineas() << guiones;
    una(QStringLiteral("Ventas por Cajas ") + app.clock().time().toString(QStringLiteral("HH:mm")) + u' '
        + app.clock().today().toString(QStringLiteral("dd/MM/yy")));
    inf.lineas() << guiones;
    Centimos suma = 0;
    db::Recordset cajas = BasePrincipal(app).execute(TPV_SQL("SELECT ncaja, DescripcionCaja FROM Cajas ORDER BY ncaja"));
    for (cajas.moveFirst(); !cajas.eof(); cajas.moveNext()) {
        db::Recordset t = BasePrincipal(app).execute(
            TPV_SQL("SELECT SUM(Importe) AS Total FROM VentasSinZeta WHERE Z = 0 AND Caja = ? AND " TPV_CUENTA_COMO_VENTA),
            {cajas.text(QStringLiteral("ncaja"))});
        const Centimos total = t.isEmpty() ? 0 : ACentimos(t.number(QStringLiteral("Total")));
        suma += total;
        inf.columnas(cajas.text(QStringLiteral("DescripcionCaja")) + u'#' + M(total), QStringLiteral("1#2"), {});
    }
    inf.columnas(QStringLiteral("Acumulado de todas las Cajas"), QStringLiteral("2"), QStringLiteral("2"));
    inf.columnas(M(suma), QStringLiteral("2"), QStringLiteral("2"));
    inf.vacia();
    inf.vacia();
    return inf.lineas();
}

int SiguienteNumeroZeta(App &app, const QString &caja)
{
    db::Recordset c = BasePrincipal(app).execute(TPV_SQL("SELECT Numero FROM ContadorDocumentos WHERE Codigo = ?"),
                                            {QStringLiteral("Z") + caja});
    db::Recordset z = BasePrincipal(app).execute(TPV_SQL("SELECT MAX(Z) AS ZMax FROM Zetas WHERE nCaja = ?"), {caja});
    const qlonglong contador = c.isEmpty() ? 0 : c.integer(QStringLiteral("Numero"));
    const qlonglong maximo = z.isEmpty() ? 0 : z.integer(QStringLiteral("ZMax"));
    return int(qMax(contador, maximo) + 1);
}

namespace {

// On the desktop file the closing reads the period's lines several times and
// rewrites them: its pages stay in memory for the closing (up to 32 MiB, the
// pages it touches), and the connection's own cache size comes back after.
class CacheCierre
{
public:
    explicit CacheCierre(db::Connection &c)
        : m_c(c)
    {
        if (c.engine() != db::Engine::SQLite)
            return;
        const db::Recordset rs = c.query(TPV_SQL_ESCRITORIO("PRAGMA cache_size"));
        if (rs.isEmpty())
            return;
        // Negative: KiB; positive: pages (of 4 KiB on the till's files).
        const qlonglong tamano = rs.integer(QStringLiteral("cache_size"));
        if ((tamano < 0 ? -tamano : tamano * 4) >= kKiB)
            return;
        c.execute(TPV_SQL_ESCRITORIO("PRAGMA cache_size = -32768"));
        m_anterior = tamano;
    }
    ~CacheCierre()
    {
        if (!m_anterior)
            return;
        try {
            m_c.execute(TPV_SQL_ESCRITORIO_PLANTILLA("PRAGMA cache_size = %1", "-2000").arg(*m_anterior));
        } catch (const std::exception &) {
            // A cache left larger costs memory, never data.
        }
    }
    CacheCierre(const CacheCierre &) = delete;
    CacheCierre &operator=(const CacheCierre &) = delete;

private:
    static constexpr qlonglong kKiB = 32768;
    db::Connection &m_c;
    std::optional<qlonglong> m_anterior;
};

} // namespace

Centimos FigurasZeta::Descuadre() const { return DineroContado - Teorico; }

Centimos FigurasZeta::TotalEnCaja() const { return DineroContado - DineroRetirar; }

namespace {

// The figures of the Z, read in the closing's transaction before the
// period is stamped, beside the report made from the same reads.
FigurasZeta CalculaFigurasZeta(App &app, const DatosCierreZ &d, int numero, const ModeloX &x, const CuadreCajaZ &c,
                               Centimos teorico, const QList<RangoTipo> &rangos, const QList<DesgloseIva> &iva)
{
    FigurasZeta f;
    f.Caja = d.CajaZeta;
    f.NombreCaja = d.NombreCajaZeta;
    f.Numero = numero;
    f.Test = d.Test;
    f.TodasCajas = d.TodasCajas;
    f.InicioSesion = d.FechaInicioSesion;
    f.Cierre = QDateTime(app.clock().today(), app.clock().time());
    f.X = x;
    f.Cuadre = c;
    // The screen's amounts become cents here, once.
    f.Teorico = teorico;
    f.DineroRetirar = d.DineroRetirar;
    f.DineroDejarCaja = d.DineroDejarCaja;
    f.DineroContado = d.DineroContado;
    f.ModoContarDinero = d.ModoContarDinero;
    f.DesgloseContado = d.DesgloseContado;
    f.Iva = iva;
    f.Rangos = rangos;
    f.Entradas = MovimientosPeriodoZeta(app, d, true);
    f.Salidas = MovimientosPeriodoZeta(app, d, false);
    for (const SumaMovimiento &s : f.Entradas)
        if (s.Codigo == QLatin1String("INICIACAJA"))
            f.DineroInicio = s.Importe;
    db::Connection &con = BasePrincipal(app).session();
    const db::Recordset cobros = con.query(
        TPV_SQL("SELECT SUM(ImporteCobrado) AS Cobrado, COUNT(NDocumento) AS n FROM Cobros "
                "WHERE Z = 0 AND FormaCobro = 'CON' AND NCaja = ?"),
        {d.CajaZeta});
    if (!cobros.isEmpty() && cobros.integer(QStringLiteral("n")) > 0) {
        f.CobrosDocumentos = int(cobros.integer(QStringLiteral("n")));
        f.CobrosContado = ACentimos(cobros.number(QStringLiteral("Cobrado")));
    }
    f.AperturasCajon = AperturasCajonPeriodo(app, d.CajaZeta);
    const db::Recordset prepago = con.query(
        TPV_SQL("SELECT SUM(LineasVentasSinZeta.Numerico) AS Importe FROM LineasVentasSinZeta, VentasSinZeta "
                "WHERE LineasVentasSinZeta.Documento = VentasSinZeta.Documento AND VentasSinZeta.Caja = ? "
                "AND VentasSinZeta.Z = 0 AND " TPV_CUENTA_COMO_VENTA_DE(VentasSinZeta) " "
                "AND LineasVentasSinZeta.CodigoArticulo = '0099'"),
        {d.CajaZeta});
    if (!prepago.isEmpty() && !prepago.isNull(QStringLiteral("Importe")))
        f.PrepagoExterno = ACentimos(prepago.number(QStringLiteral("Importe")));
    const db::Recordset cancelados = con.query(
        TPV_SQL("SELECT COUNT(Z) AS n, SUM(Pvp) AS Total FROM Anulaciones WHERE Z = 0 AND Caja = ? AND Familia <> '00'"),
        {d.CajaZeta});
    if (!cancelados.isEmpty()) {
        f.ArticulosCancelados = int(cancelados.integer(QStringLiteral("n")));
        f.ImporteCancelado = ACentimos(cancelados.number(QStringLiteral("Total")));
    }
    const db::Recordset anulados = con.query(
        TPV_SQL("SELECT COUNT(Documento) AS n, SUM(Importe) AS Total FROM VentasSinZeta "
                "WHERE Z = 0 AND Caja = ? AND NOT DocumentoAnula = '0'"),
        {d.CajaZeta});
    if (!anulados.isEmpty()) {
        f.DocumentosAnulados = int(anulados.integer(QStringLiteral("n")));
        f.ImporteAnulado = ACentimos(anulados.number(QStringLiteral("Total")));
    }
    LeeDetalleZeta(app, d.CajaZeta, f);
    return f;
}

} // namespace

// The closing itself; its transaction rolls back when a step throws.
static ResultadoCierreZ TransaccionCierreCaja(App &app, const DatosCierreZ &pedidos)
{
    DatosCierreZ d = pedidos;
    db::Connection &c = BasePrincipal(app).session();
    const bool propia = !c.inTransaction();
    db::Transaction t(c);
    FijaInstantaneaCierre(c, propia);
    const CacheCierre cache(c);
    ResultadoCierreZ r;
    const QString caja = d.CajaZeta;
    // One till at a time closes a till: a second asking meanwhile is refused.
    if (const QString ocupada = BloqueaCierre(c, caja); !ocupada.isEmpty())
        throw std::runtime_error(ocupada.toStdString());
    if (!d.Test && !d.CajaSesion.isEmpty())
        CierraSesionCierreZ(app, d.CajaSesion);
    CompruebaDocumentosCierre(app, caja);
    // The balance the operator counted against, before the closing's own
    // movements.
    const bool comisionesACaja = app.state<ParametrosCierre>().ComisionesACaja;
    // The closing writes no sale: the rows the sales by operator come from
    // are read once for the balance before and after its movements and for
    // the report.
    const LecturaVentasOperadores ventas = LeeVentasOperadores(app, caja);
    const CuadreCajaZ antes = cuadreCaja(app, caja, comisionesACaja, ventas);
    // Closing every till, the cash each should hold is withdrawn: as the
    // closing's own picture of the period gives it.
    if (d.TodasCajas)
        d.DineroRetirar = d.DineroContado = antes.Teorico();

    if (!app.state<EstadoCajon>().ConCajonAuto && d.DineroRetirar != 0)
        GrabaMovimientoCierre(app, caja, QStringLiteral("ZETA_MOV"), d.DineroRetirar, false,
                              QStringLiteral("Retirado al cierre caja"));
    if (d.DineroDejarCaja > 0)
        GrabaMovimientoCierre(app, caja, QStringLiteral("INICIACAJA"), d.DineroDejarCaja, true,
                              QStringLiteral("Arrastrado cierre anterior"));

    const qlonglong numero = TomaNumeroZeta(app, caja);
    r.NumeroZeta = int(numero);

    // The stock of the lines sold, before the period is stamped; the tax
    // breakdown from the same read of the lines.
    db::Recordset lineas = LeeLineasPeriodoCierre(app, caja);
    DescuentaStockCierre(app, lineas);
    const QList<DesgloseIva> iva = CalculaDesgloseIvaCaja(app, caja, lineas);
    lineas = db::Recordset();

    // The report, from the open period as it stands.
    const ModeloX x = CalculaModeloX(app, caja, &ventas);
    const CuadreCajaZ cuadre = cuadreCaja(app, caja, comisionesACaja, ventas);
    QList<RangoTipo> rangos;
    r.Informe = GeneraInformeZeta(app, d, r.NumeroZeta, x, cuadre, antes.Teorico(), rangos, &iva);
    if (app.state<ParametrosCierre>().MailVentas)
        r.VentasFamilias = VentasFamiliasZeta(app, caja);
    r.Figuras = CalculaFigurasZeta(app, d, r.NumeroZeta, x, cuadre, antes.Teorico(), rangos, iva);
    r.Figuras.Informe = r.Informe;
    r.Figuras.VentasFamilias = r.VentasFamilias;

    // The cash count and the Z summary.
    GrabaCuadreCajaZeta(app, d.DesgloseContado, caja, antes.Teorico(), d.DineroContado, numero);
    GrabaFilaZeta(app, FilaZetaDeCuadre(app, caja, numero, rangos, cuadre, d.DineroRetirar, d.FechaInicioSesion));

    // The Z stamps of the open period.
    SellaDocumentosZeta(app, caja, numero);

    RecalculaStockArticulos(app);

    // Commissions paid from the till belong to the new Z as well.
    if (comisionesACaja) {
        bool alguna = false;
        for (const ComisionOperador &k : cuadre.Comisiones)
            if (k.ImporteComision > 0) {
                GrabaMovimientoCierre(app, caja, QStringLiteral("COMISION"), k.ImporteComision, false,
                                      QStringLiteral("Comision - ") + k.Nombre);
                alguna = true;
            }
        if (alguna)
            c.execute(TPV_SQL("UPDATE MovCaja SET Z = ? WHERE Z = 0 AND NCaja = ?"), {numero, caja});
    }

    // The documents and their lines into the history: the copy and the
    // removal select the same rows, and both counts must agree.
    TraspasaDocumentosZeta(app, caja, numero, r.Documentos, r.Lineas);

    // The other open-period records of the till.
    SellaRegistrosZeta(app, caja, numero);

    // The cash left opens the next period.
    if (d.DineroDejarCaja > 0)
        GrabaMovimientoCierre(app, caja, QStringLiteral("INICIACAJA"), d.DineroDejarCaja, true,
                              QStringLiteral("Arrastrado cierre anterior"));

    if (d.Test)
        return r;  // the transaction rolls back as it ends
    t.commit();
    EscribeLog(app, QStringLiteral("Transaccion finalizada con exito "));
    // The emergency database's copy of the counter, on its own connection.
    GrabaCodigoEmergencias(app, numero, QStringLiteral("Z") + caja);
    return r;
}

void CierraSesionCierreZ(App &app, const QString &caja)
{
    const FilaEstadoSesion sesion = LeeEstadoSesion(app, caja);
    if (sesion.Existe)
        CierreSesion(app, false, app.clock().today(), caja);
    else
        GrabaEstadoSesion(app, true, FechaCierreSinCierre(), QDateTime(app.clock().today(), app.clock().time()), caja,
                          QStringLiteral("0000"));
}

ResultadoCierreZ RealizaCierreCaja(App &app, const DatosCierreZ &d)
{
    // The session row is marked outside the closing's transaction: after a
    // failure it stays open with its start and "FALLO"; after a completed
    // closing it is closed, started now, with "AUTO". A test closing leaves
    // it as it was.
    const auto marcaSesion = [&](bool estado, const QDateTime &inicio, const QString &marca) {
        if (d.Test)
            return;
        try {
            InicioSesion(app, estado, inicio, marca, d.CajaZeta);
        } catch (const std::exception &e) {
            EscribeLog(app, QStringLiteral("Sesion cierre ") + TextoErrorRegistro(e));
        }
    };
    ResultadoCierreZ r;
    // Where the currency is the sol the period's electronic invoices are
    // exported first; the workbook stays only for a committed closing.
    QString peru;
    try {
        if (!d.Test)
            peru = ExportaFacturacionPeru(app, d.CajaZeta);
        r = ReintentaCierre([&] { return TransaccionCierreCaja(app, d); });
    } catch (...) {
        if (!peru.isEmpty())
            QFile::remove(peru);
        marcaSesion(true, d.FechaInicioSesion, QStringLiteral("FALLO"));
        throw;
    }
    marcaSesion(false, QDateTime(app.clock().today(), app.clock().time()), QStringLiteral("AUTO"));
    // The date of the last closing, in this till's settings file.
    if (!d.Test) {
        try {
            GrabaUltimaFecha(app);
        } catch (const std::exception &e) {
            EscribeLog(app, QStringLiteral("Ultima fecha cierre ") + TextoErrorRegistro(e));
        }
    }
    return r;
}

} // namespace tpv
