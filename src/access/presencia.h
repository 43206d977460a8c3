#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace tpv {

class App;

// Staff attendance: the ControlPresencia rows of each clock-in and
// clock-out, and the operator's active flag (Operadores.Activo and the
// operators cache) that follows them.

// The last movement of an operator (found by code and name together): its
// type, "Fecha , Hora", and "DENTRO" after an entry or "FUERA" after an
// exit. All empty when the operator never clocked. Database errors reach
// the caller.
struct UltimoFichaje {
    QString TipoMovimiento;
    QString FechaHora;
    QString Estado;
};
UltimoFichaje DameUltimoFichaje(App &app, const QString &codigo, const QString &nombre);

// Stores one movement and sets the operator's active flag to `entrada`, in
// the database and in the operators cache, in one transaction: either both
// or neither. A failure shows its reason and answers false; so does a
// movement another till made already (an entry for who is in, an exit for
// who is out), which is told and marked `YaHecho`: that till sent it to the
// outside attendance system too.
struct Fichaje {
    QString Operador;
    QString NombreOperador;
    QString Caja;
    QString DescripcionCaja;
    QDateTime Momento;
    QString TipoMovimiento;
    bool Entrada = false;
    QString Motivo;
};
struct FichajeGrabado {
    bool Grabado = false;
    bool YaHecho = false;
    explicit operator bool() const { return Grabado; }
};
FichajeGrabado GrabaFichaje(App &app, const Fichaje &fichaje);

// Start-up: every active operator without any attendance record becomes
// inactive (Operadores and the cache); the operators are read again when
// any changed. Database errors reach the caller.
void DesactivaOperadoresSinFichaje(App &app);

// True when some operator is clocked in (Operadores.Activo).
bool HayOperadorActivo(App &app);

// The movement types of the attendance dialog, in order.
QStringList TiposMovimientoPresencia();

// The attendance slip on the receipt printer (PuertoTicket): a print-job
// file for an "OPOS" name, else the plain lines (rules, direction, name,
// date and time, type, observations) on the port or as a raw job. False,
// with the reason told, when it did not print.
bool ImprimeReciboPresencia(App &app, const QString &sentido, const QString &nombre, const QString &tipo,
                            const QString &observaciones);

} // namespace tpv
