#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace tpv {

// This till's kitchen printers and kitchen tickets.
// Filled once at start-up from this till's local settings file (LeeParametrosLocales)
// and the connection it opens; an initialiser is the value a setting keeps when
// its key is absent.
// Reached through app.state<AjustesCocina>().
struct AjustesCocina {
    bool CocinaWindows = false;
    bool CocinaCodBarras = false;
    QStringList ImpresorasOffice;           // PUERTOOFFICE, split at commas
    QStringList ImpresorasSiguientesPlatos; // SIGUIENTESPLATOS, split at commas
    bool SiguiPlatosOffice = false;
    QString PuertoOfficeExcluidos = QStringLiteral("NoExiste");  // "NoExiste" = key absent
    quint8 OfficeGrande = 0;
    bool ImprimeOffice = false;
};

} // namespace tpv
