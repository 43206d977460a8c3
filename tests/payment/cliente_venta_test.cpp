// The sale's customer taken from the customer's stored record, on both
// engines: the card code, discount and surcharge flag come with it in one
// step, a second customer replaces them all, clearing leaves none; on a
// table whose lines carry the customer's discount already (a budget's) the
// discount is not applied again.
#include "core/venta_abierta.h"
#include "payment/consultas_cobro.h"
#include "support/test_app.h"
#include "support/test_database.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace tpv {
namespace {

class ClienteVentaTest : public test::AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        db().execute(QStringLiteral("INSERT INTO Clientes (CodInterno, Codigo, Nombre, Descuento, RecargoEquivalencia) "
                                    "VALUES ('C5', 'T5', 'Ana Cinco', ?, ?), ('C0', '', 'Luis Sin', ?, ?)"),
                     {5.0, true, 0.0, false});
    }
};

TEST_P(ClienteVentaTest, SettingAnotherCustomerOrNoneReplacesCardDiscountAndSurcharge)
{
    auto &venta = t->state<EstadoVenta>();
    const struct {
        const char *paso;
        const char *mesa;
        const char *cliente;  // nullptr: the customer cleared
        const char *tarjeta;
        QString esperaCliente, esperaTarjeta;  // what the sale then holds
        double descuento;
        bool recargo;
    } pasos[] = {
        {"5 % customer", "1", "C5", "T5", QStringLiteral("C5"), QStringLiteral("T5"), 5, true},
        {"another customer", "1", "C0", "", QStringLiteral("C0"), QStringLiteral("0"), 0, false},
        {"the first again", "1", "C5", "T5", QStringLiteral("C5"), QStringLiteral("T5"), 5, true},
        // The payment screens leave no customer as an empty code.
        {"cleared", "1", nullptr, "", QString(), QStringLiteral("0"), 0, false},
        // A budget's lines are priced for its customer already.
        {"5 % customer on a budget's table", "990000012", "C5", "T5", QStringLiteral("C5"), QStringLiteral("T5"), 0, true},
        {"cleared on a budget's table", "990000012", nullptr, "", QString(), QStringLiteral("0"), 0, false},
    };
    for (const auto &p : pasos) {
        SCOPED_TRACE(p.paso);
        venta.PonMesaActual(QString::fromLatin1(p.mesa));
        QSignalSpy avisos(&venta, &VentaAbierta::cambiada);
        if (p.cliente)
            PonClienteTarjeta(t.app(), BuscaClienteCobro(t.app(), QString::fromLatin1(p.cliente)),
                              QString::fromLatin1(p.tarjeta));
        else
            QuitaClienteTarjeta(t.app());
        EXPECT_EQ(venta.ClienteActual, p.esperaCliente);
        EXPECT_EQ(venta.CodInternoCliente, p.esperaTarjeta);
        EXPECT_DOUBLE_EQ(venta.DescuentoActual, p.descuento);
        EXPECT_EQ(venta.AplicaRecargoEquivalencia, p.recargo);
        // One change told once: the discount is worked out in the same step.
        ASSERT_EQ(avisos.size(), 1);
        EXPECT_EQ(avisos.first().at(0).value<VentaAbierta::Parte>(), VentaAbierta::Parte::Cliente);
    }
}

TPV_ENGINE_TEST_SUITE(ClienteVentaTest);

} // namespace
} // namespace tpv
