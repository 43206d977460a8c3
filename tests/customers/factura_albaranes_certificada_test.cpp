// Delivery notes invoiced under certified invoicing, on both engines: the
// invoice enters its series' chain with the store and gets its invoice
// record, valid against the official schema, its amounts the stored ones;
// a customer whose tax number cannot go into the record is refused before
// anything is stored. Tickets invoiced: the substitution invoice naming
// them, the sale counted once, a ticket taken twice or refunded refused.
#include "closing/informe_cierre_ciego.h"
#include "closing/informe_x.h"
#include "closing/ventas_cajas.h"
#include "core/documento.h"
#include "customers/cuentas_clientes.h"
#include "documents/anulacion_documento.h"
#include "documents/documentos_emitidos.h"
#include "fiscal/cadena_ticketbai.h"
#include "fiscal/esquema_ticketbai.h"
#include "fiscal/reglas_ticketbai.h"
#include "rights/clave_operacion.h"
#include "core/venta_abierta.h"
#include "core/base_principal.h"
#include "support/caja_certificada.h"
#include "support/espera_bloqueo.h"
#include "support/firma_falsa.h"
#include "support/series_certificadas.h"
#include "support/teclea_clave.h"
#include "support/till_test.h"

#include <QThread>

#include <thread>

namespace tpv {
namespace {

// Each test stores tickets or delivery notes through the helpers, invoices them with
// FacturaTickets or FacturaAlbaranes, and then looks at three places: the rows in the sales
// tables, the record the fake signer holds under the document's code, and the figures of cifras().
// Where a record is needed the signer is started first, and FirmaDocumentosCertificados is then
// given the document codes. Comparing cifras() before and after a step shows that it added or
// removed no sale. The refusal tests expect both the reason and an unchanged database. The closing
// test of typed ticket codes stands apart and uses no till or database.
class FacturaAlbaranesCertificadaTest : public test::TillTest
{
protected:
    void SetUp() override
    {
        TillTest::SetUp();
        loadSaleState();
        // The tests count on series A: ticket codes are expected as TA plus 13 digits, invoice
        // codes as starting with FA.
        t->state<AjustesCaja>().SerieTerminal = QStringLiteral("A");
        test::RegistraNegocioCertificado(db());
        test::ActivaFacturacionCertificada(t);
    }

    // Both code columns get the same value, so the one code names the customer whichever column a
    // query uses. The tax number goes in unchecked, which lets a test store one that is too long.
    void cliente(const char *codigo, const char *dni)
    {
        db().execute(QStringLiteral("INSERT INTO Clientes (CodInterno, Codigo, Nombre, Dni) VALUES (?, ?, 'Denda', ?)"),
                     {QLatin1String(codigo), QLatin1String(codigo), QLatin1String(dni)});
    }

    // A delivery note of the customer, prices with VAT, one line per amount.
    void albaran(int numero, const char *cliente, const QList<double> &lineas)
    {
        // Type letter A, series A and the number padded to 13 digits: 11 gives AA0000000000011,
        // the code the tests pass to FacturaAlbaranes.
        const QString doc = QStringLiteral("AA") + QString::number(numero).rightJustified(13, u'0');
        double total = 0;
        int n = 0;
        for (double importe : lineas) {
            // The quantity is 1, so the line's amount and its unit price are the same value. A
            // braced list is evaluated left to right, and ++n numbers the lines from 1.
            db().execute(QStringLiteral("INSERT INTO LineasVentasSinZeta (Documento, Linea, Cantidad, Numerico, PUnitario, "
                                        "Descripcion, CodigoArticulo, IvaArticulo) VALUES (?, ?, 1, ?, ?, 'Caña', '0303', 10)"),
                         {doc, ++n, importe, importe});
            total += importe;
        }
        // The whole amount is still owed (Devido equals Importe) and DocumentoAnula '0' says that
        // the note cancels no other document. Base holds the full total with IVA at 0, as the
        // prices already include the tax.
        db().execute(QStringLiteral("INSERT INTO VentasSinZeta (Documento, Tipo, Serie, Numero, Cliente, Fecha, Importe, Base, "
                                    "IVA, Devido, FormaPago, DocumentoAnula, Caja, Z) "
                                    "VALUES (?, 'A', 'A', ?, ?, ?, ?, ?, 0, ?, 'CRE', '0', '1', 0)"),
                     {doc, QString::number(numero), QLatin1String(cliente), QDate(2024, 3, 1), total, total, total});
    }

    // A cash ticket stored as the till stores a sale, one line per amount
    // (cents, VAT 10 % included); its code.
    QString ticket(const QList<Centimos> &lineas)
    {
        // Unlike the notes, which are written straight into the tables, a ticket goes through
        // GrabaDocumento. No number is set here, so callers must use the returned code.
        Documento d;
        d.clase = ClaseDocumento::Ticket;
        d.serie = QStringLiteral("A");
        d.caja = QStringLiteral("1");
        d.fecha = QDateTime(QDate(2024, 3, 1), QTime(13, 45));
        for (Centimos importe : lineas) {
            LineaDocumento l;
            l.codigo = QStringLiteral("0303");
            l.descripcion = QStringLiteral("Caña");
            l.cantidad = 1;
            l.precio = importe;
            l.importe = importe;
            l.tipoIva = 10;
            d.lineas << l;
        }
        // The payment is taken from the document's own total, so it has to come after the lines:
        // {1000, 550} is paid with 1550 cents in cash and nothing stays owed.
        d.pagos = {{QStringLiteral("CON"), d.Totales().total}};
        return GrabaDocumento(t.app(), d).codigo;
    }

    // The sale as the till's figures count it: the X's sales, cash and cash
    // held, the sales of the tills and the invoices' sales.
    QList<Centimos> cifras()
    {
        // The order of the list matters: a test reads the X's sales as its first element. The
        // other tests compare whole lists, so a change in any one figure shows up.
        const ModeloX x = CalculaModeloX(t.app(), QStringLiteral("1"));
        Centimos cajas = 0;
        for (const VentasDeCaja &v : CalculaVentasCajas(t.app()))
            cajas += v.Total;
        // The invoices' figure is turned into cents like the others, which lets the lists be
        // compared exactly.
        return {x.TotalVentas, x.VentasContado, x.TotalesContado, cajas,
                ACentimos(DameImporteVentasTipo(t.app(), QStringLiteral("F"), QStringLiteral("1")))};
    }
};

TEST_P(FacturaAlbaranesCertificadaTest, TheInvoiceOfTheNotesGetsItsRecord)
{
    cliente("7001", "12345678Z");
    albaran(11, "7001", {10, 5.5});
    albaran(12, "7001", {4.25});
    test::FirmaTicketBaiFalsa firma(t.app(), db());
    firma.arranca();
    const FacturaDeAlbaranes f = FacturaAlbaranes(
        t.app(), QStringLiteral("7001"), {QStringLiteral("AA0000000000011"), QStringLiteral("AA0000000000012")}, QStringLiteral("CRE"));
    // The returned list holds the codes that were signed; it must be this invoice and nothing
    // else.
    EXPECT_EQ(FirmaDocumentosCertificados(t.app(), {f.Documento}), QStringList{f.Documento});
    firma.para();
    const QByteArray xml = firma.registros.value(f.Documento);
    const test::EsquemaTicketBai esquema(QStringLiteral("ticketbaiv1-2-2.xsd"));
    EXPECT_TRUE(esquema.valida(xml));
    EXPECT_TRUE(xml.contains("<FacturaSimplificada>N</FacturaSimplificada>"));
    EXPECT_TRUE(xml.contains("<Destinatarios><IDDestinatario><NIF>12345678Z</NIF>"));
    // 10 + 5.5 from the first note and 4.25 from the second make 19.75, or 1975 cents.
    EXPECT_EQ(f.Importe, 1975);
    EXPECT_TRUE(test::TotalesDelRegistro(xml, f.Importe));
    EXPECT_TRUE(test::SeriesCompletasEnCadena(db()));
}

TEST_P(FacturaAlbaranesCertificadaTest, ACustomerWhoseTaxNumberCannotBeDeclaredIsRefusedBeforeAnythingIsStored)
{
    cliente("7002", "ES12345678Z");  // more than the record's 9 characters
    albaran(13, "7002", {10});
    // The exception is caught by hand because its text matters too. ADD_FAILURE does not throw, so
    // it is reached, and fails the test, only when the invoice went through.
    try {
        FacturaAlbaranes(t.app(), QStringLiteral("7002"), {QStringLiteral("AA0000000000013")}, QStringLiteral("CRE"));
        ADD_FAILURE() << "invoiced";
    } catch (const std::exception &e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), TextoNifNoValido());
    }
    // Three traces would betray a partial store: an invoice row, a link in the chain table and a
    // note marked as processed.
    EXPECT_EQ(db().query(QStringLiteral("SELECT Documento FROM VentasSinZeta WHERE Tipo = 'F'")).recordCount(), 0);
    EXPECT_EQ(db().query(QStringLiteral("SELECT Documento FROM FCertificadaConcatena")).recordCount(), 0);
    EXPECT_FALSE(db().query(QStringLiteral("SELECT Procesado FROM VentasSinZeta WHERE Documento = 'AA0000000000013'"))
                     .yes(QStringLiteral("Procesado")));
}

TEST_P(FacturaAlbaranesCertificadaTest, TheInvoiceOfTwoTicketsIsTheirSubstitutionInvoiceAndCountsNoSaleAgain)
{
    cliente("7001", "12345678Z");
    test::FirmaTicketBaiFalsa firma(t.app(), db());
    firma.arranca();
    const QString t1 = ticket({1000, 550});
    const QString t2 = ticket({425});
    // The tickets are signed before they are invoiced, so their own records are already made when
    // the invoice names them.
    ASSERT_EQ(FirmaDocumentosCertificados(t.app(), {t1, t2}).size(), 2);
    const QList<Centimos> antes = cifras();
    // 1000 + 550 + 425 cents. Checking the value here keeps the comparison at the end from passing
    // on two lists of zeros.
    EXPECT_EQ(antes.first(), 1975);

    const FacturaDeAlbaranes f = FacturaTickets(t.app(), QStringLiteral("7001"), {t1, t2});
    EXPECT_EQ(FirmaDocumentosCertificados(t.app(), {f.Documento}), QStringList{f.Documento});
    firma.para();
    EXPECT_TRUE(f.Documento.startsWith(QStringLiteral("FA")));
    EXPECT_EQ(f.Importe, 1975);
    // The tickets were paid in cash when sold, so the invoice in their place leaves nothing owed.
    EXPECT_EQ(f.Devido, 0);
    const QByteArray xml = firma.registros.value(f.Documento);
    // The same record must be valid under both editions of the schema.
    for (const char *version : {"ticketBaiV1-2.xsd", "ticketbaiv1-2-2.xsd"})
        EXPECT_TRUE(test::EsquemaTicketBai(QString::fromLatin1(version)).valida(xml)) << version;
    EXPECT_TRUE(xml.contains("<FacturaSimplificada>N</FacturaSimplificada>"
                             "<FacturaEmitidaSustitucionSimplificada>S</FacturaEmitidaSustitucionSimplificada>"))
        << xml.toStdString();
    // The record gives the type letter and series together as TA and the number without its zeros;
    // these are the first two tickets of the series.
    for (const char *numero : {"<NumFactura>1</NumFactura>", "<NumFactura>2</NumFactura>"})
        EXPECT_TRUE(xml.contains(QByteArray("<SerieFactura>TA</SerieFactura>") + numero)) << numero;
    EXPECT_TRUE(xml.contains("<Destinatarios><IDDestinatario><NIF>12345678Z</NIF>"));
    EXPECT_TRUE(test::TotalesDelRegistro(xml, f.Importe));
    EXPECT_TRUE(test::SeriesCompletasEnCadena(db()));

    // The tickets stay as issued, marked invoiced; the sale counts once.
    db::Recordset tk = db().query(QStringLiteral("SELECT Importe, Procesado FROM VentasSinZeta WHERE Tipo = 'T' ORDER BY Documento"));
    ASSERT_EQ(tk.recordCount(), 2);
    for (tk.moveFirst(); !tk.eof(); tk.moveNext())
        EXPECT_TRUE(tk.yes(QStringLiteral("Procesado")));
    // The loop left the recordset past its end, so it goes back to the first row, which is t1 by
    // the order of the codes: 1000 + 550 cents stored as 15.5.
    tk.moveFirst();
    EXPECT_DOUBLE_EQ(tk.number(QStringLiteral("Importe")), 15.5);
    EXPECT_EQ(cifras(), antes);
}

TEST_P(FacturaAlbaranesCertificadaTest, ATicketAlreadyInvoicedOrRefundedIsNotInvoicedAgain)
{
    cliente("7001", "12345678Z");
    const QString t1 = ticket({1000});
    const QString t2 = ticket({500});
    const QString t3 = ticket({300});
    FacturaTickets(t.app(), QStringLiteral("7001"), {t1});
    // A refund of t3: a credit note naming it.
    db().execute(QStringLiteral("UPDATE VentasSinZeta SET DocumentoAnula = ? WHERE Documento = ?"), {t3, t2});
    // Counted after t1 was invoiced, so the refused attempts are measured against that one invoice
    // and not against none.
    const qsizetype facturas = db().query(QStringLiteral("SELECT Documento FROM VentasSinZeta WHERE Tipo = 'F'")).recordCount();
    struct Caso {
        QStringList tickets;
        QString rechazado;
    };
    // Four reasons to refuse: t1 already has an invoice, t3 has been refunded, t2 is itself the
    // refund, and the last code was never stored. The exception must name the ticket at fault in
    // each case.
    for (const Caso &c : {Caso{{t1}, t1}, Caso{{t3}, t3}, Caso{{t2}, t2}, Caso{{QStringLiteral("TA0000000000099")}, QStringLiteral("TA0000000000099")}}) {
        try {
            FacturaTickets(t.app(), QStringLiteral("7001"), c.tickets);
            ADD_FAILURE() << c.rechazado.toStdString() << " invoiced";
        } catch (const TicketNoFacturable &e) {
            EXPECT_EQ(e.documento, c.rechazado);
        }
    }
    EXPECT_EQ(db().query(QStringLiteral("SELECT Documento FROM VentasSinZeta WHERE Tipo = 'F'")).recordCount(), facturas);
    // A refused ticket must not keep the invoiced mark.
    EXPECT_FALSE(db().query(QStringLiteral("SELECT Procesado FROM VentasSinZeta WHERE Documento = ?"), {t3})
                     .yes(QStringLiteral("Procesado")));
    EXPECT_THROW(FacturaTickets(t.app(), QStringLiteral("0"), {t3}), std::runtime_error);
}

// Two tills invoicing the same ticket at once: the one that marks it first
// makes the invoice; the other waits on the ticket's row, finds it taken and
// writes nothing.
TEST_P(FacturaAlbaranesCertificadaTest, OfTwoTillsInvoicingTheSameTicketOneMakesTheInvoice)
{
    cliente("7001", "12345678Z");
    const QString tk = ticket({1000});
    // The second till is an application of its own on the same database, with its own session;
    // only so can one till's row lock hold up the other.
    test::TestApp segunda(connectionString());
    segunda.app().state<AjustesCaja>() = t->state<AjustesCaja>();
    // The settings are copied whole first, then the till number is changed, so the two differ in
    // that alone.
    segunda.app().state<AjustesCaja>().CajaDefecto = QStringLiteral("2");
    db::Connection &c2 = SesionPrincipal(segunda.app());
    // This outer transaction stays open after FacturaTickets returns, which keeps the ticket's
    // mark uncommitted and its row held until the commit below.
    auto tx = std::make_unique<db::Transaction>(c2);
    const QString ganadora = FacturaTickets(segunda.app(), QStringLiteral("7001"), {tk}).Documento;

    QString rechazado, fallo;
    // An exception leaving a thread's function would end the whole program, so each kind is caught
    // and kept in a string. The strings are read only after join().
    std::thread primera([&] {
        try {
            FacturaTickets(t.app(), QStringLiteral("7001"), {tk});
        } catch (const TicketNoFacturable &e) {
            rechazado = e.documento;
        } catch (const std::exception &e) {
            fallo = QString::fromUtf8(e.what());
        }
    });
    // The commit has to wait until the other till is really stuck on the row, otherwise the two
    // would just run one after the other. On a server the blocked session can be watched for;
    // elsewhere a pause of 300 ms gives the thread time to get there.
    if (isServer())
        test::EsperaSesionBloqueada(connectionString());
    else
        QThread::msleep(300);
    // The commit must precede join(): the thread is waiting for the row this transaction holds, so
    // joining first would never end.
    tx->commit();
    primera.join();
    EXPECT_TRUE(fallo.isEmpty()) << fallo.toStdString();
    EXPECT_EQ(rechazado, tk);
    db::Recordset f = db().query(QStringLiteral("SELECT Documento FROM VentasSinZeta WHERE Tipo = 'F'"));
    ASSERT_EQ(f.recordCount(), 1);
    EXPECT_EQ(f.text(QStringLiteral("Documento")), ganadora);
    // The link from ticket to invoice must point to the winner as well, not only the invoice row.
    EXPECT_EQ(db().query(QStringLiteral("SELECT Factura FROM TicketsSustituidos WHERE Ticket = ?"), {tk}).text(QStringLiteral("Factura")),
              ganadora);
}

// A ticket an invoice substitutes is taken back through the invoice, so
// that the customer's record says it: refused whole and in part.
TEST_P(FacturaAlbaranesCertificadaTest, ASubstitutedTicketIsTakenBackThroughItsInvoice)
{
    cliente("7001", "12345678Z");
    const QString tk = ticket({1000});
    const FacturaDeAlbaranes f = FacturaTickets(t.app(), QStringLiteral("7001"), {tk});
    // The expected text has to match to the character, including the carriage return and the blank
    // that starts its second line.
    const QString motivo = QStringLiteral("El ticket está facturado en la factura FA") + f.Numero + QChar(13)
                           + QStringLiteral(" Devuelva la factura");
    EXPECT_EQ(AnulacionNoPermitida(t.app(), tk), motivo);
    EXPECT_EQ(TicketFacturado(t.app(), tk), motivo);
    // An empty text means no objection: the ticket is blocked, while its invoice can still be
    // taken back.
    EXPECT_TRUE(TicketFacturado(t.app(), f.Documento).isEmpty());
    EXPECT_TRUE(AnulacionNoPermitida(t.app(), f.Documento).isEmpty());
    // The dialog is announced before the call that opens it, and the handler closes it so that the
    // call can return. verifyAllShown() then fails if it never appeared.
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
        EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, motivo);
        d.accept();
    });
    EXPECT_FALSE(ProcesoAnulacionDocumentoCompleto(t.app(), tk));
    t.dialogs().verifyAllShown();
    // The refund of lines says the same before any line is chosen.
    if (DebePedirClave(t.app(), t->state<EstadoVenta>().CodigoOperadorActual, QStringLiteral("C_ANULA")))
        test::TecleaClave(t, QStringLiteral("1234"));
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
        EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, motivo);
        d.accept();
    });
    // The operator's key is typed ahead above only if DebePedirClave says it will be asked for.
    cmdabonotienda(t.app(), nullptr, tk);
    t.dialogs().verifyAllShown();
    // A refund names the document it undoes in DocumentoAnula, so no value other than '0' means
    // that neither attempt wrote one.
    EXPECT_TRUE(db().query(QStringLiteral("SELECT Documento FROM VentasSinZeta WHERE DocumentoAnula <> '0'")).isEmpty());
}

// Its counter-entry as a mistake would count as a negative sale and give
// back money the tickets keep: refused, nothing written.
TEST_P(FacturaAlbaranesCertificadaTest, TheInvoiceInPlaceOfTicketsIsNotCancelledAsAMistake)
{
    cliente("7001", "12345678Z");
    // Cancelling as a mistake has its own key, C_ANULA_E, which the test must store before it can
    // type it.
    db().execute(QStringLiteral("INSERT INTO claves (codigo, valor, descripcion) VALUES ('C_ANULA_E', '4321', 'x')"));
    const FacturaDeAlbaranes f = FacturaTickets(t.app(), QStringLiteral("7001"), {ticket({1000})});
    // Taken with the invoice already in place, so any difference later comes from the cancellation
    // alone.
    const QList<Centimos> antes = cifras();
    test::TecleaClave(t, QStringLiteral("4321"));
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [this](QDialog &d) {
        EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje,
                  QStringLiteral("La factura sustituye a tickets: no se puede anular como emitida por error"));
        d.accept();
    });
    EXPECT_FALSE(AnulaDocumentoEmitidoPorError(t.app(), f.Documento));
    t.dialogs().verifyAllShown();
    EXPECT_TRUE(db().query(QStringLiteral("SELECT Documento FROM VentasSinZeta WHERE DocumentoAnula <> '0'")).isEmpty());
    EXPECT_EQ(cifras(), antes);
}

// Invoiced to the wrong customer: the whole refund of the invoice in place
// of tickets is the rectifying invoice (R1, by differences) of its own
// number that undoes it; it moves no money and counts as no sale, and the
// tickets, as issued, are invoiced again to the right customer.
TEST_P(FacturaAlbaranesCertificadaTest, AnInvoiceInPlaceOfTicketsMadeToTheWrongCustomerIsUndone)
{
    cliente("7001", "12345678Z");
    cliente("7002", "87654321X");
    test::FirmaTicketBaiFalsa firma(t.app(), db());
    firma.arranca();
    const QString t1 = ticket({1000, 550});
    const QString t2 = ticket({425});
    ASSERT_EQ(FirmaDocumentosCertificados(t.app(), {t1, t2}).size(), 2);
    const QList<Centimos> antes = cifras();
    const FacturaDeAlbaranes erronea = FacturaTickets(t.app(), QStringLiteral("7001"), {t1, t2});
    // Unsigned yet: its record names the tickets from their rows.
    t.dialogs().expect(QStringLiteral("FrmMensaje"), platform::ScriptedDialogs::accept());
    EXPECT_FALSE(ProcesoAnulacionDocumentoCompleto(t.app(), erronea.Documento));
    // With the invoice signed, the same annulment that was just refused is expected to go through.
    ASSERT_EQ(FirmaDocumentosCertificados(t.app(), {erronea.Documento}).size(), 1);

    // The annulment first waits for the series to be free of another till's signing.
    const auto esperas = [this] { return t.dayLog().count(QStringLiteral("Fcertificada sin bloqueo puedo pasar")); };
    // The wait is seen through its line in the day log. The earlier refused attempt may have
    // logged one too, so the test checks the increase, exactly one, and not the total.
    const qsizetype antesDeAnular = esperas();
    ASSERT_TRUE(ProcesoAnulacionDocumentoCompleto(t.app(), erronea.Documento));
    t.dialogs().verifyAllShown();
    EXPECT_EQ(esperas(), antesDeAnular + 1);
    const db::Recordset r = db().query(
        QStringLiteral("SELECT Documento, Importe, Rectificacion FROM VentasSinZeta WHERE DocumentoAnula = ?"), {erronea.Documento});
    ASSERT_EQ(r.recordCount(), 1);
    const QString deshace = r.text(QStringLiteral("Documento"));
    EXPECT_TRUE(deshace.startsWith(QStringLiteral("FA")));
    EXPECT_EQ(r.text(QStringLiteral("Rectificacion")), QStringLiteral("R"));
    // The rectifying invoice carries the whole amount with its sign turned: -1975 cents.
    EXPECT_EQ(ACentimos(r.number(QStringLiteral("Importe"))), -erronea.Importe);
    // No signing call is made for this document here, so its record being present shows that the
    // annulment had it signed itself. That is why the signer is still running.
    const QByteArray xml = firma.registros.value(deshace);
    for (const char *version : {"ticketBaiV1-2.xsd", "ticketbaiv1-2-2.xsd"})
        EXPECT_TRUE(test::EsquemaTicketBai(QString::fromLatin1(version)).valida(xml)) << version;
    EXPECT_TRUE(xml.contains("<FacturaRectificativa><Codigo>R1</Codigo><Tipo>I</Tipo></FacturaRectificativa>"
                             "<FacturasRectificadasSustituidas><IDFacturaRectificadaSustituida><SerieFactura>FA</SerieFactura>"
                             "<NumFactura>" + erronea.Numero.toLatin1() + "</NumFactura>"))
        << xml.toStdString();
    EXPECT_TRUE(test::TotalesDelRegistro(xml, -erronea.Importe));
    // Neither the mistaken invoice nor its undoing may show in the figures, which still hold the
    // two tickets' sale once.
    EXPECT_EQ(cifras(), antes);

    // The same two tickets are accepted again, although an invoiced ticket is normally refused:
    // undoing the invoice has released them.
    const FacturaDeAlbaranes buena = FacturaTickets(t.app(), QStringLiteral("7002"), {t1, t2});
    EXPECT_EQ(FirmaDocumentosCertificados(t.app(), {buena.Documento}), QStringList{buena.Documento});
    firma.para();
    const QByteArray sustituye = firma.registros.value(buena.Documento);
    EXPECT_TRUE(sustituye.contains("<NIF>87654321X</NIF>"));
    for (const char *numero : {"<NumFactura>1</NumFactura>", "<NumFactura>2</NumFactura>"})
        EXPECT_TRUE(sustituye.contains(QByteArray("<SerieFactura>TA</SerieFactura>") + numero)) << numero;
    EXPECT_EQ(cifras(), antes);
    // The first ticket keeps its 15.5 through two invoices and one annulment.
    EXPECT_DOUBLE_EQ(db().query(QStringLiteral("SELECT Importe FROM VentasSinZeta WHERE Documento = ?"), {t1})
                         .number(QStringLiteral("Importe")),
                     15.5);
    EXPECT_TRUE(test::SeriesCompletasEnCadena(db()));
}

// TEST_P only defines a pattern; this line instantiates the tests above for the engines. The plain
// TEST below runs once, outside it.
TPV_ENGINE_TEST_SUITE(FacturaAlbaranesCertificadaTest);

TEST(CodigosTickets, TypedNumbersBecomeTicketCodesAndAnythingElseIsNamed)
{
    struct Caso {
        const char *texto;
        QStringList codigos;  // empty: refused
    };
    const QString a5 = QStringLiteral("TA0000000000005"), b12 = QStringLiteral("TB0000000000012");
    // In the second case, commas, semicolons and plus signs separate, blanks are dropped, small
    // letters count as capitals and repeats collapse: 5 and b12 come back once each, in the order
    // first typed. A bare number takes the given series A, while F5 means series F. The 14-digit
    // number does not fit the code's 13 places.
    for (const Caso &c : {Caso{"5", {a5}}, Caso{" 5, b12 ;5+TB12", {a5, b12}}, Caso{"TA0000000000005", {a5}},
                          Caso{"", {}}, Caso{"0", {}}, Caso{"5x", {}}, Caso{"F5", {QStringLiteral("TF0000000000005")}},
                          Caso{"12345678901234", {}}, Caso{"A-5", {}}}) {
        try {
            EXPECT_EQ(CodigosTickets(QString::fromUtf8(c.texto), QStringLiteral("A")), c.codigos) << c.texto;
        } catch (const std::runtime_error &e) {
            // A thrown error is right only for the cases with no expected codes.
            EXPECT_TRUE(c.codigos.isEmpty()) << c.texto << ": " << e.what();
        }
    }
}

} // namespace
} // namespace tpv
