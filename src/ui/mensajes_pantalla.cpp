// The message screens behind the core message API: at most one of each on
// screen, a newer request replacing the open one.
#include "ui/mensajes_pantalla.h"

#include "core/app.h"
#include "core/mensajes.h"
#include "core/puntero_raton.h"
#include "ui/frm_mensaje.h"
#include "ui/frm_mensaje_tiempo.h"

#include <QApplication>
#include <QThread>
#include <QWidget>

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

RespuestaMensaje muestraMensaje(App &app)
{
    if (EstaFormularioCargado(app, QStringLiteral("FrmMensaje"))) {
        // Closed without an answer: its caller is answered neither yes nor
        // "Artículo", whatever the newer one is answered.
        if (FrmMensaje *abierto = app.state<FrmMensajeAbierto>().Abierto)
            abierto->done(QDialog::Rejected);
    }
    FrmMensaje dialogo(app);
    app.dialogs().show(dialogo);
    return dialogo.Resultado();
}

void muestraMensajeTiempo(App &app)
{
    if (EstaFormularioCargado(app, QStringLiteral("FrmMensajeTiempo"))) {
        // Let the open notice be read a moment; the thread is held, on purpose.
        PonPunteroEspera();
        QThread::msleep(250);
        PonPunteroNormal();
        DescargaMensajeTiempo(app);
    }
    FrmMensajeTiempo dialogo(app);
    app.dialogs().show(dialogo);
}

void descargaMensajeTiempo(App &app)
{
    if (FrmMensajeTiempo *abierto = app.state<FrmMensajeTiempoAbierto>().Abierto)
        abierto->reject();
}

bool formularioCargado(App &, const QString &nombre)
{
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
}

} // namespace

void CajaSistema(App &app, QMessageBox::Icon icono, const QString &titulo, const QString &texto, QWidget *padre,
                 const QString &nombre)
{
    QMessageBox caja(icono, titulo, texto, QMessageBox::Ok, padre);
    if (!nombre.isEmpty())
        caja.setObjectName(nombre);
    app.dialogs().show(caja);
}

bool PreguntaSistema(App &app, const QString &titulo, const QString &texto, QWidget *padre,
                     QMessageBox::StandardButton porDefecto)
{
    QMessageBox caja(QMessageBox::Question, titulo, texto, QMessageBox::Yes | QMessageBox::No, padre);
    if (porDefecto != QMessageBox::NoButton)
        caja.setDefaultButton(porDefecto);
    const int respuesta = app.dialogs().show(caja);
    return respuesta == QMessageBox::Yes || caja.clickedButton() == caja.button(QMessageBox::Yes);
}

void InstalaPantallasMensaje(App &app)
{
    auto &p = app.state<PresentacionMensajes>();
    p.Mensaje = muestraMensaje;
    p.MensajeTiempo = muestraMensajeTiempo;
    p.DescargaMensajeTiempo = descargaMensajeTiempo;
    p.FormularioCargado = formularioCargado;
    p.CajaInformacion = [](App &a, const QString &titulo, const QString &texto) {
        CajaSistema(a, QMessageBox::Information, titulo, texto);
    };
    p.CajaAdvertencia = [](App &a, const QString &titulo, const QString &texto) {
        CajaSistema(a, QMessageBox::Warning, titulo, texto);
    };
}

} // namespace tpv
