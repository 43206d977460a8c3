#pragma once

#include "core/totales_documento.h"

#include <QString>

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
// letter, number and series of the document it takes back. Nothing
// elsewhere. Run inside the document's transaction; throws db::DbError
// only for the read of the document, so the document is written with its
// row or not at all.
void GrabaImporteEnLetras(App &app, const QString &documento);

} // namespace tpv
