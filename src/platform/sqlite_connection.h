#pragma once

#include "platform/connection.h"

namespace tpv::db {

// Opens a desktop database file through SQLCipher. An empty password gives a
// plain SQLite file. A missing file is an error (ConnectionLost) unless the
// connection string has "Create=True", which makes a new empty file.
std::unique_ptr<Connection> openSqlite(const ConnectionString &cs);

} // namespace tpv::db
