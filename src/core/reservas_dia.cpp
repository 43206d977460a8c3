/*
 * Lists a day's pending reservations and turns prepayments typed on a reservation into
 * PrepagosReserva rows. The list functions work out their hour bounds and hand them as text to
 * consultaReservasDia, which runs a registered command on the shared DataEnvironment and returns a
 * recordset detached from it. The conversion works straight on the main session:
 * ConviertePrepagosTecleados gathers the candidates, and ConviertePrepagoTecleado checks each one
 * again before it writes. Neither opens a transaction, so the new row and the deleted table lines
 * stand or fall together only inside the caller's.
 */
#include "core/reservas_dia.h"

#include "core/app.h"
#include "core/data_environment.h"
#include "core/error_programa.h"
#include "core/base_principal.h"
#include "core/lineas_mesa.h"
#include "platform/command_catalog.h"
#include "platform/connection.h"
#include "platform/statement_registry.h"

#include <QTime>

namespace tpv {

namespace {

// Both texts of a command take the same parameters by position, so a change to one has to keep the
// order of the other. The first compares the hour as it is bound, which is why textoHora writes
// two digits: as text "09:00:00" sorts before "10:00:00", while "9:00" would not.
const db::CommandDef kComandosReservasDia[] = {
    {"ReservasSinAvisar", 1,
     "SELECT * FROM Reservas WHERE fecha = ? AND avisado = 0 AND status IN (0, 1) AND hora >= ? ORDER BY hora, id",
     "SELECT * FROM Reservas WHERE fecha = CAST(? AS date) AND avisado = 0 AND status IN (0, 1) "
     "AND hora >= CAST(? AS time) ORDER BY hora, id",
     true},
    {"ReservasSinAvisarEntreHoras", 1,
     "SELECT * FROM Reservas WHERE fecha = ? AND avisado = 0 AND status IN (0, 1) AND hora >= ? AND hora < ? "
     "ORDER BY hora, id",
     "SELECT * FROM Reservas WHERE fecha = CAST(? AS date) AND avisado = 0 AND status IN (0, 1) "
     "AND hora >= CAST(? AS time) AND hora < CAST(? AS time) ORDER BY hora, id",
     true},
    {"MirarReservasPHora", 1, "SELECT * FROM Reservas WHERE fecha = ? AND avisado = 0 AND hora < ?",
     "SELECT * FROM Reservas WHERE fecha = CAST(? AS date) AND avisado = 0 AND hora < CAST(? AS time)", true},
};
TPV_REGISTER_COMMANDS(kComandosReservasDia);

// Takes "9:05", "09:05" or "9:05:30", with blanks around it. An empty text matches neither format
// and throws, so callers go on with a valid time.
QTime leeHoraReservasDia(const QString &hora)
{
    QTime t = QTime::fromString(hora.trimmed(), QStringLiteral("H:mm"));
    if (!t.isValid())
        t = QTime::fromString(hora.trimmed(), QStringLiteral("H:mm:ss"));
    if (!t.isValid())
        throw ErrorPrograma(ErrorPrograma::kTiposNoCoinciden, QStringLiteral("No coinciden los tipos"));
    return t;
}

QString textoHora(const QTime &t) { return t.toString(QStringLiteral("HH:mm:ss")); }

// The rows are taken out before the shared recordset is closed, which leaves the command free for
// its next run. The copy is put on its first row for the caller to walk.
db::Recordset consultaReservasDia(App &app, const QString &comando, const QVariantList &parametros)
{
    auto &de = app.state<DataEnvironment>();
    de.run(comando, parametros);
    db::Recordset copia = de.rs(comando);
    de.rs(comando).close();
    copia.moveFirst();
    return copia;
}

} // namespace

db::Recordset DameReservasSinAvisar(App &app, const QDate &fecha, const QString &hora)
{
    // The local database lists the whole day; the server from fifteen
    // minutes before the hour, but never into the day before: that would
    // compare as a late hour and hide every reservation.
    QTime desde(0, 0);
    // `hora` is read in this branch alone, so a malformed one throws on the server and goes
    // unnoticed on the local database.
    if (EsServidorSql(app)) {
        const QTime t = leeHoraReservasDia(hora);
        // 14:10 gives 13:55. 00:10 is 600000 ms, under the 900000 of a quarter of an hour, so
        // `desde` stays at 00:00; addSecs would have wrapped round to 23:55.
        if (t.msecsSinceStartOfDay() >= 15 * 60 * 1000)
            desde = t.addSecs(-15 * 60);
    }
    return consultaReservasDia(app, QStringLiteral("ReservasSinAvisar"),
                    {fecha.toString(Qt::ISODate), textoHora(desde)});
}

db::Recordset DameReservasSinAvisar2(App &app, const QDate &fecha, const QString &hora)
{
    return DameReservasSinAvisar(app, fecha, hora);
}

db::Recordset DameReservasSinAvisarEntreHoras(App &app, const QDate &fecha, const QString &horaFin,
                                              const QString &horaInicio)
{
    // Both hours are read whatever the engine, so a malformed `horaInicio` throws even where it
    // does not bound the query.
    const QTime inicio = leeHoraReservasDia(horaInicio);
    QTime fin = leeHoraReservasDia(horaFin);
    QString textoFin = textoHora(fin);
    // From 20:00 to 01:00 the list runs to the end of the same day; the hour after midnight
    // belongs to another `fecha`. The query's upper bound is exclusive, and the milliseconds keep
    // a reservation at 23:59:59 inside it.
    if (fin < inicio)
        textoFin = QStringLiteral("23:59:59.999");
    // Only the server has a lower bound: the local database counts every
    // reservation of the day before the end.
    const QTime desde = EsServidorSql(app) ? inicio : QTime(0, 0);
    return consultaReservasDia(app, QStringLiteral("ReservasSinAvisarEntreHoras"),
                    {fecha.toString(Qt::ISODate), textoHora(desde), textoFin});
}

QString DameNombreLugarDesdeBase(App &app, const QString &codigo)
{
    try {
        db::Recordset rs = SesionPrincipal(app).query(TPV_SQL("SELECT Nombre FROM LugaresServicios WHERE Codigo = ?"),
                                                      {codigo.trimmed()});
        rs.moveFirst();
        return rs.eof() ? QStringLiteral("Lugar Borrado") : rs.text(QStringLiteral("Nombre"));
    } catch (const std::exception &) {
        return QStringLiteral("Lugar Borrado");
    }
}

int ConviertePrepagoTecleado(App &app, qint64 nReserva, const QString &caja)
{
    db::Connection &c = SesionPrincipal(app);
    if (nReserva <= 0)
        return 0;
    // The number is bound twice: 57 finds the reservation numbered 57, or one still numbered 0
    // whose id is 57.
    const db::Recordset r = c.query(TPV_SQL("SELECT Prepago, status, reserva_cover, mesa, fecha, FechaHoraReserva FROM Reservas "
                                            "WHERE nReserva = ? OR (nReserva = 0 AND id = ?)"),
                                    {nReserva, nReserva});
    if (r.isEmpty() || r.isNull(QStringLiteral("Prepago")))
        return 0;
    const qint64 importe = r.integer(QStringLiteral("Prepago"));
    const int status = r.isNull(QStringLiteral("status")) ? 0 : int(r.integer(QStringLiteral("status")));
    const QString cover = r.isNull(QStringLiteral("reserva_cover")) ? QString() : r.text(QStringLiteral("reserva_cover")).trimmed();
    constexpr int sentada = 3;
    // A `reserva_cover` other than blank or "0" leaves the reservation alone. A null status was
    // read as 0 above, so it counts as pending.
    if (importe <= 0 || !(cover.isEmpty() || cover == u"0") || (status != 0 && status != 1 && status != sentada))
        return 0;
    // Prepago keeps its amount after a conversion, so this count is what stops a second run from
    // inserting the taking again. A row of any Tipo is enough.
    if (c.query(TPV_SQL("SELECT COUNT(*) AS n FROM PrepagosReserva WHERE NReserva = ?"), {nReserva}).integer(QStringLiteral("n")) > 0)
        return 0;
    // With neither date valid, `momento` stays a null string instead of taking today's date.
    QDate dia = r.isNull(QStringLiteral("FechaHoraReserva")) ? QDate() : r.value(QStringLiteral("FechaHoraReserva")).toDate();
    if (!dia.isValid() && !r.isNull(QStringLiteral("fecha")))
        dia = r.value(QStringLiteral("fecha")).toDate();
    const QString momento = dia.isValid() ? dia.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00") : QString();
    c.execute(TPV_SQL("INSERT INTO PrepagosReserva (NReserva, Tipo, Importe, FormaPago, Caja, Operador, Momento, Mesa, Z) "
                      "VALUES (?, 'COBRO', ?, 'CON', ?, '', ?, '', -1)"),
              {nReserva, importe, caja, momento});
    // The table is touched only while DefMesas still ties it to this reservation; otherwise its
    // lines may belong to another sale.
    if (status == sentada) {
        const QString mesa = r.isNull(QStringLiteral("mesa")) ? QString() : r.text(QStringLiteral("mesa")).trimmed();
        const db::Recordset abierta =
            c.query(TPV_SQL("SELECT nMesa FROM DefMesas WHERE nMesa = ? AND Reserva = ?"), {mesa, QString::number(nReserva)});
        if (!abierta.isEmpty()) {
            // The line numbers are collected first and deleted afterwards, so no line disappears
            // while the recordset is being walked.
            QStringList lineas;
            db::Recordset rs = DameLineasMesa(app, mesa);
            for (rs.moveFirst(); !rs.eof(); rs.moveNext())
                if (rs.text(QStringLiteral("codigo")).trimmed() == u"0099" && rs.number(QStringLiteral("Precio")) < 0)
                    lineas << rs.text(QStringLiteral("nlinea"));
            for (const QString &linea : lineas)
                BorraLineaMesa(app, mesa, linea);
        }
    }
    return 1;
}

int ConviertePrepagosTecleados(App &app, const QString &caja)
{
    db::Connection &c = SesionPrincipal(app);
    // A wide filter: cover and existing takings are checked per reservation, so fewer may be
    // converted than are listed. An exception ends the loop and reaches the caller.
    const db::Recordset rs = c.query(TPV_SQL("SELECT id, nReserva FROM Reservas WHERE Prepago > 0 AND status IN (0, 1, 3) "
                                             "ORDER BY id"));
    QList<qint64> reservas;
    for (int i = 0; i < rs.recordCount(); ++i) {
        const qint64 n = rs.row(i).at(1).isNull() ? 0 : rs.row(i).at(1).toLongLong();
        // A reservation numbered 0 goes by its id, the key ConviertePrepagoTecleado falls back on.
        reservas << (n > 0 ? n : rs.row(i).at(0).toLongLong());
    }
    int convertidas = 0;
    for (const qint64 n : reservas)
        convertidas += ConviertePrepagoTecleado(app, n, caja);
    return convertidas;
}

} // namespace tpv
