#pragma once

#include <QString>
#include <QStringList>

namespace tpv {

class App;
class TextoEnTrozos;
struct ClienteImpreso;
struct DocumentoImpreso;

// Blocks shared by the narrow receipt layouts of a stored document printed
// again (the port one and the raw spooler one), 40 columns in the small
// font. Each appends its lines to `r`.

// The header lines of the till (definitions 0 to 5) and those of the
// table's place `lugar`.
void CabeceraCopiaEstrecha(App &app, TextoEnTrozos &r, const QString &lugar);

// The first lines of the customer block: the name in bold, the tax id (the
// phone on a delivery order), the address and the town with its postcode.
void DatosClienteCopiaEstrecha(App &app, TextoEnTrozos &r, const DocumentoImpreso &doc, const ClienteImpreso &cliente);

// The table (with the covers where they print) and the waiter who served.
void MesaCamareroCopiaEstrecha(App &app, TextoEnTrozos &r, const QString &mesa);

// The two payments of a split payment, or the payment method `formaPago`
// where it prints.
void PagosCopiaEstrecha(App &app, TextoEnTrozos &r, const QString &formaPago);

// Base and quota of each rate of ListaTiposIva with a base, right aligned.
void DesgloseIvaCopiaEstrecha(App &app, TextoEnTrozos &r);

// The footer lines of the till (definitions 6 to 10).
void PieTicketCopiaEstrecha(App &app, TextoEnTrozos &r);

// The footer lines of the table's place `lugar` and, for a customer, the
// customer lines.
void PieLugarClienteCopiaEstrecha(App &app, TextoEnTrozos &r, const QString &lugar);

// A guest Wi-Fi code taken from the store, where the installation has one.
void ClaveWifiCopiaEstrecha(App &app, TextoEnTrozos &r);

// Writes the pieces of a layout into the open raw job: the logo of the
// document's kind first when `logo`, a pause of PausaImpresion between the
// pieces, the cut at the end.
void EscribeTrozosSpool(App &app, const QStringList &trozos, bool logo);

} // namespace tpv
