#include "core/mensajes.h"
#include "platform/db_error.h"
#include "startup/formas_pago_iva.h"
#include "support/test_app.h"
#include "support/test_database.h"

#include <QDialog>
#include <gtest/gtest.h>

namespace {

using tpv::CatalogoCobros;

class FormasPagoIvaTest : public tpv::test::DemoAppTest
{
protected:
    void formaPago(const char *codigo, const char *descripcion, int orden, const char *tipo = "F")
    {
        db().execute(QStringLiteral("INSERT INTO FormasPago (Codigo, Descripcion, TipoImpresion, Orden) VALUES (?,?,?,?)"),
                     {QString::fromUtf8(codigo), descripcion ? QVariant(QString::fromUtf8(descripcion)) : QVariant(),
                      tipo ? QVariant(QString::fromUtf8(tipo)) : QVariant(), orden});
    }

    const CatalogoCobros &catalogo() { return t->state<CatalogoCobros>(); }

    QStringList codigos()
    {
        QStringList c;
        for (const auto &f : catalogo().ListaFormasPago)
            c << f.Codigo;
        return c;
    }
};

TEST_P(FormasPagoIvaTest, PaymentMethodsListedByOrderThenDescriptionWithOrderMethodsHidden)
{
    formaPago("VAL", "VALE", 2);      // same order as TARJETA: description decides
    formaPago("BIZ", "BIZUM", 99);
    formaPago("INV", "INVITACION", 100);
    tpv::CargaFormasCobro(t.app());

    EXPECT_EQ(codigos(), (QStringList{"", "CON", "TAR", "VAL", "BIZ", "INV", "PED", "PON"}));
    const auto &lista = catalogo().ListaFormasPago;
    EXPECT_EQ(lista[1].Descripcion, QStringLiteral("EFECTIVO"));
    EXPECT_EQ(lista[1].TipoImpresion, QStringLiteral("F"));
    EXPECT_FALSE(lista[4].Oculta);
    EXPECT_TRUE(lista[5].Oculta);
    EXPECT_EQ(lista[6].TipoImpresion, QStringLiteral("N"));
    EXPECT_TRUE(lista[6].Oculta);
    EXPECT_EQ(lista[7].Descripcion, QStringLiteral("PEDIDO ONLINE"));
    EXPECT_EQ(lista[7].TipoImpresion, QStringLiteral("A"));
    EXPECT_TRUE(lista[7].Oculta);

    // A second load (the login dialogs) rebuilds the list whole.
    db().execute(QStringLiteral("DELETE FROM FormasPago WHERE Codigo IN ('VAL','BIZ','INV')"));
    tpv::CargaFormasCobro(t.app());
    EXPECT_EQ(codigos(), (QStringList{"", "CON", "TAR", "PED", "PON"}));
}

TEST_P(FormasPagoIvaTest, MethodWithoutDescriptionIsReportedAndListedUndefined)
{
    formaPago("CHQ", nullptr, 3, "F");
    QStringList avisos;
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
        avisos << t->state<tpv::EstadoDialogos>().TextoMensaje;
        d.accept();
    });
    tpv::CargaFormasCobro(t.app());

    EXPECT_EQ(avisos, QStringList{"Acceda al backoffice y borre o complete las forma de pago codigo CHQ"});
    const auto &lista = catalogo().ListaFormasPago;
    ASSERT_EQ(lista.size(), 6);
    // alone in its order, so its place does not depend on how nulls sort
    const auto &chq = lista[3];
    EXPECT_EQ(chq.Codigo, QStringLiteral("CHQ"));
    EXPECT_EQ(chq.Descripcion, QStringLiteral("Sin definir"));
    EXPECT_EQ(chq.TipoImpresion, QStringLiteral("N"));
    EXPECT_FALSE(chq.Oculta);
}

TEST_P(FormasPagoIvaTest, MethodWithoutPrintTypeStopsTheLoadKeepingTheRowsBefore)
{
    formaPago("BIZ", "BIZUM", 5, nullptr);
    EXPECT_THROW(tpv::CargaFormasCobro(t.app()), tpv::db::DbError);
    EXPECT_EQ(codigos(), (QStringList{"", "CON", "TAR", "BIZ", "", ""}));
}

TEST_P(FormasPagoIvaTest, VatRatesLoadedByRateWithTheirSurcharge)
{
    db().execute(QStringLiteral("INSERT INTO TiposIva (CodigoIva, Descripcion) VALUES (7, 'IVA SIETE')"));
    db().execute(QStringLiteral("UPDATE TiposIva SET CodigoRecargo = NULL WHERE CodigoIva = 7"));
    tpv::CargaTiposIva(t.app());

    const auto &lista = catalogo().ListaTiposIva;
    ASSERT_EQ(lista.size(), 5);
    EXPECT_EQ(lista[0].Descripcion, QString());
    const struct {
        double iva;
        const char *descripcion;
        double recargo;
    } esperado[] = {{4, "IVA SUPERREDUCIDO", 0.5}, {7, "IVA SIETE", 0}, {10, "IVA RESTAURACION", 1.4}, {21, "IVA GENERAL", 5.2}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(lista[i + 1].CodigoIva, esperado[i].iva);
        EXPECT_EQ(lista[i + 1].Descripcion, QString::fromUtf8(esperado[i].descripcion));
        EXPECT_EQ(lista[i + 1].CodigoRecargo, esperado[i].recargo);
    }
}

TEST_P(FormasPagoIvaTest, EmptyVatTableGetsTheRestaurantRate)
{
    db().execute(QStringLiteral("DELETE FROM TiposIva"));
    tpv::CargaTiposIva(t.app());

    const auto &lista = catalogo().ListaTiposIva;
    ASSERT_EQ(lista.size(), 2);
    EXPECT_EQ(lista[1].CodigoIva, 10);
    EXPECT_EQ(lista[1].Descripcion, QStringLiteral("IVA RESTAURACION"));
    EXPECT_EQ(lista[1].CodigoRecargo, 0);
    const auto rs = db().query(QStringLiteral("SELECT CodigoIva, Descripcion FROM TiposIva"));
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.value("CodigoIva").toDouble(), 10);
    EXPECT_EQ(rs.value("Descripcion").toString(), QStringLiteral("IVA RESTAURACION"));
}

TEST_P(FormasPagoIvaTest, VatTableWithoutSurchargeColumnGetsItWithTheUsualRates)
{
    // through the till's own connection, so its view of the schema is current
    auto &c = t->state<tpv::DataEnvironment>().Connection1();
    c.execute(QStringLiteral("DROP TABLE TiposIva"));
    c.execute(QStringLiteral("CREATE TABLE TiposIva (CodigoIva double precision PRIMARY KEY, Descripcion varchar(50))"));
    for (int iva : {4, 7, 10, 21})
        c.execute(QStringLiteral("INSERT INTO TiposIva (CodigoIva, Descripcion) VALUES (?, 'x')"), {iva});
    c.execute(QStringLiteral("DELETE FROM Parametros WHERE Codigo = 'RECARGO_EQUIVALENCIA'"));
    tpv::CargaTiposIva(t.app());
    // The whole surcharge set-up ran, its switch with it.
    const auto parametro = db().query(QStringLiteral("SELECT Descripcion, Valor FROM Parametros WHERE Codigo = 'RECARGO_EQUIVALENCIA'"));
    ASSERT_EQ(parametro.recordCount(), 1);
    EXPECT_EQ(parametro.value("Descripcion").toString(), QStringLiteral("sE PUEDE USAR EL REGARGO EQUIVALENCIA"));
    EXPECT_EQ(parametro.value("Valor").toString(), QStringLiteral("S"));

    const auto &lista = catalogo().ListaTiposIva;
    ASSERT_EQ(lista.size(), 5);
    EXPECT_EQ(lista[1].CodigoRecargo, 0.5);
    EXPECT_EQ(lista[2].CodigoRecargo, 0);
    EXPECT_EQ(lista[3].CodigoRecargo, 1.4);
    EXPECT_EQ(lista[4].CodigoRecargo, 5.2);

    // Rates set by hand afterwards are not seeded again.
    db().execute(QStringLiteral("UPDATE TiposIva SET CodigoRecargo = 9 WHERE CodigoIva = 21"));
    tpv::CargaTiposIva(t.app());
    EXPECT_EQ(catalogo().ListaTiposIva[4].CodigoRecargo, 9);
}

TPV_ENGINE_TEST_SUITE(FormasPagoIvaTest);

} // namespace
