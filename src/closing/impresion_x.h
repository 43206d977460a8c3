#pragma once

#include "closing/informe_x.h"
#include "printing/bloques_recibo.h"
#include "printing/lineas_impresora.h"

#include <QString>
#include <QStringList>

namespace tpv {

class App;

// The printed X report on a receipt printer: 40 characters a line, the
// print modes as ESC ! n inside the line they affect (one character per
// byte), the names of operators, tables, places and payment methods in the
// printer's code page (in any other a Spanish letter prints as another
// sign).

// What the operator entered on the screen for the count.
struct ConteoPantallaX {
    bool Introducido = false;   // a count was taken on the screen
    bool PorMonedas = false;    // by denomination (else one amount)
    ConteoDinero Conteo{};      // the denominations, when by denomination
    Centimos DineroEnCaja = 0;  // the cash cell: the expected cash until counted
    // A count by denomination left without an answer (Introducido is then
    // false). The port's full and blind layouts and the raw printer print
    // nothing of it and store no count row; the short port layout, the page
    // and the print-job printer print the count heading alone and store a
    // row of no denominations with the cash cell as counted cash.
    bool SinConfirmar = false;
};

// The X report's blocks on one route: the model, the screen's count, and
// no customer or title block. T is an amount in the printer's decimals.
struct BloquesX : BloquesRecibo {
    App &app;
    const ModeloX &m;
    const ConteoPantallaX &c;

    BloquesX(App &a, const ModeloX &modelo, const ConteoPantallaX &conteo)
        : app(a)
        , m(modelo)
        , c(conteo)
    {
    }
    QString T(Centimos x) const;
    void cliente() override {}
    void titulo() override {}
};

// The cash count the report prints and stores, as the printed report reads
// it from the screen: counted cash, its difference from the expected cash.
// With `grabaSinConfirmar` a count left unconfirmed stores its row (no
// denominations, the cash cell as counted cash); without, it stores none.
// A count typed as one amount stores that amount as counted on every
// route, the page among them: the operator's figure is never replaced by
// the expected cash, which would hide a difference.
CuadreX CuadreDeConteo(const ModeloX &m, const ConteoPantallaX &conteo, bool grabaSinConfirmar = false);

// The heading of the count: "Cuadre de Caja <till>", or "Cuadre del Dinero
// de Todas las Cajas" for all tills, in 29 characters.
QString CabeceraCuadreX(const ModeloX &m);

// What the open tables owe, each under its place (AsignaLugaresMesas). The
// parked tickets are no table: they stand on their own line of the report,
// not under a deleted place.
QList<ImporteMesa> PendientesPorLugar(App &app, const ModeloX &m);

// The lines of the full report (no line ends), up to the feed before the
// cut; the feed lines included.
QStringList LineasXPuerto(App &app, const ModeloX &m, const ConteoPantallaX &conteo);
// The short layout: the full report in the printer's smaller font (ESC ! 1,
// headings ESC ! 9), without the covers section, with its own cash-total
// texts and pauses (PausaImpresionX lines) between its parts.
QStringList LineasXPuertoCorto(App &app, const ModeloX &m, const ConteoPantallaX &conteo);
// The lines of the blind report: heading, count, counted cash, covers, feed.
QStringList LineasXCiegaPuerto(App &app, const ModeloX &m, const ConteoPantallaX &conteo);

// The full report for a raw printer known by name: the heading, the sales
// by operator and the cash totals in columns over the receipt width
// (AnchoTicket less MargenTicket), the other sections as on a port.
QStringList LineasXSpool(App &app, const ModeloX &m, const ConteoPantallaX &conteo);
// The X report as print-job elements for an OPOS receipt printer, ending
// with the cut: the full job (sections of the port layout without
// separators, empty lines or print modes) or the blind one (heading and
// count, centred).
QList<ElementoOpos> ElementosXOpos(App &app, const ModeloX &m, const ConteoPantallaX &conteo, bool ciega);

} // namespace tpv
