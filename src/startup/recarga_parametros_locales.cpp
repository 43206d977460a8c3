/*
 * Applies a chosen set of local settings to the running program without switching its database.
 * The rows come over Connection2, opened here when closed; each listed key goes to
 * TrataParametroLocal, while the two database keys are only gathered and compared at the end. A
 * failure inside the read comes back from AtrapaPaso as a result and is told after it.
 */
#include "startup/recarga_parametros_locales.h"

#include "core/app.h"
#include "core/avisos.h"
#include "core/data_environment.h"
#include "core/errores.h"
#include "core/registro_diario.h"
#include "platform/recordset.h"
#include "startup/parametros_locales.h"
#include "state/ajustes_conexion.h"

#include <QVariant>

#include <algorithm>
#include <iterator>

namespace tpv {

namespace {

// The keys reloaded, matched exactly as they are written in the file.
constexpr const char *kClavesRecargadas[] = {
    "PUERTOTICKET_W", "IMPRESORAFACTURA_W", "IMPRESORAALBARANES_W", "MESA_DEFECTO", "CAMARERO",
    "OPERADOR", "CAJA_DEFECTO", "PUERTOCAJON", "PUERTOTICKET", "IMPRESORAFACTURA", "IMPRESORAALBARANES",
};

bool recargada(const QString &clave)
{
    return std::any_of(std::begin(kClavesRecargadas), std::end(kClavesRecargadas),
                       [&](const char *c) { return clave == QLatin1String(c); });
}

} // namespace

void RecargaParametrosLocales(App &app)
{
    const auto &conexion = app.state<AjustesConexion>();
    // A run that never opened its local settings file has nothing to reload.
    if (conexion.CadenaConexionLocal.isEmpty())
        return;
    // Both start from the values in use, so a key whose row is absent keeps its current value.
    QString ruta = conexion.RutaServidorDatos;
    QString base = conexion.NombreBase;
    const auto r = AtrapaPaso([&] {
        DataConnection &local = app.state<DataEnvironment>().Connection2();
        if (!local.isOpen()) {
            local.setConnectionString(conexion.CadenaConexionLocal);
            local.open();
        }
        db::Recordset rs = LeeTablaParametrosLocales(app);
        const int filas = rs.recordCount();
        rs.moveFirst();
        for (int i = 0; i < filas; ++i, rs.moveNext()) {
            const QString codigo = rs.value(QStringLiteral("Codigo")).toString();
            const QVariant valor = rs.value(QStringLiteral("Valor"));
            if (codigo == u"RUTA_SERVIDOR")
                ruta = valor.toString().trimmed();
            else if (codigo == u"NOMBRE_BASE")
                base = valor.toString();
            else if (recargada(codigo))
                TrataParametroLocal(app, codigo, valor);
        }
    });
    // A failed read ends here: a database change gathered before the failure is not announced.
    if (!r) {
        EscribeLog(app, QStringLiteral("RecargaParametrosLocales ") + r.registro());
        Aviso(app, QStringLiteral("No se han podido recargar los parámetros locales: ") + r.error());
        return;
    }
    // The path is compared trimmed and in any letter case, the base name exactly: "C:/Datos "
    // against "c:/datos" is no change, "Tpv" against "TPV" is one.
    if (ruta.compare(conexion.RutaServidorDatos.trimmed(), Qt::CaseInsensitive) != 0 || base != conexion.NombreBase) {
        const QString texto =
            QStringLiteral("El cambio de base de datos de los parámetros locales se aplicará en el próximo arranque");
        EscribeLog(app, texto);
        AvisoTemporal(app, texto);
    }
}

} // namespace tpv
