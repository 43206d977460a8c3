#include "startup/actualiza_esquema.h"

#include "core/app.h"
#include "core/articulos.h"
#include "core/avisos.h"
#include "core/base_principal.h"
#include "core/data_environment.h"
#include "core/errores.h"
#include "core/formato.h"
#include "core/puntero_raton.h"
#include "core/sondas_columnas.h"
#include "core/totales_documento.h"
#include "core/registro_diario.h"
#include "core/reservas_dia.h"
#include "core/sub_transaction.h"
#include "platform/schema.h"
#include "platform/statement_registry.h"
#include "startup/parametros_globales.h"
#include "startup/servicios_inicio.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_conexion.h"
#include "state/parametros_cierre.h"
#include "core/venta_abierta.h"
#include "state/parametros_pantalla_ventas.h"
#include "ui/mensajes_pantalla.h"

#include <QDateTime>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>

namespace tpv {

namespace {

// A row of a recordset as statement parameters.
QVariantList FilaParametros(const db::Recordset::Row &fila)
{
    return QVariantList(fila.begin(), fila.end());
}

using CuerpoPaso = std::function<void(db::Connection &)>;

// Runs one step on the connection: its own transaction, the schema turn,
// and on failure nothing changed and one day-log line.
bool PasoEsquema(App &app, db::Connection &conn, const QString &nombre, const CuerpoPaso &cuerpo,
          const QString &prefijoLog = QString())
{
    try {
        db::Transaction tx(conn);
        db::lockSchemaChanges(conn);
        cuerpo(conn);
        tx.commit();
        return true;
    } catch (const std::exception &e) {
        EscribeLog(app, prefijoLog.isEmpty()
                            ? QStringLiteral("Error al actualizar la base de datos (%1): %2").arg(nombre, TextoErrorRegistro(e))
                            : prefijoLog + TextoErrorRegistro(e));
        return false;
    }
}

bool PasoEsquema(App &app, const QString &nombre, const CuerpoPaso &cuerpo, const QString &prefijoLog = QString())
{
    return PasoEsquema(app, SesionPrincipal(app), nombre, cuerpo, prefijoLog);
}

bool EsMotorServidor(const db::Connection &conn)
{
    return conn.engine() == db::Engine::PostgreSQL;
}

bool TieneColumnaEsquema(db::Connection &conn, const QString &tabla, const QString &columna)
{
    return conn.columnNames(tabla).contains(columna, Qt::CaseInsensitive);
}

const db::SchemaTable &TablaDeclaradaEsquema(const std::vector<db::SchemaTable> &esquema, const QString &tabla)
{
    for (const db::SchemaTable &t : esquema)
        if (t.name.compare(tabla, Qt::CaseInsensitive) == 0)
            return t;
    throw db::DbError(db::ErrorKind::Other, QStringLiteral("La tabla %1 no está en el esquema").arg(tabla));
}

const std::vector<db::SchemaTable> &EsquemaActual()
{
    static const std::vector<db::SchemaTable> esquema = db::currentSchema();
    return esquema;
}

// Adds the column as the current schema declares it; true when it was
// missing.
bool AnadeColumnaDeclarada(db::Connection &conn, const QString &tabla, const QString &columna,
                  const std::vector<db::SchemaTable> &esquema = EsquemaActual())
{
    if (TieneColumnaEsquema(conn, tabla, columna))
        return false;
    const db::SchemaTable &t = TablaDeclaradaEsquema(esquema, tabla);
    const db::SchemaColumn *c = t.column(columna);
    if (!c)
        throw db::DbError(db::ErrorKind::Other, QStringLiteral("La columna %1 de %2 no está en el esquema").arg(columna, tabla));
    conn.execute(db::addColumnSql(t, *c, conn.engine()));
    return true;
}

// Creates the table as the current schema declares it; true when it was
// missing.
bool CreaTablaDeclarada(db::Connection &conn, const QString &tabla)
{
    if (conn.tableExists(tabla))
        return false;
    const db::SchemaTable &t = TablaDeclaradaEsquema(EsquemaActual(), tabla);
    conn.execute(db::createTableSql(t, conn.engine()));
    for (const db::SchemaIndex &indice : t.indexes)
        conn.execute(db::createIndexSql(t, indice));
    return true;
}

// The server's type name of a column ("integer", "smallint", "text", ...);
// empty on a desktop file, whose columns take any number.
QString TipoColumnaEnServidor(db::Connection &conn, const QString &tabla, const QString &columna)
{
    if (!EsMotorServidor(conn))
        return {};
    const db::Recordset rs = conn.query(
        TPV_SQL_SERVIDOR("SELECT data_type FROM information_schema.columns WHERE table_schema = current_schema() "
                         "AND lower(table_name) = lower(CAST(? AS text)) AND lower(column_name) = lower(CAST(? AS text))"),
        {tabla, columna});
    return rs.isEmpty() ? QString() : rs.text(QStringLiteral("data_type"));
}

bool EsTipoNumericoServidor(const QString &tipo)
{
    static const QSet<QString> numericos{QStringLiteral("smallint"), QStringLiteral("integer"), QStringLiteral("bigint"),
                                         QStringLiteral("real"), QStringLiteral("double precision"),
                                         QStringLiteral("numeric")};
    return numericos.contains(tipo);
}

// Whole number held by a text, if it is one.
std::optional<long long> EnteroDeTexto(const QString &texto)
{
    bool ok = false;
    const long long n = texto.trimmed().toLongLong(&ok);
    return ok ? std::optional<long long>(n) : std::nullopt;
}

} // namespace

bool CreaCampoResponsableAparcados(App &app)
{
    return PasoEsquema(app, QStringLiteral("Aparcados.Responsable"), [](db::Connection &conn) {
        if (AnadeColumnaDeclarada(conn, QStringLiteral("Aparcados"), QStringLiteral("Responsable")))
            conn.execute(TPV_SQL("UPDATE Aparcados SET Responsable = Operador"));
    });
}

bool CreaCamposReferenciaLinea(App &app)
{
    // Every open table's line table may be visited: the busy pointer shows
    // for the whole step.
    const PunteroEsperaMientras espera;
    bool todo = true;
    const auto columna = [&](const QString &tabla, const QString &nombre, const QString &llenado = QString()) {
        todo &= PasoEsquema(app, tabla + u'.' + nombre, [&](db::Connection &conn) {
            if (AnadeColumnaDeclarada(conn, tabla, nombre) && !llenado.isEmpty())
                conn.execute(llenado);
        });
    };
    db::Connection &c1 = SesionPrincipal(app);
    columna(QStringLiteral("mesas"), QStringLiteral("ReferenciaLinea"));
    columna(QStringLiteral("mesas"), QStringLiteral("ClaveLinea"));
    if (EsMotorServidor(c1))
        columna(QStringLiteral("mesas"), QStringLiteral("IdTemporal"), TPV_SQL("UPDATE mesas SET IdTemporal = 0"));
    if (!EsMotorServidor(c1)) {
        // The line table of each table of the floor plan, named by its number.
        QStringList tablas;
        try {
            for (db::Recordset rs = c1.query(TPV_SQL("SELECT nMesa FROM DefMesas")); !rs.eof(); rs.moveNext())
                tablas << rs.text(QStringLiteral("nMesa")).trimmed();
        } catch (const db::DbError &e) {
            EscribeLog(app, QStringLiteral("Error al actualizar la base de datos (DefMesas): ") + e.message());
            todo = false;
        }
        for (const QString &tabla : tablas) {
            if (tabla.isEmpty() || !std::all_of(tabla.begin(), tabla.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
                continue;
            todo &= PasoEsquema(app, tabla + QStringLiteral(".ReferenciaLinea"), [&](db::Connection &conn) {
                if (conn.tableExists(tabla) && !TieneColumnaEsquema(conn, tabla, QStringLiteral("ReferenciaLinea")))
                    conn.execute(TPV_SQL_ESCRITORIO_PLANTILLA("ALTER TABLE \"%1\" ADD COLUMN ReferenciaLinea integer",
                                                              "zonas")
                                     .arg(tabla));
            });
        }
    }
    columna(QStringLiteral("Aparcados"), QStringLiteral("ReferenciaLinea"));
    columna(QStringLiteral("AparcadosPedidos"), QStringLiteral("ReferenciaLinea"));
    columna(QStringLiteral("Aparcados"), QStringLiteral("Nlinea_mesa"));
    columna(QStringLiteral("AparcadosPedidos"), QStringLiteral("Nlinea_mesa"));
    return todo;
}

bool CreaCampoSerieOffline(App &app)
{
    return PasoEsquema(app, QStringLiteral("EquiposRedOnline.SerieOffline"), [](db::Connection &conn) {
        AnadeColumnaDeclarada(conn, QStringLiteral("EquiposRedOnline"), QStringLiteral("SerieOffline"));
    });
}

bool CreaCampoRectificacion(App &app)
{
    db::Connection &c = SesionPrincipal(app);
    if (TieneColumnaEsquema(c, QStringLiteral("VentasSinZeta"), QStringLiteral("Rectificacion"))
        && TieneColumnaEsquema(c, QStringLiteral("Ventas"), QStringLiteral("Rectificacion")))
        return true;
    return PasoEsquema(app, QStringLiteral("Ventas.Rectificacion"), [](db::Connection &conn) {
        AnadeColumnaDeclarada(conn, QStringLiteral("VentasSinZeta"), QStringLiteral("Rectificacion"));
        AnadeColumnaDeclarada(conn, QStringLiteral("Ventas"), QStringLiteral("Rectificacion"));
    });
}

bool CreaZetaPrepagos(App &app)
{
    db::Connection &c = SesionPrincipal(app);
    if (!c.tableExists(QStringLiteral("PrepagosReserva"))
        || TieneColumnaEsquema(c, QStringLiteral("PrepagosReserva"), QStringLiteral("Z")))
        return true;
    return PasoEsquema(app, QStringLiteral("PrepagosReserva.Z"), [](db::Connection &conn) {
        // Rows taken before the closings counted prepayments belong to no
        // open period: their cash was already in the movements of its Z.
        if (AnadeColumnaDeclarada(conn, QStringLiteral("PrepagosReserva"), QStringLiteral("Z")))
            conn.execute(TPV_SQL("UPDATE PrepagosReserva SET Z = -1"));
    });
}

bool ConviertePrepagosReservas(App &app, int *convertidas)
{
    int hechas = 0;
    const bool bien = PasoEsquema(app, QStringLiteral("Prepagos de reservas"), [&](db::Connection &conn) {
        const std::vector<db::SchemaTable> esquema = db::currentSchema();
        db::applySchema(conn, {TablaDeclaradaEsquema(esquema, QStringLiteral("PrepagosReserva"))});
        hechas = ConviertePrepagosTecleados(app, app.state<AjustesCaja>().CajaDefecto);
    });
    if (convertidas)
        *convertidas = bien ? hechas : 0;
    return bien;
}

bool CreaPerfilCocinaDefecto(App &app)
{
    // Databases made before the schema gave the profiles table its default
    // row lack it; a later upgrade leaves a bar's own choice alone.
    if (app.state<ParametrosCierre>().VersionBaseDatos >= kVersionPerfilCocinaDefecto)
        return true;
    return PasoEsquema(
        app, QStringLiteral("ImpresorasRemotasPerfiles"),
        [](db::Connection &conn) {
            const QString tabla = QStringLiteral("ImpresorasRemotasPerfiles");
            db::applySchema(conn, {TablaDeclaradaEsquema(db::currentSchema(), tabla)});
            db::addStartingRows(conn, tabla);
        },
        QStringLiteral("Error en ModificaEstrucuta de impresoras remotas "));
}

bool CreaCamposReservasPlano(App &app)
{
    bool todo = true;
    const auto columna = [&](const QString &tabla, const QString &nombre, const QString &llenado = QString()) {
        todo &= PasoEsquema(app, tabla + u'.' + nombre, [&](db::Connection &conn) {
            if (AnadeColumnaDeclarada(conn, tabla, nombre) && !llenado.isEmpty())
                conn.execute(llenado);
        });
    };
    columna(QStringLiteral("Reservas"), QStringLiteral("nReserva"), TPV_SQL("UPDATE Reservas SET nReserva = id"));
    for (const char *nombre : {"DuracionMin", "Duracion", "FechaContinuacion", "lugar", "reserva_cover",
                               "observaciones_local", "DniCliente", "Telefono", "Observaciones", "CodigoArticulo",
                               "DescripcionArticulo", "Prepago", "Presupuesto", "StatusPalvo", "OtrasObservaciones",
                               "FechaHoraReserva", "numerodocumento"})
        columna(QStringLiteral("Reservas"), QString::fromLatin1(nombre));
    columna(QStringLiteral("LugaresServicios"), QStringLiteral("reservasolopalvo"));
    return todo;
}

bool CreaCampoEnvioCocina(App &app)
{
    return PasoEsquema(app, QStringLiteral("DefMesas.CantidadEnvioCocina"), [](db::Connection &conn) {
        if (AnadeColumnaDeclarada(conn, QStringLiteral("DefMesas"), QStringLiteral("CantidadEnvioCocina")))
            conn.execute(TPV_SQL("UPDATE DefMesas SET CantidadEnvioCocina = 0"));
    });
}

bool ConvierteCantidadPedida(App &app)
{
    if (!EsMotorServidor(SesionPrincipal(app)))
        return true;
    return PasoEsquema(app, QStringLiteral("mesas.CantidadPedida"), [](db::Connection &conn) {
        if (AnadeColumnaDeclarada(conn, QStringLiteral("mesas"), QStringLiteral("CantidadPedida"))) {
            conn.execute(TPV_SQL("UPDATE mesas SET CantidadPedida = 0"));
            return;
        }
        // An older column of another type becomes a real number; the
        // quantities of the open tables stay as they are.
        if (TipoColumnaEnServidor(conn, QStringLiteral("mesas"), QStringLiteral("CantidadPedida")) != u"double precision")
            conn.execute(TPV_SQL_SERVIDOR("ALTER TABLE mesas ALTER COLUMN CantidadPedida TYPE double precision "
                                          "USING CAST(CAST(CantidadPedida AS text) AS double precision), "
                                          "ALTER COLUMN CantidadPedida SET DEFAULT 0"));
    });
}

bool ActualizaComensalesVentas(App &app)
{
    return PasoEsquema(app, QStringLiteral("nComensales"), [](db::Connection &conn) {
        // A desktop file keeps any whole number in the column already.
        if (TipoColumnaEnServidor(conn, QStringLiteral("VentasSinZeta"), QStringLiteral("nComensales")) == u"smallint") {
            conn.execute(TPV_SQL_SERVIDOR("ALTER TABLE VentasSinZeta ALTER COLUMN nComensales TYPE integer"));
            if (TipoColumnaEnServidor(conn, QStringLiteral("Ventas"), QStringLiteral("nComensales")) == u"smallint")
                conn.execute(TPV_SQL_SERVIDOR("ALTER TABLE Ventas ALTER COLUMN nComensales TYPE integer"));
        }
        AnadeColumnaDeclarada(conn, QStringLiteral("Aparcados"), QStringLiteral("Grupo"));
    });
}

int CorrigePrecioUnitarioLineas(App &app)
{
    int corregidas = 0;
    const bool ok = PasoEsquema(app, QStringLiteral("PUnitario"), [&](db::Connection &conn) {
        corregidas = 0;
        for (const char *nombre : {"LineasVentas", "LineasVentasSinZeta"}) {
            const QString tabla = QString::fromLatin1(nombre);
            const db::Recordset rs = conn.query(
                TPV_SQL_PLANTILLA("SELECT Documento, Linea, Cantidad, PUnitario, Numerico FROM %1 WHERE PUnitario = Cantidad",
                                  "LineasVentas")
                    .arg(tabla));
            for (int i = 0; i < rs.recordCount(); ++i) {
                const QVariantList fila = FilaParametros(rs.row(i));
                const double cantidad = fila.at(2).toDouble();
                const double unitario = fila.at(3).toDouble();
                const Centimos importe = ACentimos(fila.at(4).toDouble());
                const double esperado = cantidad == 0 ? 0 : DeCentimos(importe) / cantidad;
                if (importe == 0 || ACentimos(unitario) == ACentimos(esperado))
                    continue;
                // Only the unit price: the line amount and the document's
                // totals are what was charged and stay as stored.
                corregidas += conn.execute(
                    TPV_SQL_PLANTILLA("UPDATE %1 SET PUnitario = ? WHERE Documento = ? AND Linea = ? AND PUnitario = Cantidad",
                                      "LineasVentas")
                        .arg(tabla),
                    {esperado, fila.at(0), fila.at(1)});
            }
        }
    });
    return ok ? corregidas : -1;
}

bool CreaTablasIvasTotales(App &app)
{
    return PasoEsquema(app, QStringLiteral("IVASTOTALES"), [](db::Connection &conn) {
        CreaTablaDeclarada(conn, QStringLiteral("IVASTOTALES"));
        CreaTablaDeclarada(conn, QStringLiteral("MesasBorradas"));
    });
}

namespace {

// The batch tables, each when missing, then the articles' further barcodes
// and batch columns.
void CreaTablasLotes(db::Connection &conn)
{
    for (const char *tabla : {"Lotes", "ArticulosProveedor", "AutoLotes", "LotesHistorico"})
        CreaTablaDeclarada(conn, QString::fromLatin1(tabla));
    for (const char *columna : {"codigobarras2", "codigobarras3", "codigobarras4", "codigobarras5", "codigobarras6",
                                "DiasCaduca", "UnidadesPeso", "TieneLotes"})
        AnadeColumnaDeclarada(conn, QStringLiteral("MaestroArticulos"), QString::fromLatin1(columna));
}

} // namespace

bool ActualizaEstructuraArticulosFamilias(App &app)
{
    const bool ok = PasoEsquema(app, QStringLiteral("Lotes"), [](db::Connection &conn) {
        if (!TieneColumnaEsquema(conn, QStringLiteral("MaestroArticulos"), QStringLiteral("codigobarras2")))
            CreaTablasLotes(conn);
        AnadeColumnaDeclarada(conn, QStringLiteral("MaestroFamilia"), QStringLiteral("Padre"));
    });
    if (!ok)
        return false;
    return ActualizaCalificadores(app);
}

bool CreaCamposAlmacenProductos(App &app)
{
    const QDateTime ahora = app.clock().now();
    return PasoEsquema(app, QStringLiteral("AlmacenProductos"), [&](db::Connection &conn) {
        if (AnadeColumnaDeclarada(conn, QStringLiteral("AlmacenProductos"), QStringLiteral("FechaHora")))
            conn.execute(TPV_SQL("UPDATE AlmacenProductos SET FechaHora = ?"), {ahora});
        if (AnadeColumnaDeclarada(conn, QStringLiteral("AlmacenProductos"), QStringLiteral("Remoto")))
            conn.execute(TPV_SQL("UPDATE AlmacenProductos SET Remoto = ?"), {false});
    });
}

bool RellenaPadreFamilias(App &app)
{
    return PasoEsquema(app, QStringLiteral("MaestroFamilia.Padre"), [](db::Connection &conn) {
        conn.execute(TPV_SQL("UPDATE MaestroFamilia SET Padre = 'XX' WHERE Padre IS NULL"));
    });
}

bool CreaArticuloPrepago(App &app)
{
    const double tipoIva = app.state<EstadoVenta>().IvaDefecto;
    return PasoEsquema(app, QStringLiteral("Prepago"), [&](db::Connection &) {
        if (ExisteArticulo(app, QStringLiteral("0099")))
            return;
        // The one insert of the prepayment article, the one a reservation's
        // prepayment also adds it with.
        CreaArticuloPrepagoSiFalta(app, tipoIva);
    });
}

namespace {

const QString kLogErrorCalificadores = QStringLiteral("Error al actualizar los calificadores. ");

void AjustaTipoCalificaFamilia(db::Connection &conn)
{
    if (EsTipoNumericoServidor(TipoColumnaEnServidor(conn, QStringLiteral("MaestroFamilia"), QStringLiteral("TipoCalifica"))))
        conn.execute(TPV_SQL_SERVIDOR("ALTER TABLE MaestroFamilia ALTER COLUMN TipoCalifica DROP DEFAULT, "
                                      "ALTER COLUMN TipoCalifica TYPE citext USING CAST(TipoCalifica AS text), "
                                      "ALTER COLUMN TipoCalifica SET DEFAULT '0'"));
}

} // namespace

bool ActualizaCalificadores(App &app)
{
    bool convertidos = false;
    bool ok = PasoEsquema(app, QStringLiteral("Calificadores"), [&](db::Connection &conn) {
        convertidos = false;
        if (conn.tableExists(QStringLiteral("CalificadorGrupo")))
            return;
        CreaTablaDeclarada(conn, QStringLiteral("CalificadorGrupo"));
        for (const char *columna : {"grupo_id", "Autoborrado", "orden"})
            AnadeColumnaDeclarada(conn, QStringLiteral("Calificadores"), QString::fromLatin1(columna));
        long long grupos[3] = {0, 0, 0};
        const char *nombres[3] = {"Comidas", "Bebidas", "Otros"};
        for (int i = 0; i < 3; ++i) {
            conn.execute(TPV_SQL("INSERT INTO CalificadorGrupo (Descripcion, Obligado, orden, VerTodos) VALUES (?, ?, ?, ?)"),
                         {QString::fromLatin1(nombres[i]), false, i + 1, false});
            grupos[i] = conn.query(TPV_SQL("SELECT MAX(Id) FROM CalificadorGrupo WHERE Descripcion = ?"),
                                   {QString::fromLatin1(nombres[i])})
                            .value(0)
                            .toLongLong();
        }
        // Regrouped in place: a qualifier is never deleted, and one whose
        // code is not a number from 0 to 999 stays as it is.
        int orden = 0;
        for (db::Recordset rs = conn.query(TPV_SQL("SELECT Codigo, Descripcion FROM Calificadores ORDER BY Descripcion, Codigo"));
             !rs.eof(); rs.moveNext()) {
            const QString codigo = rs.text(QStringLiteral("Codigo"));
            const std::optional<long long> n = EnteroDeTexto(codigo);
            if (!n || *n < 0 || *n > 999)
                continue;
            const int g = *n < 50 ? 0 : (*n < 100 ? 1 : 2);
            conn.execute(TPV_SQL("UPDATE Calificadores SET grupo_id = ?, Autoborrado = ?, orden = ? WHERE Codigo = ?"),
                         {grupos[g], false, g == 0 ? QVariant(++orden) : QVariant(0), codigo});
        }
        convertidos = true;
    }, kLogErrorCalificadores);
    if (convertidos)
        Aviso(app, QStringLiteral("Calificadores actualizados, recuerde actualizar el backoffice"));

    ok &= PasoEsquema(app, QStringLiteral("CalificadorDefecto"), [](db::Connection &conn) {
        if (TieneColumnaEsquema(conn, QStringLiteral("MaestroArticulos"), QStringLiteral("CalificadorObligatorio"))) {
            AjustaTipoCalificaFamilia(conn);
            return;
        }
        AnadeColumnaDeclarada(conn, QStringLiteral("MaestroArticulos"), QStringLiteral("CalificadorObligatorio"));
        AnadeColumnaDeclarada(conn, QStringLiteral("MaestroArticulos"), QStringLiteral("CalificadorDefecto"));
        conn.execute(TPV_SQL("UPDATE MaestroArticulos SET CalificadorObligatorio = 0, CalificadorDefecto = 0"));
        const db::Recordset familias = conn.query(TPV_SQL("SELECT Codigo, TipoCalifica FROM MaestroFamilia"));
        for (int i = 0; i < familias.recordCount(); ++i) {
            const QVariantList f = FilaParametros(familias.row(i));
            const std::optional<long long> tipo = EnteroDeTexto(f.at(1).toString());
            if (tipo && *tipo > 0)
                conn.execute(TPV_SQL("UPDATE MaestroArticulos SET CalificadorDefecto = ? WHERE CodigoFamilia = ?"),
                             {*tipo, f.at(0)});
        }
        AjustaTipoCalificaFamilia(conn);
        conn.execute(TPV_SQL("UPDATE MaestroFamilia SET TipoCalifica = '0'"));
    }, kLogErrorCalificadores);
    return ok;
}

namespace {

void RecalculaAnulados(db::Connection &conn)
{
    conn.execute(TPV_SQL("UPDATE VentasSinZeta SET EstoyAnulado = 0"));
    conn.execute(TPV_SQL("UPDATE Ventas SET EstoyAnulado = 0"));
    // One statement per table: whatever period the annulling document is in.
    for (const QString &sql :
         {TPV_SQL("UPDATE Ventas SET EstoyAnulado = ? WHERE Documento IN "
                  "(SELECT DocumentoAnula FROM VentasSinZeta WHERE DocumentoAnula <> '0' "
                  "UNION SELECT DocumentoAnula FROM Ventas WHERE DocumentoAnula <> '0')"),
          TPV_SQL("UPDATE VentasSinZeta SET EstoyAnulado = ? WHERE Documento IN "
                  "(SELECT DocumentoAnula FROM VentasSinZeta WHERE DocumentoAnula <> '0' "
                  "UNION SELECT DocumentoAnula FROM Ventas WHERE DocumentoAnula <> '0')")})
        conn.execute(sql, {true});
}

} // namespace

bool RecalculaEstoyAnulado(App &app)
{
    return PasoEsquema(app, QStringLiteral("EstoyAnulado"), RecalculaAnulados);
}

bool CreaEstoyAnulado(App &app)
{
    const PunteroEsperaMientras espera;
    return PasoEsquema(app, QStringLiteral("EstoyAnulado"), [](db::Connection &conn) {
        AnadeColumnaDeclarada(conn, QStringLiteral("Ventas"), QStringLiteral("EstoyAnulado"));
        AnadeColumnaDeclarada(conn, QStringLiteral("VentasSinZeta"), QStringLiteral("EstoyAnulado"));
        RecalculaAnulados(conn);
    });
}

bool QuitaIdVentas(App &app)
{
    if (!EsMotorServidor(SesionPrincipal(app)))
        return true;
    return PasoEsquema(app, QStringLiteral("QuitaIdVentas"), [&app](db::Connection &conn) {
        // Each statement on its own: a constraint or column already gone,
        // or one another constraint still holds, is passed over.
        const auto intenta = [&](const QString &sql) {
            try {
                SubTransaction sub(conn);
                conn.execute(sql);
                sub.commit();
            } catch (const std::exception &e) {
                EscribeLog(app, QStringLiteral("QuitaIdVentas ") + TextoErrorRegistro(e));
            }
        };
        const db::Recordset claves = conn.query(TPV_SQL_SERVIDOR(
            "SELECT c.conname AS nombre, t.relname AS tabla FROM pg_constraint c JOIN pg_class t ON t.oid = c.conrelid "
            "WHERE c.contype IN ('p', 'u') AND c.conname ILIKE '%lineasve%' "
            "AND lower(t.relname) IN ('lineasventas', 'lineasventassinzeta') ORDER BY c.conname"));
        for (int i = 0; i < claves.recordCount(); ++i) {
            const QString nombre = claves.row(i).at(0).toString();
            const QString tabla = claves.row(i).at(1).toString().toLower() == u"lineasventas"
                                      ? QStringLiteral("LineasVentas")
                                      : QStringLiteral("LineasVentasSinZeta");
            const QString citado = u'"' + QString(nombre).replace(u'"', QStringLiteral("\"\"")) + u'"';
            intenta(TPV_SQL_SERVIDOR_PLANTILLA("ALTER TABLE %1 DROP CONSTRAINT %2", "LineasVentas|\"x\"").arg(tabla, citado));
        }
        for (const char *tabla : {"LineasVentas", "LineasVentasSinZeta", "Ventas", "VentasSinZeta"})
            if (TieneColumnaEsquema(conn, QString::fromLatin1(tabla), QStringLiteral("id")))
                intenta(TPV_SQL_SERVIDOR_PLANTILLA("ALTER TABLE %1 DROP COLUMN id", "Ventas").arg(QLatin1String(tabla)));
    });
}

bool CreaTablasIdiomas(App &app)
{
    if (!EsMotorServidor(SesionPrincipal(app)))
        return true;
    return PasoEsquema(app, QStringLiteral("Idiomas"), [](db::Connection &conn) {
        for (const char *tabla : {"ArticuloIdioma", "CalificadoresIdioma", "CategoriaTiendaOnlineIdioma", "FamiliaIdioma", "Idioma"})
            CreaTablaDeclarada(conn, QString::fromLatin1(tabla));
    });
}

bool RellenaNulosClientes(App &app)
{
    // A desktop file keeps its customers' empty fields as they are.
    if (!EsMotorServidor(SesionPrincipal(app)))
        return true;
    return PasoEsquema(app, QStringLiteral("Clientes"), [](db::Connection &conn) {
        for (const QString &sql : {TPV_SQL("UPDATE Clientes SET CCC = '-' WHERE CCC IS NULL"),
                                   TPV_SQL("UPDATE Clientes SET fax = '-' WHERE fax IS NULL"),
                                   TPV_SQL("UPDATE Clientes SET email = 'Sin Email' WHERE email IS NULL"),
                                   TPV_SQL("UPDATE Clientes SET NombreComercial = Nombre WHERE NombreComercial IS NULL"),
                                   TPV_SQL("UPDATE Clientes SET DireccionPedido = Direccion WHERE DireccionPedido IS NULL"),
                                   TPV_SQL("UPDATE Clientes SET FechaAlta = '01/01/2010' WHERE FechaAlta IS NULL"),
                                   TPV_SQL("UPDATE Clientes SET PoblacionPedido = Direccion WHERE PoblacionPedido IS NULL"),
                                   TPV_SQL("UPDATE Clientes SET Vencimiento = 0 WHERE Vencimiento IS NULL"),
                                   TPV_SQL("UPDATE Clientes SET VencimientoDia = 0 WHERE VencimientoDia IS NULL"),
                                   TPV_SQL("UPDATE Clientes SET TarifaPresupuesto = '1' WHERE TarifaPresupuesto IS NULL")})
            conn.execute(sql);
    });
}

bool ActualizaDescripcionCajonTipo(App &app)
{
    return PasoEsquema(app, QStringLiteral("CAJON_TIPO"), [](db::Connection &conn) {
        conn.execute(TPV_SQL("UPDATE Parametros SET Descripcion = ? WHERE Codigo = 'CAJON_TIPO'"),
                     {QStringLiteral("1 CashDro 2 CashLogic 3 CG 4 Glory 5 VNE 6 Gunnebo 7 Cashkeeper")});
    });
}

QString DameCapacidadSegunFoto(QString &foto)
{
    bool ok = false;
    const double valor = foto.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(valor)) {
        foto = QStringLiteral("1");
        return DameCapacidadSegunFoto(foto);
    }
    const double redondo = std::nearbyint(valor);
    if (redondo < std::numeric_limits<short>::min() || redondo > std::numeric_limits<short>::max())
        return QStringLiteral("0#0");
    switch (int(redondo)) {
    case 2: case 3: case 4: case 13: case 14: case 15: case 19:
        return QStringLiteral("8#4");
    case 5: case 6: case 7: case 16:
        return QStringLiteral("10#5");
    case 8: case 20: case 21: case 22:
        return QStringLiteral("2#1");
    case 10: case 11: case 12: case 18: case 23:
        return QStringLiteral("6#3");
    case 1: case 9: case 17: case 24: case 25: case 26: case 27:
        return QStringLiteral("4#2");
    default:
        return QStringLiteral("0#0");
    }
}

namespace {

void PonCapacidadesMesas(db::Connection &conn)
{
    const db::Recordset rs = conn.query(TPV_SQL("SELECT nMesa, Foto FROM DefMesas"));
    for (int i = 0; i < rs.recordCount(); ++i) {
        const QVariantList fila = FilaParametros(rs.row(i));
        const QString leida = fila.at(1).toString();
        QString foto = leida;
        const QStringList partes = DameCapacidadSegunFoto(foto).split(u'#');
        // A table whose row refuses the change keeps no capacity; the
        // others still get theirs. The capacity follows the picture read: a
        // table whose picture another till changed meanwhile is left alone.
        try {
            SubTransaction cambio(conn);
            conn.execute(TPV_SQL("UPDATE DefMesas SET MaxPax = ?, MinPax = ? WHERE nMesa = ? AND COALESCE(Foto, '') = ?"),
                         {partes.at(0).toInt(), partes.at(1).toInt(), fila.at(0), leida});
            cambio.commit();
        } catch (const db::DbError &) {
        }
    }
}

} // namespace

bool ActualizaCapacidadMesas(App &app)
{
    return PasoEsquema(app, QStringLiteral("Capacidad mesas"), PonCapacidadesMesas);
}

bool CreaCamposCapacidadMesas(App &app)
{
    return PasoEsquema(app, QStringLiteral("DefMesas.MaxPax"), [&app](db::Connection &conn) {
        const bool max = AnadeColumnaDeclarada(conn, QStringLiteral("DefMesas"), QStringLiteral("MaxPax"));
        const bool min = AnadeColumnaDeclarada(conn, QStringLiteral("DefMesas"), QStringLiteral("MinPax"));
        if (max) {
            conn.execute(TPV_SQL("UPDATE DefMesas SET MaxPax = 0, MinPax = 0"));
            // Within this step: tables that could not be read keep the
            // columns missing, and the next start adds and fills them.
            if (!ActualizaCapacidadMesas(app))
                throw db::DbError(db::ErrorKind::Other, QStringLiteral("No se han podido leer las mesas"));
        } else if (min) {
            // The largest parties already stored stay as they were set.
            conn.execute(TPV_SQL("UPDATE DefMesas SET MinPax = 0"));
        }
    });
}

void RehaceTablaImpresorasCocina(db::Connection &conn)
{
    conn.execute(TPV_SQL_LOCAL("UPDATE ImpresorasCocina SET Grupo = 1"));
    const QStringList columnas = conn.columnNames(QStringLiteral("ImpresorasCocina"));
    const struct {
        const char *columna;
        QString llenado;
    } kVacios[] = {
        {"ImpresionDirecta", TPV_SQL_LOCAL("UPDATE ImpresorasCocina SET ImpresionDirecta = 0 WHERE ImpresionDirecta IS NULL")},
        {"Emergencias", TPV_SQL_LOCAL("UPDATE ImpresorasCocina SET Emergencias = 0 WHERE Emergencias IS NULL")},
        {"PuertoVirtual", TPV_SQL_LOCAL("UPDATE ImpresorasCocina SET PuertoVirtual = '-' WHERE PuertoVirtual IS NULL OR PuertoVirtual = ''")},
        {"OrdenadorRemoto",
         TPV_SQL_LOCAL("UPDATE ImpresorasCocina SET OrdenadorRemoto = '-' WHERE OrdenadorRemoto IS NULL OR OrdenadorRemoto = ''")},
        {"EspacioCab", TPV_SQL_LOCAL("UPDATE ImpresorasCocina SET EspacioCab = 0 WHERE EspacioCab IS NULL")},
        {"EspacioPie", TPV_SQL_LOCAL("UPDATE ImpresorasCocina SET EspacioPie = 0 WHERE EspacioPie IS NULL")},
    };
    for (const auto &v : kVacios)
        if (columnas.contains(QString::fromLatin1(v.columna), Qt::CaseInsensitive))
            conn.execute(v.llenado);
}

void ActualizaImpresorasRemotas(App &app, bool soloTabla)
{
    auto &de = app.state<DataEnvironment>();
    DataConnection &local = de.Connection2();
    PasoEsquema(app, QStringLiteral("ImpresorasRemotasDefecto"), [&](db::Connection &conn) {
        if (!CreaTablaDeclarada(conn, QStringLiteral("ImpresorasRemotasDefecto")))
            return;
        QStringList codigos;
        try {
            if (local.isOpen())
                for (db::Recordset rs = local.session().query(
                         TPV_SQL_LOCAL("SELECT DISTINCT Codigo FROM ImpresorasCocina WHERE Codigo IS NOT NULL ORDER BY Codigo"));
                     !rs.eof(); rs.moveNext())
                    codigos << rs.text(QStringLiteral("Codigo"));
        } catch (const db::DbError &) {
            codigos.clear();  // the local file cannot tell: the two usual places
        }
        if (codigos.isEmpty())
            codigos = {QStringLiteral("COCINA"), QStringLiteral("BEBIDAS")};
        for (const QString &codigo : codigos)
            conn.execute(TPV_SQL("INSERT INTO ImpresorasRemotasDefecto (Descripcion, ImpresoraDefecto) VALUES (?, ?)"),
                         {codigo, codigo});
    });
    if (soloTabla || !local.isOpen())
        return;
    const struct {
        const char *columna;
        QString llenado;
    } kColumnas[] = {
        {"EspacioCab", TPV_SQL_LOCAL("UPDATE ImpresorasCocina SET EspacioCab = 0")},
        {"EspacioPie", TPV_SQL_LOCAL("UPDATE ImpresorasCocina SET EspacioPie = 0")},
        {"ImpresionDirecta", TPV_SQL_LOCAL("UPDATE ImpresorasCocina SET ImpresionDirecta = 0")},
        {"OrdenadorRemoto", TPV_SQL_LOCAL("UPDATE ImpresorasCocina SET OrdenadorRemoto = '-'")},
        {"PuertoVirtual", TPV_SQL_LOCAL("UPDATE ImpresorasCocina SET PuertoVirtual = '-'")},
        {"Emergencias", TPV_SQL_LOCAL("UPDATE ImpresorasCocina SET Emergencias = 0")},
    };
    std::vector<db::SchemaTable> esquemaLocal;
    try {
        esquemaLocal = db::localSettingsSchema();
    } catch (const std::exception &) {
        return;
    }
    // An older table without the profile group: every printer joins profile
    // 1 and the empty values of its rows take their defaults, in one
    // transaction, so a failure leaves the table as it was and a later
    // start tries again.
    // Each column is looked for in the settings file itself; a missing one
    // is added as declared and filled.
    const QString tabla = QStringLiteral("ImpresorasCocina");
    const bool agrupada = PasoEsquema(app, local.session(), QStringLiteral("Grupo"), [&](db::Connection &conn) {
        if (ExisteCampoEnBaseLocal(app, QStringLiteral("Grupo"), tabla))
            return;
        AnadeColumnaDeclarada(conn, tabla, QStringLiteral("Grupo"), esquemaLocal);
        RehaceTablaImpresorasCocina(conn);
    }, QStringLiteral("error al actualizar las impresoras. El proceso tiene que realizarse manualmente "));
    if (!agrupada)
        Aviso(app, QStringLiteral("Error al actualizar las impresoras, el proceso tiene que realizarse manualmente"));
    for (const auto &c : kColumnas) {
        const QString columna = QString::fromLatin1(c.columna);
        PasoEsquema(app, local.session(), columna, [&](db::Connection &conn) {
            if (ExisteCampoEnBaseLocal(app, columna, tabla))
                return;
            AnadeColumnaDeclarada(conn, tabla, columna, esquemaLocal);
            conn.execute(c.llenado);
        });
    }
}

} // namespace tpv

namespace tpv {

namespace {

// Adds each missing column as declared. A table the database lacks is left
// for the declared schema to create whole; so is one that no schema file
// declares yet. True when the column was added.
bool AnadeSiFalta(db::Connection &conn, const QString &tabla, const QString &columna)
{
    if (!conn.tableExists(tabla))
        return false;
    for (const db::SchemaTable &t : EsquemaActual())
        if (t.name.compare(tabla, Qt::CaseInsensitive) == 0)
            return AnadeColumnaDeclarada(conn, tabla, columna);
    return false;
}

void AnadeTodas(db::Connection &conn, const QString &tabla, std::initializer_list<const char *> columnas)
{
    for (const char *c : columnas)
        AnadeSiFalta(conn, tabla, QString::fromLatin1(c));
}

const QString kLogVentaOnline = QStringLiteral("Fallo al insertar observaciones o modificaciones para la venta online. ");

// The colours and the other-language texts of the online menu, the
// catalogue and the qualifiers; each column tested on its own, so a run
// that stopped halfway is completed by the next.
void AgregaCamposIdiomaCarta(db::Connection &conn)
{
    AnadeTodas(conn, QStringLiteral("FamiliaCarta"), {"Color", "colorTexto", "masdatos_idioma"});
    AnadeTodas(conn, QStringLiteral("Carta"), {"idioma", "Comentarios_idioma"});
    AnadeTodas(conn, QStringLiteral("Calificadores"), {"descripcion_idioma"});
    AnadeTodas(conn, QStringLiteral("MaestroArticulos"), {"ingredientes_idioma", "descripcion_idioma", "descripcion_larga_idioma"});
    AnadeTodas(conn, QStringLiteral("MaestroFamilia"), {"descripcion_idioma"});
}

} // namespace

bool ConvierteNumeroPresupuesto(App &app)
{
    db::Connection &sesion = SesionPrincipal(app);
    if (!sesion.tableExists(QStringLiteral("presupuesto")))
        return true;
    return PasoEsquema(app, QStringLiteral("presupuesto.npre"), [](db::Connection &conn) {
        if (EsMotorServidor(conn)) {
            if (!EsTipoNumericoServidor(TipoColumnaEnServidor(conn, QStringLiteral("presupuesto"), QStringLiteral("npre"))))
                conn.execute(TPV_SQL_SERVIDOR("ALTER TABLE presupuesto ALTER COLUMN npre TYPE integer "
                                              "USING CAST(trim(CAST(npre AS text)) AS integer)"));
            const db::Recordset clave = conn.query(TPV_SQL_SERVIDOR(
                "SELECT COUNT(*) AS n FROM information_schema.table_constraints WHERE table_schema = current_schema() "
                "AND lower(table_name) = 'presupuesto' AND constraint_type = 'PRIMARY KEY'"));
            if (clave.integer(QStringLiteral("n")) == 0)
                conn.execute(TPV_SQL_SERVIDOR("ALTER TABLE presupuesto ADD PRIMARY KEY (npre)"));
            return;
        }
        // A desktop file takes a key only with the table: the table is made
        // again as declared and every row copied, each number as a whole
        // number; repeated or empty numbers refuse the copy and nothing changes.
        const db::Recordset columnas = conn.query(TPV_SQL_ESCRITORIO("PRAGMA table_info(presupuesto)"));
        for (int i = 0; i < columnas.recordCount(); ++i) {
            const db::Recordset::Row fila = columnas.row(i);
            if (fila.at(1).toString().compare(QLatin1String("npre"), Qt::CaseInsensitive) == 0 && fila.at(5).toInt() > 0
                && fila.at(2).toString().contains(QLatin1String("INT"), Qt::CaseInsensitive))
                return;
        }
        db::SchemaTable nueva = TablaDeclaradaEsquema(EsquemaActual(), QStringLiteral("presupuesto"));
        const QString copia = QStringLiteral("tpv_npre_presupuesto");
        const auto borra = [&conn](const QString &tabla) {
            conn.execute(TPV_SQL_ESCRITORIO_PLANTILLA("DROP TABLE %1", "presupuesto").arg(tabla));
        };
        const auto cuenta = [&conn](const QString &tabla) {
            return conn.query(TPV_SQL_ESCRITORIO_PLANTILLA("SELECT COUNT(*) AS n FROM %1", "presupuesto").arg(tabla))
                .integer(QStringLiteral("n"));
        };
        if (conn.tableExists(copia))
            borra(copia);
        const db::SchemaTable declarada = nueva;
        nueva.name = copia;
        nueva.indexes.clear();
        conn.execute(db::createTableSql(nueva, conn.engine()));
        QStringList lista, valores;
        for (const QString &c : conn.columnNames(QStringLiteral("presupuesto"))) {
            if (!declarada.column(c))
                continue;
            const QString nombre = u'"' + QString(c).replace(u'"', QLatin1String("\"\"")) + u'"';
            lista << nombre;
            valores << (c.compare(QLatin1String("npre"), Qt::CaseInsensitive) == 0
                            ? QStringLiteral("CAST(trim(npre) AS INTEGER)")
                            : nombre);
        }
        const qint64 antes = cuenta(QStringLiteral("presupuesto"));
        // A number that is no whole number would stay text in the key.
        const qint64 malos = conn.query(TPV_SQL_ESCRITORIO(
                                             "SELECT COUNT(*) AS n FROM presupuesto WHERE npre IS NULL OR trim(npre) = '' "
                                             "OR trim(npre) GLOB '*[^0-9]*'"))
                                  .integer(QStringLiteral("n"));
        if (malos > 0)
            throw db::DbError(db::ErrorKind::Other, QStringLiteral("Hay presupuestos sin número entero"));
        conn.execute(TPV_SQL_ESCRITORIO_PLANTILLA("INSERT INTO %1 (%2) SELECT %3 FROM presupuesto",
                                                  "presupuesto|npre|CAST(trim(npre) AS INTEGER)")
                         .arg(copia, lista.join(QStringLiteral(", ")), valores.join(QStringLiteral(", "))));
        if (cuenta(copia) != antes)
            throw db::DbError(db::ErrorKind::Other, QStringLiteral("La copia de presupuesto no tiene todas sus filas"));
        borra(QStringLiteral("presupuesto"));
        conn.execute(TPV_SQL_ESCRITORIO_PLANTILLA("ALTER TABLE %1 RENAME TO %2", "presupuesto|tpv_presupuesto_muestra")
                         .arg(copia, QStringLiteral("presupuesto")));
        for (const db::SchemaIndex &indice : declarada.indexes)
            conn.execute(db::createIndexSql(declarada, indice));
    });
}

bool ActualizaEstructuraCartaVirtual(App &app)
{
    const QDateTime ahora = app.clock().now();
    return PasoEsquema(app, QStringLiteral("Carta virtual"), [&](db::Connection &conn) {
        // An older server kept the open table's number as text.
        const QString tipo = TipoColumnaEnServidor(conn, QStringLiteral("mesas"), QStringLiteral("nmesa"));
        if (!tipo.isEmpty() && !EsTipoNumericoServidor(tipo))
            conn.execute(TPV_SQL_SERVIDOR("ALTER TABLE mesas ALTER COLUMN nmesa TYPE integer "
                                          "USING COALESCE(substring(nmesa::text from '^\\s*(-?[0-9]+)')::integer, 0)"));
        if (AnadeSiFalta(conn, QStringLiteral("DefMesas"), QStringLiteral("AvisoCartaOnline")))
            conn.execute(TPV_SQL("UPDATE DefMesas SET AvisoCartaOnline = '00000000'"));
        if (AnadeSiFalta(conn, QStringLiteral("DefMesas"), QStringLiteral("AvisoFechaHora")))
            conn.execute(TPV_SQL("UPDATE DefMesas SET AvisoFechaHora = ?"), {QDateTime(ahora.date(), QTime(0, 0))});
        AnadeSiFalta(conn, QStringLiteral("mesas"), QStringLiteral("sesion"));
        if (AnadeSiFalta(conn, QStringLiteral("FormasPago"), QStringLiteral("VisiblesTablets")))
            conn.execute(TPV_SQL("UPDATE FormasPago SET VisiblesTablets = ?"), {true});
        if (AnadeSiFalta(conn, QStringLiteral("MaestroArticulos"), QStringLiteral("VerCartaVirtual")))
            conn.execute(TPV_SQL("UPDATE MaestroArticulos SET VerCartaVirtual = ?"), {true});
    });
}

bool AgregaCamposErp(App &app)
{
    return PasoEsquema(app, QStringLiteral("erp"), [](db::Connection &conn) {
        AnadeSiFalta(conn, QStringLiteral("Zetas"), QStringLiteral("Sincronizado"));
        for (const char *tabla : {"MaestroArticulos", "MaestroFamilia", "Clientes"})
            AnadeSiFalta(conn, QString::fromLatin1(tabla), QStringLiteral("erp"));
    });
}

bool CreaTextoImpresoraRemota(App &app)
{
    return PasoEsquema(app, QStringLiteral("TextoImpresoraRemota"), [](db::Connection &conn) {
        if (!AnadeSiFalta(conn, QStringLiteral("MaestroArticulos"), QStringLiteral("TextoImpresoraRemota")))
            return;
        conn.execute(TPV_SQL("UPDATE MaestroArticulos SET TextoImpresoraRemota = DescripcionTactil"));
        conn.execute(TPV_SQL("UPDATE MaestroArticulos SET TextoImpresoraRemota = Descripcion WHERE TextoImpresoraRemota = ''"));
    });
}

bool AgregaOperadorOrdenesImpresion(App &app)
{
    return PasoEsquema(app, QStringLiteral("OrdenesImpresion.operador"), [](db::Connection &conn) {
        AnadeSiFalta(conn, QStringLiteral("OrdenesImpresion"), QStringLiteral("operador"));
    });
}

bool CreaBloqueoMesas(App &app)
{
    const bool hecho = PasoEsquema(app, QStringLiteral("DefMesas.OperadorBloqueo"), [](db::Connection &conn) {
        AnadeSiFalta(conn, QStringLiteral("DefMesas"), QStringLiteral("OperadorBloqueo"));
    });
    // Without the holder's column no till can lock a table: locking stays
    // off for this run, and the step is tried again at the next start.
    if (!hecho && EsServidorSql(app)) {
        CajaSistema(app, QMessageBox::Information, QStringLiteral("Error al modificar tablas defmesas"),
                    QStringLiteral("Error al crear bloqueo mesas"));
        app.state<ParametrosPantallaVentas>().ControlMesas = false;
    }
    return hecho;
}

bool AgregaCamposHuellaOperadores(App &app)
{
    return PasoEsquema(app, QStringLiteral("Huellas operadores"), [](db::Connection &conn) {
        AnadeTodas(conn, QStringLiteral("Operadores"),
                   {"Huella1", "Huella2", "Huella4", "Huella8", "Huella16", "Huella32", "Huella64", "Huella128",
                    "Huella256", "Huella512", "IdGrupo"});
    });
}

bool CreaTablaMesas(App &app)
{
    return PasoEsquema(app, QStringLiteral("mesas"), [](db::Connection &conn) { CreaTablaDeclarada(conn, QStringLiteral("mesas")); });
}

bool CreaTablaAvisoWeb(App &app)
{
    return PasoEsquema(app, QStringLiteral("AvisoWEB"), [](db::Connection &conn) { CreaTablaDeclarada(conn, QStringLiteral("AvisoWEB")); });
}

bool CreaTablaAvisoCocina(App &app)
{
    return PasoEsquema(app, QStringLiteral("AvisoCocina"), [](db::Connection &conn) { CreaTablaDeclarada(conn, QStringLiteral("AvisoCocina")); });
}

bool ConvierteMesaAvisoCocina(App &app)
{
    return PasoEsquema(app, QStringLiteral("avisococina.NMESA"), [](db::Connection &conn) {
        db::convertToDeclaredText(conn, TablaDeclaradaEsquema(EsquemaActual(), QStringLiteral("avisococina")),
                                  QStringLiteral("NMESA"));
    });
}

bool CreaTablaControlPresencia(App &app)
{
    return PasoEsquema(app, QStringLiteral("ControlPresencia"),
                       [](db::Connection &conn) { CreaTablaDeclarada(conn, QStringLiteral("ControlPresencia")); });
}

bool ActualizaEstructuraPedidosOnline(App &app)
{
    bool ok = PasoEsquema(app, QStringLiteral("Observaciones"), [](db::Connection &conn) {
        AnadeSiFalta(conn, QStringLiteral("LineasVentas"), QStringLiteral("Observaciones"));
        AnadeSiFalta(conn, QStringLiteral("LineasVentasSinZeta"), QStringLiteral("Observaciones"));
    }, kLogVentaOnline);
    ok &= PasoEsquema(app, QStringLiteral("Carta"), [](db::Connection &conn) {
        const bool habiaSecciones = conn.tableExists(QStringLiteral("FamiliaCarta"));
        CreaTablaDeclarada(conn, QStringLiteral("FamiliaCarta"));
        CreaTablaDeclarada(conn, QStringLiteral("FamiliaCartaFamilia"));
        CreaTablaDeclarada(conn, QStringLiteral("CartaFamiliaCarta"));
        CreaTablaDeclarada(conn, QStringLiteral("Carta"));
        AnadeSiFalta(conn, QStringLiteral("MaestroArticulos"), QStringLiteral("descripcionLarga"));
        // Articles stored before the online menu existed are all shown there.
        if (AnadeSiFalta(conn, QStringLiteral("MaestroArticulos"), QStringLiteral("Online")))
            conn.execute(TPV_SQL("UPDATE MaestroArticulos SET Online = ?"), {true});
        AnadeSiFalta(conn, QStringLiteral("MaestroArticulos"), QStringLiteral("PvpOnline"));
        // Sections of the shop menu (Orden 100) become groups of their own.
        if (habiaSecciones && AnadeSiFalta(conn, QStringLiteral("FamiliaCarta"), QStringLiteral("CategoriaTienda")))
            conn.execute(TPV_SQL("UPDATE FamiliaCarta SET GrupoCarta = Id WHERE GrupoCarta IN (SELECT Id FROM Carta WHERE Orden = 100)"));
    }, kLogVentaOnline);
    ok &= PasoEsquema(app, QStringLiteral("Cobros previstos"), [](db::Connection &conn) {
        AnadeSiFalta(conn, QStringLiteral("PrevisionDePagos"), QStringLiteral("FormasPago"));
        AnadeSiFalta(conn, QStringLiteral("FormasPago"), QStringLiteral("SoloPagos"));
        AnadeSiFalta(conn, QStringLiteral("Cobros"), QStringLiteral("IdCobroPrevision"));
        AnadeSiFalta(conn, QStringLiteral("PrevisionDePagos"), QStringLiteral("IdCobroPrevision"));
    }, kLogVentaOnline);
    ok &= PasoEsquema(app, QStringLiteral("PedidoOnline"), [](db::Connection &conn) {
        CreaTablaDeclarada(conn, QStringLiteral("PedidoOnline"));
        AnadeSiFalta(conn, QStringLiteral("PedidoOnline"), QStringLiteral("DNI"));
        if (conn.tableExists(QStringLiteral("CalificadorGrupo"))
            && conn.query(TPV_SQL("SELECT COUNT(*) FROM CalificadorGrupo WHERE orden = 99")).value(0).toInt() == 0)
            conn.execute(TPV_SQL("INSERT INTO CalificadorGrupo (descripcion, orden, vertodos, obligado) VALUES (?, 99, ?, ?)"),
                         {QStringLiteral("Temporales"), false, false});
    }, kLogVentaOnline);
    ok &= PasoEsquema(app, QStringLiteral("AparcadosPedidos"), [](db::Connection &conn) {
        AnadeTodas(conn, QStringLiteral("AparcadosPedidos"),
                   {"Tratado", "ReferenciaLinea", "EmpresaReparto", "Pagado", "FormaPago", "nlinea_mesa", "Comentario",
                    "PedidoOnline", "idtemporal"});
        AnadeSiFalta(conn, QStringLiteral("MaestroArticulos"), QStringLiteral("Alergenos"));
    }, kLogVentaOnline);
    ok &= PasoEsquema(app, QStringLiteral("Idiomas carta"), [](db::Connection &conn) { AgregaCamposIdiomaCarta(conn); },
                      kLogVentaOnline);
    return ok;
}

bool CreaRecargoEquivalencia(App &app)
{
    // The switch first: the global-parameter reader looks for it.
    AtrapaPaso([&] {
        AnadeParametroGlobal(app, QStringLiteral("RECARGO_EQUIVALENCIA"),
                             QStringLiteral("sE PUEDE USAR EL REGARGO EQUIVALENCIA"), QStringLiteral("S"));
    });
    return PasoEsquema(app, QStringLiteral("Recargo de equivalencia"), [](db::Connection &conn) {
        AnadeTodas(conn, QStringLiteral("LineasVentas"), {"RecargoImporte", "Recargo"});
        AnadeTodas(conn, QStringLiteral("LineasVentasSinZeta"), {"RecargoImporte", "Recargo"});
        AnadeSiFalta(conn, QStringLiteral("Clientes"), QStringLiteral("RecargoEquivalencia"));
        // The usual rates only in the run that adds a column: rates set by
        // hand later are kept.
        if (AnadeSiFalta(conn, QStringLiteral("MaestroArticulos"), QStringLiteral("RecargoEquivalencia"))) {
            conn.execute(TPV_SQL("UPDATE MaestroArticulos SET RecargoEquivalencia = 5.2 WHERE IVAarticulo = 21"));
            conn.execute(TPV_SQL("UPDATE MaestroArticulos SET RecargoEquivalencia = 1.4 WHERE IVAarticulo = 10"));
            conn.execute(TPV_SQL("UPDATE MaestroArticulos SET RecargoEquivalencia = 0.5 WHERE IVAarticulo = 4"));
        }
        if (AnadeSiFalta(conn, QStringLiteral("TiposIva"), QStringLiteral("CodigoRecargo"))) {
            conn.execute(TPV_SQL("UPDATE TiposIva SET CodigoRecargo = 0"));
            conn.execute(TPV_SQL("UPDATE TiposIva SET CodigoRecargo = 5.2 WHERE CodigoIva = 21"));
            conn.execute(TPV_SQL("UPDATE TiposIva SET CodigoRecargo = 1.4 WHERE CodigoIva = 10"));
            conn.execute(TPV_SQL("UPDATE TiposIva SET CodigoRecargo = 0.5 WHERE CodigoIva = 4"));
        }
    });
}

bool ActualizaFaxClientes(App &app)
{
    const bool peluqueria = app.state<ParametrosPantallaVentas>().EsPeluqueria;
    return PasoEsquema(app, QStringLiteral("Clientes.fax"), [&](db::Connection &conn) {
        // The packed text needs the fax's full declared width.
        db::widenDeclaredLength(conn, QStringLiteral("Clientes"), QStringLiteral("fax"));
        conn.execute(TPV_SQL("UPDATE Clientes SET CCC = '-' WHERE CCC IS NULL"));
        conn.execute(TPV_SQL("UPDATE Clientes SET banco = '-' WHERE banco IS NULL"));
        conn.execute(TPV_SQL("UPDATE Clientes SET NombreComercial = Nombre WHERE NombreComercial IS NULL"));
        conn.execute(TPV_SQL("UPDATE Clientes SET fax = '-' WHERE fax IS NULL"));
        // Packed once: a fax that already holds the three marks is not
        // packed again by a later pass.
        if (peluqueria)
            conn.execute(TPV_SQL("UPDATE Clientes SET fax = CCC || '#' || banco || '#' || COALESCE(NombreComercial, '') || '#' || fax "
                                 "WHERE fax NOT LIKE '%#%#%#%'"));
    });
}

} // namespace tpv
