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
    QString HoraPreparacion;      // "HH:MM" asked by PideHoraPreparacion, or ""
    // The fuel dialog's discount per litre (negative), "" when none.
    QString PrecioUnitarioAuxiliar;
    // Mode of FrmNuevoCliente: 10 = on-screen keyboard prompt.
    short ModoNuevoCliente = 0;
};

// Shows FrmMensaje with TextoMensaje and TipoMensaje (then back to 2) and
// returns when it has closed; the answer is left in RespuestaDialogo ("Artículo"
// also leaves "nuevoarticulo" in TextoMensaje). Its members EsImportante,
// Texto2 and miTiempo are app.state<EstadoFrmMensaje>() (core/frm_mensaje.h).
// A message already open is closed first, without an answer. A failure to
// show is written to the day log.
void MuestraMensaje(App &app);
// Shows the self-closing notice FrmMensajeTiempo with TextoMensaje; MasTiempo
// is app.state<EstadoFrmMensajeTiempo>() (core/frm_mensaje_tiempo.h). A notice
// already open is closed after 250 ms.
void frmmensajetiemposhow(App &app);
// True when a window of that name is on screen (a dialog) or exists (any
// other window); names compared without regard to case.
bool EstaFormularioCargado(App &app, const QString &nombre);
// Closes the open FrmMensajeTiempo, if any.
void DescargaMensajeTiempo(App &app);

} // namespace tpv
