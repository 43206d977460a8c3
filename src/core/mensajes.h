#pragma once

#include <QString>

#include <functional>

namespace tpv {

class App;

// The values shared between the program's dialogs and their callers.
struct EstadoDialogos {
    QString TextoMensaje;
    short TipoMensaje = 2;        // 1 notice, 2 question, 3 article choice
    bool DialogoCancelado = false;  // the last dialog was cancelled
};

// The message dialog's members that outlive one showing: a member keeps its
// value until the dialog itself puts it back.
// Reached through app.state<EstadoFrmMensaje>().
struct EstadoFrmMensaje {
    bool EsImportante = false;  // header, triple alert, buttons after a 5-second countdown
    QString Texto2;             // second line under the message; hidden when empty
    short miTiempo = 0;         // seconds after which "Aceptar" presses itself; 0 never
};

// The timed notice's members that outlive one showing.
// Reached through app.state<EstadoFrmMensajeTiempo>().
struct EstadoFrmMensajeTiempo {
    bool MasTiempo = false;  // stay 50 times longer (50 s instead of 1)
};

// The message screen's answer. A screen closed without a key (replaced by a
// newer message, closed from outside, or never shown) answers neither.
struct RespuestaMensaje {
    bool Si = false;        // "Aceptar", its timed press, or "Artículo"
    bool Articulo = false;  // "Artículo" of the article choice
};

// How the message screens are put on the screen. Core holds no widgets: the
// ui layer installs the real screens (InstalaPantallasMensaje, ui/mensajes_pantalla.h)
// when the program or a test builds its application object. Without them a
// message is written to the day log and answered "no".
// Reached through app.state<PresentacionMensajes>().
struct PresentacionMensajes {
    std::function<RespuestaMensaje(App &)> Mensaje;
    std::function<void(App &)> MensajeTiempo;
    std::function<void(App &)> DescargaMensajeTiempo;
    std::function<bool(App &, const QString &)> FormularioCargado;
    // The system's own message box with the information icon, a title and
    // an "OK" button (title, text).
    std::function<void(App &, const QString &, const QString &)> CajaInformacion;
    // The same with the warning icon (title, text).
    std::function<void(App &, const QString &, const QString &)> CajaAdvertencia;
};

// Shows FrmMensaje with TextoMensaje and TipoMensaje (then back to 2) and
// returns when it has closed: true when answered yes. Its members EsImportante,
// Texto2 and miTiempo are app.state<EstadoFrmMensaje>() (ui/frm_mensaje.h).
// A message already open is closed first, without an answer. A failure to
// show is written to the day log and answers no.
bool MuestraMensaje(App &app);
// The same, with the whole answer: the article choice (TipoMensaje 3) reads
// whether "Artículo" was pressed.
RespuestaMensaje MuestraMensajeRespuesta(App &app);
// Shows the self-closing notice FrmMensajeTiempo with TextoMensaje; MasTiempo
// is app.state<EstadoFrmMensajeTiempo>() (ui/frm_mensaje_tiempo.h). A notice
// already open is closed after 250 ms.
void frmmensajetiemposhow(App &app);
// True when a window of that name is on screen (a dialog) or exists (any
// other window); names compared without regard to case.
bool EstaFormularioCargado(App &app, const QString &nombre);
// Closes the open FrmMensajeTiempo, if any.
void DescargaMensajeTiempo(App &app);

} // namespace tpv
