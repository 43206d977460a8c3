#pragma once

#include <QString>
#include <QStringList>

namespace tpv {

// What the last closing left for the screen and the printers.
// Reached through app.state<EstadoCierreVenta>().
struct EstadoCierreVenta {
    QString CodigoDocumento;       // the stored document's code; "" none
    QString NumeroDocumentoMesa;   // its number without leading zeros
    QString Serie;
    bool IvaIncluido = true;       // the sale's prices include VAT
    QString LblUltimaVenta;        // caption of the last-sale label
    QString TextoBotonTotal;       // caption of the total button
    QStringList CodigosCertificados;  // tickets and invoices stored, for the certified chain
};

} // namespace tpv
