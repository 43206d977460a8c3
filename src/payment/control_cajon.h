#pragma once

#include "core/totales_documento.h"

#include <QString>

namespace tpv {

class App;

// The control tables of the payment devices: ControlTicketsCajon (documents
// paid through the cash machine) and ControlTicketsCajonCobrosManuales
// (delivered and change recorded for a document), the cash part of a
// document, and the re-coding of a provisional document.

// Records a sale answer "V" + document + ".OK" as a document paid through
// the machine; other names are ignored. Errors are swallowed.
void RegistraDocumentoCajon(App &app, const QString &nombre);

// Records a collection: amounts as text in the till's decimal form
// (ComaDecimal), the collected amount in cents, the operator NombreOperadorActual and today's date. A
// failure is logged ("No puedo añadir ControlTicketsCajonCobrosManuales ")
// and not raised.
void GrabaCobroManual(App &app, const QString &doc, const QString &cobrado, const QString &devolucion,
                      bool importeManual, Centimos cobroManual, bool tarjetas, const QString &masDatos);
// The same row of a collection without card, written once the main
// session's transaction under way has committed (at once outside one), on
// its own: its failure is logged as GrabaCobroManual logs it, and the
// commit stands.
void GrabaCobroManualTrasCommit(App &app, const QString &doc, const QString &cobrado, const QString &devolucion,
                                const QString &masDatos);
// The same row (and a card collection's tip), raising its error: for a
// caller's transaction that must not commit without it.
void AñadeCobroManual(App &app, const QString &doc, const QString &cobrado, const QString &devolucion,
                      bool importeManual, Centimos cobroManual, bool tarjetas, const QString &masDatos);

// A card collection above the card part of the open-period document leaves
// the excess in the tips jar (method "TAR", the document's day, hour, till
// and operator). Nothing for an unknown document. Throws db::DbError.
void GrabaPropinaTarjeta(App &app, const QString &doc, Centimos cobrado);

// The amount of the first card collection recorded for document `doc`
// (the code compared exactly as given), as TextoNumero writes it; empty
// when the document has none. Throws db::DbError.
QString DameCobroTarjetaCajon(App &app, const QString &doc);
// Whether document `doc` has a card collection (the same look-up). Throws
// db::DbError.
bool TieneCobroTarjetaCajon(App &app, const QString &doc);

bool ExisteDocumentoControlCajon(App &app, const QString &doc);
// 1 when the document was paid through the machine, 2 otherwise or on error.
short DameEstadoCobroCajon(App &app, const QString &doc);
// Delivered and change of the document's first collection, two decimals,
// joined by "#"; "#" when there is none. The code is looked up as given
// and normalised.
QString DameCobroManualDocumento(App &app, const QString &doc);
// The same into ImporteEntregadoCajon and ImporteCambioCajon, unformatted.
void CargaCobroManualDocumento(App &app, const QString &doc);
// The cash collected for the document in Cobros (its rows of method "CON"
// added up), in cents; 0 when none. Throws db::DbError.
Centimos DameImporteCobradoDocumento(App &app, const QString &doc);
// The cash part of a document of the open period, else of a closed one, in
// cents ("CON", or the "CON" parts of a payment by two methods); 0 when
// none or no such document. What an annulment gives back in cash. Throws
// db::DbError.
Centimos DameImporteEfectivoDocumento(App &app, const QString &tipo, const QString &serie, const QString &numero);

// Gives a provisional document's code its final form in the handled-payments
// list and the two control tables (the sales records themselves are never
// renumbered).
void RenumeraDocumentoControlCajon(App &app, const QString &antiguo, const QString &nuevo);

} // namespace tpv
