#include "printing/ticket_puerto.h"

#include "printing/agrupa_lineas.h"
#include "printing/bloques_recibo.h"
#include "printing/ticket_estrecho.h"
#include "printing/cajon_dinero.h"
#include "printing/cliente_impreso.h"
#include "printing/comandos_impresora.h"
#include "printing/definicion_ticket.h"
#include "printing/documento_guardado.h"
#include "printing/imprimir_documento.h"
#include "printing/numero_documento.h"
#include "state/documento_impreso.h"
#include "printing/consultas_documento_impreso.h"
#include "printing/puerto_impresora.h"
#include "printing/ruta_impresion.h"
#include "printing/texto_impresora.h"

#include "core/totales_documento.h"
#include "core/app.h"
#include "core/descripciones_codigos.h"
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
#include "core/venta_abierta.h"

#include <algorithm>
#include <optional>

namespace tpv {

namespace {

QString reglaPuerto() { return QString(42, u'_'); }

bool TieneSeparadorDecimal(const QString &texto) { return texto.contains(u',') || texto.contains(u'.'); }

// A stretch of a row in a print mode, and one that goes on in the mode in
// force.
SegmentoImpreso enModo(int modo, const QString &texto = {}) { return {texto, modo}; }
SegmentoImpreso sigue(const QString &texto) { return {texto, kModoSigue}; }

// The receipt as styled lines. A mode set between rows (modo) goes before
// the next row's text, so that the row ends in the mode it set.
class ReciboPuerto
{
public:
    void linea(const QList<SegmentoImpreso> &partes)
    {
        if (m_pendiente.isEmpty()) {
            m_doc.segmentos(partes);
        } else {
            m_doc.segmentos(m_pendiente + partes);
            m_pendiente.clear();
        }
    }
    void linea(const QString &texto = {})
    {
        if (m_pendiente.isEmpty())
            m_doc.linea(texto);
        else
            linea(QList<SegmentoImpreso>{sigue(texto)});
    }
    // A row in `modo` that puts the plain mode back at its end.
    void enModoLinea(int modo, const QString &texto) { linea({enModo(modo, texto), enModo(0)}); }
    void modo(int n) { m_pendiente << enModo(n); }
    void qr(const QString &datos, AlineacionImpresa alineacion, int modulo) { m_doc.qr(datos, alineacion, modulo); }

    // The lines; a mode set after the last row stands on a row of its own.
    DocumentoEstilo termina()
    {
        if (!m_pendiente.isEmpty())
            linea(QList<SegmentoImpreso>{});
        return m_doc;
    }

private:
    DocumentoEstilo m_doc;
    QList<SegmentoImpreso> m_pendiente;
};

void textoDefinidoPuerto(ReciboPuerto &r, const DefinicionTicket &d)
{
    if (d.Expandido)
        r.enModoLinea(32, ConvierteAcentos(d.Texto));
    else if (d.Negrita)
        r.enModoLinea(8, ConvierteAcentos(d.Texto));
    else
        r.linea(ConvierteAcentos(d.Texto));
}

// A text line in the small font: the row leaves the printer in font B.
void textoPequenoPuerto(ReciboPuerto &r, const DefinicionTicket &d)
{
    if (d.Expandido)
        r.linea({enModo(29, ConvierteAcentos(d.Texto)), enModo(1)});
    else if (d.Negrita)
        r.linea({enModo(9, ConvierteAcentos(d.Texto)), enModo(1)});
    else
        r.linea(ConvierteAcentos(d.Texto));
}

// The printer's own QR of a TicketBAI verification address, at the
// position of the QR setting (0 left, 1 centred, 2 right) and about its
// size in centimetres (3 to 4) for the usual length of the address.
void qrTicketBaiPuerto(App &app, ReciboPuerto &r, const QString &direccion)
{
    const auto &dimension = app.state<EstadoFacturacionCertificada>().DimensionQrTicketBai;
    const int posicion = dimension.value(0).trimmed().toInt();
    const double cm = std::clamp(fmt::parseNumber(dimension.value(1)).value_or(3), 3.0, 4.0);
    // An address of about a hundred characters makes a code of 49 modules;
    // the printers print 8 dots a millimetre.
    r.qr(direccion,
         posicion == 1   ? AlineacionImpresa::Centro
         : posicion == 2 ? AlineacionImpresa::Derecha
                         : AlineacionImpresa::Izquierda,
         qRound(cm * 80 / 49));
}

void huellaTicketBaiPuerto(App &app, ReciboPuerto &r, const QString &codigo)
{
    auto &doc = app.state<DocumentoImpreso>();
    const bool firmado = LeeHuellaTicketBai(app, codigo);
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
    if (!fc.TicketBaiQr.isEmpty())
        qrTicketBaiPuerto(app, r, fc.TicketBaiQr);
}

} // namespace

bool CajonParaCobro(App &app)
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
    return abre;
}

void AbreCajonParaCobro(App &app)
{
    if (CajonParaCobro(app))
        AbreCajonDinero(app);
}

namespace {

// The receipt's blocks as port text, from the document value and the
// options of this print.
struct DocumentoPuerto final : BloquesRecibo {
    DocumentoPuerto(App &app, const Documento &d, const OpcionesTicketEstrecho &o)
        : app(app)
        , preciosConIva(d.ivaIncluido)
        , esPreticket(o.esPreticket)
        , d(d)
        , agrupado(d)
        , o(o)
        , tt(app.state<TextosTicket>())
        , tot(TotalesImpresos(d))
        , tipo(LetraClaseDocumento(d.clase))
        , porcentajeDescuento(d.descuento)
        , palabraDescuento(porcentajeDescuento > 0   ? QStringLiteral("Dto ")
                           : porcentajeDescuento < 0 ? QStringLiteral("Spl ")
                                                     : QString())
        , hayCliente(HayCliente(d.cliente))
        , copiaPuerto(o.copia
                      && EsPuertoImpresora(o.impresora.isEmpty() ? app.state<AjustesImpresoras>().PuertoTicket : o.impresora))
    {
        AgrupaLineasDocumento(app, agrupado);
    }

    void cabecera() override;
    void cliente() override;
    void titulo() override;
    void lineas() override;
    void lineasCopia();
    void totales() override;
    void pagos() override;
    void pie() override;
    void qr() override;

    App &app;
    bool preciosConIva;
    bool esPreticket;
    const Documento &d;
    Documento agrupado;  // its lines as the receipt prints them
    const OpcionesTicketEstrecho &o;
    const TextosTicket &tt;
    TotalesDocumento tot;
    QString tipo;  // the document's type letter
    double porcentajeDescuento;
    QString palabraDescuento;
    bool hayCliente;
    // A copy on a COM or LPT port: its foot in the standard style, with no
    // signature box and no guest Wi-Fi code (a raw printer's copy has them).
    bool copiaPuerto;
    bool clienteImpreso = false;
    ReciboPuerto r;
};

void DocumentoPuerto::cabecera()
{
    // Mode reset, logo, header texts of the till and of the place.
    // (The stored logo follows the mode reset; it is written to the port below.)
    r.modo(0);
    for (int i = 0; i <= 5; ++i)
        if (tt.DefinicionesTicket[size_t(i)].Mostrar)
            textoDefinidoPuerto(r, tt.DefinicionesTicket[size_t(i)]);
    if (tt.HayLineasCabeceraLugar)
        for (const DefinicionTicket &def : tt.LineasCabeceraLugar)
            if (def.CodigoLugar == o.lugar)
                textoDefinidoPuerto(r, def);
    // A copy on a port also heads with the lines of the place open on the
    // sales screen, in the small font.
    if (copiaPuerto)
        for (const DefinicionTicket &def : tt.LineasCabeceraLugar)
            if (def.CodigoLugar == app.state<EstadoVenta>().LugarMesaActual)
                textoPequenoPuerto(r, def);

    // Order number of a pre-ticket in orders mode.
    if (esPreticket && app.state<ParametrosCocina>().ModoPedidos && o.pedido != QLatin1String("0")) {
        r.linea();
        r.enModoLinea(32, QStringLiteral("   N") + QChar(248) + QStringLiteral(" pedido: ") + o.pedido);
        r.linea();
    }
}

void DocumentoPuerto::cliente()
{
    // Customer block; a copy on a port enters it for any customer code
    // but "0", so an empty one prints the block's two rules.
    if (copiaPuerto ? d.cliente != u"0" : hayCliente) {
        const auto cliente = LeeClienteImpreso(app, d.cliente);
        // A copy whose customer is gone still prints: the block's two
        // rules with nothing between them.
        if (!cliente && o.copia) {
            r.linea(reglaPuerto());
            r.linea(reglaPuerto());
            return;
        }
        if (!cliente)
            throw std::runtime_error(TextoClienteNoExiste(d.cliente).toStdString());
        clienteImpreso = true;
        r.linea(reglaPuerto());
        r.enModoLinea(8, ConvierteAcentos(cliente->Nombre));
        if (d.mesa == app.state<AjustesCaja>().PedidosMesa && app.state<ParametrosCocina>().ModoPedidos) {
            if (!cliente->TelefonoNulo)
                r.enModoLinea(8, QStringLiteral("Tlf: ") + cliente->Telefono);
        } else {
            r.enModoLinea(8, cliente->Dni);
        }
        if (!cliente->Direccion.trimmed().isEmpty())
            r.linea(ConvierteAcentos(cliente->Direccion));
        const bool cp = !cliente->CodigoPostalNulo && !cliente->CodigoPostal.trimmed().isEmpty();
        // A copy on a port prints the town alone only when the postcode is
        // null, as the narrow copy does; a blank postcode prints no line.
        const bool sinPoblacionSola = copiaPuerto && !cliente->CodigoPostalNulo;
        if (!cliente->PoblacionNula && cp)
            r.linea(cliente->Poblacion + QStringLiteral("  ") + cliente->CodigoPostal);
        else if (!cliente->PoblacionNula && !sinPoblacionSola && !cliente->Poblacion.trimmed().isEmpty())
            r.linea(cliente->Poblacion);
        else if (cliente->PoblacionNula && cp)
            r.linea(cliente->CodigoPostal);
        // A copy in orders mode leaves the province out.
        if (!cliente->Provincia.trimmed().isEmpty() && !(o.copia && app.state<ParametrosCocina>().ModoPedidos))
            r.linea(ConvierteAcentos(cliente->Provincia));
        // A copy on a port leaves the card's points and balance out.
        if (app.state<AjustesCaja>().TarjetaPuntos && !cliente->Puntos.isNull() && !copiaPuerto) {
            if (cliente->Puntos.toDouble() > 0)
                r.linea(QStringLiteral("Puntos Acumulados ") + TextoNumero(cliente->Puntos.toDouble()));
            if (!cliente->SaldoActual.isNull() && cliente->SaldoActual.toDouble() > 0)
                r.linea(QStringLiteral("** Saldo tarjeta prepago  ") + FormateaCentimos(ACentimos(cliente->SaldoActual.toDouble()))
                        + QStringLiteral(" ***"));
        }
        r.linea(reglaPuerto());
    }
}

void DocumentoPuerto::titulo()
{
    // Title with the date (and the time of this print).
    QString fecha = d.fecha.date().toString(QStringLiteral("dd/MM/yy"));
    if (app.state<ParametrosDocumentos>().ImprimeHora)
        fecha += u' ' + d.fecha.time().toString(QStringLiteral("HH:mm"));
    if (esPreticket && o.preticketSinNumero && !clienteImpreso) {
        r.linea(AlineaIzquierda(u' ' + app.state<ParametrosDocumentos>().TextoPreticket, 27) + u' ' + fecha);
    } else {
        // A ticket, invoice or delivery note is titled even when its name
        // is set empty: the number and date still print.
        std::optional<QString> nombre;
        if (tipo == QLatin1String("A"))
            nombre = app.state<ParametrosDocumentos>().TextoDocA;
        else if (tipo == QLatin1String("T"))
            nombre = app.state<ParametrosDocumentos>().TextoDocT;
        else if (tipo == QLatin1String("F"))
            nombre = app.state<ParametrosDocumentos>().TextoDocF;
        if (nombre) {
            const QString titulo = AlineaIzquierda(
                u' ' + *nombre + u':' + PrefijoSerieCertificada(app, d) + TextoNumero(fmt::parseNumber(d.numero).value_or(0)),
                27);
            if (esPreticket)
                r.linea({enModo(128, titulo), enModo(0, u' ' + fecha)});
            else
                r.linea(titulo + u' ' + fecha);
        }
    }

    // A document that takes another back names it, in double width.
    if (!esPreticket && d.EsAbono()) {
        r.enModoLinea(32, ConvierteAcentos(QStringLiteral("Anulación Doc.")) + TextoNumero(NumeroDocumentoAnulado(d.anula)));
    }

    // Table, covers and waiter. A copy on a port reads its table from the
    // database: a table deleted since prints no description.
    QString lugarCopia;
    const QString descripcionMesa =
        copiaPuerto ? DameDescripcionMesaImpresion(app, d.mesa, lugarCopia) : DameDescripcionMesa(app, d.mesa);
    QString mesa = AlineaIzquierda(u' ' + ConvierteAcentos(descripcionMesa), 27);
    if (d.comensales > 1 && app.state<AjustesImpresion>().ImprimirComensales)
        mesa += QStringLiteral(" Comensales:") + QString::number(d.comensales);
    r.linea(mesa);
    if (app.state<AjustesImpresion>().ImprimirAtendido)
        r.linea(QStringLiteral(" Atendido por ") + ConvierteAcentos(DameNombreFotoOperador(app, d.operador).Nombre));
}

void DocumentoPuerto::lineas()
{
    // A copy without prices (a gift ticket among them) shows quantities and
    // descriptions only.
    if (o.sinValorar) {
        r.enModoLinea(140, QStringLiteral("Cant   Articulo"));
        for (const LineaDocumento &l : LineasImpresas(agrupado, o)) {
            if (l.importe == 0 && !app.state<ParametrosDocumentos>().ImprimirPlatosMenu)
                continue;
            QString cantidad = TextoNumero(l.cantidad);
            if (cantidad.size() <= 3)
                cantidad = AlineaDerecha(cantidad, 3);
            const QStringList partes = PartesTexto(ConvierteAcentos(l.descripcion), 38, 38);
            r.linea(cantidad + u' ' + partes.first());
            for (qsizetype k = 1; k < partes.size(); ++k)
                r.linea(QStringLiteral("    ") + partes.at(k));
        }
        return;
    }
    // Column heading.
    if (app.state<AjustesImpresion>().ImprimePUnitario) {
        r.modo(141);
        r.linea(QStringLiteral("Cant   Articulo                      Punit          PVP"));
        r.modo(0);
    } else {
        r.enModoLinea(140, QStringLiteral("Cant   Articulo                       PVP "));
    }

    // Lines.
    if (copiaPuerto) {
        lineasCopia();
        return;
    }
    for (const LineaDocumento &l : LineasImpresas(agrupado, o)) {
        if (l.importe == 0 && !app.state<ParametrosDocumentos>().ImprimirPlatosMenu)
            continue;
        const bool grande = l.importe >= 100000;
        QString cantidad;
        if (grande)
            cantidad = TextoNumero(l.cantidad);
        else if (o.divisorCuenta > 1)
            cantidad = TextoNumero(RedondeaDosDecimales(l.cantidad));
        else
            cantidad = TextoNumero(l.cantidad);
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
        } else if (grande) {
            ancho = corta ? 28 : 31 - largo;
            anchoImporte = 9;
        } else {
            ancho = corta ? 31 : 34 - largo;
            anchoImporte = 6;
        }
        const QString fuente =
            l.tipoArticulo == QLatin1String("A") && !app.state<ParametrosDocumentos>().ConceptoTiempo.isEmpty() ? app.state<ParametrosDocumentos>().ConceptoTiempo : l.descripcion;
        // A description longer than its room goes on below, whole.
        const QStringList partes = PartesTexto(ConvierteAcentos(fuente), qMax(ancho, 1), 38);
        const QString descripcion = AlineaIzquierda(partes.first(), ancho);
        const QString importe = AlineaDerecha(FormateaCentimos(l.importe), anchoImporte);
        if (app.state<AjustesImpresion>().ImprimePUnitario) {
            r.modo(1);
            r.linea(cantidad + u' ' + descripcion + u' ' + AlineaDerecha(FormateaDosDecimales(l.PrecioUnidad()), 6) + u' ' + importe);
            for (qsizetype k = 1; k < partes.size(); ++k)
                r.linea(QStringLiteral("    ") + partes.at(k));
            r.modo(0);
        } else {
            r.linea(cantidad + u' ' + descripcion + u' ' + importe);
            for (qsizetype k = 1; k < partes.size(); ++k)
                r.linea(QStringLiteral("    ") + partes.at(k));
        }
    }
}

// A copy on a port prints every line of the stored document, its quantity
// rounded to two decimals and written whole: a quantity with a decimal
// comma takes one character off the description (two or more past three
// characters with the unit price), a time line keeping its width without
// the unit price; a note line is its first 38 characters after a blank.
void DocumentoPuerto::lineasCopia()
{
    const auto &pd = app.state<ParametrosDocumentos>();
    const bool unitario = app.state<AjustesImpresion>().ImprimePUnitario;
    for (const LineaDocumento &l : LineasImpresas(agrupado, o)) {
        if (l.tipoArticulo == u"Z") {
            r.linea(u' ' + AlineaIzquierda(ConvierteAcentos(l.descripcion.left(38)), 38));
            continue;
        }
        const QString fuente = l.tipoArticulo == u"A" && !pd.ConceptoTiempo.isEmpty() ? pd.ConceptoTiempo : l.descripcion;
        const QString cantidad = TextoNumero(RedondeaDosDecimales(l.cantidad));
        int ancho = 31;
        if (unitario && cantidad.size() > 3)
            ancho = 31 - int(cantidad.size() - 3);
        else if (!unitario && l.tipoArticulo != u"A" && cantidad.contains(u','))
            ancho = 30;
        // A description longer than its room is cut to it.
        const QString inicio = AlineaDerecha(cantidad, 3) + u' ' + AlineaIzquierda(ConvierteAcentos(fuente.left(ancho)), ancho) + u' ';
        if (unitario)
            r.modo(1);
        if (unitario)
            r.linea(inicio + AlineaDerecha(FormateaDosDecimales(l.PrecioUnidad()), 6) + u' '
                    + AlineaDerecha(FormateaCentimos(l.importe), 13));
        else
            r.linea(inicio + AlineaDerecha(FormateaCentimos(l.importe), 6));
        if (unitario)
            r.modo(0);
    }
}

void DocumentoPuerto::totales()
{
    if (o.sinValorar) {
        r.linea(reglaPuerto());
        r.linea();
        return;
    }
    // Payment, totals and footer.
    r.linea(reglaPuerto());
    if (o.nombresPago.size() == 2) {
        for (int i = 0; i < 2; ++i)
            r.linea(AlineaIzquierda(o.nombresPago.at(i), 16)
                    + AlineaDerecha(FormateaCentimos(i < d.pagos.size() ? d.pagos.at(i).importe : 0), 11));
    } else if (app.state<AjustesImpresion>().ImprimirFcobro) {
        // A copy names the stored document's method by its description.
        const bool guardada = o.copia && !d.pagos.isEmpty();
        r.linea(AlineaIzquierda(guardada ? DameDescripcionFormaPago(app, d.pagos.first().forma) : o.formaPagoDocumento, 16));
    }

    // Totals by document type (an asked-for VAT breakdown prints as an invoice's).
    const QString tipo = o.desgloseIva ? QStringLiteral("F") : this->tipo;
    const QString euro = DameCodigoEuro(app, 1);
    // The equivalence surcharge of each rate the document carries it on.
    auto recargos = [&] {
        for (const GrupoTotales &g : tot.grupos)
            for (const RecargoTotales &x : g.recargos)
                if (x.cuota != 0)
                    r.linea(AlineaDerecha(QStringLiteral("Recargo ") + TextoNumero(x.tipo) + QStringLiteral(" %  "), 31)
                            + AlineaDerecha(FormateaCentimos(x.cuota), 11));
    };
    auto desglose = [&] {
        for (const GrupoTotales &g : tot.grupos)
            if (BaseEnDesglose(g.base)) {
                r.linea(AlineaDerecha(QStringLiteral("Base     "), 31) + AlineaDerecha(FormateaCentimos(g.base), 11));
                r.linea(AlineaDerecha(app.state<ParametrosDocumentos>().TextoNombImpuesto + u' ' + TextoNumero(g.tipoIva) + QStringLiteral(" %  "), 31)
                        + AlineaDerecha(FormateaCentimos(g.cuota), 11));
            }
        recargos();
        r.linea(AlineaDerecha(QString(10, u'_'), 42));
    };
    auto lineaDescuento = [&](int anchoEtiqueta, int anchoImporte) {
        if (porcentajeDescuento != 0)
            r.linea(AlineaDerecha(palabraDescuento + TextoNumero(porcentajeDescuento) + QStringLiteral("% "), anchoEtiqueta)
                    + AlineaDerecha(FormateaCentimos(-tot.descuento), anchoImporte));
    };
    auto lineaTotal = [&](const QString &etiqueta, bool negrita) {
        const QString importe = AlineaDerecha(FormateaCentimos(tot.total), 11) + euro;
        if (negrita)
            r.linea({sigue(AlineaDerecha(etiqueta, 29)), enModo(24, importe), enModo(0)});
        else
            r.linea(AlineaDerecha(etiqueta, 29) + importe);
    };
    const QString totalCon = QStringLiteral("Total     ");
    const QString totalSin = QStringLiteral("Total    ");
    const QString totalLargo = QStringLiteral("Total                 ");
    const bool conDescuento = porcentajeDescuento != 0;
    // A copy of a stored document has one block whatever its type: its
    // breakdown, the discount as it stands and the total, labelled by
    // whether the document carries its VAT apart.
    if (o.copia) {
        desglose();
        lineaDescuento(1, 1);
        lineaTotal(preciosConIva ? QStringLiteral("TOTAL ") + app.state<ParametrosDocumentos>().TextoImpuestos + QStringLiteral("    ")
                                 : (conDescuento ? totalCon : totalSin),
                   true);
        r.linea();
        return;
    }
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
    if (o.sinValorar)
        return;
    // Paid and change.
    const bool entregado = o.cobroDesdePantalla && !o.cajonAutomatico;
    // A copy is on credit by its stored method.
    const bool creditoGuardado = o.copia && !d.pagos.isEmpty() && d.pagos.first().forma == u"CRE";
    if (!esPreticket) {
        if (o.formaPagoDocumento == QLatin1String("Forma de cobro CREDITO") || creditoGuardado) {
            r.linea(QStringLiteral("Forma de cobro CREDITO"));
        } else if (!o.formaPagoDocumento.contains(QLatin1String("CREDITO")) && tipo != QLatin1String("A") && entregado) {
            r.linea(QStringLiteral("Pagado     ") + AlineaDerecha(FormateaCentimos(o.entregado), 8));
            if (!o.propina)
                r.linea(QStringLiteral("Devoluci") + QChar(162) + QStringLiteral("n ")
                        + AlineaDerecha(FormateaCentimos(o.cambio), 8));
        }
    }
    if (const double puntos = PuntosImpresos(d, o); puntos > 0 && app.state<AjustesCaja>().TarjetaPuntos)
        r.linea(QStringLiteral("Ha obtenido ") + TextoNumero(puntos) + QStringLiteral(" Puntos"));
    if (tipo == QLatin1String("A") && app.state<ParametrosDocumentos>().ImprimeFirmaAlb && !copiaPuerto) {
        r.linea(QStringLiteral("FIRMA ") + QString(35, u'_'));
        for (int k = 0; k < 4; ++k)
            r.linea();
        r.linea(reglaPuerto());
    }
}

void DocumentoPuerto::pie()
{
    // Footer texts of the till, the place and the customer.
    if (o.formaPagoDocumento != QLatin1String("Forma de cobro CONSUMO PROPIO")) {
        for (int i = 6; i <= 10; ++i) {
            const DefinicionTicket &def = tt.DefinicionesTicket[size_t(i)];
            if (!def.Mostrar)
                continue;
            if (def.Expandido) {
                r.modo(32);
                r.linea(ConvierteAcentos(def.Texto));
                r.modo(0);
            } else {
                textoDefinidoPuerto(r, def);
            }
        }
        for (const DefinicionTicket &def : LineasPieDelLugar(tt, o.lugar)) {
            if (def.Expandido && !copiaPuerto) {
                r.modo(33);
                r.linea(ConvierteAcentos(def.Texto));
                r.modo(0);
            } else {
                textoDefinidoPuerto(r, def);
            }
        }
        if (hayCliente && tt.HayLineasCliente)
            for (const DefinicionTicket &def : tt.LineasCliente) {
                if (def.Expandido && !copiaPuerto)
                    r.enModoLinea(1, ConvierteAcentos(def.Texto));
                else
                    textoDefinidoPuerto(r, def);
            }
    }
    if (UsaLineasPreticket(app, o.preticketSinNumero, esPreticket, clienteImpreso))
        for (const DefinicionTicket &def : tt.LineasPreticket)
            textoDefinidoPuerto(r, def);

    // Internet-access codes: each receipt takes one from the store.
    if (!app.state<AjustesDispositivos>().PincodeDireccion.trimmed().isEmpty() && !copiaPuerto) {
        const QString clave = SacaPinCode(app);
        if (!clave.isEmpty()) {
            r.linea();
            r.enModoLinea(8, QStringLiteral(" Claves de acceso a la WIFI "));
            r.linea();
            r.linea(u' ' + ConvierteAcentos(clave));
        }
    }
}

void DocumentoPuerto::qr()
{
    // A signed certified document: its TicketBAI identifier (cut
    // between its pieces when it does not fit the line) and the QR of
    // its verification address, which the printer makes.
    // A value not read from the store (no series) has no signature.
    if (!esPreticket && app.state<EstadoFacturacionCertificada>().FacturacionCertificada && !d.serie.isEmpty())
        huellaTicketBaiPuerto(app, r, d.Codigo());

    // The feed; the cut goes with the output.
    for (int k = 0; k < app.state<AjustesImpresion>().LineasFinTicket; ++k)
        r.linea();
}

} // namespace

DocumentoEstilo EstiloReciboPuerto(App &app, const Documento &d, const OpcionesTicketEstrecho &o)
{
    DocumentoPuerto bloques(app, d, o);
    ImprimeBloquesRecibo(bloques);
    return bloques.r.termina();
}

QString TextoReciboPuerto(App &app, const Documento &d, const OpcionesTicketEstrecho &o)
{
    return TextoConModos(EstiloReciboPuerto(app, d, o));
}

namespace {

// The value of the document being printed; lines of a set menu without
// amount become "O" in the print lines.
Documento documentoImpresoPuerto(App &app, bool preciosConIva)
{
    MarcaPlatosSinImporte(app);
    return DocumentoEnImpresion(app, preciosConIva);
}

} // namespace

void MarcaPlatosSinImporte(App &app)
{
    auto &lineas = app.state<EstadoLineasImpresion>().LineasImprimir;
    for (qsizetype i = 1; i < lineas.size(); ++i)
        if (lineas[i].Precio == 0 && lineas[i].TipoArticulo == QLatin1String("P"))
            lineas[i].TipoArticulo = QStringLiteral("O");
}

QString TextoReciboPuerto(App &app, bool preciosConIva, bool esPreticket)
{
    return TextoReciboPuerto(app, documentoImpresoPuerto(app, preciosConIva), OpcionesEnImpresion(app, esPreticket));
}

bool imprimirticket(App &app, const Documento &d, const OpcionesTicketEstrecho &o, const QString &puerto)
{
    const QString destino = puerto.isEmpty() ? app.state<AjustesImpresoras>().PuertoTicket : puerto;
    const auto imprime = [&] {
        if (o.abreCajon)
            AbreCajonDinero(app);
        const QString recibo = TextoReciboPuerto(app, d, o);
        ImprimeEnPuerto(app, destino, [&](PuertoImpresora &salida) {
            // The stored logo goes right after the first mode reset.
            salida.escribe(recibo.left(3));
            if (app.state<AjustesImpresion>().ImprimeLogo)
                ImprimeLogoPuerto(app, salida, LetraClaseDocumento(d.clase));
            salida.escribe(recibo.mid(3));
        });
    };
    if (!o.copia)
        return AvisaFalloImpresion(app, imprime);
    // A copy whose port printer is not there names the printer it looked
    // for, for a moment; any other failure is told as every print's.
    bool sinPuerto = false;
    const bool ok = AvisaFalloImpresion(app, [&] {
        try {
            imprime();
        } catch (const PuertoNoAbierto &e) {
            sinPuerto = true;
            EscribeLog(app, TextoFalloImpresion(QString::fromStdString(e.what())));
        }
    });
    if (sinPuerto) {
        AvisoTemporal(app, QStringLiteral("No se encuentra la impresora ") + destino);
        return false;
    }
    return ok;
}

bool imprimirticket(App &app, bool preciosConIva, bool esPreticket, const QString &puerto)
{
    std::optional<Documento> d;
    OpcionesTicketEstrecho o;
    if (!AvisaFalloImpresion(app, [&] {
            d = documentoImpresoPuerto(app, preciosConIva);
            o = OpcionesEnImpresion(app, esPreticket);
        }))
        return false;
    OlvidaEntregadoConCajon(app, o);
    return imprimirticket(app, *d, o, puerto);
}

} // namespace tpv
