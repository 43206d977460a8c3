#pragma once

#include <QString>

namespace tpv {

// This till's identity and defaults: till number, series, default table,
// operator, family and store.
// Filled once at start-up from this till's local settings file (LeeParametrosLocales)
// and the connection it opens; an initialiser is the value a setting keeps when
// its key is absent.
// Reached through app.state<AjustesCaja>().
struct AjustesCaja {
    QString CajaDefecto;         // this till's number, "1" to "99"
    QString SerieTerminal = QStringLiteral("A");
    // Local setting SERIE_OFFLINE: the series a server till numbers its
    // sales in while it works on its offline database, issued by no other
    // till; empty: none.
    QString SerieOffline;
    // SerieTerminal is the offline series now: the place of a table does
    // not change it.
    bool SerieOfflineEnUso = false;
    QString MesaDefecto;
    QString PedidosMesa = QStringLiteral("999");
    bool TarjetaPuntos = false;
    QString OperadorDefecto;
    QString CajaFamilias;
    QString FamiliaDefecto;
    QString AlmacenDefecto;
    QString CarpetaEmail;                   // program folder + "/envio" until read
    bool ConTelegram = false;               // e-mailed reports are also dropped for Telegram
    bool MesaDefectoBarra = false;
    // This till's usage key of the e-receipt connector (RECEVER_LICENCIA); a secret.
    QString ReceverLicencia;
};

} // namespace tpv
