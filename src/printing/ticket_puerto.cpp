#include "printing/ticket_puerto.h"

#include "printing/bloques_recibo.h"
#include "printing/cajon_dinero.h"
#include "printing/cliente_impreso.h"
#include "printing/comandos_impresora.h"
#include "printing/definicion_ticket.h"
#include "state/documento_impreso.h"
#include "printing/documento_impreso.h"
#include "printing/esc_pos.h"
#include "printing/puerto_impresora.h"
#include "printing/ruta_impresion.h"
#include "printing/texto_impresora.h"

#include "core/app.h"
#include "core/avisos.h"
#include "core/datos_operador_mesa.h"
#include "core/errores.h"
#include "core/estado_mesas.h"
#include "core/formato.h"
#include "core/nombre_foto_operador.h"
#include "core/registro_diario.h"
#include "fiscal/impresion_ticketbai.h"
#include "platform/vb_format.h"
#include "state/lineas_impresion.h"
#include "state/totales_venta.h"
#include "services/tabla_pincode.h"
#include "state/catalogo_cobros.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_dispositivos.h"
#include "state/ajustes_impresion.h"
#include "state/ajustes_impresoras.h"
#include "state/parametros_cocina.h"
#include "state/parametros_documentos.h"
#include "state/estado_cajon.h"
#include "state/estado_cobro.h"
#include "state/estado_facturacion_certificada.h"
#include "state/estado_venta.h"

#include <algorithm>

namespace tpv {

namespace {

QString modoPuerto(int n) { return escpos::printModeText(n); }

QString reglaPuerto() { return QString(42, u'_'); }

bool TieneSeparadorDecimal(const QString &texto) { return texto.contains(u',') || texto.contains(u'.'); }

// The receipt as one text of one character per byte.
class ReciboPuerto
{
public:
    void linea(const QString &texto = {}) { m_texto += texto + QStringLiteral("\r\n"); }
    void sinFin(const QString &texto) { m_texto += texto; }
    const QString &texto() const { return m_texto; }

private:
    QString m_texto;
};

void textoDefinidoPuerto(ReciboPuerto &r, const DefinicionTicket &d)
{
    if (d.Expandido)
        r.linea(modoPuerto(32) + ConvierteAcentos(d.Texto) + modoPuerto(0));
    else if (d.Negrita)
        r.linea(modoPuerto(8) + ConvierteAcentos(d.Texto) + modoPuerto(0));
    else
        r.linea(ConvierteAcentos(d.Texto));
}

// The printer's own QR of a TicketBAI verification address, at the
// position of the QR setting (0 left, 1 centred, 2 right) and about its
// size in centimetres (3 to 4) for the usual length of the address.
QString qrTicketBaiPuerto(App &app, const QString &direccion)
{
    const auto &dimension = app.state<EstadoFacturacionCertificada>().DimensionQrTicketBai;
    const int posicion = dimension.value(0).trimmed().toInt();
    const double cm = std::clamp(fmt::parseNumber(dimension.value(1)).value_or(3), 3.0, 4.0);
    escpos::Builder b;
    b.align(posicion == 1 ? escpos::Align::Center : posicion == 2 ? escpos::Align::Right : escpos::Align::Left);
    // An address of about a hundred characters makes a code of 49 modules;
    // the printers print 8 dots a millimetre.
    b.qr(escpos::ansi(direccion), qRound(cm * 80 / 49));
    b.align(escpos::Align::Left);
    return QString::fromLatin1(b.data());
}

void huellaTicketBaiPuerto(App &app, ReciboPuerto &r)
{
    auto &doc = app.state<DocumentoImpreso>();
    const bool firmado = LeeHuellaTicketBai(app, doc.CodigoDocumento);
    auto &fc = app.state<EstadoFacturacionCertificada>();
    doc.TicketBaiId = fc.TicketBaiId;
    doc.TicketBaiQr = fc.TicketBaiQr;
    if (!firmado)
        return;
    if (PartirHuellaTbaiTexto(fc.TicketBaiIdLinea1, fc.TicketBaiIdLinea2, fc.TicketBaiId, 42) > 1) {
        r.linea(fc.TicketBaiIdLinea1);
        r.linea(fc.TicketBaiIdLinea2);
    } else {
        r.linea(fc.TicketBaiId);
    }
    if (!fc.TicketBaiQr.isEmpty()) {
        r.sinFin(qrTicketBaiPuerto(app, fc.TicketBaiQr));
        r.linea();
    }
}

} // namespace

void AbreCajonParaCobro(App &app)
{
    const auto &cobro = app.state<EstadoCobro>();
    const bool automatico = app.state<EstadoCajon>().ConCajonAuto;
    const QString &forma = cobro.FormaPagoActual;
    bool abre;
    if (forma == QLatin1String("XXX"))
        abre = (cobro.FormaPago1Venta == QLatin1String("CON") || cobro.FormaPago2Venta == QLatin1String("CON")) && !automatico;
    else if (forma == QLatin1String("COS"))
        abre = false;
    else if (forma == QLatin1String("CON"))
        abre = !automatico;
    else
        abre = true;  // card and the other methods: the drawer holds the slip
    if (abre)
        AbreCajonDinero(app);
}

namespace {

// The receipt's blocks as port text; what one print reads, and the flags
// that live only for it.
struct DocumentoPuerto final : BloquesRecibo {
    DocumentoPuerto(App &app, bool preciosConIva, bool esPreticket)
        : app(app)
        , preciosConIva(preciosConIva)
        , esPreticket(esPreticket)
        , doc(app.state<DocumentoImpreso>())
        , venta(app.state<EstadoVenta>())
        , tt(app.state<TextosTicket>())
        , lineasImprimir(app.state<EstadoLineasImpresion>().LineasImprimir)
        , tiposIva(app.state<CatalogoCobros>().ListaTiposIva)
        , total(app.state<EstadoTotalesVenta>().TotalesVenta.Total)
        // A stored document printed after its sale keeps its own discount
        // and customer once the sale's are cleared.
        , descuento(venta.DescuentoActual != 0 ? venta.DescuentoActual : doc.DescuentoDocumento)
        , palabraDescuento(descuento > 0 ? QStringLiteral("Dto ") : (descuento < 0 ? QStringLiteral("Spl ") : QString()))
        , codigoCliente(HayCliente(doc.ClienteDocumento) ? doc.ClienteDocumento : venta.ClienteActual)
        , hayCliente(HayCliente(codigoCliente))
    {
    }

    void cabecera() override;
    void cliente() override;
    void titulo() override;
    void lineas() override;
    void totales() override;
    void pagos() override;
    void pie() override;
    void qr() override;

    App &app;
    bool preciosConIva;
    bool esPreticket;
    const DocumentoImpreso &doc;
    const EstadoVenta &venta;
    const TextosTicket &tt;
    QList<LineaTicket> &lineasImprimir;
    const QList<GrupoIva> &tiposIva;
    double total;
    double descuento;
    QString palabraDescuento;
    QString codigoCliente;
    bool hayCliente;
    bool clienteImpreso = false;
    double puntos = 0;
    ReciboPuerto r;
};

void DocumentoPuerto::cabecera()
{
    // Mode reset, logo, header texts of the till and of the place.
    // (The stored logo follows the mode reset; it is written to the port below.)
    r.sinFin(modoPuerto(0));
    for (int i = 0; i <= 5; ++i)
        if (tt.DefinicionesTicket[size_t(i)].Mostrar)
            textoDefinidoPuerto(r, tt.DefinicionesTicket[size_t(i)]);
    if (tt.HayLineasCabeceraLugar)
        for (const DefinicionTicket &d : tt.LineasCabeceraLugar)
            if (d.CodigoLugar == venta.LugarMesaActual)
                textoDefinidoPuerto(r, d);

    // Order number of a pre-ticket in orders mode.
    if (esPreticket && app.state<ParametrosCocina>().ModoPedidos) {
        const QString pedido = DamePedidoMesa(app, venta.MesaActual);
        if (pedido != QLatin1String("0")) {
            r.linea();
            r.linea(modoPuerto(32) + QStringLiteral("   N") + QChar(248) + QStringLiteral(" pedido: ") + pedido + modoPuerto(0));
            r.linea();
        }
    }
}

void DocumentoPuerto::cliente()
{
    // Customer block.
    if (hayCliente) {
        const auto cliente = LeeClienteImpreso(app, codigoCliente);
        if (!cliente)
            throw std::runtime_error(QStringLiteral("No existe el cliente %1").arg(codigoCliente).toStdString());
        clienteImpreso = true;
        r.linea(reglaPuerto());
        r.linea(modoPuerto(8) + ConvierteAcentos(cliente->Nombre) + modoPuerto(0));
        if (venta.MesaActual == app.state<AjustesCaja>().PedidosMesa && app.state<ParametrosCocina>().ModoPedidos) {
            if (!cliente->TelefonoNulo)
                r.linea(modoPuerto(8) + QStringLiteral("Tlf: ") + cliente->Telefono + modoPuerto(0));
        } else {
            r.linea(modoPuerto(8) + cliente->Dni + modoPuerto(0));
        }
        if (!cliente->Direccion.trimmed().isEmpty())
            r.linea(ConvierteAcentos(cliente->Direccion));
        const bool cp = !cliente->CodigoPostalNulo && !cliente->CodigoPostal.trimmed().isEmpty();
        if (!cliente->PoblacionNula && cp)
            r.linea(cliente->Poblacion + QStringLiteral("  ") + cliente->CodigoPostal);
        else if (!cliente->PoblacionNula && !cliente->Poblacion.trimmed().isEmpty())
            r.linea(cliente->Poblacion);
        else if (cliente->PoblacionNula && cp)
            r.linea(cliente->CodigoPostal);
        if (!cliente->Provincia.trimmed().isEmpty())
            r.linea(ConvierteAcentos(cliente->Provincia));
        if (app.state<AjustesCaja>().TarjetaPuntos && !cliente->Puntos.isNull()) {
            if (cliente->Puntos.toDouble() > 0)
                r.linea(QStringLiteral("Puntos Acumulados ") + TextoNumero(cliente->Puntos.toDouble()));
            if (!cliente->SaldoActual.isNull() && cliente->SaldoActual.toDouble() > 0)
                r.linea(QStringLiteral("** Saldo tarjeta prepago  ") + TextoNumero(cliente->SaldoActual.toDouble())
                        + QStringLiteral(" ***"));
        }
        r.linea(reglaPuerto());
    }
}

void DocumentoPuerto::titulo()
{
    // Title with the date (and the time of this print).
    QString fecha = doc.FechaDocumento;
    if (app.state<ParametrosDocumentos>().ImprimeHora)
        fecha += u' ' + doc.HoraDocumento.left(5);
    if (esPreticket && doc.PreticketSinNumero && !clienteImpreso) {
        r.linea(AlineaIzquierda(u' ' + app.state<ParametrosDocumentos>().TextoPreticket, 27) + u' ' + fecha);
    } else {
        QString nombre;
        if (doc.TipoDocumentoImpreso == QLatin1String("A"))
            nombre = app.state<ParametrosDocumentos>().TextoDocA;
        else if (doc.TipoDocumentoImpreso == QLatin1String("T"))
            nombre = app.state<ParametrosDocumentos>().TextoDocT;
        else if (doc.TipoDocumentoImpreso == QLatin1String("F"))
            nombre = app.state<ParametrosDocumentos>().TextoDocF;
        if (!nombre.isEmpty()) {
            const QString titulo = AlineaIzquierda(
                u' ' + nombre + u':' + TextoNumero(fmt::parseNumber(doc.NumeroDocumentoImpreso).value_or(0)), 27);
            r.linea(esPreticket ? modoPuerto(128) + titulo + modoPuerto(0) + u' ' + fecha : titulo + u' ' + fecha);
        }
    }

    // A document that takes another back names it, in double width.
    if (!esPreticket && !doc.DocumentoAnulado.isEmpty() && doc.DocumentoAnulado != u"0") {
        r.linea(modoPuerto(32) + ConvierteAcentos(QStringLiteral("Anulación Doc."))
                + TextoNumero(NumeroDocumentoAnulado(doc.DocumentoAnulado)) + modoPuerto(0));
    }

    // Table, covers and waiter.
    QString mesa = AlineaIzquierda(u' ' + ConvierteAcentos(DameDescripcionMesa(app, doc.MesaDocumento)), 27);
    if (fmt::parseNumber(doc.ComensalesDocumento).value_or(0) > 1 && app.state<AjustesImpresion>().ImprimirComensales)
        mesa += QStringLiteral(" Comensales:") + doc.ComensalesDocumento;
    r.linea(mesa);
    if (app.state<AjustesImpresion>().ImprimirAtendido)
        r.linea(QStringLiteral(" Atendido por ")
                + ConvierteAcentos(DameNombreFotoOperador(app, doc.OperadorDocumento).Nombre));
}

void DocumentoPuerto::lineas()
{
    // A copy without prices (a gift ticket among them) shows quantities and
    // descriptions only.
    if (doc.SinValorar) {
        r.linea(modoPuerto(140) + QStringLiteral("Cant   Articulo") + modoPuerto(0));
        for (qsizetype i = 1; i < lineasImprimir.size(); ++i) {
            const LineaTicket &l = lineasImprimir[i];
            if (l.Precio == 0 && !app.state<ParametrosDocumentos>().ImprimirPlatosMenu)
                continue;
            QString cantidad = TextoNumero(l.Cantidad);
            if (cantidad.size() <= 3)
                cantidad = AlineaDerecha(cantidad, 3);
            r.linea(cantidad + u' ' + ConvierteAcentos(l.Descripcion.left(38)));
        }
        return;
    }
    // Column heading.
    if (app.state<AjustesImpresion>().ImprimePUnitario) {
        r.sinFin(modoPuerto(141));
        r.linea(QStringLiteral("Cant   Articulo                      Punit          PVP"));
        r.sinFin(modoPuerto(0));
    } else {
        r.linea(modoPuerto(140) + QStringLiteral("Cant   Articulo                       PVP ") + modoPuerto(0));
    }

    // Lines.
    for (qsizetype i = 1; i < lineasImprimir.size(); ++i) {
        LineaTicket &l = lineasImprimir[i];
        puntos += l.Puntos;
        if (l.Precio == 0 && l.TipoArticulo == QLatin1String("P"))
            l.TipoArticulo = QStringLiteral("O");
        if (l.Precio == 0 && !app.state<ParametrosDocumentos>().ImprimirPlatosMenu)
            continue;
        QString cantidad;
        if (l.Precio >= 1000)
            cantidad = TextoNumero(l.Cantidad);
        else if (doc.DivisorCuenta > 1)
            cantidad = TextoNumero(RedondeaDosDecimales(l.Cantidad));
        else
            cantidad = TextoNumero(l.Cantidad);
        const bool corta = cantidad.size() <= 3;
        if (corta)
            cantidad = AlineaDerecha(cantidad, 3);
        else if (TieneSeparadorDecimal(cantidad))
            cantidad = FormateaTextoDosDecimales(app, cantidad);
        const int largo = int(cantidad.size());
        int ancho;
        int anchoImporte;
        if (app.state<AjustesImpresion>().ImprimePUnitario) {
            ancho = corta ? 31 : 34 - largo;
            anchoImporte = 13;
        } else if (l.Precio >= 1000) {
            ancho = corta ? 28 : 31 - largo;
            anchoImporte = 9;
        } else {
            ancho = corta ? 31 : 34 - largo;
            anchoImporte = 6;
        }
        const QString fuente =
            l.TipoArticulo == QLatin1String("A") && !app.state<ParametrosDocumentos>().ConceptoTiempo.isEmpty() ? app.state<ParametrosDocumentos>().ConceptoTiempo : l.Descripcion;
        const QString descripcion = AlineaIzquierda(ConvierteAcentos(fuente.left(qMax(ancho, 0))), ancho);
        const QString importe = AlineaDerecha(FormateaDosDecimales(l.Precio), anchoImporte);
        if (app.state<AjustesImpresion>().ImprimePUnitario) {
            r.sinFin(modoPuerto(1));
            r.linea(cantidad + u' ' + descripcion + u' ' + AlineaDerecha(FormateaDosDecimales(l.Punitario), 6) + u' ' + importe);
            r.sinFin(modoPuerto(0));
        } else {
            r.linea(cantidad + u' ' + descripcion + u' ' + importe);
        }
    }
}

void DocumentoPuerto::totales()
{
    if (doc.SinValorar) {
        r.linea(reglaPuerto());
        r.linea();
        return;
    }
    // Payment, totals and footer.
    r.linea(reglaPuerto());
    if (doc.DosFormasPago) {
        r.linea(AlineaIzquierda(doc.TextoPago1, 16)
                + AlineaDerecha(FormateaDosDecimales(fmt::parseNumber(doc.ImportePago1).value_or(0)), 11));
        r.linea(AlineaIzquierda(doc.TextoPago2, 16)
                + AlineaDerecha(FormateaDosDecimales(fmt::parseNumber(doc.ImportePago2).value_or(0)), 11));
    } else if (app.state<AjustesImpresion>().ImprimirFcobro) {
        r.linea(AlineaIzquierda(doc.FormaPagoDocumento, 16));
    }

    // Totals by document type (an asked-for VAT breakdown prints as an invoice's).
    const QString tipo = doc.DesgloseIvaSolicitado ? QStringLiteral("F") : doc.TipoDocumentoImpreso;
    const QString euro = DameCodigoEuro(app, 1);
    // The equivalence surcharge of each rate the document carries it on.
    auto recargos = [&] {
        for (qsizetype k = 1; k < tiposIva.size(); ++k)
            if (tiposIva[k].CuotaRecargo != 0)
                r.linea(AlineaDerecha(QStringLiteral("Recargo ") + TextoNumero(tiposIva[k].CodigoRecargo) + QStringLiteral(" %  "), 31)
                        + AlineaDerecha(FormateaDosDecimales(tiposIva[k].CuotaRecargo), 11));
    };
    auto desglose = [&] {
        for (qsizetype k = 1; k < tiposIva.size(); ++k)
            if (tiposIva[k].Base > 0) {
                r.linea(AlineaDerecha(QStringLiteral("Base     "), 31) + AlineaDerecha(FormateaDosDecimales(tiposIva[k].Base), 11));
                r.linea(AlineaDerecha(app.state<ParametrosDocumentos>().TextoNombImpuesto + u' ' + TextoNumero(tiposIva[k].CodigoIva) + QStringLiteral(" %  "), 31)
                        + AlineaDerecha(FormateaDosDecimales(tiposIva[k].Cuota), 11));
            }
        recargos();
        r.linea(AlineaDerecha(QString(10, u'_'), 42));
    };
    auto lineaDescuento = [&](int anchoEtiqueta, int anchoImporte) {
        if (descuento != 0)
            r.linea(AlineaDerecha(palabraDescuento + TextoNumero(descuento) + QStringLiteral("% "), anchoEtiqueta)
                    + AlineaDerecha(FormateaDosDecimales(-doc.ImporteDescontado), anchoImporte));
    };
    auto lineaTotal = [&](const QString &etiqueta, bool negrita) {
        r.linea(AlineaDerecha(etiqueta, 29) + (negrita ? modoPuerto(24) : QString())
                + AlineaDerecha(FormateaDosDecimales(total), 11) + euro + (negrita ? modoPuerto(0) : QString()));
    };
    const QString totalCon = QStringLiteral("Total     ");
    const QString totalSin = QStringLiteral("Total    ");
    const QString totalLargo = QStringLiteral("Total                 ");
    const bool conDescuento = descuento != 0;
    if (tipo == QLatin1String("F")) {
        desglose();
        lineaDescuento(preciosConIva ? 31 : 1, preciosConIva ? 11 : 1);
        lineaTotal(conDescuento ? totalCon : totalSin, true);
    } else if (tipo == QLatin1String("T") || tipo.isEmpty()) {
        if (preciosConIva) {
            recargos();
            lineaDescuento(1, 1);
            lineaTotal(conDescuento ? totalLargo : QStringLiteral("TOTAL ") + app.state<ParametrosDocumentos>().TextoImpuestos + QStringLiteral("    "), true);
        } else {
            desglose();
            lineaDescuento(31, 11);
            lineaTotal(totalCon, true);
        }
    } else if (tipo == QLatin1String("A")) {
        if (preciosConIva && hayCliente) {
            desglose();
            lineaDescuento(31, 11);
            lineaTotal(conDescuento ? totalCon : totalSin, !conDescuento);
        } else if (preciosConIva) {
            recargos();
            lineaDescuento(29, 11);
            lineaTotal(conDescuento ? totalLargo : QStringLiteral("TOTAL ") + app.state<ParametrosDocumentos>().TextoImpuestos + u' ', true);
        } else {
            desglose();
            lineaDescuento(31, 11);
            lineaTotal(totalCon, true);
        }
    }
    r.linea();
}

void DocumentoPuerto::pagos()
{
    if (doc.SinValorar)
        return;
    // Paid and change.
    const bool entregado = doc.ImprimirEntregado && !app.state<EstadoCajon>().ConCajonAuto;
    if (!esPreticket) {
        if (doc.FormaPagoDocumento == QLatin1String("Forma de cobro CREDITO")) {
            r.linea(doc.FormaPagoDocumento);
        } else if (!doc.FormaPagoDocumento.contains(QLatin1String("CREDITO"))
                   && doc.TipoDocumentoImpreso != QLatin1String("A") && entregado) {
            r.linea(QStringLiteral("Pagado     ")
                    + AlineaDerecha(FormateaDosDecimales(fmt::parseNumber(doc.EntregadoDocumento).value_or(0)), 8));
            if (!doc.CambioNoDevuelto)
                r.linea(QStringLiteral("Devoluci") + QChar(162) + QStringLiteral("n ")
                        + AlineaDerecha(FormateaDosDecimales(fmt::parseNumber(doc.CambioDocumento).value_or(0)), 8));
        }
    }
    if (puntos > 0 && app.state<AjustesCaja>().TarjetaPuntos)
        r.linea(QStringLiteral("Ha obtenido ") + TextoNumero(puntos) + QStringLiteral(" Puntos"));
    if (doc.TipoDocumentoImpreso == QLatin1String("A") && app.state<ParametrosDocumentos>().ImprimeFirmaAlb) {
        r.linea(QStringLiteral("FIRMA ") + QString(35, u'_'));
        for (int k = 0; k < 4; ++k)
            r.linea();
        r.linea(reglaPuerto());
    }
}

void DocumentoPuerto::pie()
{
    // Footer texts of the till, the place and the customer.
    if (doc.FormaPagoDocumento != QLatin1String("Forma de cobro CONSUMO PROPIO")) {
        for (int i = 6; i <= 10; ++i) {
            const DefinicionTicket &d = tt.DefinicionesTicket[size_t(i)];
            if (!d.Mostrar)
                continue;
            if (d.Expandido) {
                r.sinFin(modoPuerto(32));
                r.linea(ConvierteAcentos(d.Texto));
                r.sinFin(modoPuerto(0));
            } else {
                textoDefinidoPuerto(r, d);
            }
        }
        if (tt.HayLineasPieLugar)
            for (const DefinicionTicket &d : tt.LineasPieLugar) {
                if (!d.CodigoLugar.contains(venta.LugarMesaActual))
                    continue;
                if (d.Expandido) {
                    r.sinFin(modoPuerto(33));
                    r.linea(ConvierteAcentos(d.Texto));
                    r.sinFin(modoPuerto(0));
                } else {
                    textoDefinidoPuerto(r, d);
                }
            }
        if (hayCliente && tt.HayLineasCliente)
            for (const DefinicionTicket &d : tt.LineasCliente) {
                if (d.Expandido)
                    r.linea(modoPuerto(1) + ConvierteAcentos(d.Texto) + modoPuerto(0));
                else
                    textoDefinidoPuerto(r, d);
            }
    }
    if (UsaLineasPreticket(app, doc.PreticketSinNumero, esPreticket, clienteImpreso))
        for (const DefinicionTicket &d : tt.LineasPreticket)
            textoDefinidoPuerto(r, d);

    // Internet-access codes: each receipt takes one from the store.
    if (!app.state<AjustesDispositivos>().PincodeDireccion.trimmed().isEmpty()) {
        const QString clave = SacaPinCode(app);
        if (!clave.isEmpty()) {
            r.linea();
            r.linea(modoPuerto(8) + QStringLiteral(" Claves de acceso a la WIFI ") + modoPuerto(0) + QStringLiteral("\r\n"));
            r.linea(u' ' + ConvierteAcentos(clave));
        }
    }
}

void DocumentoPuerto::qr()
{
    // A signed certified document: its TicketBAI identifier (cut
    // between its pieces when it does not fit the line) and the QR of
    // its verification address, which the printer makes.
    if (!esPreticket && app.state<EstadoFacturacionCertificada>().FacturacionCertificada
        && !doc.CodigoDocumento.isEmpty())
        huellaTicketBaiPuerto(app, r);

    // The feed; the cut goes with the output.
    for (int k = 0; k < app.state<AjustesImpresion>().LineasFinTicket; ++k)
        r.linea();
}

} // namespace

QString TextoReciboPuerto(App &app, bool preciosConIva, bool esPreticket)
{
    DocumentoPuerto d(app, preciosConIva, esPreticket);
    ImprimeBloquesRecibo(d);
    return d.r.texto();
}

bool imprimirticket(App &app, bool preciosConIva, bool esPreticket, const QString &puerto)
{
    const QString destino = puerto.isEmpty() ? app.state<AjustesImpresoras>().PuertoTicket : puerto;
    try {
        if (!esPreticket)
            AbreCajonParaCobro(app);
        const QString recibo = TextoReciboPuerto(app, preciosConIva, esPreticket);
        PuertoImpresora salida;
        if (!salida.abre(app, destino))
            throw std::runtime_error(salida.error().toStdString());
        // The stored logo goes right after the first mode reset.
        salida.escribe(recibo.left(3));
        if (app.state<AjustesImpresion>().ImprimeLogo)
            ImprimeLogoPuerto(app, salida, app.state<DocumentoImpreso>().TipoDocumentoImpreso);
        salida.escribe(recibo.mid(3));
        CortaPapelPuerto(app, salida);
        if (!salida.cierra())
            throw std::runtime_error(salida.error().toStdString());
        return true;
    } catch (const std::exception &e) {
        const QString texto = TextoFalloImpresion(TextoError(e));
        EscribeLog(app, texto);
        Aviso(app, texto);
        return false;
    }
}

} // namespace tpv
