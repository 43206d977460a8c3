// The mails a sale leaves in the outbox, on both engines: the stored
// document as a PDF for the addresses the payment took, once, and the
// notice of a prepaid top-up to a customer with a usable address. A mail
// that cannot be made is told; the sale stays stored.
#include "sales/salida_cobro.h"

#include "core/data_environment.h"
#include "core/mensajes.h"
#include "printing/carga_formatos.h"
#include "printing/cola_impresion.h"
#include "printing/impresora_pdf.h"
#include "sales/grabacion_prepago.h"
#include "sales/panel_articulos.h"
#include "services/buzon_email.h"
#include "services/cola_correo.h"
#include "core/ajustes_maquina.h"
#include "support/servidores_locales.h"
#include "startup/formas_pago_iva.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_impresoras.h"
#include "state/estado_dispositivos_inicio.h"
#include "state/email_documento.h"
#include "state/estado_pantalla_ventas.h"
#include "core/venta_abierta.h"
#include "support/caja_certificada.h"
#include "support/texto_pdf.h"
#include "support/till_test.h"
#include "ui/touch_button.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>

#include <utility>

#include <gtest/gtest.h>

namespace tpv {
namespace {

// Fixture that sends the till's mail to a folder inside the test's own folder, so that a test
// finds out what was mailed by listing files. Its helpers look at the folders and the database
// afresh on each call, which lets a test ask before and after a sale and compare.
class EmailVentaTest : public test::TillTest
{
protected:
    void SetUp() override
    {
        TillTest::SetUp();
        loadSaleState();
        CargaFormatoFactura(t.app());
        InstalaImpresoraPdf(t.app());
        // A fatal assertion in SetUp leaves SetUp and also keeps the test body from running, so no
        // test goes on without its ticket printer.
        ASSERT_FALSE(test::ImpresoraTicketEnCom1(t).isEmpty());
        t->state<AjustesImpresoras>().ImpresoraFacturaPdf = QStringLiteral("PDF");
        t->state<DispositivosInicio>().EnvioEmailCarpeta = true;
        // Only the path is set here and no folder is made. QDir lists a missing folder as empty,
        // so enBuzon() is already usable before the first mail.
        t->state<AjustesCaja>().CarpetaEmail = buzon();
        // This code comes back in the results: in the names of the PDFs left in the outbox and as
        // the first line of the top-up notice.
        kAjusteCodigoInstalacion.guarda(t.app(), QStringLiteral("BAR7"));
    }

    QString buzon() { return t.folder().file(QStringLiteral("buzon")); }
    QStringList enBuzon() { return QDir(buzon()).entryList(QDir::Files); }
    QStringList pdfsImpresiones()
    {
        return QDir(CarpetaImpresionesPdf(t.app())).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    }

    db::Connection &c() { return t->state<DataEnvironment>().Connection1().session(); }
    // Counts all the stored sales, so the expected figure grows within a test: 1 after the first
    // sale, 2 after the second.
    int documentos() { return c().query(QStringLiteral("SELECT Documento FROM VentasSinZeta")).recordCount(); }

    // The notices shown, in order, answered with "Aceptar".
    void esperaAvisos(int n, QStringList &avisos)
    {
        // Must be called before the click that raises the notices. The list is held by reference
        // and filled when the dialogs open, so it has to outlive them; that all n were really
        // shown is checked by verifyAllShown().
        for (int i = 0; i < n; ++i)
            t.dialogs().expect(QStringLiteral("FrmMensaje"), [this, &avisos](QDialog &d) {
                // The text sits in state shared by the dialogs, so it is copied while this one is
                // still open.
                avisos << t->state<EstadoDialogos>().TextoMensaje;
                d.accept();
            });
    }
};

// The till sending its own mail: the paid document reaches the server and
// only then is it said to be sent; with the server down the sale is stored
// and its mail is told to wait, and goes once the server is back.
TEST_P(EmailVentaTest, ThePaidDocumentIsToldSentOnlyOnceTheServerTookIt)
{
    test::ServidorSmtp smtp;
    ASSERT_TRUE(smtp.error().isEmpty()) << smtp.error().toStdString();
    for (const auto &[codigo, valor] : {std::pair{"MAIL_SERVI", QStringLiteral("127.0.0.1:") + QString::number(smtp.puerto())},
                                        std::pair{"MAIL_USER", QStringLiteral("caja")}}) {
        // Deleting first makes the insert work whether or not the till already had the row, and
        // leaves a single value per code.
        c().execute(QStringLiteral("DELETE FROM parametros WHERE codigo = ?"), {QString::fromLatin1(codigo)});
        c().execute(QStringLiteral("INSERT INTO parametros (codigo, descripcion, valor) VALUES (?, ?, ?)"),
                    {QString::fromLatin1(codigo), QString::fromLatin1(codigo), valor});
    }
    GuardaAjuste(t.app(), "Correo", QStringLiteral("Clave"), QStringLiteral("s3cr3t"));
    GuardaAjuste(t.app(), "Correo", QStringLiteral("Remitente"), QStringLiteral("caja@bar.es"));
    // The local server's own certificate is given as the authority file.
    GuardaAjuste(t.app(), "Correo", QStringLiteral("FicheroCa"), smtp.certificado());
    GuardaAjuste(t.app(), "Correo", QStringLiteral("Segundos"), QStringLiteral("5"));
    auto screen = openSalesScreen();
    QStringList dichos;
    const auto vende = [&] {
        // Set again for each sale, because a payment spends the addresses and leaves the field
        // empty.
        t->state<EmailDocumento>().EmailCliente = QStringLiteral("ana@bar.es");
        t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), [this, &dichos](QDialog &d) {
            dichos << t->state<EstadoDialogos>().TextoMensaje;
            d.accept();
        });
        screen->panelArticulos->BtArticulo[0]->click();
        screen->FpContado->click();
        t.dialogs().verifyAllShown();
    };
    vende();
    // Fatal on purpose: last() on an empty list is undefined, so the size has to hold before the
    // text is read. The same goes for the mails below.
    ASSERT_EQ(dichos.size(), 1);
    EXPECT_EQ(dichos.last(), QStringLiteral("Documento TA0000000000001 enviado por email a ana@bar.es"));
    ASSERT_EQ(smtp.correos().size(), 1);
    EXPECT_TRUE(smtp.correos().first().value(QStringLiteral("data")).toString().contains(QStringLiteral("TA0000000000001.pdf")));

    smtp.para();
    vende();
    ASSERT_EQ(dichos.size(), 2);
    // Only the start is compared, since what follows the colon is the reason for the failure and
    // is not fixed by this test.
    EXPECT_TRUE(dichos.last().startsWith(QStringLiteral("El email del documento TA0000000000002 para ana@bar.es queda pendiente de envío: ")))
        << dichos.last().toStdString();
    EXPECT_EQ(documentos(), 2);
    // One and not two: the first sale's mail was taken by the server and does not wait in the
    // queue.
    EXPECT_EQ(CorreosPendientes(t.app()), 1);
    // The stored settings are not written again, so the server has to come back where the till
    // already looks for it.
    ASSERT_TRUE(smtp.reanuda()) << smtp.error().toStdString();
    EXPECT_EQ(EnviaColaCorreo(t.app()), 1);
    // The server keeps the mails from before the stop, so the total is two and last() is the one
    // that waited.
    ASSERT_EQ(smtp.correos().size(), 2);
    EXPECT_TRUE(smtp.correos().last().value(QStringLiteral("data")).toString().contains(QStringLiteral("TA0000000000002.pdf")));
    // The outbox folder from SetUp is still configured, yet neither the mail sent at once nor the
    // delayed one went there.
    EXPECT_TRUE(enBuzon().isEmpty());
}

TEST_P(EmailVentaTest, ThePaidDocumentGoesToTheOutboxAsAPdfForTheAddressesOnce)
{
    auto screen = openSalesScreen();
    // A reference to the live field: writing to it plays the part of the payment's address entry,
    // and reading it after a sale shows whether the addresses were spent.
    auto &email = t->state<EmailDocumento>().EmailCliente;
    const auto vende = [&] {
        screen->panelArticulos->BtArticulo[0]->click();
        screen->panelArticulos->BtArticulo[1]->click();
        // Copied before the cash button is pressed, so that it does not depend on what the payment
        // does to the open ticket.
        const QString articulo = t->state<EstadoVenta>().LineasTicket.value(1).Descripcion;
        screen->FpContado->click();
        t.dialogs().verifyAllShown();
        return articulo;
    };

    email = QStringLiteral("ana@bar.es#luis@bar.es");
    const QString articulo = vende();
    ASSERT_EQ(documentos(), 1);
    const QString nombre =
        NombreAdjuntoBuzon(t.app(), QStringLiteral("ana@bar.es;luis@bar.es"), QStringLiteral("TA0000000000001.pdf"));
    // Pins the helper's result to a literal, so the checks below do not rest on the helper alone.
    // The "#" between the addresses in the field becomes ";" in the name, where "#" sets off the
    // installation code and "{" the document's file.
    EXPECT_EQ(nombre, QStringLiteral("ana@bar.es;luis@bar.es#BAR7{TA0000000000001.pdf"));
    ASSERT_EQ(enBuzon(), QStringList{nombre});
    const QString texto = test::TextoPdf(QDir(buzon()).filePath(nombre));
    EXPECT_TRUE(texto.contains(articulo)) << texto.toStdString();
    // The PDF ends up in the outbox only; no copy stays in the PDF printer's folder.
    EXPECT_TRUE(pdfsImpresiones().isEmpty());
    EXPECT_TRUE(email.isEmpty());

    // The next sale takes no addresses: nothing more is mailed.
    vende();
    EXPECT_EQ(documentos(), 2);
    EXPECT_EQ(enBuzon(), QStringList{nombre});
    EXPECT_TRUE(pdfsImpresiones().isEmpty());
}

// With the output left to the print queue, the addresses are spent by the
// press and go with their own sale when the queue runs, after a later sale
// that took none.
TEST_P(EmailVentaTest, QueuedOutputMailsTheSaleThatTookTheAddressesOnce)
{
    auto screen = openSalesScreen();
    t->state<ColaImpresion>().Diferida = true;
    auto &email = t->state<EmailDocumento>().EmailCliente;
    email = QStringLiteral("ana@bar.es");
    for (int i = 0; i < 2; ++i) {
        screen->panelArticulos->BtArticulo[0]->click();
        screen->FpContado->click();
        // Checked after each sale: the first one empties the field although nothing has been
        // mailed yet, so the second starts without addresses.
        EXPECT_TRUE(email.isEmpty());
    }
    ASSERT_EQ(documentos(), 2);
    EXPECT_TRUE(enBuzon().isEmpty());
    VaciaColaImpresion(t.app());
    t.dialogs().verifyAllShown();
    // Both sales were queued, but only document 1 is mailed, so the addresses travelled with their
    // own job and were not read when the queue ran.
    EXPECT_EQ(enBuzon(), QStringList{NombreAdjuntoBuzon(t.app(), QStringLiteral("ana@bar.es"),
                                                        QStringLiteral("TA0000000000001.pdf"))});
}

TEST_P(EmailVentaTest, AMailThatCannotBeMadeIsToldAndTheSaleStaysStored)
{
    auto screen = openSalesScreen();
    auto &email = t->state<EmailDocumento>().EmailCliente;
    // Each way of failing is a plain file where a folder must be made.
    const struct {
        const char *caso;
        // Chooses the step that fails: true blocks the folder where the PDF is drawn, false blocks
        // the outbox, so the PDF is drawn but cannot be delivered.
        bool sinImpresiones;
        // The end of the notice, put right after the document's code, hence the leading space.
        const char *aviso;
        bool pdfQueda;  // the drawn file stays with the PDF printer
    } casos[] = {
        {"sin buzón", false, " no se ha podido dejar en el buzón del email", true},
        {"sin pdf", true, " no se ha podido preparar para el email", false},
    };
    int n = 0;
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.caso);
        ++n;
        const QString relativo = caso.sinImpresiones ? QStringLiteral("impresiones") : QStringLiteral("ocupado");
        const QString ocupado = t.folder().file(relativo);
        // A folder may already stand at this path, and the plain file can only be written once it
        // is gone.
        QDir(ocupado).removeRecursively();
        ASSERT_TRUE(t.folder().write(relativo, "x"));
        // When the PDF folder is the blocked one, the outbox gets a good path, so that just one
        // step fails in each case.
        t->state<AjustesCaja>().CarpetaEmail = caso.sinImpresiones ? buzon() : ocupado;
        email = QStringLiteral("ana@bar.es");
        QStringList avisos;
        esperaAvisos(1, avisos);
        screen->panelArticulos->BtArticulo[0]->click();
        screen->FpContado->click();
        t.dialogs().verifyAllShown();
        // Both cases run on the same till, so the number follows n: the second case expects
        // TA0000000000002. One digit is appended, which holds while there are fewer than ten
        // cases.
        const QString codigo = QStringLiteral("TA000000000000") + QString::number(n);
        EXPECT_EQ(avisos, QStringList{QStringLiteral("La venta está guardada, pero el documento ") + codigo
                                      + QString::fromUtf8(caso.aviso)});
        EXPECT_EQ(documentos(), n);
        EXPECT_TRUE(email.isEmpty());
        EXPECT_TRUE(enBuzon().isEmpty());
        QFile::remove(ocupado);
        EXPECT_EQ(pdfsImpresiones().size(), caso.pdfQueda ? 1 : 0);
        // Clears the PDF left by the "sin buzón" case, so that it cannot be counted in a later
        // one.
        QDir(CarpetaImpresionesPdf(t.app())).removeRecursively();
    }
    EXPECT_TRUE(t.dayLog().contains(QStringLiteral("No se puede enviar a la carpeta email")));
    EXPECT_TRUE(t.dayLog().contains(QStringLiteral("imprimir factura pdf")));
}

// The top-up stored, the card's holder is told by mail when the customer
// has a usable address; an address with a dot before its "@", or none,
// gets no notice, and the top-up is stored all the same.
TEST_P(EmailVentaTest, TheTopUpNoticeGoesToACustomerWithAUsableAddress)
{
    // The first customer's field has a leading space and a phone number after the address, so the
    // usable part has to be picked out of it.
    c().execute(QStringLiteral("INSERT INTO Clientes (CodInterno, Codigo, Nombre, Email, SaldoActual) VALUES "
                               "('C20', 'TJ20', 'Pepa Correo', ' pepa@correo.es 600111222', 45.5), "
                               "('C21', 'TJ21', 'Luis Punto', 'luis.punto@correo.es', 10), "
                               "('C22', 'TJ22', 'Sin Correo', NULL, 3)"));
    auto &p = t->state<EstadoPantallaVentas>();
    // No sales screen is opened here; the fields the top-up works from are filled by hand and the
    // amount is passed to the call.
    p.TxtCodigo = QStringLiteral("RECARGA");
    p.TxtDescripcion = QStringLiteral("Recarga");
    p.txtCantidad = QStringLiteral("1");
    p.txtPrecio = QStringLiteral("0");
    const struct {
        const char *cliente;
        const char *fichero;  // "" none
    } casos[] = {{"C20", "pepa@correo.es#Aviso de recarga de tarjeta.txt"}, {"C21", ""}, {"C22", ""}};
    int n = 0;
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.cliente);
        // Emptied for each customer, so a notice from the previous one cannot pass for this one's.
        QDir(buzon()).removeRecursively();
        t->state<EstadoVenta>().PonClienteActual(QString::fromLatin1(caso.cliente));
        EXPECT_FALSE(GrabarImprimirPrepago(t.app(), QStringLiteral("1"), QStringLiteral("CON"), 12.5).isEmpty());
        EXPECT_EQ(documentos(), ++n);
        const QString fichero = QString::fromUtf8(caso.fichero);
        // The empty name needs its own branch: a list holding one empty string is not equal to an
        // empty list.
        EXPECT_EQ(enBuzon(), fichero.isEmpty() ? QStringList{} : QStringList{fichero});
        if (fichero.isEmpty())
            continue;
        // If the file cannot be read the text is empty, and the checks below fail instead of the
        // test stopping on a missing value.
        const QString aviso = QString::fromLatin1(t.folder().read(QStringLiteral("buzon/") + fichero).value_or(QByteArray()));
        EXPECT_TRUE(aviso.startsWith(QStringLiteral("BAR7\r\n"))) << aviso.toStdString();
        EXPECT_TRUE(aviso.contains(QStringLiteral("Estimado Pepa Correo le queremos informar"))) << aviso.toStdString();
        // Amounts are written with a decimal comma and two places: 12.5 as "12,50", and the
        // customer's 45.5 as "45,50".
        EXPECT_TRUE(aviso.contains(QStringLiteral("recargada con 12,50  con lo que")));
        EXPECT_TRUE(aviso.contains(QStringLiteral("un saldo total de  45,50 .")));
    }
}

// TEST_P only defines the tests; they run once the suite is instantiated with its engines.
TPV_ENGINE_TEST_SUITE(EmailVentaTest);

} // namespace
} // namespace tpv
