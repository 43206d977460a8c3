#include "core/descripcion_calificador.h"

#include "core/app.h"
#include "core/data_environment.h"
#include "platform/command_catalog.h"

namespace tpv {

namespace {

const db::CommandDef kComandosCalificador[] = {
    {"BuscaCalificador", 1, "SELECT Descripcion FROM Calificadores WHERE Codigo = ?", nullptr, true},
};
TPV_REGISTER_COMMANDS(kComandosCalificador);

} // namespace

QString DameDescripcionCalificador(App &app, int codigo)
{
    if (codigo == 0)
        return {};
    auto &de = app.state<DataEnvironment>();
    const QString comando = QStringLiteral("BuscaCalificador");
    if (de.rs(comando).isOpen())
        de.rs(comando).close();
    de.run(comando, {QString::number(codigo)});
    db::Recordset &rs = de.rs(comando);
    const QString texto = rs.isEmpty() ? QStringLiteral(" ...") : rs.text(QStringLiteral("Descripcion"));
    rs.close();
    return texto;
}

} // namespace tpv
