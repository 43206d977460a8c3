/*
 * Searches the article master for a text and turns the rows found into plain values. One path
 * serves general searches with optional filters, the other the text typed in the search box, which
 * matches differently in a shop and in a restaurant. Both wrap the text as a literal LIKE pattern,
 * bind it as a parameter and feed the same row reader, which takes columns by name, so the article
 * SELECTs here must keep the same column names. The row limit is written into the SQL.
 */
#include "backoffice/busqueda_articulos.h"

#include "core/app.h"
#include "core/base_principal.h"
#include "core/data_environment.h"
#include "platform/statement_registry.h"

#include <algorithm>

namespace tpv {

namespace {

// The text as a LIKE pattern of itself: its wildcards and the escape mark
// taken literally.
QString patronLiteral(const QString &t)
{
    QString p;
    for (const QChar ch : t) {
        // The escape mark is escaped too, or a typed backslash would act on the character after
        // it. Typing 10%_A gives 10\%\_A, which reads as the text itself only under the ESCAPE
        // clause the statements carry.
        if (ch == u'\\' || ch == u'%' || ch == u'_')
            p += u'\\';
        p += ch;
    }
    return p;
}

} // namespace

db::Recordset BuscaArticulos(App &app, const QString &texto, bool soloCompras, const QString &familia, bool soloNombre,
                             bool soloVendibles)
{
    // LIMIT is a literal in the SQL text, so a change of the constant alone must stop the build
    // here.
    static_assert(kMaximoArticulosBuscados == 200, "the statements below list 200 rows");
    auto &c = BasePrincipal(app);
    const QString t = texto.trimmed();
    const int compras = soloCompras ? 1 : 0;
    // Without a text only the filters apply, and this is the only statement that looks at
    // Vendible. Each filter is switched off by its own bound value, 0 for a flag and the empty
    // string for the family, which is why familia is bound twice. COALESCE keeps articles with a
    // null type: NULL NOT IN (...) is not true and would drop them.
    if (t.isEmpty())
        return c.execute(TPV_SQL("SELECT Codigo, Descripcion, CodigoFamilia, PVP1, PVP2, PVP3, PVP4, PVP5, PVP6, PVP7, "
                                 "PVP8, PVP9, PVP10, IvaCompra, IVAarticulo, TipoArticulo, Stock, "
                                 "(SELECT f.Descripcion FROM MaestroFamilia f WHERE f.Codigo = MaestroArticulos.CodigoFamilia) "
                                 "AS Familia FROM MaestroArticulos "
                                 "WHERE COALESCE(TipoArticulo, '') NOT IN ('C', 'X') AND (? = 0 OR EsCompra <> 0) "
                                 "AND (? = '' OR CodigoFamilia = ?) AND (? = 0 OR Vendible <> 0) "
                                 "ORDER BY Descripcion, Codigo LIMIT 200"),
                         {compras, familia, familia, soloVendibles ? 1 : 0});
    const QString contiene = u'%' + patronLiteral(t) + u'%';
    if (soloNombre)
        return c.execute(TPV_SQL("SELECT Codigo, Descripcion, CodigoFamilia, PVP1, PVP2, PVP3, PVP4, PVP5, PVP6, PVP7, "
                                 "PVP8, PVP9, PVP10, IvaCompra, IVAarticulo, TipoArticulo, Stock, "
                                 "(SELECT f.Descripcion FROM MaestroFamilia f WHERE f.Codigo = MaestroArticulos.CodigoFamilia) "
                                 "AS Familia FROM MaestroArticulos "
                                 "WHERE COALESCE(TipoArticulo, '') NOT IN ('C', 'X') AND (? = 0 OR EsCompra <> 0) "
                                 "AND (? = '' OR CodigoFamilia = ?) AND Descripcion LIKE ? ESCAPE '\\' "
                                 "ORDER BY Descripcion, Codigo LIMIT 200"),
                         {compras, familia, familia, contiene});
    // The parentheses round the OR list keep the type, purchase and family filters in force for
    // every alternative. Values follow the placeholders by position: three filter values, three
    // patterns, the plain text for six barcodes and the family code, and a last pattern for the
    // family's description.
    return c.execute(TPV_SQL("SELECT Codigo, Descripcion, CodigoFamilia, PVP1, PVP2, PVP3, PVP4, PVP5, PVP6, PVP7, "
                             "PVP8, PVP9, PVP10, IvaCompra, IVAarticulo, TipoArticulo, Stock, "
                             "(SELECT f.Descripcion FROM MaestroFamilia f WHERE f.Codigo = MaestroArticulos.CodigoFamilia) "
                             "AS Familia FROM MaestroArticulos "
                             "WHERE COALESCE(TipoArticulo, '') NOT IN ('C', 'X') AND (? = 0 OR EsCompra <> 0) "
                             "AND (? = '' OR CodigoFamilia = ?) AND ("
                             "Codigo LIKE ? ESCAPE '\\' OR Descripcion LIKE ? ESCAPE '\\' OR DescripcionTactil LIKE ? ESCAPE '\\' "
                             "OR CodigoBarras = ? OR CodigoBarras2 = ? OR CodigoBarras3 = ? OR CodigoBarras4 = ? "
                             "OR CodigoBarras5 = ? OR CodigoBarras6 = ? OR CodigoFamilia = ? "
                             "OR CodigoFamilia IN (SELECT Codigo FROM MaestroFamilia WHERE Descripcion LIKE ? ESCAPE '\\')) "
                             "ORDER BY Descripcion, Codigo LIMIT 200"),
                     {compras, familia, familia, contiene, contiene, contiene, t, t, t, t, t, t, t, contiene});
}

namespace {

QList<ArticuloBuscado> articulosDe(db::Recordset &rs)
{
    QList<ArticuloBuscado> articulos;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        ArticuloBuscado a;
        a.Codigo = rs.text(QStringLiteral("Codigo"));
        a.Descripcion = rs.text(QStringLiteral("Descripcion"));
        a.PVP1 = rs.number(QStringLiteral("PVP1"));
        a.CodigoFamilia = rs.text(QStringLiteral("CodigoFamilia"));
        a.IvaCompra = rs.number(QStringLiteral("IvaCompra"));
        a.IvaArticulo = rs.number(QStringLiteral("IVAarticulo"));
        // Pvp counts from 0 and the columns from 1: Pvp[0] is PVP1, held in its own field as well,
        // and Pvp[9] is PVP10.
        for (int i = 0; i < 10; ++i)
            a.Pvp[std::size_t(i)] = rs.number(QStringLiteral("PVP") + QString::number(i + 1));
        a.TipoArticulo = rs.text(QStringLiteral("TipoArticulo"));
        a.Stock = rs.number(QStringLiteral("Stock"));
        a.Familia = rs.text(QStringLiteral("Familia"));
        articulos.append(a);
    }
    return articulos;
}

// Whether the text is a whole number written in digits alone.
bool esNumeroEntero(const QString &t)
{
    // Empty text is refused first because all_of is true for an empty range. Signs, decimal points
    // and blanks fail too, so the barcode comparison without leading zeros is used only for the
    // digits 0 to 9.
    return !t.isEmpty() && std::all_of(t.cbegin(), t.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

} // namespace

QList<ArticuloBuscado> ArticulosBuscados(App &app, const QString &texto, bool soloCompras, const QString &familia,
                                         bool soloNombre, bool soloVendibles)
{
    db::Recordset rs = BuscaArticulos(app, texto, soloCompras, familia, soloNombre, soloVendibles);
    return articulosDe(rs);
}

// Runs one of three statements. In the restaurant one, a typed 12345 finds the barcode 0012345, as
// LTRIM strips both to 12345. Its test for a non-blank CodigoBarras matters for a typed 0, which
// strips to nothing and would otherwise match every blank barcode.
QList<ArticuloBuscado> ArticulosTecleados(App &app, const QString &texto, bool tienda, bool porNombre)
{
    static_assert(kMaximoArticulosBuscados == 200, "the statements below list 200 rows");
    auto &c = BasePrincipal(app);
    // Blanks typed count in the match. An empty text gives %%, which matches every description
    // that is not null.
    const QString contiene = u'%' + patronLiteral(texto) + u'%';
    db::Recordset rs;
    // A shop compares all six barcodes exactly, so leading zeros count there; tienda also wins
    // over porNombre when both are set.
    if (tienda) {
        rs = c.execute(TPV_SQL("SELECT Codigo, Descripcion, CodigoFamilia, PVP1, PVP2, PVP3, PVP4, PVP5, PVP6, PVP7, "
                               "PVP8, PVP9, PVP10, IvaCompra, IVAarticulo, TipoArticulo, Stock, "
                               "(SELECT f.Descripcion FROM MaestroFamilia f WHERE f.Codigo = MaestroArticulos.CodigoFamilia) "
                               "AS Familia FROM MaestroArticulos "
                               "WHERE COALESCE(TipoArticulo, '') NOT IN ('C', 'X') AND (Descripcion LIKE ? ESCAPE '\\' "
                               "OR Codigo = ? OR CodigoBarras = ? OR CodigoBarras2 = ? OR CodigoBarras3 = ? "
                               "OR CodigoBarras4 = ? OR CodigoBarras5 = ? OR CodigoBarras6 = ?) "
                               "ORDER BY Descripcion LIMIT 200"),
                       {contiene, texto, texto, texto, texto, texto, texto, texto});
    } else if (porNombre) {
        rs = c.execute(TPV_SQL("SELECT Codigo, Descripcion, CodigoFamilia, PVP1, PVP2, PVP3, PVP4, PVP5, PVP6, PVP7, "
                               "PVP8, PVP9, PVP10, IvaCompra, IVAarticulo, TipoArticulo, Stock, "
                               "(SELECT f.Descripcion FROM MaestroFamilia f WHERE f.Codigo = MaestroArticulos.CodigoFamilia) "
                               "AS Familia FROM MaestroArticulos "
                               "WHERE COALESCE(TipoArticulo, '') NOT IN ('C', 'X') AND Descripcion LIKE ? ESCAPE '\\' "
                               "ORDER BY Descripcion LIMIT 200"),
                       {contiene});
    } else {
        // A barcode held with leading zeros reads as the number typed.
        rs = c.execute(TPV_SQL("SELECT Codigo, Descripcion, CodigoFamilia, PVP1, PVP2, PVP3, PVP4, PVP5, PVP6, PVP7, "
                               "PVP8, PVP9, PVP10, IvaCompra, IVAarticulo, TipoArticulo, Stock, "
                               "(SELECT f.Descripcion FROM MaestroFamilia f WHERE f.Codigo = MaestroArticulos.CodigoFamilia) "
                               "AS Familia FROM MaestroArticulos "
                               "WHERE COALESCE(TipoArticulo, '') NOT IN ('C', 'X') AND (Descripcion LIKE ? ESCAPE '\\' "
                               "OR Codigo = ? OR CodigoBarras = ? "
                               "OR (? = 1 AND CodigoBarras <> '' AND LTRIM(CodigoBarras, '0') = LTRIM(?, '0'))) "
                               "ORDER BY Descripcion LIMIT 200"),
                       {contiene, texto, texto, esNumeroEntero(texto) ? 1 : 0, texto});
    }
    return articulosDe(rs);
}

} // namespace tpv
