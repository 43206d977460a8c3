#pragma once

#include "ui/declaraciones_pantalla.h"

#include <QDialog>
#include <QString>
#include <QStringList>

namespace tpv {

// The updater companion program "palvo.actualizador" in the folder
// "actualizador" of the program folder. The till hands it two kinds of
// work, always as an argument list (no shell, no batch file): looking for
// and downloading a new version ("descargar"), and installing the version
// waiting in "actualizador/new" ("actualizar").
//
// A waiting version is installed only when it checks: the folder holds the
// list "actualizacion.sha256" (one "<sha-256 in hex>  <file name>" line for
// every file of the folder, and no other file), each file's SHA-256 equals
// its line, and the SHA-256 of the list itself is one of the digests this
// installation trusts: the machine setting [Actualizador] Confiables, a
// ";"-separated list the installer writes. A symbolic link in the folder
// (or the folder itself one), a sub-folder, or a name in the list with a
// path in it (absolute, "..", "\\" or a drive) refuses the whole version.
// Anything else is refused too and nothing runs.

// The updater program's path (it may be missing).
QString ProgramaActualizador(App &app);
// The folder where a downloaded version waits.
QString CarpetaActualizacionNueva(App &app);
// A version waits: the folder exists and holds at least one file.
bool HayActualizacionPendiente(App &app);

// Checks the waiting version as above; empty when it may be installed,
// otherwise why not (in words for the user).
QString VerificaActualizacion(App &app);

// The download launch: starts the updater with the installation code,
// "descargar" and the till's own file name. Nothing without the updater.
bool LanzaDescargaActualizacion(App &app);

// The install launch: writes "Intentando desgargar actualizacion", checks
// the waiting version (a refusal is logged "Actualizacion rechazada:
// <reason>" and told), runs the closing steps of the till (its database
// connections closed, the companion programs it started stopped) and only
// then starts the updater with "actualizar", writing "procesando la
// descarga". True when the updater was started: the caller ends the
// program. A failure to start writes "Desgar error ".
bool LanzaActualizacion(App &app);

// The question screen "Actualizar": the text `mensajetiempo`, Yes and No,
// and a countdown that answers Yes by itself after about eleven seconds
// ("Auto pulsacion de SI en N segundos"). With EsError the buttons are
// hidden. Solucion tells the answer once it closes.
class FRmActualizaDescargaMsg : public QDialog
{
    Q_OBJECT

public:
    explicit FRmActualizaDescargaMsg(App &app, QWidget *parent = nullptr);

    bool EsError = false;
    QString mensajetiempo;
    bool Solucion = false;

    QLabel *Label1;
    QLabel *Label2;
    ui::TouchButton *Command1;
    ui::TouchButton *Command2;
    QTimer *Timer1;

    void Timer1_Timer();
    void Command1_Click();
    void Command2_Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    App &m_app;
    int m_segundos = 0;
};

} // namespace tpv
