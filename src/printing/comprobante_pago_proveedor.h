#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace tpv {

class App;

// The supplier payment voucher of a supplier invoice paid from the till,
// printed on this till's receipt printer PuertoTicket: raw text to a port
// ("LPT"/"COM") or the spooler, or a page drawn on the printer of that
// name (the current printer when none is installed by it). Throws when it
// does not get through.
void ImprimeComprobantePagoProveedor(App &app, const QString &operador, const QString &proveedor, const QString &observaciones,
                            qint64 centimos);

// The raw lines of the voucher, without the cut.
QStringList LineasComprobantePagoProveedor(App &app, const QString &operador, const QString &proveedor,
                                  const QString &observaciones, qint64 centimos);

} // namespace tpv
