#pragma once

#include "backoffice/reservas.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QTimeEdit;

namespace tpv {

class App;
namespace ui { class TouchButton; }

// The reservation screen: the day's active reservations on the left, the
// editor of one on the right. A new reservation is entered (time, length,
// name, persons and the table chosen on the plan) and saved after the
// collision question; a listed one can be cancelled with a reason.
// Closes with DialogoCancelado false when a reservation was saved.
class frmReserva : public QDialog
{
    Q_OBJECT

public:
    explicit frmReserva(App &app, QWidget *parent = nullptr);

    // "HH:MM" handed in by the table plan: the editor opens on that time.
    QString forzarhora;
    // Chooses the table of the reservation for a day and a time: the table
    // number, or empty when none was chosen. Set by the opener.
    std::function<QString(const QDate &, const QTime &)> EligeMesa;

    QDateEdit *dtPicker = nullptr;
    QListWidget *LstReservas = nullptr;  // item data: the reservation number
    QTimeEdit *mskHoraInicio = nullptr;
    QComboBox *ComboDuracionHoras = nullptr;
    QComboBox *ComboDuracionMinutos = nullptr;
    QLabel *txtHoraFin = nullptr;
    QLineEdit *txtNombre = nullptr;
    QLineEdit *txtNumeroComensales = nullptr;
    QLabel *txtMesa = nullptr;
    QLineEdit *txtMotivo = nullptr;
    ui::TouchButton *btnBuscarMesa = nullptr;
    ui::TouchButton *btnNuevo = nullptr;
    ui::TouchButton *btnGrabar = nullptr;
    ui::TouchButton *SonicClickUltra2 = nullptr;  // "Cancelar la reserva"
    ui::TouchButton *cmdSalir = nullptr;

    // The reservations listed, in list order.
    const QList<Reserva> &reservas() const { return m_reservas; }

    void btnGrabar_Click();
    void btnBuscarMesa_Click();
    void SonicClickUltra2_Click();
    void CargaDia();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void btnNuevo_Click();
    void CalculaHoraFin();
    QTime Duracion() const;
    bool verificarDatos();

    App &m_app;
    QList<Reserva> m_reservas;
    QString m_mesa = QStringLiteral("-1");
    bool m_grabada = false;
};

} // namespace tpv
