#pragma once

#include "core/totales_documento.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace tpv {

class App;
namespace db {
class Connection;
class Recordset;
}

// Online and web-shop orders: the connector writes each order's header into
// pedidoonline and its lines into AparcadosPedidos (PedidoOnline = the
// order's IdExterno, Tratado 0). Every value read from those rows is
// outside input: it reaches SQL only as a bound value.

// One online order as the inbox lists it.
struct PedidoOnlineAviso {
    QString IdExterno;
    QString Nombre;          // first name and surnames
    QString EmpresaReparto;  // "WOOCOMMERCE" for the web shop
    QString Tipo;            // "DELIVERY", "COLLECTION" or another word
    QString FormaPago;
    Centimos Total = 0;
    bool Pagado = false;
    QString FechaPedido;     // "yyyy-MM-dd HH:mm:ss"
    QString Estado;
};

// The orders of the id list, in its order, without repeats; ids without a
// header are left out. Throws db::DbError.
QList<PedidoOnlineAviso> DamePedidosOnlineAvisos(App &app, const QStringList &ids);

// What the synchronisation finds waiting.
struct PedidosOnlineEsperando {
    QStringList Nuevos;         // untreated orders to accept or cancel
    QStringList Cancelaciones;  // orders whose cancellation is pending
};

// The online orders waiting for the operator: untreated lines (those marked
// "#ANULADO" go with the cancellations) and the headers in state
// "PENDIENTE_CANCELAR"; untreated lines without a header are deleted (day
// log "error hay un pedido sin pedidoonline. " and the id). Throws
// db::DbError.
PedidosOnlineEsperando DamePedidosOnlineEsperando(App &app);

// The "#"-text of a list of ids ("#5021#5034").
QString TextoListaPedidos(const QStringList &ids);

// How an order is taken in: accepted in the inbox (a platform order, a
// web-shop order) or found accepted by the synchronisation.
enum class OrigenPedidoOnline { Plataforma, TiendaWeb, Sincronizacion };

// What the kitchen send of a taken order needs.
struct PedidoOnlineAceptado {
    qlonglong numero = 0;  // 0: nothing was taken
    QString fechaPedido;   // "yyyy-MM-dd HH:mm:ss"
    bool llevar = true;    // delivery flag of the kitchen ticket
    QString origen;        // platform name, "#", market code
    QString comentario;
    // Why the order was not taken in (an unknown article, a quantity or
    // price the till would not take, a missing field); empty otherwise.
    QString rechazo;
    // The lines for the kitchen were loaded while the order was taken in.
    bool lineasCargadas = false;
};

// The first line of an order from outside (the online-order connector, the
// web menu) that the till would not take from its own keys: a line without
// article, an article the catalogue lacks, a quantity not above 0, a price
// missing or below 0, a unit price below 0. The rows carry Codigo,
// Cantidad, Precio, Punitario and Existe (how many catalogue articles have
// that code); a line is named by its Nlinea when `numeradas`, otherwise by
// its place among the rows. "Línea n: " and the reason; empty when every
// line may be taken in.
QString MotivoRechazoLineasPedido(db::Recordset &rs, bool numeradas);

// What is wrong with the untreated lines of the online order `id`, as the
// connector wrote them (MotivoRechazoLineasPedido). Empty when the order
// may be taken in.
QString MotivoRechazoPedidoOnline(App &app, qlonglong id);

// Takes one accepted order in, in one transaction: its untreated lines get
// the next order number, a customer (a new one for a platform order; for a
// web-shop order the customer of the same DNI, any letter case, or a new
// one), the orders table, a parking number when they have none, and are
// marked sent and handled. Found by the synchronisation, the lines also get
// the delivery type (Casa, Loca), the paid mark Norden, the order's date and
// time, its comment followed by the type text and, when paid, Pagado; the
// header gets the platform name and, when paid, the state "accepted". An
// order with no untreated line left (taken already, by this till or
// another) is not taken again: the number is 0. A missing header or any
// failure throws and leaves everything as it was.
PedidoOnlineAceptado AceptaPedidoOnline(App &app, const QString &id, OrigenPedidoOnline origen);

// Loads the order's lines into LineasPedidoOnline (unless the taking-in
// loaded them already) and sends them to the kitchen (or their
// cancellation); never throws.
void EnviaPedidoAceptadoCocina(App &app, const QString &id, const PedidoOnlineAceptado &pedido, bool anulacion);

// The inbox's accepted lists ("#"-lists): each order taken in and its
// preparation state reported to the connector; the online-order log gets
// the order's lines. The first failure ends the list, logged with "Error
// Aceptar pedidos online" (or "... woocomerce online"), the id and the
// error; nothing is shown.
void AceptaPedidosOnline(App &app, const QString &lista);
void AceptaPedidosWooCommerce(App &app, const QString &lista);

// The lines of the listed orders ("#"-list) marked handled; the first
// failure ends the marking without a word.
void MarcaPedidosTratados(App &app, const QString &lista);

// The market text of an online order: its market name without surrounding
// blanks, " [", its market code, "]"; empty when it cannot be read.
QString DameMarketPedidoOnline(App &app, qlonglong pedido);
// Whether the online order was paid on its market; false when it cannot be
// read.
bool PedidoOnlinePagado(App &app, qlonglong pedido);
// The notes of customer `cliente` replaced by `texto`. Throws db::DbError.
void PonObservacionesCliente(App &app, const QString &cliente, const QString &texto);

// The order's lines into LineasPedidoOnline (from index 1, in the order of
// their line numbers): operator "---", the sale's default VAT rate, the
// place "0" for none, and a line that hangs from another (ReferenciaLinea)
// goes to that line's place. A failure stops the load with the day-log
// line " Cargar pedido online" and the error; what was loaded stays.
void CargarPedidoOnline(App &app, const QString &id);
// The place of the parked line `nlinea`; "0" when there is none or on error.
QString DameLugarPreparacionLinea(App &app, qlonglong nlinea);

// The orders cancelled on their platform ("CANCELLED_BY_SP", "..._TEAM",
// "..._CLIENT", any case) in the last 6 hours: without lines they become
// "ELIMINADO"; with lines "PENDIENTE_CANCELAR", and lines that never got an
// order number are deleted (with three lines in the online-order log),
// while the lines of a numbered order are marked "#ANULADO" and untreated
// so that the kitchen hears of it. Any failure ends it quietly.
void ProcesaCancelacionesPedidos(App &app);
// The order's total: the sum of its lines' amounts, to two decimals. A
// failure is logged ("No puede recalcular el pedido") and the total kept.
void RecalculaTotalPedidoOnline(App &app, const QString &id);
// Uncoded-article ("ANC") lines that hang from another line lose their
// price, and the order's total is the sum of its lines. Throws db::DbError.
void AnulaLineasAncPedido(App &app, const QString &id);
// The order number of the order's first line; "0" without lines or on error.
QString DameNumeroPedidoOnline(App &app, const QString &id);
// The highest numeric customer code shorter than 7 characters; "1" when
// there is none. Throws db::DbError.
QString DameMaximoCodigoCliente(App &app);

// The customer row an online order makes, as stored in Clientes.
struct ClientePedidoOnline {
    QString codInterno;
    QString dni;
    bool dniEsCodigo = false;  // Dni follows the code the row goes in under
    QString nombre;
    QString direccion;
    QString poblacion;
    QString telefono;
    QString observaciones;
    QString fax;
    QString email;
    QString fechaAlta;
    QString direccionPedido;
    QString poblacionPedido;
};
// Whether the customer's address columns (direccion, poblacion,
// nombrecomercial, direccionpedido, poblacionpedido) take texts of any
// length, as the declared schema gives them and the schema upgrade makes
// the stored database hold: an online order's customer then keeps the
// platform's whole texts. Changes nothing in the database.
bool AmpliaColumnasClientes();

// Stores the order's customer inside the caller's transaction, under its
// code or, when another till took that code meanwhile, the next free one;
// answers the code stored. A row the database refuses for any other reason
// is logged and left out: the order goes on under the code it was given.
// A lost connection is thrown (db::DbError).
QString GrabaClientePedidoOnline(App &app, db::Connection &c, const ClientePedidoOnline &cliente);

// The state says the platform accepted the order ("ACCEPTED" or
// "PREPARATION", any case).
bool EsPedidoAceptado(const QString &estado);
// `texto` is one of the elements of a "#"-list.
bool EstaEnListaAvisos(const QString &lista, const QString &texto);
// Plays "Aviso.WAV" of the program folder, when there is one.
void ReproduceSonidoAviso(App &app);

// One pass of the online-order synchronisation (the caller checks that
// online orders are on and a connector is installed). Cancellations are
// processed; each untreated order is announced (sound once, lines in the
// online-order log) and, when its platform accepted it already, taken in,
// sent to the kitchen and reported in preparation; the cancellations of
// numbered orders go to the kitchen; the orders waiting to be cancelled
// are announced. Returns the "#"-text to announce (empty: nothing). A
// failure throws; what was done stays. `sinTratar`, when given, is set as
// soon as the pass finds a line no till has taken yet.
QString SincronizaPedidosOnline(App &app, bool *sinTratar = nullptr);

// The listing of an online order from the eight texts of its inbox row (id,
// customer, company, delivery type, payment method, amount, "Si" when paid,
// date): five header lines, an empty one, per order line its quantity,
// text (20 characters) and price, its comment (or its qualifiers) and an
// empty line, then " T O T A L " with the amount and "Pagado" or "Sin
// Pagar". A failing read leaves the order lines out. Empty for an id that
// is not a number.
QStringList ListadoPedidoOnline(App &app, const QStringList &fila);

// The code of the first customer whose DNI equals `dni` in any letter case;
// empty when none, for a blank DNI, or on any error.
QString DameCodInternoPorDni(App &app, const QString &dni);

} // namespace tpv
