// What was typed reaches the paper: an invoice and a budget of a customer
// on the demo layouts, printed and mailed, read back from the PDF and from
// the port job, carry the customer's address, postal code, town and tax
// number, and a discounted budget line names its discount.
#include "backoffice/presupuestos.h"
#include "core/data_environment.h"
#include "core/documento.h"
#include "printing/carga_formatos.h"
#include "printing/documento_texto.h"
#include "printing/imprimir_documento.h"
#include "printing/impresora_pdf.h"
#include "printing/presupuesto_impreso.h"
#include "state/ajustes_impresion.h"
#include "state/ajustes_impresoras.h"
#include "state/documento_impreso.h"
#include "support/linea_presupuesto.h"
#include "support/texto_pdf.h"
#include "support/till_test.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace tpv {
namespace {

// A till with the invoice layout loaded, the PDF printer installed and customer 1001 completed.
// Its helpers build one invoice and one budget for that customer and read the result back as text,
// from a PDF or from the file that stands in for COM1.
class ImpresosClienteTest : public test::TillTest
{
protected:
    void SetUp() override
    {
        TillTest::SetUp();
        loadPrintedSaleState();
        CargaFormatoFactura(t.app());
        InstalaImpresoraPdf(t.app());
        // The documents below name the customer by code only, so the postal code and province
        // looked for on paper have to come from this row.
        c().execute(QStringLiteral("UPDATE Clientes SET CodigoPostal = '48001', provincia = 'Bizkaia' WHERE CodInterno = '1001'"));
    }

    db::Connection &c() { return t->state<DataEnvironment>().Connection1().session(); }

    // COM1 written into a file of the test's folder; its path.
    QString puerto()
    {
        // The setting maps the port name to this path, so a job sent to COM1 ends up in the file.
        // Opening it for writing creates it empty, and the temporary QFile closes it again at
        // once.
        const QString fichero = t.folder().file(QStringLiteral("com1.prn"));
        QFile(fichero).open(QIODevice::WriteOnly);
        t->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Puertos"), QStringLiteral("COM1"),
                                         fichero);
        t->state<AjustesImpresion>().PausaImpresion = 0;
        return fichero;
    }
    // Latin-1 turns each byte into one character, so printer control codes in the job cannot spoil
    // the search for plain text. A file that does not open reads as empty and fails the checks
    // that follow.
    static QString leido(const QString &fichero)
    {
        QFile f(fichero);
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }

    // The text of the newest file of the PDF printer's folder.
    QString ultimoPdf()
    {
        const QDir carpeta(CarpetaImpresionesPdf(t.app()));
        // File names start with the time, so the last by name is the newest. Files with the same
        // time are ordered by document name instead, so a test that prints several documents at
        // one instant could get another one; the tests here read it after a single print.
        const QStringList pdfs = carpeta.entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
        return pdfs.isEmpty() ? QString() : test::TextoPdf(carpeta.filePath(pdfs.last()));
    }

    // The customer's details, as the demo layouts print them.
    static void tieneCliente(const QString &texto)
    {
        for (const char *dato : {"Bar Cliente Habitual", "NIF: 12345678Z", "Calle Mayor 1", "48001", "Bilbao"})
            EXPECT_TRUE(texto.contains(QString::fromUtf8(dato))) << dato << "\n" << texto.toStdString();
    }

    // Built in memory and not saved here. It carries the customer's code but no name, address or
    // tax number, so those can reach the paper only by being looked up. The line's amount is its
    // quantity times its price, 2 * 150 = 300.
    static Documento factura()
    {
        Documento d;
        d.clase = ClaseDocumento::Factura;
        d.serie = QStringLiteral("A");
        d.numero = QStringLiteral("0000000000007");
        d.fecha = QDateTime(QDate(2024, 3, 5), QTime(10, 0));
        d.cliente = QStringLiteral("1001");
        LineaDocumento l;
        l.descripcion = QStringLiteral("CAFE");
        l.cantidad = 2;
        l.precio = 150;
        l.importe = 300;
        l.tipoIva = 10;
        d.lineas = {l};
        return d;
    }

    // Saves a budget with one discounted line and returns its number. DniCliente holds the
    // customer's code, not the tax number.
    qint64 presupuesto()
    {
        Presupuesto p;
        p.NombreCliente = QStringLiteral("Bar Cliente Habitual");
        p.DniCliente = QStringLiteral("1001");
        p.Fecha = QDate(2024, 3, 7);
        p.Hora = QStringLiteral("13:30");
        p.Operador = QStringLiteral("ANA");
        p.IvaIncluido = true;
        p.lineas = {test::LineaPresupuestoDe(QStringLiteral("0101"), QStringLiteral("Tinto de verano"), 5, 250, 10, 10)};
        p.lineas[0].linea = 1;
        // Runs once the line is in place and before the save, so that the stored budget has the
        // totals of its lines.
        AplicaTotalesPresupuesto(p);
        // An EXPECT, because an ASSERT cannot be used in a function that returns a value. Nothing
        // here sets npre, so the number returned is the one p holds after the save.
        EXPECT_EQ(GrabaPresupuesto(t.app(), p), GrabacionPresupuesto::Grabado);
        return p.npre;
    }
};

TEST_P(ImpresosClienteTest, AnInvoicePrintedAndMailedCarriesTheCustomersAddress)
{
    const Documento d = factura();
    PeticionImpresion p;
    p.tipo = QStringLiteral("F");
    p.impresora = kImpresoraPdf;
    p.documento = d;
    ASSERT_TRUE(ImprimirDocumentoImpresora(t.app(), p));
    tieneCliente(ultimoPdf());
    const QString mail = ImprimirFacturaPdf(t.app(), d, true, false);
    // The same invoice again by the mail route, which returns the path of its PDF; an empty path
    // means there is no file to read.
    ASSERT_FALSE(mail.isEmpty());
    tieneCliente(test::TextoPdf(mail));
}

TEST_P(ImpresosClienteTest, ABudgetPrintedAndMailedCarriesItsCustomerAndTheLinesDiscount)
{
    const qint64 n = presupuesto();
    QString error;
    ASSERT_TRUE(ImprimePresupuesto(t.app(), n, false, kImpresoraPdf, error)) << error.toStdString();
    const QString impreso = ultimoPdf();
    tieneCliente(impreso);
    // The discount is printed in front of the description, on the same line of text.
    EXPECT_TRUE(impreso.contains(QStringLiteral(".Dto. 10% Tinto de verano"))) << impreso.toStdString();
    const QString mail = PdfPresupuesto(t.app(), n);
    ASSERT_FALSE(mail.isEmpty());
    const QString enviado = test::TextoPdf(mail);
    tieneCliente(enviado);
    EXPECT_TRUE(enviado.contains(QStringLiteral(".Dto. 10% Tinto de verano"))) << enviado.toStdString();
}

// The demo's slip layout and the budget's port layout: the bytes of the
// port job name the customer's address, postal code and town.
TEST_P(ImpresosClienteTest, TheSlipInvoiceAndThePortBudgetCarryTheCustomersAddress)
{
    const QString com1 = puerto();
    t->state<AjustesImpresoras>().ImpresoraFactura = QStringLiteral("COM1");
    t->state<AjustesImpresoras>().NumeroFormatoFactura = 2;
    // SetUp loaded the layout before the number was changed to 2, so it is loaded again for the
    // slip layout to be used.
    CargaFormatoFactura(t.app());
    ASSERT_TRUE(ImprimeDocumentoTexto(t.app(), factura(), DatosDocumentoTexto{}));
    const QString slip = leido(com1);
    // The slip is searched for the tax number without the "NIF: " label that tieneCliente asks
    // for, hence its own list.
    for (const char *dato : {"Bar Cliente Habitual", "12345678Z", "Calle Mayor 1", "48001", "Bilbao"})
        EXPECT_TRUE(slip.contains(QString::fromLatin1(dato))) << dato << "\n" << slip.toStdString();

    // Empties the file of the slip job, so that an address found below can only come from the
    // budget.
    QFile(com1).resize(0);
    QString error;
    ASSERT_TRUE(ImprimePresupuesto(t.app(), presupuesto(), false, QStringLiteral("COM1"), error)) << error.toStdString();
    const QString budget = leido(com1);
    // On this layout the town and postal code share a line, two blanks apart, and the province is
    // printed as well; the tax number is not looked for.
    for (const char *dato : {"Bar Cliente Habitual", "Calle Mayor 1", "Bilbao  48001", "Bizkaia", ".Dto. 10% Tinto de verano"})
        EXPECT_TRUE(budget.contains(QString::fromLatin1(dato))) << dato << "\n" << budget.toStdString();
}

TPV_ENGINE_TEST_SUITE(ImpresosClienteTest);

} // namespace
} // namespace tpv
