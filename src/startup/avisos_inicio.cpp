#include "startup/avisos_inicio.h"

#include "core/app.h"
#include "ui/frm_mensaje.h"
#include "core/avisos.h"
#include "core/mensajes.h"

namespace tpv {

void AvisoInicio(App &app, const QString &texto, bool importante)
{
    app.state<EstadoFrmMensaje>().EsImportante = importante;
    Aviso(app, texto);
}

bool PreguntaInicio(App &app, const QString &texto, bool importante)
{
    app.state<EstadoFrmMensaje>().EsImportante = importante;
    return Pregunta(app, texto);
}

} // namespace tpv
