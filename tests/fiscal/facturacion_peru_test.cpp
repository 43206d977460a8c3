// The Peruvian electronic-invoice export of a till's open period, on both
// engines: the rows gathered and the workbook written.
#include "fiscal/certificada_fixture.h"
#include "fiscal/facturacion_peru.h"
#include "fiscal/importe_letras_peru.h"
#include "state/parametros_moneda.h"

#include <QFile>
#include <QFileInfo>

namespace tpv {
namespace {

class FacturacionPeruTest : public test::CertificadaTest
{
};

TEST_P(FacturacionPeruTest, OneRowPerLineWithCreditNotesAndDetractions)
{
    t->state<ParametrosMoneda>().TipoMoneda = QStringLiteral("SOL");
    db().execute(QStringLiteral("INSERT INTO Clientes (CodInterno, Codigo, Nombre, Dni) VALUES ('0', '0', 'Varios', '00000000')"));
    db().execute(QStringLiteral("INSERT INTO Clientes (CodInterno, Codigo, Nombre, Dni, fax, email, Direccion) "
                                "VALUES ('7', '7', 'Andes | #1', '20123456789', 'RUC', 'a@b.pe', 'Av. Lima 1')"));
    db().execute(QStringLiteral("INSERT INTO DatosVarios (Tipo_op, codanexo, guiarem, detraccion_ctaBN, detraccion_cod, "
                                "detraccion_porcent) VALUES ('0101', 'AN', 'GR', 'CTA-1', '022', 4)"));
    const QString ticket = guarda(QStringLiteral("T"), 1, {{QStringLiteral("Café"), 2, 11.8, 18}, {QStringLiteral("Regalo"), 1, 0, 18}});
    const QString factura = guarda(QStringLiteral("F"), 2, {{QStringLiteral("Servicio"), 1, 100, 18}}, QStringLiteral("7"));
    const QString abono = guarda(QStringLiteral("T"), 3, {{QStringLiteral("Café"), -2, -11.8, 18}});
    guarda(QStringLiteral("A"), 4, {{QStringLiteral("Albarán"), 1, 5, 18}});
    db().execute(QStringLiteral("UPDATE VentasSinZeta SET FormaPago = 'CON' WHERE Documento = ?"), {ticket});
    db().execute(QStringLiteral("UPDATE VentasSinZeta SET FormaPago = 'XXX' WHERE Documento = ?"), {factura});
    db().execute(QStringLiteral("UPDATE VentasSinZeta SET DocumentoAnula = ?, FormaPago = 'CON' WHERE Documento = ?"), {ticket, abono});
    db().execute(QStringLiteral("UPDATE LineasVentasSinZeta SET TipoArticulo = '8', CodigoArticulo = 'S1' WHERE Documento = ?"), {factura});
    // The credit note's amount-in-words row names the ticket by its plain number.
    GrabaImporteEnLetras(t.app(), abono);
    ASSERT_EQ(db().query(QStringLiteral("SELECT NumeroAnulacion FROM ImporteTexto WHERE Documento = ?"), {abono})
                  .text(QStringLiteral("NumeroAnulacion")),
              QStringLiteral("1"));

    const QList<QStringList> r = RegistrosFacturacionPeru(t.app(), QStringLiteral("1"));
    ASSERT_EQ(r.size(), 4);
    for (const QStringList &fila : r)
        EXPECT_EQ(fila.size(), 34);
    EXPECT_EQ(CabecerasFacturacionPeru().size(), 34);
    // Documents in code order: the invoice of a customer, a service under
    // detraction, paid by two methods.
    EXPECT_EQ(r[0].mid(0, 11), QStringList({"01", "FA01-0000000000002", "NA|TARJETAS", "05/03/2024", "05/03/2024", "SOL", "RUC",
                                            "20123456789", "Andes | #1", "Av. Lima 1", "a@b.pe"}));
    EXPECT_EQ(r[0].mid(15, 4), QStringList({"84.75", "0.18", "15.25", "100"}));
    EXPECT_EQ(r[0].mid(20, 8), QStringList({"0101", "AN", "GR", "CTA-1", "022", "4", "4", "SERV|S1"}));
    // The walk-in ticket, paid in cash; its free line.
    EXPECT_EQ(r[1].mid(0, 11), QStringList({"03", "BA01-0000000000001", "NA|CON", "05/03/2024", "05/03/2024", "SOL", "DNI",
                                            "00000000", "NA", "NA", "NA"}));
    EXPECT_EQ(r[1].mid(15, 4), QStringList({"10", "0.18", "1.8", "11.8"}));
    EXPECT_EQ(r[1].mid(23, 5), QStringList({"NA", "NA", "0", "0", "BIEN|"}));
    EXPECT_EQ(r[1][33], QStringLiteral("1000"));
    EXPECT_EQ(r[2][33], QStringLiteral("9996"));
    // The credit note names the ticket it takes back, with positive figures.
    EXPECT_EQ(r[3].mid(0, 2), QStringList({"07", "BA01-0000000000003"}));
    EXPECT_EQ(r[3].mid(11, 4), QStringList({"03", "BA01-0000000000001", "01", "Anulacion de la operacion"}));
    EXPECT_EQ(r[3][18], QStringLiteral("11.8"));
    EXPECT_EQ(r[3][28], QStringLiteral("2"));

    const QString ruta = ExportaFacturacionPeru(t.app(), QStringLiteral("1"));
    ASSERT_FALSE(ruta.isEmpty());
    EXPECT_EQ(QFileInfo(ruta).absolutePath(), QFileInfo(t.folder().file(QStringLiteral("FE/RECIBIDOS"))).absoluteFilePath());
    EXPECT_TRUE(QFileInfo(ruta).fileName().endsWith(QStringLiteral(".xlsx")));
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(2) == "PK");  // a workbook is a zip package
    EXPECT_EQ(t->state<EstadoFacturacionPeru>().RutaFicheroFacturacionPeru, ruta);

    // Nothing for a till without sales, nor where the currency is not the sol.
    EXPECT_TRUE(ExportaFacturacionPeru(t.app(), QStringLiteral("9")).isEmpty());
    t->state<ParametrosMoneda>().TipoMoneda = QStringLiteral("EURO");
    EXPECT_TRUE(ExportaFacturacionPeru(t.app(), QStringLiteral("1")).isEmpty());
    EXPECT_TRUE(t->state<EstadoFacturacionPeru>().RutaFicheroFacturacionPeru.isEmpty());
}

TPV_ENGINE_TEST_SUITE(FacturacionPeruTest);

} // namespace
} // namespace tpv
