/*
 * Composes the lines of a cash movement receipt in two forms, raw lines with printer modes and
 * plain lines for the outbox, and hands the mail over. Nothing here writes to a printer or cuts
 * paper: the raw lines go back to the caller. The mail path works through the shared list
 * LineasInforme, which the caller's callback fills.
 */
#include "printing/comprobante_caja.h"

#include "core/app.h"
#include "core/formato.h"
#include "core/sistema.h"
#include "printing/esc_pos.h"
#include "printing/texto_impresora.h"
#include "core/registro_diario.h"
#include "services/buzon_email.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_impresion.h"
#include "state/parametros_cierre.h"

namespace tpv {

const QString kTituloComprobanteCaja = QStringLiteral("Comprobante de movimientos de la caja");

// With LineasFinTicket at 3 this gives six lines: the rule, two empty ones and three more.
QStringList LineasFinComprobante(App &app, const QString &raya)
{
    QStringList l{raya, QString(), QString()};
    for (int i = 0; i < app.state<AjustesImpresion>().LineasFinTicket; ++i)
        l.append(QString());
    return l;
}

QStringList LineasRawComprobanteCaja(App &app, const TextosComprobanteCaja &t, const QString &cajaImpresa)
{
    const auto modo = [](int n) { return escpos::printModeText(n); };
    const QString raya = RepiteCadena(QStringLiteral("_"), 32);
    // Each mode switched on within a line returns to 0 at its end, or it would carry on into the
    // lines below. A missing movement still takes an empty line, so 13 lines come before the
    // close.
    QStringList l{raya,
                  QString(),
                  QString(),
                  modo(8) + kTituloComprobanteCaja + modo(0),
                  modo(32) + cajaImpresa + modo(0),
                  QString(),
                  ConvierteAcentos(t.fecha),
                  t.hora,
                  ConvierteAcentos(t.movimiento.value_or(QString())),
                  modo(32) + t.importe + modo(0),
                  ConvierteAcentos(QStringLiteral("en concepto de ") + t.concepto),
                  ConvierteAcentos(t.operador),
                  ConvierteAcentos(QStringLiteral("Observaciones : ") + t.observaciones)};
    return l + LineasFinComprobante(app, raya);
}

QStringList LineasCorreoComprobanteCaja(App &app, const TextosComprobanteCaja &t)
{
    const QString raya(62, u'-');
    QStringList l{raya, QStringLiteral("Movimiento caja desde ") + DameNombreEquipo(app), QString(),
                  kTituloComprobanteCaja, t.caja, QString(), t.fecha, t.hora};
    if (t.movimiento)
        l.append(*t.movimiento);
    l += {t.importe, t.operador, QString(), t.concepto, QStringLiteral("Observaciones : ") + t.observaciones, raya,
          QString(), QString()};
    return l;
}

bool EnviaComprobanteCajaEmail(App &app, const std::function<void()> &agrega)
{
    if (!BuzonEmailActivo(app) || !app.state<ParametrosCierre>().EmailMov)
        return false;
    auto &lineas = app.state<EstadoRegistro>().LineasInforme;
    // The list is replaced, not extended, so lines left from an earlier report are not sent again.
    // `agrega` has to append to this same shared list, because it is what gets sent.
    lineas = QStringList{QString()};
    agrega();
    QString asunto = QStringLiteral("Movimiento de caja");
    return EnviaListadoEmail(app, true, asunto, app.state<AjustesCaja>().CarpetaEmail, QString(), lineas);
}

} // namespace tpv
