#pragma once

#include "state/centimos.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>
#include <utility>

namespace tpv {

class App;

// What this till knows it issued, kept outside the database so that a
// database older than its work (restored from a backup, copied in, the
// emergency file) never hands out a printed number again.
//
// Every sales document this till stores is written as one line of
// "numeros_emitidos.dat" in the program folder, once committed. The day
// logs ("Guardando documento TA…") and the certified records of the signing
// folders ("<document>.xml") count for the time before the file began, or
// when it is gone.

struct DocumentoEmitido {
    QString documento;          // "TA0000000000008"
    QString mesa;               // empty when not known or none
    std::optional<Centimos> importe;
    QDateTime cuando;           // a file line's time is read only when told (horaFichero)
    QByteArray horaFichero;     // the file's "2024-03-05T10:00:00"
    bool enReserva = false;     // stored on the emergency or offline database
    bool delFichero = false;    // from the file (else from a log or a record)
};

struct NumerosEmitidos {
    QHash<QString, qlonglong> ultimo;     // counter code ("TA") -> highest number known issued
    QList<DocumentoEmitido> documentos;   // in the order they were issued
};

// The counter code of a document text ("TA0000000000008" -> "TA") and its
// number; nullopt for a text that is not a sales document's.
std::optional<std::pair<QString, qlonglong>> ContadorDeDocumento(const QString &documento);

// Appends the document to the file (kept open for the run, one write a
// document); a file grown past its bound is written again smaller. A
// failure goes to the day log. Never throws.
void AnotaDocumentoEmitido(App &app, const QString &documento, const QString &mesa, Centimos importe);

// Copies the file, as it stands, to `destino` (replaced, 0600), beside a
// backup of the database; false on a failure, written to the day log. A
// till with no file yet copies nothing.
bool CopiaNumerosEmitidos(App &app, const QString &destino);

// Everything the till knows it issued: the file, and for the time before
// it began the day logs of the last 45 days (program folder and its "logs"
// folder) and the signing folders' records. A log line is written before
// its document is stored, so a number read only from the logs counts when
// something shows it was stored: its signed record, or a higher number of
// its series issued after it. The file is kept to a bound, with the
// highest line of every series.
NumerosEmitidos LeeNumerosEmitidos(App &app);

// What the start read of this till's records (AjustaNumeracionEmitida),
// for the series check that follows it. Reached through
// app.state<EmitidosCaja>().
struct EmitidosCaja {
    bool leidos = false;
    bool sinRegistro = false;  // no document at all
    QSet<QChar> series;        // series letters of the documents
};

// Whether this till's records hold no document at all (a new till, or its
// program folder lost): such a till cannot tell what it printed.
bool SinRegistroDeEmitidos(const NumerosEmitidos &emitidos);

// Connection1 just opened on a database that may be older than the work of
// the tills. Every counter behind a number this till is known to have
// issued, or another till told the database it issued, is moved forward to
// it (one conditional statement each, never back). On the main database
// every document of this till's records that the database lacks (or holds
// with another amount: its number was printed twice) is written to
// DocumentosPerdidos; every lost document this till has not yet shown,
// its own or another till's, is told once with its till, table and amount,
// and written to the day log. A till with no records on a database that
// holds sales is told once to start the selling tills first. Throws
// db::DbError.
void AjustaNumeracionEmitida(App &app);

// A document that a restored database lacks and that charged this table,
// not yet charged again by the bar's choice; nullopt when none. Throws
// db::DbError.
struct DocumentoPerdidoMesa {
    QString documento;
    QString equipo;
    std::optional<Centimos> importe;
    QDateTime fecha;
};
std::optional<DocumentoPerdidoMesa> DocumentoPerdidoDeMesa(App &app, const QString &mesa);

// The question before charging such a table; true when the bar chooses to
// charge it all the same (then marked, so not asked again). A table with
// no lost document is charged without a word. Throws db::DbError (a lost
// link is the sale's to handle, as for its other reads).
bool ConfirmaCobroMesaPerdida(App &app, const QString &mesa);

} // namespace tpv
