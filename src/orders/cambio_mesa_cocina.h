#pragma once

#include <QString>

namespace tpv {

class App;
class SuperficiePagina;
struct ImpresoraRemota;

// The table-change slip "Cambio de mesa" that tells the kitchen printers of
// the moved, already sent lines where the dishes go now.

// The description printed: origin " -> " destination, each with its place.
QString DescripcionCambioMesa(App &app, const QString &origen, const QString &destino);

// Prints the slip for each place of `lugares` ("#1#2"): on the first port
// entry of the place (ending the search for it), or on every installed
// printer entry of the place before it (drawn with CocinaWindows, else a raw
// job). A place no entry serves gets nothing. A slip that fails is told and
// logged, and the others still follow.
void ImprimeCambioMesa(App &app, const QString &lugares, const QString &destino, const QString &origen);

// The slip on the entry's port (its virtual port when that is an LPT), or
// through the spooler on its printer, or drawn on the current printer.
// False when it did not get through (told and logged).
bool ImprimeCambioMesaPuerto(App &app, const QString &lugar, const QString &descripcion, const ImpresoraRemota &e,
                             const QString &destino);
bool ImprimeCambioMesaSpool(App &app, const QString &lugar, const QString &descripcion, const ImpresoraRemota &e,
                            const QString &destino);
bool ImprimeCambioMesaWindows(App &app, const QString &lugar, const QString &descripcion, const QString &destino);
// The drawn slip on a page the caller began and ends.
void DibujaCambioMesa(App &app, SuperficiePagina &pagina, const QString &lugar, const QString &descripcion,
                      const QString &destino);

} // namespace tpv
