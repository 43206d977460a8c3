#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

namespace tpv {

// One entry of a remote directory listing; its times are local time.
struct cDirItem {
    bool ReadOnly = false;
    bool Hidden = false;
    bool System = false;
    bool Directory = false;
    bool Archive = false;
    bool Normal = false;
    bool Temporary = false;
    bool Compressed = false;
    bool Offline = false;
    QDateTime CreationTime;
    QDateTime LastAccessTime;
    QDateTime LastWriteTime;
    qint64 FileSize = 0;
    QString FileName;
};

// The entries of a listing, found by position (from 1) or by name without
// regard to case; a second name differing only in case is not added.
class cDirList
{
public:
    bool Add(const cDirItem &item);
    void Clear() { m_items.clear(); }
    int Count() const { return int(m_items.size()); }
    const cDirItem *Item(int posicion) const;
    const cDirItem *Item(const QString &nombre) const;
    const QList<cDirItem> &items() const { return m_items; }

private:
    QList<cDirItem> m_items;
};

// A small FTP client: one server, single-file transfers either way, remote
// directory work and listings, with a progress callback. Transfers are
// binary unless SetTransferASCII is asked for (a text transfer would change
// the line ends of a binary file). The password goes to the server only
// over TLS unless SetTlsRequerido(false) says the server has none; it is
// never logged or kept in an error text. Every operation has time limits
// (connection and a stalled transfer) and, on failure, leaves a readable
// text in GetLastErrorMessage. Remote names that hold a line break are
// refused: they could carry a second command.
class cFTP
{
public:
    cFTP();
    ~cFTP();
    cFTP(const cFTP &) = delete;
    cFTP &operator=(const cFTP &) = delete;

    const cDirList &Directory() const { return m_listado; }
    QString GetLastErrorMessage() const { return m_error; }

    // sServer may carry ":port". Logs in and checks the server answers.
    bool OpenConnection(const QString &sServer, const QString &sUser, const QString &sPassword);
    void CloseConnection();

    bool SimpleFTPPutFile(const QString &sLocal, const QString &sRemote);
    bool RenameFTPFile(const QString &sExisting, const QString &sNewName);
    bool CreateFTPDirectory(const QString &sDirectory);
    bool RemoveFTPDirectory(const QString &sDirectory);
    bool DeleteFTPFile(const QString &sRemote);
    // Both names are trimmed; empty ones answer false. Progress is told
    // through FileTransferProgress, once more at the end with (total, total).
    bool FTPUploadFile(QString &sLocal, QString &sRemote);
    // The local file is only replaced once the whole remote file has come;
    // a failed download leaves it as it was.
    bool FTPDownloadFile(QString &sLocal, QString &sRemote);
    bool SimpleFTPGetFile(const QString &sLocal, const QString &sRemote);
    QString GetFTPDirectory() const { return m_carpeta; }
    bool SetFTPDirectory(const QString &sDir);
    // The size in bytes; -1 when the file does not exist, -2 on another failure.
    qint64 GetFTPFileSize(const QString &sFile);
    // The entries whose names match the filter ("*" and "?" wildcards; empty
    // or "*.*" for all) in the current directory; nullptr on failure.
    const cDirList *GetDirectoryListing(const QString &sFilter);

    void SetTransferASCII() { m_ascii = true; }
    void SetTransferBinary() { m_ascii = false; }
    void SetModeActive() { m_pasivoSiguiente = false; }
    void SetModePassive() { m_pasivoSiguiente = true; }
    void SetTlsRequerido(bool requerido) { m_tlsSiguiente = requerido; }
    // A PEM file of certificates trusted besides the system's.
    void SetFicheroCa(const QString &fichero) { m_ficheroCa = fichero; }
    void SetSegundosLimite(int segundos) { m_segundos = segundos; }

    std::function<void(qint64 lCurrentBytes, qint64 lTotalBytes)> FileTransferProgress;

private:
    struct Curl;
    bool prepara(const QString &ruta, const char *operacion);
    bool ejecuta(const char *operacion);
    bool ordenes(const QStringList &lineas, const char *operacion);
    QString rutaRemota(const QString &nombre) const;
    bool nombreValido(const QString &nombre, const char *operacion);
    bool subida(const QString &local, const QString &remoto, const char *operacion);
    bool bajada(const QString &local, const QString &remoto, qint64 total, const char *operacion);

    std::unique_ptr<Curl> m_curl;
    QString m_servidor;
    QString m_usuario;
    QString m_clave;
    QString m_carpeta = QStringLiteral("/");
    QString m_error;
    QString m_ficheroCa;
    cDirList m_listado;
    bool m_ascii = false;
    bool m_pasivo = false;
    bool m_pasivoSiguiente = false;
    bool m_tls = true;
    bool m_tlsSiguiente = true;
    bool m_abierta = false;
    int m_segundos = 30;
};

} // namespace tpv
