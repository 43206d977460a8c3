#pragma once

#include "state/apertura_sesion.h"
#include "ui/declaraciones_pantalla.h"

#include <QDialog>
#include <QString>

namespace tpv {

// The session-opening lock screen: a full-screen keypad that holds the till
// until a credential is typed (or read by a card reader and accepted with
// AceptarAperturaSesion), and that ends a session: its exit key asks
// "¿Desea apagar el equipo?" and hands over to the shutdown screen, its
// transfer key starts the data transfer first, and a countdown of about 40
// seconds does one or the other by itself.
//
// What the session-opening screen answered.
struct ResultadoAperturaSesion {
    // The accepted entry as typed (never judged by the screen: the caller
    // decides what it allows; the fingerprint screen answers a group),
    // "SALIR" after the exit key answered no, else empty.
    QString Respuesta;
    bool Apagado = false;  // the screen handed over to the shutdown
    bool EsSalida() const { return Respuesta == QLatin1String("SALIR"); }
};

// The caller puts the title in TextoMensaje, sets the flags and shows it
// modally; afterwards Resultado() holds its answer, which starts empty with
// each screen, so no earlier answer is ever handed back. The entry is
// masked.
//
// The screen loads when first shown; tests drive its timers through
// Timer1_Timer and Timer2_Timer.
class FrmAperturaSesion : public QDialog
{
    Q_OBJECT

public:
    explicit FrmAperturaSesion(App &app, QWidget *parent = nullptr);
    ~FrmAperturaSesion() override;

    bool &OcultaSalir;
    bool &PoderComunicar;
    bool &ESTOYENZETA;

    QFrame *FrameCentrado;
    QLabel *lblTitulo;
    ui::TouchEdit *txtCantidad;
    ui::TouchEdit *txtCodigo;  // the same entry box, by its older name
    ui::TouchButton *Numeros[10];
    ui::TouchButton *Aceptarr[2];  // 0 accept, 1 delete
    ui::TouchButton *cmdSalir;
    ui::TouchButton *CmdTrasferencia;
    QLabel *Label1;  // advice to leave with "SALIR Y TRASFERIR"
    QLabel *Label2;  // countdown
    QLabel *Label3;  // internet warning
    QLabel *Label4;  // closing text
    QTimer *Timer1;  // countdown
    QTimer *Timer2;  // shows FrameCentrado 300 ms after a resize

    short ContadorAutoPulsacion = 1;

    // Set before showing when the screen only asks for a credential (the
    // exit dialog's check of the right to leave): no countdown runs, the
    // exit key goes back (the answer "SALIR") without asking anything,
    // and the screen never hands over to the shutdown or the transfer, so
    // the right cannot be passed by.
    bool SoloCredencial = false;

    // The accept step; the card reader calls it after writing the code it
    // read into txtCantidad.
    virtual void AceptarAperturaSesion();
    void accept() override;  // the accept step, as Enter and Aceptarr(0)
    // The exit key (cmdSalir).
    void salir();
    // The transfer key (CmdTrasferencia).
    void CmdTrasferencia_Click();

    void Timer1_Timer();
    void Timer2_Timer();

    const ResultadoAperturaSesion &Resultado() const { return m_resultado; }

protected:
    FrmAperturaSesion(App &app, BanderasAperturaSesion &banderas, const QString &nombre, QWidget *parent);

    // Closes the screen after an accept, an exit or a shutdown hand-over;
    // `enseguida` for the countdown's hand-over.
    virtual void cierra(int resultado, bool enseguida);
    // What the hand-overs and the countdown wait for.
    void pausa(int milisegundos);

    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    App &m_app;
    ResultadoAperturaSesion m_resultado;

private:
    void construye();
    void Form_Load();
    void pulsaNumero(int digito);
    void borraUltimo();
    // False (and the screen closed) when SoloCredencial forbids the hand-over.
    bool entregaPermitida();
    void entregaApagado(bool desdeCuenta);
    void entregaTransferencia();
    void borraEquipoOnline();

    bool m_cargado = false;
    bool m_transferencia = false;  // the countdown may end in a transfer (load case b)
};

// The opener of the sales screen's session checks: puts the message in
// TextoMensaje, sets the three flags (exit hidden, closing after a Z,
// may communicate) on the fingerprint screen in fingerprint mode
// (ModoHuella), else on the keypad, and shows it. Returns its answer, with
// the group of whoever opened the screen when it is known (the keypad's
// code is replaced by its user's group when it has one).
ResultadoAperturaSesion MuestraAperturaSesion(App &app, bool ocultaSalir, bool cerrando, bool comunicar,
                                              const QString &mensaje);

// A typed or read entry the keypads accept: digits with an optional
// decimal comma, the same test as the password keypad's (FrmClave).
bool EsEntradaNumerica(const QString &texto);

} // namespace tpv
