#pragma once

#include <QString>
#include <QStringList>

namespace tpv {

// This till's settings, filled once at start-up from its local settings
// file and the connection it opens; read by every subsystem.
// Reached through app.state<AjustesTerminal>().
struct AjustesTerminal {
    // The main database is the PostgreSQL server (true) or the desktop file.
    bool EsSqlServer = false;
    QString NombreBase;          // desktop file name, or the server database name
    QString RutaServidorDatos;   // folder of the desktop file; "LOCAL" = program folder
    QString RutaSecundaria;      // a second folder holding a copy of the desktop file, in capitals
    QString ServidorSql;         // server address
    bool ModoOffline = false;    // running on the emergency or offline database
    bool ConEmergenciasServidor = false;
    QString CajaDefecto;         // this till's number, "1" to "99"
    QString SerieTerminal = QStringLiteral("A");
    QString MesaDefecto;
    QString PedidosMesa = QStringLiteral("999");
    bool TarjetaPuntos = false;
    // Password of the desktop database files (an installation setting).
    QString ClaveBasesDatos = QStringLiteral("brevok1964");
    QString CadenaConexionLocal;
    // Printer-name keyword of the Windows printers that print in ticket format (TICKET_NOMBRE_WIN2).
    QString NombreTicketWin2;
    // Letters that, typed on the table-plan bar, close the program (any case).
    QString CodigoSalidaOculta = QStringLiteral("qhtb");
    // The emergency/offline fallback may be used (off for a run by the
    // VENTAS_NO_EMER.DAT marker and by certified invoicing).
    bool ConBaseOffline = true;
    bool BaseOfflineDisponible = false;     // the offline server database is in place
    bool ConHotel = false;                  // the hotel database link is on

    // --- Filled from the local keys at start-up (LeeParametrosLocales). The
    // initialisers are the values a setting keeps when its key is absent.
    // Printers and print layouts.
    QString PuertoTicket;                   // PUERTOTICKET: port or printer name
    QString ModeloImpresora = QStringLiteral("EPSON");  // IMPRESORATICKET
    bool TicketDefWindows = false;          // receipts through the default Windows printer
    QString AnchoTicket = QStringLiteral(" ");  // characters per line; " " = key absent
    QString ImpresoraFactura;
    QString AnchoFactura;
    QString ImpresoraFacturaPdf;            // PDF printer of e-mailed invoices
    QString ImpresoraFacturaAux = QStringLiteral("SINIMPRESORA");
    bool HayImpresoraFacturaAux = false;
    QString ImpresoraAlbaranes;
    QString AnchoAlbaran;
    QString ImpresoraPedidos;
    QString PuertoAnulacion;                // printer of annulment documents
    QString ImpresorasRemotasInicio;        // INIC_IMP_REMOT: kitchen printers prepared at start
    quint8 NumeroFormatoFactura = 1;        // layout numbers (column NFactura)
    short NumeroFormatoZeta = -1;           // below 0: key absent
    short NumeroFormatoEmail = -1;
    short NumeroFormatoTicket = -1;
    bool FacturasSlip = false;
    // Print content and copies.
    qint32 PausaImpresion = 2500;           // ms between print jobs
    quint8 LineasFinTicket = 4;
    quint8 LogoTicket = 1;                  // stored printer logo numbers
    quint8 LogoFacturas = 1;
    quint8 LogoAlbaran = 0;
    quint8 NTicketEmitir = 1;               // copies printed at payment
    quint8 NFacturasEmitir = 0;
    quint8 NFacturasEmitirF1 = 1;           // copies printed from the sales screen
    QString PaginaCodigoEuro = QStringLiteral("1");
    bool ImprimeTicket = true;              // print the receipt of this payment
    bool ImprimeTicketFijo = true;          // the standing choice ImprimeTicket returns to
    bool TicketCorto = false;
    bool ImprimeLogo = false;
    bool ImprimePUnitario = false;
    bool ImprimirAgrupar = false;
    bool ImprimirFcobro = false;
    bool ImprimirComensales = false;
    bool ImprimirAtendido = true;
    bool ImprimeContado = false;
    bool BotonImprimir = true;              // the print button CmdF1 is shown
    bool ImprimeEntradas = false;
    bool ImprimeEntradaNVal = false;
    // Kitchen.
    bool CocinaWindows = false;
    bool CocinaCodBarras = false;
    QStringList ImpresorasOffice;           // PUERTOOFFICE, split at commas
    QStringList ImpresorasSiguientesPlatos; // SIGUIENTESPLATOS, split at commas
    bool SiguiPlatosOffice = false;
    QString PuertoOfficeExcluidos = QStringLiteral("NoExiste");  // "NoExiste" = key absent
    quint8 OfficeGrande = 0;
    bool ImprimeOffice = false;
    // Devices and ports.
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
    QString PincodeDireccion;
    QString TarjetaRuta = QStringLiteral("-99");        // "-99" = key absent
    QString TarjetaRutaResult = QStringLiteral("-99");
    bool LlaveDallas = false;
    // Cash machine.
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
    // Till identity and defaults.
    QString OperadorDefecto;
    QString CajaFamilias;
    QString FamiliaDefecto;
    QString AlmacenDefecto;
    QString CarpetaEmail;                   // program folder + "/envio" until read
    bool MesaDefectoBarra = false;
    // Databases and paths.
    QString RutaHotel;
    QString RutaSecundariaHotel;
    QString NombreBaseHotel;
    bool PermiteCompactar = false;
    bool CopiasSeguridadLocal = false;
    // Sales screen and behaviour.
    quint8 TamanoLetraArticulo = 0;
    quint8 TamanoLetraFamilia = 0;
    QString ZCiegaAutoHorario;
    bool MostrarTodasFamilias = false;
    bool CobrarActivo = true;               // the pay button CmdF12 is shown
    bool OperadorGrafico = true;
    bool PedirCamarero = false;
    bool PedirOperadorCaja = false;
    bool NegritaLetraArticulo = false;
    bool NegritaLetraFamilia = false;
    bool CobrarPlaning = false;
    bool MostrarCajaZCiega = false;
    bool ActivarParaLlevar = false;
    bool VentasOperaCierre = false;
    bool BotonContado = false;
    bool NoOpciones = false;
    // Restrictions and passwords per operation.
    bool NoModifCant = false;
    bool NoBorraLinea = false;
    bool NoModificaPvp = false;
    bool NoInvita = false;
    bool NoNegativosCant = false;
    bool PermiteBorrado = false;
    bool ClaveAbrirMesa = false;
    bool ClaveNuevoPrecio = false;
    bool ClaveAnulaciones = false;
    bool ClaveCajon = false;
    bool ClaveDescuento = false;
    bool ClaveModificaCant = false;
    bool ClaveBorraLinea = false;
    // This till's usage key of the e-receipt connector (RECEVER_LICENCIA); a secret.
    QString ReceverLicencia;
    // Counters copied for the offline database (FACTURASNUMERO); off in offline mode.
    bool CopiaContadoresOffline = false;
};

} // namespace tpv
