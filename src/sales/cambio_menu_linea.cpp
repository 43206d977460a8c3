/*
 * Rewrites a set menu already on an open table after its dishes were chosen again, and moves a
 * line to another course. ModificaMenuLinea reads the stored head, shows the menu screen, then in
 * one transaction records cancelled dishes, deletes the old rows and inserts new ones; the kitchen
 * is told after the commit. The line comes from EstadoFrmModificarLinea and the dishes from
 * ComponentesMenu, which must hold the stored dishes before the call, as the screen's choices come
 * back in the same array. If another till changed the rows meanwhile, a conflict undoes the whole
 * change.
 */
#include "sales/cambio_menu_linea.h"

#include "catalogue/frm_menus.h"
#include "state/linea_ticket.h"
#include "core/errores.h"
#include "core/app.h"
#include "core/avisos.h"
#include "core/base_principal.h"
#include "core/consultas_articulos.h"
#include "core/error_programa.h"
#include "core/lineas_mesa.h"
#include "core/matriz_lineas.h"
#include "core/mensajes.h"
#include "core/modifica_linea_mesa.h"
#include "core/registro_diario.h"
#include "core/sub_transaction.h"
#include "core/anulaciones.h"
#include "platform/vb_format.h"
#include "platform/db_error.h"
#include "platform/recordset.h"
#include "platform/statement_registry.h"
#include "platform/vb_format.h"
#include "kitchen/avisos_menu.h"
#include "state/estado_frm_modificar_linea.h"
#include "state/ajustes_caja.h"
#include "state/estado_curso_actual.h"
#include "core/venta_abierta.h"
#include "core/totales_documento.h"

namespace tpv {

namespace {

// The chosen dishes in the order they are written: course by course, each
// course up to its first empty position; dishes of quantity 0 left out.
QList<LineaTicket> menuElegidos(const MatrizLineas &m)
{
    QList<LineaTicket> out;
    for (int i = 1; i <= MatrizLineas::kLimite; ++i)
        for (int j = 1; j <= MatrizLineas::kLimite; ++j) {
            const LineaTicket l = m.entrada(i, j);
            if (l.Codigo.isEmpty())
                break;
            // A quantity of 0 skips the dish without ending the course: quantities 1, 0, 1 give
            // the first and third dish, while an empty code in the middle would hide the third.
            if (l.Cantidad != 0)
                out << l;
        }
    return out;
}

// Every dish of the array that names a stored line.
QList<LineaTicket> menuGuardados(const MatrizLineas &m)
{
    QList<LineaTicket> out;
    for (int i = 1; i <= MatrizLineas::kLimite; ++i)
        for (int j = 1; j <= MatrizLineas::kLimite; ++j) {
            const LineaTicket l = m.entrada(i, j);
            // Gaps do not stop this scan and quantity is not looked at, because every stored row
            // has to be found to be deleted.
            if (!l.Nlinea.isEmpty())
                out << l;
        }
    return out;
}

const QString kMenuCambiadoFuera =
    QStringLiteral("Otro terminal ha cobrado o cambiado este menú mientras se modificaba: no se ha cambiado nada.");

// Takes the menu's stored lines off the table: the head only while it holds
// the quantity and amount read before the menu screen, each dish only while
// it is still there. False when another till charged, parked or changed
// them meanwhile; the caller then writes nothing.
bool borraMenuLeido(App &app, const QString &mesa, const db::Recordset &cabeza, const QList<LineaTicket> &platos)
{
    // Must run inside a transaction that the caller abandons on false: the head, and perhaps some
    // dishes, are already deleted when a later dish fails its check. Amounts are compared in whole
    // cents, 12.50 as 1250, so decimal rounding cannot look like a change.
    if (!BorraLineaMesaCantidadLeida(app, mesa, cabeza.text(QStringLiteral("Nlinea")),
                                     cabeza.number(QStringLiteral("Cantidad")),
                                     ACentimos(cabeza.number(QStringLiteral("Precio")))))
        return false;
    for (const LineaTicket &o : platos) {
        // Read again just before deleting, so a dish is checked against its present values; the
        // head alone is held to what was read before the menu screen.
        const db::Recordset fila = DameLineaMesa(app, mesa, o.Nlinea);
        if (fila.isEmpty()
            || !BorraLineaMesaCantidadLeida(app, mesa, o.Nlinea, fila.number(QStringLiteral("Cantidad")),
                                            ACentimos(fila.number(QStringLiteral("Precio")))))
            return false;
    }
    return true;
}

} // namespace

double DamePvp10Articulo(App &app, const QString &codigo)
{
    const db::Recordset rs =
        SesionPrincipal(app).query(TPV_SQL("SELECT Pvp10 FROM maestroarticulos WHERE codigo = ?"), {codigo});
    // An unknown article gives 0, which ModificaMenuLinea takes as no menu price, falling back on
    // the dish's own Precio.
    return rs.isEmpty() ? 0 : rs.number(QStringLiteral("Pvp10"));
}

// Returns true once the new rows are committed; false when the line is gone, the screen is
// cancelled or the change fails and is rolled back. Database and program errors are caught here
// and shown to the operator.
bool ModificaMenuLinea(App &app)
{
    auto &d = app.state<EstadoFrmModificarLinea>();
    auto &componentes = app.state<ComponentesMenu>();
    auto &dialogos = app.state<EstadoDialogos>();
    const CursoActual curso = app.state<CursoActual>();
    bool reescrito = false;
    try {
        // Read before the screen opens. It serves twice: as the source of the head's columns when
        // it is written again, and as the values the stored row must still have when it is
        // deleted.
        const db::Recordset cabeza = DameLineaMesa(app, d.Mesa, d.CodigoInterno);
        if (cabeza.isEmpty()) {
            Aviso(app, QStringLiteral("Este producto ya ha sido borrado por otro usuario"));
            return false;
        }
        // Taken before the prices below and the screen alter the array. This copy is what the new
        // choice is matched with, what cancelled dishes are recorded from and which rows are
        // deleted.
        const QList<LineaTicket> originales = menuGuardados(componentes.PlatosMenuElegidos);
        // For such a menu the dishes that name a stored line take Pvp10 as their menu price, in
        // cents, straight into the shared array.
        if (TieneStockMaximo(app, d.Codigo))
            componentes.PlatosMenuElegidos.paraCada([&](LineaTicket &l) {
                if (!l.Nlinea.isEmpty())
                    l.PrecioMenu = ACentimos(DamePvp10Articulo(app, l.Codigo));
            });

        auto &revision = app.state<CambiosRevisionMenus>();
        // Emptied before the screen opens, so the changes copied afterwards belong to this visit
        // only.
        revision.Cambios.clear();
        dialogos.TextoMensaje = d.Cantidad;
        {
            // The block destroys the screen before the transaction starts; its choices remain in
            // ComponentesMenu.
            const std::unique_ptr<FrmMenus> pantalla = CreaPantallaMenus(app);
            FrmMenus &menus = *pantalla;
            menus.CodigoMenu = d.Codigo;
            menus.DescripcionMenu = d.Producto;
            menus.PlatosPendientes = true;
            app.dialogs().show(menus);
            if (!menus.Resultado())
                return false;
        }

        const QList<LineaTicket> nuevos = menuElegidos(componentes.PlatosMenuElegidos);
        // Sent dishes no longer chosen: recorded as cancelled, one each.
        const QList<LineaTicket> pares = EmparejaPlatos(originales, componentes.PlatosMenuElegidos);
        QList<LineaTicket> quitados;
        // pares runs parallel to originales, entry k being the new match of stored dish k. A sent
        // dish with no match, or matched at quantity 0, is recorded as cancelled; one not yet sent
        // is dropped without a record.
        for (qsizetype k = 0; k < originales.size(); ++k)
            if (originales.at(k).Cocina && (pares.at(k).Codigo.isEmpty() || pares.at(k).Cantidad == 0))
                quitados << originales.at(k);
        const QList<CambioPlatoEnviado> cambios = revision.Cambios;
        revision.Cambios.clear();

        // One clock reading serves all the new rows. At 14:05:30 the head gets "14:05" and its
        // dishes "14:05:30".
        const QDateTime ahora = app.clock().now();
        const QString fecha = ahora.toString(QStringLiteral("dd/MM/yy"));
        const QString impreso = cabeza.yes(QStringLiteral("Impreso")) ? QStringLiteral("-1") : QStringLiteral("0");
        d.CocinaLinea = cabeza.yes(QStringLiteral("COCINA")) ? QStringLiteral("-1") : QStringLiteral("0");
        const QString operador = cabeza.text(QStringLiteral("Operador"));
        auto &enlaces = app.state<EstadoLineasMesa>();
        const EstadoLineasMesa enlacesAntes = enlaces;
        {
            // Cancellation records, deletions and insertions stand or fall together: an exception
            // leaves the block before the commit.
            SubTransaction t(SesionPrincipal(app));
            // The table's row first, as a sale takes it: a sale of the table
            // and this change go one after the other.
            BloqueaFilaMesa(app, d.Mesa);
            const DatosLineaAnulada datos{d.CamareroActualNombre, d.Cantidad, d.AuxDefinicionMesaActual,
                                          d.AuxLugarServicio};
            // Each row names the operator by name, as every other row of
            // the cancellation record does.
            for (const LineaTicket &q : quitados) {
                FilaAnulacion fila = ComponeFilaAnulacion(app, datos, q.Descripcion, q.Lugarpreparacion, false, true,
                                                          QStringLiteral("0"), QStringLiteral("MENU"));
                fila.Cantidad = QStringLiteral("1");
                // The table's text alone is cut to 20 here, the place kept
                // whole, within the column's 50.
                fila.nMesa = (d.AuxDefinicionMesaActual.left(20) + QStringLiteral(" de ") + d.AuxLugarServicio).left(50);
                // PrecioMenu is in cents, so 350 is recorded as 3.5 before formatting.
                fila.Pvp = fmt::formatNumber(DeCentimos(q.PrecioMenu), QString());
                GrabaAnulacionRetirada(app, fila);
            }
            // Throwing, rather than returning, leaves the block without a commit and takes the
            // cancellation rows just written with it.
            if (!borraMenuLeido(app, d.Mesa, cabeza, originales))
                throw db::DbError(db::ErrorKind::Conflict, kMenuCambiadoFuera);

            LineaMesaNueva l;
            l.Caja = app.state<AjustesCaja>().CajaDefecto;
            // A quantity text that is not a number is stored as 0.
            l.Cantidad = fmt::parseNumber(d.Cantidad).value_or(0);
            l.Cocina = d.CocinaLinea;
            l.Codigo = d.Codigo;
            l.CodigoFamilia = cabeza.text(QStringLiteral("CodigoFamilia"));
            l.Descripcion = d.Producto;
            l.Fecha = fecha;
            l.Grupo = QStringLiteral("0");
            l.Hora = ahora.toString(QStringLiteral("hh:mm"));
            l.Impreso = impreso;
            l.IvaArticulo = cabeza.number(QStringLiteral("IvaArticulo"));
            l.LugarPreparacion = cabeza.text(QStringLiteral("Lugarpreparacion"));
            l.NMESA = d.Mesa;
            l.Operador = operador;
            // The head keeps the amounts it was read with; what the dishes cost goes on their own
            // rows.
            l.Precio = cabeza.number(QStringLiteral("Precio"));
            l.Punitario = cabeza.number(QStringLiteral("Punitario"));
            l.TipoArticulo = QStringLiteral("M");
            l.puntos = cabeza.number(QStringLiteral("Puntos"));
            InsertaLineaMesa(app, l);

            for (LineaTicket p : nuevos) {
                if (p.PrecioMenu == 0 && p.Precio == 0) {
                    p.Punitario = 0;
                } else {
                    // Punitario is set first because Precio, when there is no menu price, is the
                    // unit price and is overwritten next. A PrecioMenu of 150 with quantity 2
                    // gives 1.50 and 3.00; no menu price and a Precio of 2.00 give 2.00 and 4.00.
                    p.Punitario = p.PrecioMenu != 0 ? DeCentimos(p.PrecioMenu) : p.Precio;
                    p.Precio = p.Cantidad * p.Punitario;
                }
                // A rate of 0 counts as not filled in and is looked up from the article.
                if (p.IvaArticulo == 0)
                    p.IvaArticulo = DameIvaArticulo(app, p.Codigo);
                LineaMesaNueva n;
                n.Caja = app.state<AjustesCaja>().CajaDefecto;
                CopiaCalificadores(n, p);
                n.Cantidad = p.Cantidad;
                // Each dish keeps its own kitchen mark, so those already sent stay marked; the
                // printed mark is the head's for all of them.
                n.Cocina = p.Cocina ? QStringLiteral("-1") : QStringLiteral("0");
                n.Codigo = p.Codigo;
                n.CodigoFamilia = p.CodigoFamilia;
                n.Descripcion = p.Descripcion;
                n.Fecha = fecha;
                n.Grupo = p.Grupo;
                n.Hora = ahora.toString(QStringLiteral("hh:mm:ss"));
                n.Impreso = impreso;
                n.IvaArticulo = p.IvaArticulo;
                n.LugarPreparacion = p.Lugarpreparacion.isEmpty() ? QStringLiteral("0") : p.Lugarpreparacion;
                n.NMESA = d.Mesa;
                n.Operador = operador;
                n.Precio = p.Precio;
                n.Punitario = p.Punitario;
                // "F" or an empty type is stored as "P"; other types pass unchanged.
                n.TipoArticulo = p.TipoArticulo == u"F" || p.TipoArticulo.isEmpty() ? QStringLiteral("P") : p.TipoArticulo;
                n.puntos = p.Puntos;
                InsertaLineaMesa(app, n);
            }
            t.commit();
        }
        // Puts back the copy made before the transaction, so whatever the insertions left in this
        // state does not reach later lines.
        enlaces = enlacesAntes;
        // Set before the kitchen is told: if that notice fails with an error caught below, the
        // result is still true, since the rows are already stored.
        reescrito = true;
        // The kitchen hears of the change once it is stored.
        AvisaCambiosMenu(app, originales, componentes.PlatosMenuElegidos, cambios);
    } catch (const db::DbError &e) {
        // The conflict sentence also serves a clash reported by the database itself, not just the
        // one thrown above.
        EscribeLog(app, QStringLiteral("ModificaMenuLinea ") + e.message());
        // Rolled back whole: a clash with another till is told in words.
        Aviso(app, e.kind() == db::ErrorKind::Conflict ? kMenuCambiadoFuera : TextoError(e));
    } catch (const ErrorPrograma &e) {
        Aviso(app, e.descripcion());
    }
    // Puts back the course in force before the menu screen, after a rewrite and after a caught
    // error alike.
    app.state<CursoActual>() = curso;
    return reescrito;
}

// Returns how many row changes were made, so a head with three linked parts gives 4, and 0 means
// the line is no longer there. Errors are not caught here; they reach the caller with nothing
// committed.
int CambiaCursoLinea(App &app, const QString &grupo)
{
    const auto &d = app.state<EstadoFrmModificarLinea>();
    SubTransaction t(SesionPrincipal(app));
    CambiosLineaMesa cambio;
    cambio.Grupo = grupo;
    int cambiadas = ModificaLineaMesa(app, d.Mesa, d.CodigoInterno, cambio);
    if (cambiadas > 0) {
        // The parts linked to their head line (set menus, combinations,
        // fast food) follow its course on either engine.
        cambiadas += ModificaLineasReferencia(app, d.Mesa, d.CodigoInterno, cambio);
        // Fast-food dishes are also moved one by one through the stored line numbers held in
        // PlatosMenuLinea, so that array must belong to the line being edited.
        if (d.EsFastFood)
            for (const LineaTicket &c : menuGuardados(app.state<ComponentesMenu>().PlatosMenuLinea))
                cambiadas += ModificaLineaMesa(app, d.Mesa, c.Nlinea, cambio);
    }
    t.commit();
    return cambiadas;
}

} // namespace tpv
