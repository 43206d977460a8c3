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
// What a payout through a payment peer came to: paid, refused (nothing
// left), or sent with no complete answer (kept pending by the peer's own
// commands).
enum class DesenlacePago { Hecho, Rechazado, Desconocido };

struct AccionesCompras {
    // Pays the amount (cents) out of the automatic cash machine.
    std::function<DesenlacePago(App &, qint64 centimos)> DispensaImporte;
    // Closes the cash machine's own pending operation of that key once the
    // payout it belongs to is settled ("APROBADA" paid, "NO COBRADA" not).
    std::function<void(App &, const QString &clave, const QString &resolucion)> ResuelveOperacionCajon;
    // The cash machine reported, late, that the payout of that key was done.
    std::function<bool(App &, const QString &clave)> CajonConfirmoPago;
    // Prints the supplier payment voucher on this till's receipt printer;
    // throws when it cannot.
    std::function<void(App &, const QString &operador, const QString &proveedor, const QString &observaciones,
                       qint64 centimos)>
        ImprimeComprobantePago;
    // Hands the voucher's text lines to the e-mail outbox under the subject.
    std::function<void(App &, const QString &asunto, const QStringList &lineas)> EnviaEmail;
};

} // namespace tpv
