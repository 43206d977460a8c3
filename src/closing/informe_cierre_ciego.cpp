#include "closing/informe_cierre_ciego.h"

#include "closing/cierre_z.h"
#include "closing/detalle_zeta.h"
#include "closing/informe_x.h"
#include "closing/informes_zeta.h"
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

QString RCiego(const QString &t, int n) { return AlineaDerecha(t, n); }

void cabeceraCiego(App &app, const PeticionCierreCiego &p, QStringList &l)
{
    const auto &pg = app.state<ParametrosDocumentos>();
    l << RCiego(pg.EmpresaNombre, 20) << RCiego(pg.EmpresaNif, 20) << RCiego(QStringLiteral("Cp: ") + pg.EmpresaCodigoPostal, 20)
      << RCiego(pg.EmpresaPoblacion, 20) << RCiego(pg.EmpresaProvincia, 20) << p.TituloCierre;
    l << QStringLiteral("Sesion Abierta el ") + p.FechaInicioSesion.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"))
             + QStringLiteral(" Fecha y hora del cierre de caja ") + p.Fecha + u' '
             + app.clock().time().toString(QStringLiteral("HH:mm:ss"));
}

} // namespace

QStringList LineasCierreCajaCiego(App &app, const PeticionCierreCiego &p, const FigurasZeta &f,
                                  FigurasCierreCiego &figuras)
{
    figuras = FigurasCierreCiego{};
    for (const SumaMovimiento &m : f.Entradas)
        figuras.ImporteEntradas += m.Importe;
    for (const SumaMovimiento &m : f.Salidas)
        figuras.ImporteSalidas += m.Importe;
    QString *cuentas[] = {&figuras.NumeroTickets, &figuras.NumeroFacturas, &figuras.NumeroAlbaranes,
                          &figuras.NumeroAnulacionesError};
    for (qsizetype i = 0; i < f.Rangos.size() && i < qsizetype(std::size(cuentas)); ++i)
        *cuentas[i] = QString::number(f.Rangos[i].Cuantos);
    QStringList l;
    cabeceraCiego(app, p, l);
    // With the short receipt layout the report waits once, after the
    // sales by operator.
    const auto avanza = [&app, &p](int valor) {
        if (p.Progreso)
            p.Progreso(valor);
        if (const auto &ai = app.state<AjustesImpresion>(); valor == 20 && ai.TicketCorto)
            Espera(ai.PausaImpresion);
    };
    l << LineasZetaCiega(app, f, avanza);
    if (app.state<ParametrosFilasCreadas>().MailDetalleMov)
        l << ListadoMovimientosCaja(app, f.Caja, 0);
    l << QStringLiteral("*********") << QStringLiteral("****************") << QStringLiteral("*********");
    if (app.state<ParametrosCierre>().MailVentas)
        l << f.VentasFamilias;
    return l;
}

QStringList GeneraCierreCajaCiego(App &app, const PeticionCierreCiego &p, FigurasCierreCiego &figuras)
{
    DatosCierreZ d;
    d.CajaZeta = p.CajaCierre;
    d.NombreCajaZeta = p.NombreCaja;
    d.FechaInicioSesion = p.FechaInicioSesion;
    return LineasCierreCajaCiego(app, p, CalculaFigurasZeta(app, d, nullptr, false), figuras);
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
    // back without it.
    const double porcentajeDescuento = d.DescuentoDocumento;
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
        t.Punitario = PrecioAntesDescuento(lv.PUnitario, porcentajeDescuento);
        t.Precio = DeCentimos(ImporteAntesDescuento(lv.Numerico, porcentajeDescuento));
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
    std::optional<DocumentoEmitidoZeta> d = LeeResumenDocumento(app, tipo + serie + numero.rightJustified(13, u'0'));
    if (!d)
        return QString();
    d->ConCliente = cliente != QLatin1String("0");
    return TextoResumenDocumento(*d);
}

QString DameImporteVentasTipo(App &app, const QString &tipo, const QString &caja)
{
    // The amount of the type's range of the Z, every series of the till.
    const RangoTipo r = RangoDocumentos(app, tipo, caja, SerieZeta(app, caja));
    return r.Cuantos == 0 ? QStringLiteral("0") : QString::number(DeCentimos(r.Importe));
}

} // namespace tpv
