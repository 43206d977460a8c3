#pragma once

#include <QString>
#include <QStringList>

namespace tpv {

class App;

// The place's notices get no office copy: false when PuertoOfficeExcluidos
// is empty or the code is "0"; otherwise true when the code, upper-cased,
// occurs in PuertoOfficeExcluidos.
bool EstaEnListaLugares(App &app, const QString &lugar);

// The office printers that take a copy of the kitchen notices, from
// ImpresorasOffice in its order. An entry naming a port in any case is
// given upper-cased, so "lpt2" is the port LPT2; any other entry is an
// installed printer's name, which the print system matches in any case,
// and is given as stored.
QStringList PuertosOffice(App &app);

} // namespace tpv
