#pragma once

#include <QString>

namespace tpv {

class App;

// How IniciaParametrosLocales ended.
enum class ResultadoInicio {
    Completo,     // every phase ran to its end
    Interrumpido, // the error handler returned early; the start-up goes on
    FinPrograma,  // the program must end now (after its notice)
};

// The start-up's local settings and connection step, run once per start:
// the local settings file and the terminal settings, the main database with
// its emergency and offline fallbacks and the start-up tasks on it, and the
// devices and side databases. One error handler serves every phase
// (ManejaErrorInicio); each step runs under it, so a step it resumes after
// is followed by the next one. A step on the main database cut by the link
// runs again on a new connection, a few times; while the server stays out
// of reach one message (kTextoCargaSinServidor) offers the ways out.
ResultadoInicio IniciaParametrosLocales(App &app);

// The step's part once the main database is open (Connection1): the
// offline link, the start-up tasks and global parameters on it, the
// devices. False when the error handler stopped it; throws FinPrograma
// where the program ends.
bool IniciaTrasAbrirBase(App &app);

// What the start-up says, once, when the server stays out of reach.
extern const QString kTextoCargaSinServidor;

} // namespace tpv
