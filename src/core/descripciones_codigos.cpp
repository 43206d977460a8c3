#include "core/descripciones_codigos.h"

#include "core/app.h"
#include "core/data_environment.h"
#include "platform/command_catalog.h"

namespace tpv {

namespace {

const db::CommandDef kComandosDescripciones[] = {
    {"DevuelveArticulo", 1,
     "SELECT Calificador, CodigoFamilia, Descripcion, DescripcionTactil, FechaCaducidad, FechaCreacion, Costo, "
     "IVAarticulo, IvaCompra, LugarPreparacion, PararCantidad, PVP1, PVP2, PVP3, PVP4, PVP5, Stock, StockMax, "
     "StockMin, TipoArticulo, Vendible, Almacen, Foto, CodigoBarras, Puntos, EsCompra FROM MaestroArticulos "
     "WHERE (Codigo = ?)",
     nullptr, true},
};
TPV_REGISTER_COMMANDS(kComandosDescripciones);

} // namespace

QString DameDescripcionTactilArticulo(App &app, const QString &codigo)
{
    auto &de = app.state<DataEnvironment>();
    const QString comando = QStringLiteral("DevuelveArticulo");
    if (de.rs(comando).isOpen())
        de.rs(comando).close();
    de.run(comando, {codigo});
    db::Recordset &rs = de.rs(comando);
    QString texto = QStringLiteral(" ");
    if (!rs.isEmpty() && !rs.isNull(QStringLiteral("DescripcionTactil")))
        texto = rs.text(QStringLiteral("DescripcionTactil"));
    rs.close();
    return texto;
}

} // namespace tpv
