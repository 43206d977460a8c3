#include "payment/frm_cobrar.h"

#include "payment/frm_cobrar_comun.h"
#include "payment/pago_tarjeta.h"

#include "core/avisos.h"
#include "core/errores.h"
#include "core/formato.h"
#include "core/mensajes.h"
#include "core/registro_diario.h"
#include "core/reparto_division.h"
#include "customers/base_hotel.h"
#include "customers/frm_hotel.h"
#include "customers/frm_hotel2.h"
#include "payment/avisos_zapper.h"
#include "payment/consultas_cobro.h"
#include "printing/consultas_documento_impreso.h"
#include "payment/vales_devolucion.h"
#include "customers/saldo_tarjeta.h"
#include "platform/vb_format.h"
#include "ui/frm_cambia_cantidad.h"
#include "pricing/ofertas_venta.h"
#include "state/parametros_cobro.h"
#include "state/parametros_documentos.h"
#include "state/parametros_filas_creadas.h"
#include "state/parametros_moneda.h"
#include "state/parametros_pantalla_ventas.h"
#include "state/estado_cajon.h"
#include "state/estado_cliente_venta.h"
#include "state/estado_cobro.h"
#include "core/venta_abierta.h"
#include "ui/touch_button.h"

#include <functional>
#include <QLabel>
#include <QLineEdit>
#include <QApplication>
#include <QTimer>

#include <numeric>
#include <QTableWidget>
#include <algorithm>
#include <cmath>

namespace tpv {

// The payment screen's ways of closing the payment: one method, two, split
// parts, a hotel room, prepaid cards, return vouchers and bonos.

void FrmCobrar::CmdCobro2_Click()
{
    auto &cobro = m_app.state<EstadoCobro>();
    Inicializar = false;
    m_botonPulsado = true;
    const bool tipoVisible = Tipo->isVisible();
    cobro.TotalACobrar = m_sesion.TotalCentimos();
    Frm2Cobros dos(m_app, this);
    dos.Impreso = Impreso || m_tipoFijo;
    recalculaEn(dos);
    m_app.dialogs().show(dos);
    if (dos.Resultado()) {
        aceptaDosCobros(*dos.Resultado());
        return;
    }
    // Left: the payment goes on here with one method, for the customer
    // attached there.
    if (sinCliente(m_app.state<EstadoVenta>().ClienteActual))
        LblClientes->clear();
    else
        muestraCliente();
    cobro.FormaPagoActual = m_sesion.Forma().Codigo;
    cobro.FormaPago1Venta.clear();
    cobro.FormaPago2Venta.clear();
    cobro.ImportePago1 = 0;
    cobro.ImportePago2 = 0;
    cobro.DosFormasPago = false;
    m_app.state<EstadoClienteVenta>().ApuntaPuntos = false;
    // A type list hidden here stays hidden on the two-method screen.
    if (!tipoVisible)
        m_tipoFijo = true;
    muestraImportes();
}

ResultadoCobro &FrmCobrar::empiezaResultado()
{
    const auto &venta = m_app.state<EstadoVenta>();
    const auto &cobro = m_app.state<EstadoCobro>();
    ResultadoCobro &r = m_resultado.emplace();
    r.LineasAnadidas = m_lineasVale;
    r.Vales = m_vales;
    r.Bonos = m_bonos;
    r.Saldos = m_saldos;
    r.LineasCambiadas = m_lineasBono;
    r.LineasLeidas = m_lineasLeidasBono;
    r.TipoDocumento = venta.TipoDocumentoVenta;
    r.FormaPago = cobro.FormaPagoActual;
    r.Total = m_sesion.TotalCentimos();
    r.Pagos = {PagoCobro{cobro.FormaPagoActual, r.Total}};
    r.Cliente = sinCliente(venta.ClienteActual) ? QStringLiteral("0") : venta.ClienteActual;
    r.Descuento = venta.DescuentoActual;
    r.ImporteDescuento = cobro.ImporteDescontado;
    return r;
}

void FrmCobrar::aceptaDosCobros(const ResultadoDosCobros &dos)
{
    auto &cobro = m_app.state<EstadoCobro>();
    cobro.CierraComoAlbaran = false;
    cobro.CobroDesdePantalla = true;
    ResultadoCobro &r = empiezaResultado();
    r.Saldos += dos.SaldosTarjetaEmpresa;
    r.DescripcionFormaPago = cobro.DescripcionFormaPagoDocumento;
    r.Pagos = {PagoCobro{dos.Forma1, dos.Importe1}, PagoCobro{dos.Forma2, dos.Importe2}};
    r.Entregado = r.Pagos[0].Importe + r.Pagos[1].Importe + dos.Cambio;
    r.Cambio = r.Entregado - r.Total;
    Label10->clear();
    m_botonPulsado = false;
    QDialog::accept();
}

namespace {

// The prepayment shared out among the parts in proportion to what each
// payer hands over, added to the part it pays; a part charged to a prepaid
// card or on credit keeps its one method. False when no part can take it.
bool sumaPrepagoPartes(QList<ParteDivision> &partes, Centimos prepagado, Centimos total)
{
    QList<Centimos> pesos;
    for (const ParteDivision &p : std::as_const(partes))
        pesos << (p.CodFPago == u"TJE" || p.CodFPago == u"CRE" ? 0 : p.ImporteParte);
    if (std::accumulate(pesos.cbegin(), pesos.cend(), Centimos(0)) <= 0)
        return false;
    const QList<Centimos> cuotas = RepartoProporcional(prepagado, pesos);
    for (qsizetype i = 0; i < partes.size(); ++i) {
        partes[i].Prepago = cuotas.at(i);
        partes[i].ImporteParte += cuotas.at(i);
        partes[i].ImporteTotalDivision = total;
    }
    return true;
}

} // namespace

void FrmCobrar::Timer2_Timer()
{
    Timer2->stop();
    auto &cobro = m_app.state<EstadoCobro>();
    const bool qrRecibido = ImportePagadoZapper > 0;
    if (qrRecibido)
        Aviso(m_app, QStringLiteral("Se ha realizado uno o varios cobros por importe de ")
                         + FormateaCentimos(ImportePagadoZapper) + m_app.state<ParametrosMoneda>().SimboloMoneda);
    for (ui::TouchButton *b : {CmdCobro2, CmdDivide, CmdModifica, CmdSinDescuento})
        b->hide();
    Inicializar = false;
    m_botonPulsado = true;
    cobro.TotalACobrar = m_sesion.TotalCentimos();
    FRm2CobrosZapper qr(m_app, this);
    recalculaEn(qr);
    qr.Impreso = Impreso || m_tipoFijo;
    qr.PagadoZapper = ImportePagadoZapper;
    if (!qrRecibido) {
        // The reservation's prepayment pays what it can; the rest is asked for.
        qr.setObjectName(QStringLiteral("Frm2CobrosPrepago"));
        qr.FormaPagada = kFormaPagoPrepago;
        qr.PagadoZapper = std::min(ImportePrepagado, cobro.TotalACobrar);
    }
    m_app.dialogs().show(qr);
    // Left, the prepaid table may still be paid as a split bill, the
    // prepayment shared out among its parts.
    if (!qr.Resultado() && !qrRecibido && Pregunta(m_app, QStringLiteral("¿Desea dividir la cuenta?"))) {
        CmdDivide_Click();
        if (result() == QDialog::Accepted)
            return;
    }
    if (!qr.Resultado()) {
        // Leaving the QR screen leaves the payment: the sale is as it was.
        quitaVales();
        quitaEntradas();
        RestauraCobro();
        m_botonPulsado = false;
        QDialog::reject();
        return;
    }
    aceptaDosCobros(*qr.Resultado());
    // The QR payments are marked as handled once the sale is stored.
    if (qrRecibido)
        m_resultado->PagosQrDe = TicketAsignado;
}

void FrmCobrar::recalculaEn(Frm2Cobros &dos)
{
    // A customer or card taken there changes the discount: the amount is
    // worked out again from the sale's lines, as here.
    dos.RecalculaTotal = [this] {
        calculaImporteVenta();
        return m_sesion.TotalCentimos();
    };
}

void FrmCobrar::CmdDivide_Click()
{
    auto &cobro = m_app.state<EstadoCobro>();
    m_botonPulsado = true;
    m_partes.clear();
    const ResultadoCambiaCantidad tecleado =
        FrmCambiaCantidad::pide(m_app, this, QStringLiteral("Nº de Documentos a imprimir"), QStringLiteral("2"));
    EscribeLog(m_app, QStringLiteral("Dividir factura entre ") + tecleado.Valor);
    if (tecleado.Cancelado) {
        CmdDivide->setCaption(QStringLiteral("1"));
        return;
    }
    const double valor = tecleado.Valor.trimmed().isEmpty() ? 1 : fmt::parseNumber(tecleado.Valor).value_or(1);
    if (valor > 50) {
        Aviso(m_app, QStringLiteral("No se puede dividir un documento en mas de 50"));
        cobro.DivisorCuenta = 1;
    } else {
        cobro.DivisorCuenta = std::max(1, int(std::floor(valor)));
    }
    const int divisor = cobro.DivisorCuenta;
    // A reservation's prepayment pays its part of the bill: the parts share
    // out what is left, the amounts the payers hand over.
    const Centimos total = m_sesion.TotalCentimos();
    const Centimos prepagado = PAgoParcial ? 0 : std::clamp<Centimos>(ImportePrepagado, 0, total);
    const Centimos aDividir = total - prepagado;
    if (prepagado > 0 && aDividir <= 0) {
        Aviso(m_app, QStringLiteral("El prepago de la reserva paga toda la cuenta"));
        CmdDivide->setCaption(QStringLiteral("1"));
        cobro.DivisorCuenta = 1;
        return;
    }
    CmdDivide->setCaption(QString::number(divisor));
    if (divisor == 1)
        Label10->clear();
    else
        Label10->setText(conSaltos(QStringLiteral("Importe Unitario") + CRFrmCobrar
                                   + FormateaCentimos(ACentimos(DeCentimos(aDividir) / divisor)) + u' '
                                   + m_app.state<ParametrosMoneda>().SimboloMoneda));
    FrmDivFac division(m_app, this);
    division.ImporteTot = aDividir;
    division.ImporteUniFac = ACentimos(DeCentimos(aDividir) / divisor);
    division.TotalDoc = divisor;
    division.TicketAsignado = TicketAsignado;
    m_app.dialogs().show(division);
    if (!division.Resultado()) {
        CmdDivide->setCaption(QStringLiteral("1"));
        cobro.DivisorCuenta = 1;
        Label10->clear();
        EnfocaTarjeta();
        return;
    }
    // Each part pays with its own method: the screen's amount counts as
    // handed; a tip chosen before (m_propinaElegida) goes with the parts.
    m_partes = *division.Resultado();
    if (prepagado > 0 && !sumaPrepagoPartes(m_partes, prepagado, total)) {
        Aviso(m_app, QStringLiteral("El prepago de la reserva no se aplica a partes con tarjeta prepago o a crédito"));
        m_partes.clear();
        CmdDivide->setCaption(QStringLiteral("1"));
        cobro.DivisorCuenta = 1;
        Label10->clear();
        return;
    }
    Inicializar = false;
    PonImporteEntregado(m_sesion.TotalCentimos());
    CmdCobrar_Click();
    if (result() != QDialog::Accepted) {
        m_partes.clear();
        cobro.DivisorCuenta = 1;
        CmdDivide->setCaption(QStringLiteral("1"));
    }
}

void FrmCobrar::CmdHotel_Click()
{
    auto &cobro = m_app.state<EstadoCobro>();
    auto &d = m_app.state<EstadoDialogos>();
    m_botonPulsado = true;
    if (!HayConexionHotel(m_app)) {
        Aviso(m_app, QStringLiteral("No hay conexión con el hotel: configure la base de datos del hotel para traspasar a una habitación"));
        return;
    }
    if (!TipoImpresionEsAlbaran) {
        Aviso(m_app, QStringLiteral("Solo se puede pasar al Hotel ") + m_app.state<ParametrosDocumentos>().TextoDocA + CRFrmCobrar
                         + QStringLiteral("Cierre el Documento y anulelo para poder pasar un Albaran al Hotel"));
        EnfocaTarjeta();
        return;
    }
    d.TextoMensaje = FormateaCentimos(m_sesion.TotalCentimos());
    CargoHotel cargo;
    if (fmt::parseNumber(m_app.state<ParametrosCobro>().HotelTipo).value_or(0) == 0) {
        FrmHotel hotel(m_app, this);
        m_app.dialogs().show(hotel);
        if (!hotel.Resultado())
            return;
        cargo = *hotel.Resultado();
        // The sale's customer names the room once its charge is accepted:
        // a failed lookup, or leaving, keeps the customer the sale had.
        m_app.state<EstadoVenta>().PonClienteActual(QStringLiteral("HH") + cargo.HabitacionHotel);
    } else {
        FrmHotel2 hotel(m_app, this);
        m_app.dialogs().show(hotel);
        if (!hotel.Resultado())
            return;
        cargo = *hotel.Resultado();
    }
    // The room owes the amount: a delivery note on credit to the hotel.
    cobro.FormaPagoActual = QStringLiteral("CRE");
    cobro.DescripcionFormaPagoDocumento = QStringLiteral("Traspaso Habitación");
    cobro.CierraComoAlbaran = true;
    // A tip the operator took stays: the closing puts it in the tips jar.
    cobro.HayPropina = m_propinaElegida > 0;
    cobro.ImportePropina = cobro.HayPropina ? m_propinaElegida : 0;
    cobro.DevolucionEfectivo = 0;
    cobro.TotalACobrar = m_sesion.TotalCentimos();
    ResultadoCobro &r = empiezaResultado();
    r.TipoDocumento = QStringLiteral("A");
    r.CierraComoAlbaran = true;
    r.DescripcionFormaPago = cobro.DescripcionFormaPagoDocumento;
    r.Propina = cobro.ImportePropina;
    r.Hotel = cargo;
    Inicializar = false;
    Label10->clear();
    m_botonPulsado = false;
    QDialog::accept();
}

void FrmCobrar::BtnPedidos_Click()
{
    m_botonPulsado = true;
    // Each step that fails is passed over for the next.
    const auto paso = [](const std::function<void()> &f) {
        try {
            f();
        } catch (const std::exception &) {
        }
    };
    if (!Pregunta(m_app, QStringLiteral("¿Desea cerrar este documento como Albaran pedido?")))
        return;
    paso([&] {
        if (LblClientes->text().isEmpty())
            CmdClientes_Click();
    });
    if (sinCliente(m_app.state<EstadoVenta>().ClienteActual)) {
        m_clienteConOferta = false;
        Aviso(m_app, QStringLiteral("Se tiene que seleccionar un cliente."));
        return;
    }
    // The order method, listed or not: the program's own "PED" row is
    // ordered 100 and so left out of the grid, and staying on the grid's
    // method would book as money a note nobody paid.
    bool conPedido = false;
    paso([&] {
        const QList<FormaCobroPantalla> &formas = m_sesion.Formas();
        for (int i = 0; i < formas.size(); ++i)
            if (formas.at(i).Codigo == u"PED") {
                pintaFilas(FormasCobro, i + 1);
                FormasCobro->setCurrentCell(i + 1, 1);
                m_sesion.EligeForma(i);
                conPedido = true;
                break;
            }
        if (conPedido)
            return;
        for (const FormaPagoLista &f : m_app.state<CatalogoCobros>().ListaFormasPago)
            if (f.Codigo == u"PED") {
                // Always a delivery note, whatever the row's print type says.
                m_sesion.EligeFormaOculta({f.Codigo, f.Descripcion, QStringLiteral("N")});
                conPedido = true;
                break;
            }
    });
    if (!conPedido) {
        Aviso(m_app, QStringLiteral("No existe la forma de pago PEDIDO (PED)") + CRFrmCobrar
                         + QStringLiteral("El albaran no se ha cerrado"));
        return;
    }
    // A delivery note, on the delivery-note printer.
    paso([&] { aplicaTipo(QStringLiteral("A")); });
    paso([&] { SeleccionaFormaCobro(); });
    EnfocaTarjeta();
    CmdCobrar_Click();
}

void FrmCobrar::CmdCobrar_Click()
{
    auto &cobro = m_app.state<EstadoCobro>();
    auto &venta = m_app.state<EstadoVenta>();
    const auto resetOption1 = [this] {
        Option1->setProperty("Tag", QStringLiteral("0"));
        Option1->setForeColor(kGrisOscuroFrmCobrar);
        Inicializar = false;
    };
    // A question or notice of the payment closing must not prepare the
    // sale again when it closes.
    m_botonPulsado = true;
    FpTarjetaRegalo->setVisible(m_app.state<ParametrosPantallaVentas>().EsTienda
                                || m_app.state<ParametrosDocumentos>().AnulacionOpciones);
    try {
        // An invoice names its customer.
        if (venta.TipoDocumentoVenta == u"F" && LblClientes->text().isEmpty()) {
            CmdClientes_Click();
            return;
        }
        if (!m_sesion.Rechazo().isEmpty()) {
            AvisoTemporal(m_app, QStringLiteral("Operacion no permitida") + CRFrmCobrar + m_sesion.Rechazo());
            return;
        }
        if (m_sesion.FaltaDinero())
            return;
        Inicializar = false;
        const FormaCobroPantalla forma = m_sesion.Forma();
        if (venta.TipoDocumentoVenta == u"A" && !HayLineasTipoD(venta.LineasTicket) && m_app.state<ParametrosDocumentos>().AlbaranPagoContado
            && forma.TipoImpresion != u"N" && forma.Codigo != u"CRE") {
            if (!Pregunta(m_app, QStringLiteral("Esta apunto de cobrar un albaran como ") + CRFrmCobrar + forma.Descripcion + CRFrmCobrar
                                     + QStringLiteral(" eso implica que ese albaran esta pagado y genera un movimiento de caja")
                                     + CRFrmCobrar + QStringLiteral(" ¿DESEA CONTINUAR?"))) {
                Aviso(m_app, QStringLiteral("Si desea cobrar el albaran, pero dejarlo pendiente, seleccione forma de pago CREDITO"));
                resetOption1();
                return;
            }
            if (sinCliente(venta.ClienteActual))
                CmdClientes_Click();
        }
        TerminaCobro();
        resetOption1();
    } catch (const std::exception &e) {
        resetOption1();
        if (m_clienteConTarjeta)
            Aviso(m_app, QStringLiteral("Error al Actualizar puntos ") + CRFrmCobrar + TextoError(e));
        else
            Aviso(m_app, QStringLiteral("Error al añadir el Bote ") + TextoError(e));
    }
    (void)cobro;
}

void FrmCobrar::TerminaCobro()
{
    auto &cobro = m_app.state<EstadoCobro>();
    auto &doc = m_app.state<DatosDocumento>();
    const FormaCobroPantalla forma = m_sesion.Forma();

    m_botonPulsado = true;
    CmdCobrar->hide();
    cmdSalir->hide();
    cobro.ImporteEntregado = m_sesion.EntregadoCentimos();
    cobro.ImporteDevolucion = m_sesion.CambioCentimos();
    cobro.TotalACobrar = m_sesion.TotalCentimos();
    cobro.HayPropina = m_propinaElegida > 0;
    cobro.ImportePropina = cobro.HayPropina ? m_propinaElegida : 0;
    cobro.DosFormasPago = false;
    cobro.DevolucionEfectivo = 0;
    cobro.DevolucionCajonTrasTarjeta = false;
    cobro.DevolucionCajonTrasGuardar = false;

    // The sale's points go to a points-card customer with the document.
    const auto &venta = m_app.state<EstadoVenta>();
    auto &cliente = m_app.state<EstadoClienteVenta>();
    cliente.ApuntaPuntos = m_clienteConTarjeta && !sinCliente(venta.ClienteActual);
    cliente.ClientePuntos = cliente.ApuntaPuntos ? venta.ClienteActual : QString();
    cliente.TarjetaPuntos = cliente.ApuntaPuntos ? venta.CodInternoCliente : QString();
    cliente.MovimientoSinTarjeta = false;

    doc.EntregadoDocumento = m_sesion.EntregadoCentimos();
    doc.CambioDocumento = cobro.HayPropina ? 0 : m_sesion.CambioCentimos();

    if (forma.TipoImpresion == u"N") {
        cobro.CierraComoAlbaran = true;
    } else if (doc.CambioDocumento > 0 && cobro.FormaPagoActual != u"CON") {
        // A non-cash payment above the amount: the difference goes back in
        // cash when the operator says so, otherwise it is a tip.
        const Centimos diferencia = doc.CambioDocumento;
        bool devolver = false;
        if (m_app.state<ParametrosFilasCreadas>().DevolEfect)
            devolver = Pregunta(m_app, QStringLiteral("¿Desea devolver ") + SesionCobro::TextoCambio(doc.CambioDocumento) + u' ' + m_app.state<ParametrosMoneda>().SimboloMoneda
                                           + QStringLiteral(" en efectivo ?"));
        if (devolver && m_app.state<EstadoCajon>().ConCajonAuto
            && EsPagoTarjetaIntegrada(m_app, cobro.FormaPagoActual, cobro.FormaPago1Venta, cobro.FormaPago2Venta)) {
            // The machine pays it out once the terminal approved the card.
            cobro.DevolucionEfectivo = diferencia;
            cobro.DevolucionCajonTrasTarjeta = true;
        } else if (devolver && m_app.state<EstadoCajon>().ConCajonAuto) {
            // The machine pays it out once the sale is stored.
            cobro.DevolucionEfectivo = diferencia;
            cobro.DevolucionCajonTrasGuardar = true;
        } else if (devolver) {
            cobro.DevolucionEfectivo = diferencia;
        } else {
            m_propinaElegida = diferencia;
            doc.CambioDocumento = 0;
            cobro.HayPropina = m_propinaElegida > 0;
            cobro.ImportePropina = cobro.HayPropina ? m_propinaElegida : 0;
        }
    }

    // The document's amounts.
    doc.ImporteDocumento = m_sesion.TotalCentimos();
    doc.FormaPagoDocumento = cobro.FormaPagoActual;
    cobro.DescripcionFormaPagoDocumento = m_descripcionFormaCobro;
    CalculaTotalesVenta(m_app, ComoTaIva, PAgoParcial);
    cobro.IvaVentaTexto = cobro.IvaACobrar;
    ImporteSinIva = cobro.ImporteSinIva;

    if (cobro.FormaPagoActual == u"CRE" && LblClientes->text().isEmpty()) {
        Aviso(m_app, QStringLiteral("Es necesario el nombre del cliente") + CRFrmCobrar + QStringLiteral("en pagos a credito"));
        cliente.ApuntaPuntos = false;
        m_botonPulsado = false;
        return;
    }
    ResultadoCobro &r = empiezaResultado();
    r.CierraComoAlbaran = cobro.CierraComoAlbaran;
    r.DescripcionFormaPago = m_descripcionFormaCobro;
    r.Entregado = m_sesion.EntregadoCentimos();
    r.Cambio = cobro.HayPropina ? 0 : doc.CambioDocumento;
    r.Propina = cobro.HayPropina ? cobro.ImportePropina : 0;
    r.DevolucionEfectivo = cobro.DevolucionEfectivo;
    r.DevolucionTrasTarjeta = cobro.DevolucionCajonTrasTarjeta;
    if (cobro.DivisorCuenta > 1 && m_partes.size() > 1)
        r.Partes = m_partes;
    Inicializar = false;
    Label11->clear();
    m_botonPulsado = false;
    QDialog::accept();
}

bool FrmCobrar::AplicaBonosCliente()
{
    auto &venta = m_app.state<EstadoVenta>();
    if (!m_app.state<ParametrosCobro>().UsoBonos || sinCliente(venta.ClienteActual))
        return false;
    const QString tarjeta = BuscaClienteCobro(m_app, venta.ClienteActual).Codigo;
    if (tarjeta.trimmed().isEmpty() || tarjeta == u"0")
        return false;
    const auto ofrecida = [](const LineaTicket &l) {
        return l.Precio > 0 && l.TipoArticulo != u"D" && l.TipoArticulo != u"K" && !l.Descripcion.startsWith(u".Bono ");
    };
    // The vouchers are offered unit by unit: a line of several whole units
    // is split into single units first (the first stays in its place, the
    // rest go to the end), so that a voucher with fewer uses left than the
    // line's quantity still pays the units it has room for. A set menu's
    // or a combination's head line keeps its quantity: the lines that
    // follow it are linked to its row.
    QList<LineaTicket> lineas;
    QList<LineaTicket> resto;
    for (qsizetype i = 0; i < m_lineasAlAbrir.size(); ++i) {
        const LineaTicket &l = m_lineasAlAbrir.at(i);
        if (i == 0 || !ofrecida(l) || l.TipoArticulo == u"M" || l.TipoArticulo == u"F") {
            lineas << l;
            continue;
        }
        QList<LineaTicket> unidades{LineaTicket{}, l};
        DesglosaLineasUnidades(unidades);
        lineas << unidades.at(1);
        resto += unidades.mid(2);
    }
    lineas += resto;
    bool cambiadas = false;
    // A line the bottle points gave one unit more keeps it only when the
    // pass paid some line with a voucher.
    QList<std::pair<qsizetype, LineaTicket>> conUnidadMas;
    for (qsizetype i = 1; i < lineas.size(); ++i) {
        LineaTicket l = lineas.at(i);
        if (!ofrecida(l))
            continue;
        // The voucher is spent and the line made free on the table when the
        // sale is stored, in its transaction.
        const std::optional<BonoElegido> bono = EligeBonoLinea(m_app, tarjeta, l, m_bonos);
        if (!bono) {
            if (l.Cantidad != lineas.at(i).Cantidad)
                conUnidadMas << std::pair{i, l};
            continue;
        }
        m_bonos << *bono;
        lineas[i] = l;
        cambiadas = true;
    }
    if (!cambiadas)
        return false;
    for (const auto &[i, l] : std::as_const(conUnidadMas))
        lineas[i] = l;
    if (!m_lineasAntesBono)
        m_lineasAntesBono = m_lineasAlAbrir;
    m_lineasAlAbrir = lineas;
    anotaLineasBono();
    return true;
}

void FrmCobrar::anotaLineasBono()
{
    m_lineasBono.clear();
    m_lineasLeidasBono.clear();
    if (!m_lineasAntesBono)
        return;
    // Each stored line the passes changed, as read when the screen opened,
    // and what it is now: one line, or the units it was split into.
    for (qsizetype i = 1; i < m_lineasAntesBono->size(); ++i) {
        const LineaTicket &leida = m_lineasAntesBono->at(i);
        QList<LineaTicket> ahora;
        for (qsizetype k = 1; k < m_lineasAlAbrir.size(); ++k)
            if (m_lineasAlAbrir.at(k).Nlinea == leida.Nlinea)
                ahora << m_lineasAlAbrir.at(k);
        const bool igual = ahora.size() == 1 && ahora.first().Cantidad == leida.Cantidad
                           && ahora.first().Precio == leida.Precio && ahora.first().Descripcion == leida.Descripcion;
        if (igual || ahora.isEmpty())
            continue;
        m_lineasLeidasBono << leida;
        m_lineasBono += ahora;
    }
}

void FrmCobrar::fpBtn1_Click()
{
    m_botonPulsado = true;
    const auto &venta = m_app.state<EstadoVenta>();
    if (sinCliente(venta.ClienteActual)) {
        Aviso(m_app, QStringLiteral("Es necesario pasar la tarjeta antes de pulsar ") + CRFrmCobrar
                         + QStringLiteral(" TARJETA PREPAGO"));
        return;
    }
    try {
        const SaldoCliente saldo = LeeSaldoTarjeta(m_app, venta.ClienteActual);
        Centimos disponible = saldo.Saldo;
        // What this payment has taken already is not there any more.
        for (const MovimientoSaldo &m : std::as_const(m_saldos))
            if (m.tarjeta == venta.ClienteActual)
                disponible -= m.importe;
        if (!saldo.Existe || disponible <= 0) {
            Aviso(m_app, QStringLiteral("No dispone de saldo"));
            return;
        }
        QString tarjeta;
        if (CobraTarjetaPrepago(venta.ClienteActual, disponible, m_sesion.TotalCentimos(), tarjeta))
            cmdSalir->hide();
    } catch (const std::exception &e) {
        Aviso(m_app, TextoError(e));
    }
}

namespace {

// A payment line (prepaid balance, return voucher) takes off what it pays:
// on a sale whose prices exclude VAT its amount is held net of its rate, as
// every line of that sale is, so that the VAT added back gives the amount
// paid instead of adding the tax to it.
Centimos importeLineaPagoCobro(Centimos pagado, double tipoIva, bool ivaIncluido)
{
    if (ivaIncluido || tipoIva == 0)
        return pagado;
    return ACentimos(DeCentimos(pagado) / (1 + tipoIva / 100));
}

} // namespace

bool FrmCobrar::CobraTarjetaPrepago(const QString &codigo, Centimos saldo, Centimos aPagar, QString &tarjeta)
{
    if (aPagar <= 0)
        return false;
    auto &venta = m_app.state<EstadoVenta>();
    tarjeta = BuscaClienteCobro(m_app, codigo).Codigo;
    if (!Pregunta(m_app, QStringLiteral("Dispone de  ") + FormateaDosDecimales(DeCentimos(saldo)) + u' '
                             + m_app.state<ParametrosMoneda>().SimboloMoneda + CRFrmCobrar + QStringLiteral(" ¿Desea continuar?")))
        return false;
    const Centimos tomado = std::min(saldo, aPagar);
    LineaTicket l;
    l.Codigo = QStringLiteral("0097");
    l.Descripcion = l.DescripcionTactil = QStringLiteral("Tarjeta (") + tarjeta + u')';
    l.CodigoFamilia = QStringLiteral("00");
    l.Grupo = QStringLiteral("0");
    l.Cantidad = 1;
    l.IvaArticulo = venta.IvaDefecto;
    l.Punitario = l.Precio = DeCentimos(importeLineaPagoCobro(-tomado, l.IvaArticulo, ComoTaIva));
    l.TipoArticulo = QStringLiteral("K");
    l.Operador = venta.CodigoOperadorActual;
    // The balance is charged when the sale is stored, in its transaction.
    m_saldos << MovimientoSaldo{codigo, tomado, {}, {}};
    m_lineasVale << l;
    calculaImporteVenta();
    return true;
}

void FrmCobrar::FpTarjetaRegalo_Click()
{
    txtTarjeta->clear();
    EnfocaTarjeta();
    m_botonPulsado = true;
    const ResultadoCambiaCantidad tecleado = FrmCambiaCantidad::pide(
        m_app, this, QStringLiteral("Numero de documento"), QString(), QStringLiteral("NONEGATIVOS"));
    if (!tecleado.Cancelado) {
        QString numero = tecleado.Valor;
        if (BuscaValeDevolucion(numero))
            QApplication::beep();
        else
            AvisoTemporal(m_app, QStringLiteral("Documento no encontrado"));
    }
    // Ready for the next card or voucher.
    EnfocaTarjeta();
    m_botonPulsado = false;
}

bool FrmCobrar::BuscaValeDevolucion(QString &numero)
{
    auto &venta = m_app.state<EstadoVenta>();
    const QString moneda = m_app.state<ParametrosMoneda>().SimboloMoneda;
    numero = NormalizaNumeroVale(numero);
    bool aplicado = false;
    Centimos nuevoVale = 0;
    try {
        // A delivery note and a refund ticket of one number may both be
        // vouchers: each is offered by its code until one is taken.
        const QList<ValeDevolucion> vales = tpv::BuscaValesDevolucion(m_app, numero);
        std::optional<ValeDevolucion> vale;
        for (const ValeDevolucion &v : vales) {
            if (std::any_of(m_vales.cbegin(), m_vales.cend(), [&](const MovimientoVale &m) { return m.documento == v.Documento; }))
                continue;
            const qint64 dias = std::abs(v.Fecha.daysTo(m_app.clock().today()));
            const qint64 limite = m_app.state<ParametrosDocumentos>().DiasDevolucion;
            if (dias > limite
                && !Pregunta(m_app, QStringLiteral("Documento cadudacado. Ha caducado hace ") + QString::number(dias - limite)
                                        + QStringLiteral(" dias") + CRFrmCobrar + QStringLiteral("¿desea continuar?")))
                continue;
            const QString nombre = vales.size() > 1 ? QStringLiteral("Vale ") + NumeroCortoVale(v.Documento) + QStringLiteral(" por valor de ")
                                                    : QStringLiteral("Vale por valor de ");
            // The voucher's value: the refund stored it as a negative total.
            if (Pregunta(m_app, nombre + FormateaCentimos(-v.Importe) + u' ' + moneda + CRFrmCobrar + QStringLiteral(" ¿Desea continuar?"))) {
                vale = v;
                break;
            }
        }
        if (!vale)
            return false;
        if (vale->Declarado)
            return pagaConVale(*vale);
        // Redeemed when the sale is stored, in its transaction (once: another
        // till that redeems it first makes that store fail).
        aplicado = true;
        m_vales << MovimientoVale{vale->Documento, -vale->Importe};
        const Centimos aPagar = m_sesion.TotalCentimos();
        const Centimos valor = -vale->Importe;
        if (valor > aPagar) {
            nuevoVale = aPagar - valor;
            // The rest as a plain number, with no fixed decimals ("-20").
            AvisoTemporal(m_app, QStringLiteral("Se genera un nuevo vale por el valor de ")
                                     + TextoNumero(DeCentimos(nuevoVale)) + u' ' + moneda);
        }
        const QList<LineaTicket> lineas = LineasValeDevolucion(*vale, nuevoVale != 0, venta.CodigoOperadorActual);
        m_documentoBuscado = vale->Documento;
        for (LineaTicket l : lineas) {
            l.Descripcion = QStringLiteral("Vale devolución (") + NumeroCortoVale(vale->Documento) + u')';
            l.Cantidad = 1;
            l.Punitario = l.Precio = DeCentimos(importeLineaPagoCobro(ACentimos(l.Precio), l.IvaArticulo, ComoTaIva));
            l.Operador = venta.CodigoOperadorActual;
            m_lineasVale << l;
        }
        calculaImporteVenta();
    } catch (const std::exception &e) {
        Aviso(m_app, TextoError(e));
    }
    if (nuevoVale != 0 && aplicado)
        CompruebaAbonoAlbaran();
    return aplicado;
}

bool FrmCobrar::pagaConVale(const ValeDevolucion &vale)
{
    // The refund's own record declared what went back: the sale keeps its
    // amount and the voucher pays part of it, as a payment method.
    auto &cobro = m_app.state<EstadoCobro>();
    const Centimos valor = -vale.Importe;
    cobro.TotalACobrar = m_sesion.TotalCentimos();
    if (valor > cobro.TotalACobrar) {
        Aviso(m_app, QStringLiteral("El vale ") + NumeroCortoVale(vale.Documento) + QStringLiteral(" (") + FormateaCentimos(valor)
                         + QStringLiteral(") supera el importe de la venta: añada artículos para canjearlo"));
        return false;
    }
    m_vales << MovimientoVale{vale.Documento, valor};
    m_documentoBuscado = vale.Documento;
    Inicializar = false;
    FRm2CobrosZapper resto(m_app, this);
    recalculaEn(resto);
    resto.setObjectName(QStringLiteral("Frm2CobrosVale"));
    resto.Impreso = Impreso || m_tipoFijo;
    resto.FormaPagada = kFormaPagoVale;
    resto.PagadoZapper = valor;
    m_app.dialogs().show(resto);
    if (!resto.Resultado()) {
        // Left: the voucher is not spent, the payment goes on as it was.
        m_vales.removeLast();
        m_documentoBuscado.clear();
        return false;
    }
    aceptaDosCobros(*resto.Resultado());
    return true;
}

void FrmCobrar::quitaVales()
{
    // Nothing was written while the payment was open: the vouchers,
    // balances and bonos it chose are dropped with it, the lines they paid
    // as they were.
    if (m_lineasAntesBono)
        m_lineasAlAbrir = *m_lineasAntesBono;
    m_documentoBuscado.clear();
    m_vales.clear();
    m_saldos.clear();
    m_lineasVale.clear();
    m_bonos.clear();
    m_lineasBono.clear();
    m_lineasLeidasBono.clear();
    m_lineasAntesBono.reset();
}

} // namespace tpv
