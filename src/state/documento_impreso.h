#pragma once

#include "state/centimos.h"

#include <QString>

#include <optional>

namespace tpv {

// What the printed document says of itself: set by whoever prepares a
// document before printing it (the pre-ticket, the payment keys, the
// re-issue of a stored document, the line editor's launch for the slips it
// may print); the print routines read it. The lines are
// EstadoLineasImpresion::LineasImprimir, the VAT breakdown
// CatalogoCobros::ListaTiposIva and the totals EstadoTotalesVenta.
// Reached through app.state<DocumentoImpreso>().
struct DocumentoImpreso {
    QString NombreOperadorDocumento;
    QString OperadorDocumento;       // operator code
    QString ComensalesDocumento;
    QString FechaDocumento;          // "dd/mm/yy"
    QString HoraDocumento;           // "hh:mm"
    QString MesaDocumento;           // table number
    QString NumeroDocumentoImpreso;  // zero-padded number; "" or "0" before the document has one
    QString TipoDocumentoImpreso;    // "T" ticket, "F" invoice, "A" delivery note, "P" budget
    QString CodigoDocumento;         // type letter, series, 13-digit number; "" none
    QString CodigoDocumentoOrigen;   // the stored document being re-issued
    bool DesdeRegistro = false;      // loaded from its stored record (PreparaDocumentoGuardado)
    bool CuentaCliente = false;      // printed from the customer accounts (ImprimeFacturaImpresora)
    QString ClienteDocumento = QStringLiteral("0");  // customer code of the document
    QString DocumentoAnulado = QStringLiteral("0");  // the document this one annuls; "0" none
    double DescuentoDocumento = 0;   // percent; negative a supplement
    Centimos ImporteDescuentoDocumento = 0;
    Centimos ImporteDescontado = 0;  // amount the sale's discount takes off
    Centimos ImporteDocumento = 0;
    QString NombreClienteDocumento;  // the name the document is printed for (a menu card: the menu)
    QString FormaPagoDocumento;      // payment method code or text
    // Amount handed over and change; none when the document records no
    // collection (a document re-issued without it, a pre-ticket).
    std::optional<Centimos> EntregadoDocumento;
    std::optional<Centimos> CambioDocumento;
    QString TicketBaiId;
    QString TicketBaiQr;
    // Two-method payment: the method labels and amounts.
    bool DosFormasPago = false;
    QString TextoPago1;
    QString TextoPago2;
    Centimos ImportePago1 = 0;
    Centimos ImportePago2 = 0;
    QString FormaPagoActual;         // payment method code of the sale ("CON" cash, "COS", "XXX" two methods)
    int DivisorCuenta = 1;           // documents the bill is split into; 1 not split
    bool ImprimirEntregado = false;  // the payment screen recorded an amount handed over
    bool CambioNoDevuelto = false;   // the payer left the change
    bool SinValorar = false;         // print this document without amounts (one document)
    bool DesgloseIvaSolicitado = false;
    bool EsCopia = false;            // the print is a copy of a stored document (one document)
    // The pre-ticket being printed carries no document number; back to
    // PreticketSinNumeroDefecto after each pre-ticket.
    bool PreticketSinNumero = false;
    bool PreticketSinNumeroDefecto = false;
    // Hotel guest the sale is charged to; empty when none.
    QString DniClienteHotel;
    QString ClienteHotel;
    QString ApellidosClienteHotel;
    QString HabitacionHotel;
};

} // namespace tpv
