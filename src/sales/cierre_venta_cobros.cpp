#include "sales/cierre_venta_interno.h"
#include "core/conexiones.h"
#include "core/prueba_automatica.h"
#include "sales/cobro_prepago_ventas.h"
#include "orders/aparcados.h"
#include "state/parametros_filas_creadas.h"

#include "closing/recibo_mov_caja.h"
#include "printing/comprobante_caja.h"

namespace tpv {

// Shared end of a failed closing: the automatic test run stops, the user is
// told, the day log keeps it.
FinCierre fallo(App &app, const QString &lugar, const QString &texto)
{
    ParaPruebaAutomatica(app);
    app.state<AjustesImpresion>().ImprimeTicket = app.state<AjustesImpresion>().ImprimeTicketFijo;
    Aviso(app, texto);
    EscribeLog(app, lugar + texto);
    return FinCierre::Fallida;
}

// Under certified invoicing the stored ticket or invoice enters the chain of
// its series and goes to the signing program after the earlier documents
// still pending; it prints once signed. A signature that is late leaves the
// document pending for the next signing; the sale stays stored whatever
// happens here.
void firmaVentaCierre(App &app)
{
    if (!app.state<EstadoFacturacionCertificada>().FacturacionCertificada)
        return;
    const auto &cierre = app.state<EstadoCierreVenta>();
    if (cierre.CodigosCertificados.isEmpty())
        return;
    auto &cadena = app.state<EstadoCadenaTicketBai>();
    const auto anterior = cadena.ImprimeDocumentoCertificado;
    const QString codigo = cierre.CodigoDocumento;
    bool salida = false;
    if (!anterior)
        cadena.ImprimeDocumentoCertificado = [codigo, &salida](App &a, const QString &documento, bool firmado) {
            if (documento != codigo) {
                // An earlier document signed now prints with its identifier.
                if (firmado)
                    ImprimeDocumentoFirmado(a, documento);
                return;
            }
            salida = true;
            SalidaTrasFirma(a, firmado);
        };
    const auto r = IntentaPaso(app, QStringLiteral("Error al firmar la venta "),
                               [&] { FirmaDocumentosCertificados(app, cierre.CodigosCertificados); });
    cadena.ImprimeDocumentoCertificado = anterior;
    // The drawer still opens when the document could not go to the signing.
    if (!anterior && !salida)
        SalidaTrasFirma(app, false);
    if (!r)
        Aviso(app, QStringLiteral("La venta está guardada y queda pendiente de firma: ") + r.error());
}

namespace {

// Whether the card part of the sale goes to the card terminal. A delivery
// note reaches it only when such notes are paid on the spot, by card alone
// and leaving the customer no new voucher; otherwise the note is stored as
// cash or credit and nothing is charged. A partial payment's delivery note
// is not paid at the table: it never reaches the terminal.
bool tarjetaEnTerminal(App &app, const DocumentoACerrar &d)
{
    const auto &cobro = app.state<EstadoCobro>();
    if (!EsPagoTarjetaIntegrada(app, cobro.FormaPagoActual, cobro.FormaPago1Venta, cobro.FormaPago2Venta))
        return false;
    const QString tipo = d.codigoGuardado ? d.impreso.Norden.left(1) : app.state<EstadoVenta>().TipoDocumentoVenta;
    if (tipo != u"A")
        return true;
    if (d.parcial)
        return false;
    return app.state<ParametrosDocumentos>().AlbaranPagoContado && cobro.FormaPagoActual == u"TAR" && !dejaValeNuevo(d);
}

// What the card terminal charges for the sale: the card part with its tip
// and any difference handed back in cash. A partial payment reads the same
// figure: the card pays what the payment screen left to collect, and the
// tip travels with the first part of a two-method payment, as the cash
// machine takes it, so neither is charged twice nor left out.
QString importeTarjetaCierre(App &app)
{
    const auto &cobro = app.state<EstadoCobro>();
    Centimos importe = cobro.TotalACobrar + cobro.ImporteBote + cobro.DevolucionEfectivo;
    if (cobro.FormaPagoActual == u"XXX")
        importe = cobro.FormaPago1Venta == u"TAR" ? cobro.ImportePago1 + cobro.ImporteBote
                                                  : cobro.ImportePago2;
    return FormateaCentimos(importe);
}

} // namespace

// The failure left the main connection without its server. A desktop file
// that still opens and is still in its folder failed on its own: reopening
// it would fail the same way, so that is an ordinary failure of the payment.
bool conexionPerdidaCierre(App &app, const std::exception &e)
{
    if (!BasePrincipal(app).isOpen())
        return true;
    const auto *error = dynamic_cast<const db::DbError *>(&e);
    return error && error->kind() == db::ErrorKind::ConnectionLost && !ExisteFicheroBaseDatos(app);
}

// A closing that failed before anything was stored because the link was
// lost: told as any failure, then the till reconnects, so that the
// operator's next press finds a working connection.
FinCierre falloAntesDeGuardar(App &app, const std::exception &e, const QString &lugar, const QString &texto)
{
    const FinCierre fin = fallo(app, lugar, texto);
    if (conexionPerdidaCierre(app, e)) {
        try {
            ReconectaBaseDatos(app);
        } catch (const std::exception &otro) {
            EscribeLog(app, QStringLiteral("Reconexion tras el cobro fallido ") + TextoErrorRegistro(otro));
        }
    }
    return fin;
}

// Whether the document is stored in the open period; a read cut by the link
// reconnects and reads again. Nothing when it could not be known.
std::optional<bool> ventaGuardada(App &app, const QString &codigo)
{
    if (codigo.isEmpty())
        return false;
    for (int intento = 1;; ++intento) {
        try {
            return !SesionPrincipal(app)
                        .query(TPV_SQL("SELECT Documento FROM VentasSinZeta WHERE Documento = ?"), {codigo})
                        .isEmpty();
        } catch (const std::exception &e) {
            EscribeLog(app, QStringLiteral("No se puede comprobar la venta ") + codigo + u' ' + TextoErrorRegistro(e));
            if (!conexionPerdidaCierre(app, e) || intento >= kIntentosVenta)
                return std::nullopt;
            ReconectaBaseDatos(app);
        }
    }
}

// After the commit: the stored delivery note's charge goes to the guest's
// room in the hotel database, under the series letter, the type letter and
// the number; the note prints with the room. A charge that cannot be posted
// leaves the note stored, and the operator is told to post it by hand.
void cargaHabitacion(App &app, const DocumentoACerrar &d)
{
    const QString codigo = d.codigo;
    const QString referencia = d.serie + codigo.left(1) + QString::number(codigo.mid(1 + d.serie.size()).toLongLong());
    auto &impreso = app.state<DocumentoImpreso>();
    impreso.HabitacionHotel = d.hotel.HabitacionHotel;
    impreso.ClienteHotel = d.hotel.ClienteHotel;
    impreso.ApellidosClienteHotel = d.hotel.ApellidosClienteHotel;
    impreso.DniClienteHotel = d.hotel.DniClienteHotel;
    const auto r = IntentaPaso(app, QStringLiteral("Error al cargar a la habitacion "),
                               [&] { GrabaCargoHabitacion(app, d.hotel, referencia); });
    if (!r)
        Aviso(app, QStringLiteral("La venta está guardada como ") + codigo + QStringLiteral(", pero no se ha podido cargar a la habitación ")
                       + d.hotel.HabitacionHotel + QStringLiteral(": ") + r.error());
}

// The output of a split bill: each part's stored document printed on the
// printer of its type with its own payment, in part order; the printer
// rests PausaImpresion after every fourth document.
void salidaPartes(App &app, const DocumentoACerrar &d)
{
    auto &cobro = app.state<EstadoCobro>();
    auto &datos = app.state<DatosDocumento>();
    auto &cierre = app.state<EstadoCierreVenta>();
    auto &impreso = app.state<DocumentoImpreso>();
    impreso.DivisorCuenta = int(d.partes.size());
    int seguidos = 0;
    for (qsizetype i = 0; i < d.partes.size() && i < d.codigosPartes.size(); ++i) {
        const ParteDivision &p = d.partes.at(i);
        cierre.CodigoDocumento = d.codigosPartes.at(i);
        cierre.NumeroDocumentoMesa = QString::number(cierre.CodigoDocumento.mid(2).toLongLong());
        impreso.NumeroDocumentoImpreso = cierre.NumeroDocumentoMesa;
        impreso.DesdeRegistro = false;
        cobro.FormaPagoActual = p.CodFPago;
        cobro.DescripcionFormaPagoDocumento = p.DescripcionFPago;
        cobro.HayPropina = false;
        datos.EntregadoDocumento = p.ImporteParte;
        datos.CambioDocumento = 0;
        SalidaTrasCobro(app);
        if (++seguidos > 3 && i + 1 < d.partes.size()) {
            // The rest comes between the prints, wherever they run.
            EncolaImpresion(app, [pausa = app.state<AjustesImpresion>().PausaImpresion] { Espera(pausa); });
            seguidos = 0;
        }
    }
    impreso.DivisorCuenta = 1;
}

void partesPendientesTrasGuardar(App &app, const DocumentoACerrar &d)
{
    if (!d.parteCancelada.contains(true))
        return;
    if (app.state<ParametrosFilasCreadas>().ParkingCajonKo) {
        try {
            if (AparcaDocumentosCancelados(app, d.mesa))
                return;
        } catch (const std::exception &e) {
            const QString texto = TextoFalloAparcado(e, QStringLiteral("Error al Aparcar . "));
            EscribeLog(app, QStringLiteral("AparcaDocumentosCancelados ") + texto);
            Aviso(app, texto);
        }
    }
    Centimos pendiente = 0;
    for (qsizetype i = 0; i < d.partesCuenta.size(); ++i)
        if (d.parteCancelada.value(i))
            pendiente += d.partesCuenta.at(i).ImporteParte;
    Aviso(app, QStringLiteral("El cajón no ha cobrado ") + QString::number(d.parteCancelada.count(true))
                   + QStringLiteral(" parte(s) de la cuenta: ") + FormateaCentimos(pendiente) + u' '
                   + app.state<ParametrosMoneda>().SimboloMoneda + QStringLiteral(" quedan pendientes en la mesa."));
}

// A customer whose tax number cannot go into a certified record: the
// document is refused before anything is charged or stored.
std::optional<FinCierre> rechazoNifCierre(App &app, const DocumentoACerrar &d, const QString &lugarError)
{
    const QString tipo = d.codigoGuardado ? d.impreso.Norden.left(1) : app.state<EstadoVenta>().TipoDocumentoVenta;
    const auto rechazo = [&](const QString &cliente) -> std::optional<FinCierre> {
        const auto nif = AtrapaPaso([&] { return NifClienteCertificable(app, tipo, cliente); });
        if (!nif)
            return fallo(app, lugarError, QStringLiteral("Error al cerrar ventas ") + nif.error());
        if (!nif.valor())
            return fallo(app, lugarError, TextoNifNoValido());
        return std::nullopt;
    };
    if (d.partes.isEmpty()) {
        if (auto fin = rechazo(app.state<EstadoVenta>().ClienteActual))
            return fin;
    }
    for (const ParteDivision &p : d.partes)
        if (auto fin = rechazo(p.CodCli))
            return fin;
    return std::nullopt;
}

// Refunds the charges the parts of a split bill took; the sale was not
// stored.
void devuelveCargosPartes(App &app, DocumentoACerrar &d)
{
    for (const auto &[parte, cargo] : std::exchange(d.cargosPartes, {}))
        DevuelveCargoTarjeta(app, cargo);
}

namespace {

// Each part of a split bill paid through the card terminal is charged its
// own amount, as a whole bill is, before the transaction: when one is not
// approved, those already approved are refunded and nothing is stored.
bool cobraTarjetaPartes(App &app, DocumentoACerrar &d)
{
    d.cargosPartes.clear();
    // A delivery note not paid on the spot takes its card parts as cash:
    // nothing is charged.
    const QString tipo = d.codigoGuardado ? d.impreso.Norden.left(1) : app.state<EstadoVenta>().TipoDocumentoVenta;
    if (tipo == u"A" && !app.state<ParametrosDocumentos>().AlbaranPagoContado)
        return true;
    for (qsizetype i = 0; i < d.partes.size(); ++i) {
        const ParteDivision &p = d.partes.at(i);
        if (p.ImporteParte <= p.Prepago || !EsPagoTarjetaIntegrada(app, p.CodFPago, QStringLiteral("CON"), QStringLiteral("CON")))
            continue;
        const auto cargo = AutorizaCargoTarjeta(
            app, FormateaCentimos(p.ImporteParte - p.Prepago),
            ReferenciaVentaTarjeta(app, app.state<EstadoVenta>().TipoDocumentoVenta + d.serie)).cargo;
        if (!cargo) {
            devuelveCargosPartes(app, d);
            return false;
        }
        d.cargosPartes.append({i, *cargo});
    }
    return true;
}

// The parts of a split bill the cash machine did not collect are set
// aside: `d.partes` keeps the parts collected, each with its entry in the
// cash-machine list; the tip is what the collected parts' equal shares of
// it come to.
void apartaPartesNoCobradas(App &app, DocumentoACerrar &d, const QList<bool> &canceladas)
{
    d.partesCuenta = d.partes;
    d.tecleadasCuenta = d.tecleadasPartes;
    d.parteCancelada = canceladas;
    d.partes.clear();
    d.tecleadasPartes.clear();
    d.entradasCajon.clear();
    auto &cobro = app.state<EstadoCobro>();
    const QList<Centimos> botes = RepartoProporcional(cobro.ImporteBote, QList<Centimos>(canceladas.size(), 1));
    Centimos bote = 0;
    for (qsizetype i = 0; i < canceladas.size(); ++i) {
        if (canceladas.at(i))
            continue;
        d.partes << d.partesCuenta.at(i);
        if (i < d.tecleadasCuenta.size())
            d.tecleadasPartes << d.tecleadasCuenta.at(i);
        d.entradasCajon << int(i) + 1;
        bote += botes.value(i);
    }
    cobro.ImporteBote = bote;
    cobro.DivisorCuenta = int(d.partes.size());
    EscribeLog(app, QStringLiteral("Partes no cobradas por el cajon: ") + QString::number(canceladas.count(true))
                        + QStringLiteral(" de ") + QString::number(canceladas.size()));
}

} // namespace

// The card and the cash machine collect before the sale is stored: an
// operation of this sale whose outcome is not known is settled first; a
// refused, failed or cancelled charge leaves nothing collected. False when
// the payment did not go through.
bool cobraAntesDeGuardar(App &app, DocumentoACerrar &d, int documentos)
{
    // A card or cash-machine operation of this sale whose outcome is not
    // known is settled with the operator before any new payment.
    {
        const bool conTarjeta = d.partes.isEmpty() && tarjetaEnTerminal(app, d);
        if (!ResuelvePendientesVenta(app, d.mesa, conTarjeta ? importeTarjetaCierre(app) : QString(), d.pendientes))
            return false;
    }
    // The machine collects the cash before the transaction opens.
    IniciaPagosCajon(app);
    if (d.partes.isEmpty()) {
        AñadePagoCajon(app, app.state<DatosDocumento>(), app.state<EstadoVenta>().LineasTicket);
    } else {
        // One collection per part, each for its own amount and method.
        for (const ParteDivision &p : d.partes) {
            DatosDocumento parte = app.state<DatosDocumento>();
            // What the prepayment pays of the part is not collected.
            parte.ImporteDocumento = p.ImporteParte - p.Prepago;
            parte.BaseDocumento = parte.ImporteDocumento;
            parte.FormaPagoDocumento = parte.ImporteDocumento > 0 ? p.CodFPago : kFormaPagoPrepago;
            parte.FormaPago1Documento = QStringLiteral("CON");
            parte.FormaPago2Documento = QStringLiteral("CON");
            parte.BoteDocumento = 0;
            AñadePagoCajon(app, parte, app.state<EstadoVenta>().LineasTicket);
        }
    }
    // A delivery note of a partial payment is not paid at the table: the
    // cash machine does not take its money.
    const bool albaranParcial =
        d.parcial && (d.codigoGuardado ? d.impreso.Norden.left(1) : app.state<EstadoVenta>().TipoDocumentoVenta) == u"A";
    // A split bill whose payers each pay their own part: a part the machine
    // did not collect is left pending and the others are stored. A bill
    // that shares a reservation's prepayment, vouchers or lines the payment
    // added among its parts goes whole or not at all.
    const bool partesSueltas = !d.partes.isEmpty() && d.prepago <= 0 && d.vales.isEmpty() && d.bonos.isEmpty()
                               && d.anadidas.isEmpty()
                               && std::none_of(d.partes.cbegin(), d.partes.cend(),
                                               [](const ParteDivision &p) { return p.Prepago > 0; });
    QList<bool> canceladas;
    for (int i = 1; i <= documentos && !albaranParcial; ++i) {
        const bool cobrado = CobraDocumentoCajon(app, i);
        if (partesSueltas) {
            canceladas << !cobrado;
            if (i < documentos || !std::all_of(canceladas.cbegin(), canceladas.cend(), [](bool c) { return c; }))
                continue;
        }
        if (!cobrado) {
            DevuelvePagosCajon(app);
            // A sale of the pay key not collected, whole or split, waits in
            // the parking: no part of it was stored and what the machine took
            // went back. One key's touch or a partial payment stays open.
            if (!d.parcial && !d.sinPantalla
                && app.state<ParametrosFilasCreadas>().ParkingCajonKo) {
                try {
                    d.aparcadaCancelada = AparcaDocumentosCancelados(app, d.mesa);
                } catch (const std::exception &e) {
                    // Nothing parked: the table keeps its lines.
                    const QString texto = TextoFalloAparcado(e, QStringLiteral("Error al Aparcar . "));
                    EscribeLog(app, QStringLiteral("AparcaDocumentosCancelados ") + texto);
                    Aviso(app, texto);
                }
            }
            return false;
        }
    }
    if (canceladas.contains(true))
        apartaPartesNoCobradas(app, d, canceladas);
    const PagoCajon &pago = app.state<EstadoPagosCajon>().PagosCajon.at(1);
    if (d.partes.isEmpty() && !pago.Documento.OperacionCajon.isEmpty()) {
        auto &doc = app.state<DatosDocumento>();
        doc.OperacionCajon = pago.Documento.OperacionCajon;
        doc.EntregadoDocumento = pago.Documento.EntregadoDocumento;
        doc.CambioDocumento = pago.Documento.CambioDocumento;
    }
    // The card is charged before the transaction too: a refused, failed or
    // cancelled charge never counts as paid and leaves the table open.
    if (d.partes.isEmpty()) {
        const auto &cobro = app.state<EstadoCobro>();
        // The amount and the reference (it names the till): made only when a card is charged.
        const bool conTarjeta = tarjetaEnTerminal(app, d);
        const auto referencia = [&] {
            return ReferenciaVentaTarjeta(app, d.codigoGuardado ? d.impreso.Norden
                                                                : app.state<EstadoVenta>().TipoDocumentoVenta + d.serie);
        };
        const QString sinTarjeta = QStringLiteral("CON");
        if (!CobraTarjetaVenta(app, conTarjeta ? cobro.FormaPagoActual : sinTarjeta,
                               conTarjeta ? cobro.FormaPago1Venta : sinTarjeta,
                               conTarjeta ? cobro.FormaPago2Venta : sinTarjeta,
                               conTarjeta ? importeTarjetaCierre(app) : QString(), conTarjeta ? referencia() : QString())) {
            EscribeLog(app, QStringLiteral("Cobro con tarjeta no realizado: la venta no se guarda"));
            DevuelvePagosCajon(app);
            return false;
        }
    } else if (!cobraTarjetaPartes(app, d)) {
        EscribeLog(app, QStringLiteral("Cobro con tarjeta no realizado: la venta no se guarda"));
        DevuelvePagosCajon(app);
        return false;
    }
    // Cash handed back for a card charged above the amount leaves the
    // machine only after the card paid; when the machine cannot pay it out
    // the charge goes back and the sale stays open.
    {
        auto &cobro = app.state<EstadoCobro>();
        if (cobro.DevolucionCajonTrasTarjeta) {
            cobro.DevolucionCajonTrasTarjeta = false;
            if (cobro.DevolucionEfectivo > 0 && !DevuelveCambioCajon(app, cobro.DevolucionEfectivo)) {
                DevuelveTarjetaVenta(app);
                DevuelvePagosCajon(app);
                return false;
            }
        }
    }
    return true;
}

// Cash handed back for a payment above the amount leaves the machine only
// now that the sale is stored; a payout that fails is told to the operator,
// who hands it back by hand.
void devuelveCambioTrasGuardar(App &app)
{
    auto &cobro = app.state<EstadoCobro>();
    if (cobro.DevolucionCajonTrasGuardar) {
        cobro.DevolucionCajonTrasGuardar = false;
        if (cobro.DevolucionEfectivo > 0 && !DevuelveCambioCajon(app, cobro.DevolucionEfectivo)) {
            EscribeLog(app, QStringLiteral("Devolución del cajón no hecha tras guardar la venta: ")
                                + FormateaCentimos(cobro.DevolucionEfectivo));
            Aviso(app, QStringLiteral("La venta está guardada. Entregue a mano ")
                           + FormateaCentimos(cobro.DevolucionEfectivo) + QStringLiteral(" de cambio."));
        }
    }
}

// Cash given back for a non-cash payment's difference was booked with the
// sale; its voucher goes to the e-mail outbox.
void enviaComprobanteDevolucion(App &app, const DocumentoACerrar &d)
{
    const auto &cobro = app.state<EstadoCobro>();
    if (cobro.DevolucionEfectivo <= 0 || !d.partes.isEmpty())
        return;
    IntentaPaso(app, QStringLiteral("Comprobante devolucion "), [&] {
        EnviaComprobanteCajaEmail(app, [&] {
            PreparaEmailMovimiento(app, {FormateaDosDecimales(cobro.DevolucionEfectivo), QStringLiteral("SALIDA"),
                                         QStringLiteral("DEVOLUCION"),
                                         QStringLiteral("Devolucion F.Cobro ") + cobro.DescripcionFormaPagoDocumento + u'#'
                                             + d.codigo,
                                         app.state<AjustesCaja>().CajaDefecto});
        });
    });
}

// The electronic receipts of the stored sale: the card terminal's, or the
// one the receipt identifier taken on the payment screen asks for.
void enviaRecibosElectronicos(App &app, const DocumentoACerrar &d, QString importeTarjeta)
{
    // A sale the card terminal charged sends its electronic receipt.
    if (!importeTarjeta.isEmpty()) {
        const QString documento = app.state<EstadoCierreVenta>().CodigoDocumento;
        QString sinCambio = QStringLiteral("0");
        IntentaPaso(app, QStringLiteral("Recibo electronico "), [&] {
            EnviarReceverSiProcede(app, documento.left(1), documento.mid(1, 1), documento.mid(2), importeTarjeta, sinCambio);
        });
    }
    // The receipt identifier taken on the payment screen sends the stored
    // documents that neither the card terminal nor the cash machine sent
    // already; it serves this sale only.
    {
        auto &recever = app.state<EstadoRecever>().ClienteRecever;
        if (!vacio(recever.trimmed()) && importeTarjeta.isEmpty()) {
            const QStringList codigos = d.codigosPartes.isEmpty() ? QStringList{d.codigo} : d.codigosPartes;
            const auto &pagos = app.state<EstadoPagosCajon>().PagosCajon;
            for (qsizetype i = 0; i < codigos.size(); ++i) {
                if (i + 1 < pagos.size() && !pagos.at(i + 1).Documento.OperacionCajon.isEmpty())
                    continue;
                const QString documento = codigos.at(i);
                QString pagado = FormateaCentimos(app.state<DatosDocumento>().EntregadoDocumento);
                QString cambio = FormateaCentimos(app.state<DatosDocumento>().CambioDocumento);
                IntentaPaso(app, QStringLiteral("Recibo electronico "), [&] {
                    EnviarReceverSiProcede(app, documento.left(1), documento.mid(1, 1), documento.mid(2), pagado, cambio);
                });
            }
        }
        recever.clear();
    }
}

// The common tail of both keys: the cash machine, the card terminal, the
// transaction, the output. Nothing when the table's lines changed under the
// payment: the sale is rolled back, the payments returned, and the payment
// opens again.
// The seated reservation's prepayment pays its part of a whole sale: a
// single method becomes two, the prepayment first and the method chosen for
// the rest (the payment screen has made them so already). A sale paid with
// two other methods (the QR payments received and another) has no place
// for it: the store pays it back (DevuelvePrepagoNoAplicado). A split bill
// has it pay each part the share the payment screen added to it (what the
// payers hand over is the rest); parts made without one (entrance tickets)
// take it in their order, each no more than its amount. A partial payment
// leaves it to the table's last payment.
void pagaConPrepago(App &app, DocumentoACerrar &d)
{
    auto &cobro = app.state<EstadoCobro>();
    d.prepago = 0;
    const bool conPrepago = cobro.FormaPagoActual == u"XXX" && cobro.FormaPago1Venta == kFormaPagoPrepago;
    if (d.parcial || !d.partes.isEmpty()) {
        if (conPrepago)
            throw CierreRechazado(QStringLiteral("El prepago de la reserva no se aplica a un cobro dividido"));
        const bool repartido = std::any_of(d.partes.cbegin(), d.partes.cend(), [](const ParteDivision &p) { return p.Prepago > 0; });
        if (d.parcial || app.state<EstadoPantallaVentas>().ReservaActiva.trimmed().isEmpty()) {
            if (repartido)
                throw CierreRechazado(QStringLiteral("La mesa ya no tiene el prepago de la reserva"));
            return;
        }
        const Centimos disponible = PrepagoDisponibleMesa(app, d.mesa);
        Centimos queda = disponible;
        for (ParteDivision &p : d.partes) {
            if (!repartido) {
                // A part charged to a balance or on credit keeps its one method.
                p.Prepago = p.CodFPago == u"TJE" || p.CodFPago == u"CRE" ? 0 : std::clamp<Centimos>(queda, 0, p.ImporteParte);
                queda -= p.Prepago;
            }
            if (p.Prepago < 0 || p.Prepago > p.ImporteParte)
                throw CierreRechazado(QStringLiteral("Hay una parte de la cuenta sin importe"));
            d.prepago += p.Prepago;
        }
        // Another till used it meanwhile: the parts were made for it.
        if (repartido && d.prepago > disponible)
            throw CierreRechazado(QStringLiteral("El prepago de la reserva ya se ha aplicado"));
        return;
    }
    if (conPrepago) {
        d.prepago = cobro.ImportePago1;
        return;
    }
    // Only a table opened with a reservation is looked at (no statement
    // otherwise).
    if (cobro.FormaPagoActual == u"XXX" || cobro.TotalACobrar <= 0
        || app.state<EstadoPantallaVentas>().ReservaActiva.trimmed().isEmpty())
        return;
    const Centimos disponible = PrepagoDisponibleMesa(app, d.mesa);
    if (disponible <= 0)
        return;
    auto &doc = app.state<DatosDocumento>();
    const QString forma = cobro.FormaPagoActual.isEmpty() ? QStringLiteral("CON") : cobro.FormaPagoActual;
    d.prepago = std::min(disponible, cobro.TotalACobrar);
    cobro.FormaPagoActual = QStringLiteral("XXX");
    cobro.FormaPago1Venta = kFormaPagoPrepago;
    cobro.ImportePago1 = d.prepago;
    cobro.FormaPago2Venta = forma;
    cobro.ImportePago2 = cobro.TotalACobrar - d.prepago;
    cobro.ImporteEntregado = cobro.ImportePago2;
    doc.FormaPagoDocumento = cobro.FormaPagoActual;
    doc.FormaPago1Documento = cobro.FormaPago1Venta;
    doc.FormaPago2Documento = forma;
    doc.EntregadoDocumento = cobro.ImportePago2;
}

// The prepayment's surplus, recorded as paid back with the sale by the
// methods that took it, is handed over part by part: cash through the cash
// machine when the till has one, a card through the terminal (noted as
// planned first, so one left undone is told at the closing).
void devuelveSobrantePrepago(App &app, const DocumentoACerrar &d)
{
    if (d.prepagoSobrante <= 0)
        return;
    const QString resto = d.prepago > 0 ? QStringLiteral("Resto del prepago devuelto") : QStringLiteral("Prepago devuelto");
    for (const DevolucionPrepago &p : d.devolucionesPrepago) {
        if (!EntregaDevolucionPrepagoForma(app, p, d.codigo))
            continue;
        if (p.Forma == u"CON")
            Aviso(app, resto + QStringLiteral(" en efectivo: ") + FormateaCentimos(p.Importe));
        else if (EsPagoTarjetaIntegrada(app, p.Forma, QStringLiteral("CON"), QStringLiteral("CON")))
            Aviso(app, resto + QStringLiteral(" con tarjeta: ") + FormateaCentimos(p.Importe));
    }
}

} // namespace tpv
