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
    const double m = size * 0.06;
    painter.setPen(QPen(colour.darker(140), size * 0.03));
    painter.setBrush(colour);
    painter.drawEllipse(QRectF(m, m, size - 2 * m, size - 2 * m));
    painter.scale(size, size);
    QPen pen(Qt::white, 0.11, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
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

QPixmap backArrow(int size)
{
    return badge(size, kAmber, [](QPainter &p) {
        p.drawLine(QPointF(0.28, 0.5), QPointF(0.72, 0.5));
        p.drawPolyline(QPolygonF({QPointF(0.45, 0.32), QPointF(0.27, 0.5), QPointF(0.45, 0.68)}));
    });
}

QPixmap upArrow(int size)
{
    return badge(size, kBlue, [](QPainter &p) {
        p.drawLine(QPointF(0.5, 0.28), QPointF(0.5, 0.72));
        p.drawPolyline(QPolygonF({QPointF(0.32, 0.45), QPointF(0.5, 0.27), QPointF(0.68, 0.45)}));
    });
}

QPixmap downArrow(int size)
{
    return badge(size, kBlue, [](QPainter &p) {
        p.drawLine(QPointF(0.5, 0.28), QPointF(0.5, 0.72));
        p.drawPolyline(QPolygonF({QPointF(0.32, 0.55), QPointF(0.5, 0.73), QPointF(0.68, 0.55)}));
    });
}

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
    QPixmap pixmap = blank(size);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size, size);
    draw(painter);
    return pixmap;
}

// A door ajar with a green arrow leaving through it.
QPixmap exitDoor(int size)
{
    return unitPicture(size, [](QPainter &p) {
        p.setPen(QPen(QColor(90, 60, 30), 0.03));
        p.setBrush(QColor(160, 110, 60));
        p.drawRect(QRectF(0.14, 0.1, 0.42, 0.8));
        p.setBrush(QColor(60, 40, 20));
        p.drawEllipse(QPointF(0.48, 0.52), 0.035, 0.035);
        p.setPen(QPen(kGreen, 0.1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(QPointF(0.4, 0.5), QPointF(0.86, 0.5));
        p.drawPolyline(QPolygonF({QPointF(0.7, 0.34), QPointF(0.87, 0.5), QPointF(0.7, 0.66)}));
    });
}



// A stack of coins.
QPixmap coins(int size)
{
    return unitPicture(size, [](QPainter &p) {
        p.setPen(QPen(kAmber.darker(160), 0.03));
        p.setBrush(kAmber);
        for (int i = 0; i < 4; ++i)
            p.drawEllipse(QRectF(0.2, 0.64 - i * 0.15, 0.6, 0.24));
    });
}

// A cash drawer pulled open.
QPixmap drawer(int size)
{
    return unitPicture(size, [](QPainter &p) {
        p.setPen(QPen(kInk, 0.03));
        p.setBrush(QColor(110, 110, 120));
        p.drawRect(QRectF(0.1, 0.2, 0.8, 0.36));
        p.setBrush(QColor(170, 170, 180));
        p.drawRect(QRectF(0.06, 0.5, 0.88, 0.32));
        p.setBrush(kInk);
        p.drawRoundedRect(QRectF(0.38, 0.62, 0.24, 0.07), 0.03, 0.03);
    });
}



// A save disk.
QPixmap saveDisk(int size)
{
    return unitPicture(size, [](QPainter &p) {
        p.setPen(QPen(kBlue.darker(160), 0.03));
        p.setBrush(kBlue);
        p.drawRoundedRect(QRectF(0.12, 0.12, 0.76, 0.76), 0.05, 0.05);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(0.28, 0.12, 0.44, 0.26));
        p.drawRect(QRectF(0.24, 0.54, 0.52, 0.34));
    });
}

// A waste bin.
QPixmap bin(int size)
{
    return unitPicture(size, [](QPainter &p) {
        p.setPen(QPen(kRed.darker(150), 0.03));
        p.setBrush(kRed);
        p.drawRect(QRectF(0.16, 0.2, 0.68, 0.08));
        p.drawRect(QRectF(0.42, 0.12, 0.16, 0.08));
        p.drawPolygon(QPolygonF({QPointF(0.22, 0.3), QPointF(0.78, 0.3), QPointF(0.72, 0.9), QPointF(0.28, 0.9)}));
        p.setPen(QPen(Qt::white, 0.05, Qt::SolidLine, Qt::RoundCap));
        for (double x : {0.38, 0.5, 0.62})
            p.drawLine(QPointF(x, 0.4), QPointF(x, 0.8));
    });
}

// A pencil writing.
QPixmap pencil(int size)
{
    return unitPicture(size, [](QPainter &p) {
        p.setPen(QPen(kAmber.darker(170), 0.03));
        p.setBrush(kAmber);
        p.drawPolygon(QPolygonF({QPointF(0.7, 0.12), QPointF(0.88, 0.3), QPointF(0.36, 0.82), QPointF(0.18, 0.64)}));
        p.setBrush(kInk);
        p.drawPolygon(QPolygonF({QPointF(0.18, 0.64), QPointF(0.36, 0.82), QPointF(0.1, 0.9)}));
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
    if (index < 1 || index > 32)
        return {};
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
            const double angle = 2 * M_PI * i / chairs - M_PI / 2;
            const QPointF at(centre.x() + std::cos(angle) * (top.width() / 2 + 0.07),
                             centre.y() + std::sin(angle) * (top.height() / 2 + 0.07));
            painter.drawEllipse(at, 0.065, 0.065);
        }
        if (flat) {
            painter.setBrush(colour);
        } else {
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
    if (index < 0 || index > 19)
        return {};
    return unitDrawing([index](QPainter &painter) {
        struct Dibujo {
            int forma;  // 0 box, 1 round, 2 framed box, 3 stripes
            QColor color;
        };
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
            painter.drawRect(marco.adjusted(0.14, 0.14, -0.14, -0.14));
            break;
        case 3:
            painter.drawRect(marco);
            for (double y = 0.22; y < 0.9; y += 0.16)
                painter.drawLine(QPointF(0.06, y), QPointF(0.94, y));
            break;
        default:
            painter.drawRoundedRect(marco, 0.08, 0.08);
            break;
        }
    });
}

const QColor kFree{0, 192, 0};
const QColor kOpen{255, 255, 0};
const QColor kPrinted{255, 0, 0};

QString formName(const QWidget &form)
{
    if (!form.objectName().isEmpty())
        return form.objectName();
    const QString className = QString::fromLatin1(form.metaObject()->className());
    const qsizetype separator = className.lastIndexOf(QLatin1String("::"));
    return separator < 0 ? className : className.mid(separator + 2);
}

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
    case 16:
        return glyph(QStringLiteral("0"), size, kInk);
    case 11:
        return glyph(QStringLiteral(","), size, kInk, 0.9);
    case 12:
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
    if (!pixmap.isNull())
        QPixmapCache::insert(clave, pixmap);
    return pixmap;
}

QPixmap ImageList48(int index)
{
    switch (index) {
    case 1:
        return exitDoor(48);
    case 24:
        return upArrow(48);
    case 25:
        return downArrow(48);
    case 29:
    case 45:
        return check(48);
    case 46:
        return cross(48);
    default:
        return {};
    }
}

QPixmap ImageList128(int index)
{
    switch (index) {
    case 4:
        return drawer(128);
    case 12:
        return coins(128);
    case 33:
        return newArticle(128);
    default:
        return {};
    }
}

QPixmap ImageList2(int index)
{
    if (index != 3 && index != 5)
        return {};
    // A bell: red when lit, the dim look's dark grey otherwise.
    return badge(48, index == 3 ? QColor(255, 0, 0) : QColor(28, 28, 28), [](QPainter &p) {
        p.drawPolyline(QPolygonF({QPointF(0.3, 0.64), QPointF(0.36, 0.56), QPointF(0.36, 0.42), QPointF(0.5, 0.3),
                                  QPointF(0.64, 0.42), QPointF(0.64, 0.56), QPointF(0.7, 0.64), QPointF(0.3, 0.64)}));
        p.drawPoint(QPointF(0.5, 0.74));
    });
}

QPixmap NuevosimagenBotones48(int index)
{
    switch (index) {
    case 1:
        return newArticle(48);
    case 3:
        return pencil(48);
    case 6:
        return saveDisk(48);
    case 10:
        return bin(48);
    default:
        return {};
    }
}

QPixmap NuevosimagenBotones128(int index)
{
    switch (index) {
    case 2:
        return contextKey(128);
    default:
        return {};
    }
}

QPixmap Menosusado(int index)
{
    // The tick of an accepted line.
    if (index == 29)
        return check(48);
    if (index != 24 && index != 25)
        return {};
    // The table the till is on, white on a rounded key.
    QPixmap pixmap = blank(128);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QColor colour = index == 25 ? kGreen : kBlue;
    painter.setPen(QPen(colour.darker(140), 4));
    painter.setBrush(colour);
    painter.drawRoundedRect(QRectF(8, 8, 112, 112), 18, 18);
    QFont font = dialogFont(10, true);
    font.setPixelSize(80);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 0, 128, 128), Qt::AlignCenter, index == 25 ? QStringLiteral("1") : QStringLiteral("0"));
    return pixmap;
}

QPixmap ListaAdornos(int index) { return index >= 1 ? decorationDrawing(index) : QPixmap(); }
QPixmap PlantillaAdorno() { return decorationDrawing(0); }

QPixmap MesasLibres(int index) { return tableDrawing(index, kFree, false); }
QPixmap MesasOcupadas(int index) { return tableDrawing(index, kOpen, false); }
QPixmap MesasImpresas(int index) { return tableDrawing(index, kPrinted, false); }
QPixmap MesasLibres2(int index) { return tableDrawing(index, kFree, true); }
QPixmap MesasOcupadas2(int index) { return tableDrawing(index, kOpen, true); }
QPixmap MesasImpresas2(int index) { return tableDrawing(index, kPrinted, true); }

} // namespace FrmDibujosMesas

QString indexedName(const QString &base, int index)
{
    return base + u'(' + QString::number(index) + u')';
}

TouchButton *indexedButton(QWidget &form, const QString &base, int index)
{
    return form.findChild<TouchButton *>(indexedName(base, index));
}

void CargaImagenesTeclado(QWidget &form)
{
    const QString numeros = QStringLiteral("Numeros");
    const QString name = formName(form).toUpper();
    if (name == QLatin1String("FRMVENTASTACTILSUPER")) {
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
        putPicture(form, aceptarr, 0, 15);
        putPicture(form, aceptarr, 1, 14);
    }
}

} // namespace tpv::ui
