/*
 * Reads, inserts, changes and deletes the lines of a table, kept in one shared mesas table on the
 * server or in one SQLite table per table number on the desktop. Most functions build an Almacen,
 * which names the table and gathers conditions with their parameters, and run the resulting SQL
 * through conTablaLineas, which creates a missing desktop table and tries again. Functions that
 * act on a line as it was read put the values read into the filter and take a row count of 1 as
 * success. A kitchen send first claims lines with a till's mark in cocina and closes the claim
 * afterwards.
 */
#include "core/lineas_mesa.h"

#include <QUuid>
#include <optional>
#include "core/base_principal.h"
#include "core/marca_cocina_lineas.h"

#include "core/app.h"
#include "core/articulos.h"
#include "core/data_environment.h"
#include "core/estado_mesas.h"
#include "core/registro_diario.h"
#include "core/totales_documento.h"
#include "platform/command_catalog.h"
#include "platform/schema.h"
#include "platform/vb_format.h"
#include "core/venta_abierta.h"
#include "core/lineas_impresion_cocina.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_conexion.h"
#include "state/parametros_cocina.h"
#include "platform/statement_registry.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tpv {

using db::DbError;
using db::ErrorKind;
using db::Recordset;

namespace {

// The desktop insert into the line table of the table at hand (%1).
constexpr char kInsercionLineaMesa[] =
    "INSERT INTO %1 (AceleraBorrado, Caja, Calificador1, Calificador2, Calificador3, Calificador4, Calificador5, "
    "Cantidad, Cocina, Codigo, CodigoFamilia, Descripcion, Fecha, Grupo, Hora, Impreso, IvaArticulo, "
    "LugarPreparacion, NMESA, Operador, Precio, Punitario, TipoArticulo, puntos) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";

// Told from the message, in SQLite's own words. Other failures must not match, because
// conTablaLineas answers a match by creating the table and running the statement again.
bool faltaTabla(const DbError &e)
{
    return e.message().contains(QLatin1String("no such table"), Qt::CaseInsensitive);
}

// Runs f on the table's desktop line table, made sure of once per run; a
// line table missing all the same is created and f run again. On the
// server f runs as it is.
template<class F>
auto conTablaLineas(App &app, const QString &mesa, F &&f)
{
    // On the desktop f may run twice, so what it does has to bear a second start after its first
    // statement failed.
    if (EsServidorSql(app))
        return f();
    AseguraTablaLineasMesa(app, mesa);
    try {
        return f();
    } catch (const DbError &e) {
        if (!faltaTabla(e))
            throw;
        // The number must leave Aseguradas first: AseguraTablaLineasMesa returns at once for a
        // number it finds there, and the table would stay missing.
        app.state<TablasLineasMesa>().Aseguradas.remove(mesa);
        AseguraTablaLineasMesa(app, mesa);
        return f();
    }
}

// Where the lines of one table live, as parts of SQL: the table to name and
// the condition that picks the table's lines, with its parameters.
struct Almacen {
    // The plain table number, which conTablaLineas needs to create the desktop table. The name in
    // tabla cannot serve for that: it is quoted on the desktop and the same for all tables on the
    // server.
    QString mesa;
    QString tabla;
    // Joined with AND in the order added. Each question mark takes the next value of parametros,
    // so the two lists have to grow together, which donde() sees to.
    QStringList condiciones;
    QVariantList parametros;

    // Returns the object itself, so that several conditions can be chained onto what almacen()
    // gives.
    Almacen &donde(const QString &condicion, const QVariantList &valores = {})
    {
        condiciones << condicion;
        parametros << valores;
        return *this;
    }
    QString filtro() const
    {
        // Starts with a blank and WHERE so that it can follow the table name directly. Without
        // conditions it is empty and the statement covers all rows, which on the desktop is right
        // for a whole table.
        return condiciones.isEmpty() ? QString()
                                     : QStringLiteral(" WHERE ") + condiciones.join(QStringLiteral(" AND "));
    }
};

Almacen almacen(App &app, const QString &mesa)
{
    if (EsServidorSql(app))
        return Almacen{mesa, QStringLiteral("mesas"), {QStringLiteral("nmesa = ?")}, {mesa}};
    return Almacen{mesa, NombreTablaLineasMesa(mesa), {}, {}};
}

qint64 numeroLinea(const QString &linea)
{
    bool ok = false;
    const qint64 n = linea.trimmed().toLongLong(&ok);
    if (!ok)
        throw DbError(ErrorKind::Other, QStringLiteral("«%1» no es un número de línea").arg(linea));
    return n;
}

// The text of a statement on the lines from its template (%1 the columns
// when it names them, then the table, the filter and the tail), the last
// few made kept: a sale reads and empties its table by the same texts, and
// a text kept is also found by the session without reading it again.
QString textoLineas(const QString &plantilla, const QString &columnas, const Almacen &a, const QString &cola)
{
    // What one kept text was made from. The template is compared by address, so a caller must pass
    // a string that stays in place between calls; the other parts are compared by content.
    struct Hecho {
        const QString *plantilla = nullptr;
        QString columnas, tabla, cola;
        QStringList condiciones;
        QString sql;
    };
    // One set per thread, so no lock is needed. siguiente goes round the eight slots, and the
    // ninth new text replaces the first.
    thread_local std::array<Hecho, 8> hechos;
    thread_local size_t siguiente = 0;
    for (const Hecho &h : hechos)
        if (h.plantilla == &plantilla && h.columnas == columnas && h.tabla == a.tabla && h.cola == cola
            && h.condiciones == a.condiciones)
            return h.sql;
    Hecho &h = hechos[siguiente++ % hechos.size()];
    // Null columnas stands for a template with two places, table and filter, as borra() uses;
    // otherwise four are filled. A single arg() call replaces them together, so a percent sign
    // inside one part is not taken for the place of another.
    h = Hecho{&plantilla, columnas, a.tabla, cola, a.condiciones,
              columnas.isNull() ? plantilla.arg(a.tabla, a.filtro()) : plantilla.arg(columnas, a.tabla, a.filtro(), cola)};
    return h.sql;
}

Recordset consultaLineasMesa(App &app, const QString &columnas, const Almacen &a, const QString &cola = {})
{
    // The sample names every column and condition the callers use.
    const QString sql = textoLineas(TPV_SQL_PLANTILLA("SELECT %1 FROM %2%3%4",
                                                      "MAX(nlinea) AS codigointerno, SUM(Precio) AS Importe, "
                                                      "COUNT(nlinea) AS suma, MAX(Codigo), MAX(CodigoFamilia), MAX(Descripcion), "
                                                      "MAX(TipoArticulo), MAX(Operador), MAX(Cantidad), MAX(Punitario), "
                                                      "MAX(IvaArticulo)|mesas| WHERE nmesa = ? AND nlinea = ? "
                                                      "AND cocina <> 0 AND lugarpreparacion <> '0' AND tipoarticulo <> 'I' "
                                                      "AND impreso = 0 AND caja = ? AND operador = ?| ORDER BY 1"),
                                    columnas, a, cola);
    // Goes through conTablaLineas, so reading a table number whose desktop line table does not
    // exist yet creates it and finds no lines.
    return conTablaLineas(app, a.mesa, [&] { return SesionPrincipal(app).query(sql, a.parametros); });
}

// Deletes what the filter picks, or the table's lines as a whole when no condition was added. The
// row count returned is how callers learn whether their line was still there as expected.
int borra(App &app, const Almacen &a)
{
    const QString sql = textoLineas(
        TPV_SQL_PLANTILLA("DELETE FROM %1%2", "mesas| WHERE nmesa = ? AND nlinea = ? AND tipoarticulo <> 'E'"), {}, a, {});
    return conTablaLineas(app, a.mesa, [&] { return SesionPrincipal(app).execute(sql, a.parametros); });
}

// ---------------------------------------------------------------- values of a new line

[[noreturn]] void valorNoValido(const QVariant &v, const char *que)
{
    throw DbError(ErrorKind::Other,
                  QStringLiteral("«%1» no es %2").arg(v.toString(), QString::fromUtf8(que)));
}

bool esNumeroNativo(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

// Gives nothing for null or for a text that is no number and leaves it to the caller whether that
// is an error. True becomes -1, the same number that siNo reads as yes in its stored form.
std::optional<double> comoNumero(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? -1.0 : 0.0;
    if (esNumeroNativo(v))
        return v.toDouble();
    return fmt::parseNumber(v.toString());
}

// Amounts and quantities: on the server a value that is not a number is 0;
// on the desktop database it is an error.
QVariant numero(const QVariant &v, bool servidor)
{
    if (v.typeId() == QMetaType::Double)
        return v;
    if (const auto n = comoNumero(v))
        return *n;
    // Null ends up here too, so a line without a Precio is stored with 0 on the server and refused
    // on the desktop.
    if (servidor)
        return 0.0;
    valorNoValido(v, "un número");
}

// Null stays null, as for a qualifier the line does not have. Fractions are refused and not
// rounded: "3" and 3.0 give 3, while 2.5 throws.
QVariant entero(const QVariant &v)
{
    // A plain int is read in place and widened, so this short way returns the same type as the
    // long one below.
    if (v.typeId() == QMetaType::Int)
        return qlonglong(*static_cast<const int *>(v.constData()));
    if (!v.isValid() || v.isNull())
        return {};
    const auto n = comoNumero(v);
    if (!n || *n != std::trunc(*n))
        valorNoValido(v, "un número entero");
    return qlonglong(*n);
}

// Gives a bool or null. Words are matched without regard to case or outer blanks, and a number
// other than 0 means yes: "Verdadero" and 5 give true. A text that is neither throws.
QVariant siNo(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return {};
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    // The usual stored forms, read without a copy.
    if (v.typeId() == QMetaType::QString) {
        // The cast reads the QString held inside the variant, which is valid only because its type
        // was checked just before.
        const QString &s = *static_cast<const QString *>(v.constData());
        if (s == u"0")
            return false;
        if (s == u"-1")
            return true;
    }
    const QString t = v.toString().trimmed().toLower();
    if (t == u"true" || t == u"verdadero")
        return true;
    if (t == u"false" || t == u"falso")
        return false;
    if (const auto n = comoNumero(v))
        return *n != 0;
    valorNoValido(v, "un valor sí/no");
}

// Keeps null apart from an empty text, so that a field that was not given reaches the column as
// NULL.
QVariant texto(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return {};
    return v.toString();
}

// Texts are parsed first, so that they end in the same two checks as real dates. A date with a
// time loses the time; a QTime alone has no date and throws.
QVariant fecha(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return {};
    QVariant f = v;
    if (v.typeId() == QMetaType::QString)
        f = fmt::parseDateTime(v.toString());
    if (f.typeId() == QMetaType::QDate && f.toDate().isValid())
        return f.toDate();
    if (f.typeId() == QMetaType::QDateTime && f.toDateTime().isValid())
        return f.toDateTime().date();
    valorNoValido(v, "una fecha");
}

// The counterpart of fecha: a date with a time keeps the time only, and a QDate alone throws.
QVariant hora(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return {};
    QVariant h = v;
    if (v.typeId() == QMetaType::QString)
        h = fmt::parseDateTime(v.toString());
    if (h.typeId() == QMetaType::QTime && h.toTime().isValid())
        return h.toTime();
    if (h.typeId() == QMetaType::QDateTime && h.toDateTime().isValid())
        return h.toDateTime().time();
    valorNoValido(v, "una hora");
}

// Arguments 2 to 24 of the insert, converted for the dialect, after an
// empty slot at the front when `hueco` asks for it, or with room for one
// more at the back: the list is made at its full size once.
enum class Hueco { Delante, Detras };
// The order must match the column lists of both inserts from Caja to puntos, because values are
// bound by position and two swapped texts would be stored without an error. Hueco::Delante leaves
// slot 0 for AceleraBorrado, which the server's insert writes as a literal 0.
QVariantList valoresLinea(const LineaMesaNueva &l, bool servidor, Hueco hueco)
{
    QVariantList v;
    v.reserve(24);
    if (hueco == Hueco::Delante)
        v << QVariant();
    v << texto(l.Caja) << entero(l.Calificador1) << entero(l.Calificador2) << entero(l.Calificador3)
      << entero(l.Calificador4) << entero(l.Calificador5) << numero(l.Cantidad, servidor) << siNo(l.Cocina)
      << texto(l.Codigo) << texto(l.CodigoFamilia) << texto(l.Descripcion) << fecha(l.Fecha) << texto(l.Grupo)
      << hora(l.Hora) << siNo(l.Impreso) << numero(l.IvaArticulo, servidor) << texto(l.LugarPreparacion)
      << texto(l.NMESA) << texto(l.Operador) << numero(l.Precio, servidor) << numero(l.Punitario, servidor)
      << texto(l.TipoArticulo) << entero(l.puntos);
    return v;
}

// Stores one line, returns its number and keeps the menu links in EstadoLineasMesa. M opens a
// menu, F and P refer to it, and W refers to the last F. If M gets 40 and F gets 41 with reference
// 40, the W that follows gets reference 41. Other kinds are stored with reference 0.
qint64 insertaEnServidor(App &app, const LineaMesaNueva &linea, bool *hallada)
{
    auto &estado = app.state<EstadoLineasMesa>();
    const QString tipo = linea.TipoArticulo.toString();

    // The line a new one belongs to is known before the insert, so the link
    // is written with the line itself.
    qint32 referida = 0;
    if (tipo == u"F" || tipo == u"P")
        referida = estado.LineaMenuActual;
    else if (tipo == u"W")
        referida = estado.LineaCombinadoActual;

    // A caller that may have to repeat an insert gives its own key, so that the second try can
    // find the row of the first. With a key made here, no repeat can be recognised.
    const QString clave = linea.ClaveLinea.isEmpty() ? NuevaClaveLinea() : linea.ClaveLinea;
    db::Connection &c = SesionPrincipal(app);
    std::optional<qint32> guardada;
    // Asked only on a repeat, which spares a first insert the extra query. Inside this block the
    // recordset hides the out pointer of the same name.
    if (linea.Repeticion && !linea.ClaveLinea.isEmpty()) {
        const Recordset hallada =
            c.query(TPV_SQL_SERVIDOR("SELECT nlinea FROM mesas WHERE ClaveLinea = ?"), {clave});
        if (!hallada.eof())
            guardada = qint32(hallada.integer(QStringLiteral("nlinea")));
    }
    qint32 nlinea = 0;
    if (hallada)
        *hallada = guardada.has_value();
    // A row found is not written again, but the state below is still updated with its number, so
    // the lines that follow link to it as they would after a first insert.
    if (guardada) {
        nlinea = *guardada;
    } else {
        QVariantList valores = valoresLinea(linea, true, Hueco::Detras);
        // These two columns stand after puntos in the insert, so their values must be added last
        // and in this order.
        valores << qlonglong(referida) << clave;
        const Recordset rs = c.query(
            TPV_SQL_SERVIDOR("INSERT INTO mesas (AceleraBorrado, Caja, Calificador1, Calificador2, Calificador3, "
                           "Calificador4, Calificador5, Cantidad, Cocina, Codigo, CodigoFamilia, Descripcion, Fecha, "
                           "Grupo, Hora, Impreso, IvaArticulo, LugarPreparacion, NMESA, Operador, Precio, Punitario, "
                           "TipoArticulo, puntos, referencialinea, ClaveLinea) "
                           "VALUES (0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
                           "RETURNING nlinea"),
            valores);
        nlinea = qint32(rs.integer(QStringLiteral("nlinea")));
    }

    // Done after the insert, when the number is known. A P line whose article is of type F takes
    // the place of an F line, so that W lines coming next refer to it and not to the menu.
    if (tipo == u"M")
        estado.LineaMenuActual = nlinea;
    else if (tipo == u"F")
        estado.LineaCombinadoActual = nlinea;
    else if (tipo == u"P" && EsArticuloDeTipo(app, linea.Codigo.toString(), QStringLiteral("F")))
        estado.LineaCombinadoActual = nlinea;
    return nlinea;
}

// Inserts into the table's own line table. No ClaveLinea or reference is written and
// EstadoLineasMesa is left alone, so Repeticion makes no difference on this path.
qint64 insertaEnEscritorio(App &app, const LineaMesaNueva &linea)
{
    const QString mesa = linea.NMESA.toString();
    QVariantList valores = valoresLinea(linea, false, Hueco::Delante);
    // Fills the slot that Hueco::Delante kept free; AceleraBorrado is the first column of
    // kInsercionLineaMesa.
    valores[0] = siNo(linea.AceleraBorrado);
    const QString sql = TPV_SQL_ESCRITORIO_PLANTILLA(kInsercionLineaMesa, "\"1\"").arg(NombreTablaLineasMesa(mesa));
    db::Connection &c = SesionPrincipal(app);
    // The insert and the read of its row id form one step: if the insert fails for want of the
    // table, both run again on the new one.
    return conTablaLineas(app, mesa, [&] {
        c.execute(sql, valores);
        // The row id of this session's own last insert: no other till's
        // insert can come between.
        return c.query(TPV_SQL_ESCRITORIO("SELECT last_insert_rowid() AS nlinea")).integer(QStringLiteral("nlinea"));
    });
}

} // namespace

// ---------------------------------------------------------------- line tables

QString NombreTablaLineasMesa(const QString &mesa)
{
    // The name is put into the SQL text itself, since a question mark cannot stand for a table. So
    // 1 to 50 plain digits are accepted and other texts throw before a statement exists. They are
    // compared as text: 7 and 07 name two tables.
    const bool digitos = !mesa.isEmpty() && mesa.size() <= 50
                         && std::all_of(mesa.begin(), mesa.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (!digitos)
        throw DbError(ErrorKind::Other, QStringLiteral("«%1» no es un número de mesa válido").arg(mesa));
    // A name made of digits must be quoted to be an identifier.
    return u'"' + mesa + u'"';
}

// Describes the line table as a schema and lets createTableSql write the statement for SQLite. A
// column that the desktop statements name has to be listed here too, or it would be missing from
// line tables created from now on.
QString SqlCreaTablaLineasMesa(const QString &mesa)
{
    using db::ColumnType;
    db::SchemaTable t;
    t.name = NombreTablaLineasMesa(mesa);
    const auto col = [&t](const char *name, ColumnType type, int length = 0) {
        db::SchemaColumn c;
        c.name = QString::fromLatin1(name);
        c.type = type;
        c.length = length;
        t.columns.push_back(c);
    };
    // Numbered by the database and therefore absent from kInsercionLineaMesa. The insert reads it
    // back with last_insert_rowid(), which holds only while nlinea is the table's row id.
    col("nlinea", ColumnType::Identity);
    col("NMESA", ColumnType::Text, 50);
    col("CAJA", ColumnType::Text, 3);
    col("CODIGO", ColumnType::Text, 20);
    col("DESCRIPCION", ColumnType::Text, 100);
    col("Cantidad", ColumnType::Double);
    col("Punitario", ColumnType::Double);
    col("Precio", ColumnType::Double);
    col("GRupo", ColumnType::Text, 2);
    col("Lugarpreparacion", ColumnType::Text, 200);
    col("codigofamilia", ColumnType::Text, 4);
    col("Operador", ColumnType::Text, 10);
    col("Fecha", ColumnType::Date);
    col("hora", ColumnType::Time);
    col("norden", ColumnType::Text, 15);
    col("impreso", ColumnType::YesNo);
    col("cocina", ColumnType::YesNo);
    col("Calificador1", ColumnType::Int);
    col("Calificador2", ColumnType::Int);
    col("Calificador3", ColumnType::Int);
    col("Calificador4", ColumnType::Int);
    col("Calificador5", ColumnType::Int);
    col("puntos", ColumnType::Int);
    col("Aceleraborrado", ColumnType::YesNo);
    col("Casa", ColumnType::YesNo);
    col("Loca", ColumnType::YesNo);
    col("TipoArticulo", ColumnType::Text, 1);
    col("Ivaarticulo", ColumnType::Double);
    // The start-up upgrade adds it to older line tables.
    col("ReferenciaLinea", ColumnType::Int);
    return db::createTableSql(t, db::Engine::SQLite);
}

// Runs the creation at the first use of a table number and remembers the number, so later calls
// cost one lookup. The server needs none of this, as its lines share one table.
void AseguraTablaLineasMesa(App &app, const QString &mesa)
{
    if (EsServidorSql(app))
        return;
    auto &hechas = app.state<TablasLineasMesa>().Aseguradas;
    if (hechas.contains(mesa))
        return;
    // Comes before the number is remembered: if it throws, the next call tries again.
    SesionPrincipal(app).execute(SqlCreaTablaLineasMesa(mesa));
    hechas.insert(mesa);
}

// ---------------------------------------------------------------- reads

Recordset DameLineaMesa(App &app, const QString &mesa, const QString &linea)
{
    // A text that is no number throws here; a number without a line gives an empty recordset
    // instead.
    const qint64 n = numeroLinea(linea);
    return consultaLineasMesa(app, QStringLiteral("*"), almacen(app, mesa).donde(QStringLiteral("nlinea = ?"), {n}));
}

Recordset DameLineaMesa2(App &app, const QString &mesa, const QString &linea)
{
    return DameLineaMesa(app, mesa, linea);
}

Recordset DameLineasMesa(App &app, const QString &mesa)
{
    return consultaLineasMesa(app, QStringLiteral("*"), almacen(app, mesa), QStringLiteral(" ORDER BY nlinea"));
}

Recordset DameLineasMesaCobro(App &app, const QString &mesa)
{
    // Fetches just the columns named, in line order. Code that takes another field from this
    // recordset needs the column added here, while DameLineasMesa brings them all.
    return consultaLineasMesa(app,
                              QStringLiteral("nlinea, Codigo, CodigoFamilia, Descripcion, TipoArticulo, Operador, "
                                             "Cantidad, Punitario, Precio, IvaArticulo, Calificador5"),
                              almacen(app, mesa), QStringLiteral(" ORDER BY nlinea"));
}

Recordset DameLineasEnCocina(App &app, const QString &mesa)
{
    // A claim mark in cocina is not 0 either, so lines in the middle of a send are included.
    // lugarpreparacion is compared as text, and a NULL in it leaves the line out.
    return consultaLineasMesa(app, QStringLiteral("*"),
                    almacen(app, mesa).donde(QStringLiteral("cocina <> 0")).donde(QStringLiteral("lugarpreparacion <> '0'")),
                    QStringLiteral(" ORDER BY nlinea"));
}

Recordset DameLineasEnCocinaSinOrdenes(App &app, const QString &mesa)
{
    // Adds one condition to those of DameLineasEnCocina; a line whose tipoarticulo is NULL does
    // not meet it and stays out along with kind I.
    return consultaLineasMesa(app, QStringLiteral("*"),
                    almacen(app, mesa)
                        .donde(QStringLiteral("cocina <> 0"))
                        .donde(QStringLiteral("lugarpreparacion <> '0'"))
                        .donde(QStringLiteral("tipoarticulo <> 'I'")),
                    QStringLiteral(" ORDER BY nlinea"));
}

Recordset DameLineasSegunCocina(App &app, const QString &mesa, short enCocina)
{
    // Any value other than 0 asks for the marked lines, claims included. With 0 the column must
    // hold 0, which a NULL does not satisfy.
    return consultaLineasMesa(app, QStringLiteral("*"),
                    almacen(app, mesa).donde(enCocina != 0 ? QStringLiteral("cocina <> 0") : QStringLiteral("cocina = 0")),
                    QStringLiteral(" ORDER BY nlinea"));
}

Recordset CuentaLineasImpresas(App &app, const QString &mesa, short impresas)
{
    // One row comes back in each case, with 0 in suma when no line matches.
    return consultaLineasMesa(app, QStringLiteral("COUNT(nlinea) AS suma"),
                    almacen(app, mesa).donde(impresas != 0 ? QStringLiteral("impreso <> 0") : QStringLiteral("impreso = 0")));
}

Recordset SumaLineasMesa(App &app, const QString &mesa)
{
    // A SUM over no lines still gives one row, with a NULL Importe, so an empty table shows as a
    // null and not as an empty recordset.
    return consultaLineasMesa(app, QStringLiteral("SUM(Precio) AS Importe"), almacen(app, mesa));
}

Recordset SumaLineasMesaCaja(App &app, const QString &mesa, const QString &caja)
{
    return consultaLineasMesa(app, QStringLiteral("SUM(Precio) AS Importe"),
                    almacen(app, mesa).donde(QStringLiteral("caja = ?"), {caja}));
}

Recordset DameUltimaLineaMesa(App &app, const QString &mesa)
{
    // For a table without lines this is also one row, holding a NULL codigointerno.
    return consultaLineasMesa(app, QStringLiteral("MAX(nlinea) AS codigointerno"), almacen(app, mesa));
}

// True when the operator has at least one line on the table; one narrow column is enough, as only
// the count matters.
bool DameLineasMesaOperador(App &app, const QString &operador, const QString &mesa)
{
    const Recordset rs = consultaLineasMesa(app, QStringLiteral("nlinea"),
                                  almacen(app, mesa).donde(QStringLiteral("operador = ?"), {operador}));
    return rs.recordCount() > 0;
}

// Reads the marks of a whole table at once, so that checking several lines needs no query for
// each. A number absent from the map is a line the table does not have.
QHash<qint64, bool> DameCocinaLineasMesa(App &app, const QString &mesa)
{
    Recordset rs = consultaLineasMesa(app, QStringLiteral("nlinea, cocina"), almacen(app, mesa));
    QHash<qint64, bool> cocina;
    cocina.reserve(rs.recordCount());
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        cocina.insert(rs.integer(QStringLiteral("nlinea")), rs.yes(QStringLiteral("cocina")));
    return cocina;
}

// Till "1" gives 3 and till "30000" gives 30002. Other codes fold into 30003 to 32702, above the
// numbered ones and still within 16 bits: "A" sums to 65 and gives 30068.
int MarcaReclamoCocina(const QString &caja)
{
    // Never 0, nor what a yes stores (1, -1), and within a small integer:
    // the till's number, else a fold of its code.
    bool ok = false;
    const int n = caja.trimmed().toInt(&ok);
    if (ok && n >= 0 && n <= 30000)
        return n + 2;
    // Unsigned, so that a long code wraps round instead of overflowing and the remainder cannot be
    // negative.
    uint suma = 0;
    for (const QChar ch : caja.trimmed())
        suma = suma * 31 + ch.unicode();
    return 30003 + int(suma % 2700);
}

// Returns the lines carrying this till's mark to not sent, logs how many there were and gives the
// count back. Marks of other numbers stay. A claim this till is still working on would be undone
// as well, so it must not run during a send.
int DevuelveReclamosCocina(App &app)
{
    const int marca = MarcaReclamoCocina(app.state<AjustesCaja>().CajaDefecto);
    db::Connection &c = SesionPrincipal(app);
    int n = 0;
    if (EsServidorSql(app)) {
        n = c.execute(TPV_SQL_SERVIDOR("UPDATE mesas SET cocina = ? WHERE cocina = ?"), {false, marca});
    } else {
        // The desktop file keeps each table's lines in a table of its own.
        // Only the tables a read finds this till's mark in are written: a
        // start with none takes no write lock.
        QStringList tablas;
        for (Recordset rs = c.query(TPV_SQL_ESCRITORIO("SELECT name FROM sqlite_master WHERE type = 'table'"));
             !rs.eof(); rs.moveNext()) {
            // Line tables are recognised by names made of digits alone, the form
            // NombreTablaLineasMesa requires; other tables of the file are not queried for the
            // mark.
            const QString nombre = rs.text(QStringLiteral("name"));
            if (!nombre.isEmpty() && std::all_of(nombre.begin(), nombre.end(), [](QChar ch) { return ch >= u'0' && ch <= u'9'; })
                && !c.query(TPV_SQL_ESCRITORIO_PLANTILLA("SELECT 1 FROM %1 WHERE cocina = ? LIMIT 1", "\"1\"")
                                .arg(NombreTablaLineasMesa(nombre)),
                            {marca})
                        .isEmpty())
                tablas << nombre;
        }
        if (tablas.isEmpty())
            return 0;
        // One transaction for the tables found: a failure halfway leaves the marks as they were,
        // for a later call to find.
        db::Transaction tx(c);
        for (const QString &t : tablas)
            n += c.execute(TPV_SQL_ESCRITORIO_PLANTILLA("UPDATE %1 SET cocina = ? WHERE cocina = ?", "\"1\"")
                               .arg(NombreTablaLineasMesa(t)),
                           {false, marca});
        tx.commit();
    }
    if (n > 0)
        EscribeLog(app, QStringLiteral("Lineas de cocina de un envio interrumpido devueltas a no enviadas: %1").arg(n));
    return n;
}

// Claims the table's unsent lines by writing marca into cocina, so that two tills do not send the
// same line. The result holds the claimed numbers, the table's amount and, in enCocina, true for
// lines held otherwise. With marca 3 and cocina values 0, -1, 3 and 4, the first and third lines
// are claimed and the other two are reported as in the kitchen.
ReclamoCocina ReclamaLineasCocina(App &app, const QString &mesa, int marca, bool cuentaEnvio)
{
    db::Connection &c = SesionPrincipal(app);
    ReclamoCocina r;
    // The write to the DefMesas row comes before the lines are read and holds the row until the
    // commit. A second till claiming the same table has to wait there and then finds the marks
    // written here.
    db::Transaction tx(c);
    // The lock goes with the read of the lines, in one exchange.
    if (cuentaEnvio)
        c.executeAhead(TPV_SQL("UPDATE DefMesas SET CantidadEnvioCocina = COALESCE(CantidadEnvioCocina, 0) + 1 "
                               "WHERE nMesa = ?"),
                       {mesa});
    else
        c.executeAhead(TPV_SQL("UPDATE DefMesas SET Impreso = Impreso WHERE nMesa = ?"), {mesa});
    Recordset rs = consultaLineasMesa(app, QStringLiteral("nlinea, cocina, Precio"), almacen(app, mesa));
    if (rs.isEmpty())
        return r;  // rolled back: a table already settled counts no send
    double importe = 0;
    bool libres = false;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const QVariant flag = rs.value(QStringLiteral("cocina"));
        // The till's own mark counts as free, so lines left by a send that was cut short can be
        // claimed again.
        const bool libre = flag.isNull() || flag.toInt() == 0 || flag.toInt() == marca;
        libres |= libre;
        // Each line starts as already in the kitchen; the loop after the commit sets the claimed
        // ones to false.
        r.enCocina.insert(rs.integer(QStringLiteral("nlinea")), true);
        importe += rs.number(QStringLiteral("Precio"));
    }
    // Covers the lines of the whole table, claimed or not, and is turned into cents once, from the
    // sum.
    r.importe = ACentimos(importe);
    // Named by the state read, so a line another writer took meanwhile
    // stays out of the claim.
    Almacen a = almacen(app, mesa).donde(QStringLiteral("COALESCE(cocina, 0) IN (0, ?)"), {marca});
    // marca comes first for the SET. On the server the filter brings mesa and marca, giving marca,
    // mesa, marca, which is the order of the question marks in the UPDATE written out below.
    const QVariantList valores = QVariantList{marca} + a.parametros;
    Recordset reclamadas;
    if (libres && EsServidorSql(app)) {
        // The server answers which lines the claim holds, with the commit.
        c.queryAhead(TPV_SQL_SERVIDOR("UPDATE mesas SET cocina = ? WHERE nmesa = ? AND COALESCE(cocina, 0) IN (0, ?) "
                                      "RETURNING nlinea"),
                     valores, reclamadas);
    } else if (libres) {
        // The desktop file is this till's alone and written under its lock
        // from the first write on: the lines read free are the ones taken.
        const QString sql = TPV_SQL_ESCRITORIO_PLANTILLA("UPDATE %1 SET cocina = ?%2",
                                                         "\"1\"| WHERE COALESCE(cocina, 0) IN (0, ?)")
                                .arg(a.tabla, a.filtro());
        conTablaLineas(app, mesa, [&] { return c.execute(sql, valores); });
        // Read inside the transaction, so no other writer can change a mark between the update and
        // this list.
        reclamadas = consultaLineasMesa(app, QStringLiteral("nlinea"),
                                        almacen(app, mesa).donde(QStringLiteral("cocina = ?"), {marca}));
    }
    tx.commit();
    // Has to follow the commit, since the server's rows arrive with it. When no line was free,
    // reclamadas is still empty and the loop does nothing.
    for (reclamadas.moveFirst(); !reclamadas.isEmpty() && !reclamadas.eof(); reclamadas.moveNext()) {
        const qint64 n = reclamadas.integer(QStringLiteral("nlinea"));
        r.enCocina.insert(n, false);
        r.reclamadas.insert(n);
    }
    return r;
}

// Ends a claim: lines still carrying marca become sent or, when enviadas is false, free again, and
// their count is returned. With the mark in the filter, lines held under another mark are left
// alone and a second call finds nothing to change.
int CierraReclamoCocina(App &app, const QString &mesa, int marca, bool enviadas, const QString &lineas)
{
    // Takes the Almacen by value because it adds the mark condition to its own copy.
    const auto cierraEn = [&](Almacen a) {
        a.donde(QStringLiteral("cocina = ?"), {marca});
        const QString sql = TPV_SQL_PLANTILLA("UPDATE %1 SET cocina = ?%2", "mesas| WHERE nmesa = ? AND nlinea = ? AND cocina = ?")
                                .arg(a.tabla, a.filtro());
        return conTablaLineas(app, a.mesa, [&] { return SesionPrincipal(app).execute(sql, QVariantList{enviadas} + a.parametros); });
    };
    if (lineas.trimmed().isEmpty())
        return cierraEn(almacen(app, mesa));
    int n = 0;
    // "5#7" closes two lines with one statement each. An empty piece, as in "5##7", is no line
    // number and throws.
    for (const QString &linea : lineas.split(u'#'))
        n += cierraEn(almacen(app, mesa).donde(QStringLiteral("nlinea = ?"), {numeroLinea(linea)}));
    return n;
}

// Reads the marks of the open table once and hands them to the other overload. A failed read is
// not thrown: it travels as an empty optional together with its message.
bool EstaEnCocina(App &app, const QString &lineas)
{
    if (lineas.isEmpty())
        return false;
    std::optional<QHash<qint64, bool>> cocina;
    QString fallo;
    try {
        cocina = DameCocinaLineasMesa(app, app.state<EstadoVenta>().MesaActual);
    } catch (const DbError &e) {
        fallo = e.message();
    }
    return EstaEnCocina(app, lineas, cocina, fallo);
}

// Returns false at the first line found that is not in the kitchen. Lines that cannot be read or
// do not exist are logged and count as true. For "5#9" with 9 missing, the answer is true when 5
// is marked and false when it is not.
bool EstaEnCocina(App &app, const QString &lineas, const std::optional<QHash<qint64, bool>> &cocina,
                  const QString &fallo)
{
    if (lineas.isEmpty())
        return false;
    const QString mesa = app.state<EstadoVenta>().MesaActual;
    bool respuesta = false;
    for (const QString &linea : lineas.split(u'#')) {
        // A line that cannot be read does not hold the check up.
        if (!cocina) {
            EscribeLog(app, QStringLiteral("EstaEnCocina") + fallo);
            respuesta = true;
            continue;
        }
        bool ok = false;
        const qint64 n = linea.trimmed().toLongLong(&ok);
        // A text that is no number gets the end iterator too, so it takes the same way as a line
        // that does not exist.
        const auto it = ok ? cocina->constFind(n) : cocina->constEnd();
        if (it == cocina->constEnd()) {
            EscribeLog(app, QStringLiteral("EstaEnCocina") + QStringLiteral("No existe la línea «%1» de la mesa %2").arg(linea, mesa));
            respuesta = true;
            continue;
        }
        if (!*it)
            return false;
        respuesta = true;
    }
    return respuesta;
}

// Sets a mark of the table's lines: of all of them when `lineas` is blank,
// else of each line of its "#"-separated numbers. `plantilla` is the UPDATE
// of the one column, %1 the lines' table and %2 their filter.
static void marcaLineas(App &app, const QString &mesa, const QString &lineas, const QString &plantilla, bool marca)
{
    // The mark goes ahead of the filter's parameters, as SET stands before WHERE in the text.
    const auto marcaEn = [&](const Almacen &a) {
        const QString sql = plantilla.arg(a.tabla, a.filtro());
        conTablaLineas(app, a.mesa, [&] { return SesionPrincipal(app).execute(sql, QVariantList{marca} + a.parametros); });
    };
    if (lineas.trimmed().isEmpty()) {
        marcaEn(almacen(app, mesa));
        return;
    }
    for (const QString &n : lineas.split(u'#'))
        marcaEn(almacen(app, mesa).donde(QStringLiteral("nlinea = ?"), {numeroLinea(n)}));
}

// Writes over whatever cocina holds, a claim mark of any till included; CierraReclamoCocina is the
// one that respects the marks.
void MarcaCocinaLineas(App &app, const QString &mesa, bool cocina, const QString &linea)
{
    marcaLineas(app, mesa, linea,
                TPV_SQL_PLANTILLA("UPDATE %1 SET cocina = ?%2", "mesas| WHERE nmesa = ? AND nlinea = ?"), cocina);
}

void MarcaImpresoLineas(App &app, const QString &mesa, bool impreso, const QString &linea)
{
    marcaLineas(app, mesa, linea,
                TPV_SQL_PLANTILLA("UPDATE %1 SET impreso = ?%2", "mesas| WHERE nmesa = ? AND nlinea = ?"), impreso);
}

// Takes a single line number, or a blank for the whole table. It does not split lists, so "5#7"
// throws.
void CambiaOperadorLineas(App &app, const QString &mesa, const QString &operador, const QString &linea)
{
    const auto cambia = [&](const Almacen &a) {
        const QString sql = TPV_SQL_PLANTILLA("UPDATE %1 SET operador = ?%2", "mesas| WHERE nmesa = ? AND nlinea = ?")
                                .arg(a.tabla, a.filtro());
        conTablaLineas(app, a.mesa, [&] { return SesionPrincipal(app).execute(sql, QVariantList{operador} + a.parametros); });
    };
    if (linea.trimmed().isEmpty()) {
        cambia(almacen(app, mesa));
        return;
    }
    cambia(almacen(app, mesa).donde(QStringLiteral("nlinea = ?"), {numeroLinea(linea)}));
}

// ---------------------------------------------------------------- deletes

void BorraLineaMesa(App &app, const QString &mesa, const QString &linea)
{
    // Deleting a number that is no longer there is not reported; the functions that return a bool
    // are for callers who need to know.
    const qint64 n = numeroLinea(linea);
    borra(app, almacen(app, mesa).donde(QStringLiteral("nlinea = ?"), {n}));
}

// Deletes the line only while it still has the code and amount read. With 2.50 read, a stored
// 2.504 matches and 2.51 does not. False means nothing was deleted.
bool BorraLineaMesaLeida(App &app, const QString &mesa, const QString &linea, const QString &codigo, Centimos importe)
{
    // Amounts are doubles: equal within half a cent.
    return borra(app, almacen(app, mesa)
                          .donde(QStringLiteral("nlinea = ?"), {numeroLinea(linea)})
                          .donde(QStringLiteral("codigo = ?"), {codigo})
                          .donde(QStringLiteral("ABS(precio - ?) < 0.005"), {DeCentimos(importe)}))
           == 1;
}

bool RetiraCantidadLineaMesa(App &app, const QString &mesa, const QString &linea, double esperada, double cantidad,
                             double punitario)
{
    const qint64 n = numeroLinea(linea);
    // Quantities are doubles: equal within a millionth.
    Almacen a = almacen(app, mesa).donde(QStringLiteral("nlinea = ?"), {n})
                    .donde(QStringLiteral("ABS(cantidad - ?) < 0.000001"), {esperada});
    // Uses the same tolerance as the filter, so a rest that is only a rounding error of doubles
    // deletes the line and does not leave a quantity of almost 0.
    if (std::abs(esperada - cantidad) < 0.000001)
        return borra(app, a) == 1;
    const double resto = esperada - cantidad;
    const QString sql = TPV_SQL_PLANTILLA("UPDATE %1 SET cantidad = ?, precio = ?%2",
                                          "mesas| WHERE nmesa = ? AND nlinea = ? AND ABS(cantidad - ?) < 0.000001")
                            .arg(a.tabla, a.filtro());
    // The values for SET come first, then those of the filter. The amount is worked out again from
    // the rest and not reduced by a difference, so it stays in step with the quantity.
    QVariantList valores{resto, fmt::roundHalfAway(resto * punitario, 2)};
    valores << a.parametros;
    return conTablaLineas(app, mesa, [&] { return SesionPrincipal(app).execute(sql, valores); }) == 1;
}

namespace {

// The line of that number while it holds the quantity and amount read.
Almacen lineaLeida(App &app, const QString &mesa, const QString &linea, double cantidad, Centimos importe)
{
    // Quantities equal within a millionth; amounts within just over half a
    // cent, so that a stored amount with a fraction of a cent still matches
    // its read in cents, and a change of a cent does not.
    return almacen(app, mesa)
        .donde(QStringLiteral("nlinea = ?"), {numeroLinea(linea)})
        .donde(QStringLiteral("ABS(cantidad - ?) < 0.000001"), {cantidad})
        .donde(QStringLiteral("ABS(precio - ?) < 0.006"), {DeCentimos(importe)});
}

} // namespace

// Writes the new values only over the ones read. An amount stored as 2.345 and read as 2.35 is
// 0.005 away and matches; one changed to 2.36 does not, and the result is false with the line
// untouched.
bool CambiaLineaMesaLeida(App &app, const QString &mesa, const QString &linea, double cantidadLeida,
                          Centimos importeLeido, double cantidad, Centimos importe)
{
    const Almacen a = lineaLeida(app, mesa, linea, cantidadLeida, importeLeido);
    QVariantList valores{cantidad, DeCentimos(importe)};
    valores << a.parametros;
    const QString sql =
        TPV_SQL_PLANTILLA("UPDATE %1 SET Cantidad = ?, Precio = ?%2",
                          "mesas| WHERE nmesa = ? AND nlinea = ? AND ABS(cantidad - ?) < 0.000001 "
                          "AND ABS(precio - ?) < 0.006")
            .arg(a.tabla, a.filtro());
    return conTablaLineas(app, mesa, [&] { return SesionPrincipal(app).execute(sql, valores); }) == 1;
}

// Applies the same test as CambiaLineaMesaLeida. BorraLineaMesaLeida checks the article code in
// place of the quantity.
bool BorraLineaMesaCantidadLeida(App &app, const QString &mesa, const QString &linea, double cantidadLeida,
                                 Centimos importeLeido)
{
    return borra(app, lineaLeida(app, mesa, linea, cantidadLeida, importeLeido)) == 1;
}

namespace {

// The keys travel as one text that the server splits into an array, so the statement stays the
// same however many lines there are. RETURNING gives quantity and amount as they were when
// deleted, which borradasSonLeidas compares.
const QString &sqlBorraLineasLeidas()
{
    return TPV_SQL_SERVIDOR("DELETE FROM mesas WHERE nmesa = ? AND nlinea = ANY (CAST(string_to_array(?, ',') AS bigint[])) "
                            "RETURNING nlinea, cantidad, precio");
}

// The lines read by key, and the delete's parameters; on the desktop file,
// which has one till holding its write lock, each line read is deleted by
// its key at once.
std::optional<QVariantList> preparaBorradoLeidas(App &app, const QString &mesa, const Recordset &leidas,
                                                 BorradoLineasLeidas &b)
{
    Recordset rs = leidas;
    if (rs.isEmpty()) {
        // With no line read there is nothing to delete. A result already set, with no parameters
        // returned, tells the callers to send no statement.
        b.resultado = true;
        return std::nullopt;
    }
    // Column positions are looked up once here and then used for each row.
    const int nlinea = rs.column(QStringLiteral("nlinea"));
    const int cantidad = rs.column(QStringLiteral("Cantidad"));
    const int precio = rs.column(QStringLiteral("Precio"));
    if (!EsServidorSql(app)) {
        b.resultado = true;
        // A count other than 1 means the line was already gone, and the loop stops there. Lines
        // deleted before it come back only if the caller's transaction is rolled back.
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            if (borra(app, almacen(app, mesa).donde(QStringLiteral("nlinea = ?"), {numeroLinea(rs.text(nlinea))})) != 1) {
                b.resultado = false;
                break;
            }
        return std::nullopt;
    }
    QStringList claves;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const qint64 n = numeroLinea(rs.text(nlinea));
        // Kept by line number because the delete may return its rows in another order.
        b.leidas.insert(n, {rs.number(cantidad), rs.number(precio)});
        claves << QString::number(n);
    }
    return QVariantList{mesa, claves.join(u',')};
}

// Whether the delete took exactly the lines read, as they were read.
bool borradasSonLeidas(const BorradoLineasLeidas &b)
{
    Recordset borradas = b.borradas;
    // Fewer rows than were read means that a line had gone before the delete reached it.
    if (borradas.recordCount() != b.leidas.size())
        return false;
    for (borradas.moveFirst(); !borradas.eof(); borradas.moveNext()) {
        const auto l = b.leidas.constFind(borradas.integer(QStringLiteral("nlinea")));
        // Small differences of doubles pass: an amount of 2.504 against 2.50 is accepted, 2.51 is
        // not.
        if (l == b.leidas.cend() || std::abs(borradas.number(QStringLiteral("cantidad")) - l->first) >= 0.000001
            || std::abs(borradas.number(QStringLiteral("precio")) - l->second) >= 0.005)
            return false;
    }
    return true;
}

} // namespace

// On the server a false answer comes after the delete has run, so a caller who wants the lines
// back has to roll back its transaction.
bool BorraLineasLeidas(App &app, const QString &mesa, const Recordset &leidas)
{
    // One statement by the keys read; what it took is compared with what
    // was read, so a line changed in between is found.
    BorradoLineasLeidas b;
    const std::optional<QVariantList> parametros = preparaBorradoLeidas(app, mesa, leidas, b);
    if (!parametros)
        return *b.resultado;
    b.borradas = SesionPrincipal(app).query(sqlBorraLineasLeidas(), *parametros);
    return borradasSonLeidas(b);
}

// The same delete, queued to travel with the next statement. Its rows arrive in borrado later, so
// borrado must stay alive and in place until LineasLeidasBorradas has been asked. On the desktop,
// or with nothing read, the result is there on return.
void BorraLineasLeidasConSiguiente(App &app, const QString &mesa, const Recordset &leidas, BorradoLineasLeidas &borrado)
{
    borrado = {};
    if (const std::optional<QVariantList> parametros = preparaBorradoLeidas(app, mesa, leidas, borrado)) {
        borrado.resultado.reset();
        SesionPrincipal(app).queryAhead(sqlBorraLineasLeidas(), *parametros, borrado.borradas);
    }
}

// Tells how the queued delete ended and keeps the answer, so asking again costs nothing. If the
// rows have not come in yet, the small SELECT makes the exchange that brings them.
bool LineasLeidasBorradas(App &app, BorradoLineasLeidas &borrado)
{
    if (borrado.resultado)
        return *borrado.resultado;
    // An answered delete has its columns, even with no row.
    if (borrado.borradas.fieldCount() == 0)
        SesionPrincipal(app).query(TPV_SQL_SERVIDOR("SELECT 1"));
    borrado.resultado = borradasSonLeidas(borrado);
    return *borrado.resultado;
}

// Adds units, or takes them off when negative, from the quantity stored at that moment, so two
// tills adding at once both count. With tope 10, one more unit turns 9 into 10 because 10 < 10.5;
// from 10 the sum 11 fails, no row changes and the result is false. Going down, the new quantity
// must stay above tope - 0.5.
bool SumaUnidadLineaMesa(App &app, const QString &mesa, const QString &linea, int unidades, double tope,
                         double punitario)
{
    const Almacen a = almacen(app, mesa).donde(QStringLiteral("nlinea = ?"), {numeroLinea(linea)});
    QVariantList valores{unidades, unidades, punitario};
    // Follows the text from left to right: three values for SET, the filter's own, then the limit
    // test. That test begins with AND, so the filter must not be empty; the nlinea condition sees
    // to it.
    valores << a.parametros << unidades << (unidades > 0 ? tope + 0.5 : tope - 0.5);
    // The amount rounded to cents by each engine's ROUND of its own number.
    const bool servidor = EsServidorSql(app);
    // SET works from the old Cantidad, so the amount has to add the units again. The cast is there
    // because the server's ROUND with two arguments takes numeric and not double. Up and down need
    // separate texts, as a comparison sign cannot be a parameter.
    const QString &sql0 =
        servidor ? (unidades > 0 ? TPV_SQL_SERVIDOR_PLANTILLA("UPDATE %1 SET Cantidad = Cantidad + ?, "
                                                              "Precio = ROUND(CAST((Cantidad + ?) * ? AS numeric), 2)%2 "
                                                              "AND Cantidad + ? < ?",
                                                              "mesas| WHERE nmesa = ? AND nlinea = ?")
                                 : TPV_SQL_SERVIDOR_PLANTILLA("UPDATE %1 SET Cantidad = Cantidad + ?, "
                                                              "Precio = ROUND(CAST((Cantidad + ?) * ? AS numeric), 2)%2 "
                                                              "AND Cantidad + ? > ?",
                                                              "mesas| WHERE nmesa = ? AND nlinea = ?"))
                 : (unidades > 0 ? TPV_SQL_ESCRITORIO_PLANTILLA("UPDATE %1 SET Cantidad = Cantidad + ?, "
                                                                "Precio = ROUND((Cantidad + ?) * ?, 2)%2 "
                                                                "AND Cantidad + ? < ?",
                                                                "\"1\"| WHERE nlinea = ?")
                                 : TPV_SQL_ESCRITORIO_PLANTILLA("UPDATE %1 SET Cantidad = Cantidad + ?, "
                                                                "Precio = ROUND((Cantidad + ?) * ?, 2)%2 "
                                                                "AND Cantidad + ? > ?",
                                                                "\"1\"| WHERE nlinea = ?"));
    const QString sql = sql0
            .arg(a.tabla, a.filtro());
    return conTablaLineas(app, mesa, [&] { return SesionPrincipal(app).execute(sql, valores); }) == 1;
}

// Writes a column onto itself to lock the table's row in DefMesas without changing it. The lock
// lasts until the surrounding transaction ends, so without one it holds nothing back. False means
// DefMesas has no single row for that number.
bool BloqueaFilaMesa(App &app, const QString &mesa)
{
    return SesionPrincipal(app).execute(TPV_SQL("UPDATE DefMesas SET Impreso = Impreso WHERE nMesa = ?"), {mesa}) == 1;
}

// Lets a database error reach the caller, where VaciaLineasMesa turns it into false.
void VaciaMesaSalvoTipoE(App &app, const QString &mesa)
{
    borra(app, almacen(app, mesa).donde(QStringLiteral("tipoarticulo <> 'E'")));
}

// True says that the delete ran, also on a table that had no lines. A table number that is not all
// digits ends as false on the desktop, since the name is made inside the try.
bool VaciaLineasMesa(App &app, const QString &mesa)
{
    try {
        borra(app, almacen(app, mesa));
        return true;
    } catch (const DbError &e) {
        // The caller goes on as before, but the lines left behind must show.
        EscribeLog(app, QStringLiteral("Fallo VaciaMesa ") + e.message());
        return false;
    }
}

// BorraObservaParkingMesa runs even when the lines could not be deleted; the result speaks of the
// lines alone.
bool VaciaMesa(App &app, const QString &mesa)
{
    const bool vaciada = VaciaLineasMesa(app, mesa);
    BorraObservaParkingMesa(app, mesa);
    return vaciada;
}

// Does nothing unless BotonCocina is on and the sale in memory has lines of kind I. Those leave
// memory first and the stored ones follow, so after a logged failure the database may still hold
// them.
void BorrarOrdenesCocina(App &app, const QString &mesa)
{
    if (!app.state<ParametrosCocina>().BotonCocina)
        return;
    try {
        if (!QuitaAvisosCocina(app))
            return;
        borra(app, almacen(app, mesa).donde(QStringLiteral("tipoarticulo = 'I'")));
    } catch (const DbError &e) {
        EscribeLog(app, QStringLiteral("Fallo BorrarOrdenesCocina  ") + e.message());
    }
}

// Deletes the lines whose code starts with # from the desktop line tables, going by the numbers in
// DefMesas. Errors are dropped, so it does not stop what the caller does next.
void BorraLineasAlmohadillaMesas(App &app)
{
    if (EsServidorSql(app))
        return;
    try {
        db::Connection &c = SesionPrincipal(app);
        const Recordset mesas = c.query(TPV_SQL_ESCRITORIO("SELECT nMesa FROM DefMesas"));
        for (int i = 0; i < mesas.recordCount(); ++i) {
            try {
                // A table without a line table of its own is passed over.
                const QString tabla = NombreTablaLineasMesa(mesas.row(i).at(0).toString());
                // Runs directly and not through conTablaLineas, which would create a line table
                // for each number that has none.
                c.execute(TPV_SQL_ESCRITORIO_PLANTILLA("DELETE FROM %1 WHERE substr(codigo, 1, 1) = ?", "\"1\"").arg(tabla),
                          {QStringLiteral("#")});
            } catch (const DbError &) {
            }
        }
    } catch (const DbError &) {
    }
}

// ---------------------------------------------------------------- inserting

QString NuevaClaveLinea()
{
    // A random UUID as text. To make an insert repeatable, take one beforehand and pass the same
    // one again with Repeticion set.
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

qint64 InsertaLineaMesa(App &app, const LineaMesaNueva &linea, bool *hallada)
{
    // Cleared first because the desktop path does not report on it; the server path sets it when
    // it finds the row of an earlier try.
    if (hallada)
        *hallada = false;
    return EsServidorSql(app) ? insertaEnServidor(app, linea, hallada) : insertaEnEscritorio(app, linea);
}

// Changes the link of a line already stored, on the server alone, where insertaEnServidor writes
// it for new lines. The row is picked by nlinea without the table number.
void AsignaReferenciaLinea(App &app, qint32 linea, qint32 referida)
{
    if (!EsServidorSql(app))
        return;
    SesionPrincipal(app).execute(TPV_SQL_SERVIDOR("UPDATE mesas SET referencialinea = ? WHERE nlinea = ?"),
                          {qlonglong(referida), qlonglong(linea)});
}

} // namespace tpv
