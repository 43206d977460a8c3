// Tills that start together on a new server database add the same default
// rows: the second one waits for the first and adds nothing, with no error.
#include "startup/cargas_pendientes.h"
#include "startup/parametros_globales.h"

#include "support/imprime_qstring.h"
#include "support/test_app.h"
#include "support/espera_bloqueo.h"
#include "support/test_database.h"

#include <QElapsedTimer>
#include <QThread>

#include <exception>
#include <functional>
#include <thread>

#include <gtest/gtest.h>

namespace tpv {
namespace {

class ArranqueConcurrenteTest : public test::AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
    }
};

// What `hacer` threw (empty when it threw nothing).
QString falloDe(const std::function<void()> &hacer)
{
    try {
        hacer();
    } catch (const db::DbError &e) {
        return e.message();
    } catch (const std::exception &e) {
        return QString::fromStdString(e.what()) + u' ';
    }
    return {};
}

TEST_P(ArranqueConcurrenteTest, TheSecondTillAddingADefaultParameterWaitsAndAddsNothing)
{
    // The first till has added the row and not committed yet.
    auto otra = db::openConnection(connectionString());
    db::Transaction primera(*otra);
    otra->execute(QStringLiteral("INSERT INTO Parametros (Codigo, Descripcion, Valor) VALUES ('TPV_CARRERA', 'd', '1')"));

    bool anadida = true;
    QString fallo;
    std::thread segunda([&] {
        fallo = falloDe([&] {
            anadida = AnadeParametroGlobal(t.app(), QStringLiteral("TPV_CARRERA"), QStringLiteral("d"), QStringLiteral("2"));
        });
    });
    // Until the second till waits on the first one's row.
    test::EsperaSesionBloqueada(connectionString());
    primera.commit();
    segunda.join();

    EXPECT_TRUE(fallo.isEmpty()) << "the second till must see no error: " << fallo.toStdString();
    EXPECT_FALSE(anadida);
    EXPECT_EQ(db().query(QStringLiteral("SELECT Valor FROM Parametros WHERE Codigo = 'TPV_CARRERA'")).value(0).toString(),
              QStringLiteral("1"));
}

TEST_P(ArranqueConcurrenteTest, TheSecondTillSeedingTheCashMovementTypesWaitsAndAddsNothingTwice)
{
    // The first till has added one of the types and not committed yet.
    auto otra = db::openConnection(connectionString());
    db::Transaction primera(*otra);
    otra->execute(QStringLiteral("INSERT INTO TiposMovCaja (Codigo, Descripcion) VALUES ('INICIACAJA', 'De la primera')"));

    QString fallo;
    std::thread segunda([&] { fallo = falloDe([&] { CreaTiposMovCaja(t.app()); }); });
    EXPECT_LT(test::EsperaSesionBloqueada(connectionString()), 20000) << "the second till never waited on the first one's row";
    primera.commit();
    segunda.join();

    EXPECT_TRUE(fallo.isEmpty()) << "the second till must see no error: " << fallo.toStdString();
    EXPECT_EQ(db().query(QStringLiteral("SELECT COUNT(*) FROM TiposMovCaja")).value(0).toInt(), 4);
    EXPECT_EQ(db().query(QStringLiteral("SELECT Descripcion FROM TiposMovCaja WHERE Codigo = 'INICIACAJA'")).value(0).toString(),
              QStringLiteral("De la primera"));
    // A till starting later finds every type in place.
    CreaTiposMovCaja(t.app());
    EXPECT_EQ(db().query(QStringLiteral("SELECT COUNT(*) FROM TiposMovCaja")).value(0).toInt(), 4);
}

TPV_SERVER_TEST_SUITE(ArranqueConcurrenteTest);

} // namespace
} // namespace tpv
