/*
 * Two independent steps for online orders: one closes cancellations in the database with a single
 * update, the other hands a menu text to the connector through a file in its input folder.
 */
#include "services/pedidos_online.h"

#include "core/app.h"
#include "core/base_principal.h"
#include "core/data_environment.h"
#include "platform/statement_registry.h"
#include "core/registro_diario.h"

#include <QDir>
#include <QFileInfo>

namespace tpv {

void CancelaPedidosPendientesCancelar(App &app)
{
    BasePrincipal(app).execute(
        TPV_SQL("update  pedidoonline set estado='cancelled_by_team' where estado='PENDIENTE_CANCELAR'"));
}

int EnviaEstadoPedidoOnline(App &app, const QString &pedido, int estado, const QString &texto, const QString &extra)
{
    Q_UNUSED(pedido);
    Q_UNUSED(extra);
    // Other states also give 0, so the result does not tell the caller whether anything was
    // written.
    if (estado != 0)
        return 0;
    const auto &carpeta = app.folder();
    // "queleden.dat" alone stops the update; with both markers, or with neither, it goes on.
    if (QFileInfo::exists(carpeta.file(QStringLiteral("queleden.dat")))
        && !QFileInfo::exists(carpeta.file(QStringLiteral("qld.dat"))))
        return 0;
    EscribeLogFichero(app, carpeta.file(QStringLiteral("Log_pedidos.dat")), QStringLiteral("Actualizamos carta"));
    const QString entrada = carpeta.file(QStringLiteral("ConectorDadiva/input"));
    QDir().mkpath(entrada);
    EscribeLineaFichero(texto, entrada + QStringLiteral("/update"));
    return 0;
}

} // namespace tpv
