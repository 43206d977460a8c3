#include "startup/serie_offline.h"
#include "sales/cierre_venta.h"

#include "backoffice/reservas.h"

#include "customers/frm_recarga_t_empresa2.h"
#include "core/numeros_emitidos.h"
#include "core/bote.h"
#include "documents/abono_tienda.h"
#include "documents/opciones.h"
#include "documents/presupuestos_opciones.h"
#include "documents/recibo_venta.h"
#include "state/ajustes_impresoras.h"
#include "state/ajustes_conexion.h"
#include "state/estado_tarjeta.h"

#include "customers/bonos.h"
#include "customers/saldo_tarjeta.h"
#include "customers/saldos_clientes.h"

#include "payment/frm_cobro_parcial.h"
#include "state/cobro_parcial.h"

#include "core/base_principal.h"
#include "core/prueba_automatica.h"
#include "printing/cola_impresion.h"
#include "printing/comprobante_pago.h"
#include "printing/consultas_documento_impreso.h"
#include "printing/documento_guardado.h"
#include "printing/visor_totales.h"
#include "core/app.h"
#include "customers/codigos_postales.h"
#include "core/avisos.h"
#include "core/data_environment.h"
#include "core/datos_operador_mesa.h"
#include "core/documento.h"
#include "core/documento_servido.h"
#include "core/descripciones_codigos.h"
#include "core/documentos_venta.h"
#include "core/errores.h"
#include "core/estado_mesas.h"
#include "core/fechas.h"
#include "core/formato.h"
#include "core/lineas_mesa.h"
#include "core/modifica_linea_mesa.h"
#include "core/mensajes.h"
#include "core/numeracion.h"
#include "core/numeracion_documentos.h"
#include "core/reconexion.h"
#include "core/reparto_division.h"
#include "core/registro_diario.h"
#include "core/totales_documento.h"
#include "fiscal/cadena_ticketbai.h"
#include "fiscal/importe_letras_peru.h"
#include "fiscal/reglas_ticketbai.h"
#include "orders/cierra_mesa.h"
#include "kitchen/envio_cocina.h"
#include "payment/cobro_cajon.h"
#include "payment/frm_cobrar.h"
#include "payment/pago_tarjeta.h"
#include "payment/vales_devolucion.h"
#include "payment/avisos_zapper.h"
#include "payment/consultas_cobro.h"
#include "platform/statement_registry.h"
#include "platform/vb_format.h"
#include "state/documento_impreso.h"
#include "sales/refresca_pantalla_ventas.h"
#include "sales/cargo_habitacion.h"
#include "orders/mesa_abierta.h"
#include "pricing/ofertas_venta.h"
#include "sales/pagos_cajon.h"
#include "sales/salida_cobro.h"
#include "sales/teclas_cocina.h"
#include "sales/total_mesa.h"
#include "state/totales_venta.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_dispositivos.h"
#include "state/ajustes_impresion.h"
#include "state/ajustes_pantalla_ventas.h"
#include "state/parametros_cocina.h"
#include "state/parametros_documentos.h"
#include "state/parametros_moneda.h"
#include "state/parametros_pantalla_ventas.h"
#include "state/estado_cajon.h"
#include "state/estado_cliente_venta.h"
#include "state/estado_cobro.h"
#include "state/estado_facturacion_certificada.h"
#include "state/catalogo_cobros.h"
#include "state/estado_pantalla_ventas.h"
#include "state/estado_recever.h"
#include "core/venta_abierta.h"

#include <QStringBuilder>
#include <algorithm>
#include <utility>
#include <numeric>
#include <cmath>

#include "sales/cierre_venta_interno.h"

namespace tpv {

namespace {

const db::CommandDef kComandosCierreVenta[] = {
    {"CambioImpreso", 1,
     "UPDATE DefMesas SET Impreso = ?, Norden = ?, Comensales = ?, Operador = ?, MesaAbierta = ? WHERE nMesa = ?",
     nullptr, false},
};

TPV_REGISTER_COMMANDS(kComandosCierreVenta);

} // namespace

DataEnvironment &entorno(App &app) { return app.state<DataEnvironment>(); }

bool vacio(const QString &codigo) { return codigo.isEmpty() || codigo == u"0"; }

bool dejaValeNuevo(const DocumentoACerrar &d)
{
    return std::any_of(d.anadidas.cbegin(), d.anadidas.cend(), [](const LineaTicket &l) {
        return l.Codigo == u"0097" && l.TipoArticulo == u"D";
    });
}

namespace {

// The payment receipt of each delivery note paid at once, named after the
// sale's customer; a receipt that cannot print costs the sale nothing.
void imprimeRecibosAlbaran(App &app, const DocumentoACerrar &d)
{
    for (const CobroDocumento &c : d.cobrosAlbaran)
        IntentaPaso(app, QStringLiteral("Recibo del albaran "), [&] {
            const QString &cliente = app.state<EstadoVenta>().ClienteActual;
            ImprimeComprobantePago(app, c.NDocumento, FormateaCentimos(c.ImporteCobrado),
                                   DameDescripcionFormaPago(app, c.FormaCobro),
                                   cliente.isEmpty() ? QString() : DameNombreDniCliente(app, cliente).Nombre);
        });
}

std::optional<FinCierre> cierra(App &app, DocumentoACerrar &d, const QString &lugarError)
{
    try {
        pagaConPrepago(app, d);
    } catch (const CierreRechazado &e) {
        d.abierta.reset();
        return fallo(app, lugarError, e.texto());
    } catch (const std::exception &e) {
        d.abierta.reset();
        return fallo(app, lugarError, QStringLiteral("Error al cerrar ventas ") + TextoError(e));
    }
    // A transaction opened with the table's read is kept only when nothing
    // below talks to the operator or a device before the sale is stored.
    if (d.abierta) {
        const auto &cobro = app.state<EstadoCobro>();
        if (d.pendientes != false || !d.partes.isEmpty() || cobro.DevolucionCajonTrasTarjeta
            || app.state<EstadoFacturacionCertificada>().FacturacionCertificada || app.state<EstadoCajon>().ConCajonAuto
            || EsPagoTarjetaIntegrada(app, cobro.FormaPagoActual, cobro.FormaPago1Venta, cobro.FormaPago2Venta))
            d.abierta.reset();
    }
    if (auto fin = rechazoNifCierre(app, d, lugarError))
        return fin;
    const int documentos = d.partes.isEmpty() ? 1 : int(d.partes.size());
    if (!cobraAntesDeGuardar(app, d, documentos))
        return d.aparcadaCancelada ? FinCierre::Aparcada : FinCierre::Cancelada;
    const auto devuelveCobro = [&] {
        DevuelvePagosCajon(app);
        DevuelveTarjetaVenta(app);
        devuelveCargosPartes(app, d);
    };
    // The lines the storing and what follows it log come in a burst: the
    // day log's file is looked up once for them.
    LoteLog lote(app);
    // A connection lost while the sale is stored rolls the whole sale back;
    // once reconnected the sale is stored again from the start, once.
    for (int intento = 1;; ++intento) {
        try {
            guardaVenta(app, d);
            anotaVentaGuardada(app, d);
            break;
        } catch (const MesaCambiada &) {
            devuelveCobro();
            return std::nullopt;
        } catch (const std::exception &e) {
            if (!conexionPerdidaCierre(app, e)) {
                devuelveCobro();
                if (const auto *r = dynamic_cast<const CierreRechazado *>(&e))
                    return fallo(app, lugarError, r->texto());
                EscribeLog(app, QStringLiteral("f12") + TextoErrorRegistro(e));
                EscribeLog(app, QStringLiteral("Se cancela el pago"));
                return fallo(app, lugarError, QStringLiteral("Error al cerrar ventas ") + TextoError(e));
            }
            EscribeLog(app, QStringLiteral("Conexion perdida al guardar la venta, se deshace: ") + TextoErrorRegistro(e));
            const bool enServidor = !app.state<AjustesConexion>().ModoOffline;
            ReconectaBaseDatos(app);
            const bool conectada = BasePrincipal(app).isOpen();
            // Moved onto the offline database: the sale is stored there in
            // the till's offline series, from the lines the till carried.
            if (enServidor && app.state<AjustesConexion>().ModoOffline) {
                d.serie = app.state<AjustesCaja>().SerieTerminal;
                d.cobradas = lineasCobradas(app.state<EstadoVenta>().LineasTicket);
            }
            // The commit was sent and its answer lost: the database tells
            // whether the sale is stored, and until it does nothing is
            // stored again nor any payment given back.
            if (conectada && d.confirmando) {
                const std::optional<bool> guardada = ventaGuardada(app, d.codigo);
                if (!guardada) {
                    EscribeLog(app, QStringLiteral("No se sabe si la venta quedó guardada ") + d.codigo);
                    return fallo(app, lugarError,
                                 QStringLiteral("Se ha perdido la conexión mientras se guardaba la venta ") + d.codigo
                                     + QStringLiteral(" y no se ha podido comprobar si quedó guardada. "
                                                      "Cuando vuelva la conexión, mire la mesa y los tickets antes de cobrarla de nuevo."));
                }
                if (*guardada) {
                    EscribeLog(app, QStringLiteral("La venta se guardó antes de perder la conexión ") + d.codigo);
                    anotaVentaGuardada(app, d);
                    break;
                }
            }
            if (conectada && intento < kIntentosVenta) {
                EscribeLog(app, QStringLiteral("Se repite la venta tras reconectar"));
                continue;
            }
            devuelveCobro();
            return fallo(app, lugarError,
                         QStringLiteral("Se ha perdido la conexión con la base de datos mientras se guardaba la venta. "
                                        "La venta no se ha guardado y la mesa sigue abierta: cóbrela de nuevo."));
        }
    }
    // The print orders the central print server still holds for the table
    // are done with once its sale is stored, as when the table is closed.
    MarcaOrdenesImpresas(app, d.mesa);
    // The QR payments the sale took are handled now that it is stored.
    if (!d.pagosQr.isEmpty())
        IntentaPaso(app, QStringLiteral("MarcaZapperTratado "), [&] { MarcaZapperTratado(app, d.pagosQr); });
    // The postcode of the stored document, when the setting asks for it; the
    // parts of a split bill are not asked; a partial payment is offered the
    // last postcode given.
    if (app.state<ParametrosCocina>().CodigoPostalPedir && d.partes.isEmpty())
        PideCodigoPostalDocumentos(app, {d.codigo}, d.parcial);
    for (int i = 1; i <= documentos; ++i) {
        DesmarcaPagoCajon(app, i);
        AnotaPagoCajon(app, i);
    }
    imprimeRecibosAlbaran(app, d);
    devuelveCambioTrasGuardar(app);
    enviaComprobanteDevolucion(app, d);
    devuelveSobrantePrepago(app, d);
    // The approved charge is recorded with the stored document; the sale
    // stays stored when the record cannot be written, and the operator is told.
    QString importeTarjeta = app.state<EstadoTarjeta>().CargoVentaImporte;
    if (const auto r = IntentaPaso(app, QStringLiteral("Error al registrar el cobro con tarjeta "),
                                   [&] { RegistraTarjetaVenta(app, app.state<EstadoCierreVenta>().CodigoDocumento); });
        !r)
        Aviso(app, QStringLiteral("La venta está guardada, pero no se pudo registrar el cobro con tarjeta: ") + r.error());
    for (const auto &[parte, cargo] : std::exchange(d.cargosPartes, {})) {
        if (const auto r = IntentaPaso(app, QStringLiteral("Error al registrar el cobro con tarjeta "),
                                       [&] { RegistraCargoTarjeta(app, cargo, d.codigosPartes.value(parte)); });
            !r)
            Aviso(app, QStringLiteral("La venta está guardada, pero no se pudo registrar el cobro con tarjeta: ")
                           + r.error());
    }
    enviaRecibosElectronicos(app, d, importeTarjeta);
    EscribeLog(app, QStringLiteral("Estoy despues de transaccion ok"));
    recargasVendidas(app, d);
    despuesDeGuardar(app, d);
    if (!d.hotel.HabitacionHotel.isEmpty())
        cargaHabitacion(app, d);
    if (d.partes.isEmpty())
        SalidaTrasCobro(app, !d.parcial && dejaValeNuevo(d), d.sinPantalla, d.parcial, d.pagadoFuera);
    else {
        salidaPartes(app, d);
        partesPendientesTrasGuardar(app, d);
    }
    firmaVentaCierre(app);
    // A sale of shop credit lines is credited back at once.
    if (d.conAbonoTienda)
        AbonaVentaTienda(app, d.codigosPartes.isEmpty() ? QStringList{d.codigo} : d.codigosPartes);
    app.state<EstadoCobro>().DivisorCuenta = 1;
    if (!d.hotel.HabitacionHotel.isEmpty()) {
        auto &impreso = app.state<DocumentoImpreso>();
        impreso.HabitacionHotel.clear();
        impreso.ClienteHotel.clear();
        impreso.ApellidosClienteHotel.clear();
        impreso.DniClienteHotel.clear();
    }
    app.state<AjustesImpresion>().ImprimeTicket = app.state<AjustesImpresion>().ImprimeTicketFijo;
    return FinCierre::Cobrada;
}

// The payment the screen settled, into the sale's payment state that the
// closing stores and prints.
void guardaResultadoCobro(App &app, const ResultadoCobro &r)
{
    auto &cobro = app.state<EstadoCobro>();
    auto &doc = app.state<DatosDocumento>();
    cobro.TotalACobrar = r.Total;
    cobro.FormaPagoActual = r.FormaPago;
    cobro.DescripcionFormaPagoDocumento = r.DescripcionFormaPago;
    if (r.Pagos.size() == 2) {
        cobro.FormaPago1Venta = r.Pagos[0].Forma;
        cobro.FormaPago2Venta = r.Pagos[1].Forma;
        cobro.ImportePago1 = r.Pagos[0].Importe;
        cobro.ImportePago2 = r.Pagos[1].Importe;
    }
    cobro.HayPropina = r.Propina > 0;
    cobro.ImportePropina = r.Propina;
    cobro.DevolucionEfectivo = r.DevolucionEfectivo;
    cobro.DevolucionCajonTrasTarjeta = r.DevolucionTrasTarjeta;
    doc.ImporteDocumento = r.Total;
    doc.EntregadoDocumento = r.Entregado;
    doc.CambioDocumento = r.Cambio;
}

// The outside service's prepayment line: article "0099" for a negative amount.
bool esPrepagoExterno(const LineaTicket &l) { return l.Codigo.trimmed() == u"0099" && l.Precio < 0; }

// Whether a partial payment of `elegidas` leaves the table `tabla` holding
// nothing but the outside service's prepayment.
bool soloQuedaPrepago(const QList<LineaTicket> &tabla, const QList<LineaTicket> &elegidas)
{
    bool conPrepago = false;
    for (qsizetype i = 1; i < tabla.size(); ++i) {
        const LineaTicket &l = tabla.at(i);
        if (esPrepagoExterno(l)) {
            conPrepago = true;
            continue;
        }
        double pagada = 0;
        for (const LineaTicket &e : elegidas)
            if (!e.Nlinea.trimmed().isEmpty() && e.Nlinea.trimmed() == l.Nlinea.trimmed() && !esPrepagoExterno(e))
                pagada += e.Cantidad;
        if (pagada + 1e-9 < l.Cantidad)
            return false;
    }
    return conPrepago;
}

// Steps shared by both keys before the payment: the table still holds its
// lines, it is read, the totals are made.
// The outside service's prepayment on the table takes the sale to zero at
// most; what it held beyond is told, and stays with the reservation.
void limitaPrepago(App &app, const QString &mesa)
{
    // Only a table holding such a line is read again: any other sale keeps
    // its exchanges with the database as they are.
    const auto &lineas = app.state<EstadoVenta>().LineasTicket;
    if (std::none_of(lineas.cbegin(), lineas.cend(), esPrepagoExterno))
        return;
    const Centimos queda = LimitaPrepagoMesa(app, mesa);
    if (queda <= 0)
        return;
    const QString texto = QStringLiteral("El prepago de la reserva es mayor que la cuenta: se descuenta lo consumido y "
                                         "quedan %1 %2 del prepago en la reserva.")
                              .arg(FormateaCentimos(queda), app.state<ParametrosMoneda>().SimboloMoneda);
    EscribeLog(app, texto);
    Aviso(app, texto);
}

std::optional<FinCierre> preparaCierre(App &app, DocumentoACerrar &d)
{
    auto &venta = app.state<EstadoVenta>();
    auto &cobro = app.state<EstadoCobro>();
    auto &doc = app.state<DatosDocumento>();
    d.mesa = venta.MesaActual;
    // A table that a ticket lost by a restore charged is not charged again
    // as if it were open.
    if (!ConfirmaCobroMesaPerdida(app, d.mesa))
        return FinCierre::Cancelada;
    if (!d.abierta)
        limitaPrepago(app, d.mesa);
    // Offline without a series of its own a number would collide with
    // another till's.
    if (const auto &aj = app.state<AjustesConexion>(); aj.ModoOffline && aj.VentaOfflineSinSerie)
        return fallo(app, QStringLiteral("Venta OFFLINE sin serie: "), TextoVentaOfflineSinSerie());

    QString mesa = d.mesa;
    const std::optional<MesaYTotal> leida = d.abierta ? d.abierta->leida : leeMesaYTotal(app, mesa);
    bool recargada = false;
    if (leida ? TavaciaMesaConImporte(app, mesa, leida->importe, &recargada) : TavaciaMesa(app, mesa)) {
        // Another till has settled the table: nothing is left to pay.
        venta.SustituyeLineas(QList<LineaTicket>{LineaTicket{}});
        venta.PonSiguienteLinea(1);
        return FinCierre::MesaVaciada;
    }
    MuestraBotonTotal(app, false);
    if (!d.conservaOrdenesCocina)
        BorrarOrdenesCocina(app, d.mesa);
    if (estalamesavacia(app)) {
        CierraMesaSinLineas(app, d.mesa, QStringLiteral("0"));
        return FinCierre::SinLineas;
    }
    // A table reloaded because another till changed it is read again.
    d.impreso = leida && !recargada ? leida->impreso : leeImpreso(app, d.mesa);
    if (leida)
        d.pendientes = leida->pendientes;
    d.codigoGuardado = tieneCodigo(d.impreso);
    cobro.TicketAsignado = d.codigoGuardado ? d.impreso.Norden : QString();
    cobro.TipoDocumentoElegido = d.codigoGuardado ? d.impreso.Norden.left(1) : d.impreso.F12;
    venta.PonTipoDocumentoVenta(cobro.TipoDocumentoElegido);
    venta.PonAplicaRecargoEquivalencia(false);

    cobro.DosFormasPago = false;
    cobro.ImporteBote = 0;
    cobro.ImpresoraElegida.clear();
    cobro.DivisorCuenta = 1;
    cobro.DevolucionEfectivo = 0;
    cobro.DevolucionCajonTrasTarjeta = false;
    cobro.DevolucionCajonTrasGuardar = false;
    app.state<EstadoClienteVenta>().ApuntaPuntos = false;
    doc = DatosDocumento{};
    venta.PonDescuentoActual(0);
    cobro.DescuentoDocumento = 0;
    cobro.ImporteDescuentoDocumento = 0;
    cobro.ImporteDescontado = 0;
    app.state<EstadoCierreVenta>() = EstadoCierreVenta{};
    CalculaTotalesVenta(app, d.impreso.IvaIncluido);
    d.serie = app.state<AjustesCaja>().SerieTerminal;
    // No payment starts while another till signs in this series.
    if (app.state<EstadoFacturacionCertificada>().FacturacionCertificada)
        InsertaDocumentoConcatenaBloqueoPrevio(app, QString());
    d.cobradas = lineasCobradas(venta.LineasTicket);
    return std::nullopt;
}

// The table's lines changed while it was being paid: they are loaded again
// and the operator is told before the payment opens with the new total.
QString reabreCobro(App &app, const QString &mesa)
{
    QString m = mesa;
    RecargaMesa(app, m);
    return QStringLiteral("La cuenta ha cambiado en otro terminal mientras se cobraba y la venta no se ha guardado. "
                          "Nuevo total: ");
}

FinCierre cobraMesa(App &app, QString aviso);

} // namespace


bool PreciosConIva(App &app, const QString &mesa)
{
    if (const auto anotado = PreciosConIvaAnotados(app, mesa))
        return *anotado;
    return leeImpreso(app, mesa).IvaIncluido;
}

FinCierre CobraMesa(App &app) { return cobraMesa(app, QString()); }

namespace {

// A sale of entrance tickets, where the till prints them: one document per
// ticket, each printed as "Entradas", the amount shared out equally (the
// last taking the odd cents). Not for a card paid through the terminal,
// which charges the sale once: that sale stays one document.
QList<ParteDivision> partesEntradas(App &app, const DocumentoACerrar &d, const ResultadoCobro &r)
{
    if (!app.state<AjustesImpresion>().ImprimeEntradas || d.parcial)
        return {};
    const auto &cobro = app.state<EstadoCobro>();
    if (EsPagoTarjetaIntegrada(app, cobro.FormaPagoActual, cobro.FormaPago1Venta, cobro.FormaPago2Venta))
        return {};
    double entradas = 0;
    const auto &lineas = app.state<EstadoVenta>().LineasTicket;
    for (qsizetype i = 1; i < lineas.size(); ++i)
        if (lineas.at(i).TipoArticulo == u"G")
            entradas += lineas.at(i).Cantidad;
    const qint64 n = qint64(std::floor(entradas + 1e-9));
    if (n <= 1 || r.Total <= 0)
        return {};
    QList<ParteDivision> partes;
    const Centimos unidad = r.Total / n;
    for (qint64 i = 0; i < n; ++i) {
        ParteDivision p;
        p.CodModif = QStringLiteral("Entradas");
        p.CantidadModifica = QStringLiteral("1");
        p.CodCli = vacio(app.state<EstadoVenta>().ClienteActual) ? QStringLiteral("0") : app.state<EstadoVenta>().ClienteActual;
        p.CodFPago = cobro.FormaPagoActual == u"XXX" ? QStringLiteral("CON") : cobro.FormaPagoActual;
        p.DescripcionFPago = cobro.DescripcionFormaPagoDocumento;
        p.ImporteParte = i + 1 == n ? r.Total - unidad * (n - 1) : unidad;
        p.ImporteInicialParte = p.ImporteParte;
        p.ImporteTotalDivision = r.Total;
        partes << p;
    }
    if (partes.constLast().ImporteParte <= 0 || unidad <= 0)
        return {};
    return partes;
}

// The payment screen and what it settled, into the sale's state; an end
// when the operator left it.
std::optional<FinCierre> pantallaCobro(App &app, DocumentoACerrar &d)
{
    auto &venta = app.state<EstadoVenta>();
    auto &cobro = app.state<EstadoCobro>();
    auto &doc = app.state<DatosDocumento>();
    // The payment screen.
    const bool impresa = d.codigoGuardado && d.impreso.Impreso;
    app.state<AjustesImpresion>().ImprimeTicket = app.state<AjustesImpresion>().ImprimeTicketFijo;
    // What the screen does may leave a payment pending: it is read again.
    d.pendientes.reset();
    FrmCobrar pantalla(app);
    pantalla.Inicializar = false;
    pantalla.TicketAsignado = cobro.TicketAsignado;
    pantalla.Impreso = impresa;
    pantalla.TipoImpresionEsAlbaran = impresa ? d.impreso.Norden.startsWith(u'A') : true;
    pantalla.ImporteSinIva = cobro.ImporteSinIva;
    pantalla.ComoTaIva = d.impreso.IvaIncluido;
    pantalla.PAgoParcial = d.parcial;
    pantalla.ImportePrepagado = d.parcial || app.state<EstadoPantallaVentas>().ReservaActiva.trimmed().isEmpty()
                                    ? 0
                                    : PrepagoDisponibleMesa(app, d.mesa);
    RefrescaPantallaVentas(app);
    app.dialogs().show(pantalla);
    if (!pantalla.Resultado()) {
        app.state<AjustesImpresion>().ImprimeTicket = app.state<AjustesImpresion>().ImprimeTicketFijo;
        return FinCierre::Cancelada;
    }
    const ResultadoCobro &resultado = *pantalla.Resultado();
    // A type change on the screen drops the table's code unless the
    // document stays a delivery note.
    if (d.codigoGuardado && venta.TipoDocumentoVenta != u"A" && pantalla.TipoImpresionEsAlbaran)
        d.codigoGuardado = false;
    if (d.codigoGuardado && venta.TipoDocumentoVenta != d.impreso.Norden.left(1))
        d.codigoGuardado = false;
    if (cobro.CierraComoAlbaran)
        venta.PonTipoDocumentoVenta(QStringLiteral("A"));

    // The sale's amounts with the screen's offers and discount, then
    // the payment the screen settled; the lines stored must add up to
    // its amount.
    CalculaTotalesVenta(app, d.impreso.IvaIncluido, d.parcial);
    guardaResultadoCobro(app, resultado);
    d.cobradas = conLineasAnadidas(d.cobradas, {}, resultado.LineasCambiadas);
    d.anadidas = resultado.LineasAnadidas;
    d.vales = resultado.Vales;
    d.saldos = resultado.Saldos;
    d.bonos = resultado.Bonos;
    d.cambiadas = resultado.LineasCambiadas;
    d.leidas = resultado.LineasLeidas;
    d.partes = resultado.Partes;
    d.hotel = resultado.Hotel;
    d.pagosQr = resultado.PagosQrDe;
    if (d.partes.isEmpty() && d.hotel.HabitacionHotel.isEmpty())
        d.partes = partesEntradas(app, d, resultado);
    // Prices without VAT, or a customer paying the equivalence surcharge:
    // each part pays its own document's total, known before anything is
    // collected.
    d.tecleadasPartes.clear();
    if (!d.partes.isEmpty() && (!d.impreso.IvaIncluido || venta.AplicaRecargoEquivalencia)) {
        for (const ParteDivision &p : d.partes)
            d.tecleadasPartes << p.ImporteParte;
        const QList<LineasDocumento> documentos =
            repartePartes(preparaLineasDocumento(app, DameLineasMesa(app, d.mesa), d.impreso.IvaIncluido, d.parcial),
                          d.tecleadasPartes, d.impreso.IvaIncluido);
        if (documentos.isEmpty())
            throw CierreRechazado(QStringLiteral("Las partes no suman el total de la venta"));
        for (qsizetype i = 0; i < d.partes.size(); ++i)
            d.partes[i].ImporteParte = documentos.at(i).totales.total;
    }
    // A part paid with a prepaid card is taken off its balance with the
    // sale, in its transaction: a balance spent meanwhile refuses the sale
    // whole and nothing is taken.
    for (const ParteDivision &p : std::as_const(d.partes))
        if (p.CodFPago == u"TJE")
            d.saldos << MovimientoSaldo{p.CodCli, p.ImporteParte,
                                        QStringLiteral("Pago Div. ") + app.state<ParametrosDocumentos>().TextoDocF,
                                        p.NombreCliente};
    cobro.DivisorCuenta = d.partes.isEmpty() ? 1 : int(d.partes.size());
    cobro.ImporteBote = cobro.HayPropina ? cobro.ImportePropina : 0;
    doc.ImporteDocumento = cobro.TotalACobrar;
    doc.FormaPagoDocumento = cobro.FormaPagoActual;
    doc.BoteDocumento = cobro.ImporteBote;
    cobro.CambioVenta = doc.CambioDocumento;
    return std::nullopt;
}

// One pass of the pay key; `aviso`, when given, is shown before the payment
// screen followed by the total to pay. Nothing when the payment must open
// again.
std::optional<FinCierre> cobraMesaUnaVez(App &app, const QString &aviso)
{
    auto &cobro = app.state<EstadoCobro>();
    DocumentoACerrar d;
    try {
        if (auto fin = preparaCierre(app, d))
            return *fin;
        if (!aviso.isEmpty())
            Aviso(app, aviso + FormateaCentimos(cobro.TotalACobrar) + u' ' + app.state<ParametrosMoneda>().SimboloMoneda);

        if (const auto fin = pantallaCobro(app, d))
            return *fin;
    } catch (const std::exception &e) {
        return falloAntesDeGuardar(app, e, QStringLiteral("Error pago contado "), QStringLiteral("Error al cerrar ventas ") + TextoError(e));
    }
    return cierra(app, d, QStringLiteral("Error pago contado "));
}

FinCierre cobraMesa(App &app, QString aviso)
{
    for (;;) {
        if (const auto fin = cobraMesaUnaVez(app, aviso))
            return *fin;
        aviso = reabreCobro(app, app.state<EstadoVenta>().MesaActual);
    }
}

void AvisaMesaVaciadaSinEnviar(App &app, const QString &mesa)
{
    const QString texto = QStringLiteral("Otro terminal ya ha cobrado o vaciado la mesa %1: no se ha enviado nada a "
                                         "cocina ni se ha cobrado nada.")
                              .arg(mesa);
    EscribeLog(app, texto);
    Aviso(app, texto);
}

} // namespace

bool MesaVaciadaAlEnviar(App &app)
{
    if (!app.state<EstadoEnvioCocina>().MesaVaciada)
        return false;
    AvisaMesaVaciadaSinEnviar(app, app.state<EstadoVenta>().MesaActual);
    return true;
}

FinCierre AvisaMesaVaciadaAlCobrar(App &app, FinCierre fin, bool platosSinEnviar)
{
    if (fin == FinCierre::MesaVaciada && platosSinEnviar)
        AvisaMesaVaciadaSinEnviar(app, app.state<EstadoVenta>().MesaActual);
    return fin;
}

bool RechazaCobroParcial(App &app)
{
    const auto &venta = app.state<EstadoVenta>();
    try {
        // QR payments already received for the table's document settle the
        // whole of it: a part cannot be taken out.
        if (const EstadoImpreso impreso = leeImpreso(app, venta.MesaActual);
            tieneCodigo(impreso) && DameImportePagadoZapper(app, impreso.Norden) > 0) {
            Aviso(app, QStringLiteral("Se han realizado pagos por Zapper, no puede usar el cobro parcial"));
            return true;
        }
    } catch (const std::exception &e) {
        falloAntesDeGuardar(app, e, QStringLiteral("Error pago contado "), QStringLiteral("Error al cerrar ventas ") + TextoError(e));
        return true;
    }
    return RechazaMesaPedidos(app);
}

bool RechazaMesaPedidos(App &app)
{
    if (app.state<AjustesCaja>().PedidosMesa != app.state<EstadoVenta>().MesaActual
        || !app.state<ParametrosCocina>().ModoPedidos)
        return false;
    Aviso(app, QStringLiteral("Boton no habilitado en pedidos, seleccione preticket"));
    return true;
}

FinCierre CobraParcial(App &app)
{
    auto &venta = app.state<EstadoVenta>();
    DocumentoACerrar d;
    d.parcial = true;
    QList<LineaTicket> tabla;
    try {
        if (auto fin = preparaCierre(app, d))
            return *fin;
        tabla = venta.LineasTicket;
        QList<LineaTicket> elegidas;
        {
            FrmCobroParcial picker(app, d.mesa);
            app.dialogs().show(picker);
            if (!picker.Resultado())
                return FinCierre::Cancelada;
            elegidas = *picker.Resultado();
        }
        // A table left with the prepayment alone would keep its reservation
        // seated with nothing to pay: its last part goes by the pay key.
        if (soloQuedaPrepago(tabla, elegidas)) {
            Aviso(app, QStringLiteral("En la mesa solo quedaría el prepago de la reserva: cobre el resto con la tecla "
                                      "de cobro, que descuenta el prepago."));
            return FinCierre::Cancelada;
        }
        // The picked lines are the sale; it takes a number of its own.
        d.codigoGuardado = false;
        app.state<EstadoCobro>().TicketAsignado.clear();
        venta.SustituyeLineas(elegidas);
        venta.PonTipoDocumentoVenta(d.impreso.F12);
        CalculaTotalesVenta(app, d.impreso.IvaIncluido, d.parcial);
        // A prepayment line picked without what it pays for would store a
        // sale below zero.
        if (app.state<EstadoCobro>().TotalACobrar < 0) {
            venta.SustituyeLineas(tabla);
            Aviso(app, QStringLiteral("El cobro parcial no puede ser negativo: elija también lo que paga el prepago de la reserva."));
            return FinCierre::Cancelada;
        }
        if (const auto fin = pantallaCobro(app, d)) {
            venta.SustituyeLineas(tabla);
            return *fin;
        }
    } catch (const std::exception &e) {
        if (!tabla.isEmpty())
            venta.SustituyeLineas(tabla);
        return falloAntesDeGuardar(app, e, QStringLiteral("Error pago contado "), QStringLiteral("Error al cerrar ventas ") + TextoError(e));
    }
    const auto fin = cierra(app, d, QStringLiteral("Error pago contado "));
    // What is left of the table, whatever the outcome.
    QString mesa = d.mesa;
    IntentaPaso(app, QStringLiteral("RecargaMesa "), [&] { RecargaMesa(app, mesa); });
    if (!fin) {
        Aviso(app, QStringLiteral("La cuenta ha cambiado en otro terminal mientras se cobraba y el cobro parcial no se "
                                  "ha guardado."));
        return FinCierre::Cancelada;
    }
    return *fin;
}

namespace {

// The payment of a sale closed without the payment screen: one method for
// the whole amount, handed over exactly, no change and no tip.
void pagoUnico(App &app, const QString &codigo, const QString &descripcion)
{
    auto &cobro = app.state<EstadoCobro>();
    auto &doc = app.state<DatosDocumento>();
    cobro.FormaPagoActual = codigo;
    cobro.FormaPago1Venta = codigo;
    cobro.FormaPago2Venta = codigo;
    cobro.ImportePago1 = 0;
    cobro.ImportePago2 = 0;
    cobro.CambioVenta = 0;
    cobro.ModificadorImpresionVenta = QStringLiteral("0");
    cobro.CantidadModificadorVenta = QStringLiteral("0");
    cobro.HayPropina = false;
    cobro.ImportePropina = 0;
    cobro.DescripcionFormaPagoDocumento = descripcion;
    doc.ImporteDocumento = cobro.TotalACobrar;
    doc.FormaPagoDocumento = codigo;
    doc.FormaPago1Documento = codigo;
    doc.FormaPago2Documento = codigo;
    doc.EntregadoDocumento = cobro.TotalACobrar;
    doc.CambioDocumento = 0;
    cobro.ImporteEntregado = cobro.TotalACobrar;
    cobro.ImporteDevolucion = 0;
}

// pagoUnico under the name the payment methods list gives `codigo` (its
// last entry of that code), `sinListar` when it lists none.
void pagoUnicoListado(App &app, const QString &codigo, const QString &sinListar)
{
    QString descripcion = sinListar;
    for (const FormaPagoLista &f : app.state<CatalogoCobros>().ListaFormasPago)
        if (f.Codigo == codigo)
            descripcion = f.Descripcion;
    pagoUnico(app, codigo, descripcion);
}

// A QR payment already received for the table's document, or a customer
// who pays the equivalence surcharge: only the payment screen settles them.
bool soloPorPantallaCobro(App &app, const EstadoImpreso &impreso)
{
    if (tieneCodigo(impreso) && DameImportePagadoZapper(app, impreso.Norden) > 0)
        return true;
    const QString cliente = app.state<EstadoVenta>().ClienteActual;
    return !cliente.isEmpty() && cliente != u"0" && BuscaClienteCobro(app, cliente).RecargoEquivalencia;
}

// A sale closed without the payment screen keeps the discount it carried
// (the one the options key gave the table, or its customer's): the
// preparation cleared it for the payment screen, which asks for its own.
void conservaDescuentoVenta(App &app, double porcentajeDescuento)
{
    app.state<EstadoVenta>().PonDescuentoActual(porcentajeDescuento);
}

// More than one event ticket, where the till prints them: the payment
// screen issues one document per ticket.
bool variasEntradas(App &app)
{
    if (!app.state<AjustesImpresion>().ImprimeEntradas)
        return false;
    return CuentaEntradas(app.state<EstadoVenta>().LineasTicket) > 1;
}

} // namespace

FinCierre CobraContado(App &app)
{
    auto &venta = app.state<EstadoVenta>();
    DocumentoACerrar d;
    try {
        if (RechazaMesaPedidos(app))
            return FinCierre::Cancelada;
        limitaPrepago(app, venta.MesaActual);
        // Read under the table's lock when the sale can be stored at once.
        d.abierta = leeMesaYTotal(app, venta.MesaActual, AbreTransaccion{});
        const double porcentajeDescuento = venta.DescuentoActual;  // a rate, not money
        if (auto fin = preparaCierre(app, d))
            return *fin;
        conservaDescuentoVenta(app, porcentajeDescuento);
        // A certified invoice needs its customer, asked on the payment
        // screen; so do the sales only that screen settles.
        const bool facturaSinCliente = app.state<EstadoFacturacionCertificada>().FacturacionCertificada
                                       && d.impreso.F12 == u"F"
                                       && (venta.ClienteActual.isEmpty() || venta.ClienteActual == u"0");
        if (facturaSinCliente || soloPorPantallaCobro(app, d.impreso) || albaranPorPantalla(app, d.impreso)
            || variasEntradas(app)) {
            d.abierta.reset();
            return CobraMesa(app);
        }
        if (!d.impreso.Impreso && d.codigoGuardado)
            d.codigoGuardado = false;
        // The offers in force take the lines before the amounts are made.
        if (AplicaOfertasVenta(app) || app.state<EstadoVenta>().DescuentoActual != 0)
            CalculaTotalesVenta(app, d.impreso.IvaIncluido);
        MuestraTotalOfertasCliente(app);

        // The document names the cash method as the payment methods list
        // does, as the payment screen's cash does.
        pagoUnicoListado(app, QStringLiteral("CON"), QStringLiteral("Contado"));
        app.state<AjustesImpresion>().ImprimeTicket = app.state<AjustesImpresion>().ImprimeContado;
        d.sinPantalla = true;
    } catch (const std::exception &e) {
        d.abierta.reset();
        return falloAntesDeGuardar(app, e, QStringLiteral("Error pago contado "), QStringLiteral("Error pago contado.") + TextoError(e));
    }
    if (const auto fin = cierra(app, d, QStringLiteral("Error pago contado ")))
        return *fin;
    // The amount no longer matches the table: the payment screen takes over
    // with the new total.
    return cobraMesa(app, reabreCobro(app, d.mesa));
}

AlbaranConFecha CobraConFecha(App &app, qint64 npre, const QDateTime &momento)
{
    AlbaranConFecha r;
    // A budget already served is refused; any other failure also stops the
    // automatic test run.
    const auto paso = IntentaPaso(app, QStringLiteral("Error pago albaranes "), [&] {
        ParaPruebaSiFalla(app, [&] {
            try {
                const DocumentoServido servido =
                    SirvePresupuesto(app, npre, ClaseDocumento::Albaran, momento, QStringLiteral("CRE"));
                r.codigo = servido.grabado.codigo;
                r.total = servido.grabado.filas ? servido.grabado.filas->cabecera.Importe : 0;
            } catch (const DocumentoYaServido &e) {
                r.rechazo = e.mensaje();
            }
        });
    });
    if (!paso) {
        r.codigo.clear();
        r.error = paso.error();
        return r;
    }
    if (r.codigo.isEmpty())
        return r;
    app.state<EstadoCierreVenta>().CodigoDocumento = r.codigo;
    // As many copies as any other close prints of a delivery note there.
    const QString impresora = app.state<AjustesImpresoras>().ImpresoraAlbaranes;
    for (int i = CopiasDocumentoCobro(app, QStringLiteral("A"), impresora); i > 0; --i)
        if (!ImprimeAlbaranServido(app, r.codigo, impresora))
            break;
    return r;
}

bool TarjetaSoloPorPantallaCobro(App &app)
{
    return soloPorPantallaCobro(app, leeImpreso(app, app.state<EstadoVenta>().MesaActual));
}

FinCierre CobraTarjeta(App &app)
{
    auto &venta = app.state<EstadoVenta>();
    DocumentoACerrar d;
    try {
        if (TarjetaSoloPorPantallaCobro(app))
            return CobraMesa(app);
        if (RechazaMesaPedidos(app))
            return FinCierre::Cancelada;
        const double porcentajeDescuento = venta.DescuentoActual;  // a rate, not money
        if (auto fin = preparaCierre(app, d))
            return *fin;
        if (d.codigoGuardado && d.impreso.Norden.startsWith(u'A') && app.state<ParametrosDocumentos>().AlbaranPagoContado)
            return CobraMesa(app);
        if (variasEntradas(app))
            return CobraMesa(app);
        conservaDescuentoVenta(app, porcentajeDescuento);
        if (!d.impreso.Impreso && d.codigoGuardado)
            d.codigoGuardado = false;
        if (AplicaOfertasVenta(app) || venta.DescuentoActual != 0)
            CalculaTotalesVenta(app, d.impreso.IvaIncluido);
        MuestraTotalOfertasCliente(app);

        pagoUnicoListado(app, QStringLiteral("TAR"), QStringLiteral("Tarjeta"));
        // A card the terminal charges prints as the one-touch cash key does
        // (ImprimeContado); a card recorded by hand, as the till prints.
        auto &impresion = app.state<AjustesImpresion>();
        const auto &cobro = app.state<EstadoCobro>();
        impresion.ImprimeTicket = EsPagoTarjetaIntegrada(app, cobro.FormaPagoActual, cobro.FormaPago1Venta, cobro.FormaPago2Venta)
                                      ? impresion.ImprimeContado
                                      : impresion.ImprimeTicketFijo;
        d.sinPantalla = true;
    } catch (const std::exception &e) {
        // The day log names the card key first, whatever the failure.
        EscribeLog(app, QStringLiteral("Error pago tarjetas ") + TextoErrorRegistro(e));
        return falloAntesDeGuardar(app, e, QStringLiteral("Error pago contado "), QStringLiteral("Error pago tarjeta.") + TextoError(e));
    }
    if (const auto fin = cierra(app, d, QStringLiteral("Error pago tarjetas ")))
        return *fin;
    return cobraMesa(app, reabreCobro(app, d.mesa));
}

FinCierre CobraPedidoOnline(App &app, const QString &forma)
{
    // What the order holds new for the kitchen goes there first, as before
    // the pay keys: the lines marked sent are not sent again. An order
    // another till settled meanwhile sends and closes nothing.
    EnvioAutococinaVenta(app);
    if (MesaVaciadaAlEnviar(app))
        return FinCierre::MesaVaciada;
    DocumentoACerrar d;
    d.conservaOrdenesCocina = true;
    const QString codigo = forma.trimmed().isEmpty() ? QStringLiteral("CON") : forma.trimmed();
    try {
        if (auto fin = preparaCierre(app, d))
            return *fin;
        // A delivery note assigned before, paid on the spot, goes through
        // the payment screen.
        if (d.codigoGuardado && d.impreso.Norden.startsWith(u'A') && app.state<ParametrosDocumentos>().AlbaranPagoContado)
            return CobraMesa(app);
        if (!d.impreso.Impreso && d.codigoGuardado)
            d.codigoGuardado = false;
        // Only a table without its number marked "A", or "TA0" with a method
        // that prints, takes the method's document type; any other keeps its
        // own type and the number it holds. A method that does not print
        // closes the sale as a delivery note.
        const bool tipoDeLaForma =
            d.impreso.Norden == u"A" || (d.impreso.Norden == u"TA0" && !FormaPagoNoImprime(app, codigo));
        if (tipoDeLaForma) {
            QString tipo = DameTipoImpresionFormaPago(app, codigo);
            if (tipo == u"N")
                tipo = QStringLiteral("A");
            if (tipo == u"T" || tipo == u"F" || tipo == u"A") {
                app.state<EstadoCobro>().TipoDocumentoElegido = tipo;
                app.state<EstadoVenta>().PonTipoDocumentoVenta(tipo);
            }
        }
        QString descripcion = DameDescripcionFormaPago(app, codigo);
        if (codigo == u"CON" && descripcion == codigo)
            descripcion = QStringLiteral("Contado");
        // An order keeps the prices it was taken at: the till's offers do
        // not apply to it.
        if (app.state<EstadoVenta>().DescuentoActual != 0)
            CalculaTotalesVenta(app, d.impreso.IvaIncluido);
        pagoUnico(app, codigo, descripcion);
        // Closed with no payment screen, as by the card key: the last sale
        // is told without change and the drawer does not follow the method.
        d.sinPantalla = true;
        d.pagadoFuera = true;
    } catch (const std::exception &e) {
        // Logged as the quick cash key logs; a lost link is restored.
        return falloAntesDeGuardar(app, e, QStringLiteral("Error pago contado "), QStringLiteral("Error pago contado.") + TextoError(e));
    }
    if (const auto fin = cierra(app, d, QStringLiteral("Error pago contado ")))
        return *fin;
    return cobraMesa(app, reabreCobro(app, d.mesa));
}

} // namespace tpv
