#include "backoffice/reservas.h"

#include "core/app.h"
#include "core/base_principal.h"
#include "platform/connection.h"
#include "platform/statement_registry.h"
#include "state/catalogo_mesas.h"

#include <QDateTime>

namespace tpv {

QDate LeeFechaReserva(const QVariant &v)
{
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime().date();
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate();
    const QString t = v.toString().trimmed();
    QDate d = QDate::fromString(t.left(10), Qt::ISODate);
    if (!d.isValid())
        d = QDate::fromString(t.left(10), QStringLiteral("dd/MM/yyyy"));
    return d;
}

QTime LeeHoraReserva(const QVariant &v)
{
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime().time();
    if (v.metaType().id() == QMetaType::QTime)
        return v.toTime();
    QString t = v.toString().trimmed();
    if (t.size() > 8 && t.contains(u' '))
        t = t.section(u' ', 1);
    if (t.size() > 8 && t.contains(u'T'))
        t = t.section(u'T', 1);
    for (const char *f : {"HH:mm:ss", "H:mm:ss", "HH:mm", "H:mm"}) {
        const QTime h = QTime::fromString(t.left(QString::fromLatin1(f).size()), QString::fromLatin1(f));
        if (h.isValid())
            return h;
    }
    return {};
}

namespace {

Reserva reservaDe(const db::Recordset &rs)
{
    Reserva r;
    const qlonglong n = rs.isNull(QStringLiteral("nReserva")) ? 0 : rs.integer(QStringLiteral("nReserva"));
    r.nReserva = n != 0 ? n : rs.integer(QStringLiteral("id"));
    r.Fecha = LeeFechaReserva(rs.value(QStringLiteral("fecha")));
    r.Hora = LeeHoraReserva(rs.value(QStringLiteral("hora")));
    r.DuracionMin = int(rs.integer(QStringLiteral("DuracionMin")));
    r.Personas = int(rs.integer(QStringLiteral("pax")));
    r.NombreCliente = rs.text(QStringLiteral("nombre"));
    r.Mesa = rs.text(QStringLiteral("mesa"));
    r.Lugar = rs.text(QStringLiteral("lugar"));
    r.Status = int(rs.integer(QStringLiteral("status")));
    return r;
}

QDateTime inicioDe(const Reserva &r) { return QDateTime(r.Fecha, QTime(r.Hora.hour(), r.Hora.minute())); }
QDateTime finDe(const Reserva &r) { return inicioDe(r).addSecs(qint64(r.DuracionMin) * 60); }

} // namespace

QTime CalcularFinReserva(const QTime &inicio, const QTime &duracion)
{
    if (!inicio.isValid() || !duracion.isValid())
        return QTime(0, 0);
    int h = inicio.hour() + duracion.hour();
    int m = inicio.minute() + duracion.minute();
    if (m > 59) {
        m -= 60;
        ++h;
    }
    return QTime(h % 24, m);
}

QDate CalculaFechaContinuacion(const QDate &fecha, const QTime &inicio, const QTime &fin)
{
    const QTime s(inicio.hour(), inicio.minute());
    const QTime e(fin.hour(), fin.minute());
    return s > e ? fecha.addDays(1) : QDate(2000, 1, 1);
}

bool ExisteColisionReserva(App &app, const Reserva &r)
{
    if (r.Lugar.trimmed().isEmpty() || r.Lugar == u"Sin")
        return false;
    db::Recordset rs = SesionPrincipal(app).query(
        TPV_SQL("SELECT * FROM Reservas WHERE mesa = ? AND lugar = ? AND fecha = ? AND status <> ?"),
        {r.Mesa, r.Lugar, r.Fecha, kReservaCancelada});
    const QDateTime s = inicioDe(r), e = finDe(r);
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const Reserva otra = reservaDe(rs);
        if (otra.nReserva == r.nReserva || !otra.Hora.isValid())
            continue;
        const QDateTime si = inicioDe(otra), ei = finDe(otra);
        // Within it, around it, or overlapping one of its ends.
        if ((s >= si && e <= ei) || (s < ei && e > si))
            return true;
    }
    return false;
}

qint64 GrabaReserva(App &app, const Reserva &r)
{
    db::Connection &c = SesionPrincipal(app);
    const QTime duracion = QTime(0, 0).addSecs(r.DuracionMin * 60);
    const QDate continuacion = CalculaFechaContinuacion(r.Fecha, r.Hora, finDe(r).time());
    const QVariantList valores{r.Fecha,   QTime(r.Hora.hour(), r.Hora.minute()), duracion, r.DuracionMin,
                               r.Personas, r.Mesa, r.NombreCliente, r.Lugar, QDateTime(continuacion, QTime(0, 0)),
                               false, 1};
    db::Transaction tr(c);
    qint64 id = 0;
    if (c.engine() == db::Engine::PostgreSQL) {
        id = c.query(TPV_SQL_SERVIDOR("INSERT INTO Reservas (fecha, hora, Duracion, DuracionMin, pax, mesa, nombre, "
                                      "lugar, FechaContinuacion, avisado, status, reserva_cover, nReserva) "
                                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '0', 0) RETURNING id"),
                     valores)
                 .integer(QStringLiteral("id"));
    } else {
        c.execute(TPV_SQL_ESCRITORIO("INSERT INTO Reservas (fecha, hora, Duracion, DuracionMin, pax, mesa, nombre, "
                                     "lugar, FechaContinuacion, avisado, status, reserva_cover, nReserva) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '0', 0)"),
                  valores);
        // This session's own last insert: no other till's can come between.
        id = c.query(TPV_SQL_ESCRITORIO("SELECT last_insert_rowid() AS id")).integer(QStringLiteral("id"));
    }
    c.execute(TPV_SQL("UPDATE Reservas SET nReserva = ? WHERE id = ?"), {id, id});
    tr.commit();
    return id;
}

QList<Reserva> ReservasDelDia(App &app, const QDate &dia)
{
    db::Recordset rs = SesionPrincipal(app).query(
        TPV_SQL("SELECT * FROM Reservas WHERE status IN (0, 1) AND (fecha = ? OR "
                "(FechaContinuacion >= ? AND FechaContinuacion < ? AND fecha = ?)) ORDER BY fecha, hora, id"),
        {dia, QDateTime(dia, QTime(0, 0)), QDateTime(dia.addDays(1), QTime(0, 0)), dia.addDays(-1)});
    QList<Reserva> lista;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        lista << reservaDe(rs);
    return lista;
}

QString LugarReservaMesa(App &app, const QString &mesa)
{
    const QString n = mesa.trimmed();
    if (n.isEmpty() || n == u"-1")
        return QStringLiteral("Sin");
    for (const DatosMesa &m : app.state<CatalogoMesas>().ListaMesas)
        if (m.NMesa == n && !m.Lugar.isEmpty())
            return m.Lugar;
    return QStringLiteral("Sin");
}

void CancelaReserva(App &app, qint64 nReserva, const QString &motivo)
{
    SesionPrincipal(app).execute(
        TPV_SQL("UPDATE Reservas SET status = ?, observaciones_local = ? WHERE nReserva = ? OR (nReserva = 0 AND id = ?)"),
        {kReservaCancelada, motivo.left(255), nReserva, nReserva});
}

} // namespace tpv
