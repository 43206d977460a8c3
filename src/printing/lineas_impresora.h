#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace tpv {

class App;

// The routes of a document of plain lines on the receipt printer
// PuertoTicket (reports, closings and the till's own slips): the same lines
// to a port or into a raw job, or its elements as a print-job file.

// A line that is no text: the port printing waits PausaImpresion
// milliseconds there, so a slow printer keeps up with the short layout.
QString PausaImpresionX();
// A line that is no text: the port printing closes the port there, which
// hands the printer everything written so far, and opens it again for the
// rest (no job start, no set-up codes in between).
QString ReabrePuertoX();
// A line that is no text: the paper is cut there and the lines after it
// follow on the same job.
QString CortePapelX();

// Prints the lines on the receipt port PuertoTicket, each followed by CR LF
// (a PausaImpresionX line is a wait, a ReabrePuertoX line the port closed
// and opened again, a CortePapelX line a cut), then cuts the paper. False, with the reason in
// `error`, when the port could not be opened, written, opened again or
// closed: the first failure ends the job and is the one told.
bool ImprimeLineasPuerto(App &app, const QStringList &lineas, QString &error);

// Prints the lines as one raw spooler job on the printer PuertoTicket,
// then cuts the paper; with `logo`, the ticket logo stored in the printer
// goes first. False, with the reason, when the job failed.
bool ImprimeLineasSpool(App &app, const QStringList &lineas, QString &error, bool logo = false);
// The same lines written into the raw job already open, then the cut. A
// PausaImpresionX line is a wait where the job goes to a device as it is
// written (a job sent whole at its end has nothing to wait for); a
// CortePapelX line a cut.
void EscribeLineasSpool(App &app, const QStringList &lineas, bool logo = false);

// One element of a print-job file: kind, size, alignment and text.
struct ElementoOpos {
    int Tipo = 1;
    int Tamano = 1;
    int Alineacion = 2;
    QString Texto;
};

// Writes the elements as a job file in the program folder and hands it to
// the receipt printer's job folder. An element that cannot be written is
// left out (logged by EscribeLineaOpos) and the job goes on with the rest.
// False, with the reason, when the hand-over failed (so also when no
// element at all could be written).
bool ImprimeElementosOpos(App &app, const QList<ElementoOpos> &elementos, QString &error);

// The first three letters of the receipt printer are "LPT" or "COM".
bool EsPuertoTicket(const QString &puerto);

} // namespace tpv
