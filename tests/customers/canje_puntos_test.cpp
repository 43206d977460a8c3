// Loyalty points paying an order line, on both engines: the points needed
// (fraction dropped), the balance read again when redeeming, and every
// change in one go.
#include "customers/canje_puntos.h"
#include "customers/frm_buscacodigo_puntos.h"
#include "core/lineas_mesa.h"
#include "core/mensajes.h"
#include "ui/touch_button.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include "support/till_test.h"
#include "support/lineas_prueba.h"

namespace tpv {
namespace {

// Each test starts from the same state: a card with 50 points and one line on table 7, two units
// at 2.4. The tests redeem either by calling CanjeaPuntosLinea directly or through the
// FrmBuscacodigoPuntos screen, and then read the balance, the line and MovPuntos back from the
// database. SetUp must run first, because canje() and the screen tests name the line by the number
// it stored in linea. SetUp updates customer 1001 rather than adding it, so that row has to be
// there once TillTest::SetUp is done.
class CanjePuntosTest : public test::TillTest
{
protected:
    void SetUp() override
    {
        TillTest::SetUp();
        db().execute(QStringLiteral("UPDATE Clientes SET Puntos = 50 WHERE CodInterno = '1001'"));
        const LineaMesaNueva l = test::LineaMesaDe(kMesa, QStringLiteral("0303"), QStringLiteral("Café d'Ana"), 2, 2.4, 4.8);
        linea = QString::number(InsertaLineaMesa(t.app(), l));
    }

    // The same sale as the line stored in SetUp, but with the unit price in cents: 240 here
    // against 2.4 there. The points come to 240 * 2 * 5 / 100 = 24, so changing any of these
    // values moves the expected balances below. No balance is carried along, which leaves the
    // redemption to read it for itself.
    CanjePuntosLinea canje() const
    {
        CanjePuntosLinea k;
        k.Tarjeta = QStringLiteral("5001");
        k.CodInterno = QStringLiteral("1001");
        k.Mesa = kMesa;
        k.Linea = linea;
        k.Producto = QStringLiteral("Café d'Ana");
        k.Cantidad = 2;
        k.Punitario = 240;
        k.ImportePuntos = 5;  // 24 points
        return k;
    }
    double puntos()
    {
        return db().query(QStringLiteral("SELECT Puntos FROM Clientes WHERE CodInterno = '1001'")).number(QStringLiteral("Puntos"));
    }
    // Description, price, type and kitchen flag of the line.
    QString estadoLinea()
    {
        // Goes through all the lines of the table and compares Nlinea as text, which is why SetUp
        // keeps the number as a string.
        db::Recordset rs = DameLineasMesa(t.app(), kMesa);
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            if (rs.text(QStringLiteral("Nlinea")) == linea)
                return rs.text(QStringLiteral("Descripcion")) + u'|' + QString::number(rs.number(QStringLiteral("Precio"))) + u'|'
                       + rs.text(QStringLiteral("TipoArticulo")) + u'|' + (rs.yes(QStringLiteral("Cocina")) ? u'1' : u'0');
        // An empty string means the line is no longer on the table; a line that is found gives at
        // least the three separators.
        return QString();
    }

    const QString kMesa = QStringLiteral("7");
    QString linea;
};

TEST(PuntosNecesarios, TheFractionIsDroppedTowardsZero)
{
    // Cents times quantity times importe, divided by 100. For example 333 * 1.5 * 2 = 999, which
    // gives 9 and not 10, and -350 gives -3 and not -4, so neither rounding nor a floor would
    // pass. The case 10 * 0.3 * 100 must give a full 3 although 0.3 has no exact binary form.
    struct Caso {
        Centimos punitario;
        double cantidad;
        int importe;
        long long esperado;
    } const casos[] = {{1275, 1, 1, 12}, {-350, 1, 1, -3}, {0, 4, 10, 0}, {10, 3, 10, 3}, {240, 2, 5, 24},
                       {10, 0.3, 100, 3}, {333, 1.5, 2, 9}};
    for (const Caso &c : casos)
        EXPECT_EQ(PuntosNecesarios(c.punitario, c.cantidad, c.importe), c.esperado) << c.punitario;
}

TEST_P(CanjePuntosTest, RedeemingTakesThePointsAndMakesTheLineFree)
{
    ASSERT_EQ(BuscaTarjetaPuntos(t.app(), QStringLiteral("5001"))->CodInterno, QStringLiteral("1001"));
    // 500 is the beginning of card 5001: only the whole number may match.
    EXPECT_FALSE(BuscaTarjetaPuntos(t.app(), QStringLiteral("500")));
    ASSERT_TRUE(CanjeaPuntosLinea(t.app(), canje()));
    // 50 points less the 24 needed.
    EXPECT_DOUBLE_EQ(puntos(), 26);
    // The description is stored as given: the quote is not doubled.
    EXPECT_EQ(estadoLinea(), QStringLiteral(".BONO. Café d'Ana|0|O|1"));
    // One redemption leaves exactly one movement, holding the points taken as a positive number.
    db::Recordset mov = db().query(QStringLiteral("SELECT * FROM MovPuntos"));
    ASSERT_EQ(mov.recordCount(), 1);
    EXPECT_EQ(mov.text(QStringLiteral("movpuntos")), QStringLiteral("24"));
    EXPECT_EQ(mov.text(QStringLiteral("Observaciones")), QStringLiteral("Canje puntos por Café d'Ana 4"));
    EXPECT_EQ(mov.text(QStringLiteral("Tarjeta")), QStringLiteral("5001"));
}

TEST_P(CanjePuntosTest, PointsSpentMeanwhileByAnotherTillStopTheRedemption)
{
    // Stands in for the other till: 20 points are fewer than the 24 needed, and canje() knows
    // nothing of the change.
    db().execute(QStringLiteral("UPDATE Clientes SET Puntos = 20 WHERE CodInterno = '1001'"));
    QString motivo;
    EXPECT_FALSE(CanjeaPuntosLinea(t.app(), canje(), &motivo));
    EXPECT_EQ(motivo, QStringLiteral("No hay puntos suficientes"));
    EXPECT_DOUBLE_EQ(puntos(), 20);
    // The line as SetUp left it. 4.8 is the amount for both units, and N and 0 are the values that
    // a redemption turns into O and 1.
    EXPECT_EQ(estadoLinea(), QStringLiteral("Café d'Ana|4.8|N|0"));
    EXPECT_EQ(db().query(QStringLiteral("SELECT * FROM MovPuntos")).recordCount(), 0);
}

// The line taken off the table by another till while the screen was open:
// the operator is told so and the card keeps its points.
TEST_P(CanjePuntosTest, ALineGoneMeanwhileTellsWhyAndKeepsThePoints)
{
    // The screen is given its data in public fields before it is shown, with the unit price as
    // text with a decimal comma: "2,4" stands for the 240 cents of canje().
    FrmBuscacodigoPuntos f(t.app());
    f.Mesa = kMesa;
    f.CodigoInterno = linea;
    f.Producto = QStringLiteral("Café d'Ana");
    f.Cantidad = 2;
    f.Punitario = QStringLiteral("2,4");
    f.ImportePuntos = 5;  // 24 points
    t.dialogs().expect(QStringLiteral("FrmBuscacodigoPuntos"), [&](QDialog &) {
        f.Text1->setText(QStringLiteral("5001"));
        f.Boton1->click();
        ASSERT_TRUE(f.SonicClickUltra1->isVisible());
        // Deleted only after the key has appeared, so that the card lookup has already succeeded
        // and the redemption itself has to notice that the line is gone.
        BorraLineaMesa(t.app(), kMesa, linea);
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [this](QDialog &m) {
            EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje,
                      QStringLiteral("La línea ya no está en la mesa: otro terminal la ha cobrado o borrado"));
            m.accept();
        });
        // The click opens the message, so its handler has to be registered before this point.
        f.SonicClickUltra1->click();
        // A failed redemption leaves the screen open, so the handler closes it.
        f.reject();
    });
    t->dialogs().show(f);
    t.dialogs().verifyAllShown();
    EXPECT_DOUBLE_EQ(puntos(), 50);
    EXPECT_EQ(db().query(QStringLiteral("SELECT * FROM MovPuntos")).recordCount(), 0);
}

// The screen: the card typed is looked up, the key shows only while the
// card covers the line, and redeeming closes it.
TEST_P(CanjePuntosTest, TheScreenRedeemsWhenTheCardCoversTheLine)
{
    FrmBuscacodigoPuntos f(t.app());
    f.Mesa = kMesa;
    f.CodigoInterno = linea;
    f.Producto = QStringLiteral("Café d'Ana");
    f.Cantidad = 2;
    f.Punitario = QStringLiteral("2,4");
    // 240 * 2 * 25 / 100 = 120, chosen to be above the 50 points on the card at first and below
    // the 200 it gets later.
    f.ImportePuntos = 25;  // 120 points
    t.dialogs().expect(QStringLiteral("FrmBuscacodigoPuntos"), [&](QDialog &) {
        EXPECT_EQ(f.Label3->text(), QStringLiteral("Puntos necesarios 120"));
        f.Text1->setText(QStringLiteral("5001"));
        f.Boton1->click();
        EXPECT_EQ(f.Label1->text(), QStringLiteral("Puntos disponibles 50"));
        EXPECT_FALSE(f.SonicClickUltra1->isVisible());
        // The balance changes behind the open screen. The second press of Boton1 has to read it
        // again, or the key would stay hidden.
        db().execute(QStringLiteral("UPDATE Clientes SET Puntos = 200 WHERE CodInterno = '1001'"));
        f.Boton1->click();
        ASSERT_TRUE(f.SonicClickUltra1->isVisible());
        // No reject() follows here, since a successful redemption closes the screen by itself.
        f.SonicClickUltra1->click();
    });
    t->dialogs().show(f);
    t.dialogs().verifyAllShown();
    // 200 points less 120.
    EXPECT_DOUBLE_EQ(puntos(), 80);
    EXPECT_TRUE(estadoLinea().startsWith(QStringLiteral(".BONO. ")));
}

// The code box selects all it holds each time it gets the focus, so that
// the next card read replaces the last one.
TEST_P(CanjePuntosTest, TheCodeBoxSelectsItsTextWhenItGetsTheFocus)
{
    FrmBuscacodigoPuntos f(t.app());
    f.Mesa = kMesa;
    f.CodigoInterno = linea;
    f.Cantidad = 1;
    f.Punitario = QStringLiteral("1");
    t.dialogs().expect(QStringLiteral("FrmBuscacodigoPuntos"), [&](QDialog &) {
        f.Text1->setText(QStringLiteral("5001"));
        // Two rounds, because selecting the text on the first focus alone would not be enough for
        // a second card.
        for (int vez = 0; vez < 2; ++vez) {
            SCOPED_TRACE(vez);
            // Clears the selection of the round before, which would otherwise satisfy the check
            // without any work by the focus event.
            f.Text1->deselect();
            QFocusEvent fuera(QEvent::FocusOut, Qt::MouseFocusReason);
            // The focus events are sent straight to the box, so the test does not depend on the
            // window system making the window active.
            QCoreApplication::sendEvent(f.Text1, &fuera);
            QFocusEvent dentro(QEvent::FocusIn, Qt::MouseFocusReason);
            QCoreApplication::sendEvent(f.Text1, &dentro);
            // Lets work queued by the focus event run before the selection is read.
            QCoreApplication::processEvents();
            EXPECT_EQ(f.Text1->selectedText(), QStringLiteral("5001"));
        }
        f.reject();
    });
    t->dialogs().show(f);
    t.dialogs().verifyAllShown();
}

// The TEST_P cases run only through this instantiation; PuntosNecesarios is a plain TEST and does
// not need it.
TPV_ENGINE_TEST_SUITE(CanjePuntosTest);

} // namespace
} // namespace tpv
