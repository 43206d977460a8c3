#pragma once

#include <QString>

#include <optional>

namespace tpv {

class App;

// Which documents the tax office is told of under certified invoicing, and
// their pending row in the series' chain (FCertificadaConcatena), written
// by the store in the transaction that writes the document, whichever path
// stores it (sale, refund, invoice of delivery notes or of tickets):
// - a ticket or invoice ("T", "F"): its issue record (TipoRegistro 0), a
//   rectifying one when it refunds a sale that took place, whole or in
//   part; the rows of a series follow its numbering;
// - the counter-entry of a ticket or invoice cancelled as issued by
//   mistake (Rectificacion "A" naming it): the cancellation record of that
//   document (TipoRegistro 2), which no later record chains to. The
//   counter-entry is numbered in its own counter ("N" + series), so the
//   series of tickets and invoices keeps one issue record per number;
//   its row goes in the chain of the cancelled document's series letter.
//   Older counter-entries stored as "T"/"F" are read the same way.

// The chain row's TipoRegistro. An invoice's row is written as Emision and
// marked EmisionSerieDocumento when its record is composed; a row signed
// as Emision holds a record composed by an earlier version, which declared
// the header's series, and is named that way ever after.
enum class RegistroCadena {
    Emision = 0,                // an invoice record
    EmisionSerieDocumento = 1,  // an invoice record declaring SerieDeclarada
    Anulacion = 2,              // a cancellation record
};

// The series a record declares for a ticket or invoice: its kind letter and
// its series, as its code and counter have them ("TA", "FA"). Tickets and
// invoices are numbered by counters of their own, so each (series, number)
// of the records names one document.
QString SerieDeclarada(const QString &documento);

// The series by which the records name the stored document `documento`
// (header series `serieCabecera`): SerieDeclarada, or the header's series
// when its record was signed declaring it (composed by an earlier version;
// issued records are never rewritten). Throws db::DbError.
QString SerieDeclaradaRegistro(App &app, const QString &documento, const QString &serieCabecera);

// The counter-entry `documento` (its code), with its stored Rectificacion
// letter, cancels the ticket or invoice `anula` as issued by mistake.
bool AnulaEmitidoPorError(const QString &documento, const QString &rectificacion, const QString &anula);

// What a stored document says it takes back: the document it names
// (DocumentoAnula, "" or "0" none) and its Rectificacion letter, from the
// open period first; nothing when it is not stored. Throws db::DbError.
struct RectificacionGuardada {
    QString anula;
    QString letra;
};
std::optional<RectificacionGuardada> LeeRectificacionGuardada(App &app, const QString &documento);

// The record the document gets in its series' chain; nothing for a
// document the tax office is not told of (delivery notes). Reads the
// stored header. Throws db::DbError.
std::optional<RegistroCadena> RegistroEnCadena(App &app, const QString &documento);

// Inside the transaction that stores the document: its pending chain row
// (with the holder `quien` of the series' lock, or none), unless it has
// one; the caller knows certified invoicing is on. Nothing for a document
// RegistroEnCadena gives nothing. True when written. Throws db::DbError.
bool EntraEnCadenaCertificada(App &app, const QString &documento, const QString &quien = {});

// The same for a document whose record the caller knows already (from the
// value it stores, RegistroDeValores), without reading its header back.
bool EntraEnCadenaCertificada(App &app, const QString &documento, RegistroCadena registro, const QString &quien = {});

// The record a document of that letter ("T", "F", ...), Rectificacion
// letter and DocumentoAnula gets, as RegistroEnCadena reads it stored.
std::optional<RegistroCadena> RegistroDeValores(const QString &letra, const QString &rectificacion, const QString &anula);

} // namespace tpv
