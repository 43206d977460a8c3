#include "printing/ticket_puerto.h"

#include "printing/definicion_ticket.h"
#include "printing/documento_impreso.h"

#include "core/mensajes.h"
#include "sales/lineas_impresion.h"
#include "sales/totales_iva.h"
#include "startup/formas_pago_iva.h"
#include "state/ajustes_impresion.h"
#include "state/ajustes_impresoras.h"
#include "state/estado_venta.h"
#include "support/golden.h"
#include "support/test_app.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace tpv {
namespace {

LineaTicket lineaPuerto(const char *descripcion, double cantidad, double punitario)
{
    LineaTicket l;
    l.Descripcion = QString::fromUtf8(descripcion);
    l.Cantidad = cantidad;
    l.Punitario = punitario;
    l.Precio = cantidad * punitario;
    return l;
}

// A receipt printer on a plain file standing in for the port's device.
class TicketPuerto : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ruta = t.folder().file(QStringLiteral("ticket.prn"));
        QFile(ruta).open(QIODevice::WriteOnly);
        t->state<AjustesImpresoras>().PuertoTicket = ruta;
        t->state<AjustesImpresion>().ImprimirAtendido = true;
        t->state<AjustesImpresion>().ImprimirComensales = true;
        auto &doc = t->state<DocumentoImpreso>();
        doc.TipoDocumentoImpreso = QStringLiteral("T");
        doc.NumeroDocumentoImpreso = QStringLiteral("0000000000123");
        doc.FechaDocumento = QStringLiteral("05/03/24");
        doc.HoraDocumento = QStringLiteral("10:00");
        doc.MesaDocumento = QStringLiteral("5");
        doc.ComensalesDocumento = QStringLiteral("4");
        doc.OperadorDocumento = QStringLiteral("1");
        auto &tt = t->state<TextosTicket>();
        tt.DefinicionesTicket[0] = {QString(), QStringLiteral("BAR EL AÑO"), false, true, true};
        tt.DefinicionesTicket[1] = {QString(), QStringLiteral("C/ Mayor 1"), true, false, true};
        tt.DefinicionesTicket[6] = {QString(), QStringLiteral("Gracias"), true, false, true};
        t->state<EstadoLineasImpresion>().LineasImprimir = {LineaTicket{}, lineaPuerto("CAFÉ", 2, 1.2), lineaPuerto("MENU DIA", 1, 1200),
                                                            lineaPuerto("AGUA", 0.5, 2)};
        t->state<CatalogoCobros>().ListaTiposIva = {GrupoIva{}, GrupoIva{10, QStringLiteral("REDUCIDO"), 0, 1093.27, 109.33, 1202.6},
                                                    GrupoIva{21, QStringLiteral("GENERAL")}};
        t->state<EstadoTotalesVenta>().TotalesVenta.Total = 1203.4;
    }

    QByteArray impreso() const
    {
        QFile f(ruta);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    test::TestApp t;
    QString ruta;
};

TEST_F(TicketPuerto, TicketConIvaIncluido)
{
    ASSERT_TRUE(imprimirticket(t.app(), true, false));
    EXPECT_TRUE(test::matchesGolden(impreso(), QStringLiteral("ticket_puerto.prn")));
}

TEST_F(TicketPuerto, PreticketDeFacturaConDescuentoYPreciosUnitarios)
{
    t->state<AjustesImpresion>().ImprimePUnitario = true;
    t->state<EstadoVenta>().DescuentoActual = 10;
    auto &doc = t->state<DocumentoImpreso>();
    doc.TipoDocumentoImpreso = QStringLiteral("F");
    doc.ImporteDescontado = 133.71;
    ASSERT_TRUE(imprimirticket(t.app(), false, true));
    EXPECT_TRUE(test::matchesGolden(impreso(), QStringLiteral("preticket_factura_puerto.prn")));
}

TEST_F(TicketPuerto, UnPuertoQueNoEsUnPuertoSeAvisaYNoDejaFichero)
{
    t->state<AjustesImpresoras>().PuertoTicket = QStringLiteral("IMPRESORA1");
    QString aviso;
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
        aviso = t->state<EstadoDialogos>().TextoMensaje;
        d.accept();
    });
    EXPECT_FALSE(imprimirticket(t.app(), true, false));
    EXPECT_TRUE(aviso.startsWith(QStringLiteral("Fallo al Imprimir ,\r"))) << aviso.toStdString();
    EXPECT_TRUE(t.dayLog().contains(QStringLiteral("Fallo al Imprimir ,")));
    EXPECT_FALSE(QFile::exists(QStringLiteral("IMPRESORA1")));
    EXPECT_FALSE(t.folder().exists(QStringLiteral("IMPRESORA1")));
}

} // namespace
} // namespace tpv
