#include "catalogue/articulo_rapido.h"

#include "core/app.h"
#include "core/articulos.h"
#include "core/base_principal.h"
#include "core/consultas_articulos.h"
#include "core/data_environment.h"
#include "platform/db_error.h"
#include "platform/recordset.h"
#include "platform/statement_registry.h"
#include "platform/vb_format.h"

namespace tpv {

namespace {

// A number column as plain text ("10", "0,5" under a comma locale): what a
// text box shows.
QString numeroTexto(const db::Recordset &rs, const QString &columna)
{
    return rs.isNull(columna) ? QStringLiteral("0") : fmt::formatNumber(rs.number(columna), QString());
}

} // namespace

QStringList DameTiposIvaRapido(App &app)
{
    QStringList tipos;
    db::Recordset rs =
        SesionPrincipal(app).query(TPV_SQL(" SELECT CodigoIva, Descripcion FROM TiposIva ORDER BY codigoiva"));
    for (; !rs.eof(); rs.moveNext())
        tipos << numeroTexto(rs, QStringLiteral("CodigoIva"));
    return tipos;
}

QList<GrupoExtrasRapido> DameGruposExtras(App &app)
{
    QList<GrupoExtrasRapido> grupos;
    db::Recordset rs = SesionPrincipal(app).query(
        TPV_SQL(" SELECT DISTINCT Descripcion, CodExtras FROM Extras ORDER BY CodExtras"));
    for (; !rs.eof(); rs.moveNext())
        grupos << GrupoExtrasRapido{rs.text(QStringLiteral("CodExtras")), rs.text(QStringLiteral("Descripcion"))};
    return grupos;
}

QList<FamiliaRapida> DameFamiliasRapidas(App &app, bool todas)
{
    db::Connection &con = SesionPrincipal(app);
    db::Recordset rs =
        todas ? con.query(TPV_SQL("SELECT * From MaestroFamilia WHERE (codigo <> '00') ORDER BY descripcion"))
              : con.query(TPV_SQL("SELECT * From MaestroFamilia WHERE (codigo <> '00') AND vendible <> 0 "
                                  "ORDER BY descripcion"));
    QList<FamiliaRapida> familias;
    for (; !rs.eof(); rs.moveNext())
        familias << FamiliaRapida{rs.text(QStringLiteral("Codigo")), rs.text(QStringLiteral("Descripcion"))};
    return familias;
}

QStringList DameLugaresPreparacionRapido(App &app)
{
    QStringList lugares;
    db::Recordset rs = app.state<DataEnvironment>().Connection2().execute(
        TPV_SQL_LOCAL("SELECT Codigo FROM ImpresorasCocina ORDER BY Codigo"));
    for (; !rs.eof(); rs.moveNext())
        lugares << rs.text(QStringLiteral("Codigo"));
    return lugares;
}

QString DameSiguienteCodigoFamilia(App &app, const QString &familia)
{
    db::Connection &con = SesionPrincipal(app);
    for (int contador = 0;; ++contador) {
        const QString codigo =
            familia + (contador < 10 ? QStringLiteral("0") : QString()) + QString::number(contador);
        if (con.query(TPV_SQL("SELECT Codigo FROM MaestroArticulos WHERE Codigo = ?"), {codigo}).isEmpty())
            return codigo;
    }
}

bool ExisteCodigoBarras(App &app, const QString &codigo)
{
    return !SesionPrincipal(app)
                .query(TPV_SQL("SELECT CodigoBarras FROM MaestroArticulos WHERE codigobarras=?"), {codigo})
                .isEmpty();
}

bool ExisteArticuloEnExtras(App &app, const QString &grupo, const QString &articulo)
{
    const auto numero = fmt::parseNumber(grupo);
    if (!numero)
        return false;
    return !SesionPrincipal(app)
                .query(TPV_SQL("SELECT CodArticulo FROM Extras WHERE CodExtras = ? AND CodArticulo = ?"),
                       {qlonglong(*numero), articulo})
                .isEmpty();
}

QList<ArticuloParecido> BuscaNombresParecidos(App &app, const QString &nombre)
{
    QList<ArticuloParecido> lista;
    db::Recordset rs = SesionPrincipal(app).query(
        TPV_SQL("SELECT MaestroArticulos.Codigo, MaestroArticulos.Descripcion, MaestroArticulos.CodigoFamilia, "
                "MaestroFamilia.Descripcion AS Familia FROM MaestroArticulos INNER JOIN MaestroFamilia "
                "ON MaestroArticulos.CodigoFamilia = MaestroFamilia.Codigo "
                "WHERE MaestroArticulos.TipoArticulo <> 'C' AND MaestroArticulos.TipoArticulo <> 'X' "
                "AND UPPER(MaestroArticulos.Descripcion) LIKE ? "
                "ORDER BY MaestroArticulos.CodigoFamilia, MaestroArticulos.Descripcion"),
        {QStringLiteral("%") + nombre.toUpper() + QStringLiteral("%")});
    for (; !rs.eof(); rs.moveNext())
        lista << ArticuloParecido{rs.text(QStringLiteral("Codigo")), rs.text(QStringLiteral("Descripcion")),
                                  rs.text(QStringLiteral("Familia"))};
    return lista;
}

std::optional<ArticuloRapido> DameArticuloRapido(App &app, const QString &codigo)
{
    db::Recordset rs =
        SesionPrincipal(app).query(TPV_SQL("SELECT * FROM MaestroArticulos WHERE Codigo = ?"), {codigo});
    if (rs.isEmpty())
        return std::nullopt;
    rs.moveFirst();
    ArticuloRapido a;
    a.Codigo = rs.text(QStringLiteral("Codigo"));
    a.CodigoFamilia = rs.text(QStringLiteral("CodigoFamilia"));
    a.Descripcion = rs.text(QStringLiteral("Descripcion"));
    a.DescripcionTactil = rs.text(QStringLiteral("DescripcionTactil"));
    for (int i = 0; i < 10; ++i)
        a.Pvp[size_t(i)] = rs.number(QStringLiteral("PVP%1").arg(i + 1));
    a.Iva = rs.number(QStringLiteral("IVAarticulo"));
    a.IvaCompra = rs.number(QStringLiteral("IvaCompra"));
    a.Orden = int(rs.integer(QStringLiteral("Orden")));
    a.CodigoBarras = rs.text(QStringLiteral("CodigoBarras"));
    for (int i = 0; i < 5; ++i)
        a.CodigosBarras[size_t(i)] = rs.text(QStringLiteral("CodigoBarras%1").arg(i + 2));
    a.LugarPreparacion = rs.text(QStringLiteral("LugarPreparacion"));
    a.Peso = VendidoAlPeso(rs.number(QStringLiteral("StockMax")));
    return a;
}

double DameRecargoTipoIva(App &app, double iva)
{
    db::Recordset rs =
        SesionPrincipal(app).query(TPV_SQL("SELECT CodigoRecargo FROM TiposIva WHERE CodigoIva = ?"), {iva});
    if (rs.isEmpty())
        return 0;
    rs.moveFirst();
    return rs.number(QStringLiteral("CodigoRecargo"));
}

void GrabaArticuloRapido(App &app, const ArticuloRapido &a, bool modificar, const std::optional<AltaExtra> &extra,
                         const ArticuloRapido *leido)
{
    db::Connection &con = SesionPrincipal(app);
    db::Transaction tx(con);
    // The extras group's count of free extras, read before anything is written.
    qlonglong grupo = 0;
    QVariant libres = 0;
    const bool unirGrupo = extra && !ExisteArticuloEnExtras(app, extra->CodExtras, a.Codigo);
    if (unirGrupo) {
        const auto numero = fmt::parseNumber(extra->CodExtras);
        db::Recordset rs = con.query(
            TPV_SQL("SELECT DISTINCT CodExtras, nextraspvpcero FROM Extras WHERE Descripcion = ?"), {extra->Nombre});
        if (!numero || rs.isEmpty())
            throw db::DbError(db::ErrorKind::Other, QStringLiteral("el grupo de extras ") + extra->Nombre
                                                        + QStringLiteral(" no existe"));
        grupo = qlonglong(*numero);
        rs.moveFirst();
        libres = rs.value(QStringLiteral("nextraspvpcero"));
    }

    QVariantList precios;
    for (double p : a.Pvp)
        precios << p;
    if (modificar) {
        QVariantList v{a.CodigoFamilia, a.Descripcion, a.DescripcionTactil};
        v << precios << a.LugarPreparacion << a.Iva << a.IvaCompra << a.CodigoBarras << a.Codigo;
        // The row changes only while it holds what the form read (its nulls
        // read as empty or 0), so another till's change is not overwritten.
        const bool mismoCodigo = leido && leido->Codigo == a.Codigo;
        if (mismoCodigo) {
            v << leido->CodigoFamilia << leido->Descripcion << leido->DescripcionTactil << leido->LugarPreparacion
              << leido->CodigoBarras << leido->Iva << leido->IvaCompra;
            for (double p : leido->Pvp)
                v << p;
        }
        // The code may have changed since the article was loaded (a family
        // chosen proposes a new one) or another till may have removed it:
        // nothing updated is no save.
        const int filas = con.execute(
            mismoCodigo
                ? TPV_SQL("UPDATE MaestroArticulos SET CodigoFamilia = ?, Descripcion = ?, DescripcionTactil = ?, "
                          "PVP1 = ?, PVP2 = ?, PVP3 = ?, PVP4 = ?, PVP5 = ?, PVP6 = ?, PVP7 = ?, PVP8 = ?, "
                          "PVP9 = ?, PVP10 = ?, StockMax = 0, LugarPreparacion = ?, IVAarticulo = ?, "
                          "IvaCompra = ?, CodigoBarras = ? WHERE Codigo = ? AND COALESCE(CodigoFamilia, '') = ? "
                          "AND COALESCE(Descripcion, '') = ? AND COALESCE(DescripcionTactil, '') = ? "
                          "AND COALESCE(LugarPreparacion, '') = ? AND COALESCE(CodigoBarras, '') = ? "
                          "AND COALESCE(IVAarticulo, 0) = ? AND COALESCE(IvaCompra, 0) = ? "
                          "AND COALESCE(PVP1, 0) = ? AND COALESCE(PVP2, 0) = ? AND COALESCE(PVP3, 0) = ? "
                          "AND COALESCE(PVP4, 0) = ? AND COALESCE(PVP5, 0) = ? AND COALESCE(PVP6, 0) = ? "
                          "AND COALESCE(PVP7, 0) = ? AND COALESCE(PVP8, 0) = ? AND COALESCE(PVP9, 0) = ? "
                          "AND COALESCE(PVP10, 0) = ?")
                : TPV_SQL("UPDATE MaestroArticulos SET CodigoFamilia = ?, Descripcion = ?, DescripcionTactil = ?, "
                          "PVP1 = ?, PVP2 = ?, PVP3 = ?, PVP4 = ?, PVP5 = ?, PVP6 = ?, PVP7 = ?, PVP8 = ?, "
                          "PVP9 = ?, PVP10 = ?, StockMax = 0, LugarPreparacion = ?, IVAarticulo = ?, "
                          "IvaCompra = ?, CodigoBarras = ? WHERE Codigo = ?"),
            v);
        if (filas == 0 && mismoCodigo && DameArticuloRapido(app, a.Codigo))
            throw db::DbError(db::ErrorKind::Other, QStringLiteral("el artículo ") + a.Codigo
                                                        + QStringLiteral(" se ha modificado en otra caja; vuelva a cargarlo"));
        if (filas == 0)
            throw db::DbError(db::ErrorKind::Other,
                              QStringLiteral("no existe el artículo ") + a.Codigo + QStringLiteral(" que se modificaba"));
    } else {
        const QDate hoy = app.clock().today();
        QVariantList v{a.Codigo, a.CodigoFamilia, a.Descripcion, a.DescripcionTactil};
        v << precios << QStringLiteral("O") << true << a.LugarPreparacion << false << a.Iva << hoy << hoy
          << a.IvaCompra << a.CodigoBarras << a.Orden << a.Descripcion;
        con.execute(TPV_SQL("INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, DescripcionTactil, "
                            "PVP1, PVP2, PVP3, PVP4, PVP5, PVP6, PVP7, PVP8, PVP9, PVP10, Stock, StockMax, StockMin, "
                            "TipoArticulo, Vendible, LugarPreparacion, PararCantidad, IVAarticulo, FechaCreacion, "
                            "FechaCaducidad, Calificador, IvaCompra, Almacen, Foto, CodigoBarras, Color, ColorTexto, "
                            "Orden, Perecedero, EsCompra, TieneLotes, TextoImpresoraRemota) VALUES (?, ?, ?, ?, ?, ?, "
                            "?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, ?, ?, ?, ?, ?, ?, ?, 0, ?, 'NINGUNO', 'SINFOTO', ?, "
                            "'5237992', '0', ?, 0, 0, 0, ?)"),
                    v);
    }
    if (unirGrupo)
        con.execute(TPV_SQL("INSERT INTO Extras (CodExtras, Descripcion, CodArticulo, pvpcero, nextraspvpcero) "
                            "VALUES (?, ?, ?, ?, ?)"),
                    {grupo, extra->Nombre, a.Codigo, extra->PvpCero, libres});
    QVariantList barras{QStringLiteral("Unidades")};
    for (const QString &b : a.CodigosBarras)
        barras << b;
    barras << a.Codigo;
    con.execute(TPV_SQL("UPDATE MaestroArticulos SET UnidadesPeso = ?, CodigoBarras2 = ?, CodigoBarras3 = ?, "
                        "CodigoBarras4 = ?, CodigoBarras5 = ?, CodigoBarras6 = ? WHERE Codigo = ?"),
                barras);
    if (a.Peso)
        con.execute(TPV_SQL("UPDATE MaestroArticulos SET StockMax = 1 WHERE Codigo = ?"), {a.Codigo});
    con.execute(TPV_SQL("UPDATE MaestroArticulos SET RecargoEquivalencia = ? WHERE Codigo = ?"),
                {DameRecargoTipoIva(app, a.Iva), a.Codigo});
    tx.commit();
}

} // namespace tpv
