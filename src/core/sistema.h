#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QProcess;

namespace tpv {

class App;

// This computer's name, kept after its first successful reading.
// Reached through app.state<EstadoSistema>().
struct EstadoSistema {
    QString NombreEquipoGuardado;
};

// The companion programs this till started, by process id. The till only
// ever stops its own children: a program of the same name started by
// anyone else is left alone.
// Reached through app.state<ProcesosPropios>().
struct ProcesosPropios {
    struct Proceso {
        QString nombre;  // the program's file name, as started
        std::unique_ptr<QProcess> proceso;
    };
    std::vector<Proceso> lista;

    ProcesosPropios();
    ~ProcesosPropios();  // children still running are stopped with the till
};

struct ProcesoEnMarcha {
    qint64 pid = 0;
    QString nombre;
};

// ---------------------------------------------------------------- processes

// Starts a program with an argument list (never a shell line), in the given
// working folder, and keeps it among this till's children. Returns its
// process id, 0 when it could not start.
qint64 IniciaProceso(App &app, const QString &programa, const QStringList &argumentos = {},
                     const QString &carpeta = {});
// This till's children still running, in the order they were started.
QList<ProcesoEnMarcha> ProcesosEnMarcha(App &app);
// A child of this till of that file name is running (case and a ".exe"
// ending do not count).
bool EstaProcesoEnMarcha(App &app, const QString &nombre);
// Where the machine's process table is read (the proc file system).
// Reached through app.state<TablaProcesos>().
struct TablaProcesos {
    QString raiz = QStringLiteral("/proc");
};
// The file names of the programs running on this machine, whoever started
// them; none when the process table cannot be read.
std::optional<QStringList> ProgramasEnEjecucion(App &app);
// Every process of this machine, this till's children under the name of the
// program they were started as.
QList<ProcesoEnMarcha> ProcesosMaquina(App &app);
// A program of that file name is running on this machine (started by this
// till or not); case, a folder and a ".exe" ending do not count. An empty
// name is never running; an unreadable process table is logged
// ("problema al buscar el proceso camaras") and counts as not running.
bool EstaEnEjecucion(App &app, const QString &nombre);
// The same question, with no answer (and nothing logged) when the process
// table cannot be read, for callers that tell that failure their own way.
std::optional<bool> BuscaEnEjecucion(App &app, const QString &nombre);
// Stops one child of this till; false when no running child has that id.
bool DetieneProceso(App &app, qint64 pid);

// Stops every child of this till of that file name, and those started by
// their short name (first six letters and '~'), logging each one. Nothing
// is stopped for the print server (dozudarizir.exe) while
// autoarranqueserver.bat in the program folder keeps it running.
void TerminaProceso(App &app, const QString &nombre);

// ------------------------------------------------------------ machine, exit

// This computer's name, or "FalloNombre" (logged, retried next time).
QString DameNombreEquipo(App &app);
// Upper-cases the sequence in place; true when it holds the hidden exit code
// (CodigoSalidaOculta, any case). An empty code never matches.
bool EsSecuenciaSalida(App &app, QString &secuencia);
// Tells the user the document could not be closed, then throws
// ErrorPrograma(-1234, "Cancelacion doc") so the saving stops there.
[[noreturn]] void CancelaCierreDocumento(App &app);
// The take-away question applies to the open table: always on the orders
// table, on the others when ActivarLlevarAll is on.
bool PreguntaParaLlevar(App &app);
void NoHaceNada();

// ---------------------------------------------------------- brace entries
// An entry is "{n} text"; the number is read as the till reads numbers and a
// text that is no number throws ErrorPrograma.

// The number a text holds, as the till reads numbers; ErrorPrograma 13 "No
// coinciden los tipos" when it holds none.
double NumeroTextoOError(const QString &texto);

// The number between the braces; 0 without "}".
double DameNumeroEntreLlaves(const QString &entrada);
// The number between the braces; the value read as a number without "}".
double DameNumeroEntreLlavesODefecto(const QString &entrada, const QString &valor);
// The value minus the number between the braces; the value without "}".
double RestaNumeroEntreLlaves(const QString &entrada, const QString &valor);
// The text after the first "}", trimmed; the entry itself without "}".
QString DameTextoTrasLlave(const QString &entrada);
// "{" + number + "} " + text, cut to 50 characters.
QString ComponeTextoConNumero(const QString &texto, const QString &numero);

// ---------------------------------------------------------- text splitting

// Fills indices 1..31 with the '*'-separated pieces of the text ("0" where no
// piece); index 0 stays empty; pieces beyond the 31st are dropped.
void PartePorAsteriscos(const QString &texto, QStringList &piezas);
// The text before the first '#'; the whole text without one.
QString DameTextoAntesAlmohadilla(const QString &texto);
// Splits a kitchen line drawn on a page so its first part fits between the
// pen's position posicionX and the right limit (both in twips) in the given
// font. The text becomes its first 75 characters trimmed; limite becomes
// the available width in centimetres. Returns 1 when the text fits (all of
// it in primera), 2 when split: at the last blank when it lies beyond the
// first third of the text, else after the first character that does not fit.
// The fifth argument has no effect.
int ParteTextoAncho(QString &primera, QString &segunda, QString &texto, double &limite, double sinUso,
                    const QString &fuente, const QString &tamano, bool negrita, double posicionX = 0);
// The rows of an item text on a slip whose room is `ancho` wide, as `mide`
// measures a text in the slip's current font (same unit as `ancho`). A text
// that fits is one row. Otherwise a row ends where the room ends: at its last
// blank when that blank lies beyond the first third of what is left, else
// after the first character that does not fit. Every row after the first
// begins with `sangria` and they go on until the whole text is placed.
QStringList FilasTextoAncho(const QString &texto, const QString &sangria, double ancho,
                            const std::function<double(const QString &)> &mide);

// ------------------------------------------------------- print layout

// Height of the current print design; 28 when it has none.
double DameAltoPagina(App &app);
// The row advance after a printed text of that measured height.
double DameAltoLineaImpresa(double alto);
// The printer's name contains the ticket-format keyword NombreTicketWin2
// (any case; an empty keyword matches every printer).
bool EsImpresoraFormatoTicket(App &app, const QString &impresora);
// Copies the lines of the open sale into the partial-payment lines.
void CopiaLineasCobroParcial(App &app);

} // namespace tpv
