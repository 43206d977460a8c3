#include "printing/numero_documento.h"

#include "core/app.h"
#include "state/parametros_globales.h"

namespace tpv {

QString DameTextoNumeroDocumento(App &app, const QString &tipo, const QString &serie, const QString &numero,
                                 bool serieFija)
{
    const auto &pg = app.state<ParametrosGlobales>();
    if (pg.TipoMoneda == QLatin1String("SOL"))
        return tipo.left(1) + (serieFija ? QStringLiteral("C") : serie) + QStringLiteral("01-") + numero;
    QString nombre = tipo;
    if (tipo == QLatin1String("T"))
        nombre = pg.TextoDocT;
    else if (tipo == QLatin1String("A"))
        nombre = pg.TextoDocA;
    else if (tipo == QLatin1String("F"))
        nombre = pg.TextoDocF;
    return nombre + QStringLiteral(": ") + serie + u'/' + numero;
}

} // namespace tpv
