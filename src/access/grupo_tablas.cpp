/*
 * Gives the rights table its starting rows by crossing the groups with the operation keys.
 * ActualizaGrupoTablas is the entry: it creates a missing table from the declared schema, or finds
 * an existing one empty, and in both cases hands over to LlenaGrupoTablas, which adds rows one by
 * one through AgregaFilaGrupoTablas. A table that already has rows is left as it is.
 */
#include "grupo_tablas.h"

#include "core/app.h"
#include "core/data_environment.h"
#include "platform/schema.h"
#include "startup/sondas_base.h"

#include <vector>

namespace tpv {

namespace {

// One row of claves, copied so that it outlives the recordset it came from.
struct Clave {
    QString codigo, valor, descripcion;
};

} // namespace

bool HayFilasGrupoTablas(App &app)
{
    auto &c1 = app.state<DataEnvironment>().Connection1().session();
    // A COUNT without grouping yields one row even for an empty table, so the value is read
    // without testing for the end.
    return c1.query(QStringLiteral("SELECT COUNT(*) FROM GrupoTablas")).value(0).toInt() > 0;
}

void AgregaFilaGrupoTablas(App &app, const QString &grupo, const QString &clave, const QString &valor,
                           bool permitido, bool obligaMeterClave, const QString &descripcion)
{
    // "ABRIR CAJA" is stored as "Abrir caja"; an empty description stays empty.
    const QString texto = descripcion.left(1).toUpper() + descripcion.mid(1).toLower();
    app.state<DataEnvironment>().Connection1().session().execute(
        QStringLiteral("INSERT INTO GrupoTablas (IdGrupo, IdClaves, Clave, Permitido, OBligaMeterClave, Descripcion) "
                       "VALUES (?, ?, ?, ?, ?, ?)"),
        {grupo, clave, valor, permitido, obligaMeterClave, texto});
}

void LlenaGrupoTablas(App &app)
{
    auto &c1 = app.state<DataEnvironment>().Connection1().session();
    // Both lists are read completely before the first insert, so no recordset is open on this
    // session while rows are added.
    std::vector<Clave> claves;
    QStringList grupos;
    try {
        for (db::Recordset rs = c1.query(QStringLiteral("SELECT codigo, valor, descripcion FROM claves"));
             !rs.eof(); rs.moveNext())
            claves.push_back({rs.value(0).toString(), rs.value(1).toString(), rs.value(2).toString()});
        for (db::Recordset rs = c1.query(QStringLiteral("SELECT Descripcion FROM Grupos")); !rs.eof(); rs.moveNext())
            grupos << rs.value(0).toString();
    } catch (const db::DbError &) {
        return;  // nothing to fill from
    }
    for (const QString &g : grupos)
        for (const Clave &c : claves) {
            // The try is inside both loops, so a failing row costs that row alone. Three groups
            // and 40 keys make 120 attempts.
            try {
                // The group's Descripcion is what goes into IdGrupo.
                AgregaFilaGrupoTablas(app, g, c.codigo, c.valor, true, false, c.descripcion);
            } catch (const db::DbError &) {
                // a row that cannot be added is passed over
            }
        }
}

void ActualizaGrupoTablas(App &app)
{
    if (!ExisteTabla(app, QStringLiteral("GrupoTablas"))) {
        std::vector<db::SchemaTable> tablas;
        // Just this table's declaration is passed on, so applySchema is not given the rest of the
        // schema.
        for (db::SchemaTable &t : db::currentSchema())
            if (t.name.compare(QLatin1String("GrupoTablas"), Qt::CaseInsensitive) == 0)
                tablas.push_back(std::move(t));
        db::applySchema(app.state<DataEnvironment>().Connection1().session(), tablas);
        LlenaGrupoTablas(app);
    } else if (!HayFilasGrupoTablas(app)) {
        // An empty table is filled again; its columns are the declared ones already.
        LlenaGrupoTablas(app);
    }
}

} // namespace tpv
