/*
 * Runs the card top-up dialog and, through a flag fixed at construction, its read-only balance
 * query. A typed card number, the search button or the query's internal-code lookup each leave
 * their result in m_tarjeta and m_leida, and MuestraDatosTarjeta turns that into labels, the
 * sale's current customer and the visibility of the accept button. Aceptar then stores the top-up
 * for the number kept by the last card search and closes through accept(), which is what makes
 * Resultado() true. RecargaConPuntos and PVP must be set between construction and showing, because
 * the title and amount are written in showEvent.
 */
#include "customers/frm_recarga_t_empresa.h"

#include "core/app.h"
#include "core/avisos.h"
#include "core/errores.h"
#include "core/formato.h"
#include "core/mensajes.h"
#include "customers/busqueda_tarjeta_recarga.h"
#include "state/catalogo_cobros.h"
#include "state/documento_impreso.h"
#include "state/estado_pantalla_ventas.h"
#include "core/venta_abierta.h"
#include "state/parametros_moneda.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/touch_button.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace tpv {

frmRecargaTEmpresa::frmRecargaTEmpresa(App &app, QWidget *parent)
    : frmRecargaTEmpresa(app, false, parent)
{
}

frmRecargaTEmpresaConsulta::frmRecargaTEmpresaConsulta(App &app, QWidget *parent)
    : frmRecargaTEmpresa(app, true, parent)
{
}

// Looks the customer up by internal code rather than card number. An exception leaves the result
// empty with m_leida false, so the display step can tell a failed query from a customer who was
// not found.
void frmRecargaTEmpresa::buscaPorCodInterno()
{
    std::optional<RecargaTarjeta> t;
    m_leida = true;
    try {
        t = BuscaClienteInterno(m_app, m_app.state<EstadoVenta>().ClienteActual);
    } catch (const std::exception &e) {
        m_leida = false;
        Aviso(m_app, TextoError(e));
    }
    m_tarjeta = t;
    MuestraDatosTarjeta();
}

frmRecargaTEmpresa::frmRecargaTEmpresa(App &app, bool consulta, QWidget *parent)
    : DialogoConstructor(app, consulta ? QStringLiteral("frmRecargaTEmpresaConsulta") : QStringLiteral("frmRecargaTEmpresa"),
                         consulta ? QStringLiteral("Consulta de tarjeta") : QStringLiteral("Recarga de tarjeta"), parent)
    , m_consulta(consulta)
{
    auto *rejilla = new QGridLayout(Area);
    lblCliente = new QLabel(Area);
    lblNombre = new QLabel(Area);
    lblSaldo = new QLabel(Area);
    Label3 = new QLabel(Area);
    // The shared helper lays the four labels out in the grid; they are taken out again below so
    // that the two group boxes can own their placement.
    CreaFilaTarjetaRecarga(*rejilla, Area, txtCodigoTarjeta, Command1, {lblCliente, lblNombre, lblSaldo, Label3});
    // The customer found in the frame "Cliente", its points in "Saldo en Puntos".
    for (QWidget *w : {static_cast<QWidget *>(lblCliente), static_cast<QWidget *>(lblNombre),
                       static_cast<QWidget *>(lblSaldo), static_cast<QWidget *>(Label3)})
        rejilla->removeWidget(w);
    auto *cliente = new QGroupBox(QStringLiteral("Cliente"), Area);
    cliente->setObjectName(QStringLiteral("Frame1"));
    auto *datos = new QVBoxLayout(cliente);
    for (QLabel *l : {lblCliente, lblNombre, lblSaldo})
        datos->addWidget(l);
    rejilla->addWidget(cliente, 1, 0, 1, 3);
    auto *puntos = new QGroupBox(QStringLiteral("Saldo en Puntos"), Area);
    puntos->setObjectName(QStringLiteral("Frame2"));
    (new QVBoxLayout(puntos))->addWidget(Label3);
    rejilla->addWidget(puntos, 2, 0, 1, 3);
    rejilla->addWidget(new QLabel(QStringLiteral("Cantidad a Recargar"), Area), 3, 0);
    lblRecarga = new QLabel(QStringLiteral("0,0"), Area);
    rejilla->addWidget(lblRecarga, 3, 1);
    auto *formaPago = new QLabel(QStringLiteral("Forma de pago"), Area);
    rejilla->addWidget(formaPago, 4, 0);
    CmdPago1 = new QComboBox(Area);
    CmdPago1->setObjectName(QStringLiteral("CmdPago1"));
    rejilla->addWidget(CmdPago1, 4, 1);
    formaPago->setVisible(!consulta);
    CmdPago1->setVisible(!consulta);
    cmdAceptar = fpAceptar;
    cmdCancelar = fpSalir;
    cmdCancelar->setCaption(QStringLiteral("Cancelar"));
    Command1->setPicture(ui::FrmDibujosMesas::ImageList128(6));
    cmdAceptar->setPicture(ui::FrmDibujosMesas::ImageList48(45));
    cmdCancelar->setPicture(ui::FrmDibujosMesas::ImageList48(46));
    // Aceptar stores the top-up first.
    disconnect(cmdAceptar, &QAbstractButton::clicked, this, &DialogoConstructor::accept);
    // The base connection has to go first: accept() is virtual, so a click would otherwise also
    // reach the override here and report a top-up even when the question was declined or the
    // storing failed.
    connect(cmdAceptar, &QAbstractButton::clicked, this, &frmRecargaTEmpresa::Aceptar);
    connect(Command1, &QAbstractButton::clicked, this, [this] {
        lblCliente->clear();
        lblNombre->clear();
        Label3->clear();
        switch (EligeTarjetaRecarga(m_app, this, txtCodigoTarjeta, !m_consulta)) {
        case TarjetaElegida::Cancelada:
            return;
        case TarjetaElegida::SinTarjeta:
            // The balance query shows the picked customer without a card too.
            if (m_consulta)
                buscaPorCodInterno();
            return;
        case TarjetaElegida::Escrita:
            BuscaTarjeta();
            return;
        }
    });
    connect(txtCodigoTarjeta, &QLineEdit::returnPressed, this, [this] {
        const QString numero = txtCodigoTarjeta->text().trimmed();
        if (!numero.isEmpty() && numero != u"0")
            BuscaTarjeta();
    });
    const auto &formas = m_app.state<CatalogoCobros>().ListaFormasPago;
    int contado = -1;
    // The loop starts at 1, so entry 0 of the list is not offered. List1 and CmdPago1 grow
    // together, which keeps a combo row usable as an index into the codes; contado takes the size
    // before the append, so if two methods were already accepted, "CON" is row 2.
    for (qsizetype i = 1; i < formas.size(); ++i) {
        const FormaPagoLista &f = formas.at(i);
        if (f.Codigo == u"ZAP" || !AdmiteFormaPago(f.TipoImpresion, f.Codigo))
            continue;
        if (f.Codigo == u"CON" && contado < 0)
            contado = int(List1.size());
        List1 << f.Codigo;
        CmdPago1->addItem(f.Descripcion);
    }
    // Connected after the filling, so the row the combo selects by itself on its first item does
    // not reach the handler.
    connect(CmdPago1, &QComboBox::currentIndexChanged, this, [this](int i) { TipoCobro1 = List1.value(i); });
    CmdPago1->setCurrentIndex(contado >= 0 ? contado : 0);
    // Needed besides the signal: when the wanted row is already current, setCurrentIndex emits
    // nothing. With no methods the index is -1 and value() gives an empty code.
    TipoCobro1 = List1.value(CmdPago1->currentIndex());
    cmdAceptar->hide();
}

void frmRecargaTEmpresa::showEvent(QShowEvent *event)
{
    if (m_consulta)
        lblTitulo->setText(QStringLiteral("Consulta de tarjeta"));
    else
        lblTitulo->setText(RecargaConPuntos ? QStringLiteral("Recarga de tarjeta con puntos")
                                            : QStringLiteral("Recarga de tarjeta ") + FormateaDosDecimales(PVP));
    // With points the amount stays at "0,0" until a card is found, since it depends on that
    // customer's points.
    if (!RecargaConPuntos && !m_consulta)
        lblRecarga->setText(TextoNumero(PVP));
    DialogoConstructor::showEvent(event);
}

void frmRecargaTEmpresa::BuscaTarjeta()
{
    // The number is kept apart from the text box, so editing the box after a search does not
    // change which card Aceptar tops up.
    m_numero = txtCodigoTarjeta->text().trimmed();
    m_tarjeta = LeeTarjetaRecarga(m_app, m_numero, m_leida);
    MuestraDatosTarjeta();
}

void frmRecargaTEmpresa::MuestraDatosTarjeta()
{
    const std::optional<double> valor = MuestraTarjetaRecarga(m_app, {lblCliente, lblNombre, lblSaldo, Label3}, m_tarjeta, m_leida);
    if (!valor) {
        // Without a customer to show, the sale must not keep the one from an earlier search.
        m_app.state<EstadoVenta>().PonClienteActual(QStringLiteral("0"));
        cmdAceptar->hide();
        return;
    }
    m_app.state<EstadoVenta>().PonClienteActual(m_tarjeta->CodInterno);
    // The value returned for the points replaces the caller's PVP.
    if (RecargaConPuntos && !m_consulta) {
        lblRecarga->setText(FormateaDosDecimales(*valor));
        PVP = *valor;
    }
    cmdAceptar->setVisible(!m_consulta);
}

void frmRecargaTEmpresa::Aceptar()
{
    if (!m_tarjeta || !Pregunta(m_app, QStringLiteral("Se procede a recargar el saldo ¿Esta todo correcto? ")))
        return;
    auto &impreso = m_app.state<DocumentoImpreso>();
    // Zeroed before the attempt, so a failed top-up leaves no amounts from an earlier document.
    impreso.EntregadoDocumento = 0;
    impreso.CambioDocumento = 0;
    try {
        const QString simbolo = m_app.state<ParametrosMoneda>().SimboloMoneda;
        // The points branch does not pass PVP: the value is worked out again through the callback
        // while redeeming. The other branch sends PVP in cents, so 10.50 goes as 1050.
        const RecargaTarjeta r =
            RecargaConPuntos
                ? CanjeaPuntosPorSaldo(m_app, m_numero, [this](double p) { return DameValorPuntos(m_app, p); }, simbolo)
                : RecargaSaldoTarjeta(m_app, m_numero, ACentimos(PVP), MovimientoRecarga::Propio,
                                      QStringLiteral("Recarga de ") + m_app.state<EstadoPantallaVentas>().txtCantidad);
        // PVP takes the amount actually stored, converted back from cents. A throw skips this, so
        // PVP is unchanged and the dialog stays open for another try.
        PVP = DeCentimos(r.Importe);
        impreso.EntregadoDocumento = r.Importe;
    } catch (const std::exception &e) {
        Aviso(m_app, QStringLiteral("Error en la recarga. Intentelo otra vez. ") + TextoError(e));
        return;
    }
    accept();
}

void frmRecargaTEmpresa::accept()
{
    m_recargada = true;
    DialogoConstructor::accept();
}

} // namespace tpv
