#include "payment/operaciones_pendientes.h"

#include "core/app.h"
#include "core/base_principal.h"
#include "core/registro_diario.h"
#include "platform/statement_registry.h"
#include "state/ajustes_caja.h"

namespace tpv {

namespace {

QString ahora(App &app) { return app.clock().now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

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
        lista.push_back(op);
    }
    return lista;
}

} // namespace

void AnotaOperacionPendiente(App &app, OperacionPendientePago &op)
{
    op.Momento = ahora(app);
    op.Caja = app.state<AjustesCaja>().CajaDefecto;
    auto &s = SesionPrincipal(app);
    s.execute(TPV_SQL("INSERT INTO OperacionesPendientesPago (Dispositivo, Operacion, Referencia, Mesa, Importe, "
                      "Momento, Caja, Motivo, Resolucion) VALUES (?, ?, ?, ?, ?, ?, ?, ?, '')"),
              {op.Dispositivo, op.Operacion, op.Referencia.left(100), op.Mesa.left(50), op.Centimos, op.Momento,
               op.Caja.left(50), op.Motivo.left(255)});
    const db::Recordset rs = s.query(
        TPV_SQL("SELECT MAX(nlinea) AS n FROM OperacionesPendientesPago WHERE Dispositivo = ? AND Referencia = ?"),
        {op.Dispositivo, op.Referencia.left(100)});
    op.Id = rs.isEmpty() ? 0 : rs.integer(QStringLiteral("n"));
    EscribeLog(app, QStringLiteral("Operación pendiente de %1 %2 %3 céntimos, ref. %4: %5")
                        .arg(op.Dispositivo, op.Operacion, QString::number(op.Centimos), op.Referencia, op.Motivo));
}

std::vector<OperacionPendientePago> OperacionesPendientesMesa(App &app, const QString &mesa)
{
    return lee(SesionPrincipal(app).query(
        TPV_SQL("SELECT * FROM OperacionesPendientesPago WHERE Mesa = ? AND Operacion IN ('V', 'D') "
                "AND Resolucion = '' ORDER BY nlinea"),
        {mesa.left(50)}));
}

std::vector<OperacionPendientePago> OperacionesPendientesCajon(App &app)
{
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
    return lista.front();
}

bool ResuelveOperacionPendiente(App &app, qint64 id, const QString &resolucion)
{
    const int n = SesionPrincipal(app).execute(
        TPV_SQL("UPDATE OperacionesPendientesPago SET Resolucion = ?, ResueltaMomento = ? "
                "WHERE nlinea = ? AND Resolucion = ''"),
        {resolucion, ahora(app), id});
    if (n == 1)
        EscribeLog(app, QStringLiteral("Operación pendiente %1 resuelta: %2").arg(id).arg(resolucion));
    return n == 1;
}

void AnotaMotivoPendiente(App &app, qint64 id, const QString &motivo)
{
    SesionPrincipal(app).execute(TPV_SQL("UPDATE OperacionesPendientesPago SET Motivo = ? WHERE nlinea = ?"),
                                 {motivo.left(255), id});
}

} // namespace tpv
