#pragma once

#include <QDialog>

namespace tpv {

class App;

// The line modifiers form, shown modally from the sales screen: it offers
// "Aceptar" only.
class FrmModificaciones : public QDialog
{
    Q_OBJECT

public:
    explicit FrmModificaciones(App &app, QWidget *parent = nullptr);

private:
    App &m_app;
};

// Shows the line modifiers form modally.
void MuestraModificadores(App &app);

} // namespace tpv
