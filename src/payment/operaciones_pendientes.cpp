/*
 * Keeps the rows of OperacionesPendientesPago, with Resolucion as the state of each operation.
 * AnotaOperacionPendiente inserts a row, the query functions return rows through lee, and the
 * others move or annotate a row by its id. The updates that change Resolucion name the state they
 * expect in their WHERE, so a call that comes too late changes nothing. Texts cut to a column's
 * length on insert are cut the same way when searched.
 */
#include "payment/operaciones_pendientes.h"

#include "core/app.h"
#include "core/base_principal.h"
#include "core/registro_diario.h"
#include "platform/statement_registry.h"
#include "state/ajustes_caja.h"

namespace tpv {

namespace {

// The one text format for Momento and ResueltaMomento, taken from the application's clock.
QString ahora(App &app) { return app.clock().now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

// Reads the columns by name, so its queries must select them all. The record set may be empty; the
// list is then empty too.
std::vector<OperacionPendientePago> lee(db::Recordset rs)
{
    std::vector<OperacionPendientePago> lista;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        OperacionPendientePago op;
        op.Id = rs.integer(QStringLiteral("nlinea"));
        op.Dispositivo = rs.text(QStringLiteral("Dispositivo"));
        op.Operacion = rs.text(QStringLiteral("Operacion"));
        op.Referencia = rs.text(QStringLiteral("Referencia"));
        op.Mesa = rs.text(QStringLiteral("Mesa"));
        op.Centimos = rs.integer(QStringLiteral("Importe"));
        op.Momento = rs.text(QStringLiteral("Momento"));
        op.Caja = rs.text(QStringLiteral("Caja"));
        op.Motivo = rs.text(QStringLiteral("Motivo"));
        op.OperacionRespuesta = rs.text(QStringLiteral("OperacionRespuesta"));
        op.TerminalRespuesta = rs.text(QStringLiteral("TerminalRespuesta"));
        // NULL stays "no amount reported", which is not the same as a reported 0.
        if (!rs.isNull(QStringLiteral("ImporteRespuesta")))
            op.CentimosRespuesta = rs.integer(QStringLiteral("ImporteRespuesta"));
        op.Resolucion = rs.text(QStringLiteral("Resolucion"));
        lista.push_back(op);
    }
    return lista;
}

} // namespace

void AnotaOperacionPendiente(App &app, OperacionPendientePago &op)
{
    // Whatever the caller had put in Momento and Caja is replaced.
    op.Momento = ahora(app);
    op.Caja = app.state<AjustesCaja>().CajaDefecto;
    auto &s = SesionPrincipal(app);
    // The cuts apply to the stored row; op keeps its full texts. A pending Resolucion is written
    // as empty text and not as NULL, because the queries for pending rows compare with = and would
    // not find a NULL.
    s.execute(TPV_SQL("INSERT INTO OperacionesPendientesPago (Dispositivo, Operacion, Referencia, Mesa, Importe, "
                      "Momento, Caja, Motivo, OperacionRespuesta, TerminalRespuesta, ImporteRespuesta, Resolucion) "
                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              {op.Dispositivo, op.Operacion, op.Referencia.left(100), op.Mesa.left(50), op.Centimos, op.Momento,
               op.Caja.left(50), op.Motivo.left(255), op.OperacionRespuesta.left(2), op.TerminalRespuesta.left(20),
               op.CentimosRespuesta ? QVariant(*op.CentimosRespuesta) : QVariant(),
               op.Resolucion.isEmpty() ? QStringLiteral("") : op.Resolucion.left(20)});
    // This till's newest row of the reference: another till's row of the
    // same reference is never taken for it.
    const db::Recordset rs = s.query(TPV_SQL("SELECT MAX(nlinea) AS n FROM OperacionesPendientesPago "
                                             "WHERE Dispositivo = ? AND Referencia = ? AND Caja = ?"),
                                     {op.Dispositivo, op.Referencia.left(100), op.Caja.left(50)});
    op.Id = rs.isEmpty() ? 0 : rs.integer(QStringLiteral("n"));
    QString respuesta;
    if (op.CentimosRespuesta)
        respuesta = QStringLiteral(" (respondió %1 %2 céntimos, terminal %3)")
                        .arg(op.OperacionRespuesta, QString::number(*op.CentimosRespuesta), op.TerminalRespuesta);
    // The arguments go in with a single arg call, so a percent sign inside a reference or reason
    // is not taken for a placeholder. respuesta stays empty when no amount was reported.
    EscribeLog(app, QStringLiteral("Operación pendiente de %1 %2 %3 céntimos, ref. %4: %5%6")
                        .arg(op.Dispositivo, op.Operacion, QString::number(op.Centimos), op.Referencia, op.Motivo,
                             respuesta));
}

std::vector<OperacionPendientePago> OperacionesPendientesMesa(App &app, const QString &mesa)
{
    // Card and cash-machine rows both count. Planned refunds carry the operation "T" or "E" and so
    // are left out, although their Mesa is filled.
    return lee(SesionPrincipal(app).query(
        TPV_SQL("SELECT * FROM OperacionesPendientesPago WHERE Mesa = ? AND Operacion IN ('V', 'D') "
                "AND Resolucion = '' ORDER BY nlinea"),
        {mesa.left(50)}));
}

std::vector<OperacionPendientePago> OperacionesPendientesCajon(App &app)
{
    // All command letters come back, not just sales, and there is no filter by till;
    // AtiendeRespuestasTardiasCajon tells them apart by Operacion.
    return lee(SesionPrincipal(app).query(
        TPV_SQL("SELECT * FROM OperacionesPendientesPago WHERE Dispositivo = ? AND Resolucion = '' ORDER BY nlinea"),
        {QString::fromLatin1(kPendienteCajon)}));
}

std::optional<OperacionPendientePago> OperacionPendienteReferencia(App &app, const QString &dispositivo,
                                                                   const QString &referencia)
{
    const auto lista = lee(SesionPrincipal(app).query(
        TPV_SQL("SELECT * FROM OperacionesPendientesPago WHERE Dispositivo = ? AND Referencia = ? AND Resolucion = '' "
                "ORDER BY nlinea"),
        {dispositivo, referencia.left(100)}));
    if (lista.empty())
        return std::nullopt;
    // With several pending rows of the same reference, the oldest one is given.
    return lista.front();
}

bool ResuelveOperacionPendiente(App &app, qint64 id, const QString &resolucion)
{
    // The test for a still empty Resolucion and the change are one statement, so of two tills
    // closing the same row one gets 1 and the other 0. An unknown id also gives 0.
    const int n = SesionPrincipal(app).execute(
        TPV_SQL("UPDATE OperacionesPendientesPago SET Resolucion = ?, ResueltaMomento = ? "
                "WHERE nlinea = ? AND Resolucion = ''"),
        {resolucion, ahora(app), id});
    if (n == 1)
        EscribeLog(app, QStringLiteral("Operación pendiente %1 resuelta: %2").arg(id).arg(resolucion));
    return n == 1;
}

std::optional<OperacionPendientePago> UltimaOperacionCajon(App &app, const QString &letra, const QString &clave)
{
    const auto lista = lee(SesionPrincipal(app).query(
        TPV_SQL("SELECT * FROM OperacionesPendientesPago WHERE Dispositivo = ? AND Operacion = ? AND Referencia = ? "
                "ORDER BY nlinea DESC"),
        {QString::fromLatin1(kPendienteCajon), letra.left(2), clave.left(100)}));
    if (lista.empty())
        return std::nullopt;
    // The order is descending, so the first row is the newest one.
    return lista.front();
}

void ReabreOperacionRetirada(App &app, qint64 id, const QString &motivo, std::optional<qint64> centimosRespuesta)
{
    // A row in any state but RETIRADA stays as it is and nothing is logged. The reported amount is
    // overwritten, with NULL when the machine gave none.
    const int n = SesionPrincipal(app).execute(
        TPV_SQL("UPDATE OperacionesPendientesPago SET Resolucion = '', ResueltaMomento = NULL, Motivo = ?, "
                "ImporteRespuesta = ? WHERE nlinea = ? AND Resolucion = 'RETIRADA'"),
        {motivo.left(255), centimosRespuesta ? QVariant(*centimosRespuesta) : QVariant(), id});
    if (n == 1)
        EscribeLog(app, QStringLiteral("Operación retirada %1 pendiente otra vez: %2").arg(id).arg(motivo));
}

qint64 AnotaDevolucionPlaneada(App &app, const QString &medio, const QString &documento, qint64 centimos)
{
    // The device kPendienteDevolucion keeps these rows out of the cash-machine look, and the
    // document serves as both reference and sale.
    OperacionPendientePago op;
    op.Dispositivo = QString::fromLatin1(kPendienteDevolucion);
    op.Operacion = medio;
    op.Referencia = documento;
    op.Mesa = documento;
    op.Centimos = centimos;
    op.Motivo = (medio == u"T" ? QStringLiteral("Devolución con tarjeta de ") : QStringLiteral("Devolución en efectivo de "))
                + documento;
    AnotaOperacionPendiente(app, op);
    // The caller needs this id later to close the refund and to complete it with
    // CompletaDevolucionPlaneada.
    return op.Id;
}

void CompletaDevolucionPlaneada(App &app, qint64 id, const QString &rectificativo)
{
    // Works on a refund already marked DEVUELTA; otherwise the row is unchanged. The code is
    // appended to the reason: "Devolución en efectivo de A12" with "R3" becomes "Devolución en
    // efectivo de A12 en R3", cut to 255 characters.
    SesionPrincipal(app).execute(
        TPV_SQL("UPDATE OperacionesPendientesPago SET Resolucion = 'ANOTADA', ResueltaMomento = ?, "
                "Motivo = SUBSTR(Motivo || ' en ' || ?, 1, 255) WHERE nlinea = ? AND Resolucion = 'DEVUELTA'"),
        {ahora(app), rectificativo, id});
}

std::vector<OperacionPendientePago> DevolucionesSinDocumento(App &app)
{
    // The till name is cut to 50 as on insert, or a longer one would not match. ANOTADA and NO
    // DEVUELTA are left out as finished.
    return lee(SesionPrincipal(app).query(
        TPV_SQL("SELECT * FROM OperacionesPendientesPago WHERE Dispositivo = ? AND Caja = ? "
                "AND Resolucion IN ('', 'DEVUELTA', 'A MANO') ORDER BY nlinea"),
        {QString::fromLatin1(kPendienteDevolucion), app.state<AjustesCaja>().CajaDefecto.left(50)}));
}

void AnotaMotivoPendiente(App &app, qint64 id, const QString &motivo)
{
    // The new text takes the place of the whole earlier reason. Resolucion is not touched, so a
    // pending row stays pending.
    SesionPrincipal(app).execute(TPV_SQL("UPDATE OperacionesPendientesPago SET Motivo = ? WHERE nlinea = ?"),
                                 {motivo.left(255), id});
}

void AnotaRespuestaTardiaCajon(App &app, qint64 id, const QString &motivo, qint64 centimosRespuesta)
{
    // Fills in the amount but leaves Resolucion alone: the row is still pending and has to be
    // closed with ResuelveOperacionPendiente.
    SesionPrincipal(app).execute(
        TPV_SQL("UPDATE OperacionesPendientesPago SET Motivo = ?, ImporteRespuesta = ? WHERE nlinea = ?"),
        {motivo.left(255), centimosRespuesta, id});
}

} // namespace tpv
