#pragma once

#include <QString>
#include <QtGlobal>

namespace tpv {

// What this till's documents print and how many copies.
// Filled once at start-up from this till's local settings file (LeeParametrosLocales)
// and the connection it opens; an initialiser is the value a setting keeps when
// its key is absent.
// Reached through app.state<AjustesImpresion>().
struct AjustesImpresion {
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
    bool ZCiegaDescuadre = false;           // blind reports print the counted cash's difference
};

} // namespace tpv
