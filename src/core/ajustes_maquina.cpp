/*
 * Passes the reading, writing and listing of settings on to the App's MachineSettings under one
 * application name, so callers give just section and key; Ajuste<QString> ends up in these same
 * functions.
 */
#include "core/ajustes_maquina.h"

namespace tpv {

QString LeeAjuste(App &app, const char *seccion, const QString &clave, const QString &defecto)
{
    // QLatin1String takes each byte as one character, so section names should stay plain ASCII.
    return app.machineSettings().getSetting(QLatin1String(platform::kSettingsApplication), QLatin1String(seccion),
                                            clave, defecto);
}

bool GuardaAjuste(App &app, const char *seccion, const QString &clave, const QString &valor)
{
    return app.machineSettings().saveSetting(QLatin1String(platform::kSettingsApplication), QLatin1String(seccion),
                                             clave, valor);
}

QStringList ClavesAjuste(App &app, const char *seccion)
{
    return app.machineSettings().keys(QLatin1String(platform::kSettingsApplication), QLatin1String(seccion));
}

QString FicheroAjustes(App &app)
{
    return app.machineSettings().filePath(QLatin1String(platform::kSettingsApplication));
}

} // namespace tpv
