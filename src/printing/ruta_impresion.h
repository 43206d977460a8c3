#pragma once

#include <QString>
#include <functional>
#include <optional>

namespace tpv {

class App;
struct ImpresoraRemota;

// The one road of printed output. A printer named in the settings is
// reached by one of four routes, always picked by RutaDeImpresora:
//   - Puerto: raw bytes to a port ("LPT"/"COM" as the first three
//     characters, exactly) or its device file;
//   - Opos:   a print-job file for the companion print program (the
//     upper-cased name holds "OPOS");
//   - Spool:  a raw spooler job (the upper-cased name holds "TICKET");
//   - Pagina: a drawn page (any other name).
enum class RutaImpresion { Puerto, Opos, Spool, Pagina };

RutaImpresion RutaDeImpresora(const QString &nombre);

// The kitchen draws its slips on this printer: CocinaWindows, unless the
// printer's queue is a raw one, which takes only the ESC/POS slip.
bool DibujaCocinaEn(App &app, const QString &nombre);

// The route of an installed printer of the kitchen: drawn when the kitchen
// draws its slips on it (DibujaCocinaEn), else as a raw job. Nothing for a
// name that is not installed (ImpresorasSistema).
std::optional<RutaImpresion> RutaImpresoraInstaladaCocina(App &app, const QString &nombre);

// The route of a kitchen or office printer of the kitchen settings: a port
// name (as RutaDeImpresora) goes to its port, any other name as
// RutaImpresoraInstaladaCocina.
std::optional<RutaImpresion> RutaImpresoraCocina(App &app, const QString &nombre);

// The route of an entry of the kitchen printer list: its port when the entry
// is printed to as a port (EstaConfiguradaImpresora), else its printer as
// RutaImpresoraInstaladaCocina.
std::optional<RutaImpresion> RutaImpresoraRemota(App &app, const ImpresoraRemota &entrada);

// The port a kitchen entry printed as a port is opened on: its virtual port
// when that begins with "LPT" (any case), else its printer.
QString PuertoImpresoraRemota(const QString &impresora, const QString &puertoVirtual);

// The one failure message of printed output: the printer cannot be opened.
// "La impresora <name> no esta reconocida O DISPONIBLE"; with no printer set
// at all, TextoSinImpresora.
QString TextoImpresoraNoDisponible(const QString &nombre);
// No printer set for the till (an empty port name).
QString TextoSinImpresora();

// A job that opened but did not get through: "Fallo al Imprimir ," CR and
// the reason.
QString TextoFalloImpresion(const QString &porque);

class SuperficiePagina;

// Runs a printing step; what it throws is written to the day log and told
// to the user as TextoFalloImpresion, and the answer is false.
bool AvisaFalloImpresion(App &app, const std::function<void()> &paso);

// Draws a document of pages on the current system printer (ImpresoraActual
// of ImpresorasSistema; the system's default printer while none has been
// made current). False, told to the user, when that printer cannot
// be started (TextoImpresoraNoDisponible), the drawing throws or the job
// does not end (TextoFalloImpresion).
bool DibujaEnImpresoraActual(App &app, const std::function<void(SuperficiePagina &)> &dibuja);

// How a document tells that its printer could not be opened.
enum class AvisoImpresora {
    Aviso,        // a notice to the user
    LogYAviso,    // the day log, then a notice
    Log,          // the day log only
    Ninguno,      // only the text given back to the caller
};

// Tells the text as the document asks.
void InformaFalloImpresora(App &app, const QString &texto, AvisoImpresora aviso);

// What a raw spooler job did: whether the printer opened, whether the job
// got through, and the failure message or the reason it did not.
struct ResultadoSpool {
    bool abierta = false;
    bool ok = false;
    QString error;
    explicit operator bool() const { return ok; }
};

// One raw spooler job on the printer: opens it (else the failure message,
// told as `aviso` says), starts the document "TICKET", runs the body, and
// ends the job when the body left it open (also when the body throws; the
// exception goes on). It got through when the last spooler call did; when
// it did not, `avisaFallo` gives the notice TextoFalloImpresion.
ResultadoSpool ImprimeTrabajoSpool(App &app, const QString &nombre, const std::function<void()> &cuerpo,
                                   AvisoImpresora aviso, bool avisaFallo = false);

// What one printed document does on each route. A route the document does
// not draw for itself goes as the document says: an empty `opos` is printed
// as the raw job, an empty `puerto` as the raw job too (the spooler opens a
// port name as its device file), an empty `pagina` as the raw job.
struct SalidasImpresion {
    std::function<bool()> puerto;   // opens, writes and closes the port itself
    std::function<void()> spool;    // the body of the raw job (ImprimeTrabajoSpool)
    std::function<bool()> opos;     // writes and hands over the job file
    std::function<bool()> pagina;   // draws and ends the page
    std::function<bool()> trabajo;  // a raw job the document opens and ends itself, in place of `spool`
    AvisoImpresora aviso = AvisoImpresora::Aviso;   // a raw job whose printer cannot be opened
    bool avisaFallo = false;                        // a raw job that did not get through
    QString *error = nullptr;                       // a raw job's failure, when given
};

// Prints one document on the printer by its route. False when it did not
// get through (or the route has nothing to print with).
bool ImprimeEnRuta(App &app, const QString &impresora, const SalidasImpresion &salidas);

// Prints a kitchen or office slip on the route given (RutaImpresoraCocina,
// RutaImpresoraRemota): the port output, the drawn page on `impresora`
// (made the current printer first) or the raw job; a print-job printer
// gets the raw job. Without a route nothing prints and the answer is empty.
std::optional<bool> ImprimeEnRutaCocina(App &app, std::optional<RutaImpresion> ruta, const QString &impresora,
                                        const SalidasImpresion &salidas);

} // namespace tpv
