// The cash-machine side of a closing, against a fake machine: what it is
// asked to collect, what a cancelled collection leaves, and what is paid
// back when the document could not be stored.
#include "sales/pagos_cajon.h"

#include "payment/cobro_cajon.h"
#include "state/estado_cajon.h"
#include "support/test_app.h"

#include <gtest/gtest.h>

namespace tpv {
namespace {

class PagosCajonTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        t->state<EstadoCajon>().ConCajonAuto = true;
        auto &enlace = t->state<EnlaceCajonCobro>();
        enlace.CobraVentaCajon = [this](App &, const QString &importe, const QString &, QString &entregado,
                                        QString &cambio) {
            pedidos << importe;
            entregado = QStringLiteral("50,00");
            cambio = QStringLiteral("29,50");
            // A second collection of one entry may report its own amounts.
            if (pedidos.size() > 1 && !segundo.first.isEmpty()) {
                entregado = segundo.first;
                cambio = segundo.second;
            }
            return !cancela;
        };
        enlace.DispensaImporteCajon = [this](App &, const QString &centimos) {
            pagados << centimos;
            return 1.0;
        };
    }

    DatosDocumento documento(const QString &forma, Centimos importe, Centimos bote = 0)
    {
        DatosDocumento d;
        d.FormaPagoDocumento = forma;
        d.ImporteDocumento = importe;
        d.BoteDocumento = bote;
        return d;
    }

    test::TestApp t;
    QStringList pedidos;
    QStringList pagados;
    bool cancela = false;
    std::pair<QString, QString> segundo;  // handed over and change of a second collection
};

TEST_F(PagosCajonTest, CashIsCollectedWithItsTip)
{
    IniciaPagosCajon(t.app());
    AñadePagoCajon(t.app(), documento(QStringLiteral("CON"), 2000, 150), {});
    EXPECT_TRUE(CobraDocumentoCajon(t.app(), 1));
    EXPECT_EQ(pedidos, QStringList{QStringLiteral("21,50")});
    const auto &p = t->state<EstadoPagosCajon>().PagosCajon.at(1);
    EXPECT_EQ(p.Documento.EntregadoDocumento, 5000);
    EXPECT_EQ(p.Documento.CambioDocumento, 2950);
    EXPECT_FALSE(p.Documento.OperacionCajon.isEmpty());
}

TEST_F(PagosCajonTest, APartOfASplitBillIsCollectedForItsBase)
{
    IniciaPagosCajon(t.app());
    DatosDocumento d = documento(QStringLiteral("CON"), 4000);
    d.BaseDocumento = 1500;
    AñadePagoCajon(t.app(), d, {});
    EXPECT_TRUE(CobraDocumentoCajon(t.app(), 1));
    EXPECT_EQ(pedidos, QStringList{QStringLiteral("15,00")});
    EXPECT_EQ(t->state<EstadoPagosCajon>().PagosCajon.at(1).Documento.ImporteDocumento, 4000);
}

TEST_F(PagosCajonTest, TwoCashMethodsAreCollectedTwice)
{
    IniciaPagosCajon(t.app());
    DatosDocumento d = documento(QStringLiteral("XXX"), 3000, 100);
    d.FormaPago1Documento = d.FormaPago2Documento = QStringLiteral("CON");
    d.Importe1Documento = 1000;
    d.Importe2Documento = 2000;
    AñadePagoCajon(t.app(), d, {});
    segundo = {QStringLiteral("20,00"), QStringLiteral("0,00")};
    EXPECT_TRUE(CobraDocumentoCajon(t.app(), 1));
    EXPECT_EQ(pedidos, (QStringList{QStringLiteral("11,00"), QStringLiteral("20,00")}));
    // The entry keeps what the second collection reported.
    const auto &p = t->state<EstadoPagosCajon>().PagosCajon.at(1);
    EXPECT_EQ(p.Documento.EntregadoDocumento, 2000);
    EXPECT_EQ(p.Documento.CambioDocumento, 0);
    EXPECT_FALSE(p.Documento.Cancelado);
}

TEST_F(PagosCajonTest, CardIsNotCollectedNorPaidBack)
{
    IniciaPagosCajon(t.app());
    AñadePagoCajon(t.app(), documento(QStringLiteral("TAR"), 2000), {});
    EXPECT_TRUE(CobraDocumentoCajon(t.app(), 1));
    DevuelvePagosCajon(t.app());
    EXPECT_TRUE(pedidos.isEmpty());
    EXPECT_TRUE(pagados.isEmpty());
}

TEST_F(PagosCajonTest, ACancelledCollectionIsNotPaidBack)
{
    cancela = true;
    IniciaPagosCajon(t.app());
    AñadePagoCajon(t.app(), documento(QStringLiteral("CON"), 2000), {});
    EXPECT_FALSE(CobraDocumentoCajon(t.app(), 1));
    EXPECT_TRUE(t->state<EstadoPagosCajon>().PagosCajon.at(1).Documento.Cancelado);
    DevuelvePagosCajon(t.app());
    EXPECT_TRUE(pagados.isEmpty());
}

TEST_F(PagosCajonTest, WhatWasCollectedIsPaidBackInCents)
{
    IniciaPagosCajon(t.app());
    AñadePagoCajon(t.app(), documento(QStringLiteral("CON"), 2050), {});
    ASSERT_TRUE(CobraDocumentoCajon(t.app(), 1));
    t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), platform::ScriptedDialogs::accept());
    DevuelvePagosCajon(t.app());
    EXPECT_EQ(pagados, QStringList{QStringLiteral("2050")});
}

TEST_F(PagosCajonTest, WithoutTheMachineNothingIsCollected)
{
    t->state<EstadoCajon>().ConCajonAuto = false;
    IniciaPagosCajon(t.app());
    AñadePagoCajon(t.app(), documento(QStringLiteral("CON"), 2000), {});
    EXPECT_TRUE(CobraDocumentoCajon(t.app(), 1));
    EXPECT_TRUE(pedidos.isEmpty());
}

} // namespace
} // namespace tpv
