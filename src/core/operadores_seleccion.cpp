#include "core/operadores_seleccion.h"

#include "core/app.h"
#include "core/base_principal.h"
#include "core/data_environment.h"

#include "platform/connection.h"
#include "platform/recordset.h"
#include "platform/statement_registry.h"

namespace tpv {

namespace {

const db::CommandDef kComandosSeleccionOperadores[] = {
    {"BorraCamareroActivo", 1, "UPDATE Operadores SET Activo = ? WHERE codigo = ?", nullptr, false},
};
TPV_REGISTER_COMMANDS(kComandosSeleccionOperadores);

} // namespace

QVector<FilaOperadorSeleccion> LeeOperadoresSeleccion(App &app, bool soloActivos)
{
    const bool servidor = EsServidorSql(app);
    // Nameless operators come first on both engines.
    const QString &sql =
        soloActivos ? (servidor ? TPV_SQL_SERVIDOR("SELECT Codigo, Nombre, Activo FROM Operadores WHERE Activo = ? "
                                                   "ORDER BY Nombre NULLS FIRST")
                                : TPV_SQL_ESCRITORIO("SELECT Codigo, Nombre, Activo FROM Operadores WHERE Activo = ? "
                                                     "ORDER BY Nombre"))
                    : (servidor ? TPV_SQL_SERVIDOR("SELECT Codigo, Nombre, Activo FROM Operadores "
                                                   "ORDER BY Nombre NULLS FIRST")
                                : TPV_SQL_ESCRITORIO("SELECT Codigo, Nombre, Activo FROM Operadores ORDER BY Nombre"));
    db::Recordset rs = soloActivos ? BasePrincipal(app).execute(sql, {true}) : BasePrincipal(app).execute(sql);
    QVector<FilaOperadorSeleccion> filas;
    for (; !rs.eof(); rs.moveNext()) {
        FilaOperadorSeleccion f;
        f.Codigo = rs.text(QStringLiteral("Codigo"));
        f.Nombre = rs.isNull(QStringLiteral("Nombre")) ? QString() : rs.text(QStringLiteral("Nombre"));
        f.Activo = !rs.isNull(QStringLiteral("Activo")) && rs.yes(QStringLiteral("Activo"));
        filas.append(f);
    }
    return filas;
}

void ActivaOperadores(App &app, const QStringList &codigos)
{
    if (codigos.isEmpty())
        return;
    db::Transaction tx(SesionPrincipal(app));
    for (const QString &codigo : codigos)
        app.state<DataEnvironment>().run(QStringLiteral("BorraCamareroActivo"), {true, codigo});
    tx.commit();
}

} // namespace tpv
