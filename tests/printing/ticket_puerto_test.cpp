#include "printing/ticket_puerto.h"

#include "printing/comprobante_pago.h"

#include "printing/definicion_ticket.h"
#include "state/rutas_opos.h"
#include "printing/impresoras_sistema.h"
#include "printing/ticket_estrecho.h"
#include "state/documento_impreso.h"

#include "core/mensajes.h"
#include "state/lineas_impresion.h"
#include "state/totales_venta.h"
#include "state/catalogo_cobros.h"
#include "state/ajustes_impresion.h"
#include "state/ajustes_impresoras.h"
#include "state/ajustes_dispositivos.h"
#include "state/estado_cajon.h"
#include "state/estado_cobro.h"
#include "core/venta_abierta.h"
#include "state/parametros_documentos.h"
#include "entrada_ticket.h"
#include "support/golden.h"
#include "support/test_app.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPageLayout>
#include <QPrinter>
#include <QProcess>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace tpv {
namespace {

// A receipt printer on a plain file standing in for the port's device.
class TicketPuerto : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ruta = t.folder().file(QStringLiteral("ticket.prn"));
        QFile(ruta).open(QIODevice::WriteOnly);
        t->state<AjustesImpresoras>().PuertoTicket = ruta;
    }

    // The ticket of a golden case's input; how it is printed.
    test::ImpresionTicket carga(const char *caso) { return test::CargaTicket(t.app(), test::EntradaGolden(QLatin1String(caso))); }

    // The golden ticket paid in cash: 1.210,00 handed over, 6,60 back, no drawer.
    void cobradoEnEfectivo()
    {
        carga("ticket_puerto");
        auto &doc = t->state<DocumentoImpreso>();
        doc.FormaPagoDocumento = QStringLiteral("EFECTIVO");
        doc.ImprimirEntregado = true;
        doc.EntregadoDocumento = 121000;
        doc.CambioDocumento = 660;
        t->state<EstadoCobro>().FormaPagoActual = QStringLiteral("COS");
    }

    QByteArray impreso() const
    {
        QFile f(ruta);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    test::TestApp t;
    QString ruta;
};

// The port printer's golden cases, each from its input: a paid ticket, an
// invoice's pre-ticket with discount and unit prices, a delivery note with
// the place's texts.
class CasoTicketPuerto : public TicketPuerto, public ::testing::WithParamInterface<const char *>
{
};

TEST_P(CasoTicketPuerto, ImprimeLaSalidaDelCaso)
{
    const test::ImpresionTicket i = carga(GetParam());
    ASSERT_TRUE(imprimirticket(t.app(), i.IvaIncluido, i.Preticket));
    EXPECT_TRUE(test::matchesGolden(impreso(), QLatin1String(GetParam()) + QStringLiteral("/puerto.prn")));
}

INSTANTIATE_TEST_SUITE_P(Golden, CasoTicketPuerto, ::testing::Values("ticket_puerto", "preticket_factura", "albaran", "nombre_largo"));

// The payment receipt on the port: its print mode changes within and
// across lines reach the printer as they did, each ESC ! before its text.
TEST_F(TicketPuerto, ElComprobanteDePagoCambiaDeModoDentroDeSusLineas)
{
    // The name for the drawn page stays off the port.
    ImprimeComprobantePago(t.app(), QStringLiteral("TA0000000000007"), QStringLiteral("12,50"), QStringLiteral("TARJETA"),
                           QStringLiteral("ANA"), QStringLiteral("ana"));
    const QByteArray b = impreso();
    const auto tiene = [&b](const auto &literal) { return b.contains(QByteArray(literal, sizeof literal - 1)); };
    EXPECT_TRUE(tiene("\r\n\x1b!\x20 RECIBO TRANSACCION \x1b!\x00\r\n\r\n\r\nANA\r\n"));
    EXPECT_TRUE(tiene("Numero Documento  TA0000000000007\r\n"));
    EXPECT_TRUE(tiene("\r\n\x1b!\x08Total pagado 12,50\r\n\r\nTARJETA\x1b!\x00\r\n\r\n"));
}

// A receipt that cannot be printed is told in the system's critical box
// "Fallo" with the reason; the payment goes on.
TEST_F(TicketPuerto, ElComprobanteQueNoSeImprimeSeDiceEnLaCajaFallo)
{
    // A print-job printer whose folder is not there.
    t->state<AjustesImpresoras>().PuertoTicket = QStringLiteral("OPOS_CAJA");
    t->state<RutasOpos>().RutaOposTicket = t.folder().file(QStringLiteral("no_existe"));
    t.dialogs().expect(QStringLiteral("QMessageBox"), [](QDialog &d) {
        auto &m = static_cast<QMessageBox &>(d);
        EXPECT_EQ(m.windowTitle(), QStringLiteral("Fallo"));
        EXPECT_EQ(m.icon(), QMessageBox::Critical);
        EXPECT_TRUE(m.text().startsWith(QStringLiteral("no se pudo impirmir comprobante pago "))) << m.text().toStdString();
        d.accept();
    });
    ImprimeComprobantePago(t.app(), QStringLiteral("TA0000000000007"), QStringLiteral("12,50"), QStringLiteral("TARJETA"),
                           QStringLiteral("ANA"));
    t.dialogs().verifyAllShown();
}

// On a print-job printer an element the job file cannot take is lost and
// the receipt still goes to the printer with what was written, with no
// "Fallo" box.
TEST_F(TicketPuerto, ElComprobanteDeTrabajoSigueTrasUnElementoPerdido)
{
    t->state<AjustesImpresoras>().PuertoTicket = QStringLiteral("OPOS_CAJA");
    const QString carpeta = t.folder().file(QStringLiteral("opos_ticket"));
    ASSERT_TRUE(QDir().mkpath(carpeta));
    t->state<RutasOpos>().RutaOposTicket = carpeta;
    t->state<AjustesImpresion>().ImprimeLogo = false;
    for (auto &d : t->state<TextosTicket>().DefinicionesTicket)
        d.Mostrar = false;
    const QByteArray primeras("1#1#izquierda#\r\n1#4#centrado#RECIBO TRANSACCION \r\n1#1#izquierda#\r\n"
                              "1#1#izquierda#\r\n");
    {
        // Files may grow to the title and a little more only: the customer's
        // long line is the element lost.
        struct rlimit antes {};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &antes), 0);
        const auto senal = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit tope = antes;
        tope.rlim_cur = rlim_t(primeras.size() + 8);
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tope), 0);
        ImprimeComprobantePago(t.app(), QStringLiteral("TA0000000000007"), QStringLiteral("12,50"),
                               QStringLiteral("TARJETA"), QString(200, u'A'));
        setrlimit(RLIMIT_FSIZE, &antes);
        std::signal(SIGXFSZ, senal);
    }
    const QStringList trabajos = QDir(carpeta).entryList({QStringLiteral("Ticket_opos_*.txt")}, QDir::Files);
    ASSERT_EQ(trabajos.size(), 1) << QDir(carpeta).entryList(QDir::Files).join(u'|').toStdString();
    QFile f(carpeta + u'/' + trabajos.first());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith(primeras));
    EXPECT_FALSE(QFile::exists(QDir(carpeta).filePath(QStringLiteral("Espera.txt"))));
}

// The payment receipt on a page printer sits at whole centimetres from the
// top of the page: each header line shown after the second centimetre, the
// title one below the last of them (at 3 cm with none shown) and the payment
// method seven below the title.
TEST_F(TicketPuerto, ElComprobanteDePaginaCaeEnSusCentimetros)
{
    const QString pdf = t.folder().file(QStringLiteral("recibo.pdf"));
    t->state<AjustesImpresoras>().PuertoTicket = QStringLiteral("RECIBOS_WIN");
    t->state<ImpresorasSistema>().EstaInstalada = [](const QString &n) { return n == u"RECIBOS_WIN"; };
    double margen = 0, margenIzquierdo = 0;
    t->state<ImpresorasSistema>().Comienza = [&](platform::PageOutput &salida, const QString &) {
        auto r = salida.beginPdf(pdf, QStringLiteral("TICKET"));
        margen = salida.printer().pageLayout().paintRectPoints().top();
        margenIzquierdo = salida.printer().pageLayout().paintRectPoints().left();
        return r;
    };
    // The top (or the left) of the first word of a line, in centimetres from
    // the printable area.
    const auto alto = [&](const QString &palabra, bool izquierda = false) {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
        if (!p.waitForFinished(30000))
            return -1.0;
        const QString html = QString::fromUtf8(p.readAllStandardOutput());
        const qsizetype i = html.indexOf(QStringLiteral(">") + palabra + QStringLiteral("</word>"));
        const qsizetype y = html.lastIndexOf(izquierda ? QStringLiteral("xMin=\"") : QStringLiteral("yMin=\""), i);
        if (i < 0 || y < 0)
            return -1.0;
        const double borde = izquierda ? margenIzquierdo : margen;
        return (html.mid(y + 6, html.indexOf(u'"', y + 6) - y - 6).toDouble() - borde) / 72.0 * 2.54;
    };
    struct Caso {
        bool cabecera;
        double titulo, forma;
    } casos[] = {{false, 3, 10}, {true, 4, 11}};
    for (const Caso &c : casos) {
        auto &defs = t->state<TextosTicket>().DefinicionesTicket;
        for (auto &d : defs)
            d.Mostrar = false;
        defs[0] = DefinicionTicket{{}, QStringLiteral("CAFETERIA"), false, false, c.cabecera};
        ImprimeComprobantePago(t.app(), QStringLiteral("TA0000000000007"), QStringLiteral("12,50"),
                               QStringLiteral("TARJETA"), QStringLiteral("ANA"), QStringLiteral("ana"));
        // The page shows the name given for it, two below the title.
        EXPECT_NEAR(alto(QStringLiteral("ana")), c.titulo + 2, 0.3) << c.cabecera;
        EXPECT_LT(alto(QStringLiteral("ANA")), 0) << c.cabecera;
        if (c.cabecera) {
            EXPECT_NEAR(alto(QStringLiteral("CAFETERIA")), 3, 0.3);
        }
        EXPECT_NEAR(alto(QStringLiteral("RECIBO")), c.titulo, 0.3) << c.cabecera;
        EXPECT_NEAR(alto(QStringLiteral("TARJETA")), c.forma, 0.3) << c.cabecera;
        // Only the first line printed starts 2 cm in; the rest at the margin.
        EXPECT_NEAR(alto(c.cabecera ? QStringLiteral("CAFETERIA") : QStringLiteral("RECIBO"), true), 2, 0.3);
        EXPECT_NEAR(alto(QStringLiteral("TARJETA"), true), 0, 0.3) << c.cabecera;
        if (c.cabecera) {
            EXPECT_NEAR(alto(QStringLiteral("RECIBO"), true), 0, 0.3);
        }
    }
}

TEST_F(TicketPuerto, TicketCobradoConCambioYDosCopias)
{
    cobradoEnEfectivo();
    t->state<AjustesImpresion>().ImprimirFcobro = true;
    t->state<ParametrosDocumentos>().ImprimeHora = true;
    const auto &doc = t->state<DocumentoImpreso>();
    ASSERT_TRUE(imprimirticket(t.app(), false, false));
    ASSERT_TRUE(imprimirticket(t.app(), false, false));
    const QByteArray recibo = impreso();
    // Each copy carries the time once, and the amount paid with its change.
    EXPECT_EQ(recibo.count(" Ticket:123                 05/03/24 10:00\r\n"), 2) << recibo.toStdString();
    EXPECT_EQ(recibo.count("Pagado     1.210,00\r\nDevoluci\xa2n     6,60\r\n"), 2) << recibo.toStdString();
    EXPECT_EQ(recibo.count("EFECTIVO        \r\n"), 2);
    EXPECT_EQ(doc.FechaDocumento, QStringLiteral("05/03/24"));
}

// With the cash machine on, a receipt uses up the amount handed over: a
// later receipt of the same payment, though the machine is off by then,
// tells neither the amount paid nor the change.
TEST_F(TicketPuerto, ConCajonAutomaticoElEntregadoNoVuelveAImprimirse)
{
    cobradoEnEfectivo();
    t->state<EstadoCajon>().ConCajonAuto = true;
    ASSERT_TRUE(imprimirticket(t.app(), false, false));
    EXPECT_FALSE(t->state<DocumentoImpreso>().ImprimirEntregado);
    t->state<EstadoCajon>().ConCajonAuto = false;
    ASSERT_TRUE(imprimirticket(t.app(), false, false));
    const QByteArray recibo = impreso();
    EXPECT_EQ(recibo.count(" Ticket:123 "), 2) << recibo.toStdString();
    EXPECT_FALSE(recibo.contains("Pagado")) << recibo.toStdString();
    EXPECT_FALSE(recibo.contains("Devoluci\xa2n")) << recibo.toStdString();
}

// A receipt prints what the request made at its print says, whatever the
// print state holds by the time it prints: the amount paid and its change
// stay once the state is gone and the cash machine came on meanwhile, and
// the drawer of an own-consumption sale stays shut though the next sale is
// paid by card.
TEST_F(TicketPuerto, ElReciboSaleDelDocumentoYDeSuPeticion)
{
    cobradoEnEfectivo();
    const QString cajon = t.folder().file(QStringLiteral("cajon.prn"));
    QFile(cajon).open(QIODevice::WriteOnly);
    t->state<AjustesDispositivos>().PuertoCajon = cajon;
    const Documento d = DocumentoEnImpresion(t.app(), false);
    const OpcionesTicketEstrecho o = OpcionesEnImpresion(t.app(), false);
    test::BorraEstadoImpresion(t.app());
    t->state<EstadoCajon>().ConCajonAuto = true;
    t->state<EstadoCobro>().FormaPagoActual = QStringLiteral("TAR");
    ASSERT_TRUE(imprimirticket(t.app(), d, o));
    const QByteArray recibo = impreso();
    EXPECT_TRUE(recibo.contains(" Ticket:123 ")) << recibo.toStdString();
    EXPECT_TRUE(recibo.contains("Pagado     1.210,00\r\nDevoluci\xa2n     6,60\r\n"));
    EXPECT_EQ(QFile(cajon).size(), 0);
}

// The drawer before a paid receipt, by the payment method.
struct CasoCajonPuerto {
    const char *forma;
    const char *forma1;
    const char *forma2;
    bool cajonAutomatico;
    bool abre;
};

class CajonTicketPuerto : public TicketPuerto, public ::testing::WithParamInterface<CasoCajonPuerto>
{
};

TEST_P(CajonTicketPuerto, SeAbreSegunLaFormaDePago)
{
    const CasoCajonPuerto c = GetParam();
    carga("ticket_puerto");
    const QString cajon = t.folder().file(QStringLiteral("cajon.prn"));
    QFile(cajon).open(QIODevice::WriteOnly);
    t->state<AjustesDispositivos>().PuertoCajon = cajon;
    t->state<EstadoCajon>().ConCajonAuto = c.cajonAutomatico;
    auto &cobro = t->state<EstadoCobro>();
    cobro.FormaPagoActual = QString::fromLatin1(c.forma);
    cobro.FormaPago1Venta = QString::fromLatin1(c.forma1);
    cobro.FormaPago2Venta = QString::fromLatin1(c.forma2);
    ASSERT_TRUE(imprimirticket(t.app(), true, false));
    QFile f(cajon);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(!f.readAll().isEmpty(), c.abre);
    // A pre-ticket never opens it.
    f.close();
    QFile(cajon).open(QIODevice::WriteOnly | QIODevice::Truncate);
    ASSERT_TRUE(imprimirticket(t.app(), true, true));
    EXPECT_EQ(QFile(cajon).size(), 0);
}

INSTANTIATE_TEST_SUITE_P(Formas, CajonTicketPuerto,
                         ::testing::Values(CasoCajonPuerto{"CON", "", "", false, true},
                                           CasoCajonPuerto{"CON", "", "", true, false},
                                           CasoCajonPuerto{"TAR", "", "", true, true},
                                           CasoCajonPuerto{"COS", "", "", false, false},
                                           CasoCajonPuerto{"XXX", "TAR", "CON", false, true},
                                           CasoCajonPuerto{"XXX", "TAR", "CRE", false, false},
                                           CasoCajonPuerto{"XXX", "CON", "TAR", true, false}));

// A ticket whose name is set empty is still titled by its number and date.
TEST_F(TicketPuerto, UnTicketSinNombreSigueTitulandoseConSuNumero)
{
    carga("ticket_puerto");
    t->state<ParametrosDocumentos>().TextoDocT.clear();
    ASSERT_TRUE(imprimirticket(t.app(), false, false));
    const QByteArray recibo = impreso();
    EXPECT_TRUE(recibo.contains("\r\n :123                       05/03/24\r\n")) << recibo.toStdString();
}

TEST_F(TicketPuerto, UnPuertoQueNoEsUnPuertoSeAvisaYNoDejaFichero)
{
    carga("ticket_puerto");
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
