/*
 * Opens the cash drawer through whatever the PuertoCajon setting names. Driver and program drawers
 * are tried first by abreDispositivo, whose empty optional means the name is none of them; only
 * then does a drawer pulse go to a printer or port. AbreCajonDinero opens and closes a job or port
 * of its own for that pulse, while AbreCajonEnTicket writes into the job its caller already holds
 * open. Hooks set in DispositivosCajon replace the starting and ending of real processes.
 */
#include "printing/cajon_dinero.h"

#include "core/app.h"
#include "core/avisos.h"
#include "core/fechas.h"
#include "core/registro_diario.h"
#include "printing/esc_pos.h"
#include "printing/puerto_impresora.h"
#include "printing/ruta_impresion.h"
#include "printing/spool_impresora.h"
#include "state/ajustes_dispositivos.h"
#include "state/ajustes_impresoras.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

#include <csignal>
#include <optional>

namespace tpv {

namespace {

// ESC p counts its times in steps of 2 ms: 60 and 240 are 120 ms on and 480 ms off, 50 and 250 are
// 100 ms on and 500 ms off.
QByteArray pulsoCajon(bool seiko)
{
    escpos::Builder b;
    if (seiko)
        b.pulse(0, 50, 250);
    else
        b.pulse(0, 60, 240);
    return b.data();
}

// The drawer program started from the program folder: its process id, 0
// when it did not start; nothing when the program is not there.
std::optional<qint64> arranca(App &app, const QString &programa)
{
    auto &d = app.state<DispositivosCajon>();
    if (d.ArrancaPrograma)
        return d.ArrancaPrograma(app, programa);
    const QString ruta = app.folder().file(programa);
    if (!QFileInfo::exists(ruta))
        return std::nullopt;
    qint64 pid = 0;
    // An argument list, no shell: the path is never interpreted.
    return QProcess::startDetached(ruta, {}, app.folder().path(), &pid) ? pid : 0;
}

void termina(App &app, qint64 pid)
{
    auto &d = app.state<DispositivosCajon>();
    if (d.TerminaPrograma) {
        d.TerminaPrograma(app, pid);
        return;
    }
    // Only a positive id is signalled: kill() with 0 would reach the till's own process group, and
    // a negative id more than one process.
    if (pid > 0)
        ::kill(pid_t(pid), SIGTERM);
}

// The drawers that are not a printer pulse; nothing when the name is none of them.
std::optional<AperturaDinero> abreDispositivo(App &app, const QString &nombre)
{
    auto &d = app.state<DispositivosCajon>();
    // A missing hook answers Fallo, not an empty optional, so the caller stops there and sends no
    // pulse to a printer of that name.
    const auto hook = [&](const std::function<bool(App &)> &f, const char *que) {
        if (f)
            return f(app) ? AperturaDinero::Abierto : AperturaDinero::Fallo;
        EscribeLog(app, QStringLiteral("Fallo abrir cajon: el cajón %1 no está disponible en este equipo").arg(QLatin1String(que)));
        return AperturaDinero::Fallo;
    };
    // These comparisons are case sensitive, so nombre must come upper-cased from the caller.
    if (nombre.contains(QLatin1String("OPOS")))
        return hook(d.AbreCajonOpos, "OPOS");
    if (nombre == u"ORDERMAN")
        return hook(d.AbreCajonOrderman, "ORDERMAN");
    if (nombre == u"PT-6200") {
        const std::optional<qint64> pid = arranca(app, QStringLiteral("DRAWER.exe"));
        if (!pid)
            return AperturaDinero::NadaQueAbrir;
        return *pid != 0 ? AperturaDinero::Abierto : AperturaDinero::Fallo;
    }
    if (nombre == u"POSLAB") {
        const std::optional<qint64> pid = arranca(app, QStringLiteral("Bsapio_ap.exe"));
        if (!pid)
            return AperturaDinero::NadaQueAbrir;
        if (*pid == 0)
            return AperturaDinero::Fallo;
        Espera(100);
        // Pending events are handled here, so other till code may run before the drawer call
        // returns.
        QCoreApplication::processEvents();
        termina(app, *pid);
        return AperturaDinero::Abierto;
    }
    return std::nullopt;
}

} // namespace

AperturaDinero AbreCajonDinero(App &app)
{
    // The upper-cased copy serves only the comparison with device names; printer and port get the
    // setting as written.
    const QString nombre = app.state<AjustesDispositivos>().PuertoCajon.toUpper();
    try {
        if (const auto r = abreDispositivo(app, nombre))
            return *r;
        const bool seiko = app.state<AjustesImpresoras>().ModeloImpresora.toUpper() == u"SEIKO";
        if (EsImpresoraTicket(app.state<AjustesDispositivos>().PuertoCajon) || app.state<AjustesImpresoras>().TicketDefWindows) {
            if (!OpenPrinter(app, app.state<AjustesDispositivos>().PuertoCajon)) {
                InformaFalloImpresora(app,
                                      TextoImpresoraNoDisponible(app.state<AjustesDispositivos>().PuertoCajon)
                                          + QStringLiteral(" . No se puede abrir el cajon"),
                                      AvisoImpresora::LogYAviso);
                return AperturaDinero::Fallo;
            }
            StartDocPrinter(app, false);
            StartPagePrinter(app);
            const bool escrito = WritePrinter(app, pulsoCajon(seiko));
            // Called before the write's result is looked at, so the job is closed after a failed
            // write too.
            const bool cerrado = ClosePrinter(app);
            if (!escrito || !cerrado)
                EscribeLog(app, QStringLiteral("Fallo abrir cajon"));
            return escrito && cerrado ? AperturaDinero::Abierto : AperturaDinero::Fallo;
        }
        if (app.state<AjustesDispositivos>().PuertoCajon.trimmed().isEmpty())
            return AperturaDinero::NadaQueAbrir;
        PuertoImpresora puerto;
        bool ok = puerto.abre(app, app.state<AjustesDispositivos>().PuertoCajon, false);
        ok = ok && puerto.escribeBytes(seiko ? pulsoCajon(true) + "\r\n" : pulsoCajon(false));
        // cierra() stands left of && so that it runs even after a failed open or write.
        ok = puerto.cierra() && ok;
        if (!ok)
            EscribeLog(app, QStringLiteral("Fallo abrir cajon") + QStringLiteral(" ") + puerto.error());
        return ok ? AperturaDinero::Abierto : AperturaDinero::Fallo;
    } catch (const std::exception &) {
        EscribeLog(app, QStringLiteral("Fallo abrir cajon"));
    }
    return AperturaDinero::Fallo;
}

int ComoEstaElCajon(App &app)
{
    const auto &leer = app.state<DispositivosCajon>().EstadoCajonOpos;
    return leer ? leer(app) : 0;
}

bool AbreCajonEnTicket(App &app)
{
    const QString nombre = app.state<AjustesDispositivos>().PuertoCajon.toUpper();
    // NadaQueAbrir also answers false here. With no try in this method, an exception from a hook
    // reaches the caller.
    if (const auto r = abreDispositivo(app, nombre))
        return *r == AperturaDinero::Abierto;
    return WritePrinter(app, pulsoCajon(false));
}

} // namespace tpv
