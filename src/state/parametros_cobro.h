#pragma once

#include <QString>

namespace tpv {

// Shared settings of payment, vouchers, access keys and services (cash
// machine kind, discounts, VIP bottles, hotel transfers, CCTV link).
// Read from table Parametros at start-up (LeerparametrosGlobales); an
// initialiser is the value a setting has before the table is read.
// Reached through app.state<ParametrosCobro>().
struct ParametrosCobro {
    short CamaraSegurTipo = 0;          // CCTV link kind (CAMARA_SEGUR_TIPO; 2 or 3, 0 none)
    bool CamaraBorraLinea = false;      // deleted lines also go to the camera text
    short CamaraAnchoTexto = 22;        // width of a camera text line (CAMARA_ANCHO_TXT)
    short CamaraLineasTexto = 27;       // text lines of the camera overlay, cleared as a whole (CAMARA_LINEAS_TXT)
    QString Cam01Nombre, Cam02Nombre, Cam03Nombre, Cam04Nombre, Cam05Nombre, Cam06Nombre;  // CAM_0n_NOMBRE
    bool UsoBonos = false;              // vouchers in use (USO_BONOS)
    // Feature switch: prepaid cards are in use (delivery notes then count as paid).
    bool ConTarjetaPrepago = false;
    bool BotonTarjetas = false;
    bool ControlPresenciaOn = false;
    bool HuellaActivo = false;
    QString UnionChupito, UnionCopaLicor, UnionAuxLicor, UnionCombinado;
    short PincodeActualiza = 0;
    QString CajonTipo = QStringLiteral("1");      // cash machine kind "1".."9"
    QString DtoGasDescrip;
    double DtoLimite01 = 0, DtoGas01 = 0, DtoLimite02 = 0, DtoGas02 = 0;
    QString BotellasVipTipo = QStringLiteral("0");
    double BonoBotMax = 99;
    bool CobrarCalculadora = false;
    bool CombiVendeBotella = true;
    QString BotellasFam = QStringLiteral("0");
    struct ServicioHotel {
        QString Codigo;
        QString Descripcion;
    };
    ServicioHotel HotelTraspaso[6];               // entries 1..5; 0 unused
    QString HotelTipo = QStringLiteral("0");
};

} // namespace tpv
