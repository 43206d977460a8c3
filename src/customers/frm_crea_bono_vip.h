#pragma once

#include "ui/declaraciones_pantalla.h"

#include <QDialog>

#include <array>

namespace tpv {

// The VIP voucher screen: the customer's card gets a "Bono VIP" voucher of
// BotellasVip units of the bottles' family (BOTELLAS_FAM). The card code,
// typed or read, shows its customer; Enter confirms the customer (an
// unknown card is refused). "Grabar" stores one more voucher row for the
// card and closes. It answers "cancelled" after "Salir" and after a store
// for a card that had no voucher yet; closed any other way, or after a
// store for a card that had one, it is not cancelled. Each time it becomes
// active (shown, or a notice opened from it closed) the family is read
// again: one the setting names no more closes the screen with a notice;
// else the family and maximum boxes are set again and the card code box
// takes the focus.
class FRmCreaBonoVip : public QDialog
{
    Q_OBJECT

public:
    explicit FRmCreaBonoVip(App &app, QWidget *parent = nullptr);

    // Shows the screen; true when it was not cancelled.
    static bool pide(App &app, QWidget *parent = nullptr);
    bool Cancelado() const { return m_cancelado; }

    // 0 card code, 1 name, 2 maximum (hidden), 3 observations, 4 day, 5 year.
    std::array<QLineEdit *, 6> TxtCodigo{};
    QLineEdit *Text4 = nullptr;            // customer
    QLineEdit *TxtArticuloBono = nullptr;  // the family
    QLabel *Label6 = nullptr;
    QCheckBox *Check2 = nullptr;           // "Tiene Caducidad"
    QCheckBox *Check3 = nullptr;           // "Bono aplicable a familia"
    QComboBox *Combo1 = nullptr;
    ui::TouchButton *Command1 = nullptr;   // save
    ui::TouchButton *cmdSalir = nullptr;
    ui::TouchButton *Command2 = nullptr;   // no action

    QString CodigoCliente() const { return m_codCliente; }

    // Enter in the card code box.
    void ConfirmaTarjeta();
    // The card's holder chosen on the customer picker instead of by his
    // card (no key of the screen offers it).
    void BuscaCliente();
    void Grabar();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void CargaClienteTarjeta(const QString &codigo);
    bool ValidaDatosBono();
    void aviso(const QString &texto);
    // The screen active again; at its showing an unknown family closes it
    // once the show is over.
    void Form_Activate(bool alMostrar = false);

    App &m_app;
    QString m_codCliente = QStringLiteral("0");
    QString m_familia;
    int CampoActual = 0;
    bool m_cancelado = false;
    bool m_cerrando = false;  // closing for an unknown family
};

} // namespace tpv
