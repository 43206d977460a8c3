#pragma once

#include "state/centimos.h"

#include <QString>

namespace tpv {

// What a payment hands on, from the pay keys of the sales screen through
// the payment screen to the closing of the sale and its printing.
// Amounts are whole cents; the screens and the printouts make their texts.
// Reached through app.state<EstadoCobro>().
struct EstadoCobro {
    Centimos TotalACobrar = 0;             // amount to pay
    Centimos ImporteEntregado = 0;         // amount tendered
    Centimos ImporteDevolucion = 0;        // change
    QString FormaPagoActual;               // method code: "CON", "TAR", "CRE", ...; "XXX" two methods
    QString FormaPago1Venta;               // the two methods of a two-method payment
    QString FormaPago2Venta;
    Centimos ImportePago1 = 0;
    Centimos ImportePago2 = 0;
    QString TipoDocumentoElegido;          // type letter proposed to the payment screen
    QString TicketAsignado;                // code already assigned to the table; "" none
    QString DescripcionFormaPagoDocumento; // the method's name as printed
    bool CierraComoAlbaran = false;        // the method closes the sale as a delivery note
    bool CobroDesdePantalla = false;       // a method was taken on the payment screen
    bool DocumentoSinValorar = false;      // print one more copy without prices
    bool ImprimeSinValorar = false;        // the copy being printed carries no prices
    bool HayPropina = false;               // the change is left as a tip
    qint64 ImportePropina = 0;
    qint64 ImporteBote = 0;                // tip the closing stores in the tips jar
    qint32 PuntosVenta = 0;                // loyalty points the sale earns
    QString IvaACobrar = QStringLiteral("0");   // VAT of the sale; "0" when prices include it
    QString IvaVentaTexto = QStringLiteral("0");
    qint64 ImporteSinIva = 0;              // base of the sale (its total when prices include VAT)
    Centimos CambioVenta = 0;              // change of the sale, shown with the last sale
    qint64 ImporteDescontado = 0;          // amount a sale discount took off
    double DescuentoDocumento = 0;         // percent
    qint64 ImporteDescuentoDocumento = 0;
    QString ImpresoraElegida;              // printer chosen for this document; "" the one of its type
    int DivisorCuenta = 1;                 // documents the bill is split into
    bool DosFormasPago = false;
    QString ModificadorImpresionVenta = QStringLiteral("0");
    QString CantidadModificadorVenta = QStringLiteral("0");
    // Cash given back for a non-cash payment's difference, to be recorded
    // as a till movement "DEVOLUCION" with the sale (0 none).
    qint64 DevolucionEfectivo = 0;
    // That difference is still to be paid out by the automatic cash
    // machine: a card charged through the terminal is approved first.
    bool DevolucionCajonTrasTarjeta = false;
    // That difference is paid out by the automatic cash machine once the
    // sale is stored (a payment not through the card terminal).
    bool DevolucionCajonTrasGuardar = false;
};

// The document being closed and printed (its customer is
// EstadoMesaAbierta::ClienteDocumento); amounts in cents. Reached through
// app.state<DatosDocumento>().
struct DatosDocumento {
    // Cash-machine bookkeeping of the document.
    QString OperacionCajon;                // cash-machine operation; "" none
    bool PendienteCajon = false;
    int ImporteManualCajon = 0;
    bool Cancelado = false;                // the machine collection was cancelled
    qint64 BoteDocumento = 0;              // tip
    QString CodigoDocumento;               // type letter + series + 13-digit number
    qint64 ImporteDocumento = 0;
    qint64 BaseDocumento = 0;
    QString FormaPagoDocumento;
    QString FormaPago1Documento;
    QString FormaPago2Documento;
    qint64 Importe1Documento = 0;
    qint64 Importe2Documento = 0;
    Centimos EntregadoDocumento = 0;       // amount handed over
    Centimos CambioDocumento = 0;          // change
    QString DocumentoAnulado = QStringLiteral("0");
};

} // namespace tpv
