#pragma once

#include "core/totales_documento.h"
#include "state/linea_ticket.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace tpv {

class App;

// A return voucher: a stored delivery note ("A") with at least one line of
// kind "D", whose negative amount is owed to the customer; unredeemed while
// its Procesado is off. Under certified invoicing a refund given as a
// voucher is a ticket or invoice of negative amount paid by the voucher's
// method (kFormaPagoVale): declared by its own record, so the sale that
// spends it is paid by that method, never lowered by a negative line.
struct ValeDevolucion {
    QString Documento;
    QDate Fecha;
    Centimos Importe = 0;       // negative
    int FilasD = 0;             // its lines of kind "D"
    QList<double> TiposIva;     // the VAT rates of its lines, one per rate
    bool Declarado = false;     // a ticket or invoice with its record
};

// The voucher number as typed, reduced to the whole number it starts with
// ("000123" and " 123abc" give "123"; no number gives "0").
QString NormalizaNumeroVale(const QString &texto);

// The unredeemed return voucher of that number, from the open period, else
// from the closed ones. Throws db::DbError.
std::optional<ValeDevolucion> BuscaValeDevolucion(App &app, const QString &numero);
// Every unredeemed voucher of that number (a delivery note and a ticket of
// one number may both be vouchers), delivery notes first, in the period
// BuscaValeDevolucion looks at. Throws db::DbError.
QList<ValeDevolucion> BuscaValesDevolucion(App &app, const QString &numero);

// Marks the voucher redeemed, only while it is still unredeemed, so that two
// tills cannot both redeem it: false when another till got there first.
bool MarcaValeRedimido(App &app, const QString &documento);
// Puts a redeemed voucher back to unredeemed (the payment was left).
void DesmarcaValeRedimido(App &app, const QString &documento);

// "AA12" for the document code AA0000000000012.
QString NumeroCortoVale(const QString &documento);

// The voucher lines that take the voucher's amount off the sale: one
// line when the voucher has one "D" line, else one per VAT rate of its
// document, the amount shared out in cents so that the parts add up to it.
// Kind "D" when a new voucher is issued for the rest, else "K".
QList<LineaTicket> LineasValeDevolucion(const ValeDevolucion &vale, bool nuevoVale, const QString &operador);

} // namespace tpv
