#include "kitchen/impresoras_cocina.h"

#include "core/app.h"
#include "state/estado_curso_actual.h"

namespace tpv {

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
