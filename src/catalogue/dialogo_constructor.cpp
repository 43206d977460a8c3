/*
 * Builds a dialog frame with a title, an empty Area and the buttons Aceptar and Salir, which end
 * it as accepted or rejected. Controls belong in Area before the first showing, since showEvent
 * measures the content then and fixes the size for good.
 */
#include "catalogue/dialogo_constructor.h"

#include "core/app.h"
#include "ui/touch_button.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace tpv {

DialogoConstructor::DialogoConstructor(App &app, const QString &nombre, const QString &titulo, QWidget *parent)
    : QDialog(parent)
    , lblTitulo(new QLabel(titulo, this))
    , Area(new QWidget(this))
    , fpAceptar(new ui::TouchButton(QStringLiteral("Aceptar"), this))
    , fpSalir(new ui::TouchButton(QStringLiteral("Salir"), this))
    , m_app(app)
{
    setObjectName(nombre);
    setWindowTitle(titulo);
    fpAceptar->setObjectName(QStringLiteral("fpAceptar"));
    fpSalir->setObjectName(QStringLiteral("fpSalir"));
    auto *layout = new QVBoxLayout(this);
    // The controls never resize the screen; it is sized once when shown.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    layout->addWidget(lblTitulo);
    // The stretch of 1 gives Area the spare height.
    layout->addWidget(Area, 1);
    auto *botones = new QHBoxLayout;
    botones->addWidget(fpAceptar);
    botones->addWidget(fpSalir);
    layout->addLayout(botones);
    connect(fpAceptar, &QAbstractButton::clicked, this, &DialogoConstructor::accept);
    connect(fpSalir, &QAbstractButton::clicked, this, &DialogoConstructor::reject);
}

void DialogoConstructor::showEvent(QShowEvent *event)
{
    // Later showings skip the measuring and keep the first size.
    if (!m_medido) {
        m_medido = true;
        QSize tamano = size().expandedTo(sizeHint());
        // The screen limit is applied last and wins: content of 900 by 1100 on 1024 by 740
        // available gives 900 by 740.
        if (const QScreen *pantalla = screen())
            tamano = tamano.boundedTo(pantalla->availableGeometry().size());
        setFixedSize(tamano);
    }
    QDialog::showEvent(event);
}

} // namespace tpv
