/*
 * Fills the payment method and VAT rate lists of CatalogoCobros from the main database. Each
 * loader first completes what its table lacks, then reads it, so the list already includes the
 * additions.
 */
#include "startup/formas_pago_iva.h"

#include "core/avisos.h"
#include "core/base_principal.h"
#include "core/lista_formas_pago.h"
#include "startup/filas_referencia.h"

#include "core/app.h"
#include "core/data_environment.h"
#include "core/errores.h"
#include "core/mensajes.h"
#include "core/sondas_columnas.h"
#include "platform/command_catalog.h"
#include "platform/statement_registry.h"
#include "startup/actualiza_esquema.h"

namespace tpv {

using db::DbError;
using db::Recordset;

namespace {

const db::CommandDef kComandosFormasPagoIva[] = {
    {"GrabarTiposIva", 1, "INSERT INTO TiposIva (CodigoIva, Descripcion) VALUES (?,?)", nullptr, false},
};
TPV_REGISTER_COMMANDS(kComandosFormasPagoIva);

} // namespace

void CargaFormasCobro(App &app)
{
    // Has to precede the read, or newly added order methods would be absent from the list until
    // the next load.
    CreaFormasPagoPedidos(app);

    LeeFormasPago(app, app.state<CatalogoCobros>().ListaFormasPago, [&app](const QString &codigo) {
        Aviso(app, QStringLiteral("Acceda al backoffice y borre o complete las forma de pago codigo ") + codigo);
    });
}

void CargaTiposIva(App &app)
{
    // A database from before the equivalence surcharge gets the whole set-up.
    if (!ExisteCampoEnTabla(app, QStringLiteral("CodigoRecargo"), QStringLiteral("TIPOSIVA")))
        CreaRecargoEquivalencia(app);

    // Read after the column check, since the loop below asks each row for CodigoRecargo.
    Recordset rs = BasePrincipal(app).execute(TPV_SQL("SELECT * FROM TiposIva ORDER BY CodigoIva"));
    auto &lista = app.state<CatalogoCobros>().ListaTiposIva;

    if (rs.isEmpty()) {
        auto &de = app.state<DataEnvironment>();
        try {
            de.run(QStringLiteral("GrabarTiposIva"), {10.0, QStringLiteral("IVA RESTAURACION")});
        } catch (const DbError &e) {
            // Another till added it first.
            if (e.kind() != db::ErrorKind::Constraint)
                throw;
        }
        lista = QList<TipoIvaLista>(2);
        // The list is filled from constants without a second query, with surcharge 0.
        lista[1] = TipoIvaLista{10, QStringLiteral("IVA RESTAURACION"), 0};
        return;
    }

    // Entries are used from index 1 and index 0 stays default: three rates give a list of four,
    // filled at 1 to 3.
    lista = QList<TipoIvaLista>(rs.recordCount() + 1);
    int i = 1;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext(), ++i) {
        TipoIvaLista &t = lista[i];
        t.CodigoIva = rs.number(QStringLiteral("CodigoIva"));
        t.Descripcion = rs.text(QStringLiteral("Descripcion"));
        t.CodigoRecargo = rs.number(QStringLiteral("CodigoRecargo"));
    }
}

} // namespace tpv
