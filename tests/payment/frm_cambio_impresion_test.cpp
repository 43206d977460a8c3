// The print modifier picker: its grid, a new modifier numbered after the
// highest, a choice with its quantity, and what the payment key keeps.
#include "core/mensajes.h"
#include "core/modificadores_impresion.h"
#include "payment/frm_cambio_impresion.h"
#include "state/estado_cobro.h"
#include "state/lineas_impresion.h"
#include "support/till_test.h"
#include "ui/frm_cambia_cantidad.h"
#include "ui/touch_edit.h"
#include "ui/touch_button.h"

#include <QLineEdit>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace tpv {
namespace {

// Plays the operator through scripted dialogs: a script queued under a dialog's name runs when
// that dialog opens, and the checks afterwards read the shared state or the value handed back. The
// modifiers table is emptied before each test, so the codes and row positions come from the rows
// the test inserts itself. The keypad opens from inside the picker, so its script must be queued
// before a row is chosen. Row 0 of the grid is the heading, which puts the first modifier on row
// 1.
class FrmCambioImpresionTest : public test::TillTest
{
protected:
    void SetUp() override
    {
        TillTest::SetUp();
        // Without this, modifiers already in the database would shift the numbering: the first
        // test expects a grid with its heading alone and then a first code of 1.
        db().execute(QStringLiteral("DELETE FROM ModificadoresImpresion"));
    }

    void inserta(int codigo, const QString &texto)
    {
        db().execute(QStringLiteral("INSERT INTO ModificadoresImpresion (Codigo, Descripcion) VALUES (?, ?)"), {codigo, texto});
    }

    // The keyboard prompt answers with the text.
    void tecleaTexto(const QString &texto)
    {
        // The text is captured by value because the script runs later, after this helper and its
        // argument are gone.
        t.dialogs().expect(QStringLiteral("FrmNuevoCliente"), [texto](QDialog &d) {
            auto *campo = d.findChild<QLineEdit *>(QStringLiteral("txtTexto"));
            ASSERT_TRUE(campo);
            campo->setText(texto);
            d.accept();
        });
    }

    // The keypad answers with the quantity, or is cancelled.
    void tecleaCantidad(const QString &esperado, const QString &cantidad, bool cancela = false)
    {
        // Checks the title and that the box starts at 1, then types over it. With `cancela` the
        // quantity is typed all the same and the keypad rejected, so a test can show that a typed
        // but cancelled amount is dropped.
        t.dialogs().expect(QStringLiteral("FrmCambiaCantidad"), [this, esperado, cantidad, cancela](QDialog &d) {
            EXPECT_EQ(static_cast<FrmCambiaCantidad &>(d).Titulo(), esperado);
            auto &teclado = static_cast<FrmCambiaCantidad &>(d);
            EXPECT_EQ(teclado.txtCantidad->text(), QStringLiteral("1"));
            teclado.txtCantidad->setText(cantidad);
            cancela ? teclado.reject() : teclado.accept();
        });
    }

    // Joins the three columns of each row below the heading, so a whole row compares as one text
    // such as "1|Consumición|0".
    static QStringList filas(const FrmCambioImpresion &f)
    {
        QStringList r;
        for (int i = 1; i < f.Imprimir->rowCount(); ++i)
            r << f.Imprimir->item(i, 0)->text() + u'|' + f.Imprimir->item(i, 1)->text() + u'|' + f.Imprimir->item(i, 2)->text();
        return r;
    }
};

TEST_P(FrmCambioImpresionTest, ANewModifierTakesTheNextNumberAndShowsAtOnce)
{
    FrmCambioImpresion f(t.app());
    EXPECT_EQ(f.Imprimir->rowCount(), 1);
    EXPECT_EQ(f.Imprimir->item(0, 1)->text(), QStringLiteral("Descripcion"));
    tecleaTexto(QStringLiteral("Consumición"));
    f.Command2->click();
    // With nothing stored, the numbering starts at 1.
    EXPECT_EQ(filas(f), QStringList{QStringLiteral("1|Consumición|0")});

    inserta(2, QStringLiteral("Menú"));
    inserta(7, QStringLiteral("Varios"));
    // An empty text makes a modifier with an empty description.
    tecleaTexto(QString());
    // Codes 1, 2 and 7 are stored, so the new one is 8: one above the highest, not the first gap
    // at 3. Rows 2 and 7 went straight into the table, so the count of four also shows that the
    // grid is filled again from it after the click.
    f.Command2->click();
    EXPECT_EQ(filas(f).size(), 4);
    EXPECT_TRUE(filas(f).contains(QStringLiteral("8||0")));
    // The numbers are used up: nothing is added and the operator is told.
    inserta(32767, QStringLiteral("Último"));
    tecleaTexto(QStringLiteral("Otro"));
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [this](QDialog &d) {
        EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QStringLiteral("No se pueden crear más modificadores de impresión"));
        d.accept();
    });
    f.Command2->click();
    // The five are 1, 2, 7, 8 and 32767; the text typed for the refused one left no row behind.
    EXPECT_EQ(DameModificadoresImpresion(t.app()).size(), 5);
    t.dialogs().verifyAllShown();
}

TEST_P(FrmCambioImpresionTest, AChoiceHandsBackTheTextAndQuantityAndThePaymentKeepsIt)
{
    inserta(1, QStringLiteral("Consumición"));
    t.dialogs().expect(QStringLiteral("FrmCambioImpresion"), [this](QDialog &dlg) {
        // Each keypad script is queued just before the choice that opens it. The first types 5 and
        // cancels, the second accepts 3, so the 3 found later cannot come from the cancelled
        // entry.
        auto &f = static_cast<FrmCambioImpresion &>(dlg);
        // A cancelled keypad leaves the picker open.
        tecleaCantidad(QStringLiteral("Cantidad para Consumición"), QStringLiteral("5"), true);
        f.EligeModificador(1);
        EXPECT_TRUE(f.isVisible());
        tecleaCantidad(QStringLiteral("Cantidad para Consumición"), QStringLiteral("3"));
        f.EligeModificador(1);
    });
    ASSERT_TRUE(EligeModificadorImpresion(t.app(), 1000, nullptr));
    const auto &lineas = t->state<EstadoLineasImpresion>().LineasImprimir;
    ASSERT_EQ(lineas.size(), 2);
    EXPECT_EQ(lineas.at(1).Descripcion, QStringLiteral("Consumición"));
    EXPECT_EQ(lineas.at(1).Cantidad, 3);
    EXPECT_EQ(lineas.at(1).Precio, 10);
    // The 1000 passed in becomes a price of 10, and 10 / 3 = 3.333 is kept as 3.33; three times
    // the unit price is therefore 9.99, not 10.
    EXPECT_DOUBLE_EQ(lineas.at(1).Punitario, 3.33);
    EXPECT_EQ(t->state<EstadoCobro>().ModificadorImpresionVenta, QStringLiteral("Consumición"));
    EXPECT_EQ(t->state<EstadoCobro>().CantidadModificadorVenta, QStringLiteral("3"));

    // "Aceptar" closes without a choice: nothing changes.
    t->state<EstadoCobro>().ModificadorImpresionVenta = QStringLiteral("0");
    t.dialogs().expect(QStringLiteral("FrmCambioImpresion"),
                       [](QDialog &dlg) { static_cast<FrmCambioImpresion &>(dlg).Command1->click(); });
    EXPECT_FALSE(EligeModificadorImpresion(t.app(), 1000, nullptr));
    EXPECT_EQ(t->state<EstadoCobro>().ModificadorImpresionVenta, QStringLiteral("0"));
    t.dialogs().verifyAllShown();
}

// The picker's own answer: the modifier and quantity chosen, or none when
// it is closed without a choice, whatever an earlier screen left in the
// shared dialog values.
TEST_P(FrmCambioImpresionTest, ThePickerAnswersTheChoiceOrNothing)
{
    inserta(1, QStringLiteral("Consumición"));
    inserta(2, QStringLiteral("Menú"));
    enum class Cierre { Elige, Aceptar, Ventana };
    const struct {
        const char *caso;
        Cierre cierre;
        int fila;
        const char *cantidad;
        std::optional<ModificadorElegido> esperado;
    } casos[] = {
        {"second row, 4", Cierre::Elige, 2, "4", ModificadorElegido{QStringLiteral("Menú"), QStringLiteral("4")}},
        {"first row, 12", Cierre::Elige, 1, "12", ModificadorElegido{QStringLiteral("Consumición"), QStringLiteral("12")}},
        {"Aceptar", Cierre::Aceptar, 0, "", std::nullopt},
        {"window closed", Cierre::Ventana, 0, "", std::nullopt},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // What an earlier screen left must not be taken for an answer.
        auto &d = t->state<EstadoDialogos>();
        d.TextoMensaje = QStringLiteral("Otro");
        t.dialogs().expect(QStringLiteral("FrmCambioImpresion"), [this, &c](QDialog &dlg) {
            auto &f = static_cast<FrmCambioImpresion &>(dlg);
            if (c.cierre == Cierre::Elige) {
                // Queued only for the cases that choose a row, as the other two ways out open no
                // keypad.
                t.dialogs().expect(QStringLiteral("FrmCambiaCantidad"), [&c](QDialog &k) {
                    static_cast<FrmCambiaCantidad &>(k).txtCantidad->setText(QString::fromUtf8(c.cantidad));
                    k.accept();
                });
                f.EligeModificador(c.fila);
            } else if (c.cierre == Cierre::Aceptar) {
                f.Command1->click();
            } else {
                f.reject();
            }
        });
        const std::optional<ModificadorElegido> r = FrmCambioImpresion::pide(t.app());
        t.dialogs().verifyAllShown();
        // Stops here on a mismatch, because the lines below read the expected value as soon as an
        // answer exists.
        ASSERT_EQ(r.has_value(), c.esperado.has_value());
        if (r) {
            EXPECT_EQ(r->Texto, c.esperado->Texto);
            EXPECT_EQ(r->Cantidad, c.esperado->Cantidad);
        }
    }
}

// TEST_P only defines the cases; they run once the suite is instantiated with its parameters.
TPV_ENGINE_TEST_SUITE(FrmCambioImpresionTest);

} // namespace
} // namespace tpv
