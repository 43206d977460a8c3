/*
 * Paints the till's button pictures, table symbols, plan decorations, coins and notes with
 * QPainter when they are asked for; no image files are loaded. The small painting functions work
 * on a unit square, where 0 to 1 spans the picture, and pinta() or badge() scales that square to
 * the pixels wanted. The functions in FrmDibujosMesas each map a picture number to such a drawing
 * and give a null pixmap for a number they don't know. Only numeros() keeps its results, in
 * QPixmapCache; the others paint afresh on each call. CargaImagenesTeclado() joins the two halves:
 * it finds a form's keypad buttons by their indexed names and hands them pictures from numeros().
 */
#include "ui/frm_dibujos_mesas.h"

#include "ui/touch_button.h"
#include "ui/touch_style.h"

#include <QPainter>
#include <QPainterPath>
#include <functional>
#include <QPixmapCache>
#include <QWidget>

#include <cmath>

namespace tpv::ui {

namespace {

const QColor kInk{32, 32, 32};
const QColor kGreen{40, 160, 60};
const QColor kRed{200, 45, 45};
const QColor kBlue{45, 105, 190};
const QColor kAmber{225, 160, 30};

// A new QPixmap holds undefined pixels until it is filled. The transparent fill is therefore what
// lets the drawings keep see-through corners and be laid over any button colour.
QPixmap blank(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

QPixmap glyph(const QString &text, int size, const QColor &colour, double scale = 0.7)
{
    QPixmap pixmap = blank(size);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QFont font = dialogFont(10, true);
    // The pixel size replaces the point size asked of dialogFont, so the text follows the picture
    // and not the screen's resolution. The product is cut to a whole number: 64 pixels at scale
    // 0.7 give 44.8, hence a 44-pixel font.
    font.setPixelSize(int(size * scale));
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(QRect(0, 0, size, size), Qt::AlignCenter, text);
    return pixmap;
}

// A filled circle with a white mark drawn by `mark` in a 0..1 square.
template<class Mark>
QPixmap badge(int size, const QColor &colour, Mark mark)
{
    QPixmap pixmap = blank(size);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The disc is painted in pixels, before the painter is scaled. The margin leaves room for the
    // outline, half of which falls outside the ellipse: at 48 pixels the margin is 2.88 and the
    // outline 1.44 wide, so 0.72 of it reaches into the margin.
    const double m = size * 0.06;
    painter.setPen(QPen(colour.darker(140), size * 0.03));
    painter.setBrush(colour);
    painter.drawEllipse(QRectF(m, m, size - 2 * m, size - 2 * m));
    // From here on one unit is the whole picture, and pen widths scale with it. The white pen of
    // 0.11 is about 5 pixels at 48 and 14 at 128, so a mark keeps its proportions at each size.
    painter.scale(size, size);
    QPen pen(Qt::white, 0.11, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // The mark gets a ready white pen and no brush, so polylines and points come out white without
    // further setup. It may change the painter's transform freely, because nothing is painted
    // after it.
    mark(painter);
    return pixmap;
}

QPixmap check(int size)
{
    return badge(size, kGreen, [](QPainter &p) {
        p.drawPolyline(QPolygonF({QPointF(0.28, 0.52), QPointF(0.44, 0.68), QPointF(0.73, 0.34)}));
    });
}

QPixmap cross(int size)
{
    return badge(size, kRed, [](QPainter &p) {
        p.drawLine(QPointF(0.33, 0.33), QPointF(0.67, 0.67));
        p.drawLine(QPointF(0.67, 0.33), QPointF(0.33, 0.67));
    });
}

// An arrow in a badge of `colour`: pointing left, turned a quarter clockwise
// `quarterTurns` times.
QPixmap arrowBadge(int size, const QColor &colour, int quarterTurns)
{
    return badge(size, colour, [quarterTurns](QPainter &p) {
        // The turn must be about the middle of the square. A bare rotate() turns about the top
        // left corner, and a quarter turn would send the point (0.28, 0.5) to (-0.5, 0.28),
        // outside the picture.
        p.translate(0.5, 0.5);
        p.rotate(90 * quarterTurns);
        p.translate(-0.5, -0.5);
        p.drawLine(QPointF(0.28, 0.5), QPointF(0.72, 0.5));
        p.drawPolyline(QPolygonF({QPointF(0.45, 0.32), QPointF(0.27, 0.5), QPointF(0.45, 0.68)}));
    });
}

// The back arrow and the left arrow have the same shape and differ only in colour. The turns count
// clockwise from left, so 1 points up, 2 right and 3 down.
QPixmap backArrow(int size) { return arrowBadge(size, kAmber, 0); }
QPixmap leftArrow(int size) { return arrowBadge(size, kBlue, 0); }
QPixmap upArrow(int size) { return arrowBadge(size, kBlue, 1); }
QPixmap rightArrow(int size) { return arrowBadge(size, kBlue, 2); }
QPixmap downArrow(int size) { return arrowBadge(size, kBlue, 3); }

QPixmap contextKey(int size)
{
    return badge(size, kBlue, [](QPainter &p) {
        p.drawLine(QPointF(0.3, 0.5), QPointF(0.7, 0.5));
        p.drawPolyline(QPolygonF({QPointF(0.55, 0.34), QPointF(0.71, 0.5), QPointF(0.55, 0.66)}));
    });
}

QPixmap newArticle(int size)
{
    QPixmap pixmap = blank(size);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // All coordinates and pen widths below are fractions of the picture. The box is painted first
    // so that the green disc covers its top right corner.
    painter.scale(size, size);
    // A box with a green plus on its corner.
    painter.setPen(QPen(QColor(120, 80, 30), 0.03));
    painter.setBrush(QColor(205, 160, 95));
    painter.drawRect(QRectF(0.12, 0.3, 0.56, 0.56));
    painter.drawLine(QPointF(0.12, 0.48), QPointF(0.68, 0.48));
    painter.setPen(QPen(kGreen.darker(130), 0.03));
    painter.setBrush(kGreen);
    painter.drawEllipse(QRectF(0.52, 0.1, 0.4, 0.4));
    painter.setPen(QPen(Qt::white, 0.07, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(0.72, 0.19), QPointF(0.72, 0.41));
    painter.drawLine(QPointF(0.61, 0.3), QPointF(0.83, 0.3));
    return pixmap;
}

// A picture of `size` pixels drawn by `draw` on a unit square.
template<class Draw>
QPixmap unitPicture(int size, Draw draw)
{
    // Unlike badge(), this sets no pen or brush beforehand, so `draw` starts with QPainter's
    // defaults and has to choose its own. The painter is already scaled, which makes a width of
    // 0.03 mean 3% of the picture.
    QPixmap pixmap = blank(size);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size, size);
    draw(painter);
    return pixmap;
}

// A door ajar with a green arrow leaving through it.
void puerta(QPainter &p)
{
    p.setPen(QPen(QColor(90, 60, 30), 0.03));
    p.setBrush(QColor(160, 110, 60));
    p.drawRect(QRectF(0.14, 0.1, 0.42, 0.8));
    p.setBrush(QColor(60, 40, 20));
    p.drawEllipse(QPointF(0.48, 0.52), 0.035, 0.035);
    // The arrow is painted last because it starts inside the door, at x 0.4, and has to lie over
    // the door's right edge at 0.56.
    p.setPen(QPen(kGreen, 0.1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(0.4, 0.5), QPointF(0.86, 0.5));
    p.drawPolyline(QPolygonF({QPointF(0.7, 0.34), QPointF(0.87, 0.5), QPointF(0.7, 0.66)}));
}



// A stack of coins.
void monedas(QPainter &p)
{
    p.setPen(QPen(kAmber.darker(160), 0.03));
    p.setBrush(kAmber);
    // The coins go from the bottom up, at y 0.64, 0.49, 0.34 and 0.19. Each is 0.24 high but only
    // 0.15 above the one before, so it covers part of that coin and the pile reads as a stack.
    // Counting the other way would show the undersides.
    for (int i = 0; i < 4; ++i)
        p.drawEllipse(QRectF(0.2, 0.64 - i * 0.15, 0.6, 0.24));
}

// A cash drawer pulled open.
void cajon(QPainter &p)
{
    p.setPen(QPen(kInk, 0.03));
    p.setBrush(QColor(110, 110, 120));
    p.drawRect(QRectF(0.1, 0.2, 0.8, 0.36));
    p.setBrush(QColor(170, 170, 180));
    // The drawer's front begins at y 0.5, above the cabinet's lower edge at 0.56, and is a little
    // wider than the cabinet. Painted second, it seems to stand out towards the viewer.
    p.drawRect(QRectF(0.06, 0.5, 0.88, 0.32));
    p.setBrush(kInk);
    p.drawRoundedRect(QRectF(0.38, 0.62, 0.24, 0.07), 0.03, 0.03);
}



// A save disk.
void disco(QPainter &p)
{
    p.setPen(QPen(kBlue.darker(160), 0.03));
    p.setBrush(kBlue);
    p.drawRoundedRect(QRectF(0.12, 0.12, 0.76, 0.76), 0.05, 0.05);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(0.28, 0.12, 0.44, 0.26));
    p.drawRect(QRectF(0.24, 0.54, 0.52, 0.34));
}

// A waste bin.
void papelera(QPainter &p)
{
    p.setPen(QPen(kRed.darker(150), 0.03));
    p.setBrush(kRed);
    p.drawRect(QRectF(0.16, 0.2, 0.68, 0.08));
    p.drawRect(QRectF(0.42, 0.12, 0.16, 0.08));
    p.drawPolygon(QPolygonF({QPointF(0.22, 0.3), QPointF(0.78, 0.3), QPointF(0.72, 0.9), QPointF(0.28, 0.9)}));
    p.setPen(QPen(Qt::white, 0.05, Qt::SolidLine, Qt::RoundCap));
    for (double x : {0.38, 0.5, 0.62})
        p.drawLine(QPointF(x, 0.4), QPointF(x, 0.8));
}

// A pencil writing.
void lapiz(QPainter &p)
{
    p.setPen(QPen(kAmber.darker(170), 0.03));
    p.setBrush(kAmber);
    p.drawPolygon(QPolygonF({QPointF(0.7, 0.12), QPointF(0.88, 0.3), QPointF(0.36, 0.82), QPointF(0.18, 0.64)}));
    p.setBrush(kInk);
    p.drawPolygon(QPolygonF({QPointF(0.18, 0.64), QPointF(0.36, 0.82), QPointF(0.1, 0.9)}));
}

// The pieces the key pictures are made of, each drawn on a unit square (or
// in the part of it `r` names) with the colours and line weights above.

void conPincel(QPainter &p, const QColor &fill, double width = 0.03)
{
    // Sets both outline and fill and leaves them on the painter. Callers rely on that: a later
    // setBrush() changes the fill and keeps this outline, and a later setPen() does the reverse.
    p.setPen(QPen(fill.darker(160), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(fill);
}

void trazo(QPainter &p, const QColor &colour, double width)
{
    // The counterpart of conPincel() for bare strokes. It clears the brush, so a closed shape
    // drawn next is hollow until a fill is set again. The round cap also makes drawPoint() leave a
    // round dot as wide as the pen.
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
}

// A small badge in `r` (part of the unit square) with its white mark drawn
// by `mark` on the badge's own unit square.
template<class Mark>
void insignia(QPainter &p, const QRectF &r, const QColor &colour, Mark mark)
{
    // Saving and restoring gives the caller back its transform, pen and brush, so a badge can be
    // added in the middle of a drawing. Within the pair the widths are fractions of the badge: in
    // kEsquina, 0.46 wide, the white stroke of 0.14 comes to about 0.064 of the whole picture.
    p.save();
    p.translate(r.topLeft());
    p.scale(r.width(), r.height());
    p.setPen(QPen(colour.darker(140), 0.06));
    p.setBrush(colour);
    p.drawEllipse(QRectF(0.04, 0.04, 0.92, 0.92));
    trazo(p, Qt::white, 0.14);
    mark(p);
    p.restore();
}

// The bottom right corner, where the marks go unless told otherwise. It ends at 0.98, and the disc
// inside is inset a further 4% of the badge, so its outline isn't cut off at the picture's edge.
const QRectF kEsquina(0.52, 0.52, 0.46, 0.46);

void marcaSi(QPainter &p, const QRectF &r = kEsquina)
{
    insignia(p, r, kGreen, [](QPainter &q) {
        q.drawPolyline(QPolygonF({QPointF(0.26, 0.52), QPointF(0.44, 0.7), QPointF(0.75, 0.32)}));
    });
}

void marcaNo(QPainter &p, const QRectF &r = kEsquina)
{
    insignia(p, r, kRed, [](QPainter &q) {
        q.drawLine(QPointF(0.32, 0.32), QPointF(0.68, 0.68));
        q.drawLine(QPointF(0.68, 0.32), QPointF(0.32, 0.68));
    });
}

void marcaMas(QPainter &p, const QColor &colour, const QRectF &r = kEsquina)
{
    insignia(p, r, colour, [](QPainter &q) {
        q.drawLine(QPointF(0.5, 0.26), QPointF(0.5, 0.74));
        q.drawLine(QPointF(0.26, 0.5), QPointF(0.74, 0.5));
    });
}

// The head of an arrow arriving at `b` going in direction `angle`.
void punta(QPainter &p, QPointF b, double angle, double width)
{
    // Draws with whatever pen is current, so the caller sets colour and width first. Two strokes
    // go back from the tip, 0.6 radians (about 34 degrees) to either side of the reverse
    // direction. Their length follows the stroke: a width of 0.1 gives strokes of 0.22, so thick
    // arrows keep a visible head.
    const double head = width * 2.2;
    for (double side : {-1.0, 1.0}) {
        const double t = angle + M_PI + side * 0.6;
        p.drawLine(b, QPointF(b.x() + std::cos(t) * head, b.y() + std::sin(t) * head));
    }
}

// An arrow from `a` to `b` with its head at `b`.
void flecha(QPainter &p, QPointF a, QPointF b, const QColor &colour, double width = 0.08)
{
    trazo(p, colour, width);
    p.drawLine(a, b);
    // Angles are taken in painter coordinates, where y grows downwards, and punta() uses the same
    // sense. An arrow from (0.22, 0.26) to (0.8, 0.26) has angle 0, and its head strokes run back
    // to the left, one above and one below the shaft.
    punta(p, b, std::atan2(b.y() - a.y(), b.x() - a.x()), width);
}

// An arrow turning round a circle: repeat, reload.
void flechaCircular(QPainter &p, const QRectF &r, const QColor &colour, double width = 0.08)
{
    trazo(p, colour, width);
    // Qt measures arcs in sixteenths of a degree, counterclockwise from three o'clock. Starting at
    // 60 and sweeping 280 degrees ends at 340, which leaves a gap of 80 degrees at the upper right
    // for the head.
    constexpr int desde = 60, barrido = 280;
    p.drawArc(r, desde * 16, barrido * 16);
    const double fin = (desde + barrido) * M_PI / 180;
    // The sine is subtracted because arc angles grow counterclockwise while y grows downwards. At
    // 340 degrees the sine is about -0.34, so the end lies a little below the centre on the right.
    // The head's direction is the derivative of this same point, (-sin, -cos); changing one
    // formula without the other would twist the head off the curve.
    const QPointF end(r.center().x() + r.width() / 2 * std::cos(fin), r.center().y() - r.height() / 2 * std::sin(fin));
    punta(p, end, std::atan2(-std::cos(fin), -std::sin(fin)), width);
}

// A sheet of paper with lines of print; `dientes` gives it a torn bottom
// edge (a till's receipt).
void hoja(QPainter &p, const QRectF &r, bool dientes)
{
    conPincel(p, Qt::white);
    // Only the white fill of conPincel() is kept. Its outline would be a darker shade of white,
    // that is grey, so the ink colour replaces it.
    p.setPen(QPen(kInk, 0.03, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPolygonF borde({r.topLeft(), r.topRight()});
    if (dientes) {
        const int n = 5;
        const double w = r.width() / n;
        borde << QPointF(r.right(), r.bottom());
        // Walks the bottom edge from right to left. Each tooth adds a point 0.05 up at its middle
        // and one back on the edge at its end, and the fifth ends on the bottom left corner, from
        // where drawPolygon() closes the shape. The depth of 0.05 is fixed, not a share of `r`.
        for (int i = 0; i < n; ++i)
            borde << QPointF(r.right() - (i + 0.5) * w, r.bottom() - 0.05) << QPointF(r.right() - (i + 1) * w, r.bottom());
    } else {
        borde << r.bottomRight() << r.bottomLeft();
    }
    p.drawPolygon(borde);
    trazo(p, QColor(150, 150, 150), 0.03);
    // The number of printed lines follows from the height. The receipt of papelTicket(), from 0.08
    // to 0.88, gets six, at 0.2 to 0.7; the sheet in the printer, from 0.08 to 0.48, gets two, at
    // 0.2 and 0.3. The limit of 0.1 above the bottom keeps print clear of the teeth.
    for (double y = r.top() + 0.12; y < r.bottom() - 0.1; y += 0.1)
        p.drawLine(QPointF(r.left() + r.width() * 0.18, y), QPointF(r.right() - r.width() * 0.18, y));
}

void papelTicket(QPainter &p) { hoja(p, QRectF(0.22, 0.08, 0.5, 0.8), true); }

void impresora(QPainter &p, const QRectF &r = QRectF(0, 0, 1, 1))
{
    p.save();
    p.translate(r.topLeft());
    p.scale(r.width(), r.height());
    // The paper comes first and reaches down to 0.48, while the body painted next starts at 0.38.
    // The overlap makes the sheet look fed into the machine.
    hoja(p, QRectF(0.28, 0.08, 0.44, 0.4), false);
    conPincel(p, QColor(110, 110, 120));
    p.drawRoundedRect(QRectF(0.1, 0.38, 0.8, 0.34), 0.06, 0.06);
    conPincel(p, QColor(170, 170, 180));
    p.drawRect(QRectF(0.24, 0.62, 0.52, 0.26));
    p.setPen(Qt::NoPen);
    p.setBrush(kGreen);
    p.drawEllipse(QPointF(0.8, 0.47), 0.035, 0.035);
    p.restore();
}

void lupa(QPainter &p)
{
    trazo(p, QColor(90, 60, 30), 0.12);
    // The handle starts at (0.6, 0.6), about 0.25 from the lens's centre and so within its radius
    // of 0.27. The lens is painted afterwards and hides that end.
    p.drawLine(QPointF(0.6, 0.6), QPointF(0.86, 0.86));
    p.setPen(QPen(kInk, 0.06));
    p.setBrush(QColor(190, 220, 245));
    p.drawEllipse(QPointF(0.42, 0.42), 0.27, 0.27);
}

void rueda(QPainter &p)
{
    conPincel(p, QColor(130, 130, 140));
    QPainterPath dientes;
    for (int i = 0; i < 8; ++i) {
        // Each tooth is the same rectangle above the centre, turned by a further 45 degrees.
        // Without the save and restore the translations and turns would pile up from one tooth to
        // the next.
        p.save();
        p.translate(0.5, 0.5);
        p.rotate(i * 45);
        p.drawRoundedRect(QRectF(-0.09, -0.44, 0.18, 0.2), 0.03, 0.03);
        p.restore();
    }
    // The disc's radius of 0.29 reaches past the teeth's inner ends, 0.24 from the centre, and so
    // joins them into one wheel. It has to be painted after them.
    p.drawEllipse(QPointF(0.5, 0.5), 0.29, 0.29);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(0.5, 0.5), 0.11, 0.11);
}

// The figure is built round the origin, from -0.35 at the top of the head to 0.4 at the shoulders,
// then moved to `at` and scaled. The outline shrinks with it. At the default place the shoulders
// end at y 0.9.
void persona(QPainter &p, const QColor &colour = kBlue, QPointF at = {0.5, 0.5}, double scale = 1)
{
    p.save();
    p.translate(at);
    p.scale(scale, scale);
    conPincel(p, colour);
    p.drawEllipse(QPointF(0, -0.18), 0.17, 0.17);
    QPainterPath hombros;
    hombros.moveTo(-0.34, 0.4);
    hombros.cubicTo(-0.34, 0.02, 0.34, 0.02, 0.34, 0.4);
    hombros.closeSubpath();
    p.drawPath(hombros);
    p.restore();
}

// A waiter: the head, a dark jacket over a white shirt and a bow tie.
void camarero(QPainter &p)
{
    conPincel(p, QColor(230, 190, 150));
    p.drawEllipse(QPointF(0.5, 0.3), 0.16, 0.16);
    conPincel(p, QColor(45, 45, 55));
    QPainterPath chaqueta;
    chaqueta.moveTo(0.14, 0.94);
    chaqueta.cubicTo(0.14, 0.52, 0.86, 0.52, 0.86, 0.94);
    chaqueta.closeSubpath();
    p.drawPath(chaqueta);
    // Shirt and bow tie are layered over the jacket, so their order matters. They use a thinner
    // outline of 0.02, and the two red triangles share the point (0.5, 0.6), which is the knot.
    conPincel(p, Qt::white, 0.02);
    p.drawPolygon(QPolygonF({QPointF(0.4, 0.55), QPointF(0.6, 0.55), QPointF(0.5, 0.9)}));
    conPincel(p, kRed, 0.02);
    p.drawPolygon(QPolygonF({QPointF(0.4, 0.54), QPointF(0.5, 0.6), QPointF(0.4, 0.66)}));
    p.drawPolygon(QPolygonF({QPointF(0.6, 0.54), QPointF(0.5, 0.6), QPointF(0.6, 0.66)}));
}

void olla(QPainter &p)
{
    trazo(p, QColor(150, 150, 160), 0.04);
    for (double x : {0.38, 0.5, 0.62}) {
        QPainterPath vapor;
        vapor.moveTo(x, 0.4);
        // The two control points pull to opposite sides of `x`, which bends each wisp of steam
        // into an S that ends straight above its start.
        vapor.cubicTo(x - 0.06, 0.32, x + 0.06, 0.26, x, 0.16);
        p.drawPath(vapor);
    }
    conPincel(p, QColor(120, 125, 135));
    p.drawRoundedRect(QRectF(0.2, 0.46, 0.6, 0.38), 0.06, 0.06);
    p.drawRect(QRectF(0.14, 0.44, 0.72, 0.06));
    p.drawRect(QRectF(0.06, 0.54, 0.1, 0.05));
    p.drawRect(QRectF(0.84, 0.54, 0.1, 0.05));
}

void mesaVista(QPainter &p, QPointF c, double r, const QColor &colour)
{
    conPincel(p, colour.darker(125), 0.02);
    for (int i = 0; i < 4; ++i) {
        const double a = M_PI / 2 * i;
        // The four chairs sit a quarter turn apart at 1.45 radii, each 0.4 radii large. They leave
        // a gap of 0.05 radii to the table and the symbol reaches 1.85 radii from its centre. Keep
        // that in mind when placing one: radius 0.12 at x 0.24, as in traspasoMesas(), stretches
        // to 0.018 before the outline.
        p.drawEllipse(QPointF(c.x() + std::cos(a) * r * 1.45, c.y() + std::sin(a) * r * 1.45), r * 0.4, r * 0.4);
    }
    conPincel(p, colour, 0.02);
    p.drawEllipse(c, r, r);
}

void plano(QPainter &p)
{
    conPincel(p, QColor(235, 225, 200));
    p.drawRoundedRect(QRectF(0.06, 0.06, 0.88, 0.88), 0.06, 0.06);
    mesaVista(p, {0.3, 0.3}, 0.11, kGreen);
    mesaVista(p, {0.7, 0.3}, 0.11, QColor(220, 200, 40));
    mesaVista(p, {0.3, 0.7}, 0.11, kGreen);
    mesaVista(p, {0.7, 0.7}, 0.11, kRed);
}

void traspasoMesas(QPainter &p)
{
    mesaVista(p, {0.24, 0.68}, 0.12, QColor(220, 200, 40));
    mesaVista(p, {0.76, 0.68}, 0.12, kGreen);
    flecha(p, {0.22, 0.26}, {0.8, 0.26}, kBlue, 0.09);
}

void cajaRegistradora(QPainter &p)
{
    conPincel(p, QColor(60, 60, 70));
    p.drawRect(QRectF(0.3, 0.1, 0.4, 0.16));
    p.setBrush(QColor(120, 220, 140));
    p.drawRect(QRectF(0.34, 0.13, 0.32, 0.1));
    conPincel(p, QColor(130, 130, 140));
    p.drawPolygon(QPolygonF({QPointF(0.14, 0.66), QPointF(0.22, 0.32), QPointF(0.78, 0.32), QPointF(0.86, 0.66)}));
    p.setBrush(Qt::white);
    // Two rows of four keys with a step of 0.11 across, the last ending at 0.69. The sloping front
    // narrows to 0.22 to 0.78 at the top, so a fifth key to the right would end at 0.8 and stick
    // out.
    for (int fila = 0; fila < 2; ++fila)
        for (int i = 0; i < 4; ++i)
            p.drawRect(QRectF(0.29 + i * 0.11, 0.38 + fila * 0.12, 0.07, 0.07));
    conPincel(p, QColor(170, 170, 180));
    p.drawRect(QRectF(0.08, 0.66, 0.84, 0.22));
    p.setBrush(kInk);
    p.drawRect(QRectF(0.42, 0.75, 0.16, 0.04));
}

void bolsa(QPainter &p)
{
    trazo(p, QColor(120, 80, 30), 0.05);
    // A span of 180 degrees from three o'clock is the upper half of the ellipse. Its ends lie at y
    // 0.27, just above the bag's top edge at 0.3, so the handle meets the bag.
    p.drawArc(QRectF(0.34, 0.1, 0.32, 0.34), 0, 180 * 16);
    conPincel(p, QColor(205, 160, 95));
    p.drawPolygon(QPolygonF({QPointF(0.18, 0.3), QPointF(0.82, 0.3), QPointF(0.88, 0.9), QPointF(0.12, 0.9)}));
    marcaSi(p, QRectF(0.32, 0.44, 0.36, 0.36));
}

void teclado(QPainter &p)
{
    conPincel(p, QColor(110, 110, 120));
    p.drawRoundedRect(QRectF(0.06, 0.24, 0.88, 0.52), 0.06, 0.06);
    p.setBrush(Qt::white);
    p.setPen(QPen(kInk, 0.015));
    for (int fila = 0; fila < 3; ++fila)
        for (int i = 0; i < 7; ++i)
            p.drawRect(QRectF(0.12 + i * 0.112, 0.3 + fila * 0.1, 0.08, 0.07));
    p.drawRect(QRectF(0.28, 0.6, 0.44, 0.08));
}

void plato(QPainter &p)
{
    conPincel(p, Qt::white);
    p.setPen(QPen(kInk, 0.03));
    p.drawEllipse(QPointF(0.5, 0.5), 0.3, 0.3);
    p.drawEllipse(QPointF(0.5, 0.5), 0.2, 0.2);
    trazo(p, QColor(120, 120, 130), 0.05);
    p.drawLine(QPointF(0.1, 0.22), QPointF(0.1, 0.82));
    for (double x : {0.06, 0.1, 0.14})
        p.drawLine(QPointF(x, 0.14), QPointF(x, 0.3));
    p.drawLine(QPointF(0.9, 0.14), QPointF(0.9, 0.82));
    p.setBrush(QColor(120, 120, 130));
    // A chord from 90 degrees over a further 180 is the left half of the ellipse. Its straight
    // side lies on the handle's line at x 0.9, which gives the knife a blade on one side only.
    p.drawChord(QRectF(0.84, 0.14, 0.12, 0.36), 90 * 16, 180 * 16);
}

void rayo(QPainter &p)
{
    conPincel(p, kAmber);
    p.drawPolygon(QPolygonF({QPointF(0.58, 0.06), QPointF(0.22, 0.56), QPointF(0.46, 0.56), QPointF(0.38, 0.94),
                             QPointF(0.78, 0.4), QPointF(0.54, 0.4)}));
}

void tarjeta(QPainter &p)
{
    conPincel(p, kBlue);
    p.drawRoundedRect(QRectF(0.08, 0.22, 0.84, 0.56), 0.06, 0.06);
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    p.drawRect(QRectF(0.08, 0.32, 0.84, 0.1));
    p.setBrush(kAmber);
    p.drawRoundedRect(QRectF(0.16, 0.5, 0.14, 0.11), 0.02, 0.02);
    trazo(p, Qt::white, 0.04);
    p.drawLine(QPointF(0.4, 0.66), QPointF(0.82, 0.66));
}

// A loyalty card: the card with a gold star in its corner.
void tarjetaPuntos(QPainter &p)
{
    tarjeta(p);
    QPolygonF estrella;
    // Ten corners, 36 degrees apart, alternate between radius 0.21 and 0.09, which gives five
    // points. The start at minus a quarter turn puts the first point straight up, at y 0.09,
    // because y grows downwards.
    for (int i = 0; i < 10; ++i) {
        const double r = i % 2 ? 0.09 : 0.21;
        const double a = -M_PI / 2 + i * M_PI / 5;
        estrella << QPointF(0.74 + r * std::cos(a), 0.3 + r * std::sin(a));
    }
    p.setPen(QPen(kAmber.darker(150), 0.02));
    p.setBrush(kAmber);
    p.drawPolygon(estrella);
}

void salvavidas(QPainter &p)
{
    QPainterPath aro;
    aro.addEllipse(QPointF(0.5, 0.5), 0.4, 0.4);
    // The path's default odd-even fill leaves the area inside both circles empty. Filling two
    // separate ellipses would paint the middle as well.
    aro.addEllipse(QPointF(0.5, 0.5), 0.2, 0.2);
    p.setPen(QPen(kRed.darker(150), 0.03));
    p.setBrush(kRed);
    p.drawPath(aro);
    p.setBrush(Qt::white);
    for (int i = 0; i < 4; ++i)
        p.drawPie(QRectF(0.1, 0.1, 0.8, 0.8), (i * 90 + 25) * 16, 40 * 16);
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(0.5, 0.5), 0.2, 0.2);
}

void sobre(QPainter &p)
{
    conPincel(p, Qt::white);
    p.setPen(QPen(kInk, 0.04, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawRect(QRectF(0.1, 0.24, 0.8, 0.52));
    p.drawPolyline(QPolygonF({QPointF(0.1, 0.24), QPointF(0.5, 0.56), QPointF(0.9, 0.24)}));
}

void reloj(QPainter &p)
{
    conPincel(p, Qt::white);
    p.setPen(QPen(kBlue.darker(130), 0.08));
    p.drawEllipse(QPointF(0.5, 0.5), 0.38, 0.38);
    trazo(p, kInk, 0.07);
    p.drawLine(QPointF(0.5, 0.5), QPointF(0.5, 0.26));
    p.drawLine(QPointF(0.5, 0.5), QPointF(0.68, 0.58));
}

void calculadora(QPainter &p)
{
    conPincel(p, QColor(90, 90, 100));
    p.drawRoundedRect(QRectF(0.2, 0.08, 0.6, 0.84), 0.06, 0.06);
    p.setBrush(QColor(120, 220, 140));
    p.drawRect(QRectF(0.28, 0.15, 0.44, 0.16));
    p.setBrush(Qt::white);
    for (int fila = 0; fila < 4; ++fila)
        for (int i = 0; i < 3; ++i)
            p.drawRect(QRectF(0.28 + i * 0.155, 0.38 + fila * 0.13, 0.11, 0.09));
}

void nota(QPainter &p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    p.drawEllipse(QPointF(0.3, 0.74), 0.13, 0.1);
    p.drawEllipse(QPointF(0.7, 0.64), 0.13, 0.1);
    // Both stems and the beam are one outline of eight points, so there are no seams between them.
    // The stems end at the height of the note heads' centres, which are painted in the same blue
    // without an outline.
    p.drawPolygon(QPolygonF({QPointF(0.38, 0.74), QPointF(0.38, 0.22), QPointF(0.8, 0.12), QPointF(0.8, 0.64),
                             QPointF(0.76, 0.64), QPointF(0.76, 0.28), QPointF(0.42, 0.36), QPointF(0.42, 0.74)}));
}

void pantalla(QPainter &p)
{
    conPincel(p, QColor(70, 70, 80));
    p.drawRoundedRect(QRectF(0.08, 0.14, 0.84, 0.56), 0.04, 0.04);
    p.setBrush(QColor(150, 200, 240));
    p.drawRect(QRectF(0.14, 0.2, 0.72, 0.44));
    conPincel(p, QColor(110, 110, 120));
    p.drawRect(QRectF(0.44, 0.7, 0.12, 0.1));
    p.drawRoundedRect(QRectF(0.28, 0.8, 0.44, 0.06), 0.02, 0.02);
    trazo(p, Qt::white, 0.04);
    for (double y : {0.32, 0.42, 0.52})
        p.drawLine(QPointF(0.22, y), QPointF(0.6, y));
}

void cajaCarton(QPainter &p, const QRectF &r = QRectF(0.14, 0.38, 0.72, 0.5))
{
    conPincel(p, QColor(205, 160, 95));
    p.setPen(QPen(QColor(120, 80, 30), 0.03));
    p.drawRect(r);
    p.drawLine(QPointF(r.left(), r.top() + r.height() * 0.3), QPointF(r.right(), r.top() + r.height() * 0.3));
}

void portapapeles(QPainter &p)
{
    conPincel(p, QColor(160, 110, 60));
    p.drawRoundedRect(QRectF(0.18, 0.1, 0.64, 0.82), 0.05, 0.05);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(0.25, 0.18, 0.5, 0.68));
    conPincel(p, QColor(130, 130, 140));
    p.drawRoundedRect(QRectF(0.38, 0.05, 0.24, 0.1), 0.03, 0.03);
    for (int i = 0; i < 3; ++i) {
        // The rows are 0.17 apart, at 0.32, 0.49 and 0.66. The pen is set twice in every round
        // because the green tick and the grey line beside it share the painter.
        const double y = 0.32 + i * 0.17;
        trazo(p, kGreen, 0.045);
        p.drawPolyline(QPolygonF({QPointF(0.3, y), QPointF(0.35, y + 0.05), QPointF(0.43, y - 0.04)}));
        trazo(p, QColor(150, 150, 150), 0.035);
        p.drawLine(QPointF(0.5, y), QPointF(0.68, y));
    }
}

void bote(QPainter &p)
{
    conPincel(p, QColor(190, 225, 240));
    p.drawRoundedRect(QRectF(0.22, 0.24, 0.56, 0.66), 0.1, 0.1);
    conPincel(p, QColor(130, 130, 140));
    p.drawRect(QRectF(0.26, 0.16, 0.48, 0.1));
    conPincel(p, kAmber);
    p.drawEllipse(QRectF(0.3, 0.66, 0.4, 0.16));
    p.drawEllipse(QRectF(0.3, 0.56, 0.4, 0.16));
}

void porcentaje(QPainter &p)
{
    conPincel(p, kRed);
    p.drawPolygon(QPolygonF({QPointF(0.1, 0.5), QPointF(0.32, 0.2), QPointF(0.9, 0.2), QPointF(0.9, 0.8), QPointF(0.32, 0.8)}));
    trazo(p, Qt::white, 0.06);
    // trazo() has cleared the brush, so the two circles of the percent sign come out as rings on
    // the red tag and are not filled.
    p.drawLine(QPointF(0.46, 0.7), QPointF(0.76, 0.3));
    p.drawEllipse(QPointF(0.47, 0.36), 0.06, 0.06);
    p.drawEllipse(QPointF(0.75, 0.64), 0.06, 0.06);
}

void etiquetaPrecio(QPainter &p)
{
    conPincel(p, kAmber);
    p.drawPolygon(QPolygonF({QPointF(0.08, 0.5), QPointF(0.28, 0.26), QPointF(0.74, 0.26), QPointF(0.74, 0.74), QPointF(0.28, 0.74)}));
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(0.26, 0.5), 0.04, 0.04);
    flechaCircular(p, QRectF(0.58, 0.52, 0.36, 0.36), kBlue, 0.06);
}

void carta(QPainter &p)
{
    conPincel(p, QColor(140, 40, 40));
    p.drawRoundedRect(QRectF(0.18, 0.08, 0.64, 0.84), 0.04, 0.04);
    p.setBrush(QColor(250, 240, 215));
    p.drawRect(QRectF(0.24, 0.14, 0.52, 0.72));
    trazo(p, kInk, 0.035);
    for (double y : {0.3, 0.44, 0.58, 0.72})
        p.drawLine(QPointF(0.32, y), QPointF(0.68, y));
}

void informacion(QPainter &p)
{
    insignia(p, QRectF(0.06, 0.06, 0.88, 0.88), kBlue, [](QPainter &q) {
        q.drawLine(QPointF(0.5, 0.46), QPointF(0.5, 0.74));
        // With the badge's round pen a single point becomes a dot as wide as the stroke, here the
        // dot of the i.
        q.drawPoint(QPointF(0.5, 0.28));
    });
}

void encendido(QPainter &p)
{
    insignia(p, QRectF(0.06, 0.06, 0.88, 0.88), kRed, [](QPainter &q) {
        // The arc starts at 120 degrees and sweeps 300, ending at 60. The 60 degrees left open are
        // centred on the top, where the upright stroke of the power sign passes through.
        q.drawArc(QRectF(0.27, 0.3, 0.46, 0.46), 120 * 16, 300 * 16);
        q.drawLine(QPointF(0.5, 0.22), QPointF(0.5, 0.5));
    });
}

void campana(QPainter &p)
{
    conPincel(p, kAmber);
    QPainterPath c;
    c.moveTo(0.2, 0.74);
    c.lineTo(0.28, 0.62);
    c.lineTo(0.28, 0.42);
    c.cubicTo(0.28, 0.18, 0.72, 0.18, 0.72, 0.42);
    c.lineTo(0.72, 0.62);
    c.lineTo(0.8, 0.74);
    c.closeSubpath();
    p.drawPath(c);
    p.drawEllipse(QPointF(0.5, 0.8), 0.07, 0.07);
    marcaMas(p, kGreen, QRectF(0.58, 0.06, 0.38, 0.38));
}

// The ridges of a fingertip, open at the bottom.
void huellaDactilar(QPainter &p)
{
    trazo(p, QColor(90, 70, 60), 0.04);
    for (int i = 0; i < 5; ++i) {
        // The ridges widen from radius 0.06 to 0.38 and are 15% taller than wide. Each starts 8
        // degrees later and spans 16 degrees less than the one inside it, so all stay centred on
        // the top. The opening below grows from 80 degrees on the innermost to 144 on the
        // outermost.
        const double r = 0.06 + i * 0.08;
        p.drawArc(QRectF(0.5 - r, 0.5 - r * 1.15, 2 * r, 2.3 * r), -50 * 16 + i * 8 * 16, 280 * 16 - i * 16 * 16);
    }
}

void borraTexto(QPainter &p)
{
    conPincel(p, QColor(230, 230, 235));
    p.setPen(QPen(kInk, 0.04, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolygon(QPolygonF({QPointF(0.06, 0.5), QPointF(0.3, 0.24), QPointF(0.92, 0.24), QPointF(0.92, 0.76), QPointF(0.3, 0.76)}));
    trazo(p, kRed, 0.08);
    p.drawLine(QPointF(0.46, 0.38), QPointF(0.72, 0.62));
    p.drawLine(QPointF(0.72, 0.38), QPointF(0.46, 0.62));
}

void calendario(QPainter &p)
{
    conPincel(p, Qt::white);
    p.setPen(QPen(kInk, 0.03));
    p.drawRoundedRect(QRectF(0.12, 0.16, 0.76, 0.72), 0.05, 0.05);
    p.setBrush(kRed);
    p.drawRect(QRectF(0.12, 0.16, 0.76, 0.16));
    trazo(p, kInk, 0.05);
    p.drawLine(QPointF(0.3, 0.1), QPointF(0.3, 0.22));
    p.drawLine(QPointF(0.7, 0.1), QPointF(0.7, 0.22));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(150, 150, 150));
    for (int fila = 0; fila < 3; ++fila)
        for (int i = 0; i < 4; ++i)
            p.drawRect(QRectF(0.2 + i * 0.16, 0.4 + fila * 0.15, 0.09, 0.08));
}

void parking(QPainter &p)
{
    conPincel(p, kBlue);
    p.drawRoundedRect(QRectF(0.12, 0.12, 0.76, 0.76), 0.12, 0.12);
    trazo(p, Qt::white, 0.12);
    // The letter is a single open stroke: up the stem, round the bowl and back to the stem. It
    // needs the empty brush left by trazo(), since a fill would close the bowl.
    QPainterPath letra;
    letra.moveTo(0.4, 0.74);
    letra.lineTo(0.4, 0.28);
    letra.lineTo(0.54, 0.28);
    letra.cubicTo(0.72, 0.28, 0.72, 0.54, 0.54, 0.54);
    letra.lineTo(0.4, 0.54);
    p.drawPath(letra);
}

void opcion(QPainter &p)
{
    insignia(p, QRectF(0.06, 0.06, 0.88, 0.88), kBlue, [](QPainter &q) {
        // insignia() hands over a white stroke pen without a brush. The three dots need the
        // opposite, and the change ends with insignia()'s restore.
        q.setPen(Qt::NoPen);
        q.setBrush(Qt::white);
        for (double x : {0.3, 0.5, 0.7})
            q.drawEllipse(QPointF(x, 0.5), 0.065, 0.065);
    });
}

void ampliar(QPainter &p, bool abre)
{
    conPincel(p, QColor(230, 230, 235));
    p.setPen(QPen(kInk, 0.04));
    p.drawRect(QRectF(0.14, 0.14, 0.72, 0.72));
    // With `abre` the arrows are green and run outwards from near the middle; without it they are
    // blue and run inwards from the corners.
    const QColor c = abre ? kGreen : kBlue;
    if (abre) {
        flecha(p, {0.4, 0.4}, {0.24, 0.24}, c, 0.07);
        flecha(p, {0.6, 0.6}, {0.76, 0.76}, c, 0.07);
    } else {
        flecha(p, {0.24, 0.24}, {0.42, 0.42}, c, 0.07);
        flecha(p, {0.76, 0.76}, {0.58, 0.58}, c, 0.07);
    }
}

void fusion(QPainter &p)
{
    hoja(p, QRectF(0.06, 0.1, 0.3, 0.42), false);
    hoja(p, QRectF(0.06, 0.52, 0.3, 0.42), false);
    hoja(p, QRectF(0.62, 0.3, 0.32, 0.46), false);
    flecha(p, {0.38, 0.32}, {0.58, 0.5}, kBlue, 0.06);
    flecha(p, {0.38, 0.72}, {0.58, 0.54}, kBlue, 0.06);
}

void entradaSalida(QPainter &p)
{
    flecha(p, {0.12, 0.34}, {0.86, 0.34}, kGreen, 0.1);
    flecha(p, {0.88, 0.68}, {0.14, 0.68}, kRed, 0.1);
}

void documentos(QPainter &p)
{
    // The sheets are painted from back to front, each starting 0.1 further left and 0.1 lower, so
    // only the last shows in full.
    hoja(p, QRectF(0.34, 0.06, 0.5, 0.64), false);
    hoja(p, QRectF(0.24, 0.16, 0.5, 0.64), false);
    hoja(p, QRectF(0.14, 0.26, 0.5, 0.66), false);
}

void personas(QPainter &p)
{
    persona(p, kGreen, {0.66, 0.46}, 0.8);
    persona(p, kBlue, {0.36, 0.56}, 0.85);
}

// `draw` in the part `r` of the unit square.
void candado(QPainter &p)
{
    trazo(p, QColor(120, 120, 120), 0.09);
    p.drawArc(QRectF(0.3, 0.14, 0.4, 0.44), 0, 180 * 16);
    // The arc ends at y 0.36, and the two straight legs carry the shackle down to 0.46. The body,
    // painted afterwards from 0.44, hides their ends.
    p.drawLine(QPointF(0.3, 0.36), QPointF(0.3, 0.46));
    p.drawLine(QPointF(0.7, 0.36), QPointF(0.7, 0.46));
    conPincel(p, kAmber);
    p.drawRoundedRect(QRectF(0.2, 0.44, 0.6, 0.44), 0.06, 0.06);
    conPincel(p, kAmber.darker(170));
    p.drawEllipse(QPointF(0.5, 0.62), 0.05, 0.05);
    p.drawRect(QRectF(0.48, 0.64, 0.04, 0.12));
}

void casilla(QPainter &p)
{
    conPincel(p, Qt::white, 0.05);
    p.drawRoundedRect(QRectF(0.18, 0.18, 0.64, 0.64), 0.08, 0.08);
}

// Fits a whole drawing into part of another by mapping the unit square onto `r`; strokes shrink
// along with it. If `r` isn't square the drawing is stretched. The restore matters when more is
// painted afterwards with the same painter.
void enParte(QPainter &p, const QRectF &r, void (*draw)(QPainter &))
{
    p.save();
    p.translate(r.topLeft());
    p.scale(r.width(), r.height());
    draw(p);
    p.restore();
}

using Pintor = void (*)(QPainter &);

// A picture of `size` pixels: `draw`, and over it `over` when given.
QPixmap pinta(int size, Pintor draw, Pintor over = nullptr)
{
    // Both functions share one painter, so `over` meets the pen and brush `draw` left behind and
    // has to set its own. A function used as `draw` must undo any transform it makes, or the
    // second picture lands in the wrong place. As Pintor is a plain function pointer, only
    // functions of this exact form and lambdas without captures fit.
    return unitPicture(size, [draw, over](QPainter &p) {
        draw(p);
        if (over)
            over(p);
    });
}

// Takes no rectangle, unlike marcaSi() and marcaNo(), so it can be passed to pinta() directly.
// Default arguments aren't part of a function pointer's type, which is why those two are wrapped
// in lambdas at their calls.
void marcaMenos(QPainter &p)
{
    insignia(p, kEsquina, kRed, [](QPainter &q) { q.drawLine(QPointF(0.28, 0.5), QPointF(0.72, 0.5)); });
}

void marcaVuelve(QPainter &p)
{
    insignia(p, kEsquina, kAmber, [](QPainter &q) {
        q.drawLine(QPointF(0.28, 0.5), QPointF(0.72, 0.5));
        q.drawPolyline(QPolygonF({QPointF(0.45, 0.32), QPointF(0.27, 0.5), QPointF(0.45, 0.68)}));
    });
}

// A 96-pixel picture drawn on a unit square.
QPixmap unitDrawing(const std::function<void(QPainter &)> &draw)
{
    constexpr int size = 96;
    QPixmap pixmap = blank(size);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size, size);
    draw(painter);
    return pixmap;
}

// A table seen from above: shape (index - 1) % 4 is a square, a round, a
// long and an oval table, with 2 + (index - 1) / 4 chairs around it, in the
// state's colour; style 2 is flat, any other shaded with an outline.
QPixmap tableDrawing(int index, const QColor &colour, bool flat)
{
    // The limit of 32 is eight chair counts times four shapes. Number 1 is a square table with 2
    // chairs, 7 a long one with 3, since 6 % 4 is 2 and 2 + 6 / 4 is 3, and 32 an oval one with 9.
    if (index < 1 || index > 32)
        return {};
    // Capturing by reference is sound here because unitDrawing() runs the function before it
    // returns and doesn't keep it.
    return unitDrawing([&](QPainter &painter) {
        const int shape = (index - 1) % 4;
        const int chairs = 2 + (index - 1) / 4;
        const bool round = shape == 1 || shape == 3;
        const QRectF top = shape == 2 ? QRectF(0.08, 0.3, 0.84, 0.4)
                           : shape == 3 ? QRectF(0.12, 0.24, 0.76, 0.52)
                                        : QRectF(0.2, 0.2, 0.6, 0.6);
        painter.setPen(flat ? Qt::NoPen : QPen(colour.darker(170), 0.02));
        painter.setBrush(colour.darker(125));
        // The chairs, evenly round the table's edge.
        const QPointF centre = top.center();
        for (int i = 0; i < chairs; ++i) {
            // The first chair is at the top, and the others follow clockwise because y grows
            // downwards. They stand on an ellipse 0.07 outside the table's half width and half
            // height, even round a square top. They are painted before the top, which covers
            // whatever of a chair reaches under it.
            const double angle = 2 * M_PI * i / chairs - M_PI / 2;
            const QPointF at(centre.x() + std::cos(angle) * (top.width() / 2 + 0.07),
                             centre.y() + std::sin(angle) * (top.height() / 2 + 0.07));
            painter.drawEllipse(at, 0.065, 0.065);
        }
        if (flat) {
            painter.setBrush(colour);
        } else {
            // The gradient runs from the lighter top left to the darker bottom right, in the same
            // coordinates as the table top. It is tied to `top`, so each shape gets the full range
            // of shades.
            QLinearGradient shade(top.topLeft(), top.bottomRight());
            shade.setColorAt(0, colour.lighter(125));
            shade.setColorAt(1, colour.darker(115));
            painter.setBrush(shade);
        }
        if (round)
            painter.drawEllipse(top);
        else
            painter.drawRoundedRect(top, 0.04, 0.04);
    });
}

// The plan decorations: nineteen pictures in four shapes (box, round,
// framed, striped), each in its own colour; 0 the plain decoration of an
// element without a picture of its own.
QPixmap decorationDrawing(int index)
{
    // The bounds match the twenty entries of `dibujos`, counted from 0. A new decoration needs
    // both its row and a higher limit here.
    if (index < 0 || index > 19)
        return {};
    return unitDrawing([index](QPainter &painter) {
        struct Dibujo {
            int forma;  // 0 box, 1 round, 2 framed box, 3 stripes
            QColor color;
        };
        // The table is static, so its colours are built on the first call and reused. Rows are
        // found by position alone: inserting one in the middle changes the picture behind all
        // later numbers.
        static const Dibujo dibujos[] = {
            {0, QColor(120, 120, 120)}, {0, QColor(110, 70, 40)},  {2, QColor(150, 100, 50)}, {2, QColor(120, 180, 230)},
            {1, QColor(160, 160, 160)}, {1, QColor(40, 140, 40)},  {3, QColor(130, 110, 90)}, {0, QColor(150, 40, 40)},
            {1, QColor(230, 120, 40)},  {2, QColor(190, 190, 200)}, {2, QColor(70, 110, 190)}, {0, QColor(200, 170, 60)},
            {0, QColor(90, 40, 120)},   {3, QColor(220, 220, 60)}, {1, QColor(60, 160, 210)},  {2, QColor(200, 70, 30)},
            {0, QColor(30, 30, 30)},    {2, QColor(220, 230, 240)}, {3, QColor(100, 80, 60)},  {3, QColor(170, 140, 110)},
        };
        const Dibujo &d = dibujos[index];
        painter.setPen(QPen(d.color.darker(160), 0.03));
        painter.setBrush(d.color);
        const QRectF marco(0.06, 0.06, 0.88, 0.88);
        switch (d.forma) {
        case 1:
            painter.drawEllipse(marco);
            break;
        case 2:
            painter.drawRect(marco);
            painter.setBrush(d.color.lighter(140));
            // Taking 0.14 off each side of the 0.88 frame leaves a lighter panel of 0.6 in the
            // middle.
            painter.drawRect(marco.adjusted(0.14, 0.14, -0.14, -0.14));
            break;
        case 3:
            painter.drawRect(marco);
            // Gives five stripes, at 0.22, 0.38, 0.54, 0.7 and 0.86; the next would be at 1.02,
            // beyond the frame.
            for (double y = 0.22; y < 0.9; y += 0.16)
                painter.drawLine(QPointF(0.06, y), QPointF(0.94, y));
            break;
        default:
            painter.drawRoundedRect(marco, 0.08, 0.08);
            break;
        }
    });
}

// The metals of the coins.
const QColor kCobre{184, 115, 51};
const QColor kOro{212, 175, 55};
const QColor kPlata{192, 194, 198};

constexpr int kLadoMoneda = 32;

// A coin of `metal` (with `centro` its inner disc, when it has one) as wide
// as `escala` of the picture, its face value written across it.
QPixmap moneda(const QString &valor, const QColor &metal, double escala, const QColor &centro = QColor())
{
    QPixmap pixmap = blank(kLadoMoneda);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // The 2 pixels taken off leave room for the outline of 1.2 around the coin. At scale 1 the
    // coin is 30 pixels wide, at 0.72 it is 21.04, and `borde` centres it in the 32-pixel picture.
    const double d = kLadoMoneda * escala - 2;
    const QRectF borde((kLadoMoneda - d) / 2, (kLadoMoneda - d) / 2, d, d);
    painter.setPen(QPen(metal.darker(160), 1.2));
    painter.setBrush(metal);
    painter.drawEllipse(borde);
    // A default QColor is invalid, and that is how a coin of one metal is told from one of two.
    // The inner disc is inset by 18% on each side, leaving 64% of the width.
    if (centro.isValid()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(centro);
        painter.drawEllipse(borde.adjusted(d * 0.18, d * 0.18, -d * 0.18, -d * 0.18));
    }
    QFont font = dialogFont(10, true);
    // Small coins would get text too small to read, hence the floor of 8 pixels. At scale 0.72 a
    // short value works out at 7.99, cut to 7 and raised to 8, while at scale 1 it gets 11.
    font.setPixelSize(std::max(8, int(d * (valor.size() > 3 ? 0.3 : 0.38))));
    painter.setFont(font);
    painter.setPen(kInk);
    painter.drawText(borde, Qt::AlignCenter, valor);
    return pixmap;
}

// A note of `color`: a frame, a lighter window on the left and the face
// value on the right.
QPixmap billete(const QString &valor, const QColor &color)
{
    // Notes are twice as wide as coins, 64 by 32 pixels, so a caller that shows both has to allow
    // for two shapes.
    QPixmap pixmap(2 * kLadoMoneda, kLadoMoneda);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QRectF papel(1, 3, 2 * kLadoMoneda - 2, kLadoMoneda - 6);
    painter.setPen(QPen(color.darker(170), 1.2));
    painter.setBrush(color);
    painter.drawRoundedRect(papel, 3, 3);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color.lighter(150));
    painter.drawEllipse(QRectF(papel.left() + 4, papel.top() + 4, papel.height() - 8, papel.height() - 8));
    QFont font = dialogFont(10, true);
    font.setPixelSize(int(papel.height() * 0.55));
    painter.setFont(font);
    painter.setPen(Qt::white);
    // The text area starts beyond the window: the paper is 26 high and begins at x 1, so the
    // window spans 5 to 23 and the value is centred between 25 and 60.
    painter.drawText(papel.adjusted(papel.height() - 2, 0, -3, 0), Qt::AlignCenter, valor);
    return pixmap;
}

// The table colours for the Libres, Ocupadas and Impresas pictures. tableDrawing() derives chairs,
// outline and shading from them, so changing one recolours the whole symbol.
const QColor kFree{0, 192, 0};
const QColor kOpen{255, 255, 0};
const QColor kPrinted{255, 0, 0};

// An object name set on the form wins. Otherwise the class name is used without its namespaces, so
// "tpv::ui::FrmX" would give "FrmX"; the 2 skips the colons themselves.
QString formName(const QWidget &form)
{
    if (!form.objectName().isEmpty())
        return form.objectName();
    const QString className = QString::fromLatin1(form.metaObject()->className());
    const qsizetype separator = className.lastIndexOf(QLatin1String("::"));
    return separator < 0 ? className : className.mid(separator + 2);
}

// `index` picks the button and `picture` the drawing, and the two often differ. A button the form
// doesn't have is passed over, so one layout can serve forms with only some of the keys.
void putPicture(QWidget &form, const QString &base, int index, int picture)
{
    if (TouchButton *button = indexedButton(form, base, index))
        button->setPicture(FrmDibujosMesas::numeros(picture));
}

} // namespace

namespace FrmDibujosMesas {

namespace {

QPixmap dibujaNumero(int index)
{
    constexpr int size = 64;
    if (index >= 1 && index <= 9)
        return glyph(QString::number(index), size, kInk);
    switch (index) {
    case 10:
    // Two numbers share the zero; the keypad layouts below use one or the other.
    case 16:
        return glyph(QStringLiteral("0"), size, kInk);
    case 11:
        return glyph(QStringLiteral(","), size, kInk, 0.9);
    case 12:
        // Three characters have to fit across the key, so the scale drops to 0.42, a 26-pixel font
        // in a 64-pixel picture.
        return glyph(QStringLiteral("+/−"), size, kInk, 0.42);
    case 13:
        return cross(size);
    case 14:
        return backArrow(size);
    case 15:
        return check(size);
    default:
        return {};
    }
}

} // namespace

QPixmap numeros(int index)
{
    // The start form's keypad and the login's show the same keys: each is
    // drawn once and shared while the cache keeps it.
    const QString clave = QStringLiteral("tpv.numeros.%1").arg(index);
    QPixmap pixmap;
    if (QPixmapCache::find(clave, &pixmap))
        return pixmap;
    pixmap = dibujaNumero(index);
    // Unknown numbers give a null pixmap, which isn't stored; asking for one again simply runs
    // through the switch once more.
    if (!pixmap.isNull())
        QPixmapCache::insert(clave, pixmap);
    return pixmap;
}

// The case numbers are the interface: callers ask by number, so a drawing may be changed but its
// number has to stay. Gaps in the numbering fall to the default and give a null pixmap, and 29 and
// 45 give the same tick.
QPixmap ImageList48(int index)
{
    constexpr int n = 48;
    switch (index) {
    case 1: return pinta(n, puerta);
    case 6: return pinta(n, lupa);
    case 8: return pinta(n, papelTicket, marcaMenos);
    case 11: return pinta(n, papelTicket, [](QPainter &p) { marcaNo(p); });
    case 12: return pinta(n, papelTicket, [](QPainter &p) { marcaSi(p); });
    case 13: return pinta(n, [](QPainter &p) { impresora(p); }, [](QPainter &p) { marcaSi(p); });
    case 14: return pinta(n, [](QPainter &p) { impresora(p); }, [](QPainter &p) { marcaNo(p); });
    case 16: return pinta(n, porcentaje);
    case 18: return pinta(n, bolsa);
    case 20: return pinta(n, carta);
    case 22: return leftArrow(n);
    case 23: return rightArrow(n);
    case 24: return upArrow(n);
    case 25: return downArrow(n);
    case 26: return pinta(n, [](QPainter &p) { persona(p); });
    case 27: return pinta(n, personas);
    case 28: return pinta(n, bote);
    case 29:
    case 45: return check(n);
    case 33: return pinta(n, portapapeles);
    case 34: return backArrow(n);
    case 37: return pinta(n, [](QPainter &p) { hoja(p, QRectF(0.2, 0.08, 0.56, 0.84), false); });
    case 39: return pinta(n, monedas);
    case 41: return pinta(n, [](QPainter &p) { impresora(p); });
    case 43: return pinta(n, salvavidas);
    case 44: return pinta(n, encendido);
    case 46: return cross(n);
    case 47: return pinta(n, informacion);
    case 48: return pinta(n, campana);
    case 49: return pinta(n, etiquetaPrecio);
    case 50: return pinta(n, huellaDactilar);
    default: return {};
    }
}

// Numbered separately from ImageList48, although some drawings are shared: 8 is a receipt with a
// minus there and a receipt with a pencil here. Check which list a caller uses before moving a
// number.
QPixmap ImageList128(int index)
{
    constexpr int n = 128;
    switch (index) {
    case 1: return pinta(n, puerta);
    case 2: return pinta(n, rueda);
    case 3: return pinta(n, parking);
    case 4: return pinta(n, cajon);
    case 5: return pinta(n, traspasoMesas);
    case 6: return pinta(n, lupa);
    case 7: return pinta(n, olla);
    case 8: return pinta(n, papelTicket, [](QPainter &p) { enParte(p, QRectF(0.36, 0.3, 0.64, 0.64), lapiz); });
    case 9: return pinta(n, plano);
    case 10: return pinta(n, [](QPainter &p) { impresora(p); });
    case 11: return pinta(n, papelTicket, [](QPainter &p) { marcaSi(p); });
    case 12: return pinta(n, monedas);
    case 13: return pinta(n, [](QPainter &p) { impresora(p); }, [](QPainter &p) { marcaNo(p); });
    case 14: return pinta(n, [](QPainter &p) { impresora(p); }, [](QPainter &p) { marcaSi(p); });
    case 15: return pinta(n, [](QPainter &p) { persona(p); });
    case 17: return pinta(n, cajaRegistradora);
    case 18: return pinta(n, bolsa);
    case 19: return pinta(n, teclado);
    case 20: return pinta(n, plato);
    case 21: return pinta(n, rayo);
    case 22: return leftArrow(n);
    case 23: return rightArrow(n);
    case 24: return upArrow(n);
    case 25: return downArrow(n);
    case 26: return pinta(n, papelTicket);
    case 29: return pinta(n, salvavidas);
    // Cash put in and taken out: coins and an arrow going in or out.
    case 30:
        // The coins are shrunk to 70% at the lower left, where they end at x 0.56. That leaves the
        // strip around x 0.8 free for the arrow.
        return pinta(n, [](QPainter &p) { enParte(p, QRectF(0, 0.3, 0.7, 0.7), monedas); },
                     [](QPainter &p) { flecha(p, {0.8, 0.08}, {0.8, 0.6}, kGreen, 0.1); });
    case 31:
        return pinta(n, [](QPainter &p) { enParte(p, QRectF(0, 0.3, 0.7, 0.7), monedas); },
                     [](QPainter &p) { flecha(p, {0.8, 0.6}, {0.8, 0.08}, kRed, 0.1); });
    case 32: return pinta(n, borraTexto);
    case 33: return newArticle(n);
    case 35: return pinta(n, tarjeta);
    case 36: return pinta(n, cajon, [](QPainter &p) { marcaMas(p, kBlue, QRectF(0.56, 0.02, 0.42, 0.42)); });
    default: return {};
    }
}

QPixmap ImageList2(int index)
{
    if (index == 1)
        return pinta(48, sobre);
    // An electronic receipt: a receipt going off to the customer.
    if (index == 2)
        return pinta(48, [](QPainter &p) { enParte(p, QRectF(0, 0.12, 0.82, 0.88), papelTicket); },
                     [](QPainter &p) { flecha(p, {0.56, 0.22}, {0.94, 0.22}, kBlue, 0.1); });
    // Numbers 1 and 2 have returned by now, so past this test `index` is either 3 or 5 and the
    // choice of colour below needs no third case.
    if (index != 3 && index != 5)
        return {};
    // A bell: red when lit, the dim look's dark grey otherwise.
    return badge(48, index == 3 ? QColor(255, 0, 0) : QColor(28, 28, 28), [](QPainter &p) {
        // The first point is repeated at the end because a polyline doesn't close itself. The
        // separate point below is the clapper, a dot as wide as the badge's pen.
        p.drawPolyline(QPolygonF({QPointF(0.3, 0.64), QPointF(0.36, 0.56), QPointF(0.36, 0.42), QPointF(0.5, 0.3),
                                  QPointF(0.64, 0.42), QPointF(0.64, 0.56), QPointF(0.7, 0.64), QPointF(0.3, 0.64)}));
        p.drawPoint(QPointF(0.5, 0.74));
    });
}

// Numbers 14 and 15 are the same frame with the arrows inwards and outwards. The ready-made badges
// and newArticle() take the size directly, while the unit-square drawings go through pinta().
QPixmap NuevosimagenBotones48(int index)
{
    constexpr int n = 48;
    switch (index) {
    case 1: return newArticle(n);
    case 3: return pinta(n, lapiz);
    case 4:
    case 23: return pinta(n, [](QPainter &p) { persona(p); });
    case 5: return pinta(n, fusion);
    case 6: return pinta(n, disco);
    case 7: return backArrow(n);
    case 9: return pinta(n, [](QPainter &p) { flechaCircular(p, QRectF(0.18, 0.18, 0.64, 0.64), kGreen, 0.1); });
    case 10: return pinta(n, papelera);
    case 11: return pinta(n, documentos);
    case 13: return pinta(n, lupa);
    case 14: return pinta(n, [](QPainter &p) { ampliar(p, false); });
    case 15: return pinta(n, [](QPainter &p) { ampliar(p, true); });
    case 16: return pinta(n, calendario);
    case 17: return pinta(n, entradaSalida);
    case 18: return pinta(n, plato);
    case 22: return pinta(n, puerta);
    default: return {};
    }
}

QPixmap NuevosimagenBotones128(int index)
{
    switch (index) {
    case 2:
        return contextKey(128);
    case 3:
        return pinta(128, opcion);
    default:
        return {};
    }
}

// Most numbers return a 48-pixel picture straight from the switch. Only 24 and 25 leave it by
// `break` and reach the code below, which paints at 128 pixels, so a new case must return or it
// would end up as one of those two keys.
QPixmap Menosusado(int index)
{
    constexpr int n = 48;
    switch (index) {
    // The exit dialog's keys: switch the computer off, lock the till.
    case 1: return pinta(n, encendido);
    case 2: return pinta(n, candado);
    case 3:
        return pinta(n, olla, [](QPainter &p) { flechaCircular(p, QRectF(0.6, 0.04, 0.34, 0.34), kBlue, 0.07); });
    case 4: return pinta(n, [](QPainter &p) { flechaCircular(p, QRectF(0.18, 0.18, 0.64, 0.64), kBlue, 0.1); });
    case 5: return pinta(n, [](QPainter &p) { hoja(p, QRectF(0.14, 0.08, 0.56, 0.84), false); },
                     [](QPainter &p) { enParte(p, kEsquina, reloj); });
    case 6: return pinta(n, [](QPainter &p) { hoja(p, QRectF(0.14, 0.08, 0.56, 0.84), false); },
                     [](QPainter &p) { enParte(p, kEsquina, monedas); });
    case 7: return pinta(n, [](QPainter &p) { cajaCarton(p); },
                     [](QPainter &p) { flecha(p, {0.5, 0.04}, {0.5, 0.5}, kGreen, 0.1); });
    case 8: return pinta(n, nota);
    case 9: return pinta(n, calculadora);
    case 10: return pinta(n, papelTicket, marcaVuelve);
    case 11: return pinta(n, pantalla);
    case 13: return pinta(n, tarjetaPuntos);
    case 14: return pinta(n, reloj);
    // The plan's keys: a table added, a table taken away, and the exit.
    case 21: return pinta(n, [](QPainter &p) { mesaVista(p, {0.42, 0.5}, 0.22, kGreen); },
                      [](QPainter &p) { marcaMas(p, kGreen); });
    case 22: return pinta(n, [](QPainter &p) { mesaVista(p, {0.42, 0.5}, 0.22, kGreen); }, marcaMenos);
    case 23: return pinta(n, puerta);
    // A document unmarked (an empty box) and marked (the box ticked).
    case 28: return pinta(n, casilla);
    // The ticked box is the empty box of 28 with a tick laid over it, so the box doesn't shift
    // when a document is marked.
    case 27: return pinta(n, casilla, [](QPainter &p) {
        trazo(p, kGreen.darker(120), 0.12);
        p.drawPolyline(QPolygonF({QPointF(0.3, 0.5), QPointF(0.45, 0.66), QPointF(0.72, 0.32)}));
    });
    // The tick of an accepted line.
    case 29: return check(n);
    // A table's notice from the web menu: the menu card with a red alert.
    case 39: return pinta(n, carta, [](QPainter &p) {
        insignia(p, kEsquina, kRed, [](QPainter &q) {
            q.drawLine(QPointF(0.5, 0.26), QPointF(0.5, 0.56));
            q.drawPoint(QPointF(0.5, 0.76));
        });
    });
    case 24:
    case 25: break;
    default: return {};
    }
    // The table the till is on, white on a rounded key.
    QPixmap pixmap = blank(128);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QColor colour = index == 25 ? kGreen : kBlue;
    painter.setPen(QPen(colour.darker(140), 4));
    painter.setBrush(colour);
    // This part works in pixels, not on the unit square. The box is 112 wide with a margin of 8,
    // which holds the outline of 4. Number 24 gives a blue key with a 0 and 25 a green one with a
    // 1.
    painter.drawRoundedRect(QRectF(8, 8, 112, 112), 18, 18);
    QFont font = dialogFont(10, true);
    font.setPixelSize(80);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 0, 128, 128), Qt::AlignCenter, index == 25 ? QStringLiteral("1") : QStringLiteral("0"));
    return pixmap;
}

QPixmap mone2(int index)
{
    struct Pieza {
        const char *valor;
        QColor color;
        double escala = 1;  // coins: their width against the picture's
        QColor centro{};  // the inner disc of a coin of two metals
    };
    // The order carries meaning twice: the row is found as `index - 1`, and the first eight rows
    // are coins. Number 7 is the 1€ coin with its silver centre and 9 the 5€ note. Adding a coin
    // means moving the limit of 8 and the upper bound of 15 as well.
    static const Pieza piezas[] = {
        {"1c", kCobre, 0.72},        {"2c", kCobre, 0.78},         {"5c", kCobre, 0.84},
        {"10c", kOro, 0.8},          {"20c", kOro, 0.88},          {"50c", kOro, 0.96},
        {"1€", kOro, 0.92, kPlata},  {"2€", kPlata, 1.0, kOro},    {"5€", QColor(140, 140, 150)},
        {"10€", QColor(200, 70, 70)}, {"20€", QColor(70, 110, 200)}, {"50€", QColor(230, 140, 40)},
        {"100€", QColor(60, 160, 80)}, {"200€", QColor(200, 170, 50)}, {"500€", QColor(140, 80, 170)},
    };
    if (index < 1 || index > 15)
        return {};
    const Pieza &p = piezas[index - 1];
    // The euro sign takes several bytes in the source string, so it has to be decoded as UTF-8.
    // Read as Latin-1 it would turn into several wrong characters.
    const QString valor = QString::fromUtf8(p.valor);
    return index <= 8 ? moneda(valor, p.color, p.escala, p.centro) : billete(valor, p.color);
}

QPixmap mone(int index) { return mone2(index); }

QPixmap bille_peru(int index)
{
    struct Billete {
        const char *valor;
        QColor color;
    };
    // Ordered from the highest value down, the opposite of mone2(): number 1 is the 200 note and 5
    // the 10 note.
    static const Billete billetes[] = {{"200", QColor(170, 90, 160)}, {"100", QColor(60, 100, 190)},
                                       {"50", QColor(205, 80, 110)},  {"20", QColor(225, 130, 50)},
                                       {"10", QColor(60, 150, 90)}};
    if (index < 1 || index > 5)
        return {};
    return billete(QString::fromUtf8(billetes[index - 1].valor), billetes[index - 1].color);
}

QPixmap Mone_peru(int index)
{
    struct Moneda {
        const char *valor;
        QColor metal;
        double escala = 1;
        QColor centro{};
    };
    // Also from the highest value down. Entries that leave out `centro` get an invalid colour,
    // which moneda() takes as a coin of one metal.
    static const Moneda monedas[] = {{"5", kPlata, 1.0, kOro}, {"2", kOro, 0.94, kPlata}, {"1", kPlata, 0.92},
                                     {"50c", kPlata, 0.84},      {"20c", kOro, 0.8},          {"10c", kOro, 0.76},
                                     {"5c", kOro, 0.72}};
    if (index < 1 || index > 7)
        return {};
    const Moneda &m = monedas[index - 1];
    return moneda(QString::fromUtf8(m.valor), m.metal, m.escala, m.centro);
}

QPixmap camarerobotones(int index) { return index == 1 ? pinta(128, camarero) : QPixmap(); }

// Number 0 is refused here although decorationDrawing() accepts it, because it is the plain
// decoration that PlantillaAdorno() hands out.
QPixmap ListaAdornos(int index) { return index >= 1 ? decorationDrawing(index) : QPixmap(); }
QPixmap PlantillaAdorno() { return decorationDrawing(0); }

// The six table functions differ only in colour and style. The same index gives the same shape and
// chairs in all of them, so a table can change state without changing its form.
QPixmap MesasLibres(int index) { return tableDrawing(index, kFree, false); }
QPixmap MesasOcupadas(int index) { return tableDrawing(index, kOpen, false); }
QPixmap MesasImpresas(int index) { return tableDrawing(index, kPrinted, false); }
QPixmap MesasLibres2(int index) { return tableDrawing(index, kFree, true); }
QPixmap MesasOcupadas2(int index) { return tableDrawing(index, kOpen, true); }
QPixmap MesasImpresas2(int index) { return tableDrawing(index, kPrinted, true); }

} // namespace FrmDibujosMesas

// Builds names such as "Numeros(3)". Buttons are found by exactly this text, so their object names
// have to be set in the same form.
QString indexedName(const QString &base, int index)
{
    return base + u'(' + QString::number(index) + u')';
}

// Searches all levels below the form and returns null when no TouchButton has that name, so
// callers have to test the result. The button still belongs to the form.
TouchButton *indexedButton(QWidget &form, const QString &base, int index)
{
    return form.findChild<TouchButton *>(indexedName(base, index));
}

void CargaImagenesTeclado(QWidget &form)
{
    const QString numeros = QStringLiteral("Numeros");
    // Upper case on both sides makes the comparison ignore how the form's name is written.
    // Renaming one of the two special forms without changing the text here would drop it into the
    // general layout.
    const QString name = formName(form).toUpper();
    if (name == QLatin1String("FRMVENTASTACTILSUPER")) {
        // This form's keys get pictures only for 0 and 2 to 5; its other buttons are left as they
        // are.
        putPicture(form, numeros, 0, 16);
        for (int i = 2; i <= 5; ++i)
            putPicture(form, numeros, i, i);
    } else if (name == QLatin1String("FRMMODIFICACANMENU")) {
        for (int i = 1; i <= 9; ++i)
            putPicture(form, numeros, i * 10, i);
        putPicture(form, numeros, 0, 10);
    } else {
        putPicture(form, numeros, 0, 10);
        for (int i = 1; i <= 9; ++i)
            putPicture(form, numeros, i, i);
        const QString aceptarr = QStringLiteral("Aceptarr");
        // In the general layout Aceptarr(0) is the tick and Aceptarr(1) the back arrow, so the
        // picture numbers run opposite to the button indexes.
        putPicture(form, aceptarr, 0, 15);
        putPicture(form, aceptarr, 1, 14);
    }
}

} // namespace tpv::ui
