#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

namespace tpv {

class App;

// A raw job a print queue accepted: the queue took it, but the paper is
// still to come (a jam, a printer switched off, a job the server aborts).
struct TrabajoAceptado {
    QString impresora;  // the queue
    int numero = 0;     // the print system's job number
    QByteArray bytes;   // what was sent, to send it again
    QString titulo;
};

// The jobs being followed. Each is asked about in a thread of its own, every
// IntervaloMs, until it printed, failed or LimiteMs went by, so the screen
// never waits on the print system; the answer is acted on back in the event
// loop. Reached through app.state<SeguimientoImpresion>().
struct SeguimientoImpresion {
    int IntervaloMs = 1000;
    int LimiteMs = 120000;

    SeguimientoImpresion();
    ~SeguimientoImpresion();
    SeguimientoImpresion(const SeguimientoImpresion &) = delete;
    SeguimientoImpresion &operator=(const SeguimientoImpresion &) = delete;

    struct Hilos;
    std::unique_ptr<Hilos> hilos;
};

// Follows the job. When it fails the operator is told once, with the print
// system's reason, and asked whether to send the same job again ("Sí" sends
// it and follows it in turn; "No" leaves the stored document to be printed
// again from its screen); one still waiting at the limit is told so, and not
// sent again (it may yet print). Each end is written to the day log.
void SigueTrabajoImpresion(App &app, TrabajoAceptado trabajo);

// Jobs still being followed.
int TrabajosEnSeguimiento(App &app);

// The question of a failed job: "La impresora <queue> no ha impreso el
// trabajo <title>: <reason>." and whether to print it again.
QString TextoTrabajoFallido(const TrabajoAceptado &t, const QString &porque);

} // namespace tpv
