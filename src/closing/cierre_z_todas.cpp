/*
 * Closes tills, by the normal Z or blind, one at a time, and turns a step that throws into an
 * outcome the caller can read. Both loops first work out a till's figures, then either just end
 * its session or call the single-till function, whose outcome goes to the caller's callback before
 * the next till starts. The normal loop goes on after a till that failed to close, whereas the
 * blind one asks its callback whether to go on. The normal loop also carries the summary of all
 * tills from one till to the next until a report has taken it.
 */
#include "closing/cierre_z_todas.h"

#include "core/app.h"
#include "core/avisos.h"
#include "core/errores.h"
#include "core/estado_sesion.h"
#include "core/registro_diario.h"
#include "startup/conexion_principal.h"
#include "state/parametros_cierre.h"

namespace tpv {

CierreCajaZHecho CierraCajaZ(App &app, const DatosCierreZ &datos, const QStringList &antes, const QString &cajaRegistro)
{
    CierreCajaZHecho hecho;
    hecho.Datos = datos;
    EscribeLog(app,
               QStringLiteral("Transaccion iniciada zeta ") + (cajaRegistro.isEmpty() ? datos.CajaZeta : cajaRegistro));
    auto r = IntentaPaso(app, QStringLiteral("Cierre de caja "), [&] {
        try {
            // The stage is written straight into hecho through this pointer, so it is still there
            // for the caller when the closing throws halfway.
            return RealizaCierreCaja(app, datos, &hecho.Etapa);
        } catch (const std::exception &e) {
            // The number has to be taken here, from the exception itself. The rethrow then lets
            // IntentaPaso turn the same failure into r.error().
            hecho.NumeroError = NumeroError(e);
            throw;
        }
    });
    if (!r) {
        hecho.Error = r.error();
        return hecho;
    }
    hecho.Hecho = true;
    hecho.Resultado = r.valor();
    // The report must be joined before the next line copies it, so that Informe and
    // Figuras.Informe hold the same lines; Antes keeps the leading part on its own.
    hecho.Resultado.Informe = antes + hecho.Resultado.Informe;
    hecho.Resultado.Figuras.Informe = hecho.Resultado.Informe;
    hecho.Resultado.Figuras.Antes = antes;
    return hecho;
}

void CierraTodasCajasZ(App &app, const PeticionCierreTodasZ &peticion,
                       const std::function<void(const CierreCajaZHecho &)> &trasCierre)
{
    QStringList resumen;
    // A failure cuts the summary where it happened: the lines made before it
    // still go in front of the first report.
    auto r = IntentaPaso(app, QStringLiteral("Error imprimir total caja "),
                         [&] { GeneraResumenTodasCajas(app, peticion.Test, resumen); });
    if (!r)
        Aviso(app, QStringLiteral("Error al IMPRIMIR TOTAL CAJAS\r") + r.error());
    const bool comisiones = app.state<ParametrosCierre>().ComisionesACaja;
    for (const CajaListada &caja : peticion.Cajas) {
        auto cuadre = IntentaPaso(app, QStringLiteral("FrmZeta "),
                                  [&] { return CalculaCuadreCaja(app, caja.ncaja, comisiones); });
        // The failed case is tested first because valor() needs a result. A total of exactly 0
        // takes this branch too.
        if (!cuadre || cuadre.valor().TotalVentasCaja <= 0) {
            // Nothing to close: only the till's session ends, and the day
            // log tells that its run began and ended.
            if (cuadre)
                EscribeLog(app, QStringLiteral("Transaccion iniciada zeta ") + caja.ncaja);
            if (!peticion.Test)
                IntentaPaso(app, QStringLiteral("CierreSesion "), [&] { CierraSesionCierreZ(app, caja.ncaja); });
            if (cuadre)
                EscribeLog(app, QStringLiteral("Transaccion finalizada con exito "));
            continue;
        }
        DatosCierreZ datos;
        datos.CajaZeta = caja.ncaja;
        datos.NombreCajaZeta = caja.DescripcionCaja;
        datos.FechaInicioSesion = peticion.Inicio;
        datos.FechaPantalla = peticion.FechaPantalla;
        // In a test closing CajaSesion keeps its default and the session row is not read, so the
        // start stays the one the screen gave.
        if (!peticion.Test) {
            datos.CajaSesion = caja.ncaja;
            auto leida =
                IntentaPaso(app, QStringLiteral("EstadoSesion "), [&] { return LeeEstadoSesion(app, caja.ncaja); });
            if (leida && leida.valor().Existe && leida.valor().FechaInicio.isValid())
                datos.FechaInicioSesion = leida.valor().FechaInicio;
        }
        // The cash counted and the cash taken out are both the theoretical figure: a till that
        // should hold 150.00 is closed with 150.00 in each. What the operator really counted
        // covers all tills together and travels in ContadoTodasCajas and DescuadreTodasCajas
        // below.
        datos.DineroRetirar = cuadre.valor().Teorico();
        datos.DineroContado = cuadre.valor().Teorico();
        datos.Test = peticion.Test;
        datos.ModoContarDinero = peticion.ModoContarDinero;
        if (peticion.ModoContarDinero && !peticion.Conteo[0].Texto.isEmpty())
            datos.DesgloseContado = peticion.Conteo;
        datos.ContadoTodasCajas = peticion.Contado;
        datos.DescuadreTodasCajas = peticion.Descuadre;
        datos.TodasCajas = true;
        datos.EtapaCierre = peticion.EtapaCierre;
        const CierreCajaZHecho hecho = CierraCajaZ(app, datos, resumen);
        // The summary is dropped only once a closing has succeeded with it. If the first of three
        // tills fails and the second closes, the second's report carries the summary and the
        // third's does not.
        if (hecho.Hecho)
            resumen.clear();
        trasCierre(hecho);
    }
}

QDateTime InicioSesionCierre(App &app, const QString &caja)
{
    auto s = IntentaPaso(app, QStringLiteral("EstadoSesion "), [&] { return LeeEstadoSesion(app, caja); });
    // A failed read counts as a row without a start, so a database error here does not stop the
    // closing; the app's clock supplies the date instead.
    return s && s.valor().FechaInicio.isValid() ? s.valor().FechaInicio
                                                : QDateTime(app.clock().today(), app.clock().time());
}

CierreCajaCiegaHecho CierraUnaCajaCiega(App &app, const DatosCierreCiego &datos)
{
    CierreCajaCiegaHecho hecho;
    hecho.Datos = datos;
    // The day log tells the three runs apart: every till (its line written
    // by the loop), one till whose session this closing ends, one till
    // whose session was closed already.
    const bool sesionAbierta = !datos.TodasCajas && !datos.CajaSesionCerrada.isEmpty();
    if (!datos.TodasCajas)
        EscribeLog(app, sesionAbierta ? QStringLiteral("Transaccion iniciada zCiega ") + datos.CajaSesionCerrada
                                      : QStringLiteral("Transaccion iniciada zCiega command1 "));
    auto r = IntentaPaso(app, QStringLiteral("Cierre de caja ciega "), [&] {
        try {
            return RealizaCierreCiego(app, datos, &hecho.AntesDeTransaccion);
        } catch (const std::exception &e) {
            hecho.NumeroError = NumeroError(e);
            throw;
        }
    });
    if (!r) {
        hecho.Error = r.error();
        return hecho;
    }
    // A failed closing has returned above and gets no end line. In a run over every till
    // sesionAbierta is false, so the spelling "Fin" is written, the same text the loop below uses
    // for a till without sales.
    EscribeLog(app, sesionAbierta ? QStringLiteral("Transaccion fin zCiega command1")
                                  : QStringLiteral("Transaccion Fin zCiega command1"));
    hecho.Hecho = true;
    hecho.Resultado = r.valor();
    return hecho;
}

CierreTodasCiegaHecho CierraTodasCajasCiega(App &app, const DatosCierreCiego &base, const QStringList &cajas,
                                            const std::function<bool(const CierreCajaCiegaHecho &)> &trasCierre,
                                            const std::function<void(const QString &, int)> &sinVentas)
{
    // One copy serves the whole run: the till, its session, the session start and the cash total
    // are replaced for each till closed, and the other fields stay as the screen gave them.
    DatosCierreCiego datos = base;
    datos.TodasCajas = true;
    for (const QString &caja : cajas) {
        EscribeLog(app, QStringLiteral("Transaccion iniciada z Ciega") + caja);
        datos.Caja = caja;
        datos.CajaSesionCerrada = caja;
        datos.FechaInicioSesion = InicioSesionCierre(app, caja);
        auto totales =
            IntentaPaso(app, QStringLiteral("HayVentasCaja "), [&] { return CalculaTotalesCajaCiega(app, caja); });
        // Figures that could not be read do not count as no sales: they skip this branch and end
        // the run further down.
        if (totales && totales.valor().TotalVentas <= 0) {
            IntentaPaso(app, QStringLiteral("CierreSesion "),
                        [&] { CierreSesion(app, false, app.clock().today(), caja); });
            if (sinVentas) {
                // The callback gets 0 when the number could not be worked out.
                const auto numero = IntentaPaso(app, QStringLiteral("SiguienteNumeroZeta "),
                                                [&] { return SiguienteNumeroZeta(app, caja); });
                sinVentas(caja, numero ? numero.valor() : 0);
            }
            // Its run ends as a closed till's does in the day log.
            EscribeLog(app, QStringLiteral("Transaccion Fin zCiega command1"));
            continue;
        }
        if (!totales)
            return {false, false, totales.error()};
        datos.TotalEfectivo = totales.valor().TotalEfectivo;
        // A false answer ends the run with Hecho false, even if this till closed well.
        // TotalesLeidos stays true, which tells this end from unread figures. Tills already closed
        // stay closed, as each had its own transaction.
        if (!trasCierre(CierraUnaCajaCiega(app, datos)))
            return {false, true, {}};
    }
    return {};
}

} // namespace tpv
