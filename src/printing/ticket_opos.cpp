#include "printing/ticket_opos.h"

#include "printing/bloques_recibo.h"
#include "printing/cliente_impreso.h"
#include "printing/comandos_impresora.h"
#include "printing/definicion_ticket.h"
#include "printing/documento_impreso.h"
#include "printing/fichero_opos.h"
#include "printing/texto_impresora.h"
#include "printing/trabajo_opos.h"

#include "core/app.h"
#include "core/datos_operador_mesa.h"
#include "core/estado_mesas.h"
#include "core/fechas.h"
#include "core/formato.h"
#include "core/numeracion.h"
#include "core/nombre_foto_operador.h"
#include "platform/vb_format.h"
#include "state/grupos_impresion.h"
#include "state/lineas_impresion.h"
#include "state/totales_venta.h"
#include "services/qr_recibo.h"
#include "state/catalogo_cobros.h"
#include "state/parametros_cobro.h"
#include "state/estado_pantalla_ventas.h"
#include "state/estado_cajon.h"
#include "state/estado_venta.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_conexion.h"
#include "state/ajustes_impresion.h"
#include "state/parametros_cocina.h"
#include "state/parametros_documentos.h"

namespace tpv {

namespace {

// Alignment codes of the job elements.
constexpr int kOposCentrado = 1, kOposIzquierda = 2, kOposDerecha = 3, kOposVenta = 4, kOposVentaPunit = 5, kOposCompleto = 6;

// Quantity or price: two decimals, or three when the value has a third.
QString cantidadTextoOpos(App &app, double v)
{
    const QString dos = FormateaTextoDosDecimales(app, TextoNumero(v));
    const QString tres = FormateaTextoTresDecimales(app, TextoNumero(v));
    return fmt::parseNumber(dos) == fmt::parseNumber(tres) ? dos : tres;
}

int tamanoTextoOpos(const DefinicionTicket &d, int negrita)
{
    return d.Expandido ? 4 : (d.Negrita ? negrita : 1);
}

} // namespace

namespace {

// The receipt as the elements of one print job; what one print reads, and
// the flags that live only for it.
struct ReciboOpos final : BloquesRecibo {
    ReciboOpos(App &app, bool ivaIncluido, bool esPreticket, TrabajoOpos &job)
        : app(app)
        , ivaIncluido(ivaIncluido)
        , esPreticket(esPreticket)
        , job(job)
        , doc(app.state<DocumentoImpreso>())
        , venta(app.state<EstadoVenta>())
        , tt(app.state<TextosTicket>())
        , lineasImprimir(app.state<EstadoLineasImpresion>().LineasImprimir)
        , tiposIva(app.state<CatalogoCobros>().ListaTiposIva)
        , totalDocumento(app.state<EstadoTotalesVenta>().TotalesVenta.Total)
        , sinValorar(doc.SinValorar)
        , descuento(venta.DescuentoActual)
        , etiquetaDescuento(descuento > 0 ? QStringLiteral("Dto ") : (descuento < 0 ? QStringLiteral("Spl ") : QString()))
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

    void el(int tipo, int tamano, int alin, const QString &texto) { job.linea(tipo, tamano, alin, texto); }

    App &app;
    bool ivaIncluido;
    bool esPreticket;
    TrabajoOpos &job;
    DocumentoImpreso &doc;
    const EstadoVenta &venta;
    const TextosTicket &tt;
    QList<LineaTicket> &lineasImprimir;
    const QList<GrupoIva> &tiposIva;
    double totalDocumento;
    bool sinValorar;
    double descuento;
    QString etiquetaDescuento;
    bool clienteImpreso = false;
    bool barrasVale = false;
    double puntos = 0;
    std::optional<ClienteImpreso> datosCliente;
    QString fecha;
};

void ReciboOpos::cabecera()
{
    // Logo and header texts.
    if (app.state<AjustesImpresion>().ImprimeLogo)
        el(8, 1, kOposCentrado, QStringLiteral("-"));
    for (int i = 0; i <= 5; ++i) {
        const DefinicionTicket &d = tt.DefinicionesTicket[size_t(i)];
        if (d.Mostrar)
            el(1, tamanoTextoOpos(d, 3), kOposCentrado, ConvierteAcentos(d.Texto.trimmed()));
    }
    if (tt.HayLineasCabeceraLugar)
        for (const DefinicionTicket &d : tt.LineasCabeceraLugar)
            if (d.CodigoLugar == doc.MesaDocumento)
                el(1, tamanoTextoOpos(d, 3), kOposCentrado, ConvierteAcentos(d.Texto.trimmed()));

    // Order number and order-table lines.
    if (venta.MesaActual == app.state<AjustesCaja>().MesaDefecto || esPreticket) {
        if (app.state<ParametrosCocina>().ModoPedidos) {
            const QString pedido = DamePedidoMesa(app, venta.MesaActual);
            if (pedido != QLatin1String("0")) {
                el(1, 1, kOposCentrado, QString());
                el(1, 3, kOposCentrado, QStringLiteral("pedido: ") + pedido);
                el(1, 1, kOposCentrado, QString());
            }
        }
        if (venta.MesaActual == app.state<AjustesCaja>().PedidosMesa) {
            el(1, 1, kOposCentrado, doc.FechaDocumento + u' ' + doc.HoraDocumento.left(5));
            el(1, 3, kOposCentrado,
               app.state<EstadoPantallaVentas>().EstePedidoParaLlevar ? app.state<ParametrosCocina>().CocinaLlevar : app.state<ParametrosCocina>().CocinaSala);
        }
    }
}

void ReciboOpos::cliente()
{
    // Customer: the stored document's own, else the sale's. A code that
    // finds no customer prints no customer block.
    const QString codigo = HayCliente(doc.ClienteDocumento) ? doc.ClienteDocumento : venta.ClienteActual;
    datosCliente = HayCliente(codigo) ? LeeClienteImpreso(app, codigo) : std::optional<ClienteImpreso>();
    if (datosCliente) {
        clienteImpreso = true;
        el(9, 1, kOposCentrado, QStringLiteral("-"));
        el(1, 3, kOposCentrado, ConvierteAcentos(datosCliente->Nombre));
        if (venta.MesaActual != app.state<AjustesCaja>().PedidosMesa || !app.state<ParametrosCocina>().ModoPedidos)
            el(1, 1, kOposIzquierda, datosCliente->Dni);
        else if (!datosCliente->TelefonoNulo)
            el(1, 1, kOposIzquierda, QStringLiteral("Tlf: ") + datosCliente->Telefono);
        if (!datosCliente->Direccion.trimmed().isEmpty())
            el(2, 1, kOposIzquierda, ConvierteAcentos(datosCliente->Direccion));
        if (datosCliente->PoblacionNula) {
            if (!datosCliente->CodigoPostal.trimmed().isEmpty())
                el(2, 1, kOposIzquierda, datosCliente->CodigoPostal);
        } else if (datosCliente->CodigoPostalNulo) {
            if (!datosCliente->Poblacion.trimmed().isEmpty())
                el(2, 1, kOposIzquierda, ConvierteAcentos(datosCliente->Poblacion));
        } else if (!datosCliente->CodigoPostal.trimmed().isEmpty()) {
            el(2, 1, kOposIzquierda, ConvierteAcentos(datosCliente->Poblacion) + QStringLiteral("  ") + datosCliente->CodigoPostal);
        }
        if (!datosCliente->Provincia.trimmed().isEmpty())
            el(2, 1, kOposIzquierda, ConvierteAcentos(datosCliente->Provincia));
        if (app.state<AjustesCaja>().TarjetaPuntos) {
            if (!datosCliente->Puntos.isNull() && datosCliente->Puntos.toDouble() > 0)
                el(2, 1, kOposIzquierda, QStringLiteral("Puntos Acumulados ") + TextoNumero(datosCliente->Puntos.toDouble()));
            if (!datosCliente->SaldoActual.isNull() && datosCliente->SaldoActual.toDouble() > 0)
                el(2, 1, kOposIzquierda, QStringLiteral("** Saldo tarjeta prepago  ")
                                         + TextoNumero(datosCliente->SaldoActual.toDouble()) + QStringLiteral(" ***"));
        }
        if (app.state<ParametrosDocumentos>().ImprimeObserva) {
            const QString o = datosCliente->Observaciones;
            if (!o.trimmed().isEmpty() && o != QLatin1String("-")
                && o.compare(QLatin1String("Sin observaciones"), Qt::CaseInsensitive) != 0)
                el(2, 1, kOposIzquierda, ConvierteAcentos(o));
        }
        el(9, 1, kOposCentrado, QStringLiteral("-"));
    }
}

void ReciboOpos::titulo()
{
    // The time goes after the date of this print (the document keeps its date).
    fecha = doc.FechaDocumento;
    if (app.state<ParametrosDocumentos>().ImprimeHora)
        fecha += u' ' + doc.HoraDocumento.left(5);

    // Title.
    if (venta.MesaActual == app.state<AjustesCaja>().PedidosMesa)
        clienteImpreso = false;
    if (esPreticket && doc.PreticketSinNumero && !clienteImpreso) {
        el(1, 1, kOposCompleto, app.state<ParametrosDocumentos>().TextoPreticket + u'|' + fecha);
    } else {
        QString nombre;
        if (doc.TipoDocumentoImpreso == QLatin1String("A"))
            nombre = app.state<ParametrosDocumentos>().TextoDocA;
        else if (doc.TipoDocumentoImpreso == QLatin1String("T"))
            nombre = app.state<ParametrosDocumentos>().TextoDocT;
        else if (doc.TipoDocumentoImpreso == QLatin1String("F"))
            nombre = app.state<ParametrosDocumentos>().TextoDocF;
        if (!nombre.isEmpty())
            el(1, 1, kOposCompleto,
               (esPreticket ? QStringLiteral(" * ") : QStringLiteral(" ")) + nombre + QStringLiteral(": ")
                   + doc.CodigoDocumento.mid(1, 1) + u'/'
                   + TextoNumero(fmt::parseNumber(doc.NumeroDocumentoImpreso).value_or(0)) + u'|' + fecha);
    }

    // Table and waiter.
    const QString mesa = ConvierteAcentos(DameDescripcionMesa(app, doc.MesaDocumento));
    const QString atendido =
        QStringLiteral("Atendido por ") + ConvierteAcentos(DameNombreFotoOperador(app, doc.OperadorDocumento).Nombre);
    if (fmt::parseNumber(doc.ComensalesDocumento).value_or(0) > 1 && app.state<AjustesImpresion>().ImprimirComensales) {
        el(2, 1, kOposCompleto, u' ' + mesa + QStringLiteral("|Comensales:") + doc.ComensalesDocumento);
        if (app.state<AjustesImpresion>().ImprimirAtendido)
            el(2, 1, kOposCompleto, u'|' + atendido);
    } else if (app.state<AjustesImpresion>().ImprimirAtendido) {
        el(2, 1, kOposCompleto, u' ' + mesa + u'|' + atendido);
    } else {
        el(2, 1, kOposIzquierda, u' ' + mesa);
    }

    // Annulment notice.
    const QString anulado = doc.DocumentoAnulado.isEmpty() ? QStringLiteral("0") : doc.DocumentoAnulado;
    if (anulado != QLatin1String("0")) {
        el(9, 4, kOposCentrado, QStringLiteral("-"));
        el(3, 3, kOposCentrado, QStringLiteral("Anula n Doc. ") + anulado);
        el(9, 4, kOposCentrado, QStringLiteral("-"));
    }

    // Vouchers.
    if (HayLineasVale(app)) {
        el(9, 4, kOposCentrado, QStringLiteral("-"));
        if (doc.TipoDocumentoImpreso == QLatin1String("A")) {
            if (!EsTicketRegalo(app) && app.state<ParametrosDocumentos>().DiasDevolucion != 0) {
                const QDate d = fmt::parseDateTime(doc.FechaDocumento.left(8)).toDate().addDays(app.state<ParametrosDocumentos>().DiasDevolucion);
                el(1, 3, kOposCentrado, QStringLiteral("Este Vale caduca el ")
                                        + ConvierteAcentos(fmt::formatDateTime(d.startOfDay(),
                                                                               QStringLiteral("ddd dd/mmm/yyyy"))));
            }
            barrasVale = true;
        }
        el(9, 4, kOposCentrado, QStringLiteral("-"));
    }
}

void ReciboOpos::lineas()
{
    // Column heading.
    el(4, 3, kOposCompleto,
       app.state<AjustesImpresion>().ImprimePUnitario ? QStringLiteral("Cant  Articulo|P unit   PVP") : QStringLiteral("Cant  Articulo|PVP"));
    el(2, 1, kOposIzquierda, QString());

    // Lines.
    for (qsizetype i = 1; i < lineasImprimir.size(); ++i) {
        LineaTicket &l = lineasImprimir[i];
        if (l.TipoArticulo == QLatin1String("W") && l.Precio == 0)
            continue;
        const double punitario = sinValorar ? 0 : l.Punitario;
        const double importe = sinValorar ? 0 : l.Precio;
        puntos += l.Puntos * importe;
        if (l.TipoArticulo == QLatin1String("P") && (importe != 0 || app.state<ParametrosDocumentos>().ImprimirPlatosMenu))
            l.TipoArticulo = QStringLiteral("PP");
        if (l.TipoArticulo == QLatin1String("P"))
            continue;
        const QString cantidad = cantidadTextoOpos(app, l.Cantidad);
        const QString precio = cantidadTextoOpos(app, punitario);
        const QString descripcion = ConvierteAcentos(l.Descripcion);
        const bool invitada = l.Descripcion.startsWith(app.state<ParametrosDocumentos>().TextoInvitacion) && importe == 0;
        const QString final = invitada ? app.state<ParametrosDocumentos>().TextoInvitacion : (sinValorar ? QString() : FormateaDosDecimales(importe));
        if (l.TipoArticulo == QLatin1String("A") && !app.state<ParametrosDocumentos>().ConceptoTiempo.isEmpty()) {
            if (app.state<AjustesImpresion>().ImprimePUnitario)
                el(1, 1, kOposVentaPunit, cantidad + u'|' + app.state<ParametrosDocumentos>().ConceptoTiempo + u'|' + precio + u'|' + FormateaDosDecimales(importe));
            else
                el(1, 1, kOposVenta, cantidad + u'|' + app.state<ParametrosDocumentos>().ConceptoTiempo + u'|' + FormateaDosDecimales(importe));
        } else if (app.state<AjustesImpresion>().ImprimePUnitario) {
            el(1, 1, kOposVentaPunit, cantidad + u'|' + descripcion + u'|' + precio + u'|' + final);
        } else {
            el(1, 1, kOposVenta, cantidad + u'|' + descripcion + u'|' + final);
        }
    }

    // Print groups, rule.
    if (app.state<ParametrosDocumentos>().ImprimirGrupo && doc.DivisorCuenta == 1) {
        el(1, 1, kOposIzquierda, QString());
        el(1, 1, kOposIzquierda, QString());
        const auto &grupos = app.state<EstadoGruposImpresion>().GruposImpresion;
        for (qsizetype k = 1; k < grupos.size(); ++k)
            if (grupos[k].Cantidad > 0)
                el(2, 1, kOposIzquierda,
                   (ConvierteAcentos(grupos[k].Descripcion) + QString(42, u'_')).left(20)
                       + FormateaDosDecimales(grupos[k].Precio));
    }
    el(9, 1, kOposCentrado, QStringLiteral("-"));
}

void ReciboOpos::totales()
{
    if (sinValorar)
        return;
    // Payment methods, VAT and totals (from the VAT breakdown).
    if (doc.TipoDocumentoImpreso != QLatin1String("A") || app.state<ParametrosDocumentos>().AlbaranPagoContado) {
        auto pago = [&](const QString &texto, const QString &importe) {
            el(2, 1, kOposIzquierda, AlineaIzquierda(ConvierteAcentos(texto), 16)
                                     + AlineaDerecha(FormateaDosDecimales(fmt::parseNumber(importe).value_or(0)), 11));
        };
        if (doc.DosFormasPago) {
            pago(doc.TextoPago1, doc.ImportePago1);
            pago(doc.TextoPago2, doc.ImportePago2);
        } else if (app.state<AjustesImpresion>().ImprimirFcobro) {
            el(2, 1, kOposIzquierda, AlineaIzquierda(ConvierteAcentos(doc.FormaPagoDocumento), 16));
        }
    }
    if (descuento == 0)
        descuento = doc.DescuentoDocumento;
    const QString euro = DameCodigoEuro(app, 9);
    const QString lineaDescuento = etiquetaDescuento + TextoNumero(descuento) + QStringLiteral("% ")
                                   + FormateaDosDecimales(-doc.ImporteDescontado);
    if (ivaIncluido) {
        if (descuento != 0)
            el(2, 1, kOposIzquierda, lineaDescuento);
        el(4, 3, kOposDerecha, QStringLiteral("Total ") + app.state<ParametrosDocumentos>().TextoImpuestos + u' ' + FormateaDosDecimales(totalDocumento) + euro);
        el(1, 1, kOposCentrado, QString());
        for (qsizetype k = 1; k < tiposIva.size(); ++k)
            if (tiposIva[k].Base > 0) {
                el(2, 1, kOposIzquierda,
                   AlineaIzquierda(QStringLiteral("Base "), 9) + AlineaDerecha(FormateaDosDecimales(tiposIva[k].Base), 11));
                el(2, 1, kOposIzquierda,
                   AlineaIzquierda(app.state<ParametrosDocumentos>().TextoNombImpuesto + u' ' + TextoNumero(tiposIva[k].CodigoIva) + u'%', 9)
                       + AlineaDerecha(FormateaDosDecimales(tiposIva[k].Cuota), 11));
            }
    } else {
        for (qsizetype k = 1; k < tiposIva.size(); ++k)
            if (tiposIva[k].Base > 0) {
                el(2, 1, kOposDerecha,
                   AlineaDerecha(QStringLiteral("Base     "), 10) + AlineaDerecha(FormateaDosDecimales(tiposIva[k].Base), 11));
                el(2, 1, kOposDerecha,
                   AlineaDerecha(app.state<ParametrosDocumentos>().TextoNombImpuesto + u' ' + TextoNumero(tiposIva[k].CodigoIva) + QStringLiteral(" %  "), 10)
                       + AlineaDerecha(FormateaDosDecimales(tiposIva[k].Cuota), 11));
            }
        if (descuento != 0)
            el(2, 1, kOposDerecha, lineaDescuento);
        el(4, 3, kOposDerecha, QStringLiteral("Total  ") + FormateaDosDecimales(totalDocumento) + euro);
    }
    el(1, 1, kOposCentrado, QString());
    bool hayRecargo = false;
    for (qsizetype k = 1; k < tiposIva.size(); ++k)
        hayRecargo = hayRecargo || tiposIva[k].CuotaRecargo > 0;
    if (hayRecargo) {
        el(2, 1, kOposDerecha, QStringLiteral("Recargo equivalencia "));
        for (qsizetype k = 1; k < tiposIva.size(); ++k)
            if (tiposIva[k].CuotaRecargo > 0)
                el(2, 1, kOposDerecha, AlineaIzquierda(u' ' + TextoNumero(tiposIva[k].CodigoRecargo) + u'%', 9)
                                       + AlineaDerecha(FormateaDosDecimales(tiposIva[k].CuotaRecargo), 11));
    }
}

void ReciboOpos::pagos()
{
    if (sinValorar)
        return;
    // Amount handed over.
    const bool entregado = doc.ImprimirEntregado && !app.state<EstadoCajon>().ConCajonAuto;
    if (!esPreticket) {
        if (doc.FormaPagoDocumento == QLatin1String("Forma de cobro CREDITO")) {
            el(2, 1, kOposIzquierda, doc.FormaPagoDocumento);
        } else if (!doc.FormaPagoDocumento.contains(QLatin1String("CREDITO"))
                   && doc.TipoDocumentoImpreso != QLatin1String("A") && entregado
                   && !doc.EntregadoDocumento.isEmpty()) {
            el(2, 1, kOposIzquierda, QStringLiteral("Pagado     ")
                                     + AlineaDerecha(FormateaDosDecimales(fmt::parseNumber(doc.EntregadoDocumento).value_or(0)), 8));
            const double cambio = fmt::parseNumber(doc.CambioDocumento).value_or(0);
            if (!doc.CambioNoDevuelto && cambio != 0)
                el(2, 1, kOposIzquierda, QStringLiteral("Devoluci") + QChar(162) + QStringLiteral("n ")
                                         + AlineaDerecha(FormateaDosDecimales(cambio), 8));
        }
    }

    // Points and prepaid balance.
    if (puntos > 0 && app.state<AjustesCaja>().TarjetaPuntos)
        el(1, 1, kOposIzquierda, QStringLiteral("Ha obtenido ") + TextoNumero(puntos) + QStringLiteral(" Puntos"));
    if (app.state<ParametrosCobro>().ConTarjetaPrepago && datosCliente) {
        const double saldo = datosCliente->SaldoActual.toDouble();
        if (saldo != 0)
            el(1, 1, kOposIzquierda, QStringLiteral(" ** Saldo tarjeta prepago ") + FormateaDosDecimales(saldo) + QStringLiteral(" **"));
    }

    // Hotel or signature.
    if (app.state<AjustesConexion>().ConHotel) {
        if (!doc.ClienteHotel.isEmpty() && doc.ClienteHotel != QLatin1String("0")) {
            const QString apellidos = doc.ApellidosClienteHotel == QLatin1String("0") ? QString() : doc.ApellidosClienteHotel;
            el(1, 1, kOposCentrado, QString());
            el(9, 1, kOposCentrado, QStringLiteral("-"));
            el(1, 1, kOposCentrado, QStringLiteral("Cliente   : ") + ConvierteAcentos(doc.ClienteHotel) + u' ' + ConvierteAcentos(apellidos));
            el(1, 1, kOposCentrado, QStringLiteral("Habitacion: ") + ConvierteAcentos(doc.HabitacionHotel));
            for (int k = 0; k < 5; ++k)
                el(1, 1, kOposCentrado, QString());
            el(9, 1, kOposCentrado, QStringLiteral("-"));
            for (int k = 0; k < 4; ++k)
                el(1, 1, kOposCentrado, QString());
        }
    } else if (doc.TipoDocumentoImpreso == QLatin1String("A") && !esPreticket && app.state<ParametrosDocumentos>().ImprimeFirmaAlb) {
        el(9, 1, kOposCentrado, QStringLiteral("-"));
        el(1, 1, kOposCentrado, QStringLiteral("Firma"));
        for (int k = 0; k < 5; ++k)
            el(1, 1, kOposCentrado, QString());
        el(9, 1, kOposCentrado, QStringLiteral("-"));
    }
}

void ReciboOpos::pie()
{
    // Footer texts.
    if (doc.FormaPagoDocumento != QLatin1String("Forma de cobro CONSUMO PROPIO")) {
        el(1, 1, kOposCentrado, QString());
        for (int i = 6; i <= 10; ++i) {
            const DefinicionTicket &d = tt.DefinicionesTicket[size_t(i)];
            if (d.Mostrar)
                el(1, tamanoTextoOpos(d, 2), kOposCentrado, ConvierteAcentos(d.Texto));
        }
    }

    // Entry tickets and the voucher barcode.
    QString numero = doc.NumeroDocumentoImpreso;
    const bool conNumero = fmt::parseNumber(numero).value_or(0) != 0;
    auto barras = [&] {
        QString n = numero;
        const QString codigo = DameCodigoBarrasDocumento(app, doc.TipoDocumentoImpreso, app.state<AjustesCaja>().SerieTerminal, n);
        if (!codigo.isEmpty())
            el(5, 1, kOposCentrado, codigo);
    };
    if (app.state<AjustesImpresion>().ImprimeEntradas && HayLineasEntrada(app)) {
        el(1, 1, kOposCentrado, QString());
        el(9, 1, kOposCentrado, QStringLiteral("-"));
        el(1, 1, kOposCentrado, QString());
        QDate valido = fmt::parseDateTime(doc.FechaDocumento.left(8)).toDate();
        if (EsHoraDiaAnterior(app, QTime::fromString(doc.HoraDocumento.left(5), QStringLiteral("HH:mm"))))
            valido = valido.addDays(-1);
        for (qsizetype i = 1; i < lineasImprimir.size(); ++i) {
            el(1, 3, kOposCentrado, lineasImprimir[i].DescripcionTactil);
            el(1, 1, kOposCentrado, QString());
            el(1, 1, kOposCentrado, QStringLiteral("V A L I D O"));
            el(1, 1, kOposCentrado, fmt::formatDateTime(valido.startOfDay(), QStringLiteral("ddd dd mmm yyyy")));
        }
        if (app.state<ParametrosDocumentos>().ImprimeEntradasCod && conNumero)
            barras();
    }
    if (barrasVale && conNumero)
        barras();

    // Texts of the place, the customer and the pre-ticket.
    if (tt.HayLineasPieLugar)
        for (const DefinicionTicket &d : tt.LineasPieLugar)
            if (d.CodigoLugar.contains(venta.LugarMesaActual))
                el(1, tamanoTextoOpos(d, 2), kOposCentrado, ConvierteAcentos(d.Texto));
    auto grupo = [&](const QList<DefinicionTicket> &textos, bool convertir) {
        for (const DefinicionTicket &d : textos) {
            const QString t = convertir ? ConvierteAcentos(d.Texto) : d.Texto;
            if (d.Expandido)
                el(1, 4, kOposCentrado, t);
            else if (d.Negrita)
                el(1, 3, kOposCentrado, t);
            else
                el(2, 1, kOposCentrado, t);
        }
    };
    if (HayCliente(venta.ClienteActual) && tt.HayLineasCliente)
        grupo(tt.LineasCliente, true);
    if (UsaLineasPreticket(app, doc.PreticketSinNumero, esPreticket, clienteImpreso))
        grupo(tt.LineasPreticket, false);
}

void ReciboOpos::qr()
{
    // The receipt QR made for this document, and the cut.
    if (doc.TipoDocumentoImpreso != QLatin1String("A") && doc.ImporteDocumento > 0) {
        const QString qr = generaDAtosFicheroQr(app, doc.CodigoDocumento, doc.ImporteDocumento, doc.MesaDocumento,
                                                DameNombreFotoOperador(app, doc.OperadorDocumento).Nombre);
        if (!qr.isEmpty())
            el(8, 4, kOposCentrado, qr);
    }
    el(99, 4, kOposCentrado, QString());
}

} // namespace

bool ImprimeTicketOpos(App &app, bool ivaIncluido, bool esPreticket, const QString &impresora)
{
    // Printer error, job name, then the receipt's blocks.
    CompruebaErrorImpresora(app, app.state<RutasOpos>().RutaOposResultado, impresora);
    TrabajoOpos job(app);
    ReciboOpos recibo(app, ivaIncluido, esPreticket, job);
    ImprimeBloquesRecibo(recibo);

    // One document printed without amounts.
    app.state<DocumentoImpreso>().SinValorar = false;
    return job.envia();
}

} // namespace tpv
