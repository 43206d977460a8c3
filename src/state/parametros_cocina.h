#pragma once

#include <QString>

namespace tpv {

// Shared settings of the kitchen, parked tickets and orders.
// Read from table Parametros at start-up (LeerparametrosGlobales); an
// initialiser is the value a setting has before the table is read.
// Reached through app.state<ParametrosCocina>().
struct ParametrosCocina {
    bool BotonCocina = false;
    bool ModoPedidos = false;           // orders mode (PEDIDOS)
    bool EnvioAutococinaActivo = false; // lines sent to the kitchen before payment
    bool CocinaAgrupacion = false;
    bool CocinaAuto = false;
    bool CocinaAutoActual = false;                // the value in force for the send under way
    bool CocinaAutoBarra = false;
    QString CocinaAvisadorTipo;
    bool CocinaDesde = true;
    QString CocinaLlevar = QStringLiteral("Para LLEVAR");
    bool CocinaLugar = true;
    bool CocinaMultDoc = false;
    bool CocinaNombre = true;
    bool CocinaResponsable = true;
    QString CocinaSala = QStringLiteral("En SALA");
    bool CocinaSonido = false;
    QString TextoConFast = QStringLiteral(" ");
    bool ImprimeLogoCocina = false;
    bool ImprimeModifOffice = false;
    QString TextoSinFast = QStringLiteral(" ");
    short TamanoCocina = 0;
    bool ParkingAuto = false;
    bool ParkingMostrar = true;
    bool ParkingOperador = false;
    bool ParkingPorCaja = false;
    bool CodigoPostalPedir = false;
    QString DadivaLocal;
    bool MenuMultiSel = false;
    QString CodigoCubierto;
    QString SonidoAviso = QStringLiteral("SinSonido");
    QString MailClave;                            // secret: never logged or shown
    QString DadivaToken;                          // secret: never logged or shown
};

} // namespace tpv
