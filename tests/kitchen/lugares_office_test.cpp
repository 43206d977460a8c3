// The preparation places the office printer leaves out, and whether a sale
// has a line the office prints.
#include "core/venta_abierta.h"
#include "kitchen/lugares_office.h"
#include "kitchen/ticket_office.h"
#include "state/ajustes_cocina.h"
#include "support/test_app.h"

#include <gtest/gtest.h>

namespace tpv {
namespace {

// The lookup is a plain substring search over the whole list text, after the place is upper-cased.
// That is why "1" is found in "10,12" and an empty place in a list that has text, while an empty
// list excludes nothing, not even the empty place.
TEST(LugaresOffice, APlaceIsLeftOutWhenTheListHoldsItInAnyCase)
{
    // The list as the local settings leave it: upper-cased.
    const struct {
        const char *lista, *lugar;
        bool excluido;
    } casos[] = {
        {"COCINA1,BARRA", "barra", true},
        {"COCINA1,BARRA", "BARRA", true},
        {"COCINA1,BARRA", "COCINA", true},  // found inside COCINA1: no separators
        {"COCINA1,BARRA", "TERRAZA", false},
        {"COCINA1,BARRA", "0", false},
        {"10,12", "1", true},
        {"10,12", "", true},
        {"", "BARRA", false},
        {"", "", false},
    };
    test::TestApp t;
    for (const auto &c : casos) {
        t->state<AjustesCocina>().PuertoOfficeExcluidos = QString::fromLatin1(c.lista);
        EXPECT_EQ(EstaEnListaLugares(t.app(), QString::fromLatin1(c.lugar)), c.excluido) << c.lista << " / " << c.lugar;
    }
}

TEST(LugaresOffice, OnlyALineForAPrintedPlaceCountsForTheOffice)
{
    // A place of "0" does not count as one to print. {"0", "BARRA"} gives false although "0" is
    // not in the list, and {"0", "TERRAZA"} gives true because of TERRAZA alone.
    const struct {
        QStringList lugares;
        bool fuera;
    } casos[] = {
        {{"0", "BARRA"}, false},
        {{"BARRA", "COCINA1"}, false},
        {{"0", "TERRAZA"}, true},
        {{"BARRA", "0", "POSTRES"}, true},
        {{}, false},
    };
    test::TestApp t;
    t->state<AjustesCocina>().PuertoOfficeExcluidos = QStringLiteral("COCINA1,BARRA");
    for (const auto &c : casos) {
        // A default line heads every case, so the case without places still has one line in the
        // sale and must give false.
        QList<LineaTicket> lineas{LineaTicket{}};
        for (const QString &lugar : c.lugares) {
            LineaTicket l;
            l.Lugarpreparacion = lugar;
            lineas << l;
        }
        // Replacing the whole list keeps the lines of one case out of the next.
        t->state<EstadoVenta>().SustituyeLineas(lineas);
        EXPECT_EQ(HayLineasFueraListaLugares(t.app()), c.fuera) << c.lugares.join(u',').toStdString();
    }
}

} // namespace
} // namespace tpv
