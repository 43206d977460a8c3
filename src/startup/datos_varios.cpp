#include "startup/datos_varios.h"

#include "core/base_principal.h"
#include "startup/sondas_base.h"

#include "core/app.h"
#include "core/data_environment.h"
#include "platform/statement_registry.h"

namespace tpv {

void LeeDatosVarios(App &app)
{
    if (!ExisteTabla(app, QStringLiteral("DatosVarios")))
        return;
    DataConnection &c1 = BasePrincipal(app);
    db::Recordset rs = c1.execute(TPV_SQL("SELECT * FROM DatosVarios"));
    if (rs.isEmpty()) {
        c1.execute(TPV_SQL("INSERT INTO DatosVarios (EmpRazonSoc) VALUES (?)"), {QString()});
        rs = c1.execute(TPV_SQL("SELECT * FROM DatosVarios"));
    }
    auto &d = app.state<DatosVarios>();
    if (rs.isEmpty())
        return;
    d.Leidos = true;
    d.EmpRazonSoc = rs.text(QStringLiteral("EmpRazonSoc"));
    d.NomComercial = rs.text(QStringLiteral("NomComercial"));
    d.EmpDireccion = rs.text(QStringLiteral("EmpDireccion"));
    d.Provincia = rs.text(QStringLiteral("Provincia"));
    d.Distrito = rs.text(QStringLiteral("Distrito"));
    d.Departamento = rs.text(QStringLiteral("Departamento"));
    d.EmpRuc = rs.text(QStringLiteral("EmpRuc"));
    d.Tipo_op = rs.text(QStringLiteral("Tipo_op"));
    d.codanexo = rs.text(QStringLiteral("codanexo"));
    d.guiarem = rs.text(QStringLiteral("guiarem"));
    d.detraccion_ctaBN = rs.text(QStringLiteral("detraccion_ctaBN"));
    d.detraccion_cod = rs.text(QStringLiteral("detraccion_cod"));
    d.detraccion_porcent = int(rs.integer(QStringLiteral("detraccion_porcent")));
    d.ImpuestoServicio = rs.number(QStringLiteral("ImpuestoServicio"));
}

} // namespace tpv
