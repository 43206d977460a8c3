/*
 * Reads and writes the session row of a till and answers two questions about sales and cash
 * movements, by running named SQL commands through the shared DataEnvironment. The commands come
 * from one registered table, and each function picks its own by name, giving the values in the
 * order of the question marks. The reading functions then look at the recordset held under the
 * same name and close it before they return. The writers pass on the caller's values unchanged and
 * report nothing about the rows touched.
 */
#include "core/estado_sesion.h"

#include "core/app.h"
#include "core/data_environment.h"
#include "core/errores.h"
#include "core/registro_diario.h"
#include "platform/command_catalog.h"

namespace tpv {

namespace {

// Values are bound by position, so a change to the order of the question marks must be repeated in
// the function that runs the command. The last flag is true for the SELECTs, whose recordsets are
// read afterwards, and false for the INSERT and the UPDATEs.
const db::CommandDef kComandosEstadoSesion[] = {
    {"EstadoSesion", 1, "SELECT Estado, UltimaApertura, FechaInicio, FechaCierre FROM EstadoSesion WHERE ncaja=?",
     nullptr, true},
    {"CrearSesion", 1,
     "INSERT INTO EstadoSesion (Estado, FechaCierre, FechaInicio, Ncaja, UltimaApertura) VALUES (?,?,?,?,?)", nullptr,
     false},
    {"InicioSesion", 1, "UPDATE EstadoSesion SET Estado = ?, FechaInicio = ?, UltimaApertura = ? WHERE ncaja=?",
     nullptr, false},
    {"CierreSesion", 1, "UPDATE EstadoSesion SET Estado = ?, FechaCierre = ? WHERE ncaja=?", nullptr, false},
    {"ExisteInicioCaja", 1, "SELECT TMOVIMI FROM MovCaja WHERE NCaja = ? AND Z = 0 AND TMOVIMI = 'INICIACAJA'",
     nullptr, true},
    {"HayVentasSinZeta", 1, "SELECT COUNT(*) AS Cuantos FROM VentasSinZeta", nullptr, true},
};
TPV_REGISTER_COMMANDS(kComandosEstadoSesion);

} // namespace

QDate FechaCierreSinCierre()
{
    return QDate(2003, 1, 1);
}

FilaEstadoSesion LeeEstadoSesion(App &app, const QString &caja)
{
    auto &de = app.state<DataEnvironment>();
    const QString comando = QStringLiteral("EstadoSesion");
    de.run(comando, {caja});
    db::Recordset &rs = de.rs(comando);
    FilaEstadoSesion fila;
    // With no row the defaults stay, so Estado is false both for a closed session and for a till
    // without one; only Existe tells them apart.
    if (!rs.eof()) {
        fila.Existe = true;
        fila.Estado = rs.value(QStringLiteral("Estado")).toBool();
        fila.UltimaApertura = rs.text(QStringLiteral("UltimaApertura"));
        fila.FechaInicio = rs.value(QStringLiteral("FechaInicio")).toDateTime();
        fila.FechaCierre = rs.value(QStringLiteral("FechaCierre")).toDate();
    }
    rs.close();
    return fila;
}

void GrabaEstadoSesion(App &app, bool estado, const QDate &fechaCierre, const QDateTime &fechaInicio,
                       const QString &caja, const QString &ultimaApertura)
{
    app.state<DataEnvironment>().run(QStringLiteral("CrearSesion"),
                                     {estado, fechaCierre, fechaInicio, caja, ultimaApertura});
}

void InicioSesion(App &app, bool estado, const QDateTime &fechaInicio, const QString &ultimaApertura,
                  const QString &caja)
{
    // The till goes last because its question mark stands in the WHERE. An UPDATE adds no row, so
    // for a till that has none this changes nothing: GrabaEstadoSesion has to come first.
    app.state<DataEnvironment>().run(QStringLiteral("InicioSesion"), {estado, fechaInicio, ultimaApertura, caja});
}

void CierreSesion(App &app, bool estado, const QDate &fechaCierre, const QString &caja)
{
    app.state<DataEnvironment>().run(QStringLiteral("CierreSesion"), {estado, fechaCierre, caja});
}

bool ExisteInicioCaja(App &app, const QString &caja)
{
    auto &de = app.state<DataEnvironment>();
    const QString comando = QStringLiteral("ExisteInicioCaja");
    de.run(comando, {caja});
    db::Recordset &rs = de.rs(comando);
    // The command already filters by till, Z = 0 and movement type, so one row is enough and its
    // content is not read.
    const bool hay = !rs.eof();
    rs.close();
    return hay;
}

bool HayVentasSinZeta(App &app)
{
    try {
        auto &de = app.state<DataEnvironment>();
        const QString comando = QStringLiteral("HayVentasSinZeta");
        de.run(comando, {});
        db::Recordset &rs = de.rs(comando);
        // COUNT(*) gives a row even for an empty table, so the number decides and not the mere
        // presence of a row.
        const bool hay = !rs.eof() && rs.number(QStringLiteral("Cuantos")) > 0;
        rs.close();
        return hay;
    } catch (const std::exception &e) {
        // The failure is only logged, so the caller cannot tell this false from that of an empty
        // table.
        EscribeLog(app, QStringLiteral("HayVentasSinZeta ") + TextoErrorRegistro(e));
        return false;
    }
}

} // namespace tpv
