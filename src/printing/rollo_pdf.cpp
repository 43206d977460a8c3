#include "printing/rollo_pdf.h"

#include "printing/impresora_pdf.h"
#include "printing/pagina_pdf_fija.h"
#include "printing/spool_impresora.h"
#include "printing/ticket_spool.h"

#include "core/app.h"
#include "core/errores.h"
#include "core/registro_diario.h"
#include "platform/print_output.h"
#include "state/ajustes_impresoras.h"

#include <QCoreApplication>
#include <QFile>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QScopeGuard>
#include <QThread>

#include <memory>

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

namespace {

// Where each line of the roll goes on a page of `dispositivo` whose
// printable width is `ancho`: its font, the top of its rows, its scale and
// its baseline.
struct LineaRollo {
    const escpos::PrintedLine *linea = nullptr;
    QFont fuente;
    double y = 0;
    double escalaX = 1;
    double escalaY = 1;
    double base = 0;
};

// The roll's fonts for a width, a column count and a device's resolution,
// with the metrics the layout takes from them.
struct FuentesRollo {
    double ancho = -1;
    int columnas = 0;
    int ppp[2] = {0, 0};
    QFont normal, negrita;
    double alto = 0;
    double base[2] = {0, 0};

    bool sirve(const QPaintDevice &d, double a, int c) const
    {
        return ancho == a && columnas == c && ppp[0] == d.logicalDpiX() && ppp[1] == d.logicalDpiY();
    }
};

FuentesRollo haceFuentesRollo(QPaintDevice &dispositivo, double ancho, int columnas)
{
    FuentesRollo f;
    f.ancho = ancho;
    f.columnas = columnas;
    f.ppp[0] = dispositivo.logicalDpiX();
    f.ppp[1] = dispositivo.logicalDpiY();
    f.normal = fuenteRollo(dispositivo, ancho, columnas);
    f.negrita = f.normal;
    f.negrita.setBold(true);
    const QFontMetricsF normal(f.normal, &dispositivo);
    f.alto = normal.height() * kInterlineado;
    f.base[0] = normal.ascent();
    f.base[1] = QFontMetricsF(f.negrita, &dispositivo).ascent();
    return f;
}

// Fonts and a printer are thread-bound objects: those kept for the process
// serve the application's own thread (where the print queue runs), and go
// with the application object; another thread makes its own.
bool enHiloAplicacion()
{
    const QCoreApplication *a = QCoreApplication::instance();
    return a && QThread::currentThread() == a->thread();
}

struct RolloGuardado {
    std::unique_ptr<QPrinter> impresora;
    FuentesRollo fuentes;
};

RolloGuardado *&rolloGuardado()
{
    static RolloGuardado *guardado = nullptr;
    return guardado;
}

RolloGuardado &guardadoProceso()
{
    RolloGuardado *&g = rolloGuardado();
    if (!g) {
        g = new RolloGuardado;
        qAddPostRoutine([] { delete std::exchange(rolloGuardado(), nullptr); });
    }
    return *g;
}

const FuentesRollo &fuentesPara(QPaintDevice &dispositivo, double ancho, int columnas, FuentesRollo &propias)
{
    if (!enHiloAplicacion()) {
        propias = haceFuentesRollo(dispositivo, ancho, columnas);
        return propias;
    }
    FuentesRollo &kept = guardadoProceso().fuentes;
    if (!kept.sirve(dispositivo, ancho, columnas))
        kept = haceFuentesRollo(dispositivo, ancho, columnas);
    return kept;
}

QList<LineaRollo> colocaRollo(QPaintDevice &dispositivo, double ancho, const QList<escpos::PrintedLine> &lineas,
                              int columnas, QFont *normalOut = nullptr)
{
    FuentesRollo propias;
    const FuentesRollo &f = fuentesPara(dispositivo, ancho, columnas, propias);
    if (normalOut)
        *normalOut = f.normal;
    QList<LineaRollo> out;
    out.reserve(lineas.size());
    double y = 0;
    for (const auto &l : lineas) {
        LineaRollo r;
        r.linea = &l;
        r.fuente = l.bold ? f.negrita : f.normal;
        r.y = y;
        // Double width and height stretch the same glyphs, as the printer does.
        r.escalaX = l.doubleWidth ? 2.0 : 1.0;
        r.escalaY = filasDe(l);
        r.base = f.base[l.bold ? 1 : 0];
        out << r;
        y += f.alto * filasDe(l);
    }
    return out;
}

// A printer set up as the PDF output sets up a roll's page.
void paginaRollo(QPrinter &impresora, double largoMm)
{
    impresora.setOutputFormat(QPrinter::PdfFormat);
    impresora.setPageSize(QPageSize(QSizeF(kAnchoRolloMm, largoMm), QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
    impresora.setPageMargins(QMarginsF(kMargenMm, kMargenMm, kMargenMm, kMargenMm), QPageLayout::Millimeter);
}

} // namespace

void DibujaRollo(platform::PageOutput &salida, const QList<escpos::PrintedLine> &lineas, int columnas)
{
    QPainter &p = salida.painter();
    const QRectF area = salida.printer().pageLayout().paintRectPixels(salida.printer().resolution());
    p.setPen(Qt::black);
    for (const LineaRollo &l : colocaRollo(salida.printer(), area.width(), lineas, columnas)) {
        p.save();
        p.translate(0, l.y);
        p.scale(l.escalaX, l.escalaY);
        p.setFont(l.fuente);
        p.drawText(QPointF(0, l.base), l.linea->text);
        p.restore();
    }
}

std::optional<platform::PrintResult> EscribeRolloPdf(const QString &ruta, const QString &titulo,
                                                     const QList<escpos::PrintedLine> &lineas, int columnas,
                                                     const QString &parcial)
{
    // The page is only measured on the printer, never printed: one printer
    // serves every receipt (making one asks the print system for its
    // default queue).
    std::unique_ptr<QPrinter> propia;
    std::unique_ptr<QPrinter> *kept = enHiloAplicacion() ? &guardadoProceso().impresora : &propia;
    if (!*kept)
        *kept = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPrinter &impresora = **kept;
    paginaRollo(impresora, LargoRolloMm(lineas, columnas));
    const QPageLayout diseno = impresora.pageLayout();
    const int resolucion = impresora.resolution();
    PaginaPdfFija pagina;
    pagina.resolucion = resolucion;
    pagina.paginaPuntos = diseno.fullRectPoints().size();
    pagina.origenPuntos = diseno.paintRect(QPageLayout::Point).topLeft();
    pagina.titulo = titulo;
    const QRectF area = diseno.paintRectPixels(resolucion);
    for (const LineaRollo &l : colocaRollo(impresora, area.width(), lineas, columnas, &pagina.fuente))
        pagina.textos << PaginaPdfFija::Texto{l.linea->text, l.linea->bold, l.y, l.escalaX, l.escalaY, 0, l.base};
    // The engine sizes a font in whole device units.
    pagina.tamano = qRound(pagina.fuente.pointSizeF() * resolucion / 72.0);
    return EscribePaginaPdfFija(ruta, pagina, parcial);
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
        EscribeLog(app, lugar + TextoErrorRegistro(e));
        return false;
    }
    if (spool.HandleImpresora.isOpen())
        ClosePrinter(app);
    const QList<escpos::PrintedLine> lineas = escpos::printedLines(spool.HandleImpresora.memory());
    bool ok = false;
    const int columnas = app.state<AjustesImpresoras>().AnchoTicket.trimmed().toInt(&ok);
    const int ancho = ok && columnas > 0 ? columnas : 42;

    const QString documento = esPreticket ? QStringLiteral("Preticket") : QStringLiteral("Ticket");
    QString ruta;
    if (const platform::PrintResult r = RutaImpresionPdf(app, documento, ruta); !r) {
        EscribeLog(app, lugar + r.error);
        return false;
    }
    // Written under the file the printer made ahead for it, and the next
    // one made ahead once it is out.
    const QString parcial = TomaFicheroParcialPdf(app, ruta);
    const auto siguiente = qScopeGuard([&] { PreparaFicheroParcialPdf(app, CarpetaImpresionesPdf(app)); });
    // Written straight with the fonts kept for the process; a sign they
    // cannot print sends the receipt through the PDF engine.
    if (const auto escrito = EscribeRolloPdf(ruta, documento, lineas, ancho, parcial)) {
        if (!*escrito)
            EscribeLog(app, lugar + escrito->error);
        return bool(*escrito);
    }
    platform::PageOutput salida;
    const platform::PrintResult inicio =
        salida.beginPdf(parcial, documento, QSizeF(kAnchoRolloMm, LargoRolloMm(lineas, ancho)));
    if (!inicio) {
        QFile::remove(parcial);
        EscribeLog(app, lugar + inicio.error);
        return false;
    }
    DibujaRollo(salida, lineas, ancho);
    platform::PrintResult fin = salida.end();
    if (fin)
        fin = PublicaFicheroImpreso(ruta, parcial);
    else
        QFile::remove(parcial);
    if (!fin)
        EscribeLog(app, lugar + fin.error);
    return bool(fin);
}

} // namespace tpv
