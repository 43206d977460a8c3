#include "startup/puntos_valor.h"

#include "startup/parametros_globales.h"
#include "startup/servicios_arranque.h"

#include "core/app.h"
#include "core/data_environment.h"
#include "platform/vb_format.h"
#include "state/parametros_puntos.h"

namespace tpv {

void LeerPuntosValor(App &app)
{
    auto &de = app.state<DataEnvironment>();
    auto &pg = app.state<ParametrosPuntos>();
    auto &estado = app.state<EstadoParametrosGlobales>();
    const QString orden = QStringLiteral("ParametrosGenerales");
    if (de.rs(orden).isOpen())
        de.rs(orden).close();
    de.run(orden);
    db::Recordset filas = de.rs(orden);
    de.rs(orden).close();

    for (filas.moveFirst(); !filas.eof(); filas.moveNext()) {
        const QVariant codigo = filas.value(QStringLiteral("Codigo"));
        const QVariant valor = filas.value(QStringLiteral("Valor"));
        const QString clave = codigo.toString();
        MuestraEstadoArranque(app, EsParametroSecreto(clave) ? clave : clave + QStringLiteral(" = ") + valor.toString());
        estado.TextoErrorParametro = QStringLiteral("Posible error en Parametros Globales en ") + clave;
        if (codigo.isNull())
            continue;
        double *destino = nullptr;
        for (int i = 0; i < 10 && !destino; ++i) {
            const QString n = QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0'));
            if (clave == QStringLiteral("PUNTOSVALOR") + n)
                destino = &pg.ValorPuntos[i];
            else if (clave == QStringLiteral("PUNTOS") + n)
                destino = &pg.LimitePuntos[i];
        }
        if (!destino || valor.isNull())
            continue;
        if (const auto n = fmt::parseNumber(valor.toString().trimmed()))
            *destino = *n;
    }
}

} // namespace tpv
