#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace tpv {

class App;

// The qualifiers (short kitchen notes) of table Calificadores that the line
// modifiers dialog offers, by bands of numeric code: 1 to 49, 50 to 99 and
// 100 to 999, one band per group key "1", "2", "3".
struct Calificador {
    short Codigo = 0;
    QString Descripcion;
};

struct BandaCalificadores {
    int Desde = 1;
    int Hasta = 49;
};
// The band of a group key; any key other than "2" or "3" is the first.
BandaCalificadores BandaDeGrupo(const QString &grupo);

// The qualifiers whose code, read as a number, lies in the band, ordered by
// description. Codes that are not whole numbers are left out.
QList<Calificador> DameCalificadoresEntre(App &app, int desde, int hasta);

// TipoCalifica of the article's family; nullopt when the article or its
// family is not found.
std::optional<QString> ModificadorFamilia(App &app, const QString &articulo);

// Deletes the qualifier with that code.
void BorraCalificador(App &app, short codigo);

// The highest qualifier code plus one, "1" when there is none.
QString SiguienteCodigoCalificador(App &app);
// The id of the group of temporary qualifiers (orden 99), created as
// "Temporal" when missing.
short DameGrupoTemporal(App &app);
// The characters a qualifier's description holds.
inline constexpr int kLargoCalificadorTemporal = 50;
// A temporary qualifier holding a shop line's extra text (cut to what the
// column holds), at the next free code, in one transaction. Nullopt when
// the codes a line can carry are used up (32767).
std::optional<short> CreaCalificadorTemporal(App &app, const QString &texto);
// Sets the line's fifth qualifier (its extra data; 0 removes it).
void GrabaCalificador5Linea(App &app, const QString &mesa, short codigo, const QString &linea);

// Writes the five qualifier codes into the line of the table.
void GrabaCalificadoresLinea(App &app, const QString &mesa, const QString &linea, const short (&codigos)[5]);

} // namespace tpv
