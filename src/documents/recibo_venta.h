#pragma once

#include <QString>

namespace tpv {

class App;

// The electronic receipt of a sale settled by the cash machine or the card
// terminal, once its document is stored: the document (type letter, series
// and number) is loaded from the open period, its mark cleared, and, when
// it is a ticket or an invoice whose customer has an electronic-receipt
// code (without customer: the identifier typed for the sale,
// EstadoRecever), its receipt is written for the connector with that code, the
// amount handed over and the change of its manual collection. A document
// that is not stored sends nothing. The print state and the sale's
// customer are as before the call, also after an error (which reaches the
// caller). `pagado` and `devolucion` are normalised for the caller: "0"
// becomes empty, any other amount its two-decimal text.
void EnviarReceverSiProcede(App &app, const QString &tipo, const QString &serie, const QString &numero, QString &pagado,
                            QString &devolucion);

} // namespace tpv
