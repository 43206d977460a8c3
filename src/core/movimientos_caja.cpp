#include "core/movimientos_caja.h"

#include "core/app.h"
#include "core/base_principal.h"
#include "core/data_environment.h"
#include "core/errores.h"
#include "core/registro_diario.h"
#include "platform/command_catalog.h"
#include "platform/statement_registry.h"
#include "platform/vb_format.h"

#include <cmath>

namespace tpv {

namespace {

const db::CommandDef kComandosMovCaja[] = {
    {"AñadeMovCaja", 1,
     "INSERT INTO MovCaja (Z, TMOVIMI, NCaja, Importe, ENTRADA, Fecha, Hora, Responsable) "
     "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
     nullptr, false},
};
TPV_REGISTER_COMMANDS(kComandosMovCaja);

} // namespace

bool GrabaMovimientoCaja(App &app, const MovimientoCaja &m)
{
    try {
        db::Recordset ultimo = BasePrincipal(app).execute(
            TPV_SQL("SELECT Importe, TMOVIMI, Fecha, Hora FROM MovCaja WHERE Z = 0 AND NCaja = ? AND Responsable = ? "
                    "ORDER BY Fecha DESC, Hora DESC"),
            {m.NCaja, m.Responsable});
        if (!ultimo.eof() && ACentimos(ultimo.number(QStringLiteral("Importe"))) == m.Importe
            && ultimo.text(QStringLiteral("TMOVIMI")) == m.TMOVIMI
            && ultimo.value(QStringLiteral("Fecha")).toDate() == m.Fecha
            && ultimo.value(QStringLiteral("Hora")).toTime().toString(QStringLiteral("HH:mm:ss"))
                   == m.Hora.toString(QStringLiteral("HH:mm:ss"))) {
            EscribeLog(app, QStringLiteral("Movimiento repetido "));
            EscribeLog(app, QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8")
                                .arg(m.Z)
                                .arg(m.TMOVIMI, m.NCaja, fmt::formatNumber(DeCentimos(m.Importe), QString()),
                                     m.ENTRADA ? QStringLiteral("-1") : QStringLiteral("0"),
                                     m.Fecha.toString(QStringLiteral("dd/MM/yyyy")),
                                     m.Hora.toString(QStringLiteral("HH:mm:ss")), m.Responsable));
            return false;
        }
    } catch (const std::exception &e) {
        EscribeLog(app, QStringLiteral("GrabaMovimientoCaja ") + TextoErrorRegistro(e));
    }
    InsertaMovimientoCaja(app, m);
    return true;
}

void InsertaMovimientoCaja(App &app, const MovimientoCaja &m)
{
    app.state<DataEnvironment>().run(QStringLiteral("AñadeMovCaja"),
                                     {m.Z, m.TMOVIMI, m.NCaja, DeCentimos(m.Importe), m.ENTRADA, m.Fecha,
                                      m.Hora.isValid() ? QVariant(m.Hora) : QVariant(), m.Responsable});
}

bool ExisteMovimientoCajaSinZeta(App &app, const QString &tipo, const QString &caja)
{
    db::Recordset rs = BasePrincipal(app).execute(
        TPV_SQL("SELECT TMOVIMI FROM MovCaja WHERE NCaja = ? AND Z = 0 AND TMOVIMI = ?"), {caja, tipo});
    return rs.recordCount() > 0;
}

MovimientosPeriodoCaja MovimientosCajaSinZeta(App &app, const QString &caja)
{
    MovimientosPeriodoCaja m;
    // A movement whose type has no row in TiposMovCaja is money all the same.
    db::Recordset mov = BasePrincipal(app).execute(
        TPV_SQL("SELECT ENTRADA, Importe FROM MovCaja WHERE NCaja = ? AND Z = 0"), {caja});
    for (mov.moveFirst(); !mov.eof(); mov.moveNext()) {
        const Centimos importe = ACentimos(mov.number(QStringLiteral("Importe")));
        if (!mov.isNull(QStringLiteral("ENTRADA")) && mov.yes(QStringLiteral("ENTRADA")))
            m.Entradas += importe;
        else
            m.Salidas += importe;
    }
    db::Recordset cobros = BasePrincipal(app).execute(
        TPV_SQL("SELECT SUM(ImporteCobrado) AS ImporteCobrado, COUNT(NDocumento) AS Ndocumentos FROM Cobros "
                "WHERE Z = 0 AND FormaCobro = 'CON' AND Ncaja = ?"),
        {caja});
    if (!cobros.isEmpty() && cobros.number(QStringLiteral("Ndocumentos")) > 0)
        m.Entradas += ACentimos(cobros.number(QStringLiteral("ImporteCobrado")));
    return m;
}

} // namespace tpv
