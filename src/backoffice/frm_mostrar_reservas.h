#pragma once

#include "ui/declaraciones_pantalla.h"

#include <QDialog>

#include <optional>

namespace tpv {

// One stored reservation as labelled lines. Opened by the table plan and the
// reservation screen it offers "Sentar la reserva" when the start is at most
// 30 minutes away (or has passed); opened by the reservation search
// (BuscaReserva) it tells the reservation's state and offers "Aceder a la
// reserva" for a pending one. Resultado() is true only when the user chose
// to access the reservation; Sentada tells whether it was seated.
class FrmMostrarReservas : public QDialog
{
    Q_OBJECT

public:
    explicit FrmMostrarReservas(App &app, QWidget *parent = nullptr);

    QString LaReserva;          // the reservation's number, set before showing
    bool BuscaReserva = false;  // opened by the reservation search
    bool Sentada = false;       // the reservation was seated here

    QListWidget *List1 = nullptr;
    ui::TouchButton *SonicClickUltra1 = nullptr;  // "Sentar la reserva"
    ui::TouchButton *SonicClickUltra2 = nullptr;  // "Aceder a la reserva"
    ui::TouchButton *Command3 = nullptr;          // "Salir"

    void reject() override;
    bool Resultado() const { return m_accede; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void SonicClickUltra1_Click();
    void SonicClickUltra2_Click();

    App &m_app;
    bool m_accede = false;
    std::optional<int> m_statusMostrado;  // the status the list shows
    std::optional<QString> m_mesaMostrada;  // the table the list shows
};

} // namespace tpv
