#pragma once

#include "core/totales_documento.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QTime>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

namespace tpv {

class App;
struct CabeceraVenta;
struct FilasVenta;
struct LineaVenta;

// One document of the till, sales or purchasing, as a plain value: who,
// when, what, how much and how it was paid. It holds no App state and no
// widgets; screens build it or show it, printing and re-issuing take it,
// and it is written and read back by one store:
//
//   Documento d;
//   d.clase = ClaseDocumento::Ticket;
//   d.serie = QStringLiteral("A");
//   d.caja = ...; d.fecha = app.clock().now(); d.operador = ...;
//   d.lineas << LineaDocumento{...};          // amounts in cents
//   d.pagos << PagoDocumento{QStringLiteral("CON"), d.Totales().total};
//   GrabaDocumento(app, d);                     // d.numero is now taken
//   const Documento leido = LeeDocumento(app, d.Codigo());
//
// Money is whole cents. A line's `importe` is what it adds to the document
// (its quantity at its price, less its own discount and its share of the
// document's discount, with or without VAT as the document's prices are);
// the totals and the VAT breakdown are never typed in: Totales() works them
// out by CalculaTotales, the one totals calculation, every time. A document
// discount is shared out over the lines once, by AplicaDescuento, so that
// what is stored is what was charged.
//
// Kinds. Tickets, invoices, delivery notes and certified documents are
// stored today (sales rows: VentasSinZeta, LineasVentasSinZeta, Cobros). A
// credit note is a ticket or invoice that names in `anula` the document it
// annuls or corrects, its lines and amounts with the sign turned, and says
// in `correccion` what it is: the refund of a sale that took place (some
// or all of its lines came back) or the annulment of a document issued by
// mistake. Budgets
// are stored in their own tables (presupuesto, LineasPresupuesto; code
// "PRE" + number). A goods receipt is stored in the purchasing tables
// (EntradaMercancia, LineasEntradaMercancia; code: the supplier's tax
// number, "#", the supplier's document number), its header and lines with
// the stock and cost of every article received, in one transaction. A
// supplier order is stored as the goods it orders are received (the same
// rows, the same code, stock and cost moved alike) and is numbered in the
// orders' own list (pedidos), its number kept in the row's NPedido; `origen`
// names the document one comes from (a budget turned into an order, an
// order into a goods receipt, delivery notes into an invoice).

enum class ClaseDocumento {
    Ticket,            // "T"
    Factura,           // "F"
    Albaran,           // "A": delivery note
    Certificado,       // "X"
    Presupuesto,       // budget
    PedidoProveedor,   // supplier order
    EntradaMercancia,  // goods receipt
    // "N": the counter-entry of a ticket or invoice cancelled as issued by
    // mistake. It balances the stored books like a sale of negative amount,
    // but is numbered in a counter of its own, so no invoice series holds a
    // number without its issue record.
    AnulacionPorError,
};

// The type letter the sales rows carry ("T", "F", "A", "X", "N"); empty for the
// kinds the sales rows do not hold.
QString LetraClaseDocumento(ClaseDocumento clase);
// The kind of a type letter; empty for an unknown letter.
std::optional<ClaseDocumento> ClaseDeLetra(const QString &letra);

// One line.
struct LineaDocumento {
    QString codigo;             // article code
    QString familia;
    QString descripcion;        // at most 100 characters are stored
    QString tipoArticulo;
    QString operador;
    QString observaciones;      // at most 200 characters are stored
    double cantidad = 0;        // three decimals
    Centimos precio = 0;        // unit price as listed; 0: not stated
    // The unit price in thousandths of a euro when it has a third decimal
    // (`precio` then holds it to the cent); 0: `precio` says it whole.
    qint64 precioMilesimas = 0;
    double descuento = 0;       // the line's own discount, percent (already in importe)
    // What the line adds to the document (see above), never its equivalence
    // surcharge, which `recargo` carries on its own.
    Centimos importe = 0;
    double tipoIva = 0;         // VAT rate, percent
    double tipoRecargo = 0;     // equivalence surcharge rate, percent
    Centimos recargo = 0;       // the line's equivalence surcharge
    int posicion = 0;           // a budget line's place in the budget's grid (gaps allowed)
    // A goods receipt line: the conversion factor it was received in ("0"
    // none), the stock units one received unit stands for, and the unit
    // price paid without VAT in ten-thousandths of a euro (its `importe` is
    // the amount without VAT after its own discount).
    QString factor = QStringLiteral("0");
    double unidadesFactor = 1;
    qint64 precioCompra = 0;

    // Stock units the line adds to its warehouse.
    double UnidadesStock() const { return cantidad * unidadesFactor; }

    // The unit price the sales rows store: `precioMilesimas` or `precio`
    // when stated, else the line's amount over its quantity (0 for no
    // quantity). The sales rows keep no line discount: a line read back has
    // `descuento` 0.
    double PrecioUnidad() const;
    // Sets `precio` and `precioMilesimas` from a unit price, kept to three
    // decimals.
    void FijaPrecio(double unidad);
    // A dish or component of a set menu: a line of its own description
    // that the menu's line prices (article type "P", no amount).
    bool EsPlatoMenu() const { return tipoArticulo == u"P" && importe == 0; }
    bool operator==(const LineaDocumento &) const = default;
};

// A payment by one method ("CON" cash, "TAR" card, "CRE" on credit, ...).
struct PagoDocumento {
    QString forma;
    Centimos importe = 0;
    bool operator==(const PagoDocumento &) const = default;
};

// A collection or debt row of the document (table Cobros): a delivery note
// paid on the spot, a debt paid later, a part left owing.
struct CobroApunte {
    QString forma;
    Centimos cobrado = 0;
    Centimos debido = 0;
    QString observaciones;
    QString prevision;          // the forecast entry it settles; "" none
    bool operator==(const CobroApunte &) const = default;
};

// A return voucher the payment took (`documento` the voucher's document),
// or a prepaid balance it charged or topped up (`tarjeta` the customer's
// internal code; positive amounts are taken from the balance). Their rows
// belong to the customers' subsystem: the writer of the document writes
// them in the document's transaction (before the number is taken, or in
// GrabacionDocumento::movimientos), and LeeDocumento does not give them
// back.
struct MovimientoVale {
    QString documento;
    Centimos importe = 0;
    bool operator==(const MovimientoVale &) const = default;
};
struct MovimientoSaldo {
    QString tarjeta;
    Centimos importe = 0;
    // The company card's movement row written with the charge (its
    // description and the holder's name); "" writes none.
    QString descripcion;
    QString nombre;
    bool operator==(const MovimientoSaldo &) const = default;
};

// The hotel guest a sale charged to a room is for. The sales rows do not
// hold it: the room charge being printed gives it to the value.
struct HuespedDocumento {
    QString habitacion;
    QString nombre;
    QString apellidos;
    QString dni;                // "" when the sale is no room charge
    bool Hay() const { return !dni.isEmpty(); }
    bool operator==(const HuespedDocumento &) const = default;
};

// The loyalty points a sale earns, as its receipts state them. The sales
// rows do not hold them: the lines being printed give them to the value.
struct PuntosDocumento {
    int lineas = 0;          // the sum of the lines' own points
    // The sum of each line's points times its amount in euros: a count of
    // points, fractional when an amount has cents.
    double ponderados = 0;
    bool operator==(const PuntosDocumento &) const = default;
};

// What a credit note is (column Rectificacion of the sales rows: "D", "A",
// "" for a document that takes nothing back), or "S" for an invoice that
// substitutes tickets (it annuls none; the tickets it names are in
// TicketsSustituidos, and it counts as no sale: core/venta_contada.h).
enum class TipoRectificacion {
    Ninguna,
    Devolucion,  // "D": a sale that took place, given back in part or whole
    Anulacion,   // "A": a document issued by mistake, annulled whole
    Sustitucion, // "S": an invoice in place of tickets already issued
    // "R": the rectifying invoice that undoes an invoice in place of tickets
    // (made to the wrong customer): it counts as no sale either, and the
    // tickets may be invoiced again.
    DeshaceSustitucion,
};

// What a budget carries besides the common value (tables presupuesto and
// LineasPresupuesto): the customer's name and phone as typed, the day and
// time it is for, its observations, the weekday repeat flags, the closed
// and printed marks, whether it is ready for invoicing, and the revision a
// save checks (see GrabaDocumento).
struct DatosPresupuesto {
    QString nombreCliente;
    QString telefono;
    QDate dia;
    QString hora;                                   // "HH:MM"
    QString observaciones;
    QString seRepite = QStringLiteral("0#0#0#0#0#0#0");
    bool cerrado = false;
    bool impreso = false;
    QString docAsociado = QStringLiteral("0");
    int preparadoFacturar = 0;
    int revision = 0;
    bool operator==(const DatosPresupuesto &) const = default;
};

// What a goods receipt carries besides the common value (table
// EntradaMercancia): the supplier and warehouse, the supplier's order and
// reference, the channel ("1": received without VAT; its rates are kept
// but carry no VAT), the header's discounts and carriage (stored, not
// entering the totals), and whether the supplier's invoice is stored with
// it (a second row, keyed tax number + "*" + number, with its summary line).
struct DatosEntrada {
    QString proveedor;                      // supplier's tax number
    QString nombreProveedor;
    QString almacen;
    QString pedido = QStringLiteral("0");
    QString referencia = QStringLiteral("0");
    QString canal = QStringLiteral("0");
    double dtoGlobal = 0;
    double dtoPP = 0;
    Centimos portes = 0;
    bool esFactura = false;
    bool operator==(const DatosEntrada &) const = default;
};

// A budget changed or deleted by another till since it was read: the save
// was refused and nothing was written.
class PresupuestoModificado : public std::runtime_error
{
public:
    PresupuestoModificado() : std::runtime_error("presupuesto modificado en otra caja") {}
};

struct Documento {
    ClaseDocumento clase = ClaseDocumento::Ticket;
    QString serie;                          // one letter
    QString numero;                         // "" until stored: the series' counter gives it
    QString caja;                           // till
    QDateTime fecha;                        // when it was issued (a sale gives it to the minute)
    QDate diaInicio;                        // when the sale was begun; null when not known
    QTime horaInicio;
    QString operador;                       // operator code (a budget: the name it was made under)
    // The operator's name as printed: LeeDocumento finds it by the code
    // (a removed operator's kept name; "..." unknown); not stored.
    QString nombreOperador;
    QString cliente = QStringLiteral("0");  // "0": no customer
    HuespedDocumento huesped;               // a room charge's guest; not stored
    PuntosDocumento puntos;                 // the points the sale earns; not stored
    QString mesa;
    int comensales = 0;
    bool ivaIncluido = true;                // the line amounts include VAT
    bool conRecargo = false;                // the customer pays the equivalence surcharge
    // The rates the breakdown lists first, and their surcharge rates
    // (CalculaTotales' `tipos`/`recargos`); empty: the lines' rates in
    // order of appearance, each with its lines' surcharge rate.
    QList<double> tipos, recargos;
    double descuento = 0;                   // document discount, percent
    Centimos importeDescuento = 0;          // what the discount took off
    QList<LineaDocumento> lineas;
    QList<PagoDocumento> pagos;             // at most two methods are stored
    QList<CobroApunte> cobros;
    QList<MovimientoVale> vales;
    QList<MovimientoSaldo> saldos;
    QString anula;                          // the document it annuls or corrects; "" none
    // What it does to `anula`. A stored credit note always says; an older
    // row that does not is read as a refund.
    TipoRectificacion correccion = TipoRectificacion::Ninguna;
    QString origen;                         // the document it comes from; "" none (not in the sales rows)
    QString codImpresion = QStringLiteral("0");  // print modifier, "0" none
    QString numImpresion = QStringLiteral("0");  // its copies
    bool marcado = false;
    // A pre-ticket printed before the sale is a document goes without a
    // number (its header prints the pre-ticket text); not stored.
    bool preticketSinNumero = false;
    // The lines are those of a print set grouped already (equal lines
    // folded, order prefixes cut): they are not grouped again; not stored.
    bool lineasAgrupadas = false;
    DatosPresupuesto presupuesto;           // ClaseDocumento::Presupuesto only
    DatosEntrada entrada;                   // goods receipts and supplier orders only

    // Type letter + series + number padded to 13 digits ("PRE" + number for
    // a budget, supplier + "#" + number for a goods receipt); "" before a
    // number.
    QString Codigo() const;
    // Its totals and VAT breakdown, by CalculaTotales (a goods receipt of
    // the channel without VAT: each rate's group with no VAT).
    TotalesDocumento Totales() const;
    // What the payments leave owing (the credit method "CRE").
    Centimos Debido() const;
    // A credit note: it annuls or corrects another document.
    bool EsAbono() const { return !anula.isEmpty() && anula != u"0"; }

    // Shares the document discount `porcentaje` out over the lines as
    // CalculaTotales does (each line's amount becomes its discounted share)
    // and notes what it took off.
    void AplicaDescuento(double porcentaje);

    bool operator==(const Documento &) const = default;
};

// A document with only what a sales header says of it whatever its store:
// class, series, till, date and start, operator, customer, table, diners,
// the sale's discount, the printing marks and the payments (its one method,
// or the two of "XXX"). No number or lines.
Documento DocumentoDeCabecera(const CabeceraVenta &cabecera);

// A document line with what a sale line says of it whatever its store:
// article code, family, description, article type, operator, quantity and
// VAT rate. Its amount, price and surcharge are the caller's.
LineaDocumento LineaDocumentoDeVenta(const LineaVenta &linea);

// The value of stored sales rows (a header and its lines in line order),
// as LeeDocumento gives it; no collection rows.
Documento DocumentoDeFilas(const CabeceraVenta &cabecera, const QList<LineaVenta> &lineas);

// What GrabaDocumento needs besides the value: the steps that belong to
// the subsystems above the store, run inside its transaction once the
// header and lines are written (each gets the stored code; a throw rolls
// the document back whole).
struct GrabacionDocumento {
    // Under certified invoicing the store itself gives the document its
    // chain row first (EntraEnCadenaCertificada, core/cadena_certificada.h);
    // this runs after it, for what a path adds to the certified document.
    std::function<void(App &, const QString &codigo)> cadena;
    // Runs before the number is taken, with the header as it will be
    // stored (no code yet): what `cadena` makes of the value is made here,
    // so that the series' counter is held only for writes. It reads and
    // writes nothing.
    std::function<void(App &, const CabeceraVenta &cabecera)> antesDelNumero;
    // The movements the payment chose (vouchers, balances, table lines,
    // the cash machine's rows, tips) written with the document.
    std::function<void(App &, const QString &codigo)> movimientos;
    // The document pays part of a table: the day log's lines around its
    // rows say so.
    bool cobroParcial = false;
    // The document takes the date and time the operator chose: the day
    // log's lines around its header say so.
    bool fechaElegida = false;
    // The document is one part of a split bill: the day log's lines around
    // its lines say so, and those around its header are the part's own:
    // `registroDivision` writes them, with the header as stored (its code
    // known), before its row (`escrita` false) and after it (true).
    bool division = false;
    std::function<void(App &, const CabeceraVenta &cabecera, bool escrita)> registroDivision;
};

// What a store did.
struct DocumentoGrabado {
    QString codigo;
    // The number the counter gave ("" when the document came numbered);
    // the emergency database mirrors it after the commit.
    QString numeroNuevo;
    // A sales document's rows as written (what a read of them gives back
    // once committed); none for the other kinds.
    std::shared_ptr<const FilasVenta> filas;
};

// A budget (ClaseDocumento::Presupuesto) goes to its own tables: a new one
// (no number) takes the next number of the counter "PRE", never below the
// highest stored number under 10000; a stored one is written over only when
// its presupuesto.revision is still the stored one (else
// PresupuestoModificado), its lines replaced; the revision grows by one,
// the printed mark is cleared. d.fecha is the moment of the save.
//
// A goods receipt (ClaseDocumento::EntradaMercancia) comes numbered with
// the supplier's document number; a supplier order
// (ClaseDocumento::PedidoProveedor) with its order number, or without one
// to take the next; see EscribeEntradaMercancia.
//
// Writes the document whole, in one transaction of Connection1 (the
// caller's, when one is open, so that the table's reset and the document
// commit together; else one of its own, committed here): its number from
// the series' counter when it has none (a number taken is never handed
// out twice, a number whose document exists already is skipped), the
// header, its lines, its collection rows, then `grabacion`'s chain and
// movement steps. Sets d.numero. Throws db::DbError (nothing is left
// written when it owns the transaction; the caller's rolls back whole
// otherwise), NumeracionBloqueada when the operator stops waiting for the
// numbering lock, and refuses the kinds the sales rows do not hold and a
// document without lines.
DocumentoGrabado GrabaDocumento(App &app, Documento &d, const GrabacionDocumento &grabacion = {});

// The stored document of that code (open period first, then the closed
// ones; a budget for "PRE" + its number, a goods receipt or supplier
// order for its code), as
// GrabaDocumento was given it;
// empty when there is none.
std::optional<Documento> LeeDocumento(App &app, const QString &codigo);

} // namespace tpv
