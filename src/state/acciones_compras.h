#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace tpv {

class App;

// What the purchasing screens need of the devices and services above them:
// the cash machine's payout, the receipt printer and the e-mail outbox.
// A service (core/servicios.h) the sales layer registers at start-up.
// What a payout through a payment peer came to: paid, refused (nothing
// left), or sent with no complete answer (kept pending by the peer's own
// commands).
enum class DesenlacePago { Hecho, Rechazado, Desconocido };

class AccionesCompras
{
public:
    virtual ~AccionesCompras() = default;
    // Pays the amount (cents) out of the automatic cash machine.
    virtual DesenlacePago DispensaImporte(App &, qint64 centimos) = 0;
    // Closes the cash machine's own pending operation of that key once the
    // payout it belongs to is settled ("APROBADA" paid, "NO COBRADA" not).
    virtual void ResuelveOperacionCajon(App &, const QString &clave, const QString &resolucion) = 0;
    // The cash machine reported, late, that the payout of that key was done.
    virtual bool CajonConfirmoPago(App &, const QString &clave) = 0;
    // Prints the supplier payment voucher on this till's receipt printer;
    // throws when it cannot.
    virtual void ImprimeComprobantePago(App &, const QString &operador, const QString &proveedor,
                                        const QString &observaciones, qint64 centimos) = 0;
    // Hands the voucher's text lines to the e-mail outbox under the subject.
    virtual void EnviaEmail(App &, const QString &asunto, const QStringList &lineas) = 0;
};

} // namespace tpv
