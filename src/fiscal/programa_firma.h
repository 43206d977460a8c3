#pragma once

#include "state/rutas_programa_firma.h"

#include <QString>

#include <utility>

namespace tpv {

class App;

// The signing folder is the first line of "Ruta_FCertificada.dat" in the
// program folder, else the program folder's "fcertificada"; its "input",
// "output" and "respuestas" folders are created when missing and the paths
// set. On any failure the paths take their forms under the program folder's
// "fcertificada", creating nothing.
void LeerRutaFCertificada(App &app);
// The signing program file RutaProgramaFirma exists.
bool ExisteProgramaFirma(App &app);
// The QR picture generator "qr/tbai/qr.exe" of the program folder exists.
bool ExisteProgramaQrTbai(App &app);

// How long the till waits for a signed result: passes of PausaFirmaMs, a
// restart of the signing program and a second run of passes.
// Reached through app.state<EsperaFirma>().
struct EsperaFirma {
    int PausaFirmaMs = 200;
    int PasadasFirma = 31;
    int PausaReinicioMs = 1000;
};

// The server and database the signing program is given: the host (with
// ",port" when one is set) and database name the main connection really
// uses on the server; ServidorSql and NombreBase otherwise.
std::pair<QString, QString> ServidorFirma(App &app);
// A signing program started by this till is running.
bool EstaArrancadoProgramaFirma(App &app);
// Stops the signing programs this till started and starts RutaProgramaFirma
// in the signing folder with the arguments ServidorFirma (server, database) and
// "True"/"False" (this till sends the data: EsEquipoEnvioDatos), as an
// argument list. A missing or non-starting program is told in the system's
// error box "La certificación no funciona." and logged.
void ReiniciaProgramaFirma(App &app);
// Waits for "<document>.xml" in the output folder and archives it: passes
// every PausaFirmaMs; when the first run finds nothing, the signing program
// is restarted and a second run follows; when that finds nothing either,
// the operator is told "No se esta pudiendo firmar los documentos." and the
// answer is false (the document stays pending).
bool EsperaResultadoFirma(App &app, const QString &documento);
// Copies "<document>.xml" and "<document>_firma.txt" of the output folder
// into the program folder's "XmlCertificados" (replacing older copies), then
// removes them from the output folder; the first failing step stops it.
// A document another till issued (its chain row's Caja) belongs in that
// till's archive: both files go into FCertificadaArchivoPendiente for it and
// leave the output folder. Throws db::DbError then.
void ArchivaResultadoFirma(App &app, const QString &documento);
// Writes the signed results other tills caught up for this till's documents
// into its "XmlCertificados" and removes their rows, oldest first; stops at
// the first file it cannot write (the rest wait for the next time). Throws
// db::DbError.
void RecogeArchivoFirmasOtrasCajas(App &app);
// Writes (true) or removes (false) the marker "fcertificada/EnvioDatos.dat"
// of the program folder that makes this till the one sending the data.
void ActivaEnvioDatos(App &app, bool activa);
bool EsEquipoEnvioDatos(App &app);
// What the signing program stored for the document: "Url#Huella", the URL
// alone when there is no identifier, empty when it has no row (logged).
QString DameUrlHuellaDocumento(App &app, const QString &documento);

} // namespace tpv
