#pragma once

#include "core/documentos_venta.h"
#include "core/totales_documento.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>

#include <stdexcept>

namespace tpv {

class App;

// Customer accounts: the delivery notes charged to a customer, their
// invoicing into one invoice and the collection of what is owed on them.

// One customer of the accounts screen.
struct ClienteCuenta {
    QString CodInterno;
    QString Dni;
    QString Nombre;
    QString Direccion;
    QString Poblacion;
    double Descuento = 0;
    QString Codigo;  // card code
    double Puntos = 0;
    bool RecargoEquivalencia = false;
};

// Every customer but the sundry one ("9999-999"), by name; with a search
// text, those whose name contains it. A customer without card shows its
// internal code as its card in the full list, "0" in a search. Throws
// db::DbError.
QList<ClienteCuenta> DameClientesCuenta(App &app, const QString &nombre = QString());

// What the accounts screen's customer search looks in.
enum class BusquedaCliente { Nombre, Tarjeta, Direccion, Telefono, Dni };

// The customers but the sundry one whose field begins with the text (the
// name: holds it anywhere; the card code: equals it), ordered by name, or
// by the address or phone searched; "%", "_" and "!" in the text match
// themselves. A customer without card shows "0". Throws db::DbError.
QList<ClienteCuenta> BuscaClientesCuenta(App &app, const QString &texto, BusquedaCliente tipo);

// One pending delivery note: a document of type A, not annulled and not
// invoiced, of the customer.
struct AlbaranPendiente {
    QString Documento;  // "A" + series + number padded to 13 digits
    QString Mostrado;   // "A" + series + number without leading zeros
    QDate Fecha;
    QTime Hora;
    int Comensales = 0;
    Centimos Importe = 0;
    Centimos Iva = 0;     // VAT added on top; 0 when the prices include it
    Centimos Devido = 0;  // still owed; 0 once collected
    bool Cerrado = false; // of a closed period
    bool Pagado() const { return Devido == 0; }
    // What was collected on it, wholly or in part.
    Centimos Cobrado() const { return Importe > 0 && Devido >= 0 && Devido < Importe ? Importe - Devido : 0; }
};

// Which pending notes the screen lists.
enum class FiltroAlbaranes { Todos, IvaIncluido, IvaNoIncluido, NoPagados };

// The pending delivery notes of the customer dated from `desde` to `hasta`,
// the closed periods' first, then the open period's, each by date, time and
// number. A closed note that a later document annuls is left out, as is an
// open one marked annulled. Throws db::DbError.
QList<AlbaranPendiente> DameAlbaranesPendientes(App &app, const QString &cliente, const QDate &desde, const QDate &hasta,
                                                FiltroAlbaranes filtro = FiltroAlbaranes::Todos);

// One document of the customer, of any type but a delivery note, that still
// owes money (or is owed, when negative): the credit documents.
struct DocumentoCredito {
    QString Documento;
    QDate Fecha;
    QTime Hora;
    Centimos Importe = 0;
    Centimos Devido = 0;
};

// The customer's credit documents, the closed periods first, each oldest
// first: neither an annulment nor annulled by another document. Throws
// db::DbError.
QList<DocumentoCredito> DameDocumentosCredito(App &app, const QString &cliente);

// A note already invoiced or collected (another till was first), or one
// that is not a pending note of the customer.
class AlbaranNoPendiente : public std::runtime_error
{
public:
    explicit AlbaranNoPendiente(const QString &documento);
    QString documento;
};

// The fuel discount of an invoice of delivery notes.
struct DescuentoGasoleo {
    double Litros = 0;
    double PorLitro = 0;    // discount per litre applied
    Centimos Importe = 0;   // negative: minus litres x discount per litre
    QString Descripcion;    // of its invoice line
};

// The litres of fuel in the notes' lines: quantities of kind "H" lines and
// of kind "D" lines whose description says GASOLEO in any case; a note
// under a print modifier counts none. Throws db::DbError.
double LitrosGasoleoAlbaranes(App &app, const QStringList &documentos);

// The fuel discount for the litres: the discount per litre typed by the
// operator (`tecleado`; kSinDescuentoLitro for none), or with 0 the one of
// the settings' litre bands (the second band from its limit on, else the
// first from its).
inline constexpr double kSinDescuentoLitro = -999;
DescuentoGasoleo CalculaDescuentoGasoleo(App &app, double litros, double tecleado);

// How an invoice of delivery notes carries the notes' lines.
enum class LineasFactura {
    Resumen,    // one line per note and VAT rate
    Desglose,   // per note a heading and its lines, equal ones grouped
    Panaderia,  // per note a heading and its lines, equal descriptions merged
};

// The lines an invoice of the notes carries, as they are stored, note by
// note in the order given. No line refers to an article (code "0098").
// Desglose and Panaderia give each note a heading line (kind "Z", amount 0,
// its number, date and amount in the description) and then its lines
// ("_" + description); a note under a print modifier gives instead one
// line of the modifier's text per VAT rate. Resumen gives one line per note
// and VAT rate (kind "X", the note's number and date). A surcharge stays
// with its line, inside the amount when the prices include VAT. The VAT
// breakdown of the lines is the notes' own in every mode. Throws
// db::DbError.
QList<LineaVenta> LineasFacturaAlbaranes(App &app, const QStringList &documentos, LineasFactura modo);

// The description a combination line prints: the code joins two article
// codes; when the first is a combination ("Z") and the second exists, the
// second's description, else the one given. Throws db::DbError.
QString DescripcionCombinado(App &app, const QString &codigo, const QString &descripcion);

struct FacturaDeAlbaranes {
    QString Documento;  // "F" + series + number padded to 13 digits
    QString Numero;     // without leading zeros
    QString FormaPago;
    Centimos Importe = 0;
    Centimos Devido = 0;
    int Lineas = 0;
};

// Invoices the customer's delivery notes in one transaction: each note is
// marked invoiced only while it is still pending (otherwise the whole
// invoice is undone with AlbaranNoPendiente), the invoice of this till's
// series is numbered, its lines are those of LineasFacturaAlbaranes in
// mode `modo`, and it is stored by GrabaDocumento: its total, VAT and
// surcharge are those of its lines by CalculaTotales (notes with VAT
// included and notes without are not invoiced together). With notes
// already paid the payment method becomes "CRE" and the amount owed is the
// unpaid part; a
// "CRE" invoice owes its total, any other method nothing. Issued notes are
// never changed but for their invoiced mark. Throws AlbaranNoPendiente or
// db::DbError; nothing is stored then.
// A fuel discount with an amount adds its line (at the VAT rate IvaTienda)
// and lowers the new invoice's total by it; the notes keep theirs.
FacturaDeAlbaranes FacturaAlbaranes(App &app, const QString &cliente, const QStringList &documentos, QString formaPago,
                                    const DescuentoGasoleo &gasoleo = {}, LineasFactura modo = LineasFactura::Desglose);

// A ticket that cannot be substituted by an invoice (see FacturaTickets).
class TicketNoFacturable : public std::runtime_error
{
public:
    explicit TicketNoFacturable(const QString &documento);
    QString documento;
};

// An invoice of this till's series in place of issued tickets (codes "T" +
// series + 13 digits), for the customer (required): in one transaction each
// ticket is marked invoiced (Procesado) only while it is a ticket with no
// customer or this one, not annulled, with no refund or annulment against
// it and not invoiced yet (otherwise TicketNoFacturable and nothing is
// stored); the invoice, Rectificacion "S", carries the tickets' lines as
// LineasFacturaAlbaranes gives them in Desglose mode, and its row in
// TicketsSustituidos names each ticket, so its certified record is the
// substitution invoice naming them. The tickets stay as issued and keep
// counting as the sale: the invoice counts as none (core/venta_contada.h)
// and owes nothing. Throws TicketNoFacturable, std::runtime_error (no
// customer, a tax number the record cannot carry, tickets with VAT
// included and without) or db::DbError.
FacturaDeAlbaranes FacturaTickets(App &app, const QString &cliente, const QStringList &tickets);

// The ticket codes of a typed list: numbers apart by blanks, commas, ";"
// or "+", each a number of the series `serie` ("12"), or a series letter
// and a number ("B12", "TB12"), or a whole code; each code once, in the
// order typed. Throws std::runtime_error naming what is no ticket number,
// or for an empty list.
QStringList CodigosTickets(const QString &texto, const QString &serie);

// Collects `importe` (cents, above 0 and no more than the notes owe) on the
// notes in one transaction, note by note in the order given: each gets what
// it still owes, or what is left of the amount, off its Devido and one
// Cobros row of that share (method `formaCobro`); a note settled in full
// also gets FormaPago `formaCobro`. Notes the amount no longer reaches are
// left as they are. Amounts (Importe) are never changed. A note invoiced,
// collected or changed meanwhile, or unknown, undoes everything with
// AlbaranNoPendiente. Returns the amount collected. Throws
// std::invalid_argument for an amount out of range, or db::DbError.
Centimos CobraAlbaranes(App &app, const QStringList &documentos, Centimos importe,
                        const QString &formaCobro = QStringLiteral("CON"));

} // namespace tpv
