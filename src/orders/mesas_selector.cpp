/*
 * Reads the tables and places offered by the table chooser, straight from the database on each
 * call, and keeps nothing between calls. One function lists all visible tables through a
 * registered command; the other two work as a pair, where a code from LugaresSelector goes to
 * MesasSelectorLugar to get the tables of that place.
 */
#include "orders/mesas_selector.h"

#include "core/app.h"
#include "core/base_principal.h"
#include "platform/connection.h"
#include "platform/statement_registry.h"
#include "core/data_environment.h"
#include "platform/command_catalog.h"
#include "platform/recordset.h"

namespace tpv {

namespace {

// ListaMesasSelector runs this by name and reads its columns by name, so a renamed column must
// change in both.
const db::CommandDef kComandosMesasSelector[] = {
    {"ListaMesasSelector", 1,
     "SELECT nMesa, Descripcion, MesaAbierta, Impreso FROM DefMesas WHERE Visible <> 0 ORDER BY Lugar, Codigo, nMesa", nullptr,
     true},
};
TPV_REGISTER_COMMANDS(kComandosMesasSelector);

} // namespace

QList<MesaSelector> ListaMesasSelector(App &app)
{
    auto &de = app.state<DataEnvironment>();
    const QString comando = QStringLiteral("ListaMesasSelector");
    de.run(comando);
    db::Recordset rs = de.rs(comando);
    de.rs(comando).close();
    QList<MesaSelector> mesas;
    // Lugar is not among the columns read, so it stays empty in these entries. A null MesaAbierta
    // or Impreso is tested first and becomes false.
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        mesas.append({rs.text(QStringLiteral("nMesa")), rs.text(QStringLiteral("Descripcion")),
                      !rs.isNull(QStringLiteral("MesaAbierta")) && rs.yes(QStringLiteral("MesaAbierta")),
                      !rs.isNull(QStringLiteral("Impreso")) && rs.yes(QStringLiteral("Impreso"))});
    return mesas;
}

QList<QPair<QString, QString>> LugaresSelector(App &app)
{
    QList<QPair<QString, QString>> lugares;
    db::Recordset rs = SesionPrincipal(app).query(
        TPV_SQL("SELECT Codigo, Nombre FROM LugaresServicios WHERE Codigo <> '000' ORDER BY Nombre"));
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        lugares.append({rs.text(QStringLiteral("Codigo")), rs.text(QStringLiteral("Nombre"))});
    return lugares;
}

QList<MesaSelector> MesasSelectorLugar(App &app, const QString &lugar)
{
    db::Connection &c = SesionPrincipal(app);
    // "X" is a reserved value, not a place code. Its inner join drops tables whose Lugar has no
    // row in LugaresServicios, and it does not filter on Visible. Codigo exists in both tables, so
    // the columns carry their table's name there.
    db::Recordset rs =
        lugar == u"X"
            ? c.query(TPV_SQL("SELECT DefMesas.nMesa, DefMesas.Descripcion, DefMesas.MesaAbierta, DefMesas.Impreso, "
                              "DefMesas.Lugar FROM DefMesas INNER JOIN LugaresServicios ON DefMesas.Lugar = "
                              "LugaresServicios.Codigo ORDER BY DefMesas.Lugar, DefMesas.Codigo, DefMesas.nMesa"))
            : c.query(TPV_SQL("SELECT nMesa, Descripcion, MesaAbierta, Impreso, Lugar FROM DefMesas "
                              "WHERE Lugar = ? AND Visible = ? ORDER BY Codigo, nMesa"),
                      {lugar, true});
    QList<MesaSelector> mesas;
    // Both queries return the same column names, so one loop serves them. The values follow the
    // field order of MesaSelector.
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        mesas.append({rs.text(QStringLiteral("nMesa")), rs.text(QStringLiteral("Descripcion")),
                      !rs.isNull(QStringLiteral("MesaAbierta")) && rs.yes(QStringLiteral("MesaAbierta")),
                      !rs.isNull(QStringLiteral("Impreso")) && rs.yes(QStringLiteral("Impreso")),
                      rs.text(QStringLiteral("Lugar"))});
    return mesas;
}

} // namespace tpv
