#pragma once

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
// is followed by the next one.
ResultadoInicio IniciaParametrosLocales(App &app);

} // namespace tpv
