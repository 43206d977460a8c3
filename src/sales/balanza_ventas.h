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
    std::unique_ptr<QTimer> TmrBalanzaEpelsa;  // polling of kind 4
    QByteArray BufferBalanza;                  // received, not framed yet
    int ErroresLecturaBalanza = 0;             // logged read errors, at most 10
};

// Frames the text collected so far: complete when it ends with a carriage
// return or, for kind 4, when its fourth character from the end is a comma
// or a point. The weight keeps its digits and its decimal mark (a comma
// with ComaDecimal), formatted with three decimals (FormateaTextoPeso).
// Nothing while the text is not complete.
std::optional<QString> TramaPesoBalanza(App &app, const QByteArray &recibido, int tipo);

// Opens the scale port when PuertoBalanza names one (LPT or COM, any case)
// and shows the weight label (Label7Visible); kind 4 is then polled every
// 150 ms. A port that cannot be opened is logged and leaves the scale off.
// True when the scale is in use.
bool ArrancaBalanzaVentas(App &app);
void ParaBalanzaVentas(App &app);

// What arrived on the scale port, for kinds 0 and 4: each complete text
// goes to the screen in front: the sales screen (the weight box, as a
// number, and Label7) or the quantity keypad (its weight display and the
// sales screen's Label7); other screens get nothing.
void comCardReader_OnComm(App &app);

} // namespace tpv
