// Minimal message dialogs: until the screens exist, messages go to the day log.
#include "app.h"
#include "mensajes.h"
#include "registro_diario.h"

namespace tpv {

void MuestraMensaje(App &app)
{
    EscribeLog(app, QStringLiteral("Fallo al mostrar mensaje"));
    EscribeLog(app, app.state<EstadoDialogos>().TextoMensaje);
}

void frmmensajetiemposhow(App &app) { EscribeLog(app, app.state<EstadoDialogos>().TextoMensaje); }

} // namespace tpv
