// The TicketBAI record of stored documents, validated against the official
// schema, on both engines.
#include "fiscal/certificada_fixture.h"
#include "fiscal/esquema_ticketbai.h"
#include "fiscal/correccion_ticketbai.h"
#include "fiscal/ticketbai.h"
#include "core/cadena_certificada.h"
#include "core/documento.h"
#include "support/series_certificadas.h"

namespace tpv {
namespace {

class TicketBaiTest : public test::CertificadaTest
{
protected:
    test::EsquemaTicketBai esquema;

    // Customer 7, a shop with a tax number.
    void clienteDenda()
    {
        db().execute(QStringLiteral("INSERT INTO Clientes (CodInterno, Codigo, Nombre, Dni, Direccion, CodigoPostal) "
                                    "VALUES ('7', '7', 'Denda', '12345678Z', 'Kale Nagusia 1', '48001')"));
    }

    // An invoice of series A for customer 7, dated 5 March 2024, with the
    // catalogue's rates 0, 10 and 21 and their surcharge rates, to be given
    // its lines and stored as the till stores it.
    static Documento facturaCliente(bool ivaIncluido, bool conRecargo)
    {
        Documento d;
        d.clase = ClaseDocumento::Factura;
        d.serie = QStringLiteral("A");
        d.caja = QStringLiteral("1");
        d.fecha = QDateTime(QDate(2024, 3, 5), QTime(13, 45));
        d.cliente = QStringLiteral("7");
        d.ivaIncluido = ivaIncluido;
        d.conRecargo = conRecargo;
        d.tipos = {0, 10, 21};
        d.recargos = {0, 1.4, 5.2};
        return d;
    }

    // A line of one unit of article "1" unless said.
    static LineaDocumento linea(const char *descripcion, Centimos importe, double iva, double recargo = 0,
                                double cantidad = 1)
    {
        LineaDocumento l;
        l.codigo = QStringLiteral("1");
        l.descripcion = QString::fromUtf8(descripcion);
        l.cantidad = cantidad;
        l.importe = importe;
        l.tipoIva = iva;
        l.tipoRecargo = recargo;
        return l;
    }

    // The document `rectificativo` takes back `original`; `completa` marks
    // the original annulled, as a whole annulment does.
    void corrige(const QString &rectificativo, const QString &original, bool completa)
    {
        db().execute(QStringLiteral("UPDATE VentasSinZeta SET DocumentoAnula = ? WHERE Documento = ?"), {original, rectificativo});
        if (completa) {
            const QVariant si = isServer() ? 1 : -1;
            db().execute(QStringLiteral("UPDATE VentasSinZeta SET EstoyAnulado = ? WHERE Documento = ?"), {si, original});
            db().execute(QStringLiteral("UPDATE Ventas SET EstoyAnulado = ? WHERE Documento = ?"), {si, original});
        }
        db().execute(QStringLiteral("INSERT INTO FCertificadaConcatena (Caja, Documento, Serie, Fecha, SignatureValue) "
                                    "VALUES ('1', ?, 'A', '05-03-2024', '')"),
                     {rectificativo});
    }
};

// The one decision: only the counter-entry of a ticket or invoice
// cancelled as issued by mistake is cancelled; any other correction (a
// refund whole or in part, an older row that does not say) is rectified.
TEST(CorreccionTicketBai, OnlyADocumentIssuedByMistakeIsCancelled)
{
    struct Caso {
        const char *documento, *rectificacion, *anula;
        RegistroCorreccion registro;
    };
    const Caso casos[] = {
        {"TA0000000000002", "A", "TA0000000000001", RegistroCorreccion::AnulacionTicketBai},  // issued by mistake
        {"FA0000000000002", "A", "FA0000000000001", RegistroCorreccion::AnulacionTicketBai},
        {"TA0000000000002", "D", "TA0000000000001", RegistroCorreccion::FacturaRectificativa},  // whole or partial refund
        {"TA0000000000002", "", "TA0000000000001", RegistroCorreccion::FacturaRectificativa},   // an older row
        {"FA0000000000002", " D ", "TA0000000000001", RegistroCorreccion::FacturaRectificativa},
        {"AA0000000000002", "A", "AA0000000000001", RegistroCorreccion::FacturaRectificativa},  // delivery notes
    };
    for (const Caso &c : casos)
        EXPECT_EQ(DecideRegistroCorreccion({QLatin1String(c.anula),
                                            OperacionDeRectificacionGuardada(QLatin1String(c.documento),
                                                                             QLatin1String(c.rectificacion),
                                                                             QLatin1String(c.anula))}),
                  c.registro)
            << c.documento << ' ' << c.rectificacion << ' ' << c.anula;
    EXPECT_EQ(DecideRegistroCorreccion({QStringLiteral("TA0000000000001"), OperacionCorreccion::Devolucion}),
              RegistroCorreccion::FacturaRectificativa);
    EXPECT_EQ(DecideRegistroCorreccion({QStringLiteral("FA0000000000001"), OperacionCorreccion::EmitidoPorError}),
              RegistroCorreccion::AnulacionTicketBai);
    EXPECT_EQ(CodigoRectificativaTicketBai(QStringLiteral("TA0000000000001")), QStringLiteral("R5"));
    EXPECT_EQ(CodigoRectificativaTicketBai(QStringLiteral("FA0000000000001")), QStringLiteral("R1"));
}

// A refund is a rectifying invoice by differences naming the series,
// number and date of the invoice it corrects, valid under both schema
// revisions: R5 for a simplified invoice, R1 for a full one.
TEST_P(TicketBaiTest, ARefundIsARectifyingInvoiceNamingTheCorrectedOne)
{
    const test::EsquemaTicketBai esquema122(QStringLiteral("ticketbaiv1-2-2.xsd"));
    struct Caso {
        const char *tipo;
        bool completa;
        bool cerrado;
        const char *codigo;
    };
    const Caso casos[] = {
        {"T", false, false, "R5"},  // a return of lines
        {"F", false, false, "R1"},
        {"T", true, true, "R5"},  // the whole refund of a closed day's sale
    };
    int n = 100;
    for (const Caso &c : casos) {
        const QString tipo = QLatin1String(c.tipo);
        const QString original = guarda(tipo, ++n, {{QStringLiteral("Caña"), 2, 3.0, 10}}, QStringLiteral("0"), 0,
                                        QDate(2024, 3, 4));
        if (c.cerrado) {
            db().execute(QStringLiteral("INSERT INTO Ventas (Documento, Serie, Numero, Fecha, Hora, Tipo, Cliente, Importe, IVA, "
                                        "Caja, Operador, Z) SELECT Documento, Serie, Numero, Fecha, Hora, Tipo, Cliente, "
                                        "Importe, IVA, Caja, Operador, 7 FROM VentasSinZeta WHERE Documento = ?"),
                         {original});
            db().execute(QStringLiteral("DELETE FROM VentasSinZeta WHERE Documento = ?"), {original});
        }
        const QString doc = guarda(tipo, ++n, {{QStringLiteral("Caña"), -1, -1.5, 10}});
        corrige(doc, original, c.completa);
        ASSERT_TRUE(GeneraXmlTicketBai(t.app(), doc));
        const QByteArray xml = registro(doc);
        EXPECT_TRUE(esquema.valida(xml)) << c.tipo;
        EXPECT_TRUE(esquema122.valida(xml)) << c.tipo;
        EXPECT_TRUE(xml.contains("<FacturaRectificativa><Codigo>" + QByteArray(c.codigo)
                                 + "</Codigo><Tipo>I</Tipo></FacturaRectificativa><FacturasRectificadasSustituidas>"
                                   "<IDFacturaRectificadaSustituida><SerieFactura>"
                                 + original.left(2).toUtf8() + "</SerieFactura><NumFactura>" + original.mid(2).toUtf8()
                                 + "</NumFactura><FechaExpedicionFactura>04-03-2024</FechaExpedicionFactura>"
                                   "</IDFacturaRectificadaSustituida></FacturasRectificadasSustituidas></CabeceraFactura>"))
            << xml.toStdString();
        EXPECT_TRUE(xml.contains("<ImporteTotalFactura>-1.50</ImporteTotalFactura>"));
        EXPECT_EQ(db().query(QStringLiteral("SELECT TipoRegistro FROM FCertificadaConcatena WHERE Documento = ?"), {doc})
                      .number(QStringLiteral("TipoRegistro")),
                  int(RegistroCadena::EmisionSerieDocumento));
    }
}

// A document issued by mistake is cancelled: the cancellation record names
// the annulled invoice, is valid against the cancellation schema, and the
// next invoice of the series chains past it to the last signed invoice.
TEST_P(TicketBaiTest, AMistakenDocumentIsCancelledAndTheChainSkipsTheCancellation)
{
    const test::EsquemaTicketBai anulacion(QStringLiteral("Anula_ticketBaiV1-2.xsd"));
    ASSERT_TRUE(anulacion.cargado());
    const QString original = guarda(QStringLiteral("T"), 40, {{QStringLiteral("Caña"), 2, 3.0, 10}});
    db().execute(QStringLiteral("INSERT INTO FCertificadaConcatena (Caja, Documento, Serie, Fecha, SignatureValue) "
                                "VALUES ('1', ?, 'A', '05-03-2024', 'FIRMA-40')"),
                 {original});
    // The counter-entry of a cancellation as issued by mistake.
    const QString anula = guarda(QStringLiteral("T"), 41, {{QStringLiteral("Caña"), -2, -3.0, 10}});
    corrige(anula, original, true);
    db().execute(QStringLiteral("UPDATE VentasSinZeta SET Rectificacion = 'A' WHERE Documento = ?"), {anula});
    ASSERT_TRUE(GeneraXmlTicketBai(t.app(), anula));
    const QByteArray xml = registro(anula);
    EXPECT_TRUE(anulacion.valida(xml));
    EXPECT_FALSE(esquema.valida(xml));
    EXPECT_TRUE(xml.contains("<T:AnulaTicketBai xmlns:T='urn:ticketbai:anulacion'"));
    EXPECT_TRUE(xml.contains("<IDFactura><Emisor><NIF>B12345674</NIF><ApellidosNombreRazonSocial>Bar Iñaki &amp; Cía"
                             "</ApellidosNombreRazonSocial></Emisor><CabeceraFactura><SerieFactura>A</SerieFactura>"
                             "<NumFactura>0000000000040</NumFactura><FechaExpedicionFactura>05-03-2024"
                             "</FechaExpedicionFactura></CabeceraFactura></IDFactura><HuellaTBAI><Software>"))
        << xml.toStdString();
    EXPECT_FALSE(xml.contains("Encadenamiento"));
    EXPECT_EQ(db().query(QStringLiteral("SELECT TipoRegistro FROM FCertificadaConcatena WHERE Documento = ?"), {anula})
                  .number(QStringLiteral("TipoRegistro")),
              2);
    // Signed: the next invoice still chains to the cancelled invoice.
    db().execute(QStringLiteral("UPDATE FCertificadaConcatena SET SignatureValue = 'FIRMA-41' WHERE Documento = ?"), {anula});
    const QString siguiente = guarda(QStringLiteral("T"), 42, {{QStringLiteral("Caña"), 1, 1.5, 10}});
    ASSERT_TRUE(GeneraXmlTicketBai(t.app(), siguiente));
    const QByteArray otro = registro(siguiente);
    EXPECT_TRUE(esquema.valida(otro));
    EXPECT_TRUE(otro.contains("<NumFacturaAnterior>40</NumFacturaAnterior>")) << otro.toStdString();
    EXPECT_TRUE(otro.contains("<SignatureValueFirmaFacturaAnterior>FIRMA-40<"));

    // The corrected document must exist: a correction that cannot name it
    // is refused.
    const QString huerfano = guarda(QStringLiteral("T"), 43, {{QStringLiteral("Caña"), -1, -1.5, 10}});
    db().execute(QStringLiteral("UPDATE VentasSinZeta SET DocumentoAnula = 'TA0000000009999' WHERE Documento = ?"), {huerfano});
    EXPECT_THROW(GeneraXmlTicketBai(t.app(), huerfano), ErrorTicketBai);
}

TEST_P(TicketBaiTest, TicketWithoutCustomerIsASimplifiedInvoiceWithoutRecipient)
{
    const QString doc = guarda(QStringLiteral("T"), 123, {{QStringLiteral("Caña"), 2, 3.0, 10}});
    ASSERT_TRUE(GeneraXmlTicketBai(t.app(), doc));
    const QByteArray xml = registro(doc);
    EXPECT_TRUE(xml.startsWith("\xEF\xBB\xBF<?xml version='1.0' encoding='UTF-8' standalone='no'?><T:TicketBai "));
    EXPECT_FALSE(xml.contains('\n'));
    EXPECT_TRUE(esquema.valida(xml));
    const QString texto = QString::fromUtf8(xml);
    EXPECT_TRUE(texto.contains(QStringLiteral("<Emisor><NIF>B12345674</NIF><ApellidosNombreRazonSocial>Bar Iñaki &amp; Cía"
                                              "</ApellidosNombreRazonSocial></Emisor>")));
    EXPECT_FALSE(texto.contains(QStringLiteral("Destinatarios")));
    EXPECT_TRUE(texto.contains(QStringLiteral("<CabeceraFactura><SerieFactura>TA</SerieFactura><NumFactura>0000000000123"
                                              "</NumFactura><FechaExpedicionFactura>05-03-2024</FechaExpedicionFactura>"
                                              "<HoraExpedicionFactura>13:45:10</HoraExpedicionFactura>"
                                              "<FacturaSimplificada>S</FacturaSimplificada></CabeceraFactura>")));
    EXPECT_TRUE(texto.contains(QStringLiteral("<IDDetalleFactura><DescripcionDetalle>Caña</DescripcionDetalle><Cantidad>2.00"
                                              "</Cantidad><ImporteUnitario>1.36363636</ImporteUnitario><ImporteTotal>3.00"
                                              "</ImporteTotal></IDDetalleFactura>")));
    EXPECT_TRUE(texto.contains(QStringLiteral("<DetalleIVA><BaseImponible>2.73</BaseImponible><TipoImpositivo>10.00"
                                              "</TipoImpositivo><CuotaImpuesto>0.27</CuotaImpuesto>"
                                              "<OperacionEnRecargoDeEquivalenciaORegimenSimplificado>N"
                                              "</OperacionEnRecargoDeEquivalenciaORegimenSimplificado></DetalleIVA>")));
    EXPECT_TRUE(texto.contains(QStringLiteral("<Software><LicenciaTBAI>TBAIBI00000000000001</LicenciaTBAI>"
                                              "<EntidadDesarrolladora><NIF>A39200019</NIF></EntidadDesarrolladora>"
                                              "<Nombre>tpv</Nombre><Version>22.09.27</Version></Software>")));
    EXPECT_FALSE(texto.contains(QStringLiteral("EncadenamientoFacturaAnterior")));
}

TEST_P(TicketBaiTest, InvoiceWithCustomerAndNetPricesAtMixedRates)
{
    db().execute(QStringLiteral("INSERT INTO Clientes (CodInterno, Codigo, Nombre, Dni, Direccion, CodigoPostal) "
                                "VALUES ('7', '7', 'Ostatu <Zaharra> & Co', '12345678Z', 'Kale Nagusia 1', '48001')"));
    const QString doc = guarda(QStringLiteral("F"), 9,
                               {{QStringLiteral("Menú"), 1, 10.0, 21, 5.2, 0.52}, {QStringLiteral("Pan"), 1, 2.0, 0},
                                {QStringLiteral("Vino"), 2, 20.0, 21, 5.2, 1.04}, {QStringLiteral("Agua"), 1, 1.5, 10}},
                               QStringLiteral("7"), 21);
    ASSERT_TRUE(GeneraXmlTicketBai(t.app(), doc));
    const QByteArray xml = registro(doc);
    EXPECT_TRUE(esquema.valida(xml));
    const QString texto = QString::fromUtf8(xml);
    EXPECT_TRUE(texto.contains(QStringLiteral("<Destinatarios><IDDestinatario><NIF>12345678Z</NIF>"
                                              "<ApellidosNombreRazonSocial>Ostatu Zaharra &amp; Co</ApellidosNombreRazonSocial>"
                                              "<CodigoPostal>48001</CodigoPostal><Direccion>Kale Nagusia 1</Direccion>"
                                              "</IDDestinatario></Destinatarios>")));
    EXPECT_TRUE(texto.contains(QStringLiteral("<FacturaSimplificada>N</FacturaSimplificada>")));
    // Net prices: the unit price is the stored one, the total carries the
    // VAT and the line's surcharge share.
    EXPECT_TRUE(texto.contains(QStringLiteral("<DescripcionDetalle>Menú</DescripcionDetalle><Cantidad>1.00</Cantidad>"
                                              "<ImporteUnitario>10.00000000</ImporteUnitario><ImporteTotal>12.62</ImporteTotal>")))
        << xml.toStdString();
    // Exempt part first, both under one Sujeta; one DetalleIVA per rate.
    EXPECT_TRUE(texto.contains(QStringLiteral("<Sujeta><Exenta><DetalleExenta><CausaExencion>E1</CausaExencion>"
                                              "<BaseImponible>2.00</BaseImponible></DetalleExenta></Exenta><NoExenta>")));
    EXPECT_EQ(texto.count(QStringLiteral("<DetalleIVA>")), 2);
    // The surcharge goes on top of the base, not into it.
    EXPECT_TRUE(texto.contains(QStringLiteral("<BaseImponible>30.00</BaseImponible><TipoImpositivo>21.00</TipoImpositivo>"
                                              "<CuotaImpuesto>6.30</CuotaImpuesto><TipoRecargoEquivalencia>5.20"
                                              "</TipoRecargoEquivalencia><CuotaRecargoEquivalencia>1.56"
                                              "</CuotaRecargoEquivalencia>")));
}

// The unit price is the line's amount less its surcharge share, per unit,
// taken out of VAT unrounded; the breakdown takes each rate's surcharge as
// the sum of its lines' stored shares (three lines of an older release with
// 0,01 each), so the record adds up to the stored total.
TEST_P(TicketBaiTest, UnitPricesComeUnroundedAndTheSurchargeIsTheSumOfTheLinesShares)
{
    const QString incluido = guarda(QStringLiteral("T"), 1,
                                    {{QStringLiteral("Pintxo"), 3, 10.0, 10}, {QStringLiteral("Vino"), -2, -5.52, 21, 5.2, -0.52}});
    ASSERT_TRUE(GeneraXmlTicketBai(t.app(), incluido));
    const QByteArray xml = registro(incluido);
    EXPECT_TRUE(esquema.valida(xml));
    // 10,00 / 3 / 1,10 and |(-5,52 - -0,52) / -2| / 1,21.
    EXPECT_TRUE(xml.contains("<Cantidad>3.00</Cantidad><ImporteUnitario>3.03030303</ImporteUnitario><ImporteTotal>10.00<"))
        << xml.toStdString();
    EXPECT_TRUE(xml.contains("<Cantidad>-2.00</Cantidad><ImporteUnitario>2.06611570</ImporteUnitario><ImporteTotal>-5.52<"))
        << xml.toStdString();

    const QString neto = guarda(QStringLiteral("F"), 2,
                                {{QStringLiteral("Agua"), 1, 0.10, 21, 5.2, 0.01}, {QStringLiteral("Agua"), 1, 0.10, 21, 5.2, 0.01},
                                 {QStringLiteral("Agua"), 1, 0.10, 21, 5.2, 0.01}},
                                QStringLiteral("0"), 21);
    db().execute(QStringLiteral("UPDATE VentasSinZeta SET Importe = 0.39 WHERE Documento = ?"), {neto});
    ASSERT_TRUE(GeneraXmlTicketBai(t.app(), neto));
    const QByteArray red = registro(neto);
    EXPECT_TRUE(esquema.valida(red));
    EXPECT_TRUE(red.contains("<BaseImponible>0.30</BaseImponible><TipoImpositivo>21.00</TipoImpositivo><CuotaImpuesto>0.06"
                             "</CuotaImpuesto><TipoRecargoEquivalencia>5.20</TipoRecargoEquivalencia>"
                             "<CuotaRecargoEquivalencia>0.03</CuotaRecargoEquivalencia>"))
        << red.toStdString();
    EXPECT_TRUE(test::TotalesDelRegistro(red, 39));
}

// Stored as the till stores it (GrabaDocumento), whatever the price mode
// and with a customer who bears the equivalence surcharge or not, the
// record's lines, breakdown and total all come from the one totals
// calculation and equal the stored document's total to the cent, the
// surcharge included.
TEST_P(TicketBaiTest, TheRecordsAmountsAreTheStoredDocumentsWhateverThePriceMode)
{
    const test::EsquemaTicketBai esquema122(QStringLiteral("ticketbaiv1-2-2.xsd"));
    struct Caso {
        bool ivaIncluido, conRecargo;
        const char *linea;  // the first line as the record must write it
    };
    const Caso casos[] = {
        {false, true, "<Cantidad>3.00</Cantidad><ImporteUnitario>2.09000000</ImporteUnitario><ImporteTotal>7.92</ImporteTotal>"},
        {false, false, "<Cantidad>3.00</Cantidad><ImporteUnitario>2.09000000</ImporteUnitario><ImporteTotal>7.59</ImporteTotal>"},
        {true, true, "<Cantidad>3.00</Cantidad><ImporteUnitario>1.72727273</ImporteUnitario><ImporteTotal>6.54</ImporteTotal>"},
        {true, false, "<Cantidad>3.00</Cantidad><ImporteUnitario>1.72727273</ImporteUnitario><ImporteTotal>6.27</ImporteTotal>"},
    };
    clienteDenda();
    for (const Caso &c : casos) {
        Documento d = facturaCliente(c.ivaIncluido, c.conRecargo);
        d.lineas = {linea("Vino", 627, 21, 0, 3), linea("Pintxo", 450, 10), linea("Pan", 100, 0)};
        d.pagos = {{QStringLiteral("CON"), d.Totales().total}};
        const QString codigo = GrabaDocumento(t.app(), d).codigo;
        ASSERT_TRUE(GeneraXmlTicketBai(t.app(), codigo));
        const QByteArray xml = registro(codigo);
        const std::string caso = std::to_string(c.ivaIncluido) + std::to_string(c.conRecargo);
        EXPECT_TRUE(esquema.valida(xml)) << caso;
        EXPECT_TRUE(esquema122.valida(xml)) << caso;
        const Centimos guardado = ACentimos(
            db().query(QStringLiteral("SELECT Importe FROM VentasSinZeta WHERE Documento = ?"), {codigo}).number(QStringLiteral("Importe")));
        EXPECT_EQ(guardado, d.Totales().total) << caso;
        EXPECT_TRUE(test::TotalesDelRegistro(xml, guardado)) << caso;
        EXPECT_TRUE(xml.contains(c.linea)) << caso << xml.toStdString();
        EXPECT_EQ(xml.contains("<CuotaRecargoEquivalencia>"), c.conRecargo) << caso;
    }
    EXPECT_TRUE(test::SeriesCompletasEnCadena(db()));
}

// A sale whose articles pay two surcharge rates under one VAT rate (an
// article with a surcharge rate of its own beside one paying its VAT
// rate's) gets one DetalleIVA per VAT rate and surcharge rate, as the one
// totals calculation groups it, the VAT of the rate shared over them, and
// the record adds up to the stored total.
TEST_P(TicketBaiTest, EachSurchargeRateOfAVatRateIsADetailOfItsOwn)
{
    const test::EsquemaTicketBai esquema122(QStringLiteral("ticketbaiv1-2-2.xsd"));
    clienteDenda();
    Documento d = facturaCliente(false, true);
    d.lineas = {linea("Vino", 627, 21), linea("Puros", 1000, 21, 1.75), linea("Pintxo", 450, 10)};
    d.pagos = {{QStringLiteral("CON"), d.Totales().total}};
    const QString codigo = GrabaDocumento(t.app(), d).codigo;
    ASSERT_TRUE(GeneraXmlTicketBai(t.app(), codigo));
    const QByteArray xml = registro(codigo);
    EXPECT_TRUE(esquema.valida(xml));
    EXPECT_TRUE(esquema122.valida(xml));
    EXPECT_EQ(xml.count("<DetalleIVA>"), 3) << xml.toStdString();
    // 21 % of 16,27 is 3,42, shared 1,32 and 2,10 over the two bases.
    EXPECT_TRUE(xml.contains("<BaseImponible>6.27</BaseImponible><TipoImpositivo>21.00</TipoImpositivo>"
                             "<CuotaImpuesto>1.32</CuotaImpuesto><TipoRecargoEquivalencia>5.20</TipoRecargoEquivalencia>"
                             "<CuotaRecargoEquivalencia>0.33</CuotaRecargoEquivalencia>"))
        << xml.toStdString();
    EXPECT_TRUE(xml.contains("<BaseImponible>10.00</BaseImponible><TipoImpositivo>21.00</TipoImpositivo>"
                             "<CuotaImpuesto>2.10</CuotaImpuesto><TipoRecargoEquivalencia>1.75</TipoRecargoEquivalencia>"
                             "<CuotaRecargoEquivalencia>0.18</CuotaRecargoEquivalencia>"))
        << xml.toStdString();
    EXPECT_TRUE(test::TotalesDelRegistro(xml, d.Totales().total));
}

// An invoice issued in place of two tickets is the schema's substitution
// invoice: it says so and names both tickets by series, number and date,
// with no rectifying block; valid under both schema revisions.
// Exempt lines that carry different surcharge rates (an article's own
// beside none) are still one exempt detail with one base, as the schema
// allows, and the record adds up.
TEST(TicketBaiXml, ExemptLinesOfTwoSurchargeRatesKeepOneBase)
{
    DocumentoTicketBai d;
    d.nifEmisor = QStringLiteral("B12345674");
    d.nombreEmisor = QStringLiteral("Bar Uno");
    d.documento = QStringLiteral("TA0000000000004");
    d.serie = QStringLiteral("A");
    d.numero = QStringLiteral("0000000000004");
    d.fecha = QDate(2024, 3, 6);
    d.hora = QStringLiteral("10:00:00");
    d.tipo = QStringLiteral("T");
    d.importe = 1050;
    d.lineas = {{QStringLiteral("Pan"), 1, 100, 0, 0, 0}, {QStringLiteral("Sello"), 1, 500, 0, 1.75, 0},
                {QStringLiteral("Caña"), 2, 450, 10, 0, 0}};
    const QByteArray xml = ComponeXmlTicketBai(d, SoftwareTicketBai{QStringLiteral("TBAIBI00000000000001"),
                                                                    QStringLiteral("A39200019"), QStringLiteral("tpv")});
    for (const char *esquema : {"ticketBaiV1-2.xsd", "ticketbaiv1-2-2.xsd"})
        EXPECT_TRUE(test::EsquemaTicketBai(QLatin1String(esquema)).valida(xml)) << esquema;
    EXPECT_TRUE(xml.contains("<DetalleExenta><CausaExencion>E1</CausaExencion><BaseImponible>6.00</BaseImponible>"
                             "</DetalleExenta>"))
        << xml.toStdString();
    EXPECT_TRUE(test::TotalesDelRegistro(xml, 1050));
}

TEST(TicketBaiXml, AnInvoiceInPlaceOfTicketsNamesEachOne)
{
    DocumentoTicketBai d;
    d.nifEmisor = QStringLiteral("B12345674");
    d.nombreEmisor = QStringLiteral("Bar Uno");
    d.documento = QStringLiteral("FA0000000000003");
    d.serie = QStringLiteral("A");
    d.numero = QStringLiteral("0000000000003");
    d.fecha = QDate(2024, 3, 6);
    d.hora = QStringLiteral("10:00:00");
    d.tipo = QStringLiteral("F");
    d.importe = 450;
    d.destinatario = DestinatarioTicketBai{QStringLiteral("12345678Z"), QStringLiteral("Denda"), {}, {}, false};
    d.lineas = {{QStringLiteral("Caña"), 2, 300, 10, 0, 0}, {QStringLiteral("Pintxo"), 1, 150, 10, 0, 0}};
    d.sustituidas = {{QStringLiteral("A"), QStringLiteral("0000000000007"), QDate(2024, 3, 5)},
                     {QStringLiteral("A"), QStringLiteral("0000000000009"), QDate(2024, 3, 6)}};
    const QByteArray xml = ComponeXmlTicketBai(d, SoftwareTicketBai{QStringLiteral("TBAIBI00000000000001"),
                                                                    QStringLiteral("A39200019"), QStringLiteral("tpv")});
    for (const char *esquema : {"ticketBaiV1-2.xsd", "ticketbaiv1-2-2.xsd"})
        EXPECT_TRUE(test::EsquemaTicketBai(QLatin1String(esquema)).valida(xml)) << esquema;
    EXPECT_TRUE(xml.contains("<FacturaSimplificada>N</FacturaSimplificada><FacturaEmitidaSustitucionSimplificada>S"
                             "</FacturaEmitidaSustitucionSimplificada><FacturasRectificadasSustituidas>"
                             "<IDFacturaRectificadaSustituida><SerieFactura>A</SerieFactura><NumFactura>0000000000007"
                             "</NumFactura><FechaExpedicionFactura>05-03-2024</FechaExpedicionFactura>"
                             "</IDFacturaRectificadaSustituida><IDFacturaRectificadaSustituida><SerieFactura>A"
                             "</SerieFactura><NumFactura>0000000000009</NumFactura><FechaExpedicionFactura>06-03-2024"
                             "</FechaExpedicionFactura></IDFacturaRectificadaSustituida></FacturasRectificadasSustituidas>"
                             "</CabeceraFactura>"))
        << xml.toStdString();
    EXPECT_FALSE(xml.contains("FacturaRectificativa>"));
    EXPECT_TRUE(test::TotalesDelRegistro(xml, 450));
}

TEST_P(TicketBaiTest, AnnulmentIsWrittenFromItsOwnNegativeAmounts)
{
    const QString doc = guarda(QStringLiteral("T"), 5, {{QStringLiteral("Caña"), -2, -3.0, 10}});
    ASSERT_TRUE(GeneraXmlTicketBai(t.app(), doc));
    const QByteArray xml = registro(doc);
    EXPECT_TRUE(esquema.valida(xml));
    const QString texto = QString::fromUtf8(xml);
    EXPECT_TRUE(texto.contains(QStringLiteral("<Cantidad>-2.00</Cantidad><ImporteUnitario>1.36363636</ImporteUnitario>"
                                              "<ImporteTotal>-3.00</ImporteTotal>")));
    EXPECT_TRUE(texto.contains(QStringLiteral("<ImporteTotalFactura>-3.00</ImporteTotalFactura>")));
}

TEST_P(TicketBaiTest, ForeignCustomerGoesAsAnotherIdentifier)
{
    db().execute(QStringLiteral("INSERT INTO Clientes (CodInterno, Codigo, Nombre, Dni, Direccion, CodigoPostal, exportacioncero) "
                                "VALUES ('8', '8', 'Jean Dupont', 'FR123456789', 'Rue 1', '64100', ?)"),
                 {isServer() ? 1 : -1});
    const QString doc = guarda(QStringLiteral("F"), 10, {{QStringLiteral("Menú"), 1, 12.1, 21}}, QStringLiteral("8"));
    ASSERT_TRUE(GeneraXmlTicketBai(t.app(), doc));
    const QByteArray xml = registro(doc);
    EXPECT_TRUE(esquema.valida(xml));
    EXPECT_TRUE(xml.contains("<IDOtro><IDType>02</IDType><ID>FR123456789</ID></IDOtro>"));
}

// Whatever a stored text holds (markup, quotes, entities, control
// characters, a character cut in half at the field's limit), the record
// stays well formed and valid, and the text reads back as it was meant.
TEST_P(TicketBaiTest, EveryValueIsEscapedWhateverItsSource)
{
    db().execute(QStringLiteral("INSERT INTO Clientes (CodInterno, Codigo, Nombre, Dni, Direccion, CodigoPostal, exportacioncero) "
                                "VALUES ('9', '9', ?, ?, ?, ?, ?)"),
                 {QStringLiteral("A & B <C> \"D\" 'E'") + QChar(1), QStringLiteral("FR<1>&'\"x"),
                  QStringLiteral("Rue \"1\" & <2>"), QStringLiteral("64&00"), isServer() ? 1 : -1});
    auto &sw = t->state<ConfiguracionSoftwareTicketBai>();
    // Cut at its limit of 120 inside a character outside the basic plane.
    sw.NombreSoftware = QStringLiteral("tpv & <co>") + QString(109, u'a') + QString::fromUtf8("\xF0\x9F\x8D\xBA");
    const QString doc = guarda(QStringLiteral("F"), 11,
                               {{QStringLiteral("Caña \"doble\" <b>&amp;</b> 'x'") + QChar(7), 1, 1.5, 10}},
                               QStringLiteral("9"));
    ASSERT_TRUE(GeneraXmlTicketBai(t.app(), doc));
    const QByteArray xml = registro(doc);
    EXPECT_TRUE(esquema.valida(xml));
    EXPECT_TRUE(xml.contains("<IDOtro><IDType>02</IDType><ID>FR1&amp;&apos;&quot;x</ID></IDOtro>")) << xml.toStdString();
    EXPECT_TRUE(xml.contains("<ApellidosNombreRazonSocial>A &amp; B C &quot;D&quot; &apos;E&apos;</ApellidosNombreRazonSocial>"
                             "<CodigoPostal>64&amp;00</CodigoPostal><Direccion>Rue &quot;1&quot; &amp; 2</Direccion>"));
    EXPECT_TRUE(xml.contains(QString::fromUtf8("<DescripcionDetalle>Caña &quot;doble&quot; b&amp;amp;/b &apos;x&apos;"
                                               "</DescripcionDetalle>").toUtf8()));
    EXPECT_TRUE(xml.contains("<Nombre>tpv &amp; co" + QByteArray(109, 'a') + "</Nombre>"));
}

// A Spanish tax number is checked before the record is composed: a bad one
// refuses the record, with the number in the reason; nothing is written.
TEST_P(TicketBaiTest, ABadTaxNumberRefusesTheRecord)
{
    db().execute(QStringLiteral("INSERT INTO Clientes (CodInterno, Codigo, Nombre, Dni) VALUES ('7', '7', 'Ostatu', ?)"),
                 {QStringLiteral("12345678<NIF>")});
    const QString doc = guarda(QStringLiteral("F"), 12, {{QStringLiteral("Menú"), 1, 12.1, 21}}, QStringLiteral("7"));
    try {
        GeneraXmlTicketBai(t.app(), doc);
        ADD_FAILURE() << "a record with a bad tax number was written";
    } catch (const ErrorTicketBai &e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("CIF/NIF \"12345678<NIF>\""))) << e.what();
    }
    EXPECT_TRUE(registro(doc).isEmpty());
}

TEST_P(TicketBaiTest, ChainsToTheLastSignedRecordOfItsSeries)
{
    const QString firma(344, u'S');
    db().execute(QStringLiteral("INSERT INTO FCertificadaConcatena (Caja, Documento, Serie, Fecha, SignatureValue) "
                                "VALUES ('1', 'TA0000000000120', 'A', '04-03-2024', 'OLD')"));
    db().execute(QStringLiteral("INSERT INTO FCertificadaConcatena (Caja, Documento, Serie, Fecha, SignatureValue) "
                                "VALUES ('1', 'TA0000000000121', 'A', '05-03-2024', ?)"),
                 {firma});
    db().execute(QStringLiteral("INSERT INTO FCertificadaConcatena (Caja, Documento, Serie, Fecha, SignatureValue) "
                                "VALUES ('1', 'TB0000000000500', 'B', '05-03-2024', 'OTRA')"));
    const QString doc = guarda(QStringLiteral("T"), 122, {{QStringLiteral("Caña"), 1, 1.5, 10}});
    ASSERT_TRUE(GeneraXmlTicketBai(t.app(), doc));
    const QByteArray xml = registro(doc);
    EXPECT_TRUE(esquema.valida(xml));
    EXPECT_TRUE(xml.contains("<EncadenamientoFacturaAnterior><SerieFacturaAnterior>A</SerieFacturaAnterior>"
                             "<NumFacturaAnterior>121</NumFacturaAnterior><FechaExpedicionFacturaAnterior>05-03-2024"
                             "</FechaExpedicionFacturaAnterior><SignatureValueFirmaFacturaAnterior>"
                             + QByteArray(100, 'S') + "</SignatureValueFirmaFacturaAnterior>"));
    // Signed rows are never removed.
    EXPECT_EQ(db().query(QStringLiteral("SELECT Id FROM FCertificadaConcatena")).recordCount(), 3);
}

TEST_P(TicketBaiTest, DocumentWithoutLinesIsRefusedNotInvented)
{
    const QString doc = guarda(QStringLiteral("T"), 7, {});
    EXPECT_THROW(GeneraXmlTicketBai(t.app(), doc), ErrorTicketBai);
    EXPECT_TRUE(registro(doc).isEmpty());
    EXPECT_EQ(db().query(QStringLiteral("SELECT Linea FROM LineasVentasSinZeta")).recordCount(), 0);
    EXPECT_TRUE(t.dayLog().contains(QStringLiteral("Ocurrio el error de lineas 0 en SINZ")));
}

TEST_P(TicketBaiTest, NothingForDeliveryNotesOrWithCertifiedInvoicingOff)
{
    const QString albaran = guarda(QStringLiteral("A"), 3, {{QStringLiteral("Caña"), 1, 1.5, 10}});
    EXPECT_FALSE(GeneraXmlTicketBai(t.app(), albaran));
    EXPECT_TRUE(registro(albaran).isEmpty());
    const QString doc = guarda(QStringLiteral("T"), 3, {{QStringLiteral("Caña"), 1, 1.5, 10}});
    t->state<EstadoFacturacionCertificada>().FacturacionCertificada = false;
    EXPECT_FALSE(GeneraXmlTicketBai(t.app(), doc));
    EXPECT_TRUE(registro(doc).isEmpty());
    EXPECT_THROW(LeeDocumentoTicketBai(t.app(), QStringLiteral("TA../../x")), ErrorTicketBai);
}

TEST_P(TicketBaiTest, LicenceFollowsTheTerritoryAndTheTestMode)
{
    struct Caso {
        const char *territorio;
        bool pruebas;
        const char *licencia;
    };
    const Caso casos[] = {
        {"Bizkaia", false, "TBAIBI00000000000001"}, {"BIZKAIA", true, "TBAIBI00000000000099"},
        {"Alava", true, "TBAIARA0000000000001"},   {"", false, "TBAIGI00000000000001"},
    };
    for (const Caso &c : casos) {
        auto &fc = t->state<EstadoFacturacionCertificada>();
        fc.TerritorioCertificado = QLatin1String(c.territorio);
        fc.ModoPruebasTicketBai = c.pruebas;
        EXPECT_EQ(DameSoftwareTicketBai(t.app()).licencia, QLatin1String(c.licencia)) << c.territorio;
    }
}

TPV_ENGINE_TEST_SUITE(TicketBaiTest);

} // namespace
} // namespace tpv
