/*
 * Stores one tip as a row of bote, with the moment split into a date and an HH:mm:ss text, and the
 * person and document cut to 50 characters.
 */
#include "core/bote.h"

#include "core/app.h"
#include "core/base_principal.h"
#include "platform/connection.h"
#include "platform/statement_registry.h"

namespace tpv {

void GrabaBote(App &app, const ApunteBote &bote)
{
    SesionPrincipal(app).execute(
        TPV_SQL("INSERT INTO bote (Fecha, FormaPago, Hora, Importe, NCaja, Responsable, Z, Documento) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
        {bote.Momento.date(), bote.FormaPago, bote.Momento.time().toString(QStringLiteral("HH:mm:ss")), DeCentimos(bote.Importe),
         bote.NCaja, bote.Responsable.left(50), bote.Z, bote.Documento.left(50)});
}

} // namespace tpv
