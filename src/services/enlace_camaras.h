#pragma once

#include "state/estado_camaras.h"

#include <QString>

namespace tpv {

class App;
class Stack;

// The CCTV link: how each event text reaches the camera system, chosen by
// the camera system type (CamaraSegurTipo):
//   0, 1 and any type but 2-4: a row in each of the tables Camaras and
//        Camaraaux of the camera-link file, which the camera program reads;
//   2: a raw job on the print queue "PALVOCAMARAS";
//   3: a request on the camera request queue (Stack), which hands it to
//      the camera program through the mailbox setting Camaras;
//   4: a line written to the port or file named by CAMARAS_PUERTO.

// The camera-link file in the program folder: a desktop database of the
// camera program, keyed with the installation's desktop key; the till only
// appends rows to it and never creates it.
inline constexpr const char *kBaseEnlaceCamaras = "Camaras.mdb";
// The print queue of camera system type 2.
inline constexpr const char *kImpresoraCamaras = "PALVOCAMARAS";

// Opens the link once at start-up when this till uses it (CON_CAMARAS) and
// sets ConCamaras: type 3 frees the mailbox ("NO") and starts the request
// queue; types 0, 1 and others open the camera-link file, and without it
// tell "No se ha encontrado la BD CAMARAS.MDB , se desactiva el enlaze con
// las camaras" and leave the link off. Throws when the file exists but
// cannot be opened.
void AbreEnlaceCamaras(App &app);
// Closes the link by its type: the camera programs this till started are
// stopped (ControlCamaras.exe, and for type 3 ControlCamarasFunciones.exe
// too) and the camera-link file closed. Never throws.
void CierraEnlaceCamaras(App &app);
// The link's periodic hook (the sales screen's main timer): nothing to do.
void PulsoEnlaceCamaras(App &app);

// Delivers one text by the camera system type. Throws when the camera-link
// file refuses the rows.
void GrabaEventoCamaras(App &app, const QString &Aux1, const QString &IP, const QString &Observaciones,
                        const QString &puerto, const QString &texto, const QString &TPV, const QString &camara);
// Writes the text, trimmed, as one CR LF line to the port or file named by
// `destino` (a file is replaced), or prints it on the camera print queue
// when `destino` is "PALVOCAMARAS". A missing queue is told in a message
// box for every text it loses; other failures go to the day log while
// fewer than ten device errors were logged. Never throws.
void ImprimeTextoCamaras(App &app, const QString &destino, const QString &texto);

// Queue a recorded-video or live-video request for the camera program:
// "#P#" camera "#ddmmyyyy#HHMMSS#" "@@" IP "{}" port, and
// "#N#" camera "#@@" IP "{}" port.
void PideGrabacionCamaras(App &app, const QString &IP, const QString &camara, const QString &fechaHora,
                          const QString &puerto);
void PideVideoCamaras(App &app, const QString &IP, const QString &camara, const QString &puerto);

// Starts the camera program ControlCamaras.exe of the program folder when
// no process of the machine runs it yet; a missing program is logged and
// the till goes on.
void ArrancaControlCamaras(App &app);

// The camera request queue of this till, made on first use.
Stack &ColaCamaras(App &app);

} // namespace tpv
