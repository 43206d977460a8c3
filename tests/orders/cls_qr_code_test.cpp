// The QR code service and dialog: pictures read from bytes, files and a web
// address served by a local HTTP server on the loopback (its time limits,
// statuses and redirects), and the webcam screen fed with recorded camera
// frames.
#include "core/mensajes.h"
#include "orders/camara_web.h"
#include "orders/cls_qr_code.h"
#include "orders/frm_codigo_qr.h"
#include "orders/frm_web_cam.h"
#include "orders/qr_carta.h"
#include "support/test_app.h"
#include "ui/touch_button.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace tpv {
namespace {

// Holds a space, a question mark and an ñ, so reading it back equal also proves that text outside
// ASCII survives the encoding.
const QString kTexto = QStringLiteral("http://192.0.2.10:80/ventas/?mesa=Terraza ñ");

// Encodes in memory, for the server's answer and the test that reads from bytes. A null picture is
// not saved and gives an empty array.
QByteArray png(const QImage &imagen)
{
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    imagen.save(&b, "PNG");
    return bytes;
}

// A web server on the loopback: "/qr.png" the picture of kTexto, "/lento"
// never answers, "/otra" redirects to "/qr.png", anything else is 404.
class ServidorImagenes
{
public:
    ServidorImagenes()
    {
        // No port is given, so the system picks a free one; url() asks the server for it. Nothing
        // has to be reserved on the machine that runs the tests.
        m_servidor.listen(QHostAddress::LocalHost);
        QObject::connect(&m_servidor, &QTcpServer::newConnection, &m_servidor, [this] {
            // One signal may stand for several waiting connections, so they are taken until none
            // is left.
            while (QTcpSocket *s = m_servidor.nextPendingConnection()) {
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] { atiende(s); });
                // A socket gone may hand its address to the next one: its
                // request goes with it.
                QObject::connect(s, &QTcpSocket::disconnected, s, [this, s] {
                    m_pedido.remove(s);
                    // Deleted later, not at once, because this runs inside a signal of the socket
                    // itself.
                    s->deleteLater();
                });
            }
        });
    }
    QString url(const char *ruta) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(m_servidor.serverPort()).arg(QLatin1String(ruta));
    }

private:
    void atiende(QTcpSocket *s)
    {
        // A request may arrive in several pieces, so they are joined per socket, and nothing is
        // answered until the blank line that ends the headers.
        m_pedido[s] += s->readAll();
        if (!m_pedido[s].contains("\r\n\r\n"))
            return;
        const QByteArray linea = m_pedido[s].left(m_pedido[s].indexOf("\r\n"));
        // The path is the second word of the request line: "GET /qr.png HTTP/1.1" gives "/qr.png".
        // A line with no second word gives an empty path and ends in the 404 branch.
        const QByteArray ruta = linea.split(' ').value(1);
        // Leaves the connection open without a word, so the client's own time limit is what has to
        // end it.
        if (ruta == "/lento")
            return;
        QByteArray cuerpo, cabecera;
        if (ruta == "/qr.png") {
            cuerpo = png(ImagenQr(kTexto, 4));
            cabecera = "HTTP/1.1 200 OK\r\nContent-Type: image/png\r\n";
        } else if (ruta == "/otra") {
            cabecera = "HTTP/1.1 302 Found\r\nLocation: /qr.png\r\n";
        } else {
            cuerpo = "no";
            cabecera = "HTTP/1.1 404 Not Found\r\n";
        }
        // The length is that of the body actually sent, zero for the redirect, so the client knows
        // where the answer ends.
        s->write(cabecera + "Content-Length: " + QByteArray::number(cuerpo.size()) + "\r\nConnection: close\r\n\r\n"
                 + cuerpo);
        // Closes only after the bytes still waiting have been written, so the picture is not cut
        // short.
        s->disconnectFromHost();
    }

    QTcpServer m_servidor;
    QHash<QTcpSocket *, QByteArray> m_pedido;
};

// A camera frame as the webcam hands it (compressed as a camera does): the code seen at an angle and
// smaller, on a noisy, unevenly lit scene. Kept in tests/orders/fotogramas
// (made anew only with TPV_ACTUALIZA_GOLDEN=1).
QImage fotogramaGrabado(const QString &nombre, const QString &texto)
{
    const QString ruta =
        qEnvironmentVariable("TPV_TEST_SOURCE_DIR") + QStringLiteral("/tests/orders/fotogramas/") + nombre;
    QImage grabado(ruta);
    // Without the variable set to 1, a missing recording comes back as a null picture and nothing
    // is drawn, so callers check for null before using it.
    if (!grabado.isNull() || qEnvironmentVariableIntValue("TPV_ACTUALIZA_GOLDEN") != 1)
        return grabado;
    QImage f(480, 360, QImage::Format_RGB32);
    QPainter p(&f);
    QLinearGradient luz(0, 0, 480, 360);
    luz.setColorAt(0, QColor(170, 160, 150));
    luz.setColorAt(1, QColor(90, 85, 80));
    p.fillRect(f.rect(), luz);
    // An empty text leaves the scene without a code, which gives the frame that must not be read.
    if (!texto.isEmpty()) {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // Moves the origin to the point (250, 185) and turns the axes 9 degrees. The code is then
        // drawn from minus half its size, so it is centred on that point and turned about its own
        // middle.
        p.translate(250, 185);
        p.rotate(9);
        const QImage qr = ImagenQr(texto, 4);
        p.drawImage(QRectF(-qr.width() / 2.0, -qr.height() / 2.0, qr.width(), qr.height()), qr);
    }
    // The painter has to finish before the pixels are changed one by one below.
    p.end();
    // A fixed seed, so that making the frame again gives the same noise.
    QRandomGenerator ruido(81);
    for (int y = 0; y < f.height(); ++y)
        for (int x = 0; x < f.width(); ++x) {
            const QColor c = f.pixelColor(x, y);
            // From 0..30 down to -15..15. The same step goes to the three colours, which changes
            // the brightness rather than adding coloured specks; a value such as 5 - 15 = -10 is
            // held at 0.
            const int d = int(ruido.bounded(31)) - 15;
            f.setPixelColor(x, y, QColor(std::clamp(c.red() + d, 0, 255), std::clamp(c.green() + d, 0, 255),
                                         std::clamp(c.blue() + d, 0, 255)));
        }
    QDir().mkpath(QFileInfo(ruta).path());
    // Saved as JPEG for the compression marks a camera leaves. The run that makes the file returns
    // the picture as drawn; later runs read the compressed one.
    f.save(ruta, "JPG", 85);
    return f;
}

// Hands the recorded frames to the screen as a camera would.
class CamaraGrabada : public CamaraWeb
{
public:
    // With `funciona` false the camera refuses to connect, for testing the message the screen
    // gives.
    explicit CamaraGrabada(QList<QImage> fotogramas, bool funciona = true)
        : m_fotogramas(std::move(fotogramas)), m_funciona(funciona)
    {
    }
    bool Conecta(QString *error) override
    {
        if (!m_funciona) {
            if (error)
                *error = QStringLiteral("sin cámara");
            return false;
        }
        conectada = true;
        // Frames are queued on the event loop and arrive after Conecta has returned, as they would
        // from a device. The check is made on delivery, so a frame still queued when Desconecta is
        // called is dropped, and so is one that has no receiver.
        for (const QImage &f : m_fotogramas)
            QTimer::singleShot(0, [this, f] {
                if (conectada && Fotograma)
                    Fotograma(f);
            });
        return true;
    }
    void Desconecta() override { conectada = false; }
    // Public so that a test can see whether the screen has the camera running.
    bool conectada = false;

private:
    QList<QImage> m_fotogramas;
    bool m_funciona;
};

TEST(ClsQrCode, ReadsWhatItDrawsFromPicturesBytesAndFiles)
{
    const ClsQrCode qr;
    const QImage imagen = qr.GetPictureQrCode(kTexto, 300, 280);
    ASSERT_FALSE(imagen.isNull());
    // The room asked for is 300 by 280, and the width must fit the smaller of the two.
    EXPECT_LE(imagen.width(), 280);
    QString leido;
    EXPECT_TRUE(qr.DecodeFromPicture(imagen, leido));
    EXPECT_EQ(leido, kTexto);
    EXPECT_TRUE(qr.DecodeFromStream(png(imagen), leido));
    EXPECT_EQ(leido, kTexto);
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("qr.png"));
    ASSERT_TRUE(imagen.save(ruta));
    EXPECT_TRUE(qr.DecodeFromFile(ruta, leido));
    EXPECT_EQ(leido, kTexto);
    // No picture, bytes that are no picture, a missing file, a blank picture.
    QImage blanco(200, 200, QImage::Format_RGB32);
    blanco.fill(Qt::white);
    EXPECT_FALSE(qr.DecodeFromPicture(QImage(), leido));
    // `leido` still held the text of the last good reading, so this shows that a failed one
    // empties it.
    EXPECT_TRUE(leido.isEmpty());
    EXPECT_FALSE(qr.DecodeFromStream(QByteArray("no soy una imagen"), leido));
    EXPECT_FALSE(qr.DecodeFromFile(dir.filePath(QStringLiteral("no.png")), leido));
    EXPECT_FALSE(qr.DecodeFromPicture(blanco, leido));
}

TEST(ClsQrCode, AWebAddressIsFetchedWithinItsTimeLimitsAndOnlyOnAnOkAnswer)
{
    test::TestApp t;
    ServidorImagenes servidor;
    ClsQrCode qr;
    // Room for a loaded machine; the silent address still ends in seconds.
    qr.EsperaConexionMs = 2000;
    qr.EsperaTotalMs = 4000;
    QString leido, motivo;
    EXPECT_TRUE(qr.DecodeFromUrl(servidor.url("/qr.png"), leido, &motivo)) << motivo.toStdString();
    EXPECT_EQ(leido, kTexto);

    struct Caso {
        QString direccion;
        QString motivo;
    };
    // "/otra" leads to a picture that can be read, so an answer of 302 proves the redirect was not
    // followed. The last two are turned down for their scheme, with a reason of their own rather
    // than a network error.
    const Caso casos[] = {
        {servidor.url("/lento"), QStringLiteral("La dirección no ha respondido a tiempo")},
        {servidor.url("/otra"), QStringLiteral("La dirección ha respondido 302")},
        {servidor.url("/falta"), QStringLiteral("La dirección ha respondido 404")},
        {QStringLiteral("file:///etc/passwd"), QStringLiteral("La dirección no es una dirección web")},
        {QStringLiteral("ftp://127.0.0.1/qr.png"), QStringLiteral("La dirección no es una dirección web")},
    };
    for (const Caso &c : casos) {
        QElapsedTimer reloj;
        reloj.start();
        EXPECT_FALSE(qr.DecodeFromUrl(c.direccion, leido, &motivo)) << c.direccion.toStdString();
        EXPECT_EQ(motivo, c.motivo) << c.direccion.toStdString();
        EXPECT_TRUE(leido.isEmpty());
        EXPECT_LT(reloj.elapsed(), 8000);
    }
    // A picture larger than allowed is not taken in whole.
    qr.TamanoMaximo = 100;
    EXPECT_FALSE(qr.DecodeFromUrl(servidor.url("/qr.png"), leido, &motivo));
    EXPECT_EQ(motivo, QStringLiteral("La imagen es demasiado grande"));
}

TEST(ClsQrCode, RecordedCameraFramesAreRead)
{
    const QImage conCodigo = fotogramaGrabado(QStringLiteral("mesa_terraza.jpg"), kTexto);
    // The same kind of scene without a code, to show that noise and uneven light are not taken for
    // one.
    const QImage sinCodigo = fotogramaGrabado(QStringLiteral("sin_codigo.jpg"), QString());
    ASSERT_FALSE(conCodigo.isNull());
    ASSERT_FALSE(sinCodigo.isNull());
    const ClsQrCode qr;
    QString leido;
    EXPECT_TRUE(qr.DecodeFromPicture(conCodigo, leido));
    EXPECT_EQ(leido, kTexto);
    EXPECT_FALSE(qr.DecodeFromPicture(sinCodigo, leido));
}

TEST(FrmCodigoQr, TheWebcamsCapturedFrameAndAWebPictureAreRead)
{
    test::TestApp t;
    ServidorImagenes servidor;
    const QImage conCodigo = fotogramaGrabado(QStringLiteral("mesa_terraza.jpg"), kTexto);
    ASSERT_FALSE(conCodigo.isNull());
    FrmCodigoQr dialogo(t.app(), QStringLiteral("hola"), QStringLiteral("Datos mesa"));
    // The dialog has not been shown, so isVisible would be false for whatever it holds;
    // isVisibleTo tells whether the field itself is hidden.
    EXPECT_FALSE(dialogo.Text4->isVisibleTo(&dialogo));
    // The factory hands the camera over, so this pointer only looks at it. It is used while the
    // webcam screen is open and not after.
    CamaraGrabada *camara = nullptr;
    dialogo.FabricaCamara = [&] {
        auto c = std::make_unique<CamaraGrabada>(QList<QImage>{conCodigo});
        camara = c.get();
        return c;
    };
    // Registered before the click, since the handler has to be in place when the screen opens.
    t.dialogs().expect(QStringLiteral("FrmWebCam"), [&](QDialog &d) {
        auto &w = static_cast<FrmWebCam &>(d);
        // The frame arrives through the event loop, so the test has to let events run, for up to 2
        // seconds, before it can capture.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !w.Picture1->pixmap().isNull(); }, 2000));
        EXPECT_TRUE(camara->conectada);
        w.CmdCapture->click();
    });
    dialogo.CmdWebCam->click();
    // Decodes the captured frame: the field must now show the frame's text and not the "hola" the
    // dialog was opened with.
    dialogo.CmdDecodificar->click();
    EXPECT_EQ(dialogo.Text4->text(), kTexto);

    dialogo.TxtUrl->setText(servidor.url("/qr.png"));
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &) {
        EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, kTexto);
    });
    dialogo.CmdURL->click();
    dialogo.TxtUrl->setText(servidor.url("/falta"));
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &) {
        // The dialog puts "Error! " in front of the reason given by the service.
        EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QStringLiteral("Error! La dirección ha respondido 404"));
    });
    dialogo.CmdURL->click();

    // Reading mode: the captured frame read at once.
    FrmCodigoQr lectura(t.app(), QString(), QStringLiteral("DECODIFICA"), nullptr, conCodigo);
    EXPECT_EQ(lectura.Label6->text(), QStringLiteral("Leer QR"));
    EXPECT_EQ(lectura.Text4->text(), kTexto);
}

// "..." puts this computer's sales link in the text to encode, without
// encoding it; with no address found the link says so.
TEST(FrmCodigoQr, TheAddressKeyMakesTheSalesLinkOrSaysItFoundNone)
{
    test::TestApp t;
    // `caja` is what the address field shows, and `enlace` the link built from it. With no address
    // found, the error text takes the address's place in the link.
    struct Caso {
        const char *ip, *caja, *enlace;
    } casos[] = {
        {"192.0.2.10", "192.0.2.10", "http://192.0.2.10:80/ventas/"},
        {"", "Error leyendo configuración", "http://Error leyendo configuración:80/ventas/"},
    };
    for (const Caso &c : casos) {
        FrmCodigoQr dialogo(t.app(), QStringLiteral("hola"), QStringLiteral("Datos tablet"));
        // Replaces the lookup of the address, so the result does not depend on the network of the
        // machine running the test.
        dialogo.IpLocal = [&c] { return QString::fromUtf8(c.ip); };
        dialogo.Command2->click();
        EXPECT_EQ(dialogo.Text2->text(), QString::fromUtf8(c.caja));
        EXPECT_EQ(dialogo.Text1->text(), QString::fromUtf8(c.enlace));
        dialogo.CmdDecodificar->click();
        // The link is now in Text1, but the picture still encodes "hola". Decoding gives the old
        // text, which proves the key did not encode anything.
        EXPECT_EQ(dialogo.Text4->text(), QStringLiteral("hola"));
    }
}

TEST(FrmWebCam, ACameraThatCannotStartIsToldAndGivesNoFrame)
{
    test::TestApp t;
    // A camera with no frames that refuses to connect.
    FrmWebCam w(t.app(), nullptr, std::make_unique<CamaraGrabada>(QList<QImage>{}, false));
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &) {
        EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QStringLiteral("No se pudo iniciar la WebCam"));
    });
    w.show();
    // The message comes once the screen is shown and events run. An empty list of pending dialogs
    // means it has appeared, and only then is the next one registered.
    ASSERT_TRUE(QTest::qWaitFor([&] { return t.dialogs().pending().isEmpty(); }, 2000));
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &) {
        EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QStringLiteral("No hay imagen de la WebCam"));
    });
    // Capturing without a frame gives a message and leaves Capturada null, so a caller can tell by
    // it that there is no picture.
    w.CmdCapture->click();
    EXPECT_TRUE(w.Capturada.isNull());
    // The till's own camera module loads; without a camera it does not connect.
    QString error;
    // Only creates the camera and never connects it, so the check holds on a machine that has
    // none.
    std::unique_ptr<CamaraWeb> real = CreaCamaraWeb(&error);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
}

} // namespace
} // namespace tpv
