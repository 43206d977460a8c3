#pragma once

#include "closing/cierre_z.h"
#include "closing/impresion_x.h"
#include "closing/informe_x.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

namespace tpv {

class App;

// The blind Z closing: the operator enters only the cash counted, the cash
// taken out and the cash left; the expected figures are worked out here and
// shown only where MOSTRAR_CAJA_ZCIEGA allows it. Each till closes in one
// transaction on Connection1 with the steps the full Z closing uses, so the
// period's documents and lines reach the history once and nothing issued is
// deleted or lowered.

// The expected figures of a till's open period.
struct TotalesCajaCiega {
    Centimos TotalVentas = 0;    // every payment method that counts in the sales
    Centimos TotalEfectivo = 0;  // cash sales ("CON")
    Centimos TotalEntradas = 0;  // entry movements and cash collections
    Centimos TotalSalidas = 0;   // exit movements
    bool HayDocumentos = false;

    Centimos EfectivoTeorico() const { return TotalEfectivo + TotalEntradas - TotalSalidas; }
};

// The expected figures of one till.
TotalesCajaCiega CalculaTotalesCajaCiega(App &app, const QString &caja);

// The till has sales above 0 to close.
bool HayVentasCaja(App &app, const QString &caja);

// What the screen hands to the closing of one till.
struct DatosCierreCiego {
    QString Caja;               // the till closed
    QString NombreEntrada;      // the text of the chosen entry ("Todas Cajas" for all tills)
    bool TodasCajas = false;    // part of the closing of every till
    QString TituloZeta;         // the screen's title: "Cierre Caja Numero " and the number
    QString Fecha;              // the screen's date, "DD/MM/YY"
    QString Contado;            // the counted-cash cell as shown
    QString Retirado;           // the cash-taken-out cell as shown
    QString DineroContado;      // the counted cash as entered
    ConteoDinero Conteo{};      // by denomination; first text empty: no count
    Centimos DineroADejar = 0;  // cash carried over to the next period
    Centimos TotalEfectivo = 0; // the cash sales the screen worked out
    QDateTime FechaInicioSesion;
    QString CajaSesionCerrada;  // the till whose open session the closing ends; empty: none
    bool MarcaSesion = false;   // the till's session row is left closed by a completed closing
    std::function<void(int)> Progreso;  // the screen's progress bar: each stage of the closing, 1 to 100
};

// What a committed blind closing leaves for its summaries.
struct ResultadoCierreCiego {
    int NumeroZeta = 0;
    int Documentos = 0;         // documents moved to the history
    int Lineas = 0;             // their lines
    Centimos TotalEntradas = 0; // of the period closed, before the closing's own movements
    Centimos TotalSalidas = 0;
    QStringList Informe;        // the full closing report, while the e-mail outbox is in use
};

// Closes one till in one transaction on Connection1: its session, the cash
// taken out and carried over, the stock by recipe, the cash count, the Z
// summary, the Z stamps and the documents and lines moved to the history.
// Throws (everything rolled back) when any step fails; `antesDeTransaccion`,
// when given, tells whether the failure came before the transaction began
// (the export of the period's invoices of a one-till closing).
ResultadoCierreCiego RealizaCierreCiego(App &app, const DatosCierreCiego &d, bool *antesDeTransaccion = nullptr);

// The counted cash read from the grid cells, in cents: a cell that is no
// amount throws ErrorPrograma, so the closing stops before it writes anything.
Centimos ImporteCeldaCiega(const QString &texto);

// The till's expected cash: its cash sales with the entries and exits the
// closing recomputed. Every summary of the blind closing reads it here.
Centimos TeoricoCierreCiego(const DatosCierreCiego &d, const ResultadoCierreCiego &r);

// Whether the blind closing's report goes to the outbox: a summary drawn on
// a page printer follows EMAIL_MOV, the ticket printers' routes EMAIL_Z;
// never without an active outbox.
bool InformeCiegoAlBuzon(App &app);

// The summary that heads the closing report in the outbox; it leaves the
// mail screen's subject (TextosFrmEmail) as "Cierre de caja ciega " and the date.
QStringList GeneraResumenCierreCiego(App &app, const DatosCierreCiego &d, const ResultadoCierreCiego &r);

// Hands the summary and the complete blind report of a committed closing
// to the outbox as "Cierre_Caja_Ciego" when InformeCiegoAlBuzon says so;
// true when it was handed over. A report that cannot be built is logged.
bool EnviaCierreCiegoAlBuzon(App &app, const DatosCierreCiego &d, const ResultadoCierreCiego &r);

// The summary for a receipt port (LPT/COM): one text per line, print codes
// as characters, up to the feed before the cut.
QStringList LineasZetaCiegaPuerto(App &app, const DatosCierreCiego &d, const ResultadoCierreCiego &r);

// The summary for a raw printer known by name: lines in columns over the
// receipt width (AnchoTicket less MargenTicket), print modes as characters.
// It never prints the expected cash. Its rules span the receipt width and
// its count takes half of it; with `anchoCompleto` the rules take in the
// margin too, reaching as far as the lines composed after it, and the
// count the whole width.
QStringList LineasZetaCiegaSpool(App &app, const DatosCierreCiego &d, const ResultadoCierreCiego &r,
                                 bool anchoCompleto = false);

// The summary as print-job elements for an OPOS receipt printer, ending
// with the cut.
QList<ElementoOpos> ElementosZetaCiegaOpos(App &app, const DatosCierreCiego &d, const ResultadoCierreCiego &r);

// The day-log line of a blind closing's cash count: "Cuadre ", the till,
// the expected cash, the counted cell, the Z number, the date "DD/MM/YY"
// and the time "HH:MM", blank-separated.
QString LineaRegistroCuadreCiego(App &app, const DatosCierreCiego &d, const ResultadoCierreCiego &r);

// "Descuadre " and the expected cash, for the CCTV link.
QString TextoDescuadreCiego(const DatosCierreCiego &d, const ResultadoCierreCiego &r);

} // namespace tpv
