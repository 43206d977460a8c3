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

// The report lines, in print order: the heading of the request, the
// sections of the blind form, the movement detail (MAIL_DETALLE_MOV) and
// the family sales (MAIL_VENTAS); `figuras` receives the figures it leaves
// beside them. Built from `zeta`, the figures of the Z being closed, when
// given; otherwise from the till's open period as it stands, without
// commissions paid from the till. Database errors reach the caller.
QStringList GeneraCierreCajaCiego(App &app, const PeticionCierreCiego &p, FigurasCierreCiego &figuras,
                                  const FigurasZeta *zeta = nullptr);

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
