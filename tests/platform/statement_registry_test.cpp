/*
 * Checks that SQL texts wrapped in the TPV_SQL macros can be listed without their code ever
 * running, each with its target and source place, and that sampleText() turns a text with numbered
 * placeholders into a runnable-looking one. The first test finds the two statements of the
 * uncalled function through registrado(); the second builds its definitions by hand from a table,
 * so those cases need no lookup.
 */
#include "platform/statement_registry.h"

#include <gtest/gtest.h>

using namespace tpv::db;

// Never called: a statement registers itself when its library loads, before
// the code that holds it runs.
void sentenciasNuncaEjecutadas()
{
    (void)TPV_SQL("SELECT Valor FROM Parametros WHERE Codigo = ?");
    (void)TPV_SQL_SERVIDOR_PLANTILLA("SELECT %1 FROM %2", "Valor|Parametros");
}

namespace {

// The statement of that text registered by this file (the program's layers
// may register the same text elsewhere).
const StatementDef *registrado(const char *sql)
{
    // Text and file name are compared by content, and the first match wins, so a text checked here
    // should appear in one macro of this file only.
    for (const StatementDef &def : StatementRegistry::all())
        if (QString::fromUtf8(def.sql) == QString::fromUtf8(sql)
            && QString::fromUtf8(def.file).endsWith(QStringLiteral("statement_registry_test.cpp")))
            return &def;
    // No match gives null, so callers assert on the pointer before they read through it.
    return nullptr;
}

TEST(StatementRegistry, StatementsRegisterWithoutRunningAndKeepWhereTheyRun)
{
    const StatementDef *ambos = registrado("SELECT Valor FROM Parametros WHERE Codigo = ?");
    ASSERT_NE(ambos, nullptr);
    EXPECT_EQ(ambos->target, StatementTarget::Both);
    EXPECT_TRUE(QString::fromUtf8(ambos->file).endsWith(QStringLiteral("statement_registry_test.cpp")));
    EXPECT_GT(ambos->line, 0);

    const StatementDef *servidor = registrado("SELECT %1 FROM %2");
    ASSERT_NE(servidor, nullptr);
    EXPECT_EQ(servidor->target, StatementTarget::ServerOnly);
    // The sample splits at '|': %1 takes "Valor" and %2 takes "Parametros".
    EXPECT_EQ(servidor->sampleText(), QStringLiteral("SELECT Valor FROM Parametros"));
}

TEST(StatementRegistry, SampleFillsEveryPlaceholderOnceAndTheTextIsReturnedAsWritten)
{
    // Only '|' separates pieces: "a, b" stays whole for %1, and the third piece keeps its leading
    // space, which is what parts "t" from "WHERE" in "%2%3".
    struct Case {
        const char *sql;
        const char *sample;
        const char *expected;
    } cases[] = {
        {"SELECT 1", "", "SELECT 1"},
        {"DELETE FROM %1 WHERE nlinea = ?", "\"1\"", "DELETE FROM \"1\" WHERE nlinea = ?"},
        {"SELECT %1 FROM %2%3", "a, b|t| WHERE x = ?", "SELECT a, b FROM t WHERE x = ?"},
        // %10 is not %1 followed by 0
        {"%1 %2 %3 %4 %5 %6 %7 %8 %9 %10", "a|b|c|d|e|f|g|h|i|j", "a b c d e f g h i j"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sql);
        const StatementDef def{c.sql, c.sample, StatementTarget::Both, __FILE__, __LINE__};
        EXPECT_EQ(def.sampleText(), QString::fromUtf8(c.expected));
    }
    EXPECT_EQ(TPV_SQL("SELECT 2 AS dos"), QStringLiteral("SELECT 2 AS dos"));
}

} // namespace
