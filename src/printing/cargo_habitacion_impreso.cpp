/*
 * Lays out and prints the receipt a hotel guest signs when a sale is charged to the room.
 * ImprimirCargoHabitacion takes the guest and payment texts from the shared DocumentoImpreso
 * state, which must be filled beforehand, opens the drawer when due and sends the layout to a
 * port. DisenoCargoHabitacion prints nothing itself: it adds rows from top to bottom to a
 * DocumentoEstilo and returns it, reading the settings and the customer row on the way. Rows are
 * made of padded cells for 42 columns, so widening one cell means narrowing another.
 */
#include "printing/cargo_habitacion_impreso.h"

#include "core/app.h"
#include "core/datos_operador_mesa.h"
#include "core/formato.h"
#include "core/nombre_foto_operador.h"
#include "core/totales_documento.h"
#include "printing/cajon_dinero.h"
#include "printing/cliente_impreso.h"
#include "printing/comandos_impresora.h"
#include "printing/definicion_ticket.h"
#include "printing/ticket_estrecho.h"
#include "printing/ticket_puerto.h"
#include "state/ajustes_impresion.h"
#include "state/ajustes_impresoras.h"
#include "state/documento_impreso.h"
#include "state/parametros_documentos.h"

namespace tpv {

DocumentoEstilo DisenoCargoHabitacion(App &app, const Documento &d, const HuespedImpreso &huesped, bool preciosConIva,
                                      bool esPreticket, const QString &formaPagoDocumento,
                                      const QStringList &nombresPago)
{
    const auto &pd = app.state<ParametrosDocumentos>();
    const auto &imp = app.state<AjustesImpresion>();
    const auto &tt = app.state<TextosTicket>();
    DocumentoEstilo t;
    t.columnas = 42;
    const QString regla(42, u'_');
    // Entries 0 to 5 head the receipt; entries 6 to 10 close it further down.
    for (int i = 0; i <= 5; ++i)
        if (tt.DefinicionesTicket[size_t(i)].Mostrar)
            t.linea(tt.DefinicionesTicket[size_t(i)].Texto, EstiloDefinidoNormal(tt.DefinicionesTicket[size_t(i)]));
    t.linea(regla);
    // Judged by the code alone: when no row has that code, the customer block and its rule are
    // left out, yet hayCliente stays true and still decides on the VAT breakdown below.
    const bool hayCliente = HayCliente(d.cliente);
    if (hayCliente)
        if (const auto c = LeeClienteImpreso(app, d.cliente)) {
            t.negrita(c->Nombre);
            t.negrita(c->Dni);
            for (const QString &s : {c->Direccion, c->CodigoPostal, c->Provincia})
                if (!s.trimmed().isEmpty())
                    t.linea(s);
            t.linea(regla);
        }
    // Stays empty for other kinds of document, and then neither the title row nor the totals are
    // printed.
    QString nombreTipo;
    switch (d.clase) {
    case ClaseDocumento::Albaran: nombreTipo = pd.TextoDocA; break;
    case ClaseDocumento::Ticket: nombreTipo = pd.TextoDocT; break;
    case ClaseDocumento::Factura: nombreTipo = pd.TextoDocF; break;
    default: break;
    }
    if (!nombreTipo.isEmpty()) {
        const QString titulo = AlineaIzquierda(u' ' + nombreTipo + u':' + QString::number(d.numero.toLongLong()), 27);
        const QString fecha = u' ' + d.fecha.date().toString(QStringLiteral("dd/MM/yy"));
        // A pre-ticket underlines the title, not the date.
        if (esPreticket)
            t.segmentos({{titulo, kModoSubrayado}, {fecha, 0}});
        else
            t.linea(titulo + fecha);
    }
    // The table takes 27 columns and the diners' label 12, which leaves 3 of the 42 for the
    // number.
    QString mesa = AlineaIzquierda(u' ' + DameDescripcionMesa(app, d.mesa), 27);
    if (d.comensales > 1 && imp.ImprimirComensales)
        mesa += QStringLiteral(" Comensales:") + QString::number(d.comensales);
    t.linea(mesa);
    if (imp.ImprimirAtendido)
        t.linea(QStringLiteral(" Atendido por ") + DameNombreFotoOperador(app, d.operador).Nombre);
    t.linea(regla);
    for (const LineaDocumento &l : LineasAntesDescuento(d)) {
        if (l.importe == 0 && !pd.ImprimirPlatosMenu)
            continue;
        QString cantidad = TextoNumero(l.cantidad);
        // Amounts are in cents: 99999 is 999.99 and fits 6 columns, while from 1000.00 on the
        // amount gets 9 and the description gives up 3.
        const bool ancho = l.importe >= 100000;
        if (cantidad.size() > 3 && (cantidad.contains(u',') || cantidad.contains(u'.')))
            cantidad = FormateaTextoDosDecimales(app, cantidad);
        const int columnaImporte = ancho ? 9 : 6;
        int columnaDescripcion;
        // A row adds up to 42: 3 + 1 + 31 + 1 + 6, or 3 + 1 + 28 + 1 + 9 with a wide amount. A
        // longer quantity takes its room from the description: 5 characters leave it 34 - 5 = 29.
        if (cantidad.size() <= 3) {
            cantidad = AlineaDerecha(cantidad, 3);
            columnaDescripcion = ancho ? 28 : 31;
        } else {
            columnaDescripcion = (ancho ? 31 : 34) - int(cantidad.size());
        }
        t.linea(cantidad + u' ' + AlineaIzquierda(l.descripcion.left(columnaDescripcion), columnaDescripcion) + u' '
                + AlineaDerecha(FormateaCentimos(l.importe), columnaImporte));
    }
    t.linea(regla);
    // Two methods print by the names the payment screen gave them.
    if (nombresPago.size() == 2) {
        // A name without a payment at its index prints 0 instead of reading past the end of the
        // list.
        for (int i = 0; i < 2; ++i)
            t.linea(AlineaIzquierda(nombresPago.at(i), 16)
                    + AlineaDerecha(FormateaCentimos(i < d.pagos.size() ? d.pagos.at(i).importe : 0), 11));
    } else if (imp.ImprimirFcobro) {
        t.linea(AlineaIzquierda(formaPagoDocumento, 16));
    }

    // Totals: the breakdown of each rate from the one totals calculation.
    const TotalesDocumento tot = d.Totales();
    // These documents skip the groups by rate, and their labels carry TextoImpuestos instead.
    const bool sinDesglose = preciosConIva && (d.clase == ClaseDocumento::Ticket || (d.clase == ClaseDocumento::Albaran && !hayCliente));
    if (!nombreTipo.isEmpty()) {
        if (!sinDesglose) {
            GruposIvaEstrecho(app, t, tot, 31);
            t.linea(AlineaDerecha(QString(10, u'_'), 42));
        }
        // Labels and the total's print modes by type, prices and customer;
        // a mode of kModoSigue leaves the total in the mode in force.
        struct Totales {
            // The label's 31 columns and the amount's 11 make 42. The defaults serve an invoice,
            // or a delivery note with a customer, whose prices include VAT; the branches below
            // adjust the other cases.
            int ancho = 31;
            QString subtotal = QStringLiteral("SubTotal  ");
            QString totalDto = QStringLiteral("Total     ");
            int modoDto = kModoSigue, despuesDto = kModoSigue;
            QString total = QStringLiteral("Total    ");
            int modo = 24, despues = 0;
        } r;
        const QString impuestos = pd.TextoImpuestos;
        if (sinDesglose) {
            r.subtotal = QStringLiteral("SubTotal ") + impuestos + u' ';
            r.totalDto = QStringLiteral("Total") + QString(17, u' ');
        }
        if (d.clase == ClaseDocumento::Factura && !preciosConIva) {
            r.modoDto = 24, r.despuesDto = 0;
        } else if (d.clase == ClaseDocumento::Ticket && preciosConIva) {
            r.modoDto = 24, r.despuesDto = 0;
            r.total = QStringLiteral("TOTAL ") + impuestos + QStringLiteral("    ");
        } else if (d.clase == ClaseDocumento::Albaran && sinDesglose) {
            r.ancho = 29;
            r.modoDto = r.modo = 9;
            r.despuesDto = r.despues = 1;
            r.total = QStringLiteral("TOTAL ") + impuestos + u' ';
        } else if (!preciosConIva && d.clase != ClaseDocumento::Factura) {
            r.modoDto = r.modo = 8;
            r.despuesDto = r.despues = 0;
            r.total = QStringLiteral("Total     ");
        }
        const bool conDescuento = d.descuento != 0;
        // A discount adds the gross and the negated discount above the total, and switches the
        // total to the totalDto label and the modoDto modes.
        if (conDescuento) {
            t.linea(AlineaDerecha(r.subtotal, r.ancho) + AlineaDerecha(FormateaCentimos(tot.bruto), 11));
            t.linea(AlineaDerecha(QStringLiteral("Dto ") + TextoNumero(d.descuento) + QStringLiteral("% "), r.ancho)
                    + AlineaDerecha(FormateaCentimos(-tot.descuento), 11));
        }
        const QString etiqueta = AlineaDerecha(conDescuento ? r.totalDto : r.total, r.ancho);
        const QString importe = AlineaDerecha(FormateaCentimos(tot.total), 11);
        const int modo = conDescuento ? r.modoDto : r.modo;
        // With a mode of its own, the amount is followed by an empty segment that sets the mode
        // for what comes next.
        if (modo == kModoSigue)
            t.linea(etiqueta + importe);
        else
            t.segmentos({{etiqueta, kModoSigue}, {importe, modo}, {QString(), conDescuento ? r.despuesDto : r.despues}});
    }

    // The guest signs for the charge.
    t.linea();
    t.linea();
    t.linea(regla);
    t.linea(QStringLiteral("Cliente   : ") + huesped.nombre + u' ' + huesped.apellidos);
    t.linea(QStringLiteral("Habitacion: ") + huesped.habitacion);
    for (int i = 0; i < 5; ++i)
        t.linea();
    t.linea(regla);
    for (int i = 0; i < 4; ++i)
        t.linea();
    for (int i = 6; i <= 10; ++i)
        if (tt.DefinicionesTicket[size_t(i)].Mostrar)
            t.linea(tt.DefinicionesTicket[size_t(i)].Texto, EstiloDefinidoNormal(tt.DefinicionesTicket[size_t(i)]));
    // Feeds the paper so that the last rows clear the cutter; 0 adds nothing.
    for (int i = 0; i < int(imp.LineasFinTicket); ++i)
        t.linea();
    t.corte();
    return t;
}

// The drawer opens before the receipt is laid out. A database error while the customer is read is
// not caught here: it leaves as an exception, not as false.
bool ImprimirCargoHabitacion(App &app, bool preciosConIva, bool esPreticket, const QString &puerto)
{
    const auto &imp = app.state<DocumentoImpreso>();
    MarcaPlatosSinImporte(app);
    const Documento d = DocumentoEnImpresion(app, preciosConIva);
    if (!esPreticket && imp.FormaPagoActual != u"COS")
        AbreCajonDinero(app);
    const HuespedImpreso huesped{imp.ClienteHotel, imp.ApellidosClienteHotel, imp.HabitacionHotel};
    // The stored logo of the document's kind heads the receipt.
    const QString tipo = imp.TipoDocumentoImpreso;
    const auto logo = [&app, tipo](PuertoImpresora &p) {
        if (app.state<AjustesImpresion>().ImprimeLogo)
            ImprimeLogoPuerto(app, p, tipo);
    };
    // A port name of only spaces counts as none. With a single payment the list of names is empty,
    // which sends the layout to its FormaPagoDocumento branch.
    return ImprimeEstiloEnPuerto(app, puerto.trimmed().isEmpty() ? app.state<AjustesImpresoras>().PuertoTicket : puerto,
                                 DisenoCargoHabitacion(app, d, huesped, preciosConIva, esPreticket, imp.FormaPagoDocumento,
                                                       imp.DosFormasPago ? QStringList{imp.TextoPago1, imp.TextoPago2}
                                                                         : QStringList{}),
                                 logo);
}

} // namespace tpv
