#pragma once

#include "platform/connection.h"

namespace tpv::db {

// Opens a session on the PostgreSQL server through libpq.
std::unique_ptr<Connection> openPostgres(const ConnectionString &cs);

// Installs the citext extension (case-insensitive text columns) in the
// connection's database if it is missing. Does nothing on SQLite.
void ensureCitext(Connection &conn);

// Creates or drops (forcing other sessions out, if it exists) a database,
// connecting with the administrative connection string.
void createDatabase(const ConnectionString &admin, const QString &name);
void dropDatabase(const ConnectionString &admin, const QString &name);

} // namespace tpv::db
