#include "core/lugar_pedidos.h"

#include "core/app.h"
#include "core/base_principal.h"
#include "core/data_environment.h"
#include "core/lineas_mesa.h"
#include "state/ajustes_caja.h"
#include "platform/statement_registry.h"

#include <QDate>
#include <QDateTime>

namespace tpv {

namespace {

// Inserts the row when the key finds none. Both tables have the key as their
// primary key, so a till that adds the same row at the same moment makes the
// second insert fail on the key, which counts as done.
void insertaSiFalta(DataConnection &c, const QString &busca, const QVariant &clave, const QString &inserta,
                    const QVariantList &valores)
{
    if (!c.execute(busca, {clave}).isEmpty())
        return;
    try {
        c.execute(inserta, valores);
    } catch (const db::DbError &e) {
        if (e.kind() != db::ErrorKind::Constraint || c.execute(busca, {clave}).isEmpty())
            throw;
    }
}

} // namespace

void CreaLugarYMesaPedidos(App &app)
{
    const auto &ajustes = app.state<AjustesCaja>();
    DataConnection &c1 = BasePrincipal(app);
    const bool servidor = c1.engine() == db::Engine::PostgreSQL;

    insertaSiFalta(c1, TPV_SQL("SELECT Codigo FROM LugaresServicios WHERE Codigo = ?"), QStringLiteral("000"),
                   TPV_SQL("INSERT INTO LugaresServicios (Caja, Codigo, ColorFondo, F1, F12, F8, FotoFondo, "
                                  "IvaIncluido, Nombre, PedirComensales, PedirOperador, Responsable, Serie, Tarifa, "
                                  "TarifaFestivo, TarifaFinSemana, TarifaNocturna) "
                                  "VALUES (?, '000', '255', 'T', 'T', 'T', 'SINFOTO', ?, 'Pedidos', ?, ?, '---', "
                                  "'A', 1, 1, 1, 1)"),
                   {ajustes.CajaDefecto, true, false, false});

    const QString mesa = ajustes.PedidosMesa;
    bool esNumero = false;
    const int codigo = mesa.toInt(&esNumero);
    const QDateTime ahora = app.clock().now();
    // The desktop database keeps each table's lines in a table of its own.
    if (!servidor && c1.execute(TPV_SQL("SELECT nMesa FROM DefMesas WHERE nMesa = ?"), {mesa}).isEmpty())
        AseguraTablaLineasMesa(app, mesa);
    insertaSiFalta(c1, TPV_SQL("SELECT nMesa FROM DefMesas WHERE nMesa = ?"), mesa,
                   TPV_SQL("INSERT INTO DefMesas (nMesa, Codigo, Comensales, Descripcion, Fecha, Hora, Foto, "
                                  "Impreso, Lugar, MesaAbierta, Norden, Operador, PosX, PosY, Ancho, Largo, "
                                  "Visible, Prepago) VALUES (?, ?, 0, 'MESAPEDIDOS', ?, ?, ?, ?, '000', ?, '0', "
                                  "'0', 0, 0, 900, 900, ?, '0')"),
                   {mesa, esNumero ? QVariant(codigo) : QVariant(),
                    servidor ? ahora.date() : QDate(2001, 1, 1),
                    servidor ? ahora.time().toString(QStringLiteral("HH:mm")) : QString(),
                    servidor ? QStringLiteral("29") : QStringLiteral("SINFOTO"), false, false, true});
}

} // namespace tpv
