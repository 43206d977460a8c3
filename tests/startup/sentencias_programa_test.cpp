// Every statement of the program, named command or registered text, compiles
// against the full schema of the engines it runs on: a wrong table, column or
// dialect form fails here, not at the till. This program links every layer,
// so every file's statements are registered.
#include "core/lineas_mesa.h"
#include "platform/command_catalog.h"
#include "platform/schema.h"
#include "platform/statement_registry.h"
#include "startup/parametros_locales.h"
#include "support/test_database.h"

#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tpv::db;

namespace {

QString donde(const StatementDef &def)
{
    QString file = QString::fromUtf8(def.file);
    const qsizetype src = file.lastIndexOf(QStringLiteral("src/"));
    if (src >= 0)
        file = file.mid(src);
    return file + u':' + QString::number(def.line);
}

bool corre(StatementTarget target, Engine engine)
{
    switch (target) {
    case StatementTarget::Both:
        return true;
    case StatementTarget::ServerOnly:
        return engine == Engine::PostgreSQL;
    case StatementTarget::DesktopOnly:
        return engine == Engine::SQLite;
    case StatementTarget::LocalFile:
        return false;
    }
    return false;
}

// A fresh local settings file with its schema.
std::unique_ptr<Connection> abreFicheroLocal(const QTemporaryDir &dir)
{
    ConnectionString cadena = ConnectionString::desktop(dir.filePath(QStringLiteral("ParametrosLocales.mdb")), QString());
    cadena.setValue(QStringLiteral("Create"), QStringLiteral("True"));
    auto conn = openConnection(cadena);
    applySchema(*conn, tpv::TablasParametrosLocales());
    return conn;
}

TEST(SentenciasPrograma, EveryFileRegistersItsStatementsOnce)
{
    // The program holds some seventy named commands and well over a hundred
    // statements; far fewer means a library's registrations did not load.
    EXPECT_GT(CommandRegistry::all().size(), 50u);
    EXPECT_GT(StatementRegistry::all().size(), 100u);
    QSet<QString> vistos;
    for (const StatementDef &def : StatementRegistry::all()) {
        const QString clave = donde(def) + u'\n' + QString::fromUtf8(def.sql);
        EXPECT_FALSE(vistos.contains(clave)) << clave.toStdString();
        vistos.insert(clave);
        EXPECT_FALSE(def.sampleText().contains(QStringLiteral("%1")))
            << donde(def).toStdString() << ": a text built at run time needs a sample";
    }
}

class SentenciasContraEsquema : public tpv::test::EngineTest {};

TEST_P(SentenciasContraEsquema, EveryMainDatabaseStatementPrepares)
{
    // A desktop file keeps one line table per open table, made as the
    // table opens; the statements over them name table "1" as their sample.
    if (engine() == Engine::SQLite)
        db().execute(tpv::SqlCreaTablaLineasMesa(QStringLiteral("1")));
    int preparadas = 0;
    CommandCatalog catalog;
    for (const auto *cmd : catalog.commands()) {
        // Connections 5 (the database list) and 7 (the emergency copy) are
        // desktop files whose tables are those of the main schema.
        const bool ficheroEscritorio = cmd->connection == 5 || cmd->connection == 7;
        if (cmd->connection != 1 && !(ficheroEscritorio && engine() == Engine::SQLite))
            continue;
        try {
            db().prepare(cmd->textFor(engine()));
            ++preparadas;
        } catch (const DbError &e) {
            ADD_FAILURE() << "command " << cmd->name.toStdString() << ": " << e.message().toStdString();
        }
    }
    for (const StatementDef &def : StatementRegistry::all()) {
        if (!corre(def.target, engine()))
            continue;
        try {
            db().prepare(def.sampleText());
            ++preparadas;
        } catch (const DbError &e) {
            ADD_FAILURE() << donde(def).toStdString() << ": " << e.message().toStdString();
        }
    }
    EXPECT_GT(preparadas, 200);
    RecordProperty("prepared", preparadas);
}

TPV_ENGINE_TEST_SUITE(SentenciasContraEsquema);

TEST(SentenciasFicheroLocal, EveryLocalSettingsStatementPrepares)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto conn = abreFicheroLocal(dir);
    int preparadas = 0;
    CommandCatalog catalog;
    for (const auto *cmd : catalog.commands()) {
        if (cmd->connection != 2)
            continue;
        try {
            conn->prepare(cmd->textFor(Engine::SQLite));
            ++preparadas;
        } catch (const DbError &e) {
            ADD_FAILURE() << "command " << cmd->name.toStdString() << ": " << e.message().toStdString();
        }
    }
    for (const StatementDef &def : StatementRegistry::all()) {
        if (def.target != StatementTarget::LocalFile)
            continue;
        try {
            conn->prepare(def.sampleText());
            ++preparadas;
        } catch (const DbError &e) {
            ADD_FAILURE() << donde(def).toStdString() << ": " << e.message().toStdString();
        }
    }
    EXPECT_GT(preparadas, 0);
}

} // namespace
