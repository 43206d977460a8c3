#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>

namespace tpv {

class App;

// What the purchasing screens need of the devices and services above them:
// the cash machine's payout, the receipt printer and the e-mail outbox.
// The sales screen installs them when it loads; left empty (tests, no
// sales screen) the payout counts as made without a machine and nothing is
// printed or sent. Reached through app.state<AccionesCompras>().
struct AccionesCompras {
    // Pays the amount (cents) out of the automatic cash machine; false when
    // the machine refused.
    std::function<bool(App &, qint64 centimos)> DispensaImporte;
    // Prints the supplier payment voucher on this till's receipt printer;
    // throws when it cannot.
    std::function<void(App &, const QString &operador, const QString &proveedor, const QString &observaciones,
                       qint64 centimos)>
        ImprimeComprobantePago;
    // Hands the voucher's text lines to the e-mail outbox under the subject.
    std::function<void(App &, const QString &asunto, const QStringList &lineas)> EnviaEmail;
};

} // namespace tpv
