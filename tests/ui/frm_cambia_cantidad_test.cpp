/*
 * Exercises the numeric keypad, its plain variant and the hour and minute question built on it.
 * Most tests queue a handler that works the keypad as a user would, then call the function that
 * shows it; that call returns once the handler has closed the dialog, and the result is compared.
 * Settings and one-showing flags live in the application's shared state, so they must be set
 * before the keypad opens. The entry is handled as text throughout, which is why expected values
 * keep leading zeros and trailing separators.
 */
#include "ui/frm_cambia_cantidad.h"
#include "core/mensajes.h"
#include "state/estado_cajon.h"
#include "state/estado_balanza.h"
#include "state/estado_pantalla_ventas.h"
#include "core/venta_abierta.h"
#include "state/ajustes_restricciones.h"
#include "state/parametros_documentos.h"
#include "state/parametros_moneda.h"
#include "state/parametros_pantalla_ventas.h"
#include "ui/mensajes_pantalla.h"
#include "support/test_app.h"
#include "ui/touch_button.h"
#include "ui/touch_edit.h"

#include <QLabel>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace tpv {
namespace {

// Positions in the form's Aceptarr array. The tests click keys by these numbers, so they have to
// follow the order in which the form fills the array.
enum { Aceptar = 0, Retroceso = 1, Signo = 2, Cancelar = 3, Separador = 4 };

// Asks whether the key is hidden within its window rather than on screen, so the result does not
// depend on the window itself being shown.
bool teclaVisible(const QWidget *w)
{
    return w->isVisibleTo(w->window());
}

// Presses the keypad keys named by the characters: digits, ',' the decimal
// separator, '-' the sign, '<' back.
void pulsa(FrmCambiaCantidad &d, const QString &teclas)
{
    // Keys are pressed in the order written, and Numeros is indexed by the digit's own value. A
    // character outside the known set presses nothing, so a mistyped case shows up only as a wrong
    // entry.
    for (const QChar c : teclas) {
        if (c.isDigit())
            d.Numeros[c.digitValue()]->click();
        else if (c == u',')
            d.Aceptarr[Separador]->click();
        else if (c == u'-')
            d.Aceptarr[Signo]->click();
        else if (c == u'<')
            d.Aceptarr[Retroceso]->click();
    }
}

// googletest builds a new fixture, and with it a new application, for each test. Within one test
// the state carries over from one muestra() to the next.
class FrmCambiaCantidadScreen : public ::testing::Test
{
protected:
    EstadoDialogos &dialogos() { return t->state<EstadoDialogos>(); }

    // Shows the keypad with that title, starting value and mode; `answer`
    // works it. Gives what it answered.
    ResultadoCambiaCantidad muestra(const QString &titulo, const QString &inicial,
                                    std::function<void(FrmCambiaCantidad &)> answer, const QString &modo = QString(),
                                    const QString &precioUnidad = QString())
    {
        // The handler has to be queued before pide(), which does not return until the dialog has
        // been worked. It keeps its own copy of `answer`, and the cast relies on the queued name
        // matching the dialog shown.
        t.dialogs().expect(QStringLiteral("FrmCambiaCantidad"),
                           [answer](QDialog &d) { answer(static_cast<FrmCambiaCantidad &>(d)); });
        return FrmCambiaCantidad::pide(t.app(), nullptr, titulo, inicial, modo, precioUnidad);
    }

    test::TestApp t;
};

TEST_F(FrmCambiaCantidadScreen, KeysEditTheEntry)
{
    struct Case {
        const char *inicial;
        bool comaDecimal;
        const char *teclas;
        const char *entrada;
    };
    // An empty start is offered as 0. The sign key on an emptied entry writes a lone minus; on a
    // number it rewrites the value, so "-2,50" becomes "2,5" and loses its trailing zero, while 0
    // stays 0. The separator key adds its character without checking, so "1,," can be typed and is
    // judged only on accepting.
    const Case cases[] = {
        {"", true, "", "0"},
        {"", true, "5", "5"},             // the starting value is selected: replaced
        {"3", true, "<05", "05"},
        {"7", true, ",", ","},
        {"", true, "1,,", "1,,"},
        {"", true, "<-", "-"},
        {"2,5", true, "<<<2,5-", "-2,5"},
        {"-2,50", true, "-", "2,5"},
        {"0", true, "-", "0"},
        {"-", true, "-", "-"},            // not a number: left alone
        {"", false, "1,5", "1.5"},
        {"-1.250", false, "-", "1.25"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.inicial << " + " << c.teclas);
        // Chooses the character the separator key types and the one the sign key reads and writes:
        // with false, the keys 1 , 5 give "1.5".
        t->state<ParametrosMoneda>().ComaDecimal = c.comaDecimal;
        muestra(QStringLiteral("Cantidad"), QString::fromLatin1(c.inicial), [&](FrmCambiaCantidad &d) {
            // With no keys to press, the case checks instead that the whole starting entry is
            // selected, which is what makes the first digit replace it.
            if (QByteArray(c.teclas).isEmpty()) {
                EXPECT_EQ(d.txtCantidad->selectedText(), d.txtCantidad->text());
            }
            pulsa(d, QString::fromLatin1(c.teclas));
            EXPECT_EQ(d.txtCantidad->text(), QString::fromLatin1(c.entrada));
            // Cancel closes the keypad whatever the entry holds; Accept would keep it open on an
            // entry such as "1,,".
            d.Aceptarr[Cancelar]->click();
        });
    }
}

TEST_F(FrmCambiaCantidadScreen, AcceptHandsBackTheTextAsTyped)
{
    const auto r = muestra(QStringLiteral("Cantidad"), QStringLiteral("3"), [](FrmCambiaCantidad &d) {
        pulsa(d, QStringLiteral("<05"));
        d.Aceptarr[Aceptar]->click();
    }, QStringLiteral("cantidad"));
    // The zero survives because the answer is the typed text and not a number formatted again.
    EXPECT_EQ(r.Valor, "05");
    EXPECT_TRUE(r.Aceptado);
    EXPECT_FALSE(r.Cancelado);
    EXPECT_EQ(r.PrecioUnitario, "");
}

TEST_F(FrmCambiaCantidadScreen, NoNumberIsRefusedAndCancelKeepsTheStartingValue)
{
    const auto r = muestra(QStringLiteral("Cantidad"), QStringLiteral("7"), [](FrmCambiaCantidad &d) {
        pulsa(d, QStringLiteral("1,,"));
        d.Aceptarr[Aceptar]->click();
        // A refused entry leaves the keypad open with all of it selected, so the next digit starts
        // afresh.
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.txtCantidad->selectedText(), "1,,");
        d.Aceptarr[Cancelar]->click();
    });
    // Cancelling drops the typed "1,," and gives back the value the keypad was opened with.
    EXPECT_EQ(r.Valor, "7");
    EXPECT_TRUE(r.Cancelado);
    EXPECT_FALSE(r.Aceptado);
}

// pide() sets the prompt itself and hands back the answer: accepted,
// cancelled, or closed without an answer; the shared values neither set the
// prompt nor carry the answer.
TEST_F(FrmCambiaCantidadScreen, PideReturnsTheAnswerItShowsFor)
{
    struct Case {
        const char *nombre;
        const char *modo;
        std::function<void(FrmCambiaCantidad &)> trabajo;
        bool aceptado, cancelado;
        const char *valor, *precio;
    };
    // Aceptado and Cancelado are both false when the dialog ends without an answer, so a caller
    // cannot take "not accepted" to mean "cancelled". In all the cases that are not accepted the
    // value falls back to the starting 3.
    const Case cases[] = {
        {"typed", "", [](FrmCambiaCantidad &d) { pulsa(d, QStringLiteral("<05")); d.Aceptarr[Aceptar]->click(); },
         true, false, "05", ""},
        {"cancelled", "", [](FrmCambiaCantidad &d) { pulsa(d, QStringLiteral("9")); d.Aceptarr[Cancelar]->click(); },
         false, true, "3", ""},
        {"no answer", "", [](FrmCambiaCantidad &) {}, false, false, "3", ""},
        {"closed as accepted without its keys", "", [](FrmCambiaCantidad &d) { d.done(QDialog::Accepted); }, true,
         false, "3", ""},
        {"the entry handed over as it stands by a script", "",
         [](FrmCambiaCantidad &d) {
             // Setting the text and ending with done() goes round the check made by the Accept
             // key, so even "x7" comes back as accepted.
             d.txtCantidad->setText(QStringLiteral("x7"));
             d.done(QDialog::Accepted);
         },
         true, false, "x7", ""},
        {"unit price", "cantidad",
         [](FrmCambiaCantidad &d) {
             // The press sets the 3 aside as the quantity; the 4 typed next is the price, so the
             // two come back in separate fields.
             d.Command3->click();
             pulsa(d, QStringLiteral("4"));
             d.Aceptarr[Aceptar]->click();
         },
         true, false, "3", "4"},
    };
    t->state<EstadoBalanza>().EsperaPrecioMs = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.nombre);
        // Leftover text in the shared message value: a keypad that took its title from there would
        // show this instead of "Cantidad".
        dialogos().TextoMensaje = QStringLiteral("viejo");
        const auto trabajo = c.trabajo;
        t.dialogs().expect(QStringLiteral("FrmCambiaCantidad"), [trabajo](QDialog &d) {
            auto &teclado = static_cast<FrmCambiaCantidad &>(d);
            EXPECT_EQ(teclado.lblTitulo->text(), "Cantidad");
            EXPECT_EQ(teclado.txtCantidad->text(), "3");
            trabajo(teclado);
        });
        // The price "2,5" is offered in every case, yet PrecioUnitario stays empty unless the unit
        // price key was used.
        const ResultadoCambiaCantidad r =
            FrmCambiaCantidad::pide(t.app(), nullptr, QStringLiteral("Cantidad"), QStringLiteral("3"),
                                    QString::fromLatin1(c.modo), QStringLiteral("2,5"));
        EXPECT_EQ(r.Aceptado, c.aceptado);
        EXPECT_EQ(r.Cancelado, c.cancelado);
        EXPECT_EQ(r.Valor, QString::fromLatin1(c.valor));
        EXPECT_EQ(r.PrecioUnitario, QString::fromLatin1(c.precio));
    }
}

TEST_F(FrmCambiaCantidadScreen, AnAmountBeyondTheLimitIsRefusedWithANotice)
{
    struct Caso {
        const char *teclas;
        bool admitido;
    };
    // The limit itself is admitted, and 100000000 is the first whole number past it. The last
    // entry has 21 digits, more than a 64-bit integer holds, and must still be refused as too
    // large instead of wrapping round.
    for (const Caso c : {Caso{"99999999,99", true}, Caso{"100000000", false}, Caso{"123456789012345678901", false}}) {
        SCOPED_TRACE(c.teclas);
        const auto r = muestra(QStringLiteral("Importe"), QString(), [&](FrmCambiaCantidad &d) {
            // The notice opens inside the click on Accept, so its handler is queued before the
            // keys are pressed.
            if (!c.admitido)
                t.dialogs().expect(QStringLiteral("FrmMensaje"), [this](QDialog &m) {
                    EXPECT_EQ(dialogos().TextoMensaje, QStringLiteral("La cantidad no puede pasar de 99.999.999,99"));
                    m.accept();
                });
            pulsa(d, QString::fromLatin1(c.teclas));
            d.Aceptarr[Aceptar]->click();
            // After the notice the keypad is still open and has to be cancelled by hand; an
            // admitted amount has already closed it.
            EXPECT_EQ(d.isVisible(), !c.admitido);
            if (d.isVisible())
                d.Aceptarr[Cancelar]->click();
        });
        // Makes sure the notice really appeared for the refused amounts, since its text is checked
        // only inside the handler.
        t.dialogs().verifyAllShown();
        EXPECT_EQ(r.Cancelado, !c.admitido);
        EXPECT_EQ(r.Aceptado, c.admitido);
    }
    // The preparation time judges a huge hour as a number, and asks again.
    for (const char *v : {"99999999", "10", "30"})
        t.dialogs().expect(QStringLiteral("FrmCambiaCantidad"), [v](QDialog &d) {
            // 99999999 is below the keypad's own limit, so it is the hour question that turns it
            // down. The three answers are therefore a rejected hour, the hour 10 and the minutes
            // 30.
            static_cast<FrmCambiaCantidad &>(d).txtCantidad->setText(QString::fromLatin1(v));
            d.accept();
        });
    EXPECT_EQ(PideHoraPreparacion(t.app()), std::optional<QString>(QStringLiteral("10:30")));

    // An hour that is no number (the keypad itself takes no letters) voids
    // the answer.
    for (const char *v : {"x", "30"})
        t.dialogs().expect(QStringLiteral("FrmCambiaCantidad"), [v](QDialog &d) {
            static_cast<FrmCambiaCantidad &>(d).txtCantidad->setText(QString::fromLatin1(v));
            d.done(QDialog::Accepted);
        });
    // Text that is no number gives an empty result, unlike a number out of range, which only
    // repeats the question.
    EXPECT_EQ(PideHoraPreparacion(t.app()), std::nullopt);
}

TEST_F(FrmCambiaCantidadScreen, ModeWordsAndSettingsChooseTheKeys)
{
    struct Case {
        const char *nombre;
        const char *modo;
        const char *titulo;
        std::function<void(App &)> ajuste;
        bool signo, cancelar, impuesto, precioUnitario;
    };
    const auto nada = [](App &) {};
    // Mode words are compared with their case, and the longer one hides both the sign and the
    // cancel key. The title matters too: the price and menus titles take away the unit price key
    // even in "cantidad" mode, and the tax key needs the price title together with
    // LblTotalSubrayado. Three separate settings can hide the sign key without any mode word.
    const Case cases[] = {
        {"plain", "", "Cantidad", nada, true, true, false, false},
        {"no negatives", "NONEGATIVOS", "Cantidad", nada, false, true, false, false},
        {"lower case is no mode word", "nonegativos", "Cantidad", nada, true, true, false, false},
        {"accept only", "NONEGATIVOSNOCANCELAR", "Cantidad", nada, false, false, false, false},
        {"quantity", "cantidad", "Cantidad", nada, true, true, false, true},
        {"price, total with tax", "cantidad", "Introduzca el Precio", nada, true, true, false, false},
        {"price, total without tax", "", "Introduzca el Precio",
         [](App &a) { a.state<EstadoPantallaVentas>().LblTotalSubrayado = true; }, true, true, true, false},
        {"menus", "cantidad", "¿cuantos menus desea imprimir?", nada, true, true, false, false},
        {"NoNegativos member", "", "Cantidad", [](App &a) { a.state<EstadoFrmCambiaCantidad>().NoNegativos = true; },
         false, true, false, false},
        {"cash machine", "", "Cantidad", [](App &a) { a.state<EstadoCajon>().ConCajonAuto = true; }, false, true,
         false, false},
        {"NO_NEGATIVOS_CANT", "", "Cantidad", [](App &a) { a.state<AjustesRestricciones>().NoNegativosCant = true; },
         false, true, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.nombre);
        // A new application for each case, so that a setting switched on by one row cannot hide a
        // key in the next.
        test::TestApp fresh;
        auto &dialogos = fresh->state<EstadoDialogos>();
        // The adjustment goes in before the keypad is shown, because the keys are chosen on
        // opening.
        c.ajuste(fresh.app());
        // A title left in the shared values chooses nothing.
        dialogos.TextoMensaje = QStringLiteral("viejo");
        fresh.dialogs().expect(QStringLiteral("FrmCambiaCantidad"), [&](QDialog &shown) {
            auto &d = static_cast<FrmCambiaCantidad &>(shown);
            EXPECT_EQ(d.lblTitulo->text(), QString::fromUtf8(c.titulo));
            EXPECT_EQ(teclaVisible(d.Aceptarr[Signo]), c.signo);
            EXPECT_EQ(teclaVisible(d.Aceptarr[Cancelar]), c.cancelar);
            EXPECT_EQ(teclaVisible(d.Command1), c.impuesto);
            EXPECT_EQ(teclaVisible(d.Command3), c.precioUnitario);
            EXPECT_FALSE(teclaVisible(d.Command2));
            EXPECT_EQ(d.Command1->caption(), "Retrocede IVA");
            d.Aceptarr[Aceptar]->click();
        });
        FrmCambiaCantidad::pide(fresh.app(), nullptr, QString::fromUtf8(c.titulo), QString(), QString::fromLatin1(c.modo));
        // The flag is cleared by the showing itself, so a caller has to set it again for each
        // keypad that needs it.
        EXPECT_FALSE(fresh->state<EstadoFrmCambiaCantidad>().NoNegativos);  // one showing only
    }
}

TEST_F(FrmCambiaCantidadScreen, TaxRemovalKeyTakesTheTaxOutOfAPrice)
{
    struct Case {
        bool tienda;
        const char *teclas;
        const char *entrada;
    };
    // The tax key is offered only with this flag and the price title together.
    t->state<EstadoPantallaVentas>().LblTotalSubrayado = true;
    t->state<EstadoVenta>().PonIvaDefecto(21);
    t->state<ParametrosDocumentos>().TextoNombImpuesto = QStringLiteral("IGV");
    // The key divides by 1 plus the rate: 121 / 1.21 is 100, written without decimals. 10 / 1.21
    // is 8.26446..., rounded to 8,26, or to 8,264 with three decimals when EsTienda is set.
    for (const Case c : {Case{false, "121", "100"}, Case{false, "10", "8,26"}, Case{true, "10", "8,264"}}) {
        SCOPED_TRACE(c.teclas);
        t->state<ParametrosPantallaVentas>().EsTienda = c.tienda;
        muestra(QStringLiteral("Introduzca el Precio"), QString(), [&](FrmCambiaCantidad &d) {
            EXPECT_EQ(d.Command1->caption(), "Retrocede IGV");
            pulsa(d, QString::fromLatin1(c.teclas));
            d.Command1->click();
            EXPECT_EQ(d.txtCantidad->text(), QString::fromLatin1(c.entrada));
            // The key only rewrites the entry; the price still has to be accepted or cancelled.
            EXPECT_TRUE(d.isVisible());
            d.Aceptarr[Cancelar]->click();
        });
    }
}

TEST_F(FrmCambiaCantidadScreen, UnitPriceKeyKeepsTheQuantityAndAsksThePrice)
{
    t->state<EstadoBalanza>().EsperaPrecioMs = 0;
    auto &registro = t->machineSettings();
    const QString app = QStringLiteral("ZeltRestaurantes"), seccion = QStringLiteral("ValoresDefecto");
    // The keypad and the scale program exchange values through these machine settings, as text.
    // The weight and its state are put there beforehand, as if the scale had already answered.
    registro.saveSetting(app, seccion, QStringLiteral("PESO_BALANZA"), QStringLiteral("1,250"));
    registro.saveSetting(app, seccion, QStringLiteral("ESTADO_BALANZA"), QStringLiteral("NO ESTABLE"));
    const auto r = muestra(QStringLiteral("Cantidad"), QStringLiteral("3"), [](FrmCambiaCantidad &d) {
        d.Command3->click();
        // The offered price "2,5" is written with three decimals and selected, so typing 4
        // replaces it whole.
        EXPECT_EQ(d.txtCantidad->text(), "2,500");
        EXPECT_EQ(d.txtCantidad->selectedText(), "2,500");
        EXPECT_EQ(d.lblTitulo->text(), "Precio unidad");
        // The entry now holds a price; a second press would find that price where the quantity
        // used to be.
        EXPECT_FALSE(d.Command3->isEnabled());
        pulsa(d, QStringLiteral("4"));
        d.Aceptarr[Aceptar]->click();
        // The scale program's answer reached the weight display.
        EXPECT_EQ(d.Label7->caption(), "1,250");
        // The state "NO ESTABLE" leaves the weight readable but its key disabled.
        EXPECT_FALSE(d.Label7->isEnabled());
    }, QStringLiteral("cantidad"), QStringLiteral("2,5"));
    // The quantity set aside comes back as Valor, and the accepted 4 goes to three places: the
    // result, the open sale's state and the setting the scale program reads.
    EXPECT_EQ(r.Valor, "3");
    EXPECT_EQ(r.PrecioUnitario, "4");
    EXPECT_TRUE(r.Aceptado);
    EXPECT_EQ(t->state<EstadoVenta>().PrecioUnitarioActual, "4");
    EXPECT_EQ(registro.getSetting(app, seccion, QStringLiteral("PRECIO_BALANZA")), "4");

    // The next keypad asked without a price offers none: the price of the
    // line changed before is not carried into another question.
    const auto siguiente = muestra(QStringLiteral("Cambio de cantidad"), QStringLiteral("1"), [](FrmCambiaCantidad &d) {
        d.Command3->click();
        EXPECT_EQ(d.lblTitulo->text(), "Precio unidad");
        // The sale's state still holds the 4 of the earlier line, so an entry of 4 here would mean
        // it had leaked into this question.
        EXPECT_TRUE(d.txtCantidad->text().isEmpty() || d.txtCantidad->text() == "0") << d.txtCantidad->text().toStdString();
        d.Aceptarr[Aceptar]->click();
    }, QStringLiteral("cantidad"));
    // Accepting without typing a price still returns the quantity set aside by the unit price key.
    EXPECT_EQ(siguiente.Valor, "1");
}

TEST_F(FrmCambiaCantidadScreen, UnitPriceKeyNeedsAQuantity)
{
    const auto r = muestra(QStringLiteral("Cantidad"), QStringLiteral("3"), [](FrmCambiaCantidad &d) {
        // The back key empties the entry, which leaves the unit price key no quantity to set
        // aside. The press changes nothing, and the 2 typed afterwards is an ordinary quantity.
        pulsa(d, QStringLiteral("<"));
        d.Command3->click();
        EXPECT_TRUE(d.Command3->isEnabled());
        EXPECT_EQ(d.lblTitulo->text(), "Cantidad");
        pulsa(d, QStringLiteral("2"));
        d.Aceptarr[Aceptar]->click();
    }, QStringLiteral("cantidad"));
    EXPECT_EQ(r.Valor, "2");
    EXPECT_EQ(r.PrecioUnitario, "");
}

TEST_F(FrmCambiaCantidadScreen, WeightDisplayOffersTheScaleWeight)
{
    // Lets the weight display appear; the key that copies the weight stays hidden until there is a
    // weight to copy.
    t->state<EstadoPantallaVentas>().Label7Visible = true;
    const auto r = muestra(QStringLiteral("Cantidad"), QString(), [](FrmCambiaCantidad &d) {
        EXPECT_TRUE(teclaVisible(d.Label7));
        EXPECT_FALSE(teclaVisible(d.Command2));
        // The caption stands in for a reading of the scale, and setting it also updates which keys
        // are shown.
        d.Label7->setCaption(QStringLiteral("0,750"));
        EXPECT_TRUE(teclaVisible(d.Command2));
        // This key copies the weight into the entry and leaves the keypad open, unlike a click on
        // the display itself.
        d.Command2->click();
        EXPECT_EQ(d.txtCantidad->text(), "0,750");
        // A weight of zero hides both the display and the copy key, so it cannot be taken as a
        // quantity.
        d.Label7->setCaption(QStringLiteral("0"));
        EXPECT_FALSE(teclaVisible(d.Label7));
        EXPECT_FALSE(teclaVisible(d.Command2));
        d.Label7->setCaption(QStringLiteral("1,5"));
        d.Label7->click();  // accepts the weight
        EXPECT_FALSE(d.isVisible());
    });
    // The click on the display took the latest weight, not the 0,750 copied into the entry
    // earlier.
    EXPECT_EQ(r.Valor, "1,5");
    EXPECT_TRUE(r.Aceptado);
}

TEST_F(FrmCambiaCantidadScreen, PhysicalKeyboardTypesOnlyDigitsAndComma)
{
    const auto r = muestra(QStringLiteral("Cantidad"), QStringLiteral("9"), [](FrmCambiaCantidad &d) {
        // The first character replaces the selected 9. The point, the minus and the letter are
        // dropped, which leaves 1, 5, 2, the comma and 3.
        QTest::keyClicks(d.txtCantidad, QStringLiteral("1.5-2,3a"));
        EXPECT_EQ(d.txtCantidad->text(), "152,3");
        QTest::keyClick(d.txtCantidad, Qt::Key_Backspace);
        // Escape would close a plain QDialog; here it must leave the keypad open.
        QTest::keyClick(d.txtCantidad, Qt::Key_Escape);
        EXPECT_TRUE(d.isVisible());
        QTest::keyClick(d.txtCantidad, Qt::Key_Return);
    });
    // A trailing comma still passes as a number, and Backspace's result is handed back unchanged.
    EXPECT_EQ(r.Valor, "152,");
    EXPECT_TRUE(r.Aceptado);
}

TEST_F(FrmCambiaCantidadScreen, NofocoPutsTheFocusOnTheBackKeyForOneShowing)
{
    t->state<EstadoFrmCambiaCantidad>().Nofoco = true;
    muestra(QStringLiteral("Cantidad"), QString(), [](FrmCambiaCantidad &d) {
        // With the focus on the back key the entry does not receive the keyboard; the second
        // showing proves the flag was used up by the first.
        EXPECT_EQ(d.focusWidget(), d.Aceptarr[Retroceso]);
        d.accept();
    });
    EXPECT_FALSE(t->state<EstadoFrmCambiaCantidad>().Nofoco);
    muestra(QStringLiteral("Cantidad"), QString(), [](FrmCambiaCantidad &d) {
        EXPECT_EQ(d.focusWidget(), d.txtCantidad);
        d.accept();
    });
}

TEST_F(FrmCambiaCantidadScreen, RealShowReturnsTheKeysPressed)
{
    App::Options options;
    // The folders are declared before the application, so they are removed only after it has been
    // destroyed.
    test::TempProgramFolder folder;
    QTemporaryDir settings;
    options.programFolder = folder.path();
    options.machineSettingsFolder = settings.path();
    App app(std::move(options));
    InstalaPantallasMensaje(app);
    // show() runs its own event loop and blocks, so the key presses must be scheduled beforehand
    // and find the keypad through the shared state.
    QTimer::singleShot(20, [&] {
        FrmCambiaCantidad *d = app.state<EstadoFrmCambiaCantidad>().Abierto;
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(FrmCambiaCantidadActiva(app), d);
        pulsa(*d, QStringLiteral("12,5"));
        d->Aceptarr[Aceptar]->click();
    });
    FrmCambiaCantidad teclado(app);
    // The question is set before show(), and the answer is read from the object afterwards; pide()
    // does these steps in one call.
    teclado.Pregunta(QStringLiteral("Cantidad"), QStringLiteral("1"));
    EXPECT_EQ(app.dialogs().show(teclado), QDialog::Accepted);
    EXPECT_EQ(teclado.Resultado().Valor, "12,5");
    EXPECT_TRUE(teclado.Resultado().Aceptado);
    // The pointer to the open keypad has to be cleared on closing, since the object lives on the
    // caller's stack.
    EXPECT_EQ(FrmCambiaCantidadActiva(app), nullptr);
}

TEST_F(FrmCambiaCantidadScreen, PreparationTimeAsksHourAndMinute)
{
    // The fixed clock supplies the offered values, hour 14 and minutes "07", padded to two digits.
    t->clock().set(QDateTime(QDate(2024, 3, 5), QTime(14, 7)));
    auto expect = [this](const char *titulo, const char *inicial, bool signo, const char *teclas) {
        // Everything is captured by copy because the handler runs after this helper has returned.
        t.dialogs().expect(QStringLiteral("FrmCambiaCantidad"), [=](QDialog &shown) {
            auto &d = static_cast<FrmCambiaCantidad &>(shown);
            EXPECT_EQ(d.lblTitulo->text(), QString::fromUtf8(titulo));
            EXPECT_EQ(d.txtCantidad->text(), QString::fromLatin1(inicial));
            EXPECT_EQ(teclaVisible(d.Aceptarr[Signo]), signo);
            pulsa(d, QString::fromLatin1(teclas));
            d.Aceptarr[Aceptar]->click();
        });
    };
    expect("Hora Preparación", "14", false, "");
    expect("Minutos", "07", true, "");
    EXPECT_EQ(PideHoraPreparacion(t.app()), std::optional<QString>(QStringLiteral("14:07")));

    // 25 is no hour, so the same question comes again, once more offering 14. Then 9 and 5 are
    // padded to give "09:05".
    expect("Hora Preparación", "14", false, "25");
    expect("Hora Preparación", "14", false, "9");
    expect("Minutos", "07", true, "5");
    EXPECT_EQ(PideHoraPreparacion(t.app()), std::optional<QString>(QStringLiteral("09:05")));

    // Neither keypad hides the cancel key nor the sign of the minutes.
    for (const char *titulo : {"Hora Preparación", "Minutos"})
        t.dialogs().expect(QStringLiteral("FrmCambiaCantidad"), [titulo](QDialog &shown) {
            auto &d = static_cast<FrmCambiaCantidad &>(shown);
            EXPECT_EQ(d.lblTitulo->text(), QString::fromUtf8(titulo));
            EXPECT_TRUE(teclaVisible(d.Aceptarr[Cancelar]));
            // The hour is asked without negatives, while the minutes keep their sign key.
            EXPECT_EQ(teclaVisible(d.Aceptarr[Signo]), QString::fromUtf8(titulo) == u"Minutos");
            d.Aceptarr[Aceptar]->click();
        });
    EXPECT_EQ(PideHoraPreparacion(t.app()), std::optional<QString>(QStringLiteral("14:07")));
}


// The plain keypad: the numbers and codes of the options menu, the
// postcode and the payment screen's scans.
TEST_F(FrmCambiaCantidadScreen, ThePlainKeypadTakesNumbersAndCodes)
{
    // `cerrado` means closed by accepting: it is compared with Aceptado, and its opposite with
    // Cancelado.
    struct Case {
        const char *nombre;
        const char *modo;
        const char *inicial;
        std::function<void(FrmCambiaCantidad2 &)> trabajo;
        bool cerrado;
        const char *devuelto;
    };
    // Builds a handler for one digit. The variant has the keypad's fields, but its sign, weight,
    // tax and unit price keys must stay hidden.
    const auto tecla = [](int digito) {
        return [digito](FrmCambiaCantidad2 &d) {
            EXPECT_FALSE(teclaVisible(d.Aceptarr[Signo]));
            EXPECT_FALSE(teclaVisible(d.Label7));
            EXPECT_FALSE(teclaVisible(d.Command1) || teclaVisible(d.Command2) || teclaVisible(d.Command3));
            d.Numeros[digito]->click();
            EXPECT_EQ(d.txtCantidad->text(), QString::number(digito));
            d.Aceptarr[Aceptar]->click();
        };
    };
    // A scanner types its digits, letters among them, and Enter.
    const auto escaner = [](FrmCambiaCantidad2 &d) {
        // Selecting first lets the scan replace the offered 0 instead of being added to it.
        d.txtCantidad->selectAll();
        QTest::keyClicks(d.txtCantidad, QStringLiteral("8412A345678901"));
        QTest::keyClick(d.txtCantidad, Qt::Key_Return);
    };
    // An empty entry is refused and the keypad stays open. This mode has no cancel key, so a
    // number is the way out by its keys.
    const auto vacio = [](FrmCambiaCantidad2 &d) {
        EXPECT_FALSE(teclaVisible(d.Aceptarr[Cancelar]));
        d.txtCantidad->clear();
        d.Aceptarr[Aceptar]->click();
        EXPECT_TRUE(d.isVisible());
        pulsa(d, QStringLiteral("12"));
        d.Aceptarr[Aceptar]->click();
    };
    const auto cancela = [](FrmCambiaCantidad2 &d) {
        pulsa(d, QStringLiteral("9"));
        d.Aceptarr[Cancelar]->click();
    };
    // The scanned letter is dropped, leaving the 13 digits of 8412345678901. That is far above the
    // amount limit of the other keypad, which therefore must not apply to codes.
    const Case cases[] = {
        {"the selected start is replaced", "NONEGATIVOS", "1042", tecla(7), true, "7"},
        {"a long scanned code", "NONEGATIVOS", "", escaner, true, "8412345678901"},
        {"empty is no number", "NONEGATIVOSNOCANCELAR", "", vacio, true, "12"},
        {"cancel keeps the start", "NONEGATIVOS", "1042", cancela, false, "1042"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.nombre);
        t.dialogs().expect(QStringLiteral("FrmCambiaCantidad2"), [&](QDialog &d) {
            auto &k = static_cast<FrmCambiaCantidad2 &>(d);
            EXPECT_EQ(k.lblTitulo->text(), QStringLiteral("Nº de documento"));
            c.trabajo(k);
        });
        const auto r = FrmCambiaCantidad2::pide(t.app(), nullptr, QStringLiteral("Nº de documento"),
                                                QString::fromLatin1(c.inicial), QString::fromLatin1(c.modo));
        // The checks inside the handlers count only if the keypad was really shown.
        t.dialogs().verifyAllShown();
        EXPECT_EQ(r.Cancelado, !c.cerrado);
        EXPECT_EQ(r.Aceptado, c.cerrado);
        EXPECT_EQ(r.Valor, QString::fromLatin1(c.devuelto));
    }
}

} // namespace
} // namespace tpv
