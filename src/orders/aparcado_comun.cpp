/*
 * Holds the column conversions and the row copy that parking and returning share. The small
 * readers turn Null, blank or invalid columns into fixed defaults, and the header and line readers
 * are built on them. TurnoAparcado makes tills take parking numbers one at a time and has to come
 * before the number is read.
 */
#include "orders/aparcado_comun.h"

#include "platform/connection.h"
#include "platform/recordset.h"
#include "platform/statement_registry.h"

#include <QDate>

namespace tpv {

bool VerdadAparcado(const db::Recordset &rs, const QString &campo)
{
    return !rs.isNull(campo) && rs.yes(campo);
}

QString TextoOCeroAparcado(const db::Recordset &rs, const QString &campo)
{
    // The empty recordset is tested first because LeeCabeceraMesaAparcada passes its result on
    // unchecked: a table with no row in DefMesas gives "0" for both fields. Blanks count as empty,
    // so "  " becomes "0" and " 12 " becomes "12".
    if (rs.isEmpty() || rs.isNull(campo))
        return QStringLiteral("0");
    const QString v = rs.text(campo).trimmed();
    return v.isEmpty() ? QStringLiteral("0") : v;
}

QVariant FechaAparcado(const QVariant &v)
{
    if (v.isNull())
        return {};
    // A value with a time of day keeps its date part only.
    const QDate d = v.toDate();
    return d.isValid() ? QVariant(d) : QVariant();
}

void TurnoAparcado(db::Connection &c, int clave)
{
    // PostgreSQL holds this lock until the transaction ends, so the caller must already be inside
    // the one that inserts the parked rows. Without it the lock would end with this statement, and
    // two tills could read the same maximum.
    if (c.engine() == db::Engine::PostgreSQL)
        c.query(TPV_SQL_SERVIDOR("SELECT pg_advisory_xact_lock(?) AS turno"), {qlonglong(clave)});
}

CabeceraMesaAparcada LeeCabeceraMesaAparcada(db::Connection &c, const QString &mesa)
{
    const db::Recordset rs = c.query(TPV_SQL("SELECT Norden, Cliente FROM DefMesas WHERE nMesa = ?"), {mesa});
    CabeceraMesaAparcada cabecera;
    cabecera.Norden = TextoOCeroAparcado(rs, QStringLiteral("Norden"));
    cabecera.Cliente = TextoOCeroAparcado(rs, QStringLiteral("Cliente"));
    return cabecera;
}

LineaMesaNueva LineaDesdeAparcado(const db::Recordset &rs, const QString &mesa, const QString &caja, bool lugarCero)
{
    LineaMesaNueva l;
    // Till and table come from the arguments, not from the row, so a ticket can return at another
    // till or to another table than the one it was parked from.
    l.Caja = caja;
    l.Calificador1 = rs.value(QStringLiteral("Calificador1"));
    l.Calificador2 = rs.value(QStringLiteral("Calificador2"));
    l.Calificador3 = rs.value(QStringLiteral("Calificador3"));
    l.Calificador4 = rs.value(QStringLiteral("Calificador4"));
    l.Calificador5 = rs.value(QStringLiteral("Calificador5"));
    l.Cantidad = rs.value(QStringLiteral("Cantidad"));
    l.Cocina = VerdadAparcado(rs, QStringLiteral("Cocina"));
    l.Codigo = rs.value(QStringLiteral("Codigo"));
    l.CodigoFamilia = rs.value(QStringLiteral("CodigoFamilia"));
    l.Descripcion = rs.value(QStringLiteral("Descripcion"));
    l.Fecha = FechaAparcado(rs.value(QStringLiteral("Fecha")));
    l.Grupo = rs.value(QStringLiteral("Grupo"));
    l.Hora = rs.value(QStringLiteral("Hora"));
    l.Impreso = VerdadAparcado(rs, QStringLiteral("Impreso"));
    l.IvaArticulo = rs.value(QStringLiteral("IvaArticulo"));
    if (lugarCero) {
        const QString lugar = rs.isNull(QStringLiteral("LugarPreparacion"))
                                  ? QString()
                                  : rs.text(QStringLiteral("LugarPreparacion")).trimmed();
        l.LugarPreparacion = lugar.isEmpty() ? QStringLiteral("0") : lugar;
    } else {
        // Without `lugarCero` the stored value passes through as it is, Null included.
        l.LugarPreparacion = rs.value(QStringLiteral("LugarPreparacion"));
    }
    l.NMESA = mesa;
    l.Operador = rs.value(QStringLiteral("Operador"));
    l.Precio = rs.value(QStringLiteral("Precio"));
    l.Punitario = rs.value(QStringLiteral("Punitario"));
    l.TipoArticulo = rs.value(QStringLiteral("TipoArticulo"));
    l.puntos = rs.value(QStringLiteral("Puntos"));
    return l;
}

} // namespace tpv
