#include "core/avisos.h"
#include "core/errores.h"
#include "core/base_principal.h"
#include "core/sondas_columnas.h"

#include "core/app.h"
#include "core/consultas_articulos.h"
#include "core/data_environment.h"
#include "core/mensajes.h"
#include "core/registro_diario.h"
#include "core/sondas_base.h"
#include "platform/schema.h"
#include "platform/vb_format.h"
#include "state/ajustes_caja.h"
#include "platform/statement_registry.h"

#include <vector>

namespace tpv {

using db::ColumnType;
using db::DbError;
using db::Engine;
using db::ErrorKind;
using db::Recordset;

namespace {

const db::CommandDef kComandosSondas[] = {
    {"ActualizaCampoCliente", 1,
     "UPDATE Clientes SET CCC =?, banco =?, fax =?, email =?, fechaalta =?, nombrecomercial =?, "
     "poblacionpedido =?, direccionpedido = ? WHERE codinterno = ? ",
     nullptr, false},
};
TPV_REGISTER_COMMANDS(kComandosSondas);

// Letters, digits and '_', not starting with a digit.
bool esIdentificador(const QString &nombre)
{
    return !nombre.isEmpty() && !nombre.at(0).isDigit() && SoloCaracteresIdentificador(nombre);
}

void compruebaIdentificadores(const QString &campo, const QString &tabla)
{
    for (const QString &nombre : {campo, tabla})
        if (!esIdentificador(nombre))
            throw DbError(ErrorKind::Other, QStringLiteral("Nombre de tabla o columna no válido: %1").arg(nombre));
}

// A column an upgrade adds, declared as the schema files declare columns, so
// it gets the same type on each engine as a column created with the table.
struct ColumnaNueva {
    const char *nombre;
    ColumnType tipo;
    int longitud = 0;
    const char *defecto = nullptr;  // schema literal: 0, '', 'text', no
};

QString sqlAgregaColumna(App &app, const char *tabla, const ColumnaNueva &c)
{
    db::SchemaTable t;
    t.name = QString::fromLatin1(tabla);
    db::SchemaColumn columna;
    columna.name = QString::fromLatin1(c.nombre);
    columna.type = c.tipo;
    columna.length = c.longitud;
    if (c.defecto)
        columna.defaultValue = QString::fromLatin1(c.defecto);
    return db::addColumnSql(t, columna, BasePrincipal(app).engine());
}

void ejecuta(App &app, const QString &sql, const QVariantList &parametros = {})
{
    BasePrincipal(app).execute(sql, parametros);
}

// Runs the statement; a failure is skipped and the next statement runs.
void ejecutaOmitiendoFallo(App &app, const QString &sql)
{
    AtrapaPaso([&] { ejecuta(app, sql); });
}

void agregaOmitiendoFallo(App &app, const char *tabla, const ColumnaNueva &c)
{
    ejecutaOmitiendoFallo(app, sqlAgregaColumna(app, tabla, c));
}

bool existe(App &app, const char *campo, const char *tabla)
{
    return ExisteCampoEnTabla(app, QString::fromLatin1(campo), QString::fromLatin1(tabla));
}

bool esFecha(const QString &texto)
{
    const QVariant v = fmt::parseDateTime(texto.trimmed());
    return v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime;
}

QString comillasIdentificador(QString nombre)
{
    nombre.replace(u'"', QLatin1String("\"\""));
    return u'"' + nombre + u'"';
}

} // namespace

bool ExisteCampoEnTabla(App &app, const QString &campo, const QString &tabla)
{
    try {
        compruebaIdentificadores(campo, tabla);
        db::Connection &s = BasePrincipal(app).session();
        if (s.engine() == Engine::PostgreSQL) {
            const Recordset rs = s.query(TPV_SQL_SERVIDOR("SELECT 1 FROM information_schema.columns "
                                                        "WHERE table_schema = current_schema() "
                                                        "AND lower(table_name) = lower(CAST(? AS text)) "
                                                        "AND lower(column_name) = lower(CAST(? AS text))"),
                                         {tabla, campo});
            return rs.recordCount() > 0;
        }
        // A trial select: compiling it is enough, no row is read.
        s.prepare(TPV_SQL_ESCRITORIO_PLANTILLA("SELECT %1 FROM %2", "Codigo|clientes").arg(campo, tabla));
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

bool ExisteCampoEnBaseLocal(App &app, const QString &campo, const QString &tabla)
{
    compruebaIdentificadores(campo, tabla);
    db::Connection &s = app.state<DataEnvironment>().Connection2().session();
    const QString buscado = campo.toUpper();
    for (const QString &nombre : s.columnNames(tabla))
        if (nombre.toUpper() == buscado)
            return true;
    return false;
}

void ActualizaEstructuraClientes(App &app)
{
    if (!existe(app, "CCC", "clientes")) {
        const ColumnaNueva columnas[] = {
            {"CCC", ColumnType::Text, 50},
            {"fax", ColumnType::Text, 50},
            {"banco", ColumnType::Text, 100},
            {"email", ColumnType::Text, 100},
            {"FechaAlta", ColumnType::Text, 20},
            {"NombreComercial", ColumnType::Text, 50},
            {"DireccionPedido", ColumnType::Text, 50},
            {"PoblacionPedido", ColumnType::Text, 50},
        };
        for (const ColumnaNueva &c : columnas)
            agregaOmitiendoFallo(app, "clientes", c);
        try {
            RellenaCamposClientes(app);
        } catch (const std::exception &) {
            // the customers before the failing one keep their values
        }
    }
    if (!existe(app, "Vencimiento", "clientes")) {
        agregaOmitiendoFallo(app, "clientes", {"Vencimiento", ColumnType::Int});
        agregaOmitiendoFallo(app, "clientes", {"VencimientoDia", ColumnType::Int});
        ejecutaOmitiendoFallo(app, TPV_SQL("UPDATE Clientes SET Vencimiento =0, VencimientoDia =0"));
    }
    if (!existe(app, "CuentaContable", "clientes"))
        agregaOmitiendoFallo(app, "clientes", {"CuentaContable", ColumnType::Text, 50, "'00000000'"});
    if (!existe(app, "TarifaPresupuesto", "clientes"))
        agregaOmitiendoFallo(app, "clientes", {"TarifaPresupuesto", ColumnType::Text, 2, "'1'"});
    if (!existe(app, "ReceverQr", "clientes"))
        agregaOmitiendoFallo(app, "clientes", {"ReceverQr", ColumnType::Text, 50, "''"});
    if (!existe(app, "RecargoEquivalencia", "clientes")) {
        try {
            AnadeColumnaDelEsquema(app, QStringLiteral("Clientes"), QStringLiteral("RecargoEquivalencia"));
        } catch (const std::exception &) {
            // skipped like the other columns
        }
    }
    for (const char *tabla : {"ventas", "ventasSinzeta"}) {
        for (const char *campo : {"ReceverQr", "ReceverQrCliente"}) {
            if (existe(app, campo, tabla))
                continue;
            agregaOmitiendoFallo(app, tabla, {campo, ColumnType::Text, 50, "''"});
            ejecutaOmitiendoFallo(app, TPV_SQL_PLANTILLA("update %1 set %2=''", "ventas|ReceverQr").arg(QLatin1String(tabla), QLatin1String(campo)));
        }
    }
}

void RellenaCamposClientes(App &app)
{
    auto &de = app.state<DataEnvironment>();
    const bool tarjetaPuntos = app.state<AjustesCaja>().TarjetaPuntos;
    const QString hoy = app.clock().today().toString(QStringLiteral("dd/MM/yyyy"));
    const Recordset rs = BasePrincipal(app).execute(TPV_SQL("Select * from clientes"));
    Recordset fila = rs;
    for (fila.moveFirst(); !fila.eof(); fila.moveNext()) {
        QString fechaAlta = hoy;
        QString email = QStringLiteral("sinEMail");
        if (tarjetaPuntos) {
            const QString dni = fila.text(QStringLiteral("Dni"));
            if (esFecha(dni))
                fechaAlta = dni;
            const QString observaciones = fila.text(QStringLiteral("Observaciones"));
            email = observaciones.trimmed() == u"Sin Observaciones" ? QStringLiteral("Sin Email")
                                                                    : observaciones.left(75).trimmed();
        }
        // A customer with an empty field (null) is filled like the rest.
        de.run(QStringLiteral("ActualizaCampoCliente"),
               {QStringLiteral("-"), QStringLiteral("-"), fila.text(QStringLiteral("Telefono")), email, fechaAlta,
                fila.text(QStringLiteral("Nombre")), fila.text(QStringLiteral("poblacion")),
                fila.text(QStringLiteral("Direccion")), fila.value(QStringLiteral("CodInterno"))});
    }
}

void ActualizaEstructuraExtras(App &app)
{
    try {
        if (!existe(app, "Orden", "Extras"))
            ejecuta(app, sqlAgregaColumna(app, "extras", {"Orden", ColumnType::Int, 0, "0"}));
        if (!existe(app, "CantidadMaxima", "Extras")) {
            ejecuta(app, sqlAgregaColumna(app, "extras", {"CantidadMaxima", ColumnType::Int, 0, "0"}));
            ejecuta(app, TPV_SQL("update extras set CantidadMaxima =0"));
            // Before PedirCantidad exists no extra asks for a quantity.
            if (existe(app, "PedirCantidad", "Extras"))
                ejecuta(app, TPV_SQL("update extras set CantidadMaxima =5 where PedirCantidad <> 0"));
        }
        if (!existe(app, "pvp", "Extras"))
            ejecuta(app, sqlAgregaColumna(app, "extras", {"pvp", ColumnType::Double, 0, "0"}));
        if (!existe(app, "PedirCantidad", "Extras"))
            ejecuta(app, sqlAgregaColumna(app, "extras", {"PedirCantidad", ColumnType::YesNo, 0, "no"}));
        if (!existe(app, "pvpcero", "Extras"))
            ejecuta(app, sqlAgregaColumna(app, "extras", {"pvpcero", ColumnType::YesNo, 0, "no"}));

        // The extras' prices follow their articles' first price at every start
        // (a row already matching is left alone: it costs no commit on disk);
        // an extra whose article costs nothing is marked free for good.
        // Only the rows the read found out of step are written, in one
        // transaction; each write still names what it changes.
        const Recordset extras = BasePrincipal(app).execute(TPV_SQL("select * from extras"));
        struct Cambio {
            QVariant grupo, articulo;
            double precio;
        };
        std::vector<Cambio> cambios;
        Recordset fila = extras;
        for (fila.moveFirst(); !fila.eof(); fila.moveNext()) {
            if (fila.yes(QStringLiteral("pvpcero")))
                continue;
            const QVariant articulo = fila.value(QStringLiteral("CodArticulo"));
            const double precio = DamePvp1Articulo(app, articulo.toString());
            const bool alDia = precio != 0 && !fila.isNull(QStringLiteral("PedirCantidad"))
                               && !fila.yes(QStringLiteral("PedirCantidad")) && !fila.isNull(QStringLiteral("pvp"))
                               && fila.value(QStringLiteral("pvp")).toDouble() == precio;
            if (!alDia)
                cambios.push_back({fila.value(QStringLiteral("codextras")), articulo, precio});
        }
        if (cambios.empty())
            return;
        db::Transaction tx(BasePrincipal(app).session());
        for (const Cambio &c : cambios) {
            if (c.precio != 0)
                ejecuta(app,
                        TPV_SQL("UPDATE extras SET PedirCantidad = ?, pvp = ? WHERE codextras = ? AND CodArticulo = ? "
                                "AND (PedirCantidad IS NULL OR PedirCantidad <> ? OR pvp IS NULL OR pvp <> ?)"),
                        {false, c.precio, c.grupo, c.articulo, false, c.precio});
            else
                ejecuta(app, TPV_SQL("UPDATE extras SET pvpcero = ?, PedirCantidad = ?, pvp = 0 "
                                            "WHERE codextras = ? AND CodArticulo = ?"),
                        {true, false, c.grupo, c.articulo});
        }
        tx.commit();
    } catch (const std::exception &) {
        EscribeLog(app, QStringLiteral("Error al actualizar los extras"));
    }
}

void ActualizaEstructuraEscandallos(App &app)
{
    try {
        // A missing table is made whole by the schema pass.
        if (!BasePrincipal(app).session().tableExists(QStringLiteral("Escandallos")) || existe(app, "loca", "Escandallos"))
            return;
        AnadeColumnaDelEsquema(app, QStringLiteral("Escandallos"), QStringLiteral("loca"));
    } catch (const std::exception &) {
        EscribeLog(app, QStringLiteral("Error al actualizar los escandallos"));
    }
}

void ActualizaEstructuraOperadores(App &app)
{
    if (existe(app, "ClaveWeb", "Operadores"))
        return;
    agregaOmitiendoFallo(app, "Operadores", {"ClaveWeb", ColumnType::Text, 250});
    ejecutaOmitiendoFallo(app, TPV_SQL("update operadores set ClaveWeb =''"));
}

void AnadeColumnaDelEsquema(App &app, const QString &tabla, const QString &campo)
{
    for (const db::SchemaTable &t : db::currentSchema()) {
        if (t.name.compare(tabla, Qt::CaseInsensitive) != 0 || t.extends)
            continue;
        if (const db::SchemaColumn *c = t.column(campo)) {
            ejecuta(app, db::addColumnSql(t, *c, BasePrincipal(app).engine()));
            return;
        }
    }
    // "extend table" blocks are merged into their table by currentSchema().
    throw DbError(ErrorKind::Other, QStringLiteral("El esquema no declara %1.%2").arg(tabla, campo));
}

void AmpliaTextosParametros(App &app)
{
    if (BasePrincipal(app).engine() != Engine::PostgreSQL)
        return;
    ejecuta(app, TPV_SQL_SERVIDOR("ALTER TABLE parametros ALTER COLUMN descripcion TYPE citext"));
    ejecuta(app, TPV_SQL_SERVIDOR("ALTER TABLE parametros ALTER COLUMN valor TYPE citext"));
}

void AmpliaCodigoContadores(App &app)
{
    if (BasePrincipal(app).engine() != Engine::PostgreSQL) {
        Aviso(app, QStringLiteral("Error fatal") + QChar(13)
                       + QStringLiteral("No se puede ampliar el campo de la tabla ContadorDocumentos"));
        return;
    }
    try {
        db::Connection &s = BasePrincipal(app).session();
        db::Transaction tx(s);
        // Only the key: the catalogue also lists the NOT NULL checks.
        const Recordset rs = s.query(TPV_SQL_SERVIDOR(
            "SELECT constraint_name::text AS constraint_name FROM information_schema.table_constraints "
            "WHERE table_schema = current_schema() AND lower(table_name) = 'contadordocumentos' "
            "AND constraint_type = 'PRIMARY KEY'"));
        if (rs.isEmpty())
            throw DbError(ErrorKind::Other, QStringLiteral("ContadorDocumentos no tiene clave"));
        s.execute(TPV_SQL_SERVIDOR_PLANTILLA("ALTER TABLE ContadorDocumentos DROP CONSTRAINT %1", "contadordocumentos_pkey")
                      .arg(comillasIdentificador(rs.text(QStringLiteral("constraint_name")))));
        s.execute(TPV_SQL_SERVIDOR("ALTER TABLE ContadorDocumentos ALTER COLUMN Codigo TYPE citext, "
                                   "ALTER COLUMN Codigo SET NOT NULL"));
        s.execute(TPV_SQL_SERVIDOR("ALTER TABLE ContadorDocumentos ADD PRIMARY KEY (Codigo)"));
        tx.commit();
    } catch (const std::exception &) {
        // rolled back: the table stays as it was
    }
}

} // namespace tpv
