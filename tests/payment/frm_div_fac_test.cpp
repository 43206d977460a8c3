// The split screen's method picker: the method of the row touched, or none
// when it is cancelled or closed, whatever an earlier screen left in the
// shared dialog values.
#include "core/mensajes.h"
#include "payment/frm_div_fac.h"
#include "startup/formas_pago_iva.h"
#include "support/till_test.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/touch_button.h"

#include <QTableWidget>

#include <gtest/gtest.h>

namespace tpv {
namespace {

// Checks what the split screen and its method picker hand back for the ways of leaving them, and
// the pictures on their keys. The start-up state and the payment methods are loaded before a
// dialog is built. The picker is worked directly through its keys and row function without being
// shown, while the split screen is shown through a queued script.
class FrmDivFacTest : public test::TillTest
{
protected:
    void SetUp() override
    {
        TillTest::SetUp();
        loadStartupState();
        CargaFormasCobro(t.app());
    }

    // Looks for the code in column 0, starting below the heading. It gives -1 when the method is
    // not listed, so a caller must check the result before using it as a row.
    static int fila(const FrmDevForma &f, const QString &codigo)
    {
        for (int r = 1; r < f.FormasCobro->rowCount(); ++r)
            if (f.FormasCobro->item(r, 0)->text() == codigo)
                return r;
        return -1;
    }
};

TEST_P(FrmDivFacTest, TheMethodPickerAnswersTheRowTouchedOrNothing)
{
    enum class Cierre { Fila, Cancelar, Ventana, Cabecera };
    const struct {
        Cierre cierre;
        const char *codigo;  // the row touched; nullptr none
    } casos[] = {
        {Cierre::Fila, "TAR"}, {Cierre::Fila, "CON"}, {Cierre::Cancelar, nullptr},
        {Cierre::Ventana, nullptr}, {Cierre::Cabecera, nullptr},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(int(c.cierre));
        auto &d = t->state<EstadoDialogos>();
        d.TextoMensaje = QStringLiteral("Credito");
        FrmDevForma formas(t.app());
        QString descripcion;
        switch (c.cierre) {
        case Cierre::Fila: {
            const int r = fila(formas, QString::fromLatin1(c.codigo));
            ASSERT_GT(r, 0);
            // Read from the grid before the choice, so the expected description follows the stored
            // data instead of being written into the test.
            descripcion = formas.FormasCobro->item(r, 1)->text();
            formas.EligeFila(r);
            break;
        }
        case Cierre::Cancelar:
            formas.Command1->click();
            break;
        case Cierre::Ventana:
            // Called through the base class; `reject` is virtual, so an override in the picker
            // would still be the one that runs.
            static_cast<QDialog &>(formas).reject();
            break;
        case Cierre::Cabecera:
            formas.EligeFila(0);  // the heading row is no method
            break;
        }
        if (!c.codigo) {
            EXPECT_FALSE(formas.Resultado());
            continue;
        }
        ASSERT_TRUE(formas.Resultado());
        EXPECT_EQ(formas.Resultado()->Codigo, QString::fromLatin1(c.codigo));
        EXPECT_EQ(formas.Resultado()->Descripcion, descripcion);
        EXPECT_FALSE(descripcion.isEmpty());
    }
}

TEST_P(FrmDivFacTest, LeavingTheSplitScreenHandsBackNoParts)
{
    FrmDivFac division(t.app());
    division.TotalDoc = 2;
    division.ImporteTot = 1001;
    // 1001 in two parts is 500 each with 1 left over. The three values are set before the screen
    // is shown, and its grid then has one row more than there are parts.
    division.ImporteUniFac = 500;
    t.dialogs().expect(QStringLiteral("FrmDivFac"), [&](QDialog &) {
        EXPECT_EQ(division.Traspaso->rowCount(), 3);
        division.FpSalir->click();
    });
    t->dialogs().show(division);
    t.dialogs().verifyAllShown();
    EXPECT_FALSE(division.Resultado());
}

// Every key of the split screen and of its method picker carries its picture.
TEST_P(FrmDivFacTest, TheKeysCarryTheirPictures)
{
    FrmDivFac division(t.app());
    FrmDevForma formas(t.app());
    const std::pair<ui::TouchButton *, QPixmap> dibujos[] = {
        {division.FpSalir, ui::FrmDibujosMesas::ImageList128(1)},
        {division.fpBtn1, ui::FrmDibujosMesas::NuevosimagenBotones48(6)},
        {division.SonicClickUltra1, ui::FrmDibujosMesas::NuevosimagenBotones128(2)},
        {formas.Command1, ui::FrmDibujosMesas::ImageList48(46)}};
    // Compared as images because QPixmap has no equality of its own.
    for (const auto &[b, dibujo] : dibujos)
        EXPECT_EQ(b->picture().toImage(), dibujo.toImage()) << b->objectName().toStdString();
}

TPV_ENGINE_TEST_SUITE(FrmDivFacTest);

} // namespace
} // namespace tpv
