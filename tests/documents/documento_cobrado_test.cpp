// The print of a document collected by the cash machine or the card
// terminal: from the stored document of the open period, with the
// collection recorded for it, on both engines; the cash machine through its
// fake control program and the payment monitor.
#include "documents/documentos_fixture.h"
#include "documents/opciones.h"
#include "customers/frm_control_clientes.h"
#include "core/documentos_venta.h"
#include "payment/control_cajon.h"
#include "payment/frm_control_cajon_auto.h"
#include "payment/maquina_falsa.h"
#include "payment/pago_cajon.h"
#include "payment/tarjetas_tratadas.h"
#include "startup/formas_pago_iva.h"
#include "state/acciones_pantalla_ventas.h"
#include "state/catalogo_cobros.h"
#include "state/ajustes_cajon_automatico.h"
#include "state/ajustes_impresoras.h"
#include "state/estado_cajon.h"
#include "state/estado_tarjeta.h"
#include "core/venta_abierta.h"
#include "state/lineas_impresion.h"
#include "state/parametros_cobro.h"
#include "state/parametros_filas_creadas.h"
#include "support/caja_certificada.h"
#include "support/golden.h"

#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

namespace tpv::test {

// Fixture for printing stored documents: the receipt printer is a file, so each test can read what
// was printed, empty it between prints and compare the mark and the recorded collection in the
// database.
class DocumentoCobradoTest : public DocumentosEmitidosTest
{
protected:
    void SetUp() override
    {
        DocumentosEmitidosTest::SetUp();
        // The sale state is loaded before the printer is set up, and both need the application
        // that the base set-up creates.
        loadSaleState();
        // The receipt printer COM1 is a file standing for the device.
        puerto = ImpresoraTicketEnCom1(t, false);
        // A fatal failure here keeps the test body from running; with an empty path the checks
        // that expect no output would pass for the wrong reason.
        ASSERT_FALSE(puerto.isEmpty());
    }

    // Everything printed since the file was last emptied. A file that cannot be opened also gives
    // an empty array, so tests that expect no output first print something or check the port.
    QByteArray impreso()
    {
        QFile f(puerto);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The automatic cash machine on, its folders "cash" and "cash/result";
    // a collected document goes to its print.
    void conCajonAutomatico()
    {
        auto &aj = t->state<AjustesCajonAutomatico>();
        aj.CajonRuta = QStringLiteral("cash");
        // The backslash form of the setting still has to lead to cash/result in the test folder,
        // which is where the fake machine leaves its answers.
        aj.CajonRutaResult = QStringLiteral("cash\\result");
        t->state<ParametrosCobro>().CajonTipo = QStringLiteral("2");
        t->state<EstadoCajon>().ConCajonAuto = true;
        // The payment code reaches the print through this hook. It passes on the document code
        // with the amounts paid and returned as texts, so without it the monitor's collection
        // would not print here.
        tpv::test::Ganchos<AccionesPantallaVentas>(t.app()).DocumentoCobradoCajon = [](App &app, const QString &documento,
                                                                      const QString &pagado, const QString &devolucion) {
            ImprimeDocumentoCobrado(app, documento, pagado, devolucion);
        };
    }
    // The temporary QFile truncates the file on opening and closes it when destroyed at the end of
    // the statement, so the next print starts from zero bytes.
    void vacia() { QFile(puerto).open(QIODevice::WriteOnly | QIODevice::Truncate); }
    // Reads the mark directly from the stored header, so it shows what the print did to the
    // database and not what the screen remembers.
    bool marcado(const QString &codigo)
    {
        return c().query(QStringLiteral("SELECT Marcado FROM VentasSinZeta WHERE Documento = ?"), {codigo})
            .yes(QStringLiteral("Marcado"));
    }

    // Path of the file standing for COM1. The invoice test replaces it when it sets the printer up
    // again.
    QString puerto;
};

TEST_P(DocumentoCobradoTest, TheCollectedDocumentPrintsWithItsCollectionAndLeavesTheSaleAsItWas)
{
    const QString codigo = ticket(51);
    // The mark is set beforehand so that the print has something to clear.
    MarcaDocumentoVenta(t.app(), true, codigo, QStringLiteral("1"));
    // The ticket comes to 5,50, so 10 handed over leaves 4,5. The amounts are texts with a decimal
    // comma.
    GrabaCobroManual(t.app(), codigo, QStringLiteral("10"), QStringLiteral("4,5"), false, 0, false, QString());
    // The sale on screen: its customer and print lines stay.
    t->state<EstadoVenta>().PonClienteActual(QStringLiteral("77"));
    // Printing a stored document needs the same customer and print lines that the open sale uses.
    // A recognisable line is placed there, after the empty entry at index 0, to show that both are
    // put back.
    LineaTicket enVenta;
    enVenta.Descripcion = QStringLiteral("EN LA VENTA");
    t->state<EstadoLineasImpresion>().LineasImprimir = {LineaTicket{}, enVenta};

    // The document is named by type, series and plain number, "T", "A" and "51", instead of by its
    // full stored code.
    ASSERT_TRUE(RepiteDocumentoCajonCobro(t.app(), QStringLiteral("T"), QStringLiteral("A"), QStringLiteral("51"),
                                          QStringLiteral("10"), QStringLiteral("4,5")));
    EXPECT_TRUE(matchesGolden(impreso(), QStringLiteral("documento_cobrado/puerto.prn")));
    EXPECT_FALSE(marcado(codigo));
    EXPECT_EQ(t->state<EstadoVenta>().ClienteActual, QStringLiteral("77"));
    ASSERT_EQ(t->state<EstadoLineasImpresion>().LineasImprimir.size(), 2);
    EXPECT_EQ(t->state<EstadoLineasImpresion>().LineasImprimir.at(1).Descripcion, QStringLiteral("EN LA VENTA"));
}

// On a raw printer the collected document names what was handed over and
// the change on one line, a delivery note too.
TEST_P(DocumentoCobradoTest, OnARawPrinterTheHandedOverAndChangeShareOneLineForEveryType)
{
    const QString raw = t.folder().file(QStringLiteral("TICKET.prn"));
    auto &i = t->state<AjustesImpresoras>();
    // Both ports lead to the same file because the loop prints a ticket first and a delivery note
    // after it.
    i.PuertoTicket = i.ImpresoraAlbaranes = raw;
    int numero = 60;
    for (const QString &tipo : {QStringLiteral("T"), QStringLiteral("A")}) {
        SCOPED_TRACE(tipo.toStdString());
        // The number goes up before use, so the two documents are 61 and 62; the call to print
        // below uses the same variable and must keep matching it.
        const QString codigo = ticket(++numero, QStringLiteral("CON"), false, tipo);
        GrabaCobroManual(t.app(), codigo, QStringLiteral("10"), QStringLiteral("4,5"), false, 0, false, QString());
        // Emptied for each type, otherwise the ticket's line would satisfy the check for the
        // delivery note.
        t.folder().write(QStringLiteral("TICKET.prn"), QByteArray());
        ASSERT_TRUE(RepiteDocumentoCajonCobro(t.app(), tipo, QStringLiteral("A"), QString::number(numero),
                                              QStringLiteral("10"), QStringLiteral("4,5")));
        QFile f(raw);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray copia = f.readAll();
        // The line breaks at both ends prove that the two amounts share a line with nothing else
        // on it. The byte \xa2 is the accented o of the DOS code page, and the escape ends there
        // because "n" is not a hexadecimal digit.
        EXPECT_TRUE(copia.contains("\r\nPagado 10,00 Devoluci\xa2n 4,50\r\n")) << copia.toStdString();
    }
}

// A copy of a cash document of the open period shows what was handed over
// and the change recorded for it; one paid otherwise shows none.
TEST_P(DocumentoCobradoTest, ARawCopyOfACashDocumentShowsItsHandedOverAndChange)
{
    const QString raw = t.folder().file(QStringLiteral("TICKET.prn"));
    t->state<AjustesImpresoras>().PuertoTicket = raw;
    int numero = 80;
    // Pairs a form of payment with whether the line of amounts is expected.
    for (const auto &[forma, pagado] : {std::pair{"CON", true}, std::pair{"TAR", false}}) {
        SCOPED_TRACE(forma);
        const QString codigo = ticket(++numero, QString::fromLatin1(forma));
        // The collection is recorded for the card ticket as well, so its missing line is due to
        // the form of payment and not to missing data.
        GrabaCobroManual(t.app(), codigo, QStringLiteral("10"), QStringLiteral("4,5"), false, 0, false, QString());
        t.folder().write(QStringLiteral("TICKET.prn"), QByteArray());
        // Unlike the print after a collection, this call gets no amounts, so those shown have to
        // come from the record stored above.
        ASSERT_TRUE(REpiteUltimoDoc(t.app(), codigo));
        QFile f(raw);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray copia = f.readAll();
        EXPECT_EQ(copia.contains("\r\nPagado 10,00 Devoluci\xa2n 4,50\r\n"), pagado) << copia.toStdString();
    }
}

// On a raw printer's copy an invited line prints the rest of its text with
// the invitation in the amount column; an invited time line prints the
// invitation itself at 0.
TEST_P(DocumentoCobradoTest, ARawCopyPrintsAnInvitedTimeLineAsTheInvitationAtZero)
{
    const QString raw = t.folder().file(QStringLiteral("TICKET.prn"));
    t->state<AjustesImpresoras>().PuertoTicket = raw;
    // The header is written by hand because the test needs its own two lines under it. Code, type,
    // series and number must agree: TA0000000000071 is type T, series A, number 71.
    CabeceraVenta h;
    h.Anio = QStringLiteral("24");
    h.Documento = QStringLiteral("TA0000000000071");
    h.Numero = QStringLiteral("71");
    h.Serie = QStringLiteral("A");
    h.Tipo = QStringLiteral("T");
    h.Fecha = QDate(2024, 3, 4);
    h.Hora = QTime(9, 30);
    h.Caja = h.Operador = h.Mesa = QStringLiteral("1");
    h.FormaPago = QStringLiteral("CON");
    h.nComensales = 1;
    GrabaCabeceraVentaSinZeta(t.app(), h);
    // Both texts start with "Invita." and both lines have quantity 1 and amount 0. The letter is
    // what tells them apart for the print: "A" marks the time line, "N" the ordinary one.
    grabaLineas(h, {{"PISTA", "Invita.Pista", "A", 1, 0, 10}, {"CAFE", "Invita.Cafe", "N", 1, 0, 10}});
    t.folder().write(QStringLiteral("TICKET.prn"), QByteArray());
    ASSERT_TRUE(REpiteUltimoDoc(t.app(), h.Documento));
    QFile f(raw);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> lineas = f.readAll().split('\n');
    // Returns the first printed line that contains the text, with runs of spaces reduced to one so
    // that column widths do not matter. When none matches it returns an empty array, which makes
    // the checks below fail.
    const auto linea = [&](const char *texto) {
        for (const QByteArray &l : lineas)
            if (l.contains(texto))
                return l.simplified();
        return QByteArray();
    };
    // The coffee line also contains "Invita.", in its amount column. The search stops at the first
    // match, so this check depends on the time line being stored and printed before it.
    EXPECT_TRUE(linea("Invita.").startsWith("1 Invita.")) << linea("Invita.").toStdString();
    EXPECT_TRUE(linea("Invita.").endsWith("0,00 0,00")) << linea("Invita.").toStdString();
    // Here the "Invita." prefix has left the description, which starts directly with "Cafe", and
    // appears at the end in place of an amount.
    EXPECT_TRUE(linea("Cafe").startsWith("1 Cafe")) << linea("Cafe").toStdString();
    EXPECT_TRUE(linea("Cafe").endsWith("Invita.")) << linea("Cafe").toStdString();
}

// Any copy of an open-period document, the certified one of a collected
// document included, clears its mark for this till.
TEST_P(DocumentoCobradoTest, ACopyClearsTheDocumentsMark)
{
    const QString codigo = ticket(55);
    MarcaDocumentoVenta(t.app(), true, codigo, QStringLiteral("1"));
    // Confirms that the mark was really set; otherwise finding it clear after the copy would prove
    // nothing.
    ASSERT_TRUE(marcado(codigo));
    ASSERT_TRUE(REpiteUltimoDoc(t.app(), codigo));
    EXPECT_FALSE(impreso().isEmpty());
    EXPECT_FALSE(marcado(codigo));
}

TEST_P(DocumentoCobradoTest, ADocumentNotInTheOpenPeriodPrintsNothing)
{
    // The document printed before stays unprinted this time.
    ASSERT_TRUE(RepiteDocumentoCajonCobro(t.app(), QStringLiteral("T"), QStringLiteral("A"), QString::number(ticket(52).mid(2).toInt()),
                                          QStringLiteral("0"), QStringLiteral("0")));
    // Two ways of not being in the open period: number 99 was never made, while ticket 53 is
    // created with the flag that stores it outside. mid(2) removes the type and series letters
    // from its code.
    for (const QString &numero : {QStringLiteral("99"), ticket(53, QStringLiteral("CON"), true).mid(2)}) {
        // The successful print above left text in the file, so it is emptied before checking that
        // nothing is added.
        vacia();
        EXPECT_FALSE(RepiteDocumentoCajonCobro(t.app(), QStringLiteral("T"), QStringLiteral("A"), numero,
                                               QStringLiteral("0"), QStringLiteral("0")))
            << numero.toStdString();
        EXPECT_TRUE(impreso().isEmpty()) << numero.toStdString();
    }
}

TEST_P(DocumentoCobradoTest, TheCashMachineMonitorPrintsADocumentPaidWithoutWaitingOnce)
{
    conCajonAutomatico();
    MaquinaFalsa maquina(t.folder().file(QStringLiteral("cash")), t.folder().file(QStringLiteral("cash/result")));
    // Any request file beginning with V is answered with an .OK file. Its first two figures are
    // cents, 1000 taken in and 450 given back, which fits a charge of 5,50.
    maquina.responde(u'V', QStringLiteral(".OK"), "#1000#450#0#0");
    Frm_ControlCajonAuto monitor(t.app());
    // With its timer stopped the monitor looks at the folder when the test asks, so an answer
    // cannot be handled before the file has been emptied.
    monitor.Timer1->stop();
    // Runs one check of the result folder and stops the timer again, so that no further check
    // happens by itself during the waits that follow.
    const auto revisa = [&] {
        monitor.RevisaCarpetaCajon(t.folder().file(QStringLiteral("cash/result")));
        monitor.Timer1->stop();
    };
    // With collected documents not printed, the collection is still recorded.
    int numero = 54;
    // The printing pass uses ticket 54 and the silent one 55. The checks after the print are the
    // same for both, since recording the collection must not depend on the setting.
    for (const bool imprime : {true, false}) {
        t->state<ParametrosFilasCreadas>().CajonImpCobro = imprime;
        const QString codigo = ticket(numero++);
        ASSERT_TRUE(CrearFicheroPagoCashDro(t.app(), QStringLiteral("5,50"), codigo));
        const QString respuesta = t.folder().file(QStringLiteral("cash/result/V") + codigo + QStringLiteral(".OK"));
        // Waiting this way keeps the event loop running, which lets the fake machine see the
        // request and write its answer; a plain sleep would block it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(respuesta); }, 5000));
        vacia();
        revisa();
        if (imprime)
            EXPECT_TRUE(matchesGolden(impreso(), QStringLiteral("documento_cobrado_cajon/puerto.prn")));
        else
            EXPECT_TRUE(impreso().isEmpty());
        EXPECT_FALSE(QFile::exists(respuesta));
        // The handled answer leaves the result folder and is kept under the same name in
        // seg_CAJON, which is what stops the next check from finding it again.
        EXPECT_TRUE(QFile::exists(t.folder().file(QStringLiteral("seg_CAJON/V") + codigo + QStringLiteral(".OK"))));
        // A separate variable is passed so that codigo can stay const and the queries after this
        // use the unchanged code.
        QString tratado = codigo;
        EXPECT_FALSE(EsTarjetaTratada(t.app(), tratado));
        // Recorded as paid and returned joined by "#": the machine's 1000 and 450 cents become
        // 10,00 and 4,50.
        EXPECT_EQ(DameCobroManualDocumento(t.app(), codigo), QStringLiteral("10,00#4,50"));
        EXPECT_TRUE(ExisteDocumentoControlCajon(t.app(), codigo));
    }
    // Nothing is left to record or print a second time.
    vacia();
    // A further check with no new answer must change nothing: no print, and still two collection
    // rows, one for each pass of the loop.
    revisa();
    EXPECT_TRUE(impreso().isEmpty());
    EXPECT_EQ(c().query(QStringLiteral("SELECT * FROM ControlTicketsCajonCobrosManuales")).recordCount(), 2);
}

// An invoice of delivery notes made in cash on the customer accounts screen
// is handed to the machine without waiting; its answer records the
// collection and prints the invoice. On credit nothing is sent.
TEST_P(DocumentoCobradoTest, AnInvoiceOfNotesInCashIsCollectedByTheMachineAndPrinted)
{
    conCajonAutomatico();
    t->state<ParametrosFilasCreadas>().CajonImpCobro = true;
    // The printer is set up again without the false used in SetUp, so that invoices also go to the
    // file; the path may differ and is taken anew.
    puerto = ImpresoraTicketEnCom1(t);  // invoices too
    // As with the print lines, the first entry is an empty placeholder and the usable forms of
    // payment start at index 1.
    t->state<CatalogoCobros>().ListaFormasPago = {FormaPagoLista{}, FormaPagoLista{QStringLiteral("CON"), QStringLiteral("CONTADO")},
                                                  FormaPagoLista{QStringLiteral("CRE"), QStringLiteral("CREDITO")}};
    MaquinaFalsa maquina(t.folder().file(QStringLiteral("cash")), t.folder().file(QStringLiteral("cash/result")));
    maquina.responde(u'V', QStringLiteral(".OK"), "#1000#450#0#0");
    Frm_ControlCajonAuto monitor(t.app());
    monitor.Timer1->stop();
    int numero = 61;
    // Credit goes first, while the machine's folder has not yet received any request; after the
    // cash pass the check for no V files could not be relied on.
    for (const char *tipoPago : {"CRE", "CON"}) {
        const QString forma = QString::fromLatin1(tipoPago);
        const QString nota = ticket(numero++, QStringLiteral("CON"), false, QStringLiteral("A"));
        // Gives the note to customer 1001 with its whole amount still owed, so that it is listed
        // as pending on that customer's account.
        c().execute(QStringLiteral("UPDATE VentasSinZeta SET Cliente = '1001', Devido = Importe WHERE Documento = ?"), {nota});
        FrmControlClientes cuentas(t.app());
        QStringList enviados;
        // Notes down each request and then makes the real one, so the fake machine still answers.
        // The hook refers to the local list, so each pass installs its own before the invoice is
        // made.
        test::Ganchos<AccionesCuentasClientes>(t.app()).EnviaCobroCajon = [&](App &app, const QString &importe, const QString &documento) {
            enviados << importe + u'|' + documento;
            return CrearFicheroPagoCashDro(app, importe, documento);
        };
        cuentas.Label2->setDate(QDate(2024, 1, 1));
        // Column 8 of the grid holds the customer code. The row is searched for instead of
        // assumed, and stays at -1 when the customer is not listed.
        int fila = -1;
        for (int i = 0; i < cuentas.Clientes->rowCount(); ++i)
            if (cuentas.Clientes->item(i, 8)->text() == u"1001")
                fila = i;
        ASSERT_GE(fila, 0);
        cuentas.EligeCliente(fila);
        // Exactly one note must be pending. In the second pass this also shows that the note
        // invoiced in the first is no longer offered.
        ASSERT_EQ(cuentas.MshAlbaran->rowCount(), 1) << tipoPago;
        cuentas.MarcaAlbaran(0);
        cuentas.FormaPagoFactura = forma;
        // Two messages will open during the click, and the answers are used in this order:
        // Command1 for the first, Command2 for the second. They must be queued beforehand, since
        // the click does not return until the dialogs are closed.
        t.dialogs().expect(QStringLiteral("FrmMensaje"), platform::ScriptedDialogs::clickButton(QStringLiteral("Command1")));
        t.dialogs().expect(QStringLiteral("FrmMensaje"), platform::ScriptedDialogs::clickButton(QStringLiteral("Command2")));
        vacia();
        cuentas.Command2->click();
        t.dialogs().verifyAllShown();
        // Codes are zero-padded, so descending text order puts the newest invoice first; the
        // second pass needs that, as the credit invoice is stored too.
        const QString factura = c().query(QStringLiteral("SELECT Documento FROM VentasSinZeta WHERE Tipo = 'F' ORDER BY Documento DESC"))
                                    .text(QStringLiteral("Documento"));
        ASSERT_FALSE(factura.isEmpty());
        const QString respuesta = t.folder().file(QStringLiteral("cash/result/V") + factura + QStringLiteral(".OK"));
        if (forma == u"CRE") {
            EXPECT_TRUE(enviados.isEmpty());
            EXPECT_TRUE(QDir(t.folder().file(QStringLiteral("cash"))).entryList({QStringLiteral("V*")}, QDir::Files).isEmpty());
            continue;
        }
        // Comparing the full list proves that a single request was sent, for the invoice and not
        // for the delivery note it was made from.
        EXPECT_EQ(enviados, QStringList{QStringLiteral("5,50|") + factura});
        ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(respuesta); }, 5000));
        // The invoice was handed over without waiting, so it is this check that takes the answer,
        // records the collection and prints.
        monitor.RevisaCarpetaCajon(t.folder().file(QStringLiteral("cash/result")));
        monitor.Timer1->stop();
        EXPECT_TRUE(impreso().contains("5,50"));
        EXPECT_EQ(DameCobroManualDocumento(t.app(), factura), QStringLiteral("10,00#4,50"));
    }
}

// An invoice of delivery notes made on card on the customer accounts screen
// hands its total to the card terminal once stored: one line in cents in the
// pinpad file named by the invoice's type, series and plain number. Cash and
// credit invoices leave the terminal alone.
TEST_P(DocumentoCobradoTest, AnInvoiceOfNotesOnCardHandsItsTotalToThePinpad)
{
    t->state<EstadoTarjeta>().ConPagoTarjetas = true;
    const QString envio = t.folder().file(QStringLiteral("Tarjetas/t_envio"));
    // The folder is created first so that the listing further down reads a real directory in both
    // passes.
    ASSERT_TRUE(QDir().mkpath(envio));
    t->state<CatalogoCobros>().ListaFormasPago = {FormaPagoLista{}, FormaPagoLista{QStringLiteral("CON"), QStringLiteral("CONTADO")},
                                                  FormaPagoLista{QStringLiteral("TAR"), QStringLiteral("TARJETA")}};
    int numero = 71;
    // Cash runs first and must leave the folder empty, which also guarantees that the single file
    // found in the card pass was written by it.
    for (const char *tipoPago : {"CON", "TAR"}) {
        const QString forma = QString::fromLatin1(tipoPago);
        const QString nota = ticket(numero++, QStringLiteral("CON"), false, QStringLiteral("A"));
        c().execute(QStringLiteral("UPDATE VentasSinZeta SET Cliente = '1001', Devido = Importe WHERE Documento = ?"), {nota});
        FrmControlClientes cuentas(t.app());
        cuentas.Label2->setDate(QDate(2024, 1, 1));
        int fila = -1;
        for (int i = 0; i < cuentas.Clientes->rowCount(); ++i)
            if (cuentas.Clientes->item(i, 8)->text() == u"1001")
                fila = i;
        ASSERT_GE(fila, 0);
        cuentas.EligeCliente(fila);
        ASSERT_EQ(cuentas.MshAlbaran->rowCount(), 1) << tipoPago;
        cuentas.MarcaAlbaran(0);
        cuentas.FormaPagoFactura = forma;
        t.dialogs().expect(QStringLiteral("FrmMensaje"), platform::ScriptedDialogs::clickButton(QStringLiteral("Command1")));
        // On card one more message appears between the other two, so its answer has to be queued
        // at this point to keep the order.
        if (forma == u"TAR")
            t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), [this](QDialog &d) {
                EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QStringLiteral("Enviando datos al pinpad..."));
                // Closes the message at once so the test does not have to wait for it to end by
                // itself.
                d.accept();
            });
        t.dialogs().expect(QStringLiteral("FrmMensaje"), platform::ScriptedDialogs::clickButton(QStringLiteral("Command2")));
        cuentas.Command2->click();
        t.dialogs().verifyAllShown();
        const db::Recordset f = c().query(
            QStringLiteral("SELECT Documento, Numero, FormaPago FROM VentasSinZeta WHERE Tipo = 'F' ORDER BY Documento DESC"));
        ASSERT_FALSE(f.isEmpty());
        EXPECT_EQ(f.text(QStringLiteral("FormaPago")), forma);
        const QStringList ficheros = QDir(envio).entryList(QDir::Files);
        if (forma == u"CON") {
            EXPECT_TRUE(ficheros.isEmpty()) << ficheros.join(u' ').toStdString();
            continue;
        }
        // Joins the type and series letters with the number without padding: an invoice
        // FB0000000000120 with number 120 would give FB120V.txt.
        const QString nombre = f.text(QStringLiteral("Documento")).left(2) + f.text(QStringLiteral("Numero")) + QStringLiteral("V.txt");
        ASSERT_EQ(ficheros, QStringList{nombre});
        QFile pinpad(QDir(envio).filePath(nombre));
        ASSERT_TRUE(pinpad.open(QIODevice::ReadOnly));
        // The file holds the total in cents without a separator, 5,50 as 550, and ends with a line
        // break; the exact comparison rules out any second line.
        EXPECT_EQ(pinpad.readAll(), QByteArray("550\r\n"));
        // Once sent, the invoice is listed among the handled card documents, unlike the tickets
        // collected by the cash machine, for which EsTarjetaTratada is false.
        EXPECT_TRUE(t->state<TarjetasTratadas>().Documentos.contains(f.text(QStringLiteral("Documento"))));
    }
}

TPV_ENGINE_TEST_SUITE(DocumentoCobradoTest);

} // namespace tpv::test
