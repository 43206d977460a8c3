#pragma once

namespace tpv {

class App;

// Creates table PinCode in the main database (Connection1) when it lacks it;
// an existing table and its rows are left as they are. Throws db::DbError.
void CreaTablaPinCode(App &app);

// The print text of the oldest stored internet-access code, which leaves the
// store: "Usuario:" and the code's first five characters, then
// " Contraseña:" and the rest. Each code is taken and removed by one
// statement, so two tills never print the same code. An empty store is
// topped up first (RellenaPinCodesUrgente); empty when no code can be had.
// Throws db::DbError.
QString SacaPinCode(App &app);

// Stores one code of the code service: digits only (an empty or other
// answer is dropped), with the time and day it came. Throws db::DbError.
void GuardaPinCode(App &app, const QString &codigo);

// The codes in the store.
int CuentaPinCodes(App &app);

// Deletes the codes that came more than 6 hours ago. Throws db::DbError.
void BorraPinCodesCaducados(App &app);

// Tops the store up towards `objetivo` codes from the code service
// (PincodeDireccion, one HTTP GET per code through the download window
// FRmCodigoPin, each answer at most 4096 characters), within `segundos` in
// all; expired codes go first. Nothing
// without an address. Gives the codes stored. A failed request is logged
// ("FtmCodigopin <reason>") and counts as one of the requests.
int RellenaPinCodes(App &app, int objetivo = 40, int segundos = 60);
// The same towards 10 codes within 30 seconds, asking the service at least
// once: for a receipt that finds the store empty.
int RellenaPinCodesUrgente(App &app);

} // namespace tpv
