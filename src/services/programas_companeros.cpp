#include "services/programas_companeros.h"

#include "core/app.h"
#include "core/registro_diario.h"
#include "core/rutas_ficheros.h"

#include <QFile>
#include <QFileInfo>

namespace tpv {

void ParaProcesoQr(App &app)
{
    const QString carpeta = BuscaRuta(app.folder().file(QStringLiteral("qr")));
    if (carpeta.isEmpty() || !QFileInfo(carpeta).isDir())
        return;
    for (const char *marca : {"muere.qr", "muere.te"}) {
        QFile f(carpeta + u'/' + QLatin1String(marca));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            EscribeLog(app, QStringLiteral("No se puede parar el proceso QR"));
    }
}

void BorraPuertosRed(App &)
{
}

} // namespace tpv
