// Delivery notes invoiced under certified invoicing, on both engines: the
// invoice enters its series' chain with the store and gets its invoice
// record, valid against the official schema, its amounts the stored ones;
// a customer whose tax number cannot go into the record is refused before
// anything is stored.
#include "customers/cuentas_clientes.h"
#include "fiscal/cadena_ticketbai.h"
#include "fiscal/esquema_ticketbai.h"
#include "fiscal/reglas_ticketbai.h"
#include "support/caja_certificada.h"
#include "support/firma_falsa.h"
#include "support/series_certificadas.h"
#include "support/till_test.h"

namespace tpv {
namespace {

class FacturaAlbaranesCertificadaTest : public test::TillTest
{
protected:
    void SetUp() override
    {
        TillTest::SetUp();
        loadSaleState();
        t->state<AjustesCaja>().SerieTerminal = QStringLiteral("A");
        test::RegistraNegocioCertificado(db());
        test::ActivaFacturacionCertificada(t);
    }

    void cliente(const char *codigo, const char *dni)
    {
        db().execute(QStringLiteral("INSERT INTO Clientes (CodInterno, Codigo, Nombre, Dni) VALUES (?, ?, 'Denda', ?)"),
                     {QLatin1String(codigo), QLatin1String(codigo), QLatin1String(dni)});
    }

    // A delivery note of the customer, prices with VAT, one line per amount.
    void albaran(int numero, const char *cliente, const QList<double> &lineas)
    {
        const QString doc = QStringLiteral("AA") + QString::number(numero).rightJustified(13, u'0');
        double total = 0;
        int n = 0;
        for (double importe : lineas) {
            db().execute(QStringLiteral("INSERT INTO LineasVentasSinZeta (Documento, Linea, Cantidad, Numerico, PUnitario, "
                                        "Descripcion, CodigoArticulo, IvaArticulo) VALUES (?, ?, 1, ?, ?, 'Caña', '0303', 10)"),
                         {doc, ++n, importe, importe});
            total += importe;
        }
        db().execute(QStringLiteral("INSERT INTO VentasSinZeta (Documento, Tipo, Serie, Numero, Cliente, Fecha, Importe, Base, "
                                    "IVA, Devido, FormaPago, DocumentoAnula, Caja, Z) "
                                    "VALUES (?, 'A', 'A', ?, ?, ?, ?, ?, 0, ?, 'CRE', '0', '1', 0)"),
                     {doc, QString::number(numero), QLatin1String(cliente), QDate(2024, 3, 1), total, total, total});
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
    EXPECT_EQ(FirmaDocumentosCertificados(t.app(), {f.Documento}), QStringList{f.Documento});
    firma.para();
    const QByteArray xml = firma.registros.value(f.Documento);
    const test::EsquemaTicketBai esquema(QStringLiteral("ticketbaiv1-2-2.xsd"));
    EXPECT_TRUE(esquema.valida(xml));
    EXPECT_TRUE(xml.contains("<FacturaSimplificada>N</FacturaSimplificada>"));
    EXPECT_TRUE(xml.contains("<Destinatarios><IDDestinatario><NIF>12345678Z</NIF>"));
    EXPECT_EQ(f.Importe, 1975);
    EXPECT_TRUE(test::TotalesDelRegistro(xml, f.Importe));
    EXPECT_TRUE(test::SeriesCompletasEnCadena(db()));
}

TEST_P(FacturaAlbaranesCertificadaTest, ACustomerWhoseTaxNumberCannotBeDeclaredIsRefusedBeforeAnythingIsStored)
{
    cliente("7002", "12345678A");
    albaran(13, "7002", {10});
    try {
        FacturaAlbaranes(t.app(), QStringLiteral("7002"), {QStringLiteral("AA0000000000013")}, QStringLiteral("CRE"));
        ADD_FAILURE() << "invoiced";
    } catch (const std::exception &e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), TextoNifNoValido());
    }
    EXPECT_EQ(db().query(QStringLiteral("SELECT Documento FROM VentasSinZeta WHERE Tipo = 'F'")).recordCount(), 0);
    EXPECT_EQ(db().query(QStringLiteral("SELECT Documento FROM FCertificadaConcatena")).recordCount(), 0);
    EXPECT_FALSE(db().query(QStringLiteral("SELECT Procesado FROM VentasSinZeta WHERE Documento = 'AA0000000000013'"))
                     .yes(QStringLiteral("Procesado")));
}

TPV_ENGINE_TEST_SUITE(FacturaAlbaranesCertificadaTest);

} // namespace
} // namespace tpv
