#include "closing/cierre_z.h"
#include "core/sistema.h"
#include "closing/columnas_recibo.h"
#include "closing/detalle_zeta.h"
#include "closing/formas_pago_cierre.h"
#include "closing/informes_zeta.h"
#include "closing/periodo_cierre.h"
#include "closing/ventas_cajas.h"
#include "core/venta_contada.h"
#include "fiscal/facturacion_peru.h"

#include <QFile>
#include <QMap>
#include <QSet>

#include "core/comandos_parametros_locales.h"
#include "core/base_principal.h"
#include "backoffice/listados.h"
#include "core/app.h"
#include "core/estado_documentos.h"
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
#include <cmath>

#include <optional>
#include <stdexcept>

namespace tpv {

namespace {

QString M(Centimos c) { return FormateaCentimos(c); }

// Appends report lines of the three kinds: columns, separators, empty.
class Informe
{
public:
    explicit Informe(App &app) : Informe(app, m_propias) {}
    // Appending to the caller's lines.
    Informe(App &app, QStringList &lineas) : m_lineas(lineas)
    {
        const ColumnasRecibo c = LeeColumnasRecibo(app);
        m_margen = c.margen;
        m_ancho = c.ancho;
    }
    Informe(const Informe &) = delete;
    Informe &operator=(const Informe &) = delete;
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
    QStringList m_propias;
    QStringList &m_lineas;
    int m_margen = 0;
    int m_ancho = 40;
};

} // namespace

namespace {

// The tax breakdown of the till's open period: the sum, rate by rate, of
// each document's own breakdown, worked out from its stored lines (in
// document order; of the documents whose CuentaIva is set) by the one
// totals calculation (the lines already carry the document's
// discount), so that it adds up to the documents' totals to the cent. The
// surcharges come from the same lines: each surcharge rate's amounts summed,
// then rounded to the cent once, to the first row of that rate.
QList<DesgloseIva> desgloseIva(App &app, const PeriodoCierre &periodo)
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
    // By surcharge rate as stored (a line without one apart from rate 0).
    // The lines store their surcharge unrounded: each is kept in millionths
    // of a euro, exact, and the rate's sum goes to the cent once.
    struct SumaRecargo {
        bool sinTipo;
        double tipo;  // the rate in percent, as stored
        qint64 millonesimas;
    };
    QList<SumaRecargo> recargos;
    for (const DocumentoPeriodoCierre &d : periodo.Documentos) {
        if (!d.CuentaIva || d.PrimeraLinea == d.FinLineas)
            continue;
        EntradaTotales documento = base;
        documento.ivaIncluido = d.Iva.value_or(0) == 0;
        for (size_t i = d.PrimeraLinea; i < d.FinLineas; ++i) {
            const LineaPeriodoCierre &l = periodo.Lineas[i];
            if (const double recargo = l.RecargoImporte.value_or(0); recargo != 0) {
                const bool sinTipo = !l.Recargo;
                const double tipo = l.Recargo.value_or(0);
                qsizetype k = 0;
                while (k < recargos.size() && (recargos[k].sinTipo != sinTipo || recargos[k].tipo != tipo))
                    ++k;
                if (k == recargos.size())
                    recargos.append({sinTipo, tipo, 0});
                recargos[k].millonesimas += std::llround(recargo * 1e6);
            }
            // With VAT in the prices the stored amount holds the line's surcharge
            // share, which the breakdown's rate groups leave out.
            const Centimos numerico = ACentimos(l.Numerico.value_or(0));
            const Centimos importe =
                documento.ivaIncluido ? numerico - ACentimos(l.RecargoImporte.value_or(0)) : numerico;
            documento.lineas << LineaTotales{importe, l.IvaArticulo};
        }
        suma(documento);
    }
    for (qsizetype k = 0; k < lista.size(); ++k) {
        lista[k].BaseImponible = bases[k];
        lista[k].CuotaIva = cuotas[k];
        lista[k].TotalIva = bases[k] + cuotas[k];
    }
    // A rate no VAT type carries (an article's own) is listed under it, in
    // a row with no VAT of its own, so the Z counts every surcharge charged.
    for (const SumaRecargo &r : recargos) {
        qsizetype k = 0;
        while (k < lista.size() && lista[k].PorcentajeRecargo != r.tipo)
            ++k;
        if (k == lista.size()) {
            DesgloseIva d;
            d.PorcentajeRecargo = r.tipo;
            lista.append(d);
        }
        lista[k].CuotaRecargo += ACentimos(static_cast<double>(r.millonesimas) / 1e6);
    }
    return lista;
}

} // namespace

bool HayRecargoZeta(const QList<DesgloseIva> &iva)
{
    return std::any_of(iva.cbegin(), iva.cend(), [](const DesgloseIva &t) { return t.RecargoEnInformeZeta(); });
}

QList<DesgloseIva> CalculaDesgloseIvaCaja(App &app, const QString &caja)
{
    return desgloseIva(app, LeePeriodoCierre(app, caja));
}

QList<DesgloseIva> CalculaDesgloseIvaCaja(App &app, const QString &, db::Recordset &lineas)
{
    return desgloseIva(app, PeriodoCierreDe(lineas));
}

QList<DesgloseIva> CalculaDesgloseIvaCaja(App &app, const QString &, const PeriodoCierre &periodo)
{
    return desgloseIva(app, periodo);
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
        QString entera = rs.text(QStringLiteral("Descripcion"));
        if (entera.isEmpty())
            entera = codigo;
        lista.append({codigo, DameTextoAntesAlmohadilla(entera), ACentimos(rs.number(QStringLiteral("IMPORTE"))), entera});
    }
    return lista;
}

RangoTipo RangoDocumentos(App &app, const QString &tipo, const QString &caja, const QString &serie)
{
    RangoTipo r;
    // The count and the amount are of every series of the till; the first
    // and last numbers of the one series, a text order that the padded
    // numbers make the numeric order.
    db::Recordset rs = BasePrincipal(app).execute(
        TPV_SQL("SELECT COUNT(Documento) AS Cuantos, SUM(CASE WHEN " TPV_NO_SUSTITUYE_TICKETS " THEN Importe ELSE 0 END) "
                "AS Importe, SUM(CASE WHEN COALESCE(Rectificacion, '') = 'S' THEN 1 ELSE 0 END) AS Sustituyen, "
                "SUM(CASE WHEN COALESCE(Rectificacion, '') = 'R' THEN 1 ELSE 0 END) AS Deshacen, "
                "MIN(CASE WHEN Serie = ? THEN Documento END) AS Primero, "
                "MAX(CASE WHEN Serie = ? THEN Documento END) AS Ultimo FROM VentasSinZeta WHERE Tipo = ? AND Z = 0 AND Caja = ?"),
        {serie, serie, tipo, caja});
    if (!rs.isEmpty() && rs.integer(QStringLiteral("Cuantos")) > 0) {
        r.Cuantos = int(rs.integer(QStringLiteral("Cuantos")));
        r.Importe = ACentimos(rs.number(QStringLiteral("Importe")));
        r.Sustituyen = int(rs.integer(QStringLiteral("Sustituyen")));
        r.Deshacen = int(rs.integer(QStringLiteral("Deshacen")));
        // None in the series: both empty, the range reads " - ".
        r.Primero = rs.isNull(QStringLiteral("Primero")) ? QString() : rs.text(QStringLiteral("Primero"));
        r.Ultimo = rs.isNull(QStringLiteral("Ultimo")) ? QString() : rs.text(QStringLiteral("Ultimo"));
    }
    return r;
}

QString SerieZeta(App &app, const QString &caja)
{
    const AjustesCaja &ajCaja = app.state<AjustesCaja>();
    if (caja == ajCaja.CajaDefecto)
        return ajCaja.SerieTerminal;
    // Another till's series is its own: the one its latest open document
    // was numbered in.
    db::Recordset rs = BasePrincipal(app).execute(
        TPV_SQL("SELECT Serie FROM VentasSinZeta WHERE Caja = ? AND Z = 0 AND Serie IS NOT NULL "
                "ORDER BY CASE WHEN Fecha IS NULL THEN 1 ELSE 0 END, Fecha DESC, "
                "CASE WHEN Hora IS NULL THEN 1 ELSE 0 END, Hora DESC, Documento DESC"),
        {caja});
    return rs.isEmpty() ? ajCaja.SerieTerminal : rs.text(QStringLiteral("Serie"));
}

QList<RangoTipo> RangosZeta(App &app, const QString &caja, const QString &serie)
{
    QList<RangoTipo> r;
    for (const QString &tipo : {QStringLiteral("T"), QStringLiteral("F"), QStringLiteral("A"),
                                LetraClaseDocumento(ClaseDocumento::AnulacionPorError)})
        r.append(RangoDocumentos(app, tipo, caja, serie));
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
    // The count replaces one stored earlier for this till and Z.
    BasePrincipal(app).session().execute(
        TPV_SQL("DELETE FROM CuadresCaja WHERE NCaja = ? AND Z = ? AND EsZeta <> 0"), {caja, numero});
    QVariantList valores = ColumnasConteoCuadre(app, conteo);
    valores << true << caja << DeCentimos(teorico) << DeCentimos(contado) << numero << app.clock().today()
            << QTime(app.clock().time().hour(), app.clock().time().minute());
    BasePrincipal(app).session().execute(
        TPV_SQL("INSERT INTO CuadresCaja (C500, C200, C100, C50, C20, C10, C5, C2, C1, C50cent, C20Cent, "
                "C10Cent, C5Cent, C2Cent, C1Cent, EsZeta, NCaja, TotalCaja, TotalContado, Z, Fecha, Hora) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        valores);
}

FilaZeta FilaZetaDeFiguras(const FigurasZeta &f, bool descuadreEnTotales)
{
    FilaZeta z;
    z.Caja = f.Caja;
    z.Numero = f.Numero;
    z.Rangos = f.Rangos;
    z.TotalRetirado = f.DineroRetirar;
    z.TotalVentas = f.Cuadre.TotalVentasCaja;
    z.TotalVentasContado = f.Cuadre.TotalVentasContadoCaja;
    z.TotalEntradas = f.Cuadre.TotalEntradasCaja;
    z.TotalSalidas = f.Cuadre.TotalSalidasCaja;
    // A cash surplus found at the count is an entry of the period, a
    // shortfall an exit: the row's money in less money out is then what
    // was counted.
    if (descuadreEnTotales) {
        const Centimos d = f.Descuadre();
        if (d > 0)
            z.TotalEntradas += d;
        else
            z.TotalSalidas -= d;
    }
    z.InicioSesion = f.InicioSesion;
    z.AperturasCajon = f.AperturasCajon;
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
    // without a kind in the Z's series stores 0 as its first and last
    // numbers.
    while (z.Rangos.size() < 3)
        z.Rangos.append(RangoTipo{});
    for (RangoTipo &r : z.Rangos) {
        if (r.Primero.isEmpty())
            r.Primero = QStringLiteral("0");
        if (r.Ultimo.isEmpty())
            r.Ultimo = QStringLiteral("0");
    }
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
    // A mark or a processed flag never set is stored in the history as not set.
    documentos = c.execute(
        TPV_SQL("INSERT INTO Ventas (Anio, Base, Caja, Cliente, CodImpresion, Descuento, Devido, DiaInicio, Documento, "
                "DocumentoAnula, Fecha, FormaPago, FormaPago1, FormaPago2, Hora, HoraInicio, Importe, Importe1, Importe2, "
                "ImporteDescuento, IVA, Marcado, Mesa, nComensales, Numero, NumImpresion, Operador, Procesado, Serie, "
                "Tipo, Z, EstoyAnulado, Rectificacion) SELECT Anio, Base, Caja, Cliente, CodImpresion, Descuento, Devido, "
                "DiaInicio, "
                "Documento, DocumentoAnula, Fecha, FormaPago, FormaPago1, FormaPago2, Hora, HoraInicio, Importe, "
                "Importe1, Importe2, ImporteDescuento, IVA, COALESCE(Marcado, ?), Mesa, nComensales, Numero, "
                "NumImpresion, Operador, COALESCE(Procesado, ?), Serie, Tipo, Z, EstoyAnulado, Rectificacion "
                "FROM VentasSinZeta WHERE Caja = ? AND Z = ?"),
        {false, false, caja, numero});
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

void SellaRegistrosZeta(App &app, const QString &caja, qlonglong numero, EtapaCierreZ *etapa)
{
    db::Connection &c = BasePrincipal(app).session();
    c.execute(TPV_SQL("UPDATE Anulaciones SET Z = ? WHERE Z = 0 AND Caja = ?"), {numero, caja});
    c.execute(TPV_SQL("UPDATE Cobros SET Z = ? WHERE Z = 0 AND Ncaja = ?"), {numero, caja});
    if (etapa)
        etapa->Progreso = 95;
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
    x.Regla = ReglaContado::Cierre;
    x.CajaElegida = caja;
    CalculaVentasFormasPago(app, x);
    const VentasCajaPeriodo ventas = VentasCaja(x);
    c.TotalVentasCaja = ventas.Total;
    c.TotalVentasContadoCaja = ventas.ContadoCierre;
    c.HayDocumentos = HayDocumentosSinZeta(app, caja);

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

// The same balance from the model of the period already worked out: its
// sales by method, its movements and collections, its operators'
// commissions.
CuadreCajaZ cuadreDeModelo(const ModeloX &x, bool comisionesACaja)
{
    CuadreCajaZ c;
    const VentasCajaPeriodo ventas = VentasCaja(x);
    c.TotalVentasCaja = ventas.Total;
    c.TotalVentasContadoCaja = ventas.ContadoCierre;
    c.TotalEntradasCaja = x.Entradas;
    c.TotalSalidasCaja = x.Salidas;
    for (const VentasOperador &o : x.Operadores) {
        if (o.Codigo.isEmpty())
            continue;  // the sales no operator row shows earn no commission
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

void CompruebaDocumentosCierre(App &app, db::Recordset &lineas) { CompruebaDocumentosCierre(app, PeriodoCierreDe(lineas)); }

void CompruebaDocumentosCierre(App &app, const PeriodoCierre &periodo)
{
    // The lines' amounts by VAT rate, in cents; a document whose lines are
    // without VAT adds each rate's VAT once, as its totals do.
    QMap<double, Centimos> lineas;
    for (const DocumentoPeriodoCierre &d : periodo.Documentos) {
        // A discounted document's lines are not its amount; it is left alone.
        if (!d.Descuento || *d.Descuento != 0)
            continue;
        const bool conIva = d.Iva && *d.Iva > 0;
        lineas.clear();
        for (size_t i = d.PrimeraLinea; i < d.FinLineas; ++i) {
            const LineaPeriodoCierre &l = periodo.Lineas[i];
            if (l.Numerico)
                lineas[conIva ? l.IvaArticulo : 0.0] += ACentimos(*l.Numerico);
        }
        Centimos suma = 0;
        for (auto it = lineas.cbegin(); it != lineas.cend(); ++it)
            suma += it.value() + (conIva ? ACentimos(DeCentimos(it.value()) * it.key() / 100) : 0);
        const Centimos diferencia = d.Importe - suma;
        if (diferencia != 0)
            EscribeLog(app, QStringLiteral("Linea faltante ") + d.Documento + QStringLiteral(" diferencia ")
                                + QString::number(DeCentimos(diferencia), 'g', 15).replace(u'.', u','));
    }
}

void AsignaOperadorAnulaciones(App &app, const QString &caja)
{
    // One statement, inside the closing's transaction: the operator it sets
    // is the one of the annulled row it reads, and a row that already has
    // it, or whose annulled document has left the period, is not written.
    BasePrincipal(app).session().execute(
        TPV_SQL("UPDATE VentasSinZeta SET Operador = (SELECT a.Operador FROM VentasSinZeta a "
                "WHERE a.Documento = VentasSinZeta.DocumentoAnula AND a.Operador IS NOT NULL ORDER BY a.Operador LIMIT 1) "
                "WHERE Caja = ? AND DocumentoAnula IS NOT NULL AND DocumentoAnula <> '0' "
                "AND EXISTS (SELECT 1 FROM VentasSinZeta a WHERE a.Documento = VentasSinZeta.DocumentoAnula "
                "AND a.Operador IS NOT NULL AND (VentasSinZeta.Operador IS NULL OR a.Operador <> VentasSinZeta.Operador))"),
        {caja});
}

bool CompruebaPendientesCierre(App &app, bool ciega)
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
            CierraMesaSinLineas(app, mesa, app.state<AjustesCaja>().OperadorDefecto);
        else
            lista += u' ' + mesas.text(QStringLiteral("Descripcion")) + QStringLiteral(" DE ")
                     + mesas.text(QStringLiteral("Nombre"));
    }
    if (!lista.isEmpty()) {
        if (permitido) {
            const QString pregunta =
                !tienda ? QStringLiteral("Existen mesas abiertas") + seguir
                : ciega ? QStringLiteral("Existen zonas abiertas , ") + u'\r' + lista
                              + QStringLiteral("\rCierrelas para podes hacer el cierre del día")
                        : QStringLiteral("Existen zonas abiertas") + seguir;
            ok = Pregunta(app, pregunta) && ok;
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

void GeneraResumenTodasCajas(App &app, bool test, QStringList &lineas)
{
    const auto &pg = app.state<ParametrosDocumentos>();
    Informe inf(app, lineas);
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
        const Centimos total = TotalVentasCaja(app, cajas.text(QStringLiteral("ncaja")));
        suma += total;
        inf.columnas(cajas.text(QStringLiteral("DescripcionCaja")) + u'#' + M(total), QStringLiteral("1#2"), {});
    }
    inf.columnas(QStringLiteral("Acumulado de todas las Cajas"), QStringLiteral("2"), QStringLiteral("2"));
    inf.columnas(M(suma), QStringLiteral("2"), QStringLiteral("2"));
    inf.vacia();
    inf.vacia();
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

FigurasZeta CalculaFigurasZeta(App &app, const DatosCierreZ &d, db::Recordset *lineas, bool comisionesACaja)
{
    return CalculaFigurasZeta(app, d, lineas ? PeriodoCierreDe(*lineas) : LeePeriodoCierre(app, d.CajaZeta),
                              comisionesACaja);
}

FigurasZeta CalculaFigurasZeta(App &app, const DatosCierreZ &d, const PeriodoCierre &periodo, bool comisionesACaja)
{
    FigurasZeta f;
    const QString &caja = d.CajaZeta;
    f.Caja = caja;
    f.NombreCaja = d.NombreCajaZeta;
    f.Test = d.Test;
    f.TodasCajas = d.TodasCajas;
    f.InicioSesion = d.FechaInicioSesion;
    f.Cierre = QDateTime(app.clock().today(), app.clock().time());
    f.FechaPantalla = d.FechaPantalla.isValid() ? d.FechaPantalla : f.Cierre.date();
    // The period's documents and lines, read once, give the tax table, the
    // documents issued and the operators' commission base.
    // The model of the period (sales by place, operator and method, the
    // movements, tips and covers) is read once; the balance comes from it.
    const LecturaVentasOperadores ventas = LeeVentasOperadores(app, caja, periodo);
    f.X = CalculaModeloX(app, caja, &ventas, ReglaContado::Cierre);
    f.Cuadre = cuadreDeModelo(f.X, comisionesACaja);
    f.Teorico = f.Cuadre.Teorico();
    f.DineroRetirar = d.DineroRetirar;
    f.DineroDejarCaja = d.DineroDejarCaja;
    f.DineroContado = d.DineroContado;
    // Closing every till, each withdraws the cash it should hold.
    if (d.TodasCajas)
        f.DineroRetirar = f.DineroContado = f.Teorico;
    f.ModoContarDinero = d.ModoContarDinero;
    f.DesgloseContado = d.DesgloseContado;
    f.ContadoTodasCajas = d.ContadoTodasCajas;
    f.DescuadreTodasCajas = d.DescuadreTodasCajas;
    f.Iva = CalculaDesgloseIvaCaja(app, caja, periodo);
    f.Rangos = RangosZeta(app, caja, SerieZeta(app, caja));
    f.Entradas = MovimientosSegunTipo(app, caja, true);
    f.Salidas = MovimientosSegunTipo(app, caja, false);
    for (const SumaMovimiento &s : f.Entradas)
        if (s.Codigo == QLatin1String("INICIACAJA"))
            f.DineroInicio = s.Importe;
    db::Connection &con = BasePrincipal(app).session();
    const db::Recordset cobros = con.query(
        TPV_SQL("SELECT SUM(ImporteCobrado) AS Cobrado, COUNT(NDocumento) AS n FROM Cobros "
                "WHERE Z = 0 AND FormaCobro = 'CON' AND NCaja = ?"),
        {caja});
    if (!cobros.isEmpty() && cobros.integer(QStringLiteral("n")) > 0) {
        f.CobrosDocumentos = int(cobros.integer(QStringLiteral("n")));
        f.CobrosContado = ACentimos(cobros.number(QStringLiteral("Cobrado")));
    }
    f.AperturasCajon = AperturasCajonPeriodo(app, caja);
    const db::Recordset prepago = con.query(
        TPV_SQL("SELECT SUM(LineasVentasSinZeta.Numerico) AS Importe FROM LineasVentasSinZeta, VentasSinZeta "
                "WHERE LineasVentasSinZeta.Documento = VentasSinZeta.Documento AND VentasSinZeta.Caja = ? "
                "AND VentasSinZeta.Z = 0 AND " TPV_CUENTA_COMO_VENTA_DE(VentasSinZeta) " "
                "AND LineasVentasSinZeta.CodigoArticulo = '0099'"),
        {caja});
    if (!prepago.isEmpty() && !prepago.isNull(QStringLiteral("Importe")))
        f.PrepagoExterno = ACentimos(prepago.number(QStringLiteral("Importe")));
    // The sales of the methods that count in no sales figure, by method;
    // which methods those are is decided where every closing path reads it.
    QSet<QString> sinVentas;
    for (const FormaPagoCierre &fp : FormasPagoCierre(app))
        if (!fp.CuentaVentas)
            sinVentas.insert(fp.Codigo);
    db::Recordset invitaciones = con.query(
        TPV_SQL("SELECT FormasPago.Codigo AS Codigo, SUM(VentasSinZeta.Importe) AS Importe FROM VentasSinZeta, FormasPago "
                "WHERE VentasSinZeta.FormaPago = FormasPago.Codigo "
                "AND VentasSinZeta.Caja = ? AND VentasSinZeta.Z = 0 AND " TPV_CUENTA_COMO_VENTA_DE(VentasSinZeta)
                " GROUP BY FormasPago.Codigo"),
        {caja});
    for (invitaciones.moveFirst(); !invitaciones.eof(); invitaciones.moveNext())
        if (sinVentas.contains(invitaciones.text(QStringLiteral("Codigo"))))
            f.InvitacionesIncluidas += ACentimos(invitaciones.number(QStringLiteral("Importe")));
    const db::Recordset cancelados = con.query(
        TPV_SQL("SELECT COUNT(Z) AS n, SUM(Pvp) AS Total FROM Anulaciones WHERE Z = 0 AND Caja = ? AND Familia <> '00'"),
        {caja});
    if (!cancelados.isEmpty()) {
        f.ArticulosCancelados = int(cancelados.integer(QStringLiteral("n")));
        f.ImporteCancelado = ACentimos(cancelados.number(QStringLiteral("Total")));
    }
    const db::Recordset anulados = con.query(
        TPV_SQL("SELECT COUNT(Documento) AS n, SUM(Importe) AS Total FROM VentasSinZeta "
                "WHERE Z = 0 AND Caja = ? AND NOT DocumentoAnula = '0'"),
        {caja});
    if (!anulados.isEmpty()) {
        f.DocumentosAnulados = int(anulados.integer(QStringLiteral("n")));
        f.ImporteAnulado = ACentimos(anulados.number(QStringLiteral("Total")));
    }
    LeeDetalleZeta(app, caja, f, periodo);
    f.Cuadre.HayDocumentos = !f.DocumentosEmitidos.isEmpty();
    if (app.state<ParametrosCierre>().MailVentas)
        f.VentasFamilias = VentasFamiliasZeta(app, caja);
    return f;
}

// The closing itself; its transaction rolls back when a step throws.
static ResultadoCierreZ TransaccionCierreCaja(App &app, const DatosCierreZ &pedidos, EtapaCierreZ &etapa)
{
    DatosCierreZ d = pedidos;
    // Each stage reached is shown on the screen's progress bar as it comes.
    const auto avanza = [&](int progreso) {
        etapa.Progreso = progreso;
        if (d.EtapaCierre)
            d.EtapaCierre(progreso);
    };
    etapa = EtapaCierreZ{};
    avanza(5);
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
    // A numbering lock left held by a till that stopped is freed.
    ReiniciaContadorBloqueo(app);
    if (!d.Test && !d.CajaSesion.isEmpty())
        CierraSesionCierreZ(app, d.CajaSesion);

    // Every figure of the Z from one reading of the period as the operator
    // counted it, before the closing writes anything of its own; the
    // documents' check and the stock of the lines sold from the same read
    // as the tax table.
    AsignaOperadorAnulaciones(app, caja);
    PeriodoCierre periodo = LeePeriodoCierre(app, caja);
    CompruebaDocumentosCierre(app, periodo);
    r.Figuras = CalculaFigurasZeta(app, d, periodo, app.state<ParametrosCierre>().ComisionesACaja);
    etapa.Escandallos = true;
    DescuentaStockCierre(app, periodo);
    etapa.Escandallos = false;
    periodo = PeriodoCierre();
    FigurasZeta &f = r.Figuras;
    d.DineroRetirar = f.DineroRetirar;
    d.DineroContado = f.DineroContado;

    if (!app.state<EstadoCajon>().ConCajonAuto && d.DineroRetirar != 0)
        GrabaMovimientoCierre(app, caja, QStringLiteral("ZETA_MOV"), d.DineroRetirar, false,
                              QStringLiteral("Retirado al cierre caja"));
    if (d.DineroDejarCaja > 0)
        GrabaMovimientoCierre(app, caja, QStringLiteral("INICIACAJA"), d.DineroDejarCaja, true,
                              QStringLiteral("Arrastrado cierre anterior"));

    avanza(50);
    const qlonglong numero = TomaNumeroZeta(app, caja);
    r.NumeroZeta = int(numero);
    f.Numero = r.NumeroZeta;
    // The listing the closing shows is one more form of the same figures.
    r.Informe = f.Informe = LineasZetaListado(app, f);
    r.VentasFamilias = f.VentasFamilias;
    if (app.state<ParametrosFilasCreadas>().ZImpDetalleMov) {
        f.ListadoMovimientos = ListadoMovimientosCaja(app, caja);
        f.ListadoMovimientosColumnas = ListadoMovimientosCaja(app, caja, LeeColumnasRecibo(app).ancho);
    }
    if (app.state<ParametrosFilasCreadas>().MailDetalleMov)
        f.ListadoMovimientosCorreo = ListadoMovimientosCaja(app, caja);
    if (app.state<ParametrosCierre>().ZImpVentas)
        f.ListadoFamilias = ListadoVentasFamiliasSeleccionadas(app, caja);

    // The cash count and the Z summary.
    avanza(63);
    // Closing every till without a count by denomination nobody counted a
    // till: its report shows the cash of all tills and no count is stored.
    if (!d.TodasCajas || d.ModoContarDinero)
        GrabaCuadreCajaZeta(app, d.DesgloseContado, caja, f.Teorico, f.ContadoCuadre(), numero);
    GrabaFilaZeta(app, FilaZetaDeFiguras(f, app.state<ParametrosFilasCreadas>().ZImpDescuadre));

    // The Z stamps of the open period.
    avanza(64);
    SellaDocumentosZeta(app, caja, numero);

    avanza(65);
    etapa.Escandallos = true;
    RecalculaStockArticulos(app);
    etapa.Escandallos = false;
    avanza(80);

    // Commissions paid from the till belong to the new Z as well.
    if (app.state<ParametrosCierre>().ComisionesACaja) {
        bool alguna = false;
        for (const ComisionOperador &k : f.Cuadre.Comisiones)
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
    avanza(90);
    SellaRegistrosZeta(app, caja, numero, &etapa);

    // The cash left opens the next period.
    if (d.DineroDejarCaja > 0)
        GrabaMovimientoCierre(app, caja, QStringLiteral("INICIACAJA"), d.DineroDejarCaja, true,
                              QStringLiteral("Arrastrado cierre anterior"));

    avanza(100);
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

ResultadoCierreZ RealizaCierreCaja(App &app, const DatosCierreZ &d, EtapaCierreZ *etapa)
{
    EtapaCierreZ propia;
    EtapaCierreZ &enCurso = etapa ? *etapa : propia;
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
        r = ReintentaCierre([&] { return TransaccionCierreCaja(app, d, enCurso); });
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
