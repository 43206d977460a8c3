#include "printing/ticket_opos.h"
#include "printing/lineas_opos.h"
#include "printing/agrupa_lineas.h"
#include "printing/ticket_estrecho.h"

#include "printing/definicion_ticket.h"
#include "state/documento_impreso.h"
#include "printing/fichero_opos.h"
#include "printing/cajon_dinero.h"
#include "printing/impresoras_sistema.h"
#include "services/qr_recibo.h"
#include "state/parametros_documentos.h"
#include "state/ajustes_dispositivos.h"
#include "state/estado_cajon.h"

#include "core/mensajes.h"
#include "state/lineas_impresion.h"
#include "state/totales_venta.h"
#include "state/catalogo_cobros.h"
#include "core/venta_abierta.h"
#include "entrada_ticket.h"
#include "support/golden.h"
#include "support/test_app.h"
#include "state/ajustes_impresion.h"
#include "state/ajustes_impresoras.h"
#include "state/ajustes_conexion.h"

#include <QDialog>
#include <QDir>
#include <QImage>
#include <QTimer>
#include <gtest/gtest.h>

namespace tpv {
namespace {

class TicketOpos : public ::testing::Test
{
protected:
    void SetUp() override
    {
        t->state<AjustesImpresoras>().PuertoTicket = QStringLiteral("OPOS1");
        EstableceRutasOpos(t.app());
        QDir().mkpath(t->state<RutasOpos>().RutaOposTicket);
        // The ticket of the golden case; each test prints it its own way.
        impresion = test::CargaTicket(t.app(), test::EntradaGolden(QStringLiteral("ticket_opos")));
    }

    QByteArray trabajo()
    {
        const QDir dir(t->state<RutasOpos>().RutaOposTicket);
        const QStringList ficheros = dir.entryList(QDir::Files);
        if (ficheros.size() != 1)
            return "<" + QByteArray::number(ficheros.size()) + " trabajos>";
        QFile f(dir.filePath(ficheros[0]));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }

    test::TestApp t;
    test::ImpresionTicket impresion;
};

TEST_F(TicketOpos, UnTicketEnteroEnUnTrabajo)
{
    ASSERT_TRUE(ImprimeTicketOpos(t.app(), impresion.IvaIncluido, impresion.Preticket, QStringLiteral("OPOS1")));
    EXPECT_TRUE(test::matchesGolden(trabajo(), QStringLiteral("ticket_opos/opos.txt")));
    // nothing is left in the program folder, and no marker
    EXPECT_TRUE(QDir(t.folder().path()).entryList({QStringLiteral("Ticket_opos_*")}).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(QDir(t->state<RutasOpos>().RutaOposTicket).filePath(QStringLiteral("Espera.txt"))));
}

// The receipt prints from the document value and the request made at the
// print alone: with the print state gone it is the golden job, and the
// request keeps the guest charged and the entry tickets.
TEST_F(TicketOpos, ElReciboSaleDelDocumentoYDeSuPeticion)
{
    const auto imprimeSinEstado = [&] {
        Documento d = DocumentoEnImpresion(t.app(), impresion.IvaIncluido);
        AgrupaLineasDocumento(t.app(), d);
        const OpcionesTicketEstrecho o = OpcionesEnImpresion(t.app(), impresion.Preticket);
        test::BorraEstadoImpresion(t.app());
        QDir(t->state<RutasOpos>().RutaOposTicket).removeRecursively();
        QDir().mkpath(t->state<RutasOpos>().RutaOposTicket);
        EXPECT_TRUE(ImprimeTicketOpos(t.app(), d, o, QStringLiteral("OPOS1")));
        return trabajo();
    };
    EXPECT_TRUE(test::matchesGolden(imprimeSinEstado(), QStringLiteral("ticket_opos/opos.txt")));

    impresion = test::CargaTicket(t.app(), test::EntradaGolden(QStringLiteral("ticket_opos")));
    test::CargaPeticionCompleta(t.app());
    test::CompruebaPeticionCompleta(imprimeSinEstado());
}

TEST_F(TicketOpos, SinValorarYPreticketSinNumero)
{
    auto &doc = t->state<DocumentoImpreso>();
    doc.SinValorar = true;
    doc.PreticketSinNumero = true;
    ASSERT_TRUE(ImprimeTicketOpos(t.app(), true, true, QStringLiteral("OPOS1")));
    const QByteArray job = trabajo();
    EXPECT_TRUE(job.contains("1#1#completo#COMPROBANTE|05/03/24\r\n")) << job.constData();
    // The description goes in capitals, "É" in code page 850 (0x90) as in the whole ticket.
    EXPECT_TRUE(job.contains("1#1#venta#2,00|CAF\x90|\r\n")) << job.constData();
    EXPECT_FALSE(job.contains("Total"));
    EXPECT_FALSE(doc.SinValorar);  // one document only
}

// What belongs to one print is used up by it: the annulled document, the
// amount handed over under the cash machine and the guest charged print
// once, and the next document is free of them.
TEST_F(TicketOpos, LoDeUnaImpresionNoPasaALaSiguiente)
{
    auto &doc = t->state<DocumentoImpreso>();
    t->state<AjustesConexion>().ConHotel = true;
    t->state<EstadoCajon>().ConCajonAuto = true;
    doc.FormaPagoActual = QStringLiteral("CON");
    doc.DocumentoAnulado = QStringLiteral("TA0000000000005");
    doc.ImprimirEntregado = true;
    doc.ClienteHotel = QStringLiteral("Ana");
    doc.ApellidosClienteHotel = QStringLiteral("Ruiz");
    doc.HabitacionHotel = QStringLiteral("204");
    ASSERT_TRUE(ImprimeTicketOpos(t.app(), true, false, QStringLiteral("OPOS1")));
    QByteArray job = trabajo();
    EXPECT_TRUE(job.contains("3#3#centrado#Anula n Doc. TA0000000000005\r\n")) << job.constData();
    EXPECT_TRUE(job.contains("Habitacion: 204")) << job.constData();
    EXPECT_EQ(doc.DocumentoAnulado, QStringLiteral("0"));
    EXPECT_FALSE(doc.ImprimirEntregado);
    EXPECT_TRUE(doc.ClienteHotel.isEmpty());
    EXPECT_TRUE(doc.ApellidosClienteHotel.isEmpty());
    EXPECT_TRUE(doc.HabitacionHotel.isEmpty());

    QDir(t->state<RutasOpos>().RutaOposTicket).removeRecursively();
    QDir().mkpath(t->state<RutasOpos>().RutaOposTicket);
    ASSERT_TRUE(ImprimeTicketOpos(t.app(), true, false, QStringLiteral("OPOS1")));
    job = trabajo();
    EXPECT_FALSE(job.contains("Anula n Doc.")) << job.constData();
    EXPECT_FALSE(job.contains("Habitacion:")) << job.constData();
}

TEST_F(TicketOpos, ElErrorDeLaImpresoraSeAvisaYElDocumentoSeImprime)
{
    QDir().mkpath(t->state<RutasOpos>().RutaOposResultado);
    t.folder().write(QStringLiteral("OPOS1/result/error.txt"), "");
    QString aviso;
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
        aviso = t->state<EstadoDialogos>().TextoMensaje;
        d.accept();
    });
    EXPECT_TRUE(ImprimeTicketOpos(t.app(), false, false, QStringLiteral("OPOS1")));
    EXPECT_EQ(aviso, QStringLiteral("Hay un error en la impresora. OPOS1"));
    const QByteArray job = trabajo();
    // prices without VAT: the breakdown first, then the total
    EXPECT_LT(job.indexOf("Base"), job.indexOf("Total"));
    EXPECT_TRUE(job.endsWith("99#1#centrado#CORTE\r\n"));
}

// With the cash machine taking the cash, the receipt opens the drawer for
// the other methods only, and never for a pre-ticket.
TEST_F(TicketOpos, ConCajonAutomaticoElReciboAbreElCajonSoloSinEfectivo)
{
    struct Caso {
        const char *forma;
        bool cajonAuto, preticket, abre;
    };
    const Caso casos[] = {
        {"TAR", true, false, true},  {"CON", true, false, false}, {"COS", true, false, false},
        {"XXX", true, false, false}, {"TAR", true, true, false},  {"TAR", false, false, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.forma) + (c.cajonAuto ? " auto" : "") + (c.preticket ? " preticket" : ""));
        int aperturas = 0;
        t->state<AjustesDispositivos>().PuertoCajon = QStringLiteral("OPOS");
        t->state<DispositivosCajon>().AbreCajonOpos = [&](App &) { return ++aperturas > 0; };
        t->state<EstadoCajon>().ConCajonAuto = c.cajonAuto;
        t->state<DocumentoImpreso>().FormaPagoActual = QString::fromLatin1(c.forma);
        ASSERT_TRUE(ImprimeTicketOpos(t.app(), true, c.preticket, QStringLiteral("OPOS1")));
        EXPECT_EQ(aperturas, c.abre ? 1 : 0);
    }
}

// A ticket whose name is set empty is titled all the same: its number and
// date still print.
TEST_F(TicketOpos, UnTituloSinNombreLlevaElNumeroYLaFecha)
{
    t->state<ParametrosDocumentos>().TextoDocT.clear();
    ASSERT_TRUE(ImprimeTicketOpos(t.app(), impresion.IvaIncluido, impresion.Preticket, QStringLiteral("OPOS1")));
    const QByteArray job = trabajo();
    EXPECT_TRUE(job.contains("1#1#completo# : A/12|05/03/24\r\n")) << job.constData();
}

// The receipt QR picture made for the document prints as a page of its own
// on the printer of that name and the job ends there, without a picture
// element or the cut; a picture that does not come leaves the job cut.
TEST_F(TicketOpos, ElQrDelReciboSaleEnSuPaginaYElTrabajoQuedaSinCorte)
{
    t->state<EstadoQrRecibo>().EsperaQrMs = 3000;
    ASSERT_TRUE(QDir().mkpath(t.folder().file(QStringLiteral("qr/qr"))));
    const QString imagen = t.folder().file(QStringLiteral("qr/qr/qr.bmp"));
    QTimer generador;
    bool hazQr = true;
    QObject::connect(&generador, &QTimer::timeout, [&] {
        if (hazQr && t.folder().exists(QStringLiteral("qr/qr/doc.qr")) && !QFile::exists(imagen)) {
            QImage qr(21, 21, QImage::Format_Mono);
            qr.fill(0);
            qr.save(imagen, "BMP");
        }
    });
    generador.start(5);
    const QString pdf = t.folder().file(QStringLiteral("qr.pdf"));
    QString pedida;
    auto &sistema = t->state<ImpresorasSistema>();
    sistema.Instaladas = [] { return QStringList{QStringLiteral("OPOS1")}; };
    sistema.Comienza = [&](platform::PageOutput &salida, const QString &nombre) {
        pedida = nombre;
        return salida.beginPdf(pdf, QStringLiteral("QR"));
    };

    ASSERT_TRUE(ImprimeTicketOpos(t.app(), impresion.IvaIncluido, impresion.Preticket, QStringLiteral("OPOS1")));
    QByteArray job = trabajo();
    EXPECT_EQ(pedida, QStringLiteral("OPOS1"));
    EXPECT_GT(QFileInfo(pdf).size(), 0);
    EXPECT_FALSE(QFile::exists(imagen)) << "a printed picture is removed";
    EXPECT_FALSE(job.contains("CORTE")) << job.constData();
    EXPECT_FALSE(job.contains("qr.bmp")) << job.constData();
    EXPECT_TRUE(job.endsWith("1#2#centrado#Vuelva pronto\r\n")) << job.constData();

    // No picture in time: no page, and the job is cut.
    hazQr = false;
    pedida.clear();
    t->state<EstadoQrRecibo>().EsperaQrMs = 50;
    QDir(t->state<RutasOpos>().RutaOposTicket).removeRecursively();
    QDir().mkpath(t->state<RutasOpos>().RutaOposTicket);
    ASSERT_TRUE(ImprimeTicketOpos(t.app(), impresion.IvaIncluido, impresion.Preticket, QStringLiteral("OPOS1")));
    job = trabajo();
    EXPECT_TRUE(pedida.isEmpty());
    EXPECT_TRUE(job.endsWith("99#1#centrado#CORTE\r\n")) << job.constData();
}

TEST_F(TicketOpos, UnaCarpetaDeTrabajosQueNoExisteFallaSinDejarMedioTrabajo)
{
    QDir(t->state<RutasOpos>().RutaOposTicket).removeRecursively();
    EXPECT_FALSE(ImprimeTicketOpos(t.app(), true, false, QStringLiteral("OPOS1")));
    EXPECT_TRUE(t.dayLog().contains(QStringLiteral("Generar copia opos")));
}

// A listing of report lines as one job: the header texts trimmed (bold at
// size 2), each line at size 3 (an empty one too), the footer
// texts as they are, the cut; without header and footer the lines alone.
// An error the print program left stops it before any file is written.
TEST_F(TicketOpos, UnListadoEnUnTrabajoConCabeceraYPie)
{
    auto &tt = t->state<TextosTicket>();
    for (DefinicionTicket &d : tt.DefinicionesTicket)
        d.Mostrar = false;
    tt.DefinicionesTicket[0] = DefinicionTicket{{}, QStringLiteral("  BAR DEMO  "), true, false, true};
    tt.DefinicionesTicket[1] = DefinicionTicket{{}, QStringLiteral("no se imprime"), false, false, false};
    tt.DefinicionesTicket[6] = DefinicionTicket{{}, QStringLiteral(" Gracias "), false, true, true};
    t->state<AjustesImpresion>().ImprimeLogo = false;
    const QStringList lineas{QString(), QStringLiteral("Reserva n 12 # mesa|5")};
    ASSERT_TRUE(ImprimeLineasOpos(t.app(), QStringLiteral("OPOS1"), lineas, true, true));
    QByteArray job = trabajo();
    // A "#" of a line would split its element: it prints as a blank.
    EXPECT_EQ(job, QByteArray("1#2#centrado#BAR DEMO\r\n1#3#centrado#\r\n1#3#centrado#Reserva n 12   mesa|5\r\n"
                              "1#4#centrado# Gracias \r\n99#1#centrado#CORTE\r\n"));
    EXPECT_FALSE(job.contains("no se imprime"));

    QDir(t->state<RutasOpos>().RutaOposTicket).removeRecursively();
    QDir().mkpath(t->state<RutasOpos>().RutaOposTicket);
    ASSERT_TRUE(ImprimeLineasOpos(t.app(), QStringLiteral("OPOS1"), lineas, false, false));
    job = trabajo();
    EXPECT_EQ(job.count("\r\n"), 3) << job.constData();
    EXPECT_TRUE(job.startsWith("1#3#centrado#\r\n")) << job.constData();

    QDir(t->state<RutasOpos>().RutaOposTicket).removeRecursively();
    QDir().mkpath(t->state<RutasOpos>().RutaOposTicket);
    QDir().mkpath(t->state<RutasOpos>().RutaOposResultado);
    t.folder().write(QStringLiteral("OPOS1/result/error.txt"), "");
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [this](QDialog &d) {
        EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QStringLiteral("Hay un error en la impresora. OPOS1"));
        d.accept();
    });
    EXPECT_FALSE(ImprimeLineasOpos(t.app(), QStringLiteral("OPOS1"), lineas, true, true));
    EXPECT_EQ(trabajo(), QByteArray("<0 trabajos>"));
}

} // namespace
} // namespace tpv
