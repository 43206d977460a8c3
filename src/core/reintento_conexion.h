#pragma once

#include "state/espera_sin_conexion.h"

#include <QString>
#include <functional>

namespace tpv {

class App;

// Runs `paso`; when it fails because the main connection is lost
// (db::ErrorKind::ConnectionLost) it writes `registro` + the error's
// description to the day log when `conDescripcion`, else `registro` alone,
// shows `aviso` (when not empty) on the timed message screen, waits EsperaSinConexion,
// reconnects (ReconectaBaseDatos) and runs the step again, until it no
// longer fails for that reason. Any other error reaches the caller.
void ReintentaSinConexion(App &app, const std::function<void()> &paso, const QString &registro,
                          bool conDescripcion, const QString &aviso);

// Runs `paso`; a lost main connection is logged with `registro`, reconnected
// (ReconectaBaseDatos, which tells the operator) and the step run again, at
// most `intentos` runs in all; the last failure, and any other error, reach
// the caller, and so does a failure once the operator gave the search up
// (EstadoReconexion::Abandonada). For steps that may run twice: reads, and
// writes that set a value rather than add to one.
void ReintentaEnlace(App &app, const std::function<void()> &paso, const QString &registro, int intentos = 4);

// As ReintentaEnlace where no sale is on screen yet (the start-up's steps
// on the main database): a lost link is logged with `registro`, the
// remembered connection opened again without a word after EsperaIntentoMs
// and the step run again, up to `intentos` runs; then one message says why
// the till cannot go on (`motivo`) and offers the ways out
// (OfreceSalidaSinServidor): trying again gives the step another round,
// selling offline runs it once there, closing throws FinPrograma. Any other
// error, and a failure on the offline database, reaches the caller.
void ReintentaEnlaceSinVenta(App &app, const std::function<void()> &paso, const QString &registro,
                             const QString &motivo, int intentos = 4);

// The touch buttons' form: "No hay conexion con base de datos Carga mesa"
// and "base de datos sin conexion" CR "Por favor espere ....".
void ReintentaPulsacion(App &app, const std::function<void()> &paso);

} // namespace tpv
