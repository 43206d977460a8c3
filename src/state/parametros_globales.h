#pragma once

#include <QString>
#include <QStringList>

namespace tpv {

// The shared settings of table Parametros, read at start-up. Each member's
// initialiser is the value it has before the table is read.
// Reached through app.state<ParametrosGlobales>().
struct ParametrosGlobales {
    bool BotonCocina = false;
    bool ControlMesas = false;
    bool ImprimeLugar = false;
    bool TiendaOperMesa = false;
    bool EsTienda = false;
    bool OrdenaOperadoresPorNombre = true;
    bool ImprimeComisiones = false;
    bool OrdenacionDtactil = false;
    QString TextoDocT = QStringLiteral("Ticket");
    QString TipoMoneda = QStringLiteral("EURO");
    short VersionBaseDatos = -1;
    // Amounts typed and shown with a decimal comma; off in the "SOL" currency mode.
    bool ComaDecimal = true;
    // The take-away question on every table, not only on the orders table.
    bool ActivarLlevarAll = true;
    // End of the night that still belongs to the previous business day (HORARIO_CIERRE).
    QString HoraFinNoche = QStringLiteral("5:59");
    // Name printed for invoices (TEXTO_DOC_F).
    QString TextoDocF = QStringLiteral("Factura");
    // Delivery notes invoiced line by line (DESGLOSE_ALBARANES; on in shop mode).
    bool DesgloseAlbaranes = false;
    // Name of the tax printed on documents and on the keypad's tax-removal key (TEXTO_NOMB_IMPUESTO).
    QString TextoNombImpuesto = QStringLiteral("IVA");
    // Settings the start-up acts on right after the reading.
    short CamaraSegurTipo = 0;          // CCTV link kind (CAMARA_SEGUR_TIPO; 2 or 3, 0 none)
    bool CamaraBorraLinea = false;      // deleted lines also go to the camera text
    bool UsoBonos = false;              // vouchers in use (USO_BONOS)
    bool ControlStockDia = false;       // daily stock control (CONTROL_STOCK_DIA)
    bool ImprimirGrupo = false;         // documents printed by print groups (IMPRIMIR_GRUPO)
    QString ImprimirGrupo1;             // IMPRIMIR_GRUPO_1 .. _5: texts of the print groups
    QString ImprimirGrupo2;
    QString ImprimirGrupo3;
    QString ImprimirGrupo4;
    QString ImprimirGrupo5;
    bool ModoPedidos = false;           // orders mode (PEDIDOS)
    bool EnvioAutococinaActivo = false; // lines sent to the kitchen before payment

    // --- Read by LeerparametrosGlobales (parametros_globales.cpp), which
    // gives the ones with a reading default that default before each read.
    QString TextoTicketRegalo = QStringLiteral("Ticket Regalo");
    // Documents, printing and company.
    bool TickVerOpera = false;
    QString TextoPreticket = QStringLiteral("COMPROBANTE");
    bool DesgloseAlbaImp = false;
    QString PretiDefecto = QStringLiteral(" ");   // " " = not read
    QString PretiOff = QStringLiteral(" ");
    QString PretiPark = QStringLiteral(" ");
    QString MargenTicket = QStringLiteral(" ");
    QString TextoMenu;
    bool TextoMenuSinMen = false;
    QString SimboloMoneda = QStringLiteral("€");
    QString TextoNif = QStringLiteral("NIF");
    QString TextoCif = QStringLiteral("CIF");
    QString TextoNifCif = QStringLiteral("NIF / CIF");
    QString CodigoBarrAlba;
    QString CodigoBarrArti;
    QString CodigoBarrDept;
    short CodigoQrDimension = 0;
    QString CodigoQrLocal;
    bool SeriePorLugares = false;
    QString TextoDocA = QStringLiteral("Albaran");
    QString TextoImpuestos = QStringLiteral("IVA incluido");
    bool AnulacionOpciones = false;
    short DiasDevolucion = 15;
    bool ImprimeEntradasCod = true;
    bool ImprimeObserva = false;
    double IvaVenta = 8;
    double IvaTienda = 0;
    QString CabListado1, CabListado2, CabListado3, CabListado4, CabListado5, CabListado6, CabListado7;
    bool MostrarRepUltimo = false;
    bool AlbaranPagoContado = false;
    bool ImprimirPlatosMenu = false;
    bool DesgloseAlbPanad = false;
    QString CodigoDistribuidor = QStringLiteral("000");
    QString ModificaT = QStringLiteral("N");
    QString ModificaF = QStringLiteral("N");
    bool ImprimeFirmaAlb = true;
    bool ImprimeHoraApertura = false;
    QString TextoInvitacion = QStringLiteral("Invita.");
    QString ConceptoTiempo;
    bool ImprimeHora = false;
    bool ActivarAlbaranFact = false;
    QString EmpresaCodigoPostal, EmpresaNif, EmpresaNombre, EmpresaPoblacion, EmpresaProvincia;
    // Settings the creation of missing rows looks at or assigns.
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
    QString CodigoReparto = QStringLiteral("NOHAY");
    // Payment, vouchers, access keys and services.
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
    // Sales screen, modes, tables and articles.
    bool EsPeluqueria = false;
    bool EsHospital = false;
    bool SistemaRed = false;
    bool PlaningNumero = false;
    bool PlaningGrafico = false;
    bool TiempoAperturaMesa = false;
    bool CierreMesasAbierta = false;
    bool MultiTarifa = false;
    bool MultiTarifaPersistente = false;
    short NumeroTarifas = 5;
    QString NombresTarifa[11] = {{},
                                 QStringLiteral("Tarifa 1"), QStringLiteral("Tarifa 2"), QStringLiteral("Tarifa 3"),
                                 QStringLiteral("Tarifa 4"), QStringLiteral("Tarifa 5"), QStringLiteral("Tarifa 6"),
                                 QStringLiteral("Tarifa 7"), QStringLiteral("Tarifa 8"), QStringLiteral("Tarifa 9"),
                                 QStringLiteral("Tarifa 10")};
    bool UsarOfertas = false;
    bool OfertasPrecio0 = true;
    bool OrdenaFamilias = false;
    bool TextoBoton = false;
    bool OcultarMultiplicador = false;
    short Salvapantallas = 0;
    bool UsaMultiOperador = false;
    bool DescuentoLinea = false;
    QString FamiliaCalificador1 = QStringLiteral("Comidas");
    QString FamiliaCalificador2 = QStringLiteral("Bebidas");
    QString FamiliaCalificador3 = QStringLiteral("Otros");
    bool MostrarNuevoArticulo = false;
    bool MostrarPresupuesto = false;
    bool MostrarConfigMenus = true;
    bool MostrarDesactivaIva = false;
    bool ArticulosTemporal = false;
    double Cantidad0006 = 0;
    short NumeroMesasTienda = 0;                  // tables outside the orders place, in shop mode
    // Kitchen, parked tickets and orders.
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
    // Loyalty card brackets (PUNTOS01..10 limits, PUNTOSVALOR01..10 factors),
    // read only when loyalty cards are in use; the factors start at 0 on each read.
    double LimitePuntos[10] = {};
    double ValorPuntos[10] = {};
    // Shutdown and backups.
    bool ApagadoRapido = false;   // Z_APAGADO_RAPIDO "S": a Z closing ends the session at once
    bool GrabaShadow = true;      // GRABA_SHADOW "S"; on while the row is missing
    // The automatic blind Z closing at its scheduled time (off on the offline database).
    bool ZetaCiegaAutomatica = false;
    // INICIO_SIN: "S", "N" or seconds before the login dialog enters by itself.
    QString InicioSinClave = QStringLiteral("N");
};

} // namespace tpv
