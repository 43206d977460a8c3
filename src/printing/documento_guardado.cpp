#include "printing/documento_guardado.h"

#include "core/base_principal.h"
#include "core/consultas_articulos.h"
#include "core/descripciones_codigos.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_impresion.h"
#include "state/documento_impreso.h"
#include "state/estado_facturacion_certificada.h"
#include "state/parametros_documentos.h"

#include "core/app.h"
#include "core/data_environment.h"
#include "core/documentos_venta.h"
#include "core/errores.h"
#include "core/formato.h"
#include "core/nombre_foto_operador.h"
#include "core/ordena_lineas_familia.h"
#include "core/totales_documento.h"
#include "platform/recordset.h"
#include "platform/statement_registry.h"
#include "platform/vb_format.h"
#include "state/lineas_impresion.h"
#include "printing/totales_iva.h"
#include "state/catalogo_cobros.h"
#include "state/parametros_pantalla_ventas.h"

#include <QList>

#include <algorithm>
#include <cmath>

namespace tpv {

namespace {

// The name of a payment method code; the code itself when it is unknown.
QString nombreFormaPagoGuardada(App &app, const QString &codigo)
{
    const auto &formas = app.state<CatalogoCobros>().ListaFormasPago;
    for (qsizetype i = 1; i < formas.size(); ++i)
        if (formas[i].Codigo == codigo)
            return formas[i].Descripcion;
    return codigo;
}

} // namespace

void AnotaCobroGuardado(DocumentoImpreso &doc, const QString &cobro)
{
    const qsizetype almohadilla = cobro.indexOf(u'#');
    const auto entregado = fmt::parseNumber(cobro.left(almohadilla).trimmed());
    const auto cambio = fmt::parseNumber(almohadilla < 0 ? QString() : cobro.mid(almohadilla + 1).trimmed());
    doc.EntregadoDocumento.reset();
    if (entregado)
        doc.EntregadoDocumento = ACentimos(*entregado);
    doc.CambioDocumento = ACentimos(cambio.value_or(0));
}

std::shared_ptr<const FilasVenta> GuardadoReciente(App &app, const QString &codigo)
{
    for (const auto &f : app.state<DocumentosGuardadosImpresion>().Recientes)
        if (f && f->cabecera.Documento == codigo)
            return f;
    return nullptr;
}

namespace {

// The stored rows of the document of that code; null when none has it.
std::shared_ptr<FilasVenta> leeFilasGuardadas(App &app, const QString &codigo, bool periodoCerrado)
{
    db::Connection &c = BasePrincipal(app).session();
    const db::Recordset cab = periodoCerrado ? c.query(TPV_SQL("SELECT * FROM Ventas WHERE Documento = ?"), {codigo})
                                             : c.query(TPV_SQL("SELECT * FROM VentasSinZeta WHERE Documento = ?"), {codigo});
    if (cab.isEmpty())
        return nullptr;
    auto filas = std::make_shared<FilasVenta>();
    filas->cabecera = CabeceraVenta::desdeRegistro(cab);
    db::Recordset rs =
        periodoCerrado ? c.query(TPV_SQL("SELECT * FROM LineasVentas WHERE Documento = ? ORDER BY Linea"), {codigo})
                       : c.query(TPV_SQL("SELECT * FROM LineasVentasSinZeta WHERE Documento = ? ORDER BY Linea"), {codigo});
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        filas->lineas << LineaVenta::desdeRegistro(rs);
    return filas;
}

} // namespace

bool PreparaDocumentoGuardado(App &app, const QString &codigo, bool ivaIncluido, bool periodoCerrado,
                              bool datosArticulo)
{
    auto filas = leeFilasGuardadas(app, codigo, periodoCerrado);
    if (!filas)
        return false;
    PreparaDocumentoGuardado(app, std::move(filas), ivaIncluido, datosArticulo);
    return true;
}

bool PreparaCopiaGuardada(App &app, const QString &codigo, bool ivaIncluido, bool periodoCerrado)
{
    auto filas = leeFilasGuardadas(app, codigo, periodoCerrado);
    if (!filas)
        return false;
    // Sorted before anything is taken from them: the print lines and the
    // document value printed follow one order.
    if (app.state<ParametrosPantallaVentas>().OrdenaFamilias)
        OrdenaLineasPorFamilia(filas->lineas);
    const CabeceraVenta cabecera = filas->cabecera;
    PreparaDocumentoGuardado(app, std::move(filas), ivaIncluido);
    // A copy of a document of the open period shows the date its first
    // print showed.
    if (!periodoCerrado)
        PonFechaAperturaImpresa(app, cabecera);
    return true;
}

void PonFechaAperturaImpresa(App &app, const CabeceraVenta &cabecera)
{
    if (!app.state<ParametrosDocumentos>().ImprimeHoraApertura || !cabecera.DiaInicio.isValid()
        || app.state<EstadoFacturacionCertificada>().FacturacionCertificada)
        return;
    auto &doc = app.state<DocumentoImpreso>();
    doc.FechaDocumento = cabecera.DiaInicio.toString(QStringLiteral("dd/MM/yy"));
    doc.HoraDocumento = cabecera.HoraInicio.toString(QStringLiteral("HH:mm"));
}

QString FormaPagoCopiaGuardada(App &app)
{
    const auto &doc = app.state<DocumentoImpreso>();
    const auto &filas = app.state<DocumentosGuardadosImpresion>().EnImpresion;
    if (filas && filas->cabecera.Documento == doc.CodigoDocumento)
        return filas->cabecera.FormaPago;
    return doc.FormaPagoDocumento;
}

void PreparaDocumentoGuardado(App &app, std::shared_ptr<const FilasVenta> filas, bool ivaIncluido,
                              bool datosArticulo)
{
    const CabeceraVenta &cabecera = filas->cabecera;
    // The stored lines keep neither the article's points nor its button
    // text: the receipt's points and its entry tickets read them from the
    // article, as the sale's own lines did.
    const bool conPuntos = datosArticulo && app.state<AjustesCaja>().TarjetaPuntos;
    const bool conEntradas = datosArticulo && app.state<AjustesImpresion>().ImprimeEntradas;
    QList<LineaTicket> lineas{LineaTicket{}};
    lineas.reserve(filas->lineas.size() + 1);
    bool conRecargo = false;
    for (const LineaVenta &v : filas->lineas) {
        conRecargo = conRecargo || v.RecargoImporte != 0;
        LineaTicket l;
        l.Nlinea = QString::number(v.Linea);
        l.Codigo = v.CodigoArticulo;
        l.CodigoFamilia = v.CodigoFamilia;
        l.Descripcion = v.Descripcion;
        l.DescripcionTactil = conEntradas ? DameDescripcionTactilArticulo(app, v.CodigoArticulo) : v.Descripcion;
        if (conPuntos)
            l.Puntos = qint32(std::lround(DameValorPuntosArticulo(app, v.CodigoArticulo)));
        l.Cantidad = v.Cantidad;
        l.Punitario = v.PUnitario;
        // With VAT in the prices a line's amount holds its surcharge share,
        // which the breakdown adds on its own.
        l.Precio = DeCentimos(ivaIncluido ? v.Numerico - v.RecargoImporte : v.Numerico);
        l.Operador = v.Operador;
        l.TipoArticulo = v.TipoArticulo;
        l.IvaArticulo = v.IvaArticulo;
        l.Recargo = v.Recargo;
        l.RecargoImporte = v.RecargoImporte;
        l.Observaciones = v.Observaciones;
        lineas << l;
    }
    app.state<EstadoLineasImpresion>().LineasImprimir = lineas;

    auto &doc = app.state<DocumentoImpreso>();
    doc.CodigoDocumento = cabecera.Documento;
    doc.TipoDocumentoImpreso = cabecera.Tipo;
    doc.NumeroDocumentoImpreso = cabecera.Documento.mid(2);
    doc.DesdeRegistro = true;
    doc.FechaDocumento = cabecera.Fecha.toString(QStringLiteral("dd/MM/yy"));
    doc.HoraDocumento = cabecera.Hora.toString(QStringLiteral("HH:mm"));
    doc.MesaDocumento = cabecera.Mesa;
    doc.ComensalesDocumento = QString::number(cabecera.nComensales);
    doc.OperadorDocumento = cabecera.Operador;
    // The name read with the rows: a print made with the database lost
    // since names the document's operator, never the last sale's.
    doc.NombreOperadorDocumento = DameNombreFotoOperador(app, cabecera.Operador).Nombre;
    doc.ClienteDocumento = cabecera.Cliente.isEmpty() ? QStringLiteral("0") : cabecera.Cliente;
    doc.DocumentoAnulado = cabecera.DocumentoAnula.isEmpty() ? QStringLiteral("0") : cabecera.DocumentoAnula;
    doc.ImporteDocumento = cabecera.Importe;
    doc.DescuentoDocumento = cabecera.Descuento;
    doc.ImporteDescontado = cabecera.ImporteDescuento;
    doc.FormaPagoActual = cabecera.FormaPago;
    // A sale paid by two methods shows both, by name, with their amounts.
    doc.DosFormasPago = cabecera.FormaPago == u"XXX";
    doc.TextoPago1 = doc.DosFormasPago ? nombreFormaPagoGuardada(app, cabecera.FormaPago1) : QString();
    doc.TextoPago2 = doc.DosFormasPago ? nombreFormaPagoGuardada(app, cabecera.FormaPago2) : QString();
    doc.ImportePago1 = doc.DosFormasPago ? cabecera.Importe1 : 0;
    doc.ImportePago2 = doc.DosFormasPago ? cabecera.Importe2 : 0;
    doc.SinValorar = false;

    // The document's surcharge is the one its lines carry, whatever the sale
    // on screen applies.
    CalculaDesgloseIvaGuardado(app, ivaIncluido, conRecargo);
    GrupoIva totales = DameTotalesIva(app, ivaIncluido, conRecargo);
    // The amount charged is the header's (the surcharge in it); the lines'
    // breakdown gives the same for every document stored in whole cents.
    totales.Total = cabecera.Importe;
    app.state<EstadoTotalesVenta>().TotalesVenta = totales;
    const QString modificador = cabecera.CodImpresion.trimmed();
    if (!modificador.isEmpty() && modificador != u"0") {
        const QList<LineaTicket> &lineas = app.state<EstadoLineasImpresion>().LineasImprimir;
        const bool entradas =
            std::any_of(lineas.cbegin(), lineas.cend(), [](const LineaTicket &l) { return l.TipoArticulo == u"G"; });
        LineaUnicaImpresion(app, modificador, fmt::parseNumber(cabecera.NumImpresion.trimmed()).value_or(1));
        // An entrance-ticket document's one line stays a ticket, so that it
        // prints as one where the till prints tickets.
        if (entradas)
            app.state<EstadoLineasImpresion>().LineasImprimir[1].TipoArticulo = QStringLiteral("G");
    }
    app.state<DocumentosGuardadosImpresion>().EnImpresion = std::move(filas);
}

QList<LineaTicket> LineasImprimirAntesDescuento(App &app)
{
    QList<LineaTicket> lineas = app.state<EstadoLineasImpresion>().LineasImprimir;
    const auto &doc = app.state<DocumentoImpreso>();
    if (!doc.DesdeRegistro || doc.DescuentoDocumento == 0 || doc.ImporteDescontado == 0)
        return lineas;
    const QString anula = doc.DocumentoAnulado.trimmed();
    const double porcentajeDescuento = DescuentoDeLasLineas(doc.DescuentoDocumento, !anula.isEmpty() && anula != u"0");
    for (qsizetype i = 1; i < lineas.size(); ++i) {
        LineaTicket &l = lineas[i];
        const LineaAntesDescuento antes = AntesDelDescuento(l.Cantidad, l.Punitario, ACentimos(l.Precio), porcentajeDescuento);
        l.Punitario = antes.precio;
        l.Precio = DeCentimos(antes.importe);
    }
    return lineas;
}

void LineaUnicaImpresion(App &app, const QString &descripcion, double cantidad)
{
    QList<LineaTicket> &lineas = app.state<EstadoLineasImpresion>().LineasImprimir;
    LineaTicket unica;
    unica.Codigo = QStringLiteral("0");
    unica.Descripcion = descripcion;
    unica.DescripcionTactil = descripcion;
    unica.TipoArticulo = QStringLiteral("N");
    Centimos total = 0;
    for (qsizetype i = 1; i < lineas.size(); ++i) {
        total += ACentimos(lineas[i].Precio);
        if (i == 1)
            unica.IvaArticulo = lineas[i].IvaArticulo;
    }
    unica.Precio = DeCentimos(total);
    // A quantity that is no number, or none, counts as one.
    unica.Cantidad = cantidad > 0 ? cantidad : 1;
    unica.Punitario = DeCentimos(ACentimos(unica.Precio / unica.Cantidad));
    lineas = QList<LineaTicket>{LineaTicket{}, unica};
}

QString DameDescripcionMesaImpresion(App &app, const QString &mesa, QString &lugar)
{
    const auto r = IntentaPaso(app, QStringLiteral("DameDescripcionMesaImpresion "), [&]() -> QString {
        const db::Recordset rs = SesionPrincipal(app).query(
            TPV_SQL("SELECT d.Descripcion, d.Lugar, l.Nombre FROM DefMesas d LEFT JOIN LugaresServicios l "
                    "ON l.Codigo = d.Lugar WHERE d.nMesa = ?"),
            {mesa});
        if (rs.isEmpty())
            return {};
        lugar = rs.text(QStringLiteral("Lugar"));
        const bool conLugar = app.state<ParametrosDocumentos>().ImprimeLugar;
        // A table with no description, or with no place row while the place
        // is printed, gives no text rather than half of one.
        if (rs.isNull(QStringLiteral("Descripcion")) || (conLugar && rs.isNull(QStringLiteral("Nombre"))))
            return {};
        QString descripcion = rs.text(QStringLiteral("Descripcion"));
        if (conLugar)
            descripcion += QStringLiteral(" en ") + rs.text(QStringLiteral("Nombre"));
        return descripcion;
    });
    return r.valorO(QString());
}

} // namespace tpv
