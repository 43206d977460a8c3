#include "core/servicios.h"

#include "state/accion_boton_operador.h"
#include "state/acciones_pantalla_ventas.h"
#include "state/acciones_tablets_web.h"

#include <QStringList>

namespace tpv {

namespace {

struct ServicioDelPrograma {
    const char *nombre;
    bool (*registrado)(App &);
};

// Every service the program's folders ask for.
constexpr ServicioDelPrograma kServicios[] = {
    {"AccionesPantallaVentas", &ServicioRegistrado<AccionesPantallaVentas>},
    {"BotonOperador", &ServicioRegistrado<BotonOperador>},
    {"AccionesTabletsWeb", &ServicioRegistrado<AccionesTabletsWeb>},
};

} // namespace

QStringList ServiciosSinRegistrar(App &app)
{
    QStringList faltan;
    for (const ServicioDelPrograma &s : kServicios)
        if (!s.registrado(app))
            faltan << QString::fromLatin1(s.nombre);
    return faltan;
}

} // namespace tpv
