#pragma once

#include "core/documento.h"
#include "core/documentos_venta.h"
#include "core/estado_documentos.h"
#include "core/totales_documento.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace tpv {

class App;
struct DevolucionPrepago;

// Issued sales documents as the options menu reads and takes them back.
// An issued document is never changed: taking it back writes a new
// document of the open period, numbered in its own series, whose header
// names the document it takes back in DocumentoAnula; the only mark left on
// the original is its EstoyAnulado flag once it is annulled whole.

// The stored code: type letter, series and the number zero-padded to 13
// digits (a longer number keeps its last 13). The number may come with or
// without leading zeros.
QString CodigoDocumentoEmitido(const QString &tipo, const QString &serie, const QString &numero);

// The newest number of that type and series in the open period; 0 when
// there is none.
qlonglong UltimoNumeroDocumento(App &app, const QString &tipo, const QString &serie);

// A stored document with its lines (in line order), from whichever period
// holds it.
struct DocumentoEmitido {
    CabeceraVenta cabecera;
    QList<LineaVenta> lineas;
    bool cerrado = false;  // read from Ventas / LineasVentas

    // It has a line that stands for a delivery note taken into an invoice
    // (or the fuel discount): it is only taken back whole.
    bool tieneLinea0098() const;
};
std::optional<DocumentoEmitido> CargaDocumentoEmitido(App &app, const QString &codigo);

// Why the document cannot be annulled whole, or an empty text when it can:
// another document already takes it back, it is itself an annulment or
// refund, it is a ticket an invoice substitutes (TicketFacturado), or it is
// being annulled at another till.
// `porLineas`: asked by the refund of single lines, which in a shop or
// with the annulment chooser may take back what earlier refunds left.
QString AnulacionNoPermitida(App &app, const QString &codigo, bool porLineas = false);
// A ticket an invoice substitutes is taken back through that invoice (the
// customer's record must say it): the text that says so, or empty.
QString TicketFacturado(App &app, const QString &codigo);

// A whole annulment claims the document before any money goes back: its
// EstoyAnulado flag is set only when it was clear, and the claim (till,
// token, time) is stored, so a second till is refused ("El documento se
// está anulando en otra caja"). A claim not confirmed for
// kMinutosReservaAnulacion minutes has lapsed (the till stopped half-way):
// the document may then be claimed again. The token of the claim, nothing
// when the document is annulled already or claimed by a live claim.
inline constexpr int kMinutosReservaAnulacion = 15;
std::optional<QString> ReservaAnulacion(App &app, const DocumentoEmitido &doc);
// Confirms the claim `reserva` again (its time renewed). False when it has
// lapsed and another till took the document over.
bool ConfirmaAnulacion(App &app, const DocumentoEmitido &doc, const QString &reserva);
// Clears the claim of an annulment that stopped before its document was
// written (never once a document takes it back); with `reserva`, only when
// the claim is still that one.
void LiberaAnulacion(App &app, const DocumentoEmitido &doc, const QString &reserva = {});

// The electronic-receipt codes of a document (its own and its customer's),
// empty when it has none or they cannot be read.
struct ReceverDocumento {
    QString qr;
    QString cliente;
};
ReceverDocumento DameReceverDocumento(App &app, const QString &codigo);
// The code of the document whose electronic receipt is `qr` (the open
// period first, then the closed ones); "" when none. Throws db::DbError.
QString BuscaDocumentoRecever(App &app, const QString &qr);

// A copy printed of a closed-period document leaves an audit row ("Repite
// doc " and its code; GrabaRegistroAnulaciones). A failure is told.
void AnotaRepeticion(App &app, const QString &codigo);

// What is still refundable of each line of the document: the quantity of
// the line less what the refunds already written took back of it (their
// lines name the original line in Observaciones). Indexed like
// `doc.lineas`.
QList<double> CantidadesDevolvibles(App &app, const DocumentoEmitido &doc);

// One line taken back: the index of the original's line and the quantity.
struct LineaADevolver {
    int indice = 0;
    double cantidad = 0;
};

// The rectifying document to write.
struct Rectificacion {
    QString tipo;                 // type letter of the new document
    QString serie;
    bool completa = false;        // the whole document (marks the original annulled)
    // The whole document cancelled as issued by mistake (the operation
    // never took place), not refunded: stored as an annulment ("A").
    bool emitidoPorError = false;
    bool conDevolucionDinero = true;
    QList<LineaADevolver> lineas; // partial refunds only
    QString operador;             // who takes it back
    QString caja;
    QString mesa;                 // the table of a partial refund
    // The shop credit note of a sale: every line of the original taken
    // back, its shop credit lines ("U") as vouchers ("D"), the descriptions
    // as they are; refused when anything of the original is back already.
    // The original keeps its flag.
    bool abonoTienda = false;
    // The whole invoice in place of tickets undone (made to the wrong
    // customer): no money moves, it counts as no sale, and the tickets it
    // named are free to be invoiced again; they stay as issued.
    bool deshaceSustitucion = false;
    // A delivery note paid on the spot, annulled with its money back: the
    // cash its collections took, as the annulment pays it back. Its
    // collections are then reversed by rows of the annulling note, which
    // is refused when they no longer add up to this.
    std::optional<Centimos> cobradoAlbaran;
};

// The outcome of writing one.
struct DocumentoRectificativo {
    QString codigo;  // its stored code
    Centimos total = 0;
    int devolucionesPrepago = 0;  // refunds made to the customer's prepaid card
};

// The rectifying document of the stored document `original` (as
// LeeDocumento gives it) as a value: every line of it with the sign turned
// (a whole annulment, a shop credit note), or the lines taken back
// (LineasDevolucion; `devolvibles` what was left of each), with the
// original's VAT switch and surcharge; its totals by the one totals
// calculation. It names the original in `anula`; `correccion` says an
// annulment (the whole document cancelled as issued by mistake) or a
// refund (a sale that took place given back whole, lines of it, or all of
// them as a shop credit note). Its
// payment: the original's methods turned for a whole annulment; the
// original's one method (cash for two, or without money back) for the rest.
// Refuses (db::DbError) a type letter the sales rows do not hold.
Documento DocumentoRectificacion(const Documento &original, const Rectificacion &r, const QList<double> &devolvibles,
                                 const QDateTime &ahora);

// Writes the rectifying document (DocumentoRectificacion of the stored
// original, read inside the transaction once its row is held) through
// GrabaDocumento in one transaction on Connection1: its number from the
// series' counter, header and lines, its place in the certified chain,
// the audit row in Anulaciones and the original's annulled flag (a whole
// annulment).
// A whole annulment also gives back to the customer's balance what the
// prepaid card paid ("TJE", alone or as one of two methods; with money back
// only) and frees again the delivery notes the annulled invoice took in
// (lines "0098").
// A paid delivery note (`cobradoAlbaran`) gets its collections reversed.
// A whole annulment of a document already taken back, or a refund of more
// than is left of a line, is refused (db::DbError) and nothing is written.
// Throws db::DbError; nothing is written on failure.
DocumentoRectificativo GuardaRectificacion(App &app, const DocumentoEmitido &original, const Rectificacion &r);

// A draw prize given as a voucher: a delivery note ("A") of its own in
// `serie`, of one line (quantity 1, unit price the prize, type "D"), paid
// "CON" and naming no document; the line amount and the header carry the
// prize negative.
struct ValeSorteo {
    Centimos importe = 0;
    QString descripcion;
    double tipoIva = 0;  // VAT rate, percent
    QString codigo;   // article
    QString familia;
    QString serie;
    QString operador;
    QString caja;
    QString mesa;
};
// Writes it through GrabaDocumento in one transaction on Connection1,
// numbered from the series' delivery-note counter. A prize of no amount is
// refused. Throws
// db::DbError; nothing is written on failure.
DocumentoRectificativo GuardaValeSorteo(App &app, const ValeSorteo &v);

// The stored amount of the document of that code, from the closed period
// when `donde` is "ZETA" and from the open one otherwise; nothing when it
// is not there.
std::optional<double> ImporteDocumentoEmitido(App &app, const QString &donde, const QString &codigo);

// The lines a partial refund takes back of the stored document
// `original` (positive: quantities and amounts as the document stored
// them, each line's amount its share of the stored one, so that the
// refunds of a line add up to it; the surcharge left to the totals at the
// line's rate). `devolvibles`: what was left of each line to take back
// (CantidadesDevolvibles).
QList<LineaDocumento> LineasDevolucion(const Documento &original, const QList<LineaADevolver> &lineas,
                                       const QList<double> &devolvibles);
// The amount a partial refund gives back: the total of its lines by the
// one totals calculation, with VAT as the document's prices had it and
// its equivalence surcharge.
Centimos ImporteLineasDevolver(const DocumentoEmitido &doc, const QList<LineaADevolver> &lineas,
                               const QList<double> &devolvibles);

// The part of the document paid through the card terminal ("TAR", or "TAR"
// as one of two methods); 0 when none.
Centimos ImporteTarjetaDocumento(const CabeceraVenta &c);
// The part a reservation's prepayment paid ("PRE" as one of two methods):
// an annulment with money back pays it back as the reservation's, by the
// methods that took it.
Centimos ImportePrepagoReservaDocumento(const CabeceraVenta &c);
// The prepaid share that `r` gives back of `original` (the whole share for
// an annulment, the lines' part of it for a line refund), by the methods of
// the takings that paid it, as the store will record it: for the caller to
// hand over before it stores. Empty when none. Throws db::DbError.
QList<DevolucionPrepago> PrepagoRectificacion(App &app, const DocumentoEmitido &original, const Rectificacion &r,
                                              const QList<double> &devolvibles);
// What the card gives back for a credit note: its card payments ("TAR"),
// turned; 0 when it has none. DocumentoRectificacion pays a credit note
// with the card share the original stores, limited to what is refunded, so
// the money the terminal gives back and the card share the credit note
// records are one figure.
Centimos ImporteTarjetaAbono(const Documento &abono);
// The card part of the credit note that `r` writes for `original` as it is
// stored now (DocumentoRectificacion of LeeDocumento's value, `devolvibles`
// what is left of each line); 0 when the document cannot be read.
Centimos ImporteTarjetaRectificacion(App &app, const DocumentoEmitido &original, const Rectificacion &r,
                                     const QList<double> &devolvibles);

} // namespace tpv
