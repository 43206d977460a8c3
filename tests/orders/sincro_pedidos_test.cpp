// The online-order synchronisation: orders the platform accepted are taken
// in and sent to the kitchen, cancellations reach the kitchen, totals and
// customers of online orders, and the kitchen ticket of an online order.
#include "orders/frm_aparcados_pedidos.h"
#include "customers/frm_nuevo_cliente.h"
#include "core/mensajes.h"
#include "orders/conector_prueba.h"
#include "orders/pedidos_online.h"
#include "platform/print_output.h"
#include "platform/vb_format.h"
#include "printing/impresoras_sistema.h"
#include "printing/superficie_pagina.h"
#include "orders/ticket_cocina_online.h"
#include "services/conector_pedidos_online.h"
#include "state/acciones_venta_cocina.h"
#include "state/ajustes_cocina.h"
#include "state/estado_pantalla_ventas.h"
#include "state/espera_conector_pedidos.h"
#include "state/despacho_cocina.h"
#include "core/venta_abierta.h"
#include "state/parametros_cocina.h"
#include "state/parametros_filas_creadas.h"
#include "support/servicios_prueba.h"
#include "support/test_app.h"
#include "support/test_database.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QLineEdit>
#include <QPainter>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using namespace tpv;

// Gives the whole order log as text, or an empty string when the file cannot be opened, so a test
// that expects a log entry fails on its comparison and not on the read. The text keeps its
// carriage returns; callers that compare whole blocks strip them first.
QString leeLog(test::TestApp &t)
{
    QFile f(t.folder().file(QStringLiteral("Log_pedidos.dat")));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

// Kitchen printers: place "1" on "Cocina", place "2" on "Barra", place "3"
// on the kitchen screen. Every drawn ticket is counted by printer name.
class SincroPedidosTest : public test::AppTest
{
protected:
    // The base SetUp has to run first, because the lines after it already use the application's
    // folder, state and database. A test that needs another printer or connector behaviour changes
    // it afterwards in its own body.
    void SetUp() override
    {
        AppTest::SetUp();
        test::ConectorPedidosRapido(t, 50);
        // The connector is not asked: every state counts as confirmed.
        QFile(t.folder().file(QStringLiteral("queleden.dat"))).open(QIODevice::WriteOnly);
        // Maps a line's LugarPreparacion to the printer name that the tests later find in tickets.
        // "PANTALLA" is a name that EstaInstalada below does not accept as a printer.
        t->state<EstadoDespachoCocina>().ListaImpresorasRemotas = {
            {QStringLiteral("1"), QStringLiteral("Cocina")},
            {QStringLiteral("2"), QStringLiteral("Barra")},
            {QStringLiteral("3"), QStringLiteral("PANTALLA")},
        };
        t->state<AjustesCocina>().CocinaWindows = true;
        // Order 12 of the first test names its market "mireparto", the same word in other letter
        // case.
        t->state<ParametrosFilasCreadas>().RepartoEmpresa = QStringLiteral("MIREPARTO");
        // The articles the connector's orders name: the catalogue has them.
        for (const char *codigo : {"P", "ANC"})
            if (db().query(QStringLiteral("SELECT Codigo FROM MaestroArticulos WHERE Codigo = ?"), {QString::fromLatin1(codigo)})
                    .isEmpty())
                db().execute(QStringLiteral("INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, PVP1) "
                                            "VALUES (?, '01', 'Plato', 5)"),
                             {QString::fromLatin1(codigo)});
        auto &sistema = t->state<ImpresorasSistema>();
        sistema.EstaInstalada = [](const QString &n) { return n == u"Cocina" || n == u"Barra"; };
        // The name is noted before the page is opened, so tickets counts started tickets. They all
        // go to the same cocina.pdf, so the tests judge by names and order, not by what the file
        // holds.
        sistema.Comienza = [this](platform::PageOutput &salida, const QString &nombre) {
            tickets << nombre;
            return salida.beginPdf(t.folder().file(QStringLiteral("cocina.pdf")), QStringLiteral("TICKET"));
        };
    }

    // Writes an order header as the platform would leave it. The fixed customer, address,
    // telephone, comment and market code reappear in the expected log blocks and line comments, so
    // changing one here changes those texts too. The default time carries 10 seconds and 250 ms on
    // purpose: the tests check that the stored hour comes out as 13:45:00.
    void pedido(const QString &id, const QString &estado, const QString &tipo = QStringLiteral("DELIVERY"),
                const QString &market = QStringLiteral("Glovo"), bool pagado = true,
                const QDateTime &fecha = QDateTime(QDate(2024, 3, 5), QTime(13, 45, 10, 250)))
    {
        db().execute(QStringLiteral("INSERT INTO pedidoonline (idexterno, estado, tipo, nombremarket, fechapedido, nombre, "
                                    "apellidos, calle, poblacion, telefono, comentario, pagado, codigomarket) "
                                    "VALUES (?, ?, ?, ?, ?, 'Ana', 'Ruiz', 'Mayor 1', 'Bilbao', '600', 'sin cebolla', ?, 'GX1')"),
                     {id, estado, tipo, market, fecha, pagado});
    }

    // Writes one untreated line of quantity 1, which is why the same price serves for Precio and
    // Punitario. A referencia other than 0 is the Nlinea of the dish this line is an extra of, and
    // npedido 0 means that no order number has been given yet. Comentario is not set, so it stays
    // null until a test or the code under test fills it.
    void linea(int id, int nlinea, const QString &lugar, double precio, int referencia = 0,
               const QString &codigo = QStringLiteral("P"), qlonglong npedido = 0)
    {
        db().execute(QStringLiteral("INSERT INTO AparcadosPedidos (Aparcado, Codigo, Descripcion, Cantidad, Precio, "
                                    "Punitario, PedidoOnline, Tratado, Nlinea, ReferenciaLinea, LugarPreparacion, NPedido) "
                                    "VALUES (0, ?, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     {codigo, QStringLiteral("Plato %1").arg(nlinea), precio, precio, id, false, nlinea, referencia,
                      lugar, QString::number(npedido)});
    }

    // The recordset comes back on its first row, so reading a field directly gives the value of
    // the line with the lowest Nlinea. A test that must check all the lines has to walk the rows
    // itself.
    db::Recordset lineas(int id)
    {
        db::Recordset rs = db().query(QStringLiteral("SELECT * FROM AparcadosPedidos WHERE PedidoOnline = ? ORDER BY Nlinea"),
                                      {id});
        rs.moveFirst();
        return rs;
    }

    QString cabecera(const QString &id, const QString &campo)
    {
        db::Recordset rs = db().query(QStringLiteral("SELECT * FROM pedidoonline WHERE idexterno = ?"), {id});
        return rs.isEmpty() ? QStringLiteral("<none>") : rs.text(campo);
    }

    // Printer names in the order their tickets were started. It builds up over the passes of a
    // test, so a test clears it before checking that a later pass prints nothing.
    QStringList tickets;
};

TEST_P(SincroPedidosTest, AnAcceptedOrderIsTakenInByTypeAndPaymentAndSentToItsKitchens)
{
    // The first fields are what the order says; casa, loca, norden, comentario, estado and
    // lineasPagadas are what must be found in its lines and header after the pass.
    struct Caso {
        const char *id, *tipo, *market;
        bool pagado;
        int casa, loca;
        const char *norden, *comentario, *estado;
        bool lineasPagadas;
    };
    // Order 11 is a collection: casa 0 and Norden "A". Order 13 is a table order: loca 1, its
    // comment gets "Pedido Mesa" joined on without a space, and its header keeps ACCEPTED in
    // capitals while the other three end as "accepted". Order 14 has no market name, which brings
    // in the "Pedido online" fallback checked below.
    const Caso casos[] = {
        {"11", "collection", "Glovo", true, 0, 0, "A", "sin cebolla", "accepted", true},
        {"12", "DELIVERY", "mireparto", true, 1, 0, "0", "sin cebolla", "accepted", true},
        {"13", "Mesa", "Glovo", false, 1, 1, "0", "sin cebollaPedido Mesa", "ACCEPTED", false},
        {"14", "DELIVERY", "", true, 1, 0, "0", "sin cebolla", "accepted", true},
    };
    for (const Caso &c : casos) {
        // Header and lines must both be there before the pass: a line without a header is removed,
        // as the waiting-order test shows with order 99.
        pedido(QString::fromLatin1(c.id), QStringLiteral("ACCEPTED"), QString::fromLatin1(c.tipo),
               QString::fromLatin1(c.market), c.pagado);
        linea(QString::fromLatin1(c.id).toInt(), 1, QStringLiteral("1"), 5);
        linea(QString::fromLatin1(c.id).toInt(), 2, QStringLiteral("2"), 2.5);
    }
    // The notice is one text with a "#" before each order number, so four orders taken in one pass
    // give four marks in a row.
    const QString aviso = SincronizaPedidosOnline(t.app());
    EXPECT_EQ(aviso, QStringLiteral("#11#12#13#14"));
    QStringList numeros;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.id);
        db::Recordset rs = lineas(QString::fromLatin1(c.id).toInt());
        ASSERT_EQ(rs.recordCount(), 2);
        EXPECT_EQ(rs.integer(QStringLiteral("casa")), c.casa);
        EXPECT_EQ(rs.integer(QStringLiteral("loca")), c.loca);
        EXPECT_EQ(rs.text(QStringLiteral("Norden")), QString::fromLatin1(c.norden));
        EXPECT_EQ(rs.text(QStringLiteral("Comentario")), QString::fromLatin1(c.comentario));
        EXPECT_EQ(rs.yes(QStringLiteral("Pagado")), c.lineasPagadas);
        EXPECT_TRUE(rs.yes(QStringLiteral("Tratado")));
        EXPECT_TRUE(rs.yes(QStringLiteral("Cocina")));
        // The order came at 13:45:10.250; the line keeps the minute and writes the seconds as 00.
        EXPECT_EQ(rs.text(QStringLiteral("Hora")), QStringLiteral("13:45:00"));
        EXPECT_EQ(rs.value(QStringLiteral("Fecha")).toDate(), QDate(2024, 3, 5));
        // Collects the number given to each order. After the duplicates are removed four must
        // remain, which proves that no two orders taken in the same pass share a number.
        numeros << rs.text(QStringLiteral("NPedido"));
        EXPECT_EQ(cabecera(QString::fromLatin1(c.id), QStringLiteral("estado")), QString::fromLatin1(c.estado));
        // The delivery company is the market's name, or "Pedido online" when the market is empty.
        // The same text is expected in the header and in the customer's email field.
        const QString empresa = *c.market ? QString::fromLatin1(c.market) : QStringLiteral("Pedido online");
        EXPECT_EQ(cabecera(QString::fromLatin1(c.id), QStringLiteral("empresareparto")), empresa);
        // The lines carry the code of the customer made for the order. Exactly one customer must
        // have it, and that code is repeated in its Dni.
        db::Recordset cli = db().query(QStringLiteral("SELECT * FROM Clientes WHERE CodInterno = ?"),
                                       {rs.text(QStringLiteral("Clientes"))});
        ASSERT_EQ(cli.recordCount(), 1);
        EXPECT_EQ(cli.text(QStringLiteral("email")), empresa);
        EXPECT_EQ(cli.text(QStringLiteral("Dni")), rs.text(QStringLiteral("Clientes")));
    }
    numeros.removeDuplicates();
    EXPECT_EQ(numeros.size(), 4);
    // Each order: one ticket for place 1 and one for place 2; the kitchen
    // screen gets none.
    EXPECT_EQ(tickets.count(QStringLiteral("Cocina")), 4);
    // Four orders with one line for each of two places make 4 + 4 = 8 tickets; the total would
    // show a ticket sent to any other name.
    EXPECT_EQ(tickets.count(QStringLiteral("Barra")), 4);
    EXPECT_EQ(tickets.size(), 8);

    // The next pass finds nothing new: nothing is taken twice.
    tickets.clear();
    // The lines are now marked Tratado, so the second pass gives no notice and no ticket, and the
    // customer count stays at one for each order.
    EXPECT_EQ(SincronizaPedidosOnline(t.app()), QString());
    EXPECT_TRUE(tickets.isEmpty());
    EXPECT_EQ(db().query(QStringLiteral("SELECT * FROM Clientes")).recordCount(), 4);
}

// The kitchen reads each line's own note, as the connector wrote it; the
// order's comment then takes the lines' place in the table.
TEST_P(SincroPedidosTest, TheKitchenGetsTheLinesNotesBeforeTheOrdersCommentReplacesThem)
{
    // The state "preparation" counts as accepted just as ACCEPTED does, so this order is taken in
    // and sent to the kitchen in a single pass.
    pedido(QStringLiteral("15"), QStringLiteral("preparation"), QStringLiteral("Mesa"));
    linea(15, 1, QStringLiteral("1"), 5);
    linea(15, 2, QStringLiteral("2"), 2.5);
    db().execute(QStringLiteral("UPDATE AparcadosPedidos SET Comentario = 'poco hecho' WHERE Nlinea = 1"));

    EXPECT_EQ(SincronizaPedidosOnline(t.app()), QStringLiteral("#15"));

    const auto &l = t->state<EstadoDespachoCocina>().LineasPedidoOnline;
    // Two lines give a size of 3: position 0 is a filler entry and the lines start at 1. Code that
    // walks this list has to start at 1 as well.
    ASSERT_EQ(l.size(), 3);
    EXPECT_EQ(l.at(1).Observaciones, QStringLiteral("poco hecho"));
    EXPECT_EQ(l.at(2).Observaciones, QString());
    EXPECT_EQ(l.at(1).FechaHora, QStringLiteral("05/03/2024-13:45"));
    EXPECT_FALSE(l.at(1).Nlinea.isEmpty());
    // The kitchen list above still holds "poco hecho" while both rows in the table now carry the
    // order's comment. Were the comment written before the list was loaded, the cook would read it
    // in place of the line's own note.
    for (db::Recordset rs = lineas(15); !rs.eof(); rs.moveNext())
        EXPECT_EQ(rs.text(QStringLiteral("Comentario")), QStringLiteral("sin cebollaPedido Mesa"));
    EXPECT_EQ(tickets.size(), 2);
}

// An order the till would not take from its own keys (an article the
// catalogue lacks, a quantity or a price below zero, a line without
// article) is refused before it is shown: nothing of it is stored, the
// connector gets its cancellation with the reason, the screen the notice.
TEST_P(SincroPedidosTest, AnOrderWithWhatTheTillWouldNotTakeIsRefusedAndNothingStored)
{
    // SetUp leaves this file so that the connector is not asked. It goes here because the test
    // needs the cancellation request to be really written to the connector's input folder.
    QFile::remove(t.folder().file(QStringLiteral("queleden.dat")));
    struct Caso {
        const char *id;
        const char *codigo;
        double cantidad, precio;
        const char *motivo;
    };
    // The first line has three faults at once, an unknown article, a negative quantity and a
    // negative price, and the reason given is the article: it is checked before the other two. The
    // other cases have one fault each, on article "P" that SetUp made sure exists or on an empty
    // code.
    const Caso casos[] = {
        {"70004", "ZZ99", -3, -30, "Línea 1: el artículo ZZ99 no existe"},
        {"70005", "P", -3, 5, "Línea 1: la cantidad no es válida"},
        {"70006", "P", 1, -30, "Línea 1: el precio no es válido"},
        {"70007", "", 1, 5, "Línea 1: falta el artículo"},
    };
    const qsizetype clientes = db().query(QStringLiteral("SELECT * FROM Clientes")).recordCount();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.id);
        const QString id = QString::fromLatin1(c.id);
        pedido(id, QStringLiteral("ACCEPTED"));
        // Inserted directly because linea() writes a fixed quantity of 1. Nlinea can be 1 in each
        // round, since the refusal of the order before has already removed its line.
        db().execute(QStringLiteral("INSERT INTO AparcadosPedidos (Aparcado, Codigo, Descripcion, Cantidad, Precio, Punitario, "
                                    "PedidoOnline, Tratado, Nlinea, LugarPreparacion) VALUES (0, ?, 'Fuera', ?, ?, ?, ?, ?, 1, '1')"),
                     {QString::fromLatin1(c.codigo), c.cantidad, c.precio, c.precio, id.toInt(), false});
        QString aviso;
        // The expectation has to be set before the pass, because the message opens while the pass
        // is running. The handler copies the text at that moment and then closes the dialog, which
        // lets the pass go on.
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
            aviso = t->state<EstadoDialogos>().TextoMensaje;
            d.accept();
        });
        // A refused order is not part of the notice, so the sales screen does not announce it as
        // one to attend to.
        EXPECT_EQ(SincronizaPedidosOnline(t.app()), QString());
        t.dialogs().verifyAllShown();
        EXPECT_TRUE(aviso.startsWith(QStringLiteral("El pedido online ") + id + QStringLiteral(" no se ha aceptado\r")
                                     + QString::fromUtf8(c.motivo)))
            << aviso.toStdString();
        // The lines are deleted but the header stays, marked RECHAZADO, so the order can still be
        // traced.
        EXPECT_EQ(lineas(id.toInt()).recordCount(), 0);
        EXPECT_EQ(cabecera(id, QStringLiteral("estado")), QStringLiteral("RECHAZADO"));
        // The request is a file named after the order and the state asked for, such as
        // order-70004-cancelled_by_sp, and it must contain the same reason that the screen showed.
        QFile peticion(t.folder().file(QStringLiteral("ConectorDadiva/input/order-") + id + QStringLiteral("-cancelled_by_sp")));
        ASSERT_TRUE(peticion.open(QIODevice::ReadOnly));
        EXPECT_TRUE(QString::fromUtf8(peticion.readAll()).contains(QString::fromUtf8(c.motivo)));
    }
    EXPECT_TRUE(tickets.isEmpty());
    EXPECT_EQ(db().query(QStringLiteral("SELECT * FROM Clientes")).recordCount(), clientes);
    EXPECT_TRUE(db().query(QStringLiteral("SELECT * FROM AparcadosPedidos")).isEmpty());
}

// A kitchen that waits for the slip and cannot get it (a printer this till
// does not draw on) is told, not left waiting.
TEST_P(SincroPedidosTest, AKitchenSlipThatCannotPrintIsTold)
{
    // "Barra" is still the printer of place 2 but no longer counts as installed, so one of the
    // order's two slips can be printed and the other cannot.
    t->state<ImpresorasSistema>().EstaInstalada = [](const QString &n) { return n == u"Cocina"; };
    pedido(QStringLiteral("80"), QStringLiteral("ACCEPTED"));
    linea(80, 1, QStringLiteral("1"), 5);
    linea(80, 2, QStringLiteral("2"), 2.5);
    QString aviso;
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
        aviso = t->state<EstadoDialogos>().TextoMensaje;
        d.accept();
    });
    // The failed slip does not undo the order: it is taken in and announced as usual, and the slip
    // for "Cocina" comes out. The number in the middle of the message is given during the pass, so
    // the test checks the text on either side of it.
    EXPECT_EQ(SincronizaPedidosOnline(t.app()), QStringLiteral("#80"));
    t.dialogs().verifyAllShown();
    EXPECT_EQ(tickets, QStringList{QStringLiteral("Cocina")});
    EXPECT_TRUE(aviso.startsWith(QStringLiteral("La comanda del pedido "))) << aviso.toStdString();
    EXPECT_TRUE(aviso.endsWith(QStringLiteral(" no se ha impreso en Barra"))) << aviso.toStdString();
}

// A send that breaks (a kitchen printer that will not start its page) is
// told with the reason and hands the keyboard back to the code box.
TEST_P(SincroPedidosTest, AKitchenSendThatBreaksIsToldAndGivesTheCodeBoxTheFocus)
{
    // Notes the name and then reports failure, so tickets shows that the printer was tried. The
    // error text "sin papel" has to reach the message as the second row, after the carriage
    // return.
    t->state<ImpresorasSistema>().Comienza = [this](platform::PageOutput &, const QString &nombre) {
        tickets << nombre;
        platform::PrintResult r;
        r.ok = false;
        r.error = QStringLiteral("sin papel");
        return r;
    };
    int focos = 0;
    // Counts the calls that give the focus back to the code box; exactly one is expected after the
    // failure.
    tpv::test::Ganchos<AccionesVentaCocina>(t.app()).PonerFocoCodigo = [&](App &) { ++focos; };
    pedido(QStringLiteral("81"), QStringLiteral("ACCEPTED"));
    linea(81, 1, QStringLiteral("1"), 5);
    QString aviso;
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
        aviso = t->state<EstadoDialogos>().TextoMensaje;
        d.accept();
    });
    EXPECT_EQ(SincronizaPedidosOnline(t.app()), QStringLiteral("#81"));
    t.dialogs().verifyAllShown();
    EXPECT_EQ(tickets, QStringList{QStringLiteral("Cocina")});
    EXPECT_EQ(aviso, QStringLiteral("Error al mandar productos cocina\rsin papel"));
    EXPECT_EQ(focos, 1);
    // The flag must be down after a failed send too, or the state would go on saying that a resend
    // is in progress.
    EXPECT_FALSE(t->state<EstadoPantallaVentas>().ReenvioCocina);
}

TEST_P(SincroPedidosTest, AWaitingOrderIsAnnouncedAtEveryPassAndLogged)
{
    // NEW is not an accepted state, so the order is announced but not taken in: its lines stay
    // untreated and nothing is printed, however many passes run.
    pedido(QStringLiteral("21"), QStringLiteral("NEW"));
    linea(21, 1, QStringLiteral("1"), 5);
    linea(21, 2, QStringLiteral("1"), 2.25);
    pedido(QStringLiteral("22"), QStringLiteral("NEW"), QStringLiteral("DELIVERY"), QString());
    // Order 22 has neither market name nor market code. In the log block below it therefore has no
    // market rows, while order 21 starts with both.
    db().execute(QStringLiteral("UPDATE pedidoonline SET codigomarket = NULL WHERE idexterno = '22'"));
    linea(22, 3, QStringLiteral("1"), 1);
    linea(99, 4, QStringLiteral("1"), 1);  // no header: removed
    EXPECT_EQ(SincronizaPedidosOnline(t.app()), QStringLiteral("#21#22"));
    // A second equal pass must give the same notice again, and it also writes its block to the log
    // again, which is why the log is compared with bloque + bloque.
    EXPECT_EQ(SincronizaPedidosOnline(t.app()), QStringLiteral("#21#22"));
    EXPECT_TRUE(tickets.isEmpty());
    EXPECT_EQ(cabecera(QStringLiteral("21"), QStringLiteral("empresareparto")), QStringLiteral("Glovo"));
    EXPECT_EQ(cabecera(QStringLiteral("22"), QStringLiteral("empresareparto")), QStringLiteral("Pedido online"));
    EXPECT_EQ(cabecera(QStringLiteral("21"), QStringLiteral("total")).replace(u',', u'.').toDouble(), 7.25);
    EXPECT_EQ(db().query(QStringLiteral("SELECT * FROM AparcadosPedidos WHERE PedidoOnline = 99")).recordCount(), 0);
    EXPECT_EQ(db().query(QStringLiteral("SELECT * FROM AparcadosPedidos WHERE Tratado = ?"), {true}).recordCount(), 0);
    const QString bloque = QStringLiteral("Codigo Market GX1\n Market Glovo\nPedido online n21\nMayor 1 Bilbao\nAna Ruiz\n"
                                          "Pedido online n22\nMayor 1 Bilbao\nAna Ruiz\n");
    EXPECT_EQ(leeLog(t).remove(u'\r'), bloque + bloque);
}

TEST_P(SincroPedidosTest, CancellationsByAgeAndNumberAndTheirKitchenNotice)
{
    // The ages are counted from the application's clock. At seven hours order 31 is too old and is
    // left untouched; the ones of five hours and of one hour are still handled.
    const QDateTime ahora = t->clock().now();
    pedido(QStringLiteral("31"), QStringLiteral("cancelled_by_client"), QStringLiteral("DELIVERY"),
           QStringLiteral("Glovo"), true, ahora.addSecs(-7 * 3600));
    linea(31, 1, QStringLiteral("1"), 5, 0, QStringLiteral("P"), 56);
    pedido(QStringLiteral("32"), QStringLiteral("CANCELLED_BY_SP"), QStringLiteral("DELIVERY"), QStringLiteral("Glovo"),
           true, ahora.addSecs(-5 * 3600));
    pedido(QStringLiteral("33"), QStringLiteral("CANCELLED_BY_TEAM"), QStringLiteral("DELIVERY"),
           QStringLiteral("Glovo"), true, ahora.addSecs(-3600));
    // Order 33 has a line that was never taken in and has no number, so its lines are simply
    // deleted and the order is left as PENDIENTE_CANCELAR.
    linea(33, 2, QStringLiteral("1"), 5);
    pedido(QStringLiteral("34"), QStringLiteral("CANCELLED_BY_CLIENT"), QStringLiteral("DELIVERY"),
           QStringLiteral("Glovo"), true, ahora.addSecs(-3600));
    // Order 34 was taken in with number 57 and has lines in two kitchens. They are kept, because
    // each kitchen still has to be told that the order is off.
    linea(34, 3, QStringLiteral("1"), 5, 0, QStringLiteral("P"), 57);
    linea(34, 4, QStringLiteral("2"), 5, 0, QStringLiteral("P"), 57);
    db().execute(QStringLiteral("UPDATE AparcadosPedidos SET Tratado = ? WHERE PedidoOnline IN (31, 34)"), {true});
    db().execute(QStringLiteral("UPDATE pedidoonline SET comentariocancelacion = 'sin repartidor' WHERE idexterno = '34'"));

    ProcesaCancelacionesPedidos(t.app());
    EXPECT_EQ(cabecera(QStringLiteral("31"), QStringLiteral("estado")), QStringLiteral("cancelled_by_client"));
    EXPECT_EQ(lineas(31).recordCount(), 1);
    EXPECT_EQ(cabecera(QStringLiteral("32"), QStringLiteral("estado")), QStringLiteral("ELIMINADO"));
    EXPECT_EQ(cabecera(QStringLiteral("33"), QStringLiteral("estado")), QStringLiteral("PENDIENTE_CANCELAR"));
    EXPECT_EQ(lineas(33).recordCount(), 0);
    // The log is compared whole, so it also proves that this step writes an entry for order 33 and
    // for no other.
    EXPECT_EQ(leeLog(t).remove(u'\r'), QStringLiteral("Cancelar pedido\n33 Glovo GX1\nAna Ruiz 600\n"));
    db::Recordset anuladas = lineas(34);
    EXPECT_EQ(anuladas.text(QStringLiteral("Comentario")), QStringLiteral("#ANULADO"));
    // Clearing Tratado is what asks for the kitchen notice: the next pass finds the "#ANULADO"
    // lines untreated, prints the notice and marks them treated again.
    EXPECT_FALSE(anuladas.yes(QStringLiteral("Tratado")));

    // The next pass tells both kitchens once; both orders stay announced
    // until the shop cancels them.
    EXPECT_EQ(SincronizaPedidosOnline(t.app()), QStringLiteral("#34#33"));
    EXPECT_EQ(tickets, (QStringList{QStringLiteral("Cocina"), QStringLiteral("Barra")}));
    EXPECT_TRUE(lineas(34).yes(QStringLiteral("Tratado")));
    EXPECT_TRUE(leeLog(t).contains(QStringLiteral("Anulacion sin repartidor")));
    tickets.clear();
    // With the lines of order 34 treated again no ticket is printed. The order of the two marks
    // changes from "#34#33" to "#33#34", because 34 no longer comes up as a notice still to be
    // sent.
    EXPECT_EQ(SincronizaPedidosOnline(t.app()), QStringLiteral("#33#34"));
    EXPECT_TRUE(tickets.isEmpty());
}

// Another till handles a cancelled order while this one works through the
// list it read: the order is left as the other till left it, and its
// kitchen notice, already sent there, is not asked for again.
TEST_P(SincroPedidosTest, ACancellationAnotherTillHandledMeanwhileIsLeftAlone)
{
    // Order 51 is the older one and has the lower number. The test needs it to be handled first,
    // since its change of state is what sets off the other till's work on order 52.
    const QDateTime ahora = t->clock().now();
    pedido(QStringLiteral("51"), QStringLiteral("CANCELLED_BY_SP"), QStringLiteral("DELIVERY"), QStringLiteral("Glovo"),
           true, ahora.addSecs(-2 * 3600));
    pedido(QStringLiteral("52"), QStringLiteral("cancelled_by_client"), QStringLiteral("DELIVERY"),
           QStringLiteral("Glovo"), true, ahora.addSecs(-3600));
    linea(52, 1, QStringLiteral("1"), 5, 0, QStringLiteral("P"), 58);
    // What the other till leaves: the order pending, its notice sent.
    db().execute(QStringLiteral("UPDATE AparcadosPedidos SET Comentario = '#ANULADO', Tratado = ? WHERE PedidoOnline = 52"),
                 {true});
    // The other till does its work while this one handles order 51.
    if (isServer()) {
        // PostgreSQL needs a function for the trigger to call. The update inside it sets
        // PENDIENTE_CANCELAR, which does not meet the trigger's ELIMINADO condition, so the
        // trigger does not set itself off again.
        db().execute(QStringLiteral("CREATE FUNCTION otra_caja_cancela() RETURNS trigger AS $$ BEGIN "
                                    "UPDATE pedidoonline SET estado = 'PENDIENTE_CANCELAR' WHERE idexterno = '52'; "
                                    "RETURN NEW; END $$ LANGUAGE plpgsql"));
        db().execute(QStringLiteral("CREATE TRIGGER otra_caja AFTER UPDATE ON pedidoonline FOR EACH ROW "
                                    "WHEN (NEW.estado = 'ELIMINADO') EXECUTE FUNCTION otra_caja_cancela()"));
    } else {
        // SQLite takes the statement in the trigger's own body, so no function is needed. The
        // effect is the same as on the server.
        db().execute(QStringLiteral("CREATE TRIGGER otra_caja AFTER UPDATE ON pedidoonline WHEN NEW.estado = 'ELIMINADO' "
                                    "BEGIN UPDATE pedidoonline SET estado = 'PENDIENTE_CANCELAR' WHERE idexterno = '52'; END"));
    }

    ProcesaCancelacionesPedidos(t.app());
    EXPECT_EQ(cabecera(QStringLiteral("51"), QStringLiteral("estado")), QStringLiteral("ELIMINADO"));
    EXPECT_EQ(cabecera(QStringLiteral("52"), QStringLiteral("estado")), QStringLiteral("PENDIENTE_CANCELAR"));
    // Order 52 was still cancelled_by_client when the list was read. Clearing Tratado on the
    // strength of that old state would print a second notice for a cancellation the kitchen
    // already knows.
    EXPECT_TRUE(lineas(52).yes(QStringLiteral("Tratado")));
    // It stays announced until the shop cancels it, with no new ticket.
    EXPECT_EQ(SincronizaPedidosOnline(t.app()), QStringLiteral("#52"));
    EXPECT_TRUE(tickets.isEmpty());
}

TEST_P(SincroPedidosTest, TotalsUncodedExtrasAndTheKitchenLinesOfAnOrder)
{
    pedido(QStringLiteral("41"), QStringLiteral("NEW"));
    linea(41, 10, QStringLiteral("2"), 6);
    linea(41, 11, QStringLiteral("1"), 1.5, 10, QStringLiteral("ANC"));  // extra of line 10: price dropped
    linea(41, 12, QString(), 0.75, 0, QStringLiteral("ANC"));             // an own line keeps its price
    db().execute(QStringLiteral("INSERT INTO AparcadosPedidos (Aparcado, Codigo, PedidoOnline, Tratado, Nlinea, Precio) "
                                "VALUES (0, 'X', 41, ?, 13, NULL)"),
                 {false});
    RecalculaTotalPedidoOnline(t.app(), QStringLiteral("41"));
    EXPECT_DOUBLE_EQ(cabecera(QStringLiteral("41"), QStringLiteral("total")).replace(u',', u'.').toDouble(), 8.25);
    AnulaLineasAncPedido(t.app(), QStringLiteral("41"));
    EXPECT_DOUBLE_EQ(cabecera(QStringLiteral("41"), QStringLiteral("total")).replace(u',', u'.').toDouble(), 6.75);
    // An order that has not been accepted and one that does not exist both answer "0", so callers
    // cannot tell the two apart by this value.
    EXPECT_EQ(DameNumeroPedidoOnline(t.app(), QStringLiteral("41")), QStringLiteral("0"));
    EXPECT_EQ(DameNumeroPedidoOnline(t.app(), QStringLiteral("999")), QStringLiteral("0"));

    // Line numbers run over the whole table: a large one is still a line.
    linea(41, 40000, QStringLiteral("3"), 4);
    linea(41, 40001, QStringLiteral("1"), 0.5, 40000, QStringLiteral("ANC"));
    // The hour is stored without its leading zero; the list must still show it as 09:05.
    db().execute(QStringLiteral("UPDATE AparcadosPedidos SET Fecha = ?, Hora = '9:05:00' WHERE Nlinea = 10"),
                 {QDate(2024, 3, 5)});
    t->state<EstadoVenta>().PonIvaDefecto(10);
    CargarPedidoOnline(t.app(), QStringLiteral("41"));
    // A reference to the list in the state, not a copy: the later calls to CargarPedidoOnline fill
    // the same list, and the size checks further down see the new contents.
    const auto &l = t->state<EstadoDespachoCocina>().LineasPedidoOnline;
    ASSERT_EQ(l.size(), 7);
    EXPECT_EQ(l.at(1).FechaHora, QStringLiteral("05/03/2024-09:05"));
    EXPECT_EQ(l.at(6).Lugarpreparacion, QStringLiteral("3"));
    EXPECT_EQ(l.at(1).Lugarpreparacion, QStringLiteral("2"));
    EXPECT_EQ(l.at(2).Lugarpreparacion, QStringLiteral("2"));  // follows line 10
    EXPECT_EQ(l.at(3).Lugarpreparacion, QStringLiteral("0"));
    EXPECT_EQ(l.at(2).Operador, QStringLiteral("---"));
    EXPECT_EQ(l.at(2).IvaArticulo, 10);
    EXPECT_EQ(l.at(4).Observaciones, QString());
    EXPECT_EQ(DameLugarPreparacionLinea(t.app(), 777), QStringLiteral("0"));
    // An order without lines empties the list down to its filler entry, so nothing of the order
    // loaded before is left to be printed.
    CargarPedidoOnline(t.app(), QStringLiteral("999"));
    EXPECT_EQ(l.size(), 1);
    // A line parked at a till (no online order) is no order's line.
    linea(0, 99, QStringLiteral("5"), 1);
    // "x" is not a number. Read as 0 it would match the line just parked with PedidoOnline 0, so
    // the size of 1 shows that such text matches nothing.
    CargarPedidoOnline(t.app(), QStringLiteral("x"));
    EXPECT_EQ(l.size(), 1);
}

TEST_P(SincroPedidosTest, NewCustomerCodesCountOnlyShortNumericCodes)
{
    // With no customers the answer is "1", not an empty text or "0".
    EXPECT_EQ(DameMaximoCodigoCliente(t.app()), QStringLiteral("1"));
    // The seven-digit code and the letters are left out, and the blanks around 41 are ignored. The
    // codes are compared as numbers: as texts, "9" would come after "41".
    for (const char *codigo : {"9", " 41 ", "1234567", "ABC"})
        db().execute(QStringLiteral("INSERT INTO Clientes (CodInterno, Nombre) VALUES (?, 'x')"), {QString::fromLatin1(codigo)});
    EXPECT_EQ(DameMaximoCodigoCliente(t.app()), QStringLiteral("41"));
}

TEST_P(SincroPedidosTest, TheListingOfAnOrderFromItsInboxRow)
{
    // The quantity of 1.5 does not multiply the price: the row shows 12345,68, which is 12345.678
    // rounded to two decimals. The name is cut to its column and loses "grande", and the note gets
    // a row of its own.
    db().execute(QStringLiteral("INSERT INTO AparcadosPedidos (Aparcado, Descripcion, Cantidad, Precio, PedidoOnline, "
                                "Comentario) VALUES (0, 'Pizza cuatro quesos grande', 1.5, 12345.678, 51, 'sin aceitunas')"));
    db().execute(QStringLiteral("INSERT INTO AparcadosPedidos (Aparcado, Descripcion, Cantidad, Precio, PedidoOnline) "
                                "VALUES (0, 'Agua', 2, 2, 51)"));
    // The fields are taken by position: order number, customer, company, type, payment, total,
    // paid and hour. The total is printed from here and not summed from the lines, so 12,50
    // appears although the lines would add up to far more.
    const QStringList fila{QStringLiteral("51"), QStringLiteral("Ana Ruiz"), QStringLiteral("Glovo"), QStringLiteral("Envio"),
                           QStringLiteral("Tarjeta"), QStringLiteral("12,50"), QStringLiteral("No"),
                           QStringLiteral("13:45:00")};
    const QStringList esperado{
        QStringLiteral("13:45:00"), QStringLiteral("Ana Ruiz"), QStringLiteral("Glovo"), QStringLiteral("Envio"),
        QStringLiteral("Tarjeta"), QString(),
        QStringLiteral("  1,5 Pizza cuatro quesos  12345,68"), QStringLiteral("       sin aceitunas"), QString(),
        QStringLiteral("    2 Agua                     2"), QString(),
        QStringLiteral(" T O T A L 12,50"), QStringLiteral("Sin Pagar")};
    EXPECT_EQ(ListadoPedidoOnline(t.app(), fila), esperado);
    // Without lines: the header, the total and the paid line.
    QStringList vacia = fila;
    vacia[0] = QStringLiteral("52");
    vacia[6] = QStringLiteral("Si");
    // The first five rows are the hour and the four header texts, already checked above; mid(5)
    // leaves what follows them.
    EXPECT_EQ(ListadoPedidoOnline(t.app(), vacia).mid(5),
              (QStringList{QString(), QStringLiteral(" T O T A L 12,50"), QStringLiteral("Pagado")}));
    // Without an order number there is no listing at all, not even the header.
    vacia[0] = QString();
    EXPECT_TRUE(ListadoPedidoOnline(t.app(), vacia).isEmpty());
}

TEST_P(SincroPedidosTest, TheOrderListMarksAnOnlineOrderReadyOrCancelsItWithAReason)
{
    for (const char *id : {"61", "62"}) {
        pedido(QString::fromLatin1(id), QStringLiteral("NEW"));
        linea(QString::fromLatin1(id).toInt(), QString::fromLatin1(id).toInt(), QStringLiteral("1"), 5);
        // Accepting gives the order a number above 0 and parks its lines. The list form below
        // works with that parked number, not with the online one.
        ASSERT_GT(AceptaPedidoOnline(t.app(), QString::fromLatin1(id), OrigenPedidoOnline::Plataforma).numero, 0);
    }
    // Finds the parked number of an online order, which is what SeleccionaPedido expects.
    const auto aparcado = [this](int id) {
        return int(db().query(QStringLiteral("SELECT Aparcado FROM AparcadosPedidos WHERE PedidoOnline = ?"), {id})
                       .integer(QStringLiteral("Aparcado")));
    };
    const auto si = platform::ScriptedDialogs::clickButton(QStringLiteral("Command1"));
    // The connector is asked here: a stand-in confirms every request.
    QFile::remove(t.folder().file(QStringLiteral("queleden.dat")));
    QDir().mkpath(t.folder().file(QStringLiteral("ConectorDadiva/input")));
    QDir().mkpath(t.folder().file(QStringLiteral("ConectorDadiva/output")));
    // A timer of 0 ms fires each time the event loop runs, so requests are answered while the code
    // under test waits for its reply. Each request is taken out of the input folder and answered
    // by an empty file of the same name with "-ok" in the output folder.
    QTimer conector;
    QObject::connect(&conector, &QTimer::timeout, [this] {
        QDir entrada(t.folder().file(QStringLiteral("ConectorDadiva/input")));
        for (const QString &f : entrada.entryList(QDir::Files)) {
            entrada.remove(f);
            QFile(t.folder().file(QStringLiteral("ConectorDadiva/output/") + f + QStringLiteral("-ok"))).open(QIODevice::WriteOnly);
        }
    });
    conector.start(0);
    FrmAparcadosPedidos lista(t.app());
    lista.SeleccionaPedido(aparcado(61));
    EXPECT_TRUE(lista.Frame2->isVisibleTo(&lista));
    EXPECT_TRUE(lista.BtnMarcaPreparado->isVisibleTo(&lista));
    // The second argument adds this order to the one already chosen instead of replacing it. With
    // two orders chosen the keys for a single online order are hidden.
    lista.SeleccionaPedido(aparcado(62), true);
    EXPECT_FALSE(lista.Frame2->isVisibleTo(&lista));  // two orders chosen

    // Ready: told to the platform, logged, and neither key for it again.
    lista.SeleccionaPedido(aparcado(61));
    t.dialogs().expect(QStringLiteral("FrmMensaje"), si);
    lista.BtnMarcaPreparado->click();
    EXPECT_TRUE(leeLog(t).contains(QStringLiteral("Preparando pedido online n61")));
    // Another order is chosen and then 61 again, so that the keys are worked out afresh from the
    // stored state. The frame still shows, but both keys in it are gone.
    lista.SeleccionaPedido(aparcado(62));
    lista.SeleccionaPedido(aparcado(61));
    EXPECT_TRUE(lista.Frame2->isVisibleTo(&lista));
    EXPECT_FALSE(lista.BtnMarcaPreparado->isVisibleTo(&lista));
    EXPECT_FALSE(lista.BtnCancelaPedido->isVisibleTo(&lista));

    // Cancel: a blank reason is refused and asked again; the reason given
    // removes the order and closes the list.
    lista.SeleccionaPedido(aparcado(62));
    // The dialogs are laid out before the click, in the order they will open: the confirmation,
    // the blank reason, the message that refuses it, and the second request with a real reason.
    t.dialogs().expect(QStringLiteral("FrmMensaje"), si);
    for (const char *motivo : {"   ", "  sin repartidor "}) {
        // motivo is captured by value because the handler runs after the loop has ended.
        t.dialogs().expect(QStringLiteral("FrmNuevoCliente"), [motivo](QDialog &d) {
            static_cast<FrmNuevoCliente &>(d).txtTexto->setText(QString::fromLatin1(motivo));
            d.accept();
        });
        if (QString::fromLatin1(motivo).trimmed().isEmpty())
            t.dialogs().expect(QStringLiteral("FrmMensaje"), [this](QDialog &m) {
                EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje,
                          QStringLiteral("No puede dejar en blanco el motivo de cancelación"));
                m.accept();
            });
    }
    lista.BtnCancelaPedido->click();
    EXPECT_EQ(lineas(62).recordCount(), 0);
    // Cancelling 62 must not touch the line of 61, which was marked ready earlier in the same
    // list.
    EXPECT_EQ(lineas(61).recordCount(), 1);
    EXPECT_EQ(lista.result(), QDialog::Rejected);
    // The reason goes to the log as it was typed, blanks included; trimming serves to tell whether
    // it is empty.
    EXPECT_TRUE(leeLog(t).contains(QStringLiteral("Comentario    sin repartidor ")));
}

// The TEST_P cases above need this to be run with their engine parameter. The plain TEST cases
// below build their own application and open no database.
TPV_ENGINE_TEST_SUITE(SincroPedidosTest);

TEST(TextosPedidoOnline, DateTimeAndDeliveryTexts)
{
    test::TestApp t;
    t->clock().set(QDateTime(QDate(2024, 3, 5), QTime(13, 20, 5)));
    EXPECT_EQ(DameFechaHoraPedidoOnline(QStringLiteral("2024-03-05 14:07:59.123")), QStringLiteral("05/03/2024#14:07:00"));
    struct Caso {
        const char *fecha, *texto;
    };
    // The clock stands at 13:20:05. A delivery ten minutes away gives no text, while one about 31
    // minutes ahead or behind shows its hour. Later days are named by their distance, tomorrow or
    // "En 3 dias", and an earlier day gives nothing.
    const Caso casos[] = {
        {"2024-03-05 13:30:00", ""},
        {"2024-03-05 13:51:00", "13:51:00"},
        {"2024-03-05 12:49:00", "12:49:00"},
        {"2024-03-06 09:05:00", "Mañana a las 09:05:00"},
        {"2024-03-08 21:00:00", "En 3 dias a las 21:00:00"},
        {"2024-03-04 21:00:00", ""},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(DameTextoEntregaPedidoOnline(t.app(), QString::fromLatin1(c.fecha)), QString::fromUtf8(c.texto)) << c.fecha;
    // The grid's time: alone today, after the date on any other day.
    const Caso horas[] = {
        {"2024-03-05 14:07:59", "14:07:00"},
        {"2024-03-04 14:07:59", "04/03/2024 14:07:00"},
        {"2024-03-06 09:05:00.5", "06/03/2024 09:05:00"},
    };
    for (const Caso &c : horas)
        EXPECT_EQ(DameHoraPedidoOnline(t.app(), QString::fromLatin1(c.fecha)), QString::fromUtf8(c.texto)) << c.fecha;
    // A time stamp of another form is an error for every text, never a
    // time made of its pieces.
    for (const char *malo : {"mañana", "", "2024-03-05", "05/03/2024 14:07:59", "2024-13-05 14:07"}) {
        EXPECT_THROW(DameFechaHoraPedidoOnline(QString::fromUtf8(malo)), std::exception) << malo;
        EXPECT_THROW(DameHoraPedidoOnline(t.app(), QString::fromUtf8(malo)), std::exception) << malo;
        EXPECT_THROW(DameTextoEntregaPedidoOnline(t.app(), QString::fromUtf8(malo)), std::exception) << malo;
    }
    // The state is recognised whatever its letter case, which matters because the stored orders
    // carry both "ACCEPTED" and "accepted".
    EXPECT_TRUE(EsPedidoAceptado(QStringLiteral("Preparation")));
    EXPECT_FALSE(EsPedidoAceptado(QStringLiteral("NEW")));
    EXPECT_TRUE(EstaEnListaAvisos(QStringLiteral("#5021#5034"), QStringLiteral("5034")));
    // A number is found by the "#" before it, so a list that lacks the first mark does not contain
    // its first number. Whoever builds such a list has to put "#" before each number, the first
    // included.
    EXPECT_FALSE(EstaEnListaAvisos(QStringLiteral("5021#5034"), QStringLiteral("5021")));
}

// The rows of the kitchen ticket, on a page as narrow as a receipt roll.
TEST(TicketCocinaPedidoOnline, HeaderRowsItemsAndNotes)
{
    test::TestApp t;
    t->clock().set(QDateTime(QDate(2024, 3, 5), QTime(13, 20, 5)));
    auto &cocina = t->state<ParametrosCocina>();
    cocina.ModoPedidos = true;
    cocina.CocinaDesde = false;
    auto &lineas = t->state<EstadoDespachoCocina>().LineasPedidoOnline;
    // The list needs its filler at position 0 before any dish is added, as when it is loaded from
    // the database.
    lineas = {LineaTicket{}};
    const auto anade = [&](const char *lugar, double cantidad, const char *texto, const char *tipo, const char *nota) {
        LineaTicket l;
        l.Lugarpreparacion = QString::fromLatin1(lugar);
        l.Cantidad = cantidad;
        l.Descripcion = QString::fromUtf8(texto);
        l.TipoArticulo = QString::fromLatin1(tipo);
        l.Observaciones = QString::fromUtf8(nota);
        lineas << l;
    };
    // The printer is the one of place "1". A dish whose place is "10" is printed there as well, so
    // places are not matched by plain equality, while the dish of place "2" is left out. That
    // makes 2 of the 3 dishes.
    anade("10", 2, "PIZZA", "N", "sin queso");
    anade("2", 1, "CAÑA", "N", "");
    anade("1", 0.5, "QUESO", "W", "");
    // 397 dots at 144 per inch are 2.76 inches, about 70 mm. The resolution is set in dots per
    // metre, hence the division by 0.0254, and it must be set before the painter is created.
    QImage imagen(397, 3000, QImage::Format_RGB32);
    imagen.setDotsPerMeterX(qRound(144 / 0.0254));
    imagen.setDotsPerMeterY(qRound(144 / 0.0254));
    QPainter painter(&imagen);
    SuperficiePagina p(painter);
    ImpresoraRemota impresora{QStringLiteral("1"), QStringLiteral("Cocina")};
    const CabeceraPedidoOnlineCocina c{QStringLiteral("Glovo#GX1"), false, QStringLiteral("57"),
                                       QStringLiteral("15:30:00"), QStringLiteral("timbre roto"), true};
    EXPECT_EQ(DibujaCocinaPedidoOnline(t.app(), p, impresora, c), 2);
    // "Glovo#GX1" is split at the mark into two rows, and the hour 15:30:00 loses its seconds. The
    // note stands right under its own dish after "> ", and "-" closes the ticket. The half portion
    // goes through formatNumber so that the expected text has the same decimal mark as the printed
    // one.
    EXPECT_EQ(p.textos(), (QStringList{QStringLiteral("Glovo"), QStringLiteral("GX1"), QStringLiteral("PEDIDO ANULADO"),
                                       QStringLiteral("1"), QStringLiteral("   En SALA"), QStringLiteral("Hora Preparacion"),
                                       QStringLiteral("15:30"), QStringLiteral("Pedido online"),
                                       QStringLiteral("         Nº pedido 57"), QStringLiteral("Comentario del pedido"),
                                       QStringLiteral("timbre roto"), QStringLiteral("2  PIZZA"),
                                       QStringLiteral("> sin queso"), fmt::formatNumber(0.5, QString()) + QStringLiteral(" QUESO"), QStringLiteral("-")}));
    const auto &e = p.elementos();
    // Positions are in twips, 1440 to the inch: 567 is one centimetre and 283.5 half of one.
    EXPECT_EQ(e.at(0).twips.left(), 567);
    EXPECT_EQ(e.at(1).twips.left(), 283.5);
    EXPECT_TRUE(e.at(0).fuente.bold());
}

// A till description that cannot be read (no database here) loses its row
// only: the dishes and the end mark still reach the kitchen.
TEST(TicketCocinaPedidoOnline, AnUnreadableTillRowLeavesTheDishes)
{
    test::TestApp t;
    auto &cocina = t->state<ParametrosCocina>();
    // Asks for the row that names the sending till. Its description comes from the database, which
    // this application does not have, so the reading fails while the ticket is being drawn.
    cocina.CocinaDesde = true;
    cocina.CocinaLugar = false;
    LineaTicket l;
    l.Lugarpreparacion = QStringLiteral("1");
    l.Cantidad = 1;
    l.Descripcion = QStringLiteral("PIZZA");
    l.TipoArticulo = QStringLiteral("N");
    t->state<EstadoDespachoCocina>().LineasPedidoOnline = {LineaTicket{}, l};
    QImage imagen(397, 3000, QImage::Format_RGB32);
    imagen.setDotsPerMeterX(qRound(144 / 0.0254));
    imagen.setDotsPerMeterY(qRound(144 / 0.0254));
    QPainter painter(&imagen);
    SuperficiePagina p(painter);
    ImpresoraRemota impresora{QStringLiteral("1"), QStringLiteral("Cocina")};
    const CabeceraPedidoOnlineCocina c{QStringLiteral("Web"), true, QStringLiteral("8"), QString(), QString(), false};
    EXPECT_EQ(DibujaCocinaPedidoOnline(t.app(), p, impresora, c), 1);
    const QStringList textos = p.textos();
    EXPECT_FALSE(textos.join(u'|').contains(QStringLiteral("Enviado desde"))) << textos.join(u'|').toStdString();
    EXPECT_TRUE(textos.contains(QStringLiteral("1  PIZZA"))) << textos.join(u'|').toStdString();
    // value() gives an empty text for a position outside the list, so an empty ticket makes the
    // check fail instead of stopping the whole run.
    EXPECT_EQ(textos.value(textos.size() - 1), QStringLiteral("-"));
}

// A dish name wider than the slip goes on in indented rows below: the cook
// reads all of it, however long.
TEST(TicketCocinaPedidoOnline, ALongDishNameIsPrintedWhole)
{
    test::TestApp t;
    auto &cocina = t->state<ParametrosCocina>();
    cocina.CocinaDesde = false;
    cocina.CocinaLugar = false;
    const QString larga = QStringLiteral("Merluza a la romana con patatas panaderas, pimientos del piquillo asados "
                                         "al horno y salsa verde aparte sin perejil");
    LineaTicket l;
    l.Lugarpreparacion = QStringLiteral("1");
    l.Cantidad = 2;
    l.Descripcion = larga;
    l.TipoArticulo = QStringLiteral("N");
    t->state<EstadoDespachoCocina>().LineasPedidoOnline = {LineaTicket{}, l};
    QImage imagen(397, 3000, QImage::Format_RGB32);
    imagen.setDotsPerMeterX(qRound(144 / 0.0254));
    imagen.setDotsPerMeterY(qRound(144 / 0.0254));
    QPainter painter(&imagen);
    SuperficiePagina p(painter);
    ImpresoraRemota impresora{QStringLiteral("1"), QStringLiteral("Cocina")};
    const CabeceraPedidoOnlineCocina c{QStringLiteral("Web"), true, QStringLiteral("8"), QString(), QString(), false};
    EXPECT_EQ(DibujaCocinaPedidoOnline(t.app(), p, impresora, c), 1);
    const QStringList textos = p.textos();
    const qsizetype desde = textos.indexOf(QRegularExpression(QStringLiteral("^2  Merluza.*")));
    ASSERT_GE(desde, 0) << textos.join(u'|').toStdString();
    QStringList filas;
    // Gathers the rows from the dish down to the end mark. The dish has no note, so every row in
    // between belongs to its name.
    for (qsizetype i = desde; i < textos.size() && textos.at(i) != u"-"; ++i)
        filas << textos.at(i);
    // At least three rows mean the name was broken twice or more, which shows that the text goes
    // on after the second row too.
    ASSERT_GE(filas.size(), 3) << filas.join(u'|').toStdString();
    QString junto = filas.first();
    for (qsizetype i = 1; i < filas.size(); ++i) {
        EXPECT_TRUE(filas.at(i).startsWith(QStringLiteral("    "))) << filas.at(i).toStdString();
        // Putting the rows together with one space gives back the full name if the breaks fall
        // between words; a word cut in two would gain a space and fail the comparison.
        // simplified() evens out the double space after the quantity on both sides.
        junto += u' ' + filas.at(i).trimmed();
    }
    EXPECT_EQ(junto.simplified(), (QStringLiteral("2  ") + larga).simplified()) << filas.join(u'|').toStdString();
    for (const auto &e : p.elementos()) {
        if (filas.contains(e.texto)) {
            // The rows of this dish are picked out by their text, and their width may pass that of
            // the page by at most a tenth.
            EXPECT_LE(e.twips.width(), p.anchoPagina() * 1.1) << e.texto.toStdString();
        }
    }
}

} // namespace
