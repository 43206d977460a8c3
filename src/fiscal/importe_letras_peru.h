#pragma once

#include "core/totales_documento.h"

#include <QString>

#include <optional>

namespace tpv {

class App;

// The amount of a document in Spanish words for the Peruvian sol, in
// capital letters: "SON: " (an amount of zero or below: "SON: -"), the
// words of the whole part, then " con " + the cents + "/100 soles", or
// " soles" when there are no cents ("SON: UNO CON 5/100 SOLES", "SON:
// DOCE  SOLES"). Empty text from 999 999 999.99 up, in either sign. Pure.
QString DameImporteEnLetras(Centimos importe);

// Where the currency is the sol (TipoMoneda "SOL"): stores the amount in
// words of a sale or annulment just written in the open period (its
// amount as stored: a part of a split bill its part, an annulment the
// annulled amount negated; rounded to the cent as read) in its row of ImporteTexto, with the type
// letter, number (without its leading zeros) and series of the document it takes back. Nothing
// elsewhere. Run inside the document's transaction; throws db::DbError
// only for the read of the document, so the document is written with its
// row or not at all.
void GrabaImporteEnLetras(App &app, const QString &documento);

// The row GrabaImporteEnLetras writes, made from a header's value before
// it is stored: the words of `importe`, and the type letter, number and
// series of `documentoAnula` (none when it is empty or "0"). Nothing
// unless the currency is the sol; reads nothing.
struct ImporteEnLetrasDocumento {
    QString palabras;
    QString tipoAnulado;
    QString numeroAnulado;
    QString serieAnulado;
};
std::optional<ImporteEnLetrasDocumento> ImporteEnLetrasDe(App &app, Centimos importe, const QString &documentoAnula);
// Writes that row for the document, as GrabaImporteTexto does.
void GrabaImporteEnLetras(App &app, const QString &documento, const ImporteEnLetrasDocumento &texto);

} // namespace tpv
