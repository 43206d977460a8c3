#pragma once

#include <QDialog>

namespace tpv {

class App;
namespace ui {
class TouchButton;
}

// "Opciones con clientes": the customer of the table's delivery note (1),
// the customer of the sale (2), the other customer operations (3); the
// answer is left in ValorDevuelto, "Salir" sets DialogoCancelado.
class FrmAsociaAlbaranCliente : public QDialog
{
    Q_OBJECT

public:
    explicit FrmAsociaAlbaranCliente(App &app, QWidget *parent = nullptr);

    ui::TouchButton *Command1, *Command2, *Command3, *cmdCancelar;

private:
    App &m_app;
};

} // namespace tpv
