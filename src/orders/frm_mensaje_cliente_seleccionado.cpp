/*
 * Confirms the customer of the current sale, and lets the operator correct the data and set how
 * the order is printed and timed. The constructor takes its question and key layout from
 * EstadoDialogos, so these must be set before it is built, while EsImportante and Texto2 are read
 * at showing and can be set in between. Data then flows from the sale's state and the customer's
 * row into the lblCliente fields, and back on "Aceptar" only if editing was unlocked. Every way of
 * closing passes through AceptarCliente_Click or CancelarCliente_Click, which settle the answer of
 * Resultado(). The toggles and the order time act at once, so cancelling does not undo them.
 */
#include "orders/frm_mensaje_cliente_seleccionado.h"

#include "core/ajustes_maquina.h"
#include "core/app.h"
#include "core/avisos.h"
#include "core/errores.h"
#include "core/formato.h"
#include "core/mensajes.h"
#include "customers/frm_nuevo_cliente.h"
#include "orders/pedido_cliente.h"
#include "platform/vb_format.h"
#include "state/estado_envio_cocina.h"
#include "state/estado_cliente_venta.h"
#include "state/estado_pantalla_ventas.h"
#include "core/venta_abierta.h"
#include "state/parametros_moneda.h"
#include "state/estado_pedido_cliente.h"
#include "ui/frm_cambia_cantidad.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/pulsaciones.h"
#include "ui/touch_button.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTime>

namespace tpv {

namespace {

// Stored as "S" or "N"; a till that has never saved it starts without asking the time.
const Ajuste<QString> kAjusteEnvioHoraPedir{kSeccionValoresDefecto, "EnvioHoraPedir", QStringLiteral("N")};

const QColor kEncendido(255, 0, 0);
const QColor kApagado(28, 28, 28);

// The position here is the field's index in lblCliente and Label3, and the same numbers are used
// in kEditables, the layout and the saving code. Reordering one means changing them all.
const char *const kTitulos[8] = {"Nombre cliente", "Dirección", "Teléfono", "Descuento",
                                 "Código tarjeta", "Puntos", "Observaciones", "Saldo tarjeta"};
// Points (5) and card balance (7) are left out: they stay read-only and are not among the values
// sent for saving.
constexpr int kEditables[] = {0, 1, 2, 3, 4, 6};

// Keeps the on/off state in the button's "tag" property, which Check1_Click reads back, and shows
// it by the text colour.
void marca(ui::TouchButton *b, bool encendido)
{
    b->setProperty("tag", encendido ? QStringLiteral("1") : QStringLiteral("0"));
    b->setForeColor(encendido ? kEncendido : kApagado);
}

// One part of the time: asked while out of 0..maximo; a text that is not a
// number counts as 0 and voids the time.
int pideParte(App &app, const QString &inicial, const QString &titulo, int maximo, bool &invalida)
{
    for (;;) {
        app.state<EstadoFrmCambiaCantidad>().NoNegativos = true;
        const std::optional<double> leido = fmt::parseNumber(
            FrmCambiaCantidad::pide(app, nullptr, titulo, inicial).Valor);
        if (!leido)
            invalida = true;
        // A text that is not a number becomes 0, which is in range, so the loop ends there and the
        // flag carries the failure. A number out of range is asked again: with maximo 59, 75
        // repeats the question. Decimals are cut on return, so 9.7 gives 9, while 23.5 as an hour
        // exceeds 23 and is asked again.
        const double valor = leido.value_or(0);
        if (valor >= 0 && valor <= maximo)
            return int(valor);
    }
}

} // namespace

// Splits the starting text at the colon, so "14:35" offers 14 and then 35. The minutes are asked
// even when the hour was not a number, and the flag is looked at only after both. The ranges make
// the QTime valid, and the format pads it: 7 and 5 give "07:05".
QString PideHoraPedido(App &app, const QString &inicial)
{
    bool invalida = false;
    const int hora = pideParte(app, inicial.section(u':', 0, 0), QStringLiteral("Hora"), 23, invalida);
    const int minutos = pideParte(app, inicial.section(u':', 1, 1), QStringLiteral("Minutos"), 59, invalida);
    if (invalida)
        return {};
    return QTime(hora, minutos).toString(QStringLiteral("HH:mm"));
}

FrmMensajeClienteSeleccionado::FrmMensajeClienteSeleccionado(App &app, QWidget *parent)
    : QDialog(parent), m_app(app)
{
    setObjectName(QStringLiteral("FrmMensajeClienteSeleccionado"));
    setWindowTitle(QStringLiteral("Cliente"));
    setModal(true);
    auto &d = app.state<EstadoDialogos>();
    auto &venta = app.state<EstadoVenta>();
    auto &cliente = app.state<EstadoClienteVenta>();
    auto &pedido = app.state<EstadoPedidoCliente>();

    auto *rejilla = new QGridLayout(this);
    Label1 = new QLabel(QStringLiteral("¡¡ AVISO IMPORTANTE !!"), this);
    Label1->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    LblMensaje = new QLabel(this);
    LblMensaje->setWordWrap(true);
    Label2 = new QLabel(this);
    Label2->setWordWrap(true);
    rejilla->addWidget(Label1, 0, 0, 1, 4);
    rejilla->addWidget(LblMensaje, 1, 0, 1, 4);
    rejilla->addWidget(Label2, 2, 0, 1, 4);
    for (int i = 0; i < 8; ++i) {
        Label3[i] = new QLabel(QString::fromUtf8(kTitulos[i]), this);
        lblCliente[i] = new QLineEdit(this);
        lblCliente[i]->setObjectName(QStringLiteral("lblCliente%1").arg(i));
        lblCliente[i]->setReadOnly(true);
        // The fields are read-only at first and a line edit has no click signal, so the dialog
        // watches their mouse events itself in eventFilter.
        lblCliente[i]->installEventFilter(this);
    }
    lblCliente[6]->setMinimumHeight(3 * lblCliente[6]->sizeHint().height());
    // Full-width lines: name, address, card code, remarks; phone, discount,
    // card balance and points side by side.
    int fila = 3;
    const auto ancho = [&](int i) {
        rejilla->addWidget(Label3[i], fila++, 0, 1, 4);
        rejilla->addWidget(lblCliente[i], fila++, 0, 1, 4);
    };
    ancho(0);
    ancho(1);
    int col = 0;
    // The order sets the columns: phone 0, discount 1, card balance 2, points 3. The currency sign
    // below goes in column 2 to sit under the balance, so moving the balance means moving the
    // sign.
    for (int i : {2, 3, 7, 5}) {
        rejilla->addWidget(Label3[i], fila, col);
        rejilla->addWidget(lblCliente[i], fila + 1, col);
        ++col;
    }
    // Skips the row of titles and the row of fields just filled. By then the count is 7, so the
    // sign lands on row 9 and the card code starts on row 10.
    fila += 2;
    Label11 = new QLabel(app.state<ParametrosMoneda>().SimboloMoneda, this);
    rejilla->addWidget(Label11, fila++, 2);
    ancho(4);
    ancho(6);

    Command1 = new ui::TouchButton(QStringLiteral("Aceptar"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2 = new ui::TouchButton(QStringLiteral("Cancelar"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command3 = new ui::TouchButton(QStringLiteral("Editar nombre"), this);
    Command3->setObjectName(QStringLiteral("Command3"));
    SonicClickUltra1 = new ui::TouchButton(QStringLiteral("Hora pedido"), this);
    SonicClickUltra1->setObjectName(QStringLiteral("SonicClickUltra1"));
    Check1 = new ui::TouchButton(QStringLiteral("En pedidos imprimir resguardo"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check2 = new ui::TouchButton(QStringLiteral("Imprimir"), this);
    Check2->setObjectName(QStringLiteral("Check2"));
    Check3 = new QCheckBox(QStringLiteral("Pedir hora al finalizar pedido"), this);
    Check3->setObjectName(QStringLiteral("Check3"));
    Label13 = new QLabel(this);
    rejilla->addWidget(Check1, fila, 0);
    rejilla->addWidget(Check2, fila, 1);
    rejilla->addWidget(SonicClickUltra1, fila, 2);
    rejilla->addWidget(Label13, fila++, 3);
    rejilla->addWidget(Check3, fila++, 0, 1, 4);
    // The keys in two equal halves; without a cancel key "Aceptar" ends at
    // the middle of the dialog.
    auto *izquierda = new QHBoxLayout;
    auto *derecha = new QHBoxLayout;
    izquierda->addWidget(Command3);
    izquierda->addStretch();
    derecha->addStretch();
    (d.TipoMensaje == 1 ? izquierda : derecha)->addWidget(Command1);
    derecha->addWidget(Command2);
    auto *teclas = new QHBoxLayout;
    teclas->addLayout(izquierda, 1);
    teclas->addLayout(derecha, 1);
    rejilla->addLayout(teclas, fila, 0, 1, 4);
    for (ui::TouchButton *b : {Command1, Command2, Command3, SonicClickUltra1, Check1, Check2})
        b->setMinimumSize(120, 70);

    // The load.
    Label13->clear();
    // The preparation time belongs to one order, so building the dialog drops the one left by an
    // earlier order, even if this one is then cancelled.
    venta.PonHoraPreparacionPedido({});
    EditandoCliente = false;
    const bool pedirHora = kAjusteEnvioHoraPedir.lee(app) == u"S";
    app.state<EstadoEnvioCocina>().EnvioHoraPedir = pedirHora;
    Check3->setChecked(pedirHora);
    // Cleared together with the tag of Check2 below; the two must agree, because Check2_Click
    // derives the next state from the tag alone.
    pedido.ImprimirAlbaranPedido = false;
    marca(Check1, app.state<EstadoPantallaVentas>().ImprimirReciboCliente);
    Check2->setProperty("tag", QString());
    Check2->setForeColor(kApagado);
    Command1->setPicture(ui::FrmDibujosMesas::ImageList48(45));
    for (ui::TouchButton *b : {Command3, Check1, SonicClickUltra1})
        b->setPicture(ui::FrmDibujosMesas::NuevosimagenBotones128(2));
    Check2->setPicture(ui::FrmDibujosMesas::ImageList128(10));
    // Hiding the key also decides how the dialog closes: reject() looks at whether Command2 is
    // hidden, since TipoMensaje no longer holds the opener's value by then.
    if (d.TipoMensaje == 1)
        Command2->hide();
    else
        Command2->setPicture(ui::FrmDibujosMesas::ImageList48(46));
    LblMensaje->setText(d.TextoMensaje);

    FichaClientePedido ficha;
    // The remarks and the balance come from the customer's row, unlike the other fields, which
    // show what the sale already holds. If the read fails, ficha stays as declared and the dialog
    // still opens.
    IntentaPaso(app, QStringLiteral("FrmMensajeClienteSeleccionado "),
                [&] { ficha = LeeFichaClientePedido(app, venta.ClienteActual); });
    // Kept unchanged while the fields are edited: saving hands it over with the new data so that a
    // change made meanwhile at another till can be noticed.
    m_leida = ficha;
    pedido.ObservacionesCliente = ficha.Observaciones;
    lblCliente[0]->setText(cliente.NombreClienteVenta);
    lblCliente[1]->setText(cliente.DireccionCliente);
    lblCliente[2]->setText(cliente.TelefonoCliente);
    lblCliente[3]->setText(fmt::formatNumber(venta.DescuentoActual, QString()));
    lblCliente[4]->setText(venta.CodInternoCliente);
    lblCliente[5]->setText(QString::number(cliente.PuntosCliente));
    lblCliente[6]->setText(ficha.Observaciones);
    lblCliente[7]->setText(FormateaCentimos(ficha.Saldo));
    // TipoMensaje is shared state and has been used twice above, for the layout and for hiding
    // "Cancelar". Resetting it only here keeps both choices consistent and stops a one-key request
    // from carrying over to the next dialog.
    d.TipoMensaje = 2;

    ui::ConectaPulsaciones(this, {{Command1, &FrmMensajeClienteSeleccionado::AceptarCliente_Click},
                                  {Command2, &FrmMensajeClienteSeleccionado::CancelarCliente_Click},
                                  {Command3, &FrmMensajeClienteSeleccionado::EditarCliente_Click},
                                  {SonicClickUltra1, &FrmMensajeClienteSeleccionado::HoraPedido_Click},
                                  {Check1, &FrmMensajeClienteSeleccionado::Check1_Click},
                                  {Check2, &FrmMensajeClienteSeleccionado::Check2_Click}});
    // Connected to clicked, which setChecked does not emit, so putting a stored value in the box
    // does not write the setting again.
    connect(Check3, &QCheckBox::clicked, this, &FrmMensajeClienteSeleccionado::Check3_Click);
}

// EsImportante and Texto2 are applied here because the opener sets them on the finished object. An
// important notice beeps three times in all, an ordinary one once.
void FrmMensajeClienteSeleccionado::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    QApplication::beep();
    Label1->setVisible(EsImportante);
    if (EsImportante) {
        QApplication::beep();
        QApplication::beep();
    }
    Label2->setText(Texto2);
    Label2->setVisible(!Texto2.isEmpty());
}

// Turns a mouse release on one of the eight fields into CampoCliente_Click with its index and
// swallows the event. Other events go on to the base class, so typing straight into an unlocked
// field still works.
bool FrmMensajeClienteSeleccionado::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::MouseButtonRelease) {
        for (int i = 0; i < 8; ++i) {
            if (objeto == lblCliente[i]) {
                CampoCliente_Click(i);
                return true;
            }
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void FrmMensajeClienteSeleccionado::EditarCliente_Click()
{
    AvisoTemporal(m_app, QStringLiteral("Puede editar los datos"));
    EditandoCliente = true;
    for (int i : kEditables) {
        lblCliente[i]->setReadOnly(false);
        // Remembers the text from before the edit. AceptarCliente_Click puts it back when a field
        // is left blank: a phone emptied by mistake returns to this value instead of being saved
        // as empty.
        lblCliente[i]->setProperty("tag", lblCliente[i]->text());
    }
}

// Opens the on-screen keyboard for one field. The read-only test makes clicks do nothing until
// "Editar nombre" is pressed, and keeps points and balance closed even then.
void FrmMensajeClienteSeleccionado::CampoCliente_Click(int indice)
{
    if (indice < 0 || indice >= 8 || lblCliente[indice]->isReadOnly())
        return;
    auto &d = m_app.state<EstadoDialogos>();
    // The keyboard's prompt travels through the shared state, so it is set before that dialog is
    // built.
    d.TextoMensaje = QStringLiteral("Modificar ") + Label3[indice]->text();
    std::optional<QString> tecleado;
    {
        FrmNuevoCliente teclado(m_app, this);
        // The prompt starts from the field's text.
        teclado.Inicial = lblCliente[indice]->text();
        m_app.dialogs().show(teclado);
        tecleado = teclado.Resultado();
    }
    // No value means the keyboard was left without an answer and the field stays. An empty answer
    // is a value: it does blank the field, until accepting restores the earlier text.
    if (tecleado)
        lblCliente[indice]->setText(*tecleado);
}

// Works in a fixed order: restore blanks, check the discount, save the row, and only then update
// the sale. An early return leaves m_aceptado and the sale's customer values as they were and the
// dialog open, so the operator can correct and press again. Without editing, it goes straight to
// closing.
void FrmMensajeClienteSeleccionado::AceptarCliente_Click()
{
    auto &d = m_app.state<EstadoDialogos>();
    if (EditandoCliente) {
        for (int i : kEditables) {
            // Runs before the discount is parsed, so a blanked discount is checked with its former
            // value: "10" deleted counts as 10, not as a missing number.
            if (lblCliente[i]->text().trimmed().isEmpty())
                lblCliente[i]->setText(lblCliente[i]->property("tag").toString());
        }
        // A discount that is no percentage is refused; the dialog stays
        // with what was typed.
        const std::optional<double> descuento = fmt::parseNumber(lblCliente[3]->text());
        // Both ends are allowed: 0 and 100 pass, while -1, 100.5 or "abc" are refused before
        // anything is written.
        if (!descuento || *descuento < 0 || *descuento > 100) {
            d.TipoMensaje = 1;
            Aviso(m_app, QStringLiteral("El descuento debe ser un número entre 0 y 100"));
            return;
        }
        DatosClientePedido datos;
        datos.Nombre = lblCliente[0]->text();
        datos.Direccion = lblCliente[1]->text();
        datos.Telefono = lblCliente[2]->text();
        datos.Descuento = *descuento;
        datos.Codigo = lblCliente[4]->text();
        datos.Observaciones = lblCliente[6]->text();
        auto &venta = m_app.state<EstadoVenta>();
        const auto grabado = IntentaPaso(m_app, QStringLiteral("AceptarCliente_Click "),
                                         [&] { return GrabaClientePedido(m_app, venta.ClienteActual, datos, m_leida); });
        // Two different failures: here the step itself did not complete, while below it completed
        // but answered false because the row no longer matches m_leida. Testing grabado alone
        // would take that refusal for a success.
        if (!grabado) {
            Aviso(m_app, QStringLiteral("No se pudieron guardar los datos del cliente"));
            return;
        }
        if (!grabado.valor()) {
            Aviso(m_app, QStringLiteral("Los datos del cliente se han modificado en otro terminal: no se ha cambiado nada."));
            return;
        }
        // The sale's copies change only once the row is stored, so the sale and the customer's row
        // do not drift apart.
        auto &cliente = m_app.state<EstadoClienteVenta>();
        cliente.NombreClienteVenta = datos.Nombre;
        cliente.DireccionCliente = datos.Direccion;
        cliente.TelefonoCliente = datos.Telefono;
        // The customer's number and the surcharge flag are passed back as they were; only the card
        // code and the discount are new.
        venta.PonCliente(ClienteVenta{venta.ClienteActual, datos.Codigo, datos.Descuento, venta.AplicaRecargoEquivalencia});
        m_app.state<EstadoPedidoCliente>().ObservacionesCliente = datos.Observaciones;
    }
    m_aceptado = true;
    // Both belong to a single showing. Clearing them on closing keeps a reused dialog from
    // repeating the warning for the next customer.
    EsImportante = false;
    Texto2.clear();
    // The base version is named on purpose: the class's own accept() calls this method, so a plain
    // call would never end.
    QDialog::accept();
}

void FrmMensajeClienteSeleccionado::CancelarCliente_Click()
{
    m_aceptado = false;
    EsImportante = false;
    Texto2.clear();
    QDialog::reject();
}

// Qt's default ways of accepting, such as the Enter key, arrive here and so go through the same
// checks and saving as the key.
void FrmMensajeClienteSeleccionado::accept() { AceptarCliente_Click(); }

void FrmMensajeClienteSeleccionado::reject()
{
    // Without a cancel key (TipoMensaje 1) Escape does not close it.
    if (Command2->isHidden())
        return;
    CancelarCliente_Click();
}

void FrmMensajeClienteSeleccionado::Check1_Click()
{
    const bool encendido = Check1->property("tag").toString() != u"1";
    marca(Check1, encendido);
    m_app.state<EstadoPantallaVentas>().ImprimirReciboCliente = encendido;
    // The choice is written to the settings as well as to the state, so it outlasts this order,
    // unlike the one of Check2_Click.
    kAjusteImprimirReciboCliente.guarda(m_app, encendido ? QStringLiteral("SI") : QStringLiteral("NO"));
}

void FrmMensajeClienteSeleccionado::Check2_Click()
{
    // This button marks its state with "SI" or an empty tag, not the "1" and "0" of marca, so the
    // two helpers cannot be swapped. An empty tag means off, hence the click turns it on.
    const bool encendido = Check2->property("tag").toString().isEmpty();
    Check2->setProperty("tag", encendido ? QStringLiteral("SI") : QString());
    Check2->setForeColor(encendido ? kEncendido : kApagado);
    m_app.state<EstadoPedidoCliente>().ImprimirAlbaranPedido = encendido;
}

void FrmMensajeClienteSeleccionado::Check3_Click()
{
    // The box has already changed when clicked arrives, so its state is the new one and needs no
    // inversion.
    const bool marcado = Check3->isChecked();
    m_app.state<EstadoEnvioCocina>().EnvioHoraPedir = marcado;
    kAjusteEnvioHoraPedir.guarda(m_app, marcado ? QStringLiteral("S") : QStringLiteral("N"));
}

// Starts from the time already chosen or, with none, from the current clock. The answer replaces
// the earlier time even when empty: with 14:30 set, typing something that is no number clears the
// order's time and hides the label.
void FrmMensajeClienteSeleccionado::HoraPedido_Click()
{
    const QString inicial = Label13->text().isEmpty() ? m_app.clock().time().toString(QStringLiteral("HH:mm"))
                                                      : Label13->text();
    const QString hora = PideHoraPedido(m_app, inicial);
    m_app.state<EstadoVenta>().PonHoraPreparacionPedido(hora);
    Label13->setText(hora);
    Label13->setVisible(!hora.isEmpty());
}

} // namespace tpv
