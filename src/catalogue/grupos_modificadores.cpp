#include "catalogue/grupos_modificadores.h"

#include "core/app.h"
#include "core/articulos.h"
#include "core/base_principal.h"
#include "core/grupos_calificadores.h"
#include "platform/recordset.h"
#include "platform/statement_registry.h"

namespace tpv {

QList<GrupoModificadores> CargaGruposModificadores(App &app)
{
    // The one load of the groups, which the start-up ran too: the picker
    // shows the list it leaves, with each group's obligatory flag and each
    // qualifier's auto-delete flag.
    CargaCalificadores(app);
    QList<GrupoModificadores> grupos;
    const QList<GrupoCalificadores> &lista = app.state<EstadoCalificadores>().ListaGruposModificadores;
    for (qsizetype i = 1; i < lista.size(); ++i) {
        const GrupoCalificadores &g = lista.at(i);
        GrupoModificadores m;
        m.Id = QString::number(g.ID);
        m.Descripcion = g.Descripcion;
        m.VerTodos = g.VerTodos;
        m.Obligado = g.Obligado;
        for (qsizetype q = 1; q < g.ListaCalificadores.size(); ++q) {
            const DatosCalificador &c = g.ListaCalificadores.at(q);
            m.Calificadores << CalificadorDeGrupo{c.Codigo, c.Descripcion, c.Autoborrado};
        }
        grupos << m;
    }
    return grupos;
}

std::optional<CalificadoresDeArticulo> LeeCalificadoresArticulo(App &app, const QString &codigo)
{
    // From the catalogue in memory: the picker opens for every line that
    // takes qualifiers, without a query of its own.
    using Fila = ArticuloEnMemoria;
    const Fila *a = Catalogo(app).RsArticulos.busca(codigo);
    if (!a)
        return std::nullopt;
    // A null column leaves the default of its member.
    CalificadoresDeArticulo r;
    if (!a->esNulo(Fila::cDescripcion))
        r.Descripcion = a->Descripcion;
    if (!a->esNulo(Fila::cCalificadorObligatorio))
        r.Obligatorio = a->calificadorObligatorio();
    if (!a->esNulo(Fila::cCalificadorDefecto))
        r.Defecto = a->calificadorDefecto();
    return r;
}

void RetiraCalificador(App &app, const QString &codigo)
{
    SesionPrincipal(app).execute(TPV_SQL("DELETE FROM Calificadores WHERE Codigo = ?"), {codigo});
}

} // namespace tpv
