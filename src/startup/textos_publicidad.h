#pragma once

#include <QStringList>

namespace tpv {

class App;

// The support texts of a dealer code, in the order shown: "XXX" gives six
// empty texts; any other code the till's four default texts.
QStringList TextosPublicidadDistribuidor(const QString &codigoDistribuidor);

// Fills LineasPublicidad::LineasPubli from table publicidad of the main
// database, each text unscrambled with the installation's ClavePublicidad
// (a value that does not unscramble reads empty). An empty table is seeded
// with the texts of the dealer code (CodigoDistribuidor), scrambled, and
// those are shown. Any failure leaves the four default texts. Never throws.
void LeerPubli(App &app);

} // namespace tpv
