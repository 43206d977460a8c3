#pragma once

#include "closing/informe_x.h"
#include "core/totales_documento.h"
#include "platform/connection.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace tpv {

class App;

// The Z closing of a till: its balance before the closing, the pre-closing
// checks, and the closing itself, which runs in one database transaction:
// the cash withdrawn and carried over, the Z report, the new Z number
// stamped on every open-period row of the till, the Z summary and cash
// count, and every document of the period moved with all its lines into the
// history tables. Nothing issued is deleted, renumbered or lowered: the
// documents leave the open-period tables only as the rows just copied.

// An operator's commission on the till being closed.
struct ComisionOperador {
    QString Nombre;
    double Comision = 0;  // percent
    double BaseComision = 0;
    QString Codigo;
    Centimos ImporteComision = 0;  // the percentage of the base, rounded once
};

// The balance of a till's open period, as the closing screen shows it.
struct CuadreCajaZ {
    Centimos TotalVentasCaja = 0;         // every counted payment method
    Centimos TotalVentasContadoCaja = 0;  // cash
    Centimos TotalEntradasCaja = 0;       // entry movements and cash collections
    Centimos TotalSalidasCaja = 0;        // exit movements (and commissions paid from the till)
    // The commissions paid from the till, each as its movement books it.
    Centimos TotalComisionesCaja = 0;
    bool HayDocumentos = false;         // the till has open-period documents
    QList<ComisionOperador> Comisiones;

    // The cash the till should hold.
    Centimos Teorico() const { return TotalEntradasCaja + TotalVentasContadoCaja - TotalSalidasCaja; }
};

// The balance of the till; commissions paid from the till count as exits.
CuadreCajaZ CalculaCuadreCaja(App &app, const QString &caja, bool comisionesACaja);

// The checks before a closing: parked orders, open tables with lines (empty
// ones are closed on the way) and parked tickets. With CIERRE_MESAS_ABIERTA
// each is a question, otherwise a refusal. True when the closing may go on.
// The blind closing of a shop (`ciega`) names the open zones in its question.
bool CompruebaPendientesCierre(App &app, bool ciega = false);

// The check of a closing, in its transaction before the period is stamped:
// each open-period document of the till without a discount whose amount
// differs from its lines (VAT added to lines without it) gets a day-log
// line "Linea faltante <document> diferencia <amount less lines>". It only
// reports: no document is changed and the closing goes on. `lineas` is the
// period as LeeLineasPeriodoCierre read it.
void CompruebaDocumentosCierre(App &app, db::Recordset &lineas);
// The same from the period already read.
void CompruebaDocumentosCierre(App &app, const PeriodoCierre &periodo);

// The other step of a closing, in its transaction before the period is
// read: each open-period document of the till that annuls another one of
// the open period takes that document's operator, so that the sale and
// its annulment count for the same operator in the Z's operator figures
// and commissions (who made the annulment stays in Anulaciones). An
// annulled document already closed in an earlier Z leaves it as it is.
void AsignaOperadorAnulaciones(App &app, const QString &caja);

// What the closing of one till takes from the screen.
struct DatosCierreZ {
    QString CajaZeta;
    QString NombreCajaZeta;
    QDateTime FechaInicioSesion;
    // The day the closing screen was opened on, as its date label shows
    // it; invalid: the day the closing runs.
    QDate FechaPantalla;
    Centimos DineroRetirar = 0;     // cash withdrawn at the closing
    Centimos DineroDejarCaja = 0;   // cash left for the next period
    Centimos DineroContado = 0;     // cash counted in the till
    ConteoDinero DesgloseContado{};  // by denomination; all 0 when typed as one amount
    bool Test = false;            // run everything, keep nothing
    bool ModoContarDinero = false;  // the cash was counted by denomination
    // Part of a closing of every till: the cash withdrawn and counted are
    // the till's expected cash, as the closing's transaction reads it.
    bool TodasCajas = false;
    // In a closing of every till, the cash counted in all of them and its
    // difference from what all of them should hold, as the screen shows
    // them: every till's cash balance reports these.
    Centimos ContadoTodasCajas = 0;
    Centimos DescuadreTodasCajas = 0;
    // The till whose session the closing closes in its transaction (the
    // terminal's own in a one-till closing); empty: none.
    QString CajaSesion;
    // The screen's progress bar, as a printed run goes through its report.
    std::function<void(int)> Progreso;
    // The screen's progress bar through the closing's own stages, 5 as it
    // starts to 100 as it ends.
    std::function<void(int)> EtapaCierre;
};

// The count of a type in the till's open period and its first and last
// document numbers in the Z's series; amounts in cents, as every figure of
// the Z. An invoice in place of tickets is in the range and the count,
// listed apart (Sustituyen), and adds nothing to the amount: the tickets
// counted it; so does an invoice that undoes such a replacement (Deshacen).
struct RangoTipo {
    int Cuantos = 0;
    Centimos Importe = 0;
    int Sustituyen = 0;
    int Deshacen = 0;
    QString Primero = QStringLiteral("0");
    QString Ultimo = QStringLiteral("0");
};

// One VAT rate of the till's open period.
struct DesgloseIva {
    double PorcentajeIva = 0;
    double PorcentajeRecargo = 0;
    Centimos BaseImponible = 0;
    Centimos CuotaIva = 0;
    Centimos TotalIva = 0;
    Centimos CuotaRecargo = 0;

    // Every Z form lists a rate whose base is not zero: one whose lines sum
    // below zero (an outside prepayment at a rate of its own) too, so that
    // the rows add up to the sales.
    bool EnInformeZeta() const { return BaseImponible != 0; }
    // and a surcharge above zero under the surcharge heading.
    bool RecargoEnInformeZeta() const { return CuotaRecargo > 0; }
};

// Whether some rate of the table carries a surcharge row, which heads the
// surcharges of every Z form.
bool HayRecargoZeta(const QList<DesgloseIva> &iva);

// A type of cash movement summed over the period.
struct SumaMovimiento {
    QString Codigo;
    QString Descripcion;  // the text before its "#"
    Centimos Importe = 0;
    QString DescripcionEntera;  // as stored, with any "#" part
};

// A payment method's documents of the period: how many name it (alone or
// as one of two methods) and what they were paid with it.
struct CuentaFormaPago {
    QString Codigo;
    QString Descripcion;
    int Documentos = 0;
    Centimos Importe = 0;
    // Of them, those that count as a sale (no delivery note, no invoice
    // substituting tickets): the count beside the method's sales.
    int DocumentosVenta = 0;
};

// How many times an operator did something in the period (drawer openings
// without a sale, invitations).
struct VecesOperador {
    QString Nombre;
    int Veces = 0;
};

// One document of the period as the list of documents issued shows it.
struct DocumentoEmitidoZeta {
    QString Documento;   // type and series followed by the number without its leading zeros
    Centimos Importe = 0;
    QString FormaPago;   // the method's description, "first/second" for two methods
    bool DosFormas = false;  // paid with two methods
    QString Cliente;     // the customer's name; empty for the walk-in customer
    bool ConCliente = false;  // it names a customer (code not "0"), whatever the name
    QDate Fecha;         // the day it was issued
    QString Codigo;      // the stored code: type, series and the padded number
    // Its own stored totals (the VAT in an amount with VAT included taken
    // from its lines rate by rate): base + VAT + surcharge = total = its
    // amount.
    Centimos Base = 0, Cuota = 0, Total = 0, Recargo = 0;
    QString Nif;         // the customer's tax id ("0" for a code no customer has); empty without one
};

// A document of the period of no amount or less that annuls nothing.
struct DocumentoImporteCero {
    QString Tipo, Serie, Numero;
    QDate Fecha;
    QString Hora;  // "HH:mm"
    Centimos Importe = 0;
};

// A till's Z as its closing's transaction worked it out, from the
// documents, movements and records of the period it closed, read before
// they were stamped: the one set of figures every printed, drawn, queued or
// e-mailed form of that Z renders.
struct FigurasZeta {
    QString Caja;
    QString NombreCaja;
    int Numero = 0;
    bool Test = false;
    bool TodasCajas = false;          // one till of a closing of every till
    QDateTime InicioSesion;
    QDateTime Cierre;                 // when the closing ran
    QDate FechaPantalla;              // the day the closing screen was opened on
    ModeloX X;                        // sales by place, operator, payment method; tips; covers
    CuadreCajaZ Cuadre;               // the balance before the closing's own movements
    // Its own amounts are cents; the text is written where a form prints.
    Centimos Teorico = 0;             // the cash expected, before them
    Centimos DineroRetirar = 0;
    Centimos DineroDejarCaja = 0;
    Centimos DineroContado = 0;
    bool ModoContarDinero = false;
    ConteoDinero DesgloseContado{};
    QList<DesgloseIva> Iva;
    // The part of the sales an outside prepayment paid (its "0099" lines,
    // negative): the VAT table's rows hold it at the article's rate.
    Centimos PrepagoExterno = 0;
    // The part of the VAT table's rows from documents paid wholly with a
    // method of print type "N" (invitations, own consumption): tax was
    // incurred on them, though no sales figure counts them.
    Centimos InvitacionesIncluidas = 0;
    QList<RangoTipo> Rangos;          // as RangosZeta lists them
    QList<SumaMovimiento> Entradas;   // entry movements by type
    QList<SumaMovimiento> Salidas;    // exit movements by type
    Centimos DineroInicio = 0;        // the opening float (INICIACAJA entries)
    Centimos CobrosContado = 0;       // cash collected on pending documents
    int CobrosDocumentos = 0;
    qlonglong AperturasCajon = 0;     // drawer openings of the till closed
    int ArticulosCancelados = 0;
    Centimos ImporteCancelado = 0;
    int DocumentosAnulados = 0;
    Centimos ImporteAnulado = 0;
    // Documents per payment method (every method of FormasPago, in its
    // order; one no document names with its count 0), pending collections
    // per method, drawer openings without a sale and invitations per
    // operator, the documents issued.
    QList<CuentaFormaPago> DocumentosFormaPago;
    // The methods of print type "N" (invitations, own consumption) that
    // some document was paid wholly with: their documents and amount,
    // which no sales figure counts.
    QList<CuentaFormaPago> ConsumosFormaPago;
    QList<CuentaFormaPago> CobrosFormaPago;
    QList<VecesOperador> AperturasOperador;
    QList<VecesOperador> InvitacionesOperador;
    QList<DocumentoEmitidoZeta> DocumentosEmitidos;
    int CanceladosImpresos = 0;       // cancelled articles printed on the receipt
    int CanceladosSinImprimir = 0;    // and not printed anywhere
    int CanceladosCocina = 0;         // printed at a kitchen or bar place
    QList<DocumentoImporteCero> DocumentosImporteCero;
    QStringList Informe;              // the listing the closing shows (LineasZetaListado)
    // What that listing holds before this closing's report: in a closing of
    // every till, the summary of all tills in front of the first report.
    QStringList Antes;
    QStringList VentasFamilias;       // the family sales block of the e-mailed report
    // The listings the print job appends, read while the period is open:
    // the till's cash movements (plain lines) and the sales of the
    // families marked for the Z, each only when the Z prints it.
    QStringList ListadoMovimientos;
    QStringList ListadoFamilias;
    // The cash movements again, composed in the receipt's columns, as the
    // column printout appends them.
    QStringList ListadoMovimientosColumnas;
    // The same plain listing for the e-mailed report, when its setting
    // asks for it.
    QStringList ListadoMovimientosCorreo;

    // Closing every till, the cash counted in all of them and its
    // difference from their expected cash.
    Centimos ContadoTodasCajas = 0;
    Centimos DescuadreTodasCajas = 0;

    Centimos Descuadre() const;       // counted less expected cash
    Centimos TotalEnCaja() const;     // the counted cash less the cash withdrawn
    // The counted cash and the difference the cash balance of the report
    // shows: those of all tills in a closing of every till, else the till's.
    Centimos ContadoCuadre() const { return TodasCajas ? ContadoTodasCajas : DineroContado; }
    Centimos DescuadreCuadre() const { return TodasCajas ? DescuadreTodasCajas : Descuadre(); }
};

// Every figure of a till's Z, worked out once from its open period as it
// stands, before the closing writes any movement of its own: the one
// computation that the listing, every printed, drawn, queued and e-mailed
// form, the blind closing's report, the camera events and the stored
// summary row read. `lineas`, when given, is the period's lines as
// LeeLineasPeriodoCierre read them; `comisionesACaja`, whether the
// commissions are paid from the till (exits of the period). Closing every
// till, the cash withdrawn and counted are the cash the till should hold.
FigurasZeta CalculaFigurasZeta(App &app, const DatosCierreZ &d, db::Recordset *lineas, bool comisionesACaja);
// The same from the period already read (LeePeriodoCierre).
FigurasZeta CalculaFigurasZeta(App &app, const DatosCierreZ &d, const PeriodoCierre &periodo, bool comisionesACaja);

struct ResultadoCierreZ {
    int NumeroZeta = 0;
    FigurasZeta Figuras;          // the figures the report and every other form of the Z render
    QStringList Informe;          // the Z report lines
    // The family sales block the e-mailed report ends with (MAIL_VENTAS),
    // read while the period is still open.
    QStringList VentasFamilias;
    int Documentos = 0;           // documents moved to the history
    int Lineas = 0;               // their lines
};

// The summary that goes before the reports of a closing of all tills: the
// company header and each till's open-period sales with their sum, appended
// to `lineas` line by line, so that a failure leaves the lines made before it.
void GeneraResumenTodasCajas(App &app, bool test, QStringList &lineas);

// The next Z number the screen shows: after the counter and after the
// highest Z summary of the till. A number the counter already gave out is
// not given again when its summary row is missing, so that no two closed
// periods share a Z number.
int SiguienteNumeroZeta(App &app, const QString &caja);

// Runs a closing's transaction, again (up to three times in all) when the
// server refused it for a concurrent change to the rows it writes.
template<class F>
auto ReintentaCierre(F &&cierre)
{
    for (int intento = 1;; ++intento) {
        try {
            return cierre();
        } catch (const db::DbError &e) {
            if (e.kind() != db::ErrorKind::Conflict || intento >= 3)
                throw;
        }
    }
}

// The steps of a closing that the blind closing shares. Each runs on
// Connection1 inside the caller's transaction and lets errors reach it.

// Writes an open-period cash movement of the till, dated now.
void GrabaMovimientoCierre(App &app, const QString &caja, const QString &tipo, Centimos importe, bool entrada,
                           const QString &responsable);
// Takes the till's next Z number from its shared counter, never one at or
// below a Z summary already stored.
qlonglong TomaNumeroZeta(App &app, const QString &caja);
// Inserts the Z cash count row: the 15 counted quantities, the expected and
// the counted cash. A Z count stored earlier for the till and number goes.
void GrabaCuadreCajaZeta(App &app, const ConteoDinero &conteo, const QString &caja, Centimos teorico, Centimos contado,
                         qlonglong numero);

// The tax breakdown of the till's open period (documents other than
// delivery notes): the rates of TiposIva in order, then any other rate
// found on a line; each document's own breakdown from its stored lines by
// the one totals calculation, summed rate by rate.
QList<DesgloseIva> CalculaDesgloseIvaCaja(App &app, const QString &caja);
// The same from the period's lines already read by LeeLineasPeriodoCierre.
QList<DesgloseIva> CalculaDesgloseIvaCaja(App &app, const QString &caja, db::Recordset &lineas);
QList<DesgloseIva> CalculaDesgloseIvaCaja(App &app, const QString &caja, const PeriodoCierre &periodo);

// The movements of the till's open period summed by type, in or out, in
// type order; a type without a row counts under its code, and the
// description is the text before its "#" (the whole one kept beside it).
QList<SumaMovimiento> MovimientosSegunTipo(App &app, const QString &caja, bool entrada);

// The count and amount of a document type in the till's open period, and
// its first and last numbers in `serie` (both empty when the till has none
// of the type in that series).
RangoTipo RangoDocumentos(App &app, const QString &tipo, const QString &caja, const QString &serie);
// The series whose numbers a till's Z lists: the terminal's own series for
// the terminal's till; for another till, the series of its latest open
// document (the terminal's series when it has none).
QString SerieZeta(App &app, const QString &caja);
// The ranges a Z lists, in this order: tickets, invoices, delivery notes
// and the counter-entries of documents cancelled as issued by mistake
// (these count as sales, so the sales types' amounts add up to the total).
QList<RangoTipo> RangosZeta(App &app, const QString &caja, const QString &serie);
// The line that lists a range's invoices in place of tickets apart
// ("  2 sustituyen tickets (sin importe)").
QString TextoSustituyenTickets(int cuantas);
// The line that lists apart the invoices that undo such a replacement
// ("  1 deshace sustitución (sin importe)").
QString TextoDeshacenSustitucion(int cuantas);
// One Z summary row, dated now.
struct FilaZeta {
    QString Caja;
    qlonglong Numero = 0;
    QList<RangoTipo> Rangos;  // tickets, invoices, delivery notes
    Centimos TotalRetirado = 0;
    Centimos TotalVentas = 0;
    Centimos TotalVentasContado = 0;
    Centimos TotalEntradas = 0;
    Centimos TotalSalidas = 0;
    Centimos ZetaCiegaContado = 0;
    Centimos ZetaCiegaRetirado = 0;
    QDateTime InicioSesion;
    qlonglong AperturasCajon = 0;
};
void GrabaFilaZeta(App &app, const FilaZeta &z);
// The summary row of a Z from its figures: sales, cash sales, entries and
// exits of the period before the closing's own movements, the ranges, the
// cash withdrawn, the period's start and its drawer openings; with
// `descuadreEnTotales` (the report's cash total block) a surplus found at
// the count adds to the entries and a shortfall to the exits.
FilaZeta FilaZetaDeFiguras(const FigurasZeta &f, bool descuadreEnTotales);
// The Z summary row itself: an empty first or last number of a kind becomes
// "0" in `z` too (the number columns take no empty text), and a missing kind
// an empty range, before the row is inserted.
void GrabaZeta(App &app, FilaZeta &z);
// The drawer openings of the till's open period.
qlonglong AperturasCajonPeriodo(App &app, const QString &caja);
// Stamps the Z number on the till's open documents, its cash movements and
// its tips (the documents' lines take it as they move to the history).
void SellaDocumentosZeta(App &app, const QString &caja, qlonglong numero);
// Moves the stamped documents and their open lines into Ventas and
// LineasVentas, the lines stamped on the way: the copy and the removal
// select the same rows and their counts must agree (db::DbError otherwise).
void TraspasaDocumentosZeta(App &app, const QString &caja, qlonglong numero, int &documentos, int &lineas);
// Where a Z closing has got to, for the notice of a failure: the stage of
// its progress (5 as it starts to 100 as it ends) and whether one of the
// two stock passes was running.
struct EtapaCierreZ {
    int Progreso = 0;
    bool Escandallos = false;
};

// Stamps the Z number on the till's open cancellations, collections,
// drawer openings and QR-payment results; `etapa` at 95 once the
// collections are stamped.
void SellaRegistrosZeta(App &app, const QString &caja, qlonglong numero, EtapaCierreZ *etapa = nullptr);

// Closes the till's open period in one transaction on Connection1, which
// is committed, or rolled back in test mode. Throws (having rolled back
// everything) when any step fails. The session of CajaSesion is closed in
// the transaction; afterwards the session row of CajaZeta is marked closed
// "AUTO" (started now) after a committed closing, or open "FALLO" (started
// at FechaInicioSesion) after a failed one. A test closing touches no
// session. `etapa`, when given, follows the closing's stages: after a
// failure it holds the one the failure stopped at.
ResultadoCierreZ RealizaCierreCaja(App &app, const DatosCierreZ &datos, EtapaCierreZ *etapa = nullptr);

// Closes a till's session as a Z closing does (closing date today); a till
// without a session row gets one, open, started now. Errors reach the
// caller.
void CierraSesionCierreZ(App &app, const QString &caja);

} // namespace tpv
