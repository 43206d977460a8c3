// The order list: its grid of one row per order line, marking by touch and
// by driver, closing with the cash machine, modify, print and the on-screen
// listing, the driver and delivery-time changes, its clock and its ways of
// closing by itself.
#include "ui/frm_cambia_cantidad.h"
#include "ui/touch_edit.h"
#include "core/operadores.h"
#include "core/registro_diario.h"
#include "orders/aparcados_pedidos.h"
#include "orders/frm_aparcados_pedidos.h"
#include "orders/lista_pedidos.h"
#include "printing/frm_imprimir.h"
#include "state/estado_cajon.h"
#include "state/interruptores_inicio.h"
#include "state/parametros_cocina.h"
#include "state/parametros_filas_creadas.h"
#include "state/peticion_imprimir.h"
#include "access/frm_camarero_pulsera.h"
#include "access/login_camarero.h"
#include "state/ajustes_pantalla_ventas.h"
#include "state/estado_pantalla_ventas.h"
#include "state/estado_pedido_cliente.h"
#include "support/responde_mensaje.h"
#include "support/test_app.h"
#include "support/test_database.h"
#include "ui/touch_button.h"

#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QKeyEvent>

#include <QCoreApplication>
#include <QFocusEvent>

#include <gtest/gtest.h>

namespace {

using namespace tpv;

// Orders 1 (two lines, delivery time 14:30), 2 (one line) and 3 (one
// line), all of operator 2; operators 2 (LUIS) and 4 (PEDRO, driver).
class ListaPedidosTest : public test::AppTest
{
protected:
    // The base SetUp has to run first, because everything after it uses the database and
    // application it prepares. The four lines A, B, C and D all cost 2 and share the hour 12:00.
    // The tests count on them filling grid rows 0 to 3 in that order: order 1 in rows 0 and 1,
    // order 2 in row 2, order 3 in row 3.
    void SetUp() override
    {
        AppTest::SetUp();
        // LUIS has Reparto false and PEDRO true. That single difference is what the picker tests
        // use to tell a driver from any other operator.
        db().execute(QStringLiteral("INSERT INTO Operadores (Codigo, Nombre, Activo, Reparto) VALUES ('2', 'LUIS', ?, ?)"),
                     {true, false});
        db().execute(QStringLiteral("INSERT INTO Operadores (Codigo, Nombre, Activo, Reparto) VALUES ('4', 'PEDRO', ?, ?)"),
                     {true, true});
        // Loaded only after both inserts, so that the two operators are already in the table when
        // the application reads it.
        CargaOperadores(t.app());
        // Orders 2 and 3 store a blank rather than an empty Prepago, so the tests also cover a
        // delivery time that is present but holds only a space.
        for (const auto &[aparcado, codigo, prepago] : {std::tuple{1, "A", "14:30"}, std::tuple{1, "B", "14:30"},
                                                       std::tuple{2, "C", " "}, std::tuple{3, "D", " "}})
            db().execute(QStringLiteral("INSERT INTO AparcadosPedidos (Aparcado, Codigo, Clientes, NPedido, Precio, "
                                        "Operador, Prepago, Hora) VALUES (?, ?, '7', ?, 2, '2', ?, '12:00')"),
                         {aparcado, QString::fromLatin1(codigo), QString::number(aparcado), QString::fromLatin1(prepago)});
        // With this on, asking for an operator opens FrmCamareroGrafico. A test that turns it off
        // gets FrmCamareroPulsera instead and must queue that dialog.
        t->state<AjustesPantallaVentas>().OperadorGrafico = true;
    }

    // Returns one value per order line, sorted by Codigo, so positions 0 to 3 stand for A, B, C
    // and D whatever the test changed. The column name goes in through arg() because SQL cannot
    // bind an identifier. Trimming makes a stored blank compare equal to an empty string.
    QStringList columna(const QString &col)
    {
        QStringList r;
        db::Recordset rs = db().query(QStringLiteral("SELECT %1 AS v FROM AparcadosPedidos ORDER BY Codigo").arg(col));
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            r << rs.text(QStringLiteral("v")).trimmed();
        return r;
    }

    // Queues the yes answer for the next FrmMensaje. It has to be called before the click that
    // raises the question, since the dialog is answered while that click is still running.
    void si()
    {
        t.dialogs().expect(QStringLiteral("FrmMensaje"), platform::ScriptedDialogs::clickButton(QStringLiteral("Command1")));
    }
};

TEST_P(ListaPedidosTest, TheDriverAndTheTimeChangeEveryLineOfTheirOrderOnly)
{
    // The arguments run operator first, parked order second: driver 4 goes to order 1. The time
    // call likewise takes its value before the order number.
    ModificaPedidoPedido(t.app(), QStringLiteral("4"), 1);
    GrabaHoraPedido(t.app(), QStringLiteral("21:05"), 2);
    EXPECT_EQ(columna(QStringLiteral("Operador")),
              (QStringList{QStringLiteral("4"), QStringLiteral("4"), QStringLiteral("2"), QStringLiteral("2")}));
    // The last value is order 3's blank, trimmed to empty. It shows that setting 21:05 on order 2
    // did not spill over to the next order.
    EXPECT_EQ(columna(QStringLiteral("Prepago")),
              (QStringList{QStringLiteral("14:30"), QStringLiteral("14:30"), QStringLiteral("21:05"), QString()}));
    t->state<ParametrosCocina>().ModoPedidos = true;
    const QList<FilaListaPedidos> lista = LeeListaPedidos(t.app(), FiltroListaPedidos::Todo);
    ASSERT_EQ(lista.size(), 4);
    EXPECT_EQ(lista[0].col[ColPedidos::Operador], QStringLiteral("4"));
    // The delivery time is added to the order number on a second line, in brackets. Order 3 has
    // only a blank there, so its text stays a plain 3 with no empty brackets.
    EXPECT_EQ(lista[0].col[ColPedidos::NPedido], QStringLiteral("1\n(14:30)"));
    EXPECT_EQ(lista[2].col[ColPedidos::NPedido], QStringLiteral("2\n(21:05)"));
    EXPECT_EQ(lista[3].col[ColPedidos::NPedido], QStringLiteral("3"));
}

TEST_P(ListaPedidosTest, TheChosenOrdersGetTheDriverPickedAmongTheDriversOnly)
{
    FrmAparcadosPedidos lista(t.app());
    // The second argument adds an order to those already marked, so orders 1 and 2 are both chosen
    // when the button is pressed.
    lista.SeleccionaPedido(1);
    lista.SeleccionaPedido(2, true);
    // Two dialogs follow one click: first the confirmation, then the picker. They are queued in
    // that order.
    si();
    t.dialogs().expect(QStringLiteral("FrmCamareroGrafico"), [this](QDialog &d) {
        auto &picker = static_cast<FrmCamareroGrafico &>(d);
        // Two operators exist but only PEDRO is a driver, so a count of 1 proves that LUIS was
        // filtered out. The ASSERT stops the callback before it picks from a wrong list.
        ASSERT_EQ(picker.Lista->count(), 1);
        // The flag that limits the picker to drivers is shared state, true only while the picker
        // is open. The check after the click makes sure it is lowered again, as a later operator
        // request would otherwise still see drivers alone.
        EXPECT_TRUE(t->state<EstadoPedidoCliente>().SoloRepartidores);
        picker.seleccionaOperador(QStringLiteral("4"));
        picker.Aceptar->click();
    });
    lista.fpBtn1->click();
    EXPECT_EQ(columna(QStringLiteral("Operador")),
              (QStringList{QStringLiteral("4"), QStringLiteral("4"), QStringLiteral("4"), QStringLiteral("2")}));
    EXPECT_EQ(lista.Label4->text(), QStringLiteral("PEDRO"));
    // The grid must follow the database without being reopened: rows 0 to 2 take the new driver's
    // name and code, while row 3 belongs to the unmarked order 3 and keeps LUIS.
    for (int r : {0, 1, 2})
        EXPECT_EQ(lista.celda(r, ColPedidos::Referencia), QStringLiteral("PEDRO")) << r;
    EXPECT_EQ(lista.celda(3, ColPedidos::Referencia), QStringLiteral("LUIS"));
    EXPECT_EQ(lista.celda(2, ColPedidos::Operador), QStringLiteral("4"));
    EXPECT_EQ(lista.celda(0, ColPedidos::Marca), QStringLiteral("X"));  // the marks stay
    EXPECT_FALSE(t->state<EstadoPedidoCliente>().SoloRepartidores);

    // Leaving the picker changes nothing.
    si();
    t.dialogs().expect(QStringLiteral("FrmCamareroGrafico"), [](QDialog &d) { static_cast<FrmCamareroGrafico &>(d).Cancelar->click(); });
    lista.SeleccionaPedido(3);
    lista.fpBtn1->click();
    // Order 3 was marked and the question accepted, yet its line D still has operator 2, because
    // cancelling the picker stops the change before anything is written.
    EXPECT_EQ(columna(QStringLiteral("Operador")).last(), QStringLiteral("2"));
}

TEST_P(ListaPedidosTest, TheTimeIsAskedFromTheOrdersOwnAndALetterRemovesIt)
{
    // Each case lists what every keypad shows on opening and what is typed into it. Order 1 starts
    // at 14:30: 25 is no valid hour, so the hour is asked again, still showing 14; 21 is taken,
    // then the minutes open at 30 and 5 becomes 05, giving 21:05. Order 2 has no time and starts
    // from 10 and 00; the letter typed as the hour leaves Prepago empty, though the minutes are
    // still asked.
    const struct {
        int aparcado;
        QStringList esperados, tecleados;
        QString hora;
    } casos[] = {
        {1, {QStringLiteral("14"), QStringLiteral("14"), QStringLiteral("30")},
         {QStringLiteral("25"), QStringLiteral("21"), QStringLiteral("5")}, QStringLiteral("21:05")},
        {2, {QStringLiteral("10"), QStringLiteral("00")}, {QStringLiteral("x"), QStringLiteral("0")}, QString()},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.aparcado);
        FrmAparcadosPedidos lista(t.app());
        lista.SeleccionaPedido(c.aparcado);
        si();
        // One expectation is queued per keypad, in the order they will open. An extra or a missing
        // request for the hour would shift the texts and fail the comparison inside.
        for (int i = 0; i < c.tecleados.size(); ++i)
            t.dialogs().expect(QStringLiteral("FrmCambiaCantidad"), [this, i, c](QDialog &d) {
                auto &teclado = static_cast<FrmCambiaCantidad &>(d);
                EXPECT_EQ(teclado.txtCantidad->text(), c.esperados.value(i));
                // As it stands: the keypad itself takes no letters.
                teclado.txtCantidad->setText(c.tecleados.at(i));
                // Closes the keypad as accepted directly, since the text was set without going
                // through its keys.
                teclado.done(QDialog::Accepted);
            });
        lista.SonicClickUltra1->click();
        db::Recordset rs = db().query(QStringLiteral("SELECT Prepago FROM AparcadosPedidos WHERE Aparcado = ?"), {c.aparcado});
        rs.moveFirst();
        EXPECT_EQ(rs.text(QStringLiteral("Prepago")).trimmed(), c.hora);
        // After the change the marks are gone and the button goes back to Salir, while all four
        // rows are still listed. Another order must be marked before the next action.
        EXPECT_TRUE(lista.DameListaPedidosMarcados().isEmpty());
        EXPECT_EQ(lista.Command1->text(), QStringLiteral("Salir"));
        EXPECT_EQ(lista.Aparcados->rowCount(), 4);
    }
    // Nothing marked: told, nothing asked.
    FrmAparcadosPedidos lista(t.app());
    // With no order marked the button gives only this message. No question and no keypad are
    // queued, so none may open.
    t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), [this](QDialog &d) {
        EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QStringLiteral("Seleccione una pedido para poder modificarlo"));
        d.accept();
    });
    lista.SonicClickUltra1->click();
}

TEST_P(ListaPedidosTest, AnEmptyListOrANewOnlineNoticeClosesTheScreen)
{
    {
        FrmAparcadosPedidos lista(t.app());
        // Timer4 is the one that closes an empty list. It must stay stopped while there are
        // orders, or the screen would shut in the user's face.
        EXPECT_FALSE(lista.Timer4->isActive());
        bool cerrada = false;
        QObject::connect(&lista, &QDialog::rejected, [&] { cerrada = true; });
        // The timer's handler is called directly, so the test need not wait for it. The first
        // call, with no notice showing, proves that the tick alone does not close the screen; the
        // second differs only in VisibleAvisos.
        lista.Timer3_Timer();
        EXPECT_FALSE(cerrada);
        t->state<EstadoPantallaVentas>().VisibleAvisos = true;
        lista.Timer3_Timer();
        EXPECT_TRUE(cerrada);
        // Lowered again so that the empty list below can only be closed by its own timer and not
        // by a notice left showing.
        t->state<EstadoPantallaVentas>().VisibleAvisos = false;
    }
    db().execute(QStringLiteral("DELETE FROM AparcadosPedidos"));
    FrmAparcadosPedidos vacia(t.app());
    bool cerrada = false;
    QObject::connect(&vacia, &QDialog::rejected, [&] { cerrada = true; });
    EXPECT_TRUE(vacia.Timer4->isActive());
    // The timer fires only while events are processed, so the wait runs the event loop, for three
    // seconds at most, and ends as soon as the dialog is rejected.
    EXPECT_TRUE(QTest::qWaitFor([&] { return cerrada; }, 3000));
}

TEST_P(ListaPedidosTest, TheCustomerTextByWhatTheCustomerHas)
{
    // Each piece appears only when the customer has it. Customer 8 has a NULL address, so the
    // phone follows the name's line break with its leading space kept, and the notes text Sin
    // Observaciones counts as having no notes. Customer 9 has neither phone nor notes, so the text
    // ends at the address.
    const struct {
        const char *codigo;
        QVariant direccion, telefono, observaciones;
        QString texto;
    } casos[] = {
        {"7", QStringLiteral("Calle Mayor 1"), QStringLiteral("600"), QStringLiteral("Timbre"),
         QStringLiteral("ANA\nCalle Mayor 1 Telf : 600\n Observaciones : Timbre")},
        {"8", QVariant(), QStringLiteral("600"), QStringLiteral("Sin Observaciones"), QStringLiteral("ANA\n Telf : 600")},
        {"9", QStringLiteral("Plaza 2"), QVariant(), QVariant(), QStringLiteral("ANA\nPlaza 2")},
    };
    for (const auto &c : casos) {
        db().execute(QStringLiteral("INSERT INTO Clientes (CodInterno, Nombre, Direccion, Telefono, Observaciones) "
                                    "VALUES (?, 'ANA', ?, ?, ?)"),
                     {QString::fromLatin1(c.codigo), c.direccion, c.telefono, c.observaciones});
        EXPECT_EQ(DameTextoCliente(t.app(), QString::fromLatin1(c.codigo)), c.texto) << c.codigo;
    }
    // No customer 99 was inserted: a code without a row gives a fixed text instead of an empty
    // one.
    EXPECT_EQ(DameTextoCliente(t.app(), QStringLiteral("99")), QStringLiteral("Sin datos del cliente"));
}

TEST_P(ListaPedidosTest, TheFiltersListTakeAwayOrEatInOrdersAndThePanelShowsTheCustomer)
{
    // Only order 1 gets casa 1. The filters below split on this column, so order 1 falls on one
    // side and orders 2 and 3 on the other.
    db().execute(QStringLiteral("UPDATE AparcadosPedidos SET casa = CASE WHEN Aparcado = 1 THEN 1 ELSE 0 END"));
    db().execute(QStringLiteral("INSERT INTO Clientes (CodInterno, Nombre) VALUES ('7', 'ANA')"));
    // A line without customer is listed at load, not by the filters.
    db().execute(QStringLiteral("INSERT INTO AparcadosPedidos (Aparcado, Codigo, Clientes, NPedido, Precio, Hora, casa) "
                                "VALUES (4, 'E', '', '4', 1, '12:00', 0)"));
    FrmAparcadosPedidos lista(t.app());
    // Reads the order number of each grid row. An order with two lines therefore shows twice, as
    // in 1 1 2 3.
    const auto listados = [&] {
        QStringList r;
        for (int i = 0; i < lista.Aparcados->rowCount(); ++i)
            r << lista.celda(i, ColPedidos::Aparcado);
        return r.join(u' ');
    };
    EXPECT_EQ(listados(), QStringLiteral("1 1 2 3 4"));
    lista.Option1[1]->click();
    EXPECT_EQ(listados(), QStringLiteral("1 1"));
    lista.Option1[2]->click();
    EXPECT_EQ(listados(), QStringLiteral("2 3"));
    // Going back to the first option does not restore the list as loaded: it takes both values of
    // casa, but order 4, which has no customer, stays out.
    lista.Option1[0]->click();
    EXPECT_EQ(listados(), QStringLiteral("1 1 2 3"));
    // Whatever cell is chosen, the screen moves the current cell back to the Aparcado column of
    // that row. Row 2 is order 2, whose customer 7 is ANA, and the panel shows that name.
    lista.Aparcados->setCurrentCell(2, ColPedidos::Total);
    EXPECT_EQ(lista.Aparcados->currentColumn(), ColPedidos::Aparcado);
    EXPECT_EQ(lista.Label5->text(), QStringLiteral("Referencia   ANA "));
    // The panel is drawn again as the grid takes the focus.
    lista.Label5->clear();
    QFocusEvent foco(QEvent::FocusIn);
    // sendEvent delivers the event before it returns, so the label can be checked at once and the
    // window needs no real focus.
    QCoreApplication::sendEvent(lista.Aparcados, &foco);
    EXPECT_EQ(lista.Label5->text(), QStringLiteral("Referencia   ANA "));
}

// One line of parked order `aparcado` with the columns given.
void lineaPedido(db::Connection &c, int aparcado, const QString &hora, const QVariantMap &extra = {})
{
    // The six columns here are always written, so the keys of extra must be other columns. Each
    // key and its value are appended together, which keeps the two lists in step for the
    // placeholders.
    QStringList columnas{QStringLiteral("Aparcado"), QStringLiteral("Hora"), QStringLiteral("Precio"),
                         QStringLiteral("Descripcion"), QStringLiteral("Cantidad"), QStringLiteral("Operador")};
    QVariantList valores{aparcado, hora, 2.0, QStringLiteral("Art"), 1, QStringLiteral("2")};
    for (auto it = extra.begin(); it != extra.end(); ++it) {
        columnas << it.key();
        valores << it.value();
    }
    // Builds one question mark for each column name. With a single extra column, for example,
    // there are seven names, seven marks and seven values.
    c.execute(QStringLiteral("INSERT INTO AparcadosPedidos (%1) VALUES (%2)")
                  .arg(columnas.join(u','), QStringList(columnas.size(), QStringLiteral("?")).join(u',')),
              valores);
}

TEST_P(ListaPedidosTest, EachLineIsARowWithItsOrdersNumberTypeAndPayment)
{
    db().execute(QStringLiteral("DELETE FROM AparcadosPedidos"));
    t->state<ParametrosFilasCreadas>().RepartoEmpresa = QStringLiteral("PROPIO");
    // Within this test the name hides the fixture's si() method, so no message can be answered
    // through it here.
    const QVariant si = true;
    const struct {
        int aparcado;
        QVariantMap extra;
    } lineas[] = {
        {10, {}},
        {11, {{QStringLiteral("Impreso"), si}, {QStringLiteral("Norden"), QStringLiteral("T10000000000123")},
              {QStringLiteral("casa"), 1}}},
        {12, {{QStringLiteral("Impreso"), si}, {QStringLiteral("Norden"), QStringLiteral("A10000000000045")},
              {QStringLiteral("Prepago"), QStringLiteral("21:30")}}},
        {13, {{QStringLiteral("PedidoOnline"), 71}}},
        {14, {{QStringLiteral("PedidoOnline"), 72}}},
        {15, {{QStringLiteral("PedidoOnline"), 73}}},
        {16, {{QStringLiteral("PedidoOnline"), 99}, {QStringLiteral("casa"), 1}}},
        {17, {{QStringLiteral("PedidoOnline"), QVariant()}, {QStringLiteral("loca"), 1}}},
    };
    // Each order gets its own minute, 12:00 for order 10 up to 12:07 for order 17, so time order
    // and insertion order agree and row i can be matched with case i.
    int minuto = 0;
    for (const auto &l : lineas)
        lineaPedido(db(), l.aparcado, QStringLiteral("12:%1:00").arg(minuto++, 2, 10, QLatin1Char('0')), l.extra);
    // Orders 71 to 73 get an online record, but 99 does not. The blanks around Propio and its
    // difference in case from PROPIO are deliberate, as they test how the market name is compared
    // and shown.
    for (const auto &[id, tipo, market, pagado] :
         {std::tuple{"71", "COLLECTION", "Glovo", true}, std::tuple{"72", "DELIVERY", " Propio ", true},
          std::tuple{"73", "TAKEAWAY", "", false}})
        db().execute(QStringLiteral("INSERT INTO pedidoonline (idexterno, tipo, nombremarket, codigomarket, pagado, "
                                    "formapago, estado) VALUES (?, ?, ?, 'R', ?, 'Tarjeta', 'preparation')"),
                     {QString::fromLatin1(id), QString::fromLatin1(tipo), QString::fromLatin1(market), pagado});
    const QList<FilaListaPedidos> filas = LeeListaPedidos(t.app(), FiltroListaPedidos::Completa);
    ASSERT_EQ(filas.size(), 8);
    // Joins nine columns into one text so that a failure shows the whole row at once. The pieces
    // follow the order of this list, so a column added here also needs a place in every expected
    // row.
    const auto fila = [&](int i) {
        const auto &c = filas.at(i).col;
        return QStringList{c[ColPedidos::NPedido], c[ColPedidos::Documento], c[ColPedidos::Empresa],
                           c[ColPedidos::Referencia], c[ColPedidos::Pagado], c[ColPedidos::EsOnline],
                           c[ColPedidos::CodigoOnline], c[ColPedidos::TipoEnvio], c[ColPedidos::Estado]}
            .join(u'|');
    };
    // A document number keeps its first two characters and loses the zeros after them:
    // T10000000000123 reads T1 123. The A document also shows (*) and its delivery time. A paid
    // online order reads Si, an unpaid one its form of payment, Tarjeta. COLLECTION and DELIVERY
    // become Recoger and Envio, while an unknown type such as TAKEAWAY is shown as it is. Order 16
    // names an online order with no record, so it is listed as not online, with reference 0.
    const QStringList esperadas = {
        QStringLiteral("NO|NO| |LUIS|No|No| |Recoger|"),
        QStringLiteral("T1 123|T10000000000123| |LUIS|No|No| |Envio|"),
        QStringLiteral("A1 45 (*)\n(21:30)|A10000000000045| |LUIS|No|No| |Recoger|"),
        QStringLiteral("NO|A|Glovo|R|Si|Si|71|Recoger|PREPARATION"),
        QStringLiteral("NO|NO|Propio|R|Si|Si|72|Envio|PREPARATION"),
        QStringLiteral("NO|NO| |R|Tarjeta|Si|73|TAKEAWAY|PREPARATION"),
        QStringLiteral("NO|NO| |0|No|No| |Envio|"),
        QStringLiteral("NO|NO| |LUIS|No|No| |Recoger|"),
    };
    // value(i) gives an empty string past the end of the list, so a missing expected row is
    // reported as a difference instead of stopping the test.
    for (int i = 0; i < filas.size(); ++i)
        EXPECT_EQ(fila(i), esperadas.value(i)) << i;
    // The seconds are dropped: 12:00:00 is listed as 12:00. The price 2 is written with two
    // decimals and a comma.
    EXPECT_EQ(filas.at(0).col[ColPedidos::Hora], QStringLiteral("12:00"));
    EXPECT_EQ(filas.at(0).col[ColPedidos::Pvp], QStringLiteral("2,00"));
    EXPECT_EQ(filas.at(0).col[ColPedidos::Clientes], QStringLiteral("0"));
    EXPECT_EQ(filas.at(1).col[ColPedidos::Casa], QStringLiteral("1"));
    // The two are orders 11 and 16, the ones with casa 1. Neither was given a customer, and they
    // still pass the filter's customer condition because the column reads 0 and not empty.
    EXPECT_EQ(LeeListaPedidos(t.app(), FiltroListaPedidos::Llevar).size(), 2);  // "0" is a customer code too
}

TEST_P(ListaPedidosTest, OrdersAreBandedAndTheirTotalsMergedOverTheirLines)
{
    db().execute(QStringLiteral("DELETE FROM AparcadosPedidos"));
    // Order 20 fills rows 0 and 1, order 21 row 2 and order 22 rows 3 to 5. Only order 21 has casa
    // 1, which matters for the colours of the second screen.
    for (const auto &[aparcado, hora] : {std::pair{20, "10:00:00"}, std::pair{20, "10:00:00"}, std::pair{21, "10:01:00"},
                                         std::pair{22, "10:02:00"}, std::pair{22, "10:02:00"}, std::pair{22, "10:02:00"}})
        lineaPedido(db(), aparcado, QString::fromLatin1(hora), {{QStringLiteral("casa"), aparcado == 21 ? 1 : 0}});
    t->state<InterruptoresInicio>().ConRepartoOnline = false;
    FrmAparcadosPedidos lista(t.app());
    ASSERT_EQ(lista.Aparcados->rowCount(), 6);
    const QColor amarillo(255, 255, 192);
    // The colour changes with the order and not with the row: orders 20 and 22 are yellow and
    // order 21 between them is not, so row 2 is the only exception.
    for (int r = 0; r < 6; ++r)
        EXPECT_EQ(lista.Aparcados->item(r, ColPedidos::Referencia)->background().color() == amarillo, r != 2) << r;
    // Three lines at 2 make 6,00, held in the order's first row and spanning its three rows. The
    // description is not merged, as each line has its own.
    EXPECT_EQ(lista.celda(3, ColPedidos::Total), QStringLiteral("6,00"));
    EXPECT_EQ(lista.Aparcados->rowSpan(0, ColPedidos::Total), 2);
    EXPECT_EQ(lista.Aparcados->rowSpan(3, ColPedidos::Total), 3);
    EXPECT_EQ(lista.Aparcados->rowSpan(3, ColPedidos::Descripcion), 1);
    EXPECT_TRUE(lista.Aparcados->isColumnHidden(ColPedidos::Marca));
    EXPECT_FALSE(lista.Aparcados->isColumnHidden(ColPedidos::TipoEnvio));

    // With the take-away option the first columns follow the delivery kind.
    t->state<AjustesPantallaVentas>().ActivarParaLlevar = true;
    // A second screen is built after the option is set, so that its grid is drawn with the option
    // on. Order 21, with casa 1, and order 20, with casa 0, get different colours in the Aparcado
    // column, while Referencia keeps the banding by order.
    FrmAparcadosPedidos llevar(t.app());
    EXPECT_EQ(llevar.Aparcados->item(2, ColPedidos::Aparcado)->background().color(), QColor(255, 255, 128));
    EXPECT_EQ(llevar.Aparcados->item(0, ColPedidos::Aparcado)->background().color(), QColor(0, 128, 0));
    EXPECT_EQ(llevar.Aparcados->item(0, ColPedidos::Referencia)->background().color(), amarillo);
}

TEST_P(ListaPedidosTest, ATouchMarksTheWholeOrderAndTheDriverKeyMarksHisLines)
{
    FrmAparcadosPedidos lista(t.app());
    EXPECT_EQ(lista.Command1->text(), QStringLiteral("Salir"));
    // The touch lands on the second line of order 1, yet row 0 is marked too and the total takes
    // both lines, 2 + 2 = 4,00.
    lista.Aparcados->setCurrentCell(1, ColPedidos::Aparcado);
    lista.MarcaPedidoSeleccionado();
    EXPECT_EQ(lista.celda(0, ColPedidos::Marca), QStringLiteral("X"));
    EXPECT_EQ(lista.celda(1, ColPedidos::Marca), QStringLiteral("X"));
    EXPECT_EQ(lista.LblTotal->text(), QStringLiteral("4,00"));
    // Mode 2 is the one set by marking local orders. The mode returns to 0 only when the last mark
    // is removed.
    EXPECT_EQ(lista.ModoSeleccion, 2);
    EXPECT_TRUE(lista.AlgoMarcado);
    EXPECT_EQ(lista.Command1->text(), QStringLiteral("Cerrar Doc"));
    lista.SeleccionaPedido(3, true);
    EXPECT_EQ(lista.DameListaPedidosMarcados(), QStringLiteral("1,3"));
    // Order 3 closed at another till meanwhile is left out.
    db().execute(QStringLiteral("DELETE FROM AparcadosPedidos WHERE Aparcado = 3"));
    // The list is checked against the table each time it is asked for, so it can be shorter than
    // what the grid shows: order 3 is still marked on screen but is no longer returned.
    EXPECT_EQ(lista.DameListaPedidosMarcados(), QStringLiteral("1"));
    // A touch on a marked order removes its mark. Row 3 still shows the deleted order, because the
    // grid has not been read again, and it can be unmarked like any other. Only after both touches
    // do the flag, the mode and the button go back to their starting state.
    lista.Aparcados->setCurrentCell(0, ColPedidos::Aparcado);
    lista.MarcaPedidoSeleccionado();
    lista.Aparcados->setCurrentCell(3, ColPedidos::Aparcado);
    lista.MarcaPedidoSeleccionado();
    EXPECT_FALSE(lista.AlgoMarcado);
    EXPECT_EQ(lista.ModoSeleccion, 0);
    EXPECT_EQ(lista.Command1->text(), QStringLiteral("Salir"));
    EXPECT_FALSE(lista.Label6->isVisibleTo(&lista));

    // The driver's lines, every one of them in the total.
    ModificaPedidoPedido(t.app(), QStringLiteral("4"), 2);
    FrmAparcadosPedidos otra(t.app());
    t.dialogs().expect(QStringLiteral("FrmCamareroGrafico"), [](QDialog &d) {
        auto &picker = static_cast<FrmCamareroGrafico &>(d);
        picker.seleccionaOperador(QStringLiteral("4"));
        picker.Aceptar->click();
    });
    otra.CmdOperador->click();
    EXPECT_EQ(otra.Label3->text(), QStringLiteral("PEDRO"));
    EXPECT_EQ(otra.DameListaPedidosMarcados(), QStringLiteral("2"));
    EXPECT_EQ(otra.LblTotal->text(), QStringLiteral("2,00"));
    EXPECT_TRUE(otra.AlgoMarcado);

    // An identification given up marks nobody's orders, not the current
    // operator's.
    t->state<AjustesPantallaVentas>().OperadorGrafico = false;
    // The current operator is set to 4, the owner of order 2, on purpose: if a cancelled
    // identification fell back on the current operator, order 2 would be marked and the checks
    // below would fail.
    t->state<EstadoVenta>().PonCodigoOperadorActual(QStringLiteral("4"));
    t.dialogs().expect(QStringLiteral("FrmCamareroPulsera"),
                       [](QDialog &d) { static_cast<FrmCamareroPulsera &>(d).Cancelar->click(); });
    otra.CmdOperador->click();
    // Makes sure the identification dialog really opened. Without this the cleared labels could
    // come from a click that never asked.
    t.dialogs().verifyAllShown();
    // Giving up also removes the marks left by the earlier, successful choice: the name, the list,
    // the total and the flag all go back to empty.
    EXPECT_EQ(otra.Label3->text(), QStringLiteral("..."));
    EXPECT_EQ(otra.DameListaPedidosMarcados(), QString());
    EXPECT_EQ(otra.LblTotal->text(), QStringLiteral("0,00"));
    EXPECT_FALSE(otra.AlgoMarcado);
}

// Online and local orders are never marked together; a delivery-note order
// and a paid online order are marked but add nothing to the total.
TEST_P(ListaPedidosTest, OnlineAndLocalOrdersAreMarkedApartAndSettledOnesAddNothing)
{
    // Order 2 becomes a printed document with number A, and order 3 an online order already paid.
    // Order 1 stays plain and is the only one that can add to the total.
    db().execute(QStringLiteral("UPDATE AparcadosPedidos SET Impreso = ?, Norden = 'A' WHERE Aparcado = 2"), {true});
    db().execute(QStringLiteral("UPDATE AparcadosPedidos SET PedidoOnline = 77 WHERE Aparcado = 3"));
    db().execute(QStringLiteral("INSERT INTO pedidoonline (idexterno, estado, tipo, nombremarket, pagado) "
                                "VALUES ('77', 'PREPARATION', 'DELIVERY', 'Glovo', ?)"),
                 {true});
    FrmAparcadosPedidos lista(t.app());
    // Touches one row. Passing a text means the touch must be refused with that message; nullptr
    // means no dialog is queued. Checking after every touch ties a message that did not appear to
    // the touch that should have raised it.
    const auto toca = [&](int fila, const char *aviso) {
        if (aviso)
            test::RespondeMensaje(t, QStringLiteral("FrmMensaje"), QString::fromUtf8(aviso));
        lista.Aparcados->setCurrentCell(fila, ColPedidos::Aparcado);
        lista.MarcaPedidoSeleccionado();
        t.dialogs().verifyAllShown();
    };
    // Row 2 is the order with the document: it is marked and sets the local mode, but the total
    // stays at 0,00 and Label6 appears.
    toca(2, nullptr);
    EXPECT_EQ(lista.ModoSeleccion, 2);
    EXPECT_EQ(lista.LblTotal->text(), QStringLiteral("0,00"));
    EXPECT_TRUE(lista.Label6->isVisibleTo(&lista));
    toca(3, "No puede seleccionar pedidos online");
    EXPECT_EQ(lista.celda(3, ColPedidos::Marca), QString());
    EXPECT_EQ(lista.ModoSeleccion, 2);
    toca(0, nullptr);
    EXPECT_EQ(lista.LblTotal->text(), QStringLiteral("4,00"));
    // Both local orders are touched again to unmark them. The mode has to fall back to 0 before an
    // online order can be marked, which the next touch relies on.
    toca(0, nullptr);
    toca(2, nullptr);
    EXPECT_EQ(lista.ModoSeleccion, 0);

    // The same row that was refused before is now accepted, and it sets mode 1. From here the rule
    // works the other way and local orders are the ones refused.
    toca(3, nullptr);
    EXPECT_EQ(lista.ModoSeleccion, 1);
    EXPECT_EQ(lista.celda(3, ColPedidos::Marca), QStringLiteral("X"));
    EXPECT_EQ(lista.LblTotal->text(), QStringLiteral("0,00"));
    EXPECT_TRUE(lista.Frame2->isVisibleTo(&lista));
    toca(1, "Solo puede seleccionar pedidos online");
    EXPECT_EQ(lista.celda(1, ColPedidos::Marca), QString());
    EXPECT_EQ(lista.DameListaPedidosMarcados(), QStringLiteral("3"));
}

TEST_P(ListaPedidosTest, ClosingWithCashCollectsThroughTheMachineFirst)
{
    auto &cajon = t->state<EstadoCajon>();
    cajon.ConCajonAuto = true;
    // The cases are paid, refused by the machine, never sent, and a form of payment that does not
    // use the machine. In the last one sale is true only so that the trace does not say it was not
    // sent. An empty lista means that nothing may be closed.
    const struct {
        QString forma, respuesta;
        bool cobra;
        bool sale;  // the payment reaches the machine
        QString lista;
    } casos[] = {
        {QStringLiteral("CON"), QStringLiteral("SI"), true, true, QStringLiteral("1")},
        {QStringLiteral("CON"), QStringLiteral("NO"), true, true, QString()},
        {QStringLiteral("CON"), QString(), true, false, QString()},
        {QStringLiteral("TAR"), QString(), false, true, QStringLiteral("1")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.forma.toStdString() + c.respuesta.toStdString() + (c.sale ? "" : " not sent"));
        FrmAparcadosPedidos lista(t.app());
        lista.FormaPagoCierre = c.forma;
        QString cobrado;
        // Stands in for the machine. It is set again in every case because it holds references to
        // this pass's cobrado and c.
        test::Ganchos<CobroCajonPedidos>(t.app()).CobraPedidos = [&](App &app, const QString &importe, const QString &,
                                                                      const std::function<void()> &enviado) {
            cobrado = importe;
            if (!c.sale)
                return false;
            // The callback runs before the machine's own log line is written, so the steps salimos
            // and esperar respuesta must already be in the log by then. When the payment is not
            // sent, the hook returns false without calling it.
            enviado();
            EscribeLog(app, QStringLiteral("la máquina cobra"));
            // The answer is left in the shared state before returning, and the screen decides from
            // it whether to close: SI closes the order, NO gives the cancelled message.
            cajon.EstadoCobroPedidos = c.respuesta;
            return true;
        };
        lista.SeleccionaPedido(1);
        si();
        if (c.cobra && c.respuesta != u"SI")
            t.dialogs().expect(QStringLiteral("FrmMensaje"), [this](QDialog &d) {
                EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje,
                          QStringLiteral("Se cancelo el cobro de los doc. seleccionados"));
                d.accept();
            });
        // Remembers how long the log is, so that only what this click adds is examined and not the
        // lines of earlier cases.
        const qsizetype registrado = t.dayLog().size();
        lista.Command1->click();
        EXPECT_EQ(cobrado, c.cobra ? QStringLiteral("4,00") : QString());
        // The day log follows the collection: sent, waiting, answered;
        // a payment that could not be sent stops waiting at once.
        QStringList pasos;  // without the date and time that open each line
        for (const QString &linea : t.dayLog().mid(registrado).split(u'\n', Qt::SkipEmptyParts)) {
            // Two of the steps are matched by how they begin, because their lines may carry more
            // text, and the others must match whole. Lines that match nothing are ignored, so
            // other logging does not break the check.
            const QString texto = linea.mid(20).trimmed();
            if (texto.startsWith(QStringLiteral("CrearFicheroPagoPedidosCashDro")))
                pasos << QStringLiteral("CrearFicheroPagoPedidosCashDro");
            else if (texto.startsWith(QStringLiteral("tratado")))
                pasos << QStringLiteral("tratado");
            else if (texto == u"salimos" || texto == u"esperar respuesta" || texto == u"la máquina cobra")
                pasos << texto;
        }
        QStringList esperados;
        if (c.cobra) {
            esperados = {QStringLiteral("CrearFicheroPagoPedidosCashDro"), QStringLiteral("salimos"),
                         QStringLiteral("esperar respuesta")};
            if (c.sale)
                esperados << QStringLiteral("la máquina cobra");
            esperados << QStringLiteral("tratado");
        }
        EXPECT_EQ(pasos, esperados);
        // Not paid: nothing to close.
        const ResultadoPedidos &r = lista.Resultado();
        // The result is filled in only when the order may be closed. A collection refused or not
        // sent leaves the choice, the orders and the form of payment all empty, even though the
        // user had said yes.
        EXPECT_EQ(r.Eleccion, c.lista.isEmpty() ? ResultadoPedidos::Accion::Ninguna : ResultadoPedidos::Accion::Cerrar);
        EXPECT_EQ(r.Pedidos, c.lista);
        EXPECT_EQ(r.FormaPago, c.lista.isEmpty() ? QString() : c.forma);
    }
    // Declining the question hands nothing back.
    FrmAparcadosPedidos lista(t.app());
    lista.SeleccionaPedido(2);
    // Command2 is the button that declines, as against the Command1 that si() presses.
    t.dialogs().expect(QStringLiteral("FrmMensaje"), platform::ScriptedDialogs::clickButton(QStringLiteral("Command2")));
    lista.Command1->click();
    EXPECT_EQ(lista.Resultado().Eleccion, ResultadoPedidos::Accion::Ninguna);
    EXPECT_TRUE(lista.Resultado().Pedidos.isEmpty());
}

TEST_P(ListaPedidosTest, ModifyPrintAndTheListingActOnTheFirstMarkedOrder)
{
    db().execute(QStringLiteral("INSERT INTO Clientes (CodInterno, Nombre) VALUES ('7', 'ANA')"));
    db().execute(QStringLiteral("UPDATE AparcadosPedidos SET PedidoOnline = 81 WHERE Aparcado = 3"));
    db().execute(QStringLiteral("INSERT INTO pedidoonline (idexterno, tipo, codigomarket) VALUES ('81', 'DELIVERY', 'GX')"));
    // Each description becomes the line's code, which makes the printed lines easy to recognise:
    // one unit of A is listed as 1 A.
    db().execute(QStringLiteral("UPDATE AparcadosPedidos SET Descripcion = Codigo, Cantidad = 1"));
    const auto &d = t->state<EstadoDialogos>();
    {
        FrmAparcadosPedidos lista(t.app());
        // Order 2 is marked before order 1 so that the two orders differ. Modify must offer order
        // 1, the first marked in the grid, and not the one marked first.
        lista.SeleccionaPedido(2);
        lista.SeleccionaPedido(1, true);
        // The current row counts too: with the cursor on an online order Modify refuses, although
        // both marked orders are local. Moving the cursor to row 0 is enough for the same click to
        // work.
        lista.Aparcados->setCurrentCell(3, ColPedidos::Aparcado);  // on the online order
        t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), [&d](QDialog &m) {
            EXPECT_EQ(d.TextoMensaje, QStringLiteral("Pedido online, no puedo modificarlo"));
            m.accept();
        });
        lista.Command2->click();
        lista.Aparcados->setCurrentCell(0, ColPedidos::Aparcado);
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [&d](QDialog &m) {
            EXPECT_EQ(d.TextoMensaje, QStringLiteral("¿ Quiere modificar el pedido 1 ?"));
            platform::ScriptedDialogs::clickButton(QStringLiteral("Command1"))(m);
        });
        lista.Command2->click();
        EXPECT_EQ(lista.Resultado().Eleccion, ResultadoPedidos::Accion::Modificar);
        EXPECT_EQ(lista.Resultado().Pedidos, QStringLiteral("1"));
    }
    {
        FrmAparcadosPedidos lista(t.app());
        // Printing accepts the online order that Modify turned away.
        lista.SeleccionaPedido(3);
        si();
        lista.Command3->click();
        EXPECT_EQ(lista.Resultado().Eleccion, ResultadoPedidos::Accion::Imprimir);
        EXPECT_EQ(lista.Resultado().Pedidos, QStringLiteral("3"));
    }
    FrmAparcadosPedidos lista(t.app());
    QStringList listado;
    t.dialogs().expect(QStringLiteral("FrmImprimir"), [&](QDialog &v) {
        // The lines are read while the print dialog is open, and the dialog is then rejected so
        // that nothing goes on to print.
        listado = t->state<PeticionImprimir>().LineasListado;
        v.reject();
    });
    lista.command4->click();
    const QString rayas(36, u'-');
    // The listing covers all the orders, though none is marked here. Each block opens with the
    // rule and lists its own lines under the customer. The preparation time appears only for order
    // 1, which has one. Order 3 shows 81, its online order number, as reference and not the market
    // code GX.
    const QStringList esperado = {
        QString(), rayas, QStringLiteral("    PEDIDO nNO   Aparcado n 1 "), QString(),
        QStringLiteral("    Hora preparacion 14:30)"), QString(), QStringLiteral("  ANA"), QString(), QString(),
        QStringLiteral("  1 A"), QStringLiteral("  1 B"),
        rayas, QStringLiteral("    PEDIDO nNO   Aparcado n 2 "), QString(), QStringLiteral("  ANA"), QString(), QString(),
        QStringLiteral("  1 C"),
        rayas, QStringLiteral("    PEDIDO nNO   Aparcado n 3 "), QStringLiteral("  Referencia 81"), QString(),
        QStringLiteral("  ANA"), QString(), QString(), QStringLiteral("  1 D"), QString(), QString()};
    EXPECT_EQ(listado, esperado);
}

TEST_P(ListaPedidosTest, AKeyReachingTheScreenClosesItHandingNothingBack)
{
    FrmAparcadosPedidos lista(t.app());
    // An order is marked on purpose: it shows that closing by a key leaves the result empty even
    // when there was something to act on.
    lista.SeleccionaPedido(1);
    bool cerrada = false;
    QObject::connect(&lista, &QDialog::rejected, [&] { cerrada = true; });
    QKeyEvent tecla(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    // The key is sent to the dialog itself and not to the grid or a button, which could use it up
    // before it reached the screen.
    QCoreApplication::sendEvent(&lista, &tecla);
    EXPECT_TRUE(cerrada);
    EXPECT_EQ(lista.Resultado().Eleccion, ResultadoPedidos::Accion::Ninguna);
}

// Tests written with TEST_P run only once their suite is instantiated, so this line has to stay
// for any of the above to be executed.
TPV_ENGINE_TEST_SUITE(ListaPedidosTest);

} // namespace
