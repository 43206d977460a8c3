/*
 * Reports by name the services that have no implementation registered. The fixed table covers
 * those whose headers can be included here, and RegistroServicios::Esperados adds those announced
 * at run time through EsperaServicio. An empty list means that every service in both has one.
 */
#include "core/servicios.h"

#include "state/accion_boton_operador.h"
#include "state/acciones_busqueda_articulos.h"
#include "state/acciones_compras.h"
#include "state/acciones_reservas.h"
#include "state/acciones_pantalla_ventas.h"
#include "state/acciones_tablets_web.h"
#include "state/acciones_venta_cocina.h"
#include "state/estado_balanza.h"
#include "state/estado_envio_cocina.h"
#include "state/impresion_bonos.h"
#include "state/listado_visor.h"
#include "state/apertura_pantalla_ventas.h"
#include "state/intake_pagos_qr.h"

#include <QStringList>

namespace tpv {

namespace {

// The pointer holds one instantiation of ServicioRegistrado, which lets a single loop test
// unrelated types. The name is used for the report alone; the lookup goes by type, so a new entry
// must name the same class in both places.
struct ServicioDelPrograma {
    const char *nombre;
    bool (*registrado)(App &);
};

// Every service the program's folders ask for.
constexpr ServicioDelPrograma kServicios[] = {
    {"AccionesPantallaVentas", &ServicioRegistrado<AccionesPantallaVentas>},
    {"BotonOperador", &ServicioRegistrado<BotonOperador>},
    {"AccionesTabletsWeb", &ServicioRegistrado<AccionesTabletsWeb>},
    {"AccionesReservas", &ServicioRegistrado<AccionesReservas>},
    {"AccionesCompras", &ServicioRegistrado<AccionesCompras>},
    {"AccionesBusquedaArticulos", &ServicioRegistrado<AccionesBusquedaArticulos>},
    {"AccionesVentaCocina", &ServicioRegistrado<AccionesVentaCocina>},
    {"EsperaEnvioCocina", &ServicioRegistrado<EsperaEnvioCocina>},
    {"ImpresionListados", &ServicioRegistrado<ImpresionListados>},
    {"ImpresionBonos", &ServicioRegistrado<ImpresionBonos>},
    {"PesoEnTeclado", &ServicioRegistrado<PesoEnTeclado>},
    {"AperturaPantallaVentas", &ServicioRegistrado<AperturaPantallaVentas>},
    {"IntakePagosQr", &ServicioRegistrado<IntakePagosQr>},
};

} // namespace

QStringList ServiciosSinRegistrar(App &app)
{
    QStringList faltan;
    for (const ServicioDelPrograma &s : kServicios)
        if (!s.registrado(app))
            faltan << QString::fromLatin1(s.nombre);
    // Esperados is read at the time of the call, so EsperaServicio has to run first for its
    // services to be checked.
    for (const auto &[nombre, registrado] : app.state<RegistroServicios>().Esperados)
        if (!registrado(app))
            faltan << QString::fromLatin1(nombre);
    return faltan;
}

} // namespace tpv
