/*
 * Decides whether this till may number sales in a series of its own while the server is out of
 * reach. MotivoSinSerieOffline holds the rule, and the steps that prepare and make the move act on
 * its answer, where an empty text means the letter is usable. CompruebaSerieOffline runs while the
 * server is still there and records the letter for other tills to see; ActivaSerieOffline later
 * puts it into SerieTerminal. SerieOfflineEnUso marks that change as done.
 */
#include "startup/serie_offline.h"

#include "core/app.h"
#include "core/avisos.h"
#include "core/base_principal.h"
#include "core/numeracion.h"
#include "core/registro_diario.h"
#include "core/sistema.h"
#include "core/reconexion.h"
#include "platform/statement_registry.h"
#include "startup/actualiza_esquema.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_conexion.h"

namespace tpv {

namespace {

const QChar kSalto(13);

QString avisoSinSerie(const QString &motivo)
{
    return QStringLiteral("Este terminal no tiene una serie propia para vender en OFFLINE: ") + motivo + kSalto
           + QStringLiteral("Si se pierde el servidor no venderá en OFFLINE. Ponga en el parámetro local SERIE_OFFLINE "
                            "una letra que no use ningún otro terminal.");
}

} // namespace

QString MotivoSinSerieOffline(App &app)
{
    const auto &caja = app.state<AjustesCaja>();
    const QString serie = caja.SerieOffline.trimmed();
    if (serie.isEmpty())
        return QStringLiteral("no tiene SERIE_OFFLINE");
    if (!EsSerieDocumentoValida(serie))
        return QStringLiteral("la serie «%1» no es válida, debe ser una sola letra").arg(serie);
    // After ActivaSerieOffline, SerieTerminal is the offline letter itself and would be rejected
    // here. The empty text used then never matches, since serie is not empty at this point.
    const QString propia = caja.SerieOfflineEnUso ? QString() : caja.SerieTerminal;
    if (serie.compare(propia, Qt::CaseInsensitive) == 0)
        return QStringLiteral("la serie «%1» es la serie normal del terminal").arg(serie);
    try {
        // This till's row is left out because CompruebaSerieOffline writes the same letter there.
        // With B set here, another row clashes whether it has b in SERIE or B in SerieOffline.
        const db::Recordset otros = BasePrincipal(app).execute(
            TPV_SQL("SELECT NombreEquipo FROM EquiposRedOnline WHERE NombreEquipo <> ? "
                    "AND (UPPER(SERIE) = UPPER(?) OR UPPER(SerieOffline) = UPPER(?))"),
            {DameNombreEquipo(app).trimmed(), serie, serie});
        if (!otros.eof())
            return QStringLiteral("la serie «%1» la usa también el terminal %2")
                .arg(serie, otros.text(QStringLiteral("NombreEquipo")).trimmed());
    } catch (const db::DbError &e) {
        // Terminals of an older database: only the letter is checked.
        EscribeLog(app, QStringLiteral("No se pueden mirar las series de los terminales: ") + e.message());
    }
    return {};
}

void CompruebaSerieOffline(App &app)
{
    const auto &aj = app.state<AjustesConexion>();
    if (!aj.EsSqlServer || aj.ModoOffline || !aj.ConBaseOffline || !aj.BaseOfflineDisponible)
        return;
    CreaCampoSerieOffline(app);
    try {
        // Written before the check, so that of two tills starting with one letter, the later to
        // check finds the other's row.
        BasePrincipal(app).execute(TPV_SQL("UPDATE EquiposRedOnline SET SerieOffline = ? WHERE NombreEquipo = ?"),
                                   {app.state<AjustesCaja>().SerieOffline.trimmed(), DameNombreEquipo(app).trimmed()});
    } catch (const db::DbError &e) {
        EscribeLog(app, QStringLiteral("No se pudo anotar la serie de OFFLINE: ") + e.message());
    }
    const QString motivo = MotivoSinSerieOffline(app);
    if (motivo.isEmpty())
        return;
    EscribeLog(app, QStringLiteral("Sin serie propia de OFFLINE: ") + motivo);
    app.state<EstadoReconexion>().PasaAOffline = nullptr;
    Aviso(app, avisoSinSerie(motivo));
}

bool ActivaSerieOffline(App &app)
{
    auto &caja = app.state<AjustesCaja>();
    auto &aj = app.state<AjustesConexion>();
    // A repeated call ends here, with no second check or change of series.
    if (!aj.EsSqlServer || caja.SerieOfflineEnUso)
        return true;
    const QString motivo = MotivoSinSerieOffline(app);
    if (!motivo.isEmpty()) {
        aj.VentaOfflineSinSerie = true;
        EscribeLog(app, QStringLiteral("Sin serie propia de OFFLINE, no se vende en OFFLINE: ") + motivo);
        AvisoImportante(app, avisoSinSerie(motivo));
        return false;
    }
    aj.VentaOfflineSinSerie = false;
    // Letter and flag change together: without the flag, the next check would take the offline
    // letter for the till's normal one.
    caja.SerieTerminal = caja.SerieOffline.trimmed();
    caja.SerieOfflineEnUso = true;
    EscribeLog(app, QStringLiteral("Se vende en OFFLINE con la serie ") + caja.SerieTerminal);
    return true;
}

QString TextoVentaOfflineSinSerie()
{
    return QStringLiteral("No se puede vender en OFFLINE: este terminal no tiene una serie propia (parámetro local "
                          "SERIE_OFFLINE) y sus números coincidirían con los de otro terminal.");
}

} // namespace tpv
