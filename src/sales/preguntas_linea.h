#pragma once

#include "core/totales_documento.h"

#include <QString>

namespace tpv {

class App;

// The questions some article types ask while their line is being added.

// The points exchange offered for a card top-up entered without a price:
// "¿Desea canjear puntos por <SimboloMoneda> ?"; on yes the top-up screen
// (frmRecargaTEmpresa, paid with points when the amount is not above 0)
// and, unless it was left, the prepaid top-up is stored as a delivery note
// (GrabarImprimirPrepago). Errors are logged with
// "GrabaSiguienteCodigo" and the next step runs.
void PreguntaCanjePuntos(App &app, Centimos importe, const QString &familia);

// After a voucher card line: "¿Desea crear la tarjeta Bono?"; yes opens
// FrmCreaBono for the description and code, no shows the timed reminder
// "No se Olvide de crear la tarjeta desde el backoffice". Errors are logged
// with "ParaACrearBono" and the next step runs.
void ParaACrearBono(App &app, const QString &descripcion, const QString &codigo);

} // namespace tpv
