/*
 * Resolves an operator code against the active operators and, when it is found, makes that
 * operator current in EstadoVenta and then records it on the till's default table.
 */
#include "access/sesion_inicio.h"

#include "core/app.h"
#include "core/data_environment.h"
#include "platform/command_catalog.h"
#include "state/estado_venta.h"
#include "state/ajustes_caja.h"

namespace tpv {

namespace {

const db::CommandDef kComandosSesionInicio[] = {
    {"OperadorActivo", 1, "SELECT Codigo, Nombre FROM Operadores WHERE Codigo = ? AND Activo <> 0", nullptr, true},
    {"OperadorMesaDefecto", 1, "UPDATE DefMesas SET Operador = ? WHERE nMesa = ?", nullptr, false},
};
TPV_REGISTER_COMMANDS(kComandosSesionInicio);

} // namespace

void CalculaEstadoSesion(App &) {}

void Operador_Apertura(App &app, const QString &codigo)
{
    auto &de = app.state<DataEnvironment>();
    const QString comando = QStringLiteral("OperadorActivo");
    de.run(comando, {codigo});
    db::Recordset &rs = de.rs(comando);
    // Leaving here touches neither EstadoVenta nor DefMesas.
    if (rs.isEmpty()) {
        rs.close();
        return;
    }
    auto &venta = app.state<EstadoVenta>();
    venta.CodigoOperadorActual = rs.text(QStringLiteral("Codigo"));
    venta.NombreOperadorActual = rs.text(QStringLiteral("Nombre"));
    rs.close();
    // The current operator is already set here, so with no default table only the stored copy is
    // skipped; the code written is the one read from Operadores.
    const QString mesa = app.state<AjustesCaja>().MesaDefecto;
    if (!mesa.isEmpty())
        de.run(QStringLiteral("OperadorMesaDefecto"), {venta.CodigoOperadorActual, mesa});
}

} // namespace tpv
