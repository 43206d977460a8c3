#pragma once

#include "ui/declaraciones_pantalla.h"

#include <QDialog>

namespace tpv {

// The log-off window: an empty window that, about a second after it shows,
// closes the main, local-settings and hotel database connections that are
// still open (a closed one is left alone, a failing one skipped) and then
// ends the user's session on this computer, forcing the other programs to
// close. When the system refuses, the user is told ("El sistema no ha
// permitido cerrar la sesión") and the window closes.
class FrmCerrandoSesion : public QDialog
{
    Q_OBJECT

public:
    explicit FrmCerrandoSesion(App &app, QWidget *parent = nullptr);

    QTimer *Timer1;

    // Ends the session through the power service; true when the system
    // took the order.
    bool LogOffNT(bool Force);
    void Timer1_Timer();

    // The system took the log-off order.
    bool Cerrada() const { return m_cerrada; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    App &m_app;
    bool m_cerrada = false;
};

// Shows the log-off window modally; true when the session is being ended.
bool CierraSesionEquipo(App &app);

} // namespace tpv
