// Chapters of the demo bar's day on customers: credit, delivery notes and
// their invoices; company cards, vouchers and the lists of tables.
#include "recorrido_dia.h"
#include "core/ajustes_maquina.h"
#include "core/conexiones.h"
#include "core/servicios.h"
#include "documents/frm_ver_documento.h"
#include "platform/connection.h"
#include "sales/balanza_ventas.h"
#include "sales/puerto_tarjetas.h"
#include "state/peticion_imprimir.h"
#include "support/pseudo_terminal.h"

#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QSerialPort>
#include <QTest>

namespace tpv {
namespace {

using platform::ScriptedDialogs;
using test::RecorridoDia;

// A new customer entered while two delivery notes go to its account, both
// invoiced from the customer accounts; a company card and a debt paid;
// then the delivery notes of Taller Ruiz, paid in part and invoiced with
// a discount per litre and one line per VAT rate.
TEST_P(RecorridoDia, CustomersBuyOnCreditAndAreInvoiced)
{
    // The first article of the screen sold as a delivery note on credit to
    // the customer `eligeCliente` picks on the payment screen: Taller Ruiz.
    const auto albaranACredito = [&](const std::function<void(FrmClientes2 &)> &eligeCliente) {
        // FpbTotal is pressed before the article at the bar. A later step, which expects this key
        // to be hidden, goes straight to the article instead.
        pulsa(ventas().FpbTotal);
        pulsa(ventas().panelArticulos->BtArticulo[0]);
        // The handler is set up before the press that brings the screen. FrmCobrar appears from
        // the CmdF12 press at the end of this lambda, and that press returns only once the payment
        // is done, so captures by reference stay valid while the handler runs.
        espera(QStringLiteral("FrmCobrar"), [&](QDialog &d) {
            // The cast is unchecked, so the object name given to espera is the only thing that
            // ties the dialog to its class. A name paired with the wrong class would be undefined
            // behaviour, not a failed test.
            auto &cobrar = static_cast<FrmCobrar &>(d);
            // Row 3, column 1 of the grid is the delivery note. visualItemRect answers in viewport
            // coordinates, so the click has to go to viewport() and not to the table itself.
            const QRect albaran = cobrar.Tipo->visualItemRect(cobrar.Tipo->item(3, 1));
            QTest::mouseClick(cobrar.Tipo->viewport(), Qt::LeftButton, {}, albaran.center());
            EXPECT_EQ(app->state<EstadoVenta>().TipoDocumentoVenta, QStringLiteral("A"));
            // Choosing the credit method in the loop below is what opens the customer picker, so
            // its handler must already be in place when the loop runs.
            dialogos->expect(QStringLiteral("FrmClientes2"), [&](QDialog &c) { eligeCliente(static_cast<FrmClientes2 &>(c)); });
            // The method is found by its code and not by a fixed position. SeleccionaFila counts
            // rows from one, so the method at index 2 is row 3; EligePago1 on the split payment
            // screen takes the index as it is.
            const auto &formas = cobrar.sesion().Formas();
            for (int i = 0; i < formas.size(); ++i)
                if (formas.at(i).Codigo == u"CRE")
                    cobrar.SeleccionaFila(i + 1);
            // The picker has closed by now. The label proves that the customer reached the sale
            // before anything is charged to it.
            EXPECT_TRUE(cobrar.LblClientes->text().contains(QStringLiteral("Taller Ruiz"))) << cobrar.LblClientes->text().toStdString();
            pulsa(cobrar.CmdCobrar);
        });
        // Opens the payment screen; everything set up above runs inside this press.
        pulsa(ventas().CmdF12);
    };
    // The steps share one till and one database and depend on their order. The credit method and
    // the customer made in the third step are used by nearly all the later ones, and each invoice
    // step expects only its own delivery note to be pending.
    recorre({
        {"la entrada de ANA, con la impresora de tickets en COM1", [&] { entraEnCaja(); }},
        {"una tapa cobrada al contado en la barra", [&] { cobraTapaEnBarra(); }},
        {"un cliente nuevo dado de alta al cobrar un albarán a crédito en la barra",
         [&] {
             // Two delivery notes charged to a new customer's account, both
             // then invoiced from the customer accounts screen.
             const QString barra = app->state<AjustesCaja>().MesaDefecto;
             eligeEnPlano(barra);
             // The bar must start with no lines, so that each delivery note below holds one
             // article and the invoice made from both can be expected to have two lines.
             ASSERT_TRUE(lineasGuardadas(barra).isEmpty());
             // A credit method, as installations have it.
             base().execute(QStringLiteral(
                 "INSERT INTO FormasPago (Codigo, Descripcion, TipoImpresion, Orden) VALUES ('CRE', 'CREDITO', 'F', 3)"));
             // The methods are loaded again after the insert, so that the loop in albaranACredito
             // finds CRE among the session's Formas. If it were not there, no row would be
             // selected and the picker would not open.
             CargaFormasCobro(*app);
             // Documents already in the base are listed first, because the check at the end of the
             // step is on the two added and not on a fixed count.
             const QStringList antes = documentos();
             // The first note goes through the new customer form. The picker handler only presses
             // CmdNuevo: once the form is saved, the picker has to close by itself with the new
             // customer chosen.
             albaranACredito([&](FrmClientes2 &selector) {
                 dialogos->expect(QStringLiteral("FrmNuevoCliente"), [&](QDialog &n) {
                     auto &ficha = static_cast<FrmNuevoCliente &>(n);
                     QTest::keyClicks(ficha.txtNombre[1], QStringLiteral("Taller Ruiz"));
                     ficha.txtNombre[0]->setText(QStringLiteral("12345678Z"));
                     // The notes are written in their editor and taken back.
                     QTest::mouseClick(ficha.txtObservaciones->viewport(), Qt::LeftButton, {}, QPoint(4, 4));
                     // A failed ASSERT returns from the lambda it stands in, not from the step.
                     // Here it would skip the typing and the save, and the checks after the dialog
                     // would still run.
                     ASSERT_TRUE(ficha.Frame11->isVisible());
                     QTest::keyClicks(ficha.txtNotas, QStringLiteral("Recoge los viernes"));
                     // Takes the text typed in txtNotas back to the form. FpGrabar comes after it,
                     // and the query on Observaciones further down proves that the text made the
                     // whole way to the base.
                     pulsa(ficha.fpBtn7);
                     pulsa(ficha.FpGrabar);
                 });
                 // The form opens inside this press, so its handler is set first. The same nesting
                 // is used for each dialog opened from another one.
                 pulsa(selector.CmdNuevo);
             });
             db::Connection &c = base();
             const QString cliente = codigoCliente(QStringLiteral("Taller Ruiz"));
             // The code is a parameter of the queries that follow. An empty one would make them
             // fail for a reason that is hard to read, so the step stops here.
             ASSERT_FALSE(cliente.isEmpty());
             EXPECT_EQ(c.query(QStringLiteral("SELECT Observaciones FROM Clientes WHERE CodInterno = ?"), {cliente})
                           .text(QStringLiteral("Observaciones")),
                       QStringLiteral("Recoge los viernes"));
             // The second note finds the customer that the first one created. The search is typed
             // in lower case and with part of the name, so "ruiz" has to match "Taller Ruiz".
             albaranACredito([&](FrmClientes2 &selector) {
                 QTest::keyClicks(selector.TxtBuscar, QStringLiteral("ruiz"));
                 selector.CmdBuscar->click();
                 // Exactly one row is needed, because CmdAceptar is pressed without choosing a row
                 // first.
                 ASSERT_EQ(selector.Rejilla->rowCount(), 1);
                 selector.CmdAceptar->click();
             });
             db::Recordset notas = c.query(
                 QStringLiteral("SELECT Documento, Importe, Devido FROM VentasSinZeta WHERE Tipo = 'A' AND Cliente = ? AND FormaPago = 'CRE'"),
                 {cliente});
             // Both notes must be of type A, on the customer's account and with the credit method;
             // a note that went to another customer or method would be missing from this count.
             EXPECT_EQ(notas.recordCount(), 2);
             // Counting all the documents as well shows that the two payments created nothing
             // besides the two notes.
             EXPECT_EQ(documentos().size(), antes.size() + 2);
             // On credit nothing has been collected yet, so what is owed equals the amount of each
             // note.
             for (notas.moveFirst(); !notas.eof(); notas.moveNext())
                 EXPECT_DOUBLE_EQ(notas.number(QStringLiteral("Devido")), notas.number(QStringLiteral("Importe")));
         }},
        {"los dos albaranes del cliente facturados desde el control de pagos de clientes",
         [&] {
             db::Connection &c = base();
             const QString cliente = codigoCliente(QStringLiteral("Taller Ruiz"));
             // The sum is read before invoicing and kept, to be compared both with the preview and
             // with the invoice that is stored.
             const double total = c.query(QStringLiteral("SELECT SUM(Importe) AS t FROM VentasSinZeta WHERE Tipo = 'A' AND Cliente = ?"),
                                          {cliente})
                                      .number(QStringLiteral("t"));
             // The options screen stays once the accounts close; "Salir" ends it.
             espera(QStringLiteral("frmopciones"), [&](QDialog &d) {
                 auto &o = static_cast<FrmOpciones &>(d);
                 // This press opens FrmControlClientes and returns when that screen closes. That
                 // is why the handler for the accounts is also set before CmdOpciones starts the
                 // chain.
                 pulsa(o.Command12);
                 EXPECT_TRUE(o.isVisible());
                 pulsa(o.cmdCancelar);
             });
             espera(QStringLiteral("FrmControlClientes"), [&](QDialog &d) {
                 auto &cuentas = static_cast<FrmControlClientes &>(d);
                 // The row is looked up by the name in column 2, as the position of the customer
                 // depends on what else the base holds. The value -1 stands for not found and is
                 // checked before it is used as a row.
                 int fila = -1;
                 for (int f = 0; f < cuentas.Clientes->rowCount(); ++f)
                     if (cuentas.Clientes->item(f, 2)->text() == u"Taller Ruiz")
                         fila = f;
                 ASSERT_GE(fila, 0);
                 const QRect celda = cuentas.Clientes->visualItemRect(cuentas.Clientes->item(fila, 2));
                 QTest::mouseClick(cuentas.Clientes->viewport(), Qt::LeftButton, {}, celda.center());
                 // Choosing the customer lists its two notes. None is marked yet, so the invoice
                 // key is still off.
                 ASSERT_EQ(cuentas.MshAlbaran->rowCount(), 2);
                 EXPECT_FALSE(cuentas.Command2->isEnabled());  // nothing marked yet
                 // One press marks both notes: the question expected below speaks of 2, and no row
                 // of the notes grid is touched here.
                 pulsa(cuentas.command4);
                 EXPECT_TRUE(cuentas.HayAlbaranesMarcados());
                 EXPECT_TRUE(cuentas.Command2->isEnabled());
                 // "Visualiza" shows the invoice's lines and their total first.
                 espera(QStringLiteral("FrmImprimir"), [&](QDialog &v) {
                     // The preview's lines are read from the shared print request, not from the
                     // widget. rightJustified(53) pads with spaces on the left, so a total of five
                     // characters gets 48 in front. Since contains() on a QStringList compares
                     // whole entries, the line must match in width as well as in amount.
                     const QStringList vista = app->state<PeticionImprimir>().LineasListado;
                     EXPECT_TRUE(vista.contains(FormateaDosDecimales(total).rightJustified(53))) << vista.join(u'|').toStdString();
                     v.accept();
                 });
                 // Opens the preview. It comes before Command2 because invoicing empties the list
                 // of notes.
                 pulsa(cuentas.Command5);
                 // The two questions are set up in the order in which Command2 asks them. The text
                 // has to match in full, down to the space after the opening mark.
                 esperaMensaje(QStringLiteral("¿ Desea realizar la factura de los 2 Albaran seleccionados?"));
                 esperaMensaje(QStringLiteral("¿Desea imprimir la Factura?"), QStringLiteral("Command2"));
                 pulsa(cuentas.Command2);
                 // Notes that have been invoiced leave the list of pending ones.
                 EXPECT_EQ(cuentas.MshAlbaran->rowCount(), 0);
                 pulsa(cuentas.Command1);
             });
             // Starts the chain: the options, from them the accounts, and from these the preview
             // and the questions. When the press returns, all of them are closed and the base can
             // be checked.
             pulsa(ventas().CmdOpciones);
             // There must be a single invoice for the customer, not one for each note.
             const db::Recordset factura =
                 c.query(QStringLiteral("SELECT Documento, Importe FROM VentasSinZeta WHERE Tipo = 'F' AND Cliente = ?"), {cliente});
             ASSERT_EQ(factura.recordCount(), 1);
             EXPECT_DOUBLE_EQ(factura.number(QStringLiteral("Importe")), total);
             // Each of the two notes held one article, so the invoice has two lines.
             EXPECT_EQ(c.query(QStringLiteral("SELECT Linea FROM LineasVentasSinZeta WHERE Documento = ?"),
                               {factura.text(QStringLiteral("Documento"))})
                           .recordCount(),
                       2);
             // The notes are not deleted when invoiced. They stay as type A with Procesado set,
             // and later steps tell pending notes from invoiced ones by that column.
             EXPECT_EQ(c.query(QStringLiteral("SELECT Documento FROM VentasSinZeta WHERE Tipo = 'A' AND Cliente = ? AND Procesado <> 0"),
                               {cliente})
                           .recordCount(),
                       2);
         }},
        {"en la mesa 12, una venta pagada en parte con la tarjeta de empresa de un cliente",
         [&] {
             db::Connection &c = base();
             // Reads the balance from the base at each call, in whole cents, so that the values
             // before and after can be compared exactly.
             const auto saldo = [&] {
                 return ACentimos(c.query(QStringLiteral("SELECT SaldoActual FROM Clientes WHERE CodInterno = '1002'"))
                                      .number(QStringLiteral("SaldoActual")));
             };
             // The company card of Eventos Norte holds 100; the till offers the prepaid card method.
             c.execute(QStringLiteral("UPDATE Clientes SET SaldoActual = 100 WHERE CodInterno = '1002'"));
             // The method is added under the code TJE, which is the one looked for below on the
             // split payment screen and in the stored document.
             c.execute(QStringLiteral("INSERT INTO FormasPago (Codigo, Descripcion, TipoImpresion, Orden, SoloPagos, VisiblesTablets) "
                                      "VALUES ('TJE', 'TARJETA PREPAGO', 'F', 3, ?, ?)"),
                       {false, true});
             CargaFormasCobro(*app);
             // Read after the balance has been set to 100, so this is 10000 cents and the sale
             // must leave 9800.
             const Centimos antes = saldo();
             const QString mesaEmpresa = QStringLiteral("12");
             eligeEnPlano(mesaEmpresa);
             pulsa(ventas().panelArticulos->BtArticulo[0]);
             pulsa(ventas().panelArticulos->BtArticulo[1]);
             // The total is taken from the sales screen while the table still has its lines, since
             // charging empties the table.
             const Centimos total = ACentimos(ventas().LblTotal->text());
             // Kept to find the number of the new document afterwards by leaving out those that
             // were already there.
             const QStringList docsAntes = documentos();
             espera(QStringLiteral("FrmCobrar"), [&](QDialog &d) {
                 auto &cobrar = static_cast<FrmCobrar &>(d);
                 // Here the picker is driven through its methods, with no typing. The search has
                 // to leave one customer, because the choice is made by index 0.
                 espera(QStringLiteral("FrmClientes2"), [](QDialog &s) {
                     auto &selector = static_cast<FrmClientes2 &>(s);
                     selector.Buscar(QStringLiteral("eventos"));
                     ASSERT_EQ(selector.Clientes().size(), 1);
                     selector.EligeCliente(0);
                 });
                 // The customer is chosen before the payment is split, because the split screen
                 // takes the card number from it when it opens.
                 pulsa(cobrar.CmdClientes);
                 espera(QStringLiteral("Frm2Cobros"), [&](QDialog &s) {
                     auto &dos = static_cast<Frm2Cobros &>(s);
                     // The customer's card is read into the card box on opening.
                     EXPECT_EQ(dos.txtTarjeta->text(), QStringLiteral("5002"));
                     EXPECT_TRUE(dos.ClientePorTarjeta);
                     // EligePago1 takes the index in Formas directly, with no shift by one.
                     for (int i = 0; i < dos.sesion().Formas().size(); ++i)
                         if (dos.sesion().Formas().at(i).Codigo == u"TJE")
                             dos.EligePago1(i);
                     // The amount is in cents: 200 is 2,00, the part that the card pays. It is
                     // checked later both in the balance and in Importe1.
                     dos.PonImportePago1(200);
                     // The card screen closes by itself once the card paid.
                     espera(QStringLiteral("frmTEmpresa"), [](QDialog &e) {
                         EXPECT_EQ(static_cast<frmTEmpresa &>(e).lblResultado->text(),
                                   QStringLiteral("Transacción finalizada con éxito"));
                     });
                     // The card screen appears inside this press. Its handler presses no key: it
                     // reads the result only.
                     pulsa(dos.CmdCobrar);
                 });
                 // Opens the screen that splits the payment in two, once the customer is on the
                 // sale.
                 pulsa(cobrar.CmdCobro2);
             });
             pulsa(ventas().CmdF12);
             // Only the card's share leaves the balance: 10000 - 200 = 9800 cents, whatever the
             // total of the sale was.
             EXPECT_EQ(saldo(), antes - 200);
             // What is left after taking out the earlier documents is what this sale created.
             // removeOne drops one entry per old document, so an equal entry added by the sale
             // would still be seen.
             QStringList nuevos = documentos();
             for (const QString &d : docsAntes)
                 nuevos.removeOne(d);
             ASSERT_EQ(nuevos.size(), 1);
             // An entry of documentos() has more text after the document number. section with 0, 0
             // keeps what comes before the first space, which is the key used in the table.
             const db::Recordset cab = c.query(QStringLiteral("SELECT Importe, FormaPago1, Importe1 FROM VentasSinZeta WHERE Documento = ?"),
                                               {nuevos.first().section(u' ', 0, 0)});
             // The document keeps the full amount of the sale, while Importe1 holds just the 2,00
             // paid with the first method.
             EXPECT_EQ(ACentimos(cab.number(QStringLiteral("Importe"))), total);
             EXPECT_EQ(cab.text(QStringLiteral("FormaPago1")), QStringLiteral("TJE"));
             EXPECT_EQ(ACentimos(cab.number(QStringLiteral("Importe1"))), 200);
             // A sale that has been charged leaves no saved lines on its table.
             EXPECT_TRUE(lineasGuardadas(mesaEmpresa).isEmpty());
         }},
        {"lo que debe un documento a crédito, cobrado en la pantalla de cobro de deudas",
         [&] {
             db::Connection &c = base();
             // A debt of 12, where the last two figures add up to it: 10.91 + 1.09 = 12.
             const QString deuda = deudaDeCliente(88, 12, 10.91, 1.09);
             espera(QStringLiteral("FrmCobroDebidos"), [&](QDialog &d) {
                 auto &cobro = static_cast<FrmCobroDebidos &>(d);
                 EXPECT_EQ(cobro.Label9->text(), QStringLiteral("12,00"));
                 EXPECT_EQ(cobro.Label1->text(), QStringLiteral("Bar Cliente Habitual"));
                 // Less than the debt is typed on purpose, so that the step covers a collection
                 // that leaves something owed.
                 cobro.PonImporte(QStringLiteral("5,00"));
                 esperaMensaje(QStringLiteral("Se procede a cobrar 5,00 € \r¿Es Correcto?"));
                 pulsa(cobro.CmdCobrar);
             });
             // The screen is opened through the service that the sales screen uses, without any
             // key. The handler set above runs inside this call, and the debt is updated when it
             // returns.
             Servicio<AccionesPantallaVentas>(*app).AbreCobroDebidos(*app, deuda);
             // 12 owed less 5 collected leaves 7.
             EXPECT_EQ(c.query(QStringLiteral("SELECT Devido FROM VentasSinZeta WHERE Documento = ?"), {deuda}).number(QStringLiteral("Devido")), 7);
             // One collection must be stored, for the 5 typed and not for the whole debt. No
             // method was chosen on the screen, so it has to be stored as CON.
             const db::Recordset cobrado = c.query(QStringLiteral("SELECT ImporteCobrado, FormaCobro FROM Cobros WHERE NDocumento = ?"), {deuda});
             ASSERT_EQ(cobrado.recordCount(), 1);
             EXPECT_EQ(cobrado.number(QStringLiteral("ImporteCobrado")), 5);
             EXPECT_EQ(cobrado.text(QStringLiteral("FormaCobro")), QStringLiteral("CON"));
             // The collection is a settled income of the payment forecast.
             const db::Recordset prevision =
                 c.query(QStringLiteral("SELECT Importe, Facturado FROM PrevisionDePagos WHERE NAlbaran = ? AND EsIngreso = 1"), {deuda});
             ASSERT_EQ(prevision.recordCount(), 1);
             EXPECT_EQ(prevision.number(QStringLiteral("Importe")), 5);
             EXPECT_EQ(prevision.integer(QStringLiteral("Facturado")), 1);
         }},
        {"en la barra, un albarán a cuenta de Taller Ruiz cobrado en parte desde el control de pagos",
         [&] {
             // The step before may leave another table current, so the bar is chosen again before
             // selling.
             eligeEnPlano(app->state<AjustesCaja>().MesaDefecto);
             // This note stays pending after the step: it is paid in part here and is the one that
             // the next step turns into an invoice.
             albaranACredito([&](FrmClientes2 &selector) {
                 QTest::keyClicks(selector.TxtBuscar, QStringLiteral("ruiz"));
                 selector.CmdBuscar->click();
                 selector.CmdAceptar->click();
             });
             db::Connection &c = base();
             const QString cliente = codigoCliente(QStringLiteral("Taller Ruiz"));
             // The two notes of the earlier steps are already marked as processed. COALESCE counts
             // a null Procesado as 0, so a note that was never marked is found too.
             db::Recordset nota = c.query(QStringLiteral("SELECT Documento, Importe FROM VentasSinZeta WHERE Tipo = 'A' AND Cliente = ? "
                                                         "AND COALESCE(Procesado, 0) = 0"),
                                          {cliente});
             ASSERT_EQ(nota.recordCount(), 1);
             const QString documento = nota.text(QStringLiteral("Documento"));
             const Centimos importe = ACentimos(nota.number(QStringLiteral("Importe")));
             // The step collects 1,00 and then expects a debt to remain. A note of 1,00 or less
             // would be paid in full and the "NO" expected in the grid would be wrong.
             ASSERT_GT(importe, 100);
             // The collect key is offered where delivery notes are paid.
             app->state<ParametrosDocumentos>().AlbaranPagoContado = true;
             espera(QStringLiteral("frmopciones"), [&](QDialog &d) {
                 auto &o = static_cast<FrmOpciones &>(d);
                 pulsa(o.Command12);
                 pulsa(o.cmdCancelar);
             });
             espera(QStringLiteral("FrmControlClientes"), [&](QDialog &d) {
                 auto &cuentas = static_cast<FrmControlClientes &>(d);
                 // tocaAlbaranDe has its own ASSERTs, and those return only from the helper. The
                 // wrapper stops this handler too, so that it does not go on with no note chosen.
                 ASSERT_NO_FATAL_FAILURE(tocaAlbaranDe(cuentas, QStringLiteral("Taller Ruiz")));
                 EXPECT_TRUE(cuentas.SonicClickUltra1->isVisibleTo(&cuentas));
                 // The question has to name the exact amount of the note, so its text is built
                 // from the value read from the base.
                 esperaMensaje(QStringLiteral("¿Desea cobrar ") + FormateaCentimos(importe)
                               + QStringLiteral(" de los albaranes seleccionados ?"));
                 espera(QStringLiteral("FrmCobroDebidos2"), [&](QDialog &cd) {
                     auto &cobro = static_cast<FrmCobroDebidos2 &>(cd);
                     EXPECT_EQ(cobro.Label9->text(), FormateaCentimos(importe));
                     // Pressing Text1 asks for a quantity. The answer "1" is set up first, and the
                     // box must then show it with two decimals, as 1,00.
                     esperaCantidad(QStringLiteral("1"));
                     pulsa(cobro.Text1);
                     EXPECT_EQ(cobro.Text1->caption(), QStringLiteral("1,00"));
                     // The cash-movement question is important: its keys come after the countdown.
                     dialogos->expect(QStringLiteral("FrmMensaje"), [this](QDialog &m) {
                         EXPECT_EQ(app->state<EstadoDialogos>().TextoMensaje, QStringLiteral("¿Desea generar un movimiento de caja?"));
                         auto &mensaje = static_cast<FrmMensaje &>(m);
                         // The countdown is moved on by calling its tick by hand, with no waiting
                         // in real time. The loop ends as soon as the timer stops, and the limit
                         // of 5 keeps it from running for ever if it does not.
                         for (int i = 0; i < 5 && mensaje.Timer1->isActive(); ++i)
                             mensaje.Timer1_Timer();
                         // clickButton returns a handler, which is called at once with this
                         // dialog.
                         ScriptedDialogs::clickButton(QStringLiteral("Command1"))(m);
                     });
                     esperaMensaje(QStringLiteral("Se procede a cobrar 1,00 € \r¿Es Correcto?"));
                     pulsa(cobro.CmdCobrar);
                 });
                 // Opens the first question and then the collection screen, so all the handlers
                 // above have to be set before it.
                 pulsa(cuentas.SonicClickUltra1);
                 // A note paid in part is still to be invoiced, so it stays in the list.
                 ASSERT_EQ(cuentas.MshAlbaran->rowCount(), 1);
                 // Paid in part: the grid tells it still owes.
                 EXPECT_EQ(cuentas.MshAlbaran->item(0, FrmControlClientes::kColPagado)->text(), QStringLiteral("NO"));
                 pulsa(cuentas.Command1);
             });
             pulsa(ventas().CmdOpciones);
             // The setting lives in the state shared by the steps, so it is put back before the
             // next one.
             app->state<ParametrosDocumentos>().AlbaranPagoContado = false;
             // What was paid is recorded against the note; what it was sold for stays.
             db::Recordset despues =
                 c.query(QStringLiteral("SELECT Importe, Devido FROM VentasSinZeta WHERE Documento = ?"), {documento});
             // The amount of the note does not change. What is owed goes down by 100 cents, so a
             // note of 3,00 would owe 2,00.
             EXPECT_EQ(ACentimos(despues.number(QStringLiteral("Importe"))), importe);
             EXPECT_EQ(ACentimos(despues.number(QStringLiteral("Devido"))), importe - 100);
             // One collection of 1, equal to what was typed.
             db::Recordset cobro = c.query(QStringLiteral("SELECT ImporteCobrado FROM Cobros WHERE NDocumento = ?"), {documento});
             ASSERT_EQ(cobro.recordCount(), 1);
             EXPECT_DOUBLE_EQ(cobro.number(QStringLiteral("ImporteCobrado")), 1);
         }},
        {"el control de pagos factura el albarán de gasóleo de Taller Ruiz con un descuento por litro tecleado",
         [&] {
             db::Connection &c = base();
             const QString cliente = codigoCliente(QStringLiteral("Taller Ruiz"));
             // This is the note that the step before left partly paid, so Importe and Devido
             // differ here by the 1,00 already collected.
             db::Recordset nota = c.query(QStringLiteral("SELECT Documento, Importe, Devido FROM VentasSinZeta WHERE Tipo = 'A' "
                                                         "AND Cliente = ? AND COALESCE(Procesado, 0) = 0"),
                                          {cliente});
             // Exactly one pending note is needed: the question below counts 1, and the litres of
             // the discount are those of this note.
             ASSERT_EQ(nota.recordCount(), 1);
             const QString documento = nota.text(QStringLiteral("Documento"));
             const Centimos importe = ACentimos(nota.number(QStringLiteral("Importe")));
             const Centimos debe = ACentimos(nota.number(QStringLiteral("Devido")));
             // The note's article is sold by the litre as fuel, 40 litres of it.
             c.execute(QStringLiteral("UPDATE LineasVentasSinZeta SET TipoArticulo = 'H', Cantidad = 40 WHERE Documento = ?"), {documento});
             auto &pd = app->state<ParametrosDocumentos>();
             // The value is kept to be put back at the end of the step, as the setting is shared
             // with the steps that follow.
             const bool desglose = pd.DesgloseAlbaranes;
             // With the breakdown on, the discount gets a line of its own that can be read back at
             // the end. With it off, a later step expects the lines to be joined by VAT rate.
             pd.DesgloseAlbaranes = true;
             espera(QStringLiteral("frmopciones"), [&](QDialog &d) {
                 auto &o = static_cast<FrmOpciones &>(d);
                 pulsa(o.Command12);
                 pulsa(o.cmdCancelar);
             });
             espera(QStringLiteral("FrmControlClientes"), [&](QDialog &d) {
                 auto &cuentas = static_cast<FrmControlClientes &>(d);
                 ASSERT_NO_FATAL_FAILURE(tocaAlbaranDe(cuentas, QStringLiteral("Taller Ruiz")));
                 ASSERT_TRUE(cuentas.Command6->isVisible());
                 // The discount per litre, answered to the quantity that Command6 asks for. With
                 // 40 litres it is 40 x 0,01 = 0,40.
                 esperaCantidad(QStringLiteral("0,01"));
                 esperaMensaje(QStringLiteral("40 x 0,01= -0,40 €\r¿Es correcto?"));
                 pulsa(cuentas.Command6);
                 // The key shows the discount in short form, -0,4, while the question before it
                 // writes the same amount as -0,40.
                 EXPECT_EQ(cuentas.Command6->caption(), QStringLiteral("40L x0,01= -0,4"));
                 // Command2 now asks three things, expected in this order: the invoice itself, the
                 // change of payment method and the printing.
                 esperaMensaje(QStringLiteral("¿ Desea realizar la factura de los 1 Albaran seleccionados?"));
                 // Part of the note was collected: the invoice goes on credit for the rest.
                 esperaMensaje(QStringLiteral("De los Albaran seleccionados hay  1 que ya estan pagados\r se cambia la forma de pago a CREDITO"));
                 esperaMensaje(QStringLiteral("¿Desea imprimir la Factura?"), QStringLiteral("Command2"));
                 pulsa(cuentas.Command2);
                 EXPECT_EQ(cuentas.MshAlbaran->rowCount(), 0);
                 pulsa(cuentas.Command1);
             });
             pulsa(ventas().CmdOpciones);
             // Put back as soon as the screens are closed and before the checks, so a failed
             // ASSERT below does not leave the setting changed.
             pd.DesgloseAlbaranes = desglose;
             // The customer already has an invoice from an earlier step. The descending order puts
             // the latest number first, and the fields are read from that first row.
             db::Recordset factura = c.query(
                 QStringLiteral("SELECT Documento, Importe, Devido FROM VentasSinZeta WHERE Tipo = 'F' AND Cliente = ? ORDER BY Documento DESC"),
                 {cliente});
             ASSERT_GE(factura.recordCount(), 1);
             // The 40 cents of discount lower both figures. For a note of 3,00 with 1,00
             // collected, the invoice would be 2,60 with 1,60 owed.
             EXPECT_EQ(ACentimos(factura.number(QStringLiteral("Importe"))), importe - 40);
             EXPECT_EQ(ACentimos(factura.number(QStringLiteral("Devido"))), debe - 40);
             db::Recordset lineas = c.query(QStringLiteral("SELECT Descripcion FROM LineasVentasSinZeta WHERE Documento = ? ORDER BY Linea"),
                                            {factura.text(QStringLiteral("Documento"))});
             // The discount is the last line of the invoice when ordered by Linea. Only the end of
             // its text is compared, so whatever comes before the litres is left open.
             lineas.moveLast();
             EXPECT_TRUE(lineas.text(QStringLiteral("Descripcion")).endsWith(QStringLiteral(" 40Lx0,01=-0,4")))
                 << lineas.text(QStringLiteral("Descripcion")).toStdString();
         }},
        {"la selección múltiple de clientes factura el gasóleo de Taller Ruiz con el descuento por litro de los ajustes",
         [&] {
             db::Connection &c = base();
             const QString cliente = codigoCliente(QStringLiteral("Taller Ruiz"));
             // The note is put into the base directly: 100 litres, with 150 as the amount of the
             // whole line and not the price of a litre, as the 15000 cents in the check below
             // show.
             albaranDeCliente(QStringLiteral("AW0000000000001"), cliente, {{100, 150, 21, "GASOLEO A", "H"}});
             auto &pd = app->state<ParametrosDocumentos>();
             auto &pc = app->state<ParametrosCobro>();
             // std::tuple takes copies of the three settings, so changing them below does not
             // touch what was kept.
             const auto antes = std::tuple(pd.DesgloseAlbaranes, pc.DtoLimite01, pc.DtoGas01);
             pd.DesgloseAlbaranes = true;
             // The 100 litres of the note are above this limit of 50, so the discount of 0.02 per
             // litre applies: 100 x 0.02 = 2,00.
             pc.DtoLimite01 = 50;
             pc.DtoGas01 = 0.02;
             espera(QStringLiteral("frmopciones"), [&](QDialog &d) {
                 auto &o = static_cast<FrmOpciones &>(d);
                 pulsa(o.Command12);
                 pulsa(o.cmdCancelar);
             });
             espera(QStringLiteral("FrmControlClientes"), [&](QDialog &d) {
                 auto &cuentas = static_cast<FrmControlClientes &>(d);
                 // This key switches the multiple selection on, and its red text tells that it is
                 // on. In this mode a touch on a customer marks the row.
                 pulsa(cuentas.SonicClickUltra2);
                 EXPECT_EQ(cuentas.SonicClickUltra2->foreColor(), QColor(255, 0, 0));
                 // The search covers each column of the grid, so asking for one match also makes
                 // sure that no other cell holds the same text.
                 const auto filas = cuentas.Clientes->findItems(QStringLiteral("Taller Ruiz"), Qt::MatchExactly);
                 ASSERT_EQ(filas.size(), 1);
                 QTest::mouseClick(cuentas.Clientes->viewport(), Qt::LeftButton, {},
                                   cuentas.Clientes->visualItemRect(filas[0]).center());
                 ASSERT_TRUE(cuentas.ClienteMarcado(filas[0]->row()));
                 // In multiple selection the same Command2 key asks about customers and no longer
                 // about notes. No discount is typed here: it has to come from the settings alone.
                 esperaMensaje(QStringLiteral("¿ Desea realizar el cobro de multiples clientes ?"));
                 pulsa(cuentas.Command2);
                 // The mode is switched off again before leaving the screen.
                 pulsa(cuentas.SonicClickUltra2);
                 pulsa(cuentas.Command1);
             });
             pulsa(ventas().CmdOpciones);
             // std::tie binds the three settings by reference, so this single assignment puts back
             // all the kept values. The order must be the same as in the tuple above.
             std::tie(pd.DesgloseAlbaranes, pc.DtoLimite01, pc.DtoGas01) = antes;
             db::Recordset factura = c.query(QStringLiteral("SELECT Documento, Importe FROM VentasSinZeta WHERE Tipo = 'F' "
                                                            "AND Cliente = ? ORDER BY Documento DESC"),
                                             {cliente});
             ASSERT_GE(factura.recordCount(), 1);
             // 150,00 less the 2,00 of discount: 15000 - 200 = 14800 cents.
             EXPECT_EQ(ACentimos(factura.number(QStringLiteral("Importe"))), 15000 - 200);
             // The discount must be there as one line of its own, with a negative amount and the
             // litres and rate in its text.
             EXPECT_EQ(c.query(QStringLiteral("SELECT Linea FROM LineasVentasSinZeta WHERE Documento = ? AND Numerico = -2 "
                                              "AND Descripcion = '_Descuento 100Lx0,02=-2'"),
                               {factura.text(QStringLiteral("Documento"))})
                           .recordCount(),
                       1);
         }},
        {"con el desglose apagado, la factura de un albarán de dos tipos de IVA lleva una línea por tipo",
         [&] {
             db::Connection &c = base();
             const QString cliente = codigoCliente(QStringLiteral("Taller Ruiz"));
             // Three articles at two VAT rates. The second figure is the amount of the line: the
             // two coffees come to 3 together, not to 3 each.
             albaranDeCliente(QStringLiteral("AW0000000000002"), cliente,
                              {{2, 3, 10, "CAFE", "N"}, {1, 5.5, 21, "VINO", "N"}, {1, 1.5, 10, "BOLLO", "N"}});
             auto &pd = app->state<ParametrosDocumentos>();
             const bool desglose = pd.DesgloseAlbaranes;
             // Turned off for this step alone, and put back once the screens are closed.
             pd.DesgloseAlbaranes = false;
             espera(QStringLiteral("frmopciones"), [&](QDialog &d) {
                 auto &o = static_cast<FrmOpciones &>(d);
                 pulsa(o.Command12);
                 pulsa(o.cmdCancelar);
             });
             espera(QStringLiteral("FrmControlClientes"), [&](QDialog &d) {
                 auto &cuentas = static_cast<FrmControlClientes &>(d);
                 ASSERT_NO_FATAL_FAILURE(tocaAlbaranDe(cuentas, QStringLiteral("Taller Ruiz")));
                 esperaMensaje(QStringLiteral("¿ Desea realizar la factura de los 1 Albaran seleccionados?"));
                 // Answers the question that follows with its Command2 key, whatever its text is.
                 dialogos->expect(QStringLiteral("FrmMensaje"), [](QDialog &m) { ScriptedDialogs::clickButton(QStringLiteral("Command2"))(m); });
                 pulsa(cuentas.Command2);
                 pulsa(cuentas.Command1);
             });
             pulsa(ventas().CmdOpciones);
             pd.DesgloseAlbaranes = desglose;
             // The latest of the customer's invoices comes first, and that is the one made in this
             // step.
             db::Recordset factura = c.query(QStringLiteral("SELECT Documento FROM VentasSinZeta WHERE Tipo = 'F' AND Cliente = ? "
                                                            "ORDER BY Documento DESC"),
                                             {cliente});
             ASSERT_GE(factura.recordCount(), 1);
             db::Recordset lineas = c.query(QStringLiteral("SELECT TipoArticulo, IvaArticulo, Numerico FROM LineasVentasSinZeta "
                                                           "WHERE Documento = ? ORDER BY Linea"),
                                            {factura.text(QStringLiteral("Documento"))});
             // Each line is turned into one short text, so that a single comparison covers type,
             // rate, amount, number of lines and order. QString::number writes 4.5 with a point
             // and no trailing zero, whatever the locale.
             QStringList vistas;
             for (lineas.moveFirst(); !lineas.eof(); lineas.moveNext())
                 vistas << lineas.text(QStringLiteral("TipoArticulo")) + u' ' + QString::number(lineas.number(QStringLiteral("IvaArticulo")))
                               + u' ' + QString::number(lineas.number(QStringLiteral("Numerico")));
             // At 10 per cent, 3 + 1.5 = 4.5; at 21 per cent, just the 5.5. The joined lines carry
             // the type X and not the N of the articles.
             EXPECT_EQ(vistas, (QStringList{QStringLiteral("X 10 4.5"), QStringLiteral("X 21 5.5")}));
         }},
        {"en una tienda, la tecla Pedido cierra un albarán pedido de Taller Ruiz sin apuntar dinero en caja",
         [&] {
             db::Connection &c = base();
             const QString cliente = codigoCliente(QStringLiteral("Taller Ruiz"));
             eligeEnPlano(app->state<AjustesCaja>().MesaDefecto);
             auto &pv = app->state<ParametrosPantallaVentas>();
             // The key for orders is expected on the payment screen with EsTienda on. The earlier
             // value is kept and put back after the sale.
             const bool tienda = pv.EsTienda;
             pv.EsTienda = true;
             // Collections and orders are counted first, because earlier steps have already left
             // rows in these tables and the checks are on the difference.
             const qsizetype cobros = c.query(QStringLiteral("SELECT * FROM Cobros")).recordCount();
             const qsizetype pedidos =
                 c.query(QStringLiteral("SELECT * FROM VentasSinZeta WHERE FormaPago = 'PED'")).recordCount();
             // The options key of the steps before ended the last sale's total key.
             EXPECT_FALSE(ventas().FpbTotal->isVisible());
             pulsa(ventas().panelArticulos->BtArticulo[0]);
             espera(QStringLiteral("FrmCobrar"), [&](QDialog &d) {
                 auto &cobrar = static_cast<FrmCobrar &>(d);
                 ASSERT_TRUE(cobrar.BtnPedidos->isVisibleTo(&cobrar));
                 // The question comes first and the picker after it, both from the single press of
                 // BtnPedidos. No payment method is chosen and CmdCobrar is not pressed.
                 esperaMensaje(QStringLiteral("¿Desea cerrar este documento como Albaran pedido?"));
                 dialogos->expect(QStringLiteral("FrmClientes2"), [](QDialog &s) {
                     auto &selector = static_cast<FrmClientes2 &>(s);
                     QTest::keyClicks(selector.TxtBuscar, QStringLiteral("ruiz"));
                     selector.CmdBuscar->click();
                     ASSERT_EQ(selector.Rejilla->rowCount(), 1);
                     selector.CmdAceptar->click();
                 });
                 pulsa(cobrar.BtnPedidos);
             });
             pulsa(ventas().CmdF12);
             pv.EsTienda = tienda;
             // The descending order brings the latest number to the first row, which is the one
             // that the checks on Tipo and Cliente read.
             db::Recordset nota = c.query(QStringLiteral("SELECT Tipo, Cliente FROM VentasSinZeta WHERE FormaPago = 'PED' "
                                                         "ORDER BY Documento DESC"));
             ASSERT_EQ(nota.recordCount(), pedidos + 1);
             EXPECT_EQ(nota.text(QStringLiteral("Tipo")), QStringLiteral("A"));
             EXPECT_EQ(nota.text(QStringLiteral("Cliente")), cliente);
             // Not money: the drawer gets no collection row.
             EXPECT_EQ(c.query(QStringLiteral("SELECT * FROM Cobros")).recordCount(), cobros);
         }},
    });
}

// A company card recharged and a voucher of beers used and sold, the list
// and plan of tables, the privacy policy, the customer search of the
// accounts, a debt in monthly parts, and the QR payments notice.
TEST_P(RecorridoDia, CompanyCardsVouchersAndTheListsOfTables)
{
    // This day does not depend on the one above: it enters the till itself and adds the articles
    // and the voucher it needs. Within it, the steps that change a shared setting put it back
    // before they end.
    recorre({
        {"la entrada de ANA, con la impresora de tickets en COM1", [&] { entraEnCaja(); }},
        {"en la mesa 12, una recarga de la tarjeta de empresa vendida y abonada en su saldo",
         [&] {
             db::Connection &c = base();
             // The balance of customer 1002 in cents, read again at each call.
             const auto saldo = [&] {
                 return ACentimos(c.query(QStringLiteral("SELECT SaldoActual FROM Clientes WHERE CodInterno = '1002'"))
                                      .number(QStringLiteral("SaldoActual")));
             };
             // An article of type E at 25. Selling it is what brings the notice and, after the
             // payment, the recharge screen. Its code is typed on the sales screen below.
             c.execute(QStringLiteral("INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, DescripcionTactil, PVP1, "
                                      "PVP2, IVAarticulo, TipoArticulo, Vendible, LugarPreparacion) "
                                      "VALUES ('9901', '05', 'Recarga 25', 'RECARGA 25', 25, 25, 21, 'E', ?, '0')"),
                       {true});
             // The articles are loaded again, so that the new one can be sold without starting the
             // till afresh.
             RecargaArticulos(*app);
             const Centimos antes = saldo();
             const QString mesaRecarga = QStringLiteral("12");
             eligeEnPlano(mesaRecarga);
             auto &v = ventas();
             // The notice comes while the article is being entered, so it is expected before the
             // code is typed.
             esperaMensaje(QStringLiteral("Para realizar la recarga, cierre la cuenta y introduzca la tarjeta"));
             QTest::keyClicks(v.TxtCodigo, QStringLiteral("9901"));
             QTest::keyClick(v.TxtCodigo, Qt::Key_Return);
             espera(QStringLiteral("FrmCobrar"), [&](QDialog &d) { pulsa(static_cast<FrmCobrar &>(d).CmdCobrar); });
             // The recharge screen opens after the payment, inside the same CmdF12 press, which is
             // why both handlers are set before it.
             espera(QStringLiteral("frmRecargaTEmpresa2"), [&](QDialog &d) {
                 auto &r = static_cast<frmRecargaTEmpresa2 &>(d);
                 r.txtCodigoTarjeta->setText(QStringLiteral("5002"));
                 // Looks up the card just written. The name is checked before the recharge is
                 // accepted, as a wrong card would credit another customer.
                 pulsa(r.Command1);
                 EXPECT_EQ(r.LblNombre->text(), QStringLiteral("Nombre: Eventos Norte S.L."));
                 esperaMensaje(QStringLiteral("Se procede a recargar el saldo en 25€ ¿Esta todo correcto? "));
                 pulsa(r.CmdAceptar);
             });
             pulsa(v.CmdF12);
             // The price of the article goes to the card: 25 x 100 = 2500 cents.
             EXPECT_EQ(saldo(), antes + 2500);
             EXPECT_TRUE(lineasGuardadas(mesaRecarga).isEmpty());
         }},
        {"en la mesa 12, una caña pagada con el bono de cañas del cliente desde el editor de la línea",
         [&] {
             db::Connection &c = base();
             // The use of vouchers is a setting of the till. It is turned on for this step and off
             // again on its last line.
             app->state<ParametrosCobro>().UsoBonos = true;
             // A voucher of 10 beers with 8 used, tied to article 0101, which is the one sold
             // below.
             c.execute(QStringLiteral("INSERT INTO Bonos (CodigoTarjeta, Nombre, ArticuloBono, CodArticuloBono, BonoFamilia, "
                                      "CodigoCliente, NombreCliente, FechaExpedicion, Numero, MaxBono, Observaciones) "
                                      "VALUES ('B12', '10 cañas', 'Caña', '0101', ?, '1001', 'Bar Cliente Habitual', ?, 8, 10, '1')"),
                       {false, QDate::currentDate()});
             const QString mesaBono = QStringLiteral("12");
             eligeEnPlano(mesaBono);
             auto &v = ventas();
             QTest::keyClicks(v.TxtCodigo, QStringLiteral("0101"));
             QTest::keyClick(v.TxtCodigo, Qt::Key_Return);
             // Three dialogs lie one inside another here: a touch on the line opens its editor,
             // the editor's button opens the voucher search, and the search closes when the
             // voucher is used.
             espera(QStringLiteral("FrmModificarLinea"), [&](QDialog &d) {
                 dialogos->expect(QStringLiteral("FrmBuscaCodigoBono"), [&](QDialog &b) {
                     auto &bono = static_cast<FrmBuscaCodigoBono &>(b);
                     bono.Text1->setText(QStringLiteral("B12"));
                     // The label shows what is left on the voucher: 10 - 8 = 2.
                     EXPECT_EQ(bono.Label1->text(), QStringLiteral("2"));
                     EXPECT_EQ(bono.Label11->text(), QStringLiteral("Bar Cliente Habitual"));
                     EXPECT_TRUE(bono.SonicClickUltra1->isVisibleTo(&bono));
                     pulsa(bono.SonicClickUltra1);
                 });
                 static_cast<FrmModificarLinea &>(d).botonmodifica[9]->click();
             });
             // The line just sold is in row 1 of the grid; the touch on it opens the line editor.
             const QRect celda = v.Prueba->visualItemRect(v.Prueba->item(1, 1));
             QTest::mouseClick(v.Prueba->viewport(), Qt::LeftButton, {}, celda.center());
             // The line is read from the base and not from the screen. It must still be a single
             // one: the voucher changes the line in place, marking its text and setting its price
             // to 0.
             db::Recordset rs = DameLineasMesa(*app, mesaBono);
             ASSERT_EQ(rs.recordCount(), 1);
             EXPECT_EQ(rs.text(QStringLiteral("Descripcion")), QStringLiteral(".BONO. Caña"));
             EXPECT_EQ(rs.number(QStringLiteral("Precio")), 0);
             // Using the voucher adds one to the count of those spent: 8 + 1 = 9.
             EXPECT_EQ(c.query(QStringLiteral("SELECT Numero FROM Bonos WHERE CodigoTarjeta = 'B12'")).number(QStringLiteral("Numero")), 9);
             // The line paid by the voucher closes the table at no charge.
             espera(QStringLiteral("FrmCobrar"), [&](QDialog &d) { pulsa(static_cast<FrmCobrar &>(d).CmdCobrar); });
             pulsa(v.CmdF12);
             EXPECT_TRUE(lineasGuardadas(mesaBono).isEmpty());
             app->state<ParametrosCobro>().UsoBonos = false;
         }},
        {"con el plano gráfico apagado, la lista de mesas: la Terraza en filas de diez, un toque abre la 16 y otro vuelve a la 5",
         [&] {
             const QString terraza = QStringLiteral("16");
             auto &pantalla = app->state<ParametrosPantallaVentas>();
             // Chooses between the list and the drawn plan when CmdPlaning is pressed. The value
             // is kept here and put back after both visits to the list.
             const bool grafico = pantalla.PlaningGrafico;
             pantalla.PlaningGrafico = false;
             // Touches the only cell with this text. Two equal cells, or none, end the helper with
             // no click, and the message names the text.
             const auto toca = [&](QTableWidget *rejilla, const QString &texto) {
                 const auto celdas = rejilla->findItems(texto, Qt::MatchExactly);
                 ASSERT_EQ(celdas.size(), 1) << texto.toStdString();
                 QTest::mouseClick(rejilla->viewport(), Qt::LeftButton, {},
                                   rejilla->visualItemRect(celdas.first()).center());
             };
             // Finds a table by the key of its cell, because the text shown may differ from it.
             // The return type is written out since the two returns, an item and nullptr, would
             // not deduce to the same type. A null result means that the table is not in the place
             // now listed.
             const auto celdaDe = [](FrmPlaning &lista, const QString &n) -> QTableWidgetItem * {
                 for (int f = 0; f < lista.Mesas->rowCount(); ++f)
                     for (int col = 0; col < lista.Mesas->columnCount(); ++col)
                         if (lista.ClaveCelda(f, col) == n)
                             return lista.Mesas->item(f, col);
                 return nullptr;
             };
             espera(QStringLiteral("FrmPlaning"), [&](QDialog &d) {
                 auto &lista = static_cast<FrmPlaning &>(d);
                 EXPECT_EQ(lista.Mesas->columnCount(), 10);
                 // The tables listed are those of the place chosen, so the place is touched before
                 // looking for table 16.
                 toca(lista.LugarServicio, QStringLiteral("Terraza"));
                 QTableWidgetItem *celda = celdaDe(lista, terraza);
                 ASSERT_NE(celda, nullptr);
                 EXPECT_EQ(celda->background().color(), QColor(0, 192, 0));
                 // A touch on a table closes the list and makes that table the current one, which
                 // is checked once CmdPlaning returns.
                 QTest::mouseClick(lista.Mesas->viewport(), Qt::LeftButton, {},
                                   lista.Mesas->visualItemRect(celda).center());
             });
             pulsa(ventas().CmdPlaning);
             EXPECT_EQ(app->state<EstadoVenta>().MesaActual, terraza);
             // The list opens on the Terrace again: the place chosen is kept.
             espera(QStringLiteral("FrmPlaning"), [&](QDialog &d) {
                 auto &lista = static_cast<FrmPlaning &>(d);
                 EXPECT_NE(lista.LugarSeleccionado, QStringLiteral("X"));
                 EXPECT_NE(celdaDe(lista, terraza), nullptr);
                 QTableWidgetItem *celda = nullptr;
                 // Changes the place to the one of the table the day started with. The cell is
                 // looked up after this touch, because the grid then lists other tables.
                 toca(lista.LugarServicio, QStringLiteral("Salón"));
                 celda = celdaDe(lista, mesa);
                 ASSERT_NE(celda, nullptr);
                 QTest::mouseClick(lista.Mesas->viewport(), Qt::LeftButton, {},
                                   lista.Mesas->visualItemRect(celda).center());
             });
             pulsa(ventas().CmdPlaning);
             // Put back before the checks, so that the steps after this one get the plan they
             // expect.
             pantalla.PlaningGrafico = grafico;
             EXPECT_EQ(app->state<EstadoVenta>().MesaActual, mesa);
             EXPECT_FALSE(mesaAbierta(terraza));  // left empty, it closes
         }},
        {"en el plano gráfico, la Terraza dibujada por formas y la 5 elegida en la rejilla de todas las mesas",
         [&] {
             auto &pantalla = app->state<ParametrosPantallaVentas>();
             const bool grafico = pantalla.PlaningGrafico;
             pantalla.PlaningGrafico = true;
             espera(QStringLiteral("frmPlanoGrafico"), [&](QDialog &d) {
                 auto &plano = static_cast<frmPlanoGrafico &>(d);
                 // The place is matched by the start of its text, so an entry with something after
                 // the name is still found; the first match is touched.
                 const auto entra = [&](const QString &nombre) {
                     const auto lugares = plano.LugarServicio->findItems(nombre, Qt::MatchStartsWith);
                     ASSERT_FALSE(lugares.isEmpty()) << nombre.toStdString();
                     QTest::mouseClick(plano.LugarServicio->viewport(), Qt::LeftButton, {},
                                       plano.LugarServicio->visualItemRect(lugares.first()).center());
                 };
                 entra(QStringLiteral("Terraza"));
                 // Each table of the terrace needs a picture that is not empty and that covers
                 // exactly the rectangle of its piece on the plan.
                 for (const QString &n : {QStringLiteral("16"), QStringLiteral("17")}) {
                     QLabel *dibujo = plano.dibujo(n);
                     ASSERT_NE(dibujo, nullptr);
                     EXPECT_FALSE(dibujo->pixmap().isNull());
                     EXPECT_EQ(dibujo->geometry(), plano.pieza(n)->geometry());
                 }
                 // This entry replaces the drawing with a grid of all the tables.
                 entra(QStringLiteral("Todas"));
                 ASSERT_TRUE(plano.Mesas->isVisible());
                 // Both stay at -1 if the table is not found. Checking the row is enough, as the
                 // two are set together.
                 int fila = -1, columna = -1;
                 for (int f = 0; f < plano.Mesas->rowCount(); ++f)
                     for (int col = 0; col < 10; ++col)
                         if (plano.ClaveCelda(f, col) == mesa)
                             fila = f, columna = col;
                 ASSERT_GE(fila, 0);
                 // The grid may be longer than the screen. Without scrolling first, the rectangle
                 // of the cell could lie outside the viewport and the click would miss it.
                 plano.Mesas->scrollToItem(plano.Mesas->item(fila, columna));
                 QTest::mouseClick(plano.Mesas->viewport(), Qt::LeftButton, {},
                                   plano.Mesas->visualItemRect(plano.Mesas->item(fila, columna)).center());
             });
             pulsa(ventas().CmdPlaning);
             pantalla.PlaningGrafico = grafico;
             EXPECT_EQ(app->state<EstadoVenta>().MesaActual, mesa);
         }},
        {"la política de privacidad preparada y grabada desde el selector de clientes del cobro en la barra",
         [&] {
             const QString barra = app->state<AjustesCaja>().MesaDefecto;
             eligeEnPlano(barra);
             pulsa(ventas().FpbTotal);
             pulsa(ventas().panelArticulos->BtArticulo[0]);
             espera(QStringLiteral("FrmCobrar"), [&](QDialog &d) {
                 // The dialogs go three deep: payment, picker and privacy form, with the notice of
                 // the saved document on top. Each handler is set just before the press that opens
                 // its dialog.
                 auto &cobrar = static_cast<FrmCobrar &>(d);
                 dialogos->expect(QStringLiteral("FrmClientes2"), [&](QDialog &c) {
                     auto &selector = static_cast<FrmClientes2 &>(c);
                     dialogos->expect(QStringLiteral("FrmConsentimiento"), [&](QDialog &f) {
                         auto &consentimiento = static_cast<FrmConsentimiento &>(f);
                         QTest::keyClicks(consentimiento.Text1, QStringLiteral("Bar Demo"));
                         QTest::keyClicks(consentimiento.Text2, QStringLiteral("B48000000"));
                         // Prepares the text from the two boxes and lists it in 15 lines, so the
                         // boxes are filled in before it is pressed.
                         pulsa(consentimiento.SonicClickUltra1);
                         EXPECT_EQ(consentimiento.List1->count(), 15);
                         dialogos->expect(QStringLiteral("FrmMensajeTiempo"), [&](QDialog &m) {
                             EXPECT_EQ(app->state<EstadoDialogos>().TextoMensaje, QStringLiteral("Documento grabado"));
                             // The notice is closed by accepting it, without pressing any key on
                             // it.
                             m.accept();
                         });
                         // Saves the document and brings the notice; the form itself is closed by
                         // Command1 afterwards.
                         pulsa(consentimiento.SonicClickUltra3);
                         pulsa(consentimiento.Command1);
                     });
                     // Opens the privacy form from the picker, which is still open when the form
                     // closes.
                     pulsa(selector.SonicClickUltra1);
                     // Left without choosing: the sale keeps no customer.
                     esperaMensaje(QStringLiteral("¿Desea borrar la asignación  del cliente?"), QStringLiteral("Command2"));
                     pulsa(selector.cmdSalir);
                 });
                 pulsa(cobrar.CmdClientes);
                 // The sale is charged with no customer, so looking at the privacy policy does not
                 // get in the way of an ordinary payment.
                 pulsa(cobrar.CmdCobrar);
             });
             pulsa(ventas().CmdF12);
             EXPECT_TRUE(lineasGuardadas(barra).isEmpty());
             // The document is checked on disk, in the till's folder, to prove that it was written
             // and not just announced. The line looked for joins the two values typed in the form.
             QFile documento(app->folder().file(QStringLiteral("consentiemiento.txt")));
             ASSERT_TRUE(documento.open(QIODevice::ReadOnly));
             EXPECT_TRUE(documento.readAll().contains("Responsable: Identidad:Bar Demo - CIF:B48000000"));
         }},
        {"el control de pagos busca un cliente por su nombre y recorre la lista con las flechas",
         [&] {
             espera(QStringLiteral("frmopciones"), [&](QDialog &d) {
                 auto &o = static_cast<FrmOpciones &>(d);
                 pulsa(o.Command12);
                 pulsa(o.cmdCancelar);
             });
             espera(QStringLiteral("FrmControlClientes"), [&](QDialog &d) {
                 auto &cuentas = static_cast<FrmControlClientes &>(d);
                 // The length of the full list, to check later that an empty search brings all the
                 // customers back. More than one is needed for the arrows to have somewhere to go.
                 const int todos = cuentas.Clientes->rowCount();
                 ASSERT_GT(todos, 1);
                 // Types a search in the prompt that Command3 opens, which is the new customer
                 // form used with its txtTexto box. An empty text removes the filter.
                 const auto busca = [&](const QString &texto) {
                     dialogos->expect(QStringLiteral("FrmNuevoCliente"), [this, texto](QDialog &p) {
                         auto &prompt = static_cast<FrmNuevoCliente &>(p);
                         QTest::keyClicks(prompt.txtTexto, texto);
                         pulsa(prompt.FpGrabar);
                     });
                     pulsa(cuentas.Command3);
                 };
                 busca(QStringLiteral("Eventos"));
                 ASSERT_EQ(cuentas.Clientes->rowCount(), 1);
                 // The customer found is also the chosen one, with no touch on its row.
                 EXPECT_EQ(cuentas.ClienteCodigo, QStringLiteral("1002"));
                 // A till that searches by tax number: the customer found is
                 // chosen as well, though its name is not what was typed.
                 busca(QString());
                 // The way of searching is read from this setting. It is changed for one search
                 // only and set to 1 straight after, so that the ones that follow go by name
                 // again.
                 GuardaAjuste(*app, kSeccionValoresDefecto, QStringLiteral("BusquedaCliente"), QStringLiteral("5"));
                 busca(QStringLiteral("B95"));
                 GuardaAjuste(*app, kSeccionValoresDefecto, QStringLiteral("BusquedaCliente"), QStringLiteral("1"));
                 ASSERT_EQ(cuentas.Clientes->rowCount(), 1);
                 EXPECT_EQ(cuentas.ClienteCodigo, QStringLiteral("1002"));
                 // The row must be selected as well, and not just the code remembered, since the
                 // arrows move from the current row.
                 EXPECT_EQ(cuentas.Clientes->currentRow(), 0);
                 busca(QString());
                 // With the filter gone, the whole list is back and starts from its first row.
                 ASSERT_EQ(cuentas.Clientes->rowCount(), todos);
                 EXPECT_EQ(cuentas.Clientes->currentRow(), 0);
                 pulsa(cuentas.cmdabajo);
                 EXPECT_EQ(cuentas.Clientes->currentRow(), 1);
                 // Column 8 of the grid holds the customer's code. Moving with the arrow has to
                 // change the chosen customer together with the row.
                 EXPECT_EQ(cuentas.ClienteCodigo, cuentas.Clientes->item(1, 8)->text());
                 pulsa(cuentas.cmdArriba);
                 EXPECT_EQ(cuentas.Clientes->currentRow(), 0);
                 // The arrows keep the filter; a press on a customer's row
                 // goes back to all its notes.
                 // A filter lists under the hourglass and leaves the arrow.
                 pulsa(cuentas.Option1[3]);
                 // overrideCursor() returns null when no cursor has been set over the
                 // application's own, so this tells that the hourglass was taken off again.
                 EXPECT_FALSE(QGuiApplication::overrideCursor());
                 pulsa(cuentas.cmdabajo);
                 EXPECT_TRUE(cuentas.Option1[3]->isChecked());
                 // The arrow has already gone down to this row, so the touch need not change the
                 // current one, and the filter must still go back to Option1[0].
                 QTest::mouseClick(cuentas.Clientes->viewport(), Qt::LeftButton, {},
                                   cuentas.Clientes->visualItemRect(cuentas.Clientes->item(1, 1)).center());
                 EXPECT_EQ(cuentas.Clientes->currentRow(), 1);
                 EXPECT_TRUE(cuentas.Option1[0]->isChecked());
                 pulsa(cuentas.Command1);
             });
             pulsa(ventas().CmdOpciones);
         }},
        {"en la mesa 12, un bono de cañas vendido crea su tarjeta con el artículo buscado",
         [&] {
             db::Connection &c = base();
             // An article of type B, a voucher. Selling it is what makes the till offer to create
             // the card.
             c.execute(QStringLiteral("INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, DescripcionTactil, PVP1, "
                                      "IVAarticulo, TipoArticulo, Vendible, LugarPreparacion) "
                                      "VALUES ('9902', '05', 'Bono 5 cañas', 'BONO 5 CAÑAS', 9, 21, 'B', ?, '0')"),
                       {true});
             RecargaArticulos(*app);
             const QString mesaBono = QStringLiteral("12");
             eligeEnPlano(mesaBono);
             auto &v = ventas();
             // Entering the code of the article brings this question and then the form. Both are
             // set up before the typing, with the article search and the notice inside the form's
             // handler.
             esperaMensaje(QStringLiteral("¿Desea crear la tarjeta Bono?"));
             espera(QStringLiteral("FrmCreaBono"), [&](QDialog &d) {
                 auto &f = static_cast<FrmCreaBono &>(d);
                 // The name of the voucher comes already filled in from the article sold.
                 EXPECT_EQ(f.TxtCodigo[1]->text(), QStringLiteral("Bono 5 cañas"));
                 f.TxtCodigo[0]->setText(QStringLiteral("CB12"));
                 espera(QStringLiteral("FrmBuscar"), [&](QDialog &b) {
                     auto &buscar = static_cast<FrmBuscar &>(b);
                     // The search is driven through its own methods, and the article is picked by
                     // code. Accepting the dialog hands it back to the form.
                     buscar.TxtBuscar->setText(QStringLiteral("0101"));
                     buscar.Busca();
                     buscar.seleccionaArticulo(QStringLiteral("0101"));
                     buscar.accept();
                 });
                 pulsa(f.Command2);
                 // The number of uses of the voucher, written after the article has been chosen
                 // and before saving.
                 f.TxtCodigo[2]->setText(QStringLiteral("5"));
                 dialogos->expect(QStringLiteral("FrmMensajeTiempo"), [&](QDialog &m) {
                     EXPECT_EQ(app->state<EstadoDialogos>().TextoMensaje, QStringLiteral("Datos grabados correctamente"));
                     m.accept();
                 });
                 pulsa(f.Command1);
             });
             QTest::keyClicks(v.TxtCodigo, QStringLiteral("9902"));
             QTest::keyClick(v.TxtCodigo, Qt::Key_Return);
             // The card exists as soon as the article is entered, before the sale is charged. It
             // starts with 5 uses and none spent, so Numero counts uses made and not those left.
             db::Recordset b = c.query(QStringLiteral("SELECT CodArticuloBono, MaxBono, Numero FROM Bonos WHERE CodigoTarjeta = 'CB12'"));
             ASSERT_EQ(b.recordCount(), 1);
             EXPECT_EQ(b.text(QStringLiteral("CodArticuloBono")), QStringLiteral("0101"));
             EXPECT_EQ(b.number(QStringLiteral("MaxBono")), 5);
             EXPECT_EQ(b.number(QStringLiteral("Numero")), 0);
             espera(QStringLiteral("FrmCobrar"), [&](QDialog &d) { pulsa(static_cast<FrmCobrar &>(d).CmdCobrar); });
             pulsa(v.CmdF12);
             EXPECT_TRUE(lineasGuardadas(mesaBono).isEmpty());
         }},
        {"lo que debe un documento a crédito, fraccionado en dos apuntes mensuales",
         [&] {
             db::Connection &c = base();
             // A debt of 20, made of 18.18 + 1.82.
             const QString deuda = deudaDeCliente(90, 20, 18.18, 1.82);
             espera(QStringLiteral("FrmCobroDebidos"), [&](QDialog &d) {
                 auto &cobro = static_cast<FrmCobroDebidos &>(d);
                 // With this box ticked, CmdCobrar opens the payment plan and collects nothing.
                 cobro.Check1->setChecked(true);
                 // The string is the object name of the dialog and has to match it letter by
                 // letter, even though the class is written without the ñ.
                 espera(QStringLiteral("FrmAñadePagoInfreso"), [&](QDialog &p) {
                     auto &plan = static_cast<FrmAnadePagoInfreso &>(p);
                     // The scheme option is touched on its mark.
                     QTest::mouseClick(plan.ChPagos[0], Qt::LeftButton, {}, QPoint(8, plan.ChPagos[0]->height() / 2));
                     // The scheme chosen gives two entries, whose amounts are filled in one by one
                     // below.
                     ASSERT_EQ(plan.MSHFlexGrid1->rowCount(), 2);
                     for (int fila = 0; fila < 2; ++fila) {
                         // The handler is set again on each turn, just before the editor opens,
                         // because each one serves for a single opening. The two entries of 10 add
                         // up to the 20 owed.
                         espera(QStringLiteral("FrmModificaPago"), [&](QDialog &e) {
                             auto &editor = static_cast<FrmModificaPago &>(e);
                             editor.Text5->setText(QStringLiteral("10"));
                             pulsa(editor.CmdCobrar);
                         });
                         plan.EditaApunte(fila, false);
                     }
                     esperaMensaje(QStringLiteral("Se han grabado 2 apuntes"));
                     pulsa(plan.CmdCobrar);
                 });
                 pulsa(cobro.CmdCobrar);
             });
             Servicio<AccionesPantallaVentas>(*app).AbreCobroDebidos(*app, deuda);
             // Planning is not collecting: the debt stays whole at 20.
             EXPECT_EQ(c.query(QStringLiteral("SELECT Devido FROM VentasSinZeta WHERE Documento = ?"), {deuda}).number(QStringLiteral("Devido")), 20);
             // The entries are waiting to be paid, so Facturado is 0; a debt collected on the spot
             // is stored with 1.
             const db::Recordset plan =
                 c.query(QStringLiteral("SELECT Importe FROM PrevisionDePagos WHERE NAlbaran = ? AND EsIngreso = 1 AND Facturado = 0"), {deuda});
             EXPECT_EQ(plan.recordCount(), 2);
         }},
        {"el aviso de pagos por QR parpadea, muestra el pago y se apaga al salir",
         [&] {
             auto &v = ventas();
             // This flag tells the till that there are payments to show. The step ends by checking
             // that leaving the notices has set it to "NO".
             kAlgoZapper.guarda(*app, QStringLiteral("SI"));
             // The payment is put in as not yet dealt with, with Tratado at 0, and in the name of
             // a document that the till may not have.
             base().execute(
                 QStringLiteral("INSERT INTO Zapper (Z, Tratado, MerchantOrderId, TableName, CustomerFullName, WaiterName, "
                                "PaymentDate, InvoicedAmount, PaidAmount) VALUES (0, 0, 'TA0000000000077', 'Mesa 19', "
                                "'Eva Sanz', 'ANA', '05/03/2024 10:15:22', 12, 12)"));
             // The tick that looks for payments is called by hand, so the step does not wait for
             // the timer. It has to run before the notice key is pressed.
             v.Timer5_Timer();
             espera(QStringLiteral("FrmAvisosZapper"), [this](QDialog &d) {
                 auto &avisos = static_cast<FrmAvisosZapper &>(d);
                 ASSERT_EQ(avisos.Traspaso->rowCount(), 1);
                 // The number is shown short: the zeros between the prefix TA and 77 are dropped.
                 EXPECT_EQ(avisos.Traspaso->item(0, 0)->text(), QStringLiteral("TA77"));
                 // A touch on the payment shows its document; one the till
                 // has not stored opens the window without document data.
                 const bool guardado = !base().query(QStringLiteral("SELECT Documento FROM VentasSinZeta WHERE Documento = "
                                                                    "'TA0000000000077'")).isEmpty();
                 // The window opens whether the document is stored or not, and only its heading
                 // differs. The value is captured before the touch, so the same handler serves
                 // both cases.
                 espera(QStringLiteral("FrmVerDocumento"), [guardado, this](QDialog &v) {
                     auto &ver = static_cast<FrmVerDocumento &>(v);
                     EXPECT_EQ(ver.LblCabecera->text(), guardado ? QStringLiteral("TA0000000000077") : QString());
                     pulsa(ver.cmdCancelar);
                 });
                 QTest::mouseClick(avisos.Traspaso->viewport(), Qt::LeftButton, {},
                                   avisos.Traspaso->visualItemRect(avisos.Traspaso->item(0, 0)).center());
                 pulsa(avisos.Command1);
             });
             // Opens the notices, and returns once Command1 has closed them. After that the key
             // must be gone from the sales screen.
             pulsa(v.SonicClickUltra1);
             EXPECT_FALSE(v.SonicClickUltra1->isVisible());
             EXPECT_EQ(kAlgoZapper.lee(*app), QStringLiteral("NO"));
         }},
    });
}

// The card and barcode reader on COM3, set in the till's local settings:
// each screen takes its own share of a read. The sales screen looks up the
// first 30 characters (the barcode of the demo's first article followed by
// five more), the payment screen's customer search takes the whole read.
TEST_P(RecorridoDia, EachScreenTakesItsShareOfACardRead)
{
    // A pair of linked terminals stands in for the reader: the test writes on the device side, and
    // the till opens the other side as if it were a serial port.
    test::PseudoTerminal lector;
    ASSERT_TRUE(lector.isValid());
    // Stored further down as the barcode of the demo's first article. The read sent later adds
    // five characters, so it matches only if the till cuts it at 30.
    const QString codigo30 = QStringLiteral("843000000000000000000000000017");
    {
        // The local settings are in a database of their own, opened with the password kept in the
        // machine settings. All this is done before entering the till, which opens the reader's
        // port on the way in.
        const QString clave = app->machineSettings().getSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Instalacion"),
                                                                QStringLiteral("ClaveBasesDatos"), QString());
        auto local = db::openConnection(CadenaConexionBaseDatos(carpeta.filePath(QStringLiteral("ParametrosLocales.mdb")), clave));
        // The old row is deleted first, so that there is a single value for the port whatever the
        // demo had.
        local->execute(QStringLiteral("DELETE FROM ParametrosLocales WHERE Codigo = 'PUERTOSCANER'"));
        local->execute(QStringLiteral("INSERT INTO ParametrosLocales (Codigo, Valor, Descripcion) VALUES ('PUERTOSCANER', 'COM3', '')"));
        // The connection is closed before the till starts to work with the same file.
        local->close();
    }
    // Maps the name COM3 to the path of the pseudo terminal, which is where the port is really
    // opened.
    app->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Puertos"), QStringLiteral("COM3"),
                                       lector.slavePath());
    // Declared outside the steps because the first one fills it in and the second one compares
    // with it.
    QString articulo;
    recorre({
        {"la entrada de ANA, con el lector de tarjetas en COM3",
         [&] {
             entraEnCaja();
             // The pointer is tested before it is used, as no port object exists if the reader was
             // not opened. Without an open port the waits below would just run out of time.
             ASSERT_TRUE(app->state<PuertoTarjetas>().MSTarjetas && app->state<PuertoTarjetas>().MSTarjetas->isOpen());
             articulo = base().query(QStringLiteral("SELECT Codigo FROM MaestroArticulos ORDER BY Codigo")).text(QStringLiteral("Codigo"));
             base().execute(QStringLiteral("UPDATE MaestroArticulos SET CodigoBarras = ? WHERE Codigo = ?"), {codigo30, articulo});
         }},
        {"una lectura de 35 caracteres en la pantalla de ventas busca sus 30 primeros: el artículo entra en la cuenta",
         [&] {
             // A reference to the live lines of the sale, so the wait below sees the new one
             // arrive; the size before is a copy.
             const auto &lineas = app->state<EstadoVenta>().LineasTicket;
             const qsizetype antes = lineas.size();
             // 30 + 5 = 35 characters, ended by the carriage return that closes a read. toLatin1
             // sends one byte for each character.
             ASSERT_TRUE(lector.writeFromDevice((codigo30 + QStringLiteral("12345\r")).toLatin1()));
             // qWaitFor keeps the event loop running, which the port needs to deliver its data. It
             // returns as soon as the line is in, or after 5 seconds.
             EXPECT_TRUE(QTest::qWaitFor([&] { return lineas.size() == antes + 1; }, 5000));
             // Checked again with an ASSERT, because last() on an empty list is not allowed.
             ASSERT_EQ(lineas.size(), antes + 1);
             EXPECT_EQ(lineas.last().Codigo, articulo);
         }},
        {"en el cobro, el buscador de clientes recibe la lectura entera",
         [&] {
             // 10 x 6 = 60 characters, twice what the sales screen takes, so a read cut at 30
             // could not pass for a whole one.
             const QString lectura = QStringLiteral("ABCDEFGHIJ").repeated(6);
             espera(QStringLiteral("FrmCobrar"), [&](QDialog &d) {
                 auto &cobrar = static_cast<FrmCobrar &>(d);
                 espera(QStringLiteral("FrmClientes2"), [&](QDialog &c) {
                     auto &selector = static_cast<FrmClientes2 &>(c);
                     // Sent only once the picker is open, since the read goes to the screen that
                     // is in front. The text is compared in full after the first change is seen.
                     ASSERT_TRUE(lector.writeFromDevice((lectura + QStringLiteral("\r")).toLatin1()));
                     EXPECT_TRUE(QTest::qWaitFor([&] { return !selector.TxtBuscar->text().isEmpty(); }, 5000));
                     EXPECT_EQ(selector.TxtBuscar->text(), lectura);
                     // Closes the picker with no customer, which brings the question expected
                     // below.
                     c.reject();
                 });
                 // Left without a customer: the sale keeps none.
                 esperaMensaje(QStringLiteral("¿Desea borrar la asignación  del cliente?"));
                 pulsa(cobrar.CmdClientes);
                 pulsa(cobrar.cmdSalir);
             });
             pulsa(ventas().CmdF12);
             // Makes sure that each dialog expected did appear. A picker that never opened would
             // otherwise leave its checks unrun with no failure.
             dialogos->verifyAllShown();
         }},
    });
}

// On the payment screen a customer is looked up on the picker's own
// keyboard: its keys type the search, the countdown lists the customer and
// "Enter" puts it on the sale.
TEST_P(RecorridoDia, TheCustomerPickerSearchesWithItsOnScreenKeys)
{
    recorre({
        {"la entrada de ANA, con la impresora de tickets en COM1", [&] { entraEnCaja(); }},
        {"un cliente buscado con el teclado de la pantalla al cobrar en la barra",
         [&] {
             // The customer is written straight to the base, with a known code that the last check
             // compares.
             base().execute(QStringLiteral("INSERT INTO Clientes (CodInterno, Nombre, Dni, Telefono, fax) "
                                           "VALUES ('77', 'Taller Ruiz', '12345678Z', '955777777', '-')"));
             eligeEnPlano(app->state<AjustesCaja>().MesaDefecto);
             pulsa(ventas().panelArticulos->BtArticulo[0]);
             espera(QStringLiteral("FrmCobrar"), [&](QDialog &d) {
                 auto &cobrar = static_cast<FrmCobrar &>(d);
                 dialogos->expect(QStringLiteral("FrmClientes2"), [&](QDialog &c) {
                     auto &selector = static_cast<FrmClientes2 &>(c);
                     // R, U, I, Z.
                     for (const int tecla : {3, 6, 7, 20})
                         pulsa(selector.FbTeclado[size_t(tecla)]);
                     // The keys of the screen write in capitals, while the customer is stored in
                     // mixed case, so the search must not depend on case.
                     EXPECT_EQ(selector.TxtBuscar->text(), QStringLiteral("RUIZ"));
                     // No search key is pressed. The list fills when the countdown started by
                     // typing ends, and the wait keeps the event loop alive for up to 2 seconds.
                     EXPECT_TRUE(QTest::qWaitFor([&] { return selector.Rejilla->rowCount() == 1; }, 2000));
                     // Enter takes the only customer listed, with no row touched first.
                     pulsa(selector.FpEnter);
                 });
                 pulsa(cobrar.CmdClientes);
                 EXPECT_TRUE(cobrar.LblClientes->text().contains(QStringLiteral("Taller Ruiz")))
                     << cobrar.LblClientes->text().toStdString();
                 // The customer is in the state of the sale, and not just in the label of the
                 // payment screen.
                 EXPECT_EQ(app->state<EstadoVenta>().ClienteActual, QStringLiteral("77"));
                 pulsa(cobrar.cmdSalir);
             });
             pulsa(ventas().CmdF12);
         }},
    });
}

// Leaving the new customer form without saving must also close the picker that opened it. The
// payment screen then stays open, asks whether to clear the customer and shows none.
TEST_P(RecorridoDia, TheCustomerPickerClosesWhenTheNewCustomerIsLeft)
{
    recorre({
        {"la entrada de ANA, con la impresora de tickets en COM1", [&] { entraEnCaja(); }},
        {"un cliente nuevo empezado y dejado al cobrar: el selector se cierra y se pregunta",
         [&] {
             eligeEnPlano(app->state<AjustesCaja>().MesaDefecto);
             pulsa(ventas().panelArticulos->BtArticulo[0]);
             espera(QStringLiteral("FrmCobrar"), [&](QDialog &d) {
                 auto &cobrar = static_cast<FrmCobrar &>(d);
                 // Starts as true, so a picker that never opened fails the check as well.
                 bool abierto = true;
                 dialogos->expect(QStringLiteral("FrmClientes2"), [&](QDialog &c) {
                     auto &selector = static_cast<FrmClientes2 &>(c);
                     dialogos->expect(QStringLiteral("FrmNuevoCliente"), [&](QDialog &n) {
                         pulsa(static_cast<FrmNuevoCliente &>(n).FpSalir);
                     });
                     // Asked by the payment screen once the picker is closed.
                     esperaMensaje(QStringLiteral("¿Desea borrar la asignación  del cliente?"), QStringLiteral("Command2"));
                     // Opens the form, whose handler leaves it at once. The state of the picker is
                     // read right after, while the dialog is sure to exist still.
                     pulsa(selector.CmdNuevo);
                     abierto = selector.isVisible();
                 });
                 pulsa(cobrar.CmdClientes);
                 // The picker has closed without any key of its own being pressed, and the payment
                 // screen is still there to go on with the sale.
                 EXPECT_FALSE(abierto);
                 EXPECT_TRUE(cobrar.isVisible());
                 EXPECT_TRUE(cobrar.LblClientes->text().isEmpty()) << cobrar.LblClientes->text().toStdString();
                 pulsa(cobrar.cmdSalir);
             });
             pulsa(ventas().CmdF12);
             // If the question or the form had not appeared, this is where it would show.
             dialogos->verifyAllShown();
         }},
    });
}

// The scale on COM5, set in the till's local settings, is not plugged in
// when the till starts: the operator is told (three times at most), the
// weight label stays, and once the scale is there the tick takes it up and
// the label shows its weight.
TEST_P(RecorridoDia, AScalePluggedInAfterTheStartWeighsByItself)
{
    // Created now but not yet known to the till: its path is given only in the second step, as if
    // the cable were plugged in then.
    test::PseudoTerminal balanza;
    ASSERT_TRUE(balanza.isValid());
    {
        const QString clave = app->machineSettings().getSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Instalacion"),
                                                                QStringLiteral("ClaveBasesDatos"), QString());
        auto local = db::openConnection(CadenaConexionBaseDatos(carpeta.filePath(QStringLiteral("ParametrosLocales.mdb")), clave));
        // Both settings are removed and written again, so each has one row: the port, COM5, and
        // the type of scale, 1.
        local->execute(QStringLiteral("DELETE FROM ParametrosLocales WHERE Codigo IN ('PUERTOBALANZA', 'BALANZA_TIPO')"));
        local->execute(QStringLiteral("INSERT INTO ParametrosLocales (Codigo, Valor, Descripcion) VALUES ('PUERTOBALANZA', 'COM5', '')"));
        local->execute(QStringLiteral("INSERT INTO ParametrosLocales (Codigo, Valor, Descripcion) VALUES ('BALANZA_TIPO', '1', '')"));
        local->close();
    }
    // Changes where COM5 leads. It is used twice, first with a path where there is nothing and
    // later with the pseudo terminal.
    const auto puerto = [&](const QString &ruta) {
        app->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Puertos"), QStringLiteral("COM5"), ruta);
    };
    // No such file is created in the test's folder, so opening the port fails until the path is
    // changed.
    puerto(carpeta.filePath(QStringLiteral("sin_balanza")));
    // Each notice the ticks bring while the scale is missing is the scale's.
    int avisos = 0;
    // The notices come from timer ticks and not from a key, so they cannot be tied to a press
    // beforehand. One standing answer serves them all, checks that each is the scale's notice and
    // counts it.
    dialogos->setStandingAnswer([&](QDialog &d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("FrmMensaje"));
        EXPECT_EQ(app->state<EstadoDialogos>().TextoMensaje,
                  QStringLiteral("ERROR INICIALIZANDO PARAMETROS DE BALANZA\rse desactivan las pesadas"));
        ++avisos;
        ScriptedDialogs::clickButton(QStringLiteral("Command1"))(d);
    });
    recorre({
        {"la entrada de ANA sin la balanza de COM5 enchufada: se avisa tres veces como mucho",
         [&] {
             entraEnCaja();
             // Waits for the third notice, and then 600 ms more with the event loop running, so
             // that a fourth would be counted if the ticks went on warning.
             EXPECT_TRUE(QTest::qWaitFor([&] { return avisos == 3; }, 5000));
             QTest::qWait(600);
             EXPECT_EQ(avisos, 3);
             // The weight label stays in view with its zero, even though the scale could not be
             // opened.
             EXPECT_TRUE(ventas().Label7->isVisible());
             EXPECT_EQ(ventas().Label7->caption(), QStringLiteral("0,0"));
         }},
        {"enchufada la balanza, el peso aparece en la pantalla de ventas",
         [&] {
             // Only the path changes. Nothing is pressed, and the till is not started again: its
             // own tick has to try the port once more.
             puerto(balanza.slavePath());
             const auto &b = app->state<BalanzaVentas>();
             // The port object may not exist until a tick creates it, so the pointer is tested on
             // each try. Nothing is written before the port is open.
             ASSERT_TRUE(QTest::qWaitFor([&] { return b.comCardReader && b.comCardReader->isOpen(); }, 5000));
             // A reading as the scale sends it: sign, weight with a point, unit and carriage
             // return. The label has to show just the figure, with a decimal comma: 1,250.
             ASSERT_TRUE(balanza.writeFromDevice("+ 1.250 kg\r"));
             EXPECT_TRUE(QTest::qWaitFor([&] { return ventas().Label7->caption() == QStringLiteral("1,250"); }, 10000))
                 << ventas().Label7->caption().toStdString();
         }},
    });
    // Called while the pseudo terminal still exists, since that is a local object and goes away
    // when the test returns.
    ParaBalanzaVentas(*app);
    // The standing answer holds a reference to avisos, a local of this test, while dialogos
    // belongs to the fixture and lives longer. Clearing it keeps a later dialog from writing to a
    // variable that is gone.
    dialogos->setStandingAnswer({});
}

} // namespace
} // namespace tpv
