/*
 * Loads ticket lines, runs the preparation on the head line and compares the line numbers filed
 * under (course, position). Three arrays in the shared ComponentesMenu state are watched: the line
 * array, the chosen array and the flat list, each with position rules of its own. ponLineas must
 * run before a preparation, which is given just the head's number and finds the lines in the app's
 * sale state.
 */
#include "core/error_programa.h"
#include "orders/componentes_menu.h"
#include "core/venta_abierta.h"
#include "support/test_app.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using tpv::ComponentesMenu;
using tpv::LanzamientoEditor;
using tpv::LineaTicket;

struct Linea {
    const char *tipo;
    const char *grupo;
};

// Entry (course, position) of an array holding line number `nlinea`.
struct Entrada {
    int curso;
    int posicion;
    const char *nlinea;
};

struct Caso {
    const char *nombre;
    std::vector<Linea> lineas;  // line 1 is the head line, numbered from 1
    // The key and the grid press differ in where a run with an empty course starts in the line
    // array, and in whether the list takes the kitchen flag.
    LanzamientoEditor lanzamiento;
    std::vector<Entrada> enLinea;
    std::vector<Entrada> elegidos;
    int enLista;  // lines copied into PlatosMenuLista
};

class PreparaComponentesMenuTest : public ::testing::TestWithParam<Caso>
{
};

void ponLineas(tpv::App &app, const std::vector<Linea> &lineas)
{
    QList<LineaTicket> lt(1);
    for (const Linea &l : lineas) {
        LineaTicket nueva;
        nueva.Nlinea = QString::number(lt.size());
        nueva.Codigo = QStringLiteral("A") + nueva.Nlinea;
        nueva.Descripcion = QStringLiteral("Plato ") + nueva.Nlinea;
        nueva.TipoArticulo = QLatin1String(l.tipo);
        nueva.Grupo = QLatin1String(l.grupo);
        nueva.Cantidad = 2;
        nueva.Cocina = true;
        lt.append(nueva);
    }
    app.state<tpv::EstadoVenta>().SustituyeLineas(lt);
}

TEST_P(PreparaComponentesMenuTest, FilesTheComponentsByRunOfCourses)
{
    const Caso &c = GetParam();
    tpv::test::TestApp t;
    ponLineas(t.app(), c.lineas);

    tpv::PreparaComponentesMenu(t.app(), 1, c.lanzamiento);

    const auto &arrays = t->state<ComponentesMenu>();
    for (const Entrada &e : c.enLinea) {
        const LineaTicket l = arrays.PlatosMenuLinea.entrada(e.curso, e.posicion);
        EXPECT_EQ(l.Nlinea, QLatin1String(e.nlinea)) << e.curso << "," << e.posicion;
        if (*e.nlinea) {
            EXPECT_EQ(l.Codigo, QStringLiteral("A") + QLatin1String(e.nlinea));
        }
    }
    for (const Entrada &e : c.elegidos)
        EXPECT_EQ(arrays.PlatosMenuElegidos.entrada(e.curso, e.posicion).Nlinea, QLatin1String(e.nlinea))
            << e.curso << "," << e.posicion;
    for (int i = 1; i <= c.enLista + 1; ++i)
        EXPECT_EQ(arrays.PlatosMenuLista.entrada(1, i).Nlinea, i <= c.enLista ? QString::number(i + 1) : QString());
}

const Caso kCasos[] = {
    {"HeadIsTheLastLine", {{"M", "0"}}, LanzamientoEditor::PulsacionGrid, {{1, 1, ""}}, {{1, 1, ""}}, 0},
    {"AnotherTypeFollows", {{"M", "0"}, {"E", "1"}, {"P", "1"}}, LanzamientoEditor::PulsacionGrid,
     {{1, 1, ""}}, {{1, 1, ""}}, 0},
    {"CourseZeroIsCourseOne", {{"M", "0"}, {"P", "0"}, {"P", "0"}}, LanzamientoEditor::TeclaModificar,
     {{1, 1, "2"}, {1, 2, "3"}}, {{1, 1, "2"}, {1, 2, "3"}}, 2},
    {"EmptyCourseByKeyStartsAtOne", {{"M", "0"}, {"P", ""}, {"P", ""}}, LanzamientoEditor::TeclaModificar,
     {{1, 1, "2"}, {1, 2, "3"}}, {{1, 1, "2"}, {1, 2, "3"}}, 2},
    {"EmptyCourseByGridStartsAtTwo", {{"M", "0"}, {"P", ""}, {"P", ""}}, LanzamientoEditor::PulsacionGrid,
     {{1, 1, ""}, {1, 2, "2"}, {1, 3, "3"}}, {{1, 1, "2"}, {1, 2, "3"}}, 2},
    {"WalkEndsAtTheFirstOtherType",
     {{"M", "0"}, {"P", "2"}, {"P", "2"}, {"W", "3"}, {"E", "3"}, {"P", "3"}},
     LanzamientoEditor::PulsacionGrid,
     {{2, 1, "2"}, {2, 2, "3"}, {3, 1, "4"}, {3, 2, ""}},
     {{2, 1, "2"}, {2, 2, "3"}, {3, 1, "4"}, {3, 2, ""}}, 3},
    {"ACourseInTwoRunsIsOverwrittenInTheLineArrayAndAppendedToTheChosen",
     {{"M", "0"}, {"P", "1"}, {"P", "2"}, {"P", "1"}}, LanzamientoEditor::TeclaModificar,
     {{1, 1, "4"}, {2, 1, "3"}},
     {{1, 1, "2"}, {2, 1, "3"}, {1, 2, "4"}}, 3},
};

INSTANTIATE_TEST_SUITE_P(Casos, PreparaComponentesMenuTest, ::testing::ValuesIn(kCasos),
                         [](const auto &info) { return std::string(info.param.nombre); });

TEST(PreparaComponentesFastFood, FillsTheLineArrayOnlyAndLeavesTheMenuArrays)
{
    tpv::test::TestApp t;
    ponLineas(t.app(), {{"M", "0"}, {"P", "1"}});
    tpv::PreparaComponentesMenu(t.app(), 1, LanzamientoEditor::TeclaModificar);
    ponLineas(t.app(), {{"F", "0"}, {"W", "0"}, {"W", "0"}, {"N", "0"}});

    tpv::PreparaComponentesFastFood(t.app(), 1, LanzamientoEditor::TeclaModificar);

    const auto &arrays = t->state<ComponentesMenu>();
    EXPECT_EQ(arrays.PlatosMenuLinea.entrada(1, 1).Nlinea, QStringLiteral("2"));
    EXPECT_EQ(arrays.PlatosMenuLinea.entrada(1, 2).Nlinea, QStringLiteral("3"));
    EXPECT_EQ(arrays.PlatosMenuLinea.entrada(1, 3).Nlinea, QString());
    // What the earlier set menu left stays.
    EXPECT_EQ(arrays.PlatosMenuElegidos.entrada(1, 1).Codigo, QStringLiteral("A2"));
    EXPECT_EQ(arrays.PlatosMenuLista.entrada(1, 1).Nlinea, QStringLiteral("2"));
}

TEST(PreparaComponentesMenu, TheKeyCopiesTheKitchenFlagIntoTheListAndTheGridPressKeepsIt)
{
    tpv::test::TestApp t;
    auto &lista = t->state<ComponentesMenu>().PlatosMenuLista;
    ponLineas(t.app(), {{"M", "0"}, {"P", "1"}});

    // The ticket line's flag is true, so this false survives only if the preparation leaves it
    // alone. The grid press must come first, as the key overwrites it.
    lista(1, 1).Cocina = false;
    tpv::PreparaComponentesMenu(t.app(), 1, LanzamientoEditor::PulsacionGrid);
    EXPECT_FALSE(lista.entrada(1, 1).Cocina);

    tpv::PreparaComponentesMenu(t.app(), 1, LanzamientoEditor::TeclaModificar);
    EXPECT_TRUE(lista.entrada(1, 1).Cocina);
}

TEST(PreparaComponentesMenu, ANonNumericCourseFailsAndKeepsWhatWasFiled)
{
    tpv::test::TestApp t;
    ponLineas(t.app(), {{"M", "0"}, {"P", "1"}, {"P", "x"}, {"P", "1"}});
    EXPECT_THROW(tpv::PreparaComponentesMenu(t.app(), 1, LanzamientoEditor::TeclaModificar), tpv::ErrorPrograma);
    EXPECT_EQ(t->state<ComponentesMenu>().PlatosMenuLinea.entrada(1, 1).Nlinea, QStringLiteral("2"));
    EXPECT_EQ(t->state<ComponentesMenu>().PlatosMenuLinea.entrada(1, 2).Nlinea, QString());
}

TEST(UltimoLibre, FirstPositionWithoutACode)
{
    tpv::test::TestApp t;
    auto &elegidos = t->state<ComponentesMenu>().PlatosMenuElegidos;

    short curso = 0;
    EXPECT_EQ(tpv::UltimoLibre(t.app(), curso), 1);
    EXPECT_EQ(curso, 1);

    elegidos(3, 1).Codigo = QStringLiteral("A");
    elegidos(3, 2).Codigo = QStringLiteral("B");
    curso = 3;
    EXPECT_EQ(tpv::UltimoLibre(t.app(), curso), 3);

    for (int p = 1; p <= tpv::MatrizLineas::kLimite; ++p)
        elegidos(4, p).Codigo = QStringLiteral("X");
    curso = 4;
    EXPECT_EQ(tpv::UltimoLibre(t.app(), curso), 201);

    // A course outside the array gives the same 201 as a full one, but also an entry in the day
    // log; the count of 1 shows that the full course logged nothing.
    curso = 201;
    EXPECT_EQ(tpv::UltimoLibre(t.app(), curso), 201);
    const auto diario = t.folder().read(QStringLiteral("log_050324.dat"));
    ASSERT_TRUE(diario);
    EXPECT_EQ(QString::fromUtf8(*diario).count(QStringLiteral("UltimoLibreSubíndice fuera del intervalo")), 1);
}

} // namespace
