// The message API: forwards to the installed message screens.
#include "core/mensajes.h"

#include "core/app.h"
#include "core/errores.h"
#include "core/registro_diario.h"

#include <exception>

namespace tpv {

RespuestaMensaje MuestraMensajeRespuesta(App &app)
{
    auto &dlg = app.state<EstadoDialogos>();
    const auto &p = app.state<PresentacionMensajes>();
    try {
        if (p.Mensaje)
            return p.Mensaje(app);
        EscribeLog(app, QStringLiteral("Mensaje sin pantalla: ") + dlg.TextoMensaje);
        // With no screen to put the type back, it returns to 2 here, so the next message does not
        // inherit a 1 or 3.
        dlg.TipoMensaje = 2;
    } catch (...) {
        EscribeLog(app, QStringLiteral("Fallo al mostrar mensaje"));
        EscribeLog(app, dlg.TextoMensaje);
    }
    // Reached without a screen or after a failure: both members are false, so callers take it as a
    // no.
    return {};
}

bool MuestraMensaje(App &app)
{
    return MuestraMensajeRespuesta(app).Si;
}

void frmmensajetiemposhow(App &app)
{
    const auto &p = app.state<PresentacionMensajes>();
    try {
        // A failed notice is logged and not passed on, so the caller's work continues without it.
        if (p.MensajeTiempo)
            p.MensajeTiempo(app);
        else
            EscribeLog(app, QStringLiteral("Mensaje sin pantalla: ") + app.state<EstadoDialogos>().TextoMensaje);
    } catch (const std::exception &error) {
        EscribeLog(app, QStringLiteral("frmmensajetiemposhow ") + TextoErrorRegistro(error));
    } catch (...) {
        EscribeLog(app, QStringLiteral("frmmensajetiemposhow "));
    }
}

bool EstaFormularioCargado(App &app, const QString &nombre)
{
    const auto &p = app.state<PresentacionMensajes>();
    try {
        // With no function installed the test stops at its first half and answers false, so no
        // window counts as loaded.
        return p.FormularioCargado && p.FormularioCargado(app, nombre);
    } catch (const std::exception &error) {
        EscribeLog(app, QStringLiteral("frmmensahetiemposhow ") + TextoErrorRegistro(error));
        return false;
    }
}

void DescargaMensajeTiempo(App &app)
{
    const auto &p = app.state<PresentacionMensajes>();
    try {
        // A failure to close the notice is dropped without a log entry; the caller goes on as if
        // it had closed.
        if (p.DescargaMensajeTiempo)
            p.DescargaMensajeTiempo(app);
    } catch (...) {
    }
}

} // namespace tpv
