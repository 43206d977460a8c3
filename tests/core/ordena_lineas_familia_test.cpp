// The lines to print put in family order, and the lists that keep the
// order in which they were entered.
#include "core/ordena_lineas_familia.h"
#include "state/lineas_impresion.h"
#include "support/test_app.h"

#include <gtest/gtest.h>

namespace tpv {
namespace {

// Each case fills the shared print list, sorts it in place and compares the resulting names. One
// line that must keep its place stops the sorting of the whole list: families 3, 1, 2 stay A B C
// when B is weighed with price 2.5, but become B C A when its price is 0.
TEST(OrdenaLineasPorFamilia, SortsByTheFamilysLeadingNumberUnlessALineMustKeepItsPlace)
{
    struct Linea {
        const char *nombre, *familia, *codigo, *tipo;
        double precio;
    };
    const struct {
        const char *caso;
        // Families compare by their leading digits: "02", "9" and "10" count as 2, 9 and 10, while
        // "X5" counts as 0. With families 2, 2, 1, exchanging A and C gives C B A; a stable sort
        // would give C A B.
        QList<Linea> lineas;
        const char *esperado;
    } casos[] = {
        {"three families", {{"A", "3", "10", "N", 1}, {"B", "1", "11", "N", 1}, {"C", "2", "12", "N", 1}}, "B C A"},
        // Exchanges do not keep the order of equal families.
        {"equal families exchanged", {{"A", "2", "10", "N", 1}, {"B", "2", "11", "N", 1}, {"C", "1", "12", "N", 1}}, "C B A"},
        {"numbers, not texts", {{"A", "10", "10", "N", 1}, {"B", "9", "11", "N", 1}, {"C", "02", "12", "N", 1}}, "C B A"},
        {"no leading number counts 0", {{"A", "1", "10", "N", 1}, {"B", "X5", "11", "N", 1}, {"C", "3B", "12", "N", 1}}, "B A C"},
        {"a line without article", {{"A", "3", "10", "N", 1}, {"B", "1", "0098", "N", -1}, {"C", "2", "12", "N", 1}}, "A B C"},
        {"a weighed line with amount", {{"A", "3", "10", "N", 1}, {"B", "1", "11", "W", 2.5}, {"C", "2", "12", "N", 1}}, "A B C"},
        {"a weighed line without amount", {{"A", "3", "10", "N", 1}, {"B", "1", "11", "W", 0}, {"C", "2", "12", "N", 1}}, "B C A"},
        {"no lines", {}, ""},
    };
    test::TestApp t;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // Real lines start at index 1, so the case without lines still has one blank element.
        QList<LineaTicket> lineas{LineaTicket{}};
        for (const Linea &d : c.lineas) {
            LineaTicket l;
            l.Descripcion = QString::fromLatin1(d.nombre);
            l.CodigoFamilia = QString::fromLatin1(d.familia);
            l.Codigo = QString::fromLatin1(d.codigo);
            l.TipoArticulo = QString::fromLatin1(d.tipo);
            l.Precio = d.precio;
            lineas << l;
        }
        auto &imprimir = t->state<EstadoLineasImpresion>().LineasImprimir;
        imprimir = lineas;
        OrdenaLineasPorFamilia(t.app());
        // A wrong size ends the whole test here, before the list is indexed.
        ASSERT_EQ(imprimir.size(), lineas.size());
        // The blank element must stay in front, outside the sort.
        EXPECT_TRUE(imprimir.at(0).Descripcion.isEmpty());
        QStringList orden;
        for (qsizetype i = 1; i < imprimir.size(); ++i)
            orden << imprimir.at(i).Descripcion;
        EXPECT_EQ(orden.join(u' '), QString::fromLatin1(c.esperado));
    }
}

} // namespace
} // namespace tpv
