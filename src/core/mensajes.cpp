// The message dialogs' show procedures: at most one of each on screen, a
// newer request replacing the open one.
#include "mensajes.h"

#include "app.h"
#include "frm_mensaje.h"
#include "frm_mensaje_tiempo.h"
#include "puntero_raton.h"
#include "registro_diario.h"

#include <QApplication>
#include <QThread>
#include <QWidget>

#include <exception>

namespace tpv {

namespace {

QString nombreVentana(const QWidget &window)
{
    if (!window.objectName().isEmpty())
        return window.objectName();
    const QString className = QString::fromLatin1(window.metaObject()->className());
    const qsizetype separator = className.lastIndexOf(QLatin1String("::"));
    return separator < 0 ? className : className.mid(separator + 2);
}

QString descripcion(const std::exception &error)
{
    return QString::fromUtf8(error.what());
}

} // namespace

void MuestraMensaje(App &app)
{
    try {
        if (EstaFormularioCargado(app, QStringLiteral("FrmMensaje"))) {
            // Closed without an answer; its caller reads the newer one.
            if (FrmMensaje *abierto = app.state<EstadoFrmMensaje>().Abierto)
                abierto->done(QDialog::Rejected);
        }
        FrmMensaje dialogo(app);
        app.dialogs().show(dialogo);
    } catch (...) {
        EscribeLog(app, QStringLiteral("Fallo al mostrar mensaje"));
        EscribeLog(app, app.state<EstadoDialogos>().TextoMensaje);
    }
}

void frmmensajetiemposhow(App &app)
{
    try {
        if (EstaFormularioCargado(app, QStringLiteral("FrmMensajeTiempo"))) {
            // Let the open notice be read a moment; the thread is held, on purpose.
            PonPunteroEspera();
            QThread::msleep(250);
            PonPunteroNormal();
            DescargaMensajeTiempo(app);
        }
        FrmMensajeTiempo dialogo(app);
        app.dialogs().show(dialogo);
    } catch (const std::exception &error) {
        EscribeLog(app, QStringLiteral("frmmensajetiemposhow ") + descripcion(error));
    } catch (...) {
        EscribeLog(app, QStringLiteral("frmmensajetiemposhow "));
    }
}

bool EstaFormularioCargado(App &app, const QString &nombre)
{
    try {
        if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
            return false;
        const QString buscado = nombre.toUpper();
        const QWidgetList windows = QApplication::topLevelWidgets();
        for (const QWidget *window : windows) {
            // A dialog is loaded while it is on screen; it is rebuilt for
            // every showing. Other windows are loaded while they exist.
            if (window->inherits("QDialog") && !window->isVisible())
                continue;
            if (nombreVentana(*window).toUpper() == buscado)
                return true;
        }
        return false;
    } catch (const std::exception &error) {
        EscribeLog(app, QStringLiteral("frmmensahetiemposhow ") + descripcion(error));
        return false;
    }
}

void DescargaMensajeTiempo(App &app)
{
    try {
        if (FrmMensajeTiempo *abierto = app.state<EstadoFrmMensajeTiempo>().Abierto)
            abierto->reject();
    } catch (...) {
    }
}

} // namespace tpv
