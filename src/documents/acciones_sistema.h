#pragma once

#include "ui/declaraciones_pantalla.h"

namespace tpv {

// The system buttons of the options screen: they act on the till and its
// companion programs rather than on the sale, and never end the screen.

// "Reiniciar impresora OPOS": the QR program is started as the sales
// screen starts it (ArrancaProgramaQr: "qr/qr.exe" when installed and not
// running, its stop marker "qr/qr/muere.qr" removed first); then, in every case, the kitchen and
// remote printers are loaded again from the local settings, and the local
// printer, till, table and operator settings with them
// (RecargaParametrosLocales). Each step runs even when an earlier one
// failed (logged).
void ReiniciaImpresoraOpos(App &app);

// The kitchen printers loaded again: the network mappings of the current
// list removed (BorraPuertosRed), then the list read anew for the
// connection mode in use. Throws db::DbError from the load.
void RecargaImpresorasCocina(App &app);

// "Reiniciar Dadiva": with online delivery orders on, the connector this
// till started is stopped; after `esperaMs` the connector
// "ConectorDadiva/Conectordadiva" of the program folder is started when
// installed, and after `esperaMs` again the timed notice "Proceso
// realizado" is shown.
void ReiniciaConectorDadiva(App &app, int esperaMs = 2000);

// The minimise button (right C_MINIMIZA): the line "Apaga" is appended to
// the marker "ocultame.dat" of the program folder and the hide watch of the
// window of `pantalla` (the sales screen under the options) is started
// again: it minimises the window behind its floating button until the
// marker goes. False, nothing changed, when the right was refused or the
// marker could not be written.
bool MinimizaPrograma(App &app, QWidget *pantalla);

// The hide watch started for a program put in front of the till (the
// outside reservations program): the line "Apaga" is written to the marker
// only when none stands, a marker left behind being honoured as it is, and
// the watch of the window of `pantalla` is started again. False, nothing
// started, when the marker could not be written.
bool OcultaTrasOtroPrograma(App &app, QWidget *pantalla);

// The click on the options title: the floating button of the hidden
// program is hidden and shown again on top. Nothing while not hidden.
void MuestraBarraTareas(QWidget *pantalla);

// "Crear aviso": asks "¿Enviar nuevo mensaje?", then for the text, and
// stores its first 200 characters as a notice for the central office. A
// failed store is told ("No se ha podido guardar el aviso. Vuelva a
// introducirlo"), logged and counted among the web-notice failures.
void EnviaMensajeWeb(App &app, QWidget *parent);

} // namespace tpv
