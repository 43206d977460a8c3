/*
 * Opens, closes and reopens the database connections and finds the files and folders they depend
 * on. ReabreConexionPrincipal and ReabreConexionEmergencias share reabre, which keeps the last
 * connection string in EstadoConexiones so that a later reopen can do without one. Paths have
 * their backslashes turned round before they are matched against the disk without regard to case.
 * Error handling differs: reabre, CierraConexionPrincipal and EjecutaSentencia swallow standard
 * exceptions, while CierraConexionAbierta, ReabreConexion, AbreBaseDatosMdb and EjecutaConsulta
 * let them through.
 */
#include "core/conexiones.h"
#include "core/rutas_ficheros.h"

#include "core/base_principal.h"
#include "core/puntero_raton.h"

#include "core/app.h"
#include "core/data_environment.h"
#include "core/registro_diario.h"
#include "state/ajustes_conexion.h"
#include "platform/statement_registry.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStringDecoder>

#include <optional>

namespace tpv {

namespace {

const QString kFicheroPuerto = QStringLiteral("SQL_PUERTO_ventas.DAT");
const QString kFicheroInstancia = QStringLiteral("SQL_INSTANCIA_ventas.DAT");
const QString kPuertoDefecto = QStringLiteral("5432");
const QString kInstanciaDefecto = QStringLiteral("SQLEXPRESS");

QString barrasPosix(QString ruta)
{
    ruta.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return ruta;
}

// A connection-string value that could end the pair or open a quoted value
// is quoted, so that no path or password adds keys of its own.
QString valorCadena(const QString &valor)
{
    // The value a;b becomes "a;b" in quotes, and a"b becomes "a""b" with the inner quote doubled.
    // Blanks at either end also force quotes, so that they stay part of the value.
    if (!valor.contains(u';') && !valor.contains(u'"') && valor == valor.trimmed())
        return valor;
    QString doblado = valor;
    doblado.replace(QLatin1String("\""), QLatin1String("\"\""));
    return u'"' + doblado + u'"';
}

// Leaves the connection freshly opened on the string, or closed when it
// cannot be opened. Nothing reaches the caller.
void reabre(DataConnection &conexion, QString &recordada, const QString &cadena)
{
    // recordada refers to the field in EstadoConexiones, so a new string is remembered even if the
    // open below fails. An empty cadena reuses the earlier one.
    if (!cadena.isEmpty())
        recordada = cadena;
    try {
        // Closing has a try of its own, so a failed close does not prevent the attempt to open.
        if (conexion.isOpen())
            conexion.close();
    } catch (const std::exception &) {
    }
    conexion.setConnectionString(recordada);
    try {
        conexion.open();
    } catch (const std::exception &) {
    }
}

// The existing entry of the folder whose name equals the given one without
// regard to letter case (the exact name first); empty when there is none.
QString entradaSinMayusculas(const QString &carpeta, const QString &nombre)
{
    const QString exacta = carpeta + u'/' + nombre;
    if (QFileInfo::exists(exacta))
        return exacta;
    // An empty carpeta stands for the root, but QDir would take it as the current folder, hence
    // the "/". Sorting by name keeps the choice stable when two entries differ only in case.
    const QStringList entradas = QDir(carpeta.isEmpty() ? QStringLiteral("/") : carpeta)
                                     .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &e : entradas)
        if (e.compare(nombre, Qt::CaseInsensitive) == 0)
            return carpeta + u'/' + e;
    return {};
}

// The existing path that the given one names on a disk where letter case
// does not count (the settings were written for one); nothing when no such
// path exists.
std::optional<QString> resuelveSinMayusculas(const QString &ruta)
{
    // Making the path absolute and clean removes "." and "..", so the walk below meets only real
    // entry names. Backslashes must have been converted by the caller.
    const QString limpia = QDir::cleanPath(QDir::current().absoluteFilePath(ruta));
    if (QFileInfo::exists(limpia))
        return limpia;
    QString actual;  // "" stands for "/"
    // Each part is looked up inside the folder already found, under its name on disk. With
    // /datos/ventas.mdb on disk, /DATOS/Ventas.mdb goes from "" to /datos and then to
    // /datos/ventas.mdb; one part without a match ends the search.
    for (const QString &parte : limpia.split(u'/', Qt::SkipEmptyParts)) {
        const QString siguiente = entradaSinMayusculas(actual, parte);
        if (siguiente.isEmpty())
            return std::nullopt;
        actual = siguiente;
    }
    return actual.isEmpty() ? QStringLiteral("/") : actual;
}

// The path of a file name inside a folder, only when it does not leave it.
std::optional<QString> enCarpeta(const QString &carpeta, const QString &nombre)
{
    if (carpeta.trimmed().isEmpty() || nombre.trimmed().isEmpty())
        return std::nullopt;
    return platform::ProgramFolder(barrasPosix(carpeta)).inside(nombre);
}

bool encontrado(const std::optional<QString> &ruta) { return ruta && !DameDirFichero(*ruta).isEmpty(); }

} // namespace

QString CadenaConexionBaseDatos(App &app, const QString &ruta)
{
    return CadenaConexionBaseDatos(ruta, app.state<AjustesConexion>().ClaveBasesDatos);
}

QString CadenaConexionBaseDatos(const QString &ruta, const QString &clave)
{
    // For datos\v.mdb and the password a;b the result holds Data Source=datos/v.mdb and
    // Password="a;b", the latter quoted so that its semicolon does not end the pair.
    return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + valorCadena(barrasPosix(ruta))
           + QStringLiteral(";") + QStringLiteral(" Jet OLEDB:DataBase Password=") + valorCadena(clave);
}

void ReabreConexionPrincipal(App &app, const QString &cadena)
{
    reabre(BasePrincipal(app), app.state<EstadoConexiones>().CadenaConexionPrincipal, cadena);
}

void ReabreConexionEmergencias(App &app, const QString &cadena)
{
    reabre(app.state<DataEnvironment>().Connection7(), app.state<EstadoConexiones>().CadenaConexionEmergencias,
           cadena);
}

void CierraConexionPrincipal(App &app)
{
    try {
        BasePrincipal(app).close();
    } catch (const std::exception &) {
    }
}

void CierraConexionAbierta(App &app, int numero)
{
    DataConnection &conexion = app.state<DataEnvironment>().connection(numero);
    if (conexion.isOpen())
        conexion.close();
}

bool CierraConexionSiAbierta(App &app, int numero)
{
    // True means that this call did the closing, so a caller can reopen with ReabreConexion just
    // what it closed. That function sets no string and relies on the one the connection already
    // has.
    DataConnection &conexion = app.state<DataEnvironment>().connection(numero);
    if (!conexion.isOpen())
        return false;
    conexion.close();
    return true;
}

void ReabreConexion(App &app, int numero)
{
    app.state<DataEnvironment>().connection(numero).open();
}

// The empty string makes reabre use the remembered one.
void ReabreConexionRecordada(App &app) { ReabreConexionPrincipal(app, QString()); }

void AbreBaseDatosMdb(App &app, const QString &ruta)
{
    // The original left the hourglass on when the file failed to open.
    PunteroEsperaMientras cursor;
    auto &estado = app.state<EstadoConexiones>();
    // Only the first path is kept here; a later call with another path opens that one but leaves
    // RutaBaseHotel alone.
    if (estado.RutaBaseHotel.isEmpty())
        estado.RutaBaseHotel = ruta;
    // The earlier file is closed before the connection gets its new string.
    CierraBaseDatosMdb(app);
    DataConnection &hotel = app.state<DataEnvironment>().Connection3();
    hotel.setConnectionString(CadenaConexionBaseDatos(app, ruta));
    hotel.open();
}

void CierraBaseDatosMdb(App &app)
{
    DataConnection &hotel = app.state<DataEnvironment>().Connection3();
    if (hotel.state() == 1)
        hotel.close();
}

db::Recordset EjecutaConsulta(App &app, const QString &sql)
{
    // Unlike in EjecutaSentencia, errors reach the caller, who needs the rows.
    return BasePrincipal(app).execute(sql);
}

void EjecutaSentencia(App &app, const QString &sql)
{
    if (sql.isEmpty())
        return;
    // The outer try also covers a closed connection, where session() throws. The caller cannot
    // tell a failed statement from one that worked.
    try {
        DataConnection &principal = BasePrincipal(app);
        db::Connection &sesion = principal.session();
        // A failed statement aborts a whole PostgreSQL transaction; the
        // savepoint keeps the caller's transaction going, as on SQLite.
        if (sesion.engine() != db::Engine::PostgreSQL || !sesion.inTransaction()) {
            principal.execute(sql);
            return;
        }
        sesion.execute(TPV_SQL("SAVEPOINT tpv_ejecuta_sentencia"));
        try {
            principal.execute(sql);
        } catch (const std::exception &) {
            // Undoes this statement alone; what the caller did earlier in the transaction stays.
            sesion.execute(TPV_SQL("ROLLBACK TO SAVEPOINT tpv_ejecuta_sentencia"));
        }
        // Needed on both paths, because rolling back to a savepoint does not remove it.
        sesion.execute(TPV_SQL("RELEASE SAVEPOINT tpv_ejecuta_sentencia"));
    } catch (const std::exception &) {
    }
}

QString LeePrimeraLineaFichero(const QString &ruta, const QString &defecto)
{
    QFile fichero(barrasPosix(ruta));
    if (ruta.isEmpty() || !fichero.open(QIODevice::ReadOnly))
        return defecto;
    // At most 64 KB are read, so a file without line breaks is not loaded whole. The loop then
    // strips LF and CR, and a blank first line counts as missing.
    QByteArray linea = fichero.readLine(64 * 1024);
    while (linea.endsWith('\n') || linea.endsWith('\r'))
        linea.chop(1);
    if (linea.isEmpty())
        return defecto;
    // Files written on the Windows tills are in their ANSI code page.
    QStringDecoder utf8(QStringDecoder::Utf8);
    // The decoding takes place when the result is stored in the QString, so hasError means
    // something only after this line. A lone byte 0xF1, for example, is invalid UTF-8 and is read
    // again as Latin-1 "ñ".
    QString texto = utf8(linea);
    if (utf8.hasError())
        texto = QString::fromLatin1(linea);
    return texto;
}

void LeePuertoSql(App &app)
{
    // A missing file just gives the default port and is not created, unlike the instance file in
    // LeeInstanciaSql.
    const QString fichero = app.folder().file(kFicheroPuerto);
    app.state<EstadoConexiones>().PuertoSql
        = QFileInfo::exists(fichero) ? LeePrimeraLineaFichero(fichero, kPuertoDefecto).toUpper() : kPuertoDefecto;
}

void LeeInstanciaSql(App &app)
{
    const QString fichero = app.folder().file(kFicheroInstancia);
    QString instancia = kInstanciaDefecto;
    if (QFileInfo::exists(fichero))
        instancia = LeePrimeraLineaFichero(fichero, kInstanciaDefecto).toUpper();
    else
        EscribeLineaFichero(kInstanciaDefecto, fichero);  // a failure changes nothing
    // Stored with a leading backslash, so the default becomes \SQLEXPRESS.
    app.state<EstadoConexiones>().InstanciaSql = u'\\' + instancia;
}

bool ExisteCarpetaDatos(const QString &ruta)
{
    // "LOCAL" in any letter case is a keyword and not a folder, so it is accepted before the disk
    // is looked at.
    if (ruta.toUpper() == QLatin1String("LOCAL"))
        return true;
    if (ruta.isEmpty())
        return false;
    const auto resuelta = resuelveSinMayusculas(barrasPosix(ruta));
    return resuelta && QFileInfo(*resuelta).isDir();
}

QString DameDirFichero(const QString &ruta)
{
    const QString posix = barrasPosix(ruta);
    // A path ending in a slash names a folder, so there is no file name to give.
    if (posix.isEmpty() || posix.endsWith(u'/'))
        return {};
    const QFileInfo info(posix);
    const QString nombre = info.fileName();
    // Wildcards work only in the last part of the path; the folder is matched literally. Of
    // several matches the first by name is returned, without its folder.
    if (nombre.contains(u'*') || nombre.contains(u'?')) {
        const auto carpeta = resuelveSinMayusculas(info.path());
        if (!carpeta)
            return {};
        // Name filters match without regard to letter case.
        const QStringList hallados
            = QDir(*carpeta).entryList({nombre}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
        return hallados.isEmpty() ? QString() : hallados.first();
    }
    const auto resuelta = resuelveSinMayusculas(posix);
    if (!resuelta || !QFileInfo(*resuelta).isFile())
        return {};
    // Gives the name as the disk has it: asking for VENTAS.MDB may return ventas.mdb.
    return QFileInfo(*resuelta).fileName();
}

QString FicheroBaseDatosEn(App &app, const QString &carpeta)
{
    const QString nombre = app.state<AjustesConexion>().NombreBase;
    // "LOCAL" stands for the program's own folder; any other value is taken as a folder path. A
    // blank database name gives an empty result in both cases.
    const std::optional<QString> ruta = carpeta.compare(QLatin1String("LOCAL"), Qt::CaseInsensitive) == 0
                                            ? app.folder().inside(nombre)
                                            : enCarpeta(carpeta, nombre);
    if (nombre.trimmed().isEmpty() || !ruta)
        return QString();
    return BuscaRuta(*ruta);
}

bool ExisteFicheroBaseDatos(App &app)
{
    try {
        const auto &ajustes = app.state<AjustesConexion>();
        // With the server in use there is no file to look for, so the answer is false even if one
        // exists.
        if (ajustes.EsSqlServer)
            return false;
        const std::optional<QString> principal
            = ajustes.RutaServidorDatos.compare(QLatin1String("LOCAL"), Qt::CaseInsensitive) == 0
                  ? app.folder().inside(ajustes.NombreBase)
                  : enCarpeta(ajustes.RutaServidorDatos, ajustes.NombreBase);
        // The main folder is tried first and RutaSecundaria only when the file is not there. An
        // exception on the way counts as not found.
        if (!ajustes.NombreBase.trimmed().isEmpty() && encontrado(principal))
            return true;
        return encontrado(enCarpeta(ajustes.RutaSecundaria, ajustes.NombreBase));
    } catch (const std::exception &) {
        return false;
    }
}

} // namespace tpv
