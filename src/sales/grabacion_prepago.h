#pragma once

#include <QString>

namespace tpv {

class App;

// Saves the prepaid top-up chosen on frmRecargaTEmpresa for the sale's
// customer (ClienteActual) as a document with its payment and prints its
// receipt.
//
// Prepaid documents are not saved here: the day log gets "pASAMOSagRABARiMPRIMIRpREPAGO recarga no grabada"
// with the family and customer, and the operator is told "La recarga no se
// ha grabado: hágala desde el backoffice" so no top-up is believed done.
void pASAMOSagRABARiMPRIMIRpREPAGO(App &app, const QString &familia);

} // namespace tpv
