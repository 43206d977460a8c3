#include "printing/cola_impresion.h"

#include "core/errores.h"
#include "core/registro_diario.h"

#include <QTimer>

#include <exception>

namespace tpv {

namespace {

// A run of the queue once the event loop is back, unless one is due already.
void programaVaciado(App &app, ColaImpresion &cola)
{
    if (cola.vaciando)
        return;
    if (!cola.contexto)
        cola.contexto = std::make_unique<QObject>();
    if (cola.contexto->property("programado").toBool())
        return;
    cola.contexto->setProperty("programado", true);
    QTimer::singleShot(0, cola.contexto.get(), [&app] {
        app.state<ColaImpresion>().contexto->setProperty("programado", false);
        VaciaColaImpresion(app);
    });
}

} // namespace

void EncolaImpresion(App &app, std::function<void()> trabajo)
{
    auto &cola = app.state<ColaImpresion>();
    if (!cola.Diferida && cola.pendientes.empty() && !cola.vaciando) {
        trabajo();
        return;
    }
    cola.pendientes.push_back(std::move(trabajo));
    programaVaciado(app, cola);
}

void VaciaColaImpresion(App &app)
{
    auto &cola = app.state<ColaImpresion>();
    if (cola.vaciando)
        return;
    cola.vaciando = true;
    struct Fin {
        ColaImpresion &c;
        ~Fin() { c.vaciando = false; }
    } fin{cola};
    while (!cola.pendientes.empty()) {
        std::function<void()> trabajo = std::move(cola.pendientes.front());
        cola.pendientes.pop_front();
        // A print that fails tells it itself; one that throws must not
        // keep the prints after it from running.
        try {
            trabajo();
        } catch (const std::exception &e) {
            EscribeLog(app, QStringLiteral("imprimir factura") + TextoErrorRegistro(e));
        }
    }
}

bool HayImpresionPendiente(App &app) { return !app.state<ColaImpresion>().pendientes.empty(); }

} // namespace tpv
