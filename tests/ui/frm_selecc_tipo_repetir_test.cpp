/*
 * Presses each of the four keys on a dialog of its own, checking the captions first, then that the
 * press closes the dialog and leaves the right answer in Resultado(). The document names come from
 * the ParametrosDocumentos state, which is filled in before the dialog is built because the
 * captions are read straight after construction.
 */
#include "ui/frm_selecc_tipo_repetir.h"

#include "state/parametros_documentos.h"
#include "support/test_app.h"
#include "ui/touch_button.h"

#include <QLabel>
#include <gtest/gtest.h>

#include <optional>

namespace tpv {
namespace {

// The kind keys carry the names the till gives its documents and answer
// "1", "2", "3"; "Salir" answers nothing, so nothing is repeated.
TEST(FrmSeleccTipoRepetir, EachKeyAnswersItsKindUnderTheTillsNames)
{
    struct Caso {
        // A pointer to member lets a row name its key before any dialog exists; `d.*c.tecla` finds
        // it on that row's dialog.
        ui::TouchButton *FrmSeleccTipoRepetir::*tecla;
        std::optional<QString> respuesta;
    };
    const Caso casos[] = {
        {&FrmSeleccTipoRepetir::Command1, QStringLiteral("1")},
        {&FrmSeleccTipoRepetir::Command2, QStringLiteral("2")},
        {&FrmSeleccTipoRepetir::Command3, QStringLiteral("3")},
        {&FrmSeleccTipoRepetir::Command4, std::nullopt},
    };
    for (const Caso &c : casos) {
        test::TestApp t;
        auto &pd = t->state<ParametrosDocumentos>();
        pd.TextoDocT = QStringLiteral("Tique");
        pd.TextoDocF = QStringLiteral("Fra.");
        pd.TextoDocA = QStringLiteral("Nota entrega");
        FrmSeleccTipoRepetir d(t.app());
        EXPECT_EQ(d.LblMensaje->text(), QStringLiteral("Seleccione el tipo de documento que desea repetir"));
        EXPECT_EQ(d.Command1->text(), QStringLiteral("Tique"));
        EXPECT_EQ(d.Command2->text(), QStringLiteral("Fra."));
        EXPECT_EQ(d.Command3->text(), QStringLiteral("Nota entrega"));
        EXPECT_EQ(d.Command4->text(), QStringLiteral("Salir"));
        // show() returns at once, unlike exec(), so the test itself can press the key and look at
        // the result.
        d.show();
        (d.*c.tecla)->click();
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(d.Resultado(), c.respuesta) << (d.*c.tecla)->objectName().toStdString();
    }
}

} // namespace
} // namespace tpv
