/*
 * Reads one article into an editable card and writes the corrected card back. Loading looks the
 * text up as an article code first and as a barcode second, then turns null columns into the
 * defaults the card works with. Saving needs two cards, the corrected one and the one first read:
 * inside a transaction it reads the article again through the same loader, compares it with the
 * first card, checks the barcodes and updates the row. The article cache is reloaded after the
 * commit, so a refused save leaves it alone.
 */
#include "backoffice/ficha_articulo_edicion.h"

#include "core/app.h"
#include "core/articulos.h"
#include "core/base_principal.h"
#include "platform/connection.h"
#include "platform/statement_registry.h"

#include <QStringList>

#include <tuple>

namespace tpv {

namespace {

FichaEdicion fichaEdicionDe(App &app, const db::Recordset &rs)
{
    FichaEdicion f;
    f.Codigo = rs.text(QStringLiteral("Codigo"));
    f.CodigoBarras = rs.text(QStringLiteral("CodigoBarras"));
    f.Descripcion = rs.text(QStringLiteral("Descripcion"));
    f.DescripcionTactil = rs.text(QStringLiteral("DescripcionTactil"));
    // Column names count from 1 and the array from 0: i = 0 reads PVP1 and i = 9 reads PVP10. The
    // null flag is kept beside the number so that a price never given can be told from a price of
    // zero.
    for (int i = 0; i < 10; ++i) {
        const QString col = QStringLiteral("PVP") + QString::number(i + 1);
        f.PvpNulo[std::size_t(i)] = rs.isNull(col);
        f.Pvp[std::size_t(i)] = rs.number(col);
    }
    // Here the offset is 2, as the main barcode is a field of its own: i = 0 reads CodigoBarras2
    // and i = 4 reads CodigoBarras6. Null becomes "0", which esCodigoBarras takes as no barcode.
    for (int i = 0; i < 5; ++i) {
        const QString col = QStringLiteral("CodigoBarras") + QString::number(i + 2);
        f.CodigosBarrasExtra[std::size_t(i)] = rs.isNull(col) ? QStringLiteral("0") : rs.text(col);
    }
    if (!rs.isNull(QStringLiteral("Orden")))
        f.Orden = int(rs.integer(QStringLiteral("Orden")));
    f.Vendible = !rs.isNull(QStringLiteral("Vendible")) && rs.yes(QStringLiteral("Vendible"));
    f.Color = rs.isNull(QStringLiteral("Color")) ? QString::fromLatin1(kColorFondoFicha) : rs.text(QStringLiteral("Color"));
    f.ColorTexto = rs.isNull(QStringLiteral("ColorTexto")) ? QStringLiteral("0") : rs.text(QStringLiteral("ColorTexto"));
    f.Foto = rs.isNull(QStringLiteral("Foto")) ? QStringLiteral("SINFOTO") : rs.text(QStringLiteral("Foto"));
    f.Costo = rs.number(QStringLiteral("Costo"));
    f.Stock = rs.number(QStringLiteral("Stock")) - DameCantidadVendidaSinZeta(app, f.Codigo);
    return f;
}

// Blanks around the text do not count, so " 0 " is no barcode either, but "00" is one.
bool esCodigoBarras(const QString &b) { return !b.trimmed().isEmpty() && b.trimmed() != QStringLiteral("0"); }

} // namespace

std::optional<FichaEdicion> CargaFichaArticulo(App &app, const QString &codigoOBarras)
{
    db::Connection &c = SesionPrincipal(app);
    db::Recordset rs = c.query(TPV_SQL("SELECT Codigo, CodigoBarras, Descripcion, DescripcionTactil, PVP1, PVP2, PVP3, PVP4, "
                                       "PVP5, PVP6, PVP7, PVP8, PVP9, PVP10, CodigoBarras2, CodigoBarras3, CodigoBarras4, "
                                       "CodigoBarras5, CodigoBarras6, Orden, Vendible, Color, ColorTexto, Foto, Costo, Stock "
                                       "FROM MaestroArticulos WHERE Codigo = ?"),
                               {codigoOBarras});
    // The barcode search is a second try, made when no code matched. Text that is empty or "0" is
    // not searched, because "0" is what articles without a barcode hold. A row carrying the
    // barcode in two of the columns still comes back once.
    if (rs.isEmpty() && esCodigoBarras(codigoOBarras))
        rs = c.query(TPV_SQL("SELECT Codigo, CodigoBarras, Descripcion, DescripcionTactil, PVP1, PVP2, PVP3, PVP4, "
                             "PVP5, PVP6, PVP7, PVP8, PVP9, PVP10, CodigoBarras2, CodigoBarras3, CodigoBarras4, "
                             "CodigoBarras5, CodigoBarras6, Orden, Vendible, Color, ColorTexto, Foto, Costo, Stock "
                             "FROM MaestroArticulos WHERE CodigoBarras = ? OR CodigoBarras2 = ? OR CodigoBarras3 = ?"),
                     {codigoOBarras, codigoOBarras, codigoOBarras});
    if (rs.recordCount() != 1)
        return std::nullopt;
    rs.moveFirst();
    return fichaEdicionDe(app, rs);
}

void GrabaFichaArticulo(App &app, const FichaEdicion &f, const FichaEdicion &leida)
{
    // Empty and "0" entries stay out of this list, so several unused barcode boxes are not taken
    // for repeats.
    QStringList barras;
    if (esCodigoBarras(f.CodigoBarras))
        barras << f.CodigoBarras.trimmed();
    for (const QString &b : f.CodigosBarrasExtra)
        if (esCodigoBarras(b))
            barras << b.trimmed();
    db::Connection &c = SesionPrincipal(app);
    db::Transaction tr(c);
    // The row is held, then compared with what the card read: a save over
    // another till's change to the article is refused. Stock and cost move
    // with sales and receipts and are not the card's to write.
    if (c.engine() == db::Engine::PostgreSQL)
        c.query(TPV_SQL_SERVIDOR("SELECT Codigo FROM MaestroArticulos WHERE Codigo = ? FOR UPDATE"), {f.Codigo});
    // Both cards come from the same loader, so a null colour reads as the same default each time
    // and does not look like a change. The result is empty when the article has been deleted
    // meanwhile.
    const std::optional<FichaEdicion> ahora = CargaFichaArticulo(app, f.Codigo);
    // std::tie holds references, not copies: both cards must live until the comparison ends.
    const auto editables = [](const FichaEdicion &x) {
        return std::tie(x.Codigo, x.CodigoBarras, x.Descripcion, x.DescripcionTactil, x.Pvp, x.CodigosBarrasExtra, x.Orden,
                        x.Vendible, x.Color, x.ColorTexto, x.Foto);
    };
    if (!ahora || editables(*ahora) != editables(leida))
        throw FichaRechazada(QStringLiteral("Otro terminal ha cambiado este artículo mientras se editaba la ficha. "
                                            "Vuelva a abrirla para ver sus datos actuales."));
    // indexOf gives the first position of a value, so a later repeat shows as a different index:
    // with A, B, A the third entry finds 0 instead of 2. The query then looks for the barcode in
    // the six columns of the other articles.
    for (int i = 0; i < barras.size(); ++i) {
        if (barras.indexOf(barras[i]) != i)
            throw FichaRechazada(QStringLiteral("El código de barras ") + barras[i] + QStringLiteral(" está repetido en la ficha"));
        const db::Recordset otro = c.query(
            TPV_SQL("SELECT Codigo, Descripcion FROM MaestroArticulos WHERE Codigo <> ? AND (CodigoBarras = ? OR "
                    "CodigoBarras2 = ? OR CodigoBarras3 = ? OR CodigoBarras4 = ? OR CodigoBarras5 = ? OR CodigoBarras6 = ?)"),
            {f.Codigo, barras[i], barras[i], barras[i], barras[i], barras[i], barras[i]});
        if (!otro.isEmpty())
            throw FichaRechazada(QStringLiteral("El código de barras ") + barras[i] + QStringLiteral(" ya es del artículo ")
                                 + otro.text(QStringLiteral("Codigo")) + u' ' + otro.text(QStringLiteral("Descripcion")));
    }
    // The values are bound by position and must follow the UPDATE's placeholders: 3 texts, 10
    // prices, 5 extra barcodes, then order, colours, picture, visibility and the code for the
    // WHERE, 24 in all.
    QVariantList p{f.CodigoBarras, f.Descripcion, f.DescripcionTactil};
    for (double v : f.Pvp)
        p << v;
    for (const QString &b : f.CodigosBarrasExtra)
        p << (b.trimmed().isEmpty() ? QStringLiteral("0") : b.trimmed());
    // An empty Orden is bound as Null, and COALESCE then keeps the order already stored.
    p << (f.Orden ? QVariant(*f.Orden) : QVariant()) << f.Color << f.ColorTexto << f.Foto << (f.Vendible ? c.yesValue() : 0) << f.Codigo;
    c.execute(TPV_SQL("UPDATE MaestroArticulos SET CodigoBarras = ?, Descripcion = ?, DescripcionTactil = ?, PVP1 = ?, "
                      "PVP2 = ?, PVP3 = ?, PVP4 = ?, PVP5 = ?, PVP6 = ?, PVP7 = ?, PVP8 = ?, PVP9 = ?, PVP10 = ?, "
                      "CodigoBarras2 = ?, CodigoBarras3 = ?, CodigoBarras4 = ?, CodigoBarras5 = ?, CodigoBarras6 = ?, "
                      "Orden = COALESCE(?, Orden), Color = ?, ColorTexto = ?, Foto = ?, Vendible = ? WHERE Codigo = ?"),
              p);
    tr.commit();
    RecargaArticulos(app);
}

} // namespace tpv
