/*
 * Runs a Python print server as a child process and points CUPS at it through CUPS_SERVER. The
 * constructor passes the script a temporary folder, reads the port from its first output line and
 * only then sets the variable; the destructor unsets it before ending the process. Documents are
 * read back from that folder.
 */
#include "support/servidor_ipp.h"

#include <QDir>
#include <QFile>

#include <cups/cups.h>

#include <algorithm>

namespace tpv::test {

namespace {

// Each thread reads the server from the environment on its first print
// call; this thread's own choice is dropped so it reads it again.
void apuntaServidor(const QByteArray &servidor)
{
    if (servidor.isEmpty())
        qunsetenv("CUPS_SERVER");
    else
        qputenv("CUPS_SERVER", servidor);
    cupsSetServer(nullptr);
}

} // namespace

ServidorIpp::ServidorIpp(const QStringList &colas, double retrasoSegundos)
{
    QStringList args{qEnvironmentVariable("TPV_TEST_SOURCE_DIR") + QStringLiteral("/tests/support/servidor_ipp.py"),
                     QStringLiteral("--carpeta"), m_carpeta.path(), QStringLiteral("--retraso"),
                     QString::number(retrasoSegundos)};
    for (const QString &c : colas)
        args << QStringLiteral("--cola") << c;
    // Keeps error output out of the stream the port is read from.
    m_proceso.setProcessChannelMode(QProcess::SeparateChannels);
    m_proceso.start(QStringLiteral("python3"), args);
    if (!m_proceso.waitForStarted(10000) || !m_proceso.waitForReadyRead(10000))
        return;
    // Text that is not a number gives 0, which leaves the environment untouched.
    m_port = quint16(m_proceso.readLine().trimmed().toUInt());
    if (m_port != 0)
        apuntaServidor("127.0.0.1:" + QByteArray::number(m_port));
}

ServidorIpp::~ServidorIpp()
{
    apuntaServidor(QByteArray());
    m_proceso.closeWriteChannel();
    if (!m_proceso.waitForFinished(5000)) {
        m_proceso.kill();
        m_proceso.waitForFinished(5000);
    }
}

QList<QByteArray> ServidorIpp::documentos(const QString &cola) const
{
    QStringList nombres = QDir(m_carpeta.path()).entryList({cola + QStringLiteral("-*.prn")}, QDir::Files);
    // "caja-12.prn" gives 12, so job 9 sorts before job 12; by name it would come after.
    const auto numero = [](const QString &n) { return n.section(u'-', -1).section(u'.', 0, 0).toInt(); };
    std::sort(nombres.begin(), nombres.end(), [&](const QString &a, const QString &b) { return numero(a) < numero(b); });
    QList<QByteArray> r;
    for (const QString &n : nombres) {
        QFile f(QDir(m_carpeta.path()).filePath(n));
        // An unreadable file still adds an empty entry, keeping one per file.
        r << (f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray());
    }
    return r;
}

} // namespace tpv::test
