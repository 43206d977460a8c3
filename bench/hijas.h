// Tills as processes of their own, for the benchmarks of several tills on
// the server: this program started again once a till with --hija=i, each
// child writing "listo" once its till is open, then answering each order
// line on its input with one line; a child ends at the end of its input.
#pragma once

#include "comun.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

#include <memory>
#include <stdexcept>
#include <vector>

namespace bench {

class Hijas
{
public:
    // `n` children; `variables` added to this process's environment.
    Hijas(int n, const QList<QPair<QString, QString>> &variables)
    {
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        for (const auto &[nombre, valor] : variables)
            entorno.insert(nombre, valor);
        // The figures are the parent's to write.
        entorno.remove(QStringLiteral("TPV_BENCH_CIFRAS"));
        for (int i = 0; i < n; ++i) {
            auto p = std::make_unique<QProcess>();
            p->setProcessEnvironment(entorno);
            p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            p->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--hija=%1").arg(i)});
            m_procesos.push_back(std::move(p));
        }
        for (auto &p : m_procesos)
            if (linea(*p) != "listo")
                throw std::runtime_error("una caja no se abrió");
    }

    ~Hijas()
    {
        for (auto &p : m_procesos)
            p->closeWriteChannel();
        for (auto &p : m_procesos)
            if (!p->waitForFinished(30000))
                p->kill();
    }

    // Every child gets `orden` (one line) at once; each one's answer line,
    // and the round's wall time in seconds, from the first order written
    // to the last answer read.
    std::vector<QByteArray> ronda(const QByteArray &orden, double &segundos)
    {
        const auto desde = Reloj::now();
        // QProcess writes only while it waits: every child gets its order
        // before the first answer is awaited, so that they work at once.
        for (auto &p : m_procesos)
            p->write(orden + '\n');
        for (auto &p : m_procesos)
            p->waitForBytesWritten(5000);
        std::vector<QByteArray> respuestas;
        for (auto &p : m_procesos)
            respuestas.push_back(linea(*p));
        segundos = msDesde(desde) / 1000;
        return respuestas;
    }

    Hijas(const Hijas &) = delete;
    Hijas &operator=(const Hijas &) = delete;

private:
    static QByteArray linea(QProcess &p)
    {
        while (!p.canReadLine())
            if (!p.waitForReadyRead(120000))
                throw std::runtime_error("una caja no responde");
        return p.readLine().trimmed();
    }

    std::vector<std::unique_ptr<QProcess>> m_procesos;
};

// The child's number when this process was started as one (--hija=i), else -1.
inline int numeroHija(int argc, char **argv)
{
    for (int a = 1; a < argc; ++a)
        if (std::strncmp(argv[a], "--hija=", 7) == 0)
            return std::atoi(argv[a] + 7);
    return -1;
}

} // namespace bench
