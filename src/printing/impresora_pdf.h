#pragma once

#include "platform/print_output.h"

#include <QString>

namespace tpv {

class App;

// The PDF printer: an ordinary printer choice under a reserved name, for
// the receipt, invoice, kitchen or report printer of any till. Every drawn
// document sent to it becomes one PDF file in the program folder's
// "impresiones" folder, named by the time and the document
// ("20240304-101500-123_Ticket.pdf"). A real printer keeps its own route.
inline const QString kImpresoraPdf = QStringLiteral("ARCHIVOPDF");

// What the next drawn document is ("Ticket", "X", ...): names its PDF file
// when it goes to the PDF printer, which empties it at every start.
// Reached through app.state<NombreImpresionPdf>().
struct NombreImpresionPdf {
    QString Nombre;
};

// The folder the PDF printer writes into.
QString CarpetaImpresionesPdf(App &app);

// A new file name of the PDF printer's folder for `documento`, by the time,
// into `ruta`; fails when the folder cannot be made.
platform::PrintResult RutaImpresionPdf(App &app, const QString &documento, QString &ruta);

// A file of the printed copies (the PDF printer's) is written whole under
// a temporary name beside `ruta` (`ruta` + ".parcial") and renamed over
// `ruta` at once, so that a crash never leaves part of a file under its
// name. It is not synced to disk: the stored document is the record and
// the file one copy of it, so a power cut may lose the newest copies but
// no sale. EscribeFicheroImpreso writes `datos` so; PublicaFicheroImpreso
// renames a file written under RutaParcialImpresa(ruta).
// Both take the file written under another temporary name `parcial` of the
// same folder when one is given (TomaFicheroParcialPdf).
QString RutaParcialImpresa(const QString &ruta);
platform::PrintResult PublicaFicheroImpreso(const QString &ruta, const QString &parcial = QString());
platform::PrintResult EscribeFicheroImpreso(const QString &ruta, const QByteArray &datos,
                                            const QString &parcial = QString());

// The temporary name a file of the PDF printer for `ruta` is written under
// before it is renamed to `ruta`: an empty file the printer made ahead in
// that folder, under a hidden name, when one is ready (it is then taken),
// else RutaParcialImpresa(ruta). Making a file's entry on the disk is most
// of what writing a receipt's file costs; made ahead, the receipt does not
// wait for it. PreparaFicheroParcialPdf starts making the next one, on a
// thread of its own, once a file has been written; the one left unused
// goes with the application object, and those a process that ended
// without it left are removed the first time the folder gets one.
QString TomaFicheroParcialPdf(App &app, const QString &ruta);
void PreparaFicheroParcialPdf(App &app, const QString &carpeta);

// Starts a drawn document as a new PDF file of the PDF printer's folder,
// named by the time and `documento`; `ruta` gets the file's path, which is
// whole once the document has ended without error.
platform::PrintResult ComienzaImpresionPdf(App &app, platform::PageOutput &salida, const QString &documento,
                                           QString *ruta = nullptr, const QSizeF &paginaMm = {});

// Puts the PDF printer in front of the system printers of ImpresorasSistema:
// the reserved name is installed and starts a PDF file; any other name goes
// to the hooks in place before.
void InstalaImpresoraPdf(App &app);

} // namespace tpv
