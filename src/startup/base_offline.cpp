#include "startup/base_offline.h"
#include "core/numeros_emitidos.h"

#include "core/articulos.h"
#include "core/sistema.h"
#include "core/avisos.h"
#include "core/base_principal.h"
#include "startup/avisos_inicio.h"
#include "state/ajustes_conexion.h"
#include "startup/conexion_principal.h"
#include "startup/consolidacion_offline.h"
#include "startup/servicios_arranque.h"
#include "startup/emergencias.h"
#include "core/rutas_ficheros.h"
#include "core/sondas_base.h"
#include "core/sondas_columnas.h"
#include "ui/mensajes_pantalla.h"

#include "core/app.h"
#include "core/conexiones.h"
#include "core/mensajes.h"
#include "core/data_environment.h"
#include "core/errores.h"
#include "core/puntero_raton.h"
#include "core/registro_diario.h"
#include "core/reconexion.h"
#include "core/fechas.h"
#include "core/ajustes_maquina.h"
#include "platform/pg_connection.h"
#include "platform/schema.h"
#include "platform/statement_registry.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <utility>
#include <vector>

namespace tpv {

using db::DbError;

namespace {

// Adds a counter (code, number, code) unless it exists; one statement, so
// two tills never both add it.
const QString kAnadeContador = TPV_SQL(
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
void CopiaBaseConsistente(const QString &clave, const QString &origen, const QString &destino)
{
    auto conn = db::openConnection(CadenaConexionBaseDatos(origen, clave));
    // Off the UI thread the copy can wait its turn: the start-up's own writes
    // on the file go first, for as long as a minute.
    std::unique_ptr<db::Transaction> guarda;
    QElapsedTimer espera;
    espera.start();
    while (!guarda) {
        try {
            guarda = std::make_unique<db::Transaction>(*conn);
        } catch (const DbError &e) {
            if (e.kind() != db::ErrorKind::Conflict || espera.elapsed() > 60000)
                throw;
            QThread::msleep(100);
        }
    }
    if (!QFile::copy(origen, destino))
        throw DbError(db::ErrorKind::Other, QStringLiteral("No se puede copiar «%1»").arg(origen));
    // the transaction made no change: its rollback releases the lock
}

// The sales tables of a desktop copy with the line tables of its tables.
QStringList TablasVentasCopia(db::Connection &conn)
{
    QStringList tablas;
    for (const char *tabla : kTablasVentasEmergencia)
        if (conn.tableExists(QString::fromLatin1(tabla)))
            tablas << QString::fromLatin1(tabla);
    for (const QString &t : TablasLineasMesaEscritorio(conn))
        tablas << u'"' + t + u'"';
    return tablas;
}

// Empties the sales of a fresh copy and compacts it, before anyone can see
// it: no sale, cash count, stock or open table of the main database is
// left, and the emergency user is there. The document counters stay as
// the main database holds them, so the copy never issues a number again.
void VaciaVentasYCompacta(const QString &clave, const QString &ruta)
{
    auto conn = db::openConnection(CadenaConexionBaseDatos(ruta, clave));
    db::Transaction tx(*conn);
    for (const QString &nombre : TablasVentasCopia(*conn))
        conn->execute(TPV_SQL_ESCRITORIO_PLANTILLA("DELETE FROM %1", "VentasSinZeta").arg(nombre));
    for (const auto &sql : {TPV_SQL_ESCRITORIO("DELETE FROM CuadresCaja"),
                            TPV_SQL_ESCRITORIO("UPDATE MaestroArticulos SET Stock = 0"),
                            TPV_SQL_ESCRITORIO("UPDATE AlmacenProductos SET Stock = 0"),
                            TPV_SQL_ESCRITORIO("UPDATE DefMesas SET MesaAbierta = 0, Norden = '0', Impreso = 0, "
                                               "Modificado = 0"),
                            TPV_SQL_ESCRITORIO("DELETE FROM Usuarios WHERE Descripcion = 'EME'"),
                            TPV_SQL_ESCRITORIO("INSERT INTO Usuarios (Descripcion, Grupo) VALUES ('EME', 'EMER')")})
        conn->execute(sql);
    tx.commit();
    conn->executeScript(TPV_SQL_ESCRITORIO("VACUUM"));
    conn->close();
}

QString FechaHoy(App &app)
{
    return app.clock().today().toString(QStringLiteral("dd/MM/yyyy"));
}

bool EscribeFecha(const QString &fecha, const QString &carpeta)
{
    const QString ruta = FicheroEnCarpeta(carpeta, QStringLiteral("Fecha.txt"));
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray linea = fecha.toLatin1() + "\r\n";
    return f.write(linea) == linea.size();
}

int VersionEsquema(db::Connection &conn)
{
    try {
        const db::Recordset rs = conn.query(
            TPV_SQL("SELECT Valor FROM Parametros WHERE Codigo = ?"), {QStringLiteral("VERSION_ACTUALIZA")});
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

// Day-log lines of work that may run off the UI thread; they are written by
// the UI thread, in order, once the work is done. Named outside the file's
// anonymous namespace: the renewal's result, a type of the header, holds one.
struct BitacoraOffline {
    QStringList lineas;
    QString fallo;  // the first failure, empty when none

    void anota(const QString &linea) { lineas << linea; }
    void falla(const QString &linea)
    {
        lineas << linea;
        if (fallo.isEmpty())
            fallo = linea;
    }
    void escribe(App &app) const
    {
        for (const QString &l : lineas)
            EscribeLog(app, l);
    }
};

namespace {

using Bitacora = BitacoraOffline;

bool ConDatos(const QString &clave, const QString &ruta)
{
    const QString real = BuscaRuta(ruta);
    if (real.isEmpty())
        return false;
    try {
        auto conn = db::openConnection(CadenaConexionBaseDatos(real, clave));
        for (const QString &nombre : TablasVentasCopia(*conn))
            if (conn->query(TPV_SQL_PLANTILLA("SELECT 1 FROM %1 LIMIT 1", "VentasSinZeta").arg(nombre)).recordCount() > 0)
                return true;
        return false;
    } catch (const DbError &) {
        return true;
    }
}

// The fresh copy of `base` in the folder, complete or not at all: copied,
// emptied and compacted beside the target, then renamed into place.
void ActualizaCopia(const QString &clave, const QString &fecha, const QString &base, const QString &carpeta,
                    std::atomic<int> &fallosVaciado, Bitacora &bitacora)
{
    const QString destino = FicheroEnCarpeta(carpeta, QStringLiteral("emergencias.mdb"));
    const QString temporal = Unir(carpeta, QStringLiteral("emergencias_nueva.tmp"));
    // A first copy (no folder yet) and a refresh tell a failed emptying
    // apart.
    const bool primera = BuscaRuta(carpeta).isEmpty();
    try {
        QDir().mkpath(RutaLocal(carpeta));
        if (ConDatos(clave, destino)) {
            bitacora.anota(QStringLiteral("Emergencias con datos, no se renueva la copia ") + destino);
            return;
        }
        // A main file busy with another session's writes is tried again, for
        // as long as a minute.
        QElapsedTimer espera;
        espera.start();
        for (;;) {
            try {
                QFile::remove(temporal);
                CopiaBaseConsistente(clave, BuscaRuta(base), temporal);
                break;
            } catch (const DbError &e) {
                if (e.kind() != db::ErrorKind::Conflict || espera.elapsed() > 60000)
                    throw;
                QThread::msleep(200);
            }
        }
        // A failed emptying left the copy as copied (one transaction): it is
        // tried again, while this run has counted fewer failures than allowed.
        for (;;) {
            try {
                VaciaVentasYCompacta(clave, temporal);
                break;
            } catch (const std::exception &e) {
                if (fallosVaciado.fetch_add(1) + 1 < kIntentosVaciadoEmergencias)
                    continue;
                // A copy that still holds sales never takes the place of one.
                QFile::remove(temporal);
                bitacora.falla((primera ? QStringLiteral("Ventas no borradas: ")
                                        : QStringLiteral("Ventas no borradas emergencias : "))
                               + TextoError(e));
                return;
            }
        }
        if (!CopiaSegura(temporal, destino))
            throw DbError(db::ErrorKind::Other, QStringLiteral("No se puede escribir «%1»").arg(destino));
        QFile::remove(temporal);
        if (!EscribeFecha(fecha, carpeta))
            throw DbError(db::ErrorKind::Other, QStringLiteral("No se puede escribir la fecha en «%1»").arg(carpeta));
    } catch (const std::exception &e) {
        QFile::remove(temporal);
        bitacora.falla(QStringLiteral("Error") + TextoError(e));
    }
}

void Compacta(const QString &clave, const QString &ruta, Bitacora &bitacora)
{
    try {
        if (ruta.isEmpty())
            throw DbError(db::ErrorKind::ConnectionLost, QStringLiteral("No se encuentra emergencias.mdb"));
        auto conn = db::openConnection(CadenaConexionBaseDatos(ruta, clave));
        conn->executeScript(TPV_SQL_ESCRITORIO("VACUUM"));
        conn->close();
    } catch (const std::exception &e) {
        // maintenance only: the copy in place stays usable
        bitacora.anota(QStringLiteral("Error al compactar la base de datos:") + QStringLiteral("\r\n")
                       + QString::number(NumeroError(e)) + u' ' + TextoError(e));
    }
}

// False when the copy was due and could not be made.
bool Copia(const QString &clave, const QString &origen, const QString &destino, Bitacora &bitacora)
{
    QDir().mkpath(RutaLocal(destino));
    const QString fechaOrigen = BuscaRuta(Unir(origen, QStringLiteral("Fecha.txt")));
    if (fechaOrigen.isEmpty()) {
        bitacora.anota(QStringLiteral("No se puede copiar emergencias. El servidor la esta generando"));
        return false;
    }
    const QString baseOrigen = BuscaRuta(Unir(origen, QStringLiteral("emergencias.mdb")));
    const QString baseDestino = FicheroEnCarpeta(destino, QStringLiteral("emergencias.mdb"));
    if (ConDatos(clave, baseDestino)) {
        bitacora.anota(QStringLiteral("Emergencias con datos, no se renueva la copia ") + baseDestino);
        return true;
    }
    // The date goes only with a copied file, so a failed copy stays stale.
    if (!baseOrigen.isEmpty() && CopiaSegura(baseOrigen, baseDestino)) {
        CopiaSegura(fechaOrigen, FicheroEnCarpeta(destino, QStringLiteral("Fecha.txt")));
        return true;
    }
    return false;
}

bool AbreYCierra(const QString &clave, const QString &ruta)
{
    try {
        db::openConnection(CadenaConexionBaseDatos(ruta, clave))->close();
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

} // namespace

bool FicheroEmergenciaConDatos(App &app, const QString &ruta)
{
    return ConDatos(app.state<AjustesConexion>().ClaveBasesDatos, ruta);
}

void ActualizaCopiaEmergencias(App &app, const QString &base, const QString &carpeta)
{
    // The age check shows the busy pointer; a copy still fresh or a main
    // file refused leaves the default arrow again.
    PunteroEsperaMientras espera;
    if (!HoraConsumida(app, carpeta))
        return;
    if (!CompruebaBaseDatosMdb(app, RutaReal(base))) {
        // A first copy (no folder yet) and a refresh are told apart.
        EscribeLog(app, BuscaRuta(carpeta).isEmpty() ? QStringLiteral("Base Datos defectuosa, no copio emergencias")
                                                     : QStringLiteral("Base Datos defectuosa, copio emergencias"));
        return;
    }
    PonPunteroEspera();
    Bitacora bitacora;
    ActualizaCopia(app.state<AjustesConexion>().ClaveBasesDatos, FechaHoy(app), base, carpeta,
                   *app.state<FallosVaciadoEmergencias>().Cuenta, bitacora);
    bitacora.escribe(app);
    PonPunteroNormal();
    // A copy that could not be made is told, not only logged.
    if (!bitacora.fallo.isEmpty())
        Aviso(app, bitacora.fallo);
}

void CompactaEmergencias(App &app)
{
    Bitacora bitacora;
    Compacta(app.state<AjustesConexion>().ClaveBasesDatos,
             BuscaRuta(app.folder().file(QStringLiteral("emergencias_servidor/emergencias.mdb"))), bitacora);
    bitacora.escribe(app);
}

void CopiaEmergencias(App &app, const QString &origen, const QString &destino)
{
    PonPunteroEspera();
    Bitacora bitacora;
    Copia(app.state<AjustesConexion>().ClaveBasesDatos, origen, destino, bitacora);
    bitacora.escribe(app);
    PonPunteroNormal();
}

// --- the renewal off the UI thread ------------------------------------------

struct EstadoRenovacionEmergencias::Resultado {
    BitacoraOffline bitacora;
};

EstadoRenovacionEmergencias::EstadoRenovacionEmergencias() = default;

EstadoRenovacionEmergencias::~EstadoRenovacionEmergencias()
{
    // The copy is never cut short: a half-made file would only be a
    // temporary one, but the source's lock must be let go cleanly.
    if (Hilo)
        Hilo->wait();
}

namespace {

void InformaRenovacion(App &app)
{
    auto &estado = app.state<EstadoRenovacionEmergencias>();
    if (!estado.Hilo || estado.Informada)
        return;
    estado.Hilo->wait();  // at most the last instants of a thread that has said it is done
    estado.Informada = true;
    const Bitacora &bitacora = estado.resultado->bitacora;
    bitacora.escribe(app);
    estado.Fallo = bitacora.fallo;
    if (bitacora.fallo.isEmpty())
        return;
    EscribeLog(app, QStringLiteral("La copia de emergencias no se ha podido renovar"));
    Aviso(app, QStringLiteral("No se ha podido renovar la copia de emergencias.") + kSaltoLinea
               + bitacora.fallo);
}

} // namespace

void IniciaRenovacionCopiaServidor(App &app, const QString &principal)
{
    auto &estado = app.state<EstadoRenovacionEmergencias>();
    if (estado.Hilo && !estado.Hilo->isFinished())  // the one under way does the same work
        return;
    if (estado.Hilo) {  // a finished one is reported before it is replaced
        InformaRenovacion(app);
        estado.Hilo.reset();
    }
    // What the work needs from the program is taken here, on the UI thread.
    const QString clave = app.state<AjustesConexion>().ClaveBasesDatos;
    const QString fecha = FechaHoy(app);
    const bool actualiza = HoraConsumida(app, CarpetaCopiaServidor(app));
    const QString base = RutaReal(principal);
    const QString servidor = CarpetaCopiaServidor(app);
    const QString emergencias = CarpetaEmergencias(app);
    const std::shared_ptr<std::atomic<int>> fallosVaciado = app.state<FallosVaciadoEmergencias>().Cuenta;
    auto resultado = std::make_shared<EstadoRenovacionEmergencias::Resultado>();
    estado.resultado = resultado;
    estado.Informada = false;
    estado.Fallo.clear();
    estado.Hilo.reset(QThread::create([=] {
        Bitacora &bitacora = resultado->bitacora;
        bool compactada = false;
        bool fuenteDefectuosa = false;
        if (actualiza) {
            if (!QFileInfo(base).isFile() || !AbreYCierra(clave, base)) {
                // the start-up itself tells of a missing or damaged main file
                bitacora.anota(QStringLiteral("Base Datos defectuosa, copio emergencias"));
                fuenteDefectuosa = true;
            } else {
                const int antes = int(bitacora.lineas.size());
                ActualizaCopia(clave, fecha, base, servidor, *fallosVaciado, bitacora);
                compactada = bitacora.lineas.size() == antes;  // made fresh, compacted on the way
            }
        }
        if (!compactada)
            Compacta(clave, BuscaRuta(Unir(servidor, QStringLiteral("emergencias.mdb"))), bitacora);
        if (!Copia(clave, servidor, emergencias, bitacora) && bitacora.fallo.isEmpty() && !fuenteDefectuosa)
            bitacora.falla(QStringLiteral("No se puede copiar emergencias en ") + emergencias);
    }));
    QObject::connect(estado.Hilo.get(), &QThread::finished, estado.Hilo.get(), [&app] { InformaRenovacion(app); },
                     Qt::QueuedConnection);
    EscribeLog(app, QStringLiteral("Copiando base de datos OFFLINE en segundo plano"));
    estado.Hilo->start(QThread::LowPriority);
    PonPunteroNormal();  // as the copy in the foreground left it
}

bool RenovacionEmergenciasEnCurso(App &app)
{
    const auto &estado = app.state<EstadoRenovacionEmergencias>();
    return estado.Hilo && !estado.Hilo->isFinished();
}

void EsperaRenovacionEmergencias(App &app)
{
    auto &estado = app.state<EstadoRenovacionEmergencias>();
    if (!estado.Hilo)
        return;
    estado.Hilo->wait();
    InformaRenovacion(app);
}

void ConsolidaContadores(db::Connection &origen, db::Connection &destino)
{
    const QString lee = TPV_SQL("SELECT Codigo, Numero FROM ContadorDocumentos");
    const db::Recordset rs = origen.query(lee);
    // The destination's counters by code, in any letter case (the column
    // compares so): only a counter it lacks, or holds behind, is written,
    // by the same guarded statements; one already as far on costs nothing.
    const db::Recordset alli = destino.query(lee);
    QHash<QString, std::optional<qlonglong>> numerosAlli;
    for (int i = 0; i < alli.recordCount(); ++i) {
        const auto &fila = alli.row(i);
        numerosAlli.insert(fila.at(0).toString().toLower(),
                           fila.at(1).isNull() ? std::nullopt : std::optional<qlonglong>(fila.at(1).toLongLong()));
    }
    const QString anade = kAnadeContador;
    const QString adelanta = TPV_SQL("UPDATE ContadorDocumentos SET Numero = CAST(? AS bigint) "
                                     "WHERE Codigo = ? AND (Numero IS NULL OR Numero < CAST(? AS bigint))");
    std::vector<std::pair<const QString *, QVariantList>> escrituras;
    for (int i = 0; i < rs.recordCount(); ++i) {
        const auto &fila = rs.row(i);
        const QString codigo = fila.at(0).toString();
        if (codigo.isEmpty())
            continue;
        const auto ya = numerosAlli.constFind(codigo.toLower());
        const bool existe = ya != numerosAlli.constEnd();
        if (codigo.compare(QLatin1String("BL"), Qt::CaseInsensitive) == 0) {
            // the numbering lock: never copied as held, never set back
            if (!existe)
                escrituras.push_back({&anade, {codigo, 0, codigo}});
            continue;
        }
        const qlonglong numero = fila.at(1).isNull() ? 0 : fila.at(1).toLongLong();
        if (!existe)
            escrituras.push_back({&anade, {codigo, numero, codigo}});
        else if (!ya->has_value() || **ya < numero)
            escrituras.push_back({&adelanta, {numero, codigo, numero}});
    }
    if (escrituras.empty())
        return;
    db::Transaction tx(destino);
    for (const auto &[sql, valores] : escrituras)
        destino.execute(*sql, valores);
    tx.commit();
}

QStringList TablasLineasMesaEscritorio(db::Connection &conn)
{
    QStringList tablas;
    if (conn.engine() != db::Engine::SQLite)
        return tablas;
    for (db::Recordset rs = conn.query(TPV_SQL_ESCRITORIO("SELECT name FROM sqlite_master WHERE type = 'table'"));
         !rs.eof(); rs.moveNext()) {
        const QString nombre = rs.text(QStringLiteral("name"));
        if (!nombre.isEmpty() && std::all_of(nombre.begin(), nombre.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
            tablas << nombre;
    }
    return tablas;
}

bool CopiaContadoresEmergencia(App &app)
{
    auto &de = app.state<DataEnvironment>();
    try {
        ConsolidaContadores(BasePrincipal(app).session(), de.Connection7().session());
        return true;
    } catch (const DbError &e) {
        EscribeLog(app, QStringLiteral("Error al copiar los contadores a emergencias: ") + e.message());
        return false;
    }
}

void CreaBaseOffline(App &app, const QString &servidor, const QString &rutaDatos, const QString &nombreBase)
{
    Q_UNUSED(rutaDatos);
    Q_UNUSED(nombreBase);
    auto &aj = app.state<AjustesConexion>();
    const QString nombre = NombreBaseOffline(app);
    MuestraEstadoArranque(app, QStringLiteral("Creacion de la base de datos de OFFLINE."));
    // A till already working on the offline database neither builds nor
    // counts anything here.
    if (aj.ModoOffline) {
        MuestraEstadoArranque(app, QStringLiteral("Conectando a la base de datos de OFFLINE..."));
        return;
    }
    if (ServidorPrincipalYOfflineEnEsteEquipo(app, servidor)) {
        aj.BaseOfflineDisponible = false;
        EscribeLog(app, QStringLiteral("Base principal en este equipo: no se guarda copia OFFLINE"));
        return;
    }
    // A database the installer never made is a setting of this till, told
    // in the day log; any other failure is told to the operator as well.
    bool sinBase = false;
    try {
        if (!EsNombreTablaValido(nombre))
            throw DbError(db::ErrorKind::Other, QStringLiteral("Nombre de base OFFLINE no valido"));
        // The offline database the start-up has already opened (Connection7)
        // exists and is used as it is; otherwise the server is asked.
        DataConnection &c7 = app.state<DataEnvironment>().Connection7();
        const QString cadenaOffline = CadenaConexionOffline(app);
        const bool abierta = c7.isOpen() && c7.connectionString() == cadenaOffline;
        bool existe = abierta;
        if (!abierta) {
            // Making the database is the installer's step (tpv --crear-base
            // --servidor), not a till's: without it there is no offline base.
            const auto admin = db::ConnectionString::parse(CadenaConexionOffline(app, QStringLiteral("postgres")));
            auto conn = db::openConnection(admin);
            existe = conn->query(TPV_SQL_SERVIDOR("SELECT 1 FROM pg_database WHERE datname = ?"), {nombre}).recordCount() > 0;
            sinBase = !existe;
            if (!existe)
                throw DbError(db::ErrorKind::Other,
                              QStringLiteral("la base %1 no existe; créela una vez con tpv --crear-base --servidor").arg(nombre));
        }
        std::unique_ptr<db::Connection> propia;
        if (!abierta)
            propia = db::openConnection(cadenaOffline);
        db::Connection &offline = abierta ? c7.session() : *propia;
        DataConnection &c1 = BasePrincipal(app);
        const bool enLinea = c1.isOpen() && !aj.ModoOffline;
        const int versionPrincipal = enLinea ? VersionEsquema(c1.session()) : db::CurrentSchemaVersion;
        const bool otraVersion = !existe || VersionEsquema(offline) != versionPrincipal;
        if (otraVersion) {
            EscribeLog(app, QStringLiteral("Creacion de tablas"));
            db::applySchema(offline);
        }
        // The catalogue is copied when the layout changed or the last copy
        // is more than a week old; the offline work is never touched. The
        // date file goes first and comes back only once the whole copy is
        // made: a copy cut short, by an error or by the till going off, is
        // made again at the next start.
        if (enLinea && (otraVersion || HoraConsumida(app, CarpetaEmergencias(app)))) {
            if (!BorraFechaEmergencias(app))
                EscribeLog(app, QStringLiteral("No se puede borrar la fecha de la copia OFFLINE en ")
                                    + CarpetaEmergencias(app));
            MuestraEstadoArranque(app, QStringLiteral("Creando tablas "));
            CopiaDatosBaseOffline(
                c1.session(), offline, [&](int hechas, int total) { MuestraProgresoEmergencias(app, hechas, total); },
                [&](const QString &tabla, int fila, int filas) { MuestraFilasEmergencias(app, tabla, fila, filas); });
            LimpiaEmergencias(app, offline);
            QDir().mkpath(CarpetaEmergencias(app));
            EscribeFecha(FechaHoy(app), CarpetaEmergencias(app));
        }
        // The count of failed runs back to 0, written only when it is not that already.
        if (LeeAjuste(app, kSeccionValoresDefecto, QStringLiteral("VECES_EMERGENCIAS")) != u"0")
            GuardaAjuste(app, kSeccionValoresDefecto, QStringLiteral("VECES_EMERGENCIAS"), QStringLiteral("0"));
        aj.BaseOfflineDisponible = true;
    } catch (const std::exception &e) {
        MuestraProgresoEmergencias(app, 0, 0);
        MuestraFilasEmergencias(app, QString(), 1, 0);
        aj.BaseOfflineDisponible = false;
        EscribeLog(app, QStringLiteral("Error al crear Emergencias. ") + TextoErrorRegistro(e));
        // Three failed runs in a row switch the offline database off here.
        const int veces = LeeAjuste(app, kSeccionValoresDefecto, QStringLiteral("VECES_EMERGENCIAS"), QStringLiteral("0")).toInt() + 1;
        GuardaAjuste(app, kSeccionValoresDefecto, QStringLiteral("VECES_EMERGENCIAS"), QString::number(veces));
        if (veces > 2) {
            EscribeLineaFichero(QStringLiteral("Se paran las emergencias por multiples errores"),
                                DameRutaPrograma(app) + QStringLiteral("/VENTAS_NO_EMER.DAT"));
            aj.ConBaseOffline = false;
            EscribeLog(app, QStringLiteral("Se desactivan las emergencias en este terminal tras %1 arranques sin base OFFLINE")
                                .arg(veces));
            Aviso(app, QStringLiteral("Se desactivan las emergencias en este terminal. Contacte con su distribuidor"));
        }
        if (!sinBase)
            CajaSistema(app, QMessageBox::Critical, QStringLiteral("Emergencias"),
                        QStringLiteral("No se ha podido crear la base de datos de emergencias correctamente"));
    }
}

bool ServidorPrincipalYOfflineEnEsteEquipo(App &app, const QString &servidor)
{
    const QString equipo = DameNombreEquipo(app);
    // The host before an instance suffix, compared as the computer names it.
    const auto esEste = [&equipo](const QString &host) { return host.trimmed().section(u'\\', 0, 0) == equipo; };
    const QString offline = ServidorOffline(app);
    return esEste(servidor) && (offline.isEmpty() || esEste(offline));
}

QString QuitaComillas(const QVariant &valor)
{
    QString texto = valor.toString().toLower();
    texto.remove(u'\'');
    texto.remove(QChar(0x00B4));
    return texto;
}

void BorraDatosTabla(db::Connection &conn, const QString &tabla)
{
    if (!db::schemaTables().contains(tabla, Qt::CaseInsensitive))
        throw DbError(db::ErrorKind::Other, QStringLiteral("La tabla %1 no está en el esquema").arg(tabla));
    conn.execute(TPV_SQL_PLANTILLA("DELETE FROM %1", "MaestroFamilia").arg(tabla));
}

void BorraDatosTabla(App &app, const QString &tabla)
{
    BorraDatosTabla(app.state<DataEnvironment>().Connection7().session(), tabla);
}

void CompactaBaseSql(db::Connection &conn)
{
    conn.executeScript(QStringLiteral("VACUUM"));
}

void CompactaBaseSql(App &app, const QString &base)
{
    Q_UNUSED(base);  // the connection already names its database
    CompactaBaseSql(app.state<DataEnvironment>().Connection7().session());
}

// Tables whose rows are the till's own work (sales, closings, open tables,
// queues, payments, cash, stock movements): never copied over, never
// emptied by a refresh.
const QStringList &TablasNoCopiadasOffline()
{
    static const QStringList tablas{
        "ZetasR", "almacenesproductos", "lineapedidos", "movpuntos", "previsionpagos", "ultimacompraproveedor",
        "temporalventasback", "proveedores", "lineasVentasr", "Ventasr", "Ventas", "aparcados", "aparcadospedidos",
        "aperturacajon", "avisococina", "bote", "controlpresencia", "lineasVentas", "VentasSinZeta",
        "lineasVentasSinZeta", "zetas", "controlticketscajon", "controlticketscajoncobrosmanuales", "anulaciones",
        "cuadrescaja", "fcertificadaconcatena", "fcertificadadocumento", "entradamercancia", "lineasentradamercancia",
        "movcaja", "ordenesimpresion", "cobros", "mesas", "Regularizacion", "LineasRegula", "AuxListadosStock",
        "AuxListadosStock2", "AvisoWeb", "AlmacenProductos", "ConsolidacionOffline", "IdentidadBaseOffline",
        "LineasMesaTraidas", "DocumentosOfflineApartados",
        // counters only ever move forward, by ConsolidaContadores
        "ContadorDocumentos"};
    return tablas;
}

void CopiaDatosBaseOffline(db::Connection &principal, db::Connection &offline,
                          const std::function<void(int hechas, int total)> &progreso,
                          const std::function<void(const QString &tabla, int fila, int filas)> &filas)
{
    std::vector<db::SchemaTable> tablas;
    for (db::SchemaTable &tabla : db::currentSchema())
        if (!TablasNoCopiadasOffline().contains(tabla.name, Qt::CaseInsensitive))
            tablas.push_back(std::move(tabla));
    const int total = int(tablas.size());
    int hechas = 0;
    const auto avanza = [&] {
        if (progreso)
            progreso(hechas, total);
    };
    avanza();
    for (const db::SchemaTable &tabla : tablas) {
        ++hechas;
        if (!principal.tableExists(tabla.name) || !offline.tableExists(tabla.name)) {
            avanza();
            continue;
        }
        const QStringList enPrincipal = principal.columnNames(tabla.name);
        const QStringList enOffline = offline.columnNames(tabla.name);
        QStringList columnas;
        QString contador;
        // The operators' fingerprint templates are not carried: they stay
        // NULL in the copy.
        const bool operadores = tabla.name.compare(QLatin1String("Operadores"), Qt::CaseInsensitive) == 0;
        for (const db::SchemaColumn &c : tabla.columns)
            if (operadores && c.name.startsWith(QLatin1String("Huella"), Qt::CaseInsensitive))
                continue;
            else if (enPrincipal.contains(c.name, Qt::CaseInsensitive) && enOffline.contains(c.name, Qt::CaseInsensitive)) {
                columnas << c.name;
                if (c.type == db::ColumnType::Identity)
                    contador = c.name;
            }
        if (columnas.isEmpty()) {
            avanza();
            continue;
        }
        const QString lista = columnas.join(QStringLiteral(", "));
        const db::Recordset rs = principal.query(
            TPV_SQL_PLANTILLA("SELECT %1 FROM %2", "Codigo, Descripcion|MaestroFamilia").arg(lista, tabla.name));
        QStringList marcas;
        for (int i = 0; i < columnas.size(); ++i)
            marcas << QStringLiteral("?");
        const QString inserta = TPV_SQL_PLANTILLA("INSERT INTO %1 (%2) VALUES (%3)", "MaestroFamilia|Codigo, Descripcion|?, ?")
                                    .arg(tabla.name, lista, marcas.join(QStringLiteral(", ")));
        const int n = rs.recordCount();
        const auto fila = [&](int i) {
            if (filas)
                filas(tabla.name, i, n);
        };
        fila(0);
        db::Transaction tx(offline);
        BorraDatosTabla(offline, tabla.name);
        for (int i = 0; i < n; ++i) {
            offline.execute(inserta, QVariantList(rs.row(i).begin(), rs.row(i).end()));
            fila(i + 1);
        }
        // Rows keep their numbers; new offline rows number on after them.
        if (!contador.isEmpty() && offline.engine() == db::Engine::PostgreSQL)
            offline.query(TPV_SQL_SERVIDOR_PLANTILLA(
                              "SELECT setval(pg_get_serial_sequence(CAST(? AS text), CAST(? AS text)), "
                              "COALESCE((SELECT MAX(%1) FROM %2), 0) + 1, false)",
                              "Codigo|MovCaja")
                              .arg(contador, tabla.name),
                          {tabla.name.toLower(), contador.toLower()});
        tx.commit();
        fila(n + 1);
        avanza();
    }
}

void LimpiaEmergencias(App &app, db::Connection &offline)
{
    for (const QString &sql : {TPV_SQL("UPDATE MaestroArticulos SET Stock = 0"),
                               TPV_SQL("UPDATE AlmacenProductos SET Stock = 0"),
                               TPV_SQL("UPDATE DefMesas SET MesaAbierta = 0, Norden = '0', Impreso = 0, Modificado = 0"),
                               TPV_SQL("DELETE FROM Usuarios WHERE Descripcion = 'EME'"),
                               TPV_SQL("INSERT INTO Usuarios (Descripcion, Grupo) VALUES ('EME', 'EMER')")}) {
        try {
            offline.execute(sql);
        } catch (const DbError &e) {
            EscribeLog(app, QStringLiteral("Error al limpiar emergencias"));
            EscribeLog(app, e.message());
        }
    }
    // The deleted and rewritten rows leave free space behind.
    EscribeLog(app, QStringLiteral("inicia Compacta emergencias"));
    try {
        CompactaBaseSql(offline);
        EscribeLog(app, QStringLiteral("Fin Compacta"));
    } catch (const DbError &e) {
        EscribeLog(app, QStringLiteral("Error al limpiar emergencias"));
        EscribeLog(app, e.message());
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
        TPV_SQL_SERVIDOR("SELECT datname FROM pg_database WHERE lower(datname) = lower(CAST(? AS text)) "
                       "ORDER BY (datname = CAST(? AS text)) DESC, datname"),
        {nombreBase, nombreBase});
    return rs.recordCount() > 0 ? rs.row(0).at(0).toString() : QString();
}

} // namespace

namespace {

bool PruebaAcceso(App &app, DataConnection &conexion, const QString &linea, int esperaMs)
{
    EscribeLog(app, linea);
    try {
        if (!conexion.isOpen())
            throw DbError(db::ErrorKind::ConnectionLost, QStringLiteral("La conexión no está abierta"));
        conexion.session().query(TPV_SQL("SELECT * FROM DefMesas"));
        EscribeLog(app, QStringLiteral("Ok"));
        return true;
    } catch (const DbError &e) {
        EscribeLog(app, QStringLiteral("Ko. ") + TextoErrorRegistro(e));
        // A link that dropped under the test is the caller's to try again.
        if (esperaMs > 0 && conexion.isOpen()) {
            PonPunteroEspera();
            Espera(esperaMs);
            PonPunteroNormal();
        }
        return false;
    }
}

} // namespace

bool PruebaAccesoBase(App &app)
{
    return PruebaAcceso(app, BasePrincipal(app), QStringLiteral("Comprueba accesso total a base datos"),
                        app.state<EstadoBaseOffline>().EsperaFalloAccesoMs);
}

bool PruebaAccesoBaseOriginal(App &app)
{
    return PruebaAcceso(app, app.state<DataEnvironment>().Connection7(),
                        QStringLiteral("Comprueba accesso total a base datos original"),
                        app.state<EstadoBaseOffline>().EsperaFalloAccesoOriginalMs);
}

namespace {

QString NoExisteLaBase(App &app, const QString &servidor, const QString &nombreBase)
{
    return QStringLiteral("La base de datos ") + nombreBase + QStringLiteral(" no existe en ") + ServidorVisible(app, servidor);
}

// The main database opened: its access test (a failure only holds the
// start a while), then the log lines of a found database. False when the
// link dropped under the test and the connection is closed again.
bool TerminaConexionEnLinea(App &app)
{
    EscribeLog(app, QStringLiteral("Base datos encontrada"));
    EscribeLog(app, QStringLiteral("Conectando ..."));
    PruebaAccesoBase(app);
    if (!BasePrincipal(app).isOpen())
        return false;
    EscribeLog(app, QStringLiteral("Terminado proceso de existe base datos. Ok"));
    return true;
}

} // namespace

void ConectaBaseSqlServer(App &app, QString &servidor, QString &nombreBase)
{
    auto &aj = app.state<AjustesConexion>();
    DataConnection &c1 = BasePrincipal(app);
    EscribeLog(app, QStringLiteral("Conectando con ") + ServidorVisible(app, servidor) + u' ' + nombreBase);
    aj.BaseOfflineDisponible = true;

    bool offlineConDatos = false;
    if (aj.ConBaseOffline) {
        EscribeLog(app, QStringLiteral("Existe emergencias?"));
        offlineConDatos = !EstaEnBlancoEmergencias(app, QString());
        // The offline database is there when the look left a link open on
        // it: Connection1 when it holds data, else Connection7.
        if ((offlineConDatos ? c1 : app.state<DataEnvironment>().Connection7()).isOpen())
            EscribeLog(app, QStringLiteral("Si"));
    }
    if (offlineConDatos) {
        // The offline database holds work not yet brought back: the till
        // works on it until that work is in the main database.
        aj.ModoOffline = true;
        aj.ConBaseOffline = true;
        if (!PruebaAccesoBase(app)) {
            Aviso(app, QStringLiteral("No hay acceso a la base de datos de  OFFLINE") + kSaltoLinea
                           + QStringLiteral("Reinicia el equipo para volver a intentarlo"));
            EscribeLog(app, QStringLiteral("Base de datos emergencias con problemas"));
            return;
        }
        QString principal = CadenaConexionServidor(app, servidor, nombreBase);
        DataConnection &c7 = app.state<DataEnvironment>().Connection7();
        ReabreConexionEmergencias(app, principal);
        if (!c7.isOpen()) {
            // the main database under its name in another letter case
            try {
                if (const QString real = BuscaBaseEnServidor(app, servidor, nombreBase); !real.isEmpty()) {
                    nombreBase = real;
                    principal = CadenaConexionServidor(app, servidor, nombreBase);
                    ReabreConexionEmergencias(app, principal);
                }
            } catch (const DbError &) {
            }
        }
        auto &sincroniza = app.state<EstadoBaseOffline>().SincronizarOffline;
        sincroniza = PruebaAccesoBaseOriginal(app)
                     && Pregunta(app, QStringLiteral("Hay datos en la base de OFFLINE, ¿quiere sincronizarlas con la base principal?"),
                                 true);
        if (!sincroniza) {
            Aviso(app, QStringLiteral("CONECTANDO CON LA BASE DE DATOS OFFLINE") + kSaltoLinea
                           + QStringLiteral("Contacte con su proveedor para enlazar con la base original"));
            EscribeLog(app, QStringLiteral("Conectando con base de emergencias, hay datos "));
            return;
        }
        if (!SincronizaBaseOffline(app)) {
            Aviso(app, QStringLiteral("No se ha podido sincronizar los datos"));
            AvisoTemporal(app, QStringLiteral("CONECTANDO CON LA BASE DE DATOS OFFLINE"));
            EscribeLog(app, QStringLiteral("Conectando con base de emergencias. No se pudieron sincronizar datos emergencias"));
            return;
        }
        // Everything is in the main database: the start goes on online.
        aj.ModoOffline = false;
        AvisoTemporal(app, QStringLiteral("Sincronización correcta."));
        EscribeLog(app, QStringLiteral("Sincronizacion correcta"));
        CierraConexionAbierta(app, 7);
        ReabreConexionPrincipal(app, principal);
        app.state<EstadoConexiones>().CadenaConexionPrincipal = principal;
        if (c1.isOpen())
            return;
    }

    // The database of exactly that name is opened straight away; the server
    // is asked for the name in another letter case only when that fails. A
    // link that drops under the first connection is tried again quietly,
    // as the later steps of the start are, before the one message below.
    const int intentos = 4;
    QString errorConexion;
    bool baseNoEncontrada = false;
    for (int intento = 1;; ++intento) {
        try {
            const QString cadena = CadenaConexionServidor(app, servidor, nombreBase);
            if (c1.isOpen())
                c1.close();
            c1.setConnectionString(cadena);
            c1.open();
            app.state<EstadoConexiones>().CadenaConexionPrincipal = cadena;
            if (TerminaConexionEnLinea(app)) {
                // The catalogue's own session, connected while the start
                // reads the rest, for its read while the login is shown.
                AbreAntesLecturaCatalogo(app, cadena);
                return;
            }
        } catch (const DbError &) {
        }

        bool servidorResponde = true;
        QString real;
        try {
            real = BuscaBaseEnServidor(app, servidor, nombreBase);
        } catch (const DbError &e) {
            servidorResponde = false;
            errorConexion = TextoErrorRegistro(e);
            EscribeLog(app, QStringLiteral("Sin respuesta del servidor al conectar: ") + errorConexion);
        }
        if (servidorResponde && real.isEmpty()) {
            // The server answered without the database: the start goes the
            // way of a server out of reach, with nothing to wait for.
            baseNoEncontrada = true;
            errorConexion.clear();
            EscribeLog(app, NoExisteLaBase(app, servidor, nombreBase));
            break;
        }
        if (!real.isEmpty())
            nombreBase = real;

        ReabreConexionPrincipal(app, CadenaConexionServidor(app, servidor, nombreBase));
        if (c1.isOpen() && TerminaConexionEnLinea(app))
            return;
        if (intento >= intentos)
            break;
        if (const int ms = app.state<EstadoReconexion>().EsperaIntentoMs; ms > 0)
            Espera(ms);
    }

    // One message for a failed start: the failure, then what follows from it.
    const QString fallo = QStringLiteral("Fallo de conexion al servidor  ") + ServidorVisible(app, servidor) + kSaltoLinea
                          + QStringLiteral("Compruebe el nombre del servidor y que tenga permisos de acceso");
    if (aj.ConBaseOffline) {
        // The operator checks the server and the network before the till
        // works on the offline database; either answer goes on.
        EscribeLog(app, QStringLiteral("Error al mirar existe base de datos ") + errorConexion);
        Aviso(app, fallo);
        MuestraEstadoArranque(app, QStringLiteral("Enlazando con la base de datos de OFFLINE..."));
        AvisoImportante(app, QStringLiteral("Antes de conectar con la base OFFLINE compruebe el estado del servidor y "
                                            "conexiones de RED"));
        Pregunta(app, QStringLiteral("¿El servidor encendido y todos los cables de red conectados?"), true);
        EscribeLog(app, QStringLiteral("Conectamos Bd OFFLINE"));
        ReabreConexionPrincipal(app, CadenaConexionOffline(app));
        if (c1.isOpen()) {
            aj.ModoOffline = true;
            return;
        }
    }
    EscribeLog(app, QStringLiteral("Fallo de conexion al servidor ") + ServidorVisible(app, servidor) + u' ' + nombreBase);
    AvisoImportante(app, fallo + kSaltoLinea + kSaltoLinea
                             + (baseNoEncontrada ? NoExisteLaBase(app, servidor, nombreBase)
                                                 : QStringLiteral("No se puede conectar con el servidor de datos "))
                             + kSaltoLinea + kSaltoLinea
                             + QStringLiteral("IMPOSIBLE ARRANCAR LA APLICACION") + kSaltoLinea + kSaltoLinea
                             + QStringLiteral("Contacte con su proveedor"));
    throw FinPrograma();
}

namespace {

// A table name read from the data, as an identifier of the server's SQL.
QString identificadorServidor(const QString &nombre)
{
    QString n = nombre;
    return u'"' + n.replace(u'"', QStringLiteral("\"\"")) + u'"';
}

} // namespace

void ActualizaPresupuestoFechaHora(App &app)
{
    if (ExisteCampoEnTabla(app, QStringLiteral("FechaHora"), QStringLiteral("presupuesto")))
        return;
    db::Connection &c1 = BasePrincipal(app).session();
    try {
        c1.execute(TPV_SQL_SERVIDOR("ALTER TABLE presupuesto ADD FechaHora timestamp(0)"));
        c1.execute(TPV_SQL_SERVIDOR("ALTER TABLE presupuesto ALTER COLUMN npre TYPE int"));
        c1.execute(TPV_SQL_SERVIDOR("ALTER TABLE presupuesto ADD PRIMARY KEY (npre)"));
    } catch (const DbError &) {
        // The first statement the database refuses ends the step.
    }
}

void NormalizaBaseSqlServer(App &app)
{
    try {
        ActualizaPresupuestoFechaHora(app);
    } catch (const std::exception &) {
    }
    Espera(100);
    // The installation's conversion script runs once, one statement a line;
    // a line the server refuses is passed over.
    const QString script = app.folder().file(QStringLiteral("normalizar_sql_server.txt"));
    QFile fichero(script);
    if (fichero.open(QIODevice::ReadOnly | QIODevice::Text)) {
        while (!fichero.atEnd()) {
            QString linea = QString::fromUtf8(fichero.readLine());
            while (linea.endsWith(u'\n') || linea.endsWith(u'\r'))
                linea.chop(1);
            EjecutaSentencia(app, linea);
        }
    }
    QStringList mesas;
    try {
        const db::Recordset rs = BasePrincipal(app).session().query(TPV_SQL("SELECT NMesa FROM defmesas"));
        for (int i = 0; i < rs.recordCount(); ++i)
            mesas << rs.row(i).at(0).toString();
    } catch (const std::exception &) {
    }
    fichero.close();
    QFile::remove(script);
    // The per-table line tables of the desktop layout go; a number that
    // names one of the program's own tables never drops it.
    QSet<QString> propias;
    for (const QString &t : db::schemaTables())
        propias.insert(t.toLower());
    for (const QString &mesa : std::as_const(mesas)) {
        if (mesa.trimmed().isEmpty() || propias.contains(mesa.toLower()))
            continue;
        EjecutaSentencia(app, QStringLiteral("DROP TABLE IF EXISTS ") + identificadorServidor(mesa));
    }
    if (!propias.contains(QStringLiteral("movcajab")))
        EjecutaSentencia(app, QStringLiteral("DROP TABLE IF EXISTS movcajab"));
    // What the script left out of the program's layout is added.
    db::applySchema(BasePrincipal(app).session());
}

void CompruebaTipoHoraFin(App &app)
{
    QString tipo;
    try {
        const db::Recordset rs = BasePrincipal(app).session().query(
            TPV_SQL_SERVIDOR("SELECT data_type FROM information_schema.columns WHERE lower(table_name) = 'rapidoshorario' "
                    "AND lower(column_name) = 'horafin'"));
        if (rs.recordCount() > 0)
            tipo = rs.row(0).at(0).toString().trimmed().toLower();
    } catch (const std::exception &) {
    }
    // The server names the type "time without time zone".
    const bool hora = tipo == u"time" || tipo.startsWith(QLatin1String("time with"));
    if (!hora)
        NormalizaBaseSqlServer(app);
}

void CompruebaNormalizacion(App &app)
{
    if (!app.state<AjustesConexion>().EsSqlServer)
        return;
    bool mesas = false;
    try {
        BasePrincipal(app).session().query(TPV_SQL("SELECT * FROM mesas WHERE 1 = 0"));
        mesas = true;
    } catch (const std::exception &) {
    }
    if (!mesas) {
        NormalizaBaseSqlServer(app);
        return;
    }
    CompruebaTipoHoraFin(app);
}

void ComprobarContadorDocumento(App &app)
{
    static constexpr const char *kCodigos[] = {"TX", "FX", "TB", "TC", "FC", "Z1", "Z2",
                                               "Z3", "Z4", "X1", "X2", "X3", "X4"};
    try {
        db::Connection &c1 = BasePrincipal(app).session();
        // The counters there already, in any letter case, are not offered again.
        QSet<QString> existentes;
        const db::Recordset rs = c1.query(TPV_SQL("SELECT Codigo, Numero FROM ContadorDocumentos"));
        for (int i = 0; i < rs.recordCount(); ++i)
            existentes.insert(rs.row(i).at(0).toString().toLower());
        for (const char *codigo : kCodigos) {
            if (existentes.contains(QString::fromLatin1(codigo).toLower()))
                continue;
            try {
                c1.execute(kAnadeContador, {QString::fromLatin1(codigo), 0, QString::fromLatin1(codigo)});
            } catch (const DbError &e) {
                if (e.kind() != db::ErrorKind::Constraint)  // another till added it just now
                    throw;
            }
        }
        AjustaNumeracionEmitida(app);
    } catch (const DbError &e) {
        PonPunteroNormal();
        // A lost link is the start-up's to retry and tell once.
        if (EnlaceCaidoEnPaso(app, e))
            throw;
        Aviso(app, QStringLiteral("Error al realizar comprobacion de contadores ") + kSaltoLinea + TextoError(e));
    }
}

} // namespace tpv
