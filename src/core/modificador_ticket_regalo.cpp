#include "core/modificador_ticket_regalo.h"

#include "core/app.h"
#include "core/base_principal.h"
#include "core/data_environment.h"
#include "platform/db_error.h"
#include "state/parametros_pantalla_ventas.h"
#include "platform/statement_registry.h"

namespace tpv {

void CreaModificadorTicketRegalo(App &app)
{
    if (!app.state<ParametrosPantallaVentas>().EsTienda)
        return;
    // One conditional statement: another till starting at the same moment
    // cannot make it insert twice; if it wins the race, its row is ours.
    try {
        BasePrincipal(app).execute(
            TPV_SQL("INSERT INTO ModificadoresImpresion (Codigo, Descripcion) SELECT 99, 'Ticket regalo' "
                           "WHERE NOT EXISTS (SELECT 1 FROM ModificadoresImpresion WHERE Codigo = 99)"));
    } catch (const db::DbError &e) {
        if (e.kind() != db::ErrorKind::Constraint)
            throw;
    }
}

} // namespace tpv
