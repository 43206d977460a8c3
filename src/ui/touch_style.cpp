#include "ui/touch_style.h"

#include <QLabel>
#include <QPalette>
#include <QWidget>

namespace tpv::ui {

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
