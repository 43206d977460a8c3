#pragma once

#include <QString>

namespace tpv {

class App;

// The values shared between the program's dialogs and their callers.
struct EstadoDialogos {
    QString TextoMensaje;
    short TipoMensaje = 2;        // 1 notice, 2 question, 3 article choice
    bool RespuestaDialogo = false;
    QString ValorDevuelto;
    bool DialogoCancelado = false;
    QString ModoDialogo;
    QString PrecioDevuelto;
};

// Shows FrmMensaje with TextoMensaje and TipoMensaje; the answer is left in
// RespuestaDialogo. A failure to show is written to the day log.
void MuestraMensaje(App &app);
// Shows the self-closing notice FrmMensajeTiempo with TextoMensaje.
void frmmensajetiemposhow(App &app);

} // namespace tpv
