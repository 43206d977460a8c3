#pragma once

#include <QString>

namespace tpv {

class App;

// Stores the prepaid top-up just credited on frmRecargaTEmpresa for the
// sale's customer (ClienteActual) as a sale: a delivery note "A" of the
// till's series with one line of the pending line (its description, with
// the quantity box in brackets when it differs from the price box; the
// price box as its amount) and its collection row with the method chosen
// (`tipoCobro`), all in one transaction. Then the note is printed, the
// payment receipt too, and a customer with a usable e-mail address gets
// the top-up notice of `cargado`, the amount the top-up screen credited,
// and the balance stored. `familia` is the pending line's family.
//
// The note's code and number stay as the last document's
// (EstadoCierreVenta). The busy pointer shows while it is stored. A
// failure stores nothing: it is shown in the critical box "Error grave"
// ("No se pudo guardar correctamente la factura" and the reason) and logged
// ("pASAMOSagRABARiMPRIMIRpREPAGO" and the reason); a print that fails
// leaves the stored note as it is. The receipt names the customer as
// DameNombreDniCliente does. Returns the note's code, empty when nothing
// was stored.
QString GrabarImprimirPrepago(App &app, const QString &familia, const QString &tipoCobro, double cargado);

} // namespace tpv
