#include "startup/impresoras_remotas.h"

#include "core/app.h"
#include "core/data_environment.h"
#include "platform/db_error.h"
#include "platform/statement_registry.h"
#include "state/despacho_cocina.h"
#include "state/parametros_filas_creadas.h"

namespace tpv {

void CargaImpresorasRemotas(App &app)
{
    auto &de = app.state<DataEnvironment>();
    const short perfil = app.state<ParametrosFilasCreadas>().CocinaPerfil;
    db::Recordset rs =
        perfil > 0 ? de.Connection2().execute(TPV_SQL_LOCAL("SELECT Codigo, Impresora, OrdenadorRemoto, PuertoVirtual, EspacioCab, EspacioPie, Grupo "
                                                            "FROM ImpresorasCocina WHERE Grupo = ? ORDER BY Id"),
                                              {int(perfil)})
                   : de.Connection2().execute(TPV_SQL_LOCAL("SELECT Codigo, Impresora, OrdenadorRemoto, PuertoVirtual, EspacioCab, EspacioPie, Grupo "
                                                            "FROM ImpresorasCocina ORDER BY Id"));
    QList<ImpresoraRemota> lista;
    for (; !rs.eof(); rs.moveNext()) {
        ImpresoraRemota e;
        e.Codigo = rs.text(QStringLiteral("Codigo"));
        e.impresora = rs.isNull(QStringLiteral("Impresora")) ? e.Codigo : rs.text(QStringLiteral("Impresora"));
        if (!rs.isNull(QStringLiteral("OrdenadorRemoto")))
            e.OrdenadorRemoto = rs.text(QStringLiteral("OrdenadorRemoto"));
        if (!rs.isNull(QStringLiteral("PuertoVirtual")))
            e.PuertoVirtual = rs.text(QStringLiteral("PuertoVirtual"));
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

} // namespace tpv
