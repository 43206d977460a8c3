// A payment split between two methods, without widgets: the methods
// offered, the second amount following the first, and what the pay key
// refuses.
#include "payment/sesion_dos_cobros.h"

#include <gtest/gtest.h>

namespace tpv {
namespace {

QList<FormaCobroPantalla> formasDosCobros()
{
    return {{QStringLiteral("TAR"), QStringLiteral("Tarjeta"), QStringLiteral("S")},
            {QStringLiteral("CON"), QStringLiteral("Contado"), QStringLiteral("S")}};
}

TEST(SesionDosCobros, OffersCashAndPrintingMethodsButQrPayments)
{
    QList<FormaPagoLista> lista{FormaPagoLista{}};
    lista.append({QStringLiteral("TAR"), QStringLiteral("Tarjeta"), QStringLiteral("S"), false});
    lista.append({QStringLiteral("ZAP"), QStringLiteral("QR"), QStringLiteral("S"), false});
    lista.append({QStringLiteral("CRE"), QStringLiteral("Credito"), QStringLiteral("N"), false});
    lista.append({QStringLiteral("CON"), QStringLiteral("Contado"), QStringLiteral("N"), false});
    const QList<FormaCobroPantalla> f = SesionDosCobros::FormasOfrecidas(lista);
    ASSERT_EQ(f.size(), 2);
    EXPECT_EQ(f.at(0).Codigo, QStringLiteral("TAR"));
    EXPECT_EQ(f.at(1).Codigo, QStringLiteral("CON"));
}

TEST(SesionDosCobros, CashAndEveryPrintingMethodMayBeOffered)
{
    const struct {
        const char *tipo, *codigo;
        bool ofrecida;
    } casos[] = {
        {"N", "CON", true}, {"N", "TAR", false}, {"", "TAR", true}, {"S", "TAR", true},
        {"n", "TAR", true},  // the print type is compared exactly
        {"N", "con", false},
    };
    for (const auto &c : casos)
        EXPECT_EQ(AdmiteFormaPago(QString::fromLatin1(c.tipo), QString::fromLatin1(c.codigo)), c.ofrecida)
            << c.tipo << " " << c.codigo;
}

TEST(SesionDosCobros, StartsOnCashWithTheWholeAmountFirstAndIsRefusedSo)
{
    SesionDosCobros s;
    s.Prepara(2000, formasDosCobros());
    EXPECT_EQ(s.Forma1().Codigo, QStringLiteral("CON"));
    EXPECT_EQ(s.Forma2().Codigo, QStringLiteral("CON"));
    EXPECT_EQ(s.Importe1Centimos(), 2000);
    EXPECT_EQ(s.Importe2Centimos(), 0);
    EXPECT_EQ(s.Rechazo(), QStringLiteral(" No se puede cerrar la venta con dos formas de pago iguales"));
}

TEST(SesionDosCobros, TheSecondAmountFollowsTheFirst)
{
    SesionDosCobros s;
    s.Prepara(2030, formasDosCobros());
    s.EligeForma2(0);
    EXPECT_TRUE(s.PonImporte1(1210));
    EXPECT_EQ(s.Importe2Centimos(), 820);
    EXPECT_TRUE(s.Rechazo().isEmpty());
    EXPECT_EQ(s.FormaPagoVenta(), QStringLiteral("XXX"));
    EXPECT_TRUE(s.DosFormasPago());
    // Above the total the second amount would be negative.
    EXPECT_FALSE(s.PonImporte1(2500));
    EXPECT_EQ(s.Rechazo(), QStringLiteral("Imposible cobrar, la cantidad marcada, es distinta al IMPORTE TOTAL"));
    // A second amount one cent off does not add up; the first stays.
    s.PonImporte1(1000);
    EXPECT_FALSE(s.PonImporte2(1031));
    EXPECT_EQ(s.Importe1Centimos(), 1000);
}

TEST(SesionDosCobros, AFirstAmountOfZeroLeavesTheSecondMethodAlone)
{
    SesionDosCobros s;
    s.Prepara(2000, formasDosCobros());
    s.EligeForma2(0);
    s.PonImporte1(0);
    EXPECT_EQ(s.FormaPagoVenta(), QStringLiteral("TAR"));
    EXPECT_FALSE(s.DosFormasPago());
    s.PonImporte1(2000);
    EXPECT_EQ(s.FormaPagoVenta(), QStringLiteral("XXX"));
    EXPECT_FALSE(s.DosFormasPago());
}

// A prepayment pays 12,50 of 32,40: the cash handed over for the rest is
// taken whole and the excess is the change; by card, or with no payment
// already made, the amounts must add up exactly.
TEST(SesionDosCobros, CashHandedOverForTheRestOfAPaymentMadeGivesChange)
{
    const struct {
        const char *nombre;
        bool pagoHecho;
        const char *forma2;
        Centimos tecleado;
        bool cuadra;
        Centimos importe2, cambio;
    } casos[] = {
        {"a note for the rest", true, "CON", 5000, true, 1990, 3010},
        {"the exact rest", true, "CON", 1990, true, 1990, 0},
        {"short of the rest", true, "CON", 1500, false, 1500, 0},
        {"by card", true, "TAR", 5000, false, 5000, 0},
        {"no payment made", false, "CON", 5000, false, 5000, 0},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        SesionDosCobros s;
        s.Prepara(3240, formasDosCobros());
        if (c.pagoHecho) {
            s.FijaPagoQr({QStringLiteral("PRE"), QStringLiteral("PREPAGO"), QStringLiteral("T")}, 1250);
        } else {
            s.EligeForma1(0);
            s.PonImporte1(1250);
        }
        s.EligeForma2(c.forma2 == QLatin1String("CON") ? s.Formas().size() - 1 : s.Formas().size() - 2);
        ASSERT_EQ(s.Forma2().Codigo, QLatin1String(c.forma2));
        EXPECT_EQ(s.PonImporte2(c.tecleado), c.cuadra);
        EXPECT_EQ(s.Importe1Centimos(), 1250);
        EXPECT_EQ(s.Importe2Centimos(), c.importe2);
        EXPECT_EQ(s.CambioCentimos(), c.cambio);
        EXPECT_EQ(s.Entregado2Centimos(), c.importe2 + c.cambio);
    }
    // The change goes with a new amount 1 or a method that gives none.
    SesionDosCobros s;
    s.Prepara(3240, formasDosCobros());
    s.FijaPagoQr({QStringLiteral("PRE"), QStringLiteral("PREPAGO"), QStringLiteral("T")}, 1250);
    s.EligeForma2(2);
    s.PonImporte2(5000);
    s.EligeForma2(1);
    EXPECT_EQ(s.CambioCentimos(), 0);
}

// QR payments received are amount 2 as they came: amount 1 pays the rest,
// cash beyond it is change, and a sale the QR paid whole is a QR sale.
TEST(SesionDosCobros, AReceivedSecondPaymentStaysAsItCameWhateverAmountOneIsTyped)
{
    const struct {
        const char *nombre;
        bool tarjeta;
        Centimos tecleado;
        bool cuadra;
        Centimos importe1, cambio;
        const char *forma;
    } casos[] = {
        {"the exact rest in cash", false, 1990, true, 1990, 0, "XXX"},
        {"a note for the rest", false, 5000, true, 1990, 3010, "XXX"},
        {"short of the rest", false, 1500, false, 1500, 0, "XXX"},
        {"more than the rest by card", true, 5000, false, 5000, 0, "XXX"},
        {"nothing beside the QR", false, 0, false, 0, 0, "ZAP"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        SesionDosCobros s;
        s.Prepara(3240, formasDosCobros());
        s.FijaPagoRecibido2({QStringLiteral("ZAP"), QStringLiteral("ZAPPER"), QStringLiteral("T")}, 1250);
        EXPECT_EQ(s.Forma2().Codigo, QStringLiteral("ZAP"));
        EXPECT_EQ(s.Forma1().Codigo, QStringLiteral("CON"));
        EXPECT_EQ(s.Importe1Centimos(), 1990);
        if (c.tarjeta)
            s.EligeForma1(0);
        s.EligeForma2(0);  // the received payment's method stays
        EXPECT_EQ(s.Forma2().Codigo, QStringLiteral("ZAP"));
        EXPECT_EQ(s.PonImporte1(c.tecleado), c.cuadra);
        EXPECT_EQ(s.Importe2Centimos(), 1250);
        EXPECT_EQ(s.Importe1Centimos(), c.importe1);
        EXPECT_EQ(s.CambioCentimos(), c.cambio);
        EXPECT_EQ(s.FormaPagoVenta(), QLatin1String(c.forma));
    }
    // Paid whole by QR, amount 1 starts at 0 and the sale is a QR sale; a
    // new amount to collect leaves the QR amount as received.
    SesionDosCobros s;
    s.Prepara(1250, formasDosCobros());
    s.FijaPagoRecibido2({QStringLiteral("ZAP"), QStringLiteral("ZAPPER"), QStringLiteral("T")}, 1250);
    EXPECT_EQ(s.Importe1Centimos(), 0);
    EXPECT_TRUE(s.Cuadra());
    EXPECT_EQ(s.FormaPagoVenta(), QStringLiteral("ZAP"));
    EXPECT_FALSE(s.DosFormasPago());
    s.PonImporte2(900);
    EXPECT_EQ(s.Importe2Centimos(), 1250);
    s.CambiaTotal(2000);
    EXPECT_EQ(s.Importe2Centimos(), 1250);
    EXPECT_EQ(s.Importe1Centimos(), 750);
}

} // namespace
} // namespace tpv
