/*
 * Fills the article buttons of the sales panel, either from one family or from the quick-access
 * articles. Both loaders turn each database row into an entry with LeeArticuloBoton and pass the
 * whole list to llena, which lays it out in pages. The pages sit side by side in one grid of six
 * rows, five columns per page, and entrada and celda translate a button and page into that grid. A
 * read that fails is logged, and the entries gathered before the failure are still laid out.
 */
#include "sales/catalogo_panel.h"

#include "core/app.h"
#include "core/articulos.h"
#include "core/avisos.h"
#include "core/base_principal.h"
#include "core/consultas_articulos.h"
#include "core/data_environment.h"
#include "core/errores.h"
#include "core/mensajes.h"
#include "core/registro_diario.h"
#include "core/reintento_conexion.h"
#include "startup/conexion_principal.h"
#include "state/parametros_filas_creadas.h"
#include "state/parametros_pantalla_ventas.h"
#include "platform/statement_registry.h"

#include <array>

namespace tpv {

namespace {

// Six rows of five buttons. The 5 and 6 written out in entrada, celda and llena belong to this
// number and must change with it.
constexpr int kPorPagina = 30;

// The columns LeeArticuloBoton reads.
enum ColumnaBoton {
    // The order must match nombresColumnasBoton name by name, because the value of each entry is
    // its position in that list.
    cStockMax, cColor, cColorTexto, cFoto, cDescripcion, cDescripcionTactil, cCodigo, cCodigoFamilia,
    cTipoArticulo, cCalificador, cPararCantidad, cPerecedero, cTieneLotes, cLugarPreparacion, cPvp1,
    // Pvp2 to Pvp10 have no names of their own: cPvp1 is 14, the ten prices take 14 to 23, and
    // cIvaArticulo goes on at 24.
    cIvaArticulo = cPvp1 + 10, cStockDia, cCantidadRestarDia, cMinimoDia, cStockActualDia, cPuntos, kColumnasBoton
};

// Gives the database name for each ColumnaBoton value, in the same order; a name added or moved
// here needs the same change in the enum.
QStringList nombresColumnasBoton()
{
    QStringList n{QStringLiteral("stockmax"), QStringLiteral("Color"), QStringLiteral("ColorTexto"),
                  QStringLiteral("fOTO"), QStringLiteral("Descripcion"), QStringLiteral("DescripcionTactil"),
                  QStringLiteral("Codigo"), QStringLiteral("CodigoFamilia"), QStringLiteral("TipoArticulo"),
                  QStringLiteral("Calificador"), QStringLiteral("PararCantidad"), QStringLiteral("Perecedero"),
                  QStringLiteral("TieneLotes"), QStringLiteral("Lugarpreparacion")};
    for (int i = 1; i <= 10; ++i)
        n << QStringLiteral("Pvp%1").arg(i);
    n << QStringLiteral("IvaArticulo") << QStringLiteral("StockDia") << QStringLiteral("CantidadRestarDia")
      << QStringLiteral("MinimoDia") << QStringLiteral("StockActualDia") << QStringLiteral("Puntos");
    return n;
}

using ColumnasBoton = std::array<int, kColumnasBoton>;

// Where each column LeeArticuloBoton reads is in the result (-1 where it
// has none), found once for all the results of a statement: they share one
// list of column names, and the copy of it kept here keeps its characters
// alive, so a list at the same characters is the same list.
const ColumnasBoton &columnasBoton(const db::Recordset &rs)
{
    // Kept per thread, so no lock is needed. The returned reference shows the positions of the
    // latest result asked about on this thread.
    thread_local QStringList nombres;
    thread_local ColumnasBoton indices{};
    const QStringList actuales = rs.columns();
    // Compares the address of the name list, not its texts, which keeps the check cheap for every
    // row. Only one list is remembered, so reading two different results in turn looks the names
    // up again at each switch.
    if (nombres.isEmpty() || actuales.constData() != nombres.constData() || actuales.size() != nombres.size()) {
        static const QStringList buscados = nombresColumnasBoton();
        for (int c = 0; c < kColumnasBoton; ++c)
            indices[size_t(c)] = rs.columnIndex(buscados.at(c));
        nombres = actuales;
    }
    return indices;
}

// The cell of the current row in that column, null when the result has
// none, so a missing column takes its null rule.
const QVariant &celda(const db::Recordset &rs, const ColumnasBoton &columnas, ColumnaBoton c)
{
    // Static because a reference to it is returned and must outlive the call.
    static const QVariant nula;
    const int i = columnas[size_t(c)];
    if (i < 0)
        return nula;
    const int fila = rs.position();
    if (fila < 0 || fila >= rs.recordCount())
        (void)rs.value(i);  // throws, as any read with no current row
    return rs.row(fila).at(size_t(i));
}

QString textoCatalogoPanel(const QVariant &v) { return v.isNull() ? QString() : v.toString(); }
double numeroCatalogoPanel(const QVariant &v) { return v.isNull() ? 0.0 : v.toDouble(); }
// Accepts the forms a yes/no column may arrive in: null is false, a number is true unless 0, and
// text is read as a number first. So "-1" and "1" are true, "0" is false, "True" is true in any
// letter case, and other words are false.
bool siNoCatalogoPanel(const QVariant &v)
{
    if (v.isNull())
        return false;
    if (v.typeId() == QMetaType::QString) {
        bool ok = false;
        const double d = v.toString().toDouble(&ok);
        return ok ? d != 0 : v.toString().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    }
    return v.toDouble() != 0;
}

// Rounds up: 0 entries give 0 pages, 30 give 1 and 31 give 2.
int paginas(qsizetype entradas) { return int((entradas + kPorPagina - 1) / kPorPagina); }

} // namespace

// Button 7 of page 1 is row 1, column 7 (5 for the page before plus 2). A position outside the
// grid gives a blank entry, so callers need no range check of their own.
ArticuloBoton CatalogoArticulosPanel::entrada(int indice, int pagina) const
{
    const int fila = indice / 5;
    const int col = 5 * pagina + indice % 5;
    if (indice < 0 || indice >= kPorPagina || pagina < 0 || fila >= ArticulosBotones.size()
        || col >= ArticulosBotones[fila].size())
        return ArticuloBoton{};
    return ArticulosBotones[fila][col];
}

// The writable counterpart of entrada: null when the position is outside the grid. The pointer
// must not be kept across a call to llena, which replaces the whole grid.
ArticuloBoton *CatalogoArticulosPanel::celda(int indice, int pagina)
{
    const int fila = indice / 5;
    const int col = 5 * pagina + indice % 5;
    if (indice < 0 || indice >= kPorPagina || pagina < 0 || fila >= ArticulosBotones.size()
        || col >= ArticulosBotones[fila].size())
        return nullptr;
    return &ArticulosBotones[fila][col];
}

// Replaces the grid and goes back to the first page. Only command4 can become visible here, and
// only with more than 30 entries.
void CatalogoArticulosPanel::llena(const QList<ArticuloBoton> &entradas)
{
    const int p = paginas(entradas.size());
    PaginaArticulos = 0;
    TotalPaginasArticulos = qint16(p);
    Command6Visible = false;
    command4Visible = p > 1;
    // At least one page is made even without entries, so an empty family still has 30 blank cells
    // to show.
    ArticulosBotones = QList<QList<ArticuloBoton>>(6, QList<ArticuloBoton>(5 * qMax(p, 1)));
    for (qsizetype n = 0; n < entradas.size(); ++n) {
        // Entry 37 falls on page 1 at place 7, so it goes to row 1, column 7, the cell entrada
        // finds for button 7 of page 1.
        const int pagina = int(n / kPorPagina);
        const int enPagina = int(n % kPorPagina);
        ArticulosBotones[enPagina / 5][5 * pagina + enPagina % 5] = entradas[n];
    }
}

// Copies the current row of the result into an entry without moving the cursor. A column missing
// from the result is treated as null, so results with fewer columns can be read too.
ArticuloBoton LeeArticuloBoton(App &app, const db::Recordset &rs, bool conPerecedero)
{
    ArticuloBoton a;
    const ColumnasBoton &columnas = columnasBoton(rs);
    const auto columna = [&](ColumnaBoton c) -> const QVariant & { return celda(rs, columnas, c); };
    const QVariant &stockmax = columna(cStockMax);
    a.SoloPeso = VendidoAlPeso(numeroCatalogoPanel(stockmax));
    const QVariant &color = columna(cColor);
    // The default colour replaces only a null; an empty text is kept as it is.
    a.Color = color.isNull() ? QString::fromLatin1(kColorArticuloDefecto) : textoCatalogoPanel(color);
    const QVariant &colorTexto = columna(cColorTexto);
    a.ColorTexto = colorTexto.isNull() ? QStringLiteral("0") : textoCatalogoPanel(colorTexto);
    const QString foto = textoCatalogoPanel(columna(cFoto));
    // SINFOTO is a marker and not a path, so it bypasses the path handling.
    a.Foto = foto == u"SINFOTO" ? foto : ValidaRutaFoto(foto);
    a.Descripcion = textoCatalogoPanel(columna(cDescripcion));
    a.DescripcionTactil = textoCatalogoPanel(columna(cDescripcionTactil));
    a.Codigo = textoCatalogoPanel(columna(cCodigo));
    a.CodigoFamilia = textoCatalogoPanel(columna(cCodigoFamilia));
    a.TipoArticulo = textoCatalogoPanel(columna(cTipoArticulo));
    a.Calificador = siNoCatalogoPanel(columna(cCalificador));
    a.PararCantidad = siNoCatalogoPanel(columna(cPararCantidad));
    // Without this flag the entry keeps its initial Perecedero value; the quick-access list reads
    // its rows that way.
    if (conPerecedero)
        a.Perecedero = siNoCatalogoPanel(columna(cPerecedero));
    a.TieneLotes = siNoCatalogoPanel(columna(cTieneLotes));
    const QVariant &lugar = columna(cLugarPreparacion);
    a.LugarPreparacion = lugar.isNull() ? QStringLiteral("0") : textoCatalogoPanel(lugar);
    for (int i = 0; i < 10; ++i)
        a.Pvp[size_t(i)] = numeroCatalogoPanel(columna(ColumnaBoton(cPvp1 + i)));
    a.IvaArticulo = numeroCatalogoPanel(columna(cIvaArticulo));
    // The four daily stock fields are read together or not at all: with the setting off, or with a
    // null StockDia, they keep their initial values.
    if (app.state<ParametrosPantallaVentas>().ControlStockDia && !columna(cStockDia).isNull()) {
        a.StockDia = numeroCatalogoPanel(columna(cStockDia));
        a.CantidadRestarDia = numeroCatalogoPanel(columna(cCantidadRestarDia));
        a.MinimoDia = numeroCatalogoPanel(columna(cMinimoDia));
        a.StockActualDia = numeroCatalogoPanel(columna(cStockActualDia));
    }
    // The fraction is dropped, so 2.9 points count as 2.
    a.Puntos = qint32(numeroCatalogoPanel(columna(cPuntos)));
    return a;
}

// Makes the extra button that stands for creating an article. Its special code and type
// distinguish it from entries read from the database, and both descriptions are set so that either
// one can be shown.
ArticuloBoton EntradaArticuloNuevo()
{
    ArticuloBoton a;
    a.DescripcionTactil = QStringLiteral("NUEVO Articulo");
    a.Descripcion = a.DescripcionTactil;
    a.Codigo = QString::fromLatin1(kCodigoArticuloNuevo);
    a.TipoArticulo = QStringLiteral("NUEVO");
    a.CodigoFamilia = QStringLiteral("00");
    a.Color = QStringLiteral("255");
    a.ColorTexto = QStringLiteral("0");
    a.Foto = QStringLiteral("SINFOTO");
    a.Calificador = false;
    return a;
}

void DimensionaArticulos(App &app, CatalogoArticulosPanel &catalogo, const QString &familia)
{
    const auto &pantalla = app.state<ParametrosPantallaVentas>();
    const auto &filasCreadas = app.state<ParametrosFilasCreadas>();
    // Both are hidden before the query, which may wait for a reconnection; llena sets them again
    // at the end.
    catalogo.Command6Visible = false;
    catalogo.command4Visible = false;
    QList<ArticuloBoton> entradas;
    try {
        db::Recordset filas;
        ReintentaSinConexion(
            app,
            [&] {
                // Assigned to the variable outside the lambda, so a repeated attempt simply
                // replaces the result of the one before.
                filas = pantalla.OrdenacionDtactil ? DameArticulosFamilia(app, familia)
                                             : DameArticulosFamiliaPorDescripcion(app, familia);
            },
            QStringLiteral("DimensionaArticulos"), true, QStringLiteral("Fallo en la ruta de la base de datos"));
        // One place more than the rows, for the new-article entry that may follow.
        entradas.reserve(filas.recordCount() + 1);
        for (filas.moveFirst(); !filas.eof(); filas.moveNext())
            entradas.append(LeeArticuloBoton(app, filas));
    } catch (const std::exception &e) {
        // Only logged: the operator gets no message from this handler, and the code below still
        // fills the panel.
        EscribeLog(app, QStringLiteral("DimensionaArticulos") + TextoErrorRegistro(e));
    }
    // Placed after the handler, so the new-article button comes last and appears even when reading
    // the family failed.
    if (filasCreadas.ArticuloNuevoFam)
        entradas.append(EntradaArticuloNuevo());
    catalogo.llena(entradas);
}

// Unlike the family loader, this one makes a single attempt, tells the operator about a failure as
// well as logging it, and adds no new-article entry.
void DimensionaArticulosRapidos(App &app, CatalogoArticulosPanel &catalogo)
{
    catalogo.Command6Visible = false;
    catalogo.command4Visible = false;
    QList<ArticuloBoton> entradas;
    try {
        // May be empty, in which case no condition is added. Otherwise it is wrapped in
        // parentheses, so an OR inside it cannot loosen the join between the two tables.
        const QString condicion = DameFiltroArticulosTarifa(app);
        const bool porTactil = app.state<ParametrosPantallaVentas>().OrdenacionDtactil;
        // %1: the rate and place filter, made of quoted literals; %2: the order.
        const QString sql =
            TPV_SQL_PLANTILLA("SELECT MaestroArticulos.* From MaestroArticulos, ProductosRapidos "
                              "Where MaestroArticulos.codigo = ProductosRapidos.codigo%1 ORDER BY orden, %2",
                              " and ((mostrarcontarifa = '1' AND (mostrarlugar = '001' OR mostrarlugar = 'T')))"
                              "|DescripcionTactil")
                .arg(condicion.isEmpty() ? QString() : QStringLiteral(" and (") + condicion + u')',
                     porTactil ? QStringLiteral("DescripcionTactil") : QStringLiteral("Descripcion"));
        db::Recordset filas = BasePrincipal(app).execute(sql);
        for (filas.moveFirst(); !filas.eof(); filas.moveNext())
            entradas.append(LeeArticuloBoton(app, filas, false));
    } catch (const std::exception &e) {
        EscribeLog(app, QStringLiteral("DimensionaArticulosRapidos") + TextoErrorRegistro(e));
        Aviso(app, QStringLiteral("Articulos Rapidos .") + TextoError(e));
    }
    // Reached after a failure too, so the articles shown before do not stay on the panel.
    catalogo.llena(entradas);
}

} // namespace tpv
