/*
 * Expands family codes into the lowest families below them, builds an SQL condition from the
 * result, and reads a print group out of a family's touch text. DameFiltroSqlFamilias relies on
 * ExpandeFamilias, which walks down from each code in turn, and the walk asks DameSubfamilias for
 * one level at a time. Lists travel between them as text joined by commas.
 */
#include "core/familias_filtro.h"

#include "core/app.h"
#include "core/base_principal.h"
#include "core/descripciones_codigos.h"
#include "platform/statement_registry.h"

#include <QSet>
#include <QStringList>

namespace tpv {

QString DameSubfamilias(App &app, const QString &familia)
{
    try {
        db::Recordset rs = BasePrincipal(app).execute(TPV_SQL("SELECT Codigo FROM MaestroFamilia WHERE Padre = ?"), {familia});
        QStringList hijas;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            hijas << rs.text(QStringLiteral("Codigo"));
        if (!hijas.isEmpty())
            return hijas.join(u',');
    } catch (const std::exception &) {
    }
    // The family's own code is what expande takes as the sign of a family without children, so a
    // failed query also ends the walk here.
    return familia;
}

namespace {

// Appends to `salida` the families below `familia` with no sub-families;
// `camino` holds the families being expanded above it.
void expande(App &app, const QString &familia, QSet<QString> &camino, QStringList &salida)
{
    // An empty code keeps its place without a query, which would otherwise look for families whose
    // Padre is empty.
    if (familia.isEmpty()) {
        salida << familia;
        return;
    }
    const QString hijas = DameSubfamilias(app, familia);
    if (hijas == familia || camino.contains(familia)) {
        salida << familia;
        return;
    }
    // Only the branch being walked is held, so a family reached through two separate branches is
    // expanded in both. If A has children B and C, and B has child A, the walk goes A, B, meets A
    // again and adds it, then adds C: "A,C".
    camino.insert(familia);
    for (const QString &h : hijas.split(u',')) {
        if (h == familia || camino.contains(h))
            salida << h;  // a family under itself ends the expansion there
        else
            expande(app, h, camino, salida);
    }
    camino.remove(familia);
}

} // namespace

QString ExpandeFamilias(App &app, const QString &lista)
{
    QStringList salida;
    for (const QString &f : lista.split(u',')) {
        QSet<QString> camino;
        expande(app, f, camino, salida);
    }
    // ",5" becomes "5", while "5,,7" keeps its empty place.
    while (!salida.isEmpty() && salida.first().isEmpty())
        salida.removeFirst();
    return salida.join(u',');
}

QString DameFiltroSqlFamilias(App &app, QString &lista, bool primera, QVariantList &valores)
{
    lista = ExpandeFamilias(app, lista);
    const QString enlace = primera ? QString() : QStringLiteral(" AND");
    if (!lista.contains(u',')) {
        valores << lista;
        return enlace + QStringLiteral(" codigofamilia = ?");
    }
    QStringList partes;
    for (const QString &f : lista.split(u',')) {
        valores << f;
        partes << QStringLiteral("codigofamilia = ?");
    }
    // The brackets keep the ORs together: AND binds tighter, so without them the conditions before
    // this one would apply to the first code alone.
    return enlace + QStringLiteral(" (") + partes.join(QStringLiteral(" OR ")) + u')';
}

int GrupoImpresionFamilia(App &app, const QString &familia)
{
    const QString texto = DameDescripcionTactilFamilia(app, familia);
    const qsizetype almohadilla = texto.indexOf(u'#');
    if (almohadilla < 0 || almohadilla + 1 >= texto.size())
        return 0;
    // Only the first "#" counts, so "A#x#3" gives 0 although a valid digit follows later.
    const QChar c = texto.at(almohadilla + 1);
    if (c < u'1' || c > u'5')
        return 0;
    return c.unicode() - u'0';
}

} // namespace tpv
