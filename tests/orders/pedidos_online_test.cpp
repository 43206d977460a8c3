/*
 * Runs the till's handling of online orders against a test database and a fake connector. A test
 * seeds an order's header in pedidoonline and its lines in AparcadosPedidos, tied by idexterno and
 * PedidoOnline, then calls an order function or drives the inbox dialog, and checks the tables,
 * the logs and the files passed to the connector. The fake runs in the same thread on a timer, so
 * it answers only while the code under test lets events run. The app's folder is shared by the
 * connector's input and output, the logs and the marker files that stop sending, so the order in
 * which a test creates or removes a marker matters. Dialogs are scripted: the expected ones are
 * queued before the click that opens them.
 */
#include "core/data_environment.h"
#include "customers/frm_nuevo_cliente.h"
#include "orders/aparcados_pedidos.h"
#include "orders/frm_avisos_online.h"
#include "orders/conector_prueba.h"
#include "orders/pedidos_online.h"
#include "printing/frm_imprimir.h"
#include "state/peticion_imprimir.h"
#include "platform/db_error.h"
#include "services/conector_pedidos_online.h"
#include "state/ajustes_caja.h"
#include "state/espera_conector_pedidos.h"
#include "support/responde_mensaje.h"
#include "core/registro_diario.h"
#include "support/test_app.h"
#include "support/test_database.h"
#include "ui/touch_button.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTableWidget>
#include <QTimer>
#include <algorithm>

#include <QPointer>
#include <gtest/gtest.h>

namespace {

using namespace tpv;

// The online-order connector as a fake: it answers every request file that
// appears in its input folder with `respuesta` ("-ok", "-ko", or nothing).
class ConectorFalso
{
public:
    // Both folders are made before the timer starts, so the first look finds them. The connected
    // lambda captures this without a context object; that holds because the timer is a member and
    // stops firing when the fake is destroyed.
    ConectorFalso(const QString &carpeta, QString respuesta) : m_carpeta(carpeta), m_respuesta(std::move(respuesta))
    {
        QDir().mkpath(m_carpeta + QStringLiteral("/ConectorDadiva/input"));
        QDir().mkpath(m_carpeta + QStringLiteral("/ConectorDadiva/output"));
        QObject::connect(&m_reloj, &QTimer::timeout, [this] { atiende(); });
        // A zero interval fires whenever the event loop has no other events left, so a request is
        // picked up the first time the waiting caller processes events. No second thread is
        // involved and peticiones needs no lock.
        m_reloj.start(0);
    }
    QStringList peticiones;  // request name and its text

private:
    // Records each request, deletes it and only then answers. Deleting it keeps the next tick from
    // recording the same request again, which lets the tests compare peticiones with an exact
    // list.
    void atiende()
    {
        QDir entrada(m_carpeta + QStringLiteral("/ConectorDadiva/input"));
        for (const QString &f : entrada.entryList(QDir::Files)) {
            QFile peticion(entrada.filePath(f));
            peticion.open(QIODevice::ReadOnly);
            // One entry joins the file name and its trimmed text with a space: the file
            // order-5021-accepted holding "Aceptado" is kept as "order-5021-accepted Aceptado".
            peticiones << f + u' ' + QString::fromUtf8(peticion.readAll()).trimmed();
            peticion.close();
            peticion.remove();
            // The answer is carried by the file name alone: with "-ok", order-5021-accepted is
            // answered by an empty output file order-5021-accepted-ok. With an empty respuesta the
            // request still disappears but no file is written, so the caller has to run out its
            // wait.
            if (!m_respuesta.isEmpty()) {
                QFile r(m_carpeta + QStringLiteral("/ConectorDadiva/output/") + f + m_respuesta);
                r.open(QIODevice::WriteOnly);
            }
        }
    }
    QString m_carpeta;
    QString m_respuesta;
    QTimer m_reloj;
};

// Seeds orders for the tests. pedido() writes a header and lineas() writes lines, and neither
// requires the other, so a test can build a header without lines or lines without a header on
// purpose.
class PedidosOnlineTest : public test::AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        test::ConectorPedidosRapido(t, 200);
        // The articles the orders name are in the catalogue: an order of
        // an unknown article is refused.
        for (int i = 0; i < 5; ++i)
            db().execute(QStringLiteral("INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, PVP1) "
                                        "VALUES (?, '01', 'Pizza', 6.25)"),
                         {QStringLiteral("P%1").arg(i)});
    }

    // Inserts one order header, paid and stamped 5 March 2024 13:45:10. The fixed surname, total
    // and time are what later checks expect: "Ana" becomes "Ana Ruiz", 12.5 is shown as "12,50"
    // and the order counts as paid.
    void pedido(const QString &id, const QString &estado, const QString &nombre = QStringLiteral("Ana"),
                const QString &dni = QString(), const QString &empresa = QStringLiteral("GLOVO"))
    {
        // Only the columns that vary have placeholders, so the bound list follows the question
        // marks and not the column list: id, state, date, name, delivery company, DNI, paid.
        db().execute(QStringLiteral("INSERT INTO pedidoonline (idexterno, estado, tipo, nombremarket, fechapedido, nombre, "
                                    "apellidos, calle, poblacion, telefono, comentario, empresareparto, dni, total, pagado, "
                                    "codigomarket) VALUES (?, ?, 'DELIVERY', 'Glovo', ?, ?, 'Ruiz', 'Mayor 1', 'Bilbao', "
                                    "'600', 'sin cebolla', ?, ?, 12.5, ?, 'GX1')"),
                     {id, estado, QDateTime(QDate(2024, 3, 5), QTime(13, 45, 10)), nombre, empresa, dni, true});
    }

    // Adds lines in the state they have before acceptance: untreated, Aparcado 0 and no customer.
    // They use codes P0 upwards, so cuantas must not pass 5, the number of articles SetUp puts in
    // the catalogue. Two lines at 6.25 add up to the header's total of 12.5.
    void lineas(int id, int cuantas, const QString &comentario = QString())
    {
        for (int i = 0; i < cuantas; ++i)
            db().execute(QStringLiteral("INSERT INTO AparcadosPedidos (Aparcado, Codigo, Descripcion, Cantidad, Precio, "
                                        "PedidoOnline, Tratado, Comentario, Clientes) VALUES (0, ?, 'Pizza', 1, 6.25, ?, ?, ?, '')"),
                         {QStringLiteral("P%1").arg(i), id, false, comentario});
    }

    // Counts the rows the query returns, so the SQL must select the rows themselves; a SELECT
    // COUNT(*) would give 1 whatever the table holds.
    int cuenta(const QString &sql, const QVariantList &valores = {})
    {
        return db().query(sql, valores).recordCount();
    }

    QString carpeta() { return t.folder().path(); }
};

// Covers the ways an order gets into either list. 5021 is new because it has untreated lines, 5034
// is a cancellation because of a mark on its line, and 6000 is one by the state of its header
// alone.
TEST_P(PedidosOnlineTest, TheWaitingOrdersAreTheUntreatedOnesAndThePendingCancellations)
{
    pedido(QStringLiteral("5021"), QStringLiteral("NEW"));
    lineas(5021, 2);
    pedido(QStringLiteral("5034"), QStringLiteral("PREPARATION"));
    // The mark in the line's comment outweighs the header: the state is still PREPARATION and the
    // line is untreated, yet the order is listed under Cancelaciones and not under Nuevos.
    lineas(5034, 1, QStringLiteral("#ANULADO"));
    lineas(7777, 2);  // no header: removed
    // This order has no lines, so a search that started from AparcadosPedidos alone would miss it.
    pedido(QStringLiteral("6000"), QStringLiteral("PENDIENTE_CANCELAR"));
    // This is more than a read: the same call deletes the lines of 7777, which is checked below.
    const PedidosOnlineEsperando e = DamePedidosOnlineEsperando(t.app());
    EXPECT_EQ(e.Nuevos, QStringList{QStringLiteral("5021")});
    EXPECT_EQ(e.Cancelaciones, (QStringList{QStringLiteral("5034"), QStringLiteral("6000")}));
    EXPECT_EQ(cuenta(QStringLiteral("SELECT * FROM AparcadosPedidos WHERE PedidoOnline = 7777")), 0);
    // Every id gets a '#' in front, the first one too. The parser relies on that, as the next
    // check shows.
    EXPECT_EQ(TextoListaPedidos(e.Cancelaciones), QStringLiteral("#5034#6000"));
    // Whatever stands before the first '#' is dropped, empty entries are skipped and repeats are
    // kept: "5#7##7" loses the 5 and the gap and gives 7 twice. A list built without its leading
    // '#' would therefore lose its first order.
    EXPECT_EQ(ElementosListaPedidos(QStringLiteral("5#7##7")), (QStringList{QStringLiteral("7"), QStringLiteral("7")}));
}

// Follows one order through acceptance: its lines get a number, a table and a parking place, a
// customer is created and linked to them, and a second acceptance of the same order has no effect.
TEST_P(PedidosOnlineTest, AnAcceptedOrderIsTakenInOnceWithItsNumberAndANewCustomer)
{
    // The name holds a quote and SQL text, so it reaches the table unchanged only if it is bound
    // as a value. Pasted into the statement, it would break the insert or run the DROP.
    pedido(QStringLiteral("5021"), QStringLiteral("NEW"), QStringLiteral("O'Brien'); DROP TABLE Clientes; --"));
    lineas(5021, 2);
    const qlonglong numero = AceptaPedidoOnline(t.app(), QStringLiteral("5021"), OrigenPedidoOnline::Plataforma).numero;
    // A positive number means the order was taken in. Zero means this call took nothing in, as the
    // repeated call below shows.
    EXPECT_GT(numero, 0);
    db::Recordset rs = db().query(QStringLiteral("SELECT * FROM AparcadosPedidos WHERE PedidoOnline = 5021"));
    ASSERT_EQ(rs.recordCount(), 2);
    rs.moveFirst();
    EXPECT_EQ(rs.text(QStringLiteral("NMESA")), t->state<AjustesCaja>().PedidosMesa);
    EXPECT_EQ(rs.text(QStringLiteral("NPedido")), QString::number(numero));
    EXPECT_TRUE(rs.yes(QStringLiteral("Tratado")));
    EXPECT_TRUE(rs.yes(QStringLiteral("Cocina")));
    EXPECT_GE(rs.integer(QStringLiteral("Aparcado")), 1);
    // The line's Clientes column holds the customer's CodInterno, which is how the newly created
    // customer is found.
    const QString cliente = rs.text(QStringLiteral("Clientes"));
    db::Recordset c = db().query(QStringLiteral("SELECT * FROM Clientes WHERE CodInterno = ?"), {cliente});
    ASSERT_EQ(c.recordCount(), 1);
    // The customer's name is the order's nombre and apellidos joined by a space, hence the " Ruiz"
    // at the end.
    EXPECT_EQ(c.text(QStringLiteral("Nombre")), QStringLiteral("O'Brien'); DROP TABLE Clientes; -- Ruiz"));
    EXPECT_EQ(c.text(QStringLiteral("fax")), QStringLiteral("TEMPORAL"));
    EXPECT_EQ(c.text(QStringLiteral("FechaAlta")), QStringLiteral("05/03/2024"));

    // Read twice (a second till, or a restart after a crash): not again.
    EXPECT_EQ(AceptaPedidoOnline(t.app(), QStringLiteral("5021"), OrigenPedidoOnline::Plataforma).numero, 0);
    // The refused repeat must also leave the customers alone; creating the customer before
    // checking whether the order was already treated would give two rows here.
    EXPECT_EQ(cuenta(QStringLiteral("SELECT * FROM Clientes")), 1);
    EXPECT_EQ(HayAlgoEnParkingPedidos(t.app()), 1);
}

// The platform's address and town, however long, stay whole in the
// customer the order makes, as its address and its delivery address.
TEST_P(PedidosOnlineTest, AnOrdersCustomerKeepsTheWholeAddress)
{
    EXPECT_TRUE(AmpliaColumnasClientes());
    pedido(QStringLiteral("5021"), QStringLiteral("NEW"));
    const QString calle = QStringLiteral("Avenida de los Reyes Católicos número 123, portal B, escalera izquierda, "
                                         "piso 4º puerta C, junto a la farmacia de la plaza mayor")
                              .repeated(2);
    const QString poblacion = QStringLiteral("San Sebastián de los Reyes, urbanización Fuente del Fresno, Madrid");
    // These two guards keep the test meaningful: if someone shortens the sample texts to 100 and
    // 50 characters or fewer, it stops here and does not pass without having tried long values.
    ASSERT_GT(calle.size(), 100);
    ASSERT_GT(poblacion.size(), 50);
    // The long values are written over the header that pedido() made, and before the acceptance,
    // because the customer is built from the header at that moment.
    db().execute(QStringLiteral("UPDATE pedidoonline SET calle = ?, poblacion = ? WHERE idexterno = '5021'"),
                 {calle, poblacion});
    lineas(5021, 1);
    ASSERT_GT(AceptaPedidoOnline(t.app(), QStringLiteral("5021"), OrigenPedidoOnline::Plataforma).numero, 0);
    db::Recordset c = db().query(QStringLiteral("SELECT * FROM Clientes"));
    ASSERT_EQ(c.recordCount(), 1);
    EXPECT_EQ(c.text(QStringLiteral("Direccion")), calle);
    EXPECT_EQ(c.text(QStringLiteral("DireccionPedido")), calle);
    EXPECT_EQ(c.text(QStringLiteral("poblacion")), poblacion);
    EXPECT_EQ(c.text(QStringLiteral("PoblacionPedido")), poblacion);
}

// Checks that a collision on the customer code is resolved by moving on, both against a customer
// of the shop and against one created by the previous order.
TEST_P(PedidosOnlineTest, AnOrdersCustomerWhoseCodeIsTakenMovesToTheNextFreeCode)
{
    // The short codes are used up: the next code, 1000000, is no longer
    // counted and already belongs to a customer of the shop.
    for (const char *codigo : {"999999", "1000000"})
        db().execute(QStringLiteral("INSERT INTO Clientes (CodInterno, Nombre) VALUES (?, 'Cliente de la casa')"),
                     {QString::fromLatin1(codigo)});
    for (const QString &id : {QStringLiteral("5021"), QStringLiteral("5022")}) {
        pedido(id, QStringLiteral("NEW"));
        lineas(id.toInt(), 1);
    }
    // The first order finds 1000000 taken and gets 1000001. The second finds both taken and gets
    // 1000002, so neither order is lost or attached to the shop's own customer.
    const qlonglong primero = AceptaPedidoOnline(t.app(), QStringLiteral("5021"), OrigenPedidoOnline::Sincronizacion).numero;
    const qlonglong segundo = AceptaPedidoOnline(t.app(), QStringLiteral("5022"), OrigenPedidoOnline::Sincronizacion).numero;
    EXPECT_GT(primero, 0);
    EXPECT_GT(segundo, primero);
    db::Recordset rs = db().query(QStringLiteral("SELECT PedidoOnline, Clientes FROM AparcadosPedidos ORDER BY PedidoOnline"));
    ASSERT_EQ(rs.recordCount(), 2);
    rs.moveFirst();
    EXPECT_EQ(rs.text(QStringLiteral("Clientes")), QStringLiteral("1000001"));
    rs.moveNext();
    EXPECT_EQ(rs.text(QStringLiteral("Clientes")), QStringLiteral("1000002"));
    db::Recordset c = db().query(QStringLiteral("SELECT CodInterno, Nombre, Dni, fax FROM Clientes ORDER BY CodInterno"));
    // Two seeded customers plus one for each order. The codes sort as text, so 1000000 comes first
    // and 999999 last, which is why the walk below starts at 1000000.
    ASSERT_EQ(c.recordCount(), 4);
    c.moveFirst();
    EXPECT_EQ(c.text(QStringLiteral("CodInterno")), QStringLiteral("1000000"));
    EXPECT_EQ(c.text(QStringLiteral("Nombre")), QStringLiteral("Cliente de la casa"));
    c.moveNext();
    EXPECT_EQ(c.text(QStringLiteral("CodInterno")), QStringLiteral("1000001"));
    // The order gave no DNI, so the customer's own code fills the field.
    EXPECT_EQ(c.text(QStringLiteral("Dni")), QStringLiteral("1000001"));
    EXPECT_EQ(c.text(QStringLiteral("fax")), QStringLiteral("TEMPORAL"));
}

TEST_P(PedidosOnlineTest, ACustomerNameWithLineBreaksAndEscapesIsOneLineOfTheOrdersLog)
{
    // The text after the line break imitates a genuine log entry, and the escape sequence would
    // clear a terminal that shows the log.
    const QString nombre = QStringLiteral("Eva\r\nPedido online n9999\x1b[2J");
    pedido(QStringLiteral("5021"), QStringLiteral("NEW"), nombre);
    lineas(5021, 1);
    EXPECT_GT(AceptaPedidoOnline(t.app(), QStringLiteral("5021"), OrigenPedidoOnline::Plataforma).numero, 0);
    // A missing log becomes an empty list, so the first check below fails with a plain message.
    const QStringList log = QString::fromUtf8(t.folder().read(QStringLiteral("Log_pedidos.dat")).value_or(QByteArray()))
                                .split(u'\n', Qt::SkipEmptyParts);
    // contains() on a string list compares whole entries. The forged text may remain inside the
    // line that holds the name; it would match only if it had become a line by itself.
    EXPECT_TRUE(log.contains(QStringLiteral("Pedido online n5021"))) << log.join(u'|').toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("Pedido online n9999")));
    for (const QString &linea : log)
        for (const QChar c : linea)
            EXPECT_GE(c.unicode(), 0x20) << linea.toStdString();
    // The customer keeps the name as the platform sent it.
    EXPECT_TRUE(db().query(QStringLiteral("SELECT Nombre FROM Clientes")).text(QStringLiteral("Nombre")).startsWith(nombre));
}

TEST_P(PedidosOnlineTest, AWebShopOrderFindsItsCustomerByDniInAnyCase)
{
    // The stored DNI ends in a small z and the order's in a capital Z, so an exact comparison
    // would miss the match and create a second customer.
    db().execute(QStringLiteral("INSERT INTO Clientes (CodInterno, Nombre, Dni) VALUES ('40', 'ANA', '12345678z')"));
    pedido(QStringLiteral("9001"), QStringLiteral("NEW"), QStringLiteral("Ana"), QStringLiteral("12345678Z"),
           QStringLiteral("WOOCOMMERCE"));
    lineas(9001, 1);
    // Web-shop orders are taken in from a '#' list, here with a single entry.
    AceptaPedidosWooCommerce(t.app(), QStringLiteral("#9001"));
    EXPECT_EQ(cuenta(QStringLiteral("SELECT * FROM Clientes")), 1);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT * FROM AparcadosPedidos WHERE Clientes = '40'")), 1);
}

// A web-shop order that gives no DNI is not handed to a customer who has
// none either: it gets a customer of its own, with its own name.
TEST_P(PedidosOnlineTest, AWebShopOrderWithoutDniGetsACustomerOfItsOwn)
{
    db().execute(QStringLiteral("INSERT INTO Clientes (CodInterno, Nombre, Dni) VALUES ('40', 'LUIS', '')"));
    // A null DNI and one made of blanks are both tried, since a check for an empty string alone
    // would let the blanks through.
    const QString sinDni[] = {QString(), QStringLiteral("  ")};
    int id = 9001;
    for (const QString &dni : sinDni) {
        pedido(QString::number(id), QStringLiteral("NEW"), QStringLiteral("Ana"), dni, QStringLiteral("WOOCOMMERCE"));
        lineas(id, 1);
        AceptaPedidosWooCommerce(t.app(), QStringLiteral("#") + QString::number(id));
        const QString cliente =
            db().query(QStringLiteral("SELECT Clientes FROM AparcadosPedidos WHERE PedidoOnline = ?"), {id})
                .text(QStringLiteral("Clientes"));
        // Customer 40 has an empty DNI. Comparing it with the order's missing one would count as a
        // match and put Ana's order in LUIS's name.
        EXPECT_NE(cliente, QStringLiteral("40")) << dni.toStdString();
        EXPECT_EQ(db().query(QStringLiteral("SELECT Nombre FROM Clientes WHERE CodInterno = ?"), {cliente})
                      .text(QStringLiteral("Nombre")),
                  QStringLiteral("Ana Ruiz"))
            << dni.toStdString();
        ++id;
    }
    // The look-up itself gives no code for a blank DNI, so a caller that does not check first
    // still gets no customer.
    EXPECT_EQ(DameCodInternoPorDni(t.app(), QStringLiteral(" ")), QString());
}

// The faulty order comes first and a good one second. Neither may be taken in, which shows that
// the list ends at the first error and does not skip over it.
TEST_P(PedidosOnlineTest, AnOrderWithoutHeaderStopsTheListAndChangesNothing)
{
    lineas(5021, 1);
    pedido(QStringLiteral("5034"), QStringLiteral("NEW"));
    lineas(5034, 1);
    AceptaPedidosOnline(t.app(), QStringLiteral("#5021#5034"));
    // Counting over all lines covers 5034 too: it has a header and would have been accepted if the
    // list had gone on.
    EXPECT_EQ(cuenta(QStringLiteral("SELECT * FROM AparcadosPedidos WHERE Tratado = ?"), {true}), 0);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT * FROM Clientes")), 0);
    QFile log(t.folder().file(QStringLiteral("Log_pedidos.dat")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(texto.contains(QStringLiteral("Error Aceptar pedidos online"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("n pedido 5021")));
}

// Compares the two ways an order is removed. CancelaPedidoOnline takes "#id|reason" entries, while
// ProcesarCanceladosDefinitivos takes a bare id and also marks the header.
TEST_P(PedidosOnlineTest, CancellationsDeleteTheLinesAndMarkTheOrder)
{
    pedido(QStringLiteral("5021"), QStringLiteral("CANCELLED_BY_CLIENT"));
    lineas(5021, 2);
    lineas(5034, 1);
    // 5034 was given no header, and its lines are still deleted: this cancellation does not depend
    // on one.
    CancelaPedidoOnline(t.app(), QStringLiteral("#5034|sin repartidor"));
    EXPECT_EQ(cuenta(QStringLiteral("SELECT * FROM AparcadosPedidos WHERE PedidoOnline = 5034")), 0);
    ProcesarCanceladosDefinitivos(t.app(), QStringLiteral("5021"));
    EXPECT_EQ(cuenta(QStringLiteral("SELECT * FROM AparcadosPedidos")), 0);
    // The header row stays, with its state changed to ELIMINADO; only the lines are deleted.
    EXPECT_EQ(cuenta(QStringLiteral("SELECT * FROM pedidoonline WHERE estado = 'ELIMINADO'")), 1);
    // An identifier that is no number changes nothing and leaves the
    // three error lines in the orders log.
    ProcesarCanceladosDefinitivos(t.app(), QStringLiteral("50x1"));
    QFile log(t.folder().file(QStringLiteral("Log_pedidos.dat")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(log.readAll());
    const QStringList filas = texto.split(u'\n');
    // Compares just the end of each trimmed line, so whatever the log writes before the message
    // does not matter.
    const auto hay = [&](const QString &fin) {
        return std::any_of(filas.begin(), filas.end(), [&](const QString &f) { return f.trimmed().endsWith(fin); });
    };
    EXPECT_TRUE(hay(QStringLiteral("Error ProcesarCanceladosDefinitivos pedidos online"))) << texto.toStdString();
    EXPECT_TRUE(hay(QStringLiteral("n pedido 50x1 Comentario")));
}

// Each entry of a cancellation list is logged and its parked lines go; an
// entry without its reason stops the list there with the error lines.
TEST_P(PedidosOnlineTest, ACancellationListStopsAtAnEntryWithoutItsReason)
{
    for (int id : {15, 16, 17, 18})
        lineas(id, 1);
    // 15 and 16 carry a reason after the '|' and are cancelled. 17 has none, so the list ends
    // there, and 18 keeps its line although its own entry is complete. What was done before the
    // error is not undone.
    CancelaPedidoOnline(t.app(), QStringLiteral("#15|Cliente no contesta#16|Sin stock#17#18|Tarde"));
    // Each pair holds an order and the number of lines it should still have.
    for (const auto &[id, quedan] : {std::pair{15, 0}, {16, 0}, {17, 1}, {18, 1}})
        EXPECT_EQ(cuenta(QStringLiteral("SELECT * FROM AparcadosPedidos WHERE PedidoOnline = ?"), {id}), quedan) << id;
    QFile log(t.folder().file(QStringLiteral("Log_pedidos.dat")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    QStringList filas;
    for (const QString &f : QString::fromUtf8(log.readAll()).split(u'\n', Qt::SkipEmptyParts))
        filas << f.trimmed();
    const QStringList esperadas{QStringLiteral("Cancelacion pedido online n15"), QStringLiteral("Comentario  Cliente no contesta"),
                                QStringLiteral("Cancelacion pedido online n16"), QStringLiteral("Comentario  Sin stock"),
                                QStringLiteral("Error cancelando pedidos online"), QStringLiteral("n pedido 17 Comentario")};
    // Four lines come from the two cancellations and the rest from the error. The extra one is the
    // last error line, whose text is not compared, but its presence is still counted.
    ASSERT_EQ(filas.size(), esperadas.size() + 1) << filas.join(u'\n').toStdString();
    for (qsizetype i = 0; i < esperadas.size(); ++i)
        EXPECT_TRUE(filas.at(i).endsWith(esperadas.at(i))) << filas.at(i).toStdString();
}

// Checks the file exchange case by case: the state number chooses the request's name, and the
// connector's answer chooses the result, 0 for confirmed, 1 for refused and 2 for no answer in
// time.
TEST_P(PedidosOnlineTest, TheConnectorsAnswerDecidesTheResult)
{
    pedido(QStringLiteral("5021"), QStringLiteral("NEW"));
    struct Caso {
        const char *respuesta;
        int estado;
        int esperado;
        const char *peticion;
    };
    // States 1 to 4 stand for accepted, preparation, ready and cancelled_by_sp in the file name.
    // The first three cases send the same request and differ only in the answer, so the result can
    // come from nothing else.
    const Caso casos[] = {
        {"-ok", 1, 0, "order-5021-accepted Aceptado"},
        {"-ko", 1, 1, "order-5021-accepted Aceptado"},
        {"", 1, 2, "order-5021-accepted Aceptado"},
        {"-ok", 4, 0, "order-5021-cancelled_by_sp Aceptado"},
        {"-ok", 3, 0, "order-5021-ready Aceptado"},
        {"-ok", 2, 0, "order-5021-preparation Aceptado"},
    };
    // This refers to the app's own list, which collects notices from call to call, so it is
    // cleared at the start of each case.
    auto &avisos = t->state<test::AvisosConectorAnotados>().textos;
    // A preparation request waits its pause before it is written.
    constexpr int kPausa = 150;
    t->state<EsperaConectorPedidos>().PausaPreparacionMs = kPausa;
    for (const Caso &caso : casos) {
        // Each case has its own fake, destroyed at the end of the round, so no two fakes ever
        // compete for a request and peticiones starts empty.
        ConectorFalso conector(carpeta(), QString::fromLatin1(caso.respuesta));
        avisos.clear();
        QElapsedTimer reloj;
        reloj.start();
        EXPECT_EQ(EnviaEstadoPedidoOnline(t.app(), QStringLiteral("5021"), caso.estado, QStringLiteral("Aceptado"), {}),
                  caso.esperado)
            << caso.respuesta;
        if (caso.estado == 2) {
            EXPECT_GE(reloj.elapsed(), kPausa);
        }
        // The operator sees the call, then the wait at every further look.
        ASSERT_FALSE(avisos.isEmpty());
        EXPECT_EQ(avisos.first(), QStringLiteral("Llamando ...")) << caso.respuesta;
        // After the first notice all the others must be waits, so their count is the size less
        // one. With a quick answer there may be none, and the count is then 0.
        EXPECT_EQ(avisos.count(QStringLiteral("Esperando respuesta ...")), avisos.size() - 1) << caso.respuesta;
        if (caso.esperado == 2) {
            EXPECT_GT(avisos.size(), 1);
        }
        // Exactly one request is expected even when no answer comes: the caller waits and does not
        // send it again.
        EXPECT_EQ(conector.peticiones, QStringList{QString::fromLatin1(caso.peticion)}) << caso.respuesta;
        // An answer that was read must also be deleted. The second case sends the same request
        // name as the first, so a leftover "-ok" file could be taken for the answer to a request
        // that was refused.
        if (caso.esperado != 2) {
            EXPECT_TRUE(QDir(carpeta() + QStringLiteral("/ConectorDadiva/output")).isEmpty());
        }
    }
    EXPECT_EQ(cuenta(QStringLiteral("SELECT * FROM pedidoonline WHERE comentariocancelacion = 'Aceptado'")), 1);
    // A ready notice is told in the day log.
    {
        QFile dia(DameRutaLogDiario(t.app(), t->clock().today()));
        ASSERT_TRUE(dia.open(QIODevice::ReadOnly));
        EXPECT_TRUE(QString::fromUtf8(dia.readAll()).contains(QStringLiteral("pedido 5021 Preparado ")));
    }
    // State 10 comes back unchanged although no fake is running: it does not go through the
    // connector and must not wait for an answer.
    EXPECT_EQ(EnviaEstadoPedidoOnline(t.app(), QStringLiteral("5021"), 10, QString(), {}), 10);

    // An id that is not a number never names a file.
    EXPECT_EQ(EnviaEstadoPedidoOnline(t.app(), QStringLiteral("../../x"), 1, QStringLiteral("Aceptado"), {}), 1);
    // The last fake ended with the loop, so nothing would clear away a written request; an empty
    // folder proves that none was written.
    EXPECT_TRUE(QDir(carpeta() + QStringLiteral("/ConectorDadiva/input")).isEmpty());

    // A till kept from sending says so: no change of state counts as
    // confirmed, none is written; the web shop's and the menu's stay.
    QFile(t.folder().file(QStringLiteral("queleden.dat"))).open(QIODevice::WriteOnly);
    for (int estado : {1, 2, 3, 4})
        EXPECT_EQ(EnviaEstadoPedidoOnline(t.app(), QStringLiteral("5021"), estado, QStringLiteral("Aceptado"), {}),
                  kPedidoSinEnvio)
            << estado;
    // The marker stops only the four changes of state; 10 gives the same result with it as without
    // it.
    EXPECT_EQ(EnviaEstadoPedidoOnline(t.app(), QStringLiteral("5021"), 10, QString(), {}), 10);
    EXPECT_TRUE(QDir(carpeta() + QStringLiteral("/ConectorDadiva/input")).isEmpty());
    // Both markers: the requests go out again.
    QFile(t.folder().file(QStringLiteral("qld.dat"))).open(QIODevice::WriteOnly);
    {
        ConectorFalso conector(carpeta(), QStringLiteral("-ok"));
        EXPECT_EQ(EnviaEstadoPedidoOnline(t.app(), QStringLiteral("5021"), 1, QStringLiteral("Aceptado"), {}), 0);
    }
}

// A ready notice writes its outcome to the orders' log: accepted, refused,
// no answer in time, and a till kept from sending, which never claims the
// order was prepared.
TEST_P(PedidosOnlineTest, AReadyNoticeLogsItsOutcome)
{
    pedido(QStringLiteral("5021"), QStringLiteral("ACCEPTED"));
    // Opens the log anew at each call, since the code under test adds to it in between. It uses
    // EXPECT_TRUE because the ASSERT macros return without a value, which a lambda returning a
    // QString does not allow.
    const auto ultima = [&] {
        QFile log(t.folder().file(QStringLiteral("Log_pedidos.dat")));
        EXPECT_TRUE(log.open(QIODevice::ReadOnly));
        const QStringList filas = QString::fromUtf8(log.readAll()).split(u'\n', Qt::SkipEmptyParts);
        return filas.isEmpty() ? QString() : filas.last().trimmed();
    };
    const struct {
        const char *respuesta, *linea;
    } casos[] = {
        {"-ok", "Preparando pedido online n5021"},
        {"-ko", "No acepta la preparacion del pedido online n5021"},
        {"", "El pedido esta tardando mucho en validarse, intentelo mas tarde o cancele el pedido"},
    };
    for (const auto &caso : casos) {
        ConectorFalso conector(carpeta(), QString::fromLatin1(caso.respuesta));
        PreparaPedidoOnline(t.app(), QStringLiteral("5021"));
        EXPECT_TRUE(ultima().endsWith(QString::fromLatin1(caso.linea))) << ultima().toStdString();
    }
    // The temporary file object closes at the end of the statement and leaves an empty marker. It
    // is created after the three answered cases, because from here on no request goes out and the
    // connector's answers no longer count.
    QFile(t.folder().file(QStringLiteral("queleden.dat"))).open(QIODevice::WriteOnly);
    PreparaPedidoOnline(t.app(), QStringLiteral("5021"));
    EXPECT_TRUE(ultima().endsWith(QStringLiteral("Pedido online n5021 no enviado al conector"))) << ultima().toStdString();
}

TEST_P(PedidosOnlineTest, TheInboxListsEachOrderOnceWithKeysByState)
{
    pedido(QStringLiteral("5"), QStringLiteral("NEW"));
    pedido(QStringLiteral("7"), QStringLiteral("PENDIENTE_CANCELAR"));
    pedido(QStringLiteral("8"), QStringLiteral("ready"));
    pedido(QStringLiteral("9"), QStringLiteral("CANCELLED_BY_CLIENT"));
    // An order of another day shows its date before its time.
    db().execute(QStringLiteral("UPDATE pedidoonline SET fechapedido = ? WHERE idexterno = '8'"),
                 {QDateTime(QDate(2024, 3, 6), QTime(9, 5))});
    // An order without its time stamp shows no time; its row is still built.
    db().execute(QStringLiteral("UPDATE pedidoonline SET fechapedido = NULL WHERE idexterno = '9'"));
    // An id whose look-up fails ("x" is no number to the server) gets no
    // row; the others still do.
    FrmAvisosOnline inbox(t.app(), QStringLiteral("3#5#5#x#7#8#9#99"));
    // The 3 is lost because it stands before the first '#', and the second 5 because it is a
    // repeat. x and 99 remain in the list although neither gets a row, so a later rebuild tries
    // them again.
    EXPECT_EQ(inbox.QuePedidosHayPendientes, QStringLiteral("#5#x#7#8#9#99"));
    // The heading and the orders 5, 7, 8 and 9. 99 has no header row in the database, so it is
    // left out without stopping the build.
    ASSERT_EQ(inbox.Traspaso->rowCount(), 5);
    // The headings of the id and of the payment method are not centred;
    // the customer's column is six times the id's.
    EXPECT_NE(inbox.Traspaso->item(0, 0)->textAlignment(), int(Qt::AlignCenter));
    EXPECT_NE(inbox.Traspaso->item(0, 4)->textAlignment(), int(Qt::AlignCenter));
    EXPECT_EQ(inbox.Traspaso->item(0, 1)->textAlignment(), int(Qt::AlignCenter));
    inbox.resize(1200, 700);
    inbox.show();
    QCoreApplication::processEvents();
    EXPECT_GT(inbox.Traspaso->columnWidth(0), 40);
    EXPECT_NEAR(inbox.Traspaso->columnWidth(1), 6 * inbox.Traspaso->columnWidth(0), 6);
    EXPECT_GT(inbox.Traspaso->rowHeight(0), inbox.Traspaso->rowHeight(1));
    // The key lists run parallel to the grid: index 0 belongs to the heading and index n to row n.
    // isVisibleTo ignores whether the window itself is on screen.
    EXPECT_TRUE(inbox.FpAceptar.at(1)->isVisibleTo(&inbox));
    EXPECT_FALSE(inbox.FpAceptar.at(4)->isVisibleTo(&inbox));
    EXPECT_EQ(inbox.FpCancelar.at(4)->caption(), QStringLiteral("Cancelado cliente"));
    EXPECT_EQ(inbox.Traspaso->item(1, 0)->text(), QStringLiteral("5"));
    EXPECT_EQ(inbox.Traspaso->item(1, 1)->text(), QStringLiteral("Ana Ruiz"));
    EXPECT_EQ(inbox.Traspaso->item(1, 3)->text(), QStringLiteral("Envio"));
    EXPECT_EQ(inbox.Traspaso->item(1, 5)->text(), QStringLiteral("12,50"));
    EXPECT_EQ(inbox.Traspaso->item(1, 6)->text(), QStringLiteral("Si"));
    // The seeded time is 13:45:10, but the seconds are shown as 00.
    EXPECT_EQ(inbox.Traspaso->item(1, 7)->text(), QStringLiteral("13:45:00"));
    EXPECT_EQ(inbox.Traspaso->item(3, 7)->text(), QStringLiteral("06/03/2024 09:05:00"));
    EXPECT_EQ(inbox.Traspaso->item(4, 0)->text(), QStringLiteral("9"));
    EXPECT_EQ(inbox.Traspaso->item(4, 7)->text(), QString());
    EXPECT_EQ(inbox.FpAceptar.at(1)->caption(), QStringLiteral("Acepta Pedido"));
    // An order waiting to be cancelled has no accept key at all, whereas the one cancelled by the
    // client has a hidden one. Code that walks this list must allow for null entries.
    EXPECT_EQ(inbox.FpAceptar.at(2), nullptr);
    EXPECT_EQ(inbox.FpCancelar.at(2)->caption(), QStringLiteral("C A N C E L A D O"));
    // The state was seeded as "ready" in small letters and is still recognised.
    EXPECT_EQ(inbox.FpAceptar.at(3)->caption(), QStringLiteral("TERMINADO"));
    EXPECT_FALSE(inbox.FpAceptar.at(3)->isEnabled());
    EXPECT_FALSE(inbox.FpCancelar.at(3)->isEnabled());
    EXPECT_TRUE(inbox.Timer1->isActive());
    {
        // A build that adds no row keeps the rows, emptied and without keys.
        FrmAvisosOnline otra(t.app(), QStringLiteral("#5#7"));
        // CargaPedidosOnline builds from this list, so replacing it is enough to simulate a
        // rebuild in which no order can be found.
        otra.QuePedidosHayPendientes = QStringLiteral("#99");
        otra.CargaPedidosOnline();
        // The heading and two order rows remain from the first build, but their items and key
        // widgets are gone and the cell span is back to 1.
        ASSERT_EQ(otra.Traspaso->rowCount(), 3);
        EXPECT_EQ(otra.Traspaso->item(1, 0), nullptr);
        EXPECT_EQ(otra.Traspaso->cellWidget(1, 8), nullptr);
        EXPECT_EQ(otra.Traspaso->cellWidget(2, 8), nullptr);
        EXPECT_EQ(otra.Traspaso->columnSpan(2, 8), 1);
        EXPECT_TRUE(otra.Timer1->isActive());
    }

    // On a till kept from sending, accepting tells so and lists nothing.
    QFile(t.folder().file(QStringLiteral("queleden.dat"))).open(QIODevice::WriteOnly);
    // Queues one answer to the accept question. It must be called before each click, since the
    // click opens the dialog and does not return until the dialog is closed.
    const auto pregunta = [this] {
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [this](QDialog &d) {
            EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QStringLiteral("¿ Aceptar pedido numero 5 de Ana Ruiz?"));
            platform::ScriptedDialogs::clickButton(QStringLiteral("Command1"))(d);
        });
    };
    // Dialogs are expected in the order they open: the question first, then the notice that
    // nothing was sent.
    pregunta();
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [this](QDialog &d) {
        EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QString::fromUtf8(kTextoPedidoSinEnvio));
        d.accept();
    });
    inbox.FpAceptar.at(1)->click();
    EXPECT_TRUE(inbox.ListaPedidosAdmitidos.isEmpty());
    // The inbox has not been accepted, so the same object can be used for the second attempt
    // below.
    EXPECT_NE(inbox.result(), QDialog::Accepted);

    // The connector confirms: the inbox closes with the order listed.
    QFile::remove(t.folder().file(QStringLiteral("queleden.dat")));
    // It is created only now, after the marker is gone, so the first attempt could not have been
    // confirmed by it.
    ConectorFalso conector(carpeta(), QStringLiteral("-ok"));
    pregunta();
    inbox.FpAceptar.at(1)->click();
    EXPECT_EQ(inbox.ListaPedidosAdmitidos, QStringLiteral("#5"));
    EXPECT_TRUE(inbox.Resultado().Decidido);
    EXPECT_EQ(inbox.Resultado().Admitidos, QStringLiteral("#5"));
    EXPECT_EQ(inbox.result(), QDialog::Accepted);

    // An order shown cancelled is removed for good.
    FrmAvisosOnline otra(t.app(), QStringLiteral("#7"));
    t.dialogs().expect(QStringLiteral("FrmMensaje"), platform::ScriptedDialogs::clickButton(QStringLiteral("Command1")));
    otra.FpCancelar.at(1)->click();
    // This id has no '#' in front, unlike the accepted list. It is the bare form that
    // ProcesarCanceladosDefinitivos takes.
    EXPECT_EQ(otra.ListaPedidosDefinitivos, QStringLiteral("7"));
    EXPECT_TRUE(otra.Resultado().Decidido);
    EXPECT_EQ(otra.Resultado().Definitivos, QStringLiteral("7"));
}

// A resize of the inbox reads its orders again: a state that moved on
// meanwhile shows on its keys.
TEST_P(PedidosOnlineTest, AResizedInboxReadsItsOrdersAgain)
{
    pedido(QStringLiteral("5"), QStringLiteral("NEW"));
    FrmAvisosOnline inbox(t.app(), QStringLiteral("#5"));
    inbox.resize(1200, 700);
    // Showing the window and handling its events finishes the first layout, so the later resize is
    // a separate event and the state read before it is the old one.
    inbox.show();
    QCoreApplication::processEvents();
    ASSERT_EQ(inbox.FpAceptar.at(1)->caption(), QStringLiteral("Acepta Pedido"));
    // The state is changed directly in the table, without telling the dialog, so the new caption
    // can only come from reading the order again.
    db().execute(QStringLiteral("UPDATE pedidoonline SET estado = 'ACCEPTED' WHERE idexterno = '5'"));
    inbox.resize(1100, 650);
    QCoreApplication::processEvents();
    // The size stays at 2, the heading's slot and one order: a rebuild replaces the keys and does
    // not add to the old ones.
    ASSERT_EQ(inbox.FpAceptar.size(), 2);
    EXPECT_EQ(inbox.FpAceptar.at(1)->caption(), QStringLiteral("Aceptado"));
    EXPECT_FALSE(inbox.FpAceptar.at(1)->isEnabled());
    EXPECT_EQ(inbox.Traspaso->item(1, 8)->text(), QStringLiteral("1"));
}

// Touching an order's row of the inbox shows its listing in the preview,
// without the receipt option; the heading row shows nothing.
TEST_P(PedidosOnlineTest, TouchingAnOrderRowShowsItsListingInThePreview)
{
    pedido(QStringLiteral("5"), QStringLiteral("NEW"));
    lineas(5, 1, QStringLiteral("sin queso"));
    FrmAvisosOnline inbox(t.app(), QStringLiteral("#5"));
    ASSERT_EQ(inbox.Traspaso->rowCount(), 2);
    QStringList listado;
    // Starts as true so that the check for false below fails if the preview never opens.
    bool conRecibo = true;
    t.dialogs().expect(QStringLiteral("FrmImprimir"), [&](QDialog &d) {
        // Both values are read while the preview is open, because the dialog object and its option
        // exist only for that time.
        listado = t->state<PeticionImprimir>().LineasListado;
        conRecibo = static_cast<FrmImprimir &>(d).OptRecibo->isVisibleTo(&d);
        d.reject();
    });
    // The signal is emitted directly, so the test needs neither a visible window nor mouse
    // coordinates.
    emit inbox.Traspaso->cellClicked(1, 3);
    t.dialogs().verifyAllShown();
    // The order follows the row's cells: time, customer, delivery type and payment, then the lines
    // with each comment indented below its article, then the total and whether it is paid. Two
    // texts are taken from the grid, which ties the listing to what the row shows.
    const QStringList esperado{QString(),
                               QStringLiteral("13:45:00"),
                               QStringLiteral("Ana Ruiz"),
                               inbox.Traspaso->item(1, 2)->text(),
                               QStringLiteral("Envio"),
                               inbox.Traspaso->item(1, 4)->text(),
                               QString(),
                               QStringLiteral("    1 Pizza                 6,25"),
                               QStringLiteral("       sin queso"),
                               QString(),
                               QStringLiteral(" T O T A L 12,50"),
                               QStringLiteral("Pagado")};
    EXPECT_EQ(listado, esperado);
    EXPECT_FALSE(conRecibo);
    // The flag must be down again once the preview closes, or a later print could take this
    // listing for its own.
    EXPECT_FALSE(t->state<PeticionImprimir>().ListadoPreparado);
    // The heading row names no order: no preview.
    emit inbox.Traspaso->cellClicked(0, 0);
    t.dialogs().verifyAllShown();
}

// A cancellation the connector refuses, or whose reason is left, decides
// nothing: the inbox closed afterwards hands no decision back, though the
// reason prompt was accepted.
TEST_P(PedidosOnlineTest, ACancellationNotDoneLeavesTheInboxUndecided)
{
    pedido(QStringLiteral("5"), QStringLiteral("NEW"));
    ConectorFalso conector(carpeta(), QStringLiteral("-ko"));
    // In the first round a reason is given and the connector refuses; in the second the reason
    // prompt is left. Each round has its own inbox, so nothing decided in one can show up in the
    // other.
    for (const bool dejado : {false, true}) {
        SCOPED_TRACE(dejado);
        FrmAvisosOnline inbox(t.app(), QStringLiteral("#5"));
        const QString pregunta = QStringLiteral("¿ Cancelar pedido numero 5 de Ana Ruiz?");
        test::RespondeMensaje(t, QStringLiteral("FrmMensaje"), pregunta);
        // The reason is typed in the dialog used for new customers. The cast relies on the name
        // matched here, so the two must change together.
        t.dialogs().expect(QStringLiteral("FrmNuevoCliente"), [dejado](QDialog &d) {
            if (dejado) {
                d.reject();
                return;
            }
            static_cast<FrmNuevoCliente &>(d).txtTexto->setText(QStringLiteral("Sin existencias"));
            d.accept();
        });
        if (dejado) {
            test::RespondeMensaje(t, QStringLiteral("FrmMensajeTiempo"), QStringLiteral("Se anula la cancelación"));
        } else {
            test::RespondeMensaje(t, QStringLiteral("FrmMensaje"),
                                  QStringLiteral("No puede cancelar el pedido, intentelo mas tarde o envie un email para anular"));
            // The offer to delete the order for good is answered with false; agreeing would be a
            // decision, and the inbox is expected to end without one.
            test::RespondeMensaje(t, QStringLiteral("FrmMensaje"),
                                  QStringLiteral("¿Quieres eliminar el documento definitivamente?"), false);
        }
        inbox.FpCancelar.at(1)->click();
        t.dialogs().verifyAllShown();
        EXPECT_NE(inbox.result(), QDialog::Accepted);
        // Closes the inbox as an operator leaving it would, because the result has to stay
        // undecided after the closing too.
        inbox.reject();
        EXPECT_FALSE(inbox.Resultado().Decidido);
        EXPECT_TRUE(inbox.Resultado().Cancelados.isEmpty());
    }
}

// The inbox's timer rebuilds its grid every few seconds, also while the
// accept question is on screen: the key pressed is gone by the answer, and
// the order is still taken in without touching it.
TEST_P(PedidosOnlineTest, AnOrderAcceptedWhileTheGridIsRebuiltIsTakenIn)
{
    pedido(QStringLiteral("5"), QStringLiteral("NEW"));
    ConectorFalso conector(carpeta(), QStringLiteral("-ok"));
    FrmAvisosOnline inbox(t.app(), QStringLiteral("#5"));
    // A QPointer turns null when its object is destroyed, so it can tell whether the pressed key
    // outlived the question.
    QPointer<QObject> pulsada = inbox.FpAceptar.at(1);
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
        inbox.QuePedidosHayPendientes = QStringLiteral("#5");
        inbox.CargaPedidosOnline();
        // Keys released with deleteLater are normally destroyed only when control returns to the
        // event loop. Forcing that here makes the key disappear while its click is still being
        // handled, the hardest moment for the code that resumes after the answer.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        platform::ScriptedDialogs::clickButton(QStringLiteral("Command1"))(d);
    });
    inbox.FpAceptar.at(1)->click();
    t.dialogs().verifyAllShown();
    // Confirms the premise: if the key had survived, the acceptance below would prove nothing
    // about a rebuilt grid.
    EXPECT_TRUE(pulsada.isNull());
    EXPECT_EQ(inbox.ListaPedidosAdmitidos, QStringLiteral("#5"));
    EXPECT_EQ(inbox.result(), QDialog::Accepted);
}

// The tests are written with TEST_P, so they run only with the parameters that an instantiation of
// the suite supplies. A new test in this fixture needs no entry of its own here.
TPV_ENGINE_TEST_SUITE(PedidosOnlineTest);

} // namespace
