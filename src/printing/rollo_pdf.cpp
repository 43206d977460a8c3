#include "printing/rollo_pdf.h"

#include "printing/impresora_pdf.h"
#include "printing/spool_impresora.h"
#include "printing/ticket_spool.h"

#include "core/app.h"
#include "core/errores.h"
#include "core/registro_diario.h"
#include "platform/print_output.h"
#include "state/ajustes_impresoras.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>

namespace tpv {

namespace {

constexpr double kMargenMm = 3;
constexpr double kInterlineado = 1.15;

// The fixed-width font whose `columnas` characters fill `ancho` device units.
QFont fuenteRollo(QPaintDevice &dispositivo, double ancho, int columnas)
{
    QFont f(QStringLiteral("DejaVu Sans Mono"));
    f.setStyleHint(QFont::Monospace);
    f.setPointSizeF(10);
    const double avance = QFontMetricsF(f, &dispositivo).horizontalAdvance(QLatin1Char('M'));
    if (avance > 0)
        f.setPointSizeF(10 * ancho / (avance * qMax(columnas, 1)));
    return f;
}

// The line's height counted in plain lines.
int filasDe(const escpos::PrintedLine &l) { return l.doubleHeight ? 2 : 1; }

} // namespace

double LargoRolloMm(const QList<escpos::PrintedLine> &lineas, int columnas)
{
    // A character is as wide as the printable width over the columns and,
    // in a fixed-width font, about twice as high.
    const double ancho = kAnchoRolloMm - 2 * kMargenMm;
    const double alto = 2.0 * ancho / qMax(columnas, 1) * kInterlineado;
    int filas = 0;
    for (const auto &l : lineas)
        filas += filasDe(l);
    return 2 * kMargenMm + qMax(filas, 1) * alto;
}

void DibujaRollo(platform::PageOutput &salida, const QList<escpos::PrintedLine> &lineas, int columnas)
{
    QPainter &p = salida.painter();
    const QRectF area = salida.printer().pageLayout().paintRectPixels(salida.printer().resolution());
    const QFont normal = fuenteRollo(salida.printer(), area.width(), columnas);
    const double alto = QFontMetricsF(normal, &salida.printer()).height() * kInterlineado;
    p.setPen(Qt::black);
    double y = 0;
    for (const auto &l : lineas) {
        QFont f = normal;
        f.setBold(l.bold);
        const double filas = filasDe(l);
        p.save();
        p.translate(0, y);
        // Double width and height stretch the same glyphs, as the printer does.
        p.scale(l.doubleWidth ? 2.0 : 1.0, filas);
        p.setFont(f);
        const double base = QFontMetricsF(f, &salida.printer()).ascent();
        p.drawText(QPointF(0, base), l.text);
        p.restore();
        y += alto * filas;
    }
}

bool ImprimeTicketRolloPdf(App &app, bool ivaIncluido, bool esPreticket)
{
    const QString lugar = QStringLiteral("imprimir ticket en rollo ");
    // The receipt as the raw route writes it, kept in memory.
    auto &spool = app.state<EstadoSpool>();
    spool.HandleImpresora.openMemory(kImpresoraPdf);
    spool.ImpresoraAbierta = true;
    StartDocPrinter(app);
    StartPagePrinter(app);
    try {
        ImprimeTicketSpool(app, ivaIncluido, esPreticket, kImpresoraPdf);
    } catch (const std::exception &e) {
        if (spool.HandleImpresora.isOpen())
            spool.HandleImpresora.close();
        EscribeLog(app, lugar + TextoError(e));
        return false;
    }
    if (spool.HandleImpresora.isOpen())
        ClosePrinter(app);
    const QList<escpos::PrintedLine> lineas = escpos::printedLines(spool.HandleImpresora.memory());
    bool ok = false;
    const int columnas = app.state<AjustesImpresoras>().AnchoTicket.trimmed().toInt(&ok);
    const int ancho = ok && columnas > 0 ? columnas : 42;

    platform::PageOutput salida;
    const QString documento = esPreticket ? QStringLiteral("Preticket") : QStringLiteral("Ticket");
    const platform::PrintResult inicio =
        ComienzaImpresionPdf(app, salida, documento, nullptr, QSizeF(kAnchoRolloMm, LargoRolloMm(lineas, ancho)));
    if (!inicio) {
        EscribeLog(app, lugar + inicio.error);
        return false;
    }
    DibujaRollo(salida, lineas, ancho);
    const platform::PrintResult fin = salida.end();
    if (!fin)
        EscribeLog(app, lugar + fin.error);
    return bool(fin);
}

} // namespace tpv
