// The PostgreSQL engine against a throwaway server (pg_virtualenv).

#include "platform/pg_connection.h"
#include "platform/pg_connection_p.h"
#include "support/error_de.h"
#include "support/test_database.h"

#include <QCoreApplication>
#include <QLocale>
#include <QScopeGuard>
#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <optional>

namespace tpv::db {
namespace {

// Checks the PostgreSQL engine in two stages: first the helpers that turn values and SQL into text
// and back, which need no server, then live connections. The live tests share one database per
// run, created before the first of them and dropped after the last; each starts with a fresh
// connection and an emptied public schema. Values travel through `?` parameters and are compared
// as type plus value, often three times in a row, since a repeated statement goes from unnamed to
// prepared. Expected failures are caught here as an optional DbError, so a test can go on to check
// its kind and code and the state the connection is left in.
std::optional<DbError> errorOf(const std::function<void()> &action) { return test::ErrorDe<DbError>(action); }

// Type and value in one readable string, so a failure shows both.
std::string describePgConnection(const QVariant &v)
{
    // An invalid QVariant stands for SQL null throughout these tests. It leaves here because it
    // has no type name for the last line to build a string from.
    if (!v.isValid())
        return "null";
    QString value;
    switch (v.typeId()) {
    // Seventeen significant digits tell any two different finite doubles apart. Comparing the text
    // also lets an expected NaN match a NaN read back, which == on doubles never does.
    case QMetaType::Double: value = QString::number(v.toDouble(), 'g', 17); break;
    // Hex keeps zero and unprintable bytes visible: the two bytes 00 and ff show as 00ff.
    case QMetaType::QByteArray: value = QString::fromLatin1(v.toByteArray().toHex()); break;
    // Milliseconds are written out, so 10:20:30.500 cannot pass for 10:20:30.
    case QMetaType::QTime: value = v.toTime().toString(Qt::ISODateWithMs); break;
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        // The suffix makes a value with the right clock reading but the wrong time spec differ
        // from the expected one.
        value = dt.toString(Qt::ISODateWithMs) + (dt.timeSpec() == Qt::LocalTime ? " local" : " other");
        break;
    }
    default: value = v.toString();
    }
    // The type name is part of the comparison: a yes read from a smallint gives qlonglong:1 and
    // one from a boolean gives bool:true, and the two do not match.
    return std::string(v.typeName()) + ":" + value.toStdString();
}

// Qt's own formatting is the reference, and the texts must match byte for byte, not just parse to
// the same value.
TEST(PostgreSQLParameterText, DoublesDatesAndTimesAreSentAsQtWritesThem)
{
    // Several values sit on either side of the switch between plain and exponent form. With
    // seventeen digits 1e16 is still written out in full while 1e17 becomes 1e+17, and 1e-4 stays
    // plain while 1e-5 does not. The smallest subnormal, the largest double, both infinities and
    // NaN cover the ends of the range.
    std::vector<double> valores = {0.0, -0.0, 0.1, 1.8, -1.8, 5.4, 4.91, 0.49, 1.0 / 3.0, 100, 1e-4, 9.99e-5, 1e-5,
                                   1e16, 1e17, 9.9999999999999998e16, 123456789012345678.0, 5e-324, 2.2250738585072014e-308,
                                   // exact ties at the seventeenth digit
                                   -95196616546628.5625, 0.986637115478515625, 0.858379364013671875,
                                   -0.669910430908203125, std::numeric_limits<double>::max(), std::numeric_limits<double>::infinity(),
                                   -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN(),
                                   // whole numbers about fifteen digits long
                                   1, -1, 999999999999999.0, -999999999999999.0, 1e15, -1e15, 1e15 + 1,
                                   999999999999999.5, 4503599627370496.0};
    // Amounts from -200.00 to 2000.00. The step of 7 shares no factor with 100, so every pair of
    // decimals from 00 to 99 turns up.
    for (int centimos = -20000; centimos <= 200000; centimos += 7)
        valores.push_back(centimos / 100.0);
    // The product with 1.1 is rounded once more, so many of these values need all seventeen digits
    // instead of a short decimal.
    for (int milesimas = 0; milesimas <= 30000; milesimas += 3)
        valores.push_back(milesimas / 1000.0 * 1.1);
    // The fixed seed gives the same sequence on each run, so a failure can be repeated. It must
    // not be zero, because xorshift never leaves zero.
    std::uint64_t x = 88172645463325252ULL;  // xorshift: every bit pattern of a double alike
    for (int i = 0; i < 20000; ++i) {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        double d;
        // Copying the bytes is the defined way to view the integer as a double. The patterns can
        // give NaNs, infinities and subnormals as well as ordinary numbers.
        std::memcpy(&d, &x, sizeof d);
        valores.push_back(d);
        // The same random number also gives an everyday amount with up to three decimals, from 0
        // to 99999.999, which raw bit patterns hardly ever produce.
        valores.push_back(double(x % 100000000) / 1000.0);
    }
    // The loop stops at the first difference, as one broken rule could otherwise print thousands
    // of failures.
    for (const double d : valores)
        ASSERT_EQ(pgDoubleText(d), QByteArray::number(d, 'g', 17)) << QByteArray::number(d, 'g', 17).constData();

    // Years below 1000 need zero padding (year 12 gives 0012-01-09), and a negative year adds a
    // sign. Both are easy to lose in hand-written formatting.
    for (const QDate &d : {QDate(2024, 3, 5), QDate(1000, 1, 1), QDate(9999, 12, 31), QDate(999, 12, 31), QDate(12, 1, 9),
                           QDate(-44, 3, 15), QDate(2026, 12, 19)})
        EXPECT_EQ(pgDateText(d), d.toString(u"yyyy-MM-dd").toLatin1()) << d.toString().toStdString();
    // Milliseconds are cut off and not rounded: 23:59:59.999 must give 23:59:59, never the next
    // second.
    for (const QTime &t : {QTime(0, 0), QTime(10, 0), QTime(9, 5, 7), QTime(23, 59, 59, 999), QTime(12, 30, 1, 500)})
        EXPECT_EQ(pgTimeText(t), t.toString(u"HH:mm:ss").toLatin1()) << t.toString().toStdString();
}

// The quick reads of the server's number texts give what the general parse
// gives for every text they take, under a comma-decimal locale too, and
// leave every other form (exponents, signs, spaces, words, empty) to it.
TEST(PostgreSQLCellText, PlainNumbersReadQuicklyAsTheGeneralParseReadsThem)
{
    // A null locale only asks for the current setting and changes nothing.
    const char *const anterior = std::setlocale(LC_NUMERIC, nullptr);
    // The name is copied at once, because the next setlocale call may overwrite the string the
    // pointer refers to.
    const std::string guardado = anterior ? anterior : "C";
    // German is tried only if Spanish is not installed; both write a decimal comma. If neither is
    // there, the C locale stays as it was and the test still runs, with the trace below saying so.
    const bool coma = std::setlocale(LC_NUMERIC, "es_ES.UTF-8") || std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    // A default-built QLocale takes on the current default, so this has to come before setDefault
    // for the guard to have the old one to restore.
    const QLocale localeQt;
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    // Both locales belong to the whole process. The guard puts them back on every way out,
    // including the early return of a failed ASSERT, so later tests are not affected.
    const auto restaura = qScopeGuard([&] {
        std::setlocale(LC_NUMERIC, guardado.c_str());
        QLocale::setDefault(localeQt);
    });
    SCOPED_TRACE(coma ? "comma-decimal C locale" : "C locale only (no comma-decimal locale installed)");

    struct Caso {
        const char *texto;
        bool rapido;  // taken by the quick read
    };
    // The limit is fifteen digits, and leading zeros count: 0.00000000000001 has fifteen and is
    // taken, while one more zero makes sixteen and is refused. A whole number of fifteen digits
    // and the power of ten dividing it are both exact in a double, so a single division gives the
    // correctly rounded result.
    const Caso decimales[] = {
        {"0", true}, {"-0", true}, {"3", true}, {"-3", true}, {"12.50", true}, {"-12.50", true}, {".5", true},
        {"5.", true}, {"0.1", true}, {"29.9", true}, {"1.1", true}, {"999999999999999", true},
        {"-99999999999999.9", true}, {"0.00000000000001", true}, {"0.000000000000001", false}, {"123456789.012345", true}, {"00012.5000", true},
        {"9999999999999999", false}, {"0.1234567890123456", false}, {"1e5", false}, {"1E-3", false},
        {"1e+16", false}, {"-1.5e-07", false}, {"+1", false}, {"", false}, {" 1", false}, {"1 ", false},
        {"1,5", false}, {"NaN", false}, {"Infinity", false}, {"-Infinity", false}, {"-", false}, {".", false},
        {"-.", false}, {"1.2.3", false}, {"--1", false}, {"0x10", false},
    };
    for (const Caso &c : decimales) {
        SCOPED_TRACE(c.texto);
        // -77 is in neither table, so finding it afterwards shows that the output was not written.
        double rapido = -77;
        const bool tomado = pgPlainDecimal(c.texto, rapido);
        EXPECT_EQ(tomado, c.rapido);
        if (!tomado) {
            // A refused text must leave the output untouched, so no half-read number is left for
            // the caller.
            EXPECT_EQ(rapido, -77);
            continue;
        }
        bool ok = false;
        const double general = QByteArray(c.texto).toDouble(&ok);
        ASSERT_TRUE(ok);
        EXPECT_EQ(rapido, general);
        // -0 and 0 compare equal, so only the sign bit shows whether the minus of "-0" was kept.
        EXPECT_EQ(std::signbit(rapido), std::signbit(general));
    }
    // Prices in cents and every digit string of up to fifteen digits with
    // the point anywhere, as the server writes them: the very same double.
    std::vector<QByteArray> textos;
    // Shortest form drops trailing zeros, so 1250 cents gives 12.5 and not 12.50.
    for (int centimos = -20000; centimos <= 200000; centimos += 3)
        textos.push_back(QByteArray::number(centimos / 100.0, 'g', QLocale::FloatingPointShortest));
    std::uint64_t x = 88172645463325252ULL;
    for (int i = 0; i < 50000; ++i) {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        const int cifras = int(x % 15) + 1;
        // Taking the digits from the right keeps inner zeros at the front: a number ending in 4057
        // cut to three digits gives 057. If the number is shorter than the length asked for, the
        // whole of it is used.
        QByteArray t = QByteArray::number(qulonglong(x >> 8) % 1000000000000000ULL).right(cifras);
        // The point may land at either end as well as between digits, so 257 can become .257,
        // 2.57, 25.7 or 257. with the point last.
        t.insert(qsizetype((x >> 4) % quint64(t.size() + 1)), '.');
        if (x & 1)
            t.prepend('-');
        textos.push_back(t);
    }
    for (const QByteArray &t : textos) {
        double rapido = 0;
        // None of these has more than fifteen digits, so each has to be taken by the quick read;
        // falling back to the general parse counts as a failure.
        ASSERT_TRUE(pgPlainDecimal(t.constData(), rapido)) << t.constData();
        bool ok = false;
        const double general = t.toDouble(&ok);
        ASSERT_TRUE(ok) << t.constData();
        ASSERT_EQ(rapido, general) << t.constData();
        // strtod is a second, independent reference. It follows the C locale, so the point is
        // swapped for a comma when a comma locale was set; otherwise it would stop reading at the
        // point.
        ASSERT_EQ(rapido, std::strtod(QByteArray(t).replace('.', coma ? ',' : '.').constData(), nullptr)) << t.constData();
    }

    // Here the limit is eighteen digits. Any eighteen-digit number fits in a qint64, so no
    // overflow check is needed up to there. The two nineteen-digit extremes would fit as well, but
    // are left to the general parse.
    const Caso enteros[] = {
        {"0", true}, {"-0", true}, {"7", true}, {"-1", true}, {"32767", true}, {"-32768", true},
        {"2147483647", true}, {"-2147483648", true}, {"999999999999999999", true}, {"-999999999999999999", true},
        {"9223372036854775807", false}, {"-9223372036854775808", false}, {"+1", false}, {"", false}, {" 1", false},
        {"1.0", false}, {"1e3", false}, {"-", false}, {"t", false},
    };
    for (const Caso &c : enteros) {
        SCOPED_TRACE(c.texto);
        qint64 rapido = -77;
        const bool tomado = pgPlainInteger(c.texto, rapido);
        EXPECT_EQ(tomado, c.rapido);
        if (tomado)
            EXPECT_EQ(rapido, QByteArray(c.texto).toLongLong());
        else
            EXPECT_EQ(rapido, -77);
    }
}

// The rewriting is a pure text step, so it is checked here without a server, on both the resulting
// SQL and the number of marks replaced.
TEST(PostgreSQLParameterNumbering, NumbersOnlyMarksOutsideLiteralsAndComments)
{
    struct Case {
        const char *name;
        QString sql;
        QString expected;
        int count;
    };
    // The pairs show where quoting rules part. In a standard literal a backslash is an ordinary
    // character, so 'a\' is already closed and the mark after it is numbered; in E'a\'?' the
    // backslash escapes the quote and the mark stays inside. The e counts as a prefix only when it
    // stands alone, not as the end of a name such as some. Block comments nest, a dollar quote
    // ends only at its own tag, and an unterminated literal runs to the end of the text, leaving
    // nothing to number.
    const std::vector<Case> cases = {
        {"plain marks", "a = ? AND b = ?", "a = $1 AND b = $2", 2},
        {"adjacent marks", "??", "$1$2", 2},
        {"literal", "'?' = ?", "'?' = $1", 1},
        {"doubled quote in literal", "'it''s ?' || ?", "'it''s ?' || $1", 1},
        {"backslash in standard literal", "'a\\' = ?", "'a\\' = $1", 1},
        {"escape literal", "E'a\\'?' = ?", "E'a\\'?' = $1", 1},
        {"escaped backslash ends escape literal", "e'\\\\' = ?", "e'\\\\' = $1", 1},
        {"name ending in e before literal", "some'?' ?", "some'?' $1", 1},
        {"quoted identifier", "\"col?\" = ?", "\"col?\" = $1", 1},
        {"doubled quote in identifier", "\"a\"\"?\" = ?", "\"a\"\"?\" = $1", 1},
        {"line comment", "-- why?\n= ?", "-- why?\n= $1", 1},
        {"nested block comment", "/* ? /* ? */ ? */ ?", "/* ? /* ? */ ? */ $1", 1},
        {"dollar quote", "$$ it's ? $$ || ?", "$$ it's ? $$ || $1", 1},
        {"tagged dollar quote", "$fn$ ? $x$ ? $fn$ ?", "$fn$ ? $x$ ? $fn$ $1", 1},
        {"dollar inside a name", "SELECT a$b$ FROM t WHERE x = ?", "SELECT a$b$ FROM t WHERE x = $1", 1},
        {"cast after mark", "?::int + 1", "$1::int + 1", 1},
        {"unterminated literal", "'open ?", "'open ?", 0},
        {"no marks", "SELECT 1", "SELECT 1", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const NumberedSql out = numberParameters(c.sql);
        EXPECT_EQ(out.text.toStdString(), c.expected.toStdString());
        EXPECT_EQ(out.parameterCount, c.count);
    }
}

// Each program run gets a database of its own, dropped at the end.
class PostgreSQLConnection : public ::testing::TestWithParam<db::Engine>
{
protected:
    // Creating and dropping need a session in some other database, since PostgreSQL will not drop
    // the one a session is connected to.
    static ConnectionString admin()
    {
        return ConnectionString::parse(QStringLiteral("Provider=PostgreSQL;Database=postgres"));
    }

    // The process id keeps runs at the same time apart, and it stays fixed within a run, so setup,
    // tests and teardown all arrive at the same name.
    static QString databaseName()
    {
        return QStringLiteral("tpv_pgtest_%1").arg(QCoreApplication::applicationPid());
    }

    static QString connectionString()
    {
        return QStringLiteral("Provider=PostgreSQL;Database=%1").arg(databaseName());
    }

    static void SetUpTestSuite()
    {
        // The text is static and outlives a suite, so a failure from an earlier round in the same
        // process has to be cleared first.
        setupError().clear();
        try {
            // A process id can be reused, so a database left by a run that was cut short may carry
            // this name. Dropping it first keeps the creation from failing.
            dropDatabase(admin(), databaseName());
            createDatabase(admin(), databaseName());
        } catch (const DbError &e) {
            // The failure is kept as text and not thrown on, and SetUp decides for each test
            // whether it means a skip or a failure.
            setupError() = e.message();
        }
    }

    static void TearDownTestSuite()
    {
        // If setup failed there is no database of this run to drop.
        if (!setupError().isEmpty())
            return;
        // An error while dropping is swallowed, so cleaning up cannot turn passed tests into a
        // failed run.
        try {
            dropDatabase(admin(), databaseName());
        } catch (const DbError &) {
        }
    }

    void SetUp() override
    {
        if (!setupError().isEmpty()) {
            // With TPV_REQUIRE_PG set, a missing server is a failure, so a run that is meant to
            // cover PostgreSQL cannot pass by skipping everything. Both macros return from here
            // with m_conn still null, and GoogleTest then leaves out the test body.
            if (qEnvironmentVariableIsSet("TPV_REQUIRE_PG")) {
                GTEST_FAIL() << "PostgreSQL not reachable: " << setupError().toStdString();
            }
            GTEST_SKIP() << "PostgreSQL not reachable: " << setupError().toStdString();
        }
        m_conn = open();
        // CASCADE takes along whatever earlier tests left in public, so tests can reuse table
        // names such as t or contador in any order.
        m_conn->executeScript(QStringLiteral("DROP SCHEMA IF EXISTS public CASCADE; CREATE SCHEMA public"));
    }

    // Each call opens another session on the same database. Tests use this to look at locks and
    // uncommitted rows from outside.
    std::unique_ptr<Connection> open() const { return openConnection(connectionString()); }
    // Valid only once SetUp has got as far as opening the connection.
    Connection &db() { return *m_conn; }
    // A table name cannot be a bound parameter, so it is pasted into the SQL as it stands. Pass
    // only fixed names written in the tests.
    qlonglong count(const QString &table)
    {
        return db().query(QStringLiteral("SELECT count(*) FROM %1").arg(table)).value(0).toLongLong();
    }

    std::unique_ptr<Connection> m_conn;

private:
    // Static because the suite hooks run without a fixture object, while SetUp runs on a new
    // object for each test. An empty text means the database is ready.
    static QString &setupError()
    {
        static QString error;  // suite-level state of this file's fixture
        return error;
    }
};

TEST_P(PostgreSQLConnection, BindsEveryParameterTypeAndReadsItBackTyped)
{
    struct Case {
        const char *name;
        const char *columnType;
        QVariant in;
        QVariant expected;
    };
    const QDateTime evening(QDate(2024, 3, 5), QTime(23, 59, 59));
    const QDateTime eveningPlusOne(QDate(2024, 3, 5), QTime(23, 59, 59), QTimeZone(3600));
    // The length is given because the first byte is zero; without it the array would end up empty.
    const QByteArray bytes("\0\x01\xff'\\?", 6);
    // Expected values follow the column and not the type sent: integer columns come back as
    // qlonglong, real and numeric ones as double. 9007199254740993 is 2^53 + 1, which no double
    // can hold, so a detour through double would show. An empty QString is stored as empty text,
    // while an invalid QVariant, date or time becomes null. The values for real columns, 0.5 and
    // 0.25, are exact in single precision, so they return unchanged.
    const std::vector<Case> cases = {
        {"yes in a yes/no column", "smallint", true, qlonglong(1)},
        {"no in a yes/no column", "smallint", false, qlonglong(0)},
        {"bool in a boolean column", "boolean", true, true},
        {"int", "integer", -7, qlonglong(-7)},
        {"unsigned", "bigint", 4000000000u, qlonglong(4000000000LL)},
        {"bigint beyond double precision", "bigint", qlonglong(9007199254740993LL), qlonglong(9007199254740993LL)},
        {"double 0.1", "double precision", 0.1, 0.1},
        {"double one third", "double precision", 1.0 / 3.0, 1.0 / 3.0},
        {"smallest double", "double precision", 5e-324, 5e-324},
        {"real", "real", 0.5, 0.5},
        {"numeric", "numeric(12,2)", 1234.5, 1234.5},
        {"text with quotes and marks", "text", QStringLiteral("Café 'ñ' ? \\ \"x\" $1"),
         QStringLiteral("Café 'ñ' ? \\ \"x\" $1")},
        {"empty text is not null", "text", QString(), QStringLiteral("")},
        {"varchar", "varchar(10)", QStringLiteral("abc"), QStringLiteral("abc")},
        {"date", "date", QDate(2024, 3, 5), QDate(2024, 3, 5)},
        {"time", "time", QTime(13, 45, 30), QTime(13, 45, 30)},
        {"timestamp", "timestamp", evening, evening},
        {"timestamptz", "timestamptz", evening, evening},
        {"datetime with an offset stored as local time", "timestamp", eveningPlusOne, eveningPlusOne.toLocalTime()},
        {"bytes", "bytea", bytes, bytes},
        {"null int", "integer", QVariant(), QVariant()},
        {"null text", "text", QVariant(), QVariant()},
        {"invalid date is null", "date", QDate(), QVariant()},
        {"short", "integer", QVariant::fromValue<short>(-3), qlonglong(-3)},
        {"long", "bigint", QVariant::fromValue<long>(-5000000000L), qlonglong(-5000000000LL)},
        {"unsigned short", "integer", QVariant::fromValue<ushort>(65535), qlonglong(65535)},
        {"unsigned long long", "bigint", QVariant::fromValue<qulonglong>(9000000000ULL), qlonglong(9000000000LL)},
        {"signed char", "integer", QVariant::fromValue<signed char>(-100), qlonglong(-100)},
        {"unsigned char", "integer", QVariant::fromValue<uchar>(200), qlonglong(200)},
        {"float", "real", QVariant::fromValue<float>(0.25f), 0.25},
        {"null of a type", "integer", QVariant(QMetaType::fromType<int>()), QVariant()},
        {"accent after a long plain start", "text", QString(40, u'a') + QStringLiteral("ñ"),
         QString(40, u'a') + QStringLiteral("ñ")},
        {"date before the year 1000", "date", QDate(999, 12, 31), QDate(999, 12, 31)},
        {"time sent to the second", "time", QTime(13, 45, 30, 250), QTime(13, 45, 30)},
        {"accents of two and three bytes", "text", QStringLiteral("Caña 5€ ÿ"), QStringLiteral("Caña 5€ ÿ")},
        {"a character beyond the first plane", "text", QStringLiteral("té 😀"), QStringLiteral("té 😀")},
        {"the last characters of the first plane", "text", QString(QChar(0xFFFD)) + QChar(0xFFFF) + QChar(0x7FF),
         QString(QChar(0xFFFD)) + QChar(0xFFFF) + QChar(0x7FF)},
        {"an unpaired surrogate as Qt encodes it", "text", QString(QChar(0xD800)) + u'x',
         QString::fromUtf8((QString(QChar(0xD800)) + u'x').toUtf8())},
        {"int in a double column", "double precision", 7, 7.0},
        {"double in a text column", "text", 0.1, QStringLiteral("0.10000000000000001")},
        {"yes in an integer column", "integer", true, qlonglong(1)},
        {"bigint in an integer column", "integer", qlonglong(-70000), qlonglong(-70000)},
        {"bigint in a smallint column", "smallint", qlonglong(-5), qlonglong(-5)},
        {"date in a text column", "text", QDate(2024, 3, 5), QStringLiteral("2024-03-05")},
        {"time in a text column", "text", QTime(7, 8, 9), QStringLiteral("07:08:09")},
        {"float in a double column", "double precision", QVariant::fromValue<float>(0.1f), double(0.1f)},
        {"null in a double column", "double precision", QVariant(), QVariant()},
        {"invalid time in a time column", "time", QTime(), QVariant()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The table is made anew for each case, as the column type is what changes.
        db().executeScript(QStringLiteral("DROP TABLE IF EXISTS valor; CREATE TABLE valor (v %1)")
                               .arg(QString::fromLatin1(c.columnType)));
        // unnamed, then prepared with the parameter's type told
        for (int vez = 0; vez < 3; ++vez)
            EXPECT_EQ(db().execute(QStringLiteral("INSERT INTO valor (v) VALUES (?)"), {c.in}), 1);
        Recordset rs = db().query(QStringLiteral("SELECT v FROM valor"));
        ASSERT_EQ(rs.recordCount(), 3);
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            EXPECT_EQ(describePgConnection(rs.value(0)), describePgConnection(c.expected));
        // the value also finds its rows when bound in a comparison
        if (c.expected.isValid()) {
            // Null cases stay out, because v = NULL is never true in SQL and would find no rows.
            for (int vez = 0; vez < 3; ++vez)
                EXPECT_EQ(db().query(QStringLiteral("SELECT 1 FROM valor WHERE v = ?"), {c.in}).recordCount(), 3);
        }
    }
}

// Many values in one statement: each reaches its own column whole, wherever
// it sits among texts long enough to move the values' buffer, nulls, bytes
// and doubles sent again. A double bound for a text column is stored as the
// text it was sent as, so the doubles show their texts.
TEST_P(PostgreSQLConnection, BindsManyValuesOfMixedKindsInOneStatement)
{
    // The only character that is not ASCII comes last, after 3000 plain ones, so the whole text
    // has been gone through before the encoding first needs more than one byte: 3002 bytes in all.
    const QString largo = QString(3000, u'x') + QStringLiteral("ñ");
    const QString largoAscii(1500, u'y');
    const QByteArray bytes("\0\x01\xff", 3);
    std::vector<double> dobles = {0.0, -0.0, 0.1, 1.5, 1.0 / 3.0, 1e-7, 123456789012345678.0, -95196616546628.5625};
    for (int i = 0; i < 100; ++i)
        dobles.push_back(i * 0.37 - 20);  // more than the remembered texts: old ones pushed out
    // These ten values pair by position with the ten named columns below. The null, the empty text
    // and the bytes lie between long texts, so a wrong length or offset would spoil a neighbour.
    QVariantList valores{largo, QVariant(), bytes, QStringLiteral("Café"), largoAscii, qlonglong(-42), QString(),
                         true, QDate(2024, 3, 5), QTime(9, 5, 7)};
    QStringList columnas{"t1 text", "t2 text", "b bytea", "t3 text", "t4 text", "n bigint", "t5 text",
                         "s smallint", "d date", "h time"};
    // every double twice, and the first ones again at the end
    for (int vuelta = 0; vuelta < 2; ++vuelta)
        for (size_t i = 0; i < dobles.size(); ++i)
            valores << dobles[i];
    // Sent a third time, after the hundred other doubles have gone by again, so a text that had
    // been pushed out has to be made afresh.
    for (size_t i = 0; i < 8; ++i)
        valores << dobles[i];
    // Carries on after the ten named columns. With 108 doubles there are 10 + 216 + 8 = 234
    // values, so the added columns run from x10 to x233.
    for (qsizetype i = columnas.size(); i < valores.size(); ++i)
        columnas << QStringLiteral("x%1 text").arg(i);
    db().executeScript(QStringLiteral("DROP TABLE IF EXISTS muchos; CREATE TABLE muchos (%1)").arg(columnas.join(u", ")));
    QStringList marcas;
    // One mark for each value; execute refuses a statement whose marks and values differ in
    // number.
    for (qsizetype i = 0; i < valores.size(); ++i)
        marcas << QStringLiteral("?");
    const QString insercion = QStringLiteral("INSERT INTO muchos VALUES (%1)").arg(marcas.join(u", "));
    for (int vez = 0; vez < 3; ++vez)  // unnamed, then prepared
        ASSERT_EQ(db().execute(insercion, valores), 1);
    const Recordset rs = db().query(QStringLiteral("SELECT * FROM muchos"));
    ASSERT_EQ(rs.recordCount(), 3);
    for (int fila = 0; fila < 3; ++fila) {
        const auto celdas = rs.row(fila);
        SCOPED_TRACE(fila);
        EXPECT_EQ(celdas.at(0).toString(), largo);
        // Null has to come back invalid, unlike the empty text further on, which has to come back
        // as a valid empty string.
        EXPECT_FALSE(celdas.at(1).isValid());
        EXPECT_EQ(celdas.at(2).toByteArray(), bytes);
        EXPECT_EQ(celdas.at(3).toString(), QStringLiteral("Café"));
        EXPECT_EQ(celdas.at(4).toString(), largoAscii);
        EXPECT_EQ(celdas.at(5).toLongLong(), -42);
        // Compared as a QVariant because toString() would give an empty string for null too.
        EXPECT_EQ(celdas.at(6), QVariant(QStringLiteral("")));
        EXPECT_EQ(celdas.at(7).toLongLong(), 1);
        EXPECT_EQ(celdas.at(8).toDate(), QDate(2024, 3, 5));
        EXPECT_EQ(celdas.at(9).toTime(), QTime(9, 5, 7));
        // The expected text is worked out from the value that was bound, so a double sent with
        // another one's text is found at its own column.
        for (qsizetype i = 10; i < valores.size(); ++i)
            ASSERT_EQ(celdas.at(i).toString(), QString::fromLatin1(QByteArray::number(valores.at(i).toDouble(), 'g', 17)))
                << i;
    }
}

TEST_P(PostgreSQLConnection, ReadsServerTypesAsQtTypes)
{
    struct Case {
        const char *expression;
        QVariant expected;
    };
    // Both timestamptz cases below name this one instant: 10:20:30 at +02 and 03:50:30 at -04:30
    // are each 08:20:30 UTC. The second also needs the minus sign to apply to the minutes of the
    // offset.
    const QDateTime utc(QDate(2024, 3, 5), QTime(8, 20, 30), QTimeZone::utc());
    // A type without a Qt counterpart, such as an array, comes back as the server's text.
    // Microseconds are cut to milliseconds, .123456 giving 123. An infinite timestamp becomes an
    // invalid QDateTime that is still a value of that type, so it does not compare equal to null.
    const std::vector<Case> cases = {
        {"1::int2", qlonglong(1)},
        {"2::int4", qlonglong(2)},
        {"3::int8", qlonglong(3)},
        {"1.5::float4", 1.5},
        {"2.5::float8", 2.5},
        {"3.25::numeric", 3.25},
        // decimals as prices come back: each as the general parse reads it
        {"0.1::numeric", 0.1},
        {"-12.50::numeric(12,2)", -12.5},
        {"'-0'::float8", -0.0},
        {"123456789012345::numeric", 123456789012345.0},
        {"1234567890123456::numeric", 1234567890123456.0},
        {"0.12345678901234::numeric", 0.12345678901234},
        {"0.000000000000001::numeric", 1e-15},
        {"9999999.99999999::numeric", 9999999.99999999},
        {"1e300::float8", 1e300},
        {"'NaN'::numeric", std::numeric_limits<double>::quiet_NaN()},
        {"'Infinity'::float8", std::numeric_limits<double>::infinity()},
        {"true", true},
        {"'x'::varchar", QStringLiteral("x")},
        {"'{1,2}'::int[]", QStringLiteral("{1,2}")},
        {"NULL::int", QVariant()},
        {"'\\x00ff'::bytea", QByteArray("\x00\xff", 2)},
        // DateStyle DMY: day before month in text input, ISO output
        {"'05/03/2024'::date", QDate(2024, 3, 5)},
        {"'10:20:30.5'::time", QTime(10, 20, 30, 500)},
        {"'2024-03-05 10:20:30.123456'::timestamp", QDateTime(QDate(2024, 3, 5), QTime(10, 20, 30, 123))},
        {"'2024-03-05 10:20:30+02'::timestamptz", utc.toLocalTime()},
        {"'2024-03-05 03:50:30-04:30'::timestamptz", utc.toLocalTime()},
        {"'infinity'::timestamp", QDateTime()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expression);
        const Recordset rs = db().query(QStringLiteral("SELECT %1 AS v").arg(QString::fromLatin1(c.expression)));
        // The column is named v and asked for as V, so this also checks that lookup by name
        // ignores case.
        EXPECT_EQ(describePgConnection(rs.value(QStringLiteral("V"))), describePgConnection(c.expected));
    }
}

TEST_P(PostgreSQLConnection, MarksInsideLiteralsAndCommentsAreNotBound)
{
    // Of the seven question marks only the one before ::text is a parameter. If another were
    // counted, the single value given would no longer match and the call would throw.
    const Recordset rs = db().query(
        QStringLiteral("SELECT '?' AS a, ?::text AS b, $$?$$ AS c /* ? */, \"?\".x AS d "
                       "FROM (SELECT 'it''s' AS x) AS \"?\" -- ?"),
        {QStringLiteral("bound")});
    EXPECT_EQ(rs.text(QStringLiteral("a")), QStringLiteral("?"));
    EXPECT_EQ(rs.text(QStringLiteral("b")), QStringLiteral("bound"));
    EXPECT_EQ(rs.text(QStringLiteral("c")), QStringLiteral("?"));
    EXPECT_EQ(rs.text(QStringLiteral("d")), QStringLiteral("it's"));
}

TEST_P(PostgreSQLConnection, CitextComparesWithoutCaseAfterEnsureCitext)
{
    ensureCitext(db());
    ensureCitext(db());  // a second call finds it installed
    db().executeScript(QStringLiteral("CREATE TABLE cliente (nombre citext)"));
    db().execute(QStringLiteral("INSERT INTO cliente (nombre) VALUES (?)"), {QStringLiteral("Café Bar")});
    // The search text differs from the stored one in the case of an accented letter too, so the
    // match also depends on the database's locale folding É to é.
    const Recordset rs =
        db().query(QStringLiteral("SELECT nombre FROM cliente WHERE nombre = ?"), {QStringLiteral("CAFÉ BAR")});
    ASSERT_EQ(rs.recordCount(), 1);
    // Only the comparison ignores case: the stored spelling comes back, as an ordinary string.
    EXPECT_EQ(describePgConnection(rs.value(0)), describePgConnection(QStringLiteral("Café Bar")));
}

TEST_P(PostgreSQLConnection, ExecuteCountsChangedRowsAndScriptsRunSeveralStatements)
{
    db().executeScript(QStringLiteral("CREATE TABLE t (id int); INSERT INTO t VALUES (1), (2), (3);"));
    // The ids 2 and 3 match and 1 does not, so two rows change.
    EXPECT_EQ(db().execute(QStringLiteral("UPDATE t SET id = id + 10 WHERE id >= ?"), {2}), 2);
    EXPECT_EQ(db().execute(QStringLiteral("DELETE FROM t")), 3);
    // A statement that changes no rows, such as CREATE TABLE, reports 0 and not an error.
    EXPECT_EQ(db().execute(QStringLiteral("CREATE TABLE u (id int)")), 0);
}

TEST_P(PostgreSQLConnection, ErrorsCarryKindStateAndStatement)
{
    db().executeScript(QStringLiteral(
        "CREATE TABLE padre (id int PRIMARY KEY, nombre text NOT NULL, precio float8 CHECK (precio >= 0));"
        "CREATE TABLE hijo (padre int REFERENCES padre (id));"
        "INSERT INTO padre VALUES (1, 'uno', 1);"));
    struct Case {
        const char *name;
        QString sql;
        QVariantList params;
        ErrorKind kind;
        // The SQLSTATE the server gives, or empty when the call is refused without one, as for a
        // wrong number of parameters or a type that cannot be sent.
        const char *state;
    };
    const QString insertPadre = QStringLiteral("INSERT INTO padre (id, nombre, precio) VALUES (?, ?, ?)");
    // Each insert breaks exactly one rule of the tables above: id 1 is taken, the name is null, or
    // the price is below zero. The foreign key case points to id 99, which padre does not have.
    const std::vector<Case> cases = {
        {"unique", insertPadre, {1, QStringLiteral("otro"), 2.0}, ErrorKind::Constraint, "23505"},
        {"not null", insertPadre, {2, QVariant(), 2.0}, ErrorKind::Constraint, "23502"},
        {"check", insertPadre, {3, QStringLiteral("x"), -1.0}, ErrorKind::Constraint, "23514"},
        {"foreign key", QStringLiteral("INSERT INTO hijo VALUES (?)"), {99}, ErrorKind::Constraint, "23503"},
        {"syntax", QStringLiteral("SELEC 1"), {}, ErrorKind::Other, "42601"},
        {"unknown column", QStringLiteral("SELECT nope FROM padre"), {}, ErrorKind::Other, "42703"},
        {"bad value", QStringLiteral("SELECT 1 FROM padre WHERE id = ?"), {QStringLiteral("abc")},
         ErrorKind::Other, "22P02"},
        {"too few parameters", QStringLiteral("SELECT ?::int"), {}, ErrorKind::Other, ""},
        {"too many parameters", QStringLiteral("SELECT 1"), {1}, ErrorKind::Other, ""},
        {"unsendable parameter", QStringLiteral("SELECT ?::text"), {QVariant(QStringList{"a"})},
         ErrorKind::Other, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto error = errorOf([&] { db().execute(c.sql, c.params); });
        ASSERT_TRUE(error.has_value());
        // Comparing names and not enum values makes a failure print readable words.
        EXPECT_STREQ(errorKindName(error->kind()), errorKindName(c.kind));
        EXPECT_EQ(error->code().toStdString(), c.state);
        // The error carries the SQL as the caller wrote it, with its ? marks, and not the numbered
        // form sent to the server.
        EXPECT_EQ(error->sql(), c.sql);
        EXPECT_FALSE(error->message().isEmpty());
    }
    EXPECT_EQ(count(QStringLiteral("padre")), 1);  // the session survived every error
}

TEST_P(PostgreSQLConnection, RowLockedByAnotherSessionIsConflict)
{
    db().executeScript(QStringLiteral("CREATE TABLE contador (id int, valor int); INSERT INTO contador VALUES (1, 0)"));
    auto other = open();
    // The row lock lasts as long as this transaction. Without begin() it would be released as soon
    // as the select had finished.
    other->begin();
    other->query(QStringLiteral("SELECT valor FROM contador WHERE id = ? FOR UPDATE"), {1});
    // NOWAIT makes the server refuse at once. A plain FOR UPDATE would wait for the other session,
    // which this same thread could then never release.
    const auto error =
        errorOf([&] { db().query(QStringLiteral("SELECT valor FROM contador WHERE id = ? FOR UPDATE NOWAIT"), {1}); });
    // Rolled back before the checks, so the lock is gone even when one of them ends the test.
    other->rollback();
    ASSERT_TRUE(error.has_value());
    EXPECT_STREQ(errorKindName(error->kind()), errorKindName(ErrorKind::Conflict));
    EXPECT_EQ(error->code(), QStringLiteral("55P03"));
}

// A row lock run ahead holds the row from the next statement on, as one
// run at once does: another session cannot take it until the commit.
TEST_P(PostgreSQLConnection, RowLockRunAheadIsHeldFromTheNextStatement)
{
    db().executeScript(QStringLiteral("CREATE TABLE contador (id int, valor int); INSERT INTO contador VALUES (1, 0)"));
    auto other = open();
    const QString toma = QStringLiteral("SELECT valor FROM contador WHERE id = ? FOR UPDATE NOWAIT");
    for (int vez = 0; vez < 3; ++vez) {
        SCOPED_TRACE(vez);
        db().begin();
        // Nothing is read from this call. The query after it has to see the raised value, which
        // shows that the update ran first and in the same transaction.
        db().executeAhead(QStringLiteral("UPDATE contador SET valor = valor + 1 WHERE id = ?"), {1});
        EXPECT_EQ(db().query(QStringLiteral("SELECT valor FROM contador WHERE id = ?"), {1}).value(0).toInt(), vez + 1);
        const auto error = errorOf([&] { other->query(toma, {1}); });
        ASSERT_TRUE(error.has_value());
        EXPECT_STREQ(errorKindName(error->kind()), errorKindName(ErrorKind::Conflict));
        db().commit();
        // Once committed, the same statement succeeds and sees the new value. The other session
        // has no open transaction, so its own lock ends with the statement and does not block the
        // next round's update.
        EXPECT_EQ(other->query(toma, {1}).value(0).toInt(), vez + 1);
    }
}

TEST_P(PostgreSQLConnection, TerminatedSessionIsConnectionLost)
{
    // Alone, and as a transaction's first statement (which takes its BEGIN along).
    for (const bool enTransaccion : {false, true}) {
        SCOPED_TRACE(enTransaccion ? "first statement of a transaction" : "statement alone");
        // The previous round's session was terminated, so each round needs a new one.
        m_conn = open();
        // The server's process id for this session, which the second session needs in order to end
        // it.
        const qlonglong pid = db().query(QStringLiteral("SELECT pg_backend_pid()")).value(0).toLongLong();
        auto adminConn = openPostgres(admin());
        // the timeout makes the call wait until the session has ended
        ASSERT_TRUE(adminConn->query(QStringLiteral("SELECT pg_terminate_backend(?, 5000)"), {pid}).value(0).toBool());
        // begin() stays outside errorOf and must not throw although the session is already gone.
        // The loss is expected to show at the first statement.
        if (enTransaccion)
            db().begin();
        const auto error = errorOf([&] { db().query(QStringLiteral("SELECT 1")); });
        ASSERT_TRUE(error.has_value());
        EXPECT_STREQ(errorKindName(error->kind()), errorKindName(ErrorKind::ConnectionLost));
        // The failed statement also has to leave the connection marked as closed, so callers can
        // tell that they need a new one.
        EXPECT_FALSE(db().isOpen());
        if (enTransaccion)
            errorOf([&] { db().rollback(); });  // nothing to roll back on a lost session
    }
}

TEST_P(PostgreSQLConnection, ClosedConnectionIsConnectionLost)
{
    // Closing on purpose gives the same kind of error as losing the session, so callers have one
    // case to handle.
    db().close();
    EXPECT_FALSE(db().isOpen());
    const auto error = errorOf([&] { db().execute(QStringLiteral("SELECT 1")); });
    ASSERT_TRUE(error.has_value());
    EXPECT_STREQ(errorKindName(error->kind()), errorKindName(ErrorKind::ConnectionLost));
}

TEST_P(PostgreSQLConnection, OpenFailuresAreConnectionLostWithoutThePassword)
{
    const QString password = QStringLiteral("not-the-password-7f3a");
    // Opening fails in turn on the database name, on the password, and through another provider,
    // so the rule holds for more than one engine and cause.
    const std::vector<QString> strings = {
        QStringLiteral("Provider=PostgreSQL;Database=tpv_no_such_database"),
        QStringLiteral("Provider=PostgreSQL;Database=%1;Password=%2").arg(databaseName(), password),
        QStringLiteral("Provider=SQLOLEDB;Data Source=127.0.0.1,1;Initial Catalog=x;Password=%1").arg(password),
    };
    for (const QString &cs : strings) {
        SCOPED_TRACE(cs.toStdString());
        const auto error = errorOf([&] { openConnection(cs); });
        ASSERT_TRUE(error.has_value());
        EXPECT_STREQ(errorKindName(error->kind()), errorKindName(ErrorKind::ConnectionLost));
        EXPECT_FALSE(error->message().isEmpty());
        EXPECT_FALSE(error->message().contains(password));
        // what() is a separate text from message(), so it is searched as well.
        EXPECT_FALSE(QString::fromUtf8(error->what()).contains(password));
    }
}

TEST_P(PostgreSQLConnection, CommittedRowsReachOtherSessionsOnlyAfterCommit)
{
    db().executeScript(QStringLiteral("CREATE TABLE t (id int)"));
    auto other = open();
    db().begin();
    db().execute(QStringLiteral("INSERT INTO t VALUES (?)"), {1});
    // The other session reads without waiting and sees the table as last committed, so the count
    // is still 0.
    EXPECT_EQ(other->query(QStringLiteral("SELECT count(*) FROM t")).value(0).toLongLong(), 0);
    db().commit();
    EXPECT_EQ(other->query(QStringLiteral("SELECT count(*) FROM t")).value(0).toLongLong(), 1);

    db().begin();
    db().execute(QStringLiteral("INSERT INTO t VALUES (?)"), {2});
    db().rollback();
    // Row 1 was committed and row 2 rolled back, which leaves one.
    EXPECT_EQ(count(QStringLiteral("t")), 1);
}

TEST_P(PostgreSQLConnection, InnerRollbackMakesOuterCommitFail)
{
    db().executeScript(QStringLiteral("CREATE TABLE t (id int)"));
    db().begin();
    db().execute(QStringLiteral("INSERT INTO t VALUES (?)"), {1});
    // A second begin() opens an inner level of the same transaction and not an independent one.
    db().begin();
    db().execute(QStringLiteral("INSERT INTO t VALUES (?)"), {2});
    db().rollback();
    // The inner rollback does not end the outer transaction. It stays open until its own commit or
    // rollback.
    EXPECT_TRUE(db().inTransaction());
    // Part of the work was given up, so the outer commit has to throw and not keep row 1 alone. It
    // still ends the transaction, and both rows are gone.
    EXPECT_TRUE(errorOf([&] { db().commit(); }).has_value());
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(count(QStringLiteral("t")), 0);

    // the next transaction starts clean
    {
        // The block ends the guard's life before the count. One row, the new one, shows that the
        // earlier inner rollback left no mark on the connection.
        Transaction tx(db());
        db().execute(QStringLiteral("INSERT INTO t VALUES (?)"), {3});
        tx.commit();
    }
    EXPECT_EQ(count(QStringLiteral("t")), 1);
}

TEST_P(PostgreSQLConnection, CommitAfterFailedStatementFailsInsteadOfLosingWrites)
{
    db().executeScript(QStringLiteral("CREATE TABLE t (id int PRIMARY KEY)"));
    db().begin();
    db().execute(QStringLiteral("INSERT INTO t VALUES (?)"), {1});
    // The duplicate key aborts the whole transaction on the server, including the first insert.
    EXPECT_TRUE(errorOf([&] { db().execute(QStringLiteral("INSERT INTO t VALUES (?)"), {1}); }).has_value());
    // PostgreSQL answers COMMIT in an aborted transaction with a rollback and no error, so the
    // connection has to notice and throw. Otherwise the caller would believe row 1 was stored.
    const auto error = errorOf([&] { db().commit(); });
    ASSERT_TRUE(error.has_value());
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(count(QStringLiteral("t")), 0);
}

TEST_P(PostgreSQLConnection, PrepareChecksStatementsWithoutRunningThem)
{
    db().executeScript(QStringLiteral("CREATE TABLE t (id int, nombre text)"));
    EXPECT_NO_THROW(db().prepare(QStringLiteral("INSERT INTO t (id, nombre) VALUES (?, ?)")));
    // The mark inside the literal is text, so this statement has one parameter and not two.
    EXPECT_NO_THROW(db().prepare(QStringLiteral("SELECT nombre FROM t WHERE id = ? AND nombre <> '?'")));
    // The INSERT was only prepared, so the table is still empty.
    EXPECT_EQ(count(QStringLiteral("t")), 0);

    struct Case {
        const char *sql;
        const char *state;
    };
    // Names are looked up while preparing, so an unknown column or table is found without running
    // the statement or giving any values.
    const std::vector<Case> failures = {
        {"SELECT nope FROM t WHERE id = ?", "42703"},
        {"UPDATE t SET nope = ? WHERE id = ?", "42703"},
        {"SELECT * FROM missing", "42P01"},
        {"SELEC 1", "42601"},
    };
    for (const Case &c : failures) {
        SCOPED_TRACE(c.sql);
        const auto error = errorOf([&] { db().prepare(QString::fromLatin1(c.sql)); });
        ASSERT_TRUE(error.has_value());
        EXPECT_STREQ(errorKindName(error->kind()), errorKindName(ErrorKind::Other));
        EXPECT_EQ(error->code().toStdString(), c.state);
    }
}

TEST_P(PostgreSQLConnection, TableAndColumnProbesIgnoreCaseInCurrentSchema)
{
    // Without quotes the server folds Articulos and Codigo to lower case, while the quoted
    // Descripcion keeps its capital.
    db().executeScript(QStringLiteral("CREATE TABLE Articulos (Codigo int, \"Descripcion\" text, precio float8);"
                                      "CREATE SCHEMA otro; CREATE TABLE otro.familias (id int);"));
    EXPECT_TRUE(db().tableExists(QStringLiteral("ARTICULOS")));
    EXPECT_TRUE(db().tableExists(QStringLiteral("articulos")));
    EXPECT_FALSE(db().tableExists(QStringLiteral("Familias")));  // another schema
    // The quote in the name is taken as part of the text to look for: no match and no SQL error.
    EXPECT_FALSE(db().tableExists(QStringLiteral("Articulos'--")));
    // Column names come back as the server stores them, not as written in the CREATE TABLE, so
    // callers have to compare them without regard to case.
    EXPECT_EQ(db().columnNames(QStringLiteral("ARTICULOS")),
              QStringList({QStringLiteral("codigo"), QStringLiteral("Descripcion"), QStringLiteral("precio")}));
    // A table that is not in the current schema gives an empty list and not an error.
    EXPECT_TRUE(db().columnNames(QStringLiteral("familias")).isEmpty());
}

// The tests' databases commit without waiting for the server's disk; those
// of the benchmarks, made after productionCommits(), wait as production does.
TEST_P(PostgreSQLConnection, TestDatabasesCommitLightlyUnlessAskedForProductionCommits)
{
    const auto commits = [](tpv::test::TestDatabase &base) {
        return base.conn().query(QStringLiteral("SHOW synchronous_commit")).value(0).toString();
    };
    // The switch holds beyond this test, so it is set back on every way out; otherwise later test
    // databases would be made with the slower commits.
    const auto restablece = qScopeGuard([] { tpv::test::productionCommits(false); });
    // Made before the switch is turned on. The setting is taken up when a database is created, so
    // the order of these lines matters.
    tpv::test::TestDatabase ligera(db::Engine::PostgreSQL, tpv::test::Schema::Empty);
    EXPECT_EQ(commits(ligera), u"off");
    tpv::test::productionCommits();
    tpv::test::TestDatabase produccion(db::Engine::PostgreSQL, tpv::test::Schema::Empty);
    EXPECT_EQ(commits(produccion), u"on");
}

// GoogleTest runs TEST_P bodies only for a suite that has been instantiated with values. No test
// above reads its parameter: the fixture's connection strings already name PostgreSQL.
TPV_SERVER_TEST_SUITE(PostgreSQLConnection);

} // namespace
} // namespace tpv::db
