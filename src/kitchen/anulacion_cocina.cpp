/*
 * Tells the kitchen and the office that a line already sent has been cancelled, with slips on port
 * or installed printers and an updated row for the kitchen screen. In EnviaAnulacionLinea the
 * line's screen data is read while the line still exists, the removal is committed, and then the
 * notices go out. Each slip runs inside ImprimeSlipCocina, which turns program and database errors
 * into a log entry, a notice and false, so such an error at one place does not stop the rest. The
 * senders gather the results into one flag for the closing message.
 */
#include "kitchen/anulacion_cocina.h"

#include "core/errores.h"
#include "core/app.h"
#include "core/avisos.h"
#include "core/base_principal.h"
#include "core/data_environment.h"
#include "core/descripcion_calificador.h"
#include "core/descripcion_familia.h"
#include "core/error_programa.h"
#include "core/estado_mesas.h"
#include "ui/frm_mensaje.h"
#include "core/mensajes.h"
#include "core/puntero_raton.h"
#include "core/registro_diario.h"
#include "platform/db_error.h"
#include "printing/ruta_impresion.h"
#include "printing/spool_impresora.h"
#include "state/acciones_venta_cocina.h"
#include "state/estado_frm_modificar_linea.h"
#include "core/venta_abierta.h"
#include "kitchen/impresoras_cocina.h"
#include "kitchen/lugares_office.h"
#include "kitchen/tickets_anulacion.h"
#include "printing/impresoras_sistema.h"
#include "state/ajustes_cocina.h"
#include "state/ajustes_conexion.h"
#include "state/parametros_cocina.h"
#include "platform/statement_registry.h"
#include "core/servicios.h"

namespace tpv {

namespace {

// One cancellation slip.
template<class F>
bool slip(App &app, F &&imprime)
{
    return ImprimeSlipCocina(app, QStringLiteral("err imprimircodinaAnulacion "), std::forward<F>(imprime));
}

// A kitchen slip on an installed kitchen printer: drawn, then its cut and
// buzzer pulse, or the raw job `crudo`.
bool slipInstalada(App &app, const QString &impresora, const QString &cabecera, QString &grupo,
                   const QString &cantidad, const QString &producto, const std::function<bool()> &crudo)
{
    // pagina draws the slip and trabajo sends the raw job; puerto stays unset here. The lambdas
    // hold references to locals and arguments, which works because slip runs the job before it
    // returns.
    SalidasImpresion s;
    s.pagina = [&] {
        if (!ImprimeAvisoLinea(app, AvisoLinea::AnulacionCocina, SalidaAviso::Pagina, cabecera, grupo, cantidad,
                               producto))
            return false;
        // Reached only when the slip was drawn, so a failed one triggers no cut or pulse.
        CortaYAbreCajonSpool(app, impresora.toUpper());
        return true;
    };
    s.trabajo = crudo;
    return slip(app, [&] {
        // An empty result from the routing counts as success, not as a failed slip.
        return ImprimeEnRutaCocina(app, RutaImpresoraInstaladaCocina(app, impresora), impresora, s).value_or(true);
    });
}

} // namespace

// A false from imprime passes through without a second notice; only a caught error is logged and
// shown here. Exceptions of other types leave the function.
bool ImprimeSlipCocina(App &app, const QString &registro, const std::function<bool()> &imprime)
{
    try {
        return imprime();
    } catch (const ErrorPrograma &e) {
        EscribeLog(app, registro + e.descripcion());
        Aviso(app, e.descripcion());
    } catch (const db::DbError &e) {
        EscribeLog(app, registro + e.message());
        Aviso(app, TextoError(e));
    }
    return false;
}

bool EsAvisoDeLinea(const db::Recordset &rs, const QString &grupo, const QString (&calificadores)[5])
{
    if (rs.text(QStringLiteral("Grupo")) != grupo)
        return false;
    // All five qualifiers must match, each in its own position. Only the row's text is turned to
    // upper case, so the caller must pass upper case: Sin sal in the row matches SIN SAL, but an
    // argument Sin sal would match nothing.
    for (int i = 0; i < 5; ++i)
        if (rs.text(QStringLiteral("Calificador%1").arg(i + 1)).toUpper() != calificadores[i])
            return false;
    return true;
}

bool NoEsPuerto(const QString &impresora)
{
    return RutaDeImpresora(impresora) != RutaImpresion::Puerto;
}

std::optional<LineaPantallaCocina> LeeLineaPantallaCocina(App &app, qint64 nlinea)
{
    if (!app.state<AjustesConexion>().EsSqlServer)
        return std::nullopt;
    db::Recordset rs = BasePrincipal(app).execute(
        TPV_SQL("select * from mesas where nlinea = ?"), {nlinea});
    if (rs.isEmpty())
        return std::nullopt;
    LineaPantallaCocina l;
    l.Grupo = rs.text(QStringLiteral("Grupo"));
    l.Codigo = rs.text(QStringLiteral("Codigo"));
    for (int i = 0; i < 5; ++i) {
        const QString campo = QStringLiteral("Calificador%1").arg(i + 1);
        // The line holds qualifier codes while EsAvisoDeLinea compares descriptions, so each code
        // is translated here. A null code is looked up as 0.
        const int codigo = rs.isNull(campo) ? 0 : int(rs.integer(campo));
        l.Calificadores[i] = DameDescripcionCalificador(app, codigo).toUpper();
    }
    return l;
}

bool AnulaEnPantallaCocina(App &app, qint64 nlinea)
{
    if (!app.state<AjustesConexion>().EsSqlServer) {
        Aviso(app, QStringLiteral("Opción solo habilitada por SqlServer"));
        return false;
    }
    std::optional<LineaPantallaCocina> linea;
    try {
        // LeeLineaPantallaCocina lets database errors out, so they are caught here; the overload
        // called after this block handles its own.
        linea = LeeLineaPantallaCocina(app, nlinea);
    } catch (const db::DbError &e) {
        EscribeLog(app, QStringLiteral("AnulaEnPantallaCocina") + e.message());
        Aviso(app, QStringLiteral("No se pudo enviar datos a pantalla cocina"));
        return false;
    }
    return AnulaEnPantallaCocina(app, linea);
}

bool AnulaEnPantallaCocina(App &app, const std::optional<LineaPantallaCocina> &linea)
{
    if (!app.state<AjustesConexion>().EsSqlServer) {
        Aviso(app, QStringLiteral("Opción solo habilitada por SqlServer"));
        return false;
    }
    try {
        if (!linea) {
            // Nothing of it reached the kitchen screen: nothing to cancel there.
            EscribeLog(app, QStringLiteral("Articulo no encontrado en cocina"));
            return true;
        }
        auto &c1 = BasePrincipal(app);
        // The order number comes from the table open now, not from the line, so MesaActual must
        // still be the line's table when this runs.
        const qlonglong pedido = DamePedidoMesa(app, app.state<EstadoVenta>().MesaActual).toLongLong();
        // The query narrows by order and article, newest first, and the loop compares course and
        // qualifiers. The return after the update limits the change to one row: of two equal rows,
        // the one with the higher id is marked.
        db::Recordset rs = c1.execute(
            TPV_SQL("select * from avisococina where numeropedido = ? and codigo = ? order by id desc"),
            {pedido, linea->Codigo});
        for (; !rs.eof(); rs.moveNext()) {
            if (!EsAvisoDeLinea(rs, linea->Grupo, linea->Calificadores))
                continue;
            c1.execute(TPV_SQL("update avisococina set impreso = ?, estado = 2, fechahora = ? where id = ?"),
                       {false, app.clock().now(), rs.integer(QStringLiteral("id"))});
            return true;
        }
        EscribeLog(app, QStringLiteral("Articulo no encontrado en cocina"));
        return true;
    } catch (const db::DbError &e) {
        EscribeLog(app, QStringLiteral("AnulaEnPantallaCocina") + e.message());
        Aviso(app, QStringLiteral("No se pudo enviar datos a pantalla cocina"));
    }
    return false;
}

void AvisoAnulacionNoImpresa(App &app)
{
    EscribeLog(app, kAnulacionNoImpresa);
    Aviso(app, kAnulacionNoImpresa);
}

bool EnviaAvisoAnulacion(App &app, RutaAnulacion ruta, const QString &lugar, QString &grupo,
                         const QString &cantidad, const QString &producto,
                         const std::optional<LineaPantallaCocina> &pantalla)
{
    const QString place = lugar.toUpper();
    const QList<ImpresoraRemota> lista = app.state<EstadoDespachoCocina>().ListaImpresorasRemotas;
    bool todos = true;
    for (const ImpresoraRemota &e : lista) {
        const QString code = e.Codigo.toUpper();
        // Port printer (or a remote printer behind a virtual port): the
        // walk ends with it.
        const bool puertoPorLugar = ruta == RutaAnulacion::Linea || ruta == RutaAnulacion::Menu;
        // Linea and Menu need the code to be the whole place, Mesa accepts a code found within it,
        // and LineaImpresa and FastFood take any code. For the place COCINA BARRA and the code
        // BARRA, Mesa matches and Linea does not.
        const bool puertoDelLugar = puertoPorLugar ? place == code : ruta != RutaAnulacion::Mesa || place.contains(code);
        if (puertoDelLugar && EstaConfiguradaImpresora(e.impresora, e.OrdenadorRemoto, e.PuertoVirtual)) {
            const QString cabecera = ruta == RutaAnulacion::LineaImpresa ? e.impresora
                                     : ruta == RutaAnulacion::Mesa       ? e.Codigo
                                                                         : place;
            const QString destino = ruta == RutaAnulacion::LineaImpresa ? DameImpresoraLugar(app, lugar) : e.impresora;
            todos &= slip(app, [&] {
                return ImprimeAvisoLinea(app, AvisoLinea::AnulacionCocina, SalidaAviso::Puerto, cabecera, grupo,
                                         cantidad, producto, destino, e.OrdenadorRemoto, e.PuertoVirtual);
            });
            // The walk ends here even when the slip failed; the office copies below are still
            // sent.
            break;
        }
        // The place's code occurs in the line's place text (a line may hold
        // several places); the set menu asks for the very code.
        const bool delLugar = ruta == RutaAnulacion::Menu ? code == place : place.contains(code);
        // A kitchen screen gets a row update in place of a slip, and the continue keeps the entry
        // from being printed as well. LineaImpresa and Menu do not take this branch.
        if ((ruta == RutaAnulacion::Linea || ruta == RutaAnulacion::FastFood || ruta == RutaAnulacion::Mesa)
            && e.impresora.toUpper() == u"PANTALLA"
            && delLugar) {
            todos &= AnulaEnPantallaCocina(app, pantalla);
            continue;
        }
        if (!delLugar)
            continue;
        const QString cabecera = ruta == RutaAnulacion::Linea ? place : e.Codigo;
        // No break follows an installed printer, so a place text COCINA BARRA gets a slip at both
        // the COCINA and the BARRA entry. The raw job looks up its printer inside the guarded
        // function, so a database error there counts as a failed slip.
        todos &= slipInstalada(app, e.impresora, cabecera, grupo, cantidad, producto, [&] {
            const QString destino = ruta == RutaAnulacion::Linea || ruta == RutaAnulacion::FastFood
                                            || ruta == RutaAnulacion::Mesa
                                        ? e.impresora
                                        : DameImpresoraLugar(app, lugar);
            return ImprimeAvisoLinea(app, AvisoLinea::AnulacionCocina, SalidaAviso::Impresora, cabecera, grupo,
                                     cantidad, producto, destino, e.OrdenadorRemoto, e.PuertoVirtual);
        });
    }
    todos &= EnviaCopiasOffice(app, lugar, grupo, cantidad, producto);
    return todos;
}

bool EnviaAvisoComponente(App &app, const QString &lugar, QString &grupo, const QString &cantidad,
                          const QString &producto)
{
    const QList<ImpresoraRemota> lista = app.state<EstadoDespachoCocina>().ListaImpresorasRemotas;
    // Looked up once before the walk, because the same name serves the port test, the comparison
    // with each entry's code and the destination of the slip.
    const QString impresoraLugar = DameImpresoraLugar(app, lugar);
    bool todos = true;
    for (const ImpresoraRemota &e : lista) {
        if (EstaConfiguradaImpresora(impresoraLugar, e.OrdenadorRemoto, e.PuertoVirtual)) {
            todos &= slip(app, [&] {
                return ImprimeAvisoLinea(app, AvisoLinea::AnulacionCocina, SalidaAviso::Puerto, lugar.toUpper(), grupo,
                                         cantidad, producto, impresoraLugar, e.OrdenadorRemoto, e.PuertoVirtual);
            });
            break;
        }
        if (e.Codigo.toUpper() != impresoraLugar.toUpper())
            continue;
        todos &= slipInstalada(app, e.impresora, e.Codigo, grupo, cantidad, producto, [&] {
            return ImprimeAvisoLinea(app, AvisoLinea::AnulacionCocina, SalidaAviso::Impresora, e.Codigo, grupo,
                                     cantidad, producto, impresoraLugar, e.OrdenadorRemoto, e.PuertoVirtual);
        });
    }
    todos &= EnviaCopiasOffice(app, lugar, grupo, cantidad, producto);
    return todos;
}

bool EnviaCopiasOffice(App &app, const QString &lugar, QString &grupo, const QString &cantidad,
                       const QString &producto)
{
    // When no copy is due the answer is true, so a skipped office does not turn the whole notice
    // into a failure.
    if (EstaEnListaLugares(app, lugar) || !app.state<ParametrosCocina>().ImprimeModifOffice
        || lugar.toUpper() == u"0")
        return true;
    const QString place = lugar.toUpper();
    const QStringList office = PuertosOffice(app);
    bool todos = true;
    for (const QString &o : office) {
        // All three outputs are filled because the route is chosen from each office printer's
        // name. An office entry is a single text, so it is passed as printer, remote computer and
        // virtual port alike.
        SalidasImpresion s;
        s.puerto = [&] {
            return ImprimeAvisoLinea(app, AvisoLinea::AnulacionOffice, SalidaAviso::Puerto, place, grupo, cantidad,
                                     producto, o, o, o);
        };
        s.pagina = [&] {
            return ImprimeAvisoLinea(app, AvisoLinea::AnulacionOffice, SalidaAviso::Pagina, place, grupo, cantidad,
                                     producto);
        };
        s.trabajo = [&] {
            return ImprimeAvisoLinea(app, AvisoLinea::AnulacionOffice, SalidaAviso::Impresora, place, grupo, cantidad,
                                     producto, o, o, o);
        };
        todos &= slip(app, [&] { return ImprimeEnRutaCocina(app, RutaImpresoraCocina(app, o), o, s).value_or(true); });
    }
    return todos;
}

bool EnviaAnulacionLinea(App &app, QString &grupo, const QString &familia, qint64 nlinea)
{
    // A reference, not a copy: place, quantity and product are read again after the removal, so
    // the dialog's state must keep them until the notices are sent.
    const auto &d = app.state<EstadoFrmModificarLinea>();
    std::optional<LineaPantallaCocina> pantalla;
    RetiradaLinea item;
    // Both look-ups come before the removal, so a database error here leaves the line in place and
    // sends nothing.
    try {
        // The kitchen-screen step needs the line, which is gone after the commit.
        pantalla = LeeLineaPantallaCocina(app, nlinea);
        item.familia = DameDescripcionFamilia(app, familia);
    } catch (const db::DbError &e) {
        Aviso(app, TextoError(e));
        return false;
    }
    item.descripcion = d.Producto;
    item.lugar = d.AuxCocina;
    item.impreso = false;
    item.enviado = true;
    item.pvp = d.PVP;
    // The removal goes by the dialog's CodigoInterno and the screen data by nlinea, so both must
    // name the same line.
    item.nlinea = d.CodigoInterno;
    // Any result but Hecha ends here, so the kitchen is not told to drop a line that was not
    // removed.
    if (Servicio<AccionesVentaCocina>(app).RetiraLineas(app, d.Mesa, {item}) != ResultadoRetirada::Hecha)
        return false;

    Aviso(app, QStringLiteral("Se procede a mandar un este producto en negativo a la cocina."), 1);
    PonPunteroEspera();
    // The removal is already committed, so a failed notice changes the closing message and not the
    // result, which stays true.
    if (EnviaAvisoAnulacion(app, RutaAnulacion::Linea, d.AuxCocina, grupo, d.Cantidad, d.Producto, pantalla))
        Aviso(app, kAnulacionImpresa, 1);
    else
        AvisoAnulacionNoImpresa(app);
    PonPunteroEspera();
    PonPunteroNormal();
    return true;
}

} // namespace tpv
