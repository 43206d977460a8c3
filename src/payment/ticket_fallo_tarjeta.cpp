#include "payment/ticket_fallo_tarjeta.h"

#include "core/fuente_impresion.h"
#include "core/app.h"
#include "core/avisos.h"
#include "core/registro_diario.h"
#include "platform/print_output.h"
#include "printing/comandos_impresora.h"
#include "printing/impresoras_sistema.h"
#include "printing/ruta_impresion.h"
#include "printing/spool_impresora.h"
#include "state/ajustes_impresoras.h"

#include <QFont>
#include <QPainter>
#include <QPrinter>

namespace tpv {

namespace {

constexpr int kTwipsCm = 567;

void cuerpoSpool(App &app, bool sinContacto, bool venta)
{
    if (sinContacto)
        EscribeLineaSpool(app, QStringLiteral("Contacless"));
    EscribeLineaSpool(app, QString());
    EscribeLineaSpool(app, QString());
    EscribeLineaSpool(app, venta ? QStringLiteral("VENTA") : QStringLiteral("Devolucion"));
    EscribeLineaSpool(app, QString());
    EscribeLineaSpool(app, QStringLiteral("Error ..."));
    for (int i = 0; i < 4; ++i)
        EscribeLineaSpool(app, QString());
    CortaPapelSpool(app);
}

// The installed printer whose name, put in upper case, is the setting as it
// stands becomes the current printer; else the current one stays (the
// system's default when the program has none). With no page printer at all
// the setting names the one that is missing.
QString impresoraDibujo(App &app, const QString &impresora)
{
    auto &sistema = app.state<ImpresorasSistema>();
    const QStringList instaladas = sistema.Instaladas ? sistema.Instaladas() : QStringList();
    for (const QString &nombre : instaladas) {
        if (nombre.toUpper() == impresora) {
            sistema.ImpresoraActual = nombre;
            break;
        }
    }
    const QString destino = sistema.DestinoPagina(QString(), ImpresorasSistema::SiFalta::Actual);
    return destino.isEmpty() ? impresora : destino;
}

bool imprimeDibujado(App &app, const QString &impresora, bool sinContacto, bool venta)
{
    auto &sistema = app.state<ImpresorasSistema>();
    platform::PageOutput salida;
    if (auto r = sistema.Comienza(salida, impresoraDibujo(app, impresora)); !r) {
        const QString texto = TextoFalloImpresion(r.error);
        EscribeLog(app, texto);
        Aviso(app, texto);
        return false;
    }
    QPainter &p = salida.painter();
    p.setFont(FuenteImpresion(QStringLiteral("ARIAL"), 10));
    // Positions in twips, 1 cm from the left edge; the fixed lines 1 cm apart.
    const double porTwip = salida.printer().resolution() / 1440.0;
    const double x = kTwipsCm * porTwip;
    const auto escribe = [&](double y, const QString &texto) {
        p.drawText(QPointF(x, y + p.fontMetrics().ascent()), texto);
    };
    escribe(0, QString());
    // The line after the empty one.
    if (sinContacto)
        escribe(p.fontMetrics().height(), QStringLiteral("Contacless"));
    escribe(kTwipsCm * porTwip, venta ? QStringLiteral("VENTA") : QStringLiteral("Devolucion"));
    escribe(2 * kTwipsCm * porTwip, QStringLiteral(" Error ...."));
    if (auto r = salida.end(); !r) {
        Aviso(app, TextoFalloImpresion(r.error));
        return false;
    }
    return true;
}

} // namespace

void ImprimeFalloTarjeta(App &app, const QString &referenciaImporte, const QString &mensaje,
                         const QStringList &respuesta)
{
    Q_UNUSED(referenciaImporte);
    Q_UNUSED(mensaje);
    const QString impresora = app.state<AjustesImpresoras>().PuertoTicket;
    const bool sinContacto = respuesta.value(20).toUpper().contains(QStringLiteral("CONTACTLESS"));
    const bool venta = respuesta.value(1).toUpper() == u"V";
    SalidasImpresion s;
    s.spool = [&] { cuerpoSpool(app, sinContacto, venta); };
    s.avisaFallo = true;
    // Only a raw ticket printer takes the slip as text: any other name, a
    // port among them, gets it drawn on a page printer.
    s.pagina = [&] { return imprimeDibujado(app, impresora, sinContacto, venta); };
    if (!EsImpresoraTicket(impresora))
        s.puerto = s.pagina;
    ImprimeEnRuta(app, impresora, s);
}

} // namespace tpv
