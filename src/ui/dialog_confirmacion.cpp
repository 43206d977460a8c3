/*
 * Asks a yes/no question and answers yes when the countdown runs out. pregunta() puts the text in
 * the shared EstadoDialogos, builds the dialog, sets its seconds and shows it. showEvent() then
 * starts the one-second timer or hides the countdown. Si() and No() record the answer in
 * m_respuesta, which pregunta() reads after the dialog has closed.
 */
#include "ui/dialog_confirmacion.h"

#include "core/app.h"
#include "core/mensajes.h"
#include "core/puntero_raton.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/geometry.h"
#include "ui/touch_button.h"
#include "ui/touch_style.h"

#include <QLabel>
#include <QTimer>

namespace tpv {

namespace {

QString cuentaAtras(int segundos)
{
    return QStringLiteral("Auto pulsacion de \"SI\" en ") + QString::number(segundos) + QStringLiteral(" segundos");
}

} // namespace

Dialog::Dialog(App &app, QWidget *parent)
    : QDialog(parent)
    , m_app(app)
{
    setObjectName(QStringLiteral("Dialog"));
    setWindowTitle(QStringLiteral("Confirmación"));
    setModal(true);
    ui::applyDialogStyle(*this);
    resize(ui::twips(6000), ui::twips(3600));

    // The question comes from shared state, so it has to be stored there before the dialog is
    // built.
    Label2 = new QLabel(m_app.state<EstadoDialogos>().TextoMensaje, this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(ui::twipsRect(120, 120, 5760, 1200));
    Label2->setWordWrap(true);
    Label2->setAlignment(Qt::AlignCenter);
    Label2->setFont(ui::dialogFont(12, true));
    Command1 = new ui::TouchButton(QStringLiteral("SI"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(ui::twipsRect(600, 1440, 1800, 1200));
    Command1->setPicture(ui::FrmDibujosMesas::ImageList48(45));
    Command2 = new ui::TouchButton(QStringLiteral("NO"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setGeometry(ui::twipsRect(3600, 1440, 1800, 1200));
    Command2->setPicture(ui::FrmDibujosMesas::ImageList48(46));
    Label1 = new QLabel(cuentaAtras(10), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(ui::twipsRect(120, 2880, 5760, 400));
    Label1->setAlignment(Qt::AlignCenter);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &Dialog::Timer1_Timer);
    connect(Command1, &QAbstractButton::clicked, this, &Dialog::Si);
    connect(Command2, &QAbstractButton::clicked, this, &Dialog::No);
    m_contador = 0;
}

void Dialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_contador = 0;
    // Read again on each showing, as the shared text may have changed since construction.
    Label2->setText(m_app.state<EstadoDialogos>().TextoMensaje);
    // A busy pointer left by the opener would hide that an answer is awaited.
    PonPunteroNormal();
    // 98 is the longest countdown; from 99 on only the operator can answer.
    if (NumeroSegundos < 99) {
        Timer1->start();
    } else {
        Timer1->stop();
        Label1->hide();
    }
}

void Dialog::hideEvent(QHideEvent *event)
{
    // However it closes (a key, the countdown, Escape), no later automatic yes.
    Timer1->stop();
    QDialog::hideEvent(event);
}

// The label is set before the count goes up. With NumeroSegundos at 10, the first tick shows 10,
// the eleventh shows 0, raises the count to 11 and calls Si().
void Dialog::Timer1_Timer()
{
    Label1->setText(cuentaAtras(NumeroSegundos - m_contador));
    ++m_contador;
    if (m_contador > NumeroSegundos)
        Si();
}

void Dialog::Si()
{
    Timer1->stop();
    // Set before accept() closes the dialog, so the answer is there when the caller looks.
    m_respuesta = true;
    accept();
}

void Dialog::No()
{
    Timer1->stop();
    m_respuesta = false;
    reject();
}

bool Dialog::pregunta(App &app, QWidget *parent, const QString &texto, int segundos)
{
    app.state<EstadoDialogos>().TextoMensaje = texto;
    Dialog dialogo(app, parent);
    // Must precede show(), because showEvent() uses this value to choose between countdown and
    // waiting.
    dialogo.NumeroSegundos = segundos;
    app.dialogs().show(dialogo);
    // Closed without a key: no.
    return dialogo.Respuesta().value_or(false);
}

} // namespace tpv
