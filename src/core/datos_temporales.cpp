#include "core/datos_temporales.h"

#include "core/app.h"
#include "core/base_principal.h"
#include "core/data_environment.h"
#include "platform/statement_registry.h"

namespace tpv {

namespace {

// Closes the connection at the end when this procedure opened it.
struct AbreSiCerrada {
    explicit AbreSiCerrada(DataConnection &c) : conexion(c)
    {
        if (!conexion.isOpen()) {
            conexion.open();
            abierta = true;
        }
    }
    ~AbreSiCerrada()
    {
        if (abierta && conexion.isOpen())
            conexion.close();
    }
    DataConnection &conexion;
    bool abierta = false;
};

void BorraCalificadoresTemporales(DataConnection &c)
{
    try {
        // The qualifiers made for one line's free text: self-deleting, in the
        // group of orden 99, whatever id the database gave that group.
        c.execute(TPV_SQL("DELETE FROM Calificadores WHERE Autoborrado = ? AND grupo_id IN "
                          "(SELECT id FROM CalificadorGrupo WHERE orden = 99)"),
                  {true});
    } catch (const std::exception &) {
        // A database without temporary qualifiers has nothing to delete.
    }
}

} // namespace

void BorraDatosTemporales(App &app)
{
    AbreSiCerrada c1(BasePrincipal(app));
    const db::Recordset abiertos = c1.conexion.execute(TPV_SQL("SELECT Documento FROM VentasSinZeta"));
    if (abiertos.isEmpty())
        BorraCalificadoresTemporales(c1.conexion);
}

} // namespace tpv
