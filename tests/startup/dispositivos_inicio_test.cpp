// The devices and side databases prepared at the end of the start-up.
#include "core/data_environment.h"
#include "core/error_programa.h"
#include "ui/frm_mensaje.h"
#include "core/mensajes.h"
#include "state/horarios_tarifa.h"
#include "state/ajustes_conexion.h"
#include "state/ajustes_dispositivos.h"
#include "state/ajustes_impresoras.h"
#include "startup/dispositivos_inicio.h"
#include "state/estado_inicio.h"
#include "core/rutas_ficheros.h"
#include "anota_mensajes.h"
#include "support/pseudo_terminal.h"
#include "printing/visor_cliente.h"
#include "support/test_app.h"
#include "support/test_database.h"

#include "platform/device_ports.h"
#include "printing/puerto_impresora.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace tpv {
namespace {

// The line break used inside the messages' texts is a bare carriage return, so the expected texts
// are built with it and not with a newline.
const QChar CRDispositivosInicio(u'\r');


// Ties a port name to a device path in this test's own machine settings. devicePathForPort has to
// see the newest value on its next call, since tests remap the same port between lookups.
void mapeaPuerto(test::TestApp &t, const QString &puerto, const QString &dispositivo)
{
    t->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QLatin1String(platform::kPortsSection), puerto, dispositivo);
}

// A mapping wins over the name's default. Unmapped names count from one and devices from zero, so
// COM1 gives ttyS0 and LPT2 gives lp1. Case does not matter, com3 finding COM3's mapping, and a
// device path is returned as it came.
TEST(PuertosTest, NombresDePuertoADispositivos)
{
    test::TestApp t;
    mapeaPuerto(t, QStringLiteral("COM3"), QStringLiteral("/dev/ttyUSB0"));
    const auto &ms = t->machineSettings();
    EXPECT_EQ(platform::devicePathForPort(ms, QStringLiteral("COM1")), QStringLiteral("/dev/ttyS0"));
    EXPECT_EQ(platform::devicePathForPort(ms, QStringLiteral("com3")), QStringLiteral("/dev/ttyUSB0"));
    EXPECT_EQ(platform::devicePathForPort(ms, QStringLiteral("LPT2")), QStringLiteral("/dev/usb/lp1"));
    EXPECT_EQ(platform::devicePathForPort(ms, QStringLiteral("/dev/ttyACM0")), QStringLiteral("/dev/ttyACM0"));
    // Names that are no port give an empty string and not an error: a printer's name, a port
    // number of zero, and a valid name with something after it.
    EXPECT_EQ(platform::devicePathForPort(ms, QStringLiteral("EPSON TM-T20")), QString());
    EXPECT_EQ(platform::devicePathForPort(ms, QStringLiteral("COM0")), QString());
    EXPECT_EQ(platform::devicePathForPort(ms, QStringLiteral("COM1x")), QString());
}

TEST(PuertosTest, UnPuertoQueNoEsUnDispositivoNoSeAbre)
{
    test::TestApp t;
    // Off unless set: the shared fixture lets plain files stand for printers.
    t->machineSettings().deleteSetting(QStringLiteral("ZeltRestaurantes"), QLatin1String(platform::kPortsSection),
                                       QLatin1String(platform::kFilesAsPortsKey));
    // The file's content doubles as evidence: it is compared byte for byte once the attempt to
    // print is over.
    const QString base = t.folder().file(QStringLiteral("BASE2003.MDB"));
    ASSERT_TRUE(t.folder().write(QStringLiteral("BASE2003.MDB"), "SQLite format 3"));
    test::PseudoTerminal pty;
    ASSERT_TRUE(pty.isValid());
    struct Caso {
        const char *nombre;
        QString ruta;
        bool usable;
    };
    const Caso casos[] = {
        {"a database file", base, false},
        {"a folder", t.folder().path(), false},
        {"a character device", QStringLiteral("/dev/null"), true},
        {"a serial line", pty.slavePath(), true},
        {"not there yet", QStringLiteral("/dev/ttyUSB9"), true},
    };
    // Taken once, before the loop, yet it must show every remapping made below.
    const auto &ms = t->machineSettings();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        mapeaPuerto(t, QStringLiteral("COM2"), c.ruta);
        // The refusal has to hold by both ways in, through the mapped port name and through the
        // path given directly; otherwise a setting holding a path would get round the check.
        EXPECT_EQ(platform::devicePathForPort(ms, QStringLiteral("COM2")), c.usable ? c.ruta : QString());
        EXPECT_EQ(platform::devicePathForPort(ms, c.ruta), c.usable ? c.ruta : QString());
    }
    // Bytes for a receipt never reach the database.
    PuertoImpresora puerto;
    // The loop left COM2 on its last case, /dev/ttyUSB9, so the database file has to be mapped
    // again.
    mapeaPuerto(t, QStringLiteral("COM2"), base);
    EXPECT_FALSE(puerto.abre(t.app(), QStringLiteral("COM2")));
    EXPECT_EQ(t.folder().read(QStringLiteral("BASE2003.MDB")).value_or(QByteArray()), QByteArray("SQLite format 3"));
    // A test bench that sets it may print into a plain file.
    t->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QLatin1String(platform::kPortsSection),
                                     QLatin1String(platform::kFilesAsPortsKey), QStringLiteral("S"));
    // The mapping has not changed since the refusal above; the setting alone makes the same plain
    // file acceptable.
    EXPECT_EQ(platform::devicePathForPort(ms, QStringLiteral("COM2")), base);
}

// The customer display of the first kind switched on at `puerto` and
// started; its settings are returned.
AjustesDispositivos &arrancaVisor(test::TestApp &t, const QString &puerto)
{
    // A reference into the application's state, so the caller sees VisorActivo as InicializaVisor
    // left it, including when it was switched off.
    auto &aj = t->state<AjustesDispositivos>();
    aj.VisorActivo = true;
    aj.PuertoVisor = puerto;
    aj.TipoVisor = QStringLiteral("0");
    InicializaVisor(t.app());
    return aj;
}

// The pseudo terminal stands in for the serial line: what the program writes to the slave side is
// read back here from the other end.
TEST(VisorTest, ElVisorSeDespiertaPorElPuertoSerie)
{
    test::PseudoTerminal pty;
    ASSERT_TRUE(pty.isValid());
    test::TestApp t;
    mapeaPuerto(t, QStringLiteral("COM4"), pty.slavePath());
    auto &aj = arrancaVisor(t, QStringLiteral("COM4"));

    // Nine bytes of preparation, expected before each of the two texts: once ahead of the blanks
    // and again ahead of the greeting.
    const QByteArray cabecera = QByteArray("\x0b\r\n\x0c\r\n\r\r\n");
    // The greeting fills the display's 40 places exactly: 12 characters, one byte given by its
    // number so that no text encoding touches it, and 27 more.
    QByteArray saludo = QByteArray("*****   PALV") + char(162) + QByteArray("  ********** Software *****");
    // In all 102 bytes: 9 of preparation, 40 blanks and a line end of 2, then 9, the 40 of the
    // greeting and 2 again.
    const QByteArray esperado = cabecera + QByteArray(40, ' ') + "\r\n" + cabecera + saludo + "\r\n";
    EXPECT_EQ(pty.readFromDevice(esperado.size()), esperado);
    EXPECT_TRUE(aj.VisorActivo);
}

// A name that gives no device must not stop the start-up: the display is switched off and the
// day's log says which port was at fault.
TEST(VisorTest, UnVisorQueNoEsUnPuertoSeApaga)
{
    test::TestApp t;
    auto &aj = arrancaVisor(t, QStringLiteral("VISOR"));
    EXPECT_FALSE(aj.VisorActivo);
    const QString log = QString::fromUtf8(t.folder().read(QStringLiteral("log_050324.dat")).value_or(QByteArray()));
    EXPECT_TRUE(log.contains(QStringLiteral("El visor :VISOR no esta reconocida O DISPONIBLE")));
}

// Each kind of display gets its own bytes on the serial line, and the text
// is left as it was sent.
TEST(VisorTest, CadaTipoDeVisorRecibeSuProtocolo)
{
    test::PseudoTerminal pty;
    ASSERT_TRUE(pty.isValid());
    test::TestApp t;
    mapeaPuerto(t, QStringLiteral("COM4"), pty.slavePath());
    auto &aj = t->state<AjustesDispositivos>();
    // Both texts are exactly 20 characters, one display line each, so joined they make the 40
    // whose halves kind 5 exchanges.
    const QString veinte = QStringLiteral("TOTAL").leftJustified(20);
    const QString importe = QStringLiteral("12,50").rightJustified(20);
    const QByteArray crlf("\r\n");
    // Expected ahead of every kind 1 text, whether or not the screen is cleared after it.
    const QByteArray esc("\x1bR\x07", 3);
    struct Caso {
        const char *nombre;
        const char *tipo;
        QString texto;
        QByteArray esperado;
        // What the caller's string must hold after the call. Trimming, filling, cutting and
        // changed letters show in it, but the exchange of halves does not: kind 5 sends the amount
        // first while the string still has TOTAL first.
        QString enviado;
    };
    // 45 characters, with the last five different, so that a cut at any place past 40 would let a
    // b through.
    const QString cuarentaYCinco = QString(40, u'a') + QStringLiteral("bbbbb");
    // Kind 1 decides by length after trimming: 20 characters clear the screen and go to row 1,
    // while 21 leave it uncleared, with the first 20 on row 1 and the Z on row 2. Kind 6 fills
    // ARRIBA to 40 and sends the second half first: 20 blanks, ARRIBA, 14 blanks. Kinds 2 and 4
    // differ in the byte sent for the ñ.
    const Caso casos[] = {
        {"kind 1, twenty characters: cleared first", "1", QStringLiteral("  ") + QString(20, u'x'),
         esc + "\x1b[2J\x1b[1;1H" + QByteArray(20, 'x'), QString(20, u'x')},
        {"kind 1, two lines: not cleared", "1", veinte.trimmed().leftJustified(20, u'-') + QStringLiteral("Z"),
         esc + "\x1b[1;1H" + "TOTAL---------------" + "\x1b[2;1H" + "Z", QStringLiteral("TOTAL---------------Z")},
        {"kind 5: the amount first", "5", veinte + importe, importe.toLatin1() + veinte.toLatin1() + crlf,
         veinte + importe},
        {"kind 6, longer than 40: its first 40 unswapped", "6", cuarentaYCinco,
         QByteArray("\x0b") + crlf + QByteArray(40, 'a') + crlf, QString(40, u'a')},
        {"kind 6, shorter: filled and swapped", "6", QStringLiteral("ARRIBA"),
         QByteArray("\x0b") + crlf + QByteArray(20, ' ') + "ARRIBA" + QByteArray(14, ' ') + crlf,
         QStringLiteral("ARRIBA").leftJustified(40)},
        {"kind 2: as it is", "2", QStringLiteral("  año "), QByteArray("  a\xf1o ") + crlf, QStringLiteral("  año ")},
        {"kind 4: the display's letters", "4", QStringLiteral(" año "), QByteArray(" a\xa4o ") + crlf,
         QStringLiteral(" a") + QChar(164) + QStringLiteral("o ")},
        {"kind 3: trimmed", "3", QStringLiteral("  HOLA  "), QByteArray("HOLA") + crlf, QStringLiteral("HOLA")},
        {"the separator: blanks", "3", QString(40, u'*'), QByteArray(40, ' ') + crlf, QString(40, u' ')},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // Set again in each round because a failed write switches the display off, which would
        // silence all the cases after it.
        aj.VisorActivo = true;
        aj.PuertoVisor = QStringLiteral("COM4");
        aj.TipoVisor = QString::fromLatin1(c.tipo);
        // EscribeVisor rewrites the string it is given, so it gets a copy and the case stays as
        // written.
        QString texto = c.texto;
        EscribeVisor(t.app(), texto);
        EXPECT_EQ(pty.readFromDevice(c.esperado.size()), c.esperado);
        // The read above stops at the expected length; this short extra one shows that nothing was
        // sent beyond it.
        EXPECT_TRUE(pty.readFromDevice(1, 50).isEmpty());
        EXPECT_EQ(texto, c.enviado);
        EXPECT_TRUE(aj.VisorActivo);
    }
    // A blank text on a trimming kind sends nothing.
    QString blanco(40, u' ');
    // The settings of the last case still apply: kind 3 on COM4.
    EscribeVisor(t.app(), blanco);
    EXPECT_TRUE(pty.readFromDevice(1, 50).isEmpty());
}

// A port that fails switches the display off: the later writes send
// nothing until the setting is read again.
TEST(VisorTest, UnVisorQueFallaCallaHastaElSiguienteArranque)
{
    test::PseudoTerminal pty;
    ASSERT_TRUE(pty.isValid());
    test::TestApp t;
    auto &aj = t->state<AjustesDispositivos>();
    aj.VisorActivo = true;
    // COM0 gives no device, as PuertosTest shows, so the write fails without any hardware being
    // involved.
    aj.PuertoVisor = QStringLiteral("COM0");
    aj.TipoVisor = QStringLiteral("2");
    QString texto = QStringLiteral("HOLA");
    EscribeVisor(t.app(), texto);
    EXPECT_FALSE(aj.VisorActivo);
    EXPECT_TRUE(t.dayLog().contains(QStringLiteral("Log imiime visor ")));
    // The port is there now; the display stays silent.
    mapeaPuerto(t, QStringLiteral("COM4"), pty.slavePath());
    aj.PuertoVisor = QStringLiteral("COM4");
    // Port and kind are valid now; only VisorActivo, still false, holds the text back. Code that
    // repairs the port must also switch the display on again.
    EscribeVisor(t.app(), texto);
    EXPECT_TRUE(pty.readFromDevice(1, 50).isEmpty());
}

// A display behind a printer name gets the text filled to 40 characters in
// a raw job of its own, with no line end.
TEST(VisorTest, UnVisorTrasUnaImpresoraRecibeSusCuarentaCaracteres)
{
    test::PseudoTerminal pty;
    ASSERT_TRUE(pty.isValid());
    test::TestApp t;
    auto &aj = t->state<AjustesDispositivos>();
    aj.VisorActivo = true;
    // The port is given as a device path and not as a COM name, which is what takes the text by
    // the printer's way.
    aj.PuertoVisor = pty.slavePath();
    aj.TipoVisor = QStringLiteral("2");
    QString texto = QStringLiteral("TOTAL 12,50");
    EscribeVisor(t.app(), texto);
    // 11 characters of text and 29 blanks make the 40.
    EXPECT_EQ(pty.readFromDevice(40), QByteArray("TOTAL 12,50") + QByteArray(29, ' '));
    EXPECT_TRUE(aj.VisorActivo);
}

TEST(PuertosImpresoraTest, ElPuertoDelTicketQuedaA9600ConXonXoff)
{
    test::PseudoTerminal pty;
    ASSERT_TRUE(pty.isValid());
    test::TestApp t;
    mapeaPuerto(t, QStringLiteral("COM2"), pty.slavePath());
    auto &aj = t->state<AjustesImpresoras>();
    aj.PuertoTicket = QStringLiteral("LPT1");        // a parallel port: nothing prepared
    aj.ImpresoraFactura = QStringLiteral("COM2");

    PreparaPuertosImpresora(t.app());

    // The 2 comes from the invoice printer's COM2, as the receipt's LPT1 has no serial number to
    // give.
    EXPECT_EQ(t->state<DispositivosInicio>().PuertoComNumero, 2);
    // The line's settings are read back from the terminal itself, so the test sees what was really
    // applied to the device.
    termios tio{};
    ASSERT_TRUE(pty.portSettings(tio));
    EXPECT_EQ(cfgetospeed(&tio), speed_t(B9600));
    // The character size is a field of several bits, so it is masked with CSIZE and compared
    // whole; parity, stop bits and XON/XOFF are single flags.
    EXPECT_EQ(tio.c_cflag & CSIZE, tcflag_t(CS8));
    EXPECT_FALSE(tio.c_cflag & PARENB);
    EXPECT_FALSE(tio.c_cflag & CSTOPB);
    EXPECT_TRUE(tio.c_iflag & IXON);
}

// The receipt printer's port is used first and the invoice printer's only when that gives no
// number: COM3 with COM10 gives 3, EPSON with COM9 gives 9. If neither gives one, the starting
// value of 1 stays.
TEST(PuertosImpresoraTest, NumeroDePuertoPorNombre)
{
    struct Caso {
        const char *ticket;
        const char *factura;
        int numero;
    };
    const Caso casos[] = {
        {"COM11", "", 11},
        {"COM12", "", 1},            // kept as it was
        {"COM3", "COM10", 3},        // the invoice printer only knows COM1..COM9
        {"EPSON", "COM9", 9},
        {"com2", "", 1},             // exact "COM"
    };
    for (const Caso &c : casos) {
        // A new application in each round, because a name that is not recognised keeps the earlier
        // number: the 11 of the first case would otherwise show up in the second.
        test::TestApp t;
        auto &aj = t->state<AjustesImpresoras>();
        aj.PuertoTicket = QString::fromLatin1(c.ticket);
        aj.ImpresoraFactura = QString::fromLatin1(c.factura);
        PreparaPuertosImpresora(t.app());
        EXPECT_EQ(t->state<DispositivosInicio>().PuertoComNumero, c.numero) << c.ticket << " " << c.factura;
    }
}

// Each check replaces the port's name with its number as text, COM5 becoming 5 and COM12 becoming
// 12. A port in conflict, or a name that is not a COM port, leaves the setting empty; a scanner
// setting of blanks alone is not touched.
TEST(PuertosLectoresTest, ConflictosYNumeros)
{
    struct Caso {
        const char *scaner;
        const char *pulsera;
        const char *scanerFinal;
        const char *pulseraFinal;
        int avisos;
    };
    const Caso casos[] = {
        {"COM10", "COM12", "1", "12", 0},
        {"COM5", "COM1", "5", "", 1},      // the wristband is on the receipt printer's port
        {"COM3", "", "", "", 1},           // the scanner is on the drawer's port
        {"USB", "LPT1", "", "", 0},
        {"  ", "", "  ", "", 0},
    };
    for (const Caso &c : casos) {
        test::TestApp t;
        auto &impresoras = t->state<AjustesImpresoras>();
        auto &dispositivos = t->state<AjustesDispositivos>();
        // COM1 and COM3 are taken in every round, by the receipt printer and the drawer; a case is
        // in conflict when a reader names one of them.
        impresoras.PuertoTicket = QStringLiteral("COM1");
        dispositivos.PuertoCajon = QStringLiteral("COM3");
        dispositivos.PuertoScaner = QString::fromLatin1(c.scaner);
        dispositivos.PuertoPulseraOper = QString::fromLatin1(c.pulsera);
        // One message is awaited for each expected warning, and before the checks run, since they
        // show it while running. The wording is compared in AvisosDeConflicto.
        QStringList textos;
        for (int i = 0; i < c.avisos; ++i)
            test::AnotaMensaje(t, textos);
        CompruebaPuertoScaner(t.app());
        CompruebaPuertoPulsera(t.app());
        EXPECT_EQ(dispositivos.PuertoScaner, QString::fromLatin1(c.scanerFinal)) << c.scaner;
        EXPECT_EQ(dispositivos.PuertoPulseraOper, QString::fromLatin1(c.pulseraFinal)) << c.pulsera;
    }
}

TEST(PuertosLectoresTest, AvisosDeConflicto)
{
    test::TestApp t;
    auto &impresoras = t->state<AjustesImpresoras>();
    auto &dispositivos = t->state<AjustesDispositivos>();
    // Here the port in dispute belongs to the invoice printer, the third device the readers are
    // compared with, and both readers ask for it.
    impresoras.ImpresoraFactura = QStringLiteral("COM2");
    dispositivos.PuertoScaner = QStringLiteral("COM2");
    dispositivos.PuertoPulseraOper = QStringLiteral("COM2");
    QStringList textos;
    test::AnotaMensaje(t, textos);
    test::AnotaMensaje(t, textos);
    CompruebaPuertoScaner(t.app());
    CompruebaPuertoPulsera(t.app());
    // Stops the test before the list is indexed, should a message be missing.
    ASSERT_EQ(textos.size(), 2);
    EXPECT_EQ(textos[0], QStringLiteral("Revise la configuracion del puerto del scaner, esta en conflicto con dispositivo") + CRDispositivosInicio
                             + QStringLiteral("Scaner no activado"));
    EXPECT_EQ(textos[1], QStringLiteral("Revise la configuracion del puerto del Pulsera, esta en conflicto con dispositivo") + CRDispositivosInicio
                             + QStringLiteral("Pulsera Operador no activada"));
}

class HotelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The databases made by creaHotel have no password, so none may be left in the settings.
        auto &aj = t->state<AjustesConexion>();
        aj.ClaveBasesDatos.clear();
        aj.ConHotel = true;
        aj.NombreBaseHotel = QStringLiteral("DATOS.MDB");
    }
    // SQLite creates the file but not its folder, so the folder is made first. The connection is
    // not kept; the check opens the database on its own.
    void creaHotel(const QString &ruta)
    {
        QDir().mkpath(QFileInfo(ruta).absolutePath());
        db::openConnection(QStringLiteral("Provider=SQLite;Data Source=%1;Create=True").arg(ruta))->execute(
            QStringLiteral("CREATE TABLE SERVICIOS (SERVICIO text, DESCRIPCION text)"));
    }
    // The hotel's database only in the secondary folder sec/ and the hotel's
    // route at `ruta`: the check runs, and the texts of the messages it
    // shows (one awaited) are returned.
    QStringList compruebaConHotelEnSecundaria(const QString &ruta)
    {
        auto &aj = t->state<AjustesConexion>();
        aj.RutaHotel = ruta;
        aj.RutaSecundariaHotel = t.folder().file(QStringLiteral("sec/"));
        // The database here is valid and could be opened, so a test that ends with the hotel
        // switched off shows that the secondary route was not used.
        creaHotel(t.folder().file(QStringLiteral("sec/DATOS.MDB")));
        QStringList textos;
        test::AnotaMensaje(t, textos);
        CompruebaBaseHotel(t.app());
        return textos;
    }
    test::TestApp t;
};

// LOCAL means a database on this machine, so the secondary route is no substitute for it: the
// hotel is switched off at once with a single message.
TEST_F(HotelTest, HotelLocalSinFicheroSeDesactivaSinProbarLaSecundaria)
{
    const QStringList textos = compruebaConHotelEnSecundaria(QStringLiteral("LOCAL"));
    EXPECT_FALSE(t->state<AjustesConexion>().ConHotel);
    ASSERT_EQ(textos.size(), 1);
    EXPECT_EQ(textos[0], QStringLiteral("No se puede conectar con la ruta secundaria ") + CRDispositivosInicio + CRDispositivosInicio
                             + QStringLiteral("Se desabilita las opciones del Hotel"));
    // The mark stays set after the failure; ConHotel is the one that tells whether the hotel can
    // be used.
    EXPECT_TRUE(t->state<EstadoInicio>().AbriendoHotel);
}

TEST_F(HotelTest, HotelLocalEnKopraSeAbreYSeCierra)
{
    auto &aj = t->state<AjustesConexion>();
    aj.RutaHotel = QStringLiteral("LOCAL");
    // With the route LOCAL the database is looked for in the kopra folder under the drive's root,
    // not at a path from the settings.
    creaHotel(RaizUnidad(t.app()) + QStringLiteral("kopra/DATOS.MDB"));
    CompruebaBaseHotel(t.app());
    EXPECT_TRUE(aj.ConHotel);
    // The check only proves that the database opens, so it must not leave the connection open
    // behind it.
    EXPECT_FALSE(t->state<DataEnvironment>().Connection3().isOpen());
    // The context text names the step in progress and is emptied once the step succeeds; a step
    // that fails leaves it, as UnaTablaCortaEsUnError shows.
    EXPECT_TRUE(t->state<EstadoInicio>().TextoContexto.isEmpty());
}

TEST_F(HotelTest, SinUnidadDelHotelUsaLaSecundaria)
{
    // The folder red/ is never created, which stands for a network drive that has gone.
    const QStringList textos = compruebaConHotelEnSecundaria(t.folder().file(QStringLiteral("red/")));
    const auto &aj = t->state<AjustesConexion>();
    EXPECT_TRUE(aj.ConHotel);
    // The secondary route takes the place of the main one in the settings, so whatever reads
    // RutaHotel afterwards goes to the database that was found.
    EXPECT_EQ(aj.RutaHotel, aj.RutaSecundariaHotel);
    ASSERT_EQ(textos.size(), 1);
    EXPECT_TRUE(textos[0].startsWith(QStringLiteral("Se ha perdido la unidad de red con el Hotel")));
}

TEST_F(HotelTest, FalloDelProveedorAlAbrirElHotelSigueConElArranque)
{
    auto &aj = t->state<AjustesConexion>();
    // This folder does not exist either, so the fallback fails too and the handler has to give up
    // the hotel.
    aj.RutaSecundariaHotel = t.folder().file(QStringLiteral("nada/"));
    QStringList textos;
    test::AnotaMensaje(t, textos);
    test::AnotaMensaje(t, textos);
    // The handler is called directly, with no connection attempted before it. Reanudar lets the
    // start-up go on, at the cost of ConHotel, which SetUp had switched on.
    EXPECT_EQ(ManejaErrorHotel(t.app()), AccionError::Reanudar);
    EXPECT_FALSE(aj.ConHotel);
    ASSERT_EQ(textos.size(), 2);
    EXPECT_TRUE(textos[1].endsWith(QStringLiteral("Se desabilita las opciones del Hotel")));
}

// The tariff schedules, read in id order into 10 x 7 x 48 slots.
class HorariosTest : public test::EngineTest
{
protected:
    // Row k gets half-hour slot k mod 48 and tariff k mod 10 + 1. In the day's last slot the end
    // is 86400 seconds, which QTime wraps round to 00:00, so HoraFin is then earlier than HoraIni.
    void llena(int filas)
    {
        // One transaction for all the rows saves a commit for each of the thousands of inserts.
        db::Transaction tx(db());
        for (int k = 0; k < filas; ++k)
            db().execute(QStringLiteral("INSERT INTO TablaHorarios (Codigo, Dia, HoraIni, HoraFin, Tarifa) VALUES (?, ?, ?, ?, ?)"),
                         {k, k % 7, QTime(0, 0).addSecs((k % 48) * 1800), QTime(0, 0).addSecs(((k % 48) + 1) * 1800), k % 10 + 1});
        // The application under test reads through a connection of its own, so the rows must be
        // committed before it starts.
        tx.commit();
    }
};

TEST_P(HorariosTest, SeCargaLaTablaCompleta)
{
    // 10 schedules by 7 days by 48 half hours make 3360 rows, the exact size of the table.
    llena(3360);
    test::TestApp t(connectionString());
    CargaHorariosTarifa(t.app());
    auto &h = t->state<EstadoHorariosTarifa>();
    ASSERT_EQ(h.HorariosTarifa.size(), size_t(3360));
    // row k = 1000: schedule 1000 div 336 + 1 = 3, weekday (1000 div 48) mod 7 + 1 = 7, slot 1000 mod 48 + 1 = 41
    const TramoHorario &tramo = h.tramo(3, 7, 41);
    // A row's place comes from its position in the reading order and not from its Dia: row 1000
    // holds Dia 6 but sits at weekday 7.
    EXPECT_EQ(tramo.Codigo, 1000);
    EXPECT_EQ(tramo.Dia, 1000 % 7);
    EXPECT_EQ(tramo.Tarifa, 1);
    EXPECT_EQ(tramo.HoraIni, QTime(20, 0));
    EXPECT_EQ(tramo.HoraFin, QTime(20, 30));
    // The last row fills the last slot: 3359 div 336 + 1 = 10, and the remaining 335 gives weekday
    // 7 and slot 48.
    EXPECT_EQ(h.tramo(10, 7, 48).Codigo, 3359);
}

// A single missing row is enough to raise ErrorPrograma, and the context text is left naming the
// step that failed.
TEST_P(HorariosTest, UnaTablaCortaEsUnError)
{
    llena(3359);
    test::TestApp t(connectionString());
    EXPECT_THROW(CargaHorariosTarifa(t.app()), ErrorPrograma);
    EXPECT_EQ(t->state<EstadoInicio>().TextoContexto, QStringLiteral("Intentando cargar tabla horarios"));
    // what was read stays
    EXPECT_EQ(t->state<EstadoHorariosTarifa>().tramo(10, 7, 47).Codigo, 3358);
}

// TEST_P only defines the test bodies; this line creates their runs on the engines, and without it
// neither of the schedule tests would run.
TPV_ENGINE_TEST_SUITE(HorariosTest);

} // namespace
} // namespace tpv
