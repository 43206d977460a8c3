#include "printing/visor_totales.h"

#include <gtest/gtest.h>

namespace {

TEST(LineaVisorTotales, OneTextLeftAlignedOrTwoRightAlignedHalves)
{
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

} // namespace
