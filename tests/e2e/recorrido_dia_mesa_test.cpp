// A chapter of the demo bar's day: table 5 served, sent to the kitchen and
// pre-ticketed; then its codes, scale labels, search, moves and reminder.
#include "recorrido_dia.h"

#include "orders/frm_avisos_mesas.h"
#include "orders/frm_planing_numero.h"
#include "state/ajustes_pantalla_ventas.h"
#include "state/secuencia_teclado.h"

namespace tpv {
namespace {

using platform::ScriptedDialogs;
using test::kCodigoDemo;
using test::RecorridoDia;

// ANA logs in with the demo code and serves table 5 from the plan: lines by
// button, with the x3 key and by typed code, one deleted from the grid, the
// courses set by key and from the line editor, the kitchen send to a port
// printer with its order number and its office copy on a page printer, the
// course of a sent line changed with its slip, and the table's pre-ticket on
// the receipt printer.
TEST_P(RecorridoDia, AnOperatorServesATableAndSendsItToTheKitchen)
{
    // Filled in the step that presses the article buttons and read again in the step that deletes
    // a line. The lambdas hold them by reference, so they are declared outside the list of steps
    // and live until recorre returns.
    QString primero, segundo;  // the first two articles of the page shown
    // The steps form one walk: each starts from the table, the grid and the settings the one
    // before left, so a step can't be moved or dropped without recounting the rows and lines
    // expected later. An ASSERT_ that fails inside a step returns from that lambda only.
    recorre({
        {"la entrada con el código de la demostración",
         [&] {
             // No sale yet: the sales screen asks to confirm the date, and
             // says nothing else.
             entra(kCodigoDemo);
             EXPECT_FALSE(inicio->isVisible());
             auto &v = ventas();
             EXPECT_TRUE(v.isVisible());
             // windowState() is a set of flags, so the maximized one is picked out with & and not
             // compared for equality.
             EXPECT_TRUE(v.windowState() & Qt::WindowMaximized);
             EXPECT_EQ(app->state<EstadoVenta>().CodigoOperadorActual, kCodigoDemo);
             EXPECT_EQ(v.Label2->text(), QStringLiteral("ANA"));
         }},
        {"una mesa abierta desde el plano",
         [&] {
             eligeEnPlano(mesa);
             EXPECT_EQ(app->state<EstadoVenta>().MesaActual, mesa);
             EXPECT_TRUE(lineasGuardadas(mesa).isEmpty());
         }},
        {"dos artículos por botón, el segundo con la tecla x3",
         [&] {
             auto &panel = *ventas().panelArticulos;
             // The codes are read from the catalogue behind the page and not written in here, so
             // the step holds for whichever two articles come first. Entry 0 belongs to button 0
             // and entry 1 to button 1.
             primero = panel.catalogo().entrada(0).Codigo;
             segundo = panel.catalogo().entrada(1).Codigo;
             // An entry without a code would make the expected line just "x1" or "x3", so both
             // must have one before the buttons are pressed.
             ASSERT_FALSE(primero.isEmpty() || segundo.isEmpty());
             pulsa(panel.BtArticulo[0]);
             // The quantity key goes before the article it applies to. The first article, pressed
             // without it, is sold once; the second gets the three units.
             pulsa(ventas().Numeros[3]);
             pulsa(panel.BtArticulo[1]);
             // Saved lines are compared as code, "x" and units, in the order they were entered.
             EXPECT_EQ(lineasGuardadas(mesa), (QStringList{primero + QStringLiteral("x1"), segundo + QStringLiteral("x3")}));
         }},
        {"un código tecleado con Intro y otro con la tecla Aceptar",
         [&] {
             auto &v = ventas();
             QTest::keyClicks(v.TxtCodigo, QStringLiteral("0201"));
             // Return and the Aceptar key both finish a typed code. The box has to be empty after
             // each one, because the next code is typed without clearing it: a leftover 0201 would
             // turn the second code into 02010303.
             QTest::keyClick(v.TxtCodigo, Qt::Key_Return);
             QTest::keyClicks(v.TxtCodigo, QStringLiteral("0303"));
             pulsa(v.fpBtn2);
             // mid(2) leaves out the two lines sold by button and keeps those from typed codes.
             EXPECT_EQ(lineasGuardadas(mesa).mid(2), (QStringList{QStringLiteral("0201x1"), QStringLiteral("0303x1")}));
             // Row 4 of the grid belongs to the fourth line, 0303. item() gives null for a cell
             // that was not filled; that counts as empty here, so a missing row fails the check
             // without being dereferenced.
             EXPECT_EQ(v.Prueba->item(4, 1) ? v.Prueba->item(4, 1)->text().isEmpty() : true, false);
         }},
        {"una línea borrada desde la rejilla",
         [&] {
             auto &v = ventas();
             espera(QStringLiteral("FrmModificarLinea"), [](QDialog &d) {
                 static_cast<FrmModificarLinea &>(d).botonmodifica[0]->click();
             });
             // The second line: its row in the grid.
             const QRect celda = v.Prueba->visualItemRect(v.Prueba->item(2, 1));
             // visualItemRect() answers in the viewport's coordinates, so the click goes to the
             // viewport and not to the grid itself. The answer to the line editor is scripted
             // before this click because the checks right after it already read the result.
             QTest::mouseClick(v.Prueba->viewport(), Qt::LeftButton, {}, celda.center());
             EXPECT_EQ(lineasGuardadas(mesa), (QStringList{primero + QStringLiteral("x1"), QStringLiteral("0201x1"),
                                                           QStringLiteral("0303x1")}));
             // Three lines are left but the list has four entries: entry 0 is not a line of the
             // ticket, and the lines take 1 to 3.
             EXPECT_EQ(app->state<EstadoVenta>().LineasTicket.size(), 4);
         }},
        {"el orden de plato: segundos con su tecla, las bravas pasadas a postres desde la rejilla",
         [&] {
             auto &v = ventas();
             // The course key: the picker lists the demo's courses.
             espera(QStringLiteral("FrmPlatos"), [](QDialog &d) {
                 auto &platos = static_cast<FrmPlatos &>(d);
                 // The picker's rows count from 0 and the course codes from 1: row 1, Segundos,
                 // gives group 2, row 2 gives group 3 and row 0 gives group 1, as the later checks
                 // show.
                 ASSERT_EQ(platos.MSHPlatos->rowCount(), 3);
                 EXPECT_EQ(platos.MSHPlatos->item(1, 1)->text(), QStringLiteral("Segundos"));
                 const QRect fila = platos.MSHPlatos->visualItemRect(platos.MSHPlatos->item(1, 1));
                 QTest::mouseClick(platos.MSHPlatos->viewport(), Qt::LeftButton, {}, fila.center());
             });
             pulsa(v.CmdGrupos);
             // Choosing a course here does two things: it switches the assignment on and keeps the
             // chosen group as the current one.
             EXPECT_TRUE(app->state<CursoActual>().AsignaGrupoPlatos);
             EXPECT_EQ(app->state<CursoActual>().GrupoPlatoActual, QStringLiteral("2"));
             // The line editor's course key moves one line to the desserts.
             espera(QStringLiteral("FrmModificarLinea"), [this](QDialog &d) {
                 // The picker is expected from inside the line editor's handler because the
                 // editor's own key opens it, while the editor is still being answered. It must be
                 // scripted before that key is clicked.
                 dialogos->expect(QStringLiteral("FrmPlatos"), [](QDialog &p) {
                     auto &platos = static_cast<FrmPlatos &>(p);
                     const QRect fila = platos.MSHPlatos->visualItemRect(platos.MSHPlatos->item(2, 1));
                     QTest::mouseClick(platos.MSHPlatos->viewport(), Qt::LeftButton, {}, fila.center());
                 });
                 static_cast<FrmModificarLinea &>(d).botonmodifica[5]->click();
             });
             // After the deletion 0303 is the third line, so its row is 3; it was 4 when the code
             // was typed.
             const QRect celda = v.Prueba->visualItemRect(v.Prueba->item(3, 1));
             QTest::mouseClick(v.Prueba->viewport(), Qt::LeftButton, {}, celda.center());
             // The lines are read again from the table, not from the grid, so the group must have
             // been saved. The last record is the line just changed: picker row 2 gives group 3,
             // and the current group 2 does not replace it.
             db::Recordset rs = DameLineasMesa(*app, mesa);
             rs.moveLast();
             EXPECT_EQ(rs.text(QStringLiteral("Codigo")), QStringLiteral("0303"));
             EXPECT_EQ(rs.text(QStringLiteral("Grupo")), QStringLiteral("3"));
             // The assignment stays on until the picker's cancel.
             EXPECT_TRUE(app->state<CursoActual>().AsignaGrupoPlatos);
             espera(QStringLiteral("FrmPlatos"), [](QDialog &d) { static_cast<FrmPlatos &>(d).Command1->click(); });
             // With the assignment on, the course key opens the picker again and does not switch
             // it off by itself. Only the picker's Command1, scripted on the line above, does so
             // in this step.
             pulsa(v.CmdGrupos);
             EXPECT_FALSE(app->state<CursoActual>().AsignaGrupoPlatos);
         }},
        {"la comanda a la cocina por su impresora de puerto, con número de pedido",
         [&] {
             // The kitchen printer on a port.
             const QString dispositivo = cocinaEnPuerto(QStringLiteral("cocina.prn"));
             // A table with nothing sent has order number "0". Checking it first gives meaning to
             // the later check that the send gave it another number.
             ASSERT_EQ(DamePedidoMesa(*app, mesa), QStringLiteral("0"));
             // The office copy on the page printer OFFICE, a PDF standing
             // for it.
             const QString pdfOffice = carpeta.filePath(QStringLiteral("office.pdf"));
             // Collects the printer name of each page output begun, so the send can be checked
             // both for where it printed and for how many copies it started.
             QStringList paginas;
             auto &cocinaLocal = app->state<AjustesCocina>();
             // A full copy of the settings, put back at the end of the step. cocinaLocal is a
             // reference to the shared state, so what is changed through it would otherwise reach
             // the following steps.
             const AjustesCocina cocinaAntes = cocinaLocal;
             cocinaLocal.ImprimeOffice = true;
             cocinaLocal.CocinaWindows = true;
             cocinaLocal.ImpresorasOffice = {QStringLiteral("OFFICE")};
             auto &sistema = app->state<ImpresorasSistema>();
             const ImpresorasSistema sistemaAntes = sistema;
             // Only OFFICE is reported as installed; any other printer name asked for gets false.
             sistema.EstaInstalada = [](const QString &nombre) { return nombre == u"OFFICE"; };
             // Stands in for starting a job on the page printer: it notes the name and directs the
             // output to a PDF in the test's folder. It holds paginas and pdfOffice by reference,
             // so it must not stay in the shared state after this step.
             sistema.Comienza = [&](platform::PageOutput &salida, const QString &nombre) {
                 paginas << nombre;
                 return salida.beginPdf(pdfOffice, QStringLiteral("TICKET"));
             };

             enviaACocina();

             QFile impreso(dispositivo);
             ASSERT_TRUE(impreso.open(QIODevice::ReadOnly));
             const QByteArray ticket = impreso.readAll();
             EXPECT_TRUE(ticket.contains("COCINA\r\n")) << ticket.toStdString();
             EXPECT_TRUE(ticket.contains("1  BRAVAS\r\n")) << ticket.toStdString();
             // The bravas go under their course.
             EXPECT_LT(ticket.indexOf(" *   Postres"), ticket.indexOf("1  BRAVAS")) << ticket.toStdString();
             // indexOf() gives -1 for text that is not found, and -1 is below any position.
             // Without this check, the order check above would pass on a ticket with no course
             // heading at all.
             EXPECT_GE(ticket.indexOf(" *   Postres"), 0) << ticket.toStdString();
             EXPECT_FALSE(ticket.contains("SOLO"));  // the coffee has no kitchen
             EXPECT_NE(DamePedidoMesa(*app, mesa), QStringLiteral("0"));
             const auto &lineas = app->state<EstadoVenta>().LineasTicket;
             // Starts at 1 because entry 0 is not a ticket line. The sent mark is expected on each
             // line, without asking whether its article was printed for the kitchen.
             for (qsizetype i = 1; i < lineas.size(); ++i)
                 EXPECT_TRUE(lineas.at(i).Cocina) << i;
             // The same mark, this time as it is read for the table and not from the ticket in
             // memory. The two have to agree after a send.
             for (const bool enviada : DameCocinaLineasMesa(*app, mesa))
                 EXPECT_TRUE(enviada);
             // The office printer drew its copy of the send.
             EXPECT_EQ(paginas, QStringList{QStringLiteral("OFFICE")});
             EXPECT_GT(QFileInfo(pdfOffice).size(), 0);
             cocinaLocal = cocinaAntes;
             // Has to happen before the step ends: the function installed in Comienza refers to
             // local variables that are gone once the lambda returns.
             sistema = sistemaAntes;
         }},
        {"el cambio de orden de las bravas ya enviadas avisa a la cocina",
         [&] {
             auto &v = ventas();
             const QString dispositivo = carpeta.filePath(QStringLiteral("cocina.prn"));
             // Empties the file that received the earlier send, so that what is read below is the
             // slip alone. The temporary QFile closes at the end of the statement, before anything
             // is printed.
             ASSERT_TRUE(QFile(dispositivo).open(QIODevice::WriteOnly | QIODevice::Truncate));
             // Set inside the message's handler and checked after the click, because a handler
             // that did not run would leave its own checks silent.
             bool avisado = false;
             espera(QStringLiteral("FrmModificarLinea"), [&](QDialog &d) {
                 dialogos->expect(QStringLiteral("FrmPlatos"), [](QDialog &p) {
                     auto &platos = static_cast<FrmPlatos &>(p);
                     const QRect fila = platos.MSHPlatos->visualItemRect(platos.MSHPlatos->item(0, 1));
                     QTest::mouseClick(platos.MSHPlatos->viewport(), Qt::LeftButton, {}, fila.center());
                 });
                 // Both dialogs are scripted before the key is clicked, in the order they come:
                 // first the picker, then the timed message that confirms the notice to the
                 // kitchen.
                 dialogos->expect(QStringLiteral("FrmMensajeTiempo"), [&](QDialog &m) {
                     // The message text is read from the shared dialog state, not from the dialog.
                     // It is compared character by character, including the space before the full
                     // stop.
                     EXPECT_EQ(app->state<EstadoDialogos>().TextoMensaje,
                               QStringLiteral("Producto Modificado en cocina . Correctamente"));
                     avisado = true;
                     m.accept();
                 });
                 static_cast<FrmModificarLinea &>(d).botonmodifica[5]->click();
             });
             const QRect celda = v.Prueba->visualItemRect(v.Prueba->item(3, 1));
             QTest::mouseClick(v.Prueba->viewport(), Qt::LeftButton, {}, celda.center());
             EXPECT_TRUE(avisado);
             db::Recordset rs = DameLineasMesa(*app, mesa);
             rs.moveLast();
             EXPECT_EQ(rs.text(QStringLiteral("Codigo")), QStringLiteral("0303"));
             // Picker row 0 gives group 1, so the line goes from group 3 to group 1 although it
             // was already sent.
             EXPECT_EQ(rs.text(QStringLiteral("Grupo")), QStringLiteral("1"));
             // The kitchen's slip: the bravas now in the first course, and
             // as they were sent, among the desserts.
             QFile impreso(dispositivo);
             ASSERT_TRUE(impreso.open(QIODevice::ReadOnly));
             const QByteArray slip = impreso.readAll();
             EXPECT_TRUE(slip.contains("Articulo Original")) << slip.toStdString();
             // The slip reads from new to old: Primeros, then "Articulo Original", then Postres.
             // If Postres were missing its position would be -1 and this comparison would fail, so
             // it needs no check of its own; Primeros, on the left of its comparison, does.
             EXPECT_LT(slip.indexOf("Articulo Original"), slip.indexOf("Postres")) << slip.toStdString();
             EXPECT_GE(slip.indexOf("Primeros"), 0) << slip.toStdString();
             EXPECT_LT(slip.indexOf("Primeros"), slip.indexOf("Articulo Original")) << slip.toStdString();
         }},
        {"el preticket de la mesa abierta por la impresora de tickets",
         [&] {
             // This till's receipt printer is on COM1, a file standing for the device.
             app->state<AjustesImpresoras>().PuertoTicket = QStringLiteral("COM1");
             // The receipt file grows with each ticket. Keeping its size before the key is pressed
             // lets mid(antes) take only the bytes this pre-ticket adds.
             const qsizetype antes = ticketImpreso().size();
             // The total is taken from the screen before printing, so the receipt is compared with
             // what the operator saw and no amount is written in here.
             const QString total = ventas().LblTotal->text();
             pulsa(ventas().CmdF1);
             const QByteArray recibo = ticketImpreso().mid(antes);
             // The bill of table 5 with its new ticket number, underlined,
             // its three lines, the total with VAT included and the cut.
             EXPECT_TRUE(recibo.contains("\x1b!\x80 Ticket:1 ")) << recibo.toStdString();
             EXPECT_TRUE(recibo.contains("\r\n  1 Patatas bravas                    3,50\r\n")) << recibo.toStdString();
             EXPECT_TRUE(recibo.contains("TOTAL IVA incluido")) << recibo.toStdString();
             // The receipt is raw bytes, so the text of the label is turned into Latin-1 before it
             // is searched for.
             EXPECT_TRUE(recibo.contains(total.toLatin1())) << total.toStdString() << recibo.toStdString();
             // A pre-ticket is a bill still to be paid, so the payment wording must not appear.
             // For the same reason the table's three lines are still there at the end of the step.
             EXPECT_FALSE(recibo.contains("Pagado"));
             EXPECT_TRUE(recibo.endsWith("\x1bi")) << recibo.toStdString();
             // The table keeps its document code for the payment.
             EXPECT_EQ(base().query(QStringLiteral("SELECT Norden FROM DefMesas WHERE nMesa = ?"), {mesa})
                           .text(QStringLiteral("Norden")),
                       QStringLiteral("TA0000000000001"));
             EXPECT_TRUE(app->state<EstadoVenta>().MesaImpresa);
             EXPECT_EQ(lineasGuardadas(mesa).size(), 3);
         }},
    });
}

// On table 5: a quantity before "X", a scanned barcode, a scale label and
// the search key; a visit to another table that closes it empty; two lines
// moved to a table touched on the graphic plan; and the reminder of a table
// past its time.
TEST_P(RecorridoDia, TheTableTakesCodesScalesAndSearchesMovesAndIsReminded)
{
    // Table 5 gathers four lines in the first steps: 0202x3, 0107x1, 0107x3 and 0301x1. The later
    // steps count on them, and each gives the table back with the same four.
    recorre({
        {"la entrada de ANA, con la impresora de tickets en COM1", [&] { entraEnCaja(); }},
        {"la mesa 5 abierta desde el plano, vacía", [&] { sirveMesa(mesa, {}); }},
        {"una cantidad tecleada antes de la X, un código de barras leído y una etiqueta de balanza",
         [&] {
             auto &v = ventas();
             QTest::keyClicks(v.TxtCodigo, QStringLiteral("003"));
             QTest::keyClick(v.TxtCodigo, Qt::Key_X);
             // The X key moves what was typed from the code box to the quantity box as it stands,
             // zeros included. "003" counts as 3 for the next code, 0202, and no longer applies to
             // the barcode after it, which sells one unit.
             EXPECT_EQ(v.txtCantidad->text(), QStringLiteral("003"));
             QTest::keyClicks(v.TxtCodigo, QStringLiteral("0202"));
             QTest::keyClick(v.TxtCodigo, Qt::Key_Return);
             // The scanner types the barcode of the mineral water and Enter.
             QTest::keyClicks(v.TxtCodigo, QStringLiteral("8410000001078"));
             QTest::keyClick(v.TxtCodigo, Qt::Key_Return);
             // A shop scale's label: three units of article 107.
             QTest::keyClicks(v.TxtCodigo, QStringLiteral("2400107000036"));
             QTest::keyClick(v.TxtCodigo, Qt::Key_Return);
             // The barcode and the scale label name the same article, 0107, yet they stay as two
             // lines, x1 and x3: a new entry is not added to the units of a line already there.
             EXPECT_EQ(lineasGuardadas(mesa), (QStringList{QStringLiteral("0202x3"), QStringLiteral("0107x1"),
                                                                 QStringLiteral("0107x3")}));
         }},
        {"la tecla de búsqueda",
         [&] {
             espera(QStringLiteral("FrmBuscar"), [](QDialog &d) {
                 auto &buscar = static_cast<FrmBuscar &>(d);
                 QTest::keyClicks(buscar.TxtBuscar, QStringLiteral("tortilla"));
                 buscar.Command7->click();
                 // The tortilla found, and the empty row the search ends with;
                 // the bar that counted the rows is gone once they are listed.
                 ASSERT_EQ(buscar.Buscar->rowCount(), 2);
                 // The closing row has no code, which is how it is told apart from an article.
                 EXPECT_TRUE(buscar.CodigoFila(1).isEmpty());
                 EXPECT_TRUE(buscar.ProgressBar1->isHidden());
                 EXPECT_EQ(buscar.ProgressBar1->maximum(), 1 + 1 + 10);
                 // "Con descripción" switches on and leaves the list found.
                 buscar.Check2->click();
                 EXPECT_TRUE(buscar.Check2->isChecked());
                 ASSERT_EQ(buscar.Buscar->rowCount(), 2);
                 // No row is picked before accepting: the search itself leaves the tortilla as the
                 // row that will be sold.
                 buscar.fpAceptar->click();
             });
             pulsa(ventas().fpBtn1);
             EXPECT_EQ(lineasGuardadas(mesa).last(), QStringLiteral("0301x1"));
         }},
        {"a otra mesa y vuelta: la mesa vacía se cierra, la servida sigue abierta",
         [&] {
             const QString otra = QStringLiteral("7");
             eligeEnPlano(otra);
             EXPECT_EQ(app->state<EstadoVenta>().MesaActual, otra);
             EXPECT_TRUE(mesaAbierta(mesa));
             EXPECT_TRUE(mesaAbierta(otra));
             // A table just opened without lines starts numbering at 1, which fits entry 0 of the
             // ticket list not being a line.
             EXPECT_EQ(app->state<EstadoVenta>().SiguienteLinea, 1);
             eligeEnPlano(mesa);
             EXPECT_EQ(app->state<EstadoVenta>().MesaActual, mesa);
             EXPECT_FALSE(mesaAbierta(otra));
             // Coming back loads the ticket of table 5 again: its four lines plus entry 0 make
             // five.
             EXPECT_EQ(app->state<EstadoVenta>().LineasTicket.size(), 5);
         }},
        {"dos líneas nuevas traspasadas a una mesa elegida en el plano gráfico",
         [&] {
             const QString otra = QStringLiteral("8");
             auto &v = ventas();
             // The lines before the two new ones are added. After the move the table must match
             // this list exactly, which shows that the new lines left and that no older one went
             // with them.
             const QStringList antes = lineasGuardadas(mesa);
             for (const char *codigo : {"0201", "0303"}) {
                 QTest::keyClicks(v.TxtCodigo, QString::fromLatin1(codigo));
                 QTest::keyClick(v.TxtCodigo, Qt::Key_Return);
             }
             ASSERT_EQ(lineasGuardadas(mesa).size(), antes.size() + 2);
             // The destination is touched on the graphic plan of the dining room.
             auto &pantalla = app->state<ParametrosPantallaVentas>();
             const bool grafico = pantalla.PlaningGrafico;
             // With this setting on, the destination is asked for on the graphic plan. The earlier
             // value is kept in grafico and put back once the move is done, so the next step can
             // use the selector by number.
             pantalla.PlaningGrafico = true;
             espera(QStringLiteral("frmPlanoGrafico"), [&](QDialog &d) {
                 auto &plano = static_cast<frmPlanoGrafico &>(d);
                 // The plan says what the table touched is for.
                 ASSERT_NE(plano.LblTitulo, nullptr);
                 EXPECT_TRUE(plano.LblTitulo->isVisible());
                 EXPECT_EQ(plano.LblTitulo->text(), QStringLiteral("Seleccione la mesa destino del traspaso"));
                 const auto lugares = plano.LugarServicio->findItems(QStringLiteral("Salón"), Qt::MatchExactly);
                 ASSERT_EQ(lugares.size(), 1);
                 QTest::mouseClick(plano.LugarServicio->viewport(), Qt::LeftButton, {},
                                   plano.LugarServicio->visualItemRect(lugares.first()).center());
                 // The tables are drawn after the place is chosen, so the click on Salón has to
                 // come before any piece is looked up.
                 ASSERT_EQ(plano.piezas().size(), 10);
                 // Table 5, served, is drawn open; table 8 free.
                 EXPECT_EQ(plano.pieza(mesa)->backColor(), QColor(255, 255, 0));
                 EXPECT_EQ(plano.pieza(otra)->backColor(), QColor(0, 192, 0));
                 pulsa(plano.pieza(otra));
             });
             // Scripted after the plan because it opens after it: Command2 asks for the
             // destination first and shows the lines to move next.
             espera(QStringLiteral("FrmTraspasoMesa"), [&](QDialog &d) {
                 auto &traspaso = static_cast<FrmTraspasoMesa &>(d);
                 // While the lines are being chosen the destination is already the current table.
                 // The sale goes back to table 5 only when the whole move has ended, as checked
                 // after the click.
                 EXPECT_EQ(app->state<EstadoVenta>().MesaActual, otra);
                 const int filas = traspaso.Traspaso->rowCount();
                 ASSERT_EQ(filas, antes.size() + 2);
                 for (int fila : {filas - 1, filas}) {
                     // filas counts rows from 1 and item() from 0. With four earlier lines and two
                     // new ones filas is 6, so the loop clicks rows 4 and 5, the two lines just
                     // added.
                     const QRect celda = traspaso.Traspaso->visualItemRect(traspaso.Traspaso->item(fila - 1, 2));
                     QTest::mouseClick(traspaso.Traspaso->viewport(), Qt::LeftButton, {}, celda.center());
                 }
                 ASSERT_TRUE(traspaso.Command1->isVisible());
                 traspaso.Command1->click();
             });
             pulsa(v.Command2);
             pantalla.PlaningGrafico = grafico;
             EXPECT_EQ(app->state<EstadoVenta>().MesaActual, mesa);
             // The screen remembers the table the lines went to.
             EXPECT_EQ(app->state<EstadoPantallaVentas>().MesaCambio, otra);
             // Both sides are checked: table 5 is as it was and table 8 has exactly the two lines,
             // so nothing was lost or copied twice.
             EXPECT_EQ(lineasGuardadas(mesa), antes);
             EXPECT_EQ(lineasGuardadas(otra), (QStringList{QStringLiteral("0201x1"), QStringLiteral("0303x1")}));
             EXPECT_TRUE(mesaAbierta(otra));
             EXPECT_EQ(app->state<EstadoVenta>().LineasTicket.size(), antes.size() + 1);
             // The other table is not served further in this walk: its
             // lines go, so that the day closes without open tables.
             ASSERT_TRUE(VaciaMesa(*app, otra));
             // The next step moves two lines to table 8 again and expects exactly those two there,
             // so the table has to start that step empty and closed.
             CierraMesa(*app, otra);
             EXPECT_FALSE(mesaAbierta(otra));
         }},
        {"dos líneas traspasadas a una mesa tecleada por su número en el selector por número",
         [&] {
             const QString otra = QStringLiteral("8");
             auto &v = ventas();
             const QStringList antes = lineasGuardadas(mesa);
             for (const char *codigo : {"0201", "0303"}) {
                 QTest::keyClicks(v.TxtCodigo, QString::fromLatin1(codigo));
                 QTest::keyClick(v.TxtCodigo, Qt::Key_Return);
             }
             ASSERT_EQ(lineasGuardadas(mesa).size(), antes.size() + 2);
             const DatosMesa destino = app->state<CatalogoMesas>().ListaMesas.value(otra.toInt());
             // The entry must be table 8 itself, because its place and its number within that
             // place decide which row and which keys are pressed below.
             ASSERT_EQ(destino.NMesa, otra);
             auto &pantalla = app->state<ParametrosPantallaVentas>();
             const bool porNumero = pantalla.PlaningNumero;
             pantalla.PlaningNumero = true;
             espera(QStringLiteral("FrmPlaningNumero"), [&](QDialog &d) {
                 auto &elige = static_cast<FrmPlaningNumero &>(d);
                 ASSERT_NE(elige.LblTitulo, nullptr);
                 EXPECT_EQ(elige.LblTitulo->text(), QStringLiteral("Seleccione la mesa destino del traspaso"));
                 // Each key is touched where it shows: whatever lies on top
                 // of it takes the touch.
                 const auto toca = [&](QWidget *tecla) {
                     // geometry() is relative to the key's parent and childAt() to the dialog, so
                     // the same point serves both only for keys placed directly on the dialog. The
                     // click is then converted to the coordinates of the widget found there.
                     const QPoint punto = tecla->geometry().center();
                     QWidget *tocado = elige.childAt(punto);
                     ASSERT_NE(tocado, nullptr);
                     QTest::mouseClick(tocado, Qt::LeftButton, {}, tocado->mapFrom(&elige, punto));
                 };
                 const int fila = int(elige.CodigosLista.indexOf(destino.Lugar));
                 // indexOf() gives -1 for a place that is not in the list, which must not reach
                 // the row handler.
                 ASSERT_GE(fila, 0);
                 elige.LugarServicio_Click(fila);
                 // The selector takes the number the table has within its place, not its general
                 // number. Each character becomes the index of its key through digitValue(), so
                 // '8' presses Numeros[8].
                 for (const QChar c : destino.NumeroEnLugar)
                     toca(elige.Numeros[size_t(c.digitValue())]);
                 EXPECT_EQ(elige.txtCantidad->text(), destino.NumeroEnLugar);
                 toca(elige.Aceptarr[0]);
                 // If the accept key did not close the dialog, it is rejected here so that the
                 // walk can go on and the checks below report the failure.
                 if (elige.isVisible())
                     elige.reject();
             });
             espera(QStringLiteral("FrmTraspasoMesa"), [&](QDialog &d) {
                 auto &traspaso = static_cast<FrmTraspasoMesa &>(d);
                 EXPECT_EQ(app->state<EstadoVenta>().MesaActual, otra);
                 const int filas = traspaso.Traspaso->rowCount();
                 ASSERT_EQ(filas, antes.size() + 2);
                 for (int fila : {filas - 1, filas}) {
                     const QRect celda = traspaso.Traspaso->visualItemRect(traspaso.Traspaso->item(fila - 1, 2));
                     QTest::mouseClick(traspaso.Traspaso->viewport(), Qt::LeftButton, {}, celda.center());
                 }
                 ASSERT_TRUE(traspaso.Command1->isVisible());
                 traspaso.Command1->click();
             });
             pulsa(v.Command2);
             pantalla.PlaningNumero = porNumero;
             EXPECT_EQ(app->state<EstadoVenta>().MesaActual, mesa);
             EXPECT_EQ(lineasGuardadas(mesa), antes);
             EXPECT_EQ(lineasGuardadas(otra), (QStringList{QStringLiteral("0201x1"), QStringLiteral("0303x1")}));
             ASSERT_TRUE(VaciaMesa(*app, otra));
             CierraMesa(*app, otra);
             EXPECT_FALSE(mesaAbierta(otra));
         }},
        {"una mesa pasada de su hora avisa y se marca avisada en la ventana de avisos",
         [&] {
             auto &c = app->state<DataEnvironment>().Connection1();
             auto &pantalla = app->state<ParametrosPantallaVentas>();
             const bool temporal = pantalla.ArticulosTemporal;
             // The reminder runs with this setting on. The value found is put back at the end of
             // the step.
             pantalla.ArticulosTemporal = true;
             // Booked from the coming minute round to the one just gone:
             // its end has passed at any minute but midnight's, which is
             // waited out.
             (void)QTest::qWaitFor([] { return QTime::currentTime() >= QTime(0, 1); }, 61000);
             // Read once, after the wait, so both times come from the same instant. At 13:20 the
             // booking runs from 13:21 round to 13:19. At 00:00 the end would wrap to 23:59 and
             // still lie ahead, hence the wait of up to 61 seconds.
             const QTime ahora = QTime::currentTime();
             c.execute(QStringLiteral("UPDATE DefMesas SET Hora = ?, HoraFin = ?, Avisado = ? WHERE nMesa = ?"),
                       {ahora.addSecs(60).toString(QStringLiteral("HH:mm")),
                        ahora.addSecs(-60).toString(QStringLiteral("HH:mm")), false, mesa});
             espera(QStringLiteral("FrmAvisos"), [&](QDialog &d) {
                 auto &avisos = static_cast<FrmAvisos &>(d);
                 // One row means that table 5 is the only table past its time; the row indexes
                 // used below depend on it.
                 ASSERT_EQ(avisos.filasConMesa(), 1);
                 EXPECT_EQ(avisos.Traspaso->item(0, FrmAvisos::ColMesa)->text(), mesa);
                 EXPECT_TRUE(avisos.SonidoActivo);
                 // A double click on the end column leaves the window open, so its keys can still
                 // be pressed. The next step uses the place column, which goes to the table
                 // instead.
                 avisos.Traspaso_DblClick(0, FrmAvisos::ColFin);
                 // Marking the notice brings up a confirmation message, so its answer has to be in
                 // place before Command2 is pressed.
                 dialogos->expect(QStringLiteral("FrmMensajeTiempo"), ScriptedDialogs::accept());
                 pulsa(avisos.Command2);
                 EXPECT_FALSE(avisos.SonidoActivo);
                 pulsa(avisos.Command1);
             });
             // The timer's handler is called directly, so the step does not have to wait for the
             // timer to fire.
             ventas().Timer1_Timer();
             // The checks inside the handlers run only if their dialogs open. This makes a dialog
             // that did not appear count as a failure.
             dialogos->verifyAllShown();
             db::Recordset rs =
                 c.execute(QStringLiteral("SELECT Avisado FROM DefMesas WHERE nMesa = ?"), {mesa});
             rs.moveFirst();
             EXPECT_TRUE(rs.yes(QStringLiteral("Avisado")));
             EXPECT_EQ(app->state<EstadoVenta>().MesaActual, mesa);
             // The table goes back to having no end time and no notice given, so the reminder in
             // the next step comes from that step's own booking.
             c.execute(QStringLiteral("UPDATE DefMesas SET HoraFin = 'SinHora', Avisado = ? WHERE nMesa = ?"),
                       {false, mesa});
             pantalla.ArticulosTemporal = temporal;
         }},
        {"desde la ventana de avisos a la mesa pasada de hora: la mesa vacía que se deja se cierra",
         [&] {
             auto &c = app->state<DataEnvironment>().Connection1();
             auto &pantalla = app->state<ParametrosPantallaVentas>();
             const bool temporal = pantalla.ArticulosTemporal;
             pantalla.ArticulosTemporal = true;
             const QString vacia = QStringLiteral("7");
             const auto lineas = app->state<EstadoVenta>().LineasTicket.size();
             // Table 5 is left for an empty table so that the reminder arrives while another table
             // is on screen. The ticket size was taken just before, to compare after the return.
             eligeEnPlano(vacia);
             ASSERT_EQ(app->state<EstadoVenta>().MesaActual, vacia);
             (void)QTest::qWaitFor([] { return QTime::currentTime() >= QTime(0, 1); }, 61000);
             const QTime ahora = QTime::currentTime();
             c.execute(QStringLiteral("UPDATE DefMesas SET Hora = ?, HoraFin = ?, Avisado = ? WHERE nMesa = ?"),
                       {ahora.addSecs(60).toString(QStringLiteral("HH:mm")),
                        ahora.addSecs(-60).toString(QStringLiteral("HH:mm")), false, mesa});
             espera(QStringLiteral("FrmAvisos"), [&](QDialog &d) {
                 auto &avisos = static_cast<FrmAvisos &>(d);
                 ASSERT_EQ(avisos.filasConMesa(), 1);
                 avisos.Traspaso_DblClick(0, FrmAvisos::ColLugar);
             });
             // The jump leaves the code box ready for the table's next line.
             ventas().Prueba->setFocus();
             // The focus was put on the grid first, so finding it in the code box afterwards can
             // only be the result of the jump and not of where it already was.
             ventas().Timer1_Timer();
             dialogos->verifyAllShown();
             EXPECT_EQ(app->state<EstadoVenta>().MesaActual, mesa);
             EXPECT_EQ(app->state<EstadoPantallaVentas>().MesaCambio, mesa);
             // Asked of the window and not of the application, this gives the focus within the
             // sales screen even when the window is not the active one.
             EXPECT_EQ(ventas().focusWidget(), ventas().TxtCodigo);
             EXPECT_FALSE(mesaAbierta(vacia));
             // The ticket of table 5 is loaded again with as many entries as before leaving it.
             EXPECT_EQ(app->state<EstadoVenta>().LineasTicket.size(), lineas);
             c.execute(QStringLiteral("UPDATE DefMesas SET HoraFin = 'SinHora', Avisado = ? WHERE nMesa = ?"),
                       {false, mesa});
             pantalla.ArticulosTemporal = temporal;
         }},
    });
}

// The sales screen's search key: a typed order name in the order box orders
// the list, "B" in the list reaches the box, and the row chosen is sold.
TEST_P(RecorridoDia, TheSearchKeyOrdersByATypedNameAndSellsTheRowChosen)
{
    recorre({
        {"la entrada de ANA", [&] { entraEnCaja(); }},
        {"la mesa 5 abierta desde el plano, vacía", [&] { sirveMesa(mesa, {}); }},
        {"la búsqueda ordenada por el stock tecleado en la caja de orden",
         [&] {
             // Written by the handler and compared after the dialog has closed. If the search did
             // not open it would stay empty, and the comparison would fail.
             QString elegido;
             espera(QStringLiteral("FrmBuscar"), [&](QDialog &d) {
                 auto &buscar = static_cast<FrmBuscar &>(d);
                 // The order is typed as free text, in lower case, and not picked from the box's
                 // list. Nothing is typed to search for, so the list is not narrowed to one
                 // article.
                 buscar.CmbOrdenar->setEditText(QStringLiteral("stock"));
                 buscar.Command7->click();
                 // The articles, then the empty row the search ends with.
                 const int listadas = buscar.Buscar->rowCount() - 1;
                 // At least two articles are needed for an order to show.
                 ASSERT_GT(listadas, 1);
                 EXPECT_TRUE(buscar.CodigoFila(listadas).isEmpty());
                 // Each article is compared with the one above it, leaving out the closing empty
                 // row. The stock is compared as a number: as text, "10" would come before "9".
                 for (int f = 1; f < listadas; ++f)
                     EXPECT_LE(NumeroDeTexto(buscar.Buscar->item(f - 1, FrmBuscar::ColStock)->text()),
                               NumeroDeTexto(buscar.Buscar->item(f, FrmBuscar::ColStock)->text()))
                         << f;
                 QTest::keyClick(buscar.Buscar, Qt::Key_B);
                 QWidget *foco = buscar.focusWidget();
                 // An editable combo box may have the focus itself or in the line edit inside it,
                 // so both are accepted.
                 EXPECT_TRUE(foco == buscar.CmbOrdenar || buscar.CmbOrdenar->isAncestorOf(foco));
                 // The tortilla, wherever the order left it.
                 for (int f = 0; f < buscar.Buscar->rowCount(); ++f)
                     if (buscar.CodigoFila(f) == u"0301")
                         buscar.Buscar->setCurrentCell(f, 2);
                 // Read back from the grid's current row, not from the loop. If the tortilla were
                 // not listed, another code would be kept here and the check after the dialog
                 // would fail.
                 elegido = buscar.CodigoFila(buscar.Buscar->currentRow());
                 buscar.fpAceptar->click();
             });
             pulsa(ventas().fpBtn1);
             EXPECT_EQ(elegido, QStringLiteral("0301"));
             EXPECT_EQ(lineasGuardadas(mesa), QStringList{QStringLiteral("0301x1")});
         }},
    });
}

// On the server, a table's web-menu notice is marked on the graphic plan;
// its notices left without a choice bring the plan back, where a table is
// touched.
TEST_P(RecorridoDia, LeavingATablesWebNoticesOnThePlanShowsThePlanAgain)
{
    recorre({
        {"la entrada de ANA", [&] { entraEnCaja(); }},
        {"el aviso de la mesa 5 en el plano gráfico, sus avisos cerrados sin elegir, el plano otra vez y la mesa 8",
         [&] {
             const QString otra = QStringLiteral("8");
             // Only the server engine goes through the web notices. With the other engine the same
             // step opens the plan once and touches table 8 directly.
             const bool servidor = motor == db::Engine::PostgreSQL;
             // A call from the web menu at table 5 (the server's tables carry them).
             if (servidor)
                 base().execute(QStringLiteral("UPDATE DefMesas SET AvisoCartaOnline = '10000000' WHERE nMesa = ?"), {mesa});
             auto &pantalla = app->state<ParametrosPantallaVentas>();
             const bool grafico = pantalla.PlaningGrafico;
             pantalla.PlaningGrafico = true;
             // Shared by the two openings of the plan, since each one needs the place chosen
             // before its tables can be used.
             const auto salon = [&](frmPlanoGrafico &plano) {
                 const auto lugares = plano.LugarServicio->findItems(QStringLiteral("Salón"), Qt::MatchExactly);
                 ASSERT_EQ(lugares.size(), 1);
                 QTest::mouseClick(plano.LugarServicio->viewport(), Qt::LeftButton, {},
                                   plano.LugarServicio->visualItemRect(lugares.first()).center());
             };
             // Counts the openings of the plan. On the server it must reach 2, the second after
             // the notices are closed without a choice; otherwise it is 1.
             int planos = 0;
             if (servidor) {
                 espera(QStringLiteral("frmPlanoGrafico"), [&](QDialog &d) {
                     ++planos;
                     auto &plano = static_cast<frmPlanoGrafico &>(d);
                     salon(plano);
                     QLabel *aviso = plano.etiqueta(QStringLiteral("LBlAvisos"), mesa);
                     ASSERT_NE(aviso, nullptr);
                     ASSERT_TRUE(aviso->isVisible());
                     // The click goes to the notice label over the table and not to the table's
                     // piece, so it opens the notices and does not choose table 5.
                     QTest::mouseClick(aviso, Qt::LeftButton);
                 });
                 espera(QStringLiteral("FrmAvisosMesas"), [&](QDialog &d) {
                     // The table's row shows the order key alone: the
                     // notice key its flags do not call for stays hidden.
                     auto &avisos = static_cast<FrmAvisosMesas &>(d);
                     // Lets pending events run first, so that the keys have been shown or hidden
                     // by the time they are checked.
                     QCoreApplication::processEvents();
                     for (int f = 1; f < avisos.Traspaso->rowCount(); ++f)
                         if (avisos.Traspaso->item(f, 0) && avisos.Traspaso->item(f, 0)->text() == mesa) {
                             // Row f of the grid goes with entry f of the lists of keys, so the
                             // row must be within the list before at(f) is used. Row 0 is left out
                             // of the loop.
                             ASSERT_LT(f, avisos.FpCancelar.size());
                             EXPECT_TRUE(avisos.FpAceptar.at(f)->isVisibleTo(&d));
                             EXPECT_FALSE(avisos.FpCancelar.at(f)->isVisibleTo(&d));
                         }
                     auto *salir = d.findChild<QAbstractButton *>(QStringLiteral("Command1"));
                     ASSERT_NE(salir, nullptr);
                     // Leaves the notices without choosing any. This is what must bring the plan
                     // back, where the handler scripted below touches table 8.
                     salir->click();
                 });
             }
             espera(QStringLiteral("frmPlanoGrafico"), [&](QDialog &d) {
                 ++planos;
                 auto &plano = static_cast<frmPlanoGrafico &>(d);
                 salon(plano);
                 pulsa(plano.pieza(otra));
             });
             pulsa(ventas().CmdPlaning);
             pantalla.PlaningGrafico = grafico;
             EXPECT_EQ(planos, servidor ? 2 : 1);
             // Table 8 stays as the current table, open and without lines; the two steps that
             // follow start from there.
             EXPECT_EQ(app->state<EstadoVenta>().MesaActual, otra);
             if (servidor)
                 base().execute(QStringLiteral("UPDATE DefMesas SET AvisoCartaOnline = '00000000' WHERE nMesa = ?"), {mesa});
         }},
        {"la salida oculta del plano gráfico: la llave tecleada en la lista de lugares, el operador pedido otra vez",
         [&] {
             auto &pantalla = app->state<ParametrosPantallaVentas>();
             const bool grafico = pantalla.PlaningGrafico;
             pantalla.PlaningGrafico = true;
             auto &dispositivos = app->state<AjustesDispositivos>();
             const bool llave = dispositivos.LlaveDallas;
             dispositivos.LlaveDallas = true;
             auto &ajustes = app->state<AjustesPantallaVentas>();
             const QString codigo = ajustes.CodigoSalidaOculta;
             // The exit code is set to the same text that is typed in the list below, so the two
             // must change together. Like the two settings before it, its earlier value is put
             // back at the end.
             ajustes.CodigoSalidaOculta = QStringLiteral("qhtb");
             const QString mesaAntes = app->state<EstadoVenta>().MesaActual;
             bool pedido = false;
             espera(QStringLiteral("frmPlanoGrafico"), [&](QDialog &d) {
                 auto &plano = static_cast<frmPlanoGrafico &>(d);
                 const auto lugares = plano.LugarServicio->findItems(QStringLiteral("Salón"), Qt::MatchExactly);
                 ASSERT_EQ(lugares.size(), 1);
                 QTest::mouseClick(plano.LugarServicio->viewport(), Qt::LeftButton, {},
                                   plano.LugarServicio->visualItemRect(lugares.first()).center());
                 // The keys are typed into the list of places, so the click on the place must have
                 // left the focus there and not on the plan or on a table.
                 ASSERT_EQ(QApplication::focusWidget(), plano.LugarServicio);
                 QTest::keyClicks(plano.LugarServicio, QStringLiteral("qhtb"));
                 QTest::keyClick(plano.LugarServicio, Qt::Key_Return);
                 // Return completes the code and the plan closes at once, without a table being
                 // touched. The operator is then asked for by the dialog scripted next.
                 EXPECT_FALSE(plano.isVisible());
             });
             espera(QStringLiteral("FrmCamareroGrafico"), [&](QDialog &d) {
                 pedido = true;
                 test::EligeOperadorEnCurso(*app, *dialogos, d);
             });
             pulsa(ventas().CmdPlaning);
             EXPECT_TRUE(pedido);
             // The keys gathered while typing are cleared once the code has been recognised, so
             // they don't count towards a later one.
             EXPECT_TRUE(app->state<SecuenciaTeclado>().SecuenciaTeclas.isEmpty());
             // Going out this way changes the operator dialog only: the sale stays at the table it
             // had before the plan was opened.
             EXPECT_EQ(app->state<EstadoVenta>().MesaActual, mesaAntes);
             ajustes.CodigoSalidaOculta = codigo;
             dispositivos.LlaveDallas = llave;
             pantalla.PlaningGrafico = grafico;
         }},
        {"la etiqueta de la mesa vuelve a la barra y la mesa 8, vacía, queda cerrada y libre",
         [&] {
             const QString otra = QStringLiteral("8");
             ASSERT_EQ(app->state<EstadoVenta>().MesaActual, otra);
             // A function and not a stored result: each call queries again, so the same expression
             // reads the table before the label is clicked and after.
             const auto fila = [&] {
                 return base().query(QStringLiteral("SELECT MesaAbierta, OperadorBloqueo FROM DefMesas WHERE nMesa = ?"),
                                     {otra});
             };
             // Table 8 has to be open in the database first; otherwise finding it closed below
             // would say nothing about the label.
             ASSERT_TRUE(fila().yes(QStringLiteral("MesaAbierta")));
             QTest::mouseClick(ventas().lblMesaActual, Qt::LeftButton);
             EXPECT_EQ(app->state<EstadoVenta>().MesaActual, app->state<AjustesCaja>().MesaDefecto);
             EXPECT_FALSE(fila().yes(QStringLiteral("MesaAbierta")));
             // Closing is not enough to free a table: the operator who held it must be cleared as
             // well.
             EXPECT_TRUE(fila().text(QStringLiteral("OperadorBloqueo")).isEmpty());
         }},
    });
}

} // namespace
} // namespace tpv
