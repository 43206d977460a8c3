#pragma once

#include <QString>

namespace tpv {

class App;

// The code lookup of the sales screen for codes that do not come from an
// article button: the article search, the card and barcode reader and the
// covers line of a newly opened table. It turns the text of the code box
// (EstadoPantallaVentas::TxtCodigo: an article code or a barcode) into
// priced lines of the open table by the article's type letter: a plain
// line, the components of a combination ("T", "V", "A", and "L" mixed
// drinks), a fast-food line with its options ("F") or a set menu with its
// dishes ("M"). Each line is left in the line entry fields and handed to
// MeteLineaEnMesa.
//
// A sold-by-weight article takes its quantity from the weight box
// (TxtCantidadPeso) or, with a scale of kind 0, from the scale's label
// (Label7). Prices come from the tariff in force (damepreciotarifa); a
// price of "0" is asked on the keypad, as is the quantity of an article
// that asks for it; a cancel drops that line. An unknown code with no
// family shown gives the notice "El articulo no existe <code>" + CR +
// "si quiere crear el articulo, necesita seleccionar una familia"; with a
// family shown it opens the quick article creation when the new-article
// entry was pressed. The code box is empty at the end, except when a
// combination's component is missing ("Combinación no generada" or
// "Combinado no generado"; the missing code stays selected) or a draw
// article was sold apart.
//
// Every failing step is written to the day log as "VerificaCodigo" (from an
// article button, as the touch lookup's "VerificaCodigoTactil") and the
// error, and the lookup goes on. A lost connection while the article is
// read is recovered as the touch keys recover it (ReintentaPulsacion) and the
// read run again; when the article still cannot be read the lookup stops
// there, tells the operator ("No se ha podido buscar el código <code>: <why>")
// and keeps the code box for another try.
// From an article button (desdeBoton) an article of type "Z" also opens
// the combination picker on its fixed components, and a fast-food article
// without the quantity stop asks for its qualifiers before its price.
void VerificaCodigo(App &app, bool desdeBoton = false);

// The quantity of a weighed line: the scale's label (three decimals) when
// `soloPeso` and the label reads as a number other than 0; otherwise (and
// on any error) `cantidad`.
QString DameCantidadBalanza(App &app, bool soloPeso, const QString &cantidad);

// Empties the dish grid of the set-menu builders (GridPlatosMenu): code,
// description, quantity, touch text, course and first qualifier of every
// entry. A failing step is logged as "BorrarGridMenusFastFood".
void BorrarGridMenusFastFood(App &app);

// The recipe line of a VIP bottle (BOTELLAS_VIP_TIPO 1): the first optional
// component of the bottle's recipe becomes a line of kind "K" of the open
// table, quantity 0 and amount 0, described as "{n} " and the component's
// description (n how many the recipe includes), priced at the tariff in
// force; the mixers added later fill it. HayLineasEscandallo is set even
// when the recipe has no optional component (then nothing is added). A lost
// connection is logged ("BuscamosUañadimosEscandallosLicor" and the error),
// the connection restored (no notice of its own) and the step run again;
// any other error ends it.
void BuscamosUanadimosEscandallosLicor(App &app, const QString &codigo);

// Puts the spirit chosen in the free slot of ListaCombinados (the first
// whose Codigo is "X", which stays "X"): its description, touch text and
// picture. Errors are logged as "CargaLicorEnGrid".
void CargaLicorEnGrid(App &app, const QString &descripcion, const QString &codigo, const QString &foto,
                      const QString &descripcionTactil);

} // namespace tpv
