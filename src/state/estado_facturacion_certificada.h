#pragma once

#include <QString>
#include <QStringList>

namespace tpv {

// Program-wide state of certified invoicing (TicketBAI), set by its start-up.
// Reached through app.state<EstadoFacturacionCertificada>().
struct EstadoFacturacionCertificada {
    // Certified invoicing is active for this start.
    bool FacturacionCertificada = false;
    // The feature switch of certified invoicing.
    bool ConFacturacionCertificada = false;
    // Test mode: the records carry the test licence identifiers.
    bool ModoPruebasTicketBai = false;
    // Territory of the tax authority (FCertificada.Territorio).
    QString TerritorioCertificado;
    // The issuer's tax number and trade name, unscrambled once per run.
    QString CifCertificado;
    QString NombreComercialCertificado;
    // VAT regime key of the records.
    QString ClaveRegimenTicketBai = QStringLiteral("01");
    // Printed QR: position code and size in centimetres.
    QStringList DimensionQrTicketBai{QStringLiteral("0"), QStringLiteral("3")};
    // The identifier and verification address of the document being
    // printed, and the identifier split for printing.
    QString TicketBaiId;
    QString TicketBaiQr;
    QString TicketBaiIdLinea1;
    QString TicketBaiIdLinea2;
    // How long a print waits for the QR generator's picture.
    int EsperaQrTbaiMs = 8000;
};

} // namespace tpv
