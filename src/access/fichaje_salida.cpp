#include "access/fichaje_salida.h"

#include "core/app.h"
#include "core/base_principal.h"
#include "core/data_environment.h"
#include "platform/statement_registry.h"

namespace tpv {

void FichaSalidaCierreCaja(App &app)
{
    auto &c1 = BasePrincipal(app);
    const bool abrir = !c1.isOpen();
    if (abrir)
        c1.open();
    try {
        const db::Recordset abiertos = c1.execute(TPV_SQL("SELECT Documento FROM VentasSinZeta"));
        (void)abiertos;  // the attendance work books the operators out here
    } catch (...) {
        if (abrir && c1.isOpen())
            c1.close();
        throw;
    }
    if (abrir && c1.isOpen())
        c1.close();
}

} // namespace tpv
