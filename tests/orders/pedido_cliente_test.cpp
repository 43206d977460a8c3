// The customer-orders key: the customer chosen and confirmed, the order's
// number, note and delivery-note number, the customer on the orders table
// and the driver chosen; the delivery customer dialog; the driver picker.
#include "access/login_camarero.h"
#include "core/ajustes_maquina.h"
#include "core/operadores.h"
#include "customers/frm_clientes2.h"
#include "customers/frm_nuevo_cliente.h"
#include "orders/frm_mensaje_cliente_seleccionado.h"
#include "orders/pedido_cliente.h"
#include "kitchen/envio_cocina.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_impresoras.h"
#include "state/estado_cliente_venta.h"
#include "state/estado_cobro.h"
#include "state/estado_pantalla_ventas.h"
#include "core/venta_abierta.h"
#include "state/estado_pedido_cliente.h"
#include "support/test_app.h"
#include "support/test_database.h"
#include "support/sesion_que_falla.h"
#include "core/data_environment.h"
#include "ui/frm_cambia_cantidad.h"
#include "ui/touch_edit.h"
#include "ui/touch_button.h"

#include <QCheckBox>
#include <QLabel>
#include <QLayout>
#include <QCursor>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <utility>

#include <gtest/gtest.h>

namespace {

using namespace tpv;
using platform::ScriptedDialogs;

// Customers "0" (various) and "7" (ANA, with remarks and a card balance);
// the orders table 999 and the counter table 1, both empty.
class PedidoClienteTest : public test::AppTest
{
protected:
    // Both steps handed to TomaPedidoCliente are replaced here by recorders, so a test can see
    // which tables were opened, in what order, and whether the driver was asked for.
    void SetUp() override
    {
        AppTest::SetUp();
        db().execute(QStringLiteral("INSERT INTO Clientes (CodInterno, Codigo, Nombre, Direccion, Telefono, Observaciones, "
                                    "Descuento, Puntos, SaldoActual) VALUES ('0', '0', 'VARIOS', '', '', '', 0, 0, 0)"));
        // Discount 12.5, points 30 and balance 20.75 come back in the expectations below; a change
        // here has to be followed there.
        db().execute(QStringLiteral("INSERT INTO Clientes (CodInterno, Codigo, Nombre, Direccion, Telefono, Observaciones, "
                                    "Descuento, Puntos, SaldoActual) VALUES ('7', 'T7', 'ANA', 'Calle Mayor 1', '600111222', "
                                    "'Timbre roto', 12.5, 30, 20.75)"));
        for (const char *m : {"999", "1"})
            db().execute(QStringLiteral("INSERT INTO DefMesas (nMesa, Descripcion) VALUES (?, 'M')"), {QString::fromLatin1(m)});
        auto &caja = t->state<AjustesCaja>();
        // Orders go to table 999, and table 1 is where the till returns when an order is given up.
        // Series "A" is the second letter of the delivery-note counter "AA".
        caja.PedidosMesa = QStringLiteral("999");
        caja.MesaDefecto = QStringLiteral("1");
        caja.SerieTerminal = QStringLiteral("A");
        // Notes the table and whether the hourglass was up at that moment, then makes the table
        // the current one, so that the rest of the order works on it.
        pasos.cambiomesa = [this](const QString &m) {
            mesas << m;
            const QCursor *cursor = QGuiApplication::overrideCursor();
            esperaEnCambio << (cursor && cursor->shape() == Qt::WaitCursor);
            t->state<EstadoVenta>().PonMesaActual(m);
        };
        // The flag is read while the step runs because it is already false again when
        // TomaPedidoCliente returns.
        pasos.CmdOperador_click = [this] { repartidorSolo = t->state<EstadoPedidoCliente>().SoloRepartidores; ++operador; };
    }

    // The picker answers with the customer of that code, or leaves.
    void eligeCliente(const QString &codigo)
    {
        t.dialogs().expect(QStringLiteral("FrmClientes2"), [codigo](QDialog &d) {
            EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the picker shows the normal pointer";
            auto &picker = static_cast<FrmClientes2 &>(d);
            // The list has to be filled before it can be searched, and EligeCliente takes a
            // position in that list, not a customer code.
            picker.MostrarTodos();
            for (int i = 0; i < picker.Clientes().size(); ++i)
                if (picker.Clientes().at(i).CodInterno == codigo)
                    return picker.EligeCliente(i);
            // Reached when no customer has the code, which is how a test makes the operator leave
            // the picker: it asks for a code that does not exist.
            d.reject();
        });
    }

    // Answers the confirmation. With `imprimir` the print box is ticked first, since the click on
    // either key ends the dialog.
    void confirma(bool si, bool imprimir = false)
    {
        t.dialogs().expect(QStringLiteral("FrmMensajeClienteSeleccionado"), [si, imprimir](QDialog &d) {
            EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the dialog shows the normal pointer";
            auto &dlg = static_cast<FrmMensajeClienteSeleccionado &>(d);
            if (imprimir)
                dlg.Check2->click();
            (si ? dlg.Command1 : dlg.Command2)->click();
        });
    }

    // Expects the notice that the order is given up. The text is checked while the notice is open,
    // as other dialogs use the same TextoMensaje.
    void anulado()
    {
        t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), [this](QDialog &d) {
            EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QStringLiteral("Se anula Pedido cliente"));
            d.accept();
        });
    }

    // The column name goes into the SQL text because a name cannot be a bound parameter; the table
    // number is bound. The value is returned as a variant since the columns asked for hold
    // numbers, texts and flags.
    QVariant columna(const QString &col, const QString &mesa = QStringLiteral("999"))
    {
        db::Recordset rs = db().query(QStringLiteral("SELECT %1 AS v FROM DefMesas WHERE nMesa = ?").arg(col), {mesa});
        rs.moveFirst();
        return rs.value(QStringLiteral("v"));
    }

    // Gives -1 when the counter has no row, which tells "no number was taken" apart from any
    // number a counter can hold.
    qlonglong contador(const QString &codigo)
    {
        db::Recordset rs = db().query(QStringLiteral("SELECT Numero FROM ContadorDocumentos WHERE Codigo = ?"), {codigo});
        return rs.isEmpty() ? -1 : rs.integer(QStringLiteral("Numero"));
    }

    PasosPedidoCliente pasos;
    QStringList mesas;
    QList<bool> esperaEnCambio;
    bool repartidorSolo = false;
    int operador = 0;
};

TEST_P(PedidoClienteTest, TheVariousCustomerIsAskedAgainThenTheOrderIsNumberedAndGetsItsDriver)
{
    // Keeps the receipt printer out of this test; the order note has a test of its own.
    t->state<EstadoPantallaVentas>().ImprimirReciboCliente = false;
    // Two pickers are queued: choosing "0" does not settle the order but opens the picker again,
    // and the second answer is the one that counts.
    eligeCliente(QStringLiteral("0"));
    eligeCliente(QStringLiteral("7"));
    confirma(true);
    ASSERT_TRUE(TomaPedidoCliente(t.app(), pasos));
    EXPECT_TRUE(t.dayLog().contains(QStringLiteral("Seleccionado cliente varios para pedidos")));
    EXPECT_EQ(mesas, QStringList{QStringLiteral("999")});
    EXPECT_EQ(esperaEnCambio, QList<bool>{true}) << "the hourglass while the orders table opens";
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // The order number on the table and counter "PD" must agree. Both begin at 1 because the
    // counter did not exist before.
    EXPECT_EQ(columna(QStringLiteral("NPedido")).toLongLong(), 1);
    EXPECT_EQ(contador(QStringLiteral("PD")), 1);
    EXPECT_EQ(columna(QStringLiteral("Cliente")).toString(), QStringLiteral("7"));
    EXPECT_DOUBLE_EQ(columna(QStringLiteral("Descuento")).toDouble(), 12.5);
    // No "Imprimir": no delivery-note number.
    EXPECT_EQ(columna(QStringLiteral("Norden")).toString(), QStringLiteral("0"));
    EXPECT_EQ(operador, 1);
    // The driver filter is on while the operator step runs and off afterwards, so that the next
    // operator choice is not limited to drivers.
    EXPECT_TRUE(repartidorSolo);
    EXPECT_FALSE(t->state<EstadoPedidoCliente>().SoloRepartidores);
}

TEST_P(PedidoClienteTest, CancellingThePickerOrAnsweringNoAbandonsTheOrderWithNothingWritten)
{
    for (bool enDialogo : {false, true}) {
        SCOPED_TRACE(enDialogo ? "no in the dialog" : "picker cancelled");
        // The recorders belong to the fixture and keep their values between passes, so they are
        // emptied here.
        mesas.clear();
        operador = 0;
        // A customer left over from earlier, to show that giving up the order resets the sale to
        // "0" and does not just leave it as it was.
        t->state<EstadoVenta>().PonClienteActual(QStringLiteral("5"));
        if (enDialogo) {
            eligeCliente(QStringLiteral("7"));
            confirma(false);
        } else {
            eligeCliente(QStringLiteral("ninguno"));
        }
        anulado();
        EXPECT_FALSE(TomaPedidoCliente(t.app(), pasos));
        // The orders table is opened before the customer is asked for, so giving up means going
        // back to the default table.
        EXPECT_EQ(mesas, (QStringList{QStringLiteral("999"), QStringLiteral("1")}));
        EXPECT_EQ(t->state<EstadoVenta>().ClienteActual, QStringLiteral("0"));
        EXPECT_TRUE(t->state<EstadoClienteVenta>().NombreClienteVenta.isEmpty());
        EXPECT_EQ(columna(QStringLiteral("NPedido")).toLongLong(), 0);
        EXPECT_EQ(columna(QStringLiteral("Cliente")).toString(), QStringLiteral("0"));
        // The order counter has no row, so an abandoned order uses up no number.
        EXPECT_EQ(contador(QStringLiteral("PD")), -1);
        EXPECT_EQ(operador, 0);
    }
}

TEST_P(PedidoClienteTest, AnExistingOrderNumberIsKeptAndImprimirReservesOneDeliveryNote)
{
    // The first table has no numbers and gets 1 from both counters. The second already has order
    // 41 and a delivery note, so it keeps both and its counters stay without a row, shown as -1.
    const struct {
        qlonglong npedido;
        QString norden;
        QString nordenDespues;
        qlonglong contadorAlbaran;
    } casos[] = {
        {0, QStringLiteral("0"), QStringLiteral("AA0000000000001"), 1},
        {41, QStringLiteral("AA0000000000009"), QStringLiteral("AA0000000000009"), -1},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.npedido);
        // Removes what the pass before counted; otherwise the second case could not tell an
        // untouched counter from one already at 1.
        db().execute(QStringLiteral("DELETE FROM ContadorDocumentos"));
        // Impreso goes with Norden: it is set just when the table already has a delivery-note
        // number.
        db().execute(QStringLiteral("UPDATE DefMesas SET NPedido = ?, Norden = ?, Impreso = ? WHERE nMesa = '999'"),
                     {c.npedido, c.norden, c.norden != u"0"});
        eligeCliente(QStringLiteral("7"));
        confirma(true, true);
        ASSERT_TRUE(TomaPedidoCliente(t.app(), pasos));
        EXPECT_EQ(columna(QStringLiteral("NPedido")).toLongLong(), c.npedido == 0 ? 1 : c.npedido);
        EXPECT_EQ(contador(QStringLiteral("PD")), c.npedido == 0 ? 1 : -1);
        EXPECT_EQ(columna(QStringLiteral("Norden")).toString(), c.nordenDespues);
        EXPECT_EQ(contador(QStringLiteral("AA")), c.contadorAlbaran);
    }
}

// Amounts are whole cents. 12.5 % of 10000 is 1250, and of 1999 it is 249.875, rounded to 250.
// With a total of 0 the 300 left from before must be replaced by 0, not kept.
TEST_P(PedidoClienteTest, TheDiscountAmountIsThePercentOfTheTotal)
{
    const struct {
        Centimos total;
        Centimos antes, despues;
    } casos[] = {
        {10000, 0, 1250},
        {1999, 0, 250},
        {0, 300, 0},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.total);
        t->state<EstadoCobro>().TotalACobrar = c.total;
        t->state<EstadoCobro>().ImporteDescontado = c.antes;
        eligeCliente(QStringLiteral("7"));
        confirma(true);
        ASSERT_TRUE(TomaPedidoCliente(t.app(), pasos));
        EXPECT_EQ(t->state<EstadoCobro>().ImporteDescontado, c.despues);
    }
}

TEST_P(PedidoClienteTest, TheOrderNoteGoesToTheReceiptPrinterWhenTheReceiptOptionIsOn)
{
    const QString ruta = t.folder().file(QStringLiteral("ticket.prn"));
    // Creates the empty file that plays the printer; the temporary QFile closes it at the end of
    // the statement.
    QFile(ruta).open(QIODevice::WriteOnly);
    // Port names are looked up in the machine settings, so mapping COM1 to this file makes the
    // printed bytes end up where the test can read them.
    t->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Puertos"), QStringLiteral("COM1"), ruta);
    t->state<AjustesImpresoras>().PuertoTicket = QStringLiteral("COM1");
    t->state<EstadoPantallaVentas>().ImprimirReciboCliente = true;
    eligeCliente(QStringLiteral("7"));
    confirma(true);
    ASSERT_TRUE(TomaPedidoCliente(t.app(), pasos));
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray impreso = f.readAll();
    EXPECT_TRUE(impreso.contains("*** P E D I D O n 1 ***")) << impreso.toStdString();
    EXPECT_TRUE(impreso.contains("Nombre : ANA"));
    EXPECT_TRUE(impreso.contains("Telf   : 600111222"));
}

// ---------------------------------------------------------------- the dialog

class ClienteSeleccionadoTest : public PedidoClienteTest
{
protected:
    // The dialog takes its contents when it is built, so the sale and customer state has to be
    // filled before a test creates one. Remarks and balance are not set here; what the dialog
    // shows for them matches the customer's row.
    void SetUp() override
    {
        PedidoClienteTest::SetUp();
        auto &venta = t->state<EstadoVenta>();
        auto &cliente = t->state<EstadoClienteVenta>();
        venta.PonClienteActual(QStringLiteral("7"));
        venta.PonCliente(venta.ClienteActual, QStringLiteral("T7"), venta.DescuentoActual);
        venta.PonDescuentoActual(12.5);
        cliente.NombreClienteVenta = QStringLiteral("ANA");
        cliente.DireccionCliente = QStringLiteral("Calle Mayor 1");
        cliente.TelefonoCliente = QStringLiteral("600111222");
        cliente.PuntosCliente = 30;
        t->state<EstadoDialogos>().TextoMensaje = QStringLiteral("¿Es correcto el Cliente ?");
    }

    // Queries again on each use, so a check made after a key press sees what is stored at that
    // moment.
    db::Recordset fila()
    {
        db::Recordset rs = db().query(QStringLiteral("SELECT * FROM Clientes WHERE CodInterno = '7'"));
        rs.moveFirst();
        return rs;
    }

    // The keyboard prompt answers the text; `inicial`, when given, is the
    // text it opens with and `titulo` its caption.
    void teclea(const QString &texto, const QString &inicial = QString(), const QString &titulo = QString())
    {
        t.dialogs().expect(QStringLiteral("FrmNuevoCliente"), [this, texto, inicial, titulo](QDialog &d) {
            auto &prompt = static_cast<FrmNuevoCliente &>(d);
            // The test is for null, not for empty: leaving the argument out skips the check, while
            // an empty text would be compared.
            if (!inicial.isNull()) {
                EXPECT_EQ(prompt.txtTexto->text(), inicial);
            }
            if (!titulo.isNull()) {
                EXPECT_EQ(prompt.lblTitulo->text(), titulo);
            }
            prompt.txtTexto->setText(texto);
            d.accept();
        });
    }
};

// The positions in lblCliente are fixed and used by number in the other tests: 0 name, 1 address,
// 2 telephone, 3 discount, 4 code, 5 points, 6 remarks, 7 card balance.
TEST_P(ClienteSeleccionadoTest, ItShowsTheCustomerAndAcceptingWithoutEditingChangesNothing)
{
    FrmMensajeClienteSeleccionado dlg(t.app());
    EXPECT_EQ(dlg.LblMensaje->text(), QStringLiteral("¿Es correcto el Cliente ?"));
    const QStringList esperado{QStringLiteral("ANA"), QStringLiteral("Calle Mayor 1"), QStringLiteral("600111222"),
                               QStringLiteral("12,5"), QStringLiteral("T7"), QStringLiteral("30"),
                               QStringLiteral("Timbre roto"), QStringLiteral("20,75")};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(dlg.lblCliente[size_t(i)]->text(), esperado[i]) << i;
        EXPECT_TRUE(dlg.lblCliente[size_t(i)]->isReadOnly()) << i;
    }
    // A locked field ignores a touch.
    dlg.CampoCliente_Click(0);
    dlg.Command1->click();
    EXPECT_TRUE(dlg.Resultado());
    EXPECT_EQ(fila().text(QStringLiteral("Nombre")), QStringLiteral("ANA"));
    EXPECT_DOUBLE_EQ(fila().number(QStringLiteral("Descuento")), 12.5);
}

TEST_P(ClienteSeleccionadoTest, EditedFieldsAreStoredAndAnEmptiedOneKeepsItsValue)
{
    FrmMensajeClienteSeleccionado dlg(t.app());
    // The edit key shows a timed notice before it unlocks the fields, so its answer is queued
    // ahead of the click.
    t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), ScriptedDialogs::accept());
    dlg.Command3->click();
    EXPECT_TRUE(dlg.EditandoCliente);
    // Points and card balance stay locked.
    EXPECT_TRUE(dlg.lblCliente[5]->isReadOnly());
    EXPECT_TRUE(dlg.lblCliente[7]->isReadOnly());
    // Blanks count as emptied: the name must still be ANA both in the row and in the sale's state.
    teclea(QStringLiteral("   "));
    dlg.CampoCliente_Click(0);
    // The quote, the semicolon and the dashes must come back exactly as typed, which holds when
    // the text reaches the database as a value and not as part of the statement.
    teclea(QStringLiteral("Calle Nueva 2'); DROP TABLE Clientes; --"), QStringLiteral("Calle Mayor 1"),
           QStringLiteral("Modificar Dirección"));
    dlg.CampoCliente_Click(1);
    // Typed with a decimal comma and stored as the number 7.5.
    teclea(QStringLiteral("7,5"));
    dlg.CampoCliente_Click(3);
    teclea(QStringLiteral("Llamar antes"));
    dlg.CampoCliente_Click(6);
    dlg.Command1->click();
    EXPECT_TRUE(dlg.Resultado());
    const db::Recordset r = fila();
    EXPECT_EQ(r.text(QStringLiteral("Nombre")), QStringLiteral("ANA"));
    EXPECT_EQ(r.text(QStringLiteral("Direccion")), QStringLiteral("Calle Nueva 2'); DROP TABLE Clientes; --"));
    EXPECT_DOUBLE_EQ(r.number(QStringLiteral("Descuento")), 7.5);
    EXPECT_EQ(r.text(QStringLiteral("Observaciones")), QStringLiteral("Llamar antes"));
    // Accepting updates the running sale as well as the customer's row; otherwise the order would
    // go on with the old address and discount.
    EXPECT_EQ(t->state<EstadoClienteVenta>().NombreClienteVenta, QStringLiteral("ANA"));
    EXPECT_EQ(t->state<EstadoClienteVenta>().DireccionCliente, QStringLiteral("Calle Nueva 2'); DROP TABLE Clientes; --"));
    EXPECT_DOUBLE_EQ(t->state<EstadoVenta>().DescuentoActual, 7.5);
    EXPECT_EQ(t->state<EstadoPedidoCliente>().ObservacionesCliente, QStringLiteral("Llamar antes"));
}

TEST_P(ClienteSeleccionadoTest, AsAPlainNoticeItHasNoCancelKeyAndAceptarEndsAtTheMiddle)
{
    for (const int tipo : {1, 2}) {
        // Set before the dialog is built, because the constructor reads the type and puts it back
        // to 2.
        t->state<EstadoDialogos>().TipoMensaje = tipo;
        FrmMensajeClienteSeleccionado dlg(t.app());
        dlg.resize(800, 600);
        // The dialog is not shown, so the layout has to be applied by hand before the key
        // positions mean anything.
        dlg.layout()->setGeometry(dlg.rect());
        // isHidden is used because in a dialog that was not shown isVisible would be false for
        // every key.
        EXPECT_EQ(dlg.Command2->isHidden(), tipo == 1) << tipo;
        if (tipo == 1)
            EXPECT_LE(dlg.Command1->geometry().right(), dlg.width() / 2) << tipo;
        else
            EXPECT_GE(dlg.Command1->geometry().left(), dlg.width() / 2) << tipo;
        // The next caller asks a question again.
        EXPECT_EQ(t->state<EstadoDialogos>().TipoMensaje, 2);
    }
}

// Two ways of not saving. Cancelling throws away a typed name; a discount that is not a number
// stops the accept key and leaves the dialog open.
TEST_P(ClienteSeleccionadoTest, CancellingAfterEditingOrABadDiscountWritesNothing)
{
    for (bool cancela : {true, false}) {
        SCOPED_TRACE(cancela ? "cancelled" : "bad discount");
        FrmMensajeClienteSeleccionado dlg(t.app());
        t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), ScriptedDialogs::accept());
        dlg.Command3->click();
        teclea(cancela ? QStringLiteral("OTRA") : QStringLiteral("diez"));
        dlg.CampoCliente_Click(cancela ? 0 : 3);
        if (cancela) {
            dlg.Command2->click();
            EXPECT_FALSE(dlg.Resultado());
        } else {
            // Queued just before the accept click that raises it. The discount is checked at that
            // point, not when the text is typed.
            t.dialogs().expect(QStringLiteral("FrmMensaje"), [this](QDialog &d) {
                EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje,
                          QStringLiteral("El descuento debe ser un número entre 0 y 100"));
                d.accept();
            });
            dlg.Command1->click();
            EXPECT_NE(dlg.result(), QDialog::Accepted);
            EXPECT_FALSE(dlg.Resultado());
            // The wrong text stays in its field, so the operator can correct it.
            EXPECT_EQ(dlg.lblCliente[3]->text(), QStringLiteral("diez"));
        }
        EXPECT_EQ(fila().text(QStringLiteral("Nombre")), QStringLiteral("ANA"));
        EXPECT_DOUBLE_EQ(fila().number(QStringLiteral("Descuento")), 12.5);
        EXPECT_EQ(t->state<EstadoClienteVenta>().NombreClienteVenta, QStringLiteral("ANA"));
    }
}

TEST_P(ClienteSeleccionadoTest, TheOrderTimeIsAskedUntilInRangeAndALetterDropsIt)
{
    // In the first case 25 and -1 are refused as hours and 7 is taken, then 60 is refused as
    // minutes and 5 is taken: "07:05", padded to two digits. With "x" for the hour the time ends
    // up empty, even with 30 queued for the minutes.
    const struct {
        QStringList tecleado;
        QString hora;
    } casos[] = {
        {{QStringLiteral("25"), QStringLiteral("-1"), QStringLiteral("7"), QStringLiteral("60"), QStringLiteral("5")},
         QStringLiteral("07:05")},
        {{QStringLiteral("x"), QStringLiteral("30")}, QString()},
        {{QStringLiteral("23"), QStringLiteral("59")}, QStringLiteral("23:59")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tecleado.join(u' ').toStdString());
        FrmMensajeClienteSeleccionado dlg(t.app());
        // One keypad is queued per value, refused ones included, since the keypad is opened again
        // after each value out of range.
        for (const QString &valor : c.tecleado)
            t.dialogs().expect(QStringLiteral("FrmCambiaCantidad"), [this, valor](QDialog &d) {
                EXPECT_TRUE(static_cast<FrmCambiaCantidad &>(d).Titulo() == u"Hora"
                            || static_cast<FrmCambiaCantidad &>(d).Titulo() == u"Minutos");
                // As it stands: the keypad itself takes no letters.
                static_cast<FrmCambiaCantidad &>(d).txtCantidad->setText(valor);
                d.done(QDialog::Accepted);
            });
        dlg.SonicClickUltra1->click();
        // The time goes to the sale and to the label at once, without waiting for the accept key.
        EXPECT_EQ(t->state<EstadoVenta>().HoraPreparacionPedido, c.hora);
        EXPECT_EQ(dlg.Label13->text(), c.hora);
    }
}

TEST_P(ClienteSeleccionadoTest, ImprimirStartsOffEachTimeAndTheReceiptAndTimeOptionsAreKept)
{
    t->state<EstadoPantallaVentas>().ImprimirReciboCliente = true;
    {
        FrmMensajeClienteSeleccionado dlg(t.app());
        dlg.Check2->click();
        EXPECT_TRUE(t->state<EstadoPedidoCliente>().ImprimirAlbaranPedido);
        dlg.Check1->click();
        dlg.Check3->click();
        dlg.Command1->click();
    }
    EXPECT_FALSE(t->state<EstadoPantallaVentas>().ImprimirReciboCliente);
    // The receipt choice is also written to the settings, so it outlasts the dialog and its state.
    EXPECT_EQ(kAjusteImprimirReciboCliente.lee(t.app()), QStringLiteral("NO"));
    EXPECT_TRUE(t->state<EstadoEnvioCocina>().EnvioHoraPedir);
    FrmMensajeClienteSeleccionado otra(t.app());
    // Building the dialog is enough to switch the print option off; a tick from the order before
    // must not reserve a note for the next one.
    EXPECT_FALSE(t->state<EstadoPedidoCliente>().ImprimirAlbaranPedido);
    EXPECT_TRUE(otra.Check2->property("tag").toString().isEmpty());
    EXPECT_EQ(otra.Check1->property("tag").toString(), QStringLiteral("0"));
    EXPECT_TRUE(otra.Check3->isChecked());
    EXPECT_TRUE(t->state<EstadoEnvioCocina>().EnvioHoraPedir);
}

// One delivery-note number per order table: asked again, the table's number
// comes back and counter "A" + series stays where it is; on the server, a
// second till reserving for the same table while the first is between
// reading the table and taking its number waits, then finds the first's
// number and takes none.
TEST_P(PedidoClienteTest, TheDeliveryNoteOfTheOrdersTableIsReservedOnceAlsoByTwoTillsAtOnce)
{
    const QString primero = QStringLiteral("AA0000000000001");
    // The second call finds the number already on the table and returns it, so asking twice costs
    // one number.
    EXPECT_EQ(ReservaAlbaranPedido(t.app(), QStringLiteral("999"), QStringLiteral("A")), primero);
    EXPECT_EQ(ReservaAlbaranPedido(t.app(), QStringLiteral("999"), QStringLiteral("A")), primero);
    EXPECT_EQ(columna(QStringLiteral("Norden")).toString(), primero);
    EXPECT_TRUE(columna(QStringLiteral("Impreso")).toBool());
    EXPECT_EQ(contador(QStringLiteral("AA")), 1);
    if (!isServer())
        return;  // one till alone writes the desktop database

    // Both fields are put back, since together they say that the table has a number; the counter
    // row goes too, so the race starts from nothing.
    db().execute(QStringLiteral("UPDATE DefMesas SET Impreso = ?, Norden = '0' WHERE nMesa = '999'"), {false});
    db().execute(QStringLiteral("DELETE FROM ContadorDocumentos"));
    // A second app on the same database plays the other till, with the same series so that both
    // would draw on the same counter.
    test::TestApp otraCaja(connectionString());
    otraCaja->state<AjustesCaja>().SerieTerminal = QStringLiteral("A");
    // The first till's main session runs a hook once, before its first
    // statement on the document counters (another till acting right then);
    // it refuses nothing.
    test::SesionQueFalla &sesion = test::SesionQueFalla::envuelve(t->state<DataEnvironment>().Connection1());
    std::function<void()> antesDelContador;
    sesion.falla = [&](const QString &sql) {
        // The hook is emptied before it runs, so later statements on the counters do not start it
        // again. Returning false lets the statement go ahead.
        if (antesDelContador && sql.contains(QStringLiteral("ContadorDocumentos")))
            std::exchange(antesDelContador, nullptr)();
        return false;
    };
    // The watcher needs a connection of its own, because the first till's session is in the middle
    // of its reservation.
    auto vigia = database().openAnother();
    QString suyo;
    // Atomic because the main thread polls it while the other thread is running. `suyo` needs no
    // such care: it is read after the join.
    std::atomic<bool> hecho = false;
    std::thread otra;
    antesDelContador = [&] {
        otra = std::thread([&] {
            suyo = ReservaAlbaranPedido(otraCaja.app(), QStringLiteral("999"), QStringLiteral("A"));
            hecho = true;
        });
        // The other till either ends its reservation or waits for a lock.
        const auto tope = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Waits until the second till has finished or the server reports a session waiting for a
        // lock, so the first does not go on before the two really overlap. The ten-second limit
        // keeps the test from hanging if neither happens.
        while (!hecho && std::chrono::steady_clock::now() < tope
               && vigia->query(QStringLiteral("SELECT COUNT(*) AS n FROM pg_stat_activity "
                                              "WHERE datname = current_database() AND wait_event_type = 'Lock'"))
                               .integer(QStringLiteral("n"))
                          == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    };
    const QString mio = ReservaAlbaranPedido(t.app(), QStringLiteral("999"), QStringLiteral("A"));
    // The thread is started by the hook, so this fails if the first till did not touch the
    // counters; join on a thread that was not started would throw.
    ASSERT_TRUE(otra.joinable()) << "the reservation took no number";
    // Joined after the first reservation has returned. Doing it inside the hook could block for
    // good, as the second till may be waiting for a lock the first still holds.
    otra.join();
    EXPECT_EQ(mio, primero);
    EXPECT_EQ(suyo, primero);
    EXPECT_EQ(columna(QStringLiteral("Norden")).toString(), primero);
    // One number taken between the two tills. Had the second not waited, the counter would stand
    // at 2 and the tills could hold different notes.
    EXPECT_EQ(contador(QStringLiteral("AA")), 1);
}

TPV_ENGINE_TEST_SUITE(PedidoClienteTest);
// The derived fixture is a suite of its own and has to be instantiated too; the tests of its base
// are not run again through it.
TPV_ENGINE_TEST_SUITE(ClienteSeleccionadoTest);

// ---------------------------------------------------------------- the driver picker

TEST(RepartidoresPicker, OnlyActiveDriversWhileADriverIsChosenWhenAnyExistsElseTheRoomStaff)
{
    // Builds an operator whose name equals its code, with the two flags that decide whether it is
    // listed.
    const auto op = [](const char *codigo, bool activo, bool reparto) {
        DatosOperador o;
        o.Codigo = QString::fromLatin1(codigo);
        o.Nombre = o.Codigo;
        o.Activo = activo;
        o.Reparto = reparto;
        return o;
    };
    // Operator 3 is a driver but not active, so it is in neither list. In the third case it does
    // not count as an available driver either, and the picker falls back to operator 1.
    const struct {
        bool solo;
        QList<DatosOperador> operadores;
        QStringList listados;
    } casos[] = {
        {true, {op("1", true, false), op("2", true, true), op("3", false, true)}, {QStringLiteral("2")}},
        // The room staff only, without the drivers.
        {false, {op("1", true, false), op("2", true, true)}, {QStringLiteral("1")}},
        // No active driver: the room staff.
        {true, {op("1", true, false), op("3", false, true)}, {QStringLiteral("1")}},
    };
    for (const auto &c : casos) {
        test::TestApp t;
        // Operators and filter are set before the picker is built, because its list is read
        // straight after construction.
        t->state<EstadoOperadores>().ListaOperadoresOrden = c.operadores;
        t->state<EstadoPedidoCliente>().SoloRepartidores = c.solo;
        FrmCamareroGrafico picker(t.app());
        QStringList listados;
        // The comparison uses the code kept in each item's user data, not the text shown, and it
        // checks the order as well as the contents.
        for (int i = 0; i < picker.Lista->count(); ++i)
            listados << picker.Lista->item(i)->data(Qt::UserRole).toString();
        EXPECT_EQ(listados, c.listados) << c.solo;
    }
}

} // namespace
