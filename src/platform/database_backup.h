#pragma once

#include "platform/connection.h"

#include <QString>

namespace tpv::db {

// Copies of whole databases, made without stopping other sessions.

// A consistent copy of a desktop database file into `target`, through
// SQLite's online backup on a session of its own: other sessions may keep
// the file open meanwhile. An encrypted file gives an encrypted copy with
// the same password; an empty password, a plain one. The copy is written
// beside the target first, checked (not empty, opens with the password,
// passes SQLite's quick_check) and only then put in the target's place in
// one step, so a failure leaves an older copy as it was. The target's
// folder must exist. Throws DbError.
void backupSqliteFile(const QString &source, const QString &password, const QString &target);

// A dump of the PostgreSQL database the connection string names, made by
// pg_dump in its custom archive format into `target`, replaced in one step
// once the new archive is complete and checked (not empty, pg_dump's
// format, its contents listed by pg_restore). The connection values reach pg_dump through its environment,
// never its command line: the password in PGPASSWORD. Throws DbError with
// pg_dump's own message when it fails or takes longer than the limit.
void dumpPostgresDatabase(const ConnectionString &cs, const QString &target, int timeoutMs = 10 * 60 * 1000);

// Puts the database the connection string names back as a dump made by
// dumpPostgresDatabase holds it: its objects are dropped and made again
// from the archive by pg_restore, in one transaction, so a failed restore
// leaves the database as it was. The connection values reach pg_restore
// through its environment. Throws DbError with pg_restore's own message.
void restorePostgresDatabase(const ConnectionString &cs, const QString &archive, int timeoutMs = 10 * 60 * 1000);

} // namespace tpv::db
