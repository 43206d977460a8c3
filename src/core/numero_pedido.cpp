#include "core/numero_pedido.h"

#include "core/app.h"
#include "core/avisos.h"
#include "core/base_principal.h"
#include "core/errores.h"
#include "core/estado_mesas.h"
#include "core/numeracion.h"
#include "core/registro_diario.h"
#include "platform/connection.h"
#include "platform/statement_registry.h"
#include "platform/vb_format.h"

#include <exception>

namespace tpv {

QString AsignaNumeroPedido(App &app)
{
    try {
        return QString::number(AvanzaContadorDocumentos(app, QStringLiteral("PD")));
    } catch (const std::exception &e) {
        const QString texto = QStringLiteral("Error al asignar nº de pedido ") + u'\r' + TextoError(e);
        EscribeLog(app, texto + TextoErrorRegistro(e));
        Aviso(app, texto);
    }
    return {};
}

bool AseguraNumeroPedido(App &app, const QString &mesa)
{
    if (fmt::parseNumber(DamePedidoMesa(app, mesa)).value_or(0) != 0)
        return true;
    const QString numero = AsignaNumeroPedido(app);
    if (numero.isEmpty())
        return false;
    // Written only while the table still has none: another till that sent
    // the same table meanwhile has given it its number, which stays (this
    // one goes unused, as a cancelled order's would).
    BasePrincipal(app).session().execute(
        TPV_SQL("UPDATE DefMesas SET NPedido = ? WHERE nmesa = ? AND (NPedido IS NULL OR NPedido = 0)"),
        {numero.toLongLong(), mesa});
    return true;
}

} // namespace tpv
