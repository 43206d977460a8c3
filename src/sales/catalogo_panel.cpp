#include "sales/catalogo_panel.h"

#include "core/app.h"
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

#include <QFileInfo>

namespace tpv {

namespace {

constexpr int kPorPagina = 30;

// Null when the column is missing, so a missing column takes its null rule.
// The cell of that column, null when the result has none: one look-up of
// the name, which is made once (a literal) rather than at every read.
QVariant columna(const db::Recordset &rs, const QString &nombre)
{
    const int i = rs.columnIndex(nombre);
    return i >= 0 ? rs.value(i) : QVariant();
}

QString textoCatalogoPanel(const QVariant &v) { return v.isNull() ? QString() : v.toString(); }
double numeroCatalogoPanel(const QVariant &v) { return v.isNull() ? 0.0 : v.toDouble(); }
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

int paginas(qsizetype entradas) { return int((entradas + kPorPagina - 1) / kPorPagina); }

} // namespace

ArticuloBoton CatalogoArticulosPanel::entrada(int indice, int pagina) const
{
    const int fila = indice / 5;
    const int col = 5 * pagina + indice % 5;
    if (indice < 0 || indice >= kPorPagina || pagina < 0 || fila >= ArticulosBotones.size()
        || col >= ArticulosBotones[fila].size())
        return ArticuloBoton{};
    return ArticulosBotones[fila][col];
}

ArticuloBoton *CatalogoArticulosPanel::celda(int indice, int pagina)
{
    const int fila = indice / 5;
    const int col = 5 * pagina + indice % 5;
    if (indice < 0 || indice >= kPorPagina || pagina < 0 || fila >= ArticulosBotones.size()
        || col >= ArticulosBotones[fila].size())
        return nullptr;
    return &ArticulosBotones[fila][col];
}

void CatalogoArticulosPanel::llena(const QList<ArticuloBoton> &entradas)
{
    const int p = paginas(entradas.size());
    PaginaArticulos = 0;
    TotalPaginasArticulos = qint16(p);
    Command6Visible = false;
    command4Visible = p > 1;
    ArticulosBotones = QList<QList<ArticuloBoton>>(6, QList<ArticuloBoton>(5 * qMax(p, 1)));
    for (qsizetype n = 0; n < entradas.size(); ++n) {
        const int pagina = int(n / kPorPagina);
        const int enPagina = int(n % kPorPagina);
        ArticulosBotones[enPagina / 5][5 * pagina + enPagina % 5] = entradas[n];
    }
}

ArticuloBoton LeeArticuloBoton(App &app, const db::Recordset &rs, bool conPerecedero)
{
    ArticuloBoton a;
    const QVariant stockmax = columna(rs, QStringLiteral("stockmax"));
    a.SoloPeso = !stockmax.isNull() && numeroCatalogoPanel(stockmax) == 1;
    const QVariant color = columna(rs, QStringLiteral("Color"));
    a.Color = color.isNull() ? QString::fromLatin1(kColorArticuloDefecto) : textoCatalogoPanel(color);
    const QVariant colorTexto = columna(rs, QStringLiteral("ColorTexto"));
    a.ColorTexto = colorTexto.isNull() ? QStringLiteral("0") : textoCatalogoPanel(colorTexto);
    const QString foto = textoCatalogoPanel(columna(rs, QStringLiteral("fOTO")));
    a.Foto = (foto.isEmpty() || foto == u"SINFOTO" || !QFileInfo::exists(foto)) ? QStringLiteral("SINFOTO") : foto;
    a.Descripcion = textoCatalogoPanel(columna(rs, QStringLiteral("Descripcion")));
    a.DescripcionTactil = textoCatalogoPanel(columna(rs, QStringLiteral("DescripcionTactil")));
    a.Codigo = textoCatalogoPanel(columna(rs, QStringLiteral("Codigo")));
    a.CodigoFamilia = textoCatalogoPanel(columna(rs, QStringLiteral("CodigoFamilia")));
    a.TipoArticulo = textoCatalogoPanel(columna(rs, QStringLiteral("TipoArticulo")));
    a.Calificador = siNoCatalogoPanel(columna(rs, QStringLiteral("Calificador")));
    a.PararCantidad = siNoCatalogoPanel(columna(rs, QStringLiteral("PararCantidad")));
    if (conPerecedero)
        a.Perecedero = siNoCatalogoPanel(columna(rs, QStringLiteral("Perecedero")));
    a.TieneLotes = siNoCatalogoPanel(columna(rs, QStringLiteral("TieneLotes")));
    const QVariant lugar = columna(rs, QStringLiteral("Lugarpreparacion"));
    a.LugarPreparacion = lugar.isNull() ? QStringLiteral("0") : textoCatalogoPanel(lugar);
    static const QString kPrecios[] = {QStringLiteral("Pvp1"), QStringLiteral("Pvp2"), QStringLiteral("Pvp3"),
                                       QStringLiteral("Pvp4"), QStringLiteral("Pvp5"), QStringLiteral("Pvp6"),
                                       QStringLiteral("Pvp7"), QStringLiteral("Pvp8"), QStringLiteral("Pvp9"),
                                       QStringLiteral("Pvp10")};
    for (int i = 0; i < 10; ++i)
        a.Pvp[size_t(i)] = numeroCatalogoPanel(columna(rs, kPrecios[i]));
    a.IvaArticulo = numeroCatalogoPanel(columna(rs, QStringLiteral("IvaArticulo")));
    if (app.state<ParametrosPantallaVentas>().ControlStockDia && !columna(rs, QStringLiteral("StockDia")).isNull()) {
        a.StockDia = numeroCatalogoPanel(columna(rs, QStringLiteral("StockDia")));
        a.CantidadRestarDia = numeroCatalogoPanel(columna(rs, QStringLiteral("CantidadRestarDia")));
        a.MinimoDia = numeroCatalogoPanel(columna(rs, QStringLiteral("MinimoDia")));
        a.StockActualDia = numeroCatalogoPanel(columna(rs, QStringLiteral("StockActualDia")));
    }
    a.Puntos = qint32(numeroCatalogoPanel(columna(rs, QStringLiteral("Puntos"))));
    return a;
}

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
    catalogo.Command6Visible = false;
    catalogo.command4Visible = false;
    QList<ArticuloBoton> entradas;
    try {
        db::Recordset filas;
        ReintentaSinConexion(
            app,
            [&] {
                filas = pantalla.OrdenacionDtactil ? DameArticulosFamilia(app, familia)
                                             : DameArticulosFamiliaPorDescripcion(app, familia);
            },
            QStringLiteral("DimensionaArticulos"), true, QStringLiteral("Fallo en la ruta de la base de datos"));
        entradas.reserve(filas.recordCount() + 1);
        for (filas.moveFirst(); !filas.eof(); filas.moveNext()) {
            // An article without a type letter is not offered on the panel.
            if (filas.isNull(QStringLiteral("TipoArticulo")))
                continue;
            entradas.append(LeeArticuloBoton(app, filas));
        }
    } catch (const std::exception &e) {
        EscribeLog(app, QStringLiteral("DimensionaArticulos") + TextoError(e));
    }
    if (filasCreadas.ArticuloNuevoFam)
        entradas.append(EntradaArticuloNuevo());
    catalogo.llena(entradas);
}

void DimensionaArticulosRapidos(App &app, CatalogoArticulosPanel &catalogo)
{
    catalogo.Command6Visible = false;
    catalogo.command4Visible = false;
    QList<ArticuloBoton> entradas;
    try {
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
        EscribeLog(app, QStringLiteral("DimensionaArticulosRapidos") + TextoError(e));
        Aviso(app, QStringLiteral("Articulos Rapidos .") + TextoError(e));
    }
    catalogo.llena(entradas);
}

} // namespace tpv
