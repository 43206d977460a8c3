/*
 * Shows a modal message and brings back a yes/no answer, plus a mark for the article key. The
 * first show event runs load(), which takes the text and type from the application's shared state,
 * so these must be set before the window is shown. Keys, accept(), reject() and the automatic
 * timeout all end in answer(), which stores the result, clears the one-time settings and closes.
 * An important message first hides its keys behind a five-second countdown run by Timer1.
 */
#include "ui/frm_mensaje.h"

#include "core/app.h"
#include "core/mensajes.h"
#include "core/puntero_raton.h"

#include "ui/frm_dibujos_mesas.h"
#include "ui/touch_button.h"
#include "ui/touch_style.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>

namespace tpv {

namespace {

// Sizes in pixels. Three keys take 495 of the 569 across, which leaves 74 for the gaps between
// them.
constexpr int kAncho = 569;
constexpr int kAlto = 337;
constexpr int kAnchoBoton = 165;
constexpr int kAltoBoton = 76;

// Message texts break lines with a carriage return alone.
QString lineasPantalla(QString texto)
{
    // The pair has to go first: replacing the lone carriage return before it would turn "a\r\nb"
    // into two line breaks instead of one.
    texto.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    texto.replace(u'\r', u'\n');
    return texto;
}

QLabel *etiqueta(QWidget *parent, const QRect &geometry, const QFont &font)
{
    auto *label = new QLabel(parent);
    label->setGeometry(geometry);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

} // namespace

FrmMensaje::FrmMensaje(App &app, QWidget *parent)
    : ui::DialogoTactil(parent)
    , EsImportante(app.state<EstadoFrmMensaje>().EsImportante)
    , Texto2(app.state<EstadoFrmMensaje>().Texto2)
    , miTiempo(app.state<EstadoFrmMensaje>().miTiempo)
    , m_app(app)
{
    setObjectName(QStringLiteral("FrmMensaje"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(kAncho, kAlto);
    ui::applyDialogStyle(*this);

    // Under the button row, which covers it once the countdown is over.
    Label3 = etiqueta(this, QRect(kAncho - 62, kAlto - 62, 50, 50), ui::dialogFont(24, true));
    Label3->setObjectName(QStringLiteral("Label3"));
    // Without the automatic fill the label would not paint the Window colour set in the palette
    // below.
    Label3->setAutoFillBackground(true);
    QPalette square = Label3->palette();
    square.setColor(QPalette::Window, QColor(58, 58, 58));
    square.setColor(QPalette::WindowText, QColor(200, 200, 200));
    Label3->setPalette(square);

    Label1 = etiqueta(this, QRect(0, 8, kAncho, 34), ui::dialogFont(16, true));
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setText(QStringLiteral("¡¡ AVISO IMPORTANTE !!"));

    LblMensaje = etiqueta(this, QRect(16, 46, kAncho - 32, 150), ui::dialogFont(15.75));
    LblMensaje->setObjectName(QStringLiteral("LblMensaje"));

    Label2 = etiqueta(this, QRect(16, 198, kAncho - 32, 32), ui::dialogFont(12, true));
    Label2->setObjectName(QStringLiteral("Label2"));

    filaBotones = new QWidget(this);
    filaBotones->setObjectName(QStringLiteral("filaBotones"));
    filaBotones->setGeometry(0, 240, kAncho, kAltoBoton + 8);

    // Four equal gaps, two of them at the edges: 74 / 4 gives 18, so the columns start at 18, 201
    // and 384. load() spreads the keys again once it knows which ones stay.
    const int hueco = (kAncho - 3 * kAnchoBoton) / 4;
    auto boton = [this, hueco](const QString &name, const QString &caption, int column) {
        auto *button = new ui::TouchButton(caption, filaBotones);
        button->setObjectName(name);
        button->setGeometry(hueco + column * (kAnchoBoton + hueco), 4, kAnchoBoton, kAltoBoton);
        button->setFont(ui::dialogFont(13, true));
        return button;
    };
    Command1 = boton(QStringLiteral("Command1"), QStringLiteral("Aceptar"), 0);
    Command2 = boton(QStringLiteral("Command2"), QStringLiteral("Cancelar"), 1);
    Command3 = boton(QStringLiteral("Command3"), QStringLiteral("Artículo"), 2);
    Command3->hide();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    Timer3 = new QTimer(this);
    Timer3->setObjectName(QStringLiteral("Timer3"));
    Timer3->setInterval(0);

    connect(Command1, &ui::TouchButton::clicked, this, [this] { answer(true, false); });
    connect(Command2, &ui::TouchButton::clicked, this, [this] { answer(false, false); });
    connect(Command3, &ui::TouchButton::clicked, this, [this] { answer(true, true); });
    connect(Timer1, &QTimer::timeout, this, &FrmMensaje::Timer1_Timer);
    connect(Timer3, &QTimer::timeout, this, &FrmMensaje::Timer3_Timer);
}

FrmMensaje::~FrmMensaje() = default;

void FrmMensaje::load()
{
    auto &dialogos = m_app.state<EstadoDialogos>();
    const short tipo = dialogos.TipoMensaje;

    Command1->setPicture(ui::FrmDibujosMesas::ImageList48(45));
    Command2->setPicture(ui::FrmDibujosMesas::ImageList48(46));
    Command3->setPicture(ui::FrmDibujosMesas::ImageList128(33));
    QApplication::beep();

    // Any number of seconds works (the old 16-bit interval failed above 32,
    // and the message was then not shown at all).
    if (miTiempo >= 1) {
        Timer3->setInterval(int(miTiempo) * 1000);
        // Started only for a positive time, since a timer with interval 0 fires as soon as the
        // event loop is idle and would accept the message at once.
        Timer3->start();
    } else {
        Timer3->setInterval(0);
        Timer3->stop();
    }
    PonPunteroNormal();

    // Type 3 offers accept and article, type 1 accept alone, and other values accept and cancel.
    if (tipo == 3) {
        Command3->show();
        Command2->hide();
    }
    if (EsImportante) {
        Label1->show();
        QApplication::beep();
        QApplication::beep();
    } else {
        Label1->hide();
    }
    if (tipo == 1)
        Command2->hide();
    // The keys shown spread evenly under the centred text.
    QList<ui::TouchButton *> teclas;
    // isHidden() reads the key's own hidden flag, so it reflects the choices made above and not
    // whether the key is already on screen.
    for (ui::TouchButton *b : {Command1, Command2, Command3})
        if (!b->isHidden())
            teclas << b;
    // One gap more than there are keys: two keys give (569 - 330) / 3 = 79, so they stand at 79
    // and 323; a single key stands at 202. Accept is never hidden, so the list is not empty.
    const int hueco = (kAncho - int(teclas.size()) * kAnchoBoton) / int(teclas.size() + 1);
    for (int i = 0; i < teclas.size(); ++i)
        teclas[i]->move(hueco + i * (kAnchoBoton + hueco), teclas[i]->y());
    LblMensaje->setText(lineasPantalla(dialogos.TextoMensaje));
    if (!Texto2.isEmpty()) {
        Label2->setText(lineasPantalla(Texto2));
        Label2->show();
    } else {
        Label2->hide();
    }
    // The type holds for one message. The next one gets accept and cancel unless its caller sets
    // another type.
    dialogos.TipoMensaje = 2;

    if (EsImportante) {
        // Hiding the row takes all the keys away together and keeps each key's own shown or hidden
        // state for when the row returns.
        filaBotones->hide();
        m_cuentaAtras = 5;
        Label3->setText(QString::number(m_cuentaAtras));
        Label3->setAutoFillBackground(true);
        Label3->show();
        Timer1->setInterval(1000);
        Timer1->start();
    } else {
        Label3->hide();
    }
    // The window stays on top by its flags.
    activateWindow();
}

void FrmMensaje::Timer1_Timer()
{
    // From 5 the ticks show 4, 3, 2 and 1; the fifth reaches 0 and brings the keys back.
    --m_cuentaAtras;
    Label3->setText(QString::number(m_cuentaAtras));
    if (m_cuentaAtras < 1) {
        Timer1->stop();
        Timer1->setInterval(0);
        filaBotones->show();
        Label3->clear();
        Label3->setAutoFillBackground(false);
        m_cuentaAtras = 5;
    }
}

// Running out of time counts as pressing accept, not cancel.
void FrmMensaje::Timer3_Timer()
{
    answer(true, false);
}

void FrmMensaje::answer(bool respuesta, bool articulo)
{
    // Stored before the dialog closes, so the result is ready when control returns to the caller.
    // The second value is true only for the article key.
    m_resultado = {respuesta, articulo};
    EsImportante = false;
    miTiempo = 0;
    stopTimers();
    // Calls the base class directly, as the timers are already stopped and the override below
    // would only stop them again.
    QDialog::done(respuesta ? QDialog::Accepted : QDialog::Rejected);
}

void FrmMensaje::accept()
{
    answer(true, false);
}

void FrmMensaje::reject()
{
    answer(false, false);
}

void FrmMensaje::done(int result)
{
    // Closing through here with a bare code stops the timers but leaves m_resultado as it was.
    stopTimers();
    QDialog::done(result);
}

void FrmMensaje::stopTimers()
{
    Timer1->stop();
    Timer3->stop();
}

void FrmMensaje::showEvent(QShowEvent *event)
{
    // One object per showing: the window is built from its design each time.
    if (!m_loaded) {
        m_loaded = true;
        load();
    }
    // Registered at every showing, unlike load(), because hideEvent() removes the entry each time.
    m_app.state<FrmMensajeAbierto>().Abierto = this;
    QDialog::showEvent(event);
}

void FrmMensaje::hideEvent(QHideEvent *event)
{
    // A window closed from outside must not answer later from its timers.
    stopTimers();
    auto &estado = m_app.state<FrmMensajeAbierto>();
    // Cleared only if it still points here, so that hiding this window does not drop the entry of
    // another one shown later.
    if (estado.Abierto == this)
        estado.Abierto = nullptr;
    QDialog::hideEvent(event);
}

} // namespace tpv
