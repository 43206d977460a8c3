#pragma once

#include "core/totales_documento.h"

#include <QString>

namespace tpv {

class App;

// The notice mailed to a customer whose prepaid card has been loaded: one
// outbox text file for the address, subject "Aviso de recarga de tarjeta",
// with the report header lines of the shared settings, the amount loaded
// and the new balance (two decimals, no currency sign); the subject and
// the address are also left as the texts of FrmEmail2, which is not
// opened. Only while the
// outbox is in use; a failed write is logged by the outbox and answered
// false, and never undoes the top-up.
bool EnviaAvisoRecargaTarjeta(App &app, const QString &direccion, const QString &nombre, Centimos cargado, Centimos saldo);
// Amounts in euros are refused: they would be taken for cents.
bool EnviaAvisoRecargaTarjeta(App &app, const QString &direccion, const QString &nombre, double cargado, double saldo) = delete;

} // namespace tpv
