#pragma once

#include <QString>

namespace tpv {

class App;

// The fallbacks of the main database. With the desktop file: the emergency
// file, a copy of the main file kept by every till in RaizUnidad() +
// "emergencias/emergencias.mdb" (a SQLite file like the main one) beside its
// date file "fecha.txt", made from the server copy that the machine holding
// the main file keeps in its program folder's "emergencias_servidor". With
// the server: the offline database on this computer's own server. While the
// till runs on either, ModoOffline is on and the start screen shows
// "OFFLINE".

// Places.
QString CarpetaEmergencias(App &app);          // RaizUnidad + "emergencias"
QString FicheroEmergencias(App &app);          // its "emergencias.mdb"
QString CarpetaCopiaServidor(App &app);        // program folder + "/emergencias_servidor"
// The emergency file exists (in any letter case).
bool ExisteFicheroEmergencias(App &app);

// True when the copy in the folder is stale: its "Fecha.txt" is missing,
// unreadable, or holds a date more than 7 days before today (a first line
// that is not a date counts as 10 days ago).
bool HoraConsumida(App &app, const QString &carpeta);
// Removes the emergency folder's date file, so that the next start finds
// the copy stale and makes it again; true when no date file is left.
bool BorraFechaEmergencias(App &app);

// True when the fallback holds no data of its own. Server: the offline
// database's sales, Z, open-table and parked tables are looked at on
// Connection7; when one holds rows Connection1 is moved there (and
// Connection7 closed), otherwise Connection7 stays open on it for the
// offline link. Desktop: Connection4 is opened on the emergency file and its Z
// and sales tables are looked at; it stays open when one holds rows. A
// table the database lacks holds nothing; any failure gives true.
bool EstaEnBlancoEmergencias(App &app, const QString &ruta);

// Moves the desktop paths onto the emergency file: RutaServidorDatos and
// RutaSecundaria = the emergency folder with its final '/', NombreBase =
// "emergencias.mdb".
void CambiaRutasEmergencias(App &app);

// Preparation with the server: creates or updates the offline database.
void PreparaEmergenciasServidor(App &app);

// Preparation with the desktop file (refreshing the emergency copies) and
// the start decision. True when the till starts on the emergency file (then
// ArrancaEnEmergencias follows), false when the main file is to be opened.
bool PreparaEmergenciasEscritorio(App &app);

// Starts on the emergency file: the notice, Connection1 on the file, the
// switched paths and, when the file holds no data of its own, the
// administrator password (refused: the shutdown hand-over).
void ArrancaEnEmergencias(App &app);

// The fallback cases of the main connection: a missing main file. A main
// file that exists but does not open stops the start instead.
enum class CasoEmergencia {
    FicheroLocalFalta,         // the main file is missing on this machine
    AmbosFicherosFaltan,       // the network and secondary files are both missing
};
void ConectaEmergencias(App &app, CasoEmergencia caso);

// The support button of the start screen (fpEmer): remote assistance, or
// the fallback at the user's request with the administrator password.
void PulsaSoporte(App &app);

// Moves the main connection to the fallback at the user's request. While
// the main database is still open its document counters are first carried
// into the fallback (they only move forward), so that no number is issued
// twice there.
void ConectaOfflinePorPeticion(App &app);

// First start-up task: while the till works on the server with the offline
// database in place, Connection7 is opened on it and the document counters
// are carried into it (ContadoresOfflineActivos tells whether they are).
void EnlazaBaseOffline(App &app);

// The switch-over while selling, offered when the server is lost: Connection1
// moves onto the offline database (whose counters were kept in step while
// online) and ModoOffline is on; false when it cannot be opened.
bool PasaAOfflineEnVenta(App &app);

// Connection1 now on the offline database: the lines of the table the till
// holds (EstadoVenta) are stored there, each recorded with its number in the
// main database (LineasMesaTraidas) so that the consolidation takes a line
// charged offline off the main database's table, and the kept lines take
// their new numbers. The operator is told either way; while a line's store
// is on its way (EstadoReconexion::LineaEnCamino) the notice of the carried
// table waits for it (AvisaMesaLlevadaOffline).
void LlevaMesaAOffline(App &app);

// The carried table's notice that waited for the line on its way, with that
// line counted when it was kept; nothing when none waits.
void AvisaMesaLlevadaOffline(App &app, bool lineaGuardada);

// Connection1 has just moved onto the offline database while the insert of
// a line (its key `clave`) was on its way to the server, which may have
// stored it all the same (a silent server runs what it was sent once it
// answers again). The line stored offline as `nlineaOffline` is recorded
// with that key (LineasMesaTraidas), so that the consolidation takes it off
// the main database's table once it is charged or taken off offline. A
// failure is logged.
void AnotaLineaDudosaOffline(App &app, qint64 nlineaOffline, const QString &clave, const QString &mesa);

// The start screen's label: "OFFLINE" while ModoOffline, else empty.
void MuestraEtiquetaOffline(App &app);

} // namespace tpv
