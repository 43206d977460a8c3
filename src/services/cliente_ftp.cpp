/*
 * Carries out FTP work through one libcurl easy handle that lives from OpenConnection to
 * CloseConnection. An operation checks its names, calls prepara to reset the handle and set the
 * common options, adds its own options and then runs the request, mostly through ejecuta, which
 * builds the error text. The current folder is kept in m_carpeta and put in front of relative
 * paths when the URL is built. File data flows through the two callbacks, which share a
 * Transferencia on the caller's stack. The calls block, but Qt events are served between blocks of
 * file data.
 */
#include "services/cliente_ftp.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTimeZone>
#include <QUrl>

#include <curl/curl.h>

namespace tpv {

bool cDirList::Add(const cDirItem &item)
{
    // The first entry wins: after "Leeme.txt", adding "LEEME.TXT" answers false and leaves the
    // list as it was.
    if (Item(item.FileName))
        return false;
    m_items.append(item);
    return true;
}

const cDirItem *cDirList::Item(int posicion) const
{
    // With 3 entries, position 3 reads index 2, while 0 and 4 give nullptr. The pointer leads into
    // the list itself, so it must not be kept across a later Add or Clear.
    return posicion >= 1 && posicion <= m_items.size() ? &m_items.at(posicion - 1) : nullptr;
}

const cDirItem *cDirList::Item(const QString &nombre) const
{
    for (const cDirItem &i : m_items)
        if (i.FileName.compare(nombre, Qt::CaseInsensitive) == 0)
            return &i;
    return nullptr;
}

// What must stay alive as long as the handle: libcurl writes into the error buffer and reads the
// quote list during a request without copying either. Being defined here, it keeps the libcurl
// types out of the header.
struct cFTP::Curl {
    CURL *h = nullptr;
    char error[CURL_ERROR_SIZE] = {};
    QByteArray url;
    QByteArray usuario;
    QByteArray clave;
    QByteArray ca;
    curl_slist *quote = nullptr;
    ~Curl()
    {
        curl_slist_free_all(quote);
        if (h)
            curl_easy_cleanup(h);
    }
};

namespace {

// The state of one transfer, handed to the callbacks as their user pointer. It has to outlive the
// perform call, which a local of the calling method does. When memoria is set the data goes there
// and dispositivo may stay null.
struct Transferencia {
    QIODevice *dispositivo = nullptr;
    const std::function<void(qint64, qint64)> *progreso = nullptr;
    qint64 total = 0;
    qint64 hecho = 0;
    QByteArray *memoria = nullptr;
};

size_t leeDatos(char *buffer, size_t tam, size_t n, void *datos)
{
    auto *t = static_cast<Transferencia *>(datos);
    // A read of 0 bytes tells libcurl that the upload is complete, so a read error (-1) must be
    // turned into the abort code and not passed on as a length.
    const qint64 leidos = t->dispositivo->read(buffer, qint64(tam * n));
    if (leidos < 0)
        return CURL_READFUNC_ABORT;
    t->hecho += leidos;
    if (t->progreso && *t->progreso && leidos > 0)
        (*t->progreso)(t->hecho, t->total);
    // The perform call blocks this thread, so pending events are served here to keep the windows
    // alive during a long transfer.
    QCoreApplication::processEvents();
    return size_t(leidos);
}

size_t escribeDatos(char *buffer, size_t tam, size_t n, void *datos)
{
    auto *t = static_cast<Transferencia *>(datos);
    const qint64 bytes = qint64(tam * n);
    // Listings are collected in memory, with neither progress calls nor event handling.
    if (t->memoria) {
        t->memoria->append(buffer, bytes);
        return size_t(bytes);
    }
    // An answer that differs from the number of bytes offered makes libcurl stop with a write
    // error, so a full disk ends the download here.
    if (t->dispositivo->write(buffer, bytes) != bytes)
        return 0;
    t->hecho += bytes;
    if (t->progreso && *t->progreso)
        (*t->progreso)(t->hecho, t->total);
    QCoreApplication::processEvents();
    return size_t(bytes);
}

// Claims to have taken all the data. Without a write callback libcurl would print the data to
// standard output.
size_t descarta(char *, size_t tam, size_t n, void *) { return tam * n; }

void iniciaCurlFtp()
{
    // The static initialiser runs once per process, however many connections are opened.
    static const bool iniciado = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)iniciado;
}

// The date of a Unix-style LIST line ("Jan 03 04:46" within the last
// half year, "Jan 03  2025" before), which servers give in UTC, as local
// time. A date without its year is the latest one not ahead of now; an
// unreadable date gives an invalid time.
QDateTime fechaListado(const QString &campos, const QDateTime &ahora)
{
    static const char *const meses[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                        "jul", "aug", "sep", "oct", "nov", "dec"};
    // Runs of blanks are collapsed first, so "Jan 03  2025" gives the three parts "Jan", "03" and
    // "2025".
    const QStringList p = campos.simplified().split(u' ');
    if (p.size() != 3)
        return {};
    // 0 stands for a month name not in the table and is refused below.
    int mes = 0;
    for (int i = 0; i < 12; ++i)
        if (p.at(0).compare(QLatin1String(meses[i]), Qt::CaseInsensitive) == 0)
            mes = i + 1;
    bool bien = false;
    const int dia = p.at(1).toInt(&bien);
    if (!mes || !bien)
        return {};
    const QDateTime hoy = ahora.toUTC();
    // A colon means a time of day, so the year must be worked out. On 2 January 2025, "Dec 30
    // 04:46" first becomes 30 December 2025, which lies ahead, and so ends as 30 December 2024.
    if (p.at(2).contains(u':')) {
        const QTime hora = QTime::fromString(p.at(2), QStringLiteral("H:mm"));
        QDateTime f(QDate(hoy.date().year(), mes, dia), hora, QTimeZone::utc());
        // A day's grace for a server clock a little ahead of ours.
        if (f.isValid() && f > hoy.addDays(1))
            f = QDateTime(QDate(hoy.date().year() - 1, mes, dia), hora, QTimeZone::utc());
        return f.isValid() ? f.toLocalTime() : QDateTime();
    }
    const int anio = p.at(2).toInt(&bien);
    const QDateTime f(QDate(anio, mes, dia), QTime(0, 0), QTimeZone::utc());
    return bien && f.isValid() ? f.toLocalTime() : QDateTime();
}

QRegularExpression comodin(const QString &filtro)
{
    const QString f = filtro.trimmed();
    // "*.*" is taken as everything, including names without a dot, which a literal conversion
    // would leave out.
    if (f.isEmpty() || f == u"*.*")
        return QRegularExpression(QStringLiteral(".*"));
    // The unanchored conversion leaves out the anchors, so they are added here to match the whole
    // name: "*.txt" takes "NOTAS.TXT" but not "notas.txt.bak".
    return QRegularExpression(QRegularExpression::wildcardToRegularExpression(f, QRegularExpression::UnanchoredWildcardConversion)
                                  .prepend(u'^')
                                  .append(u'$'),
                              QRegularExpression::CaseInsensitiveOption);
}

} // namespace

// Constructor and destructor are defined here because the unique_ptr to Curl needs the complete
// type to destroy it.
cFTP::cFTP() = default;
cFTP::~cFTP() { CloseConnection(); }

bool cFTP::nombreValido(const QString &nombre, const char *operacion)
{
    // A zero character is refused as well, since it would cut the text short once it is passed on
    // as a C string.
    for (const QChar c : nombre)
        if (c == u'\r' || c == u'\n' || c == QChar(0)) {
            m_error = QString::fromLatin1(operacion) + QStringLiteral(" nombre no válido");
            return false;
        }
    return true;
}

QString cFTP::rutaRemota(const QString &nombre) const
{
    // From the folder "/fotos", "a.jpg" becomes "/fotos/a.jpg" and "/b.jpg" stays as it is; from
    // the root, no second slash is added.
    if (nombre.startsWith(u'/'))
        return nombre;
    QString base = m_carpeta;
    if (!base.endsWith(u'/'))
        base += u'/';
    return base + nombre;
}

// Has to come first in each request, because the reset drops the options of the previous one;
// options set before it would be lost. The reset keeps the live connection, so libcurl can reuse
// the login for the next request.
bool cFTP::prepara(const QString &ruta, const char *operacion)
{
    if (!m_abierta || !m_curl || !m_curl->h) {
        m_error = QString::fromLatin1(operacion) + QStringLiteral(" no hay conexión");
        return false;
    }
    CURL *h = m_curl->h;
    curl_easy_reset(h);
    // Freed only after the reset, when the handle no longer points to the list.
    curl_slist_free_all(m_curl->quote);
    m_curl->quote = nullptr;
    // Emptied so that ejecuta cannot report the text of an earlier failure.
    m_curl->error[0] = 0;
    // Each piece of the path is escaped, so a name can never change the URL.
    QStringList piezas = ruta.split(u'/');
    // The slashes are split off first and so survive: "/fotos/a b#1.jpg" becomes
    // "/fotos/a%20b%231.jpg".
    for (QString &p : piezas)
        p = QString::fromLatin1(QUrl::toPercentEncoding(p));
    const QString anfitrion = m_servidor;
    m_curl->url = QByteArrayLiteral("ftp://") + anfitrion.toUtf8() + piezas.join(u'/').toLatin1();
    curl_easy_setopt(h, CURLOPT_URL, m_curl->url.constData());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "ftp");
    // Keeps libcurl from using signals for its timeouts, which would be unsuitable in a program
    // with several threads.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, m_curl->error);
    curl_easy_setopt(h, CURLOPT_USERNAME, m_curl->usuario.constData());
    curl_easy_setopt(h, CURLOPT_PASSWORD, m_curl->clave.constData());
    // At least one second, because libcurl reads 0 as its own default here and as no limit for the
    // stall check below.
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, long(qMax(1, m_segundos)));
    curl_easy_setopt(h, CURLOPT_FTP_RESPONSE_TIMEOUT, long(qMax(1, m_segundos)));
    // Together with the next option this ends a transfer that stays below 1 byte per second for
    // m_segundos. A slow but moving transfer has no overall limit.
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, long(qMax(1, m_segundos)));
    curl_easy_setopt(h, CURLOPT_ACCEPTTIMEOUT_MS, long(qMax(1, m_segundos)) * 1000L);
    if (m_tls) {
        // Demands TLS for both the control and the data connection; a server that cannot offer it
        // makes the request fail instead of going on in clear text.
        curl_easy_setopt(h, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
        if (!m_curl->ca.isEmpty())
            curl_easy_setopt(h, CURLOPT_CAINFO, m_curl->ca.constData());
    }
    // "-" selects active mode with this machine's own address; without the option libcurl uses
    // passive mode.
    if (!m_pasivo)
        curl_easy_setopt(h, CURLOPT_FTPPORT, "-");
    curl_easy_setopt(h, CURLOPT_TRANSFERTEXT, m_ascii ? 1L : 0L);
    // The default for requests whose data is not wanted; downloads and listings put escribeDatos
    // in its place afterwards.
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, descarta);
    return true;
}

bool cFTP::ejecuta(const char *operacion)
{
    const CURLcode r = curl_easy_perform(m_curl->h);
    if (r == CURLE_OK)
        return true;
    // libcurl's detailed text is preferred; the general text for the code fills in when the buffer
    // stayed empty.
    QString motivo = QString::fromUtf8(m_curl->error).trimmed();
    if (motivo.isEmpty())
        motivo = QString::fromUtf8(curl_easy_strerror(r));
    // The text may quote the dialogue with the server, so the password is masked. An empty one is
    // skipped, as an empty search text would match everywhere.
    if (!m_clave.isEmpty())
        motivo.replace(m_clave, QStringLiteral("***"));
    m_error = QString::fromLatin1(operacion) + QStringLiteral(" error code: ") + QString::number(int(r))
              + QStringLiteral(" Message: ") + motivo;
    return false;
}

bool cFTP::ordenes(const QStringList &lineas, const char *operacion)
{
    // All the lines are checked before any is sent, so a bad new name stops a rename before its
    // RNFR goes out.
    for (const QString &l : lineas)
        if (!nombreValido(l, operacion))
            return false;
    // The final slash makes the URL name a folder and not a file.
    if (!prepara(m_carpeta.endsWith(u'/') ? m_carpeta : m_carpeta + u'/', operacion))
        return false;
    // The list keeps its own copy of each line, so the temporary bytes may go. libcurl sends the
    // lines in order and gives up at the first one refused, so RNTO does not follow a failed RNFR.
    for (const QString &l : lineas)
        m_curl->quote = curl_slist_append(m_curl->quote, l.toUtf8().constData());
    curl_easy_setopt(m_curl->h, CURLOPT_QUOTE, m_curl->quote);
    curl_easy_setopt(m_curl->h, CURLOPT_NOBODY, 1L);
    return ejecuta(operacion);
}

bool cFTP::OpenConnection(const QString &sServer, const QString &sUser, const QString &sPassword)
{
    CloseConnection();
    iniciaCurlFtp();
    m_error.clear();
    const QString servidor = sServer.trimmed();
    // The server name goes into the URL unescaped, so characters that would end or split the host
    // part are refused; a colon passes, for the port.
    for (const QChar c : servidor)
        if (c.isSpace() || c == u'/' || c == u'@' || c == u'?' || c == u'#') {
            m_error = QStringLiteral("InternetConnect servidor no válido");
            return false;
        }
    if (servidor.isEmpty()) {
        m_error = QStringLiteral("InternetConnect servidor no válido");
        return false;
    }
    m_curl = std::make_unique<Curl>();
    m_curl->h = curl_easy_init();
    if (!m_curl->h) {
        m_error = QStringLiteral("InternetOpen no se puede preparar la conexión");
        m_curl.reset();
        return false;
    }
    m_servidor = servidor;
    m_usuario = sUser;
    m_clave = sPassword;
    m_curl->usuario = sUser.toUtf8();
    m_curl->clave = sPassword.toUtf8();
    m_curl->ca = QFile::encodeName(m_ficheroCa);
    // Mode, TLS and certificate file are fixed at this point, so changing them later affects the
    // next connection only. The text mode and the time limit are read anew for each request.
    m_pasivo = m_pasivoSiguiente;
    m_tls = m_tlsSiguiente;
    m_carpeta = QStringLiteral("/");
    // Must be set before prepara, which refuses to work without an open connection.
    m_abierta = true;
    // The login itself: the root folder answered.
    if (!prepara(QStringLiteral("/"), "InternetConnect"))
        return false;
    curl_easy_setopt(m_curl->h, CURLOPT_NOBODY, 1L);
    // A failed login closes everything again, so later operations report that there is no
    // connection.
    if (!ejecuta("InternetConnect")) {
        const QString error = m_error;
        CloseConnection();
        m_error = error;
        return false;
    }
    return true;
}

void cFTP::CloseConnection()
{
    // Destroying the handle also ends the session with the server and drops its copy of the
    // password. The error text, folder and last listing remain, and a second call does no harm.
    m_curl.reset();
    m_abierta = false;
    m_clave.clear();
}

bool cFTP::subida(const QString &local, const QString &remoto, const char *operacion)
{
    if (!nombreValido(remoto, operacion))
        return false;
    // Opened before the server is contacted, so an unreadable local file costs no request.
    QFile f(local);
    if (!f.open(QIODevice::ReadOnly)) {
        m_error = QString::fromLatin1(operacion) + QStringLiteral(" no se puede leer ") + local;
        return false;
    }
    if (!prepara(rutaRemota(remoto), operacion))
        return false;
    Transferencia t;
    t.dispositivo = &f;
    t.total = f.size();
    t.progreso = &FileTransferProgress;
    curl_easy_setopt(m_curl->h, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(m_curl->h, CURLOPT_READFUNCTION, leeDatos);
    curl_easy_setopt(m_curl->h, CURLOPT_READDATA, &t);
    // Knowing the size lets libcurl report an upload that ends short as an error.
    curl_easy_setopt(m_curl->h, CURLOPT_INFILESIZE_LARGE, curl_off_t(t.total));
    if (!ejecuta(operacion))
        return false;
    // leeDatos reports nothing for a read of 0 bytes, so an empty file gets its only call here, as
    // (0, 0).
    if (FileTransferProgress)
        FileTransferProgress(t.total, t.total);
    return true;
}

bool cFTP::bajada(const QString &local, const QString &remoto, qint64 total, const char *operacion)
{
    if (!nombreValido(remoto, operacion))
        return false;
    // The data goes to a temporary file that takes the target's place in commit; leaving early
    // without it discards what was written.
    QSaveFile f(local);
    if (!f.open(QIODevice::WriteOnly)) {
        m_error = QString::fromLatin1(operacion) + QStringLiteral(" no se puede escribir ") + local;
        return false;
    }
    if (!prepara(rutaRemota(remoto), operacion))
        return false;
    Transferencia t;
    t.dispositivo = &f;
    t.total = total;
    t.progreso = &FileTransferProgress;
    curl_easy_setopt(m_curl->h, CURLOPT_WRITEFUNCTION, escribeDatos);
    curl_easy_setopt(m_curl->h, CURLOPT_WRITEDATA, &t);
    if (!ejecuta(operacion)) {
        f.cancelWriting();
        return false;
    }
    if (!f.commit()) {
        m_error = QString::fromLatin1(operacion) + QStringLiteral(" no se puede escribir ") + local;
        return false;
    }
    // With an unknown total (0) the size received stands in for it: 5000 bytes are reported as
    // (5000, 5000) at the end, though the calls on the way carried a total of 0.
    if (FileTransferProgress)
        FileTransferProgress(t.hecho, t.total > 0 ? t.total : t.hecho);
    return true;
}

bool cFTP::SimpleFTPPutFile(const QString &sLocal, const QString &sRemote)
{
    return subida(sLocal, sRemote, "SimpleFtpPutFile");
}

bool cFTP::RenameFTPFile(const QString &sExisting, const QString &sNewName)
{
    return ordenes({QStringLiteral("RNFR ") + sExisting, QStringLiteral("RNTO ") + sNewName}, "RenameFTPFile");
}

bool cFTP::CreateFTPDirectory(const QString &sDirectory)
{
    return ordenes({QStringLiteral("MKD ") + sDirectory}, "CreateFTPDirectory");
}

bool cFTP::RemoveFTPDirectory(const QString &sDirectory)
{
    return ordenes({QStringLiteral("RMD ") + sDirectory}, "RemoveFTPDirectory");
}

bool cFTP::DeleteFTPFile(const QString &sRemote)
{
    return ordenes({QStringLiteral("DELE ") + sRemote}, "DeleteFTPFile");
}

bool cFTP::FTPUploadFile(QString &sLocal, QString &sRemote)
{
    // The trimmed names are written back into the caller's strings.
    sLocal = sLocal.trimmed();
    sRemote = sRemote.trimmed();
    if (sLocal.isEmpty() || sRemote.isEmpty())
        return false;
    return subida(sLocal, sRemote, "FtpOpenFile:PutFile");
}

bool cFTP::FTPDownloadFile(QString &sLocal, QString &sRemote)
{
    sLocal = sLocal.trimmed();
    sRemote = sRemote.trimmed();
    if (sLocal.isEmpty() || sRemote.isEmpty())
        return false;
    // The size is asked for first, to give the progress calls a total. An empty remote file
    // answers false here, while SimpleFTPGetFile has no such check.
    const qint64 total = GetFTPFileSize(sRemote);
    if (total <= 0)
        return false;
    return bajada(sLocal, sRemote, total, "FtpOpenFile:GetFile");
}

bool cFTP::SimpleFTPGetFile(const QString &sLocal, const QString &sRemote)
{
    return bajada(sLocal, sRemote, 0, "SimpleFtpGetFile");
}

bool cFTP::SetFTPDirectory(const QString &sDir)
{
    if (!nombreValido(sDir, "FtpSetCurrentDirectory"))
        return false;
    // From "/a", the name "b" is requested as "/a/b/" and kept as "/a/b"; a blank name leads to
    // the root, whose single slash is not cut off.
    QString destino = sDir.trimmed().isEmpty() ? QStringLiteral("/") : rutaRemota(sDir.trimmed());
    if (!destino.endsWith(u'/'))
        destino += u'/';
    if (!prepara(destino, "FtpSetCurrentDirectory"))
        return false;
    curl_easy_setopt(m_curl->h, CURLOPT_NOBODY, 1L);
    if (!ejecuta("FtpSetCurrentDirectory"))
        return false;
    // Changed only after the server has accepted the folder, so a failure leaves the current one
    // in force.
    m_carpeta = destino.size() > 1 ? destino.chopped(1) : destino;
    return true;
}

qint64 cFTP::GetFTPFileSize(const QString &sFile)
{
    if (!nombreValido(sFile, "FtpFindFirstFile") || !prepara(rutaRemota(sFile.trimmed()), "FtpFindFirstFile"))
        return -2;
    curl_easy_setopt(m_curl->h, CURLOPT_NOBODY, 1L);
    // Run directly and not through ejecuta, because a missing file is an answer of its own here
    // and not an error.
    const CURLcode r = curl_easy_perform(m_curl->h);
    if (r == CURLE_REMOTE_FILE_NOT_FOUND)
        return -1;
    if (r != CURLE_OK) {
        // Only libcurl's fixed text for the code is used, so there is no password to mask.
        m_error = QStringLiteral("FtpFindFirstFile error code: ") + QString::number(int(r)) + QStringLiteral(" Message: ")
                  + QString::fromUtf8(curl_easy_strerror(r));
        return -2;
    }
    curl_off_t tam = -1;
    curl_easy_getinfo(m_curl->h, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &tam);
    // A server that gives no size also ends in -1.
    return tam < 0 ? -1 : qint64(tam);
}

const cDirList *cFTP::GetDirectoryListing(const QString &sFilter)
{
    // The list is reused, so a pointer returned by an earlier call now shows the new content, or
    // an empty list after a failure.
    m_listado.Clear();
    if (!prepara(m_carpeta.endsWith(u'/') ? m_carpeta : m_carpeta + u'/', "FtpFindFirstFile"))
        return nullptr;
    QByteArray texto;
    Transferencia t;
    t.memoria = &texto;
    curl_easy_setopt(m_curl->h, CURLOPT_WRITEFUNCTION, escribeDatos);
    curl_easy_setopt(m_curl->h, CURLOPT_WRITEDATA, &t);
    // Applies to this request alone; the next prepara sets the chosen transfer mode again.
    curl_easy_setopt(m_curl->h, CURLOPT_TRANSFERTEXT, 1L);
    if (!ejecuta("FtpFindFirstFile"))
        return nullptr;
    const QRegularExpression filtro = comodin(sFilter);
    // Unix-style LIST lines: permissions, links, owner, group, size, three
    // date fields, then the name (which may hold blanks).
    static const QRegularExpression linea(
        QStringLiteral(R"(^([\-dlbcps])([rwxsStT\-]{9})\S*\s+\d+\s+\S+\s+\S+\s+(\d+)\s+(\S+\s+\S+\s+\S+)\s+(.+)$)"));
    for (const QString &l : QString::fromUtf8(texto).split(u'\n')) {
        // "-rw-r--r-- 1 ftp ftp 1234 Jan 03 04:46 a b.txt" gives size 1234, date "Jan 03 04:46"
        // and name "a b.txt". Trimming removes the carriage return, and lines of another form,
        // such as "total 12", are skipped.
        const auto m = linea.match(l.trimmed());
        if (!m.hasMatch())
            continue;
        cDirItem i;
        i.FileName = m.captured(5);
        if (i.FileName == u"." || i.FileName == u".." || !filtro.match(i.FileName).hasMatch())
            continue;
        i.Directory = m.captured(1) == u"d";
        // True only when neither owner, group nor others may write: "r--r--r--" is read-only,
        // "rw-r--r--" is not.
        i.ReadOnly = !m.captured(2).contains(u'w');
        i.Normal = !i.Directory;
        i.FileSize = m.captured(3).toLongLong();
        // A listing line carries one time: the last change, given for all three.
        i.LastWriteTime = fechaListado(m.captured(4), QDateTime::currentDateTimeUtc());
        i.CreationTime = i.LastWriteTime;
        i.LastAccessTime = i.LastWriteTime;
        m_listado.Add(i);
    }
    return &m_listado;
}

} // namespace tpv
