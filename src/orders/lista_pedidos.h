#pragma once

#include "core/totales_documento.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

namespace tpv {

class App;

// The columns of the order list's grid, one row per parked order line.
// The order-level columns repeat on every line of the order.
namespace ColPedidos {
enum : int {
    Aparcado = 1,    // "N Aparca": the parking number
    Descripcion,     // the line's text
    Cantidad,        // "Cant."
    Pvp,             // the line's amount "##,##0.00"
    Total,           // the order's total
    NPedido,         // "N pedido": order or document number, and "(HH:MM)" under it
    Hora,            // "HH:MM" the order was taken
    Cliente,         // the customer text, or the table's description
    Operador,        // hidden: operator or driver code
    Marca,           // hidden: "X" on a marked line
    Casa,            // hidden: "1" leaves the venue, "0" eat in
    Clientes,        // hidden: customer code, "0" none
    Documento,       // hidden: Norden when printed, "NO", or "A" (paid to a delivery company)
    Empresa,         // "Empresa Reparto"
    Referencia,      // "Operador/ Referencia": platform reference or operator's name
    Pagado,          // "Pagado": "Si", the payment method, or "No"
    Cancelar,        // hidden
    EsOnline,        // hidden: "Si" or "No"
    CodigoOnline,    // hidden: the online id, " " for a till order
    TipoEnvio,       // "TIPO ENVIO": "Envio", "Recoger" or the platform's type
    Estado,          // hidden ("Comentario Pedido"): the online state in capitals
    EstadoVacio,     // hidden ("Estado"): empty
    Columnas         // 23
};
}

// The headers of the 23 columns.
QStringList CabecerasListaPedidos();

// Which lines the list reads.
enum class FiltroListaPedidos {
    Inicial,  // at load: every line, or with online orders on those with an
              // order number that are not cancelled
    Todo,     // "Mostrar TODO": the lines with a customer
    Llevar,   // "Solo LLEVAR": with a customer, leaving the venue (casa 1)
    Local,    // "SOLO LOCAL": with a customer, eaten in (casa 0)
    Completa  // every parked line (after a delivery-time change)
};

// One row of the list.
struct FilaListaPedidos {
    std::array<QString, ColPedidos::Columnas> col;
    bool banda = false;  // a line of the 1st, 3rd, 5th... order listed
    Centimos precio = 0; // the line's amount
};

// The lines of the parked orders by date, time and parking number (by date,
// time, order number and parking number for Completa), each as its grid
// row. Throws db::DbError.
QList<FilaListaPedidos> LeeListaPedidos(App &app, FiltroListaPedidos filtro);

// A document number as the list shows it: its first two characters, a
// blank and the rest without leading zeros ("T10000000000123" "T1 123").
QString FormateaNumeroDocumento(const QString &documento);

// CodigoMarket of the online order; "0" when it has no row or on a failure.
QString DameCodigoMarket(App &app, const QString &idExterno);

// The customer's printed-listing parts: the name ("Sin datos del cliente"
// without a row), "Direccion " and the address, "Telf " and the phone,
// " Observaciones : " and the remarks (not "Sin Observaciones"); a part
// the row lacks is empty.
struct DatosCliente {
    QString Nombre, Direccion, Telefono, Observaciones;
};
DatosCliente DameDatosCliente(App &app, const QString &cliente);

// The on-screen listing of the listed orders: per order the dashes, its
// heading with its order text and parking number (the delivery time on a
// line of its own), its online reference, the customer's lines, then one
// line per article (quantity and text).
QStringList ListadoPedidos(App &app, const QList<FilaListaPedidos> &filas);

} // namespace tpv
