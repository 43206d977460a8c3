/*
 * Reads article families into FilaFamiliaPanel records by two independent routes: the list through
 * a named command of the data environment, a single family by its code straight on the main
 * database. The list takes the families present in FamiliaCaja without looking at vendible; the
 * single lookup does the reverse.
 */
#include "sales/datos_familias.h"

#include "core/app.h"
#include "core/base_principal.h"
#include "core/data_environment.h"
#include "platform/command_catalog.h"
#include "platform/recordset.h"
#include "platform/statement_registry.h"

namespace tpv {

namespace {

// With IN, a family whose code is in FamiliaCaja twice still gives one row; a join would repeat
// it.
const db::CommandDef kComandosDatosFamilias[] = {
    {"FamiliasTodoTodo", 1,
     "SELECT Codigo, Descripcion, DTactil, Dibujo, Color, ColorTexto FROM MaestroFamilia "
     "WHERE Codigo IN (SELECT Codigo FROM FamiliaCaja) ORDER BY DTACTIL, DESCRIPCION",
     nullptr, true},
};
TPV_REGISTER_COMMANDS(kComandosDatosFamilias);

} // namespace

QList<FilaFamiliaPanel> FamiliasDeLaCaja(App &app)
{
    auto &de = app.state<DataEnvironment>();
    de.run(QStringLiteral("FamiliasTodoTodo"));
    db::Recordset filas = de.rs(QStringLiteral("FamiliasTodoTodo"));
    // The loop below reads the copy taken above, so the environment's own recordset is not left
    // open.
    de.rs(QStringLiteral("FamiliasTodoTodo")).close();
    QList<FilaFamiliaPanel> familias;
    for (filas.moveFirst(); !filas.eof(); filas.moveNext())
        familias.append({filas.text(QStringLiteral("Codigo")), filas.text(QStringLiteral("Descripcion")),
                         filas.text(QStringLiteral("DTactil")), filas.text(QStringLiteral("Dibujo")),
                         filas.text(QStringLiteral("Color")), filas.text(QStringLiteral("ColorTexto"))});
    return familias;
}

std::optional<FilaFamiliaPanel> FamiliaVendible(App &app, const QString &codigo)
{
    db::Recordset filas = BasePrincipal(app).execute(
        TPV_SQL("SELECT Codigo, Descripcion, DTactil FROM maestrofamilia WHERE codigo = ? AND vendible <> 0"),
        {codigo});
    if (filas.isEmpty())
        return std::nullopt;
    filas.moveFirst();
    // Dibujo, Color and ColorTexto are not queried here and keep their defaults.
    FilaFamiliaPanel f;
    f.Codigo = filas.text(QStringLiteral("Codigo"));
    f.Descripcion = filas.text(QStringLiteral("Descripcion"));
    f.DTactil = filas.text(QStringLiteral("DTactil"));
    return f;
}

} // namespace tpv
