#pragma once

#include <QString>
#include <QStringList>

namespace tpv {

class App;

// Name of the queue file the CCTV link's companion program reads, in the
// program folder.
inline constexpr const char *kFicheroEventosCamaras = "EventosCamaras.txt";

// Queues one POS event for the CCTV link while it is on (ConCamaras): one
// line in the queue file, the event kind and the ten texts (missing ones
// empty) joined by '|', with any '|' or line break inside a text turned into
// a blank so that a description cannot forge another field or event. Kind
// 5 is a sale line, 22 a table opened. A failed write goes to the day log
// ("EnviaEventoCamaras"); never throws.
void EnviaEventoCamaras(App &app, short tipo, const QStringList &textos);

} // namespace tpv
