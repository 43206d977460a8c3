/*
 * Checks the picker that sells an article by size and colour, from the grid it builds out of two
 * extras groups to the list of variant codes it leaves in the application state. The fixture seeds
 * one shirt with some of its variants, and a helper opens the picker, runs the touches of each
 * test and keeps the answer. Touches go through pulsaCelda, or through real mouse events where
 * pressing and releasing matter. The picker accepts by itself once the requested number of units
 * is reached, so the quantity passed decides when it closes.
 */
#include "catalogue/frm_combinado_tienda.h"
#include "catalogue/resultados_constructores.h"
#include "catalogue/tallas_colores.h"

#include "core/mensajes.h"
#include "platform/vb_format.h"
#include "support/imprime_qstring.h"
#include "support/test_app.h"
#include "support/test_database.h"
#include "ui/touch_button.h"

#include <QLabel>
#include <QMessageBox>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace tpv;

// Shirt CAM: sizes S and M (group 3, M first by the group's order), colours
// R and A (group 4). Variants CAMSR, CAMSA and CAMMR; CAMMA does not exist
// (an article "CAMmA" is no variant: codes compare exactly).
class TallasColoresTest : public test::AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        const struct {
            const char *codigo, *descripcion;
            double pvp1, pvp2, stock;
        } articulos[] = {{"CAM", "Camisa", 20, 0, 0}, {"S", "Talla S", 0, 0, 0},  {"M", "Talla M", 0, 0, 0},
                         {"R", "Rojo", 0, 0, 0},      {"A", "Azul", 0, 0, 0},     {"CAMSR", "Camisa S roja", 20, 18, 4},
                         {"CAMSA", "Camisa S azul", 21, 19, 1}, {"CAMMR", "Camisa M roja", 22, 20, 0},
                         {"CAMmA", "Otra camisa", 23, 21, 5}};
        for (const auto &a : articulos)
            db().execute(QStringLiteral("INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, PVP1, PVP2, Stock, "
                                        "IVAarticulo, TipoArticulo) VALUES (?, '01', ?, ?, ?, ?, 10, 'N')"),
                         {QString::fromLatin1(a.codigo), QString::fromLatin1(a.descripcion), a.pvp1, a.pvp2, a.stock});
        // CodExtras points to the group of sizes and loca to the group of colours. SOLO refers to
        // colour group 9, which has no rows, to provoke the missing-definition case.
        db().execute(QStringLiteral("INSERT INTO Escandallos (Codigo, CodExtras, loca) VALUES ('CAM', 3, 4)"));
        db().execute(QStringLiteral("INSERT INTO Escandallos (Codigo, CodExtras, loca) VALUES ('SOLO', 3, 9)"));
        // A variant's code is the article's code followed by the size and the colour, so CAM + S +
        // R gives CAMSR. M comes before S through Orden, although it is inserted later.
        for (const auto &[grupo, codigo, orden] : {std::tuple{3, "S", 2}, {3, "M", 1}, {4, "R", 1}, {4, "A", 2}})
            db().execute(QStringLiteral("INSERT INTO Extras (CodExtras, CodArticulo, Orden) VALUES (?, ?, ?)"),
                         {grupo, QString::fromLatin1(codigo), orden});
    }

    // Expectations have to be in place before the picker is shown. alAbrir adds those for boxes
    // that appear during the opening, after the picker's own is queued. The callbacks are captured
    // by reference, which works because the picker is shown and answered before this helper
    // returns.
    void abre(const char *codigo, double cantidad, const QString &tarifa,
              const std::function<void(FrmCombinadoTienda &)> &pulsa, const std::function<void()> &alAbrir = {})
    {
        t.dialogs().expect(QStringLiteral("FrmCombinadoTienda"),
                           [&](QDialog &d) { pulsa(static_cast<FrmCombinadoTienda &>(d)); });
        // Screens the opening itself shows.
        if (alAbrir)
            alAbrir();
        FrmCombinadoTienda f(t.app());
        f.CodigoArticulo = QString::fromLatin1(codigo);
        f.DescripcionArticuloMaster = QStringLiteral("Camisa");
        f.CantidadArticulo = cantidad;
        f.TarifaAplicar = tarifa;
        resultado = t.app().dialogs().show(f);
        t.dialogs().verifyAllShown();
    }

    // Position 0 is an empty placeholder and the chosen codes follow from 1.
    QStringList elegidos() { return t->state<ResultadosConstructores>().CodigosElegidos; }

    // The start value differs from both QDialog::Rejected (0) and QDialog::Accepted (1), so a test
    // cannot pass without a real answer.
    int resultado = -1;  // what the picker's showing answered
};

TEST_P(TallasColoresTest, TheGridOfSizesAndColoursWithPriceAndStock)
{
    abre("CAM", 3, QStringLiteral("2"), [&](FrmCombinadoTienda &f) {
        // Row 0 and column 0 hold the headers, so two sizes and two colours make a grid of 3 x 3.
        ASSERT_EQ(f.MshTallaColor->rowCount(), 3);
        ASSERT_EQ(f.MshTallaColor->columnCount(), 3);
        EXPECT_EQ(f.MshTallaColor->item(1, 0)->text(), QStringLiteral("Talla M"));  // by the group's order
        EXPECT_EQ(f.MshTallaColor->item(0, 2)->text(), QStringLiteral("Azul"));
        // Tariff "2" selects PVP2, hence 19 and not the 21 of PVP1.
        EXPECT_EQ(f.MshTallaColor->item(2, 2)->text(), QStringLiteral("19,00€\nStock: 1"));
        EXPECT_TRUE(f.MshTallaColor->item(1, 2)->text().isEmpty());  // no CAMMA
        EXPECT_EQ(f.Label2->text(), QStringLiteral("0 de 3"));
        // Headers and missing variants count nothing.
        f.pulsaCelda(0, 1);
        f.pulsaCelda(1, 2);
        f.pulsaCelda(2, 2);
        // The same variant can be taken more than once: these two touches count as 2 units.
        f.pulsaCelda(2, 2);
        EXPECT_EQ(f.Label2->text(), QStringLiteral("2 de 3"));
        // Cleared, the units count from 0 again.
        f.SonicClickUltra1->click();
        EXPECT_EQ(f.Label2->text(), QStringLiteral("0 de 3"));
        EXPECT_TRUE(f.isVisible());
        f.pulsaCelda(2, 2);
        f.pulsaCelda(2, 1);
        // The third unit completes the quantity and closes the picker with Accepted; no key is
        // pressed for it.
        f.pulsaCelda(1, 1);
    });
    EXPECT_EQ(resultado, QDialog::Accepted);
    // Row by row, whatever the order of the touches; the row's code first.
    EXPECT_EQ(elegidos(), (QStringList{QString(), QStringLiteral("CAMMR"), QStringLiteral("CAMSR"), QStringLiteral("CAMSA")}));
}

TEST_P(TallasColoresTest, ATariffOutsideTheTenPricesNothingAndAMissingGroupClosesCancelled)
{
    abre("CAM", 1, QString(), [&](FrmCombinadoTienda &f) {
        EXPECT_EQ(f.MshTallaColor->item(1, 1)->text(), QStringLiteral("0,00€\nStock: 0"));
        // A stock of 0 does not prevent the choice, and with one unit requested this single touch
        // closes the picker.
        f.pulsaCelda(1, 1);
    });
    EXPECT_EQ(elegidos(), (QStringList{QString(), QStringLiteral("CAMMR")}));

    // The picker closes on its own after the message, so its handler presses nothing and just
    // waits, with events running, until it is hidden.
    abre(
        "SOLO", 2, QStringLiteral("1"),
        [&](FrmCombinadoTienda &f) { EXPECT_TRUE(QTest::qWaitFor([&] { return !f.isVisible(); }, 3000)); },
        [&] {
            // The system's own box, an "OK" key alone.
            t.dialogs().expect(QStringLiteral("QMessageBox"), [&](QDialog &m) {
                auto &caja = static_cast<QMessageBox &>(m);
                EXPECT_EQ(caja.text(), QStringLiteral("Falta definicion de tallas colores"));
                EXPECT_EQ(caja.standardButtons(), QMessageBox::Ok);
                m.accept();
            });
        });
    EXPECT_EQ(resultado, QDialog::Rejected);
    // The list is already sized for the 2 units requested, plus the placeholder, but holds no
    // code.
    EXPECT_EQ(elegidos(), (QStringList{QString(), QString(), QString()}));
}

// The variants are read as article records: one whose record cannot be
// read (a required column empty) ends the loading, and the picker stays
// empty until "Salir".
TEST_P(TallasColoresTest, AVariantRecordThatCannotBeReadLeavesThePickerEmpty)
{
    db().execute(QStringLiteral("UPDATE MaestroArticulos SET IVAarticulo = NULL WHERE Codigo = 'CAMSA'"));
    abre("CAM", 1, QStringLiteral("1"), [&](FrmCombinadoTienda &f) {
        EXPECT_EQ(f.MshTallaColor->rowCount(), 0);
        // With one unit requested, a touch that counted would close the picker. Its still being
        // visible shows that a touch on the empty grid is ignored.
        f.pulsaCelda(1, 1);
        EXPECT_TRUE(f.isVisible());
        f.SonicClickUltra2->click();
    });
    EXPECT_EQ(resultado, QDialog::Rejected);
}

// A header held down shows its whole text in the pop-up beside the finger
// and counts nothing; letting go, or pressing a variant, hides it.
TEST_P(TallasColoresTest, AHeaderPressedShowsItsTextUntilReleased)
{
    abre("CAM", 2, QStringLiteral("1"), [&](FrmCombinadoTienda &f) {
        // A table receives its mouse events in the viewport, and visualRect gives positions in
        // that same coordinate system.
        QWidget *grid = f.MshTallaColor->viewport();
        const auto centro = [&](int fila, int columna) {
            return f.MshTallaColor->visualRect(f.MshTallaColor->model()->index(fila, columna)).center();
        };
        // The corner cell has no text, yet pressing it still shows the pop-up, just empty.
        const struct {
            int fila, columna;
            const char *texto;
        } cabeceras[] = {{0, 2, "Azul"}, {1, 0, "Talla M"}, {0, 0, ""}};
        for (const auto &c : cabeceras) {
            SCOPED_TRACE(c.texto);
            const QPoint p = centro(c.fila, c.columna);
            QTest::mousePress(grid, Qt::LeftButton, {}, p);
            EXPECT_TRUE(f.MSHFlexGrid1->isVisible());
            EXPECT_EQ(f.MSHFlexGrid1->text(), QString::fromUtf8(c.texto));
            // The press position is translated from the viewport to the pop-up's parent before
            // comparing, since pos() is relative to the parent. The pop-up stands 7 px right of
            // and below the finger.
            EXPECT_EQ(f.MSHFlexGrid1->pos(), grid->mapTo(f.MSHFlexGrid1->parentWidget(), p) + QPoint(7, 7));
            QTest::mouseRelease(grid, Qt::LeftButton, {}, p);
            EXPECT_FALSE(f.MSHFlexGrid1->isVisible());
        }
        EXPECT_EQ(f.Label2->text(), QStringLiteral("0 de 2"));
        QTest::mousePress(grid, Qt::LeftButton, {}, centro(0, 1));
        ASSERT_TRUE(f.MSHFlexGrid1->isVisible());
        // The header is not released first, so it is the press on the variant that hides the
        // pop-up. With two units requested, that touch cannot complete the choice, and the picker
        // stays open for the leaving key.
        QTest::mousePress(grid, Qt::LeftButton, {}, centro(1, 1));
        EXPECT_FALSE(f.MSHFlexGrid1->isVisible());
        f.SonicClickUltra2->click();
    });
    EXPECT_EQ(resultado, QDialog::Rejected);
}

TPV_ENGINE_TEST_SUITE(TallasColoresTest);

} // namespace
