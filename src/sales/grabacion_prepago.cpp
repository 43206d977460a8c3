#include "sales/grabacion_prepago.h"

#include "core/app.h"
#include "core/avisos.h"
#include "core/base_principal.h"
#include "core/descripciones_codigos.h"
#include "core/documento.h"
#include "core/errores.h"
#include "core/puntero_raton.h"
#include "core/registro_diario.h"
#include "documents/opciones.h"
#include "payment/consultas_cobro.h"
#include "printing/comprobante_pago.h"
#include "services/aviso_recarga.h"
#include "services/buzon_email.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_impresoras.h"
#include "state/estado_cierre_venta.h"
#include "state/estado_cobro.h"
#include "state/estado_pantalla_ventas.h"
#include "ui/mensajes_pantalla.h"
#include "core/venta_abierta.h"

namespace tpv {

QString GrabarImprimirPrepago(App &app, const QString &familia, const QString &tipoCobro, double cargado)
{
    auto &venta = app.state<EstadoVenta>();
    auto &cobro = app.state<EstadoCobro>();
    const auto &p = app.state<EstadoPantallaVentas>();
    const QString serie = app.state<AjustesCaja>().SerieTerminal;
    const QString caja = app.state<AjustesCaja>().CajaDefecto;
    const QString forma = tipoCobro.trimmed().isEmpty() ? QStringLiteral("CON") : tipoCobro.trimmed();
    venta.PonTipoDocumentoVenta(QStringLiteral("A"));
    cobro.TipoDocumentoElegido = QStringLiteral("A");
    const Centimos importe = ACentimos(p.txtPrecio);
    cobro.TotalACobrar = importe;
    cobro.IvaACobrar = QStringLiteral("0");
    const QString cliente = venta.ClienteActual.trimmed().isEmpty() ? QStringLiteral("0") : venta.ClienteActual;

    QString codigo;
    try {
        // The hourglass while the note is stored; the default arrow again
        // before anything is printed or told, whatever it was before.
        const PunteroEsperaMientras espera;
        const QDateTime ahora = app.clock().now();
        Documento d;
        d.clase = ClaseDocumento::Albaran;
        d.serie = serie;
        d.caja = caja;
        d.fecha = ahora;
        d.diaInicio = ahora.date();
        d.horaInicio = ahora.time();
        d.operador = venta.CodigoOperadorActual;
        d.cliente = cliente;
        d.mesa = venta.MesaActual;
        d.numImpresion = QStringLiteral("1");
        LineaDocumento l;
        l.cantidad = 1;
        l.codigo = p.TxtCodigo;
        l.familia = familia;
        l.descripcion = p.txtCantidad == p.txtPrecio
                            ? p.TxtDescripcion
                            : p.TxtDescripcion + QStringLiteral(" (") + p.txtCantidad + QStringLiteral(" )");
        l.importe = importe;
        l.operador = venta.CodigoOperadorActual;
        l.tipoArticulo = QStringLiteral("E");
        l.tipoIva = p.IvaLinea;
        d.lineas << l;
        d.pagos << PagoDocumento{forma, importe};
        d.cobros << CobroApunte{forma, importe, 0, QStringLiteral("Recarga para cliente ") + cliente, {}};
        codigo = GrabaDocumento(app, d).codigo;
        // Header and line are stored together; the day log names both.
        EscribeLog(app, QStringLiteral(" Guardando Datos comanda  prepago documento ") + codigo);
        EscribeLog(app, QStringLiteral(" Guardando Datos comanda  prepago finalizado"));
        EscribeLog(app, QStringLiteral(" Guardando Datos comanda Linea prepago documento ") + codigo);
        EscribeLog(app, QStringLiteral(" Guardando Datos comanda Linea prepago finalizado"));
    } catch (const std::exception &e) {
        EscribeLog(app, QStringLiteral("pASAMOSagRABARiMPRIMIRpREPAGO") + TextoErrorRegistro(e));
        CajaSistema(app, QMessageBox::Critical, QStringLiteral("Error grave"),
                    QStringLiteral("No se pudo guardar correctamente la factura") + QChar(13) + TextoError(e));
        return {};
    }
    app.state<DatosDocumento>().CodigoDocumento = codigo;
    // The note is the last document: the repeat key prints it again.
    auto &cierre = app.state<EstadoCierreVenta>();
    cierre.CodigoDocumento = codigo;
    cierre.NumeroDocumentoMesa = QString::number(codigo.mid(2).toLongLong());
    // The stored note, then the receipt of its payment.
    IntentaPaso(app, QStringLiteral("pASAMOSagRABARiMPRIMIRpREPAGO"), [&] { REpiteUltimoDoc(app, codigo); });
    ClienteCobro titular;
    IntentaPaso(app, QStringLiteral("pASAMOSagRABARiMPRIMIRpREPAGO"), [&] {
        if (cliente != u"0")
            titular = BuscaClienteCobro(app, cliente);
    });
    QString nombre;
    IntentaPaso(app, QStringLiteral("pASAMOSagRABARiMPRIMIRpREPAGO"),
                [&] { nombre = DameNombreDniCliente(app, cliente).Nombre; });
    ImprimeComprobantePago(app, codigo, FormateaCentimos(importe), DameDescripcionFormaPago(app, forma), nombre);
    // The card's holder is told of the top-up, with the balance it left.
    IntentaPaso(app, QStringLiteral("Aviso de recarga "), [&] {
        const QString direccion = titular.Existe ? DameEmailValido(DameEmailCliente(app, cliente)) : QString();
        if (!direccion.isEmpty())
            EnviaAvisoRecargaTarjeta(app, direccion, titular.Nombre, ACentimos(cargado), titular.SaldoActual);
    });
    return codigo;
}

} // namespace tpv
