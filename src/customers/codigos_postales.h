#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace tpv {

class App;

// Postcodes: a listing (province, town, postcode) dropped into the program
// folder as ListadoCodigosPostales.csv replaces the stored one at the next
// start, and the postcode asked when a sales document is saved is kept
// with the document's code.

// One line of the listing after its cleaning; nothing when it has fewer than
// three fields or a postcode longer than 6 characters. The separator is ";"
// when the line holds one, else ","; quotes go; in province and town "?"
// goes and "," and "'" become blanks.
struct LineaCodigoPostal {
    QString provincia;
    QString Poblacion;
    QString CodigoPostal;
};
std::optional<LineaCodigoPostal> LeeLineaCodigoPostal(const QString &linea);

// Replaces the stored listing with the file's lines (its first line is a
// header) in one transaction and then deletes the file. A file that cannot
// be read, or a line that cannot be stored, leaves the stored listing and
// the file as they were; false then. Throws db::DbError on a failure of
// the database (nothing stored then).
bool LeeListadoCodigosPostales(App &app, const QString &ruta);

// The two tables when missing; then, when the listing file stands in the
// program folder and `pregunta` agrees, its import. Throws db::DbError.
void CargaCodigosPostales(App &app, const std::function<bool()> &pregunta);

// The postcode given for a document: its earlier one replaced. Throws
// db::DbError.
void GrabaCodigoPostalDocumento(App &app, const QString &codigoPostal, const QString &documento);

// The last postcode given on the keypad, offered again when a partial
// payment asks for one.
struct EstadoCodigoPostal {
    QString UltimoDado;
};

// Asks for a postcode on the numeric keypad ("Codigo Postal") and keeps
// it for each stored document; cancelled or empty, nothing is kept. A
// partial payment (`parcial`) opens the keypad with the last postcode
// given; any other save opens it at 0. A failure to keep it goes to the
// day log: the sale stays stored.
void PideCodigoPostalDocumentos(App &app, const QStringList &documentos, bool parcial = false);

} // namespace tpv
