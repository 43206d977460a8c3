#include "startup/avisos_inicio.h"

#include "core/app.h"
#include "ui/frm_mensaje.h"
#include "core/mensajes.h"

namespace tpv {

namespace {

void Muestra(App &app, const QString &texto, short tipo, bool importante)
{
    auto &d = app.state<EstadoDialogos>();
    d.TextoMensaje = texto;
    d.TipoMensaje = tipo;
    app.state<EstadoFrmMensaje>().EsImportante = importante;
    MuestraMensaje(app);
}

} // namespace

void AvisoInicio(App &app, const QString &texto, bool importante)
{
    Muestra(app, texto, 1, importante);
}

bool PreguntaInicio(App &app, const QString &texto, bool importante)
{
    app.state<EstadoDialogos>().RespuestaDialogo = false;
    Muestra(app, texto, 2, importante);
    return app.state<EstadoDialogos>().RespuestaDialogo;
}

} // namespace tpv
