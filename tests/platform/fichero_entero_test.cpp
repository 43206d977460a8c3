// A file written by another program is taken only once it is whole.
#include "platform/fichero_entero.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace tpv::platform {
namespace {

// Writes the size after "BM" with the lowest byte first, as a bitmap header holds it: 400 is
// 0x190, so the bytes are 90 01 00 00.
QByteArray cabeceraBmp(quint32 tamano)
{
    QByteArray b("BM");
    for (int i = 0; i < 4; ++i)
        b.append(char((tamano >> (8 * i)) & 0xff));
    return b;
}

// WriteOnly empties the file first and Append adds to it. The file closes when f goes out of
// scope, so the bytes are written out on return.
void escribe(const QString &ruta, const QByteArray &datos, QIODevice::OpenMode modo = QIODevice::WriteOnly)
{
    QFile f(ruta);
    ASSERT_TRUE(f.open(modo));
    f.write(datos);
}

TEST(FicheroEntero, ABitmapIsTakenOnlyOnceItHoldsTheSizeItsHeaderGives)
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("qr.bmp"));
    // The writer stops for a while half way: the size stays put, but the
    // header says more is coming.
    escribe(ruta, cabeceraBmp(400) + QByteArray(100, 'x'));
    // The timer can fire only if waitForWholeFile lets events run while it waits. It adds 294
    // bytes to the 6 of the header and the 100 already there, which makes 400.
    QTimer resto;
    resto.setSingleShot(true);
    QObject::connect(&resto, &QTimer::timeout, [&] { escribe(ruta, QByteArray(294, 'y'), QIODevice::Append); });
    resto.start(400);
    QElapsedTimer reloj;
    reloj.start();
    EXPECT_EQ(waitForWholeFile(ruta, 5000), WaitResult::Done);
    EXPECT_GE(reloj.elapsed(), 400);
    EXPECT_EQ(QFile(ruta).size(), 400);
}

TEST(FicheroEntero, AGrowingFileIsTakenOnceItsSizeStaysAndAMissingOrEmptyOneNever)
{
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("doc.png"));
    EXPECT_EQ(waitForWholeFile(ruta, 200), WaitResult::TimedOut);
    escribe(ruta, QByteArray());
    EXPECT_EQ(waitForWholeFile(ruta, 300), WaitResult::TimedOut);

    int trozos = 0;
    QTimer escritor;
    escritor.setInterval(40);
    QObject::connect(&escritor, &QTimer::timeout, [&] {
        escribe(ruta, QByteArray(10, 'z'), QIODevice::Append);
        if (++trozos == 8)
            escritor.stop();
    });
    escritor.start();
    // The size must stay put for 300 ms, well over the 40 ms between pieces, so the wait cannot
    // end before all eight pieces of 10 bytes are in.
    EXPECT_EQ(waitForWholeFile(ruta, 5000, 300), WaitResult::Done);
    EXPECT_EQ(trozos, 8);
    EXPECT_EQ(QFile(ruta).size(), 80);
}

} // namespace
} // namespace tpv::platform
