/*
 * Collects all or part of what a series of delivery notes owes. The first showing fills in the
 * debt, the cash method and the proposed amount; Text1 changes the amount, and its caption is
 * where the later steps read it from. CmdCobrar_Click checks the amount and asks whether a cash
 * movement is wanted, then cobra takes the money in the drawer machine, records the collection and
 * prints the receipt, in that order. IMporteSerieAlbaranes and UnaSerieAlbaranes must be set
 * before the dialog is first shown.
 */
#include "customers/frm_cobro_debidos2.h"

#include "core/app.h"
#include "core/servicios.h"
#include "customers/acciones_cuentas_clientes.h"
#include "core/avisos.h"
#include "core/errores.h"
#include "core/formato.h"
#include "core/mensajes.h"
#include "core/registro_diario.h"
#include "customers/cuentas_clientes.h"
#include "platform/vb_format.h"
#include "state/catalogo_cobros.h"
#include "state/estado_cajon.h"
#include "state/parametros_moneda.h"
#include "ui/frm_cambia_cantidad.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/touch_button.h"
#include "ui/touch_style.h"
#include "ui/ventana_dialogo.h"

#include <QComboBox>
#include <QLabel>

#include <stdexcept>

namespace tpv {

QStringList DocumentosSerieAlbaranes(const QString &serie)
{
    QStringList docs;
    for (const QString &item : serie.split(u',', Qt::SkipEmptyParts)) {
        const QString i = item.trimmed();
        // An item needs its two leading characters and at least one more. "AB12, CD7,,X" gives two
        // documents, AB with 12 and CD with 7, each number passed through RellenaCeros; the empty
        // item and "X" are dropped.
        if (i.size() > 2)
            docs << i.left(2) + RellenaCeros(i.mid(2));
    }
    return docs;
}

FrmCobroDebidos2::FrmCobroDebidos2(App &app, QWidget *parent)
    : QDialog(parent)
    , m_app(app)
{
    ui::PreparaVentana(*this, QStringLiteral("FrmCobroDebidos2"), QStringLiteral("Cobro de albaranes"), {640, 300});
    Label10 = new QLabel(QStringLiteral("DEBIDO"), this);
    Label10->setObjectName(QStringLiteral("Label10"));
    Label10->setGeometry(20, 20, 190, 40);
    Label9 = new QLabel(QStringLiteral("0"), this);
    Label9->setObjectName(QStringLiteral("Label9"));
    Label9->setGeometry(220, 20, 190, 40);
    for (QLabel *l : {Label10, Label9})
        l->setFont(ui::dialogFont(16, true));
    Text1 = new ui::TouchButton(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(20, 80, 290, 70);
    connect(Text1, &QAbstractButton::clicked, this, &FrmCobroDebidos2::Text1_Click);
    CmdFCobro = new QComboBox(this);
    CmdFCobro->setObjectName(QStringLiteral("CmdFCobro"));
    CmdFCobro->setGeometry(330, 80, 290, 70);
    CmdFCobro->setFont(ui::dialogFont(14, true));
    CmdCobrar = new ui::TouchButton(QStringLiteral("Cobrar"), this);
    CmdCobrar->setObjectName(QStringLiteral("CmdCobrar"));
    CmdCobrar->setGeometry(300, 200, 150, 80);
    CmdCobrar->setPicture(ui::FrmDibujosMesas::ImageList48(45));
    connect(CmdCobrar, &QAbstractButton::clicked, this, &FrmCobroDebidos2::CmdCobrar_Click);
    cmdSalir = new ui::TouchButton(QStringLiteral("Salir"), this);
    cmdSalir->setObjectName(QStringLiteral("cmdSalir"));
    cmdSalir->setGeometry(470, 200, 150, 80);
    cmdSalir->setPicture(ui::FrmDibujosMesas::ImageList48(46));
    connect(cmdSalir, &QAbstractButton::clicked, this, &QDialog::reject);
    // An empty text becomes "0" and hides CmdCobrar, so nothing can be collected before Carga has
    // set the debt.
    PonImporte(QString());
}

void FrmCobroDebidos2::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Loading waits for the first showing because the debt is set after construction. A show event
    // can come again, for instance when a minimised window is restored, and a second load would
    // discard the amount entered.
    if (!m_cargada)
        Carga();
}

void FrmCobroDebidos2::Carga()
{
    m_cargada = true;
    Label9->setText(FormateaCentimos(IMporteSerieAlbaranes));
    // Cash is the one method offered.
    CmdFCobro->clear();
    // List1 holds the codes and the box the descriptions at the same positions, so both are
    // emptied and filled together.
    List1.clear();
    const auto &formas = m_app.state<CatalogoCobros>().ListaFormasPago;
    // Entry 0 of the list is passed over.
    for (qsizetype i = 1; i < formas.size(); ++i)
        if (formas.at(i).Codigo == u"CON") {
            List1 << formas.at(i).Codigo;
            CmdFCobro->addItem(formas.at(i).Descripcion);
        }
    if (!List1.isEmpty())
        CmdFCobro->setCurrentIndex(0);
    // The full debt is proposed as the amount.
    PonImporte(Label9->text());
}

// Without a cash method the index is -1 and value() gives an empty code, which CmdCobrar_Click
// refuses.
QString FrmCobroDebidos2::FormaPagoCobro() const { return List1.value(CmdFCobro->currentIndex()); }

void FrmCobroDebidos2::PonImporte(const QString &texto)
{
    Text1->setCaption(texto.trimmed().isEmpty() ? QStringLiteral("0") : texto);
    // Only an amount of exactly 0 hides the button; a negative one leaves it visible and is turned
    // down on the click.
    CmdCobrar->setVisible(ACentimos(Text1->caption()) != 0);
}

void FrmCobroDebidos2::Text1_Click()
{
    const auto r = FrmCambiaCantidad::pide(m_app, this, QStringLiteral("Dinero a ingresar"), Label9->text(),
                                           QStringLiteral("NONEGATIVOS"));
    const auto n = fmt::parseNumber(r.Valor);
    // An answer that is not a number puts the full debt back, not the amount shown before.
    PonImporte(n ? FormateaDosDecimales(*n) : Label9->text());
}

void FrmCobroDebidos2::CmdCobrar_Click()
{
    // The comparisons are made in Centimos, so a debt of 5000 accepts 5000 and refuses 5001
    // without rounding trouble.
    const Centimos importe = ACentimos(Text1->caption());
    if (importe <= 0) {
        Aviso(m_app, QStringLiteral("El importe a cobrar debe ser mayor que cero"));
        return;
    }
    // Never more than the notes owe: a part is recorded against them, never
    // taken off what they were sold for.
    if (importe > ACentimos(Label9->text())) {
        Aviso(m_app, QStringLiteral("El importe a cobrar no puede ser superior a lo debido"));
        return;
    }
    if (FormaPagoCobro().isEmpty()) {
        Aviso(m_app, QStringLiteral("No hay forma de pago de contado"));
        return;
    }
    // Answering no does not cancel: the collection is still recorded, but without the drawer
    // machine and without a receipt.
    if (!Pregunta(m_app, QStringLiteral("¿Desea generar un movimiento de caja?"), true)) {
        cobra(importe, false);
        accept();
        return;
    }
    const QString moneda = m_app.state<ParametrosMoneda>().SimboloMoneda;
    if (!Pregunta(m_app, QStringLiteral("Se procede a cobrar ") + Text1->caption() + u' ' + moneda + u' ' + QChar(13)
                             + QStringLiteral("¿Es Correcto?")))
        return;
    if (cobra(importe, true))
        accept();
    else
        reject();
}

bool FrmCobroDebidos2::cobra(Centimos importe, bool conMovimiento)
{
    const QString textoImporte = FormateaCentimos(importe);
    // The machine first: nothing is written unless it took the money.
    bool conCajon = false;
    if (conMovimiento && FormaPagoCobro() == u"CON" && m_app.state<EstadoCajon>().ConCajonAuto) {
        // Both buttons are hidden while the machine works, so the collection can be neither
        // started twice nor left halfway. They return before the outcome is looked at, as a
        // refusal also needs them back.
        CmdCobrar->hide();
        cmdSalir->hide();
        conCajon = Servicio<AccionesCuentasClientes>(m_app).CobraCajon(m_app, textoImporte, UnaSerieAlbaranes);
        CmdCobrar->show();
        cmdSalir->show();
        if (!conCajon)
            return false;
    }
    try {
        // Past this call the collection is stored. If it throws, the machine gives the money back,
        // but only when it took it in this same call, which conCajon tells.
        m_cobrado = CobraAlbaranes(m_app, DocumentosSerieAlbaranes(UnaSerieAlbaranes), importe, FormaPagoCobro());
    } catch (const std::exception &e) {
        m_cobrado = 0;
        if (conCajon)
            Servicio<AccionesCuentasClientes>(m_app).DevuelveCajon(m_app, importe);
        EscribeLog(m_app, QStringLiteral("Cobro de albaranes no guardado ") + UnaSerieAlbaranes + u' ' + TextoErrorRegistro(e));
        Aviso(m_app, QStringLiteral("No se pudo cobrar los albaranes") + u'\r' + TextoError(e));
        return false;
    }
    // The receipt names no customer; the drawn page writes it in lower case.
    if (conMovimiento)
        Servicio<AccionesCuentasClientes>(m_app).ImprimeComprobante(m_app, UnaSerieAlbaranes, Text1->caption(),
                                                                    CmdFCobro->currentText(), QStringLiteral("Varios"),
                                                                    QStringLiteral("varios"));
    // Reached after the collection was stored, with or without a receipt.
    return true;
}

} // namespace tpv
