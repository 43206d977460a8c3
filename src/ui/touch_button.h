#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QString>

class QBoxLayout;

namespace tpv::ui {

// The touch button of every screen: a big face with a picture and/or a
// caption, pressed with a finger. It takes no keyboard focus from a touch
// and ignores keys, so a touch never moves the caret out of an entry and a
// key never presses a button. click() (a slot) presses it from code, as
// scripts do. A flat button draws no face: a label that can be pressed.
class TouchButton : public QAbstractButton
{
    Q_OBJECT
    Q_PROPERTY(QString caption READ caption WRITE setCaption NOTIFY captionChanged)
    Q_PROPERTY(QPixmap picture READ picture WRITE setPicture)
    Q_PROPERTY(QColor backColor READ backColor WRITE setBackColor)
    Q_PROPERTY(QColor foreColor READ foreColor WRITE setForeColor)
    Q_PROPERTY(QColor borderColor READ borderColor WRITE setBorderColor)
    Q_PROPERTY(bool flat READ isFlat WRITE setFlat)

public:
    explicit TouchButton(QWidget *parent = nullptr);
    explicit TouchButton(const QString &caption, QWidget *parent = nullptr);

    QString caption() const { return text(); }
    // Sets the text and tells captionChanged when it differs.
    void setCaption(const QString &caption);

    QPixmap picture() const { return m_picture; }
    void setPicture(const QPixmap &picture);

    QColor backColor() const { return m_backColor; }
    void setBackColor(const QColor &colour);
    QColor foreColor() const { return m_foreColor; }
    void setForeColor(const QColor &colour);
    // The edge of the face; an invalid colour (the default) draws the
    // face's own darker edge.
    QColor borderColor() const { return m_borderColor; }
    void setBorderColor(const QColor &colour);

    bool isFlat() const { return m_flat; }
    void setFlat(bool flat);

    // Where the face puts its picture and its caption, in the button's
    // coordinates, while raised. The caption keeps the room it needs: on a
    // key too small for both, the picture shrinks (keeping its shape) and,
    // below kSmallestPicture on its shorter side, is not shown; a key with
    // room for both draws its picture at full size over the caption. A null
    // `picture` rectangle is a picture not shown; a null `caption` is no
    // caption.
    struct FaceLayout {
        QRectF picture;
        QRectF caption;
    };
    FaceLayout faceLayout() const;
    static constexpr qreal kSmallestPicture = 20;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The font a button's caption has unless it is given another.
    static QFont captionFont();
    // `font`, made smaller when a word of `caption` is wider than `width`,
    // so that the word is drawn whole rather than cut at both ends.
    static QFont fittingFont(const QFont &font, const QString &caption, qreal width);

    // Draws ahead, into the shared pixmap cache, the face that a raised,
    // enabled button of this size, colour and pixel ratio paints, so that
    // its first paint only copies it (a window made ready while the
    // program waits for something else).
    static void prepareFace(QSize size, qreal pixelRatio, const QColor &backColor);

signals:
    void captionChanged(const QString &caption);

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    // fittingFont for this key's font and caption at `width`, kept for the
    // last width asked: a key draws the same caption on each repaint.
    QFont drawnFont(qreal width) const;
    struct FittingFont {
        QFont font;
        QString caption;
        qreal width = -1;
        QFont drawn;
    };
    mutable FittingFont m_fitting;
    // The face last painted raised and pressed, as the shared cache gave it
    // (a null pixmap: drawn on the spot): a press repaints the same two.
    struct FaceKept {
        QSize size;
        QColor color;
        bool checked = false;
        bool enabled = true;
        QColor border;
        qreal ratio = 0;
        QPixmap pixmap;
    };
    mutable FaceKept m_faces[2];

    QPixmap m_picture;
    QColor m_backColor;
    QColor m_foreColor;
    QColor m_borderColor;
    bool m_flat = false;
};

// A touch button named `nombre` with the caption, on `padre`.
TouchButton *Tecla(QWidget *padre, const QString &nombre, const QString &texto);

// A touch button named `nombre` with the caption, placed at `donde`.
TouchButton *TeclaEn(QWidget *padre, const QString &nombre, const QString &texto, const QRect &donde);

// A touch button named `nombre` with the caption, at least `minimo` in
// size, added at the end of `fila`.
TouchButton *TeclaEnFila(QBoxLayout &fila, QWidget *padre, const QString &nombre, const QString &texto, const QSize &minimo);

} // namespace tpv::ui
