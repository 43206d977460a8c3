/*
 * Exercises the picking of dishes for set menus, from the bare rules up to the screens that drive
 * them. The rules work on a card of courses and on a matrix of ticket lines that the caller keeps:
 * a press changes the matrix, the card's counts follow, and the answer tells whether to stay, move
 * on or report the limit. The screens leave the chosen lines in the application state and take the
 * number of menus, as text, from the field that also carries dialog messages. Modal dialogs are
 * scripted, so a handler has to be registered before the code that opens its dialog runs.
 */
#include "catalogue/composicion_menu.h"
#include "catalogue/eleccion_menu.h"
#include "catalogue/frm_configura_menu.h"
#include "catalogue/frm_menus.h"
#include "catalogue/frm_modifica_can_menu.h"
#include "catalogue/frm_muestra_menus.h"
#include "state/estado_curso_actual.h"

#include "core/mensajes.h"
#include "platform/machine_settings.h"
#include "state/ajustes_conexion.h"
#include "state/parametros_cocina.h"
#include "state/parametros_documentos.h"
#include "state/parametros_filas_creadas.h"
#include "state/parametros_pantalla_ventas.h"
#include "support/imprime_qstring.h"
#include "support/test_app.h"
#include "support/test_database.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/touch_button.h"
#include "ui/touch_style.h"
#include "core/totales_documento.h"

#include <QComboBox>
#include <QCursor>
#include <QGuiApplication>
#include <QImage>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace tpv;
using platform::ScriptedDialogs;
using Tras = EleccionMenu::Tras;

// ---------------------------------------------------------------- the choice rules

// Courses 1, 2 and 3 with the dishes given by code; a code ending in "!"
// is a fast-food dish.
CartaMenu carta(const QList<QStringList> &cursos)
{
    CartaMenu c;
    for (int i = 0; i < cursos.size(); ++i) {
        CursoCarta curso;
        // Columns of the card count from 0 and course codes from 1, so a press on column 0 is read
        // back with entrada(1, s) and one on column 1 with entrada(2, s).
        curso.Codigo = QString::number(i + 1);
        for (QString codigo : cursos.at(i)) {
            PlatoCarta plato;
            // The mark is tested before it is chopped off, and the loop works on a copy of the
            // string, so the list passed in keeps its "!". "BURGER!" becomes code BURGER of kind
            // F, plain "SOPA" stays SOPA of kind P.
            const bool fastFood = codigo.endsWith(u'!');
            if (fastFood)
                codigo.chop(1);
            plato.Linea.Codigo = codigo;
            plato.Linea.Descripcion = QStringLiteral("Menú ") + codigo;
            plato.Linea.Grupo = curso.Codigo;
            plato.Linea.TipoArticulo = fastFood ? QStringLiteral("F") : QStringLiteral("P");
            plato.Linea.Lugarpreparacion = QStringLiteral("COCINA");
            curso.Platos << plato;
        }
        c.Cursos << curso;
    }
    return c;
}

// The chosen lines of a course: code x quantity (kind), up to the first empty slot.
QStringList curso(const MatrizLineas &m, int k)
{
    QStringList out;
    // Slots run from 1 to kLimite inclusive. Stopping at the first empty slot makes a gap visible:
    // with SOPA in slot 1 and CREMA in slot 3 the result would be just SOPAx1, so the removal
    // tests also prove that the lines closed up.
    for (int s = 1; s <= MatrizLineas::kLimite; ++s) {
        const LineaTicket l = m.entrada(k, s);
        if (l.Codigo.isEmpty())
            break;
        // Kind P is left out to keep the expected lists short; other kinds follow the count. A
        // burger unit reads BURGERx1F and an option taken away CEBOLLAx-1W.
        out << QStringLiteral("%1x%2%3").arg(l.Codigo).arg(l.Cantidad).arg(l.TipoArticulo == u"P" ? QString() : l.TipoArticulo);
    }
    return out;
}

// Plays sequences of presses, each case on a fresh matrix, and checks the answer to each press as
// well as the lines left at the end.
TEST(EleccionMenu, PressesFollowTheCourseLimitAndMoveOn)
{
    // One press: course column, dish, new count (-1 a cancelled keypad).
    struct Pulsacion {
        // The column and the dish count from 0. The count is the new total of that dish, not an
        // increment: 0 takes the dish off.
        int c, p, cantidad;
        Tras tras;
    };
    struct Caso {
        const char *nombre;
        int menus;
        bool tienda;
        std::vector<Pulsacion> pulsaciones;
        // The lines expected in courses 1 and 2 after the last press. A count of n is stored as n
        // lines of one unit, not as one line of n.
        QStringList primeros, segundos;
    };
    // The limit is the number of menus, summed over the dishes of a course. With three menus, 2
    // soups leave the course open; 2 creams would make 4, so the press answers Limite and writes
    // nothing; 1 cream makes 3 and completes it. SiguienteCurso needs a course further on, hence
    // Nada when the last one is completed. In shop mode 1 soup and 3 creams pass with one menu.
    const Caso casos[] = {
        {"one menu: a dish completes the course", 1, false, {{0, 0, 1, Tras::SiguienteCurso}}, {"SOPAx1"}, {}},
        {"one menu: a second dish is over the limit", 1, false,
         {{0, 0, 1, Tras::SiguienteCurso}, {0, 1, 1, Tras::Limite}}, {"SOPAx1"}, {}},
        {"one menu: pressed again, the dish is cleared", 1, false,
         {{0, 0, 1, Tras::SiguienteCurso}, {0, 0, 0, Tras::Nada}}, {}, {}},
        {"three menus: 2 and 2 is over, 2 and 1 completes", 3, false,
         {{0, 0, 2, Tras::Nada}, {0, 1, 2, Tras::Limite}, {0, 1, 1, Tras::SiguienteCurso}},
         {"SOPAx1", "SOPAx1", "CREMAx1"}, {}},
        {"a cancelled keypad changes nothing but still checks the course", 2, false,
         {{0, 0, 2, Tras::SiguienteCurso}, {0, 0, -1, Tras::SiguienteCurso}}, {"SOPAx1", "SOPAx1"}, {}},
        {"the last course complete stays", 1, false, {{1, 0, 1, Tras::Nada}}, {}, {"POLLOx1"}},
        {"shop mode: no limit, no move", 1, true, {{0, 0, 1, Tras::Nada}, {0, 1, 3, Tras::Nada}},
         {"SOPAx1", "CREMAx1", "CREMAx1", "CREMAx1"}, {}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // Declared before the chooser, which writes the chosen lines into this matrix; the checks
        // after the presses read them from here and not from the chooser.
        MatrizLineas elegidos;
        EleccionMenu e(carta({{"SOPA", "CREMA"}, {"POLLO"}}), elegidos, caso.menus, caso.tienda);
        for (const Pulsacion &p : caso.pulsaciones) {
            // A cancelled keypad and a zero are different answers: nullopt leaves the dish as it
            // is, while 0 clears it. The table writes the first as -1 because its field is a plain
            // int.
            const std::optional<int> nueva = p.cantidad < 0 ? std::nullopt : std::optional<int>(p.cantidad);
            EXPECT_EQ(e.FijaCantidad(p.c, p.p, nueva), p.tras);
        }
        EXPECT_EQ(curso(elegidos, 1), caso.primeros);
        EXPECT_EQ(curso(elegidos, 2), caso.segundos);
        // The offered counts agree with the chosen lines.
        for (int p = 0; p < 2; ++p)
            EXPECT_EQ(e.Carta.Cursos.at(0).Platos.at(p).Linea.Cantidad, e.CantidadElegida(0, p));
    }
}

// Checks which fields travel from the card's dish to the chosen line, and under which index of the
// matrix the line is filed.
TEST(EleccionMenu, ChosenLinesCarryTheDishAndItsCourse)
{
    MatrizLineas elegidos;
    CartaMenu c = carta({{"SOPA"}, {"POLLO"}});
    // The code of the second column is changed to 7 so that code and position differ. The line
    // then turns up at entrada(7, 1), which shows that the matrix is indexed by the course's code
    // and not by its column.
    c.Cursos[1].Codigo = QStringLiteral("7");
    c.Cursos[1].Platos[0].Linea.PrecioMenu = 250;
    c.Cursos[1].Platos[0].Linea.IvaArticulo = 10;
    c.EsMenuConSuplemento = true;
    EleccionMenu e(c, elegidos, 1, false);
    e.FijaCantidad(1, 0, 1);
    const LineaTicket l = elegidos.entrada(7, 1);
    EXPECT_EQ(l.Codigo, QStringLiteral("POLLO"));
    EXPECT_EQ(l.Descripcion, QStringLiteral("Menú POLLO"));
    EXPECT_EQ(l.Grupo, QStringLiteral("7"));
    EXPECT_EQ(l.Lugarpreparacion, QStringLiteral("COCINA"));
    EXPECT_DOUBLE_EQ(l.IvaArticulo, 10);
    EXPECT_EQ(l.PrecioMenu, 250);
    // A line just chosen starts as not sent to the kitchen. The tests on sent dishes further down
    // set this flag by hand.
    EXPECT_FALSE(l.Cocina);
}

// A fast-food dish takes up a run of lines: the unit itself, then its options with kind W. Adding
// and removing have to treat that run as one block.
TEST(EleccionMenu, FastFoodUnitsAreFollowedByTheirOptionsAndLeaveWithThem)
{
    MatrizLineas elegidos;
    // Five menus leave room to spare: one soup and two burgers are three dishes, so the limit
    // plays no part in what is checked here.
    EleccionMenu e(carta({{"BURGER!", "SOPA"}}), elegidos, 5, false);
    MatrizLineas opciones;
    opciones(1, 1).Codigo = QStringLiteral("QUESO");
    opciones(1, 1).Descripcion = QStringLiteral("Queso");
    opciones(1, 1).Cantidad = 1;
    // Three decimals on purpose, to make the rounding to two visible: the stored line carries
    // 0.51.
    opciones(1, 1).Precio = 0.505;
    opciones(1, 2).Codigo = QStringLiteral("NADA");
    opciones(1, 2).Cantidad = 0;  // left out
    opciones(1, 3).Codigo = QStringLiteral("CEBOLLA");
    opciones(1, 3).Descripcion = QStringLiteral("Cebolla");
    // The sign of the quantity picks the prefix. A positive one gets the first text, as in "CON
    // Queso", a negative one the second, as in "SIN Cebolla", and the line keeps its -1.
    opciones(1, 3).Cantidad = -1;
    int builder = 0;
    // Runs once per unit added, after the unit's own line is in place; that order is what puts the
    // options right behind their burger. The counter tells two calls for a count of 2 from a
    // single call with the count doubled.
    const auto porUnidad = [&](int c, int p) {
        ++builder;
        e.AnadeLineasFastFood(c, p, opciones, QStringLiteral("CON"), QStringLiteral("SIN"));
    };
    // The soup goes in first and takes slot 1, so the burgers start at slot 2 and the removal at
    // the end has a line before them that must survive.
    e.FijaCantidad(0, 1, 1);
    e.FijaCantidad(0, 0, 2, porUnidad);
    EXPECT_EQ(builder, 2);
    // By slots: 1 soup, 2 burger, 3 cheese, 4 onion, 5 burger, 6 cheese, 7 onion. NADA, with
    // quantity 0, leaves neither a line nor an empty slot.
    EXPECT_EQ(curso(elegidos, 1), (QStringList{"SOPAx1", "BURGERx1F", "QUESOx1W", "CEBOLLAx-1W", "BURGERx1F",
                                               "QUESOx1W", "CEBOLLAx-1W"}));
    EXPECT_EQ(elegidos.entrada(1, 3).Descripcion, QStringLiteral("CON Queso"));
    EXPECT_EQ(elegidos.entrada(1, 4).Descripcion, QStringLiteral("SIN Cebolla"));
    EXPECT_DOUBLE_EQ(elegidos.entrada(1, 3).Precio, 0.51);
    // The options above have no place of preparation of their own; the line takes the burger's, so
    // that both go to the same kitchen.
    EXPECT_EQ(elegidos.entrada(1, 3).Lugarpreparacion, QStringLiteral("COCINA"));
    // Taking the burger off takes its options and leaves the soup, and no gap.
    e.FijaCantidad(0, 0, 0);
    EXPECT_EQ(curso(elegidos, 1), QStringList{"SOPAx1"});
}

// A component with no family of its own: the first choice screen files it
// under the family of the line before (the unit's), the second leaves it empty.
TEST(EleccionMenu, AFastFoodComponentWithoutFamilyFollowsTheScreen)
{
    // The last argument of AnadeLineasFastFood picks the behaviour. Each value gets its own matrix
    // and card, because the lines of the first pass would otherwise stay in the course.
    for (const bool segunda : {false, true}) {
        MatrizLineas elegidos;
        CartaMenu c = carta({{"BURGER!"}});
        c.Cursos[0].Platos[0].Linea.CodigoFamilia = QStringLiteral("HAM");
        EleccionMenu e(c, elegidos, 5, false);
        MatrizLineas opciones;
        // QUESO has no family and comes right behind the burger, so the line before it is the unit
        // with HAM. SALSA brings its own family and keeps SAL in both passes, which shows that the
        // fallback is limited to an empty family.
        opciones(1, 1).Codigo = QStringLiteral("QUESO");
        opciones(1, 1).Cantidad = 1;
        opciones(1, 2).Codigo = QStringLiteral("SALSA");
        opciones(1, 2).CodigoFamilia = QStringLiteral("SAL");
        opciones(1, 2).Cantidad = 1;
        e.FijaCantidad(0, 0, 1, [&](int cc, int pp) {
            e.AnadeLineasFastFood(cc, pp, opciones, QStringLiteral("CON"), QStringLiteral("SIN"), segunda);
        });
        // An ASSERT, since the checks below address slots 2 and 3: with another order they would
        // be looking at other dishes.
        ASSERT_EQ(curso(elegidos, 1), (QStringList{"BURGERx1F", "QUESOx1W", "SALSAx1W"}));
        EXPECT_EQ(elegidos.entrada(1, 2).CodigoFamilia, segunda ? QString() : QStringLiteral("HAM")) << segunda;
        EXPECT_EQ(elegidos.entrada(1, 3).CodigoFamilia, QStringLiteral("SAL")) << segunda;
    }
}

// Builds a course in which one dish sits in two separate slots, so that a removal which stops at
// the first match or leaves a hole is caught.
TEST(EleccionMenu, RemovingADishClosesEveryGap)
{
    MatrizLineas elegidos;
    EleccionMenu e(carta({{"SOPA", "CREMA", "PASTA"}}), elegidos, 5, false);
    e.FijaCantidad(0, 0, 1);
    e.FijaCantidad(0, 1, 1);
    // FijaCantidad sets the total of a dish, while AnadeUnidades appends new units behind what is
    // already chosen. It is the second one that gives the split order soup, cream, soup.
    e.AnadeUnidades(0, 0, 1);  // a second soup after the cream
    e.FijaCantidad(0, 2, 1);
    ASSERT_EQ(curso(elegidos, 1), (QStringList{"SOPAx1", "CREMAx1", "SOPAx1", "PASTAx1"}));
    // Slots 1 and 3 go. The cream moves from slot 2 to 1 and the pasta from 4 to 2, with their
    // order kept.
    e.FijaCantidad(0, 0, 0);
    EXPECT_EQ(curso(elegidos, 1), (QStringList{"CREMAx1", "PASTAx1"}));
}

// A menu that is edited again starts from lines already in the matrix. A dish that was sent to the
// kitchen may gain units, but its sent line has to stay as it is.
TEST(EleccionMenu, AnExistingMenuStartsFromItsDishesAndASentDishOnlyGrows)
{
    MatrizLineas elegidos;
    // Writes a line straight into its slot, as if it came from a saved ticket. The choice rules
    // are bypassed, so the caller has to fill the slots from 1 without gaps.
    const auto guardado = [&](int s, const char *codigo, double cantidad, bool cocina) {
        LineaTicket &l = elegidos(1, s);
        l.Codigo = QString::fromLatin1(codigo);
        l.Cantidad = cantidad;
        l.Grupo = QStringLiteral("1");
        l.TipoArticulo = QStringLiteral("P");
        l.Cocina = cocina;
        l.Calificador1 = 3;
        l.Nlinea = QString::number(s);
    };
    guardado(1, "SOPA", 1, true);
    guardado(2, "CREMA", 1, false);
    EleccionMenu e(carta({{"SOPA", "CREMA", "PASTA"}}), elegidos, 3, false);
    // Brings the stored lines into the card, so it runs after they are in place. Besides the count
    // it takes the sent flag and the qualifiers, as the checks on the soup show; the pasta,
    // without a line, stays at 0.
    e.CargaPlatosPrevios();
    EXPECT_EQ(e.Carta.Cursos[0].Platos[0].Linea.Cantidad, 1);
    EXPECT_TRUE(e.Carta.Cursos[0].Platos[0].Linea.Cocina);
    EXPECT_EQ(e.Carta.Cursos[0].Platos[0].Linea.Calificador1, 3);
    EXPECT_EQ(e.Carta.Cursos[0].Platos[1].Linea.Cantidad, 1);
    EXPECT_EQ(e.Carta.Cursos[0].Platos[2].Linea.Cantidad, 0);
    EXPECT_TRUE(e.PlatoEnviado(0, 0));
    EXPECT_FALSE(e.PlatoEnviado(0, 1));
    // Three menus, two dishes chosen: room for one more; asking 5 adds 1.
    EXPECT_DOUBLE_EQ(e.HuecoEnviado(0), 1);
    e.AnadeUnidades(0, 0, 5);
    EXPECT_EQ(curso(elegidos, 1), (QStringList{"SOPAx1", "CREMAx1", "SOPAx1"}));
    EXPECT_EQ(elegidos.entrada(1, 1).Nlinea, QStringLiteral("1"));  // the sent line stays
    // Three menus less three dishes: the course is full, and no sent dish could grow further.
    EXPECT_DOUBLE_EQ(e.HuecoEnviado(0), 0);
}

// A menu line of as many menus as the arrays hold: every stored dish counts,
// the one in the last slot too, and the course is full.
TEST(EleccionMenu, AnExistingMenuCountsTheDishInItsLastSlot)
{
    // Fills the course to the very last slot. A loop that stopped one slot short would miss the
    // cream altogether, and would report room for one more dish.
    MatrizLineas elegidos;
    for (int s = 1; s <= MatrizLineas::kLimite; ++s) {
        LineaTicket &l = elegidos(1, s);
        l.Codigo = s == MatrizLineas::kLimite ? QStringLiteral("CREMA") : QStringLiteral("SOPA");
        l.Cantidad = 1;
        l.Grupo = QStringLiteral("1");
        l.TipoArticulo = QStringLiteral("P");
        // A mark on the last line alone. Finding the 7 on the card's cream proves that the
        // qualifiers were read from that slot, not just that the count was right.
        l.Calificador2 = s == MatrizLineas::kLimite ? 7 : 0;
    }
    EleccionMenu e(carta({{"SOPA", "CREMA"}}), elegidos, MatrizLineas::kLimite, false);
    e.CargaPlatosPrevios();
    // kLimite - 1 soups and 1 cream add up to kLimite, the number of menus given above, so the
    // room left has to be exactly 0.
    EXPECT_EQ(e.Carta.Cursos[0].Platos[0].Linea.Cantidad, MatrizLineas::kLimite - 1);
    EXPECT_EQ(e.Carta.Cursos[0].Platos[1].Linea.Cantidad, 1);
    EXPECT_EQ(e.Carta.Cursos[0].Platos[1].Linea.Calificador2, 7);
    EXPECT_DOUBLE_EQ(e.CantidadElegida(0, 1), 1);
    EXPECT_DOUBLE_EQ(e.HuecoEnviado(0), 0);
}

// ---------------------------------------------------------------- the menu keypad

TEST(FrmModificaCanMenu, TheKeysCarryTheirPictures)
{
    test::TestApp t;
    FrmModificaCanMenu k(t.app(), QString(), QString());
    namespace D = ui::FrmDibujosMesas;
    // Pairs each key with the picture it must show. The plus and minus keys share one picture, and
    // the 0 key uses number 10, since the digits 1 to 9 take the picture of their own number in
    // the loop below.
    QList<std::pair<ui::TouchButton *, QPixmap>> dibujos{{k.Aceptar2, D::ImageList48(45)},
                                                         {k.Cancelar, D::ImageList48(46)},
                                                         {k.Aceptarr, D::numeros(14)},
                                                         {k.cmdMas, D::NuevosimagenBotones128(2)},
                                                         {k.CmdMenos, D::NuevosimagenBotones128(2)},
                                                         {k.Numeros[0], D::numeros(10)}};
    for (int d = 1; d <= 9; ++d)
        dibujos.append({k.Numeros[size_t(d)], D::numeros(d)});
    for (const auto &[b, dibujo] : dibujos) {
        // Stops here on a missing key, because the next line would dereference it.
        ASSERT_NE(b, nullptr);
        // Compared as images because QPixmap has no comparison by content; two pixmaps loaded
        // apart would not be seen as equal otherwise.
        EXPECT_EQ(b->picture().toImage(), dibujo.toImage()) << b->objectName().toStdString();
    }
}

// The keypad edits text and turns it into a number only on accept, so the box and the value handed
// back are checked apart: "2,5" stays in the box while 2 comes back.
TEST(FrmModificaCanMenu, KeysEditTheNumberAndAcceptTakesItsWholePart)
{
    struct Caso {
        const char *inicial;
        const char *teclas;  // digits, '+', '-', 'C' (clear)
        const char *caja;
        const char *devuelto;  // null: the keypad stays open
    };
    // The starting value is selected, so the first digit replaces it: "1" followed by 3 and 5
    // gives 35, not 135. The minus key stops at 0, and clear leaves "0" instead of an empty box.
    // The decimal sign is a comma, and the fraction is cut off: "2,5" gives 2. A lone comma is no
    // number, so accepting it keeps the keypad open.
    const Caso casos[] = {
        {"1", "35", "35", "35"},
        {"", "7", "7", "7"},
        {"0", "-", "0", "0"},
        {"4", "+", "5", "5"},
        {"2", "-", "1", "1"},
        {"9", "C", "0", "0"},
        {"2,5", "", "2,5", "2"},
        {"05", "", "05", "5"},
        {",", "", ",", nullptr},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.inicial) + " / " + c.teclas);
        test::TestApp t;
        FrmModificaCanMenu k(t.app(), QStringLiteral("Numero de Platos del Menu"), QString::fromLatin1(c.inicial));
        EXPECT_EQ(k.lblTitulo->text(), QStringLiteral("Numero de Platos del Menu"));
        // Plays the string one key at a time. A character that is not one of the three signs is
        // taken as a digit and used as an index into Numeros, so the table may hold just digits,
        // "+", "-" and "C".
        for (const char *tecla = c.teclas; *tecla; ++tecla) {
            if (*tecla == '+')
                k.cmdMas->click();
            else if (*tecla == '-')
                k.CmdMenos->click();
            else if (*tecla == 'C')
                k.Aceptarr->click();
            else
                k.Numeros[size_t(*tecla - '0')]->click();
        }
        EXPECT_EQ(k.txtCantidad->text(), QString::fromLatin1(c.caja));
        k.Aceptar2->click();
        if (c.devuelto) {
            EXPECT_EQ(k.Resultado(), QString::fromLatin1(c.devuelto).toLongLong());
            EXPECT_EQ(k.result(), QDialog::Accepted);
        } else {
            EXPECT_FALSE(k.Resultado());
            // A refused value is left selected, so the next digit typed replaces it and does not
            // join it.
            EXPECT_EQ(k.txtCantidad->selectedText(), k.txtCantidad->text());
        }
    }
    // Cancel hands nothing back, after a number accepted too.
    test::TestApp t;
    FrmModificaCanMenu k(t.app(), QString(), QStringLiteral("3"));
    k.Numeros[8]->click();
    k.Aceptar2->click();
    ASSERT_EQ(k.Resultado(), 8);  // the starting value was selected
    // The 8 was already taken by the accept, so this checks that cancelling clears an earlier
    // result instead of leaving it behind.
    k.Cancelar->click();
    EXPECT_FALSE(k.Resultado());
}

// ---------------------------------------------------------------- the dishes review

class FrmMuestraMenusScreen : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Position 0 is an empty entry, which lets course k be found at index k of the list.
        t->state<CursoActual>().ListaTiposPlatos = {TipoPlato{}, TipoPlato{"1", "Primeros", "255"},
                                                    TipoPlato{"2", "Segundos", "65280"}};
        // Fills the lines so that grid rows and slots differ: row 1 is slot 1 (soup), row 2 slot 3
        // (burger), row 3 slot 4 (cheese), row 4 slot 6 (pasta), and row 5 is slot 1 of course 2.
        // The cream with 0 and the onion with -1 have no row, so the screen has to remember the
        // slot behind each row.
        plato(1, 1, "SOPA", 1, "P");
        plato(1, 2, "CREMA", 0, "P");  // kept, not listed
        plato(1, 3, "BURGER", 1, "F");
        plato(1, 4, "QUESO", 1, "W");
        plato(1, 5, "CEBOLLA", -1, "W");
        plato(1, 6, "PASTA", 1, "P");
        plato(2, 1, "POLLO", 1, "P");
        plato(3, 2, "FLAN", 1, "P");  // its course starts empty: not listed
    }

    void plato(int k, int s, const char *codigo, double cantidad, const char *tipo)
    {
        LineaTicket &l = elegidos(k, s);
        l.Codigo = QString::fromLatin1(codigo);
        // The description is the code in lower case, so a check can tell which of the two the
        // screen shows or passes on.
        l.Descripcion = QString::fromLatin1(codigo).toLower();
        l.Cantidad = cantidad;
        l.TipoArticulo = QString::fromLatin1(tipo);
        l.Grupo = QString::number(k);
    }

    QStringList filas(const FrmMuestraMenus &f) const
    {
        QStringList out;
        // Row 0 is the heading: with nothing chosen the grid still has one row. Columns 1, 2 and 7
        // hold the course, the description and the mark for comments. Spanned course cells keep
        // their text in each row, which is why it can be read row by row.
        for (int r = 1; r < f.MshBasico->rowCount(); ++r)
            out << f.MshBasico->item(r, 1)->text() + u'|' + f.MshBasico->item(r, 2)->text() + u'|'
                       + f.MshBasico->item(r, 7)->text();
        return out;
    }

    test::TestApp t;
    MatrizLineas elegidos;
    // Has to stay below t, because members are initialised in the order of their declaration and
    // the hooks are taken from its application. Through them a test answers the questions for a
    // course and for qualifiers without opening a dialog.
    test::Doble<AccionesMenus>::Ganchos &preguntas = test::Ganchos<AccionesMenus>(t.app());
};

// Changes a dish through the two questions and follows each change in both places: the matrix,
// which is the result, and the grid, which is rebuilt from it.
TEST_F(FrmMuestraMenusScreen, ListsTheChosenDishesAndChangesTheirCourseAndComments)
{
    // Stands for the user's choice of a course. It checks that the question gets the dish's
    // description and its present course, then fills in the new one; returning true means that the
    // choice was accepted.
    preguntas.EligeCurso = [](App &, const QString &plato, const QString &curso, TipoPlato &elegido) {
        EXPECT_EQ(plato, QStringLiteral("pasta"));
        EXPECT_EQ(curso, QStringLiteral("1"));
        elegido = TipoPlato{QStringLiteral("2"), QStringLiteral("Segundos"), QStringLiteral("65280")};
        return true;
    };
    // Captured by reference in the hook below, so changing it later in the test changes what the
    // next press of the key answers.
    std::array<short, 5> nuevos{3, 0, 0, 0, 0};
    preguntas.EligeCalificadores = [&](App &, std::array<short, 5> &c) {
        c = nuevos;
        return true;
    };
    FrmMuestraMenus f(t.app(), elegidos);
    EXPECT_EQ(filas(f), (QStringList{QStringLiteral("Primeros|sopa|"), QStringLiteral("Primeros|burger|"),
                                     QStringLiteral("Primeros|queso|"), QStringLiteral("Primeros|pasta|"),
                                     QStringLiteral("Segundos|pollo|")}));
    // Neighbouring dishes of one course share one course cell.
    EXPECT_EQ(f.MshBasico->rowSpan(1, 1), 4);
    EXPECT_EQ(f.MshBasico->rowSpan(5, 1), 1);
    const std::pair<ui::TouchButton *, QPixmap> dibujos[] = {{f.Command2, ui::FrmDibujosMesas::ImageList48(45)},
                                                             {f.command4, ui::FrmDibujosMesas::NuevosimagenBotones128(2)}};
    for (const auto &[boton, dibujo] : dibujos)
        EXPECT_EQ(boton->picture().toImage(), dibujo.toImage()) << boton->objectName().toStdString();
    f.pulsaFila(4);
    EXPECT_EQ(f.MshBasico->item(4, 0)->text(), QStringLiteral(">>>"));
    f.Command3->click();
    EXPECT_EQ(elegidos.entrada(1, 6).Grupo, QStringLiteral("2"));  // same slot, new course
    EXPECT_EQ(f.MshBasico->item(4, 1)->text(), QStringLiteral("Segundos"));
    // The pasta now reads Segundos and joins the chicken: rows 1 to 3 share one course cell and
    // rows 4 and 5 the other. Spans left over from the first layout would still give 4 and 1.
    EXPECT_EQ(f.MshBasico->rowSpan(1, 1), 3);
    EXPECT_EQ(f.MshBasico->rowSpan(4, 1), 2);
    // The row stays current across the rebuild, so the next key acts on the pasta without
    // selecting it again.
    EXPECT_EQ(f.MshBasico->currentRow(), 4);
    f.Command1->click();
    EXPECT_EQ(elegidos.entrada(1, 6).Calificador1, 3);
    EXPECT_EQ(f.MshBasico->item(4, 7)->text(), QStringLiteral("SI"));
    EXPECT_TRUE(f.Label2->isVisibleTo(&f));
    // With all five qualifiers at zero the dish counts as having no comments, so both the "SI"
    // mark and the label have to go.
    nuevos = {0, 0, 0, 0, 0};
    f.Command1->click();
    EXPECT_EQ(f.MshBasico->item(4, 7)->text(), QString());
    EXPECT_FALSE(f.Label2->isVisibleTo(&f));
}

TEST_F(FrmMuestraMenusScreen, DeletingADishClosesUpItsCourse)
{
    {
        // Right after opening the last dish listed is the current one.
        FrmMuestraMenus f(t.app(), elegidos);
        // No row is pressed first, so the key acts on the row that is current on opening: row 5,
        // the chicken. A deletion also closes the screen with Accepted, which is why a new one is
        // built for the next step.
        f.command4->click();
        EXPECT_EQ(f.result(), QDialog::Accepted);
    }
    EXPECT_TRUE(elegidos.entrada(2, 1).Codigo.isEmpty());
    // A fast-food dish leaves with its option lines.
    FrmMuestraMenus f(t.app(), elegidos);
    // Row 2 is the burger in slot 3. Its cheese and onion in slots 4 and 5 go with it, and the
    // pasta moves from slot 6 to 3. The cream in slot 2 stays although its quantity is 0: removal
    // goes by the dish and does not sweep up lines that are not listed.
    f.pulsaFila(2);
    f.command4->click();
    QStringList curso1;
    // Reads up to slot 4, one past the dishes that remain, to see that the slot freed behind the
    // pasta was emptied and holds no second copy.
    for (int s = 1; s <= 4; ++s)
        curso1 << elegidos.entrada(1, s).Codigo;
    EXPECT_EQ(curso1, (QStringList{QStringLiteral("SOPA"), QStringLiteral("CREMA"), QStringLiteral("PASTA"), QString()}));
    // Nothing chosen: the keys only write the day log.
    MatrizLineas vacia;
    FrmMuestraMenus sinPlatos(t.app(), vacia);
    EXPECT_EQ(sinPlatos.MshBasico->rowCount(), 1);
    sinPlatos.command4->click();
    // A deletion would have ended in Accepted; with the heading as the sole row the key must leave
    // the result alone.
    EXPECT_NE(sinPlatos.result(), QDialog::Accepted);
}

// Follows the list of changes that the review keeps for dishes already sent. An entry holds the
// line before and after a change, or a cancelled flag for a deletion.
TEST_F(FrmMuestraMenusScreen, ChangesToSentDishesAreNotedForTheKitchen)
{
    elegidos(1, 1).Cocina = true;   // the soup was sent
    elegidos(1, 1).Nlinea = QStringLiteral("40");
    preguntas.EligeCurso = [](App &, const QString &, const QString &, TipoPlato &elegido) {
        elegido = TipoPlato{QStringLiteral("2"), QStringLiteral("Segundos"), QStringLiteral("65280")};
        return true;
    };
    preguntas.EligeCalificadores = [](App &, std::array<short, 5> &c) {
        c = {3, 0, 0, 0, 0};
        return true;
    };
    // A reference to the list in the application state, not to something inside the screen, so it
    // can still be read after the screen is destroyed at the end of the block.
    auto &cambios = t->state<CambiosRevisionMenus>().Cambios;
    {
        FrmMuestraMenus f(t.app(), elegidos);
        f.pulsaFila(4);  // the pasta, not sent: nothing noted
        f.Command3->click();
        EXPECT_TRUE(cambios.isEmpty());
        f.pulsaFila(1);
        f.Command3->click();
        f.Command1->click();
        // Two keys, two entries: the change of course and the change of comments are noted one by
        // one and not merged, although they concern the same line. The ASSERT guards the indexed
        // reads below.
        ASSERT_EQ(cambios.size(), 2);
        EXPECT_FALSE(cambios.at(0).Anulado);
        EXPECT_EQ(cambios.at(0).Original.Grupo, QStringLiteral("1"));
        EXPECT_EQ(cambios.at(0).Modificado.Grupo, QStringLiteral("2"));
        EXPECT_EQ(cambios.at(1).Original.Calificador1, 0);
        EXPECT_EQ(cambios.at(1).Modificado.Calificador1, 3);
        f.command4->click();
    }
    ASSERT_EQ(cambios.size(), 3);
    EXPECT_TRUE(cambios.at(2).Anulado);
    // The deleted line no longer exists in the matrix, so the entry has to carry a copy; its line
    // number, 40, says which sent line was cancelled.
    EXPECT_EQ(cambios.at(2).Original.Nlinea, QStringLiteral("40"));
    // The cream has moved up from slot 2 into the slot that the soup left.
    EXPECT_EQ(elegidos.entrada(1, 1).Codigo, QStringLiteral("CREMA"));
}

// ---------------------------------------------------------------- the menu on the database

// Menu MENU: course 1 "Primeros" with SOPA and ENSALADA, course 2
// "Segundos" with POLLO; TARTA hidden from sale; a dish of course "X" that
// cannot index the chosen dishes.
class CartaMenuTest : public test::AppTest
{
protected:
    void SetUp() override
    {
        // The base class goes first, because the inserts below need the database that it prepares.
        AppTest::SetUp();
        db().execute(QStringLiteral("INSERT INTO TiposPlatos (Codigo, Descripcion, Color) VALUES ('1', 'Primeros', '255')"));
        db().execute(QStringLiteral("INSERT INTO TiposPlatos (Codigo, Descripcion, Color) VALUES ('2', 'Segundos', '65280')"));
        db().execute(QStringLiteral("INSERT INTO TiposPlatos (Codigo, Descripcion, Color) VALUES ('X', 'Raros', '0')"));
        articulo("MENU", "Menú del día", "M", 0, true);
        // The soup has order 2 and the salad 1, while the menu lines below store the soup first.
        // The two orders differ on purpose, so a test can tell a load sorted by the articles'
        // order from one in the order of storage.
        articulo("SOPA", "Sopa", "N", 2, true);
        // This description already begins with the menu text, which lets a test check that the
        // text is not put in front twice.
        articulo("ENSALADA", "Menú Ensalada", "N", 1, true);
        articulo("POLLO", "Pollo", "F", 0, true, 3.5);
        articulo("TARTA", "Tarta", "N", 0, false);
        db().execute(QStringLiteral("INSERT INTO Menus (Codigo) VALUES ('MENU')"));
        // Orden in a menu line holds the code of the course, not a position. The soup appears
        // under courses 1 and X, so a dish may occur more than once in a menu.
        for (const auto &[plato, orden] : {std::pair{"SOPA", "1"}, {"ENSALADA", "1"}, {"POLLO", "2"}, {"TARTA", "2"},
                                          {"SOPA", "X"}})
            db().execute(QStringLiteral("INSERT INTO LineasMenus (CodigoMenu, CodigoArticulo, Orden) VALUES ('MENU', ?, ?)"),
                         {QString::fromUtf8(plato), QString::fromLatin1(orden)});
        t->state<ParametrosDocumentos>().TextoMenu = QStringLiteral("Menú ");
    }

    void articulo(const char *codigo, const char *descripcion, const char *tipo, int orden, bool vendible,
                  double pvp10 = 0)
    {
        db().execute(QStringLiteral("INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, TipoArticulo, "
                                    "Orden, Vendible, PVP10, IVAarticulo, LugarPreparacion) VALUES (?, '04', ?, ?, ?, ?, ?, 10, ?)"),
                     {QString::fromLatin1(codigo), QString::fromUtf8(descripcion), QString::fromLatin1(tipo), orden,
                      vendible, pvp10, QStringLiteral("COCINA")});
    }

    // Renders one string per course, with its dishes as code:description:kind:price. The price
    // goes through DeCentimos first, so a dish at 3.5 reads 3.5 and one without a supplement 0.
    static QStringList platos(const CartaMenu &c)
    {
        QStringList out;
        for (const CursoCarta &curso : c.Cursos) {
            QStringList l;
            for (const PlatoCarta &p : curso.Platos)
                l << QStringLiteral("%1:%2:%3:%4").arg(p.Linea.Codigo, p.Linea.Descripcion, p.Linea.TipoArticulo)
                         .arg(DeCentimos(p.Linea.PrecioMenu));
            out << curso.Codigo + u' ' + curso.Descripcion + QStringLiteral(" = ") + l.join(u',');
        }
        return out;
    }
};

// Covers the stored composition from reading to saving. A save replaces the whole list of a menu,
// so the checks look at what it must leave alone and at what remains when it fails half-way.
TEST_P(CartaMenuTest, TheCompositionListsEveryDishByCourseAndIsReplacedWhole)
{
    articulo("MENU2", "Menú noche", "M", 1, true);
    db().execute(QStringLiteral("UPDATE MaestroArticulos SET DescripcionTactil = 'NOCHE' WHERE Codigo = 'MENU2'"));
    QStringList menus;
    for (const MenuComponible &m : CargaMenus(t.app()))
        menus << m.Codigo + u'=' + m.Texto;
    // The touch description goes in brackets behind the description; the first menu has none,
    // hence the empty pair.
    EXPECT_EQ(menus, (QStringList{QStringLiteral("MENU=Menú del día ()"), QStringLiteral("MENU2=Menú noche (NOCHE)")}));
    // Reads the database again at each call, so the same lambda serves for the state before the
    // save, after it and after the failed one.
    const auto componentes = [&] {
        QStringList out;
        for (const PlatoComposicion &p : CargaComponentesMenu(t.app(), QStringLiteral("MENU")))
            out << QStringLiteral("%1:%2:%3%4").arg(p.DescripcionCurso, p.CodigoArticulo, p.ColorCurso,
                                                    p.Oculto ? QStringLiteral(" oculto") : QString());
        return out;
    };
    // The hidden tart is listed (struck through on the screen).
    const QStringList antes{QStringLiteral("Primeros:ENSALADA:255"), QStringLiteral("Primeros:SOPA:255"),
                            QStringLiteral("Segundos:POLLO:65280"), QStringLiteral("Segundos:TARTA:65280 oculto"),
                            QStringLiteral("Raros:SOPA:0")};
    EXPECT_EQ(componentes(), antes);
    EXPECT_TRUE(EstaOculto(t.app(), QStringLiteral("TARTA")));
    // An article that does not exist counts as hidden, so a caller cannot tell it from one that is
    // off sale.
    EXPECT_TRUE(EstaOculto(t.app(), QStringLiteral("NO EXISTE")));
    EXPECT_FALSE(EstaOculto(t.app(), QStringLiteral("SOPA")));

    // The menu article's recipe lowers its components' stock: a save keeps it.
    db().execute(QStringLiteral("INSERT INTO Escandallos (Codigo, Descripcion, CodExtras) VALUES ('MENU', 'Menú', 4)"));
    db().execute(QStringLiteral("INSERT INTO LineasEscandallos (CodigoEscandallo, Codigo, Cantidad) VALUES ('MENU', 'PAN', 1)"));
    // Starts from the five stored dishes, drops the last, the soup of course X, and moves the
    // first, the salad, to course 2. Four rows are saved, which leaves the soup alone in course 1.
    QList<PlatoComposicion> nuevos = CargaComponentesMenu(t.app(), QStringLiteral("MENU"));
    nuevos.removeLast();
    nuevos.first().Curso = QStringLiteral("2");
    GrabaMenu(t.app(), QStringLiteral("MENU"), nuevos);
    EXPECT_EQ(db().query(QStringLiteral("SELECT CodExtras FROM Escandallos WHERE Codigo = 'MENU'")).integer(QStringLiteral("CodExtras")), 4);
    EXPECT_EQ(db().query(QStringLiteral("SELECT Codigo FROM LineasEscandallos WHERE CodigoEscandallo = 'MENU'")).recordCount(), 1);
    // Within a course, by the articles' own order.
    EXPECT_EQ(componentes(), (QStringList{QStringLiteral("Primeros:SOPA:255"), QStringLiteral("Segundos:POLLO:65280"),
                                          QStringLiteral("Segundos:TARTA:65280 oculto"),
                                          QStringLiteral("Segundos:ENSALADA:65280")}));
    // A failed save part-way leaves the composition as it was.
    if (isServer()) {
        db().execute(QStringLiteral("CREATE FUNCTION rompe() RETURNS trigger LANGUAGE plpgsql AS "
                                    "'BEGIN IF NEW.codigoarticulo = ''ROTO'' THEN RAISE EXCEPTION ''roto''; END IF; "
                                    "RETURN NEW; END'"));
        db().execute(QStringLiteral("CREATE TRIGGER rompe BEFORE INSERT ON lineasmenus FOR EACH ROW EXECUTE FUNCTION rompe()"));
    } else {
        db().execute(QStringLiteral("CREATE TRIGGER rompe BEFORE INSERT ON LineasMenus WHEN NEW.CodigoArticulo = 'ROTO' "
                                    "BEGIN SELECT RAISE(ABORT, 'roto'); END"));
    }
    PlatoComposicion roto;
    roto.CodigoArticulo = QStringLiteral("ROTO");
    roto.Curso = QStringLiteral("1");
    // Taken before the failing save. The good dish comes first in that list and ROTO second, so
    // one insert has gone through when the error strikes; the old composition returns only if the
    // deletion and that insert are undone together.
    const QStringList guardada = componentes();
    EXPECT_ANY_THROW(GrabaMenu(t.app(), QStringLiteral("MENU"), {nuevos.first(), roto}));
    EXPECT_EQ(componentes(), guardada);
    // Showing the tart puts it back on sale at once.
    CambiaVisibilidad(t.app(), QStringLiteral("TARTA"), false);
    EXPECT_FALSE(EstaOculto(t.app(), QStringLiteral("TARTA")));
    CambiaVisibilidad(t.app(), QStringLiteral("SOPA"), true);
    EXPECT_TRUE(EstaOculto(t.app(), QStringLiteral("SOPA")));
}

// Without any menu article the screen tells so in a warning box titled
// "No hay menus definidos" and opens with an empty list.
TEST_P(CartaMenuTest, TheCompositionScreenWithoutMenusSaysSoInItsBox)
{
    // Turns the menu articles into ordinary ones, so the screen finds none although the rows in
    // Menus are still there.
    db().execute(QStringLiteral("UPDATE MaestroArticulos SET TipoArticulo = 'N' WHERE TipoArticulo = 'M'"));
    QString titulo, texto;
    QMessageBox::Icon icono = QMessageBox::NoIcon;
    // Registered before the screen is built, since the box opens from its constructor. The texts
    // are copied out and checked later, as the box is gone by then.
    t.dialogs().expect(QStringLiteral("QMessageBox"), [&](QDialog &d) {
        auto &caja = static_cast<QMessageBox &>(d);
        titulo = caja.windowTitle();
        texto = caja.text();
        icono = caja.icon();
        d.accept();
    });
    FrmConfiguraMenu f(t.app());
    t.dialogs().verifyAllShown();
    EXPECT_EQ(titulo, QStringLiteral("No hay menus definidos"));
    EXPECT_EQ(texto, QStringLiteral("No hay menus para definirlos.\rPrimero genere un nuevo articulo del tipo MENU"));
    EXPECT_EQ(icono, QMessageBox::Warning);
    EXPECT_EQ(f.LslMenus->count(), 0);
    // The single row is the empty one at the end of the grid, present even without a menu.
    EXPECT_EQ(f.MSHComponentes->rowCount(), 1);
}

// One long session on a single screen: each step starts from the grid that the one before left, so
// adding or moving a step changes the row numbers used further down.
TEST_P(CartaMenuTest, TheCompositionScreenAddsMovesAndDeletesDishes)
{
    FrmConfiguraMenu f(t.app());
    ASSERT_EQ(f.LslMenus->count(), 1);
    EXPECT_EQ(f.CodigoMenuActual, QStringLiteral("MENU"));
    // Every key carries its picture.
    const std::pair<ui::TouchButton *, QPixmap> dibujos[] = {
        {f.Command1, ui::FrmDibujosMesas::NuevosimagenBotones48(6)},
        {f.Command2, ui::FrmDibujosMesas::NuevosimagenBotones48(10)},
        {f.command4, ui::FrmDibujosMesas::NuevosimagenBotones48(3)},
        {f.Command5, ui::FrmDibujosMesas::ImageList128(1)},
        {f.Command6, ui::FrmDibujosMesas::ImageList128(1)},
        {f.Command3, ui::FrmDibujosMesas::ImageList128(6)},
        {f.Command7, ui::FrmDibujosMesas::ImageList128(33)},
        {f.Command9, ui::FrmDibujosMesas::ImageList128(10)},
        {f.SonicClickUltra1, ui::FrmDibujosMesas::NuevosimagenBotones128(2)}};
    for (const auto &[b, dibujo] : dibujos)
        EXPECT_EQ(b->picture().toImage(), dibujo.toImage()) << b->objectName().toStdString();
    // Rows at this point: 0 salad, 1 soup, 2 chicken, 3 tart, 4 the soup of course X, 5 the empty
    // row.
    ASSERT_EQ(f.MSHComponentes->rowCount(), 6);  // five dishes and the empty row
    EXPECT_TRUE(f.MSHComponentes->item(3, 1)->font().strikeOut());
    EXPECT_EQ(f.MSHComponentes->item(3, 1)->text(), QStringLiteral("Tarta"));
    // Enter in the menu list moves on to the grid.
    f.LslMenus->setFocus();
    QTest::keyClick(f.LslMenus, Qt::Key_Return);
    EXPECT_EQ(f.focusWidget(), f.MSHComponentes);
    // "Nueva línea", then "Salir": the grid as it was.
    f.Command7->click();
    // The key for a new line hides itself while the line's frame is open, and Salir brings the
    // grid back without a row added.
    EXPECT_FALSE(f.Command7->isVisibleTo(&f));
    f.Command5->click();
    EXPECT_EQ(f.MSHComponentes->rowCount(), 6);
    // "Grabar" without an article does nothing; with one, the dish is stored.
    f.Command7->click();
    f.Command1->click();
    EXPECT_TRUE(f.FrameLinea->isVisibleTo(&f));
    // Answers the article search in place of its dialog. True means that an article was picked;
    // the code and the description come back through the two references.
    test::Ganchos<AccionesMenus>(t.app()).BuscaArticulo = [](App &, QWidget *, QString &codigo, QString &descripcion) {
        codigo = QStringLiteral("POLLO");
        descripcion = QStringLiteral("Pollo");
        return true;
    };
    f.Command3->click();
    f.Combo1->setCurrentIndex(0);
    // A save ends in a timed notice, which would block the test unless it is expected here, before
    // the key is pressed.
    t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), [](QDialog &d) { d.accept(); });
    f.Command1->click();
    EXPECT_FALSE(f.FrameLinea->isVisibleTo(&f));
    EXPECT_EQ(f.MSHComponentes->rowCount(), 7);
    // The chicken, with order 0, goes ahead of the salad with 1, so the new dish is the top row
    // and not the last one of its course.
    EXPECT_EQ(f.MSHComponentes->item(0, 1)->text(), QStringLiteral("Pollo"));  // first course, in article order
    // Six stored dishes against seven rows: the empty row is not saved.
    EXPECT_EQ(db().query(QStringLiteral("SELECT COUNT(*) AS n FROM LineasMenus WHERE CodigoMenu = 'MENU'"))
                  .number(QStringLiteral("n")),
              6);
    // The tart was in row 3 and now stands in row 4, because the new chicken was inserted above
    // it.
    f.MSHComponentes->setCurrentCell(4, 0);
    f.command4->click();
    EXPECT_EQ(f.Text1->text(), QStringLiteral("Tarta"));
    EXPECT_EQ(f.SonicClickUltra1->caption(), QStringLiteral("Pulsar para Mostrar"));
    // "Modifica" on the tart shows it hidden; its key puts it back on sale
    // in dark grey, and takes it off again in red.
    f.SonicClickUltra1->click();
    // The first press puts the dish on sale in the database at once, without Grabar, as the check
    // after it shows; leaving with Salir does not undo it.
    EXPECT_EQ(f.SonicClickUltra1->caption(), QStringLiteral("VISIBLE"));
    EXPECT_EQ(f.SonicClickUltra1->foreColor(), QColor(0x1C, 0x1C, 0x1C));
    EXPECT_FALSE(EstaOculto(t.app(), QStringLiteral("TARTA")));
    f.SonicClickUltra1->click();
    EXPECT_EQ(f.SonicClickUltra1->caption(), QStringLiteral("OCULTO"));
    EXPECT_EQ(f.SonicClickUltra1->foreColor(), QColor(255, 0, 0));
    EXPECT_TRUE(EstaOculto(t.app(), QStringLiteral("TARTA")));
    f.Command5->click();
    // "Borra Línea" asks first; the empty row removes nothing.
    f.MSHComponentes->setCurrentCell(f.MSHComponentes->rowCount() - 1, 0);
    // No dialog is expected for this press: on the empty row the key has to return before it asks
    // anything.
    f.Command2->click();
    f.MSHComponentes->setCurrentCell(0, 0);
    // The question is checked from inside its handler, while its text is still the current
    // message. clickButton builds a handler for the named key, which is then applied to this
    // dialog.
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [this](QDialog &d) {
        EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QStringLiteral("¿Desea borrar la linea señalada del menu?"));
        ScriptedDialogs::clickButton(QStringLiteral("Command1"))(d);
    });
    t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), [](QDialog &d) { d.accept(); });
    f.Command2->click();
    t.dialogs().verifyAllShown();
    EXPECT_EQ(f.MSHComponentes->rowCount(), 6);
    // The row removed was the chicken added above, so the salad is back on top and the grid is at
    // six rows again.
    EXPECT_EQ(f.MSHComponentes->item(0, 1)->text(), QStringLiteral("Menú Ensalada"));
}

// The three procedures the screen holds without a key: the load by course
// alone, the question on leaving with changes and the menu-copy question.
TEST_P(CartaMenuTest, TheCompositionScreenKeepsItsLoadByCourseLeaveQuestionAndCopy)
{
    FrmConfiguraMenu f(t.app());
    // Lists the article codes of column 3 and leaves out the last row, the empty one, which is no
    // dish.
    const auto articulos = [&] {
        QStringList out;
        for (int r = 0; r < f.MSHComponentes->rowCount() - 1; ++r)
            out << f.MSHComponentes->item(r, 3)->text();
        return out;
    };
    EXPECT_EQ(articulos(), (QStringList{QStringLiteral("ENSALADA"), QStringLiteral("SOPA"), QStringLiteral("POLLO"),
                                        QStringLiteral("TARTA"), QStringLiteral("SOPA")}));
    // By course alone, each course keeps the order its dishes were stored in.
    f.CargaComponentesMenuPorCurso();
    // The soup now precedes the salad, as in the inserts of SetUp, where the load on opening puts
    // the salad first by its order.
    EXPECT_EQ(articulos(), (QStringList{QStringLiteral("SOPA"), QStringLiteral("ENSALADA"), QStringLiteral("POLLO"),
                                        QStringLiteral("TARTA"), QStringLiteral("SOPA")}));
    EXPECT_EQ(f.MSHComponentes->rowCount(), 6);
    EXPECT_EQ(f.MSHComponentes->item(0, 1)->textAlignment(), int(Qt::AlignLeft | Qt::AlignVCenter));
    EXPECT_TRUE(f.MSHComponentes->item(3, 1)->font().strikeOut());

    // "Duplicar Menus": no clears the copy; yes keeps the chosen menu as its
    // target and asks for the menu to copy from.
    struct Caja { QString titulo, texto; QMessageBox::Icon icono; };
    QList<Caja> cajas;
    // Builds a handler that notes the title, text and icon of a box and then presses the given
    // key. If No is the preselected key it appends " [No]" to the noted text; that suffix comes
    // from here and is not shown on screen. A box without the wanted key is simply accepted.
    const auto responde = [&](QMessageBox::StandardButton b) {
        return [&cajas, b](QDialog &d) {
            auto &c = static_cast<QMessageBox &>(d);
            cajas << Caja{c.windowTitle(), c.text(), c.icon()};
            if (c.defaultButton() && c.defaultButton() == c.button(QMessageBox::No))
                cajas.last().texto += QStringLiteral(" [No]");
            c.button(b) ? c.button(b)->click() : d.accept();
        };
    };
    // Set beforehand so that answering No has something to clear; starting from false, the check
    // after it would prove nothing.
    f.CopiaMenus = true;
    t.dialogs().expect(QStringLiteral("QMessageBox"), responde(QMessageBox::No));
    f.DuplicarMenus();
    EXPECT_FALSE(f.CopiaMenus);
    t.dialogs().expect(QStringLiteral("QMessageBox"), responde(QMessageBox::Yes));
    t.dialogs().expect(QStringLiteral("QMessageBox"), responde(QMessageBox::Ok));
    f.DuplicarMenus();
    t.dialogs().verifyAllShown();
    EXPECT_TRUE(f.CopiaMenus);
    EXPECT_EQ(f.CodigoMenuCopia, QStringLiteral("MENU"));
    // One box from the answer No and two from the answer Yes: index 0 is the first question, 1 the
    // repeated one, 2 the request to pick the menu to copy from.
    ASSERT_EQ(cajas.size(), 3);
    EXPECT_EQ(cajas.at(0).titulo, QStringLiteral("Duplicar Menus"));
    EXPECT_TRUE(cajas.at(0).texto.startsWith(QStringLiteral("¿Desea copiar en Menú del día () la configuraciòn de otro menu?")));
    EXPECT_EQ(cajas.at(2).titulo, QStringLiteral("Copia de menus"));
    EXPECT_EQ(cajas.at(2).texto, QStringLiteral("Seleccione el codigo del menu a copiar"));
    EXPECT_EQ(cajas.at(2).icono, QMessageBox::Information);

    // Leaving: without changes the screen closes at once; with them it
    // asks, "No" preselected; yes saves the grid and stays open.
    cajas.clear();
    f.show();
    f.ConfirmaGrabarCambios();
    EXPECT_EQ(f.result(), int(QDialog::Accepted));
    EXPECT_TRUE(cajas.isEmpty());
    // The close just before left Accepted. Back at 0, the next check can tell a screen that stayed
    // open from one that closed again.
    f.setResult(0);
    f.CambiosRealizados = true;
    // Taken out of the grid directly, without the delete key. The save that follows writes what
    // the grid holds, so of the five stored dishes four remain.
    f.MSHComponentes->removeRow(4);  // the dish of the unknown-index course
    t.dialogs().expect(QStringLiteral("QMessageBox"), responde(QMessageBox::Yes));
    t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), [](QDialog &d) { d.accept(); });
    f.ConfirmaGrabarCambios();
    t.dialogs().verifyAllShown();
    EXPECT_EQ(f.result(), 0);
    // The flag is cleared by the save, so leaving after it would not ask a second time.
    EXPECT_FALSE(f.CambiosRealizados);
    ASSERT_EQ(cajas.size(), 1);
    EXPECT_EQ(cajas.at(0).titulo, QStringLiteral("Confirma grabar cambios"));
    EXPECT_EQ(cajas.at(0).texto,
              QStringLiteral("Se han realizado cambios en el menu seleccionado\r¿Desea guardar los cambios? [No]"));
    EXPECT_EQ(db().query(QStringLiteral("SELECT COUNT(*) AS n FROM LineasMenus WHERE CodigoMenu = 'MENU'"))
                  .number(QStringLiteral("n")),
              4);
    // Marks changes again to try the other answer: No closes with Accepted and, unlike Yes, shows
    // no notice of a save.
    f.CambiosRealizados = true;
    t.dialogs().expect(QStringLiteral("QMessageBox"), responde(QMessageBox::No));
    f.ConfirmaGrabarCambios();
    t.dialogs().verifyAllShown();
    EXPECT_EQ(f.result(), int(QDialog::Accepted));
}

// The card for choosing is stricter than the composition: the hidden tart is missing from it, and
// so is course X. Ordinary dishes of kind N come out as P, while F stays F, since the choice rules
// treat fast food differently.
TEST_P(CartaMenuTest, TheSellableDishesByCourseWithTheMenuText)
{
    // With false in the last argument the prices stay at 0, even for the chicken, whose PVP10 is
    // 3.5.
    const CartaMenu c = CargaCartaMenu(t.app(), QStringLiteral("MENU"), false);
    // ENSALADA keeps the menu text it already has; course X is left out.
    EXPECT_EQ(platos(c), (QStringList{QStringLiteral("1 Primeros = ENSALADA:Menú Ensalada:P:0,SOPA:Menú Sopa:P:0"),
                                      QStringLiteral("2 Segundos = POLLO:Menú Pollo:F:0")}));
    EXPECT_TRUE(CargaCartaMenu(t.app(), QStringLiteral("NINGUNO"), false).Cursos.isEmpty());
    // The text as the settings table stores it, "Menú" without its blank:
    // the dish still follows a space, never "MenúSopa".
    t->state<ParametrosDocumentos>().TextoMenu = QStringLiteral("Menú");
    EXPECT_EQ(platos(CargaCartaMenu(t.app(), QStringLiteral("MENU"), false)),
              (QStringList{QStringLiteral("1 Primeros = ENSALADA:Menú Ensalada:P:0,SOPA:Menú Sopa:P:0"),
                           QStringLiteral("2 Segundos = POLLO:Menú Pollo:F:0")}));
}

// A menu charges supplements only when two conditions meet: the setting is "S" and the article's
// StockMax is above 0. A null counts as 0, and a maximum of 5 does not help when the setting is
// "N".
TEST_P(CartaMenuTest, SupplementPricesNeedTheSettingAndAStockMax)
{
    auto &ajuste = t->state<ParametrosFilasCreadas>().MenuLineaPvp10;
    const struct {
        const char *ajuste;
        QVariant stockMax;
        bool suplemento;
    } casos[] = {{"S", 5, true}, {"S", 0, false}, {"S", QVariant(), false}, {"N", 5, false}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.ajuste + c.stockMax.toString().toStdString());
        ajuste = QString::fromLatin1(c.ajuste);
        db().execute(QStringLiteral("UPDATE MaestroArticulos SET StockMax = ? WHERE Codigo = 'MENU'"), {c.stockMax});
        EXPECT_EQ(MenuConSuplemento(t.app(), QStringLiteral("MENU")), c.suplemento);
    }
    // The loop ended on the setting "N", yet the chicken carries 3.5: the load goes by its
    // argument and does not look at the setting itself. A caller has to ask MenuConSuplemento
    // first and pass the answer on.
    const CartaMenu c = CargaCartaMenu(t.app(), QStringLiteral("MENU"), true);
    EXPECT_EQ(platos(c).last(), QStringLiteral("2 Segundos = POLLO:Menú Pollo:F:3.5"));
}

TEST_P(CartaMenuTest, TheCardReadsTheMenuPricesAndWhetherItHasSupplements)
{
    const auto articulo = LeeArticuloCartaMenu(t.app(), QStringLiteral("MENU"));
    ASSERT_TRUE(articulo);
    EXPECT_EQ(articulo->Descripcion, QStringLiteral("Menú del día"));
    // The article brings a list of ten prices.
    EXPECT_EQ(articulo->Pvp.size(), 10u);
    const struct {
        const char *stockMax;
        bool suplementos;
    } casos[] = {{"0", false}, {"2", true}, {nullptr, false}};
    for (const auto &c : casos) {
        // The null pointer in the table becomes a null QVariant and so a NULL in the column, which
        // is a separate case from a stored 0, though both mean no supplements.
        db().execute(QStringLiteral("UPDATE MaestroArticulos SET StockMax = ? WHERE Codigo = 'MENU'"),
                     {c.stockMax ? QVariant(QString::fromLatin1(c.stockMax).toDouble()) : QVariant()});
        EXPECT_EQ(LeeArticuloCartaMenu(t.app(), QStringLiteral("MENU"))->Suplementos, c.suplementos)
            << (c.stockMax ? c.stockMax : "null");
    }
    // For an unknown code the result is an empty optional, so a caller has to test it before
    // reading a price.
    EXPECT_FALSE(LeeArticuloCartaMenu(t.app(), QStringLiteral("NO EXISTE")));
}

TEST_P(CartaMenuTest, ThePrinterListRemembersTheChoiceAndImprimirHandsItOver)
{
    const auto guardada = [&] {
        return t->machineSettings().getSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("ValoresDefecto"),
                                               QStringLiteral("IMPRESORA_MENU"));
    };
    // Stored in lower case while the installed printer is spelled "Laser". The match further down
    // succeeds all the same, and the stored value is then replaced by the installed spelling.
    t->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("ValoresDefecto"),
                                     QStringLiteral("IMPRESORA_MENU"), QStringLiteral("laser"));
    FrmConfiguraMenu f(t.app());
    // No printer installed: nothing to choose, and "Imprimir" says so.
    f.CargaImpresorasMenu();
    EXPECT_EQ(f.Cmbimpresoras->count(), 0);
    EXPECT_EQ(f.Cmbimpresoras->placeholderText(), QStringLiteral("Seleccione una Impresora"));
    QStringList llamadas;
    auto &menus = test::Ganchos<AccionesMenus>(t.app());
    // Notes the menu, the number of dishes and the printer that the key hands over, without
    // printing anything.
    menus.ImprimeMenu = [&](App &, const QString &menu, const QList<PlatoComposicion> &platos, const QString &impresora) {
        llamadas << menu + u' ' + QString::number(platos.size()) + u' ' + impresora;
    };
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
        EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QStringLiteral("Seleccione una Impresora"));
        d.accept();
    });
    f.Command9->click();
    EXPECT_TRUE(llamadas.isEmpty());

    menus.ImpresorasInstaladas = [](App &) {
        return QStringList{QStringLiteral("TICKET"), QStringLiteral("Laser"), QStringLiteral("PDF")};
    };
    f.CargaImpresorasMenu();
    EXPECT_EQ(f.Cmbimpresoras->currentText(), QStringLiteral("Laser"));
    EXPECT_EQ(guardada(), QStringLiteral("Laser"));
    f.Cmbimpresoras->setCurrentIndex(0);
    // Choosing another entry stores it at once; it needs no save key and no closing of the screen.
    EXPECT_EQ(guardada(), QStringLiteral("TICKET"));
    f.Command9->click();
    // Five dishes, with the hidden tart and the one of course X among them: what is printed is the
    // composition in the grid, without its empty row, not the card of sellable dishes.
    EXPECT_EQ(llamadas, QStringList{QStringLiteral("MENU 5 TICKET")});
    // A remembered printer that is gone: the first one.
    menus.ImpresorasInstaladas = [](App &) { return QStringList{QStringLiteral("PDF"), QStringLiteral("Otra")}; };
    f.CargaImpresorasMenu();
    EXPECT_EQ(f.Cmbimpresoras->currentText(), QStringLiteral("PDF"));
}

TPV_ENGINE_TEST_SUITE(CartaMenuTest);

// ---------------------------------------------------------------- the choice screen

class FrmMenusScreen : public test::AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        db().execute(QStringLiteral("INSERT INTO TiposPlatos (Codigo, Descripcion, Color) VALUES ('1', 'Primeros', '255')"));
        db().execute(QStringLiteral("INSERT INTO TiposPlatos (Codigo, Descripcion, Color) VALUES ('2', 'Postres', '65280')"));
        db().execute(QStringLiteral("INSERT INTO Menus (Codigo) VALUES ('MENU')"));
        db().execute(QStringLiteral("INSERT INTO MaestroArticulos (Codigo, Descripcion, TipoArticulo) VALUES ('MENU', 'Menú', 'M')"));
        // 13 first courses (two pages) and one dessert.
        for (int i = 1; i <= 14; ++i) {
            // Pads the number to two digits, so 1 gives P01 and 14 gives P14, and the codes sort
            // like the numbers.
            const QString codigo = QStringLiteral("P%1").arg(i, 2, 10, QChar(u'0'));
            // "---" stands for no touch text of its own, in which case the button shows the
            // description. Only P01 has a real one, so both cases appear on the first page.
            db().execute(QStringLiteral("INSERT INTO MaestroArticulos (Codigo, Descripcion, DescripcionTactil, TipoArticulo, Orden) "
                                        "VALUES (?, ?, ?, 'N', ?)"),
                         {codigo, QStringLiteral("Plato ") + codigo, i == 1 ? QStringLiteral("PRIMERO") : QStringLiteral("---"), i});
            db().execute(QStringLiteral("INSERT INTO LineasMenus (CodigoMenu, CodigoArticulo, Orden) VALUES ('MENU', ?, ?)"),
                         {codigo, i == 14 ? QStringLiteral("2") : QStringLiteral("1")});
        }
        // Without a menu text the descriptions reach the buttons and the lines unchanged, and the
        // tests can compare plain "Plato P02".
        t->state<ParametrosDocumentos>().TextoMenu.clear();
    }

    // Shows the screen for `menus` menus, runs `pasos` on it and closes it
    // with the done key; returns its answer.
    bool muestra(const QString &menus, const std::function<void(FrmMenus &)> &pasos)
    {
        // The screen has no parameter for the number of menus: it reads it from the message field,
        // as text. It is set right before the screen is shown because later dialogs write their
        // own text there.
        t->state<EstadoDialogos>().TextoMensaje = menus;
        // The call that shows the screen does not return until it closes, so the steps run from
        // this handler, inside that call. The done key comes after them and ends the wait.
        t.dialogs().expect(QStringLiteral("FrmMenus"), [&](QDialog &d) {
            pasos(static_cast<FrmMenus &>(d));
            static_cast<FrmMenus &>(d).Command1->click();
        });
        FrmMenus f(t.app());
        f.CodigoMenu = QStringLiteral("MENU");
        f.DescripcionMenu = QStringLiteral("Menú");
        t.app().dialogs().show(f);
        t.dialogs().verifyAllShown();
        return f.Resultado();
    }
};

TEST_P(FrmMenusScreen, TheSecondScreenMarksChosenDishesAndTakesLabelTouches)
{
    // With no setting stored the first screen is built; after the next statement the same call
    // gives the second one, so the setting is read at each call.
    EXPECT_EQ(CreaPantallaMenus(t.app())->objectName(), QStringLiteral("FrmMenus"));
    t->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("ValoresDefecto"),
                                     QStringLiteral("PantallaMenus"), QStringLiteral("2"));
    // A supplement menu: the dishes with a supplement carry "*" in their description.
    t->state<ParametrosFilasCreadas>().MenuLineaPvp10 = QStringLiteral("S");
    db().execute(QStringLiteral("UPDATE MaestroArticulos SET StockMax = 5 WHERE Codigo = 'MENU'"));
    db().execute(QStringLiteral("UPDATE MaestroArticulos SET PVP10 = 2 WHERE Codigo = 'P14'"));
    const std::unique_ptr<FrmMenus> pantalla = CreaPantallaMenus(t.app());
    pantalla->CodigoMenu = QStringLiteral("MENU");
    EXPECT_EQ(pantalla->objectName(), QStringLiteral("FrmMenus2"));
    EXPECT_EQ(pantalla->windowTitle(), QStringLiteral("Menus"));
    t->state<EstadoDialogos>().TextoMensaje = QStringLiteral("1");
    t.dialogs().expect(QStringLiteral("FrmMenus2"), [this](QDialog &d) {
        auto &f = static_cast<FrmMenus &>(d);
        EXPECT_EQ(f.Plato[0]->caption(), QStringLiteral("PRIMERO"));
        EXPECT_EQ(f.Plato[1]->caption(), QStringLiteral("Plato P02"));
        // On the second screen the count label stays visible when it is empty; the first one hides
        // it, as the next test checks.
        EXPECT_TRUE(f.lblCantidad[1]->isVisible());
        EXPECT_TRUE(f.lblCantidad[1]->text().isEmpty());
        // A touch on the label presses its dish.
        QTest::mouseRelease(f.LblPlato[1], Qt::LeftButton);
        // With one menu a single dish completes the course, so the touch has already moved the
        // screen on. The first course has to be selected again before its buttons can be examined.
        EXPECT_EQ(f.ColumnaActual, 1);
        f.seleccionaCurso(0);
        EXPECT_EQ(f.lblCantidad[1]->text(), QStringLiteral("1"));
        EXPECT_EQ(f.Plato[1]->backColor(), QColor(255, 0, 0));
        EXPECT_EQ(f.Plato[0]->backColor(), ui::kButtonFace);
        // Set back to none, the dish is plain again and its count stays shown, empty.
        f.Plato[1]->click();
        // Pressing a chosen dish again with one menu sets it to none. The course is then
        // incomplete, so the screen stays and the same buttons can be checked without going back.
        EXPECT_EQ(f.Plato[1]->backColor(), ui::kButtonFace);
        EXPECT_TRUE(f.lblCantidad[1]->isVisible());
        EXPECT_TRUE(f.lblCantidad[1]->text().isEmpty());
        f.Plato[1]->click();
        f.seleccionaCurso(1);
        EXPECT_EQ(f.Plato[0]->caption(), QStringLiteral("Plato P14*"));
        f.Plato[0]->click();
        f.Command1->click();
    });
    t.app().dialogs().show(*pantalla);
    t.dialogs().verifyAllShown();
    // Read after the screen has closed: the chosen lines live in the application state. The star
    // is part of the description and is stored with it.
    const auto &elegidos = t->state<ComponentesMenu>().PlatosMenuElegidos;
    EXPECT_EQ(elegidos.entrada(1, 1).Descripcion, QStringLiteral("Plato P02"));
    EXPECT_EQ(elegidos.entrada(2, 1).Descripcion, QStringLiteral("Plato P14*"));
}

TEST_P(FrmMenusScreen, CoursesPagesCountsAndTheMoveToTheNextCourse)
{
    const bool hecho = muestra(QStringLiteral("1"), [&](FrmMenus &f) {
        EXPECT_EQ(f.Label1->text(), QStringLiteral("Platos para 1 Menú"));
        // The key to cancel appears with the server engine and stays hidden with the other.
        EXPECT_EQ(f.SonicClickUltra1->isVisible(), isServer());
        ASSERT_EQ(f.MSHTiposPlatos->columnCount(), 2);
        EXPECT_EQ(f.MSHTiposPlatos->item(0, 1)->text(), QStringLiteral("Postres"));
        // Page 1 of 2: 12 dishes, only the down key.
        EXPECT_EQ(f.Plato[0]->caption(), QStringLiteral("PRIMERO"));
        EXPECT_EQ(f.Plato[1]->caption(), QStringLiteral("Plato P02"));
        // Button 11 is the twelfth and last of a page. Thirteen dishes fill this page and leave
        // one for the next, which is why only the way down is offered.
        EXPECT_TRUE(f.Plato[11]->isVisible());
        EXPECT_FALSE(f.cmdArriba->isVisible());
        EXPECT_TRUE(f.cmdabajo->isVisible());
        // The page and done keys carry their pictures.
        const std::pair<ui::TouchButton *, int> dibujos[] = {{f.cmdArriba, 24}, {f.cmdabajo, 25}, {f.Command1, 45}};
        for (const auto &[boton, n] : dibujos)
            EXPECT_EQ(boton->picture().toImage(), ui::FrmDibujosMesas::ImageList48(n).toImage()) << n;
        f.cmdabajo->click();
        // Pages count from 0, so this is the second one. It has one button in use; the others are
        // hidden, not merely left without text.
        EXPECT_EQ(f.PaginaPlatos, 1);
        EXPECT_TRUE(f.Plato[0]->isVisible());
        EXPECT_FALSE(f.Plato[1]->isVisible());
        EXPECT_TRUE(f.cmdArriba->isVisible());
        EXPECT_FALSE(f.cmdabajo->isVisible());
        // The 13th dish completes the course: on to the desserts.
        f.Plato[0]->click();
        EXPECT_EQ(f.ColumnaActual, 1);
        EXPECT_EQ(f.Plato[0]->caption(), QStringLiteral("Plato P14"));
        EXPECT_FALSE(f.lblCantidad[0]->isVisible());
        f.Plato[0]->click();
        EXPECT_EQ(f.lblCantidad[0]->text(), QStringLiteral("1"));
        // The dessert completes its course too, but there is none after it, so the screen stays
        // where it is.
        EXPECT_EQ(f.ColumnaActual, 1);
        // Back on the first course, a second dish is over the limit.
        f.seleccionaCurso(0);
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [this](QDialog &m) {
            EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QStringLiteral("Solo puede seleccionar 1 platos del menu"));
            m.accept();
        });
        // Coming back to a course shows its first page, so button 0 is P01. If the second page
        // were still up it would be P13, the chosen dish, and the press would clear it instead of
        // hitting the limit.
        f.Plato[0]->click();
        EXPECT_FALSE(f.lblCantidad[0]->isVisible());
    });
    EXPECT_TRUE(hecho);
    const auto &e = t->state<ComponentesMenu>().PlatosMenuElegidos;
    // The refused dish left no trace, and P13 is still there.
    EXPECT_EQ(curso(e, 1), QStringList{QStringLiteral("P13x1")});
    EXPECT_EQ(curso(e, 2), QStringList{QStringLiteral("P14x1")});
}

// A dish with its picture shows the picture and, under it, its button
// text; the description only when that text is "---", none when it is
// empty. A button without a picture shows the description for either.
TEST_P(FrmMenusScreen, APicturesLabelShowsTheButtonTextOrTheDescriptionForDashes)
{
    const QString foto = t.folder().file(QStringLiteral("plato.png"));
    QImage imagen(8, 8, QImage::Format_RGB32);
    imagen.fill(Qt::blue);
    // Stops if the picture cannot be written; without it the buttons would fall back to text and
    // the checks would fail for another reason.
    ASSERT_TRUE(imagen.save(foto));
    db().execute(QStringLiteral("UPDATE MaestroArticulos SET Foto = ? WHERE Codigo IN ('P01', 'P02', 'P03')"), {foto});
    db().execute(QStringLiteral("UPDATE MaestroArticulos SET DescripcionTactil = '' WHERE Codigo IN ('P03', 'P04')"));
    muestra(QStringLiteral("1"), [&](FrmMenus &f) {
        // The label is the text under the picture and texto the one on the button itself. The four
        // buttons cover a picture with its own text, with dashes and with an empty text, and last
        // an empty text without a picture, where the description moves onto the button.
        const struct {
            int boton;
            const char *etiqueta;
            const char *texto;
        } casos[] = {{0, "PRIMERO", ""}, {1, "Plato P02", ""}, {2, "", ""}, {3, "", "Plato P04"}};
        for (const auto &c : casos) {
            SCOPED_TRACE(c.boton);
            EXPECT_EQ(f.LblPlato[size_t(c.boton)]->text(), QString::fromUtf8(c.etiqueta));
            EXPECT_EQ(f.Plato[size_t(c.boton)]->caption(), QString::fromUtf8(c.texto));
        }
    });
}

// The page keys show the busy pointer while the page is rebuilt, and the
// default one afterwards.
TEST_P(FrmMenusScreen, ThePageKeysShowTheBusyPointerWhileThePageIsRebuilt)
{
    // An event filter that notes, each time the watched button is shown, whether the wait cursor
    // is active. It looks in the middle of the rebuild, which a check made after the click could
    // not do.
    struct Puntero : QObject {
        QList<bool> ocupado;
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::Show)
                ocupado << (QGuiApplication::overrideCursor() && QGuiApplication::overrideCursor()->shape() == Qt::WaitCursor);
            // False lets the event go on to the button, so watching does not alter the screen.
            return false;
        }
    } puntero;
    muestra(QStringLiteral("1"), [&](FrmMenus &f) {
        // Installed once the screen is already up, so its first showing is not counted. The two
        // page changes then give the two entries expected at the end.
        f.Plato[0]->installEventFilter(&puntero);
        f.cmdabajo->click();
        f.cmdArriba->click();
        f.Plato[0]->removeEventFilter(&puntero);
        // A null pointer means that no override is left, so each busy pointer set during a change
        // of page has been taken back.
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    });
    EXPECT_EQ(puntero.ocupado, (QList<bool>{true, true}));
}

TEST_P(FrmMenusScreen, SeveralMenusAskTheCountOnTheKeypad)
{
    muestra(QStringLiteral("2"), [&](FrmMenus &f) {
        QString titulo, inicial;
        // Registered from inside the running screen, just before the press that opens the keypad.
        // What it shows is copied out because the dialog is gone when the checks run.
        t.dialogs().expect(QStringLiteral("FrmModificaCanMenu"), [&](QDialog &d) {
            titulo = static_cast<FrmModificaCanMenu &>(d).lblTitulo->text();
            inicial = static_cast<FrmModificaCanMenu &>(d).txtCantidad->text();
            static_cast<FrmModificaCanMenu &>(d).Numeros[2]->click();
            d.accept();
        });
        f.Plato[1]->click();
        EXPECT_EQ(titulo, QStringLiteral("Numero de Platos del Menu"));
        EXPECT_EQ(inicial, QStringLiteral("1"));
        // The 2 typed replaced the preset 1. Two dishes for two menus complete the course, and the
        // screen moves on as it does with a single press for one menu.
        EXPECT_EQ(f.ColumnaActual, 1);
        EXPECT_EQ(f.MSHTiposPlatos->item(0, 1)->font().pointSizeF(), 14.5);
    });
    // The count of 2 is stored as two lines of one unit.
    EXPECT_EQ(curso(t->state<ComponentesMenu>().PlatosMenuElegidos, 1),
              (QStringList{QStringLiteral("P02x1"), QStringLiteral("P02x1")}));
}

// In a shop the first screen asks the count of ingredients; the second one
// always asks the number of dishes.
TEST_P(FrmMenusScreen, InAShopOnlyTheFirstScreensKeypadAsksAQuantity)
{
    t->state<ParametrosPantallaVentas>().EsTienda = true;
    const struct {
        bool segunda;
        const char *titulo;
    } casos[] = {{false, "Cantidad "}, {true, "Numero de Platos del Menu"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.segunda);
        t->state<EstadoDialogos>().TextoMensaje = QStringLiteral("2");
        std::unique_ptr<FrmMenus> f = c.segunda ? std::make_unique<FrmMenus2>(t.app()) : std::make_unique<FrmMenus>(t.app());
        f->CodigoMenu = QStringLiteral("MENU");
        QString titulo;
        // The two screens have different object names, so the handler is registered under the name
        // of the one just built.
        t.dialogs().expect(f->objectName(), [&](QDialog &d) {
            auto &menus = static_cast<FrmMenus &>(d);
            t.dialogs().expect(QStringLiteral("FrmModificaCanMenu"), [&](QDialog &k) {
                titulo = static_cast<FrmModificaCanMenu &>(k).lblTitulo->text();
                // Cancelled once the title has been read, as the count does not matter here; the
                // done key then closes the screen.
                k.reject();
            });
            menus.Plato[1]->click();
            menus.Command1->click();
        });
        t.app().dialogs().show(*f);
        t.dialogs().verifyAllShown();
        EXPECT_EQ(titulo, QString::fromUtf8(c.titulo));
    }
    t->state<ParametrosPantallaVentas>().EsTienda = false;
}

// A dish already sent to the kitchen, on a changed menu line: a complete
// course only tells so; with room left the question's "Cancelar" opens the
// review, its "Aceptar" the keypad titled with the room left, which cuts
// what is typed to it.
TEST_P(FrmMenusScreen, ADishAlreadySentAsksBeforeGrowingWithinTheRoomLeft)
{
    const QString enviados = QStringLiteral("Articulos enviados a su lugar de preparación") + QChar(13);
    struct Caso {
        const char *menus;
        const char *respuesta;  // the question's key; none: only the notice
        QStringList quedan;
    };
    // The course holds one sent dish. With one menu the room is 1 - 1 = 0 and a notice is all
    // there is. With two it is 2 - 1 = 1: the second key leads to the review and leaves the line
    // alone, while the first leads to the keypad, where the 5 typed is cut to 1, giving two lines.
    const Caso casos[] = {
        {"1", nullptr, {QStringLiteral("P01x1")}},
        {"2", "Command2", {QStringLiteral("P01x1")}},
        {"2", "Command1", {QStringLiteral("P01x1"), QStringLiteral("P01x1")}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(testing::Message() << caso.menus << (caso.respuesta ? caso.respuesta : ""));
        auto &elegidos = t->state<ComponentesMenu>().PlatosMenuElegidos;
        // Empties the matrix in place, so the lines of the case before are gone while the
        // reference still points at the one in the application state.
        elegidos = MatrizLineas();
        LineaTicket &enviado = elegidos(1, 1);
        enviado.Codigo = QStringLiteral("P01");
        enviado.Descripcion = QStringLiteral("Plato P01");
        enviado.Cantidad = 1;
        enviado.Grupo = QStringLiteral("1");
        enviado.TipoArticulo = QStringLiteral("P");
        enviado.Cocina = true;
        t->state<EstadoDialogos>().TextoMensaje = QString::fromLatin1(caso.menus);
        t.dialogs().expect(QStringLiteral("FrmMenus"), [&](QDialog &d) {
            auto &f = static_cast<FrmMenus &>(d);
            t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &m) {
                // Read inside the handler, while the question is up: the same field held the
                // number of menus before it.
                const QString texto = t->state<EstadoDialogos>().TextoMensaje;
                if (!caso.respuesta) {
                    EXPECT_EQ(texto, enviados + QStringLiteral("Pulse modificar para Borrarlo"));
                    m.accept();
                    return;
                }
                EXPECT_EQ(texto, enviados + QStringLiteral("Pulse Aceptar para incrementar plato o Cancelar para borrarlo"));
                if (QByteArray(caso.respuesta) == "Command2") {
                    // Expected before the key of the question is pressed, because the next dialog
                    // opens as soon as this one has closed.
                    t.dialogs().expect(QStringLiteral("FrmMuestraMenus"), [](QDialog &r) { r.accept(); });
                } else {
                    t.dialogs().expect(QStringLiteral("FrmModificaCanMenu"), [](QDialog &k) {
                        auto &teclado = static_cast<FrmModificaCanMenu &>(k);
                        EXPECT_EQ(teclado.lblTitulo->text(), QStringLiteral("Numero de Platos añadir. Max 1"));
                        EXPECT_EQ(teclado.txtCantidad->text(), QStringLiteral("1"));
                        // Sets the box directly to more than the title allows. The keypad does not
                        // refuse it; the cut to the room left happens afterwards, when the units
                        // are added.
                        teclado.txtCantidad->setText(QStringLiteral("5"));
                        k.accept();
                    });
                }
                ScriptedDialogs::clickButton(QString::fromLatin1(caso.respuesta))(m);
            });
            f.Plato[0]->click();
            // The course stays current in all three cases, even in the last, where the added unit
            // makes it complete: growing a sent dish does not move on.
            EXPECT_EQ(f.ColumnaActual, 0);
            f.Command1->click();
        });
        FrmMenus f(t.app());
        f.CodigoMenu = QStringLiteral("MENU");
        // Set in this test alone, where the lines exist before the screen opens, and ahead of the
        // call that shows it.
        f.PlatosPendientes = true;
        t.app().dialogs().show(f);
        t.dialogs().verifyAllShown();
        EXPECT_EQ(curso(elegidos, 1), caso.quedan);
    }
}

// With MENU_MULTI_SEL every press asks the count, one menu too, and a
// course takes more dishes than menus without the limit notice.
TEST_P(FrmMenusScreen, MultipleSelectionAsksEveryCountAndLiftsTheLimit)
{
    t->state<ParametrosCocina>().MenuMultiSel = true;
    muestra(QStringLiteral("1"), [&](FrmMenus &f) {
        // Two dishes with 2 units each make four for a single menu. No limit notice is expected,
        // so one that appeared would count against the test, and the screen stays on the course
        // instead of moving on.
        for (int boton : {0, 1}) {
            t.dialogs().expect(QStringLiteral("FrmModificaCanMenu"), [](QDialog &k) {
                static_cast<FrmModificaCanMenu &>(k).txtCantidad->setText(QStringLiteral("2"));
                k.accept();
            });
            f.Plato[size_t(boton)]->click();
        }
        EXPECT_EQ(f.ColumnaActual, 0);
    });
    t->state<ParametrosCocina>().MenuMultiSel = false;
    EXPECT_EQ(curso(t->state<ComponentesMenu>().PlatosMenuElegidos, 1),
              (QStringList{QStringLiteral("P01x1"), QStringLiteral("P01x1"), QStringLiteral("P02x1"), QStringLiteral("P02x1")}));
}

TEST_P(FrmMenusScreen, AMenuWithoutDishesClosesByItself)
{
    // With no article on sale the card comes out without courses, so there is nothing to choose.
    db().execute(QStringLiteral("UPDATE MaestroArticulos SET Vendible = ?"), {false});
    t->state<EstadoDialogos>().TextoMensaje = QStringLiteral("1");
    bool cerrada = false;
    t.dialogs().expect(QStringLiteral("FrmMenus"), [&](QDialog &d) {
        // The handler presses nothing: it lets events run for up to three seconds until the screen
        // has gone. Closing by itself therefore has to work from the event loop after the screen
        // is shown.
        cerrada = QTest::qWaitFor([&] { return !d.isVisible(); }, 3000);
    });
    FrmMenus f(t.app());
    f.CodigoMenu = QStringLiteral("MENU");
    t.app().dialogs().show(f);
    EXPECT_TRUE(cerrada);
    // An empty menu counts as done, not as cancelled, so the caller goes on with a menu that has
    // no dishes.
    EXPECT_TRUE(f.Resultado());
    // The cancel key, or a close, hands the screen back cancelled.
    for (const bool tecla : {true, false}) {
        FrmMenus otra(t.app());
        otra.CodigoMenu = QStringLiteral("MENU");
        // Shown without waiting for it to close, so the test can press the key or close the window
        // from here.
        otra.show();
        if (tecla)
            otra.SonicClickUltra1->click();
        else
            otra.close();
        EXPECT_FALSE(otra.Resultado()) << tecla;
    }
}

TPV_ENGINE_TEST_SUITE(FrmMenusScreen);

} // namespace
