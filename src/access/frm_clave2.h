#pragma once

#include "ui/declaraciones_pantalla.h"

#include <QDialog>
#include <QString>
#include <array>
#include <optional>

namespace tpv {

// The full-screen keypad for an operator's code. The caller sets
// TextoMensaje (the prompt) and shows it modally; afterwards Resultado()
// holds the code typed or read from a card ("" for an empty entry
// accepted), and nothing when the keypad was cancelled or closed otherwise.
// It judges nothing: the caller
// compares the code. The entry shows "#" for every character and takes at
// most 50; Enter does not accept.
//
// MarcaOperadorTarjetas() is the accept key's step, for a card reader that
// wrote its code into Text1 while this keypad is the screen in use.
class FrmClave2 : public QDialog
{
    Q_OBJECT

public:
    explicit FrmClave2(App &app, QWidget *parent = nullptr);

    QLabel *Label2;
    ui::TouchEdit *Text1;
    QFrame *Teclas;                              // the key frame
    std::array<ui::TouchButton *, 10> Numeros;  // index = digit
    // 0 accept, 1 clear, 3 cancel (no keys 2 and 4).
    std::array<ui::TouchButton *, 5> Aceptarr{};

    void MarcaOperadorTarjetas();
    void accept() override;
    void reject() override;
    const std::optional<QString> &Resultado() const { return m_codigo; }

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void pulsaNumero(int digito);

    App &m_app;
    bool m_cargado = false;
    std::optional<QString> m_codigo;
};

} // namespace tpv
