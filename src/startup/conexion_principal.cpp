#include "startup/conexion_principal.h"

#include "core/ajustes_maquina.h"
#include "core/avisos.h"
#include "core/base_principal.h"
#include "startup/avisos_inicio.h"
#include "state/ajustes_conexion.h"
#include "state/ajustes_dispositivos.h"
#include "state/parametros_cobro.h"
#include "state/parametros_cocina.h"
#include "state/parametros_documentos.h"
#include "state/parametros_pantalla_ventas.h"
#include "startup/base_offline.h"
#include "startup/emergencias.h"
#include "startup/dispositivos_inicio.h"
#include "state/estado_inicio.h"
#include "startup/tipos_mov_caja.h"
#include "startup/textos_publicidad.h"
#include "startup/parametros_globales.h"
#include "startup/parametros_locales.h"
#include "core/rutas_ficheros.h"
#include "startup/servicios_arranque.h"
#include "core/sondas_base.h"

#include "access/frm_apagar.h"
#include "core/app.h"
#include "core/conexiones.h"
#include "core/data_environment.h"
#include "core/error_programa.h"
#include "core/errores.h"
#include "core/modificador_ticket_regalo.h"
#include "core/fechas.h"
#include "core/puntero_raton.h"
#include "core/registro_diario.h"
#include "state/grupos_impresion.h"
#include "platform/db_error.h"
#include "platform/schema.h"
#include "platform/statement_registry.h"
#include "ui/mensajes_pantalla.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>

namespace tpv {

using db::DbError;

namespace {

const QString kLocal = QStringLiteral("LOCAL");

QString Instalacion(App &app, const QString &clave)
{
    return LeeAjuste(app, kSeccionInstalacion, clave);
}

// A value of a connection string, quoted when it holds what would end it.
QString ValorCadena(const QString &valor)
{
    if (!valor.contains(u';') && !valor.contains(u'"') && valor.trimmed() == valor)
        return valor;
    return u'"' + QString(valor).replace(QLatin1String("\""), QLatin1String("\"\"")) + u'"';
}

QString CadenaPostgres(App &app, const QString &host, const QString &base)
{
    QString cadena = QStringLiteral("Provider=PostgreSQL");
    const auto anade = [&cadena](const char *clave, const QString &valor) {
        if (!valor.isEmpty())
            cadena += u';' + QLatin1String(clave) + u'=' + ValorCadena(valor);
    };
    anade("Data Source", host.trimmed());
    anade("Port", app.state<EstadoConexiones>().PuertoSql.trimmed());
    anade("Initial Catalog", base);
    anade("User ID", UsuarioServidor(app));
    anade("Password", ClaveServidorSql(app));
    anade("sslmode", ModoSslServidor(app));
    return cadena;
}

QString Saltos(int n)
{
    return QString(n, QChar(kSaltoLinea));
}

QString MensajeBaseDefectuosa()
{
    return QStringLiteral("Base de datos defectuosa") + Saltos(2) + QStringLiteral("IMPOSIBLE ARRANCAR LA APLICACION ")
           + Saltos(2) + QStringLiteral("Contacte con su proveedor");
}

[[noreturn]] void TerminaBaseDefectuosa(App &app)
{
    AvisoImportante(app, MensajeBaseDefectuosa());
    throw FinPrograma();
}

// CadenaConexionPrincipal = the desktop string of the file; the compaction
// step; then Connection1 is left open on it (an error reaches the handler).
void AbreFicheroPrincipal(App &app, const QString &ruta, bool conReabre)
{
    DataConnection &c1 = BasePrincipal(app);
    const QString real = BuscaRuta(ruta);
    const QString cadena = CadenaConexionBaseDatos(app, real.isEmpty() ? ruta : real);
    app.state<EstadoConexiones>().CadenaConexionPrincipal = cadena;
    IntentaCompactar(app);
    if (c1.isOpen())
        return;
    if (conReabre)
        ReabreConexionPrincipal(app, cadena);
    if (!c1.isOpen()) {
        c1.setConnectionString(cadena);
        c1.open();
    }
}

void RechazaBaseMasNueva(App &app, DataConnection &c1)
{
    int guardada = -1;
    try {
        const db::Recordset rs =
            c1.session().query(TPV_SQL("SELECT Valor FROM Parametros WHERE Codigo = 'VERSION_ACTUALIZA'"));
        bool ok = false;
        if (!rs.isEmpty()) {
            const int v = rs.text(QStringLiteral("Valor")).trimmed().toInt(&ok);
            guardada = ok ? v : -1;
        }
    } catch (const DbError &e) {
        EscribeLog(app, QStringLiteral("No se pudo leer la versión de la base: ") + TextoErrorRegistro(e));
        return;
    }
    if (guardada <= db::CurrentSchemaVersion)
        return;
    // A newer program upgraded this database: this one would write rows of
    // an older shape into it. Told before anything is written, on a server
    // database and a desktop file alike.
    const QString nombre = app.state<AjustesConexion>().NombreBase;
    EscribeLog(app, QStringLiteral("Base de datos %1 de la versión %2, más nueva que la del programa (%3)")
                        .arg(nombre)
                        .arg(guardada)
                        .arg(db::CurrentSchemaVersion));
    c1.close();
    AvisoImportante(app, QStringLiteral("La base de datos %1 es de la versión %2, más nueva que la de este programa (%3).")
                             .arg(nombre)
                             .arg(guardada)
                             .arg(db::CurrentSchemaVersion)
                             + Saltos(2)
                             + QStringLiteral("Esta caja necesita el programa nuevo: actualícela como las demás cajas "
                                              "antes de volver a arrancarla."));
    throw FinPrograma();
}

// The probe of the main file. With Connection1 closed, the probe's session
// becomes Connection1 itself, which AbreFicheroPrincipal then keeps: the
// file is opened once.
bool ProbarYAbrir(App &app, const QString &ruta)
{
    DataConnection &c1 = BasePrincipal(app);
    if (c1.isOpen())
        return CompruebaBaseDatosMdb(app, RutaReal(ruta));
    if (!AbreBaseDatosMdbEn(app, RutaReal(ruta), c1))
        return false;
    // A file that opens with the till's key but holds none of its tables.
    if (!ExisteTabla(app, QStringLiteral("parametros")) && !ExisteTabla(app, QStringLiteral("MaestroArticulos"))
        && !ExisteTabla(app, QStringLiteral("VentasSinZeta"))) {
        c1.close();
        Aviso(app, TextoFalloFicheroBase(FalloFicheroBase::OtroPrograma, RutaReal(ruta)));
        return false;
    }
    RechazaBaseMasNueva(app, c1);
    return true;
}

// A main file that exists and does not open has been told as what it is
// (the probe's one message): the start stops there, touching nothing. The
// emergency copy is not sold on in its place, as its sales could not be
// told apart from the main file's numbers when it opens again.
[[noreturn]] void TerminaFicheroNoAbre(App &app, const QString &ruta)
{
    EscribeLog(app, QStringLiteral("La base de datos no abre, arranque detenido: ") + ruta);
    throw FinPrograma();
}

// The desktop file on this machine.
void AbreFicheroLocal(App &app)
{
    auto &aj = app.state<AjustesConexion>();
    const QString ruta = RutaBaseEscritorio(app);
    if (!ExisteRuta(ruta)) {
        AvisoImportante(app,
                        QStringLiteral("No se puede conectar con la base de datos") + Saltos(2)
                            + QStringLiteral("IMPOSIBLE ARRANCAR LA APLICACION EN MODO NORMAL") + Saltos(2)
                            + QStringLiteral("Contacte con su proveedor"));
        if (aj.ConBaseOffline) {
            ConectaEmergencias(app, CasoEmergencia::FicheroLocalFalta);
            return;
        }
        TerminaBaseDefectuosa(app);
    }
    DataConnection &c1 = BasePrincipal(app);
    const bool yaAbierta = c1.isOpen() && c1.connectionString() == CadenaConexionBaseDatos(app, RutaReal(ruta));
    if (!yaAbierta && !ProbarYAbrir(app, ruta))
        TerminaFicheroNoAbre(app, ruta);
    AbreFicheroPrincipal(app, ruta, true);
}

void SincronizaHora(App &app, const QString &ruta)
{
    try {
        SincronizaHoraServidor(app, ruta);
    } catch (...) {
        // an unreachable server or no right to set the clock: silent
    }
}

// The desktop file in a network folder, or else in the secondary folder.
void AbreFicheroRed(App &app)
{
    auto &aj = app.state<AjustesConexion>();
    const QString ruta = aj.RutaServidorDatos + aj.NombreBase;
    if (ExisteRuta(ruta)) {
        if (ProbarYAbrir(app, ruta)) {
            AbreFicheroPrincipal(app, ruta, true);
            aj.ModoOffline = false;
            MuestraEstadoArranque(app, QStringLiteral("Sincronizando la fecha con ") + aj.RutaServidorDatos);
            SincronizaHora(app, aj.RutaServidorDatos);
            return;
        }
        TerminaFicheroNoAbre(app, ruta);
    }

    const QString secundario = aj.RutaSecundaria + aj.NombreBase;
    Aviso(app, QStringLiteral("Se ha perdido la unidad de red, Se tratara de conectar con la ruta secundaria ")
                   + kSaltoLinea + secundario);
    if (ExisteRuta(secundario)) {
        if (CompruebaBaseDatosMdb(app, RutaReal(secundario))) {
            aj.RutaServidorDatos = aj.RutaSecundaria;
            EscribeLog(app, QStringLiteral("Conectando con ruta auxiliar"));
            AbreFicheroPrincipal(app, secundario, false);
            if (aj.RutaServidorDatos != kLocal)
                SincronizaHora(app, aj.RutaSecundaria);
            return;
        }
        TerminaFicheroNoAbre(app, secundario);
    }
    if (aj.ConBaseOffline) {
        ConectaEmergencias(app, CasoEmergencia::AmbosFicherosFaltan);
        return;
    }
    EscribeLog(app, QStringLiteral("Imposible conexion"));
    AvisoImportante(app,
                    QStringLiteral("No se puede conectar con la ruta secundaria ") + Saltos(2)
                        + QStringLiteral("IMPOSIBLE ARRANCAR LA APLICACION") + Saltos(2)
                        + QStringLiteral("Contacte con su proveedor") + kSaltoLinea
                        + QStringLiteral("Se procede a apagar el ordenador"));
    EntregaApagado(app);
}

// A table of the current schema, created when the desktop database lacks it.
void CreaTablaSiFalta(App &app, const QString &tabla, const QString &lineaLog)
{
    if (ExisteTabla(app, tabla))
        return;
    if (!lineaLog.isEmpty())
        EscribeLog(app, lineaLog);
    for (const db::SchemaTable &t : db::currentSchema()) {
        if (t.name.compare(tabla, Qt::CaseInsensitive) == 0) {
            db::applySchema(BasePrincipal(app).session(), {t});
            return;
        }
    }
}

// Why the server database is not one of this program: a core table it has
// held since its first release is missing or lacks a key column. Empty when
// it is one.
QString MotivoBaseAjena(db::Connection &c)
{
    static const struct {
        const char *tabla;
        std::initializer_list<const char *> columnas;
    } kNucleo[] = {
        {"Parametros", {"Codigo", "Valor"}},
        {"ContadorDocumentos", {"Codigo", "Numero"}},
        {"MaestroArticulos", {"Codigo", "Descripcion"}},
        {"VentasSinZeta", {"Documento", "Importe"}},
    };
    QStringList faltan;
    for (const auto &t : kNucleo) {
        const QString tabla = QLatin1String(t.tabla);
        if (!c.tableExists(tabla)) {
            faltan << tabla;
            continue;
        }
        QStringList columnas = c.columnNames(tabla);
        for (QString &col : columnas)
            col = col.toLower();
        for (const char *col : t.columnas)
            if (!columnas.contains(QString::fromLatin1(col).toLower()))
                return QStringLiteral("la tabla %1 no tiene la columna %2").arg(tabla, QLatin1String(col));
    }
    if (faltan.size() == int(std::size(kNucleo)))
        return QStringLiteral("no tiene ninguna tabla de este programa");
    if (!faltan.isEmpty())
        return QStringLiteral("le faltan las tablas ") + faltan.join(QStringLiteral(", "));
    return {};
}

} // namespace


void RechazaBaseServidorAjena(App &app)
{
    auto &aj = app.state<AjustesConexion>();
    DataConnection &c1 = BasePrincipal(app);
    if (!aj.EsSqlServer || aj.ModoOffline || !c1.isOpen())
        return;
    QString motivo;
    try {
        motivo = MotivoBaseAjena(c1.session());
    } catch (const DbError &e) {
        // Not answered (a link that drops): the guarded steps that follow
        // deal with it; no judgement on the database.
        EscribeLog(app, QStringLiteral("No se pudo comprobar la base del servidor: ") + TextoErrorRegistro(e));
        return;
    }
    if (motivo.isEmpty()) {
        RechazaBaseMasNueva(app, c1);
        return;
    }
    EscribeLog(app, QStringLiteral("Base del servidor de otro programa: ") + aj.NombreBase + QStringLiteral(": ") + motivo);
    c1.close();
    AvisoImportante(app, QStringLiteral("La base de datos %1 de %2 no es de este programa: %3.")
                                 .arg(aj.NombreBase, ServidorVisible(app, aj.ServidorSql), motivo)
                             + Saltos(2)
                             + QStringLiteral("Compruebe NOMBRE_BASE en los ajustes locales, o cree la base de la caja "
                                              "con «tpv --crear-base --servidor …» (guía del instalador)."));
    throw FinPrograma();
}

QString UsuarioServidor(App &app)
{
    return Instalacion(app, QStringLiteral("UsuarioServidor")).trimmed();
}

QString ClaveServidorSql(App &app)
{
    return Instalacion(app, QStringLiteral("ClaveServidorSql"));
}

QString ServidorOffline(App &app)
{
    return Instalacion(app, QStringLiteral("ServidorOffline")).trimmed();
}

QString NombreBaseOffline(App &app)
{
    const QString nombre = Instalacion(app, QStringLiteral("NombreBaseOffline")).trimmed();
    return nombre.isEmpty() ? app.state<EstadoBaseOffline>().NombreBaseOffline : nombre;
}

QString ModoSslServidor(App &app)
{
    static const QStringList kModos = {QStringLiteral("disable"), QStringLiteral("allow"), QStringLiteral("prefer"),
                                       QStringLiteral("require"), QStringLiteral("verify-ca"),
                                       QStringLiteral("verify-full")};
    const QString modo = Instalacion(app, QStringLiteral("ModoSslServidor")).trimmed().toLower();
    if (modo.isEmpty())
        return QStringLiteral("prefer");
    if (kModos.contains(modo))
        return modo;
    EscribeLog(app, QStringLiteral("ModoSslServidor desconocido, se usa verify-full: ") + modo);
    return QStringLiteral("verify-full");
}

QString ServidorVisible(App &app, const QString &servidor)
{
    const QMap<QString, QString> p = db::ConnectionString::parse(CadenaPostgres(app, servidor, QString())).libpqParams();
    const QString host = p.value(QStringLiteral("host"), QStringLiteral("localhost"));
    const QString puerto = p.value(QStringLiteral("port"));
    return puerto.isEmpty() ? host : host + u':' + puerto;
}

QString CadenaConexionServidor(App &app, const QString &servidor, const QString &base)
{
    return CadenaPostgres(app, servidor, base);
}

QString CadenaConexionOffline(App &app, const QString &base)
{
    return CadenaPostgres(app, ServidorOffline(app),
                          base.isEmpty() ? NombreBaseOffline(app) : base);
}

bool EsNombreBaseSimple(const QString &nombre)
{
    const QString n = nombre.trimmed();
    return !n.isEmpty() && n != QLatin1String(".") && n != QLatin1String("..") && !n.contains(u'/')
           && !n.contains(u'\\') && !n.contains(u':') && !n.contains(QChar(0));
}

QString RutaBaseEscritorio(App &app)
{
    const auto &aj = app.state<AjustesConexion>();
    if (aj.RutaServidorDatos == kLocal)
        return DameRutaPrograma(app) + u'/' + aj.NombreBase;
    return aj.RutaServidorDatos + aj.NombreBase;
}

void EligeDialectoBase(App &app)
{
    auto &aj = app.state<AjustesConexion>();
    MuestraEstadoArranque(app, QStringLiteral("Buscando la base de datos..."));
    if (aj.ServidorSql.isEmpty()) {
        aj.EsSqlServer = false;
        return;
    }
    aj.NombreBase = aj.NombreBase.toUpper();
    if (aj.NombreBase.contains(QLatin1String(".MDB"))) {
        aj.EsSqlServer = false;
        EscribeLog(app, QStringLiteral("Base Access"));
    } else {
        EscribeLog(app, QStringLiteral("Base Sql server"));
        aj.EsSqlServer = true;
    }
}

void SondaFicheroPrincipal(App &app)
{
    const QString local = RutaParametrosLocales(app);
    if (!QFileInfo(local).isFile())
        return;
    auto &aj = app.state<AjustesConexion>();
    // The settings as the local file will give them, for this probe only:
    // the reading proper sets them again.
    const AjustesConexion antes = aj;
    const auto restaura = qScopeGuard([&] { app.state<AjustesConexion>() = antes; });
    aj.ClaveBasesDatos = ClaveBasesDatosInstalacion(app, false);
    aj.EsSqlServer = false;
    aj.NombreBase = kNombreBaseDefecto;
    aj.RutaServidorDatos = kLocal;
    QString servidorSql = QStringLiteral("127.0.0.1");
    // The session opened ahead at launch is used and kept for the opening
    // proper, so the file's key is derived once.
    DataConnection &c2 = app.state<DataEnvironment>().Connection2();
    const QString cadenaLocal = CadenaConexionBaseDatos(app, local);
    try {
        if (c2.isOpen())
            c2.close();
        c2.setConnectionString(cadenaLocal);
        PreparaAccesoMientrasSeAbre(app);
        c2.open();
        db::Recordset rs = c2.session().query(TPV_SQL_LOCAL("select Codigo, Valor from parametroslocales"));
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            const QString codigo = rs.value(QStringLiteral("Codigo")).toString().trimmed().toUpper();
            const QVariant valor = rs.value(QStringLiteral("Valor"));
            if (codigo == u"NOMBRE_BASE" && !valor.isNull())
                aj.NombreBase = valor.toString();
            else if (codigo == u"RUTA_SERVIDOR" && !valor.isNull())
                aj.RutaServidorDatos = valor.toString().trimmed().toUpper();
            else if (codigo == u"RUTA_SERVIDOR_SQL")
                servidorSql = valor.isNull() ? QString() : valor.toString().trimmed();
        }
        c2.closeKeepingSession();
    } catch (const std::exception &) {
        // The local file's own opening tells what is wrong with it.
        try {
            if (c2.isOpen())
                c2.close();
        } catch (const std::exception &) {
        }
        return;
    }
    if (!EsNombreBaseSimple(aj.NombreBase) || (!servidorSql.isEmpty() && !aj.NombreBase.toUpper().contains(QLatin1String(".MDB"))))
        return;
    const QString principal = BuscaRuta(RutaBaseEscritorio(app));
    if (principal.isEmpty())
        return;
    if (const FalloFicheroBase fallo = FalloEvidenteFicheroBase(principal); fallo != FalloFicheroBase::Ninguno) {
        Aviso(app, TextoFalloFicheroBase(fallo, principal));
        throw FinPrograma();
    }
    DataConnection &c1 = BasePrincipal(app);
    if (aj.RutaServidorDatos != kLocal || c1.isOpen())
        return;
    if (!ProbarYAbrir(app, principal))
        throw FinPrograma();
    // Closed for the steps before the opening proper, which takes up the
    // same session: the file's key is derived once a start.
    c1.closeKeepingSession();
}

void AbreBasePrincipal(App &app)
{
    auto &aj = app.state<AjustesConexion>();
    auto &ei = app.state<EstadoInicio>();
    ei.TextoPaso.clear();
    ei.TextoContexto.clear();

    // Looked at before the dialect is chosen, so that the marker also keeps
    // the server connection from falling back to the offline database.
    if (ExisteRuta(app.folder().file(QStringLiteral("VENTAS_NO_EMER.DAT"))))
        aj.ConBaseOffline = false;

    // The name is joined to folders: a path in it would open another file.
    if (!EsNombreBaseSimple(aj.NombreBase)) {
        const QString texto = QStringLiteral("El nombre de la base de datos (NOMBRE_BASE) no es válido: «%1». "
                                             "Debe ser un nombre de fichero, sin carpetas.")
                                  .arg(aj.NombreBase);
        EscribeLog(app, texto);
        AvisoImportante(app, texto + Saltos(2) + QStringLiteral("IMPOSIBLE ARRANCAR LA APLICACION"));
        throw FinPrograma();
    }

    EligeDialectoBase(app);
    if (aj.EsSqlServer) {
        ConectaBaseSqlServer(app, aj.ServidorSql, aj.NombreBase);
        RechazaBaseServidorAjena(app);
        PonPunteroEspera();
        EscribeLog(app, QStringLiteral("Mirando o creando OFFLINE "));
        PreparaEmergenciasServidor(app);
        return;
    }

    PonPunteroEspera();
    // A main file that is there and cannot be opened stops the start before
    // any copy is made from it or of it.
    if (const QString principal = BuscaRuta(RutaBaseEscritorio(app)); !principal.isEmpty()) {
        if (const FalloFicheroBase fallo = FalloEvidenteFicheroBase(principal); fallo != FalloFicheroBase::Ninguno) {
            Aviso(app, TextoFalloFicheroBase(fallo, principal));
            TerminaFicheroNoAbre(app, principal);
        }
        // The file on this machine is opened here once (the session opened
        // ahead at launch): one that does not open stops the start before
        // the emergency copy is renewed from it.
        if (aj.RutaServidorDatos == kLocal && !BasePrincipal(app).isOpen() && !ProbarYAbrir(app, principal))
            TerminaFicheroNoAbre(app, principal);
        if (BasePrincipal(app).isOpen())
            RechazaBaseMasNueva(app, BasePrincipal(app));
    }
    EscribeLog(app, QStringLiteral("Mirando o creando OFFLINE "));
    if (PreparaEmergenciasEscritorio(app)) {
        ArrancaEnEmergencias(app);
        return;
    }
    MuestraEstadoArranque(app, QStringLiteral("Buscando la base de datos ..."));
    if (aj.RutaServidorDatos == kLocal)
        AbreFicheroLocal(app);
    else
        AbreFicheroRed(app);
}

void CreaTablasEquiposRed(App &app)
{
    if (app.state<AjustesConexion>().EsSqlServer)
        return;
    CreaTablaSiFalta(app, QStringLiteral("EquiposRed"), QStringLiteral("Creand tabla equipos en red"));
    CreaTablaSiFalta(app, QStringLiteral("EquiposRedOnline"), QString());
}

void NormalizaBaseServidor(App &app)
{
    PonPunteroNormal();
    if (app.state<AjustesConexion>().EsSqlServer)
        CompruebaNormalizacion(app);
}

void LeeParametrosGlobalesInicio(App &app)
{
    EscribeLog(app, QStringLiteral("Leer Parametros globales"));
    // The reading logs its own failures and goes on; a link that dropped
    // under it leaves the connection closed, and the reading runs again on
    // a new one, a few times, so that the till does not sell on defaults.
    for (int vuelta = 1;; ++vuelta) {
        LeerparametrosGlobales(app);
        if (BasePrincipal(app).isOpen() || vuelta >= 4)
            break;
        EscribeLog(app, QStringLiteral("Se repite la lectura de parametros globales tras perder la conexion"));
        CierraConexionPrincipal(app);
        ReabreConexionRecordada(app);
    }
    CArgaComboMovCAjaBrulo(app);
    LeerPubli(app);
}

void AjustaParametrosDerivados(App &app)
{
    auto &aj = app.state<AjustesDispositivos>();
    auto &cobro = app.state<ParametrosCobro>();
    auto &pgPantallaVentas = app.state<ParametrosPantallaVentas>();
    auto &cocina = app.state<ParametrosCocina>();
    auto &documentos = app.state<ParametrosDocumentos>();
    DataConnection &c1 = BasePrincipal(app);

    // Orders mode starts with no automatic kitchen send in force; each send
    // sets its own from CocinaAuto.
    if (cocina.ModoPedidos)
        cocina.CocinaAutoActual = false;
    if (cobro.CamaraSegurTipo == 3)
        cobro.CamaraBorraLinea = false;
    if (pgPantallaVentas.EsTienda) {
        cocina.BotonCocina = false;
        cobro.UsoBonos = true;
        CreaModificadorTicketRegalo(app);
    }
    if (pgPantallaVentas.ControlStockDia)
        c1.execute(TPV_SQL("UPDATE MaestroArticulos SET StockDia = 0, CantidadRestarDia = 0, MinimoDia = 0, "
                                  "StockActualDia = 0 WHERE StockActualDia IS NULL"));
    if (aj.BalanzaTipo == QLatin1String("5"))
        c1.execute(TPV_SQL("UPDATE MaestroArticulos SET PararCantidad = ? WHERE StockMax = 1"), {true});
    if (!ClaveLocalLeida(app, QStringLiteral("SIGUI_PLATOSOFFICE")))
        app.state<DataEnvironment>().run(QStringLiteral("AñadeParametro"),
                                         {QStringLiteral("SIGUI_PLATOSOFFICE"), QStringLiteral("IMP.SIGPLATOS"), QStringLiteral("N")});
    if (documentos.ImprimirGrupo) {
        auto &grupos = app.state<EstadoGruposImpresion>().GruposImpresion;
        grupos = QStringList(6);
        const QString textos[] = {documentos.ImprimirGrupo1, documentos.ImprimirGrupo2, documentos.ImprimirGrupo3, documentos.ImprimirGrupo4, documentos.ImprimirGrupo5};
        for (int g = 1; g <= 5; ++g)
            grupos[g] = textos[g - 1];
    }
}

void TareasBaseAbierta(App &app)
{
    EnlazaBaseOffline(app);
    CreaTablasEquiposRed(app);
    NormalizaBaseServidor(app);
    LeeParametrosGlobalesInicio(app);
    AjustaParametrosDerivados(app);
}

void EntregaApagado(App &app)
{
    FrmApagar pantalla(app);
    pantalla.NoCopia = true;
    app.dialogs().show(pantalla);
}

long NumeroError(const std::exception &error)
{
    if (const auto *e = dynamic_cast<const DbError *>(&error)) {
        // A statement on a connection that was never opened is no failure of
        // the database: it ends the procedure as any other error.
        static const QRegularExpression cerrada(QStringLiteral("^La conexión \\d+ está cerrada$"));
        if (cerrada.match(e->message()).hasMatch())
            return kErrorConexionCerrada;
        if (e->kind() == db::ErrorKind::ConnectionLost || e->kind() == db::ErrorKind::WrongPassword)
            return kErrorProveedor;
        return 0;
    }
    if (const auto *e = dynamic_cast<const ErrorPrograma *>(&error))
        return e->numero();
    return 0;
}

AccionError ManejaErrorInicio(App &app, long numero, const QString &descripcion)
{
    auto &aj = app.state<AjustesConexion>();
    auto &ei = app.state<EstadoInicio>();

    // The system message box: the error and where the procedure stood.
    CajaSistema(app, QMessageBox::NoIcon, QString(), descripcion + QStringLiteral(". ") + ei.TextoPaso);

    switch (numero) {
    case kErrorProveedor:
        if (ei.AbriendoHotel)
            return ManejaErrorHotel(app);
        EsperaRenovacionEmergencias(app);
        AvisoImportante(app,
                        QStringLiteral("La base a la que se quiere conectar esta defectuosa") + kSaltoLinea
                            + QStringLiteral("Se intenta conectar con la base de emergencias"));
        if (ExisteFicheroEmergencias(app)) {
            aj.ModoOffline = true;
            return AccionError::Reanudar;
        }
        AvisoImportante(app,
                        QStringLiteral("No se puede conectar con la base de emergencias ") + Saltos(2)
                            + QStringLiteral("IMPOSIBLE ARRANCAR LA APLICACION") + Saltos(2)
                            + QStringLiteral("Contacte con su proveedor"));
        throw FinPrograma();
    case kErrorUnidadRedPerdida: {
        const QString secundario = aj.RutaSecundaria + aj.NombreBase;
        Aviso(app, QStringLiteral("Se ha perdido la unidad de red, Se tratara de conectar con la ruta secundaria ")
                       + kSaltoLinea + secundario);
        if (ExisteRuta(secundario)) {
            aj.RutaServidorDatos = aj.RutaSecundaria;
            DataConnection &c1 = BasePrincipal(app);
            if (c1.isOpen())
                c1.close();
            c1.setConnectionString(CadenaConexionBaseDatos(app, BuscaRuta(secundario)));
            c1.open();
            return AccionError::Reanudar;
        }
        AvisoImportante(app,
                        QStringLiteral("No se puede conectar con la ruta secundaria ") + Saltos(2)
                            + QStringLiteral("IMPOSIBLE ARRANCAR LA APLICACION") + Saltos(2)
                            + QStringLiteral("Contacte con su proveedor"));
        throw FinPrograma();
    }
    case kErrorServidorDatos:
        AvisoImportante(app,
                        QStringLiteral("No se puede conectar con el servidor de datos ") + Saltos(2)
                            + QStringLiteral("IMPOSIBLE ARRANCAR LA APLICACION") + Saltos(2)
                            + QStringLiteral("Contacte con su proveedor"));
        throw FinPrograma();
    default:
        Aviso(app, QStringLiteral("Fallo al iniciar parametros Locales.") + kSaltoLinea + ei.TextoContexto
                       + kSaltoLinea + QStringLiteral("SE RECOMIENDA Apagar y Encender EL ORDENADOR.") + Saltos(2)
                       + descripcion);
        return AccionError::Volver;
    }
}

db::Recordset CuentaArticulosYMesas(App &app)
{
    return BasePrincipal(app).session().query(
        TPV_SQL("SELECT (SELECT count(*) FROM MaestroArticulos) AS articulos, (SELECT count(*) FROM DefMesas) AS mesas"));
}

} // namespace tpv
