#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include "sales/pagos_zapper.h"
#include "ui/declaraciones_pantalla.h"

class QFileInfo;
class QLabel;

namespace tpv {

// The QR payment intake: a window never shown, used for its timer, that
// takes in the result files the QR payment program drops into "Qr/Result"
// of the program folder (one file "<name>.dat" per payment, its first line
// 20 or more fields joined by "#"). Each new payment (its ZapperId not yet
// in table Zapper) is recorded, its receipt printed, and matched by its
// order reference to an open table, a closed document, a parked ticket or
// a parked order, which is closed as paid by QR when the payments cover it
// (cierre_zapper.h). Every payment file then goes to seg_Zapper; a file
// seen again is told as a duplicate and archived without a second closing.
class Frm_cajonZapperAuto : public QWidget
{
    Q_OBJECT

public:
    explicit Frm_cajonZapperAuto(App &app);

    QLabel *Label1;
    QTimer *Timer1;
    QString RutaResultadosQr;

    // Where the receipt's QR picture and the QR-payment logo are drawn
    // (DimensionesQrZapper), from "DimensionesQr.dat": the QR's line, then
    // the logo's, each column#row#width#height.
    void LeerDimensiones();
    // One scan of the folder; false when it failed (the next one comes in
    // 5 seconds).
    bool LeeCarpetaResultados(const QString &carpeta);
    void ProcesaFicheroZapper(const QFileInfo &fichero);

public slots:
    void Timer1_Timer();

private:
    App &m_app;
};

// Creates the intake once (start-up) and ends it with the program.
void MuestraIntakeZapper(App &app);
void CierraIntakeZapper(App &app);
Frm_cajonZapperAuto *IntakeZapper(App &app);

} // namespace tpv
