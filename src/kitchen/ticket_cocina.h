#pragma once

#include <QString>

namespace tpv {

class App;
struct ImpresoraRemota;

// The kitchen ticket of one preparation place: the lines of the open table
// that belong to the place (its code occurs in their place text) and that
// the kitchen has not received yet, grouped by course under a header (title,
// take-away label, table, covers, operator, till, order number, preparation
// time). When the order holds nothing new and the printer takes next-course
// notices (SiguientesPlatos), the next-courses notice instead. A line whose
// course is neither 0 nor a known course prints in the block without course.
// Stored texts print without their control bytes.
//
// Each renderer marks no line as sent; it answers whether the printer took
// the ticket (true also when there was nothing to print), and sets `impreso`
// when at least one item line was printed. A failure is written to the day
// log; telling the operator is the send's part.

// Raw text to a port printer: the virtual port when it begins with "LPT"
// (any case), else the entry's printer (a port name or device path).
bool ImprimirCocinaPuerto(App &app, const ImpresoraRemota &impresora, bool &impreso);

// The split kitchen send (COCINA_MULT_DOC) on a port printer: the new
// lines of the entry's place (its code equal to the line's place) as a run
// of tickets of one item each, every ticket with the whole header and, in
// orders mode, "N  <n> de <total>"; an "F" line takes the "W" lines after
// it onto its ticket; "W" and "M" lines count no ticket of their own. The
// lines printed are marked in the kitchen in memory (LineasTicket's
// Cocina); the send marks the table's lines afterwards. A ticket whose
// port cannot be opened is written to the day log and the next one is
// still tried. True when every ticket got through.
bool ImprimirCocinaPuertoPartes(App &app, const ImpresoraRemota &impresora);

// The kitchen ticket of the place `codigo` written straight to the local
// port the installed printer `impresora` prints to (ImpresorasSistema::
// Puerto), bypassing its queue: a shorter header (title, take-away label,
// operator, table, till, order number), the table's new lines whose place
// is exactly the code, by course then without course, the next-courses
// notice when nothing was new and `nombre` takes it, the feed and the
// partial cut. False (logged) when the printer is on no local port or the
// port did not take the ticket.
bool ImprimirCocinaPuertoDirecto(App &app, const QString &codigo, const QString &impresora, const QString &nombre,
                                 bool &impreso);

// Raw text through the spooler to an installed printer (`nombre`, the name
// in upper case, is what the next-courses list is asked with).
bool ImprimirCocinaHibrido(App &app, const ImpresoraRemota &impresora, const QString &nombre, bool &impreso);

// Drawn with fonts on the installed printer (ImpresorasSistema::ImpresoraActual,
// started through ImpresorasSistema::Comienza), then the paper cut and
// kitchen alerter job when CocinaSonido is on.
bool ImprimirCocinaWindows(App &app, const ImpresoraRemota &impresora, const QString &nombre, bool &impreso);

} // namespace tpv
