// Prepaid and company cards on the payment screens, on both engines: the
// prepaid key pays what the balance covers with a card line stored with
// the sale; a company card chosen on the two-method screen pays its part
// only when the balance covers it, charged with the sale in its
// transaction (nothing is written while the payment screens are open).
#include "rights/operadores_huella.h"
#include "customers/frm_clientes2.h"
#include "customers/frm_recarga_t_empresa2.h"
#include "customers/frm_t_empresa.h"
#include "customers/saldo_tarjeta.h"
#include "customers/bonos.h"
#include "state/parametros_cobro.h"
#include "core/articulos.h"
#include "core/data_environment.h"
#include "core/formato.h"
#include "core/lineas_mesa.h"
#include "core/totales_documento.h"
#include "orders/cargar_mesa.h"
#include "payment/frm_cobrar.h"
#include "payment/frm_dos_cobros.h"
#include "sales/frm_ventas_tactil_super.h"
#include "sales/panel_articulos.h"
#include "startup/formas_pago_iva.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_impresion.h"
#include "state/estado_pantalla_ventas.h"
#include "state/parametros_pantalla_ventas.h"
#include "core/venta_abierta.h"
#include "dos_articulos.h"
#include "espera_aviso.h"
#include "support/till_test.h"
#include "ui/frm_cambia_cantidad.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/touch_button.h"
#include "ui/touch_edit.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace tpv {
namespace {

// Plays the till operator on the sales and payment screens, then compares the stored rows with
// what those screens showed. Each test starts from the two-article sale built in SetUp, whose
// price in cents is kept in total, and adds the customer, voucher or article it needs. The modal
// dialogs are answered by handlers queued with expect, so a handler has to be queued before the
// click that opens its dialog, and a dialog opened from another is queued inside the outer
// handler. verifyAllShown then proves that the queued dialogs really appeared. Balances, sales and
// vouchers are read back from the database through the helpers here.
class TarjetaPrepagoScreen : public test::TillTest
{
protected:
    // The order matters. The TJE row goes in before CargaFormasCobro so that tests can find that
    // method in the Formas() of the payment sessions, and the till settings are in place before
    // the sales screen opens. The booleans are bound as parameters, which keeps one SQL text for
    // both engines.
    void SetUp() override
    {
        TillTest::SetUp();
        loadStartupState();
        sesion().execute(QStringLiteral("INSERT INTO FormasPago (Codigo, Descripcion, TipoImpresion, Orden, SoloPagos, VisiblesTablets) "
                                        "VALUES ('TJE', 'TARJETA PREPAGO', 'F', 3, ?, ?)"),
                         {false, true});
        CargaFormasCobro(t.app());
        CargaTiposIva(t.app());
        t->state<AjustesCaja>().SerieTerminal = QStringLiteral("A");
        t->state<AjustesImpresion>().ImprimeTicket = t->state<AjustesImpresion>().ImprimeTicketFijo = false;
        screen = openSalesScreen();
        total = test::PulsaDosArticulos(*screen);
    }

    db::Connection &sesion() { return t->state<DataEnvironment>().Connection1().session(); }

    // The balance is given in euros, so cliente(5) is read back by saldo() as 500. The internal
    // code P1 identifies the balance and its movements, while the card code TP1 identifies the
    // vouchers. This is a plain INSERT, so a test that needs Pepa twice deletes her row first.
    void cliente(double saldo)
    {
        sesion().execute(QStringLiteral("INSERT INTO Clientes (CodInterno, Codigo, Nombre, SaldoActual) VALUES ('P1', 'TP1', 'Pepa Prepago', ?)"),
                         {saldo});
    }
    // Queries the table on each call instead of keeping a value, so a test can compare the balance
    // inside a payment handler with the balance after the sale.
    Centimos saldo()
    {
        return ACentimos(sesion().query(QStringLiteral("SELECT SaldoActual FROM Clientes WHERE CodInterno = 'P1'"))
                             .number(QStringLiteral("SaldoActual")));
    }
    // The customer key picks Pepa.
    void eligePepa(FrmCobrar &cobrar)
    {
        // Needs cliente() to have run. The lowercase search text has to match one customer
        // exactly, as index 0 is then certain to be Pepa. A failed ASSERT leaves just this
        // handler, without choosing anybody, and the calling test goes on.
        t.dialogs().expect(QStringLiteral("FrmClientes2"), [](QDialog &d) {
            auto &selector = static_cast<FrmClientes2 &>(d);
            selector.Buscar(QStringLiteral("pepa"));
            ASSERT_EQ(selector.Clientes().size(), 1);
            selector.EligeCliente(0);
        });
        cobrar.CmdClientes->click();
    }
    // si presses the first key without looking at the text; aviso names the full message expected,
    // and also lets a question go ahead, as the balance question in the first test shows. Both
    // just queue an answer, so they come before the click that raises the message.
    void si() { t.dialogs().expect(QStringLiteral("FrmMensaje"), platform::ScriptedDialogs::clickButton(QStringLiteral("Command1"))); }
    void aviso(const QString &texto) { test::EsperaAviso(t, texto); }
    // The next message holds `parte`; its first key is pressed.
    void avisoQueDice(const QString &parte)
    {
        // The handler runs after this method has returned, so parte is captured by value. The text
        // is read from the shared dialog state, and the key press is done by calling the scripted
        // click directly on the dialog received.
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [this, parte](QDialog &d) {
            EXPECT_TRUE(t->state<EstadoDialogos>().TextoMensaje.contains(parte))
                << t->state<EstadoDialogos>().TextoMensaje.toStdString();
            platform::ScriptedDialogs::clickButton(QStringLiteral("Command1"))(d);
        });
    }
    db::Recordset venta()
    {
        // There is no filter by document: the result holds all sales not yet deleted. Tests that
        // expect one record after each round of a loop therefore have to empty VentasSinZeta
        // between rounds.
        return sesion().query(QStringLiteral("SELECT Documento, Importe, FormaPago FROM VentasSinZeta"));
    }
    // The card line is found by its article code within the document. Its amount is negative, as
    // it takes money off the sale: a card that paid 2,00 gives -200. A sale without such a line
    // gives 0.
    Centimos lineaTarjeta(const QString &documento)
    {
        const db::Recordset l = sesion().query(
            QStringLiteral("SELECT Numerico FROM LineasVentasSinZeta WHERE Documento = ? AND CodigoArticulo = '0097'"), {documento});
        return l.isEmpty() ? 0 : ACentimos(l.number(QStringLiteral("Numerico")));
    }

    // The stored amount of the table's line of that article.
    Centimos precioEnMesa(const QString &codigo)
    {
        // Takes the first line with that code. The -1 for an absent line keeps it apart from a
        // line that is there at a price of 0.
        db::Recordset rs = DameLineasMesa(t.app(), t->state<EstadoVenta>().MesaActual);
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            if (rs.text(QStringLiteral("Codigo")) == codigo)
                return ACentimos(rs.number(QStringLiteral("Precio")));
        return -1;
    }

    // Vouchers in use, Pepa without balance, and her card TP1 a voucher for
    // `unidades` of the article of the sale's first line, which is returned.
    LineaTicket conBonoDeLaPrimeraLinea(double unidades)
    {
        // Both switches are needed for a voucher to take a line; the test with offers off clears
        // the second one again after calling this.
        t->state<ParametrosCobro>().UsoBonos = true;
        t->state<ParametrosPantallaVentas>().UsarOfertas = true;
        cliente(0);
        // Index 1 is the sale's first line and index 2 its second. The line is copied, so its
        // price, quantity and description can still be compared after the sale has been closed.
        const LineaTicket primera = t->state<EstadoVenta>().LineasTicket.at(1);
        Bono b;
        b.CodigoTarjeta = QStringLiteral("TP1");
        b.CodArticuloBono = primera.Codigo;
        // MaxBono is the voucher's limit and Numero, left untouched here, counts the uses from 0.
        // A limit of 2 with Numero 0 therefore has room for two units.
        b.MaxBono = unidades;
        GrabaBono(t.app(), b);
        return primera;
    }

    std::unique_ptr<FrmVentasTactilSuper> screen;
    // In cents, as shown before any customer, voucher or discount is applied. A test that builds a
    // different sale has to read it again.
    Centimos total = 0;
};

TEST_P(TarjetaPrepagoScreen, TheBalancePaysWhatItCoversAndTheRestIsPaidInCash)
{
    // saldo is what the card holds and tomado what the key should take, the smaller of balance and
    // sale. A sale of 900 gives {1900, 900} and {200, 200}.
    struct Caso {
        Centimos saldo;
        Centimos tomado;
    };
    // The second case is meant to be a partial payment. With a sale of 2,00 or less the card would
    // cover it whole and that branch would go untested.
    ASSERT_GT(total, 200);
    // A balance above the sale pays it all; one below pays what it has.
    for (const Caso c : {Caso{total + 1000, total}, Caso{200, 200}}) {
        SCOPED_TRACE(c.saldo);
        cliente(DeCentimos(c.saldo));
        t.dialogs().expect(QStringLiteral("FrmCobrar"), [&](QDialog &d) {
            auto &cobrar = static_cast<FrmCobrar &>(d);
            eligePepa(cobrar);
            const Centimos aPagar = cobrar.sesion().TotalCentimos();
            ASSERT_EQ(aPagar, total);
            aviso(QStringLiteral("Dispone de  ") + FormateaCentimos(c.saldo) + QStringLiteral(" €\r ¿Desea continuar?"));
            cobrar.fpBtn1->click();
            EXPECT_EQ(cobrar.sesion().TotalCentimos(), total - c.tomado);
            // Nothing is written while the payment is open.
            EXPECT_EQ(saldo(), c.saldo);
            // Once the card has paid a part, the exit key is gone and the payment has to be
            // closed. When the card pays nothing the key stays, as the test without a balance
            // checks.
            EXPECT_FALSE(cobrar.cmdSalir->isVisible());
            cobrar.CmdCobrar->click();
        });
        screen->CmdF12->click();
        t.dialogs().verifyAllShown();
        EXPECT_EQ(saldo(), c.saldo - c.tomado);
        db::Recordset v = venta();
        ASSERT_EQ(v.recordCount(), 1);
        // Importe is what remains after the card: a sale of 900 with 200 taken is stored as 700,
        // with a card line of -200.
        EXPECT_EQ(ACentimos(v.number(QStringLiteral("Importe"))), total - c.tomado);
        EXPECT_EQ(lineaTarjeta(v.text(QStringLiteral("Documento"))), -c.tomado);
        // The next round inserts P1 again and counts the stored sales, so both rows go. The two
        // article keys then rebuild the same sale, which keeps total valid.
        sesion().execute(QStringLiteral("DELETE FROM VentasSinZeta"));
        sesion().execute(QStringLiteral("DELETE FROM Clientes WHERE CodInterno = 'P1'"));
        screen->panelArticulos->BtArticulo[0]->click();
        screen->panelArticulos->BtArticulo[1]->click();
    }
}

// On a table whose prices exclude VAT the card line takes off what the
// balance paid, not that amount with the tax added on top.
TEST_P(TarjetaPrepagoScreen, OnATableWithoutVatTheBalanceTakesOffWhatItPays)
{
    const QString mesa = t->state<EstadoVenta>().MesaActual;
    sesion().execute(QStringLiteral("UPDATE DefMesas SET DesactivaIva = ? WHERE nMesa = ?"), {true, mesa});
    // The table is loaded again after the update so that the open sale takes up the changed VAT
    // flag; the ASSERT on ComoTaIva inside the payment confirms it did.
    CargarMesa(t.app(), mesa);
    cliente(2.0);
    Centimos aPagar = 0;
    t.dialogs().expect(QStringLiteral("FrmCobrar"), [&](QDialog &d) {
        auto &cobrar = static_cast<FrmCobrar &>(d);
        ASSERT_FALSE(cobrar.ComoTaIva);
        eligePepa(cobrar);
        // The amount is read from the payment screen because total was taken before the table's
        // VAT flag changed. It has to exceed the 2,00 of balance for the payment to be partial.
        aPagar = cobrar.sesion().TotalCentimos();
        ASSERT_GT(aPagar, 200);
        si();
        cobrar.fpBtn1->click();
        EXPECT_EQ(cobrar.sesion().TotalCentimos(), aPagar - 200);
        cobrar.CmdCobrar->click();
    });
    screen->CmdF12->click();
    t.dialogs().verifyAllShown();
    EXPECT_EQ(saldo(), 0);
    db::Recordset v = venta();
    ASSERT_EQ(v.recordCount(), 1);
    EXPECT_EQ(ACentimos(v.number(QStringLiteral("Importe"))), aPagar - 200);
}

// The prepaid-card method chosen with the card read pays from its balance
// and leaves the pay key to close the sale.
TEST_P(TarjetaPrepagoScreen, ThePrepaidMethodWithTheCardReadPaysAndKeepsThePayKey)
{
    cliente(DeCentimos(total + 1000));
    t.dialogs().expect(QStringLiteral("FrmCobrar"), [&](QDialog &d) {
        auto &cobrar = static_cast<FrmCobrar &>(d);
        eligePepa(cobrar);
        // Rows of the payment list count from 1 while Formas() counts from 0, hence the i + 1. A
        // fila still at 0 means that TJE was not loaded.
        int fila = 0;
        for (int i = 0; i < cobrar.sesion().Formas().size(); ++i)
            if (cobrar.sesion().Formas().at(i).Codigo == u"TJE")
                fila = i + 1;
        ASSERT_GT(fila, 0);
        // Choosing the row raises the question itself, so its answer is queued before
        // SeleccionaFila and not before the pay key.
        si();
        cobrar.SeleccionaFila(fila);
        // The balance exceeds the sale by 10,00, so nothing is left to pay, yet the sale is not
        // closed until the pay key is pressed. Afterwards the card keeps total + 1000 - total =
        // 1000.
        EXPECT_EQ(cobrar.sesion().TotalCentimos(), 0);
        ASSERT_TRUE(cobrar.CmdCobrar->isVisible());
        cobrar.CmdCobrar->click();
    });
    screen->CmdF12->click();
    t.dialogs().verifyAllShown();
    db::Recordset v = venta();
    ASSERT_EQ(v.recordCount(), 1);
    EXPECT_EQ(lineaTarjeta(v.text(QStringLiteral("Documento"))), -total);
    EXPECT_EQ(saldo(), 1000);
}

// The same key is refused for two different reasons: first with no card read, then with Pepa's
// card at a balance of 0. Neither refusal changes the amount or takes away the exit key, so the
// payment can still be left without storing a sale.
TEST_P(TarjetaPrepagoScreen, WithoutACustomerOrABalanceTheKeyOnlyTellsSo)
{
    cliente(0);
    t.dialogs().expect(QStringLiteral("FrmCobrar"), [&](QDialog &d) {
        auto &cobrar = static_cast<FrmCobrar &>(d);
        aviso(QStringLiteral("Es necesario pasar la tarjeta antes de pulsar \r TARJETA PREPAGO"));
        cobrar.fpBtn1->click();
        eligePepa(cobrar);
        aviso(QStringLiteral("No dispone de saldo"));
        cobrar.fpBtn1->click();
        EXPECT_EQ(cobrar.sesion().TotalCentimos(), total);
        EXPECT_TRUE(cobrar.cmdSalir->isVisible());
        cobrar.cmdSalir->click();
    });
    screen->CmdF12->click();
    t.dialogs().verifyAllShown();
    EXPECT_TRUE(venta().isEmpty());
}

TEST_P(TarjetaPrepagoScreen, TheCompanyCardScreensCancelKeyCarriesItsPicture)
{
    // The screen is built but not shown, as the picture is already set by its constructor.
    // Converting both pictures to QImage compares their contents.
    frmTEmpresa tarjeta(t.app());
    ASSERT_NE(tarjeta.Command1, nullptr);
    EXPECT_EQ(tarjeta.Command1->picture().toImage(), ui::FrmDibujosMesas::ImageList48(45).toImage());
}

TEST_P(TarjetaPrepagoScreen, ACompanyCardPaysItsPartOfATwoMethodPaymentOnlyWhenItsBalanceCoversIt)
{
    cliente(5);
    // Runs one whole attempt through three nested dialogs: the payment, the two-method screen and
    // the card screen. parteTarjeta is the card's share in cents and paga says whether the balance
    // of 5,00 should cover it.
    const auto dosFormas = [&](Centimos parteTarjeta, bool paga) {
        t.dialogs().expect(QStringLiteral("FrmCobrar"), [&, parteTarjeta, paga](QDialog &d) {
            auto &cobrar = static_cast<FrmCobrar &>(d);
            eligePepa(cobrar);
            t.dialogs().expect(QStringLiteral("Frm2Cobros"), [&, parteTarjeta, paga](QDialog &s) {
                auto &dos = static_cast<Frm2Cobros &>(s);
                for (int i = 0; i < dos.sesion().Formas().size(); ++i)
                    if (dos.sesion().Formas().at(i).Codigo == u"TJE")
                        dos.EligePago1(i);
                dos.PonImportePago1(parteTarjeta);
                t.dialogs().expect(QStringLiteral("frmTEmpresa"), [&, paga](QDialog &e) {
                    auto &tarjeta = static_cast<frmTEmpresa &>(e);
                    EXPECT_EQ(tarjeta.Transaccion_bien, paga);
                    // The balance was charged while the screen was open.
                    EXPECT_EQ(saldo(), 500);
                    if (!paga) {
                        EXPECT_EQ(tarjeta.lblResultado->text(),
                                  QStringLiteral("El saldo de la tarjeta es insuficiente para realizar la compra. "
                                                 "La Tarjeta dispone de 5€"));
                    }
                    // The card screen is closed with reject even when the card can pay. The
                    // two-method screen still reports paga, so the result does not depend on how
                    // this dialog was closed.
                    e.reject();
                });
                dos.CmdCobrar->click();
                EXPECT_EQ(dos.resultadoTarjetaEmpresa, paga);
                EXPECT_EQ(saldo(), 500);
                // After a refusal both payment screens stay open and each has to be left with its
                // exit key. After an accepted card they close by themselves, so no key is pressed.
                if (!paga)
                    dos.cmdSalir->click();
            });
            cobrar.CmdCobro2->click();
            if (!paga)
                cobrar.cmdSalir->click();
        });
        screen->CmdF12->click();
        t.dialogs().verifyAllShown();
    };
    // The refused attempt goes first because it leaves the sale and the 5,00 as they were for the
    // second. 600 is above the balance of 500 and is refused; 500 equals it exactly and is
    // accepted, leaving 0.
    dosFormas(600, false);
    EXPECT_EQ(saldo(), 500);
    EXPECT_TRUE(venta().isEmpty());
    dosFormas(500, true);
    EXPECT_EQ(saldo(), 0);
    db::Recordset v = venta();
    ASSERT_EQ(v.recordCount(), 1);
    // A two-method payment is stored under its own code instead of that of either method. Importe
    // keeps the whole total, unlike with the prepaid key, and the card's share of 500 is found in
    // movimiento.
    EXPECT_EQ(v.text(QStringLiteral("FormaPago")), QStringLiteral("XXX"));
    EXPECT_EQ(ACentimos(v.number(QStringLiteral("Importe"))), total);
    const db::Recordset mov = sesion().query(QStringLiteral("SELECT importe, Descripcion FROM movimiento WHERE CodigoCliente = 'P1'"));
    ASSERT_EQ(mov.recordCount(), 1);
    EXPECT_EQ(ACentimos(mov.number(QStringLiteral("importe"))), 500);
}

// Another till spends the balance while the payment screens are open: the
// sale is refused whole, nothing of it is written and the balance is what
// the other till left (the card had been charged at once, and given back
// by hand when the sale failed).
TEST_P(TarjetaPrepagoScreen, ACompanyCardBalanceSpentMeanwhileRefusesTheSaleWhole)
{
    // The amounts make the card pass the first check and fail the last one: 400 fits in the
    // balance of 500, another till takes 300, and the 200 left no longer cover the 400 when the
    // sale is closed.
    cliente(5);
    t.dialogs().expect(QStringLiteral("FrmCobrar"), [&](QDialog &d) {
        auto &cobrar = static_cast<FrmCobrar &>(d);
        eligePepa(cobrar);
        t.dialogs().expect(QStringLiteral("Frm2Cobros"), [&](QDialog &s) {
            auto &dos = static_cast<Frm2Cobros &>(s);
            for (int i = 0; i < dos.sesion().Formas().size(); ++i)
                if (dos.sesion().Formas().at(i).Codigo == u"TJE")
                    dos.EligePago1(i);
            dos.PonImportePago1(400);
            t.dialogs().expect(QStringLiteral("frmTEmpresa"), [&](QDialog &e) {
                EXPECT_TRUE(static_cast<frmTEmpresa &>(e).Transaccion_bien);
                e.accept();
            });
            // This click returns with the card accepted but not charged, which leaves a gap for
            // the other till's withdrawal just below. Done before the click, the withdrawal would
            // make the card screen itself refuse.
            dos.CmdCobrar->click();
            // Another till takes 3,00 of the 5,00.
            ASSERT_EQ(DescuentaSaldoTarjeta(t.app(), QStringLiteral("P1"), 300).Estado, EstadoSaldo::Hecho);
            // The closing's refusal, once the payment is left.
            avisoQueDice(QStringLiteral("No dispone de saldo"));
        });
        cobrar.CmdCobro2->click();
    });
    screen->CmdF12->click();
    t.dialogs().verifyAllShown();
    // The refusal leaves neither a sale nor a movement. The balance of 200 is the work of the
    // other till alone: 500 - 300.
    EXPECT_TRUE(venta().isEmpty());
    EXPECT_EQ(saldo(), 200);
    EXPECT_TRUE(sesion().query(QStringLiteral("SELECT importe FROM movimiento WHERE CodigoCliente = 'P1'")).isEmpty());
}

TEST_P(TarjetaPrepagoScreen, TheCustomersVoucherPaysTheLineItCovers)
{
    // Five uses are offered to the first line, and the use count checked at the end equals the
    // line's quantity.
    const LineaTicket primera = conBonoDeLaPrimeraLinea(5);
    t.dialogs().expect(QStringLiteral("FrmCobrar"), [&](QDialog &d) {
        auto &cobrar = static_cast<FrmCobrar &>(d);
        eligePepa(cobrar);
        EXPECT_EQ(cobrar.sesion().TotalCentimos(), total - ACentimos(primera.Precio));
        // Spent with the sale: nothing is written while the payment is open.
        EXPECT_EQ(ExisteBono(t.app(), QStringLiteral("TP1")).first().Numero, 0);
        // The reduction exists in the payment session alone; the line stored for the table still
        // has its full price until the sale is closed.
        EXPECT_EQ(precioEnMesa(primera.Codigo),
                  ACentimos(primera.Precio));
        cobrar.CmdCobrar->click();
    });
    screen->CmdF12->click();
    t.dialogs().verifyAllShown();
    db::Recordset v = venta();
    ASSERT_EQ(v.recordCount(), 1);
    EXPECT_EQ(ACentimos(v.number(QStringLiteral("Importe"))), total - ACentimos(primera.Precio));
    const db::Recordset l = sesion().query(
        QStringLiteral("SELECT Descripcion, Numerico FROM LineasVentasSinZeta WHERE Documento = ? AND CodigoArticulo = ?"),
        {v.text(QStringLiteral("Documento")), primera.Codigo});
    ASSERT_EQ(l.recordCount(), 1);
    EXPECT_EQ(l.text(QStringLiteral("Descripcion")), QStringLiteral(".Bono ") + primera.Descripcion);
    // A line paid by the voucher is not removed from the document. It is stored with the .Bono
    // prefix and an amount of 0, and the voucher's count goes up by the line's quantity.
    EXPECT_EQ(l.number(QStringLiteral("Numerico")), 0);
    EXPECT_EQ(ExisteBono(t.app(), QStringLiteral("TP1")).first().Numero, primera.Cantidad);
}

// The voucher is offered the line unit by unit: a line of three units and
// a voucher with two uses left pay two units and charge the third, the
// table's line split into single units in the sale's transaction; a line
// of one unit is taken whole and stays one line.
TEST_P(TarjetaPrepagoScreen, AVoucherWithFewerUsesThanTheLinePaysTheUnitsItHasRoomFor)
{
    // unidades is the quantity sold on the first line and libres the units the voucher should pay.
    // The voucher has two uses in both rounds, so the first runs out of uses and the second leaves
    // one unused.
    struct Caso {
        int unidades;
        int libres;
    };
    for (const Caso c : {Caso{3, 2}, Caso{1, 1}}) {
        SCOPED_TRACE(c.unidades);
        // Each round sells a different quantity, so the table, the vouchers, the customers and the
        // stored sales are emptied before the new sale is keyed in.
        VaciaMesa(t.app(), t->state<EstadoVenta>().MesaActual);
        sesion().execute(QStringLiteral("DELETE FROM Bonos"));
        sesion().execute(QStringLiteral("DELETE FROM Clientes"));
        sesion().execute(QStringLiteral("DELETE FROM LineasVentasSinZeta"));
        sesion().execute(QStringLiteral("DELETE FROM VentasSinZeta"));
        // The old screen is destroyed first. Assigning directly would open the new one while the
        // old one was still alive, since the right-hand side is evaluated before the pointer lets
        // go of its object.
        screen.reset();
        screen = openSalesScreen();
        // The quantity keyed before the article's key.
        t->state<EstadoPantallaVentas>().txtCantidad = QString::number(c.unidades);
        test::PulsaDosArticulos(*screen);
        // The sale is not the one from SetUp any more, so the total is read from the screen's
        // label. With three units it includes three times the first article's price.
        total = ACentimos(screen->LblTotal->text());
        ASSERT_EQ(t->state<EstadoVenta>().LineasTicket.at(1).Cantidad, c.unidades);
        const LineaTicket primera = conBonoDeLaPrimeraLinea(2);
        // The voucher works by units here, so the price of one unit is used and not the line's
        // Precio, which covers the whole quantity.
        const Centimos unidad = ACentimos(primera.Punitario);
        t.dialogs().expect(QStringLiteral("FrmCobrar"), [&](QDialog &d) {
            auto &cobrar = static_cast<FrmCobrar &>(d);
            eligePepa(cobrar);
            EXPECT_EQ(cobrar.sesion().TotalCentimos(), total - c.libres * unidad);
            cobrar.CmdCobrar->click();
        });
        screen->CmdF12->click();
        t.dialogs().verifyAllShown();
        db::Recordset v = venta();
        ASSERT_EQ(v.recordCount(), 1);
        EXPECT_EQ(ACentimos(v.number(QStringLiteral("Importe"))), total - c.libres * unidad);
        db::Recordset l = sesion().query(
            QStringLiteral("SELECT Descripcion, Cantidad, Numerico FROM LineasVentasSinZeta WHERE Documento = ? AND CodigoArticulo = ?"),
            {v.text(QStringLiteral("Documento")), primera.Codigo});
        // The stored sale has one row for each unit: three rows for the line of three, one for the
        // line of one.
        ASSERT_EQ(l.recordCount(), c.unidades);
        int libres = 0;
        Centimos cobrado = 0;
        for (l.moveFirst(); !l.eof(); l.moveNext()) {
            EXPECT_EQ(l.number(QStringLiteral("Cantidad")), 1);
            const bool libre = l.text(QStringLiteral("Descripcion")) == QStringLiteral(".Bono ") + primera.Descripcion;
            libres += libre ? 1 : 0;
            cobrado += ACentimos(l.number(QStringLiteral("Numerico")));
            EXPECT_EQ(ACentimos(l.number(QStringLiteral("Numerico"))), libre ? 0 : unidad);
        }
        EXPECT_EQ(libres, c.libres);
        // For {3, 2} this leaves one unit charged, and for {1, 1} none. The loop also checks each
        // row by itself, so a wrong split with the right sum would still fail.
        EXPECT_EQ(cobrado, (c.unidades - c.libres) * unidad);
        EXPECT_EQ(ExisteBono(t.app(), QStringLiteral("TP1")).first().Numero, c.libres);
    }
}

// A line worth the bottle points counts one unit more: the voucher pays it
// with that unit, another line of the pass keeps its own, and the sale
// stores both as the payment screen showed them.
TEST_P(TarjetaPrepagoScreen, TheBottlePointsUnitIsStoredWithTheVoucherPass)
{
    // The limit is the line's quantity plus the extra unit. For a line of 1 unit the voucher
    // allows 2 and ends completely used.
    const LineaTicket primera = conBonoDeLaPrimeraLinea(t->state<EstadoVenta>().LineasTicket.at(1).Cantidad + 1);
    const LineaTicket segunda = t->state<EstadoVenta>().LineasTicket.at(2);
    // The threshold is the lower of the two lines' points, so both lines reach it and both get the
    // extra unit, though just the first is covered by the voucher.
    t->state<ParametrosCobro>().BonoBotMax = std::min(primera.Puntos, segunda.Puntos);
    t.dialogs().expect(QStringLiteral("FrmCobrar"), [&](QDialog &d) {
        auto &cobrar = static_cast<FrmCobrar &>(d);
        eligePepa(cobrar);
        // The extra unit has no price effect: the total drops by the first line's price and the
        // second line costs the same as before.
        EXPECT_EQ(cobrar.sesion().TotalCentimos(), total - ACentimos(primera.Precio));
        cobrar.CmdCobrar->click();
    });
    screen->CmdF12->click();
    t.dialogs().verifyAllShown();
    db::Recordset v = venta();
    ASSERT_EQ(v.recordCount(), 1);
    EXPECT_EQ(ACentimos(v.number(QStringLiteral("Importe"))), total - ACentimos(primera.Precio));
    struct Caso {
        LineaTicket linea;
        QString descripcion;
        Centimos importe;
    };
    // The voucher line is stored free and renamed, the other with its own text and price. Both
    // have one unit more than the ticket line had when it was copied.
    for (const Caso &c : {Caso{primera, QStringLiteral(".Bono ") + primera.Descripcion, 0},
                          Caso{segunda, segunda.Descripcion, ACentimos(segunda.Precio)}}) {
        SCOPED_TRACE(c.linea.Codigo.toStdString());
        const db::Recordset l = sesion().query(
            QStringLiteral("SELECT Descripcion, Cantidad, Numerico FROM LineasVentasSinZeta WHERE Documento = ? AND CodigoArticulo = ?"),
            {v.text(QStringLiteral("Documento")), c.linea.Codigo});
        ASSERT_EQ(l.recordCount(), 1);
        EXPECT_EQ(l.text(QStringLiteral("Descripcion")), c.descripcion);
        EXPECT_EQ(l.number(QStringLiteral("Cantidad")), c.linea.Cantidad + 1);
        EXPECT_EQ(ACentimos(l.number(QStringLiteral("Numerico"))), c.importe);
    }
    EXPECT_EQ(ExisteBono(t.app(), QStringLiteral("TP1")).first().Numero, primera.Cantidad + 1);
}

// A customer the sale carries already has the card's vouchers applied as
// the payment screen opens; leaving puts the line back, paying spends it.
TEST_P(TarjetaPrepagoScreen, TheVoucherOfTheSalesCustomerTakesItsLineAtOpening)
{
    const LineaTicket primera = conBonoDeLaPrimeraLinea(5);
    // The customer is attached to the sale before the payment opens, so the handler finds the
    // reduced total without pressing the customer key.
    t->state<EstadoVenta>().PonCliente(QStringLiteral("P1"), QStringLiteral("TP1"), 0);
    t.dialogs().expect(QStringLiteral("FrmCobrar"), [&](QDialog &d) {
        auto &cobrar = static_cast<FrmCobrar &>(d);
        EXPECT_EQ(cobrar.sesion().TotalCentimos(), total - ACentimos(primera.Precio));
        cobrar.cmdSalir->click();
    });
    screen->CmdF12->click();
    t.dialogs().verifyAllShown();
    // Leaving the payment undoes the voucher in the open sale: the line has its plain description
    // again, without the .Bono prefix, and the voucher has no uses counted.
    EXPECT_EQ(t->state<EstadoVenta>().LineasTicket.at(1).Descripcion, primera.Descripcion);
    EXPECT_EQ(ExisteBono(t.app(), QStringLiteral("TP1")).first().Numero, 0);

    // The customer is attached again so that the second opening starts from the same state as the
    // first, whatever leaving the payment did to the sale.
    t->state<EstadoVenta>().PonCliente(QStringLiteral("P1"), QStringLiteral("TP1"), 0);
    t.dialogs().expect(QStringLiteral("FrmCobrar"), [&](QDialog &d) {
        auto &cobrar = static_cast<FrmCobrar &>(d);
        EXPECT_EQ(cobrar.sesion().TotalCentimos(), total - ACentimos(primera.Precio));
        cobrar.CmdCobrar->click();
    });
    screen->CmdF12->click();
    t.dialogs().verifyAllShown();
    db::Recordset v = venta();
    ASSERT_EQ(v.recordCount(), 1);
    EXPECT_EQ(ACentimos(v.number(QStringLiteral("Importe"))), total - ACentimos(primera.Precio));
    EXPECT_EQ(ExisteBono(t.app(), QStringLiteral("TP1")).first().Numero, primera.Cantidad);
}

// Vouchers go with the offers switch: with offers off the customer key
// attaches the customer and no voucher takes a line.
TEST_P(TarjetaPrepagoScreen, WithOffersOffTheCustomerKeyAppliesNoVoucher)
{
    conBonoDeLaPrimeraLinea(5);
    // This has to come after the helper, which turns offers on. The voucher itself exists and has
    // room for the line, so the switch is what keeps it from being applied.
    t->state<ParametrosPantallaVentas>().UsarOfertas = false;
    t.dialogs().expect(QStringLiteral("FrmCobrar"), [&](QDialog &d) {
        auto &cobrar = static_cast<FrmCobrar &>(d);
        eligePepa(cobrar);
        EXPECT_EQ(cobrar.sesion().TotalCentimos(), total);
        cobrar.CmdCobrar->click();
    });
    screen->CmdF12->click();
    t.dialogs().verifyAllShown();
    db::Recordset v = venta();
    ASSERT_EQ(v.recordCount(), 1);
    EXPECT_EQ(ACentimos(v.number(QStringLiteral("Importe"))), total);
    EXPECT_EQ(ExisteBono(t.app(), QStringLiteral("TP1")).first().Numero, 0);
}

// A voucher another till spends while the payment is open makes the sale
// fail whole: no document, the voucher as the other till left it.
TEST_P(TarjetaPrepagoScreen, AVoucherSpentElsewhereDuringThePaymentStoresNoSale)
{
    // The voucher has exactly as many uses as the line has units. When the other till spends them
    // all, the final count equals the line's quantity without this sale having added anything.
    const LineaTicket primera = conBonoDeLaPrimeraLinea(t->state<EstadoVenta>().LineasTicket.at(1).Cantidad);
    t.dialogs().expect(QStringLiteral("FrmCobrar"), [&](QDialog &d) {
        auto &cobrar = static_cast<FrmCobrar &>(d);
        eligePepa(cobrar);
        EXPECT_EQ(cobrar.sesion().TotalCentimos(), total - ACentimos(primera.Precio));
        // Plays the other till after the voucher has been applied on screen but before the sale is
        // closed. With a single voucher in the table no condition is needed.
        sesion().execute(QStringLiteral("UPDATE Bonos SET Numero = MaxBono"));
        avisoQueDice(QStringLiteral("El bono ya no tiene unidades"));
        cobrar.CmdCobrar->click();
    });
    screen->CmdF12->click();
    t.dialogs().verifyAllShown();
    EXPECT_TRUE(venta().isEmpty());
    EXPECT_EQ(ExisteBono(t.app(), QStringLiteral("TP1")).first().Numero, primera.Cantidad);
    // The table keeps its line at full price after the failure, so the sale is still there to be
    // paid.
    EXPECT_EQ(precioEnMesa(primera.Codigo),
              ACentimos(primera.Precio));
}

TEST_P(TarjetaPrepagoScreen, TheDiscountKeyReplacesTheSalesDiscount)
{
    // Operator 1 holds the discount right without a password.
    OperadorHuella op;
    op.Codigo = 1;
    op.Nombre = QStringLiteral("ANA");
    op.Grupo = QStringLiteral("OPERADORES");
    op.Permisos.append(PermisoGrupo{QStringLiteral("DESCUENTO"), QStringLiteral("1234"), true, false});
    t->state<EstadoOperadoresHuella>().ListaOperadoresHuella = {op};
    // Queues the number keyed in for the next press of the discount key. The text is copied
    // because the handler runs after this lambda has returned.
    const auto teclea = [&](const QString &texto) {
        t.dialogs().expect(QStringLiteral("FrmCambiaCantidad"), [texto](QDialog &k) {
            static_cast<FrmCambiaCantidad &>(k).txtCantidad->setText(texto);
            k.accept();
        });
    };
    // Always works from the undiscounted total and rounds the discount, not the remainder. For a
    // total of 1000, 12,5 % takes off 125 and leaves 875; applied on top of the earlier 10 % it
    // would leave less.
    const auto conDescuento = [&](double porcentaje) {
        return total - ACentimos(DeCentimos(total) * porcentaje / 100);
    };
    t.dialogs().expect(QStringLiteral("FrmCobrar"), [&](QDialog &d) {
        auto &cobrar = static_cast<FrmCobrar &>(d);
        teclea(QStringLiteral("10"));
        // The focus is moved to the pay key first, so finding it on the card field afterwards
        // proves that the discount key put it there.
        cobrar.CmdCobrar->setFocus();
        cobrar.CmdSinDescuento->click();
        EXPECT_EQ(cobrar.sesion().TotalCentimos(), conDescuento(10));
        EXPECT_EQ(cobrar.CmdSinDescuento->caption(), QStringLiteral("10%"));
        EXPECT_EQ(cobrar.focusWidget(), cobrar.txtTarjeta);  // ready for a card
        // A second discount replaces the first.
        teclea(QStringLiteral("12,5"));
        cobrar.CmdSinDescuento->click();
        EXPECT_EQ(cobrar.sesion().TotalCentimos(), conDescuento(12.5));
        // An out-of-range number raises the notice and the 12,5 % already applied stays. Closing
        // the keypad without accepting, further down, likewise leaves it unchanged.
        teclea(QStringLiteral("150"));
        aviso(QStringLiteral("El descuento debe ser un número entre 0 y 100"));
        cobrar.CmdSinDescuento->click();
        EXPECT_EQ(cobrar.sesion().TotalCentimos(), conDescuento(12.5));
        t.dialogs().expect(QStringLiteral("FrmCambiaCantidad"), [](QDialog &k) { k.reject(); });
        cobrar.CmdSinDescuento->click();
        EXPECT_EQ(cobrar.sesion().TotalCentimos(), conDescuento(12.5));
        cobrar.CmdCobrar->click();
    });
    screen->CmdF12->click();
    t.dialogs().verifyAllShown();
    db::Recordset v = sesion().query(QStringLiteral("SELECT Importe, Descuento FROM VentasSinZeta"));
    ASSERT_EQ(v.recordCount(), 1);
    EXPECT_EQ(ACentimos(v.number(QStringLiteral("Importe"))), conDescuento(12.5));
    // The percentage is stored with its decimals next to the reduced amount. It is the second
    // discount that reaches the sale, not the first or a sum of both.
    EXPECT_EQ(v.number(QStringLiteral("Descuento")), 12.5);
}

TEST_P(TarjetaPrepagoScreen, ASurchargeCustomerPaysTheSurchargeOnTopAndTheSaleIsStoredWithIt)
{
    sesion().execute(QStringLiteral("INSERT INTO Clientes (CodInterno, Codigo, Nombre, RecargoEquivalencia) "
                                    "VALUES ('R1', 'TR1', 'Rita Recargo', ?)"),
                     {true});
    // Lives outside the handler because the amount shown during the payment is compared with the
    // stored sale after the dialog has closed.
    Centimos conRecargo = 0;
    t.dialogs().expect(QStringLiteral("FrmCobrar"), [&](QDialog &d) {
        auto &cobrar = static_cast<FrmCobrar &>(d);
        // Picking this customer opens two dialogs, the selector and then the surcharge notice, so
        // both are queued in that order before the key is pressed.
        const auto eligeRita = [&] {
            t.dialogs().expect(QStringLiteral("FrmClientes2"), [](QDialog &c) {
                auto &selector = static_cast<FrmClientes2 &>(c);
                selector.Buscar(QStringLiteral("rita"));
                ASSERT_EQ(selector.Clientes().size(), 1);
                selector.EligeCliente(0);
            });
            t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), [&](QDialog &m) {
                EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QStringLiteral("Este cliente tiene recargo de equivalencia."));
                m.accept();
            });
            cobrar.CmdClientes->click();
        };
        eligeRita();
        conRecargo = cobrar.sesion().TotalCentimos();
        EXPECT_GT(conRecargo, total);
        EXPECT_TRUE(t->state<EstadoVenta>().AplicaRecargoEquivalencia);
        EXPECT_EQ(cobrar.LblClientes->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        // Taking the customer off takes the surcharge off.
        t.dialogs().expect(QStringLiteral("FrmClientes2"), platform::ScriptedDialogs::reject());
        // With a customer attached, leaving the selector without a choice leads to a question.
        // Answering yes takes the customer off, and with her the surcharge, the flag in the sale
        // and the red name.
        si();
        cobrar.CmdClientes->click();
        EXPECT_EQ(cobrar.sesion().TotalCentimos(), total);
        EXPECT_FALSE(t->state<EstadoVenta>().AplicaRecargoEquivalencia);
        EXPECT_EQ(cobrar.LblClientes->palette().color(QPalette::WindowText), QColor(255, 255, 255));
        eligeRita();
        // Picking her a second time gives the same amount as the first, so the surcharge is worked
        // out from the plain sale and does not pile up.
        EXPECT_EQ(cobrar.sesion().TotalCentimos(), conRecargo);
        cobrar.CmdCobrar->click();
    });
    screen->CmdF12->click();
    t.dialogs().verifyAllShown();
    db::Recordset v = venta();
    ASSERT_EQ(v.recordCount(), 1);
    EXPECT_EQ(ACentimos(v.number(QStringLiteral("Importe"))), conRecargo);
}

TEST_P(TarjetaPrepagoScreen, ASoldTopUpArticleCreditsTheCardWithItsSecondPriceOnceTheSaleIsStored)
{
    cliente(5);
    // The article sells at its first price and credits its second: the customer pays 18 and the
    // card gains 20. The type E marks it as a top-up.
    sesion().execute(QStringLiteral("INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, TipoArticulo, PVP1, PVP2, "
                                    "PVP10, IVAarticulo) VALUES ('RECA', '01', 'Recarga tarjeta', 'E', 18, 20, 18, 21)"));
    // The articles are loaded again after the insert so that the code typed on the sales screen is
    // found.
    RecargaArticulos(t.app());
    // Adds the top-up line to the sale and queues the payment, but does not open it. The caller
    // still has to queue the top-up screen before pressing CmdF12.
    const auto vende = [&] {
        // The line tells the operator the card is read when the bill is closed.
        aviso(QStringLiteral("Para realizar la recarga, cierre la cuenta y introduzca la tarjeta"));
        QTest::keyClicks(screen->TxtCodigo, QStringLiteral("RECA"));
        QTest::keyClick(screen->TxtCodigo, Qt::Key_Return);
        t.dialogs().expect(QStringLiteral("FrmCobrar"), [&](QDialog &d) { static_cast<FrmCobrar &>(d).CmdCobrar->click(); });
    };
    struct Caso {
        const char *tarjeta;  // typed on the top-up screen; empty: Cancelar
        Centimos saldo;       // the balance afterwards
    };
    // The cancelled round goes first since it leaves the balance at 500. The second credits 2000
    // on top of that, which gives 2500.
    for (const Caso c : {Caso{"", 500}, Caso{"TP1", 2500}}) {
        SCOPED_TRACE(c.tarjeta);
        vende();
        // Filled in by the top-up screen's handler and used after it has closed, to check the
        // stored amount.
        double precio = 0;
        t.dialogs().expect(QStringLiteral("frmRecargaTEmpresa2"), [&](QDialog &d) {
            auto &r = static_cast<frmRecargaTEmpresa2 &>(d);
            precio = r.PVP;
            // Sold at the line's price, credited at the second price.
            EXPECT_EQ(r.lblRecarga->text(), QStringLiteral("20€ Pagado ") + TextoNumero(precio) + u'€');
            EXPECT_EQ(r.ImporteRecarga(), 2000);
            // The accept key stays hidden until a card has been read with Command1.
            EXPECT_FALSE(r.CmdAceptar->isVisibleTo(&r));
            // The tick and the cross of the picture holder.
            ASSERT_FALSE(ui::FrmDibujosMesas::ImageList48(45).isNull());
            ASSERT_FALSE(ui::FrmDibujosMesas::ImageList48(46).isNull());
            // Two null images would compare equal, so the picture checks mean something only
            // because the null checks above passed.
            EXPECT_EQ(r.CmdAceptar->picture().toImage(), ui::FrmDibujosMesas::ImageList48(45).toImage());
            EXPECT_EQ(r.cmdCancelar->picture().toImage(), ui::FrmDibujosMesas::ImageList48(46).toImage());
            if (QString::fromLatin1(c.tarjeta).isEmpty()) {
                r.cmdCancelar->click();
                return;
            }
            r.txtCodigoTarjeta->setText(QString::fromLatin1(c.tarjeta));
            r.Command1->click();
            EXPECT_EQ(r.LblNombre->text(), QStringLiteral("Nombre: Pepa Prepago"));
            EXPECT_EQ(r.lblSaldo->text(), QStringLiteral("Saldo: 5"));
            aviso(QStringLiteral("Se procede a recargar el saldo en 20€ ¿Esta todo correcto? "));
            r.CmdAceptar->click();
        });
        // The cancellation notice comes after the top-up screen has closed, so it is queued behind
        // that screen and before the key that starts the payment.
        if (QString::fromLatin1(c.tarjeta).isEmpty())
            aviso(QStringLiteral("recarga cancelada"));
        screen->CmdF12->click();
        t.dialogs().verifyAllShown();
        EXPECT_EQ(saldo(), c.saldo);
        // The balance alone records the top-up; the sale's line holds the money.
        EXPECT_EQ(sesion().query(QStringLiteral("SELECT COUNT(*) AS n FROM Movimiento")).integer(QStringLiteral("n")), 0);
        // The sale is stored either way, with the line at its own price.
        db::Recordset v = venta();
        ASSERT_EQ(v.recordCount(), 1);
        // The card's credit of 20 plays no part in the sale: the document adds the price paid for
        // the line to the two usual articles, whether or not the card was topped up.
        EXPECT_EQ(ACentimos(v.number(QStringLiteral("Importe"))), total + ACentimos(precio));
        // The sale is removed so that the next round counts one record again, and the two keys
        // rebuild the usual articles. Pepa stays, as the next round needs her 5,00.
        sesion().execute(QStringLiteral("DELETE FROM VentasSinZeta"));
        screen->panelArticulos->BtArticulo[0]->click();
        screen->panelArticulos->BtArticulo[1]->click();
    }
}

// Parameterised tests do not run until a suite is instantiated; this does it for the engines.
TPV_ENGINE_TEST_SUITE(TarjetaPrepagoScreen);

} // namespace
} // namespace tpv
