#pragma once

#include "core/documento.h"

#include <QString>

#include <optional>
#include <stdexcept>

namespace tpv {

class App;

// The purchasing kinds of the document store (tables EntradaMercancia,
// LineasEntradaMercancia, UltimaCompraProveedor, AlmacenProductos, and
// pedidos for the orders' numbers); GrabaDocumento and LeeDocumento reach
// it for goods receipts, supplier orders and their codes.

// The most VAT rates one receipt holds (its header has five slots).
inline constexpr int kMaximoIvasEntrada = 5;

// The keys of a supplier's document: the receipt row and its lines
// (tax number + "#" + number) and the invoice row (tax number + "*" + number).
// The separator keeps supplier "A1" with document "77" apart from "A17" with "7".
QString ClaveEntradaMercancia(const QString &cif, const QString &documento);
QString ClaveFacturaProveedor(const QString &cif, const QString &documento);
// A receipt key, as against a sales document's code or a budget's.
bool EsCodigoEntradaMercancia(const QString &codigo);
// The kinds stored in the purchasing tables: goods receipts and supplier orders.
bool EsClaseCompra(ClaseDocumento clase);

// The next supplier order number: one more than the largest leading number
// of pedidos.npedido ("1" when none).
QString SiguienteNumeroPedido(App &app);

// A receipt refused before anything is written (the text says why).
class EntradaRechazada : public std::runtime_error
{
public:
    explicit EntradaRechazada(const QString &texto) : std::runtime_error(texto.toStdString()) {}
};
// A supplier order refused because another order has its number.
class PedidoOcupado : public EntradaRechazada
{
public:
    explicit PedidoOcupado(const QString &numero) : EntradaRechazada(QStringLiteral("Ya existe el pedido ") + numero) {}
};

// Writes the receipt inside the caller's transaction: the header row with
// the totals and at most five VAT slots of d.Totales(), its lines (each
// line's VAT its share of its rate's VAT, so the lines add up to the
// header), the supplier's last purchase (the lines just stored), and for
// every line ActualizaStockCoste; for an invoice also the invoice row and
// its summary line, and the receipt row marked invoiced. The amounts are
// taken as without VAT. d.numero (the supplier's document number), the
// order and the reference are trimmed, an empty order or reference stored
// as "0". A supplier order without a number takes SiguienteNumeroPedido;
// its number goes into pedidos (one number for one order, whatever the
// supplier) and into the row's order column. Refused with EntradaRechazada:
// no supplier, an empty receipt number, more than five rates, that
// supplier's document stored already, an order number taken by another
// order. Throws db::DbError (two tills taking the same order number at once:
// the second save fails whole on the number's key).
void EscribeEntradaMercancia(App &app, Documento &d);

// The stored receipt of that key with its lines in line order, the
// supplier's name from Proveedores, a supplier order when its number is
// that supplier's in pedidos; nothing when there is none.
std::optional<Documento> LeeEntradaGuardada(App &app, const QString &clave);

// Adds the units to the warehouse stock, then sets the article's stock to
// its sum over the warehouses and its cost to the average paid per stock
// unit, VAT included, over every receipt line stored for it (kept as it was
// when those lines add up to no units). Runs under the article row's lock,
// inside the caller's transaction.
void ActualizaStockCoste(App &app, const QString &almacen, double unidades, const QString &articulo);

} // namespace tpv
