#pragma once

#include "platform/connection.h"

#include <QString>
#include <QStringList>
#include <iterator>
#include <span>
#include <stdexcept>
#include <utility>
#include <vector>

namespace tpv::db {

// The database schema is declared once, in the schema/*.tablas files built
// into the program (resources under :/schema), and turned into DDL for each
// engine. File format, one declaration a line, '#' starts a comment:
//
//   table MaestroArticulos
//     Codigo       text(20)  primary
//     Precio       double    default 0
//     Vendible     yesno     default yes
//     Notas        memo      notnull default ''
//     primary (Codigo, Linea)
//     index ix_articulos_familia (CodigoFamilia)
//     unique ux_articulos_barras (CodigoBarras)
//     index ix_articulos_numero (ltrim(CodigoBarras, '0'))
//
// Types: text(n), memo, int, bigint, double, yesno, date, time, datetime,
// identity, blob. A text(n) column holds at most n characters on both
// engines: the DDL gives it the check "largo_<column>_<n>", and a value
// that breaks it is refused with DbError's "El texto es demasiado largo
// para <column> (máximo <n> caracteres)", never cut. Modifiers: primary, notnull, default <literal>, where the
// literal is a number, a 'quoted text' ('' for a quote) or yes/no.

// Each schema version with the fingerprint of the schema it declares
// (schemaFingerprint): a changed schema/ gets a new row with a higher
// number, and a recorded row never changes. The suite compares the last
// row with the built-in schema.
struct SchemaVersionMark {
    int version;
    const char *fingerprint;
};
inline constexpr SchemaVersionMark SchemaVersions[] = {
    {44, "76a132d88de8771a"},
    {45, "28a5c99ec162a157"},
    {46, "b636b6dfc4dc0f2a"},
    {47, "5f8793a81f2cf865"},
    {48, "027bd3151861534e"},
    {49, "daa18e21071f9faa"},
    {50, "f44dee279e434394"},
    {51, "921c583067205e15"},
};

// The schema version this program brings (the Parametros row VERSION_ACTUALIZA).
inline constexpr int CurrentSchemaVersion = SchemaVersions[std::size(SchemaVersions) - 1].version;

enum class ColumnType { Text, Memo, Int, BigInt, Double, YesNo, Date, Time, DateTime, Identity, Blob };

struct SchemaColumn {
    QString name;
    ColumnType type = ColumnType::Text;
    int length = 0;          // text(n)
    bool notNull = false;
    QString defaultValue;    // as written in the file; empty for none
};

struct SchemaIndex {
    QString name;
    QStringList columns;  // the columns the index holds
    QStringList terms;    // what it holds of each, as SQL ("ltrim(Codigo, '0')"); empty: the columns themselves
    bool unique = false;
};

struct SchemaTable {
    QString name;
    std::vector<SchemaColumn> columns;
    QStringList primaryKey;  // empty when none (an identity column is its own key)
    std::vector<SchemaIndex> indexes;
    QString file;
    int line = 0;
    // "extend table X": adds columns and indexes to a table that an earlier
    // file declares, so each subsystem keeps its additions in its own file.
    bool extends = false;

    const SchemaColumn *column(const QString &name) const;  // any letter case
};

// A mistake in a schema file, with the file and line that hold it.
class SchemaError : public std::runtime_error
{
public:
    SchemaError(const QString &file, int line, const QString &message);

    const QString &file() const { return m_file; }
    int line() const { return m_line; }
    const QString &message() const { return m_message; }

private:
    QString m_file;
    int m_line;
    QString m_message;
};

// Parses the text of one schema file; `fileName` names it in errors.
// Throws SchemaError.
std::vector<SchemaTable> parseSchema(const QString &text, const QString &fileName);

// The schema built into the program: every :/schema/*.tablas file in name
// order. Throws SchemaError, also for a table declared in two files.
std::vector<SchemaTable> currentSchema();
// The schema of a till's local settings file (:/schema/local/*.tablas).
std::vector<SchemaTable> localSettingsSchema();
// Parses (file name, text) pairs in order and merges "extend table" blocks
// into the tables of earlier files.
std::vector<SchemaTable> mergeSchemaFiles(const std::vector<std::pair<QString, QString>> &files);

// DDL for one engine.
QString createTableSql(const SchemaTable &table, Engine engine);
// Adds a column to an existing table. Keys are not touched there: a primary
// or identity column added late becomes a plain column.
QString addColumnSql(const SchemaTable &table, const SchemaColumn &column, Engine engine);
QString createIndexSql(const SchemaTable &table, const SchemaIndex &index);

// Creates every table, column and index of the current schema that the
// database lacks (idempotent), on either engine, and stores the schema
// version (never lowering a higher one), all in one transaction; on the
// server it first checks that the citext extension is there (a DbError
// says to run the installer step when it is not) and takes a lock, so
// tills that start together apply it one after the other. Existing rows and
// columns are left as they are; a table an older program made gets the
// length checks it lacks (on SQLite as triggers), which leave the rows
// already stored alone; on the server a check narrower than its column's
// declaration is widened (never narrowed). A table created gets the rows
// it starts with (addStartingRows). A table whose rows follow
// another's gets its triggers, and its rows from the stored ones when it is
// new. Throws DbError when the database refuses a
// statement (nothing is changed then), SchemaError when a built-in schema
// file is wrong.
void applySchema(Connection &conn);

// Adds the rows a table of the schema starts with (its script
// :/schema/filas/<table>.sql, in the desktop dialect), each written to add
// only a row the table lacks; nothing for a table without one. Every table
// the schema creates gets them; an upgrade runs it for a table an older
// program made without them. Throws DbError.
void addStartingRows(Connection &conn, const QString &table);

// The installer's step on a server database, run once by
// `tpv --crear-base --servidor` with a login that may: creates the
// extensions the schema needs (citext). Nothing on the desktop engine.
void prepareServerDatabase(Connection &conn);

// Inside an open transaction: waits until no other till is changing the
// schema, and holds that turn until the transaction ends (on the server an
// advisory lock; a desktop file's write transaction already excludes the
// others).
void lockSchemaChanges(Connection &conn);

// The same for the given tables only, without the version row.
void applySchema(Connection &conn, const std::vector<SchemaTable> &tables);

// Widens the length check of one text(n) column of an existing server
// table to the column's declaration in the current schema, for an upgrade
// step that needs the room before the whole schema is applied. A wider
// check is kept; nothing happens to a column without a check, nor on a
// desktop file (its checks cannot be altered in place). Throws DbError.
void widenDeclaredLength(Connection &conn, const QString &table, const QString &column);

// Gives a column of an existing table that holds numbers the text type
// `table` declares for it, each stored value turned into its text
// (12 becomes "12"), within the caller's transaction: on the server by an
// ALTER with the column's length check (leaving the rows stored alone), on
// a desktop file by making the table again with the column so declared
// and copying every row (row ids, indexes, triggers and counter kept).
// False, and nothing changed, for a column already of text, a table or
// column missing or not declared as text, and a desktop table that other
// objects name. Throws DbError.
bool convertToDeclaredText(Connection &conn, const SchemaTable &table, const QString &column);

// The declared length of a text(n) column of the current schema (any
// letter case); 0 for another type or an unknown column. Entry boxes bound
// to a column take at most this many characters.
int declaredLength(const QString &table, const QString &column);
// The longest of the columns' declared lengths, the schema read once; 0 when none has one.
int declaredLength(const QString &table, const QStringList &columns);

// A short digest of what a schema creates on both engines: every table's
// DDL and index of each dialect (tables in name order) and the trigger
// scripts (file name, text), so any change to schema/ gives another value.
QString schemaFingerprint(const std::vector<SchemaTable> &tables,
                          const std::vector<std::pair<QString, QString>> &triggerScripts);
// The fingerprint of the schema built into the program.
QString currentSchemaFingerprint();
// What is wrong with `versions` for a schema of `fingerprint`: empty when
// the numbers rise, no fingerprint repeats and the last row holds it.
QString schemaVersionProblem(const QString &fingerprint, std::span<const SchemaVersionMark> versions);

// Names of the tables of the current schema, as declared.
QStringList schemaTables();

// Loads the demo bar (operators, tables, families, articles, payment
// methods) into a database that has the schema and no such rows yet: the
// statements of every :/schema/demo/*.sql file, in name order, in one
// transaction. The files are written in the desktop dialect (true/false,
// 'yyyy-mm-dd' dates).
void loadDemoData(Connection &conn);

// Splits a script into its statements at the semicolons outside quoted
// literals and comments; comments are dropped, blank statements skipped.
QStringList splitSqlScript(const QString &script);

} // namespace tpv::db
