/*
 * Each helper puts the normal pointer back and fills shared dialog state. The text travels in
 * EstadoDialogos, because MuestraMensaje and frmmensajetiemposhow receive nothing but the app, so
 * every field must be set before the show call.
 */
#include "core/avisos.h"

#include "core/app.h"
#include "core/mensajes.h"
#include "core/puntero_raton.h"

namespace tpv {

void Aviso(App &app, const QString &texto, short segundos)
{
    PonPunteroNormal();
    auto &dlg = app.state<EstadoDialogos>();
    dlg.TipoMensaje = 1;
    dlg.TextoMensaje = texto;
    if (segundos == 0) {
        MuestraMensaje(app);
        return;
    }
    // The seconds hold for this one message: they go back to 0 once MuestraMensaje returns, so the
    // next notice does not inherit the countdown.
    auto &frm = app.state<EstadoFrmMensaje>();
    frm.miTiempo = segundos;
    MuestraMensaje(app);
    frm.miTiempo = 0;
}

void AvisoImportante(App &app, const QString &texto)
{
    app.state<EstadoFrmMensaje>().EsImportante = true;
    Aviso(app, texto);
}

void CajaInformacion(App &app, const QString &titulo, const QString &texto)
{
    PonPunteroNormal();
    // An empty hook means that no system box is installed; the plain notice that replaces it has
    // no place for the title.
    if (const auto &caja = app.state<PresentacionMensajes>().CajaInformacion) {
        caja(app, titulo, texto);
        return;
    }
    Aviso(app, texto);
}

void CajaAdvertencia(App &app, const QString &titulo, const QString &texto)
{
    PonPunteroNormal();
    if (const auto &caja = app.state<PresentacionMensajes>().CajaAdvertencia) {
        caja(app, titulo, texto);
        return;
    }
    Aviso(app, texto);
}

bool Pregunta(App &app, const QString &texto, bool importante)
{
    PonPunteroNormal();
    auto &dlg = app.state<EstadoDialogos>();
    if (importante)
        app.state<EstadoFrmMensaje>().EsImportante = true;
    dlg.TipoMensaje = 2;
    dlg.TextoMensaje = texto;
    return MuestraMensaje(app);
}

void AvisoTemporal(App &app, const QString &texto)
{
    PonPunteroNormal();
    app.state<EstadoDialogos>().TextoMensaje = texto;
    frmmensajetiemposhow(app);
}

void AvisoTemporal(App &app, const QString &texto, bool masTiempo)
{
    // Set before the call, since the notice is already shown inside it.
    app.state<EstadoFrmMensajeTiempo>().MasTiempo = masTiempo;
    AvisoTemporal(app, texto);
}

} // namespace tpv
