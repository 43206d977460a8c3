#include "services/correo_smtp.h"

#include "core/direccion_correo.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLocale>
#include <QUuid>

#include <curl/curl.h>

#include <memory>
#include <vector>

namespace tpv {

namespace {

struct LiberaCurl {
    void operator()(CURL *c) const { curl_easy_cleanup(c); }
};
struct LiberaLista {
    void operator()(curl_slist *l) const { curl_slist_free_all(l); }
};
struct LiberaMime {
    void operator()(curl_mime *m) const { curl_mime_free(m); }
};

void iniciaCurlSmtp()
{
    static const bool iniciado = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)iniciado;
}

// A header text in RFC 2047 form when it is not plain ASCII.
QByteArray cabeceraTexto(const QString &texto)
{
    QString limpio = texto;
    limpio.replace(u'\r', u' ').replace(u'\n', u' ');
    bool ascii = true;
    for (const QChar c : limpio)
        if (c.unicode() > 0x7e)
            ascii = false;
    if (ascii)
        return limpio.toLatin1();
    return "=?UTF-8?B?" + limpio.toUtf8().toBase64() + "?=";
}

QByteArray finesCrLf(const QString &texto)
{
    QString t = texto;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    return t.replace(u'\n', QStringLiteral("\r\n")).toUtf8();
}

} // namespace

AutenticacionSmtp AutenticacionDeTipo(const QString &tipo)
{
    const QString t = tipo.trimmed();
    if (t == u"1")
        return AutenticacionSmtp::Ninguna;
    if (t == u"2")
        return AutenticacionSmtp::Plain;
    return AutenticacionSmtp::Login;
}

SeguridadSmtp SeguridadDeTexto(const QString &texto)
{
    const QString t = texto.trimmed().toUpper();
    if (t == u"TLS" || t == u"SSL")
        return SeguridadSmtp::Tls;
    if (t == u"NINGUNA")
        return SeguridadSmtp::Ninguna;
    return SeguridadSmtp::StartTls;
}

void PartesServidorSmtp(const QString &texto, QString &servidor, int &puerto)
{
    const QString t = texto.trimmed();
    puerto = 0;
    servidor = t;
    qsizetype dosPuntos = -1;
    if (t.startsWith(u'[')) {
        const qsizetype cierra = t.indexOf(u']');
        if (cierra > 0) {
            servidor = t.mid(1, cierra - 1);
            if (cierra + 1 < t.size() && t.at(cierra + 1) == u':')
                dosPuntos = cierra + 1;
        }
    } else if (t.count(u':') == 1) {
        dosPuntos = t.indexOf(u':');
        servidor = t.left(dosPuntos);
    }
    if (dosPuntos >= 0) {
        bool ok = false;
        const int p = t.mid(dosPuntos + 1).toInt(&ok);
        if (ok && p > 0 && p < 65536)
            puerto = p;
    }
}

ResultadoSmtp EnviaCorreoSmtp(const AjustesSmtp &cuenta, const MensajeCorreo &mensaje)
{
    ResultadoSmtp r;
    const QString servidor = cuenta.servidor.trimmed();
    if (servidor.isEmpty()) {
        r.error = QStringLiteral("No hay servidor de correo configurado");
        return r;
    }
    for (const QChar c : servidor)
        if (c.isSpace() || c == u'/' || c == u'@' || c == u'?' || c == u'#') {
            r.error = QStringLiteral("El servidor de correo no es válido");
            return r;
        }
    if (mensaje.destinatarios.isEmpty()) {
        r.error = QStringLiteral("El correo no tiene destinatario");
        r.permanente = true;
        return r;
    }
    for (const QString &d : mensaje.destinatarios) {
        const QString motivo = ErrorDireccionCorreo(d);
        if (!motivo.isEmpty()) {
            r.error = motivo;
            r.permanente = true;
            return r;
        }
    }
    const QString remitente = (cuenta.remitente.trimmed().isEmpty() ? cuenta.usuario : cuenta.remitente).trimmed();
    if (!ErrorDireccionCorreo(remitente).isEmpty()) {
        r.error = QStringLiteral("La dirección del remitente no es válida");
        return r;
    }
    for (const QString &a : mensaje.adjuntos)
        if (!QFileInfo(a).isFile() || !QFileInfo(a).isReadable()) {
            r.error = QStringLiteral("No se puede leer el adjunto ") + QFileInfo(a).fileName();
            return r;
        }

    iniciaCurlSmtp();
    std::unique_ptr<CURL, LiberaCurl> curl(curl_easy_init());
    if (!curl) {
        r.error = QStringLiteral("No se puede preparar el envío de correo");
        return r;
    }
    CURL *c = curl.get();
    const int puerto = cuenta.puerto > 0 ? cuenta.puerto : (cuenta.seguridad == SeguridadSmtp::Tls ? 465 : 587);
    const QString anfitrion = servidor.contains(u':') ? u'[' + servidor + u']' : servidor;
    const QByteArray url = (cuenta.seguridad == SeguridadSmtp::Tls ? QByteArrayLiteral("smtps://")
                                                                   : QByteArrayLiteral("smtp://"))
                           + anfitrion.toUtf8() + ':' + QByteArray::number(puerto);
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, long(qMax(1, cuenta.segundosConexion)));
    curl_easy_setopt(c, CURLOPT_TIMEOUT, long(qMax(1, cuenta.segundosTotal)));
    if (cuenta.seguridad == SeguridadSmtp::StartTls)
        curl_easy_setopt(c, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    const QByteArray ca = cuenta.ficheroCa.toLocal8Bit();
    if (!ca.isEmpty())
        curl_easy_setopt(c, CURLOPT_CAINFO, ca.constData());
    const QByteArray usuario = cuenta.usuario.toUtf8();
    const QByteArray clave = cuenta.clave.toUtf8();
    if (cuenta.autenticacion != AutenticacionSmtp::Ninguna) {
        curl_easy_setopt(c, CURLOPT_USERNAME, usuario.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, clave.constData());
        curl_easy_setopt(c, CURLOPT_LOGIN_OPTIONS,
                         cuenta.autenticacion == AutenticacionSmtp::Plain ? "AUTH=PLAIN" : "AUTH=LOGIN");
    }
    const QByteArray de = '<' + remitente.toUtf8() + '>';
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, de.constData());

    std::unique_ptr<curl_slist, LiberaLista> rcpt;
    for (const QString &d : mensaje.destinatarios) {
        const QByteArray a = '<' + d.trimmed().toUtf8() + '>';
        curl_slist *n = curl_slist_append(rcpt.release(), a.constData());
        rcpt.reset(n);
    }
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, rcpt.get());

    QStringList para;
    for (const QString &d : mensaje.destinatarios)
        para << d.trimmed();
    const std::vector<QByteArray> lineas = {
        "Date: " + QLocale::c().toString(QDateTime::currentDateTime(), QStringLiteral("ddd, dd MMM yyyy HH:mm:ss t")).toLatin1(),
        "From: <" + remitente.toUtf8() + '>',
        "To: " + para.join(QStringLiteral(", ")).toUtf8(),
        "Subject: " + cabeceraTexto(mensaje.asunto),
        "Message-ID: <" + QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1() + '@'
            + servidor.toUtf8() + '>',
        "MIME-Version: 1.0",
    };
    std::unique_ptr<curl_slist, LiberaLista> cabeceras;
    for (const QByteArray &l : lineas)
        cabeceras.reset(curl_slist_append(cabeceras.release(), l.constData()));
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, cabeceras.get());

    std::unique_ptr<curl_mime, LiberaMime> mime(curl_mime_init(c));
    const QByteArray cuerpo = finesCrLf(mensaje.cuerpo);
    curl_mimepart *texto = curl_mime_addpart(mime.get());
    curl_mime_data(texto, cuerpo.constData(), size_t(cuerpo.size()));
    curl_mime_type(texto, "text/plain; charset=UTF-8");
    curl_mime_encoder(texto, "quoted-printable");
    std::vector<QByteArray> rutas;
    rutas.reserve(size_t(mensaje.adjuntos.size()));
    for (const QString &a : mensaje.adjuntos) {
        rutas.push_back(QFile::encodeName(a));
        curl_mimepart *parte = curl_mime_addpart(mime.get());
        curl_mime_filedata(parte, rutas.back().constData());
        curl_mime_type(parte, a.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive) ? "application/pdf"
                                                                                       : "application/octet-stream");
        curl_mime_encoder(parte, "base64");
    }
    curl_easy_setopt(c, CURLOPT_MIMEPOST, mime.get());

    char fallo[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, fallo);
    const CURLcode res = curl_easy_perform(c);
    long codigo = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &codigo);
    r.codigo = int(codigo);
    if (res == CURLE_OK) {
        r.enviado = true;
        return r;
    }
    // A 5xx answer refuses this message for good, unless it was the
    // account or the encryption that the server refused: those concern
    // every message and are mended in the settings.
    const bool cuenta5xx = codigo == 530 || codigo == 534 || codigo == 535 || codigo == 538;
    r.permanente = codigo >= 500 && codigo < 600 && !cuenta5xx && res != CURLE_LOGIN_DENIED
                   && res != CURLE_USE_SSL_FAILED && res != CURLE_AUTH_ERROR;
    QString motivo = QString::fromUtf8(fallo).trimmed();
    if (motivo.isEmpty())
        motivo = QString::fromUtf8(curl_easy_strerror(res));
    // The server's words may quote what was sent, never the password.
    if (!cuenta.clave.isEmpty())
        motivo.replace(cuenta.clave, QStringLiteral("***"));
    r.error = QStringLiteral("No se pudo enviar el correo: ") + motivo;
    return r;
}

} // namespace tpv
