#include "startup/base_offline.h"

#include "state/ajustes_terminal.h"
#include "startup/avisos_inicio.h"
#include "startup/conexion_principal.h"
#include "startup/emergencias.h"
#include "startup/rutas_ficheros.h"
#include "startup/sondas_base.h"

#include "core/app.h"
#include "core/conexiones.h"
#include "core/data_environment.h"
#include "core/errores.h"
#include "core/puntero_raton.h"
#include "core/registro_diario.h"
#include "platform/pg_connection.h"
#include "platform/schema.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace tpv {

using db::DbError;

namespace {

// Adds a counter (code, number, code) unless it exists; one statement, so
// two tills never both add it.
const QString kAnadeContador = QStringLiteral(
    "INSERT INTO ContadorDocumentos (Codigo, Numero) SELECT CAST(? AS text), CAST(? AS bigint) "
    "WHERE NOT EXISTS (SELECT 1 FROM ContadorDocumentos WHERE Codigo = ?)");

QString Unir(const QString &carpeta, const QString &nombre)
{
    QString c = RutaLocal(carpeta);
    if (!c.endsWith(u'/'))
        c += u'/';
    return c + nombre;
}

// The file of that name in the folder whatever its letter case, else the
// name as the program writes it.
QString FicheroEnCarpeta(const QString &carpeta, const QString &nombre)
{
    const QString encontrado = BuscaRuta(Unir(carpeta, nombre));
    if (!encontrado.isEmpty())
        return encontrado;
    const QString carpetaReal = BuscaRuta(carpeta);
    return Unir(carpetaReal.isEmpty() ? carpeta : carpetaReal, nombre);
}

// A copy that is never seen half written: the bytes go to a temporary file
// beside the target, which then takes the target's name.
bool CopiaSegura(const QString &origen, const QString &destino)
{
    const QString temporal = destino + QStringLiteral(".copiando");
    QFile::remove(temporal);
    if (!QFile::copy(origen, temporal))
        return false;
    QFile::setPermissions(temporal, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup);
    if (std::rename(QFile::encodeName(temporal).constData(), QFile::encodeName(destino).constData()) != 0) {
        QFile::remove(temporal);
        return false;
    }
    return true;
}

// Copies a desktop database file while no other till can write to it: the
// source is held in a write transaction (its writers wait) during the copy.
void CopiaBaseConsistente(App &app, const QString &origen, const QString &destino)
{
    auto conn = db::openConnection(CadenaConexionBaseDatos(app, origen));
    db::Transaction bloqueo(*conn);
    if (!QFile::copy(origen, destino))
        throw DbError(db::ErrorKind::Other, QStringLiteral("No se puede copiar «%1»").arg(origen));
    // the transaction made no change: its rollback releases the lock
}

void VaciaVentas(App &app, const QString &ruta)
{
    auto conn = db::openConnection(CadenaConexionBaseDatos(app, ruta));
    db::Transaction tx(*conn);
    for (const char *tabla : kTablasVentasEmergencia) {
        const QString nombre = QString::fromLatin1(tabla);
        if (conn->tableExists(nombre))
            conn->execute(QStringLiteral("DELETE FROM %1").arg(nombre));
    }
    tx.commit();
    conn->close();
}

QString FechaHoy(App &app)
{
    return app.clock().today().toString(QStringLiteral("dd/MM/yyyy"));
}

bool EscribeFecha(App &app, const QString &carpeta)
{
    const QString ruta = FicheroEnCarpeta(carpeta, QStringLiteral("Fecha.txt"));
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray linea = FechaHoy(app).toLatin1() + "\r\n";
    return f.write(linea) == linea.size();
}

int VersionEsquema(db::Connection &conn)
{
    try {
        const db::Recordset rs = conn.query(
            QStringLiteral("SELECT Valor FROM Parametros WHERE Codigo = ?"), {QStringLiteral("VERSION_ACTUALIZA")});
        if (rs.recordCount() == 0)
            return -1;
        bool ok = false;
        const int v = rs.text(QStringLiteral("Valor")).trimmed().toInt(&ok);
        return ok ? v : -1;
    } catch (const DbError &) {
        return -1;
    }
}

} // namespace

bool FicheroEmergenciaConDatos(App &app, const QString &ruta)
{
    const QString real = BuscaRuta(ruta);
    if (real.isEmpty())
        return false;
    try {
        auto conn = db::openConnection(CadenaConexionBaseDatos(app, real));
        for (const char *tabla : kTablasVentasEmergencia) {
            const QString nombre = QString::fromLatin1(tabla);
            if (conn->tableExists(nombre)
                && conn->query(QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(nombre)).recordCount() > 0)
                return true;
        }
        return false;
    } catch (const DbError &) {
        return true;
    }
}

void ActualizaCopiaEmergencias(App &app, const QString &base, const QString &carpeta)
{
    if (!HoraConsumida(app, carpeta))
        return;
    if (!CompruebaBaseDatosMdb(app, RutaReal(base))) {
        EscribeLog(app, QStringLiteral("Base Datos defectuosa, copio emergencias"));
        return;
    }
    PonPunteroEspera();
    const QString destino = FicheroEnCarpeta(carpeta, QStringLiteral("emergencias.mdb"));
    const QString temporal = Unir(carpeta, QStringLiteral("emergencias_nueva.tmp"));
    try {
        QDir().mkpath(RutaLocal(carpeta));
        if (FicheroEmergenciaConDatos(app, destino)) {
            EscribeLog(app, QStringLiteral("Emergencias con datos, no se renueva la copia ") + destino);
            PonPunteroNormal();
            return;
        }
        QFile::remove(temporal);
        CopiaBaseConsistente(app, BuscaRuta(base), temporal);
        VaciaVentas(app, temporal);
        if (!CopiaSegura(temporal, destino))
            throw DbError(db::ErrorKind::Other, QStringLiteral("No se puede escribir «%1»").arg(destino));
        QFile::remove(temporal);
        EscribeFecha(app, carpeta);
    } catch (const std::exception &e) {
        QFile::remove(temporal);
        EscribeLog(app, QStringLiteral("Error al copiar emergencias: ") + TextoError(e));
    }
    PonPunteroNormal();
}

void CompactaEmergencias(App &app)
{
    const QString ruta = BuscaRuta(app.folder().file(QStringLiteral("emergencias_servidor/emergencias.mdb")));
    IntentaPaso(app, QStringLiteral("Error al compactar la base de datos:"), [&] {
        if (ruta.isEmpty())
            throw DbError(db::ErrorKind::ConnectionLost, QStringLiteral("No se encuentra emergencias.mdb"));
        auto conn = db::openConnection(CadenaConexionBaseDatos(app, ruta));
        conn->executeScript(QStringLiteral("VACUUM"));
        conn->close();
    });
}

void CopiaEmergencias(App &app, const QString &origen, const QString &destino)
{
    PonPunteroEspera();
    QDir().mkpath(RutaLocal(destino));
    const QString fechaOrigen = BuscaRuta(Unir(origen, QStringLiteral("Fecha.txt")));
    if (fechaOrigen.isEmpty()) {
        EscribeLog(app, QStringLiteral("No se puede copiar emergencias. El servidor la esta generando"));
        PonPunteroNormal();
        return;
    }
    const QString baseOrigen = BuscaRuta(Unir(origen, QStringLiteral("emergencias.mdb")));
    const QString baseDestino = FicheroEnCarpeta(destino, QStringLiteral("emergencias.mdb"));
    if (FicheroEmergenciaConDatos(app, baseDestino)) {
        EscribeLog(app, QStringLiteral("Emergencias con datos, no se renueva la copia ") + baseDestino);
        PonPunteroNormal();
        return;
    }
    // The date goes only with a copied file, so a failed copy stays stale.
    if (!baseOrigen.isEmpty() && CopiaSegura(baseOrigen, baseDestino))
        CopiaSegura(fechaOrigen, FicheroEnCarpeta(destino, QStringLiteral("Fecha.txt")));
    PonPunteroNormal();
}

void ConsolidaContadores(db::Connection &origen, db::Connection &destino)
{
    const db::Recordset rs = origen.query(QStringLiteral("SELECT Codigo, Numero FROM ContadorDocumentos"));
    const QString anade = kAnadeContador;
    db::Transaction tx(destino);
    for (int i = 0; i < rs.recordCount(); ++i) {
        const auto &fila = rs.row(i);
        const QString codigo = fila.at(0).toString();
        if (codigo.isEmpty())
            continue;
        if (codigo.compare(QLatin1String("BL"), Qt::CaseInsensitive) == 0) {
            // the numbering lock: never copied as held, never set back
            destino.execute(anade, {codigo, 0, codigo});
            continue;
        }
        const qlonglong numero = fila.at(1).isNull() ? 0 : fila.at(1).toLongLong();
        destino.execute(QStringLiteral("UPDATE ContadorDocumentos SET Numero = CAST(? AS bigint) "
                                       "WHERE Codigo = ? AND (Numero IS NULL OR Numero < CAST(? AS bigint))"),
                        {numero, codigo, numero});
        destino.execute(anade, {codigo, numero, codigo});
    }
    tx.commit();
}

bool CopiaContadoresEmergencia(App &app)
{
    auto &de = app.state<DataEnvironment>();
    try {
        ConsolidaContadores(de.Connection1().session(), de.Connection7().session());
        return true;
    } catch (const DbError &e) {
        EscribeLog(app, QStringLiteral("Error al copiar los contadores a emergencias: ") + e.message());
        return false;
    }
}

void CreaBaseOffline(App &app, const QString &servidor, const QString &rutaDatos, const QString &nombreBase)
{
    Q_UNUSED(servidor);
    Q_UNUSED(rutaDatos);
    Q_UNUSED(nombreBase);
    auto &aj = app.state<AjustesTerminal>();
    const QString nombre = app.state<EstadoBaseOffline>().NombreBaseOffline;
    try {
        if (!EsNombreTablaValido(nombre))
            throw DbError(db::ErrorKind::Other, QStringLiteral("Nombre de base OFFLINE no valido"));
        const auto admin = db::ConnectionString::parse(CadenaConexionOffline(app, QStringLiteral("postgres")));
        bool existe = false;
        {
            auto conn = db::openConnection(admin);
            existe = conn->query(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"), {nombre}).recordCount() > 0;
        }
        if (!existe)
            db::createDatabase(admin, nombre);
        auto offline = db::openConnection(CadenaConexionOffline(app));
        DataConnection &c1 = app.state<DataEnvironment>().Connection1();
        const int versionPrincipal = c1.isOpen() && !aj.ModoOffline ? VersionEsquema(c1.session()) : db::CurrentSchemaVersion;
        if (!existe || VersionEsquema(*offline) != versionPrincipal)
            db::applySchema(*offline);
        aj.BaseOfflineDisponible = true;
    } catch (const std::exception &e) {
        aj.BaseOfflineDisponible = false;
        EscribeLog(app, QStringLiteral("Error al crear la base de OFFLINE: ") + TextoError(e));
    }
}

namespace {

// The database's real name on the server, found without regard to letter
// case; empty when the server has none of that name. Throws DbError when the
// server cannot be asked.
QString BuscaBaseEnServidor(App &app, const QString &servidor, const QString &nombreBase)
{
    auto conn = db::openConnection(CadenaConexionServidor(app, servidor, QStringLiteral("postgres")));
    const db::Recordset rs = conn->query(
        QStringLiteral("SELECT datname FROM pg_database WHERE lower(datname) = lower(CAST(? AS text)) "
                       "ORDER BY (datname = CAST(? AS text)) DESC, datname"),
        {nombreBase, nombreBase});
    return rs.recordCount() > 0 ? rs.row(0).at(0).toString() : QString();
}

} // namespace

void ConectaBaseSqlServer(App &app, QString &servidor, QString &nombreBase)
{
    auto &aj = app.state<AjustesTerminal>();
    DataConnection &c1 = app.state<DataEnvironment>().Connection1();
    EscribeLog(app, QStringLiteral("Conectando con ") + servidor + u' ' + nombreBase);
    aj.BaseOfflineDisponible = true;

    if (aj.ConBaseOffline && !EstaEnBlancoEmergencias(app, QString())) {
        // the offline database holds sales not yet brought back: stay on it
        aj.ModoOffline = true;
        aj.ConBaseOffline = true;
        app.state<EstadoBaseOffline>().SincronizarOffline =
            PreguntaInicio(app, QStringLiteral("Hay datos en la base de OFFLINE, ¿quiere sincronizarlas con la base principal?"));
        return;
    }

    bool servidorResponde = true;
    QString real;
    try {
        real = BuscaBaseEnServidor(app, servidor, nombreBase);
    } catch (const DbError &) {
        servidorResponde = false;
    }
    if (servidorResponde && real.isEmpty()) {
        AvisoInicio(app, QStringLiteral("La base de datos ") + nombreBase + QStringLiteral(" no existe en ") + servidor
                             + kSaltoLinea + QStringLiteral("No se puede continuar"));
        throw FinPrograma();
    }
    if (!real.isEmpty())
        nombreBase = real;

    ReabreConexionPrincipal(app, CadenaConexionServidor(app, servidor, nombreBase));
    if (c1.isOpen())
        return;

    AvisoInicio(app, QStringLiteral("Fallo de conexion al servidor  ") + servidor + kSaltoLinea
                         + QStringLiteral("Compruebe el nombre del servidor y que tenga permisos de acceso"));
    if (aj.ConBaseOffline) {
        EscribeLog(app, QStringLiteral("Conectamos Bd OFFLINE"));
        ReabreConexionPrincipal(app, CadenaConexionOffline(app));
        if (c1.isOpen()) {
            aj.ModoOffline = true;
            return;
        }
    }
    AvisoInicio(app,
                QStringLiteral("No se puede conectar con el servidor de datos ") + kSaltoLinea + kSaltoLinea
                    + QStringLiteral("IMPOSIBLE ARRANCAR LA APLICACION") + kSaltoLinea + kSaltoLinea
                    + QStringLiteral("Contacte con su proveedor"),
                true);
    throw FinPrograma();
}

void CompruebaNormalizacion(App &app)
{
    if (!app.state<AjustesTerminal>().EsSqlServer)
        return;
    DataConnection &c1 = app.state<DataEnvironment>().Connection1();
    bool normal = ExisteTabla(app, QStringLiteral("mesas"));
    if (normal) {
        try {
            normal = c1.session().columnNames(QStringLiteral("rapidoshorario")).contains(QStringLiteral("horafin"), Qt::CaseInsensitive);
        } catch (const DbError &) {
            normal = false;
        }
    }
    if (!normal)
        db::applySchema(c1.session());
}

void ComprobarContadorDocumento(App &app)
{
    static constexpr const char *kCodigos[] = {"TX", "FX", "TB", "TC", "FC", "Z1", "Z2",
                                               "Z3", "Z4", "X1", "X2", "X3", "X4"};
    try {
        db::Connection &c1 = app.state<DataEnvironment>().Connection1().session();
        for (const char *codigo : kCodigos) {
            try {
                c1.execute(kAnadeContador, {QString::fromLatin1(codigo), 0, QString::fromLatin1(codigo)});
            } catch (const DbError &e) {
                if (e.kind() != db::ErrorKind::Constraint)  // another till added it just now
                    throw;
            }
        }
    } catch (const DbError &e) {
        PonPunteroNormal();
        AvisoInicio(app, QStringLiteral("Error al realizar comprobacion de contadores ") + kSaltoLinea + e.message());
    }
}

} // namespace tpv
