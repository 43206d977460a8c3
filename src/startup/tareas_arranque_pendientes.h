#pragma once

#include <QStringList>

namespace tpv {

class App;

// Steps of the start-up sequence, each called at its place in the sequence.

// On a program folder without "Factura_pdf_email.txt": the folders
// "pdfemail" and "pdf" made, and the help on sending documents as PDF by
// e-mail written into that file and, when missing, into its copy
// "pdfemail/Factura_pdf_email.txt". A folder that has the file is left alone.
void EscribeAyudaPdf(App &app);
// Once a calendar day (machine setting [ValoresDefecto] LOG, "ddMMyy"):
// the day logs of earlier days ("log_ddMMyy.dat" of the program folder)
// moved into its folder "logs", a file of that name there replaced; a log
// whose copy fails stays where it was. Today's log stays.
void ArchivaLogsAnteriores(App &app);
// The housekeeping: log files ("log_" in the name, ending TXT, DAT or LOG)
// last written 3 or more days ago deleted from the program folder and its "logs"
// folder (subfolders are not visited), and the cash machine's copies folder
// "SEG_CAJON" removed with everything in it, read-only parts included. A log
// that cannot be deleted, or is read-only, is logged ("Fallo al borrar el
// documento <name>") and passed over.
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
// Attendance, only with attendance control on (ConControlPresencia): the
// outside attendance system is loaded where its file is found, and
// operators who never clocked in are made inactive.
void PreparaControlPresencia(App &app);
// The optional companion programs, each where it is installed: the central
// print, web and main servers when "web/html" exists
// (ProgramasCentralesArrancados tells), the web-menu servers when their
// folders exist and a web menu is in use, the card-payment program
// "Cobrotarjetas.exe" while card payments are on, and, with the server
// database, the order and reservation connectors.
void ArrancaProgramasOpcionales(App &app);
// The central print server "centralimpresora.exe" (a running copy stopped
// first), then the web server "web/nginx.exe" and the main server
// "servidor/dozudarizir.exe", both started again when running. A missing
// program is only logged.
void ArrancaProgramasCentrales(App &app);
// The web-menu servers "cartaweb/web/nginx_carta.exe" and
// "cartaweb/servidor/PalvoCartaServer.exe", each only when not running.
void ArrancaProgramasCartaWeb(App &app);

// What the start form's restart key does for a cash machine type: the
// programs it stops, in order, and the waits before and after the machine's
// control program is started again. `esperaAntes` -1: a type without one.
struct ReinicioCajonInicio {
    QStringList programas;
    int esperaAntes = -1;
    int esperaDespues = 0;
};
ReinicioCajonInicio ProgramasReinicioCajon(const QString &tipo);
// The control program of the cash machine (CajonTipo "2" to "9"): writes
// "Arrancando el sistema de control cajon Tipo <n>" and the running
// processes to the day log, then starts the type's program unless it runs
// already (BuscaProcesoCajon, which tells a program that cannot start and
// switches the machine off). Any other failure switches the machine off and
// goes to the day log.
void ArrancaSistemaCajon(App &app);

// The start form's restart key (fpBtn1): "Reiniciando sistema, espere por
// favor ..." on the timed message screen, then, for types "1" to "9", the
// cash machine's exchange folders emptied into its copies folder, the
// type's programs stopped, the first wait, its control program started
// (ArrancaSistemaCajon) and the second wait. Type "1" only empties the
// folders. The login dialogs' restart key runs the same steps, writing
// its own day-log line.
void ReiniciaCajonInicio(App &app);
void ReiniciaCajonInicio(App &app, const QString &lineaLog);

// While the stored schema version (VersionBaseDatos) is below the program's
// (VersionEsquemaPrograma): shows "Actualizando base de datos ..." and adds
// every table, column and index of the current schema the main database
// lacks (existing rows and columns are left as they are). Nothing at all
// for a database that is up to date. The named conversions come first
// (the prepayments typed on reservations among them), then the schema; the
// day log gets the versions, the tables and columns added and the
// conversions made. True when it upgraded; false, with the stored version
// left as it was and a day-log line, when a named step failed (the next
// start runs them again; each is idempotent). Throws db::DbError when the
// database refuses a schema statement; nothing is changed then.
// `aviso` gets the one notice for the bar, its text empty when there is none:
// "Base de datos actualizada a la versión N" for an upgrade, and once per
// older version, when this program had upgraded the database already and
// a till still running an older program wrote its version back, that such
// a till needs the newer program (what it left unconverted is converted,
// without the upgrade's notice), a notice that stays until it is closed.
struct AvisoEsquema {
    QString texto;
    bool permanece = false;
};
bool ActualizaEsquemaArranque(App &app, AvisoEsquema *aviso = nullptr);

} // namespace tpv
