#include "ui/colocados.h"

#include "ui/touch_button.h"
#include "ui/touch_style.h"

#include <QBoxLayout>
#include <QLabel>

namespace tpv::ui {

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

QLabel *EtiquetaEn(QWidget *padre, const QString &nombre, const QString &texto, const QRect &donde, double puntos,
                   bool negrita)
{
    auto *l = new QLabel(texto, padre);
    l->setObjectName(nombre);
    l->setGeometry(donde);
    l->setFont(dialogFont(puntos, negrita));
    return l;
}

QHBoxLayout *FilaDe(QBoxLayout &columna, std::initializer_list<QWidget *> widgets)
{
    auto *fila = new QHBoxLayout;
    for (QWidget *w : widgets)
        fila->addWidget(w);
    columna.addLayout(fila);
    return fila;
}

} // namespace tpv::ui
