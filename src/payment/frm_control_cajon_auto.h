#pragma once

#include "ui/declaraciones_pantalla.h"

#include <QWidget>

class QFileInfo;

namespace tpv {

// The cash-machine payment monitor of the till that serves the machine: a
// window never shown, used for its timer. Each turn books the stacker
// withdrawals the control program announces, retries imbalance bookings
// that failed, watches the type "3" control program, and tidies the answer
// folder: ".CD" answers and the answers of the change (C) and notes-move (N)
// commands go to seg_CAJON. The approval of a sale payment handed over
// without waiting (its document in the handled-payments list) records the
// collection, registers the document as paid, goes to seg_CAJON and is
// reported (AccionesPantallaVentas::DocumentoCobradoCajon) when collected
// documents print (CajonImpCobro). Every other answer stays for the
// command that waits for it. An order payment's answer of this computer
// raises PedidosEnCurso.
class Frm_ControlCajonAuto : public QWidget
{
    Q_OBJECT

public:
    explicit Frm_ControlCajonAuto(App &app);

    QTimer *Timer1;
    int RevisandoCarpeta = 0;
    int ContadorVigilancia = 0;

    void RevisaCarpetaCajon(const QString &carpeta);
    void TrataRespuestaCajon(const QFileInfo &fichero);
    void TrataCobroSinEspera(const QFileInfo &fichero);

public slots:
    void Timer1_Timer();

private:
    App &m_app;
};

// Creates the monitor (once) and starts its timer.
void MuestraMonitorCajon(App &app, QWidget *ventana);
// Starts the monitor's timer again after another screen stopped it.
void ReanudaMonitorCajon(App &app);
// Stops the monitor's timer.
void DetieneMonitorCajon(App &app);
// Unloads the monitor; the program ends.
void CierraControlCajonAuto(App &app);
// The monitor, while it exists.
Frm_ControlCajonAuto *MonitorCajon(App &app);

} // namespace tpv
