#pragma once

#include "ui/declaraciones_pantalla.h"

#include <QString>
#include <QStringList>

namespace tpv {

// The cash machine's control program: its folders, its configuration file,
// its start, relaunch and stop. Programs are started as argument lists and
// stopped only when this till started them (by process id).

// The local folder of a cash-machine folder setting: '\' becomes '/', a
// Windows drive ("C:\CASH") stands under the drive-root folder
// (RaizUnidad), a relative path under the program folder. Ends with '/'.
// Empty when the folder is or holds the program folder or a database's
// folder, or is a database file (MotivoRutaProtegida).
QString CarpetaCajon(App &app, const QString &ruta);

// A file the exchange itself names: a command letter and the key, then
// ".txt" (a command) or ".OK" / ".KO" (an answer).
bool EsFicheroProtocoloCajon(const QString &nombre);

// Moves the exchange's files (EsFicheroProtocoloCajon) of the exchange
// folder, then of the answer folder, into the folder "seg_CAJON" of the
// program folder (made when missing), so a restarted companion program
// finds no stale order or answer; other files stay. A file of the same name
// there is replaced. A file that cannot be moved stays and the next one
// follows. A folder setting refused by RutaAjustePermitida is told (notice
// and day log) and left alone; never throws.
void VaciaCarpetasCajon(App &app);

// Tells the control program to quit: the command X + key + ".txt" with the
// line "1" in the exchange folder (a quit command already waiting is left
// as it is). For
// machine types "3" to "9" the key becomes "_xpoxcag"; nothing is written
// for type "1". Returns 0, or -1 when the file cannot be written. Never throws.
int CierraProgramaCajon(App &app, QString &clave);

// The control program's configuration file in the program folder
// ("ConfigCashGuard.dat" for type "3", else "ConfigCajon.dat"), written anew
// with its seven "key@value" lines.
QString RutaConfigCajon(App &app);
void EscribeConfigCajon(App &app);
bool AgregaLineaConfigCajon(App &app, const QString &linea);

// The control program of the machine type, as started in the program
// folder; empty for type "1" and unknown types.
QString ProgramaCajon(const QString &tipo);
// Starts the type's control program unless it runs on this machine,
// whoever started it (for type "8", its own or the type "5" program). A
// program file that is missing, or that does not start, is reported ("No
// se ha podido arrancar el control del cajon en ..."), switches the
// machine off and sets FalloArranqueCajon; returns false then.
// For type "3" it is BuscaProcesoCajon3.
bool BuscaProcesoCajon(App &app, const QString &tipo, const QStringList &argumentos = {});
// For type "9": unless the control program runs on this machine, and when its
// file is there, the SecureCash server is started first (the executable
// launcher "PalvoCCompact.bat" of the program folder, else
// "java -jar SCserver.jar" in the drive root's "securecash" folder), then,
// after the start wait, the control program. A missing program file is
// reported as above; a server that does not start is only in the day log.
bool ArrancaCajonSecureCash(App &app, const QStringList &argumentos = {});
// The type "3" control program is started in any case: the day log gets
// "Buscamos proceso cajon 3", the names of the machine's running programs in
// lower case ("proceso encontrado <name>" after a copy of the program),
// "forzamos el arranque del proceso cajon 3" and "Se arranca  <path>". A
// copy this till started is stopped (by process id) before the new one
// starts. A missing program is reported as BuscaProcesoCajon does.
bool BuscaProcesoCajon3(App &app, const QStringList &argumentos = {});
// The watchdog of the type "3" control program: when no program of the
// machine is "cashguardpalvo.exe" (or a short name EsNombreCortoCajon knows), the
// program is started again with the argument "no". A missing program, a
// start that fails or any other failure is told, switches the machine off
// and sets FalloArranqueCajon, as BuscaProcesoCajon does. Never throws.
void VigilaProcesoCajon3(App &app);
// A process name in the 8.3 short form of a control program: its first six
// characters and "~" are one of "palvog~", "cashgu~", "palvov~", "cashLo~"
// or "palvoc~", whatever the case. A name with "~" is noted in the day log.
bool EsNombreCortoCajon(App &app, const QString &nombre);

// Restarts the control program of machine type `tipo` ("2" to "9"; any
// other does nothing): the exchange folders are emptied, the type's
// programs this till started are stopped and the program is started again.
// Types "4" to "7" wait a second, show "Reiniciando el sistema ..." and
// "Esta operación puede demorar varios minutos" for a while and start the
// program (with the argument "SI" but for "7") when its file is in the
// program folder, then wait for it (EsperaRelanzarProgramas; "7" a second);
// type "3" starts the payment monitor's timer again and shows "Reiniciando
// el sistema ...". A program that does not start is told as
// BuscaProcesoCajon tells it. The one restart of the relaunch
// (ReactivaCAjonAuto) and of the cash movement screen's "Cancelar".
void ReiniciaProgramaCajon(App &app, const QString &tipo);

// Relaunches the control program (the options menu's relaunch key and the
// waiting screen after a cancelled payment) and switches the machine back
// on; the wait for the program has a limit and the operator may give up,
// which switches the machine off.
void ReactivaCAjonAuto(App &app);

// What the sales screen does with the cash machine as it loads, at the till
// that serves it: the configuration file, the payment monitor (a child of
// the given window) and, for types "3", "6" and "8", the opening adjustment.
void ArrancaControlCajonPantallaVentas(App &app, QWidget *ventana);
// The audit row "*** DESACTIVA cajon" in Anulaciones; a failure is shown.
void GrabaDesactivaCajon(App &app);
// Programs of the machine type stopped when the link is switched off or the
// program relaunched (only those this till started).
QStringList ProgramasCajonTipo(const QString &tipo);


} // namespace tpv
