// Chapters of the demo bar's day through the options key and the payment
// screen's other keys: points cards, print modifiers, tablets, reservations,
// a split bill, mailed documents, QR payments and vouchers.
#include "recorrido_dia.h"
#include "core/registro_diario.h"
#include "core/sistema.h"
#include "orders/qr_carta.h"
#include "payment/frm_tarjetas_spire.h"

#include <QDesktopServices>
#include <QMessageBox>
#include <QSystemTrayIcon>
#include <QUrl>

namespace tpv {
namespace {

using platform::ScriptedDialogs;
using test::RecorridoDia;
using test::textoPdf;

// A document previewed page by page, the set menu's composition extended,
// a debt paid from the customer accounts, a points card consulted and spent,
// a print modifier chosen on payment, an order sent again to the kitchen,
// and a gift ticket in a shop.
TEST_P(RecorridoDia, TheOptionsKeyPointsCardsAndPrintModifiers)
{
    // Each chapter pairs a name with its steps, and the chapters lean on one another. The first
    // signs in, the payment on table 11 leaves that table empty for the later chapter that uses it
    // again, and the gift ticket reprints a document issued by an earlier payment. Moving a
    // chapter means checking what it takes over from those before it.
    recorre({
        {"la entrada de ANA, con la impresora de tickets en COM1", [&] { entraEnCaja(); }},
        {"en la mesa 11, la vista previa del documento desde la tecla de opciones, página a página",
         [&] {
             eligeEnPlano(QStringLiteral("11"));
             pulsa(ventas().panelArticulos->BtArticulo[0]);
             // The first article line is read at index 1, not 0. Its description is kept here so
             // that the preview can be compared with what was really pressed.
             const QString articulo = app->state<EstadoVenta>().LineasTicket.at(1).Descripcion;
             // An ASSERT inside a handler returns from that lambda alone, and a screen that does
             // not open skips its checks in silence. This flag is set after the preview's checks,
             // so testing it at the end shows that they were reached.
             bool vista = false;
             // Screens are expected before the key that opens them, because the press comes back
             // after the screen has closed. The handler does its work in between, which is why the
             // results it leaves in local variables can be checked right after the press.
             espera(QStringLiteral("frmopciones"), [&](QDialog &d) {
                 // The preview opens from within the options screen, so its handler is registered
                 // here, ahead of the press of command4 below.
                 espera(QStringLiteral("FrmImprimir"), [&](QDialog &i) {
                     auto &f = static_cast<FrmImprimir &>(i);
                     const QStringList &l = app->state<PeticionImprimir>().LineasListado;
                     ASSERT_GE(l.size(), 3);
                     // At most the first 40 characters are compared, trimmed at the ends, so a
                     // long name cut short in the listing still matches. A description shorter
                     // than 40 characters is compared whole.
                     EXPECT_TRUE(l.at(1).contains(articulo.left(40).trimmed())) << l.at(1).toStdString();
                     EXPECT_EQ(f.Label1->text(), QStringLiteral("Página 1 de 1"));
                     EXPECT_TRUE(f.Hoja.first()->isVisible());
                     EXPECT_FALSE(f.Command1->isVisible());
                     vista = true;
                     pulsa(f.cmdSalir);
                 });
                 auto &o = static_cast<FrmOpciones &>(d);
                 pulsa(o.command4);
                 // The options end with the preview.
                 EXPECT_FALSE(o.isVisible());
             });
             pulsa(ventas().CmdOpciones);
             EXPECT_TRUE(vista);
             pulsa(ventas().FpContado);
             EXPECT_TRUE(lineasGuardadas(QStringLiteral("11")).isEmpty());
         }},
        {"en opciones, la composición del menú del día gana unas bravas entre los primeros",
         [&] {
             auto &c = app->state<DataEnvironment>().Connection1();
             // Counts the rows of article 0303 in the first group of menu 1051. It is a lambda
             // because it runs before and after the change: comparing the two counts keeps the
             // check independent of how many such rows the demo data already holds.
             const auto platos = [&] {
                 return c.execute(QStringLiteral("SELECT COUNT(*) AS n FROM LineasMenus WHERE CodigoMenu = '1051' "
                                                 "AND CodigoArticulo = '0303' AND Orden = '1'"))
                     .integer(QStringLiteral("n"));
             };
             const qint64 antes = platos();
             // The options screen stays once the composition closes; "Salir" ends it.
             espera(QStringLiteral("frmopciones"), [&](QDialog &d) {
                 auto &o = static_cast<FrmOpciones &>(d);
                 pulsa(o.Command24);
                 EXPECT_TRUE(o.isVisible());
                 pulsa(o.cmdCancelar);
             });
             // Registered after the options screen and before the key, in the order in which the
             // two screens appear. The press of Command24 in the handler above opens this one.
             espera(QStringLiteral("FrmConfiguraMenu"), [&](QDialog &d) {
                 auto &f = static_cast<FrmConfiguraMenu &>(d);
                 ASSERT_GE(f.LslMenus->count(), 1);
                 EXPECT_EQ(f.LslMenus->item(0)->text(), QStringLiteral("Menú del día (MENÚ DEL DÍA)"));
                 EXPECT_EQ(f.MSHComponentes->item(0, 0)->text(), QStringLiteral("Primeros"));
                 // The grid's row count before the addition. The new dish has to show as exactly
                 // one more row on the screen, while the database count outside checks that it was
                 // also stored.
                 const int filas = f.MSHComponentes->rowCount();
                 pulsa(f.Command7);
                 // Index 0 of the combo has to agree with Orden '1' in LineasMenus, the group that
                 // the count filters on. Choosing another index here would leave that count
                 // unchanged.
                 f.Combo1->setCurrentIndex(0);
                 dialogos->expect(QStringLiteral("FrmBuscar"), [this](QDialog &b) {
                     auto &buscar = static_cast<FrmBuscar &>(b);
                     buscar.TxtBuscar->setText(QStringLiteral("0303"));
                     buscar.Busca();
                     buscar.seleccionaArticulo(QStringLiteral("0303"));
                     pulsa(buscar.fpAceptar);
                 });
                 pulsa(f.Command3);
                 // A filled Text1 shows that the article accepted in the search screen came back
                 // to this form, before Command1 adds it.
                 EXPECT_FALSE(f.Text1->text().isEmpty());
                 dialogos->expect(QStringLiteral("FrmMensajeTiempo"), [](QDialog &m) { m.accept(); });
                 pulsa(f.Command1);
                 EXPECT_EQ(f.MSHComponentes->rowCount(), filas + 1);
                 pulsa(f.Command6);
             });
             pulsa(ventas().CmdOpciones);
             // Many checks sit inside handlers and would be skipped without a trace if their
             // screen did not open. This call makes a screen that was expected but not shown fail
             // the chapter.
             dialogos->verifyAllShown();
             EXPECT_EQ(platos(), antes + 1);
         }},
        {"en la barra, lo que debe un documento a crédito, cobrado desde el control de pagos de clientes",
         [&] {
             eligeEnPlano(app->state<AjustesCaja>().MesaDefecto);
             db::Connection &c = base();
             // Prepares a debt of 6 for the customer, made up of 5.45 and 0.55. The number 89
             // comes back in the question below as TZ89, and the 6 as the text 6,00 in the grid
             // and on the charge screen.
             const QString deuda = deudaDeCliente(89, 6, 5.45, 0.55);
             espera(QStringLiteral("frmopciones"), [&](QDialog &d) {
                 auto &o = static_cast<FrmOpciones &>(d);
                 pulsa(o.Command12);
                 pulsa(o.cmdCancelar);
             });
             espera(QStringLiteral("FrmControlClientes"), [&](QDialog &d) {
                 auto &cuentas = static_cast<FrmControlClientes &>(d);
                 // The customer is looked up by the code in column 8, so the order of the grid
                 // does not matter. The value stays at -1 if no row has code 1001, and the ASSERT
                 // then stops the handler before a missing cell is used.
                 int fila = -1;
                 for (int f = 0; f < cuentas.Clientes->rowCount(); ++f)
                     if (cuentas.Clientes->item(f, 8)->text() == u"1001")
                         fila = f;
                 ASSERT_GE(fila, 0);
                 // A table view receives its mouse events on the viewport, so the click goes
                 // there, at the centre of the cell's rectangle. This drives the grid's own click
                 // handling instead of calling a method of the form.
                 QTest::mouseClick(cuentas.Clientes->viewport(), Qt::LeftButton, {},
                                   cuentas.Clientes->visualItemRect(cuentas.Clientes->item(fila, 2)).center());
                 // Searches the credit grid afresh at each call, because paying the debt changes
                 // its rows. A row number is returned while the document is listed and -1 once it
                 // is gone, so the same lambda serves the check before and the check after the
                 // payment.
                 const auto filaDeuda = [&] {
                     for (int f = 0; f < cuentas.MshCredito->rowCount(); ++f)
                         if (cuentas.MshCredito->item(f, 0)->text() == deuda)
                             return f;
                     return -1;
                 };
                 ASSERT_GE(filaDeuda(), 0);
                 EXPECT_EQ(cuentas.MshCredito->item(filaDeuda(), FrmControlClientes::kColCreditoDebido)->text(), QStringLiteral("6,00"));
                 // The question, the charge screen and its confirmation come in this order, all
                 // set off by the click on the debt's row. The click returns once the payment is
                 // finished, so the grid can be checked straight after it.
                 esperaMensaje(QStringLiteral("¿Desea cobrar el saldo pendiente del Documento TZ89?"));
                 espera(QStringLiteral("FrmCobroDebidos"), [&](QDialog &cd) {
                     auto &cobro = static_cast<FrmCobroDebidos &>(cd);
                     EXPECT_EQ(cobro.Label9->text(), QStringLiteral("6,00"));
                     esperaMensaje(QStringLiteral("Se procede a cobrar 6,00 € \r¿Es Correcto?"));
                     pulsa(cobro.CmdCobrar);
                 });
                 QTest::mouseClick(cuentas.MshCredito->viewport(), Qt::LeftButton, {},
                                   cuentas.MshCredito->visualItemRect(cuentas.MshCredito->item(filaDeuda(), 0)).center());
                 EXPECT_EQ(filaDeuda(), -1);
                 pulsa(cuentas.Command1);
             });
             pulsa(ventas().CmdOpciones);
             // The row's absence from the grid is not enough: the stored document has to show
             // nothing owed as well.
             EXPECT_EQ(c.query(QStringLiteral("SELECT Devido FROM VentasSinZeta WHERE Documento = ?"), {deuda}).number(QStringLiteral("Devido")), 0);
         }},
        {"en la barra, el saldo y los puntos de una tarjeta de cliente consultados desde la tecla de opciones",
         [&] {
             eligeEnPlano(app->state<AjustesCaja>().MesaDefecto);
             espera(QStringLiteral("frmopciones"), [&](QDialog &d) {
                 auto &opciones = static_cast<FrmOpciones &>(d);
                 espera(QStringLiteral("frmRecargaTEmpresaConsulta"), [&](QDialog &q) {
                     auto &consulta = static_cast<frmRecargaTEmpresaConsulta &>(q);
                     // Card 5001 belongs to customer 1001, the one whose points are spent in the
                     // next chapter. The consultation shows no accept key, so the screen is left
                     // with its cancel key, and the options screen is still there afterwards to be
                     // closed.
                     QTest::keyClicks(consulta.txtCodigoTarjeta, QStringLiteral("5001"));
                     pulsa(consulta.Command1);
                     EXPECT_EQ(consulta.lblNombre->text(), QStringLiteral("Nombre: Bar Cliente Habitual"));
                     EXPECT_FALSE(consulta.cmdAceptar->isVisible());
                     pulsa(consulta.cmdCancelar);
                 });
                 pulsa(opciones.Command25);
                 EXPECT_TRUE(opciones.isVisible());
                 pulsa(opciones.cmdCancelar);
             });
             pulsa(ventas().CmdOpciones);
         }},
        {"en la barra, una tapa pagada con los puntos de la tarjeta de un cliente",
         [&] {
             const QString barra = app->state<AjustesCaja>().MesaDefecto;
             eligeEnPlano(barra);
             // The bar has to start empty: the points chapter clicks the grid's row 1 and later
             // expects a single stored line, so a leftover line would make it work on the wrong
             // article.
             ASSERT_TRUE(lineasGuardadas(barra).isEmpty());
             db::Connection &c = base();
             c.execute(QStringLiteral("UPDATE MaestroArticulos SET Puntos = 2 WHERE Codigo = '0303'"));
             // Fixing the balance at 100 makes both later checks exact: the text of points
             // available and the balance left after spending.
             c.execute(QStringLiteral("UPDATE Clientes SET Puntos = 100 WHERE CodInterno = '1001'"));
             // A till with points cards and vouchers in use.
             auto &aj = app->state<AjustesCaja>();
             aj.TarjetaPuntos = true;
             app->state<ParametrosCobro>().UsoBonos = true;
             auto &v = ventas();
             QTest::keyClicks(v.TxtCodigo, QStringLiteral("0303"));
             QTest::keyClick(v.TxtCodigo, Qt::Key_Return);
             ASSERT_EQ(lineasGuardadas(barra), QStringList{QStringLiteral("0303x1")});
             // Copied out of the points screen when it opens, because the screen is gone by the
             // time the balance is checked. The needed points are read rather than written into
             // the test: had the screen asked for 40, for example, 60 would have to remain of the
             // 100.
             long long necesarios = 0;
             espera(QStringLiteral("FrmModificarLinea"), [&](QDialog &d) {
                 espera(QStringLiteral("FrmBuscacodigoPuntos"), [&](QDialog &p) {
                     auto &puntos = static_cast<FrmBuscacodigoPuntos &>(p);
                     necesarios = puntos.PuntosNecesarios;
                     QTest::keyClicks(puntos.Text1, QStringLiteral("5001"));
                     pulsa(puntos.Boton1);
                     EXPECT_EQ(puntos.Label1->text(), QStringLiteral("Puntos disponibles 100"));
                     // The key that spends the points has to be visible after the card has been
                     // looked up with Boton1. Without it the handler stops here instead of
                     // pressing a hidden key.
                     ASSERT_TRUE(puntos.SonicClickUltra1->isVisible());
                     pulsa(puntos.SonicClickUltra1);
                 });
                 pulsa(static_cast<FrmModificarLinea &>(d).botonmodifica[13]);
             });
             // Clicking the line in the sales grid opens FrmModificarLinea, and from there the
             // points screen opens. Both handlers have finished when the click returns, so the
             // number of points needed is known below.
             QTest::mouseClick(v.Prueba->viewport(), Qt::LeftButton, {}, v.Prueba->visualItemRect(v.Prueba->item(1, 1)).center());
             // The two settings are switched off again before the checks, so that the ASSERT on
             // the number of lines cannot end the chapter with them still on.
             aj.TarjetaPuntos = false;
             app->state<ParametrosCobro>().UsoBonos = false;
             EXPECT_GT(necesarios, 0);
             EXPECT_DOUBLE_EQ(c.query(QStringLiteral("SELECT Puntos FROM Clientes WHERE CodInterno = '1001'")).number(QStringLiteral("Puntos")),
                              100.0 - double(necesarios));
             db::Recordset rs = DameLineasMesa(*app, barra);
             ASSERT_EQ(rs.recordCount(), 1);
             // Paid with points, the line stays on the table but changes: its description gains
             // the .BONO. prefix and its price drops to 0. The article is given away, not removed.
             EXPECT_TRUE(rs.text(QStringLiteral("Descripcion")).startsWith(QStringLiteral(".BONO. ")));
             EXPECT_EQ(rs.number(QStringLiteral("Precio")), 0);
             // The free tapa leaves with a paid one: the bar is empty again.
             pulsa(v.panelArticulos->BtArticulo[0]);
             pulsa(v.FpContado);
             EXPECT_TRUE(lineasGuardadas(barra).isEmpty());
         }},
        {"en la mesa 11, un ticket cobrado bajo un modificador de impresión nuevo, elegido en el cobro",
         [&] {
             eligeEnPlano(QStringLiteral("11"));
             pulsa(ventas().panelArticulos->BtArticulo[0]);
             espera(QStringLiteral("FrmCobrar"), [&](QDialog &d) {
                 auto &cobrar = static_cast<FrmCobrar &>(d);
                 esperaModificadorNuevo(QStringLiteral("Consumición"), QStringLiteral("2"));
                 // The modifier has to be chosen before CmdCobrar, since the stored document is
                 // then read back with that modifier and its number.
                 pulsa(cobrar.CmdModifica);
                 pulsa(cobrar.CmdCobrar);
             });
             pulsa(ventas().CmdF12);
             db::Connection &c = base();
             // Table 11 already has a document from the preview chapter, so the newest must come
             // first. Date and time decide, and the document code breaks a tie between two sales
             // of the same moment.
             const db::Recordset doc = c.query(QStringLiteral("SELECT CodImpresion, NumImpresion FROM VentasSinZeta WHERE Mesa = '11' "
                                                              "ORDER BY Fecha DESC, Hora DESC, Documento DESC"));
             ASSERT_FALSE(doc.isEmpty());
             EXPECT_EQ(doc.text(QStringLiteral("CodImpresion")), QStringLiteral("Consumición"));
             EXPECT_EQ(doc.text(QStringLiteral("NumImpresion")), QStringLiteral("2"));
             EXPECT_TRUE(lineasGuardadas(QStringLiteral("11")).isEmpty());
         }},
        {"en la mesa 13, la comanda reenviada entera a la cocina desde la tecla de opciones",
         [&] {
             auto &v = ventas();
             const QString trece = QStringLiteral("13");
             const QString dispositivo = cocinaEnPuerto(QStringLiteral("reenvio.prn"));
             sirveMesa(trece, {QStringLiteral("0303")});
             ASSERT_EQ(lineasGuardadas(trece), QStringList{QStringLiteral("0303x1")});
             enviaACocina();
             // The first sending has already written to the file that takes the kitchen printer's
             // place. Emptying it here makes sure that what is read later comes from the resend.
             // The temporary QFile closes at the end of this statement.
             ASSERT_TRUE(QFile(dispositivo).open(QIODevice::WriteOnly | QIODevice::Truncate));
             // The options key's resend: the table's lines go again, headed as a resend.
             bool enviado = false;
             espera(QStringLiteral("frmopciones"), [&](QDialog &d) { pulsa(static_cast<FrmOpciones &>(d).Command2); });
             esperaMensaje(QStringLiteral("¿Desea Reenviar los productos a su lugar de preparación?"));
             // The takeaway question is expected only if this till asks it. Expecting it
             // regardless would leave a screen that does not come, and leaving it out where it is
             // asked would meet an unexpected one.
             if (PreguntaParaLlevar(*app))
                 dialogos->expect(QStringLiteral("FrmMensaje"), ScriptedDialogs::clickButton(QStringLiteral("Command2")));
             dialogos->expect(QStringLiteral("FrmMensajeTiempo"), [&](QDialog &d) {
                 enviado = true;
                 d.accept();
             });
             pulsa(v.CmdOpciones);
             // The sending may end after the options key has returned, so the notice is awaited
             // for up to 5 seconds while events go on being processed. The kitchen file is read
             // only after this, when the slip should be complete.
             EXPECT_TRUE(QTest::qWaitFor([&] { return enviado; }, 5000));
             QFile impreso(dispositivo);
             ASSERT_TRUE(impreso.open(QIODevice::ReadOnly));
             const QByteArray slip = impreso.readAll();
             EXPECT_TRUE(slip.contains("REENVIO para COCINA")) << slip.toStdString();
             EXPECT_TRUE(slip.contains("1  BRAVAS")) << slip.toStdString();
             // Sending the order again must leave the table's lines marked as sent. The check
             // after it makes sure that the resend state is cleared too, so that a later sending
             // is not headed as a resend.
             for (const bool enviada : DameCocinaLineasMesa(*app, trece))
                 EXPECT_TRUE(enviada);
             EXPECT_FALSE(app->state<EstadoPantallaVentas>().ReenvioCocina);
         }},
        {"en una tienda, la copia del último documento como ticket regalo, sin precios",
         [&] {
             app->state<AjustesImpresoras>().PuertoTicket = QStringLiteral("COM1");
             auto &pv = app->state<ParametrosPantallaVentas>();
             // The gift ticket belongs to a shop, so the till is turned into one for this chapter
             // alone. The former value is put back as soon as the options key returns, ahead of
             // the checks.
             const bool tienda = pv.EsTienda;
             pv.EsTienda = true;
             const QString ultimo = app->state<EstadoCierreVenta>().CodigoDocumento;
             ASSERT_FALSE(ultimo.isEmpty());
             const QStringList antes = documentos();
             // The receipt output keeps growing through the day. Remembering its length lets mid()
             // cut out just the new part: with 1200 bytes printed before, the copy starts at byte
             // 1200.
             const qsizetype impresoAntes = ticketImpreso().size();
             espera(QStringLiteral("frmopciones"), [&](QDialog &d) { pulsa(static_cast<FrmOpciones &>(d).CmdRepetir); });
             espera(QStringLiteral("FrmTipo"), [&](QDialog &d) {
                 auto &tipo = static_cast<FrmTipo &>(d);
                 pulsa(tipo.CmdPuerto);
                 pulsa(tipo.SonicClickUltra1);
                 pulsa(tipo.Command1);
             });
             pulsa(ventas().CmdOpciones);
             pv.EsTienda = tienda;
             // A copy is a reprint, so the list of documents must be the same as before. The last
             // check of the chapter completes this: the gift mark goes on the paper and is not
             // written to the stored document.
             EXPECT_EQ(documentos(), antes);
             const QByteArray copia = ticketImpreso().mid(impresoAntes);
             EXPECT_TRUE(copia.contains("Ticket Regalo")) << copia.toStdString();
             EXPECT_FALSE(copia.contains("TOTAL")) << copia.toStdString();
             const db::Recordset rs = base().query(
                 QStringLiteral("SELECT CodImpresion FROM VentasSinZeta WHERE Documento = ?"), {ultimo});
             EXPECT_NE(rs.text(QStringLiteral("CodImpresion")), QStringLiteral("Ticket Regalo"));
         }},
    });
}

// The tablets control and its QR sheet, the shortcut keys, a customer card
// and a card payment on table 9, a reservation from the graphic plan, the X
// by families, a bill split in two, the auxiliary drawer and the floating
// key of the QR payments.
TEST_P(RecorridoDia, TabletsReservationsAndASplitBill)
{
    // One article on table 9 charged with the card key of the sales screen,
    // the fake gateway at the given port text, the screens the charge opens
    // expected by `pantallas`; the documents before it.
    const auto cobraMesa9ConTecla = [&](const test::PasarelaFalsa &pasarela, const QString &puerto,
                                        const std::function<void()> &pantallas) {
        eligeEnPlano(QStringLiteral("9"));
        auto &v = ventas();
        pulsa(v.panelArticulos->BtArticulo[0]);
        // The list is taken before the charge and handed back, so the caller can work out which
        // documents the charge added, or that it added none.
        const QStringList antes = documentos();
        apuntaPasarela(pasarela);
        // The port text replaces the one in the request data, so it has to come after the till has
        // been pointed at the fake gateway. An empty text leaves that gateway's own port in place.
        if (!puerto.isEmpty())
            app->state<EstadoTarjeta>().DatosPeticionTarjeta[1] = puerto;
        // The caller's screens are registered once the table is open and the article is on it,
        // just ahead of the press that opens them.
        pantallas();
        // The card key is shown for this press and hidden again right after it, so later chapters
        // find the sales screen without it.
        v.SonicCobroTarjetas->show();
        pulsa(v.SonicCobroTarjetas);
        v.SonicCobroTarjetas->hide();
        return antes;
    };
    recorre({
        {"la entrada de ANA, con la impresora de tickets en COM1", [&] { entraEnCaja(); }},
        {"las opciones abren el control de tablets y carta web, que muestra el QR de la red wifi",
         [&] {
             auto &v = ventas();
             espera(QStringLiteral("frmopciones"), [&](QDialog &d) {
                 auto &opciones = static_cast<FrmOpciones &>(d);
                 espera(QStringLiteral("FrmTabletsWeb"), [&](QDialog &w) {
                     auto &tablets = static_cast<FrmTabletsWeb &>(w);
                     EXPECT_FALSE(tablets.Check2->isChecked());
                     tablets.txtNombreRed->setText(QStringLiteral("Bar Demo"));
                     espera(QStringLiteral("FrmCodigoQr"), [&](QDialog &q) {
                         auto &qr = static_cast<FrmCodigoQr &>(q);
                         EXPECT_EQ(qr.Label6->text(), QStringLiteral("Datos wifi"));
                         // In the usual text of a wifi QR code the network name follows S: and
                         // ends with a semicolon. Matching both delimiters checks the whole name,
                         // not just a part of it.
                         EXPECT_TRUE(qr.Text1->text().contains(QStringLiteral(";S:Bar Demo;")));
                         EXPECT_FALSE(qr.Picture1->pixmap().isNull());
                         pulsa(qr.Command3);
                     });
                     pulsa(tablets.SonicClickUltra2);
                     pulsa(tablets.Command3);
                 });
                 pulsa(opciones.SonicClickUltra4);
                 pulsa(opciones.cmdCancelar);
             });
             pulsa(v.CmdOpciones);
         }},
        {"las teclas de clientes y de documentos emitidos abren su opción directamente y cierran el menú al acabar",
         [&] {
             auto &v = ventas();
             auto &venta = app->state<EstadoVenta>();
             const QString cliente = venta.ClienteActual;
             // The transfer and table-plan keys hidden, as a shop's load
             // hides them: the activation puts the two shortcuts in their stead.
             v.Command2->hide();
             v.CmdPlaning->hide();
             // Called directly because hiding the two keys does not by itself lay out the
             // shortcuts: the activation looks at what is hidden and shows the customer and issued
             // documents keys.
             v.Form_Activate();
             ASSERT_TRUE(v.CmdClientes->isVisible());
             ASSERT_TRUE(v.CmdDocEmitidos->isVisible());
             bool opciones = false;
             // The handler presses nothing and just records that the options screen was shown. The
             // shortcut itself picks the option, and the menu has to close without a key once that
             // option's screen has ended.
             espera(QStringLiteral("frmopciones"), [&](QDialog &) { opciones = true; });
             espera(QStringLiteral("FrmAsociaAlbaranCliente"), [](QDialog &d) { d.reject(); });
             pulsa(v.CmdClientes);
             EXPECT_TRUE(opciones);
             // The options closed by the shortcut keep the sale's customer.
             EXPECT_EQ(venta.ClienteActual, cliente);
             // Reset before the second shortcut; otherwise the first one's mark would let the
             // check pass even if the options screen did not open again.
             opciones = false;
             espera(QStringLiteral("frmopciones"), [&](QDialog &) { opciones = true; });
             espera(QStringLiteral("FrmVerDocumentos"), [&](QDialog &d) {
                 auto &b = static_cast<FrmVerDocumentos &>(d);
                 pulsa(b.Command2);
             });
             pulsa(v.CmdDocEmitidos);
             EXPECT_TRUE(opciones);
             dialogos->verifyAllShown();
             // The bar's keys are put back and the activation runs once more to remove the
             // shortcuts. The reservations chapter later presses CmdPlaning, so the key has to be
             // visible again.
             v.Command2->show();
             v.CmdPlaning->show();
             v.Form_Activate();
             EXPECT_FALSE(v.CmdClientes->isVisible());
             EXPECT_FALSE(v.CmdDocEmitidos->isVisible());
         }},
        {"el control de tablets imprime la hoja de QR de la mesa 16 por la impresora elegida",
         [&] {
             auto &sistema = app->state<ImpresorasSistema>();
             // The whole set of printer functions is copied before three of them are replaced. The
             // replacement for Comienza refers to local variables of this chapter, so the copy
             // must be put back before they go out of scope.
             const ImpresorasSistema sistemaAntes = sistema;
             const QString pdf = carpeta.filePath(QStringLiteral("qr_mesa16.pdf"));
             QStringList trabajos;
             sistema.EstaInstalada = [](const QString &nombre) { return nombre == u"QRSALA"; };
             sistema.Instaladas = [] { return QStringList{QStringLiteral("Laser"), QStringLiteral("QRSALA")}; };
             // Takes the place of starting a job on a real printer: it notes the printer's name
             // and sends the pages to a PDF file, whose text can then be read and counted.
             sistema.Comienza = [&](platform::PageOutput &salida, const QString &nombre) {
                 trabajos << nombre;
                 return salida.beginPdf(pdf, QStringLiteral("QR"));
             };
             espera(QStringLiteral("frmopciones"), [&](QDialog &d) {
                 auto &opciones = static_cast<FrmOpciones &>(d);
                 espera(QStringLiteral("FrmTabletsWeb"), [&](QDialog &w) {
                     auto &tablets = static_cast<FrmTabletsWeb &>(w);
                     tablets.Text5->setText(QStringLiteral("192.0.2.16"));
                     tablets.Cmbimpresoras->setEditText(QStringLiteral("QRSALA"));
                     tablets.Combo2->setCurrentText(QStringLiteral("2"));
                     // With these boxes cleared, SonicClickUltra9 leads to the printed sheet. In
                     // the chapter about picture files the same key is pressed with Check4 ticked
                     // and makes files instead.
                     for (QCheckBox *marca : {tablets.Check4, tablets.Check5, tablets.Check6})
                         marca->setChecked(false);
                     espera(QStringLiteral("frmPlanoGrafico"), [&](QDialog &pl) {
                         test::TocaMesaEnPlano(static_cast<frmPlanoGrafico &>(pl), QStringLiteral("16"));
                     });
                     pulsa(tablets.SonicClickUltra9);
                     pulsa(tablets.Command3);
                 });
                 pulsa(opciones.SonicClickUltra4);
                 pulsa(opciones.cmdCancelar);
             });
             pulsa(ventas().CmdOpciones);
             dialogos->verifyAllShown();
             sistema = sistemaAntes;
             // One job, sent to the printer typed in the box. Laser comes first in the list of
             // installed printers, so a sheet that went to the first printer instead of the chosen
             // one would show here.
             EXPECT_EQ(trabajos, QStringList{QStringLiteral("QRSALA")});
             const QString hoja = textoPdf(pdf);
             // The 2 chosen in Combo2 is the number of copies of the table's code on the sheet, so
             // the description of table 16 has to be found twice in the PDF text.
             EXPECT_EQ(hoja.count(DameDescripcionMesa(*app, QStringLiteral("16"))), 2) << hoja.toStdString();
         }},
        {"el QR de la mesa 16 se lee de nuevo desde su fichero de imagen",
         [&] {
             espera(QStringLiteral("frmopciones"), [&](QDialog &d) {
                 auto &opciones = static_cast<FrmOpciones &>(d);
                 espera(QStringLiteral("FrmTabletsWeb"), [&](QDialog &w) {
                     auto &tablets = static_cast<FrmTabletsWeb &>(w);
                     tablets.Text5->setText(QStringLiteral("192.0.2.16"));
                     espera(QStringLiteral("frmPlanoGrafico"), [&](QDialog &pl) {
                         test::TocaMesaEnPlano(static_cast<frmPlanoGrafico &>(pl), QStringLiteral("16"));
                     });
                     espera(QStringLiteral("FrmCodigoQr"), [&](QDialog &q) {
                         auto &qr = static_cast<FrmCodigoQr &>(q);
                         const QString enlace = qr.Text1->text();
                         EXPECT_TRUE(enlace.startsWith(QStringLiteral("http://192.0.2.16:82/?table="))) << enlace.toStdString();
                         const QString fichero = carpeta.filePath(QStringLiteral("qr_mesa16.png"));
                         // A round trip: the link is drawn as a QR picture, saved as PNG, loaded
                         // through the file key and decoded again. The decoded text must equal the
                         // link, so an error in drawing or in reading would show.
                         ASSERT_TRUE(ImagenQr(enlace).save(fichero));
                         qr.TxtFile->setText(fichero);
                         esperaMensaje(enlace);
                         pulsa(qr.CmdFile);
                         pulsa(qr.CmdDecodificar);
                         EXPECT_EQ(qr.Text4->text(), enlace);
                         pulsa(qr.Command3);
                     });
                     pulsa(tablets.SonicClickUltra4);
                     pulsa(tablets.Command3);
                 });
                 pulsa(opciones.SonicClickUltra4);
                 pulsa(opciones.cmdCancelar);
             });
             pulsa(ventas().CmdOpciones);
             dialogos->verifyAllShown();
         }},
        {"en la mesa 9, la tarjeta del cliente leída en la caja de tarjetas del cobro le aplica su descuento",
         [&] {
             const QString mesa9 = QStringLiteral("9");
             eligeEnPlano(mesa9);
             auto &v = ventas();
             pulsa(v.panelArticulos->BtArticulo[0]);
             espera(QStringLiteral("FrmCobrar"), [&](QDialog &d) {
                 auto &cobrar = static_cast<FrmCobrar &>(d);
                 // The total before the card is read, in cents. It is taken inside the payment
                 // screen because the discount is applied there, to the same session, as soon as
                 // Return ends the card number.
                 const Centimos antes = cobrar.sesion().TotalCentimos();
                 QTest::keyClicks(cobrar.txtTarjeta, QStringLiteral("5001"));
                 QTest::keyClick(cobrar.txtTarjeta, Qt::Key_Return);
                 EXPECT_TRUE(cobrar.LblClientes->text().contains(QStringLiteral("Nombre: Bar Cliente Habitual")));
                 // 5 % off, rounded to the cent.
                 EXPECT_NEAR(double(cobrar.sesion().TotalCentimos()), antes * 0.95, 1);
                 // The box has to be empty after a reading, so that the next card's digits are not
                 // added to the previous ones.
                 EXPECT_TRUE(cobrar.txtTarjeta->text().isEmpty());
                 pulsa(cobrar.CmdCobrar);
             });
             pulsa(v.CmdF12);
             EXPECT_TRUE(lineasGuardadas(mesa9).isEmpty());
             // Table 9 may have several documents; sorted by code from the highest, the first
             // record is the sale just charged.
             const db::Recordset doc = base().query(
                 QStringLiteral("SELECT Cliente, Descuento FROM VentasSinZeta WHERE Mesa = ? ORDER BY Documento DESC"), {mesa9});
             ASSERT_FALSE(doc.isEmpty());
             EXPECT_EQ(doc.text(QStringLiteral("Cliente")), QStringLiteral("1001"));
             EXPECT_EQ(doc.number(QStringLiteral("Descuento")), 5);
         }},
        {"en la mesa 9, la tecla de tarjeta cobra la mesa entera por la pasarela sin la pantalla de cobro",
         [&] {
             const QString mesa9 = QStringLiteral("9");
             test::PasarelaFalsa pasarela(test::respuestaPasarela('A', "APROBADA"));
             // The null handler means that the test presses nothing on the terminal dialog. With
             // the fake gateway approving at once, the dialog has to end by itself and the charge
             // go on to its document.
             const QStringList antes = cobraMesa9ConTecla(
                 pasarela, QString(), [&] { dialogos->expect(QStringLiteral("Frm_TarjetasSpire"), nullptr); });
             // A single connection shows that the sale went to the gateway once. A second would
             // mean the same amount requested twice.
             EXPECT_EQ(pasarela.conexiones(), 1);
             QStringList nuevos = documentos();
             // Taking the old entries out of the new list leaves what the charge added. One entry
             // must remain, and its text ends with the table and the TAR payment.
             for (const QString &d : antes)
                 nuevos.removeOne(d);
             ASSERT_EQ(nuevos.size(), 1);
             EXPECT_TRUE(nuevos.first().endsWith(QStringLiteral(" 9 TAR 1"))) << nuevos.first().toStdString();
             EXPECT_TRUE(lineasGuardadas(mesa9).isEmpty());
         }},
        {"en la mesa 9, la tecla de tarjeta con un puerto de pasarela mal escrito dice por qué, no envía nada y espera a que se cancele",
         [&] {
             const QString mesa9 = QStringLiteral("9");
             // The gateway is ready to approve on purpose. If the malformed port were accepted in
             // some way, the sale would be charged and the checks for no connection and no new
             // document would fail.
             test::PasarelaFalsa pasarela(test::respuestaPasarela('A', "APROBADA"));
             QString caja;
             bool abierto = false;
             QString aviso;
             const QStringList antes = cobraMesa9ConTecla(pasarela, QStringLiteral("80a"), [&] {
                 dialogos->expect(QStringLiteral("Frm_TarjetasSpire"), [&](QDialog &d) {
                     // Read when the dialog is handed over, before its cancel key is pressed. It
                     // shows that the dialog was still up and waiting, rather than closing on the
                     // port error.
                     abierto = d.isVisible();
                     pulsa(static_cast<Frm_TarjetasSpire &>(d).Command1);
                 });
                 dialogos->expect(QStringLiteral("QMessageBox"), [&](QDialog &d) {
                     caja = static_cast<QMessageBox &>(d).text();
                     d.accept();
                 });
                 // The failure slip is drawn for a port printer this till has not.
                 dialogos->expect(QStringLiteral("FrmMensaje"), [this](QDialog &d) {
                     const QString &texto = app->state<EstadoDialogos>().TextoMensaje;
                     EXPECT_TRUE(texto.startsWith(QStringLiteral("Fallo al Imprimir ,\r"))) << texto.toStdString();
                     d.accept();
                 });
                 // Two messages share the name FrmMensaje, so their order counts: the failed slip
                 // comes first and the result of the payment second. Swapping the two would
                 // compare each text with the wrong message.
                 dialogos->expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
                     aviso = app->state<EstadoDialogos>().TextoMensaje;
                     d.accept();
                 });
             });
             dialogos->verifyAllShown();
             EXPECT_EQ(caja, QStringLiteral("El puerto «80a» de la pasarela de pago no es válido"));
             EXPECT_TRUE(abierto) << "the terminal dialog waits for the cancel";
             EXPECT_EQ(aviso, QStringLiteral("Codigo resultado 003 Cancelador por usuario"));
             EXPECT_EQ(pasarela.conexiones(), 0);
             EXPECT_EQ(documentos(), antes);
             // With nothing charged, the article must still be on table 9, ready to be paid in
             // another way.
             EXPECT_FALSE(lineasGuardadas(mesa9).isEmpty());
         }},
        {"la tecla Reservas del plano gráfico reserva la mesa 3 elegida en el plano, que vuelve a abrirse con ella, y la reserva se cancela",
         [&] {
             // Moves the till's clock to an hour of service and returns by how much. The chapter's
             // last step moves it back by the same amount, so that later chapters run at the day's
             // own time.
             const qint64 desplazado = test::HoraDeServicio(*app);
             const QString mesa = QStringLiteral("3");
             const QString lugar = app->state<CatalogoMesas>().ListaMesas.at(3).Lugar;
             auto &pantalla = app->state<ParametrosPantallaVentas>();
             const bool grafico = pantalla.PlaningGrafico;
             pantalla.PlaningGrafico = true;
             // The sales screen has the plan show its reservation panel.
             EXPECT_TRUE(app->state<EstadoPlanoGrafico>().ActivoREservasInicio);
             // Saved, the plan opens again and marks the table; the
             // reservation is cancelled from there.
             const auto reabierto = [&](QDialog &d) {
                 auto &plano = static_cast<frmPlanoGrafico &>(d);
                 plano.eligeLugar(lugar);
                 QLabel *marca = plano.etiqueta(QStringLiteral("LBlReserva"), mesa);
                 // The label is looked up by name and table number. A null result ends the handler
                 // here, before the label is used.
                 ASSERT_NE(marca, nullptr);
                 EXPECT_TRUE(marca->isVisible());
                 EXPECT_TRUE(marca->text().endsWith(QStringLiteral(" Familia Ruiz"))) << marca->text().toStdString();
                 espera(QStringLiteral("frmReserva"), [&](QDialog &r) {
                     auto &editor = static_cast<frmReserva &>(r);
                     // The book on the table's place: its reservation in its column.
                     const int lugarTira = int(editor.CodigosLugarServicio.indexOf(lugar));
                     ASSERT_GT(lugarTira, 0);
                     editor.LugarServicio_Click(lugarTira);
                     // Column 0 comes first and the place's one reservation adds a second column.
                     // After the cancellation the grid must be back to a single column, which is
                     // checked further down.
                     ASSERT_EQ(editor.MesasHorarios->columnCount(), 2);
                     // Walks down column 1 from row 1 to the first cell with text. A QTableWidget
                     // returns null for a cell that was not filled, so that is tested before the
                     // text is read. If no cell has text, the row ends up equal to the row count
                     // and the ASSERT stops the handler.
                     int fila = 1;
                     while (fila < editor.MesasHorarios->rowCount() &&
                            (!editor.MesasHorarios->item(fila, 1) || editor.MesasHorarios->item(fila, 1)->text().isEmpty()))
                         ++fila;
                     ASSERT_LT(fila, editor.MesasHorarios->rowCount());
                     editor.MesasHorarios_Click(fila, 1);
                     EXPECT_EQ(editor.txtNombre->text(), QStringLiteral("Familia Ruiz"));
                     // Cancelling asks for confirmation, then for a reason on the text keyboard,
                     // and ends with a timed notice. The reason typed here is looked for
                     // afterwards in observaciones_local.
                     esperaMensaje(QStringLiteral("¿Desea cancelar la reserva?"));
                     espera(QStringLiteral("FrmNuevoCliente"), [](QDialog &p) {
                         static_cast<FrmNuevoCliente &>(p).txtTexto->setText(QStringLiteral("Llaman para anular"));
                         p.accept();
                     });
                     dialogos->expect(QStringLiteral("FrmMensajeTiempo"), ScriptedDialogs::accept());
                     pulsa(editor.SonicClickUltra2);
                     EXPECT_EQ(editor.MesasHorarios->columnCount(), 1);
                     pulsa(editor.cmdSalir);
                 });
                 pulsa(plano.SonicClickUltra1);
                 // Changed, the reservation shows again on the plan, which is left.
                 espera(QStringLiteral("frmPlanoGrafico"), [](QDialog &p) { p.reject(); });
             };
             // The name frmPlanoGrafico serves four openings in this chapter: this plan, the one
             // that chooses the table, the plan reopened after saving and the one shown after the
             // cancellation. Each expectation is registered just before its own opening, so that a
             // handler does not meet the wrong plan.
             espera(QStringLiteral("frmPlanoGrafico"), [&](QDialog &d) {
                 auto &plano = static_cast<frmPlanoGrafico &>(d);
                 espera(QStringLiteral("frmReserva"), [&](QDialog &r) {
                     auto &editor = static_cast<frmReserva &>(r);
                     EXPECT_EQ(editor.ComboHoras->currentText(), plano.DTPicker1->time().toString(QStringLiteral("HH")));
                     pulsa(editor.btnNuevo);
                     // From the plan's very minute, so that the plan marks it.
                     editor.mskHoraInicio->setTime(plano.DTPicker1->time());
                     editor.txtNombre->setText(QStringLiteral("Familia Ruiz"));
                     editor.txtNumeroComensales->setText(QStringLiteral("6"));
                     // The table is chosen on a plan of its own.
                     espera(QStringLiteral("frmPlanoGrafico"), [&](QDialog &p) {
                         auto &eleccion = static_cast<frmPlanoGrafico &>(p);
                         EXPECT_TRUE(eleccion.voydeReservas);
                         eleccion.eligeLugar(lugar);
                         pulsa(eleccion.pieza(mesa));
                     });
                     // Opens the plan registered above. Pressing the table's piece there ends the
                     // choice and brings the number back to the editor's field.
                     pulsa(editor.btnBuscarMesa);
                     EXPECT_EQ(editor.txtMesa->text(), mesa);
                     dialogos->expect(QStringLiteral("FrmMensajeTiempo"), ScriptedDialogs::accept());
                     pulsa(editor.btnGrabar);
                     EXPECT_FALSE(editor.frmDatos->isVisible());
                     pulsa(editor.cmdSalir);
                 });
                 pulsa(plano.SonicClickUltra1);
                 // Registered now because the saved reservation makes the plan open again once
                 // this one ends. Any earlier, it would compete with the table choice, which uses
                 // the same name.
                 espera(QStringLiteral("frmPlanoGrafico"), reabierto);
             });
             pulsa(ventas().CmdPlaning);
             pantalla.PlaningGrafico = grafico;
             db::Connection &c = base();
             db::Recordset rs = c.query(QStringLiteral("SELECT status, pax, observaciones_local FROM Reservas WHERE mesa = ? "
                                                       "AND nombre = 'Familia Ruiz'"),
                                        {mesa});
             // A cancelled reservation stays in the table: there must be one row, now with status
             // -2, still with its 6 guests and with the reason given for cancelling.
             ASSERT_EQ(rs.recordCount(), 1);
             EXPECT_EQ(rs.integer(QStringLiteral("status")), -2);
             EXPECT_EQ(rs.integer(QStringLiteral("pax")), 6);
             EXPECT_EQ(rs.text(QStringLiteral("observaciones_local")), QStringLiteral("Llaman para anular"));
             app->clock().advance(-desplazado);
         }},
        {"las ventas por familias de la X se ven en la vista previa paginada",
         [&] {
             // The pointer to member tells the helper which key of FrmMovCaja leads to the wanted
             // screen, here the one of the X.
             esperaClaveDeCierre(&FrmMovCaja::CmdX);
             QStringList listado;
             QString pagina;
             espera(QStringLiteral("FrmX"), [&](QDialog &d) {
                 auto &x = static_cast<FrmX &>(d);
                 dialogos->expect(QStringLiteral("FrmImprimir"), [&](QDialog &v) {
                     // The listing is copied while the preview is open. The prepared request is
                     // expected to be cleared when the screens close, as the last check of the
                     // chapter confirms, so it could not be relied on later.
                     listado = app->state<PeticionImprimir>().LineasListado;
                     pagina = static_cast<FrmImprimir &>(v).Label1->text();
                     v.accept();
                 });
                 pulsa(x.command4);
                 pulsa(x.Command2);
             });
             pulsa(ventas().CmdCierre);
             dialogos->verifyAllShown();
             ASSERT_GE(listado.size(), 2);
             EXPECT_EQ(listado.at(1).trimmed(), QStringLiteral("Listado Ventas por familias"));
             EXPECT_EQ(pagina, QStringLiteral("Página 1 de 1"));
             EXPECT_FALSE(app->state<PeticionImprimir>().ListadoPreparado);
         }},
        {"en la mesa 6, una cuenta dividida en dos: la primera parte impresa como una línea con su descriptor",
         [&] {
             const QString seis = QStringLiteral("6");
             eligeEnPlano(seis);
             pulsa(ventas().panelArticulos->BtArticulo[0]);
             pulsa(ventas().panelArticulos->BtArticulo[1]);
             const QStringList antes = documentos();
             espera(QStringLiteral("FrmCobrar"), [&](QDialog &c) {
                 auto &cobrar = static_cast<FrmCobrar &>(c);
                 // Dividing first asks for the number of parts and then opens the division screen,
                 // so the 2 is registered ahead of FrmDivFac.
                 esperaCantidad(QStringLiteral("2"));
                 espera(QStringLiteral("FrmDivFac"), [&](QDialog &d) {
                     auto &division = static_cast<FrmDivFac &>(d);
                     esperaModificadorNuevo(QStringLiteral("Menú de grupo"), QStringLiteral("3"));
                     // Row 1 is the first part, and column 3 is where its print modifier shows.
                     // The cell then joins the number and the name, as in 3 Menú de grupo.
                     division.PulsaCelda(1, 3);
                     EXPECT_EQ(division.Traspaso->item(1, 3)->text(), QStringLiteral("3 Menú de grupo"));
                     pulsa(division.fpBtn1);
                 });
                 pulsa(cobrar.CmdDivide);
             });
             pulsa(ventas().CmdF12);
             // The new documents, in number order (the list is sorted by
             // code, so other series may come after them).
             QStringList nuevos;
             for (const QString &doc : documentos())
                 if (!antes.contains(doc))
                     nuevos << doc;
             ASSERT_EQ(nuevos.size(), 2) << nuevos.join(u'|').toStdString();
             db::Connection &c = base();
             QStringList modificadores;
             for (const QString &doc : nuevos) {
                 EXPECT_EQ(doc.section(u' ', 1, 1), seis);
                 const db::Recordset rs = c.query(QStringLiteral("SELECT CodImpresion, NumImpresion FROM VentasSinZeta "
                                                                 "WHERE Documento = ?"),
                                                  {doc.section(u' ', 0, 0)});
                 modificadores << rs.text(QStringLiteral("CodImpresion")) + u'/' + rs.text(QStringLiteral("NumImpresion"));
             }
             // The first part carries the modifier chosen for it, while the second, left alone,
             // keeps 0 for both values. The comparison depends on order, and the new documents
             // were gathered in number order for that reason.
             EXPECT_EQ(modificadores, (QStringList{QStringLiteral("Menú de grupo/3"), QStringLiteral("0/0")}));
             EXPECT_TRUE(lineasGuardadas(seis).isEmpty());
         }},
        {"en la barra, con el cajón automático, la tecla del cajón abre el cajón auxiliar y lo anota",
         [&] {
             eligeEnPlano(app->state<AjustesCaja>().MesaDefecto);
             db::Connection &c = base();
             const auto aperturas = [&] {
                 return c.query(QStringLiteral("SELECT COUNT(*) AS n FROM AperturaCajon")).integer(QStringLiteral("n"));
             };
             const qint64 antes = aperturas();
             // The audit trail gets the opening too.
             const auto eventos = [&] {
                 return c.query(QStringLiteral("SELECT COUNT(*) AS n FROM Anulaciones WHERE Descripcion = '*** Apertura cajon'"))
                     .integer(QStringLiteral("n"));
             };
             const qint64 eventosAntes = eventos();
             // The automatic drawer is switched on for this one press and off again right after
             // it. With it on, the drawer key opens the choice of drawer type.
             app->state<EstadoCajon>().ConCajonAuto = true;
             espera(QStringLiteral("FRmTipoCajon"), [&](QDialog &d) {
                 auto &tipo = static_cast<FRmTipoCajon &>(d);
                 // The code screen is expected only if this operator needs a code for the right
                 // C_CAJON_M, so the chapter runs with either setup.
                 if (DebePedirClave(*app, app->state<EstadoVenta>().CodigoOperadorActual, QStringLiteral("C_CAJON_M")))
                     espera(QStringLiteral("FrmClave"), [](QDialog &k) {
                         auto &clave = static_cast<FrmClave &>(k);
                         clave.txtCantidad->setText(QStringLiteral("1234"));
                         clave.accept();
                     });
                 pulsa(tipo.Command3);
             });
             pulsa(ventas().CmdCaja);
             app->state<EstadoCajon>().ConCajonAuto = false;
             EXPECT_EQ(aperturas(), antes + 1);
             EXPECT_EQ(eventos(), eventosAntes + 1);
         }},
        {"las opciones muestran los pagos QR y ocultan el programa tras su botón flotante hasta que se toca",
         [&] {
             auto &v = ventas();
             // The minimise key asks for the manager's code.
             auto &venta = app->state<EstadoVenta>();
             // The operator is put aside and cleared so that a code is asked for, and is set again
             // once the options key has returned, since later chapters go on with the same waiter.
             const QString camarero = venta.CodigoOperadorActual;
             venta.PonCodigoOperadorActual({});
             espera(QStringLiteral("frmopciones"), [&](QDialog &d) {
                 auto &opciones = static_cast<FrmOpciones &>(d);
                 espera(QStringLiteral("FrmAvisosZapper"), [&](QDialog &z) { pulsa(static_cast<FrmAvisosZapper &>(z).Command1); });
                 pulsa(opciones.SonicClickUltra2);
                 espera(QStringLiteral("FrmClave"), [](QDialog &c) {
                         static_cast<FrmClave &>(c).txtCantidad->setText(QStringLiteral("1234"));
                         c.accept();
                     });
                 pulsa(opciones.SonicClickUltra7);
                 EXPECT_FALSE(opciones.SonicClickUltra7->isVisible());
                 // The options screen goes with the sales screen.
                 auto *vigia = v.window()->findChild<ui::BotonFlotante *>();
                 ASSERT_NE(vigia, nullptr);
                 // The window is not hidden within the press itself, so the state is polled for up
                 // to 3 seconds with events running. The options screen can be checked only once
                 // that has happened.
                 ASSERT_TRUE(QTest::qWaitFor([&] { return vigia->VentasOculta(); }, 3000));
                 EXPECT_FALSE(opciones.isVisible());
             });
             pulsa(v.CmdOpciones);
             venta.PonCodigoOperadorActual(camarero);
             // Looked up again because the pointer found in the handler was local to it. The
             // object hangs from the sales window, so it is still there while that window is
             // minimised.
             auto *vigia = v.window()->findChild<ui::BotonFlotante *>();
             ASSERT_NE(vigia, nullptr);
             EXPECT_TRUE(v.window()->isMinimized());
             EXPECT_TRUE(vigia->Boton->isVisible());
             pulsa(vigia->Boton);
             ASSERT_TRUE(QTest::qWaitFor([&] { return !vigia->VentasOculta(); }, 3000));
             EXPECT_FALSE(v.window()->isMinimized());
             // The file ocultame.dat must not be left behind once the till is visible again.
             EXPECT_FALSE(QFileInfo::exists(app->folder().file(QStringLiteral("ocultame.dat"))));
         }},
        {"el reloj arranca el programa de reservas de fuera y la caja se oculta hasta que se toca su botón",
         [&] {
             auto &v = ventas();
             const QString lanzador = app->folder().file(QStringLiteral("Reservas.bat"));
             const QString huella = app->folder().file(QStringLiteral("reservas_fuera.txt"));
             {
                 QFile f(lanzador);
                 ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                 // A small shell script takes the place of the outside program and leaves a file
                 // as proof that it ran. It writes to a relative path, so the file turns up in the
                 // till's folder only if the program was started from there.
                 f.write("#!/bin/sh\necho arrancado > reservas_fuera.txt\n");
                 f.close();
                 // The file is closed first, so that its content is on disk, and then made
                 // executable; without that permission the system would refuse to run it.
                 f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
             }
             QTest::mouseClick(v.lblclock, Qt::LeftButton);
             ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(huella); }, 3000));
             auto *vigia = v.window()->findChild<ui::BotonFlotante *>();
             ASSERT_NE(vigia, nullptr);
             ASSERT_TRUE(QTest::qWaitFor([&] { return vigia->VentasOculta(); }, 3000));
             EXPECT_TRUE(v.window()->isMinimized());
             EXPECT_EQ(vigia->FormularioOculto(), QString());
             pulsa(vigia->Boton);
             ASSERT_TRUE(QTest::qWaitFor([&] { return !vigia->VentasOculta(); }, 3000));
             EXPECT_FALSE(v.window()->isMinimized());
             // The launcher and its trace are both removed. The next chapter waits for the same
             // trace, and one left over from here would end that wait before the program had
             // started.
             QFile::remove(lanzador);
             QFile::remove(huella);
         }},
        {"la caja oculta tras el programa de reservas vuelve al tocar su icono de la bandeja",
         [&] {
             auto &v = ventas();
             // The load left the icon with its tip; offscreen it is not shown.
             ASSERT_NE(v.Bandeja, nullptr);
             EXPECT_EQ(v.Bandeja->toolTip(), QStringLiteral(" Ventas PALVO (Click para Visualizar)\r  "));
             const QString lanzador = app->folder().file(QStringLiteral("Reservas.bat"));
             const QString huella = app->folder().file(QStringLiteral("reservas_fuera.txt"));
             {
                 QFile f(lanzador);
                 ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                 f.write("#!/bin/sh\necho arrancado > reservas_fuera.txt\n");
                 f.close();
                 f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
             }
             QTest::mouseClick(v.lblclock, Qt::LeftButton);
             ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(huella); }, 3000));
             auto *vigia = v.window()->findChild<ui::BotonFlotante *>();
             ASSERT_NE(vigia, nullptr);
             ASSERT_TRUE(QTest::qWaitFor([&] { return vigia->VentasOculta(); }, 3000));
             EXPECT_TRUE(v.window()->isMinimized());
             // No tray icon is on show offscreen to be clicked, so the signal is emitted directly
             // with the reason Qt gives for a plain click. The file ocultame.dat must be gone when
             // the emission returns, while the window may take up to 3 seconds to come back.
             emit v.Bandeja->activated(QSystemTrayIcon::Trigger);
             EXPECT_FALSE(QFileInfo::exists(app->folder().file(QStringLiteral("ocultame.dat"))));
             ASSERT_TRUE(QTest::qWaitFor([&] { return !vigia->VentasOculta(); }, 3000));
             EXPECT_FALSE(v.window()->isMinimized());
             QFile::remove(lanzador);
             QFile::remove(huella);
         }},
    });
}

// A sale sent through Recever and its copy by e-mail, the test closing
// mailed, a tip shared between split parts, the e-mail addresses and QR
// payments of a document, points exchanged for credit, a raffle prize and a
// gift voucher refunded.
TEST_P(RecorridoDia, MailedDocumentsTipsQrPaymentsAndVouchers)
{
    recorre({
        {"la entrada de ANA, con la impresora de tickets en COM1", [&] { entraEnCaja(); }},
        {"en la mesa 8, una venta enviada por Recever en lugar de impresa",
         [&] {
             // Makes the connector's folder next to the till's data before the sale; mkpath also
             // succeeds if it already exists. The sale is read back below from the INPUT folder
             // inside it.
             QDir().mkpath(app->folder().file(QStringLiteral("ConectorRecever")));
             eligeEnPlano(QStringLiteral("8"));
             pulsa(ventas().panelArticulos->BtArticulo[0]);
             const qsizetype impresoAntes = ticketImpreso().size();
             espera(QStringLiteral("FrmCobrar"), [&](QDialog &d) {
                 auto &cobrar = static_cast<FrmCobrar &>(d);
                 // The keyboard is expected as FrmCambiaCantidad2 but cast to FrmCambiaCantidad:
                 // the name a screen is expected by can differ from its class. The raffle chapter
                 // does the same.
                 dialogos->expect(QStringLiteral("FrmCambiaCantidad2"), [](QDialog &t) {
                     static_cast<FrmCambiaCantidad &>(t).txtCantidad->setText(QStringLiteral("4455"));
                     t.accept();
                 });
                 pulsa(cobrar.SonicClickUltra2);
                 // Giving a Recever code turns printing off for this sale. The caption shows it
                 // here, and the missing Ticket heading in the receipt output confirms it after
                 // the payment.
                 EXPECT_EQ(cobrar.CmdImprimir->caption(), QStringLiteral("Imprimir - NO"));
                 dialogos->expect(QStringLiteral("FrmMensajeTiempo"), [](QDialog &t) { t.accept(); });
                 pulsa(cobrar.CmdCobrar);
             });
             pulsa(ventas().CmdF12);
             dialogos->verifyAllShown();
             // The code is made of a type letter, a series letter and a number padded with zeros.
             // The check below takes it apart: TA0000000000042 would be looked for as A42.
             const QString documento = app->state<EstadoCierreVenta>().CodigoDocumento;
             QDir entrada(app->folder().file(QStringLiteral("ConectorRecever/INPUT")));
             QByteArray enviado;
             // The contents of the files found are joined into one buffer, so the check does not
             // depend on how they are named or on how many there are.
             for (const QString &nombre : entrada.entryList(QDir::Files)) {
                 QFile f(entrada.filePath(nombre));
                 if (f.open(QIODevice::ReadOnly))
                     enviado += f.readAll();
             }
             // The sale by series and number, without the leading zeros.
             EXPECT_TRUE(enviado.contains("\"qr\":\"4455\",\"doc\":\"" + documento.mid(1, 1).toLatin1()
                                          + QByteArray::number(documento.mid(2).toLongLong()) + "\""))
                 << enviado.toStdString();
             EXPECT_FALSE(ticketImpreso().mid(impresoAntes).contains(" Ticket:"));
             // The code belongs to one sale. It must be cleared after the payment, or the next
             // customer's sale would carry it too.
             EXPECT_EQ(app->state<EstadoRecever>().ClienteRecever, QString());
         }},
        {"la copia del último ticket también por email, dejada en el buzón de correo",
         [&] {
             const QString buzon = app->folder().file(QStringLiteral("buzon"));
             // std::exchange sets the new value and returns the former one in a single step, ready
             // to be put back at the end of the chapter.
             const bool conBuzon = std::exchange(app->state<DispositivosInicio>().EnvioEmailCarpeta, true);
             // This local name hides the fixture's own carpeta, the working folder that other
             // chapters use. Inside this chapter it is the former mail folder.
             const QString carpeta = std::exchange(app->state<AjustesCaja>().CarpetaEmail, buzon);
             const QString ultimo = app->state<EstadoCierreVenta>().CodigoDocumento;
             espera(QStringLiteral("frmopciones"), [&](QDialog &d) { pulsa(static_cast<FrmOpciones &>(d).CmdRepetir); });
             espera(QStringLiteral("FrmTipo"), [&](QDialog &d) {
                 auto &tipo = static_cast<FrmTipo &>(d);
                 dialogos->expect(QStringLiteral("FrmNuevoCliente"), [this](QDialog &t) {
                     auto &teclado = static_cast<FrmNuevoCliente &>(t);
                     QTest::keyClicks(teclado.txtTexto, QStringLiteral("caja@bar.es"));
                     pulsa(teclado.FpGrabar);
                 });
                 esperaMensaje(QStringLiteral("¿Es correcto caja@bar.es ?"));
                 // After the address is confirmed, a further message offers to add another one.
                 // Command2 declines; the chapter with two addresses answers Command1 to go on.
                 dialogos->expect(QStringLiteral("FrmMensaje"), ScriptedDialogs::clickButton(QStringLiteral("Command2")));
                 pulsa(tipo.BtnEmail);
                 EXPECT_EQ(tipo.EmailCopia, QStringLiteral("caja@bar.es"));
                 dialogos->expect(QStringLiteral("FrmMensajeTiempo"), [](QDialog &t) { t.accept(); });
                 pulsa(tipo.Command1);
             });
             pulsa(ventas().CmdOpciones);
             dialogos->verifyAllShown();
             const QStringList enviados = QDir(buzon).entryList(QDir::Files);
             ASSERT_EQ(enviados.size(), 1);
             EXPECT_TRUE(enviados.first().startsWith(QStringLiteral("caja@bar.es#"))) << enviados.first().toStdString();
             // The name of a file in the mailbox tells how to send it: the recipient stands before
             // the # sign, and the attachment's name follows the opening brace.
             EXPECT_TRUE(enviados.first().endsWith(u'{' + ultimo + QStringLiteral(".pdf"))) << enviados.first().toStdString();
             app->state<DispositivosInicio>().EnvioEmailCarpeta = conBuzon;
             app->state<AjustesCaja>().CarpetaEmail = carpeta;
         }},
        {"el listado del cierre Z en prueba enviado por email a la dirección tecleada y su fichero CSV al buzón",
         [&] {
             const QDir buzon(app->state<AjustesCaja>().CarpetaEmail);
             // The mailbox may already hold files, so they are listed first and taken out of the
             // later list. What remains is what this chapter sent.
             const QStringList antes = buzon.entryList(QDir::Files);
             zetaEnTest([&](FrmVisualizarListado &visor) {
                 respondeTexto(QStringLiteral("gerencia@bardemo.es"));
                 esperaMensaje(QStringLiteral("¿Enviar mensaje a gerencia@bardemo.es  ?"));
                 // The sending screen needs no key. The empty handler just declares that it will
                 // appear and leaves it to end by itself.
                 espera(QStringLiteral("FrmEmail"), [](QDialog &) {});
                 pulsa(visor.Command7);
                 // Answering Yes sends the CSV file by mail, and the empty text that follows
                 // leaves the recipient blank. The Z listing chapter further down answers No to
                 // the same box, and there the file is kept on disk.
                 esperaCaja(QStringLiteral("Envio"), QMessageBox::Question, QMessageBox::Yes);
                 respondeTexto(QString());
                 pulsa(visor.CmdExportar);
                 pulsa(visor.Command3);
             });
             QStringList nuevos = buzon.entryList(QDir::Files);
             for (const QString &f : antes)
                 nuevos.removeOne(f);
             // The mail to the address typed; the CSV file to the default address.
             EXPECT_EQ(nuevos, (QStringList{QStringLiteral("#") + CodigoInstalacion(*app) + QStringLiteral("{Listado.csv"),
                                            QStringLiteral("gerencia@bardemo.es#Cierre de caja.txt")}))
                 << nuevos.join(u',').toStdString();
             QFile correo(buzon.filePath(QStringLiteral("gerencia@bardemo.es#Cierre de caja.txt")));
             ASSERT_TRUE(correo.open(QIODevice::ReadOnly));
             EXPECT_TRUE(QString::fromLatin1(correo.readAll()).contains(QStringLiteral("Sesión Abierta el")));
             EXPECT_EQ(app->state<DestinoEmail>().EmailDestinatario, QStringLiteral("gerencia@bardemo.es"));
         }},
        {"en la mesa 6, la propina tomada del cambio antes de dividir la cuenta se reparte entre las partes",
         [&] {
             const QString seis = QStringLiteral("6");
             eligeEnPlano(seis);
             pulsa(ventas().panelArticulos->BtArticulo[0]);
             pulsa(ventas().panelArticulos->BtArticulo[1]);
             db::Connection &c = base();
             // Lists the tips as document and amount, for example a code followed by 0,50. Going
             // through cents gives a fixed text, so the lists can be compared as strings.
             const auto botes = [&] {
                 QStringList r;
                 db::Recordset rs = c.query(QStringLiteral("SELECT Documento, Importe FROM bote ORDER BY Documento"));
                 for (; !rs.eof(); rs.moveNext())
                     r << rs.text(QStringLiteral("Documento")) + u' ' + FormateaCentimos(ACentimos(rs.number(QStringLiteral("Importe"))));
                 return r;
             };
             const QStringList antes = botes();
             const QStringList documentosAntes = documentos();
             espera(QStringLiteral("FrmCobrar"), [&](QDialog &d) {
                 auto &cobrar = static_cast<FrmCobrar &>(d);
                 // The amount handed over is the total plus 100 cents, which leaves a change of
                 // 1,00 to offer as a tip. The tip has to be taken before the bill is divided,
                 // because its sharing between the parts is what is being tested.
                 cobrar.PonImporteEntregado(cobrar.sesion().TotalCentimos() + 100);
                 esperaMensaje(QStringLiteral("¿ Desea poner 1,00€ como propina ?"));
                 pulsa(cobrar.SonicClickUltra1);
                 esperaCantidad(QStringLiteral("2"));
                 espera(QStringLiteral("FrmDivFac"), [&](QDialog &dd) { pulsa(static_cast<FrmDivFac &>(dd).fpBtn1); });
                 pulsa(cobrar.CmdDivide);
             });
             pulsa(ventas().CmdF12);
             QStringList nuevos;
             for (const QString &doc : documentos())
                 if (!documentosAntes.contains(doc))
                     nuevos << doc.section(u' ', 0, 0);
             ASSERT_EQ(nuevos.size(), 2);
             // The tip of 1,00 over two parts makes 0,50 for each. The documents come in the same
             // order in both lists, so the two can be compared directly.
             QStringList esperados{nuevos.at(0) + QStringLiteral(" 0,50"), nuevos.at(1) + QStringLiteral(" 0,50")};
             QStringList anotados;
             for (const QString &b : botes())
                 if (!antes.contains(b))
                     anotados << b;
             EXPECT_EQ(anotados, esperados);
             EXPECT_TRUE(lineasGuardadas(seis).isEmpty());
         }},
        {"en la mesa 9, la tecla Visualizar del cobro enseña la cuenta y la tecla Email anota las direcciones del documento",
         [&] {
             const QString mesa9 = QStringLiteral("9");
             auto &impresoras = app->state<AjustesImpresoras>();
             const QString pdf = impresoras.ImpresoraFacturaPdf;
             impresoras.ImpresoraFacturaPdf = QStringLiteral("PDF");
             eligeEnPlano(mesa9);
             auto &v = ventas();
             pulsa(v.panelArticulos->BtArticulo[0]);
             espera(QStringLiteral("FrmCobrar"), [&](QDialog &d) {
                 auto &cobrar = static_cast<FrmCobrar &>(d);
                 dialogos->expect(QStringLiteral("FrmImprimir"), [](QDialog &p) { p.reject(); });
                 pulsa(cobrar.CmdPreVisualizar);
                 dialogos->expect(QStringLiteral("FrmNuevoCliente"), [](QDialog &n) {
                     static_cast<FrmNuevoCliente &>(n).txtTexto->setText(QStringLiteral("cliente@bar.es"));
                     n.accept();
                 });
                 esperaMensaje(QStringLiteral("¿Es correcto cliente@bar.es ?"));
                 dialogos->expect(QStringLiteral("FrmMensaje"), ScriptedDialogs::clickButton(QStringLiteral("Command2")));
                 pulsa(cobrar.BtnEmail);
                 EXPECT_EQ(app->state<EmailDocumento>().EmailCliente, QStringLiteral("cliente@bar.es"));
                 pulsa(cobrar.cmdSalir);
             });
             pulsa(v.CmdF12);
             // The payment screen was left without charging, so no document used up the address.
             // It is cleared by hand, or the next sale would be mailed to it.
             app->state<EmailDocumento>().EmailCliente.clear();
             impresoras.ImpresoraFacturaPdf = pdf;
         }},
        {"en la mesa 9, los pagos QR ya recibidos del documento asignado pagan una parte y el resto va en efectivo",
         [&] {
             const QString mesa9 = QStringLiteral("9");
             const QString orden = QStringLiteral("TA0000000090001");
             eligeEnPlano(mesa9);
             auto &v = ventas();
             auto &c = base();
             // The table is given the order reference that the payment below also carries. This
             // shared reference is what ties the received payment to the table's document.
             c.execute(QStringLiteral("UPDATE DefMesas SET Norden = ? WHERE nMesa = ?"), {orden, mesa9});
             c.execute(QStringLiteral("INSERT INTO Zapper (Z, Tratado, MerchantOrderId, TableName, PaidAmount, InvoicedAmount) "
                                      "VALUES (0, 0, ?, 'Mesa 9', 1, 1)"),
                       {orden});
             espera(QStringLiteral("FrmCobrar"), [&](QDialog &d) {
                 auto &cobrar = static_cast<FrmCobrar &>(d);
                 esperaMensaje(QStringLiteral("Se ha realizado uno o varios cobros por importe de 1,00€"));
                 dialogos->expect(QStringLiteral("FRm2CobrosZapper"), [&](QDialog &q) {
                     auto &qr = static_cast<FRm2CobrosZapper &>(q);
                     EXPECT_EQ(qr.LblCobradoB->caption(), QStringLiteral("1,00"));
                     pulsa(qr.CmdCobrar);
                 });
                 // No key of the payment screen is pressed: it finds the payment, shows it and
                 // closes once the sale is charged. The handler waits for that for up to 3
                 // seconds, looking at the screen every 10 milliseconds.
                 EXPECT_EQ(platform::waitUntil([&] { return !cobrar.isVisible(); }, 3000, 10), platform::WaitResult::Done);
             });
             pulsa(v.CmdF12);
             EXPECT_TRUE(lineasGuardadas(mesa9).isEmpty());
             const db::Recordset doc = c.query(
                 QStringLiteral("SELECT FormaPago2, Importe2 FROM VentasSinZeta WHERE Mesa = ? ORDER BY Documento DESC"), {mesa9});
             ASSERT_FALSE(doc.isEmpty());
             // The QR payment of 1,00 is stored as the second form of payment, 100 cents, and the
             // rest is the first. The payment's own row must end up marked as handled, so that it
             // cannot pay for another document.
             EXPECT_EQ(doc.text(QStringLiteral("FormaPago2")), QStringLiteral("ZAP"));
             EXPECT_EQ(ACentimos(doc.text(QStringLiteral("Importe2"))), 100);
             EXPECT_EQ(c.query(QStringLiteral("SELECT Tratado FROM Zapper WHERE MerchantOrderId = ?"), {orden})
                           .integer(QStringLiteral("Tratado")),
                       1);
         }},
        {"en la mesa 9, la venta pagada tras anotar dos direcciones con la tecla Email deja su PDF en el buzón de correo",
         [&] {
             const QString buzon = app->folder().file(QStringLiteral("buzon_ventas"));
             const bool conBuzon = std::exchange(app->state<DispositivosInicio>().EnvioEmailCarpeta, true);
             const QString carpeta = std::exchange(app->state<AjustesCaja>().CarpetaEmail, buzon);
             auto &impresoras = app->state<AjustesImpresoras>();
             const QString pdf = std::exchange(impresoras.ImpresoraFacturaPdf, QStringLiteral("PDF"));
             const QString mesa9 = QStringLiteral("9");
             eligeEnPlano(mesa9);
             auto &v = ventas();
             pulsa(v.panelArticulos->BtArticulo[0]);
             const QString articulo = app->state<EstadoVenta>().LineasTicket.value(1).Descripcion;
             // Registers the three screens that one address goes through: the keyboard, the
             // confirmation and the question about another address. Passing true answers that last
             // one with Command1, which brings the keyboard up again.
             const auto direccion = [&](const QString &texto, bool mas) {
                 // The text is captured by value. The handler runs later, when the key is pressed,
                 // and by then a reference to this lambda's parameter would no longer be valid.
                 dialogos->expect(QStringLiteral("FrmNuevoCliente"), [texto](QDialog &n) {
                     static_cast<FrmNuevoCliente &>(n).txtTexto->setText(texto);
                     n.accept();
                 });
                 esperaMensaje(QStringLiteral("¿Es correcto ") + texto + QStringLiteral(" ?"));
                 dialogos->expect(QStringLiteral("FrmMensaje"),
                                  ScriptedDialogs::clickButton(mas ? QStringLiteral("Command1") : QStringLiteral("Command2")));
             };
             espera(QStringLiteral("FrmCobrar"), [&](QDialog &d) {
                 auto &cobrar = static_cast<FrmCobrar &>(d);
                 // Two calls line up six screens for one press of BtnEmail. They have to be
                 // registered in the order in which they appear, and only the last address
                 // declines a further one.
                 direccion(QStringLiteral("ana@bar.es"), true);
                 direccion(QStringLiteral("luis@bar.es"), false);
                 pulsa(cobrar.BtnEmail);
                 EXPECT_EQ(app->state<EmailDocumento>().EmailCliente, QStringLiteral("ana@bar.es#luis@bar.es"));
                 pulsa(cobrar.CmdCobrar);
             });
             pulsa(v.CmdF12);
             dialogos->verifyAllShown();
             db::Connection &c = base();
             const QString codigo =
                 c.query(QStringLiteral("SELECT Documento FROM VentasSinZeta WHERE Mesa = ? ORDER BY Documento DESC"), {mesa9})
                     .text(QStringLiteral("Documento"));
             // The till keeps the two addresses joined by #, but the mailbox name takes them
             // joined by a semicolon, since # already ends the recipients in that name.
             const QString nombre =
                 NombreAdjuntoBuzon(*app, QStringLiteral("ana@bar.es;luis@bar.es"), codigo + QStringLiteral(".pdf"));
             EXPECT_EQ(QDir(buzon).entryList(QDir::Files), QStringList{nombre});
             const QString texto = textoPdf(QDir(buzon).filePath(nombre));
             EXPECT_TRUE(texto.contains(articulo)) << texto.toStdString();
             // Sending the sale must use up the addresses, so that the next customer's document
             // does not go to these two.
             EXPECT_TRUE(app->state<EmailDocumento>().EmailCliente.isEmpty());
             impresoras.ImpresoraFacturaPdf = pdf;
             app->state<DispositivosInicio>().EnvioEmailCarpeta = conBuzon;
             app->state<AjustesCaja>().CarpetaEmail = carpeta;
         }},
        {"en la mesa 12, los puntos de Eventos Norte canjeados por saldo y el aviso de la recarga en el buzón de correo",
         [&] {
             db::Connection &c = base();
             const QString buzon = app->folder().file(QStringLiteral("buzon_recargas"));
             const bool conBuzon = std::exchange(app->state<DispositivosInicio>().EnvioEmailCarpeta, true);
             const QString carpeta = std::exchange(app->state<AjustesCaja>().CarpetaEmail, buzon);
             auto &puntos = app->state<ParametrosPuntos>();
             const ParametrosPuntos antesPuntos = puntos;
             // Builds a scale of ten steps: 100 points are worth 0.01 each, 200 are worth 0.02,
             // and so on up to 1000 at 0.10. The customer's 300 points meet the third step exactly
             // and take its value, so they make 300 × 0.03 = 9.00.
             for (int i = 0; i < 10; ++i) {
                 puntos.LimitePuntos[i] = 100.0 * (i + 1);
                 puntos.ValorPuntos[i] = 0.01 * (i + 1);
             }
             // The field holds a telephone number after the address, separated by a space. The
             // mailbox file name checked below must contain the address alone.
             c.execute(QStringLiteral("UPDATE Clientes SET Email = 'eventos@norte.es 944000000', Puntos = 300 WHERE CodInterno = '1002'"));
             const auto saldo = [&] {
                 return ACentimos(c.query(QStringLiteral("SELECT SaldoActual FROM Clientes WHERE CodInterno = '1002'"))
                                      .number(QStringLiteral("SaldoActual")));
             };
             const Centimos antes = saldo();
             c.execute(QStringLiteral("INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, DescripcionTactil, PVP1, "
                                      "PVP2, IVAarticulo, TipoArticulo, Vendible, LugarPreparacion) "
                                      "VALUES ('9931', '05', 'Canje puntos', 'CANJE PUNTOS', 0, 0, 21, 'E', ?, '0')"),
                       {true});
             // The article was inserted straight into the database, so the till's articles are
             // loaded again before its code is typed.
             RecargaArticulos(*app);
             eligeEnPlano(QStringLiteral("12"));
             auto &v = ventas();
             // The article has no price: the one asked is left at 0.
             esperaCantidad(QStringLiteral("0"));
             esperaMensaje(QStringLiteral("¿Desea canjear puntos por € ?"));
             espera(QStringLiteral("frmRecargaTEmpresa"), [&](QDialog &d) {
                 auto &r = static_cast<frmRecargaTEmpresa &>(d);
                 r.txtCodigoTarjeta->setText(QStringLiteral("5002"));
                 pulsa(r.Command1);
                 esperaMensaje(QStringLiteral("Se procede a recargar el saldo ¿Esta todo correcto? "));
                 pulsa(r.cmdAceptar);
             });
             QTest::keyClicks(v.TxtCodigo, QStringLiteral("9931"));
             QTest::keyClick(v.TxtCodigo, Qt::Key_Return);
             dialogos->verifyAllShown();
             // 300 points at 0,03 each.
             EXPECT_EQ(saldo(), antes + 900);
             // A notice without an attachment goes by recipient, # and subject, and its text is
             // the content of the file.
             const QString fichero = QStringLiteral("eventos@norte.es#Aviso de recarga de tarjeta.txt");
             ASSERT_EQ(QDir(buzon).entryList(QDir::Files), QStringList{fichero});
             QFile aviso(QDir(buzon).filePath(fichero));
             ASSERT_TRUE(aviso.open(QIODevice::ReadOnly));
             const QString texto = QString::fromLatin1(aviso.readAll());
             EXPECT_TRUE(texto.contains(QStringLiteral("Estimado Eventos Norte S.L. le queremos informar"))) << texto.toStdString();
             EXPECT_TRUE(texto.contains(QStringLiteral("recargada con 9,00  con lo que su tarjeta tiene ")));
             // The notice must state the balance after the exchange: the cents from before plus
             // 900, turned into units with two decimals.
             EXPECT_TRUE(texto.contains(QStringLiteral("un saldo total de  ") + FormateaDosDecimales((antes + 900) / 100.0)));
             // The top-up's note is the last document, the one the repeat key prints.
             EXPECT_TRUE(app->state<EstadoCierreVenta>().CodigoDocumento.startsWith(u'A'))
                 << app->state<EstadoCierreVenta>().CodigoDocumento.toStdString();
             puntos = antesPuntos;
             app->state<DispositivosInicio>().EnvioEmailCarpeta = conBuzon;
             app->state<AjustesCaja>().CarpetaEmail = carpeta;
         }},
        {"un premio de sorteo tecleado por su código, el 10 % del último ticket, da un vale impreso y guardado",
         [&] {
             const QString mesa9 = QStringLiteral("9");
             eligeEnPlano(mesa9);
             auto &v = ventas();
             db::Connection &c = base();
             // The newest ticket of the till's series, the one the prize
             // screen proposes (the last document is the top-up's note).
             const QString ultimo = c.query(QStringLiteral("SELECT MAX(Documento) AS Ultimo FROM VentasSinZeta "
                                                           "WHERE Tipo = 'T' AND Serie = ?"),
                                            {app->state<AjustesCaja>().SerieTerminal})
                                        .text(QStringLiteral("Ultimo"));
             ASSERT_TRUE(ultimo.startsWith(u'T')) << ultimo.toStdString();
             const double importe = c.query(QStringLiteral("SELECT Importe FROM VentasSinZeta WHERE Documento = ?"), {ultimo})
                                        .number(QStringLiteral("Importe"));
             // The winning ticket as the voucher's line quotes it: type and series, then the
             // number without its leading zeros, so TA0000000000042 becomes TA42.
             const QString ganador = ultimo.left(2) + QString::number(ultimo.mid(2).toLongLong());
             // The prize is worked out in cents from the stored amount. On a ticket of 2.50 it
             // would be 25 cents. The ASSERT after it rules out a prize of zero, which would prove
             // nothing.
             const Centimos premio = ACentimos(importe * 0.10);
             ASSERT_GT(premio, 0);
             const QStringList antes = documentos();
             // Delivery notes print on the receipt printer's file here.
             app->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Puertos"),
                                                QStringLiteral("COM1"), impresora);
             auto &impresoras = app->state<AjustesImpresoras>();
             const QString albaranes = impresoras.ImpresoraAlbaranes;
             impresoras.ImpresoraAlbaranes = QStringLiteral("COM1");
             const qsizetype impresoAntes = ticketImpreso().size();
             espera(QStringLiteral("FrmCambiaCantidadOferta"), [&](QDialog &d) {
                 auto &oferta = static_cast<FrmCambiaCantidadOferta &>(d);
                 // The ticket by its number: the newest one is proposed.
                 espera(QStringLiteral("FrmTipo"), [&](QDialog &t) { pulsa(static_cast<FrmTipo &>(t).CmdTicket); });
                 espera(QStringLiteral("FrmCambiaCantidad2"), [&](QDialog &t) {
                     auto &teclado = static_cast<FrmCambiaCantidad &>(t);
                     EXPECT_EQ(teclado.txtCantidad->text(), QString::number(ultimo.mid(2).toLongLong()));
                     teclado.accept();
                 });
                 pulsa(oferta.Command3);
                 EXPECT_EQ(ACentimos(oferta.txtCantidad[0]->text()), ACentimos(importe));
                 // The digit keys write into the active field. Field 0 already holds the ticket's
                 // amount, so field 1, the percentage, is made active before 1 and 0 are pressed
                 // to give 10.
                 oferta.CampoActivo = 1;
                 pulsa(oferta.Numeros[1]);
                 pulsa(oferta.Numeros[0]);
                 EXPECT_EQ(oferta.Label4->text(), FormateaCentimos(premio));
                 pulsa(oferta.Aceptarr[0]);
             });
             // Typing the code 0901 does not add a line to the table as other articles do: it
             // opens the prize screen registered above, and the voucher is already stored when the
             // key returns.
             QTest::keyClicks(v.TxtCodigo, QStringLiteral("0901"));
             QTest::keyClick(v.TxtCodigo, Qt::Key_Return);
             impresoras.ImpresoraAlbaranes = albaranes;
             // Nothing goes into the table; a delivery note of its own is stored.
             EXPECT_TRUE(lineasGuardadas(mesa9).isEmpty());
             EXPECT_TRUE(v.TxtCodigo->text().isEmpty());
             const QStringList docs = documentos();
             ASSERT_EQ(docs.size(), antes.size() + 1);
             QString vale;
             for (const QString &doc : docs)
                 if (!antes.contains(doc))
                     vale = doc.section(u' ', 0, 0);
             EXPECT_TRUE(vale.startsWith(QStringLiteral("AA"))) << vale.toStdString();
             const db::Recordset cab =
                 c.query(QStringLiteral("SELECT Importe, DocumentoAnula, FormaPago FROM VentasSinZeta WHERE Documento = ?"), {vale});
             // A voucher is money owed to the customer, so its document carries the prize as a
             // negative amount. It cancels no sale, which is why DocumentoAnula is 0 here, unlike
             // in the gift voucher chapter that follows.
             EXPECT_EQ(ACentimos(cab.number(QStringLiteral("Importe"))), -premio);
             EXPECT_EQ(cab.text(QStringLiteral("DocumentoAnula")), QStringLiteral("0"));
             EXPECT_EQ(cab.text(QStringLiteral("FormaPago")), QStringLiteral("CON"));
             const db::Recordset linea = c.query(
                 QStringLiteral("SELECT CodigoArticulo, Descripcion, Cantidad, TipoArticulo FROM LineasVentasSinZeta WHERE Documento = ?"),
                 {vale});
             ASSERT_EQ(linea.recordCount(), 1);
             EXPECT_EQ(linea.text(QStringLiteral("CodigoArticulo")), QStringLiteral("0901"));
             EXPECT_EQ(linea.text(QStringLiteral("Descripcion")), QStringLiteral("Premio sorteo ") + ganador);
             EXPECT_EQ(linea.number(QStringLiteral("Cantidad")), 1);
             EXPECT_EQ(linea.text(QStringLiteral("TipoArticulo")), QStringLiteral("D"));
             const QByteArray impreso = ticketImpreso().mid(impresoAntes);
             EXPECT_TRUE(impreso.contains(("Premio sorteo " + ganador).toLatin1())) << impreso.toStdString();
         }},
        {"en la mesa 9, un vale regalo cobrado se abona con un albarán que lo devuelve como vale y se imprime",
         [&] {
             const QString mesa9 = QStringLiteral("9");
             eligeEnPlano(mesa9);
             auto &v = ventas();
             db::Connection &c = base();
             QTest::keyClicks(v.TxtCodigo, QStringLiteral("0902"));
             QTest::keyClick(v.TxtCodigo, Qt::Key_Return);
             ASSERT_EQ(lineasGuardadas(mesa9), QStringList{QStringLiteral("0902x1")});
             auto &impresoras = app->state<AjustesImpresoras>();
             const QString albaranes = std::exchange(impresoras.ImpresoraAlbaranes, QStringLiteral("COM1"));
             const QStringList antes = documentos();
             const qsizetype impresoAntes = ticketImpreso().size();
             espera(QStringLiteral("FrmCobrar"), [&](QDialog &d) { pulsa(static_cast<FrmCobrar &>(d).CmdCobrar); });
             pulsa(v.CmdF12);
             impresoras.ImpresoraAlbaranes = albaranes;
             EXPECT_TRUE(lineasGuardadas(mesa9).isEmpty());
             QString venta, abono;
             // One payment issues two documents. Codes that start with A go to the refund and the
             // others to the sale, and the ASSERT after the loop makes sure that both were found.
             for (const QString &doc : documentos())
                 if (!antes.contains(doc))
                     (doc.startsWith(u'A') ? abono : venta) = doc.section(u' ', 0, 0);
             ASSERT_FALSE(venta.isEmpty() || abono.isEmpty()) << venta.toStdString() << ' ' << abono.toStdString();
             const db::Recordset vendida = c.query(QStringLiteral("SELECT Importe FROM VentasSinZeta WHERE Documento = ?"), {venta});
             const db::Recordset cab =
                 c.query(QStringLiteral("SELECT Importe, DocumentoAnula FROM VentasSinZeta WHERE Documento = ?"), {abono});
             // The two amounts mirror each other: 1000 cents charged for the voucher and 1000
             // given back by the delivery note, which names the sale in DocumentoAnula.
             EXPECT_EQ(ACentimos(vendida.number(QStringLiteral("Importe"))), 1000);
             EXPECT_EQ(ACentimos(cab.number(QStringLiteral("Importe"))), -1000);
             EXPECT_EQ(cab.text(QStringLiteral("DocumentoAnula")), venta);
             EXPECT_EQ(c.query(QStringLiteral("SELECT TipoArticulo FROM LineasVentasSinZeta WHERE Documento = ?"), {abono})
                           .text(QStringLiteral("TipoArticulo")),
                       QStringLiteral("D"));
             EXPECT_TRUE(ticketImpreso().mid(impresoAntes).contains("Vale regalo"));
         }},
    });
}

// Stands for the desktop's file browser: keeps the addresses it is asked to open.
class NavegadorArchivos : public QObject
{
    Q_OBJECT

public:
    // Kept in the order of opening, which the workbook chapter relies on to tell the spreadsheet
    // from the folder.
    QList<QUrl> abiertas;

public slots:
    // QDesktopServices calls this by the name given to setUrlHandler, through Qt's meta-object. It
    // must remain a slot that takes one QUrl, and a new name has to be changed in those calls as
    // well; the compiler would not notice a mismatch.
    void abre(const QUrl &url) { abiertas << url; }
};

// The tablets control, reached from the options key, makes the QR picture
// files, names their folder and opens it in the file browser.
TEST_P(RecorridoDia, TheTabletsControlMakesTheQrPictureFilesAndOpensTheirFolder)
{
    NavegadorArchivos navegador;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &navegador, "abre");
    // Removes the handler when the test ends, however it ends. It is declared after the browser
    // object, so it is destroyed first, and Qt is not left holding a pointer to an object that is
    // gone.
    struct Quita {
        ~Quita() { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    } quita;
    recorre({
        {"la entrada de ANA, con la impresora de tickets en COM1", [&] { entraEnCaja(); }},
        {"el control de tablets genera los ficheros de QR y abre su carpeta",
         [&] {
             // Asked from the same function that names the folder for the till, so the message,
             // the picture file and the address opened are compared with one path.
             const QString generada = CarpetaGeneraQr(*app);
             espera(QStringLiteral("frmopciones"), [&](QDialog &d) {
                 auto &opciones = static_cast<FrmOpciones &>(d);
                 espera(QStringLiteral("FrmTabletsWeb"), [&](QDialog &w) {
                     auto &tablets = static_cast<FrmTabletsWeb &>(w);
                     // Ticking Check4 turns the key's work from the printed sheet to picture
                     // files, and the message then names the folder.
                     tablets.Check4->setChecked(true);
                     esperaMensaje(QStringLiteral("Imagenes generadas en ") + generada);
                     pulsa(tablets.SonicClickUltra9);
                     pulsa(tablets.Command3);
                 });
                 pulsa(opciones.SonicClickUltra4);
                 pulsa(opciones.cmdCancelar);
             });
             pulsa(ventas().CmdOpciones);
             dialogos->verifyAllShown();
             EXPECT_TRUE(QFile::exists(generada + QStringLiteral("/WIFI/Wifi.bmp")));
             // Comparing the whole list checks two things at once: the folder was the one opened,
             // and nothing else was.
             EXPECT_EQ(navegador.abiertas, QList<QUrl>{QUrl::fromLocalFile(generada)});
         }},
    });
}

// The Z listing in test mode opened at once in the spreadsheet program, then
// its CSV file kept in Docs with the folder opened.
TEST_P(RecorridoDia, TheZListingOpensAsAWorkbookAndItsCsvFolderOpens)
{
    NavegadorArchivos navegador;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &navegador, "abre");
    struct Quita {
        // The same protection as in the previous test: the file handler is taken off before the
        // browser object is destroyed.
        ~Quita() { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    } quita;
    recorre({
        {"la entrada de ANA, con la impresora de tickets en COM1", [&] { entraEnCaja(); }},
        {"el listado del cierre Z en prueba abierto como libro y su CSV guardado con su carpeta abierta",
         [&] {
             const QString docs = QDir(DameRutaPrograma(*app)).filePath(QStringLiteral("Docs"));
             QString csv;
             zetaEnTest([&](FrmVisualizarListado &visor) {
                 esperaCaja(QStringLiteral("Abrir aplicación excel"), QMessageBox::Question, QMessageBox::Yes);
                 pulsa(visor.CmdExcel);
                 // Answering No to sending by mail keeps the CSV file on disk. The box that
                 // follows names the file, and its text is copied into csv through the pointer so
                 // that it can be checked after the screens have closed.
                 esperaCaja(QStringLiteral("Envio"), QMessageBox::Question, QMessageBox::No);
                 esperaCaja(QStringLiteral("resultados Correcto"), QMessageBox::Information, QMessageBox::Ok, &csv);
                 pulsa(visor.CmdExportar);
                 pulsa(visor.Command3);
             });
             dialogos->verifyAllShown();
             EXPECT_TRUE(csv.startsWith(QStringLiteral("Se ha generado el siguiente fichero "))) << csv.toStdString();
             // The workbook opened at once is not kept in Docs.
             ASSERT_EQ(navegador.abiertas.size(), 2);
             // The first address opened is the workbook and the second the Docs folder, following
             // the order of the two keys. The ASSERT before this guarantees that both are there to
             // be read.
             const QFileInfo libro(navegador.abiertas[0].toLocalFile());
             EXPECT_TRUE(libro.exists() && libro.fileName().startsWith(QStringLiteral("Palvo")) && libro.suffix() == u"xlsx")
                 << libro.filePath().toStdString();
             EXPECT_NE(libro.absolutePath(), QFileInfo(docs).absoluteFilePath());
             EXPECT_FALSE(QFileInfo::exists(docs + QStringLiteral("/Palvo.xlsx")));
             EXPECT_EQ(navegador.abiertas[1], QUrl::fromLocalFile(docs));
             // The workbook lies outside Docs, in a folder this test did not make, so it is
             // removed by hand.
             QFile::remove(libro.filePath());
         }},
    });
}

// The web menu's restart key on the tablets control, reached from the
// options key, starts its two programs again from their folders.
TEST_P(RecorridoDia, TheWebMenuRestartKeyStartsItsTwoProgramsAgain)
{
    recorre({
        {"la entrada de ANA, con la carta web instalada junto al programa",
         [&] {
             // Both programs are put in place before signing in, as on a till that already has the
             // web menu installed. The restart key is expected to be enabled later on.
             for (const char *programa : {"cartaweb/web/nginx_carta.exe", "cartaweb/servidor/PalvoCartaServer.exe"}) {
                 const QString ruta = carpeta.filePath(QString::fromLatin1(programa));
                 ASSERT_TRUE(QDir().mkpath(QFileInfo(ruta).path()));
                 QFile f(ruta);
                 ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                 // The script just stays alive for 5 seconds, long enough to count as running.
                 // With exec, the sleep takes over the shell's process, so stopping that process
                 // id leaves no child behind.
                 f.write("#!/bin/sh\nexec sleep 5\n");
                 f.close();
                 f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
             }
             entraEnCaja();
         }},
        {"el control de tablets reinicia la carta web",
         [&] {
             espera(QStringLiteral("frmopciones"), [&](QDialog &d) {
                 auto &opciones = static_cast<FrmOpciones &>(d);
                 espera(QStringLiteral("FrmTabletsWeb"), [&](QDialog &w) {
                     auto &tablets = static_cast<FrmTabletsWeb &>(w);
                     ASSERT_TRUE(tablets.SonicClickUltra1->isEnabled());
                     esperaMensaje(QStringLiteral("Reiniciado completado"));
                     pulsa(tablets.SonicClickUltra1);
                     pulsa(tablets.Command3);
                 });
                 pulsa(opciones.SonicClickUltra4);
                 pulsa(opciones.cmdCancelar);
             });
             pulsa(ventas().CmdOpciones);
             dialogos->verifyAllShown();
             // The restart leaves programs running. They are stopped here through the till's own
             // list, so that they do not outlive the test.
             for (const ProcesoEnMarcha &p : ProcesosEnMarcha(*app))
                 DetieneProceso(*app, p.pid);
         }},
    });
}

// The set-menu configuration of the options key asks the print and web
// server program to restart when it closes, once while the request waits;
// a till on its own file has no such program.
TEST_P(RecorridoDia, TheSetMenuConfigurationAsksTheServerProgramToRestart)
{
    recorre({
        {"la entrada de ANA, con la impresora de tickets en COM1", [&] { entraEnCaja(); }},
        {"la configuración de menús, abierta y cerrada dos veces desde las opciones",
         [&] {
             // Opening and closing the configuration twice is the point of the chapter: the first
             // closing leaves a request to restart, and the second must find it still waiting and
             // not add another.
             for (int vez = 0; vez < 2; ++vez) {
                 espera(QStringLiteral("frmopciones"), [&](QDialog &d) {
                     auto &o = static_cast<FrmOpciones &>(d);
                     pulsa(o.Command24);
                     pulsa(o.cmdCancelar);
                 });
                 espera(QStringLiteral("FrmConfiguraMenu"),
                        [&](QDialog &d) { pulsa(static_cast<FrmConfiguraMenu &>(d).Command6); });
                 pulsa(ventas().CmdOpciones);
                 dialogos->verifyAllShown();
             }
             const qint64 pedidos =
                 base().query(QStringLiteral("SELECT COUNT(*) AS n FROM ordenesimpresion WHERE nmesa = ? AND tipo = 99 "
                                             "AND impreso = ? AND caja = ?"),
                              {QStringLiteral("99"), false, QStringLiteral("0")})
                     .integer(QStringLiteral("n"));
             // With the shared PostgreSQL database, one pending request must remain after two
             // closings. With the till's own file there is no server program to restart, so none
             // may be written.
             EXPECT_EQ(pedidos, motor == db::Engine::PostgreSQL ? 1 : 0);
         }},
    });
}

} // namespace
} // namespace tpv

#include "recorrido_dia_opciones_test.moc"
