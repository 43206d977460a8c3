#include "orders/mesas_selector.h"

#include "core/app.h"
#include "core/data_environment.h"
#include "platform/command_catalog.h"
#include "platform/recordset.h"

namespace tpv {

namespace {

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
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        mesas.append({rs.text(QStringLiteral("nMesa")), rs.text(QStringLiteral("Descripcion")),
                      !rs.isNull(QStringLiteral("MesaAbierta")) && rs.yes(QStringLiteral("MesaAbierta")),
                      !rs.isNull(QStringLiteral("Impreso")) && rs.yes(QStringLiteral("Impreso"))});
    return mesas;
}

} // namespace tpv
