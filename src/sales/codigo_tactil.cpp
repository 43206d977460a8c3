#include "sales/codigo_tactil.h"

#include "core/app.h"
#include "core/consultas_articulos.h"
#include "sales/busqueda_codigo.h"
#include "sales/estado_pantalla_ventas.h"

namespace tpv {

ArticuloBoton VerificaEtiquetaPeso(App &app, QString &codigo)
{
    codigo = codigo.trimmed();
    db::Recordset rs = DameArticuloPorCodigoOBarras(app, codigo, codigo);
    if (rs.isEmpty())
        return ArticuloBoton{};
    rs.moveFirst();
    for (int i = 0; i < rs.recordCount(); ++i, rs.moveNext())
        if (rs.text(QStringLiteral("Codigo")).compare(codigo, Qt::CaseInsensitive) == 0)
            break;
    if (rs.eof())
        rs.moveFirst();
    return LeeArticuloBoton(app, rs);
}

void VerificaCodigoTactil(App &app, ArticuloBoton &articulo)
{
    if (articulo.Codigo.isEmpty())
        return;
    app.state<EstadoPantallaVentas>().TxtCodigo = articulo.Codigo;
    VerificaCodigo(app);
}

} // namespace tpv
