/*
 * Checks the text of the two-part totals line and the deferred hand-over of a pair of totals to
 * the sales screen, where a later pair replaces one still waiting.
 */
#include "printing/visor_totales.h"
#include "platform/wait.h"
#include "state/totales_pantalla_ventas.h"
#include "support/test_app.h"

#include <gtest/gtest.h>

namespace {

TEST(LineaVisorTotales, OneTextLeftAlignedOrTwoRightAlignedHalves)
{
    // Each half is padded to 20 characters and the second text comes first. A text of 21 is not
    // cut, so the line grows to 41; "ó" is swapped for the character U+00A2.
    const struct {
        const char *primero;
        const char *segundo;
        const char *linea;
    } casos[] = {
        {"12,50", "", "12,50                                   "},
        {"12,50", "  ", "12,50                                   "},
        {"Total", "Devol", "               Devol               Total"},
        {"Total  12,50", "Devolución 0,00", "     Devoluci\u00a2n 0,00        Total  12,50"},
        {"123456789012345678901", "x", "                   x123456789012345678901"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(tpv::LineaVisorTotales(QString::fromUtf8(c.primero), QString::fromUtf8(c.segundo)),
                  QString::fromUtf8(c.linea))
            << c.primero << "|" << c.segundo;
}

TEST(EnvioTotales, OnlyTheLatestPairReachesTheTotalButton)
{
    tpv::test::TestApp t;
    auto &totales = t->state<tpv::TotalesPantallaVentas>();
    tpv::EnvioTotales(t.app(), QStringLiteral("Total 12,50"), QStringLiteral("Cambio 0,00"));
    tpv::EnvioTotales(t.app(), QStringLiteral("Total 20,00"), QStringLiteral("Cambio 7,50"));
    EXPECT_TRUE(totales.FpbTotal.isEmpty());  // deferred
    // The text arrives only once events are processed, so the check waits for it.
    tpv::platform::waitUntil([&] { return !totales.FpbTotal.isEmpty(); }, 3000, 20);
    EXPECT_EQ(totales.FpbTotal, QStringLiteral("Total 20,00\rCambio 7,50"));
    // Two empty texts clear it.
    tpv::EnvioTotales(t.app(), QString(), QString());
    tpv::platform::waitUntil([&] { return totales.FpbTotal == u"\r"; }, 3000, 20);
    // The separator between both texts stays, so a cleared button holds "\r" and is not empty.
    EXPECT_EQ(totales.FpbTotal, QStringLiteral("\r"));
}

} // namespace
