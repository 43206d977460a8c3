#include "core/bloqueo_cierre.h"

#include "platform/connection.h"
#include "platform/recordset.h"
#include "platform/statement_registry.h"

namespace tpv {

namespace {

constexpr qint32 kClaseCierre = 0x54505643;  // the closings' share of the advisory keys

// A key that every till computes alike for the same text.
qint32 claveDe(const QString &texto)
{
    quint32 h = 2166136261u;
    for (const char c : texto.toUtf8()) {
        h ^= quint8(c);
        h *= 16777619u;
    }
    return qint32(h);
}

} // namespace

QString BloqueaCierre(db::Connection &conn, const QString &caja)
{
    if (conn.engine() != db::Engine::PostgreSQL)
        return {};
    const db::Recordset rs =
        conn.query(TPV_SQL_SERVIDOR("SELECT CASE WHEN pg_try_advisory_xact_lock(CAST(? AS integer), CAST(? AS integer)) "
                                    "THEN 1 ELSE 0 END AS libre"),
                   {kClaseCierre, claveDe(caja.trimmed())});
    if (rs.value(0).toInt() == 1)
        return {};
    return QStringLiteral("Otro terminal está haciendo el cierre de la caja ") + caja.trimmed() +
           QStringLiteral(". Inténtelo cuando termine.");
}

} // namespace tpv
