/*
 * Keeps the one raw spooler job of the program and sorts printers by their names. The state lives
 * in EstadoSpool, so the calls depend on their order: OpenPrinter, StartDocPrinter, the writes,
 * ClosePrinter. The job start waits in InicioPendiente until the first bytes that are not empty,
 * and a closed job that a queue numbered is passed on to be followed. The name tests touch no
 * state.
 */
#include "printing/spool_impresora.h"

#include "printing/cajon_impresora.h"
#include "printing/comandos_impresora.h"
#include "printing/esc_pos.h"
#include "printing/seguimiento_impresion.h"

#include "core/app.h"
#include "core/registro_diario.h"
#include "state/parametros_cocina.h"

namespace tpv {

namespace {

EstadoSpool &spool(App &app)
{
    return app.state<EstadoSpool>();
}

// Each result replaces the one before, so a caller who needs to know about a write must look
// before the next write or close.
bool anota(EstadoSpool &s, const platform::PrintResult &r)
{
    s.ImpresoraAbierta = r.ok;
    s.ErrorImpresora = r.error;
    return r.ok;
}

} // namespace

bool OpenPrinter(App &app, const QString &nombre)
{
    auto &s = spool(app);
    s.RetornoImpresora = 0;
    // A job start left pending by an earlier document must not slip into this one.
    s.InicioPendiente = false;
    return anota(s, s.HandleImpresora.open(app.machineSettings(), nombre));
}

int StartDocPrinter(App &app, bool documento)
{
    auto &s = spool(app);
    if (!s.HandleImpresora.isOpen())
        return s.RetornoImpresora = 0;
    s.HandleImpresora.startDocument(QString::fromLatin1(kDocumentoSpool));
    // Every document begins on a freshly initialised printer in the body's
    // table, written with its first bytes (a job left empty stays so).
    s.InicioPendiente = documento;
    return s.RetornoImpresora = 1;
}

bool StartPagePrinter(App &app)
{
    return spool(app).HandleImpresora.isOpen();
}

bool WritePrinter(App &app, const QByteArray &bytes)
{
    auto &s = spool(app);
    // Keeps the caller's bytes alone; the job start added below is not in it.
    s.TextoImpresora = bytes;
    if (s.InicioPendiente && !bytes.isEmpty()) {
        // Cleared before writing, so the job start is tried once even when this write fails.
        s.InicioPendiente = false;
        return anota(s, s.HandleImpresora.write(escpos::jobStart() + bytes));
    }
    return anota(s, s.HandleImpresora.write(bytes));
}

bool ClosePrinter(App &app)
{
    auto &s = spool(app);
    // Read before the close, so the log line does not depend on what the close leaves behind.
    const QString nombre = s.HandleImpresora.name();
    const platform::PrintResult r = s.HandleImpresora.close();
    if (!r)
        EscribeLog(app, QStringLiteral("Fallo al imprimir en ") + nombre + QStringLiteral(": ") + r.error);
    // A queue took the job: whether it prints is followed from here on.
    if (r && r.job > 0) {
        // A result without a job number gives nothing to ask the print system about, so it is not
        // followed.
        const platform::RawPrinter::SentJob &enviado = s.HandleImpresora.lastSent();
        SigueTrabajoImpresion(app, {enviado.queue, enviado.id, enviado.bytes, enviado.title});
    }
    return anota(s, r);
}

bool EsImpresoraOpos(const QString &nombre)
{
    return nombre.toUpper().contains(QLatin1String("OPOS"));
}

bool EsImpresoraTicket(const QString &nombre)
{
    const QString n = nombre.toUpper();
    return n.contains(QLatin1String("TICKET")) || n.contains(QLatin1String("OPOS"));
}

bool EsImpresoraWindows(const QString &nombre)
{
    if (nombre.toUpper().contains(QLatin1String("TICKET")))
        return false;
    // Compared as written: "COM1" gives false, "com1" true. "TIC" also rules out names such as
    // "TIC80", which the test above lets through.
    const QString inicio = nombre.left(3);
    return inicio != u"LPT" && inicio != u"COM" && inicio != u"TIC";
}

bool EstaConfiguradaImpresora(const QString &impresora, const QString &ordenadorRemoto, const QString &puertoVirtual)
{
    const QString inicio = impresora.left(3).toUpper();
    if (inicio == QLatin1String("LPT") || inicio == QLatin1String("COM"))
        return true;
    // A "-" in either field wins over a value in the other: "PC2" with "-" gives false, "PC2" with
    // an empty port true, and two empty fields false. A printer named "lpt1" has already answered
    // true.
    if (puertoVirtual == QLatin1String("-") || ordenadorRemoto == QLatin1String("-"))
        return false;
    return !ordenadorRemoto.isEmpty() || !puertoVirtual.isEmpty();
}

void EscribeLineaSpool(App &app, const QString &linea)
{
    QByteArray bytes;
    bytes.reserve(linea.size() + 2);
    // The line is copied only when it holds a euro sign. The replacement may be longer than one
    // character, in which case the buffer grows past the reserved size.
    if (linea.contains(QChar(0x20AC)))
        escpos::appendAnsi(bytes, QString(linea).replace(QChar(0x20AC), DameCodigoEuro(app, 1)));
    else
        escpos::appendAnsi(bytes, linea);
    bytes.append("\r\n", 2);
    WritePrinter(app, bytes);
}

void CortaYAbreCajonSpool(App &app, const QString &nombre)
{
    if (!app.state<ParametrosCocina>().CocinaSonido)
        return;
    if (!OpenPrinter(app, nombre))
        return;
    // Started without the job start, so the cut and the pulse are not preceded by a printer
    // initialisation.
    StartDocPrinter(app, false);
    StartPagePrinter(app);
    CortaPapelSpool(app);
    AbreCajonSpool(app);
    ClosePrinter(app);
}

} // namespace tpv
