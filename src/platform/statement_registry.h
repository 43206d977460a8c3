#pragma once

#include <QString>
#include <cstddef>
#include <vector>

namespace tpv::db {

// Statements that a file runs by their text rather than through the data
// environment's catalogue of named commands. Each is written where it runs,
// through one of the TPV_SQL macros below, which also registers it at load
// time, so that one test prepares every statement of the program against the
// full schema of both engines without running the code that holds it.

// Where a statement runs, and so where the test prepares it.
enum class StatementTarget : unsigned char {
    Both,        // the main database, either engine
    ServerOnly,  // the main database on the PostgreSQL server only (catalogue probes, server syntax)
    DesktopOnly, // the main database on a desktop file only
    LocalFile,   // the local settings file (a desktop file)
};

struct StatementDef {
    const char *sql;     // text; %1.. stand for parts built at run time
    const char *sample;  // values for %1.. separated by '|': a table, a column list
    StatementTarget target;
    const char *file;
    int line;

    // The text with the sample values in place of %1..
    QString sampleText() const;
};

class StatementRegistry
{
public:
    static bool add(const StatementDef &def);
    static const std::vector<StatementDef> &all();
};

// A string literal as a template argument.
template <std::size_t N>
struct SqlText {
    char text[N]{};
    consteval SqlText(const char (&s)[N])
    {
        for (std::size_t i = 0; i < N; ++i)
            text[i] = s[i];
    }
};

template <SqlText Sql, StatementTarget Target, SqlText Sample, SqlText File, int Line>
struct StatementRegistrar {
    static inline const bool registered = StatementRegistry::add({Sql.text, Sample.text, Target, File.text, Line});
};

// The statement's text. Naming the registrar makes every statement that the
// program holds register itself when its library loads.
template <SqlText Sql, StatementTarget Target, SqlText Sample, SqlText File, int Line>
const QString &statementText()
{
    (void)&StatementRegistrar<Sql, Target, Sample, File, Line>::registered;
    static const QString text = QString::fromUtf8(Sql.text);
    return text;
}

} // namespace tpv::db

#define TPV_SQL_AT(target, sql, sample) \
    (::tpv::db::statementText<sql, ::tpv::db::StatementTarget::target, sample, __FILE__, __LINE__>())

// A statement for the main database on both engines.
#define TPV_SQL(sql) TPV_SQL_AT(Both, sql, "")
// A statement whose %1.. are filled at run time; `sample` gives values the
// full schema accepts ('|' between them), for the test to prepare.
#define TPV_SQL_PLANTILLA(sql, sample) TPV_SQL_AT(Both, sql, sample)
// A statement run only on the PostgreSQL server, or only on a desktop file.
#define TPV_SQL_SERVIDOR(sql) TPV_SQL_AT(ServerOnly, sql, "")
#define TPV_SQL_SERVIDOR_PLANTILLA(sql, sample) TPV_SQL_AT(ServerOnly, sql, sample)
#define TPV_SQL_ESCRITORIO(sql) TPV_SQL_AT(DesktopOnly, sql, "")
#define TPV_SQL_ESCRITORIO_PLANTILLA(sql, sample) TPV_SQL_AT(DesktopOnly, sql, sample)
// A statement for the local settings file.
#define TPV_SQL_LOCAL(sql) TPV_SQL_AT(LocalFile, sql, "")
