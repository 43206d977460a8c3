#include "ui/redondea_formulario.h"

#include <QPainterPath>
#include <QRegion>
#include <QWidget>

namespace tpv {

void RedondeaFormulario(QWidget &ventana, int tamano)
{
    const QRect interior = ventana.rect();
    const qreal radio = qMax(0, tamano) / 2.0;
    QPainterPath contorno;
    contorno.addRoundedRect(QRectF(interior), radio, radio);
    ventana.setMask(QRegion(contorno.toFillPolygon().toPolygon()));
}

} // namespace tpv
