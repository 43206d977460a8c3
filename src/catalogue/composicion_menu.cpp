/*
 * Loads and stores the dishes of set menus and reads or changes the article data that goes with
 * them. A composition is a list of PlatoComposicion: CargaComponentesMenu builds it by joining the
 * menu's lines with their articles and courses, and GrabaMenu writes the whole list back. Only the
 * article and course codes of each dish are stored; descriptions, colour, family and visibility
 * are read afresh on each load. Whether an article is out of sale lives in its own Vendible
 * column, so CambiaVisibilidad affects that article in every menu and needs no GrabaMenu.
 */
#include "catalogue/composicion_menu.h"

#include "core/app.h"
#include "core/base_principal.h"
#include "core/sub_transaction.h"
#include "platform/db_error.h"
#include "platform/recordset.h"
#include "platform/statement_registry.h"
#include "platform/vb_format.h"

namespace tpv {

QList<MenuComponible> CargaMenus(App &app)
{
    QList<MenuComponible> out;
    // The text joins both descriptions, so "Menu del dia" with button text "MENU" is shown as
    // "Menu del dia (MENU)".
    for (db::Recordset rs = SesionPrincipal(app).query(
             TPV_SQL("SELECT Codigo, Descripcion, DescripcionTactil FROM MaestroArticulos WHERE TipoArticulo = ? "
                     "ORDER BY Orden, Descripcion"),
             {QStringLiteral("M")});
         !rs.eof(); rs.moveNext())
        out << MenuComponible{rs.text(QStringLiteral("Codigo")),
                              rs.text(QStringLiteral("Descripcion")) + QStringLiteral(" (")
                                  + rs.text(QStringLiteral("DescripcionTactil")) + u')'};
    return out;
}

QList<TipoPlato> CargaTiposPlatos(App &app)
{
    QList<TipoPlato> out;
    for (db::Recordset rs = SesionPrincipal(app).query(
             TPV_SQL("SELECT Codigo, Descripcion, Color FROM TiposPlatos ORDER BY Codigo"), {});
         !rs.eof(); rs.moveNext())
        out << TipoPlato{rs.text(QStringLiteral("Codigo")), rs.text(QStringLiteral("Descripcion")),
                         rs.text(QStringLiteral("Color"))};
    return out;
}

QList<PlatoComposicion> CargaComponentesMenu(App &app, const QString &menu, bool soloPorCurso)
{
    QList<PlatoComposicion> out;
    // LineasMenus.Orden holds the code of the course, not a position, which is why it is joined to
    // TiposPlatos.Codigo. The two statements differ only in their ORDER BY: the second puts
    // MaestroArticulos.Orden before the line's Id. Both must return the same columns, since one
    // loop reads them.
    for (db::Recordset rs = SesionPrincipal(app).query(
             soloPorCurso
                 ? TPV_SQL("SELECT TiposPlatos.Color, TiposPlatos.Descripcion AS DescripcionCurso, LineasMenus.CodigoArticulo, "
                           "MaestroArticulos.CodigoFamilia, MaestroArticulos.Descripcion AS DescripcionArticulo, "
                           "MaestroArticulos.Vendible, TiposPlatos.Codigo AS CodigoCurso "
                           "FROM LineasMenus INNER JOIN MaestroArticulos ON LineasMenus.CodigoArticulo = MaestroArticulos.Codigo "
                           "INNER JOIN TiposPlatos ON LineasMenus.Orden = TiposPlatos.Codigo "
                           "WHERE LineasMenus.CodigoMenu = ? ORDER BY TiposPlatos.Codigo, LineasMenus.Id")
                 : TPV_SQL("SELECT TiposPlatos.Color, TiposPlatos.Descripcion AS DescripcionCurso, LineasMenus.CodigoArticulo, "
                     "MaestroArticulos.CodigoFamilia, MaestroArticulos.Descripcion AS DescripcionArticulo, "
                     "MaestroArticulos.Vendible, TiposPlatos.Codigo AS CodigoCurso "
                     "FROM LineasMenus INNER JOIN MaestroArticulos ON LineasMenus.CodigoArticulo = MaestroArticulos.Codigo "
                     "INNER JOIN TiposPlatos ON LineasMenus.Orden = TiposPlatos.Codigo "
                     "WHERE LineasMenus.CodigoMenu = ? ORDER BY TiposPlatos.Codigo, MaestroArticulos.Orden, LineasMenus.Id"),
             {menu});
         !rs.eof(); rs.moveNext()) {
        PlatoComposicion p;
        p.Curso = rs.text(QStringLiteral("CodigoCurso"));
        p.DescripcionCurso = rs.text(QStringLiteral("DescripcionCurso"));
        p.ColorCurso = rs.text(QStringLiteral("Color"));
        p.CodigoArticulo = rs.text(QStringLiteral("CodigoArticulo"));
        p.Descripcion = rs.text(QStringLiteral("DescripcionArticulo"));
        p.CodigoFamilia = rs.text(QStringLiteral("CodigoFamilia"));
        // A null Vendible counts as out of sale, the same rule as in EstaOculto.
        p.Oculto = rs.isNull(QStringLiteral("Vendible")) || !rs.yes(QStringLiteral("Vendible"));
        out << p;
    }
    return out;
}

bool EstaOculto(App &app, const QString &codigo)
{
    // Only database errors are turned into "out of sale"; any other exception reaches the caller.
    try {
        const db::Recordset rs = SesionPrincipal(app).query(
            TPV_SQL("SELECT Vendible FROM MaestroArticulos WHERE Codigo = ?"), {codigo});
        return rs.isEmpty() || rs.isNull(QStringLiteral("Vendible")) || !rs.yes(QStringLiteral("Vendible"));
    } catch (const db::DbError &) {
        return true;
    }
}

void GrabaMenu(App &app, const QString &menu, const QList<PlatoComposicion> &platos)
{
    auto &c = SesionPrincipal(app);
    SubTransaction t(c);
    // The old rows go first, because the composition is replaced as a whole and not merged. The
    // transaction keeps a failure in a later insert from leaving the menu without its dishes.
    c.execute(TPV_SQL("DELETE FROM LineasMenus WHERE CodigoMenu = ?"), {menu});
    c.execute(TPV_SQL("DELETE FROM Menus WHERE Codigo = ?"), {menu});
    c.execute(TPV_SQL("INSERT INTO Menus (Codigo) VALUES (?)"), {menu});
    // The dishes are inserted in list order, which the load with soloPorCurso relies on within
    // each course. An empty list leaves the menu row without dishes, and an article listed twice
    // gets two rows.
    for (const PlatoComposicion &p : platos)
        c.execute(TPV_SQL("INSERT INTO LineasMenus (CodigoMenu, CodigoArticulo, Orden) VALUES (?, ?, ?)"),
                  {menu, p.CodigoArticulo, p.Curso});
    t.commit();
}

QString DescripcionArticulo(App &app, const QString &codigo)
{
    const db::Recordset rs =
        SesionPrincipal(app).query(TPV_SQL("SELECT Descripcion FROM MaestroArticulos WHERE Codigo = ?"), {codigo});
    return rs.isEmpty() ? QString() : rs.text(QStringLiteral("Descripcion"));
}

void CambiaVisibilidad(App &app, const QString &codigo, bool ocultar)
{
    // The column says "sellable", the opposite of the parameter, hence the negation: ocultar true
    // stores false.
    SesionPrincipal(app).execute(TPV_SQL("UPDATE MaestroArticulos SET Vendible = ? WHERE Codigo = ?"),
                                 {!ocultar, codigo});
}

std::optional<ArticuloCartaMenu> LeeArticuloCartaMenu(App &app, const QString &codigo)
{
    const db::Recordset rs = SesionPrincipal(app).query(
        TPV_SQL("SELECT Descripcion, StockMax, PVP1, PVP2, PVP3, PVP4, PVP5, PVP6, PVP7, PVP8, PVP9, PVP10 "
                "FROM MaestroArticulos WHERE Codigo = ?"),
        {codigo});
    if (rs.isEmpty())
        return std::nullopt;
    ArticuloCartaMenu a;
    a.Descripcion = rs.text(QStringLiteral("Descripcion"));
    // The array counts from 0 and the columns from 1, so Pvp[0] comes from PVP1 and Pvp[9] from
    // PVP10. A null price becomes "0" and not an empty text.
    for (size_t i = 0; i < a.Pvp.size(); ++i) {
        const QString columna = QStringLiteral("PVP") + QString::number(i + 1);
        a.Pvp[i] = rs.isNull(columna) ? QStringLiteral("0") : fmt::formatNumber(rs.number(columna), QString());
    }
    // The null test comes first, so a null StockMax gives false without being read as a number.
    a.Suplementos = !rs.isNull(QStringLiteral("StockMax")) && rs.number(QStringLiteral("StockMax")) != 0;
    return a;
}

} // namespace tpv
