#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace tpv {

class App;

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
    double Total = 0;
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

// Takes one accepted order in, in one transaction: its untreated lines get
// the next order number, a customer (a new one for a platform order; for a
// web-shop order the customer of the same DNI, any letter case, or a new
// one), the orders table, a parking number when they have none, and are
// marked sent and handled. An order with no untreated line left (taken
// already, by this till or another) is not taken again: the result is 0.
// A missing header or any failure throws and leaves everything as it was.
// Returns the order number.
qlonglong AceptaPedidoOnline(App &app, const QString &id, bool tiendaWeb);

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

// The code of the first customer whose DNI equals `dni` in any letter case;
// empty when none or on any error.
QString DameCodInternoPorDni(App &app, const QString &dni);

} // namespace tpv
