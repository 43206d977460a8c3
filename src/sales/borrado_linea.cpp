/*
 * Takes the line open in the edit dialog off its table and tells the kitchen and the cameras about
 * it. BorraLinea reads the stored row and hands it to one of three branches (fast food, set menu,
 * ordinary), which settle what may go and build a list of RetiradaLinea. RetiraLineas writes that
 * list in a single transaction; only an ordinary line sent but not printed goes through
 * EnviaAnulacionLinea instead. The branches send notices and camera events after RetiraLineas
 * answers Hecha, because neither can be rolled back. The dialog's state, EstadoFrmModificarLinea,
 * is read at every stage, so it must keep describing the same line until the end.
 */
#include "sales/borrado_linea.h"

#include "core/errores.h"
#include "core/base_principal.h"
#include "rights/clave_operacion.h"
#include "rights/operadores_huella.h"
#include "core/app.h"
#include "core/avisos.h"
#include "core/data_environment.h"
#include "core/descripcion_familia.h"
#include "core/error_programa.h"
#include "core/estado_mesas.h"
#include "core/formato.h"
#include "ui/frm_mensaje.h"
#include "core/lineas_mesa.h"
#include "core/mensajes.h"
#include "core/puntero_raton.h"
#include "core/sub_transaction.h"
#include "core/totales_documento.h"
#include "core/anulaciones.h"
#include "core/matriz_lineas.h"
#include "platform/db_error.h"
#include "platform/vb_format.h"
#include "kitchen/anulacion_cocina.h"
#include "state/estado_frm_modificar_linea.h"
#include "orders/mesa_abierta.h"
#include "state/estado_pantalla_ventas.h"
#include "core/venta_abierta.h"
#include "state/estado_camaras.h"
#include "services/eventos_camaras.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_conexion.h"
#include "state/ajustes_restricciones.h"
#include "state/parametros_pantalla_ventas.h"
#include "platform/statement_registry.h"

#include <cmath>
#include <optional>
#include <utility>

namespace tpv {

using db::DbError;

namespace {

const QString kYaImpresa = QStringLiteral("No se puede Borrar esta linea ya ha sido impresa. Anule el documento");
const QString kSinPermiso = QStringLiteral("No tiene permisos para anular linea. Anule el documento");
const QString kUltimaImpresa = QStringLiteral("No se puede Borrar esta linea por ser la ultima impresa del documento.");
const QString kYaBorrado = QStringLiteral("Este producto ya ha sido borrado por otro usuario");
const QString kLineaCambiada =
    QStringLiteral("Esta linea se ha impreso o enviado desde otro puesto mientras tanto. No se ha borrado; vuelva a intentarlo.");
const QString kMandando = QStringLiteral("Se procede a mandar un este producto en negativo a la cocina.");
const QString kMandandoFast = QStringLiteral("Se procede a mandar este producto en negativo a la cocina.");

DatosLineaAnulada datosAnulada(const EstadoFrmModificarLinea &d)
{
    return {d.CamareroActualNombre, d.Cantidad, d.AuxDefinicionMesaActual, d.AuxLugarServicio};
}

// Throws instead of falling back to 0, so that a malformed number never reaches a DELETE. " 12 "
// gives 12; an empty or non-numeric text raises DbError, which the callers already show like any
// database failure.
qint64 numeroLinea(const QString &linea)
{
    bool ok = false;
    const qint64 n = linea.trimmed().toLongLong(&ok);
    if (!ok)
        throw DbError(db::ErrorKind::Other, QStringLiteral("«%1» no es un número de línea").arg(linea));
    return n;
}

// Deletes one line and tells how many rows went, so that a line another
// till took in the meantime is noticed.
int borraLineaContada(App &app, const QString &mesa, const QString &linea)
{
    const qint64 n = numeroLinea(linea);
    // The server keeps the lines of every table in mesas, so both table and line number select the
    // row. The desktop file has one table of lines per mesa: its name is put into the statement's
    // text, and only the line number is bound.
    if (EsServidorSql(app))
        return SesionPrincipal(app).execute(TPV_SQL("DELETE FROM mesas WHERE nmesa = ? AND nlinea = ?"), {mesa, n});
    return SesionPrincipal(app).execute(TPV_SQL_ESCRITORIO_PLANTILLA("DELETE FROM %1 WHERE nlinea = ?", "\"1\"").arg(NombreTablaLineasMesa(mesa)), {n});
}

// The line's printed and sent flags as they stand now, the row held for
// the caller's transaction (locked on the server; the desktop file's
// transaction is exclusive already); nullopt when the line is gone.
std::optional<std::pair<bool, bool>> marcasActuales(App &app, const QString &mesa, const QString &linea)
{
    const qint64 n = numeroLinea(linea);
    const db::Recordset rs =
        EsServidorSql(app)
            ? SesionPrincipal(app).query(
                  TPV_SQL_SERVIDOR("SELECT Impreso, COCINA FROM mesas WHERE nmesa = ? AND nlinea = ? FOR UPDATE"),
                  {mesa, n})
            : SesionPrincipal(app).query(
                  TPV_SQL_ESCRITORIO_PLANTILLA("SELECT Impreso, COCINA FROM %1 WHERE nlinea = ?", "\"1\"")
                      .arg(NombreTablaLineasMesa(mesa)),
                  {n});
    // A missing row is not an error here. RetiraLineas carries on, and its counted delete then
    // finds 0 rows and decides what that means.
    if (rs.isEmpty())
        return std::nullopt;
    return std::make_pair(rs.yes(QStringLiteral("Impreso")), rs.yes(QStringLiteral("COCINA")));
}

// Thrown inside RetiraLineas to leave the transaction before its commit, so the audit rows already
// written for the same list are undone with it.
struct LineaYaBorrada {};
// The line was printed or sent by another till after its checks were made.
struct LineaCambiada {};
// Carries a finished text, so that a refused audit row is told apart from other database errors,
// which go through TextoError.
struct FalloAnulacion {
    QString texto;
};

// A CCTV event of kind 6 (cancellation).
struct EventoCamara {
    QString precio, cantidad, unitario, descripcion;
};

// The row's price for the CCTV link: PVP, the row's quantity, PVP / quantity.
EventoCamara eventoFila(const QString &pvp, double cantidad, const QString &descripcion)
{
    // A price of 12 for 3 units gives a unit price of 4. A quantity of 0 gives "0" and avoids the
    // division; a price text that is not a number counts as 0 for the unit price but is still sent
    // as it stands.
    const double precio = fmt::parseNumber(pvp).value_or(0);
    return {pvp, TextoNumero(cantidad), cantidad == 0 ? QStringLiteral("0") : TextoNumero(precio / cantidad),
            descripcion};
}

// Called once the rows are gone, so the operator and table come from the dialog's state and not
// from the database.
void enviaCamaras(App &app, const QList<EventoCamara> &eventos)
{
    if (!app.state<EstadoCamaras>().ConCamaras)
        return;
    const auto &d = app.state<EstadoFrmModificarLinea>();
    for (const EventoCamara &e : eventos)
        EnviaEventoCamaras(app, 6,
                           {QString(), e.precio, e.cantidad, e.unitario, e.descripcion, d.CamareroActualNombre, d.Mesa,
                            d.Mesa, app.state<AjustesCaja>().CajaDefecto, QStringLiteral("-")});
}

bool permisoDe(App &app, const QString &operador, const QString &derecho, const QString &texto)
{
    // The prompt's answer replaces the first one: an operator who holds the right but must confirm
    // it with a password is refused when the prompt is.
    bool respuesta = TienePermiso(app, operador, derecho);
    // A right not granted also "asks": the prompt then refuses with its own message.
    if (DebePedirClave(app, operador, derecho))
        respuesta = PideClaveOperacion(app, operador, derecho, texto);
    return respuesta;
}

// The component lines of the edited head line in PlatosMenuLinea. With
// `hastaHueco`, each course stops at its first position without a line.
QList<LineaTicket> componentes(App &app, bool hastaHueco)
{
    QList<LineaTicket> lista;
    const MatrizLineas &m = app.state<ComponentesMenu>().PlatosMenuLinea;
    // Courses and positions both count from 1 up to and including kLimite.
    for (int i = 1; i <= MatrizLineas::kLimite; ++i)
        for (int j = 1; j <= MatrizLineas::kLimite; ++j) {
            const LineaTicket l = m.entrada(i, j);
            if (l.Nlinea.isEmpty()) {
                // Leaves the inner loop only, so the next course is still read. With lines at
                // positions 1 and 3 of a course, hastaHueco returns just the first, and without it
                // both are returned.
                if (hastaHueco)
                    break;
                continue;
            }
            lista << l;
        }
    return lista;
}

RetiradaLinea componente(const LineaTicket &l, const QString &lugar, bool impreso, bool enviado,
                         const QString &familia)
{
    RetiradaLinea r;
    r.descripcion = l.Descripcion;
    r.lugar = lugar;
    r.impreso = impreso;
    r.enviado = enviado;
    // The components' audit rows carry price 0; the money is recorded once, on the head line, with
    // the dialog's PVP.
    r.pvp = QStringLiteral("0");
    r.familia = familia;
    r.nlinea = l.Nlinea;
    // A component that another till has already deleted does not stop the removal. This also
    // exempts components from the recheck of the printed and sent marks in RetiraLineas.
    r.debeExistir = false;
    r.codigo = l.Codigo;
    r.cantidad = l.Cantidad;
    return r;
}

} // namespace

// ---------------------------------------------------------------- checks and queries

bool PermisoLineaImpresa(App &app)
{
    const auto &d = app.state<EstadoFrmModificarLinea>();
    const QString operador = app.state<EstadoVenta>().CodigoOperadorActual;
    const db::Recordset fila = DameLineaMesa(app, d.Mesa, d.CodigoInterno);
    // The row is read afresh, so it may have gone since the dialog opened. Answering true deletes
    // nothing by itself: the removal still counts the rows it takes.
    if (fila.isEmpty())
        return true;
    bool respuesta = true;
    if (fila.yes(QStringLiteral("Impreso")))
        respuesta = permisoDe(app, operador, QStringLiteral("B_LINEA_I"),
                              QStringLiteral("Permisos modificar/borrar linea impresa"));
    if (fila.yes(QStringLiteral("COCINA")))
        respuesta = permisoDe(app, operador, QStringLiteral("B_LINEA_C"),
                              QStringLiteral("Permisos borrar linea enviada a lugar preparación"));
    return respuesta;
}

db::Recordset DameLineasImpresas(App &app, const QString &mesa, bool impreso)
{
    // The condition is one of two fixed texts, so it can be placed straight into the statement; on
    // the server the table number stays a bound parameter.
    const QString condicion = impreso ? QStringLiteral("impreso <> 0") : QStringLiteral("impreso = 0");
    QString sql;
    QVariantList parametros;
    if (EsServidorSql(app)) {
        sql = TPV_SQL_PLANTILLA("SELECT * FROM mesas WHERE nmesa = ? AND %1 AND tipoarticulo <> 'P' ORDER BY nlinea",
                                "impreso = 0")
                  .arg(condicion);
        parametros = {mesa};
    } else {
        AseguraTablaLineasMesa(app, mesa);
        sql = TPV_SQL_ESCRITORIO_PLANTILLA("SELECT * FROM %1 WHERE %2 AND tipoarticulo <> 'P' ORDER BY nlinea",
                                           "\"1\"|impreso = 0")
                  .arg(NombreTablaLineasMesa(mesa), condicion);
    }
    // Stored before the query runs, so the text is there even when the query throws. On the server
    // it still holds the "?" in place of the table number.
    app.state<EstadoFrmModificarLinea>().sql = sql;
    return SesionPrincipal(app).query(sql, parametros);
}

bool CompruebaUltimaImpresa(App &app, const QString &mesa)
{
    const db::Recordset mesaRs = SesionPrincipal(app).query(TPV_SQL("select * from defmesas where nmesa = ?"), {mesa});
    const db::Recordset lineas = DameLineasMesa(app, mesa);
    DameLineasImpresas(app, mesa, true);
    // A table with no row in defmesas is treated as one without an order number, and its line may
    // go.
    const QString norden = mesaRs.isEmpty() ? QStringLiteral("0") : mesaRs.text(QStringLiteral("Norden"));
    if (norden == u"0")
        return true;
    // Counts all lines, printed or not. Under order number 57, a table with two lines lets one go,
    // while a single remaining line falls through to the final false.
    if (lineas.recordCount() > 1)
        return true;
    if (norden == u"TA0") {
        // Names the number it read: a till that printed the table in between
        // gave it a real number, which this reset must not wipe.
        const int reiniciadas = SesionPrincipal(app).execute(
            TPV_SQL("Update defMesas set MesaAbierta = ?, Norden = '0', Impreso = ?, "
                    "Modificado = ? where nmesa = ? and Norden = 'TA0'"),
            {false, false, false, mesa});
        // No row updated means that Norden stopped being "TA0" after it was read. The value is
        // then read again: "0" or a missing table still allows the deletion, while a real number
        // given in the meantime refuses it.
        if (reiniciadas > 0)
            return true;
        const db::Recordset ahora =
            SesionPrincipal(app).query(TPV_SQL("select Norden from defmesas where nmesa = ?"), {mesa});
        return ahora.isEmpty() || ahora.text(QStringLiteral("Norden")) == u"0";
    }
    return false;
}

bool MesaSinLineas(App &app, const QString &mesa) { return DameLineasMesa(app, mesa).isEmpty(); }

bool EsMesaTA0(App &app, const QString &mesa, bool condicion)
{
    const auto norden =
        app.state<DataEnvironment>().firstValue(QStringLiteral("Mesas"), {mesa}, QStringLiteral("Norden"));
    // A table that the command does not find gives false, whatever the condition.
    return norden && norden->toString() == u"TA0" && condicion;
}

void QuitaUnidadLineaK(App &app, const QString &mesa, const QString &)
{
    auto &venta = app.state<EstadoVenta>();
    const auto &lineas = venta.LineasTicket;
    // Starts at 1 because the first slot of LineasTicket does not hold a sale line.
    for (qsizetype i = 1; i < lineas.size(); ++i) {
        const LineaTicket &l = lineas.at(i);
        // The quantity is tested after rounding: 0.5 becomes 1 and qualifies, 0.4 becomes 0 and
        // the search moves on to the next K line.
        if (l.TipoArticulo != u"K" || fmt::roundHalfAway(l.Cantidad, 0) <= 0)
            continue;
        // One unit off the count as stored, never below none: another
        // till's change of the same count is kept. Memory then follows the
        // row.
        const QString nlinea = l.Nlinea;
        if (!SumaUnidadLineaMesa(app, mesa, nlinea, -1, 0, l.Punitario))
            continue;
        const db::Recordset fila = DameLineaMesa(app, mesa, nlinea);
        // The stored count has already been lowered here; with no row left to copy from, the line
        // in memory is left alone.
        if (fila.isEmpty())
            return;
        const double cantidad = fila.number(QStringLiteral("Cantidad"));
        const double precio = fila.number(QStringLiteral("Precio"));
        venta.CambiaLinea(i, [&](LineaTicket &m) {
            m.Cantidad = cantidad;
            m.Precio = precio;
        });
        return;
    }
}

// ---------------------------------------------------------------- removal

ResultadoRetirada RetiraLineas(App &app, const QString &mesa, const QList<RetiradaLinea> &items,
                               const std::function<void()> &extra)
{
    const auto &d = app.state<EstadoFrmModificarLinea>();
    const DatosLineaAnulada datos = datosAnulada(d);
    const bool stock = app.state<ParametrosPantallaVentas>().ControlStockDia;
    auto &de = app.state<DataEnvironment>();
    try {
        SubTransaction t(SesionPrincipal(app));
        for (const RetiradaLinea &r : items) {
            if (!r.nlinea.isEmpty() && r.debeExistir) {
                const auto marcas = marcasActuales(app, mesa, r.nlinea);
                // Compares the marks now in the database with those the branch saw. If the line
                // was unsent when checked and another till has sent it since, COCINA is true while
                // enviado is false, and the whole removal is refused, as its kitchen notice would
                // have been missed. A mark that has been cleared meanwhile is not refused.
                if (marcas && ((marcas->first && !r.impreso && !r.impresoVisto) || (marcas->second && !r.enviado)))
                    throw LineaCambiada{};
            }
            try {
                // The audit row comes before the delete, so no line is removed without its record;
                // if the insert fails, the line stays.
                GrabaAnulacion(app, ComponeFilaAnulacion(app, datos, r.descripcion, r.lugar, r.impreso, r.enviado,
                                                         r.pvp, r.familia));
            } catch (const DbError &e) {
                throw FalloAnulacion{TextoFalloAnulacion(e.message())};
            }
            // The operand order matters: the delete must run before debeExistir is looked at, or
            // components, which have it false, would never be deleted. An item without a line
            // number skips the delete and only leaves its audit row and stock movement.
            if (!r.nlinea.isEmpty() && borraLineaContada(app, mesa, r.nlinea) == 0 && r.debeExistir)
                throw LineaYaBorrada{};
            if (stock && !r.codigo.isEmpty())
                de.run(QStringLiteral("ModificaStockDia"), {-r.cantidad, r.codigo});
        }
        // Runs before the commit, so a failure in it also brings the deleted lines back.
        if (extra)
            extra();
        t.commit();
        return ResultadoRetirada::Hecha;
    } catch (const LineaYaBorrada &) {
        // The transaction object has been destroyed by the time a handler runs, so no row stays
        // locked while the operator reads the notice.
        Aviso(app, kYaBorrado);
        return ResultadoRetirada::YaBorrada;
    } catch (const LineaCambiada &) {
        Aviso(app, kLineaCambiada);
    } catch (const FalloAnulacion &f) {
        Aviso(app, f.texto);
    } catch (const DbError &e) {
        Aviso(app, TextoError(e));
    } catch (const ErrorPrograma &e) {
        Aviso(app, e.descripcion());
    }
    return ResultadoRetirada::Fallo;
}

// ---------------------------------------------------------------- the delete key

namespace {

// What one branch decided: refused, or the items to remove and what follows.
struct Borrado {
    bool refusado = false;
    bool retiradaPropia = false;  // removed here (not by EnviaAnulacionLinea)
};

void rehusa(App &app, Borrado &b, const QString &texto)
{
    Aviso(app, texto);
    b.refusado = true;
}

// The K-line decrement of a deleted "R" line, inside the removal's transaction.
std::function<void()> decrementoK(App &app, bool aplica)
{
    const auto &d = app.state<EstadoFrmModificarLinea>();
    // An empty function means there is nothing to do; RetiraLineas tests for it before calling.
    if (!aplica || d.ElTipoArticulo != u"R" || !app.state<EstadoVenta>().HayLineasEscandallo)
        return {};
    // "2,5" rounds to 3 units. A text that is not a number gives 0, and the loop below does
    // nothing.
    const int unidades = int(fmt::roundHalfAway(fmt::parseNumber(d.Cantidad).value_or(0), 0));
    const QString mesa = d.Mesa;
    // The units and the table are captured by value, so the dialog's state can change before the
    // function runs.
    return [&app, unidades, mesa] {
        // Each call takes one unit from the first K line that still has some. Three units against
        // lines of 2 and 5 leave 0 and 4.
        for (int i = 0; i < unidades; ++i)
            QuitaUnidadLineaK(app, mesa, QStringLiteral("1"));
    };
}

// What the removal of a stored row reads from it.
struct MarcasFila {
    bool impreso = false;
    bool cocina = false;
    double cantidad = 0;
    QString grupo;
};

MarcasFila marcasFila(const db::Recordset &fila)
{
    return {fila.yes(QStringLiteral("Impreso")), fila.yes(QStringLiteral("COCINA")),
            fila.number(QStringLiteral("Cantidad")), fila.text(QStringLiteral("Grupo"))};
}

// The dialog's line as it is removed: description, place, price and line
// number from the dialog, the article and quantity given back from the row.
RetiradaLinea retiradaDelDialogo(const EstadoFrmModificarLinea &d, const db::Recordset &fila, bool impreso,
                                 bool enviado, const QString &familia)
{
    RetiradaLinea r;
    r.descripcion = d.Producto;
    r.lugar = d.AuxCocina;
    r.impreso = impreso;
    r.enviado = enviado;
    r.pvp = d.PVP;
    r.familia = familia;
    r.nlinea = d.CodigoInterno;
    r.codigo = fila.text(QStringLiteral("Codigo"));
    r.cantidad = fila.number(QStringLiteral("Cantidad"));
    return r;
}

Borrado borraOrdinaria(App &app, const db::Recordset &fila)
{
    auto &d = app.state<EstadoFrmModificarLinea>();
    Borrado b;
    // The names are bound by position, so they must follow the field order of MarcasFila; swapping
    // its two bool fields would still compile. The other two branches unpack it the same way.
    auto [impreso, cocina, cantidadFila, grupo] = marcasFila(fila);

    if (cocina && !impreso) {
        if (!PermisoLineaImpresa(app)) {
            rehusa(app, b, kSinPermiso);
            return b;
        }
        // Run for their effect: a "TA0" table with one line is reset.
        EsMesaTA0(app, d.Mesa, true);
        CompruebaUltimaImpresa(app, d.Mesa);
        // The removal is left entirely to this call, and the branch returns at once, so the camera
        // event further down is not sent from here.
        EnviaAnulacionLinea(app, grupo, fila.text(QStringLiteral("CodigoFamilia")),
                            fila.integer(QStringLiteral("Nlinea")));
        return b;
    }
    if (impreso) {
        if (!PermisoLineaImpresa(app)) {
            rehusa(app, b, cocina ? kYaImpresa : kSinPermiso);
            return b;
        }
        // Only for a printed line does the answer decide; the unprinted route below makes the same
        // call and ignores the result.
        if (!CompruebaUltimaImpresa(app, d.Mesa)) {
            rehusa(app, b, kUltimaImpresa);
            return b;
        }
    } else {
        // A line neither printed nor sent always goes; a "TA0" table left
        // with it alone is reset first, as for a sent line.
        EsMesaTA0(app, d.Mesa, true);
        CompruebaUltimaImpresa(app, d.Mesa);
    }
    const RetiradaLinea r = retiradaDelDialogo(d, fila, impreso, cocina,
                                               DameDescripcionFamilia(app, fila.text(QStringLiteral("CodigoFamilia"))));
    if (RetiraLineas(app, d.Mesa, {r}, decrementoK(app, true)) != ResultadoRetirada::Hecha) {
        b.refusado = true;
        return b;
    }
    b.retiradaPropia = true;
    // A line sent but not printed has already returned above, and one that was never sent has
    // nothing to cancel in the kitchen.
    if (impreso && cocina) {
        AvisoTemporal(app, kMandando);
        PonPunteroEspera();
        // The line is already deleted for good: a notice that fails to print only warns the
        // operator.
        if (EnviaAvisoAnulacion(app, RutaAnulacion::LineaImpresa, d.AuxCocina, grupo, d.Cantidad, d.Producto))
            AvisoTemporal(app, kAnulacionImpresa);
        else
            AvisoAnulacionNoImpresa(app);
        PonPunteroEspera();
    }
    enviaCamaras(app, {eventoFila(d.PVP, cantidadFila, d.Producto)});
    return b;
}

Borrado borraFastFood(App &app, const db::Recordset &fila)
{
    auto &d = app.state<EstadoFrmModificarLinea>();
    Borrado b;
    auto [impreso, cocina, cantidadFila, grupo] = marcasFila(fila);
    // The rights come first because CompruebaUltimaImpresa can reset a "TA0" table, which must not
    // happen for an operator who is then refused.
    if (impreso && (!PermisoLineaImpresa(app) || !CompruebaUltimaImpresa(app, d.Mesa))) {
        rehusa(app, b, kYaImpresa);
        return b;
    }
    const bool enviadaSinImprimir = cocina && !impreso;
    const QString familia = enviadaSinImprimir ? QStringLiteral("FASTFOOD") : QStringLiteral("MENU");

    std::optional<LineaPantallaCocina> pantalla;
    // Read before the removal, since the row it looks up by line number no longer exists
    // afterwards.
    if (enviadaSinImprimir)
        pantalla = LeeLineaPantallaCocina(app, numeroLinea(d.CodigoInterno));

    // The sent flag works out to the row's COCINA in both cases, so the recheck in RetiraLineas
    // compares like with like.
    QList<RetiradaLinea> items{retiradaDelDialogo(d, fila, impreso, impreso ? cocina : enviadaSinImprimir, familia)};
    QList<EventoCamara> eventos;
    // A printed or sent article is reported to the cameras as one unit at price 0; only an
    // untouched one carries its real price and quantity.
    eventos << (impreso || enviadaSinImprimir ? EventoCamara{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("0"), d.Producto}
                                              : eventoFila(d.PVP, cantidadFila, d.Producto));
    for (const LineaTicket &l : componentes(app, enviadaSinImprimir)) {
        if (enviadaSinImprimir)
            items << componente(l, l.Lugarpreparacion, false, true, familia);
        else
            items << componente(l, d.AuxLugarServicio, impreso, impreso && cocina, familia);
        eventos << EventoCamara{QStringLiteral("0"), impreso || enviadaSinImprimir ? QStringLiteral("1") : TextoNumero(l.Cantidad),
                                QStringLiteral("0"), l.Descripcion};
    }
    if (RetiraLineas(app, d.Mesa, items) != ResultadoRetirada::Hecha) {
        b.refusado = true;
        return b;
    }
    b.retiradaPropia = true;
    if (enviadaSinImprimir) {
        Aviso(app, kMandandoFast, 1);
        PonPunteroEspera();
        if (EnviaAvisoAnulacion(app, RutaAnulacion::FastFood, d.AuxCocina, grupo, d.Cantidad, d.Producto, pantalla))
            Aviso(app, kAnulacionImpresa, 1);
        else
            AvisoAnulacionNoImpresa(app);
        PonPunteroEspera();
    }
    enviaCamaras(app, eventos);
    return b;
}

Borrado borraMenu(App &app, const db::Recordset &fila)
{
    auto &d = app.state<EstadoFrmModificarLinea>();
    Borrado b;
    auto [impreso, cocina, cantidadFila, grupo] = marcasFila(fila);
    // A printed menu depends on this one-time permission alone; the operator's line rights are not
    // consulted in this branch.
    if (impreso && !app.state<AjustesRestricciones>().PermiteBorrado) {
        rehusa(app, b, kYaImpresa);
        return b;
    }
    // A set menu is recorded as not printed.
    QList<RetiradaLinea> items{retiradaDelDialogo(d, fila, false, cocina, QStringLiteral("MENU"))};
    // The item says "not printed" for the audit row, so without this flag the recheck in
    // RetiraLineas would take a printed menu for one printed by another till and refuse it.
    items.first().impresoVisto = impreso;
    QList<EventoCamara> eventos{eventoFila(d.PVP, cantidadFila, d.Producto)};
    const QList<LineaTicket> platos = componentes(app, false);
    for (const LineaTicket &l : platos) {
        items << componente(l, cocina ? l.Lugarpreparacion : d.AuxLugarServicio, false, cocina, QStringLiteral("MENU"));
        // Each dish is reported with the menu's own quantity, not the dish's.
        if (cocina)
            eventos << EventoCamara{QStringLiteral("0"), TextoNumero(cantidadFila), QStringLiteral("0"), l.Descripcion};
    }
    if (RetiraLineas(app, d.Mesa, items, decrementoK(app, true)) != ResultadoRetirada::Hecha) {
        b.refusado = true;
        return b;
    }
    b.retiradaPropia = true;
    if (cocina) {
        AvisoTemporal(app, kMandando);
        PonPunteroEspera();
        bool todos = EnviaAvisoAnulacion(app, RutaAnulacion::Menu, d.AuxCocina, grupo, d.Cantidad, d.Producto);
        for (const LineaTicket &l : platos) {
            // Place "0" stands for no preparation place, so the dish is deleted and recorded but
            // nobody is notified.
            if (l.Lugarpreparacion == u"0")
                continue;
            QString grupoPlato = l.Grupo;
            // The &= form still makes the call after an earlier failure, so one place that cannot
            // print does not keep the others from getting their notice.
            todos &= EnviaAvisoComponente(app, l.Lugarpreparacion, grupoPlato, TextoNumero(l.Cantidad), l.Descripcion);
        }
        if (!todos)
            AvisoAnulacionNoImpresa(app);
        PonPunteroEspera();
    }
    enviaCamaras(app, eventos);
    return b;
}

} // namespace

void BorraLinea(App &app)
{
    auto &d = app.state<EstadoFrmModificarLinea>();
    try {
        const db::Recordset fila = DameLineaMesa(app, d.Mesa, d.CodigoInterno);
        if (fila.isEmpty()) {
            Aviso(app, kYaBorrado);
            return;
        }
        // EsFastFood is tested first, so a line with both flags set is treated as fast food. All
        // branches work from the single row read above.
        const Borrado b = d.EsFastFood ? borraFastFood(app, fila) : d.EsMenu ? borraMenu(app, fila) : borraOrdinaria(app, fila);
        (void)b;
        // Closing steps, a refusal included.
        app.state<EstadoPantallaVentas>().ModificadaTrasPreticket = true;
        // Asks the database again instead of relying on the branch's outcome, so it also holds
        // when EnviaAnulacionLinea did the removal or another till took the last line.
        if (MesaSinLineas(app, d.Mesa)) {
            if (d.Mesa == app.state<AjustesCaja>().MesaDefecto) {
                auto &abierta = app.state<EstadoMesaAbierta>();
                app.state<EstadoVenta>().QuitaCliente();
                abierta.ClienteDocumento = QStringLiteral("0");
                SesionPrincipal(app).execute(TPV_SQL("UPDATE DefMesas SET Cliente = ?, Descuento = ? WHERE (nMesa = ?)"),
                                      {QStringLiteral("0"), 0.0, d.Mesa});
                // An emptied default table starts afresh, so the mark set just above is withdrawn;
                // any other emptied table keeps it.
                app.state<EstadoPantallaVentas>().ModificadaTrasPreticket = false;
            }
            BorraObservaParkingMesa(app, d.Mesa);
        }
    } catch (const DbError &e) {
        Aviso(app, TextoError(e));
    } catch (const ErrorPrograma &e) {
        Aviso(app, e.descripcion());
    }
    // One use of the delete key: a printed set menu is refused again.
    app.state<AjustesRestricciones>().PermiteBorrado = false;
}

} // namespace tpv
