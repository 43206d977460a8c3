#pragma once

#include "core/lifo_stack.h"
#include "ui/declaraciones_pantalla.h"

#include <QWidget>

namespace tpv {

// The camera request queue, a form that is never shown: a writer puts a
// text in Text1 and calls FIFOIn_Click; once a second the timer hands the
// oldest queued text to the camera program through the mailbox setting
// Camaras (section ValoresDefecto), but only while the mailbox reads
// exactly "NO" (the camera program writes "NO" back once it has taken the
// text). The queue holds 50 texts; a text queued on a full queue takes the
// place of the oldest one, which is logged as lost.
class Stack : public QWidget
{
    Q_OBJECT

public:
    explicit Stack(App &app, QWidget *parent = nullptr);

    void FIFOIn_Click();
    void FIFOOut_Click();
    // One tick of Timer2: the oldest text to the mailbox when it is free.
    void Timer2_Timer();

    QLineEdit *Text1 = nullptr;
    QLabel *Label1 = nullptr;
    QTimer *Timer2 = nullptr;

    const FIFOStack &cola() const { return m_cola; }
    FIFOStack &cola() { return m_cola; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void muestraCuenta();

    App &m_app;
    FIFOStack m_cola;
};

// The mailbox setting of the camera program.
QString LeeBuzonCamaras(App &app);
void EscribeBuzonCamaras(App &app, const QString &valor);

} // namespace tpv
