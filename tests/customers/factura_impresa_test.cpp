// The invoice made from delivery notes on the accounts screen, printed as
// the screen prints it (the stored document through the one document print
// path) on each route, byte for byte: the customer's address block, the
// table with its place, the lines of both notes and the VAT breakdown of
// the invoice's own lines.
#include "customers/cuentas_clientes.h"
#include "documents/copia_spool_estrecha.h"
#include "documents/opciones.h"
#include "printing/documento_guardado.h"
#include "printing/definicion_ticket.h"
#include "printing/fichero_opos.h"

#include "core/operadores.h"
#include "startup/formas_pago_iva.h"
#include "startup/mesas_lugares_zonas.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_impresion.h"
#include "state/ajustes_impresoras.h"
#include "state/documento_impreso.h"
#include "state/parametros_documentos.h"
#include "state/rutas_opos.h"
#include "support/caja_certificada.h"
#include "support/golden.h"
#include "support/till_test.h"

#include <QDir>
#include <QFile>

namespace tpv {
namespace {

class FacturaAlbaranesImpresa : public test::TillPrintsOnCom1Test
{
protected:
    void SetUp() override
    {
        TillPrintsOnCom1Test::SetUp();
        if (HasFatalFailure())
            return;
        auto &impresion = t->state<AjustesImpresion>();
        impresion.ImprimirAtendido = true;
        impresion.ImprimirComensales = true;
        impresion.LineasFinTicket = 1;
        auto &docs = t->state<ParametrosDocumentos>();
        docs.ImprimeLugar = true;
        docs.ImprimeHora = true;
        auto &tt = t->state<TextosTicket>();
        for (DefinicionTicket &d : tt.DefinicionesTicket)
            d.Mostrar = false;
        tt.DefinicionesTicket[0] = {QString(), QStringLiteral("BAR AÑORANZA"), false, true, true};
        tt.DefinicionesTicket[1] = {QString(), QStringLiteral("CIF B48000000"), false, false, true};
        tt.DefinicionesTicket[6] = {QString(), QStringLiteral("Gracias por su confianza"), false, false, true};
        db().execute(QStringLiteral("UPDATE Clientes SET CodigoPostal = '48001', Provincia = 'Bizkaia' WHERE CodInterno = '1001'"));
        // Two notes with the VAT included: one of the open period, one closed.
        albaran(QStringLiteral("VentasSinZeta"), QStringLiteral("11"), 5.9,
                {{"CAFÉ CON LECHE", 2, 2.4, 10}, {"VINO RIOJA CRIANZA RESERVA ESPECIAL", 1, 3.5, 21}});
        albaran(QStringLiteral("Ventas"), QStringLiteral("5"), 12, {{"MENÚ DEL DÍA", 1, 12, 10}});
    }

    struct Linea {
        const char *descripcion;
        double cantidad;
        double importe;
        double iva;
    };

    void albaran(const QString &tabla, const QString &numero, double importe, const QList<Linea> &lineas)
    {
        const QString doc = QStringLiteral("AA") + QString(13 - numero.size(), u'0') + numero;
        db().execute(QStringLiteral("INSERT INTO %1 (Documento, Tipo, Serie, Numero, Cliente, Fecha, Importe, Base, IVA, "
                                    "Devido, FormaPago, DocumentoAnula, Caja, Z) "
                                    "VALUES (?, 'A', 'A', ?, '1001', ?, ?, ?, 0, ?, 'CRE', '0', '1', ?)")
                         .arg(tabla),
                     {doc, numero, QDate(2024, 3, 1), importe, importe, importe, tabla == u"Ventas" ? 3 : 0});
        const QString tablaLineas = tabla == u"Ventas" ? QStringLiteral("LineasVentas") : QStringLiteral("LineasVentasSinZeta");
        int n = 0;
        for (const Linea &l : lineas)
            db().execute(QStringLiteral("INSERT INTO %1 (Documento, Linea, Cantidad, Numerico, PUnitario, Descripcion, "
                                        "CodigoArticulo, TipoArticulo, IvaArticulo, RecargoImporte) "
                                        "VALUES (?, ?, ?, ?, ?, ?, '0303', 'N', ?, 0)")
                             .arg(tablaLineas),
                         {doc, ++n, l.cantidad, l.importe, l.importe / l.cantidad, QString::fromUtf8(l.descripcion), l.iva});
    }

    // The invoice of both notes, printed as the accounts screen prints it.
    QString factura()
    {
        const FacturaDeAlbaranes f = FacturaAlbaranes(
            t.app(), QStringLiteral("1001"), {QStringLiteral("AA0000000000011"), QStringLiteral("AA0000000000005")},
            QStringLiteral("CRE"));
        return f.Documento;
    }

    static QByteArray lee(const QString &fichero)
    {
        QFile f(fichero);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<sin fichero>");
    }

};

TEST_P(FacturaAlbaranesImpresa, OnTheReceiptPort)
{
    const QString doc = factura();
    ASSERT_TRUE(REpiteUltimoDoc(t.app(), doc, QStringLiteral("COM1")));
    const QByteArray bytes = lee(impresora);
    EXPECT_TRUE(test::matchesGolden(bytes, QStringLiteral("factura_albaranes/puerto.prn")));
    // The document keeps its own date: the time was added for this print only.
    EXPECT_EQ(t->state<DocumentoImpreso>().FechaDocumento, QStringLiteral("05/03/24"));
}

TEST_P(FacturaAlbaranesImpresa, AsARawSpoolerJob)
{
    const QString spool = t.folder().file(QStringLiteral("TICKET.prn"));
    QFile(spool).open(QIODevice::WriteOnly);
    ASSERT_TRUE(REpiteUltimoDoc(t.app(), factura(), spool));
    EXPECT_TRUE(test::matchesGolden(lee(spool), QStringLiteral("factura_albaranes/spool.prn")));
}

TEST_P(FacturaAlbaranesImpresa, AsAPrintJobFile)
{
    auto &impresoras = t->state<AjustesImpresoras>();
    impresoras.PuertoTicket = QStringLiteral("CAJA OPOS");
    EstableceRutasOpos(t.app());
    const QString carpeta = t->state<RutasOpos>().RutaOposTicket;
    ASSERT_FALSE(carpeta.isEmpty());
    QDir().mkpath(carpeta);
    ASSERT_TRUE(REpiteUltimoDoc(t.app(), factura(), QStringLiteral("CAJA OPOS")));
    const QStringList trabajos = QDir(carpeta).entryList(QDir::Files);
    ASSERT_EQ(trabajos.size(), 1);
    EXPECT_TRUE(test::matchesGolden(lee(QDir(carpeta).filePath(trabajos[0])), QStringLiteral("factura_albaranes/opos.txt")));
}

// The accounts screen prints its invoice on a raw ticket printer in its
// own form, narrow or wide: the heading and closing rows as written, in
// their expanded or bold mode (the narrow form's normal mode after the
// heading), rules of underscores across 40 or 42 columns; the number
// right under the rules; the table in 20 columns (wide: a blank and 27);
// the waiter after a blank, the number under its series, each article in the quantity's 3 columns, the description's 29
// or 31 and the amount's 6, the total in the large mode without the
// currency sign; the customer as the bold name and the tax id on one line,
// the address, post code and province after two blanks, and no column
// heading.
TEST_P(FacturaAlbaranesImpresa, TheAccountsScreenPrintsItsOwnFormOnARawPrinter)
{
    struct Caso {
        bool corto;
        QByteArray numero;
        QByteArray total;
        QByteArray articulo;
        QByteArray cliente;
        QByteArray mesa;  // the table's description, then its padding
        QByteArray mesaRelleno;
        QByteArray cabecera;  // the heading's last row, the rule and the customer
        QByteArray expandida;  // the heading's expanded row
    };
    const Caso casos[] = {
        {true, "_\r\nFactura: A/1" + QByteArray(9, ' ') + "05/03/24 10:00",
         QByteArray(20, ' ') + "Total    \x1b!\x11      17,90\x1b!\x01\r\n\r\n\x1b!\x01Gracias",
         "\r\n  1 _VINO RIOJA CRIANZA RESERVA E   3,50",
         "\r\n   \x1b!\x09" "Bar Cliente Habitual  12345678Z\x1b!\x01\r\n  Calle Mayor 1\r\n  48001\r\n  Bizkaia\r\n",
         "\r\nMesa 1 en Sal", "n     \r\n Atendido por ANA",
         "CIF B48000000\r\n\x1b!\x01\r\n" + QByteArray(40, '_') + "\r\n   \x1b!\x09", "\x1b!\x1d" "BAR A\xa5"},
        {false, "_\r\n Factura: A/1" + QByteArray(15, ' ') + "05/03/24 10:00",
         QByteArray(22, ' ') + "Total    \x1b!\x18      17,90\x1b!" + QByteArray(1, '\0') + "\r\n\r\nGracias",
         "\r\n  1 _VINO RIOJA CRIANZA RESERVA ESP   3,50",
         "\r\n   \x1b!\x08" "Bar Cliente Habitual  12345678Z\x1b!" + QByteArray(1, '\0')
             + "\r\n  Calle Mayor 1\r\n  48001\r\n  Bizkaia\r\n",
         "\r\n Mesa 1 en Sal", "n" + QByteArray(11, ' ') + "\r\n Atendido por ANA",
         "ORANZA\x1b!" + QByteArray(1, '\0') + "\r\nCIF B48000000\r\n" + QByteArray(42, '_') + "\r\n   \x1b!\x08",
         "\r\n\x1b! BAR A\xa5"},
    };
    const QString doc = factura();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.corto);
        t->state<AjustesImpresion>().TicketCorto = c.corto;
        const QString spool = t.folder().file(QStringLiteral("TICKET.prn"));
        QFile f(spool);
        f.open(QIODevice::WriteOnly);
        f.close();
        t->state<AjustesImpresoras>().ImpresoraFactura = spool;
        ASSERT_TRUE(ImprimeFacturaImpresora(t.app(), doc, spool));
        const QByteArray bytes = lee(spool);
        EXPECT_TRUE(bytes.contains(c.mesa)) << bytes.toStdString();
        EXPECT_TRUE(bytes.contains(c.mesaRelleno)) << bytes.toStdString();
        EXPECT_FALSE(bytes.contains("Forma de cobro") || bytes.contains("CRE ")) << bytes.toStdString();
        EXPECT_TRUE(bytes.contains(c.cabecera)) << bytes.toStdString();
        EXPECT_TRUE(bytes.contains(c.expandida)) << bytes.toStdString();
        // Every rule as long as the form.
        EXPECT_FALSE(bytes.contains("---")) << bytes.toStdString();
        EXPECT_TRUE(bytes.contains(c.numero + "\r\n")) << bytes.toStdString();
        EXPECT_TRUE(bytes.contains(c.total));
        EXPECT_TRUE(bytes.contains(c.articulo)) << bytes.toStdString();
        EXPECT_TRUE(bytes.contains(c.cliente)) << bytes.toStdString();
        EXPECT_FALSE(bytes.contains("Articulo")) << bytes.toStdString();
    }
}

// On a print-job printer the accounts screen hands its own job over: the
// same texts, each a centred text element, small up to the number and
// large from the table on, then the cut.
TEST_P(FacturaAlbaranesImpresa, TheAccountsScreenHandsItsOwnJobToAPrintJobPrinter)
{
    t->state<AjustesImpresoras>().PuertoTicket = QStringLiteral("CAJA OPOS");
    EstableceRutasOpos(t.app());
    const QString carpeta = t->state<RutasOpos>().RutaOposTicket;
    QDir().mkpath(carpeta);
    ASSERT_TRUE(ImprimeFacturaImpresora(t.app(), factura(), QStringLiteral("CAJA OPOS")));
    const QStringList trabajos = QDir(carpeta).entryList(QDir::Files);
    ASSERT_EQ(trabajos.size(), 1);
    const QByteArray job = lee(QDir(carpeta).filePath(trabajos[0]));
    const QByteArray regla = "1#1#centrado#" + QByteArray(40, '_') + "\r\n";
    for (const QByteArray &e : {"1#1#centrado#\x1b!\x01\r\n" + regla,
                                QByteArray("1#1#centrado#   \x1b!\x09" "Bar Cliente Habitual  12345678Z\x1b!\x01\r\n"),
                                QByteArray("1#1#centrado#  Calle Mayor 1\r\n1#1#centrado#  48001\r\n1#1#centrado#  Bizkaia\r\n") + regla,
                                "1#1#centrado#Factura:1" + QByteArray(11, ' ') + " 05/03/24 10:00\r\n",
                                QByteArray("1#4#centrado# Atendido por ANA\r\n"),
                                QByteArray("1#4#centrado#  1 _VINO RIOJA CRIANZA RESERVA E   3,50\r\n"),
                                "1#4#centrado#" + QByteArray(20, ' ') + "Total    \x1b!\x11      17,90\x1b!\x01\r\n"})
        EXPECT_TRUE(job.contains(e)) << e.toStdString() << "\n" << job.toStdString();
    EXPECT_FALSE(job.contains("Articulo")) << job.toStdString();
    EXPECT_TRUE(job.endsWith("99#1#centrado#CORTE\r\n")) << job.toStdString();
}

// The accounts screen's narrow form and its print job print a weighed
// quantity whole; the narrow form names no payment method but a payment in
// two and closes with the till's own rows alone.
TEST_P(FacturaAlbaranesImpresa, TheAccountsNarrowFormsPrintAWeighedQuantityWholeAndNoSingleMethod)
{
    t->state<AjustesImpresion>().TicketCorto = true;
    t->state<AjustesImpresion>().ImprimirFcobro = true;
    auto &tt = t->state<TextosTicket>();
    tt.LineasCliente = {DefinicionTicket{QString(), QStringLiteral("Socio del club"), false, false, false}};
    tt.HayLineasCliente = true;
    albaran(QStringLiteral("VentasSinZeta"), QStringLiteral("13"), 3, {{"QUESO CURADO", 0.375, 3, 10}});
    const QString doc =
        FacturaAlbaranes(t.app(), QStringLiteral("1001"), {QStringLiteral("AA0000000000013")}, QStringLiteral("CRE")).Documento;
    const QByteArray linea = "0,375 _QUESO CURADO";

    const QString spool = t.folder().file(QStringLiteral("TICKET.prn"));
    QFile f(spool);
    f.open(QIODevice::WriteOnly);
    f.close();
    ASSERT_TRUE(ImprimeFacturaImpresora(t.app(), doc, spool));
    const QByteArray bytes = lee(spool);
    EXPECT_TRUE(bytes.contains("\r\n" + linea)) << bytes.toStdString();
    // After the rule under the lines come the totals straight away; the
    // till's own closing rows end the form.
    EXPECT_TRUE(bytes.contains(QByteArray(40, '_') + "\r\n" + QByteArray(20, ' ') + "Base")) << bytes.toStdString();
    EXPECT_TRUE(bytes.contains("Gracias por su confianza")) << bytes.toStdString();
    EXPECT_FALSE(bytes.contains("Socio del club")) << bytes.toStdString();

    t->state<AjustesImpresoras>().PuertoTicket = QStringLiteral("CAJA OPOS");
    EstableceRutasOpos(t.app());
    const QString carpeta = t->state<RutasOpos>().RutaOposTicket;
    QDir().mkpath(carpeta);
    ASSERT_TRUE(ImprimeFacturaImpresora(t.app(), doc, QStringLiteral("CAJA OPOS")));
    const QStringList trabajos = QDir(carpeta).entryList(QDir::Files);
    ASSERT_EQ(trabajos.size(), 1);
    const QByteArray job = lee(QDir(carpeta).filePath(trabajos[0]));
    EXPECT_TRUE(job.contains("1#4#centrado#" + linea)) << job.toStdString();
}

// A ticket the accounts screen hands to a print-job printer: its totals
// follow the VAT amount the ticket was stored with, not its breakdown (a
// ticket with VAT-included prices still has VAT in each rate).
TEST_P(FacturaAlbaranesImpresa, AnAccountsTicketsTotalsFollowItsStoredVat)
{
    t->state<AjustesImpresoras>().PuertoTicket = QStringLiteral("CAJA OPOS");
    EstableceRutasOpos(t.app());
    const QString carpeta = t->state<RutasOpos>().RutaOposTicket;
    const QByteArray impuestos = t->state<ParametrosDocumentos>().TextoImpuestos.toLatin1();
    const struct {
        const char *numero;
        double iva;
        bool desglose;
    } casos[] = {{"21", 0, false}, {"22", 0.54, true}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.numero);
        QDir(carpeta).removeRecursively();
        QDir().mkpath(carpeta);
        const QString doc = QStringLiteral("TA00000000000") + QString::fromLatin1(c.numero);
        db().execute(QStringLiteral("INSERT INTO VentasSinZeta (Documento, Tipo, Serie, Numero, Cliente, Fecha, Importe, "
                                    "Base, IVA, Devido, FormaPago, DocumentoAnula, Caja, Z) "
                                    "VALUES (?, 'T', 'A', ?, '1001', ?, 5.9, ?, ?, 5.9, 'CRE', '0', '1', 0)"),
                     {doc, QString::fromLatin1(c.numero), QDate(2024, 3, 1), 5.9 - c.iva, c.iva});
        db().execute(QStringLiteral("INSERT INTO LineasVentasSinZeta (Documento, Linea, Cantidad, Numerico, PUnitario, "
                                    "Descripcion, CodigoArticulo, TipoArticulo, IvaArticulo, RecargoImporte) "
                                    "VALUES (?, 1, 2, 5.9, 2.95, 'CAFE CON LECHE', '0303', 'N', 10, 0)"),
                     {doc});
        ASSERT_TRUE(ImprimeFacturaImpresora(t.app(), doc, QStringLiteral("CAJA OPOS")));
        const QStringList trabajos = QDir(carpeta).entryList(QDir::Files);
        ASSERT_EQ(trabajos.size(), 1);
        const QByteArray job = lee(QDir(carpeta).filePath(trabajos[0]));
        // The narrow raw job prints the same totals.
        t->state<AjustesImpresion>().TicketCorto = true;
        t->state<AjustesImpresion>().PausaImpresion = 0;
        const QString spool = t.folder().file(QStringLiteral("TICKET.prn"));
        QFile(spool).open(QIODevice::WriteOnly);
        ASSERT_TRUE(ImprimeFacturaImpresora(t.app(), doc, spool));
        for (const QByteArray &impreso : {job, lee(spool)}) {
            EXPECT_EQ(impreso.contains("Base     "), c.desglose) << impreso.toStdString();
            EXPECT_EQ(impreso.contains("TOTAL " + impuestos + "    \x1b!\x11"), !c.desglose) << impreso.toStdString();
            EXPECT_EQ(impreso.contains("Total    \x1b!\x11"), c.desglose) << impreso.toStdString();
        }
    }
}

// A customer code that finds no customer prints no customer lines, but the
// rule after them still stands under the first, in both raw forms.
TEST_P(FacturaAlbaranesImpresa, AnUnknownCustomerLeavesBothRules)
{
    t->state<AjustesImpresion>().PausaImpresion = 0;
    db().execute(QStringLiteral("INSERT INTO VentasSinZeta (Documento, Tipo, Serie, Numero, Cliente, Fecha, Importe, "
                                "Base, IVA, Devido, FormaPago, DocumentoAnula, Caja, Z) "
                                "VALUES ('TA0000000000032', 'T', 'A', 32, '999', ?, 5.9, 5.9, 0, 5.9, 'CRE', '0', '1', 0)"),
                 {QDate(2024, 3, 1)});
    db().execute(QStringLiteral("INSERT INTO LineasVentasSinZeta (Documento, Linea, Cantidad, Numerico, PUnitario, "
                                "Descripcion, CodigoArticulo, TipoArticulo, IvaArticulo, RecargoImporte) "
                                "VALUES ('TA0000000000032', 1, 2, 5.9, 2.95, 'CAFE CON LECHE', '0303', 'N', 10, 0)"));
    for (const bool corto : {true, false}) {
        SCOPED_TRACE(corto);
        t->state<AjustesImpresion>().TicketCorto = corto;
        const QString spool = t.folder().file(QStringLiteral("TICKET.prn"));
        QFile(spool).open(QIODevice::WriteOnly);
        ASSERT_TRUE(ImprimeFacturaImpresora(t.app(), QStringLiteral("TA0000000000032"), spool));
        const QByteArray regla = QByteArray(corto ? 40 : 42, '_') + "\r\n";
        const QByteArray bytes = lee(spool);
        EXPECT_TRUE(bytes.contains(regla + regla)) << bytes.toStdString();
        EXPECT_FALSE(bytes.contains(regla + regla + regla)) << bytes.toStdString();
    }
}

// The accounts screen's forms written to the receipt port: the raw job's
// texts, the normal mode leading the narrow form's first rule, and the
// document's name and number without its series; then the cut.
TEST_P(FacturaAlbaranesImpresa, TheAccountsFormsOnTheReceiptPort)
{
    t->state<AjustesImpresion>().PausaImpresion = 0;
    const QString doc = factura();
    const struct {
        bool corto;
        bool (*imprime)(App &);
        QByteArray cabecera;
        QByteArray numero;
        QByteArray regla;
    } casos[] = {
        {true, &ImprimeFacturaCortaPuerto, "CIF B48000000\r\n\x1b!\x01" + QByteArray(40, '_') + "\r\n   \x1b!\x09",
         "\r\nFactura:1" + QByteArray(11, ' ') + " 05/03/24 10:00\r\n", QByteArray(40, '_')},
        {false, &ImprimeFacturaPuerto, "CIF B48000000\r\n" + QByteArray(42, '_') + "\r\n   \x1b!\x08",
         "\r\n Factura:1" + QByteArray(17, ' ') + " 05/03/24 10:00\r\n", QByteArray(42, '_')},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.corto);
        QFile(impresora).open(QIODevice::WriteOnly);
        ASSERT_TRUE(PreparaCopiaGuardada(t.app(), doc, true));
        auto &d = t->state<DocumentoImpreso>();
        d.CuentaCliente = true;
        d.CodigoDocumentoOrigen = doc;
        ASSERT_TRUE(c.imprime(t.app()));
        d.CuentaCliente = false;
        const QByteArray bytes = lee(impresora);
        EXPECT_TRUE(bytes.contains(c.cabecera)) << bytes.toStdString();
        EXPECT_TRUE(bytes.contains(c.numero)) << bytes.toStdString();
        EXPECT_FALSE(bytes.contains("A/1")) << bytes.toStdString();
        EXPECT_FALSE(bytes.contains("Articulo")) << bytes.toStdString();
        EXPECT_TRUE(bytes.contains("Bizkaia")) << bytes.toStdString();
        EXPECT_TRUE(bytes.contains("Gracias por su confianza")) << bytes.toStdString();
        EXPECT_FALSE(bytes.contains("---")) << bytes.toStdString();
        EXPECT_TRUE(bytes.contains(c.regla)) << bytes.toStdString();
        EXPECT_TRUE(bytes.endsWith("\x1bi")) << bytes.toStdString();
    }
}

// The accounts screen's wide form on a raw ticket printer, whole: the
// invoice of both notes with its customer, and a ticket without customer
// whose prices include the VAT (its one "TOTAL" line in 31 columns, no
// currency sign).
TEST_P(FacturaAlbaranesImpresa, TheAccountsWideFormOnARawPrinter)
{
    t->state<AjustesImpresion>().TicketCorto = false;
    db().execute(QStringLiteral("INSERT INTO VentasSinZeta (Documento, Tipo, Serie, Numero, Cliente, Fecha, Importe, "
                                "Base, IVA, Devido, FormaPago, DocumentoAnula, Caja, Z) "
                                "VALUES ('TA0000000000031', 'T', 'A', 31, '0', ?, 5.9, 5.9, 0, 5.9, 'CRE', '0', '1', 0)"),
                 {QDate(2024, 3, 1)});
    db().execute(QStringLiteral("INSERT INTO LineasVentasSinZeta (Documento, Linea, Cantidad, Numerico, PUnitario, "
                                "Descripcion, CodigoArticulo, TipoArticulo, IvaArticulo, RecargoImporte) "
                                "VALUES ('TA0000000000031', 1, 2, 5.9, 2.95, 'CAFÉ CON LECHE', '0303', 'N', 10, 0)"));
    const struct {
        QString documento;
        const char *golden;
    } casos[] = {{factura(), "factura_cuenta_ancha/spool.prn"},
                 {QStringLiteral("TA0000000000031"), "ticket_cuenta_ancha/spool.prn"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.golden);
        const QString spool = t.folder().file(QStringLiteral("TICKET.prn"));
        QFile f(spool);
        f.open(QIODevice::WriteOnly);
        f.close();
        ASSERT_TRUE(ImprimeFacturaImpresora(t.app(), c.documento, spool));
        EXPECT_TRUE(test::matchesGolden(lee(spool), QString::fromLatin1(c.golden)));
    }
}

TPV_ENGINE_TEST_SUITE(FacturaAlbaranesImpresa);

} // namespace
} // namespace tpv
