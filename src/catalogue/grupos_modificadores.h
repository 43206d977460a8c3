#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace tpv {

class App;

// The qualifier groups (CalificadorGrupo) with their qualifiers
// (Calificadores), as the line qualifiers picker shows them: groups by
// their order, then description; the qualifiers of a group by their order,
// then description; a group that shows every qualifier (vertodos) holds all
// of them, by description. Loaded anew by CargaCalificadores, whose list
// (EstadoCalificadores) they are a view of.
struct CalificadorDeGrupo {
    QString Codigo;
    QString Descripcion;
    bool Autoborrado = false;
};
struct GrupoModificadores {
    QString Id;
    QString Descripcion;
    bool VerTodos = false;
    QList<CalificadorDeGrupo> Calificadores;
    bool Obligado = false;
};
QList<GrupoModificadores> CargaGruposModificadores(App &app);

// The qualifier groups an article names: its description, its mandatory
// group and its default group (group ids as text, "0" none), as the
// catalogue in memory holds them. Nothing when it holds no such article.
struct CalificadoresDeArticulo {
    QString Descripcion;
    QString Obligatorio = QStringLiteral("0");
    QString Defecto = QStringLiteral("0");
};
std::optional<CalificadoresDeArticulo> LeeCalificadoresArticulo(App &app, const QString &codigo);

// Creates a qualifier in the group: the lowest code from 1 to 999 that no
// qualifier of `grupos` uses (a stored row with that code is replaced), the
// trimmed text cut to 20 characters, order equal to the code. Refused
// (nothing, with the reason in `motivo`) for an empty text, a text another
// qualifier of the group already has (letter case aside), or no free code.
// Database errors, and a held code that is not a whole number
// (ErrorPrograma), reach the caller.
std::optional<QString> CreaCalificadorEnGrupo(App &app, const QList<GrupoModificadores> &grupos,
                                              const QString &grupo, const QString &texto, QString &motivo);

} // namespace tpv
