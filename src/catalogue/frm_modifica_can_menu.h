#pragma once

#include <QDialog>

#include <array>
#include <optional>

class QLabel;
class QLineEdit;

namespace tpv {

class App;
namespace ui {
class TouchButton;
}

// The keypad on which the set-menu screen asks how many of the menus take a
// dish. The caller sets TextoMensaje (the title) and ValorDevuelto (the
// starting value, empty for 0). Accepting a number leaves its whole part in
// ValorDevuelto ("2,5" gives "2") and DialogoCancelado false; a text that is
// no number keeps the keypad open. Cancelling sets DialogoCancelado and
// leaves ValorDevuelto as it was.
class FrmModificaCanMenu : public QDialog
{
    Q_OBJECT

public:
    explicit FrmModificaCanMenu(App &app, QWidget *parent = nullptr);

    QLabel *lblTitulo;
    QLineEdit *txtCantidad;
    std::array<ui::TouchButton *, 10> Numeros{};  // by digit
    ui::TouchButton *Aceptar2;   // accept
    ui::TouchButton *Cancelar;   // cancel
    ui::TouchButton *Aceptarr;   // clear
    ui::TouchButton *cmdMas;
    ui::TouchButton *CmdMenos;

    void pulsaDigito(int digito);
    void accept() override;
    void reject() override;

private:
    App &m_app;
};

// The whole number a keypad text starts with (digits up to the first other
// character); nullopt when it starts with none.
std::optional<long long> NumeroInicial(const QString &texto);

} // namespace tpv
