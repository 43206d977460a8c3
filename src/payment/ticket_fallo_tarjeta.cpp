#include "payment/ticket_fallo_tarjeta.h"

#include "core/fuente_impresion.h"
#include "core/app.h"
#include "core/avisos.h"
#include "core/registro_diario.h"
#include "platform/print_output.h"
#include "printing/comandos_impresora.h"
#include "printing/ruta_impresion.h"
#include "printing/spool_impresora.h"
#include "state/ajustes_impresoras.h"

#include <QFont>
#include <QPainter>
#include <QPrinterInfo>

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

bool imprimeDibujado(App &app, const QString &impresora, bool sinContacto, bool venta)
{
    QString cola = QPrinterInfo::defaultPrinterName();
    for (const QString &nombre : QPrinterInfo::availablePrinterNames()) {
        if (nombre.toUpper() == impresora) {
            cola = nombre;
            break;
        }
    }
    platform::PageOutput salida;
    if (auto r = salida.beginQueue(cola, QStringLiteral("TICKET")); !r) {
        EscribeLog(app, QStringLiteral("Fallo al Imprimir , ") + r.error);
        return false;
    }
    QPainter &p = salida.painter();
    QFont fuente = FuenteImpresion(QString(), 10);
    p.setFont(fuente);
    // Lines 1 cm apart, 1 cm from the left edge, in points of the device.
    const double porCm = salida.printer().resolution() / 2.54;
    const double x = porCm * kTwipsCm / kTwipsCm;
    double y = 0;
    auto linea = [&](const QString &texto) {
        y += porCm * 0.5;
        p.drawText(QPointF(x, y + p.fontMetrics().ascent()), texto);
    };
    linea(QString());
    if (sinContacto)
        linea(QStringLiteral("Contacless"));
    y = porCm * 1;
    p.drawText(QPointF(x, y + p.fontMetrics().ascent()), venta ? QStringLiteral("VENTA") : QStringLiteral("Devolucion"));
    y = porCm * 2;
    p.drawText(QPointF(x, y + p.fontMetrics().ascent()), QStringLiteral(" Error ...."));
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
    // A port printer gets the drawn slip on the page printer of that name.
    s.pagina = [&] { return imprimeDibujado(app, impresora, sinContacto, venta); };
    s.puerto = s.pagina;
    ImprimeEnRuta(app, impresora, s);
}

} // namespace tpv
