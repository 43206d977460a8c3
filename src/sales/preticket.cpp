/*
 * Turns the open table's lines into a printed bill before payment. CmdF1_Click chooses between the
 * kitchen key and ImprimirPreticket, which reads the table's row, puts the offers on the sale,
 * works out totals, settles the document code and fills the document state for a queued print job.
 * The steps talk through shared state (EstadoVenta, EstadoCobro, DocumentoImpreso,
 * EstadoTotalesVenta), so their order matters: offers before totals, code before document, and the
 * plain lines back only after the job is queued.
 */
#include "sales/preticket.h"

#include "state/documento_impreso.h"
#include "printing/cola_impresion.h"
#include "printing/imprimir_documento.h"

#include "access/llave_dallas.h"
#include "documents/camaras_documento.h"
#include "core/app.h"
#include "core/data_environment.h"
#include "core/descripcion_calificador.h"
#include "core/error_programa.h"
#include "core/errores.h"
#include "core/estado_mesas.h"
#include "core/formato.h"
#include "printing/visor_cliente.h"
#include "state/ajustes_dispositivos.h"
#include "core/lineas_mesa.h"
#include "core/marca_cocina_lineas.h"
#include "core/nombre_foto_operador.h"
#include "core/numeracion.h"
#include "core/numeracion_documentos.h"
#include "core/registro_diario.h"
#include "platform/vb_format.h"
#include "sales/caja_codigo.h"
#include "kitchen/envio_cocina.h"
#include "orders/mesa_abierta.h"
#include "state/lineas_impresion.h"
#include "pricing/ofertas_venta.h"
#include "core/ordena_lineas_familia.h"
#include "sales/teclas_cocina.h"
#include "sales/total_mesa.h"
#include "state/totales_venta.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_cocina.h"
#include "state/ajustes_impresion.h"
#include "state/estado_cobro.h"
#include "state/estado_facturacion_certificada.h"
#include "state/estado_pantalla_ventas.h"
#include "core/venta_abierta.h"
#include "state/parametros_cocina.h"
#include "state/parametros_documentos.h"
#include "state/parametros_pantalla_ventas.h"

namespace tpv {

namespace {

// The table's row as the pre-ticket reads it (command Impreso).
struct FilaPreticket {
    // "0" stands for a table without a code; tieneCodigoPreticket turns it down and a new code is
    // sought.
    QString Norden = QStringLiteral("0");
    bool PreciosConIva = true;
};

// The recordset is shared under its command name, so it is closed before each throw here and on
// the normal way out. Both throws end in ImprimirPreticket's catch, which logs them and prints no
// bill.
FilaPreticket leeFilaPreticket(App &app, const QString &mesa)
{
    auto &de = app.state<DataEnvironment>();
    const QString comando = QStringLiteral("Impreso");
    if (de.rs(comando).isOpen())
        de.rs(comando).close();
    de.run(comando, {mesa});
    db::Recordset &rs = de.rs(comando);
    if (rs.isEmpty()) {
        rs.close();
        throw ErrorPrograma(ErrorPrograma::kArgumentoNoValido, QStringLiteral("No existe la mesa %1 o su lugar").arg(mesa));
    }
    // Without this flag nobody knows whether the prices carry VAT, so a null stops the bill
    // instead of counting as "no".
    if (rs.isNull(QStringLiteral("IvaIncluido"))) {
        rs.close();
        throw ErrorPrograma(94, QStringLiteral("Uso no válido de Null"));
    }
    FilaPreticket f;
    const QString norden = rs.text(QStringLiteral("Norden")).trimmed();
    f.Norden = norden.isEmpty() ? QStringLiteral("0") : norden;
    // A null DesactivaIva reverses nothing. With IvaIncluido true and DesactivaIva true, true !=
    // true gives false and the prices count as without VAT; with IvaIncluido false and
    // DesactivaIva true they count as with it.
    const bool desactiva = !rs.isNull(QStringLiteral("DesactivaIva")) && rs.yes(QStringLiteral("DesactivaIva"));
    // Prices include VAT by the place, reversed when the table says so.
    f.PreciosConIva = rs.yes(QStringLiteral("IvaIncluido")) != desactiva;
    rs.close();
    return f;
}

// The type letter of the pre-ticket key's kind: 0 invoice, 2 delivery note,
// anything else a ticket.
QString letraPreticket(int tipoF1)
{
    return tipoF1 == 0 ? QStringLiteral("F") : (tipoF1 == 2 ? QStringLiteral("A") : QStringLiteral("T"));
}

// Runs only for a table without a usable code, so a kept code is not written again. The values are
// positional and must stay in the order the command expects; missing diners go as "0".
void cambioImpresoPreticket(App &app, const QString &codigo)
{
    const auto &venta = app.state<EstadoVenta>();
    const QString comensales = venta.ComensalesActual.isEmpty() ? QStringLiteral("0") : venta.ComensalesActual;
    app.state<DataEnvironment>().run(QStringLiteral("CambioImpreso"),
                                     {true, codigo, comensales, venta.CodigoOperadorActual, true, venta.MesaActual});
}

// The code a table already carries is kept: a document code, not "0" and
// not the numberless mark "TA0".
bool tieneCodigoPreticket(const QString &norden)
{
    // The length test also turns down an empty code and any other of up to three characters, too
    // short to hold a type letter, a series and a number.
    return norden != QLatin1String("0") && norden != QLatin1String("TA0") && norden.size() >= 4;
}

// The document code of a pre-ticket: the one the table keeps, a numberless
// "TA0", or the next number of the till's series for the key's kind. Under
// certified invoicing a number is only taken when the document is issued,
// so that the chain follows the issue order.
struct CodigoPreticket {
    // Stays empty for a numberless bill, even though the table itself is marked "TA0".
    QString codigo;
    QString numero;
    // Can be true together with a filled codigo: a table that already has its code keeps it under
    // the numberless setting too.
    bool sinNumero = false;
};

// Also sets the sale's document type, except on the numberless path, where the type stays as it
// was. preparaDocumentoPreticket reads that type, so it has to run afterwards.
CodigoPreticket codigoPreticket(App &app, const QString &norden)
{
    auto &venta = app.state<EstadoVenta>();
    CodigoPreticket c;
    c.sinNumero = app.state<DocumentoImpreso>().PreticketSinNumero
                  || app.state<EstadoFacturacionCertificada>().FacturacionCertificada;
    const QString serie = app.state<AjustesCaja>().SerieTerminal;
    // Tested before the numberless setting and the counter, so printing the same table again uses
    // up no second number.
    if (tieneCodigoPreticket(norden)) {
        c.codigo = norden;
        venta.PonTipoDocumentoVenta(c.codigo.left(1));
        // The number is the last 13 characters without their leading zeros: "0000000000042" gives
        // "42". Characters that form no number give "0".
        c.numero = QString::number(c.codigo.right(13).toLongLong());
    } else if (c.sinNumero) {
        c.numero = QStringLiteral("0");
        cambioImpresoPreticket(app, QStringLiteral("TA0"));
    } else {
        const QString letra = letraPreticket(app.state<EstadoMesaAbierta>().TipoDocumentoF1);
        c.numero = DameSiguienteNumeroDocumento(app, serie, letra);
        // The counter goes by letter and series together, so invoices, delivery notes and tickets
        // of one till are numbered apart.
        GrabaSiguienteCodigo(app, c.numero, letra + serie);
        venta.PonTipoDocumentoVenta(letra);
        c.codigo = ComponeNumeroDocumento(letra, serie, c.numero);
        cambioImpresoPreticket(app, c.codigo);
    }
    // A numberless bill has an empty code here, so it leaves the table's ticket number untouched,
    // as invoices and delivery notes do.
    if (c.codigo.startsWith(u'T'))
        venta.PonNumeroTicketMesa(c.numero);
    return c;
}

// The document being printed, and its lines.
void preparaDocumentoPreticket(App &app, const QString &mesa, const CodigoPreticket &c)
{
    // Copies the sale as it stands, so the offers must be on the lines and the discount, and the
    // document type set, before this runs.
    auto &venta = app.state<EstadoVenta>();
    auto &doc = app.state<DocumentoImpreso>();
    const QString &codigo = c.codigo;
    const QString &numero = c.numero;
    const bool sinNumero = c.sinNumero;
    doc.NombreOperadorDocumento = DameNombreFotoOperador(app, venta.OperadorVenta).Nombre;
    doc.OperadorDocumento = venta.OperadorVenta;
    doc.ComensalesDocumento = venta.ComensalesActual;
    doc.ClienteDocumento = venta.ClienteActual;
    const QDateTime ahora = app.clock().now();
    const QDate apertura = app.state<EstadoMesaAbierta>().FechaAperturaMesa;
    // The opening time is used only with a valid opening date; otherwise the bill carries the
    // current date and time. An opening time of "21:35:10" prints as "21:35".
    if (app.state<ParametrosDocumentos>().ImprimeHoraApertura && apertura.isValid()) {
        doc.FechaDocumento = apertura.toString(QStringLiteral("dd/MM/yy"));
        doc.HoraDocumento = app.state<EstadoPantallaVentas>().HoraAperturaMesa.left(5);
    } else {
        doc.FechaDocumento = ahora.date().toString(QStringLiteral("dd/MM/yy"));
        doc.HoraDocumento = ahora.time().toString(QStringLiteral("HH:mm"));
    }
    doc.MesaDocumento = mesa;
    doc.PreticketSinNumero = sinNumero;
    // The numberless setting wins on the printed number: a table with a kept code shows "0" here,
    // while CodigoDocumento below still receives that code.
    if (sinNumero) {
        doc.NumeroDocumentoImpreso = QStringLiteral("0");
        doc.CodigoDocumentoOrigen.clear();
    } else {
        doc.NumeroDocumentoImpreso = numero;
    }
    doc.TipoDocumentoImpreso = venta.TipoDocumentoVenta;
    // The document state outlives each print, so payment, change and TicketBAI data of an earlier
    // document are emptied; this bill has not been paid.
    doc.FormaPagoDocumento.clear();
    doc.EntregadoDocumento.reset();
    doc.CambioDocumento.reset();
    doc.DescuentoDocumento = venta.DescuentoActual;
    doc.ImporteDescuentoDocumento = doc.ImporteDescontado;
    doc.TicketBaiId.clear();
    doc.TicketBaiQr.clear();
    doc.CodigoDocumento = codigo;
    doc.DesdeRegistro = false;

    auto &imprimir = app.state<EstadoLineasImpresion>().LineasImprimir;
    imprimir = venta.LineasTicket;
    // Position 0 is not a sale line; real lines start at 1. Writing to it needs a list that is not
    // empty, which the caller ensures by leaving when there is at most one entry.
    imprimir[0] = LineaTicket{};
    // In shop mode the qualifier's description takes the place of the line's remarks, in the print
    // copy only; a qualifier of 0 keeps them.
    if (app.state<ParametrosPantallaVentas>().EsTienda)
        for (qsizetype i = 1; i < imprimir.size(); ++i)
            if (imprimir.at(i).Calificador5 != 0)
                imprimir[i].Observaciones = DameDescripcionCalificador(app, imprimir.at(i).Calificador5);
    if (app.state<ParametrosPantallaVentas>().OrdenaFamilias)
        OrdenaLineasPorFamilia(app);
}

} // namespace

// Standard exceptions end here in the day log and do not reach the caller, so CmdF1_Click goes on
// with parking or the plan even when the bill failed.
void ImprimirPreticket(App &app, bool sinEnvioCocina, const AccionesPreticket &acciones, const QString &impresora)
{
    auto &venta = app.state<EstadoVenta>();
    auto &doc = app.state<DocumentoImpreso>();
    auto &cobro = app.state<EstadoCobro>();
    QString mesa = venta.MesaActual;
    bool tarifaParada = false;
    // Acts only on a change: a start is ignored unless this call stopped the timer, so a failure
    // before the stop does not start a timer that this bill never touched.
    const auto tarifa = [&](bool activa) {
        if (!acciones.ActivaTmrTarifa || activa != tarifaParada)
            return;
        tarifaParada = !activa;
        acciones.ActivaTmrTarifa(activa);
    };
    try {
        doc.DosFormasPago = false;
        cobro.DosFormasPago = false;
        venta.PonAplicaRecargoEquivalencia(false);
        if (TavaciaMesa(app, mesa)) {
            RecargaMesa(app, mesa);
            doc.PreticketSinNumero = doc.PreticketSinNumeroDefecto;
            return;
        }
        if (!sinEnvioCocina)
            EnvioAutococinaVenta(app);
        // A true answer ends the bill before the table is marked printed and before the timer
        // stops, so there is nothing to start again.
        if (GuardaLlaveDallas(app))
            return;

        // A second pre-ticket after changes clears the change state.
        if (!venta.MesaImpresa)
            venta.PonMesaImpresa(true);
        else if (app.state<EstadoPantallaVentas>().ModificadaTrasPreticket) {
            MarcaMesaModificada(app, QStringLiteral("0"), mesa);
            ActivaModificacion(app, false);
        }
        MuestraBotonTotal(app, false);
        tarifa(false);
        doc.DniClienteHotel.clear();
        doc.DivisorCuenta = 1;
        cobro.DivisorCuenta = 1;
        cobro.ImpresoraElegida.clear();
        BorrarOrdenesCocina(app, mesa);
        // One entry is just the unused position 0, so there is nothing to bill; the timer is
        // already stopped and must be started on this way out.
        if (venta.LineasTicket.size() <= 1) {
            tarifa(true);
            PonerFocoCodigo(app);
            return;
        }

        const FilaPreticket fila = leeFilaPreticket(app, mesa);
        const bool preciosConIva = fila.PreciosConIva;

        // Offers apply to the bill only: the lines come back without them
        // afterwards, also when a step fails.
        struct LineasSinOfertas {
            EstadoVenta &venta;
            QList<LineaTicket> lineas;
            double porcentajeDescuento;
            // Begins as UsarOfertas, so without offers nothing is put back; it is cleared once the
            // normal path has restored the lines, so that the destructor does not do it twice.
            bool activo;
            // On an exception this runs while the stack unwinds, before the catch block below,
            // which therefore already sees the plain lines.
            ~LineasSinOfertas()
            {
                if (activo) {
                    venta.SustituyeLineas(lineas);
                    venta.PonDescuentoActual(porcentajeDescuento);
                }
            }
        } sinOfertas{venta, venta.LineasTicket, venta.DescuentoActual,
                     app.state<ParametrosPantallaVentas>().UsarOfertas};
        // Must follow the guard above, which has copied the lines and discount as they were before
        // the offers.
        const bool ofertasEnLineas = AplicaOfertasVenta(app);

        // Totals from the lines' VAT breakdown, one group per rate, as the
        // payment works them out.
        CalculaTotalesVenta(app, preciosConIva);
        // A reference, not a copy: the Total read further down is the one the state holds by then.
        const GrupoIva &totales = app.state<EstadoTotalesVenta>().TotalesVenta;
        // Has to be set before preparaDocumentoPreticket, which copies it into the document's
        // discount amount.
        doc.ImporteDescontado = cobro.ImporteDescontado;
        // The customer's offers change the total: the display shows it.
        MuestraTotalOfertasCliente(app);

        // The document code, then the document and its lines.
        const CodigoPreticket codigo = codigoPreticket(app, fila.Norden);
        MarcaImpresoLineas(app, mesa, true, QString());

        preparaDocumentoPreticket(app, mesa, codigo);

        doc.ImporteDocumento = totales.Total;
        PeticionImpresion peticion;
        // The print path follows the kind of the key, also when the table's kept code begins with
        // another letter.
        peticion.tipo = letraPreticket(app.state<EstadoMesaAbierta>().TipoDocumentoF1);
        peticion.preciosConIva = preciosConIva;
        peticion.esPreticket = true;
        // A setting of 0 or less still prints one copy.
        peticion.copias = qMax<int>(app.state<AjustesImpresion>().NFacturasEmitirF1, 1);
        peticion.impresora = impresora;
        // The bill prints as it stands now, offers and all, whenever the
        // queue gets to it; a print left for later logs its own failure.
        const bool diferida = app.state<ColaImpresion>().Diferida;
        // The types listed are the states kept for the job, so restoring the lines below does not
        // strip the offers from a waiting bill. A state the printing comes to depend on has to
        // join the list. The request and the flag are captured by value because these locals are
        // gone when a deferred job runs.
        EncolaImpresionConEstado<EstadoVenta, EstadoCobro, EstadoPantallaVentas, DocumentoImpreso,
                                 EstadoLineasImpresion, EstadoTotalesVenta>(app, [&app, peticion, diferida] {
            try {
                ImprimeDocumentoPorTipo(app, peticion);
            } catch (const std::exception &e) {
                // When the job is not deferred the error goes on to the outer catch, which logs
                // it; logging here as well would write it twice.
                if (!diferida)
                    throw;
                EscribeLog(app, QStringLiteral("Err Preimp ") + TextoErrorRegistro(e));
            }
        });
        // Called before the lines are restored, so it still finds the sale with its offers.
        EnviaDocumentoCamaras(app, true);

        // Restored by hand and not left to the destructor, because the grid must be refilled from
        // the plain lines, and only when the offers had changed them.
        if (sinOfertas.activo) {
            venta.SustituyeLineas(sinOfertas.lineas);
            venta.PonDescuentoActual(sinOfertas.porcentajeDescuento);
            sinOfertas.activo = false;
            if (ofertasEnLineas && acciones.Cargagrid)
                acciones.Cargagrid();
        }
        doc.PreticketSinNumero = doc.PreticketSinNumeroDefecto;
        tarifa(true);
    } catch (const std::exception &e) {
        EscribeLog(app, QStringLiteral("Err Preimp ") + TextoErrorRegistro(e));
        // A failed bill does not leave the tariffs stopped for the session.
        tarifa(true);
        PonerFocoCodigo(app);
    }
}

void CmdF1_Click(App &app, const AccionesPreticket &acciones)
{
    const auto &venta = app.state<EstadoVenta>();
    app.state<DocumentoImpreso>().DocumentoAnulado = QStringLiteral("0");
    EscribeLog(app, QStringLiteral("Preticket de  ") + venta.MesaActual);
    const bool modoPedidos = app.state<ParametrosCocina>().ModoPedidos;
    QString mesa = venta.MesaActual;
    if (mesa == app.state<AjustesCaja>().PedidosMesa) {
        // The orders table's bill goes out with its kitchen order.
        if (!TavaciaMesa(app, mesa) && modoPedidos && acciones.CmdCocina_Click)
            acciones.CmdCocina_Click();
    } else {
        if (app.state<AjustesCocina>().CocinaCodBarras && !TodoEnviadoCocina(app) && modoPedidos
            && acciones.CmdCocina_Click)
            acciones.CmdCocina_Click();
        ImprimirPreticket(app, false, acciones);
    }
    // Applies after both branches, the orders table included, and reads the current table afresh,
    // since the kitchen key may have run in between.
    if (app.state<ParametrosDocumentos>().PretiPark.trimmed() == QLatin1String("S")) {
        const auto &caja = app.state<AjustesCaja>();
        // The bar ticket waits parked, so that the bar serves the next
        // customer; any other table goes back to the plan.
        const bool barra = venta.MesaActual == caja.MesaDefecto && caja.MesaDefectoBarra;
        // A bar table without a parking action stays where it is: the second branch asks for
        // !barra, so it does not fall through to the plan.
        if (barra && acciones.AparcarTicket)
            acciones.AparcarTicket();
        else if (!barra && acciones.CmdPlaning_Click)
            acciones.CmdPlaning_Click();
    }
    PonerFocoCodigo(app);
}

} // namespace tpv
