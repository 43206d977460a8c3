/*
 * Turns the registered tables of command definitions into a lookup by name. Registrars append to
 * one shared list, and a catalogue built without arguments copies that list, so replacing a text
 * later changes only that catalogue. Commands sit in a vector and a hash maps each lower-case name
 * to its index, so the two must change together.
 */
#include "platform/command_catalog.h"

#include "platform/lower_key.h"

namespace tpv::db {

// One pass from left to right. Each branch that skips text leaves i on the last character it
// consumed, and the loop's own step moves past it. For example "SELECT '?' FROM t WHERE a = ? --
// ?" counts 1.
int countParameters(const QString &sql)
{
    int count = 0;
    const int n = sql.size();
    for (int i = 0; i < n; ++i) {
        const QChar c = sql.at(i);
        if (c == u'\'' || c == u'"') {
            // quoted literal or identifier; a doubled quote stays inside
            for (++i; i < n; ++i) {
                if (sql.at(i) == c) {
                    if (i + 1 < n && sql.at(i + 1) == c) {
                        ++i;
                        continue;
                    }
                    break;
                }
            }
        } else if (c == u'[') {
            while (i < n && sql.at(i) != u']')
                ++i;
        } else if (c == u'-' && i + 1 < n && sql.at(i + 1) == u'-') {
            while (i < n && sql.at(i) != u'\n')
                ++i;
        } else if (c == u'/' && i + 1 < n && sql.at(i + 1) == u'*') {
            const int end = sql.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? n : end + 1;
        } else if (c == u'?') {
            ++count;
        }
    }
    return count;
}

namespace {
std::vector<CommandDef> &registry()
{
    // Filled once by the registrars during static initialisation and only
    // read afterwards; a function-local object avoids the initialisation
    // order problem between translation units.
    static std::vector<CommandDef> defs;
    return defs;
}
} // namespace

void CommandRegistry::add(std::span<const CommandDef> defs)
{
    registry().insert(registry().end(), defs.begin(), defs.end());
}

const std::vector<CommandDef> &CommandRegistry::all() { return registry(); }

CommandCatalog::CommandCatalog() : CommandCatalog(std::span<const CommandDef>(CommandRegistry::all())) {}

CommandCatalog::CommandCatalog(std::span<const CommandDef> defs)
{
    m_commands.reserve(defs.size());
    for (const CommandDef &def : defs)
        add(def);
}

void CommandCatalog::add(const CommandDef &def)
{
    Command cmd;
    cmd.name = QString::fromUtf8(def.name);
    cmd.connection = def.connection;
    cmd.sql = QString::fromUtf8(def.sql);
    cmd.sqlServer = def.sqlServer ? QString::fromUtf8(def.sqlServer) : QString();
    cmd.parameterCount = countParameters(cmd.sql);
    cmd.returnsRows = def.returnsRows;
    // Both texts are given the same positional values, so their counts must agree. Throwing here,
    // before anything is stored, leaves the catalogue as it was.
    if (!cmd.sqlServer.isEmpty() && countParameters(cmd.sqlServer) != cmd.parameterCount)
        throw DbError(ErrorKind::Other,
                      QStringLiteral("El comando %1 tiene distinto número de parámetros en cada dialecto")
                          .arg(cmd.name));
    const QString key = lowerName(cmd.name);
    if (const auto it = m_byName.constFind(key); it != m_byName.constEnd()) {
        m_commands[size_t(it.value())] = std::move(cmd);  // a later definition replaces the earlier
        return;
    }
    m_byName.insert(key, int(m_commands.size()));
    m_commands.push_back(std::move(cmd));
}

// The pointer goes into m_commands: an add that makes the vector grow invalidates it, while
// setText changes the object it points to.
const CommandCatalog::Command *CommandCatalog::find(const QString &name) const
{
    const LowerKey key(name);
    const auto it = m_byName.constFind(key.key());
    return it == m_byName.constEnd() ? nullptr : &m_commands[size_t(it.value())];
}

const CommandCatalog::Command &CommandCatalog::get(const QString &name) const
{
    if (const Command *cmd = find(name))
        return *cmd;
    throw DbError(ErrorKind::Other, QStringLiteral("No existe el comando %1").arg(name));
}

void CommandCatalog::setText(const QString &name, const QString &sql)
{
    const LowerKey key(name);
    const auto it = m_byName.constFind(key.key());
    if (it == m_byName.constEnd())
        throw DbError(ErrorKind::Other, QStringLiteral("No existe el comando %1").arg(name));
    Command &cmd = m_commands[size_t(it.value())];
    cmd.sql = sql;
    // With this text empty, textFor returns sql for PostgreSQL too; otherwise that engine would go
    // on running the old text.
    cmd.sqlServer.clear();
    cmd.parameterCount = countParameters(sql);
}

std::vector<const CommandCatalog::Command *> CommandCatalog::commands() const
{
    std::vector<const Command *> out;
    out.reserve(m_commands.size());
    for (const Command &c : m_commands)
        out.push_back(&c);
    return out;
}

} // namespace tpv::db
