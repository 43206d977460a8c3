#pragma once

#include <QByteArray>
#include <QString>
#include <QTimer>
#include <memory>
#include <optional>

class QSerialPort;

namespace tpv {

class App;

// The scale on the sales screen's scale port (PuertoBalanza, "COMn" mapped
// to its device by the machine settings). Scales of kind 0 send texts
// ending with a carriage return by themselves; kind 4 answers "$" CR LF
// with a weight of three decimals. Reached through app.state<BalanzaVentas>().
struct BalanzaVentas {
    std::unique_ptr<QSerialPort> comCardReader;
    std::unique_ptr<QTimer> TmrBalanzaEpelsa;  // polling of every kind but 0
    QByteArray BufferBalanza;                  // received, not framed yet
    int ErroresLecturaBalanza = 0;             // logged read errors, at most 10
    bool LeyendoBalanza = false;               // a reading on the port is under way
    int ContadorEsperaBalanza = 0;             // ticks that found it under way
    int EsperaRespuestaMs = 1000;              // how long a reading waits for its answer
    qint64 PidPrograma = 0;                    // the companion program this till started; 0 none
    quint64 InicioPrograma = 0;                // its start in the system's clock ticks, telling it from a later
                                               // process given the same id
    int EsperaFinProgramaMs = 2000;            // how long a reconnect waits for it to end
    QString PesoMostrado;                      // weight last on the customer display; "0" once blanked
    int ContadorErroresPerifericos = 0;        // scale failures told since the start or the last reconnect
    bool BalanzaActiva = false;                // started on a serial port by the sales screen's load
};

// The weight read, on the customer display: a new weight above 0 is written
// right-aligned in 40 characters over a blanked display; a weight of 0 or
// below, or one that is no number, blanks a display that showed one. The
// same weight again leaves the display alone.
void MuestraPesoVisor(App &app, const QString &cuantoPeso);
// Blanks the customer display, when there is one.
void BorraVisorBalanza(App &app);

// The scale's polling tick: kind 4 is sent "$"; kinds 5 and 6 are read from
// the companion program's values (LeePesoBalanzaRegistro with the price of
// the article weighed) and shown on the sales screen; any other kind is
// read on the port (LeePesoBalanzaPuerto). A tick that comes while a
// reading is under way waits, for three ticks at most.
void TmrBalanzaEpelsa_Timer(App &app);

// Sends a command with CR LF on the scale port, for kind 4, whose answer
// comes by itself; a closed port is opened again instead. A port that
// fails the write is logged (" FALLO TIMER 800" + the error + " linea
// error " + the step number).
void EnviaComandoBalanza(App &app, const QString &comando);

// One reading on the scale port, for kinds 1 and 2: sends the command with
// CR LF and waits for the answer (EsperaRespuestaMs). The answer's digits,
// signs and marks give the weight, shown on the sales screen and the
// keypad in use; polling goes back to 1000 ms. Without an answer the
// polling slows down, doubling up to 30 s, and from 15 s on the weight
// label shows "Balanza OFF". A closed port is opened again and read at the
// next tick; other kinds keep it closed. A port that fails the exchange is
// logged with the step reached (RegistraFalloLecturaBalanza).
void LeePesoBalanzaPuerto(App &app, const QString &comando);

// Frames the text collected so far: complete when it ends with a carriage
// return or, for kind 4, when its fourth character from the end is a comma
// or a point. The weight keeps its digits and its decimal mark (a comma
// with ComaDecimal), formatted with three decimals (FormateaTextoPeso).
// Nothing while the text is not complete.
std::optional<QString> TramaPesoBalanza(App &app, const QByteArray &recibido, int tipo);

// Starts the scale when PuertoBalanza names a serial port (COM, any case)
// and shows the weight label (Label7Visible); an LPT port only tells the
// companion program the port and opens nothing. Kinds 0, 1, 2 and 4 open the
// port; kinds 5 and 6 leave it to the companion program BalanzaPalvo.exe
// of the program folder, started here ("Falta el programa
// BalanzaPalvo.exe" when missing). Polling: none for kind 0, 150 ms for
// kinds 4, 5 and 6, 250 ms for the others. A COM port that cannot be
// opened is logged and told; the label stays for a reconnect and a polled
// kind tries the port again on every tick. True when the scale is in use.
bool ArrancaBalanzaVentas(App &app);

// Opens the scale port again for the kinds the till reads on it (0, 1, 2
// and 4), closing it first; the other kinds only tell the companion program
// the line settings. The weight label is shown. Neither the polling nor
// the companion program is touched.
void InicializaPuertoBalanza(App &app);

// The operator's reconnect: the scale is started again as above, then by
// kind as written ("04" counts as any other kind): 0 is not polled; 4 is polled every 500 ms; 5 and 6 have the
// companion program this till started ended (by its own process id, waited
// for up to EsperaFinProgramaMs) and started again, polled every 150 ms;
// any other kind is polled every 1000 ms, also when the port stays closed
// (the tick tries it again). True when the scale is in use.
bool ReconectaBalanzaVentas(App &app);
void ParaBalanzaVentas(App &app);

// What arrived on the scale port, for kinds 0 and 4: each complete text
// goes to the screen in front: the sales screen (the weight box, as a
// number, and Label7) or the quantity keypad (its weight display and the
// sales screen's Label7); other screens get nothing.
void comCardReader_OnComm(App &app);

} // namespace tpv
