#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace tpv {

class App;

// The title of the receipt of a cash movement.
extern const QString kTituloComprobanteCaja;

// The texts of a cash movement receipt as its text routes print them.
struct TextosComprobanteCaja {
    QString caja;                       // the till's description
    QString fecha;                      // the long date
    QString hora;                       // " a las hh:mm"
    std::optional<QString> movimiento;  // the kind-of-movement line; the mail leaves it out when absent
    QString importe;                    // with two decimals
    QString concepto;                   // printed after "en concepto de " on the receipt
    QString operador;                   // "Operador actual ..."
    QString observaciones;
};

// The close of a raw slip: the rule `raya`, two empty lines, then the
// LineasFinTicket empty lines.
QStringList LineasFinComprobante(App &app, const QString &raya);

// The raw lines (port and spooler) of the receipt, without the cut:
// `cajaImpresa` is the till line as that printer is to get it, the other
// texts go through ConvierteAcentos. LineasFinTicket empty lines close it.
QStringList LineasRawComprobanteCaja(App &app, const TextosComprobanteCaja &t, const QString &cajaImpresa);

// The receipt's text lines for the e-mail outbox, from this till's name on.
QStringList LineasCorreoComprobanteCaja(App &app, const TextosComprobanteCaja &t);

// When cash movements go to the e-mail outbox (or the Telegram copy) and
// EmailMov is on: LineasInforme starts afresh, `agrega` appends the
// receipts and they are sent as "Movimiento de caja" to CarpetaEmail.
// True when something was handed over. Errors reach the caller.
bool EnviaComprobanteCajaEmail(App &app, const std::function<void()> &agrega);

} // namespace tpv
