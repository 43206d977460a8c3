/*
 * Runs a blind closing in a fixed order: close the till, print the summary, hand the report to the
 * outbox. Both later steps take the closing's Resultado, so a failed closing ends the run.
 */
#include "closing/cierre_ciego_columnas.h"

#include "closing/cierre_z_ciega.h"
#include "core/app.h"
#include "core/errores.h"
#include "core/registro_diario.h"
#include "printing/lineas_impresora.h"
#include "state/ajustes_impresion.h"
#include "state/estado_cajon.h"
#include "state/parametros_cierre.h"

namespace tpv {

bool ImprimeResumenCiegoColumnas(App &app, const DatosCierreCiego &datos, const ResultadoCierreCiego &resultado,
                                 QString &error, bool anchoCompleto)
{
    // The day log keeps the cash count that this summary shows.
    if (!app.state<EstadoCajon>().ConCajonAuto)
        EscribeLog(app, LineaRegistroCuadreCiego(app, datos, resultado));
    // Printed after the log entry, so a failed job still leaves the count logged.
    return ImprimeLineasSpool(app, LineasZetaCiegaSpool(app, datos, resultado, anchoCompleto), error,
                              app.state<AjustesImpresion>().ImprimeLogo);
}

CierreCiegoColumnas ImprimeCierreCiegoColumnas(App &app, const DatosCierreCiego &datos)
{
    CierreCiegoColumnas c;
    c.Cierre = CierraUnaCajaCiega(app, datos);
    if (!c.Cierre.Hecho) {
        c.Error = c.Cierre.Error;
        return c;
    }
    // The automatic blind closing runs unattended: no summary on paper.
    if (!app.state<ParametrosCierre>().ZetaCiegaAutomatica) {
        // The closing is already done here, so an exception from printing becomes c.Error and the
        // outbox step still runs.
        try {
            c.Impreso = ImprimeResumenCiegoColumnas(app, datos, c.Cierre.Resultado, c.Error, true);
        } catch (const std::exception &e) {
            c.Error = TextoError(e);
        }
        if (!c.Impreso) {
            if (c.Error.isEmpty())
                c.Error = QStringLiteral("No se ha podido imprimir el cierre de caja");
            EscribeLog(app, QStringLiteral("ImprimeCierreCiegoColumnas ") + c.Error);
        }
    }
    c.AlBuzon = EnviaCierreCiegoAlBuzon(app, datos, c.Cierre.Resultado);
    // After an automatic closing Impreso is false with Error empty; a failed printout has Error
    // filled.
    return c;
}

} // namespace tpv
