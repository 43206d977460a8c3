#pragma once

#include "state/centimos.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace tpv {

// The automatic cash machine's program-wide state.
// Reached through app.state<EstadoCajon>().
struct EstadoCajon {
    // The automatic cash machine is in use; switched off during the run when
    // its companion program fails. The keypads then take no negative amounts.
    bool ConCajonAuto = false;
    // The last start of the machine's control program failed.
    bool FalloArranqueCajon = false;
    // Ticks of the sales screen's tariff timer towards the next flush of
    // the answer folder (every 62nd).
    int ContadorCarpetaCajon = 0;

    // Key of the current cash-machine command; its files are named after it.
    QString ClaveComandoCajon;
    // This till's sequence of operation keys (ClaveOperacionCajon).
    int SecuenciaClaveCajon = 0;
    // Value of the last answer read (levels, deposit or withdrawal), in cents.
    qint64 ImporteCajon = 0;
    // Path and kind ("VENTAS", "NIVELES", ...) of the answer being read.
    QString RutaXmlCajon;
    QString TipoXmlCajon;
    // Delivered and change of the last sale answer, in cents; 0 when none
    // was read.
    Centimos ImporteEntregadoCajon = 0;
    Centimos ImporteCambioCajon = 0;
    // Copies of the two above for the printed document.
    Centimos EntregadoDocumento = 0;
    Centimos CambioDocumento = 0;
    // The operator confirmed the cancellation of the payment in progress.
    bool CancelaPagoCajon = false;
    // State of an order payment: "Tratando", "SI" or "NO".
    QString EstadoCobroPedidos;
    // An order collection is under way: a sale closed meanwhile does not
    // send its own payment to the machine.
    bool PedidosEnCurso = false;
    // The orders of a delivery batch are being charged: the batch screen
    // collected their cash through the machine already.
    bool CobroPedidosEnCurso = false;
    // Face value (euros) and count of each denomination of the last levels
    // document read; row 0 stays empty.
    QVector<QStringList> PiezasNivelesCajon;
    // Caption of the sales screen's last-sale label, set by a paid answer.
    QString UltimaVentaCajon;

    // The options menu of the machine, which stays loaded for the whole run.
    bool OpcionesCajonCargadas = false;
    // Tag of its relaunch key: "ESPERANDO POL CAJON" arms the relaunch.
    QString MarcaRelanzarCajon;
    // Caption of the relaunch key once a relaunch of a type 3 machine set it.
    QString RotuloRelanzarCajon;
    // Machine totals before and after a float collection or a visit to the
    // machine's own back office, in cents.
    qint64 SaldoAntesCajon = 0;
    qint64 SaldoDespuesCajon = 0;
    bool AccesoDesdeCaja = false;
    // Keys of the menu hidden until the program starts again.
    QStringList BotonesOcultosCajon;
};

// How long the cash machine's waits last, in milliseconds; tests shorten them.
// Reached through app.state<TiemposCajon>().
struct TiemposCajon {
    int PausaPago = 500;           // between two looks for a payment's answer
    int PausaCancelacion = 30000;  // before a cancelled payment is looked at
    int LimitePago = 180000;       // a payment taken by the machine without answer: unknown
    int LimiteComando = 180000;    // the same for the machine's other commands
    int CierreTrasCancelar = 10000;
    int RevelaEspera = 1000;       // tick of the waiting screen's reveal timer
    int LimiteNiveles = 30000;     // before the levels query asks to go on waiting
    int LimiteIngreso = 300000;    // the same for a deposit
    int LimiteDevolucion = 60000;  // the same for a pay back
    int PausaIngreso = 500;
    int EsperaReinicio = 20000;    // after the reset of a machine
    int EsperaRecaudacion = 5000;  // after the float collection program
    int EsperaArranque = 3000;     // after a control program is started
    int EsperaVigilancia = 1000;   // after the watchdog started the control program again
    int EsperaRelanzar = 15000;    // relaunch: before the wait for the machine
    int EsperaRelanzarProgramas = 30000;
    int LimiteRelanzar = 300000;
};

} // namespace tpv
