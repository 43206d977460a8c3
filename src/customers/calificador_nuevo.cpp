#include "customers/calificador_nuevo.h"

#include "catalogue/codigo_libre_calificador.h"
#include "core/app.h"
#include "core/base_principal.h"
#include "platform/connection.h"
#include "platform/statement_registry.h"


namespace tpv {

QString DameCodigoCalificadorLibre(App &app, const QList<GrupoModificadores> &grupos)
{
    db::Connection &c = SesionPrincipal(app);
    // The codes found stored in a group memory did not hold count as taken.
    QList<GrupoModificadores> tomados = grupos;
    tomados.append(GrupoModificadores{});
    for (;;) {
        const QString codigo = DameCodigoLibreCalificador(tomados);
        if (codigo.isEmpty())
            return codigo;
        // A stored row with the code in no group is a leftover and gives
        // way; one in a group (another till's new qualifier, or a group the
        // list did not hold) keeps its code, and the next one is tried.
        c.execute(TPV_SQL("DELETE FROM Calificadores WHERE Codigo = ? AND (grupo_id IS NULL OR grupo_id NOT IN "
                          "(SELECT id FROM CalificadorGrupo))"),
                  {codigo});
        if (c.query(TPV_SQL("SELECT Codigo FROM Calificadores WHERE Codigo = ?"), {codigo}).isEmpty())
            return codigo;
        tomados.last().Calificadores.append(CalificadorDeGrupo{codigo, {}});
    }
}

ResultadoNuevoCalificador GrabaNuevoCalificador(App &app, const QList<GrupoModificadores> &grupos,
                                                const QString &grupo, const QString &texto)
{
    const QString codigo = DameCodigoCalificadorLibre(app, grupos);
    if (codigo.isEmpty())
        return ResultadoNuevoCalificador::Lleno;
    const QString descripcion = texto.trimmed().left(20);
    db::Connection &c = SesionPrincipal(app);
    db::Recordset rs = c.query(TPV_SQL("SELECT Descripcion FROM Calificadores WHERE grupo_id = ?"), {grupo.toInt()});
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        if (rs.text(QStringLiteral("Descripcion")).toUpper() == descripcion.toUpper())
            return ResultadoNuevoCalificador::Existe;
    c.execute(TPV_SQL("INSERT INTO Calificadores (Codigo, Descripcion, grupo_id, Autoborrado, orden) VALUES (?, ?, ?, ?, ?)"),
              {codigo, descripcion, grupo.toInt(), false, codigo.toInt()});
    return ResultadoNuevoCalificador::Creado;
}

} // namespace tpv
