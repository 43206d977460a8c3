#pragma once

#include "ui/declaraciones_pantalla.h"

#include <QDateTime>
#include <QDialog>
#include <QTime>

#include <optional>

namespace tpv {

// Asks for today's date: the day, the month (by its name) and the year are
// labels that open the numeric keypad when tapped ("Día del Mes", "Mes del
// año", "Año con 4 digitos"; a two-digit year is completed, 24 giving 2024).
// There is no cancel: "Aceptar" closes only on a real date, with the notice
// "Fecha cambiada correctamente" for a second; otherwise the prompt line
// says "FECHA INCORRECTA". The date is left in Resultado(). Shown modally
// through the dialog service.
class FrmSeleccionaFecha : public QDialog
{
    Q_OBJECT

public:
    explicit FrmSeleccionaFecha(App &app, QWidget *parent = nullptr);

    // The date accepted; nothing while the screen has not closed.
    const std::optional<QDate> &Resultado() const { return m_resultado; }

    QLabel *Label4 = nullptr;            // the prompt line
    ui::TouchButton *Label1 = nullptr;   // the day
    ui::TouchButton *Label2 = nullptr;   // the month's name
    ui::TouchButton *Label3 = nullptr;   // the year
    ui::TouchButton *Command1 = nullptr; // "Aceptar"

    void Label1_Click();
    void Label2_Click();
    void Label3_Click();
    void Command1_Click();
    void reject() override;

private:
    QString teclado(const QString &titulo, const QString &inicial);

    App &m_app;
    QString m_mes;  // the month as the result carries it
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
