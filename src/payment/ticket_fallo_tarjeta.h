#pragma once

#include <QString>
#include <QStringList>

namespace tpv {

class App;

// The short ticket of a card operation that did not go through, on the
// till's receipt printer (PuertoTicket): "Contacless" when the card was read
// contactless (answer entry 20), "VENTA" for a sale (answer entry 1 "V") or
// "Devolucion" otherwise, and an error line. A ticket printer ("TICKET" or
// "OPOS" in its name) gets raw lines and a cut; any other printer a drawn
// page. The reference, amount and message are not printed.
void ImprimeFalloTarjeta(App &app, const QString &referenciaImporte, const QString &mensaje,
                         const QStringList &respuesta);

} // namespace tpv
