#pragma once

#include <QString>

namespace tpv {

class App;

// The CCTV events of an issued document, read from the stored document,
// while the camera link is on (nothing otherwise):
// - EnviaCamarasAnulacion: the annulling document `codigo` as one event of
//   kind 3 ("AnulaTicket": code, total, "1", total, operator's name, table
//   twice, till, "-"), then one event of kind 6 per line (code, amount,
//   quantity, unit price, description, the line's operator, table twice,
//   till); a line of quantity 0 gives the unit price 0,00;
// - EnviaCamarasCopia: a copy printed again, one event of kind 21
//   ("RepiteTicket") laid out as the annulment's.
// A failure goes to the day log ("error camaras"); never throws.
void EnviaCamarasAnulacion(App &app, const QString &codigo);
void EnviaCamarasCopia(App &app, const QString &codigo);

} // namespace tpv
