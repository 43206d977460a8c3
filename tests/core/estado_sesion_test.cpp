/*
 * Tests the stored session of each till and the check for its initial cash. A session is created,
 * closed and reopened through the functions under test, and the row is read back after each step.
 * A second till has a session of its own, to show that a change reaches only the till named in the
 * call. The cash test inserts its movements directly by SQL.
 */
#include "core/estado_sesion.h"
#include "support/imprime_qstring.h"
#include "support/test_app.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

namespace tpv {
namespace {

class EstadoSesionTest : public test::AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
    }
};

TEST_P(EstadoSesionTest, UnaSesionSeCreaSeCierraYSeReabrePorCaja)
{
    // A till without a row is reported through Existe and not as an error.
    EXPECT_FALSE(LeeEstadoSesion(t.app(), QStringLiteral("1")).Existe);

    const QDateTime inicio(QDate(2024, 3, 5), QTime(9, 30, 15));
    GrabaEstadoSesion(t.app(), true, FechaCierreSinCierre(), inicio, QStringLiteral("1"), QStringLiteral("0000"));
    GrabaEstadoSesion(t.app(), true, FechaCierreSinCierre(), inicio, QStringLiteral("2"), QStringLiteral("0000"));
    FilaEstadoSesion fila = LeeEstadoSesion(t.app(), QStringLiteral("1"));
    ASSERT_TRUE(fila.Existe);
    EXPECT_TRUE(fila.Estado);
    EXPECT_EQ(fila.FechaInicio, inicio);
    // An open session still has a closing date: FechaCierreSinCierre() stores 1 January 2003 to
    // mean that there has been no closing.
    EXPECT_EQ(fila.FechaCierre, QDate(2003, 1, 1));
    EXPECT_EQ(fila.UltimaApertura, QStringLiteral("0000"));

    CierreSesion(t.app(), false, QDate(2024, 3, 5), QStringLiteral("1"));
    fila = LeeEstadoSesion(t.app(), QStringLiteral("1"));
    EXPECT_FALSE(fila.Estado);
    EXPECT_EQ(fila.FechaCierre, QDate(2024, 3, 5));
    EXPECT_TRUE(LeeEstadoSesion(t.app(), QStringLiteral("2")).Estado);  // the other till is untouched

    const QDateTime reapertura(QDate(2024, 3, 6), QTime(8, 0));
    // Reopening updates the state, the start and the last opening in the till's session, replacing
    // the "0000" it was created with.
    InicioSesion(t.app(), true, reapertura, QStringLiteral("AUTO"), QStringLiteral("1"));
    fila = LeeEstadoSesion(t.app(), QStringLiteral("1"));
    EXPECT_TRUE(fila.Estado);
    EXPECT_EQ(fila.FechaInicio, reapertura);
    EXPECT_EQ(fila.UltimaApertura, QStringLiteral("AUTO"));
}

TEST_P(EstadoSesionTest, ElDineroInicialSoloCuentaEnElPeriodoAbiertoDeLaCaja)
{
    EXPECT_FALSE(ExisteInicioCaja(t.app(), QStringLiteral("1")));
    // Inserts a cash movement of 50 in which only the period, the type and the till vary.
    auto mov = [&](int z, const char *tipo, const char *caja) {
        db().execute(QStringLiteral("INSERT INTO MovCaja (Z, TMOVIMI, NCaja, Importe, ENTRADA, Responsable) "
                                    "VALUES (?, ?, ?, 50, ?, 'Inicio Caja ')"),
                     {z, QString::fromUtf8(tipo), QString::fromUtf8(caja), true});
    };
    mov(3, "INICIACAJA", "1");   // a closed period
    mov(0, "INICIACAJA", "2");   // another till
    mov(0, "ENTRADA", "1");      // another type
    // Each of the three rows misses in exactly one value, so ignoring the period, the till or the
    // type would turn this answer to true.
    EXPECT_FALSE(ExisteInicioCaja(t.app(), QStringLiteral("1")));
    mov(0, "INICIACAJA", "1");
    EXPECT_TRUE(ExisteInicioCaja(t.app(), QStringLiteral("1")));

    // Cash movements of the open period are not sales, so this stays false.
    EXPECT_FALSE(HayVentasSinZeta(t.app()));
}

TPV_ENGINE_TEST_SUITE(EstadoSesionTest);

} // namespace
} // namespace tpv
