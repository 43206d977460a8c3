#pragma once

#include <QString>

namespace tpv {

// This till's devices and their ports: drawer, scanner, scale, customer
// display, wristband reader, cameras, card reader, Dallas key.
// Filled once at start-up from this till's local settings file (LeeParametrosLocales)
// and the connection it opens; an initialiser is the value a setting keeps when
// its key is absent.
// Reached through app.state<AjustesDispositivos>().
struct AjustesDispositivos {
    QString PuertoCajon;
    bool CajonControl = false;
    QString PuertoScaner;
    QString PuertoBalanza;
    QString BalanzaTipo = QStringLiteral("NOTENGONADADENADA");           // = key absent
    QString ConfiguracionBalanza = QStringLiteral("NOTENGONADADENADA");  // = key absent
    bool VisorActivo = false;
    QString PuertoVisor;                    // VISOR: the customer display
    QString TipoVisor = QStringLiteral("NOTENGONADADENADA");             // = key absent
    short VisorPubli = 0;
    QString PuertoPulseraOper;
    QString ConfigPuertoPulsera;
    QString CamarasIp;
    QString CamarasPuerto;
    bool UsaCamaras = false;                // CON_CAMARAS "S": this till has a CCTV link
    QString PincodeDireccion;
    QString TarjetaRuta = QStringLiteral("-99");        // "-99" = key absent
    QString TarjetaRutaResult = QStringLiteral("-99");
    bool LlaveDallas = false;
};

} // namespace tpv
