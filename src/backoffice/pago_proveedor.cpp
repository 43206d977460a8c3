#include "backoffice/pago_proveedor.h"

#include "core/app.h"
#include "core/avisos.h"
#include "core/base_principal.h"
#include "core/descripcion_caja.h"
#include "core/errores.h"
#include "core/formato.h"
#include "core/movimientos_caja.h"
#include "core/registro_diario.h"
#include "core/sistema.h"
#include "platform/connection.h"
#include "platform/statement_registry.h"
#include "platform/vb_format.h"
#include "state/acciones_compras.h"
#include "state/ajustes_caja.h"
#include "state/estado_dispositivos_inicio.h"
#include "state/estado_cajon.h"
#include "state/estado_venta.h"
#include "state/parametros_cierre.h"

namespace tpv {

QString ConceptoPagoFactura(const PagoFactura &p)
{
    return QStringLiteral("Fact n ") + p.NFactura + QStringLiteral(" de ") + p.NombreProveedor;
}

QString ConceptoCortoPagoFactura(const PagoFactura &p) { return ConceptoPagoFactura(p).left(50); }

bool PagaFacturaProveedor(App &app, const PagoFactura &p)
{
    const auto &acciones = app.state<AccionesCompras>();
    if (app.state<EstadoCajon>().ConCajonAuto && acciones.DispensaImporte && !acciones.DispensaImporte(app, p.Total)) {
        Aviso(app, QStringLiteral("Problema con pago"));
        return false;
    }
    const QString operador = app.state<EstadoVenta>().NombreOperadorActual;
    const QDateTime ahora = app.clock().now();
    const QString corto = ConceptoCortoPagoFactura(p);
    {
        db::Connection &c = SesionPrincipal(app);
        db::Transaction tr(c);
        c.execute(TPV_SQL("INSERT INTO PrevisionDePagos (CodigoProveedor, EsIngreso, Facturado, Fecha, Importe, "
                          "ImporteTotalFactura, NAlbaran, Observaciones, Proveedor) VALUES (?, 0, 0, ?, ?, ?, ?, ?, ?)"),
                  {p.CifProveedor, ahora.date(), DeCentimos(p.Total), DeCentimos(p.Total), p.NFactura,
                   ConceptoPagoFactura(p) + u' ' + operador, p.NombreProveedor});
        MovimientoCaja m;
        m.TMOVIMI = QStringLiteral("PROVEEDOR");
        m.NCaja = app.state<AjustesCaja>().CajaDefecto;
        m.Importe = p.Total;
        m.ENTRADA = false;
        m.Fecha = ahora.date();
        m.Hora = QTime(ahora.time().hour(), ahora.time().minute());
        m.Responsable = corto;
        GrabaMovimientoCaja(app, m);
        c.execute(TPV_SQL("UPDATE EntradaMercancia SET FacturaPagada = 1 WHERE NumeroEntrada = ?"), {p.ClaveFactura});
        tr.commit();
    }
    if (acciones.ImprimeComprobantePago)
        if (const auto r = AtrapaPaso([&] { acciones.ImprimeComprobantePago(app, operador, p.NombreProveedor, corto, p.Total); });
            !r)
            Aviso(app, QStringLiteral("No se ha podido imprimir el comprobante del pago: ") + r.error());
    const auto &d = app.state<DispositivosInicio>();
    if ((d.EnvioEmailCarpeta || app.state<AjustesCaja>().ConTelegram) && app.state<ParametrosCierre>().EmailMov
        && acciones.EnviaEmail)
        acciones.EnviaEmail(app, QStringLiteral("Movimiento de caja"),
                            ImprimeComprobantePagoTexto(app, p.Total, QStringLiteral("SALIDA"), QStringLiteral("PROVEEDOR"), corto));
    return true;
}

QStringList ImprimeComprobantePagoTexto(App &app, Centimos importe, const QString &tipo, const QString &concepto,
                                        const QString &observaciones)
{
    const QDateTime ahora = app.clock().now();
    const QString raya(62, u'-');
    return {raya,
            QStringLiteral("Movimiento caja desde ") + DameNombreEquipo(app),
            QString(),
            QStringLiteral("Comprobante de movimientos de la caja"),
            DameDescripcionCaja(app, app.state<AjustesCaja>().CajaDefecto),
            QString(),
            fmt::formatDateTime(ahora, QStringLiteral("dddd dd mmmm yyyy")),
            QStringLiteral(" a las ") + fmt::formatDateTime(ahora, QStringLiteral("hh:mm")),
            tipo + QStringLiteral(" de "),
            FormateaCentimos(importe),
            QStringLiteral("Operador actual ") + app.state<EstadoVenta>().NombreOperadorActual,
            QString(),
            concepto,
            QStringLiteral("Observaciones : ") + observaciones,
            raya,
            QString(),
            QString()};
}

} // namespace tpv
