// The operator grid: activating the marked operators and picking an active
// one, and the picture picker's add key that opens it.
#include "access/frm_selecciona_camar.h"
#include "access/login_camarero.h"
#include "core/mensajes.h"
#include "core/operadores.h"
#include "permisos_fixture.h"
#include "platform/dialog_service.h"
#include "ui/touch_button.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QTableWidget>
#include <QTest>

#include <vector>

namespace tpv {
namespace {

// Operators of the permissions fixture: 1 ANA, 2 LUIS, 3 EVA, 4 PEPE; LUIS
// and PEPE start inactive, and 5 has no name.
class SeleccionaCamarTest : public test::PermisosTest
{
protected:
    void SetUp() override
    {
        // The base fixture has to run first, since the statements below change and extend the
        // operators it stores.
        PermisosTest::SetUp();
        db().execute(QStringLiteral("UPDATE Operadores SET Activo = ? WHERE Codigo IN ('2', '4')"), {false});
        // Nombre gets no value, so this operator reaches the grid with an empty name and sorts
        // before ANA.
        db().execute(QStringLiteral("INSERT INTO Operadores (Codigo, Activo) VALUES ('5', ?)"), {false});
    }

    static QStringList columna(const FrmSeleccionaCamar &f, int col)
    {
        // item() returns null for a cell that was never set, so the grid must fill each cell of
        // the column, even for an operator without a name.
        QStringList r;
        for (int i = 0; i < f.Calificadores->rowCount(); ++i)
            r << f.Calificadores->item(i, col)->text();
        return r;
    }
    QStringList activos()
    {
        QStringList r;
        // Reads the table and not the grid, so it shows what the dialog really wrote. Codes sort
        // as text, which matches number order while they have one digit.
        db::Recordset rs = db().query(QStringLiteral("SELECT Codigo FROM Operadores WHERE Activo = ? ORDER BY Codigo"), {true});
        for (; !rs.eof(); rs.moveNext())
            r << rs.text(QStringLiteral("Codigo"));
        return r;
    }
    static void enter(FrmSeleccionaCamar &f)
    {
        QTest::keyClick(f.Calificadores, Qt::Key_Return);
    }
};

TEST_P(SeleccionaCamarTest, ActivationListsEveryoneAndActivatesTheMarkedOnly)
{
    const struct {
        const char *caso;
        std::vector<int> pulsadas;  // rows touched, in order (-1: Enter on the current row)
        QStringList activos;
    } casos[] = {
        {"nothing marked", {}, {"1", "3"}},
        {"two marked", {3, 4}, {"1", "2", "3", "4"}},
        {"touched twice is unmarked", {3, 3}, {"1", "3"}},
        {"Enter marks the current row, the first when untouched", {-1}, {"1", "3", "5"}},
        {"Enter unmarks the row just touched", {3, -1}, {"1", "3"}},
        {"unmarking an active one does not deactivate", {2, 2, 0}, {"1", "3", "5"}},
    };
    for (const auto &c : casos) {
        // An accepted dialog writes to the table, so operators activated by an earlier case are
        // switched off again before the next grid is built. Codes 1 and 3 stay active throughout.
        db().execute(QStringLiteral("UPDATE Operadores SET Activo = ? WHERE Codigo IN ('2', '4', '5')"), {false});
        FrmSeleccionaCamar f(app(), false);
        EXPECT_EQ(f.LblNombre->text(), QStringLiteral("Activar Operadores"));
        // By name, the nameless one first.
        EXPECT_EQ(columna(f, FrmSeleccionaCamar::ColNombre),
                  (QStringList{QString(), "ANA", "EVA", "LUIS", "PEPE"}));
        EXPECT_EQ(columna(f, FrmSeleccionaCamar::ColActivo), (QStringList{"No", "Sí", "Sí", "No", "No"}));
        EXPECT_FALSE(f.Calificadores->isColumnHidden(FrmSeleccionaCamar::ColActivo));
        // Rows follow the name order: 0 is code 5, 1 ANA, 2 EVA, 3 LUIS, 4 PEPE. So {3, 4} adds
        // codes 2 and 4, while {2, 2, 0} touches EVA twice, who stays active, and then adds code
        // 5.
        for (int fila : c.pulsadas) {
            if (fila < 0)
                enter(f);
            else
                f.PulsaFila(fila);
        }
        f.Command1->click();
        EXPECT_EQ(f.result(), QDialog::Accepted) << c.caso;
        EXPECT_EQ(activos(), c.activos) << c.caso;
    }
}

TEST_P(SeleccionaCamarTest, PickingHandsBackTheCurrentActiveOperator)
{
    {
        FrmSeleccionaCamar f(app(), true);
        EXPECT_EQ(f.LblNombre->text(), QStringLiteral("Selecciona operador cambio"));
        EXPECT_EQ(columna(f, FrmSeleccionaCamar::ColNombre), (QStringList{"ANA", "EVA"}));
        EXPECT_TRUE(f.Calificadores->isColumnHidden(FrmSeleccionaCamar::ColActivo));
        // Untouched: the first by name.
        f.Command1->click();
        EXPECT_EQ(f.Resultado(), QStringLiteral("1"));
        EXPECT_FALSE(f.SoloActivos);
    }
    {
        // A touch shows the picture on its row alone; Enter adds one
        // without clearing; the answer is the current row.
        FrmSeleccionaCamar f(app(), true);
        // The rows are now 0 ANA and 1 EVA, because inactive operators are not listed.
        f.PulsaFila(0);
        f.PulsaFila(1);
        EXPECT_FALSE(f.FilaMarcada(0));
        EXPECT_TRUE(f.FilaMarcada(1));
        f.PulsaFila(1);  // touched again it stays chosen
        EXPECT_TRUE(f.FilaMarcada(1));
        // Moves the current row without a touch, so EVA keeps her mark. The answer is then ANA's
        // code 1 although row 1 is marked too: the current row decides, not the marks.
        f.Calificadores->setCurrentCell(0, FrmSeleccionaCamar::ColNombre);
        enter(f);
        EXPECT_TRUE(f.FilaMarcada(0));
        EXPECT_TRUE(f.FilaMarcada(1));
        f.Command1->click();
        EXPECT_EQ(f.Resultado(), QStringLiteral("1"));
        EXPECT_EQ(activos(), (QStringList{"1", "3"}));  // picking writes nothing
    }
    {
        // Escape does not end it: only the accept key does.
        FrmSeleccionaCamar f(app(), true);
        // The dialog has to be shown first, or the visibility check would prove nothing. Escape
        // reaches a QDialog through reject().
        f.show();
        f.reject();
        EXPECT_TRUE(f.isVisible());
        f.hide();
    }
    // With no active operator the grid has no rows, and accepting it must still work and give an
    // empty code.
    db().execute(QStringLiteral("UPDATE Operadores SET Activo = ?"), {false});
    FrmSeleccionaCamar vacia(app(), true);
    EXPECT_EQ(vacia.Calificadores->rowCount(), 0);
    vacia.Command1->click();
    EXPECT_TRUE(vacia.Resultado().isEmpty());
}

TEST_P(SeleccionaCamarTest, ThePictureGridAddsAnOperatorThroughTheActivationGrid)
{
    CargaOperadores(app());
    FrmCamareroGrafico grafico(app());
    EXPECT_EQ(grafico.Lista->count(), 2);
    // "No" leaves everything as it was.
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [this](QDialog &d) {
        EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QStringLiteral("Añade un nuevo Operador"));
        platform::ScriptedDialogs::clickButton(QStringLiteral("Command2"))(d);
    });
    // The answer is scripted before the click, because the click itself opens the message.
    grafico.AnadeCamar->click();
    // This time two dialogs come one after the other: the question, then the activation grid.
    t.dialogs().expect(QStringLiteral("FrmMensaje"), platform::ScriptedDialogs::clickButton(QStringLiteral("Command1")));
    t.dialogs().expect(QStringLiteral("FrmSeleccionaCamar"), [](QDialog &d) {
        auto &f = static_cast<FrmSeleccionaCamar &>(d);
        f.PulsaFila(3);  // LUIS
        f.Command1->click();
    });
    grafico.AnadeCamar->click();
    EXPECT_EQ(activos(), (QStringList{"1", "2", "3"}));
    // Nothing is reloaded by hand after the click, so the add key must refresh the pictures
    // itself. An ASSERT, because currentItem() below could be null if the new picture were
    // missing.
    ASSERT_EQ(grafico.Lista->count(), 3);
    grafico.seleccionaOperador(QStringLiteral("2"));
    EXPECT_EQ(grafico.Lista->currentItem()->text(), QStringLiteral("LUIS"));
}

TPV_ENGINE_TEST_SUITE(SeleccionaCamarTest);

} // namespace
} // namespace tpv
