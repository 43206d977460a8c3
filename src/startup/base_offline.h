#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QThread>
#include <atomic>
#include <functional>
#include <memory>

namespace tpv {

class App;
namespace db {
class Connection;
}

// Services of the schema upgrade and the offline database that the start-up
// needs: probes of the main and desktop databases, the emergency copies of
// the desktop file, the offline database on this computer's server and the
// document counters kept in step with it.

// State of the offline database. Reached through app.state<EstadoBaseOffline>().
struct EstadoBaseOffline {
    // Name of the offline database on this computer's server.
    QString NombreBaseOffline = QStringLiteral("emergencias");
    // The user asked at start-up to bring the offline data back into the
    // main database; the consolidation reads it.
    bool SincronizarOffline = false;
    // Pauses after a failed access test of the main connection and of the
    // main database seen from the offline one.
    int EsperaFalloAccesoMs = 10000;
    int EsperaFalloAccesoOriginalMs = 100;
};

// The access test of Connection1: its tables can be read (DefMesas).
// Writes "Comprueba accesso total a base datos", then "Ok" or "Ko. " and the
// error; a failure holds the start for EsperaFalloAccesoMs.
bool PruebaAccesoBase(App &app);
// The same on Connection7 ("... base datos original"), holding the start for
// EsperaFalloAccesoOriginalMs.
bool PruebaAccesoBaseOriginal(App &app);

// Sales tables emptied in a fresh emergency copy and looked at to tell
// whether an emergency database holds data of its own.
inline constexpr const char *kTablasVentasEmergencia[] = {
    "Zetas", "VentasSinZeta", "LineasVentasSinZeta", "Ventas", "LineasVentas", "Cobros", "MovCaja",
    "bote", "AperturaCajon", "Anulaciones", "mesas", "aparcados", "aparcadospedidos",
};

// The line tables of the tables of a desktop database (tables named by the
// table's number alone); none on the server, which keeps them in mesas.
QStringList TablasLineasMesaEscritorio(db::Connection &conn);

// Failed emptyings of fresh emergency copies in this run of the program,
// never set back: an emptying that fails is tried again on the same copy
// until kIntentosVaciadoEmergencias have failed; after that a failure ends
// it at once. Shared with the renewal's thread. Reached through
// app.state<FallosVaciadoEmergencias>().
inline constexpr int kIntentosVaciadoEmergencias = 5;
struct FallosVaciadoEmergencias {
    std::shared_ptr<std::atomic<int>> Cuenta = std::make_shared<std::atomic<int>>(0);
};

// When the folder's "Fecha.txt" is missing or more than 7 days old, makes a
// fresh emergency copy of the desktop database file in the folder
// ("emergencias.mdb"): a consistent copy of the file with its sales emptied,
// then today's date "DD/MM/YYYY" in "Fecha.txt". A database that
// CompruebaBaseDatosMdb refuses writes "Base Datos defectuosa, copio
// emergencias" to the day log. An emergency file in the folder that holds
// sales of its own is never replaced. Failures go to the day log and are
// told; a copy whose sales cannot be emptied, once the retries that
// FallosVaciadoEmergencias allows have failed, is dropped, told as "Ventas no
// borradas: " (first copy) or "Ventas no borradas emergencias : " (refresh)
// with the error, and its date is not written.
void ActualizaCopiaEmergencias(App &app, const QString &base, const QString &carpeta);

// Compacts "emergencias.mdb" of the program folder's "emergencias_servidor";
// a failure writes "Error al compactar la base de datos:" and the error to
// the day log.
void CompactaEmergencias(App &app);

// Copies the source folder's "emergencias.mdb" and "Fecha.txt" over the
// destination's (created when missing) when the source holds "Fecha.txt";
// otherwise writes "No se puede copiar emergencias. El servidor la esta
// generando" to the day log. An emergency file at the destination that
// holds sales of its own is kept (day-log line) and nothing is copied.
// Failures are swallowed.
void CopiaEmergencias(App &app, const QString &origen, const QString &destino);

// Whether an emergency database file holds data of its own (rows in any of
// kTablasVentasEmergencia); a file that cannot be read counts as holding
// data, so that it is never thrown away unseen.
bool FicheroEmergenciaConDatos(App &app, const QString &ruta);

// The renewal of the emergency copies that the start-up leaves running on a
// thread of its own (RenuevaCopiaServidor's work: the server copy made fresh
// from the main file, compacted, then handed to the emergency folder), so
// that the login does not wait for it. It works on connections of its own
// and writes only temporary files that are renamed into place when
// complete. Its day-log lines are written, and a failure shown to the
// operator, on the UI thread once it has finished.
// Reached through app.state<EstadoRenovacionEmergencias>().
struct EstadoRenovacionEmergencias {
    struct Resultado;
    EstadoRenovacionEmergencias();
    ~EstadoRenovacionEmergencias();  // waits for a renewal under way

    std::unique_ptr<QThread> Hilo;  // null until a renewal starts
    std::shared_ptr<Resultado> resultado;
    bool Informada = false;  // its lines written and its failure shown
    QString Fallo;           // the failure reported, empty when none
};

// Starts the renewal from the main desktop file `principal`, unless one is
// under way.
void IniciaRenovacionCopiaServidor(App &app, const QString &principal);
bool RenovacionEmergenciasEnCurso(App &app);
// Waits for a renewal under way and reports it at once; for the steps that
// need the emergency file as it will be.
void EsperaRenovacionEmergencias(App &app);

// Brings every document counter of `destino` up to the one of `origen`,
// in one transaction: a counter only ever moves forward (the higher of the
// two numbers stays), a missing one is added. The numbering lock "BL" is
// not a counter: it is added free (0) when missing and otherwise left as it
// is. Throws db::DbError.
void ConsolidaContadores(db::Connection &origen, db::Connection &destino);

// The counters of the main database (Connection1) into the offline
// database (Connection7) by ConsolidaContadores; true when done, false on
// any failure (written to the day log).
bool CopiaContadoresEmergencia(App &app);

// Creates the offline database on this computer's server when it is
// missing, and brings its tables to the program's schema when its recorded
// schema version differs from the main database's (tables and rows already
// there are kept). Sets BaseOfflineDisponible. Failures go to the day log.
// Does nothing on a till already working on the offline database, nor on
// one whose main server is this computer while the offline database would be
// kept there too (ServidorPrincipalYOfflineEnEsteEquipo): such a copy would
// go down with the server it stands in for. BaseOfflineDisponible is then off.
void CreaBaseOffline(App &app, const QString &servidor, const QString &rutaDatos, const QString &nombreBase);

// The main server `servidor` (its host before any "\\instance") is this
// computer's name (DameNombreEquipo, letter case included) and the offline
// server (ServidorOffline) is this computer too: unset, or the same name.
bool ServidorPrincipalYOfflineEnEsteEquipo(App &app, const QString &servidor);

// A value's text in lower case without apostrophes and free-standing acute
// accents (accented letters stay).
QString QuitaComillas(const QVariant &valor);

// Deletes every row of a table of the schema in the database on
// Connection7; a name the schema does not declare is refused. Throws
// db::DbError.
void BorraDatosTabla(App &app, const QString &tabla);
// The same on the offline database's session the copy holds.
void BorraDatosTabla(db::Connection &conn, const QString &tabla);

// Gives the free space of the database on Connection7 back to the system
// (the server's VACUUM; on a desktop file its VACUUM). Throws db::DbError.
void CompactaBaseSql(App &app, const QString &base);
void CompactaBaseSql(db::Connection &conn);

// The tables whose rows an offline database keeps as its own (sales,
// closings, open tables, queues, payments, cash and stock movements).
const QStringList &TablasNoCopiadasOffline();

// Copies every other table of the schema from the main database into the
// offline one, each in one transaction on the offline database: its rows
// replaced by the main database's, values and row numbers exactly as
// stored, but for the operators' fingerprint templates, left NULL.
// `progreso`, when given, is told after each table how many of the
// tables to copy are done (from 0 of the total before the first);
// `filas`, when given, is told for each table copied its name with row 0
// before its first row, each row's number (from 1) once it is stored, and
// the number of rows + 1 at the end. Throws db::DbError.
void CopiaDatosBaseOffline(db::Connection &principal, db::Connection &offline,
                          const std::function<void(int hechas, int total)> &progreso = {},
                          const std::function<void(const QString &tabla, int fila, int filas)> &filas = {});

// A fresh offline copy: no stock, every table closed, one user "EME"
// (group "EMER"). A statement that fails is logged and the next one runs.
void LimpiaEmergencias(App &app, db::Connection &offline);

// Opens Connection1 on the server's main database. Writes "Conectando con
// <server> <database>"; when the offline fallback is allowed and the offline
// database holds data, stays on it (ModoOffline) and asks whether to bring
// the data back ("Hay datos en la base de OFFLINE, ..."). Otherwise looks the
// database up on the server without regard to letter case (the name found
// replaces `nombreBase`) and opens it, then tries its tables
// (PruebaAccesoBase: a failure holds the start a while and it goes on). On
// the offline database the same test, and PruebaAccesoBaseOriginal before the
// question. A server that cannot be reached, or that answers without the
// database, shows its notice and the check of the server and the network,
// and moves to the offline database; when that cannot be done the program
// ends after a notice that says which. Throws FinPrograma where the program
// ends.
void ConectaBaseSqlServer(App &app, QString &servidor, QString &nombreBase);

// Server only, once per start: when table mesas cannot be read
// (NormalizaBaseSqlServer) or rapidoshorario.HoraFin is not of the type
// time (CompruebaTipoHoraFin), normalises the main database.
void CompruebaNormalizacion(App &app);
// The second test: normalises unless rapidoshorario.HoraFin is a time.
void CompruebaTipoHoraFin(App &app);
// Brings a database of the desktop layout to the server's: the budgets'
// FechaHora (ActualizaPresupuestoFechaHora), the installation's script
// "normalizar_sql_server.txt" of the program folder run line by line (a
// refused line is passed over) and then deleted, the per-table line tables
// named after defmesas.NMesa and table movcajab dropped (never a table of
// the program's own schema), and what the program's schema still lacks
// added. Reports nothing of the statements it passes over; throws DbError
// only when the schema cannot be added.
void NormalizaBaseSqlServer(App &app);
// Adds presupuesto.FechaHora and makes npre the integer primary key when
// FechaHora is missing; the first refused statement ends it.
void ActualizaPresupuestoFechaHora(App &app);

// Makes sure the counters of this till's document series exist, and that
// none is behind a number this till is known to have issued
// (AjustaNumeracionEmitida).
void ComprobarContadorDocumento(App &app);

} // namespace tpv
