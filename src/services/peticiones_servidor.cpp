#include "services/peticiones_servidor.h"

#include "core/app.h"
#include "core/base_principal.h"
#include "core/sub_transaction.h"
#include "platform/recordset.h"
#include "platform/statement_registry.h"

namespace tpv {

namespace {

PeticionServidor pide(App &app, int tipo)
{
    if (!EsServidorSql(app))
        return PeticionServidor::SinServidor;
    db::Connection &c = SesionPrincipal(app);
    SubTransaction t(c);
    // A request of the same kind that the server has not taken yet does.
    db::Recordset rs =
        c.query(TPV_SQL("SELECT COUNT(*) AS n FROM ordenesimpresion WHERE tipo = ? AND impreso = ?"), {tipo, false});
    rs.moveFirst();
    if (!rs.eof() && rs.value(QStringLiteral("n")).toLongLong() > 0)
        return PeticionServidor::YaPendiente;
    c.execute(TPV_SQL("INSERT INTO ordenesimpresion (nmesa, tipo, impreso, caja) VALUES (?, ?, ?, ?)"),
              {QStringLiteral("99"), tipo, false, QStringLiteral("0")});
    t.commit();
    return PeticionServidor::Enviada;
}

} // namespace

PeticionServidor ReiniciaServidor(App &app)
{
    return pide(app, 99);
}

PeticionServidor ReiniciaImpresorasWeb(App &app)
{
    return pide(app, 98);
}

} // namespace tpv
