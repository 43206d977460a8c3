#pragma once

#include <QString>
#include <QStringList>

namespace tpv {

class App;

// The privacy-policy document a customer reads and signs: one text for
// every customer, kept as "consentiemiento.txt" in the program folder.

// The business named in the document.
struct ResponsableDatos {
    QString Responsable;
    QString Cif;
    QString Direccion;
    QString Email;
    QString Telefono;
};

// The document's file in the program folder.
QString RutaDocumentoConsentimiento(App &app);

// The default document for that business, item by item: the opening
// statement, the "Responsable" line, the purposes, retention, rights and
// offers passage, the yes/no request and the signature space.
QStringList DocumentoConsentimientoPorDefecto(const ResponsableDatos &r);

// The lines of the file, one item each, read as single-byte text; empty
// when there is no file. A read error keeps what was read.
QStringList CargaDocumentoConsentimiento(const QString &ruta);

// Replaces the file by the items, one line each ended by CR LF, as
// single-byte text. False when it could not be written.
bool GrabaDocumentoConsentimiento(const QString &ruta, const QStringList &items);

// The printed form: every item cut into lines of at most `ancho`
// characters at its blanks (the first line of an item starts with a blank,
// a word longer than the width stands alone), empty items giving no line;
// the title "POLITICA DE PRIVACIDAD" first, four empty lines, the text, and
// empty lines after it.
QStringList LineasImpresionConsentimiento(const QStringList &items, int ancho);

} // namespace tpv
