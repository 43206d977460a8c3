#include "services/tareas_companeros.h"

#include "core/app.h"
#include "core/registro_diario.h"
#include "services/cola_correo.h"
#include "services/control_procesos.h"
#include "services/programa_servidor.h"

#include <exception>

namespace tpv {

namespace {

template<class F>
void paso(App &app, const char *nombre, F &&f)
{
    try {
        f();
    } catch (const std::exception &e) {
        EscribeLog(app, QString::fromLatin1(nombre) + u' ' + QString::fromUtf8(e.what()));
    }
}

} // namespace

void TicServiciosCompaneros(App &app)
{
    const int tick = ++app.state<TareasCompaneros>().Ticks;
    paso(app, "VigilaCompaneros", [&] { VigilaCompaneros(app); });
    // Each waiting mail keeps its own growing wait; the tick only looks.
    if (tick % 2 == 0)
        paso(app, "EnviaColaCorreo", [&] {
            if (CorreosPendientes(app) > 0)
                EnviaColaCorreo(app, true);
        });
}

void TicVigilaServidor(App &app)
{
    auto &tareas = app.state<TareasCompaneros>();
    if (!tareas.ProgramasCentralesArrancados)
        return;
    if (++tareas.ContadorVigilaServidor <= 5)
        return;
    tareas.ContadorVigilaServidor = 0;
    VigilaServidor(app);
}

} // namespace tpv
