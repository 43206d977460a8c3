// Names and pictures of operators: from the cache, and from Operadores for
// a code the cache does not hold; for the history, also from the removed
// operators' table.
#include "core/nombre_foto_operador.h"

#include "core/operadores.h"
#include "support/test_app.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

namespace tpv {
namespace {

class NombreFotoOperadorTest : public test::AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        auto &lista = t->state<EstadoOperadores>().ListaOperadores;
        lista.resize(4);
        for (DatosOperador &o : lista) {
            o.Nombre = QStringLiteral("...");
            o.Foto = QStringLiteral("NOFOTO");
        }
        lista[1] = DatosOperador{QStringLiteral("ANA"), QStringLiteral("1"), QStringLiteral("ana.png"), true, false, {}, {}};
        lista[3] = DatosOperador{QStringLiteral("LUIS"), QStringLiteral("3"), QStringLiteral("SINFOTO"), true, false, {}, {}};
        // Added at another till after this one loaded its cache: above its
        // highest code, and in a free slot below it.
        db().execute(QStringLiteral("INSERT INTO Operadores (Codigo, Nombre, Foto) VALUES ('7', 'NUEVA', 'nueva.png')"));
        db().execute(QStringLiteral("INSERT INTO Operadores (Codigo, Nombre) VALUES ('0', 'CERO')"));
        db().execute(QStringLiteral("INSERT INTO OperadoresBorrados (Codigo, Nombre) VALUES ('2', 'PEDRO')"));
    }
};

TEST_P(NombreFotoOperadorTest, TheCacheAndForTheHistoryTheRemovedAndTheNewOperators)
{
    const struct {
        const char *codigo, *nombre, *foto, *nombreBorrado;
    } casos[] = {
        {"1", "ANA", "ana.png", "ANA"},
        {"2", "...", "SINFOTO", "PEDRO"},     // between two operators; removed
        {"7", "NUEVA", "nueva.png", "NUEVA"}, // added since the cache was loaded
        {"0", "CERO", "SINFOTO", "CERO"},     // added in a free slot
        {"9", "...", "SINFOTO", "..."},
        {"x", "...", "SINFOTO", "..."},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.codigo);
        const NombreFotoOperador r = DameNombreFotoOperador(t.app(), QString::fromLatin1(c.codigo));
        EXPECT_EQ(r.Nombre, QString::fromLatin1(c.nombre));
        EXPECT_EQ(r.Foto, QString::fromLatin1(c.foto));
        const NombreFotoOperador b = DameNombreFotoOperadorBorrado(t.app(), QString::fromLatin1(c.codigo));
        EXPECT_EQ(b.Nombre, QString::fromLatin1(c.nombreBorrado));
    }
    EXPECT_EQ(DameNombreFotoOperadorBorrado(t.app(), QStringLiteral("2")).Foto, QStringLiteral("SINFOTO"));
}

TPV_ENGINE_TEST_SUITE(NombreFotoOperadorTest);

} // namespace
} // namespace tpv
