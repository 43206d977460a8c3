// The count screens by denomination: pieces typed per row on the keypad,
// the total, what accept and cancel hand back, which count each screen
// starts from, and the listing of the till count.
#include "closing/frm_cuadre_caja.h"

#include "core/mensajes.h"
#include "ui/frm_cambia_cantidad.h"
#include "state/parametros_moneda.h"
#include "state/peticion_imprimir.h"
#include "support/test_app.h"
#include "ui/touch_button.h"
#include "ui/touch_edit.h"
#include "ui/frm_dibujos_mesas.h"

#include <QLabel>
#include <QTableWidget>

#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace tpv {
namespace {

using platform::ScriptedDialogs;

// Each test gets its own instance of this fixture, so every test starts from a new application
// with its own shared state. Tests drive the screens by calling their handlers directly, and
// mostly without showing the window.
class FrmCuadreCajaTest : public ::testing::Test
{
protected:
    EstadoDialogos &d() { return t->state<EstadoDialogos>(); }
    EstadoConteoCaja &conteos() { return t->state<EstadoConteoCaja>(); }

    // Types the pieces of a row on the keypad; an empty text cancels it.
    void piezas(FrmCuadreCaja &c, QTableWidget *rejilla, int fila, const QString &texto)
    {
        // The keypad's answer is queued before Rejilla_Click, because the keypad opens and has to
        // be answered inside that call. Its title is checked against column 2 of the row, which
        // holds the denomination's text; column 1 holds the pieces.
        t.dialogs().expect(QStringLiteral("FrmCambiaCantidad"), [this, texto, rejilla, fila](QDialog &k) {
            EXPECT_EQ(static_cast<FrmCambiaCantidad &>(k).Titulo(), QStringLiteral("Nº de ") + rejilla->item(fila, 2)->text());
            if (texto.isEmpty()) {
                k.reject();
                return;
            }
            static_cast<FrmCambiaCantidad &>(k).txtCantidad->setText(texto);
            k.accept();
        });
        c.Rejilla_Click(rejilla, fila);
    }

    // Builds the screen of the given type behind a pointer to the base class, so a test can loop
    // over types with the same code. It isn't shown, and the caller owns it. Caja leaves the
    // switch and takes the last return.
    std::unique_ptr<FrmCuadreCaja> abre(TipoCuadre tipo, Centimos inicial = 0, const QString &titulo = QString())
    {
        switch (tipo) {
        case TipoCuadre::Retirado:
            return std::make_unique<FrmCuadreCajaRetirado>(t.app(), inicial, titulo);
        case TipoCuadre::DejaCaja:
            return std::make_unique<FrmCuadreDejaCaja>(t.app(), inicial, titulo);
        case TipoCuadre::Caja:
            break;
        }
        return std::make_unique<FrmCuadreCaja>(t.app(), inicial, titulo);
    }

    // As a fixture member it outlives the screens, which are locals of the test bodies and refer
    // to this application.
    test::TestApp t;
};

// Worked total: 3 x 500 euros is 150000 cents, 2,5 x 5 cents is 12,5 and -1 x 1 cent is -1,
// together 150011,5, which rounds to 150012. The reopened screen reads the stored whole pieces, 2
// instead of 2,5, so it shows 150009.
TEST_F(FrmCuadreCajaTest, TheTillCountTotalsThePiecesAndIsKeptForTheNextOpening)
{
    BorraConteoCaja(t.app());
    ResultadoCuadre r;
    {
        // The 700 cents passed in aren't part of the count: the total still opens at 0,00. The
        // inner block destroys this screen before the second one opens, so the second can take the
        // pieces from the shared state only.
        auto c = abre(TipoCuadre::Caja, 700);
        EXPECT_EQ(c->Label2->text(), QStringLiteral("Cuadre de caja"));
        EXPECT_EQ(c->LblTotal->text(), QStringLiteral("0,00"));
        piezas(*c, c->MshBilletes, 0, QStringLiteral("3"));
        piezas(*c, c->MshMonedas, 5, QStringLiteral("2,5"));  // 5 cents, typed with decimals
        piezas(*c, c->MshMonedas, 7, QStringLiteral("-1"));   // taken as typed
        piezas(*c, c->MshMonedas, 0, QString());             // cancelled: 0
        EXPECT_EQ(c->MshMonedas->item(0, 1)->text(), QStringLiteral("0"));
        EXPECT_EQ(c->LblTotal->text(), QStringLiteral("1.500,12"));
        c->Command1_Click();
        r = c->Resultado();
    }
    EXPECT_TRUE(r.Aceptado);
    EXPECT_FALSE(r.Cancelado);
    EXPECT_EQ(r.Importe, 150012);
    // Notes and coins share one array. With the euro the seven notes take records 0 to 6 and the
    // coins follow from 7, so coin row 5 is record 12 and coin row 7 is record 14.
    const ConteoDinero &k = conteos().ConteoCaja;
    EXPECT_EQ(k[0].Cantidad, 3);
    EXPECT_EQ(k[0].Texto, QStringLiteral("500"));
    EXPECT_EQ(k[0].Valor, 50000);
    EXPECT_EQ(k[12].Cantidad, 2);  // 2,5 stored half to even
    EXPECT_EQ(k[12].Texto, QStringLiteral("0,05"));
    EXPECT_EQ(k[14].Cantidad, -1);
    auto otra = abre(TipoCuadre::Caja);
    EXPECT_EQ(otra->MshBilletes->item(0, 1)->text(), QStringLiteral("3"));
    EXPECT_EQ(otra->LblTotal->text(), QStringLiteral("1.500,09"));
}

// Counts typed with decimals give fractions of a cent: the total is their
// sum, rounded once, not a sum of rows each rounded.
TEST_F(FrmCuadreCajaTest, FractionsOfACentAreSummedBeforeTheTotalIsRounded)
{
    // The two rows of 2,5 cents make exactly 5. Rounding each row first would give 4 (halves to
    // even) or 6 (halves up), so either mistake shows. The 0,5 cents added later bring 5,5, which
    // rounds to 6.
    BorraConteoCaja(t.app());
    auto c = abre(TipoCuadre::Caja);
    piezas(*c, c->MshMonedas, 7, QStringLiteral("2,5"));   // 1 cent: 2,5 cents
    piezas(*c, c->MshMonedas, 6, QStringLiteral("1,25"));  // 2 cents: 2,5 cents
    EXPECT_EQ(c->LblTotal->text(), QStringLiteral("0,05"));
    EXPECT_EQ(c->Total(), 5);
    piezas(*c, c->MshMonedas, 5, QStringLiteral("0,1"));   // 5 cents: 0,5 cents more
    EXPECT_EQ(c->LblTotal->text(), QStringLiteral("0,06"));
}

// Enter on the notes grid asks the pieces of the row it stands on; the
// coins grid takes taps only.
TEST_F(FrmCuadreCajaTest, EnterOnTheNotesGridAsksTheCurrentRow)
{
    BorraConteoCaja(t.app());
    auto c = abre(TipoCuadre::Caja);
    // Row 1 is the 200 note, so two pieces make 400,00. A row other than the first proves that
    // Enter follows the current cell.
    c->MshBilletes->setCurrentCell(1, 1);
    t.dialogs().expect(QStringLiteral("FrmCambiaCantidad"), [&](QDialog &k) {
        EXPECT_EQ(static_cast<FrmCambiaCantidad &>(k).Titulo(), QStringLiteral("Nº de ") + c->MshBilletes->item(1, 2)->text());
        static_cast<FrmCambiaCantidad &>(k).txtCantidad->setText(QStringLiteral("2"));
        k.accept();
    });
    QTest::keyClick(c->MshBilletes, Qt::Key_Return);
    t.dialogs().verifyAllShown();
    EXPECT_EQ(c->MshBilletes->item(1, 1)->text(), QStringLiteral("2"));
    EXPECT_EQ(c->LblTotal->text(), QStringLiteral("400,00"));
    // No keypad answer is queued for this key press; the row keeping its 0 shows that nothing was
    // asked.
    c->MshMonedas->setCurrentCell(0, 1);
    QTest::keyClick(c->MshMonedas, Qt::Key_Return);  // no keypad
    EXPECT_EQ(c->MshMonedas->item(0, 1)->text(), QStringLiteral("0"));
}

// Cancel drops what was typed on the screen, here 4 x 100, and returns the amount the screen was
// opened with. In the shared count it empties the text of record 0 but leaves the pieces there, so
// that text, not the quantity, tells whether a till count is present.
TEST_F(FrmCuadreCajaTest, CancelHandsBackTheStartingAmountAndMarksTheCountAbsent)
{
    conteos().ConteoCaja[0] = {1, QStringLiteral("500"), 50000};
    auto c = abre(TipoCuadre::Caja, 123450);
    c->PonCantidad(2, QStringLiteral("4"));
    c->Command2_Click();
    EXPECT_TRUE(c->Resultado().Cancelado);
    EXPECT_FALSE(c->Resultado().Aceptado);
    EXPECT_EQ(c->Resultado().Importe, 123450);
    EXPECT_TRUE(conteos().ConteoCaja[0].Texto.isEmpty());
    EXPECT_EQ(conteos().ConteoCaja[0].Cantidad, 1);
}

// pide() shows the count and hands back its answer; what an earlier screen
// left in the shared dialog values (a title, a cancel mark, an amount)
// decides nothing.
TEST_F(FrmCuadreCajaTest, PideHandsBackTheCountsAnswerWhateverTheSharedValuesHold)
{
    // Besides the accept and cancel keys, a screen can be closed with neither. Then both result
    // flags stay false, and the caller can tell this from a cancel.
    enum class Cierra { Acepta, Cancela, SinTecla, BorraYSinTecla };
    struct Caso {
        TipoCuadre tipo;
        const char *titulo;
        const char *rotulo;  // the title shown
        Cierra cierra;
        bool aceptado, cancelado;
        Centimos importe;
    };
    // The amounts follow from one 20 note and a starting amount of 4550: accepting gives 2000,
    // while cancelling or closing without a key gives 4550. Clearing sets the result to 0 at once,
    // so closing afterwards gives 0. The second and third cases show that the till count doesn't
    // put every title it is given on screen.
    const Caso casos[] = {
        {TipoCuadre::Caja, "", "Cuadre de caja", Cierra::Acepta, true, false, 2000},
        {TipoCuadre::Caja, "Total Dinero", "Cuadre de caja", Cierra::Cancela, false, true, 4550},
        {TipoCuadre::Caja, "Dinero para iniciar la sesión en TPV1", "Dinero para iniciar la sesión en TPV1",
         Cierra::SinTecla, false, false, 4550},
        {TipoCuadre::Retirado, "Total Dinero a retirar", "Total Dinero a retirar", Cierra::BorraYSinTecla, false, false, 0},
        {TipoCuadre::DejaCaja, "Dinero a dejar en caja", "Dinero a dejar en caja", Cierra::Acepta, true, false, 2000},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.rotulo);
        // All three counts are emptied on each round, because a count accepted in one round is
        // kept and could be the starting point of the next screen.
        BorraConteoCaja(t.app());
        conteos().ConteoCajaRetirado = ConteoDinero{};
        conteos().ConteoDejaCaja = ConteoDinero{};
        // A leftover title that must not appear on any of the screens; the label is compared with
        // the expected text below.
        d().TextoMensaje = QStringLiteral("Dinero para otra caja");
        QString rotulo;
        const char *pantalla = caso.tipo == TipoCuadre::Retirado   ? "FrmCuadreCajaRetirado"
                               : caso.tipo == TipoCuadre::DejaCaja ? "FrmCuadreDejaCaja"
                                                                   : "FrmCuadreCaja";
        // The lambda runs while pide() is still waiting, the only time the test can reach the
        // screen. The label is therefore copied out here and compared after pide() returns.
        t.dialogs().expect(QString::fromLatin1(pantalla), [&](QDialog &k) {
            auto &c = static_cast<FrmCuadreCaja &>(k);
            rotulo = c.Label2->text();
            c.PonCantidad(4, QStringLiteral("1"));  // one note of 20
            switch (caso.cierra) {
            case Cierra::Acepta:
                c.Command1_Click();
                break;
            case Cierra::Cancela:
                c.Command2_Click();
                break;
            case Cierra::BorraYSinTecla:
                c.command4_Click();
                [[fallthrough]];
            case Cierra::SinTecla:
                k.reject();
                break;
            }
        });
        const ResultadoCuadre r = FrmCuadreCaja::pide(t.app(), nullptr, caso.tipo, 4550, QString::fromUtf8(caso.titulo));
        t.dialogs().verifyAllShown();
        EXPECT_EQ(rotulo, QString::fromUtf8(caso.rotulo));
        EXPECT_EQ(r.Aceptado, caso.aceptado);
        EXPECT_EQ(r.Cancelado, caso.cancelado);
        EXPECT_EQ(r.Importe, caso.importe);
    }
}

// With no till count present, each screen opens with its own last count: 4 x 200 is 800,00 and 5 x
// 100 is 500,00. Once one is present, both open with it instead, 2 x 50 or 100,00.
TEST_F(FrmCuadreCajaTest, MoneyOutAndMoneyLeftStartFromTheTillCountWhenOneIsPresent)
{
    conteos().ConteoCajaRetirado[1].Cantidad = 4;  // 4 x 200 withdrawn last time
    conteos().ConteoDejaCaja[2].Cantidad = 5;      // 5 x 100 left last time
    EXPECT_EQ(abre(TipoCuadre::Retirado)->LblTotal->text(), QStringLiteral("800,00"));
    EXPECT_EQ(abre(TipoCuadre::DejaCaja)->LblTotal->text(), QStringLiteral("500,00"));
    conteos().ConteoCaja[3] = {2, QStringLiteral("50"), 5000};
    // Record 0 gets a text but no pieces: the text marks the till count as present without
    // changing its total.
    conteos().ConteoCaja[0].Texto = QStringLiteral("500");
    for (TipoCuadre tipo : {TipoCuadre::Retirado, TipoCuadre::DejaCaja}) {
        auto c = abre(tipo);
        EXPECT_EQ(c->LblTotal->text(), QStringLiteral("100,00"));
        c->Command1_Click();
    }
    // Their own counts never replace the till count.
    EXPECT_EQ(conteos().ConteoCaja[3].Cantidad, 2);
    // Accepting replaced the whole withdrawn count, not just the rows in use: the 2 x 50 came in
    // and the earlier 4 x 200 went to 0.
    EXPECT_EQ(conteos().ConteoCajaRetirado[3].Cantidad, 2);
    EXPECT_EQ(conteos().ConteoCajaRetirado[1].Cantidad, 0);
}

// The till count ignores the double click, the money withdrawn empties rows of notes only, and the
// money left empties both grids.
TEST_F(FrmCuadreCajaTest, DoubleClickEmptiesARowOnlyWhereTheScreenAllowsIt)
{
    struct Caso {
        TipoCuadre tipo;
        bool monedas;
        const char *queda;
    };
    const Caso casos[] = {{TipoCuadre::Caja, false, "7"},    {TipoCuadre::Retirado, false, "0"},
                          {TipoCuadre::Retirado, true, "7"}, {TipoCuadre::DejaCaja, false, "0"},
                          {TipoCuadre::DejaCaja, true, "0"}};
    for (const Caso &caso : casos) {
        auto c = abre(caso.tipo);
        QTableWidget *r = caso.monedas ? c->MshMonedas : c->MshBilletes;
        // The 7 is written straight into the cell, so neither the keypad nor a stored count plays
        // a part in the outcome.
        r->item(1, 1)->setText(QStringLiteral("7"));
        c->Rejilla_DblClick(r, 1);
        EXPECT_EQ(r->item(1, 1)->text(), QString::fromLatin1(caso.queda)) << int(caso.tipo) << caso.monedas;
    }
}

TEST_F(FrmCuadreCajaTest, ClearZeroesTheCountAndTheListingShowsEveryRow)
{
    conteos().ConteoCaja[4] = {3, QStringLiteral("20"), 2000};
    auto c = abre(TipoCuadre::Caja, 6000);
    c->command4_Click();
    EXPECT_EQ(c->LblTotal->text(), QStringLiteral("0,00"));
    EXPECT_EQ(c->Resultado().Importe, 0);
    // Clearing reaches the shared count immediately, before any accept.
    EXPECT_EQ(conteos().ConteoCaja[4].Cantidad, 0);
    const QStringList l = c->LineasCuadre();
    ASSERT_EQ(l.size(), 25);
    EXPECT_EQ(l[1], QStringLiteral("Cuadre de caja "));
    EXPECT_EQ(l[4], QStringLiteral("BILLETES"));
    EXPECT_EQ(l[5], QStringLiteral("500 Euros  0 = 0,00"));
    EXPECT_EQ(l[13], QStringLiteral("MONEDAS"));
    EXPECT_EQ(l[21], QStringLiteral("  1 Cent   0 = 0,00"));
    EXPECT_EQ(l[22], QStringLiteral("TOTAL = 0,00 €"));
    // The print key's preview starts at "Cuadre de caja ", with no blank
    // line above it, and ends at the total.
    QStringList vista;
    t.dialogs().expect(QStringLiteral("FrmImprimir"), [this, &vista](QDialog &p) {
        // The first entry is skipped, so entry n here matches l[n + 1]: the total at 22 in the
        // listing is at 21 in this list.
        vista = t->state<PeticionImprimir>().LineasListado.mid(1);
        p.reject();
    });
    c->fpBtn1->click();
    t.dialogs().verifyAllShown();
    ASSERT_EQ(vista.size(), 24);
    EXPECT_EQ(vista.first(), QStringLiteral("Cuadre de caja "));
    EXPECT_EQ(vista[21], QStringLiteral("TOTAL = 0,00 €"));
    // An accepted count of zero is still an answer: Aceptado is true with an amount of 0, unlike a
    // cancel.
    c->Command1_Click();
    EXPECT_TRUE(c->Resultado().Aceptado);
    EXPECT_EQ(c->Resultado().Importe, 0);
}

// Five notes and seven coins fill records 0 to 11, so accepting must leave record 14 with its 9
// pieces. The coins now start at record 5 instead of 7, and the listing's total moves up three
// lines, from 22 to 19.
TEST_F(FrmCuadreCajaTest, TheSolHasTwelveDenominationsAndLeavesTheLastRecordsAlone)
{
    // The currency is set before the screen is built, since the rows of both grids depend on it.
    t->state<ParametrosMoneda>().TipoMoneda = QStringLiteral("SOL");
    conteos().ConteoCaja[14] = {9, QStringLiteral("0,01"), 1};
    auto c = abre(TipoCuadre::Caja);
    EXPECT_EQ(c->MshBilletes->rowCount(), 5);
    EXPECT_EQ(c->MshMonedas->rowCount(), 7);
    piezas(*c, c->MshMonedas, 0, QStringLiteral("2"));  // 2 x 5 soles
    EXPECT_EQ(c->LblTotal->text(), QStringLiteral("10,00"));
    EXPECT_EQ(c->LineasCuadre()[19], QStringLiteral("TOTAL = 10,00 ") + t->state<ParametrosMoneda>().SimboloMoneda);
    c->Command1_Click();
    EXPECT_EQ(conteos().ConteoCaja[5].Cantidad, 2);
    EXPECT_EQ(conteos().ConteoCaja[5].Texto, QStringLiteral("5"));
    EXPECT_EQ(conteos().ConteoCaja[14].Cantidad, 9);
}

// Each row shows its note or coin: with the euro the picture drawn in the
// row's first cell (notes 500 down to 5, coins 2 euros down to 1 cent),
// with the sol on a picture key laid over that cell.
TEST_F(FrmCuadreCajaTest, EveryRowShowsThePictureOfItsNoteOrCoin)
{
    namespace D = ui::FrmDibujosMesas;
    // QPixmap has no comparison of contents, so pictures are compared as QImage, pixel by pixel.
    const auto imagen = [](const QPixmap &p) { return p.toImage(); };
    {
        auto c = abre(TipoCuadre::Caja);
        // The euro pictures are numbered against the order of the rows: the notes run from 15 down
        // to 9 and the coins from 8 down to 1, so row f shows picture primera - f.
        for (const auto &[rejilla, primera] : {std::pair{c->MshBilletes, 15}, std::pair{c->MshMonedas, 8}})
            for (int f = 0; f < rejilla->rowCount(); ++f) {
                const auto *celda = qobject_cast<QLabel *>(rejilla->cellWidget(f, 0));
                ASSERT_NE(celda, nullptr) << f;
                EXPECT_EQ(imagen(celda->pixmap()), imagen(D::mone2(primera - f))) << primera << " " << f;
                EXPECT_TRUE(celda->alignment() & Qt::AlignHCenter);
            }
        // With the euro the picture lives in the cell itself, so no picture key may exist.
        EXPECT_EQ(c->findChild<ui::TouchButton *>(QStringLiteral("fpBilletes(0)")), nullptr);
        // The keys leave the last coin in sight.
        for (const ui::TouchButton *b : {c->command4, c->fpBtn1, c->Command1, c->Command2})
            EXPECT_FALSE(b->geometry().intersects(c->MshMonedas->geometry())) << b->objectName().toStdString();
    }
    t->state<ParametrosMoneda>().TipoMoneda = QStringLiteral("SOL");
    auto c = abre(TipoCuadre::Caja);
    // The window has to be shown here: a child widget reports itself visible only when its window
    // is, and the positions compared below should be those of the laid-out screen.
    c->show();
    // Unlike the euro list, each sol list has its own function and counts upwards from 1 in row
    // order, hence lista(f + 1).
    const std::tuple<QTableWidget *, const char *, QPixmap (*)(int)> rejillas[] = {
        {c->MshBilletes, "fpBilletes", D::bille_peru}, {c->MshMonedas, "fpMonedas", D::Mone_peru}};
    for (const auto &[rejilla, nombre, lista] : rejillas)
        for (int f = 0; f < rejilla->rowCount(); ++f) {
            EXPECT_EQ(rejilla->cellWidget(f, 0), nullptr);
            const auto *b = c->findChild<ui::TouchButton *>(ui::indexedName(QString::fromLatin1(nombre), f));
            ASSERT_NE(b, nullptr) << nombre << f;
            EXPECT_TRUE(b->isVisible());
            EXPECT_EQ(imagen(b->picture()), imagen(lista(f + 1))) << nombre << f;
            // Over the row's first cell, exactly.
            const QRect celda = rejilla->visualRect(rejilla->model()->index(f, 0));
            // visualRect gives the cell in the viewport's coordinates, while the key's geometry is
            // relative to its parent. The corner is mapped to the dialog so that both are measured
            // from the same origin.
            EXPECT_EQ(b->geometry(), QRect(rejilla->viewport()->mapTo(c.get(), celda.topLeft()), celda.size()))
                << nombre << f;
        }
}

} // namespace
} // namespace tpv
