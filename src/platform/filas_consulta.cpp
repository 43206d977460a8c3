#include "platform/filas_consulta.h"

namespace tpv::db {

void forEachRow(Connection &connection, const QString &sql, const QVariantList &params, const RowHandler &handler)
{
    if (sqliteForEachRow(connection, sql, params, handler) || pgForEachRow(connection, sql, params, handler))
        return;
    const Recordset rs = connection.query(sql, params);
    const QStringList columns = rs.columns();
    for (int i = 0; i < rs.recordCount(); ++i)
        handler(columns, rs.row(i));
}

void forEachTypedRow(Connection &connection, const QString &sql, const QVariantList &params,
                     const TypedRowHandler &handler)
{
    if (sqliteForEachTypedRow(connection, sql, params, handler) || pgForEachTypedRow(connection, sql, params, handler))
        return;
    forEachRow(connection, sql, params, [&](const QStringList &columns, const Recordset::Row &row) {
        handler(columns, ValuesRowReader(row));
    });
}

} // namespace tpv::db
