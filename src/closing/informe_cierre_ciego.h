#pragma once

#include "closing/cierre_z.h"
#include "core/totales_documento.h"
#include "state/linea_ticket.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace tpv {

class App;

// The complete report of a blind Z closing: everything the blind screen
// hides (sales by VAT rate, place, operator and payment method, cash
// movements and the expected cash, document counts, covers, collections,
// drawer openings, annulments, invitations and, where the settings ask it,
// the documents issued, the movement detail and the family sales), built
// from the till's open period before the closing stamps it. Only reads.

// What the report is about, as the blind closing screen holds it.
struct PeticionCierreCiego {
    QString CajaCierre;          // the till closed; "T" every till
    QString NombreCaja;          // the till's description
    QString TituloCierre;        // "Cierre Caja Numero " and the Z number
    QDateTime FechaInicioSesion;
    QString Fecha;               // the closing date, "DD/MM/YY"
    // The screen's progress bar: 20 after the sales by operator (then, with
    // the short receipt layout, a pause of PausaImpresion), 30 after the
    // payment methods, 40 after the cash movements, 50 after the covers.
    std::function<void(int)> Progreso;
};

// The figures the report leaves beside its lines.
struct FigurasCierreCiego {
    Centimos ImporteEntradas = 0;  // money in, the opening cash included
    Centimos ImporteSalidas = 0;   // money out
    QString NumeroTickets = QStringLiteral("0");    // documents of each kind, every series
    QString NumeroFacturas = QStringLiteral("0");
    QString NumeroAlbaranes = QStringLiteral("0");
    QString NumeroAnulacionesError = QStringLiteral("0");
};

// The report lines, in print order, from the figures of the Z
// (CalculaFigurasZeta): the heading of the request, the sections of the
// blind form, the movement detail (MAIL_DETALLE_MOV) and the family sales
// (MAIL_VENTAS); `figuras` receives the figures it leaves beside them.
QStringList LineasCierreCajaCiego(App &app, const PeticionCierreCiego &p, const FigurasZeta &f,
                                  FigurasCierreCiego &figuras);
// The same from the till's open period as it stands, without commissions
// paid from the till. Database errors reach the caller.
QStringList GeneraCierreCajaCiego(App &app, const PeticionCierreCiego &p, FigurasCierreCiego &figuras);

// One open-period document as the report's documents list reads it.
struct DocumentoSinZeta {
    QString CodigoDocumentoOrigen;   // type letter, series, 13-digit number
    QString TipoDocumentoImpreso;
    QString SerieDocumento;
    QString NumeroDocumentoImpreso;  // the number as stored
    QString OperadorDocumento;
    QString NombreOperadorDocumento; // "..." when the operator is unknown
    QString ComensalesDocumento;
    QString FechaDocumento;          // "DD/MM/YY": the opening day with ImprimeHoraApertura
    QTime HoraDocumento;             // the opening time with ImprimeHoraApertura
    QString MesaDocumento;
    QString ClienteDocumento = QStringLiteral("0");
    QString CajaDocumento;
    QString DocumentoAnulado = QStringLiteral("0");  // the annulled number, "0" none
    QString FormaPagoDocumento;
    QString FormaPago1Documento = QStringLiteral("CON");
    QString FormaPago2Documento = QStringLiteral("CON");
    Centimos Importe1Documento = 0;
    Centimos Importe2Documento = 0;
    bool DosFormasPago = false;
    Centimos BaseDocumento = 0;
    Centimos IvaDocumento = 0;       // not 0: the line amounts exclude VAT
    Centimos PendienteDocumento = 0;
    Centimos ImporteDocumento = 0;
    Centimos ImporteDescuentoDocumento = 0;
    double DescuentoDocumento = 0;   // percent
    // From index 1, in line order; unit price and amount before the
    // document's discount.
    QList<LineaTicket> Lineas;
};

// Loads the open-period document of that type, series and number (the
// number as stored, padded to 13 digits for its code); nothing when it has
// no header. The shared printing state is left alone.
std::optional<DocumentoSinZeta> CargaDocumentoSinZeta(App &app, const QString &tipo, const QString &serie,
                                                      const QString &numero);

// The "DocumentoAnula" of a header as the report shows it: a full code
// becomes the plain number after its type and series ("0" when none).
QString ReduceDocumentoAnulado(const QString &documentoAnula);

// One line of the documents list: base, VAT and total of the document's
// own stored totals (they add up to its amount), the
// customer's tax id in brackets when it has a customer and the equivalence
// surcharge when it carries one. Empty when the document is not found.
QString DameResumenDocumento(App &app, const QString &tipo, const QString &serie, const QString &numero,
                             const QString &cliente);

// The open-period amount of a document type of the till, as plain text;
// "0" when it has none.
QString DameImporteVentasTipo(App &app, const QString &tipo, const QString &caja);

} // namespace tpv
