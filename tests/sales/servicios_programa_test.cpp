#include "core/servicios.h"
#include "sales/servicios_programa.h"
#include "backoffice/acciones_presupuestos.h"
#include "state/acciones_pantalla_ventas.h"
#include "support/test_app.h"

#include <gtest/gtest.h>

namespace {

using namespace tpv;

// The program's wiring registers every service its folders ask for: a
// service it leaves out would fail the first key that needs it.
TEST(ServiciosPrograma, TheWiringRegistersEveryService)
{
    test::TestApp t;
    t->state<RegistroServicios>() = RegistroServicios{};
    EXPECT_FALSE(ServiciosSinRegistrar(t.app()).isEmpty());
    EXPECT_THROW(Servicio<AccionesPantallaVentas>(t.app()), ServicioSinRegistrar);

    RegistraServiciosPrograma(t.app());
    EXPECT_EQ(ServiciosSinRegistrar(t.app()), QStringList());
    // Without a sales screen loaded, its steps do nothing.
    auto &ventas = Servicio<AccionesPantallaVentas>(t.app());
    EXPECT_FALSE(ventas.Abierta(t.app()));
    ventas.Refresca(t.app());
    EXPECT_EQ(ventas.PreguntaApagarOSalir(t.app()), std::nullopt);

    // A service declared in a subsystem folder is required as well.
    t->state<RegistroServicios>().Servicios.erase(std::type_index(typeid(AccionesPresupuestos)));
    EXPECT_EQ(ServiciosSinRegistrar(t.app()), QStringList{QStringLiteral("AccionesPresupuestos")});
    EXPECT_THROW(Servicio<AccionesPresupuestos>(t.app()), ServicioSinRegistrar);
}

// The test's stand-ins cover every service too, so no test meets one missing.
TEST(ServiciosPrograma, TheTestStandInsCoverEveryService)
{
    test::TestApp t;
    EsperaServiciosCarpetas(t.app());
    EXPECT_EQ(ServiciosSinRegistrar(t.app()), QStringList());
}

} // namespace
