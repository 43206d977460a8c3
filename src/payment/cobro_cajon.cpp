/*
 * Joins the payment code to the automatic cash machine: charges, cash query, payouts and refunds.
 * Payouts go through the functions held in EnlaceCajonCobro, which may be unset, and a result of
 * -1 means failure. ClaveComandoCajon in EstadoCajon holds the key of the last payout, and looking
 * that key up among the pending operations separates a refused payout from one left unanswered.
 */
#include "payment/cobro_cajon.h"

#include "core/app.h"
#include "core/avisos.h"
#include "core/errores.h"
#include "core/formato.h"
#include "core/registro_diario.h"
#include "core/totales_documento.h"
#include "payment/comandos_cajon.h"
#include "payment/operaciones_pendientes.h"
#include "payment/pago_cajon.h"
#include "state/estado_cajon.h"
#include "platform/vb_format.h"

#include <cmath>

namespace tpv {

namespace {

const QChar CR(13);

QString centimos(Centimos importe) { return QString::number(importe); }

} // namespace

// `entregado` and `cambio` are written only on success, from the cents the charge leaves in
// EstadoCajon.
bool CobraVentaCajonEnlace(App &app, const QString &importe, const QString &operacion, QString &entregado,
                           QString &cambio)
{
    if (!CobraVentaCajon(app, importe, operacion))
        return false;
    const auto &c = app.state<EstadoCajon>();
    entregado = TextoNumero(DeCentimos(c.ImporteEntregadoCajon));
    cambio = TextoNumero(DeCentimos(c.ImporteCambioCajon));
    return true;
}

double ConsultaCirculanteCajonEnlace(App &app) { return ConsultaCirculanteCajon(app); }

int DispensaImporteCajonEnlace(App &app, const QString &centimos)
{
    auto &c = app.state<EstadoCajon>();
    // Stored before the payout is sent, so the key can still be looked up when the call comes back
    // with -1.
    c.ClaveComandoCajon = ClaveOperacionCajon(app);
    return DispensaImporteCajon(app, c.ClaveComandoCajon, centimos);
}

DesenlacePago DispensaPagoCajon(App &app, qint64 centimos)
{
    auto &c = app.state<EstadoCajon>();
    // Cleared first, or a key left by an earlier payout would be looked up as if it belonged to
    // this one.
    c.ClaveComandoCajon.clear();
    const auto &enlace = app.state<EnlaceCajonCobro>();
    if (!enlace.DispensaImporteCajon)
        return DesenlacePago::Rechazado;
    if (enlace.DispensaImporteCajon(app, QString::number(centimos)) != -1)
        return DesenlacePago::Hecho;
    // A command the machine took and never answered was kept pending by it.
    if (c.ClaveComandoCajon.isEmpty())
        return DesenlacePago::Rechazado;
    const auto pendiente = AtrapaPaso([&] {
        return OperacionPendienteReferencia(app, QString::fromLatin1(kPendienteCajon), c.ClaveComandoCajon).has_value();
    });
    // Not knowing whether it is pending, the payout is not taken as refused.
    return !pendiente || pendiente.valor() ? DesenlacePago::Desconocido : DesenlacePago::Rechazado;
}

// Asks about the last payout without sending anything; a failed look-up counts as unanswered, as
// in DispensaPagoCajon.
bool CajonSinRespuesta(App &app)
{
    const QString &clave = app.state<EstadoCajon>().ClaveComandoCajon;
    if (clave.isEmpty())
        return false;
    const auto pendiente = AtrapaPaso(
        [&] { return OperacionPendienteReferencia(app, QString::fromLatin1(kPendienteCajon), clave).has_value(); });
    return !pendiente || pendiente.valor();
}

void ResuelveOperacionCajon(App &app, const QString &clave, const QString &resolucion)
{
    if (clave.isEmpty())
        return;
    // The key only finds the record; resolving needs its Id. With no pending record nothing
    // happens, and a failed look-up is not caught here.
    if (const auto op = OperacionPendienteReferencia(app, QString::fromLatin1(kPendienteCajon), clave))
        ResuelveOperacionPendiente(app, op->Id, resolucion);
}

// A record under the key is not enough: it must be a "P" operation with an answered amount stored.
bool CajonConfirmoPago(App &app, const QString &clave)
{
    if (clave.isEmpty())
        return false;
    const auto op = OperacionPendienteReferencia(app, QString::fromLatin1(kPendienteCajon), clave);
    return op && op->Operacion == u"P" && op->CentimosRespuesta.has_value();
}

bool DevuelveCambioCajon(App &app, Centimos importe)
{
    auto &enlace = app.state<EnlaceCajonCobro>();
    const double circulante = enlace.ConsultaCirculanteCajon ? enlace.ConsultaCirculanteCajon(app) : 0;
    // Compared in whole cents: 12.50 in the machine covers an `importe` of 1250, 12.49 does not.
    // Without a query function the cash counts as 0 and a refund above 0 is refused.
    if (importe > ACentimos(circulante)) {
        Aviso(app, QStringLiteral("No hay dinero para devolver en el cajon") + CR
                       + QStringLiteral("no se puede hacer la devolución"));
        EscribeLog(app, QStringLiteral("No hay dinero para devolver en el cajon"));
        return false;
    }
    const int r = enlace.DispensaImporteCajon ? enlace.DispensaImporteCajon(app, centimos(importe)) : -1;
    if (r == -1) {
        Aviso(app, QStringLiteral("Problema al devolver dinero del cajon") + CR
                       + QStringLiteral("no se puede hacer la devolución"));
        EscribeLog(app, QStringLiteral("Problema al devolver dinero del cajon. No se puede devolver"));
        return false;
    }
    return true;
}

// Unlike DevuelveCambioCajon it does not check the machine's cash first and relies on the payout's
// result. `importeDocumento` appears only in the notice; `importe` is what is paid out.
bool DevuelvePagoCajon(App &app, Centimos importeDocumento, Centimos importe)
{
    auto &enlace = app.state<EnlaceCajonCobro>();
    EscribeLog(app, QStringLiteral("Anulando el pago nº 1."));
    // The document's amount as a plain number, what goes back as an amount.
    AvisoTemporal(app, QStringLiteral("Anulando el pago nº 1. Contado ") + TextoNumero(DeCentimos(importeDocumento))
                           + QStringLiteral(" devolviendo ") + FormateaCentimos(importe));
    const int r = enlace.DispensaImporteCajon ? enlace.DispensaImporteCajon(app, centimos(importe)) : -1;
    if (r == -1) {
        Aviso(app, QStringLiteral("Problema en consulta INGRESO del cajon"));
        EscribeLog(app, QStringLiteral("No se pudo devolver el pago: ") + FormateaCentimos(importe));
        return false;
    }
    EscribeLog(app, QStringLiteral("Devolucion ticket cancelado ") + FormateaCentimos(importe));
    return true;
}

} // namespace tpv
