/*
 * Screen and entry point for crediting a company card from one sold top-up line.
 * RecargaTarjetaEmpresa fills the public fields and shows the dialog; the first showEvent turns
 * them into an amount in cents, or chooses the points mode when the price is 0.
 * BuscaClienteTarjeta then ties a card to the screen and reveals the accept key, and Aceptar asks
 * for confirmation before crediting. The dialog closes as accepted only after the credit call
 * returned without an exception, and that is what Resultado() reports.
 */
#include "customers/frm_recarga_t_empresa2.h"

#include "core/app.h"
#include "core/avisos.h"
#include "core/errores.h"
#include "core/formato.h"
#include "core/mensajes.h"
#include "core/registro_diario.h"
#include "core/totales_documento.h"
#include "customers/busca_bonos.h"
#include "customers/busqueda_tarjeta_recarga.h"
#include "platform/vb_format.h"
#include "core/venta_abierta.h"
#include "state/parametros_moneda.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/touch_button.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace tpv {

namespace {

// The quantity times the article's second price, or times the line's
// price when the article has none (or is gone).
Centimos importeRecargaEmpresa(App &app, const QString &codigo, double cantidad, double pvp)
{
    // The line's price stands unless the article supplies a second price other than 0; a failed
    // read is logged and also leaves it in place, so the top-up can go on.
    Centimos precio = ACentimos(pvp);
    try {
        if (const auto segundo = SegundoPrecioArticulo(app, codigo); segundo && *segundo != 0)
            precio = *segundo;
    } catch (const std::exception &e) {
        EscribeLog(app, QStringLiteral("CalculaImporteRecarga ") + TextoErrorRegistro(e));
    }
    // Back to cents after multiplying: quantity 2 with a second price of 12.50 gives 1250 cents,
    // then 25.00, then 2500 cents.
    return ACentimos(cantidad * DeCentimos(precio));
}

} // namespace

frmRecargaTEmpresa2::frmRecargaTEmpresa2(App &app, QWidget *parent)
    : DialogoConstructor(app, QStringLiteral("frmRecargaTEmpresa2"), QStringLiteral("Recarga de tarjeta de empresa"), parent)
{
    auto *rejilla = new QGridLayout(Area);
    lblCliente = new QLabel(Area);
    LblNombre = new QLabel(Area);
    lblSaldo = new QLabel(Area);
    Label3 = new QLabel(Area);
    CreaFilaTarjetaRecarga(*rejilla, Area, txtCodigoTarjeta, Command1, {lblCliente, LblNombre, lblSaldo, Label3});
    rejilla->addWidget(new QLabel(QStringLiteral("Saldo en Puntos"), Area), 3, 0);
    rejilla->addWidget(Label3, 3, 1, 1, 2);
    rejilla->addWidget(new QLabel(QStringLiteral("Cantidad a Recargar"), Area), 4, 0);
    lblRecarga = new QLabel(QStringLiteral("0,0"), Area);
    lblRecarga->setObjectName(QStringLiteral("lblRecarga"));
    rejilla->addWidget(lblRecarga, 4, 1, 1, 2);
    CmdAceptar = fpAceptar;
    cmdCancelar = fpSalir;
    cmdCancelar->setCaption(QStringLiteral("Cancelar"));
    Command1->setPicture(ui::FrmDibujosMesas::ImageList128(6));
    CmdAceptar->setPicture(ui::FrmDibujosMesas::ImageList48(45));
    cmdCancelar->setPicture(ui::FrmDibujosMesas::ImageList48(46));
    // Aceptar credits the balance first.
    disconnect(CmdAceptar, &QAbstractButton::clicked, this, &DialogoConstructor::accept);
    connect(CmdAceptar, &QAbstractButton::clicked, this, &frmRecargaTEmpresa2::Aceptar);
    connect(Command1, &QAbstractButton::clicked, this, &frmRecargaTEmpresa2::Buscar);
    // Return in the card box searches at once, except for a blank number or "0", which are ignored
    // without touching the screen.
    connect(txtCodigoTarjeta, &QLineEdit::returnPressed, this, [this] {
        const QString numero = txtCodigoTarjeta->text().trimmed();
        if (!numero.isEmpty() && numero != u"0")
            BuscaClienteTarjeta();
    });
    // Hidden until BuscaClienteTarjeta has a card to credit.
    CmdAceptar->hide();
}

void frmRecargaTEmpresa2::showEvent(QShowEvent *event)
{
    // The inputs are public fields set after construction, so they can't be read in the
    // constructor. The flag keeps a second show event from recalculating the amount.
    if (!m_cargada) {
        m_cargada = true;
        // The mode is fixed here, once: BuscaClienteTarjeta later overwrites PVP with the value of
        // the points, so testing PVP == 0 again would give another answer.
        m_conPuntos = PVP == 0;
        const double cantidad = fmt::parseNumber(LaCantidad).value_or(0);
        // In points mode the amount stays 0 until a card is found, since it depends on the
        // holder's points. A quantity that doesn't parse counts as 0.
        m_importe = m_conPuntos ? 0 : importeRecargaEmpresa(m_app, CodigoArticulo, cantidad, PVP);
        // Both figures are shown because they can differ: 2 units sold at 10.00 with a second
        // price of 12.50 credit 25 while 20 was paid.
        if (!m_conPuntos)
            lblRecarga->setText(TextoNumero(double(m_importe) / 100) + QStringLiteral("€ Pagado ")
                                + TextoNumero(double(ACentimos(cantidad * PVP)) / 100) + u'€');
    }
    DialogoConstructor::showEvent(event);
}

void frmRecargaTEmpresa2::Buscar()
{
    lblCliente->clear();
    LblNombre->clear();
    Label3->clear();
    if (EligeTarjetaRecarga(m_app, this, txtCodigoTarjeta, true) == TarjetaElegida::Escrita)
        BuscaClienteTarjeta();
}

void frmRecargaTEmpresa2::BuscaClienteTarjeta()
{
    // Aceptar credits this stored number, not the box, so text typed after the lookup has no
    // effect until the next search.
    m_numero = txtCodigoTarjeta->text().trimmed();
    bool leida = true;
    m_tarjeta = LeeTarjetaRecarga(m_app, m_numero, leida);
    const std::optional<double> valor =
        MuestraTarjetaRecarga(m_app, {lblCliente, LblNombre, lblSaldo, Label3}, m_tarjeta, leida);
    // Without a value there is nothing to credit: the customer goes back to "0" and the accept key
    // is hidden again, even if an earlier search had shown it.
    if (!valor) {
        NifCliente = QStringLiteral("0");
        CmdAceptar->hide();
        return;
    }
    // This dereference relies on MuestraTarjetaRecarga returning a value only when m_tarjeta holds
    // a card.
    NifCliente = m_tarjeta->CodInterno;
    if (m_conPuntos) {
        lblRecarga->setText(FormateaDosDecimales(*valor));
        PVP = *valor;
        m_importe = ACentimos(*valor);
    }
    CmdAceptar->show();
}

void frmRecargaTEmpresa2::Aceptar()
{
    // Aceptar is public and can be called without the key, so the card is checked here as well.
    if (!m_tarjeta)
        return;
    if (!Pregunta(m_app, QStringLiteral("Se procede a recargar el saldo en ") + TextoNumero(double(m_importe) / 100)
                             + QStringLiteral("€ ¿Esta todo correcto? ")))
        return;
    try {
        // The exchange gets no amount: it values the points again from the row it locks, so points
        // changed since the lookup are credited at their current count.
        if (m_conPuntos)
            CanjeaPuntosPorSaldo(m_app, m_numero, [this](double p) { return DameValorPuntos(m_app, p); },
                                 m_app.state<ParametrosMoneda>().SimboloMoneda);
        else
            // The sale's own line records the money taken: no card movement.
            // The sale's handed-over and change stay as its payment left
            // them: the top-up line's price is not what the customer gave.
            RecargaSaldoTarjeta(m_app, m_numero, m_importe, MovimientoRecarga::LineaVenta);
    } catch (const std::exception &e) {
        // The dialog stays open with m_recargada still false, so the operator can try again or
        // cancel.
        Aviso(m_app, QStringLiteral("Error en la recarga. Intentelo otra vez. ") + TextoError(e));
        return;
    }
    m_recargada = true;
    DialogoConstructor::accept();
}

void RecargaTarjetaEmpresa(App &app, const QString &codigo, double cantidad, double pvp, const QString &descripcion,
                           const QString &cliente)
{
    // Copied out of the inner block, whose end destroys the dialog before the cancellation notice
    // appears.
    bool recargada = false;
    {
        frmRecargaTEmpresa2 f(app);
        f.NifCliente = cliente;
        f.PVP = pvp;
        f.DescripcionArticulo = descripcion;
        f.CodigoArticulo = codigo;
        // The quantity travels as text and is parsed back in showEvent, so both ends must agree on
        // the number format.
        f.LaCantidad = TextoNumero(cantidad);
        app.dialogs().show(f);
        recargada = f.Resultado();
    }
    if (!recargada)
        Aviso(app, QStringLiteral("recarga cancelada"));
}

} // namespace tpv
