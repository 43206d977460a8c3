/*
 * Leaves restart requests for the server as database rows. Both public requests go through pide
 * and differ in the tipo they pass. It checks for a server database, then for a waiting restart,
 * and inserts a row if there is none.
 */
#include "services/peticiones_servidor.h"

#include "core/app.h"
#include "core/base_principal.h"
#include "core/registro_diario.h"
#include "core/sub_transaction.h"
#include "platform/recordset.h"
#include "platform/statement_registry.h"

#include <QDir>
#include <QFileInfo>

namespace tpv {

namespace {

PeticionServidor pide(App &app, int tipo)
{
    if (!EsServidorSql(app))
        return PeticionServidor::SinServidor;
    db::Connection &c = SesionPrincipal(app);
    SubTransaction t(c);
    PeticionServidor r = PeticionServidor::YaPendiente;
    // This looks at tipo 99 whatever `tipo` is, so two printer requests in a row add two rows.
    if (!HayReinicioServidorPendiente(app)) {
        c.execute(TPV_SQL("INSERT INTO ordenesimpresion (nmesa, tipo, impreso, caja) VALUES (?, ?, ?, ?)"),
                  {QStringLiteral("99"), tipo, false, QStringLiteral("0")});
        t.commit();
        r = PeticionServidor::Enviada;
    }
    // Reached for YaPendiente as well as Enviada, so the folder is refreshed even when no row is
    // added.
    const QString carpeta = DameRutaPrograma(app) + QStringLiteral("/servidor");
    if (QFileInfo(carpeta + QStringLiteral("/dozudarizir.exe")).isFile())
        kRutaArranqueServidorPalvo.guarda(app, QDir::toNativeSeparators(carpeta));
    return r;
}

} // namespace

bool HayReinicioServidorPendiente(App &app)
{
    db::Recordset rs = SesionPrincipal(app).query(
        TPV_SQL("SELECT COUNT(*) AS n FROM ordenesimpresion WHERE tipo = 99 AND impreso = ?"), {false});
    rs.moveFirst();
    // COUNT gives one row even for an empty table; the eof test covers a result without rows.
    return !rs.eof() && rs.value(QStringLiteral("n")).toLongLong() > 0;
}

PeticionServidor ReiniciaServidor(App &app)
{
    return pide(app, 99);
}

PeticionServidor ReiniciaImpresorasWeb(App &app)
{
    return pide(app, 98);
}

} // namespace tpv
