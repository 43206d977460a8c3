// The kitchen printers of this till, from the local settings file: which set
// and profile load, and when a remote computer and its port are kept.
#include "core/data_environment.h"
#include "kitchen/envio_cocina.h"
#include "orders/qr_carta.h"
#include "startup/impresoras_remotas.h"
#include "startup/parametros_locales.h"
#include "state/ajustes_conexion.h"
#include "state/despacho_cocina.h"
#include "state/parametros_filas_creadas.h"
#include "support/test_app.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

namespace {

using namespace tpv;

class ImpresorasCocinaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CreaParametrosLocales(t.app());
        AbreConexionLocal(t.app());
    }

    void fila(const char *codigo, const char *impresora, bool directa, const char *ordenador, const char *puerto,
              bool emergencias, int grupo)
    {
        t->state<DataEnvironment>().Connection2().execute(
            QStringLiteral("INSERT INTO ImpresorasCocina (Codigo, Impresora, ImpresionDirecta, OrdenadorRemoto, PuertoVirtual, "
                           "Emergencias, Grupo) VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {QString::fromUtf8(codigo), impresora ? QVariant(QString::fromUtf8(impresora)) : QVariant(),
             directa, QString::fromUtf8(ordenador), QString::fromUtf8(puerto), emergencias, grupo});
    }

    // Place, printer, remote computer and port, profile of each loaded entry.
    QStringList cargadas(bool offline)
    {
        CargaImpresorasCocina(t.app(), offline);
        QStringList l;
        for (const ImpresoraRemota &e : t->state<EstadoDespachoCocina>().ListaImpresorasRemotas)
            l << e.Codigo + u' ' + e.impresora + u' ' + e.OrdenadorRemoto + u' ' + e.PuertoVirtual + u' '
                     + QString::number(e.Grupo);
        return l;
    }

    test::TestApp t;
};

TEST_F(ImpresorasCocinaTest, TheEmergencySetLoadsOnlyOfflineAndWhenThereIsOne)
{
    fila("COCINA", "LPT1", true, "PC2", "LPT3", false, 1);
    fila("BARRA", nullptr, false, "PC3", "LPT4", false, 1);   // not direct: no remote mapping
    fila("TERRAZA", "COM2", true, "-", "LPT5", false, 2);     // no remote computer given
    EXPECT_FALSE(HayImpresorasEmergencia(t.app()));
    const QStringList normales{QStringLiteral("COCINA LPT1 PC2 LPT3 1"), QStringLiteral("BARRA BARRA - - 1"),
                               QStringLiteral("TERRAZA COM2 - - 2")};
    EXPECT_EQ(cargadas(false), normales);
    // Offline without emergency printers: the normal set.
    EXPECT_EQ(cargadas(true), normales);

    fila("COCINA", "COM9", false, "-", "-", true, 1);
    EXPECT_TRUE(HayImpresorasEmergencia(t.app()));
    EXPECT_EQ(cargadas(true), QStringList{QStringLiteral("COCINA COM9 - - 1")});
    EXPECT_EQ(cargadas(false), normales);

    // A fixed profile loads its own printers only; the till's mode chooses the set.
    t->state<ParametrosFilasCreadas>().CocinaPerfil = 2;
    EXPECT_EQ(cargadas(false), QStringList{QStringLiteral("TERRAZA COM2 - - 2")});
    t->state<AjustesConexion>().ModoOffline = true;
    CargaImpresorasRemotas(t.app());
    EXPECT_TRUE(t->state<EstadoDespachoCocina>().ListaImpresorasRemotas.isEmpty());
}

// A printer whose profile column is empty is one of profile 1, whether
// every profile loads or profile 1 is fixed; it never joins another.
TEST_F(ImpresorasCocinaTest, APrinterWithoutProfileBelongsToProfileOne)
{
    fila("COCINA", "LPT1", false, "-", "-", false, 2);
    t->state<DataEnvironment>().Connection2().execute(
        QStringLiteral("INSERT INTO ImpresorasCocina (Codigo, Impresora, Grupo) VALUES ('BARRA', 'COM1', NULL)"));
    const struct {
        short perfil;
        QStringList esperadas;
    } casos[] = {
        {0, {QStringLiteral("COCINA LPT1 - - 2"), QStringLiteral("BARRA COM1 - - 1")}},
        {1, {QStringLiteral("BARRA COM1 - - 1")}},
        {2, {QStringLiteral("COCINA LPT1 - - 2")}},
    };
    for (const auto &c : casos) {
        t->state<ParametrosFilasCreadas>().CocinaPerfil = c.perfil;
        EXPECT_EQ(cargadas(false), c.esperadas) << c.perfil;
    }
}

// A profile chosen on the tablets screen is stored for every till and
// loads that profile's printers at once, so the next kitchen send finds
// them.
class PerfilCocinaTest : public test::AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        CreaParametrosLocales(t.app());
        AbreConexionLocal(t.app());
        t->state<DataEnvironment>().Connection2().execute(
            QStringLiteral("INSERT INTO ImpresorasCocina (Codigo, Impresora, ImpresionDirecta, Emergencias, Grupo) "
                           "VALUES ('COCINA', '', 0, 0, 1), ('TERRAZA', 'COM2', 0, 0, 2)"));
        auto &c1 = t->state<DataEnvironment>().Connection1();
        c1.execute(QStringLiteral("DELETE FROM parametros WHERE codigo = 'COCINA_PERFIL'"));
        c1.execute(QStringLiteral("INSERT INTO parametros (codigo, descripcion, valor) VALUES ('COCINA_PERFIL', '', '1')"));
        t->state<ParametrosFilasCreadas>().CocinaPerfil = 1;
    }

    QStringList lista()
    {
        QStringList l;
        for (const ImpresoraRemota &e : t->state<EstadoDespachoCocina>().ListaImpresorasRemotas)
            l << e.Codigo + u' ' + e.impresora;
        return l;
    }
};

TEST_P(PerfilCocinaTest, AProfileChosenOnTheTabletsScreenLoadsItsPrinters)
{
    CargaImpresorasRemotas(t.app());
    // An empty printer takes the place code.
    EXPECT_EQ(lista(), QStringList{QStringLiteral("COCINA COCINA")});
    GrabaPerfilCocina(t.app(), 2);
    EXPECT_EQ(t->state<ParametrosFilasCreadas>().CocinaPerfil, 2);
    EXPECT_EQ(DamePerfilCocina(t.app()), 2);
    EXPECT_EQ(lista(), QStringList{QStringLiteral("TERRAZA COM2")});
}

TPV_ENGINE_TEST_SUITE(PerfilCocinaTest);

} // namespace
