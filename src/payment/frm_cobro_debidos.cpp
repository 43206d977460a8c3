/*
 * Drives the collection of one debt held in m_doc, which the loading step fills and the later
 * steps read. The first show fills the payment methods, then loads the document named by the
 * caller or asked of the operator. The amount to collect lives as the caption of Text1 and is set
 * through PonImporte, which also decides whether Cobrar can be seen. Cobrar reads the payment plan
 * again, then either hands the whole debt to the instalment screen or checks the amount, has the
 * cash machine or card terminal take it, stores the collection and prints the receipt.
 */
#include "payment/frm_cobro_debidos.h"

#include "payment/frm_anade_pago_infreso.h"

#include "core/app.h"
#include "core/mensajes.h"
#include "core/avisos.h"
#include "core/errores.h"
#include "core/formato.h"
#include "core/registro_diario.h"
#include "core/servicios.h"
#include "customers/frm_nuevo_cliente.h"
#include "payment/cobro_cajon.h"
#include "payment/eleccion_tipo_documento.h"
#include "payment/pago_tarjeta.h"
#include "printing/comprobante_pago.h"
#include "platform/vb_format.h"
#include "state/ajustes_caja.h"
#include "state/estado_cajon.h"
#include "state/estado_tarjeta.h"
#include "state/parametros_documentos.h"
#include "state/parametros_moneda.h"
#include "ui/frm_cambia_cantidad.h"
#include "ui/colocados.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/touch_button.h"
#include "ui/touch_style.h"
#include "ui/ventana_dialogo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTimer>

namespace tpv {


FrmCobroDebidos::FrmCobroDebidos(App &app, QWidget *parent)
    : QDialog(parent)
    , m_app(app)
{
    ui::PreparaVentana(*this, QStringLiteral("FrmCobroDebidos"), QStringLiteral("Cobro de deudas"), QSize(640, 460));
    Label1 = ui::EtiquetaEn(this, QStringLiteral("Label1"), QStringLiteral("Cliente"), {20, 10, 600, 30}, 12);
    Label2 = ui::EtiquetaEn(this, QStringLiteral("Label2"), QStringLiteral("Fecha"), {20, 45, 600, 30}, 12);
    ui::EtiquetaEn(this, QStringLiteral("Label3"), QStringLiteral("Base"), {20, 85, 190, 25}, 12);
    ui::EtiquetaEn(this, QStringLiteral("Label4"), m_app.state<ParametrosDocumentos>().TextoNombImpuesto,
                   {220, 85, 190, 25}, 12);
    ui::EtiquetaEn(this, QStringLiteral("Label5"), QStringLiteral("total"), {420, 85, 190, 25}, 12);
    Label6 = ui::EtiquetaEn(this, QStringLiteral("Label6"), QString(), {20, 110, 190, 30}, 12);
    Label7 = ui::EtiquetaEn(this, QStringLiteral("Label7"), QString(), {220, 110, 190, 30}, 12);
    Label8 = ui::EtiquetaEn(this, QStringLiteral("Label8"), QString(), {420, 110, 190, 30}, 12);
    ui::EtiquetaEn(this, QStringLiteral("Label10"), QStringLiteral("DEBIDO"), {20, 150, 190, 30}, 12);
    Label9 = ui::EtiquetaEn(this, QStringLiteral("Label9"), QStringLiteral("0,00"), {220, 150, 190, 30}, 12);
    Text1 = ui::TeclaEn(this, QStringLiteral("Text1"), QString(), {20, 190, 290, 60});
    connect(Text1, &QAbstractButton::clicked, this, &FrmCobroDebidos::Text1_Click);
    CmdFCobro = ui::Nombrado<QComboBox>(this, QStringLiteral("CmdFCobro"));
    CmdFCobro->setGeometry(330, 190, 290, 60);
    CmdFCobro->setFont(ui::dialogFont(14, true));
    ui::EtiquetaEn(this, QStringLiteral("Label11"), QStringLiteral("Observaciones"), {20, 260, 300, 25}, 12);
    Text3 = ui::TeclaEn(this, QStringLiteral("Text3"), QString(), {20, 285, 600, 50});
    connect(Text3, &QAbstractButton::clicked, this, &FrmCobroDebidos::Text3_Click);
    Check1 = new QCheckBox(QStringLiteral("Fraccionar cobros"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setGeometry(20, 345, 300, 30);
    CmdCobrar = ui::TeclaEn(this, QStringLiteral("CmdCobrar"), QStringLiteral("Cobrar"), {300, 380, 150, 70});
    connect(CmdCobrar, &QAbstractButton::clicked, this, &FrmCobroDebidos::CmdCobrar_Click);
    cmdSalir = ui::TeclaEn(this, QStringLiteral("cmdSalir"), QStringLiteral("Salir"), {470, 380, 150, 70});
    connect(cmdSalir, &QAbstractButton::clicked, this, &QDialog::reject);
    CmdCobrar->setPicture(ui::FrmDibujosMesas::ImageList48(45));
    cmdSalir->setPicture(ui::FrmDibujosMesas::ImageList48(46));
    // No document is loaded yet, so this shows 0 and hides Cobrar. It must come after Text1 and
    // CmdCobrar are created, because it uses both.
    PonImporte(QString());
}

// The row chosen in the combo is used as an index into m_formas, so both must hold the same
// methods in the same order, as showEvent fills them. An empty combo has index -1, which gives an
// empty code.
QString FrmCobroDebidos::FormaCobroElegida() const
{
    const int i = CmdFCobro->currentIndex();
    return i >= 0 && i < m_formas.size() ? m_formas.at(i).Codigo : QString();
}

void FrmCobroDebidos::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Qt sends a show event again when a hidden window comes back. The flag keeps a second show
    // from asking for the document again or replacing an amount already typed.
    if (m_abierta)
        return;
    m_abierta = true;
    try {
        // A failed read is told but does not close the screen: the document is still loaded below,
        // and with no rows in the combo FormaCobroElegida returns an empty code.
        m_formas = FormasCobroDebido(m_app);
        CmdFCobro->clear();
        for (const FormaCobroDebido &f : std::as_const(m_formas))
            CmdFCobro->addItem(f.Descripcion);
        if (!m_formas.isEmpty())
            CmdFCobro->setCurrentIndex(0);
    } catch (const std::exception &e) {
        Aviso(m_app, TextoError(e));
    }
    // The close is posted with a zero timer because the dialog is still being shown at this point;
    // it runs once control is back in the event loop.
    if (!DocumentoCobroDebido.isEmpty())
        CargaDocumentoDebido(DocumentoCobroDebido);
    else if (!preguntaDocumento())
        QTimer::singleShot(0, this, &QDialog::reject);
}

// Returns false only when the number prompt is cancelled, and showEvent then closes the screen.
// Leaving the type unchosen returns true, so the screen stays open without a document.
bool FrmCobroDebidos::preguntaDocumento()
{
    const std::optional<QString> tipo =
        Servicio<EleccionTipoDocumento>(m_app).EligeTipo(m_app, QStringLiteral("¿Qué Tipo de documento desea Cobrar?"), this);
    if (!tipo || (*tipo != u"T" && *tipo != u"F" && *tipo != u"A"))
        return true;  // an empty screen, left with Salir
    const QString letra = *tipo;
    const QString nombre = letra == u"T" ? QStringLiteral("Ticket") : letra == u"F" ? QStringLiteral("Factura") : QStringLiteral("Albaran");
    const ResultadoCambiaCantidad numero =
        FrmCambiaCantidad::pide(m_app, this, QStringLiteral("¿Qué nº de ") + nombre + QStringLiteral(" que desea Cobrar?"),
                                QString(), QStringLiteral("NONEGATIVOS"));
    if (numero.Cancelado)
        return false;
    // The operator types just the number; the type letter and this till's series go with it to
    // form the document code.
    CargaDocumentoDebido(CodigoDocumentoDebido(letra, m_app.state<AjustesCaja>().SerieTerminal, numero.Valor));
    return true;
}

void FrmCobroDebidos::CargaDocumentoDebido(const QString &documento)
{
    try {
        m_doc = LeeDocumentoDebido(m_app, documento);
    } catch (const std::exception &e) {
        // A blank document replaces whatever was loaded before, so the data of an earlier document
        // does not outlive the failed read.
        m_doc = DocumentoDebido{};
        Aviso(m_app, TextoError(e));
        return;
    }
    if (!m_doc.Existe) {
        Aviso(m_app, QStringLiteral("No existe ningun documento en el resumen de Ventas"));
        PonImporte(QString());
        return;
    }
    // The document's figures as their stored text: no grouping on the
    // server database.
    const auto texto = [this](Centimos c) { return FormateaTextoDosDecimales(m_app, FormateaCentimos(c)); };
    Label6->setText(texto(m_doc.Base));
    Label7->setText(texto(m_doc.Iva));
    Label8->setText(texto(m_doc.Importe));
    Label9->setText(texto(m_doc.Debido));
    Label2->setText(fmt::formatDateTime(QDateTime(m_doc.Fecha, QTime(0, 0)), QStringLiteral("dddd, d mmmm yyyy")));
    Label1->setText(m_doc.NombreCliente);
    // The whole debt is proposed first. The plan check that follows may replace it with a smaller
    // rest, so swapping the two would overwrite that rest.
    PonImporte(Label9->text());
    if (!MuestraRestoPrevision())
        QTimer::singleShot(0, this, &QDialog::reject);
}

// Compares the planned sum with the document's total, not with what is still owed. With a total of
// 100,00 and a plan of 60,00 the proposed amount is 40,00; with a plan of 100,00 or more it
// returns false. A plan that cannot be read is logged and the screen stays open, since
// PermiteCobroPrevision asks again before anything is collected.
bool FrmCobroDebidos::MuestraRestoPrevision()
{
    std::optional<Centimos> plan;
    try {
        plan = PrevisionDocumento(m_app, m_doc.Documento);
    } catch (const std::exception &e) {
        EscribeLog(m_app, QStringLiteral("MuestraRestoPrevision ") + TextoErrorRegistro(e));
        return true;
    }
    if (!plan)
        return true;
    const Centimos total = m_doc.Importe;
    if (total > *plan) {
        const QString resto = FormateaCentimos(total - *plan);
        Aviso(m_app, QStringLiteral("Queda pendiente ") + resto + QStringLiteral("€ el resto ya esta en prevision de pagos. "));
        PonImporte(resto);
        Check1->hide();
        Text1->setEnabled(true);
        return true;
    }
    Aviso(m_app, QStringLiteral("Este documento tiene el pago fraccionado, para poder darlo por cobrado, acceda a la prevision de pagos "));
    return false;
}

// Reads the plan afresh, as it may have changed while the screen stood open. Here a failed read
// returns false and stops the collection, the opposite of MuestraRestoPrevision, because money
// would move next.
bool FrmCobroDebidos::PermiteCobroPrevision()
{
    std::optional<Centimos> plan;
    try {
        plan = PrevisionDocumento(m_app, m_doc.Documento);
    } catch (const std::exception &e) {
        EscribeLog(m_app, QStringLiteral("PermiteCobroPrevision ") + TextoErrorRegistro(e));
        return false;
    }
    if (!plan)
        return true;
    if (m_doc.Importe > *plan) {
        Text1->setEnabled(false);
        return true;
    }
    Aviso(m_app, QStringLiteral("Este documento tiene el pago fraccionado, para poder darlo por cobrado, acceda a la prevision de pagos "));
    return false;
}

// Blank text is shown as 0. Cobrar needs an existing document and an amount other than zero; a
// negative amount keeps it visible, since that is a refund.
void FrmCobroDebidos::PonImporte(const QString &texto)
{
    Text1->setCaption(texto.trimmed().isEmpty() ? QStringLiteral("0") : texto);
    CmdCobrar->setVisible(m_doc.Existe && ACentimos(Text1->caption()) != 0);
}

void FrmCobroDebidos::Text1_Click()
{
    // Only the returned text matters here: anything that does not parse as a number puts back the
    // whole debt shown in Label9.
    const auto n =
        fmt::parseNumber(FrmCambiaCantidad::pide(m_app, this, QStringLiteral("Dinero a ingresar"), Label9->text()).Valor);
    PonImporte(n ? FormateaTextoDosDecimales(m_app, FormateaDosDecimales(*n)) : Label9->text());
}

void FrmCobroDebidos::Text3_Click()
{
    // The prompt's wording travels in shared state, so it is set before the text dialog is built.
    m_app.state<EstadoDialogos>().TextoMensaje = QStringLiteral("Observaciones");
    FrmNuevoCliente texto(m_app, this);
    texto.LargoMaximo = 50;
    texto.txtTexto->setText(Text3->caption());
    m_app.dialogs().show(texto);
    // An empty or missing answer keeps the observation already there. The cut to 50 characters
    // repeats the dialog's own limit on the way back.
    if (texto.Resultado() && !texto.Resultado()->isEmpty())
        Text3->setCaption(texto.Resultado()->left(50));
}

void FrmCobroDebidos::CmdCobrar_Click()
{
    if (!m_doc.Existe)
        return;
    // The clock is read once, and the same mark identifies either the instalment plan or the
    // stored collection. It is day, month, year and time run together, so at 14:07:09 it ends in
    // 140709.
    const QDateTime ahora = m_app.clock().now();
    const QString marca = ahora.toString(QStringLiteral("ddMMyyyyHHmmss"));
    // Checked before the two ways part, so a document whose total is already planned can be
    // neither collected here nor split a second time.
    if (!PermiteCobroPrevision())
        return;
    if (Check1->isChecked()) {
        // The debt is split into planned instalments; nothing is collected now.
        FrmAñadePagoInfreso plan(m_app, this);
        plan.DocumentoAFraccionar = m_doc.Documento;
        plan.ObservacionAFraccionar = Text3->caption();
        // The split takes the whole debt from Label9, not the amount typed in Text1.
        plan.ImporteAFraccionar = ACentimos(Label9->text());
        plan.NombreClienteAFraccionar = m_doc.NombreCliente.isEmpty() ? QStringLiteral("Clientes varios") : m_doc.NombreCliente;
        plan.ClienteAFraccionar = m_doc.Cliente.isEmpty() ? QStringLiteral("0") : m_doc.Cliente;
        plan.FormaPagoAFraccionar = FormaCobroElegida();
        plan.IdCobroAFraccionar = marca;
        plan.IngresoPorFacturaCredito = true;
        m_app.dialogs().show(plan);
        // Nothing was collected here, so the caller gets a rejected dialog whatever was done in
        // the instalment screen.
        reject();
        return;
    }
    const Centimos importe = ACentimos(Text1->caption());
    // A refund can settle no more than what is owed to the customer.
    if (importe > m_doc.Debido || (m_doc.Debido < 0 && importe < m_doc.Debido)) {
        Aviso(m_app, QStringLiteral("El importe a cobrar no puede ser superior a lo debido"));
        return;
    }
    const QString moneda = m_app.state<ParametrosMoneda>().SimboloMoneda;
    if (!Pregunta(m_app, (importe < 0 ? QStringLiteral("Se procede a abonar ") : QStringLiteral("Se procede a cobrar "))
                             + Text1->caption() + u' ' + moneda + u' ' + QChar(13) + QStringLiteral("¿Es Correcto?")))
        return;
    const QString forma = FormaCobroElegida();
    // The text for the cash machine and the terminal is made from the parsed cents, so they are
    // asked for the same figure that was checked above and is stored below.
    const QString textoImporte = FormateaCentimos(importe);
    // The payment peer first: nothing is written unless it took the money.
    bool conCajon = false;
    std::optional<CargoTarjeta> cargo;
    // A till without the automatic machine skips this branch, and a cash collection goes straight
    // to storing; the card branch works the same way.
    if (forma == u"CON" && m_app.state<EstadoCajon>().ConCajonAuto) {
        // With both buttons hidden, neither a second Cobrar nor Salir can be pressed in the middle
        // of the exchange.
        CmdCobrar->hide();
        cmdSalir->hide();
        QString entregado, cambio;
        const auto &cobra = m_app.state<EnlaceCajonCobro>().CobraVentaCajon;
        // Type and series with the plain number: documents of two series
        // with one number never share the machine's answer file.
        const QString referencia = m_doc.Documento.left(2) + QString::number(m_doc.Documento.mid(2).toLongLong());
        // A link that was never set counts as not paid, so the screen closes without storing
        // anything.
        conCajon = cobra && cobra(m_app, textoImporte, referencia, entregado, cambio);
        CmdCobrar->show();
        cmdSalir->show();
        if (!conCajon) {
            reject();
            return;
        }
    } else if (forma == u"TAR" && m_app.state<EstadoTarjeta>().ConPagoTarjetas) {
        CmdCobrar->hide();
        cmdSalir->hide();
        // A refund is not made on the terminal: nothing is collected. An
        // answer whose outcome is unknown has been told and kept pending by
        // the terminal's exchange; only a failure is told here.
        if (importe >= 0) {
            const AutorizacionTarjeta a =
                AutorizaCargoTarjeta(m_app, textoImporte, QStringLiteral("COBRO PENDIENTE ") + m_doc.Documento);
            cargo = a.cargo;
            if (a.resultado == QLatin1String(kTarjetaFallo))
                Aviso(m_app, QStringLiteral("No se pudo cerrar la venta con la tarjeta"));
        }
        // One test serves the refund, which never reached the terminal, and an answer that brought
        // no charge: the screen closes with nothing stored.
        if (!cargo) {
            reject();
            return;
        }
    }
    // Starting as Cambiado sends an exception down the same failure path as a changed document.
    // The error text tells them apart: it is filled when something was thrown.
    ResultadoCobroDebido r = ResultadoCobroDebido::Cambiado;
    QString error;
    try {
        r = GrabaCobroDebido(m_app, m_doc, forma, importe, marca, Text3->caption().trimmed().isEmpty() ? QString() : Text3->caption());
    } catch (const std::exception &e) {
        error = TextoError(e);
    }
    if (r != ResultadoCobroDebido::Hecho) {
        // Not stored: the money goes back through the peer that took it.
        if (cargo)
            DevuelveCargoTarjeta(m_app, *cargo);
        if (conCajon)
            DevuelvePagoCajon(m_app, importe, importe);
        EscribeLog(m_app, QStringLiteral("Cobro de deuda no guardado ") + m_doc.Documento + u' ' + error);
        Aviso(m_app, error.isEmpty() ? QStringLiteral("El documento ha cambiado en otro terminal; no se ha cobrado nada")
                                     : QStringLiteral("Error al cobrar el documento ") + error);
        reject();
        return;
    }
    // The charge is tied to the document only once the collection is stored; until then it may
    // still have to be given back.
    if (cargo)
        RegistraCargoTarjeta(m_app, *cargo, m_doc.Documento);
    ImprimeComprobantePago(m_app, m_doc.Documento, Text1->caption(), CmdFCobro->currentText(), m_doc.NombreCliente);
    // This is the only exit that accepts, so an accepted dialog tells the caller that the
    // collection was stored.
    accept();
}

} // namespace tpv
