#include "backoffice/pago_proveedor.h"

#include "core/app.h"
#include "core/avisos.h"
#include "core/base_principal.h"
#include "core/correo_disponible.h"
#include "core/descripcion_caja.h"
#include "core/errores.h"
#include "core/formato.h"
#include "core/movimientos_caja.h"
#include "core/prevision_pagos.h"
#include "core/registro_diario.h"
#include "core/sistema.h"
#include "platform/connection.h"
#include "platform/statement_registry.h"
#include "platform/vb_format.h"
#include "state/acciones_compras.h"
#include "state/ajustes_caja.h"
#include "state/estado_dispositivos_inicio.h"
#include "state/estado_cajon.h"
#include "core/venta_abierta.h"
#include "state/parametros_cierre.h"
#include "core/servicios.h"

namespace tpv {

QString ConceptoPagoFactura(const PagoFactura &p)
{
    return QStringLiteral("Fact n ") + p.NFactura + QStringLiteral(" de ") + p.NombreProveedor;
}

QString ConceptoCortoPagoFactura(const PagoFactura &p) { return ConceptoPagoFactura(p).left(50); }

namespace {

const QString kSinDesenlace;                            // sent, outcome not known
const QString kPagadoSinAnotar = QStringLiteral("PAGADO");
const QString kAnotado = QStringLiteral("ANOTADO");
const QString kNoPagado = QStringLiteral("NO PAGADO");

PagoProveedorPendiente pendienteDe(const db::Recordset &rs)
{
    PagoProveedorPendiente p;
    p.Id = rs.integer(QStringLiteral("Id"));
    p.Pago.ClaveFactura = rs.text(QStringLiteral("ClaveFactura"));
    p.Pago.CifProveedor = rs.text(QStringLiteral("CifProveedor"));
    p.Pago.NFactura = rs.text(QStringLiteral("NFactura"));
    p.Pago.NombreProveedor = rs.text(QStringLiteral("Proveedor"));
    p.Pago.Total = rs.integer(QStringLiteral("Importe"));
    p.Operador = rs.text(QStringLiteral("Operador"));
    p.Momento = QDateTime::fromString(rs.text(QStringLiteral("Momento")), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    p.ClaveCajon = rs.isNull(QStringLiteral("ClaveCajon")) ? QString() : rs.text(QStringLiteral("ClaveCajon"));
    p.Estado = rs.isNull(QStringLiteral("Estado")) ? QString() : rs.text(QStringLiteral("Estado"));
    return p;
}

// The payout's record, written before any cash leaves. Throws db::DbError:
// then nothing may be paid.
PagoProveedorPendiente anotaPago(App &app, const PagoFactura &p)
{
    PagoProveedorPendiente r;
    r.Pago = p;
    r.Operador = app.state<EstadoVenta>().NombreOperadorActual;
    r.Momento = app.clock().now();
    const QVariantList valores{p.ClaveFactura, p.CifProveedor, p.NFactura, p.NombreProveedor, p.Total,
                               app.state<AjustesCaja>().CajaDefecto, r.Operador,
                               r.Momento.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))};
    db::Connection &c = SesionPrincipal(app);
    if (c.engine() == db::Engine::PostgreSQL) {
        r.Id = c.query(TPV_SQL_SERVIDOR("INSERT INTO PagosProveedorCaja (ClaveFactura, CifProveedor, NFactura, "
                                        "Proveedor, Importe, Caja, Operador, Momento, Estado) "
                                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, '') RETURNING Id"),
                       valores)
                   .integer(QStringLiteral("Id"));
    } else {
        db::Transaction tr(c);
        c.execute(TPV_SQL_ESCRITORIO("INSERT INTO PagosProveedorCaja (ClaveFactura, CifProveedor, NFactura, "
                                     "Proveedor, Importe, Caja, Operador, Momento, Estado) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, '')"),
                  valores);
        r.Id = c.query(TPV_SQL_ESCRITORIO("SELECT last_insert_rowid() AS Id")).integer(QStringLiteral("Id"));
        tr.commit();
    }
    return r;
}

// Moves a payout's record on from the state it was read in; false when
// another till moved it first.
bool marcaPago(App &app, qint64 id, const QString &desde, const QString &estado, const QString &claveCajon = {})
{
    return SesionPrincipal(app).execute(
               TPV_SQL("UPDATE PagosProveedorCaja SET Estado = ?, ClaveCajon = ? WHERE Id = ? AND Estado = ?"),
               {estado, claveCajon, id, desde})
           == 1;
}

// The payment of a payout that left the till, in one transaction with its
// record closed: the forecast, the cash movement out ("PROVEEDOR") and the
// invoice's paid flag, dated when the cash left. False when another till
// booked it first. Throws db::DbError (nothing written then).
bool anotaPagado(App &app, const PagoProveedorPendiente &p)
{
    db::Connection &c = SesionPrincipal(app);
    db::Transaction tr(c);
    if (c.execute(TPV_SQL("UPDATE PagosProveedorCaja SET Estado = ? WHERE Id = ? AND Estado = ?"),
                  {kAnotado, p.Id, p.Estado})
        != 1)
        return false;
    const QDateTime momento = p.Momento.isValid() ? p.Momento : app.clock().now();
    PrevisionPago prevision;
    prevision.CodigoProveedor = p.Pago.CifProveedor;
    prevision.EsIngreso = false;
    prevision.Facturado = false;
    prevision.Fecha = QDateTime(momento.date(), QTime(0, 0));
    prevision.Importe = p.Pago.Total;
    prevision.ImporteTotalFactura = p.Pago.Total;
    prevision.NAlbaran = p.Pago.NFactura;
    prevision.Observaciones = ConceptoPagoFactura(p.Pago) + u' ' + p.Operador;
    prevision.Proveedor = p.Pago.NombreProveedor;
    GrabaPrevisionPago(app, prevision);
    MovimientoCaja m;
    m.TMOVIMI = QStringLiteral("PROVEEDOR");
    m.NCaja = app.state<AjustesCaja>().CajaDefecto;
    m.Importe = p.Pago.Total;
    m.ENTRADA = false;
    m.Fecha = momento.date();
    m.Hora = QTime(momento.time().hour(), momento.time().minute());
    m.Responsable = ConceptoCortoPagoFactura(p.Pago);
    InsertaMovimientoCaja(app, m);
    c.execute(TPV_SQL("UPDATE EntradaMercancia SET FacturaPagada = 1 WHERE NumeroEntrada = ?"), {p.Pago.ClaveFactura});
    tr.commit();
    return true;
}

void cierraOperacionCajon(App &app, const PagoProveedorPendiente &p, const QString &resolucion)
{
    auto &acciones = Servicio<AccionesCompras>(app);
    if (!p.ClaveCajon.isEmpty())
        IntentaPaso(app, QStringLiteral("ResuelveOperacionCajon "),
                    [&] { acciones.ResuelveOperacionCajon(app, p.ClaveCajon, resolucion); });
}

} // namespace

QList<PagoProveedorPendiente> PagosProveedorPendientes(App &app)
{
    db::Recordset rs = SesionPrincipal(app).query(
        TPV_SQL("SELECT * FROM PagosProveedorCaja WHERE Caja = ? AND (Estado = '' OR Estado = ? OR Estado IS NULL) "
                "ORDER BY Id"),
        {app.state<AjustesCaja>().CajaDefecto, kPagadoSinAnotar});
    QList<PagoProveedorPendiente> lista;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        lista << pendienteDe(rs);
    return lista;
}

bool ResuelvePagosProveedorPendientes(App &app)
{
    const auto leidos = AtrapaPaso([&] { return PagosProveedorPendientes(app); });
    if (!leidos) {
        Aviso(app, QStringLiteral("No se pudo comprobar si hay pagos a proveedores sin confirmar: ") + leidos.error());
        return false;
    }
    bool resueltos = true;
    for (PagoProveedorPendiente p : leidos.valor()) {
        const QString importe = FormateaCentimos(p.Pago.Total);
        // What the till knows left it, or the machine reported paying late,
        // is booked without a question.
        auto &acciones = Servicio<AccionesCompras>(app);
        bool pagado = p.Estado == kPagadoSinAnotar
                      || (!p.ClaveCajon.isEmpty()
                          && AtrapaPaso([&] { return acciones.CajonConfirmoPago(app, p.ClaveCajon); }).valorO(false));
        if (!pagado) {
            pagado = Pregunta(app, QStringLiteral("Hay un pago a proveedor de %1 sin confirmar (%2, %3).\r"
                                                  "¿Lo pagó el cajón?")
                                       .arg(importe, ConceptoPagoFactura(p.Pago),
                                            p.Momento.toString(QStringLiteral("dd/MM/yyyy HH:mm"))));
            if (!pagado) {
                if (const auto r = AtrapaPaso([&] { return marcaPago(app, p.Id, p.Estado, kNoPagado, p.ClaveCajon); });
                    r && r.valor())
                    cierraOperacionCajon(app, p, QStringLiteral("NO COBRADA"));
                continue;
            }
        }
        const auto r = AtrapaPaso([&] { return anotaPagado(app, p); });
        if (!r) {
            Aviso(app, QStringLiteral("No se pudo anotar el pago a proveedor de ") + importe
                           + QStringLiteral(": sigue pendiente. ") + r.error());
            resueltos = false;
            continue;
        }
        if (r.valor()) {
            EscribeLog(app, QStringLiteral("Pago a proveedor anotado tras quedar pendiente: ") + ConceptoPagoFactura(p.Pago)
                                + u' ' + importe);
            cierraOperacionCajon(app, p, QStringLiteral("APROBADA"));
        }
    }
    return resueltos;
}

bool PagaFacturaProveedor(App &app, const PagoFactura &p)
{
    auto &acciones = Servicio<AccionesCompras>(app);
    // An earlier payout whose outcome the till did not hear is settled
    // first: its cash may already be gone.
    if (!ResuelvePagosProveedorPendientes(app))
        return false;
    // Recorded before any cash leaves: without its record nothing is paid.
    PagoProveedorPendiente registro;
    if (const auto r = AtrapaPaso([&] { return anotaPago(app, p); }); !r) {
        Aviso(app, QStringLiteral("No se ha podido anotar el pago y no se ha pagado nada: ") + r.error());
        return false;
    } else {
        registro = r.valor();
    }
    if (app.state<EstadoCajon>().ConCajonAuto) {
        const DesenlacePago d = acciones.DispensaImporte(app, p.Total);
        if (d == DesenlacePago::Rechazado) {
            IntentaPaso(app, QStringLiteral("PagaFacturaProveedor "),
                        [&] { marcaPago(app, registro.Id, kSinDesenlace, kNoPagado); });
            Aviso(app, QStringLiteral("Problema con pago"));
            return false;
        }
        if (d == DesenlacePago::Desconocido) {
            // Kept pending with the machine's key; settled before the next payout.
            IntentaPaso(app, QStringLiteral("PagaFacturaProveedor "), [&] {
                marcaPago(app, registro.Id, kSinDesenlace, kSinDesenlace, app.state<EstadoCajon>().ClaveComandoCajon);
            });
            return false;
        }
    }
    // The cash is out: booked now, or kept as paid out for the next look.
    const auto anotado = AtrapaPaso([&] { return anotaPagado(app, registro); });
    if (!anotado || !anotado.valor()) {
        // Unwritten too, the record stays pending and is asked about later.
        IntentaPaso(app, QStringLiteral("PagaFacturaProveedor "),
                    [&] { marcaPago(app, registro.Id, kSinDesenlace, kPagadoSinAnotar); });
        Aviso(app, QStringLiteral("El pago de ") + FormateaCentimos(p.Total)
                       + QStringLiteral(" ha salido de la caja pero no se ha podido anotar")
                       + (anotado ? QString() : QStringLiteral(": ") + anotado.error())
                       + QStringLiteral(". Queda pendiente y se anotará en el próximo pago por caja."));
        return false;
    }
    const QString operador = registro.Operador;
    const QString corto = ConceptoCortoPagoFactura(p);
    if (const auto r = AtrapaPaso([&] { acciones.ImprimeComprobantePago(app, operador, p.NombreProveedor, corto, p.Total); });
        !r)
        Aviso(app, QStringLiteral("No se ha podido imprimir el comprobante del pago: ") + r.error());
    const auto &d = app.state<DispositivosInicio>();
    // Mailed as the cash in/out screen mails: by the till's own SMTP, the outbox or Telegram.
    if ((d.EnvioEmailCarpeta || app.state<AjustesCaja>().ConTelegram || ServidorCorreoConfigurado(app))
        && app.state<ParametrosCierre>().EmailMov)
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
