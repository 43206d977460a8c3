#pragma once

#include <QString>
#include <QtGlobal>

namespace tpv {

// This till's printers and print layouts.
// Filled once at start-up from this till's local settings file (LeeParametrosLocales)
// and the connection it opens; an initialiser is the value a setting keeps when
// its key is absent.
// Reached through app.state<AjustesImpresoras>().
struct AjustesImpresoras {
    // Printer-name keyword of the Windows printers that print in ticket format (TICKET_NOMBRE_WIN2).
    QString NombreTicketWin2;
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
    // Layout numbers (column NFactura). Without a FACTURASNUMERO row the
    // invoice layout is 1, the built-in default's: layouts start at 1, and a
    // 0 would leave invoices, and the three layouts that copy it, without one.
    quint8 NumeroFormatoFactura = 1;
    short NumeroFormatoZeta = -1;           // below 0: key absent
    short NumeroFormatoEmail = -1;
    short NumeroFormatoTicket = -1;
    bool FacturasSlip = false;
};

} // namespace tpv
