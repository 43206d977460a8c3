#include "startup/cargas_pendientes.h"

#include "core/app.h"
#include "core/base_principal.h"
#include "core/contiene_letra.h"
#include "core/data_environment.h"
#include "platform/recordset.h"
#include "platform/statement_registry.h"

#include <QDate>

namespace tpv {

namespace {

// A voucher is deleted by its row: the text of Observaciones is shared by
// every voucher retired for the same reason. The delete asks again that it
// be expired or spent: another till may have topped it up or extended it
// since it was read.
const db::CommandDef kComandosHorariosBonos[] = {
    {"BorraBono", 1,
     "DELETE FROM Bonos WHERE Id = ? AND ((Caduca = ? AND FechaCaduca < ?) OR Numero >= MaxBono)", nullptr, false},
    {"HorarioDes", 1, "SELECT * FROM HorarioDes ORDER BY dia,horaini", nullptr, true},
    {"Reutiliza", 1, "SELECT * FROM HorarioReutiliza ORDER BY caja, horaini", nullptr, true},
};
TPV_REGISTER_COMMANDS(kComandosHorariosBonos);

} // namespace

void BorraBonosCaducados(App &app)
{
    auto &de = app.state<DataEnvironment>();
    const QDate hoy = app.clock().today();
    for (db::Recordset rs = BasePrincipal(app).execute(
             TPV_SQL("SELECT Id, Caduca, FechaCaduca, Numero, MaxBono FROM Bonos ORDER BY Id"));
         !rs.eof(); rs.moveNext()) {
        const QDate caduca = rs.value(QStringLiteral("FechaCaduca")).toDate();
        const bool caducado = rs.yes(QStringLiteral("Caduca")) && caduca.isValid() && caduca < hoy;
        const bool gastado = rs.number(QStringLiteral("Numero")) >= rs.number(QStringLiteral("MaxBono"));
        if (caducado || gastado)
            de.run(QStringLiteral("BorraBono"), {rs.value(QStringLiteral("Id")), true, hoy});
    }
}

void CargaHorariosDes(App &app)
{
    auto &de = app.state<DataEnvironment>();
    auto &h = app.state<HorariosDescuento>();

    de.run(QStringLiteral("HorarioDes"));
    db::Recordset &des = de.rs(QStringLiteral("HorarioDes"));
    if (des.recordCount() > 0) {
        QList<HorarioDes> lista{HorarioDes{}};
        for (des.moveFirst(); !des.eof(); des.moveNext()) {
            HorarioDes d;
            d.HoraIni = des.value(QStringLiteral("HoraIni")).toTime();
            d.HoraFin = des.value(QStringLiteral("HoraFin")).toTime();
            d.importe = ACentimos(des.number(QStringLiteral("importe")));
            d.Dia = int(des.integer(QStringLiteral("Dia")));
            lista.append(d);
        }
        h.ListaHorarioDes = lista;
        h.HayHorarioDes = true;
    } else {
        h.HayHorarioDes = false;
    }

    h.HayHorarioReutiliza = false;
    de.run(QStringLiteral("Reutiliza"));
    db::Recordset &reu = de.rs(QStringLiteral("Reutiliza"));
    if (reu.recordCount() > 0) {
        QList<HorarioReutiliza> lista{HorarioReutiliza{}};
        for (reu.moveFirst(); !reu.eof(); reu.moveNext()) {
            HorarioReutiliza r;
            r.HoraIni = reu.value(QStringLiteral("HoraIni")).toTime();
            r.HoraFin = reu.value(QStringLiteral("HoraFin")).toTime();
            r.Caja = reu.text(QStringLiteral("Caja"));
            lista.append(r);
        }
        h.ListaHorarioReutiliza = lista;
        h.HayHorarioReutiliza = true;
    }
}

QString LetraDiaSemana(const QDate &dia)
{
    static const QString kLetras = QStringLiteral("LMXJVSD");
    const int d = dia.dayOfWeek();  // 1 Monday .. 7 Sunday
    return d >= 1 && d <= 7 ? kLetras.mid(d - 1, 1) : QString();
}

void CompruebaFinDeSemana(App &app)
{
    auto &t = app.state<TarifaFinDeSemana>();
    const QString letra = t.EnFinDeSemana ? LetraDiaSemana(app.clock().today()) : QString();
    t.EnFinDeSemana = ContieneLetra(letra, t.DiasFinDeSemana);
}

} // namespace tpv
