#pragma once

#include <QList>
#include <QString>

namespace tpv {

class App;

// The outside attendance system: its desktop database file (FichadorRemoto)
// holds its employees (empleados, the till's operator code in vehiculo2),
// its movement kinds (incidencias), the employees the till proposes
// (nuevos_empleados) and the punches (fichajes). Every value goes into its
// statements as a bound parameter.

struct EmpleadoPresencia {
    QString ID;
    QString Nombre;
    QString vehiculo2;  // the till's operator code
};

struct IncidenciaPresencia {
    QString ID_INCIDENCIAS;
    QString ID_INCIDENCIAS_TIPO;
    QString id_fichajes_tipo;  // "1" entry, "2" exit
    QString Numero;            // "0" an ordinary movement, else an incidence
    QString Nombre;
};

// Reached through app.state<EstadoPresenciaExterna>().
struct EstadoPresenciaExterna {
    QString RutaPresenciaExterna;          // empty: no outside system
    bool PresenciaExternaCargada = false;  // the last load went through
    QList<EmpleadoPresencia> EmpleadosPresencia;
    QList<IncidenciaPresencia> IncidenciasPresencia;
};

// Where the outside file lives: "huella/recursos/FichadorRemoto.mdb" under
// the data server folder, or under the program folder when it is "LOCAL".
QString RutaFicheroPresenciaExterna(App &app);

// Start-up: the outside file is looked for; found, it is loaded.
void PreparaPresenciaExterna(App &app);

// Loads the outside employees and movement kinds, proposes every till
// operator the outside system lacks as a new employee (once), and creates
// an inactive till operator for every outside employee the till lacks
// (never one deleted at the till). A failure shows its reason and leaves
// PresenciaExternaCargada false. True when loaded.
bool CargaPresenciaExterna(App &app, const QString &ruta);

// The outside employee of an operator code (loading again once when not
// found); empty when none.
QString DameIdEmpleadoPresencia(App &app, const QString &codigo);

// The outside id of a movement kind by its name; empty when none.
QString DameIdIncidencia(App &app, const QString &tipo);

// Sends one punch (now, "DD/MM/YYYY HH:MM:SS") of the operator with the
// outside movement kind `incidencia`. False, told, when the outside file
// could not be written; nothing is sent for an operator the outside system
// does not know.
bool MeteFichajeExterno(App &app, const QString &idEmpleado, const QString &incidencia);
void EnviaFichajeExterno(App &app, const QString &codigo, const QString &tipo);

} // namespace tpv
