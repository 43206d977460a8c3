#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <csignal>
#include <gtest/gtest.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>

namespace tpv::test {

// A PostgreSQL server of the test's own, on 127.0.0.1 and a free port, so
// that a test can stop it, start it again or freeze it (every process of it
// stopped with SIGSTOP, its connections left open) without touching the
// server the rest of the suite runs on. Made with initdb; run as the
// "postgres" account when the test runs as root (the server refuses root).
// Its superuser is "tpv", trusted on the loopback.
class ServidorPropio
{
public:
    ServidorPropio()
    {
        m_bin = binDir();
        if (m_bin.isEmpty() || !m_dir.isValid()) {
            m_error = "no PostgreSQL server programs found";
            return;
        }
        m_data = m_dir.filePath(QStringLiteral("datos"));
        if (::geteuid() == 0)
            QProcess::execute(QStringLiteral("chown"), {QStringLiteral("postgres:postgres"), m_dir.path()});
        if (!run(QStringLiteral("initdb"), {QStringLiteral("-D"), m_data, QStringLiteral("-U"), QStringLiteral("tpv"),
                                            QStringLiteral("--auth=trust"), QStringLiteral("-E"), QStringLiteral("UTF8"),
                                            QStringLiteral("--no-sync"), QStringLiteral("--no-instructions")})) {
            m_error = "initdb failed";
            return;
        }
        m_port = puertoLibre();
        if (!arranca())
            m_error = "the server did not start";
    }

    ~ServidorPropio()
    {
        deshiela();
        if (!m_data.isEmpty())
            run(QStringLiteral("pg_ctl"), {QStringLiteral("-D"), m_data, QStringLiteral("-m"), QStringLiteral("immediate"),
                                           QStringLiteral("-w"), QStringLiteral("stop")});
    }

    // Empty when the server runs.
    const char *error() const { return m_error; }
    quint16 port() const { return m_port; }

    // The string of a database on it.
    QString cadena(const QString &base) const
    {
        return QStringLiteral("Provider=PostgreSQL;Host=127.0.0.1;Port=%1;Database=%2;User ID=tpv").arg(m_port).arg(base);
    }

    bool arranca()
    {
        return run(QStringLiteral("pg_ctl"),
                   {QStringLiteral("-D"), m_data, QStringLiteral("-l"), m_dir.filePath(QStringLiteral("registro")),
                    QStringLiteral("-w"), QStringLiteral("-o"),
                    QStringLiteral("-p %1 -k %2 -c listen_addresses=127.0.0.1 -c fsync=off").arg(m_port).arg(m_dir.path()),
                    QStringLiteral("start")});
    }

    // Stops the server at once, as a power cut on its machine does.
    bool para()
    {
        deshiela();
        return run(QStringLiteral("pg_ctl"), {QStringLiteral("-D"), m_data, QStringLiteral("-m"), QStringLiteral("immediate"),
                                              QStringLiteral("-w"), QStringLiteral("stop")});
    }

    // Every process of the server stopped: connections stay open, nothing
    // answers.
    void congela()
    {
        m_congelados = procesos();
        for (const pid_t p : m_congelados)
            ::kill(p, SIGSTOP);
    }

    void deshiela()
    {
        for (const pid_t p : m_congelados)
            ::kill(p, SIGCONT);
        m_congelados.clear();
    }

private:
    static quint16 puertoLibre()
    {
        const int s = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t n = sizeof a;
        quint16 port = 0;
        if (::bind(s, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0
            && ::getsockname(s, reinterpret_cast<sockaddr *>(&a), &n) == 0)
            port = ntohs(a.sin_port);
        ::close(s);
        return port;
    }

    static QString binDir()
    {
        QDir base(QStringLiteral("/usr/lib/postgresql"));
        QStringList versiones = base.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        for (auto it = versiones.crbegin(); it != versiones.crend(); ++it)
            if (QFile::exists(base.filePath(*it + QStringLiteral("/bin/pg_ctl"))))
                return base.filePath(*it + QStringLiteral("/bin"));
        return {};
    }

    bool run(const QString &programa, QStringList argumentos) const
    {
        QString ejecutable = m_bin + u'/' + programa;
        if (::geteuid() == 0) {
            argumentos.prepend(ejecutable);
            argumentos.prepend(QStringLiteral("--"));
            argumentos.prepend(QStringLiteral("postgres"));
            argumentos.prepend(QStringLiteral("-u"));
            ejecutable = QStringLiteral("runuser");
        }
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(ejecutable, argumentos);
        if (!p.waitForFinished(60000))
            return false;
        if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
            ADD_FAILURE() << programa.toStdString() << ": " << p.readAll().toStdString();
            return false;
        }
        return true;
    }

    // The postmaster (first line of postmaster.pid) and its children.
    std::vector<pid_t> procesos() const
    {
        std::vector<pid_t> out;
        QFile f(m_data + QStringLiteral("/postmaster.pid"));
        if (!f.open(QIODevice::ReadOnly))
            return out;
        const pid_t principal = pid_t(f.readLine().trimmed().toLongLong());
        if (principal <= 0)
            return out;
        out.push_back(principal);
        const QStringList entradas = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        for (const QString &e : entradas) {
            bool numero = false;
            const pid_t p = pid_t(e.toLongLong(&numero));
            if (!numero)
                continue;
            QFile stat(QStringLiteral("/proc/%1/stat").arg(e));
            if (!stat.open(QIODevice::ReadOnly))
                continue;
            const QByteArray linea = stat.readAll();
            // pid (name) state ppid ...: the name may hold blanks.
            const qsizetype cierre = linea.lastIndexOf(')');
            const QList<QByteArray> campos = linea.mid(cierre + 2).split(' ');
            if (campos.size() > 1 && pid_t(campos.at(1).toLongLong()) == principal)
                out.push_back(p);
        }
        return out;
    }

    QTemporaryDir m_dir;
    QString m_bin;
    QString m_data;
    quint16 m_port = 0;
    const char *m_error = nullptr;
    std::vector<pid_t> m_congelados;
};

} // namespace tpv::test
