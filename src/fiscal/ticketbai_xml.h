#pragma once

#include "core/totales_documento.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace tpv {

// A stored ticket or invoice as its TicketBAI record reads it: a plain view,
// filled from the database by GeneraXmlTicketBai.
struct LineaTicketBai {
    QString descripcion;
    double cantidad = 0;
    Centimos numerico = 0;        // line amount as stored (its surcharge share inside only with VAT included)
    double tipoIva = 0;           // VAT rate in percent
    double tipoRecargo = 0;       // equivalence-surcharge rate
    Centimos recargoImporte = 0;  // equivalence-surcharge amount
};

struct DestinatarioTicketBai {
    QString nif;
    QString nombre;
    QString codigoPostal;
    QString direccion;
    bool exportacionCero = false;  // a foreign customer: IDOtro of type 02
};

// The last signed record of the series.
struct AnteriorTicketBai {
    QString serie;
    QString documento;
    QDate fecha;
    QString signatureValue;
};

struct SoftwareTicketBai {
    QString licencia;
    QString nifDesarrollador;
    QString nombre;
    QString version = QStringLiteral("22.09.27");
};

// The invoice a rectifying invoice corrects, named as its own record named
// it: series, number and date of issue.
struct RectificadaTicketBai {
    QString serie;
    QString numero;
    QDate fecha;
};

struct DocumentoTicketBai {
    QString nifEmisor;
    QString nombreEmisor;
    QString documento;  // type letter, series, 13-digit number
    QString serie;
    QString numero;
    QDate fecha;
    QString hora;       // "HH:MM:SS"
    QString tipo;       // "T" ticket, "F" invoice
    Centimos importe = 0;
    bool ivaIncluido = true;  // stored line figures include VAT
    std::optional<DestinatarioTicketBai> destinatario;
    QList<LineaTicketBai> lineas;
    std::optional<AnteriorTicketBai> anterior;
    QList<double> tiposCatalogo;  // the catalogue's VAT rates, in order
    QString claveRegimen = QStringLiteral("01");
    // A rectifying invoice (by differences, its own amounts): its code
    // ("R1".."R5") and the invoice it corrects.
    QString codigoRectificativa;
    std::optional<RectificadaTicketBai> rectificada;
    // An invoice issued in place of tickets (simplified invoices): the
    // tickets it replaces, named as their records named them.
    QList<RectificadaTicketBai> sustituidas;
};

// The TicketBAI 1.2 record of the document, unsigned (an invoice in place
// of tickets carries FacturaEmitidaSustitucionSimplificada and names them;
// a rectifying one names the invoice it corrects): UTF-8 with its
// byte-order mark, one line, single-quoted attributes. Numbers are XML
// decimals ("1234.50"). Texts are cut to the record's limits before they are
// escaped.
QByteArray ComponeXmlTicketBai(const DocumentoTicketBai &doc, const SoftwareTicketBai &software);

// The TicketBAI 1.2 cancellation record (AnulaTicketBai) of the invoice
// `anulado` names by its issuer, series, number and date, unsigned, written
// as ComponeXmlTicketBai writes. It carries no chaining of its own: the
// chain is of invoices.
QByteArray ComponeXmlAnulacionTicketBai(const DocumentoTicketBai &anulado, const SoftwareTicketBai &software);

} // namespace tpv
