#pragma once

#include "state/centimos.h"

#include <QDateTime>
#include <QHash>
#include <QList>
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
    QDateTime cuando;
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

// Appends the document to the file; a failure goes to the day log. Never throws.
void AnotaDocumentoEmitido(App &app, const QString &documento, const QString &mesa, Centimos importe);

// Everything the till knows it issued: the file, and for the time before
// it began the day logs of the last 45 days (program folder and its "logs"
// folder) and the signing folders' records. A file past 4000 lines is
// written again smaller, keeping the highest line of every series.
NumerosEmitidos LeeNumerosEmitidos(App &app);

// Connection1 just opened on a database that may be older than the work of
// this till. Every counter behind a number this till is known to have
// issued is moved forward to it (one conditional statement each, never
// back). On the main database the documents so issued that it lacks are
// told once, with their tables and amounts, and written to the day log.
// Throws db::DbError.
void AjustaNumeracionEmitida(App &app);

} // namespace tpv
