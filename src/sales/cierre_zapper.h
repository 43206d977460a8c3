#pragma once

#include "core/totales_documento.h"

#include <QString>

#include <optional>

namespace tpv {

class App;

// Closing what a QR payment pays: an open table whose pre-ticket carries
// the payment's order reference in Norden, a parked ticket or a parked
// order whose rows carry it in norden. Each closing is one transaction on
// Connection1: the table's row (or the parked rows) locked and read, the
// amount owed worked out now from the stored lines, the document written by
// GrabaDocumento under the reference's code (type letter, series, number)
// paid "ZAP", the lines read deleted (each while it holds what was read; a
// line added since by another till stays) and the table closed (or the
// parked rows deleted)
// and the reference's QR payments marked handled, all committed together
// or not at all.
//
// A closing is told the amount the payment service invoiced. It closes
// only when the payments of the reference not yet handled cover the
// current total and that total is still the invoiced one: a payment for
// less, or for a table or ticket that changed since the code was printed,
// stays recorded and not handled, and nothing else changes. A reference
// whose document is already stored is not closed again: the payment stays
// recorded, not handled, and is told. A result file seen twice is caught
// before by its payment's identifier (frm_cajon_zapper_auto.h).

enum class FinCierreZapper {
    Cerrado,        // the document is stored
    YaCerrado,      // its document was stored before: nothing written
    NoCubre,        // the payments do not reach the current total
    Cambiado,       // the current total is no longer the invoiced amount
    NoEncontrado,   // no table, parked ticket or order carries the reference (any more)
};

struct ResultadoCierreZapper {
    FinCierreZapper fin = FinCierreZapper::NoEncontrado;
    QString documento;      // the document's code (normalised reference)
    Centimos total = 0;     // what is owed now
    Centimos pagado = 0;    // the payments of the reference not yet handled
};

// An amount field of a QR payment ("12.50", "12,50", "12"): cents; nothing
// for anything else.
std::optional<Centimos> ImporteZapper(const QString &texto);

// A closing leaves the sale on the sales screen alone: its covers become
// "0" only when the table closed is the one it shows.
// Each throws db::DbError when the database fails, and a parked closing
// std::runtime_error when its customer code names no customer (nothing is
// left written).
ResultadoCierreZapper ProcesarCierreMesa(App &app, const QString &mesa, const QString &referencia,
                                         Centimos facturado);
ResultadoCierreZapper ProcesarCierrePArking(App &app, const QString &referencia, Centimos facturado);
ResultadoCierreZapper ProcesarCierrePArkingPedidos(App &app, const QString &referencia, Centimos facturado);

// Marks a document of the open period as paid by QR: its payment method
// becomes "ZAP" through the audited correction of an open-period document
// (CorrigeDocumento: one audit row, refused under certified invoicing and
// for a document with collections). The document keeps its till: the sale
// stays in the figures of the till that issued it. When the document cannot
// be marked the operator is told "Error zapenado" and the day log says why.
// True once marked.
bool MarcaDocumentoPagadoZapper(App &app, const QString &documento);

// What the operator is told about a closing that did not close; "" for a
// closed one and for payments that do not cover the total yet.
QString AvisoCierreZapper(const ResultadoCierreZapper &r);

} // namespace tpv
