/*
 * Polls for a marker file and moves the main window between shown and hidden to match it. tick()
 * compares the file with m_oculta and acts only when they differ, calling OcultaVentas() to hide
 * or restore. Touches on the button just delete the file through PideVolver(), so the restore
 * still runs from the timer. eventFilter() covers a window reactivated by other means. Once either
 * path ends the watch, Arranca() has to be called to start it again.
 */
#include "ui/boton_flotante.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QToolButton>
#include <QWidget>

namespace tpv::ui {

BotonFlotante::BotonFlotante(QWidget *ventana, const QString &marcador)
    : QObject(ventana)
    , m_ventana(ventana)
    , m_marcador(marcador)
{
    setObjectName(QStringLiteral("BotonFlotante"));
    TimrBotonFlotante = new QTimer(this);
    TimrBotonFlotante->setObjectName(QStringLiteral("TimrBotonFlotante"));
    connect(TimrBotonFlotante, &QTimer::timeout, this, &BotonFlotante::tick);
    Boton = new QToolButton;
    Boton->setObjectName(QStringLiteral("BotonFlotante"));
    Boton->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    Boton->setText(QStringLiteral("TPV"));
    Boton->setToolTip(QStringLiteral("Mostrar el programa"));
    // The 32 px radius in the style sheet is half this side, which makes the button a circle.
    Boton->setFixedSize(64, 64);
    Boton->setStyleSheet(QStringLiteral("QToolButton { background: rgb(28,28,28); color: white; font: bold 14pt;"
                                        " border: 2px solid white; border-radius: 32px; }"));
    // The marker goes; the next tick brings the window back.
    connect(Boton, &QToolButton::clicked, this, &BotonFlotante::PideVolver);
    m_ventana->installEventFilter(this);
}

BotonFlotante::~BotonFlotante()
{
    // Boton has no parent, so nothing else frees it; the timer is a child of this object and goes
    // with it.
    delete Boton;
}

BotonFlotante *BotonFlotante::De(QWidget *ventana, const QString &marcador)
{
    // Any widget inside the window leads to the same watch, which is found by the object name the
    // constructor sets.
    QWidget *principal = ventana->window();
    auto *vigia = principal->findChild<BotonFlotante *>(QStringLiteral("BotonFlotante"), Qt::FindDirectChildrenOnly);
    if (!vigia)
        vigia = new BotonFlotante(principal, marcador);
    // A watch that already existed takes the new marker path too.
    vigia->m_marcador = marcador;
    return vigia;
}

void BotonFlotante::Arranca()
{
    TimrBotonFlotante->stop();
    TimrBotonFlotante->setInterval(500);
    TimrBotonFlotante->start();
}

void BotonFlotante::PideVolver()
{
    if (m_oculta && QFileInfo::exists(m_marcador))
        QFile::remove(m_marcador);
}

void BotonFlotante::MuestraDeNuevo()
{
    if (!m_oculta)
        return;
    Boton->hide();
    Boton->show();
    Boton->raise();
}

namespace {

QString nombrePantalla(const QWidget &w)
{
    if (!w.objectName().isEmpty())
        return w.objectName();
    const QString clase = QString::fromLatin1(w.metaObject()->className());
    const qsizetype separador = clase.lastIndexOf(QLatin1String("::"));
    // Skips the two colons: "tpv::ui::BotonFlotante" gives "BotonFlotante".
    return separador < 0 ? clase : clase.mid(separador + 2);
}

} // namespace

QString BotonFlotante::DameFormularioActivo() const
{
    // The modal screen goes first because it can be open while no window of the program has the
    // focus.
    QWidget *activa = QApplication::activeModalWidget();
    if (!activa)
        activa = QApplication::activeWindow();
    if (!activa || activa == m_ventana || activa == Boton)
        return {};
    // Upper case is needed for the match in OcultaVentas(), which compares upper-cased names.
    return nombrePantalla(*activa).toUpper();
}

void BotonFlotante::OcultaVentas(const QString &formulario, bool restaura)
{
    if (restaura) {
        Boton->hide();
        // Back as it was (full screen stays full screen), else maximised.
        if (m_estadoPrevio == Qt::WindowNoState)
            m_ventana->showMaximized();
        else {
            m_ventana->setWindowState(m_estadoPrevio);
            m_ventana->show();
        }
        m_ventana->raise();
        m_ventana->activateWindow();
        return;
    }
    if (!formulario.isEmpty()) {
        // A modal screen hidden ends its wait: its caller goes on as if closed.
        const QWidgetList pantallas = QApplication::topLevelWidgets();
        for (QWidget *w : pantallas)
            if (w != m_ventana && w != Boton && w->isVisible() && nombrePantalla(*w).toUpper() == formulario)
                w->hide();
    }
    // The minimised bit is dropped so that the restore cannot bring the window back minimised.
    // Maximised plus minimised is kept as maximised; minimised alone becomes WindowNoState, which
    // restores as maximised.
    m_estadoPrevio = m_ventana->windowState() & ~Qt::WindowMinimized;
    m_ventana->showMinimized();
    Boton->show();
    Boton->raise();
}

bool BotonFlotante::eventFilter(QObject *objeto, QEvent *evento)
{
    // The window activated again while hidden, not by this watch: the watch
    // ends and the marker stays for the next start.
    if (objeto == m_ventana && m_oculta && evento->type() == QEvent::ActivationChange
        && m_ventana->isActiveWindow() && !m_ventana->isMinimized()) {
        m_oculta = false;
        TimrBotonFlotante->stop();
        Boton->hide();
    }
    // The filter only observes; the event still reaches the window.
    return QObject::eventFilter(objeto, evento);
}

void BotonFlotante::tick()
{
    const bool existe = QFileInfo::exists(m_marcador);
    if (existe && !m_oculta) {
        m_oculta = true;
        m_formularioOculto = DameFormularioActivo();
        OcultaVentas(m_formularioOculto, false);
    } else if (!existe && m_oculta) {
        // Cleared before the window is activated, so that eventFilter() does not take this
        // activation for an outside one.
        m_oculta = false;
        TimrBotonFlotante->stop();
        OcultaVentas(m_formularioOculto, true);
    }
    // Otherwise the watch goes on: a marker written later still hides.
}

} // namespace tpv::ui
