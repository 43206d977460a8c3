#include "services/eventos_camaras.h"

#include "core/app.h"
#include "core/errores.h"
#include "core/registro_diario.h"
#include "platform/program_folder.h"
#include "state/estado_camaras.h"

namespace tpv {

void EnviaEventoCamaras(App &app, short tipo, const QStringList &textos)
{
    if (!app.state<EstadoCamaras>().ConCamaras)
        return;
    IntentaPaso(app, QStringLiteral("EnviaEventoCamaras "), [&] {
        QStringList campos{QString::number(tipo)};
        for (int i = 0; i < 10; ++i) {
            QString t = textos.value(i);
            for (QChar &c : t)
                if (c == u'|' || c == u'\r' || c == u'\n')
                    c = u' ';
            campos << t;
        }
        if (!EscribeLineaFichero(campos.join(u'|'), app.folder().file(QString::fromLatin1(kFicheroEventosCamaras))))
            EscribeLog(app, QStringLiteral("EnviaEventoCamaras no se pudo escribir el evento"));
    });
}

} // namespace tpv
