#include "ui/touch_button.h"

#include "ui/touch_style.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QRegularExpression>

#include <cmath>

namespace tpv::ui {

TouchButton::TouchButton(QWidget *parent)
    : QAbstractButton(parent)
    , m_backColor(kButtonFace)
    , m_foreColor(kButtonText)
{
    setFocusPolicy(Qt::NoFocus);
    setFont(captionFont());
    setAttribute(Qt::WA_Hover);
}

QFont TouchButton::captionFont()
{
    return dialogFont(12, true);
}

QFont TouchButton::fittingFont(const QFont &font, const QString &caption, qreal width)
{
    // The words of a wrapped caption are never broken, so the widest one
    // sets the size; no smaller than 6 points, where nothing reads anyway.
    qreal widest = 0;
    const QFontMetricsF metrics(font);
    static const QRegularExpression espacios(QStringLiteral("\\s+"));
    for (const QString &word : caption.split(espacios, Qt::SkipEmptyParts))
        widest = std::max(widest, metrics.horizontalAdvance(word));
    if (width <= 0 || widest <= width)
        return font;
    QFont smaller = font;
    const qreal scale = width / widest;
    if (font.pointSizeF() > 0)
        smaller.setPointSizeF(std::max<qreal>(6, std::floor(font.pointSizeF() * scale * 4) / 4));
    else if (font.pixelSize() > 0)
        smaller.setPixelSize(std::max(8, int(font.pixelSize() * scale)));
    return smaller;
}

QFont TouchButton::drawnFont(qreal width) const
{
    if (width != m_fitting.width || text() != m_fitting.caption || font() != m_fitting.font) {
        m_fitting.drawn = fittingFont(font(), text(), width);
        m_fitting.font = font();
        m_fitting.caption = text();
        m_fitting.width = width;
    }
    return m_fitting.drawn;
}

TouchButton::TouchButton(const QString &caption, QWidget *parent)
    : TouchButton(parent)
{
    setText(caption);
}

void TouchButton::setCaption(const QString &caption)
{
    if (caption == text())
        return;
    setText(caption);
    emit captionChanged(caption);
}

// A setter that changes nothing repaints nothing: the screens set a key's
// face again each time they refresh it.
void TouchButton::setPicture(const QPixmap &picture)
{
    if (picture.cacheKey() == m_picture.cacheKey())
        return;
    m_picture = picture;
    updateGeometry();
    update();
}

void TouchButton::setBackColor(const QColor &colour)
{
    // No colour is the key's own face, never a black one.
    const QColor nuevo = colour.isValid() ? colour : kButtonFace;
    if (nuevo == m_backColor)
        return;
    m_backColor = nuevo;
    update();
}

void TouchButton::setForeColor(const QColor &colour)
{
    const QColor nuevo = colour.isValid() ? colour : kButtonText;
    if (nuevo == m_foreColor)
        return;
    m_foreColor = nuevo;
    update();
}

void TouchButton::setBorderColor(const QColor &colour)
{
    if (colour == m_borderColor)
        return;
    m_borderColor = colour;
    update();
}

void TouchButton::setFlat(bool flat)
{
    if (flat == m_flat)
        return;
    m_flat = flat;
    update();
}

QSize TouchButton::sizeHint() const
{
    const QFontMetrics metrics(font());
    const QSize textSize = text().isEmpty() ? QSize() : metrics.size(Qt::TextShowMnemonic, text());
    const QSize pictureSize = m_picture.isNull() ? QSize() : m_picture.deviceIndependentSize().toSize();
    const int width = std::max(textSize.width(), pictureSize.width()) + 24;
    const int height = textSize.height() + pictureSize.height() + 20;
    // Big enough for a finger.
    return QSize(std::max(width, 80), std::max(height, 64));
}

QSize TouchButton::minimumSizeHint() const
{
    return QSize(48, 48);
}

namespace {

// How a face looks: pressed swaps its shades and darkens its edge, checked
// only swaps them, disabled darkens both.
struct Cara {
    QSize size;
    QColor color;
    bool down = false;
    bool checked = false;
    bool enabled = true;
    QColor borde;  // invalid: the face's own edge
};

void dibujaCara(QPainter &painter, const Cara &cara)
{
    const QRectF face = QRectF(QPointF(0, 0), QSizeF(cara.size)).adjusted(1.5, 1.5, -1.5, -1.5);
    QColor top = cara.color.lighter(115);
    QColor bottom = cara.color.darker(115);
    if (cara.down || cara.checked)
        std::swap(top, bottom);
    if (!cara.enabled) {
        top = top.darker(130);
        bottom = bottom.darker(130);
    }
    QLinearGradient gradient(face.topLeft(), face.bottomLeft());
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    QPainterPath path;
    path.addRoundedRect(face, 10, 10);
    painter.fillPath(path, gradient);
    painter.setPen(QPen(cara.borde.isValid() ? cara.borde : cara.color.darker(cara.down ? 200 : 160), 1.5));
    painter.drawPath(path);
}

// The face drawn once and kept in the pixmap cache: the keys of a keypad
// share one. Only for whole pixel ratios, where the copy lands pixel for
// pixel; a null pixmap otherwise.
QPixmap caraGuardada(const Cara &cara, qreal pixelRatio)
{
    if (pixelRatio <= 0 || pixelRatio != std::floor(pixelRatio) || cara.size.isEmpty())
        return {};
    const QString clave = QStringLiteral("tpv-cara-tecla:%1x%2@%3:%4:%5%6%7:%8")
                              .arg(cara.size.width())
                              .arg(cara.size.height())
                              .arg(int(pixelRatio))
                              .arg(cara.color.rgba(), 0, 16)
                              .arg(int(cara.down))
                              .arg(int(cara.checked))
                              .arg(int(cara.enabled))
                              .arg(cara.borde.isValid() ? QString::number(cara.borde.rgba(), 16) : QStringLiteral("-"));
    QPixmap pixmap;
    if (QPixmapCache::find(clave, &pixmap))
        return pixmap;
    pixmap = QPixmap(cara.size * int(pixelRatio));
    pixmap.setDevicePixelRatio(pixelRatio);
    pixmap.fill(Qt::transparent);
    {
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        dibujaCara(painter, cara);
    }
    QPixmapCache::insert(clave, pixmap);
    return pixmap;
}

} // namespace

void TouchButton::prepareFace(QSize size, qreal pixelRatio, const QColor &backColor)
{
    caraGuardada(Cara{size, backColor, false, false, true, QColor()}, pixelRatio);
}

TouchButton::FaceLayout TouchButton::faceLayout() const
{
    const QRectF area = QRectF(rect()).adjusted(7.5, 5.5, -7.5, -5.5);
    const bool hasText = !text().isEmpty();
    FaceLayout layout;
    if (hasText)
        layout.caption = area;
    if (m_picture.isNull() || area.isEmpty())
        return layout;
    const QSizeF natural = m_picture.deviceIndependentSize();
    if (!hasText) {
        QSizeF size = natural;
        if (size.width() > area.width() || size.height() > area.height())
            size.scale(area.size(), Qt::KeepAspectRatio);
        layout.picture = QRectF(area.center() - QPointF(size.width() / 2, size.height() / 2), size);
        return layout;
    }
    // The picture's share of a key with room for both: the upper part, the
    // caption centred under it.
    const QSizeF room(area.width(), area.height() * 0.62);
    QSizeF size = natural;
    if (size.width() > room.width() || size.height() > room.height())
        size.scale(room, Qt::KeepAspectRatio);
    qreal top = area.top() + (room.height() - size.height()) / 2;
    // The height the caption takes, wrapped at its words, in the font it is
    // drawn with.
    const QFont drawn = drawnFont(area.width());
    const qreal needed = std::min(
        area.height(),
        QFontMetricsF(drawn).boundingRect(QRectF(0, 0, area.width(), 1e6), Qt::AlignHCenter | Qt::TextWordWrap, text()).height());
    if (area.bottom() - (top + size.height() + 2) < needed) {
        // Too small for both: the picture takes what the caption leaves.
        const qreal left = area.height() - needed - 2;
        if (left < kSmallestPicture)
            return layout;
        size = natural;
        size.scale(QSizeF(area.width(), std::min(left, size.height())), Qt::KeepAspectRatio);
        if (std::min(size.width(), size.height()) < kSmallestPicture)
            return layout;
        top = area.top();
    }
    layout.picture = QRectF(area.center().x() - size.width() / 2, top, size.width(), size.height());
    layout.caption.setTop(layout.picture.bottom() + 2);
    return layout;
}

void TouchButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool enabled = isEnabled();

    if (!m_flat) {
        const Cara cara{size(), m_backColor, isDown(), isChecked(), enabled, m_borderColor};
        const qreal ratio = devicePixelRatioF();
        FaceKept &kept = m_faces[cara.down ? 1 : 0];
        if (kept.ratio != ratio || kept.size != cara.size || kept.color != cara.color || kept.checked != cara.checked
            || kept.enabled != cara.enabled || kept.border != cara.borde)
            kept = FaceKept{cara.size, cara.color, cara.checked, cara.enabled, cara.borde, ratio, caraGuardada(cara, ratio)};
        if (const QPixmap &guardada = kept.pixmap; !guardada.isNull())
            painter.drawPixmap(QPointF(0, 0), guardada);
        else
            dibujaCara(painter, cara);
    }

    FaceLayout layout = faceLayout();
    if (isDown()) {
        layout.picture.translate(1, 1);
        layout.caption.translate(1, 1);
    }
    if (!layout.picture.isNull()) {
        if (!enabled)
            painter.setOpacity(0.45);
        painter.drawPixmap(layout.picture, m_picture, QRectF(m_picture.rect()));
        painter.setOpacity(1);
    }
    if (!layout.caption.isNull()) {
        QColor pen = m_foreColor;
        if (!enabled)
            pen.setAlpha(110);
        painter.setPen(pen);
        painter.setFont(drawnFont(layout.caption.width()));
        painter.drawText(layout.caption, Qt::AlignCenter | Qt::TextWordWrap, text());
    }
}

// Touch only: keys go on to the window.
void TouchButton::keyPressEvent(QKeyEvent *event)
{
    event->ignore();
}

void TouchButton::keyReleaseEvent(QKeyEvent *event)
{
    event->ignore();
}

TouchButton *Tecla(QWidget *padre, const QString &nombre, const QString &texto)
{
    auto *b = new TouchButton(texto, padre);
    b->setObjectName(nombre);
    return b;
}

TouchButton *TeclaEn(QWidget *padre, const QString &nombre, const QString &texto, const QRect &donde)
{
    TouchButton *b = Tecla(padre, nombre, texto);
    b->setGeometry(donde);
    return b;
}

TouchButton *TeclaEnFila(QBoxLayout &fila, QWidget *padre, const QString &nombre, const QString &texto, const QSize &minimo)
{
    TouchButton *b = Tecla(padre, nombre, texto);
    b->setMinimumSize(minimo);
    fila.addWidget(b);
    return b;
}

} // namespace tpv::ui
