#pragma once

#include "ui/declaraciones_pantalla.h"

#include <QDateTime>
#include <QDialog>
#include <QTime>

#include <optional>

class QSpinBox;

namespace tpv {

// Picks a date by day, month and year, starting at the till's today.
// Aceptar closes with the date as Resultado() only when it is a real date
// (else the notice "FECHA INCORRECTA"); Cancelar closes without one. Shown
// modally through the dialog service.
class FrmSeleccionaFecha : public QDialog
{
    Q_OBJECT

public:
    explicit FrmSeleccionaFecha(App &app, QWidget *parent = nullptr);

    // The date accepted; nothing when cancelled.
    const std::optional<QDate> &Resultado() const { return m_resultado; }

    QSpinBox *Dia = nullptr;
    QSpinBox *Mes = nullptr;
    QSpinBox *Anio = nullptr;
    ui::TouchButton *Aceptar = nullptr;
    ui::TouchButton *Cancelar = nullptr;

private:
    App &m_app;
    std::optional<QDate> m_resultado;
};

// "H:M" with whole hours and minutes as a time of day; invalid otherwise
// (25:00, 9:75, "9").
QTime HoraDelDia(const QString &texto);

// Asks the day and hour of the delivery notes made from budgets: a date
// picker (today) and the time label (now, "HH:MM"), whose tap asks the
// hours and then the minutes on the numeric keypad. There is no cancel
// key: "Aceptar" closes with the day at that hour as Resultado(), unless
// the hour typed is no time of day (the notice "Hora incorrecta").
class FRmCambioFechaHora : public QDialog
{
    Q_OBJECT

public:
    explicit FRmCambioFechaHora(App &app, QWidget *parent = nullptr);

    // The day and hour accepted; nothing while the screen has not closed.
    const std::optional<QDateTime> &Resultado() const { return m_resultado; }

    QLabel *Label2 = nullptr;
    QDateEdit *dtPicker = nullptr;
    ui::TouchButton *Label1 = nullptr;  // the time
    ui::TouchButton *Command1 = nullptr;  // "Aceptar"

    void Label1_Click();
    void Command1_Click();
    void reject() override;

private:
    App &m_app;
    std::optional<QDateTime> m_resultado;
};

} // namespace tpv
