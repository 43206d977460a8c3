#include "printing/impresora_pdf.h"

#include "core/app.h"
#include "printing/impresoras_sistema.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <QSet>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

namespace tpv {

namespace {

// A document name safe in a file name: letters, digits, '-' and '_'.
QString nombreSeguro(const QString &documento)
{
    QString limpio;
    for (const QChar c : documento)
        if ((c.unicode() < 128 && c.isLetterOrNumber()) || c == u'-' || c == u'_')
            limpio += c;
    return limpio.isEmpty() ? QStringLiteral("Documento") : limpio.left(40);
}

// A file name not yet taken in the folder, by time and document.
QString rutaNueva(App &app, const QString &carpeta, const QString &documento)
{
    const QString base = app.clock().now().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz")) + u'_' + nombreSeguro(documento);
    QString ruta = QDir(carpeta).filePath(base + QStringLiteral(".pdf"));
    for (int n = 2; QFileInfo::exists(ruta); ++n)
        ruta = QDir(carpeta).filePath(base + u'_' + QString::number(n) + QStringLiteral(".pdf"));
    return ruta;
}

// The hidden names of the files made ahead: the process's number, then a
// count of its own.
constexpr char kPrefijoReservado[] = ".reserva-";

// The file made ahead for the printer's next file, in one folder: made on
// a thread of its own, taken only once it is there (a file never waits for
// it), and removed, unused, with the application object.
class FicheroParcialReservado
{
public:
    FicheroParcialReservado() = default;
    FicheroParcialReservado(const FicheroParcialReservado &) = delete;
    FicheroParcialReservado &operator=(const FicheroParcialReservado &) = delete;
    ~FicheroParcialReservado()
    {
        if (m_hilo.joinable())
            m_hilo.join();
        if (!m_fichero.isEmpty())
            QFile::remove(m_fichero);
    }

    // The file made ahead in `carpeta`, taken; empty when none is ready there.
    QString toma(const QString &carpeta)
    {
        std::lock_guard enTurno(m_turno);
        if (!terminaHilo())
            return {};
        if (m_fichero.isEmpty())
            return {};
        QString fichero = std::exchange(m_fichero, QString());
        if (m_carpeta != carpeta) {
            QFile::remove(fichero);
            return {};
        }
        return fichero;
    }

    // Starts making one in `carpeta`, unless one is there or being made.
    void prepara(const QString &carpeta)
    {
        std::lock_guard enTurno(m_turno);
        if (!terminaHilo() || !m_fichero.isEmpty())
            return;
        const bool limpia = !m_limpiadas.contains(carpeta);
        m_limpiadas.insert(carpeta);
        m_carpeta = carpeta;
        m_hecho = false;
        const QString nombre = QString::fromLatin1(kPrefijoReservado) + QString::number(::getpid()) + u'-'
                               + QString::number(s_cuenta.fetch_add(1));
        m_hilo = std::thread([this, carpeta, ruta = QDir(carpeta).filePath(nombre), limpia] {
            if (limpia)
                quitaDeProcesosIdos(carpeta);
            const int fd = ::open(QFile::encodeName(ruta).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd >= 0) {
                ::close(fd);
                std::lock_guard enTurno(m_turno);
                m_fichero = ruta;
            }
            m_hecho = true;
        });
    }

private:
    // True once no thread is making a file (the one that ended joined).
    bool terminaHilo()
    {
        if (!m_hilo.joinable())
            return true;
        if (!m_hecho)
            return false;
        m_hilo.join();
        return true;
    }

    // The files made ahead by processes of the folder that are no longer
    // running (a till that ended without its application object).
    static void quitaDeProcesosIdos(const QString &carpeta)
    {
        const QDir dir(carpeta);
        const QString prefijo = QString::fromLatin1(kPrefijoReservado);
        for (const QString &nombre : dir.entryList({prefijo + u'*'}, QDir::Files | QDir::Hidden | QDir::System)) {
            bool ok = false;
            const qint64 pid = QStringView(nombre).mid(prefijo.size()).split(u'-').value(0).toLongLong(&ok);
            if (ok && pid > 0 && pid != ::getpid() && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH)
                QFile::remove(dir.filePath(nombre));
        }
    }

    static inline std::atomic<quint64> s_cuenta{0};
    std::mutex m_turno;
    std::thread m_hilo;
    std::atomic<bool> m_hecho{false};
    QString m_carpeta;
    QString m_fichero;
    QSet<QString> m_limpiadas;
};

} // namespace

QString TomaFicheroParcialPdf(App &app, const QString &ruta)
{
    const QString reservado = app.state<FicheroParcialReservado>().toma(QFileInfo(ruta).absolutePath());
    return reservado.isEmpty() ? RutaParcialImpresa(ruta) : reservado;
}

void PreparaFicheroParcialPdf(App &app, const QString &carpeta)
{
    app.state<FicheroParcialReservado>().prepara(QFileInfo(carpeta).absoluteFilePath());
}

QString RutaParcialImpresa(const QString &ruta) { return ruta + QStringLiteral(".parcial"); }

platform::PrintResult PublicaFicheroImpreso(const QString &ruta, const QString &parcialDado)
{
    const QString parcial = parcialDado.isEmpty() ? RutaParcialImpresa(ruta) : parcialDado;
    // rename(2) puts the whole file under its name in one step, over an
    // earlier one of that name.
    if (::rename(QFile::encodeName(parcial).constData(), QFile::encodeName(ruta).constData()) != 0) {
        QFile::remove(parcial);
        return platform::PrintResult::failed(QStringLiteral("Error al terminar la impresion en %1").arg(ruta));
    }
    return {};
}

platform::PrintResult EscribeFicheroImpreso(const QString &ruta, const QByteArray &datos, const QString &parcial)
{
    QFile fichero(parcial.isEmpty() ? RutaParcialImpresa(ruta) : parcial);
    // Emptied only when it holds something (what a crash left): the file
    // made ahead is empty, and truncating a file, even an empty one, makes
    // the file system write it out when it is closed (some twenty
    // microseconds more for every receipt).
    if (!fichero.open(QIODevice::ReadWrite) || (fichero.size() != 0 && !fichero.resize(0)))
        return platform::PrintResult::failed(QStringLiteral("No se puede empezar a imprimir en %1").arg(ruta));
    const bool escrito = fichero.write(datos) == datos.size();
    fichero.close();
    if (!escrito || fichero.error() != QFileDevice::NoError) {
        fichero.remove();
        return platform::PrintResult::failed(QStringLiteral("Error al terminar la impresion en %1").arg(ruta));
    }
    return PublicaFicheroImpreso(ruta, fichero.fileName());
}

QString CarpetaImpresionesPdf(App &app) { return app.folder().file(QStringLiteral("impresiones")); }

platform::PrintResult RutaImpresionPdf(App &app, const QString &documento, QString &ruta)
{
    const QString carpeta = CarpetaImpresionesPdf(app);
    if (!QDir().mkpath(carpeta))
        return platform::PrintResult::failed(QStringLiteral("No se puede crear la carpeta %1").arg(carpeta));
    ruta = rutaNueva(app, carpeta, documento);
    return {};
}

platform::PrintResult ComienzaImpresionPdf(App &app, platform::PageOutput &salida, const QString &documento, QString *ruta,
                                           const QSizeF &paginaMm)
{
    QString fichero;
    if (const platform::PrintResult r = RutaImpresionPdf(app, documento, fichero); !r)
        return r;
    if (ruta)
        *ruta = fichero;
    return salida.beginPdf(fichero, documento.isEmpty() ? QStringLiteral("TICKET") : documento, paginaMm);
}

void InstalaImpresoraPdf(App &app)
{
    auto &sistema = app.state<ImpresorasSistema>();
    auto instalada = sistema.EstaInstalada;
    auto comienza = sistema.Comienza;
    sistema.EstaInstalada = [instalada](const QString &nombre) {
        return nombre.compare(kImpresoraPdf, Qt::CaseInsensitive) == 0 || (instalada && instalada(nombre));
    };
    sistema.Comienza = [&app, comienza](platform::PageOutput &salida, const QString &nombre) {
        const QString documento = std::exchange(app.state<NombreImpresionPdf>().Nombre, QString());
        if (nombre.compare(kImpresoraPdf, Qt::CaseInsensitive) != 0)
            return comienza(salida, nombre);
        return ComienzaImpresionPdf(app, salida, documento);
    };
}

} // namespace tpv
