#pragma once

#include "state/ofertas_cargadas.h"
#include "state/linea_ticket.h"
#include "platform/recordset.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace tpv {

class App;

// The offers applied to the sale lines when a sale is paid, and the sale's
// amounts worked out from those lines. The quick cash key, the payment
// screen and the closing all take their amounts from CalculaTotalesVenta,
// so the screen, the stored document and the receipt never disagree.

// The offer BuscaOfertaArticulo finds for a line.
struct OfertaEncontrada {
    bool PorFamilia = false;
    QString CodigoOferta = QStringLiteral("0");
    bool NoEncontrada = true;
    QString IndiceOferta = QStringLiteral("0");  // position in the list searched
};

// Every line of whole quantity above 1 becomes one unit; the other units are
// appended at the end, each with the unit price as amount (0 when the line
// was free). Fractional quantities stay. Index 0 is not a line.
void DesglosaLineasUnidades(QList<LineaTicket> &lineas);

// The first offer of the list (from index 1), in list order, that takes an
// article: one for every article ("XXX") or the "N PVP" marker, one on that
// article that is not a family offer, or a family offer on that family.
OfertaEncontrada BuscaOfertaArticulo(const QList<Oferta> &ofertas, const QString &codigo, const QString &familia);

// Apply an offer from the given line on, over the lines of the same article
// (every line for "XXX") or the same family with an amount above 0 and no
// offer mark. "nXm": of every n units gathered, the last n - m are free. A
// percentage offer (n and DTo) lowers the n-th unit by DTo percent. A
// complete group is marked; fewer than n units change nothing. Offers whose
// Descripcion is "NO" change nothing; "DTO GLOBAL" changes nothing on an
// article and lowers the given line of a family; a tariff offer ("N PVP")
// changes nothing here: when it takes a line in the line-by-line pass, that
// pass re-prices the whole sale at its tariff (DTo above 0). Amounts are
// rounded to two decimals. Answers whether a line changed.
bool AplicaOfertaArticulo(QList<LineaTicket> &lineas, int linea, const Oferta &oferta);
bool AplicaOfertaFamilia(QList<LineaTicket> &lineas, int linea, const Oferta &oferta);

// The price tariff of the first "N PVP" offer of the list; 0 when none.
int DameOfertaNPvp(const QList<Oferta> &ofertas);
// The percentage of the global discount offer ("DTO GLOBAL" on "XXXX") of
// ListaOfertas in force now (the last one wins), when offers are in use; 0
// when none.
double DameDescuentoGlobal(App &app);
// ListaOfertas becomes a copy of OfertasCopia, and OfertasAplicadas the
// offers of it in force whose order number is among `codigos` (indices 1..,
// a "0" ends them); with none it keeps what it held.
void CargaOfertasVigentes(App &app, const QStringList &codigos);
// The offers of the open rows of table ofertas (its columns Norden to
// SoloClientes; the rows are read from the first and left open) become
// ListaOfertas, each numbered by its position among the rows; those in force
// now become OfertasAplicadas, which keeps what it held when none is. A
// failure of either step is written to the day log after
// "CargaTodasOfertasCliente" and the other step still runs.
void CargaTodasOfertasCliente(App &app, db::Recordset &rs);
// The same for every offer not limited to customers, read by its own query
// with the family offers first; each keeps its own order number. A failure
// is logged after "CargaTodasOfertas".
void CargaTodasOfertas(App &app);
// The order numbers of the offers in force now not limited to customers,
// joined by "*"; empty when none.
QString DameCodigosOfertasVigentes(App &app);

// The rows of table ofertas the customer names (column noferta of
// Clientes), in force or not, in the order she lists them, with the columns
// CargaTodasOfertasCliente reads; nothing when the customer names none
// (null, "0" or "NO"). Throws db::DbError, and std::invalid_argument for a
// list of more than 31 numbers.
std::optional<db::Recordset> DameOfertasCliente(App &app, const QString &codInterno);
// The customer has an offer list at all (column noferta not null, even "0"
// or "NO"): such a customer, once attached on the payment screen, cannot be
// changed there again.
bool TieneListaOfertas(App &app, const QString &codInterno);

// The customer's own offers (pasabonocliente) or, without a customer, the
// offers in force for any customer (ofertasclientesvarios) applied to
// LineasTicket; the global discount raises DescuentoActual. The lines stay
// as they were when no offer applies or the step fails (the day log keeps
// the failure). Answers whether the lines changed. Nothing is written to
// the database.
bool pasabonocliente(App &app, const QString &cliente);
bool ofertasclientesvarios(App &app);
// The rule every pay path follows: with offers in use, the customer's offers
// when the sale has one, else those for any customer. False when offers are
// off. The sale has a customer when ClienteActual names one, not when its
// tax identifier (CodigoClienteVenta) is known: a customer recorded without
// one still gets her own offers and vouchers.
bool AplicaOfertasVenta(App &app);
// The payment screen's own pass: as AplicaOfertasVenta, but without a
// customer a tariff offer re-prices the lines with nothing put before their
// descriptions (AplicaOfertasGenerales).
bool AplicaOfertasGenerales(App &app);
bool AplicaOfertasCobro(App &app);
// After the customer's offers and the sale's totals (EstadoCobro
// TotalACobrar): with offers in use, a customer on the sale and a customer
// display, "Total " and the amount right-aligned in the display's 40
// columns.
void MuestraTotalOfertasCliente(App &app);

// Fills the sale's amounts from the open lines and the current discount,
// all from one CalculaTotales (core/totales_documento.h): the VAT breakdown,
// the totals to charge (whole cents; no separate VAT when the prices
// include it), the amount without VAT, the discounted
// amounts and the loyalty points of the lines. A partial payment
// (`parcial`) takes its breakdown from its own lines, LineasCobroParcial,
// copied first from the open lines it is charging.
void CalculaTotalesVenta(App &app, bool ivaIncluido, bool parcial = false);

// Loyalty points of the lines: per line with an amount above 0, the whole
// number nearest to the running sum plus points x amount (halves to even).
qint32 CalculaPuntosLineas(const QList<LineaTicket> &lineas);

} // namespace tpv
