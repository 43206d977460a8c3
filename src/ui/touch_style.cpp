#include "ui/touch_style.h"

#include <algorithm>
#include <cmath>

#include <QAbstractSpinBox>
#include <QApplication>
#include <QLabel>
#include <QPaintEngine>
#include <QPainter>
#include <QPalette>
#include <QProxyStyle>
#include <QStyleOption>
#include <QWidget>

namespace tpv::ui {

namespace {

// The device rows of an entry box's panel drawn at a time (see
// drawPrimitive).
constexpr int kFilasFranja = 64;

// The platform's look, with every target a finger touches grown to
// kTamanoTactil.
class EstiloTactil : public QProxyStyle
{
public:
    // An entry box's panel (its rounded, smoothed frame and its base) is
    // drawn in bands of kFilasFranja device rows, each clipped to its
    // rows. Unclipped, Qt's raster engine hands the spans of a panel as
    // tall as a touch box to its thread pool and waits for them, several
    // thread switches each time a box repaints (the code box repaints on
    // every scan and key). Each pixel is drawn the same: the band only
    // clips. Only on the raster engine and with a whole-pixel shift, where
    // a band's edges fall on device rows.
    void drawPrimitive(PrimitiveElement elemento, const QStyleOption *opcion, QPainter *pintor,
                       const QWidget *widget) const override
    {
        if (elemento != PE_PanelLineEdit || !opcion || opcion->rect.isEmpty() || !pintor || !enFranjas(*pintor)) {
            QProxyStyle::drawPrimitive(elemento, opcion, pintor, widget);
            return;
        }
        const QRect caja = opcion->rect;
        for (int fila = caja.top(); fila <= caja.bottom(); fila += kFilasFranja) {
            pintor->save();
            pintor->setClipRect(QRect(caja.left(), fila, caja.width(), std::min(kFilasFranja, caja.bottom() + 1 - fila)),
                                Qt::IntersectClip);
            QProxyStyle::drawPrimitive(elemento, opcion, pintor, widget);
            pintor->restore();
        }
    }

    int pixelMetric(PixelMetric metrica, const QStyleOption *opcion, const QWidget *widget) const override
    {
        switch (metrica) {
        case PM_ScrollBarExtent:
        case PM_ScrollBarSliderMin:
        case PM_HeaderDefaultSectionSizeVertical:
            return kTamanoTactil;
        case PM_IndicatorWidth:
        case PM_IndicatorHeight:
        case PM_ExclusiveIndicatorWidth:
        case PM_ExclusiveIndicatorHeight:
            return kTamanoTactil - 8;
        default:
            return QProxyStyle::pixelMetric(metrica, opcion, widget);
        }
    }

    // Codes and passwords show a star for each character.
    int styleHint(StyleHint sugerencia, const QStyleOption *opcion, const QWidget *widget,
                  QStyleHintReturn *devuelto) const override
    {
        if (sugerencia == SH_LineEdit_PasswordCharacter)
            return '*';
        return QProxyStyle::styleHint(sugerencia, opcion, widget, devuelto);
    }

    // Date and time boxes measure themselves without the style's sizes.
    void polish(QWidget *widget) override
    {
        QProxyStyle::polish(widget);
        if (qobject_cast<QAbstractSpinBox *>(widget) && widget->minimumHeight() < kTamanoTactil)
            widget->setMinimumHeight(kTamanoTactil);
    }
    using QProxyStyle::polish;

    QSize sizeFromContents(ContentsType tipo, const QStyleOption *opcion, const QSize &contenido,
                           const QWidget *widget) const override
    {
        QSize tamano = QProxyStyle::sizeFromContents(tipo, opcion, contenido, widget);
        switch (tipo) {
        case CT_LineEdit:
        case CT_ComboBox:
        case CT_SpinBox:
        case CT_PushButton:
        case CT_ToolButton:
        case CT_ItemViewItem:
        case CT_MenuItem:
            tamano.setHeight(std::max(tamano.height(), kTamanoTactil));
            break;
        case CT_CheckBox:
        case CT_RadioButton:
            tamano = tamano.expandedTo(QSize(kTamanoTactil, kTamanoTactil));
            break;
        default:
            break;
        }
        return tamano;
    }

private:
    static bool enFranjas(const QPainter &pintor)
    {
        const QPaintEngine *motor = pintor.paintEngine();
        if (!motor || motor->type() != QPaintEngine::Raster)
            return false;
        const QTransform t = pintor.deviceTransform();
        return t.type() <= QTransform::TxTranslate && t.dx() == std::floor(t.dx()) && t.dy() == std::floor(t.dy());
    }
};

} // namespace

QStyle *CreaEstiloTactil()
{
    return new EstiloTactil;
}

void InstalaEstiloTactil()
{
    QApplication::setStyle(CreaEstiloTactil());
}

QFont dialogFont(double pointSize, bool bold)
{
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

void AgrandaLetra(QWidget &widget, int puntos, bool negrita)
{
    QFont letra = widget.font();
    letra.setPointSize(puntos);
    if (negrita)
        letra.setBold(true);
    widget.setFont(letra);
}

void applyDialogStyle(QWidget &window, const QColor &background)
{
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::WindowText, kDialogText);
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    window.setFont(dialogFont(12));
}

void NombraObjetos(std::initializer_list<std::pair<QObject *, const char *>> objetos)
{
    for (const auto &[objeto, nombre] : objetos)
        objeto->setObjectName(QString::fromLatin1(nombre));
}

QLabel *EtiquetaEn(QWidget *padre, const QString &texto, const QRect &donde, const QFont &letra)
{
    auto *l = new QLabel(texto, padre);
    l->setGeometry(donde);
    l->setFont(letra);
    return l;
}

QLabel *TituloBanda(QWidget *padre, const QString &texto, const QRect &donde)
{
    auto *l = new QLabel(texto, padre);
    l->setObjectName(QStringLiteral("lblTitulo"));
    l->setGeometry(donde);
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    l->setFont(dialogFont(15, true));
    l->setAutoFillBackground(true);
    QPalette banda = l->palette();
    banda.setColor(QPalette::Window, Qt::black);
    banda.setColor(QPalette::WindowText, Qt::white);
    l->setPalette(banda);
    return l;
}

} // namespace tpv::ui
