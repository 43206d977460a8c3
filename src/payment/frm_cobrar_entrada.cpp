#include "payment/frm_cobrar.h"

#include "payment/frm_cobrar_comun.h"

#include "core/avisos.h"
#include "core/formato.h"
#include "payment/avisos_zapper.h"
#include "platform/vb_format.h"
#include "printing/spool_impresora.h"
#include "ui/frm_cambia_cantidad.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_impresoras.h"
#include "state/parametros_cobro.h"
#include "state/parametros_documentos.h"
#include "state/parametros_moneda.h"
#include "state/estado_cajon.h"
#include "state/estado_cobro.h"
#include "state/estado_tarjeta.h"
#include "core/venta_abierta.h"
#include "ui/touch_button.h"

#include <QLabel>
#include <QTableWidget>

namespace tpv {

// The payment screen's entry: the document type, the method chosen and the
// money handed, counted on the coin and note keys or typed.

namespace {

void colorTexto(QLabel *l, const QColor &c)
{
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, c);
    l->setPalette(p);
}

} // namespace

void FrmCobrar::SonicClickUltra1_Click()
{
    m_botonPulsado = true;
    const Centimos cambio = m_sesion.CambioCentimos();
    if (cambio > 0) {
        const QString &forma = m_app.state<EstadoCobro>().FormaPagoActual;
        bool propina = true;
        if (forma != u"TAR" || !m_app.state<EstadoTarjeta>().ConPagoTarjetas)
            propina = Pregunta(m_app, QStringLiteral("¿ Desea poner ")
                                          + FormateaTextoDosDecimales(m_app, FormateaCentimos(cambio))
                                          + m_app.state<ParametrosMoneda>().SimboloMoneda + QStringLiteral(" como propina ?"));
        m_propinaElegida = propina ? cambio : 0;
        if (propina)
            Label3->setText(SesionCobro::TextoCambio(0));
    }
    // A points card read next lands in the card box.
    if (m_app.state<AjustesCaja>().TarjetaPuntos)
        EnfocaTarjeta();
}

void FrmCobrar::MarcaTipoYFormaCobro()
{
    pintaFilas(FormasCobro, 1);
    FormasCobro->setCurrentCell(1, 1);
    const QString elegido = m_app.state<EstadoCobro>().TipoDocumentoElegido;
    pintaFilas(Tipo, 0);
    if (elegido == u"T" || elegido == u"F" || elegido == u"A")
        aplicaTipo(elegido);
    // On opening, a raw-spooler receipt printer counts as the receipt printer.
    if (elegido == u"T" && EsImpresoraTicket(m_app.state<AjustesImpresoras>().PuertoTicket))
        marcaTeclasImpresora(false);
}

void FrmCobrar::aplicaTipo(const QString &letra)
{
    const int r = letra == u"T" ? 1 : letra == u"F" ? 2 : letra == u"A" ? 3 : 0;
    pintaFilas(Tipo, r);
    if (r == 0)
        return;
    Tipo->setCurrentCell(r, 1);
    m_sesion.EligeTipo(letra);
    m_app.state<EstadoVenta>().PonTipoDocumentoVenta(letra);
    const auto &impresoras = m_app.state<AjustesImpresoras>();
    marcaTeclasImpresora(EsImpresoraWindows(letra == u"T"   ? impresoras.PuertoTicket
                                            : letra == u"F" ? impresoras.ImpresoraFactura
                                                            : impresoras.ImpresoraAlbaranes));
}

void FrmCobrar::SeleccionaTipoPorLetra(const QString &letra) { aplicaTipo(letra); }

void FrmCobrar::SeleccionaFila(int filaRejilla)
{
    if (filaRejilla < 1 || filaRejilla > m_sesion.Formas().size())
        return;
    m_botonPulsado = true;
    pintaFilas(FormasCobro, filaRejilla);
    FormasCobro->setCurrentCell(filaRejilla, 1);
    m_sesion.EligeForma(filaRejilla - 1);
    SeleccionaFormaCobro();
}

void FrmCobrar::SeleccionaFormaCobro()
{
    auto &cobro = m_app.state<EstadoCobro>();
    auto &venta = m_app.state<EstadoVenta>();
    const bool tipoVisible = Tipo->isVisible();
    m_sesion.Rechaza(QString());
    const FormaCobroPantalla forma = m_sesion.Forma();
    if (!(cobro.FormaPagoActual == u"CON" && forma.Descripcion == m_descripcionFormaCobro))
        m_propinaElegida = 0;
    cobro.CobroDesdePantalla = true;
    m_descripcionFormaCobro = forma.Descripcion;
    Label6->setText(QStringLiteral("Forma de Pago: ") + forma.Descripcion);
    cobro.FormaPagoActual = forma.Codigo;
    lblTotalCobrado->setEnabled(forma.Codigo != u"CRE");

    if (forma.TipoImpresion == u"N") {
        cobro.CierraComoAlbaran = true;
        SeleccionaTipoPorLetra(QStringLiteral("A"));
    } else if (forma.Codigo == u"TJE") {
        // Paying with a prepaid card needs the card read first.
        if (sinCliente(venta.ClienteActual)) {
            Aviso(m_app, QStringLiteral("Es necesario pasar la tarjeta antes de pulsar ") + CRFrmCobrar
                             + QStringLiteral(" TARJETA PREPAGO"));
        } else {
            // The card is read: its balance pays, and the pay key stays.
            fpBtn1_Click();
            Tipo->setVisible(tipoVisible);
            return;
        }
    } else {
        cobro.CierraComoAlbaran = false;
        if (forma.Codigo == u"CON" && m_app.state<ParametrosCobro>().CobrarCalculadora) {
            // A refusal of the method chosen before is gone: the pay key
            // comes back even when the keypad is left.
            muestraImportes();
            Label1_Click();
            Tipo->setVisible(tipoVisible);
            return;
        }
    }

    if (forma.Codigo == u"CRE" && LblClientes->text().isEmpty())
        CmdClientes_Click();

    if (!TicketAsignado.isEmpty() && SesionCobro::FormaCobroNoPermitida(TicketAsignado.left(1), forma.TipoImpresion)) {
        m_sesion.Rechaza(QStringLiteral("No permitido"));
        Aviso(m_app, QStringLiteral("Esta intentando cerrar una venta con documento asociado como ") + forma.Descripcion
                         + CRFrmCobrar + QStringLiteral("para evitar problemas solo es posible cerrar ")
                         + m_app.state<ParametrosDocumentos>().TextoDocA + QStringLiteral(" con esta forma de cobro"));
    }
    if (forma.Codigo == u"TJE") {
        m_sesion.Rechaza(QStringLiteral("NO TARJETAS PREPAGO"));
        AvisoTemporal(m_app, QStringLiteral("Para volver a pasar la tarjeta, pulse en forma de pago"));
    }
    PonImporteEntregado(m_sesion.EntregadoCentimos());
    Tipo->setVisible(tipoVisible);
}

void FrmCobrar::muestraImportes()
{
    auto &cobro = m_app.state<EstadoCobro>();
    Label1->setCaption(FormateaCentimos(m_sesion.TotalCentimos()));
    lblTotalCobrado->setText(FormateaCentimos(m_sesion.EntregadoCentimos()));
    Label5->setText(QStringLiteral("Devolver"));
    Label3->setText(SesionCobro::TextoCambio(m_sesion.CambioCentimos()));
    // A light blue: pure blue is lost on the dark screen.
    const QColor color = m_sesion.FaltaDinero() ? kRojoFrmCobrar : QColor(96, 176, 255);
    colorTexto(Label3, color);
    colorTexto(Label9, color);
    // The pay key is hidden while money is missing or the method is refused.
    CmdCobrar->setVisible(!m_sesion.FaltaDinero() && m_sesion.Rechazo().isEmpty());
    SonicClickUltra1->setVisible(m_sesion.PropinaVisible() && !m_sesion.FaltaDinero());
    fpBtn2->setVisible(m_sesion.LimpiarVisible());
    // The piece's picture shows its value; the caption, the pieces counted
    // (none: empty).
    const auto muestraTecla = [](ui::TouchButton *tecla, const TeclaDinero &t) {
        tecla->setVisible(t.Visible);
        tecla->setCaption(t.Piezas ? QString::number(t.Piezas) : QString());
    };
    for (int i = 0; i < SesionCobro::kBilletes; ++i)
        muestraTecla(fpBilletes[size_t(i)], m_sesion.Billetes()[size_t(i)]);
    for (int i = 0; i < SesionCobro::kMonedas; ++i)
        muestraTecla(fpMonedas[size_t(i)], m_sesion.Monedas()[size_t(i)]);
    cobro.TotalACobrar = m_sesion.TotalCentimos();
    cobro.ImporteEntregado = m_sesion.EntregadoCentimos();
    cobro.ImporteDevolucion = m_sesion.CambioCentimos();
}

void FrmCobrar::PulsaBillete(int indice)
{
    m_botonPulsado = true;
    m_sesion.PulsaBillete(indice);
    muestraImportes();
    enfocaCobrar();
}

void FrmCobrar::PulsaMoneda(int indice)
{
    m_botonPulsado = true;
    m_sesion.PulsaMoneda(indice);
    muestraImportes();
    enfocaCobrar();
}

void FrmCobrar::Limpiar()
{
    m_botonPulsado = true;
    m_sesion.Limpia();
    muestraImportes();
    enfocaCobrar();
}

void FrmCobrar::PonImporteEntregado(Centimos entregado)
{
    m_sesion.PonImporteEntregado(entregado);
    muestraImportes();
    enfocaCobrar();
}

void FrmCobrar::enfocaCobrar()
{
    // Enough money: Enter pays.
    if (!m_sesion.FaltaDinero() && CmdCobrar->isVisible())
        CmdCobrar->setFocus();
}

void FrmCobrar::Label1_Click()
{
    m_botonPulsado = true;
    const ResultadoCambiaCantidad tecleado =
        FrmCambiaCantidad::pide(m_app, this, QStringLiteral("Cantidad pagada"), Label1->caption());
    if (tecleado.Cancelado)
        return;
    const std::optional<double> valor = fmt::parseNumber(tecleado.Valor);
    if (!valor) {
        Aviso(m_app, QStringLiteral("Importe no válido: ") + tecleado.Valor);
        return;
    }
    PonImporteEntregado(ACentimos(*valor));
    const QString &forma = m_app.state<EstadoCobro>().FormaPagoActual;
    // The cash machine gives the change: no tip is taken from it here.
    if (forma == u"CON" && m_app.state<EstadoCajon>().ConCajonAuto)
        SonicClickUltra1->hide();
    // A card charged through the terminal takes what is typed above the
    // amount to pay as its tip at once; typing no more than the amount
    // hides the pay key until the method is chosen again.
    if (forma == u"TAR" && m_app.state<EstadoTarjeta>().ConPagoTarjetas) {
        if (m_sesion.PropinaVisible() && !m_sesion.FaltaDinero()) {
            SonicClickUltra1_Click();
            CmdCobrar->show();
        } else {
            CmdCobrar->hide();
        }
    }
}

void FrmCobrar::Option1_Click()
{
    m_botonPulsado = true;
    auto &cobro = m_app.state<EstadoCobro>();
    const bool activo = Option1->property("Tag").toString() != u"1";
    Option1->setProperty("Tag", activo ? QStringLiteral("1") : QStringLiteral("0"));
    Option1->setForeColor(activo ? kRojoFrmCobrar : kGrisOscuroFrmCobrar);
    cobro.DocumentoSinValorar = activo;
    if (!activo)
        cobro.ImprimeSinValorar = false;
    // A card read next still lands in the card box.
    if (EstaCargado)
        EnfocaTarjeta();
}

} // namespace tpv
