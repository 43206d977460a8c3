#pragma once

#include "core/totales_documento.h"

#include <QString>

#include <optional>
#include <utility>

namespace tpv {

class App;

// Reading the cash machine's answers that carry a value. Machine type "1"
// answers with an XML document, the others with a text line whose first
// "#"-field is the value in cents. Each reader points RutaXmlCajon at the
// answer (answer folder + name), names its kind in TipoXmlCajon, reads it
// and leaves the value in ImporteCajon (in cents) as well as returning it.

// Levels: the total held, in euros. Types "2"-"9" move the answer into
// seg_CAJON once read.
double LeeNivelesCajon(App &app, const QString &nombre);
// Cash available for paying out, in euros.
double LeeNivelesCirculanteCajon(App &app, const QString &nombre);
// Amount loaded, in cents.
Centimos LeeIngresoCajon(App &app, const QString &nombre);
// Amount taken out of a stacker, in cents; books it as a stacker withdrawal
// (coins or notes). Errors are logged and give 0.
Centimos LeeRetiradaStakerCajon(App &app, const QString &nombre, bool desdeZ, bool monedas);
// Amount taken out of the mixed hopper, in cents; books it.
Centimos LeeRetiradaHopperCajon(App &app, const QString &nombre);

// The value of a plain answer file: its first line's first "#"-field (a
// leading "#" skipped) for types "2"-"9", the whole line for others; 0 when
// missing, unreadable or not a number.
double DevuelveValorCajon(App &app, const QString &ruta);

// Reads the XML answer RutaXmlCajon of the kind TipoXmlCajon ("VENTAS",
// "NIVELES", "NIVELESCIRCULANTE", "INGRESO", "RETIRADACASSETTE"): sets
// ImporteCajon, or for "VENTAS" ImporteEntregadoCajon and ImporteCambioCajon
// ("0" both when unreadable). A document that cannot be parsed reads as 0.
void LeeXmlCajon(App &app);

// The value of a complete answer in the answer folder as whole cents: the
// text of `elementoXml` for type "1", the first "#"-field of the line for
// types "2"-"9", the whole line for any other type; nothing when
// incomplete, missing or not whole cents.
std::optional<qint64> CentimosRespuestaCajon(App &app, const QString &nombre, const QString &elementoXml);

// A whole, well-formed XML answer.
bool XmlCompletoCajon(const QString &ruta);
// A sale's XML answer: the amount handed in and the sale's amount, whole
// cents; nothing when either is missing or not whole cents.
std::optional<std::pair<qint64, qint64>> LeeVentaXmlCajon(const QString &ruta);

} // namespace tpv
