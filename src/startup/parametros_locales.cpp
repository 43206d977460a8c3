/*
 * Loads the till's local settings at start-up: it settles the key that encrypts the desktop
 * databases, opens the local settings file, completes it with default rows, and passes each row to
 * the code that applies it. CargaParametrosLocales runs the steps in their required order, and
 * they share their data through app.state rather than through arguments. AbreAntesBasesEscritorio
 * is meant to run earlier, so that the slow opening of the files is under way while other work
 * goes on. TextoContexto and TextoPaso in EstadoInicio record the step or row in hand, so a
 * failure can be placed.
 */
#include "startup/parametros_locales.h"

#include "core/ajustes_maquina.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_cajon_automatico.h"
#include "state/ajustes_conexion.h"
#include "state/ajustes_impresoras.h"
#include "state/estado_inicio.h"
#include "startup/servicios_arranque.h"

#include "startup/dialogo_acceso.h"
#include "core/app.h"
#include "core/articulos.h"
#include "core/base_principal.h"
#include "core/rutas_ficheros.h"
#include "core/comandos_parametros_locales.h"
#include "core/conexiones.h"
#include "core/data_environment.h"
#include "core/errores.h"
#include "core/puntero_raton.h"
#include "core/registro_diario.h"
#include "platform/connection.h"
#include "platform/heap_warmup.h"
#include "platform/schema.h"
#include "platform/statement_registry.h"
#include "startup/frm_inicio.h"
#include "startup/secuencia_arranque.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <thread>

namespace tpv {

namespace {

// The size of the main desktop file opened ahead, until the load's heap
// has been made ready for it.
struct BasePrincipalPorDelante {
    // Set by AbreAntesBasesEscritorio, then used and put back to 0 by AbreConexionLocal. 0 means
    // that no main file was found ahead, so no heap is requested.
    qint64 Bytes = 0;
};


// The built-in keys, in list order: key, default, description. An empty
// default is stored as one blank, an empty description as "Sin Descripcion".
struct Defecto {
    const char *clave;
    const char *valor;
    const char *descripcion;
};

// Texts are UTF-8, since some keys contain Ñ, and must be decoded with fromUtf8. A value here only
// matters for a key with no row yet: changing it leaves existing tills as they are.
const Defecto kDefectos[] = {
    {"BORDETODOSBOTONES", "S", ""},
    {"BOTON_CONTADO", "S", ""},
    {"BOTONES_DERECHA", "S", ""},
    {"OPERADOR_GRAFICO", "S", ""},
    {"ESTILOBOTONART", "S", ""},
    {"ESTILOBOTONFAN", "S", ""},
    {"IMPRIME_CONTADO", "S", ""},
    {"IMPRIMIR_AGRUPAR", "S", ""},
    {"IMPRIMIR_COMENSALES", "S", ""},
    {"MESA_DEFECTO_BARRA", "S", ""},
    {"NEGRITALETRAARTICULO", "S", ""},
    {"NEGRITAFAMILIA", "S", ""},
    {"PERMITE_BORRADO", "S", ""},
    {"BOTON_IMPRIMIR", "S", ""},
    {"IMPRIMIR_ATENDIDO", "S", ""},
    {"IMPRIME_TICKET", "S", ""},
    {"COPIASDESEGURIDAD", "N", ""},
    {"FACTURASSLIP", "N", ""},
    {"IMPRIME_LOGO", "N", ""},
    {"IMPRIMEOFFICE", "N", ""},
    {"MOSTRAR_CAJA_ZCIEGA", "N", ""},
    {"PEDIR_CAMARERO", "N", ""},
    {"TARJETA_PUNTOS", "N", ""},
    {"CLAVE_ABRIR_MESA", "N", ""},
    {"CLAVEDESCUENTO", "N", ""},
    {"CLAVEANULACIONES", "N", ""},
    {"IMPRIMIR_FCOBRO", "N", ""},
    {"OFFICE_GRANDE", "N", ""},
    {"ACTIVAR_PARA_LLEVAR", "N", ""},
    {"PEDIDOS", "N", ""},
    {"DESACTIVACOBAR", "N", ""},
    {"CLAVENUEVOPRECIO", "N", ""},
    {"NO_BORRALINEA", "N", ""},
    {"NO_MODIFICAPVP", "N", ""},
    {"NO_INVITA", "N", ""},
    {"NO_OPCIONES", "N", ""},
    {"NO_MODIFCANT", "N", ""},
    {"OPERADOR", "1", ""},
    {"EFECTOFAMILIAS", "1", ""},
    {"FACTURASNUMERO", "1", ""},
    {"LOGOALBARAN", "1", ""},
    {"LOGOFACTURAS", "1", ""},
    {"LOGOTICKET", "1", ""},
    {"TACTIL", "1", ""},
    {"TAMAÑOLETRAARTICULO", "1", ""},
    {"TAMAÑOLETRAFAMILIA", "1", ""},
    {"IMPRESORAALBARANES", "COM1", ""},
    {"IMPRESORAFACTURA", "COM1", ""},
    {"PUERTOANULACION", "COM1", ""},
    {"PUERTOCAJON", "COM1", ""},
    {"PUERTOTICKET", "COM1", ""},
    {"PUERTOANULACION_E", "COM1", "EMERGENCIAS"},
    {"PUERTOCAJON_E", "COM1", "EMERGENCIAS"},
    {"IMPRESORAALBARANES_E", "COM1", "EMERGENCIAS"},
    {"PUERTOTICKET_E", "COM1", "EMERGENCIAS"},
    {"IMPRESORAFACTURA_E", "COM1", "EMERGENCIAS"},
    {"NOMBRE_SERVIDOR", "LOCAL", ""},
    {"RUTA_HOTEL", "LOCAL", ""},
    {"RUTA_SERVIDOR", "LOCAL", ""},
    {"IMPRESORAFACTURAAUX", "", ""},
    {"PUERTOBALANZA", "", ""},
    {"ALMACENDEFECTO", "CENTRAL", ""},
    {"APERTURACAJON", "27,112,0", ""},
    {"EFECTOARTICULOS", "2", ""},
    {"FOTO_LOCAL", "C:\\FOTO.BMP", ""},
    {"LINEASFINTICKET", "4", ""},
    {"MESA_DEFECTO", "0", ""},
    {"NFACTURAS_EMITIR", "2", ""},
    {"NFACTURAS_EMITIRF1", "0", ""},
    {"NOMBRE_BASE", "BASE2003.MDB", ""},
    {"NOMBRE_EQUIPO", "TPV1", ""},
    {"NOMBRE_HOTEL", "DATOS.MDB", ""},
    {"PEDIDOS_MESA", "999", "pedidos de 990-999"},
    {"PUERTOOFFICE", "COCINA", ""},
    {"RUTASECUNDARIA", "\\\\SERVIDOR\\TPV\\", ""},
    {"RUTASECUNDARIAHOT", "C:\\KOPRA", ""},
    {"SERIE", "A", ""},
    {"SIGUIENTESPLATOS", "COCINA", ""},
    {"PAUSA_IMP", "2500", ""},
    {"P_UNITARIO", "N", "SOLO TERMICA"},
    {"FAMILIA_DEFECTO", "", ""},
    {"PEDIR_OPERADOR_CAJA", "N", " "},
    {"IMPRESORAPEDIDOS", "", "Imprimir pedidos"},
    {"COBRAR_PLANING", "N", "Cobrar planing local"},
    {"MOSTRAR_TOD_FAM", "N", "Mostrar boton ver todas las familias"},
    {"LLAVE_DALLAS", "N", "Uso LLaves Dallas"},
    {"INIC_IMP_REMOT", "", "Inicia impre remotas"},
    {"VENTAS_OPERA_CIERRE", "N", "Pasa Venta operador cierra documento"},
    {"TIEMPO_COMPACTA", "0", "Dias para compactar base. 0 desac"},
    {"NO_NEGATIVOS_CANT", "N", "En calculadora no mostrar Negat"},
    {"VISOR", "VISOR", ""},
    {"IMPRESORAFACTURAUX_E", "", "EMERGENCIAS"},
    {"PUERTOSCANER", "", "SCANER TARJETAS"},
    {"IMPRESORATICKET", "EPSON", "MODELO IMPRESORA"},
    {"PAGINACODIGOEURO", "1", "PAGINA DEL EURO"},
    {"NTICKET_EMITIR", "1", "PAGINA DEL EURO"},
    {"CLAVECAJON", "N", "CLAVE CAJON"},
    {"CLAVEBORRARLINEA", "N", "Pedir clave"},
    {"CLAVEMODIFICACANT", "N", "Pedir clave"},
    {"CLAVEDESCUENTO", "N", "Pedir clave"},
};
// Adding or removing an entry stops the build until this number is changed too, so an accidental
// loss from the list is noticed.
static_assert(std::size(kDefectos) == 100);

EstadoInicio &inicio(App &app) { return app.state<EstadoInicio>(); }

// Usable once AbreConexionLocal has opened Connection2. The default rows and the table read both
// go through this session.
db::Connection &conexionLocal(App &app) { return app.state<DataEnvironment>().Connection2().session(); }

} // namespace

// Creation and opening both apply this one schema, so a new file and an older one end up with the
// same tables and columns.
std::vector<db::SchemaTable> TablasParametrosLocales()
{
    return db::localSettingsSchema();
}

// Decides the key in a fixed order: a stored key wins; otherwise existing database files mean the
// inherited key, which is then stored; otherwise a new random key is made, but only if creando is
// true. Throws db::DbError when a new key cannot be stored.
QString ClaveBasesDatosInstalacion(App &app, bool creando)
{
    // AbreAntesBasesEscritorio looks up the same name in the same section, so the two must change
    // together.
    const QString nombre = QStringLiteral("ClaveBasesDatos");
    // Before installations had keys of their own, this one encrypted them all.
    const QString claveAnterior = QString::fromLatin1(kClaveBasesDatosHeredada);
    const QStringList guardadas = ClavesAjuste(app, kSeccionInstalacion);
    // The test is for the presence of the name, not for a non-empty value: a stored setting is
    // returned as it stands, and no other key replaces it.
    if (guardadas.contains(nombre, Qt::CaseInsensitive))
        return LeeAjuste(app, kSeccionInstalacion, nombre);

    const QDir carpeta(app.folder().path());
    // Either sign is enough: any .mdb in the program's folder, hidden ones included, or the local
    // settings file at its own path. Missing a file here would let a new key be made that cannot
    // open it.
    const bool hayFicheros =
        !carpeta.entryList({QStringLiteral("*.mdb")}, QDir::Files | QDir::Hidden).isEmpty()
        || QFileInfo::exists(RutaParametrosLocales(app));
    if (hayFicheros) {
        // Kept as the setting, so the files stay readable if the default ever goes.
        GuardaAjuste(app, kSeccionInstalacion, nombre, claveAnterior);
        return claveAnterior;
    }
    // Nothing is stored in this case. Saving the inherited key now would make it the permanent
    // one, and a later call with creando true could no longer generate a key of its own.
    if (!creando)
        return claveAnterior;
    QString clave;
    // Each round adds 32 random bits as exactly 8 hex digits, so the key has 4 x 8 = 32 digits, or
    // 128 bits. The zero padding keeps the length fixed: 0x1a2b becomes 00001a2b.
    for (int i = 0; i < 4; ++i)
        clave += QStringLiteral("%1").arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0'));
    // The key is read back before anything is encrypted with it. A file created with a key that
    // was not kept could not be opened at the next start, so failing here, before the file exists,
    // is the cheaper outcome.
    if (!GuardaAjuste(app, kSeccionInstalacion, nombre, clave) || LeeAjuste(app, kSeccionInstalacion, nombre) != clave)
        throw db::DbError(db::ErrorKind::Other,
                          QStringLiteral("No se puede guardar la clave de las bases de datos en ")
                              + FicheroAjustes(app));
    return clave;
}

// Creates the local settings file with its tables but no rows; those come from
// CargaParametrosLocalesDefecto. The connection is a temporary one, separate from Connection2, and
// closes when the function ends.
void CreaParametrosLocales(App &app)
{
    auto &ajustes = app.state<AjustesConexion>();
    // A new key is allowed only when the settings file does not exist yet. It is placed in
    // AjustesConexion before the connection string is built.
    ajustes.ClaveBasesDatos = ClaveBasesDatosInstalacion(app, !QFileInfo::exists(RutaParametrosLocales(app)));
    db::ConnectionString cadena =
        db::ConnectionString::parse(CadenaConexionBaseDatos(app, RutaParametrosLocales(app)));
    cadena.setValue(QStringLiteral("Create"), QStringLiteral("True"));
    auto conexion = db::openConnection(cadena);
    db::applySchema(*conexion, TablasParametrosLocales());
}

// Gives the shared settings their starting values and needs no open database. It must come before
// the rows are applied, or these values would overwrite what the rows had set.
void PreparaParametrosLocales(App &app)
{
    auto &ajustesConexion = app.state<AjustesConexion>();
    auto &impresoras = app.state<AjustesImpresoras>();
    auto &caja = app.state<AjustesCaja>();
    auto &cajonAuto = app.state<AjustesCajonAutomatico>();
    // app.state keeps its objects between calls, so the state is replaced whole to leave nothing
    // from an earlier load.
    app.state<EstadoParametrosLocales>() = EstadoParametrosLocales();
    ajustesConexion.NombreBase = kNombreBaseDefecto;
    impresoras.NombreTicketWin2 = QStringLiteral("xxx");
    caja.CarpetaEmail = DameRutaPrograma(app) + QStringLiteral("/envio");
    // Assigned ahead of LeeIntervaloCajon; in the opposite order this 250 would replace any
    // interval that call sets.
    cajonAuto.IntervaloCajon = 250;
    LeeIntervaloCajon(app);
    // It cannot live in the file it opens.
    ajustesConexion.ClaveBasesDatos = ClaveBasesDatosInstalacion(app, false);
    // Compares the key itself, not where it came from, so the warning appears both when the
    // inherited key is stored and when it is only the fallback.
    if (ajustesConexion.ClaveBasesDatos == QLatin1String(kClaveBasesDatosHeredada))
        EscribeLog(app, QStringLiteral("Aviso: las bases de datos de escritorio usan la clave antigua, común a todas las "
                                       "instalaciones; el README explica cómo pasar a una clave propia"));
    PonPunteroEspera();
    MuestraEstadoArranque(app, QStringLiteral("Cargando parametros locales ..."));
}

// Uses the time in which Connection2 is still opening in the background to prepare the login's
// painting. The condition is handed over as a function so that it can be asked again during the
// work. Does nothing without a start form.
void PreparaAccesoMientrasSeAbre(App &app)
{
    DataConnection &conexion = app.state<DataEnvironment>().Connection2();
    if (FrmInicio *form = FormularioInicio(app))
        PreparaPintadoAcceso(form->devicePixelRatioF(), [&conexion] { return conexion.openingAhead(); });
}

// Can be called again, since an open connection is closed first. Needs ClaveBasesDatos already
// settled by PreparaParametrosLocales. The preparatory work sits before open() because it fills
// time that would otherwise be spent waiting there.
void AbreConexionLocal(App &app)
{
    DataConnection &conexion = app.state<DataEnvironment>().Connection2();
    if (conexion.isOpen())
        conexion.close();
    inicio(app).TextoPaso = QStringLiteral("Abriendo conexion");
    auto &ajustes = app.state<AjustesConexion>();
    ajustes.CadenaConexionLocal = CadenaConexionBaseDatos(app, RutaParametrosLocales(app));
    conexion.setConnectionString(ajustes.CadenaConexionLocal);
    // While this file's key is still being derived, the heap the load of
    // the main database will fill is made ready: about four times that
    // file's size (its rows in memory, their texts and sort keys, the lists
    // made of them).
    auto &porDelante = app.state<BasePrincipalPorDelante>();
    const auto esperando = [&conexion] { return conexion.openingAhead(); };
    // A negative size is raised to 0 before the cast, as it would turn into a huge unsigned
    // number. A main file of 50 MB asks for 200 MB.
    platform::warmHeap(std::size_t(std::max<qint64>(0, porDelante.Bytes)) * 4, esperando);
    // Then the login's first paint, which needs no data.
    if (FrmInicio *form = FormularioInicio(app))
        PreparaPintadoAcceso(form->devicePixelRatioF(), esperando);
    // Cleared so that a later reopening does not prepare the heap a second time.
    porDelante.Bytes = 0;
    conexion.open();
    // A file made before a table or column existed gains it here.
    db::applySchema(conexion.session(), TablasParametrosLocales());
}

// Starts opening the desktop files before the settings are loaded. It acts only on a key already
// stored and never creates or saves one; without it, the files are opened later in the normal way.
void AbreAntesBasesEscritorio(App &app)
{
    const QString nombre = QStringLiteral("ClaveBasesDatos");
    if (!ClavesAjuste(app, kSeccionInstalacion).contains(nombre, Qt::CaseInsensitive))
        return;
    const QString clave = LeeAjuste(app, kSeccionInstalacion, nombre);
    const QString local = RutaParametrosLocales(app);
    // The key is passed directly to the connection string, so this does not depend on
    // AjustesConexion having been filled.
    if (QFileInfo::exists(local))
        app.state<DataEnvironment>().Connection2().openAhead(CadenaConexionBaseDatos(local, clave));
    // The local rows have not been read at this point, so only the default base name can be tried.
    const QString principal = RutaReal(DameRutaPrograma(app) + u'/' + kNombreBaseDefecto);
    // A missing main file is simply skipped. hardware_concurrency may return 0 when the count is
    // unknown, which here counts as fewer than 4 and leaves out the extra connection.
    if (const QFileInfo fichero(principal); fichero.isFile()) {
        const QString cadena = CadenaConexionBaseDatos(principal, clave);
        BasePrincipal(app).openAhead(cadena);
        app.state<BasePrincipalPorDelante>().Bytes = fichero.size();
        // The catalogue's own connection, for its read beside the rest of
        // the start; a third key derivation at once would slow the two the
        // start waits for on a machine with fewer cores.
        if (std::thread::hardware_concurrency() >= 4)
            AbreAntesLecturaCatalogo(app, cadena);
    }
}

db::Recordset LeeTablaParametrosLocales(App &app)
{
    inicio(app).TextoPaso = QStringLiteral("Cerrando Conexion");
    return conexionLocal(app).query(TPV_SQL_LOCAL("select * from parametroslocales "));
}

// Adds the built-in keys that have no row and leaves existing rows untouched, so values changed on
// a till survive. Failures are logged and not passed on, and the load continues with the rows
// there are.
void CargaParametrosLocalesDefecto(App &app)
{
    inicio(app).TextoPaso = QStringLiteral("Solucion Rs");
    // The marker is what makes later starts skip the list. A key added to kDefectos does not reach
    // a till already marked 2 unless the marker value changes, both here and where it is saved
    // below.
    if (kAjusteMarcaDefectos.lee(app) == u"2")
        return;
    auto &de = app.state<DataEnvironment>();
    try {
        // All or nothing: the next start goes through the list again anyway.
        db::Transaction transaccion(conexionLocal(app));
        for (const Defecto &d : kDefectos) {
            const QString clave = QString::fromUtf8(d.clave);
            QString valor = QString::fromUtf8(d.valor);
            QString descripcion = QString::fromUtf8(d.descripcion);
            if (valor.isEmpty())
                valor = QStringLiteral(" ");
            if (descripcion.isEmpty())
                descripcion = QStringLiteral("Sin Descripcion");
            // The lookup runs for each entry inside the transaction, so it also sees rows added
            // moments before: a key listed twice gets one row, from its first entry. The recordset
            // is closed before the next round runs the same command.
            de.run(QStringLiteral("ParametroLocal"), {clave});
            const bool existe = de.rs(QStringLiteral("ParametroLocal")).recordCount() > 0;
            de.rs(QStringLiteral("ParametroLocal")).close();
            if (!existe)
                de.run(QStringLiteral("AñadeParametro"), {clave, descripcion, valor});
        }
        // The kitchen printer columns are part of the file's schema (AbreConexionLocal).
        BorraParametrosLocalesObsoletos(app);
        transaccion.commit();
        // Saved only after the commit. If the start is cut off between the two, the list is gone
        // through again and finds its rows in place; the opposite order could mark a list that was
        // never stored.
        kAjusteMarcaDefectos.guarda(app, QStringLiteral("2"));
    } catch (const std::exception &error) {
        // Without the marker the next start goes through the list again.
        EscribeLog(app, QStringLiteral("Fallo al cargar parametros locales por defecto: ")
                            + TextoErrorRegistro(error));
    }
}

// Applies the rows one by one through TrataParametroLocal. An empty table applies nothing.
void RecorreParametrosLocales(App &app, db::Recordset &rs)
{
    EstadoInicio &estado = inicio(app);
    const int filas = rs.recordCount();
    rs.moveFirst();
    for (int i = 0; i < filas; ++i) {
        const QVariant codigo = rs.value(QStringLiteral("Codigo"));
        const QVariant valor = rs.value(QStringLiteral("Valor"));
        const QString texto = codigo.toString() + QStringLiteral(" = ") + valor.toString();
        MuestraEstadoArranque(app, texto);
        // Both texts are set before the row is applied and cleared only after the loop, so if a
        // row throws, they still name it.
        estado.TextoContexto = QStringLiteral("Posible error en Parametros locales en ") + codigo.toString();
        estado.TextoPaso = QStringLiteral("Posible error en ") + texto;
        TrataParametroLocal(app, codigo, valor);
        rs.moveNext();
    }
    estado.TextoContexto.clear();
    estado.TextoPaso.clear();
    MuestraEstadoArranque(app, QStringLiteral("Fin cargar P.locales"));
}

// Belongs after every local row has been applied, as its log line marks where the local settings
// end.
void TerminaParametrosLocales(App &app)
{
    // The search for the main database follows.
    PonPunteroEspera();
    EscribeLog(app, QStringLiteral("Parametros globales"));
}

// The order matters: the key must be settled before the file is opened, and the defaults stored
// before the table is read, so that newly added rows are applied in this same start.
// AnadeParametrosLocalesFaltantes comes after the rows have been applied.
void CargaParametrosLocales(App &app)
{
    PreparaParametrosLocales(app);
    AbreConexionLocal(app);
    CargaParametrosLocalesDefecto(app);
    db::Recordset filas = LeeTablaParametrosLocales(app);
    RecorreParametrosLocales(app, filas);
    AnadeParametrosLocalesFaltantes(app);
    TerminaParametrosLocales(app);
}

void IntentaCompactar(App &app)
{
    MuestraEstadoArranque(app, QStringLiteral("Intentando compactar ..."));
    MuestraEstadoArranque(app, QString());
}

} // namespace tpv
