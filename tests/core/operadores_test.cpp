/*
 * Seeds three operators and checks how they are loaded into two shared lists, one addressed by
 * operator code and one kept in reading order. CargaOperadores fills both from the database,
 * following the ordering flag in the sales screen settings, while DameOperadores returns the
 * ordered rows directly. Rows go in before any load, and a load that fails must leave the earlier
 * lists intact.
 */
#include "core/error_programa.h"
#include "support/imprime_qstring.h"
#include "core/operadores.h"
#include "state/parametros_documentos.h"
#include "state/parametros_pantalla_ventas.h"
#include "support/test_app.h"
#include "support/test_database.h"

#include <gtest/gtest.h>


namespace tpv {
namespace {

class OperadoresTest : public test::AppTest
{
protected:
    // The rows cover the edge cases: two card codes joined by an asterisk, a null name, null
    // cards, and codes 3, 9 and 12, which sort differently as text.
    void SetUp() override
    {
        AppTest::SetUp();
        operador("12", "ANA", "1234*0", 0);
        operador("3", QVariant(), "77", 2.5);
        operador("9", "BEA", QVariant(), 0);
    }
    void operador(const char *codigo, const QVariant &nombre, const QVariant &tarjetas, double comision)
    {
        db().execute(QStringLiteral("INSERT INTO Operadores (Codigo, Nombre, CodigoBarras, Comision, Activo, Reparto) "
                                    "VALUES (?, ?, ?, ?, ?, ?)"),
                     {QString::fromUtf8(codigo), nombre, tarjetas, comision, true, false});
    }
    // Slot 0 holds no operator, so reading starts at 1.
    QStringList leidos()
    {
        QStringList codigos;
        const auto &lista = t->state<EstadoOperadores>().ListaOperadoresOrden;
        for (int i = 1; i < lista.size(); ++i)
            codigos << lista[i].Codigo;
        return codigos;
    }
};

TEST_P(OperadoresTest, ListasPorCodigoYEnOrdenDeLectura)
{
    t->state<ParametrosPantallaVentas>().OrdenaOperadoresPorNombre = false;
    CargaOperadores(t.app());
    EXPECT_EQ(leidos(), QStringList({"3", "9", "12"}));  // by number, not by text

    const auto &estado = t->state<EstadoOperadores>();
    // The code is the index, so highest code 12 needs 13 slots; unused ones such as 5 hold
    // placeholder values.
    ASSERT_EQ(estado.ListaOperadores.size(), 13);
    EXPECT_EQ(estado.ListaOperadores[3].Nombre, QStringLiteral("Sin Nombre"));
    // "1234*0" splits at the asterisk, and a second part of "0" ends up empty, whereas null cards
    // give "0" in the first field.
    EXPECT_EQ(estado.ListaOperadores[12].CodigoBarras, QStringLiteral("1234"));
    EXPECT_EQ(estado.ListaOperadores[12].CodigoBarras2, QString());
    EXPECT_EQ(estado.ListaOperadores[9].CodigoBarras, QStringLiteral("0"));
    EXPECT_EQ(estado.ListaOperadores[5].Nombre, QStringLiteral("..."));
    EXPECT_EQ(estado.ListaOperadores[5].Foto, QStringLiteral("NOFOTO"));
    EXPECT_EQ(estado.LongitudCodigoBarrasOperador, 4);
    EXPECT_TRUE(t->state<ParametrosDocumentos>().ImprimeComisiones);

    t->state<ParametrosPantallaVentas>().OrdenaOperadoresPorNombre = true;
    CargaOperadores(t.app());
    // The null name sorts first although it loads as "Sin Nombre", which would come after BEA.
    EXPECT_EQ(leidos(), QStringList({"3", "12", "9"}));  // no name first
}

TEST_P(OperadoresTest, LaConsultaOrdenaPorElNumeroDelCodigoOPorNombre)
{
    const auto codigos = [](db::Recordset rs) {
        QStringList c;
        for (; !rs.eof(); rs.moveNext())
            c << rs.text(QStringLiteral("Codigo"));
        return c;
    };
    // Here true means by code, the opposite sense of OrdenaOperadoresPorNombre.
    EXPECT_EQ(codigos(DameOperadores(t.app(), true)), QStringList({"3", "9", "12"}));
    EXPECT_EQ(codigos(DameOperadores(t.app(), false)), QStringList({"3", "12", "9"}));

    db::Recordset rs = DameOperadores(t.app(), true);
    for (const char *columna : {"Codigo", "Nombre", "Foto", "Activo", "CodigoBarras", "Reparto", "Comision"})
        EXPECT_TRUE(rs.hasField(QString::fromLatin1(columna))) << columna;
    EXPECT_EQ(rs.number(QStringLiteral("Comision")), 2.5);
}

TEST_P(OperadoresTest, UnCodigoQueNoEsNumeroParaLaCarga)
{
    CargaOperadores(t.app());
    operador("X1", "MAL", QVariant(), 0);
    t->state<ParametrosPantallaVentas>().OrdenaOperadoresPorNombre = true;
    EXPECT_THROW(CargaOperadores(t.app()), ErrorPrograma);
    // Slot 0 plus the three operators of the first load.
    EXPECT_EQ(t->state<EstadoOperadores>().ListaOperadoresOrden.size(), 4);  // the lists stay as they were
}

TPV_ENGINE_TEST_SUITE(OperadoresTest);

} // namespace
} // namespace tpv
