#pragma once

#include <QString>

namespace tpv {

// This till's link to the cash machine.
// Filled once at start-up from this till's local settings file (LeeParametrosLocales)
// and the connection it opens; an initialiser is the value a setting keeps when
// its key is absent.
// Reached through app.state<AjustesCajonAutomatico>().
struct AjustesCajonAutomatico {
    QString CajonTipoLocal;
    QString CajonAutoOn;                    // "S" or "N"
    bool CajonServidor = true;
    QString CajonBackground = QStringLiteral("1");
    QString CajonRuta = QStringLiteral("c:\\cash");
    QString CajonRutaResult;
    QString CajonEnvioEstado;
    QString Pantalla2Cajon;
    QString Pantalla2CajonX;
    QString Pantalla2CajonY;
    QString RutaBackoffice = QStringLiteral("C:\\Program Files\\CashGuard\\BackOffice\\BackOffice.exe");
    int IntervaloCajon = 250;               // ms between polls of the cash machine
};

} // namespace tpv
