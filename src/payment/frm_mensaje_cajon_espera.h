#pragma once

#include "ui/declaraciones_pantalla.h"

#include <QDialog>

namespace tpv {

// The waiting screen of a sale paid through the cash machine. Set the
// public texts, then show it modally: Timer1 starts the payment 50 ms after
// the screen opens. It stays invisible for about half a minute, then shows
// "Si el cajón automatico no responde, pulse cancelar" and the "Cancelar"
// key. When it has closed, Pagado tells whether the payment went through.
class FrmMensajeCajonEspera : public QDialog
{
    Q_OBJECT

public:
    explicit FrmMensajeCajonEspera(App &app, QWidget *parent = nullptr);

    QString Operacion;           // heading
    QString OperacionTexto;      // the payment key
    QString TipoOperacion;       // "Venta" for a sale
    QString ImporteOperacion;    // amount as text
    QString RutaFicheroATratar;  // the payment command file
    bool Pagado = false;         // output: the machine answered ".OK"

    QFrame *FrameCentrado;
    QLabel *LblMensaje;
    QLabel *Label2;
    QLabel *Label4;
    ui::TouchButton *Command2;
    QTimer *Timer1;
    QTimer *Timer2;
    QTimer *Timer3;
    QTimer *Timer4;

public slots:
    // The payment: writes the command and waits for its answer or the
    // operator's cancellation, then closes the screen.
    void RealizaPagoEspera();
    // The operator's way out.
    void Command2_Click();
    void Timer2_Timer();
    void Timer3_Timer();

    // While the payment waits the screen stays: only its answer or a
    // confirmed cancellation ends it.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    App &m_app;
    QSize m_tamanoDiseno;
    short m_pulso = 0;
    short m_revela = 0;
    bool m_primeraActivacion = true;
    bool m_pagando = false;
    // The machine is asked once per showing, whoever starts the payment.
    bool m_pedido = false;
};

} // namespace tpv
