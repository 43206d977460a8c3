/*
 * Follows raw jobs that a print queue has accepted until they print, fail or reach a time limit.
 * SigueTrabajoImpresion starts a thread that polls the queue; the final state travels by a queued
 * call to terminaTrabajo, which logs it and talks to the operator. A job sent again there goes
 * back into SigueTrabajoImpresion under its new number, closing the circle. The threads share the
 * Hilos object: a mutex guards the stop flag, while the counters and end marks are atomic.
 */
#include "printing/seguimiento_impresion.h"

#include "core/app.h"
#include "core/avisos.h"
#include "core/registro_diario.h"
#include "platform/print_output.h"
#include "printing/ruta_impresion.h"

#include <QObject>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <list>
#include <mutex>
#include <thread>

namespace tpv {

// The threads asking about the jobs, and the object their answers are
// handed to in the event loop. The threads are stopped and joined before
// that object goes, so no answer is handed to an object that has gone.
struct SeguimientoImpresion::Hilos {
    struct Hilo {
        std::thread hilo;
        std::atomic<bool> terminado{false};
    };
    std::mutex m;
    std::condition_variable cv;
    bool parar = false;
    std::list<Hilo> hilos;
    std::atomic<int> activos{0};
    QObject contexto;

    // The flag is set under the mutex, so a thread about to sleep in espera cannot miss it. A
    // thread in the middle of a queue question finishes that question first, so the joins can take
    // as long as that call.
    ~Hilos()
    {
        {
            std::lock_guard l(m);
            parar = true;
        }
        cv.notify_all();
        for (Hilo &h : hilos)
            if (h.hilo.joinable())
                h.hilo.join();
    }

    // Joins the threads that are done with.
    void recoge()
    {
        // Called when a new job is followed, so a finished thread stays in the list until then.
        // The join is short: terminado is the last thing the thread sets.
        for (auto it = hilos.begin(); it != hilos.end();) {
            if (it->terminado) {
                it->hilo.join();
                it = hilos.erase(it);
            } else {
                ++it;
            }
        }
    }

    // Waits the interval; false when told to stop.
    bool espera(int ms)
    {
        std::unique_lock l(m);
        // wait_for gives the value of parar, so running out the interval gives true (ask again)
        // and a stop gives false. The flag is tested before sleeping too, so an earlier stop ends
        // the wait at once.
        return !cv.wait_for(l, std::chrono::milliseconds(ms), [this] { return parar; });
    }
};

SeguimientoImpresion::SeguimientoImpresion()
    : hilos(std::make_unique<Hilos>())
{
}

SeguimientoImpresion::~SeguimientoImpresion() = default;

QString TextoTrabajoFallido(const TrabajoAceptado &t, const QString &porque)
{
    // The three values go in with one arg call, so a "%1" inside a title is printed as it stands
    // and not replaced. An empty reason reads "trabajo cancelado".
    return QStringLiteral("La impresora %1 no ha impreso el trabajo %2: %3.")
               .arg(t.impresora, t.titulo, porque.isEmpty() ? QStringLiteral("trabajo cancelado") : porque)
           + QChar(13) + QStringLiteral("¿Desea imprimirlo otra vez?");
}

namespace {

// The end of a job, back in the event loop.
void terminaTrabajo(App &app, const TrabajoAceptado &t, const platform::JobStatus &estado)
{
    const QString trabajo = QStringLiteral(" trabajo ") + QString::number(t.numero) + QStringLiteral(" en ") + t.impresora;
    if (estado.state == platform::JobState::Printed) {
        EscribeLog(app, QStringLiteral("Impreso") + trabajo);
        return;
    }
    if (estado.state == platform::JobState::Waiting) {
        EscribeLog(app, QStringLiteral("Sin imprimir todavía") + trabajo + QStringLiteral(": ") + estado.reason);
        Aviso(app, QStringLiteral("La impresora %1 aún no ha impreso el trabajo %2. Compruebe la impresora.").arg(t.impresora, t.titulo));
        return;
    }
    EscribeLog(app, QStringLiteral("Fallo al imprimir") + trabajo + QStringLiteral(": ") + estado.reason);
    if (!Pregunta(app, TextoTrabajoFallido(t, estado.reason)))
        return;
    // The stored bytes go out exactly as first sent. If the queue refuses them the operator gets
    // the reason and the following ends here.
    const platform::PrintResult r = platform::printRawToQueue(t.impresora, t.bytes, t.titulo);
    if (!r) {
        Aviso(app, TextoFalloImpresion(r.error));
        return;
    }
    TrabajoAceptado otra = t;
    // The copy needs the new job number; with the old one the thread would ask about the job that
    // already failed.
    otra.numero = r.job;
    SigueTrabajoImpresion(app, std::move(otra));
}

} // namespace

void SigueTrabajoImpresion(App &app, TrabajoAceptado trabajo)
{
    auto &seguimiento = app.state<SeguimientoImpresion>();
    SeguimientoImpresion::Hilos &h = *seguimiento.hilos;
    h.recoge();
    const int intervalo = qMax(10, seguimiento.IntervaloMs);
    // The limit is never below the interval: IntervaloMs 0 and LimiteMs 5 give 10 and 10.
    const int limite = qMax(intervalo, seguimiento.LimiteMs);
    // A std::list keeps its elements in place, so the reference the thread holds stays valid while
    // other jobs are added or erased.
    auto &hilo = h.hilos.emplace_back();
    // Counted before the thread starts, so its own decrement cannot come first.
    ++h.activos;
    hilo.hilo = std::thread([&app, &h, &hilo, intervalo, limite, t = std::move(trabajo)] {
        const auto fin = std::chrono::steady_clock::now() + std::chrono::milliseconds(limite);
        platform::JobStatus estado;
        bool seguir = true;
        while (seguir) {
            // The question is bounded by the time left, never past the limit.
            const auto queda = std::chrono::duration_cast<std::chrono::milliseconds>(fin - std::chrono::steady_clock::now());
            // With 120000 ms left the question may take 3000 ms, with 1200 left 1200, and with 40
            // left 100.
            estado = platform::queueJobStatus(t.impresora, t.numero, int(std::clamp<long long>(queda.count(), 100, 3000)));
            // Leaving at the limit keeps seguir true, so a job still waiting is reported too. Only
            // a stop makes it false, and then nothing is handed over.
            if (estado.state != platform::JobState::Waiting || std::chrono::steady_clock::now() >= fin)
                break;
            seguir = h.espera(intervalo);
        }
        if (seguir)
            QMetaObject::invokeMethod(
                &h.contexto,
                [&app, &h, t, estado] {
                    // Counted as followed until the operator answered.
                    struct Cuenta {
                        // The decrement sits in a destructor, so it also happens when
                        // terminaTrabajo throws. A job sent again is counted before this one is
                        // discounted, so the count does not touch zero between them.
                        std::atomic<int> &n;
                        ~Cuenta() { --n; }
                    } cuenta{h.activos};
                    terminaTrabajo(app, t, estado);
                },
                Qt::QueuedConnection);
        else
            --h.activos;
        hilo.terminado = true;
    });
}

int TrabajosEnSeguimiento(App &app)
{
    return app.state<SeguimientoImpresion>().hilos->activos;
}

} // namespace tpv
