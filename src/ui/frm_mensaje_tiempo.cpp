/*
 * Shows a short modal notice that a timer closes. The first showEvent() runs load(), which takes
 * the text from shared state, sets the delay and starts Timer1; its tick ends the dialog. The
 * window also registers itself while visible, which lets a newer notice find it and close it
 * through reject().
 */
#include "ui/frm_mensaje_tiempo.h"

#include "core/app.h"
#include "core/errores.h"
#include "core/mensajes.h"
#include "core/puntero_raton.h"
#include "core/registro_diario.h"

#include "ui/touch_style.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>

#include <exception>

namespace tpv {

namespace {

constexpr int kAnchoFrmMensajeTiempo = 513;
constexpr int kAltoFrmMensajeTiempo = 226;

} // namespace

// MasTiempo is a reference into the shared state, so a flag set elsewhere is seen by load(), and
// clearing it here clears it for the next notice too.
FrmMensajeTiempo::FrmMensajeTiempo(App &app, QWidget *parent)
    : ui::DialogoTactil(parent)
    , MasTiempo(app.state<EstadoFrmMensajeTiempo>().MasTiempo)
    , m_app(app)
{
    setObjectName(QStringLiteral("FrmMensajeTiempo"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(kAnchoFrmMensajeTiempo, kAltoFrmMensajeTiempo);
    ui::applyDialogStyle(*this);

    LblMensaje = new QLabel(this);
    LblMensaje->setObjectName(QStringLiteral("LblMensaje"));
    LblMensaje->setGeometry(16, 16, kAnchoFrmMensajeTiempo - 32, 150);
    LblMensaje->setFont(ui::dialogFont(15.75));
    LblMensaje->setAlignment(Qt::AlignCenter);
    LblMensaje->setWordWrap(true);

    Label1 = new QLabel(QStringLiteral("Espere por favor ..."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(16, 172, kAnchoFrmMensajeTiempo - 32, 36);
    Label1->setFont(ui::dialogFont(14, true));
    Label1->setAlignment(Qt::AlignCenter);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &FrmMensajeTiempo::Timer1_Timer);
}

FrmMensajeTiempo::~FrmMensajeTiempo() = default;

void FrmMensajeTiempo::load()
{
    const QString &texto = m_app.state<EstadoDialogos>().TextoMensaje;
    PonPunteroNormal();
    QApplication::beep();
    // 1000 ms becomes 50000 ms. This multiplies the current interval, so load() must run only once
    // per object.
    if (MasTiempo)
        Timer1->setInterval(Timer1->interval() * 50);
    QString pantalla = texto;
    // The pair goes first: replacing a lone CR first would turn each CR LF into two line breaks.
    pantalla.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    pantalla.replace(u'\r', u'\n');
    LblMensaje->setText(pantalla);
    // The raw text is compared, and an exact match sets 100 ms even over the 50 seconds of
    // MasTiempo.
    if (texto == QLatin1String("Productos reenviados a cocina")
        || texto == QStringLiteral("Productos en su lugar de Preparación")) {
        Label1->show();
        Timer1->setInterval(100);
    } else {
        Label1->hide();
    }
    Timer1->start();
    // The window stays on top by its flags.
    activateWindow();
}

void FrmMensajeTiempo::Timer1_Timer()
{
    try {
        // The longer delay is good for one notice, so the flag is cleared before closing.
        MasTiempo = false;
        Timer1->stop();
        QDialog::done(QDialog::Accepted);
    } catch (const std::exception &error) {
        MasTiempo = false;
        EscribeLog(m_app, QStringLiteral("mensaje tiempo Err ") + TextoErrorRegistro(error));
        EscribeLog(m_app, m_app.state<EstadoDialogos>().TextoMensaje);
    }
}

void FrmMensajeTiempo::accept()
{
    Timer1_Timer();
}

// Closing from outside (a newer notice) keeps MasTiempo for the next one.
void FrmMensajeTiempo::reject()
{
    Timer1->stop();
    QDialog::done(QDialog::Rejected);
}

void FrmMensajeTiempo::showEvent(QShowEvent *event)
{
    if (!m_loaded) {
        m_loaded = true;
        load();
    }
    m_app.state<FrmMensajeTiempoAbierto>().Abierto = this;
    QDialog::showEvent(event);
}

void FrmMensajeTiempo::hideEvent(QHideEvent *event)
{
    Timer1->stop();
    auto &estado = m_app.state<FrmMensajeTiempoAbierto>();
    // A newer notice may have registered already, so only this window's own entry is cleared.
    if (estado.Abierto == this)
        estado.Abierto = nullptr;
    QDialog::hideEvent(event);
}

} // namespace tpv
