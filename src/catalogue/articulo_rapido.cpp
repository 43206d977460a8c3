#include "catalogue/articulo_rapido.h"

#include "core/app.h"
#include "core/articulos.h"
#include "core/base_principal.h"
#include "core/data_environment.h"
#include "platform/statement_registry.h"

namespace tpv {

void CreaArticuloRapido(App &app, const ArticuloRapido &a)
{
    QVariantList valores{a.Codigo, a.CodigoFamilia, a.Descripcion, a.Descripcion.toUpper()};
    for (int i = 0; i < 10; ++i)
        valores << a.Pvp;
    valores << a.Iva << QStringLiteral("N") << true << QStringLiteral("0") << app.clock().today();
    BasePrincipal(app).execute(
        TPV_SQL("INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, DescripcionTactil, "
                "PVP1, PVP2, PVP3, PVP4, PVP5, PVP6, PVP7, PVP8, PVP9, PVP10, IVAarticulo, TipoArticulo, "
                "Vendible, LugarPreparacion, FechaCreacion) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                "?, ?, ?, ?, ?)"),
        valores);
    RecargaArticulos(app);
}

} // namespace tpv
