#include "ui/touch_style.h"

#include <algorithm>

#include <QAbstractSpinBox>
#include <QApplication>
#include <QLabel>
#include <QPalette>
#include <QProxyStyle>
#include <QWidget>

namespace tpv::ui {

namespace {

// The platform's look, with every target a finger touches grown to
// kTamanoTactil.
class EstiloTactil : public QProxyStyle
{
public:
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
