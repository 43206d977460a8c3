#include "services/aviso_recarga.h"

#include "services/buzon_email.h"

#include "core/app.h"
#include "core/formato.h"
#include "state/ajustes_caja.h"
#include "state/textos_pantallas_email.h"

#include <QStringList>

namespace tpv {

bool EnviaAvisoRecargaTarjeta(App &app, const QString &direccion, const QString &nombre, Centimos cargado, Centimos saldo)
{
    // Element 0 is not written; the report header lines are part of the
    // notice itself, so its Telegram copy carries them too.
    QStringList lineas{QString()};
    lineas << CabeceraListado(app) << QString() << QString() << QString()
           << QStringLiteral("Estimado ") + nombre + QStringLiteral(" le queremos informar que su tarjeta prepago a sido")
           << QStringLiteral("recargada con ") + FormateaCentimos(cargado) + QStringLiteral("  con lo que su tarjeta tiene ")
           << QStringLiteral("un saldo total de  ") + FormateaCentimos(saldo) + QStringLiteral(" .") << QString()
           << QStringLiteral("Esperamos volver a verle pronto") << QString();
    QString asunto = QStringLiteral("Aviso de recarga de tarjeta");
    // The twin sender screen is prepared for this mail, never opened: the
    // notice goes out through the outbox.
    auto &textos = app.state<TextosFrmEmail2>();
    textos.AsuntoEmail = asunto;
    textos.DirrEmail = direccion;
    return EnviaListadoEmail(app, false, asunto, app.state<AjustesCaja>().CarpetaEmail, QString(), lineas, direccion);
}

} // namespace tpv
