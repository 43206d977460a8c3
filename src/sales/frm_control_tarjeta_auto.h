#pragma once

#include "ui/declaraciones_pantalla.h"

#include <QString>
#include <QWidget>

class QFileInfo;

namespace tpv {

// The card-terminal result monitor: a window never shown, used for its
// timers. Every 5 seconds it looks into the card result folder
// (TarjetaRutaResult) for the answers "V" + document + ".OK" / ".KO" of the
// documents this till handed to the terminal (the handled-payments list);
// every other file stays.
//
// ".OK": the file is first moved into seg_tarjetas, so that a failure
// further on is never taken up again from the start (no card sale is ever
// recorded twice); then the terminal's answer is evaluated and, only when
// it carries the approval code, the card sale and the collection are
// recorded and the document re-issued. An answer that is not an approval
// is a cancelled payment. ".KO": the payment was cancelled at the
// terminal, and the document is recovered (RecuperaDocumentoCancelado).
class Frm_ControlTarjetaAuto : public QWidget
{
    Q_OBJECT

public:
    explicit Frm_ControlTarjetaAuto(App &app);

    QTimer *Timer1;   // the turn, 5000 ms
    QTimer *Timer2;   // the deferred notice, 500 ms
    int RevisandoCarpeta = 0;

    void RevisaCarpetaTarjetas(const QString &carpeta);
    void TrataResultadoTarjeta(const QFileInfo &fichero);

public slots:
    void Timer1_Timer();
    void Timer2_Timer();

private:
    App &m_app;
};

// The first line of a result file, "|", its second line; "" when it cannot
// be read or has fewer than two lines.
QString LeeResultadoTarjeta(const QString &ruta);

// A payment cancelled at the terminal. A provisional document (code "X" +
// type, never numbered nor signed) leaves the open-period tables and its
// lines go back to a new parked ticket, in one transaction, and from there
// onto its own table when that holds no lines (server database only); an issued
// document is never taken out of the sales records: it stays, and the
// operator is told to annul it. Either way the document leaves the
// handled-payments list (codigo becomes its normalised form) and the result
// file is deleted. Lines given back are told at once in a notice that
// closes by itself after 5 seconds: true. Otherwise the notice text is left
// in TextoMensaje for the monitor's deferred notice: false.
bool RecuperaDocumentoCancelado(App &app, QString &codigo, const QString &rutaResultado);

// Creates the monitor once (sales screen's load when card payments go
// through the terminal) and ends it with the program.
void MuestraMonitorTarjetas(App &app);
void CierraMonitorTarjetas(App &app);
Frm_ControlTarjetaAuto *MonitorTarjetas(App &app);

} // namespace tpv
