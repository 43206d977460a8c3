/*
 * Carries one cash machine payment from the opening of a modal dialog to its result in Pagado. The
 * first showEvent fills in the texts the caller has set and starts three timers: Timer1 leads to
 * RealizaPagoEspera, Timer2 drives the background pulse and Timer3 the reveal. While the payment
 * call runs, m_pagando makes reject() do nothing, so the dialog cannot close under it.
 * Command2_Click works alongside that call: it withdraws the command file, records the
 * cancellation in EstadoCajon and leaves the closing to Timer4.
 */
#include "payment/frm_mensaje_cajon_espera.h"

#include "core/app.h"
#include "core/formato.h"
#include "core/mensajes.h"
#include "core/puntero_raton.h"
#include "core/registro_diario.h"
#include "payment/marco_cajon.h"
#include "payment/pago_cajon.h"
#include "payment/programa_cajon.h"
#include "platform/wait.h"
#include "state/estado_cajon.h"
#include "ui/colocados.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/redondea_formulario.h"
#include "ui/touch_button.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace tpv {

FrmMensajeCajonEspera::FrmMensajeCajonEspera(App &app, QWidget *parent)
    : QDialog(parent, Qt::FramelessWindowHint)
    , m_app(app)
{
    setObjectName(QStringLiteral("FrmMensajeCajonEspera"));
    setModal(true);
    resize(600, 300);
    auto *fondo = new QVBoxLayout(this);
    FrameCentrado = ui::Nombrado<QFrame>(this, QStringLiteral("FrameCentrado"));
    fondo->addWidget(FrameCentrado);
    auto *l = new QVBoxLayout(FrameCentrado);
    LblMensaje = ui::Nombrado<QLabel>(FrameCentrado, QStringLiteral("LblMensaje"));
    LblMensaje->setAlignment(Qt::AlignCenter);
    Label2 = new QLabel(QStringLiteral("0,00"), FrameCentrado);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setAlignment(Qt::AlignCenter);
    QFont grande = Label2->font();
    grande.setPointSize(24);
    grande.setBold(true);
    Label2->setFont(grande);
    Label4 = new QLabel(QStringLiteral("Si el cajón automatico no responde, pulse cancelar"), FrameCentrado);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setAlignment(Qt::AlignCenter);
    Label4->hide();
    Command2 = new ui::TouchButton(QStringLiteral("Cancelar"), FrameCentrado);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setMinimumHeight(60);
    Command2->hide();
    l->addWidget(LblMensaje);
    l->addWidget(Label2);
    l->addWidget(Label4);
    l->addWidget(Command2);
    connect(Command2, &QAbstractButton::clicked, this, &FrmMensajeCajonEspera::Command2_Click);

    // Each timer is a child of the dialog and is destroyed with it, so no tick can reach a dead
    // object.
    auto timer = [this](const char *nombre, int ms) {
        auto *t = new QTimer(this);
        t->setObjectName(QLatin1String(nombre));
        t->setInterval(ms);
        return t;
    };
    Timer1 = timer("Timer1", 50);
    // Single shot, since the payment is started once; Timer2 and Timer3 repeat until something
    // stops them.
    Timer1->setSingleShot(true);
    Timer2 = timer("Timer2", 150);
    Timer3 = timer("Timer3", app.state<TiemposCajon>().RevelaEspera);
    Timer4 = timer("Timer4", app.state<TiemposCajon>().CierreTrasCancelar);
    connect(Timer1, &QTimer::timeout, this, &FrmMensajeCajonEspera::RealizaPagoEspera);
    connect(Timer2, &QTimer::timeout, this, &FrmMensajeCajonEspera::Timer2_Timer);
    connect(Timer3, &QTimer::timeout, this, &FrmMensajeCajonEspera::Timer3_Timer);
    // Stopped first because it is a repeating timer. If the payment call is still running,
    // reject() is ignored here and RealizaPagoEspera closes the dialog when the call returns.
    connect(Timer4, &QTimer::timeout, this, [this] {
        Timer4->stop();
        reject();
    });
}

// The set-up runs on the first showing alone. A dialog shown a second time would not start its
// timers again, so each payment needs a new object.
void FrmMensajeCajonEspera::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_primeraActivacion)
        return;
    m_primeraActivacion = false;
    Command2->setPicture(ui::FrmDibujosMesas::ImageList48(46));
    // Taken before the rounding calls and given back at the reveal, whatever size the window has
    // by then.
    m_tamanoDiseno = size();
    m_pulso = 0;
    m_revela = 0;
    RedondeaFormulario(*this, 25);
    RedondeaForm(*FrameCentrado, false);
    LblMensaje->setText(Operacion);
    Label2->setText(FormateaTextoDosDecimales(m_app, ImporteOperacion));
    if (const QScreen *s = screen())
        move(s->geometry().x() + (s->geometry().width() - width()) / 2, s->geometry().y() + 100 / 15);
    // Open but invisible until the reveal: a payment answered at once never
    // shows the screen.
    setWindowOpacity(0.0);
    Timer1->start();
    Timer2->start();
    Timer3->start();
    PonPunteroNormal();
}

void FrmMensajeCajonEspera::RealizaPagoEspera()
{
    // Either flag ends a second call early: m_pagando while the first is waiting, m_pedido after
    // it has returned. A second command for the same sale is thus not written.
    Timer1->stop();
    if (m_pagando || m_pedido)
        return;
    m_pagando = true;
    m_pedido = true;
    const bool pagado = crearFicheroPagoCashDroVerifica(m_app, ImporteOperacion, OperacionTexto);
    m_pagando = false;
    // Pagado is set before the dialog closes, because the caller reads it as soon as the modal
    // show returns.
    Pagado = pagado;
    Command2->hide();
    EscribeLog(m_app, pagado ? QStringLiteral("Pago aceptado") : QStringLiteral("Pago cancelado"));
    Timer2->stop();
    Timer3->stop();
    // A dialog that is already hidden gets no second result.
    if (isVisible())
        pagado ? accept() : reject();
}

void FrmMensajeCajonEspera::reject()
{
    if (m_pagando)
        return;
    QDialog::reject();
}

// The colour moves only while the active modal window is the one named FRMMENSAJE; otherwise the
// tick just repaints. After the first grey tick a cycle takes 41 ticks: 20 down, 20 up and one
// still, about 6.15 s at 150 ms.
void FrmMensajeCajonEspera::Timer2_Timer()
{
    const QWidget *activa = QApplication::activeModalWidget();
    if (!activa || activa->objectName().toUpper() != u"FRMMENSAJE") {
        update();
        return;
    }
    QPalette p = palette();
    QColor c = p.color(QPalette::Window);
    // The colour number is blue * 65536 + green * 256 + red.
    auto numero = [](const QColor &col) { return col.blue() * 65536 + col.green() * 256 + col.red(); };
    // Stepping the whole number by 15 changes red first and borrows from green. Grey 128,128,128
    // is 8421504; less 15 it gives red 113 with green and blue still 128. Twenty steps down end at
    // 84,127,128, and twenty up return to the grey.
    auto color = [](int n) { return QColor(n & 0xFF, (n >> 8) & 0xFF, (n >> 16) & 0xFF); };
    if (m_pulso == 0)
        c = QColor(128, 128, 128);
    else if (m_pulso <= 20)
        c = color(std::max(0, numero(c) - 15));
    else if (m_pulso <= 40)
        c = color(std::min(0xFFFFFF, numero(c) + 15));
    else
        m_pulso = 0;  // one still tick, then the cycle runs down again
    p.setColor(QPalette::Window, c);
    setPalette(p);
    ++m_pulso;
    update();
}

// Ticks 1 to 31 only count and the 32nd reveals the screen, so the delay is 32 times the
// RevelaEspera interval.
void FrmMensajeCajonEspera::Timer3_Timer()
{
    if (m_revela <= 30) {
        ++m_revela;
        return;
    }
    m_revela = 0;
    Command2->show();
    Command2->setPicture(ui::FrmDibujosMesas::ImageList48(46));
    Label4->show();
    setWindowOpacity(1.0);
    if (m_tamanoDiseno.isValid())
        resize(m_tamanoDiseno);
}

void FrmMensajeCajonEspera::Command2_Click()
{
    // EstadoDialogos is shared by the message screens, so the type and text are written just
    // before each one is shown.
    auto &d = m_app.state<EstadoDialogos>();
    m_app.state<EstadoFrmMensaje>().EsImportante = true;
    d.TipoMensaje = 2;
    d.TextoMensaje = QStringLiteral("Fallo la conexión con el cajón automatico. ") + u'\r'
                     + QStringLiteral("¿Cancelar la operación?");
    if (!MuestraMensaje(m_app))
        return;
    // The pause lets a control program that is about to take the payment do
    // so; the screen stays alive meanwhile.
    PonPunteroEspera();
    platform::sleepKeepingAlive(m_app.state<TiemposCajon>().PausaCancelacion);
    PonPunteroNormal();
    // The command is withdrawn by moving it away: once moved, the control
    // program can no longer take it, so the payment cannot happen behind
    // the cancellation.
    const bool retirado = RetiraComandoCajon(m_app, RutaFicheroATratar);
    if (retirado) {
        m_app.state<EstadoCajon>().CancelaPagoCajon = true;
        Timer1->stop();
        Timer2->stop();
        Timer3->stop();
        // Started before the next question, so the closing does not depend on what the operator
        // answers.
        Timer4->start();
        d.TipoMensaje = 2;
        d.TextoMensaje = QStringLiteral("¿Desea reactivar la conexión con el cajón?");
        if (MuestraMensaje(m_app))
            ReactivaCAjonAuto(m_app);
    } else {
        // Taken by the machine: only its answer, or the time limit, settles it.
        EscribeLog(m_app, QStringLiteral("Intentamos cancelar pero el cajon ya habia tomado el cobro"));
        d.TextoMensaje = QStringLiteral("El cajón ya ha tomado el cobro: se espera su respuesta");
        frmmensajetiemposhow(m_app);
    }
}

} // namespace tpv
