// Codes turned into their texts, with the fixed text of a code that does
// not exist.
#include "core/descripciones_codigos.h"

#include "core/descripcion_caja.h"
#include "core/descripcion_calificador.h"
#include "core/descripcion_familia.h"

#include "core/data_environment.h"
#include "state/catalogo_cobros.h"
#include "support/test_app.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

namespace tpv {
namespace {

class DescripcionesCodigosTest : public test::AppTest {};

// The steps are ordered: the lookups that expect a missing row run before that row is inserted,
// and the connection is closed at the very end.
TEST_P(DescripcionesCodigosTest, EachLookUpAnswersItsTextOrItsFixedText)
{
    db().execute(QStringLiteral("INSERT INTO MaestroArticulos (Codigo, Descripcion, CodigoFamilia) VALUES ('0001', 'CAFE', '01')"));
    db().execute(QStringLiteral("INSERT INTO MaestroFamilia (Codigo, Descripcion, DTactil) VALUES ('01', 'BEBIDAS', 'Bebidas')"));
    // Has no DTactil, so the touch lookup must answer with the fixed text and not fall back to
    // POSTRES.
    db().execute(QStringLiteral("INSERT INTO MaestroFamilia (Codigo, Descripcion) VALUES ('02', 'POSTRES')"));
    db().execute(QStringLiteral("INSERT INTO Cajas (ncaja, DescripcionCaja) VALUES ('1', 'BARRA')"));
    db().execute(QStringLiteral("INSERT INTO Clientes (CodInterno, Nombre, Dni) VALUES ('7', 'BAR PEPE', 'B123')"));
    auto &app = t.app();

    EXPECT_EQ(DameDescripcionArticulo(app, QStringLiteral("0001")), QStringLiteral("CAFE"));
    EXPECT_EQ(DameDescripcionArticulo(app, QStringLiteral("9999")), QStringLiteral("Articulo Borrado"));
    // The touch text of a missing article is a single blank, unlike the wording that the full
    // description gives.
    EXPECT_EQ(DameDescripcionTactilArticulo(app, QStringLiteral("9999")), QStringLiteral(" "));
    EXPECT_EQ(DameDescripcionFamilia(app, QStringLiteral("01")), QStringLiteral("BEBIDAS"));
    EXPECT_EQ(DameDescripcionFamilia(app, QStringLiteral("99")), QStringLiteral("Familia No Codificada"));
    EXPECT_EQ(DameDescripcionTactilFamilia(app, QStringLiteral("01")), QStringLiteral("Bebidas"));
    EXPECT_EQ(DameDescripcionTactilFamilia(app, QStringLiteral("02")), QStringLiteral("Familia No Codificada"));
    EXPECT_EQ(DameDescripcionTactilFamilia(app, QStringLiteral("99")), QStringLiteral("Familia No Codificada"));
    EXPECT_EQ(DameNombreCaja(app, QStringLiteral("1")), QStringLiteral("BARRA"));
    // The two till lookups differ on a missing till: this one answers "Sin Nombre", the other an
    // empty text.
    EXPECT_EQ(DameNombreCaja(app, QStringLiteral("01")), QStringLiteral("Sin Nombre"));
    // The till number is compared as text: a leading zero is another till.
    EXPECT_EQ(DameDescripcionCaja(app, QStringLiteral("1")), QStringLiteral("BARRA"));
    EXPECT_EQ(DameDescripcionCaja(app, QStringLiteral("01")), QString());
    // Code 0 stands for no qualifier and gives an empty text, whereas a code without a row gives "
    // ...".
    EXPECT_EQ(DameDescripcionCalificador(app, 0), QString());
    EXPECT_EQ(DameDescripcionCalificador(app, 42), QStringLiteral(" ..."));
    db().execute(QStringLiteral("INSERT INTO Calificadores (Codigo, Descripcion) VALUES ('42', 'SIN HIELO')"));
    // The same code was asked for before the insert, so this also shows that the earlier miss was
    // not remembered.
    EXPECT_EQ(DameDescripcionCalificador(app, 42), QStringLiteral("SIN HIELO"));

    const DatosNombre cliente = DameNombreDniCliente(app, QStringLiteral("7"));
    EXPECT_EQ(cliente.Dato, QStringLiteral("B123"));
    EXPECT_EQ(cliente.Nombre, QStringLiteral("BAR PEPE"));
    // For a client that is found, Extra repeats the name; for a deleted one it is a single blank.
    EXPECT_EQ(cliente.Extra, QStringLiteral("BAR PEPE"));
    // Code 0 gets its own fixed name, and an empty code counts as a deleted client whose Dato is
    // "0".
    EXPECT_EQ(DameNombreDniCliente(app, QStringLiteral("0")).Nombre, QStringLiteral("Cliente Varios"));
    const DatosNombre borrado = DameNombreDniCliente(app, QString());
    EXPECT_EQ(borrado.Nombre, QStringLiteral("Cliente Borrado"));
    EXPECT_EQ(borrado.Dato, QStringLiteral("0"));
    EXPECT_EQ(borrado.Extra, QStringLiteral(" "));

    EXPECT_FALSE(HayFormasSoloPagos(app));
    db().execute(QStringLiteral("INSERT INTO FormasPago (Codigo, Descripcion, SoloPagos) VALUES ('PAG', 'PAGOS', ?)"), {true});
    EXPECT_TRUE(HayFormasSoloPagos(app));
    t->state<DataEnvironment>().Connection1().close();
    // The row is still in the table, so false here means that a failed query is answered as if
    // there were no such method.
    EXPECT_FALSE(HayFormasSoloPagos(app));
}

// These lookups read the list held in CatalogoCobros, so a plain application without table rows is
// enough.
TEST(FormasPagoCacheTest, DescriptionPrintTypeAndTheMethodsThatPrintNothing)
{
    test::TestApp t;
    // Entry 0 is a blank filler, with the real methods after it. The third value of each is the
    // print type, where N means that nothing is printed.
    t->state<CatalogoCobros>().ListaFormasPago = {FormaPagoLista{},
                                                 FormaPagoLista{QStringLiteral("CON"), QStringLiteral("CONTADO"), QStringLiteral("T"), false},
                                                 FormaPagoLista{QStringLiteral("ALB"), QStringLiteral("ALBARAN"), QStringLiteral("N"), false}};
    auto &app = t.app();
    EXPECT_EQ(DameDescripcionFormaPago(app, QStringLiteral("CON")), QStringLiteral("CONTADO"));
    // The code xXx is not in the list and has its own text.
    EXPECT_EQ(DameDescripcionFormaPago(app, QStringLiteral("xXx")), QStringLiteral("Multi."));
    // Codes are compared by case, so "con" is not found, and an unknown code is returned as its
    // own description.
    EXPECT_EQ(DameDescripcionFormaPago(app, QStringLiteral("con")), QStringLiteral("con"));
    EXPECT_EQ(DameTipoImpresionFormaPago(app, QStringLiteral("CON")), QStringLiteral("T"));
    // An unlisted method has print type F, which is why FormaPagoNoImprime is false for TAR below.
    EXPECT_EQ(DameTipoImpresionFormaPago(app, QStringLiteral("TAR")), QStringLiteral("F"));
    EXPECT_TRUE(FormaPagoNoImprime(app, QStringLiteral("ALB")));
    EXPECT_FALSE(FormaPagoNoImprime(app, QStringLiteral("CON")));
    EXPECT_FALSE(FormaPagoNoImprime(app, QStringLiteral("TAR")));
}

TPV_ENGINE_TEST_SUITE(DescripcionesCodigosTest);

} // namespace
} // namespace tpv
