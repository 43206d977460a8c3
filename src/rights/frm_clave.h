#pragma once

#include "ui/declaraciones_pantalla.h"

#include <QDialog>
#include <QString>
#include <array>
#include <optional>

namespace tpv {

// The password keypad. The caller sets TextoMensaje (the title) and shows it
// modally; afterwards Respuesta() holds the entry accepted, or nothing when
// it was left with the exit key or closed any other way. The dialog only
// collects the answer: the caller judges it. Only a number
// (digits with an optional decimal comma) is accepted; anything else is
// selected so that the next digit replaces it. The entry is masked.
//
// accept() runs the accept step and reject() the exit key, so a script may
// type into txtCantidad and accept(); MarcaOperadorTarjetas() is the same
// accept step for a card reader that wrote its code into txtCantidad.
class FrmClave : public QDialog
{
    Q_OBJECT

public:
    explicit FrmClave(App &app, QWidget *parent = nullptr);
    ~FrmClave() override;

    QLabel *lblTitulo;
    ui::TouchEdit *txtCantidad;
    std::array<ui::TouchButton *, 10> Numeros;  // index = digit
    // 0 accept, 1 delete the last character, 2 and 4 picture keys without
    // action; there is no key 3.
    std::array<ui::TouchButton *, 5> Aceptarr{};
    ui::TouchButton *cmdSalir;

    void MarcaOperadorTarjetas();
    void accept() override;
    void reject() override;

    // The entry accepted; nothing when it was not accepted.
    const std::optional<QString> &Respuesta() const { return m_respuesta; }

    // A number as the till types it: digits with an optional decimal comma.
    static bool EsNumerico(const QString &texto);

protected:
    // For the screens built on this keypad: extra rows above the keys.
    FrmClave(App &app, const QString &nombre, int altoExtra, QWidget *parent);

    // The accept and exit steps; the default ones close at once.
    virtual void pasoAceptar();
    virtual void pasoSalir();
    // Runs once, when first shown.
    virtual void load();
    // Top of the area between the entry and the keys.
    int arribaExtra() const;

    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    App &m_app;
    std::optional<QString> m_respuesta;  // set by the accept step

private:
    void construye(int altoExtra);
    void pulsaNumero(int digito);
    void pulsaBorrar();

    bool m_cargado = false;
};

} // namespace tpv
