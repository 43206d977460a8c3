/*
 * Asks the cashier a yes/no question after certain sales lines and opens the matching dialog. Each
 * step runs under its own trap, which logs a failure and goes on, so the variables passed between
 * steps start with the value that means "no" or "cancelled".
 */
#include "sales/preguntas_linea.h"

#include "core/app.h"
#include "core/errores.h"
#include "core/mensajes.h"
#include "core/registro_diario.h"
#include "customers/frm_crea_bono.h"
#include "customers/frm_recarga_t_empresa.h"
#include "sales/refresca_pantalla_ventas.h"
#include "sales/grabacion_prepago.h"
#include "startup/conexion_principal.h"
#include "state/parametros_moneda.h"

namespace tpv {

namespace {

// One step under the procedure's trap: logged and the next step runs.
template<class Paso>
void pasoPreguntasLinea(App &app, const char *lugar, Paso &&f)
{
    // This procedure writes the place after the error text.
    if (const auto r = AtrapaPaso(std::forward<Paso>(f)); !r)
        EscribeLog(app, r.registro() + QString::fromLatin1(lugar));
}

} // namespace

void PreguntaCanjePuntos(App &app, Centimos importe, const QString &familia)
{
    constexpr char kLugar[] = "GrabaSiguienteCodigo";
    auto &d = app.state<EstadoDialogos>();
    // If the question itself fails, this stays false and nothing is redeemed.
    bool canjea = false;
    pasoPreguntasLinea(app, kLugar, [&] {
        d.TipoMensaje = 2;
        d.TextoMensaje = QStringLiteral("¿Desea canjear puntos por ") + app.state<ParametrosMoneda>().SimboloMoneda
                         + QStringLiteral(" ?");
        RefrescaPantallaVentas(app);
        canjea = MuestraMensaje(app);
    });
    if (!canjea)
        return;
    // Starts as true, so a dialog that fails to open is treated as cancelled and no prepayment is
    // recorded.
    bool cancelado = true;
    QString tipoCobro;
    double cargado = 0;
    pasoPreguntasLinea(app, kLugar, [&] {
        frmRecargaTEmpresa f(app);
        // An amount of zero or less means a recharge with points; a positive amount does not.
        f.RecargaConPuntos = !(importe > 0);
        f.PVP = DeCentimos(importe);
        app.dialogs().show(f);
        cancelado = !f.Resultado();
        tipoCobro = f.TipoCobro1;
        // Read back from the dialog, because this amount and not `importe` is what gets recorded
        // and printed.
        cargado = f.PVP;  // what the screen credited
    });
    if (!cancelado)
        pasoPreguntasLinea(app, kLugar, [&] { GrabarImprimirPrepago(app, familia, tipoCobro, cargado); });
}

void ParaACrearBono(App &app, const QString &descripcion, const QString &codigo)
{
    constexpr char kLugar[] = "ParaACrearBono";
    auto &d = app.state<EstadoDialogos>();
    // A failed question leaves this false and leads to the reminder below, the same as answering
    // no.
    bool crea = false;
    pasoPreguntasLinea(app, kLugar, [&] {
        d.TipoMensaje = 2;
        d.TextoMensaje = QStringLiteral("¿Desea crear la tarjeta Bono?");
        RefrescaPantallaVentas(app);
        crea = MuestraMensaje(app);
    });
    if (crea) {
        pasoPreguntasLinea(app, kLugar, [&] {
            FrmCreaBono f(app);
            // Name and code are set before the dialog is shown, so it opens with the bono already
            // identified.
            f.NombreBono = descripcion;
            f.CodigoBono = codigo;
            app.dialogs().show(f);
        });
    } else {
        pasoPreguntasLinea(app, kLugar, [&] {
            // Replaces the question's text in the shared dialog state before the timed message is
            // shown.
            d.TextoMensaje = QStringLiteral("No se Olvide de crear la tarjeta desde el backoffice");
            frmmensajetiemposhow(app);
        });
    }
}

} // namespace tpv
