#pragma once

#include "state/estado_salida.h"
#include "ui/declaraciones_pantalla.h"

#include <QDialog>
#include <QString>

#include <optional>

namespace tpv {

// One ask for a credential to leave the program, on the code screen with
// `texto` (on the fingerprint screen when fingerprint login is on with the
// server, with its own prompt). The code is judged by its operator's group;
// with `codigoSinGrupo` a code whose operator has no group is judged
// itself, without it such a code is refused. A credential without the right SALIR_WIN2 is told ("No tiene
// privilegios para salir de la aplicación"); "salida" goes to the day log
// either way. Vuelta: the screen's way back, or no rights loaded to judge.
enum class CredencialSalida { Concedida, Denegada, Vuelta };
CredencialSalida PideCredencialSalida(App &app, const QString &texto, bool codigoSinGrupo);

// The exit dialog every exit key opens: "Apagar equipo", "Bloquear",
// "Salir a Windows" and "Cancelar". Both ways out need a credential that
// holds the right SALIR_WIN2, asked on the lock screen; then the dialog does
// the leaving steps they share (the scale program's quit order, empty open
// tables closed, auxiliary screens closed, this till off the on-line
// terminals) and sets TipoSalida; it never ends the program or the machine
// itself. "Bloquear" holds the till on the lock screen until a user of
// AVANZADOS, ADMINISTRADORES or FRANQUICIADOS unlocks it, and then reads as
// cancelled. A refused credential or a "no" leaves the dialog open.
// Resultado() is the way out granted, as TipoSalida ("APAGAR" or
// "WINDOWS"), once the leaving steps are done; nothing when it was
// cancelled, locked or closed any other way.
class FrmSalir : public QDialog
{
    Q_OBJECT

public:
    explicit FrmSalir(App &app, QWidget *parent = nullptr);

    QLabel *Label1;
    QFrame *FrameCentrado;
    ui::TouchButton *Command1;          // "Apagar equipo"
    ui::TouchButton *Command2;          // "Bloquear"
    ui::TouchButton *SonicClickUltra1;  // "Salir a Windows"
    ui::TouchButton *Command3;          // "Cancelar"

    void Command1_Click();
    void Command2_Click();
    void SonicClickUltra1_Click();
    void Command3_Click();

    const std::optional<QString> &Resultado() const { return m_salida; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // Asks for the credential and judges SALIR_WIN2; writes "salida" to
    // the day log either way.
    bool PermisoSalida();
    void PasosSalida(const QString &tipo);
    void CierraMesasVacias();
    void DescargaPantallasAuxiliares();

    App &m_app;
    std::optional<QString> m_salida;
};

} // namespace tpv
