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

// Deletes the qualifier with that code.
void RetiraCalificador(App &app, const QString &codigo);

} // namespace tpv
