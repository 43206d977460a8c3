/*
 * Drives the sales screen through its number keys, its quantity and price boxes, the table
 * captions and two timers, then checks both the widgets and the state behind them. Each test gets
 * its own application from the fixture, and the screen shares that application's state objects, so
 * a test can prepare a value there or read what a key left. Dialogs are scripted: the answer is
 * queued before the key that opens the dialog, because it runs while that key's call is still in
 * progress.
 */
#include "ui/frm_cambia_cantidad.h"
#include "ui/touch_edit.h"
#include "state/accion_boton_operador.h"
#include "sales/frm_ventas_tactil_super.h"

#include "state/secuencia_teclado.h"
#include "core/mensajes.h"
#include "orders/mesa_abierta.h"
#include "state/estado_pantalla_ventas.h"
#include "core/venta_abierta.h"
#include "state/ajustes_dispositivos.h"
#include "state/ajustes_pantalla_ventas.h"
#include "support/test_app.h"
#include "ui/touch_button.h"
#include "sales/servicios_programa.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using tpv::test::TestApp;

class CantidadMesaScreen : public ::testing::Test
{
protected:
    CantidadMesaScreen()
    {
        tpv::RegistraServiciosPrograma(t.app());
        screen = std::make_unique<tpv::FrmVentasTactilSuper>(t.app());
    }

    // Returns the live state, not a copy, so a read after a key sees what the screen has just
    // written.
    tpv::EstadoPantallaVentas &pantalla() { return t->state<tpv::EstadoPantallaVentas>(); }

    TestApp t;
    // Declared after t so that it is destroyed first: the screen is built on t's application.
    std::unique_ptr<tpv::FrmVentasTactilSuper> screen;
};

TEST_F(CantidadMesaScreen, QuantityKeysWriteTheQuantityBox)
{
    for (int k : {2, 3, 4, 5}) {
        // The index is the digit itself. Each pass expects a different number, so a key that did
        // nothing would leave the previous one and fail.
        screen->Numeros[size_t(k)]->click();
        EXPECT_EQ(screen->txtCantidad->text(), QString::number(k));
        EXPECT_EQ(pantalla().txtCantidad, QString::number(k));
    }
    screen->LblUltimaVenta_Click();
    EXPECT_EQ(screen->txtCantidad->text(), QStringLiteral("1"));
}

TEST_F(CantidadMesaScreen, KeyZeroAsksTheQuantityOnTheKeypad)
{
    t.dialogs().expect(QStringLiteral("FrmCambiaCantidad"), [this](QDialog &d) {
        EXPECT_EQ(static_cast<tpv::FrmCambiaCantidad &>(d).Titulo(), QStringLiteral("Nueva cantidad"));
        auto &teclado = static_cast<tpv::FrmCambiaCantidad &>(d);
        EXPECT_EQ(teclado.txtCantidad->text(), QStringLiteral("1"));
        teclado.txtCantidad->setText(QStringLiteral("7"));
        teclado.accept();
    });
    screen->Numeros_Click(0);
    EXPECT_EQ(screen->txtCantidad->text(), QStringLiteral("7"));

    // Closed without typing: what the keypad leaves (the preset "1").
    t.dialogs().expect(QStringLiteral("FrmCambiaCantidad"), [](QDialog &d) { d.done(QDialog::Rejected); });
    // The box still holds 7 from the first round, so reading 1 afterwards proves that a rejected
    // keypad does not keep the earlier quantity.
    screen->Numeros_Click(0);
    EXPECT_EQ(screen->txtCantidad->text(), QStringLiteral("1"));
}

TEST_F(CantidadMesaScreen, WithTheHiddenExitSequenceAKeyOnlyEmptiesIt)
{
    t->state<tpv::AjustesDispositivos>().LlaveDallas = true;
    // The hidden sequence runs the operator key's change instead.
    int operador = 0;
    tpv::test::Ganchos<tpv::BotonOperador>(t.app()).Accion = [&](tpv::App &) { ++operador; };
    screen->txtCantidad->setText(QStringLiteral("1"));
    auto &secuencia = t->state<tpv::SecuenciaTeclado>().SecuenciaTeclas;
    // The code comes last, behind two other characters, so it must be recognised at the end of
    // what was typed and not only when it stands alone.
    secuencia = QStringLiteral("12") + t->state<tpv::AjustesPantallaVentas>().CodigoSalidaOculta;
    screen->Numeros_Click(3);
    EXPECT_EQ(screen->txtCantidad->text(), QStringLiteral("1"));
    EXPECT_EQ(secuencia, QString());
    EXPECT_EQ(operador, 1);
    // Without the hidden code the key works as usual.
    secuencia = QStringLiteral("x");
    screen->Numeros_Click(3);
    EXPECT_EQ(screen->txtCantidad->text(), QStringLiteral("3"));
}

TEST_F(CantidadMesaScreen, EnterInTheQuantityBoxWithoutANumberSelectsIt)
{
    screen->txtCantidad->setText(QStringLiteral("abc"));
    int enter = 13;
    screen->txtCantidad_KeyPress(enter);
    // The whole text is left selected, so the next character typed replaces it.
    EXPECT_EQ(screen->txtCantidad->selectedText(), QStringLiteral("abc"));
    // The list has size 1 though nothing was sold, so a size of 0 is not the test for an empty
    // ticket.
    EXPECT_EQ(t->state<tpv::EstadoVenta>().LineasTicket.size(), 1);
}

TEST_F(CantidadMesaScreen, EnterWithoutAPriceOrArticleAddsNothing)
{
    screen->txtCantidad->setText(QStringLiteral("-2"));
    screen->txtPrecio->setText(QStringLiteral("0"));
    int enter = 13;
    // Unlike "abc", -2 counts as a number, so Enter moves on to the price; the price of 0 then
    // stops the line, while the quantity stays in the state.
    screen->txtCantidad_KeyPress(enter);
    // The price box took the focus and turned white.
    EXPECT_TRUE(screen->txtPrecio->styleSheet().contains(QStringLiteral("255, 255, 255")));
    EXPECT_EQ(pantalla().txtCantidad, QStringLiteral("-2"));

    // With no description, even a valid price of 12 adds no line.
    pantalla().TxtDescripcion.clear();
    screen->txtPrecio->setText(QStringLiteral("12"));
    screen->txtPrecio_KeyPress(enter);
    EXPECT_EQ(t->state<tpv::EstadoVenta>().LineasTicket.size(), 1);

    screen->txtPrecio->setText(QStringLiteral("doce"));
    screen->txtPrecio_KeyPress(enter);
    EXPECT_EQ(screen->txtPrecio->selectedText(), QStringLiteral("doce"));
}

TEST_F(CantidadMesaScreen, PreTicketKeyBlinksWhileModifiedAfterItsPreTicket)
{
    tpv::ActivaModificacion(t.app(), true);
    EXPECT_TRUE(screen->Timer3->isActive());
    EXPECT_EQ(screen->Timer3->interval(), 750);
    tpv::ActivaModificacion(t.app(), false);
    EXPECT_FALSE(screen->Timer3->isActive());
    // Blinking can stop in either phase, so switching it off must also restore the resting colour.
    EXPECT_EQ(screen->CmdF1->foreColor(), QColor(28, 28, 28));
}

TEST_F(CantidadMesaScreen, OpeningShowsTheTableCaptionsAndTheCardKeyDelay)
{
    auto &v = t->state<tpv::EstadoMesaAbierta>().Pantalla;
    v.lblMesaActual = QStringLiteral("Mesa 12");
    v.LblZona = QStringLiteral(" de Salón");
    v.Label2 = QStringLiteral("Ana");
    v.LblTiempoMesa = QStringLiteral("00:00");
    v.CmdPaxTexto = QStringLiteral("4");
    v.BotonTarjetaMs = 5000;
    // Copies the prepared values to the widgets, so they must be set before this call.
    screen->MuestraMesaAbierta();
    EXPECT_EQ(screen->lblMesaActual->text(), QStringLiteral("Mesa 12"));
    EXPECT_EQ(screen->LblZona->text(), QStringLiteral(" de Salón"));
    EXPECT_EQ(screen->Label2->text(), QStringLiteral("Ana"));
    EXPECT_EQ(screen->CmdPax->caption(), QStringLiteral("4"));
    EXPECT_TRUE(screen->TmrBotonTarjeta->isActive());
    EXPECT_EQ(screen->TmrBotonTarjeta->interval(), 5000);
    // Called directly to avoid waiting the 5000 ms; the handler stops its own timer, so it fires
    // once per opening.
    screen->TmrBotonTarjeta_Timer();
    EXPECT_FALSE(screen->TmrBotonTarjeta->isActive());
}

} // namespace
