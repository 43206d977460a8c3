/*
 * Draws texts, lines, boxes and pictures given in twips through a QPainter and keeps a record of
 * them. Every drawing call converts its position to device units with the resolution of the
 * painter's device, draws, and appends an element still in twips with the current page number.
 * Font and colour stay in the object between calls and across page breaks. The painter is held by
 * reference, so it must outlive the surface and be active whenever something is measured or drawn.
 */
#include "printing/superficie_pagina.h"

#include "core/fuente_impresion.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>

#include <optional>

namespace tpv {

namespace {
constexpr double kTwipsPulgadaSuperficie = 1440.0;
}

SuperficiePagina::SuperficiePagina(QPainter &painter, std::function<bool()> nuevaPagina)
    : m_painter(painter)
    , m_nuevaPagina(std::move(nuevaPagina))
    , m_fuente(FamiliaImpresion())
{
    m_fuente.setPointSizeF(9);
}

// Each axis uses its own resolution, as a device may differ between them. At 600 dpi, 720 twips
// become 720 * 600 / 1440 = 300 units.
double SuperficiePagina::aDispositivo(double twips, bool horizontal) const
{
    const QPaintDevice *d = m_painter.device();
    const double dpi = horizontal ? d->logicalDpiX() : d->logicalDpiY();
    return twips * dpi / kTwipsPulgadaSuperficie;
}

// The inverse of aDispositivo: 300 units at 600 dpi give 720 twips.
double SuperficiePagina::aTwips(double unidades, bool horizontal) const
{
    const QPaintDevice *d = m_painter.device();
    const double dpi = horizontal ? d->logicalDpiX() : d->logicalDpiY();
    return unidades * kTwipsPulgadaSuperficie / dpi;
}

void SuperficiePagina::ponFuente(const QString &nombre, double puntos, bool negrita)
{
    if (!nombre.isEmpty())
        m_fuente.setFamily(FamiliaImpresion(nombre));
    if (puntos > 0)
        m_fuente.setPointSizeF(puntos);
    // Unlike the name and the size, bold has no value that keeps the current one: false turns it
    // off.
    m_fuente.setBold(negrita);
}

double SuperficiePagina::anchoTexto(const QString &texto) const
{
    // Measured against the painter's device, not the screen, so the width agrees with what escribe
    // draws there.
    return aTwips(QFontMetricsF(m_fuente, m_painter.device()).horizontalAdvance(texto), true);
}

double SuperficiePagina::altoTexto(const QString &) const
{
    // The height of a line in the current font, whatever the text: an empty one measures the same.
    return aTwips(QFontMetricsF(m_fuente, m_painter.device()).height(), false);
}

void SuperficiePagina::escribe(double x, double y, const QString &texto)
{
    const QFontMetricsF fm(m_fuente, m_painter.device());
    m_painter.setFont(m_fuente);
    m_painter.setPen(m_color);
    // drawText places the baseline, so the ascent is added to bring the top edge of the text to y.
    m_painter.drawText(QPointF(aDispositivo(x, true), aDispositivo(y, false) + fm.ascent()), texto);
    m_elementos.append({Elemento::Texto, QRectF(x, y, anchoTexto(texto), altoTexto(texto)), texto, m_fuente, m_color,
                        m_pagina});
}

void SuperficiePagina::linea(double x1, double y1, double x2, double y2)
{
    m_painter.setPen(m_color);
    m_painter.drawLine(QPointF(aDispositivo(x1, true), aDispositivo(y1, false)),
                       QPointF(aDispositivo(x2, true), aDispositivo(y2, false)));
    // The rectangle is not normalised: a line drawn leftwards or upwards keeps its direction as a
    // negative width or height.
    m_elementos.append({Elemento::Linea, QRectF(QPointF(x1, y1), QPointF(x2, y2)), {}, m_fuente, m_color, m_pagina});
}

void SuperficiePagina::caja(const QRectF &twips, const QColor &color, bool relleno)
{
    const QRectF r(QPointF(aDispositivo(twips.left(), true), aDispositivo(twips.top(), false)),
                   QPointF(aDispositivo(twips.right(), true), aDispositivo(twips.bottom(), false)));
    // The box leaves its colour in the painter but not in m_color, which is why escribe and linea
    // set the pen themselves.
    m_painter.setPen(color);
    if (relleno)
        m_painter.fillRect(r, color);
    else
        m_painter.drawRect(r);
    m_elementos.append({relleno ? Elemento::CajaRellena : Elemento::Caja, twips, {}, m_fuente, color, m_pagina});
}

void SuperficiePagina::imagen(double x, double y, const QSizeF &twips, const QImage &img, const QString &ruta)
{
    QSizeF tam = twips;
    // A QSizeF is empty when either side is zero or less, so giving the width alone does not scale
    // in proportion; both sides then come from the picture, one pixel to one device unit. A
    // picture 600 pixels wide at 600 dpi takes 1440 twips.
    if (tam.isEmpty())
        tam = QSizeF(aTwips(img.width(), true), aTwips(img.height(), false));
    const QRectF destino(aDispositivo(x, true), aDispositivo(y, false), aDispositivo(tam.width(), true),
                         aDispositivo(tam.height(), false));
    m_painter.drawImage(destino, img);
    m_elementos.append({Elemento::Imagen, QRectF(QPointF(x, y), tam), ruta, m_fuente, m_color, m_pagina});
}

bool SuperficiePagina::saltoPagina()
{
    const bool ok = !m_nuevaPagina || m_nuevaPagina();
    // The page is counted even when the callback refuses, so later elements are recorded on the
    // new number.
    ++m_pagina;
    return ok;
}

double SuperficiePagina::anchoPagina() const { return aTwips(m_painter.device()->width(), true); }
double SuperficiePagina::altoPagina() const { return aTwips(m_painter.device()->height(), false); }

QStringList SuperficiePagina::textos() const
{
    QStringList out;
    for (const Elemento &e : m_elementos)
        if (e.tipo == Elemento::Texto)
            out << e.texto;
    return out;
}

std::optional<QColor> ColorFormato(const QString &texto)
{
    bool ok = false;
    const qlonglong v = texto.trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    const auto u = quint32(v);
    // 65280 is 0x00FF00 and gives green; 16711680 is 0xFF0000 and gives blue. Bits above the low
    // 24 are dropped, so -1 gives white.
    return QColor(int(u & 0xFF), int((u >> 8) & 0xFF), int((u >> 16) & 0xFF));
}

} // namespace tpv
