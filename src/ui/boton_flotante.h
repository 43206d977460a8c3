#pragma once

#include "ui/declaraciones_pantalla.h"

#include <QObject>
#include <QString>

class QToolButton;

namespace tpv::ui {

// The hide watch of a main window. While the marker file exists the window
// stays minimised and a small floating button stands over the desktop; a
// touch on that button deletes the marker, and the next tick shows the
// window again (as it was, or maximised), hides the button and stops the
// watch. One watch
// per window, found or made by De().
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

    bool VentasOculta() const { return m_oculta; }
    QTimer *TimrBotonFlotante;
    // A top-level window of its own, so it stays while the main one is minimised.
    QToolButton *Boton;

private:
    void tick();
    QWidget *m_ventana;
    QString m_marcador;
    bool m_oculta = false;
    Qt::WindowStates m_estadoPrevio;
};

} // namespace tpv::ui
