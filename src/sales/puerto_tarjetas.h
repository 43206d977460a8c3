#pragma once

#include <QString>
#include <QSerialPort>
#include <QTimer>
#include <memory>

namespace tpv {

class App;

// The card and barcode reader of the sales screen: its serial port
// (MSTarjetas), what it has sent of the read under way (BufferTarjetas) and
// the end-of-read timer (TimerTarjetas2). Reached through
// app.state<PuertoTarjetas>().
struct PuertoTarjetas {
    std::unique_ptr<QSerialPort> MSTarjetas;
    std::unique_ptr<QTimer> TimerTarjetas2;
    QString BufferTarjetas;
};

// Opens the reader's port ("COM" + PuertoScaner, mapped to its device by
// the machine settings) at "9600,n,8,1", closing an open port first and
// emptying the read under way. A port that cannot be opened shows "Fallo
// con el scaner. " with the reason and leaves the reader off. Nothing
// without a PuertoScaner. What the reader sends is collected by
// MSTarjetas_OnComm.
void AbrePuertoTarjetas(App &app);

// Closes the reader's port and stops its timer.
void CierraPuertoTarjetas(App &app);

// Collects what arrived on the reader's port, one character at a time
// (AnadeCaracteresLector: the readers' own message is dropped), and waits
// for the read's end: TiempoRespScaner of silence.
void MSTarjetas_OnComm(App &app);

// The end of a card or barcode read. While the main database is lost the
// read waits, and what arrives meanwhile joins it. Otherwise each line of
// the read (ended by CR or LF, the line end dropped; a line equal to the
// readers' message is none) is handed to the screen in front, and the
// next read starts afresh: an operator screen (attendance, waiter
// identification, password keypad) takes it into its code box and its
// identification runs (the attendance screen its first 45 characters, the
// password keypad the number it starts with, the others its first 30,
// trimmed); else the card box of the screen in front (ui::MarcaCajaTarjeta:
// the payment, voucher, company card, customer and article search screens,
// each taking its share of the read); else, while the sales screen is the
// active screen, its first 30 characters, trimmed, go to the sales screen's
// code box and the code is looked up (VerificaCodigo; in shop mode as a
// scale label or code, VerificaEtiquetaPeso and VerificaCodigoTactil, or
// the notice "No se encuentro el articulo. " and the code when no article
// is). A read with none of them in front is dropped. Errors are logged as
// "timertarjetas2".
void TimerTarjetas2_Timer(App &app);

} // namespace tpv
