// Chapters of the demo bar's day on payments: the table and the quick sales
// of the bar, a certified sale, partial and split payments, a room charge
// and the refunds of the last tickets.
#include "recorrido_dia.h"
#include "support/sesion_cortada.h"
#include "platform/wait.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTableWidget>

namespace tpv {
namespace {

using test::RecorridoDia;
using test::RecorridoScreen;

// Table 5 paid in cash with a note and its change, then the quick sales of
// the bar: in cash, an invoice to a customer chosen on the payment screen, a
// sale paid two ways, a two-for-one offer, and a table whose whole ticket
// goes to a raw ticket printer known by name. The documents are numbered
// from the first of the day.
TEST_P(RecorridoDia, TheTableIsPaidAndTheBarSellsQuickly)
{
    // The chapters run on one till and one database, so their order is part of the checks. The
    // sales here take TA 1 and 2, FA 1, then TA 3, 4 and 5, and later expectations name those
    // codes outright. A chapter inserted or moved shifts the numbers that follow it.
    recorre({
        {"la entrada de ANA, con la impresora de tickets en COM1", [&] { entraEnCaja(); }},
        {"la mesa 5 servida con tres artículos tecleados",
         [&] { sirveMesa(mesa, {QStringLiteral("0201"), QStringLiteral("0303"), QStringLiteral("0202")}); }},
        {"la mesa cobrada en efectivo con un billete y su cambio",
         [&] {
             // This till's receipt printer is on COM1.
             app->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Puertos"),
                                                QStringLiteral("COM1"), impresora);
             // The stored setting and the field of the running till are both given the port. A
             // later chapter points this field at another printer and has to put COM1 back.
             app->state<AjustesImpresoras>().PuertoTicket = QStringLiteral("COM1");
             // Read before the payment opens, because the checks inside the dialog and those on
             // the receipt both need what the table owed.
             const QString total = ventas().LblTotal->text();
             // The printed bytes pile up over the test. Remembering the length here lets mid() cut
             // out what this sale alone sent.
             const qsizetype impresoAntes = ticketImpreso().size();
             // The answer to a dialog is queued before the key that opens it. The dialog runs
             // inside the later key press, so a handler registered after that press would come too
             // late.
             espera(QStringLiteral("FrmCobrar"), [&](QDialog &d) {
                 // The cast is unchecked. It relies on the dialog name given to espera matching
                 // the class, so the two must be changed together.
                 auto &cobrar = static_cast<FrmCobrar &>(d);
                 EXPECT_EQ(cobrar.Label1->caption(), total);
                 pulsa(cobrar.fpBilletes[3]);  // 50
                 EXPECT_EQ(cobrar.lblTotalCobrado->text(), QStringLiteral("50,00"));
                 // The change is worked out from the total on screen: a total of 12,50 leaves
                 // 37,50. Text that did not parse would count as 0 and expect the full 50 back.
                 const double cambio = 50 - fmt::parseNumber(total).value_or(0);
                 EXPECT_EQ(cobrar.Label3->text(), SesionCobro::TextoCambio(ACentimos(cambio)));
                 // "Limpiar" forgets the note: nothing to give back, shown
                 // as the plain 0; the note counted again.
                 pulsa(cobrar.fpBtn2);
                 EXPECT_EQ(cobrar.Label3->text(), QStringLiteral("0"));
                 // With the note forgotten the amount taken goes back to the exact total, not to
                 // zero, which is why there is no change to show.
                 EXPECT_EQ(cobrar.lblTotalCobrado->text(), total);
                 // isVisibleTo asks whether the key itself is hidden within the dialog, whatever
                 // the state of the windows above it. The clearing key goes away once there is no
                 // note to clear.
                 EXPECT_FALSE(cobrar.fpBtn2->isVisibleTo(&cobrar));
                 pulsa(cobrar.fpBilletes[3]);
                 pulsa(cobrar.CmdCobrar);
             });
             // This press opens the payment screen and returns when the sale has ended, so the
             // checks below see its final state.
             pulsa(ventas().CmdF12);
             // Comparing the whole list also proves that no second document was made. An entry
             // reads code, table, payment method and number of lines, so three articles in cash
             // end in "CON 3".
             EXPECT_EQ(documentos(), QStringList{QStringLiteral("TA0000000000001 ") + mesa + QStringLiteral(" CON 3")});
             EXPECT_TRUE(lineasGuardadas(mesa).isEmpty());
             // The lines and the open mark are kept in different places: a table without lines
             // could still be marked open in DefMesas, so both are checked.
             EXPECT_FALSE(base().query(QStringLiteral("SELECT MesaAbierta FROM DefMesas WHERE nMesa = ?"), {mesa})
                              .yes(QStringLiteral("MesaAbierta")));
             // The whole port receipt of the stored ticket: title, total,
             // paid and change.
             const QByteArray ticket = ticketImpreso().mid(impresoAntes);
             // The receipt shows the number without its series letters or leading zeros. The space
             // after it matters: without it "Ticket:1" would also match ticket 10 or 12.
             EXPECT_TRUE(ticket.contains(" Ticket:1 ")) << ticket.toStdString();
             // The amount sits in a field of eight characters, so "50,00" gets three spaces in
             // front. A change in the column width breaks this check even if the figure is right.
             EXPECT_TRUE(ticket.contains(QByteArray("Pagado     ") + QByteArray("50,00").rightJustified(8))) << ticket.toStdString();
             // The port receives bytes of the printer's code page, not UTF-8: 0xA2 is the accented
             // o of "Devolución" in code pages 437 and 850. The change fills the same field of
             // eight as the paid amount.
             EXPECT_TRUE(ticket.contains(QByteArray("Devoluci\xa2n ") + FormateaDosDecimales(RedondeaDosDecimales(50 - fmt::parseNumber(total).value_or(0))).rightJustified(8).toLatin1()))
                 << ticket.toStdString();
             EXPECT_TRUE(ticket.contains(total.toLatin1()));
             EXPECT_TRUE(ventas().FpbTotal->isVisible());
             // A null QString compares equal to an empty one, so this asks for a table to be
             // current again after the sale, whichever it is.
             EXPECT_NE(app->state<EstadoVenta>().MesaActual, QString());
         }},
        {"un cobro rápido en efectivo de la mesa de barra",
         [&] {
             pulsa(ventas().FpbTotal);
             // The article keys are used by position, so the test does not depend on which article
             // the catalogue puts first.
             pulsa(ventas().panelArticulos->BtArticulo[0]);
             // The bar's table number is not written down in the test. It is read once the sale
             // has begun, and the stored lines and the document are then checked against it.
             const QString mesaBarra = app->state<EstadoVenta>().MesaActual;
             // ASSERT leaves this lambda at once, not the test function. The rest of the chapter
             // is skipped, because a payment without a stored line would only give misleading
             // failures.
             ASSERT_EQ(lineasGuardadas(mesaBarra).size(), 1);
             const qsizetype impresoAntes = ticketImpreso().size();
             // The quick key pays without the payment screen, so no dialog is queued before it.
             pulsa(ventas().FpContado);
             EXPECT_EQ(documentos().size(), 2);
             // value(1) gives an empty string when the list is too short, where at(1) would abort
             // the run. The size check above is an EXPECT and does not stop the chapter.
             EXPECT_EQ(documentos().value(1), QStringLiteral("TA0000000000002 ") + mesaBarra + QStringLiteral(" CON 1"));
             EXPECT_TRUE(lineasGuardadas(mesaBarra).isEmpty());
             // The quick cash sale opens the drawer and prints its ticket
             // once on the receipt printer, with the bar's name and tax
             // number, as it does on every later start.
             const QByteArray impreso = ticketImpreso().mid(impresoAntes);
             // ESC p is the ESC/POS command that pulses the drawer. Looking at the start of the
             // slice fixes the order too: the drawer opens before the text is printed.
             EXPECT_TRUE(impreso.startsWith("\x1bp")) << "the drawer's pulse";
             // An exact count catches both a missing heading and a ticket printed twice. The bytes
             // are shown in hexadecimal on failure because control codes would garble the message.
             EXPECT_EQ(impreso.count("BAR LA PLAZA"), 1) << impreso.toHex(' ').constData();
             EXPECT_EQ(impreso.count("NIF B12345674"), 1) << impreso.toHex(' ').constData();
         }},
        {"una factura a un cliente elegido en la pantalla de cobro",
         [&] {
             pulsa(ventas().FpbTotal);
             pulsa(ventas().panelArticulos->BtArticulo[0]);
             const QString mesaBarra = app->state<EstadoVenta>().MesaActual;
             const QString total = ventas().LblTotal->text();
             espera(QStringLiteral("FrmCobrar"), [&](QDialog &d) {
                 auto &cobrar = static_cast<FrmCobrar &>(d);
                 // Item rectangles are given in coordinates of the viewport, so the click goes to
                 // the viewport and not to the table widget, whose frame and headers would shift
                 // it.
                 const QRect factura = cobrar.Tipo->visualItemRect(cobrar.Tipo->item(2, 1));
                 QTest::mouseClick(cobrar.Tipo->viewport(), Qt::LeftButton, {}, factura.center());
                 // The click has to change the sale's state, not just the selected cell. The FA
                 // code expected further down depends on it.
                 EXPECT_EQ(app->state<EstadoVenta>().TipoDocumentoVenta, QStringLiteral("F"));
                 // exactly one printer key marks where the invoice goes
                 EXPECT_NE(cobrar.CmdPuerto->property("Tag").toString(), cobrar.cmdImpresora->property("Tag").toString());
                 // An invoice names its customer: the pay key opens the picker first.
                 dialogos->expect(QStringLiteral("FrmClientes2"), [](QDialog &c) {
                     auto &selector = static_cast<FrmClientes2 &>(c);
                     // The list waits for a search; the typed text runs it
                     // once the countdown ends.
                     EXPECT_EQ(selector.Rejilla->rowCount(), 0);
                     // Typing by simulated keys, and not setting the text, is what starts the
                     // countdown the way an operator would.
                     QTest::keyClicks(selector.TxtBuscar, QStringLiteral("norte"));
                     // Checked straight after typing, while no time has passed in the event loop:
                     // the countdown shows its starting value. After the wait below it would have
                     // moved on.
                     EXPECT_EQ(selector.Label5->text(), QStringLiteral("3"));
                     // qWaitFor keeps the event loop turning, which the countdown needs in order
                     // to advance, and gives up after ten seconds. One row must be there before
                     // accepting, or there would be no customer to take.
                     ASSERT_TRUE(QTest::qWaitFor([&] { return selector.Rejilla->rowCount() == 1; }, 10000));
                     EXPECT_EQ(selector.Rejilla->columnCount(), 12);
                     selector.CmdAceptar->click();
                 });
                 // The first press does not pay. It opens the picker and comes back to this screen
                 // with the customer filled in; the second press, below, closes the sale.
                 pulsa(cobrar.CmdCobrar);
                 // The name is checked between the two presses, when the customer is chosen but
                 // nothing has been stored yet.
                 EXPECT_TRUE(cobrar.LblClientes->text().contains(QStringLiteral("Nombre: Eventos Norte S.L.")));
                 EXPECT_EQ(cobrar.Label1->caption(), total);  // this customer has no discount
                 pulsa(cobrar.CmdCobrar);
             });
             pulsa(ventas().CmdF12);
             // Invoices count in their own series: two tickets have gone before and this is still
             // FA number 1. contains is used so that the place of the new code in the list does
             // not matter.
             EXPECT_TRUE(documentos().contains(QStringLiteral("FA0000000000001 ") + mesaBarra + QStringLiteral(" CON 1")))
                 << documentos().join(u',').toStdString();
             // The customer is stored on the document by code, so the choice made by name on the
             // picker is followed through to 1002.
             EXPECT_EQ(base().query(QStringLiteral("SELECT Cliente FROM VentasSinZeta WHERE Documento = 'FA0000000000001'"))
                           .text(QStringLiteral("Cliente")),
                       QStringLiteral("1002"));
             EXPECT_TRUE(lineasGuardadas(mesaBarra).isEmpty());
         }},
        {"una venta pagada con dos formas de pago",
         [&] {
             // A method added in the back office while the till runs.
             base().execute(QStringLiteral("INSERT INTO FormasPago (Codigo, Descripcion, TipoImpresion, Orden) "
                                           "VALUES ('BIZ', 'BIZUM', 'T', 5)"));
             // The payment method was inserted straight into the table, and nothing is reloaded
             // before this sale starts. The split screen has to find it by itself.
             pulsa(ventas().FpbTotal);
             pulsa(ventas().panelArticulos->BtArticulo[1]);
             const QString mesaBarra = app->state<EstadoVenta>().MesaActual;
             // Kept as a number because the amount sent to the card terminal is derived from it:
             // this total less the 1,00 paid with the first method.
             const double total = fmt::parseNumber(ventas().LblTotal->text()).value_or(0);
             // The card part goes through the card terminal.
             test::PasarelaFalsa pasarela(test::respuestaPasarela('A', "APROBADA"));
             // The fake gateway is a local of the chapter and has to outlive the payment, since
             // its connections and the request it received are examined afterwards. The till is
             // pointed at it before a card can be charged.
             apuntaPasarela(pasarela);
             espera(QStringLiteral("FrmCobrar"), [&](QDialog &d) {
                 auto &cobrar = static_cast<FrmCobrar &>(d);
                 // Queued from inside the payment screen's handler, because this second dialog is
                 // opened by a key of that screen.
                 dialogos->expect(QStringLiteral("Frm2Cobros"), [&](QDialog &s) {
                     auto &dos = static_cast<Frm2Cobros &>(s);
                     // findData gives -1 when a code is not in the list, so zero or more means the
                     // new method is on offer. Both lists are checked, as they are separate
                     // widgets.
                     EXPECT_GE(dos.CmdPago1->findData(QStringLiteral("BIZ")), 0);
                     EXPECT_GE(dos.CmdPago2->findData(QStringLiteral("BIZ")), 0);
                     const int tarjeta = dos.CmdPago2->findData(QStringLiteral("TAR"));
                     ASSERT_GE(tarjeta, 0);
                     dos.CmdPago2->setCurrentIndex(tarjeta);
                     // The choice is reported by calling the method directly. Setting the index
                     // from code does not emit the activated signal that QComboBox sends for a
                     // user's choice.
                     dos.EligePago2(tarjeta);
                     // The answer of the keypad is queued first; pressing the amount on the next
                     // line opens it.
                     esperaCantidad(QStringLiteral("1"));
                     pulsa(dos.LblCobradoA);
                     // The typed "1" comes back with two decimals. It becomes the first method's
                     // share, and the card is left with the remainder.
                     EXPECT_EQ(dos.LblCobradoA->caption(), QStringLiteral("1,00"));
                     // The amount typed, the first method's list opens; the
                     // operator keeps its method.
                     QApplication::processEvents();
                     // The opening of the list may be waiting in the event queue, so pending
                     // events are handled before looking. If the list were closed the Escape below
                     // would reach something else.
                     ASSERT_TRUE(dos.CmdPago1->view()->isVisible());
                     // Escape closes the list without choosing, so the first method stays the one
                     // that is checked as CON in the stored sale.
                     QTest::keyClick(dos.CmdPago1->view(), Qt::Key_Escape);
                     EXPECT_FALSE(dos.CmdPago1->view()->isVisible());
                     // The type list answers the arrows; the left arrow
                     // moves on to the first method's list.
                     dos.Tipo->setFocus();
                     // Down goes from ticket to invoice and Up goes back. Returning to "T" matters
                     // beyond the key test: the sale is expected as a TA document, and no customer
                     // picker is queued.
                     QTest::keyClick(dos.Tipo, Qt::Key_Down);
                     EXPECT_EQ(app->state<EstadoVenta>().TipoDocumentoVenta, QStringLiteral("F"));
                     QTest::keyClick(dos.Tipo, Qt::Key_Up);
                     EXPECT_EQ(app->state<EstadoVenta>().TipoDocumentoVenta, QStringLiteral("T"));
                     QTest::keyClick(dos.Tipo, Qt::Key_Left);
                     QApplication::processEvents();
                     // The same list as before is opened by another route, the arrow key. It has
                     // to be closed again before the pay key is pressed.
                     ASSERT_TRUE(dos.CmdPago1->view()->isVisible());
                     QTest::keyClick(dos.CmdPago1->view(), Qt::Key_Escape);
                     // No handler is given: the card dialog is expected to appear, but the test
                     // presses nothing in it. The gateway's approval has to carry it through.
                     dialogos->expect(QStringLiteral("Frm_TarjetasSpire"), nullptr);
                     pulsa(dos.CmdCobrar);
                 });
                 pulsa(cobrar.CmdCobro2);
             });
             pulsa(ventas().CmdF12);
             // A single connection means the card was charged once, even though the sale has two
             // payments.
             EXPECT_EQ(pasarela.conexiones(), 1);
             // The ten characters from position 152 carry the card's amount in cents, filled with
             // zeros. With a total of 3,50 the card pays 2,50, sent as "0000000250". qRound64 is
             // needed because the product in floating point can fall just under the whole cent.
             EXPECT_EQ(pasarela.recibido().mid(152, 10),
                       QByteArray::number(qRound64((total - 1) * 100)).rightJustified(10, '0'));
             // A sale with two methods carries "XXX" in place of a method code. The invoice in
             // between did not use up a ticket number, so this one is 3.
             EXPECT_TRUE(documentos().contains(QStringLiteral("TA0000000000003 ") + mesaBarra + QStringLiteral(" XXX 1")))
                 << documentos().join(u',').toStdString();
             // The two methods behind "XXX" are kept in columns of their own. Importe1 holds the
             // first share, the 1 typed on the keypad.
             const db::Recordset rs = base().query(
                 QStringLiteral("SELECT FormaPago1, FormaPago2, Importe1 FROM VentasSinZeta WHERE Documento = 'TA0000000000003'"));
             EXPECT_EQ(rs.text(QStringLiteral("FormaPago1")), QStringLiteral("CON"));
             EXPECT_EQ(rs.text(QStringLiteral("FormaPago2")), QStringLiteral("TAR"));
             EXPECT_DOUBLE_EQ(rs.number(QStringLiteral("Importe1")), 1);
             // Puts the payment methods back as they were, so the later chapters see the usual
             // list.
             base().execute(QStringLiteral("DELETE FROM FormasPago WHERE Codigo = 'BIZ'"));
         }},
        {"una oferta dos por uno aplicada al cobro rápido",
         [&] {
             pulsa(ventas().FpbTotal);
             auto &panel = *ventas().panelArticulos;
             // The offer is tied to entry 0 of the catalogue, the article behind the key pressed
             // below. It lists the seven weekdays, L to D, so the result does not depend on the
             // day the test runs.
             base().execute(
                 QStringLiteral("INSERT INTO ofertas (Norden, Descripcion, Articulo, Tipo, Dias, DTo) VALUES ('1', '2x1', ?, '2X1', 'LMXJVSD', 0)"),
                 {panel.catalogo().entrada(0).Codigo});
             // The offers are loaded after the insert and before the articles are pressed; loaded
             // earlier, the new row would not be among them.
             CargaOfertas(*app);
             app->state<ParametrosPantallaVentas>().UsarOfertas = true;
             pulsa(panel.BtArticulo[0]);
             pulsa(panel.BtArticulo[0]);
             const QString mesaBarra = app->state<EstadoVenta>().MesaActual;
             // Index 1 is the first line, since position 0 of LineasTicket is not used. The price
             // is taken now because the payment clears the sale.
             const double unidad = app->state<EstadoVenta>().LineasTicket.at(1).Punitario;
             pulsa(ventas().FpContado);
             // Switched off as soon as the sale is paid, so the chapters that follow sell at the
             // normal price.
             app->state<ParametrosPantallaVentas>().UsarOfertas = false;
             // The free unit is still recorded: two presses leave two lines on the document, and
             // the offer shows in its amount alone.
             EXPECT_TRUE(documentos().contains(QStringLiteral("TA0000000000004 ") + mesaBarra + QStringLiteral(" CON 2")))
                 << documentos().join(u',').toStdString();
             // Two units are charged as one: at 1,50 each the document is worth 1,50 and not 3,00.
             // The tolerance is far below a cent and just absorbs the rounding of doubles.
             EXPECT_NEAR(base().query(QStringLiteral("SELECT Importe FROM VentasSinZeta WHERE Documento = 'TA0000000000004'"))
                             .number(QStringLiteral("Importe")),
                         unidad, 0.001);
         }},
        {"un descuento de la mesa dado en opciones que el cobro rápido mantiene",
         [&] {
             pulsa(ventas().FpbTotal);
             pulsa(ventas().panelArticulos->BtArticulo[1]);
             // A label that cannot be read gives -1, which the assertion below rejects. With 0 as
             // the fallback, that failure would look the same as an empty sale.
             const Centimos total = ACentimos(fmt::parseNumber(ventas().LblTotal->text()).value_or(-1));
             ASSERT_GT(total, 0);
             // The three answers follow the order in which the dialogs appear: options, keypad,
             // timed notice. They are queued together, since a single press of the options key
             // leads through them.
             espera(QStringLiteral("frmopciones"), [&](QDialog &d) { pulsa(static_cast<FrmOpciones &>(d).Command15); });
             espera(QStringLiteral("FrmCambiaCantidad"), [&](QDialog &d) {
                 auto &teclado = static_cast<FrmCambiaCantidad &>(d);
                 // The same keypad serves for quantities and other figures. Its title proves that
                 // this key asked for a discount.
                 EXPECT_EQ(teclado.lblTitulo->text(), QStringLiteral("Descuento a aplicar"));
                 teclado.txtCantidad->setText(QStringLiteral("10"));
                 teclado.accept();
             });
             dialogos->expect(QStringLiteral("FrmMensajeTiempo"), [&](QDialog &d) {
                 EXPECT_EQ(app->state<EstadoDialogos>().TextoMensaje, QStringLiteral("Se aplica un descuento del 10%"));
                 d.accept();
             });
             pulsa(ventas().CmdOpciones);
             // Nothing about the discount is repeated at the payment. It must survive from the
             // options to the quick sale through the state of the sale.
             pulsa(ventas().FpContado);
             const db::Recordset rs = base().query(
                 QStringLiteral("SELECT Descuento, Importe, ImporteDescuento FROM VentasSinZeta WHERE Documento = 'TA0000000000005'"));
             ASSERT_EQ(rs.recordCount(), 1);
             EXPECT_DOUBLE_EQ(rs.number(QStringLiteral("Descuento")), 10);
             // The discount is turned into whole cents first and then taken off the total: 2,50
             // gives 25 cents off and 225 charged. As the next check uses the same rounded figure,
             // amount and discount always add up to the total.
             EXPECT_EQ(ACentimos(rs.number(QStringLiteral("Importe"))), total - ACentimos(DeCentimos(total) * 10 / 100));
             EXPECT_EQ(ACentimos(rs.number(QStringLiteral("ImporteDescuento"))), ACentimos(DeCentimos(total) * 10 / 100));
         }},
        {"una mesa cobrada en efectivo con el documento guardado reimpreso en una impresora de tickets por nombre",
         [&] {
             // The till's ticket printer is a raw printer known by name,
             // here a file standing for the device.
             const QString raw = carpeta.filePath(QStringLiteral("TICKET_BARRA.prn"));
             // Opening for writing creates the file empty, and the temporary QFile closes it at
             // the end of the statement. What is read back later is then this sale's output.
             QFile(raw).open(QIODevice::WriteOnly);
             // The port field takes a path here in place of a COM name, which sends the ticket by
             // the raw printer route. It is set back at the end of the chapter.
             app->state<AjustesImpresoras>().PuertoTicket = raw;
             eligeEnPlano(QStringLiteral("8"));
             pulsa(ventas().panelArticulos->BtArticulo[0]);
             esperaCobroCon50();
             pulsa(ventas().CmdF12);
             // The document is looked up by table instead of by a fixed code; table 8 has had no
             // other sale in this test.
             const QString codigo = base().query(QStringLiteral("SELECT Documento FROM VentasSinZeta WHERE Mesa = '8'"))
                                        .text(QStringLiteral("Documento"));
             EXPECT_TRUE(documentos().contains(codigo + QStringLiteral(" 8 CON 1"))) << documentos().join(u',').toStdString();
             // Dropping the two series letters and reading the rest as a number removes the zeros:
             // TA0000000000006 becomes "Ticket: A/6". Unlike the port receipt, this form has a
             // space and the series.
             const QByteArray numero = "Ticket: A/" + QByteArray::number(codigo.mid(2).toLongLong());
             QFile impreso(raw);
             ASSERT_TRUE(impreso.open(QIODevice::ReadOnly));
             const QByteArray bytes = impreso.readAll();
             // The length 3 is given because the command ends in a zero byte, which would
             // otherwise cut the literal short. ESC ! 0 selects the plain print mode, so the
             // ticket does not inherit the style of a previous job.
             EXPECT_TRUE(bytes.startsWith(escpos::jobStart() + QByteArray("\x1b!\x00", 3))) << bytes.toStdString();
             EXPECT_TRUE(codigo.startsWith(u"TA") && bytes.contains(numero)) << bytes.toStdString();
             EXPECT_TRUE(bytes.contains("Total IVA incluido")) << bytes.toStdString();
             // The stored document re-issued, as every copy is: what was
             // handed over and the change on one line.
             EXPECT_TRUE(bytes.contains("Pagado 50,00 Devoluci")) << bytes.toStdString();
             // ESC i is the cut command. Requiring it at the very end proves that no text is sent
             // after the paper has been cut.
             EXPECT_TRUE(bytes.endsWith("\x1bi\r\n")) << bytes.toHex(' ').toStdString();
             // The field is shared by the whole test, so the receipt printer on COM1 is restored
             // for whatever follows.
             app->state<AjustesImpresoras>().PuertoTicket = QStringLiteral("COM1");
         }},
    });
}

// A sale under certified invoicing whose signer does not answer waits
// unprinted, and is signed and printed with the next one.
TEST_P(RecorridoDia, ACertifiedSaleIsSignedAndPrintedWithItsQr)
{
    recorre({
        {"la entrada de ANA, con la impresora de tickets en COM1", [&] { entraEnCaja(); }},
        {"una venta con facturación certificada firmada e impresa con su identificador TicketBAI y su QR",
         [&] {
             // Has to come before the sale: a sale closed without certified invoicing would be
             // stored and printed without waiting for a signature.
             facturacionCertificadaBizkaia();
             // Held by reference because the count is changed during the chapter: a low one while
             // no signer runs, to give up soon, and a higher one once the fake signer is there to
             // answer.
             auto &esperaFirma = app->state<EsperaFirma>();
             // The signing program does not answer: the ticket is stored,
             // the operator told, and it waits unprinted for its signature.
             esperaFirma.PasadasFirma = 5;
             eligeEnPlano(mesa);
             pulsa(ventas().panelArticulos->BtArticulo[0]);
             const qsizetype antes = documentos().size();
             // This mark serves both sales. The first must add just the drawer's pulse after it,
             // and the receipts of both must be found after it at the end.
             const qsizetype impresoAntes = ticketImpreso().size();
             // Queued in the order of appearance: the payment, the critical box about the signing
             // program, then the notice that the document has to wait.
             esperaCobroCon50();
             dialogos->expect(QStringLiteral("QMessageBox"), [this](QDialog &d) {
                 auto &caja = static_cast<QMessageBox &>(d);
                 EXPECT_EQ(caja.windowTitle(), QStringLiteral("La certificación no funciona."));
                 EXPECT_EQ(caja.icon(), QMessageBox::Critical);
                 EXPECT_EQ(caja.text(), QStringLiteral("No se ha podido arrancar la certificacion ")
                                            + app->state<RutasProgramaFirma>().RutaProgramaFirma);
                 d.accept();
             });
             // An important notice: no keys, it closes by itself.
             dialogos->expect(QStringLiteral("FrmMensaje"), [this](QDialog &d) {
                 EXPECT_EQ(app->state<EstadoDialogos>().TextoMensaje,
                           QStringLiteral("No se esta pudiendo firmar los documentos.\rRepita el documento mas tarde"));
                 d.accept();
             });
             // One press goes through the payment and both warnings. The sale is stored in spite
             // of them, as the count below requires.
             pulsa(ventas().CmdF12);
             ASSERT_EQ(documentos().size(), antes + 1);
             // An entry of the list starts with the document code, so the text before the first
             // space identifies the unsigned ticket for the checks at the end.
             const QString pendiente = documentos().last().section(u' ', 0, 0);
             // Unsigned, it prints nothing: only the drawer opens.
             EXPECT_EQ(ticketImpreso().mid(impresoAntes).toHex(' '), QByteArray("\x1bp\x00<\xf0", 5).toHex(' '));
             esperaFirma.PasadasFirma = 50;

             // Signed with the next sale, which prints both.
             test::FirmaTicketBaiFalsa firma(*app, base());
             // The signer has to be running before the payment, because the till waits for the
             // signature while it closes the sale.
             firma.arranca();
             eligeEnPlano(mesa);
             pulsa(ventas().panelArticulos->BtArticulo[0]);
             esperaCobroCon50();
             pulsa(ventas().CmdF12);
             // Stopped as soon as the sale is closed; the checks below need its computed texts,
             // not the running signer.
             firma.para();
             const QStringList docs = documentos();
             // Two sales, two documents: signing the one left waiting must not store it again
             // under a new number.
             ASSERT_EQ(docs.size(), antes + 2);
             const QString codigo = docs.last().section(u' ', 0, 0);
             // The cut starts before the first sale, so it holds the drawer's pulse of that sale
             // and whatever was printed with the second.
             const QByteArray recibo = ticketImpreso().mid(impresoAntes);
             // The identifier is followed by a line end, so it stands complete at the end of its
             // line. The address checked below is the one the QR leads to.
             EXPECT_TRUE(recibo.contains(test::FirmaTicketBaiFalsa::huella(codigo).toLatin1() + "\r\n")) << recibo.toStdString();
             EXPECT_TRUE(recibo.contains(test::FirmaTicketBaiFalsa::direccion(codigo).toLatin1()));
             // The ticket that had been waiting has to appear with its own identifier. The lambda
             // after the assertion gathers the till's logs, and GoogleTest evaluates streamed text
             // only when the check fails, so a passing run does not read them.
             EXPECT_TRUE(recibo.contains(test::FirmaTicketBaiFalsa::huella(pendiente).toLatin1() + "\r\n")) << [&] {
                 QString log;
                 for (const QString &f : QDir(carpeta.path()).entryList({QStringLiteral("log_*.dat")}))
                     if (QFile l(carpeta.filePath(f)); l.open(QIODevice::ReadOnly))
                         log += QString::fromUtf8(l.readAll());
                 // Keeps the last 3000 characters, where the events nearest to the failure are.
                 return log.right(3000).toStdString();
             }();
             app->state<EstadoFacturacionCertificada>().FacturacionCertificada = false;
         }},
    });
}

// A line of a table paid alone and the rest in two split documents, a table
// charged to a hotel room, lines changed in quantity, price, discount and
// invitation, and then the last ticket repeated, a line refunded, a ticket
// annulled and its lines brought to an empty table.
TEST_P(RecorridoDia, PartialPaymentsSplitsRoomChargesAndRefunds)
{
    // These chapters lean on one another. The first leaves three lines on table 7 for the second
    // to split, the refund needs the two-line ticket sold in the chapter before it, and the
    // annulment goes back to table 7's partial payment.
    recorre({
        {"la entrada de ANA, con la impresora de tickets en COM1", [&] { entraEnCaja(); }},
        {"un cobro parcial de una línea de una mesa de cuatro: el resto sigue en la mesa",
         [&] {
             const QString mesaParcial = QStringLiteral("7");
             eligeEnPlano(mesaParcial);
             // Four different keys give four separate lines; repeating one key could not show
             // which line had been paid.
             for (int i = 0; i < 4; ++i)
                 pulsa(ventas().panelArticulos->BtArticulo[i]);
             const QStringList antes = lineasGuardadas(mesaParcial);
             ASSERT_EQ(antes.size(), 4);
             const qsizetype documentosAntes = documentos().size();
             espera(QStringLiteral("FrmCobroParcial"), [&](QDialog &d) {
                 auto &parcial = static_cast<FrmCobroParcial &>(d);
                 // Four rows for four lines: this grid has no heading row, unlike the one of the
                 // split screen further down, where two parts take three rows.
                 ASSERT_EQ(parcial.Traspaso->rowCount(), 4);
                 // Rows count from 0, so this marks the second line. That is why antes.value(1) is
                 // the one missing from the table afterwards.
                 parcial.MarcaLineaParcial(1);
                 // The payment screen opens on top of the partial one when the key below is
                 // pressed, so its answer has to be queued by then.
                 espera(QStringLiteral("FrmCobrar"), [&](QDialog &c) { pulsa(static_cast<FrmCobrar &>(c).CmdCobrar); });
                 pulsa(parcial.Command1);
             });
             pulsa(ventas().CmdParcial);
             const QStringList docs = documentos();
             ASSERT_EQ(docs.size(), documentosAntes + 1);
             // The document carries one line, the marked one, and not the four of the table.
             EXPECT_TRUE(docs.last().endsWith(u' ' + mesaParcial + QStringLiteral(" CON 1"))) << docs.last().toStdString();
             // The paid line left the table; the other three stay, open.
             EXPECT_EQ(lineasGuardadas(mesaParcial),
                       (QStringList{antes.value(0), antes.value(2), antes.value(3)}));
             EXPECT_TRUE(mesaAbierta(mesaParcial));
             EXPECT_EQ(app->state<EstadoVenta>().MesaActual, mesaParcial);
             // Three lines are left but the size is 4, because position 0 of LineasTicket is
             // unused. A check for 3 would mean that a line had been lost.
             EXPECT_EQ(app->state<EstadoVenta>().LineasTicket.size(), 4);
         }},
        {"las tres líneas que quedan, pagadas en dos documentos divididos, el segundo con tarjeta",
         [&] {
             const QString mesaParcial = QStringLiteral("7");
             // Depends on the chapter before having left table 7 open and current; without it
             // there would be nothing to split.
             ASSERT_EQ(app->state<EstadoVenta>().MesaActual, mesaParcial);
             const Centimos total = ACentimos(ventas().LblTotal->text());
             const qsizetype documentosAntes = documentos().size();
             // The row count before the payment is the base for the checks, since the table of
             // card charges is compared by what this chapter adds.
             const qlonglong cargosAntes =
                 base().query(QStringLiteral("SELECT COUNT(*) AS n FROM TARJETA_VENTAS")).integer(QStringLiteral("n"));
             test::PasarelaFalsa pasarela(test::respuestaPasarela('A', "APROBADA"));
             apuntaPasarela(pasarela);
             espera(QStringLiteral("FrmCobrar"), [&](QDialog &c) {
                 auto &cobrar = static_cast<FrmCobrar &>(c);
                 // The keypad that follows the divide key asks for the number of parts. It comes
                 // before the split screen, so its answer is queued first.
                 esperaCantidad(QStringLiteral("2"));
                 espera(QStringLiteral("FrmDivFac"), [&](QDialog &d) {
                     auto &division = static_cast<FrmDivFac &>(d);
                     // A heading row and one row for each of the two parts, so the loops below
                     // start at row 1.
                     ASSERT_EQ(division.Traspaso->rowCount(), 3);
                     // No print descriptor on the payment screen: its column
                     // (the fourth) shows quantity and text as "0_0".
                     for (int r = 1; r < 3; ++r)
                         EXPECT_EQ(division.Traspaso->item(r, 3)->text(), QStringLiteral("0_0")) << r;
                     // The method is found by its code in column 0 and not by its position, so a
                     // new payment method does not upset the choice. Row 0 is the heading.
                     espera(QStringLiteral("FrmDevForma"), [](QDialog &f) {
                         auto &formas = static_cast<FrmDevForma &>(f);
                         for (int r = 1; r < formas.FormasCobro->rowCount(); ++r)
                             if (formas.FormasCobro->item(r, 0)->text() == u"TAR")
                                 formas.EligeFila(r);
                     });
                     // Row 2 is the second part, and its column 4 opens the list of methods. The
                     // chosen code lands in column 7, which is asserted next: without the card,
                     // the dialog queued below would never open.
                     division.PulsaCelda(2, 4);
                     ASSERT_EQ(division.Traspaso->item(2, 7)->text(), QStringLiteral("TAR"));
                     dialogos->expect(QStringLiteral("Frm_TarjetasSpire"), nullptr);
                     // Confirms the division. The first part was not touched and stays in cash.
                     pulsa(division.fpBtn1);
                 });
                 pulsa(cobrar.CmdDivide);
             });
             pulsa(ventas().CmdF12);
             const QStringList docs = documentos();
             ASSERT_EQ(docs.size(), documentosAntes + 2);
             // The card paid the second part alone, and its charge stays
             // with that part's document.
             EXPECT_EQ(pasarela.conexiones(), 1);
             // The parts are stored in the order of the rows, so the second new entry is the one
             // paid by card.
             const QString segundo = docs.at(documentosAntes + 1).section(u' ', 0, 0);
             EXPECT_TRUE(docs.at(documentosAntes + 1).contains(QStringLiteral(" TAR "))) << docs.join(u',').toStdString();
             EXPECT_EQ(base().query(QStringLiteral("SELECT COUNT(*) AS n FROM TARJETA_VENTAS")).integer(QStringLiteral("n")),
                       cargosAntes + 1);
             // The count above shows one new charge; this one shows that it belongs to the second
             // part and not to the first.
             EXPECT_EQ(base().query(QStringLiteral("SELECT COUNT(*) AS n FROM TARJETA_VENTAS WHERE doc = ?"), {segundo})
                           .integer(QStringLiteral("n")),
                       1);
             // Two documents of the table, numbered one after the other,
             // whose amounts add up to what the table held.
             Centimos suma = 0;
             db::Connection &c = base();
             for (qsizetype i = documentosAntes; i < docs.size(); ++i) {
                 const QString codigo = docs.at(i).section(u' ', 0, 0);
                 EXPECT_EQ(docs.at(i).section(u' ', 1, 1), mesaParcial);
                 // Added in whole cents so that the comparison is exact. A total of 10,01 does not
                 // halve evenly, and the odd cent must end up in one of the parts for the sum to
                 // be 1001 again.
                 suma += ACentimos(c.query(QStringLiteral("SELECT Importe FROM VentasSinZeta WHERE Documento = ?"), {codigo})
                                       .number(QStringLiteral("Importe")));
             }
             EXPECT_EQ(suma, total);
             // Without a cash machine the cash part keeps what was handed
             // over, its amount, for its reprints; the card part nothing.
             const QString primero = docs.at(documentosAntes).section(u' ', 0, 0);
             // Both codes are asked for and a single row is accepted, so the query proves at once
             // that the cash part has its row and that the card part has none.
             const db::Recordset manual = c.query(
                 QStringLiteral("SELECT doc, cobrado, MasDatos FROM ControlTicketsCajonCobrosManuales WHERE doc IN (?, ?)"),
                 {primero, segundo});
             ASSERT_EQ(manual.recordCount(), 1);
             // Trimmed because a column of fixed width can come back padded with spaces, depending
             // on the database.
             EXPECT_EQ(manual.text(QStringLiteral("doc")).trimmed(), primero);
             EXPECT_EQ(manual.text(QStringLiteral("MasDatos")), QStringLiteral("Cajon Manual"));
             // What was handed over equals the amount of that part, so a reprint shows no change.
             EXPECT_EQ(ACentimos(manual.number(QStringLiteral("cobrado"))),
                       ACentimos(c.query(QStringLiteral("SELECT Importe FROM VentasSinZeta WHERE Documento = ?"), {primero})
                                     .number(QStringLiteral("Importe"))));
             // The codes are compared by their numeric part: the second must follow the first
             // without a gap.
             EXPECT_EQ(docs.at(documentosAntes + 1).section(u' ', 0, 0).mid(2).toLongLong(),
                       docs.at(documentosAntes).section(u' ', 0, 0).mid(2).toLongLong() + 1);
             EXPECT_TRUE(lineasGuardadas(mesaParcial).isEmpty());
             EXPECT_FALSE(mesaAbierta(mesaParcial));
         }},
        {"una mesa cargada a la habitación de un huésped del hotel",
         [&] {
             // The hotel link: the hotel program's database, beside the till's.
             auto &aj = app->state<AjustesConexion>();
             aj.ConHotel = true;
             // The trailing slash is needed, because path and file name are simply joined when the
             // database is opened.
             aj.RutaHotel = carpeta.filePath(QStringLiteral("hotel/"));
             aj.NombreBaseHotel = QStringLiteral("HOTEL.DB");
             app->state<ParametrosCobro>().HotelTipo = QStringLiteral("1");
             app->state<ParametrosCobro>().HotelTraspaso[1].Codigo = QStringLiteral("RES");
             // The folder has to exist first: opening a SQLite database can create the file but
             // not the directories above it.
             ASSERT_TRUE(QDir().mkpath(aj.RutaHotel));
             auto hotel = db::openConnection(CadenaConexionBaseDatos(*app, aj.RutaHotel + aj.NombreBaseHotel)
                                             + QStringLiteral(";Create=True"));
             // The tables come from the schema embedded in the program's resources, so the test
             // has no second copy of their definition to keep in step.
             QFile esquema(QStringLiteral(":/schema/hotel/hotel_cargos.tablas"));
             ASSERT_TRUE(esquema.open(QIODevice::ReadOnly));
             for (const db::SchemaTable &tabla :
                  db::parseSchema(QString::fromUtf8(esquema.readAll()), QStringLiteral("hotel_cargos.tablas")))
                 hotel->execute(db::createTableSql(tabla, db::Engine::SQLite));
             // Room 12 needs a guest for the charge. The occupied flag is written as -1, the value
             // Access uses for true.
             hotel->execute(QStringLiteral("INSERT INTO habitaciones (numhab, ocupada, nombre1) VALUES (12, -1, 'Ana Ruiz')"));

             const QString mesaHotel = QStringLiteral("9");
             eligeEnPlano(mesaHotel);
             pulsa(ventas().panelArticulos->BtArticulo[0]);
             const Centimos total = ACentimos(ventas().LblTotal->text());
             // The whole list is kept, not its size, because the new document is found by
             // comparing lists.
             const QStringList antes = documentos();
             espera(QStringLiteral("FrmCobrar"), [&](QDialog &c) {
                 auto &cobrar = static_cast<FrmCobrar &>(c);
                 // A 50 note, its change left as a tip, then the room.
                 pulsa(cobrar.fpBilletes[3]);
                 // The question about the tip is queued before the key that raises it. Accepting
                 // it keeps the change in the jar instead of giving it back.
                 dialogos->expect(QStringLiteral("FrmMensaje"), [this](QDialog &d) {
                     EXPECT_TRUE(app->state<EstadoDialogos>().TextoMensaje.endsWith(QStringLiteral(" como propina ?")));
                     ScriptedDialogs::clickButton(QStringLiteral("Command1"))(d);
                 });
                 pulsa(cobrar.SonicClickUltra1);
                 // The room number is typed digit by digit, 1 and then 2, confirmed, and then
                 // charged. Charging before confirming would leave the room unset.
                 espera(QStringLiteral("FrmHotel2"), [&](QDialog &h) {
                     auto &sala = static_cast<FrmHotel2 &>(h);
                     pulsa(sala.Numeros[1]);
                     pulsa(sala.Numeros[2]);
                     pulsa(sala.Aceptarr[0]);
                     pulsa(sala.CmdCobrar);
                 });
                 pulsa(cobrar.CmdHotel);
             });
             pulsa(ventas().CmdF12);
             QStringList nuevos = documentos();
             // What was there before is removed one by one, and the rest is new. This does not
             // assume that a code starting with A goes at the end of the list.
             for (const QString &d : antes)
                 nuevos.removeOne(d);
             ASSERT_EQ(nuevos.size(), 1);
             // A delivery note of the table, owed by the room.
             const QString nota = nuevos.first().section(u' ', 0, 0);
             EXPECT_TRUE(nota.startsWith(QStringLiteral("A"))) << nota.toStdString();
             // Sections 1 to 2 are the table and the method together, "9 CRE": the note is on
             // credit, since the room owes it and nothing was paid at the till.
             EXPECT_EQ(nuevos.first().section(u' ', 1, 2), mesaHotel + QStringLiteral(" CRE"));
             EXPECT_TRUE(lineasGuardadas(mesaHotel).isEmpty());
             // Read through the test's own connection to the hotel database, which shows that the
             // charge really reached that file.
             db::Recordset cargo = hotel->query(QStringLiteral("SELECT DOCUMENTO, NUMHAB FROM CARGOS"));
             ASSERT_EQ(cargo.recordCount(), 1);
             EXPECT_EQ(cargo.text(QStringLiteral("NUMHAB")), QStringLiteral("12"));
             // The hotel gets a shorter reference: the second letter of the code, an A, and the
             // number without zeros. A note AB0000000000007 would give "BA7".
             EXPECT_EQ(cargo.text(QStringLiteral("DOCUMENTO")),
                       nota.mid(1, 1) + u'A' + QString::number(nota.mid(2).toLongLong()));
             // The tip stays in the jar, in cash, with the note.
             db::Recordset bote = base().query(QStringLiteral("SELECT Importe, FormaPago FROM bote WHERE Documento = ?"), {nota});
             ASSERT_EQ(bote.recordCount(), 1);
             // In cents, 5000 is the note of 50: a table of 2,50 leaves 47,50 in the jar. The room
             // still owes the table's full amount, as the tip is apart from it.
             EXPECT_EQ(ACentimos(bote.number(QStringLiteral("Importe"))), 5000 - total);
             EXPECT_EQ(bote.text(QStringLiteral("FormaPago")), QStringLiteral("CON"));
             // Turned off again so the chapters that follow run without the hotel.
             aj.ConHotel = false;
         }},
        {"en la mesa 10, una línea con otra cantidad y otro precio, una con descuento y otra invitada",
         [&] {
             const QString mesaLineas = QStringLiteral("10");
             eligeEnPlano(mesaLineas);
             auto &v = ventas();
             pulsa(v.panelArticulos->BtArticulo[0]);
             pulsa(v.panelArticulos->BtArticulo[1]);
             ASSERT_EQ(lineasGuardadas(mesaLineas).size(), 2);
             // Grid row n shows line n; the line editor opens on it.
             const auto enLinea = [&](int fila, int tecla, const QString &tecleado) {
                 espera(QStringLiteral("FrmModificarLinea"), [&](QDialog &d) {
                     // An empty text means that the key asks for no figure, as with the
                     // invitation. A keypad expected there would never open.
                     if (!tecleado.isEmpty())
                         dialogos->expect(QStringLiteral("FrmCambiaCantidad"), [tecleado](QDialog &k) {
                             static_cast<FrmCambiaCantidad &>(k).txtCantidad->setText(tecleado);
                             k.accept();
                         });
                     // The keys of the editor are reached by their index, the second argument: 2
                     // changes the quantity, 1 the price, 10 gives a discount and 6 invites.
                     static_cast<FrmModificarLinea &>(d).botonmodifica[size_t(tecla)]->click();
                 });
                 // Clicks the middle of the line's description. The handlers above are already
                 // queued, since this click is what opens the editor.
                 const QRect celda = v.Prueba->visualItemRect(v.Prueba->item(fila, 1));
                 QTest::mouseClick(v.Prueba->viewport(), Qt::LeftButton, {}, celda.center());
             };
             // Reads the table afresh and gives line n as "description|quantity|price", so one
             // comparison covers three columns. Numbers are written in their shortest form: 5.0
             // appears as "5", and a price of 4,50 as "4.5".
             const auto linea = [&](int n) {
                 db::Recordset rs = DameLineasMesa(*app, mesaLineas);
                 rs.moveFirst();
                 for (int i = 1; i < n; ++i)
                     rs.moveNext();
                 return QStringLiteral("%1|%2|%3")
                     .arg(rs.text(QStringLiteral("Descripcion")))
                     .arg(rs.number(QStringLiteral("Cantidad")))
                     .arg(rs.number(QStringLiteral("Precio")));
             };
             // Taken before the edits, because the discount rewrites the description and the
             // expected texts are built from the original one.
             const db::Recordset antes = DameLineasMesa(*app, mesaLineas);
             const QString primera = antes.text(QStringLiteral("Descripcion"));
             const double unitario = antes.number(QStringLiteral("Punitario"));
             enLinea(1, 2, QStringLiteral("3"));   // quantity
             // Precio holds the amount of the line and not of one unit: three units at 1,50 give
             // "|3|4.5".
             EXPECT_EQ(linea(1), QStringLiteral("%1|3|%2").arg(primera).arg(RedondeaDosDecimales(3 * unitario)));
             enLinea(2, 1, QStringLiteral("5"));   // price
             // The quantity stays at 1, so the typed 5 is both unit price and line amount.
             EXPECT_TRUE(linea(2).endsWith(QStringLiteral("|1|5"))) << linea(2).toStdString();
             enLinea(1, 10, QStringLiteral("10"));  // discount
             EXPECT_TRUE(linea(1).startsWith(QStringLiteral(".DTO.10% ") + primera)) << linea(1).toStdString();
             enLinea(2, 6, QString());              // invitation
             EXPECT_TRUE(linea(2).startsWith(QStringLiteral("Invita."))) << linea(2).toStdString();
             // An invited line stays on the table at price zero instead of being removed.
             EXPECT_TRUE(linea(2).endsWith(QStringLiteral("|0"))) << linea(2).toStdString();
             // The grid shows the lines as stored.
             EXPECT_TRUE(v.Prueba->item(1, 1)->text().startsWith(QStringLiteral(".DTO.10% ")));
             EXPECT_TRUE(v.Prueba->item(2, 1)->text().startsWith(QStringLiteral("Invita.")));
             // Two kitchen notes for the first line, chosen on the modifiers dialog.
             espera(QStringLiteral("FrmModificarLinea"), [&](QDialog &d) {
                 espera(QStringLiteral("FrmModificaciones"), [](QDialog &m) {
                     auto &notas = static_cast<FrmModificaciones &>(m);
                     // The cells are searched by their text, so the notes may sit anywhere in the
                     // grid. Empty cells have no item, hence the null check before reading.
                     for (int fila = 0; fila < notas.Modificadores->rowCount(); ++fila)
                         for (int col = 0; col < notas.Modificadores->columnCount(); ++col) {
                             const QTableWidgetItem *item = notas.Modificadores->item(fila, col);
                             if (item && (item->text() == QStringLiteral("Sin sal")
                                          || item->text() == QStringLiteral("Poco hecho")))
                                 QTest::mouseClick(notas.Modificadores->viewport(), Qt::LeftButton, {},
                                                   notas.Modificadores->visualItemRect(item).center());
                         }
                     // Two notes chosen out of the five a line can take. The counter also shows
                     // that both texts were found, as the search itself reports nothing.
                     EXPECT_EQ(notas.Label1->text(), QStringLiteral("2 de 5"));
                     notas.Command1->click();
                 });
                 static_cast<FrmModificarLinea &>(d).botonmodifica[4]->click();
             });
             QTest::mouseClick(v.Prueba->viewport(), Qt::LeftButton, {}, v.Prueba->visualItemRect(v.Prueba->item(1, 1)).center());
             {
                 db::Recordset rs = DameLineasMesa(*app, mesaLineas);
                 rs.moveFirst();
                 // In the order of the grid: "Poco hecho" before "Sin sal".
                 EXPECT_EQ(rs.integer(QStringLiteral("Calificador1")), 1);
                 // The notes are stored as numbers in numbered columns, in the order they were
                 // pressed: the scan goes row by row and meets the first one before this.
                 EXPECT_EQ(rs.integer(QStringLiteral("Calificador2")), 4);
             }
             // Two "*** CAMBIO " rows record the quantity and the price.
             EXPECT_EQ(base().query(QStringLiteral("SELECT COUNT(*) AS n FROM Anulaciones WHERE Descripcion LIKE '*** CAMBIO %'"))
                           .number(QStringLiteral("n")),
                       2);
         }},
        {"el último ticket repetido desde la tecla de opciones",
         [&] {
             app->state<AjustesImpresoras>().PuertoTicket = QStringLiteral("COM1");
             // Stays on for the refund and the annulment below, and the annulment chapter turns it
             // off at its end.
             app->state<ParametrosDocumentos>().AnulacionOpciones = true;
             eligeEnPlano(QStringLiteral("8"));
             pulsa(ventas().panelArticulos->BtArticulo[0]);
             pulsa(ventas().panelArticulos->BtArticulo[1]);
             // Paid without touching a note, so the amount taken is the exact total.
             espera(QStringLiteral("FrmCobrar"), [&](QDialog &d) { pulsa(static_cast<FrmCobrar &>(d).CmdCobrar); });
             pulsa(ventas().CmdF12);
             // Taken from the state of the last closing, the same place the following chapters use
             // to find this ticket.
             const QString ultimo = app->state<EstadoCierreVenta>().CodigoDocumento;
             ASSERT_FALSE(ultimo.isEmpty());
             const QStringList antes = documentos();
             const qsizetype impresoAntes = ticketImpreso().size();
             espera(QStringLiteral("frmopciones"), [&](QDialog &d) { pulsa(static_cast<FrmOpciones &>(d).CmdRepetir); });
             espera(QStringLiteral("FrmTipo"), [&](QDialog &d) { pulsa(static_cast<FrmTipo &>(d).Command1); });
             pulsa(ventas().CmdOpciones);
             // A repeat prints the stored document and must not add one.
             EXPECT_EQ(documentos(), antes);
             const QByteArray copia = ticketImpreso().mid(impresoAntes);
             // The copy keeps the number of the original, framed by spaces as on the first print.
             EXPECT_TRUE(copia.contains(" Ticket:" + QByteArray::number(ultimo.mid(2).toLongLong()) + ' ')) << copia.toStdString();
             // "Doc." belongs to the line that names the annulled document on a refund, so a plain
             // copy must not contain it.
             EXPECT_FALSE(copia.contains("Doc.")) << copia.toStdString();
         }},
        {"una línea del último ticket devuelta con su dinero",
         [&] {
             const QString original = app->state<EstadoCierreVenta>().CodigoDocumento;
             // The operator works with the short number: TA0000000000012 is typed and printed as
             // 12.
             const QString numero = QString::number(original.mid(2).toLongLong());
             const QStringList antes = documentos();
             const qsizetype impresoAntes = ticketImpreso().size();
             espera(QStringLiteral("frmopciones"), [&](QDialog &d) { pulsa(static_cast<FrmOpciones &>(d).CmdAbono); });
             espera(QStringLiteral("FrmOpcionesAnulacion"), [&](QDialog &d) {
                 auto &opciones = static_cast<FrmOpcionesAnulacion &>(d);
                 EXPECT_EQ(opciones.LblMensaje->text(), QStringLiteral("Selecciones el tipo de anulación que desea realizar"));
                 EXPECT_EQ(opciones.Label1->text(), QStringLiteral("Esta opción solo contempla documentos del día"));
                 EXPECT_TRUE(opciones.Label2->text().startsWith(QStringLiteral("Esta opción puedes anular documentos de varios días")));
                 pulsa(opciones.Command2);
             });
             // The printer key is hidden here, unlike what a choice for printing would offer: the
             // dialog only asks which kind of document is to be refunded.
             espera(QStringLiteral("FrmTipo"), [&](QDialog &d) {
                 auto &tipo = static_cast<FrmTipo &>(d);
                 EXPECT_FALSE(tipo.CmdPuerto->isVisible());
                 pulsa(tipo.CmdTicket);
             });
             // The keypad goes by another name here but is the same class as the usual one, so the
             // cast differs from the name on purpose. It opens with the last ticket's number
             // already filled in, and accepting keeps it.
             espera(QStringLiteral("FrmCambiaCantidad2"), [&](QDialog &d) {
                 auto &teclado = static_cast<FrmCambiaCantidad &>(d);
                 EXPECT_EQ(teclado.txtCantidad->text(), numero);
                 teclado.accept();
             });
             devuelveLinea(1, 2);
             pulsa(ventas().CmdOpciones);
             const QStringList docs = documentos();
             ASSERT_EQ(docs.size(), antes.size() + 1);
             const QString devolucion = docs.last().section(u' ', 0, 0);
             EXPECT_TRUE(devolucion.startsWith(QStringLiteral("TA"))) << devolucion.toStdString();
             db::Connection &c = base();
             const db::Recordset cab = c.query(QStringLiteral("SELECT Importe, DocumentoAnula FROM VentasSinZeta WHERE Documento = ?"), {devolucion});
             // The original is read after the refund and still holds its positive figures: a
             // refund is a new document and does not rewrite the old one.
             const db::Recordset linea = c.query(QStringLiteral("SELECT Cantidad, Numerico FROM LineasVentasSinZeta WHERE Documento = ? AND Linea = 2"), {original});
             const db::Recordset devuelta = c.query(QStringLiteral("SELECT Cantidad, Numerico, TipoArticulo FROM LineasVentasSinZeta WHERE Documento = ?"), {devolucion});
             EXPECT_EQ(cab.text(QStringLiteral("DocumentoAnula")), original);
             ASSERT_EQ(devuelta.recordCount(), 1);
             // The refund mirrors the line with the sign turned: 1 unit for 2,50 comes back as -1
             // and -2,50, and the document amounts to the same -2,50.
             EXPECT_EQ(devuelta.number(QStringLiteral("Cantidad")), -linea.number(QStringLiteral("Cantidad")));
             EXPECT_EQ(devuelta.number(QStringLiteral("Numerico")), -linea.number(QStringLiteral("Numerico")));
             EXPECT_EQ(cab.number(QStringLiteral("Importe")), -linea.number(QStringLiteral("Numerico")));
             EXPECT_EQ(devuelta.text(QStringLiteral("TipoArticulo")), QStringLiteral("D"));
             const QByteArray impreso = ticketImpreso().mid(impresoAntes);
             EXPECT_TRUE(impreso.contains("Anulaci\xa2n Doc." + numero.toLatin1())) << impreso.toStdString();
             EXPECT_TRUE(impreso.contains(" Ticket:" + QByteArray::number(devolucion.mid(2).toLongLong()) + ' '));
         }},
        {"un ticket anulado entero desde la tecla de opciones",
         [&] {
             // The partial payment of table 7, earlier on.
             db::Connection &c = base();
             // Table 7 has several documents by now. Those that annul nothing carry '0' in
             // DocumentoAnula, and the lowest code among them is the partial payment, which was
             // the first one made.
             const db::Recordset mesa7 = c.query(QStringLiteral("SELECT Documento, Importe FROM VentasSinZeta WHERE Mesa = '7' AND DocumentoAnula = '0' ORDER BY Documento"));
             ASSERT_FALSE(mesa7.isEmpty());
             const QString original = mesa7.text(QStringLiteral("Documento"));
             const double importe = mesa7.number(QStringLiteral("Importe"));
             const QString numero = QString::number(original.mid(2).toLongLong());
             const QStringList antes = documentos();
             const qsizetype impresoAntes = ticketImpreso().size();
             eligeAbono(numero, true);
             // The document is shown before it is annulled, and accepting it there is what
             // confirms the annulment.
             espera(QStringLiteral("FrmVerDocumento"), [&](QDialog &d) { pulsa(static_cast<FrmVerDocumento &>(d).CmdAceptar); });
             pulsa(ventas().CmdOpciones);
             const QStringList docs = documentos();
             ASSERT_EQ(docs.size(), antes.size() + 1);
             const QString anulacion = docs.last().section(u' ', 0, 0);
             const db::Recordset cab = c.query(QStringLiteral("SELECT Importe, DocumentoAnula FROM VentasSinZeta WHERE Documento = ?"), {anulacion});
             EXPECT_EQ(cab.text(QStringLiteral("DocumentoAnula")), original);
             // The annulment takes back the full amount, so original and annulment add up to zero.
             EXPECT_EQ(cab.number(QStringLiteral("Importe")), -importe);
             // The original keeps its amount.
             EXPECT_EQ(c.query(QStringLiteral("SELECT Importe FROM VentasSinZeta WHERE Documento = ?"), {original}).number(QStringLiteral("Importe")), importe);
             const QByteArray impreso = ticketImpreso().mid(impresoAntes);
             EXPECT_TRUE(impreso.contains("Anulaci\xa2n Doc." + numero.toLatin1())) << impreso.toStdString();
             // A second annulment is refused.
             eligeAbono(numero, true);
             // No view of the document is queued this time: the refusal comes before it, and it
             // names the annulling document, whose code follows a carriage return.
             esperaMensaje(QStringLiteral("El documento ya esta anulado por el documento \r") + anulacion);
             pulsa(ventas().CmdOpciones);
             // Refused means that nothing was stored, so the count is the same as after the first
             // annulment.
             EXPECT_EQ(documentos().size(), docs.size());
             app->state<ParametrosDocumentos>().AnulacionOpciones = false;
         }},
        {"las líneas del último ticket traídas a una mesa vacía",
         [&] {
             const QString original = app->state<EstadoCierreVenta>().CodigoDocumento;
             eligeEnPlano(QStringLiteral("8"));
             // A precondition and not a result: lines already on the table would mix with those
             // brought in and spoil the comparison.
             ASSERT_TRUE(lineasGuardadas(QStringLiteral("8")).isEmpty());
             const QStringList antes = documentos();
             espera(QStringLiteral("frmopciones"), [&](QDialog &d) { pulsa(static_cast<FrmOpciones &>(d).Command1); });
             espera(QStringLiteral("FrmTipo"), [&](QDialog &d) { pulsa(static_cast<FrmTipo &>(d).Command1); });
             pulsa(ventas().CmdOpciones);
             QStringList esperadas;
             db::Recordset rs = base().query(
                 QStringLiteral("SELECT CodigoArticulo, Cantidad FROM LineasVentasSinZeta WHERE Documento = ? ORDER BY Linea"), {original});
             // Builds the expected list in the form lineasGuardadas gives, code and quantity
             // joined by an x. One unit of 0201 reads "0201x1", as the number is written without
             // decimals.
             for (rs.moveFirst(); !rs.eof(); rs.moveNext())
                 esperadas << rs.text(QStringLiteral("CodigoArticulo")) + u'x' + QString::number(rs.value(QStringLiteral("Cantidad")).toDouble());
             EXPECT_EQ(lineasGuardadas(QStringLiteral("8")), esperadas);
             // One more than the lines brought in, for the unused position 0.
             EXPECT_EQ(app->state<EstadoVenta>().LineasTicket.size(), esperadas.size() + 1);
             // The stored ticket stays as it was.
             EXPECT_EQ(documentos(), antes);
         }},
    });
}

// A customer's prepaid card pays one part of a split bill: held to its
// balance on the split screen and taken off it with the sale, its movement
// row beside the part's document.
TEST_P(RecorridoDia, APrepaidCardPaysAPartOfASplitBill)
{
    recorre({
        {"la entrada de ANA, con la impresora de tickets en COM1", [&] { entraEnCaja(); }},
        {"la mesa 9 dividida en dos, la primera parte con la tarjeta prepago de Lola",
         [&] {
             // The prepaid method and Lola's card with 50,00 on it, as the
             // back office leaves them.
             base().execute(QStringLiteral("INSERT INTO FormasPago (Codigo, Descripcion, TipoImpresion, Orden) "
                                           "VALUES ('TJE', 'TARJETA PREPAGO', 'F', 4)"));
             base().execute(QStringLiteral("INSERT INTO Clientes (CodInterno, Codigo, Nombre, SaldoActual) "
                                           "VALUES ('LP1', 'TLP1', 'Lola Prepago', 50)"));
             // The method was inserted behind the till's back, so the list of methods is loaded
             // again before the split screen offers it.
             CargaFormasCobro(*app);
             // Hides the table of the fixture within this chapter: the name means table 9 from
             // here on.
             const QString mesa = QStringLiteral("9");
             eligeEnPlano(mesa);
             for (int i = 0; i < 3; ++i)
                 pulsa(ventas().panelArticulos->BtArticulo[i]);
             const Centimos total = ACentimos(ventas().LblTotal->text());
             const qsizetype documentosAntes = documentos().size();
             // Declared outside the dialogs because the amount of the first part is known only on
             // the split screen and is checked after it has closed.
             Centimos primera = 0;
             espera(QStringLiteral("FrmCobrar"), [&](QDialog &c) {
                 auto &cobrar = static_cast<FrmCobrar &>(c);
                 esperaCantidad(QStringLiteral("2"));
                 espera(QStringLiteral("FrmDivFac"), [&](QDialog &d) {
                     auto &division = static_cast<FrmDivFac &>(d);
                     dialogos->expect(QStringLiteral("FrmClientes2"), [](QDialog &k) {
                         auto &selector = static_cast<FrmClientes2 &>(k);
                         QTest::keyClicks(selector.TxtBuscar, QStringLiteral("lola"));
                         // Presses the search key instead of waiting for the countdown, so the row
                         // is there at once.
                         selector.CmdBuscar->click();
                         ASSERT_EQ(selector.Rejilla->rowCount(), 1);
                         selector.CmdAceptar->click();
                     });
                     // Column 2 is the customer and column 4 the method. The customer is chosen
                     // first, since a prepaid card needs an owner whose balance can pay.
                     division.PulsaCelda(1, 2);
                     EXPECT_EQ(division.Traspaso->item(1, 2)->text(), QStringLiteral("Lola Prepago"));
                     espera(QStringLiteral("FrmDevForma"), [](QDialog &f) {
                         auto &formas = static_cast<FrmDevForma &>(f);
                         for (int r = 1; r < formas.FormasCobro->rowCount(); ++r)
                             if (formas.FormasCobro->item(r, 0)->text() == u"TJE")
                                 formas.EligeFila(r);
                     });
                     division.PulsaCelda(1, 4);
                     ASSERT_EQ(division.Traspaso->item(1, 7)->text(), QStringLiteral("TJE"));
                     // Read before confirming, while the grid still exists. Column 1 holds the
                     // part's amount as text, which is turned into cents.
                     primera = ACentimos(division.Traspaso->item(1, 1)->text());
                     pulsa(division.fpBtn1);
                 });
                 pulsa(cobrar.CmdDivide);
             });
             pulsa(ventas().CmdF12);
             const QStringList docs = documentos();
             ASSERT_EQ(docs.size(), documentosAntes + 2);
             // The prepaid method was set on row 1, so it has to be on the first of the two new
             // documents.
             EXPECT_TRUE(docs.at(documentosAntes).contains(QStringLiteral(" TJE "))) << docs.join(u',').toStdString();
             const QString codigo = docs.at(documentosAntes).section(u' ', 0, 0);
             db::Connection &c = base();
             const db::Recordset doc = c.query(QStringLiteral("SELECT Importe, Cliente FROM VentasSinZeta WHERE Documento = ?"), {codigo});
             EXPECT_EQ(ACentimos(doc.number(QStringLiteral("Importe"))), primera);
             EXPECT_EQ(doc.text(QStringLiteral("Cliente")).trimmed(), QStringLiteral("LP1"));
             // The balance drops by this part alone: with 50,00 on the card and a part of 4,20,
             // 45,80 remain.
             EXPECT_EQ(ACentimos(c.query(QStringLiteral("SELECT SaldoActual FROM Clientes WHERE CodInterno = 'LP1'"))
                                     .number(QStringLiteral("SaldoActual"))),
                       5000 - primera);
             const db::Recordset mov = c.query(QStringLiteral("SELECT importe, Descripcion FROM movimiento WHERE CodigoCliente = 'LP1'"));
             // A single row shows that the card was charged once, and that the other part left no
             // movement for this customer.
             ASSERT_EQ(mov.recordCount(), 1);
             EXPECT_EQ(ACentimos(mov.number(QStringLiteral("importe"))), primera);
             EXPECT_TRUE(mov.text(QStringLiteral("Descripcion")).startsWith(QStringLiteral("Pago Div. ")));
             // These two bounds give the earlier checks their meaning. A part of zero would match
             // an untouched balance, and a part equal to the total would mean that the bill had
             // not been split.
             EXPECT_GT(primera, 0);
             EXPECT_LT(primera, total);
             EXPECT_TRUE(lineasGuardadas(mesa).isEmpty());
         }},
    });
}

// On the desktop file, the sale's write failing in the middle (the file's
// disk giving an error) is an ordinary failure: the operator is told the
// sale was not stored, nothing is numbered, and the table keeps its lines,
// on screen and stored; paid again, the sale is stored once with them.
TEST_F(RecorridoScreen, APaymentWhoseWriteFailsOnTheDesktopFileLosesNothing)
{
    // Gives the first column of the first row as an integer, which is enough for the COUNT queries
    // below.
    const auto cuenta = [this](const char *sql) { return base().query(QString::fromLatin1(sql)).row(0).at(0).toInt(); };
    recorre({
        {"la entrada de ANA, con la impresora de tickets en COM1", [&] { entraEnCaja(); }},
        {"la mesa 5 servida con tres artículos tecleados",
         [&] { sirveMesa(mesa, {QStringLiteral("0201"), QStringLiteral("0303"), QStringLiteral("0202")}); }},
        {"el cobro falla al escribir la venta: se dice y la mesa sigue con sus líneas",
         [&] {
             // Wraps the till's own connection, so the failure happens inside the real closing of
             // the sale and not in a copy of it.
             auto &cortada = test::SesionCortada::envuelve(app->state<DataEnvironment>().Connection1());
             bool fallada = false;
             // The hook is called before a step and looks at the latest statement of the
             // transaction. It fails the first one that names the sale's lines, when the write is
             // already under way; the flag lets later attempts through.
             cortada.antesDePaso = [&](int) {
                 if (!fallada && cortada.enTransaccion.last().contains(QStringLiteral("LineasVentasSinZeta"), Qt::CaseInsensitive)) {
                     fallada = true;
                     throw db::DbError(db::ErrorKind::ConnectionLost, QStringLiteral("disk I/O error"));
                 }
             };
             // Lines and total are noted before the attempt, to be compared once it has failed.
             const QStringList lineas = lineasGuardadas(mesa);
             const QString total = ventas().LblTotal->text();
             dialogos->expect(QStringLiteral("FrmMensaje"), [this](QDialog &d) {
                 const QString texto = app->state<EstadoDialogos>().TextoMensaje;
                 EXPECT_TRUE(texto.startsWith(QStringLiteral("Error al cerrar ventas "))) << texto.toStdString();
                 ScriptedDialogs::accept()(d);
             });
             pulsa(ventas().FpContado);
             // Proves that the failure was really provoked. Without this, a closing that never met
             // the hook would be judged by the checks below for the wrong reason.
             EXPECT_TRUE(fallada);
             // The hook refers to locals of this chapter, so it must be removed before the chapter
             // ends; the connection goes on being used by the next one.
             cortada.antesDePaso = nullptr;
             EXPECT_EQ(cuenta("SELECT COUNT(*) FROM VentasSinZeta"), 0);
             // The counter must not have moved either: a number taken by a sale that was undone
             // would leave a gap in the series.
             EXPECT_EQ(cuenta("SELECT COUNT(*) FROM ContadorDocumentos WHERE Codigo = 'TA' AND Numero > 0"), 0);
             // The screen has to agree with the database. The table is still current and shows its
             // total, so the operator can pay again without reopening it.
             EXPECT_EQ(app->state<EstadoVenta>().MesaActual, mesa);
             EXPECT_EQ(lineasGuardadas(mesa), lineas);
             EXPECT_EQ(ventas().LblTotal->text(), total);
         }},
        {"cobrada de nuevo, la venta queda guardada una vez con sus tres líneas",
         [&] {
             pulsa(ventas().FpContado);
             // One sale and three lines: nothing of the failed attempt was left behind to be
             // counted twice.
             EXPECT_EQ(cuenta("SELECT COUNT(*) FROM VentasSinZeta"), 1);
             EXPECT_EQ(cuenta("SELECT COUNT(*) FROM LineasVentasSinZeta"), 3);
             EXPECT_TRUE(lineasGuardadas(mesa).isEmpty());
         }},
    });
}


// Follows the balance shown on the payment screen after a card is read. Opening the covers keypad
// has to clear the balance, keep the payment going, and let the sale be closed as usual.
TEST_P(RecorridoDia, AKeypadOpenedFromThePaymentEmptiesTheCardBalanceShown)
{
    recorre({
        {"la entrada de ANA, con la impresora de tickets en COM1", [&] { entraEnCaja(); }},
        {"la mesa 5 servida con tres artículos tecleados",
         [&] { sirveMesa(mesa, {QStringLiteral("0201"), QStringLiteral("0303"), QStringLiteral("0202")}); }},
        {"la tarjeta de Lola leída en el cobro muestra su saldo hasta que se abre el teclado de comensales",
         [&] {
             // The customer is added while the table is waiting to be paid. TLP2 is the code read
             // from the card and LP2 the customer's internal one.
             base().execute(QStringLiteral("INSERT INTO Clientes (CodInterno, Codigo, Nombre, SaldoActual) "
                                           "VALUES ('LP2', 'TLP2', 'Lola Saldo', 30)"));
             espera(QStringLiteral("FrmCobrar"), [&](QDialog &d) {
                 auto &cobrar = static_cast<FrmCobrar &>(d);
                 QTest::keyClicks(cobrar.txtTarjeta, QStringLiteral("TLP2"));
                 // The balance appears some time after the last key, so it is awaited, looking
                 // every 20 milliseconds for up to three seconds.
                 EXPECT_EQ(platform::waitUntil([&] { return !cobrar.LblTarjetaSaldo->text().isEmpty(); }, 3000, 20),
                           platform::WaitResult::Done);
                 EXPECT_EQ(cobrar.LblTarjetaSaldo->text(), QStringLiteral("Saldo tarjeta 30,00€"));
                 esperaCantidad(QStringLiteral("2"));
                 pulsa(cobrar.CmdPax);
                 // The keypad has closed by now, and the balance must not come back with it.
                 EXPECT_TRUE(cobrar.LblTarjetaSaldo->text().isEmpty());
                 EXPECT_EQ(cobrar.CmdPax->caption(), QStringLiteral("2"));
                 // No customer picker or card dialog is queued: with the balance gone the sale is
                 // paid in the ordinary way.
                 pulsa(cobrar.CmdCobrar);
             });
             pulsa(ventas().CmdF12);
             EXPECT_EQ(documentos().size(), 1);
             EXPECT_TRUE(lineasGuardadas(mesa).isEmpty());
         }},
    });
}

// The hotel link switched on in the till's local settings (CON_HOTEL), the
// hotel program's database where RUTA_HOTEL and NOMBRE_HOTEL put it: the
// start-up keeps the link, the payment screen offers the room key and a
// table is charged to a guest's room.
TEST_P(RecorridoDia, TheHotelLinkOfTheLocalSettingsChargesATableToARoom)
{
    // The key of the databases is read from the machine settings because the hotel file is created
    // before the till starts, and the till must later open it with that same key.
    const QString clave = app->machineSettings().getSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Instalacion"),
                                                            QStringLiteral("ClaveBasesDatos"), QString());
    // Ends in a slash, since the file name is joined to it directly, here and in the local
    // settings.
    const QString rutaHotel = carpeta.filePath(QStringLiteral("hotel")) + u'/';
    ASSERT_TRUE(QDir().mkpath(rutaHotel));
    auto hotel = db::openConnection(CadenaConexionBaseDatos(rutaHotel + QStringLiteral("HOTEL.DB"), clave) + QStringLiteral(";Create=True"));
    QFile esquema(QStringLiteral(":/schema/hotel/hotel_cargos.tablas"));
    ASSERT_TRUE(esquema.open(QIODevice::ReadOnly));
    for (const db::SchemaTable &tabla : db::parseSchema(QString::fromUtf8(esquema.readAll()), QStringLiteral("hotel_cargos.tablas")))
        hotel->execute(db::createTableSql(tabla, db::Engine::SQLite));
    hotel->execute(QStringLiteral("INSERT INTO habitaciones (numhab, ocupada, nombre1) VALUES (12, -1, 'Ana Ruiz')"));
    // These settings are written before the till is entered, because the link is taken from them
    // at start-up. Written later, they would not be seen.
    claveLocal("CON_HOTEL", QStringLiteral("S"));
    claveLocal("RUTA_HOTEL", rutaHotel);
    claveLocal("NOMBRE_HOTEL", QStringLiteral("HOTEL.DB"));
    {
        // The kind of link that writes room charges, with its service.
        auto principal = baseServidor.isEmpty()
                             ? db::openConnection(CadenaConexionBaseDatos(carpeta.filePath(QStringLiteral("BASE2003.MDB")), clave))
                             : db::openConnection(QStringLiteral("Provider=PostgreSQL;Database=") + baseServidor);
        // Each parameter is deleted before it is inserted, so the test works whether or not the
        // base already has it. The connection belongs to this block and is closed before the till
        // starts.
        for (const auto &[codigo, valor] : {std::pair{"HOTEL_TIPO", "1"}, std::pair{"HOTEL_TRANSPASO", "RES"}}) {
            principal->execute(QStringLiteral("DELETE FROM Parametros WHERE Codigo = ?"), {QString::fromLatin1(codigo)});
            principal->execute(QStringLiteral("INSERT INTO Parametros (Codigo, Valor, Descripcion) VALUES (?, ?, '')"),
                               {QString::fromLatin1(codigo), QString::fromLatin1(valor)});
        }
    }
    recorre({
        {"la entrada de ANA, con el enlace del hotel en los ajustes de la caja",
         [&] {
             entraEnCaja();
             // The link was not set on the state by the test, as in the other room charge, so
             // finding it here proves that the start-up read it.
             EXPECT_TRUE(app->state<AjustesConexion>().ConHotel);
         }},
        {"la mesa 9 cargada a la habitación 12 con la tecla del hotel del cobro",
         [&] {
             const QString mesa = QStringLiteral("9");
             eligeEnPlano(mesa);
             pulsa(ventas().panelArticulos->BtArticulo[0]);
             const QStringList antes = documentos();
             espera(QStringLiteral("FrmCobrar"), [&](QDialog &c) {
                 auto &cobrar = static_cast<FrmCobrar &>(c);
                 // The key is checked before it is used: it depends on the link being on.
                 EXPECT_TRUE(cobrar.CmdHotel->isVisible());
                 espera(QStringLiteral("FrmHotel2"), [&](QDialog &h) {
                     auto &sala = static_cast<FrmHotel2 &>(h);
                     pulsa(sala.Numeros[1]);
                     // The digits 1 and 2 make room 12, the one given a guest above.
                     pulsa(sala.Numeros[2]);
                     pulsa(sala.Aceptarr[0]);
                     pulsa(sala.CmdCobrar);
                 });
                 pulsa(cobrar.CmdHotel);
             });
             pulsa(ventas().CmdF12);
             QStringList nuevos = documentos();
             for (const QString &d : antes)
                 nuevos.removeOne(d);
             ASSERT_EQ(nuevos.size(), 1);
             const QString nota = nuevos.first().section(u' ', 0, 0);
             EXPECT_TRUE(nota.startsWith(QStringLiteral("A"))) << nota.toStdString();
             db::Recordset cargo = hotel->query(QStringLiteral("SELECT DOCUMENTO, NUMHAB FROM CARGOS"));
             ASSERT_EQ(cargo.recordCount(), 1);
             EXPECT_EQ(cargo.text(QStringLiteral("NUMHAB")), QStringLiteral("12"));
             // The same short reference as in the other room charge, which ties the hotel's row to
             // the till's note.
             EXPECT_EQ(cargo.text(QStringLiteral("DOCUMENTO")), nota.mid(1, 1) + u'A' + QString::number(nota.mid(2).toLongLong()));
         }},
    });
}

} // namespace
} // namespace tpv
