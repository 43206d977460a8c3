#pragma once

#include "state/documento_impreso.h"
#include "state/linea_ticket.h"

#include <QList>

#include <QDate>
#include <QString>

namespace tpv {

class App;

// LineasImprimir holds a voucher line (article kind "D" or "J").
bool HayLineasVale(App &app);
// A line of LineasImprimir is the gift-ticket line (TextoTicketRegalo, any case).
bool EsTicketRegalo(App &app);
// LineasImprimir holds an entry-ticket line (kind "G").
bool HayLineasEntrada(App &app);
// A return voucher line (article kind "D") among `lineas`, read from index 1
// as the sale's lines and LineasImprimir are kept.
bool HayLineasTipoD(const QList<LineaTicket> &lineas);
// The entry tickets among `lineas` (kind "G", read from index 1): the count
// is rounded to a whole number after each line, halves to even, so two
// lines of 0.5 count none.
int CuentaEntradas(const QList<LineaTicket> &lineas);

// The number of the document annulled, as printed: DocumentoAnulado holds
// its number, or on a stored annulment its whole code (type letter, series,
// number); the number without its zeros, 0 when there is none.
double NumeroDocumentoAnulado(const QString &documentoAnulado);

// How long the vouchers of the document being printed are valid: "Este Vale
// caduca el " and the document's date plus DiasDevolucion days ("ddd
// dd/mmm/yyyy", converted for the printer), or "Este Vale no tiene
// caducidad" when DiasDevolucion is 0. The second form counts from the
// date `fecha` of a document value.
QString TextoCaducidadVale(App &app);
QString TextoCaducidadVale(App &app, const QDate &fecha);

} // namespace tpv
