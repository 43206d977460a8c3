// The web menu's QR codes: their texts and links, the pictures drawn from
// the code's matrix, the Wi-Fi settings, the picture files, the picture
// folder copy and the control screen.
#include "core/mensajes.h"
#include "core/sistema.h"
#include "customers/frm_nuevo_cliente.h"
#include "orders/copia_imagenes.h"
#include "orders/frm_codigo_qr.h"
#include "sales/frm_tablets_web.h"
#include "orders/qr_carta.h"
#include "support/test_app.h"
#include "state/ajustes_conexion.h"
#include "support/test_database.h"
#include "ui/touch_button.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

using namespace tpv;

TEST(QrCarta, WifiTextsAndLinks)
{
    // The fields run name, password, hidden, cipher. Cipher 1 is written as WPA, 0 as nopass and
    // -1 as WEP; a hidden network gives "H:true", a visible one leaves H empty.
    const struct {
        DatosWifi wifi;
        const char *texto;
    } casos[] = {
        {{QStringLiteral("Bar"), QStringLiteral("c#1;"), false, 1}, "WIFI:T:WPA;S:Bar;P:c#1;;H:;"},
        {{QStringLiteral("Bar"), QString(), true, 0}, "WIFI:T:nopass;S:Bar;P:;H:true;"},
        {{QStringLiteral("Bar"), QStringLiteral("x"), false, -1}, "WIFI:T:WEP;S:Bar;P:x;H:;"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(TextoQrWifi(c.wifi), QString::fromLatin1(c.texto));
    // The port is always written out here, even 80, which a browser would assume for http.
    EXPECT_EQ(EnlaceTablet(QStringLiteral("192.0.2.10"), QStringLiteral("80"), false),
              QStringLiteral("http://192.0.2.10:80/ventas/"));
    EXPECT_EQ(EnlaceTablet(QStringLiteral("192.0.2.10"), QStringLiteral("80"), true),
              QStringLiteral("http://192.0.2.10:80/ventas/?apple"));
    // The four digits go around the table number in pairs: for table 5 the query reads 12, then 5
    // times the factor, then 34.
    const std::array<int, 4> d{1, 2, 3, 4};
    EXPECT_EQ(EnlaceMesa(QStringLiteral("192.0.2.10"), QStringLiteral("82"), QStringLiteral("5"), d),
              QStringLiteral("http://192.0.2.10:82/?table=12") + QString::number(5 * kFactorEnlaceMesa) + QStringLiteral("34"));
    // The product must fit a signed 16-bit number. The integer division gives the last table that
    // fits, so adding 1 gives the first whose product passes 32767; its link comes back empty.
    EXPECT_TRUE(EnlaceMesa(QStringLiteral("ip"), QStringLiteral("82"), QString::number(32767 / kFactorEnlaceMesa + 1), d)
                    .isEmpty());
    // The table is multiplied, so a name that is no number has no link either.
    EXPECT_TRUE(EnlaceMesa(QStringLiteral("ip"), QStringLiteral("82"), QStringLiteral("B1"), d).isEmpty());
    // Each digit must be a single decimal one: EnlaceMesa joins them as text, and a 10 would shift
    // the table's place in the query.
    for (int x : DigitosEnlaceMesa())
        EXPECT_TRUE(x >= 0 && x <= 9);
    // The ends are trimmed before the replacing: the outer spaces leave no trace, while the inner
    // space and the dot each become an underscore.
    EXPECT_EQ(LimpiaNombreFichero(QStringLiteral("  Mesa 3.  ")), QStringLiteral("Mesa_3_"));
}

TEST(QrCarta, ThePictureIsDrawnFromTheCodesMatrix)
{
    // The second argument is the side of one module in pixels, so this picture measures (21 + 8) *
    // 4 = 116 pixels.
    const QImage qr = ImagenQr(QStringLiteral("HOLA"), 4);
    ASSERT_FALSE(qr.isNull());
    // Version 1: 21 modules and a quiet zone of four on each side.
    EXPECT_EQ(qr.width(), (21 + 8) * 4);
    EXPECT_EQ(qr.height(), qr.width());
    // The quiet zone is 4 * 4 = 16 pixels wide, so this pixel lies inside it.
    EXPECT_EQ(qr.pixelColor(1, 1), QColor(Qt::white));
    // Pixel 17 is the second one of the first module after the quiet zone, so a drawing shifted by
    // a whole module would show here.
    EXPECT_EQ(qr.pixelColor(4 * 4 + 1, 4 * 4 + 1), QColor(Qt::black));  // the finder pattern's corner
    EXPECT_NE(ImagenQr(QStringLiteral("HOLA")), ImagenQr(QStringLiteral("ADIOS")));

    QTemporaryDir dir;
    // Deleting a file that is not there counts as done, while the same path is reported as not
    // available.
    EXPECT_TRUE(BorraArc(dir.filePath(QStringLiteral("no.bmp"))));
    EXPECT_FALSE(Dispon(dir.filePath(QStringLiteral("no.bmp"))));
}

// A picture that cannot be made or written: the reason, then the text (a
// Wi-Fi text without its password) and where it was going; nothing written.
TEST(QrCarta, AFailedEncodingLogsItsReasonAndTheTextWithoutThePassword)
{
    test::TestApp t;
    QTemporaryDir dir;
    // Lower-case letters need the byte mode, where the largest QR code holds 2953 bytes at its
    // lowest correction level; 4000 of them can never fit.
    const DatosWifi largo{QString(4000, u'n'), QStringLiteral("secreta"), false, 1};
    const QString destino = dir.filePath(QStringLiteral("WIFI/Wifi.bmp"));
    EXPECT_FALSE(CodificaQrEnFichero(t.app(), TextoQrWifi(largo), destino));
    EXPECT_FALSE(QFile::exists(destino));
    const QString log = t.dayLog();
    EXPECT_TRUE(log.contains(QStringLiteral("El texto no cabe en un código QR")));
    // Only the password is cut out: "P:" stays in the text with nothing after it, and the long
    // name is logged whole.
    EXPECT_TRUE(log.contains(QStringLiteral("Error al codificar WIFI:T:WPA;S:") + QString(4000, u'n')
                             + QStringLiteral(";P:;H:; en ") + destino));
    // The search covers the whole day's log, so the line with the reason must not carry the
    // password either.
    EXPECT_FALSE(log.contains(QStringLiteral("secreta")));

    // A folder that cannot be made: a file stands where it should be.
    QFile(dir.filePath(QStringLiteral("ocupado"))).open(QIODevice::WriteOnly);
    const QString dentro = dir.filePath(QStringLiteral("ocupado/Mesa.bmp"));
    // The text is short enough to encode, so the failure can only come from the folder. A link has
    // no password and is logged unchanged.
    EXPECT_FALSE(CodificaQrEnFichero(t.app(), QStringLiteral("http://192.0.2.11:82/?table=12734"), dentro));
    EXPECT_TRUE(t.dayLog().contains(QStringLiteral("No se puede crear la carpeta ") + dir.filePath(QStringLiteral("ocupado"))));
    EXPECT_TRUE(t.dayLog().contains(QStringLiteral("Error al codificar http://192.0.2.11:82/?table=12734 en ") + dentro));
    // The same application still makes a picture after both failures, this time in memory with no
    // file involved.
    EXPECT_TRUE(CodificaQr(t.app(), QStringLiteral("HOLA")).width() > 0);
}

TEST(QrCarta, ThePictureFolderIsCopiedOverWithoutDeleting)
{
    QTemporaryDir dir;
    const QString origen = dir.filePath(QStringLiteral("origen")), destino = dir.filePath(QStringLiteral("destino"));
    QDir().mkpath(origen + QStringLiteral("/sub"));
    QDir().mkpath(destino);
    // a.jpg stands on both sides with different contents, to show which one wins; solo.jpg is only
    // in the destination, to show that it stays. std::pair turns each literal into a const char
    // pointer, so the four entries share one type and can form a list.
    for (const auto &[ruta, texto] : {std::pair{origen + QStringLiteral("/a.jpg"), "nuevo"},
                                      std::pair{origen + QStringLiteral("/sub/b.jpg"), "b"},
                                      std::pair{destino + QStringLiteral("/a.jpg"), "viejo"},
                                      std::pair{destino + QStringLiteral("/solo.jpg"), "s"}}) {
        // The file is closed at the end of each pass, so its text is on disk before the copy reads
        // it.
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texto);
    }
    EXPECT_TRUE(CopiaCarpetaImagenes(origen, destino));
    // A file that cannot be opened reads as empty, so a missing copy fails the comparisons below,
    // which all expect some text.
    const auto lee = [](const QString &ruta) {
        QFile f(ruta);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    EXPECT_EQ(lee(destino + QStringLiteral("/a.jpg")), QByteArray("nuevo"));
    EXPECT_EQ(lee(destino + QStringLiteral("/sub/b.jpg")), QByteArray("b"));
    EXPECT_EQ(lee(destino + QStringLiteral("/solo.jpg")), QByteArray("s"));
    // A missing source is a failure, not a copy of nothing that went well.
    EXPECT_FALSE(CopiaCarpetaImagenes(dir.filePath(QStringLiteral("falta")), destino));

    // Links are never followed: one in the source pointing out is passed
    // over, one in the destination is replaced, a linked end copies nothing.
    const QString fuera = dir.filePath(QStringLiteral("fuera"));
    // This folder is beside the source and the destination, so whatever appears in it can only
    // have come through a link.
    QDir().mkpath(fuera);
    QFile secreto(fuera + QStringLiteral("/secreto.txt"));
    ASSERT_TRUE(secreto.open(QIODevice::WriteOnly));
    secreto.write("no");
    secreto.close();
    // QFile::link takes the target first and the link's own path second. One link points to a file
    // and the next to a folder, as a copier may treat the two differently.
    ASSERT_TRUE(QFile::link(fuera + QStringLiteral("/secreto.txt"), origen + QStringLiteral("/enlace.jpg")));
    ASSERT_TRUE(QFile::link(fuera, origen + QStringLiteral("/todo")));
    // The first copy left a real folder here. It has to go first, since QFile::link does not
    // replace an existing name.
    QDir(destino + QStringLiteral("/sub")).removeRecursively();
    ASSERT_TRUE(QFile::link(fuera, destino + QStringLiteral("/sub")));
    // Links passed over in the source do not make the copy fail.
    EXPECT_TRUE(CopiaCarpetaImagenes(origen, destino));
    EXPECT_FALSE(QFileInfo::exists(destino + QStringLiteral("/enlace.jpg")));
    EXPECT_FALSE(QFileInfo::exists(destino + QStringLiteral("/todo")));
    // The link gave way to a real folder holding the picture. Writing through it would have put
    // b.jpg in the outside folder, which is checked below.
    EXPECT_FALSE(QFileInfo(destino + QStringLiteral("/sub")).isSymLink());
    EXPECT_EQ(lee(destino + QStringLiteral("/sub/b.jpg")), QByteArray("b"));
    EXPECT_FALSE(QFileInfo::exists(fuera + QStringLiteral("/b.jpg")));
    const QString enlazado = dir.filePath(QStringLiteral("enlazado"));
    ASSERT_TRUE(QFile::link(fuera, enlazado));
    // When the destination itself is a link the whole copy is refused, so a.jpg must not turn up
    // behind it.
    EXPECT_FALSE(CopiaCarpetaImagenes(origen, enlazado));
    EXPECT_FALSE(QFileInfo::exists(fuera + QStringLiteral("/a.jpg")));
}

// The copy pass spreads the master folder to the web menu's folder (when the
// web folder is there) and, on the computer that holds the data, to
// "Imagenes_servidor"; a copy that fails logs its reason, then its source,
// and the pass goes on.
TEST(QrCarta, TheCopyPassSpreadsTheMasterFolderAndLogsWhatFailed)
{
    // The rows cover neither copy, both, the server's alone, and a web copy that is blocked while
    // the server's goes through.
    const struct {
        const char *caso;
        const char *servidor;  // RutaServidorDatos; this computer is CAJA2
        bool web;              // the web menu's web folder exists
        const char *estorbo;   // a file where the web copy needs a folder
        // Set in the second row only. The last row tries the web copy without it, so an existing
        // web folder is enough for the attempt.
        bool fuerza;
        bool aWeb, aServidor;
    } casos[] = {
        {"caja sin web", "SERVIDOR1", false, nullptr, false, false, false},
        {"servidor con web", "local", true, nullptr, true, true, true},
        {"servidor por nombre", "caja2", false, nullptr, false, false, true},
        {"web ocupada", "LOCAL", true, "web/html/imagenes_palvo", false, false, true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // Each row starts with its own application, folder and log; pictures or failures left by
        // an earlier row would spoil the checks for absence.
        test::TestApp t;
        // This computer holds the data when the setting is "local" or its own name, in upper or
        // lower case: "caja2" matches CAJA2, while SERVIDOR1 is another computer.
        t->state<AjustesConexion>().RutaServidorDatos = QString::fromLatin1(c.servidor);
        t->state<EstadoSistema>().NombreEquipoGuardado = QStringLiteral("CAJA2");
        t.folder().write(QStringLiteral("imagenes_palvo/a.jpg"), "a");
        // Only the parent is made; the pass has to create imagenes_palvo below it. Without the
        // parent the web copy is skipped and no failure is logged.
        if (c.web)
            QDir().mkpath(t.folder().file(QStringLiteral("web/html")));
        // A plain file now has the name of the folder to be made, so creating that folder must
        // fail.
        if (c.estorbo)
            t.folder().write(QString::fromLatin1(c.estorbo), "x");
        CopiaImagenesPalvo(t.app(), c.fuerza);
        EXPECT_EQ(t.folder().read(QStringLiteral("web/html/imagenes_palvo/a.jpg")).has_value(), c.aWeb);
        // The last row expects this file although the web copy failed before the pass ended: one
        // failure does not stop the other copy.
        EXPECT_EQ(t.folder().read(QStringLiteral("Imagenes_servidor/a.jpg")).has_value(), c.aServidor);
        const QString log = t.dayLog();
        EXPECT_TRUE(log.contains(QStringLiteral("Iniciando copia de imagenes")));
        // The position is kept, not just whether the text is there, because the order of the two
        // lines is checked below. It is -1 when the text is absent.
        const qsizetype fuente =
            log.indexOf(QStringLiteral("no se puede copiar ") + t.folder().file(QStringLiteral("imagenes_palvo")));
        // The failure line must appear in the blocked row and in no other, so a skipped copy may
        // not be logged as failed.
        EXPECT_EQ(fuente >= 0, c.estorbo != nullptr) << log.toStdString();
        if (c.estorbo) {
            const qsizetype motivo = log.indexOf(QStringLiteral("no se puede crear "));
            EXPECT_GE(motivo, 0) << log.toStdString();
            EXPECT_LT(motivo, fuente) << log.toStdString();
        }
    }
}

// The data server's picture folder is seen once the pass has made it; a
// file of that name is no folder.
TEST(QrCarta, TheDataServersPictureFolderIsSeenWhereThePassPutsIt)
{
    test::TestApp t;
    t->state<AjustesConexion>().RutaServidorDatos = QStringLiteral("LOCAL");
    t.folder().write(QStringLiteral("Imagenes_servidor"), "x");
    EXPECT_FALSE(ExisteCarpetaImagenesServidor(t.app()));
    // The file has to go before the pass runs, or it would block the folder of the same name. With
    // neither in place the answer is still no.
    QFile::remove(t.folder().file(QStringLiteral("Imagenes_servidor")));
    EXPECT_FALSE(ExisteCarpetaImagenesServidor(t.app()));
    t.folder().write(QStringLiteral("imagenes_palvo/a.jpg"), "a");
    CopiaImagenesPalvo(t.app(), false);
    EXPECT_TRUE(ExisteCarpetaImagenesServidor(t.app()));
}

// Base of the parameterized tests below, which need an application with its database. Its helper
// lets them check the stored rows themselves, not only what the reading functions make of them.
class QrCartaTest : public test::AppTest
{
protected:
    // Gives value and description joined by a bar, or "-" when there is no such row. A row with
    // both columns empty gives "|", so it is not mistaken for a missing one.
    QString parametro(const QString &codigo)
    {
        const db::Recordset rs =
            db().query(QStringLiteral("SELECT valor, descripcion FROM parametros WHERE codigo = ?"), {codigo});
        return rs.isEmpty() ? QStringLiteral("-") : rs.text(QStringLiteral("valor")) + u'|' + rs.text(QStringLiteral("descripcion"));
    }
};

TEST_P(QrCartaTest, TheWifiSettingsAreReadWithTheirDefaultsAndStoredBound)
{
    // Nothing has been stored yet, so these are the defaults: port 80 for the tablets, 82 for the
    // menu and -1 for the cipher.
    AjustesCartaWeb a = LeeDatosWifi(t.app());
    EXPECT_EQ(a.Tablets.Puerto, QStringLiteral("80"));
    EXPECT_EQ(a.Carta.Puerto, QStringLiteral("82"));
    EXPECT_EQ(a.Wifi.Cifrado, -1);
    // The quote and the SQL in the name would break or alter a statement built by joining text;
    // bound as a value, they are stored as they stand.
    a.Wifi = {QStringLiteral("Bar'; DROP TABLE parametros; --"), QStringLiteral("clave"), true, 1};
    a.Tablets = {QStringLiteral("192.0.2.10"), QStringLiteral("8080")};
    a.Carta = {QStringLiteral("192.0.2.11"), QStringLiteral("x")};
    // Saving reports success although the menu's port "x" is no number: that row is left out and
    // the other two are written.
    ASSERT_TRUE(GrabaDatosWifi(t.app(), a));
    // The row holds hidden, cipher, name and password in this order, separated by "#".
    EXPECT_EQ(parametro(QStringLiteral("WIFI")),
              QStringLiteral("true#WPA#Bar'; DROP TABLE parametros; --#clave|Qr wifi"));
    EXPECT_EQ(parametro(QStringLiteral("WIFI_IP")), QStringLiteral("192.0.2.10#8080|Qr wifi"));
    EXPECT_EQ(parametro(QStringLiteral("WIFI_IP_CARTA")), QStringLiteral("-"));  // a port that is no number
    const AjustesCartaWeb leido = LeeDatosWifi(t.app());
    EXPECT_EQ(leido.Wifi.Nombre, a.Wifi.Nombre);
    EXPECT_TRUE(leido.Wifi.Oculto);
    EXPECT_EQ(leido.Wifi.Cifrado, 1);
    EXPECT_EQ(leido.Carta.Ip, QStringLiteral("192.0.2.10"));  // the tablets' address without its own row
    // "#" separates the stored fields, so a password containing it could not be read back. The
    // save is refused and the earlier password stays.
    a.Wifi.Clave = QStringLiteral("a#b");
    EXPECT_FALSE(GrabaDatosWifi(t.app(), a));
    EXPECT_EQ(LeeDatosWifi(t.app()).Wifi.Clave, QStringLiteral("clave"));
}

TEST_P(QrCartaTest, ThePictureFilesAreMadeAnewPerPlaceAndTable)
{
    // Tables of place '000' get no picture and no folder, so table 9 must be missing from the
    // results below.
    db().execute(QStringLiteral("INSERT INTO LugaresServicios (Codigo, Nombre) VALUES ('000', 'Oculto')"));
    db().execute(QStringLiteral("INSERT INTO LugaresServicios (Codigo, Nombre) VALUES ('01', 'Sala Grande')"));
    db().execute(QStringLiteral("INSERT INTO DefMesas (nMesa, Descripcion, Lugar) VALUES ('3', 'Mesa 3.', '01')"));
    db().execute(QStringLiteral("INSERT INTO DefMesas (nMesa, Descripcion, Lugar) VALUES ('9', 'Mesa 9', '000')"));
    const QString base = CarpetaGeneraQr(t.app());
    QDir().mkpath(base);
    // Opening for writing creates an empty file, and the temporary object closes it at the end of
    // the statement. It stands for a picture left by an earlier run.
    QFile(base + QStringLiteral("/viejo.bmp")).open(QIODevice::WriteOnly);
    AjustesCartaWeb a;
    a.Carta = {QStringLiteral("192.0.2.11"), QStringLiteral("82")};
    // Two pictures: the Wi-Fi one, made even though its settings are empty, and the one for table
    // 3.
    EXPECT_EQ(GeneraFicherosQr(t.app(), a), 2);
    EXPECT_TRUE(QFile::exists(base + QStringLiteral("/WIFI/Wifi.bmp")));
    // The folder keeps the place's name with its space, while the file name is cleaned: "Mesa 3."
    // becomes "Mesa_3_", then comes the joining underscore and "Sala_Grande", hence the two
    // underscores in a row.
    EXPECT_TRUE(QFile::exists(base + QStringLiteral("/Mesas/Sala Grande/Mesa_3__Sala_Grande.bmp")));
    EXPECT_FALSE(QFile::exists(base + QStringLiteral("/viejo.bmp")));
    EXPECT_FALSE(QDir(base + QStringLiteral("/Mesas/Oculto")).exists());

    // Stored names never lead the pictures out of their own folder.
    db().execute(QStringLiteral("INSERT INTO LugaresServicios (Codigo, Nombre) VALUES ('02', '../..')"));
    db().execute(QStringLiteral("INSERT INTO LugaresServicios (Codigo, Nombre) VALUES ('03', 'Terraza')"));
    db().execute(QStringLiteral("INSERT INTO DefMesas (nMesa, Descripcion, Lugar) VALUES ('4', 'Mesa 4', '02')"));
    db().execute(QStringLiteral("INSERT INTO DefMesas (nMesa, Descripcion, Lugar) VALUES ('5', 'Mesa/5', '03')"));
    db().execute(QStringLiteral("INSERT INTO DefMesas (nMesa, Descripcion, Lugar) VALUES ('6', 'Mesa 6', '03')"));
    // Three now: Wi-Fi, table 3 and table 6. Table 4, whose place is "../..", and table 5, with a
    // slash in its name, are not made, and they do not stop the rest.
    EXPECT_EQ(GeneraFicherosQr(t.app(), a), 3);
    EXPECT_TRUE(QFile::exists(base + QStringLiteral("/Mesas/Terraza/Mesa_6_Terraza.bmp")));
    // The slash in "Mesa/5", taken as part of a path, would have made this folder.
    EXPECT_FALSE(QDir(base + QStringLiteral("/Mesas/Terraza/Mesa")).exists());
    // From the Mesas folder "../.." climbs to the parent of the base folder, so that is where a
    // stray picture of table 4 would begin its path.
    const QString fuera = QFileInfo(base).absolutePath();
    EXPECT_FALSE(QFileInfo::exists(fuera + QStringLiteral("/Mesa_4___")));
}

TEST_P(QrCartaTest, TheControlScreenShowsTheStoredDataAndItsQrCodes)
{
    // The first field is empty for a visible network, and so is the last for no password. The row
    // must be in place before the screen is built, which shows it at once.
    db().execute(QStringLiteral("INSERT INTO parametros (codigo, valor, descripcion) VALUES ('WIFI', '#nopass#Bar#', 'Qr wifi')"));
    FrmTabletsWeb tablets(t.app());
    EXPECT_EQ(tablets.txtNombreRed->text(), QStringLiteral("Bar"));
    EXPECT_TRUE(tablets.Option1[0]->isChecked());
    EXPECT_EQ(tablets.Text3->text(), QStringLiteral("80"));
    EXPECT_EQ(tablets.Text4->text(), QStringLiteral("82"));
    // The codes are made on this computer: the internet indicator is clear.
    ASSERT_NE(tablets.Check2, nullptr);
    EXPECT_EQ(tablets.Check2->text(), QStringLiteral("Creacioón Qr con API internet"));
    EXPECT_FALSE(tablets.Check2->isChecked());
    EXPECT_FALSE(tablets.Check2->isEnabled());
    tablets.Text2->setText(QStringLiteral("192.0.2.10"));
    // The expectation is set before the click because the click is what shows the dialog; the
    // function then checks it and closes it.
    t.dialogs().expect(QStringLiteral("FrmCodigoQr"), [](QDialog &d) {
        auto &qr = static_cast<FrmCodigoQr &>(d);
        EXPECT_EQ(qr.Label6->text(), QStringLiteral("Datos wifi"));
        EXPECT_EQ(qr.Text1->text(), QStringLiteral("WIFI:T:nopass;S:Bar;P:;H:;"));
        EXPECT_FALSE(qr.Picture1->pixmap().isNull());
        qr.Command3->click();
    });
    tablets.SonicClickUltra2->click();
    t.dialogs().expect(QStringLiteral("FrmCodigoQr"), [](QDialog &d) {
        auto &qr = static_cast<FrmCodigoQr &>(d);
        EXPECT_EQ(qr.Text1->text(), QStringLiteral("http://192.0.2.10:80/ventas/"));
        d.accept();
    });
    // This key shows the tablets' link in its plain form, without "?apple", made from the address
    // just typed and the default port.
    tablets.SonicClickUltra3->click();
    // A touch on a box opens the on-screen keyboard with its question; the
    // text accepted comes back trimmed, the password is typed from empty.
    const auto teclea = [&](QLineEdit *caja, const char *pregunta, const QString &inicial, const QString &tecleado) {
        // Capturing by reference is enough: the dialog opens during the mouse click below, while
        // the arguments are still alive.
        t.dialogs().expect(QStringLiteral("FrmNuevoCliente"), [&](QDialog &d) {
            auto &f = static_cast<FrmNuevoCliente &>(d);
            // The question is decoded as UTF-8 because "Contraseña" has a letter outside ASCII.
            EXPECT_EQ(f.lblTitulo->text(), QString::fromUtf8(pregunta));
            EXPECT_EQ(f.txtTexto->text(), inicial);
            f.txtTexto->setText(tecleado);
            d.accept();
        });
        QTest::mouseClick(caja, Qt::LeftButton);
    };
    teclea(tablets.txtNombreRed, "Nombre Wifi", QStringLiteral("Bar"), QStringLiteral(" Bar Sur "));
    tablets.txtContrasena->setText(QStringLiteral("vieja"));
    teclea(tablets.txtContrasena, "Contraseña Wifi", QString(), QStringLiteral("clave1"));
    tablets.Text5->setText(QStringLiteral("192.0.2.9"));
    teclea(tablets.Text5, "Indique la IP local", QStringLiteral("192.0.2.9"), QStringLiteral("192.0.2.11"));
    // Checks inside a dialog's function run only if the dialog opens; this makes a dialog that
    // never appeared count as a failure.
    t.dialogs().verifyAllShown();
    EXPECT_EQ(tablets.txtNombreRed->text(), QStringLiteral("Bar Sur"));
    EXPECT_EQ(tablets.txtContrasena->text(), QStringLiteral("clave1"));
    // Until this key is pressed the edited boxes are only on the screen. It writes all three rows,
    // the menu's with a description of its own.
    tablets.SonicClickUltra5->click();
    EXPECT_EQ(parametro(QStringLiteral("WIFI_IP")), QStringLiteral("192.0.2.10#80|Qr wifi"));
    EXPECT_EQ(parametro(QStringLiteral("WIFI_IP_CARTA")), QStringLiteral("192.0.2.11#82|Qr wifi CARTA"));
    // The cipher option was not touched, so the row keeps "nopass" and still stores the typed
    // password.
    EXPECT_EQ(parametro(QStringLiteral("WIFI")), QStringLiteral("#nopass#Bar Sur#clave1|Qr wifi"));
    // A table's link: the web menu's box address and port, two digits, the
    // table times the factor, two digits; none for a table beyond it.
    const QRegularExpression mesa3(QStringLiteral("^http://192\\.0\\.2\\.11:82/\\?table=\\d\\d%1\\d\\d$")
                                       .arg(3 * kFactorEnlaceMesa));
    // The two pairs of digits are not fixed, so the link is matched against a pattern and only the
    // product in the middle must be exact.
    EXPECT_TRUE(mesa3.match(tablets.DameUrlMesa(QStringLiteral("3"))).hasMatch())
        << tablets.DameUrlMesa(QStringLiteral("3")).toStdString();
    // 99999 is above 32767 even before it is multiplied.
    EXPECT_TRUE(tablets.DameUrlMesa(QStringLiteral("99999")).isEmpty());
}

// The "..." keys put this computer's address into their box; when none is
// found the box keeps what it held.
TEST_P(QrCartaTest, TheAddressKeysFillTheirBoxOrLeaveItAsItWas)
{
    FrmTabletsWeb tablets(t.app());
    QString encontrada = QStringLiteral("192.0.2.20");
    // The lookup is replaced so that the result does not depend on the network of the machine
    // running the test. The variable is captured by reference, so later changes to it reach the
    // keys.
    tablets.IpLocal = [&] { return encontrada; };
    tablets.Text2->setText(QStringLiteral("192.0.2.1"));
    tablets.Text5->setText(QStringLiteral("192.0.2.2"));
    // This key belongs to the tablets' address alone; the menu's box must not change with it.
    tablets.SonicClickUltra6->click();
    EXPECT_EQ(tablets.Text2->text(), QStringLiteral("192.0.2.20"));
    EXPECT_EQ(tablets.Text5->text(), QStringLiteral("192.0.2.2"));
    // An empty address means none was found. Both keys are then pressed, and neither may clear its
    // box.
    encontrada.clear();
    tablets.SonicClickUltra6->click();
    tablets.SonicClickUltra8->click();
    EXPECT_EQ(tablets.Text2->text(), QStringLiteral("192.0.2.20"));
    EXPECT_EQ(tablets.Text5->text(), QStringLiteral("192.0.2.2"));
    encontrada = QStringLiteral("192.0.2.21");
    tablets.SonicClickUltra8->click();
    EXPECT_EQ(tablets.Text5->text(), QStringLiteral("192.0.2.21"));
}

// Stands for the desktop's file browser: keeps the addresses it is asked to open.
class NavegadorArchivos : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> abiertas;

public slots:
    // Qt calls this slot by its name in text, so it must stay a slot taking one QUrl; renaming it
    // needs the same change where the handler is set.
    void abre(const QUrl &url) { abiertas << url; }
};

// "Imprimir" with the files tick makes the pictures, names their folder and
// opens it in the file browser.
TEST_P(QrCartaTest, ThePictureFilesKeyNamesTheFolderAndOpensIt)
{
    db().execute(QStringLiteral("INSERT INTO LugaresServicios (Codigo, Nombre) VALUES ('01', 'Sala')"));
    db().execute(QStringLiteral("INSERT INTO DefMesas (nMesa, Descripcion, Lugar) VALUES ('3', 'Mesa 3', '01')"));
    NavegadorArchivos navegador;
    // From here on "file" addresses go to this object, and no real file browser opens during the
    // test.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &navegador, "abre");
    // Removes the handler on every way out of the test. Declared after the receiver, it is
    // destroyed before it, so Qt is never left pointing at an object that is gone.
    struct Quita {
        ~Quita() { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    } quita;
    FrmTabletsWeb tablets(t.app());
    tablets.Check4->setChecked(true);
    const QString carpeta = CarpetaGeneraQr(t.app());
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
        // The text is compared while the message is on the screen, and the folder must not have
        // been opened yet: that comes only after the message is accepted.
        EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QStringLiteral("Imagenes generadas en ") + carpeta);
        EXPECT_TRUE(navegador.abiertas.isEmpty());
        d.accept();
    });
    tablets.SonicClickUltra9->click();
    t.dialogs().verifyAllShown();
    EXPECT_TRUE(QFile::exists(carpeta + QStringLiteral("/WIFI/Wifi.bmp")));
    // Comparing the whole list also proves that the folder was opened just once.
    EXPECT_EQ(navegador.abiertas, QList<QUrl>{QUrl::fromLocalFile(carpeta)});
}

// googletest runs TEST_P cases only for a suite that has been instantiated; the plain TEST cases
// above do not depend on this line.
TPV_ENGINE_TEST_SUITE(QrCartaTest);

} // namespace

#include "qr_carta_test.moc"
