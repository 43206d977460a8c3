/*
 * Answers questions about articles from the MaestroArticulos table: single values, row sets and
 * one SQL condition. Most reads go through porCodigo or consulta and own their Recordset, while
 * DameValorPuntosArticulo and TieneStockMaximo run named commands whose recordset is shared inside
 * DataEnvironment and is closed after reading. Some functions turn a failure into a default and
 * others let it reach the caller, so check which before relying on an answer. The two functions
 * about lots return nothing and set HayArticulosConLotes in the catalogue instead.
 */
#include "core/consultas_articulos.h"

#include "core/app.h"
#include "core/articulos.h"
#include "core/base_principal.h"
#include "core/data_environment.h"
#include "core/errores.h"
#include "core/registro_diario.h"
#include "core/venta_abierta.h"
#include "core/franja_horaria.h"
#include "state/catalogo_listas.h"
#include "state/parametros_pantalla_ventas.h"
#include "platform/statement_registry.h"

#include <QStringList>
#include <algorithm>

namespace tpv {

using db::DbError;
using db::Recordset;

namespace {

// Each text has a single '?', and DataEnvironment rejects a run whose parameter count does not
// match the command's.
const db::CommandDef kComandosConsultasArticulos[] = {
    {"DamePuntosArticulo", 1, "SELECT Puntos FROM MaestroArticulos WHERE codigo=?", nullptr, true},
    {"Articulo", 1, "SELECT * FROM MaestroArticulos WHERE (Codigo = ?) ", nullptr, true},
    {"ArticuloSegunTipo", 1, "SELECT * FROM MaestroArticulos WHERE (TipoArticulo = ?) ORDER BY orden, Descripcion",
     nullptr, true},
};
TPV_REGISTER_COMMANDS(kComandosConsultasArticulos);

// Yes/no columns hold 1 on the server and -1 on the desktop file: "<> 0" is
// the sellable test on both.

Recordset porCodigo(App &app, const char *columnas, const QString &codigo)
{
    // The column list is pasted into the text, so it has to be a constant from the code; only the
    // article code is bound. The long list names the columns that the callers below ask for.
    return BasePrincipal(app).execute(
        TPV_SQL_PLANTILLA("SELECT %1 FROM MaestroArticulos WHERE Codigo = ?",
                                "IvaArticulo, Pvp1, almacen, TextoImpresoraRemota, DescripcionTactil, Descripcion, "
                                "TieneLotes, TipoArticulo").arg(QLatin1String(columnas)), {codigo});
}

Recordset consulta(App &app, const QString &sql, const QVariantList &parametros)
{
    return BasePrincipal(app).execute(sql, parametros);
}

// Runs a row-returning named command on a freshly closed recordset.
Recordset &ejecutaComando(App &app, const QString &nombre, const QVariantList &parametros)
{
    auto &de = app.state<DataEnvironment>();
    // The recordset can still be open here when an earlier caller threw between its run and its
    // own close().
    if (de.rs(nombre).isOpen())
        de.rs(nombre).close();
    de.run(nombre, parametros);
    // The reference points at the environment's own recordset for this command, so the caller must
    // copy what it needs and close it before the command runs again.
    return de.rs(nombre);
}

QString literal(QString texto)
{
    // DameFiltroArticulosTarifa returns plain text with no parameters to bind, so its values need
    // quoting here: d'Or becomes 'd''Or'.
    texto.replace(u'\'', QLatin1String("''"));
    return u'\'' + texto + u'\'';
}

} // namespace

double DameIvaArticulo(App &app, const QString &codigo)
{
    const double defecto = app.state<EstadoVenta>().IvaDefecto;
    try {
        const Recordset rs = porCodigo(app, "IvaArticulo", codigo);
        // A stored rate of 0 is not null, so it is returned as 0 and does not fall back to
        // IvaDefecto.
        if (rs.isEmpty() || rs.isNull(QStringLiteral("IvaArticulo")))
            return defecto;
        return rs.number(QStringLiteral("IvaArticulo"));
    } catch (const std::exception &) {
        return defecto;
    }
}

double DameValorPuntosArticulo(App &app, const QString &codigo)
{
    Recordset &rs = ejecutaComando(app, QStringLiteral("DamePuntosArticulo"), {codigo});
    const double puntos = rs.isEmpty() ? 0 : rs.number(QStringLiteral("Puntos"));
    rs.close();
    return puntos;
}

double DamePvp1Articulo(App &app, const QString &codigo)
{
    const Recordset rs = porCodigo(app, "Pvp1", codigo);
    if (rs.isEmpty())
        return 0;
    // An article that exists without a price is an error, unlike a missing one, so a null price is
    // not mistaken for a price of 0.
    if (rs.isNull(QStringLiteral("Pvp1")))
        throw DbError(db::ErrorKind::Other, QStringLiteral("El artículo %1 no tiene precio").arg(codigo));
    return rs.number(QStringLiteral("Pvp1"));
}

bool EsAlmacenNinguno(const QString &almacen)
{
    return almacen == u"NINGUNO";
}

QString DameAlmacenArticulo(App &app, const QString &codigo)
{
    try {
        const Recordset rs = porCodigo(app, "almacen", codigo);
        if (rs.isEmpty())
            return {};
        const QString almacen = rs.text(QStringLiteral("almacen"));
        return EsAlmacenNinguno(almacen) ? QString() : almacen;
    } catch (const std::exception &) {
        // A failed query looks the same to the caller as an article without a warehouse.
        return {};
    }
}

bool VendidoAlPeso(double stockMax)
{
    return stockMax == 1;
}

bool TieneStockMaximo(App &app, const QString &codigo)
{
    Recordset &rs = ejecutaComando(app, QStringLiteral("Articulo"), {codigo});
    // The tests run in this order so that the number is read only from an existing, non-null
    // value. A stockmax of 1, which VendidoAlPeso reads as sold by weight, also counts as a
    // maximum here.
    const bool maximo = !rs.isEmpty() && !rs.isNull(QStringLiteral("stockmax"))
                        && rs.number(QStringLiteral("stockmax")) != 0;
    rs.close();
    return maximo;
}

QString Devuelvetactil(App &app, const QString &codigo)
{
    const auto anota = [&](const std::exception &e) {
        EscribeLog(app, QStringLiteral("Devuelvetactil ") + TextoErrorRegistro(e));
    };
    Recordset rs;
    QString texto;
    try {
        rs = porCodigo(app, "TextoImpresoraRemota, DescripcionTactil, Descripcion", codigo);
    } catch (const std::exception &e) {
        anota(e);
        // A slip with a blank dish is no slip: the send fails and is
        // repeated once the link is back.
        if (EsEnlacePerdido(e))
            throw;
    }
    // After a query error other than a lost link, rs is still the default-built recordset. Each
    // read has its own try, so an error here is logged and the next source is still tried.
    try {
        if (!rs.isNull(QStringLiteral("TextoImpresoraRemota")))
            texto = rs.text(QStringLiteral("TextoImpresoraRemota"));
    } catch (const std::exception &e) {
        anota(e);
    }
    try {
        // The sources are tried in order: remote-printer text, touch text, description. With an
        // empty remote text and a touch text of " --- ", trimming gives "---", which counts as no
        // text, and the description is used.
        if (texto.isEmpty()) {
            // A missing touch text counts as an empty one.
            const QString tactil = rs.text(QStringLiteral("DescripcionTactil")).trimmed();
            if (tactil.isEmpty() || tactil == u"---") {
                // This throw is caught just below, so a null description is logged and the text
                // stays empty.
                if (rs.isNull(QStringLiteral("Descripcion")))
                    throw DbError(db::ErrorKind::Other,
                                  QStringLiteral("El artículo %1 no tiene descripción").arg(codigo));
                texto = rs.text(QStringLiteral("Descripcion"));
            } else {
                // Trimming serves only the test above; the touch text is returned with its own
                // spaces.
                texto = rs.text(QStringLiteral("DescripcionTactil"));
            }
        }
    } catch (const std::exception &e) {
        anota(e);
    }
    return texto;
}

bool ArticuloTieneLotes(App &app, const QString &codigo)
{
    const Recordset rs = porCodigo(app, "TieneLotes, TipoArticulo", codigo);
    // A null TieneLotes ends the matter before the type is looked at, so a type "L" article with a
    // null flag has no lots even in shop mode.
    if (rs.isEmpty() || rs.isNull(QStringLiteral("TieneLotes")))
        return false;
    if (rs.yes(QStringLiteral("TieneLotes")))
        return true;
    return rs.text(QStringLiteral("TipoArticulo")) == u"L" && app.state<ParametrosPantallaVentas>().EsTienda;
}

void DameArticulosConLotes(App &app)
{
    bool hay = false;
    try {
        // One row is enough to know that such an article exists, hence LIMIT 1.
        hay = !consulta(app, TPV_SQL("SELECT Codigo FROM MaestroArticulos WHERE TieneLotes <> 0 LIMIT 1"), {})
                   .isEmpty();
    } catch (const std::exception &) {
        hay = false;
    }
    // The flag is written after a failure too, so an earlier true does not survive a failed query.
    Catalogo(app).HayArticulosConLotes = hay;
}

void ArticulosConLotesDeLaCache(App &app)
{
    auto &catalogo = Catalogo(app);
    const auto &filas = catalogo.RsArticulos.filas();
    // An empty cache gives false.
    catalogo.HayArticulosConLotes =
        std::any_of(filas.begin(), filas.end(), [](const ArticuloEnMemoria &a) { return a.TieneLotes; });
}

Recordset DameArticulosFamilia(App &app, const QString &familia)
{
    // In SQL a null TipoArticulo compared with 'C' is neither true nor false, and WHERE drops such
    // a row.
    return consulta(app,
                    TPV_SQL("SELECT * FROM MaestroArticulos WHERE CodigoFamilia = ? AND Vendible <> 0 "
                                   "AND TipoArticulo <> 'C' "
                                   "ORDER BY Orden, DescripcionTactil, Descripcion"),
                    {familia});
}

Recordset DameArticulosFamiliaPorDescripcion(App &app, const QString &familia)
{
    return consulta(app,
                    TPV_SQL("SELECT * FROM MaestroArticulos WHERE CodigoFamilia = ? AND Vendible <> 0 "
                                   "AND TipoArticulo <> 'C' "
                                   "ORDER BY Orden, Descripcion"),
                    {familia});
}

Recordset DameArticulosTipo(App &app, const QString &tipo)
{
    // Type "C" is not excluded here, so asking for it returns its sellable articles. Codigo as the
    // last key keeps articles with equal order and description in a fixed sequence.
    return consulta(app,
                    TPV_SQL("SELECT * FROM MaestroArticulos WHERE TipoArticulo = ? AND Vendible <> 0 "
                                   "ORDER BY Orden, Descripcion, Codigo"),
                    {tipo});
}

Recordset DameArticuloPorCodigoOBarras(App &app, const QString &codigo, const QString &codigoBarras)
{
    // The parentheses tie Vendible to the barcode alone. The result can hold several rows, but an
    // article that matches by both code and barcode comes once.
    return consulta(app,
                    TPV_SQL("SELECT * FROM MaestroArticulos WHERE Codigo = ? OR (CodigoBarras = ? AND Vendible <> 0)"),
                    {codigo, codigoBarras});
}

QString DameFiltroArticulosTarifa(App &app)
{
    // Seconds are cut off, so 13:59:59 is compared as "13:59".
    const QString ahora = app.clock().time().toString(QStringLiteral("HH:mm"));
    const QString lugar = app.state<EstadoVenta>().LugarMesaActual;
    const auto &franjas = app.state<CatalogoInicio>().ListaRapidosHorario;
    QStringList terminos;
    // The loop starts at 1: the entry at index 0 never adds a term.
    for (qsizetype i = 1; i < franjas.size(); ++i) {
        const FranjaRapidos &f = franjas.at(i);
        if (!EstaEnFranjaHoraria(f.HoraIni.toString(QStringLiteral("HH:mm")),
                                 f.HoraFin.toString(QStringLiteral("HH:mm")), ahora))
            continue;
        // Both values go into a single arg() call, so a "%2" inside a slot code is not replaced by
        // the place. Slot A at place B gives (mostrarcontarifa = 'A' AND (mostrarlugar = 'B' OR
        // mostrarlugar = 'T')).
        terminos << QStringLiteral("(mostrarcontarifa = %1 AND (mostrarlugar = %2 OR mostrarlugar = 'T'))")
                        .arg(literal(f.Codigo), literal(lugar));
    }
    // No parentheses surround the whole, so with two slots a caller that adds an AND condition
    // must wrap this text first.
    return terminos.join(QStringLiteral(" OR "));
}

} // namespace tpv
