#pragma once

#include <QString>

namespace tpv {

// What the printed document says of itself: set by whoever prepares a
// document before printing it (the sales screen's pre-ticket, the line
// editor's launch for the slips it may print).
// Reached through app.state<DocumentoImpreso>().
struct DocumentoImpreso {
    QString NombreOperadorDocumento;
    QString ComensalesDocumento;
    QString FechaDocumento;          // "dd/mm/yy"
    QString HoraDocumento;           // "hh:mm"
    QString MesaDocumento;           // description of the table
    QString NumeroDocumentoImpreso;  // "" before the document has a number
    QString TipoDocumentoImpreso;    // document type letter
    QString TicketBaiId;
    QString TicketBaiQr;
};

} // namespace tpv
