#pragma once

#include "closing/cierre_z.h"
#include "platform/recordset.h"

#include <QString>

#include <optional>

namespace tpv {

class App;
struct PeriodoCierre;

// Reads into the figures of a Z the detail its printed forms list beside
// the totals: documents and pending collections per payment method, drawer
// openings without a sale and invitations per operator, the documents
// issued and how far the cancelled articles got printed. Runs in the
// closing's transaction, before the period is stamped, from the period as
// LeeLineasPeriodoCierre read it; errors reach the caller.
void LeeDetalleZeta(App &app, const QString &caja, FigurasZeta &f, db::Recordset &lineas);
void LeeDetalleZeta(App &app, const QString &caja, FigurasZeta &f, const PeriodoCierre &periodo);

// Fills each listed document's base, VAT, total, surcharge and customer's
// tax id from its own stored totals, from the period as
// LeeLineasPeriodoCierre read it: the listed totals add up to the
// documents' amounts.
void LeeResumenDocumentosZeta(db::Recordset &lineas, QList<DocumentoEmitidoZeta> &documentos);
void LeeResumenDocumentosZeta(const PeriodoCierre &periodo, QList<DocumentoEmitidoZeta> &documentos);

// Whether a document's customer code names a customer: neither empty nor
// "0". The documents list gives such a document its customer's tax id.
bool NombraCliente(const QString &cliente);

// The same summary of one open-period document by its stored code; none
// when the period holds no such document.
std::optional<DocumentoEmitidoZeta> LeeResumenDocumento(App &app, const QString &codigo);

// A listed document's summary as the documents-issued list prints it after
// its code: base and VAT right-aligned in 6, total in 8 (a longer amount
// whole), the customer's tax id in brackets when it names a customer and
// " Recargo " with the surcharge when it carries one.
QString TextoResumenDocumento(const DocumentoEmitidoZeta &d);

} // namespace tpv
