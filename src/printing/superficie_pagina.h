#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QRectF>
#include <QString>
#include <functional>
#include <optional>

class QImage;
class QPainter;

namespace tpv {

// A page being drawn, as the Windows printer object drew it: positions in
// twips (1440 to the inch, 567 to the centimetre) from the top left corner,
// a current font and colour kept between calls, texts placed by their top
// edge. It draws through a QPainter on whatever device the caller gives (a
// QPrinter on a CUPS queue, a PDF writer, an image in tests) and records
// every element it draws, so tests can check positions and texts.
class SuperficiePagina
{
public:
    // What was drawn, in twips, on which page (from 1).
    struct Elemento {
        enum Tipo { Texto, Linea, Caja, CajaRellena, Imagen };
        Tipo tipo = Texto;
        QRectF twips;      // a text: its top left corner and measured size; a line: from top left to bottom right
        QString texto;     // a text; the file of a picture
        QFont fuente;
        QColor color;
        int pagina = 1;
    };

    // The painter must be active on its device. `nuevaPagina` ends the page
    // and starts the next (QPrinter::newPage); without it a page break only
    // counts the page.
    explicit SuperficiePagina(QPainter &painter, std::function<bool()> nuevaPagina = {});

    // Font as the printer object takes it: a name, a size in points (above
    // 0) and bold. An empty name keeps the current family.
    void ponFuente(const QString &nombre, double puntos, bool negrita);
    const QFont &fuente() const { return m_fuente; }
    void ponColor(const QColor &color) { m_color = color; }
    const QColor &color() const { return m_color; }

    // Width and height in twips of a text in the current font.
    double anchoTexto(const QString &texto) const;
    double altoTexto(const QString &texto) const;

    // A text with its top left corner at (x, y).
    void escribe(double x, double y, const QString &texto);
    // A line in the current colour.
    void linea(double x1, double y1, double x2, double y2);
    // A box in the colour: outlined, or filled.
    void caja(const QRectF &twips, const QColor &color, bool relleno);
    // A picture at (x, y), scaled to the size when it is not empty.
    void imagen(double x, double y, const QSizeF &twips, const QImage &imagen, const QString &ruta);

    // Ends the page and starts the next one; false when the device refused.
    bool saltoPagina();
    int pagina() const { return m_pagina; }

    // Width and height of the printable page in twips.
    double anchoPagina() const;
    double altoPagina() const;

    // Height (twips) of the text ImprimeCampo printed last.
    double AltoUltimoTexto = 0;

    const QList<Elemento> &elementos() const { return m_elementos; }
    // The texts drawn, in order (for tests and logs).
    QStringList textos() const;

private:
    double aDispositivo(double twips, bool horizontal) const;
    double aTwips(double unidades, bool horizontal) const;

    QPainter &m_painter;
    std::function<bool()> m_nuevaPagina;
    QFont m_fuente;
    QColor m_color = Qt::black;
    int m_pagina = 1;
    QList<Elemento> m_elementos;
};

// A colour of the layouts: a decimal 24-bit RGB value with red in the low
// byte ("255" is red, "0" black). Empty or not a number: nullopt.
std::optional<QColor> ColorFormato(const QString &texto);

} // namespace tpv
