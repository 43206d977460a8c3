#pragma once

#include "state/rutas_opos.h"

#include <QString>

namespace tpv {

class App;

// Sets both folders as the sales screen's load does: when PuertoTicket holds
// "OPOS" (any case), the base folder is PuertoTicket itself when it holds a
// separator ('\' or '/', taken from the program folder when relative), else
// the program folder and PuertoTicket; the job folder is base + "/opos_ticket"
// and the result folder base + "/result". Otherwise both are emptied.
// A PuertoCajon holding "OPOS" and equal to PuertoTicket (any case) sets
// OposCajon and the drawer folder, found the same way, + "/CAJON".
void EstableceRutasOpos(App &app);

// One element line, its fields joined by "#": kind, size, alignment, text.
// Kinds 1 to 3 and any unknown kind are written as their number; 4 is
// written as 5; 5 "BARRAS_13", 6 "BARRAS_QR" and 8 "LOGO" take size "1";
// 9 "LINEA"; 99 is "99#1#<alignment>#CORTE" whatever the text. Size 1 to 4
// is its digit, alignment 1 to 6 "centrado", "izquierda", "derecha",
// "venta", "venta_punit", "completo"; any other code leaves the field empty.
// The text goes unchanged ("#" and "|" included).
QString LineaOpos(int tipo, int tamano, int alineacion, const QString &texto);

// The text of an element as the job file can hold it: "#" (the field
// separator) and line breaks (the element separator) become spaces, so a
// description can neither add fields nor add elements. Other bytes pass:
// the euro sign's printer commands travel inside the text.
QString CampoOpos(const QString &texto);

// Appends the element to the job file (a bare name in the program folder),
// creating it on the first element, in the Windows code page with CR LF.
// The text goes through CampoOpos first.
// False when the element could not be written (logged as "Fallo al escribir
// el fichero de impresion <name>: <why>"): that element is lost and the
// writer goes on with the next one.
bool EscribeLineaOpos(App &app, const QString &fichero, int tipo, int tamano, int alineacion, const QString &texto);

// A number from 1 to 100 for job file names: 100 - 99 x r for a draw r in
// [0, 1), to the nearest whole number, a half to the even one (so 1 and 100
// come up half as often as each number between them).
int NumeroAleatorioDeSorteo(double r);
int DameNumeroAleatorio();

// "Ticket_opos_" + computer name + "_" + time "HHMMSS" + a number from 1 to
// 100 + ".txt": a name no file in the program folder or the job folder has
// yet, so two jobs of one second never meet.
QString DameNombreFicheroOpos(App &app);

// Hands the finished job file (a bare name in the program folder) to the job
// folder under the marker "Espera.txt", then deletes it from the program
// folder. A job of that name still waiting in the job folder is not
// replaced: this one goes under a free name beside it. On a failure the day
// log gets "Generar copia opos" + the reason, the marker is removed and the
// job file stays in the program folder; the result is false.
bool EnviaFicheroOpos(App &app, const QString &fichero, const QString &carpeta);

// When "error.txt" is in the result folder: the notice "Hay un error en la
// impresora. " + the printer's name, and true once the user has closed it.
// False when there is no such file (or no folder).
bool CompruebaErrorImpresora(App &app, const QString &carpetaResultado, const QString &impresora);

} // namespace tpv
