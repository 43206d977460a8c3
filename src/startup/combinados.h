#pragma once

#include <QString>

namespace tpv {

class App;

// Loads the lists of the combined-drinks screen, in this order:
// ListaCombinados (the auxiliary articles "0003", "0001", "0006" and the free
// slot "X"), ListaRefrescos (sellable mixers, type "R"), ListaBebidasCombinadas
// (type "C", or type "F" with a code of 8 characters or more, with some price
// other than tariff 6); the last takes the colours of the component its code
// ends with, and its picture when it has none of its own. The base articles
// (any other priced type) are looked up when needed (DameArticuloBase); one
// with a null code, touch text or price fails the load as a drink does. The articles are read afresh
// (the cache in place is left as it is). Any failure ends the load with
// the system message "Fallo en Refrescos o Faltan auxiliares": the lists
// done stay, the one being filled stays as far as it got, the later ones
// keep what they held.
void CargaCombinados(App &app);
// The same lists from the in-memory catalogue as the load has just read it
// (CatalogoArticulos::RsArticulos), so the start-up reads the article table
// once; as CargaCombinados when the catalogue is not loaded.
void CargaCombinadosDelCatalogo(App &app);

// Foto + "#" + Color + "#" + ColorTexto of the component the code ends with:
// the auxiliary slots first (up to the first empty one, the last slot never),
// then the mixers; "#5237992#0" when none matches or on any failure.
QString DameFotoColoresComponente(App &app, const QString &codigo);

} // namespace tpv
