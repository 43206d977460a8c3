#include "sales/impresoras_cocina.h"

#include "core/app.h"
#include "core/data_environment.h"
#include "orders/curso_actual.h"
#include "platform/db_error.h"
#include "state/parametros_filas_creadas.h"
#include "platform/statement_registry.h"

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

QString DameDescripcionTipoPlato(App &app, const QString &codigo)
{
    const auto &tipos = app.state<CursoActual>().ListaTiposPlatos;
    for (qsizetype i = 1; i < tipos.size(); ++i)
        if (const TipoPlato &t = tipos.at(i); t.Codigo == codigo)
            return t.Descripcion;
    return {};
}

QString DameImpresoraLugar(App &app, const QString &lugar)
{
    QString impresora;
    // Every entry is examined: the last one with the code wins, as the
    // list walk always ran to its end.
    for (const ImpresoraRemota &e : app.state<EstadoDespachoCocina>().ListaImpresorasRemotas)
        if (e.Codigo.toUpper() == lugar.toUpper())
            impresora = e.impresora;
    return impresora;
}

} // namespace tpv
