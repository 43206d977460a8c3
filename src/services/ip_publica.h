#pragma once

#include "core/ajustes_maquina.h"

#include <QString>

namespace tpv {

class App;

// The address service asked for this site's public address: an http:// or
// https:// address; empty, the site reports no public address.
inline const Ajuste<QString> kAjusteServicioIpPublica{"Instalacion", "ServicioIpPublica", QString()};
// The public address last reported and when ("dd/MM/yyyy HH:mm:ss").
inline const Ajuste<QString> kAjusteIpExterna{"ValoresDefecto", "IP_EXTERNA", QString()};
inline const Ajuste<QString> kAjusteIpExternaFechaHora{"ValoresDefecto", "IP_EXTERNA_fecha_hora", QString()};

// What a public-address report did: the address kept, or why none was.
struct ResultadoIpPublica {
    bool Hecho = false;
    QString Ip;
    QString Error;
};

// The public-address report. A kept address of another day is cleared
// first; unless `forzado`, one of today means the report is not due (the
// kept one is returned). Otherwise the address service is asked (GET, with
// the database name as parameter "base" and the site's configured address
// as "ip", at most 10 seconds) and its answer, when it reads as an IP
// address, is kept with the time. Anything else is an error text in
// Spanish and keeps nothing.
ResultadoIpPublica EnviaIpPublica(App &app, const QString &ipPublica, const QString &nombreBase, bool forzado);

// The options key "Reiniciar IP": the kept address cleared and the report
// run at once with the site's configured address; the outcome is told
// ("Proceso realizado" and the address, or the error).
void ReiniciaIpPublica(App &app, const QString &ipPublica);

} // namespace tpv
