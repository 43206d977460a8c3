/*
 * Chooses how a document reaches a printer and runs the output that fits. A printer's name, its
 * installation and the kitchen settings give a route, and the caller supplies one function for
 * each output it can make. A page, port or OPOS route without its function falls back to the raw
 * job, which opens the printer, runs the body and closes it. Both dispatchers empty the print
 * queue before anything else, which keeps documents in order. Failures come back as results, and
 * notices and log lines depend on the caller's choice.
 */
#include "printing/ruta_impresion.h"

#include "printing/cola_impresion.h"

#include "printing/spool_impresora.h"

#include "core/app.h"
#include "core/avisos.h"
#include "core/errores.h"
#include "core/registro_diario.h"
#include "platform/print_output.h"
#include "printing/impresoras_sistema.h"
#include "printing/superficie_pagina.h"
#include "state/ajustes_cocina.h"
#include "state/despacho_cocina.h"

namespace tpv {

RutaImpresion RutaDeImpresora(const QString &nombre)
{
    // The prefix is compared in capitals as written: "LPT1" is a port, while "lpt1" goes on to the
    // next tests. The first match wins, so a port name never reaches the OPOS or ticket tests.
    const QString inicio = nombre.left(3);
    if (inicio == QLatin1String("LPT") || inicio == QLatin1String("COM"))
        return RutaImpresion::Puerto;
    if (EsImpresoraOpos(nombre))
        return RutaImpresion::Opos;
    if (EsImpresoraTicket(nombre))
        return RutaImpresion::Spool;
    return RutaImpresion::Pagina;
}

// Drawing needs both the kitchen setting and a printer that is not raw; otherwise the slip goes
// out as raw bytes.
bool DibujaCocinaEn(App &app, const QString &nombre)
{
    return app.state<AjustesCocina>().CocinaWindows && !app.state<ImpresorasSistema>().EsCruda(nombre);
}

// No value means the printer is not installed, which callers can tell apart from a print that
// failed.
std::optional<RutaImpresion> RutaImpresoraInstaladaCocina(App &app, const QString &nombre)
{
    if (!app.state<ImpresorasSistema>().EstaInstalada(nombre))
        return std::nullopt;
    return DibujaCocinaEn(app, nombre) ? RutaImpresion::Pagina : RutaImpresion::Spool;
}

// A port is accepted without looking for it among the installed printers. Other names follow the
// kitchen rule, so an OPOS or ticket name has no route of its own here.
std::optional<RutaImpresion> RutaImpresoraCocina(App &app, const QString &nombre)
{
    if (RutaDeImpresora(nombre) == RutaImpresion::Puerto)
        return RutaImpresion::Puerto;
    return RutaImpresoraInstaladaCocina(app, nombre);
}

std::optional<RutaImpresion> RutaImpresoraRemota(App &app, const ImpresoraRemota &e)
{
    if (EstaConfiguradaImpresora(e.impresora, e.OrdenadorRemoto, e.PuertoVirtual))
        return RutaImpresion::Puerto;
    return RutaImpresoraInstaladaCocina(app, e.impresora);
}

QString PuertoImpresoraRemota(const QString &impresora, const QString &puertoVirtual)
{
    // The case is ignored only for the test: "lpt2" is returned as "lpt2", and an empty virtual
    // port gives the printer's name.
    return puertoVirtual.left(3).toUpper() == u"LPT" ? puertoVirtual : impresora;
}

QString TextoImpresoraNoDisponible(const QString &nombre)
{
    if (nombre.trimmed().isEmpty())
        return TextoSinImpresora();
    return QStringLiteral("La impresora ") + nombre + QStringLiteral(" no esta reconocida O DISPONIBLE");
}

QString TextoSinImpresora()
{
    return QStringLiteral("No hay ninguna impresora configurada en esta caja: "
                          "indíquela en Parámetros locales (PUERTOTICKET)");
}

QString TextoFalloImpresion(const QString &porque)
{
    return QStringLiteral("Fallo al Imprimir ,") + QChar(13) + porque;
}

void InformaFalloImpresora(App &app, const QString &texto, AvisoImpresora aviso)
{
    if (aviso == AvisoImpresora::Log || aviso == AvisoImpresora::LogYAviso)
        EscribeLog(app, texto);
    if (aviso == AvisoImpresora::Aviso || aviso == AvisoImpresora::LogYAviso)
        Aviso(app, texto);
}

// `aviso` governs only the failure to open, and `avisaFallo` only a failure found after the job
// has closed. An exception from the body closes the job and goes on to the caller, without a
// notice from here.
ResultadoSpool ImprimeTrabajoSpool(App &app, const QString &nombre, const std::function<void()> &cuerpo,
                                   AvisoImpresora aviso, bool avisaFallo)
{
    ResultadoSpool r;
    if (!OpenPrinter(app, nombre)) {
        r.error = TextoImpresoraNoDisponible(nombre);
        InformaFalloImpresora(app, r.error, aviso);
        return r;
    }
    // Set before the body runs, so a result with `abierta` true and `ok` false means that the
    // printer opened but the job failed.
    r.abierta = true;
    StartDocPrinter(app);
    StartPagePrinter(app);
    auto &spool = app.state<EstadoSpool>();
    try {
        if (cuerpo)
            cuerpo();
    } catch (...) {
        // The job is never left open.
        if (spool.HandleImpresora.isOpen())
            ClosePrinter(app);
        throw;
    }
    // The body may have closed the printer itself, so it is closed here only when still open. The
    // outcome is read after that, to include what closing reports.
    if (spool.HandleImpresora.isOpen())
        ClosePrinter(app);
    r.ok = spool.ImpresoraAbierta;
    r.error = spool.ErrorImpresora;
    if (!r.ok && avisaFallo)
        Aviso(app, TextoFalloImpresion(r.error));
    return r;
}

namespace {

// The raw route of a document: its own whole job, else its body inside the
// one raw job.
bool imprimeSpool(App &app, const QString &impresora, const SalidasImpresion &s)
{
    // A complete job of the caller's own takes precedence over a body. It opens and closes for
    // itself, and `s.error` is not filled on this path.
    if (s.trabajo)
        return s.trabajo();
    if (!s.spool) {
        EscribeLog(app, QStringLiteral("Sin salida para la impresora ") + impresora);
        return false;
    }
    const ResultadoSpool r = ImprimeTrabajoSpool(app, impresora, s.spool, s.aviso, s.avisaFallo);
    if (s.error)
        *s.error = r.error;
    return r.ok;
}

} // namespace

// Each branch returns the result of the function it runs; the raw job stands in for a missing one.
bool ImprimeEnRuta(App &app, const QString &impresora, const SalidasImpresion &s)
{
    // What earlier presses left to the queue comes out first.
    VaciaColaImpresion(app);
    switch (RutaDeImpresora(impresora)) {
    case RutaImpresion::Puerto:
        return s.puerto ? s.puerto() : imprimeSpool(app, impresora, s);
    case RutaImpresion::Opos:
        return s.opos ? s.opos() : imprimeSpool(app, impresora, s);
    case RutaImpresion::Spool:
        return imprimeSpool(app, impresora, s);
    case RutaImpresion::Pagina:
        return s.pagina ? s.pagina() : imprimeSpool(app, impresora, s);
    }
    return false;
}

std::optional<bool> ImprimeEnRutaCocina(App &app, std::optional<RutaImpresion> ruta, const QString &impresora,
                                        const SalidasImpresion &s)
{
    VaciaColaImpresion(app);
    // The queue has been emptied by now even when there is no route and nothing is printed.
    if (!ruta)
        return std::nullopt;
    switch (*ruta) {
    case RutaImpresion::Puerto:
        return s.puerto ? s.puerto() : imprimeSpool(app, impresora, s);
    case RutaImpresion::Pagina:
        if (!s.pagina)
            return imprimeSpool(app, impresora, s);
        // The drawn slips print on the current printer object.
        app.state<ImpresorasSistema>().ImpresoraActual = impresora;
        // The choice stays in the shared state after the slip, so later drawing on the current
        // printer goes there too.
        return s.pagina();
    // An OPOS route uses the raw job here, even when the caller supplied `s.opos`.
    case RutaImpresion::Opos:
    case RutaImpresion::Spool:
        return imprimeSpool(app, impresora, s);
    }
    return false;
}

// True means only that the step threw nothing; a failure it reports in another way is not seen.
// Exceptions not derived from std::exception pass through.
bool AvisaFalloImpresion(App &app, const std::function<void()> &paso)
{
    try {
        paso();
        return true;
    } catch (const std::exception &e) {
        const QString texto = TextoFalloImpresion(TextoError(e));
        EscribeLog(app, texto);
        Aviso(app, texto);
        return false;
    }
}

bool DibujaEnImpresoraActual(App &app, const std::function<void(SuperficiePagina &)> &dibuja)
{
    auto &sistema = app.state<ImpresorasSistema>();
    const QString destino = sistema.DestinoPagina(QString(), ImpresorasSistema::SiFalta::Actual);
    // Declared outside the try block so that the handler can still end a job begun before the
    // exception.
    platform::PageOutput salida;
    try {
        if (auto r = sistema.Comienza(salida, destino); !r) {
            Aviso(app, TextoImpresoraNoDisponible(destino));
            return false;
        }
        SuperficiePagina pagina(salida.painter(), [&salida] { return bool(salida.newPage()); });
        dibuja(pagina);
    } catch (const std::exception &ex) {
        // An exception may come before the job has begun, hence the test. The result of ending is
        // dropped, because the notice gives the exception's reason.
        if (salida.isActive())
            salida.end();
        Aviso(app, TextoFalloImpresion(TextoError(ex)));
        return false;
    }
    // The surface is already gone here, and success still depends on the job ending well.
    if (auto r = salida.end(); !r) {
        Aviso(app, TextoFalloImpresion(r.error));
        return false;
    }
    return true;
}

} // namespace tpv
