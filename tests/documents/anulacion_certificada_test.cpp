// Under certified invoicing an annulment is a document of the chain like
// any sale: it follows the sale in its series, is signed, and prints once
// signed with its own identifier.
#include "core/data_environment.h"
#include "documents/anulacion_documento.h"
#include "documents/documentos_emitidos.h"
#include "fiscal/esquema_ticketbai.h"
#include "fiscal/cadena_ticketbai.h"
#include "fiscal/encriptado.h"
#include "fiscal/programa_firma.h"
#include "fiscal/ticketbai.h"
#include "payment/vales_devolucion.h"
#include "platform/device_ports.h"
#include "sales/panel_articulos.h"
#include "startup/formas_pago_iva.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_impresion.h"
#include "state/ajustes_impresoras.h"
#include "state/estado_facturacion_certificada.h"
#include "support/caja_certificada.h"
#include "support/firma_falsa.h"
#include "support/series_certificadas.h"
#include "support/teclea_clave.h"
#include "support/till_test.h"
#include "ui/touch_button.h"

#include <QDir>
#include <QFile>

namespace tpv {
namespace {

class AnulacionCertificadaTest : public test::CertifiedTillTest
{
protected:
    QStringList consulta(const QString &sql)
    {
        db::Recordset rs = conexion().query(sql);
        QStringList r;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            r << rs.text(QStringLiteral("Documento"));
        return r;
    }

    QByteArray impreso()
    {
        QFile f(impresora);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // A cash sale of the first article `veces` times; its code.
    QString vende(int veces = 1)
    {
        for (int i = 0; i < veces; ++i)
            screen->panelArticulos->BtArticulo[0]->click();
        screen->FpContado->click();
        return consulta(QStringLiteral("SELECT Documento FROM VentasSinZeta WHERE Tipo = 'T' AND DocumentoAnula = '0' "
                                       "ORDER BY Documento DESC"))
            .value(0);
    }

    Centimos importe(const QString &documento)
    {
        return ACentimos(conexion()
                             .query(QStringLiteral("SELECT Importe FROM VentasSinZeta WHERE Documento = ?"), {documento})
                             .number(QStringLiteral("Importe")));
    }

    test::EsquemaTicketBai esquema{QStringLiteral("ticketbaiv1-2-2.xsd")};
};

TEST_P(AnulacionCertificadaTest, TheAnnulmentIsChainedSignedAndPrintedLikeASale)
{
    test::FirmaTicketBaiFalsa firma(t.app(), conexion());
    firma.arranca();
    screen->panelArticulos->BtArticulo[0]->click();
    screen->FpContado->click();
    const QStringList ventas = consulta(QStringLiteral("SELECT Documento FROM VentasSinZeta ORDER BY Documento"));
    ASSERT_EQ(ventas.size(), 1);
    const qsizetype antes = impreso().size();

    ASSERT_TRUE(ProcesoAnulacionDocumentoCompleto(t.app(), ventas.first()));
    t.dialogs().verifyAllShown();
    firma.para();
    const QStringList anulan =
        consulta(QStringLiteral("SELECT Documento FROM VentasSinZeta WHERE DocumentoAnula <> '0' ORDER BY Documento"));
    ASSERT_EQ(anulan.size(), 1);
    const QString anulacion = anulan.first();
    EXPECT_TRUE(anulacion.startsWith(QStringLiteral("TA")));
    // Chained after the sale and signed.
    EXPECT_EQ(consulta(QStringLiteral("SELECT Documento FROM FCertificadaConcatena ORDER BY Id")),
              (QStringList{ventas.first(), anulacion}));
    EXPECT_TRUE(consulta(QStringLiteral("SELECT Documento FROM FCertificadaConcatena "
                                        "WHERE SignatureValue IS NULL OR SignatureValue = ''"))
                    .isEmpty());
    EXPECT_TRUE(firma.registros.contains(anulacion));
    const QByteArray recibo = impreso().mid(antes);
    EXPECT_TRUE(recibo.contains(test::FirmaTicketBaiFalsa::huella(anulacion).toLatin1())) << recibo.toStdString();
    EXPECT_TRUE(recibo.contains("Anulaci\xa2n Doc." + QByteArray::number(ventas.first().mid(2).toLongLong())));
    EXPECT_EQ(TitularBloqueoConcatena(t.app(), QStringLiteral("A")), QString());
}

// A sale that took place given back in part (one line) or whole ("Documento
// Completo", on the day of the sale): each refund is a ticket of its own
// number with a rectifying record by differences (R5) naming the sale;
// each number of the series has its one issue record, in numbering order,
// and every record's amounts are its stored document's.
TEST_P(AnulacionCertificadaTest, RefundsAreRectifyingRecordsOfTheirOwnNumbers)
{
    test::FirmaTicketBaiFalsa firma(t.app(), conexion());
    firma.arranca();
    const QString primera = vende(2);
    const QString segunda = vende();

    const std::optional<DocumentoEmitido> doc = CargaDocumentoEmitido(t.app(), primera);
    ASSERT_TRUE(doc.has_value());
    Rectificacion r;
    r.tipo = QStringLiteral("T");
    r.serie = QStringLiteral("A");
    r.lineas = {{0, 1}};
    r.operador = t->state<EstadoVenta>().CodigoOperadorActual;
    r.caja = t->state<AjustesCaja>().CajaDefecto;
    const QString parcial = GuardaRectificacion(t.app(), *doc, r).codigo;
    EXPECT_EQ(FirmaDocumentosCertificados(t.app(), {parcial}), QStringList{parcial});
    ASSERT_TRUE(ProcesoAnulacionDocumentoCompleto(t.app(), segunda));
    t.dialogs().verifyAllShown();
    firma.para();
    const QString entera =
        consulta(QStringLiteral("SELECT Documento FROM VentasSinZeta WHERE DocumentoAnula = '") + segunda + QStringLiteral("'")).value(0);

    const struct {
        QString rectificativo, original;
    } casos[] = {{parcial, primera}, {entera, segunda}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.rectificativo.toStdString());
        EXPECT_TRUE(c.rectificativo.startsWith(QStringLiteral("TA")));
        const QByteArray xml = firma.registros.value(c.rectificativo);
        EXPECT_TRUE(esquema.valida(xml));
        EXPECT_TRUE(xml.contains("<FacturaRectificativa><Codigo>R5</Codigo><Tipo>I</Tipo></FacturaRectificativa>"
                                 "<FacturasRectificadasSustituidas><IDFacturaRectificadaSustituida><SerieFactura>TA"
                                 "</SerieFactura><NumFactura>"
                                 + QByteArray::number(c.original.mid(2).toLongLong()) + "</NumFactura>"))
            << xml.toStdString();
        EXPECT_LT(importe(c.rectificativo), 0);
        EXPECT_TRUE(test::TotalesDelRegistro(xml, importe(c.rectificativo)));
        EXPECT_TRUE(test::TotalesDelRegistro(firma.registros.value(c.original), importe(c.original)));
    }
    EXPECT_EQ(conexion().query(QStringLiteral("SELECT Rectificacion FROM VentasSinZeta WHERE Documento = ?"), {entera})
                  .text(QStringLiteral("Rectificacion")),
              QStringLiteral("D"));
    EXPECT_TRUE(test::SeriesCompletasEnCadena(conexion()));
    EXPECT_TRUE(consulta(QStringLiteral("SELECT Documento FROM FCertificadaConcatena "
                                        "WHERE SignatureValue IS NULL OR SignatureValue = ''"))
                    .isEmpty());
}

// A line given back as a voucher is a rectifying ticket too (R5, valid,
// its amounts the stored ones), paid by the voucher's method: no cash
// leaves, and the payment screen finds it as a voucher of its number.
TEST_P(AnulacionCertificadaTest, ARefundToAVoucherIsARectifyingTicketPaidByTheVoucher)
{
    test::FirmaTicketBaiFalsa firma(t.app(), conexion());
    firma.arranca();
    const QString venta = vende(2);
    const std::optional<DocumentoEmitido> doc = CargaDocumentoEmitido(t.app(), venta);
    ASSERT_TRUE(doc.has_value());
    Rectificacion r;
    r.tipo = QStringLiteral("T");
    r.serie = QStringLiteral("A");
    r.lineas = {{0, 1}};
    r.conDevolucionDinero = false;
    r.operador = t->state<EstadoVenta>().CodigoOperadorActual;
    r.caja = t->state<AjustesCaja>().CajaDefecto;
    const QString vale = GuardaRectificacion(t.app(), *doc, r).codigo;
    EXPECT_EQ(FirmaDocumentosCertificados(t.app(), {vale}), QStringList{vale});
    firma.para();
    EXPECT_EQ(conexion().query(QStringLiteral("SELECT FormaPago FROM VentasSinZeta WHERE Documento = ?"), {vale})
                  .text(QStringLiteral("FormaPago")),
              QStringLiteral("VAL"));
    EXPECT_FALSE(conexion().query(QStringLiteral("SELECT Codigo FROM FormasPago WHERE Codigo = 'VAL'")).isEmpty());
    const QByteArray xml = firma.registros.value(vale);
    EXPECT_TRUE(esquema.valida(xml));
    EXPECT_TRUE(xml.contains("<FacturaRectificativa><Codigo>R5</Codigo><Tipo>I</Tipo></FacturaRectificativa>")) << xml.toStdString();
    EXPECT_LT(importe(vale), 0);
    EXPECT_TRUE(test::TotalesDelRegistro(xml, importe(vale)));
    const std::optional<ValeDevolucion> v = BuscaValeDevolucion(t.app(), QString::number(vale.mid(2).toLongLong()));
    ASSERT_TRUE(v.has_value());
    EXPECT_EQ(v->Documento, vale);
    EXPECT_TRUE(v->Declarado);
    EXPECT_EQ(v->Importe, importe(vale));
    EXPECT_TRUE(test::SeriesCompletasEnCadena(conexion()));
}

// A ticket issued by mistake is cancelled only by an operator holding the
// right of its own: a wrong key writes nothing; with it the sale gets its
// cancellation record, sent under the counter-entry, which takes no number
// of the ticket series (its own counter "N"), keeps the books balanced and
// leaves the ticket as issued; the next sale chains to the cancelled
// ticket's issue record and takes the next ticket number.
TEST_P(AnulacionCertificadaTest, AMistakeIsCancelledOnlyWithItsOwnRight)
{
    conexion().execute(QStringLiteral("INSERT INTO claves (codigo, valor, descripcion) VALUES ('C_ANULA_E', '4321', 'x')"));
    test::FirmaTicketBaiFalsa firma(t.app(), conexion());
    firma.arranca();
    const QString venta = vende();
    const int filas = conexion().query(QStringLiteral("SELECT Id FROM FCertificadaConcatena")).recordCount();

    test::TecleaClave(t, QStringLiteral("0000"));
    t.dialogs().expect(QStringLiteral("FrmMensaje"), platform::ScriptedDialogs::accept());
    EXPECT_FALSE(AnulaDocumentoEmitidoPorError(t.app(), venta));
    t.dialogs().verifyAllShown();
    EXPECT_TRUE(consulta(QStringLiteral("SELECT Documento FROM VentasSinZeta WHERE DocumentoAnula <> '0'")).isEmpty());
    EXPECT_EQ(conexion().query(QStringLiteral("SELECT Id FROM FCertificadaConcatena")).recordCount(), filas);

    test::TecleaClave(t, QStringLiteral("4321"));
    const qsizetype antes = impreso().size();
    ASSERT_TRUE(AnulaDocumentoEmitidoPorError(t.app(), venta));
    // Printed naming the ticket it cancels.
    EXPECT_TRUE(impreso().mid(antes).contains("Anulaci\xa2n Doc." + QByteArray::number(venta.mid(2).toLongLong())));
    t.dialogs().verifyAllShown();
    const QStringList anulan = consulta(QStringLiteral("SELECT Documento FROM VentasSinZeta WHERE DocumentoAnula <> '0'"));
    ASSERT_EQ(anulan.size(), 1);
    const QString contrapartida = anulan.first();
    EXPECT_EQ(contrapartida, QStringLiteral("NA0000000000001"));
    EXPECT_EQ(importe(venta), -importe(contrapartida));
    EXPECT_EQ(conexion()
                  .query(QStringLiteral("SELECT SUM(Importe) AS s FROM VentasSinZeta WHERE Tipo <> 'A'"))
                  .number(QStringLiteral("s")),
              0);
    EXPECT_EQ(consulta(QStringLiteral("SELECT Documento FROM VentasSinZeta WHERE Tipo = 'T'")), QStringList{venta});
    EXPECT_EQ(conexion().query(QStringLiteral("SELECT TipoRegistro FROM FCertificadaConcatena WHERE Documento = ?"),
                               {contrapartida})
                  .number(QStringLiteral("TipoRegistro")),
              2);
    const test::EsquemaTicketBai anulacion(QStringLiteral("Anula_ticketBaiV1-2.xsd"));
    const QByteArray xml = firma.registros.value(contrapartida);
    EXPECT_TRUE(anulacion.valida(xml));
    EXPECT_TRUE(xml.contains("<CabeceraFactura><SerieFactura>TA</SerieFactura><NumFactura>"
                             + QByteArray::number(venta.mid(2).toLongLong()) + "</NumFactura>"))
        << xml.toStdString();
    EXPECT_EQ(conexion().query(QStringLiteral("SELECT Rectificacion FROM VentasSinZeta WHERE Documento = ?"), {contrapartida})
                  .text(QStringLiteral("Rectificacion")),
              QStringLiteral("A"));
    EXPECT_TRUE(test::SeriesCompletasEnCadena(conexion()));

    const QString siguiente = vende();
    firma.para();
    EXPECT_EQ(siguiente.mid(2).toLongLong(), venta.mid(2).toLongLong() + 1);
    EXPECT_EQ(test::AnteriorDe(firma.registros.value(siguiente)), QString::number(venta.mid(2).toLongLong()));
    EXPECT_TRUE(test::SeriesCompletasEnCadena(conexion()));
}

TPV_ENGINE_TEST_SUITE(AnulacionCertificadaTest);

} // namespace
} // namespace tpv
