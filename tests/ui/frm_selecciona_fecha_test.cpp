// The day-and-hour dialog of the delivery notes made from budgets.
#include "ui/frm_selecciona_fecha.h"

#include "core/mensajes.h"
#include "support/test_app.h"
#include "ui/frm_cambia_cantidad.h"
#include "ui/touch_button.h"
#include "ui/touch_edit.h"

#include <QDateEdit>
#include <QLabel>

#include <gtest/gtest.h>

namespace tpv {
namespace {

// The dialog is driven from handlers: each expect() says what to do when the dialog of that name
// opens, and show() near the end sets them going. A tap that opens another dialog needs that
// dialog's handler registered before it.
TEST(FRmCambioFechaHoraScreen, TheDayAndTheHourTypedOnTheKeypad)
{
    test::TestApp t;
    // Prepares one visit to the keypad. The handler runs after this lambda has returned, so it
    // copies titulo, valor and acepta; the pointers stay good because they point to string
    // literals.
    const auto teclado = [&t](const char *titulo, const char *valor, bool acepta) {
        t.dialogs().expect(QStringLiteral("FrmCambiaCantidad"), [&t, titulo, valor, acepta](QDialog &k) {
            EXPECT_EQ(static_cast<FrmCambiaCantidad &>(k).Titulo(), QString::fromLatin1(titulo));
            // The text is set directly, so no key presses are involved and a value out of range
            // such as 25 reaches the dialog as it stands.
            static_cast<FrmCambiaCantidad &>(k).txtCantidad->setText(QString::fromLatin1(valor));
            if (acepta)
                k.accept();
            else
                k.reject();
        });
    };
    t.dialogs().expect(QStringLiteral("FRmCambioFechaHora"), [&](QDialog &dialogo) {
        auto &f = static_cast<FRmCambioFechaHora &>(dialogo);
        EXPECT_EQ(f.Label2->text(), QStringLiteral("Selecciones nueva hora y día para los albaranes"));
        // The test sets neither the day nor the hour: these are the values the dialog opens with.
        EXPECT_EQ(f.dtPicker->date(), QDate(2024, 3, 5));
        EXPECT_EQ(f.Label1->caption(), QStringLiteral("10:00"));
        // 25 hours, the minutes keypad cancelled: no time of day.
        teclado("Hora", "25", true);
        teclado("Minutos", "99", false);
        // One tap asks for the hour and then the minutes, so both handlers must be waiting. The
        // cancelled 99 leaves no trace and the minutes read 00. The label takes "25:00" without
        // complaint; the refusal comes only with Command1.
        f.Label1->click();
        EXPECT_EQ(f.Label1->caption(), QStringLiteral("25:00"));
        // The message is read from the shared EstadoDialogos state, not from a label of the
        // message dialog.
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [&t](QDialog &m) {
            EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QStringLiteral("Hora incorrecta"));
            m.accept();
        });
        f.Command1->click();
        EXPECT_TRUE(f.isVisible());
        // Qt calls reject() for the Escape key too, so ignoring it here keeps the screen from
        // being left without an answer.
        f.reject();  // no cancel
        EXPECT_TRUE(f.isVisible());
        // The parts as they come back, without leading zeros.
        teclado("Hora", "9", true);
        teclado("Minutos", "5", true);
        f.Label1->click();
        EXPECT_EQ(f.Label1->caption(), QStringLiteral("9:5"));
        f.dtPicker->setDate(QDate(2024, 1, 15));
        // The day comes from the picker and the time from the caption: 15 January 2024 and "9:5"
        // make 09:05 of that day, and this time the dialog closes.
        f.Command1->click();
    });
    FRmCambioFechaHora fecha(t.app());
    t->dialogs().show(fecha);
    // Checks written inside a handler count only if its dialog opened, so this comes after show()
    // has returned.
    t.dialogs().verifyAllShown();
    EXPECT_EQ(fecha.Resultado(), std::optional<QDateTime>(QDateTime(QDate(2024, 1, 15), QTime(9, 5))));
    EXPECT_EQ(HoraDelDia(QStringLiteral("9:5")), QTime(9, 5));
    // An hour past 23, a minute past 59, a missing part or letters give an invalid QTime, which is
    // how a caller tells a bad time from midnight.
    for (const char *mala : {"25:00", "9:75", "9", "a:b", ""})
        EXPECT_FALSE(HoraDelDia(QString::fromLatin1(mala)).isValid()) << mala;
}

// Today's date by its labels: each tap opens the keypad; only a real date
// closes the screen, which has no cancel.
TEST(FrmSeleccionaFechaScreen, TheLabelsTypedOnTheKeypadGiveTheDate)
{
    test::TestApp t;
    // Titles such as "Año con 4 digitos" have letters outside ASCII and are decoded as UTF-8; the
    // typed values are plain digits, the same in Latin-1.
    const auto teclado = [&t](const char *titulo, const char *valor) {
        t.dialogs().expect(QStringLiteral("FrmCambiaCantidad"), [&t, titulo, valor](QDialog &k) {
            EXPECT_EQ(static_cast<FrmCambiaCantidad &>(k).Titulo(), QString::fromUtf8(titulo));
            static_cast<FrmCambiaCantidad &>(k).txtCantidad->setText(QString::fromLatin1(valor));
            k.accept();
        });
    };
    t.dialogs().expect(QStringLiteral("FrmSeleccionaFecha"), [&](QDialog &dialogo) {
        auto &f = static_cast<FrmSeleccionaFecha &>(dialogo);
        EXPECT_EQ(f.Label4->text(), QStringLiteral("Seleccione la fecha de hoy. Pulsando en Dia, mes año"));
        EXPECT_EQ(f.Label1->caption(), QStringLiteral("05"));
        EXPECT_EQ(f.Label2->caption(), QStringLiteral("marzo"));
        EXPECT_EQ(f.Label3->caption(), QStringLiteral("2024"));
        teclado("Día del Mes", "31");
        // 31 suits March, the month on show; changing the month to 4 then makes 31 April, which
        // does not exist. The labels take each part as typed, and only Command1 judges the whole
        // date.
        f.Label1->click();
        teclado("Mes del año", "4");
        f.Label2->click();
        EXPECT_EQ(f.Label2->caption(), QStringLiteral("abril"));
        f.Command1->click();
        EXPECT_EQ(f.Label4->text(), QStringLiteral("FECHA INCORRECTA"));
        f.reject();  // no cancel
        EXPECT_TRUE(f.isVisible());
        teclado("Día del Mes", "30");
        f.Label1->click();
        // Typing a part again clears the refusal, so the text does not stay up beside a date not
        // yet judged.
        EXPECT_TRUE(f.Label4->text().isEmpty());
        teclado("Mes del año", "12");
        f.Label2->click();
        EXPECT_EQ(f.Label2->caption(), QStringLiteral("diciembre"));
        // A year of two digits is completed although the title asks for four: 23 becomes 2023.
        teclado("Año con 4 digitos", "23");
        f.Label3->click();
        EXPECT_EQ(f.Label3->caption(), QStringLiteral("2023"));
        // A date that is accepted announces itself in a second dialog, so this handler must be in
        // place before Command1 is pressed.
        t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), [&t](QDialog &m) {
            EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QStringLiteral("Fecha cambiada correctamente"));
            m.accept();
        });
        f.Command1->click();
    });
    FrmSeleccionaFecha fecha(t.app());
    t->dialogs().show(fecha);
    t.dialogs().verifyAllShown();
    EXPECT_EQ(fecha.Resultado(), std::optional<QDate>(QDate(2023, 12, 30)));
}

// A month typed that is no month is the date's month all the same: the
// date is refused until a real month is typed, never taken with the month
// shown before.
TEST(FrmSeleccionaFechaScreen, AMonthThatIsNoMonthIsRefused)
{
    test::TestApp t;
    // The titles are left unchecked here; only the values matter to this test.
    const auto teclado = [&t](const char *valor) {
        t.dialogs().expect(QStringLiteral("FrmCambiaCantidad"), [valor](QDialog &k) {
            static_cast<FrmCambiaCantidad &>(k).txtCantidad->setText(QString::fromLatin1(valor));
            k.accept();
        });
    };
    t.dialogs().expect(QStringLiteral("FrmSeleccionaFecha"), [&](QDialog &dialogo) {
        auto &f = static_cast<FrmSeleccionaFecha &>(dialogo);
        teclado("13");
        f.Label2->click();
        // With no month name to show for 13, the label shows the number itself, so what is on
        // screen matches what will be refused.
        EXPECT_EQ(f.Label2->caption(), QStringLiteral("13"));
        f.Command1->click();
        EXPECT_EQ(f.Label4->text(), QStringLiteral("FECHA INCORRECTA"));
        EXPECT_TRUE(f.isVisible());
        teclado("1");
        f.Label2->click();
        EXPECT_EQ(f.Label2->caption(), QStringLiteral("enero"));
        t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), [](QDialog &m) { m.accept(); });
        f.Command1->click();
    });
    FrmSeleccionaFecha fecha(t.app());
    t->dialogs().show(fecha);
    t.dialogs().verifyAllShown();
    // Only the month was typed again: the day 5 and the year 2024 are those the dialog opened
    // with.
    EXPECT_EQ(fecha.Resultado(), std::optional<QDate>(QDate(2024, 1, 5)));
}

// A year of five digits would move the till's clock past any date a
// document can carry: refused like any date that is none.
TEST(FrmSeleccionaFechaScreen, AYearOfMoreThanFourDigitsIsRefused)
{
    test::TestApp t;
    const auto teclado = [&t](const char *valor) {
        t.dialogs().expect(QStringLiteral("FrmCambiaCantidad"), [valor](QDialog &k) {
            static_cast<FrmCambiaCantidad &>(k).txtCantidad->setText(QString::fromLatin1(valor));
            k.accept();
        });
    };
    t.dialogs().expect(QStringLiteral("FrmSeleccionaFecha"), [&](QDialog &dialogo) {
        auto &f = static_cast<FrmSeleccionaFecha &>(dialogo);
        teclado("12024");
        f.Label3->click();
        f.Command1->click();
        EXPECT_EQ(f.Label4->text(), QStringLiteral("FECHA INCORRECTA"));
        EXPECT_TRUE(f.isVisible());
        // The upper limit from its good side: 9999 still has four digits and is taken, with the
        // opening day and month kept.
        teclado("9999");
        f.Label3->click();
        t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), [](QDialog &m) { m.accept(); });
        f.Command1->click();
    });
    FrmSeleccionaFecha fecha(t.app());
    t->dialogs().show(fecha);
    t.dialogs().verifyAllShown();
    EXPECT_EQ(fecha.Resultado(), std::optional<QDate>(QDate(9999, 3, 5)));
}

} // namespace
} // namespace tpv
