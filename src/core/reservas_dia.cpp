#include "core/reservas_dia.h"

#include "core/app.h"
#include "core/data_environment.h"
#include "core/error_programa.h"
#include "core/base_principal.h"
#include "platform/command_catalog.h"
#include "platform/connection.h"
#include "platform/statement_registry.h"

#include <QTime>

namespace tpv {

namespace {

const db::CommandDef kComandosReservasDia[] = {
    {"ReservasSinAvisar", 1,
     "SELECT * FROM Reservas WHERE fecha = ? AND avisado = 0 AND status IN (0, 1) AND hora >= ? ORDER BY hora",
     "SELECT * FROM Reservas WHERE fecha = CAST(? AS date) AND avisado = 0 AND status IN (0, 1) "
     "AND hora >= CAST(? AS time) ORDER BY hora",
     true},
    {"ReservasSinAvisarEntreHoras", 1,
     "SELECT * FROM Reservas WHERE fecha = ? AND avisado = 0 AND status IN (0, 1) AND hora >= ? AND hora < ? "
     "ORDER BY hora",
     "SELECT * FROM Reservas WHERE fecha = CAST(? AS date) AND avisado = 0 AND status IN (0, 1) "
     "AND hora >= CAST(? AS time) AND hora < CAST(? AS time) ORDER BY hora",
     true},
    {"MirarReservasPHora", 1, "SELECT * FROM Reservas WHERE fecha = ? AND avisado = 0 AND hora < ?",
     "SELECT * FROM Reservas WHERE fecha = CAST(? AS date) AND avisado = 0 AND hora < CAST(? AS time)", true},
};
TPV_REGISTER_COMMANDS(kComandosReservasDia);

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
    const QTime t = leeHoraReservasDia(hora);
    // Fifteen minutes back, but never into the day before: that would
    // compare as a late hour and hide every reservation.
    const QTime desde = t.msecsSinceStartOfDay() >= 15 * 60 * 1000 ? t.addSecs(-15 * 60) : QTime(0, 0);
    return consultaReservasDia(app, QStringLiteral("ReservasSinAvisar"),
                    {fecha.toString(Qt::ISODate), textoHora(desde)});
}

db::Recordset DameReservasSinAvisarEntreHoras(App &app, const QDate &fecha, const QString &horaFin,
                                              const QString &horaInicio)
{
    const QTime inicio = leeHoraReservasDia(horaInicio);
    QTime fin = leeHoraReservasDia(horaFin);
    QString textoFin = textoHora(fin);
    if (fin < inicio)
        textoFin = QStringLiteral("23:59:59.999");
    return consultaReservasDia(app, QStringLiteral("ReservasSinAvisarEntreHoras"),
                    {fecha.toString(Qt::ISODate), textoHora(inicio), textoFin});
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

} // namespace tpv
