/*
 * Checks the fast-food choice logic from pure arithmetic up to the dialog that uses it. The first
 * tests build option and extra lists in memory and look at quantity stepping, the running amount
 * in cents and the ticket rows generated on acceptance. The next ones load the same structure from
 * recipe tables seeded by a shared fixture. The screen tests reuse that fixture, queue a handler
 * that drives the dialog, then show it and read the rows left in the application state. Screen
 * handlers wait for the delayed redraw before they look at badges, captions or totals.
 */
#include "catalogue/fast_food.h"
#include "catalogue/frm_fast_food.h"
#include "catalogue/resultados_constructores.h"

#include "core/mensajes.h"
#include "state/parametros_filas_creadas.h"
#include "support/imprime_qstring.h"
#include "support/test_app.h"
#include "support/test_database.h"
#include "ui/touch_button.h"

#include "ui/frm_dibujos_mesas.h"

#include <QLabel>
#include <QLayout>

#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using namespace tpv;

// The price is in cents, and type "N" stands for an ordinary article while "F" marks a fast-food
// one. The description is set equal to the code, so the expected rows further down can be written
// with codes. Fields not set here keep their defaults; a test that needs CantidadMaxima or
// PrecioMitad sets it afterwards.
ElementoFastFood elemento(const char *codigo, double cantidad, Centimos precio, const char *tipo = "N")
{
    ElementoFastFood e;
    e.Codigo = QString::fromLatin1(codigo);
    e.DescripcionTactil = e.Codigo;
    e.Cantidad = cantidad;
    e.Precio = precio;
    e.TipoArticulo = QString::fromLatin1(tipo);
    return e;
}

ListaFastFood lista(std::initializer_list<ElementoFastFood> elementos)
{
    // Position 0 is a placeholder and the real elements start at 1, the same layout the loader
    // produces. So lista({}) has size 1, and the first element passed is read back as l[1].
    ListaFastFood l{ElementoFastFood()};
    for (const ElementoFastFood &e : elementos)
        l << e;
    return l;
}

// The step chooses the behaviour: -1 switches between 0 and 1, while 1 adds a unit and wraps to 0
// once the maximum is reached. With maximum 3, a quantity of 2 goes to 3 and the next press
// returns it to 0.
TEST(ConstructorFastFood, EachPressStepsTheQuantity)
{
    const struct {
        double cantidad;
        int maxima, paso;
        double despues;
    } casos[] = {
        {0, 1, -1, 1}, {1, 1, -1, 0}, {3, 3, -1, 0},  // a toggle whatever the quantity
        {0, 3, 1, 1},  {2, 3, 1, 3},  {3, 3, 1, 0},   // counts up to the maximum, then 0
        {7, 0, 1, 8},                                 // no maximum, no end
    };
    for (const auto &c : casos) {
        ElementoFastFood e = elemento("X", c.cantidad, 100);
        e.CantidadMaxima = short(c.maxima);
        ConstructorFastFood::CambiaCantidadElemento(e, c.paso);
        // Exact comparison of doubles is fine here because these quantities are small whole
        // numbers, which a double represents without rounding.
        EXPECT_EQ(e.Cantidad, c.despues) << c.cantidad << " max " << c.maxima << " step " << c.paso;
    }
}

// Importe receives the portion (0 for the whole article, 1 or 2 for a half) and the flag for
// charging the dearer half. Free units are used up in list order, unit by unit, before anything is
// charged.
TEST(ConstructorFastFood, RunningAmountInCentsWithFreeUnitsAndTheLargerHalf)
{
    struct Caso {
        const char *nombre;
        int porcion;
        bool mitadMayor;
        short libres;
        ListaFastFood extras, opciones, extras1, extras2;
        Centimos importe;
    };
    // Two traces. With 2 free units, A takes one and B the other, so B pays 2 x 100 = 200. With
    // one free unit per half, the first half pays 100 for its second A, and the second half gets B
    // free and pays 50 for C, which gives 150. Both halves count whichever of them is the current
    // portion.
    const Caso casos[] = {
        {"nothing chosen", 0, false, 0, lista({}), lista({}), lista({}), lista({}), 0},
        {"two free units: A free, B pays two of three", 0, false, 2,
         lista({elemento("A", 1, 150), elemento("B", 3, 100)}), lista({}), lista({}), lista({}), 200},
        {"one free unit is never below zero", 0, false, 2, lista({elemento("A", 1, 150)}), lista({}), lista({}),
         lista({}), 0},
        {"an option taken off lowers the amount", 0, false, 0, lista({}), lista({elemento("CEBOLLA", 1, -80)}),
         lista({}), lista({}), -80},
        {"cents are exact", 0, false, 0, lista({elemento("A", 3, 10), elemento("B", 1, 20)}), lista({}), lista({}),
         lista({}), 50},
        {"a fast-food extra of the whole article adds nothing", 0, true, 0,
         lista({elemento("BURGER", 1, 900, "F")}), lista({}), lista({}), lista({}), 0},
        {"halves: only the dearer fast-food extra", 1, true, 0, lista({}), lista({}),
         lista({elemento("X", 1, 900, "F")}), lista({elemento("Y", 1, 1100, "F")}), 1100},
        {"halves: equal prices, the first half's", 2, true, 0, lista({}), lista({}),
         lista({elemento("X", 1, 900, "F"), elemento("Q", 1, 50)}), lista({elemento("Y", 1, 900, "F")}), 950},
        {"halves without the setting: fast-food extras add nothing", 1, false, 0, lista({}), lista({}),
         lista({elemento("X", 1, 900, "F")}), lista({elemento("Y", 1, 1100, "F")}), 0},
        {"halves: each has its own free units", 1, false, 1, lista({}), lista({}),
         lista({elemento("A", 2, 100)}), lista({elemento("B", 1, 100), elemento("C", 1, 50)}), 150},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // A new object for each case matters, because Importe also stores its half prices in the
        // elements it works on.
        ConstructorFastFood f;
        f.ExtrasSinCargo = c.libres;
        f.ExtrasCompleta = c.extras;
        f.OpcionesCompleta = c.opciones;
        f.ExtrasMitad1 = c.extras1;
        f.ExtrasMitad2 = c.extras2;
        EXPECT_EQ(f.Importe(c.porcion, c.mitadMayor), c.importe);
    }
}

// Importe leaves its result for the halves in PrecioMitad, so a second run on the same object must
// not be influenced by the first. The object is therefore deliberately reused here instead of
// being rebuilt.
TEST(ConstructorFastFood, TheLargerHalfRuleNeedsAFastFoodExtraInBothHalves)
{
    ConstructorFastFood f;
    f.ExtrasMitad1 = lista({elemento("X", 1, 900, "F")});
    f.ExtrasMitad2 = lista({elemento("Y", 1, 1100, "F")});
    EXPECT_EQ(f.Importe(1, true), 1100);
    // The second half's is taken off: the prices of the earlier run stay.
    f.ExtrasMitad2[1].Cantidad = 0;
    // Puts a stale half price on an extra whose quantity is already 0. If the rule compared prices
    // without looking at quantities, this 1100 would still win. The expected amount is 0, not even
    // the 900 of the first half, and the first half's own PrecioMitad is reset.
    f.ExtrasMitad2[1].PrecioMitad = 1100;
    EXPECT_EQ(f.Importe(1, true), 0);
    EXPECT_EQ(f.ExtrasMitad1[1].PrecioMitad, 0);
}

// Flattens the matrix into "description|quantity|price|VAT" strings so that a whole result can be
// compared at once. Row prices are in currency units, not cents: an element priced 70 appears as
// 0.7, since QString::arg drops trailing zeros from a double.
QStringList filas(const MatrizLineas &m)
{
    QStringList out;
    // Rows count from 1 and the first empty code ends the list. Anything stored after a gap would
    // not be reported.
    for (int j = 1; j <= MatrizLineas::kLimite; ++j) {
        const LineaTicket l = m.entrada(1, j);
        if (l.Codigo.isEmpty())
            break;
        out << QStringLiteral("%1|%2|%3|%4").arg(l.Descripcion).arg(l.Cantidad).arg(l.Precio).arg(l.IvaArticulo);
    }
    return out;
}

TEST(ConstructorFastFood, AcceptedRowsOfTheWholeArticleOrOfBothHalves)
{
    ConstructorFastFood f;
    f.ExtrasSinCargo = 1;
    // Elements with quantity 0, such as TOMATE here and QUESO in the next list, must leave no row.
    // A chosen option means an ingredient removed, so it becomes a row of quantity -1 and price 0.
    f.OpcionesCompleta = lista({elemento("CEBOLLA", 1, -30), elemento("TOMATE", 0, -30)});
    f.ExtrasCompleta = lista({elemento("HUEVO", 2, 70), elemento("QUESO", 0, 80)});
    f.OpcionesMitad1 = lista({elemento("TOMATE", 1, -30)});
    f.ExtrasMitad1 = lista({elemento("HUEVO", 3, 70), elemento("BACON", 1, 100)});
    f.OpcionesMitad2 = lista({});
    f.ExtrasMitad2 = lista({elemento("QUESO", 1, 80)});
    // Gives one code a different rate, which shows that the VAT is asked for per article and
    // copied to each row, including both parts of a split one.
    const auto iva = [](const QString &codigo) { return codigo == u"HUEVO" ? 4.0 : 10.0; };

    MatrizLineas completa;
    ASSERT_TRUE(f.GeneraLineasFastFood(0, completa, iva));
    // One of the two eggs is free: the row is split.
    EXPECT_EQ(filas(completa), (QStringList{QStringLiteral("CEBOLLA|-1|0|10"), QStringLiteral("HUEVO|1|0|4"),
                                            QStringLiteral("HUEVO|1|0.7|4")}));

    // Whichever half is chosen, both are written; the first extra row of
    // each half is free, whatever its quantity.
    MatrizLineas mitades;
    // Free extras are counted by rows here, not by units as for the whole article: with one free,
    // the three eggs of the first half cost 0 and BACON is charged in full. Each half starts its
    // own count, so QUESO is free as well. The prefixes tell which half a row belongs to.
    ASSERT_TRUE(f.GeneraLineasFastFood(2, mitades, iva));
    EXPECT_EQ(filas(mitades), (QStringList{QStringLiteral("1ª TOMATE|-1|0|10"), QStringLiteral("1ª HUEVO|3|0|4"),
                                           QStringLiteral("1ª BACON|1|1|10"), QStringLiteral("2ª QUESO|1|0|10")}));

    // More rows than the matrix holds: nothing is written.
    ConstructorFastFood muchos;
    // The elements are appended straight to the list. Being refused as a whole is the point: a
    // partly filled matrix would put an incomplete choice on the ticket.
    for (int i = 0; i < 201; ++i)
        muchos.ExtrasCompleta << elemento("E", 1, 100);
    MatrizLineas nada;
    EXPECT_FALSE(muchos.GeneraLineasFastFood(0, nada, iva));
    EXPECT_TRUE(filas(nada).isEmpty());
}

// ---------------------------------------------------------------- loading

// BURGER: options LECHUGA and CEBOLLA (PVP1 -0.5 and 0.3), TOMATE not
// optional; its extras group 7 holds QUESO and HUEVO (a quantity, no maximum
// given), one free.
class CargaFastFoodTest : public test::AppTest
{
protected:
    void SetUp() override
    {
        // The base set-up has to run first, because the inserts below go through the db() it
        // provides.
        AppTest::SetUp();
        // Descripcion is stored in lower case and DescripcionTactil in upper case, so a test can
        // tell which text it is looking at. LECHUGA has a negative price and CEBOLLA a positive
        // one, to show that both end up lowering the amount.
        for (const auto &[codigo, pvp, tipo] :
             {std::tuple{"BURGER", 7.5, "F"}, {"LECHUGA", -0.5, "N"}, {"CEBOLLA", 0.3, "N"}, {"TOMATE", 0.3, "N"},
              {"QUESO", 0.8, "N"}, {"HUEVO", 0.7, "N"}, {"SOLA", 3.0, "F"}, {"MUCHOS", 3.0, "F"}})
            db().execute(QStringLiteral("INSERT INTO MaestroArticulos (Codigo, Descripcion, DescripcionTactil, PVP1, TipoArticulo) "
                                        "VALUES (?, ?, ?, ?, ?)"),
                         {QString::fromLatin1(codigo), QString::fromLatin1(codigo).toLower(), QString::fromLatin1(codigo), pvp,
                          QString::fromLatin1(tipo)});
        // CodExtras names the group of rows in Extras that belongs to the recipe. A value of 0, as
        // in SOLA, gives a recipe without extras.
        db().execute(QStringLiteral("INSERT INTO Escandallos (Codigo, CodExtras) VALUES ('BURGER', 7)"));
        db().execute(QStringLiteral("INSERT INTO Escandallos (Codigo, CodExtras) VALUES ('SOLA', 0)"));
        db().execute(QStringLiteral("INSERT INTO Escandallos (Codigo, CodExtras) VALUES ('MUCHOS', 8)"));
        // TOMATE is part of the recipe but not optional, so it must be missing from the loaded
        // options.
        for (const auto &[componente, opcional] : {std::pair{"LECHUGA", true}, {"CEBOLLA", true}, {"TOMATE", false}})
            db().execute(QStringLiteral("INSERT INTO LineasEscandallos (CodigoEscandallo, Codigo, Cantidad, Opcional) "
                                        "VALUES ('BURGER', ?, 1, ?)"),
                         {QString::fromLatin1(componente), opcional});
        // The group's price of 0.9 differs from the article's own 0.8, which makes it visible that
        // the group's price is the one loaded.
        db().execute(QStringLiteral("INSERT INTO Extras (CodExtras, CodArticulo, nextraspvpcero, Orden, PedirCantidad, pvp) "
                                    "VALUES (7, 'QUESO', 1, 2, ?, 0.9)"),
                     {false});
        db().execute(QStringLiteral("INSERT INTO Extras (CodExtras, CodArticulo, nextraspvpcero, Orden, PedirCantidad, CantidadMaxima, pvp) "
                                    "VALUES (7, 'HUEVO', 1, 1, ?, NULL, 0.7)"),
                     {true});
        // PLANA: no options, a group whose extra is never free.
        db().execute(QStringLiteral("INSERT INTO MaestroArticulos (Codigo, Descripcion, DescripcionTactil, PVP1, TipoArticulo) "
                                    "VALUES ('PLANA', 'plana', 'PLANA', 4, 'F')"));
        db().execute(QStringLiteral("INSERT INTO Escandallos (Codigo, CodExtras) VALUES ('PLANA', 9)"));
        db().execute(QStringLiteral("INSERT INTO Extras (CodExtras, CodArticulo, nextraspvpcero, pvp) VALUES (9, 'QUESO', 0, 1)"));
        // The same article is repeated because just the number of extras matters: 43 are more than
        // the panel has buttons for, so a second page of extras is needed.
        for (int i = 0; i < 43; ++i)
            db().execute(QStringLiteral("INSERT INTO Extras (CodExtras, CodArticulo, nextraspvpcero, pvp) VALUES (8, 'QUESO', 2, 1)"));
    }
};

TEST_P(CargaFastFoodTest, OptionsAndExtrasOfTheRecipe)
{
    ConstructorFastFood f;
    CargaOpcionesYExtras(t.app(), QStringLiteral("BURGER"), f);
    // Three entries mean the placeholder plus LECHUGA and CEBOLLA.
    ASSERT_EQ(f.OpcionesCompleta.size(), 3);
    EXPECT_EQ(f.OpcionesCompleta[1].Codigo, QStringLiteral("CEBOLLA"));  // by description
    // Options are loaded as negative cents whatever sign the table holds: 0.3 becomes -30 and -0.5
    // becomes -50.
    EXPECT_EQ(f.OpcionesCompleta[1].Precio, -30);
    EXPECT_EQ(f.OpcionesCompleta[2].Precio, -50);
    ASSERT_EQ(f.ExtrasCompleta.size(), 3);
    EXPECT_EQ(f.ExtrasCompleta[1].Codigo, QStringLiteral("HUEVO"));  // by the group's order
    EXPECT_TRUE(f.ExtrasCompleta[1].PedirCantidad);
    // The table holds NULL for this maximum. An extra that asks for a quantity then gets 5, while
    // QUESO, which does not ask, gets 1 and so behaves as a toggle.
    EXPECT_EQ(f.ExtrasCompleta[1].CantidadMaxima, 5);
    EXPECT_EQ(f.ExtrasCompleta[2].CantidadMaxima, 1);
    EXPECT_EQ(f.ExtrasCompleta[2].Precio, 90);
    EXPECT_EQ(f.ExtrasSinCargo, 1);
    EXPECT_TRUE(f.HayEleccion);
    EXPECT_EQ(f.TextoEtiqueta, QStringLiteral("EXTRAS .1 es sin cargo"));
    EXPECT_FALSE(f.EtiquetaVisible);
    EXPECT_FALSE(f.HayExtras2);
    // The halves start as copies.
    EXPECT_EQ(f.ExtrasMitad2.size(), 3);
    EXPECT_EQ(f.OpcionesMitad1.size(), 3);
}

TEST_P(CargaFastFoodTest, WhatTheLabelSaysWithoutOptionsOrExtras)
{
    // NINGUNA has no recipe at all and must look the same as SOLA, whose recipe has no extras
    // group. MUCHOS has extras but no options, which is enough for HayEleccion, and its two free
    // units turn the text into the plural.
    const struct {
        const char *codigo;
        const char *texto;
        bool hayEleccion, extras2;
    } casos[] = {
        {"SOLA", "SIN EXTRAS", false, false},
        {"NINGUNA", "SIN EXTRAS", false, false},
        {"MUCHOS", "EXTRAS .2 son sin cargo", true, true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.codigo);
        ConstructorFastFood f;
        CargaOpcionesYExtras(t.app(), QString::fromLatin1(c.codigo), f);
        EXPECT_EQ(f.TextoEtiqueta, QString::fromLatin1(c.texto));
        EXPECT_TRUE(f.EtiquetaVisible);
        EXPECT_EQ(f.HayEleccion, c.hayEleccion);
        EXPECT_EQ(f.HayExtras2, c.extras2);
    }
}

// Parameterised tests run once their suite is instantiated by name. The screen suite derives from
// this fixture but is a separate suite, so it has its own line at the end.
TPV_ENGINE_TEST_SUITE(CargaFastFoodTest);

// ---------------------------------------------------------------- the screen

class FrmFastFoodScreen : public CargaFastFoodTest
{
};

TEST_P(FrmFastFoodScreen, ChoicesShowTheirAmountsAndComeBackAsRows)
{
    // The handler must be registered before the dialog is shown, since it is what presses the
    // buttons while the dialog is open. It ends with a key that closes the dialog, which lets show
    // return.
    t.dialogs().expect(QStringLiteral("FrmFastFood"), [this](QDialog &d) {
        auto &f = static_cast<FrmFastFood &>(d);
        EXPECT_EQ(f.PanelActual, 1);  // opens on the extras
        // The portions in their frame, the whole article chosen.
        EXPECT_EQ(f.Frame1->title(), QStringLiteral("Porciones"));
        for (ui::TouchButton *b : f.Option2)
            EXPECT_EQ(b->parentWidget(), f.Frame1);
        EXPECT_TRUE(f.Option2[0]->isChecked());
        EXPECT_TRUE(f.Command1->isVisible());
        // "Básicos" stands 200 px in; "Extra" and "Eliminar selección" sit
        // right under the portions, also on a tall screen.
        d.resize(1280, 1400);
        // Resizing alone may leave the new positions pending until events are processed.
        // Activating the layout computes them now, so the coordinates read next are current.
        d.layout()->activate();
        EXPECT_GE(f.Option1[0]->x(), 200);
        EXPECT_LT(f.Command3->y() - f.Frame1->geometry().bottom(), 20);
        EXPECT_LT(f.LblMenos->y() - f.Command3->geometry().bottom(), 20);
        // The name line on the bottom edge, the badges in the top corners;
        // four buttons show their price in white.
        const QWidget *b = f.BtArticulo[0];
        EXPECT_EQ(f.LblTexto[0]->geometry(), QRect(2, b->height() - 17, b->width() - 3, 17));
        EXPECT_EQ(f.LblCantidades[0]->geometry(), QRect(0, 0, 17, 17));
        // The price badge ends flush with the right edge: on a button 100 px wide it starts at 67
        // and covers 33.
        EXPECT_EQ(f.LblPrecio[0]->geometry(), QRect(b->width() - 33, 0, 33, 17));
        for (int k : {0, 11, 34, 38, 40, 41}) {
            // Qt may delay styling a widget until it is first shown. Polishing the label first
            // makes its palette reflect the style even when it is still hidden.
            f.LblPrecio[size_t(k)]->ensurePolished();
            const bool blanco = k == 11 || k == 34 || k == 38 || k == 40;
            EXPECT_EQ(f.LblPrecio[size_t(k)]->palette().color(QPalette::WindowText),
                      blanco ? QColor(255, 255, 255) : QColor(28, 28, 28))
                << k;
        }
        // The keys and the list tabs carry their pictures.
        const std::pair<ui::TouchButton *, QPixmap> dibujos[] = {
            {f.Command1, ui::FrmDibujosMesas::ImageList48(45)},
            {f.Command2, ui::FrmDibujosMesas::ImageList128(1)},
            {f.Command3, ui::FrmDibujosMesas::ImageList128(33)},
            {f.Option1[0], ui::FrmDibujosMesas::NuevosimagenBotones128(2)},
            {f.Option1[2], ui::FrmDibujosMesas::NuevosimagenBotones128(2)}};
        // The pictures are compared as QImage, whose equality looks at the pixels.
        for (const auto &[b, dibujo] : dibujos)
            EXPECT_EQ(b->picture().toImage(), dibujo.toImage()) << b->objectName().toStdString();
        EXPECT_EQ(f.BtArticulo[0]->caption(), QStringLiteral("huevo"));
        EXPECT_FALSE(f.BtArticulo[2]->isVisible());
        // The panel is drawn 100 ms after the last change, once for the
        // changes made meanwhile.
        const auto dibujado = [&] {
            // A failed ASSERT leaves just this lambda, not the test around it.
            ASSERT_TRUE(f.Timer2->isActive());
            EXPECT_EQ(f.Timer2->interval(), 100);
            // Waiting this way keeps the event loop running, which the timer needs in order to
            // fire. A plain sleep would block it.
            EXPECT_TRUE(QTest::qWaitFor([&] { return !f.Timer2->isActive(); }, 2000));
        };
        // Two eggs (the first is free) and a cheese, pressed in a row: the
        // panel still shows none until its drawing shows all three.
        f.BtArticulo[0]->click();
        f.BtArticulo[0]->click();
        f.BtArticulo[1]->click();
        EXPECT_FALSE(f.LblCantidades[0]->isVisible());
        EXPECT_EQ(f.Label6->text(), QStringLiteral("0,00"));
        dibujado();
        EXPECT_TRUE(f.LblCantidades[0]->isVisible());
        EXPECT_EQ(f.LblCantidades[0]->text(), QStringLiteral("2"));
        // One of the two eggs is free, so 0.70 + 0.90 = 1.60, and with the basic price of 7.50 the
        // total is 9.10. Taking off the onion later subtracts 0.30, giving 1.30 and 8.80.
        EXPECT_EQ(f.Label6->text(), QStringLiteral("1,60"));
        EXPECT_EQ(f.Label7->text(), QStringLiteral("9,10"));
        // The onion taken off.
        f.Option1[0]->click();
        EXPECT_EQ(f.BtArticulo[0]->caption(), QStringLiteral("huevo"));
        dibujado();
        EXPECT_EQ(f.BtArticulo[0]->caption(), QStringLiteral("cebolla"));
        EXPECT_EQ(f.LblPrecio[0]->text(), QStringLiteral("-0,30"));
        f.BtArticulo[0]->click();
        dibujado();
        EXPECT_EQ(f.Label6->text(), QStringLiteral("1,30"));
        // "Eliminar selección" toggles the button pressed last.
        f.LblMenos->click();
        dibujado();
        EXPECT_FALSE(f.LblCantidades[0]->isVisible());
        // The second press restores what the first removed, which is why the total returns to 8.80
        // and the onion is still among the accepted rows.
        f.LblMenos->click();
        dibujado();
        EXPECT_EQ(f.Label7->text(), QStringLiteral("8,80"));
        // A portion chosen is drawn the same way; back on the whole
        // article its choices show again.
        f.Option2[1]->click();
        // The half has its own lists with nothing chosen yet, so the badge disappears although the
        // onion stays selected for the whole article.
        dibujado();
        EXPECT_FALSE(f.LblCantidades[0]->isVisible());
        f.Option2[0]->click();
        dibujado();
        EXPECT_TRUE(f.LblCantidades[0]->isVisible());
        f.Command1->click();
    });
    FrmFastFood f(t.app());
    // The recipe code and the basic price must be set before the dialog is shown, because they
    // decide what it loads and the total it starts from. The price is text with a decimal comma.
    f.CodigoArticuloEscandallar = QStringLiteral("BURGER");
    f.PvpBasico = QStringLiteral("7,5");
    t.app().dialogs().show(f);
    t.dialogs().verifyAllShown();
    EXPECT_TRUE(f.Resultado());
    // Rows come out with options first, then extras in the group's order, not in the order of the
    // touches. The VAT is 0 because the fixture gives these articles no rate.
    EXPECT_EQ(filas(t->state<ResultadosConstructores>().LineasFastFood),
              (QStringList{QStringLiteral("CEBOLLA|-1|0|0"), QStringLiteral("HUEVO|1|0|0"), QStringLiteral("HUEVO|1|0.7|0"),
                           QStringLiteral("QUESO|1|0.9|0")}));
}

// A list tab lights at once, alone, and the panel changes list 100 ms on;
// the half chosen and its quantities stay as they were.
TEST_P(FrmFastFoodScreen, ATabLightsAtOnceAndKeepsThePortion)
{
    t.dialogs().expect(QStringLiteral("FrmFastFood"), [](QDialog &d) {
        auto &f = static_cast<FrmFastFood &>(d);
        const QColor blanco(255, 255, 255), gris(28, 28, 28);
        ASSERT_TRUE(f.Option1[2]->isVisibleTo(&f));  // more extras than buttons
        EXPECT_EQ(f.Option1[2]->caption(), QStringLiteral("Extras 2"));
        const auto espera = [&] { EXPECT_TRUE(QTest::qWaitFor([&] { return !f.Timer2->isActive(); }, 2000)); };
        f.Option2[1]->click();
        espera();
        f.BtArticulo[0]->click();
        espera();
        ASSERT_EQ(f.LblCantidades[0]->text(), QStringLiteral("1"));
        // Each tab in turn, the current one pressed again last.
        const struct {
            int pestana;
            bool primerBotonVisible;
        } casos[] = {{2, true}, {0, false}, {1, true}, {1, true}};
        // MUCHOS has no options, so tab 0 hides the first button, whereas tab 2 shows the extra
        // that did not fit on tab 1. Pressing tab 1 twice checks that a repeated press still goes
        // through the timer and changes nothing.
        for (const auto &c : casos) {
            SCOPED_TRACE(c.pestana);
            // Caption and visibility are taken before the press, to prove afterwards that the old
            // list stays on screen until the timer fires.
            const bool antes = f.BtArticulo[0]->isVisible();
            const QString rotulo = f.BtArticulo[0]->caption();
            f.Option1[size_t(c.pestana)]->click();
            EXPECT_EQ(f.PanelActual, c.pestana);
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(f.Option1[size_t(i)]->foreColor(), i == c.pestana ? blanco : gris) << i;
            EXPECT_TRUE(f.Command3->isVisible());
            // Not drawn yet: the previous list still shows.
            EXPECT_TRUE(f.Timer2->isActive());
            EXPECT_EQ(f.Timer2->interval(), 100);
            EXPECT_EQ(f.BtArticulo[0]->isVisible(), antes);
            EXPECT_EQ(f.BtArticulo[0]->caption(), rotulo);
            espera();
            EXPECT_EQ(f.PanelActual, c.pestana);
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(f.Option1[size_t(i)]->foreColor(), i == c.pestana ? blanco : gris) << i;
            EXPECT_EQ(f.BtArticulo[0]->isVisible(), c.primerBotonVisible);
            EXPECT_EQ(f.PorcionActual, 1);
            EXPECT_TRUE(f.Option2[1]->isChecked());
        }
        // Back on the first page of extras the half's choice is as it was.
        EXPECT_EQ(f.LblCantidades[0]->text(), QStringLiteral("1"));
        EXPECT_TRUE(f.LblCantidades[0]->isVisible());
        f.Command2->click();
    });
    FrmFastFood f(t.app());
    f.CodigoArticuloEscandallar = QStringLiteral("MUCHOS");
    f.PvpBasico = QStringLiteral("3");
    t.app().dialogs().show(f);
    t.dialogs().verifyAllShown();
}

TEST_P(FrmFastFoodScreen, LeavingHandsBackNothing)
{
    // Plants a row as if left by an earlier visit. Leaving without accepting must clear it,
    // otherwise the caller could take it for the new choice.
    t->state<ResultadosConstructores>().LineasFastFood(1, 1).Codigo = QStringLiteral("VIEJA");
    t.dialogs().expect(QStringLiteral("FrmFastFood"), [](QDialog &d) {
        auto &f = static_cast<FrmFastFood &>(d);
        f.BtArticulo[0]->click();
        f.Command2->click();
    });
    FrmFastFood f(t.app());
    f.CodigoArticuloEscandallar = QStringLiteral("BURGER");
    t.app().dialogs().show(f);
    EXPECT_FALSE(f.Resultado());
    EXPECT_TRUE(filas(t->state<ResultadosConstructores>().LineasFastFood).isEmpty());
}

TEST_P(FrmFastFoodScreen, TheExtraKeyReadsTheRecipeAgainForTheLabel)
{
    // The label is visible for recipes without options. PLANA has an extra, but none free, so its
    // text is empty on opening and becomes "SIN OPCIONES" after the recipe is read again; the
    // other two keep their text.
    const struct {
        const char *codigo;
        const char *alAbrir;
        bool visibleAlAbrir;
        const char *trasExtra;
        bool visibleTrasExtra;
    } casos[] = {
        {"PLANA", "", true, "SIN OPCIONES", true},
        {"BURGER", "EXTRAS .1 es sin cargo", false, "EXTRAS .1 es sin cargo", false},
        {"SOLA", "SIN EXTRAS", true, "SIN EXTRAS", true},
    };
    db().execute(QStringLiteral("INSERT INTO TiposIva (CodigoIva, Descripcion) VALUES (21, 'IVA')"));
    for (const auto &c : casos) {
        SCOPED_TRACE(c.codigo);
        t.dialogs().expect(QStringLiteral("FrmFastFood"), [&](QDialog &d) {
            auto &f = static_cast<FrmFastFood &>(d);
            EXPECT_EQ(f.Label1->text(), QString::fromLatin1(c.alAbrir));
            EXPECT_EQ(f.Label1->isVisible(), c.visibleAlAbrir);
            // The expectation is queued inside the running handler, just before the key that opens
            // this second dialog. Rejecting it returns control to the click, so the label can be
            // checked on the next line.
            t.dialogs().expect(QStringLiteral("FrmNuevoArticulo"), [](QDialog &n) { n.reject(); });
            f.Command3->click();
            EXPECT_EQ(f.Label1->text(), QString::fromLatin1(c.trasExtra));
            EXPECT_EQ(f.Label1->isVisible(), c.visibleTrasExtra);
            f.Command2->click();
        });
        FrmFastFood f(t.app());
        f.CodigoArticuloEscandallar = QString::fromLatin1(c.codigo);
        t.app().dialogs().show(f);
        t.dialogs().verifyAllShown();
    }
}

TEST_P(FrmFastFoodScreen, ExtrasThatCannotBeReadLeaveTheOptionsLoaded)
{
    // The options are read, then the extras group fails: the options can
    // still be taken off and the choice accepted.
    db().execute(QStringLiteral("DROP TABLE Extras"));
    t.dialogs().expect(QStringLiteral("FrmFastFood"), [](QDialog &d) {
        auto &f = static_cast<FrmFastFood &>(d);
        EXPECT_TRUE(f.Command1->isVisible());
        ASSERT_EQ(f.Eleccion.OpcionesCompleta.size(), 3);
        // Size 1 is the placeholder alone: no extra was loaded.
        EXPECT_EQ(f.Eleccion.ExtrasCompleta.size(), 1);
        // The screen opens on the extras, so the handler changes to the options tab and waits for
        // the redraw before pressing the onion.
        f.Option1[0]->click();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !f.Timer2->isActive(); }, 2000));
        EXPECT_EQ(f.BtArticulo[0]->caption(), QStringLiteral("cebolla"));
        f.BtArticulo[0]->click();
        f.Command1->click();
    });
    FrmFastFood f(t.app());
    f.CodigoArticuloEscandallar = QStringLiteral("BURGER");
    t.app().dialogs().show(f);
    t.dialogs().verifyAllShown();
    EXPECT_TRUE(f.Resultado());
    EXPECT_EQ(filas(t->state<ResultadosConstructores>().LineasFastFood), QStringList{QStringLiteral("CEBOLLA|-1|0|0")});
}

TPV_ENGINE_TEST_SUITE(FrmFastFoodScreen);

} // namespace
