#pragma once

namespace tpv {

class App;

// Steps of the start-up sequence whose own work comes later. Each is called
// at its place in the sequence; until its work is done it does nothing,
// except where said.

void EscribeAyudaPdf(App &app);              // PDF e-mail help files
// Once a calendar day (machine setting [ValoresDefecto] LOG, "ddMMyy"):
// the day logs of earlier days ("log_ddMMyy.dat" of the program folder)
// moved into its folder "logs", a file of that name there replaced; a log
// whose copy fails stays where it was. Today's log stays.
void ArchivaLogsAnteriores(App &app);
// The housekeeping: log files ("log_" in the name, ending TXT, DAT or LOG)
// last written 3 or more days ago deleted from the program folder and its "logs"
// folder (subfolders are not visited), and the cash machine's copies folder
// "SEG_CAJON" removed. A file that cannot be deleted is logged ("Fallo al
// borrar el documento <name>") and passed over.
void LimpiaCarpetasLog(App &app);
// The camera link, when this till uses one (CON_CAMARAS).
void ArrancaEnlaceCamarasInicio(App &app);
// On the first start of a day after the last recorded access (machine
// setting [ValoresDefecto] UltimoAcceso, "dd/MM/yyyy", "01/01/2001" when
// missing or unreadable): the public-address report ("Saca ip" ... "fin
// saca ip" in the day log). When more than three days have passed since
// that access, also the housekeeping, and today becomes the last access.
void TareasDiarias(App &app);
void OfreceActualizacion(App &app);          // update offer and download starter
void ActualizaEsquemaTardio(App &app);       // late schema steps
// Attendance: the outside attendance system is loaded where its file is
// found, and operators who never clocked in are made inactive.
void PreparaControlPresencia(App &app);
void ArrancaProgramasOpcionales(App &app);   // QR watcher, central printing, web menu, cards

// While the stored schema version (VersionBaseDatos) is below the program's
// (VersionEsquemaPrograma): shows "Actualizando base de datos ..." and adds
// every table, column and index of the current schema the main database
// lacks (existing rows and columns are left as they are). Nothing at all
// for a database that is up to date. Throws db::DbError when the database
// refuses a statement; nothing is changed then.
void ActualizaEsquemaArranque(App &app);

} // namespace tpv
