#pragma once

#include <QString>

#include <functional>

namespace tpv {

class App;

// Recovery of the main connection (Connection1) after it was lost.
// Reached through app.state<EstadoReconexion>().
struct EstadoReconexion {
    // The main connection is usable; false while a recovery runs, so the
    // sales screen's timers leave the database alone.
    bool ConexionActiva = true;
    // Pause before each attempt.
    int EsperaIntentoMs = 1000;
    // What ends the program when the operator gives up; empty: the process
    // ends at once. Tests replace it.
    std::function<void(App &)> TerminaPrograma;
    // Moves Connection1 onto the till's offline database and answers
    // whether it is open there; empty while the till has none to move to.
    std::function<bool(App &)> PasaAOffline;
    // The start-up (its opening step on the database and its load) runs a
    // step under its guard: a lost link there is the start-up's to retry
    // and tell once (EnlaceCaidoEnPaso).
    bool CargaVigilada = false;
    // The operator gave the search up (the program is ending): steps that
    // would reconnect fail at once instead of asking again.
    bool Abandonada = false;
    // A line's store was cut on its way and runs again once the link is
    // back: a move onto the offline database meanwhile leaves its notice to
    // that store, which counts the line once it is kept.
    bool LineaEnCamino = false;
    // The offline move's notice kept for that line: the table carried and
    // its lines; empty table when none waits.
    QString MesaLlevadaOffline;
    int LineasLlevadasOffline = 0;
};

// True when the trial query "select * from equiposred" runs on Connection1.
bool PruebaConexionPrincipal(App &app);

// Called from an error trap after the main connection was lost: writes
// "perdida la base de datos", keeps the operator informed with timed
// messages and tries once every EsperaIntentoMs to reopen the connection
// remembered from start-up (on the server only while its data folder is
// there). After the seventh failed attempt, and every five more, it offers
// the offline database when the till has one (PasaAOffline), so that the
// till goes on selling there; otherwise, or when that is declined or
// fails, it asks whether to keep searching; a no writes "Reiniciamos porque
// no encontramos la base" and ends the program. Once connected it reloads the users and
// groups and returns; the caller then runs its failed step again.
void ReconectaBaseDatos(App &app);

// What the operator chose when the till cannot go on.
enum class SalidaSinServidor {
    Reintenta,  // try again
    Offline,    // now on the till's offline database
    Termina,    // the program ends (TerminaPrograma)
};

// Says once, in one question, that the till cannot go on (`motivo`) and
// offers the ways out: "¿Quiere intentarlo de nuevo?"; on no, selling on the
// offline database when the till has one (PasaAOffline); else, or when that
// is declined or fails, the program ends as ReconectaBaseDatos ends it.
SalidaSinServidor OfreceSalidaSinServidor(App &app, const QString &motivo);

} // namespace tpv
