#pragma once

#include "platform/connection.h"

#include <QHash>
#include <QString>
#include <span>
#include <vector>

namespace tpv::db {

// One named, parameterised command of the data environment.
//
// `sql` is the text for both engines, written in the desktop dialect where
// the two agree (the SQLite connection translates its literals); `sqlServer`
// is the PostgreSQL text where the dialects differ. Parameters are
// positional '?' marks, passed in order.
struct CommandDef {
    const char *name;
    int connection;           // 1..7: Connection1 .. Connection7
    const char *sql;
    const char *sqlServer;    // nullptr when `sql` serves both engines
    bool returnsRows;
};

// Number of '?' parameter marks outside quoted literals and comments.
int countParameters(const QString &sql);

// The definitions every subsystem declares in its own source file, gathered
// at static initialisation. Constant after start-up.
class CommandRegistry
{
public:
    static void add(std::span<const CommandDef> defs);
    static const std::vector<CommandDef> &all();
};

// Registers a file's command table: TPV_REGISTER_COMMANDS(kComandosVentas);
struct CommandRegistrar {
    explicit CommandRegistrar(std::span<const CommandDef> defs) { CommandRegistry::add(defs); }
};
#define TPV_REGISTER_COMMANDS(table) \
    static const ::tpv::db::CommandRegistrar tpv_command_registrar_##table{std::span<const ::tpv::db::CommandDef>(table)}

// The catalogue as a data environment holds it: a copy of the registered
// definitions whose texts can be replaced at run time. Names are found
// without regard to letter case.
class CommandCatalog
{
public:
    struct Command {
        QString name;
        int connection = 1;
        QString sql;
        QString sqlServer;
        int parameterCount = 0;
        bool returnsRows = false;

        // The text to run on the given engine.
        const QString &textFor(Engine engine) const
        {
            return engine == Engine::PostgreSQL && !sqlServer.isEmpty() ? sqlServer : sql;
        }
    };

    CommandCatalog();  // loads every registered definition
    explicit CommandCatalog(std::span<const CommandDef> defs);

    void add(const CommandDef &def);
    const Command *find(const QString &name) const;
    const Command &get(const QString &name) const;  // throws DbError when unknown
    // Replaces the text of a command for both engines.
    void setText(const QString &name, const QString &sql);
    std::vector<const Command *> commands() const;
    int size() const { return int(m_commands.size()); }

private:
    std::vector<Command> m_commands;
    QHash<QString, int> m_byName;  // lower-case name -> index
};

} // namespace tpv::db
