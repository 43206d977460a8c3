/*
 * Reads the table plan's data from the main database and turns it into what the screens draw:
 * tables, zones, decorations, notices, amounts and occupancy. Rows of DefMesas become MesaPlano
 * values in one shared reader, whether one place or the whole house was asked for. Amounts take
 * two steps: CargaImportesMesas builds a map, and DameImporteMesa then looks tables up in it
 * without a query. Occupancy is split in the same way into a counting query and a function that
 * forms text and colour. No query result is kept here between calls, so a repeated read runs its
 * query again.
 */
#include "orders/plano_grafico_datos.h"

#include "core/app.h"
#include "core/base_principal.h"
#include "core/estado_mesas.h"
#include "core/formato.h"
#include "core/totales_documento.h"
#include "platform/connection.h"
#include "platform/statement_registry.h"
#include "state/ajustes_caja.h"
#include "state/catalogo_mesas.h"
#include "state/estado_pantalla_ventas.h"
#include "state/plano_grafico.h"
#include "state/parametros_moneda.h"

#include <cmath>

namespace tpv {

namespace {

// A null flag counts as no; the null test stands first so that yes() is asked only about a stored
// value.
bool siNoPlano(const db::Recordset &rs, const QString &campo)
{
    return !rs.isNull(campo) && rs.yes(campo);
}

// Shared by MesasDeLugar and ListaMesasLugares, so a column read here without a hasField test must
// be present in the queries of both. The recordset comes by value because the loop moves its
// cursor; an empty result gives an empty list.
QList<MesaPlano> mesasDe(db::Recordset rs)
{
    QList<MesaPlano> lista;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        MesaPlano m;
        m.nMesa = rs.text(QStringLiteral("nMesa"));
        m.Lugar = rs.text(QStringLiteral("Lugar"));
        m.Descripcion = rs.text(QStringLiteral("Descripcion"));
        m.PosX = int(rs.integer(QStringLiteral("PosX")));
        m.PosY = int(rs.integer(QStringLiteral("PosY")));
        m.Ancho = int(rs.integer(QStringLiteral("Ancho")));
        m.Largo = int(rs.integer(QStringLiteral("Largo")));
        m.Foto = rs.isNull(QStringLiteral("Foto")) ? QStringLiteral("SINFOTO") : rs.text(QStringLiteral("Foto"));
        m.Impreso = siNoPlano(rs, QStringLiteral("Impreso"));
        m.MesaAbierta = siNoPlano(rs, QStringLiteral("MesaAbierta"));
        m.Modificado = siNoPlano(rs, QStringLiteral("Modificado"));
        m.Comensales = int(rs.integer(QStringLiteral("Comensales")));
        m.EnvioCocina = TextoEnvioCocina(rs.value(QStringLiteral("CantidadEnvioCocina")));
        // Only the joined queries of MesasDeLugar carry the two aliases of the place's look.
        // ListaMesasLugares selects from DefMesas alone, and there ColorFondo stays empty and
        // FotoFondo stays "SINFOTO".
        if (rs.hasField(QStringLiteral("ColorFondoLugar"))) {
            m.ColorFondo = rs.text(QStringLiteral("ColorFondoLugar"));
            const QString foto = rs.text(QStringLiteral("FotoFondoLugar")).trimmed();
            m.FotoFondo = foto.isEmpty() ? QStringLiteral("SINFOTO") : foto;
        }
        lista << m;
    }
    return lista;
}

} // namespace

QString CambiaEspaciosPorSaltos(const QString &texto)
{
    // QString::replace changes its object in place, so it works on a copy. "Mesa 4 bis" comes out
    // as three lines.
    return QString(texto).replace(u' ', u'\r');
}

EstadoMesaPlano EstadoDeMesa(const MesaPlano &m)
{
    // Printed outranks open: a table with both flags set is Impresa, and MesaAbierta decides only
    // while Impreso is false.
    if (m.Impreso)
        return EstadoMesaPlano::Impresa;
    return m.MesaAbierta ? EstadoMesaPlano::Abierta : EstadoMesaPlano::Libre;
}

QList<MesaPlano> MesasDeLugar(App &app, const QString &lugar, bool soloAbiertas)
{
    db::Connection &c = SesionPrincipal(app);
    // Only the tables of a place that is stored: a place named by a zone or
    // a table but missing from the places draws none.
    if (soloAbiertas)
        return mesasDe(c.query(TPV_SQL("SELECT DefMesas.*, LugaresServicios.ColorFondo AS ColorFondoLugar, "
                                       "LugaresServicios.FotoFondo AS FotoFondoLugar FROM DefMesas INNER JOIN LugaresServicios "
                                       "ON DefMesas.Lugar = LugaresServicios.Codigo WHERE DefMesas.Lugar = ? "
                                       "AND DefMesas.Visible = ? AND DefMesas.MesaAbierta = ? "
                                       "ORDER BY DefMesas.Codigo, DefMesas.nMesa"),
                               {lugar, true, true}));
    // Keep the aliases ColorFondoLugar and FotoFondoLugar the same in both queries: mesasDe
    // recognises the place's look by the first and reads the second along with it.
    return mesasDe(c.query(TPV_SQL("SELECT DefMesas.*, LugaresServicios.ColorFondo AS ColorFondoLugar, "
                                       "LugaresServicios.FotoFondo AS FotoFondoLugar FROM DefMesas INNER JOIN LugaresServicios "
                                   "ON DefMesas.Lugar = LugaresServicios.Codigo WHERE DefMesas.Lugar = ? "
                                   "AND DefMesas.Visible = ? ORDER BY DefMesas.Codigo, DefMesas.nMesa"),
                           {lugar, true}));
}

QStringList LugaresDeZona(App &app, const QString &zona)
{
    QStringList lugares;
    db::Recordset rs = SesionPrincipal(app).query(TPV_SQL("SELECT Codigo FROM LineasZonas WHERE CodigoZona = ?"), {zona});
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        lugares << rs.text(QStringLiteral("Codigo"));
    return lugares;
}

std::optional<AspectoZona> DevuelveColorZona(App &app, const QString &zona)
{
    db::Recordset rs = SesionPrincipal(app).query(TPV_SQL("SELECT Color, Foto FROM zonas WHERE CodigoZona = ?"), {zona});
    rs.moveFirst();
    // An unknown zone gives nullopt, which a caller can tell from a stored zone that has no look
    // of its own (empty Color, "SINFOTO").
    if (rs.eof())
        return std::nullopt;
    AspectoZona z;
    if (!rs.isNull(QStringLiteral("Color")))
        z.Color = rs.text(QStringLiteral("Color")).trimmed();
    // A picture name made of blanks counts as not set and leaves the default "SINFOTO" in place.
    if (!rs.isNull(QStringLiteral("Foto")) && !rs.text(QStringLiteral("Foto")).trimmed().isEmpty())
        z.Foto = rs.text(QStringLiteral("Foto")).trimmed();
    return z;
}

QList<AdornoPlano> AdornosDeLugar(App &app, const QString &lugar)
{
    QList<AdornoPlano> lista;
    db::Recordset rs = SesionPrincipal(app).query(
        TPV_SQL("SELECT Ancho, Foto, Largo, PosX, PosY, nAdorno FROM DefAdornos WHERE Lugar = ?"), {lugar});
    // The values go in by position, so their order must follow the fields of AdornoPlano. The
    // column order of the SELECT does not matter, since each value is read by name.
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        lista << AdornoPlano{rs.text(QStringLiteral("nAdorno")), int(rs.integer(QStringLiteral("PosX"))),
                             int(rs.integer(QStringLiteral("PosY"))), int(rs.integer(QStringLiteral("Ancho"))),
                             int(rs.integer(QStringLiteral("Largo"))), rs.text(QStringLiteral("Foto"))};
    return lista;
}

QList<MesaPlano> ListaMesasLugares(App &app, bool soloAbiertas)
{
    db::Connection &c = SesionPrincipal(app);
    QList<MesaPlano> mesas =
        soloAbiertas ? mesasDe(c.query(TPV_SQL("SELECT * FROM DefMesas WHERE Lugar <> '000' AND Visible = ? AND "
                                               "MesaAbierta = ? ORDER BY Lugar, Codigo"),
                                       {true, true}))
                     : mesasDe(c.query(TPV_SQL("SELECT * FROM DefMesas WHERE Lugar <> '000' AND Visible = ? "
                                               "ORDER BY Lugar, Codigo"),
                                       {true}));
    // The fallback below drops both the place and the visibility condition. With soloAbiertas it
    // is reached as soon as no visible table outside "000" is open, even if closed ones exist, and
    // it then lists open tables that are hidden or belong to "000".
    if (!mesas.isEmpty())
        return mesas;
    return soloAbiertas ? mesasDe(c.query(TPV_SQL("SELECT * FROM DefMesas WHERE MesaAbierta = ? ORDER BY Codigo"), {true}))
                        : mesasDe(c.query(TPV_SQL("SELECT * FROM DefMesas ORDER BY Codigo")));
}

QHash<QString, Centimos> CargaImportesMesas(App &app)
{
    QHash<QString, Centimos> importes;
    if (!EsServidorSql(app))
        return importes;
    db::Recordset rs =
        SesionPrincipal(app).query(TPV_SQL_SERVIDOR("SELECT SUM(precio) AS precio, nmesa FROM mesas GROUP BY nmesa"));
    // SUM is null when every precio of a table is null. Such a table is left out of the map, so
    // DameImporteMesa gives it an empty text and not a zero amount.
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        if (!rs.isNull(QStringLiteral("precio")))
            importes.insert(rs.text(QStringLiteral("nmesa")), ACentimos(rs.number(QStringLiteral("precio"))));
    return importes;
}

QString DameImporteMesa(App &app, const QHash<QString, Centimos> &importes, const QString &mesa)
{
    // Looking the entry up, instead of taking a default value, keeps two cases apart: a table
    // whose amount is 0 still gets a text, a table missing from the map gets none.
    const auto it = importes.constFind(mesa);
    if (it == importes.constEnd())
        return {};
    const bool sol = app.state<ParametrosMoneda>().TipoMoneda == u"SOL";
    return FormateaDosDecimales(*it) + (sol ? QStringLiteral(" S/") : QStringLiteral("€"));
}

OcupacionPlano CuentaOcupacionPlano(App &app)
{
    db::Recordset rs = SesionPrincipal(app).query(
        TPV_SQL("SELECT Comensales, nMesa FROM DefMesas WHERE MesaAbierta = ? AND Lugar <> '000'"), {true});
    const QString &barra = app.state<AjustesCaja>().MesaDefecto;
    OcupacionPlano o;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const int pax = int(rs.integer(QStringLiteral("Comensales")));
        // The counter table with 0 or 1 covers adds neither covers nor a table. With 3 covers it
        // counts like the others: 3 more covers, 1 more table.
        if (rs.text(QStringLiteral("nMesa")) == barra && pax <= 1)
            continue;
        o.Comensales += pax;
        ++o.Mesas;
    }
    return o;
}

// With aforo 0 or less the number shown is the plain count of covers and the colour stays green,
// however many there are.
IndicadorOcupacion TextoOcupacion(const OcupacionPlano &o, int aforo)
{
    IndicadorOcupacion r{QString(), QColor(0, 255, 0)};
    long long c = o.Comensales;
    if (aforo > 0) {
        // From here on c is a percentage, and the limits below compare the rounded value. In the
        // default rounding mode 25 covers of 40 are 62.5 %, shown as 62 and yellow; 159 of 200 are
        // 79.5 %, which becomes 80 and turns red.
        c = std::llround(std::nearbyint(double(c) * 100.0 / aforo));  // halves to even
        if (c >= 80)
            r.Color = QColor(255, 0, 0);
        else if (c >= 50)
            r.Color = QColor(255, 255, 0);
    }
    // The test looks at the number to be shown, so a percentage rounded down to 0 also leaves the
    // text empty: 1 cover of 200 is 0.5 % and gives 0.
    if (c != 0)
        r.Texto = QString::number(c) + QStringLiteral(" P\n") + QString::number(o.Mesas) + QStringLiteral(" M");
    return r;
}

namespace {

// The notices list holds `codigo` at one of its tables (`lugar` false) or
// places (`lugar` true): the list alternates a table and its place.
bool enAvisosCarta(App &app, const QString &codigo, bool lugar)
{
    // An empty code has to be refused here because splitting can leave empty pieces, which it
    // would match.
    if (!app.state<EstadoPantallaVentas>().VisibleAvisosMesas || codigo.isEmpty())
        return false;
    // "#12#03#15#03" splits into "", "12", "03", "15", "03": tables stand at the odd positions 1
    // and 3, places at the even positions 2 and 4. Stepping by two keeps a table "03" from being
    // taken for the place "03".
    const QStringList piezas = app.state<EstadoPlanoGrafico>().TagAvisosMesas.split(u'#');
    // The list starts with "#": its first piece is empty.
    for (qsizetype i = lugar ? 2 : 1; i < piezas.size(); i += 2)
        if (piezas.at(i) == codigo)
            return true;
    return false;
}

} // namespace

bool TieneAvisoCarta(App &app, const QString &mesa) { return enAvisosCarta(app, mesa, false); }

bool TieneAvisoCartaLugar(App &app, const QString &lugar) { return enAvisosCarta(app, lugar, true); }

void ActualizMesaVisible(App &app, bool visible, const QString &mesa)
{
    SesionPrincipal(app).execute(TPV_SQL("UPDATE DefMesas SET Visible = ? WHERE nMesa = ?"), {visible, mesa});
}

QList<MesaVisible> ListaTodasMesas(App &app)
{
    QList<MesaVisible> lista;
    // Visible is read but not filtered on, so that tables taken off the plan are listed too and
    // can be given back through ActualizMesaVisible.
    db::Recordset rs = SesionPrincipal(app).query(
        TPV_SQL("SELECT LugaresServicios.Nombre, DefMesas.Descripcion, DefMesas.Visible, DefMesas.nMesa "
                "FROM DefMesas, LugaresServicios WHERE DefMesas.Lugar = LugaresServicios.Codigo "
                "ORDER BY LugaresServicios.Nombre, DefMesas.nMesa"));
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        lista << MesaVisible{rs.text(QStringLiteral("Nombre")), rs.text(QStringLiteral("Descripcion")),
                             siNoPlano(rs, QStringLiteral("Visible")), rs.text(QStringLiteral("nMesa"))};
    return lista;
}

QList<LugarPlano> EntradasPlaningNumero(App &app)
{
    db::Connection &c = BasePrincipal(app).session();
    // Zones and places name their columns differently, so the names are passed in and both queries
    // fill a LugarPlano by the same rules for nulls.
    const auto entrada = [](const db::Recordset &rs, const QString &codigo, const char *nombre, const char *color,
                            const char *foto) {
        LugarPlano l;
        l.Codigo = codigo;
        l.Descripcion = rs.text(QString::fromLatin1(nombre));
        l.Color = rs.isNull(QString::fromLatin1(color)) ? QString() : rs.text(QString::fromLatin1(color));
        l.Foto = rs.isNull(QString::fromLatin1(foto)) ? QStringLiteral("SINFOTO") : rs.text(QString::fromLatin1(foto));
        return l;
    };
    QList<LugarPlano> zonas;
    // The "_" in front keeps a zone code apart from a place code of the same digits: zone "01"
    // becomes "_01". LugarInicialPlano tells the two apart by that same sign.
    for (db::Recordset rs = c.query(TPV_SQL("SELECT CodigoZona, Color, Foto, Descripcion FROM zonas ORDER BY Descripcion"));
         !rs.eof(); rs.moveNext())
        zonas << entrada(rs, u'_' + rs.text(QStringLiteral("CodigoZona")), "Descripcion", "Color", "Foto");
    // One stored zone is enough to leave the places out; the two kinds are never mixed in one
    // list.
    if (!zonas.isEmpty())
        return zonas;
    QList<LugarPlano> lugares;
    for (db::Recordset rs = c.query(TPV_SQL("SELECT Codigo, Nombre, ColorFondo, FotoFondo FROM LugaresServicios "
                                            "WHERE Codigo <> '000' ORDER BY Nombre"));
         !rs.eof(); rs.moveNext())
        lugares << entrada(rs, rs.text(QStringLiteral("Codigo")), "Nombre", "ColorFondo", "FotoFondo");
    return lugares;
}

} // namespace tpv
