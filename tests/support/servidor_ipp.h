#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace tpv::test {

// A print server on the loopback (servidor_ipp.py) with the queues given as
// "NAME:imprime", "NAME:aborta" or "NAME:rechaza"; while this object lives,
// every print call of the process, on any thread, goes to it. It keeps each
// document it receives as <queue>-<job>.prn in carpeta().
class ServidorIpp
{
public:
    explicit ServidorIpp(const QStringList &colas, double retrasoSegundos = 0.2);
    ~ServidorIpp();

    ServidorIpp(const ServidorIpp &) = delete;
    ServidorIpp &operator=(const ServidorIpp &) = delete;

    // 0 when the server did not start.
    quint16 port() const { return m_port; }
    QString carpeta() const { return m_carpeta.path(); }
    // The documents the queue received, in the order of their jobs.
    QList<QByteArray> documentos(const QString &cola) const;

private:
    QTemporaryDir m_carpeta;
    QProcess m_proceso;
    quint16 m_port = 0;
};

} // namespace tpv::test
