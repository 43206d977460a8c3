/*
 * Reads the payment methods into a list with one slot per row after an unused slot 0. One overload
 * fills the caller's list in place, so rows read before an error stay in it; the other wraps it
 * with a list of its own and no callback.
 */
#include "core/lista_formas_pago.h"

#include "core/app.h"
#include "core/base_principal.h"
#include "platform/db_error.h"
#include "platform/recordset.h"
#include "platform/statement_registry.h"

namespace tpv {

namespace {

QString textoObligatorio(const db::Recordset &rs, const QString &campo, const QString &codigo)
{
    if (rs.isNull(campo))
        throw db::DbError(db::ErrorKind::Other, QStringLiteral("La forma de pago %1 no tiene %2").arg(codigo, campo));
    return rs.text(campo);
}

} // namespace

void LeeFormasPago(App &app, QList<FormaPagoLista> &lista, const std::function<void(const QString &codigo)> &sinDescripcion)
{
    db::Recordset rs = BasePrincipal(app).execute(
        TPV_SQL("SELECT descripcion, Codigo, TipoImpresion, Orden FROM FormasPago ORDER BY orden,descripcion"));
    // Three rows give four entries, filled at 1 to 3; no rows still leave the unused entry 0.
    lista = QList<FormaPagoLista>(rs.recordCount() + 1);
    int i = 1;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext(), ++i) {
        FormaPagoLista &f = lista[i];
        // No code can be named in this error, since the code itself is what is missing.
        f.Codigo = textoObligatorio(rs, QStringLiteral("Codigo"), QString());
        if (rs.text(QStringLiteral("Descripcion")).isEmpty()) {
            if (sinDescripcion)
                sinDescripcion(f.Codigo);
            f.Descripcion = QStringLiteral("Sin definir");
            f.TipoImpresion = QStringLiteral("N");
        } else {
            f.Descripcion = rs.text(QStringLiteral("Descripcion"));
            f.TipoImpresion = textoObligatorio(rs, QStringLiteral("TipoImpresion"), f.Codigo);
            // An order of 99 is shown and 100 is hidden; rows without description keep the
            // record's default.
            f.Oculta = rs.number(QStringLiteral("Orden")) >= 100;
        }
    }
}

QList<FormaPagoLista> LeeFormasPago(App &app)
{
    QList<FormaPagoLista> lista;
    LeeFormasPago(app, lista);
    return lista;
}

} // namespace tpv
