/*
 * Runs SQL written in the desktop style through the dialect layer and checks what comes out. The
 * rewrite tests compare the text given by rewriteDesktopSql and rewriteBooleanWords without any
 * database. The function and table tests send statements to an in-memory SQLite connection, so the
 * rewriting, the SQL functions and the conversion of stored values are tested together through
 * query() and execute(). The table fixture builds its data afresh before each test, and the last
 * test repeats number reading under a locale whose decimal mark is a comma.
 */
#include "platform/desktop_dialect.h"
#include "platform/sqlite_connection.h"
#include "support/comma_locale.h"

#include <gtest/gtest.h>

#include <vector>

using namespace tpv::db;

namespace {

// Gives UTF-8 text, so a failed comparison prints accented characters readably and can be set
// against the narrow literals in the tables.
std::string str(const QString &s) { return s.toStdString(); }

// Puts the type name in front of the text so that a wrong type fails even when the text agrees: a
// qlonglong 2 gives "qlonglong:2" and a double 2 gives "double:2".
std::string describe(const QVariant &v)
{
    // A default QVariant, which the tables use for SQL NULL, ends here, while an empty string
    // still goes on to "QString:". That keeps NULL and '' apart in the results.
    if (!v.isValid() || v.isNull())
        return "null";
    return std::string(v.typeName()) + ":" + str(v.toString());
}

// Each call opens a database of its own, since SQLite keeps a :memory: database private to its
// connection and drops it when that connection closes.
std::unique_ptr<Connection> memoryDatabase()
{
    return openSqlite(ConnectionString::desktop(QStringLiteral(":memory:"), {}));
}

struct RewriteCase {
    const char *name;
    const char *sql;
    // The whole statement after rewriting, so a stray change anywhere in it fails the case.
    const char *expected;
};

TEST(DesktopDialectRewrite, LiteralsAndWordsOutsideQuotesOnly)
{
    // Dates are read day first: #5/3/2024 14:30# becomes '2024-03-05 14:30:00', with padding and
    // seconds filled in. True becomes -1, which is why "-true" has to give "- -1": without the
    // blank, "--1" would open an SQL comment. LEFT and RIGHT take the tpv_ prefix only when a
    // parenthesis follows, blanks allowed between, so the join keyword LEFT stays as it is.
    const std::vector<RewriteCase> cases = {
        {"day-first date", "SELECT * FROM t WHERE f = #05/03/2024#", "SELECT * FROM t WHERE f = '2024-03-05'"},
        {"short date with time", "f = #5/3/2024 14:30#", "f = '2024-03-05 14:30:00'"},
        {"date with seconds", "f = #05/03/2024 14:30:15#", "f = '2024-03-05 14:30:15'"},
        {"time", "h < #14:30#", "h < '14:30:00'"},
        {"ISO date", "f = #2024-03-05#", "f = '2024-03-05'"},
        {"two dates", "f BETWEEN #1/3/2024# AND #31/3/2024#", "f BETWEEN '2024-03-01' AND '2024-03-31'"},
        {"impossible date left alone", "f = #31/02/2024#", "f = #31/02/2024#"},
        {"hash in a name", "SELECT Num# FROM t WHERE f = #05/03/2024#", "SELECT Num# FROM t WHERE f = '2024-03-05'"},
        {"date in a literal", "SELECT '#05/03/2024#'", "SELECT '#05/03/2024#'"},
        {"true and false", "WHERE a = true AND b = FALSE AND c = True", "WHERE a = -1 AND b = 0 AND c = -1"},
        {"minus true", "SELECT -true", "SELECT - -1"},
        {"words in literals", "WHERE x = 'true' AND y = 'it''s false'", "WHERE x = 'true' AND y = 'it''s false'"},
        {"literal then word", "SELECT 'it''s true', true", "SELECT 'it''s true', -1"},
        {"quoted identifiers", "SELECT [true], \"False\", `true` FROM t", "SELECT [true], \"False\", `true` FROM t"},
        {"comments", "SELECT 1 -- true #1/1/2024#\n, true /* false */", "SELECT 1 -- true #1/1/2024#\n, -1 /* false */"},
        {"longer words and qualified names", "WHERE trueish = 1 AND t.true = 1 AND x_false = 0",
         "WHERE trueish = 1 AND t.true = 1 AND x_false = 0"},
        {"left and right calls", "SELECT left(nombre, 2), RIGHT (nombre,3) FROM a LEFT JOIN b ON a.id = b.id",
         "SELECT tpv_left(nombre, 2), tpv_RIGHT (nombre,3) FROM a LEFT JOIN b ON a.id = b.id"},
        {"join keywords", "SELECT * FROM a NATURAL LEFT OUTER JOIN b", "SELECT * FROM a NATURAL LEFT OUTER JOIN b"},
        {"parameters untouched", "UPDATE t SET a = ? WHERE b = ?", "UPDATE t SET a = ? WHERE b = ?"},
        {"unterminated literal", "SELECT 'abc true", "SELECT 'abc true"},
        {"accented names", "SELECT Descripción FROM t WHERE Año = true", "SELECT Descripción FROM t WHERE Año = -1"},
    };
    for (const RewriteCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The source literals are UTF-8, and fromUtf8 keeps names such as Año whole before the
        // rewriter looks for word limits.
        EXPECT_EQ(str(desktop::rewriteDesktopSql(QString::fromUtf8(c.sql))), c.expected);
    }
}

TEST(DesktopDialectRewrite, BooleanWordsOnlyForTheServer)
{
    // Only the words change here; dates and left() calls pass through. Text between $$ or $f$
    // marks counts as quoted, while $1 opens no such quote, so the word after it is still
    // replaced. In an E'' string the \' does not close the literal, so the first true stays and
    // the second becomes 1.
    const std::vector<RewriteCase> cases = {
        {"default", "Activo smallint NOT NULL DEFAULT true", "Activo smallint NOT NULL DEFAULT 1"},
        {"dates stay", "WHERE f = #05/03/2024# AND a = FALSE", "WHERE f = #05/03/2024# AND a = 0"},
        {"function body", "AS $$ SELECT true $$; SELECT true", "AS $$ SELECT true $$; SELECT 1"},
        {"tagged body", "AS $f$ true $f$ true", "AS $f$ true $f$ 1"},
        {"positional parameter", "WHERE a = $1 AND b = true", "WHERE a = $1 AND b = 1"},
        {"escape string", "SELECT E'it\\'s true', true", "SELECT E'it\\'s true', 1"},
        {"left call stays", "SELECT left(a, 1)", "SELECT left(a, 1)"},
    };
    for (const RewriteCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The second argument is the number written for true. It is 1 here, against the -1 that
        // the desktop rewrite gives; false is 0 in both.
        EXPECT_EQ(str(desktop::rewriteBooleanWords(QString::fromUtf8(c.sql), 1)), c.expected);
    }
}

struct FunctionCase {
    const char *sql;
    // The type counts as well as the value: whole numbers are given as qlonglong because
    // describe() would tell them from an int or a double.
    QVariant expected;
};

TEST(DesktopDialectFunctions, RunOnSqlite)
{
    const QVariant null;
    // Some results need working out. instr(4, 'abcabc', 'C') starts at the fourth character,
    // ignores case and still counts from the start of the text, giving 6. cint rounds halves to
    // the even number, so 2.5 gives 2 and 3.5 gives 4. int(-2.5) goes down to -3 where fix drops
    // the fraction and gives -2. val skips blanks and stops at a comma, but clng reads '1.234,6'
    // as 1234.6 and rounds it to 1235. weekday counts Sunday as 1, so a Tuesday is 3.
    const std::vector<FunctionCase> cases = {
        {"SELECT mid('abcdef', 2, 3)", QStringLiteral("bcd")},
        {"SELECT mid('abcdef', 3)", QStringLiteral("cdef")},
        {"SELECT mid('abc', 5, 2)", QStringLiteral("")},
        {"SELECT mid('añadir', 2, 2)", QStringLiteral("ña")},
        {"SELECT mid(NULL, 1, 2)", null},
        {"SELECT left('abcdef', 2)", QStringLiteral("ab")},
        {"SELECT LEFT ( 'xyz' , 1 )", QStringLiteral("x")},
        {"SELECT left('ab', 5)", QStringLiteral("ab")},
        {"SELECT right('abcdef', 2)", QStringLiteral("ef")},
        {"SELECT left(NULL, 1)", null},
        {"SELECT len('añadir')", qlonglong(6)},
        {"SELECT len(12345)", qlonglong(5)},
        {"SELECT len(NULL)", null},
        {"SELECT instr('Hola Mundo', 'mundo')", qlonglong(6)},
        {"SELECT instr(4, 'abcabc', 'C')", qlonglong(6)},
        {"SELECT instr('abc', 'z')", qlonglong(0)},
        {"SELECT instr('abc', '')", qlonglong(1)},
        {"SELECT instr(9, 'abc', 'a')", qlonglong(0)},
        {"SELECT instr(NULL, 'a')", null},
        {"SELECT ucase('año')", QStringLiteral("AÑO")},
        {"SELECT lcase('ÉSTE')", QStringLiteral("éste")},
        {"SELECT ucase(NULL)", null},
        {"SELECT trim('  a b  ')", QStringLiteral("a b")},
        {"SELECT trim(char(9) || 'a ')", QStringLiteral("\ta")},  // blanks only, as VB's Trim
        {"SELECT iif(2 > 1, 'sí', 'no')", QStringLiteral("sí")},
        {"SELECT iif(0, 1, 2)", qlonglong(2)},
        {"SELECT iif(NULL, 1, 2)", qlonglong(2)},
        {"SELECT iif('-1', 'a', 'b')", QStringLiteral("a")},
        {"SELECT iif(true, 'a', 'b')", QStringLiteral("a")},
        {"SELECT nz(NULL)", QStringLiteral("")},
        {"SELECT nz(NULL, 0)", qlonglong(0)},
        {"SELECT nz(5, 0)", qlonglong(5)},
        {"SELECT val('12abc')", qlonglong(12)},
        {"SELECT val(' 1 2.5 ')", 12.5},
        {"SELECT val('abc')", qlonglong(0)},
        {"SELECT val('-3.5e2x')", qlonglong(-350)},
        {"SELECT val('1,5')", qlonglong(1)},
        {"SELECT val('.5')", 0.5},
        {"SELECT val(7.25)", 7.25},
        {"SELECT val(NULL)", null},
        {"SELECT cdate('05/03/2024')", QStringLiteral("2024-03-05")},
        {"SELECT cdate('5/3/2024 14:30')", QStringLiteral("2024-03-05 14:30:00")},
        {"SELECT cdate('14:30')", QStringLiteral("14:30:00")},
        {"SELECT cdate('2024-03-05')", QStringLiteral("2024-03-05")},
        {"SELECT cdate(45356)", QStringLiteral("2024-03-05")},
        {"SELECT cdate(NULL)", null},
        {"SELECT format(1234.5, '##,##0.00')", QStringLiteral("1.234,50")},
        {"SELECT format(7, '00')", QStringLiteral("07")},
        {"SELECT format('2024-03-05', 'dd/mm/yyyy')", QStringLiteral("05/03/2024")},
        {"SELECT format('2024-03-05 14:30:00', 'hh:mm')", QStringLiteral("14:30")},
        {"SELECT format(#05/03/2024#, 'ddd')", QStringLiteral("mar")},
        {"SELECT format(NULL, '0')", null},
        {"SELECT year('2024-03-05')", qlonglong(2024)},
        {"SELECT month('2024-03-05')", qlonglong(3)},
        {"SELECT day('05/03/2024')", qlonglong(5)},
        {"SELECT hour('2024-03-05 14:30:15')", qlonglong(14)},
        {"SELECT minute('2024-03-05 14:30:15')", qlonglong(30)},
        {"SELECT second('14:30:15')", qlonglong(15)},
        {"SELECT weekday('2024-03-05')", qlonglong(3)},
        {"SELECT int(-2.5)", qlonglong(-3)},
        {"SELECT fix(-2.5)", qlonglong(-2)},
        {"SELECT cint(2.5)", qlonglong(2)},
        {"SELECT cint(3.5)", qlonglong(4)},
        {"SELECT clng('1.234,6')", qlonglong(1235)},
        {"SELECT cdbl('3,5')", 3.5},
    };
    // One connection serves all the cases; they only select, so none can disturb the next.
    auto conn = memoryDatabase();
    for (const FunctionCase &c : cases) {
        SCOPED_TRACE(c.sql);
        Recordset rs = conn->query(QString::fromUtf8(c.sql));
        // An assertion that stops the test, because value(0) below needs a current row to read.
        ASSERT_EQ(rs.recordCount(), 1);
        EXPECT_EQ(describe(rs.value(0)), describe(c.expected));
    }
}

TEST(DesktopDialectFunctions, BadArgumentsFailTheStatement)
{
    auto conn = memoryDatabase();
    // Positions count from 1, so a start of 0 is refused, as is a negative length. cint(40000)
    // fails because the result must fit 16 bits, whose highest value is 32767. The other two are
    // texts that cannot be read as dates.
    for (const char *sql : {"SELECT mid('abc', 0)", "SELECT left('abc', -1)", "SELECT instr(0, 'a', 'b')",
                            "SELECT cdate('mañana')", "SELECT cint(40000)", "SELECT year('abc')"}) {
        SCOPED_TRACE(sql);
        try {
            conn->query(QString::fromUtf8(sql));
            // Reached only if the query did not throw. It records the failure without leaving the
            // loop, so the remaining statements are still tried.
            ADD_FAILURE() << "no error";
        } catch (const DbError &e) {
            EXPECT_EQ(e.kind(), ErrorKind::Other);
            EXPECT_FALSE(e.message().isEmpty());
        }
    }
}

// The desktop SQL as the till writes it, against a table as the schema declares one.
class DesktopDialectTable : public ::testing::Test
{
protected:
    // Runs before each test of the fixture, so ticket 4, added by one test, is not seen by the
    // others.
    void SetUp() override
    {
        conn = memoryDatabase();
        // Cobrado takes its default from the word false, which a later test relies on. Both Mesa
        // columns ignore case, so a ticket at 'M1' joins the table stored as 'm1'.
        conn->executeScript(QStringLiteral(
            "CREATE TABLE Tickets (Id INTEGER PRIMARY KEY, Fecha DATE, Hora TIME, Cobrado INTEGER NOT NULL DEFAULT false,"
            " Mesa TEXT COLLATE NOCASE);"
            "CREATE TABLE Mesas (Mesa TEXT COLLATE NOCASE, Zona TEXT);"
            "INSERT INTO Mesas VALUES ('m1', 'Terraza');"));
        // Tickets 2 and 3 share a day and differ by hour, which lets the tests tell date
        // conditions from time conditions. 'M2' has no row in Mesas, so ticket 2 is the unmatched
        // side of the outer join.
        const QVariantList rows[] = {
            {1, QDate(2024, 3, 4), QTime(13, 0), true, QStringLiteral("M1")},
            {2, QDate(2024, 3, 5), QTime(14, 30), false, QStringLiteral("M2")},
            {3, QDate(2024, 3, 5), QTime(21, 15), true, QStringLiteral("M1")},
        };
        for (const QVariantList &row : rows)
            conn->execute(QStringLiteral("INSERT INTO Tickets (Id, Fecha, Hora, Cobrado, Mesa) VALUES (?, ?, ?, ?, ?)"),
                          row);
    }

    // Keeps the order in which the rows arrive, so a query that can give more than one row needs
    // its own ORDER BY for the comparison to hold.
    QList<qlonglong> ids(const char *sql)
    {
        QList<qlonglong> out;
        for (Recordset rs = conn->query(QString::fromUtf8(sql)); !rs.eof(); rs.moveNext())
            out << rs.integer(QStringLiteral("Id"));
        return out;
    }

    std::unique_ptr<Connection> conn;
};

TEST_F(DesktopDialectTable, DateLiteralsCompareWithStoredDates)
{
    // Works because the literal is rewritten to the same year-first text in which the bound dates
    // are stored; in that form the order of the text is also the order of the dates.
    EXPECT_EQ(ids("SELECT Id FROM Tickets WHERE Fecha = #05/03/2024# ORDER BY Id"), (QList<qlonglong>{2, 3}));
    EXPECT_EQ(ids("SELECT Id FROM Tickets WHERE Fecha < #5/3/2024#"), (QList<qlonglong>{1}));
    // Ticket 2 is at exactly 14:30 and drops out under the strict comparison, which also shows
    // that a stored time carries its seconds as the literal does.
    EXPECT_EQ(ids("SELECT Id FROM Tickets WHERE Fecha = #05/03/2024# AND Hora > #14:30#"), (QList<qlonglong>{3}));
    // Ticket 2 joins up as '2024-03-05 14:30:00', equal to the rewritten literal, so >= keeps it.
    EXPECT_EQ(ids("SELECT Id FROM Tickets WHERE Fecha || ' ' || Hora >= #05/03/2024 14:30# ORDER BY Id"),
              (QList<qlonglong>{2, 3}));
}

TEST_F(DesktopDialectTable, YesNoWordsMatchStoredValues)
{
    // The word in the query becomes -1, so finding tickets 1 and 3 shows that a bound true was
    // stored as -1 too.
    EXPECT_EQ(ids("SELECT Id FROM Tickets WHERE Cobrado = true ORDER BY Id"), (QList<qlonglong>{1, 3}));
    EXPECT_EQ(ids("SELECT Id FROM Tickets WHERE Cobrado = False"), (QList<qlonglong>{2}));
    // Leaves Cobrado out, so the column default fills it, and puts a date literal in a statement
    // sent through execute() rather than query().
    conn->execute(QStringLiteral("INSERT INTO Tickets (Id, Fecha) VALUES (4, #06/03/2024#)"));
    EXPECT_EQ(ids("SELECT Id FROM Tickets WHERE Cobrado = false ORDER BY Id"), (QList<qlonglong>{2, 4}));
    Recordset rs = conn->query(QStringLiteral("SELECT Fecha FROM Tickets WHERE Id = 4"));
    // The value comes back as a QDate, not as text, and the column is found although its name is
    // given in lower case.
    EXPECT_EQ(rs.value(QStringLiteral("fecha")), QVariant(QDate(2024, 3, 6)));
}

TEST_F(DesktopDialectTable, LeftJoinStillWorksNextToLeftCalls)
{
    // Holds both uses of the word in one statement: the call must reach the function while the
    // join keyword must survive. Ticket 1 finds 'Terraza' and gives 'Ter'; ticket 2 finds no row,
    // and left() of NULL stays NULL.
    Recordset rs = conn->query(QStringLiteral(
        "SELECT t.Id, left(m.Zona, 3) AS Z FROM Tickets t LEFT JOIN Mesas m ON m.Mesa = t.Mesa ORDER BY t.Id"));
    ASSERT_EQ(rs.recordCount(), 3);
    EXPECT_EQ(rs.text(QStringLiteral("z")), QStringLiteral("Ter"));
    rs.moveNext();
    EXPECT_TRUE(rs.isNull(QStringLiteral("z")));
}

TEST_F(DesktopDialectTable, FormatReadsDateColumns)
{
    // In the pattern mm means the month after dd and the minutes after hh, so the same two letters
    // give 03 in one column and 30 in the other. 5 March 2024 is a Tuesday, "mar" in Spanish.
    Recordset rs = conn->query(
        QStringLiteral("SELECT format(Fecha, 'ddd dd/mm') AS F, format(Hora, 'hh:mm') AS H FROM Tickets WHERE Id = 2"));
    EXPECT_EQ(str(rs.text(QStringLiteral("F"))), "mar 05/03");
    EXPECT_EQ(str(rs.text(QStringLiteral("H"))), "14:30");
}

// The desktop functions read and write numbers the same under a
// comma-decimal process locale.
TEST(ComaDecimalLocale, DesktopFunctionsReadNumbersAsUnderTheCLocale)
{
    // Declared before the connection, so both the opening of the database and the queries run with
    // the comma locale in force.
    tpv::test::CommaDecimalLocale locale;
    TPV_REQUIRE_COMMA_LOCALE(locale);
    auto conn = memoryDatabase();
    const struct {
        const char *sql;
        double expected;
    } cases[] = {
        {"SELECT val(' 1 2.5 ')", 12.5},
        {"SELECT val('0.75')", 0.75},
        {"SELECT val('-3.5e2x')", -350},
        {"SELECT val('1,5')", 1},
        {"SELECT cdbl('3,5')", 3.5},
        {"SELECT cdbl('1.234,56')", 1234.56},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sql);
        Recordset rs = conn->query(QString::fromUtf8(c.sql));
        // Compares only the number, since the result types are checked in the function table
        // above. A locale-dependent parse would stop '0.75' at the point and give 0.
        EXPECT_DOUBLE_EQ(rs.value(0).toDouble(), c.expected);
    }
    // The point in the pattern marks the decimal place, while the output uses the Spanish comma.
    Recordset rs = conn->query(QStringLiteral("SELECT format(2.5, '0.00') AS f"));
    EXPECT_EQ(str(rs.text(QStringLiteral("f"))), "2,50");
}

} // namespace
