/*
 * Polls a file's size through waitUntil, with the last size and a timer kept across polls, until
 * the file has settled and can be read.
 */
#include "platform/fichero_entero.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

namespace tpv::platform {

WaitResult waitForWholeFile(const QString &path, int timeoutMs, int stableMs, int pollMs)
{
    qint64 tamano = -1;
    QElapsedTimer quieto;
    return waitUntil(
        [&] {
            const QFileInfo info(path);
            const qint64 ahora = info.exists() ? info.size() : -1;
            // The first poll always lands here, and each size change restarts the quiet period, so
            // success takes at least two polls.
            if (ahora != tamano || !quieto.isValid()) {
                tamano = ahora;
                quieto.start();
                return false;
            }
            if (tamano <= 0 || quieto.elapsed() < stableMs)
                return false;
            QFile f(path);
            if (!f.open(QIODevice::ReadOnly))
                return false;
            const QByteArray cabecera = f.read(6);
            if (cabecera.size() == 6 && cabecera.startsWith("BM")) {
                const auto b = [&](int i) { return quint32(quint8(cabecera.at(i))); };
                // The size is stored low byte first: bytes 36 10 0E 00 (hex) give 0x000E1036, or
                // 921654.
                const quint32 declarado = b(2) | (b(3) << 8) | (b(4) << 16) | (b(5) << 24);
                if (quint64(tamano) < declarado)
                    return false;
            }
            return true;
        },
        timeoutMs, pollMs);
}

} // namespace tpv::platform
