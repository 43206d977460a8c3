#pragma once

#include <QString>

namespace tpv {

class App;
class SuperficiePagina;

// Whether a kitchen printer code is among those named to wake at start
// (INIC_IMP_REMOT, held in upper case): a plain substring test from the
// first character, so the code 1 is found in "10".
bool EstaEnImpresorasInicio(App &app, const QString &codigo);

// The start-up slips of the kitchen printers (INIC_IMP_REMOT): for each
// entry of the kitchen printer list EstaEnImpresorasInicio holds, every installed
// printer whose name equals the entry's printer, both in upper case, is
// made the current printer and gets the slip ImprimeInicioImpresora. The
// current printer stays the last one that got a slip. Nothing when the
// setting is empty. A printer that does not take the slip is written to
// the day log and the next one still gets its own.
void AsociaImpresorasCocina(App &app);

// The slip on the page: "Inicializando impresora ", the date as "dddd
// ddd-mmmm-yyyy" and the time "hh:mm", in Arial 12 bold, 1 cm from the
// left and 0.2 cm apart.
void ImprimeInicioImpresora(App &app, SuperficiePagina &sup);

} // namespace tpv
