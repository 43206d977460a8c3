#pragma once

#include "ui/declaraciones_pantalla.h"

#include <QDialog>

namespace tpv {

// The frame the builder screens share: a heading, the builder's own area
// and the buttons "Aceptar" (fpAceptar, accepts) and "Salir" (fpSalir,
// rejects): the caller reads the answer from the screen's result.
class DialogoConstructor : public QDialog
{
    Q_OBJECT

public:
    DialogoConstructor(App &app, const QString &nombre, const QString &titulo, QWidget *parent = nullptr);

    QLabel *lblTitulo;
    QWidget *Area;  // the builder's controls
    ui::TouchButton *fpAceptar;
    ui::TouchButton *fpSalir;

protected:
    // Shown the first time, the screen takes the size its controls ask for,
    // within the display, and keeps it: typing never lays it out again
    // larger, nor past the display's edge.
    void showEvent(QShowEvent *event) override;

    App &m_app;

private:
    bool m_medido = false;
};

} // namespace tpv
