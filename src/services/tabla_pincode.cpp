#include "services/tabla_pincode.h"

#include "core/app.h"
#include "core/base_principal.h"
#include "core/data_environment.h"
#include "platform/schema.h"
#include "platform/statement_registry.h"

namespace tpv {

void CreaTablaPinCode(App &app)
{
    std::vector<db::SchemaTable> tablas;
    for (db::SchemaTable &t : db::currentSchema())
        if (t.name.compare(QLatin1String("PinCode"), Qt::CaseInsensitive) == 0)
            tablas.push_back(std::move(t));
    db::applySchema(BasePrincipal(app).session(), tablas);
}

QString SacaPinCode(App &app)
{
    db::Connection &c = BasePrincipal(app).session();
    // Another till may take the oldest code first: then the next one is tried.
    for (int intento = 0; intento < 10; ++intento) {
        const db::Recordset rs = c.query(TPV_SQL("SELECT Id, Codigo FROM PinCode ORDER BY Id"));
        if (rs.isEmpty())
            return {};
        const QVariant id = rs.value(QStringLiteral("Id"));
        const QString codigo = rs.text(QStringLiteral("Codigo"));
        if (c.execute(TPV_SQL("DELETE FROM PinCode WHERE Id = ?"), {id}) == 1)
            return QStringLiteral("Usuario:") + codigo.left(5) + QStringLiteral(" Contraseña:") + codigo.mid(5);
    }
    return {};
}

} // namespace tpv
