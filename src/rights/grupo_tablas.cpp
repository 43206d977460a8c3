#include "rights/grupo_tablas.h"

#include "core/ajustes_maquina.h"
#include "core/base_principal.h"
#include "rights/claves_operadores.h"
#include "core/app.h"
#include "core/data_environment.h"
#include "core/sub_transaction.h"
#include "platform/recordset.h"
#include "platform/schema.h"
#include "core/sondas_base.h"
#include "platform/statement_registry.h"

#include <exception>
#include <vector>

namespace tpv {

namespace {

struct ClaveBase {
    const char *codigo;
    const char *descripcion;
};

// Inserted when GrupoTablas is made, each with the default access code.
const ClaveBase kClavesBase[] = {
    {"BACKOFFICE", "Acceso backoffice"},
    {"SALIR_WIN2", "Salir a windows"},
    {"CONS_VENTA", "Acceso al cosumo de ventas"},
    {"ENTRADA_$", "Clave entrada dinero"},
    {"SALIDA_$", "Clave salida dinero"},
};

struct ClaveDefecto {
    const char *codigo;
    const char *descripcionClaves;
    const char *descripcionGrupo;
    bool permitido;
    bool obligaMeterClave;
};

// Checked on every run, in this order. The values are those of every group
// but the administrators' (see DefectoGrupo).
const ClaveDefecto kClavesDefecto[] = {
    {"ENTRADA_$", "Entrada mov caja", "Entrada mov caja", true, true},
    {"SALIDA_$", "Clave salida dinero", "Clave salida dinero", true, true},
    {"TRAER_DTS", "TRAER DATOS", "TRAER DATOS", true, false},
    {"VER_LUGAR", "Ver lugares servicio", "Ver lugares servicio", true, false},
    {"CLAVE_OFF", "Desactivar identificacion", "Desactivar identificacion", true, true},
    {"CAJON_OFF", "APAGAR CAJON AUTO", "APAGAR CAJON AUTO", true, true},
    {"VER_DOC", "Ver doc. del dia", "Ver doc. del dia", true, false},
    {"TRAS_MESA", "Traspaso mesa", "Traspaso mesa", true, false},
    {"PAGOS_CLI", "acceso a pagos clientes", "acceso a pagos clientes", true, false},
    {"ALMACEN", "acceso a entrada mercancia", "acceso a entrada mercancia", true, false},
    {"VER_MOVIMI", "Ver movimientos de caja", "Ver movimientos de caja", true, false},
    {"B_LINEA_I", "Borrar linea impresa", "Borrar linea impresa", true, true},
    {"B_LINEA_C", "Borrar linea impresa Remotas", "Borrar linea impresa remotas", true, true},
    {"C_MINIMIZA", "Minimiza aplicacion", "Minimiza aplicacion", false, false},
    {"C_CAJON", "Cajon Nivel 1", "Cajon Nivel 1", true, true},
    {"C_CAJON_2", "Cajon Nivel 2", "Cajon Nivel 2", true, true},
    {"C_CAJON_3", "Cajon Nivel 3", "Cajon Nivel 3", true, true},
    {"C_CAJON_M", "Cajon Nivel manual", "Cajon manual", true, true},
    {"C_IMP_PRFL", "Cambiar perfiles impresoras", "Cambiar perfiles impresoras", true, false},
    {"DESCUENTO", "Descuentos", "Descuentos", true, true},
    {"C_B_LINEA", "Borrar lineas", "Borrar lineas", true, true},
    {"C_M_CANT", "Modificar cantidad", "Modificar cantidad", true, true},
    {"NUEVO_PVP", "Modificar precio", "Modificar precio", true, true},
    {"C_INVITA", "Invitar lineas", "Invitar lineas", true, true},
    {"C_ANULA", "Anular documentos", "Anular documentos", true, true},
    // Cancelling a ticket or invoice as issued by mistake takes a sale off
    // the tax office's view: a right of its own, never implied by C_ANULA.
    {"C_ANULA_E", "Anular emitidos por error", "Anular emitidos por error", true, true},
    {"C_REPITE", "Repetir documentos", "Repetir documentos", true, false},
    {"C_CORRIGE", "Corregir documentos emitidos", "Corregir documentos emitidos", true, true},
    {"C_TARIFA", "Cambiar tarifa", "Cambiar tarifa", true, true},
    {"SESION", "Abrir sesion", "Abrir sesion", true, true},
    {"CAMARAS", "Ver camaras", "Ver camaras", true, true},
};

const QString kAdministradores = QStringLiteral("ADMINISTRADORES");

// The group's row for a default key: the administrators hold every key the
// others hold, without a password; the other groups take the table's values.
std::pair<bool, bool> DefectoGrupo(const ClaveDefecto &c, const QString &grupo)
{
    if (grupo.compare(kAdministradores, Qt::CaseInsensitive) == 0 && c.permitido)
        return {true, false};
    return {c.permitido, c.obligaMeterClave};
}

const ClaveDefecto *BuscaDefecto(const QString &codigo)
{
    for (const ClaveDefecto &c : kClavesDefecto)
        if (codigo.compare(QLatin1String(c.codigo), Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

// Inserts one key into claves; false when the database refuses it.
bool InsertaClave(App &app, const QString &codigo, const QString &valor, const QString &descripcion)
{
    try {
        SubTransaction paso(SesionPrincipal(app));
        SesionPrincipal(app).execute(TPV_SQL("INSERT INTO claves (codigo, valor, descripcion) VALUES (?, ?, ?)"),
                            {codigo, valor, descripcion});
        paso.commit();
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

QStringList LeeGrupos(App &app)
{
    QStringList grupos;
    for (db::Recordset rs = SesionPrincipal(app).query(TPV_SQL("SELECT Descripcion FROM Grupos")); !rs.eof();
         rs.moveNext())
        grupos << rs.text(QStringLiteral("Descripcion"));
    return grupos;
}

void AgregaFilaOmitiendoFallo(App &app, const QString &grupo, const QString &clave, const QString &valor,
                              bool permitido, bool obligaMeterClave, const QString &descripcion)
{
    try {
        SubTransaction paso(SesionPrincipal(app));
        AgregaFilaGrupoTablas(app, grupo, clave, valor, permitido, obligaMeterClave, descripcion);
        paso.commit();
    } catch (const std::exception &) {
        // a row that cannot be added is passed over
    }
}

// A database without any group gets the default ones, so that the rights
// below have groups to be given to (an operator without a group is one of
// OPERADORES).
void CreaGruposDefecto(App &app)
{
    db::Connection &sesion = SesionPrincipal(app);
    if (sesion.query(TPV_SQL("SELECT COUNT(*) FROM Grupos")).value(0).toInt() > 0)
        return;
    for (const char *grupo : {"ADMINISTRADORES", "AVANZADOS", "OPERADORES"})
        sesion.execute(TPV_SQL("INSERT INTO Grupos (Descripcion) VALUES (?)"), {QString::fromUtf8(grupo)});
}

void CreaGrupoTablas(App &app)
{
    std::vector<db::SchemaTable> tablas;
    for (db::SchemaTable &t : db::currentSchema())
        if (t.name.compare(QLatin1String("GrupoTablas"), Qt::CaseInsensitive) == 0)
            tablas.push_back(std::move(t));
    db::applySchema(SesionPrincipal(app), tablas);
}

} // namespace

QStringList DerechosComprobados()
{
    QStringList derechos;
    for (const ClaveBase &c : kClavesBase)
        derechos << QString::fromUtf8(c.codigo);
    for (const ClaveDefecto &c : kClavesDefecto)
        if (!derechos.contains(QString::fromUtf8(c.codigo)))
            derechos << QString::fromUtf8(c.codigo);
    return derechos;
}

QString ClaveAccesoDefecto(App &app)
{
    return kAjusteClaveAccesoDefecto.lee(app);
}

bool HayFilasGrupoTablas(App &app)
{
    return SesionPrincipal(app).query(TPV_SQL("SELECT COUNT(*) FROM GrupoTablas")).value(0).toInt() > 0;
}

void AgregaFilaGrupoTablas(App &app, const QString &grupo, const QString &clave, const QString &valor,
                           bool permitido, bool obligaMeterClave, const QString &descripcion)
{
    const QString texto = descripcion.left(1).toUpper() + descripcion.mid(1).toLower();
    SesionPrincipal(app).execute(
        TPV_SQL("INSERT INTO GrupoTablas (IdGrupo, IdClaves, Clave, Permitido, OBligaMeterClave, Descripcion) "
                       "VALUES (?, ?, ?, ?, ?, ?)"),
        {grupo, clave, valor, permitido, obligaMeterClave, texto});
}

void LlenaGrupoTablas(App &app)
{
    const QString valor = ClaveAccesoDefecto(app);
    for (const ClaveBase &c : kClavesBase)
        InsertaClave(app, QString::fromUtf8(c.codigo), valor, QString::fromUtf8(c.descripcion));

    db::Recordset claves;
    QStringList grupos;
    try {
        SubTransaction lectura(SesionPrincipal(app));
        claves = SesionPrincipal(app).query(TPV_SQL("SELECT codigo, valor, descripcion FROM claves"));
        grupos = LeeGrupos(app);
        lectura.commit();
    } catch (const std::exception &) {
        return;  // nothing to fill from
    }
    for (const QString &grupo : grupos)
        for (claves.moveFirst(); !claves.eof(); claves.moveNext()) {
            const QString codigo = claves.text(QStringLiteral("codigo"));
            // A key the program checks gets its safe default; any other is granted.
            std::pair<bool, bool> valores{true, false};
            if (const ClaveDefecto *c = BuscaDefecto(codigo))
                valores = DefectoGrupo(*c, grupo);
            AgregaFilaOmitiendoFallo(app, grupo, codigo, claves.text(QStringLiteral("valor")), valores.first,
                                     valores.second, claves.text(QStringLiteral("descripcion")));
        }
}

bool ExisteClave(const db::Recordset &claves, const QString &codigo)
{
    for (db::Recordset rs = claves; claves.isOpen() && !rs.eof(); rs.moveNext())
        if (rs.text(QStringLiteral("codigo")) == codigo)
            return true;
    return false;
}

void AgregaClavesDefecto(App &app)
{
    db::Recordset claves;
    try {
        SubTransaction lectura(SesionPrincipal(app));
        claves = SesionPrincipal(app).query(TPV_SQL("SELECT codigo FROM claves"));
        lectura.commit();
    } catch (const std::exception &) {
        // every key counts as missing
    }
    const QString valor = ClaveAccesoDefecto(app);
    bool agregada = false;
    for (const ClaveDefecto &c : kClavesDefecto) {
        const QString codigo = QString::fromUtf8(c.codigo);
        if (ExisteClave(claves, codigo))
            continue;
        // Only the till whose insert took the key gives it its rows, so two
        // tills starting together do not double them.
        if (!InsertaClave(app, codigo, valor, QString::fromUtf8(c.descripcionClaves)))
            continue;
        agregada = true;
        QStringList grupos;
        try {
            SubTransaction lectura(SesionPrincipal(app));
            grupos = LeeGrupos(app);
            lectura.commit();
        } catch (const std::exception &) {
            continue;
        }
        for (const QString &grupo : grupos) {
            const auto [permitido, obliga] = DefectoGrupo(c, grupo);
            AgregaFilaOmitiendoFallo(app, grupo, codigo, valor, permitido, obliga,
                                     QString::fromUtf8(c.descripcionGrupo));
        }
    }
    if (agregada) {
        try {
            SubTransaction lectura(SesionPrincipal(app));
            CargaClaves(app);
            lectura.commit();
        } catch (const std::exception &) {
            // the keys are loaded again at the next start
        }
    }
}

namespace {

// Whether a read finds nothing for the upkeep to add: the table, its rows,
// the groups and every key the program checks.
bool GrupoTablasAlDia(App &app)
{
    // Inside a caller's transaction a failed read would spoil it on the
    // server: the upkeep's own savepoint looks then.
    if (SesionPrincipal(app).inTransaction())
        return false;
    try {
        if (!ExisteTabla(app, QStringLiteral("GrupoTablas")) || !HayFilasGrupoTablas(app))
            return false;
        db::Connection &sesion = SesionPrincipal(app);
        if (sesion.query(TPV_SQL("SELECT COUNT(*) FROM Grupos")).value(0).toInt() == 0)
            return false;
        const db::Recordset claves = sesion.query(TPV_SQL("SELECT codigo FROM claves"));
        for (const ClaveDefecto &c : kClavesDefecto)
            if (!ExisteClave(claves, QString::fromUtf8(c.codigo)))
                return false;
        return true;
    } catch (const std::exception &) {
        return false;  // the upkeep finds out what is missing
    }
}

} // namespace

void ActualizaGrupoTablas(App &app)
{
    // A start that finds everything in place takes no write lock.
    if (GrupoTablasAlDia(app))
        return;
    // One transaction, so that tills starting together do the upkeep one
    // after the other (the desktop file's BEGIN is exclusive; the server
    // table is locked) and the second finds the rows of the first.
    db::Connection &sesion = SesionPrincipal(app);
    SubTransaction upkeep(sesion);
    bool llenar = false;
    if (!ExisteTabla(app, QStringLiteral("GrupoTablas"))) {
        CreaGrupoTablas(app);
        llenar = true;
    }
    if (sesion.engine() == db::Engine::PostgreSQL)
        sesion.execute(TPV_SQL_SERVIDOR("LOCK TABLE GrupoTablas IN SHARE ROW EXCLUSIVE MODE"));
    CreaGruposDefecto(app);
    // An empty table is filled again; its columns are the declared ones already.
    if (llenar || !HayFilasGrupoTablas(app))
        LlenaGrupoTablas(app);
    AgregaClavesDefecto(app);
    upkeep.commit();
}

} // namespace tpv
