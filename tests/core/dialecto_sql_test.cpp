/*
 * Checks how SQL written for the desktop database is turned into PostgreSQL text, and how numbers,
 * dates and hours are written for each dialect. The first part compares texts only: a flag selects
 * the server form or the desktop form, which leaves SQL text as it is. The last fixture creates a
 * small table on the engine under test and runs the translated queries, so both engines must give
 * the same rows. TraduceSql and TraduceSqlFunciones are two separate translations with different
 * rules, and a text that one rewrites may pass through the other unchanged.
 */
#include "core/dialecto_sql.h"
#include "core/error_programa.h"
#include "support/test_app.h"
#include "support/test_database.h"
#include "state/ajustes_conexion.h"

#include <gtest/gtest.h>

namespace {

using tpv::TraduceSql;
using tpv::TraduceSqlFunciones;

// Names for the flag that comes first in the translation functions, so that a call shows which
// dialect it asks for.
constexpr bool kServidor = true;
constexpr bool kDesktop = false;

struct Caso {
    // Becomes part of the test name, so it may hold only letters, digits and underscores and must
    // be unique within its suite.
    const char *nombre;
    QString dado;
    QString esperado;
};

// Without this, GoogleTest would number the cases and a failure would not show which rule broke.
std::string nombreCaso(const testing::TestParamInfo<Caso> &info) { return info.param.nombre; }

// ------------------------------------------------------------ TraduceSql

class TraduceSqlServidor : public testing::TestWithParam<Caso> {};

TEST_P(TraduceSqlServidor, GivesThePostgreSqlForm)
{
    EXPECT_EQ(TraduceSql(kServidor, GetParam().dado), GetParam().esperado);
}

// The expected texts are exact, blanks included: the trim cast brings its own trailing blank,
// hence the two before "=". A trim call lowers the whole text, literals too, so 'ANA' becomes
// 'ana'; the cast to citext keeps the comparison blind to case. Booleans are rewritten in the
// forms " = true" and " =true", but not in "a= true" or with a capital. A # inside quotes stays,
// and a doubled quote does not end the literal.
INSTANTIATE_TEST_SUITE_P(
    Casos, TraduceSqlServidor,
    testing::Values(
        Caso{"DateAndBoolean",
             "select * from reservas where (fecha >= #05/03/2024# and activo = true)",
             "select * from reservas where (fecha >= '05/03/2024' and activo = 1)"},
        Caso{"TrimLowersTheWholeText",
             "SELECT Nombre FROM Clientes WHERE trim(Nombre) = 'ANA'",
             "select nombre from clientes where CAST(Ltrim(rtrim(nombre)) AS citext)  = 'ana'"},
        Caso{"EqualsWithoutBlank", "SELECT Codigo FROM MaestroArticulos WHERE vendible =true",
             "SELECT Codigo FROM MaestroArticulos WHERE vendible = 1"},
        Caso{"FalseForms", "WHERE a = false AND b =false", "WHERE a = 0 AND b = 0"},
        Caso{"CapitalTrueIsNotRewritten", "WHERE activo = True", "WHERE activo = True"},
        Caso{"BlankOnlyAfterEqualsIsNotRewritten", "WHERE a= true", "WHERE a= true"},
        Caso{"HashInsideLiteralStays", "WHERE descripcion = 'Mesa #4' AND fecha = #05/03/2024#",
             "WHERE descripcion = 'Mesa #4' AND fecha = '05/03/2024'"},
        Caso{"DoubledQuoteKeepsTheLiteralOpen", "WHERE d = 'it''s #1' AND f < #06/03/2024#",
             "WHERE d = 'it''s #1' AND f < '06/03/2024'"},
        Caso{"TrimArgumentEndsAtItsMatchingParenthesis", "SELECT X FROM T WHERE trim(mid(Codigo,1,2)) = 'AB'",
             "select x from t where CAST(Ltrim(rtrim(mid(codigo,1,2))) AS citext)  = 'ab'"},
        Caso{"EveryTrimCall", "WHERE trim(a) = trim(b)",
             "where CAST(Ltrim(rtrim(a)) AS citext)  = CAST(Ltrim(rtrim(b)) AS citext) "},
        Caso{"NameStartingWithTrimIsOnlyLowered", "SELECT Trimestre FROM T", "select trimestre from t"},
        Caso{"NoTrimKeepsTheCase", "SELECT Nombre FROM Clientes WHERE Codigo = 'AB'",
             "SELECT Nombre FROM Clientes WHERE Codigo = 'AB'"}),
    nombreCaso);

// A value that is true or reads as -1 gives 1, whatever its type.
TEST(TraduceSql, BooleanLikeValuesGiveOneOrZeroOnTheServer)
{
    for (const QVariant &v : {QVariant(true), QVariant(-1), QVariant(-1.0), QVariant(QStringLiteral("-1")),
                              QVariant(QStringLiteral("true"))})
        EXPECT_EQ(TraduceSql(kServidor, v), QStringLiteral("1")) << v.toString().toStdString();
    for (const QVariant &v : {QVariant(false), QVariant(0), QVariant(QStringLiteral("0")),
                              QVariant(QStringLiteral("false"))})
        EXPECT_EQ(TraduceSql(kServidor, v), QStringLiteral("0")) << v.toString().toStdString();
    // Capitals make the difference between the two functions: TraduceSql knows only the lower-case
    // word and returns this text as it came, while TraduceSqlFunciones ignores case.
    EXPECT_EQ(TraduceSql(kServidor, QStringLiteral("TRUE")), QStringLiteral("TRUE"));
    EXPECT_EQ(TraduceSqlFunciones(kServidor, QStringLiteral("TRUE")), QStringLiteral("1"));
    EXPECT_EQ(TraduceSqlFunciones(kServidor, QStringLiteral("False")), QStringLiteral("0"));
    EXPECT_EQ(TraduceSqlFunciones(kServidor, -1), QStringLiteral("1"));
}

TEST(TraduceSql, UnclosedTrimIsAnError)
{
    // The only parenthesis is the one that trim opens, so its argument has no end.
    EXPECT_THROW(TraduceSql(kServidor, QStringLiteral("WHERE trim(nombre = 'A'")), tpv::ErrorPrograma);
    // The one closing parenthesis belongs to mid, so counting the nesting must still find trim
    // open.
    EXPECT_THROW(tpv::TraduceTrimSql(kServidor, QStringLiteral("WHERE trim(mid(nombre,1,2) = 'A'")),
                 tpv::ErrorPrograma);
}

// The first ")" closes mid and the second closes VAL, so " + 1" has to remain outside the cast.
// Unlike trim, an unclosed VAL raises no error.
TEST(TraduceSql, ValCallEndsAtItsMatchingParenthesis)
{
    const QString t = TraduceSql(kServidor, QStringLiteral("SELECT * FROM T ORDER BY VAL(mid(Codigo,2,3)) + 1"));
    EXPECT_FALSE(t.contains(QLatin1String("VAL("))) << t.toStdString();
    // The inner mid is kept as written, since TraduceSql does not translate that function.
    EXPECT_TRUE(t.contains(QLatin1String("CAST(mid(Codigo,2,3) AS text)"))) << t.toStdString();
    EXPECT_TRUE(t.endsWith(QLatin1String(" AS numeric) + 1"))) << t.toStdString();
    // A quoted ')' does not end the argument.
    EXPECT_TRUE(tpv::TraduceValSql(kServidor, QStringLiteral("x = VAL(replace(c, ')', ''))"))
                    .contains(QLatin1String("CAST(replace(c, ')', '') AS text)")));
    // A call that never closes is left for the server to report.
    EXPECT_EQ(tpv::TraduceValSql(kServidor, QStringLiteral("x = VAL(c")), QStringLiteral("x = VAL(c"));
}

TEST(TraduceSql, OnTheDesktopEveryProcedureReturnsItsText)
{
    // The third text holds an unclosed trim, which is an error on the server; the desktop form
    // must return it without looking at it. The last two would become 1 on the server in at least
    // one of the functions.
    const QString textos[] = {
        QStringLiteral("select * from reservas where (fecha >= #05/03/2024# and activo = true)"),
        QStringLiteral("SELECT Nombre FROM Clientes WHERE trim(Nombre) = 'ANA' ORDER BY VAL(Codigo)"),
        QStringLiteral("SELECT cdate(format(Hora,'hh:mm')), mid(Codigo,1,2) FROM Ventas WHERE trim(x"),
        QStringLiteral("-1"),
        QStringLiteral("TRUE"),
    };
    for (const QString &t : textos) {
        EXPECT_EQ(TraduceSql(kDesktop, t), t);
        EXPECT_EQ(TraduceSqlFunciones(kDesktop, t), t);
        EXPECT_EQ(tpv::TraduceBooleanosSql(kDesktop, t), t);
        EXPECT_EQ(tpv::TraduceTrimSql(kDesktop, t), t);
        EXPECT_EQ(tpv::TraduceValSql(kDesktop, t), t);
    }
    // A Boolean as the desktop database stores it.
    EXPECT_EQ(TraduceSql(kDesktop, true), QStringLiteral("-1"));
    // False is 0 in both dialects; only true differs, with -1 on the desktop and 1 on the server.
    EXPECT_EQ(TraduceSqlFunciones(kDesktop, false), QStringLiteral("0"));
}

// The same application is used for both calls, so the switch must be read at each call and not
// kept from the first.
TEST(TraduceSql, ApplicationFormReadsTheDialectSwitch)
{
    tpv::test::TestApp t;
    t->state<tpv::AjustesConexion>().EsSqlServer = false;
    EXPECT_EQ(TraduceSql(t.app(), QStringLiteral("a = true")), QStringLiteral("a = true"));
    t->state<tpv::AjustesConexion>().EsSqlServer = true;
    EXPECT_EQ(TraduceSql(t.app(), QStringLiteral("a = true")), QStringLiteral("a = 1"));
}

// This step alone leaves "c =true" as it is, although TraduceSql as a whole does rewrite that
// form.
TEST(TraduceBooleanosSql, OnlyTheSpacedLowerCaseForms)
{
    EXPECT_EQ(tpv::TraduceBooleanosSql(kServidor, QStringLiteral("a = true and b = false and c =true and d = True")),
              QStringLiteral("a = 1 and b = 0 and c =true and d = True"));
}

// --------------------------------------------------- TraduceSqlFunciones

class TraduceSqlFuncionesServidor : public testing::TestWithParam<Caso> {};

// The whole text is lowered here, with or without a trim call, so the expected texts are in lower
// case except for the parts that the translation adds.
TEST_P(TraduceSqlFuncionesServidor, GivesThePostgreSqlForm)
{
    EXPECT_EQ(TraduceSqlFunciones(kServidor, GetParam().dado), GetParam().esperado);
}

// A boolean needs a blank on both sides: "= FALSE " is rewritten, but a "= true" that ends the
// text is not. Hours are cut to five characters, as in 09:07, and so compare as text. For
// weekdays, DOW counts from 0 on Sunday while PostgreSQL arrays start at 1, hence the + 1: Monday
// gives 1, then element 2, LUN. The cast to citext lets that match the lowered 'lun'. Nested mid
// calls are each translated.
INSTANTIATE_TEST_SUITE_P(
    Casos, TraduceSqlFuncionesServidor,
    testing::Values(
        Caso{"LowersAndRewritesSpacedBooleans", "SELECT * FROM Vales WHERE Activo = TRUE AND Usado = false ",
             "select * from vales where activo = 1 and usado = 0 "},
        Caso{"UnspacedBooleanIsNotRewritten", "WHERE activo = true", "where activo = true"},
        Caso{"Dates", "WHERE Fecha >= #01/03/2024# AND Texto = 'n #1'",
             "where fecha >= '01/03/2024' and texto = 'n #1'"},
        Caso{"HourOfSales", "WHERE cdate(format(Ventas.Hora,'hh:mm')) >= #09:00#",
             "where substring(CAST(ventas.hora AS text),1,5) >= '09:00'"},
        Caso{"HourOfOpenSales", "cdate(format(VentasSinZeta.Hora,'hh:mm'))",
             "substring(CAST(ventassinzeta.hora AS text),1,5)"},
        Caso{"Hour", "cdate(format(hora,'hh:mm'))", "substring(CAST(hora AS text),1,5)"},
        Caso{"Weekday", "ucase(format(fecha,'ddd')) = 'LUN'",
             "CAST((ARRAY['DOM','LUN','MAR','MIÉ','JUE','VIE','SÁB'])"
             "[CAST(EXTRACT(DOW FROM ventas.fecha) AS integer) + 1] AS citext) = 'lun'"},
        Caso{"Month", "format(Ventas.Fecha,'mm') = '03'", "to_char(ventas.fecha,'MM') = '03'"},
        Caso{"DateOfDateTime", "cdate(Fecha) = #05/03/2024#", "CAST(fecha AS date) = '05/03/2024'"},
        Caso{"DateOfSession", "cdate(InicioSesion)", "CAST(iniciosesion AS date)"},
        Caso{"Mid", "mid(LineasVentasSinZeta.Documento,1,1) <> 'A'",
             "CAST(substring(lineasventassinzeta.documento,1,1) AS citext) <> 'a'"},
        Caso{"NestedMid", "mid(mid(a,2),1,1)", "CAST(substring(CAST(substring(a,2) AS citext),1,1) AS citext)"},
        Caso{"NoTrimNorValRewrite", "WHERE trim(a) = VAL(b)", "where trim(a) = val(b)"}),
    nombreCaso);

// Only particular columns are recognised inside val, each in its exact spelling; the
// NoTrimNorValRewrite case above shows val(b) passing through.
TEST(TraduceSqlFunciones, ValOfTheKnownColumnsBecomesTheNumericCast)
{
    for (const char *columna : {"pedidos.npedido", "codigobarras", "maestroarticulos.codigobarras"}) {
        const QString t = TraduceSqlFunciones(kServidor, QStringLiteral("WHERE val(%1) = 5").arg(QLatin1String(columna)));
        EXPECT_TRUE(t.startsWith(QStringLiteral("where CAST(regexp_replace(CAST(%1 AS text)").arg(QLatin1String(columna))))
            << t.toStdString();
        EXPECT_TRUE(t.endsWith(QLatin1String(" AS numeric) = 5"))) << t.toStdString();
    }
}

// ------------------------------------------------------- value formats

struct CasoValor {
    const char *nombre;
    // A QVariant because the function takes numbers, numeric texts and null alike.
    QVariant valor;
    // Written with a decimal point and no thousands separators.
    const char *servidor;
    // A number gets a decimal comma, while a numeric text keeps the form it came in.
    const char *desktop;
};

class FormateaNumeroSql : public testing::TestWithParam<CasoValor> {};

TEST_P(FormateaNumeroSql, WritesTheNumberForEachDialect)
{
    EXPECT_EQ(tpv::FormateaNumeroSql(kServidor, GetParam().valor), QString::fromUtf8(GetParam().servidor));
    EXPECT_EQ(tpv::FormateaNumeroSql(kDesktop, GetParam().valor), QString::fromUtf8(GetParam().desktop));
}

// In a text with a comma the points are thousands separators, so "1.234,56" gives 1234.56 on the
// server; without a comma the point is the decimal one and "3.5" stays. The sum 0.1 + 0.2 is
// 0.30000000000000004 as a double, and fifteen significant digits bring it back to 0.3. Negative
// zero loses its sign, and null, empty or non-numeric input gives 0, so there is always a number
// to put into the SQL.
INSTANTIATE_TEST_SUITE_P(
    Casos, FormateaNumeroSql,
    testing::Values(CasoValor{"Double", 3.5, "3.5", "3,5"},
                    CasoValor{"TextWithComma", QStringLiteral("3,5"), "3.5", "3,5"},
                    CasoValor{"TextWithPoint", QStringLiteral("3.5"), "3.5", "3.5"},
                    CasoValor{"TextWithThousands", QStringLiteral("1.234,56"), "1234.56", "1.234,56"},
                    CasoValor{"Integer", 42, "42", "42"},
                    CasoValor{"Negative", -2.25, "-2.25", "-2,25"},
                    CasoValor{"FifteenDigits", 0.1 + 0.2, "0.3", "0,3"},
                    CasoValor{"NegativeZero", -0.0, "0", "0"},
                    CasoValor{"NotANumber", QStringLiteral("abc"), "0", "0"},
                    CasoValor{"EmptyText", QString(), "0", "0"},
                    CasoValor{"Null", QVariant(), "0", "0"}),
    [](const testing::TestParamInfo<CasoValor> &i) { return std::string(i.param.nombre); });

TEST(FormateaFechaSql, DayMonthYearOnTheServerAndTheCallersFormatOnTheDesktop)
{
    const QDate d(2024, 3, 5);
    // The server form ignores the requested format, so asking for year first still gives the day
    // first.
    EXPECT_EQ(tpv::FormateaFechaSql(kServidor, d, QStringLiteral("yyyy-mm-dd")), QStringLiteral("05/03/2024"));
    // A time just before midnight must not alter the day.
    EXPECT_EQ(tpv::FormateaFechaSql(kServidor, QDateTime(d, QTime(23, 59)), QStringLiteral("dd/mm/yyyy")),
              QStringLiteral("05/03/2024"));
    EXPECT_EQ(tpv::FormateaFechaSql(kDesktop, d, QStringLiteral("dd/mm/yyyy")), QStringLiteral("05/03/2024"));
    EXPECT_EQ(tpv::FormateaFechaSql(kDesktop, d, QStringLiteral("yyyy-mm-dd")), QStringLiteral("2024-03-05"));
}

// The server form always has hours and minutes, and seconds are cut, not rounded: 09:07:33 gives
// 09:07. There the format may even be empty; on the desktop it decides whether the seconds appear.
// In these formats "mm" means minutes, whereas in the date formats above it means the month.
TEST(FormateaHoraSql, HoursAndMinutesOnTheServer)
{
    const QDateTime nueveYSiete(QDate(2024, 3, 5), QTime(9, 7, 33));
    EXPECT_EQ(tpv::FormateaHoraSql(kServidor, nueveYSiete, QStringLiteral("hh:mm:ss")), QStringLiteral("09:07"));
    EXPECT_EQ(tpv::FormateaHoraSql(kServidor, QTime(21, 5), QString()), QStringLiteral("21:05"));
    EXPECT_EQ(tpv::FormateaHoraSql(kDesktop, nueveYSiete, QStringLiteral("hh:mm")), QStringLiteral("09:07"));
    EXPECT_EQ(tpv::FormateaHoraSql(kDesktop, nueveYSiete, QStringLiteral("hh:mm:ss")), QStringLiteral("09:07:33"));
}

// ------------------------------------- the translated texts on both engines

// Each desktop text runs unchanged on SQLite and translated on PostgreSQL,
// over the same rows, and both give the same answer.
class DialectoSqlEjecucion : public tpv::test::EngineTest
{
protected:
    // Creates the same six rows for each test. The table is temporary, so it lives only as long as
    // the connection that made it.
    void SetUp() override
    {
        EngineTest::SetUp();
        // Both types compare without regard to case, which the translated texts need because their
        // literals may have been lowered.
        const QString texto = isServer() ? QStringLiteral("citext") : QStringLiteral("TEXT COLLATE NOCASE");
        // On the server activo is a smallint and not a boolean, because the translation writes
        // "activo = 1" and PostgreSQL has no comparison between boolean and integer.
        db().executeScript(QStringLiteral("CREATE TEMP TABLE ventas (documento %1, fecha %2, hora %3, "
                                          "codigobarras %1, activo %4, nombre %1)")
                               .arg(texto, isServer() ? QStringLiteral("timestamp(0)") : QStringLiteral("DATETIME"),
                                    isServer() ? QStringLiteral("time(0)") : QStringLiteral("TIME"),
                                    isServer() ? QStringLiteral("smallint") : QStringLiteral("INTEGER")));
        struct Fila {
            const char *documento;
            QDateTime fecha;
            // A QVariant so that one row can hold NULL, which must be told apart from an empty
            // text.
            QVariant codigobarras;
            bool activo;
            const char *nombre;
        };
        // The barcodes cover what VAL may meet: digits followed by letters, an empty text, leading
        // blanks with a negative decimal, a number too large for 32 bits, NULL and no number at
        // all. The names carry blanks on different sides for trim.
        const Fila filas[] = {
            {"T1", QDateTime(QDate(2024, 3, 4), QTime(8, 30, 0)), QStringLiteral("12abc"), true, "  ANA "},
            {"T2", QDateTime(QDate(2024, 3, 5), QTime(9, 7, 33)), QStringLiteral(""), true, "Luis"},
            {"A3", QDateTime(QDate(2024, 3, 5), QTime(21, 0, 0)), QStringLiteral("  -3.5x"), false, " ANA"},
            {"T4", QDateTime(QDate(2024, 3, 6), QTime(10, 15, 0)), QStringLiteral("8412345678901"), true, "Eva"},
            {"T5", QDateTime(QDate(2024, 4, 10), QTime(12, 0, 0)), QVariant(), false, "Juan"},
            {"T6", QDateTime(QDate(2024, 3, 9), QTime(13, 0, 0)), QStringLiteral("abc"), true, "Sara"},
        };
        // The hour column is taken from the same date and time, so the two can never disagree.
        for (const Fila &f : filas)
            db().execute(QStringLiteral("INSERT INTO ventas VALUES (?, ?, ?, ?, ?, ?)"),
                         {QString::fromUtf8(f.documento), f.fecha, f.fecha.time(), f.codigobarras, f.activo,
                          QString::fromUtf8(f.nombre)});
    }

    // The rows are returned in query order, so a query with more than one expected row needs an
    // ORDER BY. It must also select the documento column.
    QStringList documentos(const QString &sql, const QVariantList &parametros = {})
    {
        tpv::db::Recordset rs = db().query(sql, parametros);
        QStringList out;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            out << rs.text(QStringLiteral("documento")).toUpper();
        return out;
    }
};

TEST_P(DialectoSqlEjecucion, TraduceSqlTextsGiveTheSameRows)
{
    // In the first query T1 is too early, while A3 and T5 are not active, which leaves T2, T4 and
    // T6. In the last one, T1 reads as 12 and T4 as its whole barcode. A3 is negative, T2 and T6
    // give 0, and the NULL of T5 fails the comparison.
    const struct {
        const char *sql;
        QStringList esperado;
    } casos[] = {
        {"SELECT documento FROM ventas WHERE fecha >= #05/03/2024# and activo = true ORDER BY documento",
         {QStringLiteral("T2"), QStringLiteral("T4"), QStringLiteral("T6")}},
        {"SELECT documento FROM ventas WHERE fecha < #06/03/2024# AND activo =false ORDER BY documento",
         {QStringLiteral("A3")}},
        {"SELECT Documento FROM Ventas WHERE trim(Nombre) = 'ANA' ORDER BY Documento",
         {QStringLiteral("A3"), QStringLiteral("T1")}},
        {"SELECT documento FROM ventas WHERE VAL(codigobarras) > 10 ORDER BY VAL(codigobarras)",
         {QStringLiteral("T1"), QStringLiteral("T4")}},
    };
    // The suite runs once for each engine, so the same expected rows are compared with the
    // untouched text on one and the translated text on the other.
    for (const auto &c : casos) {
        const QString sql = TraduceSql(isServer(), QString::fromUtf8(c.sql));
        EXPECT_EQ(documentos(sql), c.esperado) << sql.toStdString();
    }
}

// Leading blanks are skipped and reading stops at the first character that cannot belong to the
// number: "12abc" gives 12 and "  -3.5x" gives -3.5. A text without a leading number gives 0.
TEST_P(DialectoSqlEjecucion, ValReadsTheLeadingNumberAsTheDesktopDoes)
{
    tpv::db::Recordset rs = db().query(
        TraduceSql(isServer(), QStringLiteral("SELECT documento, VAL(codigobarras) AS v FROM ventas ORDER BY documento")));
    QMap<QString, QVariant> valores;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        valores.insert(rs.text(QStringLiteral("documento")), rs.value(QStringLiteral("v")));
    EXPECT_DOUBLE_EQ(valores.value(QStringLiteral("T1")).toDouble(), 12);
    EXPECT_DOUBLE_EQ(valores.value(QStringLiteral("T2")).toDouble(), 0);
    EXPECT_DOUBLE_EQ(valores.value(QStringLiteral("A3")).toDouble(), -3.5);
    // Thirteen digits fit exactly in a double, so the comparison loses nothing.
    EXPECT_DOUBLE_EQ(valores.value(QStringLiteral("T4")).toDouble(), 8412345678901.0);
    // NULL stays NULL and is not turned into 0, unlike the empty text of T2.
    EXPECT_TRUE(valores.value(QStringLiteral("T5")).isNull());
    EXPECT_DOUBLE_EQ(valores.value(QStringLiteral("T6")).toDouble(), 0);
}

TEST_P(DialectoSqlEjecucion, TraduceSqlFuncionesTextsGiveTheSameRows)
{
    // The hour range includes its start and leaves out its end: T1 at 08:30 and T6 at 13:00 are
    // out. T2 was stored at 09:07:33 and still equals 09:07, because the seconds are cut. 5 March
    // 2024 is a Tuesday, which gives A3 and T2 for MAR, and 9 March is a Saturday, which checks
    // the accented SÁB.
    const struct {
        const char *sql;
        QStringList esperado;
    } casos[] = {
        {"SELECT Documento FROM Ventas WHERE cdate(format(hora,'hh:mm')) >= #09:00# "
         "AND cdate(format(hora,'hh:mm')) < #13:00# ORDER BY Documento",
         {QStringLiteral("T2"), QStringLiteral("T4"), QStringLiteral("T5")}},
        {"SELECT Documento FROM Ventas WHERE cdate(format(ventas.hora,'hh:mm')) = #09:07# ORDER BY Documento",
         {QStringLiteral("T2")}},
        {"SELECT Documento FROM Ventas WHERE ucase(format(fecha,'ddd')) = 'MAR' ORDER BY Documento",
         {QStringLiteral("A3"), QStringLiteral("T2")}},
        {"SELECT Documento FROM Ventas WHERE ucase(format(fecha,'ddd')) = 'SÁB' ORDER BY Documento",
         {QStringLiteral("T6")}},
        {"SELECT Documento FROM Ventas WHERE format(Ventas.Fecha,'mm') = '04' ORDER BY Documento",
         {QStringLiteral("T5")}},
        {"SELECT Documento FROM Ventas WHERE cdate(Fecha) >= #06/03/2024# ORDER BY Documento",
         {QStringLiteral("T4"), QStringLiteral("T5"), QStringLiteral("T6")}},
        {"SELECT Documento FROM Ventas WHERE mid(Documento,1,1) <> 'A' AND Activo = true ORDER BY Documento",
         {QStringLiteral("T1"), QStringLiteral("T2"), QStringLiteral("T4"), QStringLiteral("T6")}},
        {"SELECT Documento FROM Ventas WHERE val(codigobarras) = 8412345678901 ORDER BY Documento",
         {QStringLiteral("T4")}},
    };
    for (const auto &c : casos) {
        const QString sql = TraduceSqlFunciones(isServer(), QString::fromUtf8(c.sql));
        EXPECT_EQ(documentos(sql), c.esperado) << sql.toStdString();
    }
}

TEST_P(DialectoSqlEjecucion, FormattedDateBindsAsTheDayMeant)
{
    // The server reads day/month/year text (DateStyle ISO, DMY); the desktop
    // caller gives its own format.
    const QDate dia(2024, 3, 5);
    // Both forms drop the time from the column, so A3 at 21:00 and T2 at 09:07 fall on the same
    // day. SQLite's date() returns year-month-day text, so the bound value must have that form. On
    // the server the value is 05/03/2024, and read month first it would mean 3 May and match no
    // row.
    const QString sql = isServer() ? QStringLiteral("SELECT documento FROM ventas WHERE CAST(fecha AS date) = "
                                                    "CAST(? AS date) ORDER BY documento")
                                   : QStringLiteral("SELECT documento FROM ventas WHERE date(fecha) = ? ORDER BY documento");
    EXPECT_EQ(documentos(sql, {tpv::FormateaFechaSql(isServer(), dia, QStringLiteral("yyyy-mm-dd"))}),
              (QStringList{QStringLiteral("A3"), QStringLiteral("T2")}));
}

TPV_ENGINE_TEST_SUITE(DialectoSqlEjecucion);

} // namespace
