/*
 * Starts a page on the chosen printer, lets the caller's callback place texts in twips, then ends
 * it, throwing if either step fails.
 */
#include "printing/pagina_recibo.h"

#include "core/fuente_impresion.h"
#include "core/app.h"
#include "printing/impresoras_sistema.h"

#include <QFont>
#include <QPainter>
#include <QPrinter>

#include <stdexcept>

namespace tpv {

void DibujaPaginaRecibo(App &app, const QString &nombre, const std::function<void(const EscribeEnTwips &en, double alto)> &dibuja,
                        ImpresorasSistema::SiFalta siFalta)
{
    auto &sistema = app.state<ImpresorasSistema>();
    const QString destino = sistema.DestinoPagina(nombre.toUpper(), siFalta);
    platform::PageOutput salida;
    if (auto r = sistema.Comienza(salida, destino); !r)
        throw std::runtime_error(r.error.toStdString());
    QPainter &p = salida.painter();
    QFont f = FuenteImpresion(QString(), 12);
    f.setBold(true);
    p.setFont(f);
    // A twip is 1/1440 inch: at 1200 dpi the factor is 0.8333, so x = 720 lands on device unit
    // 600.
    const double escala = salida.printer().resolution() / 1440.0;
    // drawText positions the baseline, so the ascent, already in device units, is added unscaled
    // to make y the text's top.
    dibuja([&](double x, double y, const QString &texto) { p.drawText(QPointF(x * escala, y * escala + p.fontMetrics().ascent()), texto); },
           p.fontMetrics().height() / escala);
    if (auto r = salida.end(); !r)
        throw std::runtime_error(r.error.toStdString());
}

} // namespace tpv
