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

} // namespace tpv::db
