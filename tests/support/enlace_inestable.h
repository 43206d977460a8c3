#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace tpv::test {

// A bad link between the tills and their server: enlace_inestable.py on
// 127.0.0.1, in front of the server's port, dropping connections and
// holding packets at random from its seed. It ends by itself after its
// trouble and lifetime are over, or when this object goes.
class EnlaceInestable
{
public:
    struct Opciones {
        int semilla = 1;
        int cortes = 60;           // most connections dropped
        double probCorte = 0.01;   // chance of a drop per packet
        double probRetraso = 0.05; // chance of a hold per packet
        double retrasoMax = 0.3;   // longest hold, seconds
        double duracion = 90;      // seconds of trouble
    };

    EnlaceInestable(quint16 destino, const Opciones &o)
    {
        const QString script = qEnvironmentVariable("TPV_TEST_SOURCE_DIR") + QStringLiteral("/tests/support/enlace_inestable.py");
        m_proceso.setProcessChannelMode(QProcess::SeparateChannels);
        m_proceso.start(QStringLiteral("python3"),
                        {script, QStringLiteral("--destino"), QStringLiteral("127.0.0.1:%1").arg(destino),
                         QStringLiteral("--semilla"), QString::number(o.semilla), QStringLiteral("--cortes"),
                         QString::number(o.cortes), QStringLiteral("--prob-corte"), QString::number(o.probCorte),
                         QStringLiteral("--prob-retraso"), QString::number(o.probRetraso),
                         QStringLiteral("--retraso-max"), QString::number(o.retrasoMax), QStringLiteral("--duracion"),
                         QString::number(o.duracion), QStringLiteral("--vida"), QString::number(o.duracion + 600)});
        if (!m_proceso.waitForStarted(10000) || !m_proceso.waitForReadyRead(10000))
            return;
        m_port = quint16(m_proceso.readLine().trimmed().toUInt());
    }

    ~EnlaceInestable()
    {
        m_proceso.closeWriteChannel();
        if (!m_proceso.waitForFinished(5000)) {
            m_proceso.kill();
            m_proceso.waitForFinished(5000);
        }
    }

    // Drops every connection open now (the next ones pass) and answers
    // how many it dropped, once they are; with none open, the next
    // connection to send anything is dropped.
    int corta()
    {
        m_proceso.write("corta\n");
        m_proceso.waitForBytesWritten(5000);
        while (!m_proceso.canReadLine())
            if (!m_proceso.waitForReadyRead(15000))
                return 0;
        return m_proceso.readLine().trimmed().split(' ').value(1).toInt();
    }

    // 0 when the link did not start.
    quint16 port() const { return m_port; }

    // Its own count of what it did ("cortes N conexiones M"), once it ended.
    QString resumen()
    {
        m_proceso.closeWriteChannel();
        m_proceso.waitForFinished(5000);
        return QString::fromUtf8(m_proceso.readAllStandardError()).trimmed();
    }

private:
    QProcess m_proceso;
    quint16 m_port = 0;
};

} // namespace tpv::test
