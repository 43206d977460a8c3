#pragma once

#include "core/totales_documento.h"
#include "payment/comandos_cajon.h"
#include "state/acciones_compras.h"

#include <QString>
#include <functional>

namespace tpv {

class App;

// The cash machine's own steps behind the link below: the waiting-screen
// collection (delivered and change as the machine reported them), the cash
// available for paying out and the payout under a fresh command key.
bool CobraVentaCajonEnlace(App &app, const QString &importe, const QString &operacion, QString &entregado,
                           QString &cambio);
double ConsultaCirculanteCajonEnlace(App &app);
int DispensaImporteCajonEnlace(App &app, const QString &centimos);
// A payout of `centimos` through the link above, telling a refusal from an
// outcome the till did not hear (which the machine's commands keep pending
// under the key left in EstadoCajon::ClaveComandoCajon).
DesenlacePago DispensaPagoCajon(App &app, qint64 centimos);
// Closes the machine's pending operation of that key, if still pending.
void ResuelveOperacionCajon(App &app, const QString &clave, const QString &resolucion);
// The machine's pending payout of that key was reported done by a late answer.
bool CajonConfirmoPago(App &app, const QString &clave);

// Where the automatic cash machine takes part in a payment: the machine's
// own steps unless a caller (a test) puts others in; while one is empty the
// till treats the machine as unable to do that step and tells the operator so.
// Reached through app.state<EnlaceCajonCobro>().
struct EnlaceCajonCobro {
    // Collects the amount ("##,##0.00") under the operation's name; true
    // when collected, leaving the amount handed over and the change in
    // entregado and cambio; false when the collection was cancelled.
    std::function<bool(App &, const QString &importe, const QString &operacion, QString &entregado, QString &cambio)>
        CobraVentaCajon = CobraVentaCajonEnlace;
    // The cash the machine can pay out, in currency units.
    std::function<double(App &)> ConsultaCirculanteCajon = ConsultaCirculanteCajonEnlace;
    // Pays the amount (in cents, as text) out of the machine: 1 done, -1 failed.
    std::function<int(App &, const QString &centimos)> DispensaImporteCajon = DispensaImporteCajonEnlace;
    // Pays back the cash an annulled document had collected (an amount in
    // euros, as text) under the document's key: true when paid.
    std::function<bool(App &, const QString &importe, const QString &clave)> DevuelveImporteCajon =
        tpv::DevuelveImporteCajon;
};

// Gives the difference of a non-cash payment back through the machine:
// refused with "No hay dinero para devolver en el cajon" when the machine
// holds less, and with "Problema al devolver dinero del cajon" when the
// payout fails (both shown and logged). True when the money was paid out.
bool DevuelveCambioCajon(App &app, Centimos importe);

// After a payout the machine did not confirm: whether it took the command
// and never answered (it keeps it pending under ClaveComandoCajon), or that
// cannot be read. Then it may have paid: asking it again could pay twice.
bool CajonSinRespuesta(App &app);

// Pays back through the machine the cash it had collected for a document
// (of that amount) that could not be stored; a failure is shown ("Problema
// en consulta INGRESO del cajon") and logged. True when paid back.
bool DevuelvePagoCajon(App &app, Centimos importeDocumento, Centimos importe);

} // namespace tpv
