// The load sequence after the main database is open, on both engines.
#include "access/operadores_huella.h"
#include "core/articulos.h"
#include "core/data_environment.h"
#include "core/mensajes.h"
#include "core/operadores.h"
#include "core/sistema.h"
#include "platform/schema.h"
#include "state/ajustes_terminal.h"
#include "startup/avisos_inicio.h"
#include "startup/carga_datos_iniciales.h"
#include "startup/cargas_pendientes.h"
#include "startup/formas_pago_iva.h"
#include "startup/mesas_lugares_zonas.h"
#include "state/parametros_globales.h"
#include "startup/secuencia_arranque.h"
#include "startup/servicios_inicio.h"
#include "support/test_app.h"
#include "support/test_database.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace tpv {
namespace {

class CargaDatosInicialesTest : public test::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        loadDemoData();
        t.connectMain(connectionString());
        pg().VersionBaseDatos = 44;
        t->state<AjustesTerminal>().RutaServidorDatos = QStringLiteral("LOCAL");
    }

    ParametrosGlobales &pg() { return t->state<ParametrosGlobales>(); }
    EstadoSecuenciaArranque &st() { return t->state<EstadoSecuenciaArranque>(); }

    int filas(const QString &tabla)
    {
        return int(db().query(QStringLiteral("SELECT count(*) AS n FROM ") + tabla + QStringLiteral(" WHERE NombreEquipo = ?"),
                              {DameNombreEquipo(t.app()).trimmed()})
                       .integer(QStringLiteral("n")));
    }

    QString log()
    {
        QFile f(t.folder().file(QStringLiteral("log_050324.dat")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    test::TestApp t;
};

TEST_P(CargaDatosInicialesTest, LoadsTheDemoCatalogueWithoutAMessage)
{
    CargaDatosTrasConexion(t.app());

    EXPECT_EQ(t->state<CatalogoArticulos>().RsArticulos.recordCount(), 30);
    EXPECT_GT(t->state<CatalogoMesas>().ListaMesas.size(), 1);
    EXPECT_GT(t->state<CatalogoCobros>().ListaFormasPago.size(), 1);
    EXPECT_GT(t->state<CatalogoCobros>().ListaTiposIva.size(), 1);
    EXPECT_FALSE(t->state<EstadoOperadoresHuella>().ListaOperadoresHuella.isEmpty());
    EXPECT_FALSE(t->state<EstadoOperadores>().ListaOperadores.isEmpty());
    EXPECT_TRUE(st().RsUsuariosGrupos.isOpen());
    EXPECT_EQ(st().FechaRegistroEquipo, QStringLiteral("05/03/24"));
    EXPECT_TRUE(log().contains(QStringLiteral(" load")));
}

// Each step is guarded on its own: a bad table number is reported with the
// step under way and the later catalogues still load.
TEST_P(CargaDatosInicialesTest, AFailingStepIsReportedAndTheLaterStepsStillLoad)
{
    db().execute(QStringLiteral("INSERT INTO DefMesas (nMesa, Lugar, Descripcion) VALUES ('ABC', 'SAL', 'Mesa rara')"));
    QStringList avisos;
    App *app = &t.app();
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [app, &avisos](QDialog &d) {
        avisos << app->state<EstadoDialogos>().TextoMensaje;
        d.accept();
    });

    CargaDatosTrasConexion(t.app());

    ASSERT_EQ(avisos.size(), 1);
    EXPECT_TRUE(avisos[0].startsWith(QStringLiteral("Errores al inicializar "))) << avisos[0].toStdString();
    EXPECT_TRUE(avisos[0].contains(QStringLiteral("ABC")));
    EXPECT_TRUE(avisos[0].endsWith(QStringLiteral(" . Carga Zonas y mesas"))) << avisos[0].toStdString();
    EXPECT_FALSE(t->state<EstadoOperadores>().ListaOperadores.isEmpty());
    EXPECT_GT(t->state<CatalogoCobros>().ListaTiposIva.size(), 1);
    EXPECT_GT(t->state<CatalogoCobros>().ListaFormasPago.size(), 1);
    EXPECT_EQ(t->state<CatalogoArticulos>().RsArticulos.recordCount(), 30);
}

// A till without families cannot start: the end of the program passes
// through the load's error rule instead of becoming one more notice.
TEST_P(CargaDatosInicialesTest, NoFamiliesEndTheProgramThroughTheLoad)
{
    db().execute(QStringLiteral("DELETE FROM familiacaja"));
    QStringList avisos;
    App *app = &t.app();
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [app, &avisos](QDialog &d) {
        avisos << app->state<EstadoDialogos>().TextoMensaje;
        d.accept();
    });

    EXPECT_THROW(CargaDatosTrasConexion(t.app()), FinPrograma);

    ASSERT_EQ(avisos.size(), 1);
    EXPECT_FALSE(avisos[0].startsWith(QStringLiteral("Errores al inicializar")));
    EXPECT_TRUE(st().FechaRegistroEquipo.isEmpty());  // nothing after the families ran
}

TEST_P(CargaDatosInicialesTest, TheOfflineDatabaseGetsNoRegistrationButTheDateIsSet)
{
    for (const bool offline : {true, false}) {
        SCOPED_TRACE(offline ? "offline" : "online");
        t->state<AjustesTerminal>().ModoOffline = offline;
        st().FechaRegistroEquipo.clear();

        CargaDatosTrasConexion(t.app());

        EXPECT_EQ(filas(QStringLiteral("EquiposRed")), offline ? 0 : 1);
        EXPECT_EQ(filas(QStringLiteral("EquiposRedOnline")), offline ? 0 : 1);
        EXPECT_EQ(st().FechaRegistroEquipo, QStringLiteral("05/03/24"));
    }
}

TEST_P(CargaDatosInicialesTest, OffersLoadOnlyWhenInUse)
{
    for (const bool usar : {false, true}) {
        SCOPED_TRACE(usar ? "offers on" : "offers off");
        pg().UsarOfertas = usar;
        st().EstadosMostrados.clear();

        CargaDatosTrasConexion(t.app());

        EXPECT_EQ(st().EstadosMostrados.contains(QStringLiteral("carga Ofertas ...")), usar);
        if (!usar) {
            const auto &o = t->state<OfertasCargadas>();
            for (const auto *lista : {&o.ListaOfertas, &o.OfertasAplicadas, &o.OfertasCopia, &o.OfertasPeso})
                EXPECT_EQ(lista->size(), 1);
        }
    }
}

TEST_P(CargaDatosInicialesTest, OnlineOrdersStayOnOnlyWithAConnectorFolder)
{
    struct Caso {
        const char *carpeta;
        bool sigueActivo;
    };
    for (const Caso c : {Caso{nullptr, false}, Caso{"ConectorDadiva/input", true}, Caso{"ConectorWooCommerce", true}}) {
        SCOPED_TRACE(c.carpeta ? c.carpeta : "none");
        for (const char *carpeta : {"ConectorDadiva", "ConectorWooCommerce"})
            QDir(t.folder().file(QLatin1String(carpeta))).removeRecursively();
        QFile::remove(t.folder().file(QStringLiteral("log_050324.dat")));
        if (c.carpeta)
            QDir().mkpath(t.folder().file(QLatin1String(c.carpeta)));
        t->state<InterruptoresInicio>().ConRepartoOnline = true;

        CargaDatosTrasConexion(t.app());

        EXPECT_EQ(t->state<InterruptoresInicio>().ConRepartoOnline, c.sigueActivo);
        EXPECT_EQ(log().contains(QStringLiteral("No se arranca la conexion pedidos online")), !c.sigueActivo);
    }
}

TPV_ENGINE_TEST_SUITE(CargaDatosInicialesTest);

// A database of an older version whose online terminals lack their series.
class SerieEquiposOnlineTest : public test::EngineTest
{
protected:
    test::Schema schema() const override { return test::Schema::Empty; }

    void SetUp() override
    {
        EngineTest::SetUp();
        db::applySchema(db());
        db::loadDemoData(db());
        db().execute(QStringLiteral("DROP TABLE EquiposRedOnline"));
        db().execute(QStringLiteral("CREATE TABLE EquiposRedOnline (Codigo int, NombreEquipo varchar(50), "
                                    "HoraIngreso varchar(5), DiaIngreso date, Unidad varchar(100))"));
        db().execute(QStringLiteral("INSERT INTO EquiposRedOnline (Codigo, NombreEquipo) VALUES (1, 'OTRA')"));
        t.connectMain(connectionString());
        t->state<AjustesTerminal>().ModoOffline = true;  // no registration: the column alone is looked at
    }

    bool tieneSerie() { return db().columnNames(QStringLiteral("EquiposRedOnline")).contains(QStringLiteral("serie"), Qt::CaseInsensitive); }

    test::TestApp t;
};

TEST_P(SerieEquiposOnlineTest, AddedOnlyBelowTheProgramVersion)
{
    t->state<ParametrosGlobales>().VersionBaseDatos = 44;
    CargaDatosTrasConexion(t.app());
    EXPECT_FALSE(tieneSerie());

    t->state<ParametrosGlobales>().VersionBaseDatos = 43;
    CargaDatosTrasConexion(t.app());
    ASSERT_TRUE(tieneSerie());
    EXPECT_EQ(db().query(QStringLiteral("SELECT SERIE FROM EquiposRedOnline WHERE Codigo = 1")).text(QStringLiteral("SERIE")),
              QString());
}

TPV_ENGINE_TEST_SUITE(SerieEquiposOnlineTest);

} // namespace
} // namespace tpv
