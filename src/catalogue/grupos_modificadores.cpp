#include "catalogue/grupos_modificadores.h"

#include "catalogue/codigo_libre_calificador.h"

#include "core/app.h"
#include "core/base_principal.h"
#include "core/sub_transaction.h"
#include "platform/recordset.h"
#include "platform/statement_registry.h"

#include <QSet>

namespace tpv {

QList<GrupoModificadores> CargaGruposModificadores(App &app)
{
    auto &c = SesionPrincipal(app);
    QList<GrupoModificadores> grupos;
    for (db::Recordset rs = c.query(TPV_SQL("SELECT id, descripcion, vertodos FROM CalificadorGrupo "
                                            "ORDER BY orden, descripcion, id"));
         !rs.eof(); rs.moveNext()) {
        GrupoModificadores g;
        g.Id = rs.text(QStringLiteral("id"));
        g.Descripcion = rs.text(QStringLiteral("descripcion"));
        g.VerTodos = !rs.isNull(QStringLiteral("vertodos")) && rs.yes(QStringLiteral("vertodos"));
        grupos << g;
    }
    QList<CalificadorDeGrupo> todos;
    QHash<QString, QList<CalificadorDeGrupo>> porGrupo;
    for (db::Recordset rs = c.query(TPV_SQL("SELECT Codigo, Descripcion, grupo_id FROM Calificadores "
                                            "ORDER BY orden, Descripcion, Codigo"));
         !rs.eof(); rs.moveNext()) {
        const CalificadorDeGrupo q{rs.text(QStringLiteral("Codigo")), rs.text(QStringLiteral("Descripcion"))};
        porGrupo[rs.text(QStringLiteral("grupo_id"))] << q;
        todos << q;
    }
    std::stable_sort(todos.begin(), todos.end(), [](const CalificadorDeGrupo &a, const CalificadorDeGrupo &b) {
        return a.Descripcion.compare(b.Descripcion, Qt::CaseInsensitive) < 0;
    });
    for (GrupoModificadores &g : grupos)
        g.Calificadores = g.VerTodos ? todos : porGrupo.value(g.Id);
    return grupos;
}

std::optional<CalificadoresDeArticulo> LeeCalificadoresArticulo(App &app, const QString &codigo)
{
    const db::Recordset rs = SesionPrincipal(app).query(
        TPV_SQL("SELECT Descripcion, CalificadorObligatorio, CalificadorDefecto FROM MaestroArticulos WHERE Codigo = ?"),
        {codigo});
    if (rs.isEmpty())
        return std::nullopt;
    CalificadoresDeArticulo a;
    a.Descripcion = rs.text(QStringLiteral("Descripcion"));
    if (!rs.isNull(QStringLiteral("CalificadorObligatorio")))
        a.Obligatorio = rs.text(QStringLiteral("CalificadorObligatorio"));
    if (!rs.isNull(QStringLiteral("CalificadorDefecto")))
        a.Defecto = rs.text(QStringLiteral("CalificadorDefecto"));
    return a;
}

void RetiraCalificador(App &app, const QString &codigo)
{
    SesionPrincipal(app).execute(TPV_SQL("DELETE FROM Calificadores WHERE Codigo = ?"), {codigo});
}

std::optional<QString> CreaCalificadorEnGrupo(App &app, const QList<GrupoModificadores> &grupos,
                                              const QString &grupo, const QString &texto, QString &motivo)
{
    const QString descripcion = texto.trimmed().left(20);
    if (descripcion.isEmpty()) {
        motivo = QStringLiteral("Escriba el texto del calificador");
        return std::nullopt;
    }
    for (const GrupoModificadores &g : grupos)
        for (const CalificadorDeGrupo &q : g.Calificadores)
            if (g.Id == grupo && q.Descripcion.compare(descripcion, Qt::CaseInsensitive) == 0) {
                motivo = QStringLiteral("Ya existe el calificador ") + q.Descripcion;
                return std::nullopt;
            }
    const QString texto_codigo = DameCodigoLibreCalificador(grupos);
    if (texto_codigo.isEmpty()) {
        motivo = QStringLiteral("No quedan códigos libres para calificadores");
        return std::nullopt;
    }
    const int codigo = texto_codigo.toInt();
    auto &c = SesionPrincipal(app);
    SubTransaction t(c);
    c.execute(TPV_SQL("DELETE FROM Calificadores WHERE Codigo = ?"), {texto_codigo});
    c.execute(TPV_SQL("INSERT INTO Calificadores (Codigo, Descripcion, grupo_id, Autoborrado, orden) VALUES (?, ?, ?, ?, ?)"),
              {texto_codigo, descripcion, grupo.toInt(), false, codigo});
    t.commit();
    return texto_codigo;
}

} // namespace tpv
