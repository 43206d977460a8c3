/*
 * Checks the SQL command catalogue at two levels. Small in-memory definitions pin down parameter
 * counting, case-blind lookup, the choice of text per engine and the refusal of mismatched texts.
 * The registered commands are then checked for unique names and connection numbers, and those on
 * connection 1 are prepared against a real database on the engine under test. The sample
 * definitions serve both levels, so a failure there points at the mechanism and not at a
 * particular command.
 */
#include "platform/command_catalog.h"
#include "support/test_database.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace tpv::db;

namespace {

TEST(CommandParameters, CountsMarksOutsideLiteralsAndComments)
{
    // Each row hides a question mark where it is plain text, next to real ones. In 'it''s ?' the
    // doubled quote does not end the literal, so only the mark after "a =" counts and the result
    // is 1.
    struct Case {
        const char *sql;
        int expected;
    } cases[] = {
        {"SELECT * FROM t", 0},
        {"SELECT * FROM t WHERE a = ? AND b = ?", 2},
        {"SELECT '?' FROM t WHERE a = ?", 1},
        {"SELECT 'it''s ?' FROM t WHERE a = ?", 1},
        {"SELECT \"col?\" FROM t WHERE a = ?", 1},
        {"SELECT [col?] FROM t WHERE a = ?", 1},
        {"SELECT a FROM t -- why?\nWHERE a = ?", 1},
        {"SELECT a /* ? ? */ FROM t WHERE a = ?", 1},
        {"INSERT INTO t VALUES (?,?,?)", 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(countParameters(QString::fromUtf8(c.sql)), c.expected);
    }
}

// A null fourth field means there is no separate server text; the second entry gives both texts,
// with two marks in each.
const CommandDef kSample[] = {
    {"BuscaCliente", 1, "SELECT * FROM Parametros WHERE Codigo = ?", nullptr, true},
    {"CambiaParametro", 1, "UPDATE Parametros SET Valor = ? WHERE Codigo = ?",
     "UPDATE Parametros SET Valor = ? WHERE Codigo = ?", false},
};

TEST(CommandCatalog, FindsByNameWithoutRegardToCaseAndCountsParameters)
{
    CommandCatalog catalog{std::span<const CommandDef>(kSample)};
    ASSERT_EQ(catalog.size(), 2);
    const auto *cmd = catalog.find(QStringLiteral("buscacliente"));
    ASSERT_NE(cmd, nullptr);
    EXPECT_EQ(cmd->name, QStringLiteral("BuscaCliente"));
    EXPECT_EQ(cmd->parameterCount, 1);
    EXPECT_TRUE(cmd->returnsRows);
    EXPECT_EQ(catalog.get(QStringLiteral("CAMBIAPARAMETRO")).parameterCount, 2);
    // An unknown name gives null from find but an exception from get.
    EXPECT_EQ(catalog.find(QStringLiteral("NoExiste")), nullptr);
    EXPECT_THROW(catalog.get(QStringLiteral("NoExiste")), DbError);
}

TEST(CommandCatalog, ServerTextIsUsedOnlyOnPostgreSqlAndReplacedTextServesBoth)
{
    const CommandDef defs[] = {{"Hora", 1, "SELECT format(now(),'hh:mm')", "SELECT to_char(now(),'HH24:MI')", true}};
    CommandCatalog catalog{std::span<const CommandDef>(defs)};
    // This reference is kept across setText below, so the replacement has to change the entry in
    // place.
    const auto &cmd = catalog.get(QStringLiteral("Hora"));
    EXPECT_EQ(cmd.textFor(Engine::SQLite), QStringLiteral("SELECT format(now(),'hh:mm')"));
    EXPECT_EQ(cmd.textFor(Engine::PostgreSQL), QStringLiteral("SELECT to_char(now(),'HH24:MI')"));

    catalog.setText(QStringLiteral("hora"), QStringLiteral("SELECT ? AS h"));
    EXPECT_EQ(cmd.textFor(Engine::PostgreSQL), QStringLiteral("SELECT ? AS h"));
    // The count follows the new text: the original had no marks, the replacement has one.
    EXPECT_EQ(cmd.parameterCount, 1);
}

TEST(CommandCatalog, DialectTextsWithDifferentParameterCountsAreRejected)
{
    const CommandDef defs[] = {{"Malo", 1, "SELECT ?", "SELECT 1", true}};
    // One mark against none: a caller binding one value could not serve both engines.
    EXPECT_THROW(CommandCatalog{std::span<const CommandDef>(defs)}, DbError);
}

TEST(CommandRegistry, EveryRegisteredNameIsUnique)
{
    QSet<QString> seen;
    for (const CommandDef &def : CommandRegistry::all()) {
        // Lookup ignores case, so names differing only in case would collide.
        const QString key = QString::fromUtf8(def.name).toLower();
        EXPECT_FALSE(seen.contains(key)) << "command registered twice: " << def.name;
        seen.insert(key);
        EXPECT_GE(def.connection, 1);
        EXPECT_LE(def.connection, 7);
    }
}

// Every command of the main database compiles against the full schema of
// both engines: a wrong table or column name fails here, not at the till.
class CatalogAgainstSchema : public tpv::test::EngineTest {};

TEST_P(CatalogAgainstSchema, EveryMainDatabaseCommandPrepares)
{
    CommandCatalog catalog;
    // Counts successes, so that an almost empty catalogue cannot pass by looping over nothing.
    int prepared = 0;
    for (const auto *cmd : catalog.commands()) {
        if (cmd->connection != 1)
            continue;
        SCOPED_TRACE(cmd->name.toStdString());
        // Caught per command, so one run reports every command that fails.
        try {
            db().prepare(cmd->textFor(engine()));
            ++prepared;
        } catch (const DbError &e) {
            ADD_FAILURE() << cmd->name.toStdString() << ": " << e.message().toStdString();
        }
    }
    // The sample commands must at least prove the mechanism on this engine.
    CommandCatalog sample{std::span<const CommandDef>(kSample)};
    for (const auto *cmd : sample.commands())
        EXPECT_NO_THROW(db().prepare(cmd->textFor(engine())));
    // Shows that prepare does reject an unknown column; otherwise the loop above would prove
    // nothing.
    EXPECT_THROW(db().prepare(QStringLiteral("SELECT NoHay FROM Parametros")), DbError);
    // The whole program's catalogue is linked in, not just this layer's.
    EXPECT_GT(prepared, 50);
    RecordProperty("prepared", prepared);
}

TPV_ENGINE_TEST_SUITE(CatalogAgainstSchema);

} // namespace
