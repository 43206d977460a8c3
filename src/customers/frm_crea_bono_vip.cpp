/*
 * Runs the VIP voucher dialog: the constructor builds and connects the controls, pide() shows a
 * local instance, and the outcome comes back through Cancelado(), not through the dialog result.
 * showEvent() resets the boxes and ends in Form_Activate(), which reads the family setting into
 * m_familia; notices opened from here lead back to it as well. Edits look up a name for display,
 * ConfirmaTarjeta() fixes the customer code, and Grabar() checks the boxes, builds a Bono from
 * them and stores it. Once m_cerrando is set, Form_Activate() does nothing more and
 * ValidaDatosBono() refuses.
 */
#include "customers/frm_crea_bono_vip.h"
#include "customers/frm_crea_bono.h"

#include "catalogue/composicion_menu.h"
#include "core/app.h"
#include "core/descripcion_familia.h"
#include "core/errores.h"
#include "core/formato.h"
#include "core/mensajes.h"
#include "core/registro_diario.h"
#include "customers/bonos.h"
#include "platform/vb_format.h"
#include "state/parametros_cobro.h"
#include "state/parametros_filas_creadas.h"
#include "ui/caja_tarjeta.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/touch_button.h"
#include "ui/touch_style.h"
#include "ui/ventana_dialogo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTimer>

namespace tpv {

namespace {

QLabel *etiquetaVip(QWidget *padre, const QString &texto, const QRect &r)
{
    return ui::EtiquetaEn(padre, texto, r, ui::dialogFont(11, true));
}

} // namespace

FRmCreaBonoVip::FRmCreaBonoVip(App &app, QWidget *parent)
    : QDialog(parent)
    , m_app(app)
{
    ui::PreparaVentana(*this, QStringLiteral("FRmCreaBonoVip"), QStringLiteral("Bono botella VIP"));
    // 7335 by 3375 twips; the fields below it are reached only by tabbing.
    setFixedSize(489, 225);
    // All six boxes exist before any is placed or connected, so the code below can use any index.
    // Qt's default tab order follows creation order, so these boxes come ahead of the controls
    // created later.
    for (int i = 0; i < 6; ++i) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QStringLiteral("TxtCodigo%1").arg(i));
        e->setFont(ui::dialogFont(12, true));
        e->installEventFilter(this);
        TxtCodigo[size_t(i)] = e;
    }
    etiquetaVip(this, QStringLiteral("Código Tarjeta"), {10, 6, 220, 20});
    TxtCodigo[0]->setGeometry(10, 28, 220, 34);
    TxtCodigo[0]->setMaxLength(50);
    // The card reader writes the card it reads here.
    ui::MarcaCajaTarjeta(TxtCodigo[0], 50);
    etiquetaVip(this, QStringLiteral("Cliente"), {240, 6, 240, 20});
    Text4 = new QLineEdit(QStringLiteral("Sin Cliente"), this);
    Text4->setObjectName(QStringLiteral("Text4"));
    Text4->setReadOnly(true);
    Text4->setGeometry(240, 28, 240, 34);
    Label6 = etiquetaVip(this, QStringLiteral("Pertenece a la Familia :"), {10, 70, 220, 20});
    Label6->setObjectName(QStringLiteral("Label6"));
    TxtArticuloBono = new QLineEdit(this);
    TxtArticuloBono->setObjectName(QStringLiteral("TxtArticuloBono"));
    TxtArticuloBono->setReadOnly(true);
    TxtArticuloBono->setGeometry(10, 92, 300, 34);
    etiquetaVip(this, QStringLiteral("Max Bono"), {320, 70, 100, 20});
    // Hidden, but still the source of MaxBono: the boxes are set from BotellasVip and Grabar()
    // reads the number back from here.
    TxtCodigo[2]->hide();
    Command1 = new ui::TouchButton(QStringLiteral("Grabar"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(10, 140, 150, 75);
    Command2 = new ui::TouchButton(QString(), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setGeometry(170, 140, 150, 75);
    cmdSalir = new ui::TouchButton(QStringLiteral("Salir"), this);
    cmdSalir->setObjectName(QStringLiteral("cmdSalir"));
    cmdSalir->setGeometry(330, 140, 150, 75);
    Command1->setPicture(ui::FrmDibujosMesas::NuevosimagenBotones48(6));
    cmdSalir->setPicture(ui::FrmDibujosMesas::ImageList128(1));
    Command2->setPicture(ui::FrmDibujosMesas::NuevosimagenBotones48(13));

    // Out of view.
    TxtCodigo[1]->setGeometry(10, 240, 220, 34);
    TxtCodigo[1]->setReadOnly(true);
    Check2 = new QCheckBox(QStringLiteral("Tiene Caducidad"), this);
    Check2->setObjectName(QStringLiteral("Check2"));
    Check2->setGeometry(10, 280, 200, 30);
    TxtCodigo[4]->setGeometry(10, 320, 50, 34);
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->addItems({QStringLiteral("Enero"), QStringLiteral("Febrero"), QStringLiteral("Marzo"), QStringLiteral("Abril"),
                      QStringLiteral("Mayo"), QStringLiteral("Junio"), QStringLiteral("Julio"), QStringLiteral("Agosto"),
                      QStringLiteral("Septiembre"), QStringLiteral("Octubre"), QStringLiteral("Noviembre"),
                      QStringLiteral("Diciembre")});
    Combo1->setGeometry(70, 320, 150, 34);
    TxtCodigo[5]->setGeometry(230, 320, 80, 34);
    for (QWidget *w : {static_cast<QWidget *>(TxtCodigo[4]), static_cast<QWidget *>(Combo1), static_cast<QWidget *>(TxtCodigo[5])})
        w->hide();
    Check3 = new QCheckBox(QStringLiteral("Bono aplicable a familia"), this);
    Check3->setObjectName(QStringLiteral("Check3"));
    Check3->setGeometry(10, 360, 250, 30);
    // Checked before the toggled handler is connected below, so building the screen does not run
    // that handler while m_familia is still empty.
    Check3->setChecked(true);
    TxtCodigo[3]->setGeometry(10, 400, 300, 34);
    TxtCodigo[3]->setMaxLength(255);

    // Day, month and year are shown and hidden together, since the expiry date is put together
    // from the three of them.
    connect(Check2, &QCheckBox::toggled, this, [this](bool marcada) {
        for (QWidget *w : {static_cast<QWidget *>(TxtCodigo[4]), static_cast<QWidget *>(Combo1), static_cast<QWidget *>(TxtCodigo[5])})
            w->setVisible(marcada);
    });
    connect(Check3, &QCheckBox::toggled, this, [this](bool marcada) {
        // The voucher stays a family voucher; only what the box shows changes.
        Label6->setVisible(!marcada);
        // An exception must not leave a slot called by Qt, so a failed read is logged and the
        // article box keeps the text it had.
        try {
            const QString familia = DameDescripcionFamilia(m_app, m_familia);
            if (marcada) {
                TxtArticuloBono->setText(familia);
            } else {
                // The same code in m_familia is looked up as an article here and as a family
                // above; the family name then moves into Label6, which is visible only in this
                // state.
                TxtArticuloBono->setText(DescripcionArticulo(m_app, m_familia));
                Label6->setText(QStringLiteral("Pertenece a la familia ") + familia);
            }
        } catch (const std::exception &e) {
            EscribeLog(m_app, QStringLiteral("Check3 ") + TextoErrorRegistro(e));
        }
    });
    // Whichever box changes, the lookup takes the text of box 0. Setting text from code emits
    // textChanged too, so the resets in showEvent() and Form_Activate() can also run it.
    for (auto *e : TxtCodigo)
        connect(e, &QLineEdit::textChanged, this, [this] { CargaClienteTarjeta(TxtCodigo[0]->text()); });
    connect(TxtCodigo[0], &QLineEdit::returnPressed, this, &FRmCreaBonoVip::ConfirmaTarjeta);
    connect(Command1, &QAbstractButton::clicked, this, &FRmCreaBonoVip::Grabar);
    // The flag is set before reject() because pide() reads it as soon as the dialog has closed.
    connect(cmdSalir, &QAbstractButton::clicked, this, [this] {
        m_cancelado = true;
        reject();
    });
}

bool FRmCreaBonoVip::pide(App &app, QWidget *parent)
{
    // The dialog lives on the stack, so Cancelado() has to be read before this function returns.
    FRmCreaBonoVip f(app, parent);
    app.dialogs().show(f);
    return !f.Cancelado();
}

void FRmCreaBonoVip::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    const QDate hoy = m_app.clock().today();
    // The day is padded to two digits and the month becomes a zero-based row: 5 March gives "05"
    // and row 2, "Marzo". Grabar() adds the 1 back when it builds the date.
    TxtCodigo[4]->setText(QStringLiteral("%1").arg(hoy.day(), 2, 10, QLatin1Char('0')));
    TxtCodigo[5]->setText(QString::number(hoy.year()));
    Combo1->setCurrentIndex(hoy.month() - 1);
    TxtCodigo[1]->setText(QStringLiteral("Bono VIP"));
    CampoActual = 0;
    // "0" stands for no customer; it stays until Enter confirms a card or a holder is picked.
    m_codCliente = QStringLiteral("0");
    Text4->setText(QStringLiteral("Sin Cliente"));
    TxtCodigo[2]->setText(QString::number(m_app.state<ParametrosFilasCreadas>().BotellasVip));
    {
        // Blocked so that setting the box again does not run the toggled handler, which would look
        // up m_familia before Form_Activate() has read it below.
        const QSignalBlocker b(Check3);
        Check3->setChecked(true);
    }
    // Closes once the notice of an unknown family is answered, outside the show.
    Form_Activate(true);
}

void FRmCreaBonoVip::Form_Activate(bool alMostrar)
{
    // Nothing in this class sets m_cerrando back to false, so once the close has been decided
    // later activations return here and the notice is not opened twice.
    if (m_cerrando)
        return;
    m_familia = m_app.state<ParametrosCobro>().BotellasFam;
    QString descripcion;
    // A description that cannot be read is treated like an unknown family: the error goes to the
    // log and the screen closes by the same path.
    try {
        descripcion = DameDescripcionFamilia(m_app, m_familia);
    } catch (const std::exception &e) {
        EscribeLog(m_app, QStringLiteral("FRmCreaBonoVip ") + TextoErrorRegistro(e));
        descripcion = QStringLiteral("Familia No Codificada");
    }
    if (descripcion == u"Familia No Codificada") {
        // Set before the notice opens, so that an activation arriving while it is up or pending
        // stops at the check above.
        m_cerrando = true;
        // The lambda captures only this, so the timer can keep a copy after the function has
        // returned. It closes without touching m_cancelado, which keeps the value it had.
        const auto cierra = [this] {
            auto &d = m_app.state<EstadoDialogos>();
            d.TipoMensaje = 1;
            d.TextoMensaje = QStringLiteral("No se Puede crear bonos") + u'\r'
                             + QStringLiteral("Modifique en el backofice ->parametros globales") + u'\r'
                             + QStringLiteral("el campo BOTELLAS_FAM por el codigo de una familia valida");
            MuestraMensaje(m_app);
            QDialog::reject();
        };
        // A zero timer runs when control is back in the event loop, after showEvent() has ended;
        // opening the notice and rejecting inside the show event would close a dialog still being
        // shown. With this as context, the call is dropped if the dialog is destroyed first.
        if (alMostrar)
            QTimer::singleShot(0, this, cierra);
        else
            cierra();
        return;
    }
    TxtArticuloBono->setText(descripcion);
    // The maximum goes back to the setting at each activation, so code that wants another value in
    // the box must write it after this call.
    TxtCodigo[2]->setText(QString::number(m_app.state<ParametrosFilasCreadas>().BotellasVip));
    TxtCodigo[0]->setFocus();
}

bool FRmCreaBonoVip::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::FocusIn)
        for (int i = 0; i < 6; ++i)
            if (objeto == TxtCodigo[size_t(i)]) {
                CampoActual = i;
                // Selecting is put off until the event that gave the focus is over, because a
                // mouse press handled after FocusIn would place the cursor and drop the selection.
                // The event itself is passed on, not consumed.
                QTimer::singleShot(0, TxtCodigo[size_t(i)], &QLineEdit::selectAll);
            }
    return QDialog::eventFilter(objeto, evento);
}

void FRmCreaBonoVip::aviso(const QString &texto)
{
    // The text travels through the shared EstadoDialogos, so it is set just before the notice
    // opens. The activation afterwards may find the family unknown and close the screen, so
    // callers can come back to a dialog that is already closing.
    m_app.state<EstadoDialogos>().TextoMensaje = texto;
    frmmensajetiemposhow(m_app);
    Form_Activate();
}

void FRmCreaBonoVip::CargaClienteTarjeta(const QString &codigo)
{
    // This runs while a code is still being typed, so a code that matches nobody is no error:
    // Text4 is left alone and no notice opens. Only the name is shown; m_codCliente is not changed
    // here.
    try {
        if (const auto c = BuscaClientePuntos(m_app, codigo))
            Text4->setText(c->Nombre);
    } catch (const std::exception &e) {
        EscribeLog(m_app, QStringLiteral("CargaClienteTarjeta ") + TextoErrorRegistro(e));
    }
}

void FRmCreaBonoVip::ConfirmaTarjeta()
{
    // Stays empty both when no customer has the card and when the lookup throws; either way the
    // card is refused below, and only the second case leaves a log entry.
    std::optional<ClienteTarjetaBono> c;
    try {
        c = BuscaClientePuntos(m_app, TxtCodigo[0]->text());
    } catch (const std::exception &e) {
        EscribeLog(m_app, QStringLiteral("ConfirmaTarjeta ") + TextoErrorRegistro(e));
    }
    if (c) {
        Text4->setText(c->Nombre);
        m_codCliente = c->CodInterno;
        return;
    }
    // The notice comes first because its activation writes to boxes and moves the focus. Clearing
    // the card box then emits textChanged and runs the name lookup again, so Text4 is cleared
    // after it and ends up empty.
    aviso(QStringLiteral("El codigo no pertenece a ningun cliente"));
    TxtCodigo[0]->clear();
    Text4->clear();
    // An empty code is stored as "0" by Grabar(), the same as no customer.
    m_codCliente.clear();
}

void FRmCreaBonoVip::BuscaCliente()
{
    // When no holder comes back, the customer already held stays as it was.
    if (const auto titular = EligeTitularBono(m_app, this)) {
        m_codCliente = titular->Codigo;
        Text4->setText(titular->Nombre);
    }
}

bool FRmCreaBonoVip::ValidaDatosBono()
{
    // The check receives the controls themselves and answers with the field that failed, which
    // decides below what is cleared and where the focus goes.
    const CampoBono falla = CompruebaCamposBono(
        m_app, {TxtCodigo[0], TxtCodigo[1], TxtArticuloBono, TxtCodigo[2], Check2, TxtCodigo[4], Combo1, TxtCodigo[5]});
    // A refusal has told why; its notice closing activates the screen again
    // before the refused box takes the focus (a refused maximum stays empty).
    if (falla != CampoBono::Ninguno)
        Form_Activate();
    // The activation above may have found the family unknown; the screen is then closing, so no
    // box is cleared or given the focus.
    if (m_cerrando)
        return false;
    if (falla == CampoBono::Maximo)
        TxtCodigo[2]->clear();
    if (falla == CampoBono::Codigo) {
        CampoActual = 0;
        TxtCodigo[0]->setFocus();
    } else if (falla == CampoBono::Fecha) {
        CampoActual = 4;
        TxtCodigo[4]->setFocus();
    }
    if (falla != CampoBono::Ninguno)
        return false;
    if (Check2->isChecked() && TxtCodigo[3]->text().isEmpty())
        TxtCodigo[3]->setText(QStringLiteral("Sin Observaciones"));
    return true;
}

void FRmCreaBonoVip::Grabar()
{
    auto &dl = m_app.state<EstadoDialogos>();
    m_cancelado = true;
    const QString codigo = TxtCodigo[0]->text().trimmed();
    // Looked up before the store, because afterwards the new row itself would make the card count
    // as having a voucher. If the lookup fails, the value stays false.
    bool tenia = false;
    try {
        tenia = !ExisteBono(m_app, codigo).isEmpty();
    } catch (const std::exception &e) {
        EscribeLog(m_app, QStringLiteral("ExisteTarjetaBono ") + TextoErrorRegistro(e));
    }
    if (!ValidaDatosBono())
        return;
    Bono b;
    b.ArticuloBono = TxtArticuloBono->text();
    b.Caduca = false;
    // The expiry date is kept although the voucher is stored as not expiring.
    if (Check2->isChecked())
        b.FechaCaduca = QDate(TxtCodigo[5]->text().toInt(), Combo1->currentIndex() + 1, TxtCodigo[4]->text().toInt());
    // The family code as last read by Form_Activate(), while ArticuloBono above takes the
    // description as the box shows it.
    b.CodArticuloBono = m_familia;
    // Only a confirmed or picked customer has a code here; a name shown while typing does not set
    // one, so without Enter the voucher is stored under "0".
    b.CodigoCliente = m_codCliente.isEmpty() ? QStringLiteral("0") : m_codCliente;
    b.CodigoTarjeta = TxtCodigo[0]->text();
    b.FechaExpedicion = m_app.clock().today();
    // Text that is not a number counts as 0.
    b.MaxBono = fmt::parseNumber(TxtCodigo[2]->text()).value_or(0);
    b.Nombre = TxtCodigo[1]->text();
    b.NombreCliente = Text4->text();
    b.BonoFamilia = true;
    try {
        GrabaBono(m_app, b);
        aviso(QStringLiteral("Datos grabados correctamente"));
    } catch (const std::exception &e) {
        dl.TipoMensaje = 1;
        dl.TextoMensaje = QStringLiteral("Error al crear el bono") + u'\r' + TextoError(e);
        MuestraMensaje(m_app);
        // This notice is opened directly and not through aviso(), so the activation that follows a
        // notice is called by hand.
        Form_Activate();
    }
    // A card without an earlier voucher gives tenia false, so m_cancelado becomes true and pide()
    // returns false; a card that had one gives pide() true. The dialog closes with reject() in
    // both cases, so the Qt result code tells nothing.
    m_cancelado = !tenia;
    reject();
}

} // namespace tpv
