// The partial-payment picker's head lines: a set menu ("M") and its dishes
// ("P"), a formula ("F") and its parts ("W") are marked and unmarked
// together, and what accept hands back.
#include "payment/frm_cobro_parcial.h"

#include "core/lineas_mesa.h"
#include "core/mensajes.h"
#include "state/cobro_parcial.h"
#include "state/estado_cobro.h"
#include "support/lineas_prueba.h"
#include "support/till_test.h"
#include "ui/frm_cambia_cantidad.h"

#include <QTableWidget>

#include <gtest/gtest.h>

namespace tpv {
namespace {

class FrmCobroParcialTest : public test::TillTest
{
protected:
    // Table 3: coffee x3, a menu x2 with its soup x2, then a formula x1
    // whose part is the last line.
    void SetUp() override
    {
        TillTest::SetUp();
        loadStartupState();
        linea("CAFE", "Cafe", 3, 1.5, "N");
        linea("MENU", "Menu del dia", 2, 10, "M");
        linea("SOPA", "Sopa", 2, 0, "P");
        linea("FORM", "Formula", 1, 6, "F");
        linea("BEB", "Bebida", 1, 0, "W");
    }
    void linea(const char *codigo, const char *descripcion, double cantidad, double precio, const char *tipo)
    {
        LineaMesaNueva l = test::LineaDeCajaUno(QStringLiteral("3"), QString::fromLatin1(codigo),
                                                QString::fromLatin1(descripcion), cantidad, precio);
        l.TipoArticulo = QString::fromLatin1(tipo);
        l.CodigoFamilia = QStringLiteral("1");
        l.IvaArticulo = 10;
        InsertaLineaMesa(t.app(), l);
    }
    // The keypad answers `cantidad`.
    void teclea(const QString &cantidad)
    {
        t.dialogs().expect(QStringLiteral("FrmCambiaCantidad"), [cantidad](QDialog &k) {
            EXPECT_EQ(static_cast<FrmCambiaCantidad &>(k).Titulo(), QStringLiteral("Seleciona la cantidad a Cobrar"));
            static_cast<FrmCambiaCantidad &>(k).txtCantidad->setText(cantidad);
            k.accept();
        });
    }
    void aviso(const QString &texto)
    {
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [this, texto](QDialog &a) {
            EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, texto);
            a.accept();
        });
    }
    static QList<bool> marcas(const FrmCobroParcial &p)
    {
        QList<bool> r;
        for (int i = 0; i < p.Traspaso->rowCount(); ++i)
            r << p.Marcada(i);
        return r;
    }
};

TEST_P(FrmCobroParcialTest, HeadLinesTakeTheirComponentsAlong)
{
    FrmCobroParcial p(t.app(), QStringLiteral("3"));
    ASSERT_EQ(p.Traspaso->rowCount(), 5);

    // The menu chosen in part: the dishes are picked one by one.
    teclea(QStringLiteral("1"));
    aviso(QStringLiteral("¿Seleecione los platos del menu a traspasar?"));
    p.MarcaLineaParcial(1);
    t.dialogs().verifyAllShown();
    EXPECT_EQ(marcas(p), (QList<bool>{false, true, false, false, false}));
    // Unmarked, and then chosen whole: its soup goes with it.
    p.MarcaLineaParcial(1);
    EXPECT_EQ(p.Traspaso->item(1, 5)->text(), QStringLiteral("0"));
    teclea(QStringLiteral("2"));
    p.MarcaLineaParcial(1);
    t.dialogs().verifyAllShown();
    EXPECT_EQ(marcas(p), (QList<bool>{false, true, true, false, false}));
    EXPECT_EQ(p.Traspaso->item(2, 5)->text(), QStringLiteral("0"));  // a component's column stays
    // A marked dish is not unmarked alone; its menu takes it off.
    p.MarcaLineaParcial(2);
    EXPECT_EQ(marcas(p), (QList<bool>{false, true, true, false, false}));
    p.MarcaLineaParcial(1);
    EXPECT_EQ(marcas(p), (QList<bool>{false, false, false, false, false}));

    // The formula of one, next to last, marks without the keypad and takes
    // its part on the last row.
    p.MarcaLineaParcial(3);
    EXPECT_EQ(marcas(p), (QList<bool>{false, false, false, true, true}));

    p.AceptaCobroParcial();
    t.dialogs().verifyAllShown();
    ASSERT_TRUE(p.Resultado());
    const QList<LineaTicket> &l = *p.Resultado();
    ASSERT_EQ(l.size(), 3);  // index 0 unused
    EXPECT_EQ(l.at(1).Codigo, QStringLiteral("FORM"));
    EXPECT_DOUBLE_EQ(l.at(1).Cantidad, 1);
    EXPECT_DOUBLE_EQ(l.at(1).Precio, 6);
    EXPECT_EQ(l.at(2).Codigo, QStringLiteral("BEB"));
    EXPECT_DOUBLE_EQ(l.at(2).Precio, 0);
    EXPECT_EQ(t->state<EstadoCobroParcial>().LineasCobroParcial.size(), 3);
    // The table is not touched by the picker.
    EXPECT_EQ(DameLineasMesa(t.app(), QStringLiteral("3")).recordCount(), 5);
}

// Every line chosen whole is refused; the component rows, whose column
// stays "0", keep that from ever being the case while they are listed.
TEST_P(FrmCobroParcialTest, EveryLineChosenWholeIsRefusedOnlyWithoutComponents)
{
    {
        FrmCobroParcial p(t.app(), QStringLiteral("3"));
        teclea(QStringLiteral("3"));
        p.MarcaLineaParcial(0);
        teclea(QStringLiteral("2"));
        p.MarcaLineaParcial(1);
        p.MarcaLineaParcial(3);
        t.dialogs().verifyAllShown();
        EXPECT_FALSE(p.TodoSeleccionado());
    }
    // One ordinary line of one: marked without the keypad, and refused.
    LineaMesaNueva l = test::LineaDeCajaUno(QStringLiteral("4"), QStringLiteral("AGUA"), QStringLiteral("Agua"), 1, 1);
    InsertaLineaMesa(t.app(), l);
    FrmCobroParcial p(t.app(), QStringLiteral("4"));
    ASSERT_EQ(p.Traspaso->rowCount(), 1);
    p.MarcaLineaParcial(0);
    EXPECT_TRUE(p.Marcada(0));
    aviso(QStringLiteral("No puede selecionar todos los productos del pedido en el COBRO PARCIAL"));
    p.AceptaCobroParcial();
    t.dialogs().verifyAllShown();
    EXPECT_FALSE(p.Resultado());
}

TPV_ENGINE_TEST_SUITE(FrmCobroParcialTest);

} // namespace
} // namespace tpv
