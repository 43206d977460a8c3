/*
 * Reads articles from MaestroArticulos, or from the lists loaded at start-up, as the buttons of
 * the combinations screen. The queries all pass their rows through boton, which also turns prices
 * into Centimos and clears the placeholder picture. CargaArticulosCombinacion is the one with two
 * sources, chosen by CombiVerPvp, and the start-up list already holds finished buttons.
 */
#include "catalogue/combinaciones.h"

#include "core/consultas_articulos.h"

#include "core/app.h"
#include "core/articulos.h"
#include "core/base_principal.h"
#include "core/totales_documento.h"
#include "platform/recordset.h"
#include "platform/statement_registry.h"
#include "state/parametros_filas_creadas.h"

namespace tpv {

namespace {

// The comparison ignores case, so "SinFoto" also becomes an empty picture.
QString foto(const db::Recordset &rs, const QString &columna)
{
    const QString f = rs.text(columna);
    return f.compare(QStringLiteral("SINFOTO"), Qt::CaseInsensitive) == 0 ? QString() : f;
}

// The picture's column is a parameter because the combinations query returns the component's
// picture under the alias fotoCombi, while the other queries use Foto.
BotonCombinado boton(const db::Recordset &rs, const QString &columnaFoto)
{
    BotonCombinado b;
    b.Codigo = rs.text(QStringLiteral("Codigo"));
    b.Descripcion = rs.text(QStringLiteral("Descripcion"));
    b.DescripcionTactil = rs.text(QStringLiteral("DescripcionTactil"));
    b.Foto = foto(rs, columnaFoto);
    b.Orden = qint16(rs.integer(QStringLiteral("Orden")));
    b.Color = rs.text(QStringLiteral("Color"));
    b.ColorTexto = rs.text(QStringLiteral("ColorTexto"));
    // PVP1 stands for all ten prices: a query that selects it must select PVP2 to PVP10 too.
    // Without it the button keeps its default prices.
    if (rs.hasField(QStringLiteral("PVP1"))) {
        Centimos *precios[] = {&b.Pvp1, &b.Pvp2, &b.Pvp3, &b.Pvp4, &b.Pvp5, &b.Pvp6, &b.Pvp7, &b.Pvp8, &b.Pvp9, &b.Pvp10};
        for (int i = 0; i < 10; ++i)
            *precios[i] = ACentimos(rs.number(QStringLiteral("PVP%1").arg(i + 1)));
    }
    return b;
}

} // namespace

QList<BotonCombinado> CargaArticulosCombinacion(App &app, const QString &prefijo)
{
    QList<BotonCombinado> lista;
    if (app.state<ParametrosFilasCreadas>().CombiVerPvp == QStringLiteral("S")) {
        // The start-up list is in code order: the matches lie together.
        bool dentro = false;
        for (const BotonCombinado &b : ListasCombinados(app).ListaBebidasCombinadas) {
            // Every code starts with an empty prefix, so the second test keeps entries without a
            // code out in that case.
            if (b.Codigo.startsWith(prefijo) && !b.Codigo.isEmpty()) {
                lista << b;
                dentro = true;
            } else if (dentro) {
                // The first code past the matches ends the search: for prefix "12" the codes
                // "1201" and "1205" are taken and "1301" stops the loop. This holds only while the
                // list stays in code order.
                break;
            }
        }
        return lista;
    }
    // The join takes the last four characters as the component: "AB120034" has eight, so SUBSTR
    // starts at 5 and gives "0034". Comparing the prefix with SUBSTR instead of LIKE keeps "%" and
    // "_" in it as plain characters.
    db::Recordset rs = SesionPrincipal(app).query(
        TPV_SQL("SELECT c.Codigo, c.Descripcion, c.DescripcionTactil, c.Orden, c.Color, c.ColorTexto, c.PVP1, "
                "c.PVP2, c.PVP3, c.PVP4, c.PVP5, c.PVP6, c.PVP7, c.PVP8, c.PVP9, c.PVP10, m.Foto AS fotoCombi "
                "FROM MaestroArticulos c INNER JOIN MaestroArticulos m "
                "ON m.Codigo = SUBSTR(c.Codigo, LENGTH(c.Codigo) - 3, 4) "
                "WHERE c.TipoArticulo = 'C' AND SUBSTR(c.Codigo, 1, ?) = ? "
                "ORDER BY c.CodigoFamilia, m.Orden, c.Codigo"),
        {int(prefijo.size()), prefijo});
    for (; !rs.eof(); rs.moveNext())
        lista << boton(rs, QStringLiteral("fotoCombi"));
    return lista;
}

QList<BotonCombinado> DameArticulosDeTipo(App &app, const QString &tipo)
{
    // Vendible is not tested here, so articles out of sale are listed as well.
    QList<BotonCombinado> lista;
    db::Recordset rs = SesionPrincipal(app).query(
        TPV_SQL("SELECT * FROM MaestroArticulos WHERE (TipoArticulo = ?) ORDER BY orden, Descripcion, Codigo"), {tipo});
    for (; !rs.eof(); rs.moveNext())
        lista << boton(rs, QStringLiteral("Foto"));
    return lista;
}

QList<BotonCombinado> DameRefrescosCombinado(App &app)
{
    QList<BotonCombinado> lista;
    // The sellable mixers, as every list of articles of one type reads them.
    db::Recordset rs = DameArticulosTipo(app, QStringLiteral("R"));
    for (; !rs.eof(); rs.moveNext())
        lista << boton(rs, QStringLiteral("Foto"));
    return lista;
}

std::optional<BotonCombinado> DameArticuloCombinado(App &app, const QString &codigo)
{
    db::Recordset rs =
        SesionPrincipal(app).query(TPV_SQL("SELECT * FROM MaestroArticulos WHERE (Codigo = ?)"), {codigo});
    if (rs.isEmpty())
        return std::nullopt;
    rs.moveFirst();
    return boton(rs, QStringLiteral("Foto"));
}

} // namespace tpv
