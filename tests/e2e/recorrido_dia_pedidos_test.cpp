// A chapter of the demo bar's day: the orders mode, from the take-away
// order to the delivery and the orders list.
#include "recorrido_dia.h"
#include "orders/conector_prueba.h"
#include "core/base_principal.h"
#include "kitchen/envio_cocina.h"
#include "sales/estado_paneles.h"
#include "orders/aparcados_pedidos.h"
#include "core/totales_documento.h"

namespace tpv {
namespace {

using platform::ScriptedDialogs;
using test::RecorridoDia;
using test::textoPdf;

// The orders mode: a take-away order to the kitchen, parked and brought
// back; a ticket parked at the bar; online orders announced and synchronised;
// a delivery order with its customer and driver, its time changed; the
// orders key sharing a round; the parked order marked on its list.
TEST_P(RecorridoDia, OrdersAreTakenAwayParkedOnlineAndDelivered)
{
    // Both are declared outside the steps because one step fills them and the next one reads them.
    // Every step is a lambda holding them by reference, so they have to outlive the whole run.
    QString operadorPrevio, nombrePrevio;  // the operator before the delivery order's driver
    recorre({
        {"la entrada de ANA, con la impresora de tickets en COM1", [&] { entraEnCaja(); }},
        {"un pedido para llevar en la mesa de pedidos: a la cocina, aparcado, y la pantalla en la mesa por defecto",
         [&] {
             // Orders mode, with its orders table as the start-up makes it.
             app->state<ParametrosCocina>().ModoPedidos = true;
             // This call comes before PedidosMesa is read below, so that the name copied is that
             // of the orders table it sets up. The steps that follow read the name again from the
             // same shared state.
             CreaLugarYMesaPedidos(*app);
             const QString pedidos = app->state<AjustesCaja>().PedidosMesa;
             // The orders table belongs to no dining place: the floor plan
             // does not draw it, the list of tables holds it.
             auto &pantalla = app->state<ParametrosPantallaVentas>();
             // The graphic floor plan is switched off just for this choice of table and put back
             // before the assertion. A failed ASSERT returns from the lambda at once, so a restore
             // placed after it could be skipped.
             const bool grafico = pantalla.PlaningGrafico;
             pantalla.PlaningGrafico = false;
             eligeEnPlano(pedidos);
             pantalla.PlaningGrafico = grafico;
             ASSERT_EQ(app->state<EstadoVenta>().MesaActual, pedidos);
             auto &v = ventas();
             QTest::keyClicks(v.TxtCodigo, QStringLiteral("0303"));
             QTest::keyClick(v.TxtCodigo, Qt::Key_Return);
             // Each stored line reads as article code, an x and its quantity: one unit of 0303
             // gives 0303x1. Comparing the whole list also proves that the orders table held
             // nothing else.
             ASSERT_EQ(lineasGuardadas(pedidos), QStringList{QStringLiteral("0303x1")});
             // The receipt printer COM1 writes into its file again.
             app->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Puertos"),
                                                QStringLiteral("COM1"), impresora);
             app->state<AjustesImpresoras>().PuertoTicket = QStringLiteral("COM1");
             // The receipt output only grows during the step, so its size now marks where new
             // printing starts. Further down the same mark shows first that nothing was printed,
             // then which text the bill added.
             const qsizetype antes = ticketImpreso().size();
             // The quick cash key refuses the orders table before its
             // dishes go to the kitchen, even with the automatic send on.
             {
                 // The extra block keeps these names local. The automatic send is turned on so
                 // that the refusal is tried in the case where the cash key could also have sent
                 // the dishes, and its earlier value returns right after the press.
                 auto &cocina = app->state<ParametrosCocina>();
                 const bool automatica = cocina.CocinaAuto;
                 cocina.CocinaAuto = true;
                 const qsizetype documentosAntes = documentos().size();
                 // The expected message is set up before the press, because the dialog opens and
                 // is answered while the press is still running. The same order holds for every
                 // scripted dialog in these tests.
                 esperaMensaje(QStringLiteral("Boton no habilitado en pedidos, seleccione preticket"));
                 pulsa(v.FpContado);
                 cocina.CocinaAuto = automatica;
                 // The refusal must leave everything as it was: no new document, the dish still
                 // waiting for the kitchen, the line still on the table and not a byte more on the
                 // receipt printer.
                 EXPECT_EQ(documentos().size(), documentosAntes);
                 EXPECT_TRUE(HayAlgoNuevoEnLaComanda(*app));
                 EXPECT_EQ(lineasGuardadas(pedidos), QStringList{QStringLiteral("0303x1")});
                 EXPECT_EQ(ticketImpreso().size(), antes);
             }
             // Sending from the orders table does more than on a dining table: the checks below
             // expect it to print, park the lines, empty and close the table and move the screen
             // elsewhere.
             enviaACocina(true);
             // The order's bill on the receipt printer, its lines parked
             // to take away, the orders table empty and closed.
             EXPECT_TRUE(ticketImpreso().mid(antes).contains("Patatas bravas"));
             // The query has no WHERE, so the single record expected also says that no other order
             // was parked so far. The later steps rely on that count when they look at row 0 of
             // the list.
             const db::Recordset aparcado = base().query(
                 QStringLiteral("SELECT Aparcado, Codigo, casa, Cocina, NMESA FROM AparcadosPedidos"));
             ASSERT_EQ(aparcado.recordCount(), 1);
             EXPECT_EQ(aparcado.integer(QStringLiteral("Aparcado")), 1);
             EXPECT_EQ(aparcado.text(QStringLiteral("Codigo")), QStringLiteral("0303"));
             EXPECT_EQ(aparcado.integer(QStringLiteral("casa")), 1);
             EXPECT_TRUE(aparcado.yes(QStringLiteral("Cocina")));
             EXPECT_EQ(aparcado.text(QStringLiteral("NMESA")), pedidos);
             EXPECT_TRUE(lineasGuardadas(pedidos).isEmpty());
             EXPECT_FALSE(mesaAbierta(pedidos));
             // The screen leaves the orders table by itself after parking. That is why the later
             // steps choose the table again, or bring an order back, before they work on it.
             EXPECT_EQ(app->state<EstadoVenta>().MesaActual, app->state<AjustesCaja>().MesaDefecto);
             // The orders key as a till that starts in orders mode shows
             // it; the screen's periodic timer counts the parked order.
             v.Command3->show();
             // The timer's handler is called directly, so the count is refreshed now and the test
             // need not wait for the interval. Without this call the label and the key could still
             // show the state from before the parking.
             v.Timer5_Timer();
             EXPECT_TRUE(v.Label3->isVisible());
             EXPECT_EQ(v.Label3->text(), QStringLiteral("1"));
             EXPECT_TRUE(v.Command3->isEnabled());
         }},
        {"el pedido aparcado vuelve a la mesa de pedidos con la tecla de pedidos",
         [&] {
             auto &v = ventas();
             const QString pedidos = app->state<AjustesCaja>().PedidosMesa;
             // The handler runs while the list is open, in the middle of the press further down.
             // It has to mark the order, prepare the answer to the question and click, in that
             // order, because the click is what raises the question.
             espera(QStringLiteral("FrmAparcadosPedidos"), [this](QDialog &d) {
                 auto &lista = static_cast<FrmAparcadosPedidos &>(d);
                 ASSERT_EQ(lista.Aparcados->rowCount(), 1);
                 EXPECT_EQ(lista.celda(0, ColPedidos::TipoEnvio), QStringLiteral("Envio"));
                 // The order is chosen by the number in its own cell and not by its row. The same
                 // cell builds the expected question, so the test does not depend on which number
                 // the order was given.
                 lista.SeleccionaPedido(lista.celda(0, ColPedidos::Aparcado).toInt());
                 esperaMensaje(QStringLiteral("¿ Quiere modificar el pedido ") + lista.celda(0, ColPedidos::Aparcado)
                               + QStringLiteral(" ?"));
                 lista.Command2->click();
             });
             pulsa(v.Command3);
             EXPECT_EQ(app->state<EstadoVenta>().MesaActual, pedidos);
             EXPECT_EQ(lineasGuardadas(pedidos), QStringList{QStringLiteral("0303x1")});
             EXPECT_TRUE(mesaAbierta(pedidos));
             // The ticket in memory has one entry more than the table has stored lines: one dish,
             // two entries. The article is at index 1, which is how the step at table 19 reads it.
             EXPECT_EQ(app->state<EstadoVenta>().LineasTicket.size(), 2);
             // Bringing back the sole parked order leaves nothing to count, so the label goes and
             // the key is disabled. Here the press itself refreshes them, with no call to the
             // timer's handler.
             EXPECT_FALSE(v.Label3->isVisible());
             EXPECT_FALSE(v.Command3->isEnabled());
             // The application state is shared by all the steps, so the mode has to be turned off
             // here. The next step parks an ordinary ticket from the bar.
             app->state<ParametrosCocina>().ModoPedidos = false;
         }},
        {"un ticket aparcado en la barra con la tecla Parking, traído de vuelta desde la lista y cobrado en efectivo",
         [&] {
             const QString barra = app->state<AjustesCaja>().MesaDefecto;
             eligeEnPlano(barra);
             ASSERT_EQ(app->state<EstadoVenta>().MesaActual, barra);
             // The bar has to start empty, because the Parking key does two things: with lines on
             // the table it parks them, and on an empty table it opens the list. Leftover lines
             // would also spoil the counts below.
             ASSERT_TRUE(lineasGuardadas(barra).isEmpty());
             auto &v = ventas();
             // Typing the same code twice gives two lines of one unit, not one line of two units.
             // Both the rows of the parking list and the line count in the document below depend
             // on this.
             for (int i = 0; i < 2; ++i) {
                 QTest::keyClicks(v.TxtCodigo, QStringLiteral("0201"));
                 QTest::keyClick(v.TxtCodigo, Qt::Key_Return);
             }
             ASSERT_EQ(lineasGuardadas(barra).size(), 2);
             pulsa(v.Command5);
             EXPECT_TRUE(lineasGuardadas(barra).isEmpty());
             EXPECT_TRUE(v.Label4->isVisible());
             // The label counts parked tickets and not their lines: the two lines of 0201 were
             // parked as one ticket, so it shows 1.
             EXPECT_EQ(v.Label4->text(), QStringLiteral("1"));
             // On the empty table the key opens the parked tickets; a touch
             // on a line of the ticket brings it back.
             espera(QStringLiteral("FrmAparcados"), [](QDialog &d) {
                 auto &lista = static_cast<FrmAparcados &>(d);
                 // One ticket of two lines takes three rows here. The amount is read on row 1,
                 // where 2,60 is both drinks together at 1,30 each, and the touch goes to row 2.
                 ASSERT_EQ(lista.Aparcados->rowCount(), 3);
                 EXPECT_EQ(lista.Aparcados->item(1, 5)->text(), QStringLiteral("2,60"));
                 // visualItemRect gives its rectangle in the coordinates of the viewport, so the
                 // click must be sent to the viewport too. Sent to the table widget itself, the
                 // same point would be shifted by headers and frame.
                 const QRect celda = lista.Aparcados->visualItemRect(lista.Aparcados->item(2, 2));
                 QTest::mouseClick(lista.Aparcados->viewport(), Qt::LeftButton, {}, celda.center());
             });
             pulsa(v.Command5);
             EXPECT_EQ(lineasGuardadas(barra), (QStringList{QStringLiteral("0201x1"), QStringLiteral("0201x1")}));
             EXPECT_FALSE(v.Label4->isVisible());
             // The count is taken just before the payment, so the comparison below sees this sale
             // alone, whatever documents the earlier steps left.
             const qsizetype antes = documentos().size();
             pulsa(v.FpContado);
             const QStringList docs = documentos();
             ASSERT_EQ(docs.size(), antes + 1);
             // The summary of a document ends with its table, its way of payment and its number of
             // lines: here the bar, CON for cash and 2. The document just made is expected at the
             // end of the list.
             EXPECT_TRUE(docs.last().endsWith(u' ' + barra + QStringLiteral(" CON 2"))) << docs.last().toStdString();
             EXPECT_TRUE(lineasGuardadas(barra).isEmpty());
         }},
        {"un pedido online anunciado, aceptado en el buzón y cobrado desde la lista de pedidos",
         [&] {
             // Orders mode with the online-order connector's folder; a
             // stand-in connector confirms every request it finds.
             app->state<ParametrosCocina>().ModoPedidos = true;
             app->state<InterruptoresInicio>().ConRepartoOnline = true;
             test::AnotaAvisosConector(*app);
             QDir().mkpath(carpeta.filePath(QStringLiteral("ConectorDadiva/input")));
             QDir().mkpath(carpeta.filePath(QStringLiteral("ConectorDadiva/output")));
             QTimer conector;
             // A request is confirmed by removing its file from the input folder and leaving one
             // of the same name plus -ok in the output folder: a request called abc is answered by
             // abc-ok.
             QObject::connect(&conector, &QTimer::timeout, [&] {
                 QDir entrada(carpeta.filePath(QStringLiteral("ConectorDadiva/input")));
                 for (const QString &f : entrada.entryList(QDir::Files)) {
                     entrada.remove(f);
                     // Opening the temporary QFile for writing creates the file, and its
                     // destructor closes it at the end of the statement. The answer is an empty
                     // file, so its name alone carries the confirmation.
                     QFile(carpeta.filePath(QStringLiteral("ConectorDadiva/output/") + f + QStringLiteral("-ok")))
                         .open(QIODevice::WriteOnly);
                 }
             });
             conector.start(10);
             db::Connection &c = base();
             // An online order is made of two parts, its heading here and its dishes in the next
             // insert. They are tied by the number 5021, kept as idexterno in one table and as
             // PedidoOnline in the other.
             c.execute(QStringLiteral("INSERT INTO pedidoonline (idexterno, estado, tipo, nombremarket, fechapedido, nombre, "
                                      "apellidos, total, pagado, empresareparto) VALUES ('5021', 'NEW', 'DELIVERY', 'Glovo', "
                                      "?, 'Eva', 'Sanz', 3.5, ?, 'GLOVO')"),
                       {QDateTime::currentDateTime(), false});
             // The dish goes in with Aparcado 0 and Tratado false, an order that the till has not
             // yet taken. The boolean is bound as a parameter, so the same statement serves every
             // engine the test runs on.
             c.execute(QStringLiteral("INSERT INTO AparcadosPedidos (Aparcado, Codigo, Descripcion, Cantidad, Precio, Punitario, "
                                      "IvaArticulo, TipoArticulo, PedidoOnline, Tratado, Clientes) "
                                      "VALUES (0, '0303', 'Patatas bravas', 1, 3.5, 3.5, 10, 'N', 5021, ?, '')"),
                       {false});
             auto &v = ventas();
             // The synchronisation is called directly, so what follows can check its result at
             // once. Both rows have to be in the database by now.
             v.ActualizaPedidosSincro();
             if (motor != db::Engine::PostgreSQL) {
                 // A till alone on its desktop file takes no online orders:
                 // nothing is announced and the order stays untaken.
                 EXPECT_FALSE(v.FpPedidosOnline->isVisible());
                 EXPECT_FALSE(v.AvisoPedidosOnline);
                 EXPECT_FALSE(c.query(QStringLiteral("SELECT Tratado FROM AparcadosPedidos WHERE PedidoOnline = 5021"))
                                  .yes(QStringLiteral("Tratado")));
                 // Dish and heading are both deleted, so that the later steps on this engine do
                 // not find order 5021 in the list of parked orders.
                 c.execute(QStringLiteral("DELETE FROM AparcadosPedidos WHERE PedidoOnline = 5021"));
                 c.execute(QStringLiteral("DELETE FROM pedidoonline WHERE idexterno = '5021'"));
                 // What the orders table still holds, which the server's
                 // online charge takes with it, is paid in cash here.
                 app->state<ParametrosCocina>().ModoPedidos = false;
                 const QString pedidos = app->state<AjustesCaja>().PedidosMesa;
                 auto &pantalla = app->state<ParametrosPantallaVentas>();
                 const bool grafico = pantalla.PlaningGrafico;
                 pantalla.PlaningGrafico = false;
                 eligeEnPlano(pedidos);
                 pantalla.PlaningGrafico = grafico;
                 // This is the key that refused the orders table in the first step. Orders mode
                 // was on then and has just been turned off, so now it charges the table.
                 pulsa(v.FpContado);
                 EXPECT_TRUE(lineasGuardadas(pedidos).isEmpty());
                 // This return ends the current step alone and the following steps still run.
                 // Everything below it in this lambda is for PostgreSQL.
                 return;
             }
             ASSERT_TRUE(v.FpPedidosOnline->isVisible());
             const qsizetype antes = documentos().size();
             // The whole list is kept besides its size, so that the new documents can be told
             // apart by their content further down without assuming where they stand in the list.
             const QStringList previos = documentos();
             // The dialogs come in this order: the inbox, its question, the
             // order list, its question, the printing question.
             espera(QStringLiteral("FrmAvisosOnline"), [this](QDialog &d) {
                 auto &buzon = static_cast<FrmAvisosOnline &>(d);
                 // The name expected is made from the two columns of the heading, nombre and
                 // apellidos. The order is on row 1 and is accepted with the button of the same
                 // index.
                 ASSERT_EQ(buzon.Traspaso->rowCount(), 2);
                 EXPECT_EQ(buzon.Traspaso->item(1, 1)->text(), QStringLiteral("Eva Sanz"));
                 dialogos->expect(QStringLiteral("FrmMensaje"), ScriptedDialogs::clickButton(QStringLiteral("Command1")));
                 // The order list is expected from inside the handler of the inbox, because
                 // accepting the order there leads on to the list. It must be set up before the
                 // accept button is clicked, or the list would open with no handler ready.
                 espera(QStringLiteral("FrmAparcadosPedidos"), [this](QDialog &l) {
                     auto &lista = static_cast<FrmAparcadosPedidos &>(l);
                     ASSERT_GE(lista.Aparcados->rowCount(), 1);
                     // The row was inserted without an order number, so a number other than 0
                     // shows that the order was given one on its way to the list.
                     EXPECT_NE(lista.celda(0, ColPedidos::NPedido), QStringLiteral("0"));
                     lista.SeleccionaPedido(lista.celda(0, ColPedidos::Aparcado).toInt());
                     esperaMensaje(QStringLiteral("¿Desea cerrar los pedidos seleccionados ?"));
                     // The order brought back before still stands on the
                     // orders table: it is not charged with this one.
                     esperaMensaje(QStringLiteral("La mesa de pedidos tiene líneas que no son de ningún pedido: "
                                                  "cóbrelas o apárquelas antes de cerrar pedidos"));
                     lista.Command1->click();
                 });
                 buzon.FpAceptar.at(1)->click();
             });
             pulsa(v.FpPedidosOnline);
             EXPECT_FALSE(v.FpPedidosOnline->isVisible());
             // The orders key the inbox pressed shows that online orders came.
             EXPECT_EQ(v.Command3->foreColor(), QColor(255, 0, 0));
             // The refused closing must change nothing: the number of documents is the same and
             // the line brought back earlier is still on the orders table, neither charged nor
             // lost.
             EXPECT_EQ(documentos().size(), antes);
             const QString pedidos = app->state<AjustesCaja>().PedidosMesa;
             EXPECT_EQ(lineasGuardadas(pedidos), QStringList{QStringLiteral("0303x1")});
             // That order is sent to the kitchen and parked again; then the
             // online order and it are closed, each in its turn.
             auto &pantalla = app->state<ParametrosPantallaVentas>();
             const bool grafico = pantalla.PlaningGrafico;
             pantalla.PlaningGrafico = false;
             eligeEnPlano(pedidos);
             pantalla.PlaningGrafico = grafico;
             enviaACocina(true);
             EXPECT_TRUE(lineasGuardadas(pedidos).isEmpty());
             // The online order goes first and the re-parked one second. Each turn sets up a fresh
             // handler and presses the key again, because the list closes with every charge.
             for (const bool online : {true, false}) {
                 espera(QStringLiteral("FrmAparcadosPedidos"), [this, online](QDialog &l) {
                     auto &lista = static_cast<FrmAparcadosPedidos &>(l);
                     int fila = -1;
                     // The row is searched for because the order of the list is not assumed. With
                     // online true the first row with code 5021 matches; with online false, the
                     // first row without it. If none matches, fila stays at -1 and the assertion
                     // below stops the handler.
                     for (int r = 0; r < lista.Aparcados->rowCount() && fila < 0; ++r)
                         if ((lista.celda(r, ColPedidos::CodigoOnline).trimmed() == u"5021") == online)
                             fila = r;
                     ASSERT_GE(fila, 0);
                     lista.SeleccionaPedido(lista.celda(fila, ColPedidos::Aparcado).toInt());
                     esperaMensaje(QStringLiteral("¿Desea cerrar los pedidos seleccionados ?"));
                     esperaMensaje(QStringLiteral("¿Desea imprimir los documentos marcados?"), QStringLiteral("Command2"));
                     lista.Command1->click();
                 });
                 pulsa(v.Command3);
             }
             const QStringList docs = documentos();
             // Two closings give two documents, one for each order. Had the two been merged, or
             // one been charged twice, the count or the line check below would fail.
             ASSERT_EQ(docs.size(), antes + 2);
             // One line each: the online order's, and the order parked again.
             for (const QString &doc : docs) {
                 if (!previos.contains(doc)) {
                     EXPECT_TRUE(doc.contains(u' ' + pedidos + u' ') && doc.endsWith(QStringLiteral(" 1"))) << doc.toStdString();
                 }
             }
             // Closing an order takes its rows out of the parking table, so after both turns
             // nothing is left. The next step counts on that when it takes row 0 as its own order.
             EXPECT_TRUE(c.query(QStringLiteral("SELECT * FROM AparcadosPedidos")).isEmpty());
             app->state<ParametrosCocina>().ModoPedidos = false;
         }},
        {"un pedido online que la plataforma ya aceptó llega a cocina en la sincronización y se cobra",
         [&] {
             // Online orders come through the server database only.
             if (motor != db::Engine::PostgreSQL)
                 return;
             app->state<ParametrosCocina>().ModoPedidos = true;
             app->state<InterruptoresInicio>().ConRepartoOnline = true;
             QDir().mkpath(carpeta.filePath(QStringLiteral("ConectorDadiva/input")));
             QFile(carpeta.filePath(QStringLiteral("queleden.dat"))).open(QIODevice::WriteOnly);
             // The kitchen of place "1" on an installed page printer, a PDF
             // standing for it.
             auto &cocinaLocal = app->state<AjustesCocina>();
             // The copy keeps the earlier settings, while cocinaLocal refers to the live ones and
             // is changed below. The dispatch state and the system printers are handled in the
             // same way, and all three are put back at the end of the step.
             const AjustesCocina cocinaAntes = cocinaLocal;
             cocinaLocal.CocinaWindows = true;
             auto &despacho = app->state<EstadoDespachoCocina>();
             const EstadoDespachoCocina despachoAntes = despacho;
             // Place 1 is tied to the printer name COCINAWEB. The dish inserted below has
             // LugarPreparacion 1, which is how it finds its way to this printer.
             despacho.ListaImpresorasRemotas = {{QStringLiteral("1"), QStringLiteral("COCINAWEB")}};
             auto &sistema = app->state<ImpresorasSistema>();
             const ImpresorasSistema sistemaAntes = sistema;
             const QString pdf = carpeta.filePath(QStringLiteral("cocina_online.pdf"));
             QStringList paginas;
             sistema.EstaInstalada = [](const QString &nombre) { return nombre == u"COCINAWEB"; };
             // Each print job started adds its printer's name to paginas, so the size of that list
             // is the number of jobs. The function holds paginas and pdf by reference, so it must
             // be replaced before the step ends and they are gone.
             sistema.Comienza = [&](platform::PageOutput &salida, const QString &nombre) {
                 paginas << nombre;
                 return salida.beginPdf(pdf, QStringLiteral("TICKET"));
             };
             db::Connection &c = base();
             // This heading arrives already ACCEPTED, while the order of the previous step came as
             // NEW. So nobody has to accept it in the inbox before its dish goes to the kitchen.
             c.execute(QStringLiteral("INSERT INTO pedidoonline (idexterno, estado, tipo, nombremarket, fechapedido, nombre, "
                                      "apellidos, pagado, codigomarket) VALUES ('6016', 'ACCEPTED', 'COLLECTION', 'Glovo', "
                                      "?, 'Luis', 'Gil', ?, 'GL16')"),
                       {QDateTime::currentDateTime(), false});
             // Precio is the amount of the line and Punitario that of one unit: 2 units at 3.5
             // make 7. In the order of the previous step, with a single unit, both were 3.5.
             c.execute(QStringLiteral("INSERT INTO AparcadosPedidos (Aparcado, Codigo, Descripcion, Cantidad, Precio, Punitario, "
                                      "IvaArticulo, TipoArticulo, PedidoOnline, Tratado, Clientes, Nlinea, LugarPreparacion) "
                                      "VALUES (0, '0303', 'Patatas bravas', 2, 7, 3.5, 10, 'N', 6016, ?, '', 1, '1')"),
                       {false});
             auto &v = ventas();
             // It arrives while table 8 is being paid: the clock takes it in
             // under the payment screen.
             eligeEnPlano(QStringLiteral("8"));
             // Table 8 needs something to charge, or there would be no payment screen for the
             // order to arrive under. Any article will do, so the first button of the panel is
             // pressed.
             pulsa(v.panelArticulos->BtArticulo[0]);
             espera(QStringLiteral("FrmCobrar"), [&](QDialog &d) {
                 auto &cobrar = static_cast<FrmCobrar &>(d);
                 // Invoking timeout runs what hangs on the clock at once, in this same thread.
                 // When the next line checks the printer the order has already been taken in, with
                 // the payment dialog still open.
                 QMetaObject::invokeMethod(v.Timer1, "timeout");
                 EXPECT_EQ(paginas, QStringList{QStringLiteral("COCINAWEB")});
                 EXPECT_TRUE(v.FpPedidosOnline->isVisible());
                 pulsa(cobrar.fpBilletes[3]);  // 50
                 pulsa(cobrar.CmdCobrar);
             });
             pulsa(v.CmdF12);
             EXPECT_TRUE(lineasGuardadas(QStringLiteral("8")).isEmpty());
             // The list is checked again after the payment: charging table 8 must not have started
             // another job on this printer.
             EXPECT_EQ(paginas, QStringList{QStringLiteral("COCINAWEB")});
             const QString ticket = textoPdf(pdf);
             // GL16 is the codigomarket of the heading, so finding it on the ticket proves that
             // the kitchen gets the platform's code along with the dish.
             EXPECT_TRUE(ticket.contains(QStringLiteral("GL16"))) << ticket.toStdString();
             EXPECT_TRUE(ticket.contains(QStringLiteral("Patatas bravas"))) << ticket.toStdString();
             db::Recordset rs = c.query(QStringLiteral("SELECT * FROM AparcadosPedidos WHERE PedidoOnline = 6016"));
             ASSERT_EQ(rs.recordCount(), 1);
             // Both marks were absent or false when the row went in. Cocina now says that the dish
             // was sent and Tratado that the till took the order, and there is still just one row
             // for it.
             EXPECT_TRUE(rs.yes(QStringLiteral("Cocina")));
             EXPECT_TRUE(rs.yes(QStringLiteral("Tratado")));
             EXPECT_EQ(rs.integer(QStringLiteral("casa")), 0);
             // The order is announced; the inbox closed with nothing decided
             // leads to the order list, where it is charged.
             ASSERT_TRUE(v.FpPedidosOnline->isVisible());
             const qsizetype antes = documentos().size();
             espera(QStringLiteral("FrmAvisosOnline"), [this](QDialog &d) {
                 // Closing the inbox opens the order list, so the list's handler is set up before
                 // accept is called. No button of the inbox is touched, since this order needs no
                 // decision.
                 espera(QStringLiteral("FrmAparcadosPedidos"), [this](QDialog &l) {
                     auto &lista = static_cast<FrmAparcadosPedidos &>(l);
                     ASSERT_GE(lista.Aparcados->rowCount(), 1);
                     lista.SeleccionaPedido(lista.celda(0, ColPedidos::Aparcado).toInt());
                     esperaMensaje(QStringLiteral("¿Desea cerrar los pedidos seleccionados ?"));
                     dialogos->expect(QStringLiteral("FrmMensaje"), ScriptedDialogs::clickButton(QStringLiteral("Command2")));
                     lista.Command1->click();
                 });
                 d.accept();
             });
             const bool automatica = app->state<ParametrosCocina>().CocinaAuto;
             // The automatic send is on for this one press, so that a second sending would show up
             // as another entry in paginas. With it off, the check on the printer at the end would
             // prove much less.
             app->state<ParametrosCocina>().CocinaAuto = true;
             pulsa(v.FpPedidosOnline);
             app->state<ParametrosCocina>().CocinaAuto = automatica;
             const QStringList docs = documentos();
             ASSERT_EQ(docs.size(), antes + 1);
             EXPECT_TRUE(c.query(QStringLiteral("SELECT * FROM AparcadosPedidos")).isEmpty());
             // Its charge sends the kitchen nothing again: the dish went there
             // when the order was taken in.
             EXPECT_EQ(paginas, QStringList{QStringLiteral("COCINAWEB")});
             // The printer functions refer to local variables of this step, so they are replaced
             // here while those variables still exist. The other two states go back to the copies
             // taken at the start.
             sistema = sistemaAntes;
             despacho = despachoAntes;
             cocinaLocal = cocinaAntes;
             app->state<ParametrosCocina>().ModoPedidos = false;
         }},
        {"un pedido a domicilio con la tecla de pedidos de clientes: su cliente confirmado y su repartidor",
         [&] {
             auto &v = ventas();
             auto &venta = app->state<EstadoVenta>();
             const QString pedidos = app->state<AjustesCaja>().PedidosMesa;
             // The code and name are copied before the orders key is pressed, because choosing a
             // driver makes him the operator at work. The next step puts them back.
             operadorPrevio = venta.CodigoOperadorActual;
             nombrePrevio = venta.NombreOperadorActual;
             app->state<ParametrosCocina>().ModoPedidos = true;
             auto &pantallaLocal = app->state<AjustesPantallaVentas>();
             const bool grafico = pantallaLocal.OperadorGrafico;
             // With this setting on, the driver is asked for on the graphic picker, the dialog
             // scripted below. The earlier value is restored at the end of the step.
             pantallaLocal.OperadorGrafico = true;
             v.FpPedidos->show();
             espera(QStringLiteral("FrmClientes2"), [](QDialog &d) {
                 auto &picker = static_cast<FrmClientes2 &>(d);
                 picker.Buscar(QStringLiteral("Habitual"));
                 // The search must leave a single customer, because the next line takes the one at
                 // index 0. With several matches the test could go on with the wrong one.
                 ASSERT_EQ(picker.Clientes().size(), 1);
                 picker.EligeCliente(0);
             });
             espera(QStringLiteral("FrmMensajeClienteSeleccionado"), [this](QDialog &d) {
                 auto &dlg = static_cast<FrmMensajeClienteSeleccionado &>(d);
                 EXPECT_EQ(dlg.LblMensaje->text(), QStringLiteral("¿Es correcto el Cliente ?"));
                 EXPECT_EQ(dlg.lblCliente[0]->text(), QStringLiteral("Bar Cliente Habitual"));
                 EXPECT_EQ(dlg.lblCliente[1]->text(), QStringLiteral("Calle Mayor 1"));
                 // The same figure, 5, is checked below as the Descuento saved in the table's row,
                 // next to the customer's code.
                 EXPECT_EQ(dlg.lblCliente[3]->text(), QStringLiteral("5"));
                 dlg.Command1->click();
             });
             // The driver PEDRO clocks in with his card from the picker,
             // which then offers only him.
             espera(QStringLiteral("FrmCamareroGrafico"), [this](QDialog &d) {
                 auto &picker = static_cast<FrmCamareroGrafico &>(d);
                 // Clocking in brings up its own dialogs, so they are scripted before the button
                 // that starts it. Until PEDRO has clocked in the picker is not expected to list
                 // him.
                 esperaFichajeEntrada(QStringLiteral("1004"), QStringLiteral("PEDRO"));
                 picker.Command3->click();
                 ASSERT_EQ(picker.Lista->count(), 1);
                 EXPECT_EQ(picker.Lista->item(0)->text(), QStringLiteral("PEDRO"));
                 // Two numbers stand for the same person: 4 is his operator code, used to choose
                 // him and saved with the order, and 1004 is the card code typed when the key is
                 // asked for.
                 picker.seleccionaOperador(QStringLiteral("4"));
                 // His card code is asked for and read.
                 espera(QStringLiteral("FrmClave"), [this](QDialog &k) {
                     EXPECT_EQ(app->state<EstadoDialogos>().TextoMensaje, QStringLiteral("Clave para PEDRO"));
                     static_cast<FrmClave &>(k).txtCantidad->setText(QStringLiteral("1004"));
                     k.accept();
                 });
                 picker.Aceptar->click();
             });
             // One press goes through the whole chain: customer, confirmation, driver, clocking in
             // and card code. It returns after the last dialog, so the checks below see the
             // finished order.
             pulsa(v.FpPedidos);
             EXPECT_EQ(venta.MesaActual, pedidos);
             EXPECT_EQ(venta.ClienteActual, QStringLiteral("1001"));
             EXPECT_EQ(venta.CodigoOperadorActual, QStringLiteral("4"));
             EXPECT_EQ(v.Label2->text(), QStringLiteral("PEDRO"));
             // Limiting the picker to drivers is meant for this choice alone. The flag has to be
             // down again afterwards, or the next picker would still be limited.
             EXPECT_FALSE(app->state<EstadoPedidoCliente>().SoloRepartidores);
             db::Recordset rs = app->state<DataEnvironment>().Connection1().execute(
                 QStringLiteral("SELECT Cliente, Descuento, NPedido, Operador FROM DefMesas WHERE nMesa = ?"), {pedidos});
             rs.moveFirst();
             EXPECT_EQ(rs.text(QStringLiteral("Cliente")), QStringLiteral("1001"));
             EXPECT_DOUBLE_EQ(rs.number(QStringLiteral("Descuento")), 5);
             // The order number depends on how many orders came before, so the test asks just for
             // one that has been given, 1 or higher.
             EXPECT_GE(rs.integer(QStringLiteral("NPedido")), 1);
             EXPECT_EQ(rs.text(QStringLiteral("Operador")), QStringLiteral("4"));
             pantallaLocal.OperadorGrafico = grafico;
         }},
        {"el pedido a domicilio a la cocina y aparcado; su hora de envío cambiada en la lista de pedidos",
         [&] {
             auto &v = ventas();
             auto &venta = app->state<EstadoVenta>();
             const QString pedidos = app->state<AjustesCaja>().PedidosMesa;
             // This step goes on from the previous one: the orders table must still be current,
             // with its customer and driver, since neither is chosen again here.
             ASSERT_EQ(venta.MesaActual, pedidos);
             QTest::keyClicks(v.TxtCodigo, QStringLiteral("0303"));
             QTest::keyClick(v.TxtCodigo, Qt::Key_Return);
             enviaACocina(true);
             // This is a lambda and not a stored result because it is needed twice, before and
             // after the time is changed, and each call reads the database again. Filtering by
             // customer keeps other parked orders out.
             const auto aparcado = [this] {
                 return base().query(
                     QStringLiteral("SELECT Aparcado, Operador, Prepago FROM AparcadosPedidos WHERE Clientes = '1001'"));
             };
             const db::Recordset antes = aparcado();
             ASSERT_EQ(antes.recordCount(), 1);
             const int numero = int(antes.integer(QStringLiteral("Aparcado")));
             // The driver's code travels with the lines when they are parked, so the order keeps
             // its driver although the table is emptied.
             EXPECT_EQ(antes.text(QStringLiteral("Operador")), QStringLiteral("4"));
             v.Command3->show();
             v.Timer5_Timer();
             espera(QStringLiteral("FrmAparcadosPedidos"), [&](QDialog &d) {
                 auto &lista = static_cast<FrmAparcadosPedidos &>(d);
                 lista.SeleccionaPedido(numero);
                 esperaMensaje(QStringLiteral("¿ Quiere modificar la hora de envio del pedido ") + QString::number(numero)
                               + QStringLiteral(" ?"));
                 // The time is asked for in two dialogs, first the hour and then the minutes: 21
                 // and 30 become 21:30. The variable parte is captured by value because the
                 // handlers run after this loop has ended.
                 for (const char *parte : {"21", "30"})
                     dialogos->expect(QStringLiteral("FrmCambiaCantidad"), [this, parte](QDialog &k) {
                         static_cast<FrmCambiaCantidad &>(k).txtCantidad->setText(QString::fromLatin1(parte));
                         k.accept();
                     });
                 lista.SonicClickUltra1->click();
                 // No question about closing is scripted here, so this click is expected to leave
                 // the list with the order still parked. The query after the press finds it there.
                 lista.Command1->click();
             });
             pulsa(v.Command3);
             EXPECT_EQ(aparcado().text(QStringLiteral("Prepago")).trimmed(), QStringLiteral("21:30"));
             // The till goes on at the bar with its operator.
             app->state<ParametrosCocina>().ModoPedidos = false;
             if (venta.MesaActual != app->state<AjustesCaja>().MesaDefecto)
                 eligeEnPlano(app->state<AjustesCaja>().MesaDefecto);
             // The driver became the operator at work with his order. The code, the name and the
             // label on the screen are set one by one, so all three must be put back for them to
             // agree.
             venta.PonCodigoOperadorActual(operadorPrevio);
             venta.PonNombreOperadorActual(nombrePrevio);
             v.Label2->setText(nombrePrevio);
         }},
        {"la tecla de pedidos reparte la siguiente caña entre los operadores elegidos en la mesa 19",
         [&] {
             auto &v = ventas();
             auto &venta = app->state<EstadoVenta>();
             eligeEnPlano(QStringLiteral("19"));
             ASSERT_EQ(venta.MesaActual, QStringLiteral("19"));
             // The setting is changed here with the till already running, so the key is shown by
             // hand. The next test sets it in the database, restarts and expects the key to appear
             // by itself.
             app->state<ParametrosPantallaVentas>().UsaMultiOperador = true;
             v.FpPedidos->show();
             espera(QStringLiteral("FrmCamareroGraficoMulti"), [this](QDialog &d) {
                 auto &picker = static_cast<FrmCamareroGraficoMulti &>(d);
                 ASSERT_TRUE(picker.nombres[0]->isVisibleTo(&picker));
                 EXPECT_EQ(picker.nombres[0]->text(), QStringLiteral("PEDRO"));
                 pulsa(picker.nombres[0]);
                 pulsa(picker.Command3);
             });
             pulsa(v.FpPedidos);
             const QString operador = venta.CodigoOperadorActual;
             auto &panel = *v.panelArticulos;
             // The button's article is copied before the press, to compare its code with the one
             // on the line. The test needs no fixed code for whatever stands first on the panel.
             const ArticuloBoton boton = panel.catalogo().entrada(0);
             pulsa(panel.BtArticulo[0]);
             // A single operator was chosen, so the press gives one line and not several: two
             // entries in memory, with the article at index 1.
             ASSERT_EQ(venta.LineasTicket.size(), 2);
             EXPECT_EQ(venta.LineasTicket.at(1).Codigo, boton.Codigo);
             // The line carries PEDRO's code, while the operator at work stays the one from before
             // the press. Sharing changes who the line belongs to and not who is using the till.
             EXPECT_EQ(venta.LineasTicket.at(1).Operador, QStringLiteral("4"));
             EXPECT_EQ(venta.CodigoOperadorActual, operador);
             app->state<ParametrosPantallaVentas>().UsaMultiOperador = false;
             v.FpPedidos->hide();
             // The table is paid so that it is empty for what comes later. The amount is accepted
             // without entering any notes.
             espera(QStringLiteral("FrmCobrar"), [&](QDialog &d) { pulsa(static_cast<FrmCobrar &>(d).CmdCobrar); });
             pulsa(v.CmdF12);
             EXPECT_TRUE(lineasGuardadas(QStringLiteral("19")).isEmpty());
             eligeEnPlano(app->state<AjustesCaja>().MesaDefecto);
         }},
        {"la lista de pedidos marca el pedido aparcado tocándolo y lo muestra en pantalla",
         [&] {
             auto &v = ventas();
             app->state<ParametrosCocina>().ModoPedidos = true;
             v.Command3->show();
             v.Timer5_Timer();
             espera(QStringLiteral("FrmAparcadosPedidos"), [&](QDialog &d) {
                 auto &lista = static_cast<FrmAparcadosPedidos &>(d);
                 ASSERT_GE(lista.Aparcados->rowCount(), 1);
                 // The delivery order is still parked from its own step, since only its time was
                 // changed there. The row is touched on its description, with the rectangle and
                 // the click both in the viewport's coordinates.
                 const QRect celda = lista.Aparcados->visualItemRect(lista.Aparcados->item(0, ColPedidos::Descripcion));
                 QTest::mouseClick(lista.Aparcados->viewport(), Qt::LeftButton, {}, celda.center());
                 EXPECT_EQ(lista.celda(0, ColPedidos::Marca), QStringLiteral("X"));
                 // The same button has two uses and its caption tells which: with an order marked
                 // it closes the document, and with none marked it leaves the list. The second
                 // touch below takes the mark off and brings Salir back.
                 EXPECT_EQ(lista.Command1->text(), QStringLiteral("Cerrar Doc"));
                 // The print dialog is rejected once its text has been checked, so nothing is
                 // printed. Its handler is set up before the button that opens it is pressed.
                 espera(QStringLiteral("FrmImprimir"), [this](QDialog &p) {
                     EXPECT_TRUE(app->state<PeticionImprimir>().LineasListado.join(u'\n').contains(QStringLiteral("PEDIDO n")));
                     p.reject();
                 });
                 pulsa(lista.command4);
                 QTest::mouseClick(lista.Aparcados->viewport(), Qt::LeftButton, {}, celda.center());
                 EXPECT_EQ(lista.Command1->text(), QStringLiteral("Salir"));
                 // The mark was removed first, so this press leaves the list and charges nothing.
                 // With the order still marked it would begin to close it.
                 pulsa(lista.Command1);
             });
             pulsa(v.Command3);
             app->state<ParametrosCocina>().ModoPedidos = false;
         }},
    });
}

// With several operators in use (USA_MULTI_OPER), the orders key shares
// the next press of an article among the operators chosen on its picker:
// one line for each, in the picker's order, each with its operator and its
// share of the quantity (the last takes what the others leave), the
// operator at work back afterwards; the shares' amounts add up to what the
// unit costs, to the cent. The press after it is an ordinary one. Paid,
// each operator's share is in the document under his code.
TEST_P(RecorridoDia, OnePressIsSharedAmongSeveralOperators)
{
    const QString mesa19 = QStringLiteral("19");
    // The chosen operators, the article and the operator at work are found in one step and
    // compared in later ones, so they live outside the steps that share them.
    QList<OperadorElegido> elegidos;
    QString codigo, operador;
    recorre({
        {"varios operadores en uso desde el siguiente arranque",
         [&] {
             entraEnCaja();
             auto &c = SesionPrincipal(*app);
             // Deleting before inserting leaves exactly one row for the parameter, whether or not
             // the database already had it.
             c.execute(QStringLiteral("DELETE FROM Parametros WHERE Codigo = 'USA_MULTI_OPER'"));
             c.execute(QStringLiteral("INSERT INTO Parametros (Codigo, Valor, Descripcion) VALUES ('USA_MULTI_OPER', 'S', '')"));
             // The waiters other than ANA take part in shared presses (the
             // operator file's multiple-operator field).
             c.execute(QStringLiteral("UPDATE Operadores SET Reparto = ? WHERE Codigo <> ?"), {true, kCodigoDemo});
             // The till is closed and opened again because the new parameter counts from the next
             // start. The session used above belongs to the till being closed and is not used
             // after this point; the printer and the login are set up anew.
             cierra();
             abreCaja();
             impresoraEnCom1();
             entraEnCaja();
             EXPECT_TRUE(ventas().FpPedidos->isVisible());
         }},
        {"la tecla de pedidos reparte una pulsación entre tres operadores en la mesa 19",
         [&] {
             auto &v = ventas();
             auto &venta = app->state<EstadoVenta>();
             eligeEnPlano(mesa19);
             ASSERT_EQ(venta.MesaActual, mesa19);
             // The operator at work is noted before the picker opens. It is needed to check that
             // the shared press leaves him in place and that the press after it goes to him.
             operador = venta.CodigoOperadorActual;
             espera(QStringLiteral("FrmCamareroGraficoMulti"), [this](QDialog &d) {
                 auto &picker = static_cast<FrmCamareroGraficoMulti &>(d);
                 // The first three names on the picker are taken, whoever they are. The test
                 // compares codes with the list of chosen operators and needs no fixed names.
                 for (int i = 0; i < 3; ++i) {
                     ASSERT_TRUE(picker.nombres[size_t(i)]->isVisibleTo(&picker));
                     pulsa(picker.nombres[size_t(i)]);
                 }
                 pulsa(picker.Command3);
             });
             pulsa(v.FpPedidos);
             // The list is copied before the article is pressed, since that press uses up the
             // shared order. The copy also serves the last step, when the sale has already been
             // paid.
             elegidos = app->state<EstadoPaneles>().OperadoresElegidos;
             ASSERT_EQ(elegidos.size(), 3);
             const qsizetype antes = venta.LineasTicket.size();
             codigo = v.panelArticulos->catalogo().entrada(0).Codigo;
             pulsa(v.panelArticulos->BtArticulo[0]);
             ASSERT_EQ(venta.LineasTicket.size(), antes + 3);
             // One unit among three gives 0.33 to the first two, and the last takes 1 - 0.33 -
             // 0.33 = 0.34. Three times 0.33 would make 0.99 and lose a hundredth of the article.
             const double partes[] = {0.33, 0.33, 0.34};
             for (int i = 0; i < 3; ++i) {
                 const auto &linea = venta.LineasTicket.at(antes + i);
                 EXPECT_EQ(linea.Codigo, codigo);
                 EXPECT_EQ(linea.Operador, elegidos.at(i).Codigo);
                 // EXPECT_DOUBLE_EQ accepts a difference in the last few bits, which the
                 // subtraction for the last share can leave: in binary its result need not be
                 // exactly the constant 0.34.
                 EXPECT_DOUBLE_EQ(linea.Cantidad, partes[i]);
             }
             EXPECT_EQ(venta.CodigoOperadorActual, operador);
             // The sharing is good for one press. If the flag stayed up, the press in the next
             // step would be split among the three as well.
             EXPECT_FALSE(app->state<EstadoPaneles>().PedidoMultiOperador);
         }},
        {"la pulsación siguiente es de un operador y una unidad",
         [&] {
             auto &venta = app->state<EstadoVenta>();
             pulsa(ventas().panelArticulos->BtArticulo[0]);
             const auto &linea = venta.LineasTicket.last();
             EXPECT_EQ(linea.Operador, operador);
             EXPECT_DOUBLE_EQ(linea.Cantidad, 1);
         }},
        {"cobrada, la venta guarda la parte de cada operador",
         [&] {
             // The total is read before the payment, because the table is empty afterwards and the
             // label no longer has to show this sale.
             const QString total = ventas().LblTotal->text();
             pulsa(ventas().FpContado);
             EXPECT_TRUE(lineasGuardadas(mesa19).isEmpty());
             const db::Recordset cab = base().query(QStringLiteral("SELECT Documento, Importe FROM VentasSinZeta WHERE Mesa = ?"), {mesa19});
             ASSERT_EQ(cab.recordCount(), 1);
             // Both amounts are compared in whole cents, free of binary fractions. A label that
             // cannot be read as a number becomes -1, which does not match the amount of a sale.
             EXPECT_EQ(ACentimos(cab.number(QStringLiteral("Importe"))), ACentimos(fmt::parseNumber(total).value_or(-1)));
             QStringList partes;
             // The order by line matters here, because the resulting list is compared position by
             // position: the three shares as the picker gave them, then the ordinary press.
             db::Recordset rs = base().query(QStringLiteral("SELECT Cantidad, Operador FROM LineasVentasSinZeta "
                                                            "WHERE Documento = ? AND CodigoArticulo = ? ORDER BY Linea"),
                                             {cab.text(QStringLiteral("Documento")), codigo});
             // Each line becomes the operator's code, a space and the quantity, so a share for
             // operator 4 would read 4 0.33. The code is trimmed because the column may come back
             // padded.
             for (rs.moveFirst(); !rs.eof(); rs.moveNext())
                 partes << rs.text(QStringLiteral("Operador")).trimmed() + u' ' + QString::number(rs.number(QStringLiteral("Cantidad")));
             // The three shares cost, to the cent, what the one unit after
             // them costs.
             Centimos compartida = 0, entera = 0;
             // This second reading needs no order, as it just adds amounts. The lines are told
             // apart by quantity: exactly 1 goes to the whole unit and anything else to the
             // shares.
             db::Recordset importes = base().query(QStringLiteral("SELECT Cantidad, Numerico FROM LineasVentasSinZeta "
                                                                  "WHERE Documento = ? AND CodigoArticulo = ?"),
                                                   {cab.text(QStringLiteral("Documento")), codigo});
             for (importes.moveFirst(); !importes.eof(); importes.moveNext())
                 (importes.number(QStringLiteral("Cantidad")) == 1 ? entera : compartida) +=
                     ACentimos(importes.number(QStringLiteral("Numerico")));
             // Without this check the next one could pass with nothing compared, as 0 equals 0
             // when no line is found or the article has no price.
             EXPECT_GT(entera, 0);
             // Rounding each share by itself is not enough for this. With a unit at 1.50, 0.33
             // gives 0.495 and 0.34 gives 0.51, so the rounded shares would add up to 0.50 + 0.50
             // + 0.51 = 1.51, a cent too much.
             EXPECT_EQ(compartida, entera);
             EXPECT_EQ(partes, (QStringList{elegidos.at(0).Codigo + QStringLiteral(" 0.33"), elegidos.at(1).Codigo + QStringLiteral(" 0.33"),
                                            elegidos.at(2).Codigo + QStringLiteral(" 0.34"), operador + QStringLiteral(" 1")}));
         }},
    });
}

// Two take-away orders parked from the orders table and closed together
// from the orders key in cash: the cash machine collects the batch once,
// each order is stored paid in cash without a collection of its own, and
// the operator who pressed the key is back on the default table.
TEST_P(RecorridoDia, ADeliveryBatchIsCollectedOnceByTheCashMachine)
{
    QString operador;
    recorre({
        {"la entrada de ANA, con la impresora de tickets en COM1", [&] { entraEnCaja(); }},
        {"dos pedidos para llevar aparcados desde la mesa de pedidos",
         [&] {
             app->state<ParametrosCocina>().ModoPedidos = true;
             CreaLugarYMesaPedidos(*app);
             const QString pedidos = app->state<AjustesCaja>().PedidosMesa;
             auto &pantalla = app->state<ParametrosPantallaVentas>();
             const bool grafico = pantalla.PlaningGrafico;
             pantalla.PlaningGrafico = false;
             // Each order needs its own turn at the table: sending it parks the lines and takes
             // the screen away, so the orders table is chosen again for the next code. The graphic
             // plan stays off until both are done.
             for (const QString &codigo : {QStringLiteral("0303"), QStringLiteral("0201")}) {
                 eligeEnPlano(pedidos);
                 ASSERT_EQ(app->state<EstadoVenta>().MesaActual, pedidos);
                 auto &v = ventas();
                 QTest::keyClicks(v.TxtCodigo, codigo);
                 QTest::keyClick(v.TxtCodigo, Qt::Key_Return);
                 enviaACocina(true);
             }
             pantalla.PlaningGrafico = grafico;
             EXPECT_EQ(HayAlgoEnParkingPedidos(*app), 2);
             // The orders key as a till that starts in orders mode shows it.
             ventas().Command3->show();
             ventas().Timer5_Timer();
             EXPECT_EQ(ventas().Label3->text(), QStringLiteral("2"));
         }},
        {"la tecla de pedidos cierra los dos en efectivo y el cajón automático cobra el lote una vez",
         [&] {
             // The cash machine is switched on after the orders are parked and before the list
             // opens, so it takes part in the closing alone.
             enciendeCajon();
             auto &v = ventas();
             operador = app->state<EstadoVenta>().CodigoOperadorActual;
             const qsizetype antes = documentos().size();
             espera(QStringLiteral("FrmAparcadosPedidos"), [this](QDialog &l) {
                 auto &lista = static_cast<FrmAparcadosPedidos &>(l);
                 ASSERT_EQ(lista.Aparcados->rowCount(), 2);
                 // The first call marks one order and the second, with true, adds the other to it.
                 // Both must be marked before the total is read, since the machine's answer is
                 // built from it.
                 lista.SeleccionaPedido(lista.celda(0, ColPedidos::Aparcado).toInt());
                 lista.SeleccionaPedido(lista.celda(1, ColPedidos::Aparcado).toInt(), true);
                 // The way of payment is found by its code CON and not by its position, so the
                 // order or the captions of the choices do not matter.
                 lista.CmdFCobro->setCurrentIndex(lista.CmdFCobro->findData(QStringLiteral("CON")));
                 // The machine is handed the marked orders' total and takes it.
                 const Centimos total = ACentimos(lista.LblTotal->text());
                 ASSERT_GT(total, 0);
                 // The answer must be ready before the click that starts the collection. It
                 // repeats the total in cents: for 4.80 it would be #480#0#0#0. The letter V is
                 // also the first one of the request checked below.
                 maquina->responde(u'V', QStringLiteral(".OK"), "#" + QByteArray::number(total) + "#0#0#0");
                 esperaMensaje(QStringLiteral("¿Desea cerrar los pedidos seleccionados ?"));
                 esperaMensaje(QStringLiteral("¿Desea imprimir los documentos marcados?"), QStringLiteral("Command2"));
                 lista.Command1->click();
             });
             pulsa(v.Command3);
             // One collection for the batch, none per order.
             ASSERT_EQ(maquina->tomados.size(), 1) << maquina->tomados.join(u' ').toStdString();
             // The text names the orders collection and not a single document, so the one request
             // the machine received is the one for the whole batch.
             EXPECT_TRUE(maquina->tomados.at(0).startsWith(QStringLiteral("VCobro pedidos"))) << maquina->tomados.at(0).toStdString();
             const QStringList docs = documentos();
             ASSERT_EQ(docs.size(), antes + 2);
             // The new documents are expected after the earlier ones, so the loop starts at the
             // old count. Each must carry CON, although the machine was asked just once for both.
             for (qsizetype i = antes; i < docs.size(); ++i)
                 EXPECT_TRUE(docs.at(i).contains(QStringLiteral(" CON "))) << docs.at(i).toStdString();
             EXPECT_EQ(HayAlgoEnParkingPedidos(*app), 0);
             // The mark of a batch being collected has to be down when the key returns. Left up,
             // it would make a later charge look like part of this batch.
             EXPECT_FALSE(app->state<EstadoCajon>().CobroPedidosEnCurso);
             EXPECT_EQ(app->state<EstadoVenta>().CodigoOperadorActual, operador);
             EXPECT_EQ(app->state<EstadoVenta>().MesaActual, app->state<AjustesCaja>().MesaDefecto);
             // The machine is switched off and the mode turned back, so the test leaves the till's
             // state as an ordinary one.
             apagaCajon();
             app->state<ParametrosCocina>().ModoPedidos = false;
         }},
    });
}

} // namespace
} // namespace tpv
