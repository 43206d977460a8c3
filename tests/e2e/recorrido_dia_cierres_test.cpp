// Chapters of the demo bar's day around the till's closings: the X and the
// Z, the blind closing after the cash machine and card sales, and the test
// closing's listing.
#include "closing/columnas_recibo.h"
#include "core/sistema.h"
#include "core/totales_documento.h"
#include "payment/frm_div_fac.h"
#include "ui/frm_cambia_cantidad.h"
#include "recorrido_dia.h"
#include "state/parametros_filas_creadas.h"
#include "support/eventos_camaras_prueba.h"

#include <QRegularExpression>

namespace tpv {
namespace {

using platform::ScriptedDialogs;
using test::kCodigoDemo;
using test::RecorridoDia;

// With table 5 served and two sales settled, the X report and the Z closing
// from the closing key, the till locked after it and opened with its cash,
// the cash machine's menu, a silent machine's program restarted from the
// cash movement screen, and money taken out with its receipt and listing;
// then, with nobody clocked in after the closing, the next courses of table
// 14 go to the kitchen and LUIS clocks in, takes the table and clocks out.
TEST_P(RecorridoDia, TheXAndTheZCloseTheDayAndAWaiterClocksInAfterwards)
{
    // The steps build on one another and must keep this order. The X counts the two sales, the Z
    // moves them out of the open period and locks the till, the reopening books 40,00, and the
    // later cash movement is checked against those 40,00. Moving or dropping a step changes
    // figures that later ones compare.
    recorre({
        {"la entrada de ANA, con la impresora de tickets en COM1", [&] { entraEnCaja(); }},
        {"la mesa 5 servida con tres artículos tecleados",
         [&] { sirveMesa(mesa, {QStringLiteral("0201"), QStringLiteral("0303"), QStringLiteral("0202")}); }},
        {"dos ventas cobradas en el periodo abierto",
         [&] {
             // Two settled sales as the pay key stores them: one in cash, one by card.
             for (const auto &[numero, forma, importe] :
                  {std::tuple{1, "CON", 12.5}, std::tuple{2, "TAR", 8.0}}) {
                 // The header is filled by hand, so the fields have to agree with each other. The
                 // document code is type T and series A followed by the number padded to 13
                 // digits: number 1 gives TA0000000000001. The Z step relies on this long form to
                 // tell raw codes from those shown in the report.
                 CabeceraVenta c;
                 c.Anio = QStringLiteral("24");
                 c.Numero = QString::number(numero);
                 c.Documento = QStringLiteral("TA") + c.Numero.rightJustified(13, u'0');
                 c.Serie = QStringLiteral("A");
                 c.Tipo = QStringLiteral("T");
                 // Date and time come from the application's clock, so the sale falls on the day
                 // the till itself believes it is.
                 c.Fecha = app->clock().today();
                 c.Hora = app->clock().time();
                 c.Caja = QStringLiteral("1");
                 c.Operador = kCodigoDemo;
                 // The table number repeats the document number, 1 or 2, so neither sale belongs
                 // to table 5, whose lines must survive the closing.
                 c.Mesa = QString::number(numero);
                 c.FormaPago = QString::fromLatin1(forma);
                 // Amounts in the header are in cents: 12.5 becomes 1250 and 8.0 becomes 800.
                 // Together they make the 2050 that the X and the Z show as 20,50.
                 c.Importe = ACentimos(importe);
                 c.Base = c.Importe;  // prices with VAT in them: no header VAT
                 c.IVA = 0;
                 GrabaCabeceraVentaSinZeta(*app, c);
                 // One line per sale, with quantity 1, so the line amount equals the unit price
                 // and matches its header. The two lines are also what the Z step counts later in
                 // LineasVentas.
                 LineaVenta l;
                 l.Documento = c.Documento;
                 l.Linea = 1;
                 l.Cantidad = 1;
                 l.CodigoArticulo = QStringLiteral("0201");
                 l.CodigoFamilia = QStringLiteral("02");
                 // Mind the two units: Numerico is in cents while PUnitario stays in euros, so the
                 // first sale has 1250 in one and 12.5 in the other.
                 l.Numerico = ACentimos(importe);
                 l.PUnitario = importe;
                 l.IvaArticulo = 10;
                 l.Operador = kCodigoDemo;
                 l.Caja = QStringLiteral("1");
                 GrabaLineaVentaSinZeta(*app, l);
             }
         }},
        {"el saldo parcial X desde la tecla de cierres",
         [&] {
             // The receipt printer COM1 of the demo till writes into a file.
             const QString puerto = carpeta.filePath(QStringLiteral("puerto_ticket.prn"));
             // Opening for writing creates the file, or empties an old one, and the temporary
             // QFile closes it again at once. What is read from it after the key press is
             // therefore what the till printed.
             QFile(puerto).open(QIODevice::WriteOnly);
             // Two settings work together here: the saved one says where COM1 leads, and the
             // in-memory one below says that tickets go to COM1. With just one of them the slip
             // would not reach this file.
             app->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Puertos"),
                                                QStringLiteral("COM1"), puerto);
             app->state<AjustesImpresoras>().PuertoTicket = QStringLiteral("COM1");
             // Answers are queued before the key is pressed. The press further down runs the
             // closing menu and the X screen and returns after they close, so a dialog without an
             // answer waiting for it could not be dealt with afterwards.
             esperaClaveDeCierre(&FrmMovCaja::CmdX);
             espera(QStringLiteral("FrmX"), [](QDialog &d) {
                 auto &x = static_cast<FrmX &>(d);
                 EXPECT_EQ(x.LblNX->text(), QStringLiteral("X nº 1"));
                 // The totals are in the last row of the grid, found from the row count because
                 // the rows above vary with the sales. The 12,50 is the cash sale alone, and 20,50
                 // is 12,50 plus the 8,00 paid by card.
                 const int totales = x.TotalVentas->rowCount() - 1;
                 EXPECT_EQ(x.TotalVentas->item(totales, 1)->text(), QStringLiteral("12,50"));
                 EXPECT_EQ(x.TotalVentas->item(totales, 2)->text(), QStringLiteral("20,50"));
                 EXPECT_EQ(x.MshTotales->item(1, 3)->text(), QStringLiteral("12,50"));
                 // The cash sales open their listing by payment method.
                 x.MshTotales_Click(2);
                 EXPECT_TRUE(x.Frame1->isVisible());
                 // A single row must begin with EFECTIVO, as there is one cash sale in the period.
                 EXPECT_TRUE(x.List2->findItems(QStringLiteral("EFECTIVO"), Qt::MatchStartsWith).size() == 1);
                 // The listing is left before the screen's own key is pressed. What is checked
                 // after the handler, the slip, the counter and the mail, needs that last press.
                 x.Command3->click();
                 x.Command1->click();
             });
             pulsa(ventas().CmdCierre);
             QFile impreso(puerto);
             ASSERT_TRUE(impreso.open(QIODevice::ReadOnly));
             // The slip is compared as raw bytes, since the port receives printer data and not
             // Unicode text. The totals line below is matched with its exact run of spaces, so a
             // change in column widths fails here.
             const QByteArray bytes = impreso.readAll();
             EXPECT_TRUE(bytes.contains("X numero 1 de la caja TPV1")) << bytes.toStdString();
             EXPECT_TRUE(bytes.contains("Totales             12,50          20,50")) << bytes.toStdString();
             // The counter belongs to till 1 and must now stand at 1, the same number as on the
             // screen and on the slip.
             EXPECT_EQ(LeeContadorX(*app, QStringLiteral("1")), 1);
             // The X went to the e-mail outbox as well.
             QFile correo(carpeta.filePath(QStringLiteral("envio/Saldo parcial Completo .txt")));
             ASSERT_TRUE(correo.open(QIODevice::ReadOnly));
             // The file name carries a space before its extension; it is part of the name the
             // outbox uses and must be kept when editing this path.
             EXPECT_TRUE(correo.readAll().contains("X numero 1 de la caja TPV1"));
         }},
        {"el cierre Z de la caja con la mesa aún abierta",
         [&] {
             // The demo allows closing the day with open tables, after asking.
             app->state<ParametrosPantallaVentas>().CierreMesasAbierta = true;
             // The documents issued are listed in the mailed report.
             app->state<ParametrosFilasCreadas>().ZImpDocum = true;
             // Orders numbered during the day: the Z that empties the period
             // starts their numbers again.
             auto &base = app->state<DataEnvironment>().Connection1();
             // Deleting before inserting leaves one PD row whether or not there was one already.
             // The starting value 5 is not zero, so reading 0 after the closing shows that the Z
             // did reset the counter.
             base.execute(QStringLiteral("DELETE FROM ContadorDocumentos WHERE Codigo = 'PD'"));
             base.execute(QStringLiteral("INSERT INTO ContadorDocumentos (Codigo, Numero) VALUES ('PD', 5)"));
             esperaClaveDeCierre(&FrmMovCaja::CmdZeta);
             // Filled by the viewer's handler, deep inside the key press, and read after the press
             // returns. It has to be declared out here, because the dialog that owns the text is
             // gone by then.
             QStringList informe;
             espera(QStringLiteral("FrmZeta"), [&](QDialog &d) {
                 auto &z = static_cast<FrmZeta &>(d);
                 EXPECT_EQ(z.LblNZeta->text(), QStringLiteral("Cierre Caja Numero 1"));
                 // Row 2 holds the sales of the period, 12,50 plus 8,00. The test closing for the
                 // cameras reads the same cell to compare it with the event that is sent.
                 EXPECT_EQ(z.TotalVentas->item(2, 1)->text(), QStringLiteral("20,50"));
                 // The signed rows (cash sales, in, out) add up to the theoretical cash.
                 const auto cifra = [&](int f) { return ACentimos(z.TotalVentas->item(f, 1)->text()); };
                 // The sum is done in cents to keep it free of decimal rounding: a cell that reads
                 // 12,50 counts as 1250. Money out already carries its minus sign in the cell,
                 // which is why the three rows are added and none is subtracted.
                 EXPECT_EQ(cifra(1) + cifra(3) + cifra(4), cifra(5));
                 // The money to leave in the till is counted on a screen of its
                 // own; cancelled, it leaves the closing as it was.
                 dialogos->expect(QStringLiteral("FrmCuadreDejaCaja"), [](QDialog &cuenta) {
                     auto &c = static_cast<FrmCuadreDejaCaja &>(cuenta);
                     EXPECT_EQ(c.Label2->text(), QStringLiteral("Dinero a dejar en caja"));
                     c.Command2->click();
                 });
                 // The handler is called directly, and the counting screen runs inside that call.
                 // Its answer therefore has to be queued just before, not after.
                 z.MshTotalCaja_Click();
                 // The sales of the balance open their detail list.
                 z.TotalVentas_Click(2);
                 // One total row is expected, so a list filled twice or left without its total is
                 // caught.
                 EXPECT_TRUE(z.List2->findItems(QStringLiteral("TOTAL"), Qt::MatchStartsWith).size() == 1);
                 z.Command3->click();
                 // From here to the press of Command1 the answers are queued in the order the
                 // closing asks: open tables, open session, the report in its viewer, and the
                 // final message. Two of these questions depend on the state set up before: table
                 // 5 is still open, and ANA's session as well.
                 esperaMensaje(QStringLiteral("Existen mesas abiertas\r¿Desea continuar con el cierre?"));
                 esperaMensaje(QStringLiteral("La sesión esta abierta. Para Calcular el cierre del día, tiene que cerrar "
                                              "la sesión ¿Desea Cerrar la Sesión?"));
                 dialogos->expect(QStringLiteral("FrmVisualizarListado"), [&](QDialog &visor) {
                     // The text is copied while the viewer exists, and accepting it afterwards
                     // lets the closing go on to its final message.
                     informe << static_cast<FrmVisualizarListado &>(visor).TextosVisor();
                     visor.accept();
                 });
                 esperaMensaje(QStringLiteral("El cierre nº1\r¡Se ha realizado correctamente!"));
                 // The closing closed the session: once the menu is left the
                 // till locks until it is opened again (next step).
                 esperaBloqueoTrasCierre();
                 // This press runs the whole closing, so it comes last in the handler: the
                 // questions queued above are answered while it is still on the stack.
                 z.Command1->click();
             });
             pulsa(ventas().CmdCierre);
             // simplified() folds runs of spaces and line breaks into one space. The check then
             // holds wherever the viewer puts the figure, while the mailed report further down is
             // checked for its actual layout.
             EXPECT_TRUE(informe.join(u'\n').simplified().contains(QStringLiteral("Total ventas caja TPV1 20,50")))
                 << informe.join(u'\n').toStdString();
             // The listing on screen reads in Unicode, not in the printer's code page.
             EXPECT_TRUE(informe.join(u'\n').contains(QStringLiteral("Sesión Abierta el")))
                 << informe.join(u'\n').toStdString();
             // Headed by the bar as its receipts are, with no empty "Cp:";
             // documents as the browser names them.
             const QStringList cabecera = LineasCabeceraTicket(*app);
             // Stops the step on an empty heading, because first() on an empty list is not
             // allowed.
             ASSERT_FALSE(cabecera.isEmpty());
             EXPECT_TRUE(informe.join(u'\n').contains(cabecera.first())) << informe.join(u'\n').toStdString();
             for (const QString &l : informe) {
                 EXPECT_NE(l.trimmed(), QStringLiteral("Cp:"));
                 // A raw code such as TA0000000000001 contains this run of characters, so finding
                 // it in a line means that a document was listed with its long code.
                 EXPECT_FALSE(l.contains(QStringLiteral("A000000"))) << l.toStdString();
             }
             auto &c = app->state<DataEnvironment>().Connection1();
             // These counts together show that the sales were moved and not copied: nothing is
             // left in the open period, both headers and both lines are now under Z 1, and a
             // single closing row was written.
             EXPECT_EQ(c.execute(QStringLiteral("SELECT COUNT(*) AS n FROM VentasSinZeta")).integer(QStringLiteral("n")), 0);
             EXPECT_EQ(c.execute(QStringLiteral("SELECT COUNT(*) AS n FROM Ventas WHERE Z = 1")).integer(QStringLiteral("n")), 2);
             EXPECT_EQ(c.execute(QStringLiteral("SELECT COUNT(*) AS n FROM LineasVentas WHERE Z = 1")).integer(QStringLiteral("n")), 2);
             EXPECT_EQ(c.execute(QStringLiteral("SELECT COUNT(*) AS n FROM Zetas WHERE Z = 1")).integer(QStringLiteral("n")), 1);
             // The PD counter was set to 5 before the closing and must read 0 now.
             EXPECT_EQ(c.execute(QStringLiteral("SELECT Numero AS n FROM ContadorDocumentos WHERE Codigo = 'PD'"))
                           .integer(QStringLiteral("n")),
                       0);
             // The open table keeps its lines for the next period.
             EXPECT_EQ(lineasGuardadas(mesa).size(), 3);
             // The report of the closing waits in the e-mail outbox.
             QFile correo(carpeta.filePath(QStringLiteral("envio/Cierre_Caja_Completo.txt")));
             ASSERT_TRUE(correo.open(QIODevice::ReadOnly));
             // In its own layout: its subject, the sales total, and the
             // sections the printed report may leave out.
             const QString completo = QString::fromUtf8(correo.readAll());
             // In the mailed layout the figure stands on the line below its caption, indented by
             // at least one space. The optional carriage return accepts both kinds of line ending.
             static const QRegularExpression total(QStringLiteral("Total ventas caja TPV1\\r?\\n +20,50"));
             EXPECT_TRUE(completo.contains(total)) << completo.toStdString();
             EXPECT_TRUE(completo.contains(QStringLiteral("Cierre de caja completo "))) << completo.toStdString();
             EXPECT_TRUE(completo.contains(QStringLiteral("N documentos segun forma pago"))) << completo.toStdString();
             // Each document under its day: its code, base, VAT and total.
             static const QRegularExpression documentos(
                 QStringLiteral("#      Forma Pago    Total     Cliente\r?\n     \\S+, \\d\\d \\S+ \\d{4}\r?\n"
                                "\\S\\S\\d+ +-?[\\d.]+,\\d\\d +-?[\\d.]+,\\d\\d +-?[\\d.]+,\\d\\d\r?\n"));
             // The day and the codes are left open in the pattern because they change with the
             // run. It needs the heading, a day line, and right below it a document with three
             // amounts: two characters and digits, as in TA1, then figures such as 12,50, with a
             // minus sign or thousands points allowed.
             EXPECT_TRUE(completo.contains(documentos)) << completo.toStdString();
         }},
        {"la caja bloqueada tras el cierre se abre con la clave y su dinero inicial",
         [&] {
             // Queued by the closing step, whose key press ran the lock.
             auto &c = app->state<DataEnvironment>().Connection1();
             // Nothing is pressed before these queries. They read what the lock and the reopening
             // left behind when the previous step's key press ended.
             db::Recordset sesion =
                 c.execute(QStringLiteral("SELECT Estado, UltimaApertura FROM EstadoSesion WHERE Ncaja = '1'"));
             EXPECT_TRUE(sesion.yes(QStringLiteral("Estado")));
             EXPECT_EQ(sesion.text(QStringLiteral("UltimaApertura")), QStringLiteral("AUTO"));
             // Z = 0 marks a movement of the period that is still open, so the opening cash counts
             // for the next closing and not for Z 1. The space at the end of 'Inicio Caja ' is
             // part of the stored text, and the query finds nothing without it.
             db::Recordset inicio = c.execute(QStringLiteral(
                 "SELECT Importe FROM MovCaja WHERE TMOVIMI = 'INICIACAJA' AND Z = 0 AND Responsable = 'Inicio Caja '"));
             ASSERT_FALSE(inicio.isEmpty());
             EXPECT_DOUBLE_EQ(inicio.number(QStringLiteral("Importe")), 40);
             // Its receipt went to the receipt printer.
             QFile impreso(carpeta.filePath(QStringLiteral("puerto_ticket.prn")));
             ASSERT_TRUE(impreso.open(QIODevice::ReadOnly));
             const QByteArray bytes = impreso.readAll();
             // The file also holds what earlier steps printed, but the opening receipt is the
             // first print with this heading that the chapter checks for.
             EXPECT_TRUE(bytes.contains("INICIO DE CAJA")) << bytes.toStdString();
             EXPECT_TRUE(bytes.contains("40,00"));
             // The session is open: the closing key no longer locks.
             espera(QStringLiteral("FrmMovCaja"), [](QDialog &d) { static_cast<FrmMovCaja &>(d).cmdCancelar->click(); });
             // No answer for a lock is queued this time. The closing key has to lead straight to
             // the menu, where the handler cancels.
             pulsa(ventas().CmdCierre);
         }},
        {"el menú del cajón automático desde la tecla de cierres",
         [&] {
             // A till working with a VNE cash machine: its menu offers the
             // machine's keys and closes with "Salir".
             app->state<ParametrosCobro>().CajonTipo = QStringLiteral("5");
             // Switches the till to working with a cash machine, which makes the menu key below
             // lead to the machine's own options. It is turned off at the end of the step so that
             // later cash operations do not wait for a machine.
             app->state<EstadoCajon>().ConCajonAuto = true;
             espera(QStringLiteral("FrmMovCaja"), [](QDialog &d) {
                 auto &caja = static_cast<FrmMovCaja &>(d);
                 // The machine's menu opens from this key, and its answer is the next one in the
                 // queue. The cancel after it leaves the closing menu.
                 caja.Command27->click();
                 caja.cmdCancelar->click();
             });
             espera(QStringLiteral("FrmOpcionesCajon"), [](QDialog &d) {
                 auto &menu = static_cast<FrmOpcionesCajon &>(d);
                 EXPECT_EQ(menu.Label1->text(), QStringLiteral("Opciones Cajón Automático"));
                 EXPECT_TRUE(menu.SonicClickUltra5->isVisible()) << "the VNE reset key";
                 // Leaves the machine's menu without touching any of its operations; here it is
                 // the offer of keys that is tested.
                 menu.Command3->click();
             });
             pulsa(ventas().CmdCierre);
             app->state<EstadoCajon>().ConCajonAuto = false;
         }},
        {"el cajón que deja de contestar: «Cancelar» del movimiento de caja reinicia su programa",
         [&] {
             // A Glory machine (type 4) went silent during a cash movement:
             // the watchdog gives "Cancelar" back, and it starts the
             // machine's program afresh before the screen closes.
             app->state<ParametrosCobro>().CajonTipo = QStringLiteral("4");
             app->state<EstadoCajon>().ConCajonAuto = true;
             auto &tiempos = app->state<TiemposCajon>();
             // A copy, while the name above is a reference to the live state. The waits are
             // overwritten through the reference and put back from this copy at the end of the
             // step.
             const TiemposCajon antes = tiempos;
             // Both waits are cut to a small value so that the restart does not hold up the test.
             tiempos.EsperaArranque = 5;
             tiempos.EsperaRelanzarProgramas = 5;
             // The program to restart is looked up in the application's folder, so a small shell
             // script is put there under the machine program's name.
             const QString programa = app->folder().file(QStringLiteral("palvoglory.exe"));
             const QString arrancado = app->folder().file(QStringLiteral("glory_arrancado.txt"));
             QFile guion(programa);
             ASSERT_TRUE(guion.open(QIODevice::WriteOnly));
             // The script writes its arguments to a file named without a folder, so it lands in
             // the directory where the program is started, and the test looks for it in the
             // application's folder. The exec turns the shell into the sleep, which keeps one
             // process under one pid, still running when the test comes to stop it.
             guion.write("#!/bin/sh\necho \"$@\" > glory_arrancado.txt\nexec sleep 5\n");
             // Closing writes out the buffered text; the script has to be complete on disk before
             // anything starts it.
             guion.close();
             // A newly created file has no execute permission. The owner's is added to the ones
             // already there, as the program could not be started without it.
             guion.setPermissions(guion.permissions() | QFileDevice::ExeOwner);
             // First of two screens in a row: the menu's cash movement key opens FrmCaja, whose
             // answer is queued next.
             espera(QStringLiteral("FrmMovCaja"), [&](QDialog &d) { pulsa(static_cast<FrmMovCaja &>(d).CmdMovCaja); });
             espera(QStringLiteral("FrmCaja"), [&](QDialog &d) {
                 auto &caja = static_cast<FrmCaja &>(d);
                 // The machine took the operation and said nothing more: its
                 // watchdog (thirty seconds, shortened here) runs out.
                 caja.Command2->hide();
                 // The watchdog is started with its usual time and shortened just after. QTimer
                 // applies a new interval to a timer that is already running, so the 10
                 // milliseconds count from there.
                 caja.ArrancaVigilanciaCajon();
                 caja.Timer6->setInterval(10);
                 // qWaitFor keeps the event loop running, and without it the timer could not fire
                 // while this handler is on the stack. It gives up after three seconds if the key
                 // does not come back.
                 ASSERT_TRUE(QTest::qWaitFor([&] { return caja.Command2->isVisible(); }, 3000));
                 // Queued before the press, because the notice appears while the press is being
                 // handled.
                 espera(QStringLiteral("FrmMensajeTiempo"), [&](QDialog &m) {
                     EXPECT_EQ(app->state<EstadoDialogos>().TextoMensaje,
                               QStringLiteral("Reiniciando el sistema ...\rEsta operación puede demorar varios minutos"));
                     m.accept();
                 });
                 pulsa(caja.Command2);
             });
             pulsa(ventas().CmdCierre);
             // The program runs on its own, so its output may come after the screen has closed.
             // The wait is for a size above zero and not for the file to exist: the shell creates
             // it empty for the redirection and writes the text a moment later.
             EXPECT_TRUE(QTest::qWaitFor([&] { return QFileInfo(arrancado).size() > 0; }, 5000));
             QFile argumentos(arrancado);
             ASSERT_TRUE(argumentos.open(QIODevice::ReadOnly));
             // The program was started with one argument, SI; the line feed is the one echo adds.
             EXPECT_EQ(argumentos.readAll(), QByteArray("SI\n"));
             // The script would otherwise go on sleeping for the rest of its five seconds, beyond
             // this step.
             for (const ProcesoEnMarcha &p : ProcesosEnMarcha(*app))
                 DetieneProceso(*app, p.pid);
             // With the script gone and the waits and the switch put back, the following steps
             // find the till as it was before the machine went silent.
             QFile::remove(programa);
             tiempos = antes;
             app->state<EstadoCajon>().ConCajonAuto = false;
         }},
        {"una salida de dinero de la caja desde la tecla de cierres",
         [&] {
             // A supplier paid from the till: money out, typed on the keypad,
             // with its receipt on the receipt printer (COM1).
             const QString puerto = carpeta.filePath(QStringLiteral("puerto_ticket.prn"));
             // The port file already holds the X and the opening receipt. Its size is noted here
             // so that the bytes before it can be cut off and the checks below look at this
             // movement's receipt alone.
             const qint64 antes = QFileInfo(puerto).size();
             espera(QStringLiteral("FrmMovCaja"), [&](QDialog &d) { pulsa(static_cast<FrmMovCaja &>(d).CmdMovCaja); });
             espera(QStringLiteral("FrmCaja"), [&](QDialog &d) {
                 auto &caja = static_cast<FrmCaja &>(d);
                 // Picks the direction of the movement before its concept; the caption checked
                 // next confirms that it is money out.
                 pulsa(caja.OpTipo[0]);
                 EXPECT_EQ(caja.Label4->text(), QStringLiteral("Salida de dinero de Caja"));
                 const auto celdas = caja.MshMov->findItems(QStringLiteral("Pago a proveedor"), Qt::MatchExactly);
                 // The step stops here if the concept is missing or repeated, since the click
                 // below takes the first cell found.
                 ASSERT_EQ(celdas.size(), 1);
                 // Choosing the concept asks for the amount, so the keypad's answer has to be
                 // waiting before the click.
                 esperaCantidad(QStringLiteral("25,5"));
                 // The rectangle from visualItemRect is in the coordinates of the grid's viewport,
                 // so the click goes to the viewport and not to the grid. The caption below shows
                 // the typed 25,5 completed to 25,50.
                 QTest::mouseClick(caja.MshMov->viewport(), Qt::LeftButton, {},
                                   caja.MshMov->visualItemRect(celdas[0]).center());
                 EXPECT_EQ(caja.Label2->caption(), QStringLiteral("25,50"));
                 // This note ends up joined to the operator's name in the stored movement, as
                 // ANA-Hielo.
                 QTest::keyClicks(caja.TxtObserva, QStringLiteral("Hielo"));
                 pulsa(caja.Command1);
             });
             pulsa(ventas().CmdCierre);
             // Besides the opening cash of the session reopened after the Z.
             db::Recordset rs = app->state<DataEnvironment>().Connection1().execute(QStringLiteral(
                 "SELECT TMOVIMI, NCaja, Importe, ENTRADA, Responsable FROM MovCaja WHERE Z = 0 "
                 "AND Responsable <> 'Inicio Caja '"));
             // With the opening cash left out by the query, one movement must remain; a second one
             // would mean that the press was booked twice.
             ASSERT_EQ(rs.recordCount(), 1);
             EXPECT_EQ(rs.text(QStringLiteral("TMOVIMI")), QStringLiteral("PAGO_PROV"));
             EXPECT_EQ(rs.text(QStringLiteral("NCaja")), QStringLiteral("1"));
             // The amount is stored without a sign and the ENTRADA flag tells the direction. The
             // listing below is where the same movement appears as -25,50.
             EXPECT_DOUBLE_EQ(rs.number(QStringLiteral("Importe")), 25.5);
             EXPECT_FALSE(rs.yes(QStringLiteral("ENTRADA")));
             EXPECT_EQ(rs.text(QStringLiteral("Responsable")), QStringLiteral("ANA-Hielo"));
             QFile impreso(puerto);
             ASSERT_TRUE(impreso.open(QIODevice::ReadOnly));
             const QByteArray recibo = impreso.readAll().mid(antes);
             EXPECT_TRUE(recibo.contains("Comprobante de movimientos de la caja")) << recibo.toStdString();
             // The printer's escape codes around the amount are part of the match, so a change in
             // how the figure is highlighted fails here as well as a wrong figure.
             EXPECT_TRUE(recibo.contains("Salida de dinero de Caja de \r\n\x1b! 25,50\x1b!")) << recibo.toStdString();
             EXPECT_TRUE(recibo.contains("en concepto de Pago a proveedor"));
             EXPECT_TRUE(recibo.contains("Observaciones : Hielo"));
             // The screen's record key lists the movement with the till's balance.
             QStringList listado;
             espera(QStringLiteral("FrmMovCaja"), [&](QDialog &d) { pulsa(static_cast<FrmMovCaja &>(d).CmdMovCaja); });
             espera(QStringLiteral("FrmCaja"), [&](QDialog &d) {
                 auto &caja = static_cast<FrmCaja &>(d);
                 dialogos->expect(QStringLiteral("FrmImprimir"), [&](QDialog &visor) {
                     // The lines are taken from the print request that the screen has just filled
                     // in. mid(1) leaves out the first of them; the rest are compared one by one
                     // below.
                     listado << app->state<PeticionImprimir>().LineasListado.mid(1);
                     visor.accept();
                 });
                 // The record key opens the listing, and Command2 then leaves the screen without
                 // booking another movement.
                 pulsa(caja.fpBtn1);
                 pulsa(caja.Command2);
             });
             pulsa(ventas().CmdCierre);
             // On a string list, contains() compares whole lines, so the leading spaces and the
             // sign have to match too.
             EXPECT_TRUE(listado.contains(QStringLiteral("    -25,50 ANA-Hielo"))) << listado.join(u'\n').toStdString();
             // The session's opening cash after the Z is in the balance too.
             EXPECT_TRUE(listado.contains(QStringLiteral("    +40,00 Inicio Caja "))) << listado.join(u'\n').toStdString();
             // The balance is the 40,00 of opening cash less the 25,50 paid out. The sales of the
             // morning do not count, because the Z took them out of the open period.
             EXPECT_TRUE(listado.contains(QStringLiteral("Total    14,50"))) << listado.join(u'\n').toStdString();
         }},
        {"los siguientes platos de la mesa 14 a la cocina",
         [&] {
             auto &v = ventas();
             const QString catorce = QStringLiteral("14");
             // The kitchen gets a port file of its own, so its slips do not mix with the receipts.
             const QString dispositivo = cocinaEnPuerto(QStringLiteral("siguientes.prn"));
             sirveMesa(catorce, {QStringLiteral("0303")});
             // Stored lines read as article code, an x and the quantity, so this is one unit of
             // 0303. The step stops if the table holds anything else, because the rows clicked
             // below depend on it.
             ASSERT_EQ(lineasGuardadas(catorce), QStringList{QStringLiteral("0303x1")});
             enviaACocina();
             // The order has just been printed in this same file. Emptying it here leaves the slip
             // for the next courses as its sole content, so the checks cannot be met by the first
             // print.
             ASSERT_TRUE(QFile(dispositivo).open(QIODevice::WriteOnly | QIODevice::Truncate));
             // The line editor's next-courses key: the bravas, called whole.
             espera(QStringLiteral("FrmModificarLinea"), [&](QDialog &d) {
                 espera(QStringLiteral("FrmTraspasoSiguientesPlatos"), [](QDialog &s) {
                     auto &siguientes = static_cast<FrmTraspasoSiguientesPlatos &>(s);
                     // One row, for the single line on the table. Were there none, the key press
                     // and the item read below would have nothing to act on.
                     ASSERT_EQ(siguientes.Traspaso->rowCount(), 1);
                     // Enter on the grid presses its current row.
                     QTest::keyClick(siguientes.Traspaso, Qt::Key_Return);
                     // The whole quantity of the line, which is 1, is now marked to be called. The
                     // same count appears on the slip and between braces in the description.
                     EXPECT_EQ(siguientes.Traspaso->item(0, 5)->text(), QStringLiteral("1"));
                     siguientes.Command1->click();
                 });
                 // This key opens the next-courses screen, whose answer was queued just above from
                 // inside the editor's handler.
                 static_cast<FrmModificarLinea &>(d).botonmodifica[11]->click();
             });
             // Row 1 holds the table's one line; clicking it opens the line editor.
             const QRect celda = v.Prueba->visualItemRect(v.Prueba->item(1, 1));
             QTest::mouseClick(v.Prueba->viewport(), Qt::LeftButton, {}, celda.center());
             QFile impreso(dispositivo);
             ASSERT_TRUE(impreso.open(QIODevice::ReadOnly));
             const QByteArray slip = impreso.readAll();
             EXPECT_TRUE(slip.contains("SIGUIENTES PLATOS PARA\r\nCOCINA\r\n")) << slip.toStdString();
             EXPECT_TRUE(slip.contains("1  Patatas bravas\r\n")) << slip.toStdString();
             // The called count heads the line's description.
             db::Recordset rs = DameLineasMesa(*app, catorce);
             EXPECT_EQ(rs.text(QStringLiteral("Descripcion")), QStringLiteral("{1} Patatas bravas"));
         }},
        {"un camarero ficha, toma la mesa por su código y sale",
         [&] {
             auto &v = ventas();
             auto &pantallaLocal = app->state<AjustesPantallaVentas>();
             // Remembered and put back at the end of the step. With the setting off, the operator
             // key opens the prompt with the number keys that this step works on.
             const bool grafico = pantallaLocal.OperadorGrafico;
             pantallaLocal.OperadorGrafico = false;
             // Reads LUIS's clockings in the order they were made, as words for coming in and
             // leaving. It is called before and after, and the difference is what this step added,
             // whatever clockings he already had.
             const auto fichajes = [this] {
                 QStringList r;
                 db::Recordset rs = app->state<DataEnvironment>().Connection1().execute(
                     QStringLiteral("SELECT Entrada FROM ControlPresencia WHERE Operador = '2' ORDER BY nlinea"));
                 for (; !rs.eof(); rs.moveNext())
                     r << (rs.yes(QStringLiteral("Entrada")) ? QStringLiteral("entra") : QStringLiteral("sale"));
                 return r;
             };
             const QStringList antes = fichajes();
             // LUIS clocks in with his card from the operator prompt, then
             // takes the table with his code.
             espera(QStringLiteral("FrmCamareroPulsera"), [this](QDialog &d) {
                 auto &login = static_cast<FrmCamareroPulsera &>(d);
                 // The clocking must be queued before Command3 is pressed, as that key opens the
                 // attendance screen on top of the prompt.
                 esperaFichajeEntrada(QStringLiteral("1002"), QStringLiteral("LUIS"));
                 login.Command3->click();
                 // The number keys are indexed by the digit they type, so 1002 presses the keys 1,
                 // 0, 0 and 2.
                 for (const QChar c : QStringLiteral("1002"))
                     login.Numeros[size_t(c.digitValue())]->click();
                 login.Aceptarr[0]->click();
             });
             pulsa(v.CmdOperador);
             // The number he types and his operator code are different things: 1002 is typed, and
             // operator 2 takes over the sale. The table is still 14, so changing operator did not
             // move the screen to another one.
             EXPECT_EQ(app->state<EstadoVenta>().CodigoOperadorActual, QStringLiteral("2"));
             EXPECT_EQ(v.Label2->text(), QStringLiteral("LUIS"));
             EXPECT_EQ(app->state<EstadoVenta>().MesaActual, QStringLiteral("14"));
             // He clocks out; the prompt left without a choice keeps him.
             espera(QStringLiteral("FrmCamareroPulsera"), [this](QDialog &d) {
                 auto &login = static_cast<FrmCamareroPulsera &>(d);
                 espera(QStringLiteral("FrmControlPresencia"), [this](QDialog &p) {
                     auto &presencia = static_cast<FrmControlPresencia &>(p);
                     presencia.Text1->setText(QStringLiteral("1002"));
                     // The card is simulated by filling in the text and calling the method that
                     // handles it. As he is clocked in, the same code now counts as leaving, which
                     // the caption shows.
                     presencia.MarcaOperadorTarjetas();
                     EXPECT_EQ(presencia.Label2->text(), QStringLiteral("SALIDA"));
                     // The question about switching off comes up when he is the last one to leave,
                     // which depends on who else is clocked in. Its answer is therefore queued
                     // just in that case, and it is the key that declines.
                     if (!HayOperadorActivoTrasSalida(QStringLiteral("2")))
                         esperaMensaje(QStringLiteral("¿Desea apagar el equipo?"), QStringLiteral("Command2"));
                     presencia.Command1->click();
                 });
                 login.Command3->click();
                 login.Cancelar->click();
             });
             pulsa(v.CmdOperador);
             // Whatever was there before is skipped, leaving the two new clockings in their order.
             EXPECT_EQ(fichajes().mid(antes.size()), (QStringList{QStringLiteral("entra"), QStringLiteral("sale")}));
             // No request to switch the machine off may have been made, even if the question was
             // asked.
             EXPECT_TRUE(energia.isEmpty());
             pantallaLocal.OperadorGrafico = grafico;
         }},
    });
}

// Table 5 paid through a fake cash machine that refuses and then takes the
// sale, then through a fake card gateway that refuses, approves, and answers
// too late (the operator confirms the charge); the day closes blind by MARTA.
TEST_P(RecorridoDia, TheCashMachineAndTheCardGatewayThenTheBlindClosing)
{
    // Table `mesa` chosen on the plan and the screen's first article put on
    // it, its only stored line.
    const auto unaLineaEnMesa = [&] {
        eligeEnPlano(mesa);
        pulsa(ventas().panelArticulos->BtArticulo[0]);
        // An ASSERT inside a lambda leaves the lambda and not the step that called it. That is why
        // the callers wrap it in ASSERT_NO_FATAL_FAILURE, which stops the step too.
        ASSERT_EQ(lineasGuardadas(mesa).size(), 1);
    };
    // Table 5 is passed from step to step. A refused payment leaves it open for the next attempt,
    // an accepted one empties it, and the late card answer leaves the pending operation that the
    // following step settles. The blind closing at the end counts the documents that all this has
    // stored.
    recorre({
        {"la entrada de ANA, con la impresora de tickets en COM1", [&] { entraEnCaja(); }},
        {"la mesa 5 servida con cuatro artículos tecleados",
         [&] { sirveMesa(mesa, {QStringLiteral("0201"), QStringLiteral("0303"), QStringLiteral("0202"), QStringLiteral("0107")}); }},
        {"una venta en efectivo que el cajón automático rechaza deja la mesa abierta",
         [&] {
             enciendeCajon();
             // The reply is set before the sale is paid: the fake machine answers commands that
             // begin with V with a refusal until told otherwise.
             maquina->responde(u'V', QStringLiteral(".KO"));
             const QStringList antes = documentos();
             const QStringList lineas = lineasGuardadas(mesa);
             // An empty table would make the later comparison of lines pass without proving
             // anything.
             ASSERT_FALSE(lineas.isEmpty());
             // The machine's screen opens inside the press of the cash key, so its answer is
             // queued first.
             esperaCajon();
             pulsa(ventas().FpContado);
             // The machine must have been asked once. Without this check, a sale that never
             // reached it would also leave the table as it was.
             ASSERT_EQ(maquina->tomados.size(), 1);
             EXPECT_TRUE(maquina->tomados.at(0).startsWith(u'V'));
             EXPECT_EQ(documentos(), antes);
             EXPECT_EQ(lineasGuardadas(mesa), lineas);
             EXPECT_TRUE(mesaAbierta(mesa));
             EXPECT_EQ(app->state<EstadoVenta>().MesaActual, mesa);
         }},
        {"la misma venta cobrada por el cajón automático que responde .OK",
         [&] {
             // The 5000 in the reply is the money taken, in cents. It comes back at the end of the
             // step as the 50 euros booked as collected.
             maquina->responde(u'V', QStringLiteral(".OK"), "#5000#0#0#0");
             // Read before paying, because the sale empties the table and its total with it.
             const QString total = ventas().LblTotal->text();
             const qsizetype antes = documentos().size();
             esperaCajon();
             pulsa(ventas().FpContado);
             // Two, because the refused command of the previous step is still in the list; this
             // sale's command is the one at position 1.
             ASSERT_EQ(maquina->contenidos.size(), 2);
             // The command asks for the sale's amount in cents.
             const double importe = fmt::parseNumber(total).value_or(0);
             // The amount is the first field, ended by a carriage return. The product is rounded
             // and not cut, since 19.99 * 100 in floating point falls just short of 1999.
             EXPECT_EQ(maquina->contenidos.at(1).split('\r').value(0),
                       QByteArray::number(qRound64(importe * 100)));
             const QStringList docs = documentos();
             ASSERT_EQ(docs.size(), antes + 1);
             // A document reads as its code, table, payment method and number of lines, so this
             // ending means table 5, paid in cash, with the four articles typed.
             EXPECT_TRUE(docs.last().endsWith(QStringLiteral(" ") + mesa + QStringLiteral(" CON 4"))) << docs.last().toStdString();
             EXPECT_TRUE(lineasGuardadas(mesa).isEmpty());
             EXPECT_FALSE(mesaAbierta(mesa));
             // The machine's collection is booked under the stored document.
             const QString codigo = docs.last().section(u' ', 0, 0);
             auto &c = app->state<DataEnvironment>().Connection1();
             db::Recordset cobro = c.execute(
                 QStringLiteral("SELECT cobrado, Tarjetas FROM ControlTicketsCajonCobrosManuales WHERE doc = ?"), {codigo});
             ASSERT_EQ(cobro.recordCount(), 1);
             EXPECT_DOUBLE_EQ(cobro.number(QStringLiteral("cobrado")), 50);
             EXPECT_FALSE(cobro.yes(QStringLiteral("Tarjetas")));
             // Disconnected so that the next step starts from a till without a machine and
             // connects it when it needs it.
             apagaCajon();
         }},
        {"una venta de la tecla de cobro que el cajón automático rechaza pasa al parking",
         [&] {
             ASSERT_NO_FATAL_FAILURE(unaLineaEnMesa());
             enciendeCajon();
             maquina->responde(u'V', QStringLiteral(".KO"));
             const QStringList antes = documentos();
             // The three answers follow the order of the screens: payment, machine, and the notice
             // about parking. The refusal ends differently here than with the direct cash key,
             // which left the lines on the table: from the payment screen they go to the parking
             // and the table is freed.
             espera(QStringLiteral("FrmCobrar"), [this](QDialog &d) { pulsa(static_cast<FrmCobrar &>(d).CmdCobrar); });
             esperaCajon();
             espera(QStringLiteral("FrmMensajeTiempo"), [this](QDialog &d) {
                 EXPECT_EQ(app->state<EstadoDialogos>().TextoMensaje, QStringLiteral("Aparcando documento cancelado"));
                 d.accept();
             });
             pulsa(ventas().CmdF12);
             EXPECT_EQ(documentos(), antes);
             EXPECT_TRUE(lineasGuardadas(mesa).isEmpty());
             EXPECT_FALSE(mesaAbierta(mesa));
             auto &c = app->state<DataEnvironment>().Connection1();
             db::Recordset aparcado = c.execute(
                 QStringLiteral("SELECT NMESA FROM Aparcados WHERE observaciones = 'Pago multiple'"));
             // One parked row, for the single line that was on the table. It keeps the table's
             // number, although the table itself is now empty.
             ASSERT_EQ(aparcado.recordCount(), 1);
             EXPECT_EQ(aparcado.text(QStringLiteral("NMESA")), mesa);
             apagaCajon();
             // The screen went on to the empty bar: the parked sale comes
             // back there from the list and is paid in cash.
             const QString barra = app->state<AjustesCaja>().MesaDefecto;
             ASSERT_EQ(app->state<EstadoVenta>().MesaActual, barra);
             EXPECT_EQ(ventas().Label4->text(), QStringLiteral("1"));
             espera(QStringLiteral("FrmAparcados"), [](QDialog &d) {
                 auto &lista = static_cast<FrmAparcados &>(d);
                 // Row 0 is not a sale, so there must be at least two rows. The parked sale is
                 // taken from the last one.
                 ASSERT_GE(lista.Aparcados->rowCount(), 2);
                 const int fila = lista.Aparcados->rowCount() - 1;
                 const QRect celda = lista.Aparcados->visualItemRect(lista.Aparcados->item(fila, 2));
                 QTest::mouseClick(lista.Aparcados->viewport(), Qt::LeftButton, {}, celda.center());
             });
             pulsa(ventas().Command5);
             // The sale comes back to the bar and not to the table it was parked from.
             EXPECT_EQ(lineasGuardadas(barra).size(), 1);
             // No machine answer is queued: it was disconnected above, so the cash key settles the
             // sale by itself. That makes one new document in the whole step.
             pulsa(ventas().FpContado);
             EXPECT_EQ(documentos().size(), antes.size() + 1);
             EXPECT_TRUE(lineasGuardadas(barra).isEmpty());
         }},
        {"una cuenta dividida: el cajón automático cobra la primera parte y la segunda, cancelada, pasa al parking",
         [&] {
             ASSERT_NO_FATAL_FAILURE(unaLineaEnMesa());
             pulsa(ventas().panelArticulos->BtArticulo[1]);
             ASSERT_EQ(lineasGuardadas(mesa).size(), 2);
             // The bill before it is divided, in cents, to be compared at the end with what was
             // stored plus what was parked.
             const Centimos total = ACentimos(ventas().LblTotal->text());
             enciendeCajon();
             // Forgets the commands of earlier steps, so that the count of two below stands for
             // the two parts of this bill.
             maquina->tomados.clear();
             maquina->responde(u'V', QStringLiteral(".KO"));
             // The refusal above is the standing reply, and this list is used up before it. With
             // one reply in it, the first part is accepted with 50 euros and the second is
             // refused.
             maquina->respondeEnOrden(u'V', {{QStringLiteral(".OK"), "#5000#0#0#0"}});
             const QStringList antes = documentos();
             // Two parts on the split screen, both cash.
             espera(QStringLiteral("FrmCobrar"), [this](QDialog &d) { pulsa(static_cast<FrmCobrar &>(d).CmdDivide); });
             espera(QStringLiteral("FrmCambiaCantidad"), [](QDialog &k) {
                 // The number of parts, typed on the quantity screen.
                 static_cast<FrmCambiaCantidad &>(k).txtCantidad->setText(QStringLiteral("2"));
                 k.accept();
             });
             espera(QStringLiteral("FrmDivFac"), [this](QDialog &f) { pulsa(static_cast<FrmDivFac &>(f).fpBtn1); });
             // Once for each part, as each is collected by the machine on its own.
             esperaCajon();
             esperaCajon();
             espera(QStringLiteral("FrmMensajeTiempo"), [this](QDialog &d) {
                 EXPECT_EQ(app->state<EstadoDialogos>().TextoMensaje, QStringLiteral("Aparcando documento cancelado"));
                 d.accept();
             });
             pulsa(ventas().CmdF12);
             ASSERT_EQ(maquina->tomados.size(), 2);
             // The part the machine collected is stored, its collection
             // booked under it; the other waits in the parking.
             const QStringList docs = documentos();
             ASSERT_EQ(docs.size(), antes.size() + 1);
             EXPECT_TRUE(docs.last().contains(QStringLiteral(" ") + mesa + QStringLiteral(" CON "))) << docs.last().toStdString();
             const QString codigo = docs.last().section(u' ', 0, 0);
             auto &c = app->state<DataEnvironment>().Connection1();
             EXPECT_EQ(c.execute(QStringLiteral("SELECT cobrado FROM ControlTicketsCajonCobrosManuales WHERE doc = ?"),
                                 {codigo})
                           .recordCount(),
                       1);
             const Centimos guardado = ACentimos(
                 c.execute(QStringLiteral("SELECT Importe FROM VentasSinZeta WHERE Documento = ?"), {codigo})
                     .number(QStringLiteral("Importe")));
             EXPECT_TRUE(lineasGuardadas(mesa).isEmpty());
             EXPECT_FALSE(mesaAbierta(mesa));
             db::Recordset aparcado = c.execute(
                 QStringLiteral("SELECT NMESA, Precio FROM Aparcados WHERE observaciones = 'Pago multiple'"));
             ASSERT_FALSE(aparcado.isEmpty());
             EXPECT_EQ(aparcado.text(QStringLiteral("NMESA")), mesa);
             Centimos aparcadoImporte = 0;
             for (aparcado.moveFirst(); !aparcado.eof(); aparcado.moveNext())
                 aparcadoImporte += ACentimos(aparcado.number(QStringLiteral("Precio")));
             // Nothing may be lost or charged twice when dividing. If a bill of 5,01 were split
             // into 2,51 and 2,50, the stored part and the parked one would have to come back to
             // 501 cents, whichever of them had the odd one.
             EXPECT_EQ(guardado + aparcadoImporte, total);
             apagaCajon();
             // The refused part is of no more use, and it is removed so that it does not stay in
             // the parking for the rest of the day.
             c.execute(QStringLiteral("DELETE FROM Aparcados"));
         }},
        {"una venta con tarjeta que la pasarela rechaza deja la mesa abierta",
         [&] {
             ASSERT_NO_FATAL_FAILURE(unaLineaEnMesa());
             const QStringList antes = documentos();
             // The fake gateway lives as long as this step and gives this one answer. It has to
             // exist before the till is pointed at it, which the next call does.
             test::PasarelaFalsa pasarela(test::respuestaPasarela('D', "DENEGADA"));
             pagaConTarjeta(pasarela);
             // The failure slip is drawn for a port printer: this till has
             // no page printer, and says so before the refusal.
             dialogos->expect(QStringLiteral("FrmMensaje"), [this](QDialog &d) {
                 // This message and the next share a dialog name, so it is the order of the queue
                 // that decides which handler gets which. The printing failure comes before the
                 // refusal.
                 const QString &texto = app->state<EstadoDialogos>().TextoMensaje;
                 EXPECT_TRUE(texto.startsWith(QStringLiteral("Fallo al Imprimir ,\r"))) << texto.toStdString();
                 d.accept();
             });
             dialogos->expect(QStringLiteral("FrmMensaje"), [this](QDialog &d) {
                 EXPECT_TRUE(app->state<EstadoDialogos>().TextoMensaje.startsWith(
                     QStringLiteral("Codigo resultado 001 DENEGADA")));
                 // clickButton gives back a handler, which is called at once on this dialog; that
                 // way the text can be checked before the button is pressed.
                 ScriptedDialogs::clickButton(QStringLiteral("Command1"))(d);
             });
             pulsa(ventas().CmdF12);
             // One connection: a refusal must not lead the till to try the card again by itself.
             EXPECT_EQ(pasarela.conexiones(), 1);
             EXPECT_EQ(documentos(), antes);
             EXPECT_EQ(lineasGuardadas(mesa).size(), 1);
             EXPECT_TRUE(mesaAbierta(mesa));
         }},
        {"la misma venta con tarjeta aprobada por la pasarela",
         [&] {
             // No article is added in this step. The line that the refusal left on table 5 is the
             // one paid now, which is why the document ends in TAR 1.
             test::PasarelaFalsa pasarela(test::respuestaPasarela('A', "APROBADA"));
             const qsizetype antes = documentos().size();
             pagaConTarjeta(pasarela);
             pulsa(ventas().CmdF12);
             EXPECT_EQ(pasarela.conexiones(), 1);
             const QStringList docs = documentos();
             ASSERT_EQ(docs.size(), antes + 1);
             EXPECT_TRUE(docs.last().endsWith(QStringLiteral(" ") + mesa + QStringLiteral(" TAR 1"))) << docs.last().toStdString();
             EXPECT_TRUE(lineasGuardadas(mesa).isEmpty());
             const QString codigo = docs.last().section(u' ', 0, 0);
             auto &c = app->state<DataEnvironment>().Connection1();
             // The card's data are kept in a row of their own under the document's code; the sale
             // that the operator confirms later must get one too.
             EXPECT_EQ(c.execute(QStringLiteral("SELECT doc FROM TARJETA_VENTAS WHERE doc = ?"), {codigo}).recordCount(), 1);
         }},
        {"una venta con tarjeta cuya respuesta llega tras el tiempo límite queda pendiente",
         [&] {
             ASSERT_NO_FATAL_FAILURE(unaLineaEnMesa());
             const QStringList antes = documentos();
             test::PasarelaFalsa pasarela(test::respuestaPasarela('A', "APROBADA"), test::PasarelaFalsa::Modo::Tarde);
             // The approval is sent after 1500 milliseconds and the till gives up after 300. The
             // gap is wide enough for the answer to be late even on a slow machine.
             pasarela.retardoMs = 1500;
             pagaConTarjeta(pasarela);
             app->state<EstadoTarjeta>().EsperaRespuestaMs = 300;
             dialogos->expect(QStringLiteral("FrmMensaje"), [this](QDialog &d) {
                 EXPECT_TRUE(app->state<EstadoDialogos>().TextoMensaje.startsWith(
                     QStringLiteral("No se sabe si el terminal ha cobrado")))
                     << app->state<EstadoDialogos>().TextoMensaje.toStdString();
                 ScriptedDialogs::clickButton(QStringLiteral("Command1"))(d);
             });
             pulsa(ventas().CmdF12);
             // Neither paid nor failed: nothing stored, the table open, the
             // operation kept pending for it.
             EXPECT_EQ(documentos(), antes);
             EXPECT_EQ(lineasGuardadas(mesa).size(), 1);
             EXPECT_TRUE(mesaAbierta(mesa));
             auto &c = app->state<DataEnvironment>().Connection1();
             // One pending operation for this table. The next step depends on it: without it the
             // till would have no reason to ask about the terminal.
             EXPECT_EQ(c.execute(QStringLiteral("SELECT nlinea FROM OperacionesPendientesPago WHERE Mesa = ? AND "
                                                "Resolucion = ''"),
                                 {mesa})
                           .recordCount(),
                       1);
         }},
        {"el operador confirma que el terminal cobró y la venta se guarda con ese cobro",
         [&] {
             // This gateway would approve if asked. Having it ready makes the count of zero
             // connections below meaningful, because a second charge would go through and be
             // noticed.
             test::PasarelaFalsa pasarela(test::respuestaPasarela('A', "APROBADA"));
             apuntaPasarela(pasarela);
             const qsizetype antes = documentos().size();
             espera(QStringLiteral("FrmCobrar"), [this](QDialog &d) {
                 auto &cobrar = static_cast<FrmCobrar &>(d);
                 // The card's position among the payment methods is not fixed, so it is searched
                 // by code. The rows of the screen start one later than the list, hence i + 1.
                 const auto &formas = cobrar.sesion().Formas();
                 for (int i = 0; i < formas.size(); ++i)
                     if (formas.at(i).Codigo == u"TAR")
                         cobrar.SeleccionaFila(i + 1);
                 pulsa(cobrar.CmdCobrar);
             });
             dialogos->expect(QStringLiteral("FrmMensaje"), [this](QDialog &d) {
                 EXPECT_TRUE(app->state<EstadoDialogos>().TextoMensaje.contains(QStringLiteral("¿Lo cobró el terminal?")));
                 // Answers that the terminal did collect, which turns the pending operation into
                 // the payment of this sale.
                 ScriptedDialogs::clickButton(QStringLiteral("Command1"))(d);
             });
             pulsa(ventas().CmdF12);
             // The confirmed charge pays the sale: the card is not charged again.
             EXPECT_EQ(pasarela.conexiones(), 0);
             const QStringList docs = documentos();
             ASSERT_EQ(docs.size(), antes + 1);
             EXPECT_TRUE(docs.last().endsWith(QStringLiteral(" ") + mesa + QStringLiteral(" TAR 1"))) << docs.last().toStdString();
             EXPECT_FALSE(mesaAbierta(mesa));
             const QString codigo = docs.last().section(u' ', 0, 0);
             auto &c = app->state<DataEnvironment>().Connection1();
             EXPECT_EQ(c.execute(QStringLiteral("SELECT doc FROM TARJETA_VENTAS WHERE doc = ?"), {codigo}).recordCount(), 1);
             // The question is settled, so no operation may be left waiting for any table.
             EXPECT_EQ(c.execute(QStringLiteral("SELECT nlinea FROM OperacionesPendientesPago WHERE Resolucion = ''"))
                           .recordCount(),
                       0);
         }},
        {"el cierre Z ciego de la caja tras las ventas del día",
         [&] {
             auto &c = app->state<DataEnvironment>().Connection1();
             const auto n = [&c](const char *sql) { return c.execute(QString::fromUtf8(sql)).integer(QStringLiteral("n")); };
             // The day's figures are counted before closing instead of being written here as
             // numbers, because they depend on how many sales the steps above have stored. The
             // checks after the closing compare against these.
             const qlonglong documentos = n("SELECT COUNT(*) AS n FROM VentasSinZeta");
             const qlonglong lineas = n("SELECT COUNT(*) AS n FROM LineasVentasSinZeta");
             const qlonglong historia = n("SELECT COUNT(*) AS n FROM Ventas");
             // With no sales in the period, the counts after the closing would agree at zero and
             // show nothing.
             ASSERT_GT(documentos, 0);
             // The first closing of this bar.
             const qlonglong zeta = 1;
             // Same as the helper above, with the closing's number put in place of the question
             // mark.
             const auto enZeta = [&c, zeta](const char *sql) {
                 return c.execute(QString::fromUtf8(sql), {zeta}).integer(QStringLiteral("n"));
             };
             const QByteArray numero = "Cierre Caja Numero " + QByteArray::number(zeta);
             // The waiter MARTA takes over the till: her group closes blind
             // with the password of the blind closing.
             auto &venta = app->state<EstadoVenta>();
             const QString antes = venta.CodigoOperadorActual;
             // The operator is changed directly in the state, without going through the prompt,
             // and put back once the closing is over. The operator's group decides which closing
             // screen opens: here it must be FrmZetaCiega and not FrmZeta.
             venta.PonCodigoOperadorActual(QStringLiteral("3"));
             esperaClaveDeCierre(&FrmMovCaja::CmdZeta, QStringLiteral("4321"));
             espera(QStringLiteral("FrmZetaCiega"), [&](QDialog &d) {
                 auto &z = static_cast<FrmZetaCiega &>(d);
                 EXPECT_EQ(z.LblNZeta->text(), QString::fromLatin1(numero));
                 // Nothing of what the till should hold is shown.
                 EXPECT_EQ(FrmZetaCiega::Celda(z.Cuenta), QStringLiteral("0,00"));
                 // The cash counted by denomination: two notes of 50.
                 dialogos->expect(QStringLiteral("FrmCuadreCaja"), [](QDialog &cuenta) {
                     auto &f = static_cast<FrmCuadreCaja &>(cuenta);
                     // Position 3 stands for the notes of 50. Two of them make the 100,00 shown
                     // next, and the closing stores them as C50 = 2.
                     f.PonCantidad(3, QStringLiteral("2"));
                     f.Command1_Click();
                 });
                 // The counting screen opens inside this call, so its answer was queued first. The
                 // cell goes from 0,00 to the counted 100,00.
                 z.Cuenta_Click();
                 EXPECT_EQ(FrmZetaCiega::Celda(z.Cuenta), QStringLiteral("100,00"));
                 esperaMensaje(QStringLiteral("La sesión esta abierta. ¿Desea Cerrar la Sesión?"));
                 esperaMensaje(QStringLiteral("El cierre nº") + QString::number(zeta) + QStringLiteral("\r¡Se ha realizado correctamente!"));
                 // Runs the closing with the two messages queued above. The question about open
                 // tables is not expected, since table 5 was paid in the previous step.
                 z.Command1->click();
                 // The blind closing closed the session: once the menu is
                 // left the till locks until it is opened again with its
                 // opening cash.
                 esperaBloqueoTrasCierre();
             });
             pulsa(ventas().CmdCierre);
             venta.PonCodigoOperadorActual(antes);
             // The till was opened again with 40 after the closing, and that movement belongs to
             // the new period.
             EXPECT_EQ(n("SELECT COUNT(*) AS n FROM MovCaja WHERE Z = 0 AND TMOVIMI = 'INICIACAJA' AND Importe = 40"), 1);
             EXPECT_EQ(n("SELECT COUNT(*) AS n FROM VentasSinZeta"), 0);
             EXPECT_EQ(n("SELECT COUNT(*) AS n FROM LineasVentasSinZeta"), 0);
             // The history grows by as many documents as the open period had. Together with the
             // zero above, this shows that they were moved, with none lost or repeated.
             EXPECT_EQ(n("SELECT COUNT(*) AS n FROM Ventas"), historia + documentos);
             EXPECT_EQ(enZeta("SELECT COUNT(*) AS n FROM Ventas WHERE Z = ?"), documentos);
             EXPECT_EQ(enZeta("SELECT COUNT(*) AS n FROM LineasVentas WHERE Z = ?"), lineas);
             // The same 100 is stored as counted and as withdrawn.
             EXPECT_EQ(enZeta("SELECT COUNT(*) AS n FROM Zetas WHERE Z = ? AND ZetaCiegaContado = 100 AND ZetaCiegaRetirado = 100"), 1);
             EXPECT_EQ(enZeta("SELECT COUNT(*) AS n FROM CuadresCaja WHERE Z = ? AND C50 = 2"), 1);
             // The summary and the report of the closing wait in the e-mail outbox.
             QFile correo(carpeta.filePath(QStringLiteral("envio/Cierre_Caja_Ciego.txt")));
             ASSERT_TRUE(correo.open(QIODevice::ReadOnly));
             const QByteArray texto = correo.readAll();
             EXPECT_TRUE(texto.contains("Cuadre de la Caja TPV1")) << texto.toStdString();
             // The number is searched for as bytes, in the same form that was compared with the
             // title of the screen.
             EXPECT_TRUE(texto.contains(numero));
             // Behind the summary, the full report with what the screen hid.
             EXPECT_TRUE(texto.contains("Ventas segun Forma Pago"));
             EXPECT_TRUE(texto.contains("     TOTAL Teorico "));
         }},
    });
}

// The document browser changes a ticket's payment method with its audit
// row, a return voucher pays part of a sale, and with a table open the test
// closing is listed, paged and exported to CSV.
TEST_P(RecorridoDia, IssuedDocumentsAreCorrectedAndTheTestClosingIsListed)
{
    // The first two steps leave settled sales in the open period, and the third leaves table 5
    // open. The test closing needs both: sales to list, and an open table to ask about.
    recorre({
        {"la entrada de ANA, con la impresora de tickets en COM1", [&] { entraEnCaja(); }},
        {"el navegador de documentos desde la tecla de opciones: un ticket de la mesa 11 pasado a tarjeta, con su anotación",
         [&] {
             eligeEnPlano(QStringLiteral("11"));
             pulsa(ventas().panelArticulos->BtArticulo[0]);
             pulsa(ventas().FpContado);
             db::Connection &c = base();
             // The newest sale of the table comes first, so the first row is the ticket just paid.
             // The document code breaks the tie between sales of the same date and time.
             const db::Recordset mesa11 = c.query(QStringLiteral("SELECT Documento, FormaPago FROM VentasSinZeta WHERE Mesa = '11' ORDER BY Fecha DESC, Hora DESC, Documento DESC"));
             ASSERT_FALSE(mesa11.isEmpty());
             const QString ticket = mesa11.text(QStringLiteral("Documento"));
             ASSERT_EQ(mesa11.text(QStringLiteral("FormaPago")), QStringLiteral("CON"));
             const QStringList antes = documentos();
             // The browser opens from this key inside the options screen, so its answer is the
             // next one queued.
             espera(QStringLiteral("frmopciones"), [&](QDialog &d) { pulsa(static_cast<FrmOpciones &>(d).Command10); });
             espera(QStringLiteral("FrmVerDocumentos"), [&](QDialog &d) {
                 auto &b = static_cast<FrmVerDocumentos &>(d);
                 // Looks for the ticket by its code each time it is called, instead of keeping a
                 // row number. The search starts at 1 to skip the heading and gives -1 when the
                 // ticket is not listed, which the check below turns into a failure.
                 const auto fila = [&b, &ticket]() -> int {
                     for (int f = 1; f < b.MshVerDatos->rowCount(); ++f)
                         if (b.MshVerDatos->texto(f, 0) == ticket)
                             return f;
                     return -1;
                 };
                 ASSERT_GE(fila(), 1);
                 // A row outside the visible part of the grid cannot be clicked, so it is brought
                 // into view before its rectangle is asked for.
                 b.MshVerDatos->scrollToCell(fila(), 2);
                 QTest::mouseClick(b.MshVerDatos->viewport(), Qt::LeftButton, {}, b.MshVerDatos->visualCellRect(fila(), 2).center());
                 EXPECT_EQ(b.DocumentoActual(), ticket);
                 EXPECT_EQ(b.FormaPagoElegida, QStringLiteral("CON"));
                 // List1 holds the codes in the same order as the entries of the combo box, so a
                 // position in one serves for the other. indexOf gives -1 if the card is missing.
                 const int tarjeta = int(b.List1.indexOf(QStringLiteral("TAR")));
                 ASSERT_GE(tarjeta, 0);
                 b.CmdFCobro->setCurrentIndex(tarjeta);
                 // Changing the index from code does not send activated, which Qt keeps for a
                 // choice made by the user. It is sent by hand so that the screen takes the new
                 // method as chosen.
                 emit b.CmdFCobro->activated(tarjeta);
                 dialogos->expect(QStringLiteral("FrmMensaje"), [&](QDialog &m) {
                     EXPECT_TRUE(app->state<EstadoDialogos>().TextoMensaje.startsWith(QStringLiteral("¿ Desea modificar el documento\r") + ticket));
                     ScriptedDialogs::clickButton(QStringLiteral("Command1"))(m);
                 });
                 // Command1 asks for confirmation and applies the change, so its message is queued
                 // above; Command2 then leaves the browser.
                 pulsa(b.Command1);
                 pulsa(b.Command2);
             });
             pulsa(ventas().CmdOpciones);
             // Only the payment method changed; the audit row says who and what.
             const QStringList despues = documentos();
             // The two lists are compared position by position below, which needs them to have the
             // same length.
             ASSERT_EQ(despues.size(), antes.size());
             for (qsizetype i = 0; i < antes.size(); ++i)
                 if (antes.at(i).startsWith(ticket))
                     EXPECT_EQ(despues.at(i), QString(antes.at(i)).replace(QStringLiteral(" CON "), QStringLiteral(" TAR ")));
                 else
                     EXPECT_EQ(despues.at(i), antes.at(i));
             const db::Recordset audit = c.query(QStringLiteral("SELECT Campo, ValorAnterior, ValorNuevo, Operador FROM CorreccionesDocumento WHERE Documento = ? ORDER BY Codigo"), {ticket});
             // One change, one row: a second one would mean that the correction was noted twice or
             // that another field had changed.
             ASSERT_EQ(audit.recordCount(), 1);
             EXPECT_EQ(audit.text(QStringLiteral("Campo")) + u' ' + audit.text(QStringLiteral("ValorAnterior")) + u' ' + audit.text(QStringLiteral("ValorNuevo")),
                       QStringLiteral("FormaPago CON TAR"));
             EXPECT_EQ(audit.text(QStringLiteral("Operador")), app->state<EstadoVenta>().CodigoOperadorActual);
         }},
        {"en la mesa 12, una venta pagada en parte con un vale de devolución y el resto en efectivo",
         [&] {
             app->state<ParametrosDocumentos>().AnulacionOpciones = true;
             db::Connection &c = base();
             // A return voucher of 1,50 issued a few days ago, not redeemed.
             const QString vale = QStringLiteral("AZ0000000000077");
             // The voucher is stored as an unclosed document with a negative amount. Procesado
             // starts as false and must be true at the end, which is how a redeemed voucher is
             // told from one that can still be used.
             c.execute(QStringLiteral("INSERT INTO VentasSinZeta (Documento, Numero, Tipo, Importe, Fecha, Procesado, Caja, Serie, Z) "
                                      "VALUES (?, '77', 'A', -1.5, ?, ?, '1', 'Z', 0)"),
                       {vale, QDate::currentDate().addDays(-2), false});
             c.execute(QStringLiteral("INSERT INTO LineasVentasSinZeta (Documento, CodigoArticulo, TipoArticulo, Numerico, IvaArticulo, Cantidad) "
                                      "VALUES (?, '0001', 'D', -1.5, 10, -1)"),
                       {vale});
             const QString mesaVale = QStringLiteral("12");
             eligeEnPlano(mesaVale);
             pulsa(ventas().panelArticulos->BtArticulo[0]);
             pulsa(ventas().panelArticulos->BtArticulo[1]);
             // Taken before paying. The voucher's 150 cents are subtracted from it in three
             // places: the amount left to pay, the stored document and its voucher line.
             const Centimos total = ACentimos(ventas().LblTotal->text());
             const QStringList antes = documentos();
             espera(QStringLiteral("FrmCobrar"), [&](QDialog &d) {
                 auto &cobrar = static_cast<FrmCobrar &>(d);
                 // The voucher is asked for by its number, 77, and not by its full code. The
                 // keypad comes before the question about its value, and both answers must be
                 // waiting when the key is pressed.
                 esperaCantidad(QStringLiteral("77"));
                 esperaMensaje(QStringLiteral("Vale por valor de 1,50 €\r ¿Desea continuar?"));
                 pulsa(cobrar.FpTarjetaRegalo);
                 EXPECT_EQ(ACentimos(cobrar.Label1->caption()), total - 150);
                 // The rest in cash: a note, with change.
                 pulsa(cobrar.fpBilletes[3]);  // 50
                 // The note is larger than what is left to pay, so there must be change.
                 EXPECT_GT(cobrar.sesion().CambioCentimos(), 0);
                 pulsa(cobrar.CmdCobrar);
             });
             pulsa(ventas().CmdF12);
             // The new document is found by taking away the ones that were there before, without
             // relying on where it appears in the list. One must remain.
             QStringList nuevos = documentos();
             for (const QString &d : antes)
                 nuevos.removeOne(d);
             ASSERT_EQ(nuevos.size(), 1);
             const QString doc = nuevos.first().section(u' ', 0, 0);
             EXPECT_EQ(nuevos.first().section(u' ', 1, 2), mesaVale + QStringLiteral(" CON"));
             // The document is worth what was paid in cash. If the articles came to 6,00, it would
             // be stored as 4,50, with the voucher as a line of -1,50 that makes up the
             // difference.
             EXPECT_EQ(ACentimos(c.query(QStringLiteral("SELECT Importe FROM VentasSinZeta WHERE Documento = ?"), {doc})
                                     .number(QStringLiteral("Importe"))),
                       total - 150);
             const db::Recordset linea = c.query(
                 QStringLiteral("SELECT Numerico FROM LineasVentasSinZeta WHERE Documento = ? AND CodigoArticulo = '0097'"), {doc});
             ASSERT_EQ(linea.recordCount(), 1);
             EXPECT_EQ(ACentimos(linea.number(QStringLiteral("Numerico"))), -150);
             // Marked as used, so that the same voucher does not pay again.
             EXPECT_TRUE(c.query(QStringLiteral("SELECT Procesado FROM VentasSinZeta WHERE Documento = ?"), {vale})
                             .yes(QStringLiteral("Procesado")));
             EXPECT_TRUE(lineasGuardadas(mesaVale).isEmpty());
         }},
        {"la mesa 5 servida con tres artículos tecleados",
         [&] { sirveMesa(mesa, {QStringLiteral("0201"), QStringLiteral("0303"), QStringLiteral("0202")}); }},
        {"el listado del cierre Z en prueba, paginado y exportado a un fichero CSV desde su visor",
         [&] {
             app->state<ParametrosPantallaVentas>().CierreMesasAbierta = true;
             esperaClaveDeCierre(&FrmMovCaja::CmdZeta);
             QStringList listado;
             // The export tells its file name in a message and nowhere else in this test, so the
             // name is taken from there and used after the screens have closed.
             QString fichero;
             espera(QStringLiteral("FrmZeta"), [&](QDialog &d) {
                 auto &z = static_cast<FrmZeta &>(d);
                 // Puts the screen in test mode before Command1 is pressed. The answers that
                 // follow differ from those of a real closing: there is no question about the
                 // session and no lock afterwards, because the session stays open.
                 z.btntest->click();
                 esperaMensaje(QStringLiteral("Existen mesas abiertas\r¿Desea continuar con el cierre?"));
                 esperaMensaje(QStringLiteral("Cierre en test concluido"));
                 espera(QStringLiteral("FrmVisualizarListado"), [&](QDialog &v) {
                     auto &visor = static_cast<FrmVisualizarListado &>(v);
                     listado = visor.TextosVisor();
                     EXPECT_EQ(visor.Label1->text(), QStringLiteral("Página 1 de ") + QString::number(visor.TotalPaginas));
                     // The page painted: its first line half a centimetre down, 1 cm in;
                     // the next-page key turns it.
                     ASSERT_FALSE(visor.Hoja->Filas().isEmpty());
                     EXPECT_EQ(visor.Hoja->Filas().first().texto, listado.first());
                     // Positions are in pixels and the measures in twips, with 15 to the pixel.
                     // One centimetre is 567 twips, so the left edge is at 37.8 and the first
                     // line, half a centimetre down, at 18.9.
                     EXPECT_NEAR(visor.Hoja->Filas().first().origen.y(), 283.5 / 15, 0.01);
                     EXPECT_NEAR(visor.Hoja->Filas().first().origen.x(), 567.0 / 15, 0.01);
                     // The length of the listing depends on the sales, so turning pages is tested
                     // when there is a second one. Its first line is the one at index
                     // LineasPorPagina, counting from zero, and going back must show the first
                     // line again.
                     if (visor.TotalPaginas > 1) {
                         pulsa(visor.Command1);
                         EXPECT_EQ(visor.Hoja->Filas().first().texto, listado.value(FrmVisualizarListado::LineasPorPagina));
                         pulsa(visor.Command2);
                         EXPECT_EQ(visor.Hoja->Filas().first().texto, listado.first());
                     }
                     // Kept in Docs, not sent by e-mail.
                     esperaCaja(QStringLiteral("Envio"), QMessageBox::Question, QMessageBox::No);
                     QString aviso;
                     esperaCaja(QStringLiteral("resultados Correcto"), QMessageBox::Information, QMessageBox::Ok, &aviso);
                     pulsa(visor.CmdExportar);
                     // The text is filled in while the export key is being handled, so it is read
                     // after the press. What follows the word fichero is the path of the file.
                     fichero = aviso.section(QStringLiteral("fichero "), 1);
                     EXPECT_FALSE(visor.Barra1->isVisible());
                     pulsa(visor.Command3);
                 });
                 // Runs the closing in test mode. The screen stays open afterwards, unlike after a
                 // real closing, so Command2 is needed to leave it.
                 z.Command1->click();
                 z.Command2->click();
             });
             pulsa(ventas().CmdCierre);
             // The listing on screen is Unicode; the file holds the same rows.
             EXPECT_TRUE(listado.join(u'\n').contains(QStringLiteral("Sesión Abierta el"))) << listado.join(u'\n').toStdString();
             // An empty name would mean that the message did not arrive or had other words, and
             // there would be no file to open.
             ASSERT_FALSE(fichero.isEmpty());
             QFile csv(fichero);
             ASSERT_TRUE(csv.open(QIODevice::ReadOnly)) << fichero.toStdString();
             const QString filas = QString::fromUtf8(csv.readAll());
             // The row begins with a semicolon, so its first column is blank and the text goes in
             // the second.
             EXPECT_TRUE(filas.contains(QRegularExpression(QStringLiteral("\r\n; *Sesión Abierta el ")))) << filas.toStdString();
             // One line ending for each line of the listing, so the export neither drops rows nor
             // adds a heading of its own.
             EXPECT_EQ(filas.count(QStringLiteral("\r\n")), listado.size());
             // A test closing closes nothing.
             auto &c = app->state<DataEnvironment>().Connection1();
             // The sales of this test are still in the open period, where a real closing would
             // have left none.
             EXPECT_GT(c.execute(QStringLiteral("SELECT COUNT(*) AS n FROM VentasSinZeta")).integer(QStringLiteral("n")), 0);
         }},
    });
}

// A waiter clocks in from the operator prompt and writes the note of his
// clocking on the text prompt that the attendance screen's keyboard key
// opens.
TEST_P(RecorridoDia, AWaiterWritesHisClockingNoteOnTheTextPrompt)
{
    recorre({
        {"la entrada de ANA", [&] { entraEnCaja(); }},
        {"LUIS ficha la entrada con una nota escrita en el teclado de la pantalla",
         [&] {
             auto &pantallaLocal = app->state<AjustesPantallaVentas>();
             const bool grafico = pantallaLocal.OperadorGrafico;
             // With this setting off, the operator key opens the prompt used below. The earlier
             // value is put back at the end of the step.
             pantallaLocal.OperadorGrafico = false;
             espera(QStringLiteral("FrmCamareroPulsera"), [this](QDialog &d) {
                 auto &login = static_cast<FrmCamareroPulsera &>(d);
                 espera(QStringLiteral("FrmControlPresencia"), [this](QDialog &p) {
                     auto &presencia = static_cast<FrmControlPresencia &>(p);
                     // Here the attendance screen's own number keys are used, again indexed by
                     // digit. The name must appear before going on, as the note has to be kept
                     // under LUIS.
                     for (const QChar c : QStringLiteral("1002"))
                         presencia.Numeros[size_t(c.digitValue())]->click();
                     presencia.Aceptarr[0]->click();
                     ASSERT_EQ(presencia.LblNombre->text(), QStringLiteral("LUIS"));
                     presencia.Check1->click();
                     // This screen serves as a general text prompt: what is written in it is
                     // handed back to the screen that opened it. Its answer is queued before the
                     // keyboard key is pressed.
                     espera(QStringLiteral("FrmNuevoCliente"), [](QDialog &t) {
                         static_cast<FrmNuevoCliente &>(t).txtTexto->setText(QStringLiteral("llega tarde"));
                         t.accept();
                     });
                     pulsa(presencia.CmdTeclado);
                     EXPECT_EQ(presencia.TxtObserva->text(), QStringLiteral("llega tarde"));
                     // Up to here the note is just text on the screen; this press stores the
                     // clocking together with it.
                     presencia.Command1->click();
                 });
                 // The whole clocking runs inside this press. The prompt is left afterwards
                 // without choosing an operator.
                 login.Command3->click();
                 login.Cancelar->click();
             });
             pulsa(ventas().CmdOperador);
             // The highest line number comes first, so the first row is the clocking just made and
             // earlier ones do not matter.
             db::Recordset rs = base().query(
                 QStringLiteral("SELECT Motivo FROM ControlPresencia WHERE Operador = '2' ORDER BY nlinea DESC"));
             ASSERT_FALSE(rs.isEmpty());
             EXPECT_EQ(rs.text(QStringLiteral("Motivo")), QStringLiteral("llega tarde"));
             pantallaLocal.OperadorGrafico = grafico;
         }},
    });
}

// A test closing from the closing key tells the CCTV link the figures of
// the closing screen, as a real one does, and keeps the period open.
TEST_P(RecorridoDia, TheTestClosingTellsTheCamerasItsFigures)
{
    recorre({
        {"la entrada de ANA", [&] { entraEnCaja(); }},
        {"una tapa cobrada en la barra", [&] { cobraTapaEnBarra(); }},
        {"el cierre Z en prueba con las cámaras enlazadas",
         [&] {
             // The camera link is set up before the closing, so that the events it sends are kept
             // in a queue and can be read afterwards.
             test::ConCamarasEnCola(*app);
             esperaClaveDeCierre(&FrmMovCaja::CmdZeta);
             QString total;
             espera(QStringLiteral("FrmZeta"), [&](QDialog &d) {
                 auto &z = static_cast<FrmZeta &>(d);
                 // Read from the screen before the closing runs, to be compared with what the
                 // cameras are told.
                 total = z.TotalVentas->item(2, 1)->text();
                 z.btntest->click();
                 // The question about open tables is not expected here: the one sale of this test
                 // was paid at the bar and no table was left open.
                 esperaMensaje(QStringLiteral("Cierre en test concluido"));
                 espera(QStringLiteral("FrmVisualizarListado"),
                        [&](QDialog &v) { pulsa(static_cast<FrmVisualizarListado &>(v).Command3); });
                 // As in the listing test, Command1 runs the closing and leaves the screen open,
                 // and Command2 closes it.
                 z.Command1->click();
                 z.Command2->click();
             });
             pulsa(ventas().CmdCierre);
             const QStringList eventos = test::TomaEventosCamaras(*app);
             // The count is checked first and stops the step, since the positions read below would
             // be out of range in a shorter list.
             ASSERT_EQ(eventos.size(), 9) << eventos.join(u'|').toStdString();
             EXPECT_TRUE(eventos[0].startsWith(QStringLiteral("Z "))) << eventos[0].toStdString();
             // The third event must end in the very text that the screen showed for the sales, so
             // the two cannot differ in amount or in format.
             EXPECT_TRUE(eventos[2].endsWith(QStringLiteral(" : ") + total)) << eventos[2].toStdString();
             // The period is still open: the sale made at the bar has not been moved to a closing.
             EXPECT_GT(base().query(QStringLiteral("SELECT COUNT(*) AS n FROM VentasSinZeta")).integer(QStringLiteral("n")), 0);
         }},
    });
}

} // namespace
} // namespace tpv
