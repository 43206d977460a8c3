#include "core/sondas_base.h"

#include "core/avisos.h"
#include "core/base_principal.h"
#include "state/ajustes_conexion.h"

#include "core/app.h"
#include "core/conexiones.h"
#include "core/data_environment.h"
#include "core/mensajes.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <array>
#include <cerrno>
#include <cmath>

#include <fcntl.h>
#include <unistd.h>

namespace tpv {

namespace {

// Bits per byte of the bytes: an encrypted page is close to 8.
double Entropia(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return 0;
    std::array<qsizetype, 256> cuenta{};
    for (const char b : bytes)
        ++cuenta[uchar(b)];
    double h = 0;
    for (const qsizetype n : cuenta) {
        if (n == 0)
            continue;
        const double p = double(n) / double(bytes.size());
        h -= p * std::log2(p);
    }
    return h;
}

// Another process holds a write lock on the file (SQLite's own locks are
// POSIX record locks), so that no read lock can be had.
bool BloqueadoPorOtroProceso(int fd)
{
    struct flock fl {};
    fl.l_type = F_RDLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = 0;
    fl.l_len = 0;  // the whole file, SQLite's lock bytes included
    return ::fcntl(fd, F_GETLK, &fl) == 0 && fl.l_type != F_UNLCK;
}

bool existeEn(DataConnection &conexion, const QString &tabla)
{
    if (!EsNombreTablaValido(tabla))
        return false;
    try {
        // The engine's own catalogue: a failed trial select would abort an
        // open transaction on the server.
        return conexion.isOpen() && conexion.session().tableExists(tabla);
    } catch (...) {
        return false;
    }
}

} // namespace

FalloFicheroBase DiagnosticaFicheroBase(const QString &ruta, bool cifrado, bool miraBloqueo)
{
    const QByteArray nombre = QFile::encodeName(ruta);
    const int fd = ::open(nombre.constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return errno == EACCES || errno == EPERM || errno == EROFS ? FalloFicheroBase::SinPermiso
                                                                    : FalloFicheroBase::Danado;
    const auto cierra = qScopeGuard([fd] { ::close(fd); });
    // The journal beside the file is written there too.
    const QByteArray carpeta = QFile::encodeName(QFileInfo(ruta).absolutePath());
    if (::access(carpeta.constData(), W_OK | X_OK) != 0)
        return FalloFicheroBase::SinPermiso;
    if (miraBloqueo && BloqueadoPorOtroProceso(fd))
        return FalloFicheroBase::Bloqueado;
    QByteArray cabeza(4096, '\0');
    const ssize_t leidos = ::pread(fd, cabeza.data(), size_t(cabeza.size()), 0);
    if (leidos < 0)
        return errno == EACCES || errno == EPERM ? FalloFicheroBase::SinPermiso : FalloFicheroBase::Danado;
    cabeza.truncate(leidos);
    // The till's files are encrypted from their first byte: a plain SQLite
    // header, a file shorter than a page, or bytes far from random are
    // another program's.
    const bool sqlitePlano = cabeza.startsWith(QByteArrayLiteral("SQLite format 3\0"));
    if (!cifrado)
        return sqlitePlano ? FalloFicheroBase::Danado : FalloFicheroBase::OtroPrograma;
    if (sqlitePlano || cabeza.size() < 512 || Entropia(cabeza) < 7.0)
        return FalloFicheroBase::OtroPrograma;
    return FalloFicheroBase::Danado;
}

FalloFicheroBase FalloEvidenteFicheroBase(const QString &ruta)
{
    if (!QFileInfo(ruta).isFile())
        return FalloFicheroBase::Ninguno;
    const FalloFicheroBase fallo = DiagnosticaFicheroBase(ruta, true, false);
    if (fallo == FalloFicheroBase::SinPermiso)
        return fallo;
    QFile f(ruta);
    if (fallo == FalloFicheroBase::OtroPrograma && f.open(QIODevice::ReadOnly)
        && !f.read(16).startsWith(QByteArrayLiteral("SQLite format 3")))
        return fallo;
    return FalloFicheroBase::Ninguno;
}

QString TextoFalloFicheroBase(FalloFicheroBase fallo, const QString &ruta)
{
    switch (fallo) {
    case FalloFicheroBase::Ninguno:
        return {};
    case FalloFicheroBase::SinPermiso:
        return QStringLiteral("No se puede abrir %1: permiso denegado.\r\rDé al usuario que arranca la caja permiso de "
                              "lectura y escritura sobre el fichero y su carpeta, y vuelva a arrancar.")
            .arg(ruta);
    case FalloFicheroBase::OtroPrograma:
        return QStringLiteral("El fichero %1 no es una base de datos de este programa.\r\rPonga en su sitio el fichero "
                              "de la caja (o su última copia de seguridad) y vuelva a arrancar; si es el nombre lo que "
                              "está mal, corrija NOMBRE_BASE en los ajustes locales.")
            .arg(ruta);
    case FalloFicheroBase::Bloqueado:
        return QStringLiteral("La base de datos %1 está bloqueada por otro proceso.\r\rCierre el programa que la tiene "
                              "abierta (otra copia de la caja, una herramienta de bases de datos, una copia de seguridad "
                              "en marcha) y vuelva a arrancar.")
            .arg(ruta);
    case FalloFicheroBase::Danado:
        break;
    }
    return QStringLiteral("La base de datos %1 esta dañada y no se puede recuperar\r\rRestaure la última copia de seguridad "
                          "(véase la guía del instalador) o contacte con su proveedor. Si el fichero viene de otra caja, "
                          "esta necesita la misma ClaveBasesDatos.")
        .arg(ruta);
}

bool SoloCaracteresIdentificador(const QString &nombre)
{
    for (const QChar c : nombre) {
        const bool letra = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
        if (!letra && !(c >= u'0' && c <= u'9') && c != u'_')
            return false;
    }
    return true;
}

bool EsNombreTablaValido(const QString &nombre)
{
    return !nombre.isEmpty() && nombre.size() <= 128 && SoloCaracteresIdentificador(nombre);
}

bool ExisteTabla(App &app, const QString &tabla)
{
    return existeEn(BasePrincipal(app), tabla);
}

bool ExisteTablaEmergencias(App &app, const QString &tabla)
{
    return existeEn(app.state<DataEnvironment>().Connection4(), tabla);
}

namespace {

void AvisoBaseDanada(App &app, const QString &ruta, FalloFicheroBase fallo)
{
    Aviso(app, TextoFalloFicheroBase(fallo == FalloFicheroBase::Ninguno ? FalloFicheroBase::Danado : fallo, ruta));
}

void AvisoBaseDanada(App &app, const QString &ruta)
{
    AvisoBaseDanada(app, ruta, DiagnosticaFicheroBase(ruta, !app.state<AjustesConexion>().ClaveBasesDatos.isEmpty()));
}

} // namespace

bool AbreBaseDatosMdbEn(App &app, const QString &ruta, DataConnection &conexion)
{
    if (app.state<AjustesConexion>().EsSqlServer)
        return true;
    if (!QFileInfo(ruta).isFile())
        return false;
    try {
        if (conexion.isOpen())
            conexion.close();
        conexion.setConnectionString(CadenaConexionBaseDatos(app, ruta));
        conexion.open();
        return true;
    } catch (...) {
        AvisoBaseDanada(app, ruta);
        try {
            if (conexion.isOpen())
                conexion.close();
        } catch (...) {
        }
        return false;
    }
}

bool CompruebaBaseDatosMdb(App &app, const QString &ruta)
{
    const auto &ajustes = app.state<AjustesConexion>();
    if (ajustes.EsSqlServer)
        return true;
    if (!QFileInfo(ruta).isFile())
        return false;
    DataConnection &c4 = app.state<DataEnvironment>().Connection4();
    try {
        if (c4.isOpen())
            c4.close();
        QString ruta2 = ruta;
        ruta2.replace(u'"', QLatin1String("\"\""));
        QString clave = ajustes.ClaveBasesDatos;
        clave.replace(u'"', QLatin1String("\"\""));
        // Values quoted so that a ';' in the path or the password stays in its value.
        c4.setConnectionString(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=\"%1\"; "
                                              "Jet OLEDB:DataBase Password=\"%2\"")
                                   .arg(ruta2, clave));
        c4.open();
        c4.close();
        return true;
    } catch (...) {
        AvisoBaseDanada(app, ruta);
        try {
            if (c4.isOpen())
                c4.close();
        } catch (...) {
        }
        return false;
    }
}

} // namespace tpv
