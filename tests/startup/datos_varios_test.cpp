// The company's fiscal parameters copied into DatosVarios at start-up.
#include "startup/datos_varios.h"

#include "support/test_app.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

namespace tpv {
namespace {

class DatosVariosTest : public test::AppTest
{
protected:
    void parametro(const char *codigo, const QVariant &valor)
    {
        db().execute(QStringLiteral("DELETE FROM Parametros WHERE Codigo = ?"), {QString::fromLatin1(codigo)});
        db().execute(QStringLiteral("INSERT INTO Parametros (Codigo, Valor) VALUES (?, ?)"), {QString::fromLatin1(codigo), valor});
    }
    db::Recordset fila() { return db().query(QStringLiteral("SELECT * FROM DatosVarios")); }
};

TEST_P(DatosVariosTest, EachParameterPresentFillsItsColumnAndTheRestGoOn)
{
    // No P_NOMCOMERCIAL row at all; a null and an empty value; a
    // percentage that is not whole; a trade name with an apostrophe.
    parametro("P_EMPDIRECCION", QStringLiteral("Av. O'Higgins 12"));
    parametro("P_DISTRITO", QVariant());
    parametro("P_DEPARTAMENTO", QStringLiteral("Lima"));
    parametro("P_TIPO_OP", QString());
    parametro("P_DETRACCION_PORCENT", QStringLiteral("12,5"));
    parametro("_NIF", QStringLiteral("20123456789"));
    parametro("_NOMBRE", QStringLiteral("EMPRESA SAC"));

    LeeDatosVarios(t.app());
    db::Recordset r = fila();
    ASSERT_EQ(r.recordCount(), 1);
    EXPECT_EQ(r.text(QStringLiteral("NomComercial")), QStringLiteral("hola"));
    EXPECT_TRUE(r.isNull(QStringLiteral("Provincia")));
    EXPECT_EQ(r.text(QStringLiteral("EmpDireccion")), QStringLiteral("Av. O'Higgins 12"));
    EXPECT_TRUE(r.isNull(QStringLiteral("Distrito")));
    EXPECT_EQ(r.text(QStringLiteral("Departamento")), QStringLiteral("Lima"));
    EXPECT_TRUE(r.isNull(QStringLiteral("Tipo_op")));
    EXPECT_TRUE(r.isNull(QStringLiteral("detraccion_porcent")));
    EXPECT_EQ(r.text(QStringLiteral("EmpRuc")), QStringLiteral("20123456789"));
    EXPECT_EQ(r.text(QStringLiteral("EmpRazonSoc")), QStringLiteral("EMPRESA SAC"));
    EXPECT_TRUE(t.dayLog().contains(QStringLiteral("P_DETRACCION_PORCENT"))) << t.dayLog().toStdString();
    EXPECT_EQ(t->state<DatosVarios>().Departamento, QStringLiteral("Lima"));

    // A later start: an emptied parameter keeps the column, a whole
    // percentage is taken; still one row.
    db().execute(QStringLiteral("UPDATE DatosVarios SET Distrito = 'Miraflores'"));
    parametro("P_DISTRITO", QString());
    parametro("P_DETRACCION_PORCENT", QStringLiteral("12"));
    parametro("P_NOMCOMERCIAL", QStringLiteral("Pepe's"));
    LeeDatosVarios(t.app());
    r = fila();
    ASSERT_EQ(r.recordCount(), 1);
    EXPECT_EQ(r.text(QStringLiteral("Distrito")), QStringLiteral("Miraflores"));
    EXPECT_EQ(r.integer(QStringLiteral("detraccion_porcent")), 12);
    EXPECT_EQ(r.text(QStringLiteral("NomComercial")), QStringLiteral("Pepe's"));
    EXPECT_EQ(t->state<DatosVarios>().detraccion_porcent, 12);

    // Only the fiscal columns are ever named.
    EXPECT_NO_THROW(CopiaParametroDatosVarios(t.app(), QStringLiteral("_NIF"), QStringLiteral("ImpuestoServicio")));
    EXPECT_EQ(fila().number(QStringLiteral("ImpuestoServicio")), 0);
}

TPV_ENGINE_TEST_SUITE(DatosVariosTest);

} // namespace
} // namespace tpv
