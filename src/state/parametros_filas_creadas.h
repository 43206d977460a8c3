#pragma once

#include <QString>
#include <QtGlobal>

namespace tpv {

// Shared settings whose missing rows the reading creates with their
// defaults, or that it assigns while creating them.
// Read from table Parametros at start-up (LeerparametrosGlobales); an
// initialiser is the value a setting has before the table is read.
// Reached through app.state<ParametrosFilasCreadas>().
struct ParametrosFilasCreadas {
    bool ZImpDescuadre = false;
    bool ParkingDesdeMesas = false;
    short BotonTarjetasSeg = -1;                  // -1 = row missing
    QString TraspasoMesaPvp;
    bool CajaLugar = false;
    bool CocinaImpTodo = false;
    QString FastFoodModExtra;
    QString OrdermanArtBloque;
    QString MenuLineaPvp10;
    QString EnvioHorarioCajas = QStringLiteral("-");
    QString EnvioTiempoCajas = QStringLiteral("-");
    QString CombiVerPvp;
    bool ZImpDetalleMov = false;
    bool MailDetalleMov = false;
    short CocinaPerfil = -1;
    bool ClaveEntrada = false;
    bool ClaveSalida = false;
    QString RepartoEmpresa = QStringLiteral("-1");
    bool CopiasDeSeguridad = false;
    bool LogsGrabar = false;
    bool FastFoodMitadMayor = false;
    bool DevolEfect = false;
    bool ParkingCajonKo = true;
    QString MailTipoAuto;
    short TipoMesas = 0;
    bool CajonImpCobro = true;
    bool BotonesPedidos = true;
    short AforoMaximo = -1;
    bool ZImpDocum = false;
    quint8 BotellasVip = 0;
    bool ResponsableLugar = false;
    bool CambiaOperAbre = false;
    bool ArticuloNuevoAuto = false;
    bool ArticuloNuevoFam = false;
    QString ActualizaOnline;                      // "S": one menu upload asked for this start
    QString HorarioCierre;
    QString UltimaFecha;                          // last working date (ULTIMAFECHA), as stored or "dd/MM/yy"
    QString CodigoReparto = QStringLiteral("NOHAY");
};

} // namespace tpv
