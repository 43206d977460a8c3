/*
 * Keeps the list of course types in CursoActual and picks the current course from it.
 * cargagrupoplatos has to run before calculacoloractual, which searches the stored list and reads
 * no database; with an empty list every code counts as unknown.
 */
#include "orders/curso_actual.h"

#include "core/app.h"
#include "core/base_principal.h"
#include "core/data_environment.h"
#include "core/errores.h"
#include "core/registro_diario.h"
#include "startup/conexion_principal.h"
#include "platform/statement_registry.h"

namespace tpv {

void cargagrupoplatos(App &app)
{
    const QString blanco = QStringLiteral("16777215");
    // Entry 0 is a blank filler and courses start at 1, which is why a size below 2 means that
    // none were read.
    QList<TipoPlato> tipos{TipoPlato{}};
    const auto r = AtrapaPaso([&] {
        db::Recordset rs = BasePrincipal(app).execute(
            TPV_SQL("SELECT Codigo, Descripcion, Color FROM TiposPlatos ORDER BY Codigo"));
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            tipos << TipoPlato{rs.text(QStringLiteral("Codigo")), rs.text(QStringLiteral("Descripcion")),
                               rs.isNull(QStringLiteral("Color")) ? blanco : rs.text(QStringLiteral("Color"))};
    });
    if (!r)
        EscribeLog(app, r.registro() + QStringLiteral("cargagrupoplatos"));
    else if (tipos.size() < 2)
        EscribeLog(app, QStringLiteral("No hay tipos de platos cargagrupoplatos"));
    if (!r || tipos.size() < 2)
        tipos = {TipoPlato{}, TipoPlato{QStringLiteral("000"), QStringLiteral("---"), blanco}};
    app.state<CursoActual>().ListaTiposPlatos = tipos;
}

void calculacoloractual(App &app, const QString &curso)
{
    auto &c = app.state<CursoActual>();
    IntentaPaso(app, QStringLiteral("calculacoloractual"), [&] {
        for (qsizetype i = 1; i < c.ListaTiposPlatos.size(); ++i) {
            const TipoPlato &t = c.ListaTiposPlatos.at(i);
            if (t.Codigo == curso) {
                c.GrupoPlatoActual = t.Codigo;
                c.DescripcionPlatoActual = t.Descripcion;
                c.ColorPlatoActual = t.Color;
                // Leaves the lambda, which skips the unknown-course values below.
                return;
            }
        }
        c.GrupoPlatoActual = QStringLiteral("0");
        c.DescripcionPlatoActual.clear();
        c.ColorPlatoActual = QString::fromLatin1(kColorPlatoDesconocido);
    });
}

} // namespace tpv
