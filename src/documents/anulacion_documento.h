#pragma once

#include "core/totales_documento.h"
#include "ui/declaraciones_pantalla.h"

#include <QString>

namespace tpv {

// Taking an issued document back. Money goes back first, through the
// channel that took it (card terminal, cash machine); a refund the peer did
// not confirm stops everything with nothing written. Then one transaction
// writes the new rectifying document (GuardaRectificacion), which is signed
// like a sale under certified invoicing and printed through the re-issue
// entry. The document taken back keeps its number, lines and amounts.

// The annul key: the kind of taking back (whole document, chosen lines, or
// the whole document issued by mistake),
// the right C_ANULA, the document by type and number (or the code given),
// the checks, the earlier-day question, the document shown for
// confirmation, and the annulment or refund.
void CmdAbonoClick(App &app, QWidget *parent, const QString &codigo = {});

// The whole refund of the document of that code, a sale that took place
// (no dialogs of its own but the refund notices): a new document of its
// own number that takes it back whole. Of an invoice in place of tickets
// it is the invoice that undoes it: no money moves and the tickets are
// free to be invoiced again (Rectificacion::deshaceSustitucion). True
// when it was written.
bool ProcesoAnulacionDocumentoCompleto(App &app, const QString &codigo);

// The same, for a document issued by mistake (the operation never took
// place): only for an operator holding the right C_ANULA_E, asked here.
// The counter-entry is an annulment ("A"); that of a ticket or invoice is
// numbered in its own counter ("N" + series), so no invoice series gets a
// number without its issue record, and under certified invoicing it
// carries the cancellation record of the ticket or invoice. An invoice in
// place of tickets is refused. True when it was written.
bool AnulaDocumentoEmitidoPorError(App &app, const QString &codigo);

// The annulment of a document of the open period by its number, without
// dialogs: `codigo` is the type letter, any character and the number (the
// series is the terminal's). The same whole annulment, with the annulling
// document printed on the annulment printer in its own layouts
// (ImprimeDocumentoAnulacion). The annulling document's code when it was
// written; "0" when the document is not in the open period ("No existe el
// Ticket nº " + number + "."); "" when it may not be annulled or the
// annulment stopped (told).
QString AnulaTicketNumero(App &app, const QString &codigo);

// The partial refund of chosen lines: `codigo` empty asks for the document.
void cmdabonotienda(App &app, QWidget *parent, const QString &codigo = {});

// Gives `importe` back to the card that paid document `documento` through
// the card terminal, with the retry question; true when the terminal
// confirmed it, or when there is nothing to give back by card. The
// terminal's reference is the document's short code unless given.
bool AnulaPagoTarjeta(App &app, const QString &documento, Centimos importe, const QString &referencia = {});

} // namespace tpv
