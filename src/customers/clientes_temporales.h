#pragma once

#include <QDate>
#include <QString>

namespace tpv {

class App;

// The customers that online orders create for one sale: fax "TEMPORAL",
// email the delivery company that brought the order ("SINEMAIL" or empty:
// none).

// Moves the documents (Ventas and VentasSinZeta) of the temporary customer
// `codigoTemporal` to the permanent customer of the delivery company
// `empresa`: the customer of that name (compared without regard to case),
// or a new one, observations "Empresa Reparto", with the next free internal
// code and registration day `hoy`. Runs inside the caller's transaction;
// returns the code the documents now belong to. Throws db::DbError (nothing
// is moved then).
QString TraspasaClienteEmpresaReparto(App &app, const QString &empresa, const QString &codigoTemporal,
                                      const QDate &hoy = QDate::currentDate());

// Removes the temporary customers once no open document (VentasSinZeta)
// has a customer: each one's documents go first to its delivery company's
// customer, and each customer is moved and deleted in one transaction. Opens
// the main connection when it is closed and closes it again. A failure
// stops the clean-up, is written to the day log as "Borando clientes
// temporales " and the error, and leaves the customers not yet handled for
// the next run. Returns how many customers were removed.
int BorraClientesTemporales(App &app, const QDate &hoy = QDate::currentDate());

} // namespace tpv
