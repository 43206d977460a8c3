/*
 * Exercises the path that hands a ticket to an OPOS printer as text: elements become lines with
 * fields split by "#", the lines are appended to a job file in the program folder, and the
 * finished file is moved to the printer's job folder. EstableceRutasOpos derives the folders from
 * the ticket and drawer ports and keeps them in the app's state, so the ports are set first and
 * the routes read afterwards. Tests that touch files or settings work on a TestApp of their own,
 * built locally or by the EntregaOpos fixture.
 */
#include "printing/fichero_opos.h"

#include "core/mensajes.h"
#include "core/registro_diario.h"
#include "core/sistema.h"
#include "printing/comandos_impresora.h"
#include "printing/texto_impresora.h"
#include "state/ajustes_dispositivos.h"
#include "state/ajustes_impresoras.h"
#include "support/test_app.h"

#include "printing/lineas_impresora.h"

#include <QDialog>
#include <QDir>
#include <QRegularExpression>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace tpv {
namespace {

// The four fields are type, size, alignment and text. An alignment outside 1 to 7 or equal to 7
// leaves its field empty, and so does size 5 on types 2 and 9. Barcodes, QR, logo and cut are
// written with size 1 whatever is asked, so {6, 4, 1} gives "BARRAS_QR#1#centrado", while type 7
// keeps its 4. LineaOpos does not filter the text: "CAFE #2" keeps its "#".
TEST(FicheroOpos, LineaDeCadaElemento)
{
    const struct {
        int tipo, tamano, alineacion;
        const char *texto;
        const char *esperada;
    } casos[] = {
        {1, 1, 0, "Firma", "1#1##Firma"},
        {1, 1, 7, "Firma", "1#1##Firma"},
        {2, 5, 2, "Cliente", "2##izquierda#Cliente"},
        {3, 2, 3, "ANULADO", "3#2#derecha#ANULADO"},
        {4, 3, 6, "Total|12,40", "5#3#completo#Total|12,40"},
        {1, 1, 4, "2,00|CAFE|2,40", "1#1#venta#2,00|CAFE|2,40"},
        {1, 1, 5, "2|CAFE #2|1,20|2,40", "1#1#venta_punit#2|CAFE #2|1,20|2,40"},
        {5, 5, 1, "8412345678905", "BARRAS_13#1#centrado#8412345678905"},
        {6, 4, 1, "https://x", "BARRAS_QR#1#centrado#https://x"},
        {8, 3, 1, "-", "LOGO#1#centrado#-"},
        {9, 2, 1, "-", "LINEA#2#centrado#-"},
        {9, 5, 1, "-", "LINEA##centrado#-"},
        {99, 4, 1, "lo que sea", "99#1#centrado#CORTE"},
        {7, 4, 1, "x", "7#4#centrado#x"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(LineaOpos(c.tipo, c.tamano, c.alineacion, QString::fromUtf8(c.texto)), QString::fromUtf8(c.esperada))
            << c.tipo << "/" << c.tamano << "/" << c.alineacion;
}

// Three calls with one name must give three lines in call order, each ended by CR LF.
TEST(FicheroOpos, ElPrimerElementoCreaYLosDemasSeAnaden)
{
    test::TestApp t;
    const QString fichero = QStringLiteral("Ticket_opos_CAJA1_14300557.txt");
    ASSERT_TRUE(EscribeLineaOpos(t.app(), fichero, 1, 1, 1, ConvierteAcentos(QStringLiteral("Año"))));
    ASSERT_TRUE(EscribeLineaOpos(t.app(), fichero, 4, 3, 6, QStringLiteral("Total|12,40") + DameCodigoEuro(t.app(), 9)));
    // A cut needs no text of its own: the null string given here comes out as "CORTE".
    ASSERT_TRUE(EscribeLineaOpos(t.app(), fichero, 99, 1, 1, QString()));
    // Converted letters and euro bytes reach the file as bytes.
    EXPECT_EQ(t.folder().read(fichero),
              QByteArray("1#1#centrado#A\xa4o\r\n"
                         "5#3#completo#Total|12,40 \x1bt\x13\xd5\x1bt\r\n"
                         "99#1#centrado#CORTE\r\n"));
}

// A "#" or a line break inside an article name would otherwise be read as a new field or a new
// element, here even a paper cut. Each such character becomes one blank, so CR LF leaves two,
// while "|" stays because it separates the columns inside a sale line.
TEST(FicheroOpos, ElTextoNoAnadeCamposNiElementos)
{
    test::TestApp t;
    const QString fichero = QStringLiteral("Ticket_opos_CAJA1_14300558.txt");
    ASSERT_TRUE(EscribeLineaOpos(t.app(), fichero, 1, 1, 4, QStringLiteral("1|Pizza #2\r\n99#1#centrado#CORTE|9,50")));
    ASSERT_TRUE(EscribeLineaOpos(t.app(), fichero, 99, 1, 1, QString()));
    EXPECT_EQ(t.folder().read(fichero), QByteArray("1#1#venta#1|Pizza  2  99 1 centrado CORTE|9,50\r\n"
                                                   "99#1#centrado#CORTE\r\n"));
    EXPECT_EQ(CampoOpos(QStringLiteral("a#b\nc\rd")), QStringLiteral("a b c d"));
}

TEST(FicheroOpos, ElementoQueNoSePuedeEscribirSeDice)
{
    test::TestApp t;
    // A folder that already has the job's name makes opening the file fail.
    ASSERT_TRUE(QDir(t.folder().path()).mkdir(QStringLiteral("ocupado.txt")));
    EXPECT_FALSE(EscribeLineaOpos(t.app(), QStringLiteral("ocupado.txt"), 1, 1, 1, QStringLiteral("x")));
    EXPECT_TRUE(t->state<EstadoRegistro>().UltimoTextoLog.startsWith(
        QStringLiteral("Fallo al escribir el fichero de impresion ocupado.txt")));
}

// The number at the end of a job file's name: 100 - 99 x r to the nearest,
// a half to the even number, so both ends are reached from the draw.
TEST(FicheroOpos, NumeroDelSorteo)
{
    const struct {
        double r;
        int numero;
    } casos[] = {
        {0.0, 100},
        {0.25, 75},      // 75.25
        {0.5, 50},       // 50.5, a half: to the even number
        {0.75, 26},      // 25.75
        {0.999999, 1},
    };
    for (const auto &c : casos)
        EXPECT_EQ(NumeroAleatorioDeSorteo(c.r), c.numero) << c.r;
    // The draw is random, so only its range can be checked; the exact values are covered by the
    // table above.
    for (int i = 0; i < 1000; ++i) {
        const int n = DameNumeroAleatorio();
        EXPECT_GE(n, 1);
        EXPECT_LE(n, 100);
    }
}

// A relative port is a folder under the program's and an absolute one is used as it is.
// Backslashes become slashes, and "opos" counts in either case but keeps its spelling in the path.
TEST(FicheroOpos, CarpetasSegunLaImpresoraDeTickets)
{
    test::TestApp t;
    const QString programa = t.folder().path();
    const struct {
        QString puerto, trabajos, resultado;
    } casos[] = {
        {"OPOS1", programa + "/OPOS1/opos_ticket", programa + "/OPOS1/result"},
        {"/srv/OPOS", "/srv/OPOS/opos_ticket", "/srv/OPOS/result"},
        {"impresoras\\opos2", programa + "/impresoras/opos2/opos_ticket", programa + "/impresoras/opos2/result"},
        {"TICKET", "", ""},
    };
    // One app serves all the cases, so the last one, a port without OPOS, also proves that routes
    // left by an earlier printer are emptied.
    for (const auto &c : casos) {
        t->state<AjustesImpresoras>().PuertoTicket = c.puerto;
        EstableceRutasOpos(t.app());
        EXPECT_EQ(t->state<RutasOpos>().RutaOposTicket, c.trabajos) << c.puerto.toStdString();
        EXPECT_EQ(t->state<RutasOpos>().RutaOposResultado, c.resultado) << c.puerto.toStdString();
    }
}

// The drawer uses files when both ports are the same, ignoring case, and name an OPOS printer:
// "OPOS1" with "OPOS2" fails the first condition, "COM1" twice the second. The path keeps the
// drawer port's spelling, and the two leading backslashes of a network name end as one slash.
TEST(FicheroOpos, ElCajonVaPorFicherosSoloEnLaImpresoraOpos)
{
    test::TestApp t;
    const QString programa = t.folder().path();
    const struct {
        QString cajon, ticket, carpeta;
    } casos[] = {
        {"OPOS_CAJON", "opos_cajon", programa + "/OPOS_CAJON/CAJON"},
        {"\\\\SERVIDOR\\OPOS", "\\\\servidor\\opos", "/SERVIDOR/OPOS/CAJON"},
        {"OPOS1", "OPOS2", ""},
        {"OPOS", "COM1", ""},
        {"COM1", "COM1", ""},
    };
    for (const auto &c : casos) {
        t->state<AjustesDispositivos>().PuertoCajon = c.cajon;
        t->state<AjustesImpresoras>().PuertoTicket = c.ticket;
        EstableceRutasOpos(t.app());
        EXPECT_EQ(t->state<RutasOpos>().OposCajon, !c.carpeta.isEmpty()) << c.cajon.toStdString();
        EXPECT_EQ(t->state<RutasOpos>().RutaOposCajon, c.carpeta) << c.cajon.toStdString();
    }
}

// Till name and clock are fixed, so the number at the end is the only part of a job's name that
// varies; nombre(57) is "Ticket_opos_CAJA1_14300557.txt".
class EntregaOpos : public ::testing::Test
{
protected:
    void SetUp() override
    {
        t->state<EstadoSistema>().NombreEquipoGuardado = QStringLiteral("CAJA1");
        t->clock().set(QDateTime(QDate(2024, 3, 5), QTime(14, 30, 5)));
        t->state<AjustesImpresoras>().PuertoTicket = QStringLiteral("OPOS1");
        // Must follow the port setting and precede carpeta(), which only reads the route stored
        // here.
        EstableceRutasOpos(t.app());
        ASSERT_TRUE(QDir().mkpath(carpeta()));
    }

    QString carpeta() { return t->state<RutasOpos>().RutaOposTicket; }
    // Lists plain files only, so a folder created to provoke a failure is not counted as a job.
    QStringList enCarpeta() { return QDir(carpeta()).entryList(QDir::Files, QDir::Name); }
    static QString nombre(int n) { return QStringLiteral("Ticket_opos_CAJA1_143005%1.txt").arg(n); }

    test::TestApp t;
};

TEST_F(EntregaOpos, NombreDelFichero)
{
    const QRegularExpression forma(QStringLiteral("^Ticket_opos_CAJA1_143005([1-9][0-9]?|100)\\.txt$"));
    EXPECT_TRUE(forma.match(DameNombreFicheroOpos(t.app())).hasMatch()) << DameNombreFicheroOpos(t.app()).toStdString();
}

// With 99 numbers waiting in the job folder the search must end at 57, whatever was drawn. Once 57
// exists in the program folder too, all hundred are taken and the name goes on to 101, which shows
// that both folders are checked.
TEST_F(EntregaOpos, NombreQueNingunTrabajoTieneYa)
{
    for (int n = 1; n <= 100; ++n)
        if (n != 57)
            t.folder().write("OPOS1/opos_ticket/" + nombre(n), "esperando");
    EXPECT_EQ(DameNombreFicheroOpos(t.app()), nombre(57));
    t.folder().write(nombre(57), "a medio escribir");
    EXPECT_EQ(DameNombreFicheroOpos(t.app()), nombre(101));
}

TEST_F(EntregaOpos, EntregadoQuedaSoloEnLaCarpetaDeTrabajos)
{
    const QString fichero = nombre(57);
    ASSERT_TRUE(EscribeLineaOpos(t.app(), fichero, 1, 1, 1, QStringLiteral("Hola")));
    EXPECT_TRUE(EnviaFicheroOpos(t.app(), fichero, carpeta()));
    // The exact list also proves that no marker file stays beside the job.
    EXPECT_EQ(enCarpeta(), QStringList{fichero});
    EXPECT_EQ(t.folder().read("OPOS1/opos_ticket/" + fichero), QByteArray("1#1#centrado#Hola\r\n"));
    EXPECT_FALSE(t.folder().exists(fichero));
}

TEST_F(EntregaOpos, FalloDejaElTrabajoEnLaCarpetaDelPrograma)
{
    const QString fichero = nombre(57);
    ASSERT_TRUE(EscribeLineaOpos(t.app(), fichero, 1, 1, 1, QStringLiteral("Hola")));
    ASSERT_TRUE(QDir(carpeta()).mkdir(QStringLiteral("Espera.txt")));  // the marker cannot be made
    EXPECT_FALSE(EnviaFicheroOpos(t.app(), fichero, carpeta()));
    EXPECT_TRUE(t->state<EstadoRegistro>().UltimoTextoLog.startsWith(QStringLiteral("Generar copia opos")));
    // A failed delivery must leave nothing for the printer to pick up, while the source survives
    // in the program folder.
    EXPECT_TRUE(enCarpeta().isEmpty());
    EXPECT_TRUE(t.folder().exists(fichero));

    EXPECT_FALSE(EnviaFicheroOpos(t.app(), fichero, QString()));  // no job folder at all
    EXPECT_TRUE(t.folder().exists(fichero));
}

// An element the job file cannot take (here the file may grow no further)
// is lost and the job still goes to the printer with the elements written.
TEST_F(EntregaOpos, ElementoPerdidoNoDetieneElTrabajo)
{
    // ImprimeElementosOpos picks the job's name itself; leaving 57 as the only free number makes
    // it predictable.
    for (int n = 1; n <= 100; ++n)
        if (n != 57)
            t.folder().write("OPOS1/opos_ticket/" + nombre(n), "esperando");
    const QByteArray primera("1#1#izquierda#uno\r\n");
    QString error;
    bool ok = false;
    {
        // Files may grow to the first element and a little more only.
        struct rlimit antes {};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &antes), 0);
        // By default this signal ends the process when a write passes the limit; ignored, the
        // write just fails with an error.
        const auto senal = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit tope = antes;
        // The first line takes 19 bytes, so the limit is 27, far below the 216 of the second. Only
        // the soft limit is lowered, which lets the process raise it again.
        tope.rlim_cur = rlim_t(primera.size() + 8);
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tope), 0);
        ok = ImprimeElementosOpos(t.app(),
                                  {ElementoOpos{1, 1, 2, QStringLiteral("uno")}, ElementoOpos{1, 1, 2, QString(200, u'x')},
                                   ElementoOpos{99, 4, 1, {}}},
                                  error);
        // Restored before the checks, since the limit holds for every file the process writes.
        setrlimit(RLIMIT_FSIZE, &antes);
        std::signal(SIGXFSZ, senal);
    }
    EXPECT_TRUE(ok) << error.toStdString();
    ASSERT_TRUE(enCarpeta().contains(nombre(57))) << enCarpeta().join(u'|').toStdString();
    // Only the start is compared, because a write cut short may leave part of a later element.
    EXPECT_TRUE(t.folder().read("OPOS1/opos_ticket/" + nombre(57)).value_or(QByteArray()).startsWith(primera));
    EXPECT_FALSE(t.folder().exists(nombre(57)));
}

// An absent report or an empty path means no error and opens no dialog. A file in the result
// folder raises the notice, with the printer's name at its end, and is left there afterwards.
TEST_F(EntregaOpos, ErrorDeImpresoraSeAvisa)
{
    const QString resultado = t->state<RutasOpos>().RutaOposResultado;
    EXPECT_FALSE(CompruebaErrorImpresora(t.app(), resultado, QStringLiteral("OPOS1")));
    EXPECT_FALSE(CompruebaErrorImpresora(t.app(), QString(), QStringLiteral("OPOS1")));

    t.folder().write(QStringLiteral("OPOS1/result/error.txt"), "papel");
    QString mostrado;
    // Registered before the call that opens the dialog; the text is copied while it is shown, and
    // accepting it lets the call return.
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
        mostrado = t->state<EstadoDialogos>().TextoMensaje;
        d.accept();
    });
    EXPECT_TRUE(CompruebaErrorImpresora(t.app(), resultado, QStringLiteral("OPOS1")));
    EXPECT_EQ(mostrado, QStringLiteral("Hay un error en la impresora. OPOS1"));
    EXPECT_TRUE(t.folder().exists(QStringLiteral("OPOS1/result/error.txt")));
}

} // namespace
} // namespace tpv
