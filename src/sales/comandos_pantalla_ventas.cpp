// The named commands the sales screen runs through the data environment,
// declared apart from the screen so that screens hold no SQL.
#include "platform/command_catalog.h"

namespace tpv {

namespace {

const db::CommandDef kComandosPantallaVentas[] = {
    {"Camarero", 1, "SELECT Nombre, Foto FROM Operadores WHERE (Codigo = ?)", nullptr, true},
    {"UltimaVenta", 1, "SELECT MAX(Fecha) AS Fecha FROM Ventas", nullptr, true},
    {"PrimerOperador", 1, "select * from operadores", nullptr, true},
};
TPV_REGISTER_COMMANDS(kComandosPantallaVentas);

} // namespace

} // namespace tpv
