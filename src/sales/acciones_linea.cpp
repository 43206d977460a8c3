/*
 * Changes, discounts, invites or deletes lines of an open table on behalf of a dialog whose shown
 * line lives in EstadoFrmModificarLinea. A single-line action checks the operator's right, takes
 * the line's figures from the database or the dialog, may ask on the keypad, and ends in
 * escribeCambio, which writes in one transaction and only over the quantity and amount read
 * before. The delete-all instead locks the table's row, then reads and deletes its lines in one
 * transaction. Camera events about a change in quantity, price or invitation, and the kitchen
 * notices, follow a successful commit. FinAccionLinea tells the dialog whether to stay open or
 * close.
 */
#include "sales/acciones_linea.h"

#include "rights/clave_operacion.h"
#include "access/frm_apertura_sesion.h"
#include "rights/grupos_usuarios.h"
#include "core/errores.h"
#include "core/app.h"
#include "core/avisos.h"
#include "core/base_principal.h"
#include "core/totales_documento.h"
#include "core/data_environment.h"
#include "core/descripcion_familia.h"
#include "core/error_programa.h"
#include "core/estado_mesas.h"
#include "core/formato.h"
#include "core/lineas_mesa.h"
#include "core/mensajes.h"
#include "core/modifica_linea_mesa.h"
#include "core/puntero_raton.h"
#include "core/registro_diario.h"
#include "core/sub_transaction.h"
#include "core/anulaciones.h"
#include "platform/db_error.h"
#include "platform/statement_registry.h"
#include "platform/vb_format.h"
#include "printing/bloques_documento.h"
#include "kitchen/anulacion_cocina.h"
#include "sales/borrado_linea.h"
#include "catalogue/calificadores_linea.h"
#include "customers/frm_nuevo_cliente.h"
#include "state/estado_frm_modificar_linea.h"
#include "orders/mesa_abierta.h"
#include "kitchen/modificacion_cocina.h"
#include "services/eventos_camaras.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_restricciones.h"
#include "state/estado_camaras.h"
#include "state/estado_pantalla_ventas.h"
#include "core/venta_abierta.h"
#include "state/parametros_cocina.h"
#include "state/parametros_documentos.h"
#include "state/parametros_filas_creadas.h"
#include "state/parametros_pantalla_ventas.h"
#include "ui/frm_cambia_cantidad.h"

#include <cmath>
#include <optional>

namespace tpv {

using db::DbError;

namespace {

const QString kLineaImpresa = QStringLiteral("Esta linea esta impresa, no se puede modificar");
const QString kYaBorrada = QStringLiteral("Este producto ya ha sido borrado por otro usuario");
// Told when the line still exists but no longer has the quantity or amount that was read;
// kYaBorrada is for a line that is gone.
const QString kLineaCambiadaFuera =
    QStringLiteral("Otro terminal ha cobrado o cambiado esta línea mientras se modificaba: no se ha cambiado nada.");
// This text and the next are the two refusals of the delete-all: no lines found once the table is
// locked, or a line that no longer matched what was read. Both leave the transaction without a
// commit.
const QString kMesaVaciadaFuera =
    QStringLiteral("La mesa ya no tiene líneas: otro terminal la ha cobrado, aparcado o borrado. No se ha borrado nada.");
const QString kMesaCambiadaFuera =
    QStringLiteral("Otro terminal ha cambiado la mesa mientras se borraba: no se ha borrado nada. Mire la mesa de nuevo.");

QString operadorActual(App &app) { return app.state<EstadoVenta>().CodigoOperadorActual; }

// A right of the operator: asked only when it needs its password.
bool derecho(App &app, const QString &clave, const QString &texto)
{
    const QString operador = operadorActual(app);
    if (!DebePedirClave(app, operador, clave))
        return true;
    return PideClaveOperacion(app, operador, clave, texto);
}

// The printed-line check of the dialog's line: true when it may go on; a
// refusal is told.
bool lineaImpresaPermitida(App &app, bool impreso)
{
    // The permission is asked only for a printed line; an unprinted one passes without a call.
    // puedeInvitar does not come through here because it asks whatever the line's state.
    if (!impreso || PermisoLineaImpresa(app))
        return true;
    Aviso(app, kLineaImpresa);
    return false;
}

// A number on the keypad. Nullopt when cancelled.
struct Tecleo {
    QString valor;   // as typed
    QString precio;  // unit price typed with the keypad's unit-price key, or ""
};
std::optional<Tecleo> pideTeclado(App &app, const QString &titulo, const QString &inicial, const QString &modo,
                                  const QString &precioUnidad = QString())
{
    const auto r = FrmCambiaCantidad::pide(app, nullptr, titulo, inicial, modo, precioUnidad);
    if (r.Cancelado)
        return std::nullopt;
    Tecleo t{r.Valor, QString()};
    // The unit price is handed on only when it parses as a number, so callers need just test it
    // for empty. The typed value gets no such check here: it goes on as text.
    if (fmt::parseNumber(r.PrecioUnitario))
        t.precio = r.PrecioUnitario;
    return t;
}

// Empty or unreadable text counts as 0. Where "no number" has to differ from 0, as with the
// discount's percentage, the caller uses fmt::parseNumber itself.
double numero(const QString &texto) { return fmt::parseNumber(texto).value_or(0); }

// A number without fixed decimals, with the decimal comma ("1,5", "2").
QString numeroPlano(double x) { return TextoNumero(x).replace(u'.', u','); }

// Sends nothing unless ConCamaras is on, so callers need no test of their own. The ten texts go by
// position: three figures follow the first, the fifth is the description or message, then come
// operator, table twice, till and reason. A caller with nothing to say in a place fills it with
// "0", so that the later ones keep theirs.
void evento(App &app, short tipo, const QStringList &textos)
{
    if (app.state<EstadoCamaras>().ConCamaras)
        EnviaEventoCamaras(app, tipo, textos);
}

// Used once a line has been stored with a quantity or an amount of 0 or less. The figures go out
// as "0"; the reason, in the last place, tells which of the two it was.
void alertaCamaras(App &app, const QString &motivo)
{
    const auto &d = app.state<EstadoFrmModificarLinea>();
    evento(app, 22,
           {QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
            QStringLiteral("*** ALERTA"), app.state<EstadoVenta>().NombreOperadorActual, d.Mesa, d.Mesa,
            app.state<AjustesCaja>().CajaDefecto, motivo});
}

// Writes the line's change and its audit row together; false (told) when
// the line is gone or the database refused.
bool escribeCambio(App &app, const CambiosLineaMesa &cambios, const FilaAnulacion *fila,
                   const std::function<void()> &extra = {})
{
    const auto &d = app.state<EstadoFrmModificarLinea>();
    try {
        // Declared outside the transaction's block so that the operator is told after it has
        // ended: a message waiting for an answer must not keep rows locked for other tills.
        std::optional<QString> rechazo;
        {
            SubTransaction t(SesionPrincipal(app));
            // A result of 0 means no row matched. Example: the line was read with quantity 3 and
            // another till charged 1, so 2 is stored; the change names 3, matches nothing, and the
            // line is then looked up to choose between "changed" and "deleted".
            if (ModificaLineaMesa(app, d.Mesa, d.CodigoInterno, cambios) == 0) {
                // Gone, or (a change that names what it read) changed by
                // another till since: nothing is written.
                const bool sigue = (cambios.CantidadLeida || cambios.PrecioLeido)
                                   && !DameLineaMesa(app, d.Mesa, d.CodigoInterno).isEmpty();
                rechazo = sigue ? kLineaCambiadaFuera : kYaBorrada;
            } else {
                // The audit row and the extra step run before the commit, so a failure in either
                // also undoes the line's change: no changed line without its record, no stock
                // moved for a change that did not happen.
                if (fila)
                    GrabaAnulacion(app, *fila);
                if (extra)
                    extra();
                t.commit();
            }
        }
        if (rechazo) {
            Aviso(app, *rechazo);
            return false;
        }
        return true;
    } catch (const DbError &e) {
        // A database error is logged as well as told; a program error is only told. Both end in
        // false, so callers stop without telling anything more.
        EscribeLog(app, QStringLiteral("Cambio de linea ") + e.message());
        Aviso(app, TextoError(e));
    } catch (const ErrorPrograma &e) {
        Aviso(app, e.descripcion());
    }
    return false;
}

// The dialog's line as stored now; told and nullopt when it is gone.
std::optional<db::Recordset> leeLinea(App &app)
{
    const auto &d = app.state<EstadoFrmModificarLinea>();
    db::Recordset fila = DameLineaMesa(app, d.Mesa, d.CodigoInterno);
    if (fila.isEmpty()) {
        Aviso(app, kYaBorrada);
        return std::nullopt;
    }
    return fila;
}

// The line with its discount put on or taken off: text, amount and unit
// price, written only over the line as `fila` read it (the keypad comes in
// between: a till charging or changing the line meanwhile wins).
void escribeDescuento(App &app, const LineaConDescuento &r, const db::Recordset &fila)
{
    // The quantity is left out of the fields to change, as a discount touches only text, unit
    // price and amount.
    CambiosLineaMesa cambios;
    cambios.Descripcion = r.Descripcion;
    cambios.Precio = DeCentimos(r.Precio);
    cambios.Punitario = r.Punitario;
    cambios.CantidadLeida = fila.number(QStringLiteral("Cantidad"));
    cambios.PrecioLeido = fila.number(QStringLiteral("Precio"));
    // No audit row goes with a discount. The result is not needed: a refusal has already been
    // told, and both callers close the dialog afterwards anyway.
    escribeCambio(app, cambios, nullptr);
}

// Where a change of the line's quantity or price starts: the operator's
// right, the line as stored now with its printed and kitchen marks (the
// kitchen mark noted in CocinaLinea) and the printed-line check. `fin` is
// set when the action ends there.
struct InicioCambio {
    std::optional<FinAccionLinea> fin;
    // Filled once the line has been found; it stays empty when the right was refused or the line
    // is gone, so look at `fin` first.
    db::Recordset fila;
    bool impreso = false;
    bool cocina = false;
};

InicioCambio iniciaCambio(App &app, const QString &clave, const QString &texto)
{
    InicioCambio r;
    // A refused right keeps the dialog open, as its line is still valid. A line that is gone, or
    // differs from the one shown, closes it, because what it shows no longer holds.
    if (!derecho(app, clave, texto)) {
        r.fin = FinAccionLinea::Queda;
        return r;
    }
    auto filaLeida = leeLinea(app);
    if (!filaLeida) {
        r.fin = FinAccionLinea::Cierra;
        return r;
    }
    r.fila = std::move(*filaLeida);
    // The keypad's figure is meant for the line the dialog shows: one that
    // another till charged part of or changed since is not edited.
    const auto mostrada = fmt::parseNumber(app.state<EstadoFrmModificarLinea>().Cantidad);
    // The shown quantity is text and the stored one a double, hence the small tolerance instead of
    // an exact match. Shown "3" against a stored 2 differs by 1 and is refused. Shown text that is
    // no number skips the comparison.
    if (mostrada && std::abs(*mostrada - r.fila.number(QStringLiteral("Cantidad"))) >= 0.000001) {
        Aviso(app, kLineaCambiadaFuera);
        r.fin = FinAccionLinea::Cierra;
        return r;
    }
    // Both marks come from the stored line and not from the dialog, as the line may have been
    // printed or sent since the dialog opened.
    r.impreso = r.fila.yes(QStringLiteral("Impreso"));
    r.cocina = r.fila.yes(QStringLiteral("COCINA"));
    // Noted before the printed-line check, so the mark is up to date even when that check ends the
    // action. The state keeps it as the text "-1" or "0".
    app.state<EstadoFrmModificarLinea>().CocinaLinea = r.cocina ? QStringLiteral("-1") : QStringLiteral("0");
    if (!lineaImpresaPermitida(app, r.impreso))
        r.fin = FinAccionLinea::Queda;
    return r;
}

// A database failure of an action is told and closes the dialog; the
// steps already committed stay.
template <class Accion>
FinAccionLinea protegida(App &app, const char *nombre, Accion accion)
{
    // The action's own result passes through untouched; only an exception turns into Cierra.
    // `nombre` goes into the log line of a database error and is not shown to the operator.
    try {
        return accion(app);
    } catch (const DbError &e) {
        EscribeLog(app, QString::fromLatin1(nombre) + QStringLiteral(" ") + e.message());
        Aviso(app, TextoError(e));
    } catch (const ErrorPrograma &e) {
        Aviso(app, e.descripcion());
    }
    return FinAccionLinea::Cierra;
}

// A change of the line's quantity or price, protected as above: `cambio`
// runs when iniciaCambio lets it go on.
using CambioLinea = FinAccionLinea (*)(App &, const InicioCambio &);

FinAccionLinea cambioProtegido(App &app, const char *nombre, const QString &clave, const QString &texto,
                               CambioLinea cambio)
{
    // The opening checks run inside the protection too, so a database failure while reading the
    // line is told like one while writing it. `inicio` lives until `cambio` returns, which is why
    // the changes can keep references into it.
    return protegida(app, nombre, [&](App &a) {
        const InicioCambio inicio = iniciaCambio(a, clave, texto);
        return inicio.fin ? *inicio.fin : cambio(a, inicio);
    });
}

} // namespace

// Declared before the public wrappers that name them. The `static` here also gives the definitions
// below internal linkage, though they do not repeat the word.
static FinAccionLinea CambiaCantidadLineaSinProteger(App &app, const InicioCambio &inicio);
static FinAccionLinea CambiaPrecioLineaSinProteger(App &app, const InicioCambio &inicio);
static FinAccionLinea AplicaDescuentoLineaSinProteger(App &app);

// The dialog stays open when the right or the printed-line permission is refused; any other end
// closes it, a cancelled keypad included.
FinAccionLinea CambiaCantidadLinea(App &app)
{
    return cambioProtegido(app, "CambiaCantidadLinea", QStringLiteral("C_M_CANT"),
                           QStringLiteral("Permisos modificar cantidad"), CambiaCantidadLineaSinProteger);
}

FinAccionLinea CambiaPrecioLinea(App &app)
{
    return cambioProtegido(app, "CambiaPrecioLinea", QStringLiteral("NUEVO_PVP"),
                           QStringLiteral("Permisos Modificar Pvp"), CambiaPrecioLineaSinProteger);
}

// The discount goes only through the error protection and not through iniciaCambio: it may need a
// second key, and it asks for the printed-line permission only when a discount is put on, not when
// one is taken off.
FinAccionLinea AplicaDescuentoLinea(App &app)
{
    return protegida(app, "AplicaDescuentoLinea", AplicaDescuentoLineaSinProteger);
}

// ---------------------------------------------------------------- quantity

FinAccionLinea CambiaCantidadLineaSinProteger(App &app, const InicioCambio &inicio)
{
    auto &d = app.state<EstadoFrmModificarLinea>();
    const auto &[fin, fila, impreso, cocina] = inicio;
    const double cantidadFila = fila.number(QStringLiteral("Cantidad"));
    const QString descripcionFila = fila.text(QStringLiteral("Descripcion"));
    const QString grupoFila = fila.text(QStringLiteral("Grupo"));
    // Kept because the keypad may replace d.Punitario a few lines below, while the audit text has
    // to show the old unit price beside the new one.
    const QString unitarioAntes = d.Punitario;

    const auto tecleo = pideTeclado(app, QStringLiteral("Introduzca la nueva cantidad"), d.Cantidad,
                                    QStringLiteral("cantidad"), d.Punitario);
    if (!tecleo)
        return FinAccionLinea::Cierra;
    const QString cantidadNueva = tecleo->valor;
    const double cantidad = numero(cantidadNueva);
    // A unit price typed along with the quantity replaces the dialog's, and the amount, the stored
    // unit price, the audit text and the camera event all take it from there.
    if (!tecleo->precio.isEmpty())
        d.Punitario = tecleo->precio;
    // Example: quantity 1.5 at 2.50 gives 3.75, that is 375 cents. With d.PVP at 0 the amount is 0
    // whatever quantity is typed, so raising an invited line from 1 to 4 does not start charging
    // it.
    const double unitario = numero(d.Punitario);
    // An invited line (amount 0) stays free; any other keeps quantity x unit price.
    const Centimos precio = numero(d.PVP) != 0 ? ACentimos(RedondeaTresDecimales(cantidad) * unitario) : 0;

    // With no unit price in the dialog the field is left out of the change, rather than written as
    // the 0 that numero() makes of empty text.
    CambiosLineaMesa cambios;
    if (!d.Punitario.isEmpty())
        cambios.Punitario = unitario;
    cambios.Cantidad = cantidad;
    cambios.Precio = DeCentimos(precio);
    // Written only over the line as read before the keypad.
    cambios.CantidadLeida = cantidadFila;
    cambios.PrecioLeido = fila.number(QStringLiteral("Precio"));
    // Composed before the write from both states. Going from 2 units at 1.50 to 3 at the same
    // price puts the figures 2, 1.50, 3 and 1.50 in that order. The description is cut to 30
    // characters to leave room for them.
    const FilaAnulacion cambio = FilaAnulacionCaja(
        app,
        QStringLiteral("*** CAMBIO ") + descripcionFila.left(30) + QStringLiteral(" ")
            + FormateaTextoDosDecimales(app, TextoNumero(cantidadFila)) + QStringLiteral("x")
            + FormateaTextoDosDecimales(app, unitarioAntes) + QStringLiteral("->")
            + FormateaTextoDosDecimales(app, cantidadNueva) + QStringLiteral("x")
            + FormateaTextoDosDecimales(app, d.Punitario),
        impreso, cocina);
    const bool stock = app.state<ParametrosPantallaVentas>().ControlStockDia;
    // Signed: from 2 to 5 hands +3 to ModificaStockDia, from 2 to 1 hands -1. The delete-all
    // follows the same sign when it passes the line's quantity negated.
    const double diferencia = cantidad - cantidadFila;
    const QString codigo = d.Codigo;
    // The stock step runs inside the transaction of the line's change. A refusal ends here, so
    // neither cameras nor kitchen hear of a quantity that was not stored.
    if (!escribeCambio(app, cambios, &cambio, [&] {
            if (stock && !codigo.isEmpty())
                app.state<DataEnvironment>().run(QStringLiteral("ModificaStockDia"), {diferencia, codigo});
        }))
        return FinAccionLinea::Cierra;

    if (cantidad <= 0)
        alertaCamaras(app, QStringLiteral("Cambio cantidades"));
    // d.Cantidad has not been touched, so the event carries the new quantity followed by the one
    // the dialog showed before.
    evento(app, 7,
           {QStringLiteral("0"), cantidadNueva, d.Cantidad, d.Punitario, descripcionFila,
            app.state<EstadoVenta>().NombreOperadorActual, d.Mesa, d.Mesa, app.state<AjustesCaja>().CajaDefecto,
            QStringLiteral("cantidad")});

    if (cocina) {
        // The line as it was, for the kitchen screen's look-up of its row.
        const auto &pendientes = app.state<EstadoPantallaVentas>().CalificadoresPendientes;
        // The qualifiers sit at positions 1 to 5 and position 0 is not read. The list may be
        // shorter: with three entries, 1 and 2 are taken and 3 to 5 give 0 instead of reading past
        // its end.
        const auto calificador = [&](int i) -> short { return i < pendientes.size() ? pendientes[i] : short(0); };
        d.LineaAviso.Grupo = app.state<EstadoPantallaVentas>().GrupoActual;
        d.LineaAviso.Codigo = d.Codigo;
        d.LineaAviso.Descripcion = d.Producto;
        d.LineaAviso.DescripcionTactil = d.Producto;
        // The old quantity goes into LineaAviso and the new one is passed in the call below.
        // Swapping them would make the look-up search for a line that was not there before the
        // change.
        d.LineaAviso.Cantidad = numero(d.Cantidad);
        d.LineaAviso.Calificador1 = calificador(1);
        d.LineaAviso.Calificador2 = calificador(2);
        d.LineaAviso.Calificador3 = calificador(3);
        d.LineaAviso.Calificador4 = calificador(4);
        d.LineaAviso.Calificador5 = calificador(5);
        EnviaModificacionCantidad(app, impreso, grupoFila, cantidadNueva);
    }
    return FinAccionLinea::Cierra;
}

// ---------------------------------------------------------------- price

FinAccionLinea CambiaPrecioLineaSinProteger(App &app, const InicioCambio &inicio)
{
    auto &d = app.state<EstadoFrmModificarLinea>();
    const auto &[fin, fila, impreso, cocina] = inicio;

    // The keypad starts from d.PVP, the amount of the whole line, and what is typed is again the
    // whole line's amount. The unit price follows from it.
    const auto tecleo = pideTeclado(app, QStringLiteral("Introduzca el nuevo precio"), d.PVP, QString());
    if (!tecleo)
        return FinAccionLinea::Cierra;
    const Centimos precio = ACentimos(tecleo->valor);
    const double cantidad = numero(d.Cantidad);
    // Example: quantity 4 and a typed 10 give a unit price of 2.50. With quantity 3 it is
    // 3.333..., kept unrounded, while the amount stays exactly 10.00. A quantity of 0 takes unit
    // price 0, as there is nothing to divide by.
    const double unitario = cantidad == 0 ? 0 : DeCentimos(precio) / cantidad;
    CambiosLineaMesa cambios;
    cambios.Punitario = unitario;
    cambios.Precio = DeCentimos(precio);
    cambios.CantidadLeida = fila.number(QStringLiteral("Cantidad"));
    cambios.PrecioLeido = fila.number(QStringLiteral("Precio"));
    const QString descripcionFila = fila.text(QStringLiteral("Descripcion"));
    // The audit text shows unit prices, old and new, not the amounts typed. The old one comes from
    // the stored line, since the dialog's copy may be older.
    const FilaAnulacion cambio =
        FilaAnulacionCaja(app,
                          QStringLiteral("*** CAMBIO ") + descripcionFila.left(30) + QStringLiteral(" ")
                              + numeroPlano(fila.number(QStringLiteral("Punitario"))) + QStringLiteral("->")
                              + numeroPlano(unitario),
                          impreso, cocina);
    if (!escribeCambio(app, cambios, &cambio))
        return FinAccionLinea::Cierra;
    // Comes after the write, so the alert stands for a line really stored free or negative and not
    // for an attempt that was refused.
    if (precio <= 0)
        alertaCamaras(app, QStringLiteral("precio"));
    evento(app, 7,
           {QStringLiteral("0"), tecleo->valor, TextoNumero(fila.number(QStringLiteral("Cantidad"))),
            FormateaDosDecimales(unitario), descripcionFila, app.state<EstadoVenta>().NombreOperadorActual, d.Mesa,
            d.Mesa, app.state<AjustesCaja>().CajaDefecto, QStringLiteral("Modifica PVP")});
    return FinAccionLinea::Cierra;
}

// ---------------------------------------------------------------- delete all

QString CodigoValeDeLinea(const QString &descripcion)
{
    // The last pair of brackets counts, so brackets earlier in the product's text do no harm.
    const qsizetype abre = descripcion.lastIndexOf(u'(');
    const qsizetype cierra = descripcion.lastIndexOf(u')');
    // Refuses missing brackets, brackets in the wrong order and fewer than two characters between
    // them. Opening at 5 and closing at 7 leaves one character: 7 <= 5 + 2, so the result is
    // empty.
    if (abre < 0 || cierra <= abre + 2)
        return {};
    const QString codigo = descripcion.mid(abre + 1, cierra - abre - 1).trimmed();
    const QString numeroDoc = codigo.mid(2);
    // After the first two characters only digits may follow. "(AB123)" passes with "123";
    // "(grande)" fails on "ande", so ordinary bracketed text is not taken for a voucher.
    if (numeroDoc.isEmpty() || DameSoloDigitos(numeroDoc) != numeroDoc)
        return {};
    // The two leading characters stay as they are and the digits are padded, with at most the last
    // 13 kept, to give the form liberaVale looks for in `documento`.
    return codigo.left(2) + RellenaCeros(numeroDoc).right(13);
}

namespace {

// One line of the table as the delete-all reads it.
struct LineaBorrada {
    qint64 nlinea = 0;
    bool impreso = false;
    bool cocina = false;
    QString tipo, codigo, descripcion, lugar, grupo, familia;
    // Whole cents; together with the quantity it is what the delete names to be sure the line is
    // still the one read.
    Centimos precio = 0;
    double cantidad = 0, punitario = 0;
    short calificadores[5] = {0, 0, 0, 0, 0};
    // Set only for lines sent to the kitchen, and only in the copies kept for the notices.
    std::optional<LineaPantallaCocina> pantalla;
};

void liberaVale(App &app, const QString &codigo)
{
    // Both tables are updated without looking first which one holds the document; where it is
    // absent the update just matches no row. This runs inside the delete-all's transaction, so the
    // voucher is freed only if its line really goes.
    auto &s = SesionPrincipal(app);
    s.execute(TPV_SQL("UPDATE ventas SET procesado = ? WHERE documento = ?"), {false, codigo});
    s.execute(TPV_SQL("UPDATE ventassinzeta SET procesado = ? WHERE documento = ?"), {false, codigo});
}

// The cancellation notices of the sent lines; true when every slip went out.
bool enviaAnulacionesMesa(App &app, const QList<LineaBorrada> &enviadas)
{
    // With CocinaImpTodo on, the notices go out unasked. An operator who answers no gets true as
    // well: nothing was to be sent, so the caller must not report a slip that failed.
    if (!app.state<ParametrosFilasCreadas>().CocinaImpTodo
        && !Pregunta(app, QStringLiteral("¿Enviar las anulaciones a su lugar de preparación?")))
        return true;
    auto &pendientes = app.state<EstadoPantallaVentas>().CalificadoresPendientes;
    // Positions 1 to 5 are written below, so the list needs at least six entries.
    if (pendientes.size() < 6)
        pendientes.resize(6);
    bool todos = true;
    PonPunteroEspera();
    for (const LineaBorrada &l : enviadas) {
        // The call below has no parameter for the qualifiers, so each line's five are put in the
        // shared list just before it. Moving this out of the loop would leave one line's
        // qualifiers standing for another's notice.
        for (int i = 0; i < 5; ++i)
            pendientes[i + 1] = l.calificadores[i];
        QString grupo = l.grupo;
        // `&=` evaluates the call every time, so one failed slip does not stop the others; with
        // `&&` the lines after it would go unannounced.
        todos &= EnviaAvisoAnulacion(app, RutaAnulacion::Mesa, l.lugar, grupo, TextoNumero(l.cantidad),
                                     l.descripcion, l.pantalla);
    }
    PonPunteroNormal();
    return todos;
}

} // namespace

FinAccionLinea BorraTodo(App &app)
{
    auto &d = app.state<EstadoFrmModificarLinea>();
    const QString mesa = d.Mesa;
    try {
        // The right comes first, so an operator without it is not asked to confirm something that
        // would then be refused. A no to either keeps the dialog open.
        if (!derecho(app, QStringLiteral("C_B_LINEA"), QStringLiteral("Permisos borrar linea"))
            || !Pregunta(app, QStringLiteral("¿Desea borrar todo?")))
            return FinAccionLinea::Queda;
        PunteroEsperaMientras espera;
        const bool pidePassword = DebePedirClave(app, operadorActual(app), QStringLiteral("B_LINEA_I"));
        if (EsMesaTA0(app, mesa, pidePassword)) {
            // Pregunta serves only to tell the refusal here; its answer is not used.
            Pregunta(app, QStringLiteral("No se puede Borrar Todo, Mesa ya impresa."));
        } else {
            const DatosLineaAnulada datos{d.CamareroActualNombre, d.Cantidad, d.AuxDefinicionMesaActual,
                                          d.AuxLugarServicio};
            const bool stock = app.state<ParametrosPantallaVentas>().ControlStockDia;
            // Kept outside the transaction's block because the notices and events go out after the
            // commit: printing must not hold the table's lock, nor announce lines that are still
            // there.
            QList<LineaBorrada> enviadas;
            // Read and deleted under the table's row lock a sale takes too:
            // lines another till charged are not there to cancel, and a line
            // it added meanwhile stays. Only what was deleted is recorded as
            // cancelled, gives its stock back or frees its voucher.
            std::optional<QString> rechazo;
            {
                SubTransaction t(SesionPrincipal(app));
                // The lock must come before the read. The other way round, a sale could change the
                // lines between the two steps and the list would be out of date from the start.
                BloqueaFilaMesa(app, mesa);
                db::Recordset rs = DameLineasMesa(app, mesa);
                QList<LineaBorrada> lineas;
                // All lines are copied out before the first one is deleted, so the deletes do not
                // run while the result is still being walked through.
                for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
                    LineaBorrada l;
                    l.nlinea = rs.integer(QStringLiteral("Nlinea"));
                    l.impreso = rs.yes(QStringLiteral("Impreso"));
                    l.cocina = rs.yes(QStringLiteral("COCINA"));
                    l.tipo = rs.text(QStringLiteral("TipoArticulo"));
                    l.codigo = rs.text(QStringLiteral("Codigo"));
                    l.descripcion = rs.text(QStringLiteral("Descripcion"));
                    l.lugar = rs.text(QStringLiteral("Lugarpreparacion"));
                    l.grupo = rs.text(QStringLiteral("Grupo"));
                    l.familia = rs.text(QStringLiteral("CodigoFamilia"));
                    l.precio = ACentimos(rs.number(QStringLiteral("Precio")));
                    l.cantidad = rs.number(QStringLiteral("Cantidad"));
                    l.punitario = rs.number(QStringLiteral("Punitario"));
                    // The columns are numbered from 1 and the array from 0: Calificador1 lands in
                    // position 0 and Calificador5 in position 4.
                    for (int i = 0; i < 5; ++i)
                        l.calificadores[i] = short(rs.integer(QStringLiteral("Calificador%1").arg(i + 1)));
                    lineas << l;
                }
                if (lineas.isEmpty())
                    rechazo = kMesaVaciadaFuera;
                for (const LineaBorrada &l : lineas) {
                    // Lines of type "E" are passed over: not deleted, recorded or given back to
                    // stock here. After a refusal the remaining lines are skipped too, since
                    // nothing of this pass will be committed.
                    if (rechazo || l.tipo == u"E")
                        continue;
                    // The delete names the quantity and amount just read. One line that no longer
                    // matches refuses the whole table, so it is not left half deleted.
                    if (!BorraLineaMesaCantidadLeida(app, mesa, QString::number(l.nlinea), l.cantidad, l.precio)) {
                        rechazo = kMesaCambiadaFuera;
                        continue;
                    }
                    if (l.cocina) {
                        // The kitchen-screen step needs the line, which is gone after the commit.
                        LineaBorrada enviada = l;
                        enviada.pantalla = LeeLineaPantallaCocina(app, l.nlinea);
                        enviadas << enviada;
                    }
                    // Every removed line is recorded, printed or not, so the
                    // record of cancelled items misses none; a sent line
                    // keeps its preparation place, as every sent item's row.
                    GrabaAnulacionRetirada(app, ComponeFilaAnulacion(app, datos, l.descripcion,
                                                                     l.cocina ? l.lugar : QStringLiteral("NO"),
                                                                     l.impreso, l.cocina,
                                                                     TextoNumero(DeCentimos(l.precio)),
                                                                     DameDescripcionFamilia(app, l.familia)));
                    if (l.codigo == u"0097" && l.tipo == u"K") {
                        const QString vale = CodigoValeDeLinea(l.descripcion);
                        if (!vale.isEmpty())
                            liberaVale(app, vale);
                    }
                    // Negated because the units come back: a line of 3 passes -3. A line without a
                    // product code has no stock to correct.
                    if (stock && !l.codigo.isEmpty())
                        app.state<DataEnvironment>().run(QStringLiteral("ModificaStockDia"), {-l.cantidad, l.codigo});
                }
                // The table is marked closed in the same transaction as its lines are deleted, so
                // other tills do not see it closed while lines remain from a refused pass.
                if (!rechazo) {
                    SesionPrincipal(app).execute(TPV_SQL("UPDATE defmesas SET mesaabierta = ?, norden = '0', "
                                                         "impreso = ?, modificado = ? WHERE nmesa = ?"),
                                                 {false, false, false, mesa});
                    t.commit();
                }
            }
            if (rechazo) {
                // The list may already hold lines handled before the refusal. Their deletion was
                // not committed, so the kitchen must not be told to cancel them and no event may
                // go out for them.
                enviadas.clear();
                Aviso(app, *rechazo);
            }
            if (!enviadas.isEmpty()) {
                // The lines are already gone at this point. A slip that fails is only told to the
                // operator and brings nothing back.
                if (!enviaAnulacionesMesa(app, enviadas))
                    AvisoAnulacionNoImpresa(app);
                for (const LineaBorrada &l : enviadas)
                    evento(app, 6,
                           {QString(), TextoNumero(DeCentimos(l.precio)), TextoNumero(l.cantidad), TextoNumero(l.punitario),
                            l.descripcion, d.CamareroActualNombre, mesa, mesa,
                            app.state<AjustesCaja>().CajaDefecto, QStringLiteral("-")});
            }
        }
        // Asked of the database afresh and on every path, so a table found already emptied by
        // another till is tidied as well, and one that still has lines is left alone.
        if (MesaSinLineas(app, mesa)) {
            // Only the till's default table loses its customer, discount and tax setting here, in
            // memory and in the database alike. Clearing just one of them would let the next sale
            // on it start with the former customer.
            if (mesa == app.state<AjustesCaja>().MesaDefecto) {
                app.state<EstadoVenta>().QuitaCliente();
                app.state<EstadoMesaAbierta>().ClienteDocumento = QStringLiteral("0");
                SesionPrincipal(app).execute(
                    TPV_SQL("UPDATE DefMesas SET Cliente = ?, Descuento = ?, DesactivaIva = ? WHERE nMesa = ?"),
                    {QStringLiteral("0"), 0.0, false, mesa});
            }
            BorraObservaParkingMesa(app, mesa);
        }
    } catch (const DbError &e) {
        EscribeLog(app, QStringLiteral("BorraTodo ") + e.message());
        Aviso(app, TextoError(e));
    } catch (const ErrorPrograma &e) {
        Aviso(app, e.descripcion());
    }
    return FinAccionLinea::Cierra;
}

// ---------------------------------------------------------------- discount

LineaConDescuento AplicaDescuento(const QString &descripcion, double cantidad, double punitario,
                                  const QString &porcentaje)
{
    const double p = numero(porcentaje);
    LineaConDescuento r;
    // The percentage is kept in the text itself: the ".DTO." start marks the line as discounted,
    // and QuitaDescuento reads the figure back from there. The cut to 50 takes from the end, so
    // the mark survives.
    r.Descripcion = (QStringLiteral(".DTO.") + porcentaje + QStringLiteral("% ") + descripcion).left(50);
    // Example: 2 units at 10 with 15 per cent give 10 - 1.50 = 8.50 a unit and 1700 cents for the
    // line. The unit price is not rounded: 1.25 less 10 per cent stays 1.125, and 2 units make 225
    // cents.
    r.Punitario = punitario - punitario * p / 100;
    // The line's amount in whole cents, as the totals round it.
    r.Precio = ACentimos(cantidad * r.Punitario);
    return r;
}

LineaConDescuento QuitaDescuento(const QString &descripcion, double cantidad, double punitario, Centimos precio)
{
    // The way back from AplicaDescuento: 8.50 / (1 - 0.15) gives 10.00, and 2 units make 2000
    // cents. The percentage must be below 100, otherwise the division is by 0; the caller sees to
    // that before calling.
    const double p = DamePorcentajeDescuento(descripcion);
    LineaConDescuento r;
    // The price before the discount from the unit price, which keeps it
    // unrounded, to the cent; the amount again in whole cents.
    r.Punitario = cantidad == 0 ? 0 : DeCentimos(ACentimos(punitario / (1 - p / 100)));
    r.Precio = cantidad == 0 ? ACentimos(DeCentimos(precio) / (1 - p / 100)) : ACentimos(cantidad * r.Punitario);
    // Everything up to the first per cent sign goes, so ".DTO.15% Café" becomes "Café". A text
    // without the sign is kept whole, apart from blanks at its ends.
    const qsizetype pos = descripcion.indexOf(u'%');
    r.Descripcion = (pos < 0 ? descripcion : descripcion.mid(pos + 1)).trimmed();
    return r;
}

FinAccionLinea AplicaDescuentoLineaSinProteger(App &app)
{
    auto &dialogos = app.state<EstadoDialogos>();
    if (!derecho(app, QStringLiteral("DESCUENTO"), QStringLiteral("Permisos DTO linea")))
        return FinAccionLinea::Queda;
    // A second key on top of the right, asked only when this restriction is on. The message goes
    // into the shared dialog state before the prompt is created.
    if (app.state<AjustesRestricciones>().ClaveNuevoPrecio) {
        dialogos.TextoMensaje = QStringLiteral("Introduzca la clave para poder aplicar descuento");
        QString tecleado;
        {
            // The prompt lives only in this block, and just the typed text leaves it. An empty or
            // wrong key keeps the dialog open with nothing changed.
            FrmAperturaSesion clave(app);
            clave.OcultaSalir = true;
            app.dialogs().show(clave);
            tecleado = clave.Resultado().Respuesta;
        }
        if (tecleado.isEmpty() || !EsClaveCorrecta(app, QStringLiteral("DESCUENTO"), tecleado))
            return FinAccionLinea::Queda;
    }
    // Read after the key prompts and not before, so the discount is worked out from the line as it
    // stands once the operator has finished typing the key.
    const auto filaLeida = leeLinea(app);
    if (!filaLeida)
        return FinAccionLinea::Cierra;
    const db::Recordset &fila = *filaLeida;
    const QString descripcion = fila.text(QStringLiteral("Descripcion"));
    const double cantidad = fila.number(QStringLiteral("Cantidad"));
    const double punitario = fila.number(QStringLiteral("Punitario"));
    const Centimos precio = ACentimos(fila.number(QStringLiteral("Precio")));

    // A second discount is not stacked on the first: a line that has one can only have it removed,
    // and a new one takes another round.
    if (descripcion.startsWith(QLatin1String(".DTO."))) {
        if (!Pregunta(app, QStringLiteral("Descuento ya aplicado. ¿Eliminar el descuento?")))
            return FinAccionLinea::Cierra;
        // A 100 per cent discount or a quantity 0 keeps no trace of the price.
        if (DamePorcentajeDescuento(descripcion) >= 100 || cantidad == 0) {
            // At 100 per cent the stored unit price is 0, and with quantity 0 the amount is no
            // help either, so QuitaDescuento would have nothing to work from. This keeps its
            // divisor above 0 as well.
            Aviso(app, QStringLiteral("No se puede eliminar este descuento: la línea no guarda su precio. "
                                      "Borre la línea y vuelva a añadirla."));
            return FinAccionLinea::Cierra;
        }
        escribeDescuento(app, QuitaDescuento(descripcion, cantidad, punitario, precio), fila);
        return FinAccionLinea::Cierra;
    }
    if (!lineaImpresaPermitida(app, fila.yes(QStringLiteral("Impreso"))))
        return FinAccionLinea::Queda;
    // A printed line that gets this far has been permitted; only the keypad's title differs.
    const QString titulo = fila.yes(QStringLiteral("Impreso")) ? QStringLiteral("Introduzca el nuevo descuento")
                                                                : QStringLiteral("Introduzca el descuento");
    const auto tecleo = pideTeclado(app, titulo, QStringLiteral("0"), QStringLiteral("NONEGATIVOS"));
    if (!tecleo)
        return FinAccionLinea::Cierra;
    const auto p = fmt::parseNumber(tecleo->valor);
    // No number, a value outside 0 to 100 or a plain "0" closes without writing. Exactly 100 is
    // accepted and makes the line free, a discount that the branch above will then refuse to
    // remove.
    if (!p || *p > 100 || *p < 0 || tecleo->valor == u"0")
        return FinAccionLinea::Cierra;
    // Two events, because each has one place for text: this one gives the percentage and the next
    // the line it applies to.
    evento(app, 22,
           {QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
            QStringLiteral("*** DESCUENTO ") + tecleo->valor + QStringLiteral("%"), QStringLiteral("0"),
            QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")});
    evento(app, 22,
           {QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), descripcion,
            QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")});
    escribeDescuento(app, AplicaDescuento(descripcion, cantidad, punitario, tecleo->valor), fila);
    return FinAccionLinea::Cierra;
}

// ---------------------------------------------------------------- invitation

namespace {

// Both signs are required. A line starting with the word but with an amount is still charged, and
// a free line without the word is not taken for an invited one.
bool invitada(const QString &palabra, const QString &descripcion, Centimos precio)
{
    return descripcion.left(palabra.size()) == palabra && precio == 0;
}

// The right and the printed-line check of the dialog's line. The check
// runs whatever the right answered, so a printed line is told as such even
// to an operator without the right.
bool puedeInvitar(App &app)
{
    const bool permitido = derecho(app, QStringLiteral("C_INVITA"), QStringLiteral("Permisos invitación linea"));
    // Asked without looking at a printed flag first, unlike lineaImpresaPermitida. It acts on the
    // line the dialog state points to, which is why InvitaTodo moves d.CodigoInterno before using
    // the same call.
    if (!PermisoLineaImpresa(app)) {
        Aviso(app, kLineaImpresa);
        return false;
    }
    return permitido;
}

} // namespace

FinAccionLinea InvitaLinea(App &app)
{
    auto &d = app.state<EstadoFrmModificarLinea>();
    try {
        if (!puedeInvitar(app))
            return FinAccionLinea::Cierra;
        const QString palabra = app.state<ParametrosDocumentos>().TextoInvitacion;
        // Text and amount are overwritten in the dialog before the database is asked. The old ones
        // serve to put the dialog back after a refusal and, for the amount, to name what the
        // stored line must still hold.
        const QString antes = d.Producto;
        const QString pvpAntes = d.PVP;
        QString textoCamara;
        // The action works as a switch. Inviting puts the word in front and sets the amount to 0
        // but leaves the unit price, so the second press can work the amount out again: quantity 2
        // at 1.50 returns to 3.
        if (invitada(palabra, d.Producto, ACentimos(d.PVP))) {
            d.Producto = d.Producto.mid(palabra.size());
            d.PVP = TextoNumero(numero(d.Cantidad) * numero(d.Punitario));
            textoCamara = QStringLiteral("Quita ") + palabra + QStringLiteral(" ") + d.Producto;
        } else {
            d.Producto = (palabra + d.Producto).left(100);
            d.PVP = QStringLiteral("0");
            textoCamara = QStringLiteral("*** ") + d.Producto;
        }
        CambiosLineaMesa cambios;
        cambios.Punitario = numero(d.Punitario);
        cambios.Precio = numero(d.PVP);
        cambios.Descripcion = d.Producto;
        // Only over the line the dialog shows: not over units another till
        // added, charged or changed meanwhile.
        cambios.CantidadLeida = numero(d.Cantidad);
        // Must be the earlier amount: d.PVP already holds the new one, which the stored line does
        // not have yet, so naming it would normally refuse the change.
        cambios.PrecioLeido = numero(pvpAntes);
        if (!escribeCambio(app, cambios, nullptr)) {
            d.Producto = antes;
            d.PVP = pvpAntes;
            return FinAccionLinea::Cierra;
        }
        evento(app, 22,
               {QStringLiteral("0"), d.PVP, d.Cantidad, d.Punitario, textoCamara,
                app.state<EstadoVenta>().NombreOperadorActual, d.Mesa, d.Mesa, app.state<AjustesCaja>().CajaDefecto,
                QStringLiteral("Invita Linea")});
    } catch (const DbError &e) {
        Aviso(app, TextoError(e));
    }
    return FinAccionLinea::Cierra;
}

FinAccionLinea InvitaTodo(App &app)
{
    auto &d = app.state<EstadoFrmModificarLinea>();
    try {
        if (!puedeInvitar(app))
            return FinAccionLinea::Cierra;
        if (!Pregunta(app, QStringLiteral("¿Desea Invitar a todo el documento?")))
            return FinAccionLinea::Cierra;
        const QString palabra = app.state<ParametrosDocumentos>().TextoInvitacion;
        // Every line is switched by its own state, not all to the same one: of two lines, one
        // invited and one charged, the first is charged again and the second becomes free.
        db::Recordset rs = DameLineasMesa(app, d.Mesa);
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            // PermisoLineaImpresa and escribeCambio both act on the dialog's line, so the state
            // has to point to the row in hand before either is called. Afterwards it stays on the
            // last line read.
            d.CodigoInterno = rs.text(QStringLiteral("Nlinea"));
            if (!PermisoLineaImpresa(app))
                continue;
            const QString descripcion = rs.text(QStringLiteral("Descripcion"));
            const double cantidad = rs.number(QStringLiteral("Cantidad"));
            const double punitario = rs.number(QStringLiteral("Punitario"));
            CambiosLineaMesa cambios;
            cambios.Punitario = punitario;
            cambios.CantidadLeida = cantidad;
            cambios.PrecioLeido = rs.number(QStringLiteral("Precio"));
            QString textoCamara;
            if (invitada(palabra, descripcion, ACentimos(rs.number(QStringLiteral("Precio"))))) {
                // Example: 3 units at 1.333 make 3.999, which goes to 400 cents and is stored as
                // 4.00.
                cambios.Descripcion = descripcion.mid(palabra.size());
                // Charged again: quantity x unit price in whole cents, as it is stored.
                cambios.Precio = DeCentimos(ACentimos(punitario * cantidad));
                textoCamara = QStringLiteral("*** QUITA ") + palabra + QStringLiteral(" ") + descripcion;
            } else {
                cambios.Descripcion = (palabra + descripcion).left(100);
                cambios.Precio = 0.0;
                textoCamara = QStringLiteral("*** ") + descripcion;
            }
            // Each line has a transaction of its own. One that is refused is told and skipped,
            // while those changed before it stay changed and the rest still get their turn.
            if (!escribeCambio(app, cambios, nullptr))
                continue;
            evento(app, 22,
                   {QStringLiteral("0"), TextoNumero(*cambios.Precio), TextoNumero(cantidad), TextoNumero(punitario),
                    textoCamara, app.state<EstadoVenta>().NombreOperadorActual, d.Mesa, d.Mesa,
                    app.state<AjustesCaja>().CajaDefecto, QStringLiteral("Invita Linea")});
        }
    } catch (const DbError &e) {
        Aviso(app, TextoError(e));
    }
    return FinAccionLinea::Cierra;
}

// ---------------------------------------------------------------- shop extra data

void AnadeDatosLinea(App &app)
{
    const auto &d = app.state<EstadoFrmModificarLinea>();
    // The keyboard takes no more than the qualifier's description keeps,
    // so that no typed text is dropped unseen.
    const auto tecleado = FrmNuevoCliente::pide(app, nullptr, QStringLiteral("Obserevaciones para ") + d.Producto,
                                                QString(), kLargoCalificadorTemporal);
    // A cancelled keyboard and a text of blanks alone both end without a change, so neither clears
    // data the line already has.
    const QString texto = tecleado.value_or(QString()).trimmed();
    if (!tecleado || texto.isEmpty())
        return;
    try {
        // The text is first stored as a qualifier of its own; the line then gets only its code, in
        // the fifth qualifier. No code back means none was free, and the line is left as it was.
        const auto codigo = CreaCalificadorTemporal(app, texto);
        if (!codigo) {
            Aviso(app, QStringLiteral("No quedan códigos libres para los datos de la línea"));
            return;
        }
        GrabaCalificador5Linea(app, app.state<EstadoVenta>().MesaActual, *codigo, d.CodigoInterno);
    } catch (const DbError &e) {
        EscribeLog(app, QStringLiteral("AnadeDatosLinea ") + e.message());
        Aviso(app, TextoError(e));
    }
}

void QuitaDatosLinea(App &app)
{
    try {
        // Code 0 empties the line's fifth qualifier. The qualifier holding the text is not touched
        // here; only the line's link to it goes.
        GrabaCalificador5Linea(app, app.state<EstadoVenta>().MesaActual, 0,
                               app.state<EstadoFrmModificarLinea>().CodigoInterno);
    } catch (const DbError &e) {
        EscribeLog(app, QStringLiteral("QuitaDatosLinea ") + e.message());
        Aviso(app, TextoError(e));
    }
}

} // namespace tpv
