#include "backoffice/reservas.h"

#include "core/app.h"
#include "core/articulos.h"
#include "core/base_principal.h"
#include "core/datos_operador_mesa.h"
#include "core/lineas_mesa.h"
#include "core/movimientos_caja.h"
#include "core/reservas_dia.h"
#include "core/totales_documento.h"
#include "platform/connection.h"
#include "platform/statement_registry.h"
#include "state/ajustes_caja.h"
#include "state/catalogo_cobros.h"
#include "state/catalogo_mesas.h"
#include "core/venta_abierta.h"

#include <QHash>

#include <algorithm>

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

QDateTime leeMomento(const QVariant &v)
{
    if (v.isNull())
        return {};
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime();
    const QDate d = LeeFechaReserva(v);
    if (!d.isValid())
        return {};
    const QString t = v.toString().trimmed();
    return QDateTime(d, t.size() > 10 ? LeeHoraReserva(t.mid(11)) : QTime(0, 0));
}

Reserva reservaDeFila(const db::Recordset &rs)
{
    const auto texto = [&](const char *c, const QString &vacio = QString()) {
        const QString n = QString::fromLatin1(c);
        return rs.isNull(n) ? vacio : rs.text(n);
    };
    const auto entero = [&](const char *c) {
        const QString n = QString::fromLatin1(c);
        return rs.isNull(n) ? 0 : rs.integer(n);
    };
    Reserva r;
    const qlonglong n = entero("nReserva");
    r.nReserva = n != 0 ? n : rs.integer(QStringLiteral("id"));
    r.Fecha = LeeFechaReserva(rs.value(QStringLiteral("fecha")));
    r.Hora = LeeHoraReserva(rs.value(QStringLiteral("hora")));
    r.DuracionMin = int(entero("DuracionMin"));
    r.Personas = int(entero("pax"));
    r.NombreCliente = texto("nombre");
    r.Mesa = texto("mesa", QStringLiteral("-1"));
    r.Lugar = texto("lugar");
    r.DniCliente = texto("DniCliente", QStringLiteral("-1"));
    r.Telefono = texto("Telefono");
    r.Observaciones = texto("Observaciones");
    r.Avisado = !rs.isNull(QStringLiteral("avisado")) && rs.yes(QStringLiteral("avisado"));
    r.CodigoArticulo = texto("CodigoArticulo");
    r.DescripcionArticulo = texto("DescripcionArticulo");
    r.Prepago = entero("Prepago");
    r.Presupuesto = int(entero("Presupuesto"));
    r.Status = int(entero("status"));
    r.StatusPalvo = int(entero("StatusPalvo"));
    r.ReservaCover = texto("reserva_cover");
    r.ObservacionesLocal = texto("observaciones_local");
    r.FechaHoraReserva = LeeFechaReserva(rs.value(QStringLiteral("FechaHoraReserva")));
    r.NumeroDocumento = texto("numerodocumento");
    r.FechaContinuacion = leeMomento(rs.value(QStringLiteral("FechaContinuacion")));
    return r;
}

QList<Reserva> reservasDe(db::Recordset rs)
{
    QList<Reserva> lista;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        lista << reservaDeFila(rs);
    return lista;
}

QTime alMinuto(const QTime &t) { return QTime(t.hour(), t.minute()); }

// The continuation moment stored for a reservation: the day
// CalculaFechaContinuacion gives at the end's time of day, 1/1/2000 when
// it keeps to its day. An outside reservation of more than a day goes on
// to its real end.
QDateTime continuacionDe(const Reserva &r)
{
    const QDateTime inicio = r.Inicio();
    const QDateTime fin = r.Fin();
    const QDate ninguna(2000, 1, 1);
    if (!fin.isValid())
        return QDateTime(ninguna, QTime(0, 0));
    if (fin.date() > r.Fecha.addDays(1))
        return fin;
    const QDate dia = CalculaFechaContinuacion(r.Fecha, inicio.time(), fin.time());
    return dia == ninguna ? QDateTime(ninguna, QTime(0, 0)) : QDateTime(dia, fin.time());
}

bool sinLugar(const QString &lugar) { return lugar.trimmed().isEmpty() || lugar == u"Sin"; }

// On the server the savers of one table of one place wait for each other
// until the end of their transaction, so the collision test of each sees
// the other's row. One till alone writes the desktop database.
void bloqueaMesaReserva(db::Connection &c, const Reserva &r)
{
    if (c.engine() == db::Engine::PostgreSQL)
        c.query(TPV_SQL_SERVIDOR("SELECT pg_advisory_xact_lock(hashtext(?))"),
                {QStringLiteral("Reservas|") + r.Lugar + u'|' + r.Mesa});
}

bool hayColision(db::Connection &c, const Reserva &r)
{
    if (sinLugar(r.Lugar) || !r.Fecha.isValid() || !r.Hora.isValid())
        return false;
    // The day before and after too: a span may cross midnight either way.
    // Every reservation that holds its table counts: pending, seated and
    // finished alike; only a cancelled or terminated one has let it go.
    db::Recordset rs = c.query(TPV_SQL("SELECT * FROM Reservas WHERE mesa = ? AND lugar = ? AND fecha >= ? "
                                       "AND fecha <= ? AND status <> ? AND COALESCE(StatusPalvo, 0) NOT IN (3, 4)"),
                               {r.Mesa, r.Lugar, r.Fecha.addDays(-1), r.Fecha.addDays(1), kReservaCancelada});
    const QDateTime s = r.Inicio(), e = r.Fin();
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const Reserva otra = reservaDeFila(rs);
        if (otra.nReserva == r.nReserva || !otra.Hora.isValid() || !otra.Fecha.isValid())
            continue;
        const QDateTime si = otra.Inicio(), ei = otra.Fin();
        // Two spans overlap when each starts before the other ends; one of
        // no length overlaps what holds its moment.
        if ((s < ei && e > si) || (s == si))
            return true;
    }
    return false;
}

// A text longer than its column is refused by the database with its reason
// ("El texto es demasiado largo para ..."), never cut here.
QVariantList valoresEditables(const Reserva &r, const QDate &hoy)
{
    return {r.Fecha,
            alMinuto(r.Hora),
            QTime(0, 0).addSecs(qint64(r.DuracionMin % (24 * 60)) * 60),
            r.Personas,
            r.Mesa,
            r.DniCliente,
            r.NombreCliente,
            r.Observaciones,
            r.Lugar,
            r.Avisado,
            continuacionDe(r),
            r.Telefono,
            r.CodigoArticulo,
            r.DescripcionArticulo,
            r.DuracionMin,
            hoy,
            r.Prepago,
            r.Presupuesto};
}

qlonglong numeroDe(qint64 n) { return n > 0 ? n : -1; }

const QString kPrepagoCobro = QStringLiteral("COBRO");
const QString kPrepagoDevolucion = QStringLiteral("DEVOLUCION");
const QString kPrepagoAplicado = QStringLiteral("APLICADO");
const QString kPrepagoReintegro = QStringLiteral("REINTEGRO");

// Whether the reservation's prepayment went through the till: then its
// money is what its rows hold; otherwise (an older row, the outside
// service) the amount typed on it is all there is.
struct PrepagoGuardado {
    bool conMovimientos = false;
    Centimos retenido = 0;
};

PrepagoGuardado prepagoGuardado(db::Connection &c, qint64 nReserva)
{
    db::Recordset rs = c.query(TPV_SQL("SELECT Tipo, Importe FROM PrepagosReserva WHERE NReserva = ?"), {nReserva});
    PrepagoGuardado g;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        g.conMovimientos = true;
        const Centimos importe = rs.integer(QStringLiteral("Importe"));
        const QString tipo = rs.text(QStringLiteral("Tipo"));
        g.retenido += tipo == kPrepagoCobro || tipo == kPrepagoReintegro ? importe : -importe;
    }
    return g;
}

// One event of the prepayment's money, with its payment method; a taking
// or a refund in cash moves the till's cash with it, a movement named after
// the reservation and the event (money taken by another method is in its
// peer's records, the card terminal's or the bank's). Inside the caller's
// transaction; throws db::DbError.
// `forma` empty: an amount held before the till recorded prepayments (no
// money moves now).
void anotaPrepago(App &app, db::Connection &c, qint64 nReserva, const QString &tipo, Centimos importe,
                  const QString &mesa = {}, const QString &forma = QStringLiteral("CON"))
{
    const QDateTime ahora = app.clock().now();
    const QString caja = app.state<AjustesCaja>().CajaDefecto;
    c.execute(TPV_SQL("INSERT INTO PrepagosReserva (NReserva, Tipo, Importe, FormaPago, Caja, Operador, Momento, Mesa) "
                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
              {nReserva, tipo, importe, forma, caja, app.state<EstadoVenta>().CodigoOperadorActual,
               ahora.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), mesa});
    // Applied shares and the returns of an annulled sale stay inside the
    // reservation: no money moves with them.
    if (tipo == kPrepagoAplicado || tipo == kPrepagoReintegro || forma != u"CON")
        return;
    const qint64 evento =
        c.query(TPV_SQL("SELECT COUNT(*) AS n FROM PrepagosReserva WHERE NReserva = ?"), {nReserva}).integer(QStringLiteral("n"));
    MovimientoCaja m;
    m.TMOVIMI = tipo == kPrepagoCobro ? QStringLiteral("PREPAGO") : QStringLiteral("DEVOLUCION PREPAGO");
    m.NCaja = caja;
    m.Importe = importe;
    m.ENTRADA = tipo == kPrepagoCobro;
    m.Fecha = ahora.date();
    m.Hora = ahora.time();
    m.Responsable = QStringLiteral("Reserva n %1 (%2)").arg(nReserva).arg(evento);
    InsertaMovimientoCaja(app, m);
}

// What each taking still holds, in the order taken: a sale's use of the
// prepayment takes from the first takings, a refund from the last ones of
// its method. An amount held before the till recorded prepayments is cash;
// what an annulled sale gave back is a taking of the method it came from
// (cash for rows stored without one).
struct TomaPrepago {
    QString forma;
    Centimos resto = 0;
};

// The shares of each application (by the document or table it names), by
// the method of the takings it used, in the order used.
using AplicadoPorFormas = QHash<QString, QList<TomaPrepago>>;

QList<TomaPrepago> tomasConResto(db::Connection &c, qint64 nReserva, AplicadoPorFormas *aplicado = nullptr)
{
    db::Recordset rs = c.query(
        TPV_SQL("SELECT Tipo, Importe, FormaPago, Mesa FROM PrepagosReserva WHERE NReserva = ? ORDER BY Id"), {nReserva});
    QList<TomaPrepago> tomas;
    const auto consume = [&](Centimos importe, auto &&orden, QList<TomaPrepago> *usadas = nullptr) {
        for (TomaPrepago *t : orden()) {
            const Centimos parte = std::min(importe, t->resto);
            t->resto -= parte;
            importe -= parte;
            if (usadas && parte > 0)
                usadas->append({t->forma, parte});
        }
    };
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const QString tipo = rs.text(QStringLiteral("Tipo"));
        const Centimos importe = rs.integer(QStringLiteral("Importe"));
        const QString forma = rs.isNull(QStringLiteral("FormaPago")) ? QString() : rs.text(QStringLiteral("FormaPago")).trimmed();
        if (tipo == kPrepagoCobro || tipo == kPrepagoReintegro) {
            tomas.append({forma.isEmpty() ? QStringLiteral("CON") : forma, importe});
        } else if (tipo == kPrepagoAplicado) {
            QList<TomaPrepago> *usadas =
                aplicado ? &(*aplicado)[rs.isNull(QStringLiteral("Mesa")) ? QString() : rs.text(QStringLiteral("Mesa")).trimmed()]
                         : nullptr;
            consume(importe, [&] {
                QList<TomaPrepago *> o;
                for (TomaPrepago &t : tomas)
                    o.append(&t);
                return o;
            }, usadas);
        } else {
            consume(importe, [&] {
                QList<TomaPrepago *> o;
                for (auto it = tomas.rbegin(); it != tomas.rend(); ++it)
                    if (it->forma == forma)
                        o.append(&*it);
                for (auto it = tomas.rbegin(); it != tomas.rend(); ++it)
                    if (it->forma != forma)
                        o.append(&*it);
                return o;
            });
        }
    }
    return tomas;
}

// Pays back `importe` of what the reservation holds, by the methods that
// took it, the last taking first: one refund row each (a cash movement for
// cash). Each refund is added to `devoluciones` for the caller to hand over
// once committed.
void devuelvePorFormas(App &app, db::Connection &c, qint64 nReserva, Centimos importe,
                       QList<DevolucionPrepago> *devoluciones)
{
    const QList<TomaPrepago> tomas = tomasConResto(c, nReserva);
    for (auto it = tomas.crbegin(); it != tomas.crend() && importe > 0; ++it) {
        const Centimos parte = std::min(importe, it->resto);
        if (parte <= 0)
            continue;
        anotaPrepago(app, c, nReserva, kPrepagoDevolucion, parte, {}, it->forma);
        importe -= parte;
        const qint64 fila = c.query(TPV_SQL("SELECT MAX(Id) AS id FROM PrepagosReserva WHERE NReserva = ?"), {nReserva})
                                .integer(QStringLiteral("id"));
        if (devoluciones)
            devoluciones->append({it->forma, parte, fila});
    }
    // Rows that do not add up (edited by hand) leave the rest to cash.
    if (importe > 0) {
        anotaPrepago(app, c, nReserva, kPrepagoDevolucion, importe);
        if (devoluciones)
            devoluciones->append({QStringLiteral("CON"), importe, 0});
    }
}

// Pays back what a reservation of the program's own still holds. Answers
// the amount. With `devoluciones`, by the methods that took it; without,
// in cash, as an annulment hands it over.
Centimos devuelvePrepago(App &app, db::Connection &c, qint64 nReserva, QList<DevolucionPrepago> *devoluciones = nullptr)
{
    const PrepagoGuardado g = prepagoGuardado(c, nReserva);
    if (g.retenido <= 0)
        return 0;
    if (devoluciones)
        devuelvePorFormas(app, c, nReserva, g.retenido, devoluciones);
    else
        anotaPrepago(app, c, nReserva, kPrepagoDevolucion, g.retenido);
    return g.retenido;
}

} // namespace

bool Reserva::EsExterna() const
{
    const QString c = ReservaCover.trimmed();
    return !c.isEmpty() && c != u"0";
}

QDateTime Reserva::Inicio() const { return QDateTime(Fecha, alMinuto(Hora.isValid() ? Hora : QTime(0, 0))); }

QDateTime Reserva::Fin() const { return Inicio().addSecs(qint64(DuracionMin) * 60); }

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
    return alMinuto(inicio) > alMinuto(fin) ? fecha.addDays(1) : QDate(2000, 1, 1);
}

bool ExisteColisionReserva(App &app, const Reserva &r) { return hayColision(SesionPrincipal(app), r); }

namespace {

// What a save finds of the reservation's prepayment before it writes.
struct PrepagoAntes {
    bool mueveCaja = false;                 // a pending reservation of the program's own
    Centimos retenido = 0;                  // what it holds
    Centimos anterior = 0;                  // held before the till recorded prepayments
    std::optional<Centimos> guardadoFijo;   // no longer pending: the stored amount stays
};

PrepagoAntes prepagoAntes(db::Connection &c, const Reserva &r)
{
    // The prepayment of a pending reservation of the program's own is money
    // taken or paid back now; once seated, finished or cancelled its amount
    // stays as it was.
    PrepagoAntes a;
    a.mueveCaja = !r.EsExterna();
    if (r.nReserva <= 0)
        return a;
    db::Recordset antes = c.query(
        TPV_SQL("SELECT status, Prepago, reserva_cover FROM Reservas WHERE nReserva = ? OR (nReserva = 0 AND id = ?)"),
        {r.nReserva, r.nReserva});
    if (antes.isEmpty())
        return a;
    const int status = antes.isNull(QStringLiteral("status")) ? 0 : int(antes.integer(QStringLiteral("status")));
    const Centimos guardado = antes.isNull(QStringLiteral("Prepago")) ? 0 : antes.integer(QStringLiteral("Prepago"));
    const PrepagoGuardado g = prepagoGuardado(c, r.nReserva);
    a.retenido = g.conMovimientos ? g.retenido : guardado;
    a.anterior = g.conMovimientos ? 0 : guardado;
    Reserva cover;
    cover.ReservaCover = antes.isNull(QStringLiteral("reserva_cover")) ? QString() : antes.text(QStringLiteral("reserva_cover"));
    if (cover.EsExterna())
        a.mueveCaja = false;
    if (status != 0 && status != 1) {
        a.mueveCaja = false;
        a.guardadoFijo = guardado;
    }
    return a;
}

} // namespace

Centimos PrepagoAMover(App &app, const Reserva &r)
{
    const PrepagoAntes a = prepagoAntes(SesionPrincipal(app), r);
    return a.mueveCaja ? r.Prepago - a.retenido : 0;
}

ResultadoGrabaReserva GrabaReserva(App &app, Reserva &r, bool aceptaColision, bool marcaModificada,
                                   Centimos *prepagoMovido, const PrepagoTomado *tomado,
                                   QList<DevolucionPrepago> *devoluciones)
{
    db::Connection &c = SesionPrincipal(app);
    const QDate hoy = app.clock().today();
    db::Transaction tr(c);
    // A stored reservation is rewritten only from the status the screen
    // read: its row is held first (as a cancellation, seating or sale
    // holds it), so the money it holds is read after another till's change
    // and a reservation seated, cancelled or finished meanwhile is left as
    // that till left it.
    if (r.nReserva > 0) {
        const db::Recordset fila =
            c.engine() == db::Engine::PostgreSQL
                ? c.query(TPV_SQL_SERVIDOR("SELECT status FROM Reservas WHERE nReserva = ? OR (nReserva = 0 AND id = ?) "
                                           "FOR UPDATE"),
                          {r.nReserva, r.nReserva})
                : c.query(TPV_SQL_ESCRITORIO("SELECT status FROM Reservas WHERE nReserva = ? OR (nReserva = 0 AND id = ?)"),
                          {r.nReserva, r.nReserva});
        if (fila.isEmpty()
            || (fila.isNull(QStringLiteral("status")) ? 0 : int(fila.integer(QStringLiteral("status")))) != r.Status)
            return ResultadoGrabaReserva::EstadoCambiado;
    }
    bloqueaMesaReserva(c, r);
    if (!aceptaColision && hayColision(c, r))
        return ResultadoGrabaReserva::Colision;
    if (prepagoMovido)
        *prepagoMovido = 0;
    const PrepagoAntes antes = prepagoAntes(c, r);
    if (antes.guardadoFijo)
        r.Prepago = *antes.guardadoFijo;
    const bool mueveCaja = antes.mueveCaja;
    const Centimos retenido = antes.retenido;
    const Centimos anterior = antes.anterior;
    // Money a payment peer took before the save is stored only for the very
    // difference it took.
    if (tomado && (!mueveCaja || r.Prepago - retenido != tomado->Importe))
        return ResultadoGrabaReserva::PrepagoCambiado;
    QVariantList valores = valoresEditables(r, hoy);
    if (r.nReserva <= 0) {
        valores << 1;
        qint64 id = 0;
        if (c.engine() == db::Engine::PostgreSQL) {
            id = c.query(TPV_SQL_SERVIDOR(
                             "INSERT INTO Reservas (fecha, hora, Duracion, pax, mesa, DniCliente, nombre, Observaciones, "
                             "lugar, avisado, FechaContinuacion, Telefono, CodigoArticulo, DescripcionArticulo, "
                             "DuracionMin, FechaHoraReserva, Prepago, Presupuesto, status, reserva_cover, StatusPalvo, "
                             "nReserva) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '', 5, 0) "
                             "RETURNING id"),
                         valores)
                     .integer(QStringLiteral("id"));
        } else {
            c.execute(TPV_SQL_ESCRITORIO(
                          "INSERT INTO Reservas (fecha, hora, Duracion, pax, mesa, DniCliente, nombre, Observaciones, "
                          "lugar, avisado, FechaContinuacion, Telefono, CodigoArticulo, DescripcionArticulo, "
                          "DuracionMin, FechaHoraReserva, Prepago, Presupuesto, status, reserva_cover, StatusPalvo, "
                          "nReserva) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '', 5, 0)"),
                      valores);
            // This session's own last insert: no other till's can come between.
            id = c.query(TPV_SQL_ESCRITORIO("SELECT last_insert_rowid() AS id")).integer(QStringLiteral("id"));
        }
        c.execute(TPV_SQL("UPDATE Reservas SET nReserva = ? WHERE id = ?"), {id, id});
        r.nReserva = id;
        r.Status = 1;
        r.StatusPalvo = 5;
    } else {
        valores << r.nReserva << r.nReserva << r.Status;
        if (c.execute(TPV_SQL("UPDATE Reservas SET fecha = ?, hora = ?, Duracion = ?, pax = ?, mesa = ?, DniCliente = ?, "
                              "nombre = ?, Observaciones = ?, lugar = ?, avisado = ?, FechaContinuacion = ?, Telefono = ?, "
                              "CodigoArticulo = ?, DescripcionArticulo = ?, DuracionMin = ?, FechaHoraReserva = ?, "
                              "Prepago = ?, Presupuesto = ? WHERE (nReserva = ? OR (nReserva = 0 AND id = ?)) "
                              "AND COALESCE(status, 0) = ?"),
                      valores)
            != 1)
            return ResultadoGrabaReserva::EstadoCambiado;
        if (marcaModificada) {
            c.execute(TPV_SQL("UPDATE Reservas SET StatusPalvo = 5 WHERE nReserva = ? OR (nReserva = 0 AND id = ?)"),
                      {r.nReserva, r.nReserva});
            r.StatusPalvo = 5;
        }
    }
    if (mueveCaja && r.Prepago != retenido) {
        const Centimos diferencia = r.Prepago - retenido;
        // What an older row already held stays held, now on the record.
        if (anterior > 0)
            anotaPrepago(app, c, r.nReserva, kPrepagoCobro, anterior, {}, QString());
        if (diferencia > 0)
            anotaPrepago(app, c, r.nReserva, kPrepagoCobro, diferencia, {}, tomado ? tomado->Forma : QStringLiteral("CON"));
        else
            devuelvePorFormas(app, c, r.nReserva, -diferencia, devoluciones);
        if (prepagoMovido)
            *prepagoMovido = diferencia;
    }
    r.FechaHoraReserva = hoy;
    r.FechaContinuacion = continuacionDe(r);
    tr.commit();
    return ResultadoGrabaReserva::Grabada;
}

std::optional<Reserva> LeeReserva(App &app, qint64 nReserva)
{
    db::Recordset rs = SesionPrincipal(app).query(
        TPV_SQL("SELECT * FROM Reservas WHERE nReserva = ? OR (nReserva = 0 AND id = ?)"),
        {numeroDe(nReserva), numeroDe(nReserva)});
    rs.moveFirst();
    if (rs.eof())
        return std::nullopt;
    return reservaDeFila(rs);
}

QList<Reserva> ReservasDelDia(App &app, const QDate &dia)
{
    return reservasDe(SesionPrincipal(app).query(
        TPV_SQL("SELECT * FROM Reservas WHERE status IN (0, 1) AND (fecha = ? OR "
                "(FechaContinuacion >= ? AND FechaContinuacion < ? AND fecha = ?)) ORDER BY fecha, hora, id"),
        {dia, QDateTime(dia, QTime(0, 0)), QDateTime(dia.addDays(1), QTime(0, 0)), dia.addDays(-1)}));
}

QList<Reserva> ReservasPlaning(App &app, const QString &lugar, const QDate &dia)
{
    return reservasDe(SesionPrincipal(app).query(
        TPV_SQL("SELECT * FROM Reservas WHERE lugar = ? AND status IN (0, 1) AND (fecha = ? OR "
                "(FechaContinuacion >= ? AND FechaContinuacion < ?)) ORDER BY id"),
        {lugar, dia, QDateTime(dia, QTime(0, 0)), QDateTime(dia.addDays(1), QTime(0, 0))}));
}

Centimos TerminaReserva(App &app, const Reserva &r, bool cancelar, const QString &motivo,
                        QList<DevolucionPrepago> *devoluciones, bool *hecha)
{
    if (r.EsExterna()) {
        // Only from the state the screen showed: another till's change stays.
        const int n = SesionPrincipal(app).execute(
            TPV_SQL("UPDATE Reservas SET StatusPalvo = ?, observaciones_local = ? "
                    "WHERE (nReserva = ? OR (nReserva = 0 AND id = ?)) AND COALESCE(status, 0) = ? "
                    "AND COALESCE(StatusPalvo, 0) = ?"),
            {cancelar ? 4 : 3, motivo.left(255), r.nReserva, r.nReserva, r.Status, r.StatusPalvo});
        if (hecha)
            *hecha = n > 0;
        return 0;
    }
    return CancelaReserva(app, r.nReserva, motivo, cancelar, devoluciones, hecha, r.Status);
}

Centimos CancelaReserva(App &app, qint64 nReserva, const QString &motivo, bool devuelvePrepagoRetenido,
                        QList<DevolucionPrepago> *devoluciones, bool *hecha, std::optional<int> statusMostrado)
{
    db::Connection &c = SesionPrincipal(app);
    db::Transaction tr(c);
    // Only a pending reservation is cancelled, once, and only from the
    // status the screen showed: its prepayment goes back with it.
    const int n =
        statusMostrado
            ? c.execute(TPV_SQL("UPDATE Reservas SET status = ?, observaciones_local = ? "
                                "WHERE (nReserva = ? OR (nReserva = 0 AND id = ?)) "
                                "AND COALESCE(status, 0) IN (0, 1) AND COALESCE(status, 0) = ?"),
                        {kReservaCancelada, motivo.left(255), nReserva, nReserva, *statusMostrado})
            : c.execute(TPV_SQL("UPDATE Reservas SET status = ?, observaciones_local = ? "
                                "WHERE (nReserva = ? OR (nReserva = 0 AND id = ?)) "
                                "AND (status = 0 OR status = 1 OR status IS NULL)"),
                        {kReservaCancelada, motivo.left(255), nReserva, nReserva});
    QList<DevolucionPrepago> porFormas;
    const Centimos devuelto = n > 0 && devuelvePrepagoRetenido ? devuelvePrepago(app, c, nReserva, &porFormas) : 0;
    tr.commit();
    if (devoluciones)
        *devoluciones = porFormas;
    if (hecha)
        *hecha = n > 0;
    return devuelto;
}

Centimos PrepagoRetenido(App &app, qint64 nReserva) { return prepagoGuardado(SesionPrincipal(app), nReserva).retenido; }

namespace {

qint64 reservaDeMesa(db::Connection &c, const QString &mesa)
{
    const db::Recordset rs = c.query(TPV_SQL("SELECT Reserva FROM DefMesas WHERE nMesa = ?"), {mesa});
    return rs.isEmpty() || rs.isNull(QStringLiteral("Reserva")) ? 0 : rs.text(QStringLiteral("Reserva")).trimmed().toLongLong();
}

} // namespace

Centimos PrepagoDisponibleMesa(App &app, const QString &mesa)
{
    const qint64 n = reservaDeMesa(SesionPrincipal(app), mesa);
    if (n <= 0)
        return 0;
    const std::optional<Reserva> r = LeeReserva(app, n);
    if (!r || r->EsExterna() || r->Status != kReservaSentada)
        return 0;
    return std::max<Centimos>(0, prepagoGuardado(SesionPrincipal(app), r->nReserva).retenido);
}

std::optional<Centimos> AplicaPrepagoVenta(App &app, const QString &mesa, Centimos importe,
                                           QList<DevolucionPrepago> *devoluciones)
{
    return AplicaPrepagoPartes(app, mesa, {{mesa, importe}}, devoluciones);
}

std::optional<Centimos> AplicaPrepagoPartes(App &app, const QString &mesa, const QList<std::pair<QString, Centimos>> &partes,
                                            QList<DevolucionPrepago> *devoluciones)
{
    db::Connection &c = SesionPrincipal(app);
    const qint64 n = reservaDeMesa(c, mesa);
    Centimos importe = 0;
    for (const auto &[documento, parte] : partes) {
        if (parte < 0)
            return std::nullopt;
        importe += parte;
    }
    if (n <= 0 || importe <= 0)
        return std::nullopt;
    // The seated reservation is finished by the one closing that uses it.
    if (c.execute(TPV_SQL("UPDATE Reservas SET status = ? WHERE (nReserva = ? OR (nReserva = 0 AND id = ?)) "
                          "AND status = ?"),
                  {kReservaFinalizada, n, n, kReservaSentada})
        != 1)
        return std::nullopt;
    if (prepagoGuardado(c, n).retenido < importe)
        return std::nullopt;
    if (c.query(TPV_SQL("SELECT Codigo FROM FormasPago WHERE Codigo = ?"), {kFormaPagoPrepago}).isEmpty())
        c.execute(TPV_SQL("INSERT INTO FormasPago (Codigo, Descripcion, TipoImpresion, Orden, SoloPagos, VisiblesTablets) "
                          "VALUES (?, ?, ?, ?, ?, ?)"),
                  {kFormaPagoPrepago, QStringLiteral("PREPAGO"), QStringLiteral("F"), 100, false, false});
    for (const auto &[documento, parte] : partes)
        if (parte > 0)
            anotaPrepago(app, c, n, kPrepagoAplicado, parte, documento);
    // What it held beyond the sale goes back to the customer now, recorded
    // before the money leaves: a finished reservation keeps no money.
    return devuelvePrepago(app, c, n, devoluciones);
}

Centimos DevuelvePrepagoNoAplicado(App &app, const QString &mesa, QList<DevolucionPrepago> *devoluciones)
{
    db::Connection &c = SesionPrincipal(app);
    const qint64 n = reservaDeMesa(c, mesa);
    if (n <= 0)
        return 0;
    const std::optional<Reserva> r = LeeReserva(app, n);
    if (!r || r->EsExterna() || r->Status != kReservaSentada)
        return 0;
    return devuelvePrepago(app, c, r->nReserva, devoluciones);
}

namespace {

// The reservation whose prepayment paid `documento`, and what it paid of it
// less what came back to the reservation from it already: the shares
// applied naming the document (the parts of a split bill), else, for the
// one sale that finished the reservation, every share applied.
struct PrepagoDeDocumento {
    qint64 nReserva = 0;
    Centimos pendiente = 0;
};

std::optional<PrepagoDeDocumento> prepagoDeDocumento(db::Connection &c, const QString &documento)
{
    qint64 n = 0;
    if (const db::Recordset rs =
            c.query(TPV_SQL("SELECT NReserva FROM PrepagosReserva WHERE Mesa = ? AND Tipo = ?"), {documento, kPrepagoAplicado});
        !rs.isEmpty()) {
        n = rs.integer(QStringLiteral("NReserva"));
    } else if (const db::Recordset r =
                   c.query(TPV_SQL("SELECT nReserva, id FROM Reservas WHERE numerodocumento = ?"), {documento});
               !r.isEmpty()) {
        n = r.integer(QStringLiteral("nReserva")) > 0 ? r.integer(QStringLiteral("nReserva")) : r.integer(QStringLiteral("id"));
    }
    if (n <= 0)
        return std::nullopt;
    Centimos aplicado = 0, todo = 0, reintegrado = 0;
    db::Recordset filas = c.query(TPV_SQL("SELECT Tipo, Importe, Mesa FROM PrepagosReserva WHERE NReserva = ?"), {n});
    for (filas.moveFirst(); !filas.eof(); filas.moveNext()) {
        const QString tipo = filas.text(QStringLiteral("Tipo"));
        const bool suyo = filas.text(QStringLiteral("Mesa")).trimmed() == documento;
        const Centimos importe = filas.integer(QStringLiteral("Importe"));
        if (tipo == kPrepagoAplicado) {
            todo += importe;
            if (suyo)
                aplicado += importe;
        } else if (tipo == kPrepagoReintegro && suyo) {
            reintegrado += importe;
        }
    }
    return PrepagoDeDocumento{n, (aplicado > 0 ? aplicado : todo) - reintegrado};
}

// How `importe` of what the prepayment paid of `documento` splits among the
// methods of the takings that paid it: the shares applied to it (every
// share, for the one sale that finished the reservation without naming
// it), less what came back from it by each method, the last share first.
QList<DevolucionPrepago> repartoDocumento(db::Connection &c, qint64 nReserva, const QString &documento, Centimos importe)
{
    AplicadoPorFormas aplicado;
    tomasConResto(c, nReserva, &aplicado);
    QList<TomaPrepago> partes = aplicado.value(documento);
    if (partes.isEmpty())
        for (const QList<TomaPrepago> &l : std::as_const(aplicado))
            partes += l;
    db::Recordset rs = c.query(TPV_SQL("SELECT Importe, FormaPago FROM PrepagosReserva WHERE NReserva = ? AND Tipo = ? "
                                       "AND Mesa = ? ORDER BY Id"),
                               {nReserva, kPrepagoReintegro, documento});
    const auto quita = [&partes](const QString &forma, Centimos cuanto, QList<DevolucionPrepago> *lleva) {
        for (auto it = partes.rbegin(); it != partes.rend() && cuanto > 0; ++it) {
            if (!forma.isEmpty() && it->forma != forma)
                continue;
            const Centimos parte = std::min(cuanto, it->resto);
            it->resto -= parte;
            cuanto -= parte;
            if (lleva && parte > 0) {
                if (!lleva->isEmpty() && lleva->last().Forma == it->forma)
                    lleva->last().Importe += parte;
                else
                    lleva->append({it->forma, parte, 0});
            }
        }
        return cuanto;
    };
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const QString forma = rs.isNull(QStringLiteral("FormaPago")) ? QString() : rs.text(QStringLiteral("FormaPago")).trimmed();
        const Centimos vuelto = rs.integer(QStringLiteral("Importe"));
        // Rows stored without a method came back as cash.
        quita(QString(), quita(forma.isEmpty() ? QStringLiteral("CON") : forma, vuelto, nullptr), nullptr);
    }
    QList<DevolucionPrepago> reparto;
    if (const Centimos resto = quita(QString(), importe, &reparto); resto > 0)
        reparto.append({QStringLiteral("CON"), resto, 0});
    return reparto;
}

} // namespace

QList<DevolucionPrepago> RepartoPrepagoDocumento(App &app, const QString &documento, Centimos importe)
{
    db::Connection &c = SesionPrincipal(app);
    const std::optional<PrepagoDeDocumento> p = prepagoDeDocumento(c, documento);
    if (!p || importe <= 0)
        return {};
    return repartoDocumento(c, p->nReserva, documento, std::min(importe, std::max<Centimos>(0, p->pendiente)));
}

std::optional<Centimos> DevuelvePrepagoAnulado(App &app, const QString &documento, Centimos importe,
                                               QList<DevolucionPrepago> *devoluciones)
{
    db::Connection &c = SesionPrincipal(app);
    const std::optional<PrepagoDeDocumento> p = prepagoDeDocumento(c, documento);
    // No more comes back than the prepayment paid of that document.
    if (!p || importe <= 0 || p->pendiente < importe)
        return std::nullopt;
    // Back to the reservation as takings of the methods that paid it, then
    // paid back by them: a card's share to the card, cash from the till.
    for (const DevolucionPrepago &d : repartoDocumento(c, p->nReserva, documento, importe))
        anotaPrepago(app, c, p->nReserva, kPrepagoReintegro, d.Importe, documento, d.Forma);
    QList<DevolucionPrepago> porFormas;
    const Centimos devuelto = devuelvePrepago(app, c, p->nReserva, &porFormas);
    if (devoluciones)
        *devoluciones = porFormas;
    return devuelto;
}

Centimos PrepagoPendienteDocumento(App &app, const QString &documento)
{
    const std::optional<PrepagoDeDocumento> p = prepagoDeDocumento(SesionPrincipal(app), documento);
    return p ? std::max<Centimos>(0, p->pendiente) : 0;
}

namespace {

// A name as the search compares it: without letter case or accents
// ("MUÑOZ", "muñoz" and "Munoz" alike), which neither engine's UPPER does.
QString pliegaNombreReserva(const QString &texto)
{
    const QString descompuesto = texto.normalized(QString::NormalizationForm_D);
    QString plegado;
    plegado.reserve(descompuesto.size());
    for (const QChar c : descompuesto)
        if (!c.isMark())
            plegado += c;
    return plegado.toCaseFolded();
}

} // namespace

QList<Reserva> BuscaReservas(App &app, const FiltroReservas &filtro)
{
    static const int estados[] = {0, 1, kReservaCancelada, kReservaSentada, kReservaFinalizada};
    const bool conEstado = filtro.Estado > 0 && filtro.Estado < 5;
    const QString texto = filtro.Texto.trimmed();
    // Every condition is bound; an unused one is switched off by its flag.
    QList<Reserva> reservas = reservasDe(SesionPrincipal(app).query(
        TPV_SQL("SELECT * FROM Reservas WHERE (? = 0 OR status = ?) "
                "AND ((? = 1 AND fecha = ?) OR (? = 0 AND fecha >= ?)) ORDER BY fecha, hora, id"),
        {conEstado ? 1 : 0, conEstado ? estados[filtro.Estado] : 0, filtro.SoloFecha ? 1 : 0, filtro.Fecha,
         filtro.SoloFecha ? 1 : 0, filtro.Fecha}));
    if (texto.isEmpty())
        return reservas;
    // A part of the name, or the start of the telephone number.
    const QString buscado = pliegaNombreReserva(texto);
    reservas.removeIf([&](const Reserva &r) {
        return !pliegaNombreReserva(r.NombreCliente).contains(buscado) && !r.Telefono.trimmed().startsWith(texto);
    });
    return reservas;
}

QList<QPair<QString, QString>> LugaresReservas(App &app)
{
    db::Recordset rs = SesionPrincipal(app).query(
        TPV_SQL("SELECT Codigo, Nombre FROM LugaresServicios WHERE VerReservas = ? ORDER BY Nombre"), {true});
    QList<QPair<QString, QString>> lugares;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        lugares.append({rs.text(QStringLiteral("Codigo")), rs.text(QStringLiteral("Nombre"))});
    return lugares;
}

ResumenReservas ResumenReservasDia(App &app, const QDate &dia, const QString &hora)
{
    ResumenReservas resumen;
    db::Recordset r = DameReservasSinAvisar(app, dia, hora);
    resumen.Hoy = r.recordCount();
    for (r.moveFirst(); !r.eof(); r.moveNext())
        ++resumen.PorLugar[r.text(QStringLiteral("lugar"))];
    const QString luego =
        QTime::fromString(hora, QStringLiteral("HH:mm")).addSecs(3600).toString(QStringLiteral("HH:mm"));
    resumen.ProximaHora = DameReservasSinAvisarEntreHoras(app, dia, luego, hora).recordCount();
    return resumen;
}

std::optional<CapacidadMesa> DameCapacidadMesa(App &app, const QString &mesa)
{
    db::Recordset rs =
        SesionPrincipal(app).query(TPV_SQL("SELECT Lugar, MinPax, MaxPax FROM DefMesas WHERE nMesa = ?"), {mesa});
    rs.moveFirst();
    if (rs.eof())
        return std::nullopt;
    CapacidadMesa c;
    c.Lugar = rs.text(QStringLiteral("Lugar"));
    if (!rs.isNull(QStringLiteral("MinPax")))
        c.MinPax = rs.integer(QStringLiteral("MinPax"));
    if (!rs.isNull(QStringLiteral("MaxPax")))
        c.MaxPax = rs.integer(QStringLiteral("MaxPax"));
    return c;
}

std::optional<ClienteReserva> DameClienteReserva(App &app, const QString &codInterno)
{
    db::Recordset rs = SesionPrincipal(app).query(
        TPV_SQL("SELECT Nombre, Telefono, email FROM Clientes WHERE CodInterno = ?"), {codInterno});
    rs.moveFirst();
    if (rs.eof())
        return std::nullopt;
    const auto texto = [&](const char *c) {
        const QString n = QString::fromLatin1(c);
        return rs.isNull(n) ? QString() : rs.text(n).trimmed();
    };
    return ClienteReserva{texto("Nombre"), texto("Telefono"), texto("email")};
}

namespace {

// The outside service's prepayment on `mesa`: a line of article "0099" for
// minus `importe`.
void insertaLineaPrepago(App &app, const QString &mesa, Centimos importe, const QString &operador, const QDateTime &ahora)
{
    CreaArticuloPrepagoSiFalta(app, app.state<EstadoVenta>().IvaDefecto);
    const FichaArticulo a = DameFichaArticuloDesdeBase(app, QStringLiteral("0099"));
    if (a.Codigo.isEmpty())
        throw db::DbError(db::ErrorKind::Other, QStringLiteral("Falta el artículo 0099"));
    LineaMesaNueva l;
    l.Caja = app.state<AjustesCaja>().CajaDefecto;
    l.Cantidad = 1;
    l.Codigo = QStringLiteral("0099");
    l.CodigoFamilia = QStringLiteral("00");
    l.Descripcion = a.Descripcion;
    l.Fecha = ahora.date().toString(QStringLiteral("dd/MM/yy"));
    l.Grupo = QString();
    l.Hora = ahora.toString(QStringLiteral("hh:mm:ss"));
    l.Impreso = QStringLiteral("0");
    l.IvaArticulo = a.IvaArticulo;
    l.LugarPreparacion = QString();
    l.NMESA = mesa;
    l.Operador = operador;
    l.Precio = -DeCentimos(importe);
    l.Punitario = -DeCentimos(importe);
    l.TipoArticulo = a.TipoArticulo;
    InsertaLineaMesa(app, l);
}

} // namespace

ResultadoSentar SientaReserva(App &app, qint64 nReserva, std::optional<int> statusMostrado,
                              std::optional<QString> mesaMostrada)
{
    db::Connection &c = SesionPrincipal(app);
    db::Transaction tr(c);
    const std::optional<Reserva> leida = LeeReserva(app, nReserva);
    if (!leida)
        return ResultadoSentar::NoExiste;
    const QString mesaLeida = leida->Mesa.trimmed();
    if (mesaLeida.isEmpty() || mesaLeida == u"-1")
        return ResultadoSentar::SinMesa;
    if (mesaMostrada && mesaMostrada->trimmed() != mesaLeida)
        return ResultadoSentar::MesaCambiada;
    // Seated only from the pending status and at the table the screen
    // showed: a reservation another till cancelled, seated, finished or
    // moved meanwhile is left as it is. The row is held from here on, so
    // what is read next is what is seated.
    const int pendiente = c.execute(
        TPV_SQL("UPDATE Reservas SET status = ?, StatusPalvo = 1 WHERE (nReserva = ? OR (nReserva = 0 AND id = ?)) "
                "AND COALESCE(status, 0) IN (0, 1) AND COALESCE(status, 0) = ? AND TRIM(mesa) = ?"),
        {kReservaSentada, leida->nReserva, leida->nReserva, statusMostrado.value_or(leida->Status), mesaLeida});
    if (pendiente != 1) {
        const std::optional<Reserva> ahora = LeeReserva(app, nReserva);
        return ahora && (ahora->Status == 0 || ahora->Status == 1) && ahora->Mesa.trimmed() != mesaLeida
                   ? ResultadoSentar::MesaCambiada
                   : ResultadoSentar::NoPendiente;
    }
    const std::optional<Reserva> r = LeeReserva(app, nReserva);
    if (!r)
        return ResultadoSentar::NoExiste;
    const QString mesa = r->Mesa.trimmed();
    const QString cliente = r->DniCliente.trimmed() == u"-1" || r->DniCliente.trimmed().isEmpty()
                                ? QStringLiteral("0")
                                : r->DniCliente.trimmed();
    const QString operador = app.state<EstadoVenta>().CodigoOperadorActual;
    const QDateTime ahora = app.clock().now();
    // Opened only while it is closed: a table another till opened meanwhile
    // is not touched.
    const int abiertas = c.execute(
        TPV_SQL("UPDATE DefMesas SET MesaAbierta = ?, Operador = ?, Fecha = ?, Hora = ?, Prepago = '0', Cliente = ?, "
                "Comensales = ?, Reserva = ? WHERE nMesa = ? AND (MesaAbierta = ? OR MesaAbierta IS NULL)"),
        {true, operador, ahora.date(), ahora.toString(QStringLiteral("hh:mm")), cliente, r->Personas,
         QString::number(r->nReserva), mesa, false});
    if (abiertas != 1)
        return ResultadoSentar::MesaAbierta;
    // What the reservation holds is applied once, to the table it is seated at.
    // Money the till took stays on the reservation until the table's sale
    // is paid with it: the sale declares its whole amount. An amount an
    // older release only typed becomes such a taking first, never a
    // negative line.
    if (!r->EsExterna())
        ConviertePrepagoTecleado(app, r->nReserva, app.state<AjustesCaja>().CajaDefecto);
    const PrepagoGuardado guardado = prepagoGuardado(c, r->nReserva);
    const Centimos prepago = guardado.conMovimientos ? 0 : r->Prepago;
    if (prepago > 0)
        insertaLineaPrepago(app, mesa, prepago, operador, ahora);
    tr.commit();
    return ResultadoSentar::Sentada;
}

QString TextoReservaNoPendiente(const std::optional<Reserva> &actual)
{
    QString que;
    if (!actual)
        que = QStringLiteral("ya no existe");
    else if (actual->Status == kReservaCancelada)
        que = QStringLiteral("se ha cancelado o dado por terminada en otro terminal");
    else if (actual->Status == kReservaSentada)
        que = QStringLiteral("se ha sentado en otro terminal");
    else if (actual->Status == kReservaFinalizada)
        que = QStringLiteral("se ha cobrado su mesa en otro terminal");
    else
        que = QStringLiteral("se ha modificado en otro terminal");
    if (actual && actual->Status == kReservaCancelada && !actual->ObservacionesLocal.trimmed().isEmpty())
        que += QStringLiteral(" (") + actual->ObservacionesLocal.trimmed() + u')';
    return QStringLiteral("La reserva ya no está pendiente: ") + que + QStringLiteral(". No se ha cambiado nada.");
}

QString TextoReservaMesaCambiada(App &app, const QString &mesaMostrada, const std::optional<Reserva> &actual)
{
    const auto nombre = [&](const QString &m) {
        return m.trimmed().isEmpty() || m.trimmed() == u"-1" ? QStringLiteral("Sin asignar") : DameMesaReserva(app, m);
    };
    return QStringLiteral("La reserva se ha cambiado de mesa en otro terminal: ya no es de ") + nombre(mesaMostrada)
           + QStringLiteral(" sino de ") + nombre(actual ? actual->Mesa : QString())
           + QStringLiteral(". No se ha sentado.");
}

Centimos LimitaPrepagoMesa(App &app, const QString &mesa)
{
    db::Connection &c = SesionPrincipal(app);
    db::Transaction tr(c);
    // The table's row first: a second till capping the same table waits
    // here and then reads the lines as the first one left them.
    c.execute(TPV_SQL("UPDATE DefMesas SET Impreso = Impreso WHERE nMesa = ?"), {mesa});
    struct Linea {
        QString nlinea, operador;
        Centimos importe;
    };
    QList<Linea> prepagos;
    Centimos resto = 0;
    db::Recordset rs = DameLineasMesa(app, mesa);
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const Centimos importe = ACentimos(rs.number(QStringLiteral("Precio")));
        if (rs.text(QStringLiteral("codigo")).trimmed() == u"0099" && importe < 0)
            prepagos.append({rs.text(QStringLiteral("nlinea")), rs.text(QStringLiteral("Operador")), -importe});
        else
            resto += importe;
    }
    Centimos tecleado = 0;
    for (const Linea &l : prepagos)
        tecleado += l.importe;
    if (prepagos.isEmpty() || tecleado <= resto)
        return 0;
    // The lines are replaced by one for what the sale comes to, each taken
    // only as it was read; the rest is not the till's money and stays with
    // the reservation.
    const Centimos aplicado = std::max<Centimos>(0, resto);
    for (const Linea &l : prepagos)
        if (!BorraLineaMesaLeida(app, mesa, l.nlinea, QStringLiteral("0099"), -l.importe))
            return 0;
    if (aplicado > 0)
        insertaLineaPrepago(app, mesa, aplicado, prepagos.constFirst().operador, app.clock().now());
    // What stays is told from what the service took, not from a line an
    // earlier capping of this table already lowered.
    Centimos tomado = tecleado;
    if (const qint64 n = reservaDeMesa(c, mesa); n > 0)
        if (const std::optional<Reserva> r = LeeReserva(app, n); r && r->EsExterna() && r->Prepago >= tecleado)
            tomado = r->Prepago;
    tr.commit();
    return tomado - aplicado;
}

bool FinalizaReservaMesa(App &app, const QString &reserva, const QString &mesa, const QString &documento)
{
    const qint64 n = reserva.trimmed().toLongLong();
    if (n <= 0)
        return true;
    db::Connection &c = SesionPrincipal(app);
    bool finalizada = true;
    // Only a seated reservation no sale has finished yet: the prepayment
    // this sale used may have just finished it.
    if (const std::optional<Reserva> r = LeeReserva(app, n))
        finalizada = (r->EsExterna()
                          ? c.execute(TPV_SQL("UPDATE Reservas SET numerodocumento = ?, StatusPalvo = 2 "
                                              "WHERE (nReserva = ? OR (nReserva = 0 AND id = ?)) AND status = ? "
                                              "AND COALESCE(numerodocumento, '') = ''"),
                                      {documento.left(50), n, n, kReservaSentada})
                          : c.execute(TPV_SQL("UPDATE Reservas SET numerodocumento = ?, status = ? "
                                              "WHERE (nReserva = ? OR (nReserva = 0 AND id = ?)) AND status IN (?, ?) "
                                              "AND COALESCE(numerodocumento, '') = ''"),
                                      {documento.left(50), kReservaFinalizada, n, n, kReservaSentada,
                                       kReservaFinalizada}))
                     == 1;
    c.execute(TPV_SQL("UPDATE DefMesas SET Reserva = '' WHERE nMesa = ?"), {mesa});
    return finalizada;
}

int CompletaReservasExternas(App &app, const QDateTime &desde)
{
    db::Recordset rs =
        desde.isValid()
            ? SesionPrincipal(app).query(TPV_SQL("SELECT * FROM Reservas WHERE fecha >= ? AND reserva_cover <> '0'"),
                                         {desde.date()})
            : SesionPrincipal(app).query(TPV_SQL("SELECT * FROM Reservas WHERE reserva_cover <> '0'"));
    QList<qint64> sinLugarAun;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        if (rs.isNull(QStringLiteral("lugar")) || rs.text(QStringLiteral("lugar")).trimmed().isEmpty())
            sinLugarAun << reservaDeFila(rs).nReserva;
    int completadas = 0;
    for (const qint64 n : sinLugarAun)
        completadas += CompletaReservaExterna(app, n) ? 1 : 0;
    return completadas;
}

QString DameCodigoLugarMesa(App &app, const QString &mesa)
{
    if (mesa.trimmed() == u"-1")
        return QStringLiteral("Sin");
    for (const DatosMesa &m : app.state<CatalogoMesas>().ListaMesas)
        if (!m.NMesa.isEmpty() && m.NMesa == mesa.trimmed())
            return m.Lugar;
    return {};
}

bool CompletaReservaExterna(App &app, qint64 nReserva)
{
    const std::optional<Reserva> r = LeeReserva(app, nReserva);
    if (!r)
        return false;
    // A row another till has given a place, or changed since it was read,
    // keeps what it has: the write names what it was worked out from.
    if (!r->Lugar.trimmed().isEmpty())
        return false;
    const QString lugar = DameCodigoLugarMesa(app, r->Mesa);
    // From its own start: a reservation that runs past midnight goes on the
    // next day.
    return SesionPrincipal(app).execute(
               TPV_SQL("UPDATE Reservas SET FechaContinuacion = ?, lugar = ?, Duracion = ?, avisado = ? "
                       "WHERE (nReserva = ? OR (nReserva = 0 AND id = ?)) AND TRIM(COALESCE(lugar, '')) = '' "
                       "AND COALESCE(mesa, '-1') = ? AND COALESCE(DuracionMin, 0) = ?"),
               {continuacionDe(*r), lugar, QTime(0, 0).addSecs(qint64(r->DuracionMin % (24 * 60)) * 60), false,
                r->nReserva, r->nReserva, r->Mesa, r->DuracionMin})
           > 0;
}

} // namespace tpv
