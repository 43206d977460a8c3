#pragma once

#include "core/app.h"

#include <QObject>

#include <deque>
#include <functional>
#include <memory>
#include <tuple>
#include <utility>

namespace tpv {

// The prints a key press leaves behind, run in the order they were queued
// once the press has returned and the event loop is idle. While Diferida is
// off (the default) a queued print runs at once, inside the call that
// queues it. Reached through app.state<ColaImpresion>().
struct ColaImpresion {
    bool Diferida = false;
    std::deque<std::function<void()>> pendientes;
    bool vaciando = false;
    // Owns the scheduled run, so that a till closed before it runs drops it.
    std::unique_ptr<QObject> contexto;
};

// Queues `trabajo`: it runs once every print queued before it has run.
void EncolaImpresion(App &app, std::function<void()> trabajo);

// Runs every queued print now, in order (also those they queue in turn).
// Nothing while the queue is being run already.
void VaciaColaImpresion(App &app);

// A print is waiting in the queue.
bool HayImpresionPendiente(App &app);

// The copy a queued print keeps of a state: the struct itself, or the
// plain data of a state that is an object owning its fields (Datos()).
template<class T>
auto CopiaDeEstado(const T &estado)
{
    if constexpr (requires { estado.Datos(); })
        return estado.Datos();
    else
        return estado;
}

// `trabajo` queued with the program-wide state `Estado...` as it stands
// now: while it runs, that state is the copy kept at this call, and the
// state found then is put back when it ends, so that a print run later
// reads the sale it was queued for, and the sale that came after is left
// as it was.
template<class... Estado>
void EncolaImpresionConEstado(App &app, std::function<void()> trabajo)
{
    if (!app.state<ColaImpresion>().Diferida) {
        trabajo();
        return;
    }
    auto copia = std::make_shared<std::tuple<decltype(CopiaDeEstado(app.state<Estado>()))...>>(
        CopiaDeEstado(app.state<Estado>())...);
    EncolaImpresion(app, [&app, copia, trabajo = std::move(trabajo)] {
        const auto intercambia = [&app, &copia] {
            using std::swap;
            (swap(app.state<Estado>(), std::get<decltype(CopiaDeEstado(app.state<Estado>()))>(*copia)), ...);
        };
        intercambia();
        struct Devuelve {
            const decltype(intercambia) &f;
            ~Devuelve() { f(); }
        } devuelve{intercambia};
        trabajo();
    });
}

} // namespace tpv
