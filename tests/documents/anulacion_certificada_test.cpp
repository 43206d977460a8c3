// Under certified invoicing an annulment is a document of the chain like
// any sale: it follows the sale in its series, is signed, and prints once
// signed with its own identifier.
#include "core/data_environment.h"
#include "documents/anulacion_documento.h"
#include "fiscal/cadena_ticketbai.h"
#include "fiscal/encriptado.h"
#include "fiscal/programa_firma.h"
#include "fiscal/ticketbai.h"
#include "platform/device_ports.h"
#include "sales/panel_articulos.h"
#include "startup/formas_pago_iva.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_impresion.h"
#include "state/ajustes_impresoras.h"
#include "state/estado_facturacion_certificada.h"
#include "support/caja_certificada.h"
#include "support/firma_falsa.h"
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

TPV_ENGINE_TEST_SUITE(AnulacionCertificadaTest);

} // namespace
} // namespace tpv
