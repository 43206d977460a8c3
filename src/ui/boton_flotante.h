#pragma once

#include "ui/declaraciones_pantalla.h"

#include <QObject>
#include <QString>

class QToolButton;

namespace tpv::ui {

// The hide watch of a main window. While the marker file exists the window
// stays minimised, the screen that was open over it is hidden, and a small
// floating button stands over the desktop; a touch on that button deletes
// the marker, and the next tick shows the window again (as it was, or
// maximised), hides the button and stops the watch. The window brought back
// by other means (the desktop's task list) ends the watch too, leaving the
// marker for the next start. One watch per window, found or made by De().
class BotonFlotante : public QObject
{
    Q_OBJECT

public:
    BotonFlotante(QWidget *ventana, const QString &marcador);
    ~BotonFlotante() override;

    // The watch of the window `ventana` belongs to (made on first use).
    static BotonFlotante *De(QWidget *ventana, const QString &marcador);

    // Restarts the watch: timer stopped, 500 ms, started again.
    void Arranca();
    // Hides the floating button and shows it again on top (the taskbar
    // click of the options title); nothing while the window is not hidden.
    void MuestraDeNuevo();
    // A touch that asks for the window back (the floating button, the
    // notification-area icon): while the window is hidden the marker goes
    // and the next tick shows it; otherwise nothing is deleted.
    void PideVolver();

    bool VentasOculta() const { return m_oculta; }
    // Upper-cased name of the active screen when it is not the watched
    // window (nor the floating button); empty otherwise.
    QString DameFormularioActivo() const;
    // Hide: every top-level screen of that name is hidden, then the window
    // is minimised. Restore: the window comes back; the hidden screen stays
    // hidden.
    void OcultaVentas(const QString &formulario, bool restaura);
    // The screen hidden with the window; empty when it was the window itself.
    QString FormularioOculto() const { return m_formularioOculto; }
    QTimer *TimrBotonFlotante;
    // A top-level window of its own, so it stays while the main one is minimised.
    QToolButton *Boton;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void tick();
    QWidget *m_ventana;
    QString m_marcador;
    bool m_oculta = false;
    QString m_formularioOculto;
    Qt::WindowStates m_estadoPrevio;
};

} // namespace tpv::ui
