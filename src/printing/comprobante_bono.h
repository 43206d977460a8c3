#pragma once

#include <QString>
#include <QStringList>

namespace tpv {

class App;
struct Bono;

// Which printed form a voucher receipt takes: the port and the drawn page
// right-align the title and print no blank after "Fecha Caducidad :".
enum class FormaReciboBono { Spool, Puerto, Pagina };

// The rows of the voucher receipt ("Comprobante de Historial de Bonos"),
// each AnchoTicket − MargenTicket characters wide: the title, the date and
// time now, the card code, the holder (when there is one), the article or
// family, the units granted (or, for a top-up, the units loaded), used
// and left, and the expiry date when the voucher expires. The page form
// carries no printer codes. A width or margin that is not a whole number
// throws.
QStringList LineasReciboBono(App &app, const Bono &bono, const QString &familia, bool recarga, const QString &importe,
                             FormaReciboBono forma);

// Prints the receipt of the voucher stored under the card code on the
// receipt printer PuertoTicket by the route its name selects (a print-job
// printer prints nothing). A failure goes to the day log as "Error al
// imprimir el bono"; a printer that cannot be opened is also told.
void ImprimeBono(App &app, const QString &codigoTarjeta, bool recarga, const QString &importe);

// Registers ImprimeBono as the voucher screens' receipt (ImpresionBonos).
void InstalaImpresionBonos(App &app);

} // namespace tpv
