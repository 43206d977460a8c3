#pragma once

#include <QByteArray>
#include <QSerialPort>
#include <QTimer>
#include <memory>

namespace tpv {

class App;

// The card and barcode reader of the sales screen: its serial port
// (MSTarjetas) and the timer that hands what it reads to the code lookup.
// Reached through app.state<PuertoTarjetas>().
struct PuertoTarjetas {
    std::unique_ptr<QSerialPort> MSTarjetas;
    std::unique_ptr<QTimer> TimerTarjetas2;
    QByteArray Recibido;      // read from the port, not handed over yet
    int BytesUltimoTick = 0;  // size of Recibido at the previous tick
};

// Interval of the reader's timer, in milliseconds.
inline constexpr int kIntervaloLectorTarjetas = 100;

// Opens the reader's port ("COM" + PuertoScaner, mapped to its device by
// the machine settings) at "9600,n,8,1" and starts the reader's timer;
// closes an open port first. A port that cannot be opened shows
// "Fallo con el scaner. " with the reason and leaves the reader off.
// Nothing without a PuertoScaner.
void AbrePuertoTarjetas(App &app);

// Closes the reader's port and stops its timer.
void CierraPuertoTarjetas(App &app);

// One tick of the reader's timer: keeps what arrived and, while the sales
// screen is the active screen (no modal screen over it) or an operator
// screen is in front (attendance, waiter identification, password keypad),
// hands one read over once it is complete (ended by CR or LF, or nothing
// more arrived since the previous tick): it goes to the operator screen's
// code box and its identification runs (the attendance screen takes its
// first 45 characters, the password keypad the number it starts with, the
// others its first 30, trimmed), or to the card box of the screen in front
// (ui::MarcaCajaTarjeta: the payment, voucher, company card, customer and
// article search screens, each taking its share of the read), or its first
// 30 characters, trimmed, to the sales screen's code box and the code is
// looked up (VerificaCodigo; in shop mode as a
// scale label or code, VerificaEtiquetaPeso and VerificaCodigoTactil, or the
// notice "No se encuentro el articulo. " and the code when no article is).
// Errors are logged as "TimerTarjetas2".
void TimerTarjetas2_Timer(App &app);

} // namespace tpv
