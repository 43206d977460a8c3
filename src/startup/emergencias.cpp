#include "startup/emergencias.h"
#include "startup/serie_offline.h"
#include "state/linea_ticket.h"

#include "core/reconexion.h"

#include "core/avisos.h"
#include "core/base_principal.h"
#include "startup/avisos_inicio.h"
#include "state/ajustes_conexion.h"
#include "startup/base_offline.h"
#include "startup/consolidacion_offline.h"
#include "startup/conexion_principal.h"
#include "state/estado_inicio.h"
#include "startup/parametros_locales.h"
#include "core/rutas_ficheros.h"
#include "startup/servicios_arranque.h"
#include "core/sondas_base.h"

#include "core/ajustes_maquina.h"
#include "core/app.h"
#include "core/conexiones.h"
#include "core/data_environment.h"
#include "access/clave_administrador.h"
#include "core/carga_grupos_usuarios.h"
#include "core/puntero_raton.h"
#include "core/registro_diario.h"
#include "core/errores.h"
#include "core/lineas_mesa.h"
#include "core/numeros_emitidos.h"
#include "state/ajustes_caja.h"
#include "core/venta_abierta.h"
#include "platform/vb_format.h"
#include "services/asistencia_remota.h"
#include "services/internet.h"
#include "platform/statement_registry.h"

#include <QDir>
#include <QHash>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <sys/stat.h>
#include <utility>

namespace tpv {

using db::DbError;

namespace {

const QString kLocalEmergencias = QStringLiteral("LOCAL");
const QString kTextoClaveEmergencias = QStringLiteral("Clave Administrador o Avanzado para entrar en Emergencias");

QString UnirEmergencias(const QString &carpeta, const QString &nombre)
{
    QString c = RutaLocal(carpeta);
    if (!c.isEmpty() && !c.endsWith(u'/'))
        c += u'/';
    return c + nombre;
}

bool EsLocal(App &app)
{
    return app.state<AjustesConexion>().RutaServidorDatos == kLocalEmergencias;
}

QString CopiaServidorBajo(const QString &carpetaDatos)
{
    return UnirEmergencias(carpetaDatos, QStringLiteral("emergencias_servidor"));
}

// The server copy kept under a data folder exists.
bool ExisteCopiaServidorBajo(const QString &carpetaDatos)
{
    return ExisteRuta(UnirEmergencias(CopiaServidorBajo(carpetaDatos), QStringLiteral("emergencias.mdb")));
}

// The machine that holds the main file makes its server copy from it and
// hands it to its own emergency folder, on a thread of its own so that the
// login does not wait for it.
void RenuevaCopiaServidor(App &app, const QString &principal)
{
    IniciaRenovacionCopiaServidor(app, principal);
}

void CierraSiAbierta(DataConnection &c)
{
    if (c.isOpen())
        c.close();
}

// A defective emergency file is kept aside, never deleted: it may hold
// sales that could not be brought back yet.
void ApartaFicheroEmergencias(App &app)
{
    const QString ruta = BuscaRuta(FicheroEmergencias(app));
    if (ruta.isEmpty())
        return;
    CierraSiAbierta(app.state<DataEnvironment>().Connection4());
    const QString aparte = ruta + QStringLiteral(".defectuosa_")
                           + app.clock().now().toString(QStringLiteral("yyyyMMddHHmmss"));
    if (QFile::rename(ruta, aparte))
        EscribeLog(app, QStringLiteral("Emergencias defectuosa apartada en ") + aparte);
}

// Points Connection1 at the emergency file (CadenaConexionPrincipal), after
// the compaction step; a closed Connection1 is given the string and opened.
void EnlazaFicheroEmergencias(App &app, bool limpiaCadena, bool soloSiCerrada)
{
    DataConnection &c1 = BasePrincipal(app);
    const QString cadena = CadenaConexionBaseDatos(app, FicheroEmergencias(app));
    app.state<EstadoConexiones>().CadenaConexionPrincipal = cadena;
    IntentaCompactar(app);
    if (soloSiCerrada && c1.isOpen())
        return;
    if (!c1.isOpen()) {
        if (limpiaCadena)
            c1.setConnectionString(QString());
        c1.setConnectionString(cadena);
        c1.open();
    }
}

QString MensajeImposibleEmergencias()
{
    return QStringLiteral("IMPOSIBLE ARRANCAR LA BASE DE DATOS DE EMERGENCIAS") + kSaltoLinea + kSaltoLinea
           + QStringLiteral("IMPOSIBLE ARRANCAR LA APLICACION") + kSaltoLinea + kSaltoLinea
           + QStringLiteral("Contacte con su proveedor") + kSaltoLinea + QStringLiteral("Se procede a apagar el ordenador");
}

QString MensajeSinRutaSecundaria()
{
    return QStringLiteral("No se puede conectar con la ruta secundaria ") + kSaltoLinea + kSaltoLinea
           + QStringLiteral("IMPOSIBLE ARRANCAR LA APLICACION") + kSaltoLinea + kSaltoLinea
           + QStringLiteral("Contacte con su proveedor") + kSaltoLinea + QStringLiteral("Se procede a apagar el ordenador");
}

void AvisoClaveErronea(App &app)
{
    AvisoImportante(app,
                    QStringLiteral("No se puede conectar con emergencias ") + kSaltoLinea + QStringLiteral("CLAVE ERRONEA")
                        + kSaltoLinea + kSaltoLinea + QStringLiteral("Se procede a apagar el equipo"));
}

// Rows in the first of the tables that exists and holds any; false when
// none does.
bool AlgunaTablaConFilas(db::Connection &conn, std::initializer_list<const char *> tablas)
{
    for (const char *tabla : tablas) {
        const QString nombre = QString::fromLatin1(tabla);
        if (!conn.tableExists(nombre))
            continue;
        if (conn.query(TPV_SQL_PLANTILLA("SELECT 1 FROM %1 LIMIT 1", "VentasSinZeta").arg(nombre)).recordCount() > 0)
            return true;
    }
    return false;
}

// The administrator password; a database that cannot answer refuses it.
bool ClaveAdministradorAceptada(App &app)
{
    try {
        return PideClaveAdministrador(app, kTextoClaveEmergencias);
    } catch (const DbError &e) {
        EscribeLog(app, QStringLiteral("Error al comprobar la clave de administrador: ") + e.message());
        return false;
    }
}

// The emergency file as it was when last found holding no data of its own.
// While the file stands exactly so, the start-up takes it as blank without
// opening it (a key derivation and a look into its tables): any write moves
// its change time, a renewal puts another file in its place, and a journal
// beside it means a write may be pending, so each is looked into again.
const Ajuste<QString> kAjusteEmergenciasEnBlanco{kSeccionValoresDefecto, "EmergenciasEnBlanco"};

QString SelloFichero(const QString &ruta)
{
    if (ruta.isEmpty() || QFileInfo::exists(ruta + QStringLiteral("-journal"))
        || QFileInfo::exists(ruta + QStringLiteral("-wal")))
        return {};
    struct stat st {};
    if (::stat(QFile::encodeName(ruta).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return {};
    return QStringLiteral("%1|%2|%3|%4.%5|%6.%7")
        .arg(ruta)
        .arg(qulonglong(st.st_ino))
        .arg(qlonglong(st.st_size))
        .arg(qlonglong(st.st_mtim.tv_sec))
        .arg(qlonglong(st.st_mtim.tv_nsec))
        .arg(qlonglong(st.st_ctim.tv_sec))
        .arg(qlonglong(st.st_ctim.tv_nsec));
}

bool EmergenciasEnBlancoSinCambios(App &app)
{
    const QString sello = SelloFichero(BuscaRuta(FicheroEmergencias(app)));
    return !sello.isEmpty() && kAjusteEmergenciasEnBlanco.lee(app) == sello;
}

void AnotaEmergenciasEnBlanco(App &app)
{
    kAjusteEmergenciasEnBlanco.guarda(app, SelloFichero(BuscaRuta(FicheroEmergencias(app))));
}

// The main file on this machine open again (the start-up's probe) while the
// emergency file (Connection4) holds sales: they are brought back into it by
// the offline consolidation, each document once. True when the emergency
// file holds nothing of its own afterwards, so that the till starts on the
// main file; otherwise the till stays on the emergency file, told why.
bool TraeVentasEmergencias(App &app, const QString &principal)
{
    DataConnection &c1 = BasePrincipal(app);
    DataConnection &c4 = app.state<DataEnvironment>().Connection4();
    if (!c4.isOpen() || !ExisteRuta(principal))
        return false;
    // The main file on this machine is open since the start-up's probe; one
    // in a network folder is opened here for the consolidation alone.
    const QString cadena = CadenaConexionBaseDatos(app, RutaReal(principal));
    std::unique_ptr<db::Connection> propia;
    db::Connection *destino = nullptr;
    if (c1.isOpen() && c1.connectionString() == cadena) {
        destino = &c1.session();
    } else if (!EsLocal(app)) {
        try {
            propia = db::openConnection(cadena);
            destino = propia.get();
        } catch (const DbError &e) {
            EscribeLog(app, QStringLiteral("La base principal no abre para pasar las emergencias: ") + TextoErrorRegistro(e));
            return false;
        }
    } else {
        return false;
    }
    // Tables opened during the emergency keep their lines in tables of their
    // own, which the consolidation does not carry: the till stays there
    // until they are charged.
    for (const QString &tabla : TablasLineasMesaEscritorio(c4.session()))
        if (c4.session()
                .query(TPV_SQL_ESCRITORIO_PLANTILLA("SELECT 1 FROM %1 LIMIT 1", "\"1\"").arg(u'"' + tabla + u'"'))
                .recordCount()
            > 0) {
            AvisoImportante(app, QStringLiteral("Tiene documentos pendientes de cerrar. Cierre todos los documentos, "
                                                "reinicie el ventas para sincronizar los datos"));
            return false;
        }
    EscribeLog(app, QStringLiteral("Pasando las ventas de emergencias a la base principal"));
    if (!SincronizaBaseOfflineEn(app, c4.session(), *destino)) {
        EscribeLog(app, QStringLiteral("No se pudieron pasar todas las ventas de emergencias"));
        return false;
    }
    EscribeLog(app, QStringLiteral("Sincronizacion correcta"));
    CierraSiAbierta(c4);
    return true;
}

bool EsTablaNoEncontrada(const DbError &e)
{
    return e.code() == QLatin1String("42P01") || e.message().contains(QLatin1String("no such table"), Qt::CaseInsensitive);
}

} // namespace

QString CarpetaEmergencias(App &app)
{
    return RaizUnidad(app) + QStringLiteral("emergencias");
}

bool BorraFechaEmergencias(App &app)
{
    const QString fecha = BuscaRuta(UnirEmergencias(CarpetaEmergencias(app), QStringLiteral("fecha.txt")));
    return fecha.isEmpty() || QFile::remove(fecha);
}

QString FicheroEmergencias(App &app)
{
    const QString encontrado = BuscaRuta(CarpetaEmergencias(app) + QStringLiteral("/emergencias.mdb"));
    return encontrado.isEmpty() ? CarpetaEmergencias(app) + QStringLiteral("/emergencias.mdb") : encontrado;
}

QString CarpetaCopiaServidor(App &app)
{
    return app.folder().file(QStringLiteral("emergencias_servidor"));
}

bool ExisteFicheroEmergencias(App &app)
{
    return ExisteRuta(FicheroEmergencias(app));
}

bool HoraConsumida(App &app, const QString &carpeta)
{
    PonPunteroEspera();
    try {
        const QString ruta = BuscaRuta(UnirEmergencias(carpeta, QStringLiteral("Fecha.txt")));
        if (ruta.isEmpty())
            return true;
        QFile f(ruta);
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
            return true;
        const QString linea = QString::fromLatin1(f.readLine()).trimmed();
        const QDate hoy = app.clock().today();
        const QVariant leida = fmt::parseDateTime(linea);
        QDate limite;
        if (leida.typeId() == QMetaType::QDate)
            limite = leida.toDate().addDays(7);
        else if (leida.typeId() == QMetaType::QDateTime)
            limite = leida.toDateTime().date().addDays(7);
        else
            limite = hoy.addDays(-10);
        return limite < hoy;
    } catch (...) {
        return true;
    }
}

bool EstaEnBlancoEmergencias(App &app, const QString &ruta)
{
    Q_UNUSED(ruta);
    auto &de = app.state<DataEnvironment>();
    try {
        if (app.state<AjustesConexion>().EsSqlServer) {
            // Looked at on Connection7, which the offline link keeps afterwards
            // instead of opening the database again.
            const QString cadena = CadenaConexionOffline(app);
            ReabreConexionEmergencias(app, cadena);
            DataConnection &c7 = de.Connection7();
            if (AlgunaTablaConFilas(c7.session(), {"Zetas", "VentasSinZeta", "mesas", "aparcados", "aparcadospedidos",
                                                   "LineasMesaTraidas"})) {
                // it holds data: the till works on it, through Connection1
                CierraSiAbierta(c7);
                ReabreConexionPrincipal(app, cadena);
                return false;
            }
            return true;
        }
        DataConnection &c4 = de.Connection4();
        const QString cadena = CadenaConexionBaseDatos(app, FicheroEmergencias(app));
        // Already open on the file (the start-up's probe): used as it is.
        if (!c4.isOpen() || c4.connectionString() != cadena) {
            CierraSiAbierta(c4);
            c4.setConnectionString(cadena);
            c4.open();
        }
        if (AlgunaTablaConFilas(c4.session(), {"Zetas", "VentasSinZeta"}))
            return false;
        // Tables opened during an emergency keep their lines in tables of their own.
        for (const QString &tabla : TablasLineasMesaEscritorio(c4.session()))
            if (c4.session()
                    .query(TPV_SQL_ESCRITORIO_PLANTILLA("SELECT 1 FROM %1 LIMIT 1", "\"1\"").arg(u'"' + tabla + u'"'))
                    .recordCount()
                > 0)
                return false;
        CierraSiAbierta(c4);
        return true;
    } catch (const DbError &e) {
        if (EsTablaNoEncontrada(e))
            EscribeLog(app, QStringLiteral("Error al acceder a las emergencias"));
        return true;
    }
}

void CambiaRutasEmergencias(App &app)
{
    auto &aj = app.state<AjustesConexion>();
    aj.RutaServidorDatos = CarpetaEmergencias(app) + u'/';
    aj.NombreBase = QStringLiteral("emergencias.mdb");
    aj.RutaSecundaria = CarpetaEmergencias(app) + u'/';
}

void PreparaEmergenciasServidor(App &app)
{
    auto &aj = app.state<AjustesConexion>();
    if (!aj.ConBaseOffline)
        return;
    MuestraEstadoArranque(app, QStringLiteral("Mirando o creando OFFLINE"));
    CreaBaseOffline(app, aj.ServidorSql, aj.RutaServidorDatos, aj.NombreBase);
}

bool PreparaEmergenciasEscritorio(App &app)
{
    auto &aj = app.state<AjustesConexion>();
    auto &ei = app.state<EstadoInicio>();
    const QString principal = RutaBaseEscritorio(app);
    const QString secundario = aj.RutaSecundaria + aj.NombreBase;
    // One renewal a pass: the steps below that would start it again come
    // while the first may be running or already ended, and a second one
    // would only make the same copies again (and tell the same failure twice).
    bool renovacionIniciada = false;
    const auto renueva = [&] {
        if (!std::exchange(renovacionIniciada, true))
            RenuevaCopiaServidor(app, principal);
    };

    // 1. The machine that holds the main file renews the server copy.
    if (EsLocal(app) && aj.ConBaseOffline && HoraConsumida(app, CarpetaEmergencias(app))) {
        MuestraEstadoArranque(app, QStringLiteral("Copiando base de datos OFFLINE"));
        renueva();
    }
    if (!aj.ConBaseOffline)
        return false;

    if (ExisteFicheroEmergencias(app)) {
        MuestraEstadoArranque(app, QStringLiteral("Mirando datos en la base de datos de emergencias"));
        // A file untouched since it was found blank is not opened again.
        const bool enBlancoSinCambios = EmergenciasEnBlancoSinCambios(app);
        // The probe's session is the one looked into: the file is opened once.
        if (enBlancoSinCambios
            || AbreBaseDatosMdbEn(app, FicheroEmergencias(app), app.state<DataEnvironment>().Connection4())) {
            MuestraEstadoArranque(app, QStringLiteral("Conectando"));
            ei.HayDatosEmergencia = false;
            if (!enBlancoSinCambios && !EstaEnBlancoEmergencias(app, FicheroEmergencias(app))
                && !TraeVentasEmergencias(app, principal)) {
                ei.HayDatosEmergencia = true;
                aj.ModoOffline = true;
                EscribeLog(app, QStringLiteral("Bd OFFLINE con Datos"));
            } else {
                if (!enBlancoSinCambios)
                    AnotaEmergenciasEnBlanco(app);
                aj.ModoOffline = false;
                if (ExisteRuta(principal)) {
                    MuestraEstadoArranque(app, QStringLiteral("Creando la base de datos de OFFLINE..."));
                    if (EsLocal(app)) {
                        if (HoraConsumida(app, CarpetaEmergencias(app)))
                            renueva();
                    } else if (HoraConsumida(app, CarpetaEmergencias(app)) && ExisteCopiaServidorBajo(aj.RutaServidorDatos)) {
                        CopiaEmergencias(app, CopiaServidorBajo(aj.RutaServidorDatos), CarpetaEmergencias(app));
                    }
                } else {
                    MuestraEstadoArranque(app, QStringLiteral("Creando la base de datos de emergencia..."));
                    if (ExisteRuta(secundario)) {
                        if (ExisteCopiaServidorBajo(aj.RutaServidorDatos))
                            CopiaEmergencias(app, CopiaServidorBajo(aj.RutaServidorDatos), CarpetaEmergencias(app));
                    } else {
                        aj.ModoOffline = true;
                    }
                }
                PonPunteroNormal();
            }
        } else {
            // The renewal writes into the same folder: it ends first.
            EsperaRenovacionEmergencias(app);
            ApartaFicheroEmergencias(app);
            MuestraEstadoArranque(app, QStringLiteral("Creando la base de datos de emergencia..."));
            BorraFechaEmergencias(app);
            ActualizaCopiaEmergencias(app, ExisteRuta(principal) ? principal : secundario, CarpetaEmergencias(app));
            PonPunteroNormal();
        }
    } else {
        MuestraEstadoArranque(app, QStringLiteral("Creando la base de datos de emergencia..."));
        if (EsLocal(app)) {
            if (CompruebaBaseDatosMdb(app, RutaReal(principal)))
                renueva();
            else if (ExisteRuta(principal)) {
                // Told once by the probe; the start stops, touching nothing.
                EscribeLog(app, QStringLiteral("Bd Local defectuosa"));
                throw FinPrograma();
            }
        } else if (ExisteCopiaServidorBajo(aj.RutaServidorDatos)) {
            CopiaEmergencias(app, CopiaServidorBajo(aj.RutaServidorDatos), CarpetaEmergencias(app));
        } else if (ExisteCopiaServidorBajo(aj.RutaSecundaria)) {
            CopiaEmergencias(app, CopiaServidorBajo(aj.RutaSecundaria), CarpetaEmergencias(app));
        }
        aj.ModoOffline = false;
    }

    // Start decision.
    if (!aj.ModoOffline)
        return false;
    MuestraEstadoArranque(app, QStringLiteral("Enlazando con la base de datos de OFFLINE..."));
    if (ei.HayDatosEmergencia)
        return true;
    AvisoImportante(app, QStringLiteral("Antes de conectar con OFFLINE compruebe el estado del servidor y conexiones de RED"));
    // The answer does not steer the decision: the files do.
    Pregunta(app, QStringLiteral("¿El servidor encendido y todos los cables de red conectados?"), true);
    aj.ModoOffline = EsLocal(app) || !ExisteRuta(secundario);
    return aj.ModoOffline;
}

void ArrancaEnEmergencias(App &app)
{
    Aviso(app, QStringLiteral("CONECTANDO CON LA BASE DE DATOS OFFLINE") + kSaltoLinea
                   + QStringLiteral("Reinicie el equipo para sincronizar los datos"));
    EscribeLog(app, QStringLiteral("Conectamos Bd emergencia"));
    const QString cadena = CadenaConexionBaseDatos(app, FicheroEmergencias(app));
    app.state<EstadoConexiones>().CadenaConexionPrincipal = cadena;
    IntentaCompactar(app);
    ReabreConexionPrincipal(app, cadena);
    DataConnection &c1 = BasePrincipal(app);
    if (!c1.isOpen()) {
        c1.setConnectionString(cadena);
        c1.open();
    }
    CambiaRutasEmergencias(app);
    if (!app.state<EstadoInicio>().HayDatosEmergencia && !ClaveAdministradorAceptada(app)) {
        EscribeLog(app, QStringLiteral("Clave Conexion EMERGENCIAS Erronea"));
        AvisoClaveErronea(app);
        EntregaApagado(app);
    }
}

void ConectaEmergencias(App &app, CasoEmergencia caso)
{
    auto &aj = app.state<AjustesConexion>();
    // The emergency file as the renewal under way will leave it.
    EsperaRenovacionEmergencias(app);
    const bool existe = ExisteFicheroEmergencias(app);

    // The emergency file exists and opens; otherwise the day-log line, the
    // notice and the shutdown hand-over.
    auto compruebaEmergencias = [&](bool ambosFaltan) {
        if (existe && CompruebaBaseDatosMdb(app, RutaReal(FicheroEmergencias(app))))
            return true;
        EscribeLog(app, existe || ambosFaltan ? QStringLiteral("Imposible conexion") : QStringLiteral("Imposible conexion a emergencias"));
        AvisoImportante(app, ambosFaltan && !existe ? MensajeSinRutaSecundaria() : MensajeImposibleEmergencias());
        EntregaApagado(app);
        return false;
    };

    switch (caso) {
    case CasoEmergencia::FicheroLocalFalta:
        AvisoImportante(app, QStringLiteral("Se intenta enlazar con la base de datos de OFFLINE") + kSaltoLinea + kSaltoLinea
                                 + QStringLiteral("Contacte con su proveedor lo antes posible"));
        if (!compruebaEmergencias(false))
            return;
        EnlazaFicheroEmergencias(app, true, false);
        CambiaRutasEmergencias(app);
        aj.ModoOffline = true;  // the screen shows OFFLINE
        break;
    case CasoEmergencia::AmbosFicherosFaltan:
        AvisoImportante(app, QStringLiteral("Se intenta enlazar con la base de datos  OFFLINE") + kSaltoLinea + kSaltoLinea
                                 + QStringLiteral("Contacte con su proveedor lo antes posible"));
        if (!compruebaEmergencias(true))
            return;
        EscribeLog(app, QStringLiteral("Conectando Bd emergencias"));
        EnlazaFicheroEmergencias(app, false, true);
        aj.ModoOffline = true;
        break;
    }
}

void PulsaSoporte(App &app)
{
    const bool hayPrograma = ExisteRuta(RaizUnidad(app) + QStringLiteral("SoportePalvo2.exe"))
                             || ExisteRuta(app.folder().file(QStringLiteral("SoportePalvo2.exe")));
    bool ayuda = hayPrograma && Pregunta(app, QStringLiteral("¿Desea solicitar ayuda online?"), true);
    if (ayuda) {
        if (!CompruebaInternet(app))
            ayuda = Pregunta(app, QStringLiteral("No se ha detectado acceso a internet.") + kSaltoLinea
                                      + QStringLiteral("¿Desea intentar conectarse con soporte?"),
                             true);
        if (ayuda)
            MuestraAsistenciaRemota(app);
        return;
    }
    if (!Pregunta(app, QStringLiteral("¿Seguro que desea conectarse a la base de datos de EMERGENCIAS?"), true))
        return;
    Aviso(app, QStringLiteral("CONECTANDO CON LA BASE DE DATOS EMERGENCIA") + kSaltoLinea
                   + QStringLiteral("Contacte con su proveedor para enlazar con la base original"));
    if (ClaveAdministradorAceptada(app)) {
        EscribeLog(app, QStringLiteral("Conectamos Bd emergencia por peticion de usuario"));
        ConectaOfflinePorPeticion(app);
        return;
    }
    EscribeLog(app, QStringLiteral("Clave Conexion EMERGENCIAS Erronea (peticion de usuario)"));
    AvisoClaveErronea(app);
    EntregaApagado(app);
}

void ConectaOfflinePorPeticion(App &app)
{
    auto &aj = app.state<AjustesConexion>();
    DataConnection &c1 = BasePrincipal(app);
    EscribeLog(app, QStringLiteral("Conectamos Bd OFFLINE"));
    if (!aj.EsSqlServer)
        EsperaRenovacionEmergencias(app);
    const QString cadena = aj.EsSqlServer ? CadenaConexionOffline(app) : CadenaConexionBaseDatos(app, FicheroEmergencias(app));

    // Numbers issued on the main database must not be issued again on the
    // fallback: its counters are brought up to the main ones first.
    if (c1.isOpen() && !aj.ModoOffline) {
        try {
            auto fallback = db::openConnection(cadena);
            ConsolidaContadores(c1.session(), *fallback);
        } catch (const DbError &e) {
            EscribeLog(app, QStringLiteral("Error al copiar los contadores a emergencias: ") + e.message());
        }
    }
    CierraSiAbierta(c1);
    ReabreConexionPrincipal(app, cadena);
    CambiaRutasEmergencias(app);
    aj.ModoOffline = true;
    app.state<EstadoInicio>().LBLemergencias = QStringLiteral("OFFLINE");
    // Also past what this till issued that the main database no longer shows.
    try {
        AjustaNumeracionEmitida(app);
    } catch (const DbError &e) {
        EscribeLog(app, QStringLiteral("Error al adelantar los contadores de emergencias: ") + e.message());
    }
    try {
        CargaGruposUsuarios(app, c1.execute(QString::fromLatin1(kSqlUsuariosGrupos)));
    } catch (const DbError &e) {
        EscribeLog(app, QStringLiteral("Error al cargar los usuarios de emergencias: ") + e.message());
    }
}

void EnlazaBaseOffline(App &app)
{
    auto &aj = app.state<AjustesConexion>();
    if (!aj.ConBaseOffline || !aj.BaseOfflineDisponible || aj.ModoOffline) {
        // No link: the session the start-up's look left open goes.
        DataConnection &c7 = app.state<DataEnvironment>().Connection7();
        if (aj.EsSqlServer && c7.isOpen() && c7.connectionString() == CadenaConexionOffline(app))
            CierraSiAbierta(c7);
        return;
    }
    EscribeLog(app, QStringLiteral("Conection7 con emergencias"));
    DataConnection &c7 = app.state<DataEnvironment>().Connection7();
    const QString cadena = CadenaConexionOffline(app);
    if (c7.isOpen() && c7.connectionString() == cadena)
        app.state<EstadoConexiones>().CadenaConexionEmergencias = cadena;  // open since the start-up's look
    else
        ReabreConexionEmergencias(app, cadena);
    aj.ContadoresOfflineActivos = CopiaContadoresEmergencia(app);
    if (aj.EsSqlServer)
        app.state<EstadoReconexion>().PasaAOffline = PasaAOfflineEnVenta;
}

namespace {

void avisaMesaLlevada(App &app, const QString &mesa, int lineas)
{
    const QString cuantas = lineas == 1 ? QStringLiteral("su línea") : QStringLiteral("sus %1 líneas").arg(lineas);
    Aviso(app, QStringLiteral("Se ha perdido el servidor. La mesa %1 sigue abierta en OFFLINE con %2: "
                              "puede seguir con ella y cobrarla aquí.")
                   .arg(mesa, cuantas));
}

} // namespace

void LlevaMesaAOffline(App &app)
{
    auto &venta = app.state<EstadoVenta>();
    const QString mesa = venta.MesaActual.trimmed();
    QList<qsizetype> conLinea;
    for (qsizetype i = 1; i < venta.LineasTicket.size(); ++i)
        if (!venta.LineasTicket.at(i).Nlinea.trimmed().isEmpty())
            conLinea << i;
    if (mesa.isEmpty() || conLinea.isEmpty())
        return;
    db::Connection &c = BasePrincipal(app).session();
    QHash<qsizetype, qint64> nuevas;
    // Set menus and combinations link again as their lines are stored, in order.
    app.state<EstadoLineasMesa>() = EstadoLineasMesa{};
    try {
        db::Transaction tx(c);
        for (const qsizetype i : conLinea) {
            const LineaTicket &l = venta.LineasTicket.at(i);
            LineaMesaNueva n;
            n.Caja = app.state<AjustesCaja>().CajaDefecto;
            CopiaCalificadores(n, l);
            n.Cantidad = l.Cantidad;
            n.Cocina = l.Cocina;
            n.Codigo = l.Codigo;
            n.CodigoFamilia = l.CodigoFamilia;
            n.Descripcion = l.Descripcion;
            const QDateTime cuando = l.FechaLinea.isValid() ? l.FechaLinea : app.clock().now();
            n.Fecha = cuando.date();
            n.Hora = cuando.time();
            n.Grupo = l.Grupo;
            n.IvaArticulo = l.IvaArticulo;
            n.LugarPreparacion = l.Lugarpreparacion.isEmpty() ? QStringLiteral("0") : l.Lugarpreparacion;
            n.NMESA = mesa;
            n.Operador = l.Operador;
            n.Precio = l.Precio;
            n.Punitario = l.Punitario;
            n.TipoArticulo = l.TipoArticulo;
            n.puntos = l.Puntos;
            const qint64 nueva = InsertaLineaMesa(app, n);
            c.execute(TPV_SQL("INSERT INTO LineasMesaTraidas (NlineaOffline, NlineaPrincipal, nmesa) VALUES (?, ?, ?)"),
                      {nueva, l.Nlinea.trimmed().toLongLong(), mesa});
            nuevas.insert(i, nueva);
        }
        tx.commit();
    } catch (const std::exception &e) {
        EscribeLog(app, QStringLiteral("No se pudieron pasar a OFFLINE las lineas de la mesa ") + mesa + u' ' + TextoErrorRegistro(e));
        Aviso(app, QStringLiteral("No se han podido pasar a OFFLINE las líneas de la mesa ") + mesa + kSaltoLinea
                       + QStringLiteral("Siguen en la base principal: cóbrela cuando vuelva el servidor."));
        return;
    }
    for (auto it = nuevas.cbegin(); it != nuevas.cend(); ++it)
        venta.CambiaLinea(it.key(), [&](LineaTicket &l) { l.Nlinea = QString::number(it.value()); });
    EscribeLog(app, QStringLiteral("Mesa %1 pasada a OFFLINE con %2 lineas").arg(mesa).arg(nuevas.size()));
    auto &reconexion = app.state<EstadoReconexion>();
    if (reconexion.LineaEnCamino) {
        reconexion.MesaLlevadaOffline = mesa;
        reconexion.LineasLlevadasOffline = int(nuevas.size());
        return;
    }
    avisaMesaLlevada(app, mesa, int(nuevas.size()));
}

void AvisaMesaLlevadaOffline(App &app, bool lineaGuardada)
{
    auto &reconexion = app.state<EstadoReconexion>();
    if (reconexion.MesaLlevadaOffline.isEmpty())
        return;
    const QString mesa = std::exchange(reconexion.MesaLlevadaOffline, QString());
    avisaMesaLlevada(app, mesa, reconexion.LineasLlevadasOffline + (lineaGuardada ? 1 : 0));
}

void AnotaLineaDudosaOffline(App &app, qint64 nlineaOffline, const QString &clave, const QString &mesa)
{
    try {
        BasePrincipal(app).execute(TPV_SQL("INSERT INTO LineasMesaTraidas (NlineaOffline, NlineaPrincipal, nmesa, ClaveLinea) "
                                           "VALUES (?, 0, ?, ?)"),
                                   {nlineaOffline, mesa.trimmed(), clave});
    } catch (const std::exception &e) {
        EscribeLog(app, QStringLiteral("No se pudo anotar la linea %1 de la mesa %2 enviada al servidor antes de OFFLINE ")
                            .arg(nlineaOffline)
                            .arg(mesa.trimmed())
                        + TextoErrorRegistro(e));
    }
}

bool PasaAOfflineEnVenta(App &app)
{
    auto &aj = app.state<AjustesConexion>();
    DataConnection &c1 = BasePrincipal(app);
    ReabreConexionPrincipal(app, CadenaConexionOffline(app));
    if (!c1.isOpen())
        return false;
    // Connection7 mirrored the counters into this database; it is the main
    // connection now.
    aj.ModoOffline = true;
    aj.ContadoresOfflineActivos = false;
    CierraSiAbierta(app.state<DataEnvironment>().Connection7());
    app.state<EstadoReconexion>().PasaAOffline = nullptr;
    MuestraEtiquetaOffline(app);
    LlevaMesaAOffline(app);
    ActivaSerieOffline(app);
    return true;
}

void MuestraEtiquetaOffline(App &app)
{
    app.state<EstadoInicio>().LBLemergencias =
        app.state<AjustesConexion>().ModoOffline ? QStringLiteral("OFFLINE") : QString();
}

} // namespace tpv
