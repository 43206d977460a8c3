#pragma once

#include "ui/declaraciones_pantalla.h"

#include <QDialog>

#include <array>
#include <optional>

namespace tpv {

// The keypad on which the set-menu screen asks how many of the menus take a
// dish, titled `titulo` and starting at `inicial` (empty for 0). Accepting a
// number makes its whole part the Resultado() ("2,5" gives 2); a text that
// is no number keeps the keypad open. Cancelling hands nothing back.
class FrmModificaCanMenu : public QDialog
{
    Q_OBJECT

public:
    FrmModificaCanMenu(App &app, const QString &titulo, const QString &inicial, QWidget *parent = nullptr);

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

    const std::optional<long long> &Resultado() const { return m_cantidad; }

private:
    App &m_app;
    std::optional<long long> m_cantidad;
};

// The whole number a keypad text starts with (digits up to the first other
// character); nullopt when it starts with none.
std::optional<long long> NumeroInicial(const QString &texto);

} // namespace tpv
