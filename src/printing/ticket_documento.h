#pragma once

#include <QByteArray>
#include <QString>

namespace tpv {

class App;

// The receipt of a stored sales document, read back from VentasSinZeta and
// LineasVentasSinZeta, so that what the customer gets is what was stored:
// the document's name and number, date, time and table, one line per sold
// line (quantity, description, amount), the total, the VAT when the prices
// exclude it, the amount handed over and the change, then the paper cut.
// ESC/POS in the euro code page; `ancho` characters per line (40 when not a
// number between 24 and 80).

struct ReciboDocumento {
    QString Documento;     // the stored document's code
    QString Entregado;     // amount handed over, as shown ("" leaves the line out)
    QString Cambio;        // change, as shown
    QString Mesa;          // description of the table
    bool SinValorar = false;  // a copy without prices
};

// The bytes; throws db::DbError, and a DbError when the document is not stored.
QByteArray BytesReciboDocumento(App &app, const ReciboDocumento &recibo, int ancho);

// Prints it on a port printer ("COM1", "LPT1" or a device path). False
// when the output did not get through; `error` then says why.
bool ImprimeReciboPuerto(App &app, const QString &puerto, const ReciboDocumento &recibo, int ancho,
                         QString &error);

} // namespace tpv
