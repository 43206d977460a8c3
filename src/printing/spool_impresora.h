#pragma once

#include "platform/print_output.h"

#include <QByteArray>
#include <QString>

namespace tpv {

class App;

// The raw spooler job of the whole program: one job open at a time, opened
// by the renderer (or the caller that prints the document) with OpenPrinter,
// written by the raw printing routines, ended by ClosePrinter alone.
// Reached through app.state<EstadoSpool>().
struct EstadoSpool {
    platform::RawPrinter HandleImpresora;   // the printer open for the job
    bool ImpresoraAbierta = false;          // the last open, write or close succeeded
    int RetornoImpresora = 0;               // the last StartDocPrinter: 1 started, 0 failed
    QByteArray TextoImpresora;              // the bytes of the last write
    QString ErrorImpresora;                 // why the last open, write or close failed
    bool InicioPendiente = false;           // the job start goes before the next bytes
};

// The document name of every raw job.
inline constexpr const char *kDocumentoSpool = "TICKET";

// ------------------------------------------------------------ spooler calls
// A printer name is a CUPS queue, or a port name or device path for a
// printer on a device file (platform::RawPrinter). The result of each call
// is also left in ImpresoraAbierta (RetornoImpresora for StartDocPrinter).

// Opens the printer for a job (a job still open is closed first).
bool OpenPrinter(App &app, const QString &nombre);
// Starts the document "TICKET"; a document to print begins with the job
// start (escpos::jobStart), a bare drawer pulse (`documento` false) without.
int StartDocPrinter(App &app, bool documento = true);
bool StartPagePrinter(App &app);
bool WritePrinter(App &app, const QByteArray &bytes);
// Ends the job; for a queue, the job is sent now. A job that did not get
// through is written to the day log: "Fallo al imprimir en <name>: <why>";
// one a queue accepted is followed until it prints (SigueTrabajoImpresion).
bool ClosePrinter(App &app);

// --------------------------------------------------------- printer kinds
// How a caller picks the output from a printer name: "LPT"/"COM" as the
// first three characters (exactly, upper case) is a port printer; else a
// name for which EsImpresoraTicket holds is raw, and among those one for
// which EsImpresoraOpos holds gets a print-job file instead of a spooler
// job; any other name is drawn on with a layout.

// The upper-cased name contains "OPOS".
bool EsImpresoraOpos(const QString &nombre);
// The upper-cased name contains "TICKET" or "OPOS".
bool EsImpresoraTicket(const QString &nombre);
// A printer setting names a page printer: not when its upper-cased name
// contains "TICKET", nor when it begins with "LPT", "COM" or "TIC" (compared
// as written, so "lpt1" counts as a page printer).
bool EsImpresoraWindows(const QString &nombre);

// A kitchen printer entry is printed to as a port printer: its printer
// begins with LPT or COM (any case); or neither the remote computer nor the
// virtual port is "-" and at least one of them is not empty.
bool EstaConfiguradaImpresora(const QString &impresora, const QString &ordenadorRemoto, const QString &puertoVirtual);

// Writes the line and CR LF to the open job in one write, each euro sign
// first replaced by the printer's euro bytes (DameCodigoEuro with 1). The
// line is neither trimmed nor cut; accents must already be converted
// (ConvierteAcentos).
void EscribeLineaSpool(App &app, const QString &linea);

// After a kitchen ticket drawn on that printer, when CocinaSonido is on: a
// second raw job with the paper cut and the kitchen alerter pulse. Nothing
// when the printer cannot be opened; every failure ends it silently.
void CortaYAbreCajonSpool(App &app, const QString &nombre);

} // namespace tpv
