#pragma once

#include "platform/connection.h"
#include "platform/recordset.h"

#include <QStringList>
#include <QVariantList>
#include <functional>

namespace tpv::db {

// Receives each row of a result with the result's column names.
using RowHandler = std::function<void(const QStringList &columns, const Recordset::Row &row)>;

// Runs a query and hands its rows to `handler` one at a time, so that a
// caller keeping its own typed copy never holds the whole result as values.
// On the engines' own sessions the rows are converted one by one; any other
// session (a wrapper) gives its whole result first. Throws DbError.
void forEachRow(Connection &connection, const QString &sql, const QVariantList &params, const RowHandler &handler);

// The engines' own implementations; false, with nothing run, when the
// session is not of that engine's own class.
bool sqliteForEachRow(Connection &connection, const QString &sql, const QVariantList &params,
                      const RowHandler &handler);
bool pgForEachRow(Connection &connection, const QString &sql, const QVariantList &params, const RowHandler &handler);

} // namespace tpv::db
