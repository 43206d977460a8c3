#include "services/parametros_locales_servicios.h"

#include "core/app.h"
#include "core/data_environment.h"

#include "platform/db_error.h"

namespace tpv {

namespace {

void anade(App &app, const QString &clave, const QString &descripcion, const QString &valor)
{
    try {
        app.state<DataEnvironment>().run(QStringLiteral("AñadeParametro"), {clave, descripcion, valor});
    } catch (const db::DbError &) {
        // A key that is there already, or a file that cannot be written:
        // the start-up goes on without it.
    }
}

} // namespace

void CreaParametroRutaBackoffice(App &app)
{
    // The stored value ends in a double quote, as the cash machine's
    // configuration has always received it.
    anade(app, QStringLiteral("RUTA_BACKOFFICE"), QStringLiteral("Direccion ejecutable CG"),
          QStringLiteral("C:\\Program Files\\CashGuard\\BackOffice\\BackOffice.exe\""));
}

void CreaParametroPincodeDireccion(App &app)
{
    anade(app, QStringLiteral("PINCODE_DIRECCION"), QStringLiteral("url para el pincode"), QStringLiteral(""));
}

} // namespace tpv
