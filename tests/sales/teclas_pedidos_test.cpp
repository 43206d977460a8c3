// The order keys of the sales screen: the multi-operator picker and the
// article shared among its operators, the mobile-payment notice and the
// blinking of the notices, the stored document's lines brought into an
// order, the free modifier code and the stop of notice sounds.
#include "sales/frm_ventas_tactil_super.h"

#include "core/data_environment.h"
#include "core/documentos_venta.h"
#include "core/totales_documento.h"
#include "core/error_programa.h"
#include "core/lineas_mesa.h"
#include "core/mensajes.h"
#include "core/operadores.h"
#include "payment/avisos_zapper.h"
#include "payment/frm_avisos_zapper.h"
#include "catalogue/resultados_constructores.h"
#include "orders/selector_mesa.h"
#include "catalogue/codigo_libre_calificador.h"
#include "sales/busqueda_codigo.h"
#include "sales/codigo_tactil_multi.h"
#include "catalogue/grupos_modificadores.h"
#include "sales/estado_paneles.h"
#include "sales/panel_articulos.h"
#include "sales/recupera_lineas.h"
#include "services/conector_pedidos_online.h"
#include "core/venta_abierta.h"
#include "state/parametros_pantalla_ventas.h"
#include "state/parametros_filas_creadas.h"
#include "state/parametros_cobro.h"
#include "state/estado_pantalla_ventas.h"
#include "state/estado_pedido_cliente.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_dispositivos.h"
#include "state/ajustes_pantalla_ventas.h"
#include "customers/frm_clientes2.h"
#include "customers/frm_consumos.h"
#include "orders/frm_mensaje_cliente_seleccionado.h"
#include "mensaje_encima.h"
#include "support/comma_locale.h"
#include "support/till_test.h"
#include "sales/total_mesa.h"
#include "ui/frm_cambia_cantidad.h"
#include "ui/frm_camarero_grafico_multi.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/geometry.h"
#include "ui/touch_button.h"
#include "ui/touch_edit.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <tuple>

#include <gtest/gtest.h>

namespace tpv {
namespace {

// The demo bar with operators 5 (EVA) and 6 (JUAN) as delivery operators
// besides PEDRO (4).
class TeclasPedidosTest : public test::TillTest
{
protected:
    // The order matters here: the operator rows go in before CargaOperadores, and UsaMultiOperador
    // is switched on before the sales screen opens. With that setting on, FpPedidos opens the
    // multi-operator picker; the one test that needs the customer picker instead turns it off
    // again in its own body.
    void SetUp() override
    {
        TillTest::SetUp();
        loadStartupState();
        for (const auto &[codigo, nombre] : {std::pair{"5", "EVA"}, std::pair{"6", "JUAN"}})
            c().execute(QStringLiteral("INSERT INTO Operadores (Codigo, Nombre, Foto, Activo, Reparto) "
                                       "VALUES (?, ?, 'SINFOTO', ?, ?)"),
                        {QString::fromLatin1(codigo), QString::fromLatin1(nombre), true, true});
        // Pickers offer the loaded operators, not the table rows as they stand at the moment, so a
        // test that changes Operadores afterwards has to call CargaOperadores again before it
        // builds a picker.
        CargaOperadores(t.app());
        t->state<ParametrosPantallaVentas>().UsaMultiOperador = true;
        screen = openSalesScreen();
    }

    // Gives the application's own database session, so that rows written by a test are seen by the
    // code under test. It is looked up at each call from the shared state and nothing is kept
    // here.
    db::Connection &c() { return t->state<DataEnvironment>().Connection1().session(); }

    // Opened at the end of SetUp and owned by the fixture. As a member of the derived class it is
    // destroyed before the TillTest part, so the screen goes first and the base goes after it.
    std::unique_ptr<FrmVentasTactilSuper> screen;
};

// Covers one page of three operators: which keys show, how a choice toggles, and what Resultado
// hands back after Command3. The keys stand in the order of the operator codes 4, 5 and 6, so
// index 0 is code 4 and index 2 is code 6.
TEST_P(TeclasPedidosTest, ThePickerOffersTheDeliveryOperatorsAndHandsThemBackByCode)
{
    FrmCamareroGraficoMulti picker(t.app());
    QStringList ofrecidos;
    // The picker is built but not shown, so isVisible would be false for every key. isVisibleTo
    // asks whether a key would show if the picker did, which is what counts here and in the other
    // picker tests.
    for (ui::TouchButton *b : picker.nombres)
        if (b->isVisibleTo(&picker))
            ofrecidos << b->text();
    EXPECT_EQ(ofrecidos, (QStringList{QStringLiteral("PEDRO"), QStringLiteral("EVA"), QStringLiteral("JUAN")}));
    // Nothing is chosen yet, so the accepting key Command3 stays hidden; three operators fit on
    // one page, so the next-page key Command2 is hidden as well.
    EXPECT_FALSE(picker.Command3->isVisibleTo(&picker));
    EXPECT_FALSE(picker.Command2->isVisibleTo(&picker));
    // The third key is pressed before the first on purpose: the result is later expected with code
    // 4 first, so it follows the order of the keys and not the order of the presses.
    picker.EligeOperador(2);
    picker.EligeOperador(0);
    EXPECT_EQ(picker.nombres[0]->backColor(), QColor(255, 0, 0));
    EXPECT_EQ(picker.nombres[1]->backColor(), QColor(255, 128, 0));
    EXPECT_TRUE(picker.Command3->isVisibleTo(&picker));
    // EligeOperador toggles. The first of these two calls takes operator 4 out and the second puts
    // him back, so the result must hold him exactly once, next to the operator of key 2.
    picker.EligeOperador(0);
    picker.EligeOperador(0);
    picker.Command3->click();
    ASSERT_TRUE(picker.Resultado());
    const QList<OperadorElegido> elegidos = *picker.Resultado();
    ASSERT_EQ(elegidos.size(), 2);
    EXPECT_EQ(elegidos.at(0).Codigo, QStringLiteral("4"));
    EXPECT_EQ(elegidos.at(1).Nombre, QStringLiteral("JUAN"));
    // Accepting must also switch off the delivery-only filter that the picker turned on, because
    // that flag lives in shared state and outlasts the picker.
    EXPECT_FALSE(t->state<EstadoPedidoCliente>().SoloRepartidores);
}

// Closed with Escape, without a press, the picker still leaves the
// single-operator picker offering every operator.
TEST_P(TeclasPedidosTest, ThePickerClosedByEscapeLeavesTheDeliveryOnlyListOff)
{
    FrmCamareroGraficoMulti picker(t.app());
    // The constructor alone turns the filter on, before anything is shown or pressed. Asserting it
    // here gives the last check its meaning: without it, a flag that was never set would pass as
    // one that was cleared.
    ASSERT_TRUE(t->state<EstadoPedidoCliente>().SoloRepartidores);
    // The window has to be really shown, since the check after Escape is that it is no longer
    // visible, and that would hold trivially for a picker that never opened.
    picker.show();
    QTest::keyClick(&picker, Qt::Key_Escape);
    EXPECT_FALSE(picker.isVisible());
    EXPECT_FALSE(picker.Resultado());
    EXPECT_FALSE(t->state<EstadoPedidoCliente>().SoloRepartidores);
}

// Fourteen new operators on top of the fixture's three make 17: indexes 0 to 14 fill the first
// page and 15 and 16 go to the second. Pages count from zero, so UltimaPagina is 1. Choices are
// made on both pages to show that they are kept by operator and not by key position.
TEST_P(TeclasPedidosTest, ThePickerPagesByFifteen)
{
    for (int i = 10; i < 24; ++i)
        c().execute(QStringLiteral("INSERT INTO Operadores (Codigo, Nombre, Foto, Activo, Reparto) VALUES (?, ?, 'SINFOTO', ?, ?)"),
                    {QString::number(i), QStringLiteral("OP%1").arg(i), true, true});
    CargaOperadores(t.app());
    FrmCamareroGraficoMulti picker(t.app());
    EXPECT_EQ(picker.UltimaPagina, 1);
    EXPECT_TRUE(picker.Command2->isVisibleTo(&picker));
    // The page keys show the window's pictures 1 and 2: left and right.
    EXPECT_EQ(picker.Command1->picture().toImage(), FrmCamareroGraficoMulti::ImageList1(1).toImage());
    EXPECT_EQ(picker.Command2->picture().toImage(), FrmCamareroGraficoMulti::ImageList1(2).toImage());
    // Two missing pictures would compare equal in the check above, so the picture itself has to be
    // shown to exist.
    EXPECT_FALSE(FrmCamareroGraficoMulti::ImageList1(2).isNull());
    // The last key of the first page is index 14. After codes 4, 5 and 6 come 10, 11 and so on, so
    // index 14 is code 10 + 11 = 21, the first code expected in the result.
    picker.EligeOperador(14);
    picker.Command2->click();
    // On the second page, key 1 stands for index 15 + 1 = 16, which is code 10 + 13 = 23. Key 2
    // would be index 17, beyond the 17 operators, so it is hidden.
    EXPECT_EQ(picker.nombres[1]->text(), QStringLiteral("OP23"));
    EXPECT_FALSE(picker.nombres[2]->isVisibleTo(&picker));
    EXPECT_FALSE(picker.Command2->isVisibleTo(&picker));
    picker.EligeOperador(1);
    picker.Command1->click();
    EXPECT_EQ(picker.nombres[14]->backColor(), QColor(255, 0, 0));  // a choice survives paging
    // Accepted from the first page, while one of the two choices belongs to the second: the result
    // must gather the choices of all pages, not only those of the page on view.
    picker.Command3->click();
    ASSERT_TRUE(picker.Resultado());
    ASSERT_EQ(picker.Resultado()->size(), 2);
    EXPECT_EQ(picker.Resultado()->at(0).Codigo, QStringLiteral("21"));
    EXPECT_EQ(picker.Resultado()->at(1).Codigo, QStringLiteral("23"));
}

// An operator with a photo file shows it on his key and his name on the
// strip under it, the strip turning red when he is chosen; one without a
// file (none named, or a path to nothing) shows his name on the key alone,
// the key turning red; a file that does not load leaves the key bare and the
// name on the strip. An operator off duty is offered all the same. No busy
// pointer is left behind.
TEST_P(TeclasPedidosTest, ThePickerShowsEachOperatorByPhotoOrByName)
{
    // Three kinds of Foto are prepared besides SINFOTO: a file that loads, a file that exists but
    // is no image, and a path with nothing behind it. Only the success of loading matters for the
    // first, so the pixels of the image are left unset.
    const QString buena = t.folder().file(QStringLiteral("eva.png"));
    ASSERT_TRUE(QImage(9, 7, QImage::Format_RGB32).save(buena));
    const QString mala = t.folder().file(QStringLiteral("juan.png"));
    {
        // The inner block ends the life of the QFile, which flushes and closes it. The text is
        // then on disk before the picker tries to load the file as a picture.
        QFile f(mala);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("no es una imagen");
    }
    c().execute(QStringLiteral("UPDATE Operadores SET Foto = ? WHERE Codigo = '5'"), {buena});
    c().execute(QStringLiteral("UPDATE Operadores SET Foto = ? WHERE Codigo = '6'"), {mala});
    c().execute(QStringLiteral("UPDATE Operadores SET Foto = ? WHERE Codigo = '4'"),
                {t.folder().file(QStringLiteral("no-existe.png"))});
    // The new operator has Activo false and Reparto true. He must appear on the fourth key all the
    // same, which shows that the picker goes by Reparto and does not filter on Activo.
    c().execute(QStringLiteral("INSERT INTO Operadores (Codigo, Nombre, Foto, Activo, Reparto) "
                               "VALUES ('7', 'LUIS', 'SINFOTO', ?, ?)"),
                {false, true});
    CargaOperadores(t.app());
    FrmCamareroGraficoMulti picker(t.app());
    // A null override cursor means that whatever busy pointer was set while the photos loaded has
    // been taken off again, also when one of the files failed. The same check is made at the end,
    // after the page is painted a second time.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    const QColor rojo(255, 0, 0), naranja(255, 128, 0), negro(0, 0, 0);
    // One row for each operator key. foto and conImagen differ only for the file that exists but
    // does not load: the picker treats that operator as having a photo, so his name goes to the
    // strip, while the key has no picture to hold.
    struct Caso {
        int b;
        const char *nombre;
        bool foto;        // shown with a photo: the name on the strip
        bool conImagen;   // the key holds a picture
    };
    const Caso casos[] = {
        {0, "PEDRO", false, false},
        {1, "EVA", true, true},
        {2, "JUAN", true, false},
        {3, "LUIS", false, false},
    };
    // Each operator is chosen and then dropped within his own round, so no choice is carried into
    // the next one. nombres and fOTO are parallel: the same index gives the key and the strip of
    // one operator.
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nombre);
        ui::TouchButton *tecla = picker.nombres[size_t(k.b)];
        ui::TouchButton *tira = picker.fOTO[size_t(k.b)];
        ASSERT_TRUE(tecla->isVisibleTo(&picker));
        EXPECT_EQ(tira->isVisibleTo(&picker), k.foto);
        EXPECT_EQ(tecla->text(), k.foto ? QString() : QString::fromLatin1(k.nombre));
        EXPECT_EQ(tira->text(), k.foto ? QString::fromLatin1(k.nombre) : QString());
        EXPECT_EQ(!tecla->picture().isNull(), k.conImagen);
        picker.EligeOperador(k.b);
        EXPECT_EQ(k.foto ? tira->backColor() : tecla->backColor(), rojo);
        // Only one of the two controls carries the mark. With a photo the strip turns red and the
        // key keeps its orange; without one the key itself turns red.
        EXPECT_EQ(tecla->backColor(), k.foto ? naranja : rojo);
        picker.EligeOperador(k.b);
        // The second call undoes the choice, and the control that carried the mark returns to its
        // own resting colour: black for a strip, orange for a key.
        EXPECT_EQ(k.foto ? tira->backColor() : tecla->backColor(), k.foto ? negro : naranja);
    }
    EXPECT_FALSE(picker.nombres[4]->isVisibleTo(&picker));
    // Every choice made in the loop was dropped again, so the accepting key must have gone back to
    // hidden, as it was at the start.
    EXPECT_FALSE(picker.Command3->isVisibleTo(&picker));
    // A choice made on a photo is painted again on the strip.
    picker.fOTO[1]->click();
    // Pressing the strip chooses the operator just as pressing his key does. PintaPagina then
    // draws the page from the stored choices, so the red must come back from that memory and not
    // simply be left over on the control.
    picker.PintaPagina();
    EXPECT_EQ(picker.fOTO[1]->backColor(), rojo);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// Fifteen delivery operators fill one page with no page keys; a sixteenth
// opens a second page with him alone and the previous-page key.
TEST_P(TeclasPedidosTest, ThePickerOpensASecondPageForTheSixteenthOperator)
{
    // The two counts sit on either side of the page limit. Both rounds use the same database, so
    // each round first removes what the earlier one inserted.
    for (const int cuantos : {15, 16}) {
        SCOPED_TRACE(cuantos);
        // Codigo holds text, and as text '4' is greater than '10'. The cast makes the comparison
        // numeric, so the fixture's operators 4, 5 and 6 stay and only the rows added by this test
        // go.
        c().execute(QStringLiteral("DELETE FROM Operadores WHERE CAST(Codigo AS integer) >= 10"));
        // Three delivery operators exist already, so cuantos - 3 rows are added: codes 10 to 21
        // for fifteen operators and 10 to 22 for sixteen.
        for (int i = 10; i < 10 + cuantos - 3; ++i)
            c().execute(QStringLiteral("INSERT INTO Operadores (Codigo, Nombre, Foto, Activo, Reparto) "
                                       "VALUES (?, ?, 'SINFOTO', ?, ?)"),
                        {QString::number(i), QStringLiteral("OP%1").arg(i), true, true});
        CargaOperadores(t.app());
        FrmCamareroGraficoMulti picker(t.app());
        // Integer division gives the expected last page, counted from zero: 15 / 16 is 0 and 16 /
        // 16 is 1.
        EXPECT_EQ(picker.UltimaPagina, cuantos / 16);
        EXPECT_FALSE(picker.Command1->isVisibleTo(&picker));
        EXPECT_EQ(picker.Command2->isVisibleTo(&picker), cuantos == 16);
        EXPECT_TRUE(picker.nombres[14]->isVisibleTo(&picker));
        if (cuantos == 16) {
            // On the last page the two page keys swap: the previous-page key appears and the
            // next-page key goes. Going back must restore the first state of both.
            picker.Command2->click();
            EXPECT_TRUE(picker.Command1->isVisibleTo(&picker));
            EXPECT_FALSE(picker.Command2->isVisibleTo(&picker));
            EXPECT_TRUE(picker.nombres[0]->isVisibleTo(&picker));
            EXPECT_FALSE(picker.nombres[1]->isVisibleTo(&picker));
            picker.Command1->click();
            EXPECT_FALSE(picker.Command1->isVisibleTo(&picker));
            EXPECT_TRUE(picker.Command2->isVisibleTo(&picker));
        }
    }
}

// With no delivery operator the picker tells how to mark one and offers
// nothing: only "Cancelar" leaves it, as cancelled.
TEST_P(TeclasPedidosTest, ThePickerWithNoDeliveryOperatorSaysHowToMarkOne)
{
    // Clearing Reparto on every row, and not just on the three known ones, guarantees an empty
    // offer. The reload that follows is what makes the picker see it.
    c().execute(QStringLiteral("UPDATE Operadores SET Reparto = ?"), {false});
    CargaOperadores(t.app());
    QString texto;
    // The notice is expected before the picker is built because the constructor itself shows it.
    // The text is copied while the dialog is open and compared afterwards.
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
        texto = t->state<EstadoDialogos>().TextoMensaje;
        d.accept();
    });
    FrmCamareroGraficoMulti picker(t.app());
    t.dialogs().verifyAllShown();
    EXPECT_EQ(texto, QStringLiteral("No se han definido Operadores multiples\r"
                                    "Active el campo operador multiple en Ficheros Maestos->operadores"));
    for (ui::TouchButton *b : picker.nombres)
        EXPECT_FALSE(b->isVisibleTo(&picker));
    EXPECT_FALSE(picker.Command2->isVisibleTo(&picker));
    EXPECT_FALSE(picker.Command3->isVisibleTo(&picker));
    // With no operator to choose, the accepting key can never appear, so command4 has to be there
    // or the picker would offer no key to leave by.
    EXPECT_TRUE(picker.command4->isVisibleTo(&picker));
    picker.command4->click();
    EXPECT_EQ(picker.result(), int(QDialog::Rejected));
    EXPECT_FALSE(picker.Resultado());
    // Cancelling clears the delivery-only filter too, even though there was no operator to show.
    EXPECT_FALSE(t->state<EstadoPedidoCliente>().SoloRepartidores);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// Follows the whole path of the mode: FpPedidos opens the picker, accepting it sets
// PedidoMultiOperador, and the next article key consumes it. The price of a later single line is
// then used to check the sum of the shares.
TEST_P(TeclasPedidosTest, TheNextArticleIsSharedAmongTheChosenOperatorsOnce)
{
    auto &paneles = t->state<EstadoPaneles>();
    // Cancelled, or closed without a key: no customer is asked and the mode
    // stays off.
    for (const bool tecla : {true, false}) {
        // Only the picker is announced. Another dialog, such as the customer picker, would be
        // unexpected, which is how the test shows that cancelling ends the matter there.
        t.dialogs().expect(QStringLiteral("FrmCamareroGraficoMulti"), [tecla](QDialog &d) {
            if (tecla)
                static_cast<FrmCamareroGraficoMulti &>(d).command4->click();
            else
                d.reject();
        });
        screen->FpPedidos->click();
        t.dialogs().verifyAllShown();
        EXPECT_FALSE(paneles.PedidoMultiOperador) << tecla;
    }

    t.dialogs().expect(QStringLiteral("FrmCamareroGraficoMulti"), [](QDialog &d) {
        auto &picker = static_cast<FrmCamareroGraficoMulti &>(d);
        for (int b : {0, 1, 2})
            picker.EligeOperador(b);
        picker.Command3->click();
    });
    screen->FpPedidos->click();
    ASSERT_TRUE(paneles.PedidoMultiOperador);

    auto &venta = t->state<EstadoVenta>();
    // Adding the shares puts other operators on the lines, so the code of the logged-in one is
    // kept here to check that the sale is still his afterwards.
    const QString operador = venta.CodigoOperadorActual;
    screen->panelArticulos->BtArticulo_Click(0);
    const ArticuloBoton boton = screen->panelArticulos->catalogo().entrada(0);
    // LineasTicket always has an unused entry at index 0 in this test, so real lines start at 1.
    // One press shared among three operators gives 1 + 3 = 4 entries.
    ASSERT_EQ(venta.LineasTicket.size(), 4);
    QStringList lineas;
    for (int i = 1; i < 4; ++i)
        lineas << venta.LineasTicket.at(i).Operador + u' ' + QString::number(venta.LineasTicket.at(i).Cantidad);
    // One unit among three is rounded to two decimals for the first two, 0.33 each, and the last
    // takes what is left: 1 - 0.66 = 0.34. The quantities therefore add up to exactly one unit.
    EXPECT_EQ(lineas, (QStringList{QStringLiteral("4 0.33"), QStringLiteral("5 0.33"), QStringLiteral("6 0.34")}));
    EXPECT_EQ(venta.LineasTicket.at(3).Codigo, boton.Codigo);
    EXPECT_FALSE(paneles.PedidoMultiOperador);
    EXPECT_EQ(venta.CodigoOperadorActual, operador);

    // The mode served one press.
    screen->panelArticulos->BtArticulo_Click(0);
    ASSERT_EQ(venta.LineasTicket.size(), 5);
    EXPECT_EQ(venta.LineasTicket.at(4).Operador, operador);
    EXPECT_EQ(venta.LineasTicket.at(4).Cantidad, 1);
    // The three shares are worth what the unit is, to the cent, whatever
    // the price: the last line makes up the rest.
    Centimos partes = 0;
    for (int i = 1; i < 4; ++i)
        partes += ACentimos(venta.LineasTicket.at(i).Precio);
    EXPECT_EQ(partes, ACentimos(venta.LineasTicket.at(4).Precio));
}

// The mobile payment that closed the open table empties its grid and its
// lines in memory; one that closed another table leaves them; under
// another screen the tick waits.
TEST_P(TeclasPedidosTest, TheMobilePaymentThatClosedTheOpenTableEmptiesIt)
{
    // Three ticks are compared with the same notice flag set: the table still has its stored line,
    // the table is empty but another window is on top, and the table is empty with the screen
    // free. Only the last may clear the sale in memory.
    auto &venta = t->state<EstadoVenta>();
    screen->panelArticulos->BtArticulo_Click(0);
    ASSERT_EQ(venta.LineasTicket.size(), 2);
    const QString total = screen->LblTotal->text();
    // Makes sure that the article was worth something. With a total of 0,00 to begin with, the
    // later check that the total has dropped to 0,00 would prove nothing.
    ASSERT_NE(total, QStringLiteral("0,00"));
    // The flag is stored as the text SI, and Timer5_Timer reads it at each tick. It stays set
    // through this test, since the ticks do not reset it; only leaving the notices screen does.
    kAlgoZapper.guarda(t.app(), QStringLiteral("SI"));
    screen->Timer5_Timer();  // the open table still has its line
    EXPECT_TRUE(screen->SonicClickUltra1->isVisible());
    EXPECT_EQ(venta.LineasTicket.size(), 2);
    EXPECT_EQ(screen->LblTotal->text(), total);

    // Hiding the notice by hand lets the following ticks show whether they lit it again or did
    // nothing.
    screen->SonicClickUltra1->hide();
    // Empties the stored lines of the table and leaves those in memory alone. That is the state
    // after a payment taken elsewhere: the screen still shows a line that storage no longer has.
    ASSERT_TRUE(VaciaLineasMesa(t.app(), venta.MesaActual));
    test::ConAvisoEncima(t, [this] {
        screen->Timer5_Timer();
        EXPECT_FALSE(screen->SonicClickUltra1->isVisibleTo(screen.get()));
    });
    // The skipped tick must leave the memory untouched as well: the unused entry 0 and the one
    // line are still there, although storage is already empty.
    EXPECT_EQ(venta.LineasTicket.size(), 2);

    // No flag has been set again, so this tick works from the same SI. A tick that was put off is
    // thus not lost; the next one with the screen free does the work.
    screen->Timer5_Timer();
    EXPECT_TRUE(screen->SonicClickUltra1->isVisible());
    // An empty table keeps only the unused entry 0, which is why the size is 1 and not 0, and the
    // next line number starts again at 1.
    EXPECT_EQ(venta.LineasTicket.size(), 1);
    EXPECT_EQ(venta.SiguienteLinea, 1);
    EXPECT_EQ(screen->LblTotal->text(), QStringLiteral("0,00"));
    EXPECT_EQ(screen->Label10->text(), QStringLiteral("0,00"));
    // A cleared grid may either have no item in the cell or an item with empty text; both count as
    // empty, and the null check comes first so that text is not read through a null pointer.
    EXPECT_TRUE(screen->Prueba->item(1, 1) == nullptr || screen->Prueba->item(1, 1)->text().isEmpty());
}

TEST_P(TeclasPedidosTest, TheMobilePaymentNoticeBlinksUntilItsScreenIsLeft)
{
    // Without the flag a tick lights nothing. This is checked first so that the notice seen later
    // can only come from the flag.
    screen->Timer5_Timer();
    EXPECT_FALSE(screen->SonicClickUltra1->isVisible());
    kAlgoZapper.guarda(t.app(), QStringLiteral("SI"));
    // Three payments for two documents. The one ending in 3 was invoiced at 50 and paid in two
    // parts, 30 + 20 = 50, so nothing is left to pay. The one ending in 4 was invoiced at 8 and
    // paid 5, which leaves 3.00 open. The invoiced amount is picked by the last digit of the
    // document.
    for (const auto &[pedido, pagado] : {std::pair{"TA0000000000123", 30.0}, std::pair{"TA0000000000123", 20.0},
                                         std::pair{"TA0000000000124", 5.0}})
        c().execute(QStringLiteral("INSERT INTO Zapper (Z, Tratado, MerchantOrderId, TableName, CustomerFullName, "
                                   "WaiterName, PaymentDate, InvoicedAmount, PaidAmount) "
                                   "VALUES (0, 0, ?, 'Mesa 3', 'EVA', 'ANA', '05/03/2024 10:15:22', ?, ?)"),
                    {QString::fromLatin1(pedido), QString::fromLatin1(pedido).endsWith(u'3') ? 50.0 : 8.0, pagado});
    screen->Timer5_Timer();
    ASSERT_TRUE(screen->SonicClickUltra1->isVisible());
    // The blinking timer is found by its object name. It has to be running only while a notice is
    // lit, so its state is checked here and again after the notice has been attended to.
    auto *parpadeo = screen->findChild<QTimer *>(QStringLiteral("Timer6"));
    ASSERT_TRUE(parpadeo);
    EXPECT_TRUE(parpadeo->isActive());
    EXPECT_EQ(parpadeo->interval(), 750);

    // Each tick flips the look of the visible notices only.
    const QColor online = screen->FpPedidosOnline->foreColor();
    // The test does not assume which look comes first. It takes the colour after one tick,
    // requires a different one after the second and the first one again after the third, which
    // fixes a cycle of two.
    screen->Timer6_Timer();
    const QColor encendido = screen->SonicClickUltra1->foreColor();
    screen->Timer6_Timer();
    EXPECT_NE(screen->SonicClickUltra1->foreColor(), encendido);
    screen->Timer6_Timer();
    EXPECT_EQ(screen->SonicClickUltra1->foreColor(), encendido);
    EXPECT_EQ(screen->FpPedidosOnline->foreColor(), online);

    // The payments are read when the notices screen opens, so the rows are checked inside the
    // handler, before Command1 closes it. The row of the document ending in 4 comes first although
    // it was inserted last.
    t.dialogs().expect(QStringLiteral("FrmAvisosZapper"), [](QDialog &d) {
        auto &avisos = static_cast<FrmAvisosZapper &>(d);
        ASSERT_EQ(avisos.Traspaso->rowCount(), 3);
        // The document is shown in short, without its zeros: TA0000000000124 reads TA124. The full
        // number stays in hidden column 7, from which the row can still be tied to its document.
        EXPECT_EQ(avisos.Traspaso->item(0, 0)->text(), QStringLiteral("TA124"));
        EXPECT_EQ(avisos.Traspaso->item(0, 6)->text(), QStringLiteral("3,00"));
        EXPECT_EQ(avisos.Traspaso->item(0, 6)->foreground().color(), QColor(255, 0, 0));
        // The difference is reckoned over all the payments of the document. Taken alone, each of
        // the two would leave a debt of 20 or 30; together they leave none, and the cell is blank
        // instead of 0,00.
        EXPECT_EQ(avisos.Traspaso->item(1, 6)->text(), QString());  // 50 paid in two payments
        EXPECT_EQ(avisos.Traspaso->item(1, 3)->text(), QStringLiteral("05/03/2024\n10:15"));
        EXPECT_EQ(avisos.Traspaso->item(2, 7)->text(), QStringLiteral("TA0000000000123"));
        // Document, table and customer, operator, date, amount, paid, difference.
        int columna = 0;
        // GoogleTest evaluates each argument once, so columna advances by exactly one column for
        // each width. The number printed on a failure is taken after the increment and so counts
        // the columns from one.
        for (int ancho : {1200, 2300, 1600, 1500, 1200, 1000, 1500})
            EXPECT_EQ(avisos.Traspaso->columnWidth(columna++), ui::twips(ancho)) << columna;
        EXPECT_TRUE(avisos.Traspaso->isColumnHidden(7));
        avisos.Command1->click();
    });
    // The click runs the notices screen to its end before returning, so the next lines already see
    // the result: notice hidden, blinking stopped and flag written back as NO.
    screen->SonicClickUltra1->click();
    EXPECT_FALSE(screen->SonicClickUltra1->isVisible());
    EXPECT_FALSE(parpadeo->isActive());
    EXPECT_EQ(kAlgoZapper.lee(t.app()), QStringLiteral("NO"));
    // One more tick shows that the flag, and not just the visible state, was reset; with SI still
    // stored the notice would light again.
    screen->Timer5_Timer();
    EXPECT_FALSE(screen->SonicClickUltra1->isVisible());
}

// An order notice alternates its colour and its picture at each tick; the
// mobile-payment notice only its colour.
TEST_P(TeclasPedidosTest, AnOrderNoticeBlinksBetweenItsLitAndDimLooks)
{
    // Both notices have to be visible, because Timer6_Timer only changes visible ones. A hidden
    // mobile-payment notice would keep its picture for the wrong reason.
    kAlgoZapper.guarda(t.app(), QStringLiteral("SI"));
    screen->Timer5_Timer();
    screen->AgregaAvisoPedidoOnline(QStringLiteral("#5021"));
    ASSERT_TRUE(screen->FpPedidosOnline->isVisible());
    ASSERT_TRUE(screen->SonicClickUltra1->isVisible());
    namespace D = ui::FrmDibujosMesas;
    const QImage encendida = D::ImageList2(3).toImage(), apagada = D::ImageList2(5).toImage();
    // If the two pictures were the same, the picture check in the loop could not tell lit from
    // dim.
    ASSERT_NE(encendida, apagada);
    // The look at the start is taken from the colour and not assumed, since lighting the notice
    // may leave it in either phase.
    const bool empiezaEncendido = screen->FpPedidosOnline->foreColor() == QColor(255, 0, 0);
    const QImage movil = screen->SonicClickUltra1->picture().toImage();
    for (int tic = 1; tic <= 3; ++tic) {
        screen->Timer6_Timer();
        // Even ticks bring back the starting look and odd ticks give the other. If the notice
        // starts lit, tick 1 gives true == false, so dim, and tick 2 gives true == true, so lit.
        const bool encendido = empiezaEncendido == (tic % 2 == 0);
        SCOPED_TRACE(tic);
        EXPECT_EQ(screen->FpPedidosOnline->foreColor(), encendido ? QColor(255, 0, 0) : QColor(28, 28, 28));
        EXPECT_EQ(screen->FpPedidosOnline->picture().toImage(), encendido ? encendida : apagada);
        EXPECT_EQ(screen->SonicClickUltra1->picture().toImage(), movil);
    }
}

// Brings lines straight in with TraeLineasMarcadas, without the history screen, so that one
// article that is gone and one that exists can be given in the same call.
TEST_P(TeclasPedidosTest, TheMarkedLinesComeIntoTheOpenTableAndAGoneArticleIsTold)
{
    LineaVenta cafe;
    cafe.CodigoArticulo = QStringLiteral("0201");
    cafe.Descripcion = QStringLiteral("Café solo");
    cafe.Cantidad = 2;
    cafe.PUnitario = 1.5;
    // A copy of the good line with another code, so that the missing article is the only
    // difference between the two.
    LineaVenta baja = cafe;
    baja.CodigoArticulo = QStringLiteral("NOEXISTE");

    // The key text of the article is set to something other than the description on the line, so
    // that the check on DescripcionTactil shows it was looked up from the article.
    c().execute(QStringLiteral("UPDATE MaestroArticulos SET DescripcionTactil = 'CAFE SOLO' WHERE Codigo = '0201'"));
    // What an earlier lookup left for its own line.
    t->state<EstadoPantallaVentas>().DescripcionPadreLinea = QStringLiteral("MENU DIA");

    QString visto;
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
        visto = t->state<EstadoDialogos>().TextoMensaje;
        d.accept();
    });
    // The missing article comes first in the list on purpose: it is told, skipped and not counted,
    // and the line after it still comes in. The result counts the lines brought in, here 1 of 2.
    EXPECT_EQ(TraeLineasMarcadas(t.app(), {baja, cafe}), 1);
    EXPECT_EQ(visto, QStringLiteral("Ya No existe ese producto"));
    const auto &venta = t->state<EstadoVenta>();
    ASSERT_EQ(venta.LineasTicket.size(), 2);
    EXPECT_EQ(venta.LineasTicket.at(1).Codigo, QStringLiteral("0201"));
    EXPECT_EQ(venta.LineasTicket.at(1).Cantidad, 2);
    // Quantity and unit price are expected just as the marked line gave them, 2 at 1.5, while the
    // key text checked next comes from the article.
    EXPECT_DOUBLE_EQ(venta.LineasTicket.at(1).Punitario, 1.5);
    EXPECT_EQ(venta.LineasTicket.at(1).DescripcionTactil, QStringLiteral("CAFE SOLO"));
}

// A past sale taken over in the customer picker's history of the
// customer-orders key: once the customer is confirmed its lines come into
// the order on the orders table; a sale no longer stored is told and the
// order goes on without lines.
TEST_P(TeclasPedidosTest, APastSaleTakenOverInTheOrdersPickerBringsItsLinesIntoTheOrder)
{
    // Switched off after SetUp has opened the screen, so FpPedidos must read the setting at the
    // press. It now leads to the customer picker, and OperadorGrafico adds the single-operator
    // picker at the end of the path.
    t->state<ParametrosPantallaVentas>().UsaMultiOperador = false;
    t->state<AjustesPantallaVentas>().OperadorGrafico = true;
    c().execute(QStringLiteral("INSERT INTO Clientes (CodInterno, Nombre, Telefono) VALUES ('C30', 'Luisa Pedidos', '600111222')"));
    // The stored sale has to agree with itself: one line of 2 units at 1.50 is 300 cents, and the
    // base without the 10 per cent tax is 300 / 1.10 = 272.7, rounded to 273.
    CabeceraVenta h;
    h.Anio = QStringLiteral("24");
    h.Documento = QStringLiteral("TA0000000000041");
    h.Numero = QStringLiteral("41");
    h.Serie = QStringLiteral("A");
    h.Tipo = QStringLiteral("T");
    h.Fecha = QDate::currentDate();
    h.Hora = QTime(9, 30);
    h.Caja = QStringLiteral("1");
    h.Operador = QStringLiteral("1");
    h.Mesa = QStringLiteral("1");
    h.FormaPago = QStringLiteral("CON");
    h.Importe = 300;
    h.Base = 273;
    h.nComensales = 1;
    h.Cliente = QStringLiteral("C30");
    GrabaCabeceraVentaSinZeta(t.app(), h);
    LineaVenta l;
    // The line is tied to its header by the document number; the same number is what the notice
    // names when the sale can no longer be found.
    l.Documento = h.Documento;
    l.Linea = 1;
    l.CodigoArticulo = QStringLiteral("0201");
    l.CodigoFamilia = QStringLiteral("02");
    l.Descripcion = QStringLiteral("Café solo");
    l.Cantidad = 2;
    l.Numerico = 300;
    l.PUnitario = 1.5;
    l.Operador = QStringLiteral("1");
    l.TipoArticulo = QStringLiteral("N");
    l.IvaArticulo = 10;
    l.Caja = QStringLiteral("1");
    GrabaLineaVentaSinZeta(t.app(), l);

    const QString pedidos = t->state<AjustesCaja>().PedidosMesa;
    // The order goes to the table that PedidosMesa names, so that table has to be defined. It
    // takes its Lugar from table 1, which makes it belong to a place that exists.
    c().execute(QStringLiteral("INSERT INTO DefMesas (nMesa, Descripcion, Lugar) SELECT ?, 'Pedidos', Lugar FROM DefMesas WHERE nMesa = '1'"), {pedidos});
    // The rounds build on each other and cannot be swapped: the first brings the line in, and the
    // second deletes the stored sale and relies on the first round's line still being in the
    // order.
    for (const bool guardado : {true, false}) {
        SCOPED_TRACE(guardado);
        t.dialogs().expect(QStringLiteral("FrmClientes2"), [&](QDialog &d) {
            auto &picker = static_cast<FrmClientes2 &>(d);
            picker.Buscar(QStringLiteral("Luisa"));
            ASSERT_EQ(picker.Clientes().size(), 1);
            picker.TocaFila(0);
            picker.Command3->click();
        });
        t.dialogs().expect(QStringLiteral("FrmConsumos"), [&](QDialog &h) {
            // The sale is deleted while the history is already open. The list therefore still
            // offers it and it can be taken over, but its document is gone by the time its lines
            // are fetched.
            if (!guardado) {
                c().execute(QStringLiteral("DELETE FROM LineasVentasSinZeta"));
                c().execute(QStringLiteral("DELETE FROM VentasSinZeta"));
            }
            static_cast<FrmConsumos &>(h).CmdTranspaso->click();
        });
        t.dialogs().expect(QStringLiteral("FrmMensajeClienteSeleccionado"), [](QDialog &d) {
            static_cast<FrmMensajeClienteSeleccionado &>(d).Command1->click();
        });
        QString aviso;
        if (!guardado)
            t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
                aviso = t->state<EstadoDialogos>().TextoMensaje;
                d.accept();
            });
        // The last dialog on the path appears in both rounds, which is how the test shows that a
        // missing sale does not stop the order. Rejecting it keeps the table, the customer and the
        // lines.
        t.dialogs().expect(QStringLiteral("FrmCamareroGrafico"), [](QDialog &d) { d.reject(); });
        screen->FpPedidos->click();
        t.dialogs().verifyAllShown();
        const auto &venta = t->state<EstadoVenta>();
        EXPECT_EQ(venta.MesaActual, pedidos);
        EXPECT_EQ(venta.ClienteActual, QStringLiteral("C30"));
        QStringList lineas;
        // Entries with an empty code, like the unused first one, are passed over, so that the list
        // holds real articles only.
        for (const auto &linea : venta.LineasTicket)
            if (!linea.Codigo.isEmpty())
                lineas << linea.Codigo + u' ' + QString::number(linea.Cantidad);
        if (guardado) {
            EXPECT_EQ(lineas, QStringList{QStringLiteral("0201 2")});
        } else {
            EXPECT_EQ(aviso, QStringLiteral("No existe el documento TA0000000000041"));
            EXPECT_EQ(lineas, QStringList{QStringLiteral("0201 2")}) << "the first order's line stays, none added";
        }
    }
}

// Calls VerificaCodigoTactilMulti directly with the mode set by hand, so that neither the operator
// picker nor the article panel takes part. What is tested is how the components chosen once are
// repeated for each operator.
TEST_P(TeclasPedidosTest, ACombinationAsksItsComponentsOnceForEveryOperator)
{
    for (const auto &[codigo, tipo] : {std::pair{"COMBI", "T"}, std::pair{"ZETA", "Z"}, std::pair{"GIN", "X"},
                                       std::pair{"TONICA", "X"}})
        c().execute(QStringLiteral("INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, DescripcionTactil, "
                                   "PVP1, TipoArticulo, Vendible, LugarPreparacion, PararCantidad, IVAarticulo, "
                                   "Calificador, StockMax, Puntos, CodigoBarras) "
                                   "VALUES (?, 'BEB', ?, ?, 3, ?, ?, '1', ?, 10, 0, 0, 0, '0')"),
                    {QString::fromLatin1(codigo), QString::fromLatin1(codigo), QString::fromLatin1(codigo),
                     QString::fromLatin1(tipo), true, false});
    auto &paneles = t->state<EstadoPaneles>();
    auto &venta = t->state<EstadoVenta>();
    const QString operador = venta.CodigoOperadorActual;
    // Makes one shared press and returns only the lines it added, as operator, code and type in
    // order. It also checks after each press that the mode is off and the logged-in operator is
    // back, including the press that fails halfway. A non-empty aviso announces one notice with
    // that text.
    const auto pulsa = [&](const char *codigo, const char *tipo, const QStringList &componentes,
                           const QString &aviso = QString()) {
        paneles.OperadoresElegidos = {{QStringLiteral("4"), QStringLiteral("PEDRO")},
                                      {QStringLiteral("5"), QStringLiteral("EVA")},
                                      {QStringLiteral("6"), QStringLiteral("JUAN")}};
        paneles.PedidoMultiOperador = true;
        // A second showing of the picker would be an unexpected screen.
        t.dialogs().expect(QStringLiteral("FrmCombinado"), [this, componentes](QDialog &d) {
            // The components start at index 1 of CodigosElegidos, so an empty entry is put in
            // front of them. Without it the first chosen component would fall in the unused place.
            t->state<ResultadosConstructores>().CodigosElegidos = QStringList{QString()} + componentes;
            d.accept();
        });
        if (!aviso.isEmpty())
            t.dialogs().expect(QStringLiteral("FrmMensaje"), [this, aviso](QDialog &d) {
                EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, aviso);
                d.accept();
            });
        ArticuloBoton a;
        a.Codigo = QString::fromLatin1(codigo);
        a.Descripcion = a.Codigo;
        a.TipoArticulo = QString::fromLatin1(tipo);
        const qsizetype antes = venta.LineasTicket.size();
        VerificaCodigoTactilMulti(t.app(), a);
        t.dialogs().verifyAllShown();
        EXPECT_FALSE(paneles.PedidoMultiOperador);
        EXPECT_EQ(venta.CodigoOperadorActual, operador);
        QStringList lineas;
        for (qsizetype i = antes; i < venta.LineasTicket.size(); ++i) {
            const LineaTicket &l = venta.LineasTicket.at(i);
            lineas << l.Operador + u' ' + l.Codigo + u' ' + l.TipoArticulo;
        }
        return lineas.join(u',');
    };
    // The lines go operator by operator, and within each one in the order of the components. The
    // components are articles of type X, but here they take the letter T of the combination.
    EXPECT_EQ(pulsa("COMBI", "T", {QStringLiteral("GIN"), QStringLiteral("TONICA")}),
              QStringLiteral("4 GIN T,4 TONICA T,5 GIN T,5 TONICA T,6 GIN T,6 TONICA T"));
    // "Z" components keep their own letters.
    EXPECT_EQ(pulsa("ZETA", "Z", {QStringLiteral("GIN")}), QStringLiteral("4 GIN X,5 GIN X,6 GIN X"));
    // The quantity typed is not shared out for a combination: each
    // operator's lines take it whole.
    t->state<EstadoPantallaVentas>().txtCantidad = QStringLiteral("3");
    const qsizetype antes = venta.LineasTicket.size();
    EXPECT_EQ(pulsa("COMBI", "T", {QStringLiteral("GIN")}), QStringLiteral("4 GIN T,5 GIN T,6 GIN T"));
    for (qsizetype i = antes; i < venta.LineasTicket.size(); ++i)
        EXPECT_DOUBLE_EQ(venta.LineasTicket.at(i).Cantidad, 3);
    // A component that no longer exists is told once and ends the press.
    EXPECT_EQ(pulsa("COMBI", "T", {QStringLiteral("GIN"), QStringLiteral("RETIRADO")},
                    QStringLiteral("Combinación no generada")),
              QStringLiteral("4 GIN T"));

    // A code read or typed while the mode waits for its press is the
    // keyboard lookup's, where "Z" is a plain article: one line, no picker,
    // and the mode still waits.
    paneles.PedidoMultiOperador = true;
    // VerificaCodigo takes its code from TxtCodigo and not from an article key. No dialog is
    // announced, so a component picker opened for type Z would be unexpected.
    t->state<EstadoPantallaVentas>().TxtCodigo = QStringLiteral("ZETA");
    const qsizetype antesLeido = venta.LineasTicket.size();
    VerificaCodigo(t.app());
    t.dialogs().verifyAllShown();
    ASSERT_EQ(venta.LineasTicket.size(), antesLeido + 1);
    EXPECT_EQ(venta.LineasTicket.back().Codigo, QStringLiteral("ZETA"));
    EXPECT_EQ(venta.LineasTicket.back().TipoArticulo, QStringLiteral("Z"));
    EXPECT_EQ(venta.LineasTicket.back().Operador, operador);
    EXPECT_TRUE(paneles.PedidoMultiOperador);
}

// While the mode waits for its article key, a combination typed or read is
// the keyboard lookup's in full: a component that stops for its quantity
// asks it, and the line is the logged-in operator's alone.
TEST_P(TeclasPedidosTest, ACombinationTypedWhileTheModeWaitsAsksItsComponentsQuantity)
{
    // PIDE has PararCantidad set and COMBI has not, so the stop for a quantity can only come from
    // the component.
    for (const auto &[codigo, tipo, parar] : {std::tuple{"COMBI", "T", false}, std::tuple{"PIDE", "X", true}})
        c().execute(QStringLiteral("INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, DescripcionTactil, "
                                   "PVP1, TipoArticulo, Vendible, LugarPreparacion, PararCantidad, IVAarticulo, "
                                   "Calificador, StockMax, Puntos, CodigoBarras) "
                                   "VALUES (?, 'BEB', ?, ?, 3, ?, ?, '1', ?, 10, 0, 0, 0, '0')"),
                    {QString::fromLatin1(codigo), QString::fromLatin1(codigo), QString::fromLatin1(codigo),
                     QString::fromLatin1(tipo), true, parar});
    auto &paneles = t->state<EstadoPaneles>();
    auto &venta = t->state<EstadoVenta>();
    paneles.OperadoresElegidos = {{QStringLiteral("4"), QStringLiteral("PEDRO")},
                                  {QStringLiteral("5"), QStringLiteral("EVA")}};
    paneles.PedidoMultiOperador = true;
    t.dialogs().expect(QStringLiteral("FrmCombinado"), [this](QDialog &d) {
        t->state<ResultadosConstructores>().CodigosElegidos = {QString(), QStringLiteral("PIDE")};
        d.accept();
    });
    t.dialogs().expect(QStringLiteral("FrmCambiaCantidad"), [](QDialog &d) {
        // The same form serves for quantities and prices, so the title is checked to make sure
        // that this is the question about the quantity.
        EXPECT_EQ(static_cast<FrmCambiaCantidad &>(d).Titulo(), QStringLiteral("Cambio de cantidad"));
        static_cast<FrmCambiaCantidad &>(d).txtCantidad->setText(QStringLiteral("2"));
        d.accept();
    });
    t->state<EstadoPantallaVentas>().TxtCodigo = QStringLiteral("COMBI");
    const qsizetype antes = venta.LineasTicket.size();

    VerificaCodigo(t.app());

    t.dialogs().verifyAllShown();
    // Two operators are waiting in OperadoresElegidos, yet one line is expected. A typed code must
    // neither use up the list nor be repeated for it.
    ASSERT_EQ(venta.LineasTicket.size(), antes + 1);
    EXPECT_EQ(venta.LineasTicket.back().Codigo, QStringLiteral("PIDE"));
    EXPECT_DOUBLE_EQ(venta.LineasTicket.back().Cantidad, 2);
    EXPECT_EQ(venta.LineasTicket.back().Operador, venta.CodigoOperadorActual);
    EXPECT_TRUE(paneles.PedidoMultiOperador);
}

// A liquor shared among operators takes no VIP-bottle step, whatever the
// bottle mode: no voucher offered, no recipe line, no pre-ticket; each
// operator gets his line of the bottle chosen once.
TEST_P(TeclasPedidosTest, ASharedLiquorOffersNoVipBottle)
{
    // BOTGIN is the bottle that will be chosen. It gets a recipe with four units of TONICA, so
    // that a bottle step run by mistake would show as an extra TONICA line.
    for (const auto &[codigo, tipo] : {std::pair{"LICOR", "L"}, std::pair{"BOTGIN", "L"}, std::pair{"TONICA", "X"}})
        c().execute(QStringLiteral("INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, DescripcionTactil, "
                                   "PVP1, TipoArticulo, Vendible, LugarPreparacion, PararCantidad, IVAarticulo, "
                                   "Calificador, StockMax, Puntos, CodigoBarras) "
                                   "VALUES (?, 'BEB', ?, ?, 3, ?, ?, '1', ?, 10, 0, 0, 0, '0')"),
                    {QString::fromLatin1(codigo), QString::fromLatin1(codigo), QString::fromLatin1(codigo),
                     QString::fromLatin1(tipo), true, false});
    c().execute(QStringLiteral("INSERT INTO LineasEscandallos (CodigoEscandallo, Codigo, Cantidad, Opcional) VALUES "
                               "('BOTGIN', 'TONICA', 4, ?)"),
                {true});
    // Vouchers and VIP bottles are both enabled, and the loop runs over two bottle modes. Without
    // these settings the absence of the bottle steps would prove nothing.
    t->state<ParametrosCobro>().UsoBonos = true;
    t->state<ParametrosFilasCreadas>().BotellasVip = 4;
    auto &paneles = t->state<EstadoPaneles>();
    auto &venta = t->state<EstadoVenta>();
    for (const char *modo : {"1", "2"}) {
        SCOPED_TRACE(modo);
        t->state<ParametrosCobro>().BotellasVipTipo = QString::fromLatin1(modo);
        paneles.OperadoresElegidos = {{QStringLiteral("4"), QStringLiteral("PEDRO")},
                                      {QStringLiteral("5"), QStringLiteral("EVA")}};
        paneles.PedidoMultiOperador = true;
        // The component picker is the only dialog announced, and once only: an offer of a voucher
        // would be unexpected, as would a second picker for operator 5.
        t.dialogs().expect(QStringLiteral("FrmCombinado"), [this](QDialog &d) {
            t->state<ResultadosConstructores>().CodigosElegidos = {QString(), QStringLiteral("BOTGIN")};
            d.accept();
        });
        ArticuloBoton a;
        a.Codigo = QStringLiteral("LICOR");
        a.Descripcion = a.Codigo;
        a.TipoArticulo = QStringLiteral("L");
        const qsizetype antes = venta.LineasTicket.size();
        VerificaCodigoTactilMulti(t.app(), a);
        t.dialogs().verifyAllShown();
        QStringList lineas;
        for (qsizetype i = antes; i < venta.LineasTicket.size(); ++i)
            lineas << venta.LineasTicket.at(i).Operador + u' ' + venta.LineasTicket.at(i).Codigo;
        EXPECT_EQ(lineas, (QStringList{QStringLiteral("4 BOTGIN"), QStringLiteral("5 BOTGIN")}));
    }
}

// A shared press knows no fuel form, no "VARIOS" concept and no draw sale:
// each of those articles is one plain line for each operator, a draw
// article at price 0 asking each operator his price.
TEST_P(TeclasPedidosTest, ASharedPressAddsFuelVariosAndDrawArticlesAsPlainLines)
{
    struct Caso {
        const char *codigo;
        const char *descripcion;
        const char *tipo;
        int pvp;
    };
    const Caso casos[] = {{"GASOIL", "GASOIL", "H", 3}, {"VARIOS1", "Varios", "X", 3}, {"RIFA", "RIFA", "Y", 0}};
    auto &paneles = t->state<EstadoPaneles>();
    auto &venta = t->state<EstadoVenta>();
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.codigo);
        c().execute(QStringLiteral("INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, DescripcionTactil, "
                                   "PVP1, TipoArticulo, Vendible, LugarPreparacion, PararCantidad, IVAarticulo, "
                                   "Calificador, StockMax, Puntos, CodigoBarras) "
                                   "VALUES (?, 'BEB', ?, ?, ?, ?, ?, '0', ?, 10, 0, 0, 0, '0')"),
                    {QString::fromLatin1(caso.codigo), QString::fromLatin1(caso.descripcion),
                     QString::fromLatin1(caso.descripcion), caso.pvp, QString::fromLatin1(caso.tipo), true, false});
        paneles.OperadoresElegidos = {{QStringLiteral("4"), QStringLiteral("PEDRO")},
                                      {QStringLiteral("5"), QStringLiteral("EVA")}};
        paneles.PedidoMultiOperador = true;
        // The price question comes once for each operator, so two are announced for the two
        // operators. The articles with a price of 3 must ask nothing.
        if (caso.pvp == 0)
            for (int i = 0; i < 2; ++i)
                t.dialogs().expect(QStringLiteral("FrmCambiaCantidad"), [](QDialog &d) {
                    EXPECT_EQ(static_cast<FrmCambiaCantidad &>(d).Titulo(), QStringLiteral("Introduzca el Precio"));
                    static_cast<FrmCambiaCantidad &>(d).txtCantidad->setText(QStringLiteral("4"));
                    d.accept();
                });
        ArticuloBoton a;
        a.Codigo = QString::fromLatin1(caso.codigo);
        a.Descripcion = QString::fromLatin1(caso.descripcion);
        a.DescripcionTactil = a.Descripcion;
        a.TipoArticulo = QString::fromLatin1(caso.tipo);
        // The key carries its own copy of the price. It is set to the same value as the row in the
        // table, so that the article counts as priced, or as open at 0, whichever of the two is
        // read.
        a.Pvp[0] = caso.pvp;
        const qsizetype antes = venta.LineasTicket.size();
        VerificaCodigoTactilMulti(t.app(), a);
        t.dialogs().verifyAllShown();
        QStringList lineas;
        for (qsizetype i = antes; i < venta.LineasTicket.size(); ++i)
            lineas << venta.LineasTicket.at(i).Operador + u' ' + venta.LineasTicket.at(i).Codigo;
        const QString codigo = QString::fromLatin1(caso.codigo);
        EXPECT_EQ(lineas, (QStringList{QStringLiteral("4 ") + codigo, QStringLiteral("5 ") + codigo}));
        EXPECT_FALSE(paneles.PedidoMultiOperador);
    }
}

// Through the orders key and an article key: a liquor and a fixed
// combination share the press's quantity among three operators, the later
// components one unit; a one-choice combination shares a typed price cent
// by cent; the operators' lines add up to what one press sells.
TEST_P(TeclasPedidosTest, ThreeOperatorsShareACombinationsComponentsAndPrice)
{
    // The prices below are typed as 10,00. They only read as ten if the decimal sign is a comma,
    // so the locale is needed for the third case.
    test::CommaDecimalLocale coma;
    TPV_REQUIRE_COMMA_LOCALE(coma);
    for (const auto &[codigo, tipo, pvp, puntos] :
         {std::tuple{"GINTON", "L", 6, 0}, std::tuple{"ZETA", "Z", 4, 0}, std::tuple{"COMBI", "T", 0, 0},
          std::tuple{"GIN", "X", 5, 10}, std::tuple{"TONICA", "X", 2, 4}, std::tuple{"ABIERTO", "X", 0, 0}})
        c().execute(QStringLiteral("INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, DescripcionTactil, "
                                   "PVP1, TipoArticulo, Vendible, LugarPreparacion, PararCantidad, IVAarticulo, "
                                   "Calificador, StockMax, Puntos, CodigoBarras) "
                                   "VALUES (?, 'ZZM', ?, ?, ?, ?, ?, '1', ?, 10, 0, 0, ?, '0')"),
                    {QString::fromLatin1(codigo), QString::fromLatin1(codigo), QString::fromLatin1(codigo), pvp,
                     QString::fromLatin1(tipo), true, false, puntos});
    // Loads the panel with the family made for this test. The rows must be in the table by now,
    // because the presses look for their keys in the panel's catalogue.
    screen->panelArticulos->DimensionaArticulos(QStringLiteral("ZZM"));
    auto &venta = t->state<EstadoVenta>();
    auto &pantalla = t->state<EstadoPantallaVentas>();
    // Makes one press through the real keys: orders key, operator picker, then the article key. It
    // returns the lines added, as operator, code, quantity, price and points, and how much the
    // table total rose in cents, so each case is free of what the earlier ones left.
    const auto pulsa = [&](const char *codigo, const QString &cantidad, const QStringList &componentes,
                           const QStringList &precios = {}) {
        t.dialogs().expect(QStringLiteral("FrmCamareroGraficoMulti"), [](QDialog &d) {
            auto &picker = static_cast<FrmCamareroGraficoMulti &>(d);
            for (int b : {0, 1, 2})
                picker.EligeOperador(b);
            picker.Command3->click();
        });
        screen->FpPedidos->click();
        t.dialogs().expect(QStringLiteral("FrmCombinado"), [this, componentes](QDialog &d) {
            t->state<ResultadosConstructores>().CodigosElegidos = QStringList{QString()} + componentes;
            d.accept();
        });
        for (const QString &precio : precios)
            t.dialogs().expect(QStringLiteral("FrmCambiaCantidad"), [precio](QDialog &d) {
                EXPECT_EQ(static_cast<FrmCambiaCantidad &>(d).Titulo(), QStringLiteral("Introduzca el Precio"));
                static_cast<FrmCambiaCantidad &>(d).txtCantidad->setText(precio);
                d.accept();
            });
        // Set after the orders key and just before the article key, so that the press is the one
        // that uses this quantity.
        pantalla.txtCantidad = cantidad;
        // The place of a key on the panel is not assumed: the first 30 entries are searched by
        // code, and -1 means not found, which is checked before the press.
        int boton = -1;
        for (int i = 0; i < 30 && boton < 0; ++i)
            if (screen->panelArticulos->catalogo().entrada(i).Codigo == QString::fromLatin1(codigo))
                boton = i;
        EXPECT_GE(boton, 0) << codigo;
        const qsizetype antes = venta.LineasTicket.size();
        const Centimos totalAntes = DameTotalMesa(t.app(), venta.MesaActual);
        screen->panelArticulos->BtArticulo_Click(boton);
        t.dialogs().verifyAllShown();
        QStringList lineas;
        for (qsizetype i = antes; i < venta.LineasTicket.size(); ++i) {
            const LineaTicket &l = venta.LineasTicket.at(i);
            lineas << QStringLiteral("%1 %2 %3 %4 %5")
                          .arg(l.Operador, l.Codigo, QString::number(l.Cantidad), QString::number(l.Precio))
                          .arg(l.Puntos);
        }
        return std::pair{lineas, DameTotalMesa(t.app(), venta.MesaActual) - totalAntes};
    };

    // One liquor among three: each component's shares make one unit.
    auto [lineas, total] = pulsa("GINTON", QStringLiteral("1"), {QStringLiteral("GIN"), QStringLiteral("TONICA")});
    // GIN at 5.00 gives 1.65 + 1.65 + 1.70 = 5.00, and TONICA at 2.00 gives 0.66 + 0.66 + 0.68 =
    // 2.00, so the total rises by 700 cents. Points are cut to whole ones: 10 / 3 is 3 and 4 / 3
    // is 1.
    EXPECT_EQ(lineas, (QStringList{QStringLiteral("4 GIN 0.33 1.65 3"), QStringLiteral("4 TONICA 0.33 0.66 1"),
                                   QStringLiteral("5 GIN 0.33 1.65 3"), QStringLiteral("5 TONICA 0.33 0.66 1"),
                                   QStringLiteral("6 GIN 0.34 1.7 3"), QStringLiteral("6 TONICA 0.34 0.68 1")}));
    EXPECT_EQ(total, 700);
    // Two fixed combinations: the first component shares the two, a later
    // one its single unit.
    std::tie(lineas, total) = pulsa("ZETA", QStringLiteral("2"), {QStringLiteral("GIN"), QStringLiteral("TONICA")});
    // Two units among three round up this time: 0.67 + 0.67 leaves 0.66 for the last, so the last
    // share can also be the smaller one. GIN comes to 3.35 + 3.35 + 3.30 = 10.00, and with 2.00
    // for TONICA the total is 1200 cents.
    EXPECT_EQ(lineas, (QStringList{QStringLiteral("4 GIN 0.67 3.35 3"), QStringLiteral("4 TONICA 0.33 0.66 1"),
                                   QStringLiteral("5 GIN 0.67 3.35 3"), QStringLiteral("5 TONICA 0.33 0.66 1"),
                                   QStringLiteral("6 GIN 0.66 3.3 3"), QStringLiteral("6 TONICA 0.34 0.68 1")}));
    EXPECT_EQ(total, 1200);
    // A price typed by each operator is shared: the last takes the cent
    // the others leave.
    std::tie(lineas, total) = pulsa("COMBI", QStringLiteral("1"), {QStringLiteral("ABIERTO")},
                                    {QStringLiteral("10,00"), QStringLiteral("10,00"), QStringLiteral("10,00")});
    // Here the price is split and the quantity stays 1 on each line: 10.00 / 3 gives 3.33 twice,
    // and the last gets 10.00 - 6.66 = 3.34. The three answers of 10,00 thus sell 10.00 in all,
    // and not 30.00.
    EXPECT_EQ(lineas, (QStringList{QStringLiteral("4 ABIERTO 1 3.33 0"), QStringLiteral("5 ABIERTO 1 3.33 0"),
                                   QStringLiteral("6 ABIERTO 1 3.34 0")}));
    EXPECT_EQ(total, 1000);
}

// Through the orders key and an article key: each of three operators'
// lines of a plain article, a set menu and a fast-food article earns the
// whole part of a third of the article's points.
TEST_P(TeclasPedidosTest, EachOperatorsLineEarnsHisShareOfThePoints)
{
    // A weighed article (StockMax 1) is shared like a plain one: no scale
    // is read and no quantity asked.
    for (const auto &[codigo, tipo, stockMax] :
         {std::tuple{"PLANO", "X", 0}, std::tuple{"PESOP", "X", 1}, std::tuple{"MENUP", "M", 0},
          std::tuple{"FASTP", "F", 0}})
        c().execute(QStringLiteral("INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, DescripcionTactil, "
                                   "PVP1, TipoArticulo, Vendible, LugarPreparacion, PararCantidad, IVAarticulo, "
                                   "Calificador, StockMax, Puntos, CodigoBarras) "
                                   "VALUES (?, 'ZZP', ?, ?, 3, ?, ?, '1', ?, 10, 0, ?, 10, '0')"),
                    {QString::fromLatin1(codigo), QString::fromLatin1(codigo), QString::fromLatin1(codigo),
                     QString::fromLatin1(tipo), true, false, stockMax});
    // The four articles share one family, so the panel is loaded once and each round only has to
    // find its key.
    screen->panelArticulos->DimensionaArticulos(QStringLiteral("ZZP"));
    auto &venta = t->state<EstadoVenta>();
    for (const char *codigo : {"PLANO", "PESOP", "MENUP", "FASTP"}) {
        t.dialogs().expect(QStringLiteral("FrmCamareroGraficoMulti"), [](QDialog &d) {
            auto &picker = static_cast<FrmCamareroGraficoMulti &>(d);
            for (int b : {0, 1, 2})
                picker.EligeOperador(b);
            picker.Command3->click();
        });
        // The mode serves a single press, so the operators are chosen again for each article, and
        // the picker closes before any dialog of the article itself can open.
        screen->FpPedidos->click();
        // The fast-food builder is left without extras for every operator.
        if (QByteArray(codigo) == "FASTP")
            for (int i = 0; i < 3; ++i)
                t.dialogs().expect(QStringLiteral("FrmFastFood"), tpv::platform::ScriptedDialogs::reject());
        int boton = -1;
        for (int i = 0; i < 30 && boton < 0; ++i)
            if (screen->panelArticulos->catalogo().entrada(i).Codigo == QString::fromLatin1(codigo))
                boton = i;
        ASSERT_GE(boton, 0) << codigo;
        const qsizetype antes = venta.LineasTicket.size();
        screen->panelArticulos->BtArticulo_Click(boton);
        t.dialogs().verifyAllShown();
        QStringList lineas;
        for (qsizetype i = antes; i < venta.LineasTicket.size(); ++i)
            lineas << QStringLiteral("%1 %2 %3")
                          .arg(venta.LineasTicket.at(i).Operador, venta.LineasTicket.at(i).Codigo)
                          .arg(venta.LineasTicket.at(i).Puntos);
        // Each article is worth 10 points, and 10 / 3 is cut to 3 on every line. Nobody gets the
        // point left over, so the three lines together earn 9; the points are not made up on the
        // last line as the quantities are.
        EXPECT_EQ(lineas, (QStringList{QStringLiteral("4 %1 3").arg(QString::fromLatin1(codigo)),
                                       QStringLiteral("5 %1 3").arg(QString::fromLatin1(codigo)),
                                       QStringLiteral("6 %1 3").arg(QString::fromLatin1(codigo))}));
        // The plain and the weighed article share the one unit out.
        if (QByteArray(codigo) == "PLANO" || QByteArray(codigo) == "PESOP") {
            QStringList cantidades;
            for (qsizetype i = antes; i < venta.LineasTicket.size(); ++i)
                cantidades << QString::number(venta.LineasTicket.at(i).Cantidad);
            EXPECT_EQ(cantidades, (QStringList{QStringLiteral("0.33"), QStringLiteral("0.33"), QStringLiteral("0.34")}))
                << codigo;
        }
    }
}

// A long-running process stands in for a sound being played. What counts is that it has ended
// before the table plan opens, not just by the time the key's work is over.
TEST_P(TeclasPedidosTest, TheTablePlanKeyStopsTheNoticeSounds)
{
    auto &p = t->state<ParametrosPantallaVentas>();
    // With both PlaningGrafico and PlaningNumero off, the key opens FrmPlaning, which is the
    // dialog the test waits for.
    p.PlaningGrafico = false;
    p.PlaningNumero = false;
    auto *reproductor = new QProcess;
    reproductor->start(QStringLiteral("sleep"), {QStringLiteral("30")});
    // The process must be seen to run first; one that never started would also report NotRunning
    // later on.
    ASSERT_TRUE(reproductor->waitForStarted(5000));
    t->state<SonidosEnCurso>().Reproductores.append(reproductor);
    t.dialogs().expect(QStringLiteral("FrmPlaning"), [reproductor](QDialog &d) {
        // Checked inside the dialog, because that is the only moment that shows the order: sounds
        // stopped first, plan shown afterwards.
        EXPECT_EQ(reproductor->state(), QProcess::NotRunning);
        d.reject();
    });
    screen->CmdPlaning->click();
    t.dialogs().verifyAllShown();
    EXPECT_EQ(reproductor->state(), QProcess::NotRunning);
    // Stopping the sounds ends the process but leaves the object alive. The test still reads its
    // state after the press and deletes it itself.
    delete reproductor;
}

// A shared order press asks the modifiers of a plain article only and
// never weighs: a fast-food key that calls for modifiers goes straight to
// its builder for every operator, and a plain article sold by weight asks
// each operator its modifiers and is shared out from the quantity of the
// press whatever the scale reads.
TEST_P(TeclasPedidosTest, ASharedPressAsksNoFastFoodModifiersAndWeighsNothing)
{
    // A scale is set up, and further down Label7 shows a reading of 2,500, so that weighing would
    // be possible. The test would catch a press that took its quantity from there.
    t->state<AjustesDispositivos>().BalanzaTipo = QStringLiteral("0");
    auto &p = t->state<EstadoPantallaVentas>();
    // Both articles call for modifiers through Calificador, and pantalla names the one dialog each
    // may open. cantidades holds the lines expected, as operator and quantity.
    const struct {
        const char *codigo, *tipo;
        int stockMax;
        const char *pantalla;  // shown once for every operator
        QStringList cantidades;
    } casos[] = {
        {"FASTQ", "F", 0, "FrmFastFood", {QStringLiteral("4 1"), QStringLiteral("5 1"), QStringLiteral("6 1")}},
        {"PESOQ", "X", 1, "FrmModificaciones", {QStringLiteral("4 0.33"), QStringLiteral("5 0.33"), QStringLiteral("6 0.34")}},
    };
    for (const auto &caso : casos)
        c().execute(QStringLiteral("INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, DescripcionTactil, "
                                   "PVP1, TipoArticulo, Vendible, LugarPreparacion, PararCantidad, IVAarticulo, "
                                   "Calificador, StockMax, Puntos, CodigoBarras) "
                                   "VALUES (?, 'ZZQ', ?, ?, 3, ?, ?, '1', ?, 10, ?, ?, 0, '0')"),
                    {QString::fromLatin1(caso.codigo), QString::fromLatin1(caso.codigo),
                     QString::fromLatin1(caso.codigo), QString::fromLatin1(caso.tipo), true, false, true,
                     caso.stockMax});
    screen->panelArticulos->DimensionaArticulos(QStringLiteral("ZZQ"));
    auto &venta = t->state<EstadoVenta>();
    for (const auto &caso : casos) {
        // The reading is put on view again before each press, so every case starts with a weight
        // that it has to ignore.
        p.Label7Visible = true;
        p.Label7 = QStringLiteral("2,500");
        t.dialogs().expect(QStringLiteral("FrmCamareroGraficoMulti"), [](QDialog &d) {
            auto &picker = static_cast<FrmCamareroGraficoMulti &>(d);
            for (int b : {0, 1, 2})
                picker.EligeOperador(b);
            picker.Command3->click();
        });
        screen->FpPedidos->click();
        // The expected dialog comes three times, once for each operator, and is rejected each
        // time. Leaving it that way adds no modifiers but still keeps the operator's line.
        for (int i = 0; i < 3; ++i)
            t.dialogs().expect(QString::fromLatin1(caso.pantalla), tpv::platform::ScriptedDialogs::reject());
        int boton = -1;
        for (int i = 0; i < 30 && boton < 0; ++i)
            if (screen->panelArticulos->catalogo().entrada(i).Codigo == QString::fromLatin1(caso.codigo))
                boton = i;
        ASSERT_GE(boton, 0) << caso.codigo;
        const qsizetype antes = venta.LineasTicket.size();
        screen->panelArticulos->BtArticulo_Click(boton);
        t.dialogs().verifyAllShown();
        QStringList lineas;
        for (qsizetype i = antes; i < venta.LineasTicket.size(); ++i)
            lineas << venta.LineasTicket.at(i).Operador + u' ' + QString::number(venta.LineasTicket.at(i).Cantidad);
        // The fast-food article gives each operator a whole unit. The weighed one shares the
        // single unit of the press as 0.33, 0.33 and 0.34; shared out from the reading of 2.5,
        // each part would be above 0.8.
        EXPECT_EQ(lineas, caso.cantidades) << caso.codigo;
    }
}

// Every qualifier of every loaded group counts, whichever group holds it.
TEST(CodigoLibreCalificador, TheLowestFreeCodeFrom1To999OverEveryGroup)
{
    // Builds one group for each inner list, with a qualifier for each code in it. An empty inner
    // list gives a group without qualifiers, and an empty outer list gives no groups at all.
    const auto grupos = [](const QList<QStringList> &codigos) {
        QList<GrupoModificadores> lista(codigos.size());
        for (qsizetype i = 0; i < codigos.size(); ++i)
            for (const QString &c : codigos.at(i))
                lista[i].Calificadores.append(CalificadorDeGrupo{c, QStringLiteral("X")});
        return lista;
    };
    QStringList todos;
    for (int i = 1; i <= 999; ++i)
        todos << QString::number(i);
    // In the first case 1 and 4 are in one group and 2 in another, so 3 is the lowest gap over
    // both. Spaces around a code and a code above 999 are accepted and leave 1 free. With all 999
    // codes taken, split as 500 and 499, the answer is an empty text and not an error.
    const struct {
        QList<QStringList> codigos;
        QString libre;
    } casos[] = {
        {{{QStringLiteral("1"), QStringLiteral("4")}, {QStringLiteral("2")}}, QStringLiteral("3")},
        {{}, QStringLiteral("1")},
        {{{}, {}}, QStringLiteral("1")},
        {{{QStringLiteral(" 2 "), QStringLiteral("1000")}}, QStringLiteral("1")},
        {{todos.mid(0, 500), todos.mid(500)}, QString()},
    };
    for (const auto &c : casos)
        EXPECT_EQ(DameCodigoLibreCalificador(grupos(c.codigos)), c.libre) << c.codigos.size();
    // A code that is not a number stops the search with an error, even though another code could
    // have been worked out from the rest.
    EXPECT_THROW(DameCodigoLibreCalificador(grupos({{QStringLiteral("1")}, {QStringLiteral("x")}})), ErrorPrograma);
}

TEST(DetenSonidos, EveryPlayerStillPlayingIsStopped)
{
    test::TestApp t;
    // The player is a plain process that would run for 30 seconds, so if it is found stopped
    // during the test, it was stopped on purpose.
    auto *reproductor = new QProcess;
    reproductor->start(QStringLiteral("sleep"), {QStringLiteral("30")});
    ASSERT_TRUE(reproductor->waitForStarted(5000));
    t->state<SonidosEnCurso>().Reproductores.append(reproductor);
    // Another sound command must not end a player that is already running. The check that follows
    // makes sure that it is DetenSonidos that stops it.
    EjecutaComandoMci(t.app(), QStringLiteral("Play algo"));
    EXPECT_EQ(reproductor->state(), QProcess::Running);
    DetenSonidos(t.app());
    EXPECT_EQ(reproductor->state(), QProcess::NotRunning);
    delete reproductor;
}

// GoogleTest runs TEST_P bodies only for a suite that has been instantiated, so the fixture's
// tests depend on this line. The two plain TEST cases above do not.
TPV_ENGINE_TEST_SUITE(TeclasPedidosTest);

} // namespace
} // namespace tpv
