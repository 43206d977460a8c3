#include "printing/ruta_impresion.h"

#include "printing/spool_impresora.h"

#include "core/app.h"
#include "core/avisos.h"
#include "core/registro_diario.h"
#include "printing/impresoras_sistema.h"
#include "state/ajustes_cocina.h"

namespace tpv {

RutaImpresion RutaDeImpresora(const QString &nombre)
{
    const QString inicio = nombre.left(3);
    if (inicio == QLatin1String("LPT") || inicio == QLatin1String("COM"))
        return RutaImpresion::Puerto;
    if (EsImpresoraOpos(nombre))
        return RutaImpresion::Opos;
    if (EsImpresoraTicket(nombre))
        return RutaImpresion::Spool;
    return RutaImpresion::Pagina;
}

std::optional<RutaImpresion> RutaImpresoraCocina(App &app, const QString &nombre)
{
    if (RutaDeImpresora(nombre) == RutaImpresion::Puerto)
        return RutaImpresion::Puerto;
    if (!app.state<ImpresorasSistema>().EstaInstalada(nombre))
        return std::nullopt;
    return app.state<AjustesCocina>().CocinaWindows ? RutaImpresion::Pagina : RutaImpresion::Spool;
}

QString TextoImpresoraNoDisponible(const QString &nombre)
{
    return QStringLiteral("La impresora ") + nombre + QStringLiteral(" no esta reconocida O DISPONIBLE");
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

ResultadoSpool ImprimeTrabajoSpool(App &app, const QString &nombre, const std::function<void()> &cuerpo,
                                   AvisoImpresora aviso, bool avisaFallo)
{
    ResultadoSpool r;
    if (!OpenPrinter(app, nombre)) {
        r.error = TextoImpresoraNoDisponible(nombre);
        InformaFalloImpresora(app, r.error, aviso);
        return r;
    }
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
    if (spool.HandleImpresora.isOpen())
        ClosePrinter(app);
    r.ok = spool.ImpresoraAbierta;
    r.error = spool.ErrorImpresora;
    if (!r.ok && avisaFallo)
        Aviso(app, TextoFalloImpresion(r.error));
    return r;
}

bool ImprimeEnRuta(App &app, const QString &impresora, const SalidasImpresion &s)
{
    const auto spool = [&] {
        if (!s.spool) {
            EscribeLog(app, QStringLiteral("Sin salida para la impresora ") + impresora);
            return false;
        }
        const ResultadoSpool r = ImprimeTrabajoSpool(app, impresora, s.spool, s.aviso, s.avisaFallo);
        if (s.error)
            *s.error = r.error;
        return r.ok;
    };
    switch (RutaDeImpresora(impresora)) {
    case RutaImpresion::Puerto:
        return s.puerto ? s.puerto() : spool();
    case RutaImpresion::Opos:
        return s.opos ? s.opos() : spool();
    case RutaImpresion::Spool:
        return spool();
    case RutaImpresion::Pagina:
        return s.pagina ? s.pagina() : spool();
    }
    return false;
}

} // namespace tpv
