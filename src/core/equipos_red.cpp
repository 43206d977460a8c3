/*
 * Keeps the terminals' registration rows through commands registered by name and run on the shared
 * DataEnvironment. Registra replaces this computer's row and BorraAnteriores deletes rows by age;
 * each works in its own SubTransaction and turns an exception into a log line.
 * RegistraEquipoAlArrancar wraps these steps in one outer transaction, which still commits when a
 * step has failed, because the step has already caught its own error.
 */
#include "core/equipos_red.h"

#include "core/base_principal.h"
#include "core/data_environment.h"
#include "core/registro_diario.h"
#include "core/sistema.h"
#include "core/sub_transaction.h"

#include "core/app.h"
#include "platform/connection.h"
#include "platform/statement_registry.h"

namespace tpv {

namespace {

// The session screens also run BorraequiponombreOnline, the delete of this
// computer's online row.
const db::CommandDef kComandosEquiposRed[] = {
    {"BorraequiponombreOnline", 1, "DELETE FROM EquiposRedonline WHERE nombreequipo = ?", nullptr, false},
    {"BorraEquipoNombre", 1, "DELETE FROM EquiposRed WHERE nombreequipo=?", nullptr, false},
    {"AgregaEquipo", 1, "INSERT INTO EquiposRed (DiaIngreso, HoraIngreso, NombreEquipo, Unidad) VALUES (?, ?, ?,?)",
     nullptr, false},
    {"BorraEquipo", 1, "DELETE FROM EquiposRed WHERE diaingreso < ?", nullptr, false},
    {"AgregaEquipoOnline", 1,
     "INSERT INTO EquiposRedOnline  (DiaIngreso, HoraIngreso, NombreEquipo, Unidad) VALUES (?, ?, ?,?)", nullptr, false},
    {"BorraEquipoOnline", 1, "DELETE FROM EquiposRedonline  WHERE diaingreso < ?", nullptr, false},
};
TPV_REGISTER_COMMANDS(kComandosEquiposRed);

// Day, time, name and drive of this computer's registration.
QVariantList DatosRegistro(App &app, const QString &nombre)
{
    // The clock is read once, so day and time stay consistent across midnight. The values follow
    // the column order of the AgregaEquipo insert.
    const QDateTime ahora = app.clock().now();
    return {ahora.date(), ahora.time().toString(QStringLiteral("HH:mm")), nombre, DameRutaPrograma(app).left(1)};
}

void Registra(App &app, const QString &fallo)
{
    try {
        auto &de = app.state<DataEnvironment>();
        const QString nombre = DameNombreEquipo(app).trimmed();
        // Delete and insert share this SubTransaction: if the insert fails, the commit is not
        // reached and the earlier row stays.
        SubTransaction tx(BasePrincipal(app).session());
        de.run(QStringLiteral("BorraEquipoNombre"), {nombre});
        de.run(QStringLiteral("AgregaEquipo"), DatosRegistro(app, nombre));
        tx.commit();
    } catch (const std::exception &) {
        EscribeLog(app, fallo);
    }
}

void BorraAnteriores(App &app, const char *comando, int dias, const QString &fallo)
{
    try {
        SubTransaction tx(BasePrincipal(app).session());
        // The comparison is strict, so the cutoff day itself is kept: with dias 2 on the 10th, the
        // cutoff is the 8th and rows of the 7th or earlier go.
        app.state<DataEnvironment>().run(QLatin1String(comando), {app.clock().today().addDays(-dias)});
        tx.commit();
    } catch (const std::exception &) {
        EscribeLog(app, fallo);
    }
}

} // namespace

void BorraEquiposAntiguos(App &app)
{
    BorraAnteriores(app, "BorraEquipo", 2, QStringLiteral("Fallo borrar nombre equipo +2 dias"));
}

namespace {
const QString kFalloRegistro = QStringLiteral("Fallo borrar o agregar nombre equipo");
} // namespace

void RegistraEquipoRed(App &app)
{
    Registra(app, kFalloRegistro);
}

void BorraEquiposOnlineAntiguos(App &app)
{
    BorraAnteriores(app, "BorraEquipoOnline", 1, QStringLiteral("Fallo borrar nombre equipoOnline +2 dias"));
}

void RegistraEquipoAlArrancar(App &app, bool borraOnlineAntiguos)
{
    try {
        // The steps do not throw their own failures, so the catch below serves mainly for a failed
        // begin or commit of this outer transaction.
        db::Transaction tx(BasePrincipal(app).session());
        BorraEquiposAntiguos(app);
        RegistraEquipoRed(app);
        if (borraOnlineAntiguos)
            BorraEquiposOnlineAntiguos(app);
        tx.commit();
    } catch (const std::exception &) {
        // nothing of the registrations was kept
        EscribeLog(app, kFalloRegistro);
    }
}

void BorraEquipoOnline(App &app)
{
    // Runs without a try, unlike the steps above, so the caller must handle a failure.
    app.state<DataEnvironment>().run(QStringLiteral("BorraequiponombreOnline"), {DameNombreEquipo(app).trimmed()});
}

} // namespace tpv
