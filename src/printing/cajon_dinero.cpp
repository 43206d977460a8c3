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

namespace tpv {

namespace {

QByteArray pulsoCajon(bool seiko)
{
    escpos::Builder b;
    if (seiko)
        b.pulse(0, 50, 250);
    else
        b.pulse(0, 60, 240);
    return b.data();
}

qint64 arranca(App &app, const QString &programa)
{
    auto &d = app.state<DispositivosCajon>();
    if (d.ArrancaPrograma)
        return d.ArrancaPrograma(app, programa);
    const QString ruta = app.folder().file(programa);
    if (!QFileInfo(ruta).isExecutable())
        return 0;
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
    if (pid > 0)
        ::kill(pid_t(pid), SIGTERM);
}

// The drawers that are not a printer pulse; empty when the name is none of them.
std::optional<bool> abreDispositivo(App &app, const QString &nombre)
{
    auto &d = app.state<DispositivosCajon>();
    const auto hook = [&](const std::function<bool(App &)> &f, const char *que) {
        if (f)
            return f(app);
        EscribeLog(app, QStringLiteral("Fallo abrir cajon: el cajón %1 no está disponible en este equipo").arg(QLatin1String(que)));
        return false;
    };
    if (nombre.contains(QLatin1String("OPOS")))
        return hook(d.AbreCajonOpos, "OPOS");
    if (nombre == u"ORDERMAN")
        return hook(d.AbreCajonOrderman, "ORDERMAN");
    if (nombre == u"PT-6200")
        return arranca(app, QStringLiteral("DRAWER.exe")) != 0;
    if (nombre == u"POSLAB") {
        const qint64 pid = arranca(app, QStringLiteral("Bsapio_ap.exe"));
        if (pid == 0)
            return false;
        Espera(100);
        QCoreApplication::processEvents();
        termina(app, pid);
        return true;
    }
    return std::nullopt;
}

} // namespace

bool AbreCajonDinero(App &app)
{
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
                return false;
            }
            StartDocPrinter(app, false);
            StartPagePrinter(app);
            const bool escrito = WritePrinter(app, pulsoCajon(seiko));
            const bool cerrado = ClosePrinter(app);
            if (!escrito || !cerrado)
                EscribeLog(app, QStringLiteral("Fallo abrir cajon"));
            return escrito && cerrado;
        }
        if (app.state<AjustesDispositivos>().PuertoCajon.trimmed().isEmpty())
            return false;
        PuertoImpresora puerto;
        bool ok = puerto.abre(app, app.state<AjustesDispositivos>().PuertoCajon, false);
        ok = ok && puerto.escribeBytes(seiko ? pulsoCajon(true) + "\r\n" : pulsoCajon(false));
        ok = puerto.cierra() && ok;
        if (!ok)
            EscribeLog(app, QStringLiteral("Fallo abrir cajon") + QStringLiteral(" ") + puerto.error());
        return ok;
    } catch (const std::exception &) {
        EscribeLog(app, QStringLiteral("Fallo abrir cajon"));
    }
    return false;
}

int ComoEstaElCajon(App &app)
{
    const auto &leer = app.state<DispositivosCajon>().EstadoCajonOpos;
    return leer ? leer(app) : 0;
}

bool AbreCajonEnTicket(App &app)
{
    const QString nombre = app.state<AjustesDispositivos>().PuertoCajon.toUpper();
    if (const auto r = abreDispositivo(app, nombre))
        return *r;
    return WritePrinter(app, pulsoCajon(false));
}

} // namespace tpv
