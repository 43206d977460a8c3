#include "core/servicios.h"
#include "payment/frm_cajon_opos.h"
#include "printing/cajon_dinero.h"
#include "state/ajustes_dispositivos.h"
#include "state/rutas_opos.h"
#include "sales/servicios_programa.h"
#include "backoffice/acciones_presupuestos.h"
#include "state/acciones_pantalla_ventas.h"
#include "support/test_app.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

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

// An OPOS drawer opened before any sales screen has loaded (a closing
// screen, a cash movement, PuertoCajon changed while running) gets its
// drawer window then, and the drawer opens.
TEST(ServiciosPrograma, AnOposDrawerOpensBeforeTheSalesScreenLoads)
{
    test::TestApp t;
    RegistraServiciosPrograma(t.app());
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    auto &rutas = t->state<RutasOpos>();
    rutas.OposCajon = true;
    rutas.RutaOposCajon = carpeta.path();
    t->state<AjustesDispositivos>().PuertoCajon = QStringLiteral("opos1");
    ASSERT_EQ(CajonOpos(t.app()), nullptr);

    EXPECT_EQ(AbreCajonDinero(t.app()), AperturaDinero::Abierto);
    EXPECT_NE(CajonOpos(t.app()), nullptr);
    EXPECT_TRUE(QFile::exists(QDir(carpeta.path()).filePath(QStringLiteral("Abreme.txt"))));
}

// The test's stand-ins cover every service too, so no test meets one missing.
TEST(ServiciosPrograma, TheTestStandInsCoverEveryService)
{
    test::TestApp t;
    EsperaServiciosCarpetas(t.app());
    EXPECT_EQ(ServiciosSinRegistrar(t.app()), QStringList());
}

} // namespace
