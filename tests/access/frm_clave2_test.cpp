/*
 * Drives the operator-code keypad through a table of scripted visits, with a new application and
 * dialog for each row. A row's steps run inside the expectation registered before the dialog is
 * shown, so they act on the visible screen and must close it themselves. The answer is compared
 * once show() has returned.
 */
#include "access/frm_clave2.h"

#include "core/mensajes.h"
#include "support/imprime_qstring.h"
#include "support/test_app.h"
#include "ui/touch_button.h"
#include "ui/touch_edit.h"

#include <QFrame>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace tpv {
namespace {

// The full-screen operator-code keypad: what it hands back for each way of
// leaving it.
TEST(FrmClave2Screen, HandsBackTheCodeOrNothing)
{
    struct Case {
        const char *nombre;
        std::function<void(FrmClave2 &)> pasos;
        // Null stands for no answer, as after cancelling; "" is an accepted empty entry. The two
        // outcomes are told apart.
        const char *devuelto;
    };
    const auto teclea = [](FrmClave2 &f, const QString &digitos) {
        // Pass digits alone: digitValue() gives -1 for other characters, which the cast would turn
        // into a huge index.
        for (const QChar c : digitos)
            f.Numeros[size_t(c.digitValue())]->click();
    };
    const Case cases[] = {
        {"four digits, masked", [&](FrmClave2 &f) {
             teclea(f, QStringLiteral("1234"));
             EXPECT_EQ(f.Text1->echoMode(), QLineEdit::Password);
             EXPECT_EQ(f.Text1->text(), QStringLiteral("1234"));
             f.Aceptarr[0]->click();
         }, "1234"},
        {"clear empties the whole entry", [&](FrmClave2 &f) {
             teclea(f, QStringLiteral("987"));
             f.Aceptarr[1]->click();
             EXPECT_TRUE(f.Text1->text().isEmpty());
             teclea(f, QStringLiteral("5"));
             f.Aceptarr[0]->click();
         }, "5"},
        {"a selection is replaced by the digit", [&](FrmClave2 &f) {
             teclea(f, QStringLiteral("44"));
             f.Text1->selectAll();
             teclea(f, QStringLiteral("3"));
             f.Aceptarr[0]->click();
         }, "3"},
        {"Enter does not accept", [&](FrmClave2 &f) {
             // The keypad has no letters, so these go in by keyboard, which the field lets
             // through.
             QTest::keyClicks(f.Text1, QStringLiteral("ab1"));
             QTest::keyClick(f.Text1, Qt::Key_Return);
             EXPECT_TRUE(f.isVisible());
             f.Aceptarr[0]->click();
         }, "ab1"},
        {"an empty accept", [](FrmClave2 &f) { f.Aceptarr[0]->click(); }, ""},
        {"cancel", [&](FrmClave2 &f) {
             teclea(f, QStringLiteral("12"));
             f.Aceptarr[3]->click();
         }, nullptr},
        {"a card reader's accept", [](FrmClave2 &f) {
             // MarcaOperadorTarjetas() takes no code, so the read has to be in Text1 before the
             // call.
             f.Text1->setText(QStringLiteral("1002"));
             f.MarcaOperadorTarjetas();
         }, "1002"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.nombre);
        test::TestApp t;
        auto &d = t->state<EstadoDialogos>();
        // Set before the dialog is built, because Label2 is checked against it.
        d.TextoMensaje = QStringLiteral("Código de Operador:");
        t.dialogs().expect(QStringLiteral("FrmClave2"), [&](QDialog &dialogo) {
            auto &f = static_cast<FrmClave2 &>(dialogo);
            EXPECT_EQ(f.Label2->text(), QStringLiteral("Código de Operador:"));
            EXPECT_FALSE(f.Resultado());
            EXPECT_EQ(f.Text1->maxLength(), 50);
            EXPECT_GE(f.Teclas->x(), f.width() / 2);
            c.pasos(f);
            // A row whose steps leave the screen open fails here.
            EXPECT_FALSE(f.isVisible());
        });
        FrmClave2 clave(t.app());
        t->dialogs().show(clave);
        t.dialogs().verifyAllShown();
        if (c.devuelto)
            EXPECT_EQ(clave.Resultado(), QString::fromLatin1(c.devuelto));
        else
            EXPECT_FALSE(clave.Resultado());
    }
}

} // namespace
} // namespace tpv
