#pragma once

namespace tpv {

class App;

// Reads again, from the local settings file, the printer widths and ports
// (PUERTOTICKET_W, IMPRESORAFACTURA_W, IMPRESORAALBARANES_W, PUERTOCAJON,
// PUERTOTICKET, IMPRESORAFACTURA, IMPRESORAALBARANES), the default table,
// operator (CAMARERO, OPERADOR: the later row wins) and till (CAJA_DEFECTO,
// told and made "1" when longer than two characters), with the start-up's
// own rules. The database the till works on (RUTA_SERVIDOR, NOMBRE_BASE)
// is never changed while it runs: a change there is told and logged as
// taking effect at the next start, and the open connection stays. A file
// that cannot be read, or a value its key cannot take, is told; the rows
// before it stay applied. Never throws.
void RecargaParametrosLocales(App &app);

} // namespace tpv
