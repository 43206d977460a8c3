#pragma once

#include <QDialog>

class QLabel;

namespace tpv {

class App;
namespace ui {
class TouchButton;
class TouchEdit;
} // namespace ui

// The session-opening keypad. The caller puts the prompt in TextoMensaje
// and shows it modally. Accepting a numeric code leaves it in ValorDevuelto
// and closes; any other text is refused and the screen stays. The exit key
// asks "¿Desea apagar el equipo?": no closes with ValorDevuelto "SALIR", yes
// shows the shutdown screen and then closes the same way. ValorDevuelto is
// cleared when the screen opens, so a closed keypad never hands back an
// earlier answer. The code typed is masked: codes open keys and sessions.
//
// accept() runs the accept key's steps, so a script may type into txtCodigo
// and accept().
class FrmAperturaSesion : public QDialog
{
    Q_OBJECT

public:
    explicit FrmAperturaSesion(App &app, QWidget *parent = nullptr);

    QLabel *lblTitulo;
    ui::TouchEdit *txtCodigo;
    ui::TouchButton *CmdAceptar;
    ui::TouchButton *CmdSalir;

    void accept() override;
    // The exit key's steps.
    void salir();

private:
    App &m_app;
};

} // namespace tpv
