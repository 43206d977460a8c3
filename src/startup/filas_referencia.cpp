/*
 * Puts fixed rows into the main database. Payment methods and the article type go through
 * insertaSiFalta, which searches by key before inserting, and their errors are swallowed here. The
 * special articles run a catalogued command through DataEnvironment inside a transaction, and
 * their errors reach the caller. The orders place is handed over to CreaLugarYMesaPedidos.
 */
#include "startup/filas_referencia.h"

#include "core/base_principal.h"
#include "state/ajustes_conexion.h"
#include "state/parametros_cierre.h"
#include "startup/servicios_inicio.h"

#include "core/app.h"
#include "core/data_environment.h"
#include "core/lugar_pedidos.h"
#include "platform/command_catalog.h"
#include "core/venta_abierta.h"
#include "platform/statement_registry.h"

#include <QDate>

namespace tpv {

namespace {

// The 38 parameters are positional: a column added or moved here needs the same change in the
// value list of CreaArticulosEspeciales.
const db::CommandDef kComandosFilasReferencia[] = {
    {"NuevoArticuloPedido", 1,
     "INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, DescripcionTactil, PVP1, PVP2, PVP3, PVP4, "
     "PVP5, Stock, StockMax, StockMin, TipoArticulo, Vendible, LugarPreparacion, PararCantidad, IVAarticulo, "
     "FechaCreacion, FechaCaducidad, Calificador, IvaCompra, Almacen, Foto, CodigoBarras, Puntos, Costo, EsCompra, "
     "CIFProveedor, Perecedero, PVP6, PVP7, PVP8, PVP9, PVP10, Color, ColorTexto, Orden, TipoCalifica) "
     "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
     nullptr, false},
};
TPV_REGISTER_COMMANDS(kComandosFilasReferencia);

// Adds the row when the key finds none; a till that adds it at the same
// moment makes the insert fail on the primary key, which counts as done.
void insertaSiFalta(DataConnection &c, const QString &busca, const QString &clave, const QString &inserta)
{
    // The insert text carries its own key literal, so clave must name that same key or the search
    // would test another row.
    if (!c.execute(busca, {clave}).isEmpty())
        return;
    try {
        c.execute(inserta);
    } catch (const db::DbError &e) {
        // Other kinds of error go on to the calling function, whose catch-all ends that step.
        if (e.kind() != db::ErrorKind::Constraint)
            throw;
    }
}

} // namespace

void CompruebaLugarPedidos(App &app)
{
    try {
        CreaLugarYMesaPedidos(app);
    } catch (...) {
    }
}

void CreaFormasPagoPedidos(App &app)
{
    const QString busca = TPV_SQL("SELECT descripcion, Codigo, TipoImpresion, Orden FROM FormasPago WHERE CODIGO=?");
    try {
        insertaSiFalta(BasePrincipal(app), busca, QStringLiteral("PED"),
                       TPV_SQL("insert into formaspago (Codigo, Descripcion, TipoImpresion, orden) "
                                      "VALUES ('PED','PEDIDO','N',100)"));
    } catch (...) {
    }
    // A separate try, so that a failure on "PED" still leaves "PON" its turn.
    try {
        insertaSiFalta(BasePrincipal(app), busca, QStringLiteral("PON"),
                       TPV_SQL("insert into formaspago (Codigo, Descripcion, TipoImpresion, orden) "
                                      "VALUES ('PON','PEDIDO ONLINE','A',101)"));
    } catch (...) {
    }
}

void CreaTipoArticuloAvisos(App &app)
{
    // Equal versions already return: with the program at 12, a database at 12 is skipped and one
    // at 11 is looked at. VersionBaseDatos must therefore be loaded, and not yet raised, when this
    // runs.
    if (app.state<ParametrosCierre>().VersionBaseDatos >= app.state<InterruptoresInicio>().VersionEsquemaPrograma)
        return;
    try {
        insertaSiFalta(BasePrincipal(app), TPV_SQL("SELECT * FROM tiposarticulos where tipoarticulo=?"),
                       QStringLiteral("I"),
                       TPV_SQL("insert into tiposarticulos (TipoArticulo,Descripcion) values ('I','Avisos COCINA')"));
    } catch (...) {
    }
}

void CreaArticulosEspeciales(App &app)
{
    if (!app.state<AjustesConexion>().EsSqlServer || !app.state<InterruptoresInicio>().ConRepartoOnline)
        return;
    if (ExisteArticulo(app, QStringLiteral("DTO")))
        return;
    auto &de = app.state<DataEnvironment>();
    const QDate hoy = app.clock().today();
    // The default rate is copied into the new rows, so IvaDefecto has to be loaded before this
    // call; a later change of it does not reach them.
    const double tipoIva = app.state<EstadoVenta>().IvaDefecto;
    const struct {
        const char *codigo;
        const char *descripcion;
    } articulos[] = {{"DTO", "Descuento"}, {"GTE", "Gastos de envio"}, {"ANC", "Articulo no codificado"}};

    // The "DTO" test above stands for all three rows, which holds only while they are stored
    // together; an insert that throws leaves before commit().
    db::Transaction tx(BasePrincipal(app).session());
    for (const auto &a : articulos) {
        const QString codigo = QString::fromLatin1(a.codigo);
        const QString descripcion = QString::fromLatin1(a.descripcion);
        // Values follow the command's column order: for "GTE", both description columns get
        // "Gastos de envio", the next eight zeros fill PVP1 to PVP5 and the three stock columns,
        // and tipoIva lands in IVAarticulo.
        de.run(QStringLiteral("NuevoArticuloPedido"),
               {codigo, QStringLiteral("00"), descripcion, descripcion, 0, 0, 0, 0, 0, 0, 0, 0, QStringLiteral("X"),
                false, QStringLiteral(" "), false, tipoIva, hoy, hoy, 0, 7, QStringLiteral("NINGUNO"),
                QStringLiteral("SINFOTO"), QStringLiteral("0"), 0, 0, false, QStringLiteral("SINPROVEEDOR"), false, 0,
                0, 0, 0, 0, QStringLiteral("5237992"), QStringLiteral("0"), 0, QStringLiteral("0")});
    }
    tx.commit();
}

} // namespace tpv
