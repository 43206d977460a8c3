/*
 * Drives the window that moves lines from one table to another, and checks which lines it marks,
 * what it shows and what ends up on each table. Each test starts with four lines on table 1, none
 * on table 2, and the window already open. Rows are chosen through eligeFila, and answers to the
 * dialogs it opens must be queued before that call. Rows count from 1 in eligeFila and
 * filaMarcada, but from 0 in the cells of the Traspaso grid.
 */
#include "core/articulos.h"
#include "core/lineas_mesa.h"
#include "core/mensajes.h"
#include "core/puntero_raton.h"
#include "orders/frm_traspaso_mesa.h"
#include "startup/mesas_lugares_zonas.h"
#include "state/ajustes_caja.h"
#include "support/lineas_prueba.h"
#include "support/test_app.h"
#include "support/test_database.h"
#include "ui/frm_cambia_cantidad.h"
#include "ui/touch_button.h"
#include "ui/touch_edit.h"

#include <QGuiApplication>
#include <QLabel>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

using namespace tpv;

// Table 1 holds a set menu of one with its two dishes, then three beers.
class FrmTraspasoMesaScreen : public test::AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        db().execute(QStringLiteral("INSERT INTO LugaresServicios (Codigo, Nombre) VALUES ('SAL', 'Salón')"));
        for (const char *n : {"1", "2"})
            db().execute(QStringLiteral("INSERT INTO DefMesas (nMesa, Lugar, Codigo, Descripcion) VALUES (?, 'SAL', 1, ?)"),
                         {QString::fromLatin1(n), QStringLiteral("Mesa ") + QString::fromLatin1(n)});
        // Loaded after the inserts above, so that Mesa 1 and Mesa 2 are there for the window's
        // title.
        CargaMesas(t.app());
        RecargaArticulos(t.app());  // the server links a dish to its menu by the article's kind
        linea(QStringLiteral("Menú"), 1, 12, QStringLiteral("M"));
        linea(QStringLiteral("Sopa"), 1, 0, QStringLiteral("P"));
        linea(QStringLiteral("Filete"), 1, 0, QStringLiteral("P"));
        linea(QStringLiteral("Caña"), 3, 2, QStringLiteral("N"));
        // The window is a member, so it was built before SetUp wrote these lines. It lists them
        // when shown, so both table numbers and the lines must be in place before show().
        ventana.Origen = QStringLiteral("1");
        ventana.Destino = QStringLiteral("2");
        ventana.CajaOrigen = QStringLiteral("1");
        ventana.show();
    }

    // The order of the calls gives the row numbers the tests use: the menu is row 1, its dishes
    // are rows 2 and 3, the beers row 4.
    void linea(const QString &descripcion, double cantidad, double unitario, const QString &tipo)
    {
        LineaMesaNueva l = test::LineaDeMesa(QStringLiteral("1"), descripcion.left(3), descripcion, cantidad, unitario);
        l.TipoArticulo = tipo;
        InsertaLineaMesa(t.app(), l);
    }

    // The keypad answered with the quantity typed.
    void teclado(const QString &cantidad)
    {
        // This only queues the answer. It runs later, when the window opens the keypad, so the
        // quantity is captured by value.
        t.dialogs().expect(QStringLiteral("FrmCambiaCantidad"), [this, cantidad](QDialog &d) {
            EXPECT_EQ(static_cast<FrmCambiaCantidad &>(d).Titulo(), QStringLiteral("Seleciona la cantidad a traspasar"));
            static_cast<FrmCambiaCantidad &>(d).txtCantidad->setText(cantidad);
            d.accept();
        });
    }

    // Column 5 holds the quantity chosen to move, column 3 the quantity of the line itself.
    QString elegida(int fila) const { return ventana.Traspaso->item(fila - 1, 5)->text(); }

    FrmTraspasoMesa ventana{t.app()};
};

TEST_P(FrmTraspasoMesaScreen, AMenuIsChosenAndReleasedWithItsDishes)
{
    ASSERT_EQ(ventana.Traspaso->rowCount(), 4);
    EXPECT_EQ(ventana.LblNombre->text(), QStringLiteral("Traspaso de la Mesa 1 a la Mesa 2"));
    EXPECT_FALSE(ventana.Command1->isVisible());

    ventana.eligeFila(1);  // a menu of one: no keypad
    for (int f = 1; f <= 3; ++f)
        EXPECT_TRUE(ventana.filaMarcada(f)) << f;
    EXPECT_EQ(ventana.LineasTraspaso.at(2).CantidadTraspaso, QStringLiteral("1"));
    EXPECT_TRUE(ventana.Command1->isVisible());

    ventana.eligeFila(2);  // a dish goes only with its menu
    EXPECT_TRUE(ventana.filaMarcada(2));

    ventana.eligeFila(1);
    for (int f = 1; f <= 3; ++f)
        EXPECT_FALSE(ventana.filaMarcada(f)) << f;
    EXPECT_EQ(ventana.LineasTraspaso.at(1).CantidadTraspaso, QStringLiteral("0"));
    EXPECT_FALSE(ventana.Command1->isVisible());

    // A dish without its menu keeps a quantity but no check.
    ventana.eligeFila(3);
    EXPECT_FALSE(ventana.filaMarcada(3));
    EXPECT_EQ(elegida(3), QStringLiteral("1"));
}

TEST_P(FrmTraspasoMesaScreen, MoreThanTheLineHoldsIsRefused)
{
    // The line holds 3 beers, so 4 is refused: the keypad comes first, then the notice, and the
    // line stays unmarked with 0 chosen.
    teclado(QStringLiteral("4"));
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [this](QDialog &d) {
        EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje,
                  QStringLiteral("La cantidad a traspasar es mayor que la cantidad real del producto"));
        d.accept();
    });
    ventana.eligeFila(4);
    EXPECT_FALSE(ventana.filaMarcada(4));
    EXPECT_EQ(elegida(4), QStringLiteral("0"));

    teclado(QStringLiteral("2"));
    ventana.eligeFila(4, false);  // Enter chooses without showing the accept key
    EXPECT_TRUE(ventana.filaMarcada(4));
    EXPECT_EQ(elegida(4), QStringLiteral("2"));
    // Choosing 2 of 3 does not touch the line itself: it still shows 3 beers at 2 each, 6,00 in
    // all.
    EXPECT_EQ(ventana.Traspaso->item(3, 3)->text(), QStringLiteral("3"));
    // The line's amount as money, with its two decimals.
    EXPECT_EQ(ventana.Traspaso->item(3, 4)->text(), QStringLiteral("6,00"));
    EXPECT_FALSE(ventana.Command1->isVisible());
}

TEST_P(FrmTraspasoMesaScreen, EverythingMovesWithTodoAndAccept)
{
    // No keypad answer is queued although there are three beers: choosing everything takes the
    // whole quantity of each line.
    ventana.Command2->click();
    EXPECT_TRUE(EstaTodoSeleccionado(ventana.LineasTraspaso));
    ventana.Command1->click();
    EXPECT_TRUE(ventana.Resultado());
    EXPECT_FALSE(ventana.isVisible());
    EXPECT_TRUE(DameLineasMesa(t.app(), QStringLiteral("1")).isEmpty());
    EXPECT_EQ(DameLineasMesa(t.app(), QStringLiteral("2")).recordCount(), 4);
}

TEST_P(FrmTraspasoMesaScreen, CancellingAfterChoosingMovesNothing)
{
    ventana.Command2->click();
    ventana.Command3->click();
    EXPECT_FALSE(ventana.Resultado());
    EXPECT_FALSE(ventana.isVisible());
    EXPECT_EQ(DameLineasMesa(t.app(), QStringLiteral("1")).recordCount(), 4);
    EXPECT_TRUE(DameLineasMesa(t.app(), QStringLiteral("2")).isEmpty());
}

// The window opens with the default pointer whatever the sales screen left.
TEST_P(FrmTraspasoMesaScreen, TheWindowOpensWithTheDefaultPointer)
{
    // Qt keeps override cursors on a stack, and overrideCursor() is null only when the stack is
    // empty. With two waits in a row, a window that took off just the top one could still open
    // with the wait pointer.
    PonPunteroEspera();
    PonPunteroEspera();
    FrmTraspasoMesa otra{t.app()};
    otra.Origen = QStringLiteral("1");
    otra.Destino = QStringLiteral("2");
    otra.show();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(otra.Traspaso->rowCount(), 4);
}

TPV_ENGINE_TEST_SUITE(FrmTraspasoMesaScreen);

} // namespace
