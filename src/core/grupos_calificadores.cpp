/*
 * Loads the qualifier groups with their qualifiers into EstadoCalificadores and looks up
 * qualifiers by a range of codes. The load reads the groups, then runs one more query per group,
 * builds a new list aside and puts it in the app state at the end. AtrapaPaso wraps each step, so
 * one unreadable field costs that field and not the load. The range lookup has no such wrapping,
 * and its errors go to the caller.
 */
#include "core/grupos_calificadores.h"

#include "core/app.h"
#include "core/base_principal.h"
#include "core/data_environment.h"
#include "core/errores.h"
#include "core/registro_diario.h"
#include "platform/recordset.h"
#include "platform/statement_registry.h"
#include "state/ajustes_conexion.h"

#include <QRegularExpression>

namespace tpv {

namespace {

QString textoSinNulo(const db::Recordset &rs, const QString &columna)
{
    return rs.isNull(columna) ? QString() : rs.text(columna);
}

QList<DatosCalificador> leeCalificadores(const db::Recordset &leido)
{
    // Slot 0 is put in before the first row, so real qualifiers count from 1 and an empty read
    // still gives a list of one.
    QList<DatosCalificador> lista{DatosCalificador{}};
    // Works on a copy because moving through the rows changes the recordset, and the one handed in
    // is const.
    for (db::Recordset rs = leido; !rs.eof(); rs.moveNext()) {
        // Each field on its own: a column an older database lacks leaves
        // that field empty and keeps the qualifier on its button.
        DatosCalificador q;
        AtrapaPaso([&] {
            q.Autoborrado = !rs.isNull(QStringLiteral("Autoborrado")) && rs.yes(QStringLiteral("Autoborrado"));
        });
        AtrapaPaso([&] { q.Codigo = textoSinNulo(rs, QStringLiteral("Codigo")); });
        AtrapaPaso([&] { q.Descripcion = textoSinNulo(rs, QStringLiteral("Descripcion")).trimmed(); });
        lista.append(q);
    }
    return lista;
}

// The whole number at the start of a text, 0 when it has none.
qlonglong numeroInicial(const QString &texto)
{
    // Blanks and a sign may come first: "12B" gives 12, "-5" gives -5 and "A7" gives 0.
    static const QRegularExpression kNumero(QStringLiteral("^\\s*[-+]?\\d+"));
    const auto m = kNumero.match(texto);
    return m.hasMatch() ? m.captured().trimmed().toLongLong() : 0;
}

} // namespace

void CargaCalificadores(App &app)
{
    auto &c = BasePrincipal(app);
    db::Recordset grupos;
    if (const auto r = AtrapaPaso([&] {
            grupos = c.execute(TPV_SQL("SELECT * FROM CalificadorGrupo ORDER BY orden, descripcion"));
        });
        !r) {
        // Leaves before the state is touched, so the screens go on with the groups they had.
        EscribeLog(app, QStringLiteral("CargaCalificadores ") + r.registro());
        return;
    }
    QList<GrupoCalificadores> lista{GrupoCalificadores{}};
    for (; !grupos.eof(); grupos.moveNext()) {
        GrupoCalificadores g;
        AtrapaPaso([&] { g.Descripcion = textoSinNulo(grupos, QStringLiteral("Descripcion")).trimmed(); });
        AtrapaPaso([&] { g.ID = short(grupos.integer(QStringLiteral("ID"))); });
        AtrapaPaso([&] { g.Obligado = !grupos.isNull(QStringLiteral("Obligado")) && grupos.yes(QStringLiteral("Obligado")); });
        AtrapaPaso([&] { g.VerTodos = !grupos.isNull(QStringLiteral("VerTodos")) && grupos.yes(QStringLiteral("VerTodos")); });
        AtrapaPaso([&] {
            // Needs VerTodos and ID from the steps above, since they choose the query and its
            // parameter; reading them later would load every group as number 0.
            g.ListaCalificadores = leeCalificadores(
                g.VerTodos ? c.execute(TPV_SQL("SELECT * FROM Calificadores ORDER BY Descripcion"))
                           : c.execute(TPV_SQL("SELECT * FROM Calificadores WHERE grupo_id = ? ORDER BY Orden, Descripcion"),
                                       {g.ID}));
        });
        lista.append(g);
    }
    app.state<EstadoCalificadores>().ListaGruposModificadores = lista;
}

db::Recordset DameCalificadoresEntre(App &app, const QString &desde, const QString &hasta)
{
    // Both bounds are turned into numbers here, so the two dialects get the same limits: "10" and
    // "20X" ask for 10 to 20.
    const QVariantList limites{numeroInicial(desde), numeroInicial(hasta)};
    if (app.state<AjustesConexion>().EsSqlServer)
        return BasePrincipal(app).execute(
            // The leading number of the code, as the desktop val() reads it:
            // a code without one is in no range and fails nothing.
            TPV_SQL_SERVIDOR("SELECT Codigo, Descripcion FROM Calificadores "
                             "WHERE CAST(substring(CAST(Codigo AS text) FROM '^\\s*([0-9]{1,9})') AS integer) "
                             "BETWEEN ? AND ? ORDER BY Descripcion"),
            limites);
    return BasePrincipal(app).execute(
        TPV_SQL_ESCRITORIO("SELECT Codigo, Descripcion FROM Calificadores WHERE val(Codigo) BETWEEN ? AND ? "
                           "ORDER BY Descripcion"),
        limites);
}

} // namespace tpv
