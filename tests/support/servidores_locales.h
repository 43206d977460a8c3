#pragma once

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <csignal>
#include <sys/prctl.h>

namespace tpv::test {

// Real mail and file-transfer servers of a test's own, on 127.0.0.1 and a
// free port: Python's aiosmtpd (with TLS, STARTTLS and authentication) and
// pyftpdlib, as Debian packages them (python3-aiosmtpd, python3-pyftpdlib).
// Each is a process of the test, stopped with it.

inline QString pythonSistema()
{
    return QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                              : QStringLiteral("python3");
}

inline quint16 puertoLibreLocal()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    return s.serverPort();
}

// A self-signed certificate for 127.0.0.1 (and its key), made with openssl.
inline bool creaCertificado(const QString &cert, const QString &clave)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("openssl"),
            {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"),
             QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
             QStringLiteral("-keyout"), clave, QStringLiteral("-out"), cert, QStringLiteral("-days"), QStringLiteral("2"),
             QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
             QStringLiteral("subjectAltName=IP:127.0.0.1")});
    return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

class ProcesoServidor
{
public:
    ~ProcesoServidor() { para(); }

    void para()
    {
        if (m_proceso && m_proceso->state() != QProcess::NotRunning) {
            m_proceso->kill();
            m_proceso->waitForFinished(3000);
        }
        m_proceso.reset();
    }

    // Starts the server again, on the same port, after para().
    bool reanuda() { return arranca(m_guion, m_argumentos); }

    const QString &error() const { return m_error; }
    quint16 puerto() const { return m_puerto; }
    QString carpeta() const { return m_dir.path(); }

protected:
    bool arranca(const QByteArray &guion, const QStringList &argumentos)
    {
        if (!m_dir.isValid()) {
            m_error = QStringLiteral("no temporary folder");
            return false;
        }
        const QString ruta = m_dir.filePath(QStringLiteral("servidor.py"));
        QFile f(ruta);
        if (!f.open(QIODevice::WriteOnly) || f.write(guion) != guion.size()) {
            m_error = QStringLiteral("cannot write the server script");
            return false;
        }
        f.close();
        m_guion = guion;
        m_argumentos = argumentos;
        const QString listo = m_dir.filePath(QStringLiteral("listo"));
        QFile::remove(listo);
        if (m_puerto == 0)
            m_puerto = puertoLibreLocal();
        m_proceso = std::make_unique<QProcess>();
        m_proceso->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // A test that dies (a crash, an abort) takes its server with it: a
        // server left over would hold the test's output open for good.
        m_proceso->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
        m_proceso->start(pythonSistema(), QStringList{ruta, QString::number(m_puerto), listo} + argumentos);
        if (!m_proceso->waitForStarted(5000)
            || !QTest::qWaitFor([&] { return QFile::exists(listo) || m_proceso->state() == QProcess::NotRunning; },
                                15000)
            || !QFile::exists(listo)) {
            m_error = QStringLiteral("the server did not start");
            return false;
        }
        return true;
    }

    QTemporaryDir m_dir;
    QByteArray m_guion;
    QStringList m_argumentos;
    std::unique_ptr<QProcess> m_proceso;
    QString m_error;
    quint16 m_puerto = 0;
};

// An SMTP server that keeps each mail it takes as a JSON file (envelope
// sender and recipients, the whole message, whether TLS and
// authentication were on). The only account is "caja" / "s3cr3t". A
// recipient whose name starts with "rechazo" is refused for good (550),
// one starting with "ocupado" is refused temporarily (450).
class ServidorSmtp : public ProcesoServidor
{
public:
    enum class Modo { StartTls, Tls, Plano };

    explicit ServidorSmtp(Modo modo = Modo::StartTls)
    {
        const QString cert = m_dir.filePath(QStringLiteral("cert.pem"));
        const QString clave = m_dir.filePath(QStringLiteral("clave.pem"));
        QDir(m_dir.path()).mkpath(QStringLiteral("correos"));
        if (!creaCertificado(cert, clave)) {
            m_error = QStringLiteral("openssl could not make a certificate");
            return;
        }
        const char *m = modo == Modo::StartTls ? "starttls" : modo == Modo::Tls ? "tls" : "plano";
        arranca(kGuion, {cert, clave, m_dir.filePath(QStringLiteral("correos")), QString::fromLatin1(m)});
    }

    QString certificado() const { return m_dir.filePath(QStringLiteral("cert.pem")); }

    // The mails taken, in order.
    QList<QJsonObject> correos() const
    {
        QList<QJsonObject> out;
        const QDir d(m_dir.filePath(QStringLiteral("correos")));
        for (const QString &n : d.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
            QFile f(d.filePath(n));
            if (f.open(QIODevice::ReadOnly))
                out << QJsonDocument::fromJson(f.readAll()).object();
        }
        return out;
    }

private:
    static constexpr const char *kGuion = R"PY(
import asyncio, json, os, ssl, sys, time
from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword
port, listo, cert, key, out, modo = sys.argv[1:7]
class Guarda:
    async def handle_DATA(self, server, session, envelope):
        n = len(os.listdir(out))
        tmp = os.path.join(out, "%03d.tmp" % n)
        with open(tmp, "w") as f:
            json.dump({"from": envelope.mail_from, "to": envelope.rcpt_tos,
                       "data": envelope.content.decode("utf-8", "replace"),
                       "tls": session.ssl is not None, "auth": bool(session.authenticated)}, f)
        os.rename(tmp, os.path.join(out, "%03d.json" % n))
        return "250 OK"
    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address.startswith("rechazo"):
            return "550 5.1.1 Buzon inexistente"
        if address.startswith("ocupado"):
            return "450 4.2.1 Intentelo mas tarde"
        envelope.rcpt_tos.append(address)
        return "250 OK"
def autentica(server, session, envelope, mechanism, auth_data):
    ok = isinstance(auth_data, LoginPassword) and auth_data.login == b"caja" and auth_data.password == b"s3cr3t"
    return AuthResult(success=ok)
ctx = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
ctx.load_cert_chain(cert, key)
kw = dict(hostname="127.0.0.1", port=int(port), authenticator=autentica, auth_required=True)
if modo == "starttls":
    c = Controller(Guarda(), tls_context=ctx, require_starttls=True, **kw)
elif modo == "tls":
    # The whole connection is TLS; aiosmtpd only counts STARTTLS as such.
    c = Controller(Guarda(), ssl_context=ctx, auth_require_tls=False, **kw)
else:
    c = Controller(Guarda(), auth_require_tls=False, **kw)
c.start()
open(listo, "w").close()
while True:
    time.sleep(3600)
)PY";
};

// An FTP server on its own folder, with the one account "caja" / "s3cr3t".
class ServidorFtp : public ProcesoServidor
{
public:
    ServidorFtp()
    {
        QDir(m_dir.path()).mkpath(QStringLiteral("raiz"));
        arranca(kGuion, {m_dir.filePath(QStringLiteral("raiz"))});
    }

    QString raiz() const { return m_dir.filePath(QStringLiteral("raiz")); }

private:
    static constexpr const char *kGuion = R"PY(
import logging, sys
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer
port, listo, raiz = sys.argv[1:4]
logging.basicConfig(level=logging.ERROR)
a = DummyAuthorizer()
a.add_user("caja", "s3cr3t", raiz, perm="elradfmw")
class H(FTPHandler):
    pass
H.authorizer = a
H.passive_ports = range(40000, 60000)
s = FTPServer(("127.0.0.1", int(port)), H)
open(listo, "w").close()
s.serve_forever()
)PY";
};

} // namespace tpv::test
