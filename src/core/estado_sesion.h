#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

namespace tpv {

class App;

// The session row of one till (table EstadoSesion). `Existe` is false when
// the till never opened a session.
struct FilaEstadoSesion {
    bool Existe = false;
    bool Estado = false;  // true: the session is open
    QString UltimaApertura;
    QDateTime FechaInicio;
    QDate FechaCierre;
};

// The closing date a new session row carries while the till was never
// closed.
QDate FechaCierreSinCierre();

// Reads the session row of a till (named command EstadoSesion). Errors
// reach the caller.
FilaEstadoSesion LeeEstadoSesion(App &app, const QString &caja);

// Inserts the session row of a till (named command CrearSesion).
void GrabaEstadoSesion(App &app, bool estado, const QDate &fechaCierre, const QDateTime &fechaInicio,
                       const QString &caja, const QString &ultimaApertura);

// Opens (or marks) the session of a till: state, start and last-opening
// text (named command InicioSesion).
void InicioSesion(App &app, bool estado, const QDateTime &fechaInicio, const QString &ultimaApertura,
                  const QString &caja);

// Closes (or marks) the session of a till: state and closing date (named
// command CierreSesion).
void CierreSesion(App &app, bool estado, const QDate &fechaCierre, const QString &caja);

// The open period of the till has an opening-cash movement ("INICIACAJA").
bool ExisteInicioCaja(App &app, const QString &caja);

// VentasSinZeta holds any document; false when it cannot be read.
bool HayVentasSinZeta(App &app);

} // namespace tpv
