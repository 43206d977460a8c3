#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace tpv {

class App;

// One text of a camera event, with the till it is shown for.
struct TextoCamaras {
    QString texto;
    QString TPV;
};

// The texts of one point-of-sale event for the CCTV link, in the layout of
// the camera system type (CamaraSegurTipo): plain lines cut to
// CamaraAnchoTexto characters (types 0, 2, 4), structured records (type 1),
// or request texts (type 3). `textos` holds the event's ten texts in this
// order: document, amount, quantity, unit price, description, operator,
// table for the description, table for the place, till, extra (missing ones
// empty). Kinds: 2 document total, 3 annulment, 4 closed document, 5 sale
// line, 6 document line, 7 changed value, 8 structured line, 9 drawer
// opening, 10 start, 11 shutdown, 12/13 cash in/out, 14 structured line
// data, 15 text block, 16 X report, 17 Z closing, 21 repeated document,
// 22 free text, 23 line with price, 24 screen clearing. A kind or a type
// without texts gives none. A field of a structured record that holds a
// comma, a brace or a double quote is quoted ("a,b" -> "\"a,b\"", inner
// quotes doubled), so a description cannot forge fields. Throws
// ErrorPrograma for kinds 5 and 23 of the text layouts when the quantity is
// no number.
QList<TextoCamaras> TextosEventoCamaras(App &app, short tipo, const QStringList &textos);

// Sends one event while the camera link is on (ConCamaras): its texts, in
// order, through GrabaEventoCamaras. A kind outside 1 to 24 is told ("que
// me tas enviando") and sends nothing. A failure (a refused delivery, a
// quantity that is no number where a text tells one unit apart) ends the
// event and goes to the day log ("envie " and the reason); texts already
// delivered stay.
// Never throws.
void EnviaEventoCamaras(App &app, short tipo, const QStringList &textos);

} // namespace tpv
