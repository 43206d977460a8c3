#include "kitchen/modificacion_cocina.h"

#include "core/errores.h"
#include "core/app.h"
#include "core/avisos.h"
#include "core/base_principal.h"
#include "core/data_environment.h"
#include "core/descripcion_calificador.h"
#include "core/error_programa.h"
#include "core/estado_mesas.h"
#include "core/lineas_mesa.h"
#include "core/mensajes.h"
#include "core/puntero_raton.h"
#include "core/registro_diario.h"
#include "platform/db_error.h"
#include "platform/statement_registry.h"
#include "platform/vb_format.h"
#include "printing/ruta_impresion.h"
#include "printing/spool_impresora.h"
#include "kitchen/anulacion_cocina.h"
#include "state/estado_frm_modificar_linea.h"
#include "orders/mesa_abierta.h"
#include "kitchen/impresoras_cocina.h"
#include "kitchen/lugares_office.h"
#include "kitchen/tickets_anulacion.h"
#include "printing/impresoras_sistema.h"
#include "state/ajustes_cocina.h"
#include "state/ajustes_conexion.h"
#include "state/estado_pantalla_ventas.h"
#include "core/venta_abierta.h"
#include "state/parametros_cocina.h"

namespace tpv {

namespace {

// One change slip.
template<class F>
bool slipModificacion(App &app, F &&imprime)
{
    return ImprimeSlipCocina(app, QStringLiteral("Imprimir cocina modificacion "), std::forward<F>(imprime));
}

QString calificadorPantalla(App &app, short codigo)
{
    return codigo != 0 ? DameDescripcionCalificador(app, codigo).toUpper() : QString();
}

qint64 numeroPantalla(const QString &texto)
{
    return qint64(fmt::parseNumber(texto).value_or(0));
}

} // namespace

bool ModificaEnPantallaCocina(App &app, const QString &lugar, qint64 nlinea, const QString &grupo,
                              const QString &cantidad, const QString &descripcion)
{
    if (!app.state<AjustesConexion>().EsSqlServer) {
        Aviso(app, QStringLiteral("Opción solo habilitada por SqlServer"));
        return false;
    }
    try {
        auto &c1 = BasePrincipal(app);
        const QString pedido = DamePedidoMesa(app, app.state<EstadoVenta>().MesaActual);
        const db::Recordset linea = c1.execute(TPV_SQL("select * from mesas where nlinea = ?"), {nlinea});
        if (linea.isEmpty()) {
            EscribeLog(app, QStringLiteral("Articulo no encontrado en cocina"));
            return true;
        }
        const QString codigo = linea.text(QStringLiteral("Codigo"));
        // The row the line produced when it was sent: its course and
        // qualifiers as the line editor found them.
        const LineaTicket &antes = app.state<EstadoFrmModificarLinea>().LineaAviso;
        const QString antesCalificadores[5] = {
            calificadorPantalla(app, antes.Calificador1), calificadorPantalla(app, antes.Calificador2),
            calificadorPantalla(app, antes.Calificador3), calificadorPantalla(app, antes.Calificador4),
            calificadorPantalla(app, antes.Calificador5)};
        db::Recordset rs = c1.execute(TPV_SQL("select * from avisococina where numeropedido = ? and codigo = ? order by id"),
                                      {numeroPantalla(pedido), codigo});
        for (; !rs.eof(); rs.moveNext()) {
            if (!EsAvisoDeLinea(rs, antes.Grupo, antesCalificadores))
                continue;
            const auto &pendientes = app.state<EstadoPantallaVentas>().CalificadoresPendientes;
            const auto &d = app.state<EstadoFrmModificarLinea>();
            const QDateTime ahora = app.clock().now();
            QVariantList valores;
            valores << nlinea << app.state<EstadoVenta>().MesaActual.left(50) << descripcion.left(100)
                    << fmt::parseNumber(cantidad).value_or(0) << grupo.left(2) << lugar.left(200)
                    << d.CamareroActualNombre.left(50) << ahora;
            for (int i = 1; i <= 5; ++i)
                valores << calificadorPantalla(app, i < pendientes.size() ? pendientes.at(i) : short(0)).left(50);
            valores << rs.text(QStringLiteral("TipoArticulo")).left(1) << lugar.left(50)
                    << app.state<EstadoPantallaVentas>().DefinicionMesaActual.left(50)
                    << app.state<EstadoMesaAbierta>().LugarServicio.left(50) << rs.integer(QStringLiteral("id"))
                    << numeroPantalla(pedido) << ahora << numeroPantalla(app.state<EstadoVenta>().ComensalesActual)
                    << (!rs.isNull(QStringLiteral("ParaLlevar")) && rs.integer(QStringLiteral("ParaLlevar")) != 0)
                    << rs.text(QStringLiteral("ArticulosPonerExtras")) << codigo.left(50);
            c1.execute(TPV_SQL("INSERT INTO avisococina (Nlinea, NMesa, Descripcion, Cantidad, Grupo, "
                               "Lugarpreparacion, Operador, fechahora, Calificador1, Calificador2, Calificador3, "
                               "Calificador4, Calificador5, TipoArticulo, EnviadoDesde, DescripcionMesa, "
                               "DescripcionLugar, TipoOrden, NLineaActualizar, CantidadOriginal, NumeroPedido, "
                               "Estado, Ultimamodificacion, Comensales, ParaLlevar, articulosponerextras, codigo, "
                               "impreso) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?, 0, ?, 0, "
                               "?, ?, ?, ?, ?, 0)"),
                       valores);
            return true;
        }
        EscribeLog(app, QStringLiteral("Articulo no encontrado en cocina"));
        return true;
    } catch (const db::DbError &e) {
        EscribeLog(app, QStringLiteral("ModificaEnPantallaCocina") + e.message());
        Aviso(app, QStringLiteral("No se pudo enviar datos a pantalla cocina"));
    }
    return false;
}

bool EnviaModificacionLinea(App &app)
{
    const auto &d = app.state<EstadoFrmModificarLinea>();
    QString lugarLinea;
    QString grupo;
    try {
        const db::Recordset fila = DameLineaMesa(app, d.Mesa, d.CodigoInterno);
        if (fila.isEmpty() || fila.isNull(QStringLiteral("cocina")) || fila.integer(QStringLiteral("cocina")) == 0)
            return true;
        lugarLinea = fila.text(QStringLiteral("Lugarpreparacion")).toUpper();
        grupo = fila.text(QStringLiteral("Grupo"));
    } catch (const db::DbError &e) {
        EscribeLog(app, QStringLiteral("EnviaModificacionLinea") + e.message());
        Aviso(app, TextoError(e));
        return false;
    }
    PonPunteroNormal();

    const QString place = d.AuxCocina.toUpper();
    const QList<ImpresoraRemota> lista = app.state<EstadoDespachoCocina>().ListaImpresorasRemotas;
    bool todos = true;
    for (const ImpresoraRemota &e : lista) {
        const QString code = e.Codigo.toUpper();
        // A port printer of the line's place ends the kitchen routing.
        if (lugarLinea.contains(code) && EstaConfiguradaImpresora(e.impresora, e.OrdenadorRemoto, e.PuertoVirtual)) {
            todos &= slipModificacion(app, [&] {
                return ImprimeAvisoLinea(app, AvisoLinea::ModificacionCocina, SalidaAviso::Puerto, e.impresora, grupo,
                                         d.Cantidad, d.Producto, e.impresora, e.OrdenadorRemoto, e.PuertoVirtual);
            });
            break;
        }
        if (!place.contains(code))
            continue;
        if (e.impresora.toUpper() == u"PANTALLA") {
            todos &= ModificaEnPantallaCocina(app, code, d.CodigoInterno.toLongLong(), grupo, d.Cantidad, d.Producto);
            continue;
        }
        SalidasImpresion s;
        s.pagina = [&] {
            if (!ImprimeAvisoLinea(app, AvisoLinea::ModificacionCocina, SalidaAviso::Pagina, code, grupo, d.Cantidad,
                                   d.Producto))
                return false;
            CortaYAbreCajonSpool(app, e.impresora.toUpper());
            return true;
        };
        s.trabajo = [&] {
            return ImprimeAvisoLinea(app, AvisoLinea::ModificacionCocina, SalidaAviso::Impresora, code, grupo,
                                     d.Cantidad, d.Producto, e.impresora, e.OrdenadorRemoto, e.PuertoVirtual);
        };
        todos &= slipModificacion(app, [&] {
            return ImprimeEnRutaCocina(app, RutaImpresoraInstaladaCocina(app, e.impresora), e.impresora, s).value_or(true);
        });
    }

    if (!EstaEnListaLugares(app, d.AuxCocina) && app.state<ParametrosCocina>().ImprimeModifOffice && place != u"0") {
        for (const QString &o : PuertosOffice(app)) {
            SalidasImpresion s;
            s.puerto = [&] {
                return ImprimeAvisoLinea(app, AvisoLinea::ModificacionOffice, SalidaAviso::Puerto, place, grupo,
                                         d.Cantidad, d.Producto, o, o, o);
            };
            s.pagina = [&] {
                return ImprimeAvisoLinea(app, AvisoLinea::ModificacionOffice, SalidaAviso::Pagina, place, grupo,
                                         d.Cantidad, d.Producto);
            };
            s.trabajo = [&] {
                return ImprimeAvisoLinea(app, AvisoLinea::ModificacionOffice, SalidaAviso::Impresora, place, grupo,
                                         d.Cantidad, d.Producto, o, o, o);
            };
            todos &= slipModificacion(
                app, [&] { return ImprimeEnRutaCocina(app, RutaImpresoraCocina(app, o), o, s).value_or(true); });
        }
    }

    // Told after the routing, so that a slip that failed is never announced
    // as delivered.
    if (todos) {
        app.state<EstadoDialogos>().TextoMensaje = kModificacionImpresa;
        frmmensajetiemposhow(app);
    } else {
        EscribeLog(app, kModificacionNoImpresa);
        Aviso(app, kModificacionNoImpresa);
    }
    PonPunteroNormal();
    return todos;
}

bool EnviaModificacionCantidad(App &app, bool impresa, const QString &grupoLinea, const QString &cantidadNueva)
{
    const auto &d = app.state<EstadoFrmModificarLinea>();
    AvisoTemporal(app, QStringLiteral("Se envia el producto MODIFICADO al lugar de preparación "));
    QString grupo = grupoLinea;
    const QString place = d.AuxCocina.toUpper();
    auto &sistema = app.state<ImpresorasSistema>();
    const QList<ImpresoraRemota> lista = app.state<EstadoDespachoCocina>().ListaImpresorasRemotas;
    bool todos = true;
    for (const ImpresoraRemota &e : lista) {
        const QString code = e.Codigo.toUpper();
        const QString cabecera = impresa ? place : code;
        const bool puertoDelLugar = impresa ? code == place : place.contains(code);
        if (puertoDelLugar && EstaConfiguradaImpresora(e.impresora, e.OrdenadorRemoto, e.PuertoVirtual)) {
            todos &= slipModificacion(app, [&] {
                return ImprimeAvisoLinea(app, AvisoLinea::ModificacionCocina, SalidaAviso::Puerto, cabecera, grupo,
                                         cantidadNueva, d.Producto, e.impresora, e.OrdenadorRemoto, e.PuertoVirtual);
            });
            break;
        }
        if (!place.contains(code))
            continue;
        if (e.impresora.toUpper() == u"PANTALLA") {
            // The kitchen screen gets the quantity the line has now.
            todos &= ModificaEnPantallaCocina(app, code, d.CodigoInterno.toLongLong(), grupo, cantidadNueva,
                                              d.Producto);
            continue;
        }
        if (!sistema.EstaInstalada(e.impresora))
            continue;
        if (DibujaCocinaEn(app, e.impresora)) {
            sistema.ImpresoraActual = e.impresora;
            todos &= slipModificacion(app, [&] {
                if (!ImprimeAvisoLinea(app, AvisoLinea::ModificacionCocina, SalidaAviso::Pagina, cabecera, grupo,
                                       cantidadNueva, d.Producto))
                    return false;
                CortaYAbreCajonSpool(app, e.impresora.toUpper());
                return true;
            });
        } else {
            todos &= slipModificacion(app, [&] {
                return ImprimeAvisoLinea(app, AvisoLinea::ModificacionCocina, SalidaAviso::Impresora, cabecera, grupo,
                                         cantidadNueva, d.Producto, e.impresora, e.OrdenadorRemoto, e.PuertoVirtual);
            });
        }
    }
    if (!EstaEnListaLugares(app, d.AuxCocina) && app.state<ParametrosCocina>().ImprimeModifOffice && place != u"0") {
        for (const QString &o : PuertosOffice(app)) {
            const auto ruta = RutaImpresoraCocina(app, o);
            if (ruta == RutaImpresion::Puerto)
                todos &= slipModificacion(app, [&] {
                    return ImprimeAvisoLinea(app, AvisoLinea::ModificacionOffice, SalidaAviso::Puerto, place, grupo,
                                             cantidadNueva, d.Producto, o, o, o);
                });
            else if (ruta == RutaImpresion::Pagina) {
                sistema.ImpresoraActual = o;
                todos &= slipModificacion(app, [&] {
                    return ImprimeAvisoLinea(app, AvisoLinea::ModificacionOffice, SalidaAviso::Pagina, place, grupo,
                                             cantidadNueva, d.Producto);
                });
            } else if (ruta == RutaImpresion::Spool) {
                todos &= slipModificacion(app, [&] {
                    return ImprimeAvisoLinea(app, AvisoLinea::ModificacionOffice, SalidaAviso::Impresora, place, grupo,
                                             cantidadNueva, d.Producto, o, o, o);
                });
            }
        }
    }
    if (todos) {
        AvisoTemporal(app, kModificacionImpresa);
    } else {
        EscribeLog(app, kModificacionNoImpresa);
        Aviso(app, kModificacionNoImpresa);
    }
    PonPunteroNormal();
    return todos;
}

} // namespace tpv
