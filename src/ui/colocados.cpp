/*
 * Helpers that build named labels and rows of widgets for screens laid out in code.
 */
#include "ui/colocados.h"

#include "ui/touch_button.h"
#include "ui/touch_style.h"

#include <QBoxLayout>
#include <QLabel>

namespace tpv::ui {

QLabel *EtiquetaEn(QWidget *padre, const QString &nombre, const QString &texto, const QRect &donde, double puntos,
                   bool negrita)
{
    QLabel *l = EtiquetaEn(padre, texto, donde, dialogFont(puntos, negrita));
    l->setObjectName(nombre);
    return l;
}

QHBoxLayout *FilaDe(QBoxLayout &columna, std::initializer_list<QWidget *> widgets)
{
    auto *fila = new QHBoxLayout;
    for (QWidget *w : widgets)
        fila->addWidget(w);
    // The column takes ownership of the row; the returned pointer only lets the caller adjust it
    // further.
    columna.addLayout(fila);
    return fila;
}

} // namespace tpv::ui
