#pragma once

#include "ui/declaraciones_pantalla.h"

#include <QDialog>

#include <optional>

namespace tpv {

// "Confirmación": a yes/no question (TextoMensaje) that answers yes by
// itself once NumeroSegundos seconds have passed, counting down on screen.
// With 99 seconds or more it waits
// for the operator and shows no countdown.
class Dialog : public QDialog
{
    Q_OBJECT

public:
    explicit Dialog(App &app, QWidget *parent = nullptr);

    // Asks `texto`, answering yes by itself after `segundos`, and returns
    // the answer (no when it closed without a key).
    static bool pregunta(App &app, QWidget *parent, const QString &texto, int segundos);
    // The answer of its keys or countdown; empty while none was given.
    std::optional<bool> Respuesta() const { return m_respuesta; }

    int NumeroSegundos = 10;

    QLabel *Label2;  // the question
    ui::TouchButton *Command1, *Command2;  // yes, no
    QLabel *Label1;  // the countdown
    QTimer *Timer1;

    // One tick of the one-second countdown.
    void Timer1_Timer();
    void Si();
    void No();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    App &m_app;
    int m_contador = 0;
    std::optional<bool> m_respuesta;
};

} // namespace tpv
