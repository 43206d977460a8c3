#pragma once

namespace tpv {

class App;

// The audit row of a manual drawer opening: one row of AperturaCajon for
// this till (CajaDefecto), the open period (Z 0), the date, the time and
// the operator at work (CodigoOperadorActual); the Z closing counts them
// per operator. With it, the event row "*** Apertura cajon" of the audit
// table Anulaciones (GrabaEventoAperturaCajon). A failure shows "Fallo al guardar apertura cajon" with the
// reason and answers false.
bool GrabaAperturaCajon(App &app);

} // namespace tpv
