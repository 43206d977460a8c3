/*
 * Moves or copies order lines from one table to another in the stored tables. MueveLineasMesa
 * works in one transaction: it takes each chosen quantity off the origin, inserts it at the
 * destination and, if the origin ends up without lines, hands over its order number, guests and
 * kitchen sends. TraspasoLineasMesaImpresa calls it and then tells the operator and the kitchen.
 * The two copying functions leave the source lines alone and open no transaction. All three ways
 * of inserting blank the shared link state EstadoLineasMesa first and restore it afterwards.
 */
#include "orders/traspaso_mesa.h"

#include "core/app.h"
#include "core/avisos.h"
#include "core/base_principal.h"
#include "core/errores.h"
#include "core/estado_mesas.h"
#include "core/lineas_mesa.h"
#include "core/modifica_linea_mesa.h"
#include "core/registro_diario.h"
#include "orders/cambio_mesa_cocina.h"
#include "platform/connection.h"
#include "platform/db_error.h"
#include "platform/statement_registry.h"
#include "platform/vb_format.h"
#include "pricing/tarifas.h"
#include "state/ajustes_caja.h"
#include "state/linea_ticket.h"

#include <cmath>

namespace tpv {

namespace {

// Quantities and prices are doubles, so two values closer than this count as equal, and a quantity
// smaller than this counts as none.
constexpr double kMargenTraspaso = 0.000001;

// The column may arrive as a time, a date with time or plain text; the first two are brought to
// one form and text passes unchanged. An empty result stands for no time, which the inserting code
// turns into null.
QString horaLineaTraspaso(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return {};
    if (v.typeId() == QMetaType::QTime)
        return v.toTime().toString(QStringLiteral("HH:mm:ss"));
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().time().toString(QStringLiteral("HH:mm:ss"));
    return v.toString();
}

// A date with time loses its time part, and text goes through the date parser. A value that holds
// no date ends as an invalid QDate, so callers test isValid or check for null beforehand.
QDate fechaLineaTraspaso(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    const QVariant f = fmt::parseDateTime(v.toString());
    if (f.typeId() == QMetaType::QDateTime)
        return f.toDateTime().date();
    return f.toDate();
}

// A new line of table `destino` holding what the row read holds, for
// this till's own cash drawer.
LineaMesaNueva copiaDeFila(const db::Recordset &rs, const QString &caja, const QString &destino)
{
    // Null is tested before the flag is read, so a null flag becomes "0" like a false one; a true
    // flag becomes "-1".
    const auto si = [&](const char *campo) {
        const QString f = QString::fromLatin1(campo);
        return !rs.isNull(f) && rs.yes(f) ? QStringLiteral("-1") : QStringLiteral("0");
    };
    LineaMesaNueva n;
    n.AceleraBorrado = QStringLiteral("0");
    n.Caja = caja;
    n.Calificador1 = rs.value(QStringLiteral("Calificador1"));
    n.Calificador2 = rs.value(QStringLiteral("Calificador2"));
    n.Calificador3 = rs.value(QStringLiteral("Calificador3"));
    n.Calificador4 = rs.value(QStringLiteral("Calificador4"));
    n.Calificador5 = rs.value(QStringLiteral("Calificador5"));
    n.Cantidad = rs.number(QStringLiteral("Cantidad"));
    n.Cocina = si("COCINA");
    n.Codigo = rs.value(QStringLiteral("Codigo"));
    n.CodigoFamilia = rs.value(QStringLiteral("CodigoFamilia"));
    n.Descripcion = rs.value(QStringLiteral("Descripcion"));
    n.Fecha = rs.isNull(QStringLiteral("Fecha")) ? QVariant() : QVariant(fechaLineaTraspaso(rs.value(QStringLiteral("Fecha"))));
    n.Grupo = rs.value(QStringLiteral("Grupo"));
    const QString hora = horaLineaTraspaso(rs.value(QStringLiteral("hora")));
    // A missing time is stored as null, not as empty text.
    n.Hora = hora.isEmpty() ? QVariant() : QVariant(hora);
    n.Impreso = si("Impreso");
    n.IvaArticulo = rs.value(QStringLiteral("IvaArticulo"));
    n.LugarPreparacion = rs.value(QStringLiteral("Lugarpreparacion"));
    n.NMESA = destino;
    n.Operador = rs.value(QStringLiteral("Operador"));
    // The amount and unit price of the row are only a starting point: CopiaLineasMesaConPrecio
    // overwrites both, and CopiaLineaMesa does so when its changes hold them.
    n.Precio = rs.number(QStringLiteral("Precio"));
    n.Punitario = rs.number(QStringLiteral("Punitario"));
    n.TipoArticulo = rs.value(QStringLiteral("TipoArticulo"));
    n.puntos = rs.isNull(QStringLiteral("Puntos")) ? QVariant(0) : rs.value(QStringLiteral("Puntos"));
    return n;
}

// The service place's tariff text of a table; none when the table has no
// DefMesas row or its place no LugaresServicios row.
std::optional<QString> tarifaLugarMesa(db::Connection &c, const QString &mesa)
{
    // One join covers both missing cases, since either absent row leaves the result empty. Compare
    // tarifasLugarMesa, which throws instead.
    db::Recordset rs = c.query(TPV_SQL("SELECT l.Tarifa FROM DefMesas d, LugaresServicios l "
                                       "WHERE d.Lugar = l.Codigo AND d.nMesa = ?"),
                               {mesa});
    if (rs.isEmpty())
        return std::nullopt;
    return rs.text(QStringLiteral("Tarifa"));
}

// Position 0 holds Pvp1 and position 9 holds Pvp10, so tariff t is read at t - 1. An unknown
// article gives ten "0" texts, not an error.
std::array<QString, 10> preciosArticulo(db::Connection &c, const QString &codigo)
{
    std::array<QString, 10> p;
    p.fill(QStringLiteral("0"));
    db::Recordset rs = c.query(TPV_SQL("SELECT * FROM MaestroArticulos WHERE Codigo = ?"), {codigo});
    if (rs.isEmpty())
        return p;
    for (int i = 0; i < 10; ++i)
        p[size_t(i)] = rs.text(QStringLiteral("Pvp") + QString::number(i + 1));
    return p;
}

// New unit price and amount of a moved line.
std::pair<double, double> precioMovido(App &app, const DatosTraspaso &d, const LineaTraspaso &l, double q,
                                       const QString &tarifaOrigen, const QString &tarifaDestino)
{
    // A line whose amount is zero stays at zero at the destination, even when its unit price is
    // not zero, and no tariff is looked up for it.
    if (l.Precio == 0)
        return {l.Punitario, 0.0};
    double unitario = l.Punitario;
    if (d.CambiarPvpTraspaso) {
        const auto precios = preciosArticulo(SesionPrincipal(app), l.Codigo);
        const QString po = DamePvpSegunTarifa(app, d.TipoDia, tarifaOrigen, precios);
        const QString pd = DamePvpSegunTarifa(app, d.TipoDia, tarifaDestino, precios);
        // Only a line still at the origin's current price follows the place;
        // a price set by hand stays.
        const auto numOrigen = fmt::parseNumber(po);
        // With 2.00 at the origin and 2.50 at the destination, three units standing at 2.00 become
        // 2.50 and 7.50, while three units at 1.80 stay at 1.80 and 5.40. When the origin lookup
        // answers "0", a line with a real price does not match and keeps it.
        if (numOrigen && std::abs(*numOrigen - l.Punitario) < kMargenTraspaso)
            unitario = fmt::parseNumber(pd).value_or(0);
    }
    // The amount is computed from the moved quantity, because q may be only part of the line.
    return {unitario, fmt::roundHalfAway(unitario * q, 2)};
}

// Copies the origin's table data over the destination's and then blanks the origin, in that order
// because the values come from the origin row. Meant to run inside the caller's transaction:
// between the two updates both tables hold the same data. The order number NPedido is not touched
// here; the caller moves it.
void traspasaDatosMesa(db::Connection &c, const QString &origen, const QString &destino)
{
    db::Recordset o = c.query(TPV_SQL("SELECT Comensales, Descuento, Fecha, Hora, Norden, Operador, Prepago, Cliente "
                                      "FROM DefMesas WHERE nMesa = ?"),
                              {origen});
    // Without a row for the origin there is nothing to hand over, and the destination keeps its
    // own data.
    if (o.isEmpty())
        return;
    const QVariant cliente = o.isNull(QStringLiteral("Cliente")) ? QVariant(QStringLiteral("0"))
                                                                  : o.value(QStringLiteral("Cliente"));
    c.execute(TPV_SQL("UPDATE DefMesas SET Comensales = ?, Descuento = ?, Fecha = ?, Hora = ?, Impreso = ?, "
                      "MesaAbierta = ?, Norden = ?, Operador = ?, Prepago = ?, Cliente = ? WHERE nMesa = ?"),
              {o.value(QStringLiteral("Comensales")), o.value(QStringLiteral("Descuento")),
               o.value(QStringLiteral("Fecha")), o.value(QStringLiteral("Hora")), true, true,
               o.value(QStringLiteral("Norden")), o.value(QStringLiteral("Operador")),
               o.value(QStringLiteral("Prepago")), cliente, destino});
    c.execute(TPV_SQL("UPDATE DefMesas SET Cliente = '0', Comensales = 0, Descuento = 0, Impreso = ?, "
                      "MesaAbierta = ?, Norden = '0', Operador = '0', Prepago = '0' WHERE nMesa = ?"),
              {false, false, origen});
}

bool origenSinLineas(App &app, const QString &mesa)
{
    return DameLineasMesa(app, mesa).isEmpty();
}

} // namespace

// A table without lines answers false, so an empty table never counts as printed. One unprinted
// line is enough to answer false.
bool TodoImpresoEnLugar(App &app, const QString &mesa)
{
    db::Recordset lineas = DameLineasMesa(app, mesa);
    if (lineas.recordCount() == 0)
        return false;
    for (lineas.moveFirst(); !lineas.eof(); lineas.moveNext())
        if (!lineas.yes(QStringLiteral("impreso")))
            return false;
    return true;
}

std::optional<QString> TarifaLugarMesa(App &app, const QString &mesa)
{
    return tarifaLugarMesa(SesionPrincipal(app), mesa);
}

QList<LineaTraspaso> LeeLineasTraspaso(App &app, const QString &mesa)
{
    QList<LineaTraspaso> lineas;
    db::Recordset rs = DameLineasMesa(app, mesa);
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        LineaTraspaso l;
        l.Nlinea = rs.text(QStringLiteral("nlinea"));
        l.Descripcion = rs.text(QStringLiteral("Descripcion"));
        l.Cantidad = rs.number(QStringLiteral("Cantidad"));
        // Kept in cents, which makes the zero test in precioMovido exact.
        l.Precio = ACentimos(rs.number(QStringLiteral("Precio")));
        l.Punitario = rs.number(QStringLiteral("Punitario"));
        l.Codigo = rs.text(QStringLiteral("Codigo"));
        l.Lugarpreparacion = rs.text(QStringLiteral("Lugarpreparacion"));
        l.CodigoFamilia = rs.text(QStringLiteral("CodigoFamilia"));
        l.Operador = rs.text(QStringLiteral("Operador"));
        l.Fecha = fechaLineaTraspaso(rs.value(QStringLiteral("Fecha")));
        l.hora = horaLineaTraspaso(rs.value(QStringLiteral("hora")));
        l.Calificador1 = short(rs.integer(QStringLiteral("Calificador1")));
        l.Calificador2 = short(rs.integer(QStringLiteral("Calificador2")));
        l.Calificador3 = short(rs.integer(QStringLiteral("Calificador3")));
        l.Calificador4 = short(rs.integer(QStringLiteral("Calificador4")));
        l.Calificador5 = short(rs.integer(QStringLiteral("Calificador5")));
        l.Grupo = rs.text(QStringLiteral("Grupo"));
        l.IvaArticulo = rs.number(QStringLiteral("IvaArticulo"));
        l.TipoArticulo = rs.text(QStringLiteral("TipoArticulo"));
        l.Cocina = !rs.isNull(QStringLiteral("COCINA")) && rs.yes(QStringLiteral("COCINA"));
        lineas << l;
    }
    return lineas;
}

// Text that is not a number counts as 0, which means the line is not chosen.
double CantidadElegida(const LineaTraspaso &l)
{
    return fmt::parseNumber(l.CantidadTraspaso).value_or(0);
}

bool HayLineasSeleccionadas(const QList<LineaTraspaso> &lineas)
{
    // The absolute value lets a negative quantity count as chosen too.
    for (const LineaTraspaso &l : lineas)
        if (std::abs(CantidadElegida(l)) > kMargenTraspaso)
            return true;
    return false;
}

// Each line must be chosen with its full quantity: "2" on a line of 3 answers false. An empty list
// answers true.
bool EstaTodoSeleccionado(const QList<LineaTraspaso> &lineas)
{
    for (const LineaTraspaso &l : lineas) {
        const double q = CantidadElegida(l);
        if (std::abs(q) < kMargenTraspaso || std::abs(q - l.Cantidad) > kMargenTraspaso)
            return false;
    }
    return true;
}

// Finds the tariff number in force and answers that price as text. A normal day uses the whole
// part of the place's tariff as group, so 2.9 works as 2. A holiday ignores the place and asks
// with group 0, so the prices of two places come out equal. Another day type leaves t at 0 and
// gives "0".
QString DamePvpSegunTarifa(App &app, const QString &tipoDia, const QString &tarifa,
                           const std::array<QString, 10> &precios)
{
    int t = 0;
    try {
        if (tipoDia == u"Normal") {
            const short grupo = short(std::trunc(fmt::parseNumber(tarifa).value_or(0)));
            t = DameTarifaHoraria(app, grupo, quint8(grupo));
        } else if (tipoDia == u"Festivo") {
            t = DameTarifaHoraria(app, 0, 0);
        }
    } catch (const std::exception &e) {
        EscribeLog(app, QStringLiteral("DamePvpSegunTarifa ") + TextoErrorRegistro(e));
        return QStringLiteral("0");
    }
    // The check must come before the subtraction below: only 1 to 10 have a place in the array.
    if (t < 1 || t > 10)
        return QStringLiteral("0");
    return precios[size_t(t - 1)];
}

ResultadoTraspaso MueveLineasMesa(App &app, const DatosTraspaso &d)
{
    ResultadoTraspaso r;
    // Refused before the database is touched: both tables are printed and the origin would be
    // emptied.
    if (EstaTodoSeleccionado(d.LineasTraspaso) && d.EstaImpresoDestino && d.EstaImpresoOrigen) {
        r.estado = ResultadoTraspaso::Rechazado;
        return r;
    }
    db::Connection &c = SesionPrincipal(app);
    try {
        // Read once for the whole move; without a price change the tariffs are not needed and the
        // queries are saved.
        const QString tarifaOrigen = d.CambiarPvpTraspaso ? tarifaLugarMesa(c, d.Origen).value_or(QString()) : QString();
        const QString tarifaDestino = d.CambiarPvpTraspaso ? tarifaLugarMesa(c, d.Destino).value_or(QString()) : QString();
        // The moved lines link among themselves; the sales screen's own
        // menu and combination links stay as they were.
        auto &enlaces = app.state<EstadoLineasMesa>();
        const EstadoLineasMesa antes = enlaces;
        // The destructor puts the links back on each way out: success, early return or exception.
        // It is declared before the transaction, so on a failure the rollback comes first and the
        // links are restored after it.
        struct Restaura {
            EstadoLineasMesa &e;
            EstadoLineasMesa v;
            ~Restaura() { e = v; }
        } restaura{enlaces, antes};
        // Blanked once, before the loop, and not for each line, so that an inserted line can still
        // link to one inserted before it.
        enlaces = EstadoLineasMesa{};
        db::Transaction tx(c);
        for (const LineaTraspaso &l : d.LineasTraspaso) {
            const double q = CantidadElegida(l);
            // Lines with no chosen quantity stay at the origin untouched.
            if (std::abs(q) < kMargenTraspaso)
                continue;
            const auto [unitario, importe] = precioMovido(app, d, l, q, tarifaOrigen, tarifaDestino);
            // Builds a text such as "#A#B" with the kitchen places concerned; a place already
            // contained in it is not added again.
            if (l.Cocina && !r.Lugares.contains(l.Lugarpreparacion))
                r.Lugares += u'#' + l.Lugarpreparacion;
            // Taken off first: a line changed elsewhere stops the move before
            // anything is added.
            if (q > l.Cantidad + kMargenTraspaso
                || !RetiraCantidadLineaMesa(app, d.Origen, l.Nlinea, l.Cantidad, q, l.Punitario)) {
                r.estado = ResultadoTraspaso::Cambiada;
                // The rollback undoes the moves already made, so no kitchen place may be left to
                // notify.
                r.Lugares.clear();
                return r;  // the guard rolls back
            }
            LineaMesaNueva n;
            n.Caja = d.CajaOrigen;
            CopiaCalificadores(n, l);
            n.Cantidad = q;
            n.Cocina = l.Cocina;
            n.Codigo = l.Codigo;
            n.CodigoFamilia = l.CodigoFamilia;
            n.Descripcion = l.Descripcion;
            n.Fecha = l.Fecha.isValid() ? QVariant(l.Fecha) : QVariant();
            n.Hora = l.hora.isEmpty() ? QVariant() : QVariant(l.hora);
            n.Grupo = l.Grupo;
            // Taken from the state of the origin table as a whole, not from the single line.
            n.Impreso = d.EstaImpresoOrigen;
            n.IvaArticulo = l.IvaArticulo;
            n.LugarPreparacion = l.Lugarpreparacion;
            n.NMESA = d.Destino;
            n.Operador = l.Operador;
            n.Precio = importe;
            n.Punitario = unitario;
            n.TipoArticulo = l.TipoArticulo;
            InsertaLineaMesa(app, n);
        }
        // Both order numbers are read before the updates below, which overwrite the destination's
        // number and set the origin's to 0. The notice about merged orders needs the earlier
        // values.
        r.PedidoOrigen = DamePedidoMesa(app, d.Origen);
        r.PedidoDestino = DamePedidoMesa(app, d.Destino);
        // Asked after the loop, because only then is it known whether a line, or part of one,
        // stays behind.
        r.OrigenVacio = origenSinLineas(app, d.Origen);
        if (r.OrigenVacio) {
            TraspasaEnvioCocina(app, d.Origen, d.Destino);
            if (d.EstaImpresoOrigen)
                traspasaDatosMesa(c, d.Origen, d.Destino);
            // The destination keeps its own order number when the origin
            // had none, so its kitchen orders stay found.
            const bool pedidoOrigen = std::abs(fmt::parseNumber(r.PedidoOrigen).value_or(0)) > kMargenTraspaso;
            if (pedidoOrigen)
                c.execute(TPV_SQL("UPDATE DefMesas SET NPedido = (SELECT o.NPedido FROM DefMesas o WHERE o.nMesa = ?) "
                                  "WHERE nMesa = ?"),
                          {d.Origen, d.Destino});
            // Must follow the copy above, which reads the number from the origin row. It runs even
            // when nothing was copied.
            c.execute(TPV_SQL("UPDATE DefMesas SET NPedido = 0 WHERE nMesa = ?"), {d.Origen});
            // Adds the guests: 2 at the destination and 4 at the origin make 6. If
            // traspasaDatosMesa ran, the origin's guests are already 0 and are not counted twice.
            // A null counts as 0, since adding null would make the whole sum null.
            c.execute(TPV_SQL("UPDATE DefMesas SET Comensales = COALESCE(Comensales, 0) + COALESCE((SELECT "
                              "o.Comensales FROM DefMesas o WHERE o.nMesa = ?), 0) WHERE nMesa = ?"),
                      {d.Origen, d.Destino});
            c.execute(TPV_SQL("UPDATE DefMesas SET Comensales = 0 WHERE nMesa = ?"), {d.Origen});
        } else {
            // After a partial move the origin table goes on, so no change of table is announced to
            // the kitchen.
            r.Lugares.clear();
        }
        tx.commit();
        r.estado = ResultadoTraspaso::Hecho;
    } catch (const std::exception &e) {
        // Starts from an empty result, so places and order numbers gathered before the failure do
        // not reach the caller. The transaction has already been rolled back while leaving the
        // block above.
        r = ResultadoTraspaso{};
        r.estado = ResultadoTraspaso::Fallido;
        r.error = TextoError(e);
        EscribeLog(app, r.error + QStringLiteral("TraspasoLineasMesaImpresa"));
    }
    return r;
}

// Only a completed move that emptied the origin gets past the switch and the test after it.
// Everything from there on happens after the commit, so a failure in printing the change cannot
// undo the move.
ResultadoTraspaso::Estado TraspasoLineasMesaImpresa(App &app, const DatosTraspaso &datos)
{
    const ResultadoTraspaso r = MueveLineasMesa(app, datos);
    switch (r.estado) {
    case ResultadoTraspaso::Rechazado:
        Aviso(app, kTraspasoRechazado);
        return r.estado;
    case ResultadoTraspaso::Cambiada:
        Aviso(app, kTraspasoCambiado);
        return r.estado;
    case ResultadoTraspaso::Fallido:
        Aviso(app, QStringLiteral("No se ha podido traspasar: ") + r.error);
        return r.estado;
    case ResultadoTraspaso::Hecho:
        break;
    }
    if (!r.OrigenVacio)
        return r.estado;
    // The merge is mentioned only when both tables had an order number of their own; an unreadable
    // number counts as none.
    const double d = fmt::parseNumber(r.PedidoDestino).value_or(0);
    const double o = fmt::parseNumber(r.PedidoOrigen).value_or(0);
    if (std::abs(d) > kMargenTraspaso && std::abs(o) > kMargenTraspaso)
        Aviso(app, QStringLiteral("Los pedidos nº ") + r.PedidoDestino + QStringLiteral(" se fusiona con el nº ")
                       + r.PedidoOrigen);
    // The operator is asked only if some moved line was marked for the kitchen.
    if (!r.Lugares.isEmpty()
        && Pregunta(app, QStringLiteral("¿Desea indicar este cambio de mesas a las impresoras remotas?")))
        IntentaPaso(app, QStringLiteral("TraspasoLineasMesaImpresa"),
                    [&] { ImprimeCambioMesa(app, r.Lugares, datos.Destino, datos.Origen); });
    return r.estado;
}

namespace {

// The normal and holiday schedules of the table's service place.
std::pair<QString, QString> tarifasLugarMesa(db::Connection &c, const QString &mesa)
{
    // Two separate queries let the error say whether the table or its place is missing. The
    // exception is caught in CopiaLineasMesaConPrecio, where the line then keeps its own price.
    db::Recordset d = c.query(TPV_SQL("SELECT Lugar FROM DefMesas WHERE nMesa = ?"), {mesa});
    if (d.isEmpty())
        throw db::DbError(db::ErrorKind::Other, QStringLiteral("No existe la mesa ") + mesa);
    db::Recordset l = c.query(TPV_SQL("SELECT * FROM LugaresServicios WHERE Codigo = ?"),
                              {d.text(QStringLiteral("Lugar"))});
    if (l.isEmpty())
        throw db::DbError(db::ErrorKind::Other, QStringLiteral("No existe el lugar de la mesa ") + mesa);
    return {l.text(QStringLiteral("Tarifa")), l.text(QStringLiteral("TarifaFestivo"))};
}

// The unit price of a copied line under the destination's place, or the
// line's own when it no longer stands at the source's price.
double precioCopia(App &app, db::Connection &c, const QString &codigo, double punitario, const QString &origen,
                   const QString &destino, const QString &etiqueta)
{
    const auto [normalO, festivoO] = tarifasLugarMesa(c, origen);
    const auto [normalD, festivoD] = tarifasLugarMesa(c, destino);
    const auto precios = preciosArticulo(c, codigo);
    // Both requests differ only in the schedules of the two places, so a difference between the
    // prices comes from the place alone.
    const QString po = DamePrecioTarifaLugar(app, etiqueta, normalO, QStringLiteral("0"), QStringLiteral("0"), festivoO, precios);
    const QString pd = DamePrecioTarifaLugar(app, etiqueta, normalD, QStringLiteral("0"), QStringLiteral("0"), festivoD, precios);
    const auto numOrigen = fmt::parseNumber(po);
    // With 3.00 at the source and 3.50 at the destination, a line at 3.00 becomes 3.50 and one at
    // 2.75 stays. An unreadable source price also leaves the line as it is.
    if (!numOrigen || std::abs(*numOrigen - punitario) >= kMargenTraspaso)
        return punitario;
    return fmt::parseNumber(pd).value_or(0);
}

} // namespace

// The lines are read from mesa, while origen only tells which place's prices they are compared
// with. Each line is inserted on its own: one that fails is logged and skipped, those already
// copied stay, and the answer counts only the successes.
int CopiaLineasMesaConPrecio(App &app, const QString &mesa, const QString &destino, const QString &origen,
                             bool cambiaPvp, const QString &etiquetaTarifa)
{
    const QString paso = QStringLiteral("TraspasoLineasMesaImpresa");
    // Logs a failed step under the common step name and answers whether it succeeded, so that each
    // call can choose its own way on.
    const auto registra = [&](const ResultadoPaso<void> &r) {
        if (!r)
            EscribeLog(app, r.registro() + paso);
        return bool(r);
    };
    db::Connection &c = SesionPrincipal(app);
    db::Recordset rs;
    if (!registra(AtrapaPaso([&] { rs = DameLineasMesa(app, mesa); })))
        return 0;
    // The copies link to nothing; the screen's own menu and combination
    // links stay as they were.
    auto &enlaces = app.state<EstadoLineasMesa>();
    const EstadoLineasMesa antes = enlaces;
    // Restores the links when the function ends, also if reading a field of the row throws.
    struct Restaura {
        EstadoLineasMesa &e;
        EstadoLineasMesa v;
        ~Restaura() { e = v; }
    } restaura{enlaces, antes};
    const QString caja = app.state<AjustesCaja>().CajaDefecto;
    int copiadas = 0;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const double cantidad = rs.number(QStringLiteral("Cantidad"));
        double unitario = rs.number(QStringLiteral("Punitario"));
        double importe = 0;
        // A line with a zero amount is copied with zero and keeps its unit price, without a price
        // lookup.
        if (rs.number(QStringLiteral("Precio")) != 0) {
            if (cambiaPvp) {
                // The line's own price serves twice: as the value to compare with the source's
                // price and as the fallback when the lookup fails.
                const double propio = unitario;
                if (!registra(AtrapaPaso([&] {
                        unitario = precioCopia(app, c, rs.text(QStringLiteral("Codigo")), propio, origen, destino,
                                               etiquetaTarifa);
                    })))
                    unitario = propio;
            }
            importe = cantidad * unitario;
        }
        LineaMesaNueva n = copiaDeFila(rs, caja, destino);
        n.Precio = importe;
        n.Punitario = unitario;
        // Blanked before each insertion, unlike in MueveLineasMesa, so a copy cannot link to the
        // one inserted just before it.
        enlaces = EstadoLineasMesa{};
        if (registra(AtrapaPaso([&] { InsertaLineaMesa(app, n); })))
            ++copiadas;
    }
    return copiadas;
}

// Duplicates one line within the same table and answers the value of the insertion, or 0 when the
// line does not exist. A failing insertion is thrown on to the caller, not logged here.
qint64 CopiaLineaMesa(App &app, const QString &mesa, const QString &linea, const CambiosLineaMesa &cambios)
{
    const db::Recordset rs = DameLineaMesa(app, mesa, linea);
    if (rs.isEmpty())
        return 0;
    LineaMesaNueva n = copiaDeFila(rs, app.state<AjustesCaja>().CajaDefecto, mesa);
    // Each given value replaces only its own field. A new quantity does not recompute the amount,
    // so a caller that changes the quantity must give the matching amount as well.
    if (cambios.Cantidad)
        n.Cantidad = *cambios.Cantidad;
    if (cambios.Punitario)
        n.Punitario = *cambios.Punitario;
    // The trip through cents keeps the stored amount to two decimals.
    if (cambios.Precio)
        n.Precio = DeCentimos(ACentimos(*cambios.Precio));
    // An empty description does not erase the one of the source line.
    if (cambios.Descripcion && !cambios.Descripcion->isEmpty())
        n.Descripcion = *cambios.Descripcion;
    // The copy links to nothing; the screen's own menu and combination
    // links stay as they were.
    auto &enlaces = app.state<EstadoLineasMesa>();
    const EstadoLineasMesa antes = enlaces;
    enlaces = EstadoLineasMesa{};
    try {
        const qint64 nueva = InsertaLineaMesa(app, n);
        enlaces = antes;
        return nueva;
    } catch (...) {
        // The links must be back in place before the exception goes on, as the caller may carry on
        // with the sale on screen.
        enlaces = antes;
        throw;
    }
}

} // namespace tpv
