/*
 * Decides whether a path given in a setting would touch the program folder or an open desktop
 * database. MotivoRutaProtegida resolves both sides with Resuelta, so that they compare as plain
 * text, and returns the reason for refusal; RutaAjustePermitida turns that reason into a log line,
 * a notice and a yes or no.
 */
#include "core/rutas_protegidas.h"

#include "core/app.h"
#include "core/avisos.h"
#include "core/data_environment.h"
#include "core/registro_diario.h"
#include "platform/connection.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace tpv {

namespace {

// The absolute path with links resolved as far as the path exists.
QString Resuelta(const QString &ruta)
{
    const QString absoluta = QDir::cleanPath(QDir::current().absoluteFilePath(ruta));
    QString existente = absoluta;
    // Climbs to the nearest folder that exists; "/" does, so the loop ends. If /datos links to
    // /mnt/d and holds no "copia", "/datos/copia" leaves "/copia" as `resto` and becomes
    // "/mnt/d/copia".
    while (!QFileInfo::exists(existente)) {
        const qsizetype barra = existente.lastIndexOf(u'/');
        existente = barra <= 0 ? QStringLiteral("/") : existente.left(barra);
    }
    const QString resto = absoluta.mid(existente.size());
    return QDir::cleanPath(QFileInfo(existente).canonicalFilePath() + u'/' + resto);
}

// `ruta` is `protegida` or one of the folders above it.
bool EsOContiene(const QString &ruta, const QString &protegida)
{
    if (ruta == protegida)
        return true;
    // The closing '/' keeps "/datos/tpv" from passing as a folder above "/datos/tpv2".
    const QString prefijo = ruta.endsWith(u'/') ? ruta : ruta + u'/';
    return protegida.startsWith(prefijo);
}

// The files of the desktop databases the till has open.
QStringList FicherosBase(App &app)
{
    QStringList ficheros;
    auto &entorno = app.state<DataEnvironment>();
    for (int n = 1; n <= 7; ++n) {
        const QString cadena = entorno.connection(n).connectionString();
        if (cadena.isEmpty())
            continue;
        // Connections to a server have no file here to protect, so only SQLite ones with a path
        // count.
        const db::ConnectionString cs = db::ConnectionString::parse(cadena);
        if (cs.isValid() && cs.engine() == db::Engine::SQLite && !cs.path().trimmed().isEmpty())
            ficheros << Resuelta(cs.path());
    }
    return ficheros;
}

} // namespace

QString MotivoRutaProtegida(App &app, const QString &ruta)
{
    if (ruta.trimmed().isEmpty())
        return QString();
    const QString real = Resuelta(ruta.trimmed());
    if (EsOContiene(real, Resuelta(app.folder().path())))
        return QStringLiteral("es o contiene la carpeta del programa");
    for (const QString &fichero : FicherosBase(app)) {
        // Tested before the folder, so that a database file gets its own reason.
        if (real == fichero)
            return QStringLiteral("es un fichero de base de datos");
        if (EsOContiene(real, QFileInfo(fichero).absolutePath()))
            return QStringLiteral("es o contiene la carpeta de una base de datos");
    }
    return QString();
}

bool RutaAjustePermitida(App &app, const QString &ajuste, const QString &ruta, bool avisar)
{
    const QString motivo = MotivoRutaProtegida(app, ruta);
    if (motivo.isEmpty())
        return true;
    // The three values go in with one arg() call, so a "%2" inside the path is left as it is.
    const QString texto = QStringLiteral("No se puede usar %1 en %2: %3").arg(ruta, ajuste, motivo);
    EscribeLog(app, texto);
    if (avisar)
        Aviso(app, texto);
    return false;
}

} // namespace tpv
