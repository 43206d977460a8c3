#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace tpv {

class App;

// Delivery notes the till writes by itself, without dialogs of their own:
// each is one transaction (number, header, lines, and for the credit note
// its audit row); a failure writes nothing and is told to the operator.

// The shop credit note of the sale `documento` just settled, when it
// holds shop credit lines ("U"): a delivery note of the sale's series with
// every line of the sale taken back, its "U" lines as vouchers ("D"),
// naming the sale it credits; the sale itself is not touched. It prints
// at once. While it runs, SerieTerminal is the sale's series (its number
// and printed copy follow that series); it is the till's own again on
// every way out. The credit note's code, nothing when it was not written.
std::optional<QString> CmdAbonotiendaEnAuto(App &app, const QString &documento);

// After a sale is stored and printed: each of its documents holding a shop
// credit line gets its credit note (CmdAbonotiendaEnAuto), then a copy of
// the credit note without prices.
void AbonaVentaTienda(App &app, const QStringList &documentos);

// The voucher of a draw prize: a one-line delivery note of this till's
// series for `ImporteTotal` (an amount as the till shows it, "1.234,56"),
// the article's description, VAT rate, code and family; paid "CON", naming
// no document. The caller prints it. Its code, nothing when it was not
// written (a prize of no amount is refused).
std::optional<QString> CmdAbonotiendaEnAuto_ParaSorteo(App &app, const QString &ImporteTotal, const QString &DescripcionArt,
                                                       const QString &IvaARt, const QString &CodigoArt,
                                                       const QString &CodigoFam);

} // namespace tpv
