#pragma once

namespace tpv {

class App;

// Steps of the start-up sequence whose own work comes later. Each is called
// at its place in the sequence; until its work is done it does nothing,
// except where said.

void EscribeAyudaPdf(App &app);              // PDF e-mail help files
void ArchivaLogsAnteriores(App &app);        // earlier day logs to the logs folder
// The camera link, when this till uses one (CON_CAMARAS).
void ArrancaEnlaceCamarasInicio(App &app);
void TareasDiarias(App &app);                // last access, public IP, housekeeping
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
