#pragma once

#include "ui/declaraciones_pantalla.h"

#include <QWidget>

namespace tpv {

// The OPOS cash drawer of the till (PuertoCajon holding "OPOS"): a window
// never shown, kept while the sales screen runs. A drawer hung on the
// receipt printer's print-job program (RutasOpos::OposCajon) is worked
// through its trigger files: opening drops "Abreme.txt" into RutaOposCajon,
// and "abierto.txt" there means the drawer is open. A drawer of its own OPOS
// device needs a driver this system does not have: it does not open and the
// day log says so.
class FrmCajonOpos : public QWidget
{
    Q_OBJECT

public:
    explicit FrmCajonOpos(App &app);

    QLabel *drw1State;  // "open" / "closed"
    QLabel *Label4;     // "*** CAJÓN ABIERTO ***", shown while the drawer is open
    QTimer *Timer1;     // follows the drawer while CajonControl is on, 250 ms

    // The drawer's state for the sales screen: 0 not reported yet, 1 closed,
    // 2 open.
    int ComoEstaElCajon = 0;

    // Opens drawer 1; with CajonControl on, a drawer handed the order counts
    // as open at once. True when the order was handed over.
    bool AbreCajon();

public slots:
    void Timer1_Timer();

private:
    bool drw1Kick();
    void ponEstado(bool abierto);

    App &m_app;
};

// Creates the drawer window when there is none yet and points the drawer
// hooks (DispositivosCajon) at it.
FrmCajonOpos &MuestraCajonOpos(App &app);
// Points the drawer hooks at the drawer window from the program's start, so
// that a drawer opened before the sales screen has loaded, or after
// PuertoCajon has been changed to an OPOS drawer, creates the window then.
void InstalaCajonOpos(App &app);
// The drawer window, or null before MuestraCajonOpos.
FrmCajonOpos *CajonOpos(App &app);

// Writes the open request "Abrir" (CR LF) as "Abreme.txt" into the folder,
// whole; a request still waiting there is the same order and stays. False
// (and the day log says why) when it cannot be written.
bool CreaFicheroAbreme(App &app, const QString &carpeta);

} // namespace tpv
