// A split bill shared out in whole cents: every part pays exactly its
// amount, every line is paid exactly once over the parts, and the cents
// fall the same way every time.
#include "core/reparto_division.h"

#include <gtest/gtest.h>

#include <numeric>
#include <random>

namespace {

using tpv::Centimos;

struct CasoReparto {
    const char *nombre;
    QList<Centimos> lineas;
    QList<Centimos> partes;
    QList<QList<Centimos>> esperado;  // empty: only the sums are checked
};

// Checks what must hold for any split. In reparto a row is a part and a column a line, so each row
// must add up to its part's amount and each column to its line's.
void compruebaSumas(const QList<Centimos> &lineas, const QList<Centimos> &partes,
                    const QList<QList<Centimos>> &reparto)
{
    // The sizes come first because at() on a short list would stop the program. An ASSERT leaves
    // this helper only; the calling test goes on.
    ASSERT_EQ(reparto.size(), partes.size());
    for (qsizetype p = 0; p < partes.size(); ++p) {
        ASSERT_EQ(reparto.at(p).size(), lineas.size());
        EXPECT_EQ(std::accumulate(reparto.at(p).cbegin(), reparto.at(p).cend(), Centimos(0)), partes.at(p)) << p;
    }
    for (qsizetype l = 0; l < lineas.size(); ++l) {
        Centimos suma = 0;
        for (const auto &fila : reparto) {
            suma += fila.at(l);
            // A line with a price may not give any part a negative share. A return line is exempt,
            // since its shares must add up to a negative amount.
            if (lineas.at(l) >= 0) {
                EXPECT_GE(fila.at(l), 0) << "line " << l;
            }
        }
        EXPECT_EQ(suma, lineas.at(l)) << "line " << l;
    }
}

TEST(RepartoDivision, PartsAndLinesAddUpExactly)
{
    // In the odd-cents case part one owes 151 of 303: its exact shares are 50.33 and 100.67, cut
    // to 50 and 100. The missing cent goes to the second line, which lost more, giving 50 and 101.
    const CasoReparto casos[] = {
        {"10,00 in three", {1000}, {333, 333, 334}, {{333}, {333}, {334}}},
        {"two lines, equal halves", {250, 750}, {500, 500}, {{125, 375}, {125, 375}}},
        {"odd cents go to the line that lost most", {101, 202}, {151, 152}, {{50, 101}, {51, 101}}},
        {"a one-cent line in three parts", {1, 299}, {100, 100, 100}, {}},
        {"a part that pays nothing", {1200, 300}, {0, 1500}, {{0, 0}, {1200, 300}}},
        {"a free line", {0, 900}, {450, 450}, {{0, 450}, {0, 450}}},
        {"a return line", {-500, 2500}, {1000, 1000}, {}},
        {"unequal parts", {999, 1, 3000}, {2000, 1000, 1000}, {}},
    };
    for (const CasoReparto &c : casos) {
        SCOPED_TRACE(c.nombre);
        const auto reparto = tpv::ReparteLineasPartes(c.lineas, c.partes);
        compruebaSumas(c.lineas, c.partes, reparto);
        if (!c.esperado.isEmpty()) {
            EXPECT_EQ(reparto, c.esperado);
        }
        EXPECT_EQ(tpv::ReparteLineasPartes(c.lineas, c.partes), reparto) << "not deterministic";
    }
}

TEST(RepartoDivision, PartsThatDoNotAddUpAreRefused)
{
    // One cent short of the total (999 against 1000) is enough to get an empty result.
    EXPECT_TRUE(tpv::ReparteLineasPartes({1000}, {500, 499}).isEmpty());
    EXPECT_TRUE(tpv::ReparteLineasPartes({1000}, {}).isEmpty());
}

TEST(RepartoDivision, ProportionalSharesStayWithinACent)
{
    // Equal claims to the odd cent are settled from the front, so 100 over three gives 34 first.
    EXPECT_EQ(tpv::RepartoProporcional(100, {1, 1, 1}), (QList<Centimos>{34, 33, 33}));
    // With no weight to go by, the whole amount falls to the last element.
    EXPECT_EQ(tpv::RepartoProporcional(10, {0, 0}), (QList<Centimos>{0, 10}));
    EXPECT_EQ(tpv::RepartoProporcional(-100, {1, 1, 1}), (QList<Centimos>{-33, -33, -34}));
    // The fixed seed repeats the same 200 splits in each run, so a failure can be reproduced.
    std::mt19937 azar(42);
    for (int vuelta = 0; vuelta < 200; ++vuelta) {
        QList<Centimos> lineas;
        const int n = 1 + int(azar() % 8);
        for (int i = 0; i < n; ++i)
            lineas << Centimos(azar() % 5000);
        const Centimos total = std::accumulate(lineas.cbegin(), lineas.cend(), Centimos(0));
        const int k = 2 + int(azar() % 5);
        QList<Centimos> partes(k, total / k);
        // The last part takes what division leaves over: 1000 in three parts makes 333, 333 and
        // 334.
        partes.last() += total - (total / k) * k;
        const auto reparto = tpv::ReparteLineasPartes(lineas, partes);
        compruebaSumas(lineas, partes, reparto);
        // The share below divides by the total, which is zero when all lines drawn are zero.
        if (total == 0)
            continue;
        // The first part pays each line in its share, within a cent.
        for (qsizetype l = 0; l < lineas.size(); ++l)
            EXPECT_LE(std::abs(double(reparto.at(0).at(l)) - double(lineas.at(l)) * partes.at(0) / total), 1.0);
    }
}

} // namespace
