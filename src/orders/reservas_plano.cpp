#include "orders/reservas_plano.h"

#include "backoffice/reservas.h"
#include "core/reservas_dia.h"

#include "core/app.h"
#include "core/base_principal.h"
#include "platform/connection.h"
#include "platform/statement_registry.h"

namespace tpv {

namespace {

// The number of a row: nReserva, or its id for a row stored without one.
QString numeroReserva(const db::Recordset &rs)
{
    const qlonglong n = rs.isNull(QStringLiteral("nReserva")) ? 0 : rs.integer(QStringLiteral("nReserva"));
    return QString::number(n != 0 ? n : rs.integer(QStringLiteral("id")));
}

ReservaPlano reservaDe(const db::Recordset &rs)
{
    ReservaPlano r;
    r.nReserva = numeroReserva(rs);
    r.Fecha = LeeFechaReserva(rs.value(QStringLiteral("fecha")));
    r.Hora = LeeHoraReserva(rs.value(QStringLiteral("hora")));
    r.DuracionMin = int(rs.integer(QStringLiteral("DuracionMin")));
    r.Personas = int(rs.integer(QStringLiteral("pax")));
    r.NombreCliente = rs.text(QStringLiteral("nombre"));
    r.Mesa = rs.text(QStringLiteral("mesa"));
    r.Lugar = rs.text(QStringLiteral("lugar"));
    r.ReservaCover = rs.text(QStringLiteral("reserva_cover"));
    return r;
}

QTime aMinuto(const QTime &t) { return QTime(t.hour(), t.minute()); }

} // namespace

QList<ReservaPlano> CargaReservasPlano(App &app, const QDateTime &momento)
{
    const QDateTime ventana = momento.addSecs(-200 * 60);
    const auto carga = [&](const QDate &dia, const QTime &desde, QList<ReservaPlano> &lista) {
        db::Recordset rs = DameReservasSinAvisar2(app, dia, desde.toString(QStringLiteral("HH:mm")));
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            lista << reservaDe(rs);
    };
    QList<ReservaPlano> lista;
    carga(ventana.date(), ventana.time(), lista);
    // A window reaching into the day before would miss the moment's own day.
    if (ventana.date() != momento.date())
        carga(momento.date(), QTime(0, 0), lista);
    return lista;
}

QString DameReservaMesaPlano(const QList<ReservaPlano> &reservas, const QString &mesa, const QDateTime &momento)
{
    QString resultado;
    const QDateTime q(momento.date(), aMinuto(momento.time()));
    for (const ReservaPlano &r : reservas) {
        if (r.Mesa != mesa || !r.Fecha.isValid() || !r.Hora.isValid())
            continue;
        const QDateTime inicio(r.Fecha, aMinuto(r.Hora));
        const QDateTime fin = inicio.addSecs(qint64(r.DuracionMin) * 60);
        if (inicio <= q && q <= fin)
            resultado = r.nReserva + QStringLiteral("#Rsv.") + r.nReserva + u' ' + inicio.toString(QStringLiteral("HH:mm")) +
                        QStringLiteral("->") + fin.toString(QStringLiteral("HH:mm")) + u' ' + r.NombreCliente;
    }
    return resultado;
}

QString DameReservaProximaMesa(App &app, const QString &mesa, const QDateTime &ahora)
{
    try {
        const QTime desde = aMinuto(ahora.time());
        // Within the day: an hour that runs past midnight ends at its last minute.
        const QDateTime limite = ahora.addSecs(3600);
        const QTime hasta = limite.date() == ahora.date() ? aMinuto(limite.time()) : QTime(23, 59, 59);
        db::Recordset rs = SesionPrincipal(app).query(
            TPV_SQL("SELECT * FROM Reservas WHERE mesa = ? AND fecha = ? AND hora >= ? AND hora <= ? "
                    "AND (status = 1 OR status = 2) ORDER BY hora, id"),
            {mesa, ahora.date(), desde, hasta});
        rs.moveFirst();
        if (rs.eof())
            return {};
        const ReservaPlano r = reservaDe(rs);
        return r.nReserva + u'#' + r.Fecha.toString(QStringLiteral("dd/MM/yyyy")) + u' ' +
               r.Hora.toString(QStringLiteral("HH:mm"));
    } catch (const std::exception &) {
        return {};
    }
}

bool EsMesaReservable(App &app, const QString &mesa)
{
    try {
        db::Recordset rs = SesionPrincipal(app).query(
            TPV_SQL("SELECT LugaresServicios.reservasolopalvo FROM DefMesas, LugaresServicios "
                    "WHERE DefMesas.Lugar = LugaresServicios.Codigo AND DefMesas.nMesa = ?"),
            {mesa});
        rs.moveFirst();
        if (rs.eof())
            return true;
        return !rs.isNull(QStringLiteral("reservasolopalvo")) && rs.yes(QStringLiteral("reservasolopalvo"));
    } catch (const std::exception &) {
        return true;
    }
}

QString ParteCodigoCelda(const QString &codigo, const QString &tipo)
{
    const qsizetype llave = codigo.indexOf(u'{');
    if (tipo == u"RESERVA")
        return llave < 0 ? codigo : codigo.mid(llave + 1);
    return llave < 0 ? codigo : codigo.left(llave);
}

} // namespace tpv
