#pragma once

#include <QString>

#include <functional>

class QLabel;

namespace tpv {

class App;

// The load sequence of the start form: the local settings and the main
// database (IniciaParametrosLocales), then users, passwords, layouts,
// tables, operators, places and zones, VAT rates, combinations, schedules,
// payment methods, cash movement types, offers, quick buttons, holidays,
// families and articles, with the start form's progress bar and status
// texts. A step that fails shows "Errores al inicializar <error> . <step>"
// and the sequence goes on with the next one. A step cut by the link runs
// again on a new connection, a few times; when the server stays out of
// reach the load stops and one message says so and offers to try again,
// to sell offline or to close (OfreceSalidaSinServidor). Throws
// FinPrograma where a step ends the program (no database, no families, the
// operator closing).
void CargaDatosIniciales(App &app);

// The part of the load sequence after the local settings step, on the main
// database already open (Connection1); what CargaDatosIniciales runs after
// IniciaParametrosLocales.
void CargaDatosTrasConexion(App &app);

// The version label of the start form: "<program> versión <build stamp>".
QString TextoVersionPrograma();

// The digest of the running program file, in upper-case hex ("" when the
// file cannot be read): what the start form and the software information
// screen show after "MD5 ".
QString DigestoPrograma();

// The digest of the file at `ruta` in the same form; "" when it cannot be
// read or when `parar` answers true between two pieces of the reading.
QString DigestoDeFichero(const QString &ruta, const std::function<bool()> &parar = {});

// Starts reading the program's digest (or that of `fichero`) on a worker
// thread, once per start: the file is tens of megabytes and the login does
// not wait for it. The reading stops when the application ends.
void EmpiezaDigestoPrograma(App &app, const QString &fichero = {});

// Shows "MD5 " and the digest in `etiqueta`: at once when it is read, else
// when the reading ends (nothing if the label is gone by then). Read on
// the spot when no reading was started.
void MuestraDigestoPrograma(App &app, QLabel *etiqueta);

// The digest this start read (waiting for the reading when it has not
// ended), or read on the spot when no reading was started.
QString DigestoDeEsteArranque(App &app);

} // namespace tpv
