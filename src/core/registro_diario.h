#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>

namespace tpv {

class App;

// Shared state of the day log and the report-lines buffers.
struct EstadoRegistro {
    QString UltimoTextoLog;      // the last text written to the day log
    QStringList LineasInforme;   // report lines being built
    QStringList LineasCamaras;
    // The day log's file and date text (UTF-8, with its trailing space), for
    // the day and program folder they were made for.
    QDate DiaLog;
    QString CarpetaLog, RutaLog;
    QByteArray FechaLog;
    // The day log's file, kept open between lines (closed with the last copy).
    struct FicheroAbierto;
    std::shared_ptr<FicheroAbierto> FicheroLog;
    QByteArray Linea;  // the line being written, its room kept for the next one
    // Lines held by RetieneLog, whole (LF-ended), for the file at RutaRetenida.
    int Retencion = 0;
    QByteArray Retenidas;
    QString RutaRetenida;
    // While a LoteLog lives: whether, and when, the file at the path was last found to be the one open.
    int Lote = 0;
    bool LoteComprobado = false;
    std::chrono::steady_clock::time_point ComprobadoLote;
};

// While one lives, the day log's lines are kept in memory with the time they
// were logged, and written together, in order and in one write, when the
// outermost one ends: lines logged while rows are locked cost no system call.
class RetieneLog
{
public:
    explicit RetieneLog(App &app);
    ~RetieneLog();
    RetieneLog(const RetieneLog &) = delete;
    RetieneLog &operator=(const RetieneLog &) = delete;

private:
    EstadoRegistro &m_estado;
};

// While one lives, the day log's lines are still written one by one as they
// come, each with its own time, but the file at the path is looked up (for
// one removed, replaced or moved away since it was opened) for the first of
// them only, and again once a second has passed: a burst of lines costs one
// system call each. Lines written meanwhile to a file just moved away stay
// in it, in order; the next look-up opens the one at the path.
class LoteLog
{
public:
    explicit LoteLog(App &app);
    ~LoteLog();
    LoteLog(const LoteLog &) = delete;
    LoteLog &operator=(const LoteLog &) = delete;

private:
    EstadoRegistro &m_estado;
};

// Appends "date time text" to log_DDMMYY.dat in the program folder unless
// the text repeats the last one; true when a line was written. Control
// characters of the text (CR, LF, ESC, NUL...) are written as spaces, so
// that one call is one line. Never throws.
bool EscribeLog(App &app, const QString &texto);
// Appends the text as one line of the file at the path, its control
// characters (as in the day log) made spaces.
bool EscribeLogFichero(App &app, const QString &ruta, const QString &texto);
// Appends the text as one line to the file, creating it; true when written.
bool EscribeLineaFichero(const QString &texto, const QString &ruta);
// The program folder, without a trailing separator.
QString DameRutaPrograma(App &app);

// The day log of that date: program folder + "/log_DDMMYY.dat".
QString DameRutaLogDiario(App &app, const QDate &fecha);

// Appends a line to the report-lines buffer (resized by one, its users start
// it as one empty element, so lines sit from index 1 on). A buffer never
// started is started first.
void AgregaLineaInforme(App &app, const QString &texto);
// The same for the camera-lines buffer.
void AgregaLineaCamaras(App &app, const QString &texto);

// Creates the folder (one level) when missing; every failure is ignored.
void CreaCarpetaSiNoExiste(const QString &ruta);
// The path of a companion program as it is started: unchanged.
QString DevuelveRuta(const QString &ruta);

// The text with the values of "Password=" and "Pwd=" entries masked, as
// every day-log line is written.
QString OcultaClaves(const QString &texto);

// The file appenders and CreaCarpetaSiNoExiste take '\' in a path as '/'.
// Lines end with LF, the line end of this system (the Windows till wrote
// CR LF); text is written as UTF-8. The day-log writer and the appenders
// set the mouse pointer back to the default arrow.

} // namespace tpv
