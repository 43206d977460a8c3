#include "core/data_environment.h"
#include "core/modificador_ticket_regalo.h"
#include "state/parametros_pantalla_ventas.h"
#include "support/test_app.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

namespace tpv {
namespace {

class ModificadorTicketRegaloTest : public test::AppTest
{
protected:
    void SetUp() override
    {
        test::AppTest::SetUp();
    }
    QStringList modificadores()
    {
        QStringList out;
        auto rs = db().query(QStringLiteral("SELECT Codigo, Descripcion FROM ModificadoresImpresion ORDER BY Codigo"));
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            out << rs.text(QStringLiteral("Codigo")) + QLatin1Char(':') + rs.text(QStringLiteral("Descripcion"));
        return out;
    }
};

TEST_P(ModificadorTicketRegaloTest, EnTiendaSeCreaUnaSolaVez)
{
    t->state<ParametrosPantallaVentas>().EsTienda = true;
    CreaModificadorTicketRegalo(t.app());
    CreaModificadorTicketRegalo(t.app());
    EXPECT_EQ(modificadores(), QStringList{QStringLiteral("99:Ticket regalo")});
}

TEST_P(ModificadorTicketRegaloTest, UnModificador99YaExistenteSeRespeta)
{
    db().execute(QStringLiteral("INSERT INTO ModificadoresImpresion (Codigo, Descripcion) VALUES (99, 'Regalo')"));
    t->state<ParametrosPantallaVentas>().EsTienda = true;
    CreaModificadorTicketRegalo(t.app());
    EXPECT_EQ(modificadores(), QStringList{QStringLiteral("99:Regalo")});
}

TEST_P(ModificadorTicketRegaloTest, EnRestauranteNoTocaNada)
{
    CreaModificadorTicketRegalo(t.app());
    EXPECT_TRUE(modificadores().isEmpty());
}

TPV_ENGINE_TEST_SUITE(ModificadorTicketRegaloTest);

} // namespace
} // namespace tpv
