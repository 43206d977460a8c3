#include "startup/impresoras_remotas.h"

#include "core/app.h"
#include "core/data_environment.h"
#include "platform/db_error.h"
#include "platform/statement_registry.h"
#include "state/ajustes_conexion.h"
#include "state/despacho_cocina.h"
#include "state/parametros_filas_creadas.h"

namespace tpv {

namespace {

bool dadoImpresora(const QString &valor) { return !valor.trimmed().isEmpty() && valor.trimmed() != u"-"; }

} // namespace

bool HayImpresorasEmergencia(App &app)
{
    for (db::Recordset rs = app.state<DataEnvironment>().Connection2().execute(
             TPV_SQL_LOCAL("SELECT Emergencias FROM ImpresorasCocina WHERE Emergencias IS NOT NULL"));
         !rs.eof(); rs.moveNext())
        if (rs.yes(QStringLiteral("Emergencias")))
            return true;
    return false;
}

void CargaImpresorasCocina(App &app, bool modoOffline)
{
    auto &de = app.state<DataEnvironment>();
    const short perfil = app.state<ParametrosFilasCreadas>().CocinaPerfil;
    const bool emergencias = modoOffline && HayImpresorasEmergencia(app);
    // A row without a profile belongs to profile 1, as its entry says.
    db::Recordset rs =
        perfil > 0 ? de.Connection2().execute(TPV_SQL_LOCAL("SELECT Codigo, Impresora, ImpresionDirecta, OrdenadorRemoto, PuertoVirtual, "
                                                            "EspacioCab, EspacioPie, Grupo, Emergencias FROM ImpresorasCocina "
                                                            "WHERE COALESCE(Grupo, 1) = ? ORDER BY Id"),
                                              {int(perfil)})
                   : de.Connection2().execute(TPV_SQL_LOCAL("SELECT Codigo, Impresora, ImpresionDirecta, OrdenadorRemoto, PuertoVirtual, "
                                                            "EspacioCab, EspacioPie, Grupo, Emergencias FROM ImpresorasCocina ORDER BY Id"));
    QList<ImpresoraRemota> lista;
    for (; !rs.eof(); rs.moveNext()) {
        const bool deEmergencia = rs.yes(QStringLiteral("Emergencias"));
        if (deEmergencia != emergencias)
            continue;
        ImpresoraRemota e;
        e.Codigo = rs.text(QStringLiteral("Codigo"));
        e.impresora = rs.text(QStringLiteral("Impresora")).isEmpty() ? e.Codigo : rs.text(QStringLiteral("Impresora"));
        const bool directa = rs.yes(QStringLiteral("ImpresionDirecta"));
        const QString ordenador = rs.text(QStringLiteral("OrdenadorRemoto"));
        const QString puerto = rs.text(QStringLiteral("PuertoVirtual"));
        if (directa && dadoImpresora(ordenador) && dadoImpresora(puerto)) {
            e.OrdenadorRemoto = ordenador;
            e.PuertoVirtual = puerto;
        }
        if (!rs.isNull(QStringLiteral("EspacioCab")))
            e.espaciocab = int(rs.integer(QStringLiteral("EspacioCab")));
        if (!rs.isNull(QStringLiteral("EspacioPie")))
            e.espaciopie = int(rs.integer(QStringLiteral("EspacioPie")));
        if (!rs.isNull(QStringLiteral("Grupo")))
            e.Grupo = int(rs.integer(QStringLiteral("Grupo")));
        lista << e;
    }
    app.state<EstadoDespachoCocina>().ListaImpresorasRemotas = lista;
}

void CargaImpresorasRemotas(App &app)
{
    CargaImpresorasCocina(app, app.state<AjustesConexion>().ModoOffline);
}

void PonPerfilCocina(App &app, short perfil)
{
    short &actual = app.state<ParametrosFilasCreadas>().CocinaPerfil;
    if (perfil == actual)
        return;
    actual = perfil;
    CargaImpresorasRemotas(app);
}

} // namespace tpv
