#include "orders/curso_actual.h"

#include "core/app.h"
#include "core/data_environment.h"
#include "core/errores.h"
#include "core/registro_diario.h"
#include "startup/conexion_principal.h"
#include "platform/statement_registry.h"

namespace tpv {

void cargagrupoplatos(App &app)
{
    db::Recordset rs = app.state<DataEnvironment>().Connection1().execute(
        TPV_SQL("SELECT Codigo, Descripcion, Color FROM TiposPlatos ORDER BY Codigo"));
    QList<TipoPlato> tipos{TipoPlato{}};
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        tipos << TipoPlato{rs.text(QStringLiteral("Codigo")), rs.text(QStringLiteral("Descripcion")),
                           rs.text(QStringLiteral("Color"))};
    app.state<CursoActual>().TiposPlatos = tipos;
}

void calculacoloractual(App &app, const QString &curso)
{
    auto &c = app.state<CursoActual>();
    IntentaPaso(app, QStringLiteral("calculacoloractual"), [&] {
        for (qsizetype i = 1; i < c.TiposPlatos.size(); ++i) {
            const TipoPlato &t = c.TiposPlatos.at(i);
            if (t.Codigo == curso) {
                c.CodigoPlatoActual = t.Codigo;
                c.NombrePlatoActual = t.Descripcion;
                c.ColorPlatoActual = t.Color;
                return;
            }
        }
        c.CodigoPlatoActual = QStringLiteral("0");
        c.NombrePlatoActual.clear();
        c.ColorPlatoActual = QString::fromLatin1(kColorPlatoDesconocido);
    });
}

} // namespace tpv
