#include "catalogue/tallas_colores.h"

#include "core/app.h"
#include "core/articulos.h"
#include "core/base_principal.h"
#include "platform/recordset.h"
#include "platform/statement_registry.h"
#include "platform/vb_format.h"

namespace tpv {

std::optional<std::pair<QString, QString>> DameGruposTallaColor(App &app, const QString &codigo)
{
    db::Recordset rs =
        SesionPrincipal(app).query(TPV_SQL("SELECT codextras, loca FROM escandallos WHERE codigo = ?"), {codigo});
    if (rs.isEmpty())
        return std::nullopt;
    rs.moveFirst();
    if (rs.isNull(QStringLiteral("codextras")) || rs.isNull(QStringLiteral("loca")))
        return std::nullopt;
    return std::pair{rs.text(QStringLiteral("codextras")), rs.text(QStringLiteral("loca"))};
}

QList<std::pair<QString, QString>> DameMiembrosGrupoTalla(App &app, const QString &grupo)
{
    QList<std::pair<QString, QString>> miembros;
    const auto numero = fmt::parseNumber(grupo);
    if (!numero)
        return miembros;
    db::Recordset rs = SesionPrincipal(app).query(
        TPV_SQL("SELECT Extras.CodArticulo AS codigoarticulo, MaestroArticulos.Descripcion AS descripcionarticulo "
                "FROM Extras INNER JOIN MaestroArticulos ON Extras.CodArticulo = MaestroArticulos.Codigo "
                "WHERE Extras.CodExtras = ? "
                "ORDER BY Extras.Orden, MaestroArticulos.Orden, MaestroArticulos.Descripcion"),
        {qlonglong(*numero)});
    for (; !rs.eof(); rs.moveNext())
        miembros << std::pair{rs.text(QStringLiteral("codigoarticulo")), rs.text(QStringLiteral("descripcionarticulo"))};
    return miembros;
}

MatrizTallas CargaMatrizTallas(App &app, const QString &codigo, const QString &tarifa,
                               const QList<std::pair<QString, QString>> &filas,
                               const QList<std::pair<QString, QString>> &columnas)
{
    const auto nivel = fmt::parseNumber(tarifa);
    const int k = nivel && *nivel >= 1 && *nivel <= 10 && *nivel == int(*nivel) ? int(*nivel) : 0;
    MatrizTallas m(filas.size() + 1, QList<CeldaTallaColor>(columnas.size() + 1));
    for (qsizetype i = 1; i <= filas.size(); ++i) {
        for (qsizetype j = 1; j <= columnas.size(); ++j) {
            CeldaTallaColor &c = m[i][j];
            c.CodigoFila = filas.at(i - 1).first;
            c.DescripcionFila = filas.at(i - 1).second;
            c.CodigoColumna = columnas.at(j - 1).first;
            c.DescripcionColumna = columnas.at(j - 1).second;
            const QString variante = codigo + c.CodigoFila + c.CodigoColumna;
            // The variant's own record: exact code, stock less the open
            // period's sales; a record that cannot be read ends the grid.
            const FichaArticulo f = DameFichaArticuloDesdeBase(app, variante);
            if (f.Codigo.isEmpty())
                continue;
            c.ExisteVariante = true;
            c.StockVariante = f.Stock;
            const Centimos precios[] = {ACentimos(f.Pvp1), ACentimos(f.Pvp2), ACentimos(f.Pvp3), ACentimos(f.Pvp4),
                                        ACentimos(f.Pvp5), ACentimos(f.Pvp6), ACentimos(f.Pvp7), ACentimos(f.Pvp8),
                                        ACentimos(f.Pvp9), ACentimos(f.Pvp10)};
            if (k > 0)
                c.PrecioVariante = precios[k - 1];
        }
    }
    return m;
}

} // namespace tpv
