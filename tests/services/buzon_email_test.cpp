// The e-mail screen and the outbox attachments: a mail goes to the outbox as
// its own text file under its own address; without an outbox it waits in
// the mail queue, alone; attachment names never leave the folder.
#include "services/buzon_email.h"

#include "services/aviso_recarga.h"
#include "services/cola_correo.h"
#include "services/pedidos_csv.h"
#include "core/registro_diario.h"
#include "state/ajustes_conexion.h"
#include "state/parametros_documentos.h"

#include "state/ajustes_caja.h"
#include "state/estado_dispositivos_inicio.h"
#include "state/destino_email.h"
#include "state/textos_pantallas_email.h"
#include "support/test_app.h"

#include <QCursor>
#include <QDir>
#include <QGuiApplication>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>

#include "backoffice/listados.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace {

using namespace tpv;
using platform::ScriptedDialogs;

class BuzonEmailTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        t->state<DispositivosInicio>().EnvioEmailCarpeta = true;
        t->state<AjustesCaja>().CarpetaEmail = t.folder().file(QStringLiteral("envio"));
        kAjusteCodigoInstalacion.guarda(t.app(), QStringLiteral("BAR7"));
    }

    QStringList salida() const { return QDir(t.folder().file(QStringLiteral("envio"))).entryList(QDir::Files); }

    QByteArray lee(const QString &nombre) const
    {
        return t.folder().read(QStringLiteral("envio/") + nombre).value_or(QByteArray("<no existe>"));
    }

    mutable test::TestApp t;
};

TEST_F(BuzonEmailTest, AttachmentNamesCarryAddressesAndCodeAndStayInTheOutbox)
{
    struct Caso {
        const char *direcciones, *codigo, *adjunto, *nombre;
    } casos[] = {
        {"a@b.es;c@d.es", "BAR7", "Listado.csv", "a@b.es;c@d.es#BAR7{Listado.csv"},
        {"  ", "BAR7", "Ventas.xlsx", "#BAR7{Ventas.xlsx"},
        {"x#y{z@b.es", "A#1{", "L.csv", "x_y_z@b.es#A_1_{L.csv"},
        {"../a@b.es", "BAR7", "../../etc/passwd", "..-a@b.es#BAR7{..-..-etc-passwd"},
        {"a@b.es", "BAR7", "C:\\x\ny.csv", "a@b.es#BAR7{C__xy.csv"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        kAjusteCodigoInstalacion.guarda(t.app(), QString::fromUtf8(c.codigo));
        EXPECT_EQ(NombreAdjuntoBuzon(t.app(), QString::fromUtf8(c.direcciones), QString::fromUtf8(c.adjunto)),
                  QString::fromUtf8(c.nombre));
    }
    kAjusteCodigoInstalacion.guarda(t.app(), QStringLiteral("BAR7"));

    // Copied whole, replacing one of that name; moved when asked.
    ASSERT_TRUE(t.folder().write(QStringLiteral("Docs/l.csv"), "uno;dos\r\n"));
    const QString origen = t.folder().file(QStringLiteral("Docs/l.csv"));
    ASSERT_TRUE(t.folder().write(QStringLiteral("envio/a@b.es#BAR7{../l.csv"), "viejo"));
    const QString ruta = DejaAdjuntoBuzon(t.app(), QStringLiteral("a@b.es"), origen, QStringLiteral("../l.csv"));
    EXPECT_EQ(ruta, t.folder().file(QStringLiteral("envio/a@b.es#BAR7{..-l.csv")));
    EXPECT_EQ(lee(QStringLiteral("a@b.es#BAR7{..-l.csv")), QByteArray("uno;dos\r\n"));
    EXPECT_TRUE(QFile::exists(origen));
    EXPECT_FALSE(DejaAdjuntoBuzon(t.app(), QString(), origen, QStringLiteral("m.csv"), true).isEmpty());
    EXPECT_FALSE(QFile::exists(origen));
    EXPECT_EQ(lee(QStringLiteral("#BAR7{m.csv")), QByteArray("uno;dos\r\n"));
    // Nothing to copy: nothing left behind, the failure is logged.
    const QStringList antes = salida();
    EXPECT_TRUE(DejaAdjuntoBuzon(t.app(), QString(), origen, QStringLiteral("n.csv")).isEmpty());
    EXPECT_EQ(salida(), antes);
    EXPECT_TRUE(t.dayLog().contains(QStringLiteral("No se puede enviar a la carpeta email")));
}

TEST_F(BuzonEmailTest, MailsWithoutOutboxWaitEachWithItsOwnAddress)
{
    t->state<DestinoEmail>().EmailDestinatario = QStringLiteral("jefe@bar.es");
    t->state<AjustesCaja>().CarpetaEmail.clear();
    // No outbox: kept pending, and the user is told.
    for (const QStringList &cuerpo : {QStringList{QString(), QStringLiteral("uno")}, QStringList{QStringLiteral("dos")}}) {
        t.dialogs().expect(QStringLiteral("FrmEmail"), nullptr);
        t.dialogs().expect(QStringLiteral("FrmMensaje"), ScriptedDialogs::accept());
        EXPECT_FALSE(EnviaEmail(t.app(), cuerpo, QStringLiteral("Cierre de caja")));
        EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje,
                  QStringLiteral("No hay carpeta de envío de email: el mensaje queda pendiente"));
    }
    ASSERT_EQ(CorreosEnCola(t.app()).size(), 2);
    EXPECT_EQ(CorreosEnCola(t.app()).at(0).mensaje.cuerpo, QStringLiteral("uno"));
    EXPECT_FALSE(t.dayLog().contains(QStringLiteral("enviado")));

    // With the outbox the third mail goes as its own file; the two waiting
    // follow under the address and subject they were written for.
    t->state<AjustesCaja>().CarpetaEmail = t.folder().file(QStringLiteral("envio"));
    t->state<DestinoEmail>().EmailDestinatario = QStringLiteral("otro@bar.es");
    t.dialogs().expect(QStringLiteral("FrmEmail"), nullptr);
    EXPECT_TRUE(EnviaEmail(t.app(), {QStringLiteral("tres")}, QStringLiteral("Caja 1 12/03/2025 21:30")));
    EXPECT_EQ(salida(), (QStringList{QStringLiteral("jefe@bar.es#Cierre de caja.txt"),
                                     QStringLiteral("otro@bar.es#Caja 1 12-03-2025 21_30.txt")}));
    EXPECT_EQ(lee(QStringLiteral("otro@bar.es#Caja 1 12-03-2025 21_30.txt")), QByteArray("BAR7\r\ntres\r\n"));
    EXPECT_EQ(lee(QStringLiteral("jefe@bar.es#Cierre de caja.txt")), QByteArray("BAR7\r\nuno\r\nBAR7\r\ndos\r\n"));
    EXPECT_TRUE(CorreosEnCola(t.app()).isEmpty());
    EXPECT_TRUE(t.dayLog().contains(QStringLiteral("Email Caja 1 12/03/2025 21:30 enviado")));
    QDir(t.folder().file(QStringLiteral("envio"))).removeRecursively();

    // No address: the subject alone; the same subject again appends a block.
    t->state<DestinoEmail>().EmailDestinatario = QStringLiteral("  ");
    for (int i = 0; i < 2; ++i) {
        t.dialogs().expect(QStringLiteral("FrmEmail"), nullptr);
        EXPECT_TRUE(EnviaEmail(t.app(), {QStringLiteral("x")}, QStringLiteral("Cierre de caja")));
    }
    EXPECT_EQ(lee(QStringLiteral("Cierre de caja.txt")), QByteArray("BAR7\r\nx\r\nBAR7\r\nx\r\n"));
}

// Whatever the process's umask, the outbox's files (names and addresses of
// customers) are their owner's only, the export they carry too, and no
// temporary file is left beside them.
TEST_F(BuzonEmailTest, CustomerFilesAreTheOwnersOnlyUnderAnOpenUmask)
{
    const mode_t antes = ::umask(0);
    t->state<DestinoEmail>().EmailDestinatario = QStringLiteral("jefe@bar.es");
    t.dialogs().expect(QStringLiteral("FrmEmail"), nullptr);
    EXPECT_TRUE(EnviaEmail(t.app(), {QStringLiteral("Ana Ruiz 12345678Z")}, QStringLiteral("Clientes")));
    const QString csv = ExportaVisorCsv(t.app(), PreparaListadoVisor({QStringLiteral("Ana Ruiz"), QStringLiteral("1,00")}));
    ASSERT_FALSE(csv.isEmpty());
    EXPECT_FALSE(DejaAdjuntoBuzon(t.app(), QStringLiteral("jefe@bar.es"), csv, QStringLiteral("Clientes.csv")).isEmpty());
    t->state<AjustesCaja>().CarpetaEmail.clear();
    t.dialogs().expect(QStringLiteral("FrmEmail"), nullptr);
    t.dialogs().expect(QStringLiteral("FrmMensaje"), ScriptedDialogs::accept());
    EXPECT_FALSE(EnviaEmail(t.app(), {QStringLiteral("pendiente")}, QStringLiteral("Clientes")));
    ::umask(antes);
    ASSERT_EQ(CorreosEnCola(t.app()).size(), 1);
    QStringList ficheros{csv, CarpetaColaCorreo(t.app()) + u'/' + CorreosEnCola(t.app()).first().id + QStringLiteral(".json")};
    for (const QString &f : salida())
        ficheros << t.folder().file(QStringLiteral("envio/") + f);
    EXPECT_EQ(salida().size(), 2);
    for (const QString &f : ficheros) {
        SCOPED_TRACE(f.toStdString());
        ASSERT_TRUE(QFile::exists(f));
        struct stat datos {};
        ASSERT_EQ(::stat(QFile::encodeName(f).constData(), &datos), 0);
        EXPECT_EQ(datos.st_mode & 0777, 0600u);
    }
}

TEST_F(BuzonEmailTest, AnOutboxThatCannotBeWrittenKeepsTheMailPending)
{
    // The outbox path is a plain file: no folder can be made there.
    ASSERT_TRUE(t.folder().write(QStringLiteral("ocupado"), "x"));
    t->state<AjustesCaja>().CarpetaEmail = t.folder().file(QStringLiteral("ocupado"));
    t.dialogs().expect(QStringLiteral("FrmEmail"), nullptr);
    t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), ScriptedDialogs::accept());
    EXPECT_FALSE(EnviaEmail(t.app(), {QStringLiteral("uno")}, QStringLiteral("Cierre de caja")));
    EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje,
              QStringLiteral("El email Cierre de caja queda pendiente de envío: No se puede enviar a la carpeta email"));
    EXPECT_TRUE(t.dayLog().contains(QStringLiteral("Email Cierre de caja Fallo No se puede enviar a la carpeta email")));
    ASSERT_EQ(CorreosEnCola(t.app()).size(), 1);
    EXPECT_EQ(CorreosEnCola(t.app()).first().mensaje.cuerpo, QStringLiteral("uno"));
    EXPECT_EQ(CorreosEnCola(t.app()).first().intentos, 1);
}

// The screen shows the busy pointer from its making until the send ends;
// the default arrow is back before a notice and after the screen.
TEST_F(BuzonEmailTest, TheScreenShowsTheBodyAndClosesItself)
{
    const auto ocupado = [] { return QGuiApplication::overrideCursor() && QGuiApplication::overrideCursor()->shape() == Qt::WaitCursor; };
    {
        FrmEmail pantalla(t.app(), {QString(), QStringLiteral("  "), QStringLiteral("Ventas"), QString(), QStringLiteral("fin")});
        pantalla.AsuntoEmail = QStringLiteral("Cierre de caja");
        EXPECT_TRUE(ocupado());
        EXPECT_EQ(pantalla.Label1->text(), QStringLiteral("Gestion de Envios"));
        EXPECT_EQ(pantalla.txtMessageText->toPlainText(), QStringLiteral("Ventas\n\nfin"));
        t.dialogs().expect(QStringLiteral("FrmEmail"), nullptr);
        EXPECT_EQ(t->dialogs().show(pantalla), QDialog::Accepted);
        EXPECT_TRUE(pantalla.Enviado());
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }
    EXPECT_EQ(lee(QStringLiteral("Cierre de caja.txt")), QByteArray("BAR7\r\nVentas\r\n\r\nfin\r\n"));

    // A mail that waits: the notice shows the default arrow.
    t->state<AjustesCaja>().CarpetaEmail.clear();
    bool ocupadoEnAviso = true;
    t.dialogs().expect(QStringLiteral("FrmEmail"), nullptr);
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
        ocupadoEnAviso = ocupado();
        d.accept();
    });
    EXPECT_FALSE(EnviaEmail(t.app(), {QStringLiteral("uno")}, QStringLiteral("Cierre de caja")));
    t.dialogs().verifyAllShown();
    EXPECT_FALSE(ocupadoEnAviso);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(t.dayLog().contains(QStringLiteral("Email Cierre de caja Fallo No hay carpeta de envio")));

    // A screen made and never shown leaves no busy pointer behind.
    { FrmEmail sinMostrar(t.app(), {QStringLiteral("x")}); }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(DameEmailValido, TheFirstWordWhenItHoldsADotAfterItsAt)
{
    const struct {
        const char *texto, *direccion;
    } casos[] = {
        {"  ana@bar.es 600 111 222", "ana@bar.es"},
        {"ana@bar.es", "ana@bar.es"},
        {"ana@bar", ""},
        {"ana.lopez@bar.es", ""},  // only the first "." is looked at
        {"bar.es", ""},
        {"", ""},
        {"Sin Email", ""},
    };
    for (const auto &c : casos)
        EXPECT_EQ(DameEmailValido(QString::fromUtf8(c.texto)), QString::fromUtf8(c.direccion)) << c.texto;
}

// The top-up notice: one addressed outbox file, the installation code
// first, then the report header lines and the notice; a second notice to
// the same address is added to it.
TEST_F(BuzonEmailTest, TheTopUpNoticeIsAnAddressedFileOfTheOutbox)
{
    t->state<ParametrosDocumentos>().CabListado1 = QStringLiteral("BAR DEMO");
    t->state<ParametrosDocumentos>().CabListado3 = QStringLiteral("C/ Mayor 1");
    ASSERT_TRUE(EnviaAvisoRecargaTarjeta(t.app(), QStringLiteral("pepa@correo.es"), QStringLiteral("Pepa"), Centimos{125000}, Centimos{127550}));
    const QByteArray aviso = "BAR7\r\nBAR DEMO\r\nC/ Mayor 1\r\n\r\n\r\n\r\n"
                             "Estimado Pepa le queremos informar que su tarjeta prepago a sido\r\n"
                             "recargada con 1.250,00  con lo que su tarjeta tiene \r\n"
                             "un saldo total de  1.275,50 .\r\n\r\n"
                             "Esperamos volver a verle pronto\r\n\r\n";
    EXPECT_EQ(salida(), QStringList{QStringLiteral("pepa@correo.es#Aviso de recarga de tarjeta.txt")});
    EXPECT_EQ(lee(QStringLiteral("pepa@correo.es#Aviso de recarga de tarjeta.txt")), aviso);
    // The twin sender screen is prepared for the notice, never shown.
    EXPECT_EQ(t->state<TextosFrmEmail2>().AsuntoEmail, QStringLiteral("Aviso de recarga de tarjeta"));
    EXPECT_EQ(t->state<TextosFrmEmail2>().DirrEmail, QStringLiteral("pepa@correo.es"));
    EXPECT_TRUE(t.dialogs().shown().isEmpty());
    ASSERT_TRUE(EnviaAvisoRecargaTarjeta(t.app(), QStringLiteral("pepa@correo.es"), QStringLiteral("Pepa"), Centimos{125000}, Centimos{127550}));
    EXPECT_EQ(lee(QStringLiteral("pepa@correo.es#Aviso de recarga de tarjeta.txt")), aviso + aviso);
    // Without the outbox in use nothing is written.
    t->state<DispositivosInicio>().EnvioEmailCarpeta = false;
    EXPECT_TRUE(EnviaAvisoRecargaTarjeta(t.app(), QStringLiteral("luis@correo.es"), QStringLiteral("Luis"), Centimos{500}, Centimos{500}));
    EXPECT_EQ(salida().size(), 1);
    // The Telegram copy is the notice as written, header lines included.
    t->state<AjustesCaja>().ConTelegram = true;
    EXPECT_TRUE(EnviaAvisoRecargaTarjeta(t.app(), QStringLiteral("luis@correo.es"), QStringLiteral("Luis"), Centimos{500}, Centimos{500}));
    EXPECT_EQ(t.folder().read(QStringLiteral("Telegram/Envio/luis@correo.es#Aviso de recarga de tarjeta.txt")).value_or(QByteArray()),
              "luis@correo.es#Aviso de recarga de tarjeta\r\nBAR DEMO\r\nC/ Mayor 1\r\n\r\n\r\n\r\n"
              "Estimado Luis le queremos informar que su tarjeta prepago a sido\r\n"
              "recargada con 5,00  con lo que su tarjeta tiene \r\n"
              "un saldo total de  5,00 .\r\n\r\n"
              "Esperamos volver a verle pronto\r\n\r\n");
}

// The order display's files: one line per order, once, with its time and
// whether it is taken away; ALGONUEVO.csv holds the time of the last one.
TEST_F(BuzonEmailTest, AnOrderSentToTheKitchenIsListedOnceForTheOrderDisplay)
{
    t->state<AjustesConexion>().RutaServidorDatos = QStringLiteral("LOCAL");
    EXPECT_EQ(CarpetaPedidosCsv(t.app()), DameRutaPrograma(t.app()));
    t.app().clock().set(QDateTime(QDate(2025, 3, 12), QTime(21, 4, 9)));
    EscribePedidoCsv(t.app(), QStringLiteral("152"), true);
    t.app().clock().set(QDateTime(QDate(2025, 3, 12), QTime(21, 5, 0)));
    EscribePedidoCsv(t.app(), QStringLiteral(" 152 "), false);
    EscribePedidoCsv(t.app(), QStringLiteral("153"), false);
    EXPECT_EQ(t.folder().read(QStringLiteral("pedidos.csv")).value_or(QByteArray()),
              QByteArray("152;12/03/25 21:04:09;LLEVAR\r\n153;12/03/25 21:05:00;LOCAL\r\n"));
    EXPECT_EQ(t.folder().read(QStringLiteral("ALGONUEVO.csv")).value_or(QByteArray()), QByteArray("12/03/25 21:05:00\r\n"));

    const struct {
        const char *contenido, *pedido;
        bool existe;
    } casos[] = {
        {"152\r\n", "152", false},
        {" 152 ;x;LOCAL\r\n", "152", true},
        {"1520;x;LOCAL\r\n", "152", false},
        {"", "152", false},
    };
    for (const auto &c : casos) {
        ASSERT_TRUE(t.folder().write(QStringLiteral("otro.csv"), QByteArray(c.contenido)));
        EXPECT_EQ(ExistePedidoCsv(t.folder().file(QStringLiteral("otro.csv")), QString::fromLatin1(c.pedido)), c.existe)
            << c.contenido;
    }
    EXPECT_FALSE(ExistePedidoCsv(t.folder().file(QStringLiteral("no.csv")), QStringLiteral("1")));
    // A folder that cannot be written: the day log says so.
    t->state<AjustesConexion>().RutaServidorDatos = QStringLiteral("/proc/no-existe");
    EscribePedidoCsv(t.app(), QStringLiteral("154"), false);
    EXPECT_TRUE(t.dayLog().contains(QStringLiteral("No se puede escribir pedido")));
}

} // namespace
