#pragma once

#include <QString>

namespace tpv {

class App;

// Notices between the tills and the central office, kept in table AvisoWEB
// of the server database (kind "3" typed messages, kind "2" data lines of
// the cash machine).

// One polling step, run by the screens' refresh timers: only with the server
// database and while fewer than 10 failures occurred, publishes the cash
// machine's data file when this till serves it, then shows the oldest
// unread notice for the tills.
void RevisaAvisosWeb(App &app);

// One connected tick of the sales screen's clock: from the 12th tick of the
// run on, every tick polls (RevisaAvisosWeb) unless told it may not.
void CuentaTickAvisosWeb(App &app, bool revisa = true);

// Stores one typed notice (kind "3", its first 200 characters) from this
// till for the central office. A failure is logged and counted (the poll
// stops at 10) and gives false; it does not depend on the poll still running.
bool GrabaMensajeWeb(App &app, const QString &texto);

// Shows the oldest unread notice for the tills as a question; a yes marks it
// read, a no leaves it for the next poll. Nothing while a message is open.
void MuestraAvisoWebPendiente(App &app);

// Marks one notice read.
void MarcaAvisoWebLeido(App &app, qint64 id);

// Replaces this computer's data-line notices with the lines of
// "DatosCajonBase.txt" in the program folder, then deletes the file.
void PublicaDatosCajonWeb(App &app);

} // namespace tpv
