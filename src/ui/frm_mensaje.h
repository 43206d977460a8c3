#pragma once

#include "core/mensajes.h"
#include "ui/declaraciones_pantalla.h"
#include "ui/dialogo_tactil.h"

#include <QPointer>
#include <QString>

namespace tpv {

class FrmMensaje;

// The message dialog on screen, if any.
// Reached through app.state<FrmMensajeAbierto>().
struct FrmMensajeAbierto {
    QPointer<FrmMensaje> Abierto;
};

// The modal message dialog: a notice (TipoMensaje 1, "Aceptar"), a question
// (2, "Aceptar" and "Cancelar") or an article choice (3, "Aceptar" and
// "Artículo"). It reads TextoMensaje and TipoMensaje when shown (and sets
// TipoMensaje back to 2); its answer is Resultado() after it closes; see
// MuestraMensaje. A touch window: no keys close it.
//
// accept() and reject() answer as "Aceptar" and "Cancelar" do; closing it
// from outside without an answer is done(QDialog::Rejected).
class FrmMensaje : public ui::DialogoTactil
{
    Q_OBJECT

public:
    explicit FrmMensaje(App &app, QWidget *parent = nullptr);
    ~FrmMensaje() override;

    // The members of the one dialog of the run (they are EstadoFrmMensaje's).
    bool &EsImportante;
    QString &Texto2;
    short &miTiempo;

    QLabel *Label1;        // "¡¡ AVISO IMPORTANTE !!"
    QLabel *LblMensaje;
    QLabel *Label2;        // the second line
    QWidget *filaBotones;  // holds the three buttons
    ui::TouchButton *Command1;  // "Aceptar"
    ui::TouchButton *Command2;  // "Cancelar"
    ui::TouchButton *Command3;  // "Artículo"
    QLabel *Label3;        // countdown of an important message
    QTimer *Timer1;        // countdown tick, 1000 ms
    QTimer *Timer3;        // timed close, miTiempo x 1000 ms

    void done(int result) override;
    void accept() override;
    void reject() override;
    // The key that closed it; neither yes nor "Artículo" when none did.
    RespuestaMensaje Resultado() const { return m_resultado; }

public slots:
    // What the timers do on each tick (tests drive them directly).
    void Timer1_Timer();
    void Timer3_Timer();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void load();
    void answer(bool respuesta, bool articulo);
    void stopTimers();

    App &m_app;
    bool m_loaded = false;
    int m_cuentaAtras = 5;
    RespuestaMensaje m_resultado;
};

} // namespace tpv
