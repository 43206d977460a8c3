/*
 * Parks an open table's lines in Aparcados under a number, brings them back to a table, and lists,
 * merges and edits what is parked. A ticket is the set of rows sharing one Aparcado number, one
 * row per line, with customer, order, note and person responsible repeated on each row. Parking
 * and returning each run in one transaction, so lines and table header move together or not at
 * all. Failures caused by another till carry fixed texts, which the two error helpers recognise.
 * Both listings go through one row reader.
 */
#include "orders/aparcados.h"

#include "core/app.h"
#include "core/base_principal.h"
#include "core/data_environment.h"
#include "core/documento_servido.h"
#include "core/errores.h"
#include "core/estado_mesas.h"
#include "core/lineas_mesa.h"
#include "orders/aparcado_comun.h"
#include "platform/command_catalog.h"
#include "platform/db_error.h"
#include "platform/statement_registry.h"
#include "state/ajustes_caja.h"
#include "state/parametros_cocina.h"

#include <QDateTime>
#include <QTime>

namespace tpv {

namespace {

// DISTINCT makes these count tickets, not lines: a ticket of three lines counts once.
const db::CommandDef kComandosAparcados[] = {
    {"CuentaAparcados", 1, "SELECT COUNT(DISTINCT Aparcado) AS Cuantos FROM Aparcados", nullptr, true},
    {"CuentaAparcadosCaja", 1, "SELECT COUNT(DISTINCT Aparcado) AS Cuantos FROM Aparcados WHERE Caja = ?", nullptr,
     true},
};
TPV_REGISTER_COMMANDS(kComandosAparcados);

QString horaAparcado(const QVariant &v)
{
    if (v.isNull())
        return {};
    // Tried from the narrowest reading to the widest: a time, a full date and time, then the text
    // as stored. "21:05" becomes "21:05:00", while text that is neither kind is only trimmed.
    if (v.canConvert<QTime>() && v.toTime().isValid())
        return v.toTime().toString(QStringLiteral("HH:mm:ss"));
    if (v.canConvert<QDateTime>() && v.toDateTime().isValid())
        return v.toDateTime().time().toString(QStringLiteral("HH:mm:ss"));
    return v.toString().trimmed();
}

// The key under which the tills take the parked tickets' numbers in turn.
constexpr int kTurnoAparcados = 7470766;

// Needs the turn from TurnoAparcado first, or two tills could work out the same number. MAX over
// an empty table gives one Null row, hence the start at 1. The number follows the highest one
// present, so gaps stay but a freed top number is used again: with 1, 2 and 5 parked the next is
// 6, and once 5 has gone it is 3.
int siguienteAparcado(db::Connection &c)
{
    const db::Recordset rs = c.query(TPV_SQL("SELECT MAX(Aparcado) AS maximo FROM Aparcados"));
    const qlonglong n = rs.isEmpty() || rs.isNull(QStringLiteral("maximo")) ? 1 : rs.integer(QStringLiteral("maximo")) + 1;
    // Checked in 64 bits before narrowing to int. MaximoAparcado itself can still be given out;
    // the number after it throws.
    if (n > MaximoAparcado)
        throw db::DbError(db::ErrorKind::Other,
                          QStringLiteral("Desbordamiento: el número de aparcado pasaría de %1").arg(MaximoAparcado));
    return int(n);
}

} // namespace

int HayAlgoEnParking(App &app)
{
    // A count that cannot be read counts none, so the counter hides rather
    // than keep a number that may no longer hold.
    return IntentaPaso(app, QStringLiteral("HayAlgoEnParking "), [&] {
               auto &de = app.state<DataEnvironment>();
               const bool porCaja = app.state<ParametrosCocina>().ParkingPorCaja;
               const QString comando = porCaja ? QStringLiteral("CuentaAparcadosCaja") : QStringLiteral("CuentaAparcados");
               de.run(comando, porCaja ? QVariantList{app.state<AjustesCaja>().CajaDefecto} : QVariantList{});
               // This is a reference to the environment's recordset, not a copy, so the count is
               // taken before close().
               db::Recordset &rs = de.rs(comando);
               const int cuantos = rs.isEmpty() ? 0 : int(rs.integer(QStringLiteral("Cuantos")));
               rs.close();
               return cuantos;
           })
        .valorO(0);
}

// Counts rows, so a ticket of three lines adds 3, where HayAlgoEnParking would add 1. A query
// error reaches the caller here instead of reading as 0.
int FilasAparcadas(App &app)
{
    const db::Recordset rs = SesionPrincipal(app).query(TPV_SQL("SELECT COUNT(*) AS cuantas FROM Aparcados"));
    return rs.isEmpty() ? 0 : int(rs.integer(QStringLiteral("cuantas")));
}

// Nothing is inserted, so the number is reserved only while the caller's transaction holds the
// turn. Take it inside the transaction that writes the rows.
int DameSiguienteAparcado(App &app)
{
    db::Connection &c = SesionPrincipal(app);
    TurnoAparcado(c, kTurnoAparcados);
    return siguienteAparcado(c);
}

// Tells a clash with another till from other failures. An exception that is not a DbError never
// counts as one.
bool EsFalloAparcadoOtraCaja(const std::exception &e)
{
    const auto *error = dynamic_cast<const db::DbError *>(&e);
    if (!error)
        return false;
    if (error->kind() == db::ErrorKind::Conflict)
        return true;
    // The ticket-gone and table-changed errors are thrown with kind Other, the same kind as the
    // number overflow, so only their text sets them apart. Code that throws them must use these
    // constants unaltered, with no prefix or detail added.
    for (const char16_t *texto : {TextoAparcadoBorrado, TextoAparcadoCambiado, TextoAparcadoConflicto})
        if (error->message() == QString::fromUtf16(texto))
            return true;
    return false;
}

QString TextoFalloAparcado(const std::exception &e, const QString &prefijo)
{
    const auto *error = dynamic_cast<const db::DbError *>(&e);
    if (error) {
        // Known texts are returned as they are, without the prefix. They are tested before the
        // kind, so a Conflict error that already carries one of them keeps it.
        for (const char16_t *texto : {TextoAparcadoBorrado, TextoAparcadoCambiado, TextoAparcadoConflicto})
            if (error->message() == QString::fromUtf16(texto))
                return error->message();
        if (error->kind() == db::ErrorKind::Conflict)
            return QString::fromUtf16(TextoAparcadoConflicto);
    }
    return prefijo + TextoError(e);
}

namespace {

// The order of steps matters: lock the table row, take the turn, read header and lines, insert,
// delete the lines read, reset the table, commit. Leaving by an exception before the commit keeps
// the lines on the table and nothing parked.
int aparcaTicketMesa(App &app, const TicketAAparcar &ticket)
{
    db::Connection &c = SesionPrincipal(app);
    db::Transaction tx(c);
    // The table's row first, as a sale takes it: a sale of this table and
    // this park go one after the other, and the lines read are the ones
    // parked.
    BloqueaFilaMesa(app, ticket.mesa);
    // Tills parking at the same moment take their numbers one after the
    // other: on the server a transaction lock under a key of this program's
    // own; the desktop file takes its write lock at the begin.
    TurnoAparcado(c, kTurnoAparcados);

    // Read after the row lock, so header and lines belong to the same state of the table, and
    // before the reset below, which sets Norden and Cliente to "0".
    const CabeceraMesaAparcada cabecera = LeeCabeceraMesaAparcada(c, ticket.mesa);
    const QString norden = cabecera.Norden;
    const QString cliente = cabecera.Cliente;
    // Only an absent note falls back to the table's own. A note given but empty is stored empty.
    const QString nota = ticket.nota ? *ticket.nota : DameObservaParkingMesa(app, ticket.mesa);
    bool esNumero = false;
    // Text that is not a whole number, the empty one included, leaves esNumero false and the rows
    // get order 0. They also get 0 when the ticket is parked without its order.
    const qlonglong npedido = DamePedidoMesa(app, ticket.mesa).trimmed().toLongLong(&esNumero);

    db::Recordset lineas = DameLineasMesa(app, ticket.mesa);
    // A table with no lines is refused before a number is worked out, so a number never stands for
    // an empty ticket.
    if (lineas.isEmpty())
        throw db::DbError(db::ErrorKind::Other, QString::fromUtf16(TextoAparcadoBorrado));
    // Worked out once, before the loop: the rows inserted below would raise the maximum, and a
    // call per line would split the ticket.
    const int numero = siguienteAparcado(c);
    // Each row keeps its own line's printed flag: a line added after the
    // pre-ticket comes back unprinted, so the table's printed state (and
    // what a move of printed lines reads) survives a park and a return.
    for (lineas.moveFirst(); !lineas.eof(); lineas.moveNext()) {
        const QString lugar = lineas.isNull(QStringLiteral("lugarpreparacion"))
                                  ? QString()
                                  : lineas.text(QStringLiteral("lugarpreparacion")).trimmed();
        // Values are bound by position in the order of the column list, so a new column needs its
        // value at the same place. ReferenciaLinea and Nlinea_mesa take no parameter and are
        // written as 0.
        c.execute(TPV_SQL("INSERT INTO Aparcados (Aparcado, Caja, Calificador1, Calificador2, Calificador3, Calificador4, "
                          "Calificador5, Cantidad, Cocina, Codigo, CodigoFamilia, Descripcion, Fecha, Grupo, Hora, Impreso, "
                          "IvaArticulo, LugarPreparacion, NMESA, Norden, Operador, Precio, Punitario, TipoArticulo, Puntos, "
                          "Npedido, Clientes, observaciones, responsable, ReferenciaLinea, Nlinea_mesa) VALUES "
                          "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0)"),
                  {numero, ticket.caja, lineas.value(QStringLiteral("calificador1")),
                   lineas.value(QStringLiteral("calificador2")), lineas.value(QStringLiteral("calificador3")),
                   lineas.value(QStringLiteral("calificador4")), lineas.value(QStringLiteral("calificador5")),
                   lineas.value(QStringLiteral("cantidad")), VerdadAparcado(lineas, QStringLiteral("cocina")),
                   lineas.value(QStringLiteral("codigo")), lineas.value(QStringLiteral("codigofamilia")),
                   lineas.value(QStringLiteral("descripcion")), FechaAparcado(lineas.value(QStringLiteral("fecha"))),
                   lineas.value(QStringLiteral("grupo")), horaAparcado(lineas.value(QStringLiteral("hora"))),
                   VerdadAparcado(lineas, QStringLiteral("impreso")), lineas.value(QStringLiteral("IvaArticulo")),
                   lugar.isEmpty() ? QStringLiteral("0") : lugar, ticket.mesa, norden,
                   lineas.value(QStringLiteral("Operador")), lineas.value(QStringLiteral("Precio")),
                   lineas.value(QStringLiteral("Punitario")), lineas.value(QStringLiteral("TipoArticulo")),
                   lineas.value(QStringLiteral("Puntos")), ticket.conPedido && esNumero ? npedido : 0, cliente, nota,
                   ticket.responsable});
    }
    // The lines parked leave the table, those only: a line another till
    // added since stays on it.
    if (!BorraLineasLeidas(app, ticket.mesa, lineas))
        throw db::DbError(db::ErrorKind::Other, QString::fromUtf16(TextoAparcadoCambiado));
    // The table goes back to its closed state: not printed, no document, one diner, and the
    // operator the ticket names for it.
    c.execute(TPV_SQL("UPDATE DefMesas SET Impreso = ?, Norden = ?, Comensales = ?, Operador = ?, MesaAbierta = ? "
                      "WHERE nMesa = ?"),
              {false, QStringLiteral("0"), 1, ticket.operadorMesa, false, ticket.mesa});
    // The parking note has to be cleared here. DevuelveAparcadoAMesa writes ObservaParking only
    // for a note that is not blank, so an old note would otherwise show up beside a later ticket.
    c.execute(TPV_SQL("UPDATE DefMesas SET Cliente = ?, Descuento = ?, NPedido = ?, ObservaParking = ? WHERE nMesa = ?"),
              {QStringLiteral("0"), 0, 0, QString(), ticket.mesa});
    tx.commit();
    return numero;
}

} // namespace

int AparcaTicketMesa(App &app, const TicketAAparcar &ticket)
{
    try {
        return aparcaTicketMesa(app, ticket);
    } catch (const db::DbError &e) {
        // Rolled back whole: the till hears what happened, never the
        // server's own text of an aborted transaction.
        if (e.kind() != db::ErrorKind::Conflict)
            throw;
        // Kind, code and statement are kept and only the text is replaced, so
        // EsFalloAparcadoOtraCaja still recognises the error.
        throw db::DbError(db::ErrorKind::Conflict, QString::fromUtf16(TextoAparcadoConflicto), e.code(), e.sql());
    }
}

TicketDevuelto DevuelveAparcadoAMesa(App &app, int aparcado, const QString &mesa, const QString &caja,
                                     int comensales, double descuento,
                                     const std::function<void(LineaMesaNueva &)> &comoLinea)
{
    db::Connection &c = SesionPrincipal(app);
    db::Transaction tx(c);
    // The rows are read before they are claimed, and the rest of the function works from this
    // recordset without querying Aparcados again.
    db::Recordset rs = c.query(TPV_SQL("SELECT * FROM Aparcados WHERE Aparcado = ?"), {aparcado});
    if (rs.isEmpty())
        throw db::DbError(db::ErrorKind::Other, QString::fromUtf16(TextoAparcadoBorrado));
    // Served once, as any origin brought to a sale: a second till bringing
    // back the same ticket waits on its rows, then finds them gone.
    ReclamaAparcado(app, OrigenAparcado(aparcado));
    rs.moveFirst();
    // Values that belong to the whole ticket are taken from the first row, since parking repeats
    // them on each one. Impreso does differ by line, so the table gets the first row's flag while
    // ImpresoUltima ends with the last row's: a printed line followed by an unprinted one gives
    // true and false.
    TicketDevuelto d;
    d.Observaciones = rs.isNull(QStringLiteral("observaciones")) ? QString() : rs.text(QStringLiteral("observaciones"));
    d.Norden = TextoOCeroAparcado(rs, QStringLiteral("Norden"));
    d.Impreso = VerdadAparcado(rs, QStringLiteral("Impreso"));
    d.Responsable = rs.isNull(QStringLiteral("responsable")) ? QString() : rs.text(QStringLiteral("responsable"));
    d.Clientes = TextoOCeroAparcado(rs, QStringLiteral("Clientes"));
    d.NPedido = TextoOCeroAparcado(rs, QStringLiteral("Npedido"));
    bool esNumero = false;
    const qlonglong npedido = d.NPedido.toLongLong(&esNumero);

    // The table's operator becomes the person responsible for the ticket, while each line keeps
    // the operator who entered it.
    c.execute(TPV_SQL("UPDATE DefMesas SET Impreso = ?, Norden = ?, Comensales = ?, Operador = ?, MesaAbierta = ? "
                      "WHERE nMesa = ?"),
              {d.Impreso, d.Norden, comensales, d.Responsable, true, mesa});
    // An order that is not a whole number is written to the table as 0, though the returned
    // NPedido keeps its text.
    c.execute(TPV_SQL("UPDATE DefMesas SET Cliente = ?, Descuento = ?, NPedido = ? WHERE nMesa = ?"),
              {d.Clientes, descuento, esNumero ? npedido : 0, mesa});
    // A blank note leaves whatever the table already holds.
    if (!d.Observaciones.trimmed().isEmpty())
        c.execute(TPV_SQL("UPDATE DefMesas SET ObservaParking = ? WHERE nMesa = ?"), {d.Observaciones, mesa});
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        LineaMesaNueva l = LineaDesdeAparcado(rs, mesa, caja, true);
        // The caller may adjust the line just before it is inserted. ImpresoUltima is read from
        // the parked row, so a change made to the line's printed flag does not show in it.
        if (comoLinea)
            comoLinea(l);
        d.ImpresoUltima = VerdadAparcado(rs, QStringLiteral("Impreso"));
        InsertaLineaMesa(app, l);
        ++d.Lineas;
    }
    tx.commit();
    return d;
}

// The lowest ticket number with at least one line entered by this operator, whoever is responsible
// for the ticket. 0 means none, which cannot clash with a ticket because numbering starts at 1.
int DameAparcadoOperador(App &app, const QString &operador)
{
    const db::Recordset rs = SesionPrincipal(app).query(
        TPV_SQL("SELECT MIN(Aparcado) AS aparcado FROM Aparcados WHERE Operador = ?"), {operador});
    return rs.isEmpty() || rs.isNull(QStringLiteral("aparcado")) ? 0 : int(rs.integer(QStringLiteral("aparcado")));
}

void ModificaOperadorMesa(App &app, const QString &mesa, const QString &operador)
{
    SesionPrincipal(app).execute(TPV_SQL("UPDATE DefMesas SET Operador = ? WHERE nMesa = ?"), {operador, mesa});
}

namespace {

// The rows of Aparcados as the window and its preview read them.
QList<LineaAparcada> leeLineasAparcadas(db::Recordset rs)
{
    QList<LineaAparcada> lista;
    // Both readers hold the recordset by reference, so they follow the loop below and read the row
    // it stands on. Null gives empty text here and 0 in the numeric one.
    const auto texto = [&rs](const char *campo) {
        const QString n = QString::fromLatin1(campo);
        return rs.isNull(n) ? QString() : rs.text(n);
    };
    const auto numero = [&rs](const char *campo) {
        const QString n = QString::fromLatin1(campo);
        return rs.isNull(n) ? 0.0 : rs.number(n);
    };
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        LineaAparcada l;
        l.Aparcado = int(rs.integer(QStringLiteral("Aparcado")));
        l.Caja = texto("Caja");
        l.Responsable = texto("responsable");
        l.Operador = texto("Operador");
        l.Codigo = texto("Codigo");
        l.CodigoFamilia = texto("CodigoFamilia");
        l.Descripcion = texto("Descripcion");
        l.TipoArticulo = texto("TipoArticulo");
        l.Cantidad = numero("Cantidad");
        l.Precio = ACentimos(numero("Precio"));
        l.Punitario = ACentimos(numero("Punitario"));
        l.IvaArticulo = numero("IvaArticulo");
        // Npedido and Clientes read "0" when missing, whereas Norden and the other texts stay
        // empty, so a test for "none" depends on the field.
        l.Npedido = TextoOCeroAparcado(rs, QStringLiteral("Npedido"));
        l.Impreso = VerdadAparcado(rs, QStringLiteral("Impreso"));
        l.Norden = texto("Norden");
        l.Hora = horaAparcado(rs.value(QStringLiteral("Hora")));
        l.Fecha = rs.value(QStringLiteral("Fecha")).toDate();
        l.NMesa = texto("NMESA");
        l.Clientes = TextoOCeroAparcado(rs, QStringLiteral("Clientes"));
        l.Observaciones = texto("observaciones");
        l.Calificador1 = short(numero("Calificador1"));
        l.Calificador2 = short(numero("Calificador2"));
        l.Calificador3 = short(numero("Calificador3"));
        l.Calificador4 = short(numero("Calificador4"));
        l.Calificador5 = short(numero("Calificador5"));
        l.Cocina = VerdadAparcado(rs, QStringLiteral("Cocina"));
        l.Grupo = texto("Grupo");
        lista << l;
    }
    return lista;
}

} // namespace

// Gives one entry per line, not per ticket. An empty till or person means no filter on it.
// Ordering by number keeps a ticket's rows together, so a caller can group them in one pass; the
// order inside a ticket is not fixed.
QList<LineaAparcada> ListaAparcados(App &app, const QString &caja, const QString &responsable)
{
    db::Connection &c = SesionPrincipal(app);
    db::Recordset rs;
    // With both filters the person is bound first and the till second, following the statement and
    // not the argument list.
    if (!caja.isEmpty() && !responsable.isEmpty())
        rs = c.query(TPV_SQL("SELECT * FROM Aparcados WHERE Responsable = ? AND Caja = ? ORDER BY Aparcado"),
                     {responsable, caja});
    else if (!caja.isEmpty())
        rs = c.query(TPV_SQL("SELECT * FROM Aparcados WHERE Caja = ? ORDER BY Aparcado"), {caja});
    else if (!responsable.isEmpty())
        rs = c.query(TPV_SQL("SELECT * FROM Aparcados WHERE Responsable = ? ORDER BY Aparcado"), {responsable});
    else
        rs = c.query(TPV_SQL("SELECT * FROM Aparcados ORDER BY Aparcado"));
    return leeLineasAparcadas(rs);
}

QList<LineaAparcada> LineasDeAparcado(App &app, int aparcado)
{
    return leeLineasAparcadas(SesionPrincipal(app).query(TPV_SQL("SELECT * FROM Aparcados WHERE Aparcado = ?"), {aparcado}));
}

QString NombreClienteAparcado(App &app, const QString &codigo)
{
    // "0" is what TextoOCeroAparcado gives for no customer, so it is answered without a query.
    // Every case without a name returns a single space, not an empty string.
    if (codigo.trimmed().isEmpty() || codigo.trimmed() == u"0")
        return QStringLiteral(" ");
    try {
        const db::Recordset rs =
            SesionPrincipal(app).query(TPV_SQL("SELECT Nombre FROM Clientes WHERE CodInterno = ?"), {codigo.trimmed()});
        if (rs.isEmpty() || rs.isNull(QStringLiteral("Nombre")))
            return QStringLiteral(" ");
        return rs.text(QStringLiteral("Nombre"));
    } catch (const std::exception &) {
        // The name is only for display, so a failed lookup gives the same blank as an unknown
        // customer instead of stopping the caller.
        return QStringLiteral(" ");
    }
}

// Moves the rows of `viejo` under `nuevo`. If `nuevo` is already parked the two become one ticket:
// merging 7 into 4 leaves only 4, with the lines of both. The moved rows keep their own customer,
// note and person responsible, and a later return takes those from the first row it reads.
void RefundeAparcados(App &app, int nuevo, int viejo)
{
    SesionPrincipal(app).execute(TPV_SQL("UPDATE Aparcados SET Aparcado = ? WHERE Aparcado = ?"), {nuevo, viejo});
}

void CambiaResponsableAparcado(App &app, int aparcado, const QString &responsable)
{
    // Written on every row of the ticket, because a return takes it from whichever row comes
    // first. The lines' Operador is untouched, so DameAparcadoOperador still finds the ticket
    // under the same operators.
    SesionPrincipal(app).execute(TPV_SQL("UPDATE Aparcados SET responsable = ? WHERE Aparcado = ?"),
                                 {responsable, aparcado});
}

// Replaces the note on all the ticket's rows. Blanking it means a later return leaves the table's
// own note alone.
void CambiaObservacionesAparcado(App &app, int aparcado, const QString &observaciones)
{
    SesionPrincipal(app).execute(TPV_SQL("UPDATE Aparcados SET observaciones = ? WHERE Aparcado = ?"),
                                 {observaciones, aparcado});
}

} // namespace tpv
