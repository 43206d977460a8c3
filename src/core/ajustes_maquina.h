#pragma once

#include "core/app.h"
#include "platform/machine_settings.h"

#include <QString>
#include <QStringList>

namespace tpv {

// One setting of the machine-local settings file, under the till's own
// application name (platform::kSettingsApplication): its section, its key
// and the value read when it is missing. A text setting is read and written
// as it stands (its letter case kept).
//
//   inline const Ajuste<QString> kLugarServicio{"ValoresDefecto", "LugarServicio", QStringLiteral("X")};
//   const QString lugar = kLugarServicio.lee(app);
template<class T>
struct Ajuste {
    const char *seccion;
    const char *clave;
    T defecto{};

    T lee(App &app) const;
    // False when the file cannot be written.
    bool guarda(App &app, const T &valor) const;
};

// A setting whose key is only known at run time (a port, a database name).
QString LeeAjuste(App &app, const char *seccion, const QString &clave, const QString &defecto = QString());
bool GuardaAjuste(App &app, const char *seccion, const QString &clave, const QString &valor);
// The keys stored directly under a section, as stored.
QStringList ClavesAjuste(App &app, const char *seccion);
// The settings file itself.
QString FicheroAjustes(App &app);

template<>
inline QString Ajuste<QString>::lee(App &app) const
{
    return LeeAjuste(app, seccion, QLatin1String(clave), defecto);
}

template<>
inline bool Ajuste<QString>::guarda(App &app, const QString &valor) const
{
    return GuardaAjuste(app, seccion, QLatin1String(clave), valor);
}

// Sections of the settings file.
inline constexpr const char *kSeccionValoresDefecto = "ValoresDefecto";
inline constexpr const char *kSeccionInstalacion = "Instalacion";
inline constexpr const char *kSeccionTicketBai = "TicketBai";

// The settings of this machine.
inline const Ajuste<QString> kAjusteCajonAutomatico{kSeccionValoresDefecto, "CajonAutomatico"};
inline const Ajuste<QString> kAjusteDatosLocal{kSeccionValoresDefecto, "DatosLocal"};
inline const Ajuste<QString> kAjusteImprimirReciboCliente{kSeccionValoresDefecto, "ImprimirReciboCliente",
                                                          QStringLiteral("NO")};
inline const Ajuste<QString> kAjusteNuevosDatos{kSeccionValoresDefecto, "NUEVOSDATOS", QStringLiteral("NO")};
inline const Ajuste<QString> kAjusteLugarServicio{kSeccionValoresDefecto, "LugarServicio", QStringLiteral("X")};
// "SI" turns the table plan's menu-enlarge flag on; any other value, off.
inline const Ajuste<QString> kAjusteAmpliaMenu{kSeccionValoresDefecto, "AmpliaMenu", QStringLiteral("SI")};
inline const Ajuste<QString> kAjusteMuereBalanza{kSeccionValoresDefecto, "MUERE_BALANZA"};
inline const Ajuste<QString> kAjusteCodigoMaestro{kSeccionValoresDefecto, "CodigoMaestro"};
// "SI" when the closing screens ask for the counted money.
inline const Ajuste<QString> kAjusteDinero{kSeccionValoresDefecto, "Dinero", QStringLiteral("SI")};
inline const Ajuste<QString> kAjusteReciboCaja{kSeccionValoresDefecto, "ReciboCaja", QStringLiteral("SI")};
// "YA" once a Z closing failed with the database provider's own failure.
inline const Ajuste<QString> kAjusteUltimaCompactacion{kSeccionValoresDefecto, "UltimaCompactacion"};
// The tills last chosen for a Z.
inline const Ajuste<QString> kAjusteCajasZeta{kSeccionValoresDefecto, "CajasZeta"};
inline const Ajuste<QString> kAjustePrecioBalanza{kSeccionValoresDefecto, "PRECIO_BALANZA"};
// "2" once the start-up has mended the known faults of the local parameters.
inline const Ajuste<QString> kAjusteMarcaDefectos{kSeccionValoresDefecto, "UltimaActualizacion", QStringLiteral("0")};
inline const Ajuste<QString> kAjusteHostInternet{kSeccionInstalacion, "HostInternet", QStringLiteral("8.8.8.8:53")};
inline const Ajuste<QString> kAjusteClaveAccesoDefecto{kSeccionInstalacion, "ClaveAccesoDefecto",
                                                       QStringLiteral("1234")};
// "SI" when the end of the day powers the machine off; otherwise it ends
// the program and leaves the machine on.
inline const Ajuste<QString> kAjusteApagarEquipo{kSeccionInstalacion, "ApagarEquipo", QStringLiteral("NO")};

} // namespace tpv
