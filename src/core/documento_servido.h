#pragma once

#include "core/documento.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <stdexcept>

namespace tpv {

class App;

// A document made from other stored documents (a budget served as a sale,
// a delivery note or an invoice; delivery notes gathered into an invoice):
// one operation over the document value.
//
//   PeticionServicio p;
//   p.origenes = {QStringLiteral("PRE12")};
//   p.plantilla.clase = ClaseDocumento::Albaran; ...  // header, no lines
//   p.formaPago = QStringLiteral("CRE");
//   const DocumentoServido s = SirveDocumento(app, p);
//
// In one transaction (the caller's when one is open): each origin is
// marked served by one conditional statement (so of two tills serving it
// at once one wins and the other is refused, its transaction rolled back),
// the new document is composed from the origins as stored and written by
// GrabaDocumento (its chain and movement steps included), and a budget
// keeps the new document's code. Lines, prices, discounts and customer are
// carried as the origin stored them: each discount was applied once, in the
// line's amount, and no amount is rounded again.

// The origin was served already (or is no document that can be served):
// nothing was written.
class DocumentoYaServido : public std::runtime_error
{
public:
    DocumentoYaServido(const QString &origen, const QString &mensaje);
    const QString &origen() const { return m_origen; }
    QString mensaje() const { return QString::fromStdString(what()); }

private:
    QString m_origen;
};

struct PeticionServicio {
    // The codes of the origins: "PRE" + number for a budget, a delivery
    // note's code ("A" + series + number); a parked ticket or order brought
    // to a sale by OrigenAparcado / OrigenPedidoAparcado (only through
    // MarcaOrigenesServidos: their lines go onto the sale's table).
    QStringList origenes;
    // Delivery notes must be this customer's ("" any).
    QString cliente;
    // The new document's header (kind, series, till, date, operator,
    // table...); its lines are the origins'. A customer "0" takes the
    // first origin's.
    Documento plantilla;
    // The method that pays the whole total ("CRE": left owing).
    QString formaPago = QStringLiteral("CON");
    // Composes the new document in place of the plain copy, once the
    // origins are marked (inside the transaction): gets them as stored.
    std::function<void(App &, const QList<Documento> &origenes, Documento &nuevo)> compone;
    GrabacionDocumento grabacion;
};

struct DocumentoServido {
    Documento documento;     // as stored, numbered
    DocumentoGrabado grabado;
};

// The lines of `origen` appended to `destino` as stored: amount, list price
// (to the thousandth), VAT and surcharge; a discounted line keeps its
// discount in its amount and, for the kinds of the sales rows (which keep
// no line discount), says it in front of its description ("Dto 5% ...",
// at most 50 characters). The first origin also gives the customer (when
// the destination has none) and whether prices include VAT.
void AnadeLineasOrigen(const Documento &origen, Documento &destino, bool primero);

// The parts of SirveDocumento for a document whose own store is the
// caller's (the sale closing of a budget's table), inside the caller's open
// transaction: the origins marked served (refused as SirveDocumento
// refuses) before the document is written, then linked to its code.
void MarcaOrigenesServidos(App &app, const QStringList &origenes, const QString &cliente = {});
void EnlazaOrigenes(App &app, const QStringList &origenes, const QString &codigo);

// Refuses as SirveDocumento would a budget already served or missing
// (DocumentoYaServido), before anything is asked or written; the serving
// itself checks again.
void CompruebaPresupuestoPendiente(App &app, qint64 npre);

// The budget was served by a document of its own table `mesa` (a first
// partial payment of it): the table's later payments are the rest of that
// same serving. Throws db::DbError.
bool PresupuestoServidoEnMesa(App &app, qint64 npre, const QString &mesa);

// A budget brought to a sale goes onto a table of its own, never onto a
// till's shared table: "99" and its number in seven digits (budgets under
// ten million).
QString MesaPresupuesto(qint64 npre);
// `mesa` is a budget's own table (MesaPresupuesto of some budget).
bool EsMesaPresupuesto(const QString &mesa);
// The table a printed document names: a budget its own table, whose name
// is the budget's; any other document its table.
QString MesaDelDocumento(const Documento &d);
// The origin code of a parked ticket and of a parked order: marked served,
// its parked rows are taken away by one conditional statement inside the
// caller's transaction, so that of two tills bringing it back one wins and
// the other is refused (DocumentoYaServido) and rolls back.
QString OrigenAparcado(qint64 aparcado);
QString OrigenPedidoAparcado(qint64 aparcado);
// That mark for the parking's own callers, which tell a refusal as any
// database refusal of theirs: db::DbError with the refusal's text.
void ReclamaAparcado(App &app, const QString &origen);
// The budget whose own table `mesa` is; 0 for any other table.
qint64 PresupuestoDeMesa(const QString &mesa);

// See above. Throws DocumentoYaServido, db::DbError and what GrabaDocumento
// throws; nothing is left written when it owns the transaction.
DocumentoServido SirveDocumento(App &app, const PeticionServicio &peticion);

} // namespace tpv
